// The AIC tests of trading day, Easter, the user regressors and the
// transformation, each on series built to prefer one side, through
// in-process runs of the regARIMA stage and the per-series driver's test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "automdl/aictst.h"
#include "automdl/trnaic.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "tests/run/stgrun.h"

namespace tvka::stgtest {
namespace {

using vec = std::vector<double>;

struct noise {
  unsigned s;
  double operator()() {
    s = s * 1103515245u + 12345u;
    return ((s >> 16) % 2001) / 1000.0 - 1.0;
  }
};

std::string values(const vec& y, int prec = 4) {
  std::string s;
  char b[40];
  int k = 0;
  for (double v : y) {
    std::snprintf(b, sizeof b, " %.*f", prec, v);
    s += b;
    if (++k % 8 == 0) s += "\n";
  }
  return s;
}

std::string series(const vec& y) {
  return "series{ title=\"aic\" start=1990.jan period=12\n data=(\n" + values(y) + ") }\n";
}

// Day of the week of a date, 0 Monday .. 6 Sunday.
int wday(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  const int w = (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;  // 0 Sunday
  return (w + 6) % 7;
}
int mdays(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : d[m - 1];
}
// Easter Sunday (month, day) of a year, by the anonymous Gregorian rule.
void easter(int y, int& m, int& d) {
  const int a = y % 19, b = y / 100, c = y % 100, dd = b / 4, e = b % 4, f = (b + 8) / 25,
            g = (b - f + 1) / 3, h = (19 * a + b - dd - g + 15) % 30, i = c / 4, k = c % 4,
            l = (32 + 2 * e + 2 * i - h - k) % 7, mm = (a + 11 * h + 22 * l) / 451;
  m = (h + l - 7 * mm + 114) / 31;
  d = (h + l - 7 * mm + 114) % 31 + 1;
}

// n months from 1990.Jan: a seasonal random walk with noise, plus what the
// test plants.
vec base(int n, unsigned seed) {
  noise z{seed};
  vec y;
  double lvl = 200.0;
  for (int t = 1; t <= n; ++t) {
    lvl += 0.4 * z();
    y.push_back(lvl + 10.0 * std::sin(t * 0.5235987755982988) + 0.5 * z());
  }
  return y;
}

// The share of the w days before Easter in each month.
vec easfrac(int n, int w) {
  vec x(n, 0.0);
  for (int t = 0; t < n; ++t) {
    const int y = 1990 + t / 12, m = t % 12 + 1;
    if (m != 3 && m != 4) continue;
    int em = 0, ed = 0;
    easter(y, em, ed);
    // days Easter-w .. Easter-1
    int inmar = 0;
    for (int k = 1; k <= w; ++k) {
      const int day = (em == 3 ? ed : ed + 31) - k;  // day counted from March 1
      if (day <= 31) ++inmar;
    }
    x[t] = m == 3 ? static_cast<double>(inmar) / w : static_cast<double>(w - inmar) / w;
  }
  return x;
}

std::string modelgroups() {
  std::string s;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    ftext<pgrpwk> t;
    i32 n = 0;
    grptl(g, t, n);
    s += std::string(t.c, n) + ";";
  }
  return s;
}

using testing::contains;

using AicTests = StageRun;

// A strong effect over the 8 days before Easter: Easter[1] first beats no
// Easter (or not), Easter[8] is chosen, Easter[15] does not replace it; the
// model ends with Easter[8].  Without the effect no window is chosen.  The
// model and the holiday switch of the irregular regression follow the
// choice whether the verdict is printed or not.
TEST_F(AicTests, EasterChoosesItsWindow) {
  const int n = 96;
  vec y = base(n, 5u);
  const vec x8 = easfrac(n, 8);
  vec ye = y;
  for (int t = 0; t < n; ++t) ye[t] += 6.0 * x8[t];
  for (bool lprt : {true, false}) {
    const std::string aspc = std::string("regression{ aictest=easter") +
                             (lprt ? " print=(+aictest)" : " print=(-aictest)") + " }\n";
    const stgres r = run(series(ye) + aspc + "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n", true);
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    EXPECT_EQ(aictst.eswbst, 8) << lprt;
    EXPECT_EQ(modelgroups(), "Easter[8];") << lprt;
    const std::string o = file("out"), d = file("udg");
    EXPECT_EQ(contains(o, "   *****   AICC (with aicdiff= 0.00) prefers model with Easter[ 8]   *****"),
              lprt)
        << o;
    if (lprt) {
      EXPECT_TRUE(contains(o, " Likelihood statistics for model without Easter\n"));
      EXPECT_TRUE(contains(o, " Likelihood statistics for model with Easter[15]\n"));
    }
    for (const char* k : {"aictest.e.aicc.noeaster: ", "aictest.e.aicc.easter01: ",
                          "aictest.e.aicc.easter08: ", "aictest.e.aicc.easter15: "})
      EXPECT_TRUE(contains(d, k)) << k;
    EXPECT_TRUE(contains(d, "aictest.e.window:      8\n")) << d;
  }
  for (bool lprt : {true, false}) {
    const std::string aspc = std::string("regression{ aictest=easter") +
                             (lprt ? " print=(+aictest)" : " print=(-aictest)") + " }\n";
    const stgres r = run(series(y) + aspc + "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n", true);
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    EXPECT_EQ(aictst.eswbst, 0) << lprt;
    EXPECT_EQ(modelgroups(), "") << lprt;
    EXPECT_FALSE(lntadj.adjxhl) << lprt;
    EXPECT_EQ(contains(file("out"), "prefers model without Easter   *****"), lprt);
  }
}

// Trading day: a series with weekday effects keeps td, one without drops
// it; the verdict and the keys.
TEST_F(AicTests, TradingDayKeptOrDropped) {
  const int n = 96;
  const double beta[6] = {1.2, 0.8, -0.5, 0.9, 1.5, -2.4};  // Mon..Sat against Sunday
  vec y = base(n, 11u);
  vec ytd = y;
  for (int t = 0; t < n; ++t) {
    const int yr = 1990 + t / 12, m = t % 12 + 1;
    int cnt[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int d = 1; d <= mdays(yr, m); ++d) ++cnt[wday(yr, m, d)];
    for (int k = 0; k < 6; ++k) ytd[t] += beta[k] * (cnt[k] - cnt[6]);
  }
  struct {
    const vec* y;
    bool keep;
  } cases[] = {{&ytd, true}, {&y, false}};
  for (const auto& c : cases) {
    const stgres r = run(series(*c.y) +
                             "regression{ variables=(td) aictest=td print=(+aictest) }\n"
                             "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n",
                         true);
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    const std::string o = file("out"), d = file("udg");
    EXPECT_EQ(contains(modelgroups(), "Trading Day"), c.keep) << modelgroups();
    EXPECT_TRUE(contains(o, std::string("   *****   AICC (with aicdiff= 0.00) prefers model ") +
                           (c.keep ? "with" : "without") + " td   *****"))
        << o;
    EXPECT_TRUE(contains(o, " Likelihood statistics for model with td\n"));
    EXPECT_TRUE(contains(o, " Likelihood statistics for model without td\n"));
    EXPECT_TRUE(contains(d, "aictest.td.aicc.td: "));
    EXPECT_TRUE(contains(d, "aictest.td.aicc.notd: "));
    EXPECT_TRUE(contains(d, std::string("aictest.td: ") + (c.keep ? "yes" : "no"))) << d;
  }
}

// User regressors: one that drives the series is kept, with its
// coefficient; one that does not is dropped.
TEST_F(AicTests, UserRegressorKeptOrDropped) {
  const int n = 72;
  noise z{80u};
  vec x;
  for (int t = 0; t < n + 24; ++t) x.push_back(z());
  vec y = base(n, 21u), yu = y;
  for (int t = 0; t < n; ++t) yu[t] += 4.0 * x[t];
  struct {
    const vec* y;
    bool keep;
  } cases[] = {{&yu, true}, {&y, false}};
  for (const auto& c : cases) {
    const stgres r = run(series(*c.y) + "regression{ user=(drv) start=1990.jan aictest=user\n" +
                             " print=(+aictest) data=(\n" + values(x) + ") }\n" +
                             "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n",
                         true);
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    const std::string o = file("out");
    EXPECT_EQ(contains(modelgroups(), "User-defined"), c.keep) << modelgroups();
    EXPECT_TRUE(contains(o, std::string("prefers model ") + (c.keep ? "with" : "without") +
                           " user-defined regressor   *****"))
        << o;
    EXPECT_TRUE(contains(file("udg"), "aictest.u.aicc.nouser: "));
    if (c.keep) {
      EXPECT_EQ(usrreg.nusr, 1);
      EXPECT_NEAR(cmdldt.b(1), 4.0, 0.5);
    }
  }
}

}  // namespace
}  // namespace tvka::stgtest

namespace tvka::stgtest {
namespace {

// Under the log: adding trading day moves the leap-year effect into prior
// factors titled "LPY"; removing it rebuilds the series without them.
TEST_F(AicTests, TradingDayMovesTheLeapYearFactors) {
  const int n = 96;
  const double beta[6] = {0.012, 0.008, -0.005, 0.009, 0.015, -0.024};
  vec y = base(n, 11u), ytd = y;
  for (int t = 0; t < n; ++t) {
    const int yr = 1990 + t / 12, m = t % 12 + 1;
    int cnt[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int d = 1; d <= mdays(yr, m); ++d) ++cnt[wday(yr, m, d)];
    double e = 0.0;
    for (int k = 0; k < 6; ++k) e += beta[k] * (cnt[k] - cnt[6]);
    ytd[t] *= std::exp(e);
  }
  // Added: the leap-year prior factors (February 1992, 29 / 28.25).
  {
    const stgres r = run(series(ytd) +
                         "transform{ function=log }\nregression{ aictest=td }\n"
                         "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    ASSERT_TRUE(contains(modelgroups(), "Trading Day")) << modelgroups();
    EXPECT_TRUE(cpktd.tdlpy);
    EXPECT_EQ(pradj.adjtyp, 4);
    EXPECT_GE(pradj.prsta, 1);
    EXPECT_EQ(std::string(priusr.prmttl.c, priusr.lprttl), "LPY");
    EXPECT_NEAR(inpt1.prifac(adjcmn.padoff + 25), 29.0 / 28.25, 1e-12);  // 1992.Feb
    EXPECT_NEAR(arimwk.trnsrs(26), std::log(ytd[25] / (29.0 / 28.25)), 1e-6);  // data to 4 decimals
  }
  // Removed: the series is the log of the series as read again.
  {
    const stgres r = run(series(y) +
                         "transform{ function=log }\nregression{ variables=td aictest=td }\n"
                         "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
    ASSERT_FALSE(r.failed) << r.scr << file("err");
    ASSERT_FALSE(contains(modelgroups(), "Trading Day")) << modelgroups();
    EXPECT_FALSE(cpktd.tdlpy);
    EXPECT_EQ(pradj.adjtyp, 1);
    EXPECT_NEAR(arimwk.trnsrs(26), std::log(y[25]), 1e-6);
  }
}

}  // namespace
}  // namespace tvka::stgtest
