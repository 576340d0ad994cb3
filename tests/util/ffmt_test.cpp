#include "util/ffmt.h"

#include "util/farr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace tvka {
namespace {

std::string I(int w, long long v) {
  char b[128];
  return std::string(b, fmti(b, w, v));
}
std::string F(int w, int d, double v) {
  char b[128];
  return std::string(b, fmtf(b, w, d, v));
}
std::string E(int w, int d, double v) {
  char b[128];
  return std::string(b, fmte(b, w, d, v));
}
std::string PE(int w, int d, double v, char x = 'E') {
  char b[128];
  return std::string(b, fmtpe(b, w, d, v, x));
}
std::string A(int w, const char* s, int n) {
  char b[128];
  return std::string(b, fmta(b, w, s, n));
}

TEST(Ffmt, IntegerFields) {
  struct C { int w; long long v; const char* out; } cs[] = {
      {4, 12, "  12"}, {4, -12, " -12"}, {1, 0, "0"}, {3, -100, "***"},
      {3, 999, "999"}, {3, 1000, "***"}, {6, -2147483648LL, "******"},
      {11, -2147483648LL, "-2147483648"},
  };
  for (const auto& c : cs) EXPECT_EQ(I(c.w, c.v), c.out) << c.w << " " << c.v;
}

TEST(Ffmt, FixedFields) {
  struct C { int w, d; double v; const char* out; } cs[] = {
      {10, 2, 3.14159, "      3.14"},
      {4, 2, -0.5, "-.50"},     // no room for the zero before the point
      {5, 2, -0.5, "-0.50"},
      {3, 2, 0.5, ".50"},
      {6, 2, -0.001, " -0.00"},  // negative values that round to zero keep the sign
      {5, 2, 0.125, " 0.12"},    // an exact tie rounds to even
      {5, 2, 0.375, " 0.38"},
      {4, 0, 2.5, "  2."},       // F w.0 keeps the point; tie to even
      {4, 0, 3.5, "  4."},
      {4, 0, -3.0, " -3."},
      {6, 1, 12345.0, "******"},
      {7, 1, 12345.0, "12345.0"},
      {4, 1, -99.96, "****"},
      {8, 3, 0.0, "   0.000"},
      {5, 1, 1e300, "*****"},
      // with no decimals the zero before the point is the only digit: a
      // field without room for it prints asterisks (as gfortran does)
      {1, 0, 0.3, "*"},
      {2, 0, -0.3, "**"},
      {2, 0, 0.3, "0."},
      {1, 0, 0.0, "*"},
      {3, 0, -0.3, "-0."},
      {3, 1, -0.04, "-.0"},  // with decimals it may go
      {2, 1, 0.04, ".0"},
      {6, 2, -0.0, " -0.00"},
  };
  for (const auto& c : cs) EXPECT_EQ(F(c.w, c.d, c.v), c.out) << c.w << "." << c.d << " " << c.v;
}

// Fixed-point fields agree with the C library's correctly rounded
// conversion of the exact binary value, also next to and at halves.
TEST(Ffmt, FixedFieldsAgreeWithTheLibraryConversion) {
  unsigned long long s = 88172645463325252ULL;
  auto next = [&]() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  };
  int n = 0;
  for (int k = 0; k < 200000; ++k) {
    const int d = static_cast<int>(next() % 8);
    double v = 0.0;
    switch (k % 4) {
      case 0:  // any magnitude
        v = static_cast<double>(next() % 2000000000ULL) / 1000.0 * ((next() & 1) ? 1 : -1);
        break;
      case 1:  // exact halves and quarters
        v = static_cast<double>(static_cast<long long>(next() % 400000) - 200000) / 8.0;
        break;
      case 2:  // decimal halves, not exact in binary
        v = (static_cast<double>(next() % 100000) + 0.5) / 1000.0;
        break;
      default:  // large values
        v = static_cast<double>(next() % 1000000000000000ULL) / 10.0;
        break;
    }
    char want[128];
    const int len = std::snprintf(want, sizeof want, "%#.*f", d, v);
    ASSERT_EQ(F(len, d, v), std::string(want, static_cast<std::size_t>(len))) << v << " " << d;
    ++n;
  }
  EXPECT_EQ(n, 200000);
}

// Exponent fields agree with the library's conversion too.
TEST(Ffmt, ExponentFieldsAgreeWithTheLibraryConversion) {
  unsigned long long s = 2463534242ULL;
  auto next = [&]() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  };
  for (int k = 0; k < 200000; ++k) {
    const int d = 1 + static_cast<int>(next() % 15);
    const int e = static_cast<int>(next() % 41) - 20;
    double v = static_cast<double>(next() % 10000000000000000ULL) * std::pow(10.0, e - 16);
    if (k % 3 == 0) v = static_cast<double>(next() % 100000) / 8.0;  // exact halves
    if (k % 5 == 0) v = -v;
    if (v == 0.0) continue;  // zero has its own form, tested below
    char lib[96];
    std::snprintf(lib, sizeof lib, "%.*e", d - 1, std::fabs(v));
    // the library's digits and exponent in the 0.DDD form
    std::string dig;
    const char* p = lib;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') dig.push_back(*p);
    const int ex = std::atoi(p + 1) + 1;
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
    const std::string want = std::string(v < 0 ? "-" : "") + "0." + dig + eb;
    ASSERT_EQ(E(static_cast<int>(want.size()), d, v), want) << v << " " << d;
  }
}

TEST(Ffmt, ExponentFields) {
  struct C { int w, d; double v; const char* out; } cs[] = {
      {15, 8, 0.012345678, " 0.12345678E-01"},
      {15, 8, -0.012345678, "-0.12345678E-01"},
      {15, 8, 0.0, " 0.00000000E+00"},
      {15, 8, 1e100, " 0.10000000+101"},
      {14, 8, 1e100, "0.10000000+101"},
      {15, 8, 1e-100, " 0.10000000E-99"},
      {15, 8, 1e-101, " 0.10000000-100"},
      {14, 8, -0.5, "-.50000000E+00"},  // drops the zero when it must
      {13, 8, -0.5, "*************"},
      {12, 5, 123.456, " 0.12346E+03"},
      {10, 3, 999.9, " 0.100E+04"},  // rounding carries into the exponent
      {15, 8, -0.0, "-0.00000000E+00"},  // minus zero keeps its sign, as in Fw.d
  };
  for (const auto& c : cs) EXPECT_EQ(E(c.w, c.d, c.v), c.out) << c.w << "." << c.d << " " << c.v;
}

TEST(Ffmt, ScaledExponentFields) {
  struct C { int w, d; double v; char x; const char* out; } cs[] = {
      {23, 9, 244.69648680, 'E', "        2.446964868E+02"},
      {15, 4, -0.000123456, 'E', "    -1.2346E-04"},
      {16, 8, 0.0, 'D', "  0.00000000D+00"},
      {16, 8, -3.0, 'D', " -3.00000000D+00"},
      {12, 3, 1.0e100, 'E', "   1.000+100"},
      {11, 4, 9.99996, 'E', " 1.0000E+01"},
      {6, 3, 12.5, 'E', "******"},
  };
  for (const auto& c : cs) EXPECT_EQ(PE(c.w, c.d, c.v, c.x), c.out) << c.v;
}

TEST(Ffmt, TextFields) {
  EXPECT_EQ(A(6, "abc", 3), "   abc");
  EXPECT_EQ(A(2, "abc", 3), "ab");
  EXPECT_EQ(A(3, "abc", 3), "abc");
  EXPECT_EQ(A(3, "", 0), "   ");
  EXPECT_EQ(A(3, "abc", -1), "   ");  // a negative length is an empty text
}

TEST(Ffmt, LineBuilder) {
  fline l;
  l.a(" X=").i(4, 7).x(2).f(6, 2, -1.5).a("|").aw(4, "ab", 2).e(12, 5, 123.456);
  EXPECT_STREQ(l.c_str(), " X=   7   -1.50|  ab 0.12346E+03");
  l.clear().a("ab").t(6).a("c").ch('-', 3).x(3);
  EXPECT_STREQ(l.c_str(), "ab   c---   ");
  EXPECT_EQ(l.used(), 9);
  l.clear();
  auto fill = [&] { for (int k = 0; k < 700; ++k) l.a("x"); };
  EXPECT_THROW(fill(), internal_error);
}

// The fixed fields of the diagnostics file: the value as Fw.d writes it
// when it fits, else one blank and the value in its own width.
TEST(Ffmt, KeyFieldsWidenForAValueTheyCannotHold) {
  struct {
    int w, d;
    double v;
    const char* want;
  } cases[] = {
      {7, 3, 130.93, "130.930"},            // fits exactly: as Fw.d
      {7, 3, 1309.3, " 1309.300"},          // F7.3 would be asterisks
      {8, 2, -123456.789, " -123456.79"},
      {10, 2, 1.5e12, " 1500000000000.00"},
      {5, 3, 0.5, "0.500"},
      {8, 3, 2.5e70, " 0.250E+71"},         // past the fixed form's reach
  };
  for (const auto& c : cases) {
    fline l;
    l.fk(c.w, c.d, c.v);
    EXPECT_STREQ(l.c_str(), c.want) << c.w << "." << c.d << " " << c.v;
  }
  // Non-finite values stay asterisks: they are no value at all.
  fline l;
  l.fk(7, 3, std::numeric_limits<double>::infinity()).a("|").fk(5, 1, std::nan(""));
  EXPECT_STREQ(l.c_str(), "*******|*****");
  // Two overflowing fields in a row stay apart.
  l.clear().fk(6, 1, 123456.0).fk(6, 1, 654321.0);
  EXPECT_STREQ(l.c_str(), " 123456.0 654321.0");
}

// A file name in a message: C0 controls and DEL escaped, every other byte
// (UTF-8 among them) as it is; a name with controls past its columns is
// cut with "...", so that a line with two such names keeps to its capacity.
TEST(Ffmt, FileNamesShowControlsEscaped) {
  struct {
    std::string name, shown;
  } cases[] = {
      {"plain/name.dat", "plain/name.dat"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f\x01", "del\\x7f\\x01"},
      {"caf\xc3\xa9 \xe2\x82\xac\\x.dat", "caf\xc3\xa9 \xe2\x82\xac\\x.dat"},
      // a long name without controls is shown whole
      {std::string(300, 'a'), std::string(300, 'a')},
      // one of 64 escapes is 256 columns, shown whole; one more is cut
      {std::string(64, '\x1b'), [] {
         std::string t;
         for (int k = 0; k < 64; ++k) t += "\\x1b";
         return t;
       }()},
      {std::string(65, '\x1b'), [] {
         std::string t;
         for (int k = 0; k < 63; ++k) t += "\\x1b";
         return t + "...";
       }()},
  };
  for (const auto& c : cases) {
    fline l;
    l.a("<").fn(c.name.data(), static_cast<int>(c.name.size())).a(">");
    EXPECT_EQ(std::string(l.b, l.n), "<" + c.shown + ">");
  }
  const std::string ctl(256, '\x01');
  fline l;
  l.a(" Check ").fn(ctl.data(), 256).a(" to see which files of ").fn(ctl.data(), 256).a(".");
  EXPECT_LE(l.n, fline::cap);
}

}  // namespace
}  // namespace tvka
