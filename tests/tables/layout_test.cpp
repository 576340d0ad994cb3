// The row-layout writer: every edit item, groups, stops and reversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/spec.h"
#include "records/tables.h"
#include "tables/fmts.h"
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

// What a writer did with a layout: its records, and the fault it met.
struct outcome {
  L rec;
  std::string fault;
  bool operator==(const outcome&) const = default;
};

using lwriter = void (*)(lsink&, const char*, i32, const litem*, i32);

outcome write(lwriter wr, const std::string& fmt, const std::vector<litem>& items, int n) {
  grab g;
  outcome o;
  try {
    wr(g, fmt.data(), static_cast<i32>(fmt.size()), items.data(), n);
  } catch (const internal_error& e) {
    o.fault = e.text;
  }
  o.rec = g.rec;
  return o;
}

// lwrite, which compiles a layout for short rows, against the layout walked
// edit item by edit item, for every number of items from none to past the
// compiled limit.
void samewrite(const std::string& fmt, const std::vector<litem>& items) {
  for (int n = 0; n <= static_cast<int>(items.size()); ++n) {
    const outcome a = write(static_cast<lwriter>(lwrite), fmt, items, n);
    const outcome b = write(lwalk, fmt, items, n);
    ASSERT_EQ(a, b) << fmt << " with " << n << " items";
  }
}

// Values that print in every way a field can: asterisks for too wide or
// not available, negative zero, halves, a lost leading zero.
constexpr double edge[] = {1234.5, -0.0,   0.5,    -0.5,   99999999.5, 1.0e9, -12.25, 0.04,
                           7.0,    -1.0e17, 1.0e17, 100.05, -999.0,     3.0e-5, 12.5};
constexpr int nedge = static_cast<int>(std::size(edge));

TEST(Layout, CompiledRowsLikeWalked) {
  const char* fields[][2] = {{"f8.0", "f10.0"}, {"f8.1", "f10.1"}, {"f12.2", "f14.2"},
                             {"f3.1", "f5.1"},  {"f21.3", "f23.3"}, {"f1.0", "f2.0"}};
  for (int k = 1; k <= 24; ++k) {
    for (int marked = 0; marked <= 1; ++marked) {
      for (const auto& f : fields) {
        const std::string_view tpl = marked ? mrktpl(k) : fmttpl(k);
        ftext<110> out;
        i32 n = 0;
        cnvfmt(tpl, out, f[0], f[1], static_cast<i32>(tpl.size()), n);
        const std::string fmt(out.c, static_cast<std::size_t>(n));
        // a row as the table printer gives it, and then more: the items past
        // the layout's end revert into it and meet a wrong kind
        std::vector<litem> items = {k % 2 ? litem::i(1990 + k) : litem::a(" AVGE", 5)};
        for (int j = 0; items.size() < 40; ++j) {
          items.push_back(j % 5 == 3 ? litem::star() : litem::f(edge[j % nedge]));
          if (marked) items.push_back(litem::a(j % 2 ? "R" : "*", 1));
        }
        samewrite(fmt, items);
      }
    }
  }
}

// A row of values written without making its items, against its items
// walked: every template, plain and marked, from no value to 13, the marks
// after all values or all but the last.
TEST(Layout, RowOfValuesLikeItsItems) {
  double v[13];
  for (int j = 0; j < 13; ++j) v[j] = edge[(j * 4) % nedge];
  const char marks[] = "ABCDEFGHIJKLMN";
  for (int k = 1; k <= 24; ++k) {
    for (int marked = 0; marked <= 1; ++marked) {
      const std::string_view tpl = marked ? mrktpl(k) : fmttpl(k);
      ftext<110> out;
      i32 n = 0;
      cnvfmt(tpl, out, "f9.1", "f11.2", static_cast<i32>(tpl.size()), n);
      const std::string fmt(out.c, static_cast<std::size_t>(n));
      for (int nv = 0; nv <= 13; ++nv) {
        for (int nmark = marked ? (nv > 0 ? nv - 1 : 0) : 0; nmark <= (marked ? nv : 0); ++nmark) {
          const litem head = k % 2 ? litem::i(-999 + 100 * k) : litem::a("TOTAL", 5);
          std::vector<litem> items = {head};
          for (int j = 0; j < nv; ++j) {
            items.push_back(litem::f(v[j]));
            if (marked && j < nmark) items.push_back(litem::a(marks + j, 1));
          }
          lrow r{head, v, nv};
          if (marked) {
            r.marks = marks;
            r.marklen = 1;
            r.nmark = nmark;
          }
          grab g;
          outcome a;
          try {
            lwrow(g, fmt.data(), n, r);
          } catch (const internal_error& e) {
            a.fault = e.text;
          }
          a.rec = g.rec;
          ASSERT_EQ(a, write(lwalk, fmt, items, static_cast<int>(items.size())))
              << fmt << " with " << nv << " values and " << nmark << " marks";
        }
      }
    }
  }
}

TEST(Layout, CompiledOtherLayoutsLikeWalked) {
  std::vector<litem> ints, mixed;
  for (int j = 0; j < 40; ++j) ints.push_back(j % 7 == 6 ? litem::star() : litem::i(j * 37 - 400));
  for (int j = 0; j < 40; ++j)
    mixed.push_back(j % 3 == 0 ? litem::a("label", 5)
                               : (j % 3 == 1 ? litem::f(edge[j % nedge]) : litem::i(-j)));
  // stops, breaks, tabs back and forth, literals with apostrophes, moves
  // before a stop or a break, texts of their own length, reversion
  const char* fmts[] = {
      "(i3)",
      "(1x,i2)",
      "('x',2(2x,i2))",
      "(i2,0(1x,i2),i2)",
      "(i2,3(1x,i3),'z')",
      "(/,'a',i3)",
      "(i2,/,i2)",
      "(3x,i4,:,5x,/,2x,i3)",
      "(i2,5x,:,i2)",
      "(t10,i3,t2,i2,3x,i1)",
      "(i2,t20,:,4x,/,i2)",
      "('it''s',i4,2(' ''',i2,:,''' '))",
      "(a,t8,f6.1,1x,i3)",
      "(a5,f8.2,i4)",
      "(2(a,1x,f5.1,i2),:,'end')",
      "(3(2(i2,1x),/),'tail',i3)",
      "('x')",
      "(i1,12(2x,'..'))",
      "(1x,a,2x,f3.0,3(i4,2x,a5,f6.2))",
      // literals that fill what a compiled layout holds after a few records
      "('a long literal of sixty characters, give or take a few....',i4,'-')",
      "(i2,'abcdefghijklmnopqrstuvwxyz',i2,'abcdefghijklmnopqrstuvwxyz',i2)",
  };
  for (const char* f : fmts) {
    samewrite(f, ints);
    samewrite(f, mixed);
  }
  // the summary lines as the table printer lays them out
  ftext<132> sum;
  for (int w : {8, 12, 21}) {
    for (bool wide : {false, true}) {
      tfmts3(0, mdmult, w, wide, sum);
      const std::string f(sum.c, static_cast<std::size_t>(sum.used()));
      std::vector<litem> five;
      for (int j = 0; j < 40; ++j) five.push_back(litem::f(edge[(j * 3) % nedge]));
      samewrite(f, five);
    }
  }
  // more layouts than are kept: each one found again is the one asked for
  for (int round = 0; round < 3; ++round)
    for (int w = 1; w <= 12; ++w) samewrite("(i" + std::to_string(w) + ",1x,i2)", ints);
  // a record too long for its buffer after some records were written
  samewrite("(i2,/,200x,i2,/,400x,i3)", ints);
}

// The compiled layouts kept between calls, and the one program every
// layout is parsed into: layouts of different lengths taken in turn, more
// of them than are kept, each with rows short enough for its plan and rows
// that walk it, a faulty layout met in between; each row as the layout
// walked alone writes it.
TEST(Layout, KeptLayoutsThroughTurnsAndFaults) {
  std::vector<litem> ints;
  for (int j = 0; j < 70; ++j) ints.push_back(litem::i(j * 13 - 300));
  std::vector<std::string> fmts;
  for (int k = 1; k <= 20; ++k) {
    std::string f = "(" + std::to_string(k % 4 + 1) + "x";
    for (int j = 0; j < k; ++j) f += ",i" + std::to_string(j % 5 + 2) + (j % 7 == 6 ? ",/" : "");
    fmts.push_back(f + ",'|')");
  }
  for (int round = 0; round < 3; ++round) {
    for (std::size_t k = 0; k < fmts.size(); ++k) {
      const std::size_t at = (k * 7 + static_cast<std::size_t>(round)) % fmts.size();
      for (int n : {1, 5, 31, 33, 70}) {
        ASSERT_EQ(write(static_cast<lwriter>(lwrite), fmts[at], ints, n),
                  write(lwalk, fmts[at], ints, n))
            << fmts[at] << " with " << n << " items, round " << round;
      }
      if (k % 6 == 5) {
        EXPECT_FALSE(write(static_cast<lwriter>(lwrite), "(i3,q2)", ints, 2).fault.empty());
      }
    }
  }
}

}  // namespace
}  // namespace tvka
