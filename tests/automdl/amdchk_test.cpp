// The checks of the final model: insignificant highest-lag coefficients
// (tstmd2) from hand-set estimates and covariances, the lowering of the
// outlier critical values, and the unit-root count of an AR factor.
#include <gtest/gtest.h>

#include <cmath>

#include "automdl/amdchk.h"
#include "automdl/automd.h"
#include "automdl/hrest.h"
#include "records/registry.h"
#include "tests/regarima/mdlfix.h"
#include "tests/regarima/runfix.h"
#include "tests/util/spnset.h"

namespace tvka::mdltest {
namespace {

// Every test starts from the records of a fresh process.
class Amdchk : public RunFiles {
 protected:
  void SetUp() override {
    rstall();
    RunFiles::SetUp();
  }
};

// (1 1 0)(0 1 1): the AR coefficient and the seasonal MA coefficient both
// 0.1 (below the coefficient limit 0.15 of a span of 150), their t-values
// set through the covariance of the estimates.
void twocand(double tar, double tsma, i32 nspobs, double coef = 0.1) {
  resetmdl();
  arima(1, 1, 0, 0, 1, 1);
  const amdord o = cnvmdl();
  cmdldt.oprcof(o.d + o.bd + 1) = coef;
  cmdldt.oprcof(o.d + o.bd + 2) = coef;
  cmdldt.var = 1.0;
  cmdldt.armacv(1, 1) = (coef / tar) * (coef / tar);
  cmdldt.armacv(2, 2) = (coef / tsma) * (coef / tsma);
  cmdldt.ierr = 0;
  spnset(cmdldt.nspobs, nspobs);
  rstrec(&armamd);
}

TEST_F(Amdchk, Tstmd2DropsTheMarkedHighestLags) {
  struct {
    const char* what;
    double tar, tsma;
    i32 n;
    double coef;
    i32 want, p, bq;
  } cases[] = {
      {"both marked: 0.5 then 0.9", 0.5, 0.9, 100, 0.1, 2, 0, 0},
      {"a smaller t clears the earlier mark", 0.5, 0.4, 100, 0.1, 1, 1, 0},
      {"t at the limit is significant", 1.0, 1.0, 100, 0.1, 0, 1, 1},
      {"150 observations: limit 0.15", 0.5, 0.9, 150, 0.12, 2, 0, 0},
      {"151 observations: limit 0.1", 0.5, 0.9, 151, 0.12, 0, 1, 1},
  };
  for (const auto& c : cases) {
    twocand(c.tar, c.tsma, c.n, c.coef);
    i32 p = 0, q = 0, bp = 0, bq = 0;
    EXPECT_EQ(tstmd2(c.n, p, q, bp, bq), c.want) << c.what;
    if (c.want > 0) {
      EXPECT_EQ(p, c.p) << c.what;
      EXPECT_EQ(bq, c.bq) << c.what;
      const amdord o = cnvmdl();  // the model is set up with the new orders
      EXPECT_EQ(o.p, c.p) << c.what;
      EXPECT_EQ(o.bq, c.bq) << c.what;
    }
  }
}

TEST_F(Amdchk, Tstmd2KeepsAModelOfOneCoefficient) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 0);
  cmdldt.oprcof(2) = 0.05;
  cmdldt.var = 1.0;
  cmdldt.armacv(1, 1) = 1.0;  // t = 0.05
  i32 p = 0, q = 0, bp = 0, bq = 0;
  EXPECT_EQ(tstmd2(100, p, q, bp, bq), 0);
}

TEST_F(Amdchk, LoweringTheCriticalValues) {
  armalg.ltstao = true;
  armalg.ltstls = true;
  armalg.ltsttc = false;
  armadp.otlcv(1) = 3.0;  // 3.0 - 0.14286 x 3.0 = 2.57: the floor 2.8
  armadp.otlcv(2) = 2.8;  // at the floor: unchanged, not shown
  armadp.otlcv(3) = 4.0;  // not searched
  farr<double, 1, 3> old = farr<double, 1, 3>::of(-999.0);
  amdlcv(old, true);
  EXPECT_EQ(armadp.otlcv(1), 2.8);
  EXPECT_EQ(armadp.otlcv(2), 2.8);
  EXPECT_EQ(armadp.otlcv(3), 4.0);
  EXPECT_EQ(old(1), 3.0);
  EXPECT_EQ(old(2), 2.8);
  EXPECT_EQ(old(3), -999.0);
  uflush();
  EXPECT_EQ(out(), "\nCritical Value for AO outlier CHANGED TO:        2.800\n\n");
  armadp.otlcv(1) = 4.0;
  amdlcv(old, false);
  EXPECT_NEAR(armadp.otlcv(1), 4.0 - 0.14286 * 4.0, 1e-12);
}

// An AR factor with a root near 1 counts as a unit root; complex pairs are
// judged by the absolute imaginary part, so that both members of a pair
// are treated alike.
TEST_F(Amdchk, UnitRootsOfTheARFactors) {
  struct {
    const char* what;
    double a1, a2;  // (1 - a1 B - a2 B^2)
    i32 nur;
    bool rhoset;
  } cases[] = {
      {"root 1/0.99", 0.99 + 0.5, -0.99 * 0.5, 1, true},   // roots 1/0.99 and 2
      {"roots 2 and 5 only", 0.7, -0.1, 0, true},           // 1/2 and 1/5 inverse moduli
      {"complex pair near the circle", 0.0, -0.98, 0, false},  // roots on the imaginary axis
  };
  for (const auto& c : cases) {
    resetmdl();
    arima(2, 0, 0, 0, 0, 0);
    cmdldt.oprcof(1) = c.a1;
    cmdldt.oprcof(2) = c.a2;
    i32 nur = 0, nus = 0;
    double rmr = 0.0, rms = 0.0;
    bool ok = true;
    chkrt1(nur, nus, rmr, rms, ok, 1.0 / 0.96);
    EXPECT_TRUE(ok) << c.what;
    EXPECT_EQ(nur, c.nur) << c.what;
    EXPECT_EQ(nus, 0) << c.what;
    EXPECT_EQ(rms, -999.0) << c.what;
    EXPECT_EQ(rmr != -999.0, c.rhoset) << c.what;
  }
}

}  // namespace
}  // namespace tvka::mdltest
