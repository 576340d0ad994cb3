// The spec-file driver and the cross-checks of the whole specification.
#pragma once

#include "util/records.h"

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
  const ftext<namlen>* datfil = nullptr;
  // The estimate spec named a model file.
  bool lmdlfl = false;
  // Specs whose stage this version does not carry out: an outlier spec, an
  // lntregression spec.
  bool lotsp = false;
  bool lxreg = false;
  // The files the regression and lntregression specs read their user
  // regressors from (length 0: none; the values were given inline).
  i32 nusrfl = 0;
  ftext<256> usrfil;
  i32 nxrgfl = 0;
  ftext<256> xrgfil;
};
extern gtflag_t gtflag;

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

}  // namespace tvka
