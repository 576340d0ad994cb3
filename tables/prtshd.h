// The span heading of printed tables.
#pragma once

#include "util/convert.h"

namespace tvka {

// Writes to the main output an empty line, " <title>" (when tlen >= 1),
// "  From <start> to <end>" and "  Observations" with nobs in 6 places,
// for nobs observations from start with sp periods a year.  The page eject
// that the page switch asks for belongs to the page layout of the table
// printer, which is not built yet: no page is started here.
void prtshd(const char* ttl, const idate& start, i32 sp, i32 nobs, bool lpgsw, i32 tlen);

}  // namespace tvka
