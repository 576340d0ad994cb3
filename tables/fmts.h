// Print formats of the tables of one series.
//
// Stand-in until the table printer is built: the cross-checks choose the
// formats of the run through tfmts, which the printer's own print-format
// code replaces (this header and tables/fmts.cpp go with it).
#pragma once

#include "util/base.h"

namespace tvka {

// Chooses the formats for a series with values between xmin and xmax, ndec
// decimals and adjustment mode kmode.  When no width holds the data the
// printer reports it and clears ok.  The stand-in chooses nothing and
// reports nothing.
void tfmts(i32 nper, i32 ndec, double xmax, double xmin, i32 kmode, bool lwide, bool& ok);

}  // namespace tvka
