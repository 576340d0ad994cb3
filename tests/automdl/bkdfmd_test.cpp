// The reference model's save area and the ARMA area: the area put back
// over model resets and narrower estimations is the one saved, and its
// mark covers it, so that the next model reset clears all of it.
#include <gtest/gtest.h>

#include <cstring>

#include "automdl/automd.h"
#include "records/registry.h"
#include "regarima/mdlint.h"

namespace tvka {
namespace {

// The first n columns of the ARMA area filled as an estimation of n
// parameters leaves them, with their mark.
void fill(i32 n, double v) {
  for (i32 j = 1; j <= n; ++j)
    for (i32 i = 1; i <= parmrw; ++i) cmdldt.armacv(i, j) = v + i + 0.25 * j;
  acvtch.ncol = n;
}

TEST(Bkdfmd, ArmaAreaComesBackWithinItsMark) {
  rstall();
  mdlint();
  fill(4, 1.0);
  static acvarr saved;
  saved = cmdldt.armacv;
  bkdfmd(true);
  mdlint();  // the candidates of the search: resets and narrower fits
  fill(1, 8.0);
  mdlint();
  fill(2, 9.0);
  bkdfmd(false);
  EXPECT_EQ(std::memcmp(&cmdldt.armacv, &saved, sizeof saved), 0);
  EXPECT_GE(acvtch.ncol, 4);
  mdlint();
  static acvarr zero{};
  EXPECT_EQ(std::memcmp(&cmdldt.armacv, &zero, sizeof zero), 0);
  // a second save of a narrower area leaves nothing of the first
  fill(1, 3.0);
  saved = cmdldt.armacv;
  bkdfmd(true);
  mdlint();
  bkdfmd(false);
  EXPECT_EQ(std::memcmp(&cmdldt.armacv, &saved, sizeof saved), 0);
  rstall();
}

}  // namespace
}  // namespace tvka
