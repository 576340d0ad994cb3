// The AICC tests of the regARIMA model: whether the trading-day regressors
// (tdaic), the user-defined regressors (usraic) and an Easter regressor,
// with which window (easaic), belong in the model, and the regressors of
// the variants they try (addaic).
//
// A variant with regressors is preferred only when AICC(without) >
// AICC(with) + aictst.aicdiff.  A fit whose AICC cannot be computed never
// wins a comparison: its AICC stands above every value, and the test
// writes a note.  While the test's table (atscd) is not printed its fits
// run hidden.
#pragma once

#include <initializer_list>

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// What the three tests share, filled by the caller.  The in/out fields are
// pointers to the caller's values.
struct aicreq {
  fvec<double> trnsrs;     // the transformed series of the fits
  fvec<double> a;          // out: the residuals of the last fit
  i32* nefobs = nullptr;   // out: its effective observations
  i32* na = nullptr;       // out: the number of residuals
  bool* laicer = nullptr;  // out: a fit failed
  bool litr = false;       // the iterations of the final re-estimation printed
  i32 atscd = 0;           // the test's table
  i32 lkfcd = 0;           // the likelihood-formula table
  i32 svlcd = 0;           // the log statistic (0: none)
  i32 idgnlv = 0;          // the diagnostics level
};

// The trading-day test.  The series q.trnsrs is rebuilt when the
// length-of-period treatment changes.  nchg (out): 0 the model's
// trading-day state is unchanged, 1 trading day removed, 2 added; ltrend:
// the adjustment type is trend.
void tdaic(const aicreq& q, i32& nchg, bool ltrend);
// The Easter test over the candidates aictst.easwin (the first 0, no
// Easter); the chosen window in aictst.eswbst.
void easaic(const aicreq& q);
// The user-regressor test.
void usraic(const aicreq& q);

// The report of a failed fit of an AIC test within the automatic
// modelling: the error lines of the procedure in force (automdl, or
// pickmdl's naming the test: 't' trading day, 'e' Easter, 'u' user), then
// the engine's report of the estimation error.
void aicfrp(i32 nefobs, char test);

// Adds the regressors of a tested variant: in Easter mode (leas) the
// regressor "Easter[w]" (kind 0, regtyp 10) or "StatCanEaster[w - kind]"
// (kind > 0, regtyp 29) for window w; otherwise the trading-day group of
// variant (1 td, 2 tdnolpyear, 3 tdstock, 4 td1coef, 5 td1nolpyear; 0
// nothing) in its full-span or change-of-regime forms (regime date rgmdat,
// year notset for none; kind rgmkind).
void addaic(i32 stkday, const idate& rgmdat, i32 rgmkind, i32 w, i32 sp, i32 variant, bool leas,
            i32 kind);

// Closes the accessible-output markup of a log section left early.
void insend(i32 unit, const char* key, i32 nkey);

// What the AIC tests of the regressors and the transformation test share.
//
// An estimation error code (cmdldt.ierr) that fails a fit of an AIC test:
// 2, 3 (singular regression matrix), 5 (maximum iterations), 9, 10, 14
// (tolerance not above machine precision) or negative.
bool fit_failed(i32 ierr);
// Every free ARMA coefficient estimated from its start (dnotst) when the
// arima spec gave no values (cmdl.liniv false).
void fresh_arma_start();
// The heading of a fit's likelihood statistics in the main output, unless
// the pass is hidden: two empty lines and hdr, under the markup key mkey.
void print_fit_heading(const char* mkey, const char* hdr);
// The AICC v to the diagnostics file under key, in exponent form (29
// characters, 15 decimals); an AICC that could not be computed is not
// keyed.
void key_aicc(const char* key, double v);
// The verdict of an AIC comparison in the main output, under the markup
// key mkey: two empty lines, "   *****   AICC (with aicdiff=" margin
// ") prefers " what, then the lines after.
void print_aic_verdict(const char* mkey, double margin, const char* what,
                       std::initializer_list<const char*> after = {});

}  // namespace tvka
