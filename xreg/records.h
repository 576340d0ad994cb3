// Records of the irregular-component regression read by other subsystems.
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// The copy of the regime settings of the regARIMA trading day (cpktd) kept
// for the irregular-regression model, in cpktd's field order: xpktd(1) the
// regime kind, (2) and (3) the regime date (year, period), (4) leap year in
// the trading day, (5) change of regime, (6) trading day on (logicals as
// 0 or 1).
struct cxpktd_t {
  farr<i32, 1, 6> xpktd{};
};
extern cxpktd_t cxpktd;

}  // namespace tvka
