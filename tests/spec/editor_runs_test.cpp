// Whole runs that trip one cross-check each: the error file holds exactly
// the check's message lines after its heading, and a refused run ends with
// " No seasonal adjustment this run".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka {
namespace {

using namespace runtest;

// n monthly values 100 + i % 7 (or the value v), twelve to a line.
std::string vals(int n, const char* v = nullptr) {
  std::string s;
  for (int i = 1; i <= n; ++i)
    s += (v ? std::string(v) : std::to_string(100 + i % 7)) + (i % 12 == 0 ? "\n" : " ");
  return s;
}
std::string srs(int n, const char* v = nullptr, const std::string& first = "") {
  return "series{ start=1990.jan data=(" + first + " " + vals(n, v) + ") }\n";
}

const lines errhead = {"     Error messages generated from processing the Tavisk spec file",
                       "     s.spc:", "", ""};
const std::string refused = " No seasonal adjustment this run";
// The notes of the stable and the moving seasonality tests of a series
// without any variation.
const std::string nofst[2] = {" Cannot compute F-statistic since residual mean square error",
                              " is equal to zero for this series."};
const std::string nofmv[2] = {" WARNING: Cannot compute moving F-statistic since residual mean square",
                              "          error is equal to zero for this series."};

struct runcase {
  const char* name;
  std::string spec;
  std::vector<std::string> args;
  lines err;  // after the heading
};

TEST(EditorRuns, EachCheckGivesItsMessage) {
  const runcase cases[] = {
      {"35 months", srs(35) + "lnt{ }\n", {},
       {"  ", " ERROR: Series to be modelled and/or seasonally adjusted must have at",
        "        least 3 complete years of data.", "  ", refused}},
      {"all zeros", srs(36, "0") + "lnt{ }\n", {},
       {"  ", " ERROR: Multiplicative or log-additive seasonal adjustment cannot be",
        "        done with a series with zero or negativevalues.", "  ",
        " ERROR: All data values read into Tavisk are equal to zero.", "  ", refused}},
      // a constant series is adjusted: the seasonality tests of B 1 and
      // D 8 say why they cannot be made
      {"all equal", srs(36, "5") + "lnt{ }\n", {},
       {"  ", " WARNING: All data values read into Tavisk are the same.", nofst[0], nofst[1],
        nofst[0], nofst[1], nofmv[0], nofmv[1], "  ",
        " NOTE: Seasonal adjustment diagnostics cannot be generated because ",
        "       the series listed below have either a variance of zero or a ",
        "       variance could not be computed:", "       - the irregular component."}},
      {"summary of zeros",
       srs(48, "0") + "transform{ function=none }\nlnt{ type=summary }\n", {},
       {"  ", " WARNING: All data values read into Tavisk are the same.", nofst[0], nofst[1],
        nofst[0], nofst[1], nofmv[0], nofmv[1], "  ",
        " NOTE: Seasonal adjustment diagnostics cannot be generated because ",
        "       the series listed below have either a variance of zero or a ",
        "       variance could not be computed:", "       - the irregular component."}},
      {"a zero, no transform", srs(35, nullptr, "0") + "lnt{ }\n", {},
       {"  ", " ERROR: Multiplicative or log-additive seasonal adjustment cannot be",
        "        done with a series with zero or negativevalues.", "  ", refused}},
      {"a zero, function=none", srs(35, nullptr, "0") + "transform{ function=none }\nlnt{ }\n",
       {}, {}},
      {"negative, pseudoadd", srs(47, nullptr, "-1") + "lnt{ mode=pseudoadd }\n", {},
       {"  ", " ERROR: Pseudo-additive seasonal adjustment cannot be done on a",
        "        series with negative values.", "  ",
        " WARNING: Pseudo-additive seasonal adjustment will not produce forecasts",
        "          of the final seasonal difference unless regARIMA forecasts are",
        "          used to extend the series.", "  ",
        "          The regARIMA model used to extend the series cannot include",
        "          regressors that result in preadjustment factors (such as outlier,",
        "          trading day or holiday regressors) when pseudo-additive seasonal",
        "          adjustment is used.  If your model has such regressors, use the",
        "          noapply argument of the regression spec.", "  ", refused}},
      {"a zero, automatic transformation",
       srs(47, nullptr, "0") + "transform{ function=auto }\nlnt{ }\n", {},
       {"  ", " WARNING: Automatic transformation selection cannot be done on a",
        "          series with zero or negative values."}},
      {"trendma=1", srs(36) + "lnt{ trendma=1 }\n", {},
       {"  ", " ERROR: Length of Henderson filter must exceed 1.", "  ", refused}},
      {"trendma=103", srs(48) + "lnt{ trendma=103 }\n", {},
       {"  ", " ERROR: Length of Henderson filter cannot exceed 101.", "  ",
        " ERROR: Not enough observations in the series to apply a Henderson filter",
        "        of length 103.", "  ", refused}},
      {"trendic without trendma", srs(36) + "lnt{ trendic=3.5 }\n", {},
       {"  ", " ERROR: I/C ratio cannot be specified when the automatic trend",
        "        filter option is used.", "  ", refused}},
      {"s3x15 on 15 years", srs(180) + "lnt{ seasonalma=s3x15 }\n", {},
       {"  ", " WARNING: The program will not use a 3x15 seasonalfilter for",
        "          series shorter than 20 years."}},
      {"data too large for the print formats",
       srs(35, nullptr, "1e20") + "transform{ function=none }\nlnt{ mode=add }\n", {},
       {"  ", " ERROR: Data too large for Tavisk print format.",
        "        Try dividing the series by power of 10, or use the",
        "        divpower argument found in the series and composite specs.", "  ", refused}},
      {"missing value, no model", srs(35, nullptr, "-99999") + "lnt{ }\n", {},
       {"  ", " ERROR: Must specify a regARIMA model when the Missing Value procedure is used.",
        "  ", refused}},
      {"-n with no save", srs(48) + "lnt{ }\n", {"-n"},
       {"  ", " ERROR: No tables were specified for printing or saving.", "  ", refused}},
      {"percent priors, additive",
       srs(48) + "transform{ start=1990.jan data=(" + vals(48) + ") mode=percent }\n" +
           "lnt{ mode=add }\n",
       {},
       {"  ", " ERROR: Additive seasonal adjustment will not be performed when the",
        "        prior adjustment factors are expressed as percentages.", "  ", refused}},
      {"lpyear without log", srs(48) + "transform{ adjust=lpyear }\nlnt{ }\n", {},
       {"  ", " ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified",
        "        when a log transformation is specified in the transform spec.", "  ", refused}},
      {"lom, additive", srs(48) + "transform{ adjust=lom }\nlnt{ mode=add }\n", {},
       {"  ", " ERROR: Length of month prior adjustment (adjust=lom) cannot be specified",
        "        when an additive seasonal adjustment is specified in the lnt spec.", "  ",
        refused}},
      {"lom, automatic transformation",
       srs(48) + "transform{ function=auto adjust=lom }\nlnt{ }\n", {},
       {"  ", " ERROR: Cannot specify prior adjustment factors when automatic",
        "        transformation selection is used.", "  ", refused}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    write(t / "s.spc", c.spec);
    std::vector<std::string> args = {"s"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    result r = run(t.dir, args);
    lines err = split(slurp(t / "s.err"));
    lines want = errhead;
    want.insert(want.end(), c.err.begin(), c.err.end());
    EXPECT_EQ(join(err), join(want));
    const bool refusd = !c.err.empty() && c.err.back() == refused;
    EXPECT_EQ(r.status, refusd ? 1 : 0);
    std::string out = join(r.out);
    EXPECT_EQ(out.find("  **Correct input and rerun s.spc**") != std::string::npos, refusd) << out;
    EXPECT_EQ(out.find(" Execution complete for s.spc") != std::string::npos, !refusd) << out;
  }
}

// The same checks in an input check (-v): the messages, then the input
// check is refused, without the no-adjustment line.
TEST(EditorRuns, InputCheckReportsWithoutTheOutputSetUp) {
  tmpdir t;
  write(t / "s.spc", srs(35) + "lnt{ }\n");
  result r = run(t.dir, {"s", "-v"});
  lines want = errhead;
  want.insert(want.end(), {"  ", " ERROR: Series to be modelled and/or seasonally adjusted must have at",
                           "        least 3 complete years of data."});
  EXPECT_EQ(join(split(slurp(t / "s.err"))), join(want));
  EXPECT_FALSE(fs::exists(t / "s.udg"));
  // A sound spec completes the input check with no header in the output.
  write(t / "g.spc", srs(36) + "lnt{ }\n");
  r = run(t.dir, {"g", "-v", "-s"});
  EXPECT_EQ(r.out.back(), "  Input checking complete for g.spc");
  EXPECT_EQ(join(split(slurp(t / "g.out"))), "  Reading input spec file from g.spc\n");
  EXPECT_FALSE(fs::exists(t / "g.udg"));
}

// A saved file of the run that is one of its input series files is refused
// before anything is saved: the series, a prior-factor or a user-regressor
// file, by any name that reaches the same file, or a graphics copy.  The
// input stays as it was, the run fails and the next metafile entry runs.
TEST(EditorRuns, ASavedFileMayNotOverwriteAnInputOfTheRun) {
  struct ovcase {
    const char* name;
    std::string spec;
    std::vector<std::string> args;
    const char* input;   // the input file, holding the 48 values
    const char* link;    // a second name of the input (hard link), or null
    lines err;           // the message lines
  };
  const std::string sv = "series{ start=1990.jan file=\"t.d11\" }\n";
  const ovcase cases[] = {
      {"the series", "series{ start=1990.jan file=\"s.d11\" }\nlnt{ save=(d11) }\n", {},
       "s.d11", nullptr,
       {" ERROR: The saved file s.d11 of table lnt.d11 would overwrite",
        "        the input file s.d11 of the series spec."}},
      {"the series by a second name", sv + "lnt{ save=(d11 d10) }\n", {}, "t.d11", "s.d10",
       {" ERROR: The saved file s.d10 of table lnt.d10 would overwrite",
        "        the input file t.d11 of the series spec."}},
      {"prior factors",
       srs(48) + "transform{ file=\"s.a2\" mode=diff save=(a2) }\nlnt{ mode=add }\n", {}, "s.a2",
       nullptr,
       {" ERROR: The saved file s.a2 of table transform.a2 would overwrite",
        "        the input file s.a2 of the transform spec."}},
      {"user regressors",
       "series{ start=1990.jan data=(" + vals(48) + ") save=(a1) }\n" +
           "regression{ user=u file=\"s.a1\" }\n",
       {}, "s.a1", nullptr,
       {" ERROR: The saved file s.a1 of table series.a1 would overwrite",
        "        the input file s.a1 of the regression spec."}},
      {"a graphics copy", "series{ start=1990.jan file=\"gr/s.d11\" }\nlnt{ }\n", {"-g", "gr"},
       "gr/s.d11", nullptr,
       {" ERROR: The saved file gr/s.d11 of table lnt.d11 would overwrite",
        "        the input file gr/s.d11 of the series spec."}},
      {"an input check", sv + "lnt{ save=(d11) }\n", {"-v"}, "t.d11", "s.d11",
       {" ERROR: The saved file s.d11 of table lnt.d11 would overwrite",
        "        the input file t.d11 of the series spec."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    fs::create_directory(t / "gr");
    const std::string data = vals(72);
    write(t / c.input, data);
    if (c.link) fs::create_hard_link(t / c.input, t / c.link);
    write(t / "s.spc", c.spec);
    write(t / "g.spc", srs(48) + "lnt{ save=(d11) }\n");
    write(t / "m.mta", "s\ng\n");
    std::vector<std::string> args = {"-m", "m"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    result r = run(t.dir, args);
    lines want = errhead;
    want.push_back("  ");
    want.insert(want.end(), c.err.begin(), c.err.end());
    lines err = split(slurp(t / "s.err"));
    err.resize(std::min(err.size(), want.size()));
    EXPECT_EQ(join(err), join(want));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(slurp(t / c.input), data);  // the input is as it was
    const std::string out = join(r.out);
    EXPECT_NE(out.find("  **Correct input and rerun s.spc**"), std::string::npos) << out;
    // the next entry runs, and its own saved file is written
    const bool chk = c.args.size() == 1 && c.args[0] == "-v";
    EXPECT_NE(out.find(chk ? "  Input checking complete for g.spc" : " Execution complete for g.spc"),
              std::string::npos)
        << out;
    EXPECT_EQ(fs::exists(t / "g.d11"), !chk);
  }
}

// What is not an overwrite runs: a saved file of the same name as the
// input in another folder, and a model file read and saved under one name,
// which the run reads first and then updates.
TEST(EditorRuns, SavedFilesBesideTheInputsRun) {
  tmpdir t;
  fs::create_directory(t / "gr");
  fs::create_directory(t / "in");
  write(t / "in/s.d11", vals(48));
  write(t / "s.spc", "series{ start=1990.jan file=\"in/s.d11\" }\nlnt{ save=(d11) }\n");
  result r = run(t.dir, {"s", "-g", "gr"});
  EXPECT_EQ(r.status, 0) << join(r.out);
  EXPECT_EQ(slurp(t / "in/s.d11"), vals(48));
  EXPECT_TRUE(fs::exists(t / "s.d11"));
  EXPECT_TRUE(fs::exists(t / "gr/s.d11"));
  write(t / "a.spc", srs(48) + "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(mdl) }\n");
  r = run(t.dir, {"a"});
  ASSERT_EQ(r.status, 0) << join(r.out);
  write(t / "b.spc", srs(48) + "estimate{ file=\"b.mdl\" save=(mdl) }\n");
  fs::copy_file(t / "a.mdl", t / "b.mdl");
  r = run(t.dir, {"b"});
  EXPECT_EQ(r.status, 0) << join(r.out);
  EXPECT_TRUE(fs::exists(t / "b.mdl"));
}

}  // namespace
}  // namespace tvka
