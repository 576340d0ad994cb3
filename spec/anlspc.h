// The specs of the stability analyses: history (revision history) and
// slidingspans.
#pragma once

#include "records/spec.h"

namespace tvka {

// f: the period-fixed flag is read and set by the dates.
// Reads one history spec into revcmn, revlog and revtrg; at the "}" the
// analysis is requested (hiddn.irev, hiddn.irvsa), the default estimate and
// outlier window are filled in, and a component of a composite is checked
// for the indirect history (warnings only).
void gtrvst(gtflag_t& f, bool& inptok);
// Reads one slidingspans spec into sspinp, ssplog and the cut-off
// percentages sscut (seasonal factors, trading-day factors, adjusted
// series, period-to-period and year-to-year changes); when it read without
// error the analysis is requested (hiddn.issap 1).
void getssp(gtflag_t& f, farr<double, 1, 5>& sscut, bool& inptok);

}  // namespace tvka
