// The error channel: the fatal stop, the message lines, the error-file
// sections, internal errors.
#include "tests/io/chanfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

TEST_F(Channel, FatalStopClosesThePool) {
  i32 d = open("diag");
  units.undgn = d;
  cstdlg.ldgnop = true;
  hiddn.idgnlv = 2;
  spnset(hiddn.issap, 2);
  i32 other = open("other");
  EXPECT_THROW(abend(), run_abort);
  EXPECT_TRUE(fcnerr);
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
  spnset(hiddn.issap, 0);
  spnset(hiddn.irev, 4);
  hiddn.irvsa = 1;
  d = open("diag2");
  units.undgn = d;
  EXPECT_THROW(abend(), run_abort);
  EXPECT_EQ(runtest::slurp(t / "diag2"), "history: failed\nhistorysa: failed\nerrorstop: yes\n");
  // without a diagnostics file abend writes nothing
  rstrec(&hiddn);
  cstdlg.ldgnop = false;
  d = open("diag3");
  units.undgn = d;
  EXPECT_THROW(abend(), run_abort);
  EXPECT_EQ(runtest::slurp(t / "diag3"), "");
  EXPECT_EQ(screen(), "");
}

// The failure notes of the analyses in the log, selected by the savelog
// switches of slidingspans.pct (49) and history.asa .. history.asp (41..47).
TEST_F(Channel, FatalStopNotesInTheLog) {
  ASSERT_TRUE(uopen(units.unlog, path("log").c_str(), -1, 'w'));
  csvllg.svltab.fill(false);
  spnset(hiddn.issap, 2);
  EXPECT_THROW(abend(), run_abort);  // switch off: no note
  csvllg.svltab(sk_slidingspans_pct) = true;
  EXPECT_THROW(abend(), run_abort);
  rote.lacces = true;
  EXPECT_THROW(abend(), run_abort);
  rote.lacces = false;
  csvllg.svltab(sk_slidingspans_pct) = false;
  spnset(hiddn.issap, 0);
  spnset(hiddn.irev, 4);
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
  writln(text.c_str(), u, 0, false);
  writln("short", u, 0, true);
  writln("abcdef", u, 0, false, 3);
  fclose(u);
  EXPECT_EQ(runtest::slurp(t / "w"), " " + text.substr(0, 131) + "\n  \n short\n abc\n");
}

TEST_F(Channel, ErrorFileSectionsOfSlidingSpansAndHistory) {
  i32 e = open("err");
  units.unerr = e;
  hiddn.lsthdr = notset;
  spnset(hiddn.issap, 2);
  ssft.ispan = 1;
  // quiet: unit1 0, only the error file is written
  for (const char* m : {"m1", "m2", "m3"}) writln(m, 0, units.unerr, false);
  ssft.ispan = 2;
  for (const char* m : {"m4", "m5"}) writln(m, 0, units.unerr, false);
  spnset(hiddn.issap, 3);
  for (const char* m : {"m6", "m7"}) writln(m, 0, units.unerr, false);
  spnset(hiddn.issap, 0);
  spnset(hiddn.irev, 4);
  revcmn.nrv = 1;
  hiddn.crvend.set("1990.Jan");
  hiddn.nrvend = 8;
  writln("h1", units.unerr, 0, false);
  spnset(hiddn.irev, 5);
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

// Run control's writers: a line to the screen alone, whatever files are
// open, and a record to the error file alone, after the section heading
// when one is due.
TEST_F(Channel, ScreenAloneAndErrorFileAlone) {
  i32 e = open("err");
  units.unerr = e;
  hiddn.lsthdr = notset;
  scrlin(" ERROR: Data file name is longer than 256 characters.");
  scrlin("abcdef", 3);
  scrlin("", 0);
  errfil("     Error messages generated from processing the Tavisk spec file");
  errfil("abcdef", 2);
  errfil("", 0);
  spnset(hiddn.issap, 2);
  ssft.ispan = 3;
  errfil("m1");
  errfil("m2");
  fclose(e);
  units.unerr = 0;
  std::string r;
  for (int k = 0; k < 40; ++k) r += "*-";
  const lines want = {"     Error messages generated from processing the Tavisk spec file",
                      "ab", "", " ", r, " ", "  Error/Warning Messages for sliding span # 3:",
                      "m1", "m2"};
  EXPECT_EQ(runtest::join(split(runtest::slurp(t / "err"))), runtest::join(want));
  EXPECT_EQ(screen(), " ERROR: Data file name is longer than 256 characters.\nabc\n\n");
}

}  // namespace
}  // namespace tvka
