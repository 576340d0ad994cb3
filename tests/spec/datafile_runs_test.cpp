// Whole input-checking runs (tvka <spec> -v) whose series comes from a data
// file: a good file completes the check; a bad one gives its message on the
// screen and in the error file, and the run is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka {
namespace {

using namespace runtest;

// Each case gets its own temporary directory, where the test puts a data file and the spec s.spc,
// starts the program there and examines the exit status and the lines it wrote. holds() looks for
// an expected block of lines in that output, and joined() turns the whole output into text for the
// failure message. Prepared data files come from datadir, while short faulty ones are written from
// text in the table.
const fs::path datadir = fs::path(TVKA_TESTDATA) / "spec" / "datafiles";

// Whether `want` appears in `have` as consecutive lines.
bool holds(const lines& have, const lines& want) {
  // The sum is compared instead of subtracting the sizes, which are unsigned: with 2 lines in have
  // and 4 in want the difference would wrap to a huge number, whereas 0 + 4 <= 2 simply ends the
  // loop. An empty want matches at once.
  for (std::size_t i = 0; i + want.size() <= have.size(); ++i) {
    bool all = true;
    // Lines must be equal in full, leading blanks included; the first mismatch ends the inner loop
    // and the search moves on by one line.
    for (std::size_t k = 0; k < want.size() && all; ++k) all = have[i + k] == want[k];
    if (all) return true;
  }
  return false;
}

std::string joined(const lines& l) {
  std::string s;
  for (auto& x : l) s += x + "\n";
  return s;
}

TEST(DataFileRuns, GoodFilesCompleteTheInputCheck) {
  struct {
    const char* spec;
    // An empty name selects AirPassengers.dat, which lives in the sample data directory and not in
    // datadir.
    const char* file;
  } cases[] = {
      // three years each: a shorter series is refused by the cross-checks
      {"series{ title=\"Cards\" file=\"card_1r_3y.dat\" format=\"1r\" name=\"ABC\" precision=1 }",
       "card_1r_3y.dat"},
      {"series{ file=\"datevalue_3y.dat\" format=\"datevalue\" }", "datevalue_3y.dat"},
      {"series{ file=\"tramo_3y.dat\" format=\"tramo\" }", "tramo_3y.dat"},
      {"series{ start=1949.jan file=\"AirPassengers.dat\" }", ""},
  };
  for (auto& c : cases) {
    // Adds the spec to any failure reported in this pass, since the expectations below do not name
    // the case themselves.
    SCOPED_TRACE(c.spec);
    tmpdir t;
    if (*c.file)
      fs::copy_file(datadir / c.file, t / c.file);
    else
      fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "AirPassengers.dat");
    write(t / "s.spc", std::string(c.spec) + "\n");
    // The program is given the spec name without its extension: s stands for s.spc.
    result r = run(t.dir, {"s", "-v"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, {"  Input checking complete for s.spc"})) << joined(r.out);
  }
}

TEST(DataFileRuns, BadFilesAreReportedAndTheRunRefused) {
  struct {
    const char* spec;
    const char* name;  // data file written as "d.dat"
    // When null, the file called name is copied from datadir instead.
    const char* text;
    lines want;
  } cases[] = {
      {"series{ file=\"d.dat\" format=\"tramo\" }", "d.dat", "ipi\n 4 1990 1 0\n1 2 3 4\n",
       {"", " ERROR: Problem reading d.dat.", "        Seasonal period in file must be 1 or more.",
        ""}},
      {"series{ file=\"d.dat\" format=\"1r\" name=\"QQQ\" }", "card_1r_m.dat", nullptr,
       {"", " ERROR: Cannot find series QQQ in file d.dat.",
        "        Check series name, input file, and format.", ""}},
      {"series{ file=\"d.dat\" format=\"datevalue\" start=1990.feb }", "datevalue.dat", nullptr,
       {" ERROR:  Starting date in series spec does not match starting date of series",
        "         as defined in d.dat."}},
      {"series{ file=\"d.dat\" format=\"tramo\" period=12 }", "tramo.dat", nullptr,
       {" ERROR:  Seasonal period given in series spec does not match seasonal period", "  ",
        "         of series as defined in d.dat."}},
      {"series{ file=\"d.dat\" format=\"(6f12.2\" }", "rec_6f12.dat", nullptr,
       {"", " ERROR: Problem reading d.dat using format=(6f12.2;",
        "        the program expects a Fortran format.", "        Check your input file and format.",
        ""}},
      {"series{ file=\"d.dat\" format=\"freecomma\" }", "d.dat", "1,5\n2,5 3\n4\n",
       {"", " ERROR: Problem reading d.dat.", "        No observations found in line   3.",
        "        Only use format=\"freecomma\" when there are commas in data file.", ""}},
      // a year that no series can have is refused where it is read, naming
      // its line; a nine-digit one used to overflow the date arithmetic
      {"series{ file=\"d.dat\" format=\"datevalue\" }", "d.dat", "200000000 1 5\n",
       {"", " ERROR: Problem reading d.dat.",
        "        Year 200000000 on line 1 is out of range (0 to 9999).", ""}},
      {"series{ file=\"d.dat\" format=\"datevalue\" }", "d.dat",
       "1990 11 5\n1990 12 6\n\n1234567 1 7\n",
       {"", " ERROR: Problem reading d.dat.",
        "        Year 1234567 on line 4 is out of range (0 to 9999).", ""}},
      {"series{ file=\"d.dat\" format=\"datevaluecomma\" }", "d.dat", "10000 1 5,5\n",
       {"", " ERROR: Problem reading d.dat.",
        "        Year 10000 on line 1 is out of range (0 to 9999).", ""}},
      {"series{ file=\"d.dat\" format=\"tvksave\" }", "d.dat",
       "date\tx\n----\t-\n199001\t1\n2000000002\t2\n",
       {"", " ERROR: Problem reading d.dat.",
        "        Year 20000000 on line 4 is out of range (0 to 9999).", ""}},
      {"series{ file=\"d.dat\" format=\"tramo\" }", "d.dat", "ipi\n 4 1234567 1 4\n1 2 3 4\n",
       {"", " ERROR: Problem reading d.dat.",
        "        Year 1234567 on line 2 is out of range (0 to 9999).", ""}},
      {"series{ file=\"d.dat\" format=\"2l2\" name=\"ABC\" period=4 }", "d.dat",
       "ABC     1990         15         25         35         45  \n"
       "ABC     -991         55         65         75         85  \n",
       {"", " ERROR: Problem reading d.dat.",
        "        Year -991 on line 2 is out of range (0 to 9999).", ""}},
      {"series{ file=\"d.dat\" format=\"tramo\" }", "d.dat", "ipi\n 4 1990 1 2000000000\n1 2\n",
       {"", " ERROR: Problem reading d.dat.", "        Seasonal period in file must be 12 or less.",
        ""}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.spec);
    tmpdir t;
    // Either way the file ends up as d.dat, the name that the specs and the expected messages use.
    if (c.text)
      write(t / "d.dat", c.text);
    else
      fs::copy_file(datadir / c.name, t / "d.dat");
    write(t / "s.spc", std::string(c.spec) + "\n");
    result r = run(t.dir, {"s", "-v"});
    EXPECT_EQ(r.status, 1);  // the run is refused
    EXPECT_TRUE(holds(r.out, c.want)) << joined(r.out);
    // The message alone is not enough: a refused run must not also claim that the check was
    // completed.
    EXPECT_FALSE(holds(r.out, {"  Input checking complete for s.spc"})) << joined(r.out);
    // The error file takes its name from the spec, so s.spc gives s.err, and it must hold the same
    // block as the screen.
    lines err = split(slurp(t / "s.err"));
    EXPECT_TRUE(holds(err, c.want)) << joined(err);
  }
}

}  // namespace
}  // namespace tvka
