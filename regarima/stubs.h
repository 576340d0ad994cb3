// Stand-ins for the regression effect list (adrgef) and the user-regressor
// backups (bakusr) of the regARIMA model, until the regression spec and its
// effect list are built; this header and regarima/stubs.cpp go with them.
// Neither touches a record: without the regression spec no run can ask for
// a model, and a run whose series has missing values is refused for want
// of one.
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// Adds one column (coefficient b, column and group titles, regtyp code,
// fixed flag) to the regression effect list.
void adrgef(double b, const char* coltitle, i32 nctl, const char* grptitle, i32 ngtl, i32 type,
            bool fixed, bool nosort);

// Saves the user-defined regressors of the regARIMA model (slot 0) or of
// the irregular-component regression (slot 1) into their backup slot.
void bakusr(i32 slot, bool full);

}  // namespace tvka
