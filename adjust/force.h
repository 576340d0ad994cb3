// Forcing of the yearly totals of the seasonally adjusted series and its
// rounding, as pass 3 and the indirect adjustment of a composite call
// them.
//
// Neither is part of this version of the program.  Each says so (in the
// error file, and on the screen unless quiet) and switches its option off
// (frccmn.kfrc 0, or the failure flag of the rounding), so that the run
// goes on with the unforced series and never prints an unforced series as
// a forced one.
#pragma once

#include "adjust/records.h"

namespace tvka {

// The denton method: forces sa(first .. last) to the yearly totals of tgt
// into frc; ffirst and flast the forced positions, start the first period
// of a forcing year.
void qmap(const srs840& tgt, const srs840& sa, srs840& frc, i32 first, i32 last, i32 period,
          i32& ffirst, i32& flast, i32 start);
// The regression method (frccmn.flamda, frccmn.frho, frccmn.kfrmod).
void qmap2(const srs840& tgt, const srs840& sa, srs840& frc, i32 first, i32 last, i32 period,
           i32 state);
// Rounds sa(first .. last) into rnd year by year; ok false when it could
// not.
void rndsa(const srs840& sa, srs840& rnd, i32 first, i32 last, bool& ok);

}  // namespace tvka
