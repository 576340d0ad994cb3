// The reset of the adjustment before each series: the neutral values of
// its series, and the copy of the combined prior factors into the input
// records from their first position on, within both stores whatever that
// position is.
#include <gtest/gtest.h>

#include "adjust/driver.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"

namespace tvka {
namespace {

class AdjustReset : public ::testing::Test {
 protected:
  void SetUp() override { rstall(); }
  void TearDown() override { rstall(); }
  // factor k of the store is 1 + k / 10000
  void factors(i32 n, i32 padoff) {
    adjcmn.nadj = n;
    adjcmn.padoff = padoff;
    for (i32 k = 1; k <= padmx; ++k) adjcmn.adjfac(k) = 1.0 + k / 10000.0;
    inpt1.prifac.fill(-5.0);
  }
};

TEST_F(AdjustReset, NeutralValuesByMode) {
  for (i32 mode : {mdmult, mdadd, mdlogadd}) {
    optxin.kmode = mode;
    lntint();
    const double v = mode == mdadd ? 0.0 : 1.0;
    for (i32 t : {1, 420, 840}) {
      EXPECT_EQ(lntsrs.sfac(t), v);
      EXPECT_EQ(lntfac.fcal(t), v);
      EXPECT_EQ(lntfac.fprior(t), v);
      EXPECT_EQ(lntsrs.trend(t), 0.0);
      EXPECT_EQ(cxtrm.xwt(t), 0.0);
    }
  }
}

TEST_F(AdjustReset, PriorFactorsFromTheirFirstPosition) {
  struct Case {
    i32 padoff;
    i32 first;     // the first position written
    i32 firstfac;  // the factor it gets
  } cases[] = {{1, 1, 1}, {13, 13, 1}, {840, 840, 1}, {0, 1, 2}, {-5, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.padoff);
    optxin.kmode = mdmult;
    factors(100, c.padoff);
    lntint();
    if (c.first > 1) {
      EXPECT_EQ(inpt1.prifac(c.first - 1), -5.0);
    }
    EXPECT_EQ(inpt1.prifac(c.first), 1.0 + c.firstfac / 10000.0);
    // every position up to the end of the arrays, as far as the store goes
    const i32 klast = nobsmx - c.padoff + 1;
    EXPECT_EQ(inpt1.prifac(nobsmx), klast <= padmx ? 1.0 + klast / 10000.0 : -5.0);
  }
}

TEST_F(AdjustReset, PriorFactorsPastTheArraysAreNotCopied) {
  optxin.kmode = mdmult;
  factors(100, 900);
  lntint();
  EXPECT_EQ(inpt1.prifac(1), -5.0);
  EXPECT_EQ(inpt1.prifac(nobsmx), -5.0);
  // without prior factors nothing is copied
  factors(0, 1);
  lntint();
  EXPECT_EQ(inpt1.prifac(1), -5.0);
}

TEST(Lntint, ResetsToTheNeutralValueOfTheMode) {
  lntsrs.trendls.fill(5.0);
  for (int mode : {mdadd, mdlogadd, mdmult}) {
    optxin.kmode = mode;
    lntsrs.sfac.fill(7.0);
    lntfac.fprior.fill(7.0);
    lntfac.ftd.fill(7.0);
    work.wrk.fill(7.0);
    lntsrs.trend.fill(7.0);
    cxtrm.sigyr.fill(7.0);
    mq10.xtrmv.fill(7.0);
    tests.fstab = 9.0;  // an earlier series' test results
    tests.pkw = 0.5;
    tests.idseas = 2;
    lntint();
    EXPECT_EQ(tests.fstab, 0.0);
    EXPECT_EQ(tests.pkw, 100.0);
    EXPECT_EQ(tests.idseas, 1);
    const double v = mode == mdadd ? 0.0 : 1.0;
    EXPECT_EQ(lntsrs.sfac(1), v);
    EXPECT_EQ(lntsrs.sfac(840), v);
    EXPECT_EQ(lntfac.fprior(840), v);
    EXPECT_EQ(lntfac.ftd(1), v);
    EXPECT_EQ(work.wrk(500), v);
    EXPECT_EQ(lntsrs.trend(1), 0.0);
    EXPECT_EQ(cxtrm.sigyr(71), 0.0);
    EXPECT_EQ(mq10.xtrmv(840), 0.0);
    EXPECT_EQ(lntsrs.trendls(3), 5.0);  // not reset
  }
}

}  // namespace
}  // namespace tvka
