#include "run/snaps.h"

namespace tvka {

// The records these snapshots copy (the regARIMA model, the adjustment and
// irregular-regression options) are filled by subsystems that do not yet
// re-run any pass, so there is nothing to save or bring back: each routine
// leaves every record as it is.
void ssprep(bool&, bool&, bool&) {}
void restor(bool&, bool&, bool&) {}
void ss2rv(bool&, bool&, bool&) {}
void rv2ss(bool&, bool&, bool&) {}

}  // namespace tvka
