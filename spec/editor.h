// The cross-checks of the whole specification (`editor`, declared in
// spec/driver.h) and the records they derive: the positions and extremes of
// the analysed span, the adjustment's input series, the sliding-spans
// thresholds, the listing of saved files and the day-type tables.
//
// `editor` runs four stretches in a fixed order, each in its own file:
//   edsrs  spans, positions, series values, limits, prior settings
//          (spec/editor_srs.cpp)
//   edreg  AIC tests, calendar regressors, irregular regression
//          (spec/editor_reg.cpp)
//   edadj  adjustment options, day types, effects, the input series
//          (spec/editor_adj.cpp)
//   edout  diagnostics file, run header, listings (spec/editor_out.cpp)
// A check that finds an error writes its message, clears the input-OK flag
// and goes on, so that every fault of a run is reported together; only a
// fatal stop (abend, which throws) ends the checks at once.
#pragma once

#include "records/spec.h"
#include "spec/driver.h"

namespace tvka {

// The arguments of editor and the values its stretches hand on.
struct edctx {
  ttlmat& tm;          // the title material of the spec reader
  const edtarg& ea;    // what the checks take of the invocation and the run
  bool& ladj;
  bool& lmodel;
  bool& inptok;
  // Derived on the way.
  i32 m1 = 0, m2 = 0;  // the model span as positions within the series
  i32 nyrs = 0;        // years of the forecast-augmented series
  i32 itdind = 0;      // trading-day indicator: group "Trading Day", or minus
                       // the first user trading-day regressor, or 0
  bool anysav = false; // some save flag is set
};

// The four stretches, in order.
// Spans and positions, the series values, the limits and the prior factors.
void edsrs(edctx& c);
// The aictests, the Easter candidates, the prior trading-day weights, the
// irregular regression and the Lunet Easter adjustment.
void edreg(edctx& c);
// The adjustment options, the day-type tables, the composite's span and the
// regARIMA settings the adjustment needs.
void edadj(edctx& c);
// The composite positions, the diagnostics file, the run header and the
// listings of the files.
void edout(edctx& c);

// The composite's positions of the accumulators (mq11.cmppos, cmpfsp): set
// by the first component, its span at positions posfob..poslob, then
// narrowed to the smallest extension.
void setapt(i32 nbcst, i32 nfcst, i32 posfob, i32 poslob, const idat& begspn, i32 sp);

// Message helpers of the checks.  An error goes to the screen and the error
// file and clears ok; a warning or note to the error file and, unless quiet,
// the screen.  The first line follows a blank line (writln's), the others
// not.  At most four lines.
void ederr(bool& ok, const char* l1, const char* l2 = nullptr, const char* l3 = nullptr,
           const char* l4 = nullptr);
// A warning or note of up to four lines.
void edwrn(const char* l1, const char* l2 = nullptr, const char* l3 = nullptr,
           const char* l4 = nullptr);

}  // namespace tvka
