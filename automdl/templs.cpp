/*
 * Prints a blank line and a fixed note when lprt is set; the other arguments are ignored.
 */
#include "automdl/templs.h"

#include "util/fio.h"

namespace tvka {

void templs(i32, double, fvec<const double>, bool lprt, bool) {
  if (!lprt) return;
  uput(units.unout, "", 0);
  uput(units.unout,
       " NOTE: The tests for cancellation of level shifts are not carried out by this version of"
       " the program.");
}

}  // namespace tvka
