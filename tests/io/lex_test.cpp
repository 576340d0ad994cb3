// The spec-file lexer: token sequences, positions, push-back over a line
// end, the record limit and the empty input.
#include <string>
#include <utility>
#include <vector>

#include "tests/io/lexfix.h"

namespace tvka::testing {
namespace {

using toks = std::vector<std::pair<int, std::string>>;

// The fixture adds one helper to LexFix. start ends in lexini, which leaves the first token
// already current, so tests read tok() before their first call of lex().
class Lex : public LexFix {
 protected:
  // Collects type and spelling of the tokens up to the end of input, which is not itself listed; a
  // text of blanks and comments therefore gives an empty list.
  toks all(const std::string& text) {
    start(text);
    toks v;
    // The bound of 100 ends the loop should the lexer never reach EOI. The token is stored before
    // lex() moves on, or the first one would be lost.
    for (int k = 0; k < 100 && clex.toktyp != EOI; ++k) {
      v.emplace_back(clex.toktyp, tok());
      lex();
    }
    return v;
  }
};

struct tcase {
  const char* text;
  toks want;
};

// Many cases turn on how far a number reaches. A sign joins only digits that follow directly, so
// "-5" is one INTGR but "- 5" is MINUS and 5. An exponent letter counts only with digits after it:
// "1.5D-2" is one DBL, while "5e+" falls back to 5, e and +, and "1990.dec" leaves dec as a name.
// A doubled quote is no escape: 'It''s' gives two QUOTE tokens.
TEST_F(Lex, TokenSequences) {
  const tcase cases[] = {
      {"lnt{ mode = mult }",
       {{NAME, "lnt"}, {LBRACE, "{"}, {NAME, "mode"}, {EQUALS, "="}, {NAME, "mult"}, {RBRACE, "}"}}},
      {"start=1990.jan", {{NAME, "start"}, {EQUALS, "="}, {DBL, "1990."}, {NAME, "jan"}}},
      {"start=1990.dec", {{NAME, "start"}, {EQUALS, "="}, {DBL, "1990."}, {NAME, "dec"}}},
      {"start=1990.3", {{NAME, "start"}, {EQUALS, "="}, {DBL, "1990.3"}}},
      {"(0 1 1)12",
       {{LPAREN, "("}, {INTGR, "0"}, {INTGR, "1"}, {INTGR, "1"}, {RPAREN, ")"}, {INTGR, "12"}}},
      {"-1.5e-3", {{DBL, "-1.5e-3"}}},
      {"+x", {{PLUS, "+"}, {NAME, "x"}}},
      {"ao1990.jan", {{NAME, "ao1990.jan"}}},
      {"abc.", {{NAME, "abc"}, {PERIOD, "."}}},
      {"abc.. x", {{NAME, "abc"}, {PERIOD, "."}, {PERIOD, "."}, {NAME, "x"}}},
      {"1990. x", {{DBL, "1990."}, {NAME, "x"}}},
      {".5", {{DBL, ".5"}}},
      {"- 5", {{MINUS, "-"}, {INTGR, "5"}}},
      {"-5 +7", {{INTGR, "-5"}, {INTGR, "+7"}}},
      {"5.", {{DBL, "5."}}},
      {"5e", {{INTGR, "5"}, {NAME, "e"}}},
      {"5e+", {{INTGR, "5"}, {NAME, "e"}, {PLUS, "+"}}},
      {"1e3 2^4 1.5D-2", {{DBL, "1e3"}, {DBL, "2^4"}, {DBL, "1.5D-2"}}},
      {"0.5f 0.1e", {{DBL, "0.5"}, {NAME, "f"}, {DBL, "0.1"}, {NAME, "e"}}},
      {"'It''s'", {{QUOTE, "It"}, {QUOTE, "s"}}},
      {"\"a'b\" 'c\"d'", {{QUOTE, "a'b"}, {QUOTE, "c\"d"}}},
      {"x # a comment = (\ny", {{NAME, "x"}, {NAME, "y"}}},
      {"\"#not a comment\"", {{QUOTE, "#not a comment"}}},
      {"a\tb\t\tc", {{NAME, "a"}, {NAME, "b"}, {NAME, "c"}}},
      {"a,b,,", {{NAME, "a"}, {COMMA, ","}, {NAME, "b"}, {COMMA, ","}, {COMMA, ","}}},
      {"x = * ~", {{NAME, "x"}, {EQUALS, "="}, {STAR, "*"}, {BADCHR, "~"}}},
      {"[2]/x/", {{LBRAKT, "["}, {INTGR, "2"}, {RBRAKT, "]"}, {SLASH, "/"}, {NAME, "x"}, {SLASH, "/"}}},
      {"n_a-b@c$d%e", {{NAME, "n_a-b@c$d%e"}}},
      {"a\r\nb\r\n", {{NAME, "a"}, {NAME, "b"}}},
      {"  \n\n# only\n", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(all(c.text), c.want) << "text: " << c.text;
    EXPECT_TRUE(clex.inpok) << c.text;
  }
  EXPECT_EQ(screen(), "");
}

// The quoted token is placed at its opening quote, column 18, although its text starts at 19.
TEST_F(Lex, PositionsPointAtTokenStartsAndOpeningQuotes) {
  start("  x1 modus=mult\n series{ title = \"abc\" }\n");
  struct { int line, col; std::string t; } want[] = {
      {1, 3, "x1"}, {1, 6, "modus"}, {1, 11, "="}, {1, 12, "mult"},
      {2, 2, "series"}, {2, 8, "{"}, {2, 10, "title"}, {2, 16, "="}, {2, 18, "abc"}, {2, 24, "}"}};
  int k = 0;
  for (const auto& w : want) {
    EXPECT_EQ(tok(), w.t);
    EXPECT_EQ(clex.curpos(1), w.line) << w.t;
    EXPECT_EQ(clex.curpos(2), w.col) << w.t;
    // lstpos holds the start of the token before the current one, so the first token has nothing
    // to compare with.
    if (k > 0) {
      EXPECT_EQ(clex.lstpos(1), want[k - 1].line);
      EXPECT_EQ(clex.lstpos(2), want[k - 1].col);
    }
    lex();
    ++k;
  }
  EXPECT_EQ(clex.toktyp, EOI);
  // The end of input is a token of one character, ceof.
  EXPECT_EQ(clex.toklen, 1);
  EXPECT_EQ(clex.tokstr(1), cchars.ceof);
  lex();
  EXPECT_EQ(clex.toktyp, EOI);  // the end of input repeats
  lex();
  EXPECT_EQ(clex.toktyp, EOI);
}

TEST_F(Lex, PushBackStepsOverALineEnd) {
  start("a\nb\n");
  ASSERT_EQ(tok(), "a");
  char c = 0;
  getchr(c);
  EXPECT_EQ(c, cchars.cnewln);
  getchr(c);
  EXPECT_EQ(c, 'b');
  EXPECT_EQ(clex.linnum, 2);
  // Characters go back in reverse order of reading, since putbak accepts only the one last read.
  putbak('b');
  putbak(cchars.cnewln);  // back onto line 1
  EXPECT_EQ(clex.linnum, 1);
  getchr(c);
  EXPECT_EQ(c, cchars.cnewln);
  lex();
  EXPECT_EQ(tok(), "b");
  EXPECT_EQ(clex.curpos(1), 2);
  EXPECT_EQ(clex.curpos(2), 1);
}

TEST_F(Lex, PushBackOfAnotherCharacterStopsTheRun) {
  start("ab\n");
  EXPECT_THROW(putbak('x'), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_NE(screen().find(" ERROR:  \"x\" is not the last character \n"), std::string::npos);
}

TEST_F(Lex, QuoteErrors) {
  start("x = \"abc\n  y = ''\n");
  EXPECT_EQ(tok(), "x");
  lex();
  lex();
  EXPECT_EQ(clex.toktyp, QUOTE);
  EXPECT_EQ(tok(), "abc");
  EXPECT_EQ(clex.curpos(2), 5);
  EXPECT_FALSE(clex.inpok);
  lex();
  EXPECT_EQ(tok(), "y");
  EXPECT_EQ(clex.curpos(1), 2);
  lex();
  lex();
  EXPECT_EQ(clex.toktyp, QUOTE);
  EXPECT_EQ(clex.toklen, 0);
  EXPECT_EQ(screen(),
            "\n"
            " Line    1:  x = \"abc\n"
            "                 ^\n"
            " ERROR:  Quote can't wrap to next line--end-of-line assumed to be end qu ote\n"
            "\n"
            " Line    2:    y = ''\n"
            "                    ^\n"
            " ERROR:  Quotes must contain at least one character.\n");
}

// Records of exactly 132 used characters pass; 133 stop the run.  A CR
// before the line end is no part of the record.
TEST_F(Lex, RecordLimit) {
  // 1 + 130 + 1 = 132 characters; the six blanks added behind them do not count.
  const std::string l132 = "x" + std::string(130, ' ') + "y";
  start(l132 + "      \nz\n");
  EXPECT_EQ(tok(), "x");
  lex();
  EXPECT_EQ(tok(), "y");
  EXPECT_EQ(clex.curpos(2), 132);
  lex();
  EXPECT_EQ(tok(), "z");

  start(l132 + "\r\n" + l132 + "\r\n");
  // From the first x, four steps pass y, x and y and arrive at the end of input.
  for (int k = 0; k < 4; ++k) lex();
  EXPECT_EQ(clex.toktyp, EOI);
  EXPECT_FALSE(fcnerr);

  const std::string l133 = l132 + "q";
  // start reads only as far as "a", so the long second record is met by the next lex() and not
  // before.
  start("a\n" + l133 + "\n");
  EXPECT_FALSE(fcnerr);
  EXPECT_THROW(lex(), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_EQ(screen(), " ERROR: Input record longer than limit :         133\n");
}

TEST_F(Lex, NonPrintingCharactersAreRemoved) {
  // The literals are split because a hex escape takes in every hex digit that follows, here the c
  // and the e. Removed characters take no column: d is at 5, not 6.
  start("ab\x01" "c d\x7f" "e\n");
  EXPECT_EQ(tok(), "abc");
  lex();
  EXPECT_EQ(tok(), "de");
  EXPECT_EQ(clex.curpos(2), 5);
}

// The empty-input check belongs to intinp, so the file is opened here by hand instead of through
// start, which calls lexini.
TEST_F(Lex, EmptySpecFileStopsTheRun) {
  for (const char* text : {"", "\n   \n# just a comment\n"}) {
    // The first round leaves the flag set; without the reset the second round's check would prove
    // nothing.
    fcnerr = false;
    write(text);
    uclose(lexunit);
    ASSERT_TRUE(uopen(lexunit, path.c_str(), static_cast<int>(path.size()), 'r'));
    EXPECT_THROW(intinp(lexunit), run_abort) << text;
    EXPECT_TRUE(fcnerr);
  }
  const std::string s = screen();
  EXPECT_NE(s.find(" ERROR:  Cannot process empty input specifications file.\n"), std::string::npos);
}

// The same empty text is no error through lexini, which simply gives EOI.
TEST_F(Lex, EmptyModelFileGivesEndOfInput) {
  start("");
  EXPECT_EQ(clex.toktyp, EOI);
  EXPECT_FALSE(fcnerr);
}

TEST_F(Lex, RingHoldsThreeLines) {
  start("a\nb\nc\nd\n");
  ftext<134> t;
  i32 len = 0;
  while (tok() != "d") lex();
  i32 ln = 1;
  EXPECT_FALSE(rngbuf(4, ln, t, len));
  for (i32 l = 2; l <= 4; ++l) {
    ln = l;
    ASSERT_TRUE(rngbuf(4, ln, t, len)) << l;
    // The stored line keeps its line end, so one letter has length 2.
    EXPECT_EQ(len, 2);
    EXPECT_EQ(t(1), "abcd"[l - 1]);
    EXPECT_EQ(t(2), cchars.cnewln);
  }
  // A request code that rngbuf does not know stops the run, unlike a line that has left the ring.
  EXPECT_THROW(rngbuf(7, ln, t, len), run_abort);
  EXPECT_NE(screen().find(" System error:  illegal buffer request,"), std::string::npos);
}

TEST(LexClsgrp, ClosingBrackets) {
  EXPECT_EQ(clsgrp('('), ')');
  EXPECT_EQ(clsgrp('['), ']');
  EXPECT_EQ(clsgrp('{'), '}');
  // A slash closes itself; a character that opens no group gives -1.
  EXPECT_EQ(clsgrp('/'), '/');
  EXPECT_EQ(clsgrp('x'), -1);
}

}  // namespace
}  // namespace tvka::testing
