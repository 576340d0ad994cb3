// Sliding-spans and revision-history analyses, as the run driver calls them.
#pragma once

#include "util/records.h"

namespace tvka {

// The sliding-spans copies of the seasonality tests.
struct ssft_t {
  i32 ispan = 0;                  // span now being computed, 1..4
  farr<double, 1, 4> fsspan{};    // F for stable seasonality on D 8
  farr<double, 1, 4> fmspan{};    // F for moving seasonality
  farr<i32, 1, 4> idspan{};       // 0 present, 1 middle verdict, 2 not present
};
extern ssft_t ssft;

// The length class of the longest seasonal filter in use.
i32 sfmax(i32 ksfilt, fvec<const i32> ksfper, i32 nper);
// Runs the sliding-spans analysis; leaves hiddn.issap at 0 when it could not
// be carried out.
void sspdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp);
// Runs the revision-history analysis; leaves hiddn.irev at 0 when it could
// not be carried out.
void revdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp);

}  // namespace tvka
