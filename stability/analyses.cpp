/*
 * Compares a trend filter's length with a run's and reports a misfit as a two-line error.
 */
#include "stability/analyses.h"

#include "util/errors.h"
#include "util/ffmt.h"

namespace tvka {

bool hndlng(i32 ntrnd, i32 nobs) {
  // Equality passes: length 23 over 23 values is accepted, over 22 refused.
  if (ntrnd <= nobs) return false;
  fline l;
  l.a("       of length ").i0(ntrnd).a(".");
  errlin("ERROR: Not enough observations in the series to apply a Henderson filter", true);
  errlin(l.b, false, l.n);
  return true;
}

}  // namespace tvka
