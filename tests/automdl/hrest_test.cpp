// Hannan-Rissanen estimates against an independent transcription of the
// method (dense matrices, normal equations solved by Gaussian elimination),
// and the orders and t-statistics of the model set up.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "automdl/hrest.h"
#include "records/registry.h"
#include "tests/regarima/mdlfix.h"

namespace tvka::mdltest {
namespace {

using mat = std::vector<dvec>;

// Gaussian elimination with partial pivoting of the normal equations of
// y on the columns of X.
dvec lsq(const mat& X, const dvec& y) {
  const size_t k = X[0].size();
  mat A(k, dvec(k + 1, 0.0));
  for (size_t t = 0; t < X.size(); ++t)
    for (size_t i = 0; i < k; ++i) {
      for (size_t j = 0; j < k; ++j) A[i][j] += X[t][i] * X[t][j];
      A[i][k] += X[t][i] * y[t];
    }
  for (size_t c = 0; c < k; ++c) {
    size_t piv = c;
    for (size_t r = c + 1; r < k; ++r)
      if (std::fabs(A[r][c]) > std::fabs(A[piv][c])) piv = r;
    std::swap(A[c], A[piv]);
    for (size_t r = 0; r < k; ++r) {
      if (r == c) continue;
      const double f = A[r][c] / A[c][c];
      for (size_t j = c; j <= k; ++j) A[r][j] -= f * A[c][j];
    }
  }
  dvec b(k);
  for (size_t i = 0; i < k; ++i) b[i] = A[i][k] / A[i][i];
  return b;
}

struct col {
  int lag;
  bool ar;
};

// The regression columns of (p, P, q, Q): regular lags, then each seasonal
// lag followed by its cross lags, first AR then MA.
std::vector<col> cols(int p, int bp, int q, int bq, int s) {
  std::vector<col> c;
  for (int k = 1; k <= p; ++k) c.push_back({k, true});
  for (int j = 1; j <= bp; ++j)
    for (int k = 0; k <= p; ++k) c.push_back({j * s + k, true});
  for (int k = 1; k <= q; ++k) c.push_back({k, false});
  for (int j = 1; j <= bq; ++j)
    for (int k = 0; k <= q; ++k) c.push_back({j * s + k, false});
  return c;
}

// The work vector (p AR, P seasonal AR, q MA, Q seasonal MA) of a solution.
dvec pick(const dvec& b, int p, int bp, int q, int bq) {
  dvec e;
  const int nac = p + bp * (p + 1);
  for (int k = 1; k <= p; ++k) e.push_back(b[k - 1]);
  for (int j = 1; j <= bp; ++j) e.push_back(b[j * (p + 1) - 1]);
  for (int k = 1; k <= q; ++k) e.push_back(b[nac + k - 1]);
  for (int j = 1; j <= bq; ++j) e.push_back(b[nac + j * (q + 1) - 1]);
  return e;
}

// One Hannan-Rissanen fit of x with long-AR order L from autocorrelations
// r (r[0] = 1): the work vector, or an empty one.
dvec hr(const dvec& x, const dvec& r, int L, int p, int bp, int q, int bq, int s) {
  const int n = static_cast<int>(x.size());
  const bool ma = q + bq > 0;
  dvec ah(n, 0.0);
  if (ma) {
    // Yule-Walker by direct solution of the Toeplitz system of order L.
    mat T(L, dvec(L));
    dvec rhs(L);
    for (int i = 0; i < L; ++i) {
      for (int j = 0; j < L; ++j) T[i][j] = r[std::abs(i - j)];
      rhs[i] = r[i + 1];
    }
    const dvec a = lsq(T, rhs);  // square: the exact solution
    for (int t = 0; t < n; ++t) {
      ah[t] = x[t];
      for (int k = 1; k <= std::min(L, t); ++k) ah[t] -= a[k - 1] * x[t - k];
    }
  }
  const auto c = cols(p, bp, q, bq, s);
  const int m = std::max(p + bp * s, q + bq * s);
  mat X;
  dvec y;
  for (int t = m; t < n; ++t) {
    dvec row;
    for (const auto& k : c) row.push_back(k.ar ? -x[t - k.lag] : ah[t - k.lag]);
    X.push_back(row);
    y.push_back(x[t]);
  }
  const dvec b = lsq(X, y);
  dvec est = pick(b, p, bp, q, bq);
  if (!ma) return est;
  dvec e(n), u(n), w(n);
  for (int t = 0; t < n; ++t) {
    e[t] = x[t];
    for (size_t j = 0; j < c.size(); ++j) {
      const int tl = t - c[j].lag;
      if (tl < 0) continue;
      e[t] += c[j].ar ? b[j] * x[tl] : -b[j] * e[tl];
    }
    u[t] = w[t] = e[t];
    for (size_t j = 0; j < c.size(); ++j) {
      const int tl = t - c[j].lag;
      if (tl < 0) continue;
      if (c[j].ar) u[t] -= b[j] * u[tl];
      else w[t] -= b[j] * w[tl];
    }
  }
  mat X2;
  for (int t = 0; t < n; ++t) {
    dvec row;
    for (const auto& k : c) {
      const int tl = t - k.lag;
      row.push_back(tl < 0 ? 0.0 : (k.ar ? -u[tl] : w[tl]));
    }
    X2.push_back(row);
  }
  const dvec b2 = pick(lsq(X2, e), p, bp, q, bq);
  for (size_t k = 0; k < est.size(); ++k) est[k] += b2[k];
  return est;
}

// Sample autocorrelations up to lag L, about the mean or about zero.
dvec sacf(const dvec& x, int L, bool mean) {
  const int n = static_cast<int>(x.size());
  double m = 0.0;
  if (mean) {
    for (double v : x) m += v;
    m /= n;
  }
  dvec r(L + 1);
  double c0 = 0.0;
  for (double v : x) c0 += (v - m) * (v - m);
  for (int k = 0; k <= L; ++k) {
    double c = 0.0;
    for (int t = 0; t + k < n; ++t) c += (x[t] - m) * (x[t + k] - m);
    r[k] = c / c0;
  }
  return r;
}

// The model's coefficients of the whole method (amdest), transcribed: the
// first fit, and for a mixed model the MA part again from the AR-filtered
// series.  Model coefficients: minus the work vector.
dvec transcribe(const dvec& x, int p, int bp, int q, int bq, int s) {
  const int n = static_cast<int>(x.size());
  const int arord = p + s * bp, maord = q + s * bq;
  int L = std::max({static_cast<int>(std::log(n) * std::log(n)), 2 * maord, arord});
  if (n <= L) L = n - n / 4;
  L = std::min(L, 50);
  dvec est = hr(x, sacf(x, L, true), L, p, bp, q, bq, s);
  if (arord > 0 && maord > 0) {
    // (1 - phi B)(1 - Phi B^s) applied to x
    dvec ar(arord + 1, 0.0);
    ar[0] = 1.0;
    for (int k = 1; k <= p; ++k) ar[k] -= -est[k - 1];
    if (bp > 0) {
      dvec full(arord + 1, 0.0);
      for (int i = 0; i <= p; ++i) {
        full[i] += ar[i];
        full[i + s] -= ar[i] * -est[p];
      }
      ar = full;
    }
    dvec y;
    for (int t = arord; t < n; ++t) {
      double v = 0.0;
      for (int k = 0; k <= arord; ++k) v += ar[k] * x[t - k];
      y.push_back(v);
    }
    const int m = static_cast<int>(y.size());
    int L2 = std::max(static_cast<int>(std::log(m) * std::log(m)), 2 * maord);
    if (m <= L2) L2 = std::min(L2, m - m / 4);
    L2 = std::max(L2, maord + 1);
    const dvec e2 = hr(y, sacf(y, L2, false), L2, 0, 0, q, bq, s);
    for (int k = 0; k < q + bq; ++k) est[p + bp + k] = e2[k];
  }
  for (double& v : est) v = -v;
  return est;
}

// A simulated ARMA series: (1 - phi B)(1 - Phi B^s) x = (1 - th B)(1 - Th B^s) a.
dvec simulate(int n, double phi, double Phi, double th, double Th, int s, unsigned seed) {
  std::mt19937 g(seed);
  std::normal_distribution<double> z(0.0, 1.0);
  const int burn = 200;
  dvec a(n + burn), x(n + burn, 0.0);
  for (double& v : a) v = z(g);
  auto at = [&](const dvec& v, int t) { return t < 0 ? 0.0 : v[t]; };
  for (int t = 0; t < n + burn; ++t)
    x[t] = phi * at(x, t - 1) + Phi * at(x, t - s) - phi * Phi * at(x, t - s - 1) + a[t] -
           th * at(a, t - 1) - Th * at(a, t - s) + th * Th * at(a, t - s - 1) + 5.0 * 0.0;
  return dvec(x.begin() + burn, x.end());
}

class Hrest : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    resetmdl();
  }
  // amdest's coefficients for the series under model (p 0 q)(P 0 Q)s.
  dvec fit(const dvec& x, int p, int q, int bp, int bq, int s, int& ierr) {
    arima(p, 0, q, bp, 0, bq, s);
    farr<double, 1, nobsmx> xs{};
    for (size_t t = 0; t < x.size(); ++t) xs(static_cast<int>(t) + 1) = x[t];
    amdest(xs.view(), static_cast<int>(x.size()), 0, true, false, ierr);
    const amdord o = cnvmdl();
    dvec r;
    for (int k = 1; k <= o.narma; ++k) r.push_back(cmdldt.oprcof(k));
    return r;
  }
};

TEST_F(Hrest, AgreesWithTheTranscription) {
  struct {
    const char* what;
    int p, q, bp, bq, s, n;
    double phi, Phi, th, Th;
  } cases[] = {
      {"ARMA(1,1)", 1, 1, 0, 0, 12, 240, 0.6, 0.0, -0.4, 0.0},
      {"seasonal MA (0 0 1)(0 0 1)12", 0, 1, 0, 1, 12, 180, 0.0, 0.0, 0.5, 0.6},
      {"pure AR (2 0 0)", 2, 0, 0, 0, 12, 120, 0.5, 0.0, 0.0, 0.0},
      {"(1 0 1)(1 0 0)4 with cross lags", 1, 1, 1, 0, 4, 100, 0.5, 0.4, 0.3, 0.0},
      {"(0 0 1) at n = 12", 0, 1, 0, 0, 4, 12, 0.0, 0.0, 0.5, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    resetmdl();
    const dvec x = simulate(c.n, c.phi, c.Phi, c.th, c.Th, c.s, 7);
    int ierr = 99;
    const dvec got = fit(x, c.p, c.q, c.bp, c.bq, c.s, ierr);
    ASSERT_EQ(ierr, 0);
    const dvec want = transcribe(x, c.p, c.bp, c.q, c.bq, c.s);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << k;
  }
}

TEST_F(Hrest, EstimatesNearTheTruthOnALongSeries) {
  const dvec x = simulate(800, 0.7, 0.0, -0.4, 0.0, 12, 3);
  int ierr = 0;
  const dvec got = fit(x, 1, 1, 0, 0, 12, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(got[0], 0.7, 0.08);   // model AR coefficient phi
  EXPECT_NEAR(got[1], -0.4, 0.1);   // model MA coefficient theta
}

TEST_F(Hrest, OrdersOfTheModelSetUp) {
  arima(2, 1, 1, 1, 1, 1, 12);
  const amdord o = cnvmdl();
  EXPECT_EQ(o.p, 2);
  EXPECT_EQ(o.d, 1);
  EXPECT_EQ(o.q, 1);
  EXPECT_EQ(o.bp, 1);
  EXPECT_EQ(o.bd, 1);
  EXPECT_EQ(o.bq, 1);
  EXPECT_EQ(o.dford, 13);
  EXPECT_EQ(o.arord, 14);
  EXPECT_EQ(o.maord, 13);
  EXPECT_EQ(o.narma, 5);
}

TEST_F(Hrest, CoefficientsGoAfterTheDifferencingOnes) {
  // (1 1 1)(0 1 1): two differencing factors hold 1 + 12 coefficients.
  arima(1, 1, 1, 0, 1, 1, 12);
  const dvec x = simulate(150, 0.5, 0.0, 0.3, 0.4, 12, 11);
  farr<double, 1, nobsmx> xs{};
  for (size_t t = 0; t < x.size(); ++t) xs(static_cast<int>(t) + 1) = x[t];
  const double d1 = cmdldt.oprcof(1);
  int ierr = 0;
  amdest(xs.view(), 150, 2, true, false, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(cmdldt.oprcof(1), d1);  // the differencing coefficient is untouched
  resetmdl();
  int ie2 = 0;
  const dvec ref = fit(x, 1, 1, 0, 1, 12, ie2);
  EXPECT_NEAR(cmdldt.oprcof(1), ref[0], 0.0);
}

TEST_F(Hrest, SingularRegressionGivesCode2) {
  dvec x(60, 1.0);  // constant: every lagged column the same
  for (int t = 0; t < 60; ++t) x[t] = (t % 2 == 0) ? 1.0 : -1.0;
  int ierr = 0;
  fit(x, 2, 0, 0, 0, 12, ierr);
  EXPECT_EQ(ierr, 2);
}

}  // namespace
}  // namespace tvka::mdltest
