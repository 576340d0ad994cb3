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
// the spec reader's default stage copy them (run/registry.h), and mdlint()
// copies those of the operator part.
#pragma once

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

// Estimation error codes (cmdldt.ierr); 9 and 10 are not used.
enum esterr : i32 {
  PSCNCV = 1, PSNGXX = 2, PSNGID = 3, PIMPIN = 4, PMXITR = 5, PFTOL = 6, PXTOL = 7,
  PGTOL = 8, PGPGNP = 11, PACFER = 12, PARMNP = 13, PTOLMP = 14, PDEVMP = 15,
  PUNITR = 16, PMXFEV = 17, PCOVSG = 18, PDIFAN = 19
};

// The model description.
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
  bool lsrgm = false;       // change-of-regime seasonal effects present
  bool llprgm = false;      // change-of-regime length-of-period or leap-year effects present
  ftext<pcoltx> coltxt = ftext<pcoltx>::blanks();      // column-title store
  ftext<pgrptx> grptxt = ftext<pgrptx>::blanks();      // group-title store
  ftext<pmtl> mdlttl = ftext<pmtl>::of("ARIMA Model"); // model title
  ftext<pmdsn> mdldsn = ftext<pmdsn>::of("(0,0,0)");   // model designation
  ftext<poprtx> oprtxt = ftext<poprtx>::blanks();      // factor-title store
};
extern cmdl_t cmdl;

// The model data and results.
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
  farr<i32, 1, 2> begspn{};             // model span start (year, period)
  i32 niter = 0;            // ARMA iterations of the whole IGLS run
  i32 nfev = 0;             // likelihood evaluations
  i32 nlwork = 0;           // rows of the minimiser's work in the last estimation
  i32 nspobs = 0;           // observations in the model span
  i32 ibadop = 0;           // factor that failed the last root test
  i32 isingl = 0;           // 0, or the column where [X:y]'[X:y] was singular
  bool lconv = true;        // the last estimation converged
};
extern cmdldt_t cmdldt;

// The ARMA area of the model (cmdldt.armacv) and its copies.
using acvarr = farr2<double, 1, parmrw, 1, parima>;

// How much of cmdldt.armacv may differ from its defaults (zeros): its first
// ncol columns; a value outside 0..parima stands for every column.  The
// model reset clears the area and sets 0; after it the mark only grows
// within the run (the estimation widens it to the columns it fills, a copy
// into the area never narrows it), so that any copy of the area taken
// earlier in the run and put back whole lies within it.  The copies of the
// area (acvcpy) move only the marked columns.
struct acvtch_t {
  i32 ncol = parima;
};
extern acvtch_t acvtch;

// The columns of an ARMA area that may differ from zero, from its mark.
inline i32 acvcol(i32 mark) { return mark < 0 || mark > parima ? parima : mark; }

// Copies the ARMA area src, zero past its first ns columns, into dst, zero
// past its first nd columns, moving only those columns: dst becomes equal
// to src, and nd the larger of the two marks.
void acvcpy(acvarr& dst, i32& nd, const acvarr& src, i32 ns);

// Trading-day factors implied by the estimated regARIMA trading-day
// coefficients, by month class (weekday of the first day 1..7 + 7 x length
// class: 0 30-day months or 91-day quarters, 1 31-day months or 92-day
// quarters, 2 28-day Februaries or 90-day first quarters, 3 29-day
// Februaries or 91-day first quarters of leap years); in percent in the
// multiplicative modes; -999.0 where a class has no factor.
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

// Resets the regARIMA model records to an empty model: empties the operator
// part (no factors, coefficients and lags zero, no fixed flags, no titles,
// orders 0, nmodel 0, nsdiff 0, no seasonal difference) and clears the ARMA
// covariance and the log-determinant.  The regression part, the tolerances
// and the switches are not touched.
void mdlint();

}  // namespace tvka
