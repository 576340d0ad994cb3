// Quick ARMA estimates for the automatic modelling, and the t-statistics it
// judges models by.
//
// amdest estimates the ARMA coefficients of the model set up in cmdl by
// the Hannan-Rissanen method: a long autoregression of the (differenced,
// mean-corrected) series gives innovation estimates, a least-squares
// regression of the series on its own lags and the lagged innovations
// gives the AR and MA coefficients, and one correction regression refines
// them.  The seasonal lags of a multiplicative model enter with their
// cross lags (j s + 1 .. j s + p), whose coefficients are not estimates of
// their own.
//
// The estimates travel in a work vector of p regular AR, P seasonal AR, q
// regular MA and Q seasonal MA values, each the negative of the model's
// coefficient (the model keeps 1 - sum c B^lag).
#pragma once

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The orders of the model set up, as cnvmdl gives them.
struct amdord {
  i32 p = 0, bp = 0, d = 0, bd = 0, q = 0, bq = 0;
  i32 dford = 0;  // d + s D
  i32 arord = 0;  // p + s P
  i32 maord = 0;  // q + s Q
  i32 nar = 0;    // p + P
  i32 nma = 0;    // q + Q
  i32 narma = 0;  // their total
};

// The orders of the model now set up: d and D from cmdl.ndiff and
// cmdl.nsdiff, the AR and MA orders from the number of coefficients of the
// factors titled "Nonseasonal AR", "Seasonal AR", "Nonseasonal MA" and
// "Seasonal MA" (0 for a factor that is missing).
amdord cnvmdl();

// Hannan-Rissanen estimates of every ARMA coefficient of the model set up,
// from x(1..n), stored (negated work vector) into cmdldt.oprcof from
// position offset + 1 on (offset = the number of differencing
// coefficients).  lmean: the sample ACF removes the mean; lprt: the
// overflow note is printed.  ierr 0 on success, 2 when a regression is
// singular, -1 when the correction step overflows (cmdldt.ierr then 1).
// A model without AR and MA coefficients is left alone (ierr 0).
void amdest(fvec<const double> x, i32 n, i32 offset, bool lmean, bool lprt, i32& ierr);

// The arguments of hrest, filled by the caller.
struct hrreq {
  i32 L = 0;                         // the order of the long autoregression
  fvec<const double> x;              // the series x(1..n)
  fvec<const double> r;              // its autocorrelations r(1..L)
  i32 p = 0, bp = 0, q = 0, bq = 0;  // the ARMA orders
  i32 nmaf = 0;                      // MA terms when > 0
  i32 nar = 0;                       // p + P: the MA values follow in est
  i32 s = 0;                         // the period
  i32 n = 0;                         // the length of x
  bool lprt = false;                 // the overflow note is printed
};

// The regressions of the method for orders (p d q)(P D Q)s with MA terms
// when nmaf > 0: long AR of order L from the autocorrelations r(1..L)
// (variance autoq.acfc0), the lagged regression over rows m+1..n, the
// correction over rows 1..n.  est receives the work vector (MA values from
// position nar + 1 on); rows the rows of the first regression.  ierr as
// amdest.
void hrest(const hrreq& rq, fvec<double> est, i32& rows, i32& ierr);

// Autocorrelations r(1..L) of x(1..n) about zero, with c0 = sum x^2 / n
// into autoq.acfc0; L = max(int((ln n)^2), nar + nma + 1, L given), and
// when that reaches n, min(n - n/4, max(nar + nma + 1, L given)).
void acfar(i32& L, fvec<double> r, fvec<const double> x, i32 n, i32 nar, i32 nma);

// t(j) = coefficient / sqrt(var V(j, j)) for every free AR and then MA
// coefficient in factor order, V the covariance of the ARMA estimates.
// A singular covariance (cmdldt.ierr 18) ends the run.  Returns the count.
i32 armats(fvec<double> t);

// t-statistics of the regression coefficients, one per column (0 for a
// fixed column or an unusable variance); nothing is written when there is
// no free coefficient or the variance is at most twice the precision.
void genrtt(fvec<double> t);

}  // namespace tvka
