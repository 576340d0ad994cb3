// A run's files for the estimation tests: the screen, the main output and
// the error file captured, and saved tables written under a scratch base
// name, as a run sets them up.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "io/files.h"
#include "records/spec.h"
#include "util/dflt.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/records.h"

namespace tvka::mdltest {

class RunFiles : public ::testing::Test {
 protected:
  std::string dir, base;
  std::FILE* scr = nullptr;

  void SetUp() override {
    char tmpl[] = "/tmp/tvka_est_XXXXXX";
    dir = mkdtemp(tmpl);
    base = dir + "/run";
    scr = std::tmpfile();
    uattach(6, scr);
    cstdio.unscr = 6;
    for (i32 u = 10; u <= 19; ++u) uclose(u);  // whatever a test before left open
    cstdio.nopen = dflt(cstdio).nopen;         // a full pool
    cstdio.upool = dflt(cstdio).upool;
    cstdc.outfil.set(base.c_str());
    cstdio.lenout = cstdc.outfil.used();
    ASSERT_TRUE(uopen(41, (base + ".out").c_str(), -1, 'w'));
    ASSERT_TRUE(uopen(42, (base + ".err").c_str(), -1, 'w'));
    units.unout = 41;
    units.unerr = 42;
    cstdlg.lquiet = false;
    rote.lacces = false;
    fcnerr = false;
    savcmn.nsvprc = 15;
    savcmn.nsvwid = 22;
  }
  void TearDown() override {
    fclose(-1);
    uclose(41);
    uclose(42);
    units.unout = 0;
    units.unerr = 0;
    uattach(6, nullptr);
    std::fclose(scr);
    rote.lacces = false;
    fcnerr = false;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::string slurp(const std::string& path) {
    uflush();
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string screen() {
    std::fflush(scr);
    std::rewind(scr);
    std::string s;
    for (int c; (c = std::fgetc(scr)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
  std::string out() { return slurp(base + ".out"); }
  std::string err() { return slurp(base + ".err"); }
  std::string saved(const char* ext) { return slurp(base + "." + ext); }
  bool exists(const char* ext) { return std::filesystem::exists(base + "." + ext); }
};

}  // namespace tvka::mdltest
