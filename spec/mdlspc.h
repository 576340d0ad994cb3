// The specs that describe the regARIMA model and what is done with it:
// arima, identify, estimate, check and forecast, and the reader of a saved
// model file.
#pragma once

#include "records/spec.h"

namespace tvka {

// Each handler reads its spec (the lexer is past its "{") up to its "}",
// reports every problem as an input error that clears inptok, and stores
// each argument read without error where the model and option records keep
// it.
// The arima spec.
void gtarma(bool& inptok);
// The identify spec.
void getid(bool& inptok);
// f: arima-read and regression-read are read; the estimate-outofsample
// code, the model-file flag and its name are set.
void gtestm(gtflag_t& f, ftext<256>& mdlfil, bool& inptok);
// The check spec.
void getchk(bool& inptok);
// The forecast spec.
void gtfcst(bool& inptok);

// cmdl.armfxs from the operator coefficients and their fixed flags: 0 none
// given, 1 some given and none fixed, 2 some fixed, 3 every one given and
// fixed (a differencing coefficient counts as a given, fixed one).
void mdlfix();

// Reads the saved model file mdlfil: its regression and arima specs fill the
// model as those specs do (the model-requested flag lmodel and the driver's
// regression-read, holiday and tcrate flags are set likewise); then the
// coefficients are estimated (armalg.lestim) with the estimate spec's fix
// choice applied to the fixed flags.  A file that cannot be opened stops
// the run.
void gtmdfl(const ftext<256>& mdlfil, gtflag_t& f, bool& lmodel, bool& inptok);

}  // namespace tvka
