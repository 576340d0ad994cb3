// Whole automdl runs through the regARIMA stage: the printed report and
// the diagnostics keys on the airline series, its best five against
// separate exact fits of the same models, the differencing chosen for
// series built to need it, and the per-run state the procedure moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/prlkhd.h"
#include "tests/run/stgrun.h"

namespace tvka::stgtest {
namespace {

using Automd = StageRun;

using testing::hasline;

std::string dsn() { return std::string(autom.autmdl.c, autom.nautmd); }

const char* airauto =
    "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
    "transform{ function=log }\n"
    "automdl{ print=all }\n";

TEST_F(Automd, AirlineReportAndKeys) {
  const stgres r = run(airauto, true);
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  EXPECT_TRUE(r.lmdlok);
  EXPECT_EQ(dsn(), "(0 1 1)(0 1 1)");
  const lines o = flines("out");
  for (const char* l : {"                        Automatic ARIMA Model Selection",
                        "     Maximum order for regular ARMA parameters :   2",
                        "     Maximum order for seasonal ARMA parameters :   1",
                        "   Results of Unit Root Test for identifying orders of differencing:",
                        "     Regular difference order :   1",
                        "     Seasonal difference order :   1",
                        "  Best Five ARIMA Models",
                        "  Automatic model choice : (0 1 1)(0 1 1)",
                        "  Final automatic model choice : (0 1 1)(0 1 1)",
                        "  End of automatic model selection procedure.",
                        "   No unit roots found."})
    EXPECT_TRUE(hasline(o, l)) << "missing: " << l;
  // the five rows, in order, the BIC at column 40
  const char* five[] = {"(0 1 1)(0 1 1)", "(1 1 0)(0 1 1)", "(1 1 1)(0 1 1)", "(0 1 2)(0 1 1)",
                        "(2 1 0)(0 1 1)"};
  auto at = std::find(o.begin(), o.end(), "  Best Five ARIMA Models");
  ASSERT_NE(at, o.end());
  for (int k = 0; k < 5; ++k) {
    const std::string& row = *(at + 2 + k);
    EXPECT_EQ(row.substr(0, 32), "     Model #  " + std::to_string(k + 1) + " : " + five[k]) << row;
    EXPECT_EQ(row.substr(39, 7), "(BIC = ") << row;
  }
  const lines u = flines("udg");
  for (const char* l : {"maxorder:     2    1", "maxdiff:     2    1", "exactdiff: first",
                        "checkmu: yes", "balanced: no", "mixed: yes", "acceptdefault: no",
                        "automdl.first: (0 1 1)(0 1 1)", "automean: no",
                        "idnonseasonaldiff:     1", "idseasonaldiff:     1"})
    EXPECT_TRUE(hasline(u, l)) << "missing key: " << l;
  // The dummy outlier search of noautooutlier=same is undone.
  EXPECT_EQ(armadp.otlcv(1), -999.0);
  EXPECT_FALSE(armalg.ltstao);
}

// The best five's BIC2 are those of separate exact fits of the same models,
// and they ascend.
TEST_F(Automd, BestFiveAgreeWithSeparateFits) {
  const stgres r = run(airauto);
  ASSERT_FALSE(r.failed) << r.scr;
  const lines o = flines("out");
  auto at = std::find(o.begin(), o.end(), "  Best Five ARIMA Models");
  ASSERT_NE(at, o.end());
  struct row {
    std::string model;
    double bic2;
  };
  std::vector<row> rows;
  for (int k = 0; k < 5; ++k) {
    const std::string& s = *(at + 2 + k);
    rows.push_back({s.substr(18, 14), std::stod(s.substr(46, 10))});
  }
  for (size_t k = 1; k < rows.size(); ++k) EXPECT_LE(rows[k - 1].bic2, rows[k].bic2);
  // Each model fitted again on the [X:y] the run left (the airline series
  // with the final model's regressors), exact likelihood.
  for (const auto& w : rows) {
    int m[6];
    ASSERT_EQ(std::sscanf(w.model.c_str(), "(%d %d %d)(%d %d %d)", &m[0], &m[1], &m[2], &m[3],
                          &m[4], &m[5]),
              6);
    mdlint();
    cmdl.lexars = cmdl.lexmas = true;
    bool ok = false;
    mdlset(m[0], m[1], m[2], m[3], m[4], m[5], ok);
    ASSERT_TRUE(ok);
    static farr<double, 1, parmrw> res{};
    i32 nres = 0, nef = 0;
    bool laut = true;
    rgarma(true, 1500, 40, false, res.view(), nres, nef, laut);
    ASSERT_TRUE(cmdldt.lconv) << w.model;
    prlkhd(armadp.ysrs.from(armain.frstsp), adjcmn.adjfac.from(adjcmn.padpos), adjcmn.padmod,
           armalm.fcntyp, armalm.lam, 0, 0, 0);
    EXPECT_NEAR(lkhd.bic2, w.bic2, 0.0005) << w.model;
  }
}

// A series from the recursion x(t) = x(t-1) [d] + x(t-12) - x(t-13) [D] +
// noise, the noise Gaussian with a fixed seed, written into the spec.
std::string simspc(bool reg, bool seas, unsigned seed) {
  std::mt19937 g(seed);
  std::normal_distribution<double> z(0.0, 1.0);
  std::vector<double> x(144, 0.0);
  for (int t = 0; t < 144; ++t) {
    double v = z(g);
    if (reg && t >= 1) v += x[t - 1];
    if (seas && t >= 12) v += x[t - 12];
    if (reg && seas && t >= 13) v -= x[t - 13];
    x[t] = v;
  }
  std::string data;
  for (int t = 0; t < 144; ++t) data += (t % 8 == 0 ? "\n " : " ") + std::to_string(1000.0 + x[t]);
  return "series{ title=\"Sim\" start=1990.jan period=12 data=(" + data + ") }\n"
         "automdl{ print=(+unitroottest) }\n";
}

TEST_F(Automd, DifferencingOfBuiltSeries) {
  struct {
    const char* what;
    bool reg, seas;
    const char* d;
    const char* bd;
  } cases[] = {
      {"regular and seasonal random walk", true, true, "     Regular difference order :   1",
       "     Seasonal difference order :   1"},
      {"seasonal random walk", false, true, "     Regular difference order :   0",
       "     Seasonal difference order :   1"},
      {"random walk", true, false, "     Regular difference order :   1",
       "     Seasonal difference order :   0"},
  };
  for (const auto& c : cases) {
    const stgres r = run(simspc(c.reg, c.seas, 5));
    ASSERT_FALSE(r.failed) << c.what << r.scr;
    const lines o = flines("out");
    EXPECT_TRUE(hasline(o, c.d)) << c.what << file("out");
    EXPECT_TRUE(hasline(o, c.bd)) << c.what << file("out");
  }
}

TEST_F(Automd, AcceptDefaultEchoAndChoice) {
  const stgres r = run(
      "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
      "transform{ function=log }\n"
      "automdl{ acceptdefault=yes }\n");
  ASSERT_FALSE(r.failed) << r.scr;
  const lines o = flines("out");
  EXPECT_TRUE(hasline(o, "     Default model will be accepted if residuals pass Ljung-Box test"));
  EXPECT_EQ(dsn(), "(0 1 1)(0 1 1)");
}

// A fixture series of tests/data/series into the run's folder.
void series(const std::string& dir, const char* from, const char* to) {
  std::filesystem::copy_file(std::string(TVKA_TESTDATA) + "/series/" + from, dir + "/" + to,
                             std::filesystem::copy_options::overwrite_existing);
}

// The mean test of the differencing identification on a model that already
// holds the constant (the default model's constant test kept it): the log
// accidental deaths chose their model, with or without a constant of the
// user, differencing given or found, the constant tested or not.  So do the
// raw gas series with seasonal regressors, whose final model has a seasonal
// unit root that the seasonal regressors leave in place.
TEST_F(Automd, EverySpecChoosesAModel) {
  series(dir, "USAccDeaths.dat", "usa.dat");
  series(dir, "gas.dat", "agas.dat");
  const std::string usa =
      "series{ title=\"Accidental deaths\" file=\"usa.dat\" start=1973.jan period=12 }\n"
      "transform{ function=log }\n";
  struct {
    std::string spec;
    const char* model;  // the choice, where it is checked
  } cases[] = {
      {usa + "automdl{ }\n", "(1 0 0)(0 1 1)"},
      {usa + "automdl{ checkmu=no }\n", nullptr},
      {usa + "automdl{ diff=(1 1) }\n", nullptr},
      {usa + "automdl{ diff=(0 1) checkmu=no }\n", nullptr},
      {usa + "regression{ variables=const }\nautomdl{ }\n", nullptr},
      {usa + "regression{ variables=const }\nautomdl{ checkmu=no }\n", nullptr},
      {usa + "regression{ variables=(const td) }\nautomdl{ diff=(1 1) }\n", nullptr},
      {usa + "automdl{ }\noutlier{ }\n", nullptr},
      {"series{ title=\"Gas\" file=\"agas.dat\" start=1956.jan period=12 }\n"
       "regression{ variables=(const seasonal) }\nautomdl{ }\n",
       nullptr},
  };
  for (const auto& c : cases) {
    const stgres r = run(c.spec);
    ASSERT_TRUE(r.inptok) << c.spec << r.scr;
    EXPECT_FALSE(r.failed) << c.spec << file("err");
    EXPECT_EQ(file("err").find("ERROR"), std::string::npos) << c.spec << file("err");
    EXPECT_NE(dsn(), "") << c.spec;
    EXPECT_NE(dsn(), "none") << c.spec;
    if (c.model != nullptr) {
      EXPECT_EQ(dsn(), c.model) << c.spec;
    }
  }
}

// The Ljung-Box limit and the cancellation limit the passes move belong to
// the run: a second run of the same spec starts from the spec's values.
TEST_F(Automd, LimitsMovedByThePassesArePerRun) {
  const stgres r1 = run(airauto);
  ASSERT_FALSE(r1.failed) << r1.scr;
  const double lb1 = armamd.ljungboxlimit, c1 = armamd.cancel;
  EXPECT_GT(lb1, 0.95);  // raised by the comparison
  EXPECT_LT(c1, 0.1);    // lowered by the second-stage decisions
  const stgres r2 = run(airauto);
  ASSERT_FALSE(r2.failed) << r2.scr;
  EXPECT_EQ(armamd.ljungboxlimit, lb1);
  EXPECT_EQ(armamd.cancel, c1);
}

}  // namespace
}  // namespace tvka::stgtest
