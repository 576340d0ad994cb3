// Matrices of the estimated model: the correlation matrix of the regression
// estimates (printed, estimate.rcm) and their covariance matrix (saved,
// <output>.rcm); the correlation matrix of the ARMA estimates (printed,
// estimate.acm) and their covariance (saved, <output>.acm); a matrix of
// dated rows with titled columns, printed (the regression matrix, the
// regression effects) or saved (regression.rmx, estimate.ref,
// lntregression.xrm); and the level at which a "(fixed)" marker is shown.
#pragma once

#include "mdlout/chitst.h"
#include "records/codes.h"
#include "util/convert.h"

namespace tvka {

// The fixed marker of a coefficient range first..last of flags (cmdl.oprfix)
// at level 1 (the whole model: sets prtmst.cpntfx), 2 (a factor: sets
// prtmst.oprfix, true only for a factor of two or more coefficients, all
// fixed, in a model that is not wholly fixed) or 3 (one coefficient, not
// marked when its model or factor is); "(fixed)" or seven blanks.  Any
// other level shows whether the whole range is fixed.
void isfixd(i32 level, fvec<const bool> flags, i32 first, i32 last, ftext<7>& marker);

// Prints the correlations of the estimated regression coefficients from the
// packed inverse cross products and the position map (left unchanged).
void cormtx(const xpxarr& xpxinv, const rgiarr& regidx);
// Saves their covariance nobs var / (nobs - k) (X'X)^-1 (k estimated
// columns) as the table of code (estimate.rcm unless another model's file
// is named, such as the irregular regression's lntregression.xrc); nothing
// for fewer than two regression columns, and only a note when nobs <= k
// leaves no degrees of freedom.
void svrgcm(i32 nobs, const xpxarr& xpxinv, const rgiarr& regidx, i32 code = tc_estimate_rcm);
// Prints the correlations of the estimated ARMA coefficients
// (cmdldt.armacv); nothing for fewer than two.
void armacr();
// Saves their covariance var armacv as estimate.acm; nothing for fewer
// than two.
void svamcm();

}  // namespace tvka
