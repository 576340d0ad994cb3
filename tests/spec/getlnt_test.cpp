// The lnt spec: arguments into the adjustment's option records and the
// checks of filters, limits and period names.
#include <gtest/gtest.h>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using LntSpec = SpecRead;

const std::string mser = srs(48);
const std::string qser =
    "series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16) }\n";

TEST_F(LntSpec, ArgumentsLandInTheirRecords) {
  rdres r = read(mser +
                 "lnt{ mode=add sigmalim=(,2.0) seasonalma=s3x9 trendma=13\n"
                 " title=(\"first title\" \"second\") extremeadj=tau type=trend trendic=3.5\n"
                 " calendarsigma=select sigmavec=(january mar) lnteaster=yes taper=1.0\n"
                 " keepholiday=yes final=(ao tc) sfshort=yes print1stpass=yes\n"
                 " spectrumaxis=same excludefcst=yes true7term=yes shrink=local\n"
                 " centerseasonal=yes appendfcst=yes appendbcst=yes }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(r.ladj);
  EXPECT_EQ(optxin.kmode, 1);
  // The empty place before the comma in sigmalim=(,2.0) keeps the lower default of 1.5, the same
  // value an empty spec gives.
  EXPECT_EQ(optxdp.siglo, 1.5);
  EXPECT_EQ(optxdp.sighi, 2.0);
  EXPECT_EQ(optxin.ksfilt, 3);
  // A single filter name is spread over all twelve months, so the per-period codes have to agree
  // with the overall code, 3 for s3x9.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(optxin.ksfper(i), 3) << i;
  EXPECT_EQ(optxin.ntrnd, 13);
  ASSERT_EQ(r.ntv, 2);
  // Titles are padded with blanks: "first title" has 11 characters, and the twelfth one compared
  // is the padding.
  EXPECT_EQ(std::string(r.tv(1).data(), 12), "first title ");
  EXPECT_EQ(std::string(r.tv(2).data(), 7), "second ");
  EXPECT_EQ(optxin.kxtrm, 3);
  EXPECT_EQ(optxin.kadtyp, 2);
  EXPECT_EQ(optxdp.rtend, 3.5);
  // The code for select; an empty spec leaves 1 here.
  EXPECT_EQ(cxtrm.kcsig, 4);
  // Month names set flags by month number, and both the full name and the three-letter form are
  // taken. February was not named, so its flag has to stay off.
  EXPECT_TRUE(cxtrm.sigvec(1));
  EXPECT_FALSE(cxtrm.sigvec(2));
  EXPECT_TRUE(cxtrm.sigvec(3));
  EXPECT_EQ(optxin.keastr, 1);
  EXPECT_EQ(optxin.keaston, 1);
  EXPECT_EQ(rho.taper, 1.0);
  // The flag has the opposite sense of the argument: keepholiday=yes turns it off.
  EXPECT_FALSE(lntadj.adjxhl);
  // Each name in the final list sets its own flag and leaves the others alone, so ls and user stay
  // off below.
  EXPECT_TRUE(lntadj.finao);
  EXPECT_TRUE(lntadj.fintc);
  EXPECT_FALSE(lntadj.finls);
  EXPECT_FALSE(lntadj.finusr);
  EXPECT_TRUE(lntmsc.sfshort);
  EXPECT_TRUE(rote.lprt1p);
  EXPECT_TRUE(lntmsc.spcsam);
  EXPECT_TRUE(lntmsc.exfcst);
  EXPECT_TRUE(lntmsc.tru7tm);
  EXPECT_EQ(optxin.kshrnk, 2);
  EXPECT_TRUE(lntmsc.censea);
  EXPECT_TRUE(ctbllg.lapfct);
  EXPECT_TRUE(ctbllg.lapbct);
}

TEST_F(LntSpec, DefaultsWithAnEmptySpec) {
  rdres r = read(mser + "lnt{ }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // The mere presence of the spec asks for the adjustment; no argument is needed.
  EXPECT_TRUE(r.ladj);
  // No filter choice is marked by notset and not by 0, while a trend length that was not given is
  // 0.
  EXPECT_EQ(optxin.ksfilt, notset);
  EXPECT_EQ(optxin.ntrnd, 0);
  EXPECT_EQ(optxdp.siglo, 1.5);
  EXPECT_EQ(optxdp.sighi, 2.5);
  EXPECT_EQ(cxtrm.kcsig, 1);
  EXPECT_TRUE(lntadj.adjxhl == false);  // no holiday in the model
  EXPECT_EQ(optxin.kxtrm, 0);
}

TEST_F(LntSpec, PseudoAdditiveMode) {
  rdres r = read(mser + "lnt{ mode=pseudoadd }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // pseudoadd has no mode number of its own: kmode stays 0 and the separate flag tells it apart,
  // whereas mode=add stores 1.
  EXPECT_EQ(optxin.kmode, 0);
  EXPECT_TRUE(lntmsc.psuadd);
}

TEST_F(LntSpec, SeasonalFiltersPerPeriod) {
  rdres r = read(mser + "lnt{ seasonalma=(s3x3, , , , , , , , , , , s3x9) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // An empty place takes the filter of the first place, so months 2 to 11 get code 1 from s3x3 and
  // only month 12 has its own.
  EXPECT_EQ(optxin.ksfilt, 1);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(optxin.ksfper(i), 1) << i;
  EXPECT_EQ(optxin.ksfper(12), 3);
  r = read(mser + "lnt{ seasonalma=(, s3x3, , , , , , , , , , s3x9) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // With the first place empty too there is no filter to copy, and the empty places all take code
  // 5. Only months 2 and 12, which are named, differ.
  EXPECT_EQ(optxin.ksfilt, 5);
  EXPECT_EQ(optxin.ksfper(1), 5);
  EXPECT_EQ(optxin.ksfper(2), 1);
  EXPECT_EQ(optxin.ksfper(3), 5);
  EXPECT_EQ(optxin.ksfper(12), 3);
  r = read(qser + "lnt{ seasonalma=(s3x3 s3x5 stable msr) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // Four filters for four quarters are taken in order, here without commas, so the last name, msr,
  // lands in quarter 4 as code 6.
  EXPECT_EQ(optxin.ksfper(4), 6);
}

// One refused spec: a label for the failure output, the input without its final newline, and a
// piece of the expected error text.
struct errcase {
  const char* what;
  std::string text;
  const char* msg;
};

TEST_F(LntSpec, InputErrors) {
  // Several cases sit just past a limit that another test accepts: taper=1.01 against 1.0, a lower
  // sigma limit of 3.0 against equal limits of 2.0. The trend length -13 is odd, so only its sign
  // can be the cause. The case without a period gives neither start nor period, as either could
  // settle it.
  const errcase cases[] = {
      {"three filters for quarters", qser + "lnt{ seasonalma=(s3x3 s3x5 s3x9) }",
       " ERROR:  Specify either 1 or 4 seasonal filters (or use a comma as a\n"
       "        place holder).\n"},
      {"bad filter", mser + "lnt{ seasonalma=s3x7 }",
       "Improper value(s) entered for seasonalma.\n"
       "        Valid choices of seasonal filter are s3x1, s3x3, s3x5, s3x9,\n"
       "         s3x15, stable, msr, or lntdefault.\n"},
      {"filter without period", "series{ data=(1 2 3 4 5 6 7 8 9 10 11 12) }\nlnt{ seasonalma=s3x3 }",
       "No seasonal period specified in series spec."},
      {"sigma limits reversed", mser + "lnt{ sigmalim=(3.0,2.0) }",
       "Lower sigma limit must be less than upper sigma limit."},
      {"one sigma limit", mser + "lnt{ sigmalim=2.0 }",
       "Two sigma limits needed (or use a comma as place holder)."},
      {"sigma limit zero", mser + "lnt{ sigmalim=(0,2.0) }",
       "Sigma limits must be greater than zero."},
      {"even trend", mser + "lnt{ trendma=12 }",
       "Length of Henderson trend filter must be a positive odd integer."},
      {"negative trend", mser + "lnt{ trendma=-13 }",
       "Length of Henderson trend filter must be a positive odd integer."},
      {"quarter name monthly", mser + "lnt{ sigmavec=(q1) }",
       "Entry for sigmavec not valid for monthly data."},
      {"month name quarterly", qser + "lnt{ sigmavec=(jan) }",
       "Entry for sigmavec not valid for quarterly data."},
      {"taper", mser + "lnt{ taper=1.01 }", "Value of taper must be between zero and 1."},
      {"mode", mser + "lnt{ mode=multi }",
       "Improper seasonal adjustment mode: valid choices for mode are\n"
       "        mult, add, logadd or pseudoadd.\n"},
      {"extremeadj", mser + "lnt{ extremeadj=huber }",
       "Improper Lunet outlier option: valid choices for extremeadj are\n"
       "        std, wmad, wmadlog, tau, taulog.\n"},
      {"type", mser + "lnt{ type=cycle }",
       "The available adjustment types are sa, summary, or trend."},
      {"trendic", mser + "lnt{ trendic=0 }", "Specified I/C ratio must be greater than zero."},
      {"final", mser + "lnt{ final=(ao rp) }", "Choices for final argument are ao, ls, tc, or user."},
      {"shrink", mser + "lnt{ shrink=some }",
       "Entry for shrink argument must be none, global or local."},
      {"argument twice", mser + "lnt{ mode=add\n mode=mult }",
       "Argument name \"mode\" also found on line 7 position 6"},
  };
  for (const auto& c : cases) {
    rdres r = read(c.text + "\n");
    // The label is printed because all cases share these lines; EXPECT lets the remaining cases
    // run after a failure.
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_TRUE(contains(r.err, c.msg)) << c.what << "\n" << r.err;
  }
}

// Only a lower limit above the upper one is refused, so this pins the boundary that the reversed
// case in InputErrors leaves open.
TEST_F(LntSpec, EqualSigmaLimitsAreAccepted) {
  rdres r = read(mser + "lnt{ sigmalim=(2.0,2.0) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(optxdp.siglo, 2.0);
  EXPECT_EQ(optxdp.sighi, 2.0);
}

TEST_F(LntSpec, QuarterNamesMarkQuarters) {
  rdres r = read(qser + "lnt{ sigmavec=(q2 q4) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // q2 and q4 become indices 2 and 4, the same numbering that month names use for monthly data.
  EXPECT_FALSE(cxtrm.sigvec(1));
  EXPECT_TRUE(cxtrm.sigvec(2));
  EXPECT_TRUE(cxtrm.sigvec(4));
}

}  // namespace
}  // namespace tvka::testing
