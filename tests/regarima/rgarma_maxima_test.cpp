// The estimation engine reaches the best interior maximum of the
// likelihood on models richer than the default ones.  Each fit of the table
// starts from the usual start (every free coefficient unset) and is checked
// against a point whose likelihood the test computes itself with the dense
// Toeplitz and Cholesky formula: the maximum that other programs reach from
// several starts.  Before, these fits ended far below it: on the unit circle
// just outside the old restart test (the cpi model), at a lower maximum
// (the quarterly gas model, the monthly lung deaths), or with the
// evaluations limit crawling along a ridge (the seasonal AR model of the
// cpi).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "records/regarima.h"
#include "regarima/armafl.h"
#include "regarima/rgarma.h"
#include "tests/regarima/mdlfix.h"

namespace tvka {
namespace {

using namespace mdltest;

struct fit {
  farr<double, 1, parmrw> res{};
  i32 m = 0, nef = 0;
  bool laut = false;
  void run() { rgarma(true, 1500, 40, false, res.view(), m, nef, laut); }
};

dvec series(const std::string& path) {
  std::ifstream f(path);
  dvec y;
  double v;
  while (f >> v) y.push_back(v);
  return y;
}

dvec tests(const char* name) { return series(std::string(TVKA_TESTDATA) + "/series/" + name); }
dvec examples(const char* name) { return series(std::string(TVKA_SAMPLEDATA) + "/" + name); }

// The coefficients of the AR and MA factors, factor after factor in the
// model's order; the unset value -999 leaves a coefficient to the usual
// start.
void setcoef(const dvec& c) {
  size_t i = 0;
  for (int f = cmdl.typopr(1); f <= cmdl.typopr(3) - 1; ++f)
    for (int k = cmdl.oprptr(f - 1); k < cmdl.oprptr(f); ++k) {
      ASSERT_LT(i, c.size());
      cmdldt.oprcof(k) = c[i++];
      cmdl.oprfix(k) = false;
    }
  ASSERT_EQ(i, c.size());
}

void unset() {
  for (int k = cmdl.oprptr(cmdl.typopr(1) - 1); k < cmdl.oprptr(cmdl.typopr(3) - 1); ++k)
    cmdldt.oprcof(k) = -999.0;
}

// The constant of a model without differencing: a column of ones.
std::vector<dvec> ones(size_t n) { return std::vector<dvec>(n, dvec{1.0}); }

// The exact log likelihood at the model's coefficients, with the constant
// (a column of ones after differencing) estimated by GLS when lconst.
double exll(const dvec& y, bool lconst) {
  const dvec w = difference(y);
  const int n = static_cast<int>(w.size());
  const std::vector<dvec> xw = lconst ? std::vector<dvec>(n, dvec{1.0}) : std::vector<dvec>{};
  const exactl e = exact(w, xw);
  return loglik(e.q, e.ld, n);
}

// The same with the regressors x (row by row) estimated by GLS, each
// differenced like the series.
double exll(const dvec& y, const std::vector<dvec>& x) {
  const dvec w = difference(y);
  const size_t k = x[0].size();
  std::vector<dvec> xw(w.size(), dvec(k));
  for (size_t j = 0; j < k; ++j) {
    dvec c(x.size());
    for (size_t t = 0; t < x.size(); ++t) c[t] = x[t][j];
    const dvec cw = difference(c);
    for (size_t t = 0; t < cw.size(); ++t) xw[t][j] = cw[t];
  }
  const exactl e = exact(w, xw);
  return loglik(e.q, e.ld, static_cast<int>(w.size()));
}

// The exact log determinant of the covariance of the differenced series
// (divided by the innovation variance) at the model's coefficients.
double exld(const dvec& y, bool lconst) {
  const dvec w = difference(y);
  const size_t n = w.size();
  return exact(w, lconst ? ones(n) : std::vector<dvec>{}).ld;
}

// The log determinant of the filtering of [X:y] at the model's
// coefficients, computed afresh.
double filtld() {
  static farr<double, 1, pcxy> x{};
  const i32 nv = cmdldt.nspobs * cmdl.ncxy;
  for (i32 i = 1; i <= nv; ++i) x(i) = cmdldt.xy(i);
  i32 nrow = 0, info = 0;
  armafl(cmdldt.nspobs, cmdl.ncxy, true, false, x.view(), nrow, 0, info);
  EXPECT_EQ(info, 0);
  return cmdldt.lndetcov;
}

// The trend constant of a model differenced once: 1, 2, 3, ...
std::vector<dvec> trend(size_t n) {
  std::vector<dvec> x(n);
  for (size_t t = 0; t < n; ++t) x[t] = {static_cast<double>(t + 1)};
  return x;
}

struct maxcase {
  const char* what;
  dvec y;
  int sp, p, d, q, bp, bd, bq;
  bool lconst;
  dvec best;  // the best interior point: AR then MA coefficients
  // the estimate lies on the boundary, its likelihood (a supremum there)
  // above the best interior maximum
  bool lbnd = false;
};

TEST(RgarmaMaxima, FitsReachTheBestInteriorMaximum) {
  const maxcase cases[] = {
      // The search ended with the MA root at modulus 1.000076, 5.96 below
      // (at -245.4076); the published maximum is -239.44625.
      {"US cpi (1 1 2) with a constant",
       tests("uscpi.dat"),
       4,
       1, 1, 2, 0, 0, 0,
       true,
       {0.968579015015, 0.667875879333, 0.179699781759}},
      // The search from 0.1 climbed a lower maximum (89.1207); the further
      // start from -0.1 finds the better one.
      {"UK gas, log (2 1 2)(0 1 1)",
       logs(examples("UKgas.dat")),
       4,
       2, 1, 2, 0, 1, 1,
       false,
       {-1.09928684179, -0.321623677072, -0.0204029112491, 0.804825276577, 0.0947035515596}},
      // The search crawled along a ridge with the AR root near 1.0016 until
      // it stopped at the evaluations limit (error 17), 0.05 below.
      {"US cpi (3 0 0)(1 1 1)",
       tests("uscpi.dat"),
       4,
       3, 0, 0, 1, 1, 1,
       false,
       {1.29877041396, -0.230540817851, -0.069219761905, -0.20956434536, 0.813590108204}},
      // The searches from 0.1 and -0.1 ended on a flat ridge of the
      // nearly cancelling seasonal AR and MA factors, 0.025 below
      // (-510.3286); the further start near an MA root at -1 climbs along
      // it to the maximum.
      {"airline passengers (0 0 3)(1 1 1) with a constant",
       examples("AirPassengers.dat"),
       12,
       0, 0, 3, 1, 1, 1,
       true,
       {-0.78805332978, -0.681418295752, -0.671203562986, -0.328469080388, -0.69753175091}},
      // The search from 0.1 and the one from -0.1 climbed a lower maximum
      // (21.1132) with a cancelling pair of roots at -1; R's arima from its
      // default start ends there too.  The best interior maximum (40.0941)
      // has complex AR and MA roots at the seasonal frequency; the search
      // from the Hannan-Rissanen estimates climbs past it to the boundary
      // (40.8429, the MA roots on the circle).
      {"lung deaths of females, log (2 1 2)(0 0 1) with a constant",
       logs(tests("fdeaths.dat")),
       12,
       2, 1, 2, 0, 0, 1,
       true,
       {1.65558955014, -0.906888657704, 1.90047375481, -0.926582143652, -0.0602440069249},
       true},
  };
  for (const maxcase& c : cases) {
    resetmdl();
    arima(c.p, c.d, c.q, c.bp, c.bd, c.bq, c.sp);
    setcoef(c.best);
    const double lbest = exll(c.y, c.lconst);
    unset();
    loadxy(c.y, c.lconst ? trend(c.y.size()) : std::vector<dvec>{});
    fit r;
    r.run();
    EXPECT_EQ(cmdldt.ierr, 0) << c.what;
    EXPECT_TRUE(cmdldt.lconv) << c.what;
    EXPECT_GT(cmdldt.lnlkhd, lbest - 0.01) << c.what << ": best " << lbest;
    // in the interior or noted on the boundary, and the likelihood that of
    // the estimate
    EXPECT_EQ(cbndry.ibnd != 0, c.lbnd) << c.what;
    EXPECT_NEAR(cmdldt.lnlkhd, exll(c.y, c.lconst), 1e-6) << c.what;
    EXPECT_NEAR(cmdldt.lndetcov, exld(c.y, c.lconst), 1e-8) << c.what;
  }
}

// A fit whose further search reaches the same maximum keeps its first
// search whole: the estimate, the likelihood and the counts of iterations
// and evaluations are those of the same search started from 0.1 given,
// which tries no further start.
TEST(RgarmaMaxima, FurtherSearchAtTheSameMaximumLeavesTheFit) {
  struct res {
    double ll = 0.0;
    i32 niter = 0, nfev = 0;
    dvec cof;
  };
  auto one = [](bool given) {
    resetmdl();
    arima(2, 1, 2, 0, 1, 1);
    setcoef(given ? dvec(5, 0.1) : dvec(5, -999.0));
    loadxy(logs(airpass()));
    fit r;
    r.run();
    res o;
    o.ll = cmdldt.lnlkhd;
    o.niter = cmdldt.niter;
    o.nfev = cmdldt.nfev;
    for (int k = 1; k < cmdl.oprptr(cmdl.nopr); ++k) o.cof.push_back(cmdldt.oprcof(k));
    return o;
  };
  const res a = one(false), b = one(true);
  EXPECT_NEAR(a.ll, 246.1321, 1e-4);
  EXPECT_EQ(a.ll, b.ll);
  EXPECT_EQ(a.niter, b.niter);
  EXPECT_EQ(a.nfev, b.nfev);
  EXPECT_EQ(a.cof, b.cof);
}

// The further start is tried from the usual start only: the same model
// from coefficients given ends at the lower maximum the search from 0.1
// climbs.
TEST(RgarmaMaxima, NoFurtherStartFromGivenCoefficients) {
  const dvec y = logs(examples("UKgas.dat"));
  double ll[2];
  for (int given = 0; given < 2; ++given) {
    resetmdl();
    arima(2, 1, 2, 0, 1, 1, 4);
    setcoef(given ? dvec(5, 0.1) : dvec(5, -999.0));
    loadxy(y);
    fit r;
    r.run();
    ASSERT_EQ(cmdldt.ierr, 0);
    ll[given] = cmdldt.lnlkhd;
  }
  EXPECT_NEAR(ll[1], 89.1207, 1e-3);
  EXPECT_GT(ll[0], ll[1] + 0.5);
}

// The likelihood of a fit with regressors is that of its estimate, and so
// is the log determinant reported with it, on whichever path the
// alternation of regression steps and ARMA fits ends: after a regression
// step, or after an ARMA fit that made no iteration (whose last evaluation
// was at a refused trial point), after a restart from the boundary that was
// kept.  The fit of the lung deaths (2 0 2)(1 0 1) with a constant ends
// with its AR and MA roots a few parts in 10^4 outside the unit circle,
// where rounding in the last digits of the series moves the end point and
// the path: the table holds the series and copies of it perturbed by a
// relative 1e-13.  The search of the unperturbed series once reported
// -418.3383 for an estimate of likelihood -418.3395; the final covariance
// step left the log determinant of its last perturbed point (2e-6 off).
TEST(RgarmaMaxima, LikelihoodAndDeterminantOfTheEstimate) {
  const dvec y0 = tests("fdeaths.dat");
  for (int k = 0; k < 8; ++k) {
    dvec y = y0;
    for (size_t t = 0; t < y.size(); ++t) {
      const long j = static_cast<long>((static_cast<size_t>(k) * 7919 + t * 104729) % 17) - 8;
      if (k > 0) y[t] *= 1.0 + 1.0e-13 * static_cast<double>(j);
    }
    resetmdl();
    arima(2, 0, 2, 1, 0, 1);
    unset();
    loadxy(y, ones(y.size()));
    fit r;
    r.run();
    ASSERT_EQ(cmdldt.ierr, 0) << "copy " << k;
    ASSERT_TRUE(cmdldt.lconv) << "copy " << k;
    EXPECT_NEAR(cmdldt.lnlkhd, exll(y, true), 1e-6) << "copy " << k;
    // The dense determinant is no reference here: with an AR and an MA pair
    // of roots this near the circle at nearby frequencies the covariance
    // matrix has a condition number near 1e15.  The filter's own
    // determinant at the estimate is.
    const double ld = cmdldt.lndetcov;
    EXPECT_NEAR(ld, filtld(), 1e-12) << "copy " << k;
  }
}

// A refit of the same model from the estimate (the outlier identification
// adds an outlier and estimates again) climbs from the other maximum too,
// when a further start found a higher one than the first search: the
// other chain of refits may reach the higher maximum once the model has
// the outlier.  The logged gas series with a flat year, (3 2 3)(0 1 0)
// over 1985.Mar to 2002.Mar: the further start finds 213.57 above the
// first search's 213.30, but with the AO of 1987.Apr the refit from its
// estimate reaches 231.32 only and the refit from the first search's
// 233.46.
TEST(RgarmaMaxima, RefitClimbsFromTheOtherMaximumToo) {
  const dvec all = tests("gasflat.dat");
  const dvec y = logs(dvec(all.begin() + 40, all.begin() + 245));
  std::vector<dvec> ao(y.size(), dvec{0.0});
  ao[25][0] = 1.0;
  // the fit without and with the outlier, from the start given
  auto chain = [&](bool given) {
    resetmdl();
    arima(3, 2, 3, 0, 1, 0);
    setcoef(given ? dvec(6, 0.1) : dvec(6, -999.0));
    loadxy(y);
    fit r;
    r.run();
    EXPECT_EQ(cmdldt.ierr, 0);
    const double l0 = cmdldt.lnlkhd;
    loadxy(y, ao);
    r.run();
    EXPECT_EQ(cmdldt.ierr, 0);
    EXPECT_TRUE(cmdldt.lconv);
    EXPECT_NEAR(cmdldt.lnlkhd, exll(y, ao), 1e-6);
    return std::pair<double, double>{l0, cmdldt.lnlkhd};
  };
  const auto usual = chain(false), first = chain(true);
  EXPECT_GT(usual.first, first.first + 0.2);
  EXPECT_NEAR(first.second, 233.4635, 1e-3);
  EXPECT_GE(usual.second, first.second - 1e-6);
}

// The quick fits of the automatic identification are marked as such
// (cmdl.lqkfit), not by their tolerance: at the identification's tolerance
// of 1e-3 a fit of the user's makes the further starts and reaches the
// better maximum of the quarterly gas model, a quick fit makes its one
// search and stays at the lower one.
TEST(RgarmaMaxima, QuickFitsAreMarkedNotReadOffTheTolerance) {
  const dvec y = logs(examples("UKgas.dat"));
  double ll[2];
  for (int quick = 0; quick < 2; ++quick) {
    resetmdl();
    arima(2, 1, 2, 0, 1, 1, 4);
    unset();
    cmdl.tol = cmdl.nltol = 1.0e-3;
    cmdl.lqkfit = quick == 1;
    loadxy(y);
    fit r;
    r.run();
    ASSERT_EQ(cmdldt.ierr, 0);
    ll[quick] = cmdldt.lnlkhd;
  }
  EXPECT_NEAR(ll[1], 89.12, 0.01);
  EXPECT_GT(ll[0], ll[1] + 0.5);
}

// The start near an MA root at -1 leaves a seasonal MA factor without a
// free AR factor of its span at the fit in hand: no near-cancelling pair
// of roots sits there.  The monthly gas production, logged,
// (3 1 1)(0 1 1): with the
// seasonal MA factor moved to 1 + 0.9 z^12 as well, that search went some
// 100 iterations (670 evaluations) along the boundary 300 below the fit
// and was thrown away, the fit standing at the first search's maximum
// (720.1975); from the seasonal MA of the fit it climbs in some 25
// iterations to the higher supremum on the boundary, the regular MA root
// at -1 against an AR root near it, and is kept.
TEST(RgarmaMaxima, StartNearMinusOneLeavesALoneSeasonalMaAtTheFit) {
  resetmdl();
  arima(3, 1, 1, 0, 1, 1);
  unset();
  loadxy(logs(tests("gas.dat")));
  fit r;
  r.run();
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_GT(cmdldt.lnlkhd, 720.85);
  EXPECT_NE(cbndry.ibnd, 0);
  // the counts are those of the search kept: a short one
  EXPECT_LT(cmdldt.niter, 40);
  EXPECT_LT(cmdldt.nfev, 250);
}

// A further search that used up the iterations above the fit in hand goes
// on until it converges.  The lung deaths, logged, (1 0 3)(1 0 1) with a
// constant under the conditional likelihood: the first search ends on the
// circle at 47.4971, its restart keeps it; the searches from -0.1 and near
// an MA root at -1 climb towards 50.0375 but need some 2900 iterations and
// stopped at the limit of 1500 near 50.00, and the fit on the circle stood.
TEST(RgarmaMaxima, FurtherSearchOutOfIterationsAboveTheFitGoesOn) {
  resetmdl();
  cmdl.lexars = false;
  cmdl.lexmas = false;
  arima(1, 0, 3, 1, 0, 1);
  unset();
  const dvec y = logs(tests("ldeaths.dat"));
  loadxy(y, ones(y.size()));
  fit r;
  r.run();
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_NEAR(cmdldt.lnlkhd, 50.0375, 0.002);
  EXPECT_GT(cmdldt.niter, 1500);
  EXPECT_EQ(cbndry.ibnd, 0);
  // The limit of the estimation itself stands: the same search from -0.1
  // given (no further start then) ends with the iterations error.
  resetmdl();
  cmdl.lexars = false;
  cmdl.lexmas = false;
  arima(1, 0, 3, 1, 0, 1);
  setcoef(dvec(6, -0.1));
  loadxy(y, ones(y.size()));
  fit g;
  g.run();
  EXPECT_EQ(cmdldt.ierr, PMXITR);
  EXPECT_FALSE(cmdldt.lconv);
  EXPECT_GE(cmdldt.niter, 1500);
}

}  // namespace
}  // namespace tvka
