// The four level-1 BLAS routines the program calls (ddot, daxpy, dcopy,
// dscal), for a build whose distro BLAS rounds otherwise: the i386
// reference BLAS is built for the x87 unit, whose 80-bit registers carry
// a dot product's sum unrounded from one term to the next.  Each routine
// takes its operations in the order of the reference implementation, every
// product and sum rounded to a double (an SSE2 target, no contraction), so
// it gives the bits the reference BLAS gives on x86-64: a dot product adds
// its products one by one to a sum from 0 in the order of the elements
// (the reference's unrolled loop adds them left to right), daxpy leaves y
// alone when a is 0, and a negative increment starts from the far end.
// Linked in place of the system BLAS with -DTVKA_REFBLAS=ON; a test that
// sets the names (TVKA_REFBLAS_NAME) compares them with the system BLAS.

#ifndef TVKA_REFBLAS_NAME
#define TVKA_REFBLAS_NAME(f) f##_
#endif

namespace {

// The index of the first of n elements with increment inc.
int rbfrst(int n, int inc) { return inc < 0 ? (1 - n) * inc : 0; }

}  // namespace

extern "C" {

double TVKA_REFBLAS_NAME(ddot)(const int* n, const double* x, const int* incx, const double* y,
                               const int* incy) {
  double s = 0.0;
  if (*n <= 0) return s;
  for (int i = 0, ix = rbfrst(*n, *incx), iy = rbfrst(*n, *incy); i < *n;
       ++i, ix += *incx, iy += *incy)
    s += x[ix] * y[iy];
  return s;
}

void TVKA_REFBLAS_NAME(daxpy)(const int* n, const double* a, const double* x, const int* incx,
                              double* y, const int* incy) {
  if (*n <= 0 || *a == 0.0) return;
  for (int i = 0, ix = rbfrst(*n, *incx), iy = rbfrst(*n, *incy); i < *n;
       ++i, ix += *incx, iy += *incy)
    y[iy] += *a * x[ix];
}

void TVKA_REFBLAS_NAME(dcopy)(const int* n, const double* x, const int* incx, double* y,
                              const int* incy) {
  if (*n <= 0) return;
  for (int i = 0, ix = rbfrst(*n, *incx), iy = rbfrst(*n, *incy); i < *n;
       ++i, ix += *incx, iy += *incy)
    y[iy] = x[ix];
}

void TVKA_REFBLAS_NAME(dscal)(const int* n, const double* a, double* x, const int* incx) {
  if (*n <= 0 || *incx <= 0) return;
  for (int i = 0, ix = 0; i < *n; ++i, ix += *incx) x[ix] = *a * x[ix];
}

}  // extern "C"
