// Seasonal filters: the composite moving average, the period-by-period
// seasonal filter of SI ratios with its end weights, and the centring of the
// seasonal factors.
#pragma once

#include "filters/srsops.h"
#include "util/records.h"

namespace tvka {

// y(t) = the m1 x m2 centred moving average of x for t = first+b-1 ..
// last-b+1, b = (m1+m2)/2; nothing else of y is written.
void averag(sref x, sref y, i32 first, i32 last, i32 m1, i32 m2);
// Filters the SI ratios si of each calendar period of first .. last into sf
// with the period's seasonal filter, then centres sf (vsfc).  Sets
// optxin.ksfcur to the keyword number of the filter of the last period.
void vsfb(sref sf, sref si, i32 first, i32 last, i32 period);
// The smoothed values a(1..n) of one calendar period's SI ratios s(1..n)
// under the resolved keyword number kw: 2 3x3, 3 3x5, 4 3x9, 5 3x15
// (stable below 20 values), 6 stable, 7 3x1.
void sfper(sref s, sref a, i32 n, i32 kw);
// End rows of the 3x9 (r = 5) or 3x15 (r = 8) filter: overwrites y(1..r)
// and y(n-r+1..n) from x(1..n) with the tabulated weights w.
void endsf(sref x, sref y, i32 n, const double* w, i32 r);
// Centres sf over first .. last by its 2 x period moving average; codes
// are the per-period filter codes (ksfper).  Uses work.wrk.
void vsfc(sref sf, i32 first, i32 last, i32 period, const farr<i32, 1, 12>& codes);

// The end-weight tables of the 3x9 and 3x15 filters, row after row (row j
// holds j + r weights).
extern const double sfw9[40];
extern const double sfw15[100];

}  // namespace tvka
