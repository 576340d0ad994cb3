// The transformation of the series in words.
#pragma once

#include "util/base.h"

namespace tvka {

// The text of the transformation with function code fcntyp (trncod) and
// power lam into t (at most 29 characters), its length in n.
void trntxt(i32 fcntyp, double lam, char (&t)[32], i32& n);

// Names the transformation.  Mode 0 writes it into the main output
// (" Transformation" and the text), mode 1 the diagnostics key "transform",
// any other mode the key "aictrans" (keys only while the diagnostics file is
// open).
void prtnfn(i32 fcntyp, double lam, i32 mode);

}  // namespace tvka
