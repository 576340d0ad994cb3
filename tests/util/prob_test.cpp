/*
 * Checks the normal and chi-square probability routines against independent references: the C
 * library's erf and erfc, a series for the incomplete gamma function, and tabulated values.
 * Tolerances are absolute where a routine promises a number of decimals, and relative where a tiny
 * tail must keep its digits. Some tests lean on others: dinvnr is checked through cumnor and then
 * serves as the reference for stvaln, and chiprb is held to chisq below 90.
 */
#include "util/prob.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "util/farr.h"

namespace tvka {
namespace {

// Upper tail of the chi-square distribution, Q(df/2, x/2), from the
// series of the lower incomplete gamma function.
double chiref(double x, int df) {
  // Each term is the one before times h / (a + n), and logarithms keep the power and the gamma
  // function from overflowing. For x = 2 and df = 2 the sum is e - 1 and the factor 1/e, which
  // leaves 1/e. x must be positive, and the final subtraction from 1 limits a small tail to
  // absolute accuracy.
  const double a = df / 2.0, h = x / 2.0;
  double term = 1.0 / a, sum = term;
  for (int n = 1; n < 2000 && term > sum * 1e-18; ++n) {
    term *= h / (a + n);
    sum += term;
  }
  return 1.0 - std::exp(a * std::log(h) - h - std::lgamma(a)) * sum;
}

// erfc keeps the digits of a small lower tail, which 1 + erf would cancel away; phi(-x) gives the
// upper tail equally well.
double phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// The two tables must agree: 53 binary digits mean an epsilon of 2^-52, and the lowest exponent
// -1021 means a smallest normal number of 2^-1022.
TEST(Prob, MachineParameters) {
  const i32 want[] = {2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(ipmpar(i), want[i - 1]) << i;
  EXPECT_EQ(spmpar(1), DBL_EPSILON);
  EXPECT_EQ(spmpar(2), DBL_MIN);
  EXPECT_EQ(spmpar(3), DBL_MAX);
}

// Coefficients start with the constant term, so the value at 2 is 1 - 4 + 12 = 9, and with one
// coefficient x has no effect.
TEST(Prob, Devlpl) {
  const farr<double, 1, 3> a = {{1.0, -2.0, 3.0}};
  EXPECT_EQ(devlpl(a, 3, 2.0), 1.0 - 4.0 + 12.0);
  EXPECT_EQ(devlpl(a, 1, 5.0), 1.0);
}

// gauss gives the probability within |z| on both sides of zero, so the sign drops out. From 6 on
// it is exactly 1, though the true value is still about 2e-9 short, and the sweep therefore stays
// inside 6.
TEST(Prob, GaussAgainstErf) {
  EXPECT_EQ(gauss(0.0), 0.0);
  EXPECT_EQ(gauss(6.0), 1.0);
  EXPECT_EQ(gauss(-7.5), 1.0);
  EXPECT_NEAR(gauss(1.959964), 0.95, 1e-7);
  double worst = 0.0;
  for (double z = -5.99; z < 6.0; z += 0.01) {
    const double ref = std::erf(std::fabs(z) / std::sqrt(2.0));
    worst = std::fmax(worst, std::fabs(gauss(z) - ref));
  }
  // the algorithm's twelve-decimal coefficients give about nine decimals
  EXPECT_LT(worst, 3e-9);
}

TEST(Prob, ChisqAgainstTheIncompleteGamma) {
  for (int df : {1, 2, 3, 4, 7, 10, 11, 30}) {
    EXPECT_EQ(chisq(0.0, df), 1.0);
    EXPECT_EQ(chisq(-1.0, df), 1.0);
    EXPECT_EQ(chisq(90.0, df), 0.0);
    for (double x = 0.05; x < 60.0; x *= 1.3) {
      // Odd df get the same bound as gauss, through which the value for df 1 goes, as checked
      // below; even df allow a far tighter one.
      const double tol = df % 2 ? 3e-9 : 1e-13;
      EXPECT_NEAR(chisq(x, df), chiref(x, df), tol) << "x " << x << " df " << df;
    }
  }
  EXPECT_EQ(chisq(95.0, 3), 0.0);
  EXPECT_DOUBLE_EQ(chisq(2.0, 2), std::exp(-1.0));
  EXPECT_DOUBLE_EQ(chisq(3.841459, 1), 1.0 - gauss(std::sqrt(3.841459)));
  // table quantiles at the 5% and 1% levels
  struct Q { double x; int df; double p; } qs[] = {
      {3.841459, 1, 0.05}, {5.991465, 2, 0.05}, {11.070498, 5, 0.05},
      {18.307038, 10, 0.05}, {6.634897, 1, 0.01}, {23.209251, 10, 0.01},
  };
  for (const auto& q : qs) EXPECT_NEAR(chisq(q.x, q.df), q.p, 1e-7) << q.x;
}

TEST(Prob, CumnorAgainstErfc) {
  double cum = -1.0, ccum = -1.0;
  cumnor(0.0, cum, ccum);
  EXPECT_EQ(cum, 0.5);
  EXPECT_EQ(ccum, 0.5);
  // The true tail at 40 is below the smallest double, so exact 0 and 1 are expected.
  cumnor(-40.0, cum, ccum);
  EXPECT_EQ(cum, 0.0);
  EXPECT_EQ(ccum, 1.0);
  cumnor(40.0, cum, ccum);
  EXPECT_EQ(cum, 1.0);
  EXPECT_EQ(ccum, 0.0);
  // each tail to near full precision in all three ranges; the reference's
  // own error grows with x^2 (the rounding of x / sqrt(2))
  for (double x = -37.0; x <= 37.0; x += 0.0625 * 1.37) {
    cumnor(x, cum, ccum);
    const double lo = phi(x), hi = phi(-x);
    // At x = -37 the tail is near 1e-300, where an absolute tolerance would accept 0. The relative
    // one grows to about 5.6e-13 there.
    const double rel = 1e-14 + 4e-16 * x * x;
    EXPECT_NEAR(cum, lo, rel * lo) << x;
    EXPECT_NEAR(ccum, hi, rel * hi) << x;
  }
  // The close pairs lie about 0.6629 and the square root of 32, where a jump between neighbouring
  // ranges would show.
  for (double x : {0.66291, 0.66292, 5.656854248, 5.6568543, 1e-20}) {
    cumnor(x, cum, ccum);
    EXPECT_NEAR(ccum, phi(-x), 1e-14 * phi(-x)) << x;
  }
}

TEST(Prob, InverseAtKnownQuantiles) {
  struct Q { double p, x; } qs[] = {
      {0.975, 1.959963984540054}, {0.95, 1.6448536269514722}, {0.995, 2.5758293035489004},
      {0.999, 3.090232306167813}, {0.5, 0.0},                  {0.8413447460685429, 1.0},
      {1e-10, -6.361340902404056},
  };
  for (const auto& q : qs) {
    const double x = dinvnr(q.p, 1.0 - q.p);
    EXPECT_NEAR(x, q.x, 1e-12 * (1.0 + std::fabs(q.x))) << q.p;
  }
  EXPECT_NEAR(dinvnr(0.025, 0.975), -1.959963984540054, 1e-12);
  // 1 - 1e-300 rounds to 1, so the lower tail reaches dinvnr only through its first argument.
  EXPECT_NEAR(dinvnr(1e-300, 1.0), -37.04710, 1e-4);
  for (double p = 0.0005; p < 1.0; p += 0.00731) {
    double cum = 0.0, ccum = 0.0;
    cumnor(dinvnr(p, 1.0 - p), cum, ccum);
    EXPECT_NEAR(cum, p, 1e-13) << p;
  }
}

TEST(Prob, StartingValueIsWithinItsPromise) {
  // Steps are by a factor below 0.01, to reach far into the tail, and even after that.
  for (double p = 1e-12; p < 1.0; p = p < 0.01 ? p * 3.7 : p + 0.0137) {
    const double x = dinvnr(p, 1.0 - p);
    EXPECT_NEAR(stvaln(p), x, 1.5e-8 * std::fmax(1.0, std::fabs(x))) << p;
  }
  EXPECT_LT(stvaln(0.25), 0.0);
  EXPECT_GT(stvaln(0.75), 0.0);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

// The chi-square tail for every statistic: equal to chisq below 90, and
// beyond it the tail itself where chisq's cut-off gives 0 (values of the
// regularized upper incomplete gamma function).
TEST(Prob, ChiprbKeepsTheTailOfLargeStatistics) {
  // Equality is exact below 90. At 90 itself chisq already gives 0, so that point belongs to the
  // table.
  for (int df : {1, 2, 7, 30, 100})
    for (double x = 0.5; x < 90.0; x *= 1.7) EXPECT_EQ(chiprb(x, df), chisq(x, df)) << x;
  struct Q {
    double x;
    int df;
    double p;
  } qs[] = {
      {95.0, 100, 0.6225792918781736},   {90.0, 30, 6.56732682000148e-08},
      {150.0, 100, 0.0009039320423540184}, {300.0, 210, 4.4800050560970874e-05},
      {1000.0, 200, 1.5008794119251172e-106}, {90.0, 1, 2.381600164396296e-21},
      {120.0, 3, 7.716790355634162e-26},  {2000.0, 1500, 5.809910989761926e-17},
  };
  // The quotient makes the error relative: with p near 1.5e-106, a plain difference would pass
  // even for a result of 0.
  for (const Q& q : qs) EXPECT_NEAR(chiprb(q.x, q.df) / q.p, 1.0, 1e-10) << q.x << " " << q.df;
  EXPECT_EQ(chiprb(100.0, 0), 0.0);
  EXPECT_EQ(chiprb(-1.0, 5), 1.0);
}

}  // namespace
}  // namespace tvka
