/*
 * Raises the flag before throwing, so handlers find fcnerr already set.
 */
#include "run/errors.h"

#include "records/codes.h"
#include "records/spec.h"
#include "records/stability.h"

namespace tvka {

void runfail() {
  fcnerr = true;
  throw run_abort{};
}

}  // namespace tvka
