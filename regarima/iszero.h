// The zero test of the estimation engine's numerical routines.
#pragma once

#include "util/vecs.h"

namespace tvka {

// Whether x tests equal to zero under the program's real comparison dpeq.
inline bool iszero(double x) { return dpeq(x, 0.0); }

}  // namespace tvka
