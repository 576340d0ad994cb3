// The final adjustment ratio of E 18, value by value: not available where
// it cannot be formed, never a division by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "adjust/passio.h"

namespace tvka {
namespace {

TEST(FinalRatio, FormedOnlyWhereItExists) {
  struct Case {
    double o, a, want;
  } cases[] = {
      {120.0, 100.0, 1.2},    {-3.0, 2.0, -1.5},    {-999.0, -999.0, 1.0}, {50.0, -999.0, -999.0},
      {-999.0, 50.0, -999.0}, {5.0, 0.0, -999.0},   {0.0, 0.0, -999.0},    {0.0, 4.0, 0.0},
  };
  for (const Case& c : cases) {
    const double r = fnlrat(c.o, c.a);
    EXPECT_TRUE(std::isfinite(r)) << c.o << " / " << c.a;
    EXPECT_DOUBLE_EQ(r, c.want) << c.o << " / " << c.a;
  }
}

}  // namespace
}  // namespace tvka
