// Sliding-spans and revision-history analyses, as the run driver calls them.
#pragma once

#include "records/stability.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The filter code that decides the default span length: -1 3x1, 0 stable
// or msr without a per-period code 0..4, 1 3x3, 2 3x5, 3 3x9, 4 3x15, 5
// stable in every period.  Every period 1..nper is scanned.
i32 sfmax(i32 ksfilt, fvec<const i32> ksfper, i32 nper);
// Runs the sliding-spans analysis (stability/sspan.h): the adjustment of
// each span with printing off, then the header, the F-tests and the
// comparison of the spans with their tables; leaves hiddn.issap at 0 when
// it could not be carried out.
void sspdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp);
// Runs the revision-history analysis; leaves hiddn.irev at 0 when it could
// not be carried out.
void revdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp);

// Whether the trend filter length the spec gave (trendma, ntrnd; 0 for the
// automatic choice) is longer than a run of the analyses over nobs values
// (with its forecasts and backcasts) can hold; when it is, the error of a
// series too short for its Henderson filter is written to the screen and
// the error file.  The set-up of each analysis refuses such a filter.
bool hndlng(i32 ntrnd, i32 nobs);

}  // namespace tvka
