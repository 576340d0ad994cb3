// Text helpers shared by the tests that read back what a run printed or
// saved: a text split into its lines, whether it holds a line or a part of
// one, and a whole file read as it stands.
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

// Whether a line of l is s, whole: for a line that must print exactly so.
inline bool hasline(const lines& l, const std::string& s) {
  for (const std::string& x : l)
    if (x == s) return true;
  return false;
}

// Whether the text s holds part anywhere.
inline bool contains(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

// Whether a line of l holds part anywhere.
inline bool contains(const lines& l, const std::string& part) {
  for (const std::string& x : l)
    if (contains(x, part)) return true;
  return false;
}

// The bytes of the file at path; empty when it cannot be read.
inline std::string readall(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace tvka::testing
