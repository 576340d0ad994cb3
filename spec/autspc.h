// The specs that ask for automatic choice of the ARIMA model (automdl,
// pickmdl) and for automatic outlier detection (outlier).
#pragma once

#include "records/spec.h"

namespace tvka {

// Reads one automdl spec up to its "}" into armamd; at the "}" the spec is
// marked in force (armamd.lautom) and the orders not given get their
// defaults.
void gtauto(bool& inptok);
// Reads one pickmdl spec into armamx; f: the pickmdl mode and outofsample
// codes are set.  Without file the first character of armamx.mdlfile is
// "?" (the built-in candidate models).
void gtautx(gtflag_t& f, bool& inptok);
// Reads one outlier spec: the types searched, the method, the critical
// values, the span searched (checked against the series and the model
// span), lsrun, tcrate and the rest.  f: series-read, period-fixed,
// tcrate-given and outlier-span-given are read and set.
void gtotlr(gtflag_t& f, bool& inptok);

}  // namespace tvka
