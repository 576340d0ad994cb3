#include "stability/analyses.h"

#include "util/errors.h"

namespace tvka {

ssft_t ssft;
revdta_t revdta;

// The revision-history analysis is not part of this version of the
// program.  It says so in the error file (and on the screen unless quiet)
// and leaves its state at 0, so that the run records it as not carried
// out; it never reports a result it did not compute.
void revdrv(i32, bool, bool, bool, bool, i32, i32) {
  hiddn.lsthdr = notset;
  writln("NOTE: The revision history analysis is not available in this version of the",
         scrwrn(), units.unerr, true);
  writln("      program and was not carried out.", scrwrn(), units.unerr, false);
  hiddn.irev = 0;
}

void getrev(const farr<double, 1, nobsmx>&, i32, i32, i32, i32, i32, i32) {}

}  // namespace tvka
