// The regARIMA stage, as the per-series adjustment driver calls it after
// pass 1, in the main run and in every sliding-spans and history run.
//
// The stage narrows the span to the model span, transforms the
// prior-adjusted series, builds [X:y], produces the identification output,
// chooses or estimates the model (automatic modelling, the AIC tests, one
// estimation, the outlier search), reports it and its residuals, widens the
// span back, forecasts and backcasts, and hands the extended series, the
// preadjustment factors, the trading-day factors by month type and the
// missing-value estimates to the adjustment.  Its own headings, messages,
// log lines and diagnostics keys are written here too.
#pragma once

#include "records/regarima.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The stage.  lmdlok (in/out): in, the run uses a model that is not chosen
// automatically; out, a model was chosen or estimated.  lfcok (out): the
// caller sets it true; cleared when the extension by forecasts and
// backcasts was refused.  ladj (in/out): the seasonal adjustment follows;
// cleared when no model was chosen for a series with missing values.
// lgraf: graphics mode.  With lmdlok or lfcok false the caller drops the
// forecasts and backcasts, and without lmdlok the model.
void arima(bool& lmdlok, bool& lfcok, bool& ladj, bool lgraf);

}  // namespace tvka
