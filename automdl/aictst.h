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

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The trading-day test.  trnsrs: the transformed series of the fits
// (rebuilt when the length-of-period treatment changes); a, na, nefobs: the
// residuals and effective observations of the last fit; laicer (out): a
// fit failed; litr: the iterations of the final re-estimation printed;
// atscd, lkfcd, svlcd: the test's table, the likelihood-formula table and
// the log statistic (0: none); nchg (out): 0 the model's trading-day state
// is unchanged, 1 trading day removed, 2 added; ltrend: the adjustment type
// is trend.
void tdaic(fvec<double> trnsrs, fvec<double> a, i32& nefobs, i32& na, i32 frstry, bool& laicer,
           bool litr, i32 atscd, i32 lkfcd, i32 svlcd, i32 idgnlv, bool lhiddn, i32& nchg,
           bool ltrend);
// The Easter test over the candidates aictst.easwin (the first 0, no
// Easter); the chosen window in aictst.eswbst.
void easaic(fvec<double> trnsrs, fvec<double> a, i32& nefobs, i32& na, i32 frstry, bool& laicer,
            bool litr, i32 atscd, i32 lkfcd, i32 svlcd, i32 idgnlv, bool lhiddn);
// The user-regressor test.
void usraic(fvec<double> trnsrs, fvec<double> a, i32& nefobs, i32& na, i32 frstry, bool& laicer,
            bool litr, i32 atscd, i32 lkfcd, i32 svlcd, i32 idgnlv, bool lhiddn);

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

}  // namespace tvka
