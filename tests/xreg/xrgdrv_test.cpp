// The Lunet Easter adjustment (table H 1): the Easter windows, the factors
// of a planted Easter effect, the messages of an empty window.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/util/runtool.h"
#include "tests/xreg/xrfix.h"
#include "util/fio.h"
#include "xreg/xreg.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

class Easter : public XregFix {
 protected:
  // An irregular of n months from position p0 with March 1 + d and April
  // 1 - d, d by the Easter window of the year.
  srs840 irr = srs840::of(1.0);
  static double effect(i32 e) {
    if (e <= 10) return 0.03;
    if (e > 24) return -0.02;
    return e <= 17 ? 0.01 : 0.0;
  }
  void plant(int p0, int n) {
    spnset(foscmn.pos1ob, p0);
    spnset(foscmn.posfob, p0);
    spnset(foscmn.poslob, p0 + n - 1);
    spnset(foscmn.posffc, p0 + n - 1);
    xyser.easok = true;
    optxin.keastr = optxin.keaston = 1;
    for (int t = p0; t < p0 + n; ++t) {
      const int y = 1990 + (t - 1) / 12, m = (t - 1) % 12 + 1;
      if (m == 3) irr(t) = 1.0 + effect(eastdt(y));
      if (m == 4) irr(t) = 1.0 - effect(eastdt(y));
    }
  }
};

TEST_F(Easter, WindowsOfTheYears) {
  // 1990..2009 from their Gregorian Easter dates
  for (int p = 1; p <= nobsmx; ++p) xyser.easdat(p) = eastdt(1990 + (p - 1) / 12);
  chkeas(3, 240);
  int n[4] = {0, 0, 0, 0};
  for (int y = 1990; y <= 2009; ++y) {
    const int e = eastdt(y);
    ++n[e <= 10 ? 0 : (e > 24 ? 1 : (e <= 17 ? 2 : 3))];
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(xyser.neasyr(k), n[k - 1]) << k;
  EXPECT_EQ(eastdt(2000), 32);  // April 23, 2000: March 22 + 32 days
}

TEST_F(Easter, PlantedEffectComesBack) {
  plant(1, 240);
  holday(irr, 0, false, 0, 0);
  EXPECT_EQ(optxin.keaston, 2);
  EXPECT_EQ(optxin.keastr, 1);
  // March and April of years in the same window share their factors, and
  // between windows they keep the planted ratios (the normalisation is one
  // constant for every March and one for every April).
  int early = 0, late = 0;
  for (int y = 1990; y <= 2009 && (!early || !late); ++y) {
    if (eastdt(y) <= 10 && !early) early = y;
    if (eastdt(y) > 24 && !late) late = y;
  }
  ASSERT_TRUE(early && late);
  const auto& f = lntfac.fxhol;
  const int me = (early - 1990) * 12 + 3, ml = (late - 1990) * 12 + 3;
  EXPECT_NEAR(f(me) / f(ml), 1.03 / 0.98, 1e-12);
  EXPECT_NEAR(f(me + 1) / f(ml + 1), 0.97 / 1.02, 1e-12);
  // months other than March and April stay 1
  EXPECT_DOUBLE_EQ(f(me + 2), 1.0);
  EXPECT_DOUBLE_EQ(f(me - 1), 1.0);
  // the factors are ratios near 1 over the forecast year too
  EXPECT_GT(f(243), 0.9);
  EXPECT_LT(f(243), 1.1);
}

TEST_F(Easter, EqualValuesAndFactorsBeforeTheSeries) {
  // A flat irregular: every window's values are equal, so no value lies
  // strictly within two (zero) standard deviations; the mean stays the
  // plain mean and every factor is 1.  Positions before the first
  // observation are left as they were.
  plant(13, 240);
  for (int t = 13; t < 253; ++t) irr(t) = 1.0;
  lntfac.fxhol(5) = 7.0;
  holday(irr, 0, false, 0, 0);
  for (int t = 13; t < 265; ++t) ASSERT_NEAR(lntfac.fxhol(t), 1.0, 1e-12) << t;
  EXPECT_EQ(lntfac.fxhol(5), 7.0);
}

TEST_F(Easter, TooFewYears) {
  plant(1, 36);  // 1990..1992: Easter April 15, March 31, April 19 (E 24, 9, 28)
  runtest::tmpdir d;
  const std::string out = (d.dir / "h.out").string();
  ASSERT_TRUE(uopen(20, out.c_str(), static_cast<int>(out.size()), 'w'));
  ctbllg.prttab(148) = true;
  holday(irr, 20, false, 0, 0);
  uclose(20);
  EXPECT_EQ(optxin.keastr, 0);
  EXPECT_EQ(optxin.keaston, 2);
  for (int t = 1; t <= 48; ++t) ASSERT_EQ(lntfac.fxhol(t), 1.0) << t;
  EXPECT_EQ(runtest::slurp(out),
            "\n          NO YEARS WITH EASTER BETWEEN APRIL 2ND AND APRIL 8TH.\n"
            "\n          NO EASTER ADJUSTMENT PERFORMED.\n");
}

}  // namespace
}  // namespace tvka
