// Captures what the program writes to the screen unit (and, when asked,
// to an error-file unit) during a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "util/errors.h"
#include "util/fio.h"
#include "util/records.h"

namespace tvka::testing {

class Captured : public ::testing::Test {
 protected:
  std::FILE* scr = nullptr;
  std::FILE* err = nullptr;
  static constexpr int errunit = 42;

  void SetUp() override {
    scr = std::tmpfile();
    err = std::tmpfile();
    uattach(6, scr);
    uattach(errunit, err);
    cstdio.unscr = 6;
    units.unerr = errunit;
    fcnerr = false;
  }
  void TearDown() override {
    uattach(6, nullptr);
    uattach(errunit, nullptr);
    units.unerr = 0;
    std::fclose(scr);
    std::fclose(err);
    fcnerr = false;
  }
  static std::string slurp(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
    return s;
  }
  std::string screen() { return slurp(scr); }
  std::string errfile() { return slurp(err); }
};

}  // namespace tvka::testing
