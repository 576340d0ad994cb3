// Extreme-value scales, weights, replacement, the Cochran test and the
// calendar-sigma switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "adjust/xtrm.h"
#include "io/files.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/registry.h"
#include "records/spec.h"
#include "tables/fmts.h"
#include "tests/util/tmpbase.h"
#include "util/dflt.h"
#include "util/fio.h"
#include "util/records.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

class XtrmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    optxin.nper = 12;
    optxin.kmode = mdadd;
    optxin.kxtrm = xmstd;
    optxdp.siglo = 1.5;
    optxdp.sighi = 2.5;
    x.fill(0.0);
  }
  srs840 x;
};

TEST_F(XtrmTest, WeightOfOneObservationByPassAndDistance) {
  struct Case {
    double dev;  // distance from the centre in sigmas
    int pass;
    double w0;   // weight so far
    double want;
  } cases[] = {
      {2.0, 2, 1.0, 0.5},   // between the limits in pass 2: linear
      {2.0, 1, 1.0, 1.0},   // pass 1 leaves it
      {2.6, 2, 1.0, -1.0},  // extreme in pass 2: marked -1
      {2.6, 1, 1.0, 0.0},   // extreme in pass 1: 0
      {2.6, 2, 0.0, 0.0},   // already 0 stays 0
      {1.0, 2, 0.3, 0.3},   // below the lower limit: unchanged
      {1.5, 2, 1.0, 1.0},   // at the lower limit: unchanged
      {2.5, 2, 1.0, 0.0},   // at the upper limit: weight 0 by the line
  };
  for (const Case& c : cases) {
    const double sigma = 0.25;  // exact in binary, so the limits are met exactly
    const double v = -c.dev * sigma;
    EXPECT_NEAR(wtxtrm(v, 0.0, sigma, 2.5, 1.5, c.pass, c.w0), c.want, 1e-12)
        << "dev " << c.dev << " pass " << c.pass;
  }
}

TEST_F(XtrmTest, ScaleEstimatorsOnFourIrregulars) {
  optxin.kmode = mdmult;
  const double v[4] = {1.00, 1.02, 0.97, 1.10};
  for (int k = 0; k < 4; ++k) x(k + 1) = v[k];
  // wmad: deviations 0, .02, .03, .10, median .025
  EXPECT_NEAR(sdxtrm(x, 1.0, 1, 4, 1, xmwmad, 1, 12, true), 0.025 / 0.6745, 1e-12);
  EXPECT_NEAR(sdxtrm(x, 1.0, 1, 4, 1, xmwmad, 1, 12, true), 0.0370645, 1e-7);
  // std: root mean square about the centre, not the mean
  const double rms = std::sqrt((0.0 + 0.0004 + 0.0009 + 0.01) / 4.0);
  EXPECT_NEAR(sdxtrm(x, 1.0, 1, 4, 1, xmstd, 1, 12, true), rms, 1e-14);
  // wmadlog: |ln x| median, then the lognormal conversion
  double d[4] = {0.0, std::log(1.02), -std::log(0.97), std::log(1.10)};
  const double m = (d[1] + d[2]) / 2.0 / 0.6745;
  const double e = std::exp(m * m);
  const double slog = std::sqrt(e * (e - 1.0));
  EXPECT_NEAR(sdxtrm(x, 1.0, 1, 4, 1, xmwmlg, 1, 12, true), slog, 1e-14);
  // tau: the wmad scale refined by rho2
  const double s = 0.025 / 0.6745;
  double r = 0.0;
  const double dv[4] = {0.0, 0.02, 0.03, 0.10};
  for (double q : dv) r += rho2(q / s);
  EXPECT_NEAR(sdxtrm(x, 1.0, 1, 4, 1, xmtau, 1, 12, true), std::sqrt(s * s * r / 4.0), 1e-14);
  // odd count: the middle value
  x(5) = 1.05;
  EXPECT_NEAR(sdxtrm(x, 1.0, 1, 5, 1, xmwmad, 1, 12, true), 0.03 / 0.6745, 1e-14);
  // no observation used: 0, not a division by zero
  EXPECT_EQ(sdxtrm(x, 1.0, 5, 4, 1, xmstd, 1, 12, true), 0.0);
}

TEST_F(XtrmTest, Rho2LossFunction) {
  EXPECT_NEAR(rho2(1.0), 0.9249 + 0.0812 - 0.0119, 1e-15);
  EXPECT_NEAR(rho2(-2.0), 0.9249 * 4 + 0.0812 * 16 - 0.0119 * 64, 1e-13);
  EXPECT_EQ(rho2(2.8), 6.502);
}

// Five monthly years in one window, one planted outlier and one value near
// the upper limit: pass 1 zeroes the outlier, pass 2 scales without it.
TEST_F(XtrmTest, OnePlantedOutlierWeightsByHand) {
  for (int t = 1; t <= 60; ++t) x(t) = t % 2 == 0 ? 1.0 : -1.0;
  x(30) = 10.0;  // the outlier
  x(45) = 2.5;   // near the upper limit
  cxtrm.kcsig = 0;
  xtrm(x, 1, 60, 1, 60);

  // pass 1: sigma = sqrt((58 + 2.5^2 + 10^2) / 60) = 1.6545; 10 / 1.6545 > 2.5
  // gives 0; 2.5 / 1.6545 = 1.51 lies between the limits, pass 1 keeps 1.
  // pass 2 leaves the zero weight out: sigma = sqrt((58 + 6.25) / 59).
  const double s2 = std::sqrt(64.25 / 59.0);
  const double z = 2.5 / s2;  // 2.39568
  EXPECT_NEAR(cxtrm.sigyr(3), s2, 1e-14);
  EXPECT_NEAR(cxtrm.sigyr(1), s2, 1e-14);
  EXPECT_NEAR(cxtrm.sigyr(4), s2, 1e-14);
  EXPECT_EQ(cxtrm.xwt(30), 0.0);
  EXPECT_NEAR(cxtrm.xwt(45), (2.5 - z) / (2.5 - 1.5), 1e-14);
  EXPECT_NEAR(cxtrm.xwt(45), 0.1043165, 1e-6);
  for (int t = 1; t <= 60; ++t) {
    if (t != 30 && t != 45) {
      EXPECT_EQ(cxtrm.xwt(t), 1.0) << t;
    }
  }
}

TEST_F(XtrmTest, ExtremeOnlyInPassTwoMarkedThenZero) {
  // A value between 2.5 pass-1 sigmas and 2.5 pass-2 sigmas ends at 0.
  for (int t = 1; t <= 60; ++t) x(t) = t % 2 == 0 ? 1.0 : -1.0;
  x(20) = 12.0;
  x(40) = 2.8;  // pass 1: sigma = sqrt((58+144+7.84)/60) = 1.87, z = 1.50
  cxtrm.kcsig = 0;
  xtrm(x, 1, 60, 1, 60);
  EXPECT_EQ(cxtrm.xwt(20), 0.0);
  // pass 2: sigma = sqrt((58 + 7.84)/59) = 1.0565, z = 2.65 > 2.5
  EXPECT_EQ(cxtrm.xwt(40), 0.0);
  for (int t = 1; t <= 60; ++t) EXPECT_GE(cxtrm.xwt(t), 0.0);
}

TEST_F(XtrmTest, MovingWindowsStoreOneScalePerYearWithinTheTable) {
  // Ten years: windows start at years 1 .. 6; entries 3 .. 8 hold them, 1 .. 2
  // and 9 .. 11 repeat the first and last.
  for (int t = 1; t <= 120; ++t) x(t) = (t % 2 == 0 ? 1.0 : -1.0) * (1.0 + (t - 1) / 12);
  cxtrm.kcsig = 0;
  xtrm(x, 1, 120, 1, 120);
  // first window: years 1..5, values of size 1..5
  const double sfirst = std::sqrt((1.0 + 4 + 9 + 16 + 25) / 5.0);
  const double slast = std::sqrt((36.0 + 49 + 64 + 81 + 100) / 5.0);
  EXPECT_NEAR(cxtrm.sigyr(3), sfirst, 1e-12);
  EXPECT_NEAR(cxtrm.sigyr(1), sfirst, 1e-12);
  EXPECT_NEAR(cxtrm.sigyr(2), sfirst, 1e-12);
  EXPECT_NEAR(cxtrm.sigyr(8), slast, 1e-12);
  for (int k = 9; k <= 11; ++k) EXPECT_NEAR(cxtrm.sigyr(k), slast, 1e-12);
  EXPECT_NEAR(cxtrm.sigyr(5), std::sqrt((9.0 + 16 + 25 + 36 + 49) / 5.0), 1e-12);
  EXPECT_EQ(cxtrm.sigyr(12), 0.0);

  // Seventy years, the most the arrays hold: no entry past the table.
  for (int t = 1; t <= 840; ++t) x(t) = t % 2 == 0 ? 1.0 : -1.0;
  EXPECT_NO_THROW(xtrm(x, 1, 840, 1, 840));
  EXPECT_NEAR(cxtrm.sigyr(71), 1.0, 1e-12);
}

TEST_F(XtrmTest, CalendarSigmaPerPeriodAndGroups) {
  optxin.nper = 4;
  // quarter 1 noisy (+-3), the others +-1; 6 years
  for (int t = 1; t <= 24; ++t) {
    const double s = ((t - 1) / 4) % 2 == 0 ? 1.0 : -1.0;
    x(t) = (t - 1) % 4 == 0 ? 3.0 * s : s;
  }
  cxtrm.kcsig = 2;
  xtrm(x, 1, 24, 1, 24);
  EXPECT_NEAR(cxtrm.sigper(1), 3.0, 1e-14);
  EXPECT_NEAR(cxtrm.sigper(2), 1.0, 1e-14);
  EXPECT_EQ(cxtrm.sigyr(1), -999.0);
  EXPECT_EQ(cxtrm.sigyr(71), -999.0);
  for (int t = 1; t <= 24; ++t) EXPECT_EQ(cxtrm.xwt(t), 1.0);

  // select: quarter 1 in its own group
  rstrec(&cxtrm);
  cxtrm.kcsig = 4;
  cxtrm.sigvec(1) = true;
  xtrm(x, 1, 24, 1, 24);
  EXPECT_NEAR(cxtrm.sigper(1), 3.0, 1e-14);
  for (int c = 2; c <= 4; ++c) EXPECT_NEAR(cxtrm.sigper(c), 1.0, 1e-14);
}

TEST_F(XtrmTest, ReplacementFromFullWeightNeighbours) {
  // One monthly period (January) over 8 years: positions 1, 13, ..., 85.
  srs840 s, w, repl;
  s.fill(1.0);
  w.fill(1.0);
  repl.fill(0.0);
  const double v[8] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};
  for (int y = 0; y < 8; ++y) s(1 + 12 * y) = v[y];
  // second year extreme (weight 0): the first four full-weight values counted
  // from the first year, on both sides of it: 1, 3, 4 and (year 5 being
  // partly extreme) 6
  w(13) = 0.0;
  // a middle year partly extreme (year 5, weight 0.5): two forward (6, 7),
  // then two backward (4, 3)
  w(49) = 0.5;
  replac(s, repl, w, 1, 96, 12);
  EXPECT_NEAR(s(13), (0.0 * 2.0 + 1 + 3 + 4 + 6) / 4.0, 1e-14);
  EXPECT_NEAR(repl(13), s(13), 1e-14);
  EXPECT_NEAR(s(49), (0.5 * 5.0 + 6 + 7 + 4 + 3) / 4.5, 1e-14);
  EXPECT_EQ(repl(25), 1e17);  // not replaced
  EXPECT_EQ(repl(14), 1e17);  // another period
  EXPECT_EQ(s(25), 3.0);

  // the last two years count backward from the last year
  s.fill(1.0);
  w.fill(1.0);
  for (int y = 0; y < 8; ++y) s(1 + 12 * y) = v[y];
  w(85) = 0.0;  // last year
  replac(s, repl, w, 1, 96, 12);
  EXPECT_NEAR(s(85), (7.0 + 6 + 5 + 4) / 4.0, 1e-14);
}

TEST_F(XtrmTest, PeriodWithFewFullWeightValuesTakesItsMean) {
  srs840 s, w, repl;
  s.fill(1.0);
  w.fill(1.0);
  // quarterly, quarter 2 over 5 years, two of them extreme: only 3 full
  optxin.nper = 4;
  const double v[5] = {2.0, 4.0, 6.0, 8.0, 10.0};
  for (int y = 0; y < 5; ++y) s(2 + 4 * y) = v[y];
  w(2) = 0.0;
  w(10) = 0.2;
  replac(s, repl, w, 1, 20, 4);
  const double mean = (2.0 + 4 + 6 + 8 + 10) / 5.0;  // taken before any replacement
  EXPECT_NEAR(s(2), mean, 1e-14);
  EXPECT_NEAR(s(10), mean, 1e-14);
  EXPECT_EQ(s(6), 4.0);
}

TEST_F(XtrmTest, CochranTestBySignificance) {
  optxin.nper = 4;
  // 5 years: df = 4, critical 0.6287
  auto fill = [&](double q1) {
    for (int t = 1; t <= 20; ++t) {
      const double s = t % 2 == 0 ? 1.0 : -1.0;
      x(t) = (t - 1) % 4 == 0 ? q1 * s : s;
    }
  };
  i32 r = -1;
  fill(3.0);  // variances 9, 1, 1, 1: q = 0.75
  vtest(x, r, 1, 20);
  EXPECT_EQ(r, 1);
  // the log-additive irregular is centred at 0 as the additive one
  optxin.kmode = mdlogadd;
  r = -1;
  vtest(x, r, 1, 20);
  EXPECT_EQ(r, 1);
  // the multiplicative one at 1
  optxin.kmode = mdmult;
  for (int t = 1; t <= 20; ++t) x(t) += 1.0;
  r = -1;
  vtest(x, r, 1, 20);
  EXPECT_EQ(r, 1);
  optxin.kmode = mdadd;
  fill(1.5);  // 2.25 / 5.25 = 0.43
  vtest(x, r, 1, 20);
  EXPECT_EQ(r, 0);
  // one year only: no degrees of freedom, no test (and no table index 0)
  fill(3.0);
  r = -1;
  EXPECT_NO_THROW(vtest(x, r, 1, 4));
  EXPECT_EQ(r, 0);
  // monthly table, capped at 40 degrees of freedom
  EXPECT_EQ(cochrn(1, 12), 0.541);
  EXPECT_EQ(cochrn(36, 12), 0.1403);
  EXPECT_EQ(cochrn(60, 12), 0.14);
  EXPECT_EQ(cochrn(60, 4), 0.359);
  EXPECT_EQ(cochrn(0, 4), 0.0);
  EXPECT_EQ(cochrn(-3, 12), 0.0);
}

TEST_F(XtrmTest, CalendarSigmaSwitches) {
  struct Case {
    i32 k2, k, result, wantk, wantk2;
  } cases[] = {
      {0, 1, 1, 0, 1},  // none: moving windows
      {0, 2, 1, 1, 1},  // signif, significant
      {0, 2, 0, 0, 0},  // signif, not significant
      {0, 3, 0, 2, 1},  // all
      {0, 4, 1, 0, 0},
      {0, 0, 1, 2, 1},
      {1, 5, 0, 2, 0},
  };
  for (const Case& c : cases) {
    i32 k2 = -7, k = -7;
    entsch(c.k2, c.k, k2, k, c.result);
    EXPECT_EQ(k, c.wantk) << c.k2 << "+" << c.k;
    EXPECT_EQ(k2, c.wantk2) << c.k2 << "+" << c.k;
  }
}

TEST_F(XtrmTest, PassOneZeroLeftOutOfEveryPassTwoWindow) {
  // Seven years, three windows; an outlier in year 4 lies in every window.
  for (int t = 1; t <= 84; ++t) x(t) = t % 2 == 0 ? 1.0 : -1.0;
  x(42) = 20.0;
  cxtrm.kcsig = 0;
  xtrm(x, 1, 84, 1, 84);
  EXPECT_EQ(cxtrm.xwt(42), 0.0);
  // every pass-2 window scale is that of the +-1 values alone
  for (int k = 1; k <= 8; ++k) EXPECT_NEAR(cxtrm.sigyr(k), 1.0, 1e-14) << k;
}

// The B-iteration step on a monthly series with one planted outlier.
TEST_F(XtrmTest, ExtremeValueStepOfIterationB) {
  optxin.kmode = mdmult;
  optxin.ksfilt = sf3x3;
  optxin.ksfper.fill(sf3x3);
  optxin.nsest = 1;
  optxin.kadtyp = atsa;
  cxtrm.kcsig = 1;  // calendarsigma none
  cxtrm.kcsig2 = 0;
  for (int t = 1; t <= 120; ++t) {
    const double s = 1.0 + 0.1 * std::sin(2.0 * 3.141592653589793 * ((t - 1) % 12) / 12.0);
    lntsrs.si(t) = s * (1.0 + 0.01 * ((t * 7) % 5 - 2));
  }
  const double out = lntsrs.si(40) * 1.12;
  lntsrs.si(40) = out;
  spnset(hiddn.lhiddn, true);
  si({.estimate = 1, .first = 7, .last = 114, .period = 12, .kcsigsaved = 1, .spanfirst = 1,
      .spanlast = 120, .adjtype = atsa, .lo = 7, .hi = 114});
  // none: moving windows for the rest of the pass
  EXPECT_EQ(cxtrm.kcsig, 0);
  EXPECT_EQ(cxtrm.kcsig2, 1);
  EXPECT_EQ(cxtrm.xwt(40), 0.0);
  EXPECT_NE(lntsrs.si(40), out);
  // The outlier's year lies in the middle: two full-weight Aprils forward
  // (years 5, 6), backward past year 3 (its weight is below one, the
  // outlier having pulled the preliminary factors) to year 2, then forward
  // again to year 7.
  ASSERT_LT(cxtrm.xwt(28), 1.0);
  for (int t : {16, 52, 64, 76}) ASSERT_EQ(cxtrm.xwt(t), 1.0) << t;
  auto orig = [](int t) {
    const double s = 1.0 + 0.1 * std::sin(2.0 * 3.141592653589793 * ((t - 1) % 12) / 12.0);
    return s * (1.0 + 0.01 * ((t * 7) % 5 - 2));
  };
  EXPECT_NEAR(lntsrs.si(40), (orig(52) + orig(64) + orig(16) + orig(76)) / 4.0, 1e-14);
  // untouched where the weight is one
  for (int t = 7; t <= 114; ++t) {
    if (cxtrm.xwt(t) == 1.0) {
      EXPECT_EQ(lntsrs.si(t), orig(t)) << t;
    }
  }
  // the second estimate runs the same way
  optxin.nsest = 2;
  EXPECT_NO_THROW(si({.estimate = 2, .first = 1, .last = 120, .period = 12, .kcsigsaved = 1,
                      .spanfirst = 1, .spanlast = 120, .adjtype = atsa, .lo = 1, .hi = 120}));
  EXPECT_EQ(cxtrm.kcsig, 0);
  spnset(hiddn.lhiddn, false);
}

// The tables the extreme-value step prints and saves: their titles, spans
// and yearly columns as printed, and the saved B3 file.
std::string slurp(const std::string& path) {
  uflush();
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// How often text occurs in s.
int count(const std::string& s, const std::string& text) {
  int n = 0;
  for (std::size_t p = s.find(text); p != std::string::npos; p = s.find(text, p + 1)) ++n;
  return n;
}

TEST_F(XtrmTest, ExtremeValueStepTablesAndTheirSpans) {
  optxin.kmode = mdmult;
  optxin.ksfilt = sf3x3;
  optxin.ksfper.fill(sf3x3);
  optxin.nsest = 1;
  optxin.iyrbeg = 1990;
  optxin.kiter = 2;
  rote.lpage = false;
  spnset(foscmn.pos1ob, 1);
  spnset(foscmn.posfob, 1);
  spnset(foscmn.poslob, 120);
  spnset(foscmn.posffc, 120);
  spnset(fctcmn.nbcst, 0);
  spnset(fctcmn.nfcst, 0);
  spnset(fctcmn.bgexyr, 1, 1990);
  spnset(fctcmn.bgexyr, 2, 1);
  goodob.lgood.fill(true);
  bool ok = false;
  tfmts(12, 0, 1.1, 0.9, mdmult, false, ok);
  ASSERT_TRUE(ok);
  const std::string dir = ::tvka::testing::tmpbase() + "xtrm_tables";
  std::filesystem::create_directories(dir);
  const std::string out = dir + "/run.out";
  cstdc.outfil.set((dir + "/run").c_str());
  cstdio.lenout = cstdc.outfil.used();
  rote.srsnam.set("ipi");
  rote.nsrsnm = 3;
  for (int t = 1; t <= 120; ++t) lntsrs.si(t) = 1.0 + 0.01 * ((t * 7) % 5 - 2);
  for (i32 code : {tc_lnt_b3, tc_lnt_b4, tc_lnt_b8, tc_lnt_b9}) ctbllg.prttab(code) = true;
  ctbllg.savtab(tc_lnt_b3) = true;
  struct Case {
    i32 est, nfcst, nbcst, span1, span2, kcsig;
    const char* from;  // the span line of both tables
    bool sdcol;        // B4/B9 has the yearly column of scales
  } cases[] = {
      // B3/B4 without forecasts: half a year in from each end
      {1, 0, 0, 1, 120, 1, "  From  1990.Jul to 1999.Jun", true},
      // with forecasts and backcasts over at most 15 years: the whole span
      {1, 12, 12, 13, 108, 1, "  From  1991.Jan to 1998.Dec", true},
      // with forecasts but no backcasts: half a year in at the start only
      {1, 12, 0, 1, 108, 1, "  From  1990.Jul to 1998.Dec", true},
      // B8/B9 over the span; calendar sigma (all): no yearly scales
      {2, 0, 0, 1, 120, 3, "  From  1990.Jan to 1999.Dec", false},
  };
  for (const Case& c : cases) {
    for (i32 u = 10; u <= 19; ++u) uclose(u);  // a full pool for each case
    cstdio.nopen = dflt(cstdio).nopen;
    cstdio.upool = dflt(cstdio).upool;
    bool fok = false;
    fopen(out.c_str(), "main output", "UNKNOWN", units.unout, fok);
    ASSERT_TRUE(fok);
    std::filesystem::remove(dir + "/run.b3");
    cxtrm.kcsig = c.kcsig;
    cxtrm.kcsig2 = 0;
    optxin.nsest = c.est;
    si({.estimate = c.est, .first = 1, .last = 120, .period = 12, .nfcst = c.nfcst,
        .nbcst = c.nbcst, .kcsigsaved = c.kcsig, .spanfirst = c.span1, .spanlast = c.span2,
        .adjtype = atsa, .lo = 1, .hi = 120});
    fclose(-1);
    units.unout = 0;
    const std::string text = slurp(out);
    const bool b = c.est == 1;
    EXPECT_EQ(count(text, b ? " B 3  Unmodified SI ratios, B iteration"
                            : " B 8  Unmodified SI ratios from the trend cycle, B iteration"),
              1)
        << c.from;
    EXPECT_EQ(count(text, b ? " B 4  Preliminary replacement values for SI ratios, B iteration"
                            : " B 9  Replacement values for SI ratios, B iteration"),
              1)
        << c.from;
    EXPECT_EQ(count(text, std::string(c.from) + "\n"), 2) << c.from;
    // B3/B8 have a mean column; B4/B9 the scales under moving windows only
    // (the label over the yearly column ends two columns before it does)
    EXPECT_EQ(count(text, " AVGE  \n"), 1) << c.from;
    EXPECT_EQ(count(text, " S.D.  \n"), c.sdcol ? 1 : 0) << c.from;
    // only B3 is saved (B4 cannot be)
    EXPECT_EQ(std::filesystem::exists(dir + "/run.b3"), b) << c.from;
  }
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
  rstall();
}

}  // namespace
}  // namespace tvka
