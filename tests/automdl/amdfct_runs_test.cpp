// The forecast-error diagnostic through in-process runs of the regARIMA
// stage and by direct calls on the model it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "automdl/amdfct.h"
#include "records/regarima.h"
#include "tests/run/stgrun.h"
#include "tests/util/spnset.h"

namespace tvka::stgtest {
namespace {

using vec = std::vector<double>;

std::string dataspec(const vec& y) {
  std::string s = "series{ title=\"afc\" start=1990.jan period=12\n data=(\n";
  char b[32];
  int k = 0;
  for (double v : y) {
    std::snprintf(b, sizeof b, " %.4f", v);
    s += b;
    if (++k % 8 == 0) s += "\n";
  }
  return s + ") }\n";
}

vec seasonal(int n) {
  vec y;
  unsigned u = 99u;
  for (int t = 1; t <= n; ++t) {
    u = u * 1103515245u + 12345u;
    const double e = ((u >> 16) % 2001) / 1000.0 - 1.0;
    const double v = 100.0 + 0.3 * t + 8.0 * std::sin(t * 0.5235987755982988) + e;
    y.push_back(std::round(v * 1e4) / 1e4);  // as the spec holds it
  }
  return y;
}

using ForecastErrors = StageRun;

// With a (0 1 1)(0 1 1) model the first origin needs the 13 observations
// of the differencing before it: 49 months give errors, 48 the NOTE.
TEST_F(ForecastErrors, InsufficientDataAt48NotAt49) {
  const char* note = " NOTE: Insufficient data to compute average forecast error diagnostic.";
  for (int n : {48, 49}) {
    const stgres r = run(dataspec(seasonal(n)) +
                         "arima{ model=(0 1 1)(0 1 1) }\n"
                         "estimate{ print=(+averagefcsterr) }\n");
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    const std::string o = file("out"), e = file("err");
    if (n == 48) {
      EXPECT_NE(o.find(note), std::string::npos) << o;
      EXPECT_NE(e.find(note), std::string::npos) << e;
      EXPECT_EQ(o.find(" Average absolute percentage error in"), std::string::npos);
    } else {
      EXPECT_EQ(o.find(note), std::string::npos);
      EXPECT_NE(o.find(" Average absolute percentage error in within-sample forecasts:\n"
                       "  Last year: "),
                std::string::npos)
          << o;
    }
  }
}

// A random walk model forecasts the last value: the errors of each year
// by hand, relative while every actual value is positive, and absolute,
// scaled by (1 + sum |actual|) / 36, once one is not.
TEST_F(ForecastErrors, RandomWalkByHand) {
  for (bool neg : {false, true}) {
    vec y = seasonal(60);
    if (neg) y[50] = -5.0;
    const stgres r = run(dataspec(y) + "arima{ model=(0 1 0) }\n");
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    farr<double, 1, 4> mape{};
    bool lok = false;
    farr<double, 1, nobsmx> ser{};
    for (int i = 1; i <= 60; ++i) ser(i) = y[i - 1];
    amdfct(ser.view(), mape, 60, 0, false, lok, false);
    ASSERT_TRUE(lok);
    double scale = 1.0;
    if (neg) {
      double s = 1.0;
      for (int k = 25; k <= 60; ++k) s += std::fabs(y[k - 1]);
      scale = s / 36.0;
    }
    double avg = 0.0;
    for (int i = 1; i <= 3; ++i) {
      const int t0 = 60 - 12 * i;
      double s = 0.0;
      for (int k = 1; k <= 12; ++k) {
        const double a = y[t0 + k - 1], f = y[t0 - 1];
        s += neg ? std::fabs(a - f) : std::fabs((a - f) / a);
      }
      const double want = 100.0 * s / (12.0 * scale);
      EXPECT_NEAR(mape(i), want, 1e-9 * want) << i << " " << neg;
      avg += want / 3.0;
    }
    EXPECT_NEAR(mape(4), avg, 1e-9 * avg);
  }
}

// The backcasts of the first three years read the series backwards and
// never outside the span: a span too short for them gives no errors and no
// note, the model left as it was.
TEST_F(ForecastErrors, BackcastsStayInsideTheSpan) {
  vec y = seasonal(60);
  const stgres r = run(dataspec(y) + "arima{ model=(0 1 0) }\n");
  ASSERT_FALSE(r.failed);
  farr<double, 1, nobsmx> ser{};
  for (int i = 1; i <= 60; ++i) ser(i) = y[i - 1];
  farr<double, 1, 4> mape{};
  bool lok = false;
  const farr<double, 1, pcxy> xy0 = cmdldt.xy;
  amdfct(ser.view(), mape, 60, 0, true, lok, false);
  ASSERT_TRUE(lok);
  // year 1 of the backcasts: from origin 48 of the reversed series, i.e.
  // the first twelve values backcast from observation 13
  double s = 0.0;
  for (int k = 1; k <= 12; ++k) s += std::fabs((y[12 - k] - y[12]) / y[12 - k]);
  EXPECT_NEAR(mape(1), 100.0 * s / 12.0, 1e-9);
  for (int i = 1; i <= pcxy; ++i) ASSERT_EQ(cmdldt.xy(i), xy0(i)) << i;
  // 35 observations: too short
  const i32 n0 = cmdldt.nspobs;
  spnset(cmdldt.nspobs, 35);
  mape.fill(7.0);
  amdfct(ser.view(), mape, 35, 0, true, lok, false);
  EXPECT_FALSE(lok);
  EXPECT_EQ(mape(1), 7.0);
  spnset(cmdldt.nspobs, n0);
  EXPECT_EQ(file("err").find("Insufficient"), std::string::npos);
}

TEST(ForecastErrorTable, Layout) {
  farr<double, 1, 4> m{{1.234, 2.5, 10.0, 4.578}};
  const bool c0 = rote.lcmpct;
  std::FILE* f = std::tmpfile();
  uattach(30, f);
  prafce(30, m, false, true);
  rote.lcmpct = true;
  prafce(30, m, true, false);
  rote.lcmpct = c0;
  uflush();
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  uattach(30, nullptr);
  std::fclose(f);
  EXPECT_EQ(s,
            "\n"
            " Average absolute percentage error in within-sample forecasts:\n"
            "  Last year:   1.23      Last-1 year:   2.50     Last-2 year:  10.00\n"
            "  Last three years:    4.58\n"
            "\n"
            " Average absolute percentage error in out-of-sample backcasts:\n"
            "   Last year:   1.23      Last-1 year:   2.50     Last-2 year:  10.00\n"
            "   Last three years:    4.58\n"
            "\n");
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Out of sample: an AO in the last three years leaves the series (its
// estimated effect) and the model before the refits on the shortened
// spans; an AO before them stays in the model.  A random walk forecasts
// the last value of the corrected series; the model is as it was after.
TEST_F(ForecastErrors, OutOfSampleRemovesTheHeldOutOutliers) {
  vec y = seasonal(60);
  y[9] += 30.0;   // AO1990.Oct, before the last three years
  y[39] += 25.0;  // AO1993.Apr, inside them
  for (double& v : y) v = std::round(v * 1e4) / 1e4;
  const stgres r = run(dataspec(y) +
                       "regression{ variables=(ao1990.oct ao1993.apr) }\n"
                       "arima{ model=(0 1 0) }\n"
                       "estimate{ outofsample=yes }\n");
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  ASSERT_EQ(cmdl.nreg, 2);
  const double b2 = cmdldt.b(2);
  const i32 nreg0 = cmdl.nreg;
  const double b10 = cmdldt.b(1);
  farr<double, 1, nobsmx> ser{};
  for (int i = 1; i <= 60; ++i) ser(i) = y[i - 1];
  farr<double, 1, 4> mape{};
  bool lok = false;
  amdfct(ser.view(), mape, 60, 0, false, lok, false);
  ASSERT_TRUE(lok);
  vec yc = y;
  yc[39] -= b2;
  for (int i = 1; i <= 3; ++i) {
    const int t0 = 60 - 12 * i;
    double s = 0.0;
    for (int k = 1; k <= 12; ++k) s += std::fabs((yc[t0 + k - 1] - yc[t0 - 1]) / yc[t0 + k - 1]);
    EXPECT_NEAR(mape(i), 100.0 * s / 12.0, 1e-8) << i;
  }
  EXPECT_EQ(cmdl.nreg, nreg0);
  EXPECT_EQ(cmdldt.b(1), b10);
  EXPECT_EQ(cmdldt.b(2), b2);
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Out-of-sample backcasts: the span starts one, two and three years later
// and the random walk backcasts the year before it from its first value.
TEST_F(ForecastErrors, OutOfSampleBackcasts) {
  const vec y = seasonal(60);
  const stgres r = run(dataspec(y) + "arima{ model=(0 1 0) }\nestimate{ outofsample=yes }\n");
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  farr<double, 1, nobsmx> ser{};
  for (int i = 1; i <= 60; ++i) ser(i) = y[i - 1];
  farr<double, 1, 4> mape{};
  bool lok = false;
  const idate b0 = cmdldt.begspn;
  amdfct(ser.view(), mape, 60, 0, true, lok, false);
  ASSERT_TRUE(lok);
  for (int i = 1; i <= 3; ++i) {
    double s = 0.0;
    for (int k = (i - 1) * 12 + 1; k <= i * 12; ++k)
      s += std::fabs((y[k - 1] - y[i * 12]) / y[k - 1]);
    EXPECT_NEAR(mape(i), 100.0 * s / 12.0, 1e-8) << i;
  }
  EXPECT_EQ(cmdldt.begspn(1), b0(1));
  EXPECT_EQ(cmdldt.begspn(2), b0(2));
  EXPECT_EQ(cmdldt.nspobs, 60);
}

}  // namespace
}  // namespace tvka::stgtest
