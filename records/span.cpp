/*
 * Computes and writes the span state kept in several global records: dates, observation counts,
 * places in the series arrays and the marks of the running pass. Private helpers turn dates into
 * counts and places, and setxpt turns lengths into array positions, so dates and lengths must be
 * set before the steps that read them. Temporary changes come in pairs: an enter, cut or drop
 * operation records what it is about to change, and its partner uses that record to undo it.
 * Nothing here checks that the pairs are matched or that the positions fit the arrays.
 */
#include "records/span.h"

#include <cstring>
#include <type_traits>

#include "records/regarima.h"
#include "records/snaps.h"
#include "records/spec.h"
#include "util/dflt.h"

namespace tvka {

// constinit makes the compiler reject an initializer that needs run time, so both records hold
// their defaults before any dynamic initialization runs.
constinit foscmn_t foscmn{};
constinit fctcmn_t fctcmn{};

template <class T>
void spnown::copy(T& to, const T& from) {
  // A byte copy is defined only for trivially copyable types, so a record that gains a member with
  // its own copy logic stops the build here.
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof(T));
}

// dfdate gives the first date minus the second in periods, and both ends belong to the span, hence
// the + 1: with sp 12, 1990.1 to 1990.12 gives 11, so 12 observations.
void spnown::count_span(i32 sp) {
  i32 k = 0;
  dfdate(armaxy.endspn, cmdldt.begspn, sp, k);
  cmdldt.nspobs = k + 1;
}

i32 spnown::first_observation(i32 sp) {
  i32 k = 0;
  dfdate(cmdldt.begspn, armain.begsrs, sp, k);
  return k + 1;
}

i32 spnown::effective_forecasts() {
  const i32 f = fctcmn.nfcst - armain.nfcxcl;
  return f > 0 ? f : 0;
}

// Reads cmdldt.nspobs, so the span must be counted first. With nobs 150, frstsp 11, nspobs 120 and
// nfx 12, nsrsfc is 140 and nobsfc is 132; with nobs 135, nsrsfc is 125 and caps nobsfc at 125.
void spnown::place_in_series(i32 frstsp, i32 nfx) {
  armain.frstsp = frstsp;
  armain.nsrsfc = armain.nobs - armain.frstsp + 1;
  const i32 ext = cmdldt.nspobs + nfx;
  fctcmn.nobsfc = armain.nsrsfc < ext ? armain.nsrsfc : ext;
}

// The fields of the span that a kept value k holds, each beside the field
// of the records it keeps: one list for the keeping (KEEP_SPAN) and the
// putting back (BACK_SPAN).
#define KEEP_SPAN(kept, field) k.kept = field;
// Both macros expect a local or parameter named k and supply their own semicolons, so the lists
// below are used without one. A field added to a list also needs a member of that name in the
// class of k.
#define BACK_SPAN(kept, field) field = k.kept;
// The forecast-error diagnostic's shorter spans (fcerr): the span and the
// rows of [X:y].
#define FCERR_SPAN(X)                                                       \
  X(nspobs, cmdldt.nspobs) X(begspn, cmdldt.begspn) X(endspn, armaxy.endspn) \
  X(nrxy, armaxy.nrxy) X(bgrxy, armaxy.bgrxy)
// The forecast extension dropped (extcut).
#define EXTCUT_SPAN(X)                                                          \
  X(nfcst, fctcmn.nfcst) X(nbcst, fctcmn.nbcst) X(nspfc, fctcmn.nspfc)          \
  X(nextnd, fctcmn.nextnd) X(pos1ob, foscmn.pos1ob) X(posffc, foscmn.posffc)
// The cut to the regression span (regcut): the span's counts, its place in
// the series and the place of the prior factors.
#define REGCUT_SPAN(X)                                                          \
  X(nspobs, cmdldt.nspobs) X(frstsp, armain.frstsp) X(nobsfc, fctcmn.nobsfc)    \
  X(nsrsfc, armain.nsrsfc) X(padpos, adjcmn.padpos) X(bgadj, adjcmn.bgadj)

// L is the span length without forecasts. With nspfc 129, nlfc 9, nfcst 12, nyrpad 14, ipr0 1 and
// no backcasts, L is 120, posfob 15, poslob 134 and posffc 146; three excluded observations
// without an adjustment bring posffc to 143.
void spnown::setxpt(i32 nlfc, bool ladj, i32 nfcxcl) {
  i32 L = fctcmn.nspfc - nlfc;
  i32 y = fctcmn.nyrpad + lzero.ipr0;
  foscmn.pos1ob = y - fctcmn.nbcst;
  foscmn.posfob = y;
  foscmn.poslob = y + L - 1;
  foscmn.posffc = y + fctcmn.nfcst + L - 1;
  if (!ladj && nfcxcl > 0) {
    foscmn.posffc = foscmn.posffc - nfcxcl;
    if (foscmn.posffc < foscmn.poslob) foscmn.posffc = foscmn.poslob;
  }
}

void spnown::xy_rows(const idate& first, i32 n) {
  armaxy.bgrxy = first;
  armaxy.nrxy = n;
}

void spnown::back_after_sliding_spans(const ssrv2_t& v, bool ladj) {
  // The observations and the year padding come first because the lengths and setxpt below are
  // worked out from them. The forecast, backcast and exclusion counts are not in v and are used as
  // they stand.
  cmdldt.nspobs = v.nspobs;
  fctcmn.nyrpad = v.nyrpad;
  fctcmn.nspfc = cmdldt.nspobs + fctcmn.nfcst;
  fctcmn.nextnd = cmdldt.nspobs + fctcmn.nfcst + fctcmn.nbcst;
  setxpt(fctcmn.nfcst, ladj, armain.nfcxcl);
  cmdldt.begspn = v.begspn;
  armaxy.endspn = v.endspn;
  place_in_series(v.frstsp, effective_forecasts());
  armain.begmdl = v.begmdl;
  armain.endmdl = v.endmdl;
  hiddn.ixreg = v.ixreg;
  adjcmn.padpos = v.padpos;
  armaxy.bgrxy = v.bgrxy;
}

void spnown::align_with_accumulators(i32 posfob, i32 poslob, const idate& bgexyr,
                                     const idate& begspn, i32 sp) {
  foscmn.posfob = posfob;
  foscmn.poslob = poslob;
  // The outer positions follow from the inner ones and the current nbcst and nfcst, so those
  // counts must already be those of the composite run.
  foscmn.pos1ob = foscmn.posfob - fctcmn.nbcst;
  foscmn.posffc = foscmn.poslob + fctcmn.nfcst;
  fctcmn.bgexyr = bgexyr;
  i32 k = 0;
  dfdate(begspn, fctcmn.bgexyr, sp, k);
  fctcmn.nyrpad = k;
}

// A zero nend or nbeg leaves that end of the span alone. Otherwise the end is rebuilt from the
// model date: endmdl 2000.9 with nend 3 gives 2000.12. The dates must be settled before the count,
// and the count before place_in_series.
void spnown::setspn(i32 sp, i32 nend, i32 nbeg, const idate& begmdl, const idate& endmdl) {
  if (nend > 0) addate(endmdl, sp, nend, armaxy.endspn.put());
  if (nbeg > 0) addate(begmdl, sp, -nbeg, cmdldt.begspn.put());
  count_span(sp);
  place_in_series(first_observation(sp), effective_forecasts());
  i32 k = 0;
  dfdate(cmdldt.begspn, adjcmn.bgadj, sp, k);
  adjcmn.padpos = k + 1;
}

void spnown::drop_forecasts(bool ladj) {
  // Taken before the zeroing, because setxpt subtracts it from nspfc, which this operation leaves
  // unchanged.
  const i32 kept = fctcmn.nfcst;
  fctcmn.nfcst = 0;
  if (fctcmn.nbcst > 0) fctcmn.nbcst = 0;
  if (fctcmn.nfcstx > 0) fctcmn.nfcstx = 0;
  setxpt(kept, ladj, armain.nfcxcl);
}

void spnown::series_start(const idate& d) { armain.begsrs = d; }
void spnown::series_length(i32 n) { armain.nobs = n; }
void spnown::span_start(const idate& d) { cmdldt.begspn = d; }
void spnown::span_length(i32 n) { cmdldt.nspobs = n; }
void spnown::span_end(const idate& d) { armaxy.endspn = d; }
void spnown::span_end_from_length(i32 sp) {
  addate(cmdldt.begspn, sp, cmdldt.nspobs - 1, armaxy.endspn.put());
}
void spnown::model_span_start(const idate& d) { armain.begmdl = d; }
void spnown::model_span_end(const idate& d) { armain.endmdl = d; }
void spnown::outlier_span(const idate& b, const idate& e) {
  armain.bgotl = b;
  armain.endotl = e;
}
void spnown::forecast_leads(i32 n) { fctcmn.nfcst = n; }
void spnown::backcast_leads(i32 n) { fctcmn.nbcst = n; }
void spnown::forecast_exclusion(i32 n) { armain.nfcxcl = n; }
void spnown::prior_factors_start(const idate& d) { adjcmn.bgadj = d; }
void spnown::prior_factors_position(i32 p) { adjcmn.padpos = p; }
void spnown::recount_from_span_start() { armain.nsrsfc = armain.nobs - armain.frstsp + 1; }

void spnown::extend_series(i32 sp, bool ladj) {
  const i32 n = cmdldt.nspobs;
  addate(cmdldt.begspn, sp, -fctcmn.nbcst, fctcmn.bgext.put());
  fctcmn.bgexyr = idate{{fctcmn.bgext(1), 1}};
  // Position 1 of the arrays is the first period of a year, so the padding covers the backcasts
  // and the periods before them in that year. A monthly span from 1990.3 with 12 backcasts has
  // bgext 1989.3 and nyrpad 14, which puts 1990.3 at position 15 when ipr0 is 1.
  fctcmn.nyrpad = fctcmn.nbcst + fctcmn.bgext(2) - 1;
  if (fctcmn.bgext(2) <= 1) {
    fctcmn.nyrpad = fctcmn.nbcst;
    fctcmn.bgexyr.put()(2) = fctcmn.bgext(2);
  }
  armain.frstsp = first_observation(sp);
  armain.nsrsfc = armain.nobs - armain.frstsp + 1;
  fctcmn.nfcstx = fctcmn.nfcst;
  if (!ladj && armain.nfcxcl > 0) {
    fctcmn.nfcstx = fctcmn.nfcst - armain.nfcxcl;
    if (fctcmn.nfcstx < 0) fctcmn.nfcstx = 0;
  }
  fctcmn.nspfc = fctcmn.nfcstx + n;
  fctcmn.nobsfc = armain.nsrsfc < fctcmn.nspfc ? armain.nsrsfc : fctcmn.nspfc;
  fctcmn.nextnd = fctcmn.nspfc + fctcmn.nbcst;
  // Comes last because it reads nspfc, nyrpad and nbcst as set above. Passing nfcstx takes out
  // just the forecasts that nspfc includes, which leaves the n observations.
  setxpt(fctcmn.nfcstx, ladj, armain.nfcxcl);
}

// Only these three fields go back to their defaults; lhiddn keeps its value.
void spnown::passes_to_defaults() {
  const hiddn_t& d = dflt(hiddn);
  hiddn.issap = d.issap;
  hiddn.irev = d.irev;
  hiddn.ixreg = d.ixreg;
}
void spnown::request_sliding_spans() { hiddn.issap = 1; }
void spnown::refuse_sliding_spans() { hiddn.issap = 0; }
void spnown::request_history() {
  // A history state that is already nonzero is kept, so a repeated request cannot set a later
  // stage back to 1.
  if (hiddn.irev == 0) hiddn.irev = 1;
}
void spnown::xreg_mode(bool prior) { hiddn.ixreg = prior ? 2 : 1; }

spnown::tstspn spnown::enter_test_span(i32 sp) {
  tstspn k;
  k.beg0 = cmdldt.begspn;
  k.end0 = armaxy.endspn;
  i32 nb = 0, ne = 0;
  // Positive differences mean that the model span starts later or ends earlier than the span. Zero
  // or negative ones cut nothing, so the span is never widened here.
  dfdate(armain.begmdl, cmdldt.begspn, sp, nb);
  dfdate(armaxy.endspn, armain.endmdl, sp, ne);
  if (nb > 0) {
    cmdldt.begspn = armain.begmdl;
    k.lchg = true;
  }
  if (ne > 0) {
    armaxy.endspn = armain.endmdl;
    k.lchg = true;
  }
  if (k.lchg) count_span(sp);
  // In a span run (issap 2) the place in the series is worked out again even when nothing was cut.
  if (k.lchg || hiddn.issap == 2) place_in_series(first_observation(sp), effective_forecasts());
  return k;
}

void spnown::leave_test_span(const tstspn& k, i32 sp) {
  if (!k.lchg) return;
  i32 ne = 0, nb = 0;
  dfdate(k.end0, armaxy.endspn, sp, ne);
  dfdate(cmdldt.begspn, k.beg0, sp, nb);
  // Copies are needed because setspn takes its dates by reference and writes the same two fields.
  const idate bm = cmdldt.begspn, em = armaxy.endspn;
  setspn(sp, ne, nb, bm, em);
}

spnown::fcerr spnown::enter_forecast_errors() {
  fcerr k;
  k.nfcxcl = armain.nfcxcl;
  // The values must be kept before the first forecast_origin call, which overwrites the count and
  // one of the dates.
  FCERR_SPAN(KEEP_SPAN)
  armain.nfcxcl = 0;
  return k;
}

// Each origin is worked out from the kept span, not from the previous origin, so lags do not add
// up: with 120 observations kept, lag 12 gives 108 whatever lag came before.
void spnown::forecast_origin(const fcerr& k, i32 lag, bool lbcst) {
  cmdldt.nspobs = k.nspobs - lag;
  if (lbcst)
    addate(k.begspn, cmdl.sp, lag, cmdldt.begspn.put());
  else
    addate(k.endspn, cmdl.sp, -lag, armaxy.endspn.put());
}

// The exclusion comes back in both cases, but without a refit the span and the rows of [X:y] stay
// as they are.
void spnown::leave_forecast_errors(const fcerr& k, bool lrefit) {
  if (lrefit) {
    FCERR_SPAN(BACK_SPAN)
  }
  armain.nfcxcl = k.nfcxcl;
}

void spnown::drop_backcasts() {
  fctcmn.nbcst = 0;
  foscmn.pos1ob = foscmn.posfob;
}

void spnown::hide_output(bool on) { hiddn.lhiddn = on; }
// Suspending flips the sign, so 2 becomes -2 and 0 stays 0. Resuming is the same flip, so the two
// calls must alternate: a second suspend would switch the regression on again.
void spnown::xreg_suspend() { hiddn.ixreg = -hiddn.ixreg; }
void spnown::xreg_resume() { hiddn.ixreg = -hiddn.ixreg; }

spnown::mdlcut spnown::enter_model_span(i32 sp, bool lmodel) {
  mdlcut c;
  if (lmodel) {
    dfdate(armain.begmdl, cmdldt.begspn, sp, c.nbeg);
    dfdate(armaxy.endspn, armain.endmdl, sp, c.nend);
    // A model span that reaches beyond the span gives a negative difference. Clamping it to 0 lets
    // the caller hand both counts to setspn, which moves an end only for a positive count.
    if (c.nbeg < 0) c.nbeg = 0;
    if (c.nend < 0) c.nend = 0;
    if (c.nbeg > 0) cmdldt.begspn = armain.begmdl;
    if (c.nend > 0) armaxy.endspn = armain.endmdl;
  }
  count_span(sp);
  if (c.nbeg > 0 || c.nend > 0 || hiddn.issap == 2)
    place_in_series(first_observation(sp), fctcmn.nfcstx);
  {
    i32 n = 0;
    dfdate(cmdldt.begspn, adjcmn.bgadj, sp, n);
    adjcmn.padpos = n + 1;
  }
  return c;
}

void spnown::drop_forecast_positions() {
  // nfcst itself stays, so later stages can still read the number of forecasts asked for.
  if (fctcmn.nfcst > 0) {
    foscmn.posffc = foscmn.poslob;
    if (fctcmn.nfcstx > 0) fctcmn.nfcstx = 0;
  }
}

void spnown::refuse_history() { hiddn.irev = 0; }

// Only the dates are cut here; nspobs and the place in the series stay as they were until
// regression_span_positions works them out.
spnown::mdlcut spnown::enter_regression_span(i32 sp, const idate& xspnb, const idate& xspne) {
  mdlcut c;
  if (xspnb(1) != notset) {
    dfdate(xspnb, cmdldt.begspn, sp, c.nbeg);
    if (c.nbeg > 0) cmdldt.begspn = xspnb;
  }
  if (xspne(1) != notset) {
    dfdate(armaxy.endspn, xspne, sp, c.nend);
    if (c.nend > 0) armaxy.endspn = xspne;
  }
  if (c.nbeg < 0) c.nbeg = 0;
  if (c.nend < 0) c.nend = 0;
  return c;
}

// Both records are kept even when nothing is widened, because leave_regression_span copies them
// back without looking at lext. The span's own positions posfob and poslob do not move; only the
// outer ones do.
void spnown::widen_for_regression(xrgext& k, bool iterc, i32 nfcxr, i32 nbcxr) {
  copy(k.fc, fctcmn);
  copy(k.fo, foscmn);
  k.lext = iterc && (nfcxr > 0 || nbcxr > 0);
  if (!k.lext) return;
  foscmn.pos1ob = foscmn.posfob - nbcxr;
  foscmn.posffc = foscmn.poslob + nfcxr;
  fctcmn.nspfc = nfcxr + cmdldt.nspobs;
  fctcmn.nextnd = nfcxr + nbcxr + cmdldt.nspobs;
  fctcmn.nfcst = nfcxr;
  fctcmn.nbcst = nbcxr;
}

void spnown::regression_span_positions(i32 sp, bool cut) {
  count_span(sp);
  if (cut || hiddn.issap == 2) {
    // the observations to the series end are not recounted here
    armain.frstsp = first_observation(sp);
    const i32 a = armain.nobs - armain.frstsp + 1, b = effective_forecasts() + cmdldt.nspobs;
    fctcmn.nobsfc = a < b ? a : b;
  }
}

void spnown::leave_regression_span(const xrgext& k, i32 sp, i32 nend, i32 nbeg,
                                   const idate& xspnb, const idate& xspne) {
  // The records go back before setspn runs, because setspn works out nobsfc from the restored
  // nfcst. In the other order the copy would overwrite its result.
  copy(fctcmn, k.fc);
  copy(foscmn, k.fo);
  if (nbeg > 0 || nend > 0) setspn(sp, nend, nbeg, xspnb, xspne);
}

void spnown::leave_regression_extension(const xrgext& k) {
  if (!k.lext) return;
  copy(fctcmn, k.fc);
  copy(foscmn, k.fo);
}

void spnown::span_from_extension(i32 leads) { cmdldt.nspobs = fctcmn.nspfc - leads; }

void spnown::composite_extension(i32 nf, i32 nb, i32 p1, i32 pe, i32 n, const idate& begspn,
                                 i32 sp) {
  foscmn.pos1ob = p1;
  foscmn.posffc = pe;
  fctcmn.nfcst = nf;
  fctcmn.nbcst = nb;
  // nspfc must be set before nextnd, which adds the backcasts to it: n 120 with 12 forecasts and
  // 12 backcasts gives 132 and then 144.
  fctcmn.nspfc = fctcmn.nfcst + n;
  fctcmn.nextnd = fctcmn.nspfc + fctcmn.nbcst;
  addate(begspn, sp, -fctcmn.nbcst, fctcmn.bgext.put());
}

spnown::extcut spnown::drop_extension() {
  extcut k;
  // The fields are kept before the test and the zeroing. With neither forecasts nor backcasts lcut
  // stays false, and restore_extension then does nothing.
  EXTCUT_SPAN(KEEP_SPAN)
  k.lcut = fctcmn.nfcst > 0 || fctcmn.nbcst > 0;
  if (k.lcut) {
    fctcmn.nfcst = 0;
    fctcmn.nbcst = 0;
    fctcmn.nfcstx = 0;
    foscmn.pos1ob = foscmn.posfob;
    foscmn.posffc = foscmn.poslob;
    fctcmn.nspfc = cmdldt.nspobs;
    fctcmn.nextnd = cmdldt.nspobs;
  }
  return k;
}

void spnown::restore_extension(const extcut& k) {
  if (!k.lcut) return;
  EXTCUT_SPAN(BACK_SPAN)
  fctcmn.nfcstx = fctcmn.nfcst;
}

spnown::regcut spnown::cut_to_regression_span(const idate& xspne, i32 sp) {
  regcut k;
  // The counts are kept here but not changed: only the end date and the last positions move below.
  // A span ending 2000.12 with xspne 2000.9 gives nfc 3, so poslob drops by 3.
  REGCUT_SPAN(KEEP_SPAN)
  if (xspne(1) != notset) dfdate(armaxy.endspn, xspne, sp, k.nfc);
  if (k.nfc > 0) {
    foscmn.poslob = foscmn.poslob - k.nfc;
    foscmn.posffc = foscmn.poslob;
    armaxy.endspn = xspne;
  } else {
    // A regression span that ends after the span gives a negative difference, which is stored as 0
    // so that periods() reports no cut.
    k.nfc = 0;
  }
  return k;
}

void spnown::put_back_regression_span(const regcut& k, const extcut& e, const idate& xspne,
                                      i32 sp) {
  if (k.nfc <= 0) return;
  // The end date is not among the kept fields; it is rebuilt by adding the cut periods to xspne,
  // so the caller must pass the same xspne as for the cut.
  addate(xspne, sp, k.nfc, armaxy.endspn.put());
  foscmn.poslob = foscmn.poslob + k.nfc;
  foscmn.posffc = e.lcut ? e.posffc : foscmn.poslob.val();
  REGCUT_SPAN(BACK_SPAN)
}

void spnown::xreg_first_pass_done() {
  // A mode that is off (0) or suspended (negative) is left alone.
  if (hiddn.ixreg > 0) hiddn.ixreg = 3;
}

i32 spnown::xreg_off() {
  const i32 m = hiddn.ixreg;
  hiddn.ixreg = 0;
  return m;
}

void spnown::xreg_on(i32 mode) { hiddn.ixreg = mode; }

void spnown::frame_year_padding(i32 n) { fctcmn.nyrpad = n; }

void spnown::enter_sliding_spans() { hiddn.issap = 2; }

void spnown::enter_sliding_span(i32 len, i32 ny, i32 iper1, bool ladj) {
  // The forecasts are read from the old positions, so this must come before setxpt overwrites
  // them.
  fctcmn.nfcst = foscmn.posffc - foscmn.poslob;
  if (fctcmn.nfcst < 0) fctcmn.nfcst = 0;
  const i32 nb = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
  cmdldt.nspobs = len;
  fctcmn.nspfc = fctcmn.nfcst + len;
  fctcmn.nextnd = nb + fctcmn.nfcst + len;
  setxpt(fctcmn.nfcst, ladj, armain.nfcxcl);
  idate b{}, e{};
  // setxpt has just set posfob, and position 1 is the first period of year bgexyr(1), so whole
  // years are counted from there: posfob 15 with ny 12 gives 14 / 12 = 1, the following year.
  b(1) = fctcmn.bgexyr(1) + (foscmn.posfob - 1) / ny;
  b(2) = iper1;
  addate(b, ny, len - 1, e);
  cmdldt.begspn = b;
  armaxy.endspn = e;
  place_in_series(first_observation(ny), effective_forecasts());
  armain.begmdl = b;
  armain.endmdl = e;
  if (armalg.ltstao || armalg.ltstls || armalg.ltsttc) outlier_span(b, e);
}

void spnown::leave_sliding_spans() { hiddn.issap = 3; }
void spnown::end_sliding_spans() { hiddn.issap = 0; }
void spnown::enter_history() { hiddn.irev = 4; }

// The forecast settings take the main run's values, while positions and lengths use the nfc and
// nbc in use. The span start does not move, so nsrsfc still holds. With posfob 15 and t 100, len
// is 86; with nfc 12, nspfc is 98 and posffc 112.
void spnown::enter_history_run(i32 t, i32 nfc0, i32 nbc0, i32 nfx0, i32 nfc, i32 nbc,
                               i32 nper) {
  fctcmn.nfcst = nfc0;
  fctcmn.nbcst = nbc0;
  fctcmn.nfcstx = nfx0;
  foscmn.poslob = t;
  foscmn.posffc = t + nfc;
  const i32 len = t - foscmn.posfob + 1;
  cmdldt.nspobs = len;
  fctcmn.nspfc = len + nfc;
  {
    // The exclusion is taken from the observations and forecasts together, unlike in
    // effective_forecasts: 86 + 12 - 3 gives 95, and the floor of 0 applies to the whole sum.
    i32 f = len + nfc - armain.nfcxcl;
    if (f < 0) f = 0;
    fctcmn.nobsfc = armain.nsrsfc < f ? armain.nsrsfc.val() : f;
  }
  fctcmn.nextnd = fctcmn.nspfc + nbc;
  addate(cmdldt.begspn, nper, t - foscmn.posfob, armaxy.endspn.put());
}

void spnown::leave_history() { hiddn.irev = 5; }

}  // namespace tvka
