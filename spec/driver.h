// The spec-file driver and the cross-checks of the whole specification.
#pragma once

#include "records/spec.h"
#include "util/records.h"

namespace tvka {

using ttllines = farr<ftext<80>, 1, 10>;

// The number of specs, nspecs, is a limit of the program (util/limits.h).

// The run's title material: what the spec reader hands the cross-checks.
struct ttlmat {
  farr<double, 1, 5> sscut{};  // sliding-spans cut-offs: seasonal factors,
                               // trading day, adjusted series, changes,
                               // year-to-year changes
  ftext<79> srsttl = ftext<79>::blanks();  // series title
  i32 nsrttl = 0;                          // and its used length
  ttllines ttlvec{};                       // the lnt spec's title lines
  i32 ntvec = 0;                           // and their number
  bool lmdlfl = false;                     // the estimate spec named a model file
  ftext<namlen> mdlfil = ftext<namlen>::blanks();  // and its name
};

// Reads the spec file of one run: every option record to its defaults, each
// spec to its handler, then the derived defaults.  tm receives the title
// material; ladj and lmodel whether an adjustment and a regARIMA model are
// requested; ldata and datfil give the run's data metafile entry.  inptok
// is cleared by any input error; a fatal error stops the run (abend).
void gtinpt(ttlmat& tm, bool& ladj, bool& lmodel, bool ldata, const ftext<namlen>& datfil,
            bool& inptok);

// What the cross-checks take of the invocation and the run.
struct edtarg {
  bool lchkin = false;      // -v: input checking only
  bool lcomp = false;       // -c: composite mode
  bool ldata = false;       // the run is an entry of a data metafile
  bool lgraf = false;       // graphics mode
  bool lgmtex = false;      // the graphics metafile existed before the run
  const char* stamp = "";   // the run's 24-character stamp
};

// Cross-checks the specification against the series, derives spans and
// positions, opens the diagnostics file and prints the run header.
void editor(ttlmat& tm, const edtarg& ea, bool& ladj, bool& lmodel, bool& inptok);

// The spec driver's default stage: every option record of records/spec.h,
// the adjustment's options included, back to the defaults written at its
// fields, except the fields carried over from the previous run, which are
// named as one group in the records registry (TVKA_KEPT,
// records/registry.h): the composite state mq11.icmpst and the fields
// without a default of their own.
void gtdflt();

}  // namespace tvka
