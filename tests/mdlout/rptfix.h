// A fixture for the model report and the residual diagnostics: every
// record as in a fresh process, the main output, the error file, the
// diagnostics file, the log and the screen on scratch files of the test's
// own, saved tables under a scratch base name, and a model fitted as a run
// fits it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/files.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "regarima/rgarma.h"
#include "tests/regarima/mdlfix.h"
#include "tests/util/lines.h"
#include "tests/util/tmpbase.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/records.h"
#include "tests/util/spnset.h"

namespace tvka::rpttest {

using testing::lines;
using testing::split;
using dvec = std::vector<double>;

// The fields of a line separated by d, empty ones kept.
inline std::vector<std::string> split(const std::string& s, char d) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == d)
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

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

using testing::contains;

// Fortran-free formatting of the expected values: a double in printf's %w.df.
inline std::string fx(double v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, v);
  return b;
}

// The exponent form 0.ddd..E+xx of v with d digits, right-aligned in w
// (sgn: a plus sign for values that are not negative), worked from printf's
// d.ddd..e+xx.
inline std::string ex(double v, int w, int d, bool sgn = false) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*e", d - 1, std::fabs(v));
  const std::string s = b;
  const size_t e = s.find('e');
  std::string digits = s.substr(0, 1) + (d > 1 ? s.substr(2, e - 2) : "");
  int x = std::stoi(s.substr(e + 1)) + 1;
  if (v == 0.0) x = 0;
  char t[64];
  std::snprintf(t, sizeof t, "%s0.%sE%c%02d", v < 0 ? "-" : (sgn ? "+" : ""), digits.c_str(),
                x < 0 ? '-' : '+', x < 0 ? -x : x);
  std::string r = t;
  return std::string(w > static_cast<int>(r.size()) ? w - r.size() : 0, ' ') + r;
}

class Report : public ::testing::Test {
 protected:
  std::string dir;
  static constexpr i32 ulog = 8;

  void SetUp() override {
    for (i32 u = 10; u <= 19; ++u) uclose(u);
    rstall();
    fcnerr = false;
    dir = ::tvka::testing::tmpbase() + "mdlout_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    cstdc.outfil.set((dir + "/run").c_str());
    cstdio.lenout = cstdc.outfil.used();
    cstdc.grfpfx.set((dir + "/graf").c_str());
    cstdio.lengrf = cstdc.grfpfx.used();
    bool ok = false;
    fopen((dir + "/run.out").c_str(), "main output", "UNKNOWN", units.unout, ok);
    ASSERT_TRUE(ok);
    fopen((dir + "/run.err").c_str(), "error file", "UNKNOWN", units.unerr, ok);
    ASSERT_TRUE(ok);
    fopen((dir + "/run.udg").c_str(), "diagnostics file", "UNKNOWN", units.undgn, ok);
    ASSERT_TRUE(ok);
    cstdlg.ldgnop = true;
    hiddn.idgnlv = 2;
    ASSERT_TRUE(uopen(ulog, (dir + "/run.log").c_str(), -1, 'w'));
    units.unlog = ulog;
    uattach(6, std::fopen((dir + "/screen").c_str(), "w"));
    rote.lpage = false;
  }
  void TearDown() override {
    fclose(-1);
    uclose(ulog);
    units.unout = 0;
    units.unerr = 0;
    units.undgn = 0;
    cstdlg.ldgnop = false;
    std::FILE* s = ufile(6);
    uattach(6, nullptr);
    if (s) std::fclose(s);
    fcnerr = false;
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  // Starts the main output afresh.
  void clearout() {
    fclose(units.unout);
    bool ok = false;
    fopen((dir + "/run.out").c_str(), "main output", "UNKNOWN", units.unout, ok);
    ASSERT_TRUE(ok);
  }
  std::string out() { return slurp(dir + "/run.out"); }
  lines outl() { return split(out()); }
  std::string err() { return slurp(dir + "/run.err"); }
  std::string dgn() { return slurp(dir + "/run.udg"); }
  lines dgnl() { return split(dgn()); }
  std::string log() { return slurp(dir + "/run.log"); }
  std::string screen() {
    std::fflush(ufile(6));
    return slurp(dir + "/screen");
  }
  std::string saved(const char* ext) { return slurp(dir + "/run." + ext); }
  bool exists(const char* ext) { return std::filesystem::exists(dir + "/run." + ext); }
  std::string graf(const char* ext) { return slurp(dir + "/graf." + ext); }

  // The value of diagnostics key k ("" when absent; "?" when it appears
  // more than once).
  std::string key(const std::string& k) {
    std::string v;
    int n = 0;
    for (const std::string& l : dgnl())
      if (l.rfind(k + ": ", 0) == 0) {
        v = l.substr(k.size() + 2);
        ++n;
      }
    return n == 1 ? v : (n == 0 ? "" : "?");
  }

  // The airline model (0 1 1)(0 1 1) of the logged airline passengers,
  // 1949.Jan to 1960.Dec, fitted by the estimation engine.  res: the
  // residuals it leaves, nres their count, nefob the effective observations.
  farr<double, 1, parmrw> resv{};
  i32 nres = 0, nefob = 0;
  // The model records as the spec reader leaves them, the diagnostics
  // level kept.
  void newmdl() {
    mdltest::resetmdl();
    hiddn.idgnlv = 2;
  }
  // Appends a regression group of the given type to the model's lists, one
  // column per title; coefficients b (dnotst when not given).
  void group(const std::string& gt, i32 type, const std::vector<std::string>& cols,
             const dvec& b = {}) {
    putstr(gt.c_str(), static_cast<i32>(gt.size()), pgrp, cmdl.grptxt, cmdl.grptpt,
           cmdl.ngrptl);
    for (size_t k = 0; k < cols.size(); ++k) {
      putstr(cols[k].c_str(), static_cast<i32>(cols[k].size()), ncolmx, cmdl.coltxt, cmdl.coltpt,
             cmdl.ncoltl);
      ++cmdl.nreg;
      cmdl.coltyp(cmdl.nreg) = type;
      cmdl.colfix(cmdl.nreg) = false;
      cmdldt.b(cmdl.nreg) = k < b.size() ? b[k] : dnotst;
    }
    ++cmdl.ngrp;
    cmdl.grpcol(cmdl.ngrp) = cmdl.nreg + 1;
    cmdl.ncxy = cmdl.nreg + 1;
  }
  void airline(const std::vector<dvec>& xs = {}) {
    newmdl();
    mdltest::arima(0, 1, 1, 0, 1, 1);
    mdltest::loadxy(mdltest::logs(mdltest::airpass()), xs);
    fit();
  }
  void fit() {
    spnset(cmdldt.begspn, idate{{1949, 1}});
    spnset(armain.begmdl, idate{{1949, 1}});
    spnset(armain.endmdl, idate{{1960, 12}});
    bool laut = false;
    rgarma(true, armain.mxiter, armain.mxnlit, false, resv.view(), nres, nefob, laut);
    ASSERT_EQ(cmdldt.ierr, 0);
    ASSERT_TRUE(cmdldt.lconv);
  }
};

}  // namespace tvka::rpttest
