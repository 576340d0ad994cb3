// The fixture of the in-process tests of run control and the error
// channel: the screen captured, a fresh state of every record, a scratch
// folder for the files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "io/files.h"
#include "io/log.h"
#include "records/codes.h"
#include "records/registry.h"
#include "records/run.h"
#include "records/spec.h"
#include "records/stability.h"
#include "tests/util/runtool.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/records.h"

namespace tvka {
using runtest::lines;
using runtest::split;

class Channel : public ::testing::Test {
 protected:
  runtest::tmpdir t;
  std::FILE* scr = nullptr;

  void SetUp() override {
    for (i32 u = 10; u <= 19; ++u) uclose(u);  // whatever a test before left open
    rstall();  // every record as in a fresh process: a full pool, nothing open
    scr = std::tmpfile();
    uattach(6, scr);  // the screen unit of the fresh records
  }
  void TearDown() override {
    fclose(-1);
    uattach(6, nullptr);
    std::fclose(scr);
    units.unerr = 0;
    rstrec(&hiddn);
    cstdlg = cstdlg_t{};
    fcnerr = false;
  }
  std::string screen() {
    std::fflush(scr);
    std::rewind(scr);
    std::string s;
    int c;
    while ((c = std::fgetc(scr)) != EOF) s.push_back(static_cast<char>(c));
    std::fclose(scr);
    scr = std::tmpfile();
    uattach(6, scr);
    return s;
  }
  std::string path(const std::string& n) { return (t / n).string(); }
  i32 open(const std::string& n, const char* status = "UNKNOWN") {
    i32 u = -5;
    bool ok = false;
    fopen(path(n).c_str(), "test file", status, u, ok);
    return ok ? u : -u - 100;  // a failed open shows as a negative number
  }
};

}  // namespace tvka
