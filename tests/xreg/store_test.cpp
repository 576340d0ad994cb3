// The irregular-regression model store.
#include <gtest/gtest.h>

#include <string>

#include "records/spec.h"
#include "regarima/effects.h"
#include "store/loadxr.h"
#include "tests/regarima/efflist.h"
#include "tests/util/capture.h"
#include "util/lists.h"
#include "tests/util/spnset.h"

namespace tvka::testing {
namespace {

using Store = Captured;

// With true, loadxr puts the current regression into the store, and with false it brings it back.
// The order matters: build, store, overwrite, load, compare.
TEST_F(Store, SaveThenLoadGivesTheModelBack) {
  nomdl();
  spnset(armain.begsrs, 1, 1990);
  spnset(armain.begsrs, 2, 1);
  add("Mon", "Trading Day", PRGTTD, false, 0.25, true);
  add("Tue", "Trading Day", PRGTTD, false, -0.5, false);
  add("AO1991.Mar", "AO1991.Mar", PRGTAO, true, 3.0, false);
  cmdl.regfxs = 2;
  cmdl.eastyp = 1;
  cpktd.tdon = true;
  cpktd.rgmtyp = -1;
  cpktd.rgmdat(1) = 1995;
  cpktd.rgmdat(2) = 6;
  armain.bgusrx(1) = 1989;
  armain.bgusrx(2) = 12;
  loadxr(true);
  // Taken as string copies before the records change, so the comparison after the load is against
  // the model as it was stored.
  const std::string c = cols(), g = grps(), t = types();
  // Something else in the model records meanwhile.
  nomdl();
  add("Constant", "Constant", PRGTCN);
  // These values differ from the stored ones (true and 1), so finding those again proves that the
  // load wrote them.
  cpktd.tdon = false;
  cmdl.eastyp = 0;
  // Set so that the load has ARMA settings to clear: arord must go from 2 to 0 and lexar from true
  // to false.
  cmdl.arord = 2;
  cmdl.lexar = true;
  // The irregular regression's user regressors become the current ones.
  usrxrg.nusrx = 1;
  // Must come back as armain.nusrob, a different record from the one set here.
  usrxrg.nusrxo = 5;
  intlst(nusrmx, usrxrg.usrxpt, usrxrg.nusrx);
  putstr("h1", 2, nusrmx, usrxrg.usrxnm, usrxrg.usrxpt, usrxrg.nusrx);
  usrxrg.usrxty(1) = PRGUHL;
  clntrg.xusrdt(1) = 7.0;
  clntrg.xnusty = 1;
  loadxr(false);
  EXPECT_EQ(cols(), c);
  EXPECT_EQ(grps(), g);
  EXPECT_EQ(types(), t);
  EXPECT_DOUBLE_EQ(cmdldt.b(1), 0.25);
  EXPECT_TRUE(cmdl.colfix(1));
  EXPECT_EQ(cmdl.regfxs, 2);
  EXPECT_EQ(cmdl.eastyp, 1);
  EXPECT_TRUE(cpktd.tdon);
  EXPECT_EQ(cpktd.rgmtyp, -1);
  EXPECT_EQ(cpktd.rgmdat(2), 6);
  EXPECT_EQ(armain.bgusrx(1), 1989);
  EXPECT_EQ(usrreg.nusr, 1);
  EXPECT_EQ(armain.nusrob, 5);
  EXPECT_EQ(usrreg.usrtyp(1), PRGUHL);
  EXPECT_EQ(numotl.nusrty, 1);
  EXPECT_DOUBLE_EQ(armadp.usrx.flat()(1), 7.0);
  // A pure regression.
  EXPECT_EQ(cmdl.arord, 0);
  EXPECT_FALSE(cmdl.lexar);
}

TEST_F(Store, AnEmptyStoreLoadsAnEmptyRegression) {
  nomdl();
  loadxr(true);
  // Added after the empty regression was stored; a load that skipped an empty store would leave
  // this column and nreg above 0.
  add("Constant", "Constant", PRGTCN);
  loadxr(false);
  EXPECT_EQ(cmdl.nreg, 0);
  EXPECT_EQ(cmdl.ncxy, 1);
  EXPECT_EQ(cmdl.ngrp, 0);
}

}  // namespace
}  // namespace tvka::testing
