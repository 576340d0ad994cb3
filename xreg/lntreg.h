// The irregular-component regression: the dependent series, the exclusion
// of extreme irregulars and the least-squares fit (xrgtrn, tdxtrm, reglnt,
// dlrgrw), its AICC and the AICC tests (xrlkhd, lntaic), the holiday
// effects estimated on trading-day-adjusted data (rgtdhl, kfcn), the
// factors from the coefficients (lntref, mulref, getxtd), the report of the
// estimates (prtxrg, prterx) and the daily weights (xrdlwt).
//
// Positions t index the year-aligned series arrays (foscmn); rows i index
// the regression matrix [X:y] (cmdldt.xy, cmdl.ncxy values per row, the
// dependent value last).  The irregular-regression model occupies the
// model records (cmdl, cmdldt) while these routines run.
#pragma once

#include "records/adjust.h"
#include "records/xreg.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

struct otlxrh;

// The residual vector of a fit (912 values, as the estimation's).
using xrres = farr<double, 1, parmrw>;
// Regressor types of the columns, user columns replaced by their user type.
using xrtyp = farr<i32, 1, ncolmx>;

// The largest [X:y] the fit accepts: rows times columns.
constexpr i32 xrwkmx = 68040;

// The dependent series: y(1 .. last - first + 1), element k for position
// first + k - 1, transformed in place from the irregular it holds (ratios
// in the multiplicative modes) into days of the period or a plain
// difference; umean(k + umoff) is taken off instead when a user mean was
// read.  Nothing when last < first.
void xrgtrn(fvec<double> y, i32 first, i32 last, bool psuadd, i32 kmode, i32 ixtd, bool umgot,
            fvec<const double> umean, i32 umoff, i32 kpritd);

// Flags the extreme irregulars among positions first..last (xclude): two
// passes, each against the class means of the month classes (iteration B,
// kiter 2) or the combined calendar factors cntr (iteration C), with limit
// sigma times the root mean square; the extremes table (code) is printed
// and saved by its flags.  mtype: the month classes by position.
void tdxtrm(const srs840& irr, const srs840& cntr, const farr<i32, 1, nobsmx>& mtype,
            double sigma, i32 kiter, i32 kmode, i32 code, i32 first, i32 last);

// Keeps the rows of a row-major matrix (ncol values a row, nrows rows)
// whose flag is false, compacted to the front in order; the kept count.
i32 dlrgrw(fvec<double> x, i32 ncol, i32 nrows, fvec<const bool> flags);

// The ordinary least-squares fit of the model in the model records on the
// rows of [X:y] not excluded (xclude): cmdldt.b, xpxchl, var, lnlkhd, ierr
// (2 for a singular column, isingl), nfev; the residuals of the kept rows
// into res.  The work-array error ends the run.
void reglnt(xrres& res);

// The AICC of the last fit, nxcl observations excluded: -999 when the
// variance is 0, the fit failed or too few observations remain.
void xrlkhd(double& aicc, i32 nxcl);

// What the AICC tests of the irregular regression are asked to run over:
// first..last the positions of the dependent series, the mode, nbeg the
// span offset, lmult the multiplicative flag, prtcod the table of the test
// report, svlkey its log key, ldiag the diagnostics flag.
struct lntreq {
  i32 first = 0, last = 0, kmode = 0;
  bool psuadd = false;
  i32 nbeg = 0, kpritd = 0;
  bool lmult = false;
  i32 prtcod = 0, svlkey = 0;
  bool ldiag = false;
};

// The AICC tests of trading day, Easter and the user regressors in
// iteration B (y the dependent work series, res the residuals, irr the
// irregular).  Leaves the chosen model fitted in the model records with
// the column indexes of cxropt set.
void lntaic(const lntreq& q, fvec<double> y, xrres& res, const srs840& irr);

// The model with the candidate wins an AICC comparison: its AICC is
// defined and below the other's by more than the margin diff.  A failed fit
// (AICC -999) never wins, and loses to any fit with an AICC.
bool xraicw(double with, double without, double diff);

// The nonlinear holiday refit after an ordinary fit (nothing unless it
// applies: holidaynonlin, multiplicative proper, standard Easter, no user
// holiday, trading-day and holiday columns): nbeg the span offset.
void rgtdhl(xrres& res, i32 nbeg, i32 kmode, bool psuadd, const srs840& irr);

// K(i) into kvcmn.kvfac(1..nrows) for the holiday columns of the model,
// row 1 dated start at position first.  Each holiday column sets K only in
// the periods of its holiday, so that every column keeps its own factor.
void kfcn(const idate& start, i32 nrows, i32 first, bool easmns);

// The calendar, trading-day and holiday factors c, t, h (row i at
// element i) of the coefficients b over nrows rows of the matrix xy
// (stride values a row), row i at position first + i - 1.
struct lntrfa {
  i32 first = 1, kmode = 0;
  bool psuadd = false;
  i32 ixtd = 0, ixstk = 0, ixhol = 0;
  bool axrusr = false;
  i32 umoff = 0;
  i32 nrows = 0, stride = 1, nreg = 0, eastyp = 0, kpritd = 0;
  bool frccal = false, hlnonl = false;
  bool umgot = false;  // a user mean was read (cxrum.umgot)
};
void lntref(srs840& c, srs840& t, srs840& h, const lntrfa& a, const xrtyp& rtyp,
            fvec<const double> b, fvec<const double> xy);

// out(i) = in(i) / divisor (divisor > 0), else in(i) / len(first + i - 1),
// for i = 1..n; added to out(i) instead without replace.
void mulref(i32 n, srs840& out, const srs840& in, i32 first, const srs840& len, double divisor,
            bool replace);

// The trading-day factors by month class (clnttd.xtdfac) from t over the
// positions first..last, row 1 of t at first; ktdtyp 0 when the model
// has no trading day.
void getxtd(const farr<i32, 1, nobsmx>& mtype, const srs840& t, const idate& start, i32 first,
            i32 last, i32 kmode, i32& ktdtyp);

// The estimates of the irregular regression: table B 15 (prtcod 190) or
// C 15 (191), its saved file (savcod, unit kept by the caller in unit), the
// covariance table (covcod 207 or 0) and, with ldiag, their keys.
void prtxrg(i32 prtcod, i32 savcod, i32 covcod, i32& unit, bool ldiag);

// The singular regression matrix: its report, and the run ends.
[[noreturn]] void prterx();

// Points the outlier search's irregular-regression steps (the refit, the
// report of the estimates, the removal of excluded rows) at this
// regression's own: reglnt with prterx and rgtdhl, prtxrg, dlrgrw.
void xrhset(otlxrh& h);

// The daily weights cxropt.dlywt from the trading-day coefficients, the
// stock trading-day check and the reweighting of negative weights
// (reweight=yes); kiter 2 B, 3 C; ldiag the diagnostics flag.
void xrdlwt(i32 kmode, i32 kiter, bool ldiag);

// Regressor types of the model's columns with the user columns resolved.
void xrtypes(xrtyp& rtyp);

// [X:y] of the irregular-regression model from the dependent series y (nb
// backcast rows first), holiday regressors less their means with lmean.
void xrxy(fvec<const double> y, i32 nb, bool lmean);

// The nonlinear holiday refit applies to the model in the records.
bool xrnonl(i32 kmode, bool psuadd);

// The long-run share of the Labor Day window of w days in month m (8, 9),
// of the Thanksgiving window w in month m (11, 12); 0 elsewhere.
double labshr(i32 w, i32 m);
double thkshr(i32 w, i32 m);

}  // namespace tvka
