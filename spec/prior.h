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

// The factors addadj combines a stored user series into, and the span the
// series must cover.
struct adjreq {
  i32 nspobs = 0;          // the span: its length,
  idat begspn{};           //   its start
  i32 sp = 12;             //   and period
  idat bgadj{};            // the start of the factors
  fvec<double> adjfac;     // the factors, combined in place
  i32 nadj = 0;            //   and their number
  double v = 1.0;          // the neutral value
  const char* kind = "";   // "temporary" or "permanent"
  i32 mode = 0;            // 0 percent, 1 ratio, 2 difference
};

// Combines one stored user series (start s, count n, values u) into the
// factors of r.  The stored series is moved and extended in place; pos
// receives the position of the factor for r.bgadj within it.
void addadj(const adjreq& r, idat& s, i32& n, i32& pos, fvec<double> u, bool& inptok);

}  // namespace tvka
