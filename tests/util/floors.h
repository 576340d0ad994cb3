// The floor table of docs/ARCHITECTURE.md, as the tests read it (CMake
// reads the same rows).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace tvka::testing {

// The project's top folder.
inline const std::filesystem::path root = std::filesystem::path(TVKA_TESTDATA) / ".." / "..";

struct floors {
  std::map<std::string, int> of;  // library -> floor
  std::set<std::string> above;    // the folders above every floor
};

// The rows "| <floor> | `<library>` | ... |" and the line "Above every
// floor, outside the table: `a`, `b` ...".
inline floors table() {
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

}  // namespace tvka::testing
