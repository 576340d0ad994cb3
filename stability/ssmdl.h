// The regARIMA model of the sliding spans: what every span can support.
#pragma once

#include "util/records.h"

namespace tvka {

// Adapts the model and its snapshot once before the span runs: automatic
// model selection off, the regressor groups held fixed (ftd trading day,
// fhol holiday, fotl outliers, fusr user) and the trading-day and holiday
// statuses of the spans, the automatic outlier search off unless
// outlier=yes, the automatically identified outliers kept as user
// outliers (outlier=keep) or taken out, and with fixmdl=yes (forced by a
// model span narrower than the series) every coefficient fixed at its
// estimate.  ok is cleared when the analysis cannot go on.
void ssmdl(i32 iyr1, i32 iper1, bool ftd, bool fhol, bool fotl, bool fusr, bool& ok);

// The regressor groups by effect type code: 1 trading day, 2 holiday,
// 3 user-defined, 4 outlier, 0 none.
i32 ssgrp(i32 regtyp);

}  // namespace tvka
