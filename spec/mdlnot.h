// The ARIMA model notation: one or more groups "(AR DIFF MA)", each
// optionally followed by its period, e.g. (0 1 1)(0 1 1), (2 1 0)(0 1 1)12,
// ([2] 1 0)(0 1 1).  An order is an integer (lags 1..n) or a lag list in
// square brackets.  Each group gives up to three factors (AR, differencing,
// MA) whose lags are multiplied by the group's period; they go into the
// model record (records/regarima.h) through insopr (regarima/oprs.h).
//
// Limits: 36 lags in an AR or MA factor, 144 in a differencing factor, 133
// coefficients over the model, 9 factors, full AR and MA order 36, full
// differencing order 144.  Every problem is an input error (io/inpter.h);
// after one the rest of the model text is skipped.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Parses a model starting at the current token (the arima model argument, or
// one candidate of the pickmdl model file).  ok is the parser's own result;
// ok2 = ok2 AND ok at the end.  star: the error skip also stops at a "*"
// (the model file marks its default model so).  The text of the line from
// the model's first column on becomes cmdl.mdldsn.  On success cmdl.nmodel
// grows by one.
void getmdl(bool& ok, bool& ok2, bool star);

// Reads one order of the given kind (1 DIFF, 2 AR, 3 MA): coef, lags and
// fixed get nlag entries; for an integer differencing order dorder = the
// order and the coefficients are those of (1 - B)^d (fixed); otherwise the
// coefficients are dnotst, fixed only for differencing.  ncoef (coefficients
// already in the model) grows by nlag.  No lag beyond the 133-coefficient
// limit is stored.  The window sizes must hold the kind's limit (36, 144).
// A "}" or the end of input inside a lag list ends it with ok false and no
// report of its own, and is never passed over: the model group around it
// reports the missing ")".
void getopr(i32 kind, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32& nlag,
            i32& dorder, i32& ncoef, bool& ok);

// Opens the pickmdl model file (first n characters of file; used length when
// n < 0) through the file pool on clex.inunit, rewinds it, starts the lexer
// on it (no empty-file check) and reads the first token.  ok false when the
// file cannot be opened.
void mdlinp(const char* file, bool& ok, i32 n = -1);

}  // namespace tvka
