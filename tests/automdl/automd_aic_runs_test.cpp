// The AIC tests of an automdl run without an outlier search, through whole
// runs of the program: after the comparison with the default model they
// test the model as it then stands, also when the tests of the order
// search changed its regressors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/util/mdlrt.h"

namespace tvka::runtest {
namespace {

const fs::path data = fs::path(TVKA_TESTDATA) / "runs";

// The verdict lines of the AIC tests in a main output, in order.
std::vector<std::string> verdicts(const lines& out) {
  std::vector<std::string> v;
  for (const std::string& l : out)
    if (l.rfind("   *****   AICC", 0) == 0) v.push_back(l);
  return v;
}

// Airline passengers 1954.Jul to 1960.Jun in thousands of thousands: the
// test keeps trading day on the default model and drops it after the order
// search; the tests after the comparison with the default model took the
// model with trading day back from a stale snapshot and added the leap-year
// regressor a second time ("Leap Year is already in the regression.").
TEST(AutomdlAic, TestsAfterTheComparisonTestTheModelAsItStands) {
  const std::string with = "   *****   AICC (with aicdiff= 0.00) prefers model with td   *****";
  const std::string without =
      "   *****   AICC (with aicdiff= 0.00) prefers model without td   *****";
  tmpdir d;
  fs::copy_file(data / "airpass-milli-1954jul.dat", d / "y.dat");
  const mdlrt r = saveread(d,
                           "series{ title=\"air\" file=\"y.dat\" start=1954.jul period=12 }\n"
                           "transform{ function=none }\n",
                           "regression{ variables=(td) aictest=(td) }\n"
                           "automdl{ diff=(1,0) noautooutlier=tramo hrinitial=yes maxorder=(1,1)"
                           " exactdiff=no }\n"
                           "estimate{ save=(mdl) }\n");
  ASSERT_TRUE(complete(r.a, "a")) << join(r.a.out) << slurp(d / "a.err");
  for (const std::string& l : split(slurp(d / "a.err")))
    EXPECT_EQ(l.find("is already in the regression"), std::string::npos) << l;
  const std::vector<std::string> v = verdicts(split(slurp(d / "a.out")));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], with);
  EXPECT_EQ(v[1], without);
  EXPECT_EQ(v[2], without);
  EXPECT_TRUE(complete(r.b, "b")) << join(r.b.out) << slurp(d / "b.err");
  EXPECT_EQ(r.bmdl, r.amdl);
}

// A straight line, modelled without a transformation: the differencing of
// every candidate model annihilates it, so the first fit of the
// trading-day test fails.  The automatic modelling stopped the run there
// without a word ("Program error(s) halt execution" and an error file
// without an ERROR line); the test now hands the failure to its caller,
// which reports it and the estimation error.
TEST(AutomdlAic, FailedFitOfTheTradingDayTestIsReported) {
  struct {
    const char* spec;
    const char* first;
  } cases[] = {
      {"automdl{ }", " ERROR: A model estimation error has occurred during AIC testing within"},
      {"pickmdl{ }", " ERROR: An model estimation error has occurred during the AIC testing of"},
  };
  std::string line;
  for (int k = 0; k < 72; ++k) line += std::to_string(100 + 2 * k) + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    tmpdir d;
    write(d / "y.dat", line);
    write(d / "t.spc", std::string("series{ file=\"y.dat\" start=1990.jan }\n"
                                   "transform{ function=none }\nregression{ aictest=(td) }\n") +
                           c.spec + "\n");
    const result r = run(d.dir, {"t"});
    EXPECT_EQ(r.status, 1);
    const lines err = split(slurp(d / "t.err"));
    EXPECT_NE(std::find(err.begin(), err.end(), c.first), err.end()) << join(err);
    EXPECT_NE(std::find(err.begin(), err.end(), " ERROR: Differencing has annihilated the series."),
              err.end())
        << join(err);
  }
}

// The same straight line under the Easter and the user-regressor tests:
// their first fit fails in the automatic modelling, which ends the run.
// It ended without a word; the test now writes the error lines of the
// procedure in force and the estimation error before the stop.
TEST(AutomdlAic, FailedFitOfTheEasterAndUserTestsIsReported) {
  const char* amd = " ERROR: A model estimation error has occurred during AIC testing within";
  const char* amx = " ERROR: An model estimation error has occurred during the AIC testing of";
  struct {
    const char* reg;
    const char* spec;
    const char* first;
    const char* second;  // pickmdl's naming of the test
  } cases[] = {
      {"aictest=(easter)", "automdl{ }", amd,
       "        the automatic model identification procedure.  The error message"},
      {"aictest=(easter)", "pickmdl{ }", amx,
       "        an Easter regressor.  The error message appears below."},
      {"user=x file=\"x.dat\" start=1990.jan aictest=(user)", "automdl{ }", amd,
       "        the automatic model identification procedure.  The error message"},
      {"user=x file=\"x.dat\" start=1990.jan aictest=(user)", "pickmdl{ }", amx,
       "        user defined regressor(s).  The error message appears below."},
  };
  std::string line, user;
  for (int k = 0; k < 72; ++k) line += std::to_string(100 + 2 * k) + "\n";
  for (int k = 0; k < 120; ++k) user += std::to_string((k * 7919) % 13 - 6) + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reg) + " " + c.spec);
    tmpdir d;
    write(d / "y.dat", line);
    write(d / "x.dat", user);
    write(d / "t.spc", std::string("series{ file=\"y.dat\" start=1990.jan }\n"
                                   "transform{ function=none }\nregression{ ") +
                           c.reg + " }\n" + c.spec + "\n");
    const result r = run(d.dir, {"t"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(std::find(r.out.begin(), r.out.end(), c.first), r.out.end()) << join(r.out);
    const lines err = split(slurp(d / "t.err"));
    const auto at = std::find(err.begin(), err.end(), c.first);
    ASSERT_NE(at, err.end()) << join(err);
    ASSERT_NE(at + 1, err.end());
    EXPECT_EQ(at[1], c.second);
    EXPECT_NE(std::find(err.begin(), err.end(), " ERROR: Differencing has annihilated the series."),
              err.end())
        << join(err);
  }
}

}  // namespace
}  // namespace tvka::runtest
