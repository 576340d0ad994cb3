// Sample autocorrelations and partial autocorrelations with their
// portmanteau tests: the residual checks of the check spec, the tables of
// the identify spec and the statistics the automatic modelling reads.
//
// acf computes the autocorrelations r(k) = c_k / c0 (every c_k divided by
// n), their Bartlett standard errors and the Ljung-Box or Box-Pierce
// statistics Q(k) with df(k) = max(0, k - np) degrees of freedom (np the
// free ARMA coefficients of the model) and their chi-square p-values into
// `autoq`; pacf turns the autocorrelations into partial autocorrelations by
// the Durbin-Levinson recursion.  prtacf, pracf2 and acfdgn are the reports
// built on them; savacf and corplt their saved files and plots.
//
// A lag count never passes the 210 lags of the result vectors nor n - 1
// (the last lag with a product in it), whatever the maxlag of the check or
// identify spec says.
#pragma once

#include "records/mdlout.h"
#include "util/farr.h"

namespace tvka {

using acfvec = farr<double, 1, pacflg>;

// Free ARMA coefficients of the model: the operator coefficients whose
// fixed flag is clear (differencing coefficients are always fixed).
i32 acfnp();

// The ACF of x(1..n), all n observations entering Q.  nlag below 1 becomes min(int(0.25 n + 0.99), 3 s) (in single precision); the
// count used is stored back.  lbp selects Box-Pierce, lmean subtracts the
// mean, lprint prints the table.  A series without variance gives the note,
// its sum of squares in autoq.acfc0, p-values -999 and nothing else.
void acf(fvec<const double> x, i32 n, acfvec& r, acfvec& se, i32& nlag, i32 np, i32 s, bool lbp,
         bool lmean, bool lprint);
// The PACF of the ACF r(1..nlag) into r, its standard errors 1/sqrt(n) into
// se; lprint prints the table.
void pacf(i32 n, i32 s, acfvec& r, acfvec& se, i32 nlag, bool lprint);
// The heading of a table (kind 2 ACF, 1 PACF, 3 squared-residual ACF) or of
// a plot (4 ACF, 5 squared-residual ACF); d and bd the differencing orders,
// both notset for residuals.
void acfhdr(i32 unit, i32 d, i32 bd, i32 kind);
// The line-printer plot of r(1..nlag) with its two-standard-error limits.
// A value outside -1 .. 1 stops the run; 1 itself is drawn at the edge.
void corplt(const acfvec& r, const acfvec& se, i32 nlag, i32 s);
// One saved ACF (tc_identify_iac, tc_check_acf, tc_check_ac2) or PACF
// (tc_identify_ipc, tc_check_pcf) table on an open unit,
// headed by its differencing orders when they are set.
void savacf(i32 unit, i32 code, const acfvec& r, const acfvec& se, i32 nlag, i32 d, i32 bd);
// ACF and PACF tables, plots and saved files of x(last - n + 1 .. last):
// base the code before the family's ACF table, tc_outlier_fts for the check
// spec and tc_identify_iac - 1 for the identify spec (whose saved files
// idmdl holds open in cfhacf).  ldiag computes even when nothing is shown.
void prtacf(i32 base, i32 n, fvec<const double> x, i32 last, i32& nlag, bool lgraf, bool ldiag,
            i32 d, i32 bd);
// The ACF of the squared residuals e(last - n + 1 .. last) (check.ac2,
// check.ap2); only for more than ten years of residuals.
void pracf2(i32 n, fvec<const double> e, i32 last, i32& nlag, bool lgraf);
// The summaries of the significant lags among the first nl of the residual
// ACF, PACF and portmanteau tests: the log's Ljung-Box and Box-Pierce
// blocks and, with ldiag, the diagnostics keys.
void acfdgn(i32 n, fvec<const double> e, i32 last, i32& nlag, i32 nl, bool ldiag);

}  // namespace tvka
