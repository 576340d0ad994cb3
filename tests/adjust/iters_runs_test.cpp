// The extreme values of the B and C iterations over whole runs, read from
// the saved tables: the values the next iteration is modified for, and that
// iteration's table 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path testdata = fs::path(TVKA_TESTDATA);

using testing::contains;

// The values of a saved table by date (yyyymm).
std::map<int, double> bydate(const fs::path& p) {
  std::map<int, double> m;
  for (const auto& row : savedrows(p))
    if (row.size() >= 2) m[static_cast<int>(row[0])] = row[1];
  return m;
}

// 42 months of the gas series (1964.Jan to 1967.Jun) times 1e12, in logs,
// with an AO at 1966.Dec and a user regressor and no ARIMA spec: the
// regression of white noise without a mean leaves the B 1 series spread
// over many powers of ten, and at the AO's month an irregular of about
// 4e-19 of full weight (the sigma limits of such an irregular are wide).
// A value of full weight is no extreme: its extreme value is exactly 1, and
// C 1 is B 1 there, where 1 + (I - 1) w had cancelled to 0 and made C 1
// zero, the D 8.B ratio unprintable and the spectrum of the logged series
// refused as if the series were not positive.  At every month the extreme
// value is I / (1 + (I - 1) w) and C 1 is B 1 over it.
TEST(ExtremeRuns, FullWeightIrregularFarBelowOne) {
  tmpdir t;
  {
    const lines gas = split(slurp(testdata / "series" / "gas.dat"));
    ASSERT_GE(gas.size(), 96u + 42u);
    std::string y;
    char buf[40];
    for (std::size_t k = 96; k < 96 + 42; ++k) {
      std::snprintf(buf, sizeof buf, "%.17g\n", std::stod(gas[k]) * 1e12);
      y += buf;
    }
    write(t / "gas42.dat", y);
  }
  fs::copy_file(testdata / "runs" / "x1gauss.dat", t / "x1gauss.dat");
  write(t / "big.spc",
        "series{ start=1964.jan period=12 file=\"gas42.dat\" save=(b1) }\n"
        "transform{ function=log }\n"
        "regression{ variables=(ao1966.dec) user=(x1) file=\"x1gauss.dat\" start=1964.jan }\n"
        "lnt{ save=(b13 b17 b20 c1 d8b) }\n");
  const result r = run(t.dir, {"big"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, " Execution complete for big.spc"));
  const lines err = split(slurp(t / "big.err"));
  for (const lines* l : {&r.out, &err}) {
    EXPECT_FALSE(contains(*l, "Spectral plot for the logged original series"));
    EXPECT_FALSE(contains(*l, "Internal error"));
  }
  for (const char* ext : {"b1", "b13", "b17", "b20", "c1", "d8b"}) {
    SCOPED_TRACE(ext);
    const lines f = split(slurp(t / (std::string("big.") + ext)));
    ASSERT_GE(f.size(), 44u);
    for (std::size_t k = 2; k < f.size(); ++k) {
      if (f[k].empty()) continue;
      // a single asterisk is D 8.B's label of an extreme
      EXPECT_EQ(f[k].find("**"), std::string::npos) << f[k];
      double v = 0;
      ASSERT_EQ(std::sscanf(f[k].c_str(), "%*d %lf", &v), 1) << f[k];
      // weights (B 17) lie in [0, 1]; the series and ratios are positive
      EXPECT_TRUE(std::isfinite(v) && (v > 0.0 || (v == 0.0 && std::string(ext) == "b17")))
          << f[k];
    }
  }
  const auto b1 = bydate(t / "big.b1"), irr = bydate(t / "big.b13"), w = bydate(t / "big.b17");
  const auto b20 = bydate(t / "big.b20"), c1 = bydate(t / "big.c1");
  ASSERT_EQ(b1.size(), 42u);
  ASSERT_EQ(b20.size(), 42u);
  ASSERT_EQ(c1.size(), 42u);
  // the month of the fault
  ASSERT_TRUE(irr.count(196612) && w.count(196612));
  EXPECT_LT(irr.at(196612), 1e-15);
  EXPECT_EQ(w.at(196612), 1.0);
  EXPECT_EQ(b20.at(196612), 1.0);
  EXPECT_EQ(c1.at(196612), b1.at(196612));
  for (const auto& [d, x] : b20) {
    SCOPED_TRACE(d);
    ASSERT_TRUE(irr.count(d) && w.count(d) && b1.count(d) && c1.count(d));
    const double i = irr.at(d), wt = w.at(d);
    if (wt == 1.0)
      EXPECT_EQ(x, 1.0);
    else
      EXPECT_NEAR(x, i / (1.0 + (i - 1.0) * wt), 1e-12 * x);
    EXPECT_NEAR(c1.at(d), b1.at(d) / x, 1e-12 * c1.at(d));
  }
}

}  // namespace
}  // namespace tvka::runtest
