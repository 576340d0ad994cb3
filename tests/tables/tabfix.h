// A fixture for the table printers: fresh records set as a run sets them,
// the main output and the error file on scratch files of the test's own,
// and helpers to read back what was printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/files.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "tables/fmts.h"
#include "tables/save.h"
#include "tables/titles.h"
#include "tests/util/lines.h"
#include "tests/util/tmpbase.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/records.h"
#include "tests/util/spnset.h"

namespace tvka::tabtest {

using testing::lines;
using testing::split;

inline std::string slurp(const std::string& path) {
  uflush();
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The index of the first line equal to want at or after from; -1 if none.
inline int find(const lines& l, const std::string& want, int from = 0) {
  for (int k = from; k < static_cast<int>(l.size()); ++k)
    if (l[k] == want) return k;
  return -1;
}

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (i32 u = 10; u <= 19; ++u) uclose(u);  // whatever a test before left open
    rstall();  // every record as in a fresh process: a full pool, nothing open
    goodob.lgood.fill(true);
    svinit();
    fcnerr = false;
    // a monthly multiplicative run of ten years from 1990, no forecasts
    optxin.nper = 12;
    optxin.kmode = mdmult;
    optxin.kmodus = mdmult;
    optxin.ndec = 1;
    optxin.iyrbeg = 1990;
    optxin.kiter = 4;
    spnset(fctcmn.nfcst, 0);
    spnset(fctcmn.nbcst, 0);
    spnset(fctcmn.bgexyr, 1, 1990);
    spnset(fctcmn.bgexyr, 2, 1);
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 120);
    spnset(foscmn.posffc, 120);
    hdrwds();  // the words of the titles, as the run header sets them
    rote.lpage = false;
    rote.srsnam.set("ipi");
    rote.nsrsnm = 3;
    x.fill(0.0);
    dir = ::tvka::testing::tmpbase() + "tables_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    cstdc.outfil.set((dir + "/run").c_str());
    cstdio.lenout = cstdc.outfil.used();
    bool ok = false;
    fopen((dir + "/run.out").c_str(), "main output", "UNKNOWN", units.unout, ok);
    ASSERT_TRUE(ok);
    fopen((dir + "/run.err").c_str(), "error file", "UNKNOWN", units.unerr, ok);
    ASSERT_TRUE(ok);
    uattach(6, std::fopen((dir + "/screen").c_str(), "w"));
  }
  void TearDown() override {
    fclose(-1);
    units.unout = 0;
    units.unerr = 0;
    std::FILE* s = ufile(6);
    uattach(6, nullptr);
    if (s) std::fclose(s);
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  // The formats of a series between lo and hi.
  void formats(double hi, double lo, bool wide = false) {
    rote.lwide = wide;
    bool ok = false;
    tfmts(optxin.nper, optxin.ndec, hi, lo, optxin.kmode, wide, ok);
    ASSERT_TRUE(ok);
  }
  lines output() { return split(slurp(dir + "/run.out")); }
  std::string outtext() { return slurp(dir + "/run.out"); }
  std::string errtext() { return slurp(dir + "/run.err"); }
  std::string screen() { return slurp(dir + "/screen"); }
  // Forgets what was printed so far.
  void reopen() {
    fclose(units.unout);
    bool ok = false;
    fopen((dir + "/run.out").c_str(), "main output", "UNKNOWN", units.unout, ok);
    ASSERT_TRUE(ok);
  }

  srs840 x;
  std::string dir;
};

}  // namespace tvka::tabtest
