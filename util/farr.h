// Fixed-size arrays with declared bounds and base, checked in every build.
//
// The program's records are fixed-size process-wide structs; their arrays
// keep the bounds they are documented with, so `x(1)` is the first element
// of an array declared from 1 and `p(0)` the first of one declared from 0.
// An index out of range never touches memory: it throws `internal_error`,
// which the per-run driver turns into an internal-error message and a
// failed run (see docs/ARCHITECTURE.md).
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace tvka {

// Thrown for a violated internal invariant (an index out of bounds).  Carries
// its message in a fixed buffer: nothing is allocated on the error path.
struct internal_error {
  char text[200];
};

// Fills and throws an internal_error naming the index and the bounds.
[[noreturn]] void oob(long long i, long long lo, long long hi);
// Throws an internal_error with the given text.
[[noreturn]] void interr(const char* text);

// A bounds-checked window onto contiguous storage, indexed lo..hi.  Used to
// pass "the array starting at x(k)" to a routine that indexes it from 1.
template <class T>
struct fvec {
  T* p = nullptr;  // address of element lo
  int lo = 1;
  int hi = 0;

  fvec() = default;
  fvec(T* base, int lo_, int hi_) : p(base), lo(lo_), hi(hi_) {}
  // A window onto U converts to a read-only window onto const U.
  template <class U, class = std::enable_if_t<std::is_same_v<const U, T> && !std::is_same_v<U, T>>>
  fvec(const fvec<U>& o) : p(o.p), lo(o.lo), hi(o.hi) {}

  T& operator()(int i) const {
    if (i < lo || i > hi) oob(i, lo, hi);
    return p[i - lo];
  }
  int size() const { return hi - lo + 1; }
  // The window whose index `newlo` is this window's element `k` and which
  // runs to this window's end.
  fvec from(int k, int newlo = 1) const {
    if (k < lo || k > hi + 1) oob(k, lo, hi);
    return fvec(p + (k - lo), newlo, newlo + (hi - k));
  }
  // Element 1 as a plain pointer, after a check that elements 1..n lie in
  // the window (for the kernels that run over plain pointers).
  T* elems(long long n) const {
    if (lo > 1) oob(1, lo, hi);
    if (n > hi) oob(n, lo, hi);
    return p + (1 - lo);
  }
  // The window of elements k .. k+n-1, re-indexed from newlo.
  fvec sub(int k, int n, int newlo = 1) const {
    if (n < 0 || k < lo || k + n - 1 > hi) oob(n < 0 ? n : (k < lo ? k : k + n - 1), lo, hi);
    return fvec(p + (k - lo), newlo, newlo + n - 1);
  }
};

// One-dimensional fixed array with bounds LO..HI.
template <class T, int LO, int HI>
struct farr {
  static_assert(HI >= LO, "empty array");
  static constexpr int lo = LO;
  static constexpr int hi = HI;
  static constexpr int n = HI - LO + 1;
  T v[n];

  T& operator()(int i) {
    if (i < LO || i > HI) oob(i, LO, HI);
    return v[i - LO];
  }
  const T& operator()(int i) const {
    if (i < LO || i > HI) oob(i, LO, HI);
    return v[i - LO];
  }
  void fill(const T& x) {
    for (int k = 0; k < n; ++k) v[k] = x;
  }
  fvec<T> view() { return fvec<T>(v, LO, HI); }
  fvec<const T> view() const { return fvec<const T>(v, LO, HI); }
  // The window starting at element k, indexed from newlo.
  fvec<T> from(int k, int newlo = 1) { return view().from(k, newlo); }
  fvec<const T> from(int k, int newlo = 1) const { return view().from(k, newlo); }
  fvec<T> sub(int k, int cnt, int newlo = 1) { return view().sub(k, cnt, newlo); }
  T* data() { return v; }
  const T* data() const { return v; }
  // An array with every element x: the default of a record's array whose
  // elements all start at one value (farr<i32, 1, 2>::of(notset)).
  static constexpr farr of(const T& x) {
    farr a{};
    for (int k = 0; k < n; ++k) a.v[k] = x;
    return a;
  }
};

// Two-dimensional fixed array, column-major (the first index runs fastest,
// so a column is contiguous and can be passed on as an fvec).
template <class T, int LO1, int HI1, int LO2, int HI2>
struct farr2 {
  static_assert(HI1 >= LO1 && HI2 >= LO2, "empty array");
  static constexpr int n1 = HI1 - LO1 + 1;
  static constexpr int n2 = HI2 - LO2 + 1;
  T v[n1 * n2];

  T& operator()(int i, int j) {
    if (i < LO1 || i > HI1) oob(i, LO1, HI1);
    if (j < LO2 || j > HI2) oob(j, LO2, HI2);
    return v[(i - LO1) + n1 * (j - LO2)];
  }
  const T& operator()(int i, int j) const {
    if (i < LO1 || i > HI1) oob(i, LO1, HI1);
    if (j < LO2 || j > HI2) oob(j, LO2, HI2);
    return v[(i - LO1) + n1 * (j - LO2)];
  }
  void fill(const T& x) {
    for (int k = 0; k < n1 * n2; ++k) v[k] = x;
  }
  // Column j as a window indexed LO1..HI1.
  fvec<T> col(int j) {
    if (j < LO2 || j > HI2) oob(j, LO2, HI2);
    return fvec<T>(v + n1 * (j - LO2), LO1, HI1);
  }
  // The whole array as one flat window indexed from 1 (column-major order).
  fvec<T> flat() { return fvec<T>(v, 1, n1 * n2); }
  // An array with every element x: the default of a record's array whose
  // elements all start at one value.
  static constexpr farr2 of(const T& x) {
    farr2 a{};
    for (int k = 0; k < n1 * n2; ++k) a.v[k] = x;
    return a;
  }
};

// Blank-padded fixed-length text of N characters, characters indexed 1..N.
template <int N>
struct ftext {
  static constexpr int len = N;
  char c[N];

  char& operator()(int i) {
    if (i < 1 || i > N) oob(i, 1, N);
    return c[i - 1];
  }
  char operator()(int i) const {
    if (i < 1 || i > N) oob(i, 1, N);
    return c[i - 1];
  }
  void blank() { std::memset(c, ' ', N); }
  // Stores the first n characters of s (a C string when n < 0), blank-filled.
  // The caller checks lengths where cutting would be wrong.
  void set(const char* s, int n = -1) {
    if (n < 0) n = static_cast<int>(std::strlen(s));
    if (n > N) n = N;
    if (n < 0) n = 0;
    std::memcpy(c, s, static_cast<std::size_t>(n));
    if (n < N) std::memset(c + n, ' ', static_cast<std::size_t>(N - n));
  }
  // Used length: position of the last non-blank character (0 when blank).
  int used() const {
    int n = N;
    while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '\0')) --n;
    return n;
  }
  const char* data() const { return c; }
  char* data() { return c; }
  // The default of a record's text: all blanks, or the given text
  // blank-filled (cut at N).
  static constexpr ftext blanks() { return of(""); }
  static constexpr ftext of(const char* s) {
    ftext t{};
    int k = 0;
    for (; k < N && s[k] != '\0'; ++k) t.c[k] = s[k];
    for (; k < N; ++k) t.c[k] = ' ';
    return t;
  }
};

}  // namespace tvka
