// No library code writes a table code or statistic key as a bare number or
// keeps its own copy of one: the numbers are the catalogue's
// (records/codes.cpp, with the named codes of records/codes.h).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/util/floors.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

using testing::root;

bool idch(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position after the blanks from p on.
std::size_t skip(const std::string& l, std::size_t p) {
  while (p < l.size() && (l[p] == ' ' || l[p] == '\t')) ++p;
  return p;
}

bool digit(const std::string& l, std::size_t p) {
  return p < l.size() && std::isdigit(static_cast<unsigned char>(l[p]));
}

// Whether a line of code (its comment dropped) passes a number where a
// table code or statistic key goes, or names a code of its own.
bool bare(std::string l) {
  const std::size_t c = l.find("//");
  if (c != std::string::npos) l.erase(c);
  // the routines and flags whose first argument is a code; the flags of
  // ctbllg and csvllg are members, the rest free routines
  static const char* const first[] = {
      "prttab", "savtab", "svltab", "prt",    "sav",    "tblmrk", "opnsav", "svopen", "savtbl",
      "savmtx", "sumtab", "getmrk", "getdes", "tblkey", "tblspc", "tblsht", "tbllng", "tblext",
      "tblex3", "tblcsv", "tblgrf", "tbllvl", "tbllbl", "tblfcl", "tbldes", "tblttl", "tblttd",
      "svlkey", "svlspc", "svlsht", "svllng"};
  for (const char* f : first) {
    const std::string w = f;
    const bool member = w == "prttab" || w == "savtab" || w == "svltab";
    for (std::size_t p = l.find(w + "("); p != std::string::npos; p = l.find(w + "(", p + 1)) {
      const char before = p == 0 ? ' ' : l[p - 1];
      if (idch(before) || (!member && (before == '.' || before == '>'))) continue;
      if (digit(l, skip(l, p + w.size() + 1))) return true;
    }
  }
  // the markers: the code is the second argument
  for (std::size_t p = l.find("insmrk("); p != std::string::npos; p = l.find("insmrk(", p + 1)) {
    if (p > 0 && idch(l[p - 1])) continue;
    std::size_t q = p + 7;
    int d = 0;
    for (; q < l.size() && !(d == 0 && l[q] == ','); ++q) {
      if (l[q] == '(') ++d;
      if (l[q] == ')' && --d < 0) break;
    }
    if (q < l.size() && l[q] == ',' && digit(l, skip(l, q + 1))) return true;
  }
  // a code of its own: constexpr i32 tc... = <1 to 3 digits>;
  const std::size_t k = l.find("constexpr ");
  if (k != std::string::npos) {
    std::size_t p = skip(l, k + 10);
    for (const char* t : {"i32 ", "int "})
      if (l.compare(p, 4, t) == 0) {
        p = skip(l, p + 4);
        if (l.compare(p, 2, "tc") != 0 && l.compare(p, 2, "sk") != 0) return false;
        while (p < l.size() && idch(l[p])) ++p;
        p = skip(l, p);
        if (p >= l.size() || l[p] != '=') return false;
        p = skip(l, p + 1);
        std::size_t n = 0;
        while (digit(l, p + n)) ++n;
        const std::size_t e = skip(l, p + n);
        return n >= 1 && n <= 3 && e < l.size() && (l[e] == ';' || l[e] == ',');
      }
  }
  return false;
}

TEST(TableCodes, TheCheckOfBareCodesSeesThem) {
  for (const char* l : {"  const bool p1 = ctbllg.prttab(237 + ind);", "if (sav(61)) {",
                        "    ctbllg.savtab(239 + ind) = false;", "csvllg.svltab(40 + kind)",
                        "insmrk(units.unout, 237 + ind, true, false);",
                        "constexpr i32 tcref = 65;  // estimate.ref",
                        "constexpr i32 sk_amd_mu = 5;", "constexpr i32 tchdr = 233, tcfts = 234;", "getdes(34, ttl, n, true, false);"})
    EXPECT_TRUE(bare(l)) << l;
  for (const char* l : {"ctbllg.prttab(tc_slidingspans_pct + ind)", "if (prt(tc_estimate_est))",
                        "insmrk(units.unout, itbl + 1, true, false);", "// prttab(210)",
                        "constexpr i32 nkind = 11;", "constexpr i32 tcap = 2048;", "tbl(3)", "x.sav(2)"})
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
