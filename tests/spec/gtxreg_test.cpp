// The lntregression spec: its arguments, its end steps, and the driver's
// keeping of the regARIMA model while the spec builds its own.
#include <gtest/gtest.h>

#include <string>

#include "records/regarima.h"
#include "records/spec.h"
#include "store/loadxr.h"
#include "tests/regarima/efflist.h"
#include "tests/spec/specread.h"
#include "tests/util/spnset.h"

namespace tvka::testing {
namespace {

// Adds one thing to the common fixture: the state of the irregular-component regression starts at
// 0. The tests check the value a read leaves there, 1 for a plain spec and 2 for a first pass, so
// a value left by an earlier test must not be taken for a result.
class Lntreg : public SpecRead {
 protected:
  void SetUp() override {
    // The common set-up runs first, so that the 0 set after it is what the test starts from.
    SpecRead::SetUp();
    spnset(hiddn.ixreg, 0);
  }
};

// Puts a series ahead of the specs under test. The default of 120 months runs from January 1990 to
// December 1999, which the expected span ends below rely on.
std::string with(const std::string& specs, int n = 120, const std::string& sextra = "") {
  return srs(n, sextra) + specs;
}

// Writes v(1) to v(n), twelve to a line. The index starts at 1, so with i % 2 the first value is 1
// and the second 0.
std::string vals(int n, int (*v)(int)) {
  std::string d;
  for (int i = 1; i <= n; ++i) d += std::to_string(v(i)) + (i % 12 == 0 ? "\n" : " ");
  return d;
}

// Gives nearly every argument a value in one spec and checks where each is stored. The user data
// hold 132 values, a year more than the series.
TEST_F(Lntreg, EveryArgumentIsStored) {
  rdres r = read(with(
      "lntregression{ variables=(td easter[8] ao1992.jun) user=(h1) start=1990.jan\n"
      " data=(" + vals(132, [](int i) { return i % 2; }) + ")\n"
      " usertype=holiday sigma=2.5 critical=3.8 outliermethod=addall\n"
      " aictest=(td easter user) tdprior=(1 1 1 1 1 0.5 0.5) holidaynonlin=yes eastermeans=no\n"
      " forcecal=yes span=(1991.jan,) outlierspan=(1992.jan, 1998.dec) aicdiff=2.0\n"
      " savelog=ats centeruser=mean reweight=yes criticalalpha=0.01 defaultcritical=ljung\n"
      " prior=yes almost=1.0 print=none }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err;
  EXPECT_TRUE(r.ladj);
  // The model went to the store; the regARIMA model stays empty.
  EXPECT_EQ(cmdl.nreg, 0);
  // The ten columns are seven for td and one each for easter[8], the outlier and h1.
  EXPECT_EQ(clntrg.xnreg, 10);
  EXPECT_EQ(clntrg.xcnts(3), 5);
  EXPECT_EQ(usrxrg.nusrx, 1);
  EXPECT_EQ(usrxrg.nusrxo, 132);
  EXPECT_EQ(usrxrg.usrxty(1), PRGUHL);
  EXPECT_EQ(clntrg.xnusty, 1);
  EXPECT_DOUBLE_EQ(cxropt.sigxrg, 2.5);
  EXPECT_DOUBLE_EQ(cxropt.critxr, 3.8);
  EXPECT_TRUE(lxropt.xrotl);
  EXPECT_FALSE(clntfc.xaddon);
  // The three names in aictest each set a field of their own.
  EXPECT_EQ(cxropt.aictd, 1);
  EXPECT_TRUE(lxropt.aicxe);
  EXPECT_TRUE(lxropt.aicxu);
  // The weights are stored in the order given; the sixth is the first that is not 1.
  EXPECT_DOUBLE_EQ(cxropt.tdprwt(6), 0.5);
  EXPECT_TRUE(lxropt.hlnonl);
  EXPECT_FALSE(lxropt.easmns);
  EXPECT_TRUE(lxropt.frccal);
  EXPECT_EQ(cxropt.xspnb(1), 1991);
  // The second place of the span is empty, so the end comes from the series: December 1999.
  EXPECT_EQ(cxropt.xspne(1), 1999);
  EXPECT_EQ(cxropt.xspne(2), 12);
  EXPECT_EQ(cxropt.xotlb(1), 1992);
  EXPECT_EQ(cxropt.xotle(1), 1998);
  EXPECT_DOUBLE_EQ(clntrg.xaicdf, 2.0);
  EXPECT_TRUE(lxropt.reweit);
  EXPECT_DOUBLE_EQ(clntrg.xcralf, 0.01);
  EXPECT_TRUE(lxropt.dfljng);
  EXPECT_DOUBLE_EQ(clntrg.xalmst, 1.0);
  EXPECT_TRUE(lxropt.hastd);
  EXPECT_TRUE(lxropt.hashol);
  EXPECT_TRUE(lxropt.axrtd);
  EXPECT_TRUE(lxropt.axrhol);
  // prior=yes: the first pass; the tail keeps it (no regARIMA model).
  EXPECT_EQ(hiddn.ixreg, 2);
  // The user values were centred.
  double s = 0;
  // The data alternate between 1 and 0, so their mean is 0.5 and the centred values are 0.5 and
  // -0.5. Without centring the sum would be 66, not 0.
  for (int i = 1; i <= 132; ++i) s += clntrg.xusrdt(i);
  EXPECT_NEAR(s, 0.0, 1e-9);
}

// Both specs build a model with the same reader, so each must leave the other's columns alone. The
// two orders are tried because the regression model may already be filled, or still be empty, when
// lntregression is read.
TEST_F(Lntreg, TheRegarimaModelIsKept) {
  const std::string a = "regression{ variables=(const ao1993.mar) b=(1.5 2.5f) }\n";
  const std::string b = "lntregression{ variables=(td labor[8]) }\n";
  for (const std::string& text : {with(a + b), with(b + a)}) {
    rdres r = read(text);
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(cols(), "Constant|AO1993.mar");
    EXPECT_EQ(grps(), "Constant(1..1)|AO1993.mar(2..2)");
    EXPECT_DOUBLE_EQ(cmdldt.b(2), 2.5);
    EXPECT_TRUE(cmdl.colfix(2));
    // One of the two coefficients is fixed, by the f after 2.5, which gives the mixed state 2.
    EXPECT_EQ(cmdl.regfxs, 2);
    // The td variable was given to lntregression only, so the trading day flag of the regARIMA
    // model must stay off.
    EXPECT_FALSE(cpktd.tdon);
    // The irregular-regression model holds only its own spec's columns.
    EXPECT_EQ(clntrg.xnreg, 8);
    EXPECT_EQ(std::string(cmnttx.xcolt.c, 3), "Mon");
    EXPECT_EQ(cxpktd.xpktd(6), 1);
    EXPECT_EQ(hiddn.ixreg, 2);  // the regARIMA model comes after a first pass
  }
}

// A zero year names the month alone, and the year is the latest one whose December still lies
// within the data. The 126 months stop in June 2000, before that year's December.
TEST_F(Lntreg, SpanWithAZeroYear) {
  rdres r = read(with("lntregression{ variables=td span=(,0.dec) }\n", 126));
  ASSERT_TRUE(r.ok) << r.err;
  // The span ends in 2000.jun: the regression span ends in 1999.dec.
  EXPECT_EQ(cxropt.xspne(1), 1999);
  EXPECT_EQ(cxropt.xspne(2), 12);
  EXPECT_EQ(cxropt.xspnmo, 12);
}

// Follows the state and the choice of factors to apply through several reads: 1 for a plain spec,
// 2 with prior=yes.
TEST_F(Lntreg, StateAndApplication) {
  rdres r = read(with("lntregression{ variables=td critical=0 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(hiddn.ixreg, 1);
  EXPECT_TRUE(lxropt.axrtd);
  EXPECT_FALSE(lxropt.axrhol);
  EXPECT_EQ(cxropt.xaphol, 0);
  // A critical value of 0 is accepted as a request without a number: the outlier search is on, but
  // the value stays unset. A negative one is refused, as the table of bad arguments shows.
  EXPECT_EQ(cxropt.critxr, dnotst);
  EXPECT_TRUE(lxropt.xrotl);
  r = read(with("lntregression{ variables=td prior=yes }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(hiddn.ixreg, 2);
  // noapply of the only factor applied, with no prior weights.
  r = read(with("lntregression{ variables=td noapply=td }\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err,
                  " ERROR: Must adjust for either trading day or holiday in the lntregression "
                  "spec.\n"))
      << r.err;
  // The prior weights are themselves something to adjust for, so the same noapply is now accepted.
  r = read(with("lntregression{ variables=td noapply=td tdprior=(1 1 1 1 1 1 1) }\n"));
  EXPECT_TRUE(r.ok) << r.err;
}

// Each case breaks one rule in a file that otherwise has a sound series. Several sit just past a
// limit: six weights where seven are needed, 6 decimals where 5 is the most, and spans from 1989
// for a series that starts in 1990.
TEST_F(Lntreg, BadArguments) {
  struct c {
    std::string spec;
    const char* msg;
  } cases[] = {
      {"lntregression{ variables=td tdprior=(1 1 1 1 1 1) }",
       "Must have seven prior trading day weights."},
      {"lntregression{ variables=td sigma=0 }",
       "Trading day sigma limit must be greater than zero."},
      {"lntregression{ variables=td critical=-1 }",
       "Critical value for outlier detection must be greater than zero."},
      {"lntregression{ variables=td aictest=(td tdstock) }",
       "Can only specify one type of trading day in aictest."},
      {"lntregression{ variables=td aictest=(lom) }",
       "Choices for aictest are td, tdstock, easter and user."},
      {"lntregression{ variables=td noapply=(ao) }", "Choices are TD or HOLIDAY."},
      {"lntregression{ variables=td umprecision=6 }",
       "Number of input decimals must be between 0 and 5, inclusive"},
      {"lntregression{ variables=td span=(1991.jan) }",
       " ERROR:  Need two dates for the irregular component regression span or\n"
       "        use a comma as a place holder.\n"},
      {"lntregression{ variables=td span=(1989.jan, ) }",
       "Irregular component regression spannot within the span of available"},
      {"lntregression{ variables=td outlierspan=(1989.jan, ) }", "Span not within the series"},
      {"lntregression{ variables=td umdata=(1 2 3) }",
       "  \n ERROR: User-defined mean can only be specified if\n"
       "        user defined regressors are also present.\n \n"},
      {"lntregression{ user=(h1) usertype=(lom) data=(" + vals(120, [](int) { return 1; }) + ") }",
       "Improper entry for usertype.  See Section 7 of Reference Manual."},
      {"lntregression{ variables=td criticalalpha=0.2 }",
       "Value of criticalalpha must be between 0 and 0.10."},
      {"lntregression{ variables=td prior=maybe }", "Choices for prior are yes or no."},
      {"lntregression{ variables=(td holiday) }",
       "Irregular Component Regression variable name \"holiday\" not found"},
      {"lntregression{ user=(h1 h2) }",
       "  \n ERROR: Need to specify both user-defined irregular component\n"
       "        regression variables and X-matrix.\n"},
      {"lntregression{ variables=(td labor[8]) user=(h1) usertype=holiday "
       "data=(" + vals(120, [](int) { return 1; }) + ") umdata=(" +
           vals(120, [](int) { return 0; }) + ") noapply=holiday }",
       " ERROR: Cannot specify noapply when user-defined mean is also present.\n"},
  };
  // The reads share one fixture, with no set-up between them, so each read has to clear what the
  // refused one before it left. The message is looked for as a part of the error text, which may
  // hold further lines.
  for (const auto& k : cases) {
    rdres r = read(with(k.spec + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
  }
}

}  // namespace
}  // namespace tvka::testing
