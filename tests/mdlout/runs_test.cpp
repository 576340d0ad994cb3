// Whole runs of the airline model on AirPassengers: the model report and the
// residual checks in the main output, the estimates file, the model keys,
// and the saved model file read back by a second run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

using testing::hasline;

// The value after "key: " in the diagnostics lines, its first number.
double keyval(const lines& l, const std::string& key) {
  for (const std::string& s : l)
    if (s.rfind(key + ":", 0) == 0) return std::stod(s.substr(key.size() + 1));
  return NAN;
}

const char* const airspec =
    "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
    "transform{ function=log }\n";

struct airrun {
  tmpdir t;
  result r;
  lines out, udg, err;
  void go(const std::string& spec) {
    if (!fs::exists(t / "air.dat")) fs::copy_file(sample / "AirPassengers.dat", t / "air.dat");
    write(t / "air.spc", spec);
    r = run(t.dir, {"air", "-s"});
    out = split(slurp(t / "air.out"));
    udg = split(slurp(t / "air.udg"));
    err = split(slurp(t / "air.err"));
  }
};

TEST(Runs, AirlineReportChecksAndSavedModelReadBack) {
  airrun a;
  a.go(std::string(airspec) +
       "arima{ model=(0 1 1)(0 1 1) }\n"
       "estimate{ save=(mdl est) }\n"
       "check{ print=acf }\n");
  EXPECT_EQ(a.r.out.back(), " Execution complete for air.spc");
  // the ARIMA table of the estimated model
  const auto at = std::find(a.out.begin(), a.out.end(), " ARIMA Model:  (0 1 1)(0 1 1)");
  ASSERT_NE(at, a.out.end());
  EXPECT_EQ(at[1], "   Nonseasonal differences: 1");
  EXPECT_EQ(at[2], "   Seasonal differences:    1");
  EXPECT_EQ(at[6].substr(0, 15), " Nonseasonal MA");
  EXPECT_EQ(at[7].substr(0, 10), "   Lag  1 ");
  EXPECT_EQ(at[9].substr(0, 12), " Seasonal MA");
  EXPECT_EQ(at[10].substr(0, 10), "   Lag 12 ");
  EXPECT_TRUE(std::any_of(a.out.begin(), a.out.end(), [](const std::string& s) {
    return s.rfind(" Estimation converged in", 0) == 0 && s.find(" ARMA iterations,") == 29 &&
           s.find(" function evaluations.") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(a.out.begin(), a.out.end(),
                          [](const std::string& s) { return s.rfind(" Variance ", 0) == 0; }));
  EXPECT_TRUE(std::any_of(a.out.begin(), a.out.end(),
                          [](const std::string& s) { return s.rfind(" SE of Var", 0) == 0; }));
  // the residual ACF table in blocks of 12
  const auto acf = std::find(a.out.begin(), a.out.end(),
                             "  Sample Autocorrelations of the Residuals with the Ljung-Box "
                             "diagnostic.");
  ASSERT_NE(acf, a.out.end());
  EXPECT_EQ(acf[2].substr(0, 9), "  Lag    ");
  EXPECT_EQ(acf[2].size(), 6u + 12 * 6);  // "  Lag " and twelve lags in i6
  EXPECT_EQ(acf[3].substr(0, 6), "  ACF ");
  // the keys of the model
  EXPECT_TRUE(hasline(a.udg, "converged: yes"));
  EXPECT_TRUE(hasline(a.udg, "acflimit:  1.6000"));
  EXPECT_TRUE(hasline(a.udg, "transform: Log(y)"));
  EXPECT_FALSE(std::isnan(keyval(a.udg, "MA$Seasonal$12$12")));
  EXPECT_FALSE(std::isnan(keyval(a.udg, "variance$mle")));
  EXPECT_FALSE(std::isnan(keyval(a.udg, "nlbq")));
  // the estimates file's blocks
  const lines est = split(slurp(a.t / "air.est"));
  for (const char* b : {"$arima:", "$variance:"})
    EXPECT_TRUE(std::any_of(est.begin(), est.end(),
                            [&](const std::string& s) { return s.rfind(b, 0) == 0; }))
        << b;
  // A second run reads the saved model back: no input errors, and its
  // estimation ends where the first one did.
  const double ma1 = keyval(a.udg, "MA$Nonseasonal$01$01");
  const double ma12 = keyval(a.udg, "MA$Seasonal$12$12");
  const std::string mdl = slurp(a.t / "air.mdl");
  ASSERT_NE(mdl.find("arima"), std::string::npos) << mdl;
  a.go(std::string(airspec) + "estimate{ file=\"air.mdl\" }\n");
  EXPECT_EQ(a.r.out.back(), " Execution complete for air.spc");
  EXPECT_TRUE(std::none_of(a.err.begin(), a.err.end(), [](const std::string& s) {
    return s.find("ERROR") != std::string::npos;
  })) << slurp(a.t / "air.err");
  EXPECT_NEAR(keyval(a.udg, "MA$Nonseasonal$01$01"), ma1, 1e-4);
  EXPECT_NEAR(keyval(a.udg, "MA$Seasonal$12$12"), ma12, 1e-4);
}

}  // namespace
}  // namespace tvka::runtest
