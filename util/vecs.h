// Vector, comparison and sort helpers on the program's fixed arrays.
//
// The vector arguments are any array indexed from 1 with operator()(int):
// farr<T,1,N>, an fvec window (x.from(k) for "the array from x(k) on"), or
// a column of an farr2.  They allocate nothing and cannot fail (an index
// past an array's bounds is an internal error, as everywhere).
#pragma once

#include <cmath>
#include <functional>

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// y(k) = x(k) for k = 1, 1+step, 1+2 step, ... up to n (step > 0), or for
// k = n, n+step, ... down to 1 (step < 0: a backward copy, safe when y lies
// after x in the same array).  Nothing when n <= 0; step 0 is not used.
template <class X, class Y>
inline void copy(X&& x, i32 n, i32 step, Y&& y) {
  if (n <= 0 || step == 0) return;
  if (step > 0) {
    for (i32 k = 1; k <= n; k += step) y(k) = x(k);
  } else {
    for (i32 k = n; k >= 1; k += step) y(k) = x(k);
  }
}
template <class X, class Y>
inline void cpyint(X&& x, i32 n, i32 step, Y&& y) { copy(x, n, step, y); }
template <class X, class Y>
inline void copylg(X&& x, i32 n, i32 step, Y&& y) { copy(x, n, step, y); }

// y(iy + (k-1) incy) = x(ix + (k-1) incx) for k = 1..n: a column, row or
// strided section of one matrix (as a flat window) into another.
template <class X, class Y>
inline void copycl(X&& x, i32 n, i32 incx, i32 ix, i32 incy, i32 iy, Y&& y) {
  for (i32 k = 1; k <= n; ++k) y(iy + (k - 1) * incy) = x(ix + (k - 1) * incx);
}

// x(1..n) = value; nothing when n <= 0.
template <class T, class X>
inline void setdp(T value, i32 n, X&& x) {
  for (i32 k = 1; k <= n; ++k) x(k) = value;
}
template <class X>
inline void setint(i32 value, i32 n, X&& x) { setdp(value, n, x); }
template <class X>
inline void setlg(bool value, i32 n, X&& x) { setdp(value, n, x); }

// Whether any of l(i1..i2) is true; false when i2 < i1.
template <class L>
inline bool istrue(L&& l, i32 i1, i32 i2) {
  for (i32 k = i1; k <= i2; ++k)
    if (l(k)) return true;
  return false;
}

// Whether every x(i1..i2) is above 0; true when i2 < i1.
template <class X>
inline bool ispos(X&& x, i32 i1, i32 i2) {
  for (i32 k = i1; k <= i2; ++k)
    if (!(x(k) > 0.0)) return false;
  return true;
}

// The program's test for equal reals: |a - b| < 3.834e-20 (absolute).
inline bool dpeq(double a, double b) { return std::fabs(a - b) < 3.834e-20; }

// Smallest whole number not below x, as a real.
double ceilng(double x);

// Shell sort of x(1..n) ascending in place: gap n/2 halved down to 1; at
// each gap, an exchange is followed back by gap steps while it keeps
// exchanging.  Equal values are never exchanged.
template <class X>
inline void shlsrt(i32 n, X&& x) {
  for (i32 gap = n / 2; gap > 0; gap /= 2) {
    for (i32 i = 1; i <= n - gap; ++i) {
      for (i32 j = i; j >= 1; j -= gap) {
        if (!(x(j + gap) < x(j))) break;
        const auto t = +x(j);  // the value, not a reference into x
        x(j) = x(j + gap);
        x(j + gap) = t;
      }
    }
  }
}
template <class X>
inline void intsrt(i32 n, X&& ix) { shlsrt(n, ix); }

// The elements i1..i2 of a checked array, checked once for an inner loop
// over them: raw(i) is element i with no check of its own.  rawrng fails
// as the first index out of bounds of a loop from i1 up to i2 would (an
// empty range checks nothing), so a loop that stays inside i1..i2 keeps
// the failure of its out-of-range indexes.
template <class T>
struct rawv {
  T* p = nullptr;  // the array's element lo
  int lo = 1;
  T& operator()(int i) const { return p[i - lo]; }
};
template <class T>
inline rawv<T> rawrng(fvec<T> v, i32 i1, i32 i2) {
  if (i1 <= i2) {
    if (i1 < v.lo) oob(i1, v.lo, v.hi);
    if (i2 > v.hi) oob(i1 > v.hi ? i1 : v.hi + 1, v.lo, v.hi);
  }
  return rawv<T>{v.p, v.lo};
}
template <class T, int LO, int HI>
inline rawv<T> rawrng(farr<T, LO, HI>& a, i32 i1, i32 i2) { return rawrng(a.view(), i1, i2); }
template <class T, int LO, int HI>
inline rawv<const T> rawrng(const farr<T, LO, HI>& a, i32 i1, i32 i2) {
  return rawrng(a.view(), i1, i2);
}

// Whether the elements a0..a1 and b0..b1 (each a first and a last element
// of one array) share no element; an empty range (a1 before a0) shares none.
template <class T>
inline bool disjnt(const T* a0, const T* a1, const T* b0, const T* b1) {
  const std::less<const T*> lt;
  return lt(a1, a0) || lt(b1, b0) || lt(a1, b0) || lt(b1, a0);
}

}  // namespace tvka
