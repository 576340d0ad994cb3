// Records of the irregular-component regression that the spec reading and
// its cross-checks fill or read before the regression itself runs.
#pragma once

#include "util/base.h"
#include "util/farr.h"
#include "util/limits.h"

namespace tvka {

// Column and group titles of the stored irregular-regression model (the
// pointer lists and counts are in clntrg, spec/options.h).
struct cmnttx_t {
  ftext<pcoltx> xcolt = ftext<pcoltx>::blanks();
  ftext<pgrptx> xgrpt = ftext<pgrptx>::blanks();
};
extern cmnttx_t cmnttx;

// The regime settings of the trading-day regressors kept for the
// irregular-regression model, in the field order of cpktd: regime kind,
// regime date (year, period), leap year in td, regime flag, trading-day
// flag.
struct cxpktd_t {
  farr<i32, 1, 6> xpktd{};
};
extern cxpktd_t cxpktd;

// The irregular-regression series record: the Lunet Easter adjustment is
// possible and on.
struct xyser_t {
  bool easok = false;
};
extern xyser_t xyser;

}  // namespace tvka
