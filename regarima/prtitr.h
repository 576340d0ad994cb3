// The iterations of an estimation: the printed report (prtitr, main
// output) and the saved table estimate.itr (savitr, <output>.itr).
#pragma once

#include "records/regarima.h"

namespace tvka {

// Prints one iteration to the main output: vals is one deviance (nvals 1)
// or a residual vector (nvals m), from which the log likelihood
// -(n/2)(ln(2 pi S / n) + 1) is computed (S the deviance or the sum of
// squares, n = csrs.rnobs); parm(1..npar) the parameters; label "IGLS",
// "ARMA" (lablen 4 or 10) or " "; iter -32767 for the parameters of a
// failed trial point (no iteration lines).  The first print of an
// estimation shows the starting values, the second the heading
// (lgiter).  Rows of ARMA prints go to the saved iterations table when it
// is to be saved.
void prtitr(fvec<const double> vals, i32 nvals, fvec<const double> parm, i32 npar,
            const char* label, i32 iter, i32 nfev, i32 lablen);

// One row of the saved iterations table (opened, with its two heading
// lines, by the first call after it was last closed): the overall
// iteration (with regressors), the nonlinear iteration, the log
// likelihood, the ARMA parameters and the regression coefficients, each
// followed by a tab.  lend closes the file instead.
void savitr(bool lend, i32 itovr, i32 itnl, double lnlk, fvec<const double> parm, i32 npar);

}  // namespace tvka
