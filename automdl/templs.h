// The test for cancelling level shifts of the automatic outlier search.
//
// Not built yet: stands under its final name for the estimated-model report,
// which calls it.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// For runs of 2 .. lsrun consecutive level shifts of the model, the t-value
// of the sum of their coefficients from the residual standard deviation sd
// and the packed inverse cross products xpxinv of the estimated regression
// columns; the table "Tests for Cancellation of Level Shifts" when lprt,
// its keys when ldiag.  Not built yet: with lprt it writes a note to the
// main output that the tests are not carried out, and it writes no key.
void templs(i32 lsrun, double sd, fvec<const double> xpxinv, bool lprt, bool ldiag);

}  // namespace tvka
