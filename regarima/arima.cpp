/*
 * Warns that no model is estimated and tells the caller so through two cleared flags.
 */
#include "regarima/arima.h"

#include "util/errors.h"

namespace tvka {

void arima(bool& lfixed, bool& lext, bool, bool) {
  wrnlin("NOTE: The regARIMA model is not estimated by this version of the program;", true);
  wrnlin("      the series is adjusted without forecasts, backcasts or regression");
  wrnlin("      effects.");
  // Cleared even when true on entry, so no preset model survives.
  lfixed = false;
  lext = false;
}

}  // namespace tvka
