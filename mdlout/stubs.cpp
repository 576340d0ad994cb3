#include "mdlout/stubs.h"

#include "util/fio.h"
#include "util/records.h"

namespace tvka {

void prtmtx(const idate&, i32, fvec<const double>, i32, i32, fvec<const char>, fvec<const i32>,
            i32) {
  uput(units.unout, " NOTE: The regression matrix is not printed by this version of the program.");
}

}  // namespace tvka
