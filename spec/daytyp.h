// The day-type tables of the calendar that other subsystems read.
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// Combined trading-day factors of the irregular regression by month class
// (1 .. 28, as cmdltd) and regime (1 before, 2 after a change of regime);
// -999.0 where a factor was not estimated.  Cleared by the day-type set-up
// of each run, filled by the irregular regression.
struct clnttd_t {
  farr2<double, 1, 28, 1, 2> xtdfac = farr2<double, 1, 28, 1, 2>::of(dnotst);
};
extern clnttd_t clnttd;

}  // namespace tvka
