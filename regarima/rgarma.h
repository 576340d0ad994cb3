// The estimation engine of the regARIMA model.
//
// rgarma estimates the model held in cmdl and cmdldt: the regression
// coefficients by generalised least squares on the filtered [X:y]
// (armafl, olsreg), alternating with a Levenberg-Marquardt fit of the free
// ARMA coefficients (lmdif with the residual function fcnar), under the
// exact or the conditional likelihood.  It leaves the coefficients, the
// innovation variance, the log likelihood, the convergence flag, the error
// code (esterr), the counts and the covariance of the ARMA estimates in
// cmdldt.  Estimation failures come back in cmdldt.ierr and cmdldt.lconv
// (reported by prterr); limits of the work areas, a model that needs more
// observations than the span has and the like stop the run, or with the
// automatic-modelling flag set clear the flag and return.
#pragma once

#include "records/regarima.h"

namespace tvka {

// Estimates the model (see above).  lestim false keeps the ARMA
// coefficients and makes one regression step; maxit bounds the ARMA
// iterations of the whole estimation, maxnlit those of each ARMA fit when
// there are regressors; litr prints (and saves when estimate.itr is to be
// saved) the iterations.  res receives the m filtered residuals of the
// last regression step and needs room for nspobs - d + max(p, q) values
// (912 always suffice); nefobs = nspobs - cmdl.nlost.  laut: the fit is
// one of the automatic modelling, whose limit errors give the fit up
// instead of stopping the run (a work array too small, a model the series
// is too short for, a singular regression and the like): false then, true
// otherwise.
bool rgarma(bool lestim, i32 maxit, i32 maxnlit, bool litr, fvec<double> res, i32& m, i32& nefobs,
            bool laut);

// The residual function of the ARMA fit: the saved regression residuals
// csrs.rsave filtered at the coefficients x (scaled by exp(lndetcov/2n)
// under the exact MA switch), or every residual csrs.rscale when the
// likelihood cannot be evaluated there (its warnings when cmdl.lprtpm).
// Never sets a negative iflag.
void fcnar(i32 m, i32 n, fvec<double> x, fvec<double> fv, bool laut, i32& iflag, bool lchk);

// Least squares of the last of ncol columns (rows of rowlen values) on the
// others: b(1..ncol-1), the packed cross products and their Cholesky
// factor in xpx; ising the first column that is (to a relative tolerance)
// a combination of the earlier ones, else 0.  A series the regressors fit
// exactly is not singular.  Too many columns for xpx (lim values) stop the
// run.
void olsreg(fvec<const double> x, i32 rows, i32 ncol, i32 rowlen, fvec<double> b,
            fvec<double> xpx, i32 lim, i32& ising);

// res(i) = y(i) + s sum over j = first..last of b(j) X(i, j), s = -1 for a
// negative sign, y the last value (position rowlen) of row i.  An empty
// range (first = last + 1) copies y; any other range outside 1..ncol stops
// the run.
void resid(fvec<const double> x, i32 rows, i32 ncol, i32 rowlen, i32 first, i32 last, i32 sign,
           fvec<const double> b, fvec<double> res);

// The convergence test of the regression steps; true when they go on.
bool stpitr(bool lprt, double dev, double tol, i32 igls, i32 niter, i32 maxit, bool& lconv,
            i32& ierr, bool lhid);

// Free coefficients not set (-999) start at 0.1.
void strtvl();

// Largest |x(1..n)|; 0 when n < 1.
double maxvec(fvec<const double> x, i32 n);

// The covariance of the estimates from the QR factor in r (MINPACK covar)
// with rank tolerance tol |r(1,1)| (eps |r(1,1)| when tol <= 0): the full
// symmetric matrix in r; rank 0 when every diagonal entry passed, else the
// number that passed, -32767 when not even the first did.
void covar(i32 n, fvec<double> r, i32 ldr, fvec<const i32> ipvt, double tol, i32& rank);

// Resets the estimation state that calls carry within a run (setmdl's
// first-call flag, the saved iterations file): called at the start of
// every run.
void estint();

}  // namespace tvka
