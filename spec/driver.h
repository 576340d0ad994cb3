// The spec-file driver and the cross-checks of the whole specification.
#pragma once

#include "run/records.h"

namespace tvka {

using ttllines = farr<ftext<80>, 1, 10>;

// The spec-file driver's own flags for the file being read, handed to the
// spec handlers that read or set them.  Reset at the start of every file.
struct gtflag_t {
  bool srsrd = false;   // a series was read (series) or the composite total loaded
  bool lper = false;    // the seasonal period was given or implied by a date
  bool lcomp = false;   // series: start the composite accumulation;
                        // composite: the total was loaded
  bool lotspn = false;  // the outlier spec gave span
  bool ltcrt = false;   // tcrate was given
  bool lregrd = false;  // a regression spec (or the model file) gave regressors
  bool larmrd = false;  // an arima spec (or the model file) gave the model
  bool lhol = false;    // a holiday regressor or holiday AIC test is in the model
  bool lfcst = false;   // a forecast spec was read
  i32 pkmode = 0;       // pickmdl mode: 2 both, 1 fcst, 0 no pickmdl spec
  i32 estoos = notset;  // estimate outofsample choice (1 yes)
  i32 pkoos = notset;   // pickmdl outofsample choice (1 yes)
  farr<bool, 1, 2> lsvlay{};  // user prior series read in the tvksave layout
  // In: the run's data metafile entry.
  bool ldata = false;
  const ftext<256>* datfil = nullptr;
  // The estimate spec named a model file.
  bool lmdlfl = false;
};
extern gtflag_t gtflag;

// Where the analysed span lies, set by the cross-checks and changed by the
// sliding spans and the snapshots.
struct lzero_t {
  i32 ispn0 = 1;        // index of the span's first observation in the
                        // full-series arrays
  i32 iyr0 = 0;         // first year of the analysed span
  i32 ipr0 = 1;         // index of the span start in the prior-factor arrays
  i32 ihol1p = 0;       // Lunet holiday mode kept for the first pass of the
                        // irregular regression
  bool lholdn = false;  // the Lunet Easter adjustment has been made
};
extern lzero_t lzero;

// Number of specs and the spec names, in the order of the spec table.
constexpr i32 nspecs = 18;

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
