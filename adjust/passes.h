// The four passes of the Lunet method, as the per-series driver (lntari)
// and the irregular-regression first pass call them.
//
// The passes communicate only through the adjustment's series records
// (records/adjust.h) and the input series (inpt1): each leaves its results
// there for the next.  Every table is printed through the table printer and
// saved through the saved-table writer under its table code, when its print
// or save flag asks for it; in a hidden pass nothing is printed or saved.
// A fatal error of a called routine throws (abend) and ends the pass.
#pragma once

#include "util/base.h"

namespace tvka {

// Pass 1: marks the missing values, fills orisrs, takes the transform
// constant out of the series and back in (A 1, A 1C), divides the series by
// the prior, preliminary calendar and prior trading-day factors (A 2 to
// A 4P).  Leaves a log-additive working mode multiplicative and
// optxin.kiter at 1.  lgraf2 governs only the graphics save of A 4.
void lntpt1(bool lmodel, bool lgraf, bool lgraf2);

// Pass 2: the "prioradj:" key, the length-of-period factors, the
// regression-factor tables (A 6 to A 19) and the combined calendar
// factors, table B 1; with ladj the B, C and D iterations follow, and the
// pass leaves the D 7 trend, the D iteration's factors and the unmodified
// SI ratios of D 8 for pass 3.  lgraf2 is handed to the irregular
// regression.
void lntpt2(bool lmodel, bool ladj, bool lgraf, bool lgraf2);

// Pass 3: the final filter choice, D 8 with its seasonality tests, D 9, the
// final seasonal factors D 10, the adjusted series D 11, the trend D 12,
// the irregular D 13, D 16, D 18, and the series modified for extremes for
// pass 4 (E 1 to E 3).
void lntpt3(bool lgraf);

// Pass 4: the E tables (E 1 to E 18), F 1, and the order of F 2 and F 3.
// For the indirect adjustment of a composite (composite state 4) every
// table takes its indirect code.
void lntpt4(bool lgraf);

}  // namespace tvka
