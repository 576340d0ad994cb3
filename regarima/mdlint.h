// The reset of the regARIMA model records.
#pragma once

#include "records/regarima.h"

namespace tvka {

// Resets the regARIMA model records to an empty model: empties the operator
// part (no factors, coefficients and lags zero, no fixed flags, no titles,
// orders 0, nmodel 0, nsdiff 0, no seasonal difference) and clears the ARMA
// covariance and the log-determinant.  The regression part, the tolerances
// and the switches are not touched.
void mdlint();

}  // namespace tvka
