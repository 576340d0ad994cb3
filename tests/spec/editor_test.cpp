// The cross-checks of the whole specification, in-process: a spec text is
// read by the spec-file driver, records that the handlers of this version
// cannot set yet are set directly, and the checks run as in an input check
// (-v), so that their messages and derived records can be read back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <cmath>
#include <functional>

#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "tests/spec/specread.h"
#include "util/lists.h"
#include "util/setcv.h"
#include "tests/util/spnset.h"

namespace tvka::testing {
namespace {

// Runs the cross-checks of a whole specification inside the test process and compares both the
// messages and the derived records with expected ones. Spec text goes through the inherited
// reader, an optional callback then alters the records, and the editor call works on the result.
// Status and captured text come back in an edres, while derived values are read straight from the
// global records. Those records are shared, so assertions describe the latest check, and a second
// check in the same test must come after the assertions on the first. Helpers that append
// regression groups belong in the callback, between reading and checking.
struct edres {
  // Starts false, so a spec that could not even be read comes back as refused.
  bool ok = false;
  // Kept apart from ok: a spec refused by an ordinary check has ok false and fatal false, as the
  // test of the length limits asserts.
  bool fatal = false;
  // Both texts hold only what was written after the reader finished, since check empties the two
  // streams before it calls editor.
  std::string scr, err;
};

class Editor : public SpecRead {
 protected:
  // Reads text, applies tweak, then runs the cross-checks of an input check.
  edres check(const std::string& text, const std::function<void(rdres&)>& tweak = nullptr) {
    // The reader's result is local, so a callback that needs to change the title, the cut values
    // or the model flag does so through its rdres argument; everything else it sets in the global
    // records.
    rdres r = read(text);
    edres e;
    // A non-fatal expectation with an explicit return is needed because the fatal ASSERT macros
    // cannot be used in a function that returns a value. The caller then sees a default edres with
    // ok false.
    EXPECT_TRUE(r.ok) << r.err;
    if (!r.ok) return e;
    if (tweak) tweak(r);
    // Messages of the reading step are dropped so that tests can compare the error text exactly.
    // Flushing comes first, or buffered text would reach the file after the truncation; rewinding
    // comes last, or the next write would start at the old offset behind a gap.
    for (std::FILE* c : {scr, err}) {
      std::fflush(c);
      if (::ftruncate(::fileno(c), 0) != 0) ADD_FAILURE() << "cannot truncate";
      std::rewind(c);
    }
    // Filled after the callback has run, so a changed cut value, such as the 4.0 that the sliding
    // spans test puts in sscut(4), still reaches the checks.
    ttlmat tm;
    tm.sscut = r.sscut;
    tm.srsttl = r.ttl;
    tm.nsrttl = r.nttl;
    tm.ttlvec = r.tv;
    tm.ntvec = r.ntv;
    edtarg ea;
    // Selects the input-check mode, so a test exercises the checks and not an adjustment.
    ea.lchkin = true;
    // A fixed time stamp keeps the result independent of the clock.
    ea.stamp = " Jan  5, 2024  14.03.09 ";
    e.ok = r.ok;
    try {
      // A run_abort is an accepted ending: the flag keeps the value it had and the messages are
      // still collected below. An internal_error is turned into a test failure, yet the collection
      // goes on, so the caller's assertions can show more of what happened.
      editor(tm, ea, r.ladj, r.lmodel, e.ok);
    } catch (const run_abort&) {
    } catch (const internal_error& x) {
      ADD_FAILURE() << x.text;
    }
    e.fatal = fcnerr;
    e.scr = screen();
    e.err = errfile();
    return e;
  }
};

// A series spec of n values 100 + i % 7 from start (a monthly date, or a
// quarterly one such as 1990.1), twelve to a line.
std::string series(int n, const char* start = "1990.jan", const std::string& extra = "") {
  // A start counts as quarterly when it contains a dot and ends in a digit: 1990.1 does, 1990.jan
  // does not. A monthly date must therefore be given with its month name, since 1990.10 would be
  // read as quarterly. The cast matters because isdigit is undefined for negative char values.
  const bool q = std::string(start).find('.') != std::string::npos &&
                 std::isdigit(static_cast<unsigned char>(std::string(start).back()));
  // The extra text lands among the arguments before data, which is where the tests put a span.
  std::string s = "series{ start=" + std::string(start) + (q ? " period=4 " : " ") + extra +
                  "\n data=(";
  // The values cycle through 101 to 106 and then 100, so the minimum of 100 first appears at
  // observation 7. Tests that expect extremes of 100 and 106 need at least seven values.
  for (int i = 1; i <= n; ++i) s += std::to_string(100 + i % 7) + (i % 12 == 0 ? "\n" : " ");
  return s + ") }\n";
}

// The baseline for the other tests: 48 months from January 1990 fill the four calendar years 1990
// to 1993, so there is no padding in front, and without a model no forecasts follow. That is why
// the last observation and the last position with forecasts are both 48.
TEST_F(Editor, PassingSpecDerivesItsDefaults) {
  edres e = check(series(48) + "lnt{ }\n");
  ASSERT_TRUE(e.ok) << e.err;
  EXPECT_FALSE(e.fatal);
  EXPECT_EQ(e.err, "");
  // spans and positions
  EXPECT_EQ(optxin.nper, 12);
  EXPECT_EQ(optxin.nspobs, 48);
  EXPECT_EQ(foscmn.pos1ob, 1);
  EXPECT_EQ(foscmn.posfob, 1);
  EXPECT_EQ(foscmn.poslob, 48);
  EXPECT_EQ(foscmn.posffc, 48);
  EXPECT_EQ(fctcmn.nyrpad, 0);
  EXPECT_EQ(fctcmn.nspfc, 48);
  EXPECT_EQ(fctcmn.nextnd, 48);
  EXPECT_EQ(fctcmn.bgexyr(1), 1990);
  EXPECT_EQ(fctcmn.bgexyr(2), 1);
  EXPECT_EQ(armain.frstsp, 1);
  EXPECT_EQ(armain.nsrsfc, 48);
  EXPECT_EQ(lzero.ipr0, 1);
  EXPECT_EQ(lzero.iyr0, 1990);
  EXPECT_EQ(optxin.iyrbeg, 1990);
  EXPECT_EQ(optxin.iyrend, 1993);
  EXPECT_EQ(optxin.iperend, 12);
  // extremes and the constant flag
  EXPECT_EQ(maxmin.dmax, 106.0);
  // The series varies, so the constant flag tested next has to stay off.
  EXPECT_EQ(maxmin.dmin, 100.0);
  EXPECT_FALSE(lntmsc.lconst);
  // filters: msr everywhere, 3.5 for the automatic trend filter
  EXPECT_EQ(optxin.ksfilt, 6);
  for (i32 p = 1; p <= 12; ++p) EXPECT_EQ(optxin.ksfper(p), 6);
  EXPECT_EQ(optxin.kmsr, 6);
  EXPECT_FALSE(work2.l3x5);
  EXPECT_FALSE(work2.lstbl);
  EXPECT_EQ(optxdp.rtend, 3.5);
  EXPECT_EQ(frccmn.kfrc, 0);
  EXPECT_EQ(adjcmn.padmod, 1);
  EXPECT_EQ(tdtyp.ktdtyp, 0);
  // the series in the adjustment's input, and its good observations
  for (i32 p = 1; p <= 48; ++p) {
    // The three input arrays start out equal here because nothing has been adjusted, extended or
    // replaced yet.
    EXPECT_EQ(inpt1.ori(p), 100.0 + p % 7);
    EXPECT_EQ(inpt1.orixt(p), 100.0 + p % 7);
    EXPECT_EQ(inpt1.orimv(p), 100.0 + p % 7);
    EXPECT_TRUE(goodob.lgood(p));
  }
}

// April 1991 is observation 12 + 4 = 16. The span is placed at its month within the year, so three
// positions are padding and its 36 months occupy 4 to 39. Position p then holds observation p +
// 12: 4 takes 16, 39 takes 51 and 48 takes 60.
TEST_F(Editor, SpanInsideTheSeriesIsPositionedInItsYear) {
  // The span starts in April 1991 within a series from January 1990.
  edres e = check(series(60, "1990.jan", "span=(1991.apr,1994.mar)") + "lnt{ }\n");
  ASSERT_TRUE(e.ok) << e.err;
  EXPECT_EQ(armain.frstsp, 16);
  // Counts from the start of the span to the end of the series, 60 - 16 + 1, and not to the end of
  // the span.
  EXPECT_EQ(armain.nsrsfc, 45);
  EXPECT_EQ(fctcmn.nyrpad, 3);
  EXPECT_EQ(foscmn.pos1ob, 4);
  EXPECT_EQ(foscmn.posfob, 4);
  EXPECT_EQ(foscmn.poslob, 39);
  EXPECT_EQ(inpt1.ori(4), armadp.ysrs(16));
  EXPECT_EQ(inpt1.ori(39), armadp.ysrs(51));
  // Position 48 lies beyond the span's last position, 39: the extended array also receives the
  // observations that follow the span.
  EXPECT_EQ(inpt1.orixt(48), armadp.ysrs(60));
}

TEST_F(Editor, EndWeightRatioByTrendLengthAndPeriod) {
  struct {
    const char* start;
    const char* lnt;
    double rtend;
  } cases[] = {
      {"1990.1", "lnt{ trendma=13 }", 4.5}, {"1990.jan", "lnt{ trendma=13 }", 3.5},
      {"1990.1", "lnt{ }", 0.001},          {"1990.jan", "lnt{ trendma=5 }", 1.0},
      {"1990.1", "lnt{ trendma=7 }", 4.5},  {"1990.jan", "lnt{ trendma=23 }", 4.5},
      {"1990.jan", "lnt{ trendma=13 trendic=2.0 }", 2.0},
  };
  for (const auto& k : cases) {
    edres e = check(series(48, k.start) + k.lnt + "\n");
    EXPECT_TRUE(e.ok) << k.lnt << e.err;
    EXPECT_EQ(optxdp.rtend, k.rtend) << k.start << " " << k.lnt;
  }
}

// The filter codes seen here are 2 for 3x5, 4 for 3x15, 5 for stable and 6 for msr. The 3x15 needs
// 20 years, so 180 months demote it and 240 keep it. Demotion is only a warning: the run stays
// accepted.
TEST_F(Editor, SeasonalFilterDemotion) {
  // 15 years: the global 3x15 becomes stable with one warning.
  edres e = check(series(180) + "lnt{ seasonalma=s3x15 }\n");
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(optxin.ksfilt, 5);
  for (i32 p = 1; p <= 12; ++p) EXPECT_EQ(optxin.ksfper(p), 5);
  EXPECT_TRUE(work2.lstbl);
  EXPECT_EQ(e.err,
            "  \n WARNING: The program will not use a 3x15 seasonalfilter for\n"
            "          series shorter than 20 years.\n");
  // Two periods with 3x15, the others 3x5: both become stable, one warning.
  e = check(series(180) +
            "lnt{ seasonalma=(s3x5 s3x15 s3x5 s3x5 s3x5 s3x5 s3x5 s3x5 s3x5 s3x5 s3x15 s3x5) }\n");
  EXPECT_TRUE(e.ok) << e.err;
  // The global code stays 2 although periods 2 and 11 became stable, so the effect of a demotion
  // by period shows only in ksfper and in the lstbl flag.
  EXPECT_EQ(optxin.ksfilt, 2);
  EXPECT_EQ(optxin.ksfper(2), 5);
  EXPECT_EQ(optxin.ksfper(11), 5);
  EXPECT_EQ(optxin.ksfper(3), 2);
  EXPECT_TRUE(work2.lstbl);
  EXPECT_FALSE(work2.l3x5);
  EXPECT_EQ(e.err,
            "  \n WARNING: The program will not use a 3x15 seasonal filter for series\n"
            "          series shorter than 20 years.\n");
  // 20 years keep the 3x15; one msr period makes the global filter msr.
  e = check(series(240) + "lnt{ seasonalma=s3x15 }\n");
  EXPECT_EQ(optxin.ksfilt, 4);
  EXPECT_EQ(e.err, "");
  e = check(series(48) +
            "lnt{ seasonalma=(s3x3 s3x3 s3x3 msr s3x3 s3x3 s3x3 s3x3 s3x3 s3x3 s3x3 s3x3) }\n");
  // A single msr among eleven 3x3 filters is enough to turn the global code into 6.
  EXPECT_EQ(optxin.ksfilt, 6);
  EXPECT_EQ(optxin.kmsr, 6);
  e = check(series(48) + "lnt{ seasonalma=s3x5 }\n");
  EXPECT_TRUE(work2.l3x5);
  EXPECT_EQ(optxin.kmsr, 0);
}

// Two limits are tested, 840 observations and 70 years, both counted with forecasts. 829 months
// plus 12 forecasts make 841, and the 841st month falls in year 71, so both messages appear. 280
// quarters plus 4 forecasts make only 284 observations but 71 years, so the years message stands
// alone and can be compared exactly.
TEST_F(Editor, LimitsOfLengthAndYears) {
  const std::string len841 =
      "  \n ERROR: Length of forecast augmented series (841) exceeds program\n"
      "        limit (840).  See Section 2.7 of the Tavisk Reference Manual.\n";
  const std::string yrs71 =
      "  \n ERROR: Number of years spanned by the forecast augmented series (71)\n"
      "        exceeds program limit (70).  See Section 2.7 of the Tavisk\n"
      "        Reference Manual.\n";
  auto model = [](i32 nf) {
    // The model flag exists twice, once in the reader's result, which check passes to editor, and
    // once in the records. Both are set so that the two agree on there being a model.
    return [nf](rdres& r) {
      r.lmodel = true;
      armalg.lmodel = true;
      spnset(fctcmn.nfcst, nf);
    };
  };
  // 829 months and 12 forecasts.
  edres e = check(series(829) + "lnt{ }\n", model(12));
  EXPECT_FALSE(e.ok);
  EXPECT_FALSE(e.fatal);
  EXPECT_TRUE(contains(e.err, len841)) << e.err;
  EXPECT_TRUE(contains(e.err, yrs71)) << e.err;
  // Without forecasts the series fits.
  e = check(series(829) + "lnt{ }\n");
  EXPECT_TRUE(e.ok) << e.err;
  // 280 quarters from 1901 with 4 forecasts span 71 years.
  e = check(series(280, "1901.1") + "lnt{ }\n", model(4));
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.err, yrs71);
  e = check(series(280, "1901.1") + "lnt{ }\n");
  EXPECT_TRUE(e.ok) << e.err;
}

// Twelve backcasts shift observation 1 to position 13, so the 180 months of the span end at 13 +
// 180 - 1 = 192 and the forecasts at 204. Copying all 840 observations with that shift would reach
// position 852, so the copy stops at 840, which holds observation 828.
TEST_F(Editor, CopyIntoTheInputStaysInsideTheArrays) {
  // 840 observations, a span of the first 180 and 12 backcasts: the span
  // starts at position 13, and the observations after the span stop at 840.
  edres e = check(series(840, "1950.jan", "span=(1950.jan,1964.dec)") + "lnt{ }\n",
                  [](rdres& r) {
                    r.lmodel = true;
                    armalg.lmodel = true;
                    spnset(fctcmn.nbcst, 12);
                    spnset(fctcmn.nfcst, 12);
                  });
  EXPECT_FALSE(e.fatal) << e.err;
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(foscmn.pos1ob, 1);
  EXPECT_EQ(foscmn.posfob, 13);
  EXPECT_EQ(foscmn.poslob, 192);
  EXPECT_EQ(foscmn.posffc, 204);
  EXPECT_EQ(inpt1.ori(13), armadp.ysrs(1));
  EXPECT_EQ(inpt1.orixt(840), armadp.ysrs(828));
}

// A refused length does not end the checks at once, so the later steps still run with a length of
// 840 + 12 = 852 against arrays made for less. The prior weights are filled in to take the checks
// through that part as well, and an internal error message would betray an index out of range.
TEST_F(Editor, TooLongSeriesGivesItsErrorAndNothingElse) {
  // 840 observations with 12 forecasts and 12 backcasts of a model: every
  // position loop stays inside the arrays.
  edres e = check(series(840, "1950.jan") + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    armalg.lmodel = true;
    spnset(fctcmn.nfcst, 12);
    cxropt.tdprwt = farr<double, 1, 7>{{1, 1, 1, 1, 1, 1, 1}};
  });
  EXPECT_FALSE(e.fatal) << e.err;
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, "ERROR: Length of forecast augmented series (852) exceeds program"))
      << e.err;
  EXPECT_FALSE(contains(e.err, "Internal error")) << e.err;
}

// The missing code -99999 is replaced by 1.0e9 in the series. Extremes that started from the first
// value would then report 1.0e9 as the maximum instead of 106. The model flag is needed because
// missing values without a model are refused.
TEST_F(Editor, ExtremesSkipAMissingFirstValue) {
  edres e = check(
      "series{ start=1990.jan data=(-99999 101 102 103 104 105 106 100 101 102 103 104\n"
      " 105 106 100 101 102 103 104 105 106 100 101 102 103 104 105 106 100 101 102 103\n"
      " 104 105 106 100) }\nlnt{ }\n",
      [](rdres& r) { r.lmodel = true; });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_TRUE(missvl.missng);
  EXPECT_EQ(armadp.ysrs(1), 1.0e9);
  EXPECT_EQ(maxmin.dmax, 106.0);
  EXPECT_EQ(maxmin.dmin, 100.0);
}

// The model span starts in February 1990, so the missing January value lies just before it and no
// model estimate can fill it. Placing the gap at observation 1 leaves the rest of the series
// complete.
TEST_F(Editor, MissingValueOutsideTheModelSpan) {
  std::string spec = "series{ start=1990.jan modelspan=(1990.feb,1993.dec)\n data=(-99999";
  // Starts at 2 because the missing code already stands as observation 1; the line breaks fall
  // before observations 13, 25 and 37.
  for (int i = 2; i <= 48; ++i) spec += (i % 12 == 1 ? "\n " : " ") + std::to_string(100 + i % 7);
  spec += ") }\nlnt{ }\n";
  edres e = check(spec, [](rdres& r) { r.lmodel = true; });
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.err,
            "  \n ERROR: Missing value code found outside of model span, where missing value\n"
            "        cannot be replaced.\n");
  // replaced all the same
  EXPECT_EQ(armadp.ysrs(1), 1.0e9);
}

// Complete calendar years count, not the number of observations. 71 months from January hold five
// full years and eleven months. 70 months from February 1990 exceed 60, but 1990 lacks January and
// 1995 lacks December, leaving only 1991 to 1994.
TEST_F(Editor, ForcingNeedsFiveCompleteYears) {
  auto denton = [](rdres&) { frccmn.kfrc = 1; };
  // January of year 1 to November of year 6: K = 5.
  edres e = check(series(71) + "lnt{ }\n", denton);
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(frccmn.kfrmod, 0);
  // February of year 1 to November of year 6: K = 4.
  e = check(series(70, "1990.feb") + "lnt{ }\n", denton);
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.err,
            "  \n ERROR: The series must have at least five complete years to force the\n"
            "        yearly totals of the seasonally adjusted series.\n");
}

// The cut value given for the fourth measure, 4.0, opens that column and its later levels follow
// as 6, 8 and 11, while the other columns rise by one from level to level.
TEST_F(Editor, SlidingSpansThresholds) {
  edres e = check(series(96) + "lnt{ }\n", [](rdres& r) {
    spnset(hiddn.issap, 1);
    r.sscut(4) = 4.0;
  });
  EXPECT_TRUE(e.ok);
  EXPECT_EQ(hiddn.issap, 1);
  const double want[4][5] = {
      {3, 2, 3, 4, 3}, {4, 3, 4, 6, 4}, {5, 4, 5, 8, 5}, {6, 5, 6, 11, 6}};
  // The measure is the first index of cut and the level the second, the reverse of the order in
  // the table of expected values.
  for (i32 l = 1; l <= 4; ++l)
    for (i32 v = 1; v <= 5; ++v) EXPECT_EQ(sspcmn.cut(v, l), want[l - 1][v - 1]) << v << l;
  // A span of 30 months is too short: no sliding spans.
  e = check(series(96) + "lnt{ }\n", [](rdres&) {
    spnset(hiddn.issap, 1);
    // 30 months fall short of the 36 that make three years. The result is a warning and the
    // analysis switched off, so issap is checked as well as the text.
    sspinp.lenss = 30;
  });
  EXPECT_EQ(hiddn.issap, 0);
  EXPECT_EQ(e.err,
            "  \n WARNING: Length of sliding span must be at least 3 years.\n"
            "          Sliding spans analysis will not be performed.\n");
}

// Type 1 is a flow series and type 2 a stock series; each row asks for a test that belongs to the
// other kind. Screen and error file have separate expected texts because the spacing of the
// 1-coefficient message differs between them.
TEST_F(Editor, AicTestOnTheWrongSeriesTypeRefusesTheRun) {
  struct {
    i32 srstyp, itdaic;
    const char* scr2;
    const char* err2;
    const char* type;
  } cases[] = {
      {1, 3, "stock trading day", "stock trading day", "flow"},
      {2, 2, "flow trading day", "flow trading day", "stock"},
      {2, 4, "flow 1-coefficient trading day", "flow 1-coefficient  trading day", "stock"},
  };
  for (const auto& k : cases) {
    edres e = check(series(48) + "lnt{ }\n", [&](rdres&) {
      cmdl.srstyp = k.srstyp;
      aictst.itdaic = k.itdaic;
    });
    EXPECT_FALSE(e.ok) << k.scr2;
    const std::string tail = std::string("\n        regressors on a ") + k.type + " time series.\n";
    EXPECT_TRUE(contains(e.scr, std::string("\n ERROR: Cannot perform an AICtest for ") + k.scr2 + tail))
        << e.scr;
    EXPECT_TRUE(contains(e.err, std::string("\n ERROR: Cannot perform an AICtest for ") + k.err2 + tail))
        << e.err;
  }
}

// Weights are scaled to sum to 7, the number of days. Here the sum is 9, so a weight of 1 becomes
// 7/9 and a weight of 2 becomes 14/9. The second argument of the helper sets the adjustment mode,
// which decides which of the refusals below applies.
TEST_F(Editor, PriorTradingDayWeights) {
  auto weights = [](std::initializer_list<double> w, i32 mode) {
    return [w, mode](rdres&) {
      i32 k = 1;
      for (double x : w) cxropt.tdprwt(k++) = x;
      optxin.kmode = mode;
    };
  };
  edres e = check(series(48) + "lnt{ }\n", weights({1, 1, 1, 1, 1, 2, 2}, 0));
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(optxin.kpritd, 1);
  EXPECT_DOUBLE_EQ(cxropt.tdprwt(1), 7.0 / 9.0);
  EXPECT_DOUBLE_EQ(cxropt.tdprwt(7), 14.0 / 9.0);
  EXPECT_EQ(tdtyp.ktdtyp, 0);
  EXPECT_EQ(tdtyp.mtype(1), 1 + 7);  // January 1990 began on a Monday
  // Seven zeros mean that no prior weights were given: the option is off, and the weights become 1
  // so that they have no effect.
  e = check(series(48) + "lnt{ }\n", weights({0, 0, 0, 0, 0, 0, 0}, 0));
  EXPECT_EQ(optxin.kpritd, 0);
  for (i32 k = 1; k <= 7; ++k) EXPECT_EQ(cxropt.tdprwt(k), 1.0);
  // Weights that sum to zero cannot be scaled.
  e = check(series(48) + "lnt{ }\n", weights({1, -1, 0, 0, 0, 0, 0}, 2));
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.err,
            "  \n ERROR: Prior Trading Day weights must sum to a value greater than zero.\n");
  EXPECT_EQ(cxropt.tdprwt(1), 1.0);
  // The same weights as before, but in mode 0 the negative value brings its own message, whatever
  // the sum.
  e = check(series(48) + "lnt{ }\n", weights({1, -1, 0, 0, 0, 0, 0}, 0));
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err,
                  "  \n ERROR: Prior Trading Day weights cannot be less than zero for a\n"
                  "        multiplicative seasonal adjustment.\n"))
      << e.err;
  e = check(series(48) + "lnt{ }\n", weights({1, 1, 1, 1, 1, 2, 2}, 1));
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: Prior Trading Day weights can only be specified for a\n")) << e.err;
}

// With the Easter test requested and no Easter column in the model, four default windows are
// filled in. Dates are then limited to 1901 through 2100, and a series outside them is refused.
TEST_F(Editor, EasterCandidatesAndTheirDates) {
  // No Easter regressor: the default candidates.
  edres e = check(series(48) + "lnt{ }\n", [](rdres&) { aictst.laices = true; });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(aictst.neswin, 4);
  EXPECT_EQ(aictst.easwin(2), 1);
  EXPECT_EQ(aictst.easwin(4), 15);
  EXPECT_TRUE(lntadj.adjxhl);
  // A series from 1890.
  e = check(series(48, "1890.jan") + "lnt{ }\n", [](rdres&) { aictst.laices = true; });
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: Cannot generate Easter variables for aictest before 1901.\n"
                         "        Either specify a starting date, or include the century in the\n"))
      << e.err;
  // The end of the span is what counts, not the end of as many periods from
  // the series start: a span from 2061 to 2101 within a series from 2050.
  e = check(series(624, "2050.jan", "span=(2061.jan,2101.dec)") + "lnt{ }\n",
            [](rdres&) { aictst.laices = true; });
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.err, "  \n ERROR: Cannot generate Easter variables for aictest after 2100.\n");
}

// Adds a regression group of columns of one type to the model records.
void addgrp(const char* title, std::initializer_list<const char*> cols, i32 type) {
  // Text and counts are kept separately and must grow together: putstr stores the titles, while
  // the column types, the group count and the group bounds are set by hand. The bound of a group
  // is one past its last column, so six columns added to an empty model give 7.
  const i32 n = static_cast<i32>(std::strlen(title));
  putstr(title, n, pgrp, cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl);
  for (const char* c : cols) {
    putstr(c, static_cast<i32>(std::strlen(c)), ncolmx, cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl);
    cmdl.coltyp(++cmdl.nreg) = type;
  }
  cmdl.ngrp += 1;
  cmdl.grpcol(cmdl.ngrp) = cmdl.nreg + 1;
  cmdl.ncxy = cmdl.nreg + 1;
}

// Reads a group title back from the packed text. The string is built from the returned length and
// does not rely on a terminating null in the buffer.
std::string grpttl(i32 g) {
  char t[200];
  i32 n = 0;
  getstr(cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl, g, t, 200, n);
  return std::string(t, n);
}

// Each row requests test 1, and the model's group decides which variant is left: 1 with a
// leap-year effect, 2 without it, 4 for a single weekday column and 3 for stock trading day.
TEST_F(Editor, TradingDayTestAgainstTheModelGroups) {
  const std::initializer_list<const char*> six = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  struct {
    const char* title;
    i32 type;
    bool single, tdlpy;
    i32 test, want;
  } cases[] = {
      {"Trading Day", PRGTTD, false, true, 1, 1},           // td with td
      {"Trading Day", PRGTTD, false, false, 1, 2},          // td without leap year
      {"1-Coefficient Trading Day", PRG1TD, true, true, 1, 4},
      {"Stock Trading Day[31]", PRGTST, false, false, 1, 3},
  };
  for (const auto& k : cases) {
    edres e = check(series(48) + "lnt{ }\n", [&](rdres& r) {
      r.lmodel = true;
      cpktd.tdlpy = k.tdlpy;
      if (k.single)
        addgrp(k.title, {"Weekday"}, k.type);
      else
        addgrp(k.title, six, k.type);
      aictst.itdaic = k.test;
    });
    EXPECT_TRUE(e.ok) << k.title << e.err;
    EXPECT_EQ(aictst.itdaic, k.want) << k.title;
  }
  // Taken from the bracketed number in the group title. It is read after the loop, so the stock
  // case has to remain the last row.
  EXPECT_EQ(aictst.stkday, 31);
  // A stock group against a flow variant of the test.
  edres e = check(series(48) + "lnt{ }\n", [&](rdres& r) {
    r.lmodel = true;
    addgrp("Stock Trading Day[15]", six, PRGTST);
    // Unlike the general request 1, which was turned into the stock variant above, an explicit
    // 1-coefficient request conflicts with a stock group and is refused.
    aictst.itdaic = 4;
  });
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.err,
            "\n ERROR: A tdstock regressor was specified in the variables argument of the\n"
            "        regression spec but td1coef is given in the aictest argument.\n"
            "        The type of trading day regressor must agree.\n");
  // A length-of-month group with a log transformation and aictest td.
  e = check(series(48) + "transform{ function=log }\nlnt{ }\n", [&](rdres& r) {
    r.lmodel = true;
    addgrp("Length-of-Month", {"Length-of-Month"}, PRGTLM);
    aictst.itdaic = 1;
  });
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: Can't specify a length of month, quarter,or leap year variable when\n"
                         "        using the td option of aictest.\n"))
      << e.err;
  // Without exact likelihood.
  e = check(series(48) + "lnt{ }\n", [&](rdres& r) {
    r.lmodel = true;
    addgrp("Trading Day", six, PRGTTD);
    aictst.itdaic = 1;
    cmdl.lexars = cmdl.lexmas = false;
  });
  EXPECT_TRUE(contains(e.err, " ERROR: The aictest argument can only be specified when the model is\n"
                         "        estimated using maximum likelihood estimation.\n"))
      << e.err;
}

// The date of the regime change is recovered from the text of the group title, so 1991.Jul must
// come back as year 1991 and month 7. The title format is thus part of what the check depends on.
TEST_F(Editor, RegimeDateOfTheTestFromTheGroupTitle) {
  edres e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    addgrp("Trading Day (before 1991.Jul)", {"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I"},
           PRRTSE + 2);
    aictst.itdaic = 2;
  });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(aictst.tdaicdt(1), 1991);
  EXPECT_EQ(aictst.tdaicdt(2), 7);
  // a title whose date cannot be read refuses the run with a message
  e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    addgrp("Trading Day (before 19x)", {"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I"},
           PRRTSE + 2);
    aictst.itdaic = 2;
  });
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: The change of regime date cannot be read from the trading day\n"))
      << e.err;
}

// The window list begins with an entry of 0 ahead of the windows found in the model, so two Easter
// columns give three entries and one column gives two.
TEST_F(Editor, EasterWindowsFromTheModel) {
  edres e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    addgrp("Easter", {"Easter[8]", "Easter[15]"}, PRGTEA);
    aictst.laices = true;
  });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(aictst.neswin, 3);
  EXPECT_EQ(aictst.easwin(1), 0);
  EXPECT_EQ(aictst.easwin(2), 8);
  EXPECT_EQ(aictst.easwin(3), 15);
  // a single-column group takes its column's title
  e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    addgrp("Easter", {"Easter[8]"}, PRGTEA);
    aictst.laices = true;
  });
  EXPECT_EQ(aictst.neswin, 2);
  EXPECT_EQ(grpttl(1), "Easter[8]");
}

// A removal code survives only if the model has a column of that kind, so the codes for holiday,
// level shift, temporary change, seasonal and user effects fall to 0. The trading-day count is the
// code times its six columns.
TEST_F(Editor, EffectsRemovedFollowTheModelsColumns) {
  // Only td and ao regressors, every removal code 1, no automatic outliers.
  edres e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    armalg.lmodel = true;
    addgrp("Trading Day", {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, PRGTTD);
    addgrp("AO1991.Jan", {"AO1991.Jan"}, PRGTAO);
    lntadj.adjtd = lntadj.adjhol = lntadj.adjao = lntadj.adjls = lntadj.adjtc = 1;
    lntadj.adjsea = lntadj.adjusr = 1;
  });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(lntadj.adjtd, 1);
  EXPECT_EQ(lntadj.adjao, 1);
  EXPECT_EQ(lntadj.adjhol, 0);
  EXPECT_EQ(lntadj.adjls, 0);
  EXPECT_EQ(lntadj.adjtc, 0);
  EXPECT_EQ(lntadj.adjsea, 0);
  EXPECT_EQ(lntadj.adjusr, 0);
  EXPECT_EQ(numotl.ntd, 1 * 6);
  EXPECT_EQ(numotl.nao, 1);
  // The regARIMA trading day is the source of the trading-day factors.
  EXPECT_EQ(tdtyp.ktdtyp, 2);
  // AO outliers searched: the code 0 becomes 1.
  e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    armalg.lmodel = true;
    // The model has no outlier column, but the search may still add some, so the removal code is
    // switched on in advance.
    armalg.ltstao = true;
    lntadj.adjao = 0;
  });
  EXPECT_EQ(lntadj.adjao, 1);
}

// Three settings are adjusted to what the run can do: saved iterations are switched off when a
// test needs several estimations, printed check tables are dropped in diagnostics mode, and
// options that need a seasonal adjustment give way when there is none.
TEST_F(Editor, SettingsOfTheRegarimaEstimation) {
  // An AIC test without exact likelihood, with the iterations saved.
  edres e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    aictst.laices = true;
    cmdl.lexmas = false;
    ctbllg.savtab(tc_estimate_itr) = true;
  });
  EXPECT_FALSE(e.ok);
  EXPECT_FALSE(ctbllg.savtab(tc_estimate_itr));
  EXPECT_TRUE(contains(e.err,
                  "  \n WARNING: Cannot save iteration iformation for regARIMA model estimation\n"
                  "          when automatic modeling, AIC tests, or automatic transformation\n"
                  "          selection is used.\n"))
      << e.err;
  EXPECT_TRUE(contains(e.err,
                  "  \n ERROR: Exact maximum likelihood estimation must beselected when\n"
                  "        AIC tests, automdl, or automatic transformation selection is used.\n"
                  "        \n"))
      << e.err;
  // Diagnostics mode: the check's maxlag and the tables it no longer prints.
  e = check(series(48) + "lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    hiddn.idgnlv = 2;
    ctbllg.prttab(tc_check_acf) = true;
  });
  // Put back by hand because the level is a global record and would otherwise carry diagnostics
  // mode into the checks that follow.
  hiddn.idgnlv = 0;
  EXPECT_EQ(armain.mxcklg, 24);
  EXPECT_FALSE(ctbllg.prttab(tc_check_acf));
  // Without an adjustment: no forecast-error check, no E1 spectrum.
  e = check(series(48), [](rdres& r) {
    r.lmodel = true;
    armamd.rejectfcst = true;
    rho.spcsrs = 3;
  });
  EXPECT_FALSE(armamd.rejectfcst);
  EXPECT_EQ(rho.spcsrs, 2);
  EXPECT_EQ(e.err,
            "  \n NOTE: Since Lunet seasonal adjustment is not done, the forecast error will not\n"
            "       be checked after the ARIMA model is identified.\n"
            "  \n NOTE: Since Lunet seasonal adjustment is not done, the E1 table is not available.\n"
            "       The B1 table will be used for the spectrum ofthe original series.\n");
}

// Three conditions refuse the run: a quarterly series, an adjustment that is not multiplicative,
// and a start before 1901. A user-defined mean only cancels the holiday adjustment with a note,
// leaving the run accepted and both keaston and easok off.
TEST_F(Editor, LunetEasterAdjustment) {
  edres e = check(series(48, "1990.1") + "lnt{ lnteaster=yes }\n");
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: Cannot calculate Lunet holiday adjustment for a quarterly series.\n"))
      << e.err;
  EXPECT_TRUE(xyser.easok);
  e = check(series(48) + "transform{ function=none }\nlnt{ lnteaster=yes }\n");
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: An Lunet holiday adjustment cannot be performed unless the\n"
                         "        multiplicative seasonal adjustment optionis chosen.\n"))
      << e.err;
  e = check(series(48, "1890.jan") + "lnt{ lnteaster=yes }\n");
  EXPECT_EQ(e.err,
            "  \n ERROR: No Lunet holiday effect before 1901.\n"
            "        Try including the century in the start date\n");
  e = check(series(48) + "lnt{ lnteaster=yes }\n", [](rdres&) { cxrum.umgot = true; });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(optxin.keaston, 0);
  EXPECT_FALSE(xyser.easok);
  EXPECT_EQ(e.err,
            "  \n NOTE: An Lunet holiday adjustment cannot be performed when a user-defined\n"
            "       mean is specified for the irregular regression.\n");
  e = check(series(48) + "lnt{ lnteaster=yes }\n");
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(optxin.keaston, 1);
  EXPECT_TRUE(xyser.easok);
}

// An irregular-regression model in its store, with one group of columns.
void xrgrp(const char* title, std::initializer_list<const char*> cols, i32 type) {
  // The counterpart of addgrp for the separate store of the irregular regression. Its counters sit
  // in one array: element 1 counts column titles, 3 groups and 4 group titles. It appends, so the
  // store must have been emptied by xrnone beforehand.
  putstr(title, static_cast<i32>(std::strlen(title)), pgrp, cmnttx.xgrpt, clntrg.xgrptp,
         clntrg.xcnts(4));
  for (const char* c : cols) {
    putstr(c, static_cast<i32>(std::strlen(c)), ncolmx, cmnttx.xcolt, clntrg.xcolpt,
           clntrg.xcnts(1));
    clntrg.xcltyp(++clntrg.xnreg) = type;
  }
  clntrg.xcnts(3) += 1;
  clntrg.xgrpcl(clntrg.xcnts(3)) = clntrg.xnreg + 1;
}

// Empties the store. Element 0 of each pointer array is 1 and not 0, because the first title
// starts at character 1 and the first group at column 1; with zeros there, the groups appended
// next would have wrong bounds.
void xrnone() {
  clntrg.xcnts.fill(0);
  clntrg.xgrptp.fill(0);
  clntrg.xgrptp(0) = 1;
  clntrg.xcolpt.fill(0);
  clntrg.xcolpt(0) = 1;
  clntrg.xgrpcl.fill(0);
  clntrg.xgrpcl(0) = 1;
  clntrg.xnreg = 0;
  clntrg.xmisc.fill(0);
  cmnttx.xgrpt.blank();
  cmnttx.xcolt.blank();
}

TEST_F(Editor, IrregularRegressionChecks) {
  const std::initializer_list<const char*> six = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Builds the callback for check: a clean store first, then dates that cover the whole series,
  // then the changes of the single case. The case comes last so that it can override a default, as
  // the shortened span does. Its function is captured by value because the parameter is gone by
  // the time the callback runs.
  auto xreg = [&](std::function<void()> more) {
    return [&, more](rdres&) {
      xrnone();
      spnset(hiddn.ixreg, 1);
      lxropt.axrtd = lxropt.axrhol = true;
      cxropt.xotlb(1) = 1990;
      cxropt.xotlb(2) = 1;
      cxropt.xotle(1) = 1993;
      cxropt.xotle(2) = 12;
      cxropt.xspne(1) = 1993;
      cxropt.xspne(2) = 12;
      more();
    };
  };
  // Trading day only: the sigma limit 2.5, no outliers.
  edres e = check(series(48) + "lnt{ }\n", xreg([&] { xrgrp("Trading Day", six, PRGTTD); }));
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(cxropt.ixtd, 1);
  EXPECT_EQ(cxropt.sigxrg, 2.5);
  EXPECT_FALSE(lxropt.xrotl);
  // The callback asked for holiday removal, but with only trading-day columns there is nothing to
  // remove, so the request is cleared.
  EXPECT_FALSE(lxropt.axrhol);
  EXPECT_EQ(hiddn.ixreg, 1);
  // With a holiday group: automatic AO outliers with the derived critical
  // value of 48 observations.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", six, PRGTTD);
              xrgrp("Easter[8]", {"Easter[8]"}, PRGTEA);
            }));
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_TRUE(lxropt.xrotl);
  EXPECT_TRUE(lxropt.xrcvdf);
  EXPECT_EQ(cxropt.ixhol, 2);
  // The expected value comes from the same function the program offers, at 48 observations and
  // level 0.05, so the test fixes which arguments are used and not a number.
  EXPECT_NEAR(cxropt.critxr, setcv(48, 0.05), 1e-12);
  // A sigma limit with a holiday group is refused.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", six, PRGTTD);
              xrgrp("Easter[8]", {"Easter[8]"}, PRGTEA);
              cxropt.sigxrg = 3.0;
            }));
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: The sigma argument of the lntregression spec can only be\n"))
      << e.err;
  // Stock trading day and a holiday cannot go together.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Stock Trading Day[31]", six, PRGTST);
              xrgrp("Labor[8]", {"Labor[8]"}, PRGTLD);
            }));
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: Stock trading day and holiday irregular component regression\n"
                         "        variables cannot be specified in the same run.\n"))
      << e.err;
  // The aictest of the irregular regression: td becomes td1coef for a
  // single column; tdstock against a flow group is refused.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", {"Weekday"}, PRG1TD);
              cxropt.aictd = 1;
            }));
  // Request 1 adapts to the single weekday column and becomes 3, whereas request 2, for stock
  // trading day, cannot be reconciled with a flow group and is refused below.
  EXPECT_EQ(cxropt.aictd, 3);
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", six, PRGTTD);
              cxropt.aictd = 2;
            }));
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(contains(e.err, " ERROR: td or td1coef specified in variables argument of lntregression\n"))
      << e.err;
  // A regARIMA trading day removed with the irregular one.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", six, PRGTTD);
              lntadj.adjtd = 1;
            }));
  EXPECT_TRUE(contains(e.err, " ERROR: Irregular component regression and regARIMA model-based trading\n"))
      << e.err;
  // A user-defined mean with a holiday effect kept.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", six, PRGTTD);
              cxrum.umuse = true;
              lntadj.adjxhl = false;
            }));
  EXPECT_TRUE(contains(e.err, " ERROR: Must remove both trading day and holiday from final seasonally\n"))
      << e.err;
  // The span of the irregular regression ends before the span: a first pass.
  e = check(series(48) + "lnt{ }\n", xreg([&] {
              xrgrp("Trading Day", six, PRGTTD);
              cxropt.xspne(1) = 1993;
              cxropt.xspne(2) = 6;
            }));
  // The regression span ends in June 1993, six months before the end of the series in December.
  // That gap is stored and the regression code moves from 1 to 2.
  EXPECT_EQ(cxropt.xspnfc, 6);
  EXPECT_EQ(hiddn.ixreg, 2);
  // Clears the irregular regression from the global records so that later tests do not start with
  // one.
  spnset(hiddn.ixreg, 0);
  xrnone();
}

// Quiet mode is on only around the check. The refusal has to reach the screen as well as the error
// file, so both texts are examined.
TEST_F(Editor, PseudoAdditiveErrorsShowEvenWhenQuiet) {
  cstdlg.lquiet = true;
  edres e = check(series(48) + "transform{ adjust=lom }\nlnt{ mode=pseudoadd }\n");
  cstdlg.lquiet = false;
  EXPECT_FALSE(e.ok);
  const std::string msg =
      "\n ERROR: Cannot use prior adjustment factors in a pseudo-additive seasonal\n"
      "        adjustment.\n";
  EXPECT_TRUE(contains(e.err, msg)) << e.err;
  EXPECT_TRUE(contains(e.scr, msg)) << e.scr;
}

// The slice lookup returns the position before the first key, so the keys of a spec run from first
// + 1 to first + count, the all switch included. The lookup is a fatal assertion because the loop
// and the last expectation depend on its results.
TEST_F(Editor, SavelogAllSwitches) {
  edres e = check(series(48) + "lnt{ savelog=all }\n");
  EXPECT_TRUE(e.ok) << e.err;
  i32 first = 0, count = 0;
  ASSERT_TRUE(svlslc("lnt", first, count));
  for (i32 k = first + 1; k <= first + count; ++k) EXPECT_TRUE(csvllg.svltab(k)) << k;
  // Without an adjustment only the switch itself is on.
  e = check(series(48), [](rdres&) { csvllg.svltab(sk_lnt_all) = true; });
  // The switch is set directly, but there is no lnt spec to expand it, so the first key of the
  // slice found earlier stays off.
  EXPECT_TRUE(csvllg.svltab(sk_lnt_all));
  EXPECT_FALSE(csvllg.svltab(first + 1));
}

// The model flag is left unset here. Removal codes then have nothing to act on and are cleared
// without a message, and the run is accepted.
TEST_F(Editor, RegressionEffectsWithoutAModelAreNotRemoved) {
  edres e = check(series(48) + "lnt{ }\n", [](rdres&) {
    lntadj.adjtd = 1;
    lntadj.adjao = 1;
    lntadj.finao = true;
  });
  EXPECT_TRUE(e.ok) << e.err;
  EXPECT_EQ(lntadj.adjtd, 0);
  EXPECT_EQ(lntadj.adjao, 0);
  EXPECT_FALSE(lntadj.finao);
}

// The lnt row, for example, has keys 20 to 38 before its switch, which is therefore key 39, and
// the lookup must return 19 and 20. The numbers are fixed, so a key inserted in one spec shifts
// the later slices and fails here until the table is brought into line.
TEST_F(Editor, SavelogAllSwitchesCoverTheirSpecs) {
  // Each .all switch is the last key of its spec's slice: the others are
  // the keys before it.
  struct {
    i32 all;
    const char* spec;
    i32 first, last;
  } cases[] = {{sk_automdl_all, "automdl", 2, 6}, {sk_estimate_all, "estimate", 9, 13},
               {sk_check_all, "check", 16, 18},   {sk_lnt_all, "lnt", 20, 38},
               {sk_history_all, "history", 41, 47}, {sk_composite_all, "composite", 52, 73}};
  for (const auto& k : cases) {
    i32 first = 0, count = 0;
    ASSERT_TRUE(svlslc(k.spec, first, count)) << k.spec;
    EXPECT_EQ(first + 1, k.first) << k.spec;
    EXPECT_EQ(first + count, k.all) << k.spec;
    EXPECT_EQ(k.all - 1, k.last) << k.spec;
  }
}

}  // namespace
}  // namespace tvka::testing
