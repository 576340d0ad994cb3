// Peak rules on hand-made spectra: one seasonal and one trading-day peak,
// a candidate at the median, a tie, a peak at point 61, quarterly groups
// and the keys written for them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "spectra/peaks.h"
#include "util/fio.h"
#include "util/vecs.h"

namespace tvka {
namespace {

constexpr int dgu = 43;  // the unit the keys go to

class Keys : public ::testing::Test {
 protected:
  std::FILE* f = nullptr;
  void SetUp() override {
    f = std::tmpfile();
    uattach(dgu, f);
  }
  void TearDown() override {
    uattach(dgu, nullptr);
    std::fclose(f);
  }
  std::string text() {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    std::fseek(f, 0, SEEK_END);
    return s;
  }
};

// Zero everywhere but: a seasonal peak at 21 (52), a trading-day peak at
// 43 (10, neighbours 2), and point 51 at the median between two -5s.
// Range 57: one star is 57/52, the 6-star margin 6.58.
spc61 monthly() {
  spc61 s;
  s.fill(0.0);
  s(21) = 52.0;
  s(42) = s(44) = 2.0;
  s(43) = 10.0;
  s(50) = s(52) = -5.0;
  return s;
}

TEST(Summary, MedianRangeStarLimit) {
  spcsum m;
  spcstt(monthly(), 6.0, m);
  EXPECT_EQ(m.median, 0.0);
  EXPECT_EQ(m.smax, 52.0);
  EXPECT_EQ(m.smin, -5.0);
  EXPECT_DOUBLE_EQ(m.star, 57.0 / 52.0);
  EXPECT_DOUBLE_EQ(m.limit, 6.0 * 57.0 / 52.0);
}

// The median, largest and smallest values of spec from a full sort.
void bysort(const spc61& spec, double& med, double& mx, double& mn) {
  spc61 srt = spec;
  shlsrt(nfrq, srt);
  med = srt(31);
  mx = srt(nfrq);
  mn = srt(1);
}

std::uint64_t bits(double x) {
  std::uint64_t u = 0;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

TEST(Summary, SameValuesAsTheSortedCopy) {
  // random spectra, spectra with ties, all equal, sorted either way, with
  // infinities, a nan or zeros of both signs: the same bits as the sort
  std::uint64_t seed = 99;
  auto uni = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int k = 0; k < 400; ++k) {
    spc61 s;
    for (int l = 1; l <= nfrq; ++l) {
      const double u = uni();
      switch (k % 8) {
        case 0: s(l) = 60.0 * u - 30.0; break;
        case 1: s(l) = std::floor(5.0 * u); break;   // many ties
        case 2: s(l) = 3.5; break;                   // flat
        case 3: s(l) = l; break;                     // ascending
        case 4: s(l) = -l; break;                    // descending
        case 5: s(l) = u < 0.1 ? (u < 0.05 ? INFINITY : -INFINITY) : u; break;
        case 6: s(l) = l == 1 + k % nfrq ? NAN : u; break;
        default: s(l) = u < 0.3 ? 0.0 : (u < 0.6 ? -0.0 : u - 0.8); break;
      }
    }
    spcsum m;
    spcstt(s, 6.0, m);
    double med = 0, mx = 0, mn = 0;
    bysort(s, med, mx, mn);
    ASSERT_EQ(bits(m.median), bits(med)) << k;
    ASSERT_EQ(bits(m.smax), bits(mx)) << k;
    ASSERT_EQ(bits(m.smin), bits(mn)) << k;
  }
}

TEST_F(Keys, OneSeasonalAndOneTradingDayPeak) {
  const spc61 s = monthly();
  spcsum m;
  spcstt(s, 6.0, m);
  EXPECT_EQ(ispeak(s, 3, m.limit, m.median, 1), 1);
  EXPECT_EQ(ispeak(s, 1, m.limit, m.median, 1), 1);
  // 12 stars: the trading-day peak (8 above its neighbours, 7.3 stars) no
  // longer counts; the seasonal one (47.4 stars) still does
  EXPECT_EQ(ispeak(s, 1, 12 * m.star, m.median, 1), 0);
  EXPECT_EQ(ispeak(s, 3, 12 * m.star, m.median, 1), 1);
  // a wider width compares with points 18 and 24, 40 and 46: still 0
  EXPECT_EQ(ispeak(s, 3, m.limit, m.median, 3), 1);

  EXPECT_EQ(smpeak(s, 1, m.star, m.median, 1, dgu, "spcsa"), 43);
  EXPECT_EQ(smpeak(s, 3, m.star, m.median, 1, dgu, "spcsa"), 21);
  mxpeak(s, 1, 43, 21, m.smax, dgu, "spcsa");
  EXPECT_EQ(text(),
            "spcsa.t1:    7.3 +\n"
            "spcsa.t2: nopeak\n"
            "spcsa.t.dom: t1\n"
            "spcsa.s1: nopeak\n"
            "spcsa.s2:   47.4 +\n"
            "spcsa.s3: nopeak\n"
            "spcsa.s4: nopeak\n"
            "spcsa.s5:    4.6  \n"  // above its neighbours but at the median
            "spcsa.s.dom: s2\n"
            "spcsa.dom: s2\n");
}

TEST(Counting, StrictComparisons) {
  // a candidate exactly at the margin above its neighbour is not a peak
  spc61 s;
  s.fill(0.0);
  s(1) = -52.0;  // range 52 + 8: one star 60/52
  s(30) = 1.0;
  s(31) = 8.0;
  s(32) = 1.0;
  s(61) = 8.0;
  spcsum m;
  spcstt(s, 6.0, m);
  EXPECT_EQ(ispeak(s, 4, 7.0, m.median, 1), 0);  // 8 - 7 = 1, not above 1
  EXPECT_EQ(ispeak(s, 4, 6.999, m.median, 1), 1);
  // the median itself is a bar: a candidate there never counts
  s(31) = m.median;
  s(30) = s(32) = -10.0;
  EXPECT_EQ(ispeak(s, 4, 0.0, m.median, 1), 0);
}

TEST_F(Keys, TieKeepsTheFirstCandidate) {
  spc61 s;
  s.fill(0.0);
  s(11) = s(31) = 30.0;
  s(60) = -22.0;
  spcsum m;
  spcstt(s, 6.0, m);
  EXPECT_EQ(ispeak(s, 3, m.limit, m.median, 1), 2);
  EXPECT_EQ(smpeak(s, 3, m.star, m.median, 1, dgu, "spcirr"), 11);
  std::string t = text();
  EXPECT_NE(t.find("spcirr.s1:   30.0 +\n"), std::string::npos) << t;
  EXPECT_NE(t.find("spcirr.s3:   30.0 +\n"), std::string::npos) << t;
  EXPECT_NE(t.find("spcirr.s.dom: s1\n"), std::string::npos) << t;
}

TEST_F(Keys, PointSixtyOneIsNeverAPeak) {
  // the largest value of the spectrum at 0.5 cycles: no candidate counts
  // it, no key names it, and the best candidate is not the maximum, so the
  // dominant frequency is "no"
  spc61 s;
  s.fill(0.0);
  s(61) = 60.0;
  s(51) = 20.0;
  s(1) = -8.0;
  spcsum m;
  spcstt(s, 6.0, m);
  EXPECT_EQ(ispeak(s, 3, m.limit, m.median, 1), 1);  // only 51
  const i32 isf = smpeak(s, 3, m.star, m.median, 1, dgu, "spcori");
  EXPECT_EQ(isf, 51);
  mxpeak(s, 1, notset, isf, m.smax, dgu, "spcori");
  const std::string t = text();
  EXPECT_EQ(t.find("s6"), std::string::npos) << t;
  EXPECT_NE(t.find("spcori.s.dom: s5\nspcori.dom: no\n"), std::string::npos) << t;
  // once point 51 is the largest value it is named dominant
  s(61) = 0.0;
  spcstt(s, 6.0, m);
  mxpeak(s, 1, notset, 51, m.smax, dgu, "spcori");
  EXPECT_EQ(text().substr(t.size()), "spcori.dom: s5\n");
}

TEST_F(Keys, DominantFrequency) {
  spc61 s;
  s.fill(0.0);
  s(43) = s(21) = 40.0;  // equal heights: the seasonal one is reported
  s(2) = -12.0;
  mxpeak(s, 1, 43, 21, 40.0, dgu, "spcsa");
  s(43) = 41.0;  // the trading-day one is higher and the maximum
  mxpeak(s, 1, 43, 21, 41.0, dgu, "spcsa");
  mxpeak(s, 1, notset, notset, 41.0, dgu, "spcsa");
  mxpeak(s, 1, 43, notset, 41.0, dgu, "spcsa");
  mxpeak(s, 1, notset, 21, 41.0, dgu, "spcsa");  // not the maximum
  EXPECT_EQ(text(),
            "spcsa.dom: s2\n"
            "spcsa.dom: t1\n"
            "spcsa.dom: no\n"
            "spcsa.dom: t1\n"
            "spcsa.dom: no\n");
}

TEST_F(Keys, QuarterlyGroups) {
  spc61 s;
  s.fill(0.0);
  s(31) = 20.0;
  s(28) = s(34) = 1.0;  // width 3 compares with these
  s(30) = s(32) = 19.0;  // width 1 would see no peak
  s(6) = 12.0;
  s(5) = s(7) = 3.0;
  s(10) = -32.0;
  spcsum m;
  spcstt(s, 6.0, m);  // star 1
  EXPECT_EQ(ispeak(s, 4, m.limit, m.median, 3), 1);
  EXPECT_EQ(ispeak(s, 4, m.limit, m.median, 1), 0);
  EXPECT_EQ(ispeak(s, 2, m.limit, m.median, 1), 1);
  EXPECT_EQ(smpeak(s, 2, m.star, m.median, 3, dgu, "spcori"), 6);
  EXPECT_EQ(smpeak(s, 4, m.star, m.median, 3, dgu, "spcori"), 31);
  mxpeak(s, 2, 6, 31, m.smax, dgu, "spcori");
  EXPECT_EQ(text(),
            "spcori.t1:   12.0 +\n"  // width 3: points 3 and 9 are 0
            "spcori.t2: nopeak\n"
            "spcori.t.dom: t1\n"
            "spcori.s1:   19.0 +\n"
            "spcori.s.dom: s1\n"
            "spcori.dom: s1\n");
}

TEST_F(Keys, FlatSpectrumHasNoPeakAndNoInfiniteHeight) {
  spc61 s;
  s.fill(3.0);
  spcsum m;
  spcstt(s, 6.0, m);
  EXPECT_EQ(m.star, 0.0);
  EXPECT_EQ(ispeak(s, 3, m.limit, m.median, 1), 0);
  EXPECT_EQ(smpeak(s, 3, m.star, m.median, 1, dgu, "spcrsd"), notset);
  const std::string t = text();
  EXPECT_EQ(t.find("nan"), std::string::npos);
  EXPECT_EQ(t.find("*"), std::string::npos);
  EXPECT_NE(t.find("spcrsd.s3: nopeak\n"), std::string::npos) << t;
}

}  // namespace
}  // namespace tvka
