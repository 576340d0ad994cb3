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

// The copy of the regime settings of the regARIMA trading day (cpktd) kept
// for the irregular-regression model, in cpktd's field order: xpktd(1) the
// regime kind, (2) and (3) the regime date (year, period), (4) leap year in
// the trading day, (5) change of regime, (6) trading day on (logicals as
// 0 or 1).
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
