// The records of the sliding spans and the revision history: the span in
// progress and its F-tests (stability/analyses.h), the spans' frame and
// results (stability/sspan.h), the estimates of the history
// (stability/rev.h) and the outliers taken out of the runs
// (stability/ssmdl.h, stability/rvotl.h).
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "records/marks.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The sliding-spans copies of the seasonality tests.
struct ssft_t {
  i32 ispan = 0;                  // span now being computed, 1..4
  farr<double, 1, 4> fsspan{};    // F for stable seasonality on D 8
  farr<double, 1, 4> fmspan{};    // F for moving seasonality
  farr<i32, 1, 4> idspan{};       // 0 present, 1 middle verdict, 2 not present
};
extern ssft_t ssft;

// Years and rows of the span frame: 21 years of the longest span, three
// shifts of a year, and the year in which the first span starts.
constexpr i32 ssnyr = 25;
constexpr i32 ssnrow = ssnyr * nprdmx;
// The longest span the frame holds: with the start in the last period of
// its year, iper1 + lentot - 1 stays within the frame.
constexpr i32 sslnmx = 21 * nprdmx;
static_assert(nprdmx + sslnmx + 3 * nprdmx <= ssnrow, "the frame holds every span");

// Results of the span runs, by group and span.
// x(row, 4*(g-1) + s) for group g (1..7) and span s (1..4).  Groups: 1
// indirect adjustment factors, 2 indirect implied factors, 3 indirect
// adjusted series, 4 seasonal factors, 5 adjusted series, 6 implied
// adjustment factors, 7 trading-day factors. -999.0 marks a missing value.
struct sser_t {
  farr2<double, 1, ssnrow, 1, 28> x = farr2<double, 1, ssnrow, 1, 28>::of(-999.0);
};
extern sser_t sser;

// The additive series with a non-positive adjusted value.
struct addneg_t {
  double absmn = 0.0;  // mean |SA| over the compared and later data rows
  bool lneg = false;   // additive, and one of those SA values <= 0
};
extern addneg_t addneg;

// The per-estimate results of the comparison (estimate index last).
struct ssvec_t {
  farr2<double, 1, 12, 1, 5> avgper{};     // per period: sum, then mean of the MPDs
  farr2<double, 1, ssnyr, 1, 5> avgyr{};   // per year index: sum, then mean
  farr<double, 1, 5> avpmax{};             // largest period mean
  farr<double, 1, 5> avymax{};             // largest year mean
  farr<i32, 1, 5> nsgchg{};                // observations with a sign change
  farr<i32, 1, 5> nturn{};                 // observations with a turning point
  farr2<i32, 1, 12, 1, 5> nflper{};        // flagged observations per period
  farr2<i32, 1, ssnyr, 1, 5> nflyr{};      // flagged observations per year index
  farr2<i32, 1, ssnrow, 1, 5> isgchg{};    // 1: the span values change sign
  farr2<i32, 1, ssnrow, 1, 5> iflev{};     // level reached 0..4; -1 before the comparison date
  farr2<i32, 1, ssnrow, 1, 5> iturn{};     // 1: the span values have a turning point
};
extern ssvec_t ssvec;

// Span numbers of a history: k = position - revcmn.rvstrt + 1, 1..nrvmx.
inline constexpr i32 nrvmx = 820;
// Calendar years the summaries of the revision tables hold.
inline constexpr i32 nrvyr = 65;

// The history estimates of every span end: concurrent, lagged, final.
// Concurrent: made with data up to the date; lagged: rows 1..5, revtrg.salag
// / revtrg.trnlag periods later; final: row 0, made with the whole series.
// Seasonal factors are kept in percent except in additive adjustment;
// changes are percent changes, or differences in additive adjustment with
// additivesa=difference.  Every cell is -999 (not available) until the
// current analysis writes it. fcrev(k, r): the forecast of span number r
// made revcmn.rfstep(k) periods earlier (written by the forecast tables of
// the regARIMA stage).
struct revdta_t {
  farr<double, 1, nrvmx> sfcon{}, sfprj{}, sffin{};
  farr<double, 1, nrvmx> sacon{};
  farr2<double, 0, 5, 1, nrvmx> sarev{};
  farr<double, 1, nrvmx> iscon{};
  farr2<double, 0, 5, 1, nrvmx> isrev{};
  farr<double, 1, nrvmx> chcon{};
  farr2<double, 0, 5, 1, nrvmx> chrev{};
  farr2<double, 1, 4, 1, nrvmx> fcrev{};
  farr<double, 1, nrvmx> trcon{};
  farr2<double, 0, 5, 1, nrvmx> trrev{};
  farr<double, 1, nrvmx> tccon{};
  farr2<double, 0, 5, 1, nrvmx> tcrev{};
};
extern revdta_t revdta;

// Outliers outside the stretch common to all spans, taken out of the model.
// Name, coefficient and fixed flag, put back in the spans that hold them.
struct otrev_t {
  i32 n = 0;
  farr<i32, 1, ncolmx> len{};
  farr<double, 1, ncolmx> b{};
  farr<bool, 1, ncolmx> fix{};
  ftext<ncolmx * pcolwk> name = ftext<ncolmx * pcolwk>::blanks();  // slot k from (k-1)*pcolwk+1
};
extern otrev_t otrev;

// Outliers of the irregular-regression model taken out at the first span end.
// The regARIMA model's are in otrev.
extern otrev_t otxrev;

}  // namespace tvka
