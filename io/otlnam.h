// Outlier names: "ao1990.jan", "ls1990.3", "rp1990.1-1991.4".
#pragma once

#include "util/convert.h"
#include "util/records.h"

namespace tvka {

// Outlier types of a name, by its first two letters (case-blind).
enum otltyp : i32 { OTNONE = 0, OTAO = 1, OTLS = 2, OTTC = 3, OTRP = 4, OTMV = 5 };

// Parses the first n characters of name: type from the first two letters,
// k1 the position of its date counted from start (1 = start itself), and
// for a ramp k2 the position of the end date after "-" (else 0); nothing
// is compared with a series length.  A name that cannot be read is
// reported as an input error without position and clears ok.
void rdotlr(const char* name, const idate& start, i32 sp, i32& type, i32& k1, i32& k2,
            bool& ok, i32 n);

}  // namespace tvka
