// User regressors that are zero over a span: held fixed in that span, with
// the note that names them once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;
using runtest::lines;
using runtest::slurp;
using runtest::split;
using runtest::write;

const fs::path sample = fs::path(TVKA_SAMPLEDATA);


double u1(int i) { return std::sin(i * 0.37) + 0.1 * i / 156.0; }

// A step regressor that ends before the first span starts is zero in every
// span: it is held fixed there (its effect over the span is nil), so the
// spans come out as those of a model without it, and the note names it
// once however many spans held it.
TEST(SsUser, RegressorZeroOverTheSpansIsHeldFixed) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "y.dat");
  std::string x2, x1;
  for (int i = 0; i < 156; ++i) {
    char b[80];
    std::snprintf(b, sizeof b, "%.10f %.1f\n", u1(i), i < 24 ? 1.0 : 0.0);
    x2 += b;
    std::snprintf(b, sizeof b, "%.10f\n", u1(i));
    x1 += b;
  }
  write(t / "x2.dat", x2);
  write(t / "x1.dat", x1);
  auto spec = [](const char* reg) {
    return std::string("series{ title=\"A\" file=\"y.dat\" start=1949.jan period=12 }\n"
                       "transform{ function=log }\n") +
           reg +
           "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\nlnt{ }\n"
           "slidingspans{ fixmdl=no save=(sfs) }\n";
  };
  write(t / "a.spc", spec("regression{ user=(u1 step) file=\"x2.dat\" start=1949.jan }\n"));
  write(t / "b.spc", spec("regression{ user=(u1) file=\"x1.dat\" start=1949.jan }\n"));
  runtest::run(t.dir, {"a", "-s"});
  runtest::run(t.dir, {"b", "-s"});
  for (const char* f : {"a.out", "a.err"}) {
    SCOPED_TRACE(f);
    const lines l = split(slurp(t / f));
    const auto p = std::find(l.begin(), l.end(),
                             " NOTE: The user defined regressors listed below were held fixed");
    ASSERT_NE(p, l.end());
    ASSERT_LT(p + 2, l.end());
    EXPECT_EQ(*(p - 1), "");
    EXPECT_EQ(*(p + 1), "       for at least one span during the sliding spans analysis:");
    EXPECT_EQ(*(p + 2), "    step");
    if (p + 3 < l.end()) {
      EXPECT_NE(*(p + 3), "    u1");
    }
    EXPECT_EQ(std::count(l.begin(), l.end(), "    step"), 1);
  }
  const lines ad = split(slurp(t / "a.udg"));
  EXPECT_TRUE(std::find(ad.begin(), ad.end(), "sspans: yes") != ad.end());
  const lines bo = split(slurp(t / "b.out"));
  EXPECT_TRUE(std::none_of(bo.begin(), bo.end(), [](const std::string& s) {
    return s.find("were held fixed") != std::string::npos;
  }));
  const auto a = runtest::savedrows(t / "a.sfs"), b = runtest::savedrows(t / "b.sfs");
  ASSERT_EQ(a.size(), 120u);
  ASSERT_EQ(b.size(), a.size());
  int cells = 0;
  for (std::size_t r = 0; r < a.size(); ++r) {
    ASSERT_EQ(a[r].size(), b[r].size());
    for (int s = 1; s <= 4; ++s) {
      if (a[r][s] == -999.0) {
        EXPECT_EQ(b[r][s], -999.0);
        continue;
      }
      // the two estimations start from different values
      EXPECT_NEAR(a[r][s], b[r][s], 1e-3) << a[r][0] << " span " << s;
      ++cells;
    }
  }
  EXPECT_EQ(cells, 4 * 84);
}

}  // namespace
}  // namespace tvka
