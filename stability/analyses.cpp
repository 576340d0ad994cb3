#include "stability/analyses.h"

namespace tvka {

i32 sfmax(i32, fvec<const i32>, i32) { return 0; }

// Neither analysis is available yet: each reports that it was not carried
// out, never a result.
void sspdrv(i32, bool, bool, bool, bool, i32, i32) { hiddn.issap = 0; }
void revdrv(i32, bool, bool, bool, bool, i32, i32) { hiddn.irev = 0; }

}  // namespace tvka
