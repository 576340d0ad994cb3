// The trading-day AIC test on a model that already holds a length-of-period
// or leap-year regressor of its own, through whole runs of the program: td
// and td1coef then come without their leap-year part (as the regression
// spec lets them stand beside it only as tdnolpyear and td1nolpyear), so
// the run ends, and the model it saves reads back under the spec that saved
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/util/mdlrt.h"

namespace tvka::runtest {
namespace {

const fs::path data = fs::path(TVKA_TESTDATA) / "runs";

using testing::hasline;

// A line of a report's table of estimates that begins with t.
bool row(const lines& ls, const std::string& t) {
  return std::any_of(ls.begin(), ls.end(),
                     [&](const std::string& l) { return l.rfind(t, 0) == 0; });
}

TEST(AicLengthOfPeriod, TestedModelReadsBack) {
  struct c {
    const char* name;
    const char* file;   // the series, 71 months
    const char* start;
    const char* reg;    // the regression spec
    const char* model;  // the arima spec
    const char* verdict;  // the verdict line expected, or null
    const char* var;      // a variables line the saved model holds, or null
    bool lpyear;          // the model holds the user's leap-year regressor
  } cases[] = {
      // The AIC test used to add Leap Year beside Length-of-Month and save
      // three variables with five values, which could not be read back.
      {"loq with td1coef", "ldeaths-71.dat", "1974.jan",
       "regression{ variables=(loq easter[15] const) aictest=(td1coef) }\n",
       "arima{ model=(2 1 2)(0 0 1) }\n", nullptr, "   lom", false},
      {"loq with td1coef, kept", "usaccdeaths-71.dat", "1973.jan",
       "regression{ variables=(loq easter[15] const) aictest=(td1coef) }\n",
       "arima{ model=(2 1 2)(0 0 1) }\n",
       "   *****   AICC (with aicdiff= 0.00) prefers model with td1coef   *****",
       "   td1nolpyear", false},
      // Leap Year was added a second time: "Leap Year is already in the
      // regression."
      {"lpyear with td", "ldeaths-71.dat", "1974.jan",
       "regression{ variables=(lpyear easter[15] const) aictest=(td) }\n",
       "arima{ model=(0 1 1)(0 1 1) }\n", nullptr, "   lpyear", true},
      // Leap Year beside Length-of-Month under a seasonal difference: a
      // singular regression matrix.
      {"lom with td", "ldeaths-71.dat", "1974.jan",
       "regression{ variables=(lom easter[15] const) aictest=(td) }\n",
       "arima{ model=(0 1 1)(0 1 1) }\n", nullptr, "   lom", false},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.name);
    tmpdir d;
    fs::copy_file(data / k.file, d / "y.dat");
    const std::string common = std::string("series{ title=\"lpr\" file=\"y.dat\" start=") +
                               k.start + " period=12 }\n";
    const mdlrt r =
        saveread(d, common, std::string(k.reg) + k.model + "estimate{ save=(mdl) }\n");
    ASSERT_TRUE(complete(r.a, "a")) << join(r.a.out) << slurp(d / "a.err");
    const lines out = split(slurp(d / "a.out"));
    EXPECT_TRUE(row(out, "   *****   AICC (with aicdiff= 0.00) prefers model w"));
    if (k.verdict) {
      EXPECT_TRUE(hasline(out, k.verdict));
    }
    EXPECT_EQ(row(out, "   Leap Year  "), k.lpyear);
    const lines mdl = split(r.amdl);
    if (k.var) {
      EXPECT_TRUE(hasline(mdl, k.var)) << r.amdl;
    }
    EXPECT_TRUE(complete(r.b, "b")) << join(r.b.out) << slurp(d / "b.err");
    EXPECT_EQ(r.bmdl, r.amdl);
  }
}

}  // namespace
}  // namespace tvka::runtest
