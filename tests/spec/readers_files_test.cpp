// Whole spec files read through the lexer and the readers: the error report
// is what the user sees, so each echo, caret and message line is checked.
#include <string>

#include "spec/readers.h"
#include "tests/spec/speclex.h"
#include "tests/spec/rdspct.h"

namespace tvka::testing {
namespace {

// Puts the text into a file and reads it with the built-in spec table of rdspct. What the readers
// stored stays in the global records, so a test can look at cmdl, cmdldt and fcnerr after read().
class SpecFile : public SpecLex {
 protected:
  bool read(const std::string& text) {
    write(text);
    return rdspct(path.c_str());
  }
};

TEST_F(SpecFile, CleanFileReadsWithoutReports) {
  // The start date comes before period, so 1990.jan is read while the period is still unknown. The
  // open end of span and the empty last slot of b are legal nulls and must raise nothing.
  EXPECT_TRUE(read("# sales\n"
                   "series{ title = \"Sales\" start = 1990.jan period = 12\n"
                   "        data = (1 2 3 4.5 -6e1) span = (1990.jan, ) }\n"
                   "arima{ model = (0 1 1)(0 1 1) ma = (0.5f, 0.2) }\n"
                   "lnt{ mode = mult seasonalma = (s3x3 s3x5) print = (d11 d12) appendfcst = yes }\n"
                   "regression{ variables = (td ao1990.jan) b = (0.1f -0.2 ,) }\n"));
  EXPECT_EQ(errfile(), "");
  EXPECT_EQ(cmdl.nmodel, 1);
  EXPECT_EQ(cmdl.sp, 12);
  EXPECT_TRUE(cmdl.oprfix(3));  // the first MA coefficient, after the two differences
  // The f of "0.5f" marks the value as fixed and is not part of the number; 0.2 fills the next
  // place, the seasonal MA coefficient.
  EXPECT_EQ(cmdldt.oprcof(3), 0.5);
  EXPECT_EQ(cmdldt.oprcof(4), 0.2);
}

// One file with an error of each common kind: reading goes on after each,
// every one is listed, and the run is refused afterwards.
TEST_F(SpecFile, EveryErrorOfTheFileIsListed) {
  const std::string p = std::string(TVKA_TESTDATA) + "/spec/errors1.spc";
  bool ok = true;
  // A fatal stop would throw, so this and the fcnerr check below show that the errors were all of
  // the kind that lets reading go on.
  EXPECT_NO_THROW(ok = rdspct(p.c_str()));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(errfile(),
            "\n"
            " Line    4:    start=1990.marzipan\n"
            "                     ^\n"
            " ERROR:  Not a valid date\n"
            "\n"
            " Line    4:    start=1990.marzipan\n"
            "                          ^\n"
            " ERROR:  Expected a date or a list of dates\n"
            "\n"
            " Line    7:    title = \"again\"\n"
            "               ^\n"
            " ERROR:  Argument name \"title\" also found on line 3 position 3 of the input \n"
            "         file.\n"
            "\n"
            " Line    9:  lnt{ mode }\n"
            "                       ^\n"
            " ERROR:   Expected \"=\" but found \"}\"\n"
            "\n"
            " Line   10:  lnt{ mode = mult }\n"
            "             ^\n"
            " ERROR:  lnt also found on line 9 position 1 of the input file.\n"
            "\n"
            " Line   11:  arima{ model=(0 1 1)(0 1 1 }\n"
            "                                        ^\n"
            " ERROR:  Expected \")\" after (AR DIFF MA\n"
            "\n"
            " Line   12:  bogus{ x = 1 }\n"
            "             ^\n"
            " ERROR:  bogus is not a valid spec name.\n"
            "\n"
            " Line   13:  estimate{ tol = 1e999 maxiter = 99999999999 foo = * }\n"
            "                             ^\n"
            " ERROR:  Real number \"1e999\" is out of range.\n"
            "\n"
            " Line   13:  estimate{ tol = 1e999 maxiter = 99999999999 foo = * }\n"
            "                                             ^\n"
            " ERROR:  Integer \"99999999999\" is out of range.\n"
            "\n"
            " Line   13:  estimate{ tol = 1e999 maxiter = 99999999999 foo = * }\n"
            "                                                         ^\n"
            " ERROR:  Argument name \"foo\" not found\n"
            "\n"
            " Line   13:  estimate{ tol = 1e999 maxiter = 99999999999 foo = * }\n"
            "                                                               ^\n"
            " ERROR:  Expected NAME=VALUE or NAME=(LIST) not \"*\"\n"
            "\n"
            " Line   14:  check{ maxlag = (3 4 x) print = (a b) }\n"
            "                                  ^\n"
            " ERROR:  Expected an integer not \"x\"\n");
}

// A stray token where a value should be is an input error, and the spec
// still ends at its "}" so that the next spec is read.
TEST_F(SpecFile, StrayTokensAreInputErrors) {
  // The "*" is skipped, but the "}" after "maxlead =" must stay unread by the value reader: it
  // closes forecast, and check is then read without a report.
  EXPECT_FALSE(read("lnt{ trendma = * }\n"
                    "forecast{ maxlead = } check{ maxlag = 24 }\n"));
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(errfile(),
            "\n"
            " Line    1:  lnt{ trendma = * }\n"
            "                            ^\n"
            " ERROR:  Expected an integer or an integer list, not \"*\"\n"
            "\n"
            " Line    2:  forecast{ maxlead = } check{ maxlag = 24 }\n"
            "                                 ^\n"
            " ERROR:  Expected an integer or an integer list, not \"}\"\n");
}

TEST_F(SpecFile, ErrorAtALineThatLeftTheRing) {
  EXPECT_FALSE(read("series{ span = (1990.jan,\n"
                    "\n"
                    "\n"
                    "   x) }\n"));
  EXPECT_EQ(errfile(),
            "\n"
            " ERROR:  Expected a date not \"x\"\n"
            "         Problem was discovered on line    1, column   25.\n");
}

TEST_F(SpecFile, HeadErrors) {
  EXPECT_FALSE(read("5 series{ }\n"
                    "series{ 5 }\n"
                    "lnt mode = add }\n"
                    "chek{ maxlag = 2\n"));
  EXPECT_EQ(errfile(),
            "\n"
            " Line    1:  5 series{ }\n"
            "             ^\n"
            " ERROR:  Expected specification name but found \"5\"\n"
            "\n"
            " Line    2:  series{ 5 }\n"
            "                     ^\n"
            " ERROR:  Expected argument name or \"}\" but found \"5\"\n"
            "\n"
            " Line    2:  series{ 5 }\n"
            "                       ^\n"
            " ERROR:  Expected specification name but found \"}\"\n"
            "\n"
            " Line    3:  lnt mode = add }\n"
            "                 ^\n"
            " ERROR:   Expected \"{\" but found mode\n"
            "\n"
            " Line    4:  chek{ maxlag = 2\n"
            "             ^\n"
            " ERROR:  chek is not a valid spec name.\n"
            "\n"
            " Line    4:  chek{ maxlag = 2\n"
            "             ^\n"
            " ERROR:  No closing brace \"}\" on specification, \"chek\"\n");
}

TEST_F(SpecFile, ModelAndInitialValues) {
  // Each factor has one AR parameter, so the model takes two initial values and the list has
  // three.
  EXPECT_FALSE(read("arima{ model = (1 0 0)(1 0 0) ar = (0.5 0.2 0.1) }\n"));
  EXPECT_EQ(errfile(),
            "\n"
            " Line    1:  arima{ model = (1 0 0)(1 0 0) ar = (0.5 0.2 0.1) }\n"
            "                                                ^\n"
            " ERROR:  Number of initial values must equal sum of all the ar parameters in \n"
            "         all the factors.\n");
}

// CR LF line ends: a record of 132 characters before its CR is accepted,
// and reports echo the line without the CR.
TEST_F(SpecFile, CrLfLines) {
  // The 26 are the 20 characters of the check spec and the 6 of "#12345", so the padded line is
  // exactly 132 long. If the CR were counted, it would be 133.
  const std::string pad(132 - 26, ' ');
  EXPECT_FALSE(read("check{ maxlag = 24 }" + pad + "#12345\r\n"
                    "forecast{ maxlead = x }\r\n"));
  EXPECT_FALSE(fcnerr);
  EXPECT_EQ(errfile(),
            "\n"
            " Line    2:  forecast{ maxlead = x }\n"
            "                                 ^\n"
            " ERROR:  Expected an integer or an integer list, not \"x\"\n");
}

TEST_F(SpecFile, MissingFileIsNotRead) {
  // The failed open makes rdspct return before the lexer is started on a unit.
  EXPECT_FALSE(rdspct("/nonexistent/dir/x.spc"));
}

}  // namespace
}  // namespace tvka::testing
