// The titles of the model's regression columns, regression groups and
// operator factors, fetched from their lists (a failed fetch ends the run).
#pragma once

#include "mdlout/chitst.h"
#include "records/regarima.h"
#include "util/lists.h"

namespace tvka {

// Column title k (at most 23 characters) and its length.
inline void coltit(i32 k, ftext<pcolwk>& t, i32& n) {
  t.blank();
  n = 0;
  getstr(cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl, k, t, n);
}
// Group title g (at most 60 characters) and its length.
inline void grptit(i32 g, ftext<pgrpwk>& t, i32& n) {
  t.blank();
  n = 0;
  getstr(cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl, g, t, n);
}
// Title of operator factor f (at most 60 characters) and its length.
inline void oprtit(i32 f, ftext<pmtl>& t, i32& n) {
  t.blank();
  n = 0;
  getstr(cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl, f, t, n);
}

}  // namespace tvka
