// Machine constants and the packed Cholesky routines.
//
// A symmetric positive definite matrix of order n is held packed (upper
// triangle column after column, util/packed.h).  dppfa factors it in place
// into R with A = R'R, dppsl solves with the factor, dppdi gives the
// determinant and the inverse.  They follow the LINPACK routines of the
// same names, with the level-1 operations on BLAS (util/blas.h); none of
// them checks its arguments beyond the bounds of the windows.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The machine constants every numerical routine of the program uses, as
// seven-digit decimals: 1 the precision 2.220446e-16, 2 the smallest
// magnitude 2.225074e-308, 3 the largest 1.797693e+308.
double dpmpar(i32 i);

// Cholesky factorisation of the packed matrix ap of order n.  info 0: every
// pivot was positive and ap holds R.  Otherwise info is the first column j
// whose pivot s was not positive: columns 1..j-1 hold R, column j its partly
// reduced entries, and the diagonal of column j is set to 0 when
// -eps <= s <= 0 (eps = dpmpar(1)) and left as it was for a more negative
// pivot.  n = 0 gives info 0 and touches nothing.
void dppfa(fvec<double> ap, i32 n, i32& info);

// With the factor R of dppfa (info 0): b = (R')^-1 b, and then, unless
// lfwd, b = R^-1 b, so that b ends as the solution of A x = b.
void dppsl(fvec<const double> ap, i32 n, fvec<double> b, bool lfwd);

// With the factor R of dppfa (info 0): job / 10 nonzero gives the
// determinant of A as det(1) x 10^det(2), 1 <= det(1) < 10 (or det(1) near
// zero, unnormalised); job % 10 nonzero overwrites ap with the packed upper
// triangle of A^-1.
void dppdi(fvec<double> ap, i32 n, farr<double, 1, 2>& det, i32 job);

}  // namespace tvka
