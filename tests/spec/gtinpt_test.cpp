// The spec-file driver: defaults, the spec loop's bookkeeping, the
// derived defaults at the end of the file, and whole -v runs.
#include <gtest/gtest.h>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"
#include "tests/util/runtool.h"

namespace tvka::testing {
namespace {

using DriverRead = SpecRead;

// Takes the first 11 characters of the format buffer. Width and precision are written with two
// digits each, so "(sp,e22.15)" and "(sp,e07.00)" both have exactly that length.
std::string fmt11() { return std::string(savcmn.svfmt.data(), 11); }

// Reads a file with nothing but a monthly series, so what is checked here comes from resets and
// from the steps at the end of the file, not from other specs.
TEST_F(DriverRead, SeriesOnlyGetsDerivedDefaults) {
  // Values left by an earlier run must not survive into this one.
  missvl.mvcode = 5.0;
  rho.spcsig = 1.0;
  armalg.lmodel = true;
  optxin.kmode = 1;
  pradj.adjtyp = 3;
  cmdl.sp = 4;
  // The values planted above differ from those expected below, such as sp 4 against 12 and adjtyp
  // 3 against 0. A reset dropped from the driver therefore fails here instead of passing by luck.
  rdres r = read(srs(36));
  ASSERT_TRUE(r.ok) << r.scr;
  EXPECT_FALSE(r.fatal);
  EXPECT_FALSE(r.ladj);
  EXPECT_FALSE(r.lmodel);
  EXPECT_EQ(optxin.kmode, 0);
  EXPECT_EQ(optxin.kmodus, 0);
  EXPECT_EQ(armalm.fcntyp, 4);
  EXPECT_EQ(fctcmn.nfcst, 0);
  EXPECT_EQ(fctcmn.nbcst, 0);
  EXPECT_FALSE(armalg.lmodel);
  EXPECT_EQ(savcmn.nsvwid, 22);
  EXPECT_EQ(fmt11(), "(sp,e22.15)");
  EXPECT_EQ(missvl.mvcode, -99999.0);
  EXPECT_EQ(missvl.mvval, 1.0e9);
  EXPECT_EQ(rho.spcsig, 6.0);
  EXPECT_EQ(pradj.adjtyp, 0);
  EXPECT_EQ(cmdl.sp, 12);
  EXPECT_EQ(armain.nobs, 36);
  EXPECT_EQ(std::string(prittl.pttl.data(), 12), "User-Defined");
  EXPECT_EQ(autom.autmdl(1), '?');
  EXPECT_EQ(armain.mxiter, 1500);
  EXPECT_EQ(armadp.fctprb, 0.95);
  // Span end derived after the series spec, outlier span copied.
  EXPECT_EQ(armaxy.endspn(1), 1992);
  // The end is counted from the data: 36 months from January 1990 run to December 1992. The
  // outlier span must show the same dates, as no outlier spec narrows it.
  EXPECT_EQ(armaxy.endspn(2), 12);
  EXPECT_EQ(armain.bgotl(1), 1990);
  EXPECT_EQ(armain.endotl(1), 1992);
  EXPECT_EQ(armain.endotl(2), 12);
  // No regression spec: no effect is in the model.
  EXPECT_EQ(lntadj.adjtd, 0);
  EXPECT_EQ(lntadj.adjusr, 0);
  // No holiday anywhere and no lnt easter: the holiday factors stay in.
  EXPECT_FALSE(lntadj.adjxhl);
  // The array counts from 0 and sscut from 1, hence the shift in the loop. The second limit is the
  // one that differs.
  const double cut[5] = {3.0, 2.0, 3.0, 3.0, 3.0};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.sscut(i), cut[i - 1]);
  EXPECT_EQ(r.ntv, 0);
}

// The lnt spec gives no mode, so the mode has to follow from the transformation. The code fcntyp
// alone does not settle it: powers 1.0 and 0.5 both store 5 but give modes 1 and 0, and
// function=none gives mode 1 where an absent transform spec, with the same 4, gives 0.
TEST_F(DriverRead, ModeDerivedFromTheTransformation) {
  struct c {
    const char* transform;
    i32 mode;
    i32 fcntyp;
  } cases[] = {
      {"", 0, 4},
      {"transform{ function=none }", 1, 4},
      {"transform{ function=log }", 0, 1},
      {"transform{ power=1.0 }", 1, 5},
      {"transform{ power=0.5 }", 0, 5},
      {"transform{ function=auto }", 1, 0},
  };
  for (const auto& k : cases) {
    rdres r = read(srs(36) + k.transform + "\nlnt{ }\n");
    ASSERT_TRUE(r.ok) << k.transform << r.scr;
    EXPECT_TRUE(r.ladj);
    EXPECT_EQ(optxin.kmode, k.mode) << k.transform;
    // With no mode argument the two mode fields must agree after the end steps.
    EXPECT_EQ(optxin.kmodus, k.mode) << k.transform;
    EXPECT_EQ(armalm.fcntyp, k.fcntyp) << k.transform;
  }
}

// An automatic transformation is accepted when lnt leaves the mode open, as the table of the test
// before shows. Naming even a valid mode beside it refuses the file.
TEST_F(DriverRead, ModeWithAutomaticTransformationIsRefused) {
  rdres r = read(srs(36) + "transform{ function=auto }\nlnt{ mode=mult }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err,
                  "\n ERROR: Cannot set seasonal adjustment mode when automatic transformation\n"
                  "        selection is done.\n"))
      << r.err;
  // The refusal leaves the transformation as it was read: 0 is the code for function=auto.
  EXPECT_EQ(armalm.fcntyp, 0);
}

// The limit on the period belongs to the adjustment, not to the series: the same twelve values
// with period 6 fail beside an lnt spec and pass alone.
TEST_F(DriverRead, SeasonalPeriodMustBe4Or12ForAnAdjustment) {
  rdres r = read("series{ period=6 start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\nlnt{ }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, " ERROR: Seasonal period must be 4 or 12 if a seasonal adjustment is done.\n"))
      << r.err;
  // Without an adjustment the same series is accepted.
  r = read("series{ period=6 start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n");
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cmdl.sp, 6);
}

// The field is seven wider than the precision, for the sign, the leading digit, the point and a
// four-character exponent: 15 gives 22, 5 gives 12 and 0 gives 7. Small numbers are padded with a
// zero in the format.
TEST_F(DriverRead, SavedNumberFormat) {
  struct c {
    int prec;
    i32 width;
    const char* fmt;
  } cases[] = {{15, 22, "(sp,e22.15)"}, {5, 12, "(sp,e12.05)"}, {0, 7, "(sp,e07.00)"}};
  for (const auto& k : cases) {
    rdres r = read(srs(24, "saveprecision=" + std::to_string(k.prec)));
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(savcmn.nsvwid, k.width);
    EXPECT_EQ(fmt11(), k.fmt);
  }
}

TEST_F(DriverRead, SavePrecisionMustFitTheSavedField) {
  // More than 15 digits do not fit the saved number's field of 22.
  for (int prec : {16, 20, -1}) {
    rdres r = read(srs(24, "saveprecision=" + std::to_string(prec)));
    EXPECT_FALSE(r.ok) << prec;
    EXPECT_TRUE(contains(r.err, "Value of saveprecision must be between 0 and 15, inclusive."))
        << prec << r.err;
  }
}

TEST_F(DriverRead, NoSeriesIsAnError) {
  rdres r = read("lnt{ mode=add }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err,
                  "\n ERROR: Series for analysis not specifed; a valid series or composite\n"
                  "        spec is required.\n"))
      << r.err;
}

// The repeated spec must not overwrite the first: the count stays 24 rather than 3 and the start
// stays 1990 rather than 1980. The message gives the place of the first spec, so the user can find
// both.
TEST_F(DriverRead, SecondSeriesSpecIsReportedAndSkipped) {
  rdres r = read(srs(24) + "series{ start=1980.jan data=(1 2 3) }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "series also found on line 1 position 1 of the input file.")) << r.err;
  EXPECT_EQ(armain.nobs, 24);
  EXPECT_EQ(armain.begsrs(1), 1990);
}

// A misspelt name refuses the file; passing over it silently would drop the user's settings
// without a word.
TEST_F(DriverRead, UnknownSpecNameIsReported) {
  rdres r = read(srs(24) + "seriez{ a=1 }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "seriez is not a valid spec name.")) << r.err;
}

// The order of the specs matters here: the series that follows does not make up for its absence
// when the outlier spec was reached.
TEST_F(DriverRead, OutlierBeforeSeriesNeedsASeries) {
  rdres r = read("outlier{ types=all }\n" + srs(24));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "ERROR:  Need to specify a series to identify outliers")) << r.err;
}

TEST_F(DriverRead, ModelSpecsAreStoredAndTheirStageNoted) {
  rdres r = read(srs(36) +
                 "arima{ model=(0 1 1)(0 1 1)12 }\n"
                 "forecast{ maxlead=24 }\n"
                 "arima{ model=(1 0 0) }\n");
  // The second arima is a repeated spec; otherwise the file is sound.
  EXPECT_FALSE(r.ok);
  // The place reported is that of the first arima spec, which follows the series text. A change in
  // the number of lines srs writes for 36 values moves this line number.
  EXPECT_TRUE(contains(r.err, "arima also found on line 6 position 1 of the input file.")) << r.err;
  r = read(srs(36) + "arima{ model=(0 1 1)(0 1 1)12 }\nforecast{ maxlead=24 }\n");
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(r.lmodel);
  EXPECT_TRUE(armalg.lmodel);
  // The lead given in the forecast spec replaces the 0 that a file without a model gets.
  EXPECT_EQ(fctcmn.nfcst, 24);
  // Two differencing factors and two MA factors.
  EXPECT_EQ(cmdl.nopr, 4);
  const std::string note =
      " NOTE: This version of the program does not estimate the regARIMA model;\n"
      "       the specs of the model were read and checked, but are not carried out.\n";
  // The model is estimated now: no note says it is not.
  EXPECT_FALSE(contains(r.err, note)) << r.err;
  EXPECT_FALSE(contains(r.scr, note));
}

TEST_F(DriverRead, QuietKeepsTheNoteOffTheScreen) {
  // The flag lives in a global record, so it is put back directly after the read and does not
  // silence the reads of later tests.
  cstdlg.lquiet = true;
  rdres r = read(srs(24) + "lntregression{ variables=td }\n");
  cstdlg.lquiet = false;
  EXPECT_TRUE(r.ok) << r.err;
  // the irregular-component regression is carried out: no stage note
  EXPECT_FALSE(contains(r.err, "NOTE: This version of the program")) << r.err;
  EXPECT_FALSE(contains(r.scr, "NOTE")) << r.scr;
}

// Arguments are checked for their form even in specs of the model: a missing equals sign is an
// error that names the token found in its place.
TEST_F(DriverRead, ModelSpecSyntaxIsChecked) {
  rdres r = read(srs(24) + "check{ maxlag 24 }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, " ERROR:   Expected \"=\" but found \"24\"")) << r.err;
  // A list left open at the end of the input refuses the file.
  r = read(srs(24) + "history{ estimates=(sadj\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, " ERROR:  Unexpected EOF")) << r.err;
}

// The state in icmpst picks the message: 0 means that no component came before, -1 that one of
// them failed. It is set by hand because no component files are read here.
TEST_F(DriverRead, CompositeWithoutComponents) {
  mq11.icmpst = 0;
  rdres r = read("composite{ title=\"total\" }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "No component series were specified for composite adjustment."))
      << r.err;
  mq11.icmpst = -1;
  r = read("composite{ title=\"total\" }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err,
                  "Error(s) were found while executing the spec file(s) of component\n"
                  "          series used for this composite adjustment.  The direct and indirect\n"
                  "          seasonal adjustment of the total series will not be performed.\n"))
      << r.err;
  // Reading the composite spec uses up the failed state and leaves the unset marker. The next line
  // returns the global to 0 for the tests that follow.
  EXPECT_EQ(mq11.icmpst, notset);
  mq11.icmpst = 0;
}

// The two flags work on different tables of switches: idgnlv turns on the saving of some tables
// but not all, as a1 shows, and lnoprt turns off printing for every table up to ntblcd.
TEST_F(DriverRead, DiagnosticsModePresetsTheSummarySaves) {
  hiddn.idgnlv = 1;
  rdres r = read(srs(24));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(ctbllg.savtab(tc_series_hdr));
  EXPECT_TRUE(ctbllg.savtab(tc_lnt_f2));
  EXPECT_FALSE(ctbllg.savtab(tc_series_a1));
  hiddn.idgnlv = 0;
  hiddn.lnoprt = true;
  r = read(srs(24));
  // The loop starts at 1, as these arrays do, and the assertion stops at the first table still set
  // to print.
  for (int k = 1; k <= ntblcd; ++k) ASSERT_FALSE(ctbllg.prttab(k)) << k;
  hiddn.lnoprt = false;
}

// ---------------------------------------------------------------- whole runs

using namespace tvka::runtest;

// Runs the program in a temporary directory with the bare name "x"; the closing message shows that
// it was taken as x.spc.
TEST(DriverRun, ValidSpecCompletesInputChecking) {
  tmpdir t;
  write(t / "x.spc", srs(48) + "transform{ function=log }\nlnt{ mode=mult seasonalma=s3x5 }\n");
  result r = run(t.dir, {"x", "-v"});
  lines after = afterbanner(r.out);
  std::string all = join(after);
  EXPECT_TRUE(contains(all, "\n  Input checking complete for x.spc\n")) << all;
  EXPECT_FALSE(contains(all, "Correct input")) << all;
}

TEST(DriverRun, EverySpecKindIsReadAndTheStagesNotBuiltNoted) {
  tmpdir t;
  // The file is copied so that the run has its input, and leaves its output, in the temporary
  // directory and not among the test data.
  fs::copy_file(fs::path(TVKA_TESTDATA) / "spec/driver/full.spc", t / "full.spc");
  result r = run(t.dir, {"full", "-v"});
  std::string all = join(r.out);
  EXPECT_TRUE(contains(all, "\n  Input checking complete for full.spc\n")) << all;
  // The outlier search runs now: no note says it does not.
  EXPECT_FALSE(contains(all, "does not search for outliers")) << all;
  EXPECT_FALSE(contains(all, "does not estimate the regARIMA model")) << all;
  EXPECT_FALSE(contains(all, "ERROR")) << all;
}

TEST(DriverRun, InputErrorsAreAllListedAndTheRunRefused) {
  tmpdir t;
  write(t / "x.spc",
        "series{ start=1990.jan period=0\n"
        "  data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24) }\n"
        "lnt{ sigmalim=(3.0,2.0) trendma=12 }\n");
  result r = run(t.dir, {"x", "-v"});
  std::string all = join(r.out);
  // Line, caret and message are matched as one block, so the caret's column counts too: a change
  // in the indent or in the width of the line number breaks the match.
  EXPECT_TRUE(contains(all,
                  " Line    1:  series{ start=1990.jan period=0\n"
                  "                                           ^\n"
                  " ERROR:  Invalid seasonal period\n"))
      << all;
  EXPECT_TRUE(contains(all,
                  " Line    3:  lnt{ sigmalim=(3.0,2.0) trendma=12 }\n"
                  "                           ^\n"
                  " ERROR:  Lower sigma limit must be less than upper sigma limit.\n"))
      << all;
  EXPECT_TRUE(contains(all, " ERROR:  Length of Henderson trend filter must be a positive odd integer.\n"))
      << all;
  EXPECT_TRUE(contains(all, "**Correct input and rerun x.spc**")) << all;
  EXPECT_FALSE(contains(all, "Input checking complete")) << all;
  // The messages go to the screen and to the error file, and the second copy is checked on its
  // own.
  std::string err = slurp(t / "x.err");
  EXPECT_TRUE(contains(err, " ERROR:  Invalid seasonal period\n")) << err;
}

}  // namespace
}  // namespace tvka::testing
