// The regARIMA model records and their reset.
//
// `cmdl` describes the model of the current series: tolerances, the
// regression effect list (column and group titles, type codes, fixed flags),
// the ARIMA operator factors (lags, spans, fixed flags, titles), the orders,
// the exactness switches, the model title and designation.  `cmdldt` holds
// the model data and results: operator coefficients, the regression matrix
// [X:y], regression coefficients, the ARMA covariance, the packed matrices
// of the likelihood and the regression, the likelihood, the variance, the
// estimation error code, the model span and the iteration counts.
//
// Operators.  The model is a product of factors, each the sparse polynomial
// 1 - sum coef(k) B^lag(k).  Factor f owns coefficients
// oprptr(f-1) .. oprptr(f)-1 of the parallel arrays cmdl.oprlag,
// cmdldt.oprcof and cmdl.oprfix; its lags ascend and are multiples of its
// span cmdl.oprspn(f).  Factors are grouped by type, differencing (1), AR
// (2), MA (3): the factors of type t are typopr(t-1) .. typopr(t)-1.  A
// differencing factor holds its expanded polynomial, (1 - B)^2 as 2.0 at
// lag 1 and -1.0 at lag 2, always fixed.
//
// Regression.  Columns 1 .. cmdl.nreg of [X:y] are the regressors, column
// cmdl.ncxy = cmdl.nreg + 1 the series.  Column titles are the list
// coltpt/coltxt, groups the pointer list grpcol over the columns with one
// title each in grptpt/grptxt (util/lists.h layout).
//
// The initial value of each field is its default: the reset of a run and
// the spec reader's default stage copy them (records/registry.h), and mdlint()
// copies those of the operator part.
#pragma once

#include <limits>

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The limits of the model records (pcxy, popr, parima, pordr, ...) are in
// util/limits.h with every other limit of the program.

// Operator types.
enum oprtyp : i32 { OPDIFF = 1, OPAR = 2, OPMA = 3 };

// Regression effect type codes (cmdl.coltyp).
enum regtyp : i32 {
  PRGTCN = 1,    // constant
  PRGTSE = 2,    // fixed seasonal
  PRGTTS = 3,    // trigonometric seasonal
  PRGTTD = 4,    // trading day
  PRGTLM = 5,    // length of month
  PRGTLQ = 6,    // length of quarter
  PRGTLY = 7,    // leap year
  PRGTST = 8,    // stock trading day
  PRGTSL = 9,    // stock length of month
  PRGTEA = 10,   // Easter
  PRGTLD = 11,   // Labor Day
  PRGTTH = 12,   // Thanksgiving-Christmas
  PRGTAO = 13,   // additive outlier given by the user
  PRGTLS = 14,   // level shift given by the user
  PRGTRP = 15,   // ramp
  PRGTAA = 16,   // additive outlier identified automatically
  PRGTAL = 17,   // level shift identified automatically
  PRGTUD = 18,   // user-defined regressor
  PRRTSE = 19,   // "before" forms 19..26 of codes 2..9 (code + 17)
  PRRTST = 26,
  PRGUHL = 27,   // user-defined holiday
  PRGTMV = 28,   // missing-value regressor
  PRGTSC = 29,   // Statistics Canada Easter
  PRATSE = 30,   // "starting" forms 30..37 of codes 2..9 (code + 28)
  PRATST = 37,
  PRGUSE = 38,   // user-defined seasonal
  PRGTTC = 39,   // temporary change given by the user
  PRGTAT = 40,   // temporary change identified automatically
  PRG1TD = 41,   // one-coefficient trading day
  PRR1TD = 42,   // its "before" form
  PRA1TD = 43    // its "starting" form
};

// Whether regression type t is an automatically identified outlier.
inline bool isaotl(i32 t) { return t == PRGTAA || t == PRGTAL || t == PRGTAT; }
// Whether regression type t is a user-defined regressor (of any kind).
inline bool usrcol(i32 t) { return t == PRGTUD || t == PRGUHL || t == PRGUSE; }

// Estimation error codes (cmdldt.ierr); 9 and 10 are not used.
enum esterr : i32 {
  PSCNCV = 1, PSNGXX = 2, PSNGID = 3, PIMPIN = 4, PMXITR = 5, PFTOL = 6, PXTOL = 7,
  PGTOL = 8, PGPGNP = 11, PACFER = 12, PARMNP = 13, PTOLMP = 14, PDEVMP = 15,
  PUNITR = 16, PMXFEV = 17, PCOVSG = 18, PDIFAN = 19
};

// The model description: operators, regression columns and groups, titles.
struct cmdl_t {
  double nltoln = 1.0e-3;   // nonlinear tolerance of the first two ARMA minimisations
  double nltol = 1.0e-5;    // estimate nltol
  double tol = 1.0e-5;      // estimate tol (IGLS, relative change of the deviance)
  double tcrate = dnotst;   // TC decay rate; derived 0.7^(12/sp) when not given
  double acflimit = 1.6;    // check acflimit
  double step = 0.0;        // Jacobian step; 0 = machine precision
  farr<i32, 1, parima> oprlag{};   // lag of each operator coefficient
  farr<i32, 0, ncolmx> coltpt{{1, 1}};   // column-title pointers
  i32 eastyp = 0;           // 0 easter, 1 sceaster
  farr<i32, 0, pgrp> grpcol{{1, 1}};    // group pointers over the columns
  farr<i32, 0, pgrp> grptpt{{1, 1}};    // group-title pointers
  farr<i32, 0, 3> typopr{{1, 1, 1, 1}}; // operator types over the factors
  i32 natotl = 0;           // automatically identified outliers in the regression
  i32 nreg = 0;             // regression columns
  i32 ncoltl = 0;           // column titles
  i32 ncxy = 1;             // columns of [X:y]
  i32 nestpm = 0;           // free operator coefficients
  i32 mnlen = 0;            // least effective observations the model needs
  i32 ngrp = 0;             // regression groups
  i32 ngrptl = 0;           // group titles
  i32 nlost = 0;            // observations lost before the likelihood
  i32 nmodel = 0;           // ARIMA models set since the last reset
  i32 ttllen = 11;          // used length of mdlttl
  i32 dsnlen = 7;           // used length of mdldsn
  i32 ndiff = 0;            // nonseasonal differencing order d
  i32 nopr = 0;             // operator factors
  i32 noprtl = 0;           // factor titles
  i32 nsdiff = 0;           // seasonal differencing order D
  farr<i32, 0, popr> oprptr{{1, 1}};    // factor pointers over the coefficients
  farr<i32, 1, popr> oprspn{};          // span of each factor
  farr<i32, 0, popr> oprtpt{{1, 1}};    // factor-title pointers
  i32 arord = 0;            // order of the full AR operator
  i32 dford = 0;            // order of the full differencing operator
  i32 maord = 0;            // order of the full MA operator
  farr<i32, 1, ncolmx> coltyp{};         // regtyp of each column
  i32 sp = 12;              // seasonal period
  i32 srstyp = notset;      // series type: 1 flow, 2 stock
  i32 qtype = 0;            // 0 Ljung-Box, 1 Box-Pierce
  i32 regfxs = 1;           // regression coefficients given: 0 none, 1 some, 2 some fixed, 3 all fixed
  i32 armfxs = 1;           // the same over the operator coefficients
  i32 fixopt = 0;           // estimate fix: -1 nochange, 0 none, 1 arma, 2 reg, 3 all
  farr<bool, 1, parima> oprfix{};       // fixed flag of each operator coefficient
  bool lmvaft = false;      // a missing value lies in the forecast horizon after the span
  bool lnpaft = false;      // a value <= 0 lies there while a transformation is in force
  farr<bool, 1, ncolmx> colfix{};        // fixed flag of each regression coefficient
  bool lusrrg = false;      // user regressors with fixed coefficients present
  bool usrfix = false;      // every user-defined coefficient is fixed
  bool lfxreg = false;      // at least one regression coefficient is fixed
  bool lexar = false;       // exact AR likelihood in force
  bool lcovok = false;      // covariance of the ARMA estimates computed
  bool lexars = true;       // estimate exact: AR part exact
  bool lexmas = true;       // estimate exact: MA part exact
  bool lexma = false;       // exact MA likelihood in force
  bool lidsdf = false;      // identify asks for a seasonal difference
  bool ldifvl = false;      // initial values given for the differencing operator
  bool liniv = false;       // initial values given for an operator
  bool lsdiff = false;      // the model has a seasonal difference
  bool lsreg = false;       // seasonal regressors in the model
  bool lprtpm = false;      // print switch of estimate.ite
  bool lqkfit = false;      // a quick fit of the automatic identification: no further searches
  bool lsrgm = false;       // change-of-regime seasonal effects present
  bool llprgm = false;      // change-of-regime length-of-period or leap-year effects present
  ftext<pcoltx> coltxt = ftext<pcoltx>::blanks();      // column-title store
  ftext<pgrptx> grptxt = ftext<pgrptx>::blanks();      // group-title store
  ftext<pmtl> mdlttl = ftext<pmtl>::of("ARIMA Model"); // model title
  ftext<pmdsn> mdldsn = ftext<pmdsn>::of("(0,0,0)");   // model designation
  ftext<poprtx> oprtxt = ftext<poprtx>::blanks();      // factor-title store
};
extern cmdl_t cmdl;

// The model data and results: [X:y], coefficients, covariances, error code.
struct cmdldt_t {
  farr<double, 1, parima> oprcof{};     // operator coefficients, parallel to cmdl.oprlag
  farr2<double, 1, parmrw, 1, parima> armacv{};  // ARMA Jacobian area / covariance
  farr<double, 1, ncolmx> b = farr<double, 1, ncolmx>::of(dnotst);  // regression
                                        // coefficients; dnotst = not given
  farr<double, 1, pmapk> gpgmat{};      // packed MA matrix of the exact likelihood
  farr<double, 1, pmapk> armat{};       // packed pre-sample AR covariance
  farr<double, 1, pxpx> xpxchl{};       // packed [X:y]'[X:y] and its Cholesky factor
  double lndetcov = 0.0;    // log-determinant of the scaled covariance
  double lnlkhd = 0.0;      // log likelihood of the last estimation
  farr<double, 1, pexwk> exwork{};      // exact-AR work area
  farr<double, 1, pcxy> xy{};           // [X:y], observation-major
  double var = 0.0;         // innovation variance
  i32 ierr = 0;             // estimation error code (esterr)
  spnfld<farr<i32, 1, 2>> begspn{};     // model span start (year, period)
  i32 niter = 0;            // ARMA iterations of the whole IGLS run
  i32 nfev = 0;             // likelihood evaluations
  i32 nlwork = 0;           // rows of the minimiser's work in the last estimation
  spnfld<i32> nspobs{0};    // observations in the model span
  i32 ibadop = 0;           // factor that failed the last root test
  i32 isingl = 0;           // 0, or the column where [X:y]'[X:y] was singular
  bool lconv = true;        // the last estimation converged
};
extern cmdldt_t cmdldt;

// The ARMA area of the model (cmdldt.armacv) and its copies.
using acvarr = farr2<double, 1, parmrw, 1, parima>;

// The used extent of cmdldt.armacv: its columns that may differ from zero.
// ncol: its first ncol columns may differ from their defaults (zeros); a
// value outside 0..parima stands for every column.  The model reset clears
// the area and sets 0; after it the mark only grows within the run (the
// estimation widens it to the columns it fills before it fills them, a copy
// into the area never narrows it), so that any copy of the area taken
// earlier in the run and put back whole lies within it.  The copies of the
// area (acvcpy) move only the marked columns.  The area and its mark are
// kept together through the resets of a run, so the mark stays exact from
// run to run, and a whole reset brings both back to zero: the model reset of
// a run clears only what earlier runs wrote.
struct acvtch_t {
  i32 ncol = 0;
};
extern acvtch_t acvtch;

// The columns of an ARMA area that may differ from zero, from its mark.
inline i32 acvcol(i32 mark) { return mark < 0 || mark > parima ? parima : mark; }

// Copies the ARMA area src, zero past its first ns columns, into dst, zero
// past its first nd columns, moving only those columns: dst becomes equal
// to src, and nd the larger of the two marks.
void acvcpy(acvarr& dst, i32& nd, const acvarr& src, i32 ns);

// Trading-day factors implied by the regARIMA coefficients, by month class.
// The month class is the weekday of the first day 1..7 + 7 x the length
// class: 0 30-day months or 91-day quarters, 1 31-day months or 92-day
// quarters, 2 28-day Februaries or 90-day first quarters, 3 29-day
// Februaries or 91-day first quarters of leap years.  The factors are in
// percent in the multiplicative modes; -999.0 where a class has no factor.
struct cmdltd_t {
  // before a change of regime
  farr<double, 1, 28> mtdfac = farr<double, 1, 28>::of(dnotst);
  // after it
  farr<double, 1, 28> mtdfa2 = farr<double, 1, 28>::of(dnotst);
  // leap-year factors: 29- and 28-day February (or first quarter) of the
  // first regime, then of the second
  farr<double, 1, 4> mlyfac = farr<double, 1, 4>::of(dnotst);
};
extern cmdltd_t cmdltd;

// State of the current fit.
struct csrs_t {
  double rnobs = 0.0;       // effective number of observations
  double rscale = 1.0e6;    // residual value when the likelihood cannot be evaluated
  farr<double, 1, nobsmx> rsave{};        // regression residuals over the model span
};
extern csrs_t csrs;

// State of the iteration print of one estimation.
struct lgiter_t {
  bool lfrstp = true;       // the next iteration print is the first
  bool lfrsts = true;       // the iterations heading is due
};
extern lgiter_t lgiter;

// The fixed set: the columns with fixed coefficients taken out of the model.
// Its titles follow the character-vector list convention: column titles
// fxctxt/fxgrp (count fxncol), group titles fxgtxt/fxcpt (count fxngrp),
// groups over the columns fxgpt (count fxngtl).  It is kept in reverse: the
// last model group first, and in a group its last column first, so that
// putting the columns back in reverse restores the order.
struct fxreg_t {
  farr<double, 1, ncolmx> fxb{};      // coefficient of each column of the set
  farr<double, 1, nobsmx> fxeff{};     // summed effect of the columns taken out in mode 1
  farr<double, 1, nobsmx> fxwork{};    // the same for mode 2, the constant excluded
  farr<i32, 1, ncolmx> fxtyp{};       // regtyp of each column
  farr<i32, 0, ncolmx> fxgrp{{1, 1}}; // column-title pointers
  i32 fxncol = 0;                    // columns in the set
  farr<i32, 0, pgrp> fxcpt{{1, 1}};  // group-title pointers
  i32 fxngrp = 0;                    // group titles
  farr<i32, 0, pgrp> fxgpt{{1, 1}};  // first column of each group
  i32 fxngtl = 0;                    // groups
  farr<i32, 1, ncolmx> fxmode{};      // mode (1, 2) in which each column was taken out
  ftext<pcoltx> fxctxt = ftext<pcoltx>::blanks();
  ftext<pgrptx> fxgtxt = ftext<pgrptx>::blanks();
};
extern fxreg_t fxreg;

// Backups of the user regressors of the model and the irregular regression.
// Slot 0 for the regARIMA model, slot 1 for the irregular-component
// regression.  Values are stored like armadp.usrx: observation after
// observation, the values of regressors 1..n of each.  Written by bakusr
// and addusr alone, which mark it (runtch.usrbak): the reset of a run
// brings it back only after a run that wrote it.
struct usrbak_t {
  farr2<double, 1, nusrmx, 0, 1> ubkb{};
  farr2<double, 1, nusrdt, 0, 1> ubkx{};
  farr<i32, 0, 1> ubkn{};
  farr2<i32, 1, nusrmx, 0, 1> ubktyp{};
  farr2<i32, 0, nusrmx, 0, 1> ubkptr{};
  farr<ftext<nusrch>, 0, 1> ubkttl = farr<ftext<nusrch>, 0, 1>::of(ftext<nusrch>::blanks());
  farr2<bool, 1, nusrmx, 0, 1> ubkfix{};
};
extern usrbak_t usrbak;

// State of setmdl carried from call to call within a run.
// lfrst is true until the end of the run's first call, which alone tests the
// MA factors for roots on the unit circle (later calls shrink such factors
// instead).  Reset at the start of every run (estint), so that a spec gives
// the same result whatever entry of a metafile it is.
struct csetmd_t {
  bool lfrst = true;
};
extern csetmd_t csetmd;

// Storage of the estimation engine for the whole process.
// The free ARMA coefficients (ESTPRM), the pivots of the minimiser (IPVT),
// the deviance handed to the iteration print (DVEC), the copy of [X:y] that
// the likelihood filters, the minimiser's vectors, scratch residual vectors
// with room for every row the exact filtering needs (912), the IGLS step in
// progress and the previous deviance of the convergence test.
struct estwk_t {
  farr<double, 1, parima> estprm{};
  farr<i32, 1, parima> ipvt{};
  farr<double, 1, 1> dvec{};
  farr<double, 1, pnlwk> wrk{};
  farr<double, 1, parima> diag{}, qtf{}, wa1{}, wa2{}, wa3{};
  farr<double, 1, parmrw> wa4{};   // trial residuals of the minimiser
  farr<double, 1, parmrw> rscr{};  // residuals of the covariance step
  farr<double, 1, parmrw> rreg{};  // residuals of the last regression step
  i32 nigls = 0;                   // IGLS steps of the estimation in progress
  double dvprev = 0.0;             // previous deviance of stpitr
};
extern estwk_t estwk;

// The boundary of the region in the last estimation: the invertible one of
// the MA factors, the stationary one of the AR factors.
// A search that ends with a free factor whose root lies on the unit circle
// (an MA factor, or an AR factor under the exact AR likelihood), or with an
// MA factor whose root lies near it, is restarted once from its end point
// with the roots of that factor moved off the circle, and the fit of the
// larger likelihood is kept: irst is the first such factor (0 when no
// restart was made), lkept true when the restarted fit was kept, lnlk0 and
// lnlk1 the log likelihoods of the first and of the restarted fit (lnlk1 0
// when the restart did not converge).  ibnd is the first factor of the
// estimate kept with a root on or near the circle, 0 when it lies in the
// interior.  When a further start replaces the fit, these describe the fit
// kept.  Set by every estimation.
struct cbndry_t {
  i32 irst = 0;
  bool lkept = false;
  double lnlk0 = 0.0;
  double lnlk1 = 0.0;
  i32 ibnd = 0;
};
extern cbndry_t cbndry;

// The other maximum of the last estimation: a further start that found a
// higher maximum leaves the lower one its search climbed, and a refit of
// the same model (more regressors, a shorter span) from the estimate
// climbs from both, each refit a step of two chains.  lset when there is
// one; nest the free coefficients, lag their lags (the model's order of
// them), est the estimate reported and alt the other maximum's
// coefficients.  Set by every estimation.
struct caltmx_t {
  bool lset = false;
  i32 nest = 0;
  farr<i32, 1, parima> lag{};
  farr<double, 1, parima> est{};
  farr<double, 1, parima> alt{};
};
extern caltmx_t caltmx;

// State of the saved iterations file from call to call.
// Its unit, whether the next call opens it and writes its heading, and the
// row being built.  Reset at the start of every run (estint): the pool
// closes every file when a run stops, so no run inherits a unit from the one
// before.
struct citr_t {
  i32 unitr = 0;
  bool lfrst = true;
  ftext<4718> row = ftext<4718>::blanks();
};
extern citr_t citr;

// A statistic that was not computed for the last fit.  It lies above every
// value a smaller-is-better comparison meets, so that a fit without a
// criterion is never taken for the best one.
constexpr double lkhdna = std::numeric_limits<double>::infinity();

// Whether a statistic of lkhd was computed for the last fit.
inline bool lkavl(double v) { return v != lkhdna; }

// Statistics of the last estimated model (likelihood, AIC and relatives).
// Every call sets each field, to its value or to lkhdna.
struct lkhd_t {
  double aic = lkhdna;     // -2 L + 2 np
  double aicc = lkhdna;    // -2 L + 2 np nefobs / (nefobs - np - 1)
  double bic = lkhdna;     // np ln(nefobs) - 2 L
  double bic2 = lkhdna;    // (np ln(nefobs) - 2 cmdldt.lnlkhd) / nefobs
  double hnquin = lkhdna;  // -2 L + 2 np ln(ln(nefobs))
  double adjlkh = lkhdna;  // L = cmdldt.lnlkhd + the transformation adjustment
};
extern lkhd_t lkhd;

// The working state of the root finder (one process-wide instance).
// The polynomial (highest power first, deflated as roots are found), its
// quotient by the current quadratic, the K polynomial, its quotient and a
// saved copy; the scalars of the iteration; the precision constants; the
// current degree n and nn = n + 1.
struct global_t {
  farr<double, 1, prtdeg + 1> p{}, qp{}, k{}, qk{}, svk{};
  double sr = 0, si = 0, u = 0, v = 0, a = 0, b = 0, c = 0, d = 0, a1 = 0, a2 = 0, a3 = 0,
         a6 = 0, a7 = 0, e = 0, f = 0, g = 0, h = 0, szr = 0, szi = 0, lzr = 0, lzi = 0;
  double eta = 0, are = 0, mre = 0;
  i32 n = 0, nn = 0;
};
extern global_t global;

// Work areas of the likelihood.
// One process-wide instance; scratch between the calls that fill them.
struct armawk_t {
  farr<double, 1, parmrw> pi{};       // pi weights of 1 / theta(B)
  farr<double, 1, parmrw> pis{};      // their cross sums
  farr<double, 1, pnlwk> exma{};      // exact-MA work matrix
  farr<double, 1, pnlwk> mltw{};      // product work of mltpos
  farr<double, 0, pordr> cma{};       // full MA polynomial c_0 .. c_q
  farr<double, 0, pordr> psi{};       // psi weights psi_0 .. psi_q
  farr<double, 0, pordr> gam{};       // autocovariances / innovation variance
  farr<double, 0, pordr> arp{};       // full AR polynomial a_0 .. a_p
  farr<double, 1, pordr> ew1{}, ew2{};  // work of euclid
};
extern armawk_t armawk;

// Work areas of the forecasts (scratch: every call writes what it reads).
struct fcstwk_t {
  farr<double, 1, pnlwk> flt{};            // the filtered first T records of [X:y]
  farr<double, 1, 300 * (ncolmx + 1)> wm{};  // the last m sample records, then the leads
  farr<double, 1, nfcmx*(ncolmx + 1)> dm{};  // d values of the leads
  farr<double, 1, 180> phi{};              // full AR operator (differencing and AR)
  farr<i32, 1, 180> phil{};
  farr<double, 1, pordr> tht{};            // full MA operator
  farr<i32, 1, pordr> thtl{};
  farr<double, 1, 300> psi{};              // psi weights, psi(1) = psi_0
  farr<double, 1, ncolmx> g{};             // the d values of the estimated columns
};
extern fcstwk_t fcstwk;

// Work areas of the forecast and backcast tables.
// Scratch: every call writes what it reads.
struct fcttab_t {
  farr<double, 1, nfcmx> f{};    // forecasts (backcasts) of the modelled series
  farr<double, 1, nfcmx> se{};   // their standard errors
  farr<double, 1, nfcmx> rv{};   // the regression parts of their variances
  farr<double, 1, nfcmx> d{};    // the data of the forecast period
  farr<double, 1, nfcmx> o{};    // the original-scale values
  farr<double, 1, nfcmx> lo{};   // lower confidence limits
  farr<double, 1, nfcmx> up{};   // upper confidence limits
  farr<double, 1, nfcmx> fac{};  // one factor series over the leads
  farr<double, 1, pcxy> xyc{};   // [X:y] as it was before the backcasts reversed it
};
extern fcttab_t fcttab;

// Work areas of the hand-over to the adjustment.
// Scratch: written before they are read.
struct adjwk_t {
  farr<double, 1, nobsmx> orixa{};   // the series less every regression effect
  farr<double, 1, nobsmx> orixcl{};  // the series less its calendar effects
  farr<double, 1, nobsmx> ttd{};     // trading-day effect of the rows
  farr<double, 1, nobsmx> tlpyr{};   // leap-year effect of the rows
  farr<double, 1, nfcmx> bcst2{};    // backcasts in time order
};
extern adjwk_t adjwk;

// The regARIMA stage's series and results.
// Reset for each run: the passes write each series before they read it,
// but the diagnostics file reads the forecast errors of the forecast test
// even when a span too short for the test leaves them unmade.  Only the
// stage (arima) writes the record, and it marks it as it begins
// (runtch.arimwk), so that a run without the stage neither resets nor
// touches it.
struct arimwk_t {
  farr<double, 1, nobsmx> trnsrs{};  // the prior-adjusted series over the model span,
                                     // transformed: the series column of [X:y]
  farr<double, 1, parmrw> a{};       // residuals of the last estimation
  farr<double, 1, nobsmx> orix{};    // the extended series (year-aligned)
  farr<double, 1, nobsmx> orixmv{};  // the series with the missing values replaced
  // the effects of the regressors, one per row of [X:y]
  farr<double, 1, nobsmx> ftd{}, fhol{}, fao{}, fls{}, ftc{}, fusr{}, fsea{}, fmv{};
  farr<double, 1, nfcmx> fcstx{};    // forecasts, transformed scale, lead 1 first
  farr<double, 1, nfcmx> bcstx{};    // backcasts, transformed scale, reverse time order
  farr<double, 1, nfcmx> untfct{};   // forecasts, original scale
  farr<double, 1, nfcmx> untbct{};   // backcasts, original scale, time order
  farr<double, 1, 4> mape{};         // average absolute percentage forecast errors
  farr<double, 1, 3> cvbak{};        // the critical values before automatic modelling
};
extern arimwk_t arimwk;

}  // namespace tvka
