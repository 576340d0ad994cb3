// Small helpers the model report's files and the regARIMA stage share: a
// range of regression types and the print and save flags of a table.
#pragma once

#include "records/spec.h"
#include "util/base.h"

namespace tvka {

// Whether regression type t lies in a..b.
inline bool in(i32 t, i32 a, i32 b) { return t >= a && t <= b; }

// Whether the table of code is printed, by the run's print flags.
inline bool prt(i32 code) { return ctbllg.prttab(code); }
// Whether the table of code is saved, by the run's save flags.
inline bool sav(i32 code) { return ctbllg.savtab(code); }

}  // namespace tvka
