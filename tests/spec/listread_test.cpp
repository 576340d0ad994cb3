// List-directed reading: separators, empty items, repeats, "/", quoted
// texts, numbers and what is not a number; statements and records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "spec/listread.h"
#include "tests/util/tmpbase.h"
#include "util/fio.h"

namespace tvka {
namespace {

// One expected outcome of reading a real: its status and, for lr_ok, the
// value; for an empty item the target keeps its sentinel.
struct item {
  lrstat s;
  double v;
};

constexpr double keep = -4242.0;
const item eof{lr_eof, keep};
const item nul{lr_null, keep};
const item sla{lr_slash, keep};
const item err{lr_err, keep};
item ok(double v) { return {lr_ok, v}; }

struct rcase {
  const char* text;
  std::vector<item> items;
};

TEST(ListRead, RealsFromOneRecord) {
  const rcase cases[] = {
      {"1 2.5,3", {ok(1), ok(2.5), ok(3), eof}},
      {"  1\t\t2  ", {ok(1), ok(2), eof}},
      {"1,,3", {ok(1), nul, ok(3), eof}},
      {"1 , , 3", {ok(1), nul, ok(3), eof}},
      {",5", {nul, ok(5), eof}},
      {",,", {nul, nul, eof}},
      {"1,", {ok(1), eof}},
      {"3*0.5 1", {ok(0.5), ok(0.5), ok(0.5), ok(1), eof}},
      {"2* 7", {nul, nul, ok(7), eof}},
      {"2*,7", {nul, nul, ok(7), eof}},
      {"1 / 2", {ok(1), sla, sla, sla}},
      {"1,/2", {ok(1), sla, sla}},
      {"/", {sla, sla}},
      {"1e3 -2.5D-1 1.5+2 .5 5. +7 1.25e+01 2Q1 1E-400",
       {ok(1000), ok(-0.25), ok(150), ok(0.5), ok(5), ok(7), ok(12.5), ok(20), ok(0.0), eof}},
      {"1/2", {ok(1), sla}},
      {"1\r", {ok(1), eof}},
      {"abc", {err}},
      {"1.2.3", {err}},
      {"1e", {err}},
      {"1e+", {err}},
      {"-", {err}},
      {".", {err}},
      {"1990.jan", {err}},
      {"0*5", {err}},
      {"x*5", {err}},
      {"'5'", {err}},
      {"1e999", {err}},
      {"nan inf", {err}},
      {"3*abc", {err}},
      {"", {eof}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.text + "]");
    lread r;
    r.ontext(c.text, static_cast<i32>(std::string(c.text).size()));
    r.start();
    for (std::size_t k = 0; k < c.items.size(); ++k) {
      double x = keep;
      lrstat s = r.real(x);
      ASSERT_EQ(s, c.items[k].s) << "item " << k;
      if (s == lr_ok)
        EXPECT_DOUBLE_EQ(x, c.items[k].v) << "item " << k;
      else
        EXPECT_EQ(x, keep) << "item " << k << " changed its target";
    }
  }
}

TEST(ListRead, Integers) {
  struct {
    const char* text;
    lrstat s;
    i32 v;
  } cases[] = {
      {"12", lr_ok, 12},          {"-3", lr_ok, -3},        {"+4", lr_ok, 4},
      {"2147483647", lr_ok, 2147483647}, {"-2147483648", lr_ok, -2147483647 - 1},
      {"2147483648", lr_err, 0},  {"99999999999", lr_err, 0}, {"1.5", lr_err, 0},
      {"1e2", lr_err, 0},         {"+", lr_err, 0},         {"", lr_eof, 0},
      {",", lr_null, 0},          {"2*9", lr_ok, 9},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    lread r;
    r.ontext(c.text, static_cast<i32>(std::string(c.text).size()));
    r.start();
    i32 k = -77;
    EXPECT_EQ(r.integer(k), c.s);
    EXPECT_EQ(k, c.s == lr_ok ? c.v : -77);
  }
}

TEST(ListRead, Texts) {
  struct {
    const char* text;
    std::vector<std::string> want;  // items read with a 12-character target
  } cases[] = {
      {"'ipi series' next", {"ipi series", "next"}},
      {"'it''s' \"say \"\"hi\"\"\"", {"it's", "say \"hi\""}},
      {"abc,def", {"abc", "def"}},
      {"'a,b/c'", {"a,b/c"}},
      {"'a much longer title than twelve'", {"a much longe"}},
      {"2*'x y'", {"x y", "x y"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    lread r;
    r.ontext(c.text, static_cast<i32>(std::string(c.text).size()));
    r.start();
    for (auto& w : c.want) {
      char out[12];
      i32 n = 0;
      ASSERT_EQ(r.text(out, 12, n), lr_ok);
      EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), w);
      for (i32 j = n; j < 12; ++j) EXPECT_EQ(out[j], ' ');
    }
  }
  lread r;
  r.ontext("'open", 5);
  r.start();
  char out[8];
  i32 n = 0;
  EXPECT_EQ(r.text(out, 8, n), lr_err);  // a quote never closed
  r.ontext("'ab'c", 5);
  r.start();
  EXPECT_EQ(r.text(out, 8, n), lr_err);  // text right after the closing quote
}

class ListReadFile : public ::testing::Test {
 protected:
  static constexpr int unit = 33;
  std::string path;
  void open(const std::string& text) {
    path = ::tvka::testing::tmpbase() + "listread_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    ASSERT_TRUE(uopen(unit, path.c_str(), -1, 'r'));
  }
  void TearDown() override {
    uclose(unit);
    std::remove(path.c_str());
  }
};

TEST_F(ListReadFile, AStatementReadsAcrossRecordsAndTheNextStartsAFreshOne) {
  open("1 2 3\n4\n\n5 6\n7 8\n");
  lread r;
  r.onunit(unit);
  r.start();
  double a = 0, b = 0;
  ASSERT_EQ(r.real(a), lr_ok);
  ASSERT_EQ(r.real(b), lr_ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  r.start();  // the 3 left on the first line is passed over
  ASSERT_EQ(r.real(a), lr_ok);
  ASSERT_EQ(r.real(b), lr_ok);  // the blank line is only blanks
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  r.start();
  ASSERT_EQ(r.real(a), lr_ok);
  EXPECT_EQ(a, 7);
  r.start();
  EXPECT_EQ(r.real(a), lr_eof);
}

TEST_F(ListReadFile, CommaAtALineEndAndOnTheNextLine) {
  open("1,\n,2\n3,\n4\n");
  lread r;
  r.onunit(unit);
  r.start();
  std::vector<item> want = {ok(1), nul, ok(2), ok(3), ok(4), eof};
  for (std::size_t k = 0; k < want.size(); ++k) {
    double x = keep;
    ASSERT_EQ(r.real(x), want[k].s) << k;
    EXPECT_EQ(x, want[k].v) << k;
  }
}

TEST_F(ListReadFile, SlashEndsOnlyItsStatement) {
  open("1 / 2\n3\n");
  lread r;
  r.onunit(unit);
  r.start();
  double x = 0;
  ASSERT_EQ(r.real(x), lr_ok);
  EXPECT_EQ(r.real(x), lr_slash);
  EXPECT_EQ(r.real(x), lr_slash);
  r.start();
  ASSERT_EQ(r.real(x), lr_ok);
  EXPECT_EQ(x, 3);
}

TEST_F(ListReadFile, SkipRecordsAndQuotedTextOverALineEnd) {
  open("head\n---\n'two\nlines' 5\n");
  lread r;
  r.onunit(unit);
  EXPECT_TRUE(r.skiprec());
  EXPECT_TRUE(r.skiprec());
  r.start();
  char t[10];
  i32 n = 0;
  ASSERT_EQ(r.text(t, 10, n), lr_ok);
  EXPECT_EQ(std::string(t, static_cast<std::size_t>(n)), "twolines");
  double x = 0;
  ASSERT_EQ(r.real(x), lr_ok);
  EXPECT_EQ(x, 5);
  EXPECT_FALSE(r.skiprec());
}

TEST_F(ListReadFile, AVeryLongLineIsReadWhole) {
  std::string s;
  for (int i = 1; i <= 3000; ++i) s += std::to_string(i) + " ";
  open(s + "\n");
  lread r;
  r.onunit(unit);
  r.start();
  double x = 0;
  for (int i = 1; i <= 3000; ++i) {
    ASSERT_EQ(r.real(x), lr_ok) << i;
    ASSERT_EQ(x, i);
  }
  EXPECT_EQ(r.real(x), lr_eof);
}

// A NUL byte ends the reading with an error wherever it stands, and a
// number's item longer than any number stops where it outgrows the token:
// neither reads on to the end of a file with no separator.
TEST_F(ListReadFile, NulsAndEndlessItemsStopTheReading) {
  struct {
    std::string text;
    int skip;  // records passed over first (skiprec)
    bool isnum;
  } cases[] = {
      {std::string("1 2\0\0\0 3\n", 10), 0, true},        // after two values
      {std::string("\0\0\0\0\0\0\0\0\0\0", 10), 0, false},  // a text of NULs
      {std::string("h\0ead\n", 7) + std::string(3000, '\0'), 1, true},  // in a heading
      {std::string("'ab\0cd' 1", 10), 0, false},              // in a quoted text
      {std::string(100000, 'x') + " 5\n", 0, true},           // no number
      {std::string(100000, '7') + " 5\n", 0, true},           // past any number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    open(c.text);
    lread r;
    r.onunit(unit);
    for (int k = 0; k < c.skip; ++k) EXPECT_TRUE(r.skiprec());
    r.start();
    lrstat s = lr_ok;
    for (int k = 0; k < 3 && s == lr_ok; ++k) {
      double x = 0;
      char t[8];
      i32 n = 0;
      s = c.isnum ? r.real(x) : r.text(t, 8, n);
    }
    EXPECT_EQ(s, lr_err);
    // the reading stopped well before the end of the file
    EXPECT_LT(std::ftell(ufile(unit)), 1000L);
    uclose(unit);
  }
}

// A record passed over before a NUL or a long token reads as it always did.
TEST_F(ListReadFile, LongTextsAndRecordsPassedOverStillRead) {
  open(std::string(5000, 'x') + "\n7\n'" + std::string(3000, 'y') + "' 8\n");
  lread r;
  r.onunit(unit);
  r.start();
  char t[8];
  i32 n = 0;
  ASSERT_EQ(r.text(t, 8, n), lr_ok);  // a long text keeps its first characters
  EXPECT_EQ(std::string(t, 8), "xxxxxxxx");
  r.start();
  double x = 0;
  ASSERT_EQ(r.real(x), lr_ok);
  EXPECT_EQ(x, 7);
  r.start();
  ASSERT_EQ(r.text(t, 8, n), lr_ok);
  EXPECT_EQ(std::string(t, 8), "yyyyyyyy");
  ASSERT_EQ(r.real(x), lr_ok);
  EXPECT_EQ(x, 8);
}

}  // namespace
}  // namespace tvka
