// The floors of the house: the table "Floors" of docs/ARCHITECTURE.md
// gives each library its floor, and a library includes only its own
// headers and those of libraries on lower floors.  CMake reads the same
// table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tvka {
namespace {

namespace fs = std::filesystem;

const fs::path root = fs::path(TVKA_TESTDATA) / ".." / "..";

// Include lines still waiting for the step of the floors work that
// removes them, "file -> header", one group per step.  A line that no
// longer occurs must leave the list too.
const std::set<std::string> pending = {
    // step 6, bodies down; lntclr (the adjustment's neutral series, which
    // the transformation test calls) is not in the plan yet
    "automdl/trnaic.cpp -> adjust/driver.h",
    // step 7, tests of the low floors
    "tests/filters/srsops_test.cpp -> adjust/driver.h",
    "tests/store/loadxr_test.cpp -> regarima/effects.h",
    "tests/store/loadxr_test.cpp -> tests/regarima/efflist.h",
    "tests/tables/save_test.cpp -> spec/datafile.h",
    // step 8, the first pass of the irregular regression and the stage-run tests
    "xreg/xrgdrv.cpp -> adjust/passes.h",
    "tests/automdl/aictst_test.cpp -> tests/run/stgrun.h",
    "tests/automdl/amdfct_test.cpp -> tests/run/stgrun.h",
    "tests/automdl/automd_test.cpp -> tests/run/stgrun.h",
    "tests/automdl/automx_test.cpp -> tests/run/stgrun.h",
    "tests/automdl/otlr_test.cpp -> tests/run/stgrun.h",
    "tests/mdlout/savmdl_test.cpp -> tests/spec/specread.h",
    // step 9, tests of records, io and util
    "tests/io/files_test.cpp -> tables/titles.h",
    "tests/io/lexfix.h -> regarima/mdlint.h",
    "tests/records/registry_test.cpp -> regarima/mdlint.h",
    "tests/records/registry_test.cpp -> regarima/oprs.h",
    "tests/records/registry_test.cpp -> regarima/rgarma.h",
    "tests/util/convert_test.cpp -> records/spec.h",
    "tests/util/errors_test.cpp -> tests/io/chanfix.h",
    "tests/util/lists_test.cpp -> spec/readers.h",
};

struct floors {
  std::map<std::string, int> of;  // library -> floor
  std::set<std::string> above;    // the folders above every floor
};

// The rows "| <floor> | `<library>` | ... |" and the line "Above every
// floor, outside the table: `a`, `b` ...".
floors table() {
  floors t;
  std::ifstream in(root / "docs" / "ARCHITECTURE.md");
  const std::regex row(R"(^\| ([0-9]+) \| `([a-z]+)` \|.*)");
  const std::regex name("`([a-z]+)`");
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, row)) {
      EXPECT_TRUE(t.of.emplace(m[2], std::stoi(m[1])).second) << m[2] << " twice in the table";
    } else if (line.rfind("Above every floor, outside the table:", 0) == 0) {
      for (std::sregex_iterator i(line.begin(), line.end(), name), e; i != e; ++i)
        t.above.insert((*i)[1]);
    }
  }
  return t;
}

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
    if (d[0] == '.' || fs::exists(e.path() / "CMakeCache.txt")) continue;  // a build folder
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
  for (const auto& [key, msg] : upward(t, false))
    if (!pending.count(key)) ADD_FAILURE() << msg;
}

TEST(Layers, TestsIncludeTheirFloor) {
  const floors t = table();
  for (const auto& [key, msg] : upward(t, true))
    if (!pending.count(key)) ADD_FAILURE() << msg;
}

TEST(Layers, PendingIncludesStillOccur) {
  const floors t = table();
  std::map<std::string, std::string> all = upward(t, false);
  all.merge(upward(t, true));
  for (const auto& p : pending) EXPECT_EQ(all.count(p), 1u) << p << ": gone, drop it from pending";
}

}  // namespace
}  // namespace tvka
