// The per-series adjustment driver and the reset of its work arrays.
#pragma once

#include "util/records.h"

namespace tvka {

// Resets the adjustment's series and work records before a run.
void lntint();
// Adjusts the series of the run: regARIMA stage, the passes, spectra,
// composites.
void lntari(bool lmodel, bool ladj, bool lcomp, i32& issap, i32& irev, i32& ixreg, i32 idgnlv,
            bool lgraf);

}  // namespace tvka
