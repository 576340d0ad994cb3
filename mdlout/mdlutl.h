// Small helpers the model report's files, the regARIMA stage and the
// automatic modelling share: a range of regression types, the print and save
// flags of a table, its marker lines and the opening of its saved file.
#pragma once

#include "io/files.h"
#include "io/log.h"
#include "records/spec.h"
#include "util/base.h"
#include "util/errors.h"

namespace tvka {

// Whether regression type t lies in a..b.
inline bool in(i32 t, i32 a, i32 b) { return t >= a && t <= b; }

// Whether the table of code is printed, by the run's print flags.
inline bool prt(i32 code) { return ctbllg.prttab(code); }
// Whether the table of code is saved, by the run's save flags.
inline bool sav(i32 code) { return ctbllg.savtab(code); }

// A marker line of the table of code in the main output, at its beginning
// or its end (accessible output only).
inline void tblmrk(i32 code, bool begin) {
  if (rote.lacces) insmrk(units.unout, code, begin, false);
}

// The unit of the saved file of the table of code, opened in the normal or
// the graphics directory; a failed open ends the run.
inline i32 opnsav(i32 code, bool lgraf) {
  i32 u = 0;
  bool ok = false;
  opnfil(true, lgraf, code, u, ok);
  if (!ok) abend();
  return u;
}

}  // namespace tvka
