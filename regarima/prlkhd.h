// Likelihood statistics of an estimated model: the log likelihood of the
// untransformed series (with the Jacobian of the transformation and the
// prior adjustment), AIC, AICC, Hannan-Quinn, BIC and a second BIC, the
// table estimate.lks (printed, saved as <output>.lks) and the formulas
// estimate.lkf.
#pragma once

#include <limits>

#include "regarima/model.h"

namespace tvka {

// A statistic that was not computed for the last fit.  It lies above every
// value a smaller-is-better comparison meets, so that a fit without a
// criterion is never taken for the best one.
constexpr double lkhdna = std::numeric_limits<double>::infinity();
// Whether a statistic of lkhd was computed for the last fit.
inline bool lkavl(double v) { return v != lkhdna; }

// Statistics of the last estimated model; every call sets each field,
// to its value or to lkhdna.
struct lkhd_t {
  double aic = lkhdna;     // -2 L + 2 np
  double aicc = lkhdna;    // -2 L + 2 np nefobs / (nefobs - np - 1)
  double bic = lkhdna;     // np ln(nefobs) - 2 L
  double bic2 = lkhdna;    // (np ln(nefobs) - 2 cmdldt.lnlkhd) / nefobs
  double hnquin = lkhdna;  // -2 L + 2 np ln(ln(nefobs))
  double adjlkh = lkhdna;  // L = cmdldt.lnlkhd + the transformation adjustment
};
extern lkhd_t lkhd;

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
