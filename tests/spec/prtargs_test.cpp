// print=, save= and savelog= read through the lexer against the table-code
// catalogue: flags set, levels applied, messages given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "io/lex.h"
#include "records/registry.h"
#include "records/codes.h"
#include "spec/prtargs.h"
#include "tests/util/capture.h"
#include "tests/util/tmpbase.h"
#include "util/fio.h"

namespace tvka {
namespace {

// Unit number that feed() opens for reading. It must be closed before the next feed(), so the
// loops below call uclose at the end of a case.
constexpr int lexunit = 31;

// Fixture for values read from a file. A test picks a code slice, presets the flags it cares
// about, calls feed() and then one reader, and looks at the flags, the screen and the token left
// over. The flag tables are global and outlive a case, so tests that compare whole flag lists fill
// them beforehand.
class PrintArgs : public testing::Captured {
 protected:
  std::string path;
  // Slice of the running spec: its codes are first + 1 to first + count, so first itself lies
  // outside.
  int first = 0, count = 0;

  void SetUp() override {
    rstall();
    Captured::SetUp();
    hiddn.lnoprt = false;
    hiddn.idgnlv = 0;
    rote.lwide = false;
    // The test name is part of the path, so tests run side by side do not overwrite each other's
    // input.
    path = ::tvka::testing::tmpbase() + "prtargs_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  }
  void TearDown() override {
    uclose(lexunit);
    std::remove(path.c_str());
    hiddn.lnoprt = false;
    Captured::TearDown();
  }
  // Starts the lexer on `text` (the value after "=" and whatever follows).
  void feed(const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    // The closing newline makes even feed("") a file with one empty line.
    std::fputs("\n", f);
    std::fclose(f);
    ASSERT_TRUE(uopen(lexunit, path.c_str(), -1, 'r'));
    lexini(lexunit);
  }
  void spec(const char* name) { ASSERT_TRUE(tblslc(name, first, count)) << name; }
  // Codes of the slice whose print flag is set.
  std::vector<int> printed() {
    std::vector<int> v;
    for (int c = first + 1; c <= first + count; ++c)
      if (ctbllg.prttab(c)) v.push_back(c);
    return v;
  }
  std::vector<int> level(int lvl) {
    std::vector<int> v;
    for (int c = first + 1; c <= first + count; ++c)
      if (tbllvl(c, lvl)) v.push_back(c);
    return v;
  }
  // The code is dropped first, so with `add` it comes back once, in its sorted place, and the
  // result can be compared with printed(), which is ascending.
  std::vector<int> except(std::vector<int> v, int code, bool add) {
    std::vector<int> r;
    for (int c : v)
      if (c != code) r.push_back(c);
    if (add) {
      r.push_back(code);
      std::sort(r.begin(), r.end());
    }
    return r;
  }
  // A fresh screen capture for the next case.
  void newscr() {
    std::FILE* fresh = std::tmpfile();
    // Unit 6 moves to the new stream before the old one is closed, so it is at no time attached to
    // a closed stream.
    uattach(6, fresh);
    std::fclose(scr);
    scr = fresh;
  }
  // The length comes from toklen and not from a terminator in tokstr.
  std::string token() { return std::string(clex.tokstr.c, static_cast<size_t>(clex.toklen)); }
};

// Starts at the ERROR line, without echo and caret, so it serves both as the tail of a full report
// and as a text to search for. At namespace scope it outlives the case tables that keep its
// c_str().
const std::string notdef =
    " ERROR:  Print or level argument is not defined.\n"
    "         Check the available table names and levels for this spec.\n";

// lnt: d8 = 116, d9 = 122, b10 = 123, d10 = 125, d11 = 132, d12 = 135
TEST_F(PrintArgs, PrintValuesOfTheLntSpec) {
  spec("lnt");
  struct pcase {
    const char* text;
    bool lnoprt;
    const char* kind;  // which result
    bool ok;
  };
  // The level is applied before the signed names, wherever it stands: "(+d8 none)" leaves d8 alone
  // set. Without a level, lnoprt decides the start: "-d8" with it off begins from the default
  // tables, "(+d8)" with it on begins from nothing. A level that is written wins over lnoprt, as
  // the "default" row shows.
  const pcase cases[] = {
      {"d10", false, "default", true},
      {"seasonal", false, "default", true},
      {"brief", false, "brief", true},
      {"(brief)", false, "brief", true},
      {"BRIEF", false, "brief", true},
      {"(none +d11)", false, "only d11", true},
      {"(+d8 none)", false, "only d8", true},
      {"(-d8 all)", false, "all but d8", true},
      {"(-d8, all)", false, "all but d8", true},
      {"-d8", false, "default but d8", true},
      {"(+d8)", true, "only d8", true},
      {"default", true, "default", true},
      {"alltables", false, "alltables", true},
      {"none", false, "none", true},
  };
  for (const pcase& c : cases) {
    SCOPED_TRACE(c.text);
    hiddn.lnoprt = c.lnoprt;
    ctbllg.prttab.fill(false);
    // The extra word shows where getprt stops: it must neither take it as a table name nor step
    // past it.
    feed(std::string(c.text) + " save");
    bool ok = true;
    getprt(first, count, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(token(), "save");  // left on the token after the value
    std::string k = c.kind;
    std::vector<int> want;
    // Levels are looked up through tbllvl, so these lists follow the catalogue; single tables are
    // given by code.
    if (k == "default") want = level(lvldef);
    if (k == "brief") want = level(lvlbrf);
    if (k == "alltables") want = level(lvlalt);
    if (k == "none") want = {};
    if (k == "only d11") want = {132};
    if (k == "only d8") want = {116};
    if (k == "all but d8") want = except(level(lvlall), 116, false);
    if (k == "default but d8") want = except(level(lvldef), 116, false);
    EXPECT_EQ(printed(), want);
    uclose(lexunit);
  }
  // The capture is not renewed in the loop, so this covers the cases together.
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(errfile(), "");
}

TEST_F(PrintArgs, BriefSelectsD10ButNotB10) {
  spec("lnt");
  feed("brief");
  bool ok = true;
  getprt(first, count, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(ctbllg.prttab(tc_lnt_d10));
  EXPECT_FALSE(ctbllg.prttab(tc_lnt_b10));
}

TEST_F(PrintArgs, UnknownNameIsReportedWithItsHelpLine) {
  spec("lnt");
  ctbllg.prttab.fill(false);
  ctbllg.prttab(tc_lnt_b10) = true;
  feed("nosuch }");
  bool ok = true;
  getprt(first, count, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(token(), "}");
  // The text before the echoed line is 13 characters wide, so 13 blanks put the caret under column
  // 1.
  const std::string want =
      "\n"
      " Line    1:  nosuch }\n"
      "             ^\n" + notdef;
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(errfile(), want);
  // no level applied: the flags stay as they were
  EXPECT_EQ(printed(), std::vector<int>{123});
}

TEST_F(PrintArgs, ListErrorsKeepThePresetFlags) {
  spec("lnt");
  struct ecase {
    const char* text;
    const char* msg;
    std::vector<int> named;  // set by the value
  };
  // Names that can be read are set in spite of the error, even behind a wrong prefix such as
  // "*d8", but no level is applied. So "(d8,,d9)" must leave 116, 122 and the preset 135.
  const ecase cases[] = {
      {"(d8,,d9)", " ERROR:  Found a NULL value; check your commas.\n", {116, 122}},
      {"(,d8)", " ERROR:  Found a NULL value; check your commas.\n", {116}},
      {"(d8,)", " ERROR:  Found a NULL value; check your commas.\n", {116}},
      {"(d8 d9", " ERROR:  Unexpected EOF\n", {116, 122}},
      {"(*d8)", " ERROR:  Prefix must be \"+\", \"-\", or nothing\n", {116}},
      {"(d8 seasonl)", notdef.c_str(), {116}},
      {"*d8", " ERROR:  Prefix must be \"+\", \"-\", or nothing.\n", {116}},
      {"+nosuch", notdef.c_str(), {}},
  };
  for (const ecase& c : cases) {
    SCOPED_TRACE(c.text);
    ctbllg.prttab.fill(false);
    ctbllg.prttab(tc_lnt_d12) = true;  // preset, not named
    // Nothing follows the value, so "(d8 d9" runs into the end of the input inside the list.
    feed(c.text);
    bool ok = true;
    getprt(first, count, ok);
    EXPECT_FALSE(ok);
    std::vector<int> want = c.named;
    want.push_back(135);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(printed(), want);
    std::string s = screen();
    EXPECT_NE(s.find(c.msg), std::string::npos) << s;
    uclose(lexunit);
    newscr();
  }
}

TEST_F(PrintArgs, EndOfInputReadsNothing) {
  spec("lnt");
  feed("");
  // With each flag set beforehand, a flag cleared by getprt would be missing from the slice
  // compared below. The failure is told by ok alone, with no message.
  ctbllg.prttab.fill(true);
  bool ok = true;
  getprt(first, count, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(printed(), level(lvlall));
  EXPECT_EQ(screen(), "");
}

TEST_F(PrintArgs, SameNameInTwoSpecs) {
  ctbllg.prttab.fill(false);
  // Both automdl and pickmdl have a table called header, and the slice decides which one the name
  // means.
  spec("automdl");
  feed("(none +header)");
  bool ok = true;
  getprt(first, count, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(printed(), std::vector<int>{tc_automdl_hdr});
  EXPECT_FALSE(ctbllg.prttab(tc_pickmdl_hdr));  // untouched
}

// One case for save or savelog. `saved` lists the set codes in ascending order. An empty `msg`
// demands an empty screen, any other needs to occur somewhere in it.
struct scase {
  const char* spec;
  const char* text;
  bool ok;
  std::vector<int> saved;
  const char* msg;
};

TEST_F(PrintArgs, SaveValues) {
  // Long and short names lead to the same code: seasonal gives 125 like d10. The slice matters
  // too, as b1 is 10 in series but 256 in composite. An empty list is accepted and sets nothing,
  // while a null inside a list is reported and its neighbours are still set.
  const scase cases[] = {
      {"lnt", "(d11 d12)", true, {132, 135}, ""},
      {"lnt", "d10", true, {125}, ""},
      {"lnt", "(seasonal, trend)", true, {125, 135}, ""},
      {"lnt", "()", true, {}, ""},
      {"lnt", "b4", false, {}, " ERROR:  Save argument is not defined.\n"
                              "         Check the available table names for this spec.\n"},
      {"series", "header", false, {}, " ERROR:  Save argument is not defined.\n"},
      {"series", "(a1 ,, b1)", false, {2, 10}, " ERROR:  Found a NULL value; check your commas.\n"},
      {"composite", "b1", true, {256}, ""},
  };
  for (const scase& c : cases) {
    SCOPED_TRACE(c.text);
    spec(c.spec);
    ctbllg.savtab.fill(false);
    feed(c.text);
    bool ok = true;
    getsav(first, count, ok);
    EXPECT_EQ(ok, c.ok);
    std::vector<int> got;
    // The scan covers the whole table and not just the slice, so a flag set for another spec fails
    // the case too.
    for (int k = 1; k <= ntblcd; ++k)
      if (ctbllg.savtab(k)) got.push_back(k);
    EXPECT_EQ(got, c.saved);
    std::string s = screen();
    if (*c.msg == '\0') {
      EXPECT_EQ(s, "");
    } else {
      EXPECT_NE(s.find(c.msg), std::string::npos) << s;
    }
    uclose(lexunit);
    newscr();
  }
}

TEST_F(PrintArgs, SavelogValues) {
  // all and alldiagnostics set the single code 39 and not the codes of the separate diagnostics.
  const scase cases[] = {
      {"lnt", "(m7 q)", true, {26, 31}, ""},
      {"lnt", "all", true, {39}, ""},
      {"lnt", "alldiagnostics", true, {39}, ""},
      {"automdl", "m7", false, {}, " ERROR:  Savelog argument is not defined.\n"
                                   "         Check the available diagnostics for this spec.\n"},
      {"slidingspans", "(percent pcs)", true, {49, 50}, ""},
  };
  for (const scase& c : cases) {
    SCOPED_TRACE(c.text);
    // Savelog codes have slices of their own, so first and count now index csvllg.svltab and not
    // the print and save tables.
    ASSERT_TRUE(svlslc(c.spec, first, count));
    csvllg.svltab.fill(false);
    feed(c.text);
    bool ok = true;
    getsvl(first, count, ok);
    EXPECT_EQ(ok, c.ok);
    std::vector<int> got;
    for (int k = 1; k <= nsvlcd; ++k)
      if (csvllg.svltab(k)) got.push_back(k);
    EXPECT_EQ(got, c.saved);
    std::string s = screen();
    if (*c.msg == '\0') {
      EXPECT_EQ(s, "");
    } else {
      EXPECT_NE(s.find(c.msg), std::string::npos) << s;
    }
    uclose(lexunit);
    newscr();
  }
}

TEST_F(PrintArgs, StartingValues) {
  hiddn.lnoprt = false;
  hiddn.idgnlv = 0;
  // Set beforehand so that the check on svltab(1) can see prtpre clear it.
  csvllg.svltab.fill(true);
  prtpre();
  int np = 0, ns = 0;
  for (int c = 1; c <= ntblcd; ++c) {
    np += ctbllg.prttab(c);
    ns += ctbllg.savtab(c);
  }
  // The same number as the members of lvldef in MembershipCounts: the start is the default level
  // for the whole catalogue.
  EXPECT_EQ(np, 152);
  EXPECT_EQ(ns, 0);
  EXPECT_FALSE(csvllg.svltab(1));
  hiddn.lnoprt = true;
  // The two settings act apart: lnoprt empties the print flags, while idgnlv = 2 turns on 27 save
  // flags.
  hiddn.idgnlv = 2;
  prtpre();
  np = ns = 0;
  for (int c = 1; c <= ntblcd; ++c) {
    np += ctbllg.prttab(c);
    ns += ctbllg.savtab(c);
  }
  EXPECT_EQ(np, 0);
  EXPECT_EQ(ns, 27);
  EXPECT_TRUE(ctbllg.savtab(tc_lnt_f2));
  EXPECT_TRUE(ctbllg.savtab(tc_composite_irf));
  EXPECT_FALSE(ctbllg.savtab(tc_lnt_d10));
  hiddn.lnoprt = false;
  // TearDown puts back lnoprt but not idgnlv.
  hiddn.idgnlv = 0;
}

// A level must match over its full length, so "al" and "alltable" give 0, the answer for no match.
TEST(PrintLevels, NamesAreWholeAndCaseBlind) {
  EXPECT_EQ(prtlvx("default", 7), lvldef);
  EXPECT_EQ(prtlvx("None", 4), lvlnon);
  EXPECT_EQ(prtlvx("brief", 5), lvlbrf);
  EXPECT_EQ(prtlvx("ALLTABLES", 9), lvlalt);
  EXPECT_EQ(prtlvx("all", 3), lvlall);
  EXPECT_EQ(prtlvx("al", 2), 0);
  EXPECT_EQ(prtlvx("alltable", 8), 0);
  EXPECT_EQ(prtlvx("", 0), 0);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

// The size of each print level over the whole catalogue.
TEST(PrintLevels, MembershipCounts) {
  const struct {
    int lvl;
    int n;
  } want[] = {{lvldef, 152}, {lvlnon, 0}, {lvlbrf, 88}, {lvlalt, 284}, {lvlall, 316}};
  // Totals over codes 1 to ntblcd. Adding a table to the catalogue or moving one between levels
  // changes them, and the 152 in StartingValues has to follow the default level.
  for (const auto& w : want) {
    int n = 0;
    for (int c = 1; c <= ntblcd; ++c) n += tbllvl(c, w.lvl) ? 1 : 0;
    EXPECT_EQ(n, w.n) << "level " << w.lvl;
  }
}

}  // namespace
}  // namespace tvka
