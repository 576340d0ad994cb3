// Model fixtures for the estimation tests: a clean model, models from
// orders, series into [X:y], and an independent exact Gaussian likelihood
// (Toeplitz covariance of the differenced series and a dense Cholesky).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "records/marks.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/rgarma.h"
#include "util/records.h"
#include "tests/util/spnset.h"

namespace tvka::mdltest {

using dvec = std::vector<double>;

// The model records at their defaults (those the spec reader starts a spec
// file from: an empty operator part, a fresh estimation state), no table
// printed or saved and the hidden options at their defaults.
inline void resetmdl() {
  // the tests write the model's work areas and the user regressors
  // directly, without the stages that mark them
  runtch.cmdlwk = runtch.usrx = runtch.xusrdt = 1;
  rstown(owmdl);
  spnset(cmdldt.nspobs, 0);  // kept over runs by the registry: the tests start with no span
  rstrec(&ctbllg);
  rstrec(&hiddn);
}

// (p d q)(bp bd bq) with period sp into the clean model.
inline void arima(int p, int d, int q, int bp = 0, int bd = 0, int bq = 0, int sp = 12) {
  cmdl.sp = sp;
  bool ok = false;
  mdlset(p, d, q, bp, bd, bq, ok);
  ASSERT_TRUE(ok);
}

// The coefficients of factor f in lag order.
inline void setfac(int f, std::initializer_list<double> v, bool fixed = false) {
  int k = cmdl.oprptr(f - 1);
  for (double x : v) {
    ASSERT_LT(k, cmdl.oprptr(f));
    cmdldt.oprcof(k) = x;
    cmdl.oprfix(k) = fixed;
    ++k;
  }
}

// The series (and regressors, row by row) into [X:y]: xs[t] holds the
// regressors of observation t.
inline void loadxy(const dvec& y, const std::vector<dvec>& xs = {}) {
  const int nreg = xs.empty() ? 0 : static_cast<int>(xs[0].size());
  cmdl.nreg = nreg;
  cmdl.ncxy = nreg + 1;
  cmdl.ncoltl = nreg;
  spnset(cmdldt.nspobs, static_cast<int>(y.size()));
  for (size_t t = 0; t < y.size(); ++t) {
    for (int j = 0; j < nreg; ++j) cmdldt.xy(static_cast<int>(t) * (nreg + 1) + j + 1) = xs[t][j];
    cmdldt.xy(static_cast<int>(t + 1) * (nreg + 1)) = y[t];
  }
}

inline dvec airpass() {
  std::ifstream f(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat");
  dvec y;
  double v;
  while (f >> v) y.push_back(v);
  return y;
}

inline dvec logs(dvec y) {
  for (double& v : y) v = std::log(v);
  return y;
}

// ------------------------------------------------- independent likelihood

// Dense polynomial 1 - sum coef B^lag of the factors of one type,
// multiplied out: p[0] = 1, p[k] the coefficient of B^k.
inline dvec fullpoly(int type) {
  dvec p{1.0};
  for (int f = cmdl.typopr(type - 1); f <= cmdl.typopr(type) - 1; ++f) {
    dvec fac{1.0};
    for (int k = cmdl.oprptr(f - 1); k < cmdl.oprptr(f); ++k) {
      const int lag = cmdl.oprlag(k);
      if (static_cast<int>(fac.size()) <= lag) fac.resize(lag + 1, 0.0);
      fac[lag] -= cmdldt.oprcof(k);
    }
    dvec r(p.size() + fac.size() - 1, 0.0);
    for (size_t i = 0; i < p.size(); ++i)
      for (size_t j = 0; j < fac.size(); ++j) r[i + j] += p[i] * fac[j];
    p = r;
  }
  return p;
}

// delta(B) y: the differenced series.
inline dvec difference(const dvec& y) {
  const dvec d = fullpoly(OPDIFF);
  const size_t nd = d.size() - 1;
  dvec w;
  for (size_t t = nd; t < y.size(); ++t) {
    double s = 0.0;
    for (size_t k = 0; k <= nd; ++k) s += d[k] * y[t - k];
    w.push_back(s);
  }
  return w;
}

// Autocovariances gamma_0 .. gamma_(n-1) of the ARMA part (unit innovation
// variance), exactly: with A(B) the AR and C(B) the MA polynomial and psi
// the weights of C(B) / A(B), sum_i A_i gamma_|k-i| = sum_(j>=k) C_j
// psi_(j-k) for every k >= 0.  The equations k = 0 .. p give gamma_0 ..
// gamma_p (Gaussian elimination with partial pivoting, in long double), the
// rest follow by the recursion.  A sum of the psi weights cut off after a
// fixed number of terms would miss a tail of relative size 1e-4 where an AR
// root lies within a few parts in 10^4 of the unit circle.
inline dvec acov(int n) {
  using ld = long double;
  const dvec a = fullpoly(OPAR), c = fullpoly(OPMA);
  const int p = static_cast<int>(a.size()) - 1, q = static_cast<int>(c.size()) - 1;
  std::vector<ld> psi(static_cast<size_t>(q + 1), 0.0L);
  for (int t = 0; t <= q; ++t) {
    ld s = c[static_cast<size_t>(t)];
    for (int i = 1; i <= p && i <= t; ++i) s -= static_cast<ld>(a[static_cast<size_t>(i)]) * psi[static_cast<size_t>(t - i)];
    psi[static_cast<size_t>(t)] = s;
  }
  auto rhs = [&](int k) {
    ld s = 0.0L;
    for (int j = k; j <= q; ++j) s += static_cast<ld>(c[static_cast<size_t>(j)]) * psi[static_cast<size_t>(j - k)];
    return s;
  };
  // the (p + 1) equations in gamma_0 .. gamma_p
  const size_t m = static_cast<size_t>(p + 1);
  std::vector<std::vector<ld>> e(m, std::vector<ld>(m + 1, 0.0L));
  for (int k = 0; k <= p; ++k) {
    for (int i = 0; i <= p; ++i) e[static_cast<size_t>(k)][static_cast<size_t>(std::abs(k - i))] += a[static_cast<size_t>(i)];
    e[static_cast<size_t>(k)][m] = rhs(k);
  }
  for (size_t j = 0; j < m; ++j) {
    size_t piv = j;
    for (size_t i = j + 1; i < m; ++i)
      if (std::fabs(e[i][j]) > std::fabs(e[piv][j])) piv = i;
    std::swap(e[j], e[piv]);
    for (size_t i = j + 1; i < m; ++i) {
      const ld f = e[i][j] / e[j][j];
      for (size_t k = j; k <= m; ++k) e[i][k] -= f * e[j][k];
    }
  }
  const int len = n > p + 1 ? n : p + 1;
  std::vector<ld> g(static_cast<size_t>(len), 0.0L);
  for (size_t j = m; j-- > 0;) {
    ld s = e[j][m];
    for (size_t k = j + 1; k < m; ++k) s -= e[j][k] * g[k];
    g[j] = s / e[j][j];
  }
  for (int k = p + 1; k < len; ++k) {
    ld s = rhs(k);
    for (int i = 1; i <= p; ++i) s -= static_cast<ld>(a[static_cast<size_t>(i)]) * g[static_cast<size_t>(k - i)];
    g[static_cast<size_t>(k)] = s;
  }
  dvec r(static_cast<size_t>(n), 0.0);
  for (int k = 0; k < n; ++k) r[static_cast<size_t>(k)] = static_cast<double>(g[static_cast<size_t>(k)]);
  return r;
}

// The exact Gaussian quantities of the differenced series w under the
// model: q = w' V^-1 w and ld = ln |V| (V the Toeplitz covariance divided by
// the innovation variance), by a dense Cholesky; for GLS the same with X.
struct exactl {
  double q = 0.0, ld = 0.0;
  dvec b;  // GLS coefficients when regressors are given
};

// The MA part alone (its autocovariances are finite): for a series the AR
// operator has already filtered.
inline dvec acovma(int n) {
  const dvec c = fullpoly(OPMA);
  dvec g(n, 0.0);
  for (int k = 0; k < n && k < static_cast<int>(c.size()); ++k)
    for (size_t j = 0; j + k < c.size(); ++j) g[k] += c[j] * c[j + k];
  return g;
}

inline exactl exact(const dvec& w, const std::vector<dvec>& xw = {}, dvec g = {}) {
  const int n = static_cast<int>(w.size());
  if (g.empty()) g = acov(n);
  std::vector<dvec> l(n, dvec(n, 0.0));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      long double s = g[i - j];
      for (int k = 0; k < j; ++k) s -= static_cast<long double>(l[i][k]) * l[j][k];
      l[i][j] = (i == j) ? std::sqrt(static_cast<double>(s)) : static_cast<double>(s / l[j][j]);
    }
  auto solve = [&](const dvec& v) {
    dvec z(n);
    for (int i = 0; i < n; ++i) {
      long double s = v[i];
      for (int k = 0; k < i; ++k) s -= static_cast<long double>(l[i][k]) * z[k];
      z[i] = static_cast<double>(s / l[i][i]);
    }
    return z;
  };
  exactl r;
  for (int i = 0; i < n; ++i) r.ld += 2.0 * std::log(l[i][i]);
  dvec y = w;
  const int k = xw.empty() ? 0 : static_cast<int>(xw[0].size());
  if (k > 0) {
    // whitened regressors, normal equations of the GLS fit
    std::vector<dvec> zx(k);
    for (int j = 0; j < k; ++j) {
      dvec col(n);
      for (int i = 0; i < n; ++i) col[i] = xw[i][j];
      zx[j] = solve(col);
    }
    const dvec zy = solve(w);
    std::vector<dvec> a(k, dvec(k + 1, 0.0));
    for (int i = 0; i < k; ++i) {
      for (int j = 0; j < k; ++j)
        for (int t = 0; t < n; ++t) a[i][j] += zx[i][t] * zx[j][t];
      for (int t = 0; t < n; ++t) a[i][k] += zx[i][t] * zy[t];
    }
    for (int i = 0; i < k; ++i)
      for (int r2 = i + 1; r2 < k; ++r2) {
        const double f = a[r2][i] / a[i][i];
        for (int j = i; j <= k; ++j) a[r2][j] -= f * a[i][j];
      }
    r.b.assign(k, 0.0);
    for (int i = k - 1; i >= 0; --i) {
      double s = a[i][k];
      for (int j = i + 1; j < k; ++j) s -= a[i][j] * r.b[j];
      r.b[i] = s / a[i][i];
    }
    for (int t = 0; t < n; ++t)
      for (int j = 0; j < k; ++j) y[t] -= r.b[j] * xw[t][j];
  }
  const dvec z = solve(y);
  for (double v : z) r.q += v * v;
  return r;
}

// Concentrated log likelihood of n effective observations.
inline double loglik(double q, double ld, int n) {
  return -0.5 * (n * (std::log(6.283185308 * q / n) + 1.0) + ld);
}

}  // namespace tvka::mdltest
