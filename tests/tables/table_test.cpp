// The table printer: whole tables checked line by line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "records/codes.h"
#include "tables/table.h"
#include "tests/tables/tabfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using tabtest::find;
using tabtest::lines;
using tabtest::TableTest;

const std::string dash77 = " " + std::string(77, '-');

class Table : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // no regression effects: the tables have no subheadings
    lntadj.adjtd = lntadj.adjhol = lntadj.adjao = lntadj.adjls = lntadj.adjtc = 0;
    lntadj.adjsea = lntadj.adjusr = 0;
  }
  // Two years of monthly seasonal factors 0.915 .. 1.08 (the second year
  // 0.001 higher) and a third year of projected factors.
  void factors() {
    for (int t = 1; t <= 36; ++t) x(t) = 0.9 + ((t - 1) % 12 + 1) * 0.015 + (t > 12 ? 0.001 : 0.0);
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 24);
    spnset(foscmn.posffc, 24);
    optxin.ndec = 0;
    optxin.ksfilt = sf3x3;
    optxin.ksfper.fill(sf3x3);
    optxin.ksfcur = 2;
  }
};

// D 10 of a multiplicative run: percent scaling with one decimal, the
// filter line, an average row, summary lines about 100, and one year of
// projected factors.
TEST_F(Table, MonthlySeasonalFactorsLineByLine) {
  factors();
  formats(1.08, 0.915);
  table(x, 1, 24, 10, 1, 1, fvec<const double>(), tc_lnt_d10);
  const std::string head =
      "                Jan      Feb      Mar      Apr      May      Jun";
  const std::string head2 =
      "                Jul      Aug      Sep      Oct      Nov      Dec        AVGE  ";
  const lines want = {
      "",
      " D 10  Final seasonal factors",
      "  From  1990.Jan to 1991.Dec",
      "  Observations         24",
      "  Seasonal filter    3 x 3    moving average",
      dash77,
      head,
      head2,
      dash77,
      "  1990         91.5     93.0     94.5     96.0     97.5     99.0",
      "              100.5    102.0    103.5    105.0    106.5    108.0          99.8",
      "",
      "  1991         91.6     93.1     94.6     96.1     97.6     99.1",
      "              100.6    102.1    103.6    105.1    106.6    108.1          99.8",
      "",
      "  AVGE         91.5     93.1     94.5     96.0     97.5     99.0",
      "              100.6    102.0    103.6    105.0    106.5    108.0",
      "",
      "  Table Total-      2395.20   Mean-      99.80   Std. Dev.-       5.18",
      "                              Min -      91.50        Max -     108.10",
      "",
      " D 10.A  Final seasonal component forecasts",
      "  From  1992.Jan to 1992.Dec",
      "  Observations         12",
      dash77,
      head,
      head2,
      dash77,
      "  1992         91.6     93.1     94.6     96.1     97.6     99.1",
      "              100.6    102.1    103.6    105.1    106.6    108.1          99.8",
      "",
  };
  EXPECT_EQ(output(), want);
  // the deviation is the root mean square distance from 100
  double ss = 0.0;
  for (int t = 1; t <= 24; ++t) ss += (100.0 * x(t) - 100.0) * (100.0 * x(t) - 100.0);
  EXPECT_NEAR(std::sqrt(ss / 24.0), 5.18, 0.005);
}

// The same table with -w: twelve values per line.
TEST_F(Table, MonthlyWideOneLinePerYear) {
  factors();
  formats(1.08, 0.915, true);
  table(x, 1, 24, 10, 1, 1, fvec<const double>(), tc_lnt_d10);
  const lines l = output();
  const std::string dash = " " + std::string(131, '-');
  const int h = find(l, dash);
  ASSERT_GE(h, 0);
  EXPECT_EQ(l[h + 1],
            "                Jan      Feb      Mar      Apr      May      Jun      Jul      Aug"
            "      Sep      Oct      Nov      Dec        AVGE  ");
  EXPECT_EQ(l[h + 3],
            "  1990         91.5     93.0     94.5     96.0     97.5     99.0    100.5    102.0"
            "    103.5    105.0    106.5    108.0          99.8");
  EXPECT_EQ(l[h + 4], "");
  EXPECT_EQ(find(l, "               Table Total-      2395.20        Mean-      99.80        "
                    "Std. Deviation-       5.18"),
            h + 9);
  EXPECT_EQ(l[h + 10], std::string(48, ' ') + "Min -      91.50                  Max -     108.10");
}

// An additive quarterly D 11 from the second quarter to a first quarter:
// blank cells outside the span, sums of the quarters present.
TEST_F(Table, QuarterlyFromSecondQuarterLineByLine) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  optxin.ndec = 1;
  for (int t = 1; t <= 40; ++t) x(t) = 1000.0 + 10.0 * t + (t % 4) * 0.5;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 2);
  spnset(foscmn.poslob, 9);
  spnset(foscmn.posffc, 9);
  formats(1100.0, 1000.0);
  table(x, 2, 9, 11, 1, 2, fvec<const double>(), tc_lnt_e18);
  const std::string dash = " " + std::string(78, '-');
  const lines want = {
      "",
      " E 18  Final adjustment ratios",
      "  From      1990.2 to 1992.1",
      "  Observations          8",
      dash,
      "                   1st          2nd          3rd          4th          TOTAL  ",
      dash,
      "  1990                       1021.0       1031.5       1040.0           3092.5",
      "",
      "  1991          1050.5       1061.0       1071.5       1080.0           4263.0",
      "",
      "  1992          1090.5                                                  1090.5",
      "",
      "  AVGE          1070.5       1041.0       1051.5       1060.0",
      "",
      "  Table Total-           8446.0   Mean-         1055.8   Std. Dev.-           22.8",
      "                                  Min -         1021.0        Max -         1090.5",
  };
  EXPECT_EQ(output(), want);
}

TEST_F(Table, QuarterlyWide) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  for (int t = 1; t <= 40; ++t) x(t) = 1000.0 + 10.0 * t + (t % 4) * 0.5;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 2);
  spnset(foscmn.poslob, 9);
  spnset(foscmn.posffc, 9);
  formats(1100.0, 1000.0, true);
  table(x, 2, 9, 11, 1, 2, fvec<const double>(), tc_lnt_e18);
  const lines l = output();
  const int h = find(l, " " + std::string(120, '-'));
  ASSERT_GE(h, 0);
  EXPECT_EQ(l[h + 1], std::string(28, ' ') + "1st                  2nd                  3rd     "
                                             "             4th                    TOTAL  ");
  EXPECT_EQ(l[h + 3], "  1990" + std::string(40, ' ') + "1021.0               1031.5   "
                                                          "            1040.0                     3092.5");
}

// A monthly table from April to February of the next year but one: the
// first row leaves January to March blank, the last March to December.
TEST_F(Table, AprilToFebruaryLeavesTheEndsBlank) {
  optxin.kmode = mdadd;
  optxin.ndec = 1;
  for (int t = 1; t <= 36; ++t) x(t) = t;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 4);
  spnset(foscmn.poslob, 26);
  spnset(foscmn.posffc, 26);
  formats(30.0, 1.0);
  table(x, 4, 26, 11, 1, 2, fvec<const double>(), tc_lnt_e18);
  const lines l = output();
  // three blank cells of 9 columns, then April
  const int r = find(l, "  1990" + std::string(4 + 27 + 6, ' ') + "4.0      5.0      6.0");
  ASSERT_GE(r, 0);
  EXPECT_EQ(l[r + 1], "                7.0      8.0      9.0     10.0     11.0     12.0          "
                      "72.0");
  EXPECT_EQ(l[r + 6], "  1992         25.0     26.0" + std::string(36, ' '));
  EXPECT_EQ(l[r + 7], std::string(10 + 54 + 4 + 6, ' ') + "51.0");
  // every period has values over the span: a full average row
  EXPECT_EQ(l[r + 9], "  AVGE         19.0     20.0     15.0     10.0     11.0     12.0");
}

TEST_F(Table, MissingValuesPrintAsAsterisksWithoutSummaries) {
  optxin.kmode = mdadd;
  missvl.missng = true;
  for (int t = 1; t <= 24; ++t) x(t) = 10.0 + t;
  x(5) = missvl.mvval;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 24);
  spnset(foscmn.posffc, 24);
  formats(40.0, 10.0);
  table(x, 1, 24, 1, 1, 1, fvec<const double>(), tc_series_a1);
  const lines l = output();
  const std::string dash = " " + std::string(63, '-');
  const lines want = {
      "",
      " A 1  Time series data (for the span analyzed)",
      "  From  1990.Jan to 1991.Dec",
      "  Observations         24",
      dash,
      "                Jan      Feb      Mar      Apr      May      Jun",
      "                Jul      Aug      Sep      Oct      Nov      Dec",
      dash,
      "  1990         11.0     12.0     13.0     14.0 ********     16.0",
      "               17.0     18.0     19.0     20.0     21.0     22.0",
      "",
      "  1991         23.0     24.0     25.0     26.0     27.0     28.0",
      "               29.0     30.0     31.0     32.0     33.0     34.0",
      "",
  };
  EXPECT_EQ(l, want);
}

// With 0 decimals a half prints as the next larger whole number.
TEST_F(Table, HalvesAtZeroDecimals) {
  optxin.kmode = mdadd;
  optxin.ndec = 0;
  for (int t = 1; t <= 12; ++t) x(t) = 0.0;
  x(1) = 12.5;
  x(2) = -12.5;
  x(3) = 2.5;
  x(4) = -2.5;
  x(5) = 0.5;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 12);
  spnset(foscmn.posffc, 12);
  formats(12.5, -12.5);
  table(x, 1, 12, 13, 1, 5, fvec<const double>(), tc_lnt_d13);
  const lines l = output();
  EXPECT_GE(find(l, "  1990          13.     -12.       3.      -2.       1.       0."), 0);
}

// -r: a blank line only after the years ending in 4 and 9, and after the
// last; quarterly data after the years ending in 9.
TEST_F(Table, CompactPrintout) {
  optxin.kmode = mdadd;
  rote.lcmpct = true;
  for (int t = 1; t <= 120; ++t) x(t) = t;
  formats(120.0, 1.0);
  table(x, 1, 120, 13, 1, 5, fvec<const double>(), tc_lnt_d13);
  lines l = output();
  int r = find(l, "  1990          1.0      2.0      3.0      4.0      5.0      6.0");
  ASSERT_GE(r, 0);
  for (int y = 0; y < 10; ++y) {
    const bool gap = y == 4 || y == 9;
    EXPECT_EQ(l[r + 2].empty(), gap) << 1990 + y;
    r += gap ? 3 : 2;
  }
}

TEST_F(Table, SuppressedInHiddenAndFirstPasses) {
  optxin.kmode = mdadd;
  for (int t = 1; t <= 24; ++t) x(t) = t;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 24);
  spnset(foscmn.posffc, 24);
  formats(24.0, 1.0);
  spnset(hiddn.lhiddn, true);
  table(x, 1, 24, 11, 1, 2, fvec<const double>(), tc_lnt_e18);
  EXPECT_EQ(outtext(), "");
  spnset(hiddn.lhiddn, false);
  // the first pass of the irregular regression: B 13 is left out, B 14 printed
  spnset(hiddn.ixreg, 2);
  optxin.kiter = 2;
  table(x, 1, 24, 13, 1, 5, fvec<const double>(), tc_lnt_b13);
  EXPECT_EQ(outtext(), "");
  table(x, 1, 24, 14, 1, 5, fvec<const double>(), tc_lntregression_b14);
  lines l = output();
  EXPECT_EQ(l[1].substr(0, 6), " B 14 ");
  EXPECT_GE(find(l, "  First pass - Estimating irregular regression effects"), 0);
  // with print1stpass both print
  reopen();
  rote.lprt1p = true;
  table(x, 1, 24, 13, 1, 5, fvec<const double>(), tc_lnt_b13);
  l = output();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1], " B 13  Irregular component, B iteration");
}

// A table without observations: the page header and the title only.
TEST_F(Table, NoObservationsPrintsTheTitle) {
  rote.lpage = true;
  rote.npage = 4;
  rote.srstit.set("Industrial production");
  rote.ntitle = 21;
  rote.pghfmt.set("(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
  formats(1.1, 0.9);
  table(x, 0, 0, 10, 1, 1, fvec<const double>(), tc_lnt_d10);
  const lines want = {
      "\f        Industrial production            PAGE   4, SERIES ipi",
      "",
      " D 10  Final seasonal factors",
  };
  EXPECT_EQ(output(), want);
  EXPECT_EQ(rote.npage, 5);
}

// -a: the key around the table and its forecast block; "series.a1" of a
// series with missing values is marked as such.
TEST_F(Table, AccessibleMarkers) {
  rote.lacces = true;
  factors();
  formats(1.08, 0.915);
  table(x, 1, 24, 10, 1, 1, fvec<const double>(), tc_lnt_d10);
  const lines l = output();
  EXPECT_EQ(l.front(), ":b.lnt.d10");
  EXPECT_EQ(l[2], " D10  Final seasonal factors");
  const int e = find(l, ":e.lnt.d10");
  ASSERT_GT(e, 0);
  EXPECT_EQ(l[e + 1], ":b.lnt.d10.fcst");
  EXPECT_EQ(l[e + 3], " D10.A  Final seasonal component forecasts");
  EXPECT_EQ(l.back(), ":e.lnt.d10.fcst");
  reopen();
  optxin.kiter = 1;
  missvl.missng = true;
  table(x, 1, 24, 1, 1, 1, fvec<const double>(), tc_series_a1);
  const lines m = output();
  EXPECT_EQ(m.front(), ":b.series.a1.missing");
  EXPECT_EQ(m.back(), ":e.series.a1.missing");
}

// Twelve forecasts after the span; a projected year that would run past
// the arrays is cut there.
TEST_F(Table, ForecastBlock) {
  optxin.kmode = mdadd;
  for (int t = 1; t <= 840; ++t) x(t) = t;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 24);
  spnset(foscmn.posffc, 36);
  formats(36.0, 1.0);
  optxin.kiter = 2;
  table(x, 1, 24, 1, 1, 1, fvec<const double>(), tc_series_b1);
  lines l = output();
  int f = find(l, " B 1.A  Forecasts of (prior adjusted) original series");
  ASSERT_GT(f, 0);
  EXPECT_EQ(l[f + 1], "  From  1992.Jan to 1992.Dec");
  EXPECT_EQ(l[f + 7], "  1992         25.0     26.0     27.0     28.0     29.0     30.0");
  EXPECT_EQ(l[f + 8], "               31.0     32.0     33.0     34.0     35.0     36.0          30.5");
  EXPECT_EQ(l.back(), "");
  // D 10 at the end of the arrays: no year past position 840
  reopen();
  optxin.kiter = 4;
  optxin.ksfcur = 2;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 834);
  spnset(foscmn.posffc, 834);
  table(x, 1, 834, 10, 1, 1, fvec<const double>(), tc_lnt_d10);
  l = output();
  f = find(l, " D 10.A  Final seasonal component forecasts");
  ASSERT_GT(f, 0);
  EXPECT_EQ(l[f + 1], "  From  2059.Jul to 2059.Dec");
  EXPECT_EQ(l[f + 2], "  Observations          6");
  // no forecast block for B 1 without forecasts
  reopen();
  optxin.kiter = 2;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 24);
  spnset(foscmn.posffc, 24);
  table(x, 1, 24, 1, 1, 1, fvec<const double>(), tc_series_b1);
  EXPECT_EQ(find(output(), " B 1.A  Forecasts of (prior adjusted) original series"), -1);
}

// E 4: years by two columns.
TEST_F(Table, RatiosOfAnnualTotals) {
  optxin.kiter = 5;
  optxin.ndec = 0;
  formats(1.1, 0.9);
  srs840 d;
  for (int k = 1; k <= 3; ++k) {
    x(k) = 100.0 + k;
    d(k) = 99.5 + k;
  }
  table(x, 1, 3, 4, 1, 1, std::as_const(d).view(), tc_lnt_e4);
  const std::string dash = " " + std::string(2 * 1 + 2 * 12 + 9, '-');
  const lines want = {
      "",
      " E 4  Ratios of annual totals",
      "  From          1990 to 1992",
      "  Observations          3",
      dash,
      " Year        Unmodified     Modified",
      "                  (D11)         (E3)",
      dash,
      "  1990           101.00       100.50",
      "",
      "  1991           102.00       101.50",
      "",
      "  1992           103.00       102.50",
      "",
  };
  EXPECT_EQ(output(), want);
}

// Log-additive tables show the exponentials; -999 and the missing-value
// code stay out of them.
TEST_F(Table, LogAdditiveShowsExponentials) {
  optxin.kmode = mdlogadd;
  missvl.missng = true;
  for (int t = 1; t <= 12; ++t) x(t) = std::log(1.0 + 0.01 * t);
  x(3) = -999.0;
  x(4) = missvl.mvval;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 12);
  spnset(foscmn.posffc, 12);
  formats(1.12, 1.01);
  table(x, 1, 12, 13, 1, 1, fvec<const double>(), tc_lnt_d13);
  const lines l = output();
  EXPECT_GE(find(l, "  1990        101.0    102.0 ******** ********    105.0    106.0"), 0);
}

}  // namespace
}  // namespace tvka
