// The automdl, pickmdl and outlier specs.
#include <gtest/gtest.h>

#include <string>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

// Feeds short spec texts to the fixture's read() and compares the global records it fills (armamd,
// armamx, armalg, armadp, armain, cmdl) with expected values, or looks for a message in r.err.
// Here with() puts a series spec from srs() in front of the text under test, and badtab() runs
// tables of refused specs. The records are shared, so the tests with several reads count on read()
// setting defaults again and must look at the values before the next read.
std::string with(const std::string& specs, int n = 120) { return srs(n) + specs; }

// Each case: a spec text, and the message it must give.
struct bad {
  // May hold two specs split by a newline when their combination or order is what gets refused.
  const char* spec;
  // Matched as a substring of r.err, so part of the message is enough, but its spacing and line
  // breaks must agree exactly.
  const char* msg;
};

class AutoSpecs : public SpecRead {
 protected:
  // Reads head, the case and a newline for each entry, then requires both a failed read and the
  // case's message. The checks are EXPECT, so one failing entry does not stop the rest of the
  // table, and each prints its spec text to identify it.
  void badtab(const bad* cases, size_t n, const std::string& head) {
    for (size_t k = 0; k < n; ++k) {
      rdres r = read(head + cases[k].spec + "\n");
      EXPECT_FALSE(r.ok) << cases[k].spec;
      EXPECT_TRUE(contains(r.err, cases[k].msg)) << cases[k].spec << "\n" << r.err;
    }
  }
};

TEST_F(AutoSpecs, AutomdlDefaults) {
  rdres r = read(with("automdl{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(armamd.lautom);
  EXPECT_TRUE(armamd.lidiff);
  // Element 1 is the regular order and element 2 the seasonal one, in maxorder and maxdiff alike.
  EXPECT_EQ(armamd.maxorder(1), 2);
  EXPECT_EQ(armamd.maxorder(2), 1);
  EXPECT_EQ(armamd.maxdiff(1), 2);
  EXPECT_EQ(armamd.maxdiff(2), 1);
  // The default 2 differs from the 0 that exactdiff=no stores, so this field is not a plain yes/no
  // flag.
  EXPECT_EQ(armamd.exactdiff, 2);
  EXPECT_TRUE(armalg.lmodel);
  EXPECT_EQ(cmdl.armfxs, 1);
  // The tables 45 to 48 are never printed for automdl.
  for (int c = 45; c <= 48; ++c) EXPECT_FALSE(ctbllg.prttab(c)) << c;
}

TEST_F(AutoSpecs, AutomdlArguments) {
  rdres r = read(with("automdl{ maxorder=(3, ) diff=(1 1) ub1=1.1 ub2=0.9 cancel=0.2\n"
                      " print=none savelog=amd balanced=yes exactdiff=no hrinitial=yes\n"
                      " armalimit=1.5 percentrse=1.1 reducecv=0.2 ljungboxlimit=0.99\n"
                      " acceptdefault=yes noautooutlier=tramo urfinal=1.2 firstar=3\n"
                      " checkmu=no mixed=no rejectfcst=yes fcstlim=100 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armamd.maxorder(1), 3);
  // The place after the comma in maxorder=(3, ) is empty, so the seasonal order keeps its default
  // of 1.
  EXPECT_EQ(armamd.maxorder(2), 1);
  // Fixed differencing orders: not identified.
  EXPECT_FALSE(armamd.lidiff);
  // diff shares its storage with maxdiff: diff=(1 1) replaces the default (2, 1) by (1, 1), and
  // lidiff tells fixed orders from maxima.
  EXPECT_EQ(armamd.maxdiff(1), 1);
  EXPECT_EQ(armamd.maxdiff(2), 1);
  EXPECT_DOUBLE_EQ(armamd.ub1, 1.1);
  EXPECT_DOUBLE_EQ(armamd.ub2, 0.9);
  EXPECT_DOUBLE_EQ(armamd.cancel, 0.2);
  EXPECT_TRUE(armamd.balanced);
  EXPECT_EQ(armamd.exactdiff, 0);
  EXPECT_TRUE(armamd.hrinitial);
  EXPECT_DOUBLE_EQ(armamd.armalimit, 1.5);
  EXPECT_DOUBLE_EQ(armamd.percentrse, 1.1);
  EXPECT_DOUBLE_EQ(armamd.reducecv, 0.2);
  EXPECT_DOUBLE_EQ(armamd.ljungboxlimit, 0.99);
  EXPECT_TRUE(armamd.acceptdefault);
  // The choices are same and tramo, and tramo clears the flag; yes is refused in the table of bad
  // arguments.
  EXPECT_FALSE(armamd.noautooutlier);
  EXPECT_DOUBLE_EQ(armamd.urfinal, 1.2);
  EXPECT_EQ(armamd.firstar, 3);
  EXPECT_FALSE(armamd.checkmu);
  EXPECT_FALSE(armamd.mixed);
  EXPECT_TRUE(armamd.rejectfcst);
  EXPECT_DOUBLE_EQ(armamd.fcstlim, 100.0);
}

TEST_F(AutoSpecs, AutomdlBadArguments) {
  // Many entries sit on or just past a limit. The limits of ub1 and ub2 are strict, so exactly 1.0
  // is refused for both, while fcstlim=100 is accepted in the test above and 101 is refused here.
  static const bad cases[] = {
      {"automdl{ maxorder=(5 1) }", "Regular orders must be less than or equal to 4."},
      {"automdl{ maxorder=(2 3) }", "Seasonal orders must be less than or equal to 2."},
      {"automdl{ maxorder=(-1 1) }", "AR and MA orders must be greater than or equal to zero."},
      {"automdl{ maxorder=(2) }", "Two values are needed (or use a comma as place holder)."},
      {"automdl{ maxdiff=(3 1) }",
       "Maximum order of regular differencing must be less than or equal to 2."},
      {"automdl{ maxdiff=(1 2) }",
       "Maximum order of seasonal differencing must be less than or equal to \n         1."},
      {"automdl{ maxdiff=(1) }", "Two values are needed."},
      {"automdl{ maxdiff=(0 1) }",
       " ERROR: Maximum order for automatic difference selection procedure cannot\n"
       "        be set to zero.\n"},
      {"automdl{ diff=(3 0) }", "Order of regular differencing must be less than or equal to 2."},
      {"automdl{ diff=(-1 0) }", "Order of differencing specified must be greater than zero."},
      {"automdl{ ub1=1.0 }", "Initial unit root limit must be greater than one."},
      {"automdl{ ub2=1.0 }", "Final unit root limit must be lessthan one."},
      {"automdl{ ub2=0 }", "Final unit root limit must be greater than zero."},
      {"automdl{ cancel=0 }", "Cancelation limit must be greater than zero."},
      {"automdl{ reducecv=0 }", "Percent reduction in critical value must be greater than zero."},
      {"automdl{ reducecv=1 }", "Percent reduction in critical value cannot be greater than 1."},
      {"automdl{ ljungboxlimit=1 }", "Ljung-Box Q probability limit must be less than one."},
      {"automdl{ armalimit=0 }", "Final limit for ARMA t-value must be greater than zero."},
      {"automdl{ percentrse=-1 }", "Percentrse must be greater than zero."},
      {"automdl{ urfinal=0.5 }", "Unit root limit for final model must be greater than one."},
      {"automdl{ firstar=5 }", "Value of firstar must be 2, 3 or 4."},
      {"automdl{ fcstlim=-1 }", "Forecast error limit cannot be less than zero."},
      {"automdl{ fcstlim=101 }", "Forecast error limit cannot be greater than 100."},
      {"automdl{ exactdiff=maybe }", "Available options for exactdiff are yes, first or no."},
      {"automdl{ noautooutlier=yes }", "Available options for noautooutlier are same or tramo."},
      {"automdl{ balanced=maybe }", "Available options for balanced are yes or no."},
  };
  // The count must be taken here, where cases is still an array; inside badtab() it is a pointer
  // and sizeof would give the pointer's size.
  badtab(cases, sizeof cases / sizeof cases[0], srs(120));
}

TEST_F(AutoSpecs, DiffAndMaxdiffTogetherKeepMaxdiff) {
  // Both orders are read because the arguments share the same fields, and the one read last could
  // otherwise overwrite the other.
  for (const char* spec : {"automdl{ diff=(1 1) maxdiff=(2 0) }", "automdl{ maxdiff=(2 0) diff=(1 1) }"}) {
    rdres r = read(with(std::string(spec) + "\n"));
    EXPECT_TRUE(contains(r.err,
                    " NOTE: Arguments diff and maxdiff are both specified;\n"
                    "       only maxdiff will be used.\n"))
        << spec << r.err;
    EXPECT_EQ(armamd.maxdiff(1), 2) << spec;
    // The seasonal 0 can come from maxdiff=(2 0) alone, since diff=(1 1) would have left 1 here.
    EXPECT_EQ(armamd.maxdiff(2), 0) << spec;
    // Identification stays on although diff was given, because a diff that is set aside must not
    // fix the orders.
    EXPECT_TRUE(armamd.lidiff) << spec;
  }
}

TEST_F(AutoSpecs, Pickmdl) {
  rdres r = read(with("pickmdl{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // A question mark in the first character marks that no model file was named.
  EXPECT_EQ(armamx.mdlfile(1), '?');
  EXPECT_TRUE(armamx.lautox);
  EXPECT_TRUE(armalg.lmodel);
  EXPECT_TRUE(armamx.pickfirst);
  r = read(with("pickmdl{ mode=both file='models.mdl' qlim=10 fcstlim=20 bcstlim=25\n"
                " overdiff=0.95 print=none method=best outofsample=yes identify=all\n"
                " savelog=amd }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // The name is held in a character field with its own length, so the comparison takes exactly the
  // 10 characters of "models.mdl".
  EXPECT_EQ(std::string(armamx.mdlfile.c, 10), "models.mdl");
  EXPECT_DOUBLE_EQ(armamx.qlim, 10.0);
  EXPECT_DOUBLE_EQ(armamx.fcstlimit, 20.0);
  EXPECT_DOUBLE_EQ(armamx.bcstlimit, 25.0);
  EXPECT_DOUBLE_EQ(armamx.overdiff, 0.95);
  EXPECT_FALSE(armamx.pickfirst);
  EXPECT_FALSE(armamx.idfirst);
  EXPECT_TRUE(armamx.outofsample);
  // The one argument outofsample=yes has to reach two records, armamx and armalg.
  EXPECT_TRUE(armalg.lotsmp);
  // The last four entries pair specs that exclude each other. automdl and pickmdl are tried in
  // both orders, as the clash must be found whichever is read first.
  static const bad cases[] = {
      {"pickmdl{ qlim=100.5 }", "Ljung-Box Q limit cannot be greater than 100."},
      {"pickmdl{ qlim=-1 }", "Ljung-Box Q limit cannot be less than zero."},
      {"pickmdl{ bcstlim=101 }", "Backcast error limit cannot be greater than 100."},
      {"pickmdl{ overdiff=1.5 }", "Overdifferencing limit cannot be greater than one."},
      {"pickmdl{ mode=auto }", "The automatic modelling options are fcst or both."},
      {"pickmdl{ method=last }", "Choices are BEST or FIRST."},
      {"pickmdl{ identify=some }", "Choices are ALL or FIRST."},
      {"arima{ model=(0 1 1) }\npickmdl{ }",
       "Cannot specify arima and pickmdl spec in the same input file."},
      {"automdl{ }\npickmdl{ }", "Cannot specify automdl and pickmdl spec in the same input file."},
      {"pickmdl{ }\nautomdl{ }", "Cannot specify automdl and pickmdl spec in the same input file."},
      {"automdl{ }\narima{ model=(0 1 1) }",
       "Cannot specify arima and automdl spec in the same input file."},
  };
  badtab(cases, sizeof cases / sizeof cases[0], srs(120));
}

TEST_F(AutoSpecs, OutlierDefaultsAndTypes) {
  rdres r = read(with("outlier{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(armalg.ltstao);
  EXPECT_TRUE(armalg.ltstls);
  EXPECT_FALSE(armalg.ltsttc);
  EXPECT_TRUE(armalg.laddon);
  EXPECT_TRUE(armalg.lmodel);
  // The flag returned by read() is separate from armalg.lmodel: an outlier spec alone sets the
  // latter and leaves this one false.
  EXPECT_FALSE(r.lmodel);
  // dnotst is the marker for a critical value that was not given.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(armadp.otlcv(k), dnotst);
  // Types are applied from left to right and none clears what came before: (none, ls) ends with ls
  // alone, while (ao none) ends with nothing. Naming tc by itself also drops the default ao and
  // ls.
  struct c {
    const char* types;
    bool ao, ls, tc;
  } cases[] = {{"tc", false, false, true},
               {"(none, ls)", false, true, false},
               {"(all)", true, true, true},
               {"(ao none)", false, false, false}};
  for (const auto& k : cases) {
    r = read(with(std::string("outlier{ types=") + k.types + " }\n"));
    ASSERT_TRUE(r.ok) << k.types << r.err;
    EXPECT_EQ(armalg.ltstao, k.ao) << k.types;
    EXPECT_EQ(armalg.ltstls, k.ls) << k.types;
    EXPECT_EQ(armalg.ltsttc, k.tc) << k.types;
  }
}

TEST_F(AutoSpecs, OutlierArguments) {
  rdres r = read(with("outlier{ critical=3.5 method=addall lsrun=7 span=(,1995.dec)\n"
                      " print=none save=fts tcrate=0.6 criticalalpha=0.10\n"
                      " defaultcritical=ljung almost=0.8 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // A single critical value is spread over all three elements.
  for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(armadp.otlcv(k), 3.5);
  EXPECT_FALSE(armalg.laddon);
  EXPECT_EQ(armain.lsrun, 7);
  // The start is left open in span=(,1995.dec), so it is filled with the series start, January
  // 1990; the end is the date given.
  EXPECT_EQ(armain.bgotl(1), 1990);
  EXPECT_EQ(armain.bgotl(2), 1);
  EXPECT_EQ(armain.endotl(1), 1995);
  EXPECT_EQ(armain.endotl(2), 12);
  EXPECT_DOUBLE_EQ(cmdl.tcrate, 0.6);
  EXPECT_DOUBLE_EQ(armadp.cralfa, 0.10);
  EXPECT_TRUE(armalg.lcvljg);
  EXPECT_DOUBLE_EQ(armadp.almost, 0.8);
  r = read(with("outlier{ critical=(, 4.0, ) }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // Empty places in the list keep the marker, unlike the single value above that fills all three.
  EXPECT_EQ(armadp.otlcv(1), dnotst);
  EXPECT_DOUBLE_EQ(armadp.otlcv(2), 4.0);
  EXPECT_EQ(armadp.otlcv(3), dnotst);
  // Without span the model span is copied into the outlier span.
  r = read(with("outlier{ }\n"));
  // 120 months from January 1990 end in December 1999, so the outlier span ends in 1999. The 1995
  // given in the first read must not linger.
  EXPECT_EQ(armain.endotl(1), 1999);
  // The first entries step just past values accepted above: lsrun=7 and criticalalpha=0.10 pass, 8
  // and 0.11 do not. The span ending in January 2001 fails because the series ends in December
  // 1999.
  static const bad cases[] = {
      {"outlier{ lsrun=8 }", "Lsrun must be less than or equal to seven."},
      {"outlier{ lsrun=-1 }", "Lsrun must be greater than or equal to zero."},
      {"outlier{ criticalalpha=0.11 }", "Value of criticalalpha must be between 0 and 0.10."},
      {"outlier{ criticalalpha=0 }", "Value of criticalalpha must be between 0 and 0.10."},
      {"outlier{ almost=0 }", "Value of almost must be greater than 0."},
      {"outlier{ tcrate=1 }", "Value of tcrate must be between 0 and 1."},
      {"outlier{ types=(ao bogus) }",
       "Choices of outlier types to identify are NONE, AO, LS, TC, and ALL"},
      {"outlier{ method=one }", "Choices are ADDONE or ADDALL"},
      {"outlier{ defaultcritical=tramo }", "Choices are ljung or corrected"},
      {"outlier{ span=(1995.jan) }", "Need two dates for the span or use a comma as a place holder."},
      {"outlier{ span=(1995.jan, 2001.jan) }", "Span not within the series"},
      {"regression{ tcrate=0.3 }\noutlier{ tcrate=0.5 }",
       "Cannot specify tcrate in both the regression and outlier specs"},
  };
  badtab(cases, sizeof cases / sizeof cases[0], srs(120));
  // The model span limits the outlier span too.
  r = read(srs(120, "modelspan=(1991.jan, )") + "outlier{ span=(1990.jun, ) }\n");
  // June 1990 lies inside the series but before the model span's start in January 1991, so the
  // series limits alone would not catch it.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Span not within the model span")) << r.err;
  EXPECT_TRUE(contains(r.err, "outlier test span start date, 1990.Jun, must begin on or after")) << r.err;
  // The outlier span given stands after the series spec copies the model
  // span.
  r = read("outlier{ span=(1992.jan, ) }\n" + srs(120));
  // Specs are handled in the order written, so a series spec that follows does not help an outlier
  // spec that needs its dates.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Need to specify a series to identify outliers")) << r.err;
}

}  // namespace
}  // namespace tvka::testing
