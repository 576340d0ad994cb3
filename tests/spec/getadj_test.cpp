// The transform spec: the transformation, the predefined prior adjustment,
// and the user factors given inline or by file.
#include <gtest/gtest.h>

#include <fstream>

#include "records/regarima.h"
#include "records/spec.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using TransformSpec = SpecRead;

// Text that goes ahead of the transform spec in most cases, because a transform read first is
// refused. Its 120 months fix the amount of data below: 120 factors for one type, 240 for two.
const std::string mser = srs(120);  // 1990.jan .. 1999.dec

// A named function and a typed power can give the same lam with a different fcntyp: function=sqrt
// expects 6 and 0.5, power=0.5 expects 5 and 0.5.
TEST_F(TransformSpec, TransformationChoices) {
  struct c {
    const char* arg;
    i32 fcntyp;
    // dnotst is expected where the choice fixes no power, as with logistic and auto.
    double lam;
  } cases[] = {
      {"function=log", 1, 0.0},      {"function=sqrt", 6, 0.5},
      {"function=logistic", 3, dnotst}, {"function=none", 4, 1.0},
      {"function=inverse", 6, -1.0}, {"function=auto", 0, dnotst},
      {"power=0.5", 5, 0.5},         {"power=-1", 5, -1.0},
  };
  for (const auto& k : cases) {
    // The rounds share the same records, so a value kept from the round before would fail here
    // wherever neighbouring rows differ.
    rdres r = read(mser + "transform{ " + k.arg + " }\n");
    ASSERT_TRUE(r.ok) << k.arg << r.err;
    EXPECT_EQ(armalm.fcntyp, k.fcntyp) << k.arg;
    EXPECT_EQ(armalm.lam, k.lam) << k.arg;
  }
}

TEST_F(TransformSpec, OtherArgumentsLandInTheirRecords) {
  rdres r = read(mser +
                 "transform{ adjust=lpyear adjustreg=td aicdiff=-1.5 temppriortrend=yes\n"
                 " constant=0.001 title='Strike effect' }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // The code for lpyear; lom and loq give 3 or 2, depending on the period.
  EXPECT_EQ(pradj.adjtyp, 4);
  EXPECT_EQ(armalg.adjreg, 2);
  EXPECT_EQ(aictst.aicdtr, -1.5);
  EXPECT_TRUE(pradj.tmptrd);
  EXPECT_EQ(adjcmn.cnstnt, 0.001);
  // The title is compared by count, 13 characters, with its length held separately in lpttl.
  EXPECT_EQ(std::string(prittl.pttl.data(), 13), "Strike effect");
  EXPECT_EQ(prittl.lpttl, 13);
  // A predefined adjustment does not count as a user prior series.
  EXPECT_EQ(pradj.nprior, 0);
}

// The series period decides the result, not the word used: lom on quarterly data gives 3, and loq
// on monthly data gives 2.
TEST_F(TransformSpec, LengthOfPeriodFollowsThePeriod) {
  const std::string q =
      "series{ start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n";
  rdres r = read(q + "transform{ adjust=lom }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(pradj.adjtyp, 3);
  r = read(mser + "transform{ adjust=loq }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(pradj.adjtyp, 2);
}

TEST_F(TransformSpec, InlineFactorsOfTwoKindsAlternate) {
  std::string d = "data=(";
  // Value i is 100 + i, so a stored factor shows which input position it came from. A line break
  // follows each tenth value.
  for (int i = 1; i <= 240; ++i) d += std::to_string(100 + i) + (i % 10 ? " " : "\n");
  d += ")";
  rdres r = read(mser + "transform{ type=(temp perm) mode=ratio\n" + d + " }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(pradj.nprior, 2);
  EXPECT_EQ(pradj.prtype(1), 1);
  EXPECT_EQ(pradj.prtype(2), 2);
  EXPECT_EQ(pradj.prmode(1), 1);
  EXPECT_EQ(pradj.prmode(2), 1);  // the first mode for the later series
  // The 240 values are dealt out in turn, odd positions to the temporary series and even ones to
  // the permanent: 101, 103, ... and 102, 104, ..., 340.
  EXPECT_EQ(priusr.ntmp, 120);
  EXPECT_EQ(priusr.nprm, 120);
  EXPECT_EQ(upradj.tmpfac(1), 101.0);
  EXPECT_EQ(upradj.tmpfac(2), 103.0);
  EXPECT_EQ(upradj.prmfac(1), 102.0);
  EXPECT_EQ(upradj.prmfac(120), 340.0);
  // No start is given, so the factors begin with the series, in 1990, period 1.
  EXPECT_EQ(priusr.bgtmp(1), 1990);
  EXPECT_EQ(priusr.bgprm(2), 1);
  // Without a name argument the titles fall back to these defaults.
  EXPECT_EQ(std::string(priusr.tmpttl.data(), 7), "TempAdj");
  EXPECT_EQ(std::string(priusr.prmttl.data(), 7), "PermAdj");
}

TEST_F(TransformSpec, OneFileWithoutTypeIsPermanent) {
  std::string dat = path + ".fac";
  {
    // The inner block closes the stream, so the file is complete on disk before read opens it.
    std::ofstream f(dat);
    // The last digit is i % 10, giving 1.01 to 1.09 and then 1.00 for i = 10, six values to a
    // line.
    for (int i = 1; i <= 120; ++i) f << "1.0" << i % 10 << (i % 6 ? " " : "\n");
  }
  rdres r = read(mser + "transform{ file='" + dat + "' mode=ratio }\n");
  // Removed ahead of the ASSERT, which would leave the test at once and keep the file behind.
  std::remove(dat.c_str());
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(pradj.nprior, 1);
  EXPECT_EQ(pradj.prtype(1), 2);
  EXPECT_EQ(priusr.nprm, 120);
  EXPECT_DOUBLE_EQ(upradj.prmfac(1), 1.01);
  EXPECT_DOUBLE_EQ(upradj.prmfac(10), 1.00);
  EXPECT_EQ(std::string(priusr.prmttl.data(), 7), "PermAdj");
  EXPECT_EQ(priusr.lprttl, 7);
}

TEST_F(TransformSpec, SavedLayoutFactorsDefaultToRatios) {
  std::string dat = path + ".sav";
  {
    std::ofstream f(dat);
    f << "date\tfactor\n----\t------\n";
    // Two heading lines, then a year-month date, a tab and a factor: i = 13 gives 199102 and 1.02.
    for (int i = 0; i < 120; ++i)
      f << (1990 + i / 12) * 100 + i % 12 + 1 << "\t" << (i % 2 ? "1.02" : "0.98") << "\n";
  }
  struct c {
    const char* extra;
    i32 mode;
  } cases[] = {
      {"lnt{ mode=mult }", 1},
      {"lnt{ mode=add }", notset},
  };
  // The transform gives no mode. The default depends on the lnt spec that follows it in the text:
  // mult gives ratios (1), add leaves the mode notset.
  for (const auto& k : cases) {
    rdres r = read(mser + "transform{ file='" + dat + "' format=tvksave }\n" + k.extra + "\n");
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_TRUE(gtflag.lsvlay(1));
    EXPECT_EQ(priusr.nprm, 120);
    // The second row, i = 1, carries 1.02, so the heading lines were not taken as factors.
    EXPECT_DOUBLE_EQ(upradj.prmfac(2), 1.02);
    EXPECT_EQ(pradj.prmode(1), k.mode) << k.extra;
  }
  std::remove(dat.c_str());
}

// One refused input: a label for failure output, the whole spec text, and a piece of the message
// expected.
struct errcase {
  const char* what;
  std::string text;
  const char* msg;
};

TEST_F(TransformSpec, InputErrors) {
  // Holds 60 values despite its name. Counted from 1990.jan they end at 1994.Dec, five years short
  // of the span, which is the end date the message must quote.
  std::string f120 = "data=(";
  for (int i = 1; i <= 60; ++i) f120 += i % 12 ? "1.0 " : "1.0\n";
  f120 += ")";
  // No a.dat or b.dat is written here; the messages expected for those rows concern the arguments,
  // not the files.
  const errcase cases[] = {
      {"before the series", "transform{ function=log }\n" + mser,
       "Specify series before user-defined adjustments"},
      {"lpyear before 1776", srs(24, "", "1775.jan") + "transform{ adjust=lpyear }",
       "No adjustment before 1776.  Try including the century in the start "},
      {"adjust without period", "series{ data=(1 2 3 4 5 6 7 8 9 10 11 12) }\ntransform{ adjust=lom }",
       "No seasonal period specified in series spec."},
      {"adjust for period 6",
       "series{ period=6 start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\ntransform{ adjust=lom }",
       " ERROR:   Need monthly or quarterly data for adjustment"},
      {"adjustreg for period 6",
       "series{ period=6 start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n"
       "transform{ adjustreg=td }",
       " ERROR:  Need monthly or quarterly data for adjustment"},
      {"two files without type", mser + "transform{ file=('a.dat' 'b.dat') }",
       " ERROR: If more than one prior adjustment factor is read in, a type must\n"
       "        be specified for each.\n"},
      {"fewer names than series",
       mser + "transform{ file=('a.dat' 'b.dat') type=(temp perm) name=a }",
       " ERROR: If a series name is specified, there should be a name for each \n"
       "        prior adjustment series specifed.\n"},
      {"data and file", mser + "transform{ data=(1 2) file='a.dat' }",
       "Use either data or file, not both "},
      {"start without factors", mser + "transform{ start=1990.jan function=log }",
       " ERROR: Have a start date without user-defined adjustments.\n"},
      {"factors short of the span", mser + "transform{ type=temp " + f120 + " }",
       " ERROR: span end date, 1999.Dec, must end on or before \n"
       "        temporary adjustments end date, 1994.Dec.\n"},
      {"constant zero", mser + "transform{ constant=0 }",
       "Constant argument cannot be less than or equal to zero."},
      {"power not a number", mser + "transform{ power=log }",
       "Enter a real number for the Box-Cox Transformation."},
      {"function", mser + "transform{ function=exp }",
       "Choices are log, sqrt, inverse, logistic, auto, or none"},
      {"mode", mser + "transform{ mode=percentage }", "Choices are percent, ratio, and diff"},
      {"type", mser + "transform{ type=perma }", "Choices are temporary, temp, permanent and perm."},
      {"precision", mser + "transform{ precision=6 }",
       "Number of input decimals must be between 0 and 5, inclusive"},
  };
  for (const auto& c : cases) {
    rdres r = read(c.text + "\n");
    // EXPECT rather than ASSERT, so one failing row does not stop the rest.
    EXPECT_FALSE(r.ok) << c.what;
    // A substring match, so other output may surround the message, but blanks and line breaks
    // inside it must agree exactly.
    EXPECT_TRUE(contains(r.err, c.msg)) << c.what << "\n" << r.err;
  }
}

}  // namespace
}  // namespace tvka::testing
