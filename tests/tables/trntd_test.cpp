// The trend table with marks, F 4 (the trading-day factors by month class)
// and the A 2 prior-factor tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/codes.h"
#include "tables/special.h"
#include "tests/tables/tabfix.h"
#include "util/lists.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using tabtest::find;
using tabtest::lines;
using tabtest::slurp;
using tabtest::TableTest;

class SpecialTrend : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    lntadj.adjtd = lntadj.adjhol = lntadj.adjao = lntadj.adjls = lntadj.adjtc = 0;
    lntadj.adjsea = lntadj.adjusr = 0;
  }
};

// A trend from the third month: blank cells before it, averages of the
// months present, the mean over all positions, the footnote.
TEST_F(SpecialTrend, TrendTableWithMarks) {
  optxin.kmode = mdadd;
  optxin.nhend = 13;
  optxdp.rtic = 1.0;
  formats(40.0, 1.0);
  farr<char, 1, 840> m;
  m.fill(' ');
  // Position 1 is January 1990, so the values start in March 1990 and end with 20 in August 1991.
  // As each value equals its position, the expected sums and means can be worked out by hand.
  for (int t = 3; t <= 20; ++t) x(t) = t;
  m(7) = '*';
  prttrn(x, m, 3, 20, 12, tc_lnt_d12);
  const lines l = output();
  // the mark takes the column after each value
  const int r = find(l, "  1990" + std::string(4 + 18 + 5, ' ') + "3.0      4.0      5.0      6.0 ");
  ASSERT_GE(r, 0) << tabtest::slurp(dir + "/run.out");
  // The row total covers only the months present: 3 + 4 + ... + 12 = 75.
  EXPECT_EQ(l[r + 1], "               7.0*     8.0      9.0     10.0     11.0     12.0           75.0");
  EXPECT_EQ(l[r + 4], "              19.0     20.0" + std::string(1 + 4 * 9 + 4 + 5, ' ') + "132.0");
  // every month occurring in the span has its mean
  EXPECT_EQ(l[r + 6], " AVGE         13.0     14.0      9.0     10.0     11.0     12.0 ");
  EXPECT_EQ(l[r + 7], "              13.0     14.0      9.0     10.0     11.0     12.0 ");
  // The total is 75 + 132 = 207, and 207 / 18 = 11.5. The deviation divides by n: sqrt(323 / 12) =
  // 5.19 prints as 5.2, where n - 1 would give 5.3.
  EXPECT_EQ(l[r + 9], "  Table Total-        207.0   Mean-       11.5   Std. Dev.-        5.2");
  EXPECT_EQ(l[l.size() - 2], "   * - Trend cycle estimate that had a negative value replaced by");
  EXPECT_EQ(l.back(), "       Tavisk.");
}

TEST_F(SpecialTrend, TradingDayFactorsF4) {
  optxin.ndec = 1;
  formats(110.0, 90.0);
  // Entries 1 to 7 feed the row of 30-day months and 8 to 14 that of 31-day months, so the printed
  // rows show which entry went where: 100.80 is entry 8.
  for (int k = 1; k <= 21; ++k) cmdltd.mtdfac(k) = 100.0 + 0.1 * k;
  cmdltd.mtdfac(3) = -999.0;  // a class without a factor among the first 14
  // Asks for the length-of-month block, whose February factors compare with the mean February of
  // 28.25 days: 2900 / 28.25 = 102.65 and 2800 / 28.25 = 99.12. The flag stays set for the
  // additive run below, which prints no such block.
  cpktd.tdlpy = true;
  prtdtb(2, tc_lnt_tdy);
  const lines l = output();
  const lines want = {
      "",
      " F 4.  Multiplicative Trading Day Component Factors:",
      "       Day of Week and Leap Year Factors",
      "",
      "",
      "      Day of Week Component for regARIMA Trading Day Factors:",
      "",
      "                                       months starting on:",
      "                     Mon      Tue      Wed      Thu      Fri      Sat      Sun",
      " 31-day months     100.80   100.90   101.00   101.10   101.20   101.30   101.40",
      " 30-day months     100.10   100.20 ********   100.40   100.50   100.60   100.70",
      " Leap year Feb.  ******** ******** ******** ******** ******** ******** ********",
      "",
      "",
      "      Nonseasonal component of length of month effect (\"Leap Year\" factors):",
      "",
      "  31-day months   100.00                 ",
      "  30-day months   100.00                 ",
      "  Leap year Feb.  102.65  100*(29/28.25) ",
      "  Non-Leap Feb.    99.12  100*(28/28.25) ",
  };
  // The leap-year February row is expected as asterisks even though entries 15 to 21 held 101.5 to
  // 102.1 before the call.
  EXPECT_EQ(l, want);
  // the factor records keep their marks for whoever reads them next
  EXPECT_EQ(cmdltd.mtdfac(22), -999.0);
  EXPECT_EQ(cmdltd.mtdfac(3), -999.0);
  // quarterly: four rows; additive: its own title, no leap-year block
  reopen();
  optxin.nper = 4;
  optxin.kmode = mdadd;
  // With lacces set the table is enclosed in a ":b." and an ":e." line, which is why the rows
  // below are counted from the end: the four quarter classes take the places from size - 5 to size
  // - 2.
  rote.lacces = true;
  formats(110.0, 90.0);
  prtdtb(2, tc_lnt_tdy);
  const lines q = output();
  EXPECT_EQ(q[0], ":b.lnt.tdy");
  EXPECT_EQ(q[2], "  F4.  Additive Day of the Week Trading Day Component Factors");
  // The factors are still those of the monthly run, entries 8 to 14, now printed with one decimal
  // instead of two.
  EXPECT_EQ(q[q.size() - 5], " 92-day quarters    100.8    100.9    101.0    101.1    101.2    101.3    101.4");
  EXPECT_EQ(q[q.size() - 2].substr(0, 16), " Non-Leap Q1    ");
  EXPECT_EQ(q.back(), ":e.lnt.tdy");
}

TEST_F(SpecialTrend, PriorFactorTables) {
  optxin.kiter = 1;
  optxin.kmode = mdmult;
  formats(1.2, 0.8);
  priusr.ntmp = priusr.nprm = 1;
  priusr.tmpapl = 1;
  priusr.prmapl = 1;
  srs840 p;
  for (int t = 1; t <= 24; ++t) {
    p(t) = 1.1;
    upradj.tmpfac(t) = 1.25;
    upradj.prmfac(t) = 0.8;
    orisrs.oriprm(t) = 100.0;
  }
  for (i32 code : {tc_transform_a2, tc_transform_a2p, tc_transform_a2t}) ctbllg.prttab(code) = true;
  // Only A 2.P is marked for saving, so run.a2p is the file looked for at the end.
  ctbllg.savtab(tc_transform_a2p) = true;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 24);
  spnset(foscmn.posffc, 24);
  prtadj(p, 1, 24, 24, false);
  const lines l = output();
  const int a2 = find(l, " A 2  Prior-adjustment factors");
  const int a2t = find(l, " A 2.T  Temporary prior-adjustment factors");
  const int a2p = find(l, " A 2.P  Permanent prior-adjustment factors");
  EXPECT_GE(a2, 0);
  // The temporary factors print before the permanent ones, whatever the order in which the tables
  // were switched on.
  EXPECT_GT(a2t, a2);
  EXPECT_GT(a2p, a2t);
  for (int t = 1; t <= 24; ++t) {
    // The two factors multiply to 1, so dividing 100 by both leaves 100, while dividing by 0.8
    // alone gives 125. The 1.1 in p enters neither result.
    EXPECT_DOUBLE_EQ(orisrs.oripp(t), 125.0) << t;
    EXPECT_DOUBLE_EQ(orisrs.oripa(t), 100.0) << t;
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/run.a2p"));
}

}  // namespace
}  // namespace tvka
