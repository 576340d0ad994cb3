// No library code writes a table code or statistic key as a bare number or
// keeps its own copy of one: the numbers are the catalogue's
// (records/codes.cpp, with the named codes of records/codes.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/util/floors.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

using testing::root;

// Whether a line of code (its comment dropped) passes a number where a
// table code or statistic key goes, or names a code of its own.
bool bare(std::string line) {
  const std::size_t c = line.find("//");
  if (c != std::string::npos) line.erase(c);
  static const std::regex flag(R"(\b(prttab|savtab|svltab)\(\s*[0-9])");
  static const std::regex call(
      R"((^|[^\w.>])(prt|sav|tblmrk|opnsav|svopen|savtbl|savmtx|sumtab|getmrk|getdes|tbl(key|spc|sht|lng|ext|ex3|csv|grf|lvl|lbl|fcl|des|ttl|ttd)|svl(key|spc|sht|lng))\(\s*[0-9])");
  static const std::regex mark(R"(\binsmrk\([^,()]+,\s*[0-9])");
  static const std::regex copy(R"(\bconstexpr\s+(i32|int)\s+(tc|sk)\w*\s*=\s*[0-9]{1,3}\s*[;,])");
  bool any = false;  // the regular expressions are slow: only for the lines that may match
  for (const char* w : {"tab(", "prt(", "sav(", "mrk(", "tbl", "svl", "getdes(", "opnsav(",
                        "svopen(", "savmtx(", "constexpr"})
    any = any || line.find(w) != std::string::npos;
  if (!any) return false;
  return std::regex_search(line, flag) || std::regex_search(line, call) || std::regex_search(line, mark) ||
         std::regex_search(line, copy);
}

TEST(TableCodes, TheCheckOfBareCodesSeesThem) {
  for (const char* l : {"  const bool p1 = ctbllg.prttab(237 + ind);", "if (sav(61)) {",
                        "    ctbllg.savtab(239 + ind) = false;", "csvllg.svltab(40 + kind)",
                        "insmrk(units.unout, 237 + ind, true, false);",
                        "constexpr i32 tcref = 65;  // estimate.ref",
                        "constexpr i32 sk_amd_mu = 5;", "getdes(34, ttl, n, true, false);"})
    EXPECT_TRUE(bare(l)) << l;
  for (const char* l : {"ctbllg.prttab(tc_slidingspans_pct + ind)", "if (prt(tc_estimate_est))",
                        "insmrk(units.unout, itbl + 1, true, false);", "// prttab(210)",
                        "constexpr i32 nkind = 11;", "tbl(3)", "x.sav(2)"})
    EXPECT_FALSE(bare(l)) << l;
}

TEST(TableCodes, NoLibraryCodeWritesABareCode) {
  int files = 0;
  for (const auto& [lib, floor] : testing::table().of) {
    if (!fs::exists(root / lib)) continue;
    for (const auto& e : fs::directory_iterator(root / lib)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string rel = lib + "/" + e.path().filename().string();
      if (rel == "records/codes.h" || rel == "records/codes.cpp") continue;
      ++files;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        EXPECT_FALSE(bare(line)) << rel << ":" << n << ": a bare table code: " << line;
    }
  }
  EXPECT_GE(files, 200);
}

}  // namespace
}  // namespace tvka
