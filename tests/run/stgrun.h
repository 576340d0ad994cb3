// Runs the regARIMA stage in-process on a spec file, as a run reaches it:
// the run's files, the spec and its data, the cross-checks, the snapshot,
// the adjustment reset and pass 1 (which hands the stage the prior-adjusted
// series); then the stage itself.  The files of the run are
// read back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "adjust/driver.h"
#include "adjust/passes.h"
#include "arima/arima.h"
#include "io/files.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/snaps.h"
#include "records/spec.h"
#include "regarima/mdlint.h"
#include "regarima/rgarma.h"
#include "run/tvka.h"
#include "spec/driver.h"
#include "tests/util/lines.h"
#include "util/errors.h"
#include "util/fio.h"
#include "tests/util/spnset.h"

namespace tvka::stgtest {

using testing::lines;
using testing::split;

// What one stage run left.
struct stgres {
  bool inptok = false;  // the spec and the cross-checks passed
  bool failed = false;  // the run stopped (fcnerr)
  bool lmdlok = false, lfcok = false, ladj = false;
  std::string scr;      // the screen
};

class StageRun : public ::testing::Test {
 protected:
  std::string dir;
  std::FILE* scrf = nullptr;

  void SetUp() override {
    char tmpl[] = "/tmp/tvka_stg_XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::copy_file(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat",
                               dir + "/air.dat");
    std::filesystem::copy_file(std::string(TVKA_SAMPLEDATA) + "/UKgas.dat", dir + "/gas.dat");
  }
  void TearDown() override {
    fclose(-1);
    uclose(units.unlog);
    uattach(6, nullptr);
    if (scrf) std::fclose(scrf);
    rstall();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Writes text as <dir>/<name>.
  void put(const std::string& name, const std::string& text) {
    std::ofstream f(dir + "/" + name, std::ios::binary);
    f << text;
  }

  // Runs the stage on the spec text (the data files "air.dat" and
  // "gas.dat" are in the run's folder); dgn: the diagnostics file (-s);
  // quiet: -q.
  // before: called just before the stage, with the run set up.
  stgres run(const std::string& spec, bool dgn = false, bool quiet = false,
             void (*before)() = nullptr) {
    put("s.spc", spec);
    rstall();
    rstinv();
    if (scrf) std::fclose(scrf);
    scrf = std::tmpfile();
    uattach(6, scrf);
    cstdio.unscr = 6;
    const std::string base = dir + "/s";
    cstdc.infile.set(base.c_str());
    cstdc.outfil.set(base.c_str());
    hiddn.idgnlv = dgn ? 2 : 0;
    cstdlg.lquiet = quiet;
    rote.pghfmt.set("(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
    const std::string log = base + ".log";
    uopen(units.unlog, log.c_str(), static_cast<int>(log.size()), 'w');
    stgres r;
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    try {
      fcnerr = false;
      rstrun();
      bool lfilok = false;
      genfor(lfilok, false, 1, nmok, false, nullptr);
      mdlint();
      estint();
      ttlmat tm;
      bool ladj = false, lmodel = false, inptok = true;
      const ftext<namlen> nodata = ftext<namlen>::blanks();
      gtinpt(tm, ladj, lmodel, false, nodata, inptok);
      if (rote.nsrsnm == 0) {
        rote.srsnam.set("s");
        rote.nsrsnm = 1;
      }
      if (inptok && clex.inpok) {
        edtarg ea;
        ea.stamp = " Jan  1, 2024  00.00.00 ";
        editor(tm, ea, ladj, lmodel, inptok);
      }
      spnset(hiddn.lhiddn, false);
      r.inptok = inptok && clex.inpok;
      if (r.inptok) {
        bool t1 = true, t2 = true;
        ssprep(lmodel, t1, t2);
        lntint();
        // Pass 1 hands the stage the prior-adjusted series.
        lntpt1(lmodel, false, false);
        r.lmdlok = lmodel && !armamd.lautom && !armamx.lautox;
        r.lfcok = true;
        r.ladj = ladj;
        if (before) before();
        if (lmodel) arima(r.lmdlok, r.lfcok, r.ladj, false);
      }
    } catch (const run_abort&) {
    } catch (const internal_error& e) {
      intfail(e.text);
    }
    r.failed = fcnerr;
    fclose(-1);
    std::filesystem::current_path(cwd);
    std::fflush(scrf);
    std::rewind(scrf);
    for (int c; (c = std::fgetc(scrf)) != EOF;) r.scr.push_back(static_cast<char>(c));
    return r;
  }

  std::string file(const char* ext) {
    uflush();
    std::ifstream f(dir + "/s." + ext, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  lines flines(const char* ext) { return split(file(ext)); }
  bool exists(const char* ext) { return std::filesystem::exists(dir + "/s." + ext); }
};

// The airline model of the log of the AirPassengers series.
inline const char* airspc =
    "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n"
    "transform{ function=log }\n"
    "arima{ model=(0 1 1)(0 1 1) }\n"
    "forecast{ maxlead=12 save=(ftr fct) }\n";

}  // namespace tvka::stgtest
