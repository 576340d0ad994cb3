// Spec texts and the exact lines they report: where a list or a value
// ends (an unclosed list at "}" or the end of input, an argument without a
// value at the end of input), dates with a word or a year that is no
// month or year, and integer arguments written as reals.
#include <gtest/gtest.h>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using SpecTexts = SpecRead;

// The report of one input error at column col of line ln, whose text is
// line: the echo, the caret and the message.
std::string at(int ln, const std::string& line, int col, const std::string& msg) {
  char head[32];
  std::snprintf(head, sizeof head, " Line%5d:  ", ln);
  return "\n" + std::string(head) + line + "\n" + std::string(12 + col, ' ') + "^\n ERROR:  " +
         msg + "\n";
}

// Twelve monthly values, then the rest of the spec.
const std::string d12 = "series{ data=(1 2 3 4 5 6 7 8 9 10 11 12) start=1990.jan }";

struct textcase {
  const char* what;
  std::string text;  // the spec file (its last line has no line end)
  std::string err;   // the whole error file
};

TEST_F(SpecTexts, ReportsTheirErrorsExactly) {
  const std::string l1 = "series{ start=1990. 3 data=(1 2 3) }";
  const std::string l2 = "series{ period=12.5 data=(1 2 3) }";
  const std::string l3 = "lnt{ save=(d11 }";
  const std::string l4 = "lnt{ print=(+ }";
  const std::string l5 = "lnt{ print=(zz }";
  const std::string l6 = "transform{ print=(brief -#d8)";
  const std::string l7 = "lnt{ title=";
  const std::string l8 = "series{ start=1990.janx data=(1 2 3) }";
  const std::string l9 = "series{ start=1990.marzipan data=(1 2 3) }";
  const std::string la = "series{ start=1234567.jan data=(1 2) span=(1234567.jan,1234568.dec) }";
  const std::string lb = "series{ data=(1 2 3 }";
  const std::string lc = "lnt{ savelog=(m7 q";
  const std::string ld = "lnt{ seasonalma=(s3x3 s3x5 }";
  const std::string le = "series{ span=(1990.jan 1990.dec } start=1990.jan data=(1 2) }";
  const textcase cases[] = {
      // the token after "1990." goes with the refused date; data is read
      {"date with a number for its month", l1,
       at(1, l1, 15, "Invalid date, expected a monthly abbreviation")},
      // the integer part is the period, the fraction the next token
      {"period 12.5", l2,
       at(1, l2, 18, "Expected argument name or \"}\" but found \".5\"") +
           at(1, l2, 21, "data is not a valid spec name.")},
      // an unclosed list ends at "}" with one error, and the spec there
      {"unclosed save list", d12 + "\n" + l3, at(2, l3, 16, "Expected \")\" but found \"}\"")},
      {"prefix before the brace", d12 + "\n" + l4,
       at(2, l4, 15, "Expected \")\" but found \"}\"")},
      {"undefined name before the brace", d12 + "\n" + l5,
       at(2, l5, 13, "Print or level argument is not defined.") +
           "         Check the available table names and levels for this spec.\n" +
           at(2, l5, 16, "Expected \")\" but found \"}\"")},
      // the comment swallows ")": the list ends at the "}" of the next line
      {"comment in a list", d12 + "\n" + l6 + "\n}",
       at(3, "}", 1, "Expected \")\" but found \"}\"")},
      {"unclosed list at the end of input", d12 + "\n" + lc, at(2, lc, 1, "Unexpected EOF")},
      {"unclosed data list", lb, at(1, lb, 21, "Expected \")\" but found \"}\"")},
      {"unclosed choice list", d12 + "\n" + ld,
       at(2, ld, 28, "Expected \")\" but found \"}\"") +
           "        Valid choices of seasonal filter are s3x1, s3x3, s3x5, s3x9,\n"
           "         s3x15, stable, msr, or lntdefault.\n"},
      // the spec ends at the "}" of the list: the rest is read as specs
      {"unclosed date list", le,
       at(1, le, 33, "Expected \")\" but found \"}\"") +
           at(1, le, 35, "start is not a valid spec name.")},
      {"no value at the end of input", d12 + "\n" + l7,
       at(2, l7, 6, "No value for argument \"title\"; the input ended.")},
      {"month name run on", l8, at(1, l8, 15, "Not a valid date")},
      {"not a month", l9, at(1, l9, 15, "Not a valid date")},
      {"seven-digit years", la,
       at(1, la, 15, "Not a valid date; the year must lie between 0 and 9999.") +
           at(1, la, 44, "Not a valid date; the year must lie between 0 and 9999.") +
           at(1, la, 56, "Not a valid date; the year must lie between 0 and 9999.")},
  };
  for (const auto& c : cases) {
    rdres r = read(c.text);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.fatal) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }
}

TEST_F(SpecTexts, DateAfterItsErrorLeavesTheRestToBeRead) {
  rdres r = read("series{ start=1990. 3 data=(1 2 3) }");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(armain.nobs, 3);
  EXPECT_EQ(armadp.ysrs(3), 3.0);
}

TEST_F(SpecTexts, MonthNamesWhole) {
  struct {
    const char* start;
    int month;
  } cases[] = {{"1990.jan", 1},       {"1990.JAN", 1},      {"1990.January", 1},
               {"1990.FEBRUARY", 2},  {"1990.may", 5},      {"1990.September", 9},
               {"1990.dEcEmBeR", 12}, {"1990.03", 3},       {"1990.12", 12}};
  for (const auto& c : cases) {
    rdres r = read("series{ start=" + std::string(c.start) + " data=(1 2 3) }");
    EXPECT_TRUE(r.ok) << c.start << r.err;
    EXPECT_EQ(armain.begsrs(1), 1990) << c.start;
    EXPECT_EQ(armain.begsrs(2), c.month) << c.start;
    EXPECT_EQ(cmdl.sp, 12) << c.start;
  }
  for (const char* bad : {"1990.janx", "1990.januaryx", "1990.sept", "1990.ja", "1990.mars"}) {
    rdres r = read("series{ start=" + std::string(bad) + " data=(1 2 3) }");
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_TRUE(contains(r.err, " ERROR:  Not a valid date\n")) << bad << r.err;
  }
  // a month name is no quarter
  rdres r = read("series{ period=4 start=1990.march data=(1 2 3) }");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Invalid date, seasonal period of data not monthly.")) << r.err;
}

TEST_F(SpecTexts, YearsUpToNineThousandNineHundredNinetyNine) {
  rdres r = read("series{ start=9999.dec data=(1 2 3) }");
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armain.begsrs(1), 9999);
  r = read("series{ start=10000.jan data=(1 2 3) }");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Not a valid date; the year must lie between 0 and 9999.")) << r.err;
  r = read("series{ start=99999999999.jan data=(1 2 3) }");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Not a valid date; the year must lie between 0 and 9999.")) << r.err;
}

TEST_F(SpecTexts, IntegerArgumentsTakeTheIntegerPartOfAReal) {
  // decimals=2.5 reads 2 like period=12.5 reads 12: the ".5" that follows
  // is no argument
  for (const char* t : {"period=12.5", "decimals=2.5"}) {
    rdres r = read("series{ data=(1 2 3) " + std::string(t) + " }");
    EXPECT_FALSE(r.ok) << t;
    EXPECT_TRUE(contains(r.err, "Expected argument name or \"}\" but found \".5\"")) << t << r.err;
    EXPECT_FALSE(contains(r.err, "Invalid seasonal period")) << t << r.err;
  }
}

TEST_F(SpecTexts, UnclosedListsInEverySpecEndThereAndTheNextSpecIsRead) {
  const char* lists[] = {
      "series{ data=(1 2 3) save=(a1 }",
      "series{ data=(1 2 3) print=(brief -# a1)\n}",
      "series{ data=(1 2 3) savelog=(spk }",
      "series{ data=(1 2 3) span=(1990.jan, }",
      "series{ data=(1 2 3 }",
      "series{ data=(1 2 3) title=(\"a\" }",
      "transform{ save=(a2 }",
      "transform{ print=(+ }",
      "lnt{ save=(d11 }",
      "lnt{ print=(brief -#d8)\n}",
      "lnt{ savelog=(m7 }",
      "lnt{ sigmalim=(1.5 }",
      "lnt{ title=(\"a\" \"b\" }",
      "lnt{ seasonalma=(s3x3 , }",
      "regression{ variables=(td }",
      "check{ maxlag=(3 4 }",
      // the model notation reports an unclosed list with its own message
      "arima{ model=(0 1 1 }",
      "arima{ model=(0 1 [1 12 }",
  };
  for (const char* l : lists) {
    const std::string unc = std::string(l).rfind("arima", 0) == 0
                                ? "Expected \")\" after (AR DIFF MA"
                                : "Expected \")\" but found \"}\"";
    // the spec with the unclosed list, then a spec whose error shows that
    // it was read
    rdres r = read(std::string(l) + "\nforecast{ maxlead= }\n");
    EXPECT_FALSE(r.ok) << l;
    EXPECT_FALSE(r.fatal) << l;
    int n = 0;
    for (std::size_t k = r.err.find(unc); k != std::string::npos; k = r.err.find(unc, k + 1)) ++n;
    EXPECT_EQ(n, 1) << l << "\n" << r.err;
    EXPECT_TRUE(contains(r.err, ":  forecast{ maxlead= }")) << l << "\n" << r.err;
    EXPECT_TRUE(contains(r.err, "Expected an integer or an integer list, not \"}\""))
        << l << "\n" << r.err;
  }
}

}  // namespace
}  // namespace tvka::testing
