// The Levenberg-Marquardt minimiser on textbook least-squares problems,
// its limits and termination codes, and enorm.
#include <gtest/gtest.h>

#include <cmath>

#include "records/regarima.h"
#include "regarima/lmdif.h"
#include "regarima/mdlint.h"
#include "regarima/rgarma.h"

namespace tvka {
namespace {

int nevals = 0;

// Rosenbrock's function as least squares: f1 = 10 (x2 - x1^2), f2 = 1 - x1.
void rosen(i32, i32, fvec<double> x, fvec<double> f, bool, i32&, bool) {
  ++nevals;
  f(1) = 10.0 * (x(2) - x(1) * x(1));
  f(2) = 1.0 - x(1);
}

// Box's three-dimensional function, m = 10: zero residuals at (1, 10, 1).
void box3d(i32 m, i32, fvec<double> x, fvec<double> f, bool, i32&, bool) {
  ++nevals;
  for (i32 i = 1; i <= m; ++i) {
    const double t = 0.1 * i;
    f(i) = std::exp(-t * x(1)) - std::exp(-t * x(2)) - x(3) * (std::exp(-t) - std::exp(-10.0 * t));
  }
}

// A function that stops the minimiser at its third evaluation.
void stopper(i32, i32, fvec<double> x, fvec<double> f, bool, i32& iflag, bool) {
  ++nevals;
  f(1) = x(1) - 1.0;
  f(2) = x(1) + 1.0;
  if (nevals == 3) iflag = -7;
}

struct work {
  farr<double, 1, 40> fjac{};
  farr<i32, 1, 4> ipvt{};
  farr<double, 1, 4> diag{}, qtf{}, wa1{}, wa2{}, wa3{};
  farr<double, 1, 10> wa4{}, fv{};
  i32 info = -99, iter = 0, nfev = 0;
  void run(lmfcn f, i32 m, i32 n, fvec<double> x, i32 maxit, double ftol = 1e-10,
           double xtol = 1e-10) {
    lmdif(f, m, n, x, fv.view(), false, ftol, xtol, 0.0, maxit, 0.0, diag.view(), 1, 100.0, 0,
          info, iter, nfev, fjac.view(), m, ipvt.view(), qtf.view(), wa1.view(), wa2.view(),
          wa3.view(), wa4.view());
  }
};

class Lmdif : public ::testing::Test {
 protected:
  void SetUp() override {
    mdlint();  // no operator coefficients for upespm to touch
    nevals = 0;
  }
};

TEST_F(Lmdif, RosenbrockFromTheStandardStart) {
  work w;
  farr<double, 1, 2> x{{-1.2, 1.0}};
  w.run(rosen, 2, 2, x.view(), 0);
  EXPECT_GE(w.info, 1);
  EXPECT_LE(w.info, 4);
  EXPECT_NEAR(x(1), 1.0, 1e-8);
  EXPECT_NEAR(x(2), 1.0, 1e-8);
  EXPECT_EQ(w.nfev, nevals);
  EXPECT_GT(w.iter, 5);
}

TEST_F(Lmdif, BoxThreeDimensionalFunction) {
  work w;
  farr<double, 1, 3> x{{0.0, 10.0, 20.0}};
  w.run(box3d, 10, 3, x.view(), 0);
  EXPECT_GE(w.info, 1);
  EXPECT_LE(w.info, 4);
  EXPECT_NEAR(x(1), 1.0, 1e-6);
  EXPECT_NEAR(x(2), 10.0, 1e-5);
  EXPECT_NEAR(x(3), 1.0, 1e-6);
}

TEST_F(Lmdif, InputChecksLimitsAndTheCounters) {
  farr<double, 1, 2> x{{-1.2, 1.0}};
  {
    // a negative iteration limit: code 0 and no evaluation
    work w;
    w.run(rosen, 2, 2, x.view(), -1);
    EXPECT_EQ(w.info, 0);
    EXPECT_EQ(nevals, 0);
    // fewer residuals than parameters
    w.run(rosen, 1, 2, x.view(), 10);
    EXPECT_EQ(w.info, 0);
  }
  {
    // a limit not above the counter on entry: code 5 after the first trial
    // step (start, Jacobian of 2, one trial)
    work w;
    w.iter = 7;
    w.nfev = 100;
    w.run(rosen, 2, 2, x.view(), 7);
    EXPECT_EQ(w.info, 5);
    EXPECT_EQ(w.nfev, 100 + 4);
    EXPECT_LE(w.iter, 8);
  }
  {
    // the counters accumulate over calls: a second call continues them
    nevals = 0;
    work w;
    farr<double, 1, 2> y{{-1.2, 1.0}};
    w.run(rosen, 2, 2, y.view(), 3);
    EXPECT_EQ(w.info, 5);
    EXPECT_EQ(w.iter, 3);
    w.run(rosen, 2, 2, y.view(), 5);
    EXPECT_EQ(w.info, 5);
    EXPECT_EQ(w.iter, 5);
    EXPECT_EQ(w.nfev, nevals);
  }
  {
    // a negative status from the function becomes the code
    nevals = 0;
    work w;
    farr<double, 1, 1> z{{5.0}};
    w.run(stopper, 2, 1, z.view(), 0);
    EXPECT_EQ(w.info, -7);
  }
}

TEST_F(Lmdif, ForwardDifferenceStep) {
  // a zero parameter takes the step base itself: (f(h) - f(0)) / h exactly
  farr<double, 1, 2> x{{0.0, 1.0}};
  farr<double, 1, 2> f0{}, wa{};
  farr<double, 1, 4> jac{};
  i32 iflag = 2;
  rosen(2, 2, x.view(), f0.view(), false, iflag, false);
  fdjac2(rosen, 2, 2, x.view(), f0.view(), false, jac.view(), 2, iflag, 0.0, wa.view(), false);
  const double h = std::sqrt(2.220446e-16);
  EXPECT_DOUBLE_EQ(jac(1), (10.0 * (1.0 - h * h) - 10.0) / h);
  EXPECT_NEAR(jac(2), -1.0, 1e-7);
  EXPECT_EQ(x(1), 0.0);
  EXPECT_EQ(x(2), 1.0);
  // a nonzero parameter steps by the base times its size
  EXPECT_DOUBLE_EQ(jac(3), (10.0 * (1.0 + h) - 10.0) / h);
}

TEST(Enorm, ScaledSums) {
  farr<double, 1, 4> v{{3.0, 4.0, 0.0, 0.0}};
  EXPECT_EQ(enorm(0, v.view()), 0.0);
  EXPECT_EQ(enorm(2, v.view()), 5.0);
  EXPECT_EQ(enorm(4, v.view()), 5.0);
  // all components below 3.834e-20: every one of them counts
  farr<double, 1, 2> t{{3e-21, 4e-21}};
  EXPECT_NEAR(enorm(2, t.view()), 5e-21, 1e-35);
  // an intermediate component beside a tiny one dominates it
  farr<double, 1, 2> mix{{1e-10, 1e-25}};
  EXPECT_NEAR(enorm(2, mix.view()), 1e-10, 1e-24);
  // large components without overflow
  farr<double, 1, 2> big{{3e200, 4e200}};
  EXPECT_NEAR(enorm(2, big.view()) / 5e200, 1.0, 1e-15);
  farr<double, 1, 3> z{};
  EXPECT_EQ(enorm(3, z.view()), 0.0);
}

// covar inverts R'R of a QR factor and permutes it back.
TEST(Covar, InverseOfTheCrossProducts) {
  // J = [1 2; 3 4; 5 7]: (J'J)^-1 against a direct inverse
  farr<double, 1, 6> j{{1, 3, 5, 2, 4, 7}};
  const double a = 1 + 9 + 25, b = 2 + 12 + 35, d = 4 + 16 + 49;
  const double det = a * d - b * b;
  farr<i32, 1, 2> ip{};
  farr<double, 1, 2> rd{}, cn{}, wa{};
  qrfac(3, 2, j.view(), 3, true, ip.view(), 2, rd.view(), cn.view(), wa.view());
  j(1) = rd(1);
  j(5) = rd(2);
  i32 rank = -1;
  covar(2, j.view(), 3, ip.view(), 1e-10, rank);
  EXPECT_EQ(rank, 0);
  EXPECT_NEAR(j(1), d / det, 1e-13);
  EXPECT_NEAR(j(4), -b / det, 1e-13);
  EXPECT_NEAR(j(5), a / det, 1e-13);
  // a rank-deficient factor: the rank that passed
  farr<double, 1, 4> r2{{2.0, 0.0, 1.0, 1e-14}};
  farr<i32, 1, 2> ip2{{1, 2}};
  covar(2, r2.view(), 2, ip2.view(), 1e-10, rank);
  EXPECT_EQ(rank, 1);
  farr<double, 1, 1> r3{{0.0}};
  farr<i32, 1, 1> ip3{{1}};
  covar(1, r3.view(), 1, ip3.view(), 0.0, rank);
  EXPECT_EQ(rank, notset);
}

}  // namespace
}  // namespace tvka
