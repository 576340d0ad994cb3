// The summary measures (F 2) and the quality statistics (F 3) of an
// adjustment, as pass 4 calls them: the change statistics of one series
// (sumry), the F 2 values of the finished adjustment (f2calc), the M and Q
// statistics (f3cal), the printed tables (fgen, prtf2, prtf2w, f3gen) and
// their diagnostics keys and log statistics (svf2f3, svchsd).
//
// A value that cannot be computed is the missing code -999 throughout.  An
// M statistic that rests on such a value (or on a zero divisor) is not
// available: it stays -999, prints as asterisks, is neither capped nor
// counted as failed and takes no part in Q and Q2.
#pragma once

#include "records/adjust.h"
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

// The F 2 values of the finished adjustment into inpt2 and work2 (all but
// the MCD average's, which F 1 adds): the change statistics of the prior
// and calendar factors, the irregular, E 1, E 3, the seasonal factors, the
// trend, the original o, the adjusted series and E 2, each as the caller
// leaves it (pass 4 takes the regARIMA outlier and user effects out
// first); the relative contributions, the I/C ratios by span, the variance
// shares, the durations of run and the autocorrelations of the
// irregular.  Returns false, after the note that says which, when a
// series has no variance (the F 2 and F 3 diagnostics are then not made).
bool f2calc();
// The window of block b (1 .. 28) of the F 2 measures.
fvec<double> f2blk(i32 b);

// The M and Q statistics from the seasonal factors sf into work2; nfail
// the number that fail.
void f3cal(const srs840& sf, i32& nfail);
// Prints F 2 and F 3 under their codes (prior-factor state prsta).
void fgen(i32 unit, i32 prsta, i32 cf2, i32 cf3);
// The body of F 2 in the 80-column and the 132-column layout: per the
// period label of 7 characters, letter 1 (B) or 2 (A) for the original's
// column, lbl the table label of 3 characters.
void prtf2(i32 unit, const char* per, i32 letter, const char* lbl);
void prtf2w(i32 unit, const char* per, i32 letter, const char* lbl);
// The body of F 3.
void f3gen(i32 unit, i32 nper, i32 kadtyp, bool lwide, bool lcmpct);
// The diagnostics keys of F 2 (savf2) and F 3 (savf3) with the prefix pfx
// ("f" or "if"), and the log statistics of both.
void svf2f3(bool savf2, bool savf3, const char* pfx);
// The root mean square of a change table as the diagnostics key "chsd"
// (or "chsd.i" in composite state 4) followed by label.
void svchsd(const srs840& x, i32 first, i32 last, i32 state, i32 mode, const char* label);

}  // namespace tvka
