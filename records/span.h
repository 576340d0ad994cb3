// The span and the pass state, and their one owner (spnown).
//
// The span state is where the analysed span lies: the series and its span
// (armain.begsrs, nobs, frstsp, nsrsfc; cmdldt.begspn, nspobs;
// armaxy.endspn), the model and outlier spans (armain.begmdl, endmdl,
// bgotl, endotl), the forecast extension (fctcmn, armain.nfcxcl), the
// positions in the series arrays (foscmn), the rows of [X:y] (armaxy.bgrxy,
// nrxy) and the place of the prior factors (adjcmn.bgadj, padpos).  The
// pass state is which pass runs: the sliding spans (hiddn.issap), the
// history (hiddn.irev), the irregular regression (hiddn.ixreg) and the
// hidden passes (hiddn.lhiddn).  The spec reading, the engine, the stages
// and the analyses all move them; each field is a spnfld (util/spnfld.h),
// which every folder reads as it reads any field and only spnown writes,
// through the operations below, named for what the stage does (cut to the
// regression span and put it back, drop the forecasts, enter a history
// run).  A write anywhere else does not compile, and the test of the
// writes (tests/util/spnfld_test.cpp) fails on one, as the floor test
// fails on an include of a higher floor.
//
// The state belongs to one run by construction: its records are run
// records (the registry resets them for each run) and its fields of the
// carried record hiddn are reset with them (TVKA_SPANF below feeds the
// registry's reset of a run).
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"
#include "util/spnfld.h"

namespace tvka {

// Positions of the span inside the year-aligned series arrays.
struct foscmn_t {
  spnfld<i32> pos1ob{0};  // first position, backcasts included
  spnfld<i32> posfob{0};  // first observation of the span
  spnfld<i32> poslob{0};  // last observation of the span
  spnfld<i32> posffc{0};  // last position with forecasts
};
extern foscmn_t foscmn;

// The forecast spec and the extended series.
// Forecasts, backcasts, the start of the extended series and its year
// padding.
struct fctcmn_t {
  spnfld<i32> nfcst{notset};  // maxlead
  spnfld<i32> nbcst{notset};  // maxback
  spnfld<idate> bgext{};
  spnfld<idate> bgexyr{};  // first period of the year in which the extended series
                           // starts: the date of position 1 of the series arrays
  spnfld<i32> nyrpad{0};
  spnfld<i32> nobsfc{0};
  spnfld<i32> nspfc{0};
  spnfld<i32> nextnd{0};
  spnfld<i32> nfcstx{0};
};
extern fctcmn_t fctcmn;

// X(record, field): every field of the span and pass state, the fields
// that spnown alone writes (each a spnfld).  The registry takes from this
// list the fields of carried records that the reset of each run brings
// back, and the bytes its copy of a record leaves (reccpy); the tests take
// from it the fields whose writes they look for.
#define TVKA_SPANF(X)                                                         \
  X(foscmn, pos1ob) X(foscmn, posfob) X(foscmn, poslob) X(foscmn, posffc)     \
  X(fctcmn, nfcst) X(fctcmn, nbcst) X(fctcmn, bgext) X(fctcmn, bgexyr)        \
  X(fctcmn, nyrpad) X(fctcmn, nobsfc) X(fctcmn, nspfc) X(fctcmn, nextnd)      \
  X(fctcmn, nfcstx)                                                           \
  X(hiddn, issap) X(hiddn, irev) X(hiddn, ixreg) X(hiddn, lhiddn)             \
  X(cmdldt, begspn) X(cmdldt, nspobs)                                         \
  X(armain, nobs) X(armain, bgotl) X(armain, endotl) X(armain, nfcxcl)        \
  X(armain, begsrs) X(armain, frstsp) X(armain, begmdl) X(armain, endmdl)     \
  X(armain, nsrsfc)                                                           \
  X(armaxy, endspn) X(armaxy, bgrxy) X(armaxy, nrxy)                          \
  X(adjcmn, padpos) X(adjcmn, bgadj)

struct ssrv2_t;

// The owner of the span and pass state: its one writer.  Every operation
// below is named for what a stage does to the span; the fields it writes
// are listed with it.  The stages read the records as they always have
// (foscmn.posfob, cmdldt.nspobs, hiddn.irev).  Where a stage changes the
// span for a while and puts it back, the operation that changes it returns
// what it changed, in a value only spnown reads, and the stage hands that
// value to the operation that puts it back.
class spnown {
  // A whole record of the span, copied (a record with a spnfld has no copy
  // assignment of its own).
  template <class T>
  static void copy(T& to, const T& from);
  // The span's observations (cmdldt.nspobs) from its start and end dates.
  static void count_span(i32 sp);
  // The place in the series of the span's first observation (cmdldt.begspn
  // from armain.begsrs), 1 at the series start.
  static i32 first_observation(i32 sp);
  // The forecasts that extend the span's observations: fctcmn.nfcst less
  // the ones excluded (armain.nfcxcl), at least 0.
  static i32 effective_forecasts();
  // The span's place in the series: its first observation there
  // (armain.frstsp), its observations to the series end (armain.nsrsfc)
  // and with nfx forecasts, no more than those (fctcmn.nobsfc).
  static void place_in_series(i32 frstsp, i32 nfx);

 public:
  // ---- What the specs give: the series, the span, the model and outlier
  // spans, the forecasts and the prior factors.

  // The series start (armain.begsrs) and its observations (armain.nobs).
  static void series_start(const idate& d);
  static void series_length(i32 n);
  // The span's start (cmdldt.begspn), observations (cmdldt.nspobs) and end
  // (armaxy.endspn); span_end_from_length: the end nspobs - 1 periods after
  // the start (period sp).
  static void span_start(const idate& d);
  static void span_length(i32 n);
  static void span_end(const idate& d);
  static void span_end_from_length(i32 sp);
  // The model span's start and end as given (armain.begmdl, armain.endmdl).
  static void model_span_start(const idate& d);
  static void model_span_end(const idate& d);
  // The span of the outlier search (armain.bgotl, armain.endotl).
  static void outlier_span(const idate& b, const idate& e);
  // The forecasts (maxlead, fctcmn.nfcst), the backcasts (maxback,
  // fctcmn.nbcst) and the observations left out of the forecasts (exclude,
  // armain.nfcxcl).
  static void forecast_leads(i32 n);
  static void backcast_leads(i32 n);
  static void forecast_exclusion(i32 n);
  // The date of the first combined prior factor (adjcmn.bgadj) and the
  // place in them of the span start (adjcmn.padpos).
  static void prior_factors_start(const idate& d);
  static void prior_factors_position(i32 p);

  // ---- The positions of the span in the series arrays.

  // Fills foscmn from fctcmn and lzero: nlfc forecasts are left out of the
  // span length; without an adjustment (ladj false) the last position with
  // forecasts drops the nfcxcl excluded observations, never before the
  // span's last observation.
  static void setxpt(i32 nlfc, bool ladj, i32 nfcxcl);
  // The extended series of the run, as the cross-checks set it up: its
  // start (fctcmn.bgext) and year (bgexyr, nyrpad), the span's place in the
  // series (armain.frstsp, nsrsfc), the effective forecasts (nfcstx, the
  // excluded observations dropped without an adjustment), the lengths
  // (nspfc, nobsfc, nextnd) and the positions (setxpt).  lzero.ipr0 is set
  // first.
  static void extend_series(i32 sp, bool ladj);
  // The observations from the span start to the series end (armain.nsrsfc).
  static void recount_from_span_start();
  // The span's observations: the extended span less leads (cmdldt.nspobs).
  static void span_from_extension(i32 leads);
  // The rows of [X:y]: the date of the first (armaxy.bgrxy) and their
  // number (armaxy.nrxy), as the regression matrix is built or put back.
  static void xy_rows(const idate& first, i32 n);
  // The span positions after the model span (which ended nend periods
  // before and started nbeg after the series span, the model span
  // begmdl..endmdl) is widened back: the span's dates and observations
  // (cmdldt.begspn, armaxy.endspn, cmdldt.nspobs), its first position in
  // the series (armain.frstsp), the observations with the forecasts
  // (fctcmn.nobsfc, armain.nsrsfc) and the position of the prior adjustment
  // (adjcmn.padpos), from the series (armain.begsrs, armain.nobs), the leads
  // (fctcmn.nfcst, armain.nfcxcl) and the start of the prior adjustment
  // (adjcmn.bgadj).
  static void setspn(i32 sp, i32 nend, i32 nbeg, const idate& begmdl, const idate& endmdl);

  // ---- The forecast and backcast extension.

  // No forecasts or backcasts for the rest of the run (fctcmn.nfcst,
  // nbcst, nfcstx to 0) and the positions again (setxpt, the forecasts
  // they had left out of the span length).
  static void drop_forecasts(bool ladj);
  // No backcasts (fctcmn.nbcst 0, foscmn.pos1ob the first observation).
  static void drop_backcasts();
  // No forecast positions, the forecasts kept (no model was chosen): the
  // last position with forecasts is the span's last, nfcstx 0.
  static void drop_forecast_positions();
  // The extension as it was before drop_extension.
  class extcut {
    friend class spnown;
    i32 nfcst = 0, nbcst = 0, nspfc = 0, nextnd = 0, pos1ob = 0, posffc = 0;
    bool lcut = false;
  };
  // The span without its forecasts and backcasts for a while (the first
  // pass of the irregular regression), and the extension back: the
  // forecasts and backcasts, the lengths and the outer positions as they
  // were, the effective forecasts all the forecasts.
  static extcut drop_extension();
  static void restore_extension(const extcut& k);

  // ---- The model span.

  // The periods the model span (or the regression span) leaves out of the
  // span at its start and at its end.
  struct mdlcut {
    i32 nbeg = 0, nend = 0;
  };
  // The span of the regARIMA stage: cut to the model span when a model is
  // estimated (lmodel), its observations, its place in the series and its
  // observations with the effective forecasts (after a cut, or in a span
  // run), and the place of the prior factors.  The stage widens it back
  // with setspn.
  static mdlcut enter_model_span(i32 sp, bool lmodel);
  // The span before the automatic transformation test cut it to the model
  // span.
  class tstspn {
   public:
    const idate& start() const { return beg0; }
    bool cut() const { return lchg; }

   private:
    friend class spnown;
    idate beg0{}, end0{};
    bool lchg = false;
  };
  // The span of the automatic transformation test: cut to the model span,
  // with its observations, place in the series and observations with the
  // forecasts (the excluded ones left out); and the span back after it.
  static tstspn enter_test_span(i32 sp);
  static void leave_test_span(const tstspn& k, i32 sp);

  // ---- The span of the irregular regression.

  // The span as it was before cut_to_regression_span, and the periods cut.
  class regcut {
   public:
    i32 periods() const { return nfc; }

   private:
    friend class spnown;
    i32 nfc = 0;
    i32 nspobs = 0, frstsp = 0, nobsfc = 0, nsrsfc = 0, padpos = 0;
    idate bgadj{};
  };
  // The first pass's span: the adjustment span cut at the end of the
  // regression span (xspne, unless not set) and put back, its end and last
  // positions, with the model's span counts as they were before the cut
  // (the regression of the pass sets them over the cut span, and the model
  // stage after the pass must see the whole span).  e: the extension the
  // pass dropped, whose last position comes back with the span.
  static regcut cut_to_regression_span(const idate& xspne, i32 sp);
  static void put_back_regression_span(const regcut& k, const extcut& e, const idate& xspne,
                                       i32 sp);
  // The extension of the span as the regression of an iteration found it.
  class xrgext {
    friend class spnown;
    fctcmn_t fc{};
    foscmn_t fo{};
    bool lext = false;
  };
  // The regression of one B or C iteration (lntmdl): the span cut to the
  // regression span xspnb..xspne (an end not set, or outside the span,
  // leaves the span's); then the extension kept and, in the C iteration
  // (iterc) with forecasts or backcasts of the regression, widened for them
  // (nfcxr, nbcxr); the cut span's observations and, after a cut or in a
  // span run, its place in the series; and the span back: the whole
  // extension and, after a cut, the span widened back to the model span
  // (leave_regression_span, when the iteration has no regression), or the
  // extension of the C iteration alone (leave_regression_extension).
  static mdlcut enter_regression_span(i32 sp, const idate& xspnb, const idate& xspne);
  static void widen_for_regression(xrgext& k, bool iterc, i32 nfcxr, i32 nbcxr);
  static void regression_span_positions(i32 sp, bool cut);
  static void leave_regression_span(const xrgext& k, i32 sp, i32 nend, i32 nbeg,
                                    const idate& xspnb, const idate& xspne);
  static void leave_regression_extension(const xrgext& k);

  // ---- The forecast-error diagnostic.

  // What the diagnostic changes of the span while it fits the model over
  // shorter spans.
  class fcerr {
    friend class spnown;
    i32 nfcxcl = 0, nspobs = 0, nrxy = 0;
    idate begspn{}, endspn{}, bgrxy{};
  };
  // The diagnostic begins: no observation is excluded from the forecasts.
  // An origin lag periods back: the span ends lag periods earlier, or for
  // the backcasts (lbcst) starts lag periods later.  The diagnostic ends:
  // the exclusion back, and after refits (lrefit) the span and the rows of
  // [X:y].
  static fcerr enter_forecast_errors();
  static void forecast_origin(const fcerr& k, i32 lag, bool lbcst);
  static void leave_forecast_errors(const fcerr& k, bool lrefit);

  // ---- The composite.

  // The extension of the composite's own run: nf forecasts and nb
  // backcasts around a span of n observations, the outer positions p1 and
  // pe, the extended series' start nb periods before begspn.
  static void composite_extension(i32 nf, i32 nb, i32 p1, i32 pe, i32 n, const idate& begspn,
                                  i32 sp);
  // The composite run's span at the accumulators' positions posfob..poslob,
  // the year of its extended series bgexyr (agrxpt).
  static void align_with_accumulators(i32 posfob, i32 poslob, const idate& bgexyr,
                                      const idate& begspn, i32 sp);

  // ---- The sliding spans and the history (hiddn.issap, hiddn.irev).

  // The sliding spans: requested by their spec (issap 1), refused (0), the
  // span runs begun (2) and done (3), and the analysis ended by run control
  // (0), so that the history that follows runs as on the main run.
  static void request_sliding_spans();
  static void refuse_sliding_spans();
  static void enter_sliding_spans();
  static void leave_sliding_spans();
  static void end_sliding_spans();
  // The year padding of the spans' frame (fctcmn.nyrpad).
  static void frame_year_padding(i32 n);
  // The run of one span of len observations starting at period iper1 (ny
  // periods a year): the forecasts the main run's positions hold, the
  // lengths and positions (setxpt: lzero.ipr0 is set first), the span's
  // dates, its place in the series and its observations with the
  // forecasts, the model span the span, and the outlier span too when
  // outliers are searched.
  static void enter_sliding_span(i32 len, i32 ny, i32 iper1, bool ladj);
  // The span the history starts from, back after the sliding spans (rv2ss,
  // from the state ss2rv kept): the span's observations, dates and
  // positions, its model span and the irregular-regression state.
  static void back_after_sliding_spans(const ssrv2_t& v, bool ladj);
  // The history: requested by its spec (irev 1 unless already set),
  // refused (0), its runs begun (4) and done (5).
  static void request_history();
  static void refuse_history();
  static void enter_history();
  static void leave_history();
  // The history's run ending at position t (nper periods a year): the main
  // run's forecast settings (nfc0, nbc0, nfx0), the span's end and
  // observations, the forecasts and backcasts in use (nfc, nbc) and the
  // span's end date.
  static void enter_history_run(i32 t, i32 nfc0, i32 nbc0, i32 nfx0, i32 nfc, i32 nbc, i32 nper);

  // ---- The passes (hiddn.lhiddn, hiddn.ixreg).

  // The pass state of a run before its spec is read: the analyses and the
  // irregular regression off.
  static void passes_to_defaults();
  // Whether what the passes print and save is hidden (hiddn.lhiddn).
  static void hide_output(bool on);
  // The irregular regression on, as a prior adjustment with a first pass
  // (prior, hiddn.ixreg 2) or within the iterations (1); its first pass
  // done (3, when on).
  static void xreg_mode(bool prior);
  static void xreg_first_pass_done();
  // The irregular regression suspended (its mode negative) and resumed.
  static void xreg_suspend();
  static void xreg_resume();
  // The irregular regression off for a while (the indirect composite
  // adjustment), its mode returned, and on again in that mode.
  static i32 xreg_off();
  static void xreg_on(i32 mode);
};

}  // namespace tvka
