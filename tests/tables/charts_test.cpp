// Line-printer charts: a tiny chart drawn by hand, the scale, the kinds.
#include <gtest/gtest.h>

#include <string>

#include "records/codes.h"
#include "tables/charts.h"
#include "tests/tables/tabfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using tabtest::find;
using tabtest::lines;
using tabtest::TableTest;

class Chart : public TableTest {
 protected:
  void draw(i32 code, i32 nser, const char* t1, const char* t2 = "") {
    farr<ftext<150>, 1, 2> t;
    farr<i32, 1, 2> n{};
    t(1).set(t1);
    t(2).set(t2);
    n(1) = t(1).used();
    n(2) = t(2).used();
    chrt(t, n, code, nser, chrtin.nper);
  }
};

// Eight quarters 10, 20, 30, 40, 10, 20, 30, 40 as a plain time chart:
// ten columns, the points on lines 54, 37, 20 and 2, dotted grid lines and
// year columns, the axis values on every fourth line.
TEST_F(Chart, TinyQuarterlyChartByHand) {
  optxin.nper = 4;
  for (int t = 1; t <= 8; ++t) x(t) = 10.0 * ((t - 1) % 4 + 1);
  grzlst(1, 8, 1990, x, x, 0, 4, false);
  draw(1, 1, "Quarters");
  lines want;
  want.push_back(" Quarters");
  want.push_back("++++++++++I++++++++I");
  for (int ln = 2; ln <= 54; ++ln) {
    std::string g = "I.   .   I";
    if (ln == 10 || ln == 22 || ln == 34 || ln == 46) g = "I........I";
    if (ln == 2) g = "I.  4.  4I";
    if (ln == 20) g = "I. 3 . 3 I";
    if (ln == 37) g = "I.2  .2  I";
    if (ln == 54) g = "I1   1   I";
    if ((ln - 2) % 4 == 0) {
      char v[16];
      std::snprintf(v, sizeof v, "%10.2f", 10.0 + (54 - ln) * 30.0 / 52.0);
      want.push_back(v + g + v);
    } else {
      want.push_back(std::string(10, ' ') + g);
    }
  }
  want.push_back("          I++++++++I");
  want.push_back("           1990");
  EXPECT_EQ(output(), want);
  EXPECT_EQ(chrtdp.ymin, 10.0);
  EXPECT_EQ(chrtdp.ymax, 40.0);
  EXPECT_EQ(chrtin.iyrlab(1), 1990);
}

TEST_F(Chart, MissingValuesStayOutOfTheScale) {
  for (int t = 1; t <= 24; ++t) x(t) = 1.0 + 0.01 * t;
  x(5) = -999.0;
  grzlst(1, 24, 1990, x, x, 0, 12, true);
  EXPECT_NEAR(chrtdp.ymin, 101.0, 1e-12);
  EXPECT_NEAR(chrtdp.ymax, 124.0, 1e-12);
  draw(1, 1, "t");
  const lines l = output();
  // May 1990 is not plotted: column 6 holds only grid
  for (int k = 2; k <= 56; ++k) EXPECT_NE(l[k][10 + 5], 'm') << k;
  // a constant series or no data: no chart
  reopen();
  for (int t = 1; t <= 24; ++t) x(t) = 5.0;
  grzlst(1, 24, 1990, x, x, 0, 12, false);
  draw(1, 1, "t");
  EXPECT_EQ(outtext(), "");
}

TEST_F(Chart, LargeValuesTakeExponentLabels) {
  for (int t = 1; t <= 12; ++t) x(t) = 2.5e6 * t;
  grzlst(1, 12, 1990, x, x, 0, 12, false);
  draw(1, 1, "big");
  const lines l = output();
  EXPECT_EQ(l[2].substr(0, 10), "0.3000E+08");
  EXPECT_EQ(l[54].substr(0, 10), "0.2500E+07");
}

TEST_F(Chart, SpectrumColumns) {
  for (int t = 1; t <= 61; ++t) x(t) = t == 12 ? 5.0 : 1.0 + 0.01 * t;
  grzlst(1, 61, 1, x, x, 0, 1, false);
  chrtin.nper = 10;
  draw(20, 1, "spectrum");
  const lines l = output();
  const std::string& g = l[30];
  for (int c = 12; c <= 62; c += 10) EXPECT_EQ(g[10 + c - 1], 'S') << c;
  EXPECT_EQ(g[10 + 44 - 1], 'T');
  EXPECT_EQ(g[10 + 54 - 1], 'T');
  EXPECT_EQ(g[10 + 13 - 1], '*');  // the bar of point 12 keeps its S column
  EXPECT_EQ(l.back(), "          S=SEASONAL FREQUENCIES, T=TRADING DAY FREQUENCIES");
}

// The adjustment chart shows the last 9 years; D 11.G names what the
// adjusted series is also adjusted for.
TEST_F(Chart, AdjustmentChartOfTheLastNineYears) {
  lntadj = lntadj_t{0, 0, 0, 0, 0, 0, 0, false};
  lntadj.finao = lntadj.finls = true;
  for (int t = 1; t <= 144; ++t) x(t) = 100.0 + t;
  lntplt(x, x, 1, 144, tc_lnt_sap, 0, false, 1, 1);
  const lines l = output();
  EXPECT_EQ(l[0], " D 11.G  Plot of the final seasonally adjusted data");
  // the subtitle "        (also adjusted for AO & LS outlier)" after one blank
  EXPECT_EQ(l[1], "         (also adjusted for AO & LS outlier)");
  EXPECT_EQ(l[2], "++++++++++I" + std::string(108, '+') + "I");
  EXPECT_EQ(chrtin.npts, 108);
  EXPECT_EQ(chrtin.iyrf, 1993);
  EXPECT_EQ(l.back().substr(0, 15), "           1993");
  EXPECT_EQ(chrtin.iyrlab(9), 2001);
  // nothing in a hidden pass
  reopen();
  spnset(hiddn.lhiddn, true);
  lntplt(x, x, 1, 144, tc_lnt_sap, 0, false, 1, 1);
  EXPECT_EQ(outtext(), "");
}

TEST_F(Chart, AveragesAndPerPeriodCharts) {
  // bars about 100 in percent: the reference line must lie in the range
  for (int t = 1; t <= 24; ++t) x(t) = 1.05 + 0.001 * t;
  grzlst(1, 24, 1990, x, x, 0, 12, true);
  draw(29, 1, "averages");
  EXPECT_EQ(outtext(), "");
  EXPECT_EQ(errtext(),
            "  \n NOTE: Cannot generate plot since expected value of average not in plotting "
            "range.\n");
  // one block per month of two years each, about the month's mean
  for (int t = 1; t <= 24; ++t) x(t) = (t - 1) % 12 + (t > 12 ? 1.0 : 0.0);
  grzlst(1, 24, 1990, x, x, 0, 12, false);
  draw(17, 1, "per period");
  const lines l = output();
  EXPECT_EQ(l[1], "++++++++++I" + std::string(24, '+') + "I");
  EXPECT_EQ(l.back(), std::string(19, ' ') + "1990  TO  1991");
  EXPECT_EQ(l[2].substr(0, 10), "   12.0000");
}

}  // namespace
}  // namespace tvka
