// The day-type tables of the calendar that other subsystems read, and
// their set-up for each run (spec/tdset.cpp).
#pragma once

#include "records/spec.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// What the day-type tables take of the run's trading-day options.
struct tdopts {
  i32 ixtd = 0;        // the irregular regression's trading-day group (cxropt.ixtd)
  i32 itdind = 0;      // the trading-day indicator (edctx)
  i32 ixreg = 0;       // the irregular regression is on (hiddn.ixreg)
  i32 adjtd = 0;       // the regARIMA trading day is removed (lntadj.adjtd)
  i32 adjusr = 0;      // the user regressors are removed (lntadj.adjusr)
  i32 kpritd = 0;      // the prior trading-day factors (optxin.kpritd)
  bool umuse = false;  // a user-defined mean is used (cxrum.umuse)
};

// The day-type tables of the run (tdtyp, tdvec) up to position e, and the
// clearing of the trading-day factor tables of both sources.
void tdset(i32 sp, const fctcmn_t& fc, const foscmn_t& fo, i32 e, const tdopts& o);

// Weekday of January 1 of year y: 1 Monday .. 7 Sunday; valid for every
// year of the Gregorian calendar from year 1.
i32 jan1wd(i32 y);

}  // namespace tvka
