// Seasonal-factor shrinkage on small cases worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "filters/shrink.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

class ShrinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    optxin.nper = 4;
    optxin.kmode = mdmult;
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 12);
    spnset(foscmn.posffc, 12);
    sf.fill(1.0);
    si.fill(1.0);
  }
  void year(int y, double a, double b, double c, double d) {
    sf(4 * y - 3) = a;
    sf(4 * y - 2) = b;
    sf(4 * y - 1) = c;
    sf(4 * y) = d;
  }
  srs840 sf, si;
};

TEST_F(ShrinkTest, VarianceFactorOfEachFilter) {
  EXPECT_NEAR(shkvf(2, 12), 19.0 / 81.0, 1e-15);     // 3 x 3
  EXPECT_NEAR(shkvf(3, 12), 37.0 / 225.0, 1e-15);    // 3 x 5
  EXPECT_NEAR(shkvf(3, 12), 0.164444, 1e-6);
  EXPECT_NEAR(shkvf(4, 12), 73.0 / 729.0, 1e-15);    // 3 x 9
  EXPECT_NEAR(shkvf(5, 12), 127.0 / 2025.0, 1e-15);  // 3 x 15
  EXPECT_NEAR(shkvf(7, 12), 1.0 / 3.0, 1e-15);       // 3 x 1
  EXPECT_NEAR(shkvf(1, 12), 10.0 / 9.0, 1e-15);
  // stable: the mean of each period's values; 3 years of quarters here
  EXPECT_NEAR(shkvf(6, 4), 1.0 / 3.0, 1e-15);
  // with a partial year: periods of 4 and of 3 values
  spnset(foscmn.posffc, 14);
  EXPECT_NEAR(shkvf(6, 4), (0.25 + 0.25 + 1.0 / 3.0 + 1.0 / 3.0) / 4.0, 1e-15);
}

TEST_F(ShrinkTest, GlobalShrinkageByYearSpread) {
  year(1, 1.0, 1.0, 1.0, 1.0);
  year(2, 1.1, 0.9, 1.1, 0.9);
  year(3, 1.02, 0.98, 1.02, 0.98);
  glbshk(sf, 0.01, 4, mdmult);
  // year 1: no spread, factors at the neutral value stay
  for (int t = 1; t <= 4; ++t) EXPECT_NEAR(sf(t), 1.0, 1e-15);
  // year 2: A = 0.04 / 3 - 0.01, W = (1/3) 0.01 / (A + 0.01) = 0.25
  EXPECT_NEAR(sf(5), 1.075, 1e-14);
  EXPECT_NEAR(sf(6), 0.925, 1e-14);
  // year 3: spread below the noise, A = 0, W = (P - 3)/(P - 1) = 1/3
  EXPECT_NEAR(sf(9), 1.0 + (2.0 / 3.0) * 0.02, 1e-14);
  EXPECT_NEAR(sf(10), 1.0 - (2.0 / 3.0) * 0.02, 1e-14);

  // additive: the same weights about 0
  sf.fill(0.0);
  year(2, 0.1, -0.1, 0.1, -0.1);
  glbshk(sf, 0.01, 4, mdadd);
  EXPECT_NEAR(sf(5), 0.075, 1e-14);
  EXPECT_NEAR(sf(6), -0.075, 1e-14);

  // monthly: a year at the neutral value's noise level gets W = 9/11
  optxin.nper = 12;
  spnset(foscmn.poslob, 24);
  spnset(foscmn.posffc, 24);
  sf.fill(1.0);
  for (int t = 13; t <= 24; ++t) sf(t) = t % 2 == 0 ? 1.01 : 0.99;
  glbshk(sf, 0.01, 12, mdmult);
  EXPECT_NEAR(sf(14), 1.0 + (1.0 - 9.0 / 11.0) * 0.01, 1e-14);
}

TEST_F(ShrinkTest, GlobalShrinkageFillsIncompleteYears) {
  // span 3 .. 14 without backcasts or forecasts: positions 1, 2 take the
  // factors a year later, 15, 16 those a year earlier
  spnset(foscmn.pos1ob, 3);
  spnset(foscmn.posfob, 3);
  spnset(foscmn.poslob, 14);
  spnset(foscmn.posffc, 14);
  sf.fill(1.0);
  sf(1) = 5.0;  // not part of the series: must not be read
  sf(2) = 5.0;
  sf(3) = 1.1;
  sf(4) = 0.9;
  sf(5) = 1.1;
  sf(6) = 0.9;
  sf(15) = 5.0;
  sf(16) = 5.0;
  glbshk(sf, 0.01, 4, mdmult);
  EXPECT_NEAR(sf(3), 1.075, 1e-14);  // year 1 = 1.1, 0.9, 1.1, 0.9: W = 0.25
  EXPECT_NEAR(sf(4), 0.925, 1e-14);
  EXPECT_EQ(sf(1), 5.0);  // outside the span: unchanged
  EXPECT_EQ(sf(15), 5.0);
  // year 4 = 1, 1, and (from a year earlier) 1, 1: no spread
  EXPECT_NEAR(sf(13), 1.0, 1e-15);
}

TEST_F(ShrinkTest, NoiseVarianceOfTheGlobalDriver) {
  year(1, 1.0, 1.0, 1.0, 1.0);
  year(2, 1.1, 0.9, 1.1, 0.9);
  year(3, 1.0, 1.0, 1.0, 1.0);
  for (int t = 1; t <= 12; ++t) si(t) = sf(t);
  si(1) = 1.1;  // quarter 1: errors 0.1, 0, -0.1 -> 0.02 / 2
  si(9) = 0.9;
  // s2 = mean of 0.01, 0, 0, 0; the 3 x 3 factor 19/81
  const double v = 0.0025 * 19.0 / 81.0;
  const double a = 0.04 / 3.0 - v;
  const double w = (1.0 / 3.0) * v / (a + v);
  shrink(si, sf, 2, 1, mdmult, 4);
  EXPECT_NEAR(sf(5), 1.0 + (1.0 - w) * 0.1, 1e-14);
}

// Local shrinkage of factors that repeat every year: each factor becomes the
// likelihood-weighted mean of itself and its neighbours (offsets -2 .. 1).
TEST_F(ShrinkTest, LocalShrinkageOfPeriodicFactors) {
  const double f[4] = {1.1, 0.9, 1.05, 0.95};
  spnset(foscmn.poslob, 16);
  spnset(foscmn.posffc, 16);  // no forecasts: the last neighbours lie past the arrays' end
  for (int t = 1; t <= 16; ++t) sf(t) = f[(t - 1) % 4];
  for (int t = 17; t <= 24; ++t) sf(t) = 7.0;  // not factors of the series
  const double v = 0.01;
  locshk(sf, v, 4);
  for (int c = 0; c < 4; ++c) {
    double sw = 0.0, s = 0.0;
    for (int k = -2; k <= 1; ++k) {
      const double g = f[(c + k + 4) % 4];
      const double w = std::exp(-(f[c] - g) * (f[c] - g) / (2.0 * v));
      sw += w;
      s += w * g;
    }
    for (int t = c + 1; t <= 16; t += 4) EXPECT_NEAR(sf(t), s / sw, 1e-12) << t;
  }
  EXPECT_EQ(sf(17), 7.0);
}

TEST_F(ShrinkTest, LocalShrinkageDriverAndNoNoise) {
  for (int t = 1; t <= 12; ++t) sf(t) = 1.0 + 0.1 * ((t % 4) - 1.5);
  for (int t = 1; t <= 12; ++t) si(t) = sf(t);
  srs840 keep = sf;
  // no noise: nothing to shrink (and no division by a zero variance)
  shrink(si, sf, 3, 2, mdmult, 4);
  for (int t = 1; t <= 12; ++t) EXPECT_EQ(sf(t), keep(t));
  // stable filter: its variance factor exists
  si(2) = sf(2) + 0.05;
  EXPECT_NO_THROW(shrink(si, sf, 6, 2, mdmult, 4));
  EXPECT_NO_THROW(shrink(si, sf, 6, 1, mdmult, 4));
}

TEST_F(ShrinkTest, NormalDensity) {
  EXPECT_NEAR(lkshnk(1.0, 1.0, 0.5), 1.0 / std::sqrt(2.0 * 3.141592654 * 0.5), 1e-15);
  EXPECT_NEAR(lkshnk(1.2, 1.0, 0.01), std::exp(-2.0) / std::sqrt(2.0 * 3.141592654 * 0.01),
              1e-12);
}

}  // namespace
}  // namespace tvka
