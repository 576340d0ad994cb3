// The regression effects of the estimated model (estimate.ref): one column
// per kind of effect present (seasonal, trading day, holiday, outliers,
// ...), their total and the regression residual, printed and saved; and the
// effect of every regression column added to the effect series that the
// preadjustment removes from the series.
#pragma once

#include "regarima/adjreg.h"
#include "util/convert.h"

namespace tvka {

// Over the rows of [X:y] from start: the table (lprt printed, lsav saved)
// and the effect series, each one value per row, only added to: trading
// day, holiday, AO, LS and ramps, TC, user, regression seasonal and missing
// values.  nusrty: the number of usertype values given, which send the
// user-defined columns to the series of their user types.
void prtref(const idate& start, i32 nrows, bool lprt, bool lsav, const effsrs& e, i32 nusrty);

}  // namespace tvka
