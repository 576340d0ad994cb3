// Spectrum estimators: the grid, the AR spectrum against a Yule-Walker fit
// solved directly from the Toeplitz system, the periodogram against the
// Dirichlet kernel, the recursion's stopping rule, the taper and the
// preparation of the data.
#include <gtest/gtest.h>

#include <cmath>

#include "spectra/spectrum.h"

namespace tvka {
namespace {

TEST(Grid, PointsAndTradingDayFrequencies) {
  spc61 f;
  mkfrq(12, f);
  EXPECT_DOUBLE_EQ(f(1), 0.0);
  EXPECT_DOUBLE_EQ(f(11), 10.0 / 120.0);  // 1/12
  EXPECT_DOUBLE_EQ(f(31), 0.25);
  EXPECT_DOUBLE_EQ(f(60), 59.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(61), 0.5);
  EXPECT_DOUBLE_EQ(f(41), 40.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(42), 0.3482 - 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(43), 0.3482);
  EXPECT_DOUBLE_EQ(f(44), 0.3482 + 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(45), 44.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(52), 0.432 - 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(53), 0.432);
  EXPECT_DOUBLE_EQ(f(54), 0.432 + 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(6), 5.0 / 120.0);  // untouched monthly

  mkfrq(4, f);
  EXPECT_DOUBLE_EQ(f(5), 0.0446 - 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(6), 0.0446);
  EXPECT_DOUBLE_EQ(f(7), 0.0446 + 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(11), 0.0893 - 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(12), 0.0893);
  EXPECT_DOUBLE_EQ(f(13), 0.0893 + 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f(43), 42.0 / 120.0);  // untouched quarterly
  EXPECT_DOUBLE_EQ(f(31), 0.25);
}

// Solves the p x p system a x = b by Gaussian elimination with pivoting.
void solve(int p, double a[8][8], double b[8], double x[8]) {
  for (int k = 0; k < p; ++k) {
    int piv = k;
    for (int i = k + 1; i < p; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[piv][k])) piv = i;
    for (int j = 0; j < p; ++j) std::swap(a[k][j], a[piv][j]);
    std::swap(b[k], b[piv]);
    for (int i = k + 1; i < p; ++i) {
      const double m = a[i][k] / a[k][k];
      for (int j = k; j < p; ++j) a[i][j] -= m * a[k][j];
      b[i] -= m * b[k];
    }
  }
  for (int i = p - 1; i >= 0; --i) {
    double s = b[i];
    for (int j = i + 1; j < p; ++j) s -= a[i][j] * x[j];
    x[i] = s / a[i][i];
  }
}

// The Yule-Walker AR spectrum of x(first..last), worked independently:
// autocovariances about the mean with divisor n, the Toeplitz system
// R phi = r solved directly, v = c0 - sum phi_j c_j, power
// v / |1 - sum phi_j e^{-i 2 pi' f j}| ^2 in decibels.
void yw(const spcsrs& x, int first, int last, int p, const spc61& frq, spc61& out,
        double tapr = 0.0) {
  const int n = last - first + 1;
  double m = 0;
  for (int t = first; t <= last; ++t) m += x(t);
  m /= n;
  double d[840];
  for (int t = 0; t < n; ++t) d[t] = x(first + t) - m;
  if (tapr > 0) {
    for (int k = 0; k < n; ++k) {
      const double e = (k + 0.5) / n;
      double w = 1;
      if (e < tapr / 2) w = (1 - std::cos(6.283185308 * e / tapr)) / 2;
      if (e > 1 - tapr / 2) w = (1 - std::cos(6.283185308 * (1 - e) / tapr)) / 2;
      d[k] *= w;
    }
  }
  double c[9];
  for (int k = 0; k <= p; ++k) {
    double s = 0;
    for (int t = 0; t + k < n; ++t) s += d[t + k] * d[t];
    c[k] = s / n;
  }
  double a[8][8], b[8], phi[8];
  for (int i = 0; i < p; ++i) {
    for (int j = 0; j < p; ++j) a[i][j] = c[std::abs(i - j)];
    b[i] = c[i + 1];
  }
  solve(p, a, b, phi);
  double v = c[0];
  for (int j = 0; j < p; ++j) v -= phi[j] * c[j + 1];
  for (int l = 1; l <= 61; ++l) {
    double re = 1, im = 0;
    for (int j = 1; j <= p; ++j) {
      re -= phi[j - 1] * std::cos(2 * 3.141592654 * frq(l) * j);
      im += phi[j - 1] * std::sin(2 * 3.141592654 * frq(l) * j);
    }
    out(l) = 10 * std::log10(v / (re * re + im * im));
  }
}

spcsrs series(int first, int n, double (*f)(int)) {
  spcsrs x;
  for (int t = 1; t <= 840; ++t) x(t) = -1.0e30;  // outside the segment: never read
  for (int t = 0; t < n; ++t) x(first + t) = f(t);
  return x;
}

double wiggle(int t) { return std::sin(0.7 * t) + 0.3 * std::cos(2.1 * t * t) + 0.05 * t; }

TEST(ArSpectrum, YuleWalkerByToeplitzSolve) {
  spc61 frq;
  mkfrq(12, frq);
  for (int p : {1, 2, 4, 7}) {
    spcsrs x = series(5, 24, wiggle);
    const spcsrs keep = x;
    spc61 spec, want;
    bool ok = true;
    EXPECT_EQ(spgrh(x, spec, frq, 0.0, 5, 28, 12, p, ok), spcok);
    EXPECT_TRUE(ok);
    yw(x, 5, 28, p, frq, want);
    for (int l = 1; l <= 61; ++l) EXPECT_NEAR(spec(l), want(l), 1e-9) << p << " " << l;
    for (int t = 1; t <= 840; ++t) ASSERT_EQ(x(t), keep(t));  // the series is not changed
  }
}

TEST(ArSpectrum, TaperedSegment) {
  spc61 frq;
  mkfrq(4, frq);
  spcsrs x = series(3, 30, wiggle);
  spc61 spec, want;
  bool ok = true;
  EXPECT_EQ(spgrh(x, spec, frq, 0.4, 3, 32, 4, 3, ok), spcok);
  yw(x, 3, 32, 3, frq, want, 0.4);
  for (int l = 1; l <= 61; ++l) EXPECT_NEAR(spec(l), want(l), 1e-9) << l;
}

TEST(ArSpectrum, OrderDefaultsAndCap) {
  EXPECT_EQ(spgord(100, 12, notset), 30);
  EXPECT_EQ(spgord(100, 4, notset), 10);
  EXPECT_EQ(spgord(100, 12, 12), 12);
  EXPECT_EQ(spgord(20, 12, notset), 19);  // maxspecar beyond n - 1 is cut
  EXPECT_EQ(spgord(2, 12, 30), 1);

  // two observations: order 1 from lags 0 and 1; the spectrum of
  // (-1, 1) about its mean: c0 = 1, c1 = -1/2, phi = -1/2, v = 3/4
  spc61 frq, spec;
  mkfrq(12, frq);
  spcsrs x;
  x(1) = 4.0;
  x(2) = 6.0;
  bool ok = true;
  EXPECT_EQ(spgrh(x, spec, frq, 0.0, 1, 2, 12, notset, ok), spcok);
  for (int l = 1; l <= 61; ++l) {
    const double w = 2 * 3.141592654 * frq(l);
    const double re = 1 + 0.5 * std::cos(w), im = -0.5 * std::sin(w);
    EXPECT_NEAR(spec(l), 10 * std::log10(0.75 / (re * re + im * im)), 1e-10) << l;
  }
}

TEST(ArSpectrum, ConstantOrEmptySegmentLeavesSpectrumUnchanged) {
  spc61 frq, spec;
  mkfrq(12, frq);
  spec.fill(7.0);
  spcsrs x;
  x.fill(3.25);
  bool ok = true;
  EXPECT_EQ(spgrh(x, spec, frq, 0.0, 10, 80, 12, notset, ok), spcnst);
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(spgrh(x, spec, frq, 0.0, 10, 10, 12, notset, ok), spcnst);  // one value
  ok = true;
  EXPECT_EQ(spgrh(x, spec, frq, 0.0, 10, 9, 12, notset, ok), spcsht);
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(spgrh2(x, spec, frq, 10, 9, ok), spcsht);
  EXPECT_FALSE(ok);
  for (int l = 1; l <= 61; ++l) EXPECT_EQ(spec(l), 7.0);
}

TEST(Levinson, StopsWhenThePredictionErrorVanishes) {
  // exact AR(1) autocovariances: the order-2 reflection coefficient is 0
  spcacf c;
  spcar a;
  c(1) = 1.0;
  c(2) = 0.5;
  c(3) = 0.25;
  c(4) = 0.125;
  i32 order = 0;
  double var = 0;
  sicp2(c, 4, 1, 50, a, order, var);
  EXPECT_EQ(order, 3);
  EXPECT_DOUBLE_EQ(a(1), -0.5);
  EXPECT_DOUBLE_EQ(a(2), 0.0);
  EXPECT_DOUBLE_EQ(a(3), 0.0);
  EXPECT_DOUBLE_EQ(var, 0.75);

  // a near unit root: after order 1 the variance ratio 1 - rho^2 is below
  // 1e-5, so the higher orders stay 0 whatever the autocovariances say
  const double rho = 0.999999;
  c(2) = rho;
  c(3) = 0.3;
  c(4) = -0.2;
  sicp2(c, 4, 1, 50, a, order, var);
  EXPECT_EQ(order, 3);
  EXPECT_DOUBLE_EQ(a(1), -rho);
  EXPECT_EQ(a(2), 0.0);
  EXPECT_EQ(a(3), 0.0);
  EXPECT_DOUBLE_EQ(var, 1.0 - rho * rho);

  // m = 1: no coefficient, the variance is c(1)
  sicp2(c, 1, 1, 50, a, order, var);
  EXPECT_EQ(order, 0);
  EXPECT_EQ(var, 1.0);
}

TEST(Periodogram, DirichletKernelOfAConstant) {
  // for x = 2 at every t: |sum e^{-i 2 pi f t}|^2 / n * 4 =
  // 4 sin^2(pi f n) / (n sin^2(pi f)), and 4 n at f = 0; no mean removal
  spc61 frq, spec;
  mkfrq(12, frq);
  spcsrs x;
  x.fill(2.0);
  const int n = 37;
  bool ok = true;
  EXPECT_EQ(spgrh2(x, spec, frq, 4, 4 + n - 1, ok), spcok);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(spec(1), 10 * std::log10(4.0 * n), 1e-12);
  for (int l = 2; l <= 61; ++l) {
    const double s1 = std::sin(3.141592654 * frq(l) * n), s0 = std::sin(3.141592654 * frq(l));
    EXPECT_NEAR(spec(l), 10 * std::log10(4 * s1 * s1 / (n * s0 * s0)), 1e-7) << l;
  }
}

TEST(Periodogram, SumsOfShortSeriesByHand) {
  // x = (1, -2, 3): at f = 0 the power is (1 - 2 + 3)^2 / 3; at f = 1/4,
  // cos terms 1, 0, -3 and sin terms 0, -2, 0 (to the truncated pi)
  spc61 frq, spec;
  mkfrq(12, frq);
  spcsrs x;
  x(1) = 1;
  x(2) = -2;
  x(3) = 3;
  bool ok = true;
  spgrh2(x, spec, frq, 1, 3, ok);
  EXPECT_NEAR(spec(1), 10 * std::log10(4.0 / 3.0), 1e-12);
  double cs = 0, sn = 0;
  for (int t = 0; t < 3; ++t) {
    cs += x(t + 1) * std::cos(t * 6.283185308 * 0.25);
    sn += x(t + 1) * std::sin(t * 6.283185308 * 0.25);
  }
  EXPECT_NEAR(cs, -2.0, 1e-8);
  EXPECT_NEAR(sn, -2.0, 1e-8);
  EXPECT_NEAR(spec(31), 10 * std::log10((cs * cs + sn * sn) / 3.0), 1e-12);
}

TEST(Periodogram, ZeroPowerGivesNoSpectrum) {
  // the differences of a constant are all 0: no value in decibels
  spc61 frq, spec;
  mkfrq(12, frq);
  spec.fill(1.5);
  spcsrs x;
  x.fill(0.0);
  bool ok = true;
  EXPECT_EQ(spgrh2(x, spec, frq, 1, 50, ok), spczro);
  EXPECT_FALSE(ok);
  for (int l = 1; l <= 61; ++l) EXPECT_EQ(spec(l), 1.5);
  // a difference that sums to 0 over the segment has no power at f = 0
  for (int t = 1; t <= 10; ++t) x(t) = (t % 2 == 0) ? 1.0 : -1.0;
  ok = true;
  EXPECT_EQ(spgrh2(x, spec, frq, 1, 10, ok), spczro);
}

TEST(Helpers, MeanSumCrossProducts) {
  spcsrs x;
  for (int t = 1; t <= 10; ++t) x(t) = t;
  EXPECT_EQ(sumf(x, 3, 5), 12.0);
  EXPECT_EQ(sumf(x, 5, 4), 0.0);
  double m = 0;
  smeadl(x, 1, 4, 5, m);  // n differs from the length: divides by the n given
  EXPECT_EQ(m, 2.0);
  EXPECT_EQ(x(1), -1.0);
  EXPECT_EQ(x(4), 2.0);
  EXPECT_EQ(x(5), 5.0);
  spcsrs y;
  for (int t = 1; t <= 10; ++t) y(t) = 1.0;
  farr<double, 1, 5> c;
  crosco(x, y, 5, 7, 4, c, 5);  // x(5..7) = 5, 6, 7
  EXPECT_EQ(c(1), 18.0 / 4);
  EXPECT_EQ(c(2), 13.0 / 4);  // x(6) y(5) + x(7) y(6)
  EXPECT_EQ(c(3), 7.0 / 4);
  EXPECT_EQ(c(4), 0.0);  // empty ranges
  EXPECT_EQ(c(5), 0.0);
}

TEST(Helpers, SplitCosineBell) {
  spcsrs x;
  x.fill(1.0);
  taper(x, 1, 100, 0.1);  // only the first and last 5 values change
  for (int k = 0; k < 100; ++k) {
    const double e = (k + 0.5) / 100;
    double w = 1;
    if (k < 5) w = (1 - std::cos(6.283185308 * e / 0.1)) / 2;
    if (k >= 95) w = (1 - std::cos(6.283185308 * (1 - e) / 0.1)) / 2;
    EXPECT_DOUBLE_EQ(x(k + 1), w) << k;
  }
  EXPECT_LT(x(1), 0.03);
  EXPECT_EQ(x(50), 1.0);
  x.fill(1.0);
  taper(x, 1, 4, 1.0);  // the whole segment one bell: ends near 0, middle 1
  EXPECT_NEAR(x(1), (1 - std::cos(6.283185308 * 0.125)) / 2, 1e-15);
  EXPECT_NEAR(x(2), (1 - std::cos(6.283185308 * 0.375)) / 2, 1e-15);
  EXPECT_NEAR(x(3), x(2), 1e-12);
  EXPECT_NEAR(x(4), x(1), 1e-12);
}

TEST(Helpers, LogAndDifferences) {
  spcsrs s, d;
  for (int t = 1; t <= 10; ++t) s(t) = t * t;
  i32 nf = 0;
  gendff(s, 1, 10, d, nf, false, 2);
  EXPECT_EQ(nf, 3);
  for (int t = 3; t <= 10; ++t) EXPECT_EQ(d(t), 2.0) << t;
  gendff(s, 1, 10, d, nf, false, 0);
  EXPECT_EQ(nf, 1);
  EXPECT_EQ(d(7), 49.0);
  for (int t = 1; t <= 10; ++t) s(t) = std::pow(10.0, t * 0.5);
  gendff(s, 2, 10, s, nf, true, 1);  // in place
  EXPECT_EQ(nf, 3);
  EXPECT_NEAR(s(2), 1.0, 1e-15);
  for (int t = 3; t <= 10; ++t) EXPECT_NEAR(s(t), 0.5, 1e-14) << t;
}

}  // namespace
}  // namespace tvka
