// Positions of the analysed span, derived by the cross-checks.
//
// Only the fields that the built subsystems read are declared yet; the
// cross-checks that derive them are not built, so each keeps the value
// the cross-checks give it for a run without sliding spans and without the
// Lunet Easter adjustment.
#pragma once

#include "run/records.h"

namespace tvka {

struct lzero_t {
  i32 ipr0 = 1;         // index of the span start in the prior-factor arrays
  bool lholdn = false;  // the Lunet Easter adjustment has been made
};
extern lzero_t lzero;

}  // namespace tvka
