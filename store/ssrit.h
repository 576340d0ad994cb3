// The sliding-spans results of the passes (sser).
#pragma once

#include "records/stability.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The hook of the adjustment passes into the sliding spans: the values
// x(first .. last) of series code (1 trading-day factors, 2 seasonal
// factors, 3 adjusted series) of the span being computed, stored into the
// span results (sser); called only while a sliding-spans pass runs
// (hiddn.issap = 2).
void ssrit(const farr<double, 1, nobsmx>& x, i32 first, i32 last, i32 code);

// Empties the components' indirect sums of the span results (groups 1 to 3
// of sser) when a new composite opens.
void sscmp0();

}  // namespace tvka
