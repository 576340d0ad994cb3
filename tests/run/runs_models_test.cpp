// Whole runs of regARIMA models with trading day under the transformations:
// the leap-year part of td as a regressor or as a prior adjustment, the
// saved model read back under the spec that saved it, and the automatic
// model whose default model comes back before its AIC tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

using testing::contains;
using testing::hasline;


// The airline passengers, observations first .. first + n - 1 (1 the
// first), each times scale plus shift, one per line.
std::string airdata(std::size_t first, std::size_t n, double scale, double shift) {
  const lines v = split(slurp(sample / "AirPassengers.dat"));
  std::string s;
  char b[64];
  for (std::size_t k = first; k < first + n && k <= v.size(); ++k) {
    std::snprintf(b, sizeof b, "%.10g\n", std::stod(v[k - 1]) * scale + shift);
    s += b;
  }
  return s;
}

// The estimate of a regressor in the first table of regression estimates:
// the number after its name on the row that begins with it; NaN when it
// has no such row.
double estimate(const lines& out, const std::string& name) {
  auto at = out.begin();
  for (; at != out.end(); ++at)
    if (*at == " Regression Model" && at + 1 != out.end() && (at + 1)->rfind(" ---", 0) == 0) break;
  // the rows lie between the rule under the headings and the closing rule
  if (at != out.end()) at = std::find_if(at + 2, out.end(), [](const std::string& l) {
                          return l.rfind(" ---", 0) == 0;
                        });
  if (at != out.end()) ++at;
  for (; at != out.end() && at->rfind(" ---", 0) != 0; ++at) {
    const std::size_t p = at->find_first_not_of(' ');
    if (p == std::string::npos || at->compare(p, name.size(), name) != 0) continue;
    if (at->size() <= p + name.size() || (*at)[p + name.size()] != ' ') continue;
    try {
      return std::stod(at->substr(p + name.size()));
    } catch (...) {
    }
  }
  return NAN;
}

// The coefficient lines of the saved model's b list.
std::size_t ncoef(const fs::path& mdl) {
  const lines f = split(slurp(mdl));
  const auto b = std::find(f.begin(), f.end(), "     b=(");
  if (b == f.end()) return 0;
  const auto e = std::find(b, f.end(), "     )");
  return static_cast<std::size_t>(e - b) - 1;
}

const char* const leapmsg =
    " ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified";
const char* const refmsg =
    " ERROR: Can't specify a length of month, quarter,or leap year variable when";
const char* const airspc =
    "series{ title=\"Air\" start=1949.jan period=12 file=\"AirPassengers.dat\" }\n";
const char* const countmsg =
    " ERROR: Number of initial values is not the same as the number of regression";

// The leap-year part of td is a prior adjustment under the log only; under
// any other transformation it stays a regressor, as without one.  A spec
// with td and such a transformation is no longer refused for a leap-year
// prior adjustment it never asked for, and its saved model (seven
// coefficients with the regressor, six without) reads back under the same
// transform spec and gives the same estimates.
TEST(ModelRuns, LeapYearOfTradingDayUnderEachTransformation) {
  struct tcase {
    const char* name;
    const char* transform;
    bool regressor;  // Leap Year is a regressor of the model
  };
  const tcase cases[] = {
      {"sqrt", "function=sqrt", true},    {"half", "power=0.5", true},
      {"inv", "function=inverse", true},  {"none", "function=none", true},
      {"log", "function=log", false},     {"pow0", "power=0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    const std::string head = std::string(airspc) + "transform{ " + c.transform + " }\n";
    write(t / "a.spc", head +
                           "regression{ variables=(td) }\narima{ model=(0 1 1)(0 1 1) }\n"
                           "estimate{ save=(mdl) }\nlnt{ }\n");
    const result r = run(t.dir, {"a"});
    EXPECT_FALSE(contains(r.out, "Internal error"));
    EXPECT_FALSE(hasline(r.out, leapmsg));
    EXPECT_TRUE(hasline(r.out, " Execution complete for a.spc"));
    const lines out = split(slurp(t / "a.out"));
    const double ly = estimate(out, "Leap Year");
    EXPECT_EQ(std::isfinite(ly), c.regressor);
    EXPECT_EQ(ncoef(t / "a.mdl"), c.regressor ? 7u : 6u);
    // the same spec with the model read from its saved file
    fs::copy_file(t / "a.mdl", t / "m.mdl");
    write(t / "b.spc", head + "estimate{ file=\"m.mdl\" }\nlnt{ }\n");
    const result rb = run(t.dir, {"b"});
    EXPECT_FALSE(hasline(rb.out, countmsg));
    EXPECT_TRUE(hasline(rb.out, " Execution complete for b.spc"));
    const lines outb = split(slurp(t / "b.out"));
    if (c.regressor) {
      EXPECT_NEAR(estimate(outb, "Leap Year"), ly, 1e-3 * std::fabs(ly));
    }
    EXPECT_NEAR(estimate(outb, "Mon"), estimate(out, "Mon"),
                1e-3 * std::fabs(estimate(out, "Mon")));
  }
}

// The automatic transformation with td: the saved model holds the
// coefficients of the model the test chose (the leap-year regressor kept
// without the log, taken out as a prior adjustment with it; in a trend run
// with a change of regime every leap-year column goes), and reads back
// under the same transform{ function=auto }.
TEST(ModelRuns, SavedModelOfTheAutomaticTransformationReadsBack) {
  struct tcase {
    const char* name;
    double shift;  // added to the passengers: below zero the log is refused
    const char* vars;
    const char* lnt;
    std::size_t ncoef;  // regression coefficients saved
    bool regressor;     // Leap Year is a regressor of the model
  };
  const tcase cases[] = {
      {"neg", -200.0, "td", "", 7, true},
      {"pos", 0.0, "td", "", 6, false},
      {"rgm", 0.0, "td/1955.jan/", "", 13, false},
      {"trend", 0.0, "td/1955.jan/", "lnt{ type=trend }\n", 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    write(t / "x.dat", airdata(1, 144, 1.0, c.shift));
    const std::string head =
        "series{ title=\"Air\" start=1949.jan period=12 file=\"x.dat\" }\n"
        "transform{ function=auto }\n";
    write(t / "a.spc", head + "regression{ variables=(" + c.vars +
                           ") }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(mdl) }\n" + c.lnt);
    const result r = run(t.dir, {"a"});
    EXPECT_FALSE(contains(r.out, "Internal error"));
    EXPECT_TRUE(hasline(r.out, " Execution complete for a.spc"));
    EXPECT_EQ(ncoef(t / "a.mdl"), c.ncoef);
    const lines out = split(slurp(t / "a.out"));
    fs::copy_file(t / "a.mdl", t / "m.mdl");
    write(t / "b.spc", head + "estimate{ file=\"m.mdl\" save=(mdl) }\n" + c.lnt);
    const result rb = run(t.dir, {"b"});
    EXPECT_FALSE(hasline(rb.out, countmsg));
    EXPECT_TRUE(hasline(rb.out, " Execution complete for b.spc"));
    const lines outb = split(slurp(t / "b.out"));
    EXPECT_EQ(std::isfinite(estimate(outb, "Leap Year")), c.regressor);
    EXPECT_NEAR(estimate(outb, "Mon"), estimate(out, "Mon"),
                1e-3 * std::fabs(estimate(out, "Mon")));
    // and its own saved model is the same model again
    EXPECT_EQ(ncoef(t / "b.mdl"), c.ncoef);
  }
}

// The AIC test of td under a transformation other than the log: the
// leap-year column that td brings is its own regressor, not one the user
// gave, so the run is not refused; a leap-year variable the user gives
// with the td test still is, as under the log.
TEST(ModelRuns, AicTestOfTradingDayUnderATransformation) {
  struct tcase {
    const char* transform;
    const char* regression;
    bool refused;
  };
  const tcase cases[] = {
      {"function=sqrt", "variables=(td) aictest=(td)", false},
      {"power=0.5", "variables=(td1coef) aictest=(td1coef)", false},
      {"function=sqrt", "variables=(lpyear) aictest=(td)", true},
      {"function=log", "variables=(lpyear) aictest=(td)", true},
      {"function=log", "variables=(td) aictest=(td)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.transform) + " " + c.regression);
    tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    write(t / "a.spc", std::string(airspc) + "transform{ " + c.transform + " }\nregression{ " +
                           c.regression + " }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
    const result r = run(t.dir, {"a"});
    EXPECT_FALSE(contains(r.out, "Internal error"));
    EXPECT_EQ(hasline(r.out, refmsg), c.refused);
    EXPECT_EQ(hasline(r.out, " Execution complete for a.spc"), !c.refused);
  }
}

// automdl on six years whose identified model loses to the default model
// when no outlier search runs: the default model set up in its place is
// what the AIC tests that follow put back and fit (its differencing of 13
// leaves 59 of the 72 observations), and the forecast-error diagnostic of
// the final model is computed.
TEST(ModelRuns, AutomaticModelReplacedByTheDefaultModel) {
  tmpdir t;
  write(t / "x.dat", airdata(67, 72, 0.001, 0.0));
  write(t / "a.spc",
        "series{ title=\"x\" start=1973.jan period=12 file=\"x.dat\" }\n"
        "transform{ function=none }\n"
        "regression{ aictest=(td) variables=(td) }\n"
        "automdl{ diff=(1,0) noautooutlier=tramo hrinitial=yes maxorder=(1,1) exactdiff=no }\n"
        "check{ }\n");
  const result r = run(t.dir, {"a"});
  EXPECT_FALSE(contains(r.out, "Internal error"));
  EXPECT_TRUE(hasline(r.out, " Execution complete for a.spc"));
  const lines out = split(slurp(t / "a.out"));
  auto at = std::find(out.begin(), out.end(), "   Model changed to default model");
  ASSERT_NE(at, out.end());
  EXPECT_EQ(*(at + 1), "   ( 0, 1, 1) ( 0, 1, 1)");
  at = std::find(at, out.end(), " Likelihood statistics for model without td");
  ASSERT_NE(at, out.end());
  at = std::find_if(at, out.end(), [](const std::string& l) {
    return l.rfind(" Effective number of observations (nefobs)", 0) == 0;
  });
  ASSERT_NE(at, out.end());
  EXPECT_EQ(*at, " Effective number of observations (nefobs)                       59");
  at = std::find(at, out.end(), " Average absolute percentage error in within-sample forecasts:");
  ASSERT_NE(at, out.end());
  ASSERT_NE(at + 2, out.end());
  EXPECT_EQ((at + 1)->substr(0, 13), "  Last year: ");
  EXPECT_EQ((at + 2)->substr(0, 21), "  Last three years:  ");
  EXPECT_TRUE(std::isfinite(std::stod((at + 2)->substr(21))));
}

}  // namespace
}  // namespace tvka::runtest
