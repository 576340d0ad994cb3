// Whole runs of the adjustment's output and options: the F 3 quality
// statistics against values computed independently of the program, the
// reduced set of a short series, forcing and rounding of the yearly
// totals, and composite metafiles adjusted directly and indirectly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// The values of a saved table, in order.
std::vector<double> saved(const fs::path& p) {
  std::vector<double> v;
  const lines l = split(slurp(p));
  for (std::size_t k = 2; k < l.size(); ++k) {
    const std::size_t tab = l[k].find('\t');
    if (tab != std::string::npos) v.push_back(std::stod(l[k].substr(tab + 1)));
  }
  return v;
}

using testing::hasline;

// The keys of a diagnostics file that start with pfx.
lines keys(const fs::path& p, const std::string& pfx) {
  lines out;
  for (const auto& l : split(slurp(p)))
    if (l.rfind(pfx, 0) == 0) out.push_back(l);
  return out;
}

std::vector<double> airdata() {
  std::vector<double> v;
  std::istringstream in(slurp(sample / "AirPassengers.dat"));
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

std::string datalist(const std::vector<double>& v, std::size_t n) {
  std::ostringstream o;
  o.precision(10);
  for (std::size_t k = 0; k < n && k < v.size(); ++k) o << v[k] << (k % 6 == 5 ? "\n" : " ");
  return o.str();
}

// M1 to M11, Q and Q2 of the AirPassengers series as a separate script
// computes them from the saved D 10 to D 13, E 1 and E 3 with the textbook
// definitions (shares of the squared mean changes, the variance of the
// detrended logarithms, runs of the irregular, the I/C ratios by span, the
// normalised seasonal factors).
TEST(Quality, F3OfAirPassengersAgainstAnIndependentComputation) {
  tmpdir t;
  fs::copy(sample / "AirPassengers.dat", t.dir / "AirPassengers.dat");
  write(t / "air.spc",
        "series{ title=\"Airline passengers\" file=\"AirPassengers.dat\" start=1949.jan }\n"
        "lnt{ }\n");
  result r = run(t.dir, {"air", "-s"});
  ASSERT_EQ(r.out.back(), " Execution complete for air.spc");
  const lines want = {"f3.m01: 0.038", "f3.m02: 0.188", "f3.m03: 0.000", "f3.m04: 1.029",
                      "f3.m05: 0.270", "f3.m06: 0.702", "f3.m07: 0.199", "f3.m08: 0.421",
                      "f3.m09: 0.338", "f3.m10: 0.433", "f3.m11: 0.388", "f3.q:  0.29",
                      "f3.qm2:  0.30", "f3.fail:  1"};
  EXPECT_EQ(keys(t / "air.udg", "f3."), want);
  const lines out = split(slurp(t / "air.out"));
  EXPECT_TRUE(hasline(out, " F 3. Monitoring and Quality Assessment Statistics"));
  EXPECT_TRUE(hasline(out, "          *** ACCEPTED *** at the level  0.29"));
  EXPECT_TRUE(hasline(out, "          *** Check the  1 above measures which failed."));
  EXPECT_TRUE(hasline(out, "          *** Q (without M2) = 0.30  ACCEPTED."));
  EXPECT_TRUE(hasline(out, " F 2. Summary Measures"));
  EXPECT_TRUE(hasline(out, "         months for cyclical dominance:       2"));
  // the F 2 keys the statistics rest on
  const lines f2 = keys(t / "air.udg", "f2.");
  EXPECT_TRUE(hasline(f2, "f2.f:     1.88   10.67   80.86    0.00    0.00   93.41"));
  EXPECT_TRUE(hasline(f2, "f2.d:     2.07    1.31   13.00    5.42"));
  EXPECT_TRUE(hasline(f2, "f2.b03:     0.38    4.18   95.44    0.00    0.00  100.00   83.65"));
}

// Under six years: M1 to M7 only, the keys stop at M7, Q and Q2 are still
// written; a constant irregular gives the note instead of F 2 and F 3.
TEST(Quality, ShortSeriesUseTheReducedSet) {
  tmpdir t;
  const std::vector<double> air = airdata();
  write(t / "s5.spc", "series{ title=\"Five years\" start=1949.jan data=(" + datalist(air, 60) +
                          ") }\nlnt{ }\n");
  result r = run(t.dir, {"s5", "-s"});
  ASSERT_EQ(r.out.back(), " Execution complete for s5.spc");
  const lines f3 = keys(t / "s5.udg", "f3.");
  ASSERT_EQ(f3.size(), 10u);
  EXPECT_EQ(f3[6].substr(0, 8), "f3.m07: ");
  EXPECT_EQ(f3[7].substr(0, 6), "f3.q: ");
  EXPECT_EQ(f3[9].substr(0, 9), "f3.fail: ");
  const std::string out = slurp(t / "s5.out");
  EXPECT_EQ(out.find("M8  ="), std::string::npos);
  EXPECT_NE(out.find("M7  ="), std::string::npos);
}

// Forcing by both methods: the forced series' yearly totals equal the
// original's; rounding keeps the rounded yearly totals; E 6A and E 6R
// follow.  The heading of D 11.A names the method, with its parameters for
// the regression method.
TEST(Quality, ForcedAndRoundedTotals) {
  const std::vector<double> air = airdata();
  struct fcase {
    const char* type;
    const char* args;
    const char* method;
  } cases[] = {
      {"denton", "", "  Denton method used."},
      {"regress", " lambda=0.5 rho=0.8",
       "  Regression method used, with lambda = 0.5000000, rho = 0.8000000."},
  };
  for (const fcase& c : cases) {
    const char* type = c.type;
    SCOPED_TRACE(type);
    tmpdir t;
    fs::copy(sample / "AirPassengers.dat", t.dir / "AirPassengers.dat");
    write(t / "f.spc", std::string("series{ title=\"Airline passengers\" file=\"AirPassengers.dat\""
                                   " start=1949.jan }\nlnt{ save=(d11) }\n"
                                   "force{ type=") +
                           type + c.args +
                           " round=yes save=(saa rnd ffc) print=(saa rnd e6a e6r) }\n");
    result r = run(t.dir, {"f", "-s"});
    ASSERT_EQ(r.out.back(), " Execution complete for f.spc");
    const auto sa = saved(t / "f.d11"), frc = saved(t / "f.saa"), rnd = saved(t / "f.rnd");
    ASSERT_EQ(frc.size(), 144u);
    ASSERT_EQ(rnd.size(), 144u);
    for (int y = 0; y < 12; ++y) {
      double so = 0, sf = 0, sr = 0, ss = 0;
      for (int m = 0; m < 12; ++m) {
        so += air[12 * y + m];
        sf += frc[12 * y + m];
        sr += rnd[12 * y + m];
        ss += sa[12 * y + m];
        EXPECT_EQ(rnd[12 * y + m], std::round(rnd[12 * y + m]));
      }
      EXPECT_NEAR(sf, so, 1e-9 * so) << "year " << 1949 + y;
      EXPECT_GT(std::fabs(ss - so), 0.01) << "year " << 1949 + y;  // forcing changed it
      EXPECT_EQ(sr, std::floor(sf + 0.5)) << "year " << 1949 + y;
    }
    const std::string out = slurp(t / "f.out");
    EXPECT_NE(out.find(" D 11.A  Final seasonally adjusted series with forced yearly totals\n"
                       "  From  1949.Jan to 1960.Dec\n"
                       "  Observations        144\n" +
                       std::string(c.method) + "\n"),
              std::string::npos)
        << out;
    // the rounded series names no method
    const std::size_t rd = out.find(" D 11.R  Rounded final seasonally adjusted series");
    ASSERT_NE(rd, std::string::npos);
    EXPECT_EQ(out.find("method used", rd), std::string::npos);
    EXPECT_NE(out.find(" E 6.A"), std::string::npos);
    EXPECT_NE(out.find(" E 6.R"), std::string::npos);
    EXPECT_FALSE(keys(t / "f.udg", "chsde6a: ").empty());
  }
}

// The indirect adjusted series of a composite forced by the regression
// method names the method in its heading, as the direct one does.
TEST(Quality, IndirectForcedSeriesNamesItsMethod) {
  tmpdir t;
  fs::copy(sample / "AirPassengers.dat", t.dir / "AirPassengers.dat");
  for (const char* c : {"ca", "cb"})
    write(t / (std::string(c) + ".spc"),
          std::string("series{ title=\"") + c +
              "\" file=\"AirPassengers.dat\" start=1949.jan comptype=add }\nlnt{ }\n");
  write(t / "tot.spc", "composite{ title=\"Total\" print=(iaa) }\nlnt{ }\n"
                       "force{ type=regress lambda=0.5 rho=0.8 }\n");
  write(t / "all.mta", "ca\ncb\ntot\n");
  result r = run(t.dir, {"-m", "all"});
  ASSERT_EQ(r.out.back(), " Execution complete for tot.spc") << join(r.out);
  const std::string out = slurp(t / "tot.out");
  EXPECT_NE(out.find(" D 11.A  Indirect seasonally adjusted series with forced yearly totals\n"
                     "  From  1949.Jan to 1960.Dec\n"
                     "  Observations        144\n"
                     "  Regression method used, with lambda = 0.5000000, rho = 0.8000000.\n"),
            std::string::npos)
      << out;
}

// The values of the diagnostics key k (the text after "k:"), in order.
std::vector<double> keyvals(const fs::path& udg, const std::string& k) {
  std::vector<double> v;
  for (const auto& l : split(slurp(udg)))
    if (l.rfind(k + ":", 0) == 0) {
      std::istringstream in(l.substr(k.size() + 1));
      double x;
      while (in >> x) v.push_back(x);
    }
  return v;
}

// The mean absolute percent change of x over span k.
double avgabs(const std::vector<double>& x, std::size_t k) {
  double s = 0.0;
  for (std::size_t t = 0; t + k < x.size(); ++t) s += std::fabs(100.0 * (x[t + k] - x[t]) / x[t]);
  return s / static_cast<double>(x.size() - k);
}

// x(t) / f(t) (f empty: x itself).
std::vector<double> without(std::vector<double> x, const std::vector<double>& f) {
  for (std::size_t t = 0; t < x.size() && t < f.size(); ++t) x[t] /= f[t];
  return x;
}

// The F 2 measures of the original (O), the adjusted series (CI), E 1 and
// E 2 are those of the series without the regARIMA AO, LS and user effects:
// E 1 and E 2 already lack the AO effect, so only the level shift leaves
// them.  A run without regressors summarises the series as saved.  F 1,
// formed after the summary measures, is the moving average of D 11 itself,
// so the adjusted series came back whole.
TEST(Quality, SummaryMeasuresLeaveOutTheRegarimaOutliers) {
  struct tcase {
    const char* name;
    const char* reg;                   // the regression spec, or ""
    std::vector<std::string> oci, e12;  // the factor tables out of O and CI, of E 1 and E 2
  };
  const tcase cases[] = {
      {"aols", "regression{ variables=(ao1955.jan ls1958.jan) save=(ao ls) }\n", {"ao", "ls"},
       {"ls"}},
      {"usr", "regression{ user=(u1) file=\"x.dat\" start=1949.jan save=(usr) }\n", {"usr"},
       {"usr"}},
      {"none", "", {}, {}},
  };
  const std::vector<double> ori = airdata();
  std::string xdat;
  for (int i = 0; i < 156; ++i) {
    std::ostringstream o;
    o.precision(10);
    o << std::sin(i * 0.37) + 0.1 * i / 156.0 << "\n";
    xdat += o.str();
  }
  for (const tcase& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    fs::copy(sample / "AirPassengers.dat", t.dir / "AirPassengers.dat");
    write(t / "x.dat", xdat);
    write(t / "ol.spc", std::string("series{ title=\"Airline passengers\" file=\"AirPassengers.dat\""
                                    " start=1949.jan }\ntransform{ function=log }\n") +
                            c.reg +
                            "arima{ model=(0 1 1)(0 1 1) }\nlnt{ save=(d11 e1 e2 f1) }\n");
    result r = run(t.dir, {"ol", "-s"});
    ASSERT_EQ(r.out.back(), " Execution complete for ol.spc");
    const bool lreg = *c.reg != '\0';
    const auto d11 = saved(t / "ol.d11"), e1 = saved(t / "ol.e1"), e2 = saved(t / "ol.e2");
    ASSERT_EQ(d11.size(), 144u);
    // the products of the factor tables
    auto product = [&](const std::vector<std::string>& names) {
      std::vector<double> f;
      for (const auto& n : names) {
        const auto v = saved(t / ("ol." + n));
        EXPECT_EQ(v.size(), 144u) << n;
        if (f.empty()) f.assign(v.size(), 1.0);
        for (std::size_t k = 0; k < v.size() && k < f.size(); ++k) f[k] *= v[k];
      }
      return f;
    };
    const std::vector<double> foci = product(c.oci), fe12 = product(c.e12);
    for (std::size_t k : {1u, 3u, 12u}) {
      SCOPED_TRACE(k);
      const std::string key = std::string("f2.a") + (k < 10 ? "0" : "") + std::to_string(k);
      const auto a = keyvals(t / "ol.udg", key);
      ASSERT_EQ(a.size(), 11u);
      const double o = avgabs(without(ori, foci), k), ci = avgabs(without(d11, foci), k);
      const double m1 = avgabs(without(e1, fe12), k), m2 = avgabs(without(e2, fe12), k);
      EXPECT_NEAR(a[0], o, 1e-7 * o);
      EXPECT_NEAR(a[1], ci, 1e-7 * ci);
      EXPECT_NEAR(a[8], m1, 1e-7 * m1);
      EXPECT_NEAR(a[9], m2, 1e-7 * m2);
      // the effects move the measures well beyond the keys' precision
      if (lreg) {
        EXPECT_GT(std::fabs(avgabs(d11, k) - ci), 1e-5 * ci);
        EXPECT_GT(std::fabs(avgabs(e1, k) - m1), 1e-5 * m1);
      }
    }
    // F 1: the centred moving average of D 11 over the months for cyclical
    // dominance (at most 6)
    const auto mcdv = keyvals(t / "ol.udg", "f2.mcd");
    ASSERT_EQ(mcdv.size(), 1u);
    const int m = std::min(static_cast<int>(mcdv[0]), 6), m2 = m % 2 == 1 ? 1 : 2;
    const int b = (m + m2) / 2;
    const lines f1 = split(slurp(t / "ol.f1"));
    int nchk = 0;
    for (std::size_t k = 2; k < f1.size(); ++k) {
      const std::size_t tab = f1[k].find('\t');
      if (tab == std::string::npos) continue;
      const int d = std::stoi(f1[k].substr(0, tab));
      const int pos = (d / 100 - 1949) * 12 + d % 100 - 1;  // from 0
      const int t0 = pos - b + 1;
      if (t0 < 0 || t0 + m + m2 - 2 >= 144) continue;
      double s = 0.0;
      for (int i = 0; i < m; ++i)
        for (int j = 0; j < m2; ++j) s += d11[static_cast<std::size_t>(t0 + i + j)];
      const double want = s / (m * m2);
      EXPECT_NEAR(std::stod(f1[k].substr(tab + 1)), want, 1e-12 * want) << d;
      ++nchk;
    }
    EXPECT_GT(nchk, 130);
  }
}

// Three components (add, add with weight 2, sub) and the total: the
// indirect adjusted series is the weighted sum of the components'
// adjusted series; the comparison is printed and keyed.
TEST(Quality, ThreeComponentComposite) {
  tmpdir t;
  const std::vector<double> air = airdata();
  std::vector<double> b(144), c(144);
  for (int k = 0; k < 144; ++k) {
    b[k] = 0.5 * air[k] + 60.0 + 15.0 * std::sin(0.9 * (k % 12)) + 0.2 * k;
    c[k] = 0.2 * air[k] + 5.0 + 3.0 * std::cos(1.7 * (k % 12));
  }
  auto comp = [&](const std::string& name, const std::vector<double>& v, const std::string& role) {
    write(t / (name + ".spc"), "series{ title=\"" + name + "\" start=1949.jan data=(" +
                                   datalist(v, 144) + ") " + role + " }\nlnt{ save=(d11) }\n");
  };
  comp("ca", air, "comptype=add");
  comp("cb", b, "comptype=add compwt=2");
  comp("cc", c, "comptype=sub");
  write(t / "tot.spc", "composite{ title=\"Total\" save=(isa) }\nlnt{ }\n");
  write(t / "all.mta", "ca\ncb\ncc\ntot\n");
  result r = run(t.dir, {"-m", "all", "-s"});
  EXPECT_TRUE(std::find(r.out.begin(), r.out.end(), " Execution complete for tot.spc") !=
              r.out.end());
  const auto sa = saved(t / "ca.d11"), sb = saved(t / "cb.d11"), sc = saved(t / "cc.d11");
  const auto ind = saved(t / "tot.isa");
  ASSERT_EQ(ind.size(), 144u);
  for (int k = 0; k < 144; ++k) {
    const double want = sa[k] + 2.0 * sb[k] - sc[k];
    EXPECT_NEAR(ind[k], want, 1e-9 * std::fabs(want)) << k;
  }
  const lines udg = split(slurp(t / "tot.udg"));
  EXPECT_TRUE(hasline(udg, "indirect:     3"));
  EXPECT_EQ(keys(t / "tot.udg", "r1mse:    ").size(), 1u);
  EXPECT_EQ(keys(t / "tot.udg", "r2rmse:   ").size(), 1u);
  EXPECT_EQ(keys(t / "tot.udg", "if3.q: ").size(), 1u);
  EXPECT_EQ(keys(t / "tot.udg", "f3.q: ").size(), 1u);
  const lines out = split(slurp(t / "tot.out"));
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find("MEASURES OF ROUGHNESS R1 AND R2 FOR SEASONALLY ADJUSTED SERIES") !=
           std::string::npos;
  }));
  EXPECT_TRUE(hasline(out, " There are    3 components in the composite."));
  EXPECT_TRUE(hasline(out, "      sub           1.000       cc.spc"));
  EXPECT_TRUE(hasline(out, "      add           2.000       cb.spc"));

  // With -c only the total is adjusted, directly: the same composite
  // series, no indirect adjustment.
  tmpdir t2;
  for (const char* f : {"ca.spc", "cb.spc", "cc.spc", "tot.spc", "all.mta"})
    fs::copy(t.dir / f, t2.dir / f);
  r = run(t2.dir, {"-m", "all", "-s", "-c"});
  EXPECT_TRUE(std::find(r.out.begin(), r.out.end(), " Execution complete for tot.spc") !=
              r.out.end());
  EXPECT_TRUE(keys(t2 / "tot.udg", "indirect:").empty());
  EXPECT_TRUE(keys(t2 / "tot.udg", "if3.").empty());
  EXPECT_FALSE(fs::exists(t2 / "tot.isa"));
  // the direct adjustment is the same with and without -c
  EXPECT_EQ(keys(t2 / "tot.udg", "f3."), keys(t / "tot.udg", "f3."));
}

// A component whose span starts one month later is refused by its
// cross-checks, and the composite entry after it is refused.
TEST(Quality, ComponentSpanOffByOnePeriod) {
  tmpdir t;
  const std::vector<double> air = airdata();
  write(t / "ca.spc", "series{ title=\"a\" start=1949.jan data=(" + datalist(air, 72) +
                          ") comptype=add }\nlnt{ }\n");
  write(t / "cb.spc", "series{ title=\"b\" start=1949.feb data=(" + datalist(air, 72) +
                          ") comptype=add }\nlnt{ }\n");
  write(t / "tot.spc", "composite{ title=\"Total\" }\nlnt{ }\n");
  write(t / "m.mta", "ca\ncb\ntot\n");
  result r = run(t.dir, {"-m", "m"});
  const lines eb = split(slurp(t / "cb.err"));
  EXPECT_TRUE(hasline(eb, " ERROR: Component series cb to be aggregated has a different")) << slurp(t / "cb.err");
  EXPECT_TRUE(hasline(eb, "        time span.  Aggregation will not be computed."));
  const std::string et = slurp(t / "tot.err");
  EXPECT_NE(et.find("Error(s) were found while executing the spec file(s) of component"),
            std::string::npos)
      << et;
  EXPECT_FALSE(fs::exists(t / "tot.isa"));
}

// The indirect replacement values (D 9 form) show the extremes of the
// components both ways, a dip as well as a spike; a quarterly composite
// takes 5-term trends.
TEST(Quality, CompositeExtremesBothWaysAndQuarterlyTrends) {
  tmpdir t;
  std::vector<double> air = airdata(), a = air;
  a[40] *= 0.6;  // 1952.May
  a[90] *= 1.5;  // 1956.Jul
  write(t / "ca.spc", "series{ title=\"a\" start=1949.jan data=(" + datalist(a, 144) +
                          ") comptype=add }\nlnt{ }\n");
  write(t / "cb.spc", "series{ title=\"b\" start=1949.jan data=(" + datalist(air, 144) +
                          ") comptype=add }\nlnt{ }\n");
  write(t / "tot.spc", "composite{ title=\"Total\" save=(id9) }\nlnt{ }\n");
  write(t / "m.mta", "ca\ncb\ntot\n");
  run(t.dir, {"-m", "m", "-s"});
  const auto d9 = saved(t / "tot.id9");
  ASSERT_EQ(d9.size(), 144u);
  EXPECT_NE(d9[40], -999.0);
  EXPECT_LT(d9[40], 1.0);
  EXPECT_NE(d9[90], -999.0);
  EXPECT_GT(d9[90], 1.0);
  EXPECT_EQ(d9[10], -999.0);  // an ordinary month
  EXPECT_TRUE(hasline(split(slurp(t / "tot.udg")), "indtrendma:  13"));

  tmpdir q;
  std::vector<double> g;
  {
    std::istringstream in(slurp(sample / "UKgas.dat"));
    double x;
    while (in >> x) g.push_back(x);
  }
  for (const char* c : {"qa", "qb"})
    write(q / (std::string(c) + ".spc"), "series{ title=\"q\" start=1960.1 period=4 data=(" +
                                             datalist(g, g.size()) + ") comptype=add }\nlnt{ }\n");
  write(q / "qt.spc", "composite{ title=\"Total\" }\nlnt{ }\n");
  write(q / "q.mta", "qa\nqb\nqt\n");
  run(q.dir, {"-m", "q", "-s"});
  EXPECT_TRUE(hasline(split(slurp(q / "qt.udg")), "indtrendma:   5"));
  EXPECT_EQ(keys(q / "qt.udg", "if3.q: ").size(), 1u);
}

// The indirect adjustment of a composite keeps its own state: the rank
// test works on a copy of the indirect SI ratios, so the D 9 replacement
// values are the modified SI ratios at their own dates (D 8 over the
// extreme factors, the total over the indirect E 1); and its 13-term trends
// take their own end-weight ratio, so the direct adjustment's trend filter
// (here 23 terms, with its own ratio) leaves the indirect trend as it is.
TEST(Quality, CompositeIndirectPassKeepsItsOwnState) {
  std::vector<double> air = airdata(), a = air;
  a[40] *= 0.6;  // 1952.May
  a[90] *= 1.5;  // 1956.Jul
  std::vector<double> trend[2];
  const char* lnt[2] = {"lnt{ }\n", "lnt{ trendma=23 }\n"};
  for (int v = 0; v < 2; ++v) {
    SCOPED_TRACE(lnt[v]);
    tmpdir t;
    write(t / "ca.spc", "series{ title=\"a\" start=1949.jan data=(" + datalist(a, 144) +
                            ") comptype=add }\nlnt{ }\n");
    write(t / "cb.spc", "series{ title=\"b\" start=1949.jan data=(" + datalist(air, 144) +
                            ") comptype=add }\nlnt{ }\n");
    write(t / "tot.spc",
          std::string("composite{ title=\"Total\" save=(cms id8 id9 ie1 itn) }\n") + lnt[v]);
    write(t / "m.mta", "ca\ncb\ntot\n");
    run(t.dir, {"-m", "m", "-s"});
    const auto o = saved(t / "tot.cms"), d8 = saved(t / "tot.id8"), d9 = saved(t / "tot.id9"),
               e1 = saved(t / "tot.ie1");
    ASSERT_EQ(o.size(), 144u);
    ASSERT_EQ(d8.size(), 144u);
    ASSERT_EQ(d9.size(), 144u);
    ASSERT_EQ(e1.size(), 144u);
    int nrep = 0;
    for (std::size_t k = 0; k < 144; ++k) {
      if (d9[k] == -999.0) continue;
      ++nrep;
      EXPECT_NEAR(d9[k], d8[k] * e1[k] / o[k], 1e-12) << k;
    }
    EXPECT_GE(nrep, 2);  // the dip and the spike at least
    EXPECT_NE(d9[40], -999.0);
    EXPECT_NE(d9[90], -999.0);
    EXPECT_TRUE(hasline(split(slurp(t / "tot.udg")), "indtrendma:  13"));
    trend[v] = saved(t / "tot.itn");
    ASSERT_EQ(trend[v].size(), 144u);
  }
  EXPECT_EQ(trend[0], trend[1]);
}

}  // namespace
}  // namespace tvka::runtest
