// ARMA filtering and the exact likelihood, against an independent exact
// Gaussian likelihood and filters worked by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "records/regarima.h"
#include "regarima/armafl.h"
#include "regarima/roots.h"
#include "tests/regarima/mdlfix.h"
#include "util/xty.h"

namespace tvka {
namespace {

using namespace mdltest;

// A reproducible series with some autocorrelation.
dvec noise(int n, unsigned long long seed = 99) {
  dvec y(n);
  double prev = 0.0;
  for (int t = 0; t < n; ++t) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double u = static_cast<double>((seed >> 11) & ((1ULL << 53) - 1)) / 9007199254740992.0;
    prev = 0.3 * prev + (u - 0.5);
    y[t] = 10.0 + prev + 0.05 * t;
  }
  return y;
}

// Filters y through the model; returns the sum of squares of the result.
double filtered(const dvec& y, i32& nrout, i32& info, farr<double, 1, parmrw>* keep = nullptr) {
  farr<double, 1, parmrw> x{};
  for (size_t t = 0; t < y.size(); ++t) x(static_cast<int>(t) + 1) = y[t];
  armafl(static_cast<i32>(y.size()), 1, true, false, x.view(), nrout, parmrw, info);
  double s = 0.0;
  for (int i = 1; i <= nrout; ++i) s += x(i) * x(i);
  if (keep) *keep = x;
  return s;
}

struct lcase {
  const char* name;
  int p, d, q, bp, bd, bq, sp;
  double cof[6];  // the free coefficients in factor order (as setmdl gathers them)
  bool air;       // the log airline series, else noise
};

class Likelihood : public ::testing::TestWithParam<lcase> {};

// The sum of squares of the exact transformation is w' V^-1 w and
// cmdldt.lndetcov is ln |V|, V the covariance of the differenced series
// divided by the innovation variance.
TEST_P(Likelihood, MatchesTheToeplitzCholesky) {
  const lcase& c = GetParam();
  resetmdl();
  arima(c.p, c.d, c.q, c.bp, c.bd, c.bq, c.sp);
  int slot = 0;
  for (int k = 1; k < cmdl.oprptr(cmdl.nopr); ++k)
    if (!cmdl.oprfix(k)) cmdldt.oprcof(k) = c.cof[slot++];
  ASSERT_LE(slot, 6);
  const dvec y = c.air ? logs(airpass()) : noise(60);
  const dvec w = difference(y);
  const exactl ex = exact(w);
  i32 nrout = 0, info = -1;
  cmdldt.lndetcov = 0.0;
  const double sse = filtered(y, nrout, info);
  ASSERT_EQ(info, 0);
  const int nw = static_cast<int>(w.size());
  const int want = (cmdl.lexar ? nw : nw - cmdl.arord) + (cmdl.lexma ? cmdl.maord : 0);
  EXPECT_EQ(nrout, want);
  EXPECT_NEAR(sse / ex.q, 1.0, 1e-9) << sse << " " << ex.q;
  if (std::fabs(ex.ld) > 1e-6)
    EXPECT_NEAR(cmdldt.lndetcov / ex.ld, 1.0, 1e-9) << cmdldt.lndetcov << " " << ex.ld;
  else
    EXPECT_NEAR(cmdldt.lndetcov, ex.ld, 1e-12);
  const double l1 = loglik(sse, cmdldt.lndetcov, nw);
  const double l2 = loglik(ex.q, ex.ld, nw);
  EXPECT_NEAR(l1 / l2, 1.0, 1e-9);
}

// Columns filtered together (the outlier search's candidates of several
// dates side by side) keep the bits each has when filtered alone, with the
// four-at-a-time kernels and without them.
TEST_P(Likelihood, ColumnsFilteredTogetherKeepTheirBits) {
  const lcase& c = GetParam();
  resetmdl();
  arima(c.p, c.d, c.q, c.bp, c.bd, c.bq, c.sp);
  int slot = 0;
  for (int k = 1; k < cmdl.oprptr(cmdl.nopr); ++k)
    if (!cmdl.oprfix(k)) cmdldt.oprcof(k) = c.cof[slot++];
  const dvec y = c.air ? logs(airpass()) : noise(60);
  const i32 n = static_cast<i32>(y.size());
  i32 nrout = 0, info = -1;
  filtered(y, nrout, info);  // the model's factors, as a pass starts
  ASSERT_EQ(info, 0);
  for (const bool avx : {true, false}) {
    setavx(avx);
    for (const i32 nb : {1, 2, 3, 7, 24}) {
      SCOPED_TRACE(testing::Message() << "columns " << nb << " avx " << avx);
      static farr<double, 1, parmrw * 24> all;
      dvec cols[24];
      for (i32 k = 0; k < nb; ++k) {
        cols[k] = noise(n, 300 + static_cast<unsigned long long>(k));
        // an impulse, a step and zeros, as the candidates are
        if (k % 3 == 1)
          for (i32 t = 0; t < n; ++t) cols[k][static_cast<size_t>(t)] = t == n / 2 ? 1.0 : 0.0;
        if (k % 3 == 2)
          for (i32 t = 0; t < n; ++t) cols[k][static_cast<size_t>(t)] = t < n / 3 ? -1.0 : 0.0;
        for (i32 t = 0; t < n; ++t) all(t * nb + k + 1) = cols[k][static_cast<size_t>(t)];
      }
      i32 nra = 0, ia = -1;
      armafl(n, nb, false, false, all.view(), nra, parmrw * 24, ia);
      ASSERT_EQ(ia, 0);
      for (i32 k = 0; k < nb; ++k) {
        farr<double, 1, parmrw> one{};
        for (i32 t = 0; t < n; ++t) one(t + 1) = cols[k][static_cast<size_t>(t)];
        i32 nr1 = 0, i1 = -1;
        armafl(n, 1, false, false, one.view(), nr1, parmrw, i1);
        ASSERT_EQ(nr1, nra);
        for (i32 t = 1; t <= nr1; ++t)
          ASSERT_EQ(std::bit_cast<std::uint64_t>(one(t)),
                    std::bit_cast<std::uint64_t>(all((t - 1) * nb + k + 1)))
              << "column " << k << " row " << t;
      }
    }
  }
  setavx(true);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Likelihood,
    ::testing::Values(
        lcase{"ar1", 1, 0, 0, 0, 0, 0, 12, {0.6}, false},
        lcase{"ma1", 0, 0, 1, 0, 0, 0, 12, {0.5}, false},
        lcase{"ma1neg", 0, 0, 1, 0, 0, 0, 12, {-0.8}, false},
        lcase{"arma11", 1, 0, 1, 0, 0, 0, 12, {0.7, -0.4}, false},
        lcase{"ar2ma1", 2, 1, 1, 0, 0, 0, 12, {0.5, -0.3, 0.4}, false},
        lcase{"ar1ma3", 1, 1, 3, 0, 0, 0, 12, {0.3, 0.2, -0.1, 0.3}, false},
        lcase{"ar3ma1", 3, 0, 1, 0, 0, 0, 12, {0.3, 0.2, -0.25, 0.6}, false},
        lcase{"seasar", 1, 0, 0, 1, 0, 1, 4, {0.5, 0.4, 0.3}, false},
        lcase{"airline", 0, 1, 1, 0, 1, 1, 12, {0.4, 0.55}, true},
        lcase{"airlinear", 1, 1, 1, 0, 1, 1, 12, {0.2, 0.35, 0.6}, true},
        lcase{"sarma", 0, 1, 1, 1, 1, 0, 12, {0.4, -0.3}, true},
        lcase{"sar2", 2, 1, 0, 1, 1, 0, 12, {0.3, 0.2, -0.4}, true}),
    [](const ::testing::TestParamInfo<lcase>& i) { return std::string(i.param.name); });

// Hand-worked filters: pure differencing, conditional AR(1), exact AR(1)
// and exact MA(1).
TEST(Armafl, HandWorkedCases) {
  const dvec y{1.0, 3.0, 2.0, 5.0, 4.0};
  farr<double, 1, parmrw> x{};
  i32 nrout = 0, info = 0;
  // no factors: the matrix stands as it is
  resetmdl();
  filtered(y, nrout, info, &x);
  EXPECT_EQ(nrout, 5);
  EXPECT_EQ(x(4), 5.0);
  // (0 1 0): first differences; lndetcov untouched
  resetmdl();
  arima(0, 1, 0);
  cmdldt.lndetcov = 7.0;
  filtered(y, nrout, info, &x);
  ASSERT_EQ(nrout, 4);
  EXPECT_EQ(x(1), 2.0);
  EXPECT_EQ(x(2), -1.0);
  EXPECT_EQ(x(4), -1.0);
  EXPECT_EQ(cmdldt.lndetcov, 7.0);
  // conditional AR(1): the first row is lost
  resetmdl();
  cmdl.lexars = false;
  cmdl.lexmas = false;
  arima(1, 0, 0);
  setfac(1, {0.5});
  filtered(y, nrout, info, &x);
  ASSERT_EQ(nrout, 4);
  EXPECT_DOUBLE_EQ(x(1), 3.0 - 0.5 * 1.0);
  EXPECT_DOUBLE_EQ(x(4), 4.0 - 0.5 * 5.0);
  // exact AR(1): w_1 sqrt(1 - phi^2), lndetcov = -log(1 - phi^2)
  resetmdl();
  arima(1, 0, 0);
  setfac(1, {0.5});
  cmdldt.lndetcov = 0.0;
  filtered(y, nrout, info, &x);
  ASSERT_EQ(nrout, 5);
  EXPECT_NEAR(x(1), 1.0 * std::sqrt(0.75), 1e-15);
  EXPECT_NEAR(x(2), 3.0 - 0.5, 1e-15);
  EXPECT_NEAR(cmdldt.lndetcov, -std::log(0.75), 1e-15);
  // exact MA(1): n_w + 1 rows, the first the estimated pre-sample innovation
  resetmdl();
  arima(0, 0, 1);
  setfac(1, {0.5});
  filtered(y, nrout, info, &x);
  ASSERT_EQ(nrout, 6);
  // a_0 = -sum theta^t e_t / sum theta^2j with e the conditional residuals
  double e = 0.0, s = 0.0, om = 1.0, th = 1.0;
  for (double v : y) {
    e = v + 0.5 * e;
    th *= 0.5;
    s += th * e;
    om += th * th;
  }
  EXPECT_NEAR(x(1), -s / om, 1e-14);
  EXPECT_NEAR(cmdldt.lndetcov, std::log(om), 1e-14);
}

// A factor with a unit root: refused with the root check, the matrix left
// as it was; and the exact AR part at the unit circle, never a division by
// zero (a fixed coefficient 1.0 reaches it without the root check).
TEST(Armafl, UnitRootsAreRefused) {
  const dvec y{1.0, 3.0, 2.0, 5.0, 4.0};
  resetmdl();
  arima(1, 0, 0);
  setfac(1, {1.0});
  farr<double, 1, parmrw> x{};
  for (int t = 1; t <= 5; ++t) x(t) = y[t - 1];
  i32 nrout = -1, info = 0;
  armafl(5, 1, true, true, x.view(), nrout, parmrw, info);
  EXPECT_EQ(info, PUNITR);
  EXPECT_EQ(cmdldt.ibadop, 1);
  EXPECT_EQ(x(2), 3.0);
  // without the check the exact AR part reports the autocovariances
  setfac(1, {1.0}, true);
  armafl(5, 1, true, false, x.view(), nrout, parmrw, info);
  EXPECT_EQ(info, PACFER);
  EXPECT_EQ(x(2), 3.0);
  // a wholly fixed factor is skipped by the root check
  EXPECT_FALSE(chkrts(1, 1));
}

// Edge of the work space: 840 observations under AR(36) and under MA(36)
// filter without leaving the 912-row window.
TEST(Armafl, LongestSpanUnderTheLargestOrders) {
  const dvec y = noise(840, 7);
  for (int kind = 0; kind < 2; ++kind) {
    resetmdl();
    if (kind == 0) {
      arima(36, 0, 0);
      for (int k = 1; k <= 36; ++k) cmdldt.oprcof(k) = (k == 1) ? 0.3 : 0.0;
    } else {
      arima(0, 0, 36);
      for (int k = 1; k <= 36; ++k) cmdldt.oprcof(k) = (k == 1) ? 0.3 : 0.0;
    }
    i32 nrout = 0, info = -1;
    filtered(y, nrout, info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(nrout, kind == 0 ? 840 : 876);
  }
}

// The power series of 1/((1 - 0.5B)(1 - 0.3B^2)) and the backward
// division by (1 - 0.5F), worked by hand; on a window that starts at 1 and
// on a window onto an array from 0 (psi(0..)), as the likelihood passes it.
TEST(Armafl, RationalPowerSeriesWorkedByHand) {
  const farr<double, 1, 2> c{{0.5, 0.3}};
  const farr<i32, 1, 2> l{{1, 2}};
  const farr<i32, 0, 2> p{{1, 2, 3}};  // factor 1: coefficient 1, factor 2: coefficient 2
  // 1/(1 - 0.5B): 1, .5, .25, .125, .0625; times 1/(1 - 0.3B^2):
  // w(i) = a(i) + 0.3 w(i - 2)
  const double a[] = {1.0, 0.5, 0.25, 0.125, 0.0625};
  double want[5];
  for (int i = 0; i < 5; ++i) want[i] = a[i] + (i >= 2 ? 0.3 * want[i - 2] : 0.0);
  farr<double, 1, 8> w{};
  w(1) = 1.0;
  ratpos(1, c.view(), l.view(), p.view(), 1, 2, 5, w.view());
  for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(w(i), want[i - 1]) << i;
  EXPECT_EQ(w(6), 0.0);
  farr<double, 0, 8> psi{};
  psi(0) = 1.0;
  ratpos(1, c.view(), l.view(), p.view(), 1, 2, 5, psi.view().from(0));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(psi(i - 1), w(i)) << i;
  // with the lags doubled: 1, 0, .5, 0, .25 + .3
  farr<double, 1, 8> w2{};
  w2(1) = 1.0;
  ratpos(1, c.view(), l.view(), p.view(), 1, 2, 5, w2.view(), 2);
  EXPECT_DOUBLE_EQ(w2(3), 0.5);
  EXPECT_EQ(w2(4), 0.0);
  EXPECT_DOUBLE_EQ(w2(5), 0.25 + 0.3);
  // backward: v(i) = w(i) + 0.5 v(i + 1) over 1 .. 4
  farr<double, 1, 4> v = farr<double, 1, 4>::of(1.0);
  ratneg(4, c.view(), l.view(), p.view(), 1, 1, v.view());
  EXPECT_DOUBLE_EQ(v(4), 1.0);
  EXPECT_DOUBLE_EQ(v(3), 1.5);
  EXPECT_DOUBLE_EQ(v(2), 1.75);
  EXPECT_DOUBLE_EQ(v(1), 1.875);
}

}  // namespace
}  // namespace tvka
