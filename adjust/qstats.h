// The summary measures (F 2) and the quality statistics (F 3) as pass 4
// calls them.
//
// Of these only the change statistics of one series (sumry) are part of
// this version of the program: pass 4 needs those of the irregular and the
// trend for the months (quarters) for cyclical dominance of table F 1.  The
// M and Q statistics, the printing of F 2 and F 3 and their diagnostics
// keys are not: f3cal computes nothing, fgen prints nothing, and svf2f3
// writes only the key of the combined seasonality test, whose verdict this
// version does compute.
#pragma once

#include "adjust/records.h"
#include "util/farr.h"

namespace tvka {

// For each span k = 1 .. optxin.nper, the statistics of the span-k changes
// of x over first .. last at the positions t with goodob.lgood(t) set:
// percent changes in the multiplicative mode, differences otherwise.
// avgabs(k) the mean absolute change, mean(k) the mean change, meansq(k)
// avgabs(k) squared, sd(k) the standard deviation about the mean (-999
// where no change exists; sd 0 when the squares sum to 0).  kind 0 computes
// all four, 1 all but meansq, 2 avgabs and meansq, 3 avgabs alone; the
// outputs a kind does not compute are left as they are (and may be empty
// windows).
void sumry(const srs840& x, fvec<double> avgabs, fvec<double> mean, fvec<double> meansq,
           fvec<double> sd, i32 kind, i32 first, i32 last);

// The M and Q statistics from the seasonal factors sf; nfail the number
// that fail.  Not computed in this version: nfail is 0 and work2 stays as
// it is.
void f3cal(const srs840& sf, i32& nfail);
// Prints F 2 and F 3 under their codes (prior-factor state prsta).  Not
// printed in this version.
void fgen(i32 unit, i32 prsta, i32 cf2, i32 cf3);
// The diagnostics keys of F 2 and F 3 with the prefix pfx ("f" or "if"):
// of them only "<pfx>2.idseasonal: " with "yes" or "no ", when the F 2
// save flag savf2 is set.
void svf2f3(bool savf2, bool savf3, const char* pfx);
// The root mean square of a change table as a diagnostics key.  Not written
// in this version.
void svchsd(const srs840& x, i32 first, i32 last, i32 state, i32 mode, const char* label);

}  // namespace tvka
