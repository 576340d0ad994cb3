// Edge cases of the spec-file driver and its handlers: empty places in
// lists, names of periods, the derived defaults of the tail.
#include <gtest/gtest.h>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"
#include "tests/util/runtool.h"

namespace tvka::testing {
namespace {

using DriverEdges = SpecRead;

const std::string mser = srs(48);

TEST_F(DriverEdges, SigmaLimitsWithAnEmptyPlace) {
  struct {
    const char* arg;
    double lo, hi;
  } cases[] = {{"(,2.0)", 1.5, 2.0}, {"(1.0,)", 1.0, 2.5}, {"(1.2 2.2)", 1.2, 2.2}};
  for (const auto& c : cases) {
    rdres r = read(mser + "lnt{ sigmalim=" + c.arg + " }\n");
    ASSERT_TRUE(r.ok) << c.arg << r.err;
    EXPECT_DOUBLE_EQ(optxdp.siglo, c.lo) << c.arg;
    EXPECT_DOUBLE_EQ(optxdp.sighi, c.hi) << c.arg;
  }
}

TEST_F(DriverEdges, SigmavecNamesOfMonths) {
  rdres r = read(mser + "lnt{ sigmavec=(january, mar may) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(cxtrm.sigvec(i), i == 1 || i == 3 || i == 5) << i;
}

TEST_F(DriverEdges, TailWithoutRegressionTakesEffectsOutOfTheModel) {
  rdres r = read(mser + "lnt{ }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(r.ladj);
  EXPECT_FALSE(r.lmodel);
  EXPECT_EQ(lntadj.adjtd, 0);
  EXPECT_EQ(lntadj.adjhol, 0);
  EXPECT_EQ(lntadj.adjao, 0);
  EXPECT_EQ(lntadj.adjls, 0);
  EXPECT_EQ(lntadj.adjtc, 0);
  EXPECT_EQ(lntadj.adjsea, 0);
  EXPECT_EQ(lntadj.adjusr, 0);
  EXPECT_FALSE(lntadj.adjxhl);
  EXPECT_EQ(fctcmn.nfcst, 0);
  EXPECT_EQ(fctcmn.nbcst, 0);
  EXPECT_EQ(optxin.kmodus, 0);
  r = read(mser + "lnt{ lnteaster=yes }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(lntadj.adjxhl);
  EXPECT_EQ(optxin.keaston, 1);
}


// A composite spec refused for its state is still read: an error in its own
// arguments is listed too, whichever state refused it.
TEST_F(DriverEdges, RefusedCompositeSpecIsStillRead) {
  struct {
    i32 state;
    const char* refusal;
  } cases[] = {{0, "No component series were specified for composite adjustment."},
               {-1, "Error(s) were found while executing the spec file(s) of component"}};
  for (const auto& c : cases) {
    mq11.icmpst = c.state;
    rdres r = read("composite{ title=\"total\" decimals 2 }\n");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(contains(r.err, c.refusal)) << r.err;
    EXPECT_TRUE(contains(r.err, " ERROR:   Expected \"=\" but found \"2\"")) << c.state << r.err;
  }
  mq11.icmpst = 0;
}

// An empty list is read without failing and accepts nothing: the argument
// keeps its default and the line of valid choices, written only when the
// reader failed, stays out.
TEST_F(DriverEdges, EmptyChoiceListWritesNoListOfChoices) {
  struct {
    std::string text;
    const char* line;
  } cases[] = {
      {srs(24, "spectrumseries=()"), "Valid entries for spectrumseries"},
      {mser + "lnt{ mode=() }\n", "mult, add, logadd or pseudoadd."},
      {mser + "lnt{ extremeadj=() }\n", "std, wmad, wmadlog, tau, taulog."},
      {mser + "lnt{ seasonalma=() }\n", "Valid choices of seasonal filter"},
      {mser + "lnt{ sigmavec=() }\n", "Valid choices for sigmavec"},
  };
  for (const auto& c : cases) {
    rdres r = read(c.text);
    EXPECT_TRUE(r.ok) << c.text << r.err;
    EXPECT_FALSE(contains(r.err, c.line)) << c.text << r.err;
    EXPECT_FALSE(contains(r.scr, c.line)) << c.text << r.scr;
  }
  EXPECT_EQ(optxin.kxtrm, 0);
  // A value outside the list still gets the line.
  rdres r = read(mser + "lnt{ mode=none }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "\n        mult, add, logadd or pseudoadd.\n")) << r.err;
}

// ---------------------------------------------------------------- whole runs

using namespace tvka::runtest;

// The continuation lines of the handlers' messages, as the error file holds
// them: each line, its indent and the line before it.
TEST(DriverEdgesRun, ContinuationLinesOfTheHandlersMessages) {
  tmpdir t;
  write(t / "x.spc",
        "series{ start=1990.jan spectrumseries=b2\n"
        " data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24) }\n"
        "transform{ file=('a.dat' 'b.dat') }\n"
        "lnt{ mode=bogus extremeadj=huber }\n"
        "lnt{ }\n");
  result r = run(t.dir, {"x", "-v"});
  const std::string err = slurp(t / "x.err");
  const char* blocks[] = {
      " ERROR:  Improper entry found for the spectrumseries argument.\n"
      "         Valid entries for spectrumseries are a1, a19, b1, e1, original,\n"
      "         outlieradjoriginal, adjoriginal, or modoriginal.\n",
      "\n ERROR: If more than one prior adjustment factor is read in, a type must\n"
      "        be specified for each.\n",
      " ERROR:  Improper seasonal adjustment mode: valid choices for mode are\n"
      "        mult, add, logadd or pseudoadd.\n",
      " ERROR:  Improper Lunet outlier option: valid choices for extremeadj are\n"
      "        std, wmad, wmadlog, tau, taulog.\n",
  };
  for (const char* b : blocks) EXPECT_TRUE(contains(err, b)) << b << "\n" << err;
  const std::string all = join(r.out);
  for (const char* b : blocks) EXPECT_TRUE(contains(all, b)) << b << "\n" << all;
  EXPECT_TRUE(contains(all, "**Correct input and rerun x.spc**")) << all;
}

TEST(DriverEdgesRun, SeasonalFilterCountAndSigmavecMessages) {
  tmpdir t;
  write(t / "x.spc",
        "series{ start=1990.1 period=4\n"
        " data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20) }\n"
        "lnt{ seasonalma=(s3x3 s3x9 s3x1)\n"
        " sigmavec=(jan q2) seasonalma=s3x7 }\n");
  result r = run(t.dir, {"x", "-v"});
  const std::string err = slurp(t / "x.err");
  EXPECT_TRUE(contains(err,
                  " Line    3:  lnt{ seasonalma=(s3x3 s3x9 s3x1)\n"
                  "                             ^\n"
                  " ERROR:  Specify either 1 or 4 seasonal filters (or use a comma as a\n"
                  "        place holder).\n"))
      << err;
  EXPECT_TRUE(contains(err, " ERROR:  Entry for sigmavec not valid for quarterly data.\n")) << err;
  EXPECT_TRUE(contains(err, " ERROR:  Argument name \"seasonalma\" also found on line 3")) << err;
}

}  // namespace
}  // namespace tvka::testing
