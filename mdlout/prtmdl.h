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

// What the report shows, filled by the caller: the table codes whose
// switches govern each piece.
struct mdlreq {
  bool lestim = false;  // the coefficients were estimated
  i32 prtcod = 0;       // the table whose print switch governs the printing
                        //   and whose marker key names the sections
  bool lcovok = false;  // the ARMA covariance is available
  i32 savcod = 0;       // the table whose save switch asks for the
                        //   estimates file
  bool lgraf = false;   //   and its graphics copy too
  bool ldiag = false;   // the diagnostics keys
  i32 rcmprt = 0;       // the correlation matrix printed
  i32 rcmsav = 0;       // the covariance matrix saved
  i32 chicod = 0;       // the chi-square tests printed
  i32 varcod = 0;       // the variance lines printed
  i32 tlscod = 0;       // the level-shift table printed
  i32 itrcod = 0;       // an empty line before the convergence line
};

// The report (see above).  lsrun: the longest run of level shifts to test
// (set to 0 when no usable estimate is at hand).
void prtmdl(const mdlreq& q, i32& lsrun);

// The label of a regression column's key: "AutoOutlier" for an outlier
// found by the outlier search (regtyp 16, 17, 40), "Outlier" for one given
// by the user (13, 14, 15, 39), otherwise the ntitle characters of title.
void reglbl(const char* title, i32 ntitle, ftext<60>& label, i32& nlabel, i32 typ);

}  // namespace tvka
