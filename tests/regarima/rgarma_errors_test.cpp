// The errors of an estimation: those the engine and setmdl stop on, the
// codes it leaves in cmdldt.ierr, and their report by prterr, with the
// exact lines of the screen, the main output and the error file.
#include <gtest/gtest.h>

#include <string>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/oprs.h"
#include "regarima/prterr.h"
#include "regarima/rgarma.h"
#include "tests/regarima/mdlfix.h"
#include "tests/regarima/runfix.h"
#include "util/dflt.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using namespace mdltest;

class Esterr : public RunFiles {
 protected:
  void SetUp() override {
    RunFiles::SetUp();
    resetmdl();
  }
  farr<double, 1, parmrw> res{};
  i32 m = 0, nef = 0;
  bool laut = false;  // a fit of the automatic modelling
  bool kept = false;  // what the fit said: true unless it was given up
  void est(i32 maxit = 1500) { kept = rgarma(true, maxit, 40, false, res.view(), m, nef, laut); }
};

const std::string stars = " " + std::string(71, '*');

TEST_F(Esterr, MaxiterZeroStopsAtTheFirstTest) {
  arima(0, 1, 1, 0, 1, 1);
  loadxy(logs(airpass()));
  est(0);
  EXPECT_EQ(cmdldt.ierr, PMXITR);
  EXPECT_FALSE(cmdldt.lconv);
  EXPECT_EQ(cmdldt.niter, 0);
  prterr(nef, false);
  const std::string want =
      "\n" + stars + "\n\n ERROR: Estimation failed to converge -- maximum iterations reached.\n"
      "\n        Parameter values and log likelihood at last iteration follow.\n\n\n"
      "        Rerun program trying one of the following:\n"
      "          (1) Allow more iterations (set a larger value of maxiter).\n"
      "          (2) Use initial values for ARMA parameters as given below.\n"
      "          (3) Try a different model.\n"
      " See Section 5 of the Tavisk Reference Manual for more discussion.\n"
      "\n" + stars + "\n";
  EXPECT_EQ(out(), want);
  EXPECT_EQ(screen(), "\n ERROR: Estimation failed to converge -- maximum iterations reached.\n");
  const std::string e = err();
  EXPECT_NE(e.find(" ERROR: Estimation failed to converge -- maximum iterations reached.\n"),
            std::string::npos);
  EXPECT_EQ(e.find("Parameter values"), std::string::npos);
  EXPECT_NE(e.find("          (2) Use initial values"), std::string::npos);
}

TEST_F(Esterr, WorkArrayLimits) {
  // more than 68040 elements of [X:y] are refused before anything is
  // touched (840 x 81 is the most a model span can need)
  arima(0, 0, 1);
  cmdl.nreg = 80;
  cmdl.ncxy = 81;
  spnset(cmdldt.nspobs, 841);
  EXPECT_THROW(est(), run_abort);
  const std::string msg = "\n ERROR: Work array too small, 841*  81> 68040.\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err(), msg);
  // a fit of the automatic modelling: given up, the run goes on
  fcnerr = false;
  cmdldt.ierr = 7;
  laut = true;
  EXPECT_NO_THROW(est());
  EXPECT_FALSE(kept);
  EXPECT_EQ(cmdldt.ierr, 7);
}

TEST_F(Esterr, TooFewObservationsForTheModel) {
  arima(0, 1, 1, 0, 1, 1);
  loadxy(dvec(20, 1.5));
  EXPECT_THROW(est(), run_abort);
  const std::string msg =
      "\n ERROR: Number of observations after differencing and/or conditional AR\n"
      "        estimation is   7, which is less than the minimum series length\n"
      "        required for the model estimated,  13.\n\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err(), msg);
  fcnerr = false;
  laut = true;
  EXPECT_NO_THROW(est());
  EXPECT_FALSE(kept);
  const std::string hint =
      "\n        Check automatic modeling options (reduce maxorder for automdl, or\n"
      "        check models used with pickmdl) and try again.\n";
  EXPECT_EQ(out(), hint);
  EXPECT_EQ(err(), msg + msg + hint);
}

TEST_F(Esterr, DifferencingAnnihilatesTheSeries) {
  arima(0, 1, 1);
  loadxy(dvec(30, 4.0));
  est();
  EXPECT_EQ(cmdldt.ierr, PDIFAN);
  EXPECT_THROW(prterr(nef, false), run_abort);
  const std::string msg =
      "\n ERROR: Differencing has annihilated the series.\n"
      "        Check the model specified in the arima spec, set or change\n"
      "        the possible differencing orders (if using the automdl spec), or\n"
      "        change the models specified in the automatic model file\n"
      "        (if using the pickmdl spec).\n";
  EXPECT_EQ(out(), msg);
  EXPECT_EQ(err(), msg);
  EXPECT_EQ(screen(), "\n Error(s) found while estimating the regARIMA model.\n"
                      " For more details, check the error file (" + base + ".err).\n\n");
}

// What the fit says is apart from what it is told: a fit of the automatic
// modelling is given up (false) on a limit error and kept otherwise; any
// other fit is kept, its error left in cmdldt.ierr for its caller.
TEST_F(Esterr, OnlyAnAutomaticFitIsGivenUp) {
  struct fitcase {
    bool zeros;  // a series that differencing annihilates
    bool laut;
    bool kept;
    i32 ierr;
  };
  for (const fitcase c : {fitcase{false, true, true, 0}, fitcase{false, false, true, 0},
                          fitcase{true, true, false, PDIFAN}, fitcase{true, false, true, PDIFAN}}) {
    SCOPED_TRACE(std::string(c.zeros ? "zeros" : "airline") + (c.laut ? ", automatic" : ""));
    resetmdl();
    if (c.zeros) {
      arima(0, 1, 1);
      loadxy(dvec(30, 4.0));
    } else {
      arima(0, 1, 1, 0, 1, 1);
      loadxy(logs(airpass()));
    }
    laut = c.laut;
    kept = !c.kept;
    EXPECT_NO_THROW(est());
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(cmdldt.ierr, c.ierr);
    if (!c.zeros) {
      EXPECT_TRUE(cmdldt.lconv);
    }
  }
}

TEST_F(Esterr, NonstationaryStartingValues) {
  arima(1, 1, 0);
  setfac(2, {1.5});
  loadxy(logs(airpass()));
  EXPECT_THROW(est(), run_abort);
  const std::string msg =
      "\n ERROR: Nonseasonal AR polynomial with initial parameters is nonstationary\n"
      "          with root(s) on or inside the unit circle.  RESPECIFY the\n"
      "          model with different initial parameters.\n\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err(), msg);
  const std::string rule = "  " + std::string(59, '-') + "\n";
  EXPECT_EQ(out(), msg +
                       " Nonseasonal AR Roots\n"
                       "  Root                  Real  Imaginary    Modulus  Frequency\n" +
                       rule + "   Root  1            0.6667     0.0000     0.6667     0.0000\n" +
                       rule);
}

TEST_F(Esterr, NonstationaryStartUnderExactMaIsAWarning) {
  cmdl.lexars = false;
  arima(1, 1, 0);
  setfac(2, {1.5});
  loadxy(logs(airpass()));
  EXPECT_NO_THROW(est());
  const std::string msg =
      "\n WARNING: Nonseasonal AR polynomial with initial parameters is nonstationary\n"
      "          with root(s) on or inside the unit circle.  RESPECIFY the model\n"
      "          with different initial parameters.\n\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err().substr(0, msg.size()), msg);
  EXPECT_EQ(out().substr(0, msg.size()), msg);
  // the quiet option keeps the warning off the screen
  resetmdl();
  cmdl.lexars = false;
  arima(1, 1, 0);
  setfac(2, {1.5});
  loadxy(logs(airpass()));
  cstdlg.lquiet = true;
  est();
  EXPECT_EQ(screen(), msg);
}

TEST_F(Esterr, MaUnitRootOnTheRunsFirstCallOnly) {
  arima(0, 1, 1);
  setfac(2, {1.0});
  loadxy(logs(airpass()));
  EXPECT_THROW(est(), run_abort);
  const std::string msg =
      "\n ERROR: Nonseasonal MA polynomial with initial parameters is noninvertible\n"
      "        with root(s) on the unit circle. RESPECIFY model with\n"
      "        different initial parameters.\n\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err(), msg);
  EXPECT_EQ(out().substr(0, msg.size()), msg);
  // a later call of the same run shrinks the factor and goes on
  fcnerr = false;
  setfac(2, {1.0});
  bool lerr = false;
  farr<double, 1, 133> p{};
  setmdl(p.view(), lerr, false);
  EXPECT_NEAR(cmdldt.oprcof(2), 0.9, 1e-15);
  EXPECT_NEAR(p(1), 0.9, 1e-15);
  // the next run starts afresh
  estint();
  setfac(2, {1.0});
  lerr = true;
  setmdl(p.view(), lerr, false);
  EXPECT_FALSE(lerr);
}

TEST_F(Esterr, NoninvertibleStartingValues) {
  arima(0, 1, 1);
  setfac(2, {1.5});
  loadxy(logs(airpass()));
  EXPECT_THROW(est(), run_abort);
  const std::string msg =
      "\n ERROR: Nonseasonal MA polynomial with initial parameters is noninvertible\n"
      "        with root(s) inside the unit circle. RESPECIFY model with\n"
      "        different initial parameters.\n\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err(), msg);
  EXPECT_EQ(out().substr(0, 22), " Nonseasonal MA Roots\n");
}

// prterr by code: what each writes, and which ones end the run.
TEST_F(Esterr, ReportOfEachCode) {
  struct rcase {
    i32 code;
    bool ends;
    const char* first;  // the first message line in the output file
  } cases[] = {
      {0, false, nullptr},
      {11, false, nullptr},
      {12, false, nullptr},
      {13, false, nullptr},
      {1, false, " ERROR: Nonlinear estimation error with unknown cause."},
      {2, true, " ERROR: Regression matrix singular because of data."},
      {3, true, " ERROR: Regression matrix singular because of data."},
      {4, false, " WARNING: Improper input parameters to the likelihoodminimization routine."},
      {6, false, " WARNING: Estimation was terminated because no further improvement in"},
      {14, true, " ERROR: Convergence tolerance must be set larger than machine"},
      {15, false, " WARNING: Deviance was less than machine precision so could not"},
      {17, false, " ERROR: Estimation failed to converge -- maximum function evaluations reached."},
      {18, false, " WARNING: The covariance matrix of the ARMA parameters is singular,"},
  };
  for (const rcase& c : cases) {
    TearDown();
    SetUp();
    cmdldt.ierr = c.code;
    cmdldt.isingl = 1;  // with no regressors, the series itself
    if (c.ends)
      EXPECT_THROW(prterr(100, false), run_abort) << c.code;
    else
      EXPECT_NO_THROW(prterr(100, false)) << c.code;
    const std::string o = out();
    if (!c.first) {
      EXPECT_EQ(o, "") << c.code;
      EXPECT_EQ(err(), "") << c.code;
      EXPECT_EQ(screen(), "") << c.code;
      continue;
    }
    EXPECT_NE(o.find(std::string(c.first) + "\n"), std::string::npos) << c.code << "\n" << o;
    EXPECT_NE(err().find(std::string(c.first) + "\n"), std::string::npos) << c.code;
    // with the automatic-modelling flag only code 4 reaches the output
    TearDown();
    SetUp();
    cmdldt.ierr = c.code;
    cmdldt.isingl = 1;
    EXPECT_NO_THROW(prterr(100, true)) << c.code;
    if (c.code == 4)
      EXPECT_NE(out(), "");
    else
      EXPECT_EQ(out(), "") << c.code;
    EXPECT_NE(err().find(std::string(c.first) + "\n"), std::string::npos) << c.code;
  }
  // code 1 leaves no variance and no convergence
  cmdldt.ierr = 1;
  cmdldt.var = 3.0;
  prterr(100, true);
  EXPECT_EQ(cmdldt.var, 0.0);
  EXPECT_FALSE(cmdldt.lconv);
  // code 14 states twice the precision over n
  TearDown();
  SetUp();
  cmdldt.ierr = 14;
  EXPECT_THROW(prterr(100, false), run_abort);
  EXPECT_NE(out().find("precision     0.44408920000000E-17.\n"), std::string::npos) << out();
}

// A singular regression is named by the title of its column.
TEST_F(Esterr, SingularColumnIsNamedByItsTitle) {
  cmdl.coltxt.set("ConstantTrading Day");
  cmdl.coltpt(0) = 1;
  cmdl.coltpt(1) = 9;
  cmdl.coltpt(2) = 20;
  cmdl.ncoltl = 2;
  cmdl.nreg = 2;
  cmdl.ncxy = 3;
  cmdldt.ierr = 2;
  cmdldt.isingl = 2;
  EXPECT_THROW(prterr(100, false), run_abort);
  EXPECT_EQ(out(),
            "\n ERROR: Regression matrix singular because of Trading Day.\n"
            "        Check regression model or change automatic outlier options\n"
            "        i.e. method to addone or types to identify AO only.\n\n");
}

// With the regression matrix asked for, the singular regression is followed
// by the matrix's title and span (the matrix itself is not printed yet).
TEST_F(Esterr, SingularRegressionPrintsTheMatrixHeading) {
  cmdl.coltxt.set("ConstantTrading Day");
  cmdl.coltpt(0) = 1;
  cmdl.coltpt(1) = 9;
  cmdl.coltpt(2) = 20;
  cmdl.ncoltl = 2;
  cmdl.nreg = 2;
  cmdl.ncxy = 3;
  cmdl.sp = 12;
  cmdldt.ierr = 2;
  cmdldt.isingl = 2;
  spnset(armaxy.bgrxy, idate{{1990, 1}});
  spnset(armaxy.nrxy, 24);
  cmdldt.xy.fill(0.0);
  rote.lpage = false;
  ctbllg.prttab(tc_regression_rmx) = true;
  EXPECT_THROW(prterr(100, false), run_abort);
  ctbllg.prttab(tc_regression_rmx) = false;
  rote.lpage = dflt(rote).lpage;
  // the heading, then the regressor columns of [X:y] by date
  std::string rows;
  for (int y = 1990; y <= 1991; ++y)
    for (const char* mo : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                          "Nov", "Dec"})
      rows += "  " + std::to_string(y) + "." + mo + "   0.0000E+00   0.0000E+00\n";
  EXPECT_EQ(out(),
            "\n ERROR: Regression matrix singular because of Trading Day.\n"
            "        Check regression model or change automatic outlier options\n"
            "        i.e. method to addone or types to identify AO only.\n\n"
            "\n Regression Matrix\n"
            "  From  1990.Jan to 1991.Dec\n"
            "  Observations         24\n"
            "      Date     Constant  Trading Day\n"
            "      ----  -----------  -----------\n" +
                rows);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

using namespace mdltest;

class Fcnar : public RunFiles {
 protected:
  void SetUp() override {
    RunFiles::SetUp();
    resetmdl();
    arima(0, 1, 1, 0, 1, 1);
    const dvec y = logs(airpass());
    loadxy(y);
    for (int t = 1; t <= 144; ++t) csrs.rsave(t) = y[t - 1];
    csrs.rnobs = 131.0;
    csrs.rscale = 77.0;
    lgiter.lfrstp = false;
    lgiter.lfrsts = false;
  }
  farr<double, 1, parmrw> fv{};
  farr<double, 1, 2> x{{1.5, 0.5}};
  i32 iflag = 1;
};

// A trial point outside the invertible region: the warning with the trial
// parameters, and residuals that make the minimiser reject the step.
TEST_F(Fcnar, TrialPointWithRootsInsideTheCircle) {
  cmdl.lprtpm = true;
  fcnar(144, 2, x.view(), fv.view(), false, iflag, true);
  EXPECT_EQ(iflag, 1);
  for (int i = 1; i <= 144; ++i) ASSERT_EQ(fv(i), 77.0) << i;
  const std::string w =
      "\n WARNING: Nonseasonal MA roots inside the unit circle.\n"
      "          Will print out the parameters,\n"
      "          attempt to fix the problem, and continue.\n";
  EXPECT_EQ(out(), w + "  ARMA parameters           1.500000000       0.500000000\n");
  EXPECT_EQ(err(), w);
  EXPECT_EQ(cmdldt.oprcof(3), 1.5);  // the trial values stand in the model
}

TEST_F(Fcnar, AutomaticModellingAndNoIterationErrorsTable) {
  cmdl.lprtpm = true;
  fcnar(144, 2, x.view(), fv.view(), true, iflag, true);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(),
            "\n WARNING: Nonseasonal MA roots inside the unit circle \n"
            "          for model (0 1 1)(0 1 1).  Will\n"
            "          attempt to fix the problem, and continue.\n");
  // without the iteration-errors switch nothing is written
  TearDown();
  SetUp();
  fcnar(144, 2, x.view(), fv.view(), false, iflag, true);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), "");
  EXPECT_EQ(fv(1), 77.0);
}

}  // namespace
}  // namespace tvka
