// The records the cross-checks of the whole specification derive.
//
// Only the adjustment's input series is declared so far; the cross-checks
// themselves (`editor`, spec/driver.h) are not built yet.
#pragma once

#include "spec/options.h"

namespace tvka {

// The input series of the adjustment, by position in the year-aligned
// arrays (foscmn).
struct inpt1_t {
  farr<double, 1, nobsmx> ori{};     // the series under adjustment (A1)
  farr<double, 1, nobsmx> orimv{};   // the original with missing-value estimates
  farr<double, 1, nobsmx> orixt{};   // the original extended by forecasts and backcasts
  farr<double, 1, nobsmx> prifac{};  // combined prior-adjustment factors (A2)
};
extern inpt1_t inpt1;

}  // namespace tvka
