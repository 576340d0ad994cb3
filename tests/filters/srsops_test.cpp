// Series arithmetic helpers of the adjustment.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "filters/srsops.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"

namespace tvka {
namespace {

class SrsOps : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    goodob.lgood.fill(true);
    x.fill(0.0);
    y.fill(0.0);
    z.fill(0.0);
  }
  void TearDown() override { goodob.lgood.fill(false); }
  srs840 x, y, z;
};

TEST_F(SrsOps, CombineAndRemoveFollowTheMode) {
  x(1) = 6;
  y(1) = 3;
  optxin.kmode = mdmult;
  addmul(z, x, y, 1, 1);
  EXPECT_EQ(z(1), 18.0);
  divsub(z, x, y, 1, 1);
  EXPECT_EQ(z(1), 2.0);
  for (int m : {mdadd, mdlogadd}) {
    optxin.kmode = m;
    addmul(z, x, y, 1, 1);
    EXPECT_EQ(z(1), 9.0);
    divsub(z, x, y, 1, 1);
    EXPECT_EQ(z(1), 3.0);
  }
  // windows: "the series from position 5"
  x(5) = 10;
  y(5) = 4;
  divsub(z.from(5), x.from(5), y.from(5), 1, 1);
  EXPECT_EQ(z(5), 6.0);
}

TEST_F(SrsOps, TotalsAndStandardDeviationsSkipMissingValues) {
  x(1) = -999.0;
  x(2) = 2;
  x(3) = 4;
  EXPECT_EQ(totals(x, 1, 3, 1, 0), 6.0);
  EXPECT_EQ(totals(x, 1, 3, 1, 1), 3.0);
  EXPECT_EQ(totals(x, 1, 3, 1, 3), 2.0);
  x(2) = -2;
  EXPECT_EQ(totals(x, 1, 3, 1, 2), 3.0);
  EXPECT_EQ(totals(x, 1, 1, 1, 1), -999.0);
  EXPECT_EQ(totals(x, 1, 3, 2, 1), 4.0);  // stride 2: x(1) missing, x(3)
  x(1) = 1;
  x(2) = 2;
  x(3) = 3;
  EXPECT_NEAR(sdev(x, 1, 3, 1, 0), std::sqrt(2.0 / 3.0), 1e-15);
  EXPECT_NEAR(sdev(x, 1, 3, 1, 1), std::sqrt(14.0 / 3.0), 1e-15);
  EXPECT_NEAR(sdev(x, 1, 3, 1, 2), std::sqrt(5.0 / 3.0), 1e-15);
  x(4) = -999.0;
  EXPECT_NEAR(sdev(x, 1, 4, 1, 0), std::sqrt(2.0 / 3.0), 1e-15);
  EXPECT_EQ(sdev(x, 4, 4, 1, 0), -999.0);
  EXPECT_EQ(varian(x, 1, 3, 0), 2.0);
  EXPECT_EQ(varian(x, 1, 3, 2), 5.0);
}

// The sums of one pass and the deviation from a given centre, against the
// loops they replace (one pass per figure), bit for bit: a long series of
// every magnitude with missing values, signed zeros and values that cancel,
// over every stride of a table and ranges of every length.
TEST_F(SrsOps, OnePassSumsAreThoseOfTheSeparatePasses) {
  unsigned long long r = 12345;
  auto next = [&r] {
    r = r * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(r >> 11) / 9007199254740992.0;
  };
  for (int t = 1; t <= 840; ++t) {
    const double u = next();
    const double mag = std::pow(10.0, std::floor(next() * 40.0) - 20.0);
    x(t) = (u < 0.08)   ? -999.0
           : (u < 0.12) ? -0.0
           : (u < 0.16) ? 0.0
                        : (next() < 0.5 ? -1.0 : 1.0) * next() * mag;
  }
  x(100) = 1.0e300;
  x(101) = -1.0e300;
  auto bits = [](double v) { return std::bit_cast<unsigned long long>(v); };
  const int ends[][2] = {{1, 840}, {1, 1}, {5, 4}, {3, 17}, {100, 101}, {37, 500}, {1, 144}};
  for (const auto& e : ends) {
    for (int st = 1; st <= 12; ++st) {
      // the separate passes
      double sum = 0.0, abs = 0.0;
      int cnt = 0;
      for (int t = e[0]; t <= e[1]; t += st) {
        if (x(t) == -999.0) continue;
        sum += x(t);
        abs += std::fabs(x(t));
        ++cnt;
      }
      const srssum s = sums(x, e[0], e[1], st);
      SCOPED_TRACE(::testing::Message() << e[0] << ".." << e[1] << " by " << st);
      EXPECT_EQ(bits(s.sum), bits(sum));
      EXPECT_EQ(bits(s.abs), bits(abs));
      EXPECT_EQ(s.cnt, cnt);
      EXPECT_EQ(bits(totals(x, e[0], e[1], st, 0)), bits(sum));
      EXPECT_EQ(bits(totals(x, e[0], e[1], st, 1)), bits(cnt ? sum / cnt : -999.0));
      EXPECT_EQ(bits(totals(x, e[0], e[1], st, 2)), bits(cnt ? abs / cnt : -999.0));
      EXPECT_EQ(totals(x, e[0], e[1], st, 3), cnt);
      for (int kind = 0; kind <= 2; ++kind) {
        const double c = kind == 0 ? (cnt ? sum / cnt : -999.0) : (kind == 1 ? 0.0 : 1.0);
        double ss = 0.0;
        for (int t = e[0]; t <= e[1]; t += st)
          if (x(t) != -999.0) ss += (x(t) - c) * (x(t) - c);
        const double sd = cnt ? std::sqrt(ss / cnt) : -999.0;
        EXPECT_EQ(bits(sdev(x, e[0], e[1], st, kind)), bits(sd));
        EXPECT_EQ(bits(sdevat(x, e[0], e[1], st, c)), bits(sd));
      }
    }
  }
}

TEST_F(SrsOps, LogVarianceOverGoodPositiveValues) {
  x(1) = std::exp(1.0);
  x(2) = std::exp(3.0);
  x(3) = -1.0;  // not positive: left out
  x(4) = 100.0;
  goodob.lgood(4) = false;
  EXPECT_NEAR(varlog(x, 1, 4, 0), 2.0, 1e-14);
  EXPECT_NEAR(varlog(x, 1, 4, 1), 10.0, 1e-14);
  EXPECT_EQ(varlog(x, 3, 4, 0), -999.0);
  EXPECT_NEAR(vars(x, 1, 4, 0, 0), 2.0, 1e-14);
}

TEST_F(SrsOps, ChangesAndGoodObservations) {
  x(1) = 2;
  x(2) = 3;
  x(3) = 6;
  goodob.lgood(3) = false;
  optxin.kmode = mdmult;
  change(x, z, 2, 3);
  EXPECT_EQ(z(2), 0.5);
  EXPECT_EQ(z(3), -999.0);  // flag cleared, though both values exist
  // a change from a zero (a forced value set to zero) is missing, not
  // infinite; the change to a zero is -100 percent
  x(1) = 4;
  x(2) = 0;
  x(3) = 5;
  goodob.lgood(3) = true;
  change(x, z, 2, 3);
  EXPECT_EQ(z(2), -1.0);
  EXPECT_EQ(z(3), -999.0);
  x(1) = 2;
  x(2) = 3;
  x(3) = 6;
  goodob.lgood(3) = false;
  optxin.kmode = mdadd;
  change(x, z, 2, 3);
  EXPECT_EQ(z(3), 3.0);
  divgud(z, x, x, 1, 3);
  EXPECT_EQ(z(1), 1.0);
  EXPECT_EQ(z(3), -999.0);
  // issame looks only at the good positions
  x(3) = 2;
  goodob.lgood(3) = true;
  x(2) = 2;
  EXPECT_TRUE(issame(x, 1, 3));
  x(2) = 2.5;
  EXPECT_FALSE(issame(x, 1, 3));
  goodob.lgood(2) = false;
  EXPECT_TRUE(issame(x, 1, 3));
  EXPECT_TRUE(issame(x, 3, 3));
}

TEST_F(SrsOps, ChkzroClearsFlagsOfNonPositiveValues) {
  srs840 a, b, c, d;
  for (int t = 1; t <= 6; ++t) x(t) = a(t) = b(t) = c(t) = d(t) = 1.0;
  x(1) = 0.0;
  a(2) = -1.0;
  d(3) = 0.0;
  b(4) = 0.0;  // matters only with forcing
  c(5) = 0.0;  // matters only with rounding
  chkzro(x, a, b, c, d, 1, 6, 0);
  EXPECT_FALSE(goodob.lgood(1));
  EXPECT_FALSE(goodob.lgood(2));
  EXPECT_FALSE(goodob.lgood(3));
  EXPECT_TRUE(goodob.lgood(4));
  EXPECT_TRUE(goodob.lgood(5));
  frccmn.kfrc = 1;
  frccmn.lrnd = true;
  chkzro(x, a, b, c, d, 1, 6, 0);
  EXPECT_FALSE(goodob.lgood(4));
  EXPECT_FALSE(goodob.lgood(5));
  EXPECT_TRUE(goodob.lgood(6));
  chkzro(x, a, b, c, d, 6, 6, 1);
  EXPECT_FALSE(goodob.lgood(6));
}

TEST_F(SrsOps, FlagsAndMissingValues) {
  farr<bool, 1, 840> f{};
  f.fill(true);
  EXPECT_FALSE(isfals(f, 1, 5));
  EXPECT_FALSE(isfals(f, 5, 4));
  f(3) = false;
  EXPECT_TRUE(isfals(f, 1, 5));
  setmv(x, f, -999.0, 1, 4);
  EXPECT_EQ(x(1), -999.0);
  EXPECT_EQ(x(3), 0.0);
}

TEST(Round, HalvesGoUp) {
  struct Case {
    double x, want;
  } cases[] = {{0.5, 1}, {-0.5, 0}, {2.5, 3}, {-2.5, -2}, {2.3, 2}, {2.7, 3}, {-2.7, -3},
               {-2.3, -2}, {0.0, 0}, {7.0, 7}, {-7.0, -7}, {1e6 + 0.5, 1e6 + 1}};
  for (const Case& c : cases) EXPECT_EQ(round(c.x), c.want) << c.x;
  // values that round to zero give zero, not a negative zero that would
  // print with a minus sign
  for (double x : {-0.5, -0.4, -0.1, -0.0, 0.3})
    EXPECT_FALSE(std::signbit(round(x))) << x;
}

TEST(Ssort, SortsBothWaysAndCarriesTheCompanion) {
  srs840 x, y;
  std::vector<double> v;
  unsigned s = 12345;
  for (int n : {1, 2, 3, 7, 50, 400}) {
    v.clear();
    for (int k = 1; k <= n; ++k) {
      s = s * 1103515245u + 12345u;
      double d = static_cast<double>((s >> 8) % 97) - 40.0;  // many ties
      v.push_back(d);
      x(k) = d;
      y(k) = 1000.0 + d;  // companion keyed to its value
    }
    ssort(x, y, n, 2);
    std::vector<double> w = v;
    std::sort(w.begin(), w.end());
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(x(k), w[k - 1]) << n << " " << k;
      EXPECT_EQ(y(k), 1000.0 + x(k)) << n << " " << k;
    }
    for (int k = 1; k <= n; ++k) x(k) = v[k - 1];
    ssort(x, y, n, 0);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(x(k), w[n - k]) << n << " " << k;
  }
  // already sorted and reversed
  for (int k = 1; k <= 30; ++k) x(k) = 31 - k;
  ssort(x, y, 30, 1);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(x(k), k);
  ssort(x, y, 30, 1);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(x(k), k);
}

TEST(Avedur, RunsOfRisesAndFalls) {
  srs840 x;
  struct Case {
    std::vector<double> v;
    double adr;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 4.0},        // one rise
      {{1, 2, 1, 2, 1}, 1.0},        // four runs
      {{1, 2, 2, 3, 1}, 2.0},        // a zero goes on with the rise
      {{3, 3, 3}, 2.0},              // no change at all: one run
      {{3, 3, 1, 0}, 3.0},           // leading zeros then a fall: one run
      {{3, 3, 4, 5}, 3.0},           // leading zeros then a rise: one run
  };
  for (const Case& c : cases) {
    int n = static_cast<int>(c.v.size());
    for (int k = 1; k <= n; ++k) x(k) = c.v[k - 1];
    double adr = 0;
    avedur(x, 1, n, adr);
    EXPECT_EQ(adr, c.adr) << n;
  }
}

TEST(Forcst, NextYearIsThisYearPlusHalfTheLastChange) {
  srs840 sf;
  sf.fill(0.0);
  // month 1 of years 1..3 at 1, 13, 25; the next year at 37
  sf(1) = 1.0;
  sf(13) = 1.10;
  sf(25) = 1.20;
  forcst(sf, 1, 36, 48, 12, 1, 0.5, 1.0);
  EXPECT_NEAR(sf(37), 1.25, 1e-15);
  // weights 1 and 0: the full last change is carried
  sf(37) = 0.0;
  forcst(sf, 1, 36, 37, 12, 1, 1.0, 0.0);
  EXPECT_NEAR(sf(37), 1.30, 1e-15);
  // backward from the first position
  srs840 b;
  b.fill(0.0);
  b(13) = 1.0;
  b(25) = 1.2;
  forcst(b, 13, 36, 36, 12, 1, 0.5, 1.0);
  EXPECT_NEAR(b(1), 0.9, 1e-15);
  // the extension stops at the end of the array
  srs840 c;
  c.fill(1.0);
  forcst(c, 1, 830, 852, 12, 1, 0.5, 1.0);
  EXPECT_EQ(c(840), 1.0);
}

}  // namespace
}  // namespace tvka
