// The forecast-error diagnostic of the regARIMA model: the average absolute
// percentage errors of the forecasts of each of the last three years (or
// the backcasts of the first three), and their table.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The errors of the current model in mape: 1 the last year, 2 the year
// before, 3 the one before that, 4 their average, in percent; with lbcst
// the backcasts of the first three years.  trnsrs: the transformed series
// of the model span; nobsfc and nfcst the rows with forecasts and the
// forecast extent of the run.  The errors are relative when every actual
// value of the three years is positive, else absolute and scaled by
// (1 + sum |actual|) / 3s.  lok (out): false, without errors, when the
// series is too short for the forecasts (a NOTE unless lpick).  lpick: the
// caller is the model choice among candidates, whose outofsample option
// then decides between refits on the shortened spans (out-of-sample) and
// the model of the whole span; otherwise the estimate spec's decides.
// lrefit (out, when given): false when a refit of the out-of-sample mode
// did not succeed in the model choice (the errors are not computed).
void amdfct(fvec<const double> trnsrs, farr<double, 1, 4>& mape, i32 nobsfc, i32 nfcst,
            bool lbcst, bool& lok, bool lpick, bool* lrefit = nullptr);

// Prints the four errors (out-of-sample or within-sample, forecasts or
// backcasts by lfcst) on unit.
void prafce(i32 unit, const farr<double, 1, 4>& mape, bool lotsmp, bool lfcst);

}  // namespace tvka
