// Default critical values of the outlier t-statistics.
#include <gtest/gtest.h>

#include "tests/util/capture.h"
#include "util/setcv.h"

namespace tvka::testing {
namespace {

using Setcv = Captured;

// Checks two ways of deriving the default critical value, setcv and setcvl, against fixed figures,
// then the normal quantile ppnd and the linear solver lassol. Where no value can be derived, the
// critical-value functions return dnotst and write a message, which the fixture lets the tests
// read back through screen() and errfile().
TEST_F(Setcv, PublishedValues) {
  struct {
    i32 n;
    double alpha, corrected, asymptotic;
  } cases[] = {{100, 0.05, 3.8101, 3.8101}, {200, 0.05, 3.9565, 3.9565},
               {36, 0.05, 3.5458, 3.6028},  {120, 0.05, 3.8508, 3.8484},
               {240, 0.05, 3.9915, 3.9951}, {600, 0.05, 4.1500, 4.1887}};
  for (const auto& k : cases) {
    EXPECT_NEAR(setcv(k.n, k.alpha), k.corrected, 5e-5) << k.n;
    EXPECT_NEAR(setcvl(k.n, k.alpha), k.asymptotic, 5e-5) << k.n;
  }
  // At the same 120 observations a smaller alpha raises the value, from 3.8508 at 0.05 to 4.3724
  // at 0.01.
  EXPECT_NEAR(setcv(120, 0.01), 4.3724, 5e-5);
  EXPECT_EQ(screen(), "");
}

TEST_F(Setcv, OneObservation) {
  EXPECT_NEAR(setcv(1, 0.05), 1.95996, 5e-6);
  // Read before setcvl runs, so that the message found below can come from setcvl alone.
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(setcvl(1, 0.05), dnotst);
  const std::string msg =
      "  \n ERROR: Default outlier critical value cannot be derived for an outlier\n"
      "        span of one observation.  Either use the critical argument to\n"
      "        set the outlier critical value, or change thesetting of the\n"
      "        defaultcritical argument.\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(errfile(), msg);
}

TEST_F(Setcv, BadProbabilityIsAnInternalError) {
  EXPECT_EQ(setcv(1, 2.5), dnotst);
  EXPECT_EQ(errfile(),
            "  \n ERROR: Default outlier critical value cannot be derived due to an\n"
            "        internal error.  Use the critical argument to set the outlier\n"
            "        critical value.\n");
}

// An empty or reversed outlier span has no critical value in either
// formula; neither takes the logarithm of ln n there.
TEST_F(Setcv, EmptySpanHasNoValue) {
  for (i32 n : {0, -5}) {
    EXPECT_EQ(setcv(n, 0.05), dnotst) << n;
    EXPECT_EQ(setcvl(n, 0.05), dnotst) << n;
  }
  // Four calls have run by now, so the test looks for one phrase of each message instead of
  // comparing the whole file.
  EXPECT_NE(errfile().find("internal error."), std::string::npos);
  EXPECT_NE(errfile().find("span of one observation."), std::string::npos);
}

TEST(Ppnd, QuantilesOfBothBranches) {
  i32 ier = 0;
  EXPECT_NEAR(ppnd(0.975, ier), 1.959964, 1e-6);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(ppnd(0.5, ier), 0.0, 1e-12);
  EXPECT_NEAR(ppnd(0.01, ier), -2.326348, 1e-6);
  EXPECT_NEAR(ppnd(0.999, ier), 3.090232, 1e-6);
  // The quantiles at 0 and 1 are infinite, so ppnd returns 0.0 and sets ier to 1. As 0.0 is also
  // the answer for 0.5, only ier tells them apart.
  EXPECT_EQ(ppnd(0.0, ier), 0.0);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ppnd(1.0, ier), 0.0);
  EXPECT_EQ(ier, 1);
}

TEST(Lassol, SolvesAndDetectsASingularSystem) {
  const double a[3][3] = {{2, 1, 1}, {1, 3, 2}, {1, 0, 0}};
  const double b[3] = {4, 5, 6};
  double x[3] = {0, 0, 0};
  i32 ier = 0;
  lassol(3, a, b, x, ier);
  // Success is 1 here, not 0 as in ppnd. The solution is 6, 15, -23, checked by putting x back
  // into each row.
  EXPECT_EQ(ier, 1);
  for (i32 i = 0; i < 3; ++i)
    EXPECT_NEAR(a[i][0] * x[0] + a[i][1] * x[1] + a[i][2] * x[2], b[i], 1e-12);
  // The second row is twice the first, so the system has no unique solution and ier becomes 2.
  const double s[3][3] = {{1, 2, 3}, {2, 4, 6}, {1, 1, 1}};
  lassol(3, s, b, x, ier);
  EXPECT_EQ(ier, 2);
}

}  // namespace
}  // namespace tvka::testing
