// A series table by its print and save flags.
#pragma once

#include "records/adjust.h"
#include "util/farr.h"

namespace tvka {

// Prints x(ib .. ie) through the table printer when the print flag of code
// is set (layout: table number, variant, kind of yearly column).
void tprt(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype, i32 code,
          fvec<const double> dvec = fvec<const double>());

// Saves x(ib .. ie) under code: the run's own file when the save flag of
// code is set, and the copy for the graphics directory when lgraf is set
// (whatever the save flag).  With lpct the values are saved times 100.
void tsav(const srs840& x, i32 ib, i32 ie, i32 code, bool lgraf, bool lpct = false);

// tprt, then tsav over the same range.
void tout(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype, i32 code, bool lgraf,
          fvec<const double> dvec = fvec<const double>());

}  // namespace tvka
