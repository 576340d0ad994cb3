// The day-type tables of the calendar that other subsystems read.
#pragma once

#include "util/base.h"
#include "util/farr.h"
#include "util/limits.h"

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

}  // namespace tvka
