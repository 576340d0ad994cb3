// The Hannan-Rissanen start: on a long series simulated from a known
// seasonal ARMA model it lands near the true coefficients; a start with a
// root inside the circle is pulled into the region; the models it does not
// handle leave the coefficients alone.
#include "regarima/hrstrt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "regarima/roots.h"
#include "tests/regarima/mdlfix.h"

namespace tvka {
namespace {

using namespace mdltest;

// Normal innovations from the standard generator (Box-Muller: the same
// numbers on every platform).
dvec noise(size_t n, unsigned seed) {
  std::mt19937 g(seed);
  auto u = [&] { return (static_cast<double>(g()) + 0.5) / 4294967296.0; };
  dvec e(n);
  for (size_t t = 0; t < n; ++t) e[t] = std::sqrt(-2.0 * std::log(u())) * std::cos(6.283185307179586 * u());
  return e;
}

// w(t) = 0.5 w(t-1) + e(t) + 0.5 e(t-1) - 0.6 e(t-12) - 0.3 e(t-13): the
// model (1 0 1)(0 0 1) with the coefficients 0.5, -0.5 and 0.6.
dvec arma(size_t n) {
  const size_t burn = 200;
  const dvec e = noise(n + burn, 43);
  dvec w(n + burn, 0.0);
  for (size_t t = 13; t < n + burn; ++t)
    w[t] = 0.5 * w[t - 1] + e[t] + 0.5 * e[t - 1] - 0.6 * e[t - 12] - 0.3 * e[t - 13];
  return dvec(w.begin() + burn, w.end());
}

fvec<const double> view(const dvec& w) { return fvec<const double>(w.data(), 1, static_cast<int>(w.size())); }

TEST(Hrstrt, StartsNearTheCoefficientsOfTheSeries) {
  const dvec w = arma(720);
  resetmdl();
  arima(1, 0, 1, 0, 0, 1);
  ASSERT_TRUE(hrstrt(view(w), static_cast<i32>(w.size())));
  // the factors in order: AR, MA, seasonal MA
  const double want[3] = {0.5, -0.5, 0.6};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(cmdldt.oprcof(k), want[k - 1], 0.1) << k;
    EXPECT_EQ(estwk.estprm(k), cmdldt.oprcof(k)) << k;
  }
}

// A random walk as an AR(1): the regression's coefficient lies just below 1,
// its root within 1.05 of the circle, and the start is pulled inside:
// scaled by 0.9 once, to a root beyond 1.05.
TEST(Hrstrt, StartIsPulledInsideTheRegion) {
  const dvec e = noise(400, 7);
  dvec w(e.size());
  double s = 0.0;
  for (size_t t = 0; t < e.size(); ++t) w[t] = s += e[t];
  resetmdl();
  arima(1, 0, 0);
  ASSERT_TRUE(hrstrt(view(w), static_cast<i32>(w.size())));
  // the least-squares coefficient of w(t) on w(t-1), t = 2..n
  double sxy = 0.0, sxx = 0.0;
  for (size_t t = 1; t < w.size(); ++t) {
    sxy += w[t] * w[t - 1];
    sxx += w[t - 1] * w[t - 1];
  }
  const double ols = sxy / sxx;
  ASSERT_GT(ols, 1.0 / 1.05);
  ASSERT_LT(ols * 0.9, 1.0 / 1.05);
  EXPECT_NEAR(cmdldt.oprcof(1), ols * 0.9, 1e-12);
  EXPECT_FALSE(rtswin(cmdl.typopr(1), 1.05));
}

TEST(Hrstrt, ModelsItDoesNotHandleKeepTheirCoefficients) {
  const dvec w = arma(720);
  // a fixed coefficient
  resetmdl();
  arima(1, 0, 1, 0, 0, 1);
  setfac(cmdl.typopr(1), {0.3}, true);
  EXPECT_FALSE(hrstrt(view(w), static_cast<i32>(w.size())));
  EXPECT_EQ(cmdldt.oprcof(1), 0.3);
  // a series too short for the regression
  resetmdl();
  arima(1, 0, 1, 0, 0, 1);
  const double c2 = cmdldt.oprcof(2);
  EXPECT_FALSE(hrstrt(view(w), 20));
  EXPECT_EQ(cmdldt.oprcof(2), c2);
}

}  // namespace
}  // namespace tvka
