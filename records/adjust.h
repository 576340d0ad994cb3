// Series records of the Lunet adjustment.
//
// Every series holds 840 values indexed from 1 and aligned on years:
// position 1 is period 1 of the year of the first backcast.  Factors are
// ratios (neutral 1.0) in the multiplicative, log-additive and
// pseudo-additive modes and differences (neutral 0.0) in the additive mode.
#pragma once

#include "util/farr.h"
#include "records/marks.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The missing-value code of the adjustment's series.
constexpr double xmiss = -999.0;

// Every series array of the adjustment holds nobsmx values (util/limits.h).
using srs840 = farr<double, 1, nobsmx>;

// Regression and prior factors handed to the adjustment.
struct lntfac_t {
  srs840 ftd;     // regARIMA trading-day factors (A6)
  srs840 fhol;    // regARIMA holiday factors (A7)
  srs840 fao;     // additive-outlier factors (A8 component)
  srs840 fls;     // level-shift factors (A8 component)
  srs840 ftc;     // temporary-change factors (A8 component)
  srs840 fsea;    // user-defined seasonal regressor factors (A10)
  srs840 fusr;    // other user-defined regressor factors (A9)
  srs840 fcal;    // combined calendar factors: prior TD, irregular-regression
                  // calendar and Easter (D18)
  srs840 fchl;    // combined holiday factors (A16)
  srs840 fxhol;   // holiday factors of the Lunet Easter estimate
  srs840 fprior;  // prior trading-day factors (A4)
};
extern lntfac_t lntfac;

// The series pass 1 prepares for the iterations and the regARIMA stage.
struct orisrs_t {
  srs840 orig;    // the series pass 2 adjusts (prior adjusted over the span)
  srs840 oriprm;  // prior-adjusted series handed to the regARIMA model
  srs840 oripa;   // original adjusted for permanent and temporary prior factors
  srs840 oripp;   // original adjusted for the permanent prior factors only
  srs840 oricd;   // calendar-adjusted original (A18)
};
extern orisrs_t orisrs;

// The prior-adjusted series as pass 1 had it before it took the calendar
// factors of a first pass (the irregular regression's, the Lunet Easter's)
// out of the series the model sees: in the additive mode they move its
// values, so the regARIMA stage refuses what its transformation could not
// take of these values as well.  Pass 1 sets lcal every time it runs and
// fills ser, at the positions of orisrs.oriprm, when lcal is true.
struct precal_t {
  bool lcal = false;  // the calendar factors of a first pass are out
  srs840 ser;
};
extern precal_t precal;

// Series the adjustment produces.
struct lntsrs_t {
  srs840 sfac;     // seasonal factors of the current iteration; final (D10)
                   // after pass 3
  srs840 si;       // SI ratios of the current iteration, extremes replaced
  srs840 trend;    // trend-cycle of the current iteration; final (D12)
  srs840 trendls;  // final trend-cycle with level-shift or permanent prior
                   // factors put back
  srs840 sadj;     // seasonally adjusted series; final (D11) after pass 3,
                   // extended to foscmn.posffc
  srs840 irr;      // irregular component; final (D13) after pass 3
};
extern lntsrs_t lntsrs;

// Extreme values of the B and C iterations (B20, C20).
struct mq10_t {
  srs840 xtrmv;
};
extern mq10_t mq10;

// Scratch series shared by the adjustment and other subsystems.
// Meaningful only between the statement that writes it and the next that
// reads it.
struct work_t {
  srs840 wrk;
};
extern work_t work;

// Table D 8: the final unmodified SI ratios.
// The SI ratios times the extreme values of the C iteration, read by the
// tests and the composite routines.
struct work3_t {
  srs840 wrk3;
};
extern work3_t work3;

// Series modified for extremes, and the forced and rounded adjusted series.
// Set by pass 3 for pass 4.
struct adxser_t {
  srs840 modori;  // E 1: the original modified for extremes
  srs840 modsa;   // E 2: the seasonally adjusted series modified for extremes
  srs840 frcsa;   // the adjusted series with forced yearly totals; without
                  // forcing a copy of lntsrs.sadj
  srs840 rndsa;   // the rounded adjusted series
};
extern adxser_t adxser;

// The F 2 summary measures of pass 4.
struct inpt2_t {
  farr<double, 1, 336> f2tbl{};  // 28 blocks of 12 values, one per span
  farr<double, 1, 12> icspan{};  // the I/C ratio by span (F 2.E)
  farr<double, 1, 10> f2scl{};   // the scalar results of F 2
};
extern inpt2_t inpt2;

// The MCD moving average of pass 4 and the irregular modified for extremes.
struct mq5a_t {
  srs840 mcdma;   // F 1: the MCD moving average of the adjusted series
  srs840 modirr;  // E 3: the irregular modified for extremes (pass 3)
};
extern mq5a_t mq5a;

// Good-observation flags of the summary measures, one per position.
// True where the observation is usable (set by the cross-checks, cleared by
// chkzro).
struct goodob_t {
  farr<bool, 1, nobsmx> lgood;
};
extern goodob_t goodob;

// Quality statistics and the F 2 work values.
struct work2_t {
  farr<double, 1, 26> f2wrk;   // 1..12: average abs. change of the prior
                               // factors by span; 13..: irregular
                               // autocorrelations at lags 1..p+2
  farr<double, 1, 11> mstat;   // M1 .. M11
  double qm2 = 0.0;            // Q without M2
  farr<double, 1, 12> f2wrk2;  // prior-factor contribution by span
  double q = 0.0;              // Q
  i32 nmstat = 0;              // M statistics in use: 11 or 7
  i32 nfail = 0;               // M statistics that fail
  i32 nyrs = 0;                // years used
  bool lstbl = false;          // a stable seasonal filter is in use
  bool l3x5 = false;           // the 3x3/3x5 default or a 3x5 filter is in
                               // use (M6 enters Q)
};
extern work2_t work2;

// A composite's accumulators: ten series in their own year-aligned frame.
// The frame is aligned with the composite run's by agrxpt.
//   1 the components' extended series (the composite original)
//   2 their prior-adjusted originals
//   3 their extended series adjusted for the outliers and user effects the
//     final adjustment removes, then for permanent prior factors
//   4 their extended series adjusted for level shifts (and temporary prior
//     factors removed from the trend)
//   5 their extended series adjusted for AO and TC outliers
//   6 series 3, calendar factors removed (but for the summary type)
//   7 their seasonally adjusted series
//   8 their forced seasonally adjusted series
//   9 their E 1 series
//   10 the trend of the composite's direct seasonally adjusted series
struct agreg_t {
  farr2<double, 1, nobsmx, 1, 10> agsum{};
};
extern agreg_t agreg;

// One entry per accumulated component, in order: weight, type, spec file.
struct cmpsum_t {
  farr<double, 1, mxentr> cmpwt{};
  farr<i32, 1, mxentr> cmptyp{};
  farr<ftext<namlen>, 1, mxentr> cmpspc{};
};
extern cmpsum_t cmpsum;

// The adjusted series as pass 3 leaves it, for the indirect adjustment.
// The indirect adjustment puts it back before it replaces the series.
struct kcser_t {
  srs840 kcsr{};
};
extern kcser_t kcser;

// Seasonality tests of the adjustment.
// Stable and moving F, Kruskal-Wallis, the combined test and identifiable
// seasonality.
struct tests_t {
  double fstab = 0.0;    // F for stable seasonality on D8
  double fmove = 0.0;    // F for moving seasonality
  double fb1 = 0.0;      // F for stable seasonality on B1
  double kwstat = 0.0;   // Kruskal-Wallis statistic
  double pstab = 100.0;  // probability of fstab, percent
  double pmove = 100.0;  // probability of fmove, percent
  double pb1 = 100.0;    // probability of fb1, percent
  double pkw = 100.0;    // probability of kwstat, percent
  double t1 = 0.0;       // combined-test statistic T1
  double t2 = 0.0;       // combined-test statistic T2
  i32 idseas = 1;        // identifiable seasonality: 2 not present, 1 otherwise
};
extern tests_t tests;

// The factor and component series at the neutral value of the working mode
// (0.0 additive, 1.0 otherwise), the trend, the adjusted series and the
// extreme values at 0.0: the part of lntint that depends on the mode, for a
// stage that changes the mode after the reset.
void lntclr();

}  // namespace tvka
