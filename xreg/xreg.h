// The services of the irregular-component regression that the adjustment
// driver and its passes call: the Lunet Easter adjustment (holday, table
// H 1, which the first pass before the main adjustment prints), the
// regression of one B or C iteration (lntmdl) and the prior trading-day
// factors (pritd, table A 4).
#pragma once

#include "records/adjust.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The irregular-component regression of one B (kiter 2) or C (3) iteration
// on irr, which loses the applied calendar factors.  kmode (optxin.kmode)
// is the working mode, put back on return; kpritd the prior-weight state
// (3 combined in B, 4 in C, 2 after a first pass estimated trading day);
// ktdtyp the trading-day source, lowered when the regression has none.
void lntmdl(srs840& irr, i32& kmode, i32 kmodus, bool psuadd, i32 kiter, i32& kpritd,
            const farr<i32, 1, nobsmx>& mtype, i32& ktdtyp, bool lgraf);

// The prior trading-day factors (table A 4) from the seven daily weights
// Monday..Sunday into fprior: n values from position pos1ob, the first
// dated bgexyr plus pos1ob - 1 periods.  Multiplicative: the day-count
// contrasts weighted by weight - 1 over the long-run length plus the
// length ratio N/N-bar (Sunday's weight unused); additive: the plain sum.
void pritd(const farr<double, 1, 7>& tdprwt, farr<double, 1, nobsmx>& fprior, i32 n, i32 sp,
           const farr<i32, 1, 2>& bgexyr, i32 kmode, bool psuadd, i32 kpritd, i32 pos1ob);

// Table H 1: the Lunet Easter factors (lntfac.fxhol, ratios) from the
// irregular of pass 3 over pos1ob .. poslob + extra periods (nfcst, or 12,
// plus xspnfc), printed on unit with the messages of an empty Easter
// window, saved by its flags; optxin.keaston becomes 2, optxin.keastr 0
// when the estimate is impossible.
void holday(const srs840& irr, i32 unit, bool lgraf, i32 nfcst, i32 xspnfc);
// The Easter dates of the years (xyser.easdat) and the estimate.
void holidy(srs840& fac, i32 lastsp, i32 extra, i32& keastr, i32& keaston);
// The estimate of the March and April factors (in percent) from the first
// March fm of the span (fmx of the extended series), ia 3 when the span
// starts in April; keastr 0 when a window has no year.
void easter(srs840& fac, i32 fm, i32 fmx, i32 ia, i32 lastsp, i32& keastr, i32 extra);
// The years of each Easter window among the Marches fm, fm + 12, .. <= last
// (xyser.neasyr).
void chkeas(i32 fm, i32 last);

}  // namespace tvka
