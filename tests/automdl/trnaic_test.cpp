// The AIC test of the transformation in whole runs of the program:
// function=auto takes the log of a series with multiplicative seasonality
// and leaves a series with additive seasonality alone, and the adjustment
// mode follows the choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/run/runtool.h"

namespace tvka::runtest {
namespace {

std::string additive() {
  std::string s = "series{ title=\"additive\" start=1990.jan period=12\n data=(\n";
  unsigned u = 5u;
  char b[32];
  for (int t = 1; t <= 96; ++t) {
    u = u * 1103515245u + 12345u;
    const double e = ((u >> 16) % 2001) / 1000.0 - 1.0;
    std::snprintf(b, sizeof b, " %.3f", 30.0 + 0.05 * t + 18.0 * std::sin(t * 0.5235987755982988) + e);
    s += b;
    if (t % 8 == 0) s += "\n";
  }
  return s + ") }\n";
}

bool has(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

TEST(TransformTest, LogForMultiplicativeNoneForAdditive) {
  tmpdir d;
  fs::copy_file(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat", d / "air.dat");
  write(d / "m.spc",
        "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
        "transform{ function=auto print=(+aictransform) }\n"
        "arima{ model=(0 1 1)(0 1 1) }\n"
        "lnt{ }\n");
  write(d / "a.spc", additive() +
                         "transform{ function=auto print=(+aictransform) }\n"
                         "arima{ model=(0 1 1)(0 1 1) }\n"
                         "lnt{ }\n");
  struct {
    const char* name;
    bool log;
  } cases[] = {{"m", true}, {"a", false}};
  for (const auto& c : cases) {
    run(d.dir, {c.name, "-s"});
    const std::string o = slurp(d / (std::string(c.name) + ".out"));
    const std::string g = slurp(d / (std::string(c.name) + ".udg"));
    EXPECT_TRUE(has(o, " Likelihood statistics for model fit to untransformed series.\n")) << o;
    EXPECT_TRUE(has(o, " Likelihood statistics for model fit to log transformed series.\n"));
    if (c.log) {
      EXPECT_TRUE(has(o, "   *****   AICC (with aicdiff=-2.00) prefers log transformation   *****\n"
                         "   *****   Multiplicative seasonal adjustment will be performed.   ****\n"))
          << o;
      EXPECT_TRUE(has(g, "finmode: multiplicative\n")) << g;
      EXPECT_TRUE(has(o, "Log(y)"));
    } else {
      EXPECT_TRUE(has(o, "   *****   AICC (with aicdiff=-2.00) prefers no transformation   *****\n"
                         "   *****   Additive seasonal adjustment will be performed.   ****\n"))
          << o;
      EXPECT_TRUE(has(g, "finmode: additive\n")) << g;
    }
    // the adjustment follows: percent changes of a multiplicative one
    EXPECT_EQ(has(o, " E 5  Month-to-month percent change in the original series"), c.log);
    EXPECT_TRUE(has(g, "aictest.trans.aicc.nolog: "));
    EXPECT_TRUE(has(g, "aictest.trans.aicc.log: "));
    EXPECT_TRUE(has(g, "errorstop: no")) << g;
  }
}

}  // namespace
}  // namespace tvka::runtest
