// Span coverage: chkcvr's answer and cvrerr's messages.
#include <gtest/gtest.h>

#include <string>

#include "tests/util/capture.h"
#include "util/spncov.h"

namespace tvka {
namespace {

// Runs chkcvr and cvrerr over a table that pairs an available run with a required one, each given
// by a start date and a length. chkcvr must say whether the first covers the second, and cvrerr
// must write the exact text to both the screen and the error file. The helper here builds the
// dates, whose elements count from 1: the year, then the period.
idate d(i32 y, i32 p) {
  idate x;
  x(1) = y;
  x(2) = p;
  return x;
}

// The a fields describe the available run and the r fields the required one; sp is the number of
// periods in a year, 12 or 4 in the table.
struct cvcase {
  const char* what;
  idate astart;
  i32 alen;
  idate rstart;
  i32 rlen;
  i32 sp;
  bool covered;
  const char* msgs;  // what cvrerr writes, series/span names
};

const std::string m1 =
    " ERROR: span start date, 1989.Dec, must begin on or after \n"
    "        series start date, 1990.Jan.\n";

// An end date is the start plus the length less one: 24 months from 1999.Jan end in 2000.Dec, past
// 1999.Dec, where 120 months from 1990.Jan end. A length of 0 therefore ends one period before its
// start. An empty required run counts as not covered even when it lies inside and draws no
// message.
const cvcase cases[] = {
    {"same run", d(1990, 1), 120, d(1990, 1), 120, 12, true, ""},
    {"inside", d(1990, 1), 120, d(1992, 6), 12, 12, true, ""},
    {"starts a month early", d(1990, 1), 120, d(1989, 12), 2, 12, false,
     " ERROR: span start date, 1989.Dec, must begin on or after \n"
     "        series start date, 1990.Jan.\n"},
    {"ends a year late", d(1990, 1), 120, d(1999, 1), 24, 12, false,
     " ERROR: span end date, 2000.Dec, must end on or before \n"
     "        series end date, 1999.Dec.\n"},
    {"both ends outside", d(1990, 1), 120, d(1989, 1), 200, 12, false,
     " ERROR: span start date, 1989.Jan, must begin on or after \n"
     "        series start date, 1990.Jan.\n"
     " ERROR: span end date, 2005.Aug, must end on or before \n"
     "        series end date, 1999.Dec.\n"},
    {"empty required run inside", d(1990, 1), 120, d(1991, 1), 0, 12, false, ""},
    {"empty required run past the end", d(1990, 1), 12, d(1992, 1), 0, 12, false,
     " ERROR: span end date, 1991.Dec, must end on or before \n"
     "        series end date, 1990.Dec.\n"},
    {"quarterly", d(1990, 1), 40, d(1999, 3), 4, 4, false,
     " ERROR: span end date, 2000.2, must end on or before \n"
     "        series end date, 1999.4.\n"},
    {"empty available run", d(1990, 1), 0, d(1990, 1), 1, 12, false,
     " ERROR: span end date, 1990.Jan, must end on or before \n"
     "        series end date, 1989.Dec.\n"
     " ERROR: series end date, 1989.Dec, must end after \n"
     "        its own start date, 1990.Jan.\n"},
};

class SpanCoverage : public testing::Captured {};

TEST_F(SpanCoverage, Cases) {
  for (const cvcase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chkcvr(c.astart, c.alen, c.rstart, c.rlen, c.sp), c.covered);
  }
  // each case's messages, to the screen and then the error file
  for (const cvcase& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh streams for each case, so that the text read back holds the messages of that case
    // alone.
    std::FILE* s = std::tmpfile();
    std::FILE* e = std::tmpfile();
    uattach(6, s);
    uattach(errunit, e);
    cvrerr("series", c.astart, c.alen, "span", c.rstart, c.rlen, c.sp);
    EXPECT_EQ(slurp(s), c.msgs);
    EXPECT_EQ(slurp(e), c.msgs);
    // The fixture's own streams go back on the units before these are closed; otherwise the units
    // would be left on closed files.
    uattach(6, scr);
    uattach(errunit, err);
    std::fclose(s);
    std::fclose(e);
  }
}

TEST_F(SpanCoverage, CallerNamesAndNoErrorFile) {
  // With unerr at 0 the message still reaches the screen but not the error file.
  units.unerr = 0;
  cvrerr("span", d(1990, 1), 120, "model span", d(1989, 12), 2, 12);
  EXPECT_EQ(screen(),
            " ERROR: model span start date, 1989.Dec, must begin on or after \n"
            "        span start date, 1990.Jan.\n");
  EXPECT_EQ(errfile(), "");
}

}  // namespace
}  // namespace tvka
