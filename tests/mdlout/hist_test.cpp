// The residual histogram: the bins at their edges, the scale of the bars,
// the list of extreme residuals with their dates, the accessible tables,
// the summary; and the order statistics medabs and hinge.
#include "mdlout/hist.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/mdlout/rptfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using namespace rpttest;

// Each test fills v through run, which also sets the span length in the shared cmdldt before it
// calls hist, and then compares whole captured lines of print or error output. The dates start at
// 1990.Jan with period 12, and the residuals count as the last ones of the span, so a span longer
// than the sample moves each date forward by the difference. The last two tests call medabs and
// hinge directly and print nothing.
class Hist : public Report {
 protected:
  farr<double, 1, 1000> v{};
  void run(const dvec& x, i32 nspobs) {
    for (size_t i = 0; i < x.size(); ++i) v(static_cast<int>(i) + 1) = x[i];
    spnset(cmdldt.nspobs, nspobs);
    hist(v.view(), idate{{1990, 1}}, 12, static_cast<i32>(x.size()), 0, 79);
  }
};

// 43 residuals whose median is 0 and whose median absolute value is 1, so
// that the robust standard deviation is 1.49 and 3.25 x 1.49 standardizes
// to exactly 3.25.
dvec edges() {
  // One zero, 20 pairs of 1 and -1 and the two edge values make 43, so both medians are the 22nd
  // value in order: 0 among the residuals and 1 among their absolute values.
  dvec x{0.0};
  for (int k = 0; k < 20; ++k) {
    x.push_back(1.0);
    x.push_back(-1.0);
  }
  x.push_back(-3.25 * 1.49);  // the lower edge: the first inner bin
  // Placed at index 5 so that it becomes residual 6; the dates expected in the tests below depend
  // on this position.
  x.insert(x.begin() + 5, 3.25 * 1.49);  // the upper edge: the outlier bin
  return x;
}

TEST_F(Hist, BinEdgesAtThreeAndAQuarter) {
  run(edges(), 50);
  const lines want = {
      " Histogram of the Standardized and Mean-Centered Residuals",
      "",
      "  Standard",
      "  Deviations     Frequency",
      "       -3 +#",
      "          |",
      "       -2 +",
      "          |",
      "       -1 +",
      "          |####################",
      "        0 +#",
      "          |####################",
      "        1 +",
      "          |",
      "        2 +",
      "          |",
      "        3 +",
      "",
      "  Outlier [#",
      "",
      "  One '#'= 1 observation[s]",
      "",
      "  Residuals with |t|>3.25",
      "",
      "  Obs       t-value",
      "  -----------------",
      // residual 6 of the last 43 of a span of 50 from 1990.Jan: observation
      // 13, 1991.Jan
      "  1991.Jan     3.25",
      "",
      " Summary Statistics for the Unstandardized Residuals",
      "",
      "  Minimum" + std::string(11, ' ') + fx(-3.25 * 1.49, 15, 3),
      "  Maximum" + std::string(11, ' ') + fx(3.25 * 1.49, 15, 3),
      "  Median" + std::string(12, ' ') + fx(0.0, 15, 3),
      "  Robust Std Dev" + std::string(4, ' ') + fx(1.49, 15, 3),
  };
  EXPECT_EQ(outl(), want);
}

// The bins are half a unit apart, so the row of -3 at offset 6 puts -0.5 at offset 11 and 3 at
// offset 18. A residual of -1 standardizes to -1 / 1.49 = -0.67, which is nearest to -0.5, hence
// the 20 there.
TEST_F(Hist, AccessibleTables) {
  rote.lacces = true;
  run(edges(), 43);
  const lines l = outl();
  int at = find(l, ":e.check.hst");
  ASSERT_GE(at, 0);
  EXPECT_EQ(l[at + 1], ":b.check.hst.table");
  EXPECT_EQ(l[at + 2], " Tabular Histogram of the Standardized and Mean-Centered Residuals");
  EXPECT_EQ(l[at + 6], "       -3" + std::string(11, ' ') + "  1");
  EXPECT_EQ(l[at + 7], "     -2.5" + std::string(11, ' ') + "  0");
  EXPECT_EQ(l[at + 11], "     -0.5" + std::string(11, ' ') + " 20");
  EXPECT_EQ(l[at + 18], "        3" + std::string(11, ' ') + "  0");
  EXPECT_EQ(l[at + 19], "  Outlier " + std::string(10, ' ') + "  1");
  EXPECT_EQ(l[at + 20], ":e.check.hst.table");
  EXPECT_EQ(l[at + 21], ":b.check.hst.outlier");
  // without a shift: the span has only these residuals
  EXPECT_GE(find(l, "  1990.Jun     3.25"), 0);
  EXPECT_GE(find(l, ":e.check.hst.outlier"), 0);
  EXPECT_GE(find(l, ":b.check.hst.hinge"), 0);
  EXPECT_EQ(l.back(), ":e.check.hst.hinge");
}

TEST_F(Hist, BarsScaledToTheWidth) {
  // 140 in one bin: one '#' for 3, a bar of 46
  dvec x(140, 0.0);
  // With 140 zeros and 140 tens in absolute value the median is (0 + 10) / 2 = 5, so the scale is
  // 7.45 and the tens fall at 1.34, in the bins of 1.5 and -1.5 with 70 each. The zeros keep the
  // longest bar: 140 / 3 = 46.67, cut to 46. At 2 for a mark it would take 70 marks after a label
  // of 11 characters, more than 79.
  for (int k = 0; k < 70; ++k) {
    x.push_back(10.0);
    x.push_back(-10.0);
  }
  run(x, 280);
  const lines l = outl();
  EXPECT_EQ(l[find(l, "        0 +" + std::string(46, '#'))], "        0 +" + std::string(46, '#'));
  EXPECT_GE(find(l, "  One '#'= 3 observation[s]"), 0);
}

TEST_F(Hist, AtMost210ExtremesListed) {
  dvec x;
  for (int k = 0; k < 150; ++k) {
    x.push_back(0.01);
    x.push_back(-0.01);
  }
  // The 300 small values are the majority, so the robust scale stays small but above 0, and each
  // of the 250 hundreds is extreme.
  for (int k = 0; k < 250; ++k) x.push_back(100.0);
  run(x, 550);
  const lines l = outl();
  const int at = find(l, "  Residuals with |t|>3.25");
  ASSERT_GE(at, 0);
  EXPECT_EQ(l[at + 1], "");
  EXPECT_EQ(l[at + 2], "  Only the first 210 of the 250 extreme residuals are shown.");
  EXPECT_EQ(l[at + 3], "");
  EXPECT_EQ(l[at + 4], "");
  EXPECT_EQ(l[at + 5], "  Obs       t-value");
  EXPECT_EQ(l[at + 7].substr(0, 10), "  2015.Jan");  // observation 301
  // The last row listed is observation 301 + 209 = 510, which is 509 months or 42 years and 5
  // months after 1990.Jan.
  EXPECT_EQ(l[at + 7 + 209].substr(0, 10), "  2032.Jun");
  EXPECT_EQ(l[at + 7 + 210], "");
}

TEST_F(Hist, NoScaleToStandardizeBy) {
  // Thirty zeros of 31 make the median absolute value 0. Nothing can be divided by that scale, so
  // a note replaces the histogram while the summary is still printed.
  dvec x(30, 0.0);
  x.push_back(2.0);
  run(x, 31);
  EXPECT_EQ(outl(), (lines{
                        "",
                        " NOTE: The residual histogram is not shown: the robust standard deviation"
                        " of the",
                        "       residuals is 0.",
                        "",
                        " Summary Statistics for the Unstandardized Residuals",
                        "",
                        "  Minimum" + std::string(11, ' ') + fx(0.0, 15, 3),
                        "  Maximum" + std::string(11, ' ') + fx(2.0, 15, 3),
                        "  Median" + std::string(12, ' ') + fx(0.0, 15, 3),
                        "  Robust Std Dev" + std::string(4, ' ') + fx(0.0, 15, 3),
                    }));
}

TEST_F(Hist, MoreThanTheWorkArrayStopsTheRun) {
  // The fixture's array holds 1000, so the limit of 912 met here is that of hist itself. The run
  // must stop before anything is printed.
  EXPECT_THROW(run(dvec(913, 1.0), 913), run_abort);
  EXPECT_TRUE(contains(err(), " Work array too small   912 <   913\n"));
  EXPECT_EQ(out(), "");
}

TEST_F(Hist, MedianOfAbsoluteValues) {
  const farr<double, 1, 4> a{{3.0, -1.0, 2.0, -4.0}};
  // An even count averages the two middle absolute values, here 2 and 3. An odd count takes the
  // middle one, and a count of 0 gives 0.
  EXPECT_EQ(medabs(a.view(), 4), 2.5);
  const farr<double, 1, 3> b{{-5.0, 1.0, 2.0}};
  EXPECT_EQ(medabs(b.view(), 3), 2.0);
  EXPECT_EQ(b(1), -5.0);  // not changed
  EXPECT_EQ(medabs(b.view(), 0), 0.0);
}

TEST_F(Hist, Hinges) {
  farr<double, 1, 10> x{};
  farr<double, 1, 5> s{};
  double cut = -1.0;
  // Filled in descending order, 9 down to 1, to show that the input need not be sorted.
  for (int k = 1; k <= 9; ++k) x(k) = 10 - k;
  hinge(x.view(), 9, s, cut, 0);
  auto five = [&] { return dvec{s(1), s(2), s(3), s(4), s(5)}; };
  EXPECT_EQ(five(), (dvec{1, 3, 5, 7, 9}));
  EXPECT_EQ(cut, -1.0);
  for (int k = 1; k <= 8; ++k) x(k) = k;
  hinge(x.view(), 8, s, cut, 0);
  // With 8 values the halves are 1 to 4 and 5 to 8, whose medians are 2.5 and 6.5. With 9 the
  // middle value belongs to both halves, which gives 3 and 7.
  EXPECT_EQ(five(), (dvec{1, 2.5, 4.5, 6.5, 8}));
  for (int k = 1; k <= 10; ++k) x(k) = k;
  // A last argument of 0 left cut alone above; other values set it. The results do not move in one
  // direction with the argument, so each of the three cases needs its own check.
  hinge(x.view(), 10, s, cut, 5);
  EXPECT_EQ(cut, 9.0);
  hinge(x.view(), 10, s, cut, 4);
  EXPECT_EQ(cut, 6.0);
  hinge(x.view(), 10, s, cut, 2);
  EXPECT_EQ(cut, 8.0);
}

}  // namespace
}  // namespace tvka
