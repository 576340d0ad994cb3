#include "util/vecs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "util/farr.h"

namespace tvka {
namespace {

TEST(Vecs, CopyForwardBackwardAndStrided) {
  farr<double, 1, 6> a = {{1, 2, 3, 4, 5, 0}};
  // the block 1..5 moved up one place within the same array: backward
  copy(a.view(), 5, -1, a.from(2));
  const double up[] = {1, 1, 2, 3, 4, 5};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(a(k), up[k - 1]) << k;

  farr<double, 1, 6> y;
  y.fill(0.0);
  const farr<double, 1, 6> x = {{1, 2, 3, 4, 5, 6}};
  copy(x, 5, 2, y);  // positions 1, 3, 5
  const double st[] = {1, 0, 3, 0, 5, 0};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(y(k), st[k - 1]) << k;
  copy(x, 0, 1, y);
  copy(x, -3, 1, y);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(y(k), st[k - 1]) << k;

  farr<i32, 1, 3> ix = {{7, 8, 9}}, iy = {{0, 0, 0}};
  cpyint(ix, 3, 1, iy);
  EXPECT_EQ(iy(3), 9);
  farr<bool, 1, 2> lx = {{true, false}}, ly = {{false, true}};
  copylg(lx, 2, 1, ly);
  EXPECT_TRUE(ly(1));
  EXPECT_FALSE(ly(2));
}

TEST(Vecs, CopyclMovesAMatrixSection) {
  // a 3 x 2 matrix, column-major; row 2 into a vector, column 2 into another
  farr2<double, 1, 3, 1, 2> m;
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) m(i, j) = 10 * i + j;
  farr<double, 1, 4> v;
  v.fill(0.0);
  copycl(m.flat(), 2, 3, 2, 1, 1, v);
  EXPECT_EQ(v(1), 21);
  EXPECT_EQ(v(2), 22);
  copycl(m.flat(), 3, 1, 4, 1, 2, v);
  EXPECT_EQ(v(2), 12);
  EXPECT_EQ(v(3), 22);
  EXPECT_EQ(v(4), 32);
}

TEST(Vecs, SetAndRangeTests) {
  farr<double, 1, 4> x;
  x.fill(-1.0);
  setdp(2.0, 3, x);
  EXPECT_EQ(x(3), 2.0);
  EXPECT_EQ(x(4), -1.0);
  setdp(9.0, 0, x);
  EXPECT_EQ(x(1), 2.0);
  farr<i32, 1, 2> ix;
  setint(5, 2, ix);
  EXPECT_EQ(ix(2), 5);
  farr<bool, 1, 3> l;
  setlg(false, 3, l);
  EXPECT_FALSE(istrue(l, 1, 3));
  l(3) = true;
  EXPECT_TRUE(istrue(l, 1, 3));
  EXPECT_FALSE(istrue(l, 1, 2));
  EXPECT_FALSE(istrue(l, 3, 2));  // empty range
  EXPECT_TRUE(ispos(x, 1, 3));
  EXPECT_FALSE(ispos(x, 1, 4));
  EXPECT_TRUE(ispos(x, 4, 3));  // empty range
  x(2) = 0.0;
  EXPECT_FALSE(ispos(x, 1, 3));
}

TEST(Vecs, DpeqIsAnAbsoluteTolerance) {
  EXPECT_FALSE(dpeq(1.0, 1.0 + 1e-15));
  EXPECT_TRUE(dpeq(0.0, 1e-21));
  EXPECT_TRUE(dpeq(-999.0, -999.0));
  EXPECT_FALSE(dpeq(0.0, 4e-20));
  EXPECT_TRUE(dpeq(0.0, -3.8e-20));
}

// A range checked once: its elements as the checked accessor gives them; an
// empty range checks nothing; a range past the bounds fails at the first
// index a loop from its start would meet outside them.
TEST(Vecs, RawRangeCheckedOnce) {
  farr<double, 1, 5> a = {{1, 2, 3, 4, 5}};
  const auto r = rawrng(a, 2, 5);
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(&r(k), &a(k)) << k;
  r(3) = 30.0;
  EXPECT_EQ(a(3), 30.0);
  const farr<double, 1, 5>& ca = a;
  EXPECT_EQ(rawrng(ca, 1, 1)(1), 1.0);
  fvec<double> w = a.from(2);  // a(2) .. a(5) indexed 1 .. 4
  EXPECT_EQ(rawrng(w, 1, 4)(4), 5.0);
  rawrng(a, 9, 8);  // empty: no check
  rawrng(a, 0, -1);
  struct C {
    int i1, i2;
    const char* text;
  } cs[] = {
      {0, 3, "array index 0 outside its bounds 1 to 5"},
      {3, 6, "array index 6 outside its bounds 1 to 5"},
      {3, 9, "array index 6 outside its bounds 1 to 5"},  // the first one past the end
      {7, 9, "array index 7 outside its bounds 1 to 5"},
      {-2, 9, "array index -2 outside its bounds 1 to 5"},
  };
  for (const auto& c : cs) {
    try {
      rawrng(a, c.i1, c.i2);
      ADD_FAILURE() << c.i1 << ".." << c.i2 << " passed";
    } catch (const internal_error& e) {
      EXPECT_STREQ(e.text, c.text) << c.i1 << ".." << c.i2;
    }
  }
  try {
    rawrng(w, 0, 2);
    ADD_FAILURE() << "window 0..2 passed";
  } catch (const internal_error& e) {
    EXPECT_STREQ(e.text, "array index 0 outside its bounds 1 to 4");
  }
}

TEST(Vecs, Ceilng) {
  struct C { double x, want; } cs[] = {
      {-1.5, -1.0}, {2.0, 2.0}, {2.1, 3.0}, {0.0, 0.0}, {-0.5, 0.0}, {-3.0, -3.0}, {1e-300, 1.0},
  };
  for (const auto& c : cs) EXPECT_EQ(ceilng(c.x), c.want) << c.x;
}

// An array that counts its writes, to see how a sort moves values.
struct counted {
  farr<double, 1, 8> v;
  int writes = 0;
  struct ref {
    counted* c;
    int i;
    operator double() const { return c->v(i); }
    ref& operator=(double x) {
      ++c->writes;
      c->v(i) = x;
      return *this;
    }
    ref& operator=(const ref& r) { return *this = static_cast<double>(r); }
  };
  ref operator()(int i) { return ref{this, i}; }
};

TEST(Vecs, ShellSorts) {
  counted a;
  a.v = {{1, 2, 2, 3, 5, 8, 8, 9}};
  shlsrt(8, a);
  EXPECT_EQ(a.writes, 0);  // ascending already: nothing exchanged
  a.v = {{2, 1, 3, 4, 5, 6, 7, 8}};
  shlsrt(8, a);
  EXPECT_EQ(a.writes, 2);  // one exchange
  EXPECT_EQ(a.v(1), 1);
  EXPECT_EQ(a.v(2), 2);

  farr<double, 1, 5> d = {{5, 4, 3, 2, 1}};
  shlsrt(5, d);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(d(k), k);

  farr<double, 1, 9> m = {{3.5, -1, 7, 3.5, 0, -1, 12, 2, 7}};
  shlsrt(9, m);
  for (int k = 1; k < 9; ++k) EXPECT_LE(m(k), m(k + 1)) << k;
  EXPECT_EQ(m(1), -1);
  EXPECT_EQ(m(9), 12);

  farr<double, 1, 3> part = {{3, 2, 1}};
  shlsrt(2, part);  // only x(1..n)
  EXPECT_EQ(part(1), 2);
  EXPECT_EQ(part(3), 1);
  shlsrt(1, part);
  shlsrt(0, part);

  farr<i32, 1, 7> ix = {{9, -3, 4, 4, 0, 100, -3}};
  intsrt(7, ix);
  const i32 want[] = {-3, -3, 0, 4, 4, 9, 100};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(ix(k), want[k - 1]) << k;
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

// The Shell sort as the algorithm is stated: for each gap (n/2 halved down
// to 1) the positions j = 1 .. n - gap are visited; an exchange of x(j) and
// x(j + gap) is followed, while j > gap, by the same comparison one gap
// further back, and the forward visit goes on from the position so reached.
template <class T>
int shellref(int n, T* x /* x[1..n] */) {
  int swaps = 0;
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int j = 1;
    while (j <= n - gap) {
      if (x[j + gap] < x[j]) {
        const T t = x[j];
        x[j] = x[j + gap];
        x[j + gap] = t;
        ++swaps;
        if (j > gap) {
          j -= gap;
          continue;
        }
      }
      ++j;
    }
  }
  return swaps;
}

TEST(Vecs, ShellSortsMoveValuesAsTheStatedAlgorithm) {
  // Equal values are never exchanged, so where 0.0 and -0.0 end up (the
  // one pair of equal values that can be told apart) and how many values
  // are written follow the algorithm exactly.
  unsigned seed = 12345u;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fffu;
  };
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 1 + trial % 8;
    counted a;
    double ref[9] = {};
    int iref[9] = {};
    farr<i32, 1, 8> ix;
    for (int k = 1; k <= n; ++k) {
      const unsigned r = next() % 5;
      const double v = r == 0 ? 0.0 : r == 1 ? -0.0 : r == 2 ? 1.5 : r == 3 ? -2.0 : 0.0;
      a.v(k) = v;
      ref[k] = v;
      ix(k) = static_cast<i32>(next() % 4) - 2;
      iref[k] = ix(k);
    }
    const int swaps = shellref(n, ref);
    shlsrt(n, a);
    EXPECT_EQ(a.writes, 2 * swaps) << "trial " << trial;
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(a.v(k), ref[k]) << "trial " << trial << " k " << k;
      EXPECT_EQ(std::signbit(a.v(k)), std::signbit(ref[k])) << "trial " << trial << " k " << k;
    }
    shellref(n, iref);
    intsrt(n, ix);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(ix(k), iref[k]) << "trial " << trial;
  }
}

}  // namespace
}  // namespace tvka
