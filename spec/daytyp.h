// The day-type tables of the calendar that other subsystems read, and
// their set-up for each run (spec/tdset.cpp).
#pragma once

#include "spec/options.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Combined trading-day factors of the irregular regression by month class
// (1 .. 28, as cmdltd) and regime (1 before, 2 after a change of regime);
// -999.0 where a factor was not estimated.  Cleared by the day-type set-up
// of each run, filled by the irregular regression.
struct clnttd_t {
  farr2<double, 1, 28, 1, 2> xtdfac = farr2<double, 1, 28, 1, 2>::of(dnotst);
};
extern clnttd_t clnttd;

// Day types of the periods: the source of the trading-day factors and, by
// position, the type of each period (weekday of its first day, 1 Monday ..
// 7 Sunday, plus 7 times its length class).
struct tdtyp_t {
  i32 ktdtyp = 0;  // 0 none, 1 irregular regression, 2 regARIMA model, 3 both
  farr<i32, 1, nobsmx> mtype{};
};
extern tdtyp_t tdtyp;

// Lengths of the periods by position.
struct tdvec_t {
  farr<double, 1, nobsmx> ndays{};   // days in the period
  farr<double, 1, nobsmx> ndaysm{};  // long-run length (28.25 for February,
                                     // 90.25 for the first quarter)
  farr<double, 1, nobsmx> lpydev{};  // ndays - ndaysm
  double avglen = 0.0;               // mean period length
};
extern tdvec_t tdvec;

// The day-type tables of the run (tdtyp, tdvec) up to position e, and the
// clearing of the trading-day factor tables of both sources.  itdind: the
// trading-day indicator (edctx).
void tdset(i32 sp, i32 ixtd, const fctcmn_t& fc, const foscmn_t& fo, i32 e, i32 itdind,
           i32 ixreg, i32 adjtd, i32 adjusr, i32 kpritd, bool umuse);

// Weekday of January 1 of year y: 1 Monday .. 7 Sunday; valid for every
// year of the Gregorian calendar from year 1.
i32 jan1wd(i32 y);

}  // namespace tvka
