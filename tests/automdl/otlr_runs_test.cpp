// The automatic outlier search through in-process runs of the regARIMA
// stage, its statistics checked against plain least squares of the same
// filtered data worked here, and its small routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "automdl/otlr.h"
#include "records/codes.h"
#include "regarima/armafl.h"
#include "regarima/effects.h"
#include "regarima/rgarma.h"
#include "tests/run/stgrun.h"
#include "tests/util/spnset.h"

namespace tvka::stgtest {
namespace {

using vec = std::vector<double>;
using mat = std::vector<vec>;  // columns

// Residuals of y regressed on the columns of x (normal equations solved by
// Gaussian elimination with partial pivoting); b gets the coefficients.
vec olsres(const mat& x, const vec& y, vec* b = nullptr) {
  const size_t k = x.size(), n = y.size();
  std::vector<vec> a(k, vec(k + 1, 0.0));
  for (size_t i = 0; i < k; ++i) {
    for (size_t j = 0; j < k; ++j)
      for (size_t t = 0; t < n; ++t) a[i][j] += x[i][t] * x[j][t];
    for (size_t t = 0; t < n; ++t) a[i][k] += x[i][t] * y[t];
  }
  for (size_t c = 0; c < k; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < k; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    for (size_t r = 0; r < k; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      for (size_t j = c; j <= k; ++j) a[r][j] -= f * a[c][j];
    }
  }
  vec coef(k);
  for (size_t i = 0; i < k; ++i) coef[i] = a[i][k] / a[i][i];
  vec e = y;
  for (size_t i = 0; i < k; ++i)
    for (size_t t = 0; t < n; ++t) e[t] -= coef[i] * x[i][t];
  if (b) *b = coef;
  return e;
}

// The diagonal of (X'X)^-1.
vec invdiag(const mat& x) {
  const size_t k = x.size();
  vec d(k);
  for (size_t i = 0; i < k; ++i) {
    // (X'X)^-1_ii = 1 / (residual sum of squares of x_i on the others)
    mat o;
    for (size_t j = 0; j < k; ++j)
      if (j != i) o.push_back(x[j]);
    const vec r = o.empty() ? x[i] : olsres(o, x[i]);
    double ss = 0.0;
    for (double v : r) ss += v * v;
    d[i] = 1.0 / ss;
  }
  return d;
}

double dot(const vec& a, const vec& b) {
  double s = 0.0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

vec diff1(const vec& v) {
  vec d;
  for (size_t t = 1; t < v.size(); ++t) d.push_back(v[t] - v[t - 1]);
  return d;
}

double medabs(vec v) {
  for (double& x : v) x = std::fabs(x);
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// 48 months from 1990.Jan: a trend with a small deterministic noise, an AO
// of +12 at observation 15 (1991.Mar) and a level shift of +10 from
// observation 30 (1992.Jun).
vec planted() {
  vec y;
  unsigned s = 12345u;
  for (int t = 1; t <= 48; ++t) {
    s = s * 1103515245u + 12345u;
    const double e = ((s >> 16) % 2001) / 1000.0 - 1.0;
    double v = 100.0 + 0.5 * t + e;
    if (t == 15) v += 12.0;
    if (t >= 30) v += 10.0;
    y.push_back(v);
  }
  return y;
}

std::string dataspec(const vec& y, const char* start = "1990.jan", int period = 12) {
  std::string s = "series{ title=\"planted\" start=" + std::string(start) +
                  " period=" + std::to_string(period) + "\n data=(\n";
  char b[32];
  int k = 0;
  for (double v : y) {
    std::snprintf(b, sizeof b, " %.6f", v);
    s += b;
    if (++k % 8 == 0) s += "\n";
  }
  return s + ") }\n";
}

// The columns of the model's [X:y] over the model span, and y.
void xycols(mat& x, vec& y) {
  const i32 nc = cmdl.ncxy, n = cmdldt.nspobs;
  x.assign(nc - 1, vec(n));
  y.assign(n, 0.0);
  for (i32 t = 1; t <= n; ++t) {
    for (i32 j = 1; j < nc; ++j) x[j - 1][t - 1] = cmdldt.xy((t - 1) * nc + j);
    y[t - 1] = cmdldt.xy((t - 1) * nc + nc);
  }
}

std::vector<std::string> fields(const std::string& l) {
  std::vector<std::string> f;
  std::string cur;
  for (char c : l) {
    if (c == '\t') {
      f.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  f.push_back(cur);
  return f;
}

std::string modelcols() {
  std::string s;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(i, t, n);
    s += std::string(t.c, n) + " ";
  }
  return s;
}

using Outliers = StageRun;

// The search finds the planted AO and LS, and the robust t-statistics of
// its last forward pass (saved as the final t-values) are those of plain
// least squares on the differenced data, scaled by the median absolute
// residual / 0.6745.
TEST_F(Outliers, RobustTAgainstLeastSquares) {
  const vec y0 = planted();
  const stgres r = run(dataspec(y0) +
                       "arima{ model=(0 1 0) }\n"
                       "outlier{ types=(ao ls) critical=4.0 save=(fts oit) }\n",
                       true);
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  EXPECT_EQ(modelcols(), "AO1991.Mar LS1992.Jun ");
  EXPECT_EQ(cmdl.natotl, 2);
  // The filtered data: first differences of [X:y].
  mat x;
  vec y;
  xycols(x, y);
  mat dx;
  for (const vec& c : x) dx.push_back(diff1(c));
  const vec dy = diff1(y);
  const vec e = olsres(dx, dy);
  const double s = medabs(e) / 0.6745;
  const lines f = flines("fts");
  ASSERT_EQ(f.size(), 50u);
  EXPECT_EQ(f[0], "date\tt(AO)\tt(LS)");
  EXPECT_EQ(f[1], "----\t-----------------------\t-----------------------");
  const i32 n = 48;
  for (i32 t0 = 1; t0 <= n; ++t0) {
    const std::vector<std::string> v = fields(f[t0 + 1]);
    ASSERT_GE(v.size(), 3u) << f[t0 + 1];
    const int yy = 1990 + (t0 - 1) / 12, mm = (t0 - 1) % 12 + 1;
    EXPECT_EQ(v[0], std::to_string(yy * 100 + mm));
    for (i32 k = 1; k <= 2; ++k) {
      const double got = std::atof(v[k].c_str());
      // not tested: LS at dates 1, 2 and n; the identified outliers
      const bool untested = (k == 2 && (t0 <= 2 || t0 == n)) || (k == 1 && t0 == 15) ||
                            (k == 2 && t0 == 30);
      if (untested) {
        EXPECT_EQ(got, 0.0) << k << " " << t0;
        continue;
      }
      vec c(n, 0.0);
      for (i32 t = 1; t <= n; ++t) c[t - 1] = k == 1 ? (t == t0 ? 1.0 : 0.0) : (t < t0 ? -1.0 : 0.0);
      const vec dc = diff1(c);
      const vec rc = olsres(dx, dc);
      const double want = dot(e, rc) / std::sqrt(dot(rc, rc)) / s;
      EXPECT_NEAR(got, want, 1e-9 * (1.0 + std::fabs(want))) << k << " " << t0;
    }
  }
  // The iterations: a "+" row per added outlier with the robust t, s and
  // the normal root mean square error.
  const lines it = flines("oit");
  ASSERT_EQ(it.size(), 4u);
  EXPECT_EQ(it[0], "pass\tio\toutlier\tmedrmse\trmse\tt");
  EXPECT_EQ(fields(it[2])[0], "1");
  EXPECT_EQ(fields(it[2])[1], "+");
  EXPECT_EQ(fields(it[2])[2], "AO1991.Mar");
  EXPECT_EQ(fields(it[3])[2], "LS1992.Jun");
  // The keys.
  const std::string d = file("udg");
  EXPECT_NE(d.find("addoutlier:     2\n"), std::string::npos) << d;
  EXPECT_NE(d.find("deloutlier:     0\n"), std::string::npos);
  EXPECT_NE(d.find("almost:       0.5000000\n"), std::string::npos);
  EXPECT_NE(d.find("nalmostout: "), std::string::npos);
  EXPECT_NE(d.find("otlitr.1.+: AO1991.Mar "), std::string::npos);
}

// The ordinary t of backward deletion: the coefficient over its standard
// error with the root mean square error sqrt(RSS / n'), as plain least
// squares of the same filtered data gives them.
TEST_F(Outliers, DeletionTAgainstLeastSquares) {
  const vec y0 = planted();
  const stgres r = run(dataspec(y0) +
                       "regression{ variables=(ao1993.feb) }\n"
                       "arima{ model=(0 1 0) }\n"
                       "outlier{ types=(ao ls) critical=4.0 }\n");
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  ASSERT_EQ(cmdl.natotl, 2) << modelcols();
  i32 g1 = 0;
  for (i32 i = 1; i <= cmdl.nreg; ++i)
    if (cmdl.coltyp(i) == 16 || cmdl.coltyp(i) == 17) {
      g1 = i;
      break;
    }
  ASSERT_GT(g1, 0);
  farr<double, 1, 3> tmin{};
  farr<i32, 1, 3> icol{}, ord{};
  const i32 nef = cmdldt.nspobs - cmdl.nlost;
  deltst(nef, g1, g1 + 1, tmin, icol, ord, false, false, false);
  mat x;
  vec y;
  xycols(x, y);
  mat dx;
  for (const vec& c : x) dx.push_back(diff1(c));
  vec b;
  const vec e = olsres(dx, diff1(y), &b);
  const double sigma = std::sqrt(dot(e, e) / nef);
  const vec dg = invdiag(dx);
  for (i32 k = 1; k <= 2; ++k) {
    const i32 c = icol(k);
    ASSERT_EQ(c, g1 + k - 1);
    const double want = b[c - 1] / std::sqrt(dg[c - 1]) / sigma;
    EXPECT_NEAR(tmin(k), want, 1e-9 * std::fabs(want)) << k;
  }
  EXPECT_EQ(icol(3), notset);
  // by increasing |t|
  EXPECT_LE(std::fabs(tmin(ord(1))), std::fabs(tmin(ord(2))));
  EXPECT_EQ(ord(3), notset);
}

// A clean series: no outlier, the heading, the almost list and the largest
// t-value with its name; every t of the almost list is below the critical
// value and above the lowered one.
TEST_F(Outliers, CleanSeriesReportsTheLargestT) {
  vec y0 = planted();
  for (int t = 15; t <= 48; ++t) {
    if (t == 15) y0[t - 1] -= 12.0;
    if (t >= 30) y0[t - 1] -= 10.0;
  }
  const stgres r = run(dataspec(y0) +
                       "arima{ model=(0 1 0) }\n"
                       "outlier{ types=(ao ls) critical=3.0 almost=1.5 print=(+iterations) }\n",
                       true);
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  const std::string o = file("out");
  EXPECT_NE(o.find("  Types           AO and LS\n"), std::string::npos) << o;
  EXPECT_NE(o.find("  Method            add one\n"), std::string::npos);
  EXPECT_NE(o.find("  Critical |t| for AO outliers           3.00\n"), std::string::npos);
  EXPECT_NE(o.find("\n  No AO or LS outliers identified\n\n   Largest outlier t-value : "),
            std::string::npos)
      << o;
  EXPECT_NE(o.find(" The following time series values might later be identified as outliers"),
            std::string::npos);
  EXPECT_EQ(cmdl.natotl, 0);
  const std::string d = file("udg");
  EXPECT_NE(d.find("addoutlier:     0\n"), std::string::npos) << d;
  const size_t p = d.find("nalmostout: ");
  ASSERT_NE(p, std::string::npos);
  const int na = std::atoi(d.c_str() + p + 12);
  int lines = 0;
  for (size_t q = d.find("almostoutlier$"); q != std::string::npos;
       q = d.find("almostoutlier$", q + 1)) {
    ++lines;
    const size_t c = d.find(": ", q);
    const std::string rest = d.substr(c + 2, d.find('\n', q) - c - 2);
    const double ao = std::atof(rest.c_str());
    const double ls = std::atof(rest.c_str() + 23);
    const double big = std::max(std::fabs(ao), std::fabs(ls));
    EXPECT_GT(big, 1.5) << rest;
    EXPECT_LT(big, 3.0) << rest;
  }
  EXPECT_EQ(lines, na);
}

// More almost outliers than the list holds: 80 are listed in the
// diagnostics file, the rest only in the printed table.
TEST_F(Outliers, AlmostListKeepsEighty) {
  vec y0;
  unsigned s = 777u;
  for (int t = 1; t <= 240; ++t) {
    s = s * 1103515245u + 12345u;
    y0.push_back(100.0 + ((s >> 16) % 2001) / 1000.0);
  }
  const stgres r = run(dataspec(y0) +
                       "arima{ model=(0 0 0) }\n"
                       "regression{ variables=(const) }\n"
                       "outlier{ types=(ao) critical=3.9 almost=3.8 }\n",
                       true);
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  ASSERT_EQ(cmdl.natotl, 0);
  EXPECT_GT(otlwk.nalmal, 80);
  EXPECT_EQ(otlwk.nalmst, 80);
  const std::string d = file("udg");
  EXPECT_NE(d.find("nalmostout: 80\n"), std::string::npos);
  int lines = 0;
  for (size_t q = d.find("almostoutlier$"); q != std::string::npos;
       q = d.find("almostoutlier$", q + 1))
    ++lines;
  EXPECT_EQ(lines, 80);
}

TEST(OutlierNames, TypesDatesAndRamps) {
  const idate m{{1990, 1}}, q{{1998, 1}};
  struct {
    i32 type, pos, pend;
    const idate* start;
    i32 sp;
    const char* want;
  } cases[] = {{1, 1, 0, &m, 12, "AO1990.Jan"}, {2, 3, 0, &q, 4, "LS1998.3"},
               {3, 14, 0, &m, 12, "TC1991.Feb"}, {4, 1, 18, &m, 12, "Rp1990.Jan-1991.Jun"},
               {5, 12, 0, &m, 12, "MV1990.Dec"}};
  for (const auto& c : cases) {
    char nm[24];
    i32 nl = 0;
    wrtotl(c.type, c.pos, c.pend, *c.start, c.sp, nm, nl, 23);
    EXPECT_EQ(std::string(nm, nl), c.want);
    EXPECT_EQ(std::string(nm + nl, 23 - nl), std::string(23 - nl, ' '));
  }
}

TEST(OutlierCandidates, ValuesByType) {
  farr<i32, 1, 3> fl{{1, 1, 1}};
  farr<double, 1, 30> x{};
  i32 nc = 0;
  makotl(3, 6, fl, x.view(), nc, 0.5);
  ASSERT_EQ(nc, 3);
  const double want[6][3] = {{0, -1, 0}, {0, -1, 0}, {1, 0, 1},
                             {0, 0, 0.5}, {0, 0, 0.25}, {0, 0, 0.125}};
  for (int t = 0; t < 6; ++t)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(x(t * 3 + k + 1), want[t][k]) << t << k;
  // only LS: one column
  farr<i32, 1, 3> ls{{0, 1, 0}};
  makotl(2, 3, ls, x.view(), nc, 0.7);
  ASSERT_EQ(nc, 1);
  EXPECT_EQ(x(1), -1.0);
  EXPECT_EQ(x(2), 0.0);
  EXPECT_EQ(x(3), 0.0);
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Under the exact MA likelihood the robust scale skips the first MA-order
// residuals (the pre-sample innovations): the robust t of a search that
// finds nothing is y'Mx / sqrt(x'Mx) of the ARMA-filtered data over the
// median of |a(q+1 .. q+n')| / 0.6745.
TEST_F(Outliers, RobustScaleSkipsThePresampleResiduals) {
  // a random walk with noise: an MA(1) after differencing
  vec y0;
  unsigned u = 4247u;
  double lvl = 100.0;
  for (int t = 1; t <= 48; ++t) {
    u = u * 1103515245u + 12345u;
    lvl += ((u >> 16) % 2001) / 1000.0 - 1.0;
    u = u * 1103515245u + 12345u;
    y0.push_back(lvl + 0.6 * (((u >> 16) % 2001) / 1000.0 - 1.0));
  }
  const stgres r = run(dataspec(y0) +
                       "regression{ variables=(const) }\n"
                       "arima{ model=(0 1 1) }\n");
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  // The stage leaves the model ready for the runs that follow; estimate it
  // again here for the residuals the search starts from.
  spnset(hiddn.lhiddn, true);
  farr<double, 1, parmrw> a{};
  i32 na = 0, nefobs = 0;
  bool laut = false;
  rgarma(true, 200, 200, false, a.view(), na, nefobs, laut);
  ASSERT_TRUE(cmdldt.lconv);
  ASSERT_TRUE(cmdl.lexma);
  ASSERT_EQ(cmdl.maord, 1);
  const i32 n = cmdldt.nspobs, nc = cmdl.ncxy, nef = n - cmdl.nlost;
  // The filtered [X:y] and its residuals, as the engine filters them.
  static farr<double, 1, pnlwk> f;
  for (i32 i = 1; i <= n * nc; ++i) f(i) = cmdldt.xy(i);
  i32 nr = 0, info = 0;
  armafl(n, nc, true, false, f.view(), nr, pnlwk, info);
  ASSERT_EQ(info, 0);
  ASSERT_EQ(nr, nef + 1);
  mat fx(nc - 1, vec(nr));
  vec fy(nr);
  for (i32 t = 1; t <= nr; ++t) {
    for (i32 j = 1; j < nc; ++j) fx[j - 1][t - 1] = f((t - 1) * nc + j);
    fy[t - 1] = f((t - 1) * nc + nc);
  }
  const vec e = olsres(fx, fy);
  ASSERT_EQ(na, nr);
  for (i32 t = 1; t <= nr; ++t) ASSERT_NEAR(a(t), e[t - 1], 1e-9) << t;
  const double s = medabs(vec(e.begin() + 1, e.begin() + 1 + nef)) / 0.6745;
  const double sall = medabs(vec(e.begin(), e.begin() + nef)) / 0.6745;
  ASSERT_GT(std::fabs(s - sall), 1e-6 * s);  // the skip matters here
  // The search, hidden, with critical values nothing reaches.
  farr<double, 1, 3> cv{{50.0, 50.0, 50.0}};
  idate e0{};
  addate(cmdldt.begspn, cmdl.sp, n - 1, e0);
  bool ltol = false, lfc = false;
  farr<double, 1, nobsmx> ser{};
  otlreq q;
  q.ltstao = q.ltstls = q.laddon = true;
  q.otlcv = &cv;
  q.almost = 0.5;
  q.bgotl = cmdldt.begspn;
  q.endotl = e0;
  q.a = a.view();
  q.na = &na;
  q.nefobs = &nefobs;
  q.lestim = true;
  q.mxiter = q.mxnlit = 100;
  q.laicer = &ltol;
  q.trnsrs = ser.view();
  q.lfcerr = &lfc;
  idotlr(q);
  EXPECT_EQ(cmdl.natotl, 0);
  EXPECT_EQ(cv(1), 50.0);
  for (i32 t0 : {5, 15, 30, 40}) {
    for (i32 k = 1; k <= 2; ++k) {
      vec c(n, 0.0);
      for (i32 t = 1; t <= n; ++t) c[t - 1] = k == 1 ? (t == t0 ? 1.0 : 0.0) : (t < t0 ? -1.0 : 0.0);
      static farr<double, 1, parmrw> fc;
      for (i32 t = 1; t <= n; ++t) fc(t) = c[t - 1];
      i32 nrc = 0;
      armafl(n, 1, false, false, fc.view(), nrc, parmrw, info);
      ASSERT_EQ(nrc, nr);
      vec x(nr);
      for (i32 t = 1; t <= nr; ++t) x[t - 1] = fc(t);
      const vec rx = olsres(fx, x);
      const double want = dot(e, rx) / std::sqrt(dot(rx, rx)) / s;
      EXPECT_NEAR(otlwk.ttst(t0, k), want, 1e-8 * (1.0 + std::fabs(want))) << k << " " << t0;
    }
  }
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// The default critical values of the outlier span in the heading: 3.55 for
// 36 observations (3.60 by the asymptotic formula), 3.85 for 120; a span
// of one observation under the asymptotic formula ends the run with its
// message.
TEST_F(Outliers, DefaultCriticalValuesInTheHeading) {
  vec y120;
  unsigned u = 31u;
  for (int t = 1; t <= 120; ++t) {
    u = u * 1103515245u + 12345u;
    y120.push_back(100.0 + 0.2 * t + ((u >> 16) % 2001) / 1000.0);
  }
  const vec y48(y120.begin(), y120.begin() + 48);
  struct {
    const vec* y;
    const char* args;
    const char* want;
  } cases[] = {
      {&y48, "span=(1990.jan, 1992.dec)", "           3.55"},
      {&y48, "span=(1990.jan, 1992.dec) defaultcritical=ljung", "           3.60"},
      {&y120, "", "           3.85"},
  };
  for (const auto& c : cases) {
    const stgres r = run(dataspec(*c.y) + "arima{ model=(0 1 0) }\noutlier{ types=ao " +
                         c.args + " }\n");
    ASSERT_FALSE(r.failed) << c.args << r.scr << file("err");
    const std::string o = file("out");
    EXPECT_NE(o.find(std::string("  Critical |t| for AO outliers") + c.want + "\n"),
              std::string::npos)
        << c.args << o;
  }
  const stgres r = run(dataspec(y48) +
                       "arima{ model=(0 1 0) }\n"
                       "outlier{ types=ao span=(1991.mar, 1991.mar) defaultcritical=ljung }\n");
  EXPECT_TRUE(r.failed);
  EXPECT_NE(file("err").find(
                " ERROR: Default outlier critical value cannot be derived for an outlier\n"
                "        span of one observation.  Either use the critical argument to\n"
                "        set the outlier critical value, or change thesetting of the\n"
                "        defaultcritical argument.\n"),
            std::string::npos)
      << file("err");
}

// The key under a t-value table lists the dates whose t is zero because an
// outlier of that type is in the model, seven to a line.
TEST_F(Outliers, ZeroKeySevenDatesToALine) {
  const vec y0 = planted();
  std::string vars = "regression{ variables=(";
  for (int m = 1; m <= 12; ++m) vars += "\n ao1991." + std::to_string(m);
  vars += " ao1992.1 ao1992.2 ao1992.3 ls1993.1 ) }\n";
  const stgres r = run(dataspec(y0) + vars + "arima{ model=(0 1 0) }\n");
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  otlwkw().ttst.fill(0.0);
  std::FILE* f = std::tmpfile();
  uattach(31, f);
  const i32 u0 = units.unout;
  units.unout = 31;
  mkotky(1, 48, 1, otlwk.ttst, tc_outlier_fts, false);
  mkotky(1, 24, 2, otlwk.ttst, tc_outlier_fts, false);  // the LS lies after the dates shown
  units.unout = u0;
  uflush();
  std::rewind(f);
  std::string s;
  for (int ch; (ch = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(ch));
  uattach(31, nullptr);
  std::fclose(f);
  EXPECT_EQ(s,
            "\n"
            "     AO Outlier t-values have been set to zero for the following observations:\n"
            "       1991.Jan  1991.Feb  1991.Mar  1991.Apr  1991.May  1991.Jun  1991.Jul\n"
            "       1991.Aug  1991.Sep  1991.Oct  1991.Nov  1991.Dec  1992.Jan  1992.Feb\n"
            "       1992.Mar\n");
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Add all: the first pass adds every date above the critical value, the
// backward deletion removes the ones whose ordinary t falls below it, and
// the removed ones are listed among the almost outliers with their
// deletion t, never tested again.
TEST_F(Outliers, AddAllThenBackwardDeletion) {
  const stgres r = run(dataspec(planted()) +
                       "arima{ model=(0 1 0) }\n"
                       "outlier{ types=(ao ls) critical=4.0 method=addall print=(+iterations) }\n",
                       true);
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  EXPECT_EQ(modelcols(), "AO1991.Mar LS1992.Jun ");
  EXPECT_EQ(cmdl.natotl, 2);
  const std::string d = file("udg"), o = file("out");
  EXPECT_NE(d.find("addoutlier:     5\n"), std::string::npos) << d;
  EXPECT_NE(d.find("deloutlier:     3\n"), std::string::npos);
  EXPECT_NE(d.find("nalmostout: 3\n"), std::string::npos);
  // the deletion t of LS1991.Apr is its value in the almost list
  const size_t p = d.find("otlitr.3.-: LS1991.Apr ");
  ASSERT_NE(p, std::string::npos) << d;
  const std::string row = d.substr(p, d.find('\n', p) - p);
  const double tdel = std::atof(row.c_str() + row.rfind(' ') + 1);
  const size_t q = d.find("almostoutlier$LS1991.Apr: ");
  ASSERT_NE(q, std::string::npos);
  EXPECT_NEAR(std::atof(d.c_str() + q + 26 + 23), tdel, 1e-14);
  EXPECT_NE(o.find(" Backward deletion pass  3\n"), std::string::npos) << o;
  EXPECT_NE(o.find(" -LS1991.Apr  "), std::string::npos);
  EXPECT_NE(o.find("  Method            add all\n"), std::string::npos);
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Per-type critical values: where AO has the largest |t| but stays below
// its own value, the LS above its own is taken.  A user AO blocks only AO
// at its date.
TEST_F(Outliers, TypesTakenByTheirOwnCriticalValues) {
  const stgres r = run(dataspec(planted()) +
                       "regression{ variables=(ao1990.jun) }\n"
                       "arima{ model=(0 1 0) }\n"
                       "outlier{ types=(ao ls) critical=(20.0 4.0) save=(oit fts) }\n");
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  const lines it = flines("oit");
  ASSERT_GE(it.size(), 3u);
  EXPECT_EQ(fields(it[2])[2], "LS1991.Mar") << file("oit");
  const lines f = flines("fts");
  ASSERT_EQ(f.size(), 50u);
  const std::vector<std::string> jun = fields(f[2 + 5]);  // 1990.Jun
  EXPECT_EQ(jun[0], "199006");
  EXPECT_EQ(std::atof(jun[1].c_str()), 0.0);
  EXPECT_NE(std::atof(jun[2].c_str()), 0.0);
}

}  // namespace
}  // namespace tvka::stgtest
