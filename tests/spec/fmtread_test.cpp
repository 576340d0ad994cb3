// Formatted reading: which format texts are accepted, how fields read
// (implied decimals, blanks, exponents), and how a format runs over records
// (groups, reversion, skips, tabs, record breaks, short records).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "spec/fmtread.h"

namespace tvka {
namespace {

TEST(FmtRead, FormatTexts) {
  const char* good[] = {
      "(6f12.0)", "(12F6.2)", " ( 12 f 6 . 2 ) ", "(a8,i2,10x,12e16.10,18x)",
      "(4(12x,f6.1),i2,a6)", "(6f12.1/8x,6f12.1)", "(e12.4e3,d10.2,g8.1,es12.3,en12.3)",
      "(i4.2,a,t10,tl2,tr3,:,2/)", "(x,f3.0)", "(1(2(3(4(5(6(7(8(f1.0)))))))))",
      "(99999f6.2)", "(f4096.0)",
  };
  for (const char* f : good) {
    fmtprg p;
    EXPECT_TRUE(fmtcmp(f, static_cast<i32>(std::string(f).size()), p)) << f;
  }
  const char* bad[] = {
      "",           "6f12.0",        "(6f12.0",     "(6f12.0))",   "(6f12)",
      "(f0.2)",     "(0f6.2)",       "(10x)",       "(/)",         "(6q12.0)",
      "('abc',f6.2)", "(3hABC,f6.2)", "(3p,f6.2)",  "(i)",         "(f6.2,bz)",
      "(100000f6.2)", "(f4097.0)",   "(t0,f6.2)",   "(2:f6.2)",    "(f6.2)x",
      "(1(2(3(4(5(6(7(8(9(f1.0))))))))))", "(e12.4e0)", "(f6.)", "(f.2)",
      "(f6.2,2(1x))", "(a8,3(2x,/))",  // the part used again reads nothing
  };
  for (const char* f : bad) {
    fmtprg p;
    EXPECT_FALSE(fmtcmp(f, static_cast<i32>(std::string(f).size()), p)) << f;
  }
  // more descriptors than the program holds
  std::string many = "(";
  for (int k = 0; k < fmxops; ++k) many += "f1.0,";
  many += "f1.0)";
  fmtprg p;
  EXPECT_FALSE(fmtcmp(many.c_str(), static_cast<i32>(many.size()), p));
}

TEST(FmtRead, RealFields) {
  struct {
    const char* field;
    int d;
    bool ok;
    double v;
  } cases[] = {
      {"  1234", 2, true, 12.34},   {"  1234", 0, true, 1234},  {"  12.5", 2, true, 12.5},
      {"      ", 3, true, 0.0},     {" -1234", 1, true, -123.4}, {"1 2 3 ", 0, true, 123},
      {"  1.5E2", 0, true, 150},    {"  15E2", 1, true, 150},   {" 1.5D-1", 4, true, 0.15},
      {"  1.5+2", 0, true, 150},    {"  1.5-2", 0, true, 0.015}, {"  .5", 0, true, 0.5},
      {"  12x", 0, false, 0},       {" 1.2.3", 0, false, 0},    {"  -", 0, false, 0},
      {"  1E", 0, false, 0},        {"1\t2", 0, false, 0},       {"1E999", 0, false, 0},
      {"   0.1200000000E+03", 10, true, 120.0},
      {"          120000", 10, true, 0.000012},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.field);
    double x = -1;
    i32 w = static_cast<i32>(std::string(c.field).size());
    ASSERT_EQ(fmfreal(c.field, w, c.d, x), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(x, c.v);
    }
  }
}

TEST(FmtRead, IntegerFields) {
  struct {
    const char* field;
    bool ok;
    i32 v;
  } cases[] = {{"  90", true, 90}, {"    ", true, 0}, {" -5 ", true, -5}, {" 1 9", true, 19},
               {"1.0 ", false, 0}, {" 9a ", false, 0}};
  for (auto& c : cases) {
    i32 k = -1;
    EXPECT_EQ(fmfint(c.field, 4, k), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(k, c.v) << c.field;
    }
  }
}

struct reader {
  fmtprg p;
  fmtrd r;
  std::string text;
  reader(const char* fmt, std::string t) : text(std::move(t)) {
    EXPECT_TRUE(fmtcmp(fmt, static_cast<i32>(std::string(fmt).size()), p)) << fmt;
    r.ontext(text.c_str(), static_cast<i32>(text.size()), p);
    r.start();
  }
  // Reals until the end of the input or an error (at most n).
  std::vector<double> reals(int n, lrstat* last = nullptr) {
    std::vector<double> v;
    lrstat s = lr_ok;
    for (int k = 0; k < n; ++k) {
      double x;
      s = r.real(x);
      if (s != lr_ok) break;
      v.push_back(x);
    }
    if (last) *last = s;
    return v;
  }
};

TEST(FmtRead, ReversionToTheLastOutermostGroup) {
  // the label is read once; further records restart at 2(f2.0)
  reader a("(a2,2(f2.0))", "AB 1 2\n 3 4\n 5\n");
  char lab[2];
  i32 n;
  ASSERT_EQ(a.r.text(lab, 2, n), lr_ok);
  EXPECT_EQ(std::string(lab, 2), "AB");
  lrstat s;
  EXPECT_EQ(a.reals(10, &s), (std::vector<double>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(s, lr_eof);
  // without groups the whole format is used again
  reader b("(3f2.0)", " 1 2 3\n 4 5 6\n");
  EXPECT_EQ(b.reals(10), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(FmtRead, SkipsTabsAndRecordBreaks) {
  // "12   34": 3x skips the blanks, t2 goes back to "2 ", tl3 to column 1,
  // tr1 to the blank of column 3
  reader a("(f2.0,3x,f2.0,t2,f2.0,tl3,f1.0,tr1,f1.0/f3.1)", "12   34\n567\n");
  EXPECT_EQ(a.reals(6), (std::vector<double>{12, 34, 2, 1, 0, 56.7}));
  // a record break at the very start passes over the first record
  reader b("(/f3.0)", "111\n222\n");
  EXPECT_EQ(b.reals(1), (std::vector<double>{222}));
  // "3/" passes over three records
  reader c("(f1.0,3/,f1.0)", "1\n2\n3\n4\n");
  EXPECT_EQ(c.reals(2), (std::vector<double>{1, 4}));
}

TEST(FmtRead, ShortRecordsReadAsBlanksAndStatementsStartFreshRecords) {
  reader a("(3f4.1)", "  11\n  22  33  44\n");
  std::vector<double> v = a.reals(3);
  EXPECT_EQ(v, (std::vector<double>{1.1, 0.0, 0.0}));
  a.r.start();  // a new statement reads the next record
  EXPECT_EQ(a.reals(3), (std::vector<double>{2.2, 3.3, 4.4}));
  a.r.start();
  double x;
  EXPECT_EQ(a.r.real(x), lr_eof);
}

TEST(FmtRead, BlankFieldsAreMarked) {
  // a written zero, a blank field, a field past the end of the record
  reader a("(3f4.1)", " 0.0    \n");
  const bool blank[] = {false, true, true};
  for (bool b : blank) {
    double x = -1;
    ASSERT_EQ(a.r.real(x), lr_ok);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(a.r.blankfld(), b);
  }
}

TEST(FmtRead, ItemOfTheWrongKindIsAnError) {
  // An integer field holds a real's value (record formats read integer
  // fields), but a text field holds no number.
  reader a("(i4,f4.0)", "1990  12\n");
  double x;
  EXPECT_EQ(a.r.real(x), lr_ok);
  EXPECT_EQ(x, 1990.0);
  EXPECT_EQ(a.r.real(x), lr_ok);
  EXPECT_EQ(x, 12.0);
  reader c("(a4)", "abcd\n");
  EXPECT_EQ(c.r.real(x), lr_err);
  reader b("(a4)", "abcd\n");
  i32 k;
  EXPECT_EQ(b.r.integer(k), lr_err);
}

TEST(FmtRead, TextFieldsNarrowerAndWiderThanTheTarget) {
  reader a("(a8,a3,a)", "ABCDEFGHijkXY\n");
  char t[6];
  i32 n;
  ASSERT_EQ(a.r.text(t, 6, n), lr_ok);
  EXPECT_EQ(std::string(t, 6), "CDEFGH");  // the rightmost characters of a wider field
  ASSERT_EQ(a.r.text(t, 6, n), lr_ok);
  EXPECT_EQ(std::string(t, 6), "ijk   ");
  ASSERT_EQ(a.r.text(t, 2, n), lr_ok);  // A alone: as wide as the target
  EXPECT_EQ(std::string(t, 2), "XY");
}

TEST(FmtRead, CarriageReturnsAndVeryLongRecords) {
  reader a("(2f2.0)", " 1 2\r\n 3 4\r\n");
  EXPECT_EQ(a.reals(4), (std::vector<double>{1, 2, 3, 4}));
  std::string big(fmxcol + 10, ' ');
  big += "\n";
  reader b("(f2.0)", big);
  double x;
  EXPECT_EQ(b.r.real(x), lr_err);  // never a silently cut record
  // a record too long that is only passed over leaves the next one whole
  reader c("(/,f2.0)", big + " 7\n");
  EXPECT_EQ(c.reals(2), (std::vector<double>{7}));
  reader d("(f2.0)", std::string(fmxcol + 10, '1') + "\n 7\n");
  EXPECT_EQ(d.r.real(x), lr_err);
}

TEST(FmtRead, RepeatedSkipsCannotHangTheReader) {
  auto t0 = std::chrono::steady_clock::now();
  reader a("(f1.0,9999(9999(9999x)),f1.0)", "1\n2\n");
  double x;
  EXPECT_EQ(a.r.real(x), lr_ok);
  EXPECT_EQ(a.r.real(x), lr_err);
  double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(sec, 5.0);
}

}  // namespace
}  // namespace tvka
