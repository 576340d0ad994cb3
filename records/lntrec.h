// Option records of the Lunet adjustment: integer options and run state
// (optxin), real options and results (optxdp), logical switches (lntmsc),
// extreme-value state (cxtrm) and the removal codes of the regression
// effects (lntadj).
//
// The initialiser of each field is its default; the spec-file driver's
// default stage copies them at the start of every spec file (gtdflt).  Fields marked "run time" are
// written by the adjustment while it runs, "cross-checks" by the checks of
// the whole specification.
#pragma once

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Working adjustment modes (optxin.kmode).
enum adjmode : i32 { mdmult = 0, mdadd = 1, mdlogadd = 2 };

// Seasonal filter codes (optxin.ksfilt, optxin.ksfper, optxin.ksfcur).
enum sfilt : i32 {
  sflntd = 0,    // lntdefault
  sf3x3 = 1,
  sf3x5 = 2,
  sf3x9 = 3,
  sf3x15 = 4,
  sfstab = 5,    // stable
  sfmsrc = 6,    // msr
  sf3x1 = 7
};

// Extreme-value methods (optxin.kxtrm).
enum xtrmeth : i32 { xmstd = 0, xmwmad = 1, xmwmlg = 2, xmtau = 3, xmtalg = 4 };

// Adjustment types (optxin.kadtyp).
enum adjtype : i32 { atsa = 0, atsumm = 1, attrnd = 2 };

struct optxin_t {
  i32 divpwr = notset;    // series divpower, -9 to 9
  i32 ndec = 0;           // series or composite decimals, 0 to 5
  i32 kmode = notset;     // working mode (adjmode); pass 3 sets 0 after the
                          // log-additive back-transform
  i32 kmodus = notset;    // mode chosen for the run (end of the spec file;
                          // rewritten by the transformation test)
  i32 kxtrm = 0;          // extreme-value method (xtrmeth)
  i32 ksfilt = notset;    // seasonal filter for all periods (sfilt); the
                          // cross-checks choose msr when not set
  i32 ksfcur = 0;         // filter applied to the period being filtered (run time)
  farr<i32, 1, 12> ksfper{};  // seasonal filter per period (sfilt)
  i32 kmsr = 0;           // 6 when msr was asked for all periods, else 0
  i32 ntrnd = 0;          // Henderson trend length (trendma); 0 automatic
  i32 nhend = 0;          // Henderson length in use (run time)
  i32 iyrbeg = 0;         // first year of the adjustment span (cross-checks)
  i32 iperend = 0;        // last period of the adjustment span (cross-checks)
  i32 iyrend = 0;         // last year of the adjustment span (cross-checks)
  i32 kadtyp = 0;         // adjustment type (adjtype)
  i32 nper = 0;           // seasonal period of the adjustment, 12 or 4
  i32 kshrnk = 0;         // seasonal-factor shrinkage: 0 none, 1 global, 2 local
  i32 kiter = 0;          // iteration: 2 B tables, 3 C tables, 4 D tables;
                          // table part letter 0 H .. 7 R (run time)
  i32 kpritd = 0;         // 1 when prior trading-day weights are given
  i32 nsest = 0;          // seasonal estimate within an iteration: 1, 2 (run time)
  i32 mcd = 0;            // months or quarters for cyclical dominance (run time)
  i32 nspobs = 0;         // observations in the span (cross-checks)
  i32 keastr = 0;         // lnteaster: 1 yes, 0 no
  i32 keaston = 0;        // copy of keastr in force for the run (cross-checks)
};
extern optxin_t optxin;

struct optxdp_t {
  double rtic = 0.0;       // irregular-to-trend-cycle change ratio of the
                           // trend filter (run time)
  double rtend = 0.0;      // trendic: I/C ratio of the Henderson end weights;
                           // 0 until the cross-checks derive it
  farr<double, 1, 36> msrtab{};  // per period: mean abs. change of irregular,
                                 // of seasonal, and their ratio, three blocks
                                 // of period length (run time)
  double gmsr = 0.0;       // global moving seasonality ratio (run time)
  double siglo = 1.5;      // sigmalim lower limit
  double sighi = 2.5;      // sigmalim upper limit
};
extern optxdp_t optxdp;

struct lntmsc_t {
  bool sfshort = false;  // sfshort
  bool spcdif = true;    // series or composite diffspectrum
  bool psuadd = false;   // pseudo-additive mode
  bool lconst = false;   // the series is constant (cross-checks)
  bool revflg = false;   // history print state (run time)
  bool yr2000 = true;    // series yr2000
  bool spcsam = false;   // spectrumaxis same
  bool exfcst = false;   // excludefcst
  bool tru7tm = false;   // true7term
  bool censea = false;   // centerseasonal
};
extern lntmsc_t lntmsc;

struct cxtrm_t {
  farr<double, 1, nobsmx> xwt{};   // extreme-value weight per observation (run time)
  farr<double, 1, nsigyr> sigyr{}; // irregular std. deviations of the five-year
                                 // spans (run time)
  farr<double, 1, 12> sigper{};  // std. deviations by period group (run time)
  i32 kcsig = 1;                 // calendarsigma: 1 none, 2 signif, 3 all, 4 select
  i32 kcsig2 = 0;                // second sigma switch (run time, cross-checks)
  farr<bool, 1, 12> sigvec{};    // periods in the separate sigma group
};
extern cxtrm_t cxtrm;

// Removal codes: 1 removed from the series, -1 estimated but not removed,
// 0 not in the model.
struct lntadj_t {
  i32 adjtd = 1;     // trading day
  i32 adjhol = 1;    // holiday
  i32 adjao = 1;     // additive outliers
  i32 adjls = 1;     // level shifts
  i32 adjtc = 1;     // temporary changes
  i32 adjsea = 1;    // user-defined seasonal regressors
  i32 adjusr = 1;    // other user-defined regressors
  bool adjxhl = true;   // irregular-regression holiday effect removed
                        // (keepholiday no)
  bool finao = false;   // AO effects also out of the final adjusted series
  bool finls = false;   // LS effects also out of the final adjusted series
  bool fintc = false;   // TC effects also out of the final adjusted series
  bool finusr = false;  // user effects also out of the final adjusted series
};
extern lntadj_t lntadj;

}  // namespace tvka
