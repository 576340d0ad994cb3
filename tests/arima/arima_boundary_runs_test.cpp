// The stage's notes on an estimate at the boundary of the region
// (invertible for MA factors, stationary for AR ones): the restart of a
// search that ended with a root on the unit circle, and an estimate that
// still has one, in the main output and the error file; none for an
// estimate in the interior.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/run/stgrun.h"

namespace tvka::stgtest {
namespace {

using ArimaBoundary = StageRun;

// The lines of ls from the first that equals first, n of them.
lines from(const lines& ls, const std::string& first, size_t n) {
  auto at = std::find(ls.begin(), ls.end(), first);
  if (at == ls.end() || static_cast<size_t>(ls.end() - at) < n) return {};
  return lines(at, at + n);
}

TEST_F(ArimaBoundary, NotesOfTheRestartAndOfTheBoundary) {
  std::filesystem::copy_file(std::string(TVKA_TESTDATA) + "/series/ldeaths.dat",
                             dir + "/ldeaths.dat");
  const stgres r =
      run("series{ title=\"Lung deaths\" file=\"ldeaths.dat\" start=1974.jan period=12 }\n"
          "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  const lines want = {
      " NOTE: The estimation of the ARMA parameters ended with a root of the",
      "       Seasonal MA polynomial on the unit circle.  It was restarted once",
      "       from that point with the roots of this polynomial moved into the",
      "       invertible region, and the fit of the larger likelihood is kept:",
      "       the restarted one.",
      "",
      " NOTE: The estimate lies on the boundary of the invertible region: the",
      "       Nonseasonal MA polynomial has a root on the unit circle."};
  EXPECT_EQ(from(flines("out"), want[0], want.size()), want) << file("out");
  EXPECT_EQ(from(flines("err"), want[0], want.size()), want) << file("err");
  // the notes follow the estimates
  const lines o = flines("out");
  const auto est = std::find(o.begin(), o.end(), " ARIMA Model:  (0 1 1)(0 1 1)");
  const auto note = std::find(o.begin(), o.end(), want[0]);
  EXPECT_LT(est, note);
  EXPECT_NE(est, o.end());

  const stgres a = run(
      "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
      "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
  ASSERT_FALSE(a.failed) << a.scr;
  EXPECT_NE(file("out").find(" ARIMA Model:  (0 1 1)(0 1 1)"), std::string::npos);
  EXPECT_EQ(file("out").find("unit circle"), std::string::npos);
  EXPECT_EQ(file("err").find("unit circle"), std::string::npos);
}

// An AR factor on the circle: the cpi in levels as an AR(1) under the
// exact AR likelihood.  The notes name the stationary region.  With a
// constant the search ends a little inside the circle (the AR root at
// 1.0001): the estimate is on the boundary, noted, and not restarted, the
// likelihood climbing towards the unit root.
TEST_F(ArimaBoundary, NotesOfAnArFactorNameTheStationaryRegion) {
  std::filesystem::copy_file(std::string(TVKA_TESTDATA) + "/series/uscpi.dat",
                             dir + "/uscpi.dat");
  const std::string srs = "series{ title=\"US cpi\" file=\"uscpi.dat\" start=1959.1 period=4 }\n";
  const stgres r = run(srs + "arima{ model=(1 0 0) }\nestimate{ }\n");
  ASSERT_TRUE(r.inptok) << r.scr;
  ASSERT_FALSE(r.failed) << r.scr << file("err");
  const lines want = {
      " NOTE: The estimation of the ARMA parameters ended with a root of the",
      "       Nonseasonal AR polynomial on the unit circle.  It was restarted once",
      "       from that point with the roots of this polynomial moved into the",
      "       stationary region, and the fit of the larger likelihood is kept:",
      "       the first one.",
      "",
      " NOTE: The estimate lies on the boundary of the stationary region: the",
      "       Nonseasonal AR polynomial has a root on the unit circle."};
  EXPECT_EQ(from(flines("out"), want[0], want.size()), want) << file("out");
  EXPECT_EQ(from(flines("err"), want[0], want.size()), want) << file("err");
  EXPECT_EQ(file("out").find("invertible"), std::string::npos);

  const stgres c =
      run(srs + "regression{ variables=(const) }\narima{ model=(1 0 0) }\nestimate{ }\n");
  ASSERT_FALSE(c.failed) << c.scr << file("err");
  const lines bnd(want.end() - 2, want.end());
  EXPECT_EQ(from(flines("out"), bnd[0], 2), bnd) << file("out");
  EXPECT_EQ(file("out").find("restarted"), std::string::npos) << file("out");
  EXPECT_EQ(file("err").find("restarted"), std::string::npos) << file("err");
}

}  // namespace
}  // namespace tvka::stgtest
