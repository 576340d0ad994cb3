// In-process tests of the file pool, the message writer, the error-file
// section headings, the fatal stop and the saved-file names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run/errors.h"
#include "run/files.h"
#include "run/log.h"
#include "run/records.h"
#include "run/registry.h"
#include "run/tvka.h"
#include "run/header.h"
#include "spec/lntrec.h"
#include "spec/options.h"
#include "spec/prtargs.h"
#include "stability/analyses.h"
#include "tables/codes.h"
#include "tests/run/runtool.h"
#include "util/fio.h"

namespace tvka {
namespace {

using runtest::lines;
using runtest::split;

// Gives each test a fresh unit pool, a temporary directory and a temporary file in place of the
// screen (unit 6). The error, output and diagnostics units start at 0, so a test that wants one of
// these files opens it and stores its unit itself.
class Channel : public ::testing::Test {
 protected:
  runtest::tmpdir t;
  std::FILE* scr = nullptr;

  void SetUp() override {
    // The units are closed before the records are reset, because the reset makes the pool forget
    // which of them are open.
    for (i32 u = 10; u <= 19; ++u) uclose(u);  // whatever a test before left open
    rstall();  // every record as in a fresh process: a full pool, nothing open
    scr = std::tmpfile();
    uattach(6, scr);
    cstdio.unscr = 6;
    units.unerr = 0;
    units.unout = 0;
    units.undgn = 0;
    cstdlg.ldgnop = false;
    cstdlg.lquiet = false;
    hiddn = hiddn_t{};
    fcnerr = false;
  }
  void TearDown() override {
    // Closes what the test left open in the pool. A unit opened with uopen outside the pool is the
    // test's own to close.
    fclose(-1);
    uattach(6, nullptr);
    std::fclose(scr);
    units.unerr = 0;
    hiddn = hiddn_t{};
    cstdlg = cstdlg_t{};
    fcnerr = false;
  }
  // Returns what the screen received since the last call. The file is then replaced by an empty
  // one, so each expectation sees the new text alone and an empty result means that nothing was
  // written in between.
  std::string screen() {
    std::fflush(scr);
    std::rewind(scr);
    std::string s;
    int c;
    while ((c = std::fgetc(scr)) != EOF) s.push_back(static_cast<char>(c));
    std::fclose(scr);
    scr = std::tmpfile();
    uattach(6, scr);
    return s;
  }
  std::string path(const std::string& n) { return (t / n).string(); }
  // Opens a file of the test directory through the pool and returns its unit. A refused opening
  // sets u to 0 and so returns -100, which cannot match an expected unit.
  i32 open(const std::string& n, const char* status = "UNKNOWN") {
    i32 u = -5;
    bool ok = false;
    fopen(path(n).c_str(), "test file", status, u, ok);
    return ok ? u : -u - 100;  // a failed open shows as a negative number
  }
};

TEST_F(Channel, PoolHandsOutUnitsInOrder) {
  // Unit 10 counts as taken from the start, so nine openings get 11 to 19 and bring nopen to 10,
  // the whole pool.
  for (i32 k = 1; k <= 9; ++k) EXPECT_EQ(open("f" + std::to_string(k)), 10 + k);
  EXPECT_EQ(cstdio.nopen, 10);
  i32 u = 77;
  // Both results are preset to the opposite of what is expected, so the checks show that fopen set
  // them itself.
  bool ok = true;
  fopen(path("f10").c_str(), "test file", "UNKNOWN", u, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(u, 0);  // the refused opening leaves no unit to write to
  EXPECT_EQ(screen(), "\n ERROR: Too many open files 10> 10.\n");
  EXPECT_FALSE(std::filesystem::exists(t / "f10"));
  fclose(-1);
  // The close-all goes back to the starting state, in which unit 10 still counts as taken, and not
  // to 0.
  EXPECT_EQ(cstdio.nopen, 1);
  for (i32 k = 11; k <= 19; ++k) EXPECT_FALSE(uisopen(k));

  // a unit closed alone is the next one handed out
  EXPECT_EQ(open("a"), 11);
  EXPECT_EQ(open("b"), 12);
  EXPECT_EQ(open("c"), 13);
  // Closing 12 while 10 to 13 are taken moves it behind the taken ones: the pool reads 10, 11, 13
  // and then 12. The first nopen entries are the taken units, and the entry after them is handed
  // out next.
  fclose(12);
  EXPECT_EQ(cstdio.nopen, 3);
  EXPECT_EQ(cstdio.upool(1), 10);
  EXPECT_EQ(cstdio.upool(2), 11);
  EXPECT_EQ(cstdio.upool(3), 13);
  EXPECT_EQ(cstdio.upool(4), 12);
  EXPECT_EQ(open("d"), 12);

  // A unit that isn't in the pool gives a message and leaves the count at 4.
  fclose(77);
  EXPECT_EQ(screen(), "\n File 77 not found to close\n");
  EXPECT_EQ(cstdio.nopen, 4);
}

TEST_F(Channel, FailedOpenHoldsNoUnit) {
  EXPECT_EQ(open("a"), 11);
  // a file that must exist and does not
  i32 u = -5;
  bool ok = true;
  std::string missing = path("missing");
  fopen(missing.c_str(), "test file", "OLD", u, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(u, 0);
  // Unit 10 and the file a make 2; the failed opening has given its unit back.
  EXPECT_EQ(cstdio.nopen, 2);
  EXPECT_EQ(screen(), "\n ERROR: Unable to open test file, " + missing + ".\n\n");
  // a new file that exists already; the message goes to the error file too
  runtest::write(t / "old", "kept\n");
  // Gets unit 12, the one the failed opening gave back.
  i32 e = open("err");
  units.unerr = e;
  u = -5;
  std::string old = path("old");
  fopen(old.c_str(), "test file", "NEW", u, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(cstdio.nopen, 3);
  EXPECT_EQ(screen(), "\n ERROR: test file " + old + " already exists.\n\n");
  EXPECT_EQ(runtest::slurp(t / "old"), "kept\n");
  // the next opening gets the unit the failure gave back
  EXPECT_EQ(open("b"), 13);
  // Closed before it is read. This also frees unit 12, which the opening of the old file below
  // receives.
  fclose(e);
  units.unerr = 0;
  // The earlier message about the missing file isn't here, because no error unit was set at that
  // time.
  EXPECT_EQ(runtest::slurp(t / "err"), "\n ERROR: test file " + old + " already exists.\n\n");
  // a file read announces itself on the screen when no output is open
  EXPECT_EQ(open("old", "OLD"), 12);
  EXPECT_EQ(screen(), "  Reading test file from " + old + "\n");
}

TEST_F(Channel, FatalStopClosesThePool) {
  i32 d = open("diag");
  units.undgn = d;
  cstdlg.ldgnop = true;
  hiddn.idgnlv = 2;
  hiddn.issap = 2;
  i32 other = open("other");
  EXPECT_THROW(abend(), run_abort);
  EXPECT_TRUE(fcnerr);
  // The fatal stop leaves 0 units taken, where fclose(-1) leaves 1, so unit 10 itself becomes
  // free.
  EXPECT_EQ(cstdio.nopen, 0);
  EXPECT_FALSE(uisopen(d));
  EXPECT_FALSE(uisopen(other));
  EXPECT_EQ(runtest::slurp(t / "diag"), "sspans: failed\nerrorstop: yes\n");
  // nothing more reaches the closed diagnostics file
  dgnkey("etvkrun", "x");
  EXPECT_EQ(runtest::slurp(t / "diag"), "sspans: failed\nerrorstop: yes\n");
  // after the fatal stop the first unit handed out is 10, and the
  // close-all closes it too
  EXPECT_EQ(open("next"), 10);
  fclose(-1);
  EXPECT_FALSE(uisopen(10));
  EXPECT_EQ(cstdio.nopen, 1);

  // history in progress, with the adjusted-series history
  hiddn.issap = 0;
  hiddn.irev = 4;
  // Adds the historysa line to the history line; the sliding spans part above has a single failure
  // line.
  hiddn.irvsa = 1;
  d = open("diag2");
  units.undgn = d;
  EXPECT_THROW(abend(), run_abort);
  EXPECT_EQ(runtest::slurp(t / "diag2"), "history: failed\nhistorysa: failed\nerrorstop: yes\n");
  // without a diagnostics file abend writes nothing
  hiddn = hiddn_t{};
  cstdlg.ldgnop = false;
  d = open("diag3");
  units.undgn = d;
  EXPECT_THROW(abend(), run_abort);
  EXPECT_EQ(runtest::slurp(t / "diag3"), "");
  // The stop itself puts no message on the screen in any of the three calls.
  EXPECT_EQ(screen(), "");
}

// The failure notes of the analyses in the log, selected by the savelog
// switches of slidingspans.pct (49) and history.asa .. history.asp (41..47).
TEST_F(Channel, FatalStopNotesInTheLog) {
  // Opened with uopen and not from the pool: each abend closes the pool, and the log has to stay
  // open over all the calls below.
  ASSERT_TRUE(uopen(units.unlog, path("log").c_str(), -1, 'w'));
  csvllg.svltab.fill(false);
  hiddn.issap = 2;
  EXPECT_THROW(abend(), run_abort);  // switch off: no note
  csvllg.svltab(sk_slidingspans_pct) = true;
  EXPECT_THROW(abend(), run_abort);
  // With lacces on, the same note is set between the marker lines :b.p and :e.p.
  rote.lacces = true;
  EXPECT_THROW(abend(), run_abort);
  rote.lacces = false;
  csvllg.svltab(sk_slidingspans_pct) = false;
  hiddn.issap = 0;
  hiddn.irev = 4;
  // One switch of the history range is enough for the note. The offset 5 from 41 gives 46.
  csvllg.svltab(sk_history_asa + 5) = true;  // history.asf
  EXPECT_THROW(abend(), run_abort);
  csvllg.svltab.fill(false);
  uclose(units.unlog);
  EXPECT_EQ(runtest::slurp(t / "log"),
            "\n Sliding spans analysis failed : check error file.\n"
            ":b.p\n\n Sliding spans analysis failed : check error file.\n:e.p\n"
            "\n History analysis failed : check error file.\n");
}

// An internal error fails the run like a fatal stop, with its message.
TEST_F(Channel, InternalErrorFailsTheRun) {
  i32 e = open("err");
  units.unerr = e;
  // Unlike abend, this returns to its caller; the failure shows in fcnerr and in the emptied pool.
  intfail("index 5 out of bounds 1..4");
  EXPECT_TRUE(fcnerr);
  EXPECT_EQ(cstdio.nopen, 0);
  units.unerr = 0;
  const std::string msg = "\n ERROR: Internal error: index 5 out of bounds 1..4.\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(runtest::slurp(t / "err"), msg);
}

TEST_F(Channel, WritlnCutsAt131) {
  i32 u = open("w");
  std::string text(140, 'x');
  for (int k = 0; k < 140; ++k) text[static_cast<std::size_t>(k)] = static_cast<char>('a' + k % 26);
  // Each line starts with a blank that isn't part of the 131 characters, so 140 characters of text
  // give a line of 132.
  writln(text.c_str(), u, 0, false);
  // The flag puts a line of two blanks before the text.
  writln("short", u, 0, true);
  // The last argument limits the text to its first 3 characters.
  writln("abcdef", u, 0, false, 3);
  fclose(u);
  EXPECT_EQ(runtest::slurp(t / "w"), " " + text.substr(0, 131) + "\n  \n short\n abc\n");
}

TEST_F(Channel, ErrorFileSectionsOfSlidingSpansAndHistory) {
  i32 e = open("err");
  units.unerr = e;
  // No heading has been written yet, so the first message has to bring one.
  hiddn.lsthdr = notset;
  hiddn.issap = 2;
  ssft.ispan = 1;
  // quiet: unit1 0, only the error file is written
  for (const char* m : {"m1", "m2", "m3"}) writln(m, 0, units.unerr, false);
  // A new span number alone brings a new heading; m2 and m3 followed m1 without one because
  // nothing had changed.
  ssft.ispan = 2;
  for (const char* m : {"m4", "m5"}) writln(m, 0, units.unerr, false);
  // At this level the rule comes without a title line, and m7 is set off from m6 by a blank line.
  hiddn.issap = 3;
  for (const char* m : {"m6", "m7"}) writln(m, 0, units.unerr, false);
  hiddn.issap = 0;
  hiddn.irev = 4;
  revcmn.nrv = 1;
  hiddn.crvend.set("1990.Jan");
  // The length of the text 1990.Jan.
  hiddn.nrvend = 8;
  // Here the error unit is the first unit argument and not the second; the heading has to come
  // either way.
  writln("h1", units.unerr, 0, false);
  // As with the spans, the next level gets the rule without a title.
  hiddn.irev = 5;
  writln("h2", units.unerr, 0, false);
  fclose(e);
  units.unerr = 0;
  std::string r;
  for (int k = 0; k < 40; ++k) r += "*-";
  lines want = {" ", r, " ", "  Error/Warning Messages for sliding span # 1:", " m1", " m2", " m3",
                " ", r, " ", "  Error/Warning Messages for sliding span # 2:", " m4", " m5",
                " ", r, " ", " m6", " ", " m7",
                " ", r, " ", "  Error/Warning Messages for history run ending 1990.Jan:", " h1",
                " ", r, " ", " h2"};
  EXPECT_EQ(runtest::join(split(runtest::slurp(t / "err"))), runtest::join(want));
  EXPECT_EQ(screen(), "");
}

TEST_F(Channel, AnalysesNotAvailableSaySo) {
  i32 e = open("err");
  units.unerr = e;
  hiddn.issap = 1;
  hiddn.irev = 1;
  // Called with the quiet option off, so the note goes to both the screen and the error file. The
  // request is also cleared, so that issap is 0 afterwards.
  sspdrv(0, true, true, false, false, 0, 0);
  EXPECT_EQ(hiddn.issap, 0);
  cstdlg.lquiet = true;
  revdrv(0, true, true, false, false, 0, 0);
  EXPECT_EQ(hiddn.irev, 0);
  fclose(e);
  units.unerr = 0;
  const std::string ss =
      "  \n NOTE: The sliding spans analysis is not available in this version of the\n"
      "       program and was not carried out.\n";
  const std::string hs =
      "  \n NOTE: The revision history analysis is not available in this version of the\n"
      "       program and was not carried out.\n";
  EXPECT_EQ(runtest::slurp(t / "err"), ss + hs);
  // the quiet option keeps the second note off the screen
  EXPECT_EQ(screen(), ss);
}

TEST_F(Channel, SavedFileNames) {
  // series.a1: extension "a1 ", graphics code "ori"
  ASSERT_EQ(tblkey(tc_series_a1), "series.a1");
  std::string base = path("out");
  cstdc.outfil.set(base.c_str());
  cstdio.lenout = cstdc.outfil.used();
  i32 u = 0;
  bool ok = false;
  // The second argument false takes the output base name; true, further below, takes the graphics
  // prefix and also adds a line to the graphics list file.
  opnfil(true, false, tc_series_a1, u, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(u, 11);
  EXPECT_TRUE(std::filesystem::exists(base + ".a1"));

  std::filesystem::create_directories(t / "g");
  i32 g = open("g/out.gmt");
  cstdio.ungmt = g;
  std::string pfx = path("g/out");
  cstdc.grfpfx.set(pfx.c_str());
  cstdio.lengrf = cstdc.grfpfx.used();
  opnfil(true, true, tc_series_a1, u, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(std::filesystem::exists(pfx + ".a1"));
  // The list file has to be closed before its text is read back.
  fclose(-1);
  std::string code(tblgrf(tc_series_a1));
  EXPECT_EQ(code, "ori");
  // The code is padded to 11 columns before the file name: ori and 8 blanks.
  std::string line = code + std::string(11 - code.size(), ' ') + pfx + ".a1\n";
  EXPECT_EQ(runtest::slurp(t / "g/out.gmt"), line);
}

// The description a saved file's messages show is the table's title text,
// its placeholders filled with the run's period and change words.
TEST_F(Channel, SavedFileDescriptions) {
  struct dcase {
    i32 code;
    i32 nper, kmode;
    bool psuadd;
    i32 fcntyp, kfrc;
    std::string desc;
  };
  const std::vector<dcase> cases = {
      {103, 12, mdmult, false, 1, notset, "month-to-month percent change in the original series"},
      {103, 4, mdadd, false, 1, notset, "quarter-to-quarter differences in the original series"},
      {103, 12, mdmult, true, 1, notset, "month-to-month differences in the original series"},
      {103, 12, mdlogadd, false, 0, notset, "month-to-month differences in the original series"},
      {161, 12, mdmult, false, 1, notset, "ratios of annual totals"},
      {161, 4, mdadd, false, 1, notset, "differences of annual totals"},
      {179, 12, mdmult, false, 1, notset, "rounded final seasonally adjusted series"},
      {179, 12, mdmult, false, 1, 1,
       "rounded final seasonally adjusted series with forced yearly totals"},
      {2, 12, mdmult, false, 1, notset, "time series data (for the span analyzed)"},
  };
  const optxin_t optxin0 = optxin;
  const lntmsc_t lntmsc0 = lntmsc;
  const armalm_t armalm0 = armalm;
  const frccmn_t frccmn0 = frccmn;
  // The directory nodir doesn't exist, so every opening fails and its message shows the
  // description.
  std::string base = path("nodir/out");
  cstdc.outfil.set(base.c_str());
  cstdio.lenout = cstdc.outfil.used();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desc);
    optxin.nper = c.nper;
    optxin.kmode = c.kmode;
    lntmsc.psuadd = c.psuadd;
    armalm.fcntyp = c.fcntyp;
    frccmn.kfrc = c.kfrc;
    // Has to follow the settings above, since the words are worked out from them; without it a
    // case would show the words of the one before.
    hdrwds();  // the run header's words, which the description uses
    i32 u = 5;
    bool ok = true;
    opnfil(true, false, c.code, u, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(u, 0);
    std::string ext(tblext(c.code));
    EXPECT_EQ(screen(), "\n ERROR: Unable to open " + c.desc + ", " + base + "." + ext + ".\n\n");
  }
  optxin = optxin0;
  lntmsc = lntmsc0;
  armalm = armalm0;
  frccmn = frccmn0;
}

// Marker keys by table code (three key lists) and by statistic key.
TEST_F(Channel, MarkerKeys) {
  struct mcase {
    i32 code;
    bool lstat;
    std::string key;
  };
  // The same number means different things in the two tables: code 1 is series.hdr as a table and
  // transform.atr as a statistic.
  const std::vector<mcase> cases = {{1, false, "series.hdr"},        {86, false, "forecast.bct"},
                                    {87, false, "lnt.c1"},            {233, false, "slidingspans.hdr"},
                                    {316, false, "composite.iff"},    {49, true, "slidingspans.pct"},
                                    {1, true, "transform.atr"},      {74, true, "composite.all"}};
  i32 u = open("marks");
  std::string want;
  for (const auto& c : cases) {
    ftext<80> key;
    i32 n = -1;
    getmrk(c.code, c.lstat, key, n);
    EXPECT_EQ(std::string(key.data(), static_cast<std::size_t>(n)), c.key);
    EXPECT_EQ(key.used(), n);
    // The third argument chooses the opening marker :b. or the closing one :e.
    insmrk(u, c.code, true, c.lstat);
    insmrk(u, c.code, false, c.lstat);
    want += ":b." + c.key + "\n:e." + c.key + "\n";
  }
  fclose(u);
  EXPECT_EQ(runtest::slurp(t / "marks"), want);
}

// The page heading in the layout built from the wide-printout switch.
TEST_F(Channel, PageHeadingLayout) {
  const rote_t rote0 = rote;
  i32 u = open("pages");
  // Character 12 is the form feed; it fills column 1 of the heading.
  rote.cff = 12;
  rote.srsnam.set("airline");
  rote.nsrsnm = 7;
  rote.npage = 3;
  rote.pghfmt.set("(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
  pghead(u, "Airline passengers", 18);
  // The tab t92 replaces the 12 fixed blanks. The heading so far is 1 + 8 + 18 = 27 characters, so
  // 64 blanks follow up to column 91.
  rote.pghfmt.set("(a,8x,a,t92,'PAGE',i4,', SERIES ',a)");
  rote.npage = 12;
  pghead(u, "Airline passengers", 18);
  fclose(u);
  rote = rote0;
  std::string head = std::string(1, '\f') + std::string(8, ' ') + "Airline passengers";
  lines want = {head + std::string(12, ' ') + "PAGE   3, SERIES airline",
                head + std::string(91 - head.size(), ' ') + "PAGE  12, SERIES airline"};
  EXPECT_EQ(split(runtest::slurp(t / "pages")), want);
  EXPECT_EQ(want[1].find("PAGE"), 91u);  // column 92
}

TEST(Stamp, DateTextToStamp) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Mon Jan  5 14:03:09 2024", " Jan  5, 2024  14.03.09 "},
      {"Sun Dec 21 09:05:00 2026", " Dec 21, 2026  09.05.00 "},
      {"Thu Feb 29 00:00:59 2024", " Feb 29, 2024  00.00.59 "},
  };
  for (const auto& [dt, want] : cases) {
    // Exactly the 24 characters of the stamp with no room for a terminator, which is why the
    // string below is built with its length.
    char stamp[24];
    cvdttm(dt.c_str(), stamp);
    EXPECT_EQ(std::string(stamp, 24), want) << dt;
  }
  EXPECT_EQ(lstpth("a/b:c/d", 7), 6);
  // The length limits the search, and a colon counts as a separator like a slash. Positions start
  // at 1, and 0 means that none was found.
  EXPECT_EQ(lstpth("a/b:c/d", 5), 4);
  EXPECT_EQ(lstpth("abc", 3), 0);
}

// The summary line of a run in the log: columns of the type, the name, the
// title and the composite word, and the rest of a long title below.
TEST_F(Channel, SummaryLineLayout) {
  struct qcase {
    i32 itype, nper, icmpst;
    std::string name, title;
    lines want;
  };
  const std::string t55 = "Retail sales of motor vehicles and parts, not adjusted.";
  ASSERT_EQ(t55.size(), 55u);
  const std::string pad40 = t55.substr(0, 40);
  // The rows cover the cuts as well as the words: the ten-character name is reduced to 6, and the
  // 55-character title to 40 with the other 15 on a second line. A composite code other than 3 or
  // 4 leaves the last column blank.
  const std::vector<qcase> cases = {
      {1, 4, 3, "autos", "Cars",
       {"", "  Q-ADD    autos  -------- -------- Cars" + std::string(36, ' ') + "  DIRECT  "}},
      {-2, 12, 4, "airline123", "",
       {"", "  M-AUTO   airlin -------- -------- " + std::string(40, ' ') + "  INDIRECT"}},
      {0, 12, 0, "x", t55,
       {"", "  M-MLT    x      -------- -------- " + pad40 + "  " + std::string(8, ' '),
        std::string(36, ' ') + t55.substr(40)}},
      {2, 4, notset, "q", "T", {"", "  Q-LOG    q      -------- -------- T" + std::string(39, ' ') + std::string(10, ' ')}},
      {-1, 12, 0, "n", "T", {"", "  M-NONE   n      -------- -------- T" + std::string(49, ' ')}},
  };
  const rote_t rote0 = rote;
  const i32 icmpst0 = mq11.icmpst;
  units.unlog = open("log");
  for (const auto& c : cases) {
    rote.srsnam.set(c.name.c_str());
    rote.nsrsnm = static_cast<i32>(c.name.size());
    rote.srstit.set(c.title.c_str());
    rote.ntitle = static_cast<i32>(c.title.size());
    mq11.icmpst = c.icmpst;
    qcontr(c.itype, c.nper);
  }
  rote.lacces = true;
  // The name, title and composite code are still those of the last case, so the same lines are
  // expected again, now between markers.
  qcontr(-1, 12);
  fclose(units.unlog);
  units.unlog = 8;
  rote = rote0;
  mq11.icmpst = icmpst0;
  lines want;
  for (const auto& c : cases) want.insert(want.end(), c.want.begin(), c.want.end());
  want.push_back(":b.qcontr");
  want.insert(want.end(), cases.back().want.begin(), cases.back().want.end());
  want.push_back(":e.qcontr");
  lines got = split(runtest::slurp(t / "log"));
  EXPECT_EQ(runtest::join(got), runtest::join(want));
  // A summary line has its dashes at offset 17; marker lines, blank lines and title remainders are
  // passed over. The width is 17 + 19 + 40 + 10 = 86.
  for (const auto& l : got)
    if (l.find(" -------- -------- ") == 17) {
      EXPECT_EQ(l.size(), 86u) << l;
    }
}

}  // namespace
}  // namespace tvka
