// Chi-square tests of regressor groups: the Wald statistic against its
// formula, the printed rows and keys, and the combined tests over several
// groups.
#include "mdlout/chitst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/mdlout/rptfix.h"
#include "util/ffmt.h"
#include "util/packed.h"

namespace tvka {
namespace {

using namespace rpttest;

class Chi : public Report {
 protected:
  xpxarr xpx{};
  rgiarr idx{};
  void SetUp() override {
    Report::SetUp();
    newmdl();
    cmdldt.var = 0.5;
  }
  // A diagonal inverse over the first n estimated columns.
  void diag(int n) {
    xpx.fill(0.0);
    for (int k = 1; k <= n; ++k) xpx(pkpos(k, k)) = 0.5 + 0.25 * k;
    for (int k = 1; k <= cmdl.nreg; ++k) idx(k) = k;
  }
  // The Wald statistic of columns over a diagonal inverse.
  double wald(std::initializer_list<int> cols) {
    double c = 0.0;
    for (int k : cols) c += cmdldt.b(k) * cmdldt.b(k) / (xpx(pkpos(k, k)) * cmdldt.var);
    return c;
  }
};

TEST_F(Chi, TwoColumnGroupAgainstTheWaldFormula) {
  cmdl.nreg = 3;
  cmdldt.b(1) = 0.3;
  cmdldt.b(2) = -0.2;
  cmdldt.b(3) = 9.0;
  // S = [[2, 0.5], [0.5, 1]] over the first two positions
  xpx(pkpos(1, 1)) = 2.0;
  xpx(pkpos(1, 2)) = 0.5;
  xpx(pkpos(2, 2)) = 1.0;
  xpx(pkpos(3, 3)) = 4.0;
  idx(1) = 1;
  idx(2) = 2;
  idx(3) = notset;
  double chi = -1.0, p = -1.0;
  i32 st = -1;
  chitst(xpx, 1, 3, chi, p, idx, true, st);
  EXPECT_EQ(st, 0);
  // b' S^-1 b / var with S^-1 = [[1, -0.5], [-0.5, 2]] / 1.75
  const double b1 = 0.3, b2 = -0.2;
  const double want = (b1 * b1 - 2 * 0.5 * b1 * b2 + 2 * b2 * b2) / 1.75 / 0.5;
  EXPECT_NEAR(chi, want, 1e-14);
  EXPECT_NEAR(p, std::exp(-want / 2), 1e-14);  // two degrees of freedom
  // a matrix that is not positive definite: the pivot, and chi left alone
  xpx(pkpos(2, 2)) = 0.1;
  chi = p = -1.0;
  chitst(xpx, 1, 2, chi, p, idx, true, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(chi, -1.0);
  EXPECT_EQ(p, -1.0);
}

TEST_F(Chi, PrintedRowsAndKeys) {
  bool hdr = true;
  prtchi(true, hdr, 68, true, {1, "Trading Day", 11, 0, 6, 12.345, 0.0546});
  EXPECT_FALSE(hdr);
  const std::string t34 = "User-defined Trading Day Regressor";  // 34 characters
  const std::string t35 = t34 + "s";
  prtchi(true, hdr, 68, true, {1, t34.c_str(), 34, 0, 2, 3.0, 0.25});
  prtchi(true, hdr, 68, true, {1, t35.c_str(), 35, 0, 3, 4.0, 0.75});
  prtchi(true, hdr, 68, true, {notset, "Seasonal", 8, 0, 11, 0.0, 0.0});
  prtchi(true, hdr, 68, true, {1, "Holiday", 7, 2, 3, 0.0, 0.0});
  const std::string nums6 = "   6" + fx(12.345, 16, 2) + fx(0.0546, 13, 2);
  const lines want = {
      "",
      "",
      " Chi-squared Tests for Groups of Regressors",
      " " + std::string(68, '-'),
      " Regression Effect" + std::string(18, ' ') + "df" + std::string(6, ' ') + "Chi-Square" +
          std::string(6, ' ') + "P-Value",
      " " + std::string(68, '-'),
      " Trading Day" + std::string(22, ' ') + nums6,
      " " + t34 + ("  2" + fx(3.0, 16, 2) + fx(0.25, 13, 2)),
      " " + t35,
      std::string(34, ' ') + "   3" + fx(4.0, 16, 2) + fx(0.75, 13, 2),
      " Seasonal" + std::string(31, ' ') + "All coefficients fixed",
      " Holiday" + std::string(43, ' ') + "Not tested",
  };
  EXPECT_EQ(outl(), want);
  // keys only for the rows tested
  char e1[32], e2[32];
  fmte(e1, 22, 15, 12.345);
  fmte(e2, 22, 15, 0.0546);
  EXPECT_EQ(key("chi$Trading Day"), "   6 " + std::string(e1, 22) + " " + std::string(e2, 22));
  EXPECT_EQ(key("chi$Seasonal"), "");
  EXPECT_EQ(key("chi$Holiday"), "");
}

// A table not printed (a hidden pass, or the table switched off) writes
// neither rows nor the heading, and keeps its keys.
TEST_F(Chi, NothingPrintedWithoutThePrintSwitch) {
  bool hdr = true;
  prtchi(false, hdr, 68, true, {1, "Trading Day", 11, 0, 6, 12.345, 0.0546});
  EXPECT_TRUE(outl().empty());
  EXPECT_TRUE(hdr);
  EXPECT_NE(key("chi$Trading Day"), "");
}

TEST_F(Chi, CompactHeadingHasOneEmptyLine) {
  rote.lcmpct = true;
  bool hdr = true;
  prtchi(true, hdr, 39, false, {1, "AO", 2, 0, 1, 1.0, 0.5});
  const lines l = outl();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], " Chi-squared Tests for Groups of Regressors");
  EXPECT_EQ(l[2], " " + std::string(39, '-'));
}

TEST_F(Chi, TradingDayAndLeapYearCombined) {
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {2.0, -3.0, 2.5, 3.0, -2.0, 2.2});
  group("Leap Year", PRGTLY, {"Leap Year"}, {3.0});
  diag(7);
  bool hdr = true;
  cmpchi(xpx, idx, true, true, hdr, 68, false);
  const double chi = wald({1, 2, 3, 4, 5, 6, 7});
  const lines l = outl();
  ASSERT_EQ(l.size(), 8u);
  // 45 characters: the numbers on the next line
  EXPECT_EQ(l[6], " Combined Trading Day and Leap Year Regressors");
  EXPECT_EQ(l[7], std::string(34, ' ') + "   7" + fx(chi, 16, 2) + fx(0.0, 13, 2));
  EXPECT_TRUE(contains(dgn(), "chi$Combined Trading Day and Leap Year Regressors:    7 "));
}

TEST_F(Chi, SingleTradingDayGroupHasNoCombinedRow) {
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {0.01, -0.02, 0.03, 0.005, -0.004, 0.02});
  group("Constant", PRGTCN, {"Constant"}, {1.0});
  diag(7);
  bool hdr = true;
  cmpchi(xpx, idx, true, true, hdr, 68, false);
  EXPECT_TRUE(hdr);
  EXPECT_EQ(out(), "");
}

TEST_F(Chi, BeforeFormsOfTradingDayAndLeapYear) {
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {2.0, -3.0, 2.5, 3.0, -2.0, 2.2});
  group("Trading Day (change for before 1990.Jan)", PRGTTD + 17,
        {"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I"},
        {3.0, 2.0, -3.0, 2.0, 3.0, -2.0});
  group("Leap Year", PRGTLY, {"Leap Year"}, {3.0});
  group("Leap Year (change for before 1990.Jan)", PRGTLY + 17, {"Leap Year I"}, {2.5});
  diag(14);
  bool hdr = true;
  cmpchi(xpx, idx, true, true, hdr, 68, false);
  const lines l = outl();
  // the before forms first, then all trading-day regressors
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[6], " Trading Day  + Leap Year (change for before 1990.Jan)");
  // the range runs from the first before column to the last, the full-span
  // leap year inside it counting
  const double c1 = wald({7, 8, 9, 10, 11, 12, 13, 14});
  EXPECT_EQ(l[7], std::string(34, ' ') + "   8" + fx(c1, 16, 2) + fx(0.0, 13, 2));
  EXPECT_EQ(l[8], " Combined Trading Day and Leap Year Regressors");
  const double c2 = wald({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  EXPECT_EQ(l[9], std::string(34, ' ') + "  14" + fx(c2, 16, 2) + fx(0.0, 13, 2));
}

TEST_F(Chi, UserDefinedKinds) {
  // four user regressors of the trading-day kind: no user-defined row
  group("User-defined", PRGTUD, {"u1", "u2", "u3", "u4"}, {0.5, 0.25, -0.5, 1.0});
  for (int k = 1; k <= 4; ++k) usrreg.usrtyp(k) = PRGTTD;
  diag(4);
  bool hdr = true;
  cmpchi(xpx, idx, false, true, hdr, 68, false);
  EXPECT_EQ(out(), "");
  // one of them a holiday: the trading-day columns are tested
  usrreg.usrtyp(4) = PRGTEA;
  cmpchi(xpx, idx, false, true, hdr, 68, false);
  const lines l = outl();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[6], " User-defined Trading Day Regressors");
  // three degrees of freedom: 2 (1 - Phi(sqrt x)) + sqrt(2 x / pi) e^(-x/2)
  const double x = wald({1, 2, 3});
  const double p3 = std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / M_PI) * std::exp(-x / 2);
  EXPECT_EQ(l[7], std::string(34, ' ') + "   3" + fx(x, 16, 2) + fx(p3, 13, 2));
}

TEST_F(Chi, AllCoefficientsFixedInACombinedSet) {
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {0.01, -0.02, 0.03, 0.005, -0.004, 0.02});
  group("Leap Year", PRGTLY, {"Leap Year"}, {0.03});
  diag(7);
  for (int k = 1; k <= 7; ++k) idx(k) = notset;
  bool hdr = true;
  cmpchi(xpx, idx, true, true, hdr, 68, false);
  const lines l = outl();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[6], " Combined Trading Day and Leap Year Regressors");
  EXPECT_EQ(l[7], std::string(40, ' ') + "All coefficients fixed");
  EXPECT_FALSE(contains(dgn(), "chi$"));
}

}  // namespace
}  // namespace tvka
