// The test for cancelling level shifts of the regARIMA model: whether runs
// of consecutive level shifts add up to a temporary change.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// For every set of 2 .. lsrun level shifts of the model that are
// consecutive in date order (the fixed ones left out), the t-value of the
// sum of their coefficients from the residual standard deviation sd and
// the packed inverse cross products xpxinv of the estimated regression
// columns (in column order, the fixed ones left out); the table "Tests for Cancellation of Level Shifts" when
// lprt, the keys lsrun, nlsrun and lsspanNN when ldiag.
void templs(i32 lsrun, double sd, fvec<const double> xpxinv, bool lprt, bool ldiag);

}  // namespace tvka
