// The nonlinear least-squares minimiser of the ARMA coefficients.
//
// lmdif minimises the sum of squares of m residuals in n parameters by the
// Levenberg-Marquardt method with a forward-difference Jacobian; lmpar,
// qrfac, qrsolv, enorm and fdjac2 are its helpers.  They follow the MINPACK
// routines of the same names, with these differences: a logical handed to
// every call of the residual function; a root-check switch on, for the
// evaluations at trial points only; an iteration counter that accumulates
// over calls, with an absolute iteration limit that also sets the
// evaluation limit; the iteration print (prtitr) and the copy of the
// parameters into the model (upespm) after every Jacobian and every
// rejected step; tests of reals against zero through dpeq; the machine
// constants of dpmpar.  Matrices are column-major in flat windows
// (element (i, j) at (j-1) ld + i).
#pragma once

#include "records/regarima.h"

namespace tvka {

// The residual function: residuals fv(1..m) at x(1..n).  iflag comes in as
// 1 (a function value) or 2 (a Jacobian column); a negative value set by
// the function stops the minimiser.  lchk is true for the evaluations at
// trial points of the iteration only.
using lmfcn = void (*)(i32 m, i32 n, fvec<double> x, fvec<double> fv, bool laut, i32& iflag,
                       bool lchk);

// A point that ends the minimisation once an iterate comes within d of it
// in every parameter: the end of another search, whose maximum the
// minimisation is then climbing too.
struct lmnear {
  fvec<const double> x;
  double d = 0.0;
};

// Minimises from x; on return x is the best point found, fv its residuals
// and info the termination code: 0 improper input, 1 function tolerance,
// 2 parameter tolerance, 3 both, 4 gradient tolerance, 5 the iteration
// counter reached maxit (when positive) or the evaluations of this call
// max(maxit, 200) (n + 1), 6/7/8 the tolerances too small for the machine
// precision, 9 an iterate near the point near (when given), negative the
// function's stop.  iter counts successful
// iterations and nfev evaluations, neither reset on entry.  With nprint > 0
// every iteration after the first is printed (prtitr, label "ARMA" in 10
// characters) and the final state when an iteration was made and the last
// step was taken.  Work: fjac (m rows, ld ldfjac >= m), ipvt and qtf (n),
// wa1..wa3 (n), wa4 (the residual room of the function, at least m).
void lmdif(lmfcn fcn, i32 m, i32 n, fvec<double> x, fvec<double> fv, bool laut, double ftol,
           double xtol, double gtol, i32 maxit, double epsfcn, fvec<double> diag, i32 mode,
           double factor, i32 nprint, i32& info, i32& iter, i32& nfev, fvec<double> fjac,
           i32 ldfjac, fvec<i32> ipvt, fvec<double> qtf, fvec<double> wa1, fvec<double> wa2,
           fvec<double> wa3, fvec<double> wa4, const lmnear* near = nullptr);

// Forward-difference Jacobian of fcn at x (residuals fv there) into fjac:
// step base sqrt(max(epsfcn, eps)), h = base |x(j)| or base when that is
// zero.  A negative iflag stops it at once (x(j) left perturbed).
void fdjac2(lmfcn fcn, i32 m, i32 n, fvec<double> x, fvec<const double> fv, bool laut,
            fvec<double> fjac, i32 ldfjac, i32& iflag, double epsfcn, fvec<double> wa, bool lchk);

// The Levenberg-Marquardt parameter for the step bound delta (MINPACK).
void lmpar(i32 n, fvec<double> r, i32 ldr, fvec<const i32> ipvt, fvec<const double> diag,
           fvec<const double> qtb, double delta, double& par, fvec<double> x, fvec<double> sdiag,
           fvec<double> wa1, fvec<double> wa2);

// Householder QR of the m x n matrix a, with column pivoting when pivot
// (MINPACK): R's strict upper triangle in a, its diagonal in rdiag, the
// column norms in acnorm.
void qrfac(i32 m, i32 n, fvec<double> a, i32 lda, bool pivot, fvec<i32> ipvt, i32 lipvt,
           fvec<double> rdiag, fvec<double> acnorm, fvec<double> wa);

// Least-squares solution of A x = b, D x = 0 from the QR factor (MINPACK).
void qrsolv(i32 n, fvec<double> r, i32 ldr, fvec<const i32> ipvt, fvec<const double> diag,
            fvec<const double> qtb, fvec<double> x, fvec<double> sdiag, fvec<double> wa);

// Euclidean norm of x(1..n) without destructive underflow or overflow;
// tiny components (below 3.834e-20) are summed in their own scaled sum.
double enorm(i32 n, fvec<const double> x);

// Copies the parameter vector into the free operator coefficients of the
// model, in the order setmdl gathers them.
void upespm(fvec<const double> x);

}  // namespace tvka
