// Normality tests of the model residuals: the skewness coefficient
// sqrt(b1), Geary's a and the kurtosis b2, each judged against the
// interpolated one-percent points of its table (check.nrm).
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The three statistics of res(1..n) on the main output (lprt), as
// diagnostics keys (ldiag) and in the log (llog), with the notes for sample
// sizes outside the tables and the closing note.  Values equal to -999.0
// are left out of the mean and the moments alike; residuals without
// variance get a note instead of the statistics.
void nrmtst(fvec<const double> res, i32 n, bool lprt, bool ldiag, bool llog);
// The table value for the sample size n at position k of (sizes, values):
// the value itself when sizes(k) = n, else Newton's forward interpolation,
// linear or (quad) of second degree, with the step sizes(2) - sizes(1).
double intrpp(fvec<const double> values, fvec<const i32> sizes, i32 n, i32 k, i32 len, bool quad);

}  // namespace tvka
