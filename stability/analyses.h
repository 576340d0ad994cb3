// Sliding-spans and revision-history analyses, as the run driver calls them.
#pragma once

#include "run/records.h"

namespace tvka {

// The length class of the longest seasonal filter in use.
i32 sfmax(i32 ksfilt, fvec<const i32> ksfper, i32 nper);
// Runs the sliding-spans analysis; leaves hiddn.issap at 0 when it could not
// be carried out.
void sspdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp);
// Runs the revision-history analysis; leaves hiddn.irev at 0 when it could
// not be carried out.
void revdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp);

}  // namespace tvka
