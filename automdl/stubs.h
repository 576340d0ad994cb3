// The routines of automatic modelling, automatic outlier identification,
// the AIC tests and the forecast-error diagnostic that the regARIMA stage
// calls, before those procedures are built.  Each stands under its final
// name, prints nothing and claims no result it did not compute; it is
// deleted when its procedure lands.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Whether the AIC tests choose between models in this version.  They do
// not: the tests only estimate the model as it is given, and the stage
// reports no verdict of theirs.
constexpr bool aicbld = false;

// The automatic outlier search over the outlier span.  Not built: no
// outlier is added and the model is left as it was estimated.
void idotlr(bool ltstao, bool ltstls, bool ltsttc, bool laddon, farr<double, 1, 3>& otlcv,
            double almost, const idate& bgotl, const idate& endotl, fvec<double> a, i32& na,
            i32& nefobs, bool lestim, i32 mxiter, i32 mxnlit, bool& laicer,
            fvec<double> trnsrs, i32 nobsfc, i32 nfcst, bool lotsmp, bool& lfcerr, i32 otscd,
            i32 oitcd, i32 ftscd, bool lgraf, bool ldiag);
// The heading of the outlier search.  Not built: writes nothing.
void prothd(const idate& bgotl, const idate& endotl, bool ltstao, bool ltstls, bool ltsttc,
            bool laddon, const farr<double, 1, 3>& otlcv);
// The AIC tests of trading day, Easter and the user regressors.  Not
// built: each estimates the model as it stands (the test's own estimation),
// changes nothing (nchg 0) and sets laicer when that estimation failed.
void tdaic(fvec<double> trnsrs, fvec<double> a, i32& nefobs, i32& na, i32 frstry, bool& laicer,
           bool litr, i32 atscd, i32 lkfcd, i32 svlcd, i32 idgnlv, bool lhiddn, i32& nchg,
           bool ltrend);
void easaic(fvec<double> trnsrs, fvec<double> a, i32& nefobs, i32& na, i32 frstry, bool& laicer,
            bool litr, i32 atscd, i32 lkfcd, i32 svlcd, i32 idgnlv, bool lhiddn);
void usraic(fvec<double> trnsrs, fvec<double> a, i32& nefobs, i32& na, i32 frstry, bool& laicer,
            bool litr, i32 atscd, i32 lkfcd, i32 svlcd, i32 idgnlv, bool lhiddn);
// The average absolute percentage errors of the forecasts of the last three
// years.  Not built: the errors are not computed and lok is false.
void amdfct(fvec<const double> trnsrs, farr<double, 1, 4>& mape, i32 nobsfc, i32 nfcst,
            bool lbcst, bool& lok, bool lpick);
// Their table.  Not built: writes nothing.
void prafce(i32 unit, const farr<double, 1, 4>& mape, bool lotsmp, bool lprt);
// The outlier search of automdl over the model it is given.  Not built: no
// outlier is added; the model is left as it was estimated.
void amidot(fvec<double> trnsrs, i32& frstry, i32& nefobs, fvec<double> a, i32& na, bool ltrend,
            bool& lfcerr);
// Removes every automatically identified outlier (column types 16, 17 and
// 40, from the last column down) and sets cmdl.natotl to 0.
void clrotl();

}  // namespace tvka
