// The rows of the per-pass report of the automatic outlier search: the
// saved iterations file (oit for the regARIMA model, xoi for the irregular
// regression) or, when that is not saved, the diagnostics file.
#pragma once

#include "records/automdl.h"
#include "util/records.h"

namespace tvka {

// One row: pass, io code ("+" added, "-" removed), the outlier name (nlen
// characters), its t, the robust and the normal root mean square errors.
// With lsave the row goes, tab-separated, into the iterations file (opened
// with its header by the first row after a close; a failed open ends the
// run); otherwise it goes into the diagnostics file as
// "otlitr.<pass>.<io>: <name> <medrmse> <rmse> <t>" ("xotlitr." for the
// irregular regression, lxrg).  lclose with lsave closes the file.
void svolit(bool lclose, i32 pass, const char* io, const char* name, i32 nlen, double t,
            double medrms, double rmse, bool lsave, bool lxrg);

}  // namespace tvka
