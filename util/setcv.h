// Default critical values of the outlier t-statistics.
#pragma once

#include "util/base.h"

namespace tvka {

// The asymptotic critical value for an outlier span of n observations at
// significance alpha: with a = sqrt(2 ln n),
//   a - (ln ln n + c) / (2a) - ln(-0.5 ln(2 - sqrt(1 + alpha))) / a,
// c = 2.5310242471.  For n = 1 it writes its error lines and returns
// dnotst.
double setcvl(i32 n, double alpha);

// The corrected critical value: a curve b1 + b2 (ln ln n + c) / (2a) + b3 a
// fitted exactly through n = 2 (the normal quantile of (1 + sqrt(1 -
// alpha)) / 2) and the asymptotic values at n = 100 and 200; for n = 1 the
// two-sided normal quantile.  dnotst, after its error lines, when the fit
// cannot be made or n is below 1.
double setcv(i32 n, double alpha);

// Normal quantile of p (algorithm AS 111); ier 1, with 0 returned, when p
// is not strictly between 0 and 1.
double ppnd(double p, i32& ier);

// Solves the m x m system a x = b (m at most 3) by elimination with row
// scaling and partial pivoting; ier 1 on success, 2 when it is singular.
void lassol(i32 m, const double (&a)[3][3], const double (&b)[3], double (&x)[3], i32& ier);

}  // namespace tvka
