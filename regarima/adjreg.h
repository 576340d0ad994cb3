// The hand-over of the regARIMA stage to the adjustment: the series with
// the regression effects removed and its factor series, the trading-day
// factors by month type, the series extended by forecasts and backcasts,
// the reconciliation of the effect switches with the model, the title of
// the prior factors and the span bookkeeping after the model span is
// widened back.
#pragma once

#include "records/regarima.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The transformation is the log or none, the two for which the effects
// become factors (a logistic transformation is neither, whatever its
// power).
bool lgornn(i32 fcntyp, double lam);

// The effect series of the hand-over, one value per row of [X:y]: trading
// day, holiday, AO, LS and ramps, TC, user, regression seasonal and
// missing values.
struct effsrs {
  fvec<double> ftd, fhol, fao, fls, ftc, fusr, fsea, fmv;
};
// The effect series of the stage's work record (arimwk).
effsrs stgeff();

// Removes the effects (one value per row of [X:y], the transformed scale)
// from the extended series orix (transformed scale, year-aligned from
// foscmn.pos1ob), undoes the transformation and hands over: orisrs.orig
// (less every effect), orisrs.oricd (less the calendar effects),
// orixmv (missing values replaced) and wrk (less the outliers), the
// forecasts and backcasts into inpt1.ori, and, for the log or no
// transformation, the factor series into lntfac by the effect switches.
// length: the factor values handed over, nrow, or a year more without
// forecasts (within the series arrays).
void adjreg(fvec<double> orix, fvec<double> orixmv, fvec<double> wrk, const effsrs& eff,
            i32 fcntyp, double lam, i32 nrow, i32& length);

// The trading-day (and leap-year) factors of each month type from the
// coefficients of group igrp (0: none, ktdtyp becomes 0) and its
// change-of-regime form, into cmdltd; each entry is set once per run, by
// the first row of its type.
void getmtd(i32 igrp, i32& ktdtyp, fvec<const i32> mtype, const idate& bgrxy, i32 nrow,
            i32 fcntyp, double lam);

// The series extended: y over the model span at foscmn.posfob, the
// forecasts after foscmn.poslob and the backcasts (reverse time order) put
// in time order from foscmn.pos1ob, the rows of [X:y] (armaxy.bgrxy) then
// starting at the start of the extended series.  Refused (lok false, xext
// the span only) with a warning when a forecast or backcast is not positive
// on the original scale under a multiplicative adjustment.
void extend(fvec<const double> y, fvec<double> xext, bool& lok, double lam,
            fvec<const double> fcst, fvec<const double> bcst);

// Reconciles the effect switches of lntadj with the model's regressors,
// counts them (numotl), and switches the preadjustment off with a warning
// for a transformation other than the log or none.  ncal: the trading-day,
// length-of-period and leap-year columns.
void chkadj(i32& ncal, i32 keaston, double lam);

// The title of the combined prior factors in the main output, when there
// are any.
void prprad(const ftext<79>& pttl, i32 lpttl, i32 ntmp, i32 nprm, i32 adjtyp, i32 adjreg,
            i32 tlen);

}  // namespace tvka
