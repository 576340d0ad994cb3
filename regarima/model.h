// The regARIMA model records and their reset.
#pragma once

#include "run/records.h"

namespace tvka {

// Resets the regARIMA model records to an empty model.
void mdlint();

}  // namespace tvka
