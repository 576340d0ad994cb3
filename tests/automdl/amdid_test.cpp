// The order search's table of the best five models and its preference
// rules: the plain rules (a) to (d) by hand, and the balanced rules against
// an independent transcription over a grid of candidates that takes every
// edge of the rules at least once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "automdl/amdid.h"

namespace tvka {
namespace {

TEST(Bestmd, KeepsTheFiveSmallestInOrderTiesAfter) {
  amdtbl t;
  t.clear();
  const double b[] = {3.0, 1.0, 2.0, 1.0, 5.0, 0.5, 4.0};
  for (i32 k = 0; k < 7; ++k) bestmd(amdmod{k, 1, 0, 0, 1, 1}, b[k], t);
  // 0.5 (p 5), 1.0 (p 1), 1.0 (p 3, after the first 1.0), 2.0 (p 2), 3.0 (p 0)
  const i32 wantp[] = {5, 1, 3, 2, 0};
  const double wantb[] = {0.5, 1.0, 1.0, 2.0, 3.0};
  for (i32 k = 1; k <= 5; ++k) {
    EXPECT_EQ(t.p(k), wantp[k - 1]) << k;
    EXPECT_EQ(t.bic2(k), wantb[k - 1]) << k;
  }
  EXPECT_TRUE(mdlmch(amdmod{3, 1, 0, 0, 1, 1}, t));
  EXPECT_FALSE(mdlmch(amdmod{4, 1, 0, 0, 1, 1}, t));  // 4.0 dropped out
  EXPECT_FALSE(mdlmch(amdmod{3, 1, 0, 0, 1, 0}, t));  // one order differs
}

TEST(Bestmd, EmptySlotsAreNotMatched) {
  amdtbl t;
  t.clear();
  bestmd(amdmod{1, 1, 1, 0, 1, 1}, 2.0, t);
  EXPECT_TRUE(t.empty(2));
  EXPECT_FALSE(mdlmch(amdmod{0, 0, 0, 0, 0, 0}, t));  // the orders of an empty slot
}

// The plain rules with t2 = 0.0025 and t3 = 0.0075.
TEST(Amdpref, PlainRules) {
  struct {
    const char* rule;
    i32 k;
    amdmod mk, mc;
    double x;
    bool want;
  } cases[] = {
      {"(a) slot 2 with one term over none", 2, {1, 1, 0, 0, 1, 1}, {0, 1, 0, 0, 1, 1}, 0.002, true},
      {"(a) only for slot 2", 3, {1, 1, 0, 0, 1, 1}, {0, 1, 0, 0, 1, 1}, 0.002, false},
      {"(a) needs x below t2", 2, {1, 1, 0, 0, 1, 1}, {0, 1, 0, 0, 1, 1}, 0.0025, false},
      {"(b) fewer regular terms", 4, {0, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1}, 0.001, true},
      {"(b) not down to none", 4, {0, 1, 0, 0, 1, 1}, {1, 1, 0, 0, 1, 1}, 0.001, false},
      {"(b) seasonal sums equal", 4, {0, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 1}, 0.001, false},
      {"(c) fewer seasonal terms", 3, {1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1}, 0.001, true},
      {"(d) smaller p within t3", 5, {1, 1, 1, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, 0.007, true},
      {"(d) not at t3", 5, {1, 1, 1, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, 0.0075, false},
      {"(d) q must agree", 5, {1, 1, 0, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, 0.007, false},
      {"more terms never", 2, {2, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1}, 0.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(amdpref(c.k, c.mk, c.x, c.mc, 0.0, 0.01, 0.0025, 0.0075, false), c.want)
        << c.rule;
}

// ---- the balanced rules, transcribed as a chain of functions -------------

using S = bstate;

struct ref {
  i32 k;
  amdmod mk, mc;
  double x, t1, t2, t3;
  std::vector<S> path;
  i32 rk() const { return mk.p + mk.q; }
  i32 rc() const { return mc.p + mc.q; }
  i32 sk() const { return mk.bp + mk.bq; }
  i32 sc() const { return mc.bp + mc.bq; }
  i32 ak() const { return std::abs(mk.p + mk.d - mk.q); }
  i32 ac() const { return std::abs(mc.p + mc.d - mc.q); }
  i32 ek() const { return std::abs(mk.bp + mk.bd - mk.bq); }
  i32 ec() const { return std::abs(mc.bp + mc.bd - mc.bq); }
  i32 d() const { return mk.d; }
  i32 bd() const { return mk.bd; }

  bool rules() {
    path.push_back(S::rules);
    if (k == 2 && rc() == 0 && rk() == 1 && sk() == sc() && x < t2) return true;
    if (0 < rk() && rk() < rc() && sk() == sc() && x < t2) return true;
    if (0 < sk() && sk() < sc() && rk() == rc() && x < t2) return true;
    return mk.p < mc.p && mk.q == mc.q && rk() > 0 && sk() == sc() && x < t3;
  }
  bool pref() {
    path.push_back(S::prefer);
    return true;
  }
  bool B15() {
    path.push_back(S::b15);
    if (0 < sk() && sk() < sc() && rk() == rc() && ek() == 0 && x <= t2) return pref();
    return rules();
  }
  bool B14last() {
    path.push_back(S::b14b);
    if (rk() == rc() && x < t2) return pref();
    return B15();
  }
  bool B14() {
    path.push_back(S::b14);
    if (sk() <= sc()) return B15();
    return B14last();
  }
  bool B13() {
    path.push_back(S::b13);
    if (sk() > sc() && ek() == 0) return B14last();
    return B15();
  }
  bool B12() {
    path.push_back(S::b12);
    if (ak() == 0 && sk() == sc() && x < t2) return pref();
    return B13();
  }
  bool B9() {
    path.push_back(S::b9);
    return rk() > rc() ? B12() : B15();
  }
  bool B11() {
    path.push_back(S::b11);
    if (x < t2) return pref();
    return B9();
  }
  bool B8() {
    path.push_back(S::b8);
    return ek() == 0 ? B11() : B9();
  }
  bool B7() {
    path.push_back(S::b7);
    if (rk() != rc()) return ak() != 0 ? B14() : B11();
    if (sk() != sc()) return ak() == 0 ? B11() : B13();
    if (x <= t1) return pref();
    return ak() != 0 ? B13() : B8();
  }
  bool B10() {
    path.push_back(S::b10);
    if (ek() != 0) return B9();
    if (ek() >= ec()) return B11();
    return bd() > 0 ? B7() : B11();
  }
  bool B6() {
    path.push_back(S::b6);
    if (ek() != 0) return B15();
    if (ek() >= ec() || bd() == 0) return B14();
    return B7();
  }
  bool B5() {
    path.push_back(S::b5);
    if (ak() != 0) return B6();
    if (ek() != 0) return B9();
    if (ek() >= ec()) return B11();
    return bd() > 0 ? B7() : B11();
  }
  bool B4() {
    path.push_back(S::b4);
    if (ak() != 0) return B6();
    if (d() == 0) return B10();
    if (rk() == rc() && sk() == sc() && x <= t1) return pref();
    return B8();
  }
  bool B3() {
    path.push_back(S::b3);
    if (ek() < ec() && rk() == rc() && sk() == sc() && x <= t1) return pref();
    return B5();
  }
  bool B2() {
    path.push_back(S::b2);
    if (rk() <= rc() && sk() == sc() && mk.p > 0 && mk.q > 0 && x <= t2) return pref();
    return B4();
  }
  bool B1() {
    path.push_back(S::b1);
    if (ak() < ac()) {
      if (rk() == rc() && sk() == sc() && x <= t1) return pref();
      return B2();
    }
    return B3();
  }
};

TEST(Amdpref, BalancedRulesTakeEveryEdgeAsTranscribed) {
  const double t1 = 0.01, t2 = 0.0025, t3 = 0.0075;
  const double xs[] = {0.0, 0.001, t2, 0.005, t1, 0.02};
  std::set<std::pair<i32, i32>> seen;
  long n = 0;
  for (i32 d = 0; d <= 2; ++d)
    for (i32 bd = 0; bd <= 1; ++bd)
      for (i32 pk = 0; pk <= 3; ++pk)
        for (i32 qk = 0; qk <= 3; ++qk)
          for (i32 pc = 0; pc <= 3; ++pc)
            for (i32 qc = 0; qc <= 3; ++qc)
              for (i32 sk = 0; sk < 9; ++sk)
                for (i32 sc = 0; sc < 9; ++sc)
                  for (double x : xs) {
                    const amdmod mk{pk, d, qk, sk / 3, bd, sk % 3};
                    const amdmod mc{pc, d, qc, sc / 3, bd, sc % 3};
                    const i32 k = 2 + static_cast<i32>(n % 4);
                    ++n;
                    ref r{k, mk, mc, x, t1, t2, t3, {}};
                    const bool want = r.B1();
                    bpath got;
                    const bool is = amdpref(k, mk, x, mc, 0.0, t1, t2, t3, true, &got);
                    ASSERT_EQ(is, want) << pk << qk << pc << qc << sk << sc << " x " << x;
                    ASSERT_EQ(got.n, static_cast<i32>(r.path.size()));
                    for (i32 j = 1; j <= got.n; ++j) {
                      ASSERT_EQ(got.s(j), r.path[j - 1]);
                      if (j > 1)
                        seen.insert({static_cast<i32>(got.s(j - 1)), static_cast<i32>(got.s(j))});
                    }
                  }
  // Every edge of the rules, as the text writes them.
  const std::pair<S, S> edges[] = {
      {S::b1, S::prefer},  {S::b1, S::b2},      {S::b1, S::b3},    {S::b2, S::prefer},
      {S::b2, S::b4},      {S::b3, S::prefer},  {S::b3, S::b5},    {S::b4, S::b6},
      {S::b4, S::b10},     {S::b4, S::b8},    {S::b5, S::b6},
      {S::b5, S::b9},      {S::b5, S::b11},     {S::b5, S::b7},    {S::b6, S::b15},
      {S::b6, S::b14},     {S::b6, S::b7},      {S::b7, S::b14},   {S::b7, S::b11},
      {S::b7, S::b13},     {S::b7, S::b8},    {S::b8, S::b11},
      {S::b8, S::b9},      {S::b9, S::b12},     {S::b9, S::b15},   {S::b10, S::b9},
      {S::b10, S::b11},    {S::b10, S::b7},     {S::b11, S::prefer}, {S::b11, S::b9},
      {S::b12, S::prefer}, {S::b12, S::b13},    {S::b13, S::b14b}, {S::b13, S::b15},
      {S::b14, S::b15},    {S::b14, S::b14b},   {S::b14b, S::prefer}, {S::b14b, S::b15},
      {S::b15, S::prefer}, {S::b15, S::rules},
  };
  for (const auto& e : edges)
    EXPECT_TRUE(seen.count({static_cast<i32>(e.first), static_cast<i32>(e.second)}))
        << "edge B" << static_cast<i32>(e.first) << " -> " << static_cast<i32>(e.second)
        << " never taken";
  // and nothing the text does not have
  EXPECT_EQ(seen.size(), std::size(edges));
  // The preferences of B4 and B7 test what B1 or B3 tested on every way into
  // them (R and S equal, x <= t1, and for B7 also E_k = 0 < E_c), so they
  // never prefer: the grid shows it, and the proof is by the paths into them.
  EXPECT_FALSE(seen.count({static_cast<i32>(S::b4), static_cast<i32>(S::prefer)}));
  EXPECT_FALSE(seen.count({static_cast<i32>(S::b7), static_cast<i32>(S::prefer)}));
}

// Hand-worked paths through the balanced rules (d = 1, D = 1, t1 0.01,
// t2 0.0025).
TEST(Amdpref, BalancedHandWorkedPaths) {
  struct {
    const char* what;
    amdmod mk, mc;
    double x;
    bool want;
    std::vector<S> path;
  } cases[] = {
      // A: |0+1-1| = 0 < |1+1-1| = 1, R 1 = 1? no: R_k 1, R_c 2 -> B2: p_k 0 -> B4:
      // A_k 0, d 1, R differs -> B8: E_k |0+1-1| 0 -> B11: x < t2 -> prefer
      {"better balanced, fewer terms", {0, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1}, 0.001, true,
       {S::b1, S::b2, S::b4, S::b8, S::b11, S::prefer}},
      // A 1 < 2 -> B1: R 2 vs 3 -> B2: R_k <= R_c, p and q positive, x <= t2 -> prefer
      {"fewer terms with both p and q", {1, 1, 1, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, 0.001, true,
       {S::b1, S::b2, S::prefer}},
      // too far for B2 -> B4: A_k 1 -> B6: E_k 0 = E_c -> B14: S equal -> B15: S not
      // smaller -> rules: (b) and (d) need x below t2 and t3
      {"same, too far", {1, 1, 1, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, 0.02, false,
       {S::b1, S::b2, S::b4, S::b6, S::b14, S::b15, S::rules}},
  };
  for (const auto& c : cases) {
    bpath got;
    EXPECT_EQ(amdpref(3, c.mk, c.x, c.mc, 0.0, 0.01, 0.0025, 0.0075, true, &got), c.want)
        << c.what;
    ASSERT_EQ(got.n, static_cast<i32>(c.path.size())) << c.what;
    for (i32 j = 1; j <= got.n; ++j) EXPECT_EQ(got.s(j), c.path[j - 1]) << c.what << " " << j;
  }
}

}  // namespace
}  // namespace tvka
