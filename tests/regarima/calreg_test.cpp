// The calendar regressors against their definitions, worked with the
// standard library's calendar (std::chrono) rather than the program's own
// day arithmetic: holiday dates, the long-run means, trading-day counts
// and the Easter, Labor Day and Thanksgiving shares.
#include "regarima/calreg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "regarima/effects.h"

namespace tvka {
namespace {

using namespace std::chrono;

sys_days ymd(int y, int m, int d) {
  return sys_days{year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}};
}
int month_of(sys_days d) { return static_cast<int>(static_cast<unsigned>(year_month_day{d}.month())); }
int day_of(sys_days d) { return static_cast<int>(static_cast<unsigned>(year_month_day{d}.day())); }

// Easter Sunday by Gauss's rule with its two exceptions (a different
// formulation of the Gregorian computus from the program's).
sys_days gauss(int y) {
  const int a = y % 19, b = y % 4, c = y % 7, k = y / 100;
  const int p = (13 + 8 * k) / 25, q = k / 4;
  const int mm = (15 - p + k - q) % 30, n = (4 + k - q) % 7;
  const int d = (19 * a + mm) % 30, e = (2 * b + 4 * c + 6 * d + n) % 7;
  int off = d + e;  // days after March 22
  if (d == 29 && e == 6) off -= 7;
  if (d == 28 && e == 6 && (11 * mm + 11) % 30 < 19) off -= 7;
  return ymd(y, 3, 22) + days{off};
}

idate dt(int y, int p) {
  idate d;
  d(1) = y;
  d(2) = p;
  return d;
}

TEST(Calreg, HolidayDatesFollowTheirDefinitions) {
  for (int y = 1901; y <= 2099; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(ymd(y, 3, 22) + days{eastdt(y)}, gauss(y));
    // the first Monday of September, the fourth Thursday of November
    const sys_days lab = ymd(y, 9, labrdt(y)), thk = ymd(y, 11, 21 + thnkdt(y));
    EXPECT_EQ(weekday{lab}, Monday);
    EXPECT_LE(labrdt(y), 7);
    EXPECT_EQ(weekday{thk}, Thursday);
    EXPECT_GE(thnkdt(y), 1);
    EXPECT_LE(thnkdt(y), 7);
  }
  // dates that are known, the earliest and latest Easters among them, and
  // years past the last one a table would hold
  struct c {
    int y, m, d;
  } known[] = {{2000, 4, 23}, {2008, 3, 23}, {2010, 4, 4},  {2011, 4, 24}, {1943, 4, 25},
               {2038, 4, 25}, {1913, 3, 23}, {2285, 3, 22}, {2100, 3, 28}, {2101, 4, 17}};
  for (const auto& k : known) EXPECT_EQ(ymd(k.y, 3, 22) + days{eastdt(k.y)}, ymd(k.y, k.m, k.d)) << k.y;
  for (int y = 2100; y <= 2300; ++y) EXPECT_EQ(ymd(y, 3, 22) + days{eastdt(y)}, gauss(y)) << y;
  EXPECT_EQ(labrdt(2000), 4);
  EXPECT_EQ(thnkdt(2000), 2);  // November 23
}

// The long-run Easter means by their definition: over the Easter dates of
// 1600 .. 2099 the mean share of the w days before Easter in each month.
TEST(Calreg, EasterMeansAreThoseOfTheirDefinition) {
  for (int w : {1, 2, 8, 15, 22, 25}) {
    double s[13] = {};
    for (int y = 1600; y <= 2099; ++y)
      for (int k = 1; k <= w; ++k) s[month_of(gauss(y) - days{k})] += 1.0 / w;
    for (int m = 2; m <= 4; ++m) EXPECT_NEAR(emeans(w, m), s[m] / 500.0, 5e-7 * (s[m] / 500.0) + 1e-15) << w << " " << m;
    EXPECT_EQ(emeans(w, 1), 0.0);
    EXPECT_EQ(emeans(w, 5), 0.0);
  }
  // the figures the definition gives
  EXPECT_DOUBLE_EQ(emeans(1, 3), 0.266);
  EXPECT_DOUBLE_EQ(emeans(1, 4), 0.734);
  EXPECT_DOUBLE_EQ(emeans(8, 3), 0.382);
  EXPECT_DOUBLE_EQ(emeans(8, 4), 0.618);
  EXPECT_DOUBLE_EQ(emeans(25, 2), 0.00368);
  EXPECT_DOUBLE_EQ(emeans(25, 3), 0.6576);
  EXPECT_DOUBLE_EQ(emeans(25, 4), 0.33872);
  EXPECT_EQ(emeans(21, 2), 0.0);
  EXPECT_GT(emeans(22, 2), 0.0);
  EXPECT_EQ(emeans(0, 3), 0.0);
  EXPECT_EQ(emeans(26, 3), 0.0);
  // quarterly: February and March together in the first quarter
  emnvec q;
  estrmu(dt(1990, 1), 40, 4, 8, true, q);
  EXPECT_DOUBLE_EQ(q(1), 0.382);
  EXPECT_DOUBLE_EQ(q(2), 0.618);
  EXPECT_EQ(q(3), 0.0);
}

TEST(Calreg, LaborDayAndThanksgivingMeans) {
  struct c {
    int w;
    double a, b;
  } lab[] = {{1, 0.1429, 0.8571}, {8, 0.625, 0.375}, {25, 0.88, 0.12}},
    thk[] = {{17, 0.4884, 0.5116}, {1, 0.2226, 0.7774}, {-8, 0.0057, 0.9943}};
  for (const auto& k : lab) {
    EXPECT_DOUBLE_EQ(lbmean(k.w, 8), k.a) << k.w;
    EXPECT_DOUBLE_EQ(lbmean(k.w, 9), k.b) << k.w;
  }
  for (const auto& k : thk) {
    EXPECT_DOUBLE_EQ(thmean(k.w, 11), k.a) << k.w;
    EXPECT_DOUBLE_EQ(thmean(k.w, 12), k.b) << k.w;
  }
  EXPECT_EQ(lbmean(8, 10), 0.0);
  EXPECT_EQ(thmean(0, 11), 0.0);
}

// Trading-day contrasts T(k) - T(Sun), k Monday .. Saturday, and the
// one-coefficient form, for months and quarters worked by hand.
TEST(Calreg, TradingDayCountsWorkedByHand) {
  struct c {
    int y, p, sp, stock;
    std::vector<double> con;
    double one;
  } cases[] = {
      {2000, 2, 12, 0, {0, 1, 0, 0, 0, 0}, 1.0},     // 29 days from a Tuesday
      {2000, 1, 12, 0, {0, -1, -1, -1, -1, 0}, -4.0},  // 31 days from a Saturday
      {2001, 2, 12, 31, {0, 0, 1, 0, 0, 0}, 0.0},    // stock day 31: February 28, a Wednesday
      {2000, 1, 4, 0, {0, 0, 0, 0, 0, 0}, 0.0},      // 91 days, 13 of each weekday
      {2001, 4, 4, 0, {1, 0, 0, 0, 0, 0}, 1.0},      // 92 days from a Monday
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.y * 100 + k.p);
    farr<double, 1, 7> x{};
    farr<bool, 1, 1> mask{};
    mask(1) = true;
    td6var(dt(k.y, k.p), k.sp, 1, 7, 1, 6, k.stock, x.view(), mask.view(), false);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(x(j + 1), k.con[j]) << j;
    EXPECT_EQ(x(7), 0.0);  // other columns untouched
    if (k.stock == 0) {
      td6var(dt(k.y, k.p), k.sp, 1, 7, 1, 6, 0, x.view(), mask.view(), true);
      EXPECT_EQ(x(1), k.one);
      for (int j = 2; j <= 6; ++j) EXPECT_EQ(x(j), 0.0);
    }
    // a row outside the regime gets 0
    mask(1) = false;
    td6var(dt(k.y, k.p), k.sp, 1, 7, 1, 6, k.stock, x.view(), mask.view(), false);
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(x(j), 0.0);
  }
}

// Every month of 1996 .. 2003 against a count of its days by weekday.
TEST(Calreg, TradingDayCountsOfEveryMonth) {
  constexpr int n = 96;
  farr<double, 1, n * 6> x{};
  farr<bool, 1, n> mask{};
  mask.fill(true);
  td6var(dt(1996, 1), 12, n, 6, 1, 6, 0, x.view(), mask.view(), false);
  for (int i = 0; i < n; ++i) {
    const int y = 1996 + i / 12, m = i % 12 + 1;
    int t[7] = {};
    for (sys_days d = ymd(y, m, 1); month_of(d) == m; d += days{1}) ++t[weekday{d}.c_encoding()];
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(x(i * 6 + k), t[k] - t[0]) << y << " " << m << " " << k;
  }
}

TEST(Calreg, LengthOfPeriodAndLeapYear) {
  farr<double, 1, 2> x{};
  farr<bool, 1, 2> mask{};
  mask.fill(true);
  struct c {
    int y, p, sp;
    bool llom, lstock, lratio;
    double v1, v2;
  } cases[] = {
      {2000, 2, 12, false, false, false, 0.75, 0.0},
      {1900, 2, 12, false, false, false, -0.25, 0.0},
      {2000, 1, 12, true, false, false, 0.5625, -1.4375},
      {2000, 1, 4, false, false, true, 91.0 / 90.25, 1.0},
      {2000, 1, 12, true, true, false, 0.9375, -0.5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.y * 100 + k.p);
    td7var(dt(k.y, k.p), k.sp, 2, 1, 1, k.llom, k.lstock, k.lratio, x.view(), mask.view());
    EXPECT_DOUBLE_EQ(x(1), k.v1);
    EXPECT_DOUBLE_EQ(x(2), k.v2);
  }
}

TEST(Calreg, EasterSharesWorkedByHand) {
  emnvec none{};
  struct c {
    int y, sp, kind;
    double mar, apr;  // March and April, or the first and second quarters
  } cases[] = {
      {2010, 12, 0, 0.625, 0.375}, {2010, 12, 1, 0.5, -0.5}, {2008, 12, 0, 1.0, 0.0},
      {2008, 12, 1, 1.0, -1.0},    {2010, 4, 0, 0.625, 0.375},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.y * 10 + k.kind);
    const int p = k.sp == 12 ? 3 : 1;
    farr<double, 1, 4> x{};
    adestr(dt(k.y, p), 2, 2, k.sp, 2, 8, k.kind, x.view(), false, none);
    EXPECT_DOUBLE_EQ(x(2), k.mar);
    EXPECT_DOUBLE_EQ(x(4), k.apr);
    EXPECT_EQ(x(1), 0.0);  // the other column is untouched
    EXPECT_EQ(x(3), 0.0);
  }
  // with the long-run means subtracted
  emnvec mu;
  estrmu(dt(2010, 1), 12, 12, 8, true, mu);
  farr<double, 1, 2> x{};
  adestr(dt(2010, 3), 2, 1, 12, 1, 8, 0, x.view(), true, mu);
  EXPECT_DOUBLE_EQ(x(1), 0.625 - 0.382);
  EXPECT_DOUBLE_EQ(x(2), 0.375 - 0.618);
  // a Statistics Canada February: w 24 with Easter on March 23 (2008)
  farr<double, 1, 3> f{};
  adestr(dt(2008, 2), 3, 1, 12, 1, 24, 1, f.view(), false, none);
  EXPECT_DOUBLE_EQ(f(1), (1.0 - 24.0) / 24.0);  // one day of the window in February
  EXPECT_DOUBLE_EQ(f(2), 1.0);
  EXPECT_DOUBLE_EQ(f(3), -1.0);
}

// The shares of the w days before Easter for every month of 1901 .. 2099
// and a few windows, counted day by day.
TEST(Calreg, EasterSharesOfEveryYear) {
  emnvec none{};
  constexpr int n = 199 * 12;
  static farr<double, 1, n> x{};
  for (int w : {1, 8, 25}) {
    adestr(dt(1901, 1), n, 1, 12, 1, w, 0, x.view(), false, none);
    for (int y = 1901; y <= 2099; ++y) {
      double s[13] = {};
      for (int k = 1; k <= w; ++k) s[month_of(gauss(y) - days{k})] += 1;
      for (int m = 1; m <= 12; ++m) EXPECT_DOUBLE_EQ(x((y - 1901) * 12 + m), s[m] / w) << y << " " << m;
    }
  }
}

// The series' own Easter means: the rows taken back to January and on to
// whole years (June 1990 .. November 1992 becomes 1990 .. 1992).
TEST(Calreg, EasterMeansOfTheSeriesCalendar) {
  emnvec mu;
  estrmu(dt(1990, 6), 30, 12, 8, false, mu);
  double mar = 0.0, apr = 0.0;
  for (int y = 1990; y <= 1992; ++y)
    for (int k = 1; k <= 8; ++k) (month_of(gauss(y) - days{k}) == 3 ? mar : apr) += 1.0 / 8;
  EXPECT_DOUBLE_EQ(mu(3), mar / 3);
  EXPECT_DOUBLE_EQ(mu(4), apr / 3);
  EXPECT_EQ(mu(2), 0.0);
  EXPECT_EQ(mu(5), 0.0);
  // at most 29 years enter the means
  estrmu(dt(1901, 1), 40 * 12, 12, 8, false, mu);
  mar = 0.0;
  for (int y = 1901; y <= 1929; ++y)
    for (int k = 1; k <= 8; ++k) mar += month_of(gauss(y) - days{k}) == 3 ? 1.0 / 8 : 0.0;
  EXPECT_NEAR(mu(3), mar / 29, 1e-15);
}

TEST(Calreg, LaborDayAndThanksgivingShares) {
  // Labor Day 2000 is September 4: w 8 covers August 27 .. September 3.
  farr<double, 1, 12> x{};
  adlabr(dt(2000, 1), 12, 1, 1, 8, x.view(), false);
  EXPECT_DOUBLE_EQ(x(8), 0.625);
  EXPECT_DOUBLE_EQ(x(9), 0.375);
  EXPECT_EQ(x(7), 0.0);
  adlabr(dt(2000, 1), 12, 1, 1, 8, x.view(), true);
  EXPECT_DOUBLE_EQ(x(8), 0.0);
  EXPECT_EQ(x(7), 0.0);
  // Thanksgiving 2000 is November 23: w 1 runs from November 22 to
  // December 24, 33 days; w -8 from December 1.
  adthnk(dt(2000, 1), 12, 1, 1, 1, x.view(), false);
  EXPECT_DOUBLE_EQ(x(11), 9.0 / 33.0);
  EXPECT_DOUBLE_EQ(x(12), 24.0 / 33.0);
  adthnk(dt(2000, 1), 12, 1, 1, -8, x.view(), false);
  EXPECT_EQ(x(11), 0.0);
  EXPECT_DOUBLE_EQ(x(12), 1.0);
  // the shares against the days of the windows, 1940 .. 2099
  constexpr int n = 160 * 12;
  static farr<double, 1, n> l{}, t{};
  adlabr(dt(1940, 1), n, 1, 1, 10, l.view(), false);
  adthnk(dt(1940, 1), n, 1, 1, 5, t.view(), false);
  for (int y = 1940; y < 2100; ++y) {
    sys_days lab = ymd(y, 9, 1);
    while (weekday{lab} != Monday) lab += days{1};
    int aug = 0;
    for (int k = 1; k <= 10; ++k) aug += month_of(lab - days{k}) == 8;
    EXPECT_DOUBLE_EQ(l((y - 1940) * 12 + 8), aug / 10.0) << y;
    sys_days thk = ymd(y, 11, 1);
    while (weekday{thk} != Thursday) thk += days{1};
    thk += weeks{3};
    const int len = static_cast<int>((ymd(y, 12, 25) - (thk - days{5})).count());
    const int nov = 30 - day_of(thk - days{5}) + 1;
    EXPECT_DOUBLE_EQ(t((y - 1940) * 12 + 11), static_cast<double>(nov) / len) << y;
    EXPECT_DOUBLE_EQ(t((y - 1940) * 12 + 12), 24.0 / len) << y;
  }
}

}  // namespace
}  // namespace tvka
