// The model reset and the ARMA area: the reset empties the operator part,
// and the snapshots copy only the columns an estimation filled.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "records/regarima.h"
#include "records/registry.h"
#include "records/snaps.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/rgarma.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

// Every byte of every record set to v.
void poison(unsigned char v) {
  for (i32 r = 0; r < nrecs; ++r) std::memset(rectab[r].addr, v, rectab[r].size);
}

class Registry : public ::testing::Test {
 protected:
  void TearDown() override { rstall(); }
};

// The model reset empties the operator part from the declared defaults and
// leaves the rest of the model.
TEST_F(Registry, ModelResetCopiesTheDefaultsOfTheOperatorPart) {
  poison(0x01);
  mdlint();
  EXPECT_EQ(cmdl.nopr, 0);
  EXPECT_EQ(cmdl.oprptr(0), 1);
  EXPECT_EQ(cmdl.oprptr(1), 1);
  EXPECT_EQ(cmdl.typopr(3), 1);
  EXPECT_EQ(cmdldt.oprcof(133), 0.0);
  EXPECT_EQ(cmdldt.armacv(912, 133), 0.0);
  EXPECT_EQ(cmdl.oprtxt(540), ' ');
  EXPECT_EQ(cmdl.nreg, 0x01010101);  // the regression part is not touched
}

// The ARMA area as an estimation of n parameters leaves it after the model
// reset: its first n columns filled.
void fillacv(i32 n, double v) {
  mdlint();
  for (i32 j = 1; j <= n; ++j)
    for (i32 i = 1; i <= parmrw; ++i) cmdldt.armacv(i, j) = v + i + 0.5 * j;
  acvtch.ncol = n;
}

bool sameacv(const acvarr& a, const acvarr& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The copies of the ARMA area move only the columns an estimation filled,
// and still leave the copy equal to the whole area when a wider area was
// there before; the reset of the next run then brings the snapshots back
// to their defaults.
TEST_F(Registry, SnapshotCopiesOfTheArmaAreaMoveTheFilledColumns) {
  struct cpcase {
    const char* name;
    void (*copy)();
    const acvarr* snap;
  };
  const cpcase cases[] = {
      {"ssprep",
       [] {
         bool lm = true, la = false, l3 = false;
         ssprep(lm, la, l3);
       },
       &ssprp.armacv},
      {"ss2rv",
       [] {
         bool lm = true, la = false, lx = false;
         ss2rv(lm, la, lx);
       },
       &ssrv.m.armacv},
      {"ss2rv, rv2ss",
       [] {
         bool lm = true, la = false, lx = false;
         ss2rv(lm, la, lx);
         spnset(fctcmn.nfcst, 0);
         spnset(fctcmn.nbcst, 0);
         rv2ss(lm, la, lx);
       },
       &ssprp.armacv},
  };
  for (const cpcase& c : cases) {
    SCOPED_TRACE(c.name);
    rstall();
    fillacv(5, 1.0);
    c.copy();
    EXPECT_TRUE(sameacv(*c.snap, cmdldt.armacv));
    fillacv(2, 7.0);  // narrower than what the snapshot holds
    c.copy();
    EXPECT_TRUE(sameacv(*c.snap, cmdldt.armacv));
    rstrun();
    EXPECT_EQ(std::memcmp(&ssprp, &dflt(ssprp), sizeof ssprp), 0);
    EXPECT_EQ(std::memcmp(&ssrv, &dflt(ssrv), sizeof ssrv), 0);
    EXPECT_EQ(snptch.nprp, 0);
    EXPECT_EQ(snptch.nrv, 0);
  }
  // restor puts back the snapshot's area over a wider one
  rstall();
  fillacv(2, 3.0);
  bool lm = true, la = false, l3 = false;
  ssprep(lm, la, l3);
  static acvarr want;
  want = cmdldt.armacv;
  fillacv(4, 9.0);
  restor(lm, la, l3);
  EXPECT_TRUE(sameacv(cmdldt.armacv, want));
  EXPECT_EQ(acvtch.ncol, 4);  // the mark never narrows within a run
  // so a whole copy of the area taken before the restore, put back after
  // it (as the automatic modelling keeps its best model), still lies
  // within the mark, and the next snapshot holds all of it
  fillacv(2, 3.0);
  ssprep(lm, la, l3);
  for (i32 i = 1; i <= parmrw; ++i) cmdldt.armacv(i, 3) = 5.0 + i;
  acvtch.ncol = 3;  // as an estimation of three parameters marks it
  static acvarr kept;
  kept = cmdldt.armacv;
  restor(lm, la, l3);
  cmdldt.armacv = kept;
  ssprep(lm, la, l3);
  EXPECT_TRUE(sameacv(ssprp.armacv, kept));
}

// The model reset clears the marked columns only; with every column past
// the mark at zero, the whole area is then zero, for a mark of none, a few
// or every column (a mark out of range stands for every column).
TEST_F(Registry, ModelResetLeavesTheWholeAreaZero) {
  static acvarr zero{};
  for (const i32 mark : {0, 1, 5, parima, -1, parima + 1}) {
    SCOPED_TRACE(mark);
    rstall();
    const i32 n = mark >= 0 && mark <= parima ? mark : parima;
    fillacv(n, 2.0);
    acvtch.ncol = mark;
    mdlint();
    EXPECT_TRUE(sameacv(cmdldt.armacv, zero));
    EXPECT_EQ(acvtch.ncol, 0);
  }
}

// An estimation marks the columns of the ARMA area it fills, so that a
// snapshot taken after it holds the whole area.
TEST_F(Registry, EstimationMarksTheColumnsItFills) {
  rstall();
  std::ifstream f(fs::path(TVKA_TESTDATA) / ".." / ".." / "examples" / "AirPassengers.dat");
  std::vector<double> y;
  for (double v; f >> v;) y.push_back(std::log(v));
  ASSERT_EQ(y.size(), 144u);
  cmdl.nreg = 0;
  cmdl.ncxy = 1;
  cmdl.lexars = cmdl.lexmas = true;
  mdlint();
  estint();
  bool ok = false;
  mdlset(0, 1, 1, 0, 1, 1, ok);
  ASSERT_TRUE(ok);
  spnset(cmdldt.nspobs, 144);
  for (i32 t = 1; t <= 144; ++t) cmdldt.xy(t) = y[static_cast<std::size_t>(t - 1)];
  static farr<double, 1, parmrw> res{};
  i32 m = 0, nef = 0;
  bool laut = false;
  rgarma(true, 1500, 40, false, res.view(), m, nef, laut);
  ASSERT_EQ(cmdl.nestpm, 2);
  EXPECT_EQ(acvtch.ncol, 2);
  EXPECT_NE(cmdldt.armacv(2, 2), 0.0);
  bool lm = true, la = false, l3 = false;
  ssprep(lm, la, l3);
  EXPECT_TRUE(sameacv(ssprp.armacv, cmdldt.armacv));
}

}  // namespace
}  // namespace tvka
