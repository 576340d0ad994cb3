// Routines of the model report and the residual diagnostics that other
// subsystems call before the report itself is built.  Each stands under its
// final name and says what it does not do; it is deleted when the report
// lands.  None of them prints, saves or keys anything, or changes the model.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"

namespace tvka {

// Prints a matrix of dated rows with titled columns (the regression matrix
// of a singular regression).  Not built yet: writes a note to the main
// output that the matrix is not printed.
void prtmtx(const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);
// Saves such a matrix as the table of code.  Not built yet: saves nothing.
void savmtx(i32 code, const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);

// The report of the estimated model (estimates, tests, matrices, variance,
// the estimates file and its keys).  Not built yet.
void prtmdl(bool lestim, i32 prtcod, bool lcovok, i32 savcod, bool lgraf, bool ldiag,
            i32 rcmprt, i32 rcmsav, i32 chicod, i32& lsrun, i32 varcod, i32 tlscod, i32 itrcod);
// The correlations and the saved covariance of the ARMA estimates.  Not
// built yet.
void armacr();
void svamcm();
// The roots of the operators, the trading-day daily weights, the
// estimation options, the model span, the final regression groups as keys.
// Not built yet.
void prtrts(bool lprt, bool lsav);
void prtdwr();
void prtopt(bool lestim, i32 mxiter, i32 mxnlit);
void prtmsp(const idate& start, const idate& end, i32 sp, bool lxreg);
void svfnrg(const char* key, i32 ngrp, fvec<const char> txt, fvec<const i32> ptr, i32 ntl,
            i32 keylen);
// The saved model file.  Not built yet.
void savmdl(const idate& bgrxy, i32 nrxy, bool leastm);
// The identification output of the identify spec.  Not built yet.
void idmdl(const farr<i32, 1, 6>& orders, i32 ndiff, i32 nsdiff, i32 maxlag, bool lgraf);
// The residual diagnostics: ACF and PACF with their tests, their summary,
// the ACF of the squared residuals, the histogram, the normality tests.
// Not built yet.
void prtacf(i32 base, i32 n, fvec<const double> x, i32 last, i32& nlag, bool lgraf, bool ldiag,
            i32 d, i32 bd);
void acfdgn(i32 n, fvec<const double> e, i32 last, i32& nlag, i32 nl, bool ldiag);
void pracf2(i32 n, fvec<const double> e, i32 last, i32& nlag, bool lgraf);
void hist(fvec<const double> res, const idate& start, i32 sp, i32 n, i32 offset, i32 code);
void nrmtst(fvec<const double> res, i32 n, bool lprt, bool ldiag, bool llog);

// The chi-square tests of groups of regression coefficients and the
// matrices of the estimates, as the irregular regression's report calls
// them (xpxinv the packed inverse cross products of the estimated columns,
// element (i, j), i <= j, at i + j(j-1)/2; regidx each column's position
// there, notset for a fixed column).  Not built yet: chitst computes
// nothing (status 1, chi and p as they were), the others print, save and
// key nothing.
using xpxarr = farr<double, 1, pxpx>;
using rgiarr = farr<i32, 1, ncolmx>;
void chitst(const xpxarr& xpxinv, i32 first, i32 last, double& chi, double& p,
            const rgiarr& map, bool allmem, i32& status);
void prtchi(bool lprt, bool& lhdr, i32 width, bool ldiag, i32 first, const char* ttl, i32 nttl,
            i32 status, i32 df, double chi, double p);
void cmpchi(const xpxarr& xpxinv, const rgiarr& regidx, bool ldiag, bool lprt, bool& lhdr,
            i32 width, bool lxreg);
void cormtx(const xpxarr& xpxinv, const rgiarr& regidx);
void svrgcm(i32 nobs, const xpxarr& xpxinv, const rgiarr& regidx);

}  // namespace tvka
