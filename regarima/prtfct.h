// The forecast and backcast output of the regARIMA stage: the forecasts and
// backcasts of the modelled series with their standard errors (tables
// forecast.ftr and forecast.btr), the parts of the forecast error variance
// (forecast.fvr), the forecasts and backcasts on the original scale with
// their confidence limits (forecast.fct, forecast.bct), printed, saved and,
// in graphics mode, copied; the forecast-error keys of the diagnostics
// file; and the values the stage extends the series with.
#pragma once

#include "records/regarima.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// What the forecasts of the stage need, filled by the caller.
struct fctreq {
  i32 nobsfc = 0;       // observations from the span start, forecast period
                        //   included (the data compared with the forecasts)
  i32 fcntyp = 0;       // the transformation
  double lam = 1.0;     //   and its power
  i32 nfcxcl = 0;       // observations excluded at the model span's end
  i32 nfcst = 0;        // the leads
  double fctprb = 0.0;  // the coverage of the limits
  fvec<double> fcstx;   // out: the forecasts on the modelled scale
  fvec<double> untfct;  // out: the forecasts on the original scale
  i32 ndec = 0;         // the series' decimals
  i32 poslob = 0;       // the position of the span's last observation in
                        //   the series arrays
  bool lgraf = false;   // graphics mode
  bool ldgn = false;    // the diagnostics keys (main pass with a
                        //   diagnostics file)
};

// The forecasts of the stage: from record nspobs - nfcxcl of [X:y] (the
// model span less the excluded observations) nfcst leads are forecast,
// printed and saved as the tables ask; fcstx receives them on the modelled
// scale and untfct on the original scale (the transformation undone, the
// prior factors and the other factors in force put back).
void prtfct(const fctreq& q);

// The backcasts of the stage: fctcmn.nbcst values before the span, as the
// forecasts of the time-reversed [X:y] by the same model; bcstx the
// modelled-scale backcasts in reverse time order (the one next to the span
// first), untbct the original-scale ones in time order.  [X:y] is left
// built with the backcast rows.  trnsrs the transformed series, adjtyp the
// prior length-of-period adjustment, pos1ob the position of the first
// backcast in the series arrays.
void mkback(fvec<const double> trnsrs, i32 adjtyp, fvec<double> bcstx, fvec<double> untbct,
            i32 pos1ob, i32 ndec, bool lgraf);

// The column rule of the forecast tables: the width w and the decimals dec
// that print the values a(1..na) and b(1..nb) (nb may be 0) with the
// series' decimals ndec: at least two decimals, one more for each leading
// zero of the smallest values (up to 11), at least 8 columns, 21 for values
// that need more than 20.
void fccols(fvec<const double> a, i32 na, fvec<const double> b, i32 nb, i32 ndec, i32& w,
            i32& dec);
// A rule of n dashes after three blanks, continued in lines of 77.
void fcrule(i32 unit, i32 n);

// What the two tables of original-scale values have in common.
// The modelled series is transformed: a power other than 1, or a function
// other than none.
bool fctrnd(i32 fcntyp, double lam);
// User prior factors or a prior length-of-period adjustment are in use.
bool fcprus();
// The prior factors in use cover the h dates from d.
bool fcprcv(const idate& d, i32 h);
// Factors besides the priors are in force (irregular-regression trading
// day after its first pass, its holidays, the Lunet Easter adjustment, the
// prior trading-day weights).
bool fcothr();
// v(1..h) combined (multiplied, or added with difference priors) with the
// factors a(first..first+h-1).
void fccomb(fvec<double> v, i32 h, fvec<const double> a, i32 first);
// v(1..h) combined with each of the other factors in force, from position
// p0 of the series arrays.
void fcothc(fvec<double> v, i32 h, i32 p0);
// The table title t (n characters) with s appended after one blank when t
// holds text.
void fcjoin(ftext<100>& t, i32& n, const char* s);
// The warning that the prior factors do not cover the period ("forecast"
// or "backcast").
void fcprwn(const char* what);

}  // namespace tvka
