// Text helpers shared by the tests that read back what a run printed or
// saved: a text split into its lines, and a whole file read as it stands.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tvka::testing {

using lines = std::vector<std::string>;

// The lines of s without their newlines; a last line without a newline
// counts, an empty tail does not.
inline lines split(const std::string& s) {
  lines out;
  std::string cur;
  for (char c : s) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The bytes of the file at path; empty when it cannot be read.
inline std::string readall(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace tvka::testing
