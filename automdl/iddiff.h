// The differencing orders of automdl by a two-stage unit-root test, and
// the mean test.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Chooses d (0..2, at most mxd) and D (0..1, at most mxsd): the first stage
// fits an AR(firstar)(1) model to the undifferenced, mean-corrected series
// and counts its unit roots; the second stage fits (1 d 1)(1 D 1) models to
// the series differenced so far and adds a difference while an AR estimate
// is near 1 and not cancelled by its MA estimate (at most seven
// iterations).  Every model is estimated by Hannan-Rissanen, refitted by
// maximum likelihood where the estimate is unusable.  trnsrs: the
// transformed series of the model span; nefobs out; frstry, a, na the work
// arguments of the regressors and the estimation; imu non-zero skips the
// mean test, lmu its result (the mean is significant); svlcd the log key of
// the result lines.  armamd.cancel goes down by 0.002 per second-stage
// decision.  The model is left holding the last unit-root model.
void iddiff(i32& mxd, i32& mxsd, fvec<double> trnsrs, i32& nefobs, i32& frstry, fvec<double> a,
            i32& na, i32 imu, bool& lmu, i32 svlcd);

}  // namespace tvka
