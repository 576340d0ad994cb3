// The services of the irregular-component regression that the adjustment
// passes call: the preliminary adjustment that estimates the irregular
// regression and Lunet Easter factors (xrgdrv), the regression of one B or
// C iteration (lntmdl) and the prior trading-day factors (pritd).
//
// The irregular-component regression is not part of this version of the
// program.  Each routine refuses the run with a message saying so: a run
// that asks for one of them never goes on as if its factors had been
// estimated.
#pragma once

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The preliminary adjustment (passes 1 and 2, and pass 3 for the Easter
// table H 1) estimating the irregular-regression and Lunet Easter factors.
void xrgdrv(bool lmodel, bool ladj, i32 ihol1p, i32 unout, bool lgraf);

// The irregular-component regression of one B or C iteration on irr.
void lntmdl(farr<double, 1, nobsmx>& irr, i32 kmode, i32 kmodus, bool psuadd, i32 kiter,
            i32& kpritd, const farr<i32, 1, nobsmx>& mtype, i32 ktdtyp, bool lgraf);

// The prior trading-day factors (table A 4) from the seven daily weights
// into fprior, n values from position pos1ob.
void pritd(const farr<double, 1, 7>& tdprwt, farr<double, 1, nobsmx>& fprior, i32 n, i32 sp,
           const farr<i32, 1, 2>& bgexyr, i32 kmode, bool psuadd, i32 kpritd, i32 pos1ob);

}  // namespace tvka
