// Likelihood statistics of an estimated model: the log likelihood of the
// untransformed series (with the Jacobian of the transformation and the
// prior adjustment), AIC, AICC, Hannan-Quinn, BIC and a second BIC, the
// table estimate.lks (printed, saved as <output>.lks) and the formulas
// estimate.lkf.
#pragma once

#include <limits>

#include "records/regarima.h"

namespace tvka {

// Computes the statistics of the estimation in cmdl/cmdldt into lkhd and,
// by the table codes (0 for none; print only outside a hidden pass),
// prints the table, saves it and prints the formulas.  y is the series as
// read from the model span's start and fac its combined prior factors from
// the same point (padmod 0 none, 1 ratios, 2 differences); fcntyp and lam
// the transformation.  The criteria are computed for an exact-likelihood
// estimation that converged only; a conditional fit writes its note.
void prlkhd(fvec<const double> y, fvec<const double> fac, i32 padmod, i32 fcntyp, double lam,
            i32 savcd, i32 prtcd, i32 fmlcd);

// Whether the model in cmdl is estimated by exact maximum likelihood in
// both its AR and its MA part: only such a fit has AIC and its relatives.
bool lkexct();

// The Jacobian term of one observation: the log of the derivative of the
// modelled value with respect to the series value y, the modelled value
// being the transformation (fcntyp, lam) of y / c, or of y - c in prior
// mode 2 (c the prior factor).
double trnjac(double y, double c, i32 padmod, i32 fcntyp, double lam);

}  // namespace tvka
