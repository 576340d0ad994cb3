// The composite adjustment as the adjustment passes and the per-series
// driver call it: the printers of the E and F tables under their direct or
// indirect table code, the indirect adjustment of a composite total (agr3)
// and the accumulation of an adjusted component (agr2).
#pragma once

#include "adjust/records.h"
#include "spec/options.h"
#include "util/farr.h"

namespace tvka {

// The table code of a table of pass 4 in composite state `state`: the
// indirect code in state 4, none (0) above 4, the direct code otherwise.
i32 agrcod(i32 state, i32 cdir, i32 cind);

// Prints x(first .. last) under the code agrcod gives when its print flag
// is set, and saves it when its save flag is set over first .. last
// extended to xfirst with appended backcasts and to xlast with appended
// forecasts; with lgraf also the copy for the graphics directory.
void prtagr(const srs840& x, i32 first, i32 last, i32 xfirst, i32 xlast, i32 itbl, i32 ivar,
            i32 ntype, fvec<const double> dvec, i32 state, i32 cdir, i32 cind, bool lgraf);
// The same for a level table and its percent form (cdirp, cindp): printed
// under the level code when either print flag is set; the percent code is
// saved with the values times 100 unless the mode is additive; the
// graphics copy is of the level table.
void pragr2(const srs840& x, i32 first, i32 last, i32 xfirst, i32 xlast, i32 itbl, i32 ivar,
            i32 ntype, i32 state, i32 cdir, i32 cdirp, i32 cind, i32 cindp, bool lgraf);

// The indirect adjustment of the composite total, and the accumulation of
// an adjusted component or the comparison of the direct and indirect
// adjustments.  The composite adjustment is not part of this version of
// the program: agr3 says so and leaves the composite state at 3 (no
// indirect adjustment was made), agr2 accumulates nothing.
void agr3(bool lgraf, const idat& begspn);
void agr2(i32 issap, i32 irev, bool lsvpk, const idat& begspn);

}  // namespace tvka
