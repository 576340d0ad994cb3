// The histogram of the model residuals (check.hst): standardized robustly
// by the median and 1.49 times the median absolute residual, counted in
// half-standard-deviation bins from -3.25 to 3.25, drawn as a line-printer
// histogram (and a tabular one with accessible output), with the list of
// the residuals beyond 3.25 and the summary of the unstandardized ones; and
// the order statistics it and other subsystems use.
#pragma once

#include "util/convert.h"

namespace tvka {

// The histogram of res(1..n), the last n residuals of the model span that
// starts at start (cmdldt.nspobs observations): residual i belongs to the
// observation nspobs - n + i of the span, whose date the extreme-residual
// list shows.  offset is not used.  code: the table whose marker key labels
// the accessible sections (the caller writes the opening marker).  More
// than 912 residuals stop the run.
void hist(fvec<const double> res, const idate& start, i32 sp, i32 n, i32 offset, i32 code);
// The median of |x(1..n)| without its nskip smallest values; 0 when fewer
// than one value is left.  More than 912 values stop the run.
double medabs(fvec<const double> x, i32 n, i32 nskip = 0);
// Sorts x(1..n) and returns the minimum, the lower hinge, the median, the
// upper hinge and the maximum in sum(1..5), and for mode > 0 the upper cut
// x(n - trunc(r + 0.5)), r = 0.15 n (modes 1 to 3), 0.4 n (mode 4) or
// 0.1 n (mode 5 and above).
void hinge(fvec<double> x, i32 n, farr<double, 1, 5>& sum, double& cut, i32 mode);

}  // namespace tvka
