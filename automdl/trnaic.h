// The AIC test of the log transformation (transform function=auto), as the
// per-series adjustment driver calls it before pass 1.
#pragma once

#include "util/base.h"

namespace tvka {

// Fits a regARIMA model to the series and to its log over the model span
// and takes the log when AICC(no log) > AICC(log) + aictst.aicdtr.  Sets
// the transformation, the prior-factor mode and, when the log wins, the
// multiplicative adjustment mode; moves the leap-year effect between a
// regressor (no transformation) and prior factors (log).  ladj: a seasonal
// adjustment follows (the verdict names its mode, the diagnostics file gets
// "finmode"); lmodel: a regARIMA model is part of the run; tctac, tclkf:
// the test's table and the likelihood-formula table.  A fit that fails
// ends the run after its messages.
void trnaic(bool ladj, bool lmodel, i32 tctac, i32 tclkf);

}  // namespace tvka
