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
#include "tests/util/tmpbase.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

using testing::floors;
using testing::root;
using testing::table;

bool code(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// The path an include names, from the project's top folder top: a quoted
// path that starts with "." or names a file beside the including one is
// read from the includer's folder, any other from the top folder (the one
// include path of the build), as the compiler searches them.  Empty for a
// path that leads out of the project.
std::string resolve(const fs::path& top, const fs::path& file, const std::string& path,
                    bool quoted) {
  fs::path p = top / path;
  if (quoted && (path.rfind('.', 0) == 0 || fs::exists(file.parent_path() / path)))
    p = file.parent_path() / path;
  const fs::path rel = p.lexically_normal().lexically_relative(fs::path(top).lexically_normal());
  const std::string r = rel.generic_string();
  if (r.empty() || r.rfind("..", 0) == 0) return {};
  return r;
}

// Every include of a file, in any spelling the preprocessor takes (blanks
// before and after the '#', between "include" and the path, none at all;
// quotes or angle brackets; a path relative to the file's folder): its line
// number and the path from the top folder top.
std::vector<std::pair<int, std::string>> includes(const fs::path& top, const fs::path& f) {
  std::vector<std::pair<int, std::string>> v;
  std::ifstream in(f);
  std::string line;
  const auto blanks = [&](std::size_t p) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    return p;
  };
  for (int n = 1; std::getline(in, line); ++n) {
    std::size_t p = blanks(0);
    if (p >= line.size() || line[p] != '#') continue;
    p = blanks(p + 1);
    if (line.compare(p, 7, "include") != 0) continue;
    p = blanks(p + 7);
    if (p >= line.size() || (line[p] != '"' && line[p] != '<')) continue;
    const bool quoted = line[p] == '"';
    const std::size_t e = line.find(quoted ? '"' : '>', p + 1);
    if (e == std::string::npos) continue;
    const std::string r = resolve(top, f, line.substr(p + 1, e - p - 1), quoted);
    if (!r.empty()) v.emplace_back(n, r);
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

// Every include of a file of folder `lib` under top (or of the tests of `lib`, with
// the test helpers of tests/<m>/ counted as of library m) that names a
// library of the table on a floor the rule refuses: "file -> header".
// For the libraries, the rule is a lower floor or the library itself; for
// the tests, a floor up to their library's.
std::map<std::string, std::string> upward(const floors& t, bool tests,
                                          const fs::path& top = root) {
  std::map<std::string, std::string> found;  // "file -> header" -> message
  for (const auto& [lib, fl] : t.of) {
    const fs::path dir = tests ? top / "tests" / lib : top / lib;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!code(e.path())) continue;
      const std::string name = e.path().filename().string();
      if (tests && name.size() > 14 && name.compare(name.size() - 14, 14, "_runs_test.cpp") == 0)
        continue;  // whole runs: they link the whole program
      const std::string file = (tests ? "tests/" + lib + "/" : lib + "/") + name;
      for (const auto& [n, path] : includes(top, e.path())) {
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

// Each spelling of an include, injected into a small tree of the floors'
// folders: the floor test must read the path it names, from the top folder,
// and refuse it when it points up or across a floor (and only then).
TEST(Layers, ReadsIncludesInEverySpelling) {
  struct incase {
    const char* file;  // the includer, from the top folder
    const char* line;  // its one line
    const char* hdr;   // the header refused, from the top folder; "" when allowed
  };
  const incase cases[] = {
      {"util/a.cpp", "#include \"regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "   #include \"regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "\t#include \"regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "# include \"regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "  #  include\t\"regarima/oprs.h\" // the operators", "regarima/oprs.h"},
      {"util/a.cpp", "#include\"regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "#include <regarima/oprs.h>", "regarima/oprs.h"},
      {"util/a.cpp", "#include \"../regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "#include \"./../regarima/oprs.h\"", "regarima/oprs.h"},
      {"util/a.cpp", "#include \"../util/../regarima/oprs.h\"", "regarima/oprs.h"},
      {"io/a.cpp", "#include \"../store/agr.h\"", "store/agr.h"},
      {"io/a.h", "#include <store/agr.h>", "store/agr.h"},
      {"tests/util/a_test.cpp", "#include \"../../regarima/oprs.h\"", "regarima/oprs.h"},
      {"tests/util/a_test.cpp", "# include \"../xreg/fix.h\"", "tests/xreg/fix.h"},
      {"tests/util/a_test.cpp", "#include <tests/xreg/fix.h>", "tests/xreg/fix.h"},
      {"util/a.cpp", "#include \"util/base.h\"", ""},
      {"util/a.cpp", "#include \"base.h\"", ""},
      {"util/a.cpp", "#include <vector>", ""},
      {"util/a.cpp", "#include \"../../outside/oprs.h\"", ""},
      {"util/a.cpp", "// #include \"regarima/oprs.h\"", ""},
      {"regarima/a.cpp", "#include \"../util/base.h\"", ""},
      {"regarima/a.cpp", "# include <regarima/oprs.h>", ""},
      {"tests/regarima/a_test.cpp", "#include \"../util/floors.h\"", ""},
  };
  const floors t = table();
  const fs::path top = testing::tmpbase() + "floors";
  fs::remove_all(top);
  for (const char* h : {"util/base.h", "regarima/oprs.h", "store/agr.h", "io/files.h",
                        "tests/xreg/fix.h", "tests/util/floors.h"}) {
    fs::create_directories((top / h).parent_path());
    std::ofstream(top / h) << "#pragma once\n";
  }
  for (const incase& c : cases) {
    const std::string file = c.file;
    fs::create_directories((top / file).parent_path());
    std::ofstream(top / file) << "// a fixture\n" << c.line << "\n";
    const bool tests = file.rfind("tests/", 0) == 0;
    const auto found = upward(t, tests, top);
    if (*c.hdr) {
      EXPECT_EQ(found.size(), 1u) << file << ": " << c.line;
      EXPECT_EQ(found.count(file + " -> " + c.hdr), 1u) << file << ": " << c.line;
      for (const auto& [key, msg] : found) EXPECT_EQ(msg.find(file + ":2 "), 0u) << msg;
    } else {
      EXPECT_TRUE(found.empty()) << file << ": " << c.line;
    }
    fs::remove(top / file);
  }
  fs::remove_all(top);
}

}  // namespace
}  // namespace tvka
