// The irregular-regression model store: the regression model of the
// lntregression spec kept apart from the regARIMA model, which occupies the
// model records, and swapped in only while it is estimated.
#pragma once

#include "records/regarima.h"
#include "records/xreg.h"
#include "util/records.h"

namespace tvka {

// save true: the regression model now in the model records goes into the
// store (clntrg, and cmnttx and cxpktd of records/xreg.h).  save false: the
// store comes back into the model records, with the irregular regression's
// user regressors as the current ones, and the ARIMA part emptied (a pure
// regression).
void loadxr(bool save);

}  // namespace tvka
