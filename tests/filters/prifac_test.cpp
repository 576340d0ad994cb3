// Moves of the prior factors between the series and the factor arrays.
#include <gtest/gtest.h>

#include <cmath>

#include "filters/srsops.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"

namespace tvka {
namespace {

class PriorFactors : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    optxin.kmode = mdmult;
    adjcmn.padmod = 1;
    adjcmn.padoff = 13;
    adjcmn.nadj = 24;
  }
  srs840 p{};
};

TEST_F(PriorFactors, MakadjNeutralWithoutUserFactors) {
  p.fill(7.0);
  makadj(p, 0);
  EXPECT_EQ(p(1), 1.0);
  EXPECT_EQ(p(840), 1.0);
  adjcmn.padmod = 2;
  makadj(p, 1);
  EXPECT_EQ(p(500), 0.0);
}

TEST_F(PriorFactors, MakadjCombinesTemporaryAndPermanent) {
  priusr.ntmp = 1;
  priusr.nprm = 1;
  priusr.tmpapl = 3;  // the factor of the first prior date is the third stored
  priusr.prmapl = 1;
  for (int k = 1; k <= 40; ++k) {
    upradj.tmpfac(k) = 1.0 + 0.01 * k;
    upradj.prmfac(k) = 2.0;
  }
  makadj(p, 0);
  EXPECT_EQ(p(12), 1.0);                // before the first prior factor
  EXPECT_DOUBLE_EQ(p(13), 1.03 * 2.0);  // tmpfac(3) x prmfac(1)
  EXPECT_DOUBLE_EQ(p(36), 1.26 * 2.0);  // the 24th factor
  EXPECT_EQ(p(37), 1.0);
  // only permanent factors, as logs in a multiplicative run: exponentiated
  priusr.ntmp = 0;
  adjcmn.padmod = 0;
  for (int k = 1; k <= 40; ++k) upradj.prmfac(k) = 0.1;
  makadj(p, 0);
  EXPECT_DOUBLE_EQ(p(20), std::exp(0.1));
  makadj(p, 1);
  EXPECT_DOUBLE_EQ(p(20), 0.1);
}

TEST_F(PriorFactors, RmpadjWithLengthOfMonthFactors) {
  pradj.adjtyp = 2;
  srs840 x{}, q{};
  for (int t = 1; t <= 40; ++t) {
    x(t) = 10.0;
    q(t) = 1.25;
  }
  rmpadj(x, q, 5, 8, 0);
  EXPECT_EQ(x(5), 8.0);
  EXPECT_EQ(x(4), 10.0);
  rmpadj(x, q, 5, 5, 1);
  EXPECT_EQ(x(5), 6.75);
}

TEST_F(PriorFactors, TdlomMovesTheFactorsIntoTradingDay) {
  pradj.adjtyp = 2;
  srs840 x{}, y{}, f{}, s{}, g{};
  for (int t = 1; t <= 40; ++t) {
    x(t) = 100.0;
    y(t) = 50.0;
    f(t) = 1.02;
    s(t) = 1.1;
    g(t) = 0.98;
    adjcmn.adjfac(t) = 1.5;
  }
  tdlom(x, y, f, s, 13, 14, 1, g);
  EXPECT_DOUBLE_EQ(s(13), 1.1 * 1.02 / 0.98);
  EXPECT_DOUBLE_EQ(y(13), 50.0 / 1.02 * 0.98);
  EXPECT_EQ(f(13), 1.5);  // adjfac(1) belongs to position padoff
  EXPECT_EQ(f(12), 1.02);
  EXPECT_EQ(pradj.adjtyp, -2);
  EXPECT_EQ(x(13), 100.0);

  tdlom(x, y, f, s, 13, 13, 0, g);
  EXPECT_DOUBLE_EQ(x(13), 100.0 * 1.5 / 1.5);
  EXPECT_EQ(pradj.adjtyp, 0);
}

}  // namespace
}  // namespace tvka
