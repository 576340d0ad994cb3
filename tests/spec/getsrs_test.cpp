// The series spec: arguments into their records, the checks while reading
// and at the closing brace, the derived spans.
#include <gtest/gtest.h>

#include <fstream>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using SeriesSpec = SpecRead;

std::string vals(int n) {
  // Unlike the helper of the same name in the regression tests, this one returns the whole data
  // argument. Value i is 10 + i % 5, so the series runs 11 12 13 14 10 and repeats.
  std::string s = "data=(";
  for (int i = 1; i <= n; ++i) s += std::to_string(10 + i % 5) + (i % 12 ? " " : "\n");
  return s + ")";
}

TEST_F(SeriesSpec, ArgumentsLandInTheirRecords) {
  rdres r = read("series{ title='Retail sales' name=\"rtl\" start=1991.apr\n" + vals(30) +
                 "\n decimals=2 missingcode=-1 missingval=5 compwt=2.5 spectrumtype=periodogram\n"
                 " yr2000=no divpower=-3 maxspecar=12 spectrumsig=3.5 peakwidth=2\n"
                 " appendfcst=yes appendbcst=yes type=stock spectrumseries=a19\n"
                 " diffspectrum=first comptype=none }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(std::string(r.ttl.data(), 12), "Retail sales");
  // The title is held in a character array with its length beside it, so both are checked.
  EXPECT_EQ(r.nttl, 12);
  EXPECT_EQ(std::string(rote.srsnam.data(), 3), "rtl");
  EXPECT_EQ(rote.nsrsnm, 3);
  EXPECT_EQ(armain.nobs, 30);
  EXPECT_EQ(armadp.ysrs(1), 11.0);
  // 30 % 5 is 0, so the last value is 10.
  EXPECT_EQ(armadp.ysrs(30), 10.0);
  EXPECT_EQ(armain.begsrs(1), 1991);
  EXPECT_EQ(armain.begsrs(2), 4);
  EXPECT_EQ(cmdl.sp, 12);
  EXPECT_EQ(optxin.ndec, 2);
  EXPECT_EQ(missvl.mvcode, -1.0);
  EXPECT_EQ(missvl.mvval, 5.0);
  EXPECT_EQ(mq11.cmpwt, 2.5);
  // comptype=none is stored as -1, the same as when the argument is left out.
  EXPECT_EQ(mq11.icmptp, -1);
  EXPECT_EQ(rho.spctyp, 1);
  EXPECT_FALSE(lntmsc.yr2000);
  EXPECT_EQ(optxin.divpwr, -3);
  EXPECT_EQ(rho.mxarsp, 12);
  EXPECT_EQ(rho.spcsig, 3.5);
  EXPECT_EQ(rho.pkwid, 2);
  EXPECT_TRUE(ctbllg.lapfct);
  EXPECT_TRUE(ctbllg.lapbct);
  EXPECT_EQ(cmdl.srstyp, 2);
  EXPECT_EQ(rho.spcsrs, 1);
  // Two records follow diffspectrum: rho.spcdif keeps the choice and lntmsc.spcdif says whether to
  // difference at all. first gives 1 and true, no gives 0 and false, and yes or no argument gives
  // notset and true.
  EXPECT_EQ(rho.spcdif, 1);
  EXPECT_TRUE(lntmsc.spcdif);
  // The span is the whole series.
  EXPECT_EQ(cmdldt.begspn(1), 1991);
  EXPECT_EQ(cmdldt.begspn(2), 4);
  EXPECT_EQ(cmdldt.nspobs, 30);
  EXPECT_EQ(armain.begmdl(2), 4);
  // 30 months from 1991.apr end in 1993.sep. With no model span given, it takes over the whole
  // series.
  EXPECT_EQ(armain.endmdl(1), 1993);
  EXPECT_EQ(armain.endmdl(2), 9);
}

TEST_F(SeriesSpec, DefaultsAtTheClosingBrace) {
  rdres r = read("series{ start=1990.1 period=4 " + vals(20) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cmdl.sp, 4);
  // The default peak width depends on the period: 3 for this quarterly series, but 1 for the
  // monthly one below. It can therefore be settled only when the period is known.
  EXPECT_EQ(rho.pkwid, 3);
  EXPECT_EQ(mq11.icmptp, -1);
  EXPECT_EQ(cmdl.srstyp, 0);
  EXPECT_EQ(rho.spcdif, notset);
  EXPECT_TRUE(lntmsc.spcdif);
  r = read("series{ start=1990.jan " + vals(20) + " diffspectrum=no }\n");
  EXPECT_EQ(rho.pkwid, 1);
  EXPECT_EQ(rho.spcdif, 0);
  EXPECT_FALSE(lntmsc.spcdif);
  r = read("series{ start=1990.jan " + vals(20) + " diffspectrum=yes }\n");
  // yes is stored just like a missing argument, so later code cannot tell the two apart.
  EXPECT_EQ(rho.spcdif, notset);
}

// The text holds a complete spec except for the final newline, which the loop adds.
struct errcase {
  const char* what;
  std::string text;
  const char* msg;  // expected in the error file
};

TEST_F(SeriesSpec, InputErrors) {
  // The order of arguments matters in some cases. A start of 1990.jan already implies 12 periods,
  // so a later period=4 contradicts it, while start=1990.6 can be judged only against the period=4
  // that follows. 24 values from 1990.jan end in 1991.dec, and a spectrum start on that last month
  // is refused as well.
  const errcase cases[] = {
      {"period after a monthly date", "series{ start=1990.jan period=4 " + vals(12) + " }",
       " ERROR:  Assumed seasonal period of 12\n"},
      {"period too large", "series{ period=13 start=1990.1 " + vals(12) + " }",
       " ERROR:  Seasonal period too large.\n"
       "         See Section 2.7 of the Reference Manual on program limits\n"},
      {"period zero", "series{ period=0 start=1990.1 " + vals(12) + " }",
       " ERROR:  Invalid seasonal period\n"},
      {"period negative", "series{ period=-3 start=1990.1 " + vals(12) + " }",
       " ERROR:  Invalid seasonal period\n"},
      {"period not a number", "series{ period=q " + vals(12) + " }",
       " ERROR:  Invalid seasonal period\n"},
      {"one span date", "series{ start=1990.jan span=(1990.jan) " + vals(24) + " }",
       "Need two dates for the span or use a comma as place holder."},
      {"one model span date", "series{ start=1990.jan modelspan=(1990.jan) " + vals(24) + " }",
       "Need two dates for the model span or use a comma as place holder."},
      {"input decimals", "series{ start=1990.jan precision=6 " + vals(24) + " }",
       "Number of input decimals must be between 0 and 5, inclusive"},
      {"output decimals", "series{ start=1990.jan decimals=-1 " + vals(24) + " }",
       "Number of output decimals must be between 0 and 5, inclusive"},
      {"spectrum sig", "series{ start=1990.jan spectrumsig=0 " + vals(24) + " }",
       "Visual signifcance criteria must be greater than zero."},
      {"composite weight", "series{ start=1990.jan compwt=0 " + vals(24) + " }",
       "Value of composite weight must be greater than zero."},
      {"divpower", "series{ start=1990.jan divpower=10 " + vals(24) + " }",
       "Value entered for divpower must bebetween -9 and 9, inclusive."},
      {"maxspecar", "series{ start=1990.jan maxspecar=31 " + vals(24) + " }",
       "Max order for AR spectrum must be between 1 and 30, inclusive"},
      {"peakwidth", "series{ start=1990.jan peakwidth=0 " + vals(24) + " }",
       "Spectral peak width must be between 1 and 5, inclusive"},
      {"comptype", "series{ start=1990.jan comptype=plus " + vals(24) + " }",
       "Available composite types are none, add, sub, mult, div."},
      {"spectrumseries", "series{ start=1990.jan spectrumseries=b2 " + vals(24) + " }",
       "Improper entry found for the spectrumseries argument.\n"
       "         Valid entries for spectrumseries are a1, a19, b1, e1, original,\n"
       "         outlieradjoriginal, adjoriginal, or modoriginal.\n"},
      {"type", "series{ start=1990.jan type=level " + vals(24) + " }",
       "Available options for type are flow or stock."},
      {"data and file", "series{ start=1990.jan " + vals(24) + " file='x.dat' }",
       "Use either data or file, not both"},
      {"file and data", "series{ start=1990.jan file='x.dat' " + vals(24) + " }",
       "Use either data or file, not both"},
      {"no series", "series{ start=1990.jan }", "No time series specified"},
      {"start not valid for the period", "series{ start=1990.6 period=4 " + vals(24) + " }",
       " ERROR:  Start date not valid\n"},
      {"trimzero span", "series{ start=1990.jan trimzero=span " + vals(24) + " }",
       "Must specify starting and ending span when trimzero=span."},
      {"span outside", "series{ start=1990.jan span=(1989.jan,1990.dec) " + vals(24) + " }",
       "Span not within the series"},
      {"model span outside",
       "series{ start=1990.jan span=(1990.jan,1990.dec) modelspan=(1990.jan,1991.jun) " +
           vals(24) + " }",
       "Model span not within the span of available data."},
      {"spectrum start at the end",
       "series{ start=1990.jan spectrumstart=1991.dec " + vals(24) + " }",
       "Starting date of spectral plots is after end of series."},
      {"spectrum start before", "series{ start=1990.jan spectrumstart=1989.dec " + vals(24) + " }",
       "Starting date of spectral plots is before start of series."},
  };
  for (const auto& c : cases) {
    rdres r = read(c.text + "\n");
    EXPECT_FALSE(r.ok) << c.what;
    // All of these are input errors: the spec is refused, but the run is not ended.
    EXPECT_FALSE(r.fatal) << c.what;
    EXPECT_TRUE(contains(r.err, c.msg)) << c.what << "\n" << r.err;
  }
}

// A period such as 7 is fine as long as no seasonal adjustment is asked for; the series spec alone
// sets only the upper limit of 12 and refuses values below 1.
TEST_F(SeriesSpec, PeriodWithoutAdjustmentIsAccepted) {
  rdres r = read("series{ period=7 start=1990.1 " + vals(21) + " }\n");
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cmdl.sp, 7);
}

TEST_F(SeriesSpec, StartFixesTheMonthlyPeriod) {
  rdres r = read("series{ start=1990.3 " + vals(24) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // A numeric month without a period argument still means monthly data.
  EXPECT_EQ(cmdl.sp, 12);
  EXPECT_EQ(armain.begsrs(2), 3);
}

TEST_F(SeriesSpec, SpanWithAnEmptyPlace) {
  rdres r = read("series{ start=1990.jan span=(,1991.jun) " + vals(36) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cmdldt.begspn(1), 1990);
  EXPECT_EQ(cmdldt.begspn(2), 1);
  // The empty first place takes the start of the series, and 1990.jan to 1991.jun is 18 months,
  // half of the 36 given.
  EXPECT_EQ(cmdldt.nspobs, 18);
  EXPECT_EQ(armaxy.endspn(1), 1991);
  EXPECT_EQ(armaxy.endspn(2), 6);
}

TEST_F(SeriesSpec, SpectrumStartDerivedFromTheSpanEnd) {
  rdres r = read("series{ start=1990.jan " + vals(120) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // The series ends in 1999.dec, and the derived start leaves the last eight years, 96 months from
  // 1992.jan.
  EXPECT_EQ(rho.spcbeg(1), 1992);
  EXPECT_EQ(rho.spcbeg(2), 1);
  r = read("series{ start=1990.jan " + vals(60) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // Five years are less than those eight, so the start falls back to the beginning of the series
  // and not to a date before it.
  EXPECT_EQ(rho.spcbeg(1), 1990);
  EXPECT_EQ(rho.spcbeg(2), 1);
}

TEST_F(SeriesSpec, ModelSpanEndingInYearZero) {
  // Span ends 2005.jun: the model span ends the December before.
  rdres r = read("series{ start=2000.jan span=(2000.jan,2005.jun) modelspan=(,0.dec) " +
                 vals(72) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // Year 0 stands for the latest such month that the span reaches. December 2005 lies after
  // 2005.jun, so the year before is taken.
  EXPECT_EQ(armain.endmdl(1), 2004);
  EXPECT_EQ(armain.endmdl(2), 12);
  // The month is kept apart from the derived date, so that the rule can be applied again to
  // another span end.
  EXPECT_EQ(revcmn.mdlprd, 12);
  r = read("series{ start=2000.jan modelspan=(,0.dec) " + vals(72) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // Here the span itself ends in 2005.dec, and that month counts: the model span does not step
  // back a year.
  EXPECT_EQ(armain.endmdl(1), 2005);
  EXPECT_EQ(armain.endmdl(2), 12);
}

TEST_F(SeriesSpec, ComponentOfAComposite) {
  mq11.icmpst = 0;
  rdres r = read("series{ start=1990.jan comptype=sub " + vals(24) + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(mq11.icmptp, 1);
  // Naming a real composite type also marks the series as a component; the type alone would not be
  // enough.
  EXPECT_TRUE(gtflag.lcomp);
}

TEST_F(SeriesSpec, DataMetafileEntryNamesTheFile) {
  // The second argument of read() stands for the entry from the data metafile. With it the series
  // already has its source, so data and file in the spec are each refused with their own message.
  rdres r = read("series{ start=1990.jan " + vals(12) + " }\n", "d.dat");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Cannot use data argument when a data metafile is used.")) << r.err;
  r = read("series{ start=1990.jan file='x.dat' }\n", "d.dat");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Cannot use file argument when a data metafile is used.")) << r.err;
}

TEST_F(SeriesSpec, DataFromAFile) {
  std::string dat = path + ".dat";
  {
    // The stream lives in an inner block so that it is closed, and its text written out, before
    // the spec is read.
    std::ofstream f(dat);
    // Six values to a line, 101 to 124. The addition binds tighter than the shift, so each sum is
    // written as one number.
    for (int i = 1; i <= 24; ++i) f << 100 + i << (i % 6 ? " " : "\n");
  }
  rdres r = read("series{ start=1990.jan file='" + dat + "' }\n");
  // The file goes before the first assertion, as a failing ASSERT would leave the test without
  // removing it.
  std::remove(dat.c_str());
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armain.nobs, 24);
  EXPECT_EQ(armadp.ysrs(24), 124.0);
  EXPECT_EQ(cmdldt.nspobs, 24);
}

}  // namespace
}  // namespace tvka::testing
