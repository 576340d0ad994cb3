// A fixture for the spectrum drivers: the run's units (screen, error file,
// main output, log, diagnostics file) captured in temporary files, saved
// files in a temporary directory, and the records the drivers read set as
// a monthly run over 1985.Jan .. 1992.Dec (positions 1 .. 96) would leave
// them after a multiplicative adjustment.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "io/files.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "spectra/spcdrv.h"
#include "tests/util/runtool.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/records.h"
#include "tests/util/spnset.h"

namespace tvka::spctest {

constexpr int uerr = 44, uout = 45, udgn = 46;

// A reproducible stream of uniform numbers in (-0.5, 0.5).
struct lcg {
  unsigned long long s = 12345;
  double next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>((s >> 11) & ((1ULL << 53) - 1)) / 9007199254740992.0 - 0.5;
  }
};

class Spc : public ::testing::Test {
 protected:
  runtest::tmpdir tmp;
  std::FILE* fil[5] = {};  // screen, error file, output, log, diagnostics

  void SetUp() override {
    rstall();  // every record as a fresh process has it
    const int u[5] = {6, uerr, uout, 8, udgn};
    for (int k = 0; k < 5; ++k) {
      fil[k] = std::tmpfile();
      uattach(u[k], fil[k]);
    }
    cstdio.unscr = 6;
    units.unerr = uerr;
    units.unout = uout;
    units.unlog = 8;
    units.undgn = udgn;
    cstdlg.ldgnop = true;
    hiddn.idgnlv = 2;
    rote.lpage = false;
    const std::string base = (tmp / "out").string();
    cstdc.outfil.set(base.c_str());
    cstdio.lenout = cstdc.outfil.used();

    rho.pkwid = 1;
    rho.spcbeg(1) = 1985;
    rho.spcbeg(2) = 1;
    optxin.nper = 12;
    optxin.kmode = mdmult;
    // no regression effect in the model
    lntadj.adjtd = lntadj.adjhol = lntadj.adjao = lntadj.adjls = lntadj.adjtc = 0;
    lntadj.adjsea = lntadj.adjusr = 0;
    spnset(fctcmn.bgexyr, 1, 1985);
    spnset(fctcmn.bgexyr, 2, 1);
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 96);
    spnset(foscmn.posffc, 96);
    spnset(armaxy.endspn, 1, 1992);
    spnset(armaxy.endspn, 2, 12);
    mq10.xtrmv.fill(1.0);
    lntfac.fls.fill(1.0);
    lntfac.fao.fill(1.0);
    lntfac.ftc.fill(1.0);
  }
  void TearDown() override {
    fclose(-1);
    const int u[5] = {6, uerr, uout, 8, udgn};
    for (int k = 0; k < 5; ++k) {
      uattach(u[k], nullptr);
      std::fclose(fil[k]);
    }
    rstall();
  }
  std::string text(int k) {
    std::fflush(fil[k]);
    std::rewind(fil[k]);
    std::string s;
    for (int c; (c = std::fgetc(fil[k])) != EOF;) s.push_back(static_cast<char>(c));
    std::fseek(fil[k], 0, SEEK_END);
    return s;
  }
  std::string screen() { return text(0); }
  std::string errfile() { return text(1); }
  std::string out() { return text(2); }
  std::string log() { return text(3); }
  std::string dgn() { return text(4); }

  // The original (A1 and B1 alike) is level + amp * sin(2 pi t / 12) + noise,
  // the adjusted series its noise about the level, the irregular 1 + noise.
  void series(double amp, double noise = 1.0, unsigned long long seed = 1) {
    lcg r;
    r.s = seed;
    for (int t = 1; t <= 96; ++t) {
      const double e = noise * r.next();
      const double v = 100.0 + amp * std::sin(2 * 3.14159265358979 * t / 12.0) + e;
      inpt1.ori(t) = orisrs.orig(t) = v;
      adxser.modsa(t) = 100.0 + e;
      mq5a.modirr(t) = 1.0 + e / 100.0;
    }
  }
  // A default run's call after a seasonal adjustment of type sa.
  void adjusted(bool lmodel = false) { spcdrv(optxin.kmode, 0, 0, 12, true, atsa, false, lmodel); }
};

}  // namespace tvka::spctest
