// The combined prior-adjustment factors: length-of-period or leap-year
// factors of the transform spec's `adjust`, combined with the user's
// temporary and permanent factors, over the span with its backcasts and at
// least one year past its end (adjcmn).
#pragma once

#include "records/spec.h"

namespace tvka {

// Builds adjcmn.adjfac, nadj, bgadj, padpos and pradj.prsta from the
// transform options.  nspobs/sp/begspn: the span; nfcxcl, nfcst, nbcst: the
// excluded observations, forecasts and backcasts.  A user series that does
// not cover the span clears inptok; a ratio or percent factor of zero or
// below stops the run.
void adjsrs(i32 nspobs, i32 sp, const idat& begspn, i32 nfcxcl, i32 nfcst, i32 nbcst,
            bool& inptok);

// Combines one stored user series (start s, count n, values u) into the
// nadj factors adjfac that start at bgadj, with neutral value v and mode
// (0 percent, 1 ratio, 2 difference).  The stored series is moved and
// extended in place; pos receives the position of the factor for bgadj
// within it.  kind is "temporary" or "permanent".
void addadj(i32 nspobs, const idat& begspn, i32 sp, const idat& bgadj, idat& s, i32& n,
            i32& pos, fvec<double> u, fvec<double> adjfac, i32 nadj, double v, const char* kind,
            i32 mode, bool& inptok);

}  // namespace tvka
