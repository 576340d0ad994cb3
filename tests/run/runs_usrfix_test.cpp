// Whole runs with user regressors whose coefficients are fixed: they leave
// the model for the estimation and come back whole for the report and the
// forecasts, so a run with a fixed effect forecasts as the run on the series
// with that effect taken out, plus the effect at each lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// The two regressors, 156 months from 1949.Jan.
double r1(int i) { return std::sin(i * 0.37) + 0.1 * i / 156.0; }
double r2(int i) { return std::cos(i * 0.23); }

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.10f", v);
  return b;
}

// The log forecasts of a run's saved .ftr file.
std::vector<double> ftr(const fs::path& p) {
  std::vector<double> f;
  const lines l = split(slurp(p));
  for (std::size_t k = 2; k < l.size(); ++k) {
    const std::size_t a = l[k].find('\t');
    f.push_back(std::stod(l[k].substr(a + 1, l[k].find('\t', a + 1) - a - 1)));
  }
  return f;
}

const char* const head = "series{ title=\"A\" file=\"y.dat\" start=1949.jan period=12 }\n"
                         "transform{ function=log }\n";
const char* const tail = "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n"
                         "forecast{ maxlead=12 save=(ftr) }\n";

TEST(FixedUser, ForecastsCarryTheFixedEffects) {
  const lines y = split(slurp(sample / "AirPassengers.dat"));
  ASSERT_EQ(y.size(), 144u);
  struct c {
    const char* name;
    const char* reg;    // the regression spec of the run with the fixed effect
    const char* ref;    // the regression spec of the reference run, or ""
    bool two;           // the data file holds both regressors
  };
  const c cases[] = {
      {"one fixed", "regression{ user=(u1) file=\"x.dat\" start=1949.jan b=(0.05f) }\n", "",
       false},
      {"one fixed, one free",
       "regression{ user=(u1 u2) file=\"x.dat\" start=1949.jan b=(0.05f 0.0) }\n",
       "regression{ user=(u2) file=\"x.dat\" start=1949.jan }\n", true},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.name);
    tmpdir a, b;
    std::string x, xr, ya, yb;
    for (int i = 0; i < 156; ++i) {
      x += num(r1(i)) + (k.two ? " " + num(r2(i)) : std::string()) + "\n";
      xr += num(r2(i)) + "\n";
    }
    for (int i = 0; i < 144; ++i) {
      ya += y[i] + "\n";
      yb += num(std::exp(std::log(std::stod(y[i])) - 0.05 * r1(i))) + "\n";
    }
    write(a / "y.dat", ya);
    write(a / "x.dat", x);
    write(a / "f.spc", std::string(head) + k.reg + tail);
    const result ra = run(a.dir, {"f"});
    EXPECT_EQ(ra.out.back(), " Execution complete for f.spc") << join(ra.out);
    write(b / "y.dat", yb);
    write(b / "x.dat", xr);
    write(b / "f.spc", std::string(head) + k.ref + tail);
    const result rb = run(b.dir, {"f"});
    EXPECT_EQ(rb.out.back(), " Execution complete for f.spc") << join(rb.out);
    const std::vector<double> fa = ftr(a / "f.ftr"), fb = ftr(b / "f.ftr");
    ASSERT_EQ(fa.size(), 12u);
    ASSERT_EQ(fb.size(), 12u);
    for (int h = 0; h < 12; ++h) EXPECT_NEAR(fa[h], fb[h] + 0.05 * r1(144 + h), 1e-6) << h;
    const lines out = unstamped(a / "f.out");
    EXPECT_NE(std::find(out.begin(), out.end(),
                        "     u1                           0.0500         (fixed)"),
              out.end());
  }
}

}  // namespace
}  // namespace tvka::runtest
