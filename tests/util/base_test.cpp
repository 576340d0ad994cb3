// The floors of the house: the table "Floors" of docs/ARCHITECTURE.md
// gives each library its floor, and a library includes only its own
// headers and those of libraries on lower floors.  CMake reads the same
// table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/util/floors.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

using testing::floors;
using testing::root;
using testing::table;

bool code(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Every quoted include of a file: its line number and the path.
std::vector<std::pair<int, std::string>> includes(const fs::path& f) {
  std::vector<std::pair<int, std::string>> v;
  std::ifstream in(f);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind("#include \"", 0) != 0) continue;
    const std::size_t e = line.find('"', 10);
    if (e != std::string::npos) v.emplace_back(n, line.substr(10, e - 10));
  }
  return v;
}

std::string head(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(Layers, FloorTableNamesEveryFolder) {
  const floors t = table();
  EXPECT_GE(t.of.size(), 10u);
  EXPECT_EQ(t.of.count("util"), 1u);
  EXPECT_EQ(t.of.at("util"), 0);
  for (const char* a : {"tests", "fuzz", "bench"}) EXPECT_EQ(t.above.count(a), 1u) << a;
  for (const auto& e : fs::directory_iterator(root)) {
    if (!e.is_directory()) continue;
    const std::string d = e.path().filename().string();
    if (d[0] == '.' || fs::exists(e.path() / "CMakeCache.txt") || fs::exists(e.path() / "CMakeFiles"))
      continue;  // a build folder
    bool holds = false;
    for (const auto& f : fs::directory_iterator(e.path())) holds = holds || code(f.path());
    if (!holds) continue;
    EXPECT_TRUE(t.of.count(d) + t.above.count(d) == 1)
        << d << "/ holds code and is not in the floor table (or is both in it and above it)";
  }
}

// Every include of a file of folder `lib` (or of the tests of `lib`, with
// the test helpers of tests/<m>/ counted as of library m) that names a
// library of the table on a floor the rule refuses: "file -> header".
// For the libraries, the rule is a lower floor or the library itself; for
// the tests, a floor up to their library's.
std::map<std::string, std::string> upward(const floors& t, bool tests) {
  std::map<std::string, std::string> found;  // "file -> header" -> message
  for (const auto& [lib, fl] : t.of) {
    const fs::path dir = tests ? root / "tests" / lib : root / lib;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!code(e.path())) continue;
      const std::string name = e.path().filename().string();
      if (tests && name.size() > 14 && name.compare(name.size() - 14, 14, "_runs_test.cpp") == 0)
        continue;  // whole runs: they link the whole program
      const std::string file = (tests ? "tests/" + lib + "/" : lib + "/") + name;
      for (const auto& [n, path] : includes(e.path())) {
        std::string p = path;
        if (p.rfind("tests/", 0) == 0) p = p.substr(6);
        const std::string to = head(p);
        const auto it = t.of.find(to);
        if (it == t.of.end()) continue;  // fuzz/ helpers and the like
        const bool ok = tests ? it->second <= fl : (to == lib || it->second < fl);
        if (ok) continue;
        found[file + " -> " + path] = file + ":" + std::to_string(n) + " (" + lib + ", floor " +
                                      std::to_string(fl) + ") includes " + path + " (" + to +
                                      ", floor " + std::to_string(it->second) + ")";
      }
    }
  }
  return found;
}

TEST(Layers, NoFileIncludesAHigherFloor) {
  const floors t = table();
  for (const auto& [key, msg] : upward(t, false)) ADD_FAILURE() << msg;
}

TEST(Layers, TestsIncludeTheirFloor) {
  const floors t = table();
  for (const auto& [key, msg] : upward(t, true)) ADD_FAILURE() << msg;
}

}  // namespace
}  // namespace tvka
