// Records of the irregular-component regression that the spec reading and
// its cross-checks fill or read before the regression itself runs.
#pragma once

#include "util/base.h"
#include "util/farr.h"
#include "records/marks.h"
#include "util/limits.h"

namespace tvka {

// Column and group titles of the stored irregular-regression model.
// The pointer lists and counts are in clntrg, records/spec.h.
struct cmnttx_t {
  ftext<pcoltx> xcolt = ftext<pcoltx>::blanks();
  ftext<pgrptx> xgrpt = ftext<pgrptx>::blanks();
};
extern cmnttx_t cmnttx;

// The trading-day regime settings kept for the irregular-regression model.
// A copy of the regime settings of the regARIMA trading day (cpktd), in
// cpktd's field order: xpktd(1) the regime kind, (2) and (3) the regime date
// (year, period), (4) leap year in the trading day, (5) change of regime,
// (6) trading day on (logicals as 0 or 1).
struct cxpktd_t {
  farr<i32, 1, 6> xpktd{};
};
extern cxpktd_t cxpktd;

// The Lunet Easter adjustment's series: irregular, Easter days, window counts.
// easrat the irregular times 100 by position (the April values reflected,
// 200 - value, while the factors are estimated); easdat the Easter day E of
// the year (days after March 22, 0..34) at the months of each year; neasyr
// the years of the span with E <= 10, E > 24, 11 <= E <= 17 and
// 18 <= E <= 24; easok the Easter dates can be filled and the window check
// applies (set by the cross-checks).
struct xyser_t {
  farr<double, 1, nobsmx> easrat{};
  farr<double, 1, nobsmx> easdat{};
  farr<i32, 1, 4> neasyr{};
  bool easok = false;
};
extern xyser_t xyser;

// Work series of the irregular regression from the B to the C iteration.
// They live from the B to the C iteration of one pass: the dependent series
// (element k for the k-th observation of the regression span), the
// residuals, the calendar, trading-day and holiday factors of the rows, and
// the save units of the B 15 and C 15 files (0 when closed).
struct xrgwrk_t {
  farr<double, 1, nobsmx> ydep{};
  farr<double, 1, 912> res{};
  farr<double, 1, nobsmx> xcal{}, xtd{}, xhol{};
  farr<i32, 1, 2> unsav{};
};
extern xrgwrk_t xrgwrk;
// xrgwrk for a routine that writes it: sets its mark first (records/marks.h).
inline xrgwrk_t& xrgwkw() {
  runtch.xrgwrk = 1;
  return xrgwrk;
}

// Inverse cross products of the last irregular-regression fit.
// Those of the estimated columns (packed, as the estimation's), and each
// column's position among them (0 for a fixed column): written by the report
// of the estimates before its tests read them.
struct xrinv_t {
  farr<double, 1, pxpx> inv{};
  farr<i32, 1, ncolmx> idx{};
  i32 nest = 0;
};
extern xrinv_t xrinv;

// K(t) of the nonlinear holiday refit.
// One per row of the regression span (row 1 the first observation of the
// span); 1 outside the periods of the model's holidays.
struct kvcmn_t {
  farr<double, 1, nobsmx> kvfac{};
};
extern kvcmn_t kvcmn;

}  // namespace tvka
