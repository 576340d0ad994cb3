// The dependent series, the exclusion of extremes, the least-squares fit
// and the AICC of the irregular regression.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/xreg/xrfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using Fit = XregFix;

TEST_F(Fit, DependentSeriesByMode) {
  // position 1 is 1990.Jan (31 days), position 2 February (28 of 28.25).
  struct c {
    const char* what;
    bool psu;
    i32 mode, ixtd, kpr;
    double jan, feb;
  } cases[] = {
      {"multiplicative, trading day", false, mdmult, 1, 0, 1.02 * 31 - 31, 1.02 * 28.25 - 28},
      {"multiplicative, no trading day", false, mdmult, 0, 0, 0.02, 0.02},
      {"prior weights combined", false, mdmult, 1, 3, 0.02 * 31, 0.02 * 28.25},
      {"pseudo-additive", true, mdmult, 1, 0, 0.02 * 30.4375, 0.02 * 30.4375 + 0.25},
      {"log-additive", false, mdlogadd, 1, 0, 2.02 * 31 - 31, 2.02 * 28.25 - 28},
      {"log-additive, no trading day", false, mdlogadd, 0, 0, 1.02, 1.02},
      {"additive", false, mdadd, 1, 0, 1.02, 1.02},
  };
  for (const auto& k : cases) {
    farr<double, 1, nobsmx> y{};
    y(1) = y(2) = 1.02;
    xrgtrn(y.view(), 1, 2, k.psu, k.mode, k.ixtd, false, std::as_const(cxrum.umean).view(), 0,
           k.kpr);
    EXPECT_NEAR(y(1), k.jan, 1e-12) << k.what;
    EXPECT_NEAR(y(2), k.feb, 1e-12) << k.what;
  }
  // A user mean is taken off whatever the mode, at its offset.
  farr<double, 1, nobsmx> y{};
  y(1) = 1.02;
  y(2) = 0.98;
  cxrum.umean(3) = 0.5;
  cxrum.umean(4) = 0.25;
  xrgtrn(y.view(), 1, 2, false, mdmult, 1, true, std::as_const(cxrum.umean).view(), 2, 0);
  EXPECT_DOUBLE_EQ(y(1), 0.52);
  EXPECT_DOUBLE_EQ(y(2), 0.73);
  // An empty range leaves the series alone.
  xrgtrn(y.view(), 5, 4, false, mdmult, 1, false, std::as_const(cxrum.umean).view(), 0, 0);
  EXPECT_DOUBLE_EQ(y(1), 0.52);
}

TEST_F(Fit, DroppedRowsKeepTheirOrder) {
  farr<double, 1, 12> x{};
  for (int k = 1; k <= 12; ++k) x(k) = k;
  farr<bool, 1, 4> f{};
  f(2) = true;
  EXPECT_EQ(dlrgrw(x.view(), 3, 4, std::as_const(f).view()), 3);
  const double want[9] = {1, 2, 3, 7, 8, 9, 10, 11, 12};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(x(k + 1), want[k]);
}

// A regression of y on a constant and one variable, worked by the normal
// equations in the test: the coefficients, the variance (over n, not
// n - p), the log likelihood and the AICC in its textbook form
// -2 lnL + 2p + 2p(p + 1)/(n - p - 1), p counting the variance.
struct ols2 {
  double a, b, var, ll, aicc;
};
ols2 byhand(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double det = n * sxx - sx * sx;
  ols2 r{};
  r.a = (sxx * sy - sx * sxy) / det;
  r.b = (n * sxy - sx * sy) / det;
  double ss = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double e = y[i] - r.a - r.b * x[i];
    ss += e * e;
  }
  r.var = ss / n;
  r.ll = -0.5 * n * (std::log(2 * M_PI * r.var) + 1);
  const double p = 3;
  r.aicc = -2 * r.ll + 2 * p + 2 * p * (p + 1) / (n - p - 1);
  return r;
}

TEST_F(Fit, OrdinaryLeastSquaresAndItsAicc) {
  const std::vector<double> x = {2, 1, 0, -1, 1, 0, 2, -1, 1, 3};
  const std::vector<double> y = {0.62, -0.3, 1.1, 0.4, -0.2, 0.9, 0.05, 0.7, -0.45, 0.33};
  const int n = static_cast<int>(x.size());
  cmdl.nreg = 2;
  cmdl.ncxy = 3;
  spnset(cmdldt.nspobs, n);
  for (int i = 0; i < n; ++i) {
    cmdldt.xy(3 * i + 1) = 1.0;
    cmdldt.xy(3 * i + 2) = x[i];
    cmdldt.xy(3 * i + 3) = y[i];
  }
  xrres res{};
  reglnt(res);
  const ols2 h = byhand(x, y);
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_NEAR(cmdldt.b(1), h.a, 1e-12);
  EXPECT_NEAR(cmdldt.b(2), h.b, 1e-12);
  EXPECT_NEAR(cmdldt.var, h.var, 1e-14);
  EXPECT_NEAR(cmdldt.lnlkhd, h.ll, 1e-9);
  EXPECT_NEAR(res(4), y[3] - h.a - h.b * x[3], 1e-12);
  double aicc = 0;
  xrlkhd(aicc, 0);
  EXPECT_NEAR(aicc, h.aicc, 1e-8);
  // With the fourth observation excluded the fit is that of the other nine,
  // and so is the AICC.
  xclude.nxcl = 1;
  xclude.lxcl(4) = true;
  reglnt(res);
  std::vector<double> x9 = x, y9 = y;
  x9.erase(x9.begin() + 3);
  y9.erase(y9.begin() + 3);
  const ols2 h9 = byhand(x9, y9);
  EXPECT_NEAR(cmdldt.b(1), h9.a, 1e-12);
  EXPECT_NEAR(cmdldt.b(2), h9.b, 1e-12);
  EXPECT_NEAR(cmdldt.lnlkhd, h9.ll, 1e-9);
  xrlkhd(aicc, 1);
  EXPECT_NEAR(aicc, h9.aicc, 1e-8);
  // the matrix of the model keeps every row
  EXPECT_EQ(cmdldt.xy(3 * 3 + 3), y[3]);
}

TEST_F(Fit, UndefinedAiccOfAFailedOrExactFit) {
  cmdl.nreg = 1;
  cmdl.ncxy = 2;
  spnset(cmdldt.nspobs, 6);
  // y = 2 x exactly: zero variance, log likelihood 0, no AICC
  for (int i = 0; i < 6; ++i) {
    cmdldt.xy(2 * i + 1) = i + 1;
    cmdldt.xy(2 * i + 2) = 2.0 * (i + 1);
  }
  xrres res{};
  reglnt(res);
  EXPECT_EQ(cmdldt.var, 0.0);
  EXPECT_EQ(cmdldt.lnlkhd, 0.0);
  double aicc = 0;
  xrlkhd(aicc, 0);
  EXPECT_EQ(aicc, dnotst);
  // a zero column is singular: error 2, not converged, no AICC
  for (int i = 0; i < 6; ++i) {
    cmdldt.xy(2 * i + 1) = 0.0;
    cmdldt.xy(2 * i + 2) = i * 0.3 - (i % 2);
  }
  reglnt(res);
  EXPECT_EQ(cmdldt.ierr, 2);
  EXPECT_FALSE(cmdldt.lconv);
  xrlkhd(aicc, 0);
  EXPECT_EQ(aicc, dnotst);
  // too few observations for the parameters: p + 1 = 3 of n = 3
  spnset(cmdldt.nspobs, 3);
  for (int i = 0; i < 3; ++i) {
    cmdldt.xy(2 * i + 1) = i + 1;
    cmdldt.xy(2 * i + 2) = (i == 1) ? 1.0 : 0.2;
  }
  reglnt(res);
  EXPECT_GT(cmdldt.var, 0.0);
  xrlkhd(aicc, 0);
  EXPECT_EQ(aicc, dnotst);
}

TEST_F(Fit, TheAiccComparison) {
  struct c {
    double with, without, diff;
    bool wins;
  } cases[] = {
      {-10.0, -9.0, 0.0, true},     // smaller AICC with the candidate
      {-10.0, -10.0, 0.0, false},   // a tie keeps the smaller model
      {-10.0, -9.0, 1.0, false},    // not better by more than the margin
      {-10.0, -8.5, 1.0, true},
      {dnotst, -9.0, 0.0, false},   // a failed fit with the candidate never wins
      {-9.0, dnotst, 0.0, true},    // nor does one without it
      {dnotst, dnotst, 0.0, false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(xraicw(k.with, k.without, k.diff), k.wins) << k.with << " " << k.without;
}

TEST_F(Fit, WorkArrayLimit) {
  // 68040 values are accepted, one row more stops the run.
  cmdl.nreg = 80;
  cmdl.ncxy = 81;
  spnset(cmdldt.nspobs, 840);
  xrres res{};
  EXPECT_NO_THROW(reglnt(res));
  cmdl.nreg = 0;
  cmdl.ncxy = 1;
  EXPECT_NO_THROW(reglnt(res));
  // 81 x 841 would pass the limit: a matrix of 81 columns and 841 rows
  // cannot be held, so 82 columns of 840 rows stand for it.
  cmdl.nreg = 81;
  cmdl.ncxy = 82;
  EXPECT_ANY_THROW(reglnt(res));
}

TEST_F(Fit, ExtremesOfIterationBAgainstClassMeans) {
  // A flat multiplicative irregular with one value far out: it alone is
  // excluded, and a leap February never enters the sigma.
  srs840 irr = srs840::of(1.0);
  for (int t = 1; t <= 144; ++t) irr(t) = 1.0 + 0.001 * ((t * 7) % 5 - 2);
  irr(30) = 1.2;
  irr(26) = 1.5;  // 1992.Feb, a leap February
  srs840 cntr = srs840::of(1.0);
  tdxtrm(irr, cntr, tdtyp.mtype, 2.5, 2, mdmult, 188, 1, 144);
  EXPECT_EQ(xclude.nxcl, 2);
  EXPECT_TRUE(xclude.lxcl(30));
  EXPECT_TRUE(xclude.lxcl(26));  // against its fixed mean 1.0
  EXPECT_FALSE(xclude.lxcl(31));
  // Iteration C: against the centre series; no value out, none excluded.
  for (int t = 1; t <= 144; ++t) cntr(t) = irr(t) + 0.001 * ((t % 3) - 1);
  tdxtrm(irr, cntr, tdtyp.mtype, 2.5, 3, mdmult, 189, 1, 144);
  EXPECT_EQ(xclude.nxcl, 0);
}

}  // namespace
}  // namespace tvka
