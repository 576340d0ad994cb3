// Span coverage: does an available dated run cover a required one, and if
// not, why not.
//
// A dated run is a start date (year, period) and a length in observations
// at sp periods per year; it ends length - 1 periods after its start.  The
// callers (spec handlers, prior-adjustment set-up, regressor and forecast
// code) write their own one-line error first and then call cvrerr.
#pragma once

#include "util/convert.h"
#include "util/records.h"

namespace tvka {

// True when the available run (astart, alen) covers the required run
// (rstart, rlen): the required run starts on or after the available one,
// is not empty, and ends on or before it.
bool chkcvr(const idate& astart, i32 alen, const idate& rstart, i32 rlen, i32 sp);

// Writes the reasons why (astart, alen), named aname ("series"), does not
// cover (rstart, rlen), named rname ("span"), to the screen and then to the
// error file: a start too early, an end too late (both may appear), an
// empty available run.  Names are C strings, or hold an/rn characters.
// A date that cannot be written stops the run.
void cvrerr(const char* aname, const idate& astart, i32 alen, const char* rname,
            const idate& rstart, i32 rlen, i32 sp, i32 an = -1, i32 rn = -1);

}  // namespace tvka
