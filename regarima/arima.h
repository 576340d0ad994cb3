// The regARIMA stage, as the per-series adjustment driver calls it after
// pass 1.
#pragma once

#include "util/base.h"

namespace tvka {

// Sets the model spans, builds the regressors, identifies and estimates the
// model, detects outliers, forecasts and backcasts the series and hands the
// preadjustment factors to the adjustment.  lfixed is set when an automatic
// procedure produced the model; lext is cleared when the forecast and
// backcast extension cannot be used.
//
// The stage is not part of this version of the program: it says so in the
// error file (and on the screen unless quiet), estimates nothing and clears
// lext, so that the adjustment goes on with the series as read, without an
// extension and with neutral regression factors.
void arima(bool& lfixed, bool& lext, bool ladj, bool lgraf);

}  // namespace tvka
