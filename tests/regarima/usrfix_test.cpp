// The fixed set of regressors and the backups of the user regressors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "records/registry.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/usrfix.h"
#include "tests/regarima/efflist.h"
#include "tests/util/capture.h"
#include "util/errors.h"
#include "util/lists.h"
#include "tests/util/spnset.h"

namespace tvka::testing {
namespace {

class FixedSet : public Captured {
 protected:
  static constexpr i32 nr = 4;  // rows of [X:y]
  farr<double, 1, 8> y{};
  void SetUp() override {
    Captured::SetUp();
    nomdl();
    spnset(armain.begsrs, 1, 1990);
    spnset(armain.begsrs, 2, 1);
    spnset(cmdldt.nspobs, nr);
    spnset(armaxy.nrxy, nr);
    intlst(ncolmx, fxreg.fxgrp, fxreg.fxncol);
    intlst(pgrp, fxreg.fxgpt, fxreg.fxngtl);
    intlst(pgrp, fxreg.fxcpt, fxreg.fxngrp);
    cmdl.lusrrg = false;
    usrreg.nusr = 0;
    intlst(nusrmx, usrreg.usrtpt, usrreg.nusr);
    for (int i = 1; i <= 8; ++i) y(i) = 100.0 + i;
  }
  // [X:y] with column j of row r holding 10 r + j.
  void fillxy() {
    for (int r = 0; r < nr; ++r)
      for (int j = 1; j <= cmdl.ncxy; ++j) cmdldt.xy(r * cmdl.ncxy + j) = 10.0 * (r + 1) + j;
  }
};

TEST_F(FixedSet, NothingFixedLeavesModelAndSeries) {
  add("Constant", "Constant", PRGTCN, false, 1.0, false);
  add("Easter[8]", "Easter", PRGTEA, false, 2.0, false);
  fillxy();
  rmfix(y.view(), 0, nr, 1);
  EXPECT_EQ(cols(), "Constant|Easter[8]");
  EXPECT_EQ(fxreg.fxncol, 0);
  EXPECT_EQ(fxreg.fxngtl, 0);
  for (int i = 1; i <= nr; ++i) EXPECT_DOUBLE_EQ(y(i), 100.0 + i);
  addfix(y.view(), 0, 0, 1);
  EXPECT_EQ(cols(), "Constant|Easter[8]");
  for (int i = 1; i <= nr; ++i) EXPECT_DOUBLE_EQ(y(i), 100.0 + i);
}

TEST_F(FixedSet, FixedColumnsLeaveAndComeBack) {
  add("Constant", "Constant", PRGTCN, false, 2.0, true);
  add("Mon", "Trading Day", PRGTTD, false, 0.5, false);
  add("Tue", "Trading Day", PRGTTD, false, -0.5, true);
  add("AO1990.Feb", "AO1990.Feb", PRGTAO, true, 3.0, true);
  fillxy();
  // Columns: 1 Constant, 2 Mon, 3 Tue, 4 AO; series in column 5.
  rmfix(y.view(), 0, nr, 1);
  EXPECT_EQ(cols(), "Mon");
  EXPECT_EQ(cmdl.ncxy, 2);
  // The set in reverse: the last group first, in a group its last column.
  EXPECT_EQ(fxreg.fxncol, 3);
  EXPECT_EQ(fxreg.fxngtl, 3);
  ftext<pcolwk> t;
  i32 n = 0;
  getstr(fxreg.fxctxt, fxreg.fxgrp, fxreg.fxncol, 1, t, n);
  EXPECT_EQ(std::string(t.c, n), "AO1990.Feb");
  getstr(fxreg.fxctxt, fxreg.fxgrp, fxreg.fxncol, 3, t, n);
  EXPECT_EQ(std::string(t.c, n), "Constant");
  for (int r = 1; r <= nr; ++r) {
    const double eff = 2.0 * (10 * r + 1) - 0.5 * (10 * r + 3) + 3.0 * (10 * r + 4);
    EXPECT_DOUBLE_EQ(fxreg.fxeff(r), eff) << r;
    EXPECT_DOUBLE_EQ(y(r), 100.0 + r - eff) << r;
  }
  // The remaining row of [X:y]: Mon and the series.
  EXPECT_DOUBLE_EQ(cmdldt.xy(1), 12.0);
  EXPECT_DOUBLE_EQ(cmdldt.xy(2), 15.0);
  addfix(y.view(), 0, 0, 1);
  // Each column goes back by the placement rules: the trading-day contrast
  // into its group, the constant and the outlier at the end.
  EXPECT_EQ(cols(), "Mon|Tue|Constant|AO1990.Feb");
  EXPECT_FALSE(cmdl.colfix(1));
  EXPECT_TRUE(cmdl.colfix(2));
  EXPECT_TRUE(cmdl.colfix(3));
  EXPECT_TRUE(cmdl.colfix(4));
  EXPECT_DOUBLE_EQ(cmdldt.b(2), -0.5);
  EXPECT_DOUBLE_EQ(cmdldt.b(4), 3.0);
  EXPECT_EQ(fxreg.fxncol, 0);
  for (int i = 1; i <= nr; ++i) EXPECT_DOUBLE_EQ(y(i), 100.0 + i);
}

TEST_F(FixedSet, ModeTwoTakesAllAndKeepsTheConstantsEffect) {
  add("Constant", "Constant", PRGTCN, false, 2.0, false);
  add("Easter[8]", "Easter", PRGTEA, false, 4.0, false);
  fillxy();
  rmfix(y.view(), 1, nr, 2);
  EXPECT_EQ(cmdl.nreg, 0);
  // Rows 2 .. 4 go with the values 1 .. 3 of the series (one backcast row).
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(y(i), 100.0 + i - 4.0 * (10 * (i + 1) + 2)) << i;
  addfix(y.view(), 1, 0, 2);
  EXPECT_EQ(cols(), "Constant|Easter[8]");
  EXPECT_FALSE(cmdl.colfix(1));
  EXPECT_FALSE(cmdl.colfix(2));
  EXPECT_DOUBLE_EQ(cmdldt.b(2), 4.0);
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(y(i), 100.0 + i) << i;
}

TEST_F(FixedSet, UserRegressors) {
  // Three user regressors with types holiday, seasonal, user.
  const char* nm[3] = {"u1", "u2", "u3"};
  for (int k = 0; k < 3; ++k) putstr(nm[k], 2, nusrmx, usrreg.usrtxt, usrreg.usrtpt, usrreg.nusr);
  usrreg.usrtyp(1) = PRGUHL;
  usrreg.usrtyp(2) = PRGUSE;
  usrreg.usrtyp(3) = PRGTUD;
  armain.nusrob = 2;
  fvec<double> ux = armadp.usrx.flat();
  for (int i = 1; i <= 6; ++i) ux(i) = i;  // rows (1 2 3) (4 5 6)
  for (int k = 0; k < 3; ++k) add(nm[k], "User-defined", PRGTUD, false, 0.1 * (k + 1), k == 1);
  bakusr(usrcur(), mdlcur(), 0, true);
  EXPECT_EQ(usrbak.ubkn(0), 3);
  EXPECT_DOUBLE_EQ(usrbak.ubkb(2, 0), 0.2);
  EXPECT_TRUE(usrbak.ubkfix(2, 0));
  dlusrg(1);
  EXPECT_EQ(usrreg.nusr, 2);
  EXPECT_EQ(usrreg.usrtyp(1), PRGUSE);
  EXPECT_EQ(usrreg.usrtyp(2), PRGTUD);
  EXPECT_DOUBLE_EQ(ux(1), 2.0);
  EXPECT_DOUBLE_EQ(ux(2), 3.0);
  EXPECT_DOUBLE_EQ(ux(3), 5.0);
  EXPECT_DOUBLE_EQ(ux(4), 6.0);
  // Back from the slot; in mode 2 the fixed one stays out.
  addusr(0, 2);
  EXPECT_EQ(usrreg.nusr, 3);
  EXPECT_EQ(cols(), "u1|u3");
  EXPECT_DOUBLE_EQ(ux(4), 4.0);
  addusr(0, 1);
  EXPECT_EQ(cols(), "u1|u2|u3");
  EXPECT_TRUE(cmdl.colfix(2));
  try {
    dlusrg(4);
    ADD_FAILURE() << "dlusrg(4) went on";
  } catch (const run_abort&) {
    fcnerr = false;
  }
  EXPECT_NE(errfile().find(" ERROR: Deleted column,  4 not within  3 column user-regression matrix."),
            std::string::npos)
      << errfile();
}

// The leap-year prior adjustment taken out after trading day is dropped:
// 36 monthly prior factors from 2000.jan for a span of 24 months and 6
// forecasts, the series 100 + i, no backcasts.
class Rmlpyr : public Captured {
 protected:
  static constexpr i32 nspan = 24;
  static constexpr i32 n = 30;
  static constexpr i32 nfac = 36;
  farr<double, 1, n> x{};
  void SetUp() override {
    rstall();
    Captured::SetUp();
    cmdl.sp = 12;
    spnset(cmdldt.nspobs, nspan);
    spnset(armain.frstsp, 1);
    for (int i = 1; i <= n; ++i) armadp.ysrs(i) = 100.0 + i;
    spnset(adjcmn.bgadj, 1, 2000);
    spnset(adjcmn.bgadj, 2, 1);
    adjcmn.nadj = nfac;
    spnset(adjcmn.padpos, 1);
    adjcmn.padoff = 1;
    for (int j = 1; j <= nfac; ++j) adjcmn.adjfac(j) = 1.0;
    armalm.fcntyp = 1;  // log
    armalm.lam = 0.0;
    pradj.adjtyp = 4;  // lpyear
    pradj.prsta = 1;
    pradj.lprior = true;
  }
  // The leap-year ratio of position j (February 2000 is a leap February).
  static double lpy(int j) {
    if (j == 2) return 29.0 / 28.25;
    if (j == 14 || j == 26) return 28.0 / 28.25;
    return 1.0;
  }
};

TEST_F(Rmlpyr, LeapYearComesOutOfTheFactorsAndTheSeries) {
  // The combined factors: the leap-year ratios times a permanent user factor.
  priusr.nprm = nfac;
  auto u = [](int j) { return 1.0 + 0.01 * j; };
  for (int j = 1; j <= nfac; ++j) adjcmn.adjfac(j) = lpy(j) * u(j);
  rmlpyr(x.view(), n);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(x(i), std::log((100.0 + i) / u(i)), 1e-12) << i;
  for (int j = 1; j <= n; ++j) EXPECT_NEAR(adjcmn.adjfac(j), u(j), 1e-12) << j;
  for (int j = 1; j <= nfac; ++j) EXPECT_DOUBLE_EQ(inpt1.prifac(j), adjcmn.adjfac(j)) << j;
  EXPECT_EQ(pradj.adjtyp, 0);
  // the user's factors remain
  EXPECT_EQ(pradj.prsta, 1);
  EXPECT_TRUE(pradj.lprior);
  EXPECT_EQ(errfile(), "");
}

TEST_F(Rmlpyr, PartialRegimeTakesOutOnlyItsSide) {
  // Trading day before 2001.jan only: the factors of 2001 and 2002 are
  // not the regressors' and stay.
  cpktd.tdrgm = true;
  cpktd.rgmtyp = 1;
  cpktd.rgmdat(1) = 2001;
  cpktd.rgmdat(2) = 1;
  for (int j = 1; j <= nfac; ++j) adjcmn.adjfac(j) = lpy(j);
  rmlpyr(x.view(), n);
  for (int i = 1; i <= n; ++i) {
    const double keep = i > 12 ? lpy(i) : 1.0;
    EXPECT_NEAR(x(i), std::log((100.0 + i) / keep), 1e-12) << i;
    EXPECT_NEAR(adjcmn.adjfac(i), keep, 1e-15) << i;
  }
  // no user factors: no prior adjustment is left
  EXPECT_EQ(pradj.adjtyp, 0);
  EXPECT_EQ(pradj.prsta, 0);
  EXPECT_FALSE(pradj.lprior);
}

TEST_F(Rmlpyr, LengthOfMonthAndAMissingValueAfterTheSpan) {
  // adjust=lom: the factors are the month lengths over 30.4375 days.
  pradj.adjtyp = 2;
  static const double days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto lom = [](int j) {
    double d = days[(j - 1) % 12];
    if (j == 14 || j == 26) d = 28.0;
    return d / 30.4375;
  };
  for (int j = 1; j <= nfac; ++j) adjcmn.adjfac(j) = lom(j);
  // A missing value in the forecast horizon: only the span is transformed.
  cmdl.lmvaft = true;
  rmlpyr(x.view(), n);
  for (int i = 1; i <= n; ++i) {
    const double want = i <= nspan ? std::log(100.0 + i) : 100.0 + i;
    EXPECT_NEAR(x(i), want, 1e-12) << i;
    EXPECT_NEAR(adjcmn.adjfac(i), 1.0, 1e-15) << i;
  }
  EXPECT_EQ(pradj.adjtyp, 0);
}

TEST_F(Rmlpyr, AValueTheLogCannotTakeEndsTheRun) {
  for (int j = 1; j <= nfac; ++j) adjcmn.adjfac(j) = lpy(j);
  armadp.ysrs(5) = 0.0;
  EXPECT_THROW(rmlpyr(x.view(), n), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_NE(errfile().find("ERROR"), std::string::npos) << errfile();
  fcnerr = false;
}

// chusrg over a 6-month model span two months into the user data, with
// the model's (1 - B): the level regressor differences to zero and is held
// fixed, listed once; the varying one stays free; an already fixed column
// keeps its own regressor, so that the free columns are matched to theirs.
TEST_F(FixedSet, ZeroUserRegressorsOverTheSpanAreHeldFixed) {
  // user regressors: u1 varying, lvl a constant level, u3 varying (fixed)
  usrreg.nusr = 0;
  for (const char* nm : {"u1", "lvl", "u3"})
    putstr(nm, static_cast<i32>(std::strlen(nm)), nusrmx, usrreg.usrtxt, usrreg.usrtpt, usrreg.nusr);
  add("u1", "User-defined", PRGTUD, false, 0.1, false);
  add("lvl", "User-defined", PRGTUD, false, 0.2, false);
  add("u3", "User-defined", PRGTUD, false, 0.3, true);
  armain.nusrob = 10;
  armain.bgusrx(1) = 1990;
  armain.bgusrx(2) = 1;
  spnset(armain.begmdl, 1, 1990);
  spnset(armain.begmdl, 2, 3);
  spnset(cmdldt.nspobs, 6);
  for (int o = 1; o <= 10; ++o) {
    armadp.usrx.flat()((o - 1) * 3 + 1) = std::sin(0.7 * o);
    armadp.usrx.flat()((o - 1) * 3 + 2) = o <= 2 ? 9.0 : 5.0;  // level inside the span
    armadp.usrx.flat()((o - 1) * 3 + 3) = 0.5 * o;
  }
  // one factor (1 - B)
  cmdl.typopr(0) = 1;
  cmdl.typopr(1) = 2;
  cmdl.typopr(2) = 2;
  cmdl.typopr(3) = 2;
  cmdl.oprptr(0) = 1;
  cmdl.oprptr(1) = 2;
  cmdl.oprlag(1) = 1;
  cmdldt.oprcof(1) = 1.0;
  cmdl.regfxs = 1;
  usrnam names;
  bool held = false;
  chusrg(held, names);
  EXPECT_TRUE(held);
  EXPECT_FALSE(cmdl.colfix(1));
  EXPECT_TRUE(cmdl.colfix(2));
  EXPECT_TRUE(cmdl.colfix(3));
  EXPECT_EQ(cmdl.regfxs, 2);
  ASSERT_EQ(names.n, 1);
  ftext<pcolwk> t;
  i32 n = 0;
  getstr(names.txt, names.ptr, names.n, 1, t, n);
  EXPECT_EQ(std::string(t.c, n), "lvl");
  // held already true: nothing changes
  cmdl.colfix(2) = false;
  chusrg(held, names);
  EXPECT_FALSE(cmdl.colfix(2));
  // met again: fixed again, still listed once
  held = false;
  chusrg(held, names);
  EXPECT_TRUE(cmdl.colfix(2));
  EXPECT_EQ(names.n, 1);
  // every column fixed: regfxs 3
  for (int o = 1; o <= 10; ++o) armadp.usrx.flat()((o - 1) * 3 + 1) = 2.0;
  held = false;
  chusrg(held, names);
  EXPECT_TRUE(cmdl.colfix(1));
  EXPECT_EQ(cmdl.regfxs, 3);
  EXPECT_EQ(names.n, 2);
}

}  // namespace
}  // namespace tvka::testing
