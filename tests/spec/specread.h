// Reads a spec text through the spec-file driver in-process, with the
// screen and the error file captured.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/registry.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/mdlint.h"
#include "spec/driver.h"
#include "tests/util/capture.h"
#include "tests/util/lines.h"
#include "util/errors.h"
#include "util/fio.h"

namespace tvka::testing {

struct rdres {
  bool ok = false;       // input-OK flag
  bool fatal = false;    // fcnerr after the read
  bool ladj = false;
  bool lmodel = false;
  std::string scr;       // screen
  std::string err;       // error file
  ftext<79> ttl;
  i32 nttl = 0;
  ttllines tv;
  i32 ntv = 0;
  farr<double, 1, 5> sscut{};
};

class SpecRead : public Captured {
 protected:
  static constexpr int spcunit = 43;
  std::string path;

  void SetUp() override {
    rstall();
    Captured::SetUp();
    char tmpl[] = "/tmp/tvka_h5b_spec_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) ::close(fd);
    path = tmpl;
    hiddn.lnoprt = false;
    hiddn.idgnlv = 0;
    cstdlg.lquiet = false;
    mq11.icmpst = 0;
  }
  void TearDown() override {
    uclose(spcunit);
    std::remove(path.c_str());
    Captured::TearDown();
  }

  // Reads text as a spec file.  datfil: the data-metafile entry, if any.
  rdres read(const std::string& text, const char* datfil = nullptr) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    uclose(spcunit);
    uopen(spcunit, path.c_str(), static_cast<int>(path.size()), 'r');
    units.unspc = spcunit;
    fcnerr = false;
    rdres r;
    ftext<256> df;
    df.blank();
    if (datfil) df.set(datfil);
    // Each read reports only its own messages.
    for (std::FILE* c : {scr, err}) {
      std::fflush(c);
      if (::ftruncate(::fileno(c), 0) != 0) ADD_FAILURE() << "cannot truncate";
      std::rewind(c);
    }
    // As in a run, the model is emptied before its spec file is read.
    mdlint();
    ttlmat tm;
    try {
      gtinpt(tm, r.ladj, r.lmodel, datfil != nullptr, df, r.ok);
    } catch (const run_abort&) {
    }
    r.sscut = tm.sscut;
    r.ttl = tm.srsttl;
    r.nttl = tm.nsrttl;
    r.tv = tm.ttlvec;
    r.ntv = tm.ntvec;
    r.fatal = fcnerr;
    r.scr = screen();
    r.err = errfile();
    return r;
  }
};

// A monthly series spec of n values 1, 2, ... from 1990.Jan with extra text.
inline std::string srs(int n, const std::string& extra = "", const char* start = "1990.jan") {
  std::string s = "series{ start=" + std::string(start) + " " + extra + "\n data=(";
  for (int i = 1; i <= n; ++i) {
    s += std::to_string(100 + i % 7) + (i % 12 == 0 ? "\n" : " ");
  }
  return s + ") }\n";
}

}  // namespace tvka::testing
