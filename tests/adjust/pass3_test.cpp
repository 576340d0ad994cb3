// Pass 3 in whole runs: the final trend of a log-additive adjustment in
// each adjustment type is the trend of the logged series brought back from
// the logarithms, so that its tables are those of the multiplicative
// adjustment but for the bias correction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

using testing::contains;

// The headings of the printed tables that hold a value printed as
// asterisks; the replacement values of D 9 (asterisks where no value is
// shown) and the spectrum charts (asterisks are their plot symbols) aside.
std::string unprintable(const fs::path& out) {
  std::string bad, title;
  for (const auto& l : split(slurp(out))) {
    if (l.size() > 4 && l[0] == ' ' && l[1] >= 'A' && l[1] <= 'Z' && l[2] == ' ' &&
        l[3] >= '0' && l[3] <= '9')
      title = l;
    if (contains(l, "********") && title.rfind(" D 9 ", 0) != 0 && title.rfind(" G ", 0) != 0)
      bad += title + "\n";
  }
  return bad;
}

// Log-additive adjustments of AirPassengers against the multiplicative ones
// of the same type.  The trend type once divided its logged series by the
// ratio 1.0 and bias-corrected with factors of zero (D 12 zero, D 13 and
// E 3 infinite, a refused spectrum for a positive series); the summary type
// once filtered the series itself in levels and took the exponential of
// that trend (D 12 near 1e+50, with asterisks in E 7 and F 2).
TEST(LogAdditive, EveryTypeTrendsTheLoggedSeries) {
  const struct {
    const char* type;
    const char* reg;  // regression variables, or none
    const char* trend;  // the saved trend the bias factors multiply
  } cases[] = {
      {"trend", "", "d12"},
      {"summary", "", "d12"},
      {"summary", "rp1953.jan-1954.dec", "tal"},
      {"sa", "", "d12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.reg);
    tmpdir d;
    fs::copy_file(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat", d / "air.dat");
    const std::string reg = *c.reg ? std::string("regression{ variables=(") + c.reg + ") }\n" : "";
    for (const char* m : {"logadd", "mult"}) {
      write(d / (std::string(m) + ".spc"),
            "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
            "transform{ function=log }\n" + reg +
            "arima{ model=(0 1 1)(0 1 1) }\n"
            "lnt{ mode=" + m + " type=" + c.type +
            " save=(d10 d11 d12 d13 d16 e3 tal bcf) }\n");
      run(d.dir, {m});
    }
    for (const char* m : {"logadd", "mult"}) {
      SCOPED_TRACE(m);
      const std::string err = slurp(d / (std::string(m) + ".err"));
      EXPECT_FALSE(contains(err, "ERROR")) << err;
      EXPECT_EQ(unprintable(d / (std::string(m) + ".out")), "");
      for (const char* x : {"d10", "d11", "d12", "d13", "d16", "e3"}) {
        const std::string t = slurp(d / (std::string(m) + "." + x));
        EXPECT_FALSE(t.empty()) << x;
        for (const char* bad : {"*", "nan", "inf"}) EXPECT_FALSE(contains(t, bad)) << x << "\n" << t;
      }
    }
    // the trend before its bias correction is that of the multiplicative
    // adjustment within a few percent
    const auto la = savedrows(d / (std::string("logadd.") + c.trend));
    const auto bf = savedrows(d / "logadd.bcf");
    const auto mu = savedrows(d / (std::string("mult.") + c.trend));
    ASSERT_EQ(la.size(), 144u);
    ASSERT_EQ(bf.size(), 144u);
    ASSERT_EQ(mu.size(), 144u);
    for (std::size_t k = 0; k < la.size(); ++k) {
      ASSERT_EQ(la[k].size(), 2u);
      const double r = la[k][1] / bf[k][1] / mu[k][1];
      EXPECT_TRUE(r > 0.97 && r < 1.02) << la[k][0] << ": " << la[k][1] << " / " << bf[k][1]
                                        << " against " << mu[k][1];
    }
    if (std::string(c.type) == "trend") {
      // no seasonal factors: D 10 and D 16 are 1.0, D 11 is the series, and
      // the bias factor is the constant exp(s2 / 2) of a smooth of 1.0
      const auto ori = split(slurp(d / "air.dat"));
      const auto d11 = savedrows(d / "logadd.d11");
      ASSERT_EQ(d11.size(), 144u);
      for (std::size_t k = 0; k < d11.size(); ++k) EXPECT_EQ(d11[k][1], std::stod(ori[k]));
      for (const char* x : {"logadd.d10", "logadd.d16"})
        for (const auto& r : savedrows(d / x)) EXPECT_EQ(r[1], 1.0) << x << " " << r[0];
      for (const auto& r : bf) {
        EXPECT_NEAR(r[1], bf[0][1], 1e-12);
        EXPECT_TRUE(bf[0][1] > 1.0 && bf[0][1] < 1.01) << bf[0][1];
      }
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
