// The AIC test of the transformation in whole runs of the program:
// function=auto takes the log of a series with multiplicative seasonality
// and leaves a series with additive seasonality alone, and the adjustment
// mode follows the choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/util/runtool.h"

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

using testing::contains;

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
    EXPECT_TRUE(contains(o, " Likelihood statistics for model fit to untransformed series.\n")) << o;
    EXPECT_TRUE(contains(o, " Likelihood statistics for model fit to log transformed series.\n"));
    if (c.log) {
      EXPECT_TRUE(contains(o, "   *****   AICC (with aicdiff=-2.00) prefers log transformation   *****\n"
                         "   *****   Multiplicative seasonal adjustment will be performed.   ****\n"))
          << o;
      EXPECT_TRUE(contains(g, "finmode: multiplicative\n")) << g;
      EXPECT_TRUE(contains(o, "Log(y)"));
    } else {
      EXPECT_TRUE(contains(o, "   *****   AICC (with aicdiff=-2.00) prefers no transformation   *****\n"
                         "   *****   Additive seasonal adjustment will be performed.   ****\n"))
          << o;
      EXPECT_TRUE(contains(g, "finmode: additive\n")) << g;
    }
    // the adjustment follows: percent changes of a multiplicative one
    EXPECT_EQ(contains(o, " E 5  Month-to-month percent change in the original series"), c.log);
    EXPECT_TRUE(contains(g, "aictest.trans.aicc.nolog: "));
    EXPECT_TRUE(contains(g, "aictest.trans.aicc.log: "));
    EXPECT_TRUE(contains(g, "errorstop: no")) << g;
  }
}

// The printed output of a run without the transformation test's own
// report (its two likelihood tables and its verdict, with the blank lines
// around them) and without the lines that name the transform argument (the
// spec listing and the run header's type of run), stamps shown as <stamp>.
lines withouttest(const fs::path& p) {
  const lines all = unstamped(p);
  lines out;
  std::size_t k = 0;
  while (k < all.size()) {
    const std::string& l = all[k];
    if (l == " Likelihood statistics for model fit to untransformed series.") {
      while (!out.empty() && out.back().empty()) out.pop_back();
      while (k < all.size() && !contains(all[k], "seasonal adjustment will be performed.")) ++k;
      ++k;
      for (int b = 0; b < 2 && k < all.size() && all[k].empty(); ++b) ++k;
      continue;
    }
    if (!contains(l, "transform{") && !contains(l, "-Type of run")) out.push_back(l);
    ++k;
  }
  return out;
}

// function=auto with regressors is the run of the transformation the test
// chose: every saved table byte for byte, and the printed output line for
// line apart from the test's report.  (The test's fits once left the
// factor series of the adjustment at zero, so that D 16 was 0 and D 11
// infinite, and their estimates were the start of the run's own model.)
TEST(TransformTest, AutoIsTheRunOfTheChosenTransformation) {
  const struct {
    const char* name;
    const char* reg;
    const char* targs;  // of the automatic run only
    const char* chosen;
  } cases[] = {
      {"Easter, log chosen", "easter[8]", "", "log"},
      {"trading day, log chosen", "td", "", "log"},
      {"one-coefficient trading day and an AO, log chosen", "td1coef ao1955.jan", "", "log"},
      {"Easter and an AO, no transformation chosen", "easter[8] ao1955.jan", " aicdiff=100",
       "none"},
  };
  const char* const saved[] = {"d8", "d10", "d11", "d12", "d13", "d16", "d18", "e2", "e3"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir d;
    for (const std::string& f : {std::string("auto"), std::string(c.chosen)}) {
      fs::create_directories(d / f);
      fs::copy_file(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat", d / f / "air.dat");
      write(d / f / "s.spc",
            "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
            "transform{ function=" + f + (f == "auto" ? c.targs : "") + " }\n"
            "regression{ variables=(" + c.reg + ") }\n"
            "arima{ model=(0 1 1)(0 1 1) }\n"
            "lnt{ save=(d8 d10 d11 d12 d13 d16 d18 e2 e3) }\n");
      run(d / f, {"s"});
    }
    const fs::path a = d / "auto", b = d / c.chosen;
    EXPECT_TRUE(contains(slurp(a / "s.out"), std::string(" prefers ") +
                                            (std::string(c.chosen) == "log" ? "log transformation"
                                                                            : "no transformation")));
    for (const char* x : saved) {
      SCOPED_TRACE(x);
      const std::string ta = slurp(a / (std::string("s.") + x));
      EXPECT_FALSE(ta.empty());
      EXPECT_EQ(ta, slurp(b / (std::string("s.") + x)));
      for (const char* bad : {"*", "nan", "inf"}) EXPECT_FALSE(contains(ta, bad)) << ta;
    }
    // the combined adjustment factors are factors of the chosen mode
    for (const auto& r : savedrows(a / "s.d16")) {
      ASSERT_EQ(r.size(), 2u);
      if (std::string(c.chosen) == "log")
        EXPECT_TRUE(r[1] > 0.5 && r[1] < 2.0) << r[0] << " " << r[1];
      else
        EXPECT_TRUE(std::fabs(r[1]) < 150.0) << r[0] << " " << r[1];
    }
    EXPECT_EQ(withouttest(a / "s.out"), withouttest(b / "s.out"));
    EXPECT_EQ(slurp(a / "s.err"), slurp(b / "s.err"));
  }
}

// The history runs repeat the transformation test; with the factor series
// left at zero their adjusted series were infinite and the rounding met
// NaN (an internal error, or a whole number made of NaN).  Now every run of
// the history adjusts and rounds a finite series: the rounded series of the
// main run and the concurrent estimates of the history are whole numbers,
// and a year of the rounded series adds up to its rounded total.
TEST(TransformTest, HistoryRunsRoundFiniteAdjustments) {
  tmpdir d;
  fs::copy_file(std::string(TVKA_TESTDATA) + "/runs/gas.dat", d / "gas.dat");
  write(d / "g.spc",
        "series{ title=\"Australian gas production\" start=1956.jan span=(1956.nov,)\n"
        "  file=\"gas.dat\" }\n"
        "transform{ function=auto }\n"
        "regression{ variables=(td) }\n"
        "arima{ model=(0 1 2)(0 0 1) }\n"
        "force{ round=yes save=(rnd) }\n"
        "lnt{ save=(d11 d16) }\n"
        "history{ estimates=(sadj trend) save=(sar sae trr) }\n");
  const result r = run(d.dir, {"g"});
  EXPECT_TRUE(contains(join(r.out), " Execution complete for g.spc")) << join(r.out);
  const std::string err = slurp(d / "g.err");
  EXPECT_FALSE(contains(err, "ERROR")) << err;
  EXPECT_TRUE(contains(slurp(d / "g.out"), " prefers log transformation"));
  for (const char* x : {"rnd", "d11", "d16", "sar", "sae", "trr"}) {
    const std::string t = slurp(d / (std::string("g.") + x));
    EXPECT_FALSE(t.empty()) << x;
    for (const char* bad : {"*", "nan", "inf"}) EXPECT_FALSE(contains(t, bad)) << x << "\n" << t;
  }
  const auto rnd = savedrows(d / "g.rnd"), d11 = savedrows(d / "g.d11");
  ASSERT_EQ(rnd.size(), d11.size());
  ASSERT_EQ(rnd.size(), 466u);
  double sr = 0.0, sx = 0.0;
  for (std::size_t k = 0; k < rnd.size(); ++k) {
    EXPECT_EQ(rnd[k][1], std::round(rnd[k][1])) << rnd[k][0];
    sr += rnd[k][1];
    sx += d11[k][1];
    if (static_cast<long>(rnd[k][0]) % 100 == 12 || k + 1 == rnd.size()) {
      EXPECT_EQ(sr, std::floor(sx + 0.5)) << "year to " << rnd[k][0];
      sr = sx = 0.0;
    }
  }
  const auto sae = savedrows(d / "g.sae");
  EXPECT_GT(sae.size(), 300u);
  for (const auto& v : sae) {
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], std::round(v[1])) << v[0];
  }
}

}  // namespace
}  // namespace tvka::runtest
