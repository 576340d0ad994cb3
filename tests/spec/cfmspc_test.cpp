// The composite, force and metadata specs.
#include <gtest/gtest.h>

#include <string>

#include "records/adjust.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"
#include "util/lists.h"

namespace tvka::testing {
namespace {

// Reads composite, force and metadata specs and compares the global records they fill, or the
// messages in r.err, with expected values. The composite tests first call accum(), which fakes the
// totals that component series would have left, because a composite spec takes its dates and data
// from them; TearDown() clears that state again. Force and Metadata are other names for SpecRead
// and need no such preparation, as their texts carry a series spec of their own.
class Composite : public SpecRead {
 protected:
  // Components accumulated over the span from (y0, p0) to (y1, p1).
  void accum(i32 sp, i32 y0, i32 p0, i32 y1, i32 p1) {
    // State 2 lets a composite spec be accepted; with state 0 it is refused for lack of component
    // series.
    mq11.icmpst = 2;
    // The order in cmpspn is period, first and last position within the year, then first and last
    // year, so the positions come before the years.
    mq11.cmpspn(1) = sp;
    mq11.cmpspn(2) = p0;
    mq11.cmpspn(3) = p1;
    mq11.cmpspn(4) = y0;
    mq11.cmpspn(5) = y1;
    // the accumulated total from position p0 on: 1, 2, 3, ...
    mq11.cmppos(4) = p0;
    invtch.agreg = 1;
    // With p0 = 1 observation t has the value t, which makes the loaded series easy to verify: the
    // 120th value is 120. The loop runs to nobsmx so that a span of any length finds its values.
    for (i32 t = 1; t <= nobsmx; ++t) agreg.agsum(t, 1) = t - p0 + 1;
  }
  void TearDown() override {
    // The state is global and would otherwise carry over into the next test. It is cleared before
    // the base class does its own cleanup.
    mq11.icmpst = 0;
    SpecRead::TearDown();
  }
};

TEST_F(Composite, ArgumentsAndTheTotalsDates) {
  accum(12, 1995, 1, 2004, 12);
  rdres r = read("composite{ name=\"total\" title=\"All regions\" print=none save=cms\n"
                 " decimals=2 modelspan=(1996.jan,) diffspectrum=first spectrumtype=periodogram\n"
                 " saveprecision=10 savelog=m7 yr2000=no spectrumseries=b1 maxspecar=20\n"
                 " spectrumsig=2.5 peakwidth=2 indoutlier=no appendfcst=yes appendbcst=yes\n"
                 " type=stock }\n");
  // The name and title are character fields with separate lengths, which must be used to cut them.
  EXPECT_EQ(std::string(rote.srsnam.c, rote.nsrsnm), "total");
  EXPECT_EQ(std::string(r.ttl.c, r.nttl), "All regions");
  EXPECT_EQ(optxin.ndec, 2);
  EXPECT_EQ(armain.begmdl(1), 1996);
  // modelspan=(1996.jan,) leaves the end open, so it becomes the end of the total, December 2004.
  EXPECT_EQ(armain.endmdl(1), 2004);
  EXPECT_EQ(armain.endmdl(2), 12);
  EXPECT_TRUE(lntmsc.spcdif);
  // diffspectrum=first is recorded twice, as a flag in lntmsc and as a number in rho.
  EXPECT_EQ(rho.spcdif, 1);
  EXPECT_EQ(rho.spctyp, 1);
  EXPECT_EQ(savcmn.nsvprc, 10);
  EXPECT_FALSE(lntmsc.yr2000);
  EXPECT_EQ(rho.spcsrs, 2);
  EXPECT_EQ(rho.mxarsp, 20);
  EXPECT_DOUBLE_EQ(rho.spcsig, 2.5);
  EXPECT_EQ(rho.pkwid, 2);
  EXPECT_FALSE(mq11.lcmpok);
  EXPECT_TRUE(ctbllg.lapfct);
  EXPECT_TRUE(ctbllg.lapbct);
  EXPECT_EQ(cmdl.srstyp, 2);
  // The total's dates.
  EXPECT_EQ(cmdl.sp, 12);
  EXPECT_EQ(armain.begsrs(1), 1995);
  // January 1995 to December 2004 is 10 years of 12 months, hence 120 observations.
  EXPECT_EQ(cmdldt.nspobs, 120);
  EXPECT_EQ(armain.nobs, 120);
  // No spectrumstart: the span end moved back 96 months.
  r = read("composite{ }\n");
  // The total ends in December 2004, and 96 months earlier is December 1996.
  EXPECT_EQ(rho.spcbeg(1), 1996);
  EXPECT_EQ(rho.spcbeg(2), 12);
  // The default peak width depends on the period: 1 for monthly data here, 3 for the quarterly
  // total below.
  EXPECT_EQ(rho.pkwid, 1);
  EXPECT_EQ(cmdl.srstyp, 0);
  // The accumulated total is loaded as the series: the composite state
  // becomes 3.
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(mq11.icmpst, 3);
  EXPECT_EQ(armain.nobs, 120);
  EXPECT_DOUBLE_EQ(armadp.ysrs(1), 1.0);
  EXPECT_DOUBLE_EQ(armadp.ysrs(120), 120.0);
  accum(12, 1998, 1, 2004, 12);
  r = read("composite{ }\n");
  // Going back 96 months from December 2004 would give December 1996, before this total begins, so
  // the start of the total, January 1998, is used instead.
  EXPECT_EQ(rho.spcbeg(1), 1998);
  EXPECT_EQ(rho.spcbeg(2), 1);
  accum(4, 1995, 1, 2004, 4);
  r = read("composite{ }\n");
  EXPECT_EQ(rho.spcbeg(1), 1995);
  EXPECT_EQ(rho.spcbeg(2), 1);
  EXPECT_EQ(rho.pkwid, 3);
  accum(12, 1995, 1, 2004, 6);
  r = read("composite{ modelspan=(,0.dec) }\n");
  // Year 0 in 0.dec asks for the last December available. The total ends in June 2004, so that is
  // December 2003.
  EXPECT_EQ(armain.endmdl(1), 2003);
  EXPECT_EQ(armain.endmdl(2), 12);
}

TEST_F(Composite, BadArguments) {
  struct c {
    const char* spec;
    const char* msg;
  } cases[] = {
      {"composite{ spectrumstart=2004.dec }",
       "Starting date of spectral plots is after end of series."},
      {"composite{ spectrumstart=1994.jan }",
       "Starting date of spectral plots is before start of series."},
      {"composite{ decimals=6 }", "Number of output decimals must be between 0 and 5, inclusive."},
      {"composite{ type=level }", "Available options for type are flow or stock."},
      {"composite{ spectrumsig=0 }", "Visual signifcance criteria must be greater than zero."},
      {"composite{ spectrumsig=-1 }", "Visual signifcance criteria must be greater than zero."},
      {"composite{ saveprecision=16 }", "Value of saveprecision must be between 0 and 15,"},
      {"composite{ maxspecar=31 }", "Max order for AR spectrum must be between 1 and 30, inclusive"},
      {"composite{ peakwidth=0 }", "Spectral peak width must be between 1 and 5, inclusive"},
      {"composite{ modelspan=(1996.jan) }",
       "Need two dates for the model span or use a comma as place holder."},
      {"composite{ modelspan=(1994.jan, ) }", "Model span is not within the span of available"},
      {"composite{ spectrumseries=c1 }",
       " ERROR:  Improper entry found for the spectrumseries argument.\n"
       "         Valid entries for spectrumseries are a1, a19, b1, e1, original,\n"
       "         outlieradjoriginal, adjoriginal, or modoriginal.\n"},
  };
  for (const auto& k : cases) {
    // The totals are set up again for every case, because a read can change the composite state,
    // as the move from 2 to 3 above shows.
    accum(12, 1995, 1, 2004, 12);
    rdres r = read(std::string(k.spec) + "\n");
    EXPECT_FALSE(r.ok) << k.spec;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
  }
  // Only the "before start" message for a start before the series.
  accum(12, 1995, 1, 2004, 12);
  rdres r = read("composite{ spectrumstart=1994.jan }\n");
  EXPECT_FALSE(contains(r.err, "after end of series")) << r.err;
}

TEST_F(Composite, RefusedCompositeIsStillRead) {
  // Without components the spec is refused at once, yet decimals=9 must still give its own
  // message, which shows that the arguments are read to the end.
  mq11.icmpst = 0;
  rdres r = read("composite{ decimals=9 }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "No component series were specified for composite adjustment.")) << r.err;
  EXPECT_TRUE(contains(r.err, "Number of output decimals must be between 0 and 5, inclusive.")) << r.err;
}

using Force = SpecRead;

TEST_F(Force, TypeTargetAndStartAtTheEnd) {
  struct c {
    // The whole input, series spec included, so a case can choose the period and the order of the
    // specs.
    std::string text;
    // kfrc is 0 for no forcing, 1 when just start or target is given, and 2 for regress. Giving
    // mode, lambda or rho without a type also leads to 2. ifrcst is the month or quarter number of
    // start, 1 by default, and stays 0 when forcing is off, even with start=mar.
    i32 kfrc, kfrtgt, ifrcst;
    // Both keep the marker dnotst unless kfrc is 2. Then lambda defaults to 0 and rho to 0.9 for
    // monthly data.
    double lambda, rho;
  } cases[] = {
      {srs(120) + "force{ print=none }", 0, 0, 0, dnotst, dnotst},
      {srs(120) + "force{ start=apr }", 1, 0, 4, dnotst, dnotst},
      {srs(120) + "force{ start=july }", 1, 0, 7, dnotst, dnotst},
      {srs(120) + "force{ target=calendaradj }", 1, 1, 1, dnotst, dnotst},
      {srs(120) + "force{ mode=diff }", 2, 0, 1, 0.0, 0.9},
      {srs(120) + "force{ lambda=3 }", 2, 0, 1, 3.0, 0.9},
      {srs(120) + "force{ rho=1 }", 2, 0, 1, 0.0, 1.0},
      {srs(120) + "force{ type=none start=mar }", 0, 0, 0, dnotst, dnotst},
      {srs(120) + "force{ type=regress }", 2, 0, 1, 0.0, 0.9},
  };
  for (const auto& k : cases) {
    rdres r = read(k.text + "\n");
    ASSERT_TRUE(r.ok) << k.text << r.err;
    EXPECT_EQ(frccmn.kfrc, k.kfrc) << k.text;
    EXPECT_EQ(frccmn.kfrtgt, k.kfrtgt) << k.text;
    EXPECT_EQ(frccmn.ifrcst, k.ifrcst) << k.text;
    EXPECT_DOUBLE_EQ(frccmn.flamda, k.lambda) << k.text;
    EXPECT_DOUBLE_EQ(frccmn.frho, k.rho) << k.text;
  }
  // Twenty quarterly values make five full years.
  const std::string q =
      "series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20) }\n";
  rdres r = read(q + "force{ rho=0.5 }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(frccmn.kfrc, 2);
  EXPECT_DOUBLE_EQ(frccmn.flamda, 0.0);
  EXPECT_DOUBLE_EQ(frccmn.frho, 0.5);
  EXPECT_EQ(frccmn.ifrcst, 1);
  r = read(q + "force{ mode=diff start=q3 }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // The quarterly default is the monthly one over three months: 0.9 * 0.9 * 0.9 = 0.729.
  EXPECT_DOUBLE_EQ(frccmn.frho, 0.729);
  EXPECT_EQ(frccmn.ifrcst, 3);
  r = read(srs(120) + "force{ round=yes indforce=no usefcst=no }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(frccmn.lrnd);
  EXPECT_FALSE(frccmn.lindfr);
  EXPECT_FALSE(frccmn.lusefc);
}

TEST_F(Force, BadArguments) {
  const std::string q =
      "series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20) }\n";
  // Limits are tested from both sides across the two tests: lambda=3 and rho=1 are accepted above,
  // 3.01 and 1.5 are refused here. A month name needs monthly data and q2 quarterly data, and with
  // force ahead of the series no period is known yet.
  struct c {
    std::string text;
    const char* msg;
  } cases[] = {
      {srs(120) + "force{ start=q2 }", "This entry for start only valid for quarterly data."},
      {q + "force{ start=march }", "This entry for start only valid for monthly data."},
      {"force{ start=jan }\n" + srs(120), "No seasonal period specified in series spec."},
      {srs(120) + "force{ start=spring }", "Choices for start are the name of a month or quarter."},
      {srs(120) + "force{ lambda=3.01 }", "Value of lambda must be between -3 and 3."},
      {srs(120) + "force{ rho=0 }",
       "Value of rho must be greater than 0 and less than or equal to 1."},
      {srs(120) + "force{ rho=1.5 }",
       "Value of rho must be greater than 0 and less than or equal to 1."},
      {srs(120) + "force{ type=both }", "Entry for type argument must be none, denton or regress."},
      {srs(120) + "force{ mode=percent }", "Available options for model are ratio or diff."},
      {srs(120) + "force{ target=final }",
       " ERROR:  Entry for forcetarget argument must be original, calendaradj,\n"
       "         permprioradj, or both.\n"},
  };
  for (const auto& k : cases) {
    rdres r = read(k.text + "\n");
    EXPECT_FALSE(r.ok) << k.text;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.text << "\n" << r.err;
  }
}

using Metadata = SpecRead;

// Cuts key i, counted from 1, out of the single string that holds all keys end to end. The index
// must lie between 1 and nkey.
std::string key(i32 i) {
  i32 l = 0;
  eltlen(i, cmtdat.kyptr, cmtdat.nkey, l);
  // kyptr is indexed from 0 but stores positions counted from 1, hence the two subtractions.
  return std::string(cmtdic.mdtkey.c + cmtdat.kyptr(i - 1) - 1, static_cast<size_t>(l));
}

TEST_F(Metadata, KeysAndValues) {
  rdres r = read(srs(24) + "metadata{ values=(\"a\" \"b\" \"c\") }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(cmtdat.lmdt);
  ASSERT_EQ(cmtdat.nkey, 3);
  EXPECT_EQ(key(1), "key1");
  EXPECT_EQ(key(3), "key3");
  r = read(srs(24) + "metadata{ keys=(a b) values=(\"x\" \"y\" \"z\") }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(contains(r.err, " WARNING:  Fewer keys (2) than values (3) specified in metadata spec.\n"))
      << r.err;
  EXPECT_TRUE(cmtdat.lmdt);
  ASSERT_EQ(cmtdat.nkey, 3);
  EXPECT_EQ(key(2), "b");
  // A made key takes its number from the position of the value: the third value gets key3 although
  // it is the first key made.
  EXPECT_EQ(key(3), "key3");
  r = read(srs(24) + "metadata{ keys=(a b c) values=(\"x\" \"y\") }\n");
  EXPECT_FALSE(r.ok);
  // Spare keys are an error and switch metadata off, whereas spare values above gave a warning and
  // were kept.
  EXPECT_FALSE(cmtdat.lmdt);
  EXPECT_TRUE(contains(r.err, "Fewer values (2) than keys (3) specified in metadata spec.")) << r.err;
  r = read(srs(24) + "metadata{ keys=(a a) values=(\"x\" \"y\") }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Key values must be unique.")) << r.err;
  r = read(srs(24) + "metadata{ keys=(\"a b\" \"c:d\") values=(\"x\" \"y\") }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Keys specified in metadata spec cannot contain spaces.")) << r.err;
  // The space in "a b" is reported first, and the colon in the second key then gets no message.
  EXPECT_FALSE(contains(r.err, "colons")) << r.err;
  r = read(srs(24) + "metadata{ }\n");
  EXPECT_TRUE(r.ok) << r.err;
  // An empty spec is accepted but leaves no metadata to write.
  EXPECT_FALSE(cmtdat.lmdt);
  // Keys made for values without one must fit in the key list.
  std::string keys = "metadata{ keys=(";
  // 18 keys of 105 characters and one of 107: 1997 characters, and "key20"
  // does not fit.
  for (int k = 0; k < 19; ++k)
    keys += "\"" + std::string(k == 18 ? 107 : 105, static_cast<char>('a' + k)) + "\"\n";
  keys += ") values=(";
  // Twenty values against nineteen keys leave exactly one key to be made. The given keys each
  // repeat a different letter, so the test for unique keys does not refuse them first.
  for (int k = 0; k < 20; ++k) keys += "v" + std::to_string(k) + " ";
  keys += ") }\n";
  r = read(srs(24) + keys);
  EXPECT_FALSE(r.ok);
  // Running out of room must be an ordinary error of the spec, not a fatal stop.
  EXPECT_FALSE(r.fatal) << r.err;
  EXPECT_TRUE(contains(r.err, "The keys made for the metadata values without a key do not fit")) << r.err;
}

}  // namespace
}  // namespace tvka::testing
