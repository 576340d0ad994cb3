// The bottom layer includes nothing above it: every file of util/ includes
// only util/ headers and the standard library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tvka {
namespace {

namespace fs = std::filesystem;

TEST(Layers, UtilIncludesNothingAbove) {
  const fs::path util = fs::path(TVKA_TESTDATA) / ".." / ".." / "util";
  int files = 0;
  for (const auto& e : fs::directory_iterator(util)) {
    if (!e.is_regular_file()) continue;
    ++files;
    std::ifstream in(e.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("#include \"", 0) != 0) continue;
      EXPECT_EQ(line.rfind("#include \"util/", 0), 0u) << e.path().filename() << ": " << line;
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace tvka
