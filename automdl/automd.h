// The automdl procedure: the default model with its AIC tests and outlier
// search, the differencing and ARMA order identification, the comparison
// with the default model, the final checks, and the lowering of the
// outlier critical values when more than one ARMA coefficient is
// insignificant.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The results of mdlchk for one model.
struct mdlres {
  double conf = 0.0;  // Ljung-Box confidence, 1 - p
  double q = 0.0;     // Q
  i32 lag = 0;
  double rmse = 0.0;  // sqrt(cmdldt.var)
  double tmean = 0.0; // t-value of the residual mean
};

// The Ljung-Box confidence at lag 24 (8 for period 1, 4 period otherwise;
// 6 for quarterly series of 18 to 22 observations; n/2 when the lag is not
// below n), the root mean square error and the mean t-value of the last n
// residuals a(na - n + 1 .. na).
mdlres mdlchk(fvec<const double> a, i32 na, i32 n);

// Saves (true) or restores (false) the regression part and the ARIMA
// bookkeeping of the reference model.
void bkdfmd(bool save);

// Lowers the critical value of each searched outlier type (AO, LS, TC) by
// armamd.reducecv of itself, never below 2.8, keeping the old values in
// cvlold; with lprt each value that changed is shown as "Critical Value for
// AO outlier CHANGED TO:" and the value (F12.3) between empty lines.
void amdlcv(farr<double, 1, 3>& cvlold, bool lprt);

// The arguments of automd, filled by the regARIMA stage.
struct amdreq {
  fvec<double> trnsrs;  // the transformed series of the model span
  i32 frstry = 1;       // the first-try switch of the estimation
  i32 nefobs = 0;       // in and out: the effective observations of the last fit
  fvec<double> a;       // out: the residuals of the last fit
  i32 na = 0;           // in and out: their number
  i32 idgnlv = 0;       // the diagnostics level
  bool lotl = false;    // an outlier search is requested
  i32 svlcd = 0;        // the log statistic of the differencing tests
  bool ladj = false;    // a seasonal adjustment follows
  bool ltrend = false;  // the adjustment type is trend
  bool lfcerr = false;  // in and out: the forecast errors were computed
  bool lnoprt = false;  // the main output is off
};

// The whole procedure for one series.  Leaves the chosen model estimated in
// cmdl and cmdldt and its designation in autom; clears armamd.lautom when an
// estimation failed in a way the stage must not go on from.
void automd(amdreq& rq);

}  // namespace tvka
