// The estimation engine on the boundary of the invertible region: a search
// that the root check of its trial points stops with an MA root on the
// unit circle is restarted once from there, and the better fit is kept;
// one that ends in the interior is left alone.  The fits are checked
// against better points whose likelihood the test computes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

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
  void run() { rgarma(true, 1500, 40, false, res.view(), m, nef, laut); }
};

dvec series(const char* name) {
  std::ifstream f(std::string(TVKA_TESTDATA) + "/series/" + name);
  dvec y;
  double v;
  while (f >> v) y.push_back(v);
  return y;
}

// The conditional log likelihood of the model at its coefficients: the
// residuals of the differenced series from zero pre-sample innovations.
double cssll(const dvec& y) {
  const dvec w = difference(y);
  const dvec c = fullpoly(OPMA);
  dvec e(w.size(), 0.0);
  double sse = 0.0;
  for (size_t t = 0; t < w.size(); ++t) {
    double v = w[t];
    for (size_t k = 1; k < c.size() && k <= t; ++k) v -= c[k] * e[t - k];
    e[t] = v;
    sse += v * v;
  }
  return loglik(sse, 0.0, static_cast<int>(w.size()));
}

// The exact log likelihood of the (pure MA) model at its coefficients.
double exll(const dvec& y) {
  const dvec w = difference(y);
  const int n = static_cast<int>(w.size());
  const exactl e = exact(w, {}, acovma(n));
  return loglik(e.q, e.ld, n);
}

// Every coefficient of the three MA factors (regular lags 1 and 2, then
// the seasonal one) at the given values, free.
void ma3(double t1, double t2, double bt) {
  setfac(3, {t1, t2});
  setfac(4, {bt});
}

// Conditional fits of (0 2 2)(0 1 1) whose first search ends on the unit
// circle (the regular MA has a unit root), below an interior maximum of
// the invertible region: the restart reaches it.
TEST(RgarmaBoundary, ConditionalSearchStoppedOnTheCircleIsRestarted) {
  struct {
    const char* what;
    const char* file;
    double t1, t2, bt;     // the start
    double b1, b2, bb;     // the better point
  } cases[] = {
      {"USAccDeaths, log", "USAccDeaths.dat", 0.8294, 0.1700, 0.4472, 1.4611746, -0.4693742,
       0.5309808},
      {"gas, log", "gas.dat", 0.1, 0.1, 0.1, 1.3232099, -0.3329656, 0.8384842},
  };
  for (const auto& c : cases) {
    resetmdl();
    cmdl.lexars = false;
    cmdl.lexmas = false;
    arima(0, 2, 2, 0, 1, 1);
    const dvec y = logs(series(c.file));
    ma3(c.b1, c.b2, c.bb);
    const double lbest = cssll(y);
    ma3(c.t1, c.t2, c.bt);
    loadxy(y);
    fit r;
    r.run();
    ASSERT_EQ(cmdldt.ierr, 0) << c.what;
    EXPECT_TRUE(cmdldt.lconv) << c.what;
    // the first search ended on the circle, far below the better point
    EXPECT_EQ(cbndry.irst, 3) << c.what;
    EXPECT_LT(cbndry.lnlk0, lbest - 5.0) << c.what;
    // the restarted fit is kept and reaches it, in the interior
    EXPECT_TRUE(cbndry.lkept) << c.what;
    EXPECT_EQ(cbndry.ibnd, 0) << c.what;
    EXPECT_GT(cmdldt.lnlkhd, lbest - 0.01) << c.what;
    EXPECT_NEAR(cmdldt.lnlkhd, cssll(y), 1e-8) << c.what;
  }
}

// The conditional maximum of the raw gas series lies on the boundary: the
// restart improves the fit, which still has the unit root (and says so).
TEST(RgarmaBoundary, ConditionalMaximumOnTheBoundary) {
  resetmdl();
  cmdl.lexars = false;
  cmdl.lexmas = false;
  arima(0, 2, 2, 0, 1, 1);
  const dvec y = series("gas.dat");
  ma3(0.9, 0.0999, 0.45);
  loadxy(y);
  fit r;
  r.run();
  ASSERT_EQ(cmdldt.ierr, 0);
  EXPECT_EQ(cbndry.irst, 3);
  EXPECT_EQ(cbndry.ibnd, 3);
  EXPECT_GE(cmdldt.lnlkhd, cbndry.lnlk0);
  EXPECT_NEAR(cmdldt.lnlkhd, cssll(y), 1e-8);
  EXPECT_NEAR(cmdldt.oprcof(cmdl.oprptr(2)) + cmdldt.oprcof(cmdl.oprptr(2) + 1), 1.0, 1e-4);
}

// The exact likelihood of the log airline model of ldeaths is largest at
// theta = Theta = 1, on the boundary: the search stopped with Theta on the
// circle and theta inside is restarted, comes within 0.02 of that point
// and is reported on the boundary.
TEST(RgarmaBoundary, ExactSeasonalMaOnTheBoundary) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  const dvec y = logs(series("ldeaths.dat"));
  setfac(3, {1.0});
  setfac(4, {1.0});
  const double lcorner = exll(y);
  setfac(3, {0.937});
  const double lold = exll(y);
  EXPECT_GT(lcorner, lold + 0.1);
  setfac(3, {0.9});
  setfac(4, {0.9999});
  loadxy(y);
  fit r;
  r.run();
  ASSERT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_GT(cbndry.irst, 0);
  EXPECT_GT(cbndry.ibnd, 0);
  EXPECT_GT(cmdldt.lnlkhd, lcorner - 0.02);
  EXPECT_LE(cmdldt.lnlkhd, lcorner + 1e-6);
  EXPECT_NEAR(cmdldt.lnlkhd, exll(y), 1e-8);
}

// The exact airline model of the log airline passengers started close to
// the unit circle: the first search stops with the seasonal MA on it, 63
// below the maximum, which the restart reaches (the published 244.6965).
// From the usual start the search ends in the interior and makes no
// restart.
TEST(RgarmaBoundary, ExactSearchStoppedOnTheCircleAndOneInTheInterior) {
  for (double st : {0.99, 0.1}) {
    resetmdl();
    arima(0, 1, 1, 0, 1, 1);
    setfac(3, {st});
    setfac(4, {st});
    loadxy(logs(airpass()));
    fit r;
    r.run();
    ASSERT_EQ(cmdldt.ierr, 0) << st;
    EXPECT_TRUE(cmdldt.lconv) << st;
    if (st > 0.5) {
      EXPECT_EQ(cbndry.irst, 4);
      EXPECT_LT(cbndry.lnlk0, 244.6965 - 50.0);
      EXPECT_TRUE(cbndry.lkept);
    } else {
      EXPECT_EQ(cbndry.irst, 0);
    }
    EXPECT_EQ(cbndry.ibnd, 0) << st;
    EXPECT_NEAR(cmdldt.lnlkhd, 244.6965, 1e-4) << st;
    EXPECT_NEAR(cmdldt.lnlkhd, exll(logs(airpass())), 1e-8) << st;
  }
}

// A search stopped by the root check a little off the circle, with the MA
// root at modulus 1.00012 (the log ldeaths (0 1 1)(1 1 0) from the usual
// start), counts as on the boundary: it is restarted, and the estimate,
// still on the boundary, is reported there; none ends near the circle
// without the restart and the note.
TEST(RgarmaBoundary, SearchEndingNearTheCircleIsRestarted) {
  resetmdl();
  arima(0, 1, 1, 1, 1, 0);
  const dvec y = logs(series("ldeaths.dat"));
  setfac(3, {-999.0});
  setfac(4, {-999.0});
  loadxy(y);
  fit r;
  r.run();
  ASSERT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_EQ(cbndry.irst, 4);
  EXPECT_GE(cmdldt.lnlkhd, cbndry.lnlk0);
  EXPECT_EQ(cbndry.ibnd, 4);
  const double th = cmdldt.oprcof(cmdl.oprptr(3));
  EXPECT_GT(th, 0.999);
  EXPECT_LT(th, 1.0);
}

}  // namespace
}  // namespace tvka
