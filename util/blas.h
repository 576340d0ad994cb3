// The level-1 BLAS operations over the program's checked array windows.
//
// Each operation takes its vectors as windows (fvec, or an farr's view(),
// from(k) or a column of an farr2) and uses the elements x(lo), x(lo+inc),
// ..., n of them, starting at the window's first index.  The extent is
// checked once against the window before BLAS runs on the data, so an
// operation that would reach past a window is an internal error and never
// touches memory.  Increments are positive; n <= 0 does nothing (ddot
// gives 0).  The library is the system BLAS (CMake's FindBLAS).
#pragma once

#include "util/farr.h"

extern "C" {
double ddot_(const int* n, const double* x, const int* incx, const double* y, const int* incy);
void daxpy_(const int* n, const double* a, const double* x, const int* incx, double* y,
            const int* incy);
void dcopy_(const int* n, const double* x, const int* incx, double* y, const int* incy);
void dscal_(const int* n, const double* a, double* x, const int* incx);
}

namespace tvka {

namespace blasd {
// Checks that n elements with increment inc from the window's first index
// stay inside the window.
template <class T>
inline void span(int n, const fvec<T>& x, int inc) {
  if (inc < 1) interr("BLAS operation with an increment below 1");
  const long long last = static_cast<long long>(x.lo) + static_cast<long long>(n - 1) * inc;
  if (last > x.hi) oob(last, x.lo, x.hi);
}
}  // namespace blasd

// Sum of x(k) y(k) over the n elements.
template <class X, class Y>
inline double ddot(int n, fvec<X> x, int incx, fvec<Y> y, int incy) {
  if (n <= 0) return 0.0;
  blasd::span(n, x, incx);
  blasd::span(n, y, incy);
  return ddot_(&n, x.p, &incx, y.p, &incy);
}

// y(k) = y(k) + a x(k) over the n elements.
template <class X>
inline void daxpy(int n, double a, fvec<X> x, int incx, fvec<double> y, int incy) {
  if (n <= 0) return;
  blasd::span(n, x, incx);
  blasd::span(n, y, incy);
  daxpy_(&n, &a, x.p, &incx, y.p, &incy);
}

// y(k) = x(k) over the n elements.  The two ranges must not overlap.
template <class X>
inline void dcopy(int n, fvec<X> x, int incx, fvec<double> y, int incy) {
  if (n <= 0) return;
  blasd::span(n, x, incx);
  blasd::span(n, y, incy);
  dcopy_(&n, x.p, &incx, y.p, &incy);
}

// x(k) = a x(k) over the n elements.
inline void dscal(int n, double a, fvec<double> x, int incx) {
  if (n <= 0) return;
  blasd::span(n, x, incx);
  dscal_(&n, &a, x.p, &incx);
}

}  // namespace tvka
