// pickmdl with a first candidate whose fit does not converge, under the
// outlier search of identify=first, through whole runs of the program: the
// procedure stops the run, and the screen and the error file say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// Whether ls holds the lines of want one after the other.
bool holds(const lines& ls, const lines& want) {
  return std::search(ls.begin(), ls.end(), want.begin(), want.end()) != ls.end();
}

const lines selection = {" ERROR: Estimation failed to converge during the automatic model",
                         "        selection procedure."};

// Airline passengers with three iterations allowed.  Logged, the first
// candidate's fit runs out of them and the outlier search adds nothing, so
// no refit says anything: the run stopped with "Program error(s) halt
// execution" and an error file without an error.  In square roots the
// search adds outliers and its refit reports that it did not converge;
// that report stays the only one.
TEST(PickmdlConvergence, FirstCandidateThatDoesNotConvergeStopsTheRunWithAMessage) {
  struct {
    const char* fn;
    bool own;  // the procedure's error line is written (no other says why)
  } cases[] = {{"log", true}, {"sqrt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fn);
    tmpdir d;
    fs::copy_file(sample / "AirPassengers.dat", d / "air.dat");
    write(d / "t.spc", std::string("series{ file=\"air.dat\" start=1949.jan }\n"
                                   "transform{ function=") +
                           c.fn + " }\npickmdl{ }\nestimate{ maxiter=3 }\noutlier{ }\n");
    const result r = run(d.dir, {"t"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(holds(r.out, {"  Program error(s) halt execution for t.spc"})) << join(r.out);
    const lines err = split(slurp(d / "t.err"));
    EXPECT_EQ(holds(r.out, selection), c.own) << join(r.out);
    EXPECT_EQ(holds(err, selection), c.own) << join(err);
    if (!c.own) {
      EXPECT_TRUE(holds(err, {" ERROR: regARIMA model estimation in outlier identification procedure did",
                              "        not converge."}))
          << join(err);
    }
    // the main output keeps the procedure's advice and its verdict
    const lines out = split(slurp(d / "t.out"));
    EXPECT_TRUE(holds(out, {"        Rerun program trying one of the following:",
                            "          (1) Allow more iterations (set a larger value of maxiter)."}));
    EXPECT_TRUE(holds(out, {"               None of the models were chosen."}));
  }
}

}  // namespace
}  // namespace tvka::runtest
