// The report of an estimation's error code (cmdldt.ierr, esterr): messages
// to the screen, the main output and the error file, and the end of the run
// for the errors that stop it.
#pragma once

#include "util/records.h"

namespace tvka {

// Reports cmdldt.ierr of the estimation just made (nefobs its effective
// observations).  laut, the automatic-modelling flag, suppresses what is
// meant for the screen and the main output and the end of the run; codes
// 2, 3, 14 and 19 end the run otherwise.  Codes 0, 11, 12, 13 and above 19
// write nothing.
void prterr(i32 nefobs, bool laut);

// Whether prterr reports error code e as an error: an error line, rather
// than a warning or nothing (4, 6 to 8, 15, 18, and the codes that write
// nothing).
inline bool ercode(i32 e) {
  return e < 0 || e == 1 || e == 2 || e == 3 || e == 5 || e == 14 || e == 17 || e == 19;
}

// The message of an estimation that ran out of a limit; lim is
// "iterations" or "function evaluations" (limlen characters); issap and
// irev the sliding-spans and history states.
void itrerr(const char* lim, bool laut, i32 issap, i32 irev, i32 limlen);

}  // namespace tvka
