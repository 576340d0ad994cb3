// The peak summary of a series in the log and the diagnostics file, the
// direct and indirect parts of a composite's lists, and a saved spectrum
// that cannot be written.
#include "spectra/spcsav.h"

#include "tests/spectra/spcfix.h"

namespace tvka {
namespace {

using spctest::Spc;
using testing::contains;

// Loads the peak lists by hand, lets savpk summarise them and checks the log, the diagnostics and
// the lists afterwards; further tests append codes with addpk and write spectra with savspp. Each
// code in a list carries a trailing blank, and rho.nsfpk and rho.ntdpk hold the used lengths,
// blanks included. savpk changes the lists it reads, so they must be loaded again before another
// call.
void lists(const char* sf, const char* td) {
  crho.sfpks.blank();
  crho.tdpks.blank();
  rho.nsfpk = rho.ntdpk = 0;
  for (const char* p = sf; *p; ++p) crho.sfpks(++rho.nsfpk) = *p;
  for (const char* p = td; *p; ++p) crho.tdpks(++rho.ntdpk) = *p;
}

TEST_F(Spc, SummaryOfAnOrdinarySeries) {
  lists("rsd ori sa ", "");
  csvllg.svltab(sk_series_spk) = true;
  rote.lacces = true;
  savpk(0, 2, 0, 0);
  EXPECT_EQ(log(),
            ":b.series.spk\n"
            "  Seasonal Spectral Peaks : rsd ori sa\n"
            "        TD Spectral Peaks : none\n"
            ":e.series.spk\n");
  EXPECT_EQ(dgn(), "peaks.seas: rsd ori sa\npeaks.td: none\n");
  // Eleven characters were loaded and the last blank is dropped. The empty list becomes the word
  // none, with its length of 4, in the record itself.
  EXPECT_EQ(rho.nsfpk, 10);  // closed: no trailing blank
  EXPECT_EQ(rho.ntdpk, 4);
  EXPECT_EQ(std::string(crho.tdpks.c, 4), "none");
}

TEST_F(Spc, SummarySwitchesAndDiagnosticsLevel) {
  lists("sa ", "irr ");
  // The second argument, 0 here, keeps the keys out of the diagnostics; the log stays empty
  // because no svltab switch is on.
  savpk(1, 0, 0, 0);  // no switch, no diagnostics
  EXPECT_EQ(log(), "");
  EXPECT_EQ(dgn(), "");
  lists("sa ", "irr ");
  savpk(3, 2, 0, 0);  // a composite's direct run: keys only
  EXPECT_EQ(log(), "");
  EXPECT_EQ(dgn(), "peaks.seas: sa\npeaks.td: irr\n");
}

TEST_F(Spc, CompositeDirectAndIndirectHalves) {
  // the direct pass listed ori and sa, the indirect one indsa; nothing of
  // trading day in the direct pass
  lists("ori sa indsa ", "indirr ");
  csvllg.svltab(sk_composite_spk) = true;
  // The third and fourth arguments are the lengths the direct pass reached. With 6, characters 1
  // to 6, "ori sa", are direct and the rest is " indsa", whose leading blank explains the double
  // space in the log. With 0 the whole trading-day list is indirect.
  savpk(4, 2, 6, 0);
  EXPECT_EQ(log(),
            "  Seasonal Spectral Peaks (direct) : ori sa\n"
            "        TD Spectral Peaks (direct) : none\n"
            "  \n"
            "  Seasonal Spectral Peaks (indirect) :  indsa\n"
            "        TD Spectral Peaks (indirect) : indirr\n");
  EXPECT_EQ(dgn(),
            "peaks.seas: ori sa indsa\n"
            "peaks.td: indirr\n"
            "peaks.seas.dir: ori sa\n"
            "peaks.seas.ind:  indsa\n"
            "peaks.td.dir: none\n"
            "peaks.td.ind: indirr\n");
}

// Each switch prints its own half between its own markers, without the blank line that parts the
// halves. A direct length of 6 uses up "ori sa", so the indirect half reads none, just as it does
// for an empty list.
TEST_F(Spc, CompositeHalvesOneSwitchEach) {
  struct Case {
    const char* sf;
    int d;
    int key;
    const char* log;
  } cases[] = {
      // everything found in the direct pass
      {"ori sa ", 6, sk_composite_dpk,
       ":b.composite.dpk\n  Seasonal Spectral Peaks (direct) : ori sa\n"
       "        TD Spectral Peaks (direct) : none\n:e.composite.dpk\n"},
      {"ori sa ", 6, sk_composite_ipk,
       ":b.composite.ipk\n  Seasonal Spectral Peaks (indirect) : none\n"
       "        TD Spectral Peaks (indirect) : none\n:e.composite.ipk\n"},
      // nothing anywhere
      {"", 0, sk_composite_ipk,
       ":b.composite.ipk\n  Seasonal Spectral Peaks (indirect) : none\n"
       "        TD Spectral Peaks (indirect) : none\n:e.composite.ipk\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    rote.lacces = true;
    lists(c.sf, "");
    csvllg.svltab(c.key) = true;
    savpk(5, 0, c.d, 0);
    EXPECT_EQ(log(), c.log);
    TearDown();
  }
  SetUp();
}

TEST_F(Spc, AppendedCodesStayInsideTheList) {
  ftext<35> l;
  l.blank();
  i32 n = 0;
  // The six codes with their blanks take 4 + 4 + 3 + 4 + 6 + 7 = 28 of the 35 characters.
  for (const char* c : {"rsd", "ori", "sa", "irr", "indsa", "indirr"}) addpk(l, n, c);
  EXPECT_EQ(n, 28);
  EXPECT_EQ(std::string(l.c, 28), "rsd ori sa irr indsa indirr ");
  addpk(l, n, "indirr");  // fills the list exactly
  EXPECT_EQ(n, 35);
  // Four more characters would make 39, so the code is dropped whole and the count stays.
  addpk(l, n, "rsd");  // would pass its end: left out
  EXPECT_EQ(n, 35);
  EXPECT_EQ(std::string(l.c, 35), "rsd ori sa irr indsa indirr indirr ");
}

TEST_F(Spc, SavedSpectrumThatCannotBeOpenedStopsTheRun) {
  // The parent directory does not exist, so the open must fail. The length in lenout has to be set
  // again with the new name.
  const std::string base = (tmp / "no/such/dir/out").string();
  cstdc.outfil.set(base.c_str());
  cstdio.lenout = cstdc.outfil.used();
  spc61 s, f;
  mkfrq(12, f);
  s.fill(1.0);
  // Failure to open is reported in three ways: the exception, the fcnerr flag and the message on
  // the screen.
  EXPECT_THROW(savspp(tc_check_spr, s, f, "Spectrum_Rsd", false), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_TRUE(contains(screen(), "ERROR: Unable to open")) << screen();
}

TEST_F(Spc, SavedSpectrumInTheGraphicsDirectory) {
  std::filesystem::create_directories(tmp / "g");
  const std::string pfx = (tmp / "g/out").string();
  cstdc.grfpfx.set(pfx.c_str());
  cstdio.lengrf = cstdc.grfpfx.used();
  i32 gu = 0;
  bool ok = false;
  fopen((tmp / "g/out.gmt").string().c_str(), "graphics metafile", "UNKNOWN", gu, ok);
  ASSERT_TRUE(ok);
  // savspp adds the name of the saved file to the metafile through this unit, so it must be open
  // before the call with true, which also selects the graphics prefix.
  cstdio.ungmt = gu;
  spc61 s, f;
  mkfrq(4, f);
  for (int j = 1; j <= 61; ++j) s(j) = -j * 0.5;
  savspp(tc_check_spr, s, f, "Spectrum_Rsd", true);
  // Closed before the metafile is read back, so that its buffered text has reached the disk.
  fclose(gu);
  const runtest::lines l = runtest::split(runtest::slurp(tmp / "g/out.spr"));
  ASSERT_EQ(l.size(), 63u);
  EXPECT_EQ(l[0], "Pos\tFrequency\tSpectrum_Rsd");
  EXPECT_EQ(l[7], "5\t+0.446000000000000E-01\t-0.300000000000000E+01");
  EXPECT_TRUE(contains(runtest::slurp(tmp / "g/out.gmt"), pfx + ".spr")) << runtest::slurp(tmp / "g/out.gmt");
}

}  // namespace
}  // namespace tvka
