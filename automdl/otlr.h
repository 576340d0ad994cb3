// Automatic outlier identification: the forward search for additive
// outliers (AO), level shifts (LS) and temporary changes (TC) over the
// outlier span, the backward deletion of the ones whose ordinary t falls
// below the critical value, the list of dates that came close ("almost"
// outliers), and the small routines around it: the heading of the search,
// the names of outliers and the key under the t-value tables.
//
// Each identified outlier becomes a regression column of the group
// "Automatically Identified Outliers" (regtyp 16 AO, 17 LS, 40 TC) titled
// by its name ("AO1990.Jan", "LS1998.3"); cmdl.natotl counts them.
#pragma once

#include "records/automdl.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The name of an outlier of type (1 AO .. 5 MV) at model-span position pos
// (1 = start), for a ramp (4) up to position pend: the two letters and the
// date text ("AO1990.Jan", "Rp1990.Jan-1991.Jun"), blank-padded to the
// field of flen characters; nlen its used length.  Another type ends the
// run.
void wrtotl(i32 type, i32 pos, i32 pend, const idate& start, i32 sp, char* name, i32& nlen,
            i32 flen);

// The heading of the search over the span bgotl..endotl: span, types,
// method and critical values.  A span of fewer than two observations
// clears ltstls, of none also ltstao and ltsttc.
void prothd(const idate& bgotl, const idate& endotl, bool& ltstao, bool& ltstls, bool& ltsttc,
            bool laddon, const farr<double, 1, 3>& otlcv);

// Under a t-value table of type (1 AO, 2 LS, 3 TC): the dates first..last
// whose t is zero because an outlier of that type is in the model (or
// among the fixed regressors).  At most nalmmx dates are listed.
void mkotky(i32 first, i32 last, i32 type, const farr2<double, 1, nobsmx, 1, 3>& ttst,
            i32 tblcode, bool lacces);

// The candidate regressors at date t0 of n rows, one column per flag set
// (AO, LS, TC order), row by row into x; ncol the columns built.
void makotl(i32 t0, i32 n, const farr<i32, 1, 3>& flags, fvec<double> x, i32& ncol, double rate);

// The unscaled statistics y'Mx / sqrt(x'Mx) of the candidates (cnd, nrows
// rows of one column per flag set) given the filtered [X:y] (x, ncxy
// columns, y last) and the packed Cholesky factor r of its cross products:
// stat(k) by type, ord the flagged types by decreasing |stat| (-32767 in the
// places not filled), sing(k) -1 for a type whose x'Mx is not positive
// (its statistic 0).
void ttest(fvec<const double> x, i32 nrows, i32 ncxy, fvec<const double> r,
           fvec<const double> cnd, const farr<i32, 1, 3>& flags, farr<i32, 1, 3>& ord,
           farr<double, 1, 3>& stat, farr<i32, 1, 3>& sing);

// The most candidate columns ttcols takes at once.
constexpr i32 ttcmax = 24;

// ttest's statistics of nb candidate columns side by side (1 <= nb <=
// ttcmax; the candidates of one date or of several): cnd holds nrows rows
// of nb values; stat(k) the statistic of column k (1..nb), sing(k) -1 for a
// column whose x'Mx is not positive (its statistic 0), else 0.  Each
// column's sums are those ttest takes for it alone.
void ttcols(fvec<const double> x, i32 nrows, i32 ncxy, fvec<const double> r,
            fvec<const double> cnd, i32 nb, fvec<double> stat, fvec<i32> sing);

// The ordinary t of the identified outliers in columns first..last, with
// the root mean square error R(ncxy, ncxy) / sqrt(nefobs): per type the
// smallest |t| (tmin), its column (icol, -32767 none), and the types with a
// column by increasing |t| (ord).  A zero residual error ends the run.
void deltst(i32 nefobs, i32 first, i32 last, farr<double, 1, 3>& tmin, farr<i32, 1, 3>& icol,
            farr<i32, 1, 3>& ord, bool laicer, bool lxrg, bool lacces);

// Removes every automatically identified outlier from the model.
void clrotl();

// What the irregular-regression mode hands to each refit: the residual
// vector the refit writes (the same as the search's residual argument),
// and for the holiday re-estimation on trading-day-adjusted data the span
// offset of the regression, the working mode, the pseudo-additive flag and
// the irregular of the iteration; and the irregular regression's own steps,
// which the search calls in that mode, so that it need not know them: the
// refit (least squares, then the holiday effects), the report of the
// estimates as table code with the iterations, and the removal of the rows
// of excluded extremes from ncol columns of n rows (the rows kept).
struct otlxrh {
  farr<double, 1, parmrw>* res = nullptr;
  i32 nbeg = 0;
  i32 kmode = 0;
  bool psuadd = false;
  const farr<double, 1, nobsmx>* irr = nullptr;
  void (*refit)(const otlxrh& h) = nullptr;
  void (*report)(i32 code) = nullptr;
  i32 (*drop)(fvec<double> xy, i32 ncol, i32 n, fvec<const bool> excl) = nullptr;
};

// The arguments of idotlr, filled by the caller (otlmdl presets those the
// regARIMA model's search takes from its records).
struct otlreq {
  bool ltstao = false, ltstls = false, ltsttc = false;  // the types searched
  bool laddon = false;                 // outliers added one at a time
  farr<double, 1, 3>* otlcv = nullptr;  // in and out: the critical values
  double almost = 0.0;                 // the margin of the almost scan
  idate bgotl{}, endotl{};             // the span searched
  fvec<double> a;                      // in and out: the residuals
  i32* na = nullptr;                   // in and out: their number
  i32* nefobs = nullptr;               // in and out: the effective observations
  bool lestim = false;                 // the model is estimated
  i32 mxiter = 0, mxnlit = 0;          // the iteration limits
  bool* laicer = nullptr;              // in and out: the tolerant mode
  fvec<double> trnsrs;                 // the series of the forecast diagnostic
  bool lotsmp = false;                 //   its out-of-sample switch
  bool* lfcerr = nullptr;              //   and in and out its result
  i32 otscd = 0, oitcd = 0, ftscd = 0;  // the tables (0 never printed)
  bool lgraf = false;                  // the final t-values into the graphics
  bool ldiag = false;                  // the diagnostics file's keys and lines
  bool lxrg = false;                   // the irregular-regression mode
  const otlxrh* xrh = nullptr;         //   its steps
  i32 xrgcd = 0;                       //   and the table of its estimates
};

// A request preset from the regARIMA records: the types, the add-on switch,
// the critical values, the almost margin, the span, the estimation switch
// and the iteration limits.
otlreq otlmdl();

// The search (see the header).  The critical values otlcv are lowered for
// the almost scan and put back before return.  nefobs is the number of
// effective observations of the residuals a (na of them, rewritten by each
// re-estimation).  laicer (in/out): the tolerant mode of the automatic
// procedures; cleared when a re-estimation fails there, which returns at
// once.  trnsrs, lotsmp and lfcerr serve the forecast-error
// diagnostic of the iteration report.  otscd, oitcd, ftscd: the tables of
// the per-pass t-values, the iterations and the final t-values (0 never
// printed).  lgraf: the final t-values also into the graphics directory;
// ldiag: the keys and lines of the diagnostics file.
//
// lxrg selects the irregular-regression mode: the model in the records is
// the irregular regression, nothing is filtered, an observation excluded
// as extreme (xclude) is neither a row of the tests nor a date tested, and
// each refit is the regression's own least squares (with its holiday
// re-estimation, xrh, which must be given) whose estimates print as table
// xrgcd with the iterations; the call ends after the "no outliers" report,
// leaving the iterations file open for its caller to close.
void idotlr(const otlreq& q);

// The search inside the automatic model identification (tables 47, 46 and
// 48, tolerant): a failed or unconverged estimation ends the run with its
// message; otherwise [X:y] is rebuilt with the forecast rows for the model
// that now holds the outliers.
// ltrend is not read.
void amidot(fvec<double> trnsrs, i32& frstry, i32& nefobs, fvec<double> a, i32& na, bool ltrend,
            bool& lfcerr);

}  // namespace tvka
