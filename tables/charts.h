// Line-printer charts of the main output.
//
// The chart writer is not built yet: the two entry points the spectrum
// report calls are declared under their final names and draw nothing.
#pragma once

#include "adjust/records.h"
#include "run/records.h"
#include "util/farr.h"

namespace tvka {

// Loads x1(ib .. ie) and x2(ib .. ie) (only the last maxobs positions
// when maxobs > 0), multiplied by 100 with lpct; iyr0 is the year of
// position 1 of the arrays and nper the period.
void grzlst(i32 ib, i32 ie, i32 iyr0, const srs840& x1, const srs840& x2, i32 maxobs,
            i32 nper, bool lpct);

// Draws and prints chart ccode of the loaded data under the title lines
// title(1) and title(2) (tlens(k) characters each; 0 for none); nser 2
// plots the second series too.  Chart codes 20 and 21 are spectra.
void chrt(const farr<ftext<150>, 1, 2>& title, const farr<i32, 1, 2>& tlens, i32 ccode,
          i32 nser, i32 nper);

}  // namespace tvka
