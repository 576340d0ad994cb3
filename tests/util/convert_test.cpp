/*
 * Checks conversions between text and numbers or dates, and the date arithmetic, mostly by tables
 * of inputs with expected results. Text positions are 1-based and passed by reference: a
 * successful call leaves the position one past the last character used, and a refused one leaves
 * it where it was. Since a refused number also reads as 0, the position is what tells it from a
 * real zero. The fixture captures the screen and error file, which the failed write reads back. A
 * date is a year and a period, and the number of periods per year travels separately.
 */
#include "util/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture.h"

namespace tvka {
namespace {

using Convert = testing::Captured;

i32 len32(const char* s) { return static_cast<i32>(std::strlen(s)); }

// The result is the 1-based position of the last character that is not a space, so the blank
// inside "x y" counts and the text gives 3.
TEST_F(Convert, Nblank) {
  EXPECT_EQ(nblank("ab  ", 4), 2);
  EXPECT_EQ(nblank("    ", 4), 0);
  EXPECT_EQ(nblank("ab\t", 3), 3);  // a tab is used
  EXPECT_EQ(nblank("", 0), 0);
  ftext<8> t;
  t.set("x y");
  EXPECT_EQ(nblank(t), 3);
}

// The count selects leading characters to overwrite; zero or a negative count leaves the text
// alone.
TEST_F(Convert, Setchr) {
  ftext<5> t;
  t.set("abcde");
  setchr('*', 3, t);
  EXPECT_EQ(std::string(t.c, 5), "***de");
  setchr('-', 0, t);
  setchr('-', -2, t);
  EXPECT_EQ(std::string(t.c, 5), "***de");
}

TEST_F(Convert, ItocWritesAndMoves) {
  // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int.
  // Its magnitude does not fit either, so this row catches a writer that simply negates.
  struct C { i32 k; const char* out; } cs[] = {
      {0, "0"}, {-45, "-45"}, {123, "123"}, {2147483647, "2147483647"},
      {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& c : cs) {
    char b[16];
    // The dots expose a write past the number: -45 from position 3 fills columns 3 to 5, pos
    // becomes 6, and column 6 must still be a dot.
    std::memset(b, '.', sizeof b);
    i32 pos = 3;
    itoc(c.k, b, 16, pos);
    EXPECT_EQ(std::string(b + 2, static_cast<std::size_t>(pos - 3)), c.out);
    EXPECT_EQ(b[pos - 1], '.');
  }
}

TEST_F(Convert, ItocWithoutRoomStopsTheRun) {
  char b[5] = {'a', 'b', 'c', ' ', ' '};
  // Position 4 of 5 leaves two columns, one too few for the three digits of 123.
  i32 pos = 4;
  EXPECT_THROW(itoc(123, b, 5, pos), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(std::string(b, 5), "abc  ");  // nothing written
  EXPECT_EQ(screen(), " Error:  Can't write 123 in 5 spaces\n");
  EXPECT_EQ(errfile(), " Error:  Can't write 123 in 5 spaces\n");
}

struct IntCase {
  const char* s;
  i32 pos0;
  i32 value;
  i32 pos;  // after
};

// A sign without digits is no number, so "+" returns 0 and pos stays at 1. Reading may start
// inside the text: "ab12cd" from 3 gives 12 and stops at the c, position 5.
TEST_F(Convert, Ctoi) {
  const IntCase cs[] = {
      {"42", 1, 42, 3},           {"+7", 1, 7, 3},
      {"-12a", 1, -12, 4},        {"+", 1, 0, 1},
      {"-x", 1, 0, 1},            {"", 1, 0, 1},
      {"ab12cd", 3, 12, 5},       {"007", 1, 7, 4},
      {"2147483647", 1, 2147483647, 11},
      {"-2147483648", 1, -2147483647 - 1, 12},
      // out of range: no wrap-around, the text is not a number
      {"2147483648", 1, 0, 1},    {"-2147483649", 1, 0, 1},
      {"99999999999999999999999", 1, 0, 1},
      {"x123456789012345678901234567890", 2, 0, 2},
  };
  for (const auto& c : cs) {
    i32 pos = c.pos0;
    EXPECT_EQ(ctoi(c.s, len32(c.s), pos), c.value) << c.s;
    EXPECT_EQ(pos, c.pos) << c.s;
  }
  // the reader stops at the declared length
  i32 pos = 1;
  EXPECT_EQ(ctoi("12345", 3, pos), 123);
  EXPECT_EQ(pos, 4);
}

struct RealCase {
  const char* s;
  double value;
  i32 pos;  // after, reading from 1
};

// The letters e, E, D and the caret all introduce a power of ten, so "2^4" is 20000. An exponent
// without digits is not consumed: "3e+x" gives 3 and stops at the e, position 2. Underflow is
// accepted as 0 with the text consumed, while overflow is refused.
TEST_F(Convert, Ctod) {
  const RealCase cs[] = {
      {"12", 12.0, 3},          {"-3.5", -3.5, 5},      {".5", 0.5, 3},
      {"5.", 5.0, 3},           {"7.", 7.0, 3},         {"1e3", 1000.0, 4},
      {"1.5D-2", 0.015, 7},     {"2^4", 20000.0, 4},    {"1990.jan", 1990.0, 6},
      {".", 0.0, 1},            {"-", 0.0, 1},          {"+.", 0.0, 1},
      {"3e", 3.0, 2},           {"3e+", 3.0, 2},        {"3e+x", 3.0, 2},
      {"1.5e2", 150.0, 6},      {"-.25", -0.25, 5},     {"1E+2,", 100.0, 5},
      {"0.1", 0.1, 4},          {"123.456", 123.456, 8},
      {"2.5e-3x", 0.0025, 7},   {"1e-400", 0.0, 7},
      // out of range: an input error, never an infinity
      {"1e999", 0.0, 1},        {"-1e309", 0.0, 1},
      {"1e99999999999", 0.0, 1},
      {"1.7976931348623157e308", 1.7976931348623157e308, 23},
  };
  for (const auto& c : cs) {
    i32 pos = 1;
    const double v = ctod(c.s, len32(c.s), pos);
    EXPECT_TRUE(std::isfinite(v)) << c.s;
    // The comparison is exact, so the reader must produce the very double that the compiler makes
    // of the same literal.
    EXPECT_EQ(v, c.value) << c.s;
    EXPECT_EQ(pos, c.pos) << c.s;
  }
  // a long digit string: a finite value, or an input error once it is too large
  std::string big(300, '9');
  i32 pos = 1;
  double v = ctod(big.data(), static_cast<i32>(big.size()), pos);
  EXPECT_DOUBLE_EQ(v, 1e300);
  EXPECT_EQ(pos, 301);
  big.assign(400, '9');
  pos = 1;
  v = ctod(big.data(), static_cast<i32>(big.size()), pos);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(pos, 1);
  // This value is far below the smallest double, yet it is a valid number: the result is 0 and all
  // 2003 characters are consumed.
  big = "0." + std::string(2000, '0') + "1";
  pos = 1;
  v = ctod(big.data(), static_cast<i32>(big.size()), pos);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(pos, static_cast<i32>(big.size()) + 1);
  // Leading zeros add nothing to the magnitude, so 504 characters still read as 12.5.
  big = std::string(500, '0') + "12.5";
  pos = 1;
  EXPECT_EQ(ctod(big.data(), static_cast<i32>(big.size()), pos), 12.5);
}

struct DateCase {
  const char* s;
  // Periods per year: 12 also admits month names, 4 takes numbers from 1 to 4, and 1 reads a year
  // alone and returns period 0.
  i32 sp;
  bool ok;
  i32 year, period;
  i32 pos;  // after, reading from 1 (1 when refused)
};

TEST_F(Convert, Ctodat) {
  const DateCase cs[] = {
      {"1990.3", 12, true, 1990, 3, 7},     {"1990.03", 12, true, 1990, 3, 8},
      {"1990.mar", 12, true, 1990, 3, 9},   {"1990.Mar", 12, true, 1990, 3, 9},
      {"1990.MAR", 12, true, 1990, 3, 9},   {"1990.dec,", 12, true, 1990, 12, 9},
      {"1990.3", 4, true, 1990, 3, 7},      {"1990.mar", 4, false, 0, 0, 1},
      {"1990", 1, true, 1990, 0, 5},        {"1990.13", 12, false, 0, 0, 1},
      {"1990.", 12, false, 0, 0, 1},        {"1990", 12, false, 0, 0, 1},
      {"-5.1", 12, false, 0, 0, 1},         {"1990.0", 4, false, 0, 0, 1},
      {"1990.5", 4, false, 0, 0, 1},        {"1990.xyz", 12, false, 0, 0, 1},
      // the month stands alone
      {"1990.marzipan", 12, false, 0, 0, 1}, {"1990.mar1", 12, false, 0, 0, 1},
      {"1990.ma", 12, false, 0, 0, 1},
      // the point is optional before a month, and a last-character point
      // is not passed over; the year 0 is a valid year
      {"1990mar", 12, true, 1990, 3, 8},    {"1990.", 1, true, 1990, 0, 5},
      {"1990.12", 12, true, 1990, 12, 8},   {"1990.jan", 1, false, 0, 0, 1},
      {"0.1", 12, true, 0, 1, 4},           {"1990.4 ", 4, true, 1990, 4, 7},
      // no year: no date
      {".mar", 12, false, 0, 0, 1},         {"", 1, false, 0, 0, 1},
      {"abc", 1, false, 0, 0, 1},
      {"99999999999.1", 12, false, 0, 0, 1},
      // full month names in any case; no other word after the point
      {"1990.January", 12, true, 1990, 1, 13}, {"1990.SEPTEMBER", 12, true, 1990, 9, 15},
      {"1990.may", 12, true, 1990, 5, 9},      {"1990.dEcEmBeR,", 12, true, 1990, 12, 14},
      {"1990.janx", 12, false, 0, 0, 1},       {"1990.sept", 12, false, 0, 0, 1},
      {"1990.june", 4, false, 0, 0, 1},        {"1990.Januaryx", 12, false, 0, 0, 1},
      // years a series can have: 0 to 9999
      {"9999.dec", 12, true, 9999, 12, 9},     {"10000.jan", 12, false, 0, 0, 1},
      {"1234567.1", 4, false, 0, 0, 1},        {"200000000", 1, false, 0, 0, 1},
  };
  for (const auto& c : cs) {
    idate d{{-1, -1}};
    // Starting from the opposite of the expected answer makes a call that never sets ok fail the
    // test.
    bool ok = !c.ok;
    i32 pos = 1;
    ctodat(c.s, len32(c.s), c.sp, pos, d, ok);
    EXPECT_EQ(ok, c.ok) << c.s << " sp " << c.sp;
    EXPECT_EQ(pos, c.pos) << c.s << " sp " << c.sp;
    // For refused text the zeros in the table are only fillers, and the date is not compared.
    if (c.ok) {
      EXPECT_EQ(d(1), c.year) << c.s;
      EXPECT_EQ(d(2), c.period) << c.s;
    }
  }
}

TEST_F(Convert, Wrtdat) {
  struct C { i32 y, p, sp; const char* out; } cs[] = {
      {1990, 1, 12, "1990.Jan"}, {1990, 12, 12, "1990.Dec"}, {2001, 4, 4, "2001.4"},
      {2001, 0, 1, "2001"},      {5, 2, 6, "5.2"},
      // the furthest a date moves from an accepted year still fits 10
      {10069, 12, 12, "10069.Dec"}, {-100, 12, 12, "-100.Dec"},
  };
  for (const auto& c : cs) {
    ftext<10> b;
    b.blank();
    i32 len = 0;
    const idate d{{c.y, c.p}};
    wrtdat(d, c.sp, b, len);
    EXPECT_EQ(std::string(b.c, static_cast<std::size_t>(len)), c.out);
  }
  // "1990.Jan" needs eight characters and this buffer has three, so the run stops instead of
  // cutting the date.
  ftext<3> small;
  i32 len = 0;
  EXPECT_THROW(wrtdat(idate{{1990, 1}}, 12, small, len), run_abort);
}

// Dates before year 0 need division that rounds down. For 1990.1 with 4 periods and k = -7962, the
// count is 1990 * 4 + 0 - 7962 = -2, which is year -1 and remainder 2, hence period 3. Division
// towards zero would give year 0.
TEST_F(Convert, AddateAndDfdate) {
  struct C { i32 y, p, sp, k, ny, np; } cs[] = {
      {1990, 12, 12, 1, 1991, 1},  {1991, 1, 12, -1, 1990, 12}, {1990, 4, 4, -8, 1988, 4},
      {0, 1, 12, -1, -1, 12},      {0, 1, 12, -13, -2, 12},     {0, 2, 12, -13, -1, 1},
      {1990, 5, 12, 0, 1990, 5},   {1990, 3, 1, 5, 1995, 0},    {1990, 1, 12, 840, 2060, 1},
      {1990, 1, 4, -7962, -1, 3},  {2000, 6, 6, 13, 2003, 1},
  };
  for (const auto& c : cs) {
    const idate d{{c.y, c.p}};
    idate nd{{0, 0}};
    addate(d, c.sp, c.k, nd);
    EXPECT_EQ(nd(1), c.ny) << c.y << "." << c.p << " + " << c.k;
    EXPECT_EQ(nd(2), c.np) << c.y << "." << c.p << " + " << c.k;
    // Subtracting the old date from the new one must give back k, so the two functions have to
    // count periods alike, across year 0 as well.
    if (c.sp > 1) {
      i32 k = 0;
      dfdate(nd, d, c.sp, k);
      EXPECT_EQ(k, c.k);
    }
  }
  // Source and result are the same object here, so addate must not read a part that it has already
  // overwritten.
  idate same{{1990, 12}};
  addate(same, 12, 2, same);
  EXPECT_EQ(same(1), 1991);
  EXPECT_EQ(same(2), 2);
  i32 k = 0;
  dfdate(idate{{1991, 2}}, idate{{1990, 11}}, 12, k);
  EXPECT_EQ(k, 3);
  dfdate(idate{{1990, 1}}, idate{{1990, 4}}, 4, k);
  EXPECT_EQ(k, -3);
  // With one period per year the periods 7 and 1 are ignored and only the years are subtracted.
  dfdate(idate{{1995, 7}}, idate{{1990, 1}}, 1, k);
  EXPECT_EQ(k, 5);
  // no periods to divide by: counted in years
  addate(idate{{1990, 0}}, 0, 3, same);
  EXPECT_EQ(same(1), 1993);
  // a distance beyond any 32-bit count is held at its bound, never wrapped
  dfdate(idate{{2000000000, 1}}, idate{{0, 1}}, 12, k);
  EXPECT_EQ(k, 2147483647);
  dfdate(idate{{0, 1}}, idate{{2000000000, 1}}, 12, k);
  // The lower bound is the negative of the upper one, not the smallest 32-bit value, so swapping
  // the dates only changes the sign.
  EXPECT_EQ(k, -2147483647);
  dfdate(idate{{9999, 12}}, idate{{0, 1}}, 12, k);
  EXPECT_EQ(k, 9999 * 12 + 11);
  // A large period count can overflow too: two years of 2000000000 periods make 4000000000, which
  // is held at the bound.
  dfdate(idate{{3, 1}}, idate{{1, 1}}, 2000000000, k);
  EXPECT_EQ(k, 2147483647);
}

// A period must lie between 1 and the periods per year, except that with one per year it is not
// looked at, so 77 passes. Negative years are refused although addate can produce them, so a
// shifted date may fail this check.
TEST_F(Convert, Isdate) {
  EXPECT_TRUE(isdate(idate{{1990, 12}}, 12));
  EXPECT_FALSE(isdate(idate{{1990, 13}}, 12));
  EXPECT_FALSE(isdate(idate{{1990, 0}}, 4));
  EXPECT_TRUE(isdate(idate{{1990, 0}}, 1));
  EXPECT_TRUE(isdate(idate{{1990, 77}}, 1));
  EXPECT_TRUE(isdate(idate{{0, 1}}, 12));
  EXPECT_FALSE(isdate(idate{{-1, 12}}, 12));
}

}  // namespace
}  // namespace tvka
