// Helpers for tests that run the built program in a fresh directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/lines.h"

namespace tvka::runtest {

namespace fs = std::filesystem;

using testing::lines;
using testing::split;

inline std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path().empty() ? fs::path(".") : p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// Quotes one argument for the shell.
inline std::string quote(const std::string& a) {
  std::string q = "'";
  for (char c : a) {
    if (c == '\'')
      q += "'\\''";
    else
      q.push_back(c);
  }
  return q + "'";
}

// A fresh temporary directory, removed at the end of the test.
struct tmpdir {
  fs::path dir;
  tmpdir() {
    char tmpl[] = "/tmp/tvka_run_XXXXXX";
    char* d = mkdtemp(tmpl);
    if (d) dir = d;
  }
  ~tmpdir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path operator/(const std::string& s) const { return dir / s; }
};

struct result {
  int status = -1;  // exit status of the process
  lines out;        // standard output, line by line
};

// Runs the program with the given arguments in dir.  A run that does not
// end within a minute (or the seconds given) is stopped, with status 124,
// and no file it writes may pass 50 MB, so that a run that loops with
// endless output, or waits for ever, fails its test instead of hanging it.
inline result run(const fs::path& dir, const std::vector<std::string>& args, int seconds = 60) {
  std::string cmd = "cd " + quote(dir.string()) + " && ulimit -f 100000 && timeout " +
                    std::to_string(seconds) + " " + quote(TVKA_BINARY);
  for (const auto& a : args) cmd += " " + quote(a);
  char tmpl[] = "/tmp/tvka_stdout_XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd >= 0) close(fd);
  cmd += std::string(" > ") + tmpl + " 2>&1";
  int rc = std::system(cmd.c_str());
  result r;
  r.status = (rc != -1 && WIFEXITED(rc)) ? WEXITSTATUS(rc) : -1;
  r.out = split(slurp(tmpl));
  fs::remove(tmpl);
  return r;
}

// Whether the 24 characters of s from pos are a date stamp of the banner
// and the log: " Jan  5, 2024  14.03.09 ".
inline bool isstamp(const std::string& s, std::size_t pos) {
  if (pos + 24 > s.size()) return false;
  const char* pat = " Aaa #d, dddd  dd.dd.dd ";
  for (std::size_t k = 0; k < 24; ++k) {
    char c = s[pos + k], p = pat[k];
    bool ok = p == 'A'   ? (c >= 'A' && c <= 'Z')
              : p == 'a' ? (c >= 'a' && c <= 'z')
              : p == 'd' ? (c >= '0' && c <= '9')
              : p == '#' ? (c == ' ' || (c >= '1' && c <= '3'))
                         : c == p;
    if (!ok) return false;
  }
  return true;
}

// s with every stamp replaced by "<stamp>".
inline std::string nostamp(const std::string& s) {
  std::string out;
  for (std::size_t k = 0; k < s.size();) {
    if (isstamp(s, k)) {
      out += "<stamp>";
      k += 24;
    } else {
      out.push_back(s[k++]);
    }
  }
  return out;
}

// A line of a diagnostics file with the values that change from run to run
// shown as <t>: the date and time keys and the CPU-timing keys (the key,
// its colon and an e15.8 field).
inline std::string nodgtm(const std::string& l) {
  if (l.rfind("date:", 0) == 0 && l.size() == 20) return "date:<t>";
  if (l.rfind("time:", 0) == 0 && l.size() == 15) return "time:<t>";
  const std::size_t c = l.find(':');
  if (c != std::string::npos && c > 0 && l.size() == c + 16 && l.compare(c + 1, 3, " 0.") == 0 &&
      l[c + 12] == 'E')
    return l.substr(0, c + 1) + "<t>";
  return l;
}

// Checks the four banner lines and returns the lines after them.
inline lines afterbanner(const lines& out) {
  EXPECT_GE(out.size(), 4u);
  if (out.size() < 4) return {};
  EXPECT_EQ(out[0], "");
  EXPECT_EQ(out[1], " Tavisk Seasonal Adjustment Program");
  EXPECT_EQ(out[2], " Version Number 0.3  Build 192");
  const std::string began = " Execution began";
  EXPECT_EQ(out[3].substr(0, began.size()), began);
  EXPECT_TRUE(out[3].size() == began.size() + 24 && isstamp(out[3], began.size())) << out[3];
  return lines(out.begin() + 4, out.end());
}

inline std::string join(const lines& l) {
  std::string s;
  for (const auto& x : l) s += x + "\n";
  return s;
}

// The log heading of a run on an 80-column printout (version 0.3, build
// 192), the stamp shown as <stamp>.
inline lines loghead() {
  return {"1",
          "        Log for Tavisk (Version 0.3  Build 192) <stamp>",
          "        *-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*",
          "",
          "",
          "",
          " Type of  Series      Additional                   Series title",
          " Adjust.  Ident.      Identifiers",
          ""};
}

// The lines of a file with every stamp replaced by "<stamp>".
inline lines unstamped(const fs::path& p) {
  lines l = split(slurp(p));
  for (auto& x : l) x = nostamp(x);
  return l;
}

// The numbers of each row of a saved table (date TAB value ...) after its
// two heading lines; empty lines are skipped.
inline std::vector<std::vector<double>> savedrows(const fs::path& p) {
  const lines f = split(slurp(p));
  std::vector<std::vector<double>> r;
  for (std::size_t k = 2; k < f.size(); ++k) {
    if (f[k].empty()) continue;
    std::istringstream is(f[k]);
    std::vector<double> v;
    double x;
    while (is >> x) v.push_back(x);
    r.push_back(v);
  }
  return r;
}

}  // namespace tvka::runtest
