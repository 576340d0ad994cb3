// Cross products of the columns of matrices held row by row.
//
// A matrix of r rows and c columns is held row after row with a row
// length (its leading dimension) of at least c: element (t, j), both from
// 1, at position (t - 1) ld + j of a window indexed from 1.  Each cross
// product is the sum of the row products taken row by row from a sum of
// 0, the order of the reference BLAS dot product, so every sum has the
// bits of ddot over the two columns; the sums are only computed side by
// side, a block of columns of each matrix at a time, each row of a block
// read once for all of its sums.
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// Whether the kernels that take four elements at a time (AVX2, asked of
// the processor once) are used: on x86-64 builds without the portable
// fallbacks, where the processor has it.  Those kernels make the same
// products and sums as the scalar loops (no fused multiply-add).
bool cpuavx();

// Turns those kernels off (false) or lets the processor decide again
// (true): for the tests, which check the two-at-a-time kernels too.
void setavx(bool on);

// out((j - 1) ldo + k) = sum over t = 1..rows of a(t, j) b(t, k), for the
// columns j = 1..na of a (row length lda) and k = 1..nb of b (row length
// ldb).  Nothing when rows, na or nb is below 1 (rows 0 gives zeros).
void xtymat(fvec<const double> a, i32 lda, i32 na, fvec<const double> b, i32 ldb, i32 nb,
            i32 rows, fvec<double> out, i32 ldo);

// The packed upper triangle (element (i, j), i <= j, at pkpos(i, j)) of
// the cross products a(., i)'a(., j) of the columns 1..n of a (row length
// lda): the sums of xtymat of a with itself.
void xtxpck(fvec<const double> a, i32 lda, i32 n, i32 rows, fvec<double> out);

}  // namespace tvka
