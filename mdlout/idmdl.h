// The output of the identify spec: the regression effects estimated by
// ordinary least squares on [X:y] differenced by the largest orders asked
// for (identify.rgc), the series adjusted by them, and the ACF and PACF of
// the adjusted series for every pair of differencing orders (identify.iac,
// identify.acp, identify.ipc, identify.pcp).
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// orders(1..3) the nonseasonal orders and orders(4..6) the seasonal ones
// (armaid.iddiff followed by armaid.idsdif), ndiff and nsdiff their counts,
// maxlag the lags of each table, lgraf the graphics mode.  Too few
// observations for the largest orders stop the run.
void idmdl(const farr<i32, 1, 6>& orders, i32 ndiff, i32 nsdiff, i32 maxlag, bool lgraf);
// Differences in place every column of the row-major matrix x (nrows rows
// of ncols values) d times at lag 1 and then bd times at lag period; nout
// the rows left, nrows - d - period bd.  Orders below 1 apply no pass.
void difflt(i32 nrows, i32 ncols, i32 d, i32 bd, i32 period, fvec<double> x, i32& nout);
// The index of the first of values(1..n) with the largest absolute value,
// and that value; index 0 and value unchanged for n < 1.
void maxidx(fvec<const i32> values, i32 n, i32& index, i32& value);

}  // namespace tvka
