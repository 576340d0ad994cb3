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

// The whole procedure for one series; its arguments are those the
// regARIMA stage passes.  Leaves the chosen model estimated in cmdl and
// cmdldt and its designation in autom; clears armamd.lautom when an
// estimation failed in a way the stage must not go on from.
void automd(fvec<double> trnsrs, i32 frstry, i32& nefobs, fvec<double> a, i32& na, i32 idgnlv,
            bool lotl, i32 svlcd, bool& ladj, bool ltrend, bool& lfcerr, bool lhiddn,
            bool lnoprt);

}  // namespace tvka
