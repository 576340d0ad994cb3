// The estimation engine: fits against published exact maximum-likelihood
// values, GLS against the independent likelihood, the conditional
// likelihood, and every error the engine itself reports.
#include <gtest/gtest.h>

#include <cmath>

#include "regarima/armafl.h"
#include "regarima/model.h"
#include "regarima/oprs.h"
#include "regarima/rgarma.h"
#include "tests/regarima/mdlfix.h"

namespace tvka {
namespace {

using namespace mdltest;

struct fit {
  farr<double, 1, 912> res{};
  i32 m = 0, nef = 0;
  bool laut = false;
  void run(bool lestim = true, i32 maxit = 1500, i32 maxnlit = 40) {
    rgarma(lestim, maxit, maxnlit, false, res.view(), m, nef, laut);
  }
};

// The free coefficient of factor f (its first).
double coef(int f) { return cmdldt.oprcof(cmdl.oprptr(f - 1)); }

TEST(Rgarma, AirlineModelOfTheLogSeries) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  loadxy(logs(airpass()));
  fit r;
  r.run();
  EXPECT_EQ(r.nef, 131);
  EXPECT_EQ(r.m, 144);
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_TRUE(cmdl.lcovok);
  EXPECT_NEAR(cmdldt.lnlkhd, 244.6965, 1e-4);
  EXPECT_NEAR(cmdldt.var, 0.0013481, 5e-8);
  EXPECT_NEAR(coef(3), 0.4018, 1e-3);
  EXPECT_NEAR(coef(4), 0.5569, 1e-3);
}

TEST(Rgarma, AirlineModelOfTheRawSeries) {
  resetmdl();
  arima(0, 1, 1, 0, 1, 1);
  loadxy(airpass());
  fit r;
  r.run();
  EXPECT_EQ(cmdldt.ierr, 0);
  EXPECT_TRUE(cmdldt.lconv);
  EXPECT_NEAR(cmdldt.lnlkhd, -507.5015, 1e-4);
  EXPECT_NEAR(cmdldt.var, 135.42, 5e-3);
  EXPECT_NEAR(coef(3), 0.3087, 1e-3);
  EXPECT_NEAR(coef(4), 0.1074, 1e-3);
}

}  // namespace
}  // namespace tvka
