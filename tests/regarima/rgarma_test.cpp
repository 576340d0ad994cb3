// The estimation engine: fits against published exact maximum-likelihood
// values, GLS against the independent likelihood, the conditional
// likelihood, and every error the engine itself reports.
#include <gtest/gtest.h>

#include <cmath>

#include "records/regarima.h"
#include "regarima/rgarma.h"
#include "tests/regarima/mdlfix.h"

namespace tvka {
namespace {

using namespace mdltest;

struct fit {
  farr<double, 1, parmrw> res{};
  i32 m = 0, nef = 0;
  bool laut = false;
  void run(bool lestim = true, i32 maxit = 1500, i32 maxnlit = 40) {
    rgarma(lestim, maxit, maxnlit, false, res.view(), m, nef, laut);
  }
};

// The free coefficient of factor f (its first).
double coef(int f) { return cmdldt.oprcof(cmdl.oprptr(f - 1)); }

TEST(Rgarma, AirlineModelOfTheLogSeries) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  loadxy(logs(airpass()));
  fit r;
  r.run();
  EXPECT_EQ(r.nef, 131);
  EXPECT_EQ(r.m, 144);
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_TRUE(cmdl.lcovok);
  EXPECT_NEAR(cmdldt.lnlkhd, 244.6965, 1e-4);
  EXPECT_NEAR(cmdldt.var, 0.0013481, 5e-8);
  EXPECT_NEAR(coef(3), 0.4018, 1e-3);
  EXPECT_NEAR(coef(4), 0.5569, 1e-3);
}

TEST(Rgarma, AirlineModelOfTheRawSeries) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  loadxy(airpass());
  fit r;
  r.run();
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_NEAR(cmdldt.lnlkhd, -507.5015, 1e-4);
  EXPECT_NEAR(cmdldt.var, 135.42, 5e-3);
  EXPECT_NEAR(coef(3), 0.3087, 1e-3);
  EXPECT_NEAR(coef(4), 0.1074, 1e-3);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

using namespace mdltest;

// Regressors of the airline series: a level shift at observation 60 and a
// reproducible irregular column.
std::vector<dvec> regressors(int n) {
  std::vector<dvec> xs(n, dvec(2));
  unsigned long long s = 5;
  for (int t = 0; t < n; ++t) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    xs[t][0] = t >= 60 ? 1.0 : 0.0;
    xs[t][1] = static_cast<double>((s >> 11) & 1023) / 1024.0 - 0.5;
  }
  return xs;
}

// The differenced regressor columns, row by row.
std::vector<dvec> diffx(const std::vector<dvec>& xs) {
  const int k = static_cast<int>(xs[0].size());
  std::vector<dvec> cols;
  for (int j = 0; j < k; ++j) {
    dvec c;
    for (const dvec& r : xs) c.push_back(r[j]);
    cols.push_back(difference(c));
  }
  std::vector<dvec> rows(cols[0].size(), dvec(k));
  for (size_t t = 0; t < rows.size(); ++t)
    for (int j = 0; j < k; ++j) rows[t][j] = cols[j][t];
  return rows;
}

// GLS at fixed ARMA coefficients: one regression step, against the
// independent GLS fit and likelihood.
TEST(Rgarma, GlsAtFixedCoefficients) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  setfac(3, {0.4}, true);
  setfac(4, {0.55}, true);
  const dvec y = logs(airpass());
  const auto xs = regressors(144);
  loadxy(y, xs);
  fit r;
  r.run();
  EXPECT_EQ(cmdl.nestpm, 0);
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_EQ(cmdldt.niter, 0);
  const exactl ex = exact(difference(y), diffx(xs));
  EXPECT_NEAR(cmdldt.b(1), ex.b[0], 1e-10);
  EXPECT_NEAR(cmdldt.b(2), ex.b[1], 1e-10);
  EXPECT_NEAR(cmdldt.lnlkhd / loglik(ex.q, ex.ld, 131), 1.0, 1e-9);
  EXPECT_NEAR(cmdldt.var / (ex.q / 131), 1.0, 1e-9);
  EXPECT_EQ(cmdldt.nfev, 3 + 1);
}

// IGLS with free coefficients ends at a joint maximum: the regression is
// the GLS fit at the final coefficients, and no small move of a
// coefficient raises the independent likelihood.
TEST(Rgarma, IglsEndsAtTheMaximum) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  const dvec y = logs(airpass());
  const auto xs = regressors(144);
  loadxy(y, xs);
  fit r;
  r.run();
  ASSERT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  const dvec w = difference(y);
  const auto xw = diffx(xs);
  const exactl at = exact(w, xw);
  EXPECT_NEAR(cmdldt.b(1), at.b[0], 1e-9);
  EXPECT_NEAR(cmdldt.b(2), at.b[1], 1e-9);
  const double lbest = loglik(at.q, at.ld, 131);
  EXPECT_NEAR(cmdldt.lnlkhd, lbest, 1e-8);
  const double th[2] = {coef(3), coef(4)};
  for (int k = 0; k < 2; ++k)
    for (double dlt : {-2e-3, 2e-3}) {
      cmdldt.oprcof(cmdl.oprptr(2 + k)) = th[k] + dlt;
      const exactl e = exact(w, xw);
      EXPECT_LT(loglik(e.q, e.ld, 131), lbest + 1e-6) << k << " " << dlt;
      cmdldt.oprcof(cmdl.oprptr(2 + k)) = th[k];
    }
}

// A multiplicative seasonal ARMA model with AR and MA parts in both
// factors of the raw series: the fit is a maximum of the exact likelihood.
TEST(Rgarma, SeasonalArmaFitIsAMaximum) {
  resetmdl();
  arima(1, 1, 1, 1, 1, 1);
  const dvec y = airpass();
  loadxy(y);
  fit r;
  r.run();
  ASSERT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  const dvec w = difference(y);
  const int n = static_cast<int>(w.size());
  const exactl at = exact(w);
  const double lbest = loglik(at.q, at.ld, n);
  EXPECT_NEAR(cmdldt.lnlkhd, lbest, 1e-8);
  for (int k = 1; k < cmdl.oprptr(cmdl.nopr); ++k) {
    if (cmdl.oprfix(k)) continue;
    const double c0 = cmdldt.oprcof(k);
    for (double dlt : {-3e-3, 3e-3}) {
      cmdldt.oprcof(k) = c0 + dlt;
      const exactl e = exact(w);
      EXPECT_LT(loglik(e.q, e.ld, n), lbest + 1e-6) << k;
    }
    cmdldt.oprcof(k) = c0;
  }
}

// The conditional likelihood: exact=none loses p + d observations and has
// no determinant; exact=ma keeps the MA part exact on the AR-filtered
// series.
TEST(Rgarma, ConditionalLikelihoods) {
  const dvec y = logs(airpass());
  {
    resetmdl();
    cmdl.lexars = false;
    cmdl.lexmas = false;
    arima(0, 1, 1, 0, 1, 1);
    loadxy(y);
    fit r;
    r.run();
    EXPECT_EQ(r.nef, 131);
    EXPECT_EQ(r.m, 131);
    ASSERT_EQ(cmdldt.ierr, 0);
    EXPECT_EQ(cmdldt.lndetcov, 0.0);
    // the conditional least-squares maximum, found independently
    EXPECT_NEAR(cmdldt.lnlkhd, 245.0665614, 1e-4);
    EXPECT_NEAR(coef(3), 0.377162, 1e-3);
    EXPECT_NEAR(coef(4), 0.572379, 1e-3);
  }
  {
    // exact=none at fixed coefficients of (1 1 1): residuals from zero
    // pre-sample innovations after the first differenced value
    resetmdl();
    cmdl.lexars = false;
    cmdl.lexmas = false;
    arima(1, 1, 1);
    setfac(2, {0.3}, true);
    setfac(3, {0.5}, true);
    loadxy(y);
    fit r;
    r.run();
    EXPECT_EQ(r.nef, 142);
    const dvec w = difference(y);
    double a = 0.0, sse = 0.0;
    for (size_t t = 1; t < w.size(); ++t) {
      a = w[t] - 0.3 * w[t - 1] + 0.5 * a;
      sse += a * a;
    }
    EXPECT_NEAR(cmdldt.var / (sse / 142), 1.0, 1e-12);
    EXPECT_NEAR(cmdldt.lnlkhd / loglik(sse, 0.0, 142), 1.0, 1e-12);
  }
  {
    // exact=ma: the AR part conditional, the MA part exact
    resetmdl();
    cmdl.lexars = false;
    cmdl.lexmas = true;
    arima(1, 1, 1);
    setfac(2, {0.3}, true);
    setfac(3, {0.5}, true);
    loadxy(y);
    fit r;
    r.run();
    EXPECT_EQ(r.nef, 142);
    EXPECT_EQ(r.m, 143);
    const dvec w = difference(y);
    dvec u;
    for (size_t t = 1; t < w.size(); ++t) u.push_back(w[t] - 0.3 * w[t - 1]);
    const exactl ex = exact(u, {}, acovma(static_cast<int>(u.size())));
    EXPECT_NEAR(cmdldt.lndetcov / ex.ld, 1.0, 1e-9);
    EXPECT_NEAR(cmdldt.lnlkhd / loglik(ex.q, ex.ld, 142), 1.0, 1e-9);
  }
}

// Without the estimate switch one regression step is made and the
// coefficients stay; no covariance is formed.
TEST(Rgarma, EstimateSwitchOff) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  setfac(3, {0.3});
  setfac(4, {0.2});
  loadxy(logs(airpass()));
  cmdl.lcovok = false;
  fit r;
  r.run(false);
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_EQ(coef(3), 0.3);
  EXPECT_EQ(coef(4), 0.2);
  EXPECT_EQ(cmdldt.niter, 0);
  EXPECT_FALSE(cmdl.lcovok);
  EXPECT_GT(cmdldt.var, 0.0);
}

// A coefficient that moves no residual: the fit ends at once and the
// covariance of the estimates is rank deficient (code 18, still converged).
TEST(Rgarma, RankDeficientCovariance) {
  resetmdl();
  cmdl.lexars = false;
  cmdl.lexmas = false;
  arima(0, 0, 1);
  dvec y(30, 0.0);
  y.back() = 1.0;
  loadxy(y);
  fit r;
  r.run();
  EXPECT_EQ(cmdldt.ierr, PCOVSG);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_FALSE(cmdl.lcovok);
}

// Singular regressions: a column equal to an earlier one is named by its
// own index; a series the regressors fit exactly is not an error.
TEST(Rgarma, SingularRegression) {
  const dvec y = logs(airpass());
  std::vector<dvec> xs = regressors(144);
  for (dvec& r : xs) r.push_back(r[1]);
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  loadxy(y, xs);
  fit r;
  r.run();
  EXPECT_EQ(cmdldt.ierr, PSNGXX);
  EXPECT_EQ(cmdldt.isingl, 3);
  EXPECT_FALSE(cmdldt.lconv);
  // y = 2 x1 - x2 exactly
  dvec y2(144);
  std::vector<dvec> x2 = regressors(144);
  for (int t = 0; t < 144; ++t) y2[t] = 2.0 * x2[t][0] - x2[t][1];
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  setfac(3, {0.4}, true);
  setfac(4, {0.5}, true);
  loadxy(y2, x2);
  r.run();
  EXPECT_EQ(cmdldt.isingl, 0);
  EXPECT_NE(cmdldt.ierr, PSNGXX);
  EXPECT_NEAR(cmdldt.b(1), 2.0, 1e-9);
  EXPECT_NEAR(cmdldt.b(2), -1.0, 1e-9);
}

}  // namespace
}  // namespace tvka
