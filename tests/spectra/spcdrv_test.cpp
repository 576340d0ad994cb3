// The spectrum driver of the adjustment, with the records set as a run
// leaves them: the differencing decision and its keys, the warnings and
// the peak report, the peak lists, the saved spectra and the notes of the
// spectra that cannot be estimated.
#include "spectra/spcdrv.h"

#include <algorithm>

#include "spectra/spcsav.h"
#include "tests/spectra/spcfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using spctest::lcg;
using spctest::Spc;
using testing::contains;

// Fills the fixture's records with a made-up series, runs the driver over them and compares the
// text left in the captured units, the saved files and the peak lists in rho and crho. A test
// calls series() first, since it overwrites the original, adjusted and irregular series, then
// changes single fields or values, and then calls adjusted() or spcdrv itself. Captured text piles
// up over the runs that follow one SetUp, so a test that needs empty units or default records for
// a second run calls SetUp again. Chart tests pick their lines out of the main output with
// after().
TEST_F(Spc, WhiteNoiseIsNoCandidateForAdjustment) {
  series(0.0);
  rho.lsvpk = true;
  adjusted();
  const std::string w =
      "\n\n WARNING: Series should not be a candidate for seasonal adjustment\n"
      "          because the spectrum of the prior adjusted series (Table B1)\n"
      "          has no visually significant seasonal peaks.\n";
  // B1 reads "prior adjusted" only with an adjustment in force: none here
  const std::string wb =
      "\n\n WARNING: Series should not be a candidate for seasonal adjustment\n"
      "          because the spectrum of the original series (Table A1 or B1)\n"
      "          has no visually significant seasonal peaks.\n";
  // Compared whole, so any other message on the screen would fail the test; the main output has
  // the same warning plus advice on the type setting.
  EXPECT_EQ(screen(), wb);
  EXPECT_EQ(out(), wb +
                       "\n          If this is a component series of an indirectly adjusted\n"
                       "          composite series, consider using type = trend or type = summary\n"
                       "          in the lnt spec.\n");
  EXPECT_EQ(errfile(), "");
  // with a regression effect removed, the text names the prior adjusted series
  lntadj.adjtd = 1;
  // The units are not emptied between the two runs, so the screen now holds both warnings; that is
  // why the text is searched for rather than compared whole.
  adjusted();
  EXPECT_TRUE(contains(screen(), w));

  const std::string d = dgn();
  EXPECT_TRUE(contains(d, "diffspec: yes\ndiffspecorder:    1\n")) << d;
  EXPECT_TRUE(contains(d, "spcori.s.dom: no\n")) << d;
  EXPECT_TRUE(contains(d, "spcsa.t.dom: ")) << d;
  EXPECT_FALSE(contains(d, "nan")) << d;
  // the lists stay empty, so the summary says none everywhere
  csvllg.svltab(sk_series_spk) = true;
  // The second argument is the diagnostics level: at 2 the two peaks keys are written besides the
  // log lines, which depend on the svltab switch.
  savpk(0, 2, 0, 0);
  EXPECT_EQ(log(), "  Seasonal Spectral Peaks : none\n        TD Spectral Peaks : none\n");
  EXPECT_TRUE(contains(dgn(), "peaks.seas: none\npeaks.td: none\n"));
}

// Without a model the orders in cmdl do not count: 2 and 1 still give order 1. With a model 2 and
// 1 give order 2, while 0 and 0 give 1, so the order does not fall to zero by itself. A value set
// in rho.spcdif overrides this: 1 holds the order at 1 and 0, with the switch off, turns
// differencing off.
TEST_F(Spc, DifferencingOrder) {
  struct Case {
    bool lmodel;
    int d, ds, spcdif;
    bool on;
    const char* keys;
    int order;
  } cases[] = {
      {false, 2, 1, notset, true, "diffspec: yes\ndiffspecorder:    1\n", 1},
      {true, 1, 1, notset, true, "diffspec: yes\ndiffspecorder:    1\n", 1},
      {true, 2, 1, notset, true, "diffspec: yes\ndiffspecorder:    2\n", 2},
      {true, 0, 0, notset, true, "diffspec: yes\ndiffspecorder:    1\n", 1},
      {true, 2, 1, 1, true, "diffspec: yes\ndiffspecorder:    1\n", 1},  // first
      {true, 2, 1, 0, false, "diffspec: no\n", 0},                       // no
  };
  for (const Case& c : cases) {
    // Each case needs fresh records because the driver writes its decision back into rho.spcdif
    // and lntmsc.spcdif, where the next run would take it for a user's setting.
    SetUp();
    series(10.0);
    cmdl.ndiff = c.d;
    cmdl.nsdiff = c.ds;
    rho.spcdif = c.spcdif;
    lntmsc.spcdif = c.on;
    adjusted(c.lmodel);
    // Cuts the diagnostics to the length of the expected keys, so these must be the first thing
    // the driver writes there.
    EXPECT_EQ(dgn().substr(0, std::string(c.keys).size()), c.keys) << c.d << c.ds << c.spcdif;
    // The notset of the input has been replaced by the order in use, and the switch agrees with
    // it: true for 1 or 2, false for 0.
    EXPECT_EQ(rho.spcdif, c.order);
    EXPECT_EQ(lntmsc.spcdif, c.order > 0);
    TearDown();
  }
  // The loop has closed its last set of files, and the test framework will call TearDown once
  // more; this gives it open files to close.
  SetUp();
}

TEST_F(Spc, SavedSpectrumHas63Lines) {
  series(10.0);
  ctbllg.savtab(tc_series_sp0) = true;
  ctbllg.savtab(tc_lnt_sp2) = true;
  adjusted();
  const runtest::lines l = runtest::split(runtest::slurp(tmp / "out.sp0"));
  // Two heading lines and 61 frequencies, at positions 0 to 60, so position p stands in l[p + 2].
  ASSERT_EQ(l.size(), 63u);
  EXPECT_EQ(l[0], "Pos\tFrequency\tSpectrum_AdjOri");
  EXPECT_EQ(l[1], "---\t-----------------------\t-----------------------");
  EXPECT_EQ(l[2].substr(0, 25), "0\t+0.000000000000000E+00\t");
  // The grid runs in steps of 1/120, which would put position 42 at 0.35; the trading-day
  // frequency 0.3482 takes its place. The cut at 26 characters covers the two-digit position, a
  // tab, 22 characters of number and a tab.
  EXPECT_EQ(l[44].substr(0, 26), "42\t+0.348200000000000E+00\t");
  EXPECT_EQ(l[62].substr(0, 26), "60\t+0.500000000000000E+00\t");
  for (const auto& s : l) EXPECT_EQ(s.find("nan"), std::string::npos);
  const runtest::lines i = runtest::split(runtest::slurp(tmp / "out.sp2"));
  ASSERT_EQ(i.size(), 63u);
  EXPECT_EQ(i[0], "Pos\tFrequency\tSpectrum_Irr");
  EXPECT_FALSE(std::filesystem::exists(tmp / "out.sp1"));  // not asked for
}

TEST_F(Spc, SeasonalPeakInTheAdjustedSeries) {
  // Copying the original over the adjusted series must come after series(), which would otherwise
  // put plain noise back.
  series(10.0);
  // the adjusted series keeps the seasonality: a peak at 1/12
  for (int t = 1; t <= 96; ++t) adxser.modsa(t) = inpt1.ori(t);
  rho.lsvpk = true;
  adjusted();
  const std::string w =
      "  \n WARNING: At least one visually significant seasonal peak has been\n"
      "          found in one or more of the estimated spectra.\n";
  EXPECT_TRUE(contains(screen(), w)) << screen();
  EXPECT_TRUE(contains(errfile(), w)) << errfile();
  // no chart prints by switch, but the adjusted series' chart prints since
  // it has peaks; the report is in the main output
  const std::string o = out();
  EXPECT_TRUE(contains(o,
                  "\n\n  Visually significant residual seasonal peaks have been\n"
                  "  found in the spectral plot of the following series starting in 1985.Jan:\n\n"
                  "          differenced, transformed seasonally adjusted series (Table E2) (1 "
                  "Seasonal peak(s))\n\n"))
      << o;
  EXPECT_FALSE(contains(o, "Series should not be a candidate"));  // the original has its peak
  EXPECT_TRUE(contains(dgn(), "spcsa.s1:")) << dgn();
  EXPECT_TRUE(contains(dgn(), "spcsa.s.dom: s1\n")) << dgn();
  // Each code in the list is followed by a blank, so the count of 3 is two letters and the blank.
  // The original has the same peak but is not listed after a seasonal adjustment.
  EXPECT_EQ(std::string(crho.sfpks.c, 3), "sa ");
  EXPECT_EQ(rho.nsfpk, 3);
  EXPECT_EQ(rho.ntdpk, 0);
}

TEST_F(Spc, TrendAdjustmentListsTheOriginalsSeasonalPeaks) {
  series(10.0);
  rho.lsvpk = true;
  // Called directly because adjusted() passes atsa. With attrnd the original takes the place of
  // the adjusted series in the peak warning, the report and the list.
  spcdrv(mdmult, 0, 0, 12, true, attrnd, false, false);
  // no SA or irregular spectrum; the original's seasonal peak warns
  EXPECT_TRUE(contains(screen(), "seasonal peak has been")) << screen();
  EXPECT_FALSE(contains(dgn(), "spcsa")) << dgn();
  EXPECT_FALSE(contains(screen(), "Series should not be a candidate"));
  EXPECT_EQ(std::string(crho.sfpks.c, 4), "ori ");
  EXPECT_TRUE(contains(out(), "          differenced, transformed original series (Table A1 or B1) (1 "
                         "Seasonal peak(s))\n"))
      << out();
}

TEST_F(Spc, SuppressedOutputSendsTheReportToTheErrorFile) {
  series(10.0);
  for (int t = 1; t <= 96; ++t) adxser.modsa(t) = inpt1.ori(t);
  // With the main output suppressed the report would be lost, so the driver writes it to the error
  // file and the screen says how to get more detail.
  hiddn.lnoprt = true;
  adjusted();
  EXPECT_TRUE(contains(screen(), "\n          Rerun the input file without the output suppression option\n"
                            "          (-n flag) for more details.\n"))
      << screen();
  EXPECT_TRUE(contains(errfile(), "  Visually significant residual seasonal peaks have been\n"));
  EXPECT_EQ(out(), "");
}

TEST_F(Spc, SeriesThatCannotBeLoggedOrHasNoVariation) {
  series(10.0);
  // One value at or below zero is enough, as a multiplicative run takes logs. Both copies of the
  // original are changed so that the result does not depend on which one is read.
  inpt1.ori(50) = orisrs.orig(50) = -1.0;
  for (int t = 1; t <= 96; ++t) mq5a.modirr(t) = 1.0;  // E3 - 1 = 0 throughout
  ctbllg.savtab(tc_series_sp0) = ctbllg.savtab(tc_lnt_sp2) = true;
  adjusted();
  const std::string e = errfile();
  EXPECT_TRUE(contains(e, " ERROR: Spectral plot for the logged original series cannot be done for\n"
                     "        a series with values less than or equal to zero.\n"))
      << e;
  EXPECT_TRUE(contains(e, " NOTE: No spectrum of the modified irregular component (Table E3) was "
                     "estimated:\n       the data analysed have no variation.\n"))
      << e;
  // Both files were asked for, but a spectrum that was not estimated leaves neither a file nor
  // keys. The adjusted series is still handled, as its keys below show: one failure does not stop
  // the others.
  EXPECT_FALSE(std::filesystem::exists(tmp / "out.sp0"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "out.sp2"));
  const std::string d = dgn();
  EXPECT_FALSE(contains(d, "spcori")) << d;
  EXPECT_FALSE(contains(d, "spcirr")) << d;
  EXPECT_TRUE(contains(d, "spcsa.s.dom")) << d;
  // a log-additive adjustment logs the series too: its values must be positive
  SetUp();
  series(10.0);
  // Zero tests the edge of the rule, since the logarithm needs values strictly above it.
  for (int t = 1; t <= 96; ++t) adxser.modsa(t) = 0.0;
  optxin.kmode = mdlogadd;
  adjusted();
  EXPECT_TRUE(contains(errfile(), "ERROR: Spectral plot for the logged seasonally adjusted series cannot"));
}

TEST_F(Spc, ShortSegmentCutsTheOrderAndTestsNoTradingDay) {
  series(10.0);
  // from 1991.Jan: 24 values, 23 after differencing; order 22 at most
  rho.spcbeg(1) = 1991;
  adjusted();
  EXPECT_TRUE(contains(errfile(),
                  " NOTE: The AR spectrum of the seasonally adjusted series (Table E2) was fitted "
                  "with order 22,\n       the most that its 23 observations allow (the order "
                  "asked for is 30).\n"))
      << errfile();
  const std::string d = dgn();
  // A short segment drops the trading-day tests and their keys altogether, while the seasonal
  // tests go on.
  EXPECT_FALSE(contains(d, ".t1:")) << d;
  EXPECT_FALSE(contains(d, ".t.dom")) << d;
  EXPECT_TRUE(contains(d, "spcori.s1:")) << d;
  // a spectrum start past the end leaves no observation
  SetUp();
  series(10.0);
  // The last observation is now position 1, which is also where the default start of 1985.Jan
  // falls. Differencing, which turned 24 values into 23 above, leaves nothing of a single value.
  spnset(foscmn.poslob, 1);
  adjusted();
  EXPECT_TRUE(contains(errfile(), "was estimated:\n       no observation is left to analyse.\n"))
      << errfile();
}

TEST_F(Spc, CompositeIndirectPass) {
  series(10.0);
  for (int t = 1; t <= 96; ++t) adxser.modsa(t) = inpt1.ori(t);
  rho.lsvpk = true;
  ctbllg.savtab(tc_composite_is1) = true;
  // The 4 selects the indirect pass of a composite: the original is left out, and the adjusted
  // series gets its own key prefix, list code and table, here spcindsa, indsa and is1.
  spcdrv(mdmult, 4, 0, 12, true, atsa, false, false);
  EXPECT_FALSE(contains(dgn(), "spcori")) << dgn();
  EXPECT_TRUE(contains(dgn(), "spcindsa.s1:")) << dgn();
  EXPECT_EQ(std::string(crho.sfpks.c, 6), "indsa ");
  const runtest::lines l = runtest::split(runtest::slurp(tmp / "out.is1"));
  ASSERT_EQ(l.size(), 63u);
  EXPECT_EQ(l[0], "Pos\tFrequency\tSpectrum_IndSA");
}

// The wording depends on the code and on whether an adjustment is in force; without one, codes 1
// and 2 name the original series and both tables it may come from. ncap is the length of the
// capitalised name before the table: " Original Series" has 16 characters with its leading blank.
TEST_F(Spc, SpectrumSeriesTexts) {
  struct Case {
    int code, adjao;
    const char* lo;
    const char* up;
    int ncap;
  } cases[] = {
      {0, 0, " original series (Table A1)", " Original Series (Table A1)", 16},
      {1, 1, " outlier adjusted series (Table A19)", " Outlier Adjusted Series (Table A19)", 24},
      {1, 0, " original series (Table A1 or A19)", " Original Series (Table A1 or A19)", 16},
      {2, 1, " prior adjusted series (Table B1)", " Prior Adjusted Series (Table B1)", 22},
      {2, 0, " original series (Table A1 or B1)", " Original Series (Table A1 or B1)", 16},
      {3, 0, " modified original series (Table E1)", " Modified Original Series (Table E1)", 25},
  };
  for (const Case& c : cases) {
    lntadj.adjao = c.adjao;
    ftext<40> t;
    // Starts at 5 so that the check for 0 after the lower-case call proves that mkspst sets ncap
    // and does not just leave it alone.
    i32 n = 0, ncap = 5;
    mkspst(c.code, t, n, ncap, false);
    // The text is built from the returned length, so what lies in the buffer beyond n is not
    // compared.
    EXPECT_EQ(std::string(t.c, n), c.lo);
    EXPECT_EQ(ncap, 0);
    mkspst(c.code, t, n, ncap, true);
    EXPECT_EQ(std::string(t.c, n), c.up);
    EXPECT_EQ(ncap, c.ncap);
  }
  lntadj.adjao = 0;
  pradj.nprior = 1;  // a prior adjustment alone makes B1 prior adjusted
  ftext<40> t;
  i32 n = 0, ncap = 0;
  mkspst(2, t, n, ncap, false);
  EXPECT_EQ(std::string(t.c, n), " prior adjusted series (Table B1)");
  // Cleared again so that the last call tests the ixreg and axrtd setting by itself.
  pradj.nprior = 0;
  spnset(hiddn.ixreg, 2);
  lxropt.axrtd = true;
  mkspst(2, t, n, ncap, false);
  EXPECT_EQ(std::string(t.c, n), " prior adjusted series (Table B1)");
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

using spctest::lcg;
using spctest::Spc;
using testing::contains;

TEST_F(Spc, AccessibleMarkersAroundTheReportAndTheWarning) {
  series(0.0);
  // a trading-day wave in the adjusted series: one trading-day peak
  for (int t = 1; t <= 96; ++t)
    adxser.modsa(t) = 100.0 + 3.0 * std::cos(2 * 3.14159265358979 * 0.3482 * t) +
                      (inpt1.ori(t) - 100.0);
  rote.lacces = true;
  adjusted();
  const std::string o = out();
  // The accessible markers enclose each block, so the output must open with one. Here the report
  // on the adjusted series comes first, then the warning about the original, which is plain noise
  // without a seasonal peak, and then the chart.
  EXPECT_EQ(o.substr(0, 16), ":b.peak.warning\n") << o;
  EXPECT_TRUE(contains(o, "  Visually significant residual trading day peaks have been\n")) << o;
  EXPECT_TRUE(contains(o, "(1 Trading Day peak(s))\n\n:e.peak.warning\n:b.peak.warning.none\n")) << o;
  // the adjusted series' chart follows, between the markers of its table
  EXPECT_TRUE(contains(o, ":e.peak.warning.none\n:b.lnt.sp1\n")) << o;
  EXPECT_EQ(o.substr(o.size() - 11), ":e.lnt.sp1\n") << o;
  EXPECT_TRUE(contains(dgn(), "spcsa.t1:")) << dgn();
  EXPECT_TRUE(contains(dgn(), "spcsa.t.dom: t1\n")) << dgn();
  // without a report the warning has the marker of its own header
  SetUp();
  series(0.0);
  rote.lacces = true;
  adjusted();
  // The marker differs from the one used after a report: the warning now opens the output and its
  // marker ends in .header.
  EXPECT_EQ(out().substr(0, 28), ":b.peak.warning.none.header\n") << out();
}

TEST_F(Spc, QuarterlySeries) {
  // 24 years of quarters from 1969.1: 96 positions
  spnset(fctcmn.bgexyr, 1, 1969);
  // The start of the spectrum has to move along with the start of the series; SetUp left it at
  // 1985.
  rho.spcbeg(1) = 1969;
  spnset(armaxy.endspn, 1, 1992);
  spnset(armaxy.endspn, 2, 4);
  rho.pkwid = 3;
  lcg r;
  r.s = 3;
  for (int t = 1; t <= 96; ++t) {
    const double e = r.next();
    // The wave repeats every 4 quarters, a frequency of 0.25, which is the seasonal peak expected
    // as s1. The adjusted series gets the noise alone.
    inpt1.ori(t) = orisrs.orig(t) = 100.0 + 8.0 * std::cos(3.14159265358979 * t / 2.0) + e;
    adxser.modsa(t) = 100.0 + e;
    mq5a.modirr(t) = 1.0 + e / 100.0;
  }
  // The period is an argument here, so the 4 is passed directly where adjusted() would pass 12.
  spcdrv(mdmult, 0, 0, 4, true, atsa, false, false);
  const std::string d = dgn();
  EXPECT_TRUE(contains(d, "spcori.s1:")) << d;
  EXPECT_FALSE(contains(d, "spcori.s2:")) << d;  // one seasonal candidate
  EXPECT_TRUE(contains(d, "spcori.t1:")) << d;
  // Quarterly data have a second trading-day candidate, and 96 values are enough for both to be
  // tested.
  EXPECT_TRUE(contains(d, "spcori.t2:")) << d;
  EXPECT_FALSE(contains(screen(), "Series should not be a candidate")) << screen();
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

using spctest::Spc;
using testing::contains;

// The lines of a text that follow the given line.
std::vector<std::string> after(const std::string& text, const std::string& line, int n) {
  const runtest::lines l = runtest::split(text);
  for (std::size_t k = 0; k < l.size(); ++k)
    if (l[k] == line) return std::vector<std::string>(l.begin() + static_cast<long>(k) + 1,
                                                      l.begin() + static_cast<long>(k) + 1 + n);
  return {};
}

TEST_F(Spc, ChartTitles) {
  series(10.0);
  ctbllg.prttab(tc_series_sp0) = ctbllg.prttab(tc_lnt_sp1) = ctbllg.prttab(tc_lnt_sp2) = true;
  adjusted();
  const std::string o = out();
  // The title gives the span before differencing: it starts at 1985.Jan although the first
  // difference belongs to 1985.Feb.
  const std::string span = "Spectrum estimated from 1985.Jan to 1992.Dec.";
  EXPECT_EQ(after(o, " G 0  10*LOG(SPECTRUM) of the differenced, transformed Original Series", 1),
            std::vector<std::string>{"  (Table A1 or B1).  " + span})
      << o;
  EXPECT_EQ(after(o, " G 1  10*LOG(SPECTRUM) of the differenced, transformed Seasonally Adjusted", 1),
            std::vector<std::string>{"      Data (Table E2).  " + span})
      << o;
  // The irregular is neither differenced nor transformed, so its title is short and the span gets
  // a line of its own.
  EXPECT_EQ(after(o, " G 2  10*LOG(SPECTRUM) of the Modified Irregular (Table E3).", 1),
            std::vector<std::string>{"      " + span})
      << o;
  EXPECT_TRUE(contains(o, "          S=SEASONAL FREQUENCIES, T=TRADING DAY FREQUENCIES\n"));

  // the wide layout, accessible output, the periodogram, a short segment
  SetUp();
  series(10.0);
  ctbllg.prttab(tc_series_sp0) = ctbllg.prttab(tc_lnt_sp1) = true;
  // The wide layout keeps the whole title on one line, and the type set next changes SPECTRUM to
  // PERIODOGRAM in it but not in the line of the span.
  rote.lwide = rote.lacces = true;
  rho.spctyp = 1;
  rho.spcbeg(1) = 1990;
  adjusted();
  const std::string w = out();
  // The search is for the table's opening marker, so the two lines after it are the title and the
  // span.
  EXPECT_EQ(after(w, ":b.series.sp0", 2),
            (std::vector<std::string>{
                "  G0  10*LOG(PERIODOGRAM) of the differenced, transformed  Original Series (Table "
                "A1 or B1)",
                "      Spectrum estimated from 1990.Jan to 1992.Dec."}))
      << w;
  EXPECT_EQ(after(w, ":b.lnt.sp1", 2),
            (std::vector<std::string>{"  G1  10*LOG(PERIODOGRAM) of the differenced, transformed "
                                      "Seasonally Adjusted Data (Table E2).",
                                      "      Spectrum estimated from 1990.Jan to 1992.Dec."}))
      << w;
  // 35 values: no trading-day frequencies
  EXPECT_TRUE(contains(w, "          S=SEASONAL FREQUENCIES\n")) << w;
  EXPECT_FALSE(contains(w, "T=TRADING DAY")) << w;
}

TEST_F(Spc, SameAxisForTheOriginalAndTheAdjustedSeries) {
  // the axis labels of a chart: its first value line
  auto axis = [](const std::string& o, const std::string& title) {
    // Below the first title line come the rest of the title, the chart's border and then the first
    // value line, so the third one is wanted.
    const std::vector<std::string> l = after(o, title, 3);
    return l.size() == 3 ? l[2] : std::string();
  };
  const std::string t0 = " G 0  10*LOG(SPECTRUM) of the differenced, transformed Original Series";
  const std::string t1 = " G 1  10*LOG(SPECTRUM) of the differenced, transformed Seasonally Adjusted";
  for (bool same : {false, true}) {
    SetUp();
    series(10.0);
    ctbllg.prttab(tc_series_sp0) = ctbllg.prttab(tc_lnt_sp1) = true;
    // With separate axes the labels differ because the original has a strong seasonal peak and the
    // adjusted series is noise; with the switch on both charts share one scale.
    lntmsc.spcsam = same;
    adjusted();
    const std::string o = out();
    const std::string a0 = axis(o, t0), a1 = axis(o, t1);
    // Two titles that were not found would give two equal empty strings and pass the test for the
    // same axis, so both must be present first.
    ASSERT_FALSE(a0.empty()) << o;
    ASSERT_FALSE(a1.empty()) << o;
    if (same)
      EXPECT_EQ(a0.substr(0, 10), a1.substr(0, 10)) << o;
    else
      EXPECT_NE(a0.substr(0, 10), a1.substr(0, 10)) << o;
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

using spctest::Spc;
using testing::contains;

TEST_F(Spc, PageHeadersBeforeTheReportAndEachChart) {
  series(10.0);
  for (int t = 1; t <= 96; ++t) adxser.modsa(t) = inpt1.ori(t);  // a peak in SA
  rote.lpage = true;
  rote.npage = 3;
  adjusted();
  const std::string o = out();
  // Each header raises the page number by one and writes one form feed, so 3 becomes 5 with two
  // form feeds in the output.
  EXPECT_EQ(rote.npage, 5);  // the report, the adjusted series' chart
  EXPECT_EQ(std::count(o.begin(), o.end(), '\f'), 2) << o;
  EXPECT_EQ(o[0], '\f');
  // The search starts at 1 to pass over the form feed that opens the output; the report must lie
  // before the second one, on its own page.
  EXPECT_LT(o.find("Visually significant"), o.find('\f', 1));
}

}  // namespace
}  // namespace tvka
