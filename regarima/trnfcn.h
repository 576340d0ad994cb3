// Transformations of the modelled series: none, log, logit and Box-Cox
// powers, given by the code fcntyp (trncod: 1 log, 3 logistic, 4 none, 5
// and 6 power forms) and the power lam (1 none, 0 log).  The power form is
// lam^2 + (y^lam - 1) / lam, so that invfcn undoes trnfcn exactly.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// out(i) = the transform of y(i), i = 1..n (out may be y).  A value that
// cannot be transformed is reported to the screen and the error file and
// left unchanged; the eleventh such value ends the run at once with the
// maximum-errors message, and any such value ends it after the loop.
void trnfcn(fvec<const double> y, i32 n, i32 fcntyp, double lam, fvec<double> out);

// out(i) = the inverse transform of x(i), i = 1..n (out may be x).  A value
// that has no inverse (power forms with lam (x - lam^2) + 1 <= 0) is
// reported and the run ends after the loop, so that no transformed value
// stands in a series of the original scale.
void invfcn(fvec<const double> x, i32 n, i32 fcntyp, double lam, fvec<double> out);

// c(i) = a(i) op b(i), i = 1..n: op 1 +, 2 -, 3 x, 4 /; any other op, or
// n <= 0, leaves c unchanged.  c may be a or b.
void eltfcn(i32 op, fvec<const double> a, fvec<const double> b, i32 n, fvec<double> c);

}  // namespace tvka
