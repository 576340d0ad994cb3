// The file pool and the saved-file names.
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

}  // namespace
}  // namespace tvka
