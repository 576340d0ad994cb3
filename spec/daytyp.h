// The day-type tables of the calendar that other subsystems read, and
// their set-up for each run (spec/tdset.cpp).
#pragma once

#include "records/spec.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The day-type tables of the run (tdtyp, tdvec) up to position e, and the
// clearing of the trading-day factor tables of both sources.  itdind: the
// trading-day indicator (edctx).
void tdset(i32 sp, i32 ixtd, const fctcmn_t& fc, const foscmn_t& fo, i32 e, i32 itdind,
           i32 ixreg, i32 adjtd, i32 adjusr, i32 kpritd, bool umuse);

// Weekday of January 1 of year y: 1 Monday .. 7 Sunday; valid for every
// year of the Gregorian calendar from year 1.
i32 jan1wd(i32 y);

}  // namespace tvka
