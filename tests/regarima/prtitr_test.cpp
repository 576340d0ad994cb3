// The iteration report of an estimation and the saved iterations table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "records/codes.h"
#include "records/regarima.h"
#include "regarima/prtitr.h"
#include "regarima/rgarma.h"
#include "tests/regarima/mdlfix.h"
#include "tests/regarima/runfix.h"

namespace tvka {
namespace {

using namespace mdltest;

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string l; std::getline(ss, l);) v.push_back(l);
  return v;
}

class Prtitr : public RunFiles {
 protected:
  void SetUp() override {
    RunFiles::SetUp();
    resetmdl();
  }
};

// The layout of the prints, worked by hand: L = -(n/2)(ln(2 pi S/n) + 1).
TEST_F(Prtitr, LinesOfOnePrint) {
  csrs.rnobs = 100.0;
  farr<double, 1, 1> dv{{2.0}};
  farr<double, 1, 5> p{{0.5, -0.25, 1.0, 2.0, -3.0}};
  lgiter.lfrstp = true;
  lgiter.lfrsts = false;
  prtitr(dv.view(), 1, p.view(), 2, "ARMA", 0, 3, 4);
  // the iterations heading, then a minimiser iteration
  prtitr(dv.view(), 1, p.view(), 5, "ARMA      ", 4, 17, 10);
  prtitr(dv.view(), 1, p.view(), 0, "ARMA", 5, 20, 4);
  const double l = -(100.0 / 2.0) * (std::log(6.283185308 * 2.0 / 100.0) + 1.0);
  char ll[40];
  std::snprintf(ll, sizeof ll, "%23.9E", l);
  const std::string lk = std::string("  Log Likelihood") + ll;
  const std::vector<std::string> want = {
      "",
      " Initial values for the ARMA parameters",
      lk,
      "  ARMA parameters           0.500000000      -0.250000000",
      "",
      " ARMA Iterations",
      "  Iteration                           4",
      "  Function evaluations               17",
      lk,
      "  ARMA parameters           0.500000000      -0.250000000       1.000000000",
      "                            2.000000000      -3.000000000",
      " ",
      "  Iteration                           5",
      "  Function evaluations               20",
      lk,
      "  ARMA parameters"};
  EXPECT_EQ(lines(out()), want);
  EXPECT_FALSE(exists("itr"));
}

TEST_F(Prtitr, LabelsWithRegressors) {
  cmdl.nreg = 1;
  cmdl.ncxy = 2;
  csrs.rnobs = 10.0;
  farr<double, 1, 1> dv{{1.0}};
  farr<double, 1, 1> p{{0.5}};
  lgiter.lfrstp = true;
  lgiter.lfrsts = false;
  prtitr(dv.view(), 1, p.view(), 1, "ARMA", 0, 0, 4);
  prtitr(dv.view(), 1, p.view(), 1, "IGLS", 1, 2, 4);
  prtitr(dv.view(), 1, p.view(), 1, "ARMA      ", 1, 5, 10);
  prtitr(dv.view(), 1, p.view(), 1, "ARMA", 2, 6, 4);
  const auto v = lines(out());
  ASSERT_GE(v.size(), 22u);
  EXPECT_EQ(v[1], " Initial values for the ");
  EXPECT_EQ(v[2], "  ARMA parameters           0.500000000");
  EXPECT_EQ(v[4], " Iterations");
  EXPECT_EQ(v[5], "  IGLS:  Estimate regression parameters given last values of ARMA parameters.");
  EXPECT_EQ(v[7], "  NOTE:  ARMA iteration counts are cumulative over IGLS iterations.");
  EXPECT_EQ(v[8], "");
  EXPECT_EQ(v[9], " IGLS Iteration                       1");
  EXPECT_EQ(v[12], "  Regression parameters     0.500000000");
  EXPECT_EQ(v[13], " ");
  EXPECT_EQ(v[14], "  ARMA       Iteration                1");
  EXPECT_EQ(v[18], " ");
  EXPECT_EQ(v[19], "  ARMA Iteration                      2");
}

// Line shapes of the iteration report and the saved table (p walks along
// the text; each returns whether the text there has the shape).
bool lit(const std::string& t, size_t& p, const char* w) {
  const size_t n = std::strlen(w);
  if (t.compare(p, n, w) != 0) return false;
  p += n;
  return true;
}
size_t run(const std::string& t, size_t& p, char c) {
  const size_t p0 = p;
  while (p < t.size() && t[p] == c) ++p;
  return p - p0;
}
size_t digits(const std::string& t, size_t& p) {
  const size_t p0 = p;
  while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
  return p - p0;
}
// "  Iteration", at least 18 blanks, the count.
bool itline(const std::string& t) {
  size_t p = 0;
  return lit(t, p, "  Iteration") && run(t, p, ' ') >= 18 && digits(t, p) >= 1 && p == t.size();
}
// "  Log Likelihood", 8 blanks, d.dddddddddE+02.
bool lkline(const std::string& t) {
  size_t p = 0;
  return lit(t, p, "  Log Likelihood") && run(t, p, ' ') == 8 && digits(t, p) == 1 &&
         lit(t, p, ".") && digits(t, p) == 9 && lit(t, p, "E+02") && p == t.size();
}
// A saved row: the count and a tab, then nval numbers "+0.<15 digits>E+dd",
// each followed by a tab.
bool itrrow(const std::string& t, int nval) {
  size_t p = 0;
  if (p < t.size() && t[p] == '-') ++p;
  if (digits(t, p) < 1 || !lit(t, p, "\t")) return false;
  for (int k = 0; k < nval; ++k) {
    if (p >= t.size() || (t[p] != '+' && t[p] != '-')) return false;
    ++p;
    if (!lit(t, p, "0.") || digits(t, p) != 15 || !lit(t, p, "E")) return false;
    if (p >= t.size() || (t[p] != '+' && t[p] != '-')) return false;
    ++p;
    if (digits(t, p) != 2 || !lit(t, p, "\t")) return false;
  }
  return p == t.size();
}

// A whole fit of the airline model: the starting values, the heading, one
// print per minimiser iteration and the final state; the saved table holds
// a row for each of those prints and is closed at the end.
TEST_F(Prtitr, AirlineFitPrintsAndSavesItsIterations) {
  ctbllg.savtab(tc_estimate_itr) = true;
  arima(0, 1, 1, 0, 1, 1);
  loadxy(logs(airpass()));
  farr<double, 1, parmrw> res{};
  i32 m = 0, nef = 0;
  bool laut = false;
  rgarma(true, 1500, 40, true, res.view(), m, nef, laut);
  ASSERT_EQ(cmdldt.ierr, 0);
  const auto v = lines(out());
  EXPECT_EQ(v[1], " Initial values for the ARMA parameters");
  EXPECT_EQ(v[5], " ARMA Iterations");
  int iters = 0;
  int nlk = 0;
  for (const auto& l : v) {
    if (itline(l)) ++iters;
    if (lkline(l)) ++nlk;
  }
  EXPECT_EQ(iters, cmdldt.niter);
  EXPECT_EQ(nlk, cmdldt.niter + 1);
  char last[40];
  std::snprintf(last, sizeof last, "  Iteration%28d", cmdldt.niter);
  EXPECT_NE(out().find(last), std::string::npos);
  const auto s = lines(saved("itr"));
  ASSERT_EQ(static_cast<int>(s.size()), 2 + cmdldt.niter + 1);
  EXPECT_EQ(s[0], "nonlinear\tloglikelihood\tarma01\tarma02\t");
  const std::string w(22, '-');
  EXPECT_EQ(s[1], "---------\t" + w + "\t" + w + "\t" + w + "\t");
  EXPECT_EQ(s[2].substr(0, 2), "0\t");
  EXPECT_EQ(s.back().substr(0, 2), std::to_string(cmdldt.niter) + "\t");
  // every row ends with a tab, numbers in the saved-number form
  for (size_t k = 2; k < s.size(); ++k) EXPECT_TRUE(itrrow(s[k], 3)) << s[k];
  EXPECT_TRUE(citr.lfrst);
  EXPECT_EQ(citr.unitr, 0);
}

TEST_F(Prtitr, SavedTableWithRegressors) {
  ctbllg.savtab(tc_estimate_itr) = true;
  arima(0, 1, 1, 0, 1, 1);
  std::vector<dvec> xs(144, dvec(1));
  for (int t = 0; t < 144; ++t) xs[t][0] = t >= 60 ? 1.0 : 0.0;
  loadxy(logs(airpass()), xs);
  farr<double, 1, parmrw> res{};
  i32 m = 0, nef = 0;
  bool laut = false;
  rgarma(true, 1500, 40, true, res.view(), m, nef, laut);
  ASSERT_EQ(cmdldt.ierr, 0);
  const auto s = lines(saved("itr"));
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0], "overall\tnonlinear\tloglikelihood\tarma01\tarma02\treg01\t");
  EXPECT_EQ(s[1].substr(0, 18), "-------\t---------\t");
  // the first row: the starting values during the first IGLS step
  EXPECT_EQ(s[2].substr(0, 4), "1\t0\t");
  EXPECT_NE(out().find(" Iterations\n"), std::string::npos);
  EXPECT_NE(out().find(" IGLS Iteration                       2\n"), std::string::npos);
}

}  // namespace
}  // namespace tvka
