// The spec-file driver and the cross-checks of the whole specification.
#pragma once

#include "run/records.h"

namespace tvka {

using ttllines = farr<ftext<80>, 1, 10>;

// Reads the spec file of one run: every option record to its defaults, each
// spec to its handler, then the derived defaults.  inptok is cleared by any
// input error; a fatal error raises fcnerr (through abend).
void gtinpt(farr<double, 1, 5>& sscut, ftext<79>& srsttl, i32& nsrttl, ttllines& ttlvec,
            i32& ntvec, bool& ladj, bool& lmodel, bool ldata, const ftext<256>& datfil,
            bool& lmdlfl, ftext<256>& mdlfil, bool& inptok);

// Cross-checks the specification against the series, derives spans and
// positions, opens the diagnostics file and prints the run header.
void editor(farr<double, 1, 5>& sscut, ftext<79>& srsttl, i32& nsrttl, ttllines& ttlvec,
            i32& ntvec, bool lchkin, bool lcomp, bool& ladj, bool& lmodel, bool ldata,
            bool lmdlfl, ftext<256>& mdlfil, const char* stamp, bool lgraf, bool lgmtex,
            bool& inptok);

}  // namespace tvka
