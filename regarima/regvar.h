// The regression matrix [X:y] of the regARIMA model.
//
// regvar rebuilds cmdldt.xy whole from the regression effect list and the
// span: one row per date, rows 1..nb the backcast rows, then the
// cmdldt.nspobs rows of the model span, then max(nf - nx, 0) forecast
// rows; one column per regression column in the order of the list, the
// series last.  Every group is generated from the type of its first column
// (cmdl.coltyp) and from the column and group titles; a change-of-regime
// group (the "before" and "starting" forms) is generated as its base form
// on the rows of its regime, with the neutral value elsewhere.  It is
// called whenever the regressors or the span change, never patched.
//
// A failure (too many values, user data that do not cover the rows, an
// outlier title that cannot be read, a column range out of the matrix)
// writes its message and stops the run (abend).
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// What [X:y] is built from, filled by the caller.
struct xyreq {
  fvec<const double> y;  // the transformed series from the model span start
  i32 ny = 0;            //   and the number of its values put in
  i32 nx = 0;            // observations excluded at the span end
  i32 nf = 0;            // forecast leads
  i32 nb = 0;            // backcast rows before the span
  bool lmean = true;     // holiday regressors less their means
  bool lstored = false;  // the long-run Easter means rather than those of
                         //   the series' own calendar
};

// Builds [X:y] of the model: the ny values of y in the series column of
// rows nb + 1 .. nb + ny (the series of the other rows is left as it is);
// the user regressors (armadp.usrx, observation after observation,
// armain.nusrob observations from armain.bgusrx); the prior
// length-of-period rescaling (pradj.adjtyp: 2 lom, 3 loq, 4 lpyear) of the
// trading-day columns (armalg.adjreg 2) or of every regressor
// (armalg.adjreg 3).  The rows and the date of row 1 go to armaxy.nrxy and
// armaxy.bgrxy; firstpos receives the position in cmdldt.xy of the first
// value of row nb + 1.
void regvar(const xyreq& q, i32& firstpos);

// The outlier, ramp and missing-value columns first..last of the nrows
// rows from rowstart (nb backcast rows first): each from its title.  A
// column dated outside the span is removed from the model with a note, and
// last decreases by one for it.
void addotl(const idate& rowstart, i32 nrows, i32 nb, i32 first, i32& last);
// Seasonal contrasts in columns first..last: in the mask's rows 1 in the
// column of the row's period and -1 in every column in the last period of
// the year.
void addsef(const idate& rowstart, i32 nrows, i32 ncxy, i32 first, i32 last, fvec<double> xy,
            fvec<const bool> mask);
// Trigonometric seasonals in columns first..last, their sine or cosine and
// harmonic read from the column titles of the model.
void adsncs(const idate& rowstart, i32 period, i32 nrows, i32 ncxy, i32 first, i32 last,
            fvec<double> xy, fvec<const bool> mask);

}  // namespace tvka
