// The revision-history store of the passes (revdta).
#pragma once

#include "records/stability.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The hook of the adjustment passes into the revision history: the
// estimate (code 0 seasonal factors, 1 adjusted series, 2 trend) of the
// history run in progress, from the series x up to its last observation
// poslob, stored into the history store (revdta); called only in a history
// run (hiddn.irev = 4).
void getrev(const farr<double, 1, nobsmx>& x, i32 poslob, i32 kmode, i32 code, i32 nper,
            i32 icmptp, i32 icmpst);

// Stores x(t) into the level slot of s and the change from x(t-1) into its
// change slot (see revdta_t); kind 0 factors, 1 adjusted series, 2 trend.
// A non-positive previous value with percent changes in additive mode
// turns lchg off and sets iform to -1.  For kind 1 of a component being
// accumulated, the indirect slot is combined with its weighted value.
// The slots are those of one store entry:
struct rvslot {
  double& lvl;  // the level
  double& chg;  // the change from the period before
  double& ind;  // the indirect accumulator
};
// Stores x(t) and its change into the slots s (as described above).
void putrev(const farr<double, 1, nobsmx>& x, rvslot s, i32 t, bool llvl, bool& lchg, i32 kmode,
            i32 kind, i32& iform, i32 lind);

}  // namespace tvka
