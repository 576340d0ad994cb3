// Dated matrices: printed and saved.
#pragma once

#include "util/convert.h"
#include "util/farr.h"

namespace tvka {

// Prints nrows dated rows from start (row r at x((r-1) stride + 1 ..)) with
// the first ncols titles of the list ttl/ttlptr as column headings.
void prtmtx(const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);

// Saves the same as the table of code (its file opened here).
void savmtx(i32 code, const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);

}  // namespace tvka
