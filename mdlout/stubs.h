// Routines of the model report that other subsystems call before the
// report itself is built.  Each stands under its final name and says what
// it does not do; it is deleted when the report lands.
#pragma once

#include "util/convert.h"

namespace tvka {

// Prints a matrix of dated rows with titled columns (the regression matrix
// of a singular regression).  Not built yet: writes a note to the main
// output that the matrix is not printed.
void prtmtx(const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);

}  // namespace tvka
