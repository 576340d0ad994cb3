// The records registry: every record of the program is in it, and every
// registered record is covered by the resets and the snapshots its class
// says.
#include "records/registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "records/regarima.h"
#include "records/snaps.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/rgarma.h"
#include "util/dflt.h"
#include "util/fio.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

unsigned char* bytes(i32 r) { return static_cast<unsigned char*>(rectab[r].addr); }

// Every byte of every record set to v.
void poison(unsigned char v) {
  for (i32 r = 0; r < nrecs; ++r) std::memset(rectab[r].addr, v, rectab[r].size);
}

// The bytes of record r that lie in one of its kept fields.
std::vector<bool> keptmask(i32 r) {
  std::vector<bool> m(rectab[r].size, false);
  for (i32 k = 0; k < nkepts; ++k)
    if (kepttab[k].rec == r)
      for (std::size_t b = 0; b < kepttab[k].len; ++b) m[kepttab[k].off + b] = true;
  return m;
}

// A fresh copy of the defaults of every record, taken through rstall.
struct defaults {
  std::vector<std::vector<unsigned char>> img;
  defaults() {
    rstall();
    for (i32 r = 0; r < nrecs; ++r) img.emplace_back(bytes(r), bytes(r) + rectab[r].size);
  }
};

// Whether the bytes of record r are, byte by byte, its defaults where want
// is true and v elsewhere (-1: no requirement elsewhere).
::testing::AssertionResult holds(i32 r, const defaults& d, const std::vector<bool>& want, int v) {
  for (std::size_t b = 0; b < rectab[r].size; ++b) {
    const unsigned char got = bytes(r)[b];
    if (want[b] && got != d.img[static_cast<std::size_t>(r)][b])
      return ::testing::AssertionFailure() << rectab[r].name << " byte " << b << " is not its default";
    if (!want[b] && v >= 0 && got != static_cast<unsigned char>(v))
      return ::testing::AssertionFailure() << rectab[r].name << " byte " << b << " was changed";
  }
  return ::testing::AssertionSuccess();
}

class Registry : public ::testing::Test {
 protected:
  void TearDown() override { rstall(); }
};

TEST_F(Registry, EveryRecordOfTheSourcesIsRegistered) {
  // every "extern <record type> <name>;" of the headers of the subsystems
  const fs::path root = fs::path(TVKA_TESTDATA) / ".." / "..";
  // "extern <type> <name>;" with a record type <x>_t or bool
  auto recname = [](const std::string& line, std::string& name) {
    if (line.rfind("extern ", 0) != 0) return false;
    const std::size_t sp = line.find(' ', 7);
    if (sp == std::string::npos) return false;
    const std::string type = line.substr(7, sp - 7);
    if (type != "bool" && (type.size() < 3 || type.compare(type.size() - 2, 2, "_t") != 0))
      return false;
    const std::size_t semi = line.find(';', sp);
    if (semi == std::string::npos) return false;
    name = line.substr(sp + 1, semi - sp - 1);
    for (char c : name)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return !name.empty();
  };
  std::set<std::string> declared, registered;
  for (i32 r = 0; r < nrecs; ++r) registered.insert(rectab[r].name);
  for (const char* dir : {"util", "records", "run", "spec", "tables", "adjust", "regarima",
                          "mdlout", "automdl", "xreg", "stability"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::directory_iterator(root / dir)) {
      if (e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      std::string line, name;
      while (std::getline(in, line))
        if (recname(line, name)) declared.insert(name);
    }
  }
  EXPECT_GE(declared.size(), 70u);
  for (const auto& n : declared) EXPECT_TRUE(registered.count(n)) << n << " is not registered";
  for (const auto& n : registered) EXPECT_TRUE(declared.count(n)) << n << " is not declared";
}

TEST_F(Registry, EveryRecordHasOneLifetimeClass) {
  std::set<std::string> names;
  for (i32 r = 0; r < nrecs; ++r) {
    const unsigned c = rectab[r].cls & (rcrun | rccarry | rcscratch);
    EXPECT_TRUE(c == rcrun || c == rccarry || c == rcscratch) << rectab[r].name;
    EXPECT_TRUE(names.insert(rectab[r].name).second) << rectab[r].name << " twice";
    EXPECT_GT(rectab[r].size, 0u);
  }
  for (i32 k = 0; k < nkepts; ++k) {
    ASSERT_GE(kepttab[k].rec, 0);
    ASSERT_LT(kepttab[k].rec, nrecs);
    EXPECT_EQ(rectab[kepttab[k].rec].cls & rcrun, rcrun)
        << rectab[kepttab[k].rec].name << ": only records reset for each run keep fields";
    EXPECT_LE(kepttab[k].off + kepttab[k].len, rectab[kepttab[k].rec].size);
  }
}

// The test reset brings every byte of every record back, kept fields too.
TEST_F(Registry, TestResetCoversEveryRecord) {
  const defaults d;
  for (unsigned char v : {static_cast<unsigned char>(0x01), static_cast<unsigned char>(0xa5)}) {
    poison(v);
    rstall();
    for (i32 r = 0; r < nrecs; ++r)
      EXPECT_TRUE(holds(r, d, std::vector<bool>(rectab[r].size, true), -1));
  }
}

// The reset of a run brings back every record of class rcrun, its kept
// fields aside, and nothing else; the reset of the invocation brings back
// the records of class rccarry and nothing else; scratch records are
// never reset.
TEST_F(Registry, RunAndInvocationResetsCoverTheirClasses) {
  const defaults d;
  poison(0x01);
  rstrun();
  for (i32 r = 0; r < nrecs; ++r) {
    std::vector<bool> want(rectab[r].size, (rectab[r].cls & rcrun) != 0);
    if (rectab[r].cls & rcrun) {
      const std::vector<bool> k = keptmask(r);
      for (std::size_t b = 0; b < want.size(); ++b) want[b] = !k[b];
    }
    EXPECT_TRUE(holds(r, d, want, 0x01));
  }
  poison(0x02);
  rstinv();
  for (i32 r = 0; r < nrecs; ++r)
    EXPECT_TRUE(holds(r, d, std::vector<bool>(rectab[r].size, (rectab[r].cls & rccarry) != 0),
                      0x02));
}

// The default stage of the option records resets exactly the records of
// that owner, their kept fields aside; the composite state is kept.
TEST_F(Registry, OwnerResetKeepsTheCarriedFields) {
  const defaults d;
  poison(0x01);
  rstown(owopt);
  for (i32 r = 0; r < nrecs; ++r) {
    std::vector<bool> want(rectab[r].size, rectab[r].owner == owopt);
    if (rectab[r].owner == owopt) {
      const std::vector<bool> k = keptmask(r);
      for (std::size_t b = 0; b < want.size(); ++b) want[b] = !k[b];
    }
    EXPECT_TRUE(holds(r, d, want, 0x01));
  }
  EXPECT_EQ(mq11.icmpst, 0x01010101);
  EXPECT_EQ(mq11.icmptp, notset);
}

// A snapshot holds every record of class rcsnap and restores exactly those.
TEST_F(Registry, SnapshotCoversTheSnapshotRecords) {
  static snapst s;
  std::size_t want = 0;
  for (i32 r = 0; r < nrecs; ++r)
    if (rectab[r].cls & rcsnap) want += rectab[r].size;
  EXPECT_EQ(snapsz, want);
  // distinct contents per record, so that a record restored into another's
  // place shows
  for (i32 r = 0; r < nrecs; ++r)
    for (std::size_t b = 0; b < rectab[r].size; ++b)
      bytes(r)[b] = static_cast<unsigned char>(r * 7 + static_cast<i32>(b % 13) + 1);
  snapsv(s);
  poison(0x5a);
  snaprs(s);
  for (i32 r = 0; r < nrecs; ++r) {
    const bool snap = (rectab[r].cls & rcsnap) != 0;
    for (std::size_t b = 0; b < rectab[r].size; ++b) {
      const unsigned char expect =
          snap ? static_cast<unsigned char>(r * 7 + static_cast<i32>(b % 13) + 1) : 0x5a;
      if (bytes(r)[b] != expect) {
        ADD_FAILURE() << rectab[r].name << " byte " << b << (snap ? " not restored" : " restored");
        break;
      }
    }
  }
}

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
// there before; the reset of the invocation then brings the snapshots back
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
         fctcmn.nfcst = fctcmn.nbcst = 0;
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
    rstinv();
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
  cmdldt.nspobs = 144;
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
