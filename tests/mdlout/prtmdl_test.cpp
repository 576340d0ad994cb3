// The estimated model report: the airline model of the airline passengers,
// fitted by the estimation engine, reported line by line with its estimates
// file and keys; a model with trading-day and leap-year regressors with its
// derived Sunday coefficient, note and chi-square tests, checked against
// the inverse worked here from the engine's factor; the value forms, the
// fixed markers and the notes.
#include "mdlout/prtmdl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "records/codes.h"
#include "records/mdlout.h"
#include "tests/mdlout/rptfix.h"
#include "util/packed.h"

namespace tvka {
namespace {

using namespace rpttest;

using dmat = std::vector<dvec>;

// Weekday of a date, 0 Sunday .. 6 Saturday (Sakamoto's method).
int wday(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int mdays(int y, int m) {
  static const int n[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : n[m - 1];
}

// Trading-day contrasts (Monday .. Saturday less Sunday) and the leap-year
// regressor of the months from 1949.Jan.
dmat tdly(int n) {
  dmat xs;
  for (int t = 0; t < n; ++t) {
    const int y = 1949 + t / 12, m = 1 + t % 12;
    int cnt[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int d = 1; d <= mdays(y, m); ++d) ++cnt[wday(y, m, d)];
    dvec r;
    for (int k = 1; k <= 6; ++k) r.push_back(cnt[k] - cnt[0]);
    r.push_back(m == 2 ? (leap(y) ? 0.75 : -0.25) : 0.0);
    xs.push_back(r);
  }
  return xs;
}

// (R'R)^-1 of the leading n columns of the engine's packed factor R, by
// Gauss-Jordan elimination.
dmat xtxinv(int n) {
  dmat a(n, dvec(2 * n, 0.0));
  auto r = [](int i, int j) { return i <= j ? cmdldt.xpxchl(pkpos(i, j)) : 0.0; };
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      double s = 0.0;
      for (int k = 1; k <= n; ++k) s += r(k, i) * r(k, j);
      a[i - 1][j - 1] = s;
    }
    a[i - 1][n + i - 1] = 1.0;
  }
  for (int c = 0; c < n; ++c) {
    const double p = a[c][c];
    for (double& v : a[c]) v /= p;
    for (int q = 0; q < n; ++q) {
      if (q == c) continue;
      const double f = a[q][c];
      for (int j = 0; j < 2 * n; ++j) a[q][j] -= f * a[c][j];
    }
  }
  dmat inv(n, dvec(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) inv[i][j] = a[i][n + j];
  return inv;
}

// b' M^-1 b for the symmetric block M of the given columns (1-based).
double quadinv(const dmat& m, const std::vector<int>& cols) {
  const int n = static_cast<int>(cols.size());
  dmat a(n, dvec(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = m[cols[i] - 1][cols[j] - 1];
    a[i][n] = cmdldt.b(cols[i]);
  }
  for (int i = 0; i < n; ++i)
    for (int q = i + 1; q < n; ++q) {
      const double f = a[q][i] / a[i][i];
      for (int j = i; j <= n; ++j) a[q][j] -= f * a[i][j];
    }
  dvec z(n);
  for (int i = n - 1; i >= 0; --i) {
    double v = a[i][n];
    for (int j = i + 1; j < n; ++j) v -= a[i][j] * z[j];
    z[i] = v / a[i][i];
  }
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += cmdldt.b(cols[i]) * z[i];
  return s;
}

class Prtmdl : public Report {
 protected:
  // The final report of the stage (Part of the stage's step 19): every
  // table of the estimate spec by its own switch.
  void final(bool ldiag = true) {
    i32 lsrun = armain.lsrun;
    prtmdl({armalg.lestim, tc_estimate_est, cmdl.lcovok, tc_estimate_est, false, ldiag,
            tc_estimate_rcm, tc_estimate_rcm, tc_estimate_est, tc_estimate_est, tc_outlier_tls,
            tc_estimate_itr},
           lsrun);
  }
  void titles() {
    cmdl.mdlttl.set("ARIMA Model");
    cmdl.ttllen = 11;
  }
  // The trading-day and leap-year model of the logged series.
  void tdmodel() {
    newmdl();
    group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
    group("Leap Year", PRGTLY, {"Leap Year"});
    mdltest::arima(0, 1, 1, 0, 1, 1);
    mdltest::loadxy(mdltest::logs(mdltest::airpass()), tdly(144));
    fit();
  }
};

TEST_F(Prtmdl, AirlineModelLineByLine) {
  airline();
  ctbllg.prttab(60) = true;
  ctbllg.savtab(60) = true;
  final();
  const i32 k1 = cmdl.oprptr(2), k2 = cmdl.oprptr(3);
  const double th = cmdldt.oprcof(k1), bth = cmdldt.oprcof(k2);
  const double s1 = std::sqrt(cmdldt.var * cmdldt.armacv(1, 1));
  const double s2 = std::sqrt(cmdldt.var * cmdldt.armacv(2, 2));
  const double sev = cmdldt.var * std::sqrt(2.0 / 131);
  const lines want = {
      " Estimation converged in" + fx(cmdldt.niter, 5, 0) + " ARMA iterations," +
          fx(cmdldt.nfev, 5, 0) + " function evaluations.",
      "",
      " ARIMA Model:  (0 1 1)(0 1 1)",
      "   Nonseasonal differences: 1",
      "   Seasonal differences:    1",
      std::string(46, ' ') + "Standard",
      " Parameter" + std::string(20, ' ') + "Estimate" + std::string(10, ' ') + "Errors",
      " " + std::string(53, '-'),
      " Nonseasonal MA" + std::string(29, ' ') + std::string(7, ' '),
      "   Lag  1" + fx(th, 29, 4) + fx(s1, 16, 5),
      "",
      " Seasonal MA" + std::string(32, ' ') + std::string(7, ' '),
      "   Lag 12" + fx(bth, 29, 4) + fx(s2, 16, 5),
      "",
      " Variance " + ex(cmdldt.var, 33, 5),
      " SE of Var" + ex(sev, 33, 5),
      " " + std::string(53, '-'),
  };
  EXPECT_EQ(outl(), want);
  EXPECT_NEAR(th, 0.4018, 1e-3);
  EXPECT_NEAR(bth, 0.5569, 1e-3);

  // the estimates file: no regression block, the ARIMA and variance blocks
  const lines est = split(saved("est"));
  const lines west = {
      "$arima:",
      "$arima$estimates:",
      "operator\tfactor\tperiod\tlag\testimate\tstandard error\tfixed",
      "--------\t------\t------\t---\t--------\t--------------\t-----",
      "MA\tNonseasonal\t01\t01\t" + ex(th, 21, 14, true) + "\t" + ex(s1, 21, 14, true) +
          "\t       ",
      "MA\tSeasonal\t12\t12\t" + ex(bth, 21, 14, true) + "\t" + ex(s2, 21, 14, true) +
          "\t       ",
      "$variance:",
      "",
      "mle\t" + ex(cmdldt.var, 21, 14, true),
      "se\t" + ex(sev, 21, 14, true),
  };
  EXPECT_EQ(est, west);
  EXPECT_EQ(prtmst.fh1, 0);  // closed: no analysis appends to it

  // the keys, in their order
  const lines wkeys = {
      "steplength: " + ex(0.0, 21, 14),
      "converged: yes",
      "niter: " + fx(cmdldt.niter, 3, 0),
      "nfev: " + fx(cmdldt.nfev, 3, 0),
      "nreg:   0",
      "nonseasonaldiff:   1",
      "seasonaldiff:   1",
      "nmodel:   2",
      "MA$Nonseasonal$01$01: " + ex(th, 21, 14, true) + " " + ex(s1, 21, 14, true) + " " +
          ex(th / s1, 21, 14, true) + "        ",
      "MA$Seasonal$12$12: " + ex(bth, 21, 14, true) + " " + ex(s2, 21, 14, true) + " " +
          ex(bth / s2, 21, 14, true) + "        ",
      "variance$mle: " + ex(cmdldt.var, 21, 14),
      "variance$se: " + ex(sev, 21, 14),
  };
  EXPECT_EQ(dgnl(), wkeys);
}

TEST_F(Prtmdl, TradingDayModelWithItsDerivedSundayAndTests) {
  tdmodel();
  ctbllg.prttab(60) = true;
  ctbllg.savtab(60) = true;
  final();
  const dmat inv = xtxinv(7);
  const double sd = std::sqrt(cmdldt.var);
  const char* days[6] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const lines l = outl();
  int at = find(l, " Regression Model");
  ASSERT_GE(at, 0);
  EXPECT_EQ(l[at + 1], " " + std::string(68, '-'));
  EXPECT_EQ(l[at + 2], std::string(31, ' ') + "Parameter" + std::string(8, ' ') + "Standard");
  EXPECT_EQ(l[at + 3], "   Variable" + std::string(21, ' ') + "Estimate" + std::string(11, ' ') +
                           "Error" + std::string(6, ' ') + "t-value");
  EXPECT_EQ(l[at + 5], "   Trading Day");
  for (int k = 1; k <= 6; ++k) {
    const double b = cmdldt.b(k), se = sd * std::sqrt(inv[k - 1][k - 1]);
    EXPECT_EQ(l[at + 5 + k], "     " + std::string(days[k - 1]) + std::string(18, ' ') +
                                 fx(b, 14, 4) + fx(se, 16, 5) + fx(b / se, 13, 2))
        << k;
  }
  // Sun = -(b1 + ... + b6), its variance the sum of the 36 entries
  double d = 0.0, v = 0.0;
  for (int i = 1; i <= 6; ++i) {
    d -= cmdldt.b(i);
    for (int j = 1; j <= 6; ++j) v += inv[i - 1][j - 1];
  }
  const double sse = sd * std::sqrt(v);
  EXPECT_EQ(l[at + 12], "    *Sun (derived)" + std::string(8, ' ') + fx(d, 14, 4) +
                            fx(sse, 16, 5) + fx(d / sse, 13, 2));
  EXPECT_EQ(l[at + 13], "");
  const double bly = cmdldt.b(7), sly = sd * std::sqrt(inv[6][6]);
  EXPECT_EQ(l[at + 14], "   Leap Year" + std::string(14, ' ') + fx(bly, 14, 4) + fx(sly, 16, 5) +
                            fx(bly / sly, 13, 2));
  EXPECT_EQ(l[at + 15], " " + std::string(68, '-'));
  EXPECT_EQ(l[at + 16], "  *For full trading-day and stable seasonal effects, the derived");
  EXPECT_EQ(l[at + 17], "   parameter estimate is obtained indirectly as minus the sum");
  EXPECT_EQ(l[at + 18], "   of the directly estimated parameters that define the effect.");

  // the tests: the trading-day group and the combined one
  at = find(l, " Chi-squared Tests for Groups of Regressors");
  ASSERT_GE(at, 0);
  const double chitd = quadinv(inv, {1, 2, 3, 4, 5, 6}) / cmdldt.var;
  EXPECT_EQ(l[at + 4].substr(0, 68), " Trading Day" + std::string(22, ' ') + "   6" +
                                         fx(chitd, 16, 2) + l[at + 4].substr(54, 13));
  EXPECT_EQ(l[at + 5], " Combined Trading Day and Leap Year Regressors");
  const double chiall = quadinv(inv, {1, 2, 3, 4, 5, 6, 7}) / cmdldt.var;
  EXPECT_EQ(l[at + 6].substr(0, 54), std::string(34, ' ') + "   7" + fx(chiall, 16, 2));
  EXPECT_EQ(l[at + 7], " " + std::string(68, '-'));
  // the model's ARIMA part follows
  EXPECT_GE(find(l, " ARIMA Model:  (0 1 1)(0 1 1)", at), 0);

  // the keys of the columns and the derived coefficient
  const double b1 = cmdldt.b(1), s1 = sd * std::sqrt(inv[0][0]);
  EXPECT_EQ(key("nreg"), "  7");
  EXPECT_EQ(key("Trading Day$Mon"), ex(b1, 22, 15, true) + " " + ex(s1, 22, 15, true) + " " +
                                        ex(b1 / s1, 22, 15, true) + "        ");
  EXPECT_EQ(key("nregderived"), "  1");
  EXPECT_EQ(key("Trading Day$Sun"), ex(d, 22, 15, true) + " " + ex(sse, 22, 15, true) + " " +
                                        ex(d / sse, 22, 15, true) + "        ");
  EXPECT_EQ(key("Leap Year$Leap Year").substr(0, 22), ex(bly, 22, 15, true));
  EXPECT_EQ(key("chi$Trading Day").substr(0, 5), "   6 ");
  EXPECT_NEAR(std::stod(key("chi$Trading Day").substr(5, 22)) / chitd, 1.0, 1e-13);
  EXPECT_FALSE(key("chi$Combined Trading Day and Leap Year Regressors").empty());

  // the estimates file's regression block
  const lines est = split(saved("est"));
  ASSERT_GE(est.size(), 11u);
  EXPECT_EQ(est[0], "$regression:");
  EXPECT_EQ(est[1], "$regression$estimates:");
  EXPECT_EQ(est[2], "group\tvariable\testimate\tstandard error\tfixed");
  EXPECT_EQ(est[3], "-----\t--------\t-----------\t--------------\t-----");
  EXPECT_EQ(est[4], "Trading Day\tMon\t" + ex(b1, 22, 15, true) + "\t" + ex(s1, 22, 15, true) +
                        "\t       ");
  EXPECT_EQ(est[10], "Leap Year\tLeap Year\t" + ex(bly, 22, 15, true) + "\t" +
                         ex(sly, 22, 15, true) + "\t       ");
  EXPECT_EQ(est[11], "$arima:");
}

TEST_F(Prtmdl, CovarianceAndCorrelationOfTheRegressionEstimates) {
  tdmodel();
  ctbllg.prttab(59) = true;
  ctbllg.savtab(59) = true;
  final(false);
  const dmat inv = xtxinv(7);
  const lines l = outl();
  const int at = find(l, " Correlation matrix");
  ASSERT_GE(at, 0);
  EXPECT_EQ(l[at + 1], "  Variable" + std::string(9, ' ') + "     1     2     3     4     5     6"
                                                               "     7");
  EXPECT_EQ(l[at + 2], "  " + std::string(7 * 6 + 17, '-'));
  EXPECT_EQ(l[at + 3], "  Mon" + std::string(14, ' ') + "  1.00");
  EXPECT_EQ(l[at + 4], "  Tue" + std::string(14, ' ') +
                           fx(inv[0][1] / std::sqrt(inv[0][0] * inv[1][1]), 6, 2) + "  1.00");
  const lines rcm = split(saved("rcm"));
  ASSERT_EQ(rcm.size(), 9u);
  EXPECT_EQ(rcm[0], "variable\tvar1\tvar2\tvar3\tvar4\tvar5\tvar6\tvar7");
  std::string dashes = "--------";
  for (int k = 0; k < 7; ++k) dashes += "\t" + std::string(22, '-');
  EXPECT_EQ(rcm[1], dashes);
  // nobs var / (nobs - k) (X'X)^-1
  const double c = 131 * cmdldt.var / (131 - 7);
  const auto f = split(rcm[3], '\t');
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(f[0], "Tue");
  EXPECT_NEAR(std::stod(f[1]), c * inv[1][0], 1e-14 * std::fabs(c * inv[1][0]) + 1e-300);
  EXPECT_NEAR(std::stod(f[2]), c * inv[1][1], 1e-14 * c * inv[1][1]);
}

TEST_F(Prtmdl, ValueFormWithoutAUsableEstimate) {
  tdmodel();
  ctbllg.prttab(60) = true;
  cmdldt.lconv = false;
  final(true);
  const lines l = outl();
  const int at = find(l, " Regression Model");
  ASSERT_GE(at, 0);
  EXPECT_EQ(l[at + 1], " " + std::string(39, '-'));
  EXPECT_EQ(l[at + 2], std::string(31, ' ') + "Parameter");
  EXPECT_EQ(l[at + 3], "   Variable" + std::string(24, ' ') + "Value");
  EXPECT_EQ(l[at + 6], "     Mon" + std::string(18, ' ') + fx(cmdldt.b(1), 14, 4));
  // derived rows with the keys on: the standard error and t-value shown
  EXPECT_EQ(l[at + 12].substr(0, 40), "    *Sun (derived)" + std::string(8, ' ') +
                                          fx(-(cmdldt.b(1) + cmdldt.b(2) + cmdldt.b(3) +
                                               cmdldt.b(4) + cmdldt.b(5) + cmdldt.b(6)),
                                             14, 4));
  EXPECT_GT(l[at + 12].size(), 40u);
  // no derived note in the value form, no tests, no convergence line
  EXPECT_EQ(find(l, "  *For full trading-day and stable seasonal effects, the derived"), -1);
  EXPECT_EQ(find(l, " Chi-squared Tests for Groups of Regressors"), -1);
  EXPECT_FALSE(contains(out(), "Estimation converged"));
  EXPECT_EQ(key("converged"), "no");
  EXPECT_EQ(key("variance$mle"), ex(0.0, 21, 14));
  EXPECT_EQ(key("Trading Day$Mon").substr(23, 22), ex(0.0, 22, 15, true));
  // the ARIMA part without standard errors
  const int ar = find(l, " ARIMA Model:  (0 1 1)(0 1 1)");
  ASSERT_GE(ar, 0);
  EXPECT_EQ(l[ar + 3], "");
  EXPECT_EQ(l[ar + 4], " Parameter" + std::string(23, ' ') + "Value");
  EXPECT_EQ(l[ar + 5], " " + std::string(37, '-'));
  EXPECT_EQ(l[ar + 6], " Nonseasonal MA        ");
  EXPECT_EQ(l[ar + 7], "   Lag  1        " + std::string(1, ' ') +
                           fx(cmdldt.oprcof(cmdl.oprptr(2)), 20, 4));
}

TEST_F(Prtmdl, FixedRegressionCoefficient) {
  tdmodel();
  ctbllg.prttab(60) = true;
  // the leap-year coefficient held fixed: the estimated columns are the
  // leading six, whose factor is the leading part of the engine's
  cmdl.regfxs = 2;
  cmdl.colfix(7) = true;
  final(true);
  const dmat inv = xtxinv(6);
  const lines l = outl();
  const int at = find(l, " Regression Model");
  ASSERT_GE(at, 0);
  const double se = std::sqrt(cmdldt.var * inv[0][0]);
  EXPECT_EQ(l[at + 6], "     Mon" + std::string(18, ' ') + fx(cmdldt.b(1), 14, 4) +
                           fx(se, 16, 5) + fx(cmdldt.b(1) / se, 13, 2));
  EXPECT_EQ(l[at + 14], "   Leap Year" + std::string(14, ' ') + fx(cmdldt.b(7), 14, 4) +
                            "         (fixed)");
  EXPECT_EQ(key("Leap Year$Leap Year"), ex(cmdldt.b(7), 22, 15, true) + " " +
                                            ex(0.0, 22, 15, true) + " " + ex(0.0, 22, 15, true) +
                                            " (fixed)");
  // the combined test has one fixed column out of seven
  const int ct = find(l, " Combined Trading Day and Leap Year Regressors");
  ASSERT_GE(ct, 0);
  EXPECT_EQ(l[ct + 1].substr(34, 4), "   6");
}

TEST_F(Prtmdl, FixedMarkersOfTheArimaPart) {
  airline();
  ctbllg.prttab(60) = true;
  // every coefficient fixed, estimated as given: the model marked once
  for (i32 k = cmdl.oprptr(2); k <= cmdl.oprptr(4) - 1; ++k) cmdl.oprfix(k) = true;
  final(false);
  lines l = outl();
  int ar = find(l, " ARIMA Model:  (0 1 1)(0 1 1)");
  ASSERT_GE(ar, 0);
  EXPECT_EQ(l[ar + 3], "");
  EXPECT_EQ(l[ar + 4], " Parameter" + std::string(15, ' ') + "Value (fixed)");
  EXPECT_EQ(l[ar + 5], " " + std::string(37, '-'));
  EXPECT_EQ(l[ar + 6], " Nonseasonal MA        ");
  EXPECT_EQ(l[ar + 7], "   Lag  1        " + std::string(1, ' ') +
                           fx(cmdldt.oprcof(cmdl.oprptr(2)), 20, 4));

  // a factor of two fixed coefficients beside an estimated AR factor
  clearout();
  newmdl();
  mdltest::arima(1, 0, 2, 0, 0, 0);
  mdltest::setfac(2, {0.3, 0.2}, true);
  mdltest::setfac(1, {0.5});
  cmdldt.var = 1.0;
  cmdl.lcovok = false;
  titles();
  ctbllg.prttab(60) = true;
  final(false);
  l = outl();
  ar = find(l, " ARIMA Model:  (1 0 2)");
  ASSERT_GE(ar, 0);
  EXPECT_EQ(l[ar + 4], " Nonseasonal AR        ");
  EXPECT_EQ(l[ar + 5], "   Lag  1        " + std::string(1, ' ') + fx(0.5, 20, 4));
  EXPECT_EQ(l[ar + 6], "");
  EXPECT_EQ(l[ar + 7], " Nonseasonal MA (fixed)");
  EXPECT_EQ(l[ar + 8], "   Lag  1        " + std::string(1, ' ') + fx(0.3, 20, 4));
  EXPECT_EQ(l[ar + 9], "   Lag  2        " + std::string(1, ' ') + fx(0.2, 20, 4));
  // one fixed coefficient in a factor: marked by itself
  clearout();
  cmdl.oprfix(cmdl.oprptr(1) + 1) = false;
  final(false);
  l = outl();
  ar = find(l, " Nonseasonal MA        ");
  ASSERT_GE(ar, 0);
  EXPECT_EQ(l[ar + 1], "   Lag  1 (fixed)" + std::string(1, ' ') + fx(0.3, 20, 4));
  EXPECT_EQ(l[ar + 2], "   Lag  2        " + std::string(1, ' ') + fx(0.2, 20, 4));
}

TEST_F(Prtmdl, ModelWithoutFactors) {
  newmdl();
  group("Constant", PRGTCN, {"Constant"});
  mdltest::loadxy(mdltest::logs(mdltest::airpass()), dmat(144, dvec{1.0}));
  fit();
  titles();
  ctbllg.prttab(60) = true;
  final(false);
  const lines l = outl();
  const int v = find(l, " Variance " + ex(cmdldt.var, 33, 5));
  ASSERT_GE(v, 2);
  // the heading lines, then the variance without the empty line before it
  // and without the closing rule
  EXPECT_EQ(l[v - 1], " " + std::string(37, '-'));
  EXPECT_EQ(l[v + 1].substr(0, 10), " SE of Var");
  EXPECT_EQ(static_cast<int>(l.size()), v + 2);
}

TEST_F(Prtmdl, LongEstimationsAndTheirNotes) {
  airline();
  ctbllg.prttab(60) = true;
  cmdldt.niter = 1234;
  cmdldt.nfev = 4321;
  final(true);
  const std::string note =
      " NOTE: Maximization of the AR(I)MA model likelihood has required more\n"
      "       than 200 iterations.  This could indicate that the model is\n"
      "       inadequate for the data.\n";
  EXPECT_TRUE(contains(out(), " Estimation converged in 1234 ARMA iterations, 4321 function "
                         "evaluations.\n" +
                             note));
  EXPECT_TRUE(contains(err(), note));
  // written in full, not as asterisks
  EXPECT_EQ(key("niter"), "1234");
  EXPECT_EQ(key("nfev"), "4321");
  // with -n the note goes to the error file only
  clearout();
  hiddn.lnoprt = true;
  final(false);
  EXPECT_FALSE(contains(out(), "NOTE: Maximization"));
  EXPECT_TRUE(contains(out(), " Estimation converged in 1234"));
}

TEST_F(Prtmdl, IterationsTableGivesTheEmptyLineAndMarkers) {
  airline();
  rote.lacces = true;
  ctbllg.prttab(56) = true;
  ctbllg.prttab(60) = true;
  final(false);
  const lines l = outl();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], ":b.zero");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2].substr(0, 24), " Estimation converged in");
  EXPECT_EQ(l[3], ":e.zero");
  EXPECT_GE(find(l, ":b.estimate.est.arma"), 0);
  EXPECT_GE(find(l, ":e.estimate.est.arma"), 0);
  EXPECT_GE(find(l, ":b.estimate.est.var"), 0);
  EXPECT_GE(find(l, ":e.estimate.est.var"), 0);
  // the outlier search's variant names its sections apart
  clearout();
  i32 lsrun = 0;
  prtmdl({.lestim = true, .prtcod = prtotl, .lcovok = true, .varcod = varotl}, lsrun);
  const lines o = outl();
  EXPECT_GE(find(o, ":b.estimate.est.arma.otlr"), 0);
  EXPECT_GE(find(o, ":b.estimate.est.var.otlr"), 0);
}

TEST_F(Prtmdl, RegimeAndOneCoefficientNotes) {
  newmdl();
  group("Trading Day", PRG1TD, {"Weekday"}, {0.004});
  group("Trading Day (before 1955.Jan)", PRR1TD, {"Weekday I"}, {-0.002});
  group("Seasonal (before 1955.Jan)", PRGTSE + 17,
        {"Jan I", "Feb I", "Mar I", "Apr I", "May I", "Jun I", "Jul I", "Aug I", "Sep I",
         "Oct I", "Nov I"},
        {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1});
  cmdl.mdlttl.set("ARIMA Model");
  cmdl.ttllen = 11;
  cmdldt.var = 0.0;  // no inverse needed: the notes only
  ctbllg.prttab(60) = true;
  final(false);
  const lines l = outl();
  // "&" marks the before forms of both kinds: one note of mixed kinds
  EXPECT_GE(find(l, "  &Trading Day (before 1955.Jan)"), 0);
  EXPECT_GE(find(l, "  &Seasonal (before 1955.Jan)"), 0);
  EXPECT_GE(find(l, "  &The I values estimate the regression coefficients"), 0);
  EXPECT_GE(find(l, "   for the span of data before the change date."), 0);
  // the one-coefficient trading day: -2.5 b, the derived row only
  // in the t-value form or with keys: none here
  EXPECT_EQ(find(l, " **For the one coefficient trading-day effect, the derived"), -1);
}

TEST_F(Prtmdl, LabelsOfTheColumnKeys) {
  ftext<60> lab;
  i32 n = 0;
  reglbl("AO1990.Jan", 10, lab, n, PRGTAA);
  EXPECT_EQ(std::string(lab.c, n), "AutoOutlier");
  reglbl("AO1990.Jan", 10, lab, n, PRGTAO);
  EXPECT_EQ(std::string(lab.c, n), "Outlier");
  reglbl("Trading Day", 11, lab, n, PRGTTD);
  EXPECT_EQ(std::string(lab.c, n), "Trading Day");
  EXPECT_EQ(lab.used(), 11);
}

}  // namespace
}  // namespace tvka
