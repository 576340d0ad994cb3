// ARMA filtering and the exact likelihood.
//
// armafl transforms a matrix (observation-major: row t of nc columns holds
// elements (t-1) nc + 1 .. t nc, as cmdldt.xy does) by the model's
// operators, column by column: differencing, the AR operator and the
// inverse of the MA operator, conditionally (pre-sample values zero) or
// exactly, so that the sum of squares of the result plus
// cmdldt.lndetcov gives the Gaussian likelihood of the differenced series.
// The exact MA part estimates the q pre-sample innovations through the
// q x q matrix Omega of the pi weights (cmdldt.gpgmat, then its Cholesky
// factor); the exact AR part whitens the first p differenced rows with
// the Cholesky factor of their covariance given the rest (cmdldt.armat),
// from the ARMA autocovariances (euclid, xpand).
//
// The filters take factors as the model keeps them: coefficients, lags and
// the factor pointer list (indexed from 0), factors first..last.  Their
// lags are multiplied by a lag multiplier, the row width of the matrix
// they run on, so that every column is filtered by itself; armafl passes
// the model's own arrays and never rescales the records.
#pragma once

#include "records/regarima.h"

namespace tvka {

// Transforms the nr x nc matrix x by the model (see above): nrout rows
// remain, info 0, or an esterr code: 16 (lchk and a factor with roots on or
// inside the unit circle), 11 (Omega not positive definite), 12 (the ARMA
// autocovariances cannot be computed), 13 (the pre-sample AR covariance not
// positive definite); on a code the matrix is untouched.  lnew prepares the
// exact parts for new coefficients (else the last preparation is used).
// The window must hold nr - d + max(p, q) rows; cap is not used.
void armafl(i32 nr, i32 nc, bool lnew, bool lchk, fvec<double> x, i32& nrout, i32 cap, i32& info);

// Applies the factors first..last of the model in turn to the nelt
// elements of x: x(j) = x(j+L) - sum coef(k) x(j+L-lag(k)), L the factor's
// largest lag; each factor moves the result to the front and loses L
// elements.  Lags are multiplied by lmul.
void arflt(i32& nelt, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr,
           i32 first, i32 last, fvec<double> x, i32 lmul = 1);

// The MA part of the transformation of count elements of x (nc columns):
// exact when cmdl.lexma (q pre-sample rows put in front), else conditional.
void exctma(i32 nc, fvec<double> x, i32& count, i32 cap);

// Builds Omega for n rows of the MA transformation into cmdldt.gpgmat,
// factors it and sets cmdldt.lndetcov (0 without exact MA); status > 0
// when Omega is not positive definite.
void intgpg(i32 n, i32& status);

// Autocovariances of the ARMA process (divided by the innovation variance)
// from the MA sums gam(0..q) and the AR polynomial a(0..p): the one-sided
// sequence into gam(0..m), m = max(p, q); status 1 when a partial
// autocorrelation has magnitude 1 or more.  a is left as it was.
void euclid(const farr<double, 0, pordr>& a, farr<double, 1, pordr>& w1,
            farr<double, 1, pordr>& w2, i32 m, i32 p, i32 q, farr<double, 0, pordr>& gam,
            i32& status);
// Expands the one-sided sequence of euclid to gam(0..kmax).
void xpand(const farr<double, 0, pordr>& a, i32 p, i32 m, i32 kmax, farr<double, 0, pordr>& gam);
// s(k) = sum over j = 0..q-k of c(j) c(j+k), k = 0..q.
void uconv(const farr<double, 0, pordr>& c, i32 q, farr<double, 0, pordr>& s);

// Power series w (w(1) the coefficient of power 0; nin values given, the
// rest taken as 0) multiplied by, or divided by, the factors first..last,
// to nout terms; lags times lmul.  ratneg divides w(1..n) by the factors
// written in forward shifts.
void mltpos(i32 nin, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr,
            i32 first, i32 last, i32 nout, fvec<double> w, i32 lmul = 1);
void ratpos(i32 nin, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr,
            i32 first, i32 last, i32 nout, fvec<double> w, i32 lmul = 1);
void ratneg(i32 n, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr, i32 first,
            i32 last, fvec<double> w, i32 lmul = 1);

// Forward substitution with R' on the first m rows (nc columns) of x, and
// back substitution with R too when lback; R packed of order m.
void dsolve(fvec<const double> r, i32 m, i32 nc, bool lback, fvec<double> x);
// 2 x the sum of the logarithms of the m diagonal elements of packed R.
double logdet(fvec<const double> r, i32 m);
// Packed cross products of columns 1..ncol of the rows x rows matrix x of
// row width width; with ncol < width, column width is appended, giving the
// order ncol + 1.
void xprmx(fvec<const double> x, i32 rows, i32 ncol, i32 width, fvec<double> out);
// Sum of squares of x(1..n); 0 when n < 1.
double yprmy(fvec<const double> x, i32 n);
// x(1..n) = a x(i); nothing when n < 1.
void scrmlt(double a, i32 n, fvec<double> x);

}  // namespace tvka
