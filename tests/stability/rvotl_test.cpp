// Outliers in the runs of a revision history: which leave the model at the
// first span end, which come back and when, the automatic outliers kept or
// taken out, the lines of the outlier-history table and its file; and the
// regressor groups held fixed.
#include <cstring>
#include <string>
#include <vector>

#include "records/regarima.h"
#include "records/snaps.h"
#include "regarima/effects.h"
#include "stability/rvotl.h"
#include "tests/io/chanfix.h"
#include "util/dflt.h"

namespace tvka {
namespace {

idate dt(i32 y, i32 p) {
  idate d{};
  d(1) = y;
  d(2) = p;
  return d;
}

// Position of a date with 1949.Jan at position 1.
i32 pos(i32 y, i32 p) { return (y - 1949) * 12 + p; }

const idate st = dt(1949, 1);

class RvOtl : public Channel {
 protected:
  bool lhdr = true;
  i32 urot = 0;
  void SetUp() override {
    Channel::SetUp();
    fresh();
    units.unout = open("h.out");
    ctbllg.prttab(210) = true;
    ctbllg.savtab(210) = false;
  }
  // A model with no regression columns.
  void fresh() {
    cmdl = dflt(cmdl);  // the whole model, its run-kept fields too
    cmdl.sp = 12;
    otrev.n = 0;
  }
  void add(const char* nm, i32 type, double b = 0.5, bool fix = false) {
    const i32 n = static_cast<i32>(std::strlen(nm));
    if (type == PRGTAA || type == PRGTAL || type == PRGTAT)
      adrgef(b, nm, n, "Automatically Identified Outliers", 33, type, fix, false);
    else
      adrgef(b, nm, n, nm, n, type, fix, false);
  }
  void keep(const char* nm, double b = 0.25, bool fix = false) {
    const i32 k = ++otrev.n;
    const i32 n = static_cast<i32>(std::strlen(nm));
    for (i32 c = 1; c <= pcolwk; ++c) otrev.name((k - 1) * pcolwk + c) = c <= n ? nm[c - 1] : ' ';
    otrev.len(k) = n;
    otrev.b(k) = b;
    otrev.fix(k) = fix;
  }
  // The model's columns as "title/type" joined by blanks.
  std::string cols() {
    std::string s;
    for (i32 i = 1; i <= cmdl.nreg; ++i) {
      ftext<pcolwk> ct;
      i32 n = 0;
      coltl(i, ct, n);
      if (!s.empty()) s += ' ';
      s += std::string(ct.c, static_cast<std::size_t>(n)) + "/" + std::to_string(cmdl.coltyp(i));
    }
    return s;
  }
  std::string kept() {
    std::string s;
    for (i32 k = 1; k <= otrev.n; ++k) {
      if (!s.empty()) s += ' ';
      s += std::string(otrev.name.c + (k - 1) * pcolwk, static_cast<std::size_t>(otrev.len(k)));
    }
    return s;
  }
  lines out() {
    fclose(units.unout);
    units.unout = 0;
    return split(runtest::slurp(t / "h.out"));
  }
};

TEST_F(RvOtl, OnlyOutliersAfterTheFirstSpanEndLeaveAndAreKeptWithKeep) {
  add("AO1955.Jan", PRGTAO, 0.1);
  add("LS1957.Jan", PRGTLS, 0.2);  // at the span end itself: stays
  add("AO1958.Jun", PRGTAO, 0.3, true);
  add("rp1956.Jan-1957.Jun", PRGTRP, 0.4);  // ends after the span end
  add("TC1957.Feb", PRGTAT, 0.5);
  rmotrv(st, pos(1957, 1), 0, otrev, true, urot, 210, lhdr);
  EXPECT_EQ(cols(), "AO1955.Jan/13 LS1957.Jan/14");
  EXPECT_EQ(otrev.n, 3);
  EXPECT_FALSE(lhdr);
  // the coefficients and fixed flags go with the names
  for (i32 k = 1; k <= otrev.n; ++k) {
    const std::string nm(otrev.name.c + (k - 1) * pcolwk, static_cast<std::size_t>(otrev.len(k)));
    if (nm == "AO1958.Jun") {
      EXPECT_DOUBLE_EQ(otrev.b(k), 0.3);
      EXPECT_TRUE(otrev.fix(k));
    }
    if (nm == "rp1956.Jan-1957.Jun") {
      EXPECT_DOUBLE_EQ(otrev.b(k), 0.4);
    }
  }
  const auto o = out();
  ASSERT_GE(o.size(), 7u);
  EXPECT_EQ(o[o.size() - 5], " Actions on regARIMA outlier regressors from full data span");
  EXPECT_EQ(o[o.size() - 3], "    Ending Date     Action         Outliers");
  EXPECT_EQ(o.back().substr(0, 35), "    1957.Jan        deleted        ");
  const std::string names = o.back().substr(35);
  EXPECT_NE(names.find("AO1958.Jun"), std::string::npos);
  EXPECT_NE(names.find("rp1956.Jan-1957.Jun"), std::string::npos);
  EXPECT_NE(names.find("TC1957.Feb"), std::string::npos);
}

TEST_F(RvOtl, RemoveKeepsNothingAndNoActionWritesNoHeading) {
  add("AO1958.Jun", PRGTAO);
  rmotrv(st, pos(1957, 1), 0, otrev, false, urot, 210, lhdr);
  EXPECT_EQ(cmdl.nreg, 0);
  EXPECT_EQ(otrev.n, 0);
  // a model with nothing after the span end logs nothing
  bool h2 = true;
  add("AO1950.Jun", PRGTAO);
  rmotrv(st, pos(1957, 1), 0, otrev, true, urot, 210, h2);
  EXPECT_TRUE(h2);
  EXPECT_EQ(cmdl.nreg, 1);
}

TEST_F(RvOtl, AnUnreadableOutlierNameEndsTheRun) {
  add("AO1958.Jun", PRGTAO);
  keep("AOxyz");
  EXPECT_THROW(chkorv(st, pos(1959, 1), otrev, urot, false, 0, 210, lhdr, false), run_abort);
}

TEST_F(RvOtl, KeptOutliersComeBackOnceTheModelSpanReachesThem) {
  keep("AO1958.Jun", 0.3, true);
  keep("rp1957.Mar-1958.Jan", 0.4);
  chkorv(st, pos(1957, 12), otrev, urot, false, 0, 210, lhdr, false);
  EXPECT_EQ(cmdl.nreg, 0);
  EXPECT_TRUE(lhdr);
  // the ramp is due once its end is reached
  chkorv(st, pos(1958, 1) + 3, otrev, urot, false, 0, 210, lhdr, false);
  EXPECT_EQ(cols(), "rp1957.Mar-1958.Jan/15");
  EXPECT_EQ(kept(), "AO1958.Jun");
  chkorv(st, pos(1958, 9), otrev, urot, false, 0, 210, lhdr, false);
  EXPECT_EQ(otrev.n, 0);
  // back with its coefficient as start value and its fixed flag
  bool found = false;
  for (i32 i = 1; i <= cmdl.nreg; ++i)
    if (cmdl.coltyp(i) == PRGTAO) {
      found = true;
      EXPECT_DOUBLE_EQ(cmdldt.b(i), 0.3);
      EXPECT_TRUE(cmdl.colfix(i));
    }
  EXPECT_TRUE(found);
  const auto o = out();
  ASSERT_GE(o.size(), 2u);
  EXPECT_EQ(o[o.size() - 2], "    1958.Apr        added          rp1957.Mar-1958.Jan");
  EXPECT_EQ(o.back(), "    1958.Sep        added          AO1958.Jun");
}

TEST_F(RvOtl, AtTheLastPointOfTheModelSpanOneOutlierStaysByPriority) {
  struct {
    std::vector<const char*> names;
    const char* stays;  // type left in the model at the date
    const char* left;   // names still waiting
  } const cs[] = {
      {{"AO1958.Jun", "LS1958.Jun"}, "AO1958.Jun/13", "LS1958.Jun"},
      {{"LS1958.Jun", "AO1958.Jun"}, "AO1958.Jun/13", "LS1958.Jun"},
      {{"AO1958.Jun", "TC1958.Jun"}, "AO1958.Jun/13", "TC1958.Jun"},
      {{"LS1958.Jun", "TC1958.Jun"}, "TC1958.Jun/39", "LS1958.Jun"},
      {{"AO1958.Jun", "LS1958.Jun", "TC1958.Jun"}, "AO1958.Jun/13", "LS1958.Jun TC1958.Jun"},
      {{"LS1958.Jun"}, "LS1958.Jun/14", ""},
  };
  for (const auto& c : cs) {
    fresh();
    for (const char* n : c.names) keep(n);
    chkorv(st, pos(1958, 6), otrev, urot, false, 0, 210, lhdr, false);
    EXPECT_EQ(cols(), c.stays) << c.names.size() << " " << c.names[0];
    EXPECT_EQ(kept(), c.left) << c.names[0];
    // the next span end brings the others back
    chkorv(st, pos(1958, 7), otrev, urot, false, 0, 210, lhdr, false);
    EXPECT_EQ(otrev.n, 0) << c.names[0];
    EXPECT_EQ(cmdl.nreg, static_cast<i32>(c.names.size())) << c.names[0];
  }
}

TEST_F(RvOtl, ReAddedOutliersEnterTheSnapshotAndFreeOnesUnfixTheModel) {
  add("AO1950.Jan", PRGTAO, 0.1, true);
  cmdl.regfxs = 3;
  keep("LS1958.Jun", 0.2, false);
  snptch.prpw = 1;
  ssprp.nreg = 1;
  chkorv(st, pos(1959, 1), otrev, urot, false, 0, 210, lhdr, true);
  EXPECT_EQ(cmdl.regfxs, 2);
  EXPECT_EQ(ssprp.nreg, 2);
  EXPECT_EQ(ssprp.coltxt.c[0], cmdl.coltxt.c[0]);
  // fixed by the fixed-outlier flag
  fresh();
  otrev.n = 0;
  keep("LS1958.Jun", 0.2, false);
  chkorv(st, pos(1959, 1), otrev, urot, true, 0, 210, lhdr, false);
  EXPECT_TRUE(cmdl.colfix(1));
}

TEST_F(RvOtl, AutomaticOutliersOldEnoughAreKeptTheRecentOnesDeleted) {
  const i32 te = pos(1958, 12);
  add("LS1956.Jun", PRGTAL, 0.7);  // 30 periods before the span end
  add("AO1958.Jul", PRGTAA, 0.8);  // 5 periods before
  add("AO1951.Jan", PRGTAO, 0.9);  // given by the user: untouched
  cmdl.natotl = 2;
  rmatot(0, 2, 12, te, st, urot, false, 210, lhdr);
  EXPECT_EQ(cols(), "AO1951.Jan/13 LS1956.Jun/14");
  EXPECT_EQ(cmdl.natotl, 0);
  EXPECT_EQ(ssprp.nreg, 2);  // the kept one stays for later span ends
  for (i32 i = 1; i <= cmdl.nreg; ++i)
    if (cmdl.coltyp(i) == PRGTLS) {
      EXPECT_DOUBLE_EQ(cmdldt.b(i), 0.7);
    }
  // remove: every automatic outlier goes
  fresh();
  add("LS1956.Jun", PRGTAL);
  add("TC1958.Jul", PRGTAT);
  rmatot(0, 1, 12, te, st, urot, false, 210, lhdr);
  EXPECT_EQ(cmdl.nreg, 0);
  const auto o = out();
  const lines want = {"    1958.Dec        kept           LS1956.Jun",
                      "    1958.Dec        deleted(auto)  AO1958.Jul",
                      "    1958.Dec        deleted(auto)  TC1958.Jul+LS1956.Jun"};
  ASSERT_GE(o.size(), 3u);
  EXPECT_EQ(lines(o.end() - 3, o.end()), want);
}

TEST_F(RvOtl, LongListsBreakAfterAPlusWithinThePageWidth) {
  const char* nm[] = {"AO1958.Jan", "AO1958.Feb", "AO1958.Mar", "AO1958.Apr", "AO1958.May",
                      "AO1958.Jun"};
  for (const char* n : nm) add(n, PRGTAO);
  rmotrv(st, pos(1957, 1), 0, otrev, false, urot, 210, lhdr);
  const auto o = out();
  ASSERT_GE(o.size(), 2u);
  const std::string a = o[o.size() - 2], b = o.back();
  EXPECT_LE(a.size(), 80u);
  EXPECT_EQ(a.substr(0, 35), "    1957.Jan        deleted        ");
  EXPECT_EQ(a.back(), '+');
  EXPECT_EQ(b.substr(0, 35), std::string(35, ' '));
  EXPECT_EQ(a.substr(35) + b.substr(35),
            "AO1958.Jun+AO1958.May+AO1958.Apr+AO1958.Mar+AO1958.Feb+AO1958.Jan");
}

TEST_F(RvOtl, TheSavedFileHasItsHeadingAndOneLinePerAction) {
  ctbllg.prttab(210) = false;
  ctbllg.savtab(210) = true;
  const std::string base = path("h");
  cstdc.outfil.set(base.data(), static_cast<i32>(base.size()));
  cstdio.lenout = static_cast<i32>(base.size());
  add("AO1958.Jun", PRGTAO);
  add("LS1950.Jun", PRGTAL);
  rmatot(0, 2, 12, pos(1957, 1), st, urot, false, 210, lhdr);
  rmotrv(st, pos(1957, 1), 0, otrev, true, urot, 210, lhdr);
  ASSERT_GT(urot, 0);
  fclose(urot);
  const auto f = split(runtest::slurp(t / "h.rot"));
  const lines want = {"date\taction\tregressors", "----\t------\t----------",
                      "1957.Jan\tkept\tLS1950.Jun", "1957.Jan\tdeleted(auto)\tnone",
                      "1957.Jan\tdeleted\tAO1958.Jun"};
  EXPECT_EQ(f, want);
}

// ---------------------------------------------------------------- fixreg

TEST(RvFixd, ChosenGroupsAreFixedAndTheFixedState) {
  // columns: td (4), Easter (10), user (18, of user type 4), user holiday
  // (27), AO (13), user (18, no calendar type), constant (1)
  const farr<i32, 1, 7> typ = {{4, 10, 18, 27, 13, 18, 1}};
  farr<i32, 1, 2> ut{};
  ut(1) = 4;
  ut(2) = 0;
  struct {
    bool td, hol, otl, usr;
    const char* fixed;  // fixed flags of the seven columns
    i32 regfxs;
    bool luser;
  } const cs[] = {
      {true, false, false, false, "1010000", 2, true},  // the td user regressor too
      {false, true, false, false, "0101000", 2, true},
      {false, false, true, false, "0000100", 2, false},
      {false, false, false, true, "0011010", 2, true},
      {true, true, true, true, "1111110", 2, true},
  };
  for (const auto& c : cs) {
    farr<bool, 1, 7> fix{};
    i32 fs = 0;
    bool lu = false;
    rvfixd(rvgrps{c.td, c.hol, c.otl, c.usr}, fs, fix.view(), 7, typ.view(), 2, ut.view(), 2, lu);
    std::string f;
    for (i32 i = 1; i <= 7; ++i) f += fix(i) ? '1' : '0';
    EXPECT_EQ(f, c.fixed) << c.td << c.hol << c.otl << c.usr;
    EXPECT_EQ(fs, c.regfxs);
    EXPECT_EQ(lu, c.luser);
  }
  // every column fixed: fully fixed
  const farr<i32, 1, 2> t2 = {{4, 13}};
  farr<bool, 1, 2> fix{};
  i32 fs = 1;
  bool lu = false;
  rvfixd(rvgrps{true, false, true, false}, fs, fix.view(), 2, t2.view(), 0, ut.view(), 0, lu);
  EXPECT_EQ(fs, 3);
  EXPECT_FALSE(lu);
}

}  // namespace
}  // namespace tvka
