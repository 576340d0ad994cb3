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

}  // namespace
}  // namespace tvka::runtest
