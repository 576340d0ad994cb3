// Short reports on the estimated model: the roots of its AR and MA factors
// (estimate.rts, printed and saved), the trading-day coefficients as daily
// weights (regression.tdw), the estimation options (estimate.opt), the span
// of the model, and the final regression groups as diagnostics keys.
#pragma once

#include "util/convert.h"

namespace tvka {

// The roots of every AR and MA factor with their moduli and frequencies:
// printed with lprt, saved as <output>.rts with lsav; nothing for a model
// without AR or MA factors.
void prtrts(bool lprt, bool lsav);
// The weights of the trading-day groups (the plain one and its change-of-
// regime forms): 1 + b (log transformation) or b for Monday to Saturday,
// and the derived Sunday weight.
void prtdwr();
// The likelihood and the use of the estimation and, when the parameters
// are estimated, the iteration limits and the tolerances.
void prtopt(bool lestim, i32 mxiter, i32 mxnlit);
// The span of the model (or, with lxreg, of the irregular regression).
void prtmsp(const idate& start, const idate& end, i32 sp, bool lxreg);
// The group titles of the list (text, pointers, n groups) joined by " + "
// into lines of at most 77 characters before their closing " + ", written
// as the diagnostics keys "n<key>" (the count) and "<key>01", "<key>02", ...
void svfnrg(const char* key, i32 ngrp, fvec<const char> txt, fvec<const i32> ptr, i32 ntl,
            i32 keylen);

}  // namespace tvka
