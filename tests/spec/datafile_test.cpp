// Series data files read through gtfldt in every layout: values, start and
// end dates, trimming of zeros, the capacity, and the messages of bad files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "records/registry.h"
#include "records/spec.h"
#include "spec/datafile.h"
#include "tests/util/capture.h"
#include "tests/util/tmpbase.h"
#include "util/convert.h"
#include "util/fio.h"

namespace tvka {
namespace {

// Sends small data files through gtfldt, one layout at a time, and checks what comes back: values,
// start date, period, name and title, or the exact wording of the messages. A test fills a call,
// run turns it into a request and gathers the changed fields into a result, and screen and errfile
// give the captured messages. The captured files and the global settings are shared by the runs of
// one test. Messages therefore pile up, and a test with several cases empties or rewinds the
// capture between them.
const std::string dir = std::string(TVKA_TESTDATA) + "/spec/datafiles/";

// One call of gtfldt with the series spec's usual arguments.
struct call {
  std::string file;
  std::string fmt;  // empty: no format argument
  // 0 drops zeros at both ends in the card and record layouts, 1 drops those outside spnbeg to
  // spnend, and 2 keeps them.
  i32 ktrim = 0;
  // False leaves the period open, so a tramo file may replace the 12 in sp by its own; true makes
  // a differing period in the file an error.
  bool lper = false;
  i32 sp = 12;
  std::string name;  // empty: no name given
  std::string title;  // empty: no title given
  i32 ndec = 0;
  // True makes sy and sm a start that a dated file has to match; false lets such a file supply the
  // start itself.
  bool lstart = false;
  i32 sy = 1, sm = 1;
  i32 ncol = 1;
  // The capacity told to gtfldt. The array in run is much larger, so a refusal at this count comes
  // from the number passed and not from the size of the array.
  i32 mxobs = 840;
  bool lusrrg = false;
  idate spnbeg{{notset, notset}};
  idate spnend{{notset, notset}};
};

// What gtfldt left in the request, copied out so that it outlives the array and texts of run. A
// second run in the same test does not disturb an earlier result.
struct result {
  bool ok = false;
  bool inptok = true;
  i32 nobs = 0;
  std::vector<double> y;  // the first nobs values
  // A finished series is followed by -999. Since run first fills the array with 12345, a closing
  // mark that was not written shows up here.
  double after = 0.0;     // the value after the last one counted
  bool lper = false;
  i32 sp = 0;
  bool lstart = false;
  i32 sy = 0, sm = 0;
  std::string name, title;
};

class DataFile : public testing::Captured {
 protected:
  // Paths made by write; TearDown removes the files, also after a failed assertion.
  std::vector<std::string> tmp;
  void SetUp() override {
    rstall();
    Captured::SetUp();
    lntmsc.yr2000 = true;
    rote.lwide = false;
    units.unout = 43;  // "Reading data from ..." goes to an output file not open here
  }
  void TearDown() override {
    for (auto& p : tmp) std::remove(p.c_str());
    // Some tests turn this off to get 19xx years; it goes back on here so that the change does not
    // reach later tests.
    lntmsc.yr2000 = true;
    units.unout = 0;
    Captured::TearDown();
  }
  // Empties the captured screen and error file.
  void fresh() {
    for (std::FILE* f : {scr, err}) {
      // The flush comes first, or text still in the buffer would land in the file after it was
      // emptied. The rewind comes last because truncating does not move the write position, and
      // the next message would otherwise follow a gap of null bytes.
      std::fflush(f);
      ASSERT_EQ(ftruncate(fileno(f), 0), 0);
      std::rewind(f);
    }
  }
  std::string write(const std::string& stem, const std::string& text) {
    // The test name and the stem together keep the files of different tests apart. A stem used
    // twice in one test overwrites its file, and the second removal of that path then fails
    // without effect.
    std::string p = ::tvka::testing::tmpbase() + "df_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + stem;
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    tmp.push_back(p);
    return p;
  }
  // Copies c into a request, calls gtfldt and collects the outcome. The request points into c and
  // into the local name and title, so these have to stay alive and unchanged until the results are
  // copied out.
  result run(const call& c) {
    // Static to keep this large array off the stack. It is shared by all runs, so the fill on the
    // next line is needed to wipe the values of the run before.
    static farr<double, 1, 43680> y;
    y.fill(12345.0);
    ftext<64> name;
    name.set(c.name.c_str());
    i32 nname = static_cast<i32>(c.name.size());
    ftext<79> ttl;
    ttl.set(c.title.c_str());
    i32 nttl = static_cast<i32>(c.title.size());
    idate st;
    st(1) = c.sy;
    st(2) = c.sm;
    result r;
    r.lper = c.lper;
    r.sp = c.sp;
    r.lstart = c.lstart;
    dfreq rq;
    rq.mxobs = c.mxobs;
    rq.file = c.file.c_str();
    rq.nfil = static_cast<i32>(c.file.size());
    // An empty fmt means that no format argument was given, which gtfldt reads as free format.
    rq.lfmt = !c.fmt.empty();
    rq.fmt = c.fmt.c_str();
    rq.nfmt = static_cast<i32>(c.fmt.size());
    rq.ktrim = c.ktrim;
    rq.y = y.view();
    rq.lper = r.lper;
    rq.sp = r.sp;
    rq.lname = !c.name.empty();
    // The view lets gtfldt write as well as read: a tramo file puts its series name here when none
    // was given, and nname then carries the new length.
    rq.name = tview(name);
    rq.nname = nname;
    rq.lttl = !c.title.empty();
    rq.ttl = tview(ttl);
    rq.nttl = nttl;
    rq.ndec = c.ndec;
    rq.lstart = r.lstart;
    rq.start = st;
    rq.ncol = c.ncol;
    rq.spnbeg = c.spnbeg;
    rq.spnend = c.spnend;
    rq.lusrrg = c.lusrrg;
    gtfldt(rq, r.inptok);
    r.nobs = rq.nobs;
    r.lper = rq.lper;
    r.sp = rq.sp;
    nname = rq.nname;
    nttl = rq.nttl;
    r.lstart = rq.lstart;
    st = rq.start;
    r.ok = rq.ok;
    // The array counts from 1 and the vector from 0, so y(1) becomes r.y[0]. With several columns
    // nobs counts single values and not dates.
    for (i32 i = 1; i <= r.nobs; ++i) r.y.push_back(y(i));
    // A series that fills the capacity has no place left for the closing mark, so after then keeps
    // its 0.0.
    if (r.nobs < c.mxobs) r.after = y(r.nobs + 1);
    r.sy = st(1);
    r.sm = st(2);
    // The text is cut by the length that came back, since the field itself is always 64 characters
    // wide.
    r.name.assign(name.data(), static_cast<std::size_t>(nname));
    r.title.assign(ttl.data(), static_cast<std::size_t>(nttl));
    return r;
  }
  // Takes a full path, mostly one from write; file does the same for a name in the test data
  // directory. Both leave the other arguments at their defaults for the test to change.
  static call on(const std::string& path, const std::string& fmt = "") {
    call c;
    c.file = path;
    c.fmt = fmt;
    return c;
  }
  static call file(const std::string& f, const std::string& fmt = "") {
    call c;
    c.file = dir + f;
    c.fmt = fmt;
    return c;
  }
  // The screen must hold every line given, in order.
  void says(const std::vector<std::string>& lines) {
    std::string s = screen();
    std::size_t at = 0;
    for (auto& l : lines) {
      // The search goes on from the end of the last match, so order counts but other text may
      // stand between the lines. Tests that allow no extra text compare the whole screen instead.
      std::size_t k = s.find(l + "\n", at);
      ASSERT_NE(k, std::string::npos) << "missing line [" << l << "] in:\n" << s;
      at = k + l.size();
    }
    EXPECT_EQ(errfile(), s) << "the error file repeats the screen";
  }
};

// Value of the test series ABC in (year, period) of a period-sp series.
double abc(int y, int m, int sp = 12) { return (y - 1990) * sp + m + 0.5; }

// Gives n values in date order, going from period sp to period 1 of the next year. abcs(1990, 3,
// 23) runs from 3.5 in March 1990 to 25.5 in January 1992. Each value tells its own date, so a
// series shifted by one period cannot pass.
std::vector<double> abcs(int y, int m, int n, int sp = 12) {
  std::vector<double> v;
  for (int k = 0; k < n; ++k) {
    v.push_back(abc(y, m, sp));
    if (++m > sp) {
      m = 1;
      ++y;
    }
  }
  return v;
}

// ------------------------------------------------------------- free

TEST_F(DataFile, FreeFormatAcrossLinesWithTrailingBlankLine) {
  call c = file("free.dat");
  // sm equals its default here; it is lstart that turns the date into a given start.
  c.lstart = true;
  c.sy = 1990;
  c.sm = 1;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.inptok);
  EXPECT_EQ(r.y, (std::vector<double>{112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118}));
  EXPECT_EQ(r.after, -999.0);
  EXPECT_TRUE(r.lper);  // a start without a period implies monthly data
  EXPECT_EQ(r.sp, 12);
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 1);
}

TEST_F(DataFile, FreeFormatGapBetweenCommasIsMissing) {
  result r = run(file("free_gap.dat", "free"));
  ASSERT_TRUE(r.ok);
  // The empty item takes a place as -999, so 3.5 stays the third value and keeps its date.
  EXPECT_EQ(r.y, (std::vector<double>{1.5, -999.0, 3.5, 4.5}));
}

TEST_F(DataFile, FreeFormatRepeatSlashAndLastMissingValue) {
  // 3*2.5 stands for three values and the slash ends the reading, so 5 and 6 are not taken. That
  // leaves 2.5, 2.5, 2.5, 7, 1 and -999, of which the last is dropped.
  result r = run(on(write("a.dat", "3*2.5 7\n1 -999.0 / 5 6\n")));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{2.5, 2.5, 2.5, 7, 1}));  // -999 last: not counted
}

TEST_F(DataFile, AirPassengersInFreeFormat) {
  call c;
  c.file = std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat";
  c.lstart = true;
  c.sy = 1949;
  // The month is left at its default of 1, so the 144 values are the twelve years from January
  // 1949.
  result r = run(c);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.nobs, 144);
  EXPECT_EQ(r.y.front(), 112.0);
  EXPECT_EQ(r.y[1], 118.0);
  EXPECT_EQ(r.y.back(), 432.0);
  EXPECT_EQ(r.sy, 1949);
  EXPECT_EQ(r.sm, 1);
}

TEST_F(DataFile, FreeFormatBadNumber) {
  std::string p = write("a.dat", "1 2 x3 4\n");
  result r = run(on(p));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.inptok);
  // The 1 and 2 before the bad item are given up too: a failed read reports no observations, not
  // the part that was readable.
  EXPECT_EQ(r.nobs, 0);
  says({"", " ERROR: Problem reading, " + p + ".",
        "        Check that file has only correctly formatted real numbers.", ""});
}

TEST_F(DataFile, MissingFileGivesThePoolMessage) {
  result r = run(on(dir + "no_such_file.dat"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.inptok);
  EXPECT_NE(screen().find("Unable to open data"), std::string::npos) << screen();
}

TEST_F(DataFile, EmptyFileIsAnEmptySeries) {
  // Two empty lines are no reading error, yet a file without a value is refused with a message of
  // its own.
  result r = run(on(write("a.dat", "\n\n")));
  EXPECT_FALSE(r.ok);
  says({"", " ERROR: Input series is empty.", ""});
}

// --------------------------------------------------- capacity, all layouts

std::string nums(int n, const char* sep = " ") {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    s += std::to_string(i) + ".5";
    // Ten numbers go on a line: nums(12) puts 1.5 to 10.5 on the first and 11.5 and 12.5 on the
    // second. With a newline as sep each number gets its own line, as a record format of one field
    // needs.
    s += (i % 10 == 0) ? "\n" : sep;
  }
  return s + "\n";
}

TEST_F(DataFile, FreeFormatExactlyFullIsAcceptedOneMoreIsRefused) {
  result r = run(on(write("full.dat", nums(840))));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.nobs, 840);
  EXPECT_EQ(r.y.back(), 840.5);
  // One value over the default capacity refuses the whole file; the series is not cut to the 840
  // values that would fit.
  std::string p = write("over.dat", nums(841));
  r = run(on(p));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.nobs, 0);
  says({"", " ERROR: Problem reading " + p + ".", "        Too many observations in file.", ""});
}

TEST_F(DataFile, FreeFormatTrailingEmptyItemsAfterAFullFileAreNoValues) {
  // The two commas come after the 840th value. Empty items hold no value, so they do not count
  // against the capacity.
  result r = run(on(write("full.dat", nums(840) + ",,\n")));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.nobs, 840);
}

TEST_F(DataFile, RegressorCapacityIsTheCallers) {
  call c = on(write("x.dat", nums(20)));
  // Ten places for twenty values: the limit is the one passed by the caller, well below the 840
  // used for a series.
  c.mxobs = 10;
  result r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(screen().find("Too many observations in file."), std::string::npos);
}

TEST_F(DataFile, EveryLayoutRefusesMoreThanTheCapacity) {
  std::string dv, tv = "date\tx.ori\n------\t-----------------------\n", fc, tr = "x\n841 1900 1 12\n";
  for (int k = 0; k < 841; ++k) {
    // The 841 records run from 1900.1 to 1970.1 without a gap, so the one thing wrong with these
    // files is their length. The tramo heading gives count, year, period and seasonal period in
    // that order.
    int y = 1900 + k / 12, m = k % 12 + 1;
    dv += std::to_string(y) + " " + std::to_string(m) + " 1.0\n";
    tv += std::to_string(y * 100 + m) + "\t+0.100000000000000E+01\n";
    fc += "1,5\n";
    tr += "1.0\n";
  }
  std::string card;
  // Each card holds a year of twelve months, so 70 cards are exactly 840 values and the 71st is
  // too many. The years start at 46 because that is the first two-digit year read as 19xx; 00 to
  // 16 then follow as 2000 to 2016.
  for (int y = 46; y < 46 + 71; ++y) {  // 1946 to 2016
    char yy[3];
    std::snprintf(yy, sizeof yy, "%02d", y % 100);
    // Twelve fields of six columns, with 1 in the first and the rest blank, then the two-digit
    // year and the six-column series name.
    card += std::string(72, ' ').replace(0, 6, "     1") + yy + "ABC   \n";
  }
  // The whole screen: each message of two lines, framed by empty lines or not.
  struct msg {
    const char* head;
    const char* line;
    bool framed;
  };
  // The heads differ in the blanks after the colon and in a comma before the path. These
  // differences are part of the expected text, because the screen is compared as a whole.
  const msg over{" ERROR: Problem reading ", "        Too many observations in file.", true};
  const msg chk2{" ERROR:  Problem reading ", "         Check your input file and format.", true};
  const msg tvover{" ERROR: Problem reading , ", "        Too many observations in file.", false};
  const msg tvchk{" ERROR: Problem reading , ", "        Check your input file and format.", false};
  struct {
    const char* fmt;
    std::string text;
    std::vector<msg> msgs;
  } cases[] = {
      {"datevalue", dv, {over, chk2}},
      {"tvksave", tv, {tvover, tvchk}},
      {"freecomma", fc, {over, chk2}},
      {"tramo", tr, {tvover}},
      {"1r", card, {over}},
      {"(f4.1)", nums(841, "\n"), {over}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.fmt);
    // The comparison below covers the whole screen, so nothing from the case before may remain.
    fresh();
    // A record format serves badly as part of a file name, so that case gets the stem rec.
    std::string p = write(std::string("over_") + (k.fmt[0] == '(' ? "rec" : k.fmt), k.text);
    call c = on(p, k.fmt);
    // The 1r layout finds its cards by series name and refuses to run without one.
    c.name = "ABC";
    result r = run(c);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.nobs, 0);
    std::string want;
    for (auto& m : k.msgs) {
      // A framed message has an empty line before and after it, so two framed messages in a row
      // are parted by two empty lines.
      std::string e = m.framed ? "\n" : "";
      want += e + m.head + p + ".\n" + m.line + "\n" + e;
    }
    EXPECT_EQ(screen(), want);
    EXPECT_EQ(errfile(), want);
  }
}

TEST_F(DataFile, RecordFormatBlankPaddingPastTheCapacityIsNoObservation) {
  // 839 values in records of nine: the last record holds two, and its
  // blank fields run past the 840 places
  std::string text;
  // 839 is 93 records of nine and two more. The last record thus leaves seven blank fields: the
  // first fills place 840 and the other six lie past the capacity.
  for (int i = 1; i <= 839; ++i) {
    char f[16];
    std::snprintf(f, sizeof f, "%8.2f", i + 0.5);
    text += f;
    if (i % 9 == 0 || i == 839) text += "\n";
  }
  std::string p = write("pad.dat", text);
  call c = on(p, "(9f8.2)");
  c.ktrim = 2;
  result r = run(c);
  ASSERT_TRUE(r.ok) << screen();
  ASSERT_EQ(r.nobs, 840);
  EXPECT_EQ(r.y[838], 839.5);
  EXPECT_EQ(r.y[839], 0.0);  // a blank field reads as 0
  // With trimming on, the zero from the blank field at place 840 goes and the 839 written values
  // remain.
  c.ktrim = 0;
  r = run(c);
  ASSERT_TRUE(r.ok) << screen();
  EXPECT_EQ(r.nobs, 839);
  // written fields past the places are values too many
  std::string q = write("over.dat", text.substr(0, text.size() - 1) + "    1.00    2.00\n");
  r = run(on(q, "(9f8.2)"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(screen().find("        Too many observations in file.\n"), std::string::npos) << screen();
}

// ------------------------------------------------------------ freecomma

TEST_F(DataFile, FreeCommaTurnsCommasIntoPoints) {
  result r = run(file("freecomma.dat", "freecomma"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{112.5, 118.25, 132.0}));
}

TEST_F(DataFile, FreeCommaLineWithoutCommas) {
  // The 2 is a valid number, but this layout wants a comma on the line: 1,5 is read as 1.5, while
  // a line without any comma is refused by its number.
  std::string p = write("a.dat", "1,5\n2\n");
  result r = run(on(p, "freecomma"));
  EXPECT_FALSE(r.ok);
  says({"", " ERROR: Problem reading " + p + ".", "        No observations found in line   2.",
        "        Only use format=\"freecomma\" when there are commas in data file.", ""});
}

TEST_F(DataFile, CommaLayoutsRefuseLongLinesNamingThem) {
  std::string longfc = "1,5\n" + std::string(150, ' ') + "2,5\n";
  std::string longdv = "1990 1 1,5\n1990 2 " + std::string(1000, ' ') + "2,5\n";
  struct {
    const char* fmt;
    std::string text;
    const char* line;
  } cases[] = {
      {"freecomma", longfc, "        Line 2 of the file is longer than 133 characters."},
      {"datevaluecomma", longdv, "        Line 2 of the file is longer than 1000 characters."},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.fmt);
    // This moves back to the start without emptying the file as fresh does. Text of an earlier
    // case can remain behind the new message, so the check looks for the message and does not
    // compare the whole screen.
    std::fseek(scr, 0, SEEK_SET);
    std::string p = write(k.fmt, k.text);
    result r = run(on(p, k.fmt));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(screen().find(" ERROR: Problem reading " + p + ".\n" + k.line + "\n"),
              std::string::npos)
        << screen();
  }
}

TEST_F(DataFile, FreeCommaBadValue) {
  // x,5 has its comma and so passes that check, but x.5 is no number; the general message comes
  // instead of the one about missing commas.
  std::string p = write("a.dat", "1,5 x,5\n");
  result r = run(on(p, "freecomma"));
  EXPECT_FALSE(r.ok);
  says({"", " ERROR:  Problem reading " + p + ".", "         Check your input file and format.", ""});
}

// ------------------------------------------------------------ datevalue

TEST_F(DataFile, DateValueGivesStartAndValues) {
  result r = run(file("datevalue.dat", "datevalue"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, abcs(1990, 1, 14));
  // Neither start nor period was given in the call; the dates in the file supply the one and imply
  // the other.
  EXPECT_TRUE(r.lstart);
  EXPECT_TRUE(r.lper);
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 1);
}

TEST_F(DataFile, DateValueTwoDigitYearsFollowYr2000) {
  result r = run(file("datevalue_yy.dat", "datevalue"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(r.sy, 2045);
  EXPECT_EQ(r.sm, 11);
  // The setting is consulted at each read, so the same file now starts in 1945 without any other
  // change.
  lntmsc.yr2000 = false;
  r = run(file("datevalue_yy.dat", "datevalue"));
  EXPECT_EQ(r.sy, 1945);
}

TEST_F(DataFile, DateValueMissingPeriod) {
  call c = file("datevalue_gap.dat", "datevalue");
  // This layout needs no series name; it is given here because the message about the gap quotes
  // it.
  c.name = "ipi";
  result r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.nobs, 0);
  says({" ERROR: Expected to find observation 1990: 3 of series ipi",
        "        not 1990: 4.  Check input file and format."});
}

TEST_F(DataFile, DateValueStartMustMatchTheSpec) {
  call c = file("datevalue.dat", "datevalue");
  c.lstart = true;
  c.sy = 1990;
  // The file starts in 1990.1, as DateValueGivesStartAndValues shows. A start one month later is
  // refused; the values are neither shifted nor cut to fit it.
  c.sm = 2;
  result r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.inptok);
  std::string s = screen();
  EXPECT_NE(s.find(" ERROR:  Starting date in series spec does not match starting date of series"),
            std::string::npos)
      << s;
  // the continuation follows directly, under the text
  EXPECT_NE(s.find("starting date of series\n         as defined in " + c.file + ".\n"),
            std::string::npos)
      << s;
}

TEST_F(DataFile, DateValueTwoColumnsForRegressors) {
  call c = on(write("x.dat", "1990 11 1 2\n1990 12 3 4\n1991 1 5 6\n"), "datevalue");
  // The values are stored row by row: 1 and 2 belong to November 1990, 3 and 4 to December. Three
  // dates with two columns give six values in all.
  c.ncol = 2;
  c.lusrrg = true;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 11);
}

TEST_F(DataFile, DateValueCommaSkipsBlankLines) {
  result r = run(file("datevaluecomma.dat", "datevaluecomma"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{10.5, 11.25, 12.0}));
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 1);
}

TEST_F(DataFile, DateValueQuarterly) {
  call c = on(write("q.dat", "2001 3 1\n2001 4 2\n2002 1 3\n"), "datevalue");
  // The period must be known to be 4, so that 2002.1 follows 2001.4 directly. Counted in months,
  // the third line would leave a gap.
  c.lper = true;
  c.sp = 4;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(r.sy, 2001);
  EXPECT_EQ(r.sm, 3);
}

// -------------------------------------------------------------- tvksave

// The saved-table layout as the table writer makes it.
std::string saved(const char* name, const char* ext, int y, int m, int sp,
                  const std::vector<double>& v) {
  // Two heading lines come first, then one row per value with date, tab and number. The date is
  // the year times 100 plus the period, so the third quarter of 1990 is 199003.
  std::string s = std::string("date\t") + name + "." + ext + "\n------\t" + std::string(23, '-') + "\n";
  for (double x : v) {
    char buf[40];
    i32 pos = 1;
    dtocw(x, 22, 15, buf, 22, pos);
    // The number is taken by its width of 22 and not up to a closing null. 1.0 looks like
    // +0.100000000000000E+01: a sign, fifteen digits and the exponent.
    s += std::to_string(y * 100 + m) + "\t" + std::string(buf, 22) + "\n";
    if (++m > sp) {
      m = 1;
      ++y;
    }
  }
  return s;
}

TEST_F(DataFile, SavedTableReadsBackUnchanged) {
  std::vector<double> v = {101.2, -3.25, 0.000123456789012345, 98765.4321, 1.0 / 3.0, 7.0};
  result r = run(on(write("s.d11", saved("ipi", "d11", 1990, 11, 12, v)), "tvksave"));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.nobs, 6);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.y[i], v[i], std::abs(v[i]) * 1e-14) << i;
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 11);
  EXPECT_TRUE(r.lstart);
}

TEST_F(DataFile, SavedTableRoundTripOfAirPassengers) {
  result a;
  {
    call c;
    c.file = std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat";
    // Read once in free format, then written as a saved table and read again. These are small
    // whole numbers that fifteen digits hold exactly, so the two series are compared for equality
    // with no tolerance.
    a = run(c);
  }
  ASSERT_EQ(a.nobs, 144);
  result r = run(on(write("air.ori", saved("air", "a1 ", 1949, 1, 12, a.y)), "tvksave"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, a.y);
  EXPECT_EQ(r.sy, 1949);
  EXPECT_EQ(r.sm, 1);
}

TEST_F(DataFile, SavedTableQuarterlyAndMissingPeriod) {
  call c = on(write("q.d11", saved("q", "d11", 1990, 3, 4, {1, 2, 3, 4}) ), "tvksave");
  c.lper = true;
  c.sp = 4;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 3);
  std::fseek(scr, 0, SEEK_SET);
  std::string text = saved("m", "d11", 1990, 1, 12, {1, 2, 3, 4});
  // Cuts from the date 199002 up to the date 199003, which removes exactly one row. The reader
  // then finds period 3 where it expects period 2.
  text.erase(text.find("199002"), text.find("199003") - text.find("199002"));
  call g = on(write("m.d11", text), "tvksave");
  g.name = "m";
  r = run(g);
  EXPECT_FALSE(r.ok);
  std::string s = screen();
  EXPECT_NE(s.find(" ERROR: Expected to find observation 1990: 2 of series m\n"
                   "        not 1990: 3.  Check input file and format.\n"),
            std::string::npos)
      << s;
}

TEST_F(DataFile, SavedTableBadValueStandsWithoutFramingLines) {
  // Two good rows come before the bad one and its date is the right next month, so the value x is
  // the one cause of failure. The first two values are not kept.
  std::string p = write("bad.d11", saved("ipi", "d11", 1990, 1, 12, {1, 2}) + "199003\tx\n");
  result r = run(on(p, "tvksave"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.nobs, 0);
  std::string want = " ERROR: Problem reading , " + p + ".\n        Check your input file and format.\n";
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(errfile(), want);
}

// ---------------------------------------------------------------- tramo

TEST_F(DataFile, TramoGivesTitleNamePeriodAndStart) {
  result r = run(file("tramo.dat", "tramo"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
  EXPECT_EQ(r.title, "ipi series");
  EXPECT_EQ(r.name, "ipi");
  EXPECT_TRUE(r.lper);
  // The call left the period open, so the 4 in the file replaces the default of 12.
  EXPECT_EQ(r.sp, 4);
  EXPECT_TRUE(r.lstart);
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 3);
}

TEST_F(DataFile, TramoKeepsAGivenTitleAndName) {
  call c = file("tramo.dat", "tramo");
  // Title and name in the file count when none are given; those of the call win.
  c.name = "mine";
  c.title = "My title";
  result r = run(c);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.name, "mine");
  EXPECT_EQ(r.title, "My title");
}

TEST_F(DataFile, TramoPeriodMismatch) {
  call c = file("tramo.dat", "tramo");
  // With lper set, the 12 is a statement about the series, and the period of 4 in the file
  // contradicts it.
  c.lper = true;
  c.sp = 12;
  result r = run(c);
  EXPECT_FALSE(r.ok);
  std::string s = screen();
  EXPECT_NE(s.find(" ERROR:  Seasonal period given in series spec does not match seasonal period\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("  \n         of series as defined in " + c.file + ".\n"), std::string::npos) << s;
}

TEST_F(DataFile, TramoBadPeriodsAreInputErrors) {
  // The second line of each text holds count, year, starting period and seasonal period. A
  // seasonal period of 0 or -4 is refused, and so is a starting period of 0 or one of 5 when the
  // seasonal period is 4.
  struct {
    const char* head;
    const char* line;
  } cases[] = {
      {"x\n4 1990 1 0\n1 2 3 4\n", "        Seasonal period in file must be 1 or more."},
      {"x\n4 1990 1 -4\n1 2 3 4\n", "        Seasonal period in file must be 1 or more."},
      {"x\n4 1990 0 12\n1 2 3 4\n",
       "        Starting period in file must lie between 1 and the seasonal period."},
      {"x\n4 1990 5 4\n1 2 3 4\n",
       "        Starting period in file must lie between 1 and the seasonal period."},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.head);
    std::fseek(scr, 0, SEEK_SET);
    std::string p = write("t.dat", k.head);
    result r = run(on(p, "tramo"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.inptok);
    EXPECT_NE(screen().find(" ERROR: Problem reading " + p + ".\n" + k.line + "\n"),
              std::string::npos)
        << screen();
  }
}

TEST_F(DataFile, TramoEndOfFileAndUserRegressors) {
  call c = file("tramo_short.dat", "tramo");
  result r = run(c);
  EXPECT_FALSE(r.ok);
  says({"", " ERROR: End of file encountered while reading " + c.file + ".",
        "        Check your input file and format.", ""});
  std::fseek(scr, 0, SEEK_SET);
  std::fseek(err, 0, SEEK_SET);
  // The same short file now gives another message: for regressors the layout itself is refused,
  // whatever the file holds.
  c.lusrrg = true;
  r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(screen().find(" ERROR:  Cannot use the tramo format to read in user-defined regressors."),
            std::string::npos);
}

TEST_F(DataFile, TramoTwoDigitYear) {
  // This layout reads 99 as 2099. The card layouts split the two-digit years instead, so that 46
  // there means 1946.
  result r = run(on(write("t.dat", "x\n2 99 1 12\n1 2\n"), "tramo"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.sy, 2099);
  EXPECT_EQ(r.sm, 1);
}

// --------------------------------------------------------- card layouts

struct cardcase {
  const char* file;
  const char* fmt;
  int sp;
  int ndec;
  int n;  // values from 1990, period 1
};

TEST_F(DataFile, EveryCardLayoutReadsTwoYears) {
  // The fmt column also shows that case does not matter and that cs and cs2 are short names for
  // cansim and cansim2, since they read the same files to the same values.
  const cardcase cases[] = {
      {"card_2r_m.dat", "2r", 12, 1, 24},   {"card_1l_m.dat", "1l", 12, 1, 24},
      {"card_2l_m.dat", "2l", 12, 1, 24},   {"card_2l2_m.dat", "2l2", 12, 1, 24},
      {"card_1r_q.dat", "1r", 4, 1, 8},     {"card_2r_q.dat", "2r", 4, 1, 8},
      {"card_1l_q.dat", "1l", 4, 1, 8},     {"card_2l_q.dat", "2l", 4, 1, 8},
      {"card_2l2_q.dat", "2L2", 4, 1, 8},   {"cansim_m.dat", "cansim", 12, 0, 24},
      {"cansim_m.dat", "cs", 12, 0, 24},    {"cansim_q.dat", "cansim", 4, 0, 24},
      {"cansim2_m.dat", "cansim2", 12, 0, 24}, {"cansim2_m.dat", "CS2", 12, 0, 24},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(std::string(k.file) + " " + k.fmt);
    call c = file(k.file, k.fmt);
    c.lper = true;
    c.sp = k.sp;
    c.name = "ABC";
    c.ndec = k.ndec;
    result r = run(c);
    ASSERT_TRUE(r.ok) << screen();
    // The quarterly cansim file has 24 values, which is six years: a cansim record holds twelve
    // values, and these are three years of quarters.
    std::vector<double> want = abcs(1990, 1, k.n, k.sp);
    if (std::string(k.file) == "card_1l_m.dat") want[12] = 13.5;  // a field with its point
    ASSERT_EQ(r.nobs, k.n);
    for (int i = 0; i < k.n; ++i) EXPECT_NEAR(r.y[i], want[i], 1e-9) << i;
    EXPECT_EQ(r.after, -999.0);
    EXPECT_TRUE(r.lstart);
    EXPECT_EQ(r.sy, 1990);
    EXPECT_EQ(r.sm, 1);
  }
}

TEST_F(DataFile, Card1rPicksTheSeriesAndTrimsBlankMonths) {
  call c = file("card_1r_m.dat", "1r");
  c.name = "ABC";
  c.ndec = 1;
  c.lper = true;
  result r = run(c);
  ASSERT_TRUE(r.ok) << screen();
  // 1990 Jan and Feb and 1992 Oct to Dec are blank on the cards
  EXPECT_EQ(r.y, abcs(1990, 3, 31));
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 3);
  EXPECT_EQ(r.after, -999.0);
}

TEST_F(DataFile, Card1rWithoutTrimmingKeepsTheZeros) {
  call c = file("card_1r_m.dat", "1r");
  c.name = "ABC";
  c.ndec = 1;
  // All 36 places stay, blank months included, and the start therefore stays in January 1990.
  c.ktrim = 2;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.nobs, 36);
  EXPECT_EQ(r.y[0], 0.0);
  EXPECT_EQ(r.y[1], 0.0);
  EXPECT_EQ(r.y[2], 3.5);
  EXPECT_EQ(r.y[33], 0.0);
  EXPECT_EQ(r.y[35], 0.0);
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 1);
}

TEST_F(DataFile, Card1rSpanTrimming) {
  // span 1990.Feb to 1992.Nov: the zero of Jan 1990 lies before the span and
  // goes, that of Feb 1990 stays; of the zeros of Oct to Dec 1992 only those
  // after the span end are looked at
  call c = file("card_1r_m.dat", "1r");
  c.name = "ABC";
  c.ndec = 1;
  c.ktrim = 1;
  c.spnbeg(1) = 1990;
  c.spnbeg(2) = 2;
  c.spnend(1) = 1992;
  c.spnend(2) = 11;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 2);
  // Of the 36 places January 1990 and December 1992 go, one at each end. The last value kept is
  // the zero of November 1992, the final month of the span.
  ASSERT_EQ(r.nobs, 34);  // Feb 1990 .. Nov 1992
  EXPECT_EQ(r.y[0], 0.0);
  EXPECT_EQ(r.y[1], 3.5);
  EXPECT_EQ(r.y[33], 0.0);
}

TEST_F(DataFile, CardTrailingZerosAreDroppedOverTwoYearsAtMost) {
  auto card = [](int y, double v) {
    std::string s;
    for (int m = 0; m < 12; ++m) {
      char f[8];
      std::snprintf(f, sizeof f, "%6d", static_cast<int>(v));
      // A zero is written as six blanks, which the reader takes for 0 just like a blank month on a
      // real card.
      s += v == 0.0 ? std::string(6, ' ') : std::string(f);
    }
    char yy[3];
    std::snprintf(yy, sizeof yy, "%02d", y % 100);
    return s + yy + "ABC   \n";
  };
  // 1990 has data; 1991 to 1993 are blank cards: only the last 24 months go
  std::string text = card(1990, 5) + card(1991, 0) + card(1992, 0) + card(1993, 0);
  call c = on(write("z.dat", text), "1r");
  c.name = "ABC";
  result r = run(c);
  ASSERT_TRUE(r.ok);
  // The cards hold 48 values, of which 36 at the end are zeros. Dropping stops after 24, so the
  // twelve zeros of 1991 stay behind the data of 1990.
  ASSERT_EQ(r.nobs, 24);
  EXPECT_EQ(r.y[11], 5.0);
  EXPECT_EQ(r.y[12], 0.0);
  EXPECT_EQ(r.y[23], 0.0);
}

TEST_F(DataFile, QuarterlyCansimTrailingZerosAreDroppedOverFourYears) {
  // Builds one record: eight columns of name, two of year, ten blank, twelve fields of sixteen and
  // eighteen blank. At four periods a year it spans three years, hence the steps from 1990 to 1993
  // and 1996.
  auto rec = [](int y, bool data) {
    std::string s = "ABC     ";
    char yy[3];
    std::snprintf(yy, sizeof yy, "%02d", y % 100);
    s += yy + std::string(10, ' ');
    for (int k = 0; k < 12; ++k) s += data ? "0.1000000000E+01" : std::string(16, ' ');
    return s + std::string(18, ' ') + "\n";
  };
  // three years of data, then six blank years: 16 of the 24 zeros go
  call c = on(write("q.dat", rec(1990, true) + rec(1993, false) + rec(1996, false)), "cansim");
  c.name = "ABC";
  c.lper = true;
  c.sp = 4;
  result r = run(c);
  ASSERT_TRUE(r.ok) << screen();
  // 36 values less 16 zeros leave 20: the twelve of the data and eight zeros after them. The limit
  // is a count of quarters here, four years, against 24 months for monthly cards.
  ASSERT_EQ(r.nobs, 20);
  EXPECT_EQ(r.y[11], 1.0);
  EXPECT_EQ(r.y[12], 0.0);
  EXPECT_EQ(r.y[19], 0.0);
}

TEST_F(DataFile, AnnualDateValueFile) {
  call c = on(write("a.dat", "1990 1 5\n1991 1 6\n1992 1 7\n"), "datevalue");
  c.lper = true;
  c.sp = 1;
  c.lstart = true;
  c.sy = 1990;
  // An annual start may be given with period 0; it still matches the period 1 written in the file.
  c.sm = 0;
  result r = run(c);
  ASSERT_TRUE(r.ok) << screen();
  EXPECT_EQ(r.y, (std::vector<double>{5, 6, 7}));
}

TEST_F(DataFile, CardStartMatchesTheSpecAfterTrimming) {
  call c = file("card_1r_m.dat", "1r");
  c.name = "ABC";
  c.ndec = 1;
  c.lstart = true;
  c.sy = 1990;
  // The first two months on the cards are blank and are dropped before the dates are compared.
  // March therefore matches, while January, where the cards begin, does not.
  c.sm = 3;
  EXPECT_TRUE(run(c).ok) << screen();
  c.sm = 1;
  result r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(screen().find("Starting date in series spec does not match starting date of series"),
            std::string::npos);
}

TEST_F(DataFile, CardYearGap) {
  call c = file("card_1r_gap.dat", "1r");
  c.name = "ABC";
  result r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.nobs, 0);
  // A card carries a year and no month, so the message names the missing year and not a single
  // observation.
  says({" ERROR: Expected to find year 1991 of series ABC not 1992.",
        "        Check input file and format."});
}

TEST_F(DataFile, CardTwoDigitYearPivot) {
  call c = file("card_1r_pivot.dat", "1r");
  // The file holds one series for each side of the split: year 45 is read as 2045 and 46 as 1946.
  // With yr2000 off, 45 falls back to 1945.
  c.name = "A45";
  EXPECT_EQ(run(c).sy, 2045);
  c.name = "A46";
  EXPECT_EQ(run(c).sy, 1946);
  lntmsc.yr2000 = false;
  c.name = "A45";
  EXPECT_EQ(run(c).sy, 1945);
}

TEST_F(DataFile, CardSeriesNotFound) {
  call c = file("card_1r_m.dat", "1r");
  c.name = "QQQ";
  result r = run(c);
  EXPECT_FALSE(r.ok);
  says({"", " ERROR: Cannot find series QQQ in file " + c.file + ".",
        "        Check series name, input file, and format.", ""});
}

TEST_F(DataFile, CardLayoutsAreRefusedWithoutNameForRegressorsOrOtherPeriods) {
  // Each case breaks one condition and uses a file that is otherwise readable: no series name,
  // regressors instead of a series, or a period other than 4 or 12.
  struct {
    const char* name;
    bool usr;
    int sp;
    const char* msg;
  } cases[] = {
      {"", false, 12, " ERROR:   ***Must have series name to use Lunet format***"},
      {"ABC", true, 12, " ERROR:  Cannot use Lunet formats to read in user-defined regressors."},
      {"ABC", false, 6, " ERROR:  Can only use Lunet formats to read monthly or quarterly data."},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.msg);
    std::fseek(scr, 0, SEEK_SET);
    call c = file("card_1r_m.dat", "1r");
    c.name = k.name;
    c.lusrrg = k.usr;
    c.lper = true;
    c.sp = k.sp;
    result r = run(c);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.inptok);
    EXPECT_NE(screen().find(std::string(k.msg) + "\n"), std::string::npos) << screen();
  }
}

TEST_F(DataFile, CardBadField) {
  // The two fields of six columns and the 60 blanks fill the 72 value columns, so year and name
  // stand where they belong and the card is found. The failure is due to x.5 in the second field.
  std::string p = write("bad.dat", "   1.5   x.5" + std::string(60, ' ') + "90ABC   \n");
  call c = on(p, "1r");
  c.name = "ABC";
  result r = run(c);
  EXPECT_FALSE(r.ok);
  says({"", " ERROR: Problem reading " + p + ".", "        Check input file and format.", ""});
}

// -------------------------------------------------------- record format

TEST_F(DataFile, RecordFormatDropsLeadingZerosWithTheirDates) {
  call c = file("rec_6f12.dat", "(6f12.2)");
  c.lstart = true;
  c.sy = 1990;
  c.sm = 1;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  // Five records of six fields give 30 places. Two zeros at the front and five blank fields at the
  // end go, which leaves 23 values and moves the start from January to March.
  EXPECT_EQ(r.y, abcs(1990, 3, 23));  // Mar 1990 .. Jan 1992: each value on its own date
  EXPECT_EQ(r.sy, 1990);
  EXPECT_EQ(r.sm, 3);
}

TEST_F(DataFile, RecordFormatWithoutTrimming) {
  call c = file("rec_6f12.dat", "(6f12.2)");
  c.ktrim = 2;
  result r = run(c);
  ASSERT_TRUE(r.ok);
  // the short last record reads as blank fields, which are zeros
  ASSERT_EQ(r.nobs, 30);
  EXPECT_EQ(r.y[0], 0.0);
  EXPECT_EQ(r.y[2], 3.5);
  EXPECT_EQ(r.y[24], 25.5);
  for (int i = 25; i < 30; ++i) EXPECT_EQ(r.y[i], 0.0) << i;
}

TEST_F(DataFile, RecordFormatImpliedDecimals) {
  // A field without a point is scaled by the decimals in the format: under f6.2 the digits 150
  // read as 1.50. A field with its own point would be taken as written.
  result r = run(file("rec_implied.dat", "(12f6.2)"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.y, abcs(1990, 1, 12));
}

TEST_F(DataFile, RecordFormatThatCannotBeRead) {
  // The faults are an unknown letter, missing parentheses, an open parenthesis, no field for a
  // value, and a text field. In the last format reading would go on from its final group, which
  // only skips a column and so never takes another value.
  const char* bad[] = {"(6q12.0)", "6f12.0", "(6f12.0", "(12x)", "(a4)", "(f12.2,2(1x))"};
  for (const char* f : bad) {
    SCOPED_TRACE(f);
    std::fseek(scr, 0, SEEK_SET);
    call c = file("rec_6f12.dat", f);
    result r = run(c);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.nobs, 0);
    std::string s = screen();
    EXPECT_NE(s.find("\n ERROR: Problem reading " + c.file + " using format=" + f +
                     ";\n        the program expects a Fortran format.\n"
                     "        Check your input file and format.\n\n"),
              std::string::npos)
        << s;
  }
}

TEST_F(DataFile, FormatNamesAreMatchedWholeAndCaseBlind) {
  EXPECT_EQ(dflcod("DateValue", 9), dfl_datevalue);
  EXPECT_EQ(dflcod("datevaluecomma", 14), dfl_datevaluecomma);
  EXPECT_EQ(dflcod("tvksave  ", 9), dfl_tvksave);
  // Only a complete name counts, apart from case and blanks at the end. Anything else, such as
  // date or freex, is taken for a record format.
  EXPECT_EQ(dflcod("date", 4), dfl_record);
  EXPECT_EQ(dflcod("freex", 5), dfl_record);
  EXPECT_EQ(dflcod("Cs", 2), dfl_cs);
}

// ---------------------------------------------------------------- setadj

TEST_F(DataFile, SetadjPicksEveryPthValue) {
  farr<double, 1, 6> x;
  for (int i = 1; i <= 6; ++i) x(i) = i;
  farr<double, 1, 840> fac;
  fac.fill(0.0);
  ftext<64> t;
  i32 nt = 0, nf = 0;
  idate b0, b1;
  b0(1) = 1990;
  b0(2) = 4;
  bool flag = false;
  const farr<double, 1, 6>& cx = x;
  // With 2 as the third argument the values at places 2, 4 and 6 are taken, so nf is 3. Title,
  // start and flag are passed on as given.
  setadj(cx.view(), 6, 2, 2, "PermAdj", 7, b0, true, {fac.view(), nf, tview(t), nt, b1, flag});
  EXPECT_EQ(nf, 3);
  EXPECT_EQ(fac(1), 2.0);
  EXPECT_EQ(fac(2), 4.0);
  EXPECT_EQ(fac(3), 6.0);
  EXPECT_EQ(nt, 7);
  EXPECT_EQ(std::string(t.data(), 7), "PermAdj");
  EXPECT_EQ(b1(1), 1990);
  EXPECT_EQ(b1(2), 4);
  EXPECT_TRUE(flag);
  // With 0 as the third argument all six values are taken in order, and nf is set anew, not added
  // to the 3 from before.
  setadj(cx.view(), 6, 0, 2, "T", 1, b0, false, {fac.view(), nf, tview(t), nt, b1, flag});
  EXPECT_EQ(nf, 6);
  EXPECT_EQ(fac(6), 6.0);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

// Record formats read integer fields into the values, a group of them and
// integer and real fields mixed; a comma ends a numeric field early, as a
// Fortran compiler reads it.
TEST_F(DataFile, RecordFormatsWithIntegerFieldsAndCommas) {
  // The format starts again on each new line, so (i4,f4.0) over two lines gives 1990, 12, 1991 and
  // 2.5. The 2.5 keeps its own point although the format asks for no decimals.
  struct {
    const char* fmt;
    const char* text;
    std::vector<double> want;
  } cases[] = {
      {"(3i4)", "  12  34  56\n   7   8   9\n", {12, 34, 56, 7, 8, 9}},
      {"(I4)", "  12\n -34\n  56\n", {12, -34, 56}},
      {"(i4,f4.0)", "1990  12\n1991 2.5\n", {1990, 12, 1991, 2.5}},
      {"(3(i4))", "   1   2   3\n   4   5   6\n", {1, 2, 3, 4, 5, 6}},
      {"(i12)", " 12345678901\n", {12345678901.0}},  // beyond 32 bits as a real
      {"(3f10.0)", "1.5,2.5,3.5\n4.5,5.5,6.5\n", {1.5, 2.5, 3.5, 4.5, 5.5, 6.5}},
      {"(3f4.1)", "15,25,35\n", {1.5, 2.5, 3.5}},  // implied decimals before the comma
      {"(3i4)", "12,3,456\n", {12, 3, 456}},
      {"(3f10.0)", "1,,3\n", {1, 0, 3}},  // an empty field before a comma reads as blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fmt + std::string(" ") + c.text);
    fresh();
    call k = on(write("rec.dat", c.text), c.fmt);
    // Trimming is off, so want lists the fields exactly as they were read.
    k.ktrim = 2;
    k.lstart = true;
    k.sy = 1990;
    result r = run(k);
    EXPECT_TRUE(r.ok) << screen();
    EXPECT_EQ(r.y, c.want);
  }
  // an integer field holds no point or exponent
  fresh();
  call k = on(write("bad.dat", "  1.5\n"), "(i5)");
  result r = run(k);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(screen().find(" using format=(i5);\n"), std::string::npos) << screen();
}

// A huge repeat of empty items ("2147483647*") in free format is passed
// over at once: six such lines used to take 22 seconds.
TEST_F(DataFile, HugeNullRepeatIsReadInLinearTime) {
  std::string text;
  // Six lines of this kind stand for nearly 13 thousand million empty items. Stepping through them
  // singly could not stay within the half second allowed below.
  for (int k = 0; k < 6; ++k) text += "2147483647*\n";
  call c = on(write("nul.dat", text));
  const auto t0 = std::chrono::steady_clock::now();
  result r = run(c);
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(secs, 0.5);
  EXPECT_FALSE(r.ok);  // nothing but empty items: the series is empty
  EXPECT_NE(screen().find(" ERROR: Input series is empty."), std::string::npos) << screen();
  // values, then a repeat of empty items past the capacity, then nothing
  fresh();
  c = on(write("nul2.dat", "1 2 3 2147483647*\n"));
  c.mxobs = 10;
  r = run(c);
  EXPECT_TRUE(r.ok) << screen();
  EXPECT_EQ(r.y, (std::vector<double>{1, 2, 3}));
  // a value after the repeat is still one too many
  fresh();
  // The 4 is item number 2147483651, far past the ten places and also past the largest 32-bit
  // integer. The skipped items must still count towards its position for it to be refused.
  c = on(write("nul3.dat", "1 2 3 2147483647* 4\n"));
  c.mxobs = 10;
  r = run(c);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(screen().find("        Too many observations in file."), std::string::npos) << screen();
}

}  // namespace
}  // namespace tvka
