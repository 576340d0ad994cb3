// The daily weights of the irregular-regression trading day and the
// reweighting of negative weights.
#include <gtest/gtest.h>

#include <cstring>

#include "automdl/aictst.h"
#include "regarima/effects.h"
#include "tests/util/runtool.h"
#include "tests/xreg/xrfix.h"
#include "util/fio.h"

namespace tvka {
namespace {

class Weights : public XregFix {
 protected:
  // The trading-day group of variant (1 td, 4 td1coef) with coefficients b.
  void model(i32 variant, std::initializer_list<double> b) {
    addaic(0, idat::of(notset), 0, 0, 12, variant, false, 0);
    i32 j = 0;
    for (double v : b) cmdldt.b(++j) = v;
    lxropt.hastd = true;
  }
  double sum() const {
    double s = 0;
    for (int d = 1; d <= 7; ++d) s += cxropt.dlywt(d);
    return s;
  }
};

TEST_F(Weights, FromTheCoefficients) {
  model(4, {0.1});
  xrdlwt(mdmult, 3, false);
  for (int d = 1; d <= 5; ++d) EXPECT_DOUBLE_EQ(cxropt.dlywt(d), 1.1);
  EXPECT_DOUBLE_EQ(cxropt.dlywt(6), 0.75);
  EXPECT_DOUBLE_EQ(cxropt.dlywt(7), 0.75);
  EXPECT_DOUBLE_EQ(sum(), 7.0);
  xrdlwt(mdadd, 3, false);
  EXPECT_DOUBLE_EQ(cxropt.dlywt(1), 0.1);
  EXPECT_DOUBLE_EQ(cxropt.dlywt(7), -0.25);
  rstall();
  model(1, {0.2, 0.1, 0.0, -0.1, 0.3, 0.4});
  xrdlwt(mdmult, 3, false);
  const double want[7] = {1.2, 1.1, 1.0, 0.9, 1.3, 1.4, 0.1};
  for (int d = 1; d <= 7; ++d) EXPECT_NEAR(cxropt.dlywt(d), want[d - 1], 1e-15) << d;
  // No trading-day group: Monday's weight is marked not available.
  rstall();
  cxropt.dlywt(2) = 0.5;
  xrdlwt(mdmult, 3, false);
  EXPECT_EQ(cxropt.dlywt(1), dnotst);
  EXPECT_EQ(cxropt.dlywt(2), 0.5);
}

TEST_F(Weights, ReweightingSixColumns) {
  lxropt.reweit = true;
  // no negative weight: nothing changes
  model(1, {0.2, 0.1, 0.0, -0.1, 0.3, 0.4});
  xrdlwt(mdmult, 3, false);
  EXPECT_NEAR(cmdldt.b(1), 0.2, 1e-15);
  EXPECT_NEAR(cxropt.dlywt(7), 0.1, 1e-15);
  // Tuesday -0.2, the others summing to 7.2: Tuesday 0, the rest times
  // 7 / 7.2, and the coefficients follow.
  rstall();
  lxropt.reweit = true;
  model(1, {0.2, -1.2, 0.2, 0.2, 0.2, 0.2});
  xrdlwt(mdmult, 3, false);
  EXPECT_EQ(cxropt.dlywt(2), 0.0);
  EXPECT_NEAR(cxropt.dlywt(1), 1.2 * 7 / 7.2, 1e-14);
  EXPECT_NEAR(cxropt.dlywt(7), 1.2 * 7 / 7.2, 1e-14);
  EXPECT_NEAR(sum(), 7.0, 1e-13);
  EXPECT_NEAR(cmdldt.b(1), 1.2 * 7 / 7.2 - 1, 1e-14);
  EXPECT_NEAR(cmdldt.b(2), -1.0, 1e-14);
  // No free weight above 0: Monday..Friday fixed at 1.5, Saturday -0.5 and
  // Sunday 0.  The run stops.
  rstall();
  lxropt.reweit = true;
  model(1, {0.5, 0.5, 0.5, 0.5, 0.5, -1.5});
  for (int j = 1; j <= 5; ++j) cmdl.colfix(j) = true;
  EXPECT_ANY_THROW(xrdlwt(mdmult, 3, false));
  // a fixed negative weight is left alone and not counted
  rstall();
  lxropt.reweit = true;
  model(1, {-1.2, 0.0, 0.0, 0.0, 0.0, 0.0});
  cmdl.colfix(1) = true;
  xrdlwt(mdmult, 3, false);
  EXPECT_NEAR(cxropt.dlywt(1), -0.2, 1e-15);
  EXPECT_NEAR(cmdldt.b(1), -1.2, 1e-15);
}

TEST_F(Weights, ReweightingOneColumnKeepsAWeekOfSeven) {
  lxropt.reweit = true;
  // weekend negative: 1 - 2.5 b < 0 for b = 0.6
  model(4, {0.6});
  xrdlwt(mdmult, 3, false);
  EXPECT_EQ(cxropt.dlywt(6), 0.0);
  EXPECT_EQ(cxropt.dlywt(7), 0.0);
  EXPECT_NEAR(sum(), 7.0, 1e-13);
  EXPECT_NEAR(cmdldt.b(1), 0.4, 1e-14);
  // the weekend weight of the new coefficient is the rescaled one
  EXPECT_NEAR(1 - 2.5 * cmdldt.b(1), cxropt.dlywt(7), 1e-13);
  // weekdays negative: b < -1
  rstall();
  lxropt.reweit = true;
  model(4, {-1.2});
  xrdlwt(mdmult, 3, false);
  EXPECT_EQ(cxropt.dlywt(1), 0.0);
  EXPECT_NEAR(cxropt.dlywt(6), 3.5, 1e-13);
  EXPECT_NEAR(sum(), 7.0, 1e-13);
  EXPECT_NEAR(cmdldt.b(1), -1.0, 1e-14);
}

TEST_F(Weights, ReweightingNoteWithTheTable) {
  lxropt.reweit = true;
  ctbllg.prttab(191) = true;
  runtest::tmpdir d;
  const std::string out = (d.dir / "w.out").string(), err = (d.dir / "w.err").string();
  ASSERT_TRUE(uopen(20, out.c_str(), static_cast<int>(out.size()), 'w'));
  ASSERT_TRUE(uopen(21, err.c_str(), static_cast<int>(err.size()), 'w'));
  units.unout = 20;
  units.unerr = 21;
  model(4, {0.6});
  xrdlwt(mdmult, 3, false);
  uclose(20);
  uclose(21);
  const std::string want =
      "  \n"
      " NOTE: At least one of the parameter estimates above yields a negative\n"
      "       daily weight for the C 16 table.  The reweighting done to avoid\n"
      "       negative daily weights in Table C 16 produced the following\n"
      "       parameter estimates, which were used to obtain the final\n"
      "       trading day factors of C 16:\n"
      "        Weekday     Weekend(**)\n"
      "        0.4000    -1.0000\n";
  EXPECT_EQ(runtest::slurp(out), want);
  EXPECT_EQ(runtest::slurp(err), want);
}

}  // namespace
}  // namespace tvka
