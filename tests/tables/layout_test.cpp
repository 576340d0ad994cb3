// The row-layout writer: every edit item, groups, stops and reversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/tables.h"
#include "tables/layout.h"
#include "util/farr.h"

namespace tvka {
namespace {

// The records a layout writes, gathered.
struct grab final : lsink {
  std::vector<std::string> rec;
  void put(const char* s, i32 n) override { rec.emplace_back(s, static_cast<std::size_t>(n)); }
};

std::vector<std::string> run(const std::string& fmt, std::vector<litem> items) {
  grab g;
  lwrite(g, fmt.data(), static_cast<i32>(fmt.size()), items.data(),
         static_cast<i32>(items.size()));
  return g.rec;
}

using L = std::vector<std::string>;

TEST(Layout, EditItems) {
  struct Case {
    const char* fmt;
    std::vector<litem> items;
    L want;
  } cases[] = {
      // blanks, integers, reals with the point always printed
      {"(2x,i4,3x,f8.1,f8.0)", {litem::i(1990), litem::f(12.25), litem::f(1234.0)},
       {"  1990       12.2   1234."}},
      // a number below 1 keeps its zero when there is room, loses it when not
      {"(f5.2,f4.2,f3.2)", {litem::f(0.5), litem::f(-0.5), litem::f(0.5)}, {" 0.50-.50.50"}},
      // too wide: w asterisks, for integers and reals alike
      {"(f8.1,i3)", {litem::f(1.0e9), litem::i(12345)}, {"***********"}},
      // texts: right-aligned when shorter, cut when longer, own length without width
      {"(a5,a3,a)", {litem::a("ab", 2), litem::a("abcdef", 6), litem::a("xyz", 3)},
       {"   ababcxyz"}},
      // literals, a doubled apostrophe standing for one
      {"('Min - ',f6.2,'''s')", {litem::f(1.5)}, {"Min -   1.50's"}},
      // upper-case items, as the F 4 layouts are written
      {"(2X,A15,F7.2,2X,A15)",
       {litem::a("Leap year Feb. ", 15), litem::f(102.6549), litem::a("100*(29/28.25) ", 15)},
       {"  Leap year Feb.  102.65  100*(29/28.25) "}},
      // a tab position
      {"(a,t6,a)", {litem::a("x", 1), litem::a("y", 1)}, {"x    y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.fmt, c.items), c.want) << c.fmt;
}

TEST(Layout, RecordsStopsAndGroups) {
  std::vector<litem> v;
  for (int k = 1; k <= 13; ++k) v.push_back(litem::f(k));
  // the 6-per-line year row: 12 values wrap, the yearly cell follows
  std::vector<litem> row = {litem::i(1990)};
  row.insert(row.end(), v.begin(), v.end());
  const std::string f13 = "(2x,i4,4x,6(1x,f4.0):,/,10x,6(1x,f4.0),4x,f6.0)";
  EXPECT_EQ(run(f13, row), (L{"  1990       1.   2.   3.   4.   5.   6.",
                              "             7.   8.   9.  10.  11.  12.       13."}));
  // without the yearly cell the record ends after the last value: the
  // blanks before the missing field are not written
  row.pop_back();
  EXPECT_EQ(run(f13, row).back(), "             7.   8.   9.  10.  11.  12.");
  // ":" stops before the record break when nothing is left
  EXPECT_EQ(run(f13, {litem::i(1990), litem::f(1), litem::f(2)}),
            (L{"  1990       1.   2."}));
  // nested groups: 3 x (3 values, a break)
  std::vector<litem> r1 = {litem::i(1990)};
  for (int k = 1; k <= 12; ++k) r1.push_back(litem::f(k));
  r1.push_back(litem::f(78));
  EXPECT_EQ(run("(2x,i4,3x,3(3(1x,f3.0):,/,9x),3(1x,f3.0),4x,f4.0)", r1),
            (L{"  1990     1.  2.  3.", "           4.  5.  6.", "           7.  8.  9.",
               "          10. 11. 12.     78."}));
  // a leading "/" writes an empty record first; a "/" after the last item
  // still ends its record
  EXPECT_EQ(run("(/,'a',f3.0)", {litem::f(1)}), (L{"", "a 1."}));
  EXPECT_EQ(run("(i2,/,i2)", {litem::i(5)}), (L{" 5", ""}));
  // the template with one parenthesis too many ends where the first closes
  EXPECT_EQ(run("(1x,a5,3x,5(2(1x,f3.0):,/,9x),2(1x,f3.0)))",
                {litem::a("AVGE ", 5), litem::f(1), litem::f(2)}),
            (L{" AVGE      1.  2."}));
}

TEST(Layout, ReversionAndFaults) {
  // items left at the end: a new record from the last outermost group
  EXPECT_EQ(run("('x',2(i2))", {litem::i(1), litem::i(2), litem::i(3), litem::i(4),
                                litem::i(5)}),
            (L{"x 1 2", " 3 4", " 5"}));
  // without a group: from the beginning
  EXPECT_EQ(run("(i2)", {litem::i(1), litem::i(2)}), (L{" 1", " 2"}));
  // a layout without data items does not loop
  EXPECT_EQ(run("('x')", {litem::i(1)}), (L{"x"}));
  // blanks before an item, where writing resumes too: at a group or at the
  // beginning that opens with them
  EXPECT_EQ(run("('x',2(2x,i2))", {litem::i(1), litem::i(2), litem::i(3)}),
            (L{"x   1   2", "   3"}));
  EXPECT_EQ(run("(1x,i2)", {litem::i(1), litem::i(2)}), (L{"  1", "  2"}));
  EXPECT_EQ(run("(3x,a,2x,1x,f4.1)", {litem::a("ab", 2), litem::f(1.5)}), (L{"   ab    1.5"}));
  // a group of one item: a count of 0 runs it once, writing stops inside
  // it, and writing resumes at it with the items left
  EXPECT_EQ(run("(i2,0(1x,i2),i2)", {litem::i(1), litem::i(2), litem::i(3)}),
            (L{" 1  2 3"}));
  EXPECT_EQ(run("(i2,3(1x,f3.0),'z')", {litem::i(1), litem::f(2)}), (L{" 1  2."}));
  EXPECT_EQ(run("(a1,2(i2))", {litem::a("a", 1), litem::i(1), litem::i(2), litem::i(3),
                               litem::star()}),
            (L{"a 1 2", " 3**"}));
  // at most 160 edit items, the blanks before an item counted apart
  auto pairs = [](int k) {
    std::string f = "(";
    for (int j = 0; j < k; ++j) f += "1x,i1,";
    f.back() = ')';
    return f;
  };
  EXPECT_EQ(run(pairs(79), {litem::i(7)}), (L{" 7"}));
  EXPECT_THROW(run(pairs(80), {litem::i(7)}), internal_error);
  // faults of the program's own layouts are internal errors
  EXPECT_THROW(run("2x,i4", {litem::i(1)}), internal_error);
  EXPECT_THROW(run("(i4", {litem::i(1)}), internal_error);
  EXPECT_THROW(run("(f8)", {litem::f(1)}), internal_error);
  EXPECT_THROW(run("(q4)", {litem::f(1)}), internal_error);
  EXPECT_THROW(run("(i4)", {litem::f(1)}), internal_error);
  EXPECT_THROW(run("(f8.1)", {litem::i(1)}), internal_error);
  EXPECT_THROW(run("(700x,a1)", {litem::a("x", 1)}), internal_error);
}

}  // namespace
}  // namespace tvka
