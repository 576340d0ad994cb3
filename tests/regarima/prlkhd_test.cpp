// Likelihood statistics: the Jacobian of the transformation against a
// numerical derivative, the criteria against their formulas, the printed
// table, the saved keys and the notes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "regarima/prlkhd.h"
#include "regarima/rgarma.h"
#include "regarima/trnfcn.h"
#include "tests/regarima/mdlfix.h"
#include "tests/regarima/runfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using namespace mdltest;

// getline drops the newline and yields no extra element after a final one, so a printed blank line
// shows as an empty string and the tables below can be compared line by line.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string l; std::getline(ss, l);) v.push_back(l);
  return v;
}

// The modelled value of series value y with prior factor c.
double modelled(double y, double c, i32 padmod, i32 fcntyp, double lam) {
  // Only padmod 2 subtracts the factor; the other modes divide by it, so a mode without a prior
  // needs c = 1 to leave y as it is.
  farr<double, 1, 1> v{{padmod == 2 ? y - c : y / c}};
  trnfcn(v.view(), 1, fcntyp, lam, v.view());
  return v(1);
}

// Each term is the log of the derivative of the transformation with
// respect to the series value (central differences).
TEST(Trnjac, MatchesANumericalDerivative) {
  // The rows with fcntyp 3 keep the adjusted value strictly between 0 and 1, for example 0.3 / 1.2
  // = 0.25 or 0.9 - 0.25 = 0.65. For the log row with y = 120 and c = 0.9 the derivative of log(y
  // / c) is 1 / 120 whatever c is, so the term is about -4.787.
  struct jcase {
    i32 padmod, fcntyp;
    double lam, y, c;
  } cases[] = {
      {1, 4, 1.0, 120.0, 1.1},  {0, 4, 1.0, 120.0, 1.0},  {1, 1, 0.0, 120.0, 0.9},
      {1, 5, 0.5, 120.0, 1.2},  {1, 6, -1.0, 80.0, 0.8},  {1, 5, 2.0, 3.0, 1.5},
      {1, 3, dnotst, 0.3, 1.2}, {0, 3, dnotst, 0.7, 1.0}, {2, 3, dnotst, 0.9, 0.25},
      {1, 3, 1.0, 0.3, 1.2},    {2, 3, 1.0, 0.6, 0.1},
      {2, 5, 0.5, 50.0, 4.0},   {2, 1, 0.0, 50.0, -3.0},  {2, 6, -1.0, 20.0, 2.0},
  };
  for (const jcase& c : cases) {
    // The step is relative to y, so that series values from 0.3 to 120 get a comparable balance of
    // truncation and rounding error within the 1e-7 tolerance.
    const double h = 1e-6 * c.y;
    const double d = (modelled(c.y + h, c.c, c.padmod, c.fcntyp, c.lam) -
                      modelled(c.y - h, c.c, c.padmod, c.fcntyp, c.lam)) /
                     (2.0 * h);
    EXPECT_NEAR(trnjac(c.y, c.c, c.padmod, c.fcntyp, c.lam), std::log(std::fabs(d)), 1e-7)
        << c.padmod << " " << c.fcntyp << " " << c.lam;
  }
}

class Prlkhd : public RunFiles {
 protected:
  void SetUp() override {
    RunFiles::SetUp();
    resetmdl();
    rstrec(&lkhd);
    optxin.keaston = 0;
    lxropt.axrtd = lxropt.axrhol = false;
    lzero.lholdn = false;
    // Both start dates are period 1 of 1949, so element 1 of ys is the first observation of the
    // model span.
    spnset(cmdldt.begspn, 1, 1949);
    spnset(cmdldt.begspn, 2, 1);
    spnset(fctcmn.bgexyr, 1, 1949);
    spnset(fctcmn.bgexyr, 2, 1);
    ones.fill(1.0);
  }
  // ys keeps the series before the transformation, because the adjustment is computed from the
  // original values while the model is fitted to their logs.
  farr<double, 1, nobsmx> ys{}, ones{};
  // Fits the airline model to the log of y.
  void fitlog(const dvec& y) {
    arima(0, 1, 1, 0, 1, 1);
    loadxy(logs(y));
    for (size_t t = 0; t < y.size(); ++t) ys(static_cast<int>(t) + 1) = y[t];
    farr<double, 1, parmrw> res{};
    i32 m = 0, nef = 0;
    bool laut = false;
    // The fit is handed on through the global records that prlkhd reads; res, m and nef are
    // dropped here.
    rgarma(true, 1500, 40, false, res.view(), m, nef, laut);
  }
  // The arguments 0, 1, 0.0 (no prior, log) must agree with what fitlog loads. A table code is not
  // enough to get a table: its prttab or savtab switch must be on too, which is why the first test
  // passes the formulas code and still prints no formulas.
  void stats(i32 sav = tc_estimate_lks, i32 prt = tc_estimate_lks, i32 fml = tc_estimate_lkf) {
    prlkhd(ys.view(), ones.view(), 0, 1, 0.0, sav, prt, fml);
  }
};

// A label padded to column 29, the field starting at column 30.
std::string at30(const char* lab) {
  std::string s(lab);
  s.resize(29, ' ');
  return s;
}

std::string fnum(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

TEST_F(Prlkhd, LogAirlineTableKeysAndCriteria) {
  const dvec y = airpass();
  fitlog(y);
  ASSERT_EQ(cmdldt.ierr, 0);
  ctbllg.prttab(tc_estimate_lks) = true;
  ctbllg.savtab(tc_estimate_lks) = true;
  stats();
  double t = 0.0;
  // Differencing of orders 1 and 12 uses up 13 observations, so the sum starts at the 14th and has
  // 131 terms, each the log of 1 / y.
  for (int i = 14; i <= 144; ++i) t -= std::log(y[i - 1]);
  const double ll = cmdldt.lnlkhd + t;
  // The three parameters are the two MA coefficients and the innovation variance.
  const double n = 131, np = 3;
  EXPECT_NEAR(lkhd.adjlkh, ll, 1e-9);
  EXPECT_NEAR(lkhd.aic, -2 * ll + 2 * np, 1e-9);
  // The penalty is 6 * 131 / 127, about 6.189, against 6 for the AIC.
  EXPECT_NEAR(lkhd.aicc, -2 * ll + 2 * np * n / (n - np - 1), 1e-9);
  EXPECT_NEAR(lkhd.hnquin, -2 * ll + 2 * np * std::log(std::log(n)), 1e-9);
  EXPECT_NEAR(lkhd.bic, np * std::log(n) - 2 * ll, 1e-9);
  // Unlike the other criteria, this one takes the log likelihood without the transformation
  // adjustment and is divided by the number of effective observations.
  EXPECT_NEAR(lkhd.bic2, (np * std::log(n) - 2 * cmdldt.lnlkhd) / n, 1e-12);
  // The rule is 67 columns wide, the same as a label of 29 and a number field of 38.
  const std::string rule = " " + std::string(66, '-');
  const std::vector<std::string> want = {
      "",
      " Likelihood Statistics",
      rule,
      " Number of observations (nobs)                                  144",
      " Effective number of observations (nefobs)                      131",
      " Number of parameters estimated (np)                              3",
      at30(" Log likelihood") + fnum("%38.4f", cmdldt.lnlkhd),
      " Transformation Adjustment" + fnum("%41.4f", t),
      " Adjusted Log likelihood (L)" + fnum("%39.4f", ll),
      at30(" AIC") + fnum("%38.4f", lkhd.aic) + " ",
      at30(" AICC (F-corrected-AIC)") + fnum("%38.4f", lkhd.aicc) + " ",
      at30(" Hannan Quinn ") + fnum("%38.4f", lkhd.hnquin) + " ",
      at30(" BIC ") + fnum("%38.4f", lkhd.bic) + " ",
      rule};
  EXPECT_EQ(lines(out()), want);
  const auto s = lines(saved("lks"));
  const char* keys[] = {"nobs", "nefobs", "d", "np", "lndetcov", "var", "trnadj",
                        "lnlkhd", "aic", "Aicc", "hnquin", "bic"};
  ASSERT_EQ(s.size(), 13u);
  EXPECT_EQ(s[0], "");
  // The saved text opens with an empty line, so key k stands in line k + 1. The comparison is case
  // sensitive, and Aicc is the one key with a capital.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(s[k + 1].substr(0, s[k + 1].find(' ')), keys[k]) << k;
  EXPECT_EQ(s[1], "nobs              144");
  EXPECT_EQ(s[3], "d               13");
  // This is the var line: three letters and a blank, then a number field of 29. The aic line below
  // has the same layout, hence its substr(4).
  EXPECT_EQ(s[6].size(), 4u + 29u);
  EXPECT_NEAR(std::stod(s[9].substr(4)), lkhd.aic, 1e-9);
}

TEST_F(Prlkhd, ConditionalFitHasNoCriteria) {
  cmdl.lexars = false;
  cmdl.lexmas = false;
  const dvec y = airpass();
  fitlog(y);
  lkhd.aic = 1.0;  // left by an earlier fit: never kept
  ctbllg.prttab(tc_estimate_lks) = true;
  ctbllg.prttab(tc_estimate_lkf) = true;
  ctbllg.savtab(tc_estimate_lks) = true;
  stats();
  EXPECT_FALSE(lkavl(lkhd.aic));
  EXPECT_FALSE(lkavl(lkhd.aicc));
  EXPECT_FALSE(lkavl(lkhd.bic));
  EXPECT_FALSE(lkavl(lkhd.bic2));
  EXPECT_FALSE(lkavl(lkhd.hnquin));
  EXPECT_TRUE(lkavl(lkhd.adjlkh));
  const std::string note =
      "\n NOTE:  AIC and related statistics are printed only for exact\n"
      "  maximum likelihood estimation.\n";
  EXPECT_EQ(err(), note);
  const std::string o = out();
  EXPECT_NE(o.find(note), std::string::npos);
  // the formulas: the definitions, the conditional count, no AIC formulas
  EXPECT_NE(o.find(" nefobs = nobs  - total order of AR and differencing operators\n"),
            std::string::npos);
  EXPECT_NE(o.find("          -[nefobs*log(2*pi)+log|V|+z'(V-inverse)z]/2\n"), std::string::npos);
  EXPECT_EQ(o.find(" AIC             = -2*L+2*np"), std::string::npos);
  const auto s = lines(saved("lks"));
  // The criteria come after lnlkhd in the key order, so a file that ends with it holds none of
  // them.
  EXPECT_EQ(s.back().substr(0, 7), "lnlkhd ");
}

TEST_F(Prlkhd, NotConvergedExactFit) {
  const dvec y = airpass();
  fitlog(y);
  // Clearing the flag after a good fit gives the unconverged state without having to make a search
  // fail.
  cmdldt.lconv = false;
  const double l0 = cmdldt.lnlkhd;
  stats(0, 0, 0);
  EXPECT_FALSE(lkavl(lkhd.aic));
  EXPECT_FALSE(lkavl(lkhd.bic));
  // the log likelihood stays for the prints that add the adjustment to it
  EXPECT_EQ(cmdldt.lnlkhd, l0);
  EXPECT_TRUE(lkavl(lkhd.adjlkh));
  EXPECT_EQ(out(), "");
}

TEST_F(Prlkhd, SmallCountsAndNoVariance) {
  // np + 1 = nefobs: no AICC; nefobs = 1: no Hannan-Quinn
  resetmdl();
  cmdl.nreg = 0;
  cmdl.ncxy = 1;
  // With no ARMA or regression parameters np is 1, so nefobs - np - 1 = 2 - 1 - 1 = 0 and the AICC
  // would divide by zero, while log(log(2)) is still finite.
  spnset(cmdldt.nspobs, 2);
  cmdldt.var = 1.0;
  cmdldt.lnlkhd = -3.0;
  cmdldt.lconv = true;
  stats(0, 0, 0);
  EXPECT_FALSE(lkavl(lkhd.aicc));
  EXPECT_TRUE(lkavl(lkhd.aic));
  EXPECT_TRUE(lkavl(lkhd.hnquin));
  // With one observation log(log(1)) is the log of zero. The BIC is 1 * log(1) - 2 * (-3) = 6
  // exactly, as ys is all zeros and adds no adjustment.
  spnset(cmdldt.nspobs, 1);
  stats(0, 0, 0);
  EXPECT_FALSE(lkavl(lkhd.hnquin));
  EXPECT_EQ(lkhd.bic, 6.0);
  // no variance: the note, and nothing of the fit kept
  cmdldt.var = 0.0;
  ctbllg.prttab(tc_estimate_lks) = true;
  stats(0, tc_estimate_lks, 0);
  EXPECT_FALSE(lkavl(lkhd.adjlkh));
  EXPECT_FALSE(lkavl(lkhd.aic));
  const std::string note =
      "\n NOTE:  Can't calculate a log likelihood for a model with no variance\n";
  EXPECT_EQ(err(), note);
  EXPECT_NE(out().find(note), std::string::npos);
}

TEST_F(Prlkhd, ZeroValuesLeftOutAndFixedModelWithOutliers) {
  // a series value of zero does not enter the adjustment (log, no prior)
  resetmdl();
  spnset(cmdldt.nspobs, 3);
  cmdldt.var = 1.0;
  // With a log likelihood of zero the adjusted value is the adjustment alone, -log(8), about
  // -2.079.
  cmdldt.lnlkhd = 0.0;
  ys(1) = 2.0;
  ys(2) = 0.0;
  ys(3) = 4.0;
  stats(0, 0, 0);
  EXPECT_NEAR(lkhd.adjlkh, -std::log(2.0) - std::log(4.0), 1e-15);
  // all fixed with automatic outliers: the note only, whatever the flags
  cmdl.fixopt = 3;
  cmdl.grptxt.set("Automatically Identified Outliers");
  // The pointer is one past the end of the 33-character title, where a next title would start.
  cmdl.grptpt(1) = 34;
  cmdl.ngrp = 1;
  cmdl.ngrptl = 1;
  stats(0, 0, 0);
  EXPECT_EQ(out(),
            "\n NOTE: Likelihood statistics are not printed out when the regARIMA model\n"
            "       is fixed and automatic outlier identification is performed.\n\n");
  // The value left by the call above must be cleared too, although no statistics are printed.
  EXPECT_FALSE(lkavl(lkhd.adjlkh));
}

TEST_F(Prlkhd, AccessibleMarkers) {
  rote.lacces = true;
  const dvec y = airpass();
  fitlog(y);
  ctbllg.prttab(tc_estimate_lks) = true;
  ctbllg.prttab(tc_estimate_lkf) = true;
  stats(0, tc_estimate_lks, tc_estimate_lkf);
  const auto v = lines(out());
  ASSERT_GT(v.size(), 10u);
  EXPECT_EQ(v.front(), ":b.estimate.lks");
  int b63 = -1, e62 = -1;
  for (size_t k = 0; k < v.size(); ++k) {
    if (v[k] == ":e.estimate.lks") e62 = static_cast<int>(k);
    if (v[k] == ":b.estimate.lkf") b63 = static_cast<int>(k);
  }
  // Besides finding the end marker, this stops the test before v[e62 - 1] could be read out of
  // range.
  ASSERT_GT(e62, 0);
  EXPECT_EQ(b63, e62 + 1);
  // When the formulas follow, the table ends on its BIC line and the closing rule comes after the
  // formulas instead, just before their end marker.
  EXPECT_EQ(v[e62 - 1].substr(0, 4), " BIC");
  EXPECT_EQ(v.back(), ":e.estimate.lkf");
  EXPECT_EQ(v[v.size() - 2], " " + std::string(66, '-'));
}

}  // namespace
}  // namespace tvka
