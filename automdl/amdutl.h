// What the routines of the automatic modelling share: the writing of their
// lines, the regression matrix of the series and the estimation with its
// error check.
#pragma once

#include "mdlout/mdlutl.h"
#include "records/codes.h"
#include "util/farr.h"
#include "util/ffmt.h"
#include "util/records.h"

namespace tvka {

// A marker line of a key (accessible output only).
void amdkey(const char* key, bool begin);
// A line of the main output.
void amdout(const char* text);
// A built line of the main output.
void amdout(fline& l);
// An empty line of the main output.
void amdblk();
// The model " ( p, d, q)( P, D, Q)" as the automdl report prints it: two
// blanks, then each part as a blank, "(", three I2 separated by commas, ")".
void amdmdl(fline& l, i32 p, i32 d, i32 q, i32 bp, i32 bd, i32 bq);

// Rebuilds [X:y] from the series y (the transformed series from the model
// span start) as the regARIMA stage builds it; frstry as regvar sets it.
void amdrgv(fvec<const double> y, i32& frstry);
// The same for a caller that does not read frstry.
void amdrgv(fvec<const double> y);
// The length-of-period factors lpf of the prior-factor span, n of them
// from adjcmn.bgadj: the leap-year factors, or the length-of-month or
// -quarter factors (llom); over the regime indicator rgm, which holds the
// periods of the regime when a change-of-regime trading day of odd regime
// type is in force (cpktd).  Every other factor is 1.0, every other flag
// true (n 0: all of them).
void length_of_period_factors(fvec<double> lpf, fvec<bool> rgm, i32 n, bool llom);
// The first n prior factors in force (adjcmn.adjfac) become the series'
// prior factors (inpt1.prifac, from adjcmn.padoff).
void copy_prior_factors(i32 n);
// Estimates the model with the failure switch of the automatic modelling:
// returns false when the engine reported a failure (the callers then end
// the run; armamd.lautom is left as it is).
bool amdrga(fvec<double> a, i32& na, i32& nefobs);
// The estimation with the error check: rgarma with its failure switch, the
// estimation errors printed (prterr); a fit that did not converge writes
// the fatal message " ERROR: Estimation failed to converge during the
// automatic model identification procedure." and ends the run, as does an
// engine failure.
void amdchk(fvec<double> a, i32& na, i32& nefobs);
// The fatal no-convergence message of the procedure: an empty line and its
// two lines to the screen, the main output (inside "zero" or "p" markers,
// key mkey) and the error file.
void amdncv(const char* mkey);
// Its lines to the screen and the error file alone, for the procedure proc
// ("identification": automdl; "selection": pickmdl), where the main output
// has its own lines.
void amdnce(const char* proc);

// The snapshot of the model a candidate starts from (ssprep of the model
// alone).
void snapm();
// Whether any AIC test is asked (trading day, Easter, user regressors).
bool anyaic();

}  // namespace tvka
