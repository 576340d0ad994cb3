// What the end of the spec file does with the regression model (the
// length-of-period regressors under a transformation) and the notes of the
// stages this version does not carry out.
#include <gtest/gtest.h>

#include <string>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/regarima/efflist.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using Stages = SpecRead;

// The first note was the model's, which is estimated now, the second
// automatic modelling's and the third the outlier search's, which run
// now: they are never written.
const char* const notes[5][2] = {
    {" NOTE: This version of the program does not estimate the regARIMA model;\n",
     "       the specs of the model were read and checked, but are not carried out.\n"},
    {" NOTE: This version of the program does not choose the ARIMA model\n",
     "       automatically; the automdl or pickmdl spec was read and checked only.\n"},
    {" NOTE: This version of the program does not search for outliers;\n",
     "       the outlier spec was read and checked only.\n"},
    {" NOTE: This version of the program does not carry out the irregular-component\n",
     "       regression; the lntregression spec was read and checked only.\n"},
    {" NOTE: This version of the program does not accumulate composite series;\n",
     "       the composite type of this series was read and checked only.\n"},
};

TEST_F(Stages, EachStageNotBuiltIsNotedOnce) {
  struct c {
    std::string text;
    bool want[5];
  } cases[] = {
      {srs(120), {false, false, false, false, false}},
      {srs(120) + "lnt{ }\n", {false, false, false, false, false}},
      {srs(120) + "automdl{ }\n", {false, false, false, false, false}},
      {srs(120) + "pickmdl{ }\n", {false, false, false, false, false}},
      {srs(120) + "outlier{ }\n", {false, false, false, false, false}},
      // the irregular-component regression is carried out: no note
      {srs(120) + "lntregression{ variables=td }\n", {false, false, false, false, false}},
      // the composite accumulation is carried out: no note
      {srs(120, "comptype=add") + "lnt{ }\n", {false, false, false, false, false}},
      {srs(120) + "regression{ variables=td }\narima{ model=(0 1 1) }\ncheck{ }\n",
       {false, false, false, false, false}},
  };
  for (const auto& k : cases) {
    rdres r = read(k.text);
    ASSERT_TRUE(r.ok) << k.text << r.err;
    for (int s = 0; s < 5; ++s) {
      const std::string note = std::string(notes[s][0]) + notes[s][1];
      const size_t at = r.err.find(note);
      EXPECT_EQ(at != std::string::npos, k.want[s]) << k.text << "\nnote " << s << "\n" << r.err;
      if (at != std::string::npos) {
        EXPECT_EQ(at, r.err.rfind(note));
      }
      EXPECT_EQ(r.scr.find(note) != std::string::npos, k.want[s]) << k.text;
    }
  }
  // With input errors the run is refused and no stage is noted.
  rdres r = read(srs(120) + "automdl{ firstar=9 }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(contains(r.err, "NOTE: This version")) << r.err;
}

TEST_F(Stages, LengthOfPeriodRegressorsAtTheEndOfTheFile) {
  // A transformation: the leap year leaves the regression and becomes a
  // prior adjustment.
  rdres r = read(srs(120) + "transform{ function=log }\nregression{ variables=td }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cols(), "Mon|Tue|Wed|Thu|Fri|Sat");
  EXPECT_EQ(pradj.adjtyp, 4);
  // With a trend adjustment the prior adjustment is the length of month.
  r = read(srs(120) + "transform{ function=log }\nregression{ variables=td }\nlnt{ type=trend }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(pradj.adjtyp, 2);
  // No transformation: the leap year stays, or with a trend adjustment is
  // rewritten as the length of month.
  r = read(srs(120) + "regression{ variables=td }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cols(), "Mon|Tue|Wed|Thu|Fri|Sat|Leap Year");
  r = read(srs(120) + "regression{ variables=td }\nlnt{ type=trend }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(cols(), "Mon|Tue|Wed|Thu|Fri|Sat|Length-of-Month");
  EXPECT_EQ(cmdl.coltyp(7), PRGTLM);
  EXPECT_EQ(grptitle(2), "Length-of-Month");
  // A length-of-period prior adjustment with td conflicts.
  r = read(srs(120) + "transform{ function=log adjust=lom }\nregression{ variables=td }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, " ERROR: Length-of-month prior adustment requested in transform spec"))
      << r.err;
}

TEST_F(Stages, TailDerivesTheModelSettings) {
  // The TC rate for a quarterly model, the fix choice from the fixed state.
  rdres r = read("series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16) }\n"
                 "regression{ variables=const b=(1f) }\narima{ model=(0 1 1) ma=(0.5f) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_NEAR(cmdl.tcrate, 0.343, 1e-12);
  EXPECT_EQ(cmdl.regfxs, 3);
  EXPECT_EQ(cmdl.armfxs, 3);
  EXPECT_EQ(cmdl.fixopt, 3);
}

}  // namespace
}  // namespace tvka::testing
