// The composite accumulation by component type, the refusal of a
// component whose span does not match, and the roughness measures by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "adjust/compos.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "store/agr.h"
#include "tests/util/capture.h"
#include "util/records.h"

namespace tvka {
namespace {

// Each type combines its weighted series into the accumulator; the first
// component of a multiplying or dividing composite starts the total from
// its own values; a division by zero gives the missing code.
TEST(CompositeSum, ByComponentType) {
  struct cse {
    const char* name;
    i32 type;
    bool lfirst;
    double acc, x, w, want;
  } cases[] = {
      {"add", 0, false, 10.0, 3.0, 2.0, 16.0},
      {"sub", 1, false, 10.0, 3.0, 2.0, 4.0},
      {"mult", 2, false, 10.0, 3.0, 2.0, 60.0},
      {"div", 3, false, 12.0, 3.0, 2.0, 2.0},
      {"weight 0 counts as 1", 0, false, 10.0, 3.0, 0.0, 13.0},
      {"first component, mult", 2, true, 0.0, 3.0, 2.0, 6.0},
      {"first component, div", 3, true, 0.0, 3.0, 2.0, 6.0},
      {"first component, sub", 1, true, 0.0, 3.0, 1.0, -3.0},
      {"division by zero", 3, false, 12.0, 0.0, 1.0, -999.0},
      {"missing value", 0, false, 10.0, -999.0, 1.0, -999.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    srs840 x{}, a{};
    x(5) = c.x;
    a(7) = c.acc;
    double w = c.w;
    agr(x.view(), a.view(), c.type, 5, 5, 7, w, c.lfirst);
    EXPECT_DOUBLE_EQ(a(7), c.want);
    EXPECT_DOUBLE_EQ(a(6), 0.0);
    EXPECT_DOUBLE_EQ(a(8), 0.0);
    if (c.w == 0.0) {
      EXPECT_DOUBLE_EQ(w, 1.0);
    }
  }
}

using CompositeSpan = testing::Captured;

// An adjusted component whose span differs from the first component's is
// not accumulated: the two lines in the error file, and the composite is
// abandoned.
TEST_F(CompositeSpan, NonOverlappingSpanAbandonsTheComposite) {
  mq11.icmpst = 2;
  mq11.icmptp = 0;
  mq11.ncmp = 1;
  mq11.cmpspn(1) = 12;
  mq11.cmpspn(2) = 1;
  mq11.cmpspn(3) = 12;
  mq11.cmpspn(4) = 1990;
  mq11.cmpspn(5) = 1999;
  optxin.nper = 12;
  optxin.iperend = 11;  // one month short
  optxin.iyrend = 1999;
  lzero.iyr0 = 1990;
  rote.srsnam.set("regb");
  rote.nsrsnm = 4;
  idat b{};
  b(1) = 1990;
  b(2) = 1;
  agr2(0, 0, false, b);
  EXPECT_EQ(mq11.icmpst, -1);
  EXPECT_EQ(mq11.ncmp, 1);
  const std::string e = errfile();
  EXPECT_NE(e.find(" ERROR : Series regb has non-overlapping time span.\n"
                   "         Aggregation not computed.\n"),
            std::string::npos)
      << e;
  rstall();
}

// R1 and R2 of a short series by hand: x = 1, 3, 2, 4 against y = 1, 1, 2,
// 2; differences 2, -1, 2 (mean square 3), ratios 1, 3, 1, 2 (mean 7/4,
// squared deviations 9/16 + 25/16 + 9/16 + 1/16 = 44/16, over 4).
TEST(CompositeSum, RoughnessByHand) {
  srs840 x{}, y{};
  const double xv[4] = {1, 3, 2, 4}, yv[4] = {1, 1, 2, 2};
  for (int k = 0; k < 4; ++k) {
    x(11 + k) = xv[k];
    y(11 + k) = yv[k];
  }
  double a = 0, b = 0, c = 0, d = 0;
  aggmea(x, y, a, b, c, d, 11, 14, 0);
  EXPECT_DOUBLE_EQ(a, 3.0);
  EXPECT_DOUBLE_EQ(b, std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(c, 44.0 / 64.0);
  EXPECT_DOUBLE_EQ(d, std::sqrt(44.0 / 64.0));
  // additive: differences x - y = 0, 2, 0, 2, mean 1, deviations all 1
  aggmea(x, y, a, b, c, d, 11, 14, 1);
  EXPECT_DOUBLE_EQ(c, 1.0);
}

}  // namespace
}  // namespace tvka
