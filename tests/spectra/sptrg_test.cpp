// The fast paths of the spectrum estimators against their direct loops,
// bit for bit: the tables of the fixed trigonometry over both grids, every
// AR lag and every periodogram row; the
// autocovariances summed four lags side by side; the spectra of real
// series; a grid or a size the tables do not hold falls back to the
// direct calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "spectra/spectrum.h"

namespace tvka {
namespace {

std::uint64_t bits(double x) {
  std::uint64_t u = 0;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

// The AR spectrum's and the periodogram's arguments as the estimators
// write them.
double ararg(double f, int j) { return 2.0 * static_cast<double>(j) * (f * sppi); }
double pgarg(double f, int t) { return static_cast<double>(t) * sp2pi * f; }

// The entries of lags 1..p and rows 0..n-1 against the direct calls.
void expectdirect(const sptrg& tb, int p, int n) {
  const spc61& frq = tb.grid();
  for (int l = 1; l <= nfrq; ++l)
    for (int j = 1; j <= p; ++j) {
      ASSERT_EQ(bits(tb.arcos(l, j)), bits(std::cos(ararg(frq(l), j)))) << l << " " << j;
      ASSERT_EQ(bits(tb.arsin(l, j)), bits(std::sin(ararg(frq(l), j)))) << l << " " << j;
    }
  for (int t = 0; t < n; ++t)
    for (int l = 1; l <= nfrq; ++l) {
      ASSERT_EQ(bits(tb.pgcos(t)[l - 1]), bits(std::cos(pgarg(frq(l), t)))) << l << " " << t;
      ASSERT_EQ(bits(tb.pgsin(t)[l - 1]), bits(std::sin(pgarg(frq(l), t)))) << l << " " << t;
    }
}

// The tables written at build time against this process's own libm calls,
// every entry of both grids: every AR lag and every periodogram row.
TEST(Trigonometry, TablesAreTheDirectCallsBitForBit) {
  const int periods[2] = {12, 4};
  for (int g = 0; g < 2; ++g) {
    spc61 frq;
    mkfrq(periods[g], frq);
    ASSERT_EQ(std::memcmp(sptrgs[g].grid().data(), frq.data(), sizeof(double) * nfrq), 0) << g;
    expectdirect(sptrgs[g], sptrg::nlag, nobsmx);
  }
}

TEST(Trigonometry, TableOnlyForTheGridsOfMkfrqAndWithinBounds) {
  spc61 f12, f4, f6;
  mkfrq(12, f12);
  mkfrq(4, f4);
  mkfrq(6, f6);  // any period but 12 has the quarterly grid
  const sptrg* t12 = sptab(f12, 30, 144);
  const sptrg* t4 = sptab(f4, 10, 40);
  ASSERT_NE(t12, nullptr);
  ASSERT_NE(t4, nullptr);
  EXPECT_NE(t12, t4);
  EXPECT_EQ(sptab(f6, 10, 40), t4);
  EXPECT_EQ(std::memcmp(t12->grid().data(), f12.data(), sizeof(double) * nfrq), 0);
  EXPECT_EQ(std::memcmp(t4->grid().data(), f4.data(), sizeof(double) * nfrq), 0);
  expectdirect(*t12, 30, 144);

  spc61 off = f12;
  off(17) = std::nextafter(off(17), 1.0);  // one bit away from the grid
  EXPECT_EQ(sptab(off, 30, 144), nullptr);
  spc61 neg = f12;
  neg(1) = -0.0;  // equal to the grid's 0 but not the same bits
  EXPECT_EQ(sptab(neg, 30, 144), nullptr);
  EXPECT_EQ(sptab(f12, sptrg::nlag + 1, 10), nullptr);
  EXPECT_EQ(sptab(f12, 10, nobsmx + 1), nullptr);
  EXPECT_EQ(sptab(f12, sptrg::nlag, nobsmx), t12);
}

// The series of a data file of one value a line, from position 1.
int readsrs(const char* name, spcsrs& x) {
  const std::string path = std::string(TVKA_TESTDATA) + "/series/" + name;
  std::FILE* f = std::fopen(path.c_str(), "r");
  EXPECT_NE(f, nullptr) << path;
  int n = 0;
  double v = 0;
  while (f != nullptr && n < nobsmx && std::fscanf(f, "%lf", &v) == 1) x(++n) = v;
  if (f != nullptr) std::fclose(f);
  return n;
}

// c(k+1) = sum_{t=first..last-k} x(t+k) y(t) / n, one lag after another.
template <class C>
void crosdirect(const spcsrs& x, const spcsrs& y, int first, int last, int n, C& c, int nlag) {
  for (int k = 0; k < nlag; ++k) {
    double s = 0.0;
    for (int t = first; t <= last - k; ++t) s += x(t + k) * y(t);
    c(k + 1) = s / static_cast<double>(n);
  }
}

// The AR spectrum as direct loops: one lag at a time, cos and sin of
// every argument.
void ardirect(const spcsrs& x, const spc61& frq, double tapr, int first, int last, int p,
              spc61& spec) {
  const int n = last - first + 1;
  spcsrs w = x;
  double mean = 0;
  smeadl(w, first, last, n, mean);
  if (tapr > 0.0) taper(w, first, last, tapr);
  spcacf c;
  crosdirect(w, w, first, last, n, c, (n - 1 < 60 ? n - 1 : 60) + 1);
  spcar a;
  i32 order = 0;
  double v = 0;
  sicp2(c, p + 1, first, last, a, order, v);
  for (int l = 1; l <= nfrq; ++l) {
    double g = 1.0, h = 0.0;
    for (int j = 1; j <= p; ++j) {
      g += a(j) * std::cos(ararg(frq(l), j));
      h += a(j) * std::sin(ararg(frq(l), j));
    }
    spec(l) = 10.0 * std::log10(std::fabs(v / (g * g + h * h)));
  }
}

// The periodogram as the direct double loop, frequency outside.
void pgdirect(const spcsrs& x, const spc61& frq, int first, int last, spc61& spec) {
  const int n = last - first + 1;
  const double rn = std::sqrt(static_cast<double>(n));
  for (int l = 1; l <= nfrq; ++l) {
    double cs = 0.0, sn = 0.0;
    for (int t = 0; t < n; ++t) {
      cs += x(first + t) * std::cos(pgarg(frq(l), t));
      sn += x(first + t) * std::sin(pgarg(frq(l), t));
    }
    const double a = cs / rn, b = sn / rn;
    spec(l) = 10.0 * std::log10(std::fabs(a * a + b * b));
  }
}

TEST(Autocovariances, LagsSideBySideAreTheSumsOneByOne) {
  // every count of lags around the blocks of four and of eight, lags past
  // the segment (empty sums), segments of one to a few values and a long one
  spcsrs x, y;
  const int len = readsrs("gas.dat", x);
  ASSERT_GT(len, 400);
  for (int t = 1; t <= len; ++t) y(t) = std::sin(0.3 * t) * x(t);
  struct cas {
    int first, last, n, nlag;
  };
  const cas cases[] = {{1, 1, 1, 1},    {5, 5, 1, 4},     {5, 6, 2, 5},     {3, 9, 7, 8},
                       {3, 9, 7, 9},    {10, 13, 4, 12},  {1, 96, 96, 61},  {7, 150, 144, 61},
                       {1, 400, 400, 60}, {20, 40, 30, 3}, {20, 40, 21, 0},
                       {3, 40, 38, 7},  {3, 40, 38, 8},   {3, 40, 38, 9},   {3, 40, 38, 15},
                       {3, 40, 38, 16}, {3, 40, 38, 17},  {3, 40, 38, 20},  {30, 36, 7, 16},
                       {30, 37, 8, 24}, {1, 143, 143, 61}, {790, 840, 51, 61}};
  for (const cas& k : cases) {
    farr<double, 1, 64> got, want;
    got.fill(-7.0);
    want.fill(-7.0);
    crosco(x, y, k.first, k.last, k.n, got, k.nlag);
    crosdirect(x, y, k.first, k.last, k.n, want, k.nlag);
    for (int l = 1; l <= 64; ++l)
      ASSERT_EQ(bits(got(l)), bits(want(l))) << k.first << " " << k.last << " lag " << l - 1;
  }
}

TEST(Trigonometry, SpectraOfRealSeriesAreTheDirectLoopsBitForBit) {
  struct cas {
    const char* file;
    int period, first, mxar;
    double tapr;
    bool logdiff;
  };
  const cas cases[] = {
      {"ldeaths.dat", 12, 1, notset, 0.0, true},   // monthly, order 30
      {"USAccDeaths.dat", 12, 13, 12, 0.0, false},  // a later segment
      {"gas.dat", 12, 1, notset, 0.5, true},       // long and tapered
      {"gas.dat", 4, 200, notset, 0.0, true},      // the quarterly grid, order 10
      {"USAccDeaths.dat", 4, 50, 30, 0.0, false},  // order capped at n - 1 = 22
  };
  for (const cas& k : cases) {
    spcsrs x;
    const int last = readsrs(k.file, x);
    ASSERT_GT(last, k.first + 20) << k.file;
    int first = k.first;
    if (k.logdiff) gendff(x, k.first, last, x, first, true, 1);
    spc61 frq;
    mkfrq(k.period, frq);
    const int p = spgord(last - first + 1, k.period, k.mxar);
    ASSERT_NE(sptab(frq, p, last - first + 1), nullptr);  // the tables are read
    spc61 got, want;
    bool ok = true;
    ASSERT_EQ(spgrh(x, got, frq, k.tapr, first, last, k.period, k.mxar, ok), spcok) << k.file;
    ardirect(x, frq, k.tapr, first, last, p, want);
    for (int l = 1; l <= nfrq; ++l) ASSERT_EQ(bits(got(l)), bits(want(l))) << k.file << " " << l;
    ASSERT_EQ(spgrh2(x, got, frq, first, last, ok), spcok) << k.file;
    pgdirect(x, frq, first, last, want);
    for (int l = 1; l <= nfrq; ++l) ASSERT_EQ(bits(got(l)), bits(want(l))) << k.file << " " << l;
  }
}

TEST(Trigonometry, OtherGridsUseTheDirectCalls) {
  // a grid of the caller's own: the same results as the loops above
  spc61 frq;
  for (int l = 1; l <= nfrq; ++l) frq(l) = 0.5 * (l - 1) / 61.0;
  ASSERT_EQ(sptab(frq, 10, 72), nullptr);
  spcsrs x;
  const int n = readsrs("USAccDeaths.dat", x);
  spc61 got, want;
  bool ok = true;
  ASSERT_EQ(spgrh(x, got, frq, 0.0, 1, n, 4, 10, ok), spcok);
  ardirect(x, frq, 0.0, 1, n, 10, want);
  for (int l = 1; l <= nfrq; ++l) EXPECT_EQ(bits(got(l)), bits(want(l))) << l;
  ASSERT_EQ(spgrh2(x, got, frq, 1, n, ok), spcok);
  pgdirect(x, frq, 1, n, want);
  for (int l = 1; l <= nfrq; ++l) EXPECT_EQ(bits(got(l)), bits(want(l))) << l;
}

}  // namespace
}  // namespace tvka
