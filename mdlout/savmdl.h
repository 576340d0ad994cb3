// The saved model file estimate.mdl (<output>.mdl): the estimated model as
// text of the spec language, a regression spec when the model has
// regression columns and an arima spec, with every coefficient, so that a
// later run reads it back through the estimate spec's file argument.
#pragma once

#include "util/convert.h"

namespace tvka {

// Writes the file from the model records: bgrxy and nrxy the date of the
// first row and the rows of [X:y] (for the user regressors' data), leastm
// the regression spec's eastermeans.  Coefficients and user data are
// written with 17 significant digits, so that the reader gets back the
// values written.
void savmdl(const idate& bgrxy, i32 nrxy, bool leastm);

}  // namespace tvka
