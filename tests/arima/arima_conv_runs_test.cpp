// A given model whose estimation did not converge stops the run, through
// whole runs of the program: the screen and the error file say why, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

bool holds(const lines& ls, const lines& want) {
  return std::search(ls.begin(), ls.end(), want.begin(), want.end()) != ls.end();
}

const lines noconv = {" ERROR: Estimation of the regARIMA model failed to converge, so the run",
                      "        cannot go on.  Try a different model, or other options of the",
                      "        estimate spec."};

// Thirteen quarters under (1 1 2)(1 1 1) estimated conditionally: three
// residuals are left for five ARMA parameters, the minimiser refuses its
// input with a warning only, and the run stopped after it with "Program
// error(s) halt execution" and no error line.  An estimation that runs out
// of iterations says so itself, and nothing is added to it.
TEST(ArimaConvergence, ModelThatDidNotConvergeStopsTheRunWithAMessage) {
  struct {
    const char* what;
    std::string spec;
    const char* own;  // the estimation's own line in the error file
    bool added;       // the stage's error lines follow
  } cases[] = {
      {"improper input of the minimiser",
       "series{ start=1974.1 period=4 data=(\n"
       "  8291 6223 4841 6785 8760 6093 4548 6700 9857 5227 4145 6489 7781) }\n"
       "transform{ function=log }\narima{ model=(1 1 2)(1 1 1) }\nestimate{ exact=none }\n",
       " WARNING: Improper input parameters to the likelihoodminimization routine.", true},
      {"maximum iterations",
       "series{ file=\"air.dat\" start=1949.jan }\ntransform{ function=log }\n"
       "arima{ model=(0 1 1)(0 1 1) }\nestimate{ maxiter=1 }\n",
       " ERROR: Estimation failed to converge -- maximum iterations reached.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tmpdir d;
    fs::copy_file(sample / "AirPassengers.dat", d / "air.dat");
    write(d / "t.spc", c.spec);
    const result r = run(d.dir, {"t"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(holds(r.out, {"  Program error(s) halt execution for t.spc"})) << join(r.out);
    const lines err = split(slurp(d / "t.err"));
    EXPECT_TRUE(holds(err, {c.own})) << join(err);
    EXPECT_EQ(holds(err, noconv), c.added) << join(err);
    EXPECT_EQ(holds(r.out, noconv), c.added) << join(r.out);
    if (c.added) {
      // after the warning
      const auto w = std::find(err.begin(), err.end(), c.own);
      EXPECT_TRUE(std::search(w, err.end(), noconv.begin(), noconv.end()) != err.end());
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
