// The file pool and the saved-file names.
#include "tables/titles.h"
#include "tests/io/chanfix.h"

namespace tvka {
namespace {

TEST_F(Channel, PoolHandsOutUnitsInOrder) {
  for (i32 k = 1; k <= 9; ++k) EXPECT_EQ(open("f" + std::to_string(k)), 10 + k);
  EXPECT_EQ(cstdio.nopen, 10);
  i32 u = 77;
  bool ok = true;
  fopen(path("f10").c_str(), "test file", "UNKNOWN", u, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(u, 0);  // the refused opening leaves no unit to write to
  EXPECT_EQ(screen(), "\n ERROR: Too many open files 10> 10.\n");
  EXPECT_FALSE(std::filesystem::exists(t / "f10"));
  fclose(-1);
  EXPECT_EQ(cstdio.nopen, 1);
  for (i32 k = 11; k <= 19; ++k) EXPECT_FALSE(uisopen(k));

  // a unit closed alone is the next one handed out
  EXPECT_EQ(open("a"), 11);
  EXPECT_EQ(open("b"), 12);
  EXPECT_EQ(open("c"), 13);
  fclose(12);
  EXPECT_EQ(cstdio.nopen, 3);
  EXPECT_EQ(cstdio.upool(1), 10);
  EXPECT_EQ(cstdio.upool(2), 11);
  EXPECT_EQ(cstdio.upool(3), 13);
  EXPECT_EQ(cstdio.upool(4), 12);
  EXPECT_EQ(open("d"), 12);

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
  EXPECT_EQ(cstdio.nopen, 2);
  EXPECT_EQ(screen(), "\n ERROR: Unable to open test file, " + missing + ".\n\n");
  // a new file that exists already; the message goes to the error file too
  runtest::write(t / "old", "kept\n");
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
  fclose(e);
  units.unerr = 0;
  EXPECT_EQ(runtest::slurp(t / "err"), "\n ERROR: test file " + old + " already exists.\n\n");
  // a file read announces itself on the screen when no output is open
  EXPECT_EQ(open("old", "OLD"), 12);
  EXPECT_EQ(screen(), "  Reading test file from " + old + "\n");
}

TEST_F(Channel, SavedFileNames) {
  // series.a1: extension "a1 ", graphics code "ori"
  ASSERT_EQ(tblkey(tc_series_a1), "series.a1");
  std::string base = path("out");
  cstdc.outfil.set(base.c_str());
  cstdio.lenout = cstdc.outfil.used();
  i32 u = 0;
  bool ok = false;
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
  fclose(-1);
  std::string code(tblgrf(tc_series_a1));
  EXPECT_EQ(code, "ori");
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

}  // namespace
}  // namespace tvka
