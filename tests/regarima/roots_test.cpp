// Polynomial roots of the factors and the root checks.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "records/regarima.h"
#include "regarima/roots.h"
#include "tests/regarima/mdlfix.h"

namespace tvka {
namespace {

struct found {
  i32 m = 0;
  bool allout = false;
  rtarr rr{}, ri{}, rm{}, rf{};
};

found rootsof(std::initializer_list<double> c) {
  rtpoly p{};
  int k = 0;
  for (double v : c) p(k++) = v;
  found f;
  f.m = k - 1;
  roots(p, f.m, f.allout, f.rr, f.ri, f.rm, f.rf);
  return f;
}

TEST(Roots, KnownFactors) {
  // 1 - 0.5B, built as -1 + 0.5z: the root 2
  found a = rootsof({-1.0, 0.5});
  ASSERT_EQ(a.m, 1);
  EXPECT_DOUBLE_EQ(a.rr(1), 2.0);
  EXPECT_EQ(a.rm(1), 2.0);
  EXPECT_EQ(a.rf(1), 0.0);
  EXPECT_TRUE(a.allout);
  // 1 + 0.81B^2: +-1.1111i, frequencies +-0.25
  found b = rootsof({-1.0, 0.0, -0.81});
  ASSERT_EQ(b.m, 2);
  EXPECT_NEAR(b.rm(1), 1.0 / 0.9, 1e-12);
  EXPECT_NEAR(b.rm(2), 1.0 / 0.9, 1e-12);
  EXPECT_NEAR(std::fabs(b.ri(1)), 1.1111, 5e-5);
  EXPECT_NEAR(b.rf(1), 0.25, 5e-5);
  EXPECT_EQ(b.rf(2), -b.rf(1));
  EXPECT_TRUE(b.allout);
  // 1 - 1.0B: a root on the unit circle counts as outside
  found c = rootsof({-1.0, 1.0});
  EXPECT_EQ(c.rm(1), 1.0);
  EXPECT_TRUE(c.allout);
  // 1 - 2B: the root 0.5 is inside
  found d = rootsof({-1.0, 2.0});
  EXPECT_FALSE(d.allout);
}

TEST(Roots, LeadingZerosLowerTheDegree) {
  found a = rootsof({-1.0, 0.5, 0.0, 0.0});
  ASSERT_EQ(a.m, 1);
  EXPECT_DOUBLE_EQ(a.rr(1), 2.0);
  found b = rootsof({-1.0, 0.0});
  EXPECT_EQ(b.m, 0);
  EXPECT_TRUE(b.allout);
}

// A degree-8 polynomial against its roots computed independently (numpy).
TEST(Roots, JenkinsTraubOnADegreeEightPolynomial) {
  found f = rootsof({-1, 0.5, -0.3, 0.2, -0.1, 0.05, 0.3, -0.2, 0.15});
  ASSERT_EQ(f.m, 8);
  const std::complex<double> want[] = {
      {-0.5872846617668217, -0.9606002507569871}, {-0.5872846617668217, 0.9606002507569871},
      {1.1426709682743097, 0.0},                  {-1.241226451994499, 0.0},
      {0.8732473107755596, -1.071733283218252},   {0.8732473107755596, 1.071733283218252},
      {0.42998175951802353, -1.324863961195405},  {0.42998175951802353, 1.324863961195405}};
  std::vector<bool> used(9, false);
  for (const auto& w : want) {
    bool hit = false;
    for (int i = 1; i <= 8 && !hit; ++i) {
      if (used[i] || std::abs(std::complex<double>(f.rr(i), f.ri(i)) - w) > 1e-10) continue;
      used[i] = hit = true;
      EXPECT_NEAR(f.rm(i), std::abs(w), 1e-10);
      EXPECT_NEAR(f.rf(i), std::arg(w) / 6.28318730707959, 1e-10);
    }
    EXPECT_TRUE(hit) << w;
  }
  EXPECT_TRUE(f.allout);
}

TEST(Roots, StepDownCheckOfTheFactors) {
  using namespace mdltest;
  resetmdl();
  arima(2, 0, 1, 1, 0, 0);
  // factors: Nonseasonal AR (1,2), Seasonal AR (12), Nonseasonal MA (1)
  setfac(1, {0.5, 0.3});
  setfac(2, {0.4});
  setfac(3, {-0.9});
  EXPECT_FALSE(chkrts(1, 3));
  setfac(1, {0.5, 0.6});  // 1 - 0.5B - 0.6B^2: a root inside
  cmdldt.ibadop = 0;
  EXPECT_TRUE(chkrts(1, 3));
  EXPECT_EQ(cmdldt.ibadop, 1);
  setfac(3, {1.0});  // on the unit circle: u = 0
  EXPECT_TRUE(chkrts(3, 3));
  EXPECT_EQ(cmdldt.ibadop, 3);
  setfac(3, {1.0}, true);  // wholly fixed: skipped
  cmdldt.ibadop = 0;
  EXPECT_FALSE(chkrts(3, 3));
  EXPECT_EQ(cmdldt.ibadop, 0);
}

}  // namespace
}  // namespace tvka
