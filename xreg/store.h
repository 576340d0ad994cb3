// The irregular-regression model store: the regression model of the
// lntregression spec kept apart from the regARIMA model, which occupies the
// model records, and swapped in only while it is estimated.
#pragma once

#include "regarima/model.h"
#include "util/records.h"

namespace tvka {

// Column and group titles of the stored model.
struct cmnttx_t {
  ftext<pcoltx> xcolt = ftext<pcoltx>::blanks();
  ftext<pgrptx> xgrpt = ftext<pgrptx>::blanks();
};
extern cmnttx_t cmnttx;

// The trading-day regime settings of the stored model, a copy of cpktd:
// kind, date (year, period), and as 0/1 the td/td1coef, regime and
// trading-day flags.
struct cxpktd_t {
  farr<i32, 1, 6> xpktd{};
};
extern cxpktd_t cxpktd;

// save true: the regression model now in the model records goes into the
// store (clntrg, cmnttx, cxpktd).  save false: the store comes back into the
// model records, with the irregular regression's user regressors as the
// current ones, and the ARIMA part emptied (a pure regression).
void loadxr(bool save);

}  // namespace tvka
