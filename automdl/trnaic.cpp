/*
 * Rejects the run whatever the arguments: it writes three error lines, then calls abend, without
 * testing any transformation.
 */
#include "automdl/trnaic.h"

#include "util/errors.h"

namespace tvka {

void trnaic(bool, bool, i32, i32) {
  errlin("ERROR: The automatic choice of the transformation (function=auto) is not", true);
  errlin("       part of this version of the program; give the transformation in the");
  errlin("       transform spec (function=log or function=none).");
  abend();
}

}  // namespace tvka
