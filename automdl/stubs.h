// The routines of automatic modelling, automatic outlier identification,
// the AIC tests and the forecast-error diagnostic that the regARIMA stage
// calls, before those procedures are built.  Each stands under its final
// name, prints nothing and claims no result it did not compute; it is
// deleted when its procedure lands.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The automdl procedure.  Not built: it chooses no model and says so by
// clearing armamd.lautom, as a procedure that failed does.
void automd(fvec<double> trnsrs, i32 frstry, i32& nefobs, fvec<double> a, i32& na, i32 idgnlv,
            bool lotl, i32 svlcd, bool& ladj, bool ltrend, bool& lfcerr, bool lhiddn,
            bool lnoprt);
// The pickmdl procedure.  Not built: it chooses no model (lmdlok false,
// status 0, autom.autmdl "none").
void automx(fvec<double> trnsrs, i32 frstry, i32& nefobs, fvec<double> a, i32& na, bool& lmdlok,
            i32& status, bool& ladj, bool lotl, bool ltrend, bool& lfcerr, bool lhiddn,
            i32 idgnlv);
}  // namespace tvka
