// The span and the pass state, and their one owner (spnown).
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

class spnown {
  // A whole record of the span, copied (a record with a spnfld has no copy
  // assignment of its own).
  template <class T>
  static void copy(T& to, const T& from);

 public:
  // The span before the automatic transformation test cut it to the model
  // span (enter_test_span), to put back after the test.
  class tstspn {
   public:
    const idate& start() const { return beg0; }
    bool cut() const { return lchg; }

   private:
    friend class spnown;
    idate beg0{}, end0{};
    bool lchg = false;
  };
  static tstspn enter_test_span(i32 sp);
  static void leave_test_span(const tstspn& k, i32 sp);

  // What the forecast-error diagnostic changes of the span while it fits
  // the model over shorter spans, to put back after it.
  class fcerr {
    friend class spnown;
    i32 nfcxcl = 0, nspobs = 0, nrxy = 0;
    idate begspn{}, endspn{}, bgrxy{};
  };
  static fcerr enter_forecast_errors();
  static void forecast_origin(const fcerr& k, i32 lag, bool lbcst);
  static void leave_forecast_errors(const fcerr& k, bool lrefit);

  // The periods the model span leaves out of the span at its start and at
  // its end.
  struct mdlcut {
    i32 nbeg = 0, nend = 0;
  };
  static mdlcut enter_model_span(i32 sp, bool lmodel);

  // The extension of the span as the irregular regression of an iteration
  // found it, put back after it.
  class xrgext {
    friend class spnown;
    fctcmn_t fc{};
    foscmn_t fo{};
    bool lext = false;
  };
  static mdlcut enter_regression_span(i32 sp, const idate& xspnb, const idate& xspne);
  static void widen_for_regression(xrgext& k, bool iterc, i32 nfcxr, i32 nbcxr);
  static void regression_span_positions(i32 sp, bool cut);
  static void leave_regression_span(const xrgext& k, i32 sp, i32 nend, i32 nbeg,
                                    const idate& xspnb, const idate& xspne);
  static void narrow_from_regression(const xrgext& k);
  static void drop_forecast_positions();
  static void refuse_history();
  // The forecast and backcast extension as it was before drop_extension.
  class extcut {
    friend class spnown;
    i32 nfcst = 0, nbcst = 0, nspfc = 0, nextnd = 0, pos1ob = 0, posffc = 0;
    bool lcut = false;
  };
  static extcut drop_extension();
  static void restore_extension(const extcut& k);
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
  static regcut cut_to_regression_span(const idate& xspne, i32 sp);
  static void put_back_regression_span(const regcut& k, const extcut& e, const idate& xspne,
                                       i32 sp);
  static void xreg_first_pass_done();
  static i32 xreg_off();
  static void xreg_on(i32 mode);
  static void drop_backcasts();
  static void frame_year_padding(i32 n);
  static void enter_sliding_spans();
  static void enter_sliding_span(i32 len, i32 ny, i32 iper1, bool ladj);
  static void leave_sliding_spans();
  static void end_sliding_spans();
  static void enter_history();
  static void enter_history_run(i32 t, i32 nfc0, i32 nbc0, i32 nfx0, i32 nfc, i32 nbc, i32 nper);
  static void leave_history();
  static void hide_output(bool on);
  static void xreg_suspend();
  static void xreg_resume();
  static void setxpt(i32 nlfc, bool ladj, i32 nfcxcl);
  static void xy_rows(const idate& first, i32 n);
  static void setspn(i32 sp, i32 nend, i32 nbeg, const idate& begmdl, const idate& endmdl);
  static void drop_forecasts(bool ladj);
  static void back_from_sliding_spans(const ssrv2_t& v, bool ladj);
  // spec
  static void series_start(const idate& d);
  static void series_length(i32 n);
  static void span_start(const idate& d);
  static void span_length(i32 n);
  static void span_end(const idate& d);
  static void span_end_from_length(i32 sp);
  static void model_span_start(const idate& d);
  static void model_span_end(const idate& d);
  static void outlier_span(const idate& b, const idate& e);
  static void forecast_leads(i32 n);
  static void backcast_leads(i32 n);
  static void forecast_exclusion(i32 n);
  static void prior_factors_start(const idate& d);
  static void prior_factors_position(i32 p);
  static void recount_from_span_start();
  static void extend_series(i32 sp, bool ladj);
  static void passes_to_defaults();
  static void request_sliding_spans();
  static void refuse_sliding_spans();
  static void request_history();
  static void xreg_mode(bool prior);
  static void span_from_extension(i32 leads);
  static void composite_extension(i32 nf, i32 nb, i32 p1, i32 pe, i32 n, const idate& begspn,
                                  i32 sp);
  static void align_with_accumulators(i32 posfob, i32 poslob, const idate& bgexyr,
                                      const idate& begspn, i32 sp);
};

}  // namespace tvka
