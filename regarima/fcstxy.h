// Forecasts of the estimated regARIMA model, and the services that go with
// them: switching the forecasts off, reversing the records of a matrix and
// taking one position of each record.
//
// fcstxy forecasts every column of [X:y] at once by one recursion of the
// full ARIMA operator over the last records of the sample and the
// innovations the ARMA filter leaves at its end: the forecast of the series
// is the regression effect at the lead's date plus the forecast of the
// regression error from its own past.  Its standard error adds to the
// stochastic part (the psi weights) the part that comes from the
// estimation of the regression coefficients (through the Cholesky factor
// of the last estimation, cmdldt.xpxchl).
#pragma once

#include "records/regarima.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Forecasts of the series column of [X:y] for the h leads after record t
// (the regressors of records t+1..t+h already in [X:y]): fcst, their
// standard errors se and the regression part of their variances rgv, lead
// 1 first.  h = 0 leaves the outputs as they are.  An origin with fewer
// than arord + dford records before it cannot be forecast from: the error
// is written and the run stops.
void fcstxy(i32 t, i32 h, fvec<double> fcst, fvec<double> se, fvec<double> rgv);

// Switches the forecasts and backcasts off for the rest of the run: the
// forecast extent to 0, the span positions recomputed (setxpt with ladj)
// and [X:y] rebuilt from trnsrs without forecast rows; firstpos gets the
// position of the first model-span value in [X:y].
void nofcst(fvec<const double> trnsrs, i32& firstpos, bool ladj);

// Writes the n records of m values of src in reverse order into dst (dst
// may be src).  Nothing when n < 1 or m < 1.
void revrse(fvec<const double> src, i32 n, i32 m, fvec<double> dst);
// out(i - i1 + 1) = value j of record i (records of ld values), i = i1..i2.
void subset(fvec<const double> x, i32 ld, i32 i1, i32 i2, i32 j, fvec<double> out);

}  // namespace tvka
