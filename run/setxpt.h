// Positions of the analysed span inside the year-aligned series arrays.
#pragma once

#include "run/records.h"

namespace tvka {

// Fills foscmn from fctcmn and lzero: nlfc forecasts are left out of the
// span length; without an adjustment (ladj false) the last position with
// forecasts drops the nfcxcl excluded observations, never before the span's
// last observation.
void setxpt(i32 nlfc, bool ladj, i32 nfcxcl);

}  // namespace tvka
