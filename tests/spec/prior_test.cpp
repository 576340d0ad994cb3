// Combined prior-adjustment factors, checked against factors worked by
// hand: length of month and quarter, leap year, user factors in percent,
// ratio and difference form, their alignment and extension.
#include <gtest/gtest.h>

#include "records/registry.h"
#include "records/spec.h"
#include "spec/driver.h"
#include "spec/prior.h"
#include "tests/util/capture.h"
#include "util/errors.h"

namespace tvka::testing {
namespace {

class PriorFactors : public Captured {
 protected:
  void SetUp() override {
    rstall();
    Captured::SetUp();
    adjcmn.padmod = 1;
  }
  static idat d(i32 y, i32 p) {
    idat x;
    x(1) = y;
    x(2) = p;
    return x;
  }
  // Combined factors for a span of n from start at period sp.
  bool run(i32 n, i32 sp, idat start, i32 nfcst, i32 nbcst, i32 nfcxcl = 0) {
    bool ok = true;
    try {
      adjsrs(n, sp, start, nfcxcl, nfcst, nbcst, ok);
    } catch (const run_abort&) {
    }
    return ok;
  }
  void userprm(i32 n, idat start, double value, i32 mode) {
    pradj.nprior = 1;
    pradj.prtype(1) = 2;
    pradj.prmode(1) = mode;
    priusr.nprm = n;
    priusr.bgprm = start;
    for (i32 k = 1; k <= n; ++k) upradj.prmfac(k) = value;
  }
};

TEST_F(PriorFactors, ExtentCoversBackcastsSpanAndAYearAhead) {
  ASSERT_TRUE(run(120, 12, d(1990, 1), 12, 12));
  EXPECT_EQ(adjcmn.nadj, 144);
  EXPECT_EQ(adjcmn.bgadj(1), 1989);
  EXPECT_EQ(adjcmn.bgadj(2), 1);
  EXPECT_EQ(adjcmn.padpos, 13);
  for (i32 j = 1; j <= 144; ++j) ASSERT_EQ(adjcmn.adjfac(j), 1.0) << j;
  // Without forecasts the factors still reach a year past the span.
  ASSERT_TRUE(run(40, 4, d(1990, 1), 0, 0));
  EXPECT_EQ(adjcmn.nadj, 44);
  EXPECT_EQ(adjcmn.padpos, 1);
  // Excluded observations shorten the forecasts, not below a year.
  ASSERT_TRUE(run(120, 12, d(1990, 1), 24, 0, 6));
  EXPECT_EQ(adjcmn.nadj, 138);
}

TEST_F(PriorFactors, LengthOfMonth) {
  pradj.adjtyp = 2;
  ASSERT_TRUE(run(48, 12, d(2001, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 31.0 / 30.4375);   // 2001.Jan
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(2), 28.0 / 30.4375);   // 2001.Feb
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(38), 29.0 / 30.4375);  // 2004.Feb
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(4), 30.0 / 30.4375);   // 2001.Apr
  EXPECT_EQ(pradj.prsta, 1);
  EXPECT_EQ(std::string(priusr.prmttl.data(), 3), "LOM");
  EXPECT_EQ(priusr.lprttl, 3);
  EXPECT_EQ(priusr.prmapl, 1);
}

TEST_F(PriorFactors, LengthOfQuarter) {
  pradj.adjtyp = 3;
  ASSERT_TRUE(run(8, 4, d(1999, 1), 0, 0));
  const double q[8] = {90, 91, 92, 92, 91, 91, 92, 92};  // 1999, 2000 (leap)
  for (i32 j = 1; j <= 8; ++j) EXPECT_DOUBLE_EQ(adjcmn.adjfac(j), q[j - 1] / 91.3125) << j;
  EXPECT_EQ(std::string(priusr.prmttl.data(), 3), "LOQ");
}

TEST_F(PriorFactors, LeapYear) {
  pradj.adjtyp = 4;
  ASSERT_TRUE(run(8, 4, d(2000, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 91.0 / 90.25);  // 2000 is divisible by 400
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(2), 1.0);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(5), 90.0 / 90.25);  // 2001
  ASSERT_TRUE(run(4, 4, d(1900, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 90.0 / 90.25);  // 1900 is not a leap year
  ASSERT_TRUE(run(24, 12, d(2003, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(2), 28.0 / 28.25);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(14), 29.0 / 28.25);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 1.0);
  EXPECT_EQ(std::string(priusr.prmttl.data(), 3), "LPY");
}

TEST_F(PriorFactors, PercentFactorsAreScaled) {
  userprm(24, d(1990, 1), 100.0, 0);
  upradj.prmfac(1) = 101.5;
  upradj.prmfac(2) = 98.0;
  ASSERT_TRUE(run(24, 12, d(1990, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 1.015);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(2), 0.98);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(3), 1.0);
  // The year past the span takes the neutral value, also in the store.
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(36), 1.0);
  EXPECT_DOUBLE_EQ(upradj.prmfac(36), 1.0);
  EXPECT_EQ(priusr.prmapl, 1);
  EXPECT_EQ(pradj.prsta, 1);
}

TEST_F(PriorFactors, UserFactorsStartingAfterTheBackcasts) {
  // Two backcasts: the user factors start two months after the first factor.
  userprm(24, d(1990, 1), 1.1, 1);
  upradj.prmfac(1) = 1.2;
  ASSERT_TRUE(run(24, 12, d(1990, 1), 0, 2));
  EXPECT_EQ(adjcmn.bgadj(1), 1989);
  EXPECT_EQ(adjcmn.bgadj(2), 11);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 1.0);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(2), 1.0);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(3), 1.2);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(4), 1.1);
  EXPECT_EQ(priusr.nprm, 26);
  EXPECT_EQ(priusr.bgprm(1), 1989);
  EXPECT_EQ(priusr.bgprm(2), 11);
  EXPECT_DOUBLE_EQ(upradj.prmfac(3), 1.2);
  EXPECT_EQ(priusr.prmapl, 1);
  EXPECT_EQ(adjcmn.padpos, 3);
}

TEST_F(PriorFactors, UserFactorsStartingBeforeTheFactors) {
  userprm(36, d(1989, 1), 1.0, 1);
  upradj.prmfac(13) = 1.3;  // 1990.Jan
  ASSERT_TRUE(run(24, 12, d(1990, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(1), 1.3);
  EXPECT_EQ(priusr.prmapl, 13);
}

TEST_F(PriorFactors, DifferencesAreAdded) {
  adjcmn.padmod = 2;
  userprm(12, d(1990, 1), 0.0, 2);
  pradj.prtype(1) = 1;
  priusr.ntmp = 12;
  priusr.bgtmp = d(1990, 1);
  for (i32 k = 1; k <= 12; ++k) upradj.tmpfac(k) = k;
  ASSERT_TRUE(run(12, 12, d(1990, 1), 0, 0));
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(5), 5.0);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(13), 0.0);
  EXPECT_DOUBLE_EQ(upradj.tmpfac(24), 0.0);
  EXPECT_EQ(priusr.tmpapl, 1);
}

TEST_F(PriorFactors, LengthOfMonthWithUserFactorsAndTitle) {
  pradj.adjtyp = 2;
  userprm(24, d(2000, 1), 2.0, 1);
  priusr.prmttl.set("Strike");
  priusr.lprttl = 6;
  ASSERT_TRUE(run(24, 12, d(2000, 1), 0, 0));
  EXPECT_EQ(std::string(priusr.prmttl.data(), 10), "Strike+LOM");
  EXPECT_EQ(priusr.lprttl, 10);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(2), 2.0 * 29.0 / 30.4375);  // 2000.Feb
}

TEST_F(PriorFactors, UserFactorsMustCoverTheSpan) {
  userprm(12, d(1990, 1), 1.0, 1);
  pradj.prtype(1) = 1;
  priusr.ntmp = 12;
  priusr.bgtmp = d(1990, 1);
  bool ok = run(24, 12, d(1990, 1), 0, 0);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(pradj.prsta, 0);
  EXPECT_NE(errfile().find(" ERROR: span end date, 1991.Dec, must end on or before \n"
                           "        temporary adjustments end date, 1990.Dec.\n"),
            std::string::npos)
      << errfile();
}

TEST_F(PriorFactors, NonPositiveRatioStopsTheRun) {
  userprm(24, d(1990, 1), 1.0, 1);
  upradj.prmfac(5) = 0.0;
  run(24, 12, d(1990, 1), 0, 0);
  EXPECT_TRUE(fcnerr);
  EXPECT_EQ(errfile(),
            " ERROR: Prior adjustment factors expressed as ratios cannot have values\n"
            "        less than or equal to zero.\n"
            "  \n"
            "        Check the permanent prior adjustment factors given in your spec file.\n");
  fcnerr = false;
  userprm(24, d(1990, 1), 100.0, 0);
  upradj.prmfac(3) = -5.0;
  run(24, 12, d(1990, 1), 0, 0);
  EXPECT_TRUE(fcnerr);
  EXPECT_NE(errfile().find("expressed as percentages cannot have values"), std::string::npos);
}

TEST_F(PriorFactors, FullLengthSpanStaysInsideTheArrays) {
  // A span of the full 840 observations: the factors reach a year past it.
  userprm(840, d(1930, 1), 1.5, 1);
  pradj.adjtyp = 2;
  ASSERT_TRUE(run(840, 12, d(1930, 1), 0, 0));
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(adjcmn.nadj, 852);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(840), 1.5 * 31.0 / 30.4375);  // 1999.Dec
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(852), 31.0 / 30.4375);        // 2000.Dec, neutral user
  EXPECT_DOUBLE_EQ(upradj.prmfac(852), 1.0);
  // With backcasts as well the extent is held at the store's bound.
  userprm(840, d(1930, 1), 1.5, 1);
  ASSERT_TRUE(run(840, 12, d(1930, 1), 0, 24));
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(adjcmn.nadj, 852);
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(24), 1.0 * 31.0 / 30.4375);  // 1929.Dec: before the user data
  EXPECT_DOUBLE_EQ(adjcmn.adjfac(25), 1.5 * 31.0 / 30.4375);
}

}  // namespace
}  // namespace tvka::testing
