// Records of the cross-checks of the whole specification (the checks of
// the series, spans and limits, and the output set-up), which the run
// driver and the adjustment read.  The cross-checks themselves (`editor`,
// spec/driver.h) are not part of this version: until they are, the records
// keep the values declared here.
#pragma once

#include "util/base.h"
#include "util/farr.h"
#include "util/limits.h"

namespace tvka {

// Positions of the analysed span.
struct lzero_t {
  i32 ispn0 = 1;        // index of the span's first observation in the
                        // full-series arrays: 1, or the offset of a
                        // sliding span
  i32 iyr0 = 0;         // first year of the analysed span
  i32 ipr0 = 1;         // index of the span start in the prior-factor
                        // arrays: 1, or that of a sliding span
  i32 ihol1p = 0;       // the Lunet holiday mode kept for the first pass
                        // of the irregular regression
  bool lholdn = false;  // the Lunet Easter adjustment has been made
};
extern lzero_t lzero;

// The listing of the run's files and save requests.
struct filetb_t {
  i32 unlist = 0;       // unit receiving the listing; 0 no listing
  bool lexist = false;  // the file last examined by opnfil exists
  bool lexout = false;  // <out>.out existed before the run opened it
  bool lexerr = false;  // <out>.err existed before the run opened it
  bool lfsrhd = false;  // the heading of the listing is still to be written
};
extern filetb_t filetb;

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
