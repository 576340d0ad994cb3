// The Hannan-Rissanen start of the estimation.
//
// hrstrt puts starting values into the free ARMA coefficients of the model
// in cmdl and cmdldt, estimated from the series itself: a long
// autoregression of the series gives estimates of its innovations, and a
// least-squares regression of the series on its own lags and on the lagged
// innovations gives the AR and MA coefficients.  The estimation tries it as
// a further start of models whose likelihood may have more than one
// maximum (see rgarma).
#pragma once

#include "records/regarima.h"

namespace tvka {

// The starting values from w(1..n), the regression residuals of the model
// differenced by its differencing factors.  Each factor with a root of
// modulus 1.05 or less is then pulled inside the region (its coefficient of
// z^i scaled by 0.9^i until it has none), so that the search starts inside
// it; cmdldt.oprcof and estwk.estprm hold the start.  Uses estwk.wrk as its
// work area.  False, with the coefficients left alone, when the model has a
// fixed coefficient or more than two AR or MA factors, when the series is
// too short for the regression or the regression is singular.
bool hrstrt(fvec<const double> w, i32 n);

}  // namespace tvka
