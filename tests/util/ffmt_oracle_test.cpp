// The digit writers of Iw, Fw.d and Ew.d against slow forms that are right
// by construction: Fw.d against the writer it replaced (kept here, a fixed
// rounding by |v| x 10^d with the C library's conversion at near-ties,
// then the field filled from the converted text), Iw and Ew.d against the
// C library's "%lld" and "%.*e", over edge values and random numbers in
// every width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "util/ffmt.h"

namespace tvka {
namespace {

// ------------------------------------------------------------ the oracle

constexpr double p10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

int oldfast(char* s, int d, double v) {
  if (d > 15) return -1;
  const double a = std::fabs(v);
  const double q = a * p10[d];
  if (!(q < 4.0e15)) return -1;
  const double r = std::floor(q);
  const double f = q - r;
  if (std::fabs(f - 0.5) <= q * 4.0e-16 + 1.0e-300) return -1;
  unsigned long long n = static_cast<unsigned long long>(r) + (f > 0.5 ? 1u : 0u);
  char dig[24];
  int nd = 0;
  do {
    dig[nd++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (nd < d + 1) dig[nd++] = '0';
  int len = 0;
  if (std::signbit(v)) s[len++] = '-';
  for (int k = nd - 1; k >= d; --k) s[len++] = dig[k];
  s[len++] = '.';
  for (int k = d - 1; k >= 0; --k) s[len++] = dig[k];
  return len;
}

std::string oldf(int w, int d, double v) {
  if (w <= 0) return "";
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (d < 0) d = 0;
  if (!std::isfinite(v) || std::fabs(v) >= 1e60) return stars;
  char s[128];
  int len = oldfast(s, d, v);
  if (len < 0) len = std::snprintf(s, sizeof s, "%#.*f", d > 60 ? 60 : d, v);
  if (len < 0 || len >= static_cast<int>(sizeof s)) return stars;
  if (len > w && d > 0) {
    char* z = (s[0] == '-') ? s + 1 : s;
    if (z[0] == '0' && z[1] == '.') {
      std::memmove(z, z + 1, std::strlen(z));
      --len;
    }
  }
  if (len > w) return stars;
  return std::string(static_cast<std::size_t>(w - len), ' ') +
         std::string(s, static_cast<std::size_t>(len));
}

// The field lies between guard bytes, which must stay as they are.
std::string newf(int w, int d, double v) {
  constexpr int guard = 16;
  char b[200];
  std::memset(b, '#', sizeof b);
  const int n = fmtf(b + guard, w, d, v);
  const int end = guard + (n > 0 ? n : 0);
  for (int k = 0; k < static_cast<int>(sizeof b); ++k) {
    if (k < guard || k >= end) {
      EXPECT_EQ(b[k], '#') << "wrote outside its field: F" << w << "." << d << " of " << v;
    }
  }
  return std::string(b + guard, static_cast<std::size_t>(n > 0 ? n : 0));
}

// The C library's Ew.d: "0.DDDE+XX" from "%.*e", the sign of -0.0 kept, the
// zero dropped when the field needs it, a three-digit exponent without its
// letter.
std::string libe(int w, int d, double v) {
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(w), '*');
  std::string dig;
  int ex = 0;
  if (v == 0.0) {
    dig.assign(static_cast<std::size_t>(d), '0');
  } else {
    char lib[96];
    std::snprintf(lib, sizeof lib, "%.*e", d - 1, std::fabs(v));
    const char* p = lib;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') dig.push_back(*p);
    ex = std::atoi(p + 1) + 1;
  }
  const int aex = ex < 0 ? -ex : ex;
  char eb[16];
  if (aex <= 99)
    std::snprintf(eb, sizeof eb, "E%c%02d", ex < 0 ? '-' : '+', aex);
  else
    std::snprintf(eb, sizeof eb, "%c%03d", ex < 0 ? '-' : '+', aex);
  const std::string sg = std::signbit(v) ? "-" : "";
  std::string m = sg + "0." + dig + eb;
  if (static_cast<int>(m.size()) > w) m = sg + "." + dig + eb;
  if (static_cast<int>(m.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - m.size(), ' ') + m;
}

std::string newe(int w, int d, double v) {
  char b[200];
  return std::string(b, static_cast<std::size_t>(fmte(b, w, d, v)));
}

struct rng {
  unsigned long long s;
  unsigned long long operator()() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
};

// Values where a digit writer goes wrong: zeros of both signs, halves at
// every decimal, the carries of 9.99.., the edges of the fast range and of
// the fields, powers of ten and of two and their neighbours, tiny and huge
// values, non-finite values.
std::vector<double> edges() {
  std::vector<double> v = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.05, 0.25, 0.125, 0.375,
                           0.045, 0.0049999, 0.95, 9.95, 99.95, 999.5, 9999.5, 0.999, 9.999,
                           99.999, 1.0e17, -999.0, 1.0e-300, 5e-324, 1e59, 9.99e59, 1e60, -1e60,
                           4.0e15, 3.9999999e15, 4.0e14, 1.0e15, 123456789.125, 99999999.4,
                           9999999.95, 99999.9996, 0.99999999, 0.000000049,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
  for (int e = -20; e <= 20; ++e) {
    const double p = std::pow(10.0, e);
    for (double x : {p, 5.0 * p, 9.5 * p, 0.5 * p, 2.5 * p}) {
      v.push_back(x);
      v.push_back(std::nextafter(x, 0.0));
      v.push_back(std::nextafter(x, 1e300));
    }
  }
  for (int e = -70; e <= 70; ++e) v.push_back(std::ldexp(1.0, e));
  const std::size_t n = v.size();
  for (std::size_t k = 0; k < n; ++k) v.push_back(-v[k]);
  return v;
}

TEST(FfmtOracle, FixedFieldsOfEdgeValuesAsBefore) {
  for (double v : edges())
    for (int d = -1; d <= 18; ++d)
      for (int w = 0; w <= 40; ++w)
        ASSERT_EQ(newf(w, d, v), oldf(w, d, v)) << "F" << w << "." << d << " of " << v;
}

// The inline fast path and the general writer give the same field.
TEST(FfmtOracle, FastPathAsTheGeneralWriter) {
  for (double v : edges())
    for (int d = -1; d <= 9; ++d)
      for (int w = 1; w <= 20; ++w) {
        char a[32], b[32];
        fmtf(a, w, d, v);
        fmtfx(b, w, d, v);
        ASSERT_EQ(std::string(a, static_cast<std::size_t>(w)), std::string(b, static_cast<std::size_t>(w)))
            << "F" << w << "." << d << " of " << v;
      }
}

TEST(FfmtOracle, FixedFieldsOfRandomValuesAsBefore) {
  rng r{0x9e3779b97f4a7c15ULL};
  for (int k = 0; k < 300000; ++k) {
    double v = 0.0;
    switch (k % 5) {
      case 0: {  // any bit pattern of a finite double
        const unsigned long long b = r();
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v)) v = 1.0;
        break;
      }
      case 1:  // the printed magnitudes of tables
        v = static_cast<double>(r() % 100000000ULL) / 1000.0;
        break;
      case 2:  // decimal halves, seldom exact in binary
        v = (static_cast<double>(r() % 1000000ULL) + 0.5) /
            std::pow(10.0, static_cast<int>(r() % 8));
        break;
      case 3:  // a random mantissa over forty decades
        v = static_cast<double>(r() % 10000000000000000ULL) *
            std::pow(10.0, static_cast<int>(r() % 41) - 36);
        break;
      default:  // exact binary fractions, ties at every decimal
        v = static_cast<double>(static_cast<long long>(r() % 4000000) - 2000000) / 64.0;
        break;
    }
    if (r() & 1) v = -v;
    const int d = static_cast<int>(r() % 17);
    const int w = 1 + static_cast<int>(r() % 30);
    ASSERT_EQ(newf(w, d, v), oldf(w, d, v)) << "F" << w << "." << d << " of " << v;
  }
}

// Iw against the C library's "%lld", right-justified, asterisks when it
// does not fit: the extremes of 64 bits, the powers of ten and their
// neighbours, random values, in every width.
TEST(FfmtOracle, IntegerFieldsAsTheLibrary) {
  std::vector<long long> v = {0, 1, -1, 9, -9, std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min(), -2147483648LL};
  for (int k = 0; k <= 18; ++k) {
    long long p = 1;
    for (int j = 0; j < k; ++j) p *= 10;
    for (long long x : {p - 1, p, p + 1}) {
      v.push_back(x);
      v.push_back(-x);
    }
  }
  rng r{0x853c49e6748fea9bULL};
  for (int k = 0; k < 20000; ++k) v.push_back(static_cast<long long>(r() >> (r() % 64)));
  for (long long x : v)
    for (int w = 0; w <= 40; ++w) {
      char lib[32];
      const int n = std::snprintf(lib, sizeof lib, "%lld", x);
      const std::string want = n > w ? std::string(static_cast<std::size_t>(w), '*')
                                     : std::string(static_cast<std::size_t>(w - n), ' ') + lib;
      char b[64];
      ASSERT_EQ(std::string(b, static_cast<std::size_t>(fmti(b, w, x))), want) << w << " " << x;
    }
}

TEST(FfmtOracle, ExponentFieldsOfEdgeValuesAsTheLibrary) {
  for (double v : edges())
    for (int d = 1; d <= 17; ++d)
      for (int w : {d + 4, d + 5, d + 6, d + 7, 30})
        ASSERT_EQ(newe(w, d, v), libe(w, d, v)) << "E" << w << "." << d << " of " << v;
}

// The saved-number width: fifteen digits over the magnitudes of a series.
TEST(FfmtOracle, ExponentFieldsOfRandomValuesAsTheLibrary) {
  rng r{0x2545f4914f6cdd1dULL};
  for (int k = 0; k < 300000; ++k) {
    double v = 0.0;
    if (k % 2 == 0) {
      const unsigned long long b = r();
      std::memcpy(&v, &b, sizeof v);
      if (!std::isfinite(v)) v = 3.0;
    } else {
      v = static_cast<double>(r() % 100000000000000000ULL) *
          std::pow(10.0, static_cast<int>(r() % 51) - 40);
    }
    const int d = k % 3 == 0 ? 15 : 1 + static_cast<int>(r() % 17);
    ASSERT_EQ(newe(d + 7, d, v), libe(d + 7, d, v)) << "E" << d + 7 << "." << d << " of " << v;
  }
}

}  // namespace
}  // namespace tvka
