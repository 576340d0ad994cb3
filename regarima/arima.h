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

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The stage's series and results (scratch: every pass writes each before it
// reads it).
struct arimwk_t {
  farr<double, 1, nobsmx> trnsrs{};  // the prior-adjusted series over the model span,
                                     // transformed: the series column of [X:y]
  farr<double, 1, parmrw> a{};       // residuals of the last estimation
  farr<double, 1, nobsmx> orix{};    // the extended series (year-aligned)
  farr<double, 1, nobsmx> orixmv{};  // the series with the missing values replaced
  // the effects of the regressors, one per row of [X:y]
  farr<double, 1, nobsmx> ftd{}, fhol{}, fao{}, fls{}, ftc{}, fusr{}, fsea{}, fmv{};
  farr<double, 1, nfcmx> fcstx{};    // forecasts, transformed scale, lead 1 first
  farr<double, 1, nfcmx> bcstx{};    // backcasts, transformed scale, reverse time order
  farr<double, 1, nfcmx> untfct{};   // forecasts, original scale
  farr<double, 1, nfcmx> untbct{};   // backcasts, original scale, time order
  farr<double, 1, 4> mape{};         // average absolute percentage forecast errors
  farr<double, 1, 3> cvbak{};        // the critical values before automatic modelling
};
extern arimwk_t arimwk;

// The stage.  lmdlok (in/out): in, the run uses a model that is not chosen
// automatically; out, a model was chosen or estimated.  lfcok (out): the
// caller sets it true; cleared when the extension by forecasts and
// backcasts was refused.  ladj (in/out): the seasonal adjustment follows;
// cleared when no model was chosen for a series with missing values.
// lgraf: graphics mode.  With lmdlok or lfcok false the caller drops the
// forecasts and backcasts, and without lmdlok the model.
void arima(bool& lmdlok, bool& lfcok, bool& ladj, bool lgraf);

}  // namespace tvka
