// Bias correction of a trend taken back from logarithms.
#include <gtest/gtest.h>

#include <cmath>

#include "filters/bias.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"

namespace tvka {
namespace {

class BiasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    trend.fill(100.0);
    sf.fill(1.0);
    irr.fill(0.0);
    bias.fill(0.0);
  }
  srs840 trend, sf, irr, bias;
};

TEST_F(BiasTest, ZeroIrregularGivesTheSmoothedFactors) {
  // a quadratic in t: the 23-term Henderson filter keeps it inside the span
  for (int t = 1; t <= 120; ++t) sf(t) = 1.0 + 1e-5 * (t - 50) * (t - 50);
  const double c = trbias(trend, sf, irr, 1, 120, bias, 12);
  EXPECT_EQ(c, 1.0);
  for (int t = 12; t <= 109; ++t) {
    EXPECT_NEAR(bias(t), sf(t), 1e-12) << t;
    EXPECT_NEAR(trend(t), 100.0 * sf(t), 1e-10) << t;
  }
}

TEST_F(BiasTest, MeanSquareOfTheLogIrregular) {
  // mean square 0.0004: c = e^0.0002
  for (int t = 1; t <= 48; ++t) irr(t) = t % 2 == 0 ? 0.02 : -0.02;
  const double c = trbias(trend, sf, irr, 1, 48, bias, 12);
  EXPECT_NEAR(c, std::exp(0.0002), 1e-15);
  EXPECT_NEAR(c, 1.0002, 1e-7);
  // constant factors smooth to themselves, ends included
  for (int t = 1; t <= 48; ++t) {
    EXPECT_NEAR(bias(t), c, 1e-12) << t;
    EXPECT_NEAR(trend(t), 100.0 * c, 1e-9) << t;
  }
  EXPECT_EQ(trend(49), 100.0);  // outside the range: untouched
}

TEST_F(BiasTest, QuarterlySevenTermFilter) {
  for (int t = 1; t <= 40; ++t) sf(t) = 1.0 + 1e-4 * (t - 20) * (t - 20);
  for (int t = 1; t <= 40; ++t) irr(t) = 0.01;
  const double c = trbias(trend, sf, irr, 1, 40, bias, 4);
  EXPECT_NEAR(c, std::exp(0.0001 / 2.0), 1e-15);
  for (int t = 4; t <= 37; ++t) EXPECT_NEAR(bias(t), c * sf(t), 1e-12) << t;
}

}  // namespace
}  // namespace tvka
