// The report of an estimated regARIMA model: the convergence line, the
// regression table with standard errors, t-values and derived coefficients,
// the notes on change-of-regime and derived coefficients, the chi-square
// tests of the regressor groups, the correlation and covariance matrices of
// the regression estimates, the test for cancelling level shifts, the ARIMA
// estimates by factor and lag, the innovation variance; the saved estimates
// file estimate.est (<output>.est, with a graphics copy) and the model's
// diagnostics keys.  One call does all of it, each piece switched by the
// arguments and by the print and save switches of the table codes they name.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Table codes as the arguments of prtmdl: a code's print or save switch;
// 0 is a switch that is off; prtcod 999 and varcod 888 are the outlier
// search's variants, always printed.
constexpr i32 prtotl = 999;
constexpr i32 varotl = 888;

// The report (see above).  lestim: the coefficients were estimated; prtcod:
// the table whose print switch governs the printing and whose marker key
// names the sections; lcovok: the ARMA covariance is available; savcod:
// the table whose save switch asks for the estimates file; lgraf: its
// graphics copy too; ldiag: the diagnostics keys; rcmprt, rcmsav: the
// correlation matrix printed, the covariance matrix saved; chicod: the
// chi-square tests printed; lsrun: the longest run of level shifts to test
// (set to 0 when no usable estimate is at hand); varcod: the variance lines
// printed; tlscod: the level-shift table printed; itrcod: an empty line
// before the convergence line.
void prtmdl(bool lestim, i32 prtcod, bool lcovok, i32 savcod, bool lgraf, bool ldiag,
            i32 rcmprt, i32 rcmsav, i32 chicod, i32& lsrun, i32 varcod, i32 tlscod, i32 itrcod);

// The label of a regression column's key: "AutoOutlier" for an outlier
// found by the outlier search (regtyp 16, 17, 40), "Outlier" for one given
// by the user (13, 14, 15, 39), otherwise the ntitle characters of title.
void reglbl(const char* title, i32 ntitle, ftext<60>& label, i32& nlabel, i32 typ);

}  // namespace tvka
