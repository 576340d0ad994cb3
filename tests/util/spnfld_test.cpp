// The span and pass state has one writer.  Its fields are declared
// spnfld<T> (util/spnfld.h) in the records of the bottom layer and of the
// records floor, and only spnown (records/span.cpp) writes them: a write
// anywhere else in the libraries, the tools, the fuzzers or the benchmarks
// fails here, as an include of a higher floor fails the floor test.
//
// Two guards cover the writes between them.  The type refuses every write
// it can see: an assignment, an element assignment, an increment, a swap, a
// whole record assigned, and a field passed to a non-const reference
// parameter (cpdat(d, cmdldt.begspn) or addate(.., armaxy.endspn)), which
// only the compiler can tell from a read.  The scan (tests/util/spnscan.h)
// reads the sources for the spellings that would get round the type or
// that a later change to it would let through: assignments (=, +=, ...,
// <<=) to a field, to one of its elements or to a whole record, ++ and --,
// std::swap, a non-const reference or pointer bound to a field or to a
// whole record, a record or a field given to memcpy, memset,
// std::construct_at or placement new, and const_cast on either.  The
// fixture tests/data/spnown/writes.txt holds one line of each spelling,
// marked, among reads that must not count.  The tests' own fixtures set
// the fields through spnset (tests/util/spnset.h); the benchmarks' too.
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/floors.h"
#include "tests/util/spnscan.h"
#include "util/records.h"
#include "util/spnfld.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

using testing::root;
using testing::spnowned;
using testing::spnslurp;
using testing::spnwrites;

bool source(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

TEST(SpanOwner, TheFieldsAreDeclared) {
  const auto m = spnowned();
  // the records of the span and the pass flags, as the registry lists them
  // (TVKA_SPANF; tests/records/registry_test.cpp holds the list against
  // the declarations)
  for (const char* r : {"foscmn", "fctcmn", "hiddn", "cmdldt", "armain", "armaxy", "adjcmn"})
    EXPECT_EQ(m.count(r), 1u) << r;
  ASSERT_TRUE(m.count("hiddn"));
  EXPECT_EQ(m.at("hiddn"), (std::set<std::string>{"issap", "irev", "ixreg", "lhiddn"}));
  ASSERT_TRUE(m.count("foscmn"));
  EXPECT_EQ(m.at("foscmn").size(), 4u);
}

template <class F>
concept incr = requires(F& f) { ++f; };
template <class F>
concept decr = requires(F& f) { f--; };
template <class F>
concept adds = requires(F& f) { f += 1; };
template <class F>
concept puts = requires(F& f) { f.put(); };

// What the type refuses: a field reads as its value (a const reference)
// and takes no write outside its owner, by assignment, compound
// assignment, increment, a non-const reference or a whole record assigned;
// its record stays a block of bytes the registry copies.
TEST(SpanOwner, TheTypeRefusesEveryWriteItSees) {
  using F = decltype(hiddn.irev);
  using B = decltype(hiddn.lhiddn);
  static_assert(std::is_same_v<F, spnfld<i32>> && std::is_same_v<B, spnfld<bool>>);
  static_assert(std::is_convertible_v<F&, const i32&>);
  static_assert(!std::is_convertible_v<F&, i32&>);
  static_assert(!std::is_assignable_v<F&, i32>);
  static_assert(!std::is_assignable_v<F&, const F&>);
  static_assert(!std::is_assignable_v<B&, bool>);
  static_assert(!incr<F> && !decr<F> && !adds<F> && !puts<F>);
  static_assert(!std::is_copy_assignable_v<hiddn_t> && !std::is_move_assignable_v<hiddn_t>);
  static_assert(std::is_trivially_copyable_v<hiddn_t> && sizeof(F) == sizeof(i32));
  const spnfld<i32> f{4};
  EXPECT_EQ(f, 4);
  EXPECT_TRUE(f == 4 && f + 1 == 5 && f.val() == 4);
}

// Every write of a field of the span and pass state outside its owner.
TEST(SpanOwner, NoFolderWritesTheSpanButItsOwner) {
  const auto m = spnowned();
  ASSERT_FALSE(m.empty());
  const testing::floors t = testing::table();
  std::vector<fs::path> dirs;
  for (const auto& [lib, fl] : t.of) dirs.push_back(root / lib);
  for (const char* d : {"tools", "fuzz", "bench"}) dirs.push_back(root / d);
  const std::set<fs::path> own = {fs::weakly_canonical(root / "records" / "span.cpp"),
                                  fs::weakly_canonical(root / "util" / "spnfld.h")};
  int files = 0;
  for (const auto& d : dirs) {
    if (!fs::exists(d)) continue;
    for (const auto& e : fs::recursive_directory_iterator(d)) {
      if (!e.is_regular_file() || !source(e.path())) continue;
      if (own.count(fs::weakly_canonical(e.path()))) continue;
      ++files;
      for (const auto& w : spnwrites(spnslurp(e.path()), m))
        ADD_FAILURE() << fs::relative(e.path(), root).string() << ":" << w
                      << "\n  writes the span or pass state: use an operation of spnown "
                         "(records/span.h)";
    }
  }
  EXPECT_GT(files, 300);
}

// The fixture: each line marked "// write" is one spelling of a write and
// is found; no other line is.
TEST(SpanOwner, TheScanFindsEverySpellingOfAWrite) {
  const std::string text = spnslurp(fs::path(TVKA_TESTDATA) / "spnown" / "writes.txt");
  ASSERT_FALSE(text.empty());
  std::set<std::string> want;
  {
    std::istringstream in(text);
    std::string l;
    for (int n = 1; std::getline(in, l); ++n)
      if (l.find("// write") != std::string::npos) want.insert(std::to_string(n) + ": " + l);
  }
  EXPECT_GE(want.size(), 20u);
  const auto got = spnwrites(text, spnowned());
  const std::set<std::string> have(got.begin(), got.end());
  for (const auto& w : want) EXPECT_TRUE(have.count(w)) << "not found: " << w;
  for (const auto& h : have) EXPECT_TRUE(want.count(h)) << "not a write: " << h;
}

}  // namespace
}  // namespace tvka
