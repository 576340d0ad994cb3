// The lnt spec: the options of the Lunet seasonal adjustment.
#pragma once

#include "spec/driver.h"

namespace tvka {

// The defaults of the adjustment's option records (optxin, optxdp, lntmsc,
// cxtrm, lntadj) are set with the other option records by the spec
// driver's default stage (gtdflt, records/spec.h).

// Reads one lnt spec up to its "}".  f: the driver's flags (period-fixed is
// read); ttlvec/ntvec: the run's title lines.
void getlnt(gtflag_t& f, ttllines& ttlvec, i32& ntvec, bool& inptok);

}  // namespace tvka
