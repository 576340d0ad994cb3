// Extreme values of the irregular: scales ("sigmas"), weights, the
// replacement of weighted SI ratios, the Cochran test of equal variances by
// calendar period and the working calendar-sigma switches.
//
// Series are the year-aligned 840-position arrays of the adjustment; a year
// starts at a position p with (p - 1) mod period = 0.  The results live in
// `cxtrm` (records/spec.h): the weights `xwt`, the yearly scales `sigyr`
// (moving windows), the per-period scales `sigper` (calendar sigma) and the
// working switches `kcsig`, `kcsig2`.
#pragma once

#include "records/adjust.h"

namespace tvka {

// Loss function of the tau-type scale refinements.
double rho2(double z);

// One scale estimate from x(from), x(from + step), ... up to to, by method
// (optxin.kxtrm codes: 0 std, 1 wmad, 2 wmadlog, 3 tau, 4 taulog).  In pass 2
// observations whose weight is exactly 0 are left out; with calendarsigma
// select (cxtrm.kcsig = 4) and some period marked in cxtrm.sigvec, only the
// periods whose mark equals group are used.  0 when no observation is used.
double sdxtrm(const srs840& x, double centre, i32 from, i32 to, i32 step, i32 method, i32 pass,
              i32 period, bool group);

// The new weight of one observation (w its weight so far).  Pass 2 marks an
// observation found extreme with -1 (made 0 by xtrm at the end).
double wtxtrm(double x, double centre, double sigma, double upper, double lower, i32 pass,
              double w);

// Scales over lo .. hi and weights cxtrm.xwt over first .. last, by the
// working cxtrm.kcsig: 0 or less moving five-year windows, 1 to 3 one scale
// per calendar period, 4 two groups of periods.
void xtrm(const srs840& irr, i32 first, i32 last, i32 lo, i32 hi);

// Replaces the SI ratios of weight below one (w) by the average of
// neighbouring full-weight ratios of the same calendar period; the
// replacement values go to repl (1e17 where nothing was replaced) unless
// period is 1.
void replac(srs840& si, srs840& repl, const srs840& w, i32 first, i32 last, i32 period);

// Cochran test of equal variances of irr by calendar period over from .. to:
// result 1 when they differ significantly, else 0.
void vtest(const srs840& irr, i32& result, i32 from, i32 to);

// The working calendar-sigma switches from the values saved when the pass
// began and the result of the Cochran test.
void entsch(i32 kcsig2saved, i32 kcsigsaved, i32& kcsig2, i32& kcsig, i32 result);

// Cochran critical value for df degrees of freedom (1 .. 40; larger df use
// 40), monthly table when period is 12, quarterly otherwise.  0 for df < 1.
double cochrn(i32 df, i32 period);


// The extreme-value step of iteration B: estimate 1 gives tables B3 and B4,
// estimate 2 gives B8 and B9, each printed when its print flag is set and
// saved when its save flag is set.
// The step runs over the SI ratios of positions first..last of a series of
// the period with nfcst forecasts and nbcst backcasts; the tables cover
// spanfirst..spanlast; the Cochran test and the weights' sigmas use the
// positions lo..hi; kcsig2saved and kcsigsaved are the calendar-sigma
// settings the Cochran test chooses between.
struct sireq {
  i32 estimate = 1;
  i32 first = 0, last = 0, period = 12;
  i32 nfcst = 0, nbcst = 0;
  i32 kcsig2saved = 0, kcsigsaved = 0;
  i32 spanfirst = 0, spanlast = 0;
  i32 adjtype = 0;
  i32 lo = 0, hi = 0;
};
void si(const sireq& q);

}  // namespace tvka
