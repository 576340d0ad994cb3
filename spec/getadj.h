// The transform spec: the transformation, the constant, and the prior
// adjustment factors (predefined and user-defined).
#pragma once

#include "records/spec.h"

namespace tvka {

// Reads one transform spec up to its "}" and reads the user factors at its
// end.  f: the driver's flags (series-read and period-fixed are read, the
// saved-layout flags set).
void getadj(gtflag_t& f, bool& inptok);

}  // namespace tvka
