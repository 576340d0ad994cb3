// The test for cancelling level shifts against the variance of a sum of
// coefficients worked here from the regression of the differenced data.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "mdlout/templs.h"
#include "records/regarima.h"
#include "regarima/effects.h"
#include "tests/run/stgrun.h"
#include "util/chol.h"
#include "util/packed.h"

namespace tvka::stgtest {
namespace {

using LevelShifts = StageRun;

// The shifts fall in months 20, 33 and 42 of the series, giving two neighbouring pairs and one set
// of three. The expected t-values are worked from the same fit templs reads, so no estimate is
// hard-coded here.
TEST_F(LevelShifts, SetsOfConsecutiveShifts) {
  std::string s = "series{ title=\"ls\" start=1990.jan period=12\n data=(\n";
  unsigned u = 3u;
  char b[32];
  for (int t = 1; t <= 60; ++t) {
    // Unsigned arithmetic wraps by definition, so each run gets the same noise, from 0 to 4 above
    // the level of 100.
    u = u * 1103515245u + 12345u;
    double v = 100.0 + ((u >> 16) % 2001) / 500.0;
    if (t >= 20) v += 8.0;
    if (t >= 30) v -= 7.0;
    if (t >= 45) v += 3.0;
    std::snprintf(b, sizeof b, " %.4f", v);
    s += b;
    if (t % 8 == 0) s += "\n";
  }
  // The shifts are given out of date order, while the expected sets run by date.
  s += ") }\nregression{ variables=(ls1992.sep ls1991.aug ls1993.jun const) }\n"
       "arima{ model=(0 1 0) }\nestimate{ }\n";
  const stgres r = run(s);
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  ASSERT_EQ(cmdl.nreg, 4);
  // The inverse of X'X from the factor of the last estimation.
  const i32 nr = cmdl.nreg;
  farr<double, 1, pxpx> inv{};
  // A copy is inverted because dppdi works in place and the record's factor has to stay as it is.
  for (i32 i = 1; i <= pklen(nr); ++i) inv(i) = cmdldt.xpxchl(i);
  farr<double, 1, 2> det{};
  dppdi(inv.view(), nr, det, 1);
  const auto iv = packed(inv.view(), nr);
  const double sd = 1.7;
  std::FILE* f = std::tmpfile();
  uattach(32, f);
  // Only the templs call writes to the scratch unit; the old unit is put back before anything is
  // checked.
  const i32 u0 = units.unout;
  units.unout = 32;
  templs(7, sd, inv.view(), true, false);
  units.unout = u0;
  uflush();
  std::rewind(f);
  std::string o;
  for (int c; (c = std::fgetc(f)) != EOF;) o.push_back(static_cast<char>(c));
  uattach(32, nullptr);
  std::fclose(f);
  // the columns by date (their titles as the spec gives them)
  i32 c[3] = {0, 0, 0};
  for (i32 j = 1; j <= nr; ++j) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(j, t, n);
    std::string nm(t.c, n);
    for (char& ch : nm) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (nm == "ls1991.aug") c[0] = j;
    if (nm == "ls1992.sep") c[1] = j;
    if (nm == "ls1993.jun") c[2] = j;
  }
  // Columns count from 1, so a 0 left here means a title was not found.
  ASSERT_TRUE(c[0] && c[1] && c[2]);
  auto el = [&](i32 a, i32 b2) { return a <= b2 ? iv(a, b2) : iv(b2, a); };
  // The variance of a sum is the sum of all k by k elements, so each covariance enters twice.
  auto tset = [&](int j0, int k) {
    double sum = 0.0, v = 0.0;
    for (int a = j0; a < j0 + k; ++a) {
      sum += cmdldt.b(c[a]);
      for (int q = j0; q < j0 + k; ++q) v += el(c[a], c[q]);
    }
    return sum / (std::sqrt(v) * sd);
  };
  char l1[80], l2[80], l3[80];
  // W = max(10 * 3 - 1, 18) = 29: the span from column 30
  std::snprintf(l1, sizeof l1, "  %-27s%5d%8.2f\n", "1991.aug+1992.sep", 13, tset(0, 2));
  std::snprintf(l2, sizeof l2, "  %-27s%5d%8.2f\n", "1992.sep+1993.jun", 9, tset(1, 2));
  std::snprintf(l3, sizeof l3, "  %-27s%5d%8.2f\n", "1991.aug+1992.sep+1993.jun", 22, tset(0, 3));
  // The rule is 27 + 5 + 8 = 40 wide, and a blank line parts the pairs from the set of three.
  const std::string want = std::string("\n Tests for Cancellation of Level Shifts\n") +
                           "  Dates of LS Sets            Span t-value\n" + "  " +
                           std::string(40, '-') + "\n" + l1 + l2 + "\n" + l3;
  EXPECT_EQ(o, want);
}

}  // namespace
}  // namespace tvka::stgtest
