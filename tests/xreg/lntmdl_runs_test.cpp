// Whole runs with the irregular-component regression: trading day planted
// in a series and estimated on its irregular (table C 15), the AIC test
// that removes it, the one-coefficient trading day, the prior trading-day
// factors of table A 4 and the Lunet Easter table H 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int mdays(int y, int m) {
  static const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m - 1];
}
// Weekday of a date, 0 Monday .. 6 Sunday (Zeller).
int wday(int y, int m, int d) {
  if (m < 3) {
    m += 12;
    --y;
  }
  const int h = (d + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 Saturday
  return (h + 5) % 7;
}
int wcount(int y, int m, int w) {
  int n = 0;
  for (int d = 1; d <= mdays(y, m); ++d)
    if (wday(y, m, d) == w) ++n;
  return n;
}

// A monthly series from 1990.Jan: trend, seasonal, the trading-day factor
// of the daily coefficients b (Monday..Saturday, Sunday minus their sum)
// on the long-run month lengths, and normal noise of deviation sd from a
// fixed linear congruential stream; march/april multiply those months.
std::string series(const double b[6], unsigned seed, double sd, int n = 144,
                   const std::vector<double>& march = {}, const std::vector<double>& april = {}) {
  unsigned long long s = seed;
  auto rnd = [&]() {
    s = (1103515245ULL * s + 12345ULL) % 2147483648ULL;
    return static_cast<double>(s) / 2147483648.0;
  };
  std::string out;
  for (int k = 0; k < n; ++k) {
    const int y = 1990 + k / 12, m = k % 12 + 1;
    const int nd = mdays(y, m);
    const double nbar = m == 2 ? 28.25 : nd;
    double td = nd;
    for (int i = 0; i < 6; ++i) td += b[i] * (wcount(y, m, i) - wcount(y, m, 6));
    td /= nbar;
    const double seas = 1 + 0.1 * std::sin(2 * M_PI * m / 12);
    const double tr = 100 + 0.3 * k;
    const double u1 = std::max(rnd(), 1e-12), u2 = rnd();
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    double v = tr * seas * td * (1 + sd * z);
    if (m == 3 && static_cast<size_t>(k / 12) < march.size()) v *= march[k / 12];
    if (m == 4 && static_cast<size_t>(k / 12) < april.size()) v *= april[k / 12];
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f\n", v);
    out += buf;
  }
  return out;
}

std::string spec(const std::string& name, const std::string& rest) {
  return "series{ title=\"Planted\" file=\"" + name + ".dat\" start=1990.jan }\n" + rest;
}

// The lines of out from the first equal to first up to (not with) the
// first after it that begins with stop.
lines from(const lines& out, const std::string& first, const std::string& stop) {
  auto a = std::find(out.begin(), out.end(), first);
  if (a == out.end()) return {};
  auto b = std::find_if(a + 1, out.end(), [&](const std::string& l) { return l.rfind(stop, 0) == 0; });
  return lines(a, b);
}

struct row {
  std::string name;
  double est, se, t;
};
// The coefficient rows of a printed regression table.
std::vector<row> rows(const lines& tbl) {
  std::vector<row> r;
  for (const auto& l : tbl) {
    if (l.size() < 69 || l.find_first_not_of(' ') == std::string::npos) continue;
    row x;
    x.name = l.substr(0, 26);
    x.name.erase(0, x.name.find_first_not_of(' '));
    x.name.erase(x.name.find_last_not_of(' ') + 1);
    if (std::sscanf(l.c_str() + 26, "%lf %lf %lf", &x.est, &x.se, &x.t) == 3) r.push_back(x);
  }
  return r;
}

TEST(XregRuns, PlantedTradingDayComesBackInC15) {
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "td.dat", series(b, 1, 0.005));
  write(t / "td.spc", spec("td", "lnt{ mode=mult }\nlntregression{ variables=td print=(+c15) }\n"));
  const result r = run(t.dir, {"td", "-s"});
  ASSERT_EQ(r.status, 0);
  const lines out = split(slurp(t / "td.out"));
  const lines tbl = from(out, " Regression Model", " Variance");
  ASSERT_GE(tbl.size(), 16u) << join(out);
  const lines head = {
      " Regression Model",
      " ------------------------------------------------------------------",
      "                               Parameter        Standard",
      "   Variable                     Estimate           Error      t-value",
      " ------------------------------------------------------------------",
      "   Trading Day"};
  EXPECT_EQ(lines(tbl.begin(), tbl.begin() + 6), head);
  EXPECT_TRUE(std::find(tbl.begin(), tbl.end(),
                        "  *For full trading-day effects, the derived parameter estimate") !=
              tbl.end());
  const std::vector<row> rs = rows(tbl);
  const char* names[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "* Sun (derived)"};
  double sun = 0;
  for (double x : b) sun -= x;
  ASSERT_GE(rs.size(), 7u);
  double dsum = 0;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(rs[i].name, names[i]);
    const double truth = i < 6 ? b[i] : sun;
    // within two standard errors of the planted coefficient
    EXPECT_LT(std::fabs(rs[i].est - truth), 2 * rs[i].se);
    EXPECT_NEAR(rs[i].t, rs[i].est / rs[i].se, 0.01);
    if (i < 6) dsum -= rs[i].est;
  }
  // the derived Sunday is minus the sum of the six printed
  EXPECT_NEAR(rs[6].est, dsum, 5e-4);
  // The daily weights and the final regressors in the diagnostics file.
  const std::string udg = slurp(t / "td.udg");
  EXPECT_NE(udg.find("\nnxreg:   7\n"), std::string::npos) << udg;
  EXPECT_NE(udg.find("\nlnttdwt: "), std::string::npos);
  EXPECT_NE(udg.find("\nnxregderived:   1\n"), std::string::npos);
  // C 16 shows the daily weights, and the run adjusts with the factors.
  EXPECT_TRUE(std::find(out.begin(), out.end(),
                        " C 16  Final trading day factors from irregular component "
                        "regression") != out.end());
}

TEST(XregRuns, EveryTableOfTheRegression) {
  // print=all: B 14 to C 16, the chi-square tests, the correlations and the
  // regression matrix print, and the run goes to its end.  The headings are
  // the regression's own titles: preliminary in B, final in C.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "all.dat", series(b, 1, 0.005));
  write(t / "all.spc", spec("all", "lnt{ mode=mult }\nlntregression{ variables=td print=all "
                                   "save=(c15 xrm) }\n"));
  ASSERT_EQ(run(t.dir, {"all"}).status, 0);
  EXPECT_EQ(slurp(t / "all.err").find("ERROR"), std::string::npos) << slurp(t / "all.err");
  const lines out = split(slurp(t / "all.out"));
  for (const char* l : {" B 14  Extreme irregular values excluded from irregular component regression",
                        " C 14  Extreme irregular values excluded from irregular component regression",
                        " B 15  Preliminary irregular component regression",
                        " C 15  Final irregular component regression",
                        " B 16  Preliminary trading day factors from irregular component regression",
                        " C 16  Final trading day factors from irregular component regression",
                        " Chi-squared Tests for Groups of Regressors",
                        " Correlation matrix", " Irregular Component Regression Matrix"})
    EXPECT_TRUE(std::find(out.begin(), out.end(), l) != out.end()) << l;
  const lines c15 = split(slurp(t / "all.c15"));
  ASSERT_GE(c15.size(), 4u);
  EXPECT_EQ(c15[0], "$regression:");
  EXPECT_EQ(c15[2], "group\tvariable\testimate\tstandard error");
  EXPECT_EQ(c15.back().substr(0, 4), "ols\t");
  EXPECT_FALSE(split(slurp(t / "all.xrm")).empty());
}

TEST(XregRuns, AicTestRemovesTradingDay) {
  tmpdir t;
  const double b[6] = {0, 0, 0, 0, 0, 0};
  write(t / "notd.dat", series(b, 2, 0.01));
  write(t / "notd.spc",
        spec("notd", "lnt{ mode=mult }\nlntregression{ variables=td aictest=td print=(+xaictest) }\n"));
  const result r = run(t.dir, {"notd", "-s"});
  ASSERT_EQ(r.status, 0);
  const lines note = {" NOTE: Because of the AIC test result, Tavisk has removed any trading day,",
                      "       stock trading day, or holiday regressors from the irregular component",
                      "       regression model.  No further model estimation will be attempted."};
  const lines out = split(slurp(t / "notd.out"));
  const auto at = std::search(out.begin(), out.end(), note.begin(), note.end());
  ASSERT_NE(at, out.end()) << join(out);
  // the two AICC values and the verdict just before the NOTE
  ASSERT_GE(at - out.begin(), 3);
  EXPECT_EQ(*(at - 1), "   *****   AICC (with aicdiff= 0.00) prefers model without td   *****");
  EXPECT_EQ((at - 3)->substr(0, 26), " AICC for model without td");
  EXPECT_EQ((at - 2)->substr(0, 23), " AICC for model with td");
  double a0 = 0, a1 = 0;
  ASSERT_EQ(std::sscanf((at - 3)->c_str() + 49, "%lf", &a0), 1);
  ASSERT_EQ(std::sscanf((at - 2)->c_str() + 49, "%lf", &a1), 1);
  EXPECT_LE(a0, a1);
  const lines err = split(slurp(t / "notd.err"));
  EXPECT_NE(std::search(err.begin(), err.end(), note.begin(), note.end()), err.end());
  EXPECT_NE(std::search(r.out.begin(), r.out.end(), note.begin(), note.end()), r.out.end());
  const std::string udg = slurp(t / "notd.udg");
  EXPECT_NE(udg.find("\naictest.xtd: no\n"), std::string::npos) << udg;
  EXPECT_NE(udg.find("\nnfinalxreg:   1\nfinalxreg01: none\n"), std::string::npos);
  // No factor table of the regression after the NOTE.
  for (const auto& l : out) EXPECT_EQ(l.find(" C 16 "), std::string::npos) << l;
}

TEST(XregRuns, NonlinearHolidaysStayNearOne) {
  // Labor Day and Thanksgiving refitted as factors of the trading-day
  // adjusted irregular, on a series without either: their coefficients stay
  // small and the calendar factors near 1.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "hol.dat", series(b, 1, 0.005));
  // (the critical value of the AO search is above the largest irregular
  // of this series, so that the rows are the regressors alone)
  write(t / "hol.spc", spec("hol", "lnt{ mode=mult }\nlntregression{ variables=(td labor[8] "
                                   "thank[3]) holidaynonlin=yes critical=5.0 print=(+c15) "
                                   "save=(xca) }\n"));
  ASSERT_EQ(run(t.dir, {"hol"}).status, 0);
  const lines out = split(slurp(t / "hol.out"));
  const std::vector<row> rs = rows(from(out, " Regression Model", " Variance"));
  ASSERT_EQ(rs.size(), 10u) << join(out);
  EXPECT_EQ(rs[8].name, "Labor[8]");
  EXPECT_EQ(rs[9].name, "Thanksgiving[3]");
  for (int k : {8, 9}) EXPECT_LT(std::fabs(rs[k].est), 0.5) << rs[k].name;
  const lines xca = split(slurp(t / "hol.xca"));
  ASSERT_GE(xca.size(), 2u + 144u);
  for (std::size_t k = 2; k < 2 + 144; ++k) {
    const double v = std::stod(xca[k].substr(xca[k].find('\t') + 1));
    EXPECT_GT(v, 0.97) << xca[k];
    EXPECT_LT(v, 1.03) << xca[k];
  }
  EXPECT_EQ(slurp(t / "hol.err").find("ERROR"), std::string::npos);
}

TEST(XregRuns, AdditiveTradingDayHasOneLeapYear) {
  // The additive model adds the leap-year regressor only when td has not
  // brought one: a second column of that title would stop the run.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "add.dat", series(b, 1, 0.005));
  write(t / "add.spc",
        spec("add", "lnt{ mode=add }\nlntregression{ variables=td print=(+c15) }\n"));
  ASSERT_EQ(run(t.dir, {"add"}).status, 0);
  EXPECT_EQ(slurp(t / "add.err").find("ERROR"), std::string::npos) << slurp(t / "add.err");
  const std::vector<row> rs =
      rows(from(split(slurp(t / "add.out")), " Regression Model", " Variance"));
  EXPECT_EQ(std::count_if(rs.begin(), rs.end(), [](const row& r) { return r.name == "Leap Year"; }),
            1);
}

TEST(XregRuns, FirstPassOnAShorterSpan) {
  // The regression span ends a year before the data: the first pass works
  // on 1990..2000, the factors reach over 2001 too, and the main run
  // adjusts the whole series with them.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "sp.dat", series(b, 1, 0.005));
  write(t / "sp.spc", spec("sp", "lnt{ mode=mult save=(d11) }\nlntregression{ variables=td "
                                 "span=(1990.jan,2000.dec) prior=yes save=(c16) print=(+c16) }\n"));
  ASSERT_EQ(run(t.dir, {"sp"}).status, 0);
  const lines out = split(slurp(t / "sp.out"));
  const lines c16 = from(out, " C 16  Final trading day factors from irregular component "
                              "regression", "  Observations");
  ASSERT_EQ(c16.size(), 2u) << join(out);
  EXPECT_EQ(c16[1], "  From  1990.Jan to 2001.Dec");
  const lines f = split(slurp(t / "sp.c16"));
  ASSERT_GE(f.size(), 2u + 144u);
  int moved = 0;
  for (std::size_t k = 2 + 132; k < 2 + 144; ++k) {
    const double v = std::stod(f[k].substr(f[k].find('\t') + 1));
    EXPECT_GT(v, 0.97);
    EXPECT_LT(v, 1.03);
    if (std::fabs(v - 1.0) > 1e-4) ++moved;
  }
  EXPECT_GE(moved, 6);  // the trading day of 2001, not neutral values
  EXPECT_EQ(split(slurp(t / "sp.d11")).size(), 2u + 144u);
}

TEST(XregRuns, OneCoefficientTradingDay) {
  tmpdir t;
  const double b[6] = {0.1, 0.1, 0.1, 0.1, 0.1, -0.25};
  write(t / "one.dat", series(b, 3, 0.005));
  write(t / "one.spc",
        spec("one", "lnt{ mode=mult }\nlntregression{ variables=td1coef print=(+c15) }\n"));
  ASSERT_EQ(run(t.dir, {"one"}).status, 0);
  const lines out = split(slurp(t / "one.out"));
  const std::vector<row> rs = rows(from(out, " Regression Model", " Variance"));
  ASSERT_GE(rs.size(), 2u) << join(out);
  EXPECT_EQ(rs[0].name, "Weekday");
  EXPECT_EQ(rs[1].name, "**Sat/Sun (derived)");
  EXPECT_NEAR(rs[1].est, -2.5 * rs[0].est, 5e-4);
  EXPECT_NEAR(rs[1].se, 2.5 * rs[0].se, 5e-5);
  EXPECT_TRUE(std::find(out.begin(), out.end(),
                        " **For the one coefficient trading-day effect, the derived") != out.end());
}

TEST(XregRuns, PriorTradingDayFactorsOfWeightsOne) {
  tmpdir t;
  const double b[6] = {0, 0, 0, 0, 0, 0};
  write(t / "pri.dat", series(b, 4, 0.01));
  write(t / "pri.spc", spec("pri", "lnt{ mode=mult }\n"
                                   "lntregression{ tdprior=(1 1 1 1 1 1 1) save=(a4) }\n"));
  ASSERT_EQ(run(t.dir, {"pri"}).status, 0);
  const lines a4 = split(slurp(t / "pri.a4"));
  ASSERT_GE(a4.size(), 2u + 144u) << slurp(t / "pri.err");
  for (int k = 0; k < 144; ++k) {
    const int y = 1990 + k / 12, m = k % 12 + 1;
    const std::string& l = a4[2 + k];
    const double v = std::stod(l.substr(l.find('\t') + 1));
    const double want = m == 2 ? mdays(y, 2) / 28.25 : 1.0;
    EXPECT_NEAR(v, want, 1e-12) << y << "." << m;
  }
}

TEST(XregRuns, DailyWeightsCombinedWithAPrior) {
  // Prior weights 1.1 on Monday and 0.9 on Saturday with trading day
  // estimated: the combined weights are the estimated ones less 1 plus the
  // prior ones, and the combined trading-day factors print as C 18.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "cmb.dat", series(b, 1, 0.005));
  write(t / "cmb.spc", spec("cmb", "lnt{ mode=mult }\nlntregression{ variables=td "
                                   "tdprior=(1.1 1 1 1 1 0.9 1) }\n"));
  ASSERT_EQ(run(t.dir, {"cmb", "-s"}).status, 0);
  auto weights = [&](const std::string& key) {
    std::vector<double> w;
    for (const auto& l : split(slurp(t / "cmb.udg"))) {
      if (l.rfind(key + ":", 0) != 0) continue;
      std::istringstream in(l.substr(key.size() + 1));
      double v;
      while (in >> v) w.push_back(v);
    }
    return w;
  };
  const std::vector<double> est = weights("lnttdwt"), cmb = weights("lntcombtdwt");
  ASSERT_EQ(est.size(), 7u) << slurp(t / "cmb.udg");
  ASSERT_EQ(cmb.size(), 7u);
  const double prior[7] = {1.1, 1, 1, 1, 1, 0.9, 1};
  for (int d = 0; d < 7; ++d) EXPECT_NEAR(cmb[d], est[d] - 1 + prior[d], 2e-7) << d;
  double sum = 0;
  for (double v : est) sum += v;
  EXPECT_NEAR(sum, 7.0, 1e-6);
  const lines out = split(slurp(t / "cmb.out"));
  EXPECT_TRUE(std::find(out.begin(), out.end(),
                        " C 18  Final combined trading day factors from irregular component "
                        "regression") != out.end());
  EXPECT_TRUE(std::find(out.begin(), out.end(), " A 4  Prior trading day factors") != out.end());
}

TEST(XregRuns, LunetEasterTable) {
  tmpdir t;
  const double b[6] = {0, 0, 0, 0, 0, 0};
  // Easter on or before April 1 in 1991, 1997, 2002, 2005 and 2008: March
  // up, April down by 4 percent.
  std::vector<double> mar(20, 1.0), apr(20, 1.0);
  for (int y : {1991, 1997, 2002, 2005, 2008}) {
    mar[y - 1990] = 1.04;
    apr[y - 1990] = 0.96;
  }
  write(t / "eas.dat", series(b, 5, 0.003, 240, mar, apr));
  write(t / "eas.spc", spec("eas", "lnt{ mode=mult lnteaster=yes print=(+h1) save=(h1) }\n"));
  ASSERT_EQ(run(t.dir, {"eas"}).status, 0);
  const lines out = split(slurp(t / "eas.out"));
  EXPECT_TRUE(std::find(out.begin(), out.end(), " H 1  Lunet Easter adjustment factors") !=
              out.end())
      << join(out);
  const lines h1 = split(slurp(t / "eas.h1"));
  ASSERT_GE(h1.size(), 2u + 240u);
  auto at = [&](int y, int m) {
    const std::string& l = h1[2 + (y - 1990) * 12 + m - 1];
    return std::stod(l.substr(l.find('\t') + 1));
  };
  // the early Easters: March well above April; a late one (2000, April 23)
  // the other way round or near 1; months other than March and April 1
  for (int y : {1991, 1997, 2002}) EXPECT_GT(at(y, 3) - at(y, 4), 0.04) << y;
  EXPECT_LT(at(2000, 3) - at(2000, 4), 0.01);
  EXPECT_EQ(at(1995, 5), 1.0);
  EXPECT_EQ(at(1995, 2), 1.0);
}

TEST(XregRuns, NoLunetEasterAdjustmentOnTooFewYears) {
  tmpdir t;
  const double b[6] = {0, 0, 0, 0, 0, 0};
  write(t / "few.dat", series(b, 6, 0.01, 36));
  write(t / "few.spc", spec("few", "lnt{ mode=mult lnteaster=yes print=(+h1) }\n"));
  ASSERT_EQ(run(t.dir, {"few"}).status, 0);
  const lines out = split(slurp(t / "few.out"));
  const lines want = {"", "          NO YEARS WITH EASTER BETWEEN APRIL 2ND AND APRIL 8TH.", "",
                      "          NO EASTER ADJUSTMENT PERFORMED."};
  EXPECT_NE(std::search(out.begin(), out.end(), want.begin(), want.end()), out.end())
      << join(out);
}

// The series with its value at 0-based month k multiplied by f: an
// additive outlier of the irregular.
std::string withao(const std::string& ser, int k, double f) {
  lines l = split(ser);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", std::stod(l[k]) * f);
  l[k] = buf;
  std::string out;
  for (const auto& x : l) out += x + "\n";
  return out;
}

// The tab-separated fields of a line.
std::vector<std::string> fields(const std::string& l) {
  std::vector<std::string> f;
  std::size_t a = 0;
  for (;;) {
    const std::size_t b = l.find('\t', a);
    f.push_back(l.substr(a, b == std::string::npos ? b : b - a));
    if (b == std::string::npos) return f;
    a = b + 1;
  }
}

TEST(XregRuns, PlantedAoFoundOnTheIrregular) {
  // A 5 percent spike in 1995.Jun on a trading-day series, with trading
  // day and Easter on the irregular (so no sigma limit, and the AO search
  // at its default critical value): the search adds AO1995.Jun with its
  // robust t, the iteration report prints the refit, C 15 carries the
  // outlier, and the xoi and xrc files hold the iterations and the
  // covariance of the final estimates.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "ao.dat", withao(series(b, 1, 0.005), 65, 1.05));
  write(t / "ao.spc", spec("ao", "lnt{ mode=mult }\nlntregression{ variables=(td easter[8]) "
                                 "print=(+c15 +xoi) save=(xoi xrc) }\n"));
  ASSERT_EQ(run(t.dir, {"ao", "-s"}).status, 0);
  EXPECT_EQ(slurp(t / "ao.err").find("ERROR"), std::string::npos) << slurp(t / "ao.err");
  const lines out = split(slurp(t / "ao.out"));
  // The heading of the search (C 15 prints, so the C iteration's).
  const lines head = {" OUTLIER DETECTION",
                      "  From  1990.Jan to 2001.Dec",
                      "  Observations        144",
                      "  Types           AO only",
                      "  Method            add one",
                      "  Critical |t| for AO outliers           3.89"};
  EXPECT_NE(std::search(out.begin(), out.end(), head.begin(), head.end()), out.end())
      << join(out);
  // The first pass of the B iteration adds the spike.
  const lines pass = from(out, " Forward addition pass  1", " +AO1995.Jun");
  ASSERT_GE(pass.size(), 8u) << join(out);
  double s = 0, rmse = 0, trob = 0;
  ASSERT_EQ(std::sscanf(pass[2].c_str(), "  Robust root mse %lf", &s), 1) << pass[2];
  ASSERT_EQ(std::sscanf(pass[3].c_str(), "  Normal root mse %lf", &rmse), 1) << pass[3];
  EXPECT_EQ(pass[5], "  Outlier                        t(AO)");
  const auto add = std::find(out.begin(), out.end(), pass.back()) + 1;
  ASSERT_EQ(add->substr(0, 12), " +AO1995.Jun");
  ASSERT_EQ(std::sscanf(add->c_str() + 12, "%lf", &trob), 1);
  EXPECT_GT(trob, 3.89);
  // The refit printed right after it: for an AO column the robust statistic
  // times the robust scale is the residual over sqrt(1 - h), which is the
  // estimate times sqrt(variance) over its standard error.
  const lines refit = from(lines(add, out.end()), " Regression Model", " Variance");
  const std::vector<row> rs = rows(refit);
  const auto ao = std::find_if(rs.begin(), rs.end(), [](const row& r) { return r.name == "AO1995.Jun"; });
  ASSERT_NE(ao, rs.end()) << join(refit);
  const auto vl = std::find_if(add, out.end(), [](const std::string& l) { return l.rfind(" Variance", 0) == 0; });
  ASSERT_NE(vl, out.end());
  const double var = std::stod(vl->substr(9));
  EXPECT_NEAR(trob * s, ao->est * std::sqrt(var) / ao->se, 2e-3 * trob * s);
  EXPECT_NEAR(ao->t, ao->est / ao->se, 0.01);
  // The iterations file: its header, then one row per addition and
  // deletion of both iterations, each the diagnostics file's key too.
  const lines xoi = split(slurp(t / "ao.xoi"));
  ASSERT_GE(xoi.size(), 3u);
  EXPECT_EQ(xoi[0], "pass\tio\toutlier\tmedrmse\trmse\tt");
  const std::string d22(22, '-');
  EXPECT_EQ(xoi[1], "----\t--\t---------\t" + d22 + "\t" + d22 + "\t" + d22);
  const std::vector<std::string> r1 = fields(xoi[2]);
  ASSERT_EQ(r1.size(), 6u) << xoi[2];
  EXPECT_EQ(r1[0], "1");
  EXPECT_EQ(r1[1], "+");
  EXPECT_EQ(r1[2], "AO1995.Jun");
  EXPECT_NEAR(std::stod(r1[3]), s, 0.006);
  EXPECT_NEAR(std::stod(r1[4]), rmse, 0.006);
  EXPECT_NEAR(std::stod(r1[5]), trob, 0.006);
  const std::string udg = slurp(t / "ao.udg");
  for (std::size_t k = 2; k < xoi.size(); ++k) {
    const std::vector<std::string> f = fields(xoi[k]);
    ASSERT_EQ(f.size(), 6u) << xoi[k];
    EXPECT_TRUE(f[1] == "+" || f[1] == "-") << xoi[k];
    EXPECT_EQ(f[2].substr(0, 2), "AO");
    // a deletion has no robust scale
    if (f[1] == "-") {
      EXPECT_EQ(std::stod(f[3]), 0.0);
    }
    const std::string key =
        "\nxotlitr." + f[0] + "." + f[1] + ": " + f[2] + " " + f[3] + " " + f[4] + " " + f[5] + "\n";
    EXPECT_NE(udg.find(key), std::string::npos) << key;
  }
  // C 15 holds the outlier among the final estimates.
  const lines c15 = from(out, " C 15  Final irregular component regression", " Variance");
  EXPECT_NE(std::find(c15.begin(), c15.end(), "   Automatically Identified Outliers"), c15.end())
      << join(c15);
  const std::vector<row> fin = rows(c15);
  const auto fao = std::find_if(fin.begin(), fin.end(), [](const row& r) { return r.name == "AO1995.Jun"; });
  ASSERT_NE(fao, fin.end());
  EXPECT_GT(std::fabs(fao->t), 3.89);
  // The covariance file: the final estimates' standard errors (diagnostics
  // keys, full precision) squared and scaled by n / (n - k), symmetric.
  std::vector<std::string> names;
  std::vector<double> se;
  {
    const lines ul = split(udg);
    auto a = std::find_if(ul.begin(), ul.end(), [](const std::string& l) { return l.rfind("nxreg:", 0) == 0; });
    ASSERT_NE(a, ul.end());
    for (++a; a != ul.end() && a->rfind("nxregderived:", 0) != 0; ++a) {
      const std::size_t d = a->find('$'), c = a->find(": ");
      if (d == std::string::npos || c == std::string::npos) continue;
      if (a->rfind("chi$", 0) == 0) continue;  // the chi-square tests
      names.push_back(a->substr(d + 1, c - d - 1));
      double e = 0, v = 0;
      ASSERT_EQ(std::sscanf(a->c_str() + c + 2, "%lf %lf", &e, &v), 2) << *a;
      se.push_back(v);
    }
  }
  const std::size_t k = names.size();
  ASSERT_GE(k, 9u) << udg;
  EXPECT_NE(std::find(names.begin(), names.end(), "AO1995.Jun"), names.end());
  const lines xrc = split(slurp(t / "ao.xrc"));
  ASSERT_EQ(xrc.size(), 2 + k) << slurp(t / "ao.xrc");
  std::string h = "variable", dl = "--------";
  for (std::size_t j = 1; j <= k; ++j) {
    h += "\tvar" + std::to_string(j);
    dl += "\t" + d22;
  }
  EXPECT_EQ(xrc[0], h);
  EXPECT_EQ(xrc[1], dl);
  std::vector<std::vector<double>> c(k);
  for (std::size_t i = 0; i < k; ++i) {
    const std::vector<std::string> f = fields(xrc[2 + i]);
    ASSERT_EQ(f.size(), k + 1) << xrc[2 + i];
    EXPECT_EQ(f[0], names[i]);
    for (std::size_t j = 0; j < k; ++j) c[i].push_back(std::stod(f[j + 1]));
  }
  const double sc = 144.0 / (144.0 - static_cast<double>(k));
  for (std::size_t i = 0; i < k; ++i) {
    EXPECT_NEAR(c[i][i], sc * se[i] * se[i], 1e-12 * c[i][i]) << names[i];
    for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(c[i][j], c[j][i]);
  }
}

TEST(XregRuns, CleanIrregularHasNoAo) {
  // Without a spike nothing stays in the model: the C iteration reports
  // that no AO was identified, with the largest t (below the critical
  // value) and its date, and C 15 has no outlier group.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "cl.dat", series(b, 1, 0.005));
  write(t / "cl.spc", spec("cl", "lnt{ mode=mult }\nlntregression{ variables=(td easter[8]) "
                                 "print=(+c15) }\n"));
  ASSERT_EQ(run(t.dir, {"cl"}).status, 0);
  const lines out = split(slurp(t / "cl.out"));
  const lines c15 = from(out, " C 15  Final irregular component regression", " Variance");
  ASSERT_FALSE(c15.empty()) << join(out);
  const auto hd = std::find(c15.begin(), c15.end(), "  Critical |t| for AO outliers           3.89");
  ASSERT_NE(hd, c15.end()) << join(c15);
  ASSERT_GE(c15.end() - hd, 5);
  EXPECT_EQ(*(hd + 1), "");
  EXPECT_EQ(*(hd + 2), "  No AO outliers identified");
  EXPECT_EQ(*(hd + 3), "");
  const std::string& big = *(hd + 4);
  ASSERT_EQ(big.substr(0, 29), "   Largest outlier t-value : ") << big;
  double tv = 0;
  char name[32] = {};
  ASSERT_EQ(std::sscanf(big.c_str() + 29, "%lf  (%31[^)])", &tv, name), 2) << big;
  EXPECT_EQ(big.size(), 29u + 10u + 3u + std::string(name).size() + 1u);
  EXPECT_LT(tv, 3.89);
  EXPECT_EQ(std::string(name).substr(0, 2), "AO");
  EXPECT_EQ(std::find(c15.begin(), c15.end(), "   Automatically Identified Outliers"), c15.end());
}

TEST(XregRuns, SigmaLimitAndAoSearchTogether) {
  // Trading day alone takes the 2.5 sigma limit, and a critical value asks
  // for the AO search as well.  An AO the B iteration finds may be excluded
  // as extreme in C: the outlier then leaves the model instead of making
  // the regression matrix singular, and the run goes to its end.
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "sg.dat", withao(series(b, 1, 0.005), 65, 1.05));
  write(t / "sg.spc", spec("sg", "lnt{ mode=mult save=(d11) }\nlntregression{ variables=td "
                                 "critical=2.6 print=(+c15) }\n"));
  ASSERT_EQ(run(t.dir, {"sg"}).status, 0);
  EXPECT_EQ(slurp(t / "sg.err").find("ERROR"), std::string::npos) << slurp(t / "sg.err");
  const lines out = split(slurp(t / "sg.out"));
  const lines c15 = from(out, " C 15  Final irregular component regression", " Variance");
  EXPECT_TRUE(std::find(c15.begin(), c15.end(), "  Exclude irregular values outside  2.50 sigma limit") !=
              c15.end())
      << join(c15);
  EXPECT_EQ(split(slurp(t / "sg.d11")).size(), 2u + 144u);
}

TEST(XregRuns, SpansReadTheirOwnRows) {
  // In the sliding spans the model span starts later than the regression
  // span of the main run; each span's regression still starts at its own
  // first observation.  (Read from the regression span's start instead,
  // its rows were a year or more early: the AO search of the first pass
  // then found outlier after outlier until the matrix was singular.)
  tmpdir t;
  const double b[6] = {0.1, 0.05, 0.0, -0.05, 0.1, -0.1};
  write(t / "ssx.dat", withao(series(b, 1, 0.005), 65, 1.05));
  write(t / "ssx.spc", spec("ssx", "lnt{ mode=mult }\nlntregression{ variables=(td easter[8]) "
                                   "prior=yes }\nslidingspans{ }\n"));
  ASSERT_EQ(run(t.dir, {"ssx"}).status, 0);
  EXPECT_EQ(slurp(t / "ssx.err").find("ERROR"), std::string::npos) << slurp(t / "ssx.err");
  const lines out = split(slurp(t / "ssx.out"));
  EXPECT_NE(std::find_if(out.begin(), out.end(),
                         [](const std::string& l) { return l.rfind(" S  1.", 0) == 0; }),
            out.end())
      << join(out);
}

TEST(XregRuns, AoSearchAtALowCriticalValueDoesNotFeedItself) {
  // An AO of the irregular regression holds its residual at zero.  Were
  // those zeros counted in the robust scale, each AO added would lower it
  // and raise every t-value: at a low critical value the search went on
  // until the model was full ("exceeds the number of regression effects").
  // The scale of every pass now stays near that of the first pass of its
  // iteration (B or C, each on its own irregular), and the run ends with a
  // few outliers.
  tmpdir t;
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "AirPassengers.dat");
  write(t / "lo.spc",
        "series{ title=\"Air\" file=\"AirPassengers.dat\" start=1949.jan "
        "span=(1949.jan,1958.dec) }\nlnt{ mode=mult }\n"
        "lntregression{ variables=td critical=2.6 print=all }\n");
  ASSERT_EQ(run(t.dir, {"lo"}).status, 0);
  EXPECT_EQ(slurp(t / "lo.err").find("ERROR"), std::string::npos) << slurp(t / "lo.err");
  const lines out = split(slurp(t / "lo.out"));
  int added = 0, passes = 0;
  double first = 0;
  for (const auto& l : out) {
    if (l.rfind(" B 15", 0) == 0 || l.rfind(" C 15", 0) == 0) first = 0;
    if (l.rfind("  Robust root mse ", 0) == 0) {
      const double v = std::stod(l.substr(18));
      if (first == 0) first = v;
      EXPECT_GT(v, 0.8 * first) << l;
      ++passes;
    }
    if (l.rfind(" +AO", 0) == 0) ++added;
  }
  EXPECT_GE(passes, 4) << join(out);
  EXPECT_GE(added, 1);
  EXPECT_LE(added, 12);
}

}  // namespace
}  // namespace tvka::runtest
