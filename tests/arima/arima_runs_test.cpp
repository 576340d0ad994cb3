// The regARIMA stage through in-process runs of its spec files: the
// regression matrix it leaves ([X:y] over the backcast, span and forecast
// rows), the columns of each regressor kind, the notes of the outliers it
// drops and the ramps that start before the model span.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "records/codes.h"
#include "regarima/effects.h"
#include "tests/run/stgrun.h"
#include "tests/util/spnset.h"

namespace tvka::stgtest {
namespace {

using Stage = StageRun;

// Column j of [X:y], rows 1 .. armaxy.nrxy.
std::vector<double> column(i32 j) {
  std::vector<double> v;
  for (i32 r = 1; r <= armaxy.nrxy; ++r) v.push_back(cmdldt.xy((r - 1) * cmdl.ncxy + j));
  return v;
}

// The index of the column titled t (0 when there is none).
i32 colnum(const std::string& t) {
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    ftext<pcolwk> c;
    i32 n = 0;
    coltl(j, c, n);
    if (std::string(c.c, static_cast<std::size_t>(n)) == t) return j;
  }
  return 0;
}

using testing::contains;

// Short monthly series 1990 .. 1993 (the first 48 AirPassengers values)
// with six forecasts: the span rows are 1 .. 48 and rows 49 .. 54 forecast
// rows.  Each outlier kind and the ramp, the constant integrated through
// the differencing and user regressors.
TEST_F(Stage, OutlierAndRampColumns) {
  // two user regressors over the span and the forecasts
  std::string usr;
  for (int i = 0; i < 54; ++i) usr += " " + std::to_string(i * 7919 % 11) + " " + std::to_string(i * 31 % 7) + "\n";
  const stgres r = run(
      "series{ title=\"Short\" file=\"air.dat\" start=1990.jan period=12 span=(1990.jan,1993.dec) }\n"
      "regression{ variables=(const ao1990.mar ls1991.jan tc1991.jun rp1992.jan-1992.jun ls1993.dec)\n"
      "  user=(u1 u2) start=1990.jan data=(\n" + usr + ") }\n"
      "arima{ model=(0 1 1)(0 1 1) }\n"
      "forecast{ maxlead=6 }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  ASSERT_EQ(armaxy.nrxy, 54);
  ASSERT_EQ(armaxy.bgrxy(1), 1990);
  ASSERT_EQ(armaxy.bgrxy(2), 1);
  std::vector<double> ao(54, 0.0), ls(54, 0.0), tc(54, 0.0), rp(54, 0.0), ls2(54, 0.0);
  ao[2] = 1.0;
  for (int t = 1; t <= 12; ++t) ls[t - 1] = -1.0;
  for (int t = 18; t <= 54; ++t) tc[t - 1] = std::pow(0.7, t - 18);
  for (int t = 1; t <= 25; ++t) rp[t - 1] = -5.0;
  for (int t = 26; t <= 29; ++t) rp[t - 1] = t - 30;
  // an LS at the last span row is -1 on every span row but the last
  for (int t = 1; t <= 47; ++t) ls2[t - 1] = -1.0;
  struct c {
    const char* title;
    const std::vector<double>& want;
  } cases[] = {{"AO1990.mar", ao}, {"LS1991.jan", ls}, {"TC1991.jun", tc},
               {"Rp1992.jan-1992.jun", rp}, {"LS1993.dec", ls2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.title);
    const i32 j = colnum(k.title);
    ASSERT_GT(j, 0);
    const std::vector<double> got = column(j);
    for (int t = 0; t < 54; ++t) EXPECT_NEAR(got[t], k.want[t], 1e-15) << "row " << t + 1;
  }
  // the constant through (1 - B)(1 - B^12): 1 .. 12, then row t is t
  // plus row t - 12
  const i32 cst = colnum("Constant");
  ASSERT_GT(cst, 0);
  const std::vector<double> k = column(cst);
  for (int t = 1; t <= 54; ++t) EXPECT_EQ(k[t - 1], t + (t > 12 ? k[t - 13] : 0.0)) << t;
  EXPECT_EQ(k[12], 14.0);
  EXPECT_EQ(k[13], 16.0);
  // the user regressors as given, on every row
  const i32 u1 = colnum("u1"), u2 = colnum("u2");
  ASSERT_GT(u1, 0);
  ASSERT_EQ(u2, u1 + 1);
  for (int i = 0; i < 54; ++i) {
    EXPECT_EQ(column(u1)[i], i * 7919 % 11) << i;
    EXPECT_EQ(column(u2)[i], i * 31 % 7) << i;
  }
  EXPECT_EQ(cmdl.nreg, 8);
}

// An outlier inside the series but outside the model span is dropped with
// its note, and a ramp that starts before the model span has only the rows
// of the matrix (nothing is written before row 1).
TEST_F(Stage, OutliersOutsideTheModelSpan) {
  const stgres r = run(
      "series{ title=\"Short\" file=\"air.dat\" start=1990.jan period=12 span=(1990.jan,1995.dec)\n"
      "  modelspan=(1991.jan,1994.dec) }\n"
      "regression{ variables=(ao1990.mar ls1991.jan rp1990.jun-1991.jun ao1993.mar) }\n"
      "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  const std::string err = file("err");
  EXPECT_TRUE(contains(err, "\n NOTE: Removing AO1990.mar from the regression because it is not within\n"
                       "       the span of the data.\n"))
      << err;
  EXPECT_TRUE(contains(err, "\n NOTE: Removing LS1991.jan from the regression because it occurs at the\n"
                       "       first data point of the span of the data.\n"))
      << err;
  EXPECT_TRUE(contains(r.scr, " NOTE: Removing LS1991.jan from the regression because it occurs at the"));
  // the ramp and the AO in the model span stay
  EXPECT_EQ(cmdl.nreg, 2);
  ASSERT_EQ(colnum("AO1990.mar"), 0);
  const i32 j = colnum("Rp1990.jun-1991.jun");
  ASSERT_GT(j, 0);
  // [X:y] runs over the series span after the stage: rows from 1990.Jan,
  // the ramp -12 to row 6, then -11 .. -1, 0 from 1991.Jun
  ASSERT_EQ(armaxy.bgrxy(1), 1990);
  const std::vector<double> v = column(j);
  ASSERT_GE(v.size(), 20u);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(v[t - 1], -12.0) << t;
  for (int t = 7; t <= 17; ++t) EXPECT_EQ(v[t - 1], t - 18.0) << t;
  for (std::size_t t = 18; t <= v.size(); ++t) EXPECT_EQ(v[t - 1], 0.0) << t;
}

// The calendar columns of [X:y] for an IMA(1, 1) model on 1998 .. 2002
// without a transformation: trading day with its leap-year column, Easter
// less its long-run means, the constant integrated through the
// differencing, and the seasonal contrasts.
TEST_F(Stage, CalendarAndSeasonalColumns) {
  const stgres r = run(
      "series{ title=\"Calendar\" file=\"air.dat\" start=1998.jan period=12 span=(1998.jan,2002.dec) }\n"
      "regression{ variables=(const td easter[8] seasonal) eastermeans=yes }\n"
      "arima{ model=(0 1 1) }\nestimate{ }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  ASSERT_EQ(armaxy.nrxy, 60);
  const i32 mon = colnum("Mon"), lpy = colnum("Leap Year"), eas = colnum("Easter[8]");
  const i32 cst = colnum("Constant"), jan = colnum("Jan");
  ASSERT_GT(mon, 0);
  ASSERT_GT(lpy, 0);
  ASSERT_GT(eas, 0);
  ASSERT_GT(cst, 0);
  ASSERT_GT(jan, 0);
  const i32 feb00 = 2 * 12 + 2;  // February 2000
  for (i32 k = 0; k < 6; ++k) EXPECT_EQ(column(mon + k)[feb00 - 1], k == 1 ? 1.0 : 0.0) << k;
  EXPECT_EQ(column(lpy)[feb00 - 1], 0.75);
  EXPECT_EQ(column(lpy)[feb00 - 1 - 24], -0.25);  // February 1998
  // Easter 2000 is April 23: the window lies in April; Easter 2002 is
  // March 31: March 24 .. 30
  const std::vector<double> e = column(eas);
  EXPECT_NEAR(e[2 * 12 + 2], 0.0 - 0.382, 1e-15);
  EXPECT_NEAR(e[2 * 12 + 3], 1.0 - 0.618, 1e-15);
  EXPECT_NEAR(e[4 * 12 + 2], 1.0 - 0.382, 1e-15);
  EXPECT_NEAR(e[4 * 12 + 3], 0.0 - 0.618, 1e-15);
  EXPECT_EQ(e[4 * 12 + 4], 0.0);
  // the constant through (1 - B): 1, 2, 3, ...
  const std::vector<double> k = column(cst);
  for (int t = 1; t <= 60; ++t) EXPECT_EQ(k[t - 1], t);
  // seasonal contrasts: January 1 in its column, December -1 in all eleven
  for (int y = 0; y < 5; ++y) {
    for (i32 c = 0; c < 11; ++c) {
      EXPECT_EQ(column(jan + c)[y * 12], c == 0 ? 1.0 : 0.0);
      EXPECT_EQ(column(jan + c)[y * 12 + 11], -1.0);
    }
  }
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// The airline model with trading day and Easter[8] on the logs of
// AirPassengers (the leap year a prior adjustment under the log), against
// an exact GLS fit at the estimated MA coefficients: the regressors are
// built here from their definitions with the standard library's calendar,
// the series and regressors differenced by (1 - B)(1 - B^12), and the
// MA(13) covariance of the differenced errors factored by Cholesky.  The
// coefficients and the log likelihood are those of that fit.
TEST_F(Stage, TradingDayAndEasterAgainstAnExactGlsFit) {
  const stgres r = run(
      "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
      "transform{ function=log }\n"
      "regression{ variables=(td easter[8]) }\n"
      "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  // the estimated MA coefficients, 1 - theta B and 1 - Theta B^12
  double th = 0.0, sth = 0.0;
  for (i32 f = cmdl.typopr(2); f < cmdl.typopr(3); ++f)
    for (i32 c = cmdl.oprptr(f - 1); c < cmdl.oprptr(f); ++c)
      (cmdl.oprlag(c) == 1 ? th : sth) = cmdldt.oprcof(c);
  ASSERT_NE(th, 0.0);
  ASSERT_NE(sth, 0.0);

  namespace ch = std::chrono;
  std::vector<double> y;
  {
    std::ifstream f(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat");
    for (double v; f >> v;) y.push_back(v);
  }
  ASSERT_EQ(y.size(), 144u);
  constexpr int nx = 7;  // Mon .. Sat contrasts, Easter[8]
  std::vector<std::vector<double>> x(144, std::vector<double>(nx, 0.0));
  for (int t = 0; t < 144; ++t) {
    const int yr = 1949 + t / 12, mo = t % 12 + 1;
    const ch::month cm{static_cast<unsigned>(mo)};
    const ch::sys_days d0{ch::year_month_day{ch::year{yr}, cm, ch::day{1}}};
    const ch::sys_days d1{ch::year_month_day_last{ch::year{yr}, ch::month_day_last{cm}}};
    int cnt[7] = {};
    for (ch::sys_days d = d0; d <= d1; d += ch::days{1}) ++cnt[ch::weekday{d}.c_encoding()];
    for (int k = 1; k <= 6; ++k) x[t][k - 1] = cnt[k] - cnt[0];
    // the leap-year prior: February over its mean length
    if (mo == 2) y[t] /= (d1 - d0).count() + 1 == 29 ? 29.0 / 28.25 : 28.0 / 28.25;
    y[t] = std::log(y[t]);
    // Easter by Gauss's rule; the share of the 8 days before it in the month
    const int a = yr % 19, b = yr % 4, c = yr % 7, k = yr / 100;
    const int p = (13 + 8 * k) / 25, q = k / 4, m = (15 - p + k - q) % 30, n = (4 + k - q) % 7;
    const int dd = (19 * a + m) % 30, e = (2 * b + 4 * c + 6 * dd + n) % 7;
    const ch::sys_days easter =
        ch::sys_days{ch::year_month_day{ch::year{yr}, ch::March, ch::day{22}}} + ch::days{dd + e};
    for (int j = 1; j <= 8; ++j)
      if (ch::year_month_day{easter - ch::days{j}}.month() == cm) x[t][6] += 1.0 / 8;
  }
  // differencing: w_t = v_t - v_{t-1} - v_{t-12} + v_{t-13}
  const int n = 131;
  auto dif = [](auto&& v, int t) { return v(t) - v(t - 1) - v(t - 12) + v(t - 13); };
  std::vector<double> w(n);
  std::vector<std::vector<double>> z(n, std::vector<double>(nx));
  for (int i = 0; i < n; ++i) {
    w[i] = dif([&](int t) { return y[t]; }, i + 13);
    for (int j = 0; j < nx; ++j) z[i][j] = dif([&](int t) { return x[t][j]; }, i + 13);
  }
  // autocovariances of the MA(13) errors, over the innovation variance
  double psi[14] = {1.0};
  psi[1] = -th;
  psi[12] = -sth;
  psi[13] = th * sth;
  double g[14];
  for (int k = 0; k < 14; ++k) {
    g[k] = 0.0;
    for (int j = 0; j + k < 14; ++j) g[k] += psi[j] * psi[j + k];
  }
  // Cholesky of the banded covariance, then the whitened data
  std::vector<std::vector<double>> l(n, std::vector<double>(n, 0.0));
  double logdet = 0.0;
  for (int i = 0; i < n; ++i) {
    for (int j = std::max(0, i - 13); j <= i; ++j) {
      double s = i - j < 14 ? g[i - j] : 0.0;
      for (int k = std::max(0, i - 13); k < j; ++k) s -= l[i][k] * l[j][k];
      l[i][j] = i == j ? std::sqrt(s) : s / l[j][j];
    }
    logdet += 2.0 * std::log(l[i][i]);
  }
  auto whiten = [&](std::vector<double> v) {
    for (int i = 0; i < n; ++i) {
      for (int k = std::max(0, i - 13); k < i; ++k) v[i] -= l[i][k] * v[k];
      v[i] /= l[i][i];
    }
    return v;
  };
  const std::vector<double> ww = whiten(w);
  std::vector<std::vector<double>> zw(nx);
  for (int j = 0; j < nx; ++j) {
    std::vector<double> col(n);
    for (int i = 0; i < n; ++i) col[i] = z[i][j];
    zw[j] = whiten(col);
  }
  // the normal equations, by Gaussian elimination
  double m[nx][nx + 1];
  for (int a = 0; a < nx; ++a) {
    for (int b = 0; b < nx; ++b) {
      m[a][b] = 0.0;
      for (int i = 0; i < n; ++i) m[a][b] += zw[a][i] * zw[b][i];
    }
    m[a][nx] = 0.0;
    for (int i = 0; i < n; ++i) m[a][nx] += zw[a][i] * ww[i];
  }
  for (int a = 0; a < nx; ++a)
    for (int b = a + 1; b < nx; ++b) {
      const double f = m[b][a] / m[a][a];
      for (int c = a; c <= nx; ++c) m[b][c] -= f * m[a][c];
    }
  double beta[nx];
  for (int a = nx - 1; a >= 0; --a) {
    double s = m[a][nx];
    for (int c = a + 1; c < nx; ++c) s -= m[a][c] * beta[c];
    beta[a] = s / m[a][a];
  }
  double ss = 0.0;
  for (int i = 0; i < n; ++i) {
    double e = ww[i];
    for (int j = 0; j < nx; ++j) e -= zw[j][i] * beta[j];
    ss += e * e;
  }
  const double pi = 3.14159265358979323846;
  const double ll = -0.5 * n * (std::log(2.0 * pi * ss / n) + 1.0) - 0.5 * logdet;

  const char* titles[nx] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Easter[8]"};
  for (int j = 0; j < nx; ++j) {
    const i32 c = colnum(titles[j]);
    ASSERT_GT(c, 0) << titles[j];
    EXPECT_NEAR(cmdldt.b(c), beta[j], 1e-10 + 1e-7 * std::fabs(beta[j])) << titles[j];
  }
  EXPECT_EQ(cmdl.nreg, nx);
  EXPECT_NEAR(cmdldt.lnlkhd, ll, 1e-9 * std::fabs(ll));
  EXPECT_NEAR(cmdldt.var, ss / n, 1e-8 * ss / n);
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Change-of-regime forms: trading day with its "before 2000.Jan" form
// (the base values on the rows before the date, 0 from it on) and the
// seasonal contrasts "starting 2001.Jan" only (0 before the date).
TEST_F(Stage, ChangeOfRegimeColumns) {
  const stgres r = run(
      "series{ title=\"Calendar\" file=\"air.dat\" start=1998.jan period=12 span=(1998.jan,2002.dec) }\n"
      "regression{ variables=(td/2000.jan/ seasonal//2001.jan/) }\n"
      "arima{ model=(0 1 1) }\nestimate{ }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  ASSERT_EQ(armaxy.nrxy, 60);
  const char* td[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Leap Year"};
  for (const char* t : td) {
    SCOPED_TRACE(t);
    const i32 all = colnum(t), bef = colnum(std::string(t) + " I");
    ASSERT_GT(all, 0);
    ASSERT_GT(bef, 0);
    const std::vector<double> a = column(all), b = column(bef);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(b[i], i < 24 ? a[i] : 0.0) << i;
  }
  const char* mon[11] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};
  for (int c = 0; c < 11; ++c) {
    SCOPED_TRACE(mon[c]);
    const i32 j = colnum(std::string(mon[c]) + " II");
    ASSERT_GT(j, 0);
    const std::vector<double> v = column(j);
    for (int i = 0; i < 60; ++i) {
      const int m = i % 12;
      EXPECT_EQ(v[i], i < 36 ? 0.0 : (m == 11 ? -1.0 : (m == c ? 1.0 : 0.0))) << i;
    }
  }
  EXPECT_EQ(cmdl.nreg, 25);
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// The state the history analysis starts from, saved before the sliding
// spans and put back after them: the model (through the snapshot that the
// following restor copies in), the spans, the print flags and the series.
TEST_F(Stage, SlidingSpansSaveAndRestore) {
  const stgres r = run(std::string(airspc) + "regression{ variables=(ls1955.jan td) }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  bool lm = true, la = true, lx = false;
  // the stage's closing snapshot holds the model it estimated
  const double b1 = cmdldt.b(1), var = cmdldt.var;
  const i32 nreg = cmdl.nreg, nspobs = cmdldt.nspobs, y0 = cmdldt.begspn(1);
  const std::string titles(cmdl.coltxt.c, sizeof cmdl.coltxt.c);
  const bool p82 = ctbllg.prttab(tc_forecast_ftr), tao = armalg.ltstao;
  ss2rv(lm, la, lx);
  // what the sliding spans do to the live records
  cmdldt.b(1) = 99.0;
  cmdldt.var = -1.0;
  cmdl.nreg = 0;
  cmdl.coltxt.blank();
  spnset(cmdldt.nspobs, 60);
  spnset(cmdldt.begspn, 1, 1955);
  ctbllg.prttab(tc_forecast_ftr) = !p82;
  armalg.ltstao = !tao;
  for (i32 k = 1; k <= nobsmx; ++k) inpt1.ori(k) = -1.0;
  rv2ss(lm, la, lx);
  // the live spans, flags and series now; the model after restor
  EXPECT_EQ(cmdldt.nspobs, nspobs);
  EXPECT_EQ(cmdldt.begspn(1), y0);
  EXPECT_EQ(ctbllg.prttab(tc_forecast_ftr), p82);
  EXPECT_EQ(armalg.ltstao, tao);
  for (i32 k = 1; k <= nobsmx; ++k) ASSERT_EQ(inpt1.ori(k), inpt1.orimv(k)) << k;
  EXPECT_EQ(cmdl.nreg, 0);
  restor(lm, la, lx);
  EXPECT_EQ(cmdldt.b(1), b1);
  EXPECT_EQ(cmdldt.var, var);
  EXPECT_EQ(cmdl.nreg, nreg);
  EXPECT_EQ(std::string(cmdl.coltxt.c, sizeof cmdl.coltxt.c), titles);
}

// The normality statistics go to the diagnostics file by the save switch
// of their table (set in diagnostics mode unless the run clears it), and
// to the log by their savelog switch.
TEST_F(Stage, NormalityKeysFollowTheSaveSwitchOfTheirTable) {
  const std::string spec = std::string(airspc) + "check{ savelog=nrm }\n";
  struct nrmcase {
    const char* name;
    void (*before)();
    bool keys;
  };
  const nrmcase cases[] = {
      {"switch as diagnostics mode sets it", nullptr, true},
      {"switch cleared", [] { ctbllg.savtab(tc_check_nrm) = false; }, false},
  };
  for (const nrmcase& c : cases) {
    SCOPED_TRACE(c.name);
    const stgres r = run(spec, true, false, c.before);
    ASSERT_TRUE(r.inptok);
    const std::string udg = file("udg");
    EXPECT_EQ(contains(udg, "\nskewness:"), c.keys);
    EXPECT_EQ(contains(udg, "\na:"), c.keys);
    EXPECT_EQ(contains(udg, "\nkurtosis:"), c.keys);
    EXPECT_TRUE(contains(file("log"), "    Geary's a statistic:"));
  }
}

}  // namespace
}  // namespace tvka::stgtest
