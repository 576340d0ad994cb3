// Forcing of the yearly totals of the seasonally adjusted series and its
// rounding, as pass 3 and the indirect adjustment of a composite call
// them: the denton method (qmap) with its tabulated weights, the
// regression method (qmap2) with its helpers (meancra, simul), and the
// rounding that keeps the yearly totals (rndsa).
#pragma once

#include "records/adjust.h"
#include "util/farr.h"

namespace tvka {

// The denton method: forces sa to the yearly totals of tgt over the
// complete forcing years (starting at period start) between first and
// last into frc; ffirst and flast the first and last forced positions.
// Positions outside them are left as they are.  Fewer than five forcing
// years (which the weights need) stop the run with an error.
void qmap(const srs840& tgt, const srs840& sa, srs840& frc, i32 first, i32 last, i32 period,
          i32& ffirst, i32& flast, i32 start);
// The regression method (frccmn.flamda, frccmn.frho, frccmn.kfrmod) over
// first .. last: the forced series meets the yearly totals of tgt in every
// complete forcing year; the ratio tables force.cr and force.rr (in
// composite state 4 composite.cri and composite.rri) are saved when asked.
void qmap2(const srs840& tgt, const srs840& sa, srs840& frc, i32 first, i32 last, i32 period,
           i32 state);
// For each year y = 1 .. ny, the discrepancy of the series' total ser(y)
// from the target's tgt(y), written into the p periods of the year in out
// (out(1) the first period of year 1): the relative discrepancy
// tgt/ser - 1 in mode 0 (ratio), (tgt - ser) / p otherwise.
void meancra(fvec<const double> tgt, fvec<const double> ser, fvec<double> out, i32 mode, i32 p,
             i32 ny);
// Solves the n x n system a x = b (a column-major with leading dimension
// lda, overwritten) by Gaussian elimination with partial pivoting; b holds
// the solution on return.  ok false for a singular system.  A system
// larger than the solver's bound (nyrmx + 1 unknowns) stops the run.
void simul(i32 n, fvec<double> a, fvec<double> b, bool& ok, i32 lda);
// The forcing of an adjustment: sa forced to the yearly totals of tgt by
// the method frccmn.kfrc over the span (with the forecasts when
// frccmn.lusefc is set) into frc, which beyond the forced years goes on as
// sa shifted by the correction at the nearest forced position; in a mode
// other than additive, values <= 0 are set to 0 and their years prorated
// to the target again (notes to the main output and the error file when
// lnote).  fac := sa removed of frc over the span (-999 where the forced
// value stayed <= 0).
void forcsa(const srs840& tgt, const srs840& sa, srs840& frc, srs840& fac, bool lnote);
// Rounds sa(first .. last) to optxin.ndec decimals into rnd, year by year,
// so that the rounded values of each year (or partial year at the ends)
// add up to its rounded total; ok false (with a note) when a year could
// not be made to add up.
void rndsa(const srs840& sa, srs840& rnd, i32 first, i32 last, bool& ok);

}  // namespace tvka
