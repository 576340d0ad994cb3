// The argument and value readers on small cases.
#include <cstring>
#include <string>
#include <vector>

#include "spec/readers.h"
#include "tests/spec/speclex.h"
#include "util/lists.h"

namespace tvka::testing {
namespace {

// Holds the targets and flags that the reader calls share. Most readers take two flags: ok tells
// whether this value was good, ok2 is the one a caller carries through the whole input. The
// targets have 10 slots, the same as the largest maximum passed with them. reset() puts the flags
// back to true, so that a failure of an earlier case cannot be taken for a new one.
class Readers : public SpecLex {
 protected:
  farr<i32, 1, 10> iv{};
  farr<double, 1, 10> dv{};
  farr2<i32, 1, 2, 1, 4> dates{};
  i32 n = 0;
  bool ok = true;
  bool ok2 = true;

  // The message lines of the screen (the "ERROR:"/"WARNING:" lines).
  std::vector<std::string> msgs() {
    std::vector<std::string> v;
    for (const auto& l : lines(screen())) {
      // Keeps lines that begin with the mark and drops echoes, carets and continuation lines, so a
      // wrapped message shows up by its first line alone.
      if (l.rfind(" ERROR:  ", 0) == 0 || l.rfind(" WARNING:  ", 0) == 0) v.push_back(l);
    }
    return v;
  }
  void reset() {
    n = 0;
    ok = true;
    ok2 = true;
  }
};

TEST_F(Readers, IntegerLists) {
  // With nulls allowed an empty slot is stored as notset, also before the first and after the last
  // comma: "(3,)" has two elements. With nonull the slot is reported and left out. 2147483647 is
  // the largest 32-bit integer, and one more is reported as out of range. A wrong single token
  // such as x is passed over, but "}" is left in place because it ends the spec.
  struct {
    const char* text;
    bool nonull;
    i32 maxn;
    std::vector<i32> want;
    bool ok;
    const char* msg;  // "" when none
    const char* next; // token after the value
  } cases[] = {
      {"(3 4) z", false, 10, {3, 4}, true, "", "z"},
      {"(3,4) z", false, 10, {3, 4}, true, "", "z"},
      {"[3,4] z", false, 10, {3, 4}, true, "", "z"},
      {"(3,,4) z", false, 10, {3, notset, 4}, true, "", "z"},
      {"(,3) z", false, 10, {notset, 3}, true, "", "z"},
      {"(3,) z", false, 10, {3, notset}, true, "", "z"},
      {"(3,,4) z", true, 10, {3, 4}, false, " ERROR:  Found a NULL value; check your commas.", "z"},
      {"(1 2 3) z", false, 2, {1, 2}, false,
       " ERROR:  Integer vector exceeds 2, the maximum number of elements.", "z"},
      {"() z", true, 10, {}, false, " ERROR:  Found a NULL value; check for null list.", "z"},
      {"() z", false, 10, {}, true, "", "z"},
      {"5 z", false, 10, {5}, true, "", "z"},
      {"-5 z", false, 10, {-5}, true, "", "z"},
      {"x z", false, 10, {}, false, " ERROR:  Expected an integer or an integer list, not \"x\"", "z"},
      {"(1 x 2) z", false, 10, {1}, false, " ERROR:  Expected an integer not \"x\"", "z"},
      {"(1 2.5) z", false, 10, {1}, false, " ERROR:  Expected an integer not \"2.5\"", "z"},
      {"99999999999 z", false, 10, {}, false, " ERROR:  Integer \"99999999999\" is out of range.", "z"},
      {"2147483647 z", false, 10, {2147483647}, true, "", "z"},
      {"2147483648 z", false, 10, {}, false, " ERROR:  Integer \"2147483648\" is out of range.", "z"},
      {"(1 -99999999999) z", false, 10, {1, 0}, false,
       " ERROR:  Integer \"-99999999999\" is out of range.", "z"},
      {"}", false, 10, {}, false, " ERROR:  Expected an integer or an integer list, not \"}\"", "}"},
  };
  for (const auto& c : cases) {
    start(c.text);
    reset();
    // The opening bracket is an argument of the reader, so the "[3,4]" case has to ask for "[".
    getivc(c.text[0] == '[' ? '[' : '(', c.nonull, c.maxn, iv.view(), n,
           ok, ok2);
    std::vector<i32> got;
    for (i32 k = 1; k <= n; ++k) got.push_back(iv(k));
    // The elements are compared for good values only; after an error the flags, the next token and
    // the message are what is checked.
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.text;
    }
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(ok2, c.ok) << c.text;
    EXPECT_EQ(tok(), c.next) << c.text;
    const auto m = msgs();
    if (*c.msg == '\0') {
      EXPECT_TRUE(m.empty()) << c.text << ": " << (m.empty() ? "" : m[0]);
    } else {
      // One bad value must give one message, and the size has to be right before m[0] is read.
      ASSERT_EQ(m.size(), 1u) << c.text;
      EXPECT_EQ(m[0], c.msg) << c.text;
    }
    // Restarts the capture so that the next case sees its own messages alone. The qualified names
    // call the steps of Captured itself and not those of a class derived from it.
    Captured::TearDown();
    Captured::SetUp();
  }
}

TEST_F(Readers, RealLists) {
  // Unlike getivc, gtdpvc accepts "()" even with nonull set. The range limit is that of a double,
  // about 1.797e308: 1.7e308 is read, 1.8e308 is refused with either sign. Message texts are
  // compared exactly, so the capital V for "(1 2,,)" and the "an real number" are part of the
  // expected output.
  struct {
    const char* text;
    bool nonull;
    i32 maxn;
    std::vector<double> want;
    bool ok;
    const char* msg;
  } cases[] = {
      {"(1 2.5 -3e2 .5) z", false, 10, {1.0, 2.5, -300.0, 0.5}, true, ""},
      {"() z", true, 10, {}, true, ""},
      {"(1,,2) z", false, 10, {1.0, dnotst, 2.0}, true, ""},
      {"4.25 z", false, 10, {4.25}, true, ""},
      {"1e999 z", false, 10, {}, false, " ERROR:  Real number \"1e999\" is out of range."},
      {"1.8e308 z", false, 10, {}, false, " ERROR:  Real number \"1.8e308\" is out of range."},
      {"(1 -1.8e308) z", false, 10, {}, false, " ERROR:  Real number \"-1.8e308\" is out of range."},
      {"1.7e308 z", false, 10, {1.7e308}, true, ""},
      {"(1 2 3) z", false, 2, {}, false, " ERROR:  Real vector exceeds 2, the maximum number of elements."},
      {"(1 2,,) z", false, 2, {}, false, " ERROR:  Real Vector exceeds 2, the maximum number of elements."},
      {"(1 2,) z", false, 2, {}, false, " ERROR:  Real vector exceeds 2, the maximum number of elements."},
      {"(1 a) z", false, 10, {}, false, " ERROR:  Expected an real number not \"a\""},
      {"a z", false, 10, {}, false,
       " ERROR:  Expected a real number or a list of real numbers, not \"a\""},
  };
  for (const auto& c : cases) {
    start(c.text);
    reset();
    gtdpvc('(', c.nonull, c.maxn, dv.view(), n, ok, ok2);
    std::vector<double> got;
    for (i32 k = 1; k <= n; ++k) got.push_back(dv(k));
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.text;
    }
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(tok(), "z") << c.text;
    const auto m = msgs();
    if (*c.msg == '\0') {
      EXPECT_TRUE(m.empty()) << c.text;
    } else {
      ASSERT_EQ(m.size(), 1u) << c.text;
      EXPECT_EQ(m[0], c.msg) << c.text;
    }
    Captured::TearDown();
    Captured::SetUp();
  }
}

TEST_F(Readers, DateLists) {
  // The first date may settle an unknown period: a month name gives 12, a bare year gives 1, but
  // 1990.2 leaves it open, since a number does not tell the period. Once known, the period limits
  // the form: a month name needs 12, a bare year needs 1, and 1990.13 is too high for 12.
  struct {
    const char* text;
    bool havesp;
    i32 sp;
    bool nonull;
    // A null date takes two notset entries, and an annual date has period 0.
    std::vector<i32> want;  // year, period pairs
    bool ok;
    bool havesp_after;
    i32 sp_after;
    // A bad date that stands alone gives two messages, the cause and then the expected form;
    // inside a list it gives the cause alone.
    std::vector<std::string> msg;
  } cases[] = {
      {"(1990.jan, 1995.dec) z", false, 12, false, {1990, 1, 1995, 12}, true, true, 12, {}},
      {"(1990.JAN 1995.Dec) z", true, 12, false, {1990, 1, 1995, 12}, true, true, 12, {}},
      {"(,1995.dec) z", true, 12, false, {notset, notset, 1995, 12}, true, true, 12, {}},
      {"(,1995.dec) z", true, 12, true, {}, false, true, 12,
       {" ERROR:  Found a NULL date; check your commas."}},
      {"1990 z", false, 12, false, {1990, 0}, true, true, 1, {}},
      {"1990.jan z", false, 12, false, {1990, 1}, true, true, 12, {}},
      {"1990.2 z", false, 12, false, {1990, 2}, true, false, 12, {}},
      {"1990.3 z", true, 4, false, {1990, 3}, true, true, 4, {}},
      {"1990.marzipan z", false, 12, false, {}, false, true, 12,
       {" ERROR:  Not a valid date", " ERROR:  Expected a date or a list of dates"}},
      {"(1990.marzipan) z", true, 12, false, {}, false, true, 12, {" ERROR:  Not a valid date"}},
      {"'1990.jan' z", true, 12, false, {}, false, true, 12,
       {" ERROR:  Not a valid date - remove quotes.", " ERROR:  Expected a date or a list of dates"}},
      {"1990.jan z", true, 4, false, {}, false, true, 4,
       {" ERROR:  Invalid date, seasonal period of data not monthly.",
        " ERROR:  Expected a date or a list of dates"}},
      {"1990 z", true, 12, false, {}, false, true, 12,
       {" ERROR:  Invalid date, seasonal period of data not annual.",
        " ERROR:  Expected a date or a list of dates"}},
      {"1990.3 z", true, 1, false, {}, false, true, 1,
       {" ERROR:  Invalid date, no period for nonseasonal data",
        " ERROR:  Expected a date or a list of dates"}},
      {"1990.13 z", true, 12, false, {}, false, true, 12,
       {" ERROR:  Not a valid date", " ERROR:  Expected a date or a list of dates"}},
      {"(1990.1 x) z", true, 12, false, {}, false, true, 12, {" ERROR:  Expected a date not \"x\""}},
      {"(1 2 3 4 5) z", true, 1, false, {}, false, true, 1,
       {" ERROR:  Date vector exceeds 4, the maximum number of elements."}},
  };
  for (const auto& c : cases) {
    start(c.text);
    reset();
    // Copies, because gtdtvc changes both and the table is const.
    bool havesp = c.havesp;
    i32 sp = c.sp;
    gtdtvc(havesp, sp, '(', c.nonull, 4, dates, n, ok, ok2);
    std::vector<i32> got;
    for (i32 k = 1; k <= n; ++k) {
      got.push_back(dates(1, k));
      got.push_back(dates(2, k));
    }
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.text;
    }
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(havesp, c.havesp_after) << c.text;
    EXPECT_EQ(sp, c.sp_after) << c.text;
    EXPECT_EQ(tok(), "z") << c.text;
    EXPECT_EQ(msgs(), c.msg) << c.text;
    Captured::TearDown();
    Captured::SetUp();
  }
}

TEST_F(Readers, NotAnnualIsReportedWithoutAPosition) {
  start("x = 1990\n");
  // The two calls move from x over "=" to 1990, where getdat expects to start.
  lex();
  lex();
  bool havesp = true;
  i32 sp = 12;
  idate d{};
  bool got = true;
  // Called directly, without the list reader, so the second message about a date or a list of
  // dates is missing. `got` starts as true to show that getdat clears it.
  getdat(havesp, sp, d, got, ok);
  EXPECT_FALSE(got);
  EXPECT_FALSE(ok);
  EXPECT_EQ(screen(), "\n ERROR:  Invalid date, seasonal period of data not annual.\n");
}

TEST_F(Readers, ChoiceLists) {
  static constexpr dictab<4, 22> modes("mult add pseudoadd logadd");
  // Three slots, matching the maximum handed to gtdcvc below.
  farr<i32, 1, 3> idx{};
  // Results are 1-based places in the dictionary, with 0 for a word that is not in it: "(logadd,
  // pseudoadd)" gives 4, 3. In "(add,,mult)" the empty slot is left out and reported as a null
  // when nonull is set; otherwise it is stored as 0 and draws the caller's own message.
  struct {
    const char* text;
    bool nonull;
    std::vector<i32> want;
    bool ok;
    std::vector<std::string> msg;
  } cases[] = {
      {"MULT z", true, {1}, true, {}},
      {"\"add\" z", true, {2}, true, {}},
      {"(logadd, pseudoadd) z", true, {4, 3}, true, {}},
      {"bogus z", true, {0}, false, {" ERROR:  Bad mode."}},
      {"(add,,mult) z", true, {2, 1}, false, {" ERROR:  Found a NULL value; check your commas."}},
      {"(add,,mult) z", false, {2, 0, 1}, false, {" ERROR:  Bad mode."}},
      {"(add,) z", false, {2, 0}, false, {" ERROR:  Bad mode."}},
      {"(add mult add mult) z", true, {}, false,
       {" ERROR:  List of names exceeds 3, the maximum number of elements."}},
      {"(add 5) z", true, {}, false, {" ERROR:  Expected a NAME or QUOTE not \"5\""}},
      {"5 z", true, {}, false,
       {" ERROR:  Expected a name or a quote or a list of names or quotes, not \"5\""}},
  };
  for (const auto& c : cases) {
    start(c.text);
    reset();
    gtdcvc('(', c.nonull, 3, modes, idx.view(), n, "Bad mode.", ok);
    std::vector<i32> got;
    for (i32 k = 1; k <= n; ++k) got.push_back(idx(k));
    // An empty `want` means that the result is not compared. Failing cases that do list one are
    // checked, unlike in the number tests.
    if (!c.want.empty()) {
      EXPECT_EQ(got, c.want) << c.text;
    }
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(tok(), "z") << c.text;
    EXPECT_EQ(msgs(), c.msg) << c.text;
    Captured::TearDown();
    Captured::SetUp();
  }
}

TEST_F(Readers, NameListsAndTitles) {
  ftext<20> buf;
  farr<i32, 0, 4> ptr{};
  // Elements stand end to end in buf, and ptr holds their 1-based starts and one closing entry.
  // For td, ? and easter that is 1, 3, 4, 10, so element 3 begins at offset 3 and has 6
  // characters. n is captured by reference and so is the count of the latest reading.
  auto elems = [&]() {
    std::vector<std::string> v;
    for (i32 k = 1; k <= n; ++k) v.emplace_back(buf.c + ptr(k - 1) - 1, ptr(k) - ptr(k - 1));
    return v;
  };
  start("(td, ,\"easter\") z");
  gtnmvc('(', false, 4, buf, ptr, n, ok, ok2);
  EXPECT_TRUE(ok);
  // An allowed null is stored as "?" and so keeps its place in the list; with nonull, as in the
  // next reading, it is dropped and reported.
  EXPECT_EQ(elems(), (std::vector<std::string>{"td", "?", "easter"}));
  EXPECT_EQ(tok(), "z");

  start("(td, ,easter) z");
  reset();
  gtnmvc('(', true, 4, buf, ptr, n, ok, ok2);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(ok2);
  EXPECT_EQ(elems(), (std::vector<std::string>{"td", "easter"}));

  ftext<10> tb;
  farr<i32, 0, 1> tp{};
  start("'A title that is too long' z");
  reset();
  getttl('(', false, 1, tb, tp, n, ok, ok2);
  EXPECT_TRUE(ok);  // a warning only
  EXPECT_EQ(n, 1);
  // tb holds 10 characters, so the title is cut after "A title th".
  EXPECT_EQ(std::string(tb.c, tp(1) - 1), "A title th");

  start("'A value that is too long' z");
  reset();
  // The same buffer and an equally long text, but for a name list the excess is an error and not a
  // warning.
  gtnmvc('(', false, 1, tb, tp, n, ok, ok2);
  EXPECT_FALSE(ok);
  // The capture was not restarted in this test, so the messages of three readings stand here in
  // order: the null in the second list, the warning of getttl and the error of the last call.
  EXPECT_EQ(msgs(), (std::vector<std::string>{
                        " ERROR:  Found a NULL value; check your commas.",
                        " WARNING:  This title will be truncated at the first 10 characters.",
                        " ERROR:  Values for this argument cannot be longer than 10 characters."}));
}

TEST_F(Readers, FixedMarkedValues) {
  farr<bool, 1, 4> fx{};
  farr<double, 1, 4> v{};
  // Gives each slot a value that none of the inputs contain, and slot 2 a set flag, so that a slot
  // left alone can be told from one that was written.
  auto preset = [&]() {
    for (i32 k = 1; k <= 4; ++k) {
      fx(k) = k == 2;
      v(k) = -1.0 * k;
    }
  };
  preset();
  // The marker belongs to the number: f fixes it, e leaves it free, and without one the flag is
  // not touched.
  start("(0.5f -0.2 0.1e) z");
  gtrgvl(n, fx.view(), v.view(), ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(v(1), 0.5);
  EXPECT_EQ(v(2), -0.2);
  EXPECT_EQ(v(3), 0.1);
  EXPECT_TRUE(fx(1));
  EXPECT_TRUE(fx(2));  // no marker: the preset flag stays
  EXPECT_FALSE(fx(3));
  EXPECT_EQ(tok(), "z");

  preset();
  // The empty slot counts, so n is 3 and the value 2 lands in slot 3. The marker may be a capital.
  start("(1,,2F) z");
  reset();
  gtrgvl(n, fx.view(), v.view(), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(v(2), -2.0);  // an empty slot keeps the preset value
  EXPECT_TRUE(fx(3));

  preset();
  start("3e z");
  reset();
  gtrgvl(n, fx.view(), v.view(), ok);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(v(1), 3.0);
  EXPECT_FALSE(fx(1));
  EXPECT_EQ(tok(), "z");

  // Three failures in a row, each of which must still leave the lexer behind the value. The second
  // has five values for four slots.
  start("(1 x 2) z");
  reset();
  gtrgvl(n, fx.view(), v.view(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(tok(), "z");
  start("(1 2 3 4 5) z");
  reset();
  gtrgvl(n, fx.view(), v.view(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(tok(), "z");
  start("x z");
  reset();
  gtrgvl(n, fx.view(), v.view(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(msgs(), (std::vector<std::string>{
                        " ERROR:  Expected an real number not \"x\"",
                        " ERROR:  Real vector exceeds 4, the maximum number of elements.",
                        " ERROR:  Expected a real number or a list of real numbers, not \"x\""}));
}

// The regression-variable list hands each element to the caller's parser.
struct rgctx {
  std::vector<std::string> names;
};
// Stands in for a variable parser and shows what gtpdrg needs from one: it starts on the name and
// must leave the lexer on the token after the element.
void onevar(void* ctx, bool& ok) {
  auto* c = static_cast<rgctx*>(ctx);
  // Copied at once, since the next lex() moves on to another token.
  c->names.emplace_back(clex.tokstr.c, clex.toklen);
  lex();
  // Passes over a bracketed part such as the [8] of easter[8], so that the list reader next meets
  // a comma, another element or the closing bracket.
  if (clex.toktyp == LBRAKT) skplst(RBRAKT, ok);
  (void)ok;
}

TEST_F(Readers, RegressionVariableLists) {
  rgctx c;
  start("(td, ,easter[8]) z");
  // The null is reported by gtpdrg itself, which does not call the parser for it, so two names
  // arrive.
  gtpdrg(onevar, &c, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(c.names, (std::vector<std::string>{"td", "easter"}));
  EXPECT_EQ(tok(), "z");
  EXPECT_EQ(msgs(), (std::vector<std::string>{" ERROR:  Found a NULL value; check your commas."}));

  c.names.clear();
  start("const z");
  reset();
  gtpdrg(onevar, &c, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(c.names, (std::vector<std::string>{"const"}));

  start("(td 5 x) z");
  reset();
  gtpdrg(onevar, &c, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(tok(), "z");
  start("5 z");
  reset();
  gtpdrg(onevar, &c, ok);
  EXPECT_EQ(tok(), "z");
  const auto m = msgs();
  ASSERT_EQ(m.size(), 3u);
  // m[0] is the null of the first list. The wording of the other two depends on the place: inside
  // a list ")" was possible, at the start of a value "(" was.
  EXPECT_EQ(m[1], " ERROR:  Expected regression variable name or \")\" but found \"5\"");
  EXPECT_EQ(m[2], " ERROR:  Expected regression variable name or \"(\" but found \"5\"");
}

TEST_F(Readers, ChangeOfRegimeDates) {
  struct {
    const char* text;
    // The doubled slash decides: none gives 0, one after the date 1, one before it -1, and one on
    // both sides 2.
    i32 regime;
  } cases[] = {{"/1990.jan/ z", 0}, {"/1990.jan// z", 1}, {"//1990.jan/ z", -1}, {"//1990.jan// z", 2}};
  for (const auto& c : cases) {
    start(c.text);
    reset();
    bool havesp = true;
    i32 sp = 12;
    idate d{};
    // A value that no case expects, so a regime left unset would fail.
    i32 regime = 99;
    gtrgdt(havesp, sp, d, regime, ok, ok2);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(regime, c.regime) << c.text;
    EXPECT_EQ(d(1), 1990);
    EXPECT_EQ(d(2), 1);
    EXPECT_EQ(tok(), "z") << c.text;
  }
}

TEST_F(Readers, NumbersContinueRightAfterTheDigitsUsed) {
  start("1.5 z");
  i32 v = 0;
  // getint takes the leading digits and hands the rest back to the lexer: from 1.5 it returns 1,
  // and the next token is the real number .5.
  EXPECT_TRUE(getint(v));
  EXPECT_EQ(v, 1);
  EXPECT_EQ(clex.toktyp, DBL);  // the fraction is the next token
  EXPECT_EQ(tok(), ".5");
  double d = 0.0;
  EXPECT_TRUE(getdbl(d));
  EXPECT_EQ(d, 0.5);
  // On failure the token is not used up, so a caller can try another reader on it.
  EXPECT_FALSE(getint(v));  // a name is no number
  EXPECT_EQ(tok(), "z");
}

TEST_F(Readers, SkippingValues) {
  // Each skparg starts on "=" and stops on the next argument name, which is why a lex() stands
  // between the calls. The bracketed [3] shows that nested lists are skipped as a whole.
  start("= (1 2 [3]) x = * y = [1 2] z");
  skparg(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(tok(), "x");
  lex();
  skparg(ok);  // a stray token: an input error, not a fatal stop
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(tok(), "y");
  lex();
  skparg(ok);
  EXPECT_EQ(tok(), "z");
  EXPECT_EQ(msgs(), (std::vector<std::string>{" ERROR:  Expected NAME=VALUE or NAME=(LIST) not \"*\""}));

  start("a ( ) * 5 \"q\" b");
  // skparm looks at the current token first, so on a name it does not move. With true it passes
  // the two parentheses and stops on "*"; with false it passes "*" and 5 and stops on the quote.
  skparm(false);
  EXPECT_EQ(tok(), "a");
  lex();
  skparm(true);
  EXPECT_EQ(tok(), "*");
  skparm(false);
  EXPECT_EQ(clex.toktyp, QUOTE);
}

TEST(ReadersDict, CompileTimeDictionaries) {
  // The template arguments are 3 words and 18 letters, 6 + 9 + 3; the double blank does not create
  // an empty word.
  static constexpr dictab<3, 18> d("series  transform lnt");
  const dict v = d;
  EXPECT_EQ(v.n, 3);
  // Places count from 1, case is ignored, and 0 means not found. The whole word must match, so
  // both a shortened and a lengthened name fail.
  EXPECT_EQ(dlook(v, "LNT", 3), 3);
  EXPECT_EQ(dlook(v, "Series", 6), 1);
  EXPECT_EQ(dlook(v, "serie", 5), 0);
  EXPECT_EQ(dlook(v, "transforms", 10), 0);
}

// The character map of the readers, with the index it looks up.
using Lists = Captured;

TEST_F(Lists, MapAndIndx) {
  char dst[8];
  // c, a and b become z, x and y, g and e are not in the first set and pass unchanged, and the
  // eighth place is filled with a blank.
  map("abc", 3, "xyz", 3, "cabbage", 7, dst, 8);
  EXPECT_EQ(std::string(dst, 8), "zxyyxge ");
  map("aa", 2, "12", 2, "a", 1, dst, 1);  // the first occurrence in from
  EXPECT_EQ(dst[0], '1');
  EXPECT_EQ(indx("abca", 4, 'a'), 1);
  EXPECT_EQ(indx("abca", 4, 'c'), 3);
  EXPECT_EQ(indx("", 0, 'a'), 0);
  std::memcpy(dst, "unmapped", 8);
  // Two refused calls: sets of 2 and 1 characters, then 3 characters for an output of 2. Both must
  // report before they write, so dst keeps its text.
  map("ab", 2, "x", 1, "ab", 2, dst, 8);
  map("ab", 2, "xy", 2, "abc", 3, dst, 2);
  EXPECT_EQ(std::string(dst, 8), "unmapped");
  const std::string s = screen();
  EXPECT_NE(s.find("Map cset's not the same length"), std::string::npos);
  EXPECT_NE(s.find("Map output string not long enough"), std::string::npos);
  // The two reports are messages only and must not raise the fatal flag.
  EXPECT_FALSE(fcnerr);
}

}  // namespace
}  // namespace tvka::testing
