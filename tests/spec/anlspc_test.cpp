// The history and slidingspans specs.
#include <gtest/gtest.h>

#include <string>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

// Reads short history and slidingspans specs as text and checks what the reader made of them. Each
// test passes its spec through with, which puts a series in front, and then through read, whose
// result carries the verdict, the messages and some of the settings. The other settings are looked
// up in shared records such as revlog, revcmn and sspinp, so they have to be checked before the
// next read in the same test replaces them. The fixture adds one more piece of shared state,
// mq11.icmpst, which it holds at zero around each test.
class Analyses : public SpecRead {
 protected:
  void SetUp() override {
    SpecRead::SetUp();
    mq11.icmpst = 0;
  }
  void TearDown() override {
    // Undone here too, since HistoryOfACompositeComponent leaves it at 2 and the record outlives
    // the test.
    mq11.icmpst = 0;
    SpecRead::TearDown();
  }
};

// The series text comes first, so a case needs to spell out just the spec under test.
std::string with(const std::string& specs) { return srs(120) + specs; }

TEST_F(Analyses, HistoryDefaults) {
  rdres r = read(with("history{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(hiddn.irev, 1);
  EXPECT_TRUE(revlog.lrvsa);
  EXPECT_EQ(hiddn.irvsa, 1);
  EXPECT_EQ(revcmn.otlwin, 12);
  EXPECT_TRUE(r.ladj);
  EXPECT_FALSE(armalg.lmodel);
  // Naming estimates replaces the default choice: with aic alone the seasonally adjusted history
  // set by the first read is off again, and a model is asked for instead of an adjustment.
  r = read(with("history{ estimates=(aic) }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_FALSE(revlog.lrvsa);
  EXPECT_TRUE(revlog.lrvaic);
  EXPECT_EQ(hiddn.irvsa, 0);
  EXPECT_TRUE(armalg.lmodel);
  EXPECT_FALSE(r.ladj);
}

TEST_F(Analyses, HistoryArguments) {
  rdres r = read(with(
      "history{ estimates=(seasonal sadjchng trendchng fcst) sadjlags=(1 12) trendlags=(3)\n"
      " fstep=(1 12) start=1995.jan endtable=1998.dec fixmdl=yes transparent=no refresh=yes\n"
      " outlier=(remove auto) outlierwin=0 target=concurrent print=none save=sae\n"
      " savelog=(asa atr) fixreg=(td outlier) lntoutlier=no fixlntreg=yes\n"
      " additivesa=difference transformfcst=yes }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(revlog.lrvsf);
  EXPECT_TRUE(revlog.lrvch);
  EXPECT_TRUE(revlog.lrvtc);
  EXPECT_TRUE(revlog.lrvfct);
  // sadjlags and trendlags bring their estimates in.
  EXPECT_TRUE(revlog.lrvsa);
  EXPECT_TRUE(revlog.lrvtr);
  EXPECT_EQ(revtrg.nsalag, 2);
  // These arrays count from 1, so salag(2) is the second entry of sadjlags=(1 12), which is 12.
  EXPECT_EQ(revtrg.salag(2), 12);
  EXPECT_EQ(revtrg.ntrlag, 1);
  EXPECT_EQ(revcmn.nfstep, 2);
  EXPECT_EQ(revcmn.rfstep(2), 12);
  EXPECT_EQ(revcmn.rvbeg(1), 1995);
  EXPECT_EQ(revcmn.rvtbl(1), 1998);
  EXPECT_TRUE(revlog.lrvfix);
  EXPECT_FALSE(revlog.lrvtrn);
  EXPECT_TRUE(revlog.lrvrfr);
  // The pair remove and auto is kept as one code, 3.
  EXPECT_EQ(revcmn.rvotl, 3);
  // Zero is a valid window and must not fall back to the default of 12; the first refused value is
  // -1.
  EXPECT_EQ(revcmn.otlwin, 0);
  EXPECT_TRUE(revlog.lrvcnc);
  EXPECT_EQ(revcmn.nrvfx, 2);
  // The entry is a code for the regressor group, not its place in the list: outlier, second in
  // fixreg=(td outlier), is stored as 4.
  EXPECT_EQ(revcmn.rvfxrg(2), 4);
  EXPECT_FALSE(revlog.lrvxot);
  EXPECT_TRUE(revlog.lrvxfx);
  EXPECT_EQ(revcmn.rvaddf, 1);
  EXPECT_TRUE(revlog.lrvtfc);
}

// Each case holds one faulty argument. Several sit right at a limit: 841 is one past the largest
// seasonal adjustment lag of 840, and 0 is one below the smallest.
TEST_F(Analyses, HistoryBadArguments) {
  struct c {
    const char* spec;
    const char* msg;
  } cases[] = {
      {"history{ fstep=(1 121) }",
       "Entries for fstep cannot exceed the maximum value specified for \n         maxlead."},
      {"history{ fstep=0 }", "Entries for fstep must be greater than zero."},
      {"history{ sadjlags=(0) }", "Entries for sadjlags must be greater than zero."},
      {"history{ sadjlags=(841) }", "Entries for sadjlags cannot be greater than 840."},
      {"history{ trendlags=(-2) }", "Entries for trendlags must be greater than zero."},
      {"history{ outlier=(keep remove) }",
       "Cannot specify both remove and keep for the outlier argument."},
      {"history{ outlier=none }", "Available options for outlier are remove, keep or auto."},
      {"history{ outlierwin=-1 }",
       "Value of outlierwin must be an integer greater than or equal to zero."},
      {"history{ target=last }", "Available options for target are concurrent or final"},
      {"history{ fixreg=(ao) }", "Available options for fixreg are td, holiday, or user."},
      {"history{ additivesa=ratio }",
       "Available options for additivesa are difference or percent."},
      {"history{ estimates=(sadj bogus) }",
       " ERROR:  Choices of estimates are sadj, seasonal, sadjchng, trend, trendchng,\n"
       "         aic, and fcst.\n"},
      {"history{ refresh=maybe }", "Available options for refresh are no or yes"},
  };
  for (const auto& k : cases) {
    rdres r = read(with(std::string(k.spec) + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    // Looks for the message inside the error text, so whatever the reader prints around it does
    // not matter, but line breaks within a message do.
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
  }
}

TEST_F(Analyses, HistoryOfACompositeComponent) {
  // Has to be set before the read, because the warning is raised while the spec is being read.
  mq11.icmpst = 2;
  rdres r = read(with("history{ }\n"));
  // A warning only: the component is left out of the indirect history.
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(revcmn.lrvind, 0);
  EXPECT_TRUE(contains(r.err,
                  "  \n WARNING: Starting date of revisons history analysis must be specified for "
                  "all\n"
                  "          components of a composite adjustment to get a revisions history of "
                  "the\n"
                  "          indirect seasonally adjusted series.\n"
                  "  \n"
                  "          Edit all input specification files to correct this and rerun the\n"
                  "          metafile.\n"))
      << r.err;
  // The same component with a starting date: it joins the indirect history, and no warning of any
  // kind may appear.
  r = read(with("history{ start=1995.jan }\n"));
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(revcmn.lrvind, 1);
  EXPECT_FALSE(contains(r.err, "WARNING")) << r.err;
}

TEST_F(Analyses, Slidingspans) {
  // The default cutoffs by position; the odd one out, 2.0 in position 2, is the one cuttd sets.
  farr<double, 1, 5> want{{3.0, 2.0, 3.0, 3.0, 3.0}};
  rdres r = read(with("slidingspans{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(hiddn.issap, 1);
  EXPECT_TRUE(r.ladj);
  for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(r.sscut(k), want(k));
  // (An outlier spec: without outlier types searched the outlier choice of
  // the spans is cleared at the end of the file.)
  r = read(with("outlier{ }\nslidingspans{ start=1994.jan cutseas=2.5 cutchng=4 cuttd=1.5 outlier=yes\n"
                " fixmdl=clear print=none save=sfs length=60 transparent=no savelog=pct\n"
                " fixreg=(holiday user) additivesa=percent numspans=3 lntoutlier=no\n"
                " fixlntreg=no }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(sspinp.ssbeg(1), 1994);
  // Three arguments fill five cutoffs: cutseas goes to positions 1 and 3, cutchng to 4 and 5,
  // cuttd to 2.
  EXPECT_DOUBLE_EQ(r.sscut(1), 2.5);
  EXPECT_DOUBLE_EQ(r.sscut(3), 2.5);
  EXPECT_DOUBLE_EQ(r.sscut(4), 4.0);
  EXPECT_DOUBLE_EQ(r.sscut(5), 4.0);
  EXPECT_DOUBLE_EQ(r.sscut(2), 1.5);
  EXPECT_EQ(sspinp.ssotl, 2);
  EXPECT_EQ(sspinp.ssfix, 2);
  EXPECT_EQ(sspinp.lenss, 60);
  EXPECT_FALSE(sspinp.sstrns);
  EXPECT_EQ(sspinp.nssfx, 2);
  // The code of holiday, the first entry of fixreg=(holiday user).
  EXPECT_EQ(sspinp.ssfxrg(1), 2);
  // Choosing percent turns both difference flags off.
  EXPECT_FALSE(ssplog.ssdiff);
  EXPECT_FALSE(ssplog.ssdifi);
  EXPECT_EQ(sspinp.nspan, 3);
  EXPECT_FALSE(ssplog.ssxotl);
  EXPECT_FALSE(ssplog.ssxfix);
  // Lengths are given in months here, so the limits of 3 and 21 years are 36 and 252; the cases 35
  // and 253 lie just outside. Likewise 1 and 5 lie just outside the 2 to 4 spans allowed.
  struct c {
    const char* spec;
    const char* msg;
  } cases[] = {
      {"slidingspans{ length=35 }",
       "Length of sliding spans must be greater than or equal to 3 years."},
      {"slidingspans{ length=253 }",
       "Length of sliding spans must be less than or equal to 21 years."},
      {"slidingspans{ numspans=5 }", "Value of spans must be less than or equal to 4."},
      {"slidingspans{ numspans=1 }", "Value of spans must be greater than one."},
      {"slidingspans{ cutseas=0 }", "Value of cutseas must be greater than zero."},
      {"slidingspans{ cutchng=-1 }", "Value of cutchng must be greater than zero."},
      {"slidingspans{ cuttd=0 }", "Value of cuttd must be greater than zero."},
      {"slidingspans{ outlier=none }", "Available options for outlier are no, keep, or yes."},
      {"slidingspans{ fixmdl=maybe }", "Available options for fixmdl are no, clear, or yes."},
  };
  for (const auto& k : cases) {
    r = read(with(std::string(k.spec) + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
    // A refused spec must leave the analysis switched off, even though the good reads before it
    // had set this to 1.
    EXPECT_EQ(hiddn.issap, 0) << k.spec;
  }
  // The upper limit itself, 21 * 12 = 252, is accepted.
  r = read(with("slidingspans{ length=252 }\n"));
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_EQ(sspinp.lenss, 252);
}

}  // namespace
}  // namespace tvka::testing
