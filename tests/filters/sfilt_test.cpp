// Seasonal filters against weights worked by hand: the composite moving
// averages, the 3x3, 3x5, 3x9 and 3x1 end rows, the filter resolution and
// length rules of vsfb, and the centring of monthly and quarterly factors.
#include <gtest/gtest.h>

#include <vector>

#include "filters/sfilt.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"

namespace tvka {
namespace {

class SeasonalFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    optxin.kmode = mdmult;
    optxin.nper = 12;
    s.fill(-1.0);
    a.fill(-7.0);
  }
  // s(k) = 2^(k-1): every weight shows in the result.
  void powers(int n) {
    double v = 1.0;
    for (int k = 1; k <= n; ++k, v *= 2.0) s(k) = v;
  }
  srs840 s;
  srs840 a;
};

TEST_F(SeasonalFilter, CompositeAveragesWriteOnlyTheirRange) {
  powers(10);
  averag(s, a, 1, 10, 3, 3);
  EXPECT_EQ(a(2), -7.0);
  EXPECT_EQ(a(9), -7.0);
  // 1 2 3 2 1 over 9 around t = 3: 1, 2, 4, 8, 16
  EXPECT_NEAR(a(3), (1 + 2 * 2 + 3 * 4 + 2 * 8 + 16) / 9.0, 1e-13);
  EXPECT_NEAR(a(8), (32 + 2 * 64 + 3 * 128 + 2 * 256 + 512) / 9.0, 1e-12);

  // 2 x 12: 1/24 at t-6 and t+6, 1/12 between.
  for (int k = 1; k <= 30; ++k) s(k) = k * k;
  a.fill(-7.0);
  averag(s, a, 1, 30, 2, 12);
  EXPECT_EQ(a(6), -7.0);
  EXPECT_EQ(a(25), -7.0);
  double want = (s(1) + s(13)) / 24.0;
  for (int k = 2; k <= 12; ++k) want += s(k) / 12.0;
  EXPECT_NEAR(a(7), want, 1e-12);

  // 1 x 3 is the plain mean; a span shorter than the filter writes nothing.
  a.fill(-7.0);
  averag(s, a, 4, 6, 1, 3);
  EXPECT_NEAR(a(5), (16 + 25 + 36) / 3.0, 1e-12);
  EXPECT_EQ(a(4), -7.0);
  a.fill(-7.0);
  averag(s, a, 1, 4, 3, 3);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(a(k), -7.0);
}

// Every composite average has the bits of its own sum taken term by term,
// over ranges that start anywhere, shorter and longer than the eight
// averages summed side by side and not a multiple of them, and over a
// window; an average written over its own input is refused.
TEST_F(SeasonalFilter, CompositeAveragesSumEachPositionInItsOwnOrder) {
  static farr<double, 1, 2000> big;
  unsigned long long r = 99;
  for (int k = 1; k <= 2000; ++k) {
    r = r * 6364136223846793005ULL + 1442695040888963407ULL;
    big(k) = 1.0 + static_cast<double>(r >> 11) / 9007199254740992.0 * 1e3;
  }
  struct C {
    int m1, m2, first, last;
  } cs[] = {{2, 12, 1, 144}, {2, 4, 7, 90}, {3, 3, 1, 9}, {3, 5, 2, 20}, {3, 9, 1, 30},
            {3, 15, 1, 40},  {1, 3, 5, 8},  {1, 7, 1, 13}, {2, 3, 1, 10}, {2, 12, 1, 1900},
            // 3 to 34 averages: around the blocks of four and of sixteen
            {1, 3, 1, 5},    {1, 3, 1, 6},  {1, 3, 1, 7},  {1, 3, 1, 17}, {1, 3, 1, 18},
            {1, 3, 1, 19},   {1, 3, 1, 22}, {1, 3, 3, 37}, {3, 3, 1, 38}, {2, 12, 5, 171}};
  for (const auto& c : cs) {
    static farr<double, 1, 2000> y;
    y.fill(-7.0);
    const fvec<double> xv = big.view(), yv = y.view();
    averag(xv, yv, c.first, c.last, c.m1, c.m2);
    const int b = (c.m1 + c.m2) / 2;
    const double f = 1.0 / (c.m1 * c.m2);
    for (int t = c.first; t <= c.last; ++t) {
      if (t < c.first + b - 1 || t > c.last - b + 1) {
        EXPECT_EQ(y(t), -7.0) << c.m1 << "x" << c.m2 << " " << t;
        continue;
      }
      double sum = 0.0;
      for (int k = 0; k < c.m1; ++k)
        for (int l = 0; l < c.m2; ++l) sum += big(t - b + 1 + k + l);
      EXPECT_EQ(y(t), f * sum) << c.m1 << "x" << c.m2 << " " << t;
    }
    EXPECT_EQ(y(c.last + 1), -7.0);
  }
  // a window: position 1 of the window is element 11 of the array
  averag(big.from(11), a, 1, 24, 2, 12);
  double sum = 0.0;
  for (int k = 0; k < 2; ++k)
    for (int l = 0; l < 12; ++l) sum += big(11 + k + l);
  EXPECT_EQ(a(7), (1.0 / 24.0) * sum);
  // in place
  for (int k = 1; k <= 30; ++k) s(k) = k;
  EXPECT_THROW(averag(s, s, 1, 30, 2, 12), internal_error);
  EXPECT_THROW(averag(s, s.from(20), 1, 30, 3, 3), internal_error);
  averag(s.from(1), s.from(21), 1, 20, 1, 3);  // apart: allowed
  EXPECT_EQ(s(22), (1.0 / 3.0) * (1.0 + 2.0 + 3.0));
}

TEST_F(SeasonalFilter, ThreeByThreeBothEnds) {
  powers(6);  // 1 2 4 8 16 32
  sfper(s, a, 6, 2);
  EXPECT_NEAR(a(1), (11 * 1 + 11 * 2 + 5 * 4) / 27.0, 1e-13);
  EXPECT_NEAR(a(2), (7 * 1 + 10 * 2 + 7 * 4 + 3 * 8) / 27.0, 1e-13);
  EXPECT_NEAR(a(3), (1 + 2 * 2 + 3 * 4 + 2 * 8 + 16) / 9.0, 1e-13);
  EXPECT_NEAR(a(4), (2 + 2 * 4 + 3 * 8 + 2 * 16 + 32) / 9.0, 1e-13);
  EXPECT_NEAR(a(5), (7 * 32 + 10 * 16 + 7 * 8 + 3 * 4) / 27.0, 1e-13);
  EXPECT_NEAR(a(6), (11 * 32 + 11 * 16 + 5 * 8) / 27.0, 1e-13);
  EXPECT_EQ(a(7), -7.0);

  // three values: the middle one is their mean
  powers(3);
  sfper(s, a, 3, 2);
  EXPECT_NEAR(a(1), (11 + 22 + 20) / 27.0, 1e-13);
  EXPECT_NEAR(a(2), 7.0 / 3.0, 1e-13);
  EXPECT_NEAR(a(3), (44 + 22 + 5) / 27.0, 1e-13);
}

TEST_F(SeasonalFilter, ThreeByFiveBothEndsAndShortPeriods) {
  powers(7);  // 1 2 4 8 16 32 64
  sfper(s, a, 7, 3);
  EXPECT_NEAR(a(1), (17 * (1 + 2 + 4) + 9 * 8) / 60.0, 1e-13);
  EXPECT_NEAR(a(2), (15 * (1 + 2 + 4) + 11 * 8 + 4 * 16) / 60.0, 1e-13);
  EXPECT_NEAR(a(3), (9 * 1 + 13 * (2 + 4 + 8) + 8 * 16 + 4 * 32) / 60.0, 1e-13);
  // 1 2 3 3 3 2 1 over 15
  EXPECT_NEAR(a(4), (1 + 2 * 2 + 3 * 4 + 3 * 8 + 3 * 16 + 2 * 32 + 64) / 15.0, 1e-13);
  EXPECT_NEAR(a(5), (9 * 64 + 13 * (32 + 16 + 8) + 8 * 4 + 4 * 2) / 60.0, 1e-13);
  EXPECT_NEAR(a(6), (15 * (64 + 32 + 16) + 11 * 8 + 4 * 4) / 60.0, 1e-13);
  EXPECT_NEAR(a(7), (17 * (64 + 32 + 16) + 9 * 8) / 60.0, 1e-13);

  powers(5);  // 1 2 4 8 16
  sfper(s, a, 5, 3);
  EXPECT_NEAR(a(1), (17 * 7 + 9 * 8) / 60.0, 1e-13);
  EXPECT_NEAR(a(2), (15 * 7 + 11 * 8 + 4 * 16) / 60.0, 1e-13);
  EXPECT_NEAR(a(3), 31 / 5.0, 1e-13);
  EXPECT_NEAR(a(4), (15 * (16 + 8 + 4) + 11 * 2 + 4 * 1) / 60.0, 1e-13);
  EXPECT_NEAR(a(5), (17 * 28 + 9 * 2) / 60.0, 1e-13);

  powers(4);  // 1 2 4 8: the two middle values are the mean
  sfper(s, a, 4, 3);
  EXPECT_NEAR(a(1), (17 * 7 + 9 * 8) / 60.0, 1e-13);
  EXPECT_NEAR(a(2), 15 / 4.0, 1e-13);
  EXPECT_NEAR(a(3), 15 / 4.0, 1e-13);
  EXPECT_NEAR(a(4), (17 * 14 + 9 * 1) / 60.0, 1e-13);
}

TEST_F(SeasonalFilter, ThreeByNineEndRows) {
  // s(k) = k.  Row j gives sum w(k) k at the start; at the end of n values
  // the mirrored window gives (n + 1) - sum w(k) k (every row sums to one).
  for (int k = 1; k <= 12; ++k) s(k) = k;
  sfper(s, a, 12, 4);
  const double row1 = .246 + .221 * 2 + .197 * 3 + .173 * 4 + .112 * 5 + .051 * 6;  // 2.837
  const double row2 = .208 + .192 * 2 + .176 * 3 + .160 * 4 + .144 * 5 + .092 * 6 + .028 * 7;
  const double row3 =
      .173 + .163 * 2 + .154 * 3 + .143 * 4 + .133 * 5 + .123 * 6 + .079 * 7 + .032 * 8;
  const double row5 = .084 + .120 * 2 + .118 * 3 + .117 * 4 + .116 * 5 + .114 * 6 + .113 * 7 +
                      .111 * 8 + .073 * 9 + .034 * 10;  // 5.086
  EXPECT_NEAR(a(1), 2.837, 1e-12);
  EXPECT_NEAR(a(1), row1, 1e-12);
  EXPECT_NEAR(a(12), 13 - row1, 1e-12);
  EXPECT_NEAR(a(2), row2, 1e-12);
  EXPECT_NEAR(a(11), 13 - row2, 1e-12);
  EXPECT_NEAR(a(3), row3, 1e-12);
  EXPECT_NEAR(a(5), 5.086, 1e-12);
  EXPECT_NEAR(a(8), 13 - row5, 1e-12);
  // the symmetric 3x9 at 6 and 7 reproduces a straight line
  EXPECT_NEAR(a(6), 6.0, 1e-12);
  EXPECT_NEAR(a(7), 7.0, 1e-12);

  // 8 values: rows 1 to 3 have their weights, row 4 (9 weights) takes the mean
  a.fill(-7.0);
  sfper(s, a, 8, 4);
  EXPECT_NEAR(a(1), row1, 1e-12);
  EXPECT_NEAR(a(8), 9 - row1, 1e-12);
  EXPECT_NEAR(a(2), row2, 1e-12);
  EXPECT_NEAR(a(7), 9 - row2, 1e-12);
  EXPECT_NEAR(a(3), row3, 1e-12);
  EXPECT_NEAR(a(6), 9 - row3, 1e-12);
  EXPECT_NEAR(a(4), 4.5, 1e-12);
  EXPECT_NEAR(a(5), 4.5, 1e-12);
  EXPECT_EQ(a(9), -7.0);

  // fewer than six values: the mean everywhere
  for (int n : {3, 4, 5}) {
    sfper(s, a, n, 4);
    for (int k = 1; k <= n; ++k) EXPECT_NEAR(a(k), (n + 1) / 2.0, 1e-12) << n << " " << k;
  }
}

TEST_F(SeasonalFilter, EndTablesRowsSumToOne) {
  int off = 0;
  for (int j = 1; j <= 5; ++j) {
    double sum = 0;
    for (int k = 0; k < j + 5; ++k) sum += sfw9[off + k];
    off += j + 5;
    EXPECT_NEAR(sum, 1.0, 1e-9) << "3x9 row " << j;
  }
  off = 0;
  for (int j = 1; j <= 8; ++j) {
    double sum = 0;
    for (int k = 0; k < j + 8; ++k) sum += sfw15[off + k];
    off += j + 8;
    EXPECT_NEAR(sum, 1.0, 5e-5) << "3x15 row " << j;
  }
}

TEST_F(SeasonalFilter, EndTablesHoldEveryTabulatedWeight) {
  // Each row written as runs of (weight, repeat); a transcription slip of a
  // single weight changes a row sum by less than the rounding of the table,
  // so every value is compared exactly.
  struct Run {
    double w;
    int times;
  };
  const std::vector<std::vector<Run>> w9 = {
      {{0.246, 1}, {0.221, 1}, {0.197, 1}, {0.173, 1}, {0.112, 1}, {0.051, 1}},
      {{0.208, 1}, {0.192, 1}, {0.176, 1}, {0.160, 1}, {0.144, 1}, {0.092, 1}, {0.028, 1}},
      {{0.173, 1}, {0.163, 1}, {0.154, 1}, {0.143, 1}, {0.133, 1}, {0.123, 1}, {0.079, 1},
       {0.032, 1}},
      {{0.141, 1}, {0.137, 1}, {0.132, 1}, {0.128, 1}, {0.123, 1}, {0.117, 1}, {0.113, 1},
       {0.075, 1}, {0.034, 1}},
      {{0.084, 1}, {0.120, 1}, {0.118, 1}, {0.117, 1}, {0.116, 1}, {0.114, 1}, {0.113, 1},
       {0.111, 1}, {0.073, 1}, {0.034, 1}},
  };
  const std::vector<std::vector<Run>> w15 = {
      {{0.16, 5}, {0.06667, 2}, {0.04444, 1}, {0.02222, 1}},
      {{0.14667, 5}, {0.06667, 3}, {0.04444, 1}, {0.0222, 1}},
      {{0.13333, 5}, {0.06667, 4}, {0.04444, 1}, {0.02223, 1}},
      {{0.12, 5}, {0.06667, 5}, {0.04444, 1}, {0.02221, 1}},
      {{0.10667, 5}, {0.06667, 6}, {0.04444, 1}, {0.02219, 1}},
      {{0.09333, 5}, {0.06667, 7}, {0.04444, 1}, {0.02222, 1}},
      {{0.08, 5}, {0.06667, 8}, {0.04444, 1}, {0.0222, 1}},
      {{0.04889, 1}, {0.07111, 4}, {0.06667, 9}, {0.04444, 1}, {0.0222, 1}},
  };
  struct Table {
    const char* name;
    const std::vector<std::vector<Run>>& rows;
    const double* w;
    int r;
    int size;
  } tables[] = {{"3x9", w9, sfw9, 5, 40}, {"3x15", w15, sfw15, 8, 100}};
  for (const Table& t : tables) {
    int off = 0;
    for (int j = 1; j <= t.r; ++j) {
      int k = 0;
      for (const Run& run : t.rows[j - 1])
        for (int i = 0; i < run.times; ++i, ++k)
          EXPECT_EQ(t.w[off + k], run.w) << t.name << " row " << j << " weight " << k + 1;
      EXPECT_EQ(k, j + t.r) << t.name << " row " << j;
      off += j + t.r;
    }
    EXPECT_EQ(off, t.size) << t.name;
  }
}

TEST_F(SeasonalFilter, ThreeByFifteenNeedsTwentyValues) {
  for (int k = 1; k <= 25; ++k) s(k) = k % 3;
  sfper(s, a, 19, 5);
  double mean = 0;
  for (int k = 1; k <= 19; ++k) mean += s(k);
  mean /= 19;
  for (int k = 1; k <= 19; ++k) EXPECT_NEAR(a(k), mean, 1e-12);
  sfper(s, a, 20, 5);
  // row 1 of the table, then the 3x15 centre at 9
  double r1 = 0;
  const double w1[9] = {0.16, 0.16, 0.16, 0.16, 0.16, 0.06667, 0.06667, 0.04444, 0.02222};
  double ws = 0;
  for (int k = 0; k < 9; ++k) {
    r1 += w1[k] * s(k + 1);
    ws += w1[k];
  }
  EXPECT_NEAR(a(1), r1 / ws, 1e-12);
  double c9 = 0;
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 15; ++l) c9 += s(1 + k + l);
  EXPECT_NEAR(a(9), c9 / 45.0, 1e-12);
}

TEST_F(SeasonalFilter, ThreeByOneAndStable) {
  powers(5);
  sfper(s, a, 5, 7);
  EXPECT_NEAR(a(1), 0.61 * 1 + 0.39 * 2, 1e-13);
  EXPECT_NEAR(a(3), (2 + 4 + 8) / 3.0, 1e-13);
  EXPECT_NEAR(a(5), 0.61 * 16 + 0.39 * 8, 1e-13);
  // stable skips the missing-value code
  s(2) = -999.0;
  sfper(s, a, 5, 6);
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(a(k), (1 + 4 + 8 + 16) / 4.0, 1e-13);
}

// vsfb on a monthly series whose SI ratios are 1 + 0.01 (year index) in
// every month: all filters see the same values, so the centring is easy to
// follow in the additive mode.
class Vsfb : public SeasonalFilter {
 protected:
  void fill(int months) {
    for (int t = 1; t <= months; ++t) si(t) = 0.01 * ((t - 1) / 12) + 0.001 * ((t - 1) % 12);
  }
  srs840 si;
  srs840 sf;
};

TEST_F(Vsfb, FilterResolutionAndShortSpans) {
  optxin.kmode = mdadd;
  struct Case {
    int period;
    int obs;
    int code;    // ksfilt and every ksfper
    int nsest;
    bool sfshort;
    int ksfcur;  // keyword reported
  } cases[] = {
      {12, 60, sflntd, 1, false, 2}, {12, 60, sflntd, 2, false, 3}, {12, 60, sfmsrc, 1, false, 2},
      {12, 60, sfmsrc, 2, false, 3}, {12, 60, sf3x1, 1, false, 7},  {12, 60, sf3x9, 1, false, 4},
      {12, 59, sf3x9, 1, false, 6},  {12, 59, sf3x9, 1, true, 4},   {12, 60, sf3x15, 1, false, 5},
      {12, 36, sf3x5, 2, true, 6},   {12, 36, sf3x3, 2, true, 2},   {4, 20, sf3x5, 1, false, 3},
      {4, 19, sf3x5, 1, false, 6},   {4, 20, sflntd, 1, false, 2},  {4, 12, sf3x5, 1, true, 6},
  };
  for (const Case& c : cases) {
    optxin.nper = c.period;
    for (int t = 1; t <= c.obs; ++t) si(t) = 0.01 * ((t - 1) / c.period) + 0.001 * ((t - 1) % c.period);
    optxin.ksfilt = c.code;
    optxin.ksfper.fill(c.code);
    optxin.nsest = c.nsest;
    lntmsc.sfshort = c.sfshort;
    vsfb(sf, si, 1, c.obs, c.period);
    EXPECT_EQ(optxin.ksfcur, c.ksfcur) << c.period << ": " << c.obs << " obs, code " << c.code;
  }
}

TEST_F(Vsfb, ShortSpanIsStableAndCentred) {
  // 59 months with 3x9 asked: every month gets its mean, then the 2x12
  // average of those means is taken off.
  optxin.kmode = mdadd;
  fill(59);
  optxin.ksfilt = sf3x9;
  optxin.ksfper.fill(sf3x9);
  vsfb(sf, si, 1, 59, 12);
  srs840 means;
  for (int m = 1; m <= 12; ++m) {
    double sum = 0;
    int n = 0;
    for (int t = m; t <= 59; t += 12, ++n) sum += si(t);
    for (int t = m; t <= 59; t += 12) means(t) = sum / n;
  }
  srs840 ctr;
  averag(means, ctr, 1, 59, 2, 12);
  for (int t = 7; t <= 53; ++t) EXPECT_NEAR(sf(t), means(t) - ctr(t), 1e-13) << t;
  // the ends repeat the first and last averages (no month is stable by code)
  for (int t = 1; t <= 6; ++t) EXPECT_NEAR(sf(t), means(t) - ctr(7), 1e-13) << t;
  for (int t = 54; t <= 59; ++t) EXPECT_NEAR(sf(t), means(t) - ctr(53), 1e-13) << t;
}

TEST_F(Vsfb, ThreeByFiveOfThreeYearsWithSfshortIsTheMean) {
  optxin.kmode = mdadd;
  fill(36);
  optxin.ksfilt = sf3x5;
  optxin.ksfper.fill(sf3x5);
  optxin.nsest = 1;
  lntmsc.sfshort = true;
  vsfb(sf, si, 1, 36, 12);
  EXPECT_EQ(optxin.ksfcur, 6);
  // each month is the mean of its three values, 0.01 above its first one
  srs840 means;
  for (int t = 1; t <= 36; ++t) means(t) = si((t - 1) % 12 + 1) + 0.01;
  srs840 ctr;
  averag(means, ctr, 1, 36, 2, 12);
  EXPECT_NEAR(sf(13), means(13) - ctr(13), 1e-13);
}

// The centred-average span of a series of three years holds two values of
// each month: with sfshort the 3 x 3 and 3 x 5 filters, which read three
// and four, give the mean of the two (the stable filter) instead of reading
// past them.
TEST_F(Vsfb, TwoValuesAMonthWithSfshortTakeTheirMean) {
  optxin.kmode = mdadd;
  fill(24);
  lntmsc.sfshort = true;
  for (int code : {sf3x3, sf3x5, sflntd}) {
    optxin.ksfilt = code;
    optxin.ksfper.fill(code);
    for (int nsest : {1, 2}) {
      optxin.nsest = nsest;
      sf.fill(-7.0);
      vsfb(sf, si, 1, 24, 12);
      EXPECT_EQ(optxin.ksfcur, 6) << code << " " << nsest;
      // each month is the mean of its two values, 0.005 above its first
      srs840 means;
      for (int t = 1; t <= 24; ++t) means(t) = si((t - 1) % 12 + 1) + 0.005;
      srs840 ctr;
      averag(means, ctr, 1, 24, 2, 12);
      EXPECT_NEAR(sf(7), means(7) - ctr(7), 1e-13);
      EXPECT_NEAR(sf(18), means(18) - ctr(18), 1e-13);
    }
  }
}

TEST(Vsfc, QuarterlyCentringFillsTwoPositionsAtEachEnd) {
  rstall();
  optxin.kmode = mdadd;
  farr<i32, 1, 12> codes{};
  codes.fill(sf3x3);
  codes(1) = sfstab;  // quarter 1 stable
  codes(4) = sfstab;  // quarter 4 stable
  srs840 sf;
  const double v[12] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
  for (int t = 1; t <= 12; ++t) sf(t) = v[t - 1];
  // 2 x 4: weights 1 2 2 2 1 over 8
  auto c = [&](int t) {
    return (v[t - 3] + 2 * v[t - 2] + 2 * v[t - 1] + 2 * v[t] + v[t + 1]) / 8.0;
  };
  double want[13];
  for (int t = 3; t <= 10; ++t) want[t] = c(t);
  want[2] = want[3];   // quarter 2: first average
  want[1] = want[5];   // quarter 1 stable: same quarter a year later
  want[11] = want[10]; // quarter 3: last average
  want[12] = want[8];  // quarter 4 stable: same quarter a year earlier
  vsfc(sf, 1, 12, 4, codes);
  for (int t = 1; t <= 12; ++t) EXPECT_NEAR(sf(t), v[t - 1] - want[t], 1e-13) << t;

  // the multiplicative mode divides
  optxin.kmode = mdmult;
  for (int t = 1; t <= 12; ++t) sf(t) = v[t - 1];
  vsfc(sf, 1, 12, 4, codes);
  for (int t = 1; t <= 12; ++t) EXPECT_NEAR(sf(t), v[t - 1] / want[t], 1e-13) << t;
}

TEST(Vsfc, CentredFactorsAverageToTheNeutralValue) {
  rstall();
  optxin.kmode = mdmult;
  optxin.nper = 12;
  optxin.ksfilt = sf3x5;
  optxin.ksfper.fill(sf3x5);
  optxin.nsest = 2;
  srs840 si, sf;
  for (int t = 1; t <= 120; ++t) si(t) = 1.0 + 0.1 * ((t - 1) % 12 - 5.5) / 5.5 + 0.002 * (t % 7);
  vsfb(sf, si, 1, 120, 12);
  // after centring, the 2x12 average of the factors is close to one
  srs840 ctr;
  averag(sf, ctr, 1, 120, 2, 12);
  for (int t = 20; t <= 100; ++t) EXPECT_NEAR(ctr(t), 1.0, 2e-3) << t;
}

}  // namespace
}  // namespace tvka
