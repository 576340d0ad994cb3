// The regARIMA stage through in-process runs of its spec files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/regarima/stgrun.h"

namespace tvka::stgtest {
namespace {

using Stage = StageRun;

TEST_F(Stage, AirlineForecasts) {
  const stgres r = run(airspc);
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr;
  std::cout << file("out") << "\n----\n" << file("err") << "\n---\n" << file("ftr") << file("fct");
}

}  // namespace
}  // namespace tvka::stgtest
