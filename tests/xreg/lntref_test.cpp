// The factors of the irregular regression, the trading-day factors by
// month class, the holiday factor K of the nonlinear refit and the prior
// trading-day factors (table A 4).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "regarima/effects.h"
#include "tests/xreg/xrfix.h"
#include "xreg/xreg.h"

namespace tvka {
namespace {

using Factors = XregFix;

// Six trading-day contrasts (Mon..Sat minus Sun) of n months from 1990.Jan
// in the first six columns of rows of stride values.
void contrasts(farr<double, 1, nobsmx * 8>& x, int n, int stride) {
  for (int i = 1; i <= n; ++i) {
    const int y = 1990 + (i - 1) / 12, m = (i - 1) % 12 + 1;
    for (int d = 0; d < 6; ++d)
      x((i - 1) * stride + d + 1) = wcount(y, m, d) - wcount(y, m, 6);
  }
}

TEST_F(Factors, TradingDayFactorsByMode) {
  static farr<double, 1, nobsmx * 8> x;
  contrasts(x, 24, 6);
  xrtyp ty{};
  for (int j = 1; j <= 6; ++j) ty(j) = 4;
  farr<double, 1, ncolmx> b{};
  const double bw[6] = {0.02, -0.01, 0.0, 0.03, 0.01, -0.04};
  lntrfa a;
  a.ixtd = 1;
  a.nrows = 24;
  a.stride = 6;
  a.nreg = 6;
  static srs840 c, t, h;
  // All coefficients 0: the factors are the length ratios N / N-bar.
  lntref(c, t, h, a, ty, std::as_const(b).view(), std::as_const(x).view());
  EXPECT_DOUBLE_EQ(t(1), 1.0);
  EXPECT_DOUBLE_EQ(t(2), 28.0 / 28.25);
  EXPECT_DOUBLE_EQ(c(2), t(2));
  EXPECT_DOUBLE_EQ(h(2), 1.0);
  for (int j = 1; j <= 6; ++j) b(j) = bw[j - 1];
  for (int i : {1, 2, 14}) {
    const int y = 1990 + (i - 1) / 12, m = (i - 1) % 12 + 1;
    double s = 0;
    for (int d = 0; d < 6; ++d) s += bw[d] * (wcount(y, m, d) - wcount(y, m, 6));
    const double nb = m == 2 ? 28.25 : mdays(y, m);
    // multiplicative: the weighted contrasts over N-bar plus N / N-bar
    lntref(c, t, h, a, ty, std::as_const(b).view(), std::as_const(x).view());
    EXPECT_NEAR(t(i), s / nb + mdays(y, m) / nb, 1e-14) << i;
    EXPECT_NEAR(c(i), t(i), 1e-14);
    // pseudo-additive: over the mean length 30.4375, plus 1
    a.psuadd = true;
    lntref(c, t, h, a, ty, std::as_const(b).view(), std::as_const(x).view());
    EXPECT_NEAR(t(i), s / 30.4375 + 1.0, 1e-14) << i;
    a.psuadd = false;
    // additive: the plain sum, no length ratio
    a.kmode = mdadd;
    lntref(c, t, h, a, ty, std::as_const(b).view(), std::as_const(x).view());
    EXPECT_NEAR(t(i), s, 1e-14) << i;
    EXPECT_NEAR(c(i), s, 1e-14);
    a.kmode = mdmult;
  }
}

TEST_F(Factors, FactorsByMonthClass) {
  srs840 t = srs840::of(1.0);
  t(1) = 0.99;  // 1990.Jan, a 31-day month starting on a Monday
  t(2) = 0.98;  // 1990.Feb, 28 days from a Thursday
  cmdl.grptxt.set("Trading Day", 11);
  cmdl.grptpt(0) = 1;
  cmdl.grptpt(1) = 12;
  cmdl.ngrptl = 1;
  cmdl.ngrp = 1;
  i32 src = 1;
  getxtd(tdtyp.mtype, t, idat{{1990, 1}}, 1, 12, mdmult, src);
  EXPECT_NEAR(clnttd.xtdfac(8, 1), 99.0, 1e-12);              // class 7 + Monday
  EXPECT_NEAR(clnttd.xtdfac(18, 1), 98.0 * 28.25 / 28.0, 1e-12);  // Thursday February
  EXPECT_EQ(clnttd.xtdfac(22, 1), dnotst);  // no leap February in 1990
  EXPECT_EQ(src, 1);
  // No trading-day group: the source becomes 0.
  cmdl.ngrp = cmdl.ngrptl = 0;
  getxtd(tdtyp.mtype, t, idat{{1990, 1}}, 1, 12, mdmult, src);
  EXPECT_EQ(src, 0);
}

TEST_F(Factors, HolidaySharesOfTheLongRun) {
  EXPECT_DOUBLE_EQ(labshr(1, 8), 0.1429);  // Labor Day on September 1 only
  EXPECT_DOUBLE_EQ(labshr(25, 8), 0.88);
  EXPECT_NEAR(labshr(1, 9), 0.8571, 1e-12);
  EXPECT_DOUBLE_EQ(thkshr(1, 11), 0.2226);   // row 17
  EXPECT_DOUBLE_EQ(thkshr(-1, 11), 0.1684);  // row 18
  EXPECT_DOUBLE_EQ(thkshr(17, 11), 0.4884);  // row 1
  EXPECT_DOUBLE_EQ(thkshr(-8, 11), 0.0057);  // row 25
  EXPECT_EQ(labshr(3, 10), 0.0);
}

TEST_F(Factors, EveryHolidayColumnKeepsItsOwnK) {
  // Labor Day and Thanksgiving columns: K departs from 1 in their own
  // months only, and the second column does not overwrite the first.
  auto add = [](const char* t, i32 ty) {
    adrgef(0.0, t, static_cast<i32>(std::strlen(t)), t, static_cast<i32>(std::strlen(t)), ty,
           false, false);
  };
  add("Labor[8]", 11);
  add("Thanksgiving[1]", 12);
  cmdldt.b(1) = 0.5;
  cmdldt.b(2) = -0.2;
  kfcn(idat{{1990, 1}}, 24, 1, true);
  const auto& k = kvcmn.kvfac;
  EXPECT_DOUBLE_EQ(k(1), 1.0);
  // the coefficients are in days: over the month's length, a share
  EXPECT_NEAR(k(8), 1.0 + 0.5 * labshr(8, 8) / 31, 1e-14);
  EXPECT_NEAR(k(9), 1.0 + 0.5 * labshr(8, 9) / 30, 1e-14);
  EXPECT_NEAR(k(11), 1.0 - 0.2 * 0.2226 / 30, 1e-14);
  EXPECT_NEAR(k(12), 1.0 - 0.2 * (1 - 0.2226) / 31, 1e-14);
  EXPECT_DOUBLE_EQ(k(10), 1.0);
  // Holiday coefficients 0: K is 1 everywhere.
  cmdldt.b(1) = cmdldt.b(2) = 0.0;
  kfcn(idat{{1990, 1}}, 24, 1, true);
  for (int i = 1; i <= 24; ++i) EXPECT_DOUBLE_EQ(k(i), 1.0);
}

TEST_F(Factors, PriorTradingDayFactors) {
  farr<double, 1, 7> w = farr<double, 1, 7>::of(1.0);
  srs840 f{};
  pritd(w, f, 24, 12, fctcmn.bgexyr, mdmult, false, 1, 1);
  EXPECT_DOUBLE_EQ(f(1), 1.0);             // 31-day month
  EXPECT_DOUBLE_EQ(f(2), 28.0 / 28.25);    // non-leap February
  EXPECT_DOUBLE_EQ(f(4), 30.0 / 30.0);
  // Weights 1.2 .. on Monday: the Mondays of the month over N-bar added
  // to the contrast sum (Sunday's weight is not used).
  w(1) = 1.2;
  w(7) = 5.0;
  pritd(w, f, 24, 12, fctcmn.bgexyr, mdmult, false, 1, 1);
  for (int i : {1, 2, 3}) {
    const int m = i;
    const double nb = m == 2 ? 28.25 : mdays(1990, m);
    EXPECT_NEAR(f(i), (0.2 * (wcount(1990, m, 0) - wcount(1990, m, 6)) + mdays(1990, m)) / nb,
                1e-14);
  }
  // Additive: the plain sum of the contrasts.
  pritd(w, f, 24, 12, fctcmn.bgexyr, mdadd, false, 1, 1);
  EXPECT_NEAR(f(1), 0.2 * (wcount(1990, 1, 0) - wcount(1990, 1, 6)), 1e-14);
  // A year of backcasts: the factors of rows 1..24 sit at positions 13..36,
  // dated from 1991.Jan.
  w = farr<double, 1, 7>::of(1.0);
  srs840 g{};
  pritd(w, g, 24, 12, fctcmn.bgexyr, mdmult, false, 1, 13);
  EXPECT_EQ(g(12), 0.0);
  EXPECT_DOUBLE_EQ(g(13), 1.0);
  EXPECT_DOUBLE_EQ(g(14), 28.0 / 28.25);
  EXPECT_DOUBLE_EQ(g(26), 29.0 / 28.25);  // 1992.Feb
  EXPECT_EQ(g(37), 0.0);
}

}  // namespace
}  // namespace tvka
