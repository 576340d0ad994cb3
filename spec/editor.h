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

#include "spec/daytyp.h"
#include "spec/driver.h"
#include "spec/options.h"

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

// Extremes of the span (missing values excluded, after the divpower
// scaling), from which the print formats are chosen.
struct maxmin_t {
  double dmax = 0.0;
  double dmin = 0.0;
};
extern maxmin_t maxmin;

// The input series of the adjustment, by position in the year-aligned
// arrays (foscmn).
struct inpt1_t {
  farr<double, 1, nobsmx> ori{};     // the series under adjustment (A1)
  farr<double, 1, nobsmx> orimv{};   // the original with missing-value estimates
  farr<double, 1, nobsmx> orixt{};   // the original extended by forecasts and backcasts
  farr<double, 1, nobsmx> prifac{};  // combined prior-adjustment factors (A2)
};
extern inpt1_t inpt1;

// The sliding-spans record: the thresholds that the cross-checks complete
// from the slidingspans spec, then the span geometry and counters of the
// analysis.
struct sspcmn_t {
  // cut(v, l): v 1 seasonal factors, 2 trading-day factors, 3 adjusted
  // series, 4 period-to-period changes, 5 year-to-year changes; l the flag
  // level 1..4.
  farr2<double, 1, 5, 1, 4> cut{{3, 2, 3, 3, 3, 4, 3, 4, 5, 4, 5, 4, 5, 7, 5, 6, 5, 6, 10, 6}};
  i32 iyr1 = 0;
  i32 iper1 = 0;
  i32 ny = 0;
  farr<i32, 1, 2> iyrl{};
  i32 ncol = 0;
  i32 lentot = 0;
  i32 ibase = 0;
  i32 ic = 0;
  farr<i32, 1, 2> icdat{};
  farr<i32, 1, 30> kcnt{};
  i32 icmpss = 0;
  i32 nscmp = 0;
  i32 lencmp = 0;
  i32 ncmpss = 0;
  i32 itdss = 0;   // trading day in the spans: 1 estimated, -1 fixed, -2 too short, 0 none
  i32 iholss = 0;  // holiday in the spans, coded as itdss
  ftext<5> ssmark = ftext<5>::of("%+#$@");  // marks of the flag levels, and a fifth
  // row, heading and exponent-row formats, a blank where the number of
  // spans is written before use
  ftext<42> ssfmt1 = ftext<42>::of("(1x,i2,a1,i4,2x, (f9.2,2x),3x,f9.2,2x,a10)");
  ftext<41> ssfmt2 = ftext<41>::of("(11x, (1x,i2,a1,i4,1x,a1,1x),4x,a7,3x,a8)");
  ftext<43> ssfmt3 = ftext<43>::of("(1x,i2,a1,i4,2x, (e10.4,1x),3x,f9.2,2x,a10)");
};
extern sspcmn_t sspcmn;

// The listing of the run's files and save requests.
struct filetb_t {
  i32 unlist = 0;       // unit receiving the listing; 0 no listing
  bool lexist = false;  // the file last examined by opnfil exists
  bool lexout = false;  // <out>.out existed before the run opened it
  bool lexerr = false;  // <out>.err existed before the run opened it
  bool lfsrhd = false;  // the heading of the listing is still to be written
};
extern filetb_t filetb;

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
void edsrs(edctx& c);
void edreg(edctx& c);
void edadj(edctx& c);
void edout(edctx& c);

// The composite's positions of the accumulators (mq11.cmppos, cmpfsp): set
// by the first component, then narrowed to the smallest extension.
void setapt(i32 nbcst, i32 nfcst, const idat& begspn, i32 sp);

// Message helpers of the checks.  An error goes to the screen and the error
// file and clears ok; a warning or note to the error file and, unless quiet,
// the screen.  The first line follows a blank line (writln's), the others
// not.  At most four lines.
void ederr(bool& ok, const char* l1, const char* l2 = nullptr, const char* l3 = nullptr,
           const char* l4 = nullptr);
void edwrn(const char* l1, const char* l2 = nullptr, const char* l3 = nullptr,
           const char* l4 = nullptr);
// The same with the error file first, then the screen.
void ederr2(bool& ok, const char* l1, const char* l2 = nullptr, const char* l3 = nullptr);

}  // namespace tvka
