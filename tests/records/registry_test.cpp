// The records registry: every record of the program is in it, and every
// registered record is covered by the resets and the snapshots its class
// says.
#include "records/registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "records/marks.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "tests/util/floors.h"
#include "tests/util/spnscan.h"
#include "tests/util/spnset.h"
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

// The bytes of record r that lie in one of its kept fields: every one
// (all, as the resets within a run keep them), or those that carry over
// from run to run (as the reset of a run keeps them).
std::vector<bool> keptmask(i32 r, bool all = true) {
  std::vector<bool> m(rectab[r].size, false);
  for (i32 k = 0; k < nkepts; ++k)
    if (kepttab[k].rec == r && (all || kepttab[k].lrun))
      for (std::size_t b = 0; b < kepttab[k].len; ++b) m[kepttab[k].off + b] = true;
  return m;
}

// The bytes of record r that lie in one of its run's fields (TVKA_RUNF).
std::vector<bool> runfmask(i32 r) {
  std::vector<bool> m(rectab[r].size, false);
  for (i32 k = 0; k < nrunfs; ++k)
    if (runftab[k].rec == r)
      for (std::size_t b = 0; b < runftab[k].len; ++b) m[runftab[k].off + b] = true;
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
  // every library of the floor table; records live in records/ and in the
  // run-control records of the bottom layer, nowhere else
  for (const auto& [dir, floor] : testing::table().of) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::directory_iterator(root / dir)) {
      if (e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      std::string line, name;
      const bool home = dir == "records" || (dir == "util" && e.path().filename() == "records.h");
      while (std::getline(in, line))
        if (recname(line, name)) {
          declared.insert(name);
          EXPECT_TRUE(home) << name << " is declared in " << dir << "/" << e.path().filename().string()
                            << ", outside the records";
        }
    }
  }
  EXPECT_GE(declared.size(), 70u);
  for (const auto& n : declared) EXPECT_TRUE(registered.count(n)) << n << " is not registered";
  for (const auto& n : registered) EXPECT_TRUE(declared.count(n)) << n << " is not declared";
}

// Every record is defined constinit, so that the program image holds it at
// its defaults and no initialisation at start-up writes it (the first
// resets of a new process rely on it): its definition in records/ or in
// util/records.cpp reads "constinit <type> <name>{};" (or "= value;").
TEST_F(Registry, EveryRecordIsConstantInitialised) {
  const fs::path root = fs::path(TVKA_TESTDATA) / ".." / "..";
  std::vector<fs::path> files = {root / "util" / "records.cpp"};
  for (const auto& e : fs::directory_iterator(root / "records"))
    if (e.path().extension() == ".cpp") files.push_back(e.path());
  std::set<std::string> defined, cinit;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::string line;
    while (std::getline(in, line)) {
      std::string l = line;
      const bool ci = l.rfind("constinit ", 0) == 0;
      if (ci) l = l.substr(10);
      const std::size_t sp = l.find(' ');
      if (sp == std::string::npos || l.find('(') != std::string::npos) continue;
      const std::string type = l.substr(0, sp);
      if (type != "bool" && (type.size() < 3 || type.compare(type.size() - 2, 2, "_t") != 0))
        continue;
      const std::size_t end = l.find_first_of("{ =;", sp + 1);
      if (end == std::string::npos) continue;
      const std::string name = l.substr(sp + 1, end - sp - 1);
      defined.insert(name);
      if (ci) cinit.insert(name);
    }
  }
  for (i32 r = 0; r < nrecs; ++r) {
    EXPECT_TRUE(defined.count(rectab[r].name)) << rectab[r].name << ": no definition found";
    EXPECT_TRUE(cinit.count(rectab[r].name)) << rectab[r].name << " is not defined constinit";
  }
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
  for (i32 k = 0; k < nrunfs; ++k) {
    ASSERT_GE(runftab[k].rec, 0);
    ASSERT_LT(runftab[k].rec, nrecs);
    EXPECT_EQ(rectab[runftab[k].rec].cls, rccarry)
        << rectab[runftab[k].rec].name << ": only carried records list the run's fields";
    EXPECT_LE(runftab[k].off + runftab[k].len, rectab[runftab[k].rec].size);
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

// The reset of a run brings back every record of class rcrun, the kept
// fields that carry from run to run aside, and the run's fields of the
// carried records, and nothing
// else; the reset of the invocation brings back the records of class
// rccarry and nothing else; scratch records are never reset.
TEST_F(Registry, RunAndInvocationResetsCoverTheirClasses) {
  const defaults d;
  poison(0x01);
  rstrun();
  for (i32 r = 0; r < nrecs; ++r) {
    std::vector<bool> want(rectab[r].size, (rectab[r].cls & rcrun) != 0);
    if (rectab[r].cls & rcrun) {
      const std::vector<bool> k = keptmask(r, false);
      for (std::size_t b = 0; b < want.size(); ++b) want[b] = !k[b];
    } else if (rectab[r].cls & rccarry) {
      want = runfmask(r);
    }
    EXPECT_TRUE(holds(r, d, want, 0x01));
  }
  poison(0x02);
  rstinv();
  for (i32 r = 0; r < nrecs; ++r)
    EXPECT_TRUE(holds(r, d, std::vector<bool>(rectab[r].size, (rectab[r].cls & rccarry) != 0),
                      0x02));
}

// What a run leaves in the carried records goes with it; what the
// invocation set carries over: the history state and the error file's last
// section come back, the switches, the log's unit and the pool stay.
TEST_F(Registry, RunResetTakesTheRunsStateOutOfTheCarriedRecords) {
  rstall();
  spnset(hiddn.irev, 5);
  hiddn.lsthdr = 3;
  spnset(hiddn.issap, 3);
  spnset(hiddn.lhiddn, true);
  units.unout = 11;
  rote.npage = 7;
  cstdlg.ldgnop = true;
  hiddn.idgnlv = 2;
  hiddn.lnoprt = true;
  rote.lpage = false;
  cstdlg.lquiet = true;
  cstdio.nopen = 2;
  rstrun();
  EXPECT_EQ(hiddn.irev, 0);
  EXPECT_EQ(hiddn.lsthdr, notset);
  EXPECT_EQ(hiddn.issap, 0);
  EXPECT_FALSE(hiddn.lhiddn);
  EXPECT_EQ(units.unout, 0);
  EXPECT_EQ(rote.npage, 0);
  EXPECT_FALSE(cstdlg.ldgnop);
  EXPECT_EQ(hiddn.idgnlv, 2);
  EXPECT_TRUE(hiddn.lnoprt);
  EXPECT_FALSE(rote.lpage);
  EXPECT_TRUE(cstdlg.lquiet);
  EXPECT_EQ(cstdio.nopen, 2);
  EXPECT_EQ(units.unlog, 8);
}

// The span and pass state is one list: the fields declared spnfld in the
// records (the only fields that spnown alone writes) are the fields of
// TVKA_SPANF, whose fields of carried records the reset of a run brings
// back and whose bytes the copy of a record leaves (reccpy).  A field
// declared so but left out of the list would carry from one run to the
// next.
TEST_F(Registry, SpanListNamesEveryFieldOfTheSpanState) {
  std::map<std::string, std::set<std::string>> listed;
#define TVKA_SPNL(rec, fld) listed[#rec].insert(#fld);
  TVKA_SPANF(TVKA_SPNL)
#undef TVKA_SPNL
  EXPECT_EQ(testing::spnowned(), listed);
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

// The default instance of every record, in the order of the registry.
const void* const dfltof[] = {
#define TVKA_DFT(name, owner, cls) &dflt<std::remove_cv_t<decltype(tvka::name)>>(),
    TVKA_RECORDS(TVKA_DFT)
#undef TVKA_DFT
};

// Whether record r holds, byte for byte, what a copy of its default
// instance would give it, its kept fields aside when lkeep (those must
// still hold the pattern v).
::testing::AssertionResult asdflt(i32 r, bool lkeep, unsigned char (*v)(std::size_t),
                                  bool all = true) {
  const unsigned char* d = static_cast<const unsigned char*>(dfltof[r]);
  const std::vector<bool> k = lkeep ? keptmask(r, all) : std::vector<bool>(rectab[r].size, false);
  for (std::size_t b = 0; b < rectab[r].size; ++b) {
    const unsigned char want = k[b] ? v(b) : d[b];
    if (bytes(r)[b] != want)
      return ::testing::AssertionFailure() << rectab[r].name << " byte " << b << " is "
                                           << int{bytes(r)[b]} << ", a copy gives " << int{want};
  }
  return ::testing::AssertionSuccess();
}

// The mark of lazy area i, read and set.
i32 markof(i32 i) {
  i32 m;
  std::memcpy(&m, bytes(lazytab[i].mrec) + lazytab[i].moff, sizeof m);
  return m;
}
void setmark(i32 i, i32 m) { std::memcpy(bytes(lazytab[i].mrec) + lazytab[i].moff, &m, sizeof m); }

// Every byte of every record set to v(b), b its place in the record; the
// lazy areas written in full, as their marks then say.
void dirty(unsigned char (*v)(std::size_t)) {
  for (i32 r = 0; r < nrecs; ++r)
    for (std::size_t b = 0; b < rectab[r].size; ++b) bytes(r)[b] = v(b);
  for (i32 i = 0; i < nlazys; ++i) setmark(i, -1);
}

// The resets write zeros where the default is zero and copy the default
// only where it is not: whatever the records held, each reset leaves the
// bytes a copy of the default instance gives, the second time (the blocks
// of the default known) as the first.  The patterns: zeros (the default's
// other bytes must be written), ones, and bytes that change at every place.
TEST_F(Registry, ResetsGiveTheBytesOfACopyOfTheDefault) {
  using pat = unsigned char (*)(std::size_t);
  const pat pats[] = {
      [](std::size_t) -> unsigned char { return 0x00; },
      [](std::size_t) -> unsigned char { return 0xff; },
      [](std::size_t b) -> unsigned char { return static_cast<unsigned char>(b * 31 + 7); },
  };
  for (int round = 0; round < 2; ++round)
    for (const pat v : pats) {
      dirty(v);
      rstall();
      for (i32 r = 0; r < nrecs; ++r) EXPECT_TRUE(asdflt(r, false, v));
      dirty(v);
      rstrun();
      for (i32 r = 0; r < nrecs; ++r)
        if (rectab[r].cls & rcrun) {
          EXPECT_TRUE(asdflt(r, true, v, false));
        }
      for (i32 k = 0; k < nrunfs; ++k) {
        const i32 r = runftab[k].rec;
        const unsigned char* dd = static_cast<const unsigned char*>(dfltof[r]);
        EXPECT_EQ(std::memcmp(bytes(r) + runftab[k].off, dd + runftab[k].off, runftab[k].len), 0)
            << rectab[r].name << " byte " << runftab[k].off << ": a run's field not reset";
      }
      dirty(v);
      rstinv();
      for (i32 r = 0; r < nrecs; ++r)
        if (rectab[r].cls & rccarry) {
          EXPECT_TRUE(asdflt(r, false, v));
        }
      dirty(v);
      for (i32 r = 0; r < nrecs; ++r) rstrec(rectab[r].addr);
      for (i32 r = 0; r < nrecs; ++r) EXPECT_TRUE(asdflt(r, true, v));
    }
}

// The reset of the class of a lazy area brings back the columns its mark
// names and clears the mark; a column past the mark is left as it is, so a
// writer that does not set the mark leaves its bytes for the next run: with
// the check of the marks built in (TVKA_RSTCHK) the reset then fails,
// naming the record.
TEST_F(Registry, LazyAreasAreResetAsFarAsTheirMark) {
  ASSERT_GE(nlazys, 5);
  for (i32 i = 0; i < nlazys; ++i) {
    const lazyinfo& z = lazytab[i];
    const char* name = rectab[z.rec].name;
    SCOPED_TRACE(name);
    ASSERT_NE(rectab[z.rec].cls & (rcrun | rccarry), 0u);
    void (*const reset)() = (rectab[z.rec].cls & rcrun) != 0 ? rstrun : rstinv;
    // the first and the last byte of each column
    auto at = [&](i32 c, bool last) {
      return bytes(z.rec) + z.off + z.colsz * static_cast<std::size_t>(c - 1) +
             (last ? z.colsz - 1 : 0);
    };
    const unsigned char d0 = *at(1, false), dn = *at(z.ncol, true);
    for (const i32 mark : {z.ncol, -1, z.ncol + 1}) {
      rstall();
      *at(1, false) = static_cast<unsigned char>(d0 ^ 0x5a);
      *at(z.ncol, true) = static_cast<unsigned char>(dn ^ 0x5a);
      setmark(i, mark);
      reset();
      EXPECT_EQ(*at(1, false), d0) << "mark " << mark;
      EXPECT_EQ(*at(z.ncol, true), dn) << "mark " << mark;
      EXPECT_EQ(markof(i), 0);
    }
    // written without its mark, past the columns marked
    rstall();
    *at(z.ncol, true) = static_cast<unsigned char>(dn ^ 0x5a);
    setmark(i, z.ncol - 1);
    if (z.ncol > 1) *at(1, false) = static_cast<unsigned char>(d0 ^ 0x5a);
#ifdef TVKA_RSTCHK
    try {
      reset();
      ADD_FAILURE() << "a write without its mark passed the reset";
    } catch (const internal_error& e) {
      EXPECT_NE(std::strstr(e.text, name), nullptr) << e.text;
      EXPECT_NE(std::strstr(e.text, "without its mark"), nullptr) << e.text;
    }
#else
    reset();
    EXPECT_EQ(*at(z.ncol, true), static_cast<unsigned char>(dn ^ 0x5a));
    if (z.ncol > 1) {
      EXPECT_EQ(*at(1, false), d0);
    }
    EXPECT_EQ(markof(i), 0);
#endif
  }
}

// A lazy area may hold fields kept through the resets within a run (the
// model record's [X:y] and packed matrices): the reset of one record leaves
// both the kept fields and the unmarked area, and still brings back the
// fields between and after them; the reset of a run brings back the kept
// fields in the marked area.
TEST_F(Registry, LazyAreasOverKeptFieldsLeaveTheirUnion) {
  rstall();
  cmdldt.b(1) = 2.0;
  cmdldt.lndetcov = 3.0;  // between the two areas
  cmdldt.var = 4.0;       // after [X:y]
  rstrec(&cmdldt);
  EXPECT_EQ(cmdldt.b(1), dnotst);
  EXPECT_EQ(cmdldt.lndetcov, 0.0);
  EXPECT_EQ(cmdldt.var, 0.0);
  runtch.cmdlwk = 1;
  cmdldt.xpxchl(1) = 5.0;
  cmdldt.xy(pcxy) = 6.0;
  cmdldt.var = 4.0;
  rstrec(&cmdldt);
  EXPECT_EQ(cmdldt.xpxchl(1), 5.0) << "a kept field left by the reset of its record";
  EXPECT_EQ(cmdldt.xy(pcxy), 6.0);
  EXPECT_EQ(cmdldt.var, 0.0);
  EXPECT_EQ(runtch.cmdlwk, 1);
  rstrun();
  EXPECT_EQ(cmdldt.xpxchl(1), 0.0) << "the marked area brought back by the reset of a run";
  EXPECT_EQ(cmdldt.xy(pcxy), 0.0);
  EXPECT_EQ(runtch.cmdlwk, 0);
}

// A new process declares its records as the program image left them: the
// reset of the invocation and the reset of the first run then write
// nothing, the next reset of a run writes again; any other reset, or a
// restored snapshot, ends the declaration.
TEST_F(Registry, ImageSkipsOnlyTheFirstResets) {
  const defaults d;
  auto untouched = [](unsigned char v) {
    for (i32 r = 0; r < nrecs; ++r)
      for (std::size_t b = 0; b < rectab[r].size; ++b)
        if (bytes(r)[b] != v) return ::testing::AssertionFailure() << rectab[r].name << " written";
    return ::testing::AssertionSuccess();
  };
  poison(0x33);
  rstimg();
  rstinv();
  EXPECT_TRUE(untouched(0x33));
  rstrun();
  EXPECT_TRUE(untouched(0x33));
  rstrun();
  for (i32 r = 0; r < nrecs; ++r)
    if (rectab[r].cls & rcrun) {
      std::vector<bool> want = keptmask(r, false);
      want.flip();
      EXPECT_TRUE(holds(r, d, want, 0x33));
    }
  rstinv();
  for (i32 r = 0; r < nrecs; ++r)
    if (rectab[r].cls & rccarry) {
      EXPECT_TRUE(holds(r, d, std::vector<bool>(rectab[r].size, true), -1));
    }

  static snapst s;
  snapsv(s);
  const std::vector<void (*)()> enders = {
      [] { rstrec(&cmdl); }, [] { rstown(owopt); }, [] { rstall(); }, [] { snaprs(s); }};
  for (const auto& end : enders) {
    rstimg();
    end();
    poison(0x44);
    rstinv();
    for (i32 r = 0; r < nrecs; ++r)
      if (rectab[r].cls & rccarry) {
        EXPECT_TRUE(holds(r, d, std::vector<bool>(rectab[r].size, true), -1));
      }
    poison(0x44);
    rstimg();
    rstinv();
    end();
    poison(0x44);
    rstrun();
    EXPECT_EQ(cmdl.nopr, dflt(cmdl).nopr);
  }
}

}  // namespace
}  // namespace tvka
