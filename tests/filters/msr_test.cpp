// Moving seasonality ratio: the ratios on a series worked by hand and the
// choice of the final seasonal filter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "filters/msr.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "tests/util/capture.h"
#include "util/fio.h"

namespace tvka {
namespace {

TEST(Fis, CorrectionFactors) {
  struct Case {
    int a;
    double ci, cs;
  } cases[] = {{2, 1.0, 1.0}, {3, 1.02584, 3.0}, {4, 1.01779, 1.55291}, {5, 1.01383, 1.30095}};
  for (const Case& c : cases) {
    double cs = 0;
    EXPECT_EQ(fis(cs, c.a), c.ci) << c.a;
    EXPECT_EQ(cs, c.cs) << c.a;
  }
  double cs = 0;
  EXPECT_NEAR(fis(cs, 6), 12.247449 * 6 / 73.239334, 1e-15);
  EXPECT_NEAR(cs, 1.732051 * 6 / 8.485281, 1e-15);
  EXPECT_NEAR(fis(cs, 9), 12.247449 * 9 / (12.247449 * 3 + 73.239334), 1e-15);
}

// Every calendar period of SI ratios on its own straight line a + b k
// (k the year).  Extended by three means at each end and smoothed by a
// 7-term average, the seasonal estimate is the line inside and
// a + 16b/7, a + 19b/7, a + 23b/7 at the first three years (mirrored at
// the end), so the irregular is -9b/7, -5b/7, -2b/7, 0 ..., 2b/7, 5b/7,
// 9b/7: its changes add to 18b/7 and those of the seasonal to (n - 25/7) b.
class MsrLines : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    optxin.kmode = mdadd;
    optxin.nper = 12;
  }
  void lines(int years, double b) {
    for (int y = 1; y <= years; ++y)
      for (int m = 1; m <= 12; ++m) si((y - 1) * 12 + m) = 0.1 * m + b * m * y;
  }
  srs840 si{}, sf{};
};

TEST_F(MsrLines, RatiosByHand) {
  lines(10, 0.01);
  vsfa(si, 1, 120, 12);
  double cs = 0;
  const double ci = fis(cs, 9);
  for (int m = 1; m <= 12; ++m) {
    const double b = 0.01 * m;
    const double di = ci * 18.0 * b / 7.0;
    const double ds = cs * (10.0 - 25.0 / 7.0) * b;
    EXPECT_NEAR(optxdp.msrtab(m), di / 9.0, 1e-13) << m;
    EXPECT_NEAR(optxdp.msrtab(12 + m), ds / 9.0, 1e-13) << m;
    EXPECT_NEAR(optxdp.msrtab(24 + m), 0.4 * ci / cs, 1e-12) << m;
  }
  EXPECT_NEAR(optxdp.gmsr, 0.4 * ci / cs, 1e-12);

  // log-additive: the mean changes are in percent
  optxin.kmode = mdlogadd;
  vsfa(si, 1, 120, 12);
  EXPECT_NEAR(optxdp.msrtab(3), 100.0 * ci * 18.0 * 0.03 / 7.0 / 9.0, 1e-11);
  EXPECT_NEAR(optxdp.msrtab(27), 0.4 * ci / cs, 1e-12);
}

TEST_F(MsrLines, UnchangingSeasonalKeepsTheUndefinedRatio) {
  optxin.kmode = mdmult;
  for (int t = 1; t <= 96; ++t) si(t) = 1.0 + 0.01 * ((t - 1) % 12);
  vsfa(si, 1, 96, 12);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(optxdp.msrtab(24 + m), 999.99);
    EXPECT_EQ(optxdp.msrtab(m), 0.0);
  }
  EXPECT_EQ(optxdp.gmsr, 999.99);
  // one period that moves does not stop the global ratio
  for (int y = 0; y < 8; ++y) si(1 + 12 * y) = 1.0 + 0.02 * y + 0.01 * (y % 2);
  vsfa(si, 1, 96, 12);
  EXPECT_EQ(optxdp.msrtab(26), 999.99);
  EXPECT_LT(optxdp.msrtab(25), 999.0);
  EXPECT_NEAR(optxdp.gmsr, optxdp.msrtab(25), 1e-12);
}

TEST_F(MsrLines, ThreeValuesPerPeriodUseUnitFactors) {
  lines(3, 0.01);
  vsfa(si, 1, 36, 12);
  // three values: every extension is the middle value's mean; the seasonal
  // estimate is (3 S2 + S1 + S2 + S3) / 7 and so on; compare with a direct
  // computation for one month
  const double s1 = si(5), s2 = si(17), s3 = si(29);
  const double m = (s1 + s2 + s3) / 3.0;
  const double a1 = (3 * m + s1 + s2 + s3) / 7.0;
  const double a2 = (3 * m + s1 + s2 + s3) / 7.0;
  const double a3 = a1;
  const double di = std::fabs((s2 - a2) - (s1 - a1)) + std::fabs((s3 - a3) - (s2 - a2));
  const double ds = std::fabs(a2 - a1) + std::fabs(a3 - a2);
  EXPECT_NEAR(optxdp.msrtab(5), di / 2.0, 1e-14);
  EXPECT_NEAR(optxdp.msrtab(17), ds / 2.0, 1e-14);
}

TEST_F(MsrLines, IrregularAndChangesFollowTheMode) {
  // One month worked directly: extension by the end means, the 7-term
  // average, the irregular of the mode and the changes (relative to the
  // earlier value, in percent, in the multiplicative and pseudo-additive
  // modes).
  struct Case {
    const char* what;
    int kmode;
    bool psuadd;
  } cases[] = {{"mult", mdmult, false}, {"pseudoadd", mdmult, true}, {"add", mdadd, false}};
  for (const Case& c : cases) {
    optxin.kmode = c.kmode;
    lntmsc.psuadd = c.psuadd;
    for (int t = 1; t <= 96; ++t) si(t) = 1.0 + 0.03 * ((t - 1) % 12) + 0.004 * ((t * 7) % 11);
    vsfa(si, 1, 96, 12);
    const int n = 8;
    double e[n + 7];
    for (int k = 1; k <= n; ++k) e[k + 3] = si(4 + 12 * (k - 1));  // month 4
    for (int k = 1; k <= 3; ++k) {
      e[k] = (e[4] + e[5] + e[6]) / 3.0;
      e[n + 3 + k] = (e[n + 1] + e[n + 2] + e[n + 3]) / 3.0;
    }
    double a[n + 1], ir[n + 1];
    for (int k = 1; k <= n; ++k) {
      double sum = 0;
      for (int l = 0; l < 7; ++l) sum += e[k + l];
      a[k] = sum / 7.0;
      const double sv = e[k + 3];
      ir[k] = c.psuadd ? sv + 1.0 - a[k] : (c.kmode == mdmult ? sv / a[k] : sv - a[k]);
    }
    double cs = 0;
    const double ci = fis(cs, n - 1);
    double si_ = 0, ss = 0;
    for (int k = 2; k <= n; ++k) {
      if (c.kmode == mdmult) {
        si_ += std::fabs(ir[k] - ir[k - 1]) / ir[k - 1];
        ss += std::fabs(a[k] - a[k - 1]) / a[k - 1];
      } else {
        si_ += std::fabs(ir[k] - ir[k - 1]);
        ss += std::fabs(a[k] - a[k - 1]);
      }
    }
    const double scale = c.kmode == mdmult ? 100.0 : 1.0;
    const double di = scale * ci * si_, ds = scale * cs * ss;
    EXPECT_NEAR(optxdp.msrtab(4), di / (n - 1), 1e-12 * scale) << c.what;
    EXPECT_NEAR(optxdp.msrtab(16), ds / (n - 1), 1e-12 * scale) << c.what;
    EXPECT_NEAR(optxdp.msrtab(28), di / ds, 1e-10) << c.what;
  }
  lntmsc.psuadd = false;
}

class Sfmsr : public testing::Captured {
 protected:
  std::FILE* out = nullptr;
  void SetUp() override {
    rstall();
    Captured::SetUp();
    optxin.kmode = mdadd;
    optxin.nper = 12;
    optxin.nsest = 2;
    optxin.ksfilt = sfmsrc;
    optxin.kmsr = sfmsrc;
    optxin.ksfper.fill(sfmsrc);
    out = std::tmpfile();
    uattach(43, out);
    units.unout = 43;
  }
  void TearDown() override {
    uattach(43, nullptr);
    units.unout = 0;
    std::fclose(out);
    Captured::TearDown();
  }
  std::string output() { return slurp(out); }
  void lines(int years, double b, double noise) {
    for (int y = 1; y <= years; ++y)
      for (int m = 1; m <= 12; ++m)
        si((y - 1) * 12 + m) = 0.1 * m + b * m * y + noise * (((y * 7 + m * 3) % 5) - 2);
  }
  srs840 si{}, sf{};
};

TEST_F(Sfmsr, GlobalChoicePrintsItsSelection) {
  const std::string head = "1       Final Seasonal Filter Selection via GLOBAL MSR\n\n";
  // Per-period straight lines over ten years give a ratio of 0.4 ci / cs.
  double cs = 0;
  const double ci = fis(cs, 9);
  char g[16];
  std::snprintf(g, sizeof g, "%6.2f", 0.4 * ci / cs);
  ASSERT_EQ(std::string(g), "  0.35");
  struct Case {
    const char* what;
    int years;       // years of per-period straight lines; 0: all SI zero
    int spanlast;
    const char* tail;
    int ksfilt;
    int ksfcur;
  } cases[] = {
      {"small ratio", 10, 120,
       " Pass No.  1:  Global MSR =   0.35, 3x3 seasonal filter selected.\n", sf3x3, 2},
      // zero SI: the seasonal does not move, every sum of the smoothing is exact
      {"unchanging seasonal", 0, 96,
       " Pass No.  1:  Global MSR = 999.99, 3x9 seasonal filter selected.\n", sf3x9, 4},
      // four complete years and five months: too short for any filter
      // but the stable one
      {"short span", 5, 53,
       "  ***  Not enough data to continue, 3x5 seasonal filter selected  ***\n", sf3x5, 6},
  };
  for (const Case& c : cases) {
    if (c.years > 0) {
      lines(c.years, 0.01, 0.0);
    } else {
      for (int t = 1; t <= c.spanlast; ++t) si(t) = 0.0;
    }
    sfmsr(sf, si, 1, c.spanlast, c.spanlast, true, false);
    EXPECT_EQ(output(), head + c.tail) << c.what;
    EXPECT_EQ(optxin.ksfilt, c.ksfilt) << c.what;
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(optxin.ksfper(m), c.ksfilt) << c.what;
    EXPECT_EQ(optxin.ksfcur, c.ksfcur) << c.what;
    EXPECT_FALSE(work2.l3x5) << c.what;
    // the D 9.A ratios are computed over the whole span in every case
    EXPECT_EQ(optxdp.msrtab(1) > 0.0, c.years > 0) << c.what;
    TearDown();  // a fresh output file and fresh records for the next case
    SetUp();
  }
}

TEST_F(Sfmsr, NoPrintWithoutThePrintFlag) {
  lines(10, 0.01, 0.0);
  sfmsr(sf, si, 1, 120, 120, false, false);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(optxin.ksfilt, sf3x3);
}

TEST_F(Sfmsr, InconclusiveRatioDropsTheLastYear) {
  // Raise the noise until the ratio of the full span falls between the
  // bands; the next pass must use one year less.
  double noise = 0.0;
  double g = 0.0;
  for (int k = 1; k <= 4000; ++k) {
    noise = 0.0005 * k;
    lines(12, 0.01, noise);
    vsfa(si, 1, 144, 12);
    g = optxdp.gmsr;
    if (g > 2.6 && g < 3.4) break;
  }
  ASSERT_TRUE(g > 2.6 && g < 3.4) << g;
  vsfa(si, 1, 132, 12);
  const double g2 = optxdp.gmsr;
  sfmsr(sf, si, 1, 144, 144, true, false);
  char l1[80], l2[80];
  std::snprintf(l1, sizeof l1, " Pass No.  1:  Global MSR = %6.2f\n", g);
  std::snprintf(l2, sizeof l2, " Pass No.  2:  Global MSR = %6.2f", g2);
  const std::string o = output();
  EXPECT_NE(o.find(l1), std::string::npos) << o;
  EXPECT_NE(o.find(l2), std::string::npos) << o;
}

TEST_F(Sfmsr, MsrForSomePeriodsOnly) {
  optxin.kmsr = 0;
  optxin.ksfper.fill(sf3x9);
  optxin.ksfper(2) = sfmsrc;
  lines(10, 0.01, 0.0);
  sfmsr(sf, si, 1, 120, 120, true, false);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(optxin.ksfilt, sflntd);
  EXPECT_EQ(optxin.ksfper(2), sflntd);
  EXPECT_EQ(optxin.ksfper(3), sf3x9);
}

TEST_F(Sfmsr, FilterAlreadyChosenOnlyFilters) {
  optxin.ksfilt = sf3x5;
  optxin.ksfper.fill(sf3x5);
  lines(10, 0.01, 0.0);
  sfmsr(sf, si, 1, 120, 120, true, false);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(optxin.ksfcur, 3);
}

}  // namespace
}  // namespace tvka
