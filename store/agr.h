// The composite accumulators, which the spec reading opens and the composite run reads.
#pragma once

#include "records/adjust.h"
#include "records/spec.h"
#include "util/farr.h"

namespace tvka {

// Accumulator series k (1 .. 10) as a window indexed by position.  A
// routine that writes through it sets the mark invtch.agreg first
// (records/marks.h).
fvec<double> agsrs(i32 k);

// Combines w x(first + i) into a(o + i), i = 0 .. last - first, by the
// component type t: 0 add, 1 subtract, 2 multiply, 3 divide.  A weight of
// 0 counts as 1 (and is stored back).  With lfirst (the first component of
// the composite) a multiplying or dividing component starts the
// accumulator from its own values rather than combining with the empty
// accumulator; a division by 0 leaves the missing code -999.  A value of x
// equal to -999 or to mv (the value standing in for a missing observation
// of the component) makes the total missing there.
void agr(fvec<const double> x, fvec<double> a, i32 t, i32 first, i32 last, i32 o, double& w,
         bool lfirst, double mv = -999.0);

// Opens a composite (state 0: state 1, the accumulators emptied), forgets
// an abandoned one (state negative: back to 0), or loads the accumulated
// total into ysrs with its count nobs (state positive: state 3), a missing
// total as the missing-value code of the series (missvl.mvcode).
void agr1(fvec<double> ysrs, i32& nobs);

// Aligns the accumulators and the composite run's span positions.
void agrxpt(const idat& begspn, i32 sp);

}  // namespace tvka
