// The lntregression spec: the regression on the irregular component of the
// Lunet adjustment.
#pragma once

#include "records/spec.h"

namespace tvka {

// Reads one lntregression spec up to its "}".  Its regression model is
// built in the model records exactly as the regression spec builds its own
// (the driver has emptied their regression part and stores the result in
// the irregular-regression store afterwards); its user regressors go to
// usrxrg and clntrg.xusrdt, its options to cxropt, lxropt, clntrg, cxrum
// and clntfc, and at the "}" the spans, the user mean, the state
// hiddn.ixreg and which factors are applied are settled.
void gtxreg(gtflag_t& f, bool& inptok);

}  // namespace tvka
