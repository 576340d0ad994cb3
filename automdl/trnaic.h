// The AIC test of the log transformation (transform function=auto), as the
// per-series adjustment driver calls it before pass 1.
#pragma once

#include "util/base.h"

namespace tvka {

// Chooses between the log and no transformation by AICC; tctac and tclkf
// are the table codes whose print flags the test consults.  Automatic
// modelling is not part of this version of the program: the run is refused
// with a message, so that no series is ever adjusted under a transformation
// that was not chosen.
void trnaic(bool ladj, bool lmodel, i32 tctac, i32 tclkf);

}  // namespace tvka
