/*
 * Derives a default outlier critical value from the span length n and the level alpha. setcv
 * computes values at n = 2, 100 and 200, solves for the three coefficients of a curve through them
 * with lassol, and evaluates that curve at n. The value at 2 comes from the normal quantile ppnd,
 * the other two from the asymptotic formula in setcvl. Failures are reported through cverr and
 * then returned as dnotst, which callers must test for.
 */
#include "util/setcv.h"

#include <cmath>

#include "util/errors.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// This literal value, not ln(4 pi) to full precision.
constexpr double cvc = 2.5310242471;

void cverr(const char* l1, const char* l2, const char* l3, const char* l4 = nullptr) {
  const i32 us = cstdio.unscr, ue = units.unerr;
  writln(l1, us, ue, true);
  writln(l2, us, ue, false);
  writln(l3, us, ue, false);
  if (l4) writln(l4, us, ue, false);
}

void cvint() {
  cverr("ERROR: Default outlier critical value cannot be derived due to an",
        "       internal error.  Use the critical argument to set the outlier",
        "       critical value.");
}

// The terms of the fit at n: (ln ln n + c) / (2a) and a = sqrt(2 ln n).
void terms(double n, double& t2, double& a) {
  // n must exceed 1: at n = 1, a is 0 and ln ln n is infinite. For n = 100, a is about 3.035 and
  // t2 about 0.669.
  a = std::sqrt(2.0 * std::log(n));
  t2 = (std::log(std::log(n)) + cvc) / (2.0 * a);
}

}  // namespace

double ppnd(double p, i32& ier) {
  constexpr double a0 = 2.50662823884, a1 = -18.61500062529, a2 = 41.39119773534,
                   a3 = -25.44106049637;
  constexpr double b1 = -8.47351093090, b2 = 23.08336743743, b3 = -21.06224101826,
                   b4 = 3.13082909833;
  constexpr double c0 = -2.78718931138, c1 = -2.29796479134, c2 = 4.85014127135,
                   c3 = 2.32121276858;
  constexpr double d1 = 3.54388924762, d2 = 1.63706781897;
  ier = 0;
  // Written as a negated range test so that NaN is refused too; setcv passes one when alpha
  // exceeds 1 and n is at least 2.
  if (!(p > 0.0 && p < 1.0)) {
    ier = 1;
    return 0.0;
  }
  const double q = p - 0.5;
  if (std::fabs(q) <= 0.42) {
    const double r = q * q;
    return q * (((a3 * r + a2) * r + a1) * r + a0) /
           ((((b4 * r + b3) * r + b2) * r + b1) * r + 1.0);
  }
  // Outside p = 0.08 to 0.92 the quantile is computed from the smaller tail, and the sign of q
  // gives the side.
  double r = q > 0.0 ? 1.0 - p : p;
  r = std::sqrt(-std::log(r));
  const double v = (((c3 * r + c2) * r + c1) * r + c0) / ((d2 * r + d1) * r + 1.0);
  return q < 0.0 ? -v : v;
}

// Solves a x = b for order m by Gaussian elimination, with b carried as column m of w. Here ier =
// 1 means success and 2 a bad order or singular matrix, unlike ppnd, where 0 is success. On
// failure x is not written.
void lassol(i32 m, const double (&a)[3][3], const double (&b)[3], double (&x)[3], i32& ier) {
  double w[3][4];
  if (m < 1 || m > 3) {
    ier = 2;
    return;
  }
  for (i32 i = 0; i < m; ++i) {
    double big = 0.0;
    for (i32 j = 0; j < m; ++j)
      if (std::fabs(a[i][j]) > big) big = std::fabs(a[i][j]);
    if (dpeq(big, 0.0)) {
      ier = 2;
      return;
    }
    // Dividing each row by its largest coefficient makes the pivot comparison below independent of
    // row scale.
    for (i32 j = 0; j < m; ++j) w[i][j] = a[i][j] / big;
    w[i][m] = b[i] / big;
  }
  for (i32 k = 0; k < m; ++k) {
    i32 piv = k;
    for (i32 i = k + 1; i < m; ++i)
      if (std::fabs(w[i][k]) > std::fabs(w[piv][k])) piv = i;
    if (dpeq(w[piv][k], 0.0)) {
      ier = 2;
      return;
    }
    if (piv != k)
      for (i32 j = 0; j <= m; ++j) {
        const double t = w[k][j];
        w[k][j] = w[piv][j];
        w[piv][j] = t;
      }
    for (i32 i = k + 1; i < m; ++i) {
      const double f = w[i][k] / w[k][k];
      for (i32 j = k; j <= m; ++j) w[i][j] -= f * w[k][j];
    }
  }
  for (i32 i = m - 1; i >= 0; --i) {
    double s = w[i][m];
    for (i32 j = i + 1; j < m; ++j) s -= w[i][j] * x[j];
    x[i] = s / w[i][i];
  }
  ier = 1;
}

double setcvl(i32 n, double alpha) {
  if (n <= 1) {
    cverr("ERROR: Default outlier critical value cannot be derived for an outlier",
          "       span of one observation.  Either use the critical argument to",
          "       set the outlier critical value, or change thesetting of the",
          "       defaultcritical argument.");
    return dnotst;
  }
  double t2 = 0.0, a = 0.0;
  terms(static_cast<double>(n), t2, a);
  // alpha must be positive, since at 0 the outer logarithm is infinite. For n = 100 and alpha =
  // 0.05 this gives 3.035 - 0.669 + 1.444, about 3.81.
  return a - t2 - std::log(-0.5 * std::log(2.0 - std::sqrt(1.0 + alpha))) / a;
}

double setcv(i32 n, double alpha) {
  i32 ier = 0;
  // An empty span has no critical value.
  if (n < 1) {
    cvint();
    return dnotst;
  }
  if (n == 1) {
    const double v = ppnd(1.0 - alpha / 2.0, ier);
    if (ier != 0) {
      cvint();
      return dnotst;
    }
    return v;
  }
  double y[3];
  // The larger of two independent |Z| stays below the value with probability 1 - alpha, so each
  // must do so with its square root. alpha = 0.05 gives p of about 0.9873 and a value near 2.24.
  y[0] = ppnd((1.0 + std::sqrt(1.0 - alpha)) / 2.0, ier);
  if (ier != 0) {
    cvint();
    return dnotst;
  }
  y[1] = setcvl(100, alpha);
  y[2] = setcvl(200, alpha);
  // These lengths must match the order and arguments of y, as row i of the system pairs xs[i] with
  // y[i].
  const double xs[3] = {2.0, 100.0, 200.0};
  double d[3][3];
  for (i32 i = 0; i < 3; ++i) {
    double t2 = 0.0, a = 0.0;
    terms(xs[i], t2, a);
    d[i][0] = 1.0;
    d[i][1] = t2;
    d[i][2] = a;
  }
  double beta[3] = {0.0, 0.0, 0.0};
  lassol(3, d, y, beta, ier);
  if (ier != 1) {
    cverr("ERROR: Default outlier critical value cannot be derived due to an",
          "       estimation error.  Use the critical argumentto set the outlier",
          "       critical value.");
    return dnotst;
  }
  double t2 = 0.0, a = 0.0;
  terms(static_cast<double>(n), t2, a);
  return beta[0] + beta[1] * t2 + beta[2] * a;
}

}  // namespace tvka
