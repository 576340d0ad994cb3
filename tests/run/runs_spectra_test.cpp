// Whole runs through the spectra of the adjustment: a series without
// seasonality gets the warning that it should not be adjusted, on the
// screen and in the main output, and the keys and the log say no peak
// was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

// 120 months of 100 plus noise: the sum of twelve uniforms from a fixed
// linear congruential generator, so the series is the same everywhere.
std::string noise(std::uint64_t seed) {
  std::string d;
  std::uint64_t s = seed;
  for (int t = 0; t < 120; ++t) {
    double z = -6.0;
    for (int k = 0; k < 12; ++k) {
      s = s * 6364136223846793005ULL + 1442695040888963407ULL;
      z += static_cast<double>(s >> 11) / 9007199254740992.0;
    }
    char b[32];
    std::snprintf(b, sizeof b, "%.3f\n", 100.0 + 3.0 * z);
    d += b;
  }
  return d;
}

using testing::hasline;

TEST(Spectra, WhiteNoiseIsNoCandidateForAdjustment) {
  tmpdir t;
  write(t / "wn.dat", noise(11));
  write(t / "wn.spc",
        "series{ title=\"White noise\" file=\"wn.dat\" start=1990.jan period=12\n"
        "  savelog=peaks }\nlnt{ }\n");
  const result r = run(t.dir, {"wn", "-s"});
  EXPECT_EQ(r.out.back(), " Execution complete for wn.spc");
  const std::string w1 = " WARNING: Series should not be a candidate for seasonal adjustment";
  const std::string w3 = "          has no visually significant seasonal peaks.";
  const auto at = std::find(r.out.begin(), r.out.end(), w1);
  ASSERT_NE(at, r.out.end()) << join(r.out);
  ASSERT_LT(at + 2, r.out.end());
  EXPECT_EQ(at[1].rfind("          because the spectrum of the", 0), 0u) << at[1];
  EXPECT_EQ(at[2], w3);
  const lines out = unstamped(t / "wn.out");
  EXPECT_TRUE(hasline(out, w1));
  EXPECT_TRUE(hasline(out, w3));
  EXPECT_TRUE(hasline(out, "          If this is a component series of an indirectly adjusted"));
  const lines udg = split(slurp(t / "wn.udg"));
  EXPECT_TRUE(hasline(udg, "diffspec: yes"));
  EXPECT_TRUE(hasline(udg, "diffspecorder:    1"));
  EXPECT_TRUE(hasline(udg, "peaks.seas: none"));
  EXPECT_TRUE(hasline(udg, "spcori.s.dom: no"));
  const lines log = split(slurp(t / "wn.log"));
  EXPECT_TRUE(hasline(log, "  Seasonal Spectral Peaks : none"));
  EXPECT_TRUE(hasline(log, "        TD Spectral Peaks : none"));
}

}  // namespace
}  // namespace tvka::runtest
