// Saved tables: the file byte by byte, and the saves a run must not lose.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "records/codes.h"
#include "tests/tables/tabfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using tabtest::lines;
using tabtest::slurp;
using tabtest::TableTest;

class Save : public TableTest {
 protected:
  std::string file(const char* ext) { return slurp(dir + "/run." + ext); }
  bool exists(const char* ext) { return std::filesystem::exists(dir + "/run." + ext); }
};

constexpr char T = '\t';

TEST_F(Save, MonthlyFileByteByByte) {
  x(1) = 101.2;
  x(2) = -0.5;
  x(3) = 1.0 / 3.0;
  punch(x, 1, 3, tc_lnt_d11, false, false);
  const std::string want = std::string("date") + T + "ipi.d11\n" + "------" + T +
                           std::string(23, '-') + "\n" + "199001" + T +
                           "+0.101200000000000E+03\n" + "199002" + T +
                           "-0.500000000000000E+00\n" + "199003" + T +
                           "+0.333333333333333E+00\n";
  EXPECT_EQ(file("d11"), want);
}

TEST_F(Save, ExtensionsDatesPercentAndPrecision) {
  // a two-letter extension keeps its blank in the heading
  x(1) = 5.0;
  punch(x, 1, 1, tc_series_a1, false, false);
  EXPECT_EQ(file("a1").substr(0, 13), std::string("date") + T + "ipi.a1 \n");
  // a quarterly series, saved in percent, with 5 digits
  optxin.nper = 4;
  savcmn.nsvprc = 5;
  savcmn.nsvwid = 12;
  for (int t = 1; t <= 5; ++t) x(t) = 1.012;
  punch(x, 1, 5, tc_lnt_d10, false, true);
  lines l = tabtest::split(file("d10"));
  ASSERT_EQ(l.size(), 7u);
  const char* dates[5] = {"199001", "199002", "199003", "199004", "199101"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(l[2 + k], std::string(dates[k]) + T + "+0.10120E+03");
  // a precision above 15 is held at 15: no value becomes asterisks
  savcmn.nsvprc = 20;
  savcmn.nsvwid = 22;
  punch(x, 1, 1, tc_lnt_d10, false, false);
  l = tabtest::split(file("d10"));
  EXPECT_EQ(l[2], std::string("199001") + T + "+0.101200000000000E+01");
  // nothing is saved in a hidden pass
  spnset(hiddn.lhiddn, true);
  punch(x, 1, 1, tc_lnt_d12, false, false);
  EXPECT_FALSE(exists("d12"));
}

// The date of every line, from a later first position, across years, for
// each period: the dates addate gives position by position.
TEST_F(Save, DatesOfALaterSpanAcrossYears) {
  for (int t = 1; t <= 40; ++t) x(t) = t;
  for (const i32 np : {12, 4, 2, 1}) {
    optxin.nper = np;
    spnset(fctcmn.bgexyr, 2, np > 1 ? 2 : 1);  // a series that starts in its second period
    punch(x, 11, 40, tc_lnt_d11, false, false);
    const lines l = tabtest::split(file("d11"));
    ASSERT_EQ(l.size(), 32u) << np;
    for (i32 i = 11; i <= 40; ++i) {
      idate d;
      addate(fctcmn.bgexyr, np, i - 1, d);
      const std::string want = std::to_string(np == 1 ? d(1) : d(1) * 100 + d(2));
      EXPECT_EQ(l[static_cast<std::size_t>(i - 11 + 2)].substr(0, want.size() + 1), want + T)
          << np << " " << i;
    }
  }
}

TEST_F(Save, SharedExtensionIsReported) {
  // The output name relative to the test's folder: the message line holds
  // the file's name whole however long the temporary folder's name is.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  struct back {
    std::filesystem::path p;
    ~back() { std::filesystem::current_path(p); }
  } restore{cwd};
  cstdc.outfil.set("run");
  cstdio.lenout = cstdc.outfil.used();
  x(1) = 1.0;
  punch(x, 1, 1, tc_lnt_iao, false, false);
  punch(x, 1, 1, tc_lnt_iao, false, false);  // the same table again: nothing to say
  EXPECT_EQ(errtext(), "");
  punch(x, 1, 1, tc_composite_iao, false, false);
  const std::string want = "  \n WARNING: The saved file run.iao of table composite.iao "
                           "replaces the one\n"
                           "          of table lnt.iao saved earlier in this run.\n";
  EXPECT_EQ(errtext(), want);
  EXPECT_EQ(screen(), want);
  // the next run starts afresh
  svinit();
  punch(x, 1, 1, tc_lnt_iao, false, false);
  EXPECT_EQ(errtext(), want);
}

TEST_F(Save, GraphicsCopyIsListed) {
  const std::string g = dir + "/graphics";
  std::filesystem::create_directories(g);
  cstdc.grfpfx.set((g + "/run").c_str());
  cstdio.lengrf = cstdc.grfpfx.used();
  bool ok = false;
  fopen((g + "/run.gmt").c_str(), "graphical meta file", "UNKNOWN", cstdio.ungmt, ok);
  ASSERT_TRUE(ok);
  x(1) = 2.0;
  punch(x, 1, 1, tc_series_a1, true, false);
  fclose(cstdio.ungmt);
  EXPECT_EQ(slurp(g + "/run.gmt"), "ori        " + g + "/run.a1\n");
  EXPECT_EQ(slurp(g + "/run.a1").substr(0, 13), std::string("date") + T + "ipi.a1 \n");
  EXPECT_FALSE(exists("a1"));
}

TEST_F(Save, UnopenableFileStopsTheRun) {
  cstdc.outfil.set((dir + "/no/such/dir/run").c_str());
  cstdio.lenout = cstdc.outfil.used();
  EXPECT_THROW(punch(x, 1, 1, tc_lnt_d11, false, false), run_abort);
  EXPECT_TRUE(fcnerr);
}

}  // namespace
}  // namespace tvka
