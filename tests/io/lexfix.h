// Fixture for the lexer, input-error, reader and model-notation tests: a
// spec text written to a temporary file, the lexer started on it, the screen
// and the error file captured.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "tests/util/capture.h"
#include "util/errors.h"
#include "util/fio.h"

namespace tvka::testing {

class LexFix : public Captured {
 protected:
  static constexpr int lexunit = 44;
  std::string path;

  void SetUp() override {
    Captured::SetUp();
    char tmpl[] = "/tmp/tvka_h4_lex_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) ::close(fd);
    path = tmpl;
    rote.lwide = false;
    cmdl.sp = 12;
    cmdl.lsreg = false;
  }
  void TearDown() override {
    uclose(lexunit);
    std::remove(path.c_str());
    rote.lwide = false;
    Captured::TearDown();
  }
  void write(const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // Starts the lexer on text (no empty-input check).
  void start(const std::string& text) {
    write(text);
    uclose(lexunit);
    ASSERT_TRUE(uopen(lexunit, path.c_str(), static_cast<int>(path.size()), 'r'));
    lexini(lexunit);
  }
  static std::string tok() { return std::string(clex.tokstr.c, static_cast<size_t>(clex.toklen)); }
  // Lines of a captured text.
  static std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> v;
    std::string cur;
    for (char c : s) {
      if (c == '\n') {
        v.push_back(cur);
        cur.clear();
      } else {
        cur.push_back(c);
      }
    }
    if (!cur.empty()) v.push_back(cur);
    return v;
  }
  static std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
  }
};

}  // namespace tvka::testing
