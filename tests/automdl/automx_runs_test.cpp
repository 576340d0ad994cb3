// pickmdl: the model file's errors, the candidate loop over a file of
// three models, and the report of one candidate with the limits it is
// judged by.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "automdl/automx.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "tests/regarima/mdlfix.h"
#include "tests/regarima/runfix.h"
#include "tests/run/stgrun.h"

namespace tvka {
namespace {

using stgtest::lines;

using testing::hasline;

class Automx : public stgtest::StageRun {
 protected:
  stgtest::stgres pick(const std::string& mdl, const char* name = "m.mdl",
                       const char* extra = "") {
    if (!mdl.empty() || std::string(name) == "m.mdl") put(name, mdl);
    return run(std::string("series{ title=\"Airline passengers\" file=\"air.dat\" "
                           "start=1949.jan period=12 }\ntransform{ function=log }\n"
                           "pickmdl{ file=\"") +
               name + "\"" + extra + " }\n");
  }
};

TEST_F(Automx, ModelFileErrors) {
  struct {
    const char* what;
    const char* file;
    std::string text;
    const char* line;
  } cases[] = {
      {"missing file", "nofile.mdl", "",
       " ERROR: Must have user supplied models stored in nofile.mdl."},
      {"empty file", "m.mdl", "", " ERROR: No ARIMA models stored in m.mdl."},
      {"no model in it", "m.mdl", "just words here\n", " ERROR: No ARIMA models stored in m.mdl."},
  };
  for (const auto& c : cases) {
    const stgtest::stgres r = pick(c.text, c.file);
    ASSERT_TRUE(r.inptok) << c.what << r.scr;
    EXPECT_TRUE(r.failed) << c.what;
    EXPECT_TRUE(hasline(flines("err"), c.line)) << c.what << "\n" << file("err");
    EXPECT_NE(r.scr.find(c.line), std::string::npos) << c.what;
  }
  // A missing file: the opener reports the failed open, then the model
  // choice says why it stops, each after a blank line.
  pick("", "nofile.mdl");
  const std::string e = file("err");
  EXPECT_NE(e.find("\n\n ERROR: Unable to open model file for automatic model selection, nofile.mdl.\n"
                   "\n ERROR: Must have user supplied models stored in nofile.mdl.\n"),
            std::string::npos)
      << e;
}

TEST_F(Automx, ThreeCandidatesOneOverdifferenced) {
  // A forecast-error limit of 1 percent rejects every candidate by its
  // average forecast error, so that each one is fitted and reported.
  const stgtest::stgres r =
      pick("(0 1 1)(0 1 1) *\n(2 1 0)(0 1 1) *\n(0 2 2)(0 1 1)\n", "m.mdl", " fcstlim=1");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  const lines o = flines("out");
  for (const char* l : {" Model   1: (0 1 1)(0 1 1)", " Model   2: (2 1 0)(0 1 1)",
                        " Model   3: (0 2 2)(0 1 1)", " MODEL   1 REJECTED: ",
                        " MODEL   3 REJECTED: ", "  Evidence of nonseasonal overdifferencing.",
                        "               None of the models were chosen."})
    EXPECT_TRUE(hasline(o, l)) << "missing: " << l;
  // only the third is overdifferenced (its MA sum 1.39 - 0.39 reaches 0.9)
  EXPECT_EQ(std::count(o.begin(), o.end(), "  Evidence of nonseasonal overdifferencing."), 1);
  // each tested candidate has its Ljung-Box line
  i32 nchi = 0;
  for (const auto& l : o)
    if (l.rfind("  Chi Square Probability:   ", 0) == 0) ++nchi;
  EXPECT_EQ(nchi, 3);
  // the second "*" is noted and the first default kept
  const lines e = flines("err");
  EXPECT_TRUE(hasline(e, " NOTE: Default model already specified."));
  EXPECT_TRUE(hasline(e, "       Check the model file m.mdl."));
  // nothing passed; the default model has no regression effect to remove
  EXPECT_EQ(std::string(autom.autmdl.c, autom.nautmd), "none");
  EXPECT_FALSE(r.lmdlok);
}

// The best model's leap-year switch differs from the last candidate's and
// from the one the choice started with: the series is rebuilt for it.
// Trading day is tested for every candidate, and aicdiff=12 drops it for
// the first four (their AICC gains 10.8 to 11.4) but keeps it for the
// fifth (13.8), which is rejected; the best, model 2, is fitted without
// trading day to the series with no leap-year factors, as its test fitted
// it.
TEST_F(Automx, BestModelsLeapYearSwitchRebuildsTheSeries) {
  put("m.mdl",
      "(0 1 1)(0 1 1) *\n(0 1 2)(0 1 1) X\n(2 1 0)(0 1 1) X\n(0 2 2)(0 1 1) X\n"
      "(2 1 2)(0 1 1) X\n");
  const stgtest::stgres r =
      run("series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
          "transform{ function=log }\nregression{ variables=td aictest=td aicdiff=12 }\n"
          "pickmdl{ file=\"m.mdl\" method=best identify=all fcstlim=99 }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  const lines o = flines("out");
  EXPECT_TRUE(hasline(o, "   *****   AICC (with aicdiff=12.00) prefers model with td   *****"));
  EXPECT_TRUE(hasline(o, " MODEL   5 REJECTED: "));
  const auto chosen =
      std::find(o.begin(), o.end(), "               The model chosen is (0 1 2)(0 1 1)");
  ASSERT_NE(chosen, o.end());
  // the AICC lines of model 2's test (with, then without trading day) and
  // of the final fit
  std::vector<std::string> aicc;
  for (const auto& l : o)
    if (l.rfind(" AICC (F-corrected-AIC)", 0) == 0) aicc.push_back(l);
  ASSERT_EQ(aicc.size(), 11u);
  EXPECT_EQ(aicc.back(), aicc[3]);
  EXPECT_EQ(aicc[3], " AICC (F-corrected-AIC)                                    989.2957 ");
  // no leap-year factors left in the prior adjustment
  EXPECT_FALSE(cpktd.tdlpy);
  EXPECT_EQ(pradj.adjtyp, 1);
  for (i32 p = 1; p <= adjcmn.nadj; ++p) ASSERT_EQ(adjcmn.adjfac(p), 1.0) << p;
}

// The default model of the file needs more observations than the short
// series has after differencing, and the candidate before it was estimated
// but rejected: the default cannot serve as the fallback, and pickmdl ends
// with its own message that no model was chosen.
TEST_F(Automx, DefaultModelThatCannotBeEstimated) {
  std::ifstream f(std::string(TVKA_TESTDATA) + "/series/USAccDeaths.dat");
  std::string v, data;
  for (int k = 0; k < 40 && f >> v; ++k) data += v + "\n";
  put("short.dat", data);
  put("m.mdl", "(0 1 1)(0 1 1) X\n(3 1 1)(2 1 0) *\n");
  const stgtest::stgres r =
      run("series{ title=\"Accidental deaths\" file=\"short.dat\" start=1973.jan period=12 }\n"
          "transform{ function=log }\nregression{ variables=td }\n"
          "pickmdl{ file=\"m.mdl\" }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  EXPECT_FALSE(r.failed) << r.scr << file("err");
  const lines e = flines("err");
  EXPECT_TRUE(hasline(e, "        required for the model estimated,  28.")) << file("err");
  EXPECT_TRUE(hasline(e, " WARNING: Estimation error encountered for default model."));
  EXPECT_EQ(file("err").find("Internal error"), std::string::npos) << file("err");
  EXPECT_TRUE(hasline(flines("out"), "               None of the models were chosen."))
      << file("out");
  EXPECT_EQ(std::string(autom.autmdl.c, autom.nautmd), "none");
  EXPECT_FALSE(r.lmdlok);
}

// Every test starts from the records of a fresh process.
class Prtamd : public mdltest::RunFiles {
 protected:
  void SetUp() override {
    rstall();
    RunFiles::SetUp();
  }
};

TEST_F(Prtamd, ProbabilityFormsAndTheLimitsOfTheDecision) {
  mdltest::resetmdl();
  mdltest::arima(0, 1, 1, 0, 1, 1);
  rote.lcmpct = false;
  farr<double, 1, 4> R = farr<double, 1, 4>::of(3.0);
  struct {
    const char* what;
    double pv;
    bool rejected;
    const char* line;
  } cases[] = {
      {"small p in E form", 0.003, true, "  Chi Square Probability:   .3000000000E-02 %  (Q = "},
      {"fixed form above 0.005", 0.006, true, "  Chi Square Probability:     0.01 %  (Q = "},
      {"at qlim: rejected as decided", 5.0, true, "  Ljung-Box Q chi-square probability  <   5.00 %"},
      {"above qlim", 5.01, false, "  Chi Square Probability:     5.01 %  (Q = "},
      {"not computed", -999.0, true,
       "  Insufficient data to compute the Ljung-Box chi-square probability for this model."},
  };
  for (const auto& c : cases) {
    std::ofstream(base + ".out", std::ios::trunc).close();
    uclose(41);
    ASSERT_TRUE(uopen(41, (base + ".out").c_str(), -1, 'w'));
    prtamd({.dsn = "(0 1 1)(0 1 1)", .n = 14, .mape = R, .pv = c.pv, .q = 20.0, .df = 22, .k = 1,
            .lfcst = true, .ldata = true, .lest = true});
    uflush();
    const std::string o = out();
    EXPECT_NE(o.find(c.line), std::string::npos) << c.what << "\n" << o;
    EXPECT_EQ(o.find(" MODEL   1 REJECTED: ") != std::string::npos, c.rejected) << c.what;
  }
}

TEST_F(Prtamd, FailedEstimationPrintsItsLineOnly) {
  mdltest::resetmdl();
  mdltest::arima(0, 1, 1, 0, 1, 1);
  farr<double, 1, 4> R{};
  prtamd({.dsn = "(0 1 1)(0 1 1)", .n = 14, .mape = R, .pv = 50.0, .q = 1.0, .df = 22, .k = 2,
          .lfcst = true, .ldata = true});
  uflush();
  EXPECT_EQ(out(), "\n\n Model   2: (0 1 1)(0 1 1)\n"
                   "  Estimation error in computing average backcast error for this model.\n");
}

}  // namespace
}  // namespace tvka
