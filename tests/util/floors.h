// The floor table of docs/ARCHITECTURE.md, as the tests read it (CMake
// reads the same rows).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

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
  // the names between backticks of a line, from position p on
  auto names = [](const std::string& l, std::size_t p) {
    std::vector<std::string> v;
    for (;;) {
      const std::size_t a = l.find('`', p);
      if (a == std::string::npos) break;
      const std::size_t b = l.find('`', a + 1);
      if (b == std::string::npos) break;
      v.push_back(l.substr(a + 1, b - a - 1));
      p = b + 1;
    }
    return v;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| ", 0) == 0 && line.size() > 2 && line[2] >= '0' && line[2] <= '9') {
      const std::size_t bar = line.find(" | `", 2);
      if (bar == std::string::npos) continue;
      const std::string fl = line.substr(2, bar - 2);
      if (fl.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::size_t e = line.find('`', bar + 4);
      if (e == std::string::npos) continue;
      const std::string lib = line.substr(bar + 4, e - bar - 4);
      EXPECT_TRUE(t.of.emplace(lib, std::stoi(fl)).second) << lib << " twice in the table";
    } else if (line.rfind("Above every floor, outside the table:", 0) == 0) {
      for (const auto& n : names(line, 0)) t.above.insert(n);
    }
  }
  return t;
}

}  // namespace tvka::testing
