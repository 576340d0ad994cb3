// Henderson trend filters: symmetric weights from Henderson's formula,
// asymmetric end weights for an I/C ratio, the choice of the filter length
// and the repair of non-positive trend values.
#pragma once

#include "filters/srsops.h"
#include "util/records.h"

namespace tvka {

// Longest Henderson filter.
constexpr i32 mxhend = 101;

// Estimates the trend of sa into trend over foscmn.pos1ob .. foscmn.posffc,
// choosing the filter length from the I/C ratio unless optxin.ntrnd fixes
// it.  Sets optxin.nhend, optxdp.rtic and, when it chooses the length,
// optxdp.rtend.  Leaves the preliminary irregular in work.wrk.
void vtc(sref trend, sref sa);
// Henderson filter of the given length over first .. last: the symmetric
// part (unless endsonly) and, when doends, the end values for the I/C
// ratio (a 7-term filter without true7term writes 0.001 into ratio).
void hndtrn(sref y, sref x, i32 first, i32 last, i32 length, double& ratio, bool doends,
            bool endsonly);
// Symmetric weights: w(1) the centre, w(j+1) the weight at lag j, for
// j = 0 .. (length-1)/2.
void hender(sref w, i32 length);
// One symmetric filter value at t.
double apply(sref x, i32 t, sref w, i32 length);
// Asymmetric values of the first and last (length-1)/2 positions of y from
// x, end-weight parameter d (infinite for an I/C ratio of 0).
void ends(sref y, sref x, i32 first, i32 last, i32 length, double d);
// The nkeep weights a(1..nkeep) of the asymmetric filter that keeps the
// first nkeep terms of the symmetric filter with weights w.
void hndend(i32 nkeep, i32 length, sref w, sref a, double d);
// The end-weight parameter 4 / (pi R^2) of an I/C ratio R; infinite for
// R = 0 (the end filters then reproduce a straight line exactly).
double hndprm(double ratio);
// Replaces the non-positive values of trend (multiplicative mode), marks
// them with "*" in marks, sets lpos when the span itself holds none, and
// warns.  iteration is the letter code optxin.kiter, tableno the table.
void chktrn(sref trend, i32 iteration, i32 tableno, fvec<char> marks, bool& lfcst, bool& lpos);

}  // namespace tvka
