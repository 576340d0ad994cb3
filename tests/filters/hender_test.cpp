// Henderson trend filters: symmetric weights against their published
// values, end weights worked by hand, the zero I/C ratio, the length choice
// and the repair of non-positive trend values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "filters/hender.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "tests/util/capture.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

TEST(Henderson, SymmetricWeightsMatchPublishedValues) {
  struct Case {
    int len;
    double w[7];  // centre first
  } cases[] = {
      {5, {0.55944, 0.29371, -0.07343}},
      {9, {0.33114, 0.26656, 0.11847, -0.00987, -0.04072}},
      {13, {0.24006, 0.21434, 0.14736, 0.06549, 0.0, -0.02786, -0.01935}},
  };
  for (const Case& c : cases) {
    srs840 w;
    hender(w, c.len);
    double sum = w(1);
    for (int j = 0; j <= c.len / 2; ++j) {
      EXPECT_NEAR(w(j + 1), c.w[j], 5e-6) << c.len << " lag " << j;
      if (j > 0) sum += 2 * w(j + 1);
    }
    EXPECT_NEAR(sum, 1.0, 1e-14) << c.len;
  }
  // every allowed length sums to one and is symmetric by construction
  for (int len = 3; len <= 101; len += 2) {
    srs840 w;
    hender(w, len);
    double sum = w(1);
    for (int j = 1; j <= len / 2; ++j) sum += 2 * w(j + 1);
    EXPECT_NEAR(sum, 1.0, 1e-12) << len;
  }
}

TEST(Henderson, FiveTermEndWeightsByHand) {
  // Weights -21 84 160 84 -21 over 286.  Last position (3 terms kept):
  // dropped weights S = 63/286, T = (2 84 - 3 21)/286 = 105/286, g = 2,
  // q = 1 + 2d, so a = (-105 u, 105, 181 + 105 u)/286 with u = d/(1+2d).
  srs840 w, a;
  hender(w, 5);
  EXPECT_NEAR(w(1), 160.0 / 286.0, 1e-15);
  EXPECT_NEAR(w(3), -21.0 / 286.0, 1e-15);
  const double r = 1.0;
  const double d = 4.0 / (3.141592654 * r * r);
  EXPECT_DOUBLE_EQ(hndprm(r), d);
  const double u = d / (1.0 + 2.0 * d);
  hndend(3, 5, w, a, d);
  EXPECT_NEAR(a(1), -105.0 * u / 286.0, 1e-15);
  EXPECT_NEAR(a(2), 105.0 / 286.0, 1e-15);
  EXPECT_NEAR(a(3), (181.0 + 105.0 * u) / 286.0, 1e-15);

  // ends on 1 4 9 16 25: the last value is a(3) 25 + a(2) 16 + a(1) 9,
  // the first is the mirror a(3) 1 + a(2) 4 + a(1) 9
  srs840 x, y;
  for (int k = 1; k <= 5; ++k) x(k) = k * k;
  y.fill(0.0);
  ends(y, x, 1, 5, 5, d);
  EXPECT_NEAR(y(5), a(3) * 25 + a(2) * 16 + a(1) * 9, 1e-13);
  EXPECT_NEAR(y(1), a(3) * 1 + a(2) * 4 + a(1) * 9, 1e-13);
  EXPECT_NEAR(y(5), 25.0 - (105.0 / 286.0) * (9 - 2 * u * 8), 1e-12);
  EXPECT_EQ(y(3), 0.0);  // the centre is not an end position
}

TEST(Henderson, EndWeightParameterSquaresTheRatioFirst) {
  // d = 4 / (pi R^2): R is squared before pi multiplies it.  For the ratio
  // 0.001 of the 7-term case, (pi R) R is one unit in the last place away.
  for (double r : {0.001, 0.002, 1.0, 3.5, 4.5, 0.37}) {
    volatile double rr = r * r;
    EXPECT_EQ(hndprm(r), 4.0 / (3.141592654 * rr)) << r;
  }
  volatile double pr = 3.141592654 * 0.001;
  EXPECT_NE(hndprm(0.001), 4.0 / (pr * 0.001));
}

TEST(Henderson, ZeroEndWeightRatioUsesTheStraightLineLimit) {
  // An I/C ratio of 0 must not be divided by: the end filters take their
  // limit, which keeps a straight line exactly.
  EXPECT_TRUE(std::isinf(hndprm(0.0)));
  srs840 x, y;
  for (int t = 1; t <= 40; ++t) x(t) = 3.0 + 0.5 * t;
  for (int len : {5, 9, 13, 23}) {
    double ratio = 0.0;
    y.fill(-1.0);
    hndtrn(y, x, 1, 40, len, ratio, true, false);
    for (int t = 1; t <= 40; ++t) {
      ASSERT_TRUE(std::isfinite(y(t))) << len << " " << t;
      EXPECT_NEAR(y(t), x(t), 1e-11) << len << " " << t;
    }
  }
  // the five-term limit by hand: u -> 1/2
  srs840 w, a;
  hender(w, 5);
  hndend(3, 5, w, a, hndprm(0.0));
  EXPECT_NEAR(a(1), -105.0 / 572.0, 1e-15);
  EXPECT_NEAR(a(3), 467.0 / 572.0, 1e-15);
}

TEST(Henderson, SevenTermFilterUsesFiveTermEnds) {
  rstall();
  srs840 x, y, w5, w7;
  for (int t = 1; t <= 20; ++t) x(t) = std::sin(0.7 * t) + 0.1 * t;
  double ratio = 4.5;
  hndtrn(y, x, 1, 20, 7, ratio, true, false);
  EXPECT_EQ(ratio, 0.001);
  hender(w5, 5);
  hender(w7, 7);
  EXPECT_NEAR(y(3), apply(x, 3, w5, 5), 1e-14);
  EXPECT_NEAR(y(18), apply(x, 18, w5, 5), 1e-14);
  EXPECT_NEAR(y(4), apply(x, 4, w7, 7), 1e-14);
  srs840 z;
  ends(z, x, 1, 20, 5, hndprm(0.001));
  EXPECT_NEAR(y(1), z(1), 1e-14);
  EXPECT_NEAR(y(20), z(20), 1e-14);

  // with true7term the 7-term end weights and the ratio are kept
  lntmsc.tru7tm = true;
  ratio = 4.5;
  hndtrn(y, x, 1, 20, 7, ratio, true, false);
  EXPECT_EQ(ratio, 4.5);
  ends(z, x, 1, 20, 7, hndprm(4.5));
  EXPECT_NEAR(y(3), z(3), 1e-14);
  lntmsc.tru7tm = false;
}

// The symmetric part of every length has, at every position, the bits of
// the one-position filter: over a window, and over more positions than one
// block of the side-by-side sums holds.  A filter into its own input is
// refused.
TEST(Henderson, SymmetricPartMatchesTheOnePositionFilter) {
  rstall();
  static farr<double, 1, 2000> x, y;
  for (int t = 1; t <= 2000; ++t) x(t) = 100.0 + 10.0 * std::sin(0.37 * t) + 0.01 * t;
  struct C {
    int length, first, last;
  } cs[] = {{5, 1, 30}, {9, 3, 144}, {13, 1, 144}, {23, 10, 200}, {101, 1, 300}, {13, 1, 2000},
            {9, 1, 9}};
  for (const auto& c : cs) {
    y.fill(-7.0);
    srs840 w;
    hender(w, c.length);
    double ratio = 3.5;
    const fvec<double> xv = x.view(), yv = y.view();
    hndtrn(yv, xv, c.first, c.last, c.length, ratio, false, false);
    const fvec<double> xs = x.view().sub(c.first, c.last - c.first + 1, c.first);
    const int h = c.length / 2;
    for (int t = c.first; t <= c.last; ++t) {
      if (t < c.first + h || t > c.last - h)
        EXPECT_EQ(y(t), -7.0) << c.length << " " << t;
      else
        EXPECT_EQ(y(t), apply(xs, t, w, c.length)) << c.length << " " << t;
    }
  }
  double ratio = 3.5;
  EXPECT_THROW(hndtrn(x.view(), x.view(), 1, 100, 13, ratio, false, false), internal_error);
}

class Vtc : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    optxin.kmode = mdadd;
  }
  void span(int per, int n) {
    optxin.nper = per;
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, n);
    spnset(foscmn.posffc, n);
  }
  srs840 sa, trend;
};

TEST_F(Vtc, LengthChoiceOnConstantAndStraightSeries) {
  struct Case {
    int per;
    int iter;
    bool flat;    // constant series (no trend change: ratio 999)
    int nhend;
    double rtend; // end-weight ratio after the call
  } cases[] = {
      {12, 2, true, 13, 3.5},   // B keeps period + 1
      {12, 3, true, 23, 4.5},   // C: 999 selects the longest
      {4, 4, true, 7, 0.001},   // quarterly D: 7 terms, 5-term ends
      {4, 2, true, 5, 3.5},
      {12, 3, false, 9, 1.0},   // straight line: no irregular, ratio 0
      {12, 2, false, 9, 1.0},
      {4, 3, false, 5, 3.5},    // quarterly keeps 5
  };
  for (const Case& c : cases) {
    span(c.per, 96);
    optxin.kiter = c.iter;
    optxdp.rtend = 3.5;
    for (int t = 1; t <= 96; ++t) sa(t) = c.flat ? 100.0 : 100.0 + 0.25 * t;
    vtc(trend, sa);
    EXPECT_EQ(optxin.nhend, c.nhend) << c.per << " " << c.iter << " " << c.flat;
    EXPECT_DOUBLE_EQ(optxdp.rtend, c.rtend) << c.per << " " << c.iter << " " << c.flat;
    if (c.flat) {
      EXPECT_EQ(optxdp.rtic, 999.0);
    } else {
      EXPECT_NEAR(optxdp.rtic, 0.0, 1e-12);  // rounding noise of the filter only
    }
    // the symmetric filters keep a straight line; the end filters keep a
    // constant
    const int h = c.nhend / 2;
    for (int t = c.flat ? 1 : h + 1; t <= (c.flat ? 96 : 96 - h); ++t)
      EXPECT_NEAR(trend(t), sa(t), 1e-9) << t;
  }
}

TEST_F(Vtc, RatioOfIrregularToTrendChange) {
  // Additive: the ratio is the sum of absolute irregular changes over the
  // sum of absolute trend changes, from the 13-term preliminary trend, up
  // to the last observation of the span.
  span(12, 120);
  spnset(foscmn.posffc, 132);  // forecasts are filtered but not counted
  optxin.kiter = 3;
  optxdp.rtend = 3.5;
  for (int t = 1; t <= 132; ++t) sa(t) = 50.0 + 0.2 * t + 0.3 * std::sin(2.1 * t) + 0.1 * (t % 5);
  vtc(trend, sa);
  srs840 w, c;
  hender(w, 13);
  for (int t = 7; t <= 126; ++t) c(t) = apply(sa, t, w, 13);
  double si = 0, sc = 0;
  for (int t = 7; t <= 120 - 7; ++t) {
    si += std::fabs((sa(t + 1) - c(t + 1)) - (sa(t) - c(t)));
    sc += std::fabs(c(t + 1) - c(t));
  }
  EXPECT_NEAR(optxdp.rtic, si / sc, 1e-12);
  const int want = si / sc < 1.0 ? 9 : (si / sc < 3.5 ? 13 : 23);
  EXPECT_EQ(optxin.nhend, want);
  EXPECT_NEAR(work.wrk(50), sa(50) - c(50), 1e-12);
}

TEST_F(Vtc, MultiplicativeRatioUsesRelativeChanges) {
  // Each change is divided by the earlier value, for the irregular and for
  // the trend; the irregular is the ratio of the series to the trend.
  span(4, 40);
  optxin.kmode = mdmult;
  optxin.kiter = 2;
  optxdp.rtend = 3.5;
  for (int t = 1; t <= 40; ++t) sa(t) = 20.0 + 0.5 * t + 0.8 * std::sin(1.3 * t);
  vtc(trend, sa);
  srs840 w, c;
  hender(w, 5);
  for (int t = 3; t <= 38; ++t) c(t) = apply(sa, t, w, 5);
  double si = 0, sc = 0;
  for (int t = 3; t <= 40 - 3; ++t) {
    const double i0 = sa(t) / c(t), i1 = sa(t + 1) / c(t + 1);
    si += std::fabs(i1 - i0) / i0;
    sc += std::fabs(c(t + 1) - c(t)) / c(t);
  }
  EXPECT_DOUBLE_EQ(optxdp.rtic, si / sc);
  EXPECT_DOUBLE_EQ(work.wrk(20), sa(20) / c(20));
  // iteration B keeps 5 terms for a quarterly series whatever the ratio
  EXPECT_EQ(optxin.nhend, 5);
}

TEST_F(Vtc, FixedLengthReusesTheSymmetricPart) {
  span(12, 60);
  optxin.ntrnd = 13;
  optxin.kiter = 3;
  optxdp.rtend = 3.5;
  for (int t = 1; t <= 60; ++t) sa(t) = 10.0 + std::cos(0.3 * t) + 0.05 * t;
  vtc(trend, sa);
  EXPECT_EQ(optxin.nhend, 13);
  EXPECT_EQ(optxdp.rtend, 3.5);
  srs840 full;
  double r = 3.5;
  hndtrn(full, sa, 1, 60, 13, r, true, false);
  for (int t = 1; t <= 60; ++t) EXPECT_DOUBLE_EQ(trend(t), full(t)) << t;
  // a fixed other length is used as it stands, the ratio is kept
  optxin.ntrnd = 17;
  vtc(trend, sa);
  EXPECT_EQ(optxin.nhend, 17);
  hndtrn(full, sa, 1, 60, 17, r, true, false);
  EXPECT_DOUBLE_EQ(trend(30), full(30));
  EXPECT_DOUBLE_EQ(trend(1), full(1));
}

class Chktrn : public testing::Captured {
 protected:
  void SetUp() override {
    rstall();
    Captured::SetUp();
    cstdlg.lquiet = false;
    spnset(fctcmn.nfcst, 0);
    spnset(fctcmn.nbcst, 0);
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 8);
    spnset(foscmn.posffc, 8);
    trend.fill(1.0);
    marks.fill('?');
  }
  void set(std::initializer_list<double> v) {
    int t = 1;
    for (double x : v) trend(t++) = x;
  }
  srs840 trend;
  farr<char, 1, 840> marks;
};

TEST_F(Chktrn, ReplacesByNeighbourMeansAndMarks) {
  set({2, 5, -1, -2, 6, 7, 8, 9});
  bool lfcst = false, lpos = false;
  chktrn(trend, 3, 7, marks.view(), lfcst, lpos);
  EXPECT_EQ(trend(3), 5.5);
  EXPECT_EQ(trend(4), 5.75);  // the value replaced before counts
  EXPECT_FALSE(lpos);
  EXPECT_EQ(std::string(marks.data() + 0, 8), "  **    ");
  const std::string s = screen();
  EXPECT_NE(s.find(" WARNING: At least one negative value was found in one of the trend\n"
                   "          cycle estimates (C  7).  Negative value(s) will be replaced\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("          series.  Users should fit a regARIMA model to the series\n"),
            std::string::npos);
  EXPECT_EQ(errfile(), s);
}

TEST_F(Chktrn, EndValuesTakeTheNearestPositive) {
  set({-3, 0, 4, 5, 6, 7, 8, -1});
  bool lfcst = false, lpos = false;
  chktrn(trend, 2, 7, marks.view(), lfcst, lpos);
  EXPECT_EQ(trend(1), 4.0);
  EXPECT_EQ(trend(2), 4.0);
  EXPECT_EQ(trend(8), 8.0);
}

TEST_F(Chktrn, OnlyForecastsNonPositive) {
  spnset(foscmn.poslob, 6);
  spnset(fctcmn.nfcst, 2);
  set({2, 3, 4, 5, 6, 7, -1, 8});
  bool lfcst = false, lpos = false;
  chktrn(trend, 4, 12, marks.view(), lfcst, lpos);
  EXPECT_TRUE(lpos);
  // the upper search stops at the last observation: the value below is taken
  EXPECT_EQ(trend(7), 7.0);
  EXPECT_NE(screen().find("(D 12)"), std::string::npos);
  EXPECT_NE(screen().find("These are often caused by poor forecasts and/or backcasts."),
            std::string::npos);
  // with the forecasts in the check span lpos is false
  set({2, 3, 4, 5, 6, 7, -1, 8});
  lfcst = true;
  chktrn(trend, 4, 12, marks.view(), lfcst, lpos);
  EXPECT_FALSE(lpos);
}

TEST_F(Chktrn, NoPositiveNeighbourInTheSpan) {
  // The whole span is non-positive but a backcast is positive: its value is
  // used, never a mean of nothing.
  spnset(foscmn.posfob, 3);
  set({4, 3, -1, -2, 0, -5, -1, -1});
  bool lfcst = false, lpos = false;
  chktrn(trend, 3, 7, marks.view(), lfcst, lpos);
  for (int t = 3; t <= 8; ++t) EXPECT_EQ(trend(t), 3.0) << t;

  // no positive value anywhere: the values stay, nothing becomes NaN
  set({-4, -3, -1, -2, 0, -5, -1, -1});
  chktrn(trend, 3, 7, marks.view(), lfcst, lpos);
  for (int t = 1; t <= 8; ++t) {
    EXPECT_TRUE(std::isfinite(trend(t)));
    EXPECT_LE(trend(t), 0.0);
  }
}

TEST_F(Chktrn, PositiveTrendAndHiddenPass) {
  bool lfcst = true, lpos = false;
  chktrn(trend, 3, 7, marks.view(), lfcst, lpos);
  EXPECT_FALSE(lfcst);
  EXPECT_TRUE(lpos);
  EXPECT_EQ(screen(), "");
  spnset(hiddn.lhiddn, true);
  set({2, -1, 3});
  chktrn(trend, 3, 7, marks.view(), lfcst, lpos);
  EXPECT_EQ(trend(2), 2.5);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(errfile(), "");
}

}  // namespace
}  // namespace tvka
