// The sliding-spans analysis: the span frame and its results, the set-up
// of the spans, the results hook of the adjustment passes, the header and
// F-test tables, and the comparison of the spans with its tables (S 1 to
// S 7) and saved span files.
//
// The row frame: row 1 is period 1 of the calendar year of the first
// observation of span 1 (sspcmn.iyr1); the first data row is sspcmn.iper1;
// span k covers rows iper1 + (k-1)*ny .. iper1 + (k-1)*ny + len - 1; the
// last data row is iper1 + lentot - 1.  A cell outside its span holds
// -999.0.  The frame holds the longest spans the slidingspans spec admits
// (21 years) with their three one-year shifts and the rest of the year of
// the first span's start.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Years and rows of the span frame: 21 years of the longest span, three
// shifts of a year, and the year in which the first span starts.
constexpr i32 ssnyr = 25;
constexpr i32 ssnrow = ssnyr * nprdmx;
// The longest span the frame holds: with the start in the last period of
// its year, iper1 + lentot - 1 stays within the frame.
constexpr i32 sslnmx = 21 * nprdmx;
static_assert(nprdmx + sslnmx + 3 * nprdmx <= ssnrow, "the frame holds every span");

// One span array of the frame: x(row, span).
using ssarr = farr2<double, 1, ssnrow, 1, 4>;
// The maximum percent differences of the frame rows per estimate.
using ssmpd = farr2<double, 1, ssnrow, 1, 5>;

// The results of the span runs: x(row, 4*(g-1) + s) for group g (1..7) and
// span s (1..4).  Groups: 1 indirect adjustment factors, 2 indirect implied
// factors, 3 indirect adjusted series, 4 seasonal factors, 5 adjusted
// series, 6 implied adjustment factors, 7 trading-day factors.  -999.0
// marks a missing value.
struct sser_t {
  farr2<double, 1, ssnrow, 1, 28> x = farr2<double, 1, ssnrow, 1, 28>::of(-999.0);
};
extern sser_t sser;

// The additive series with a non-positive adjusted value.
struct addneg_t {
  double absmn = 0.0;  // mean |SA| over the compared and later data rows
  bool lneg = false;   // additive, and one of those SA values <= 0
};
extern addneg_t addneg;

// The per-estimate results of the comparison (estimate index last).
struct ssvec_t {
  farr2<double, 1, 12, 1, 5> avgper{};     // per period: sum, then mean of the MPDs
  farr2<double, 1, ssnyr, 1, 5> avgyr{};   // per year index: sum, then mean
  farr<double, 1, 5> avpmax{};             // largest period mean
  farr<double, 1, 5> avymax{};             // largest year mean
  farr<i32, 1, 5> nsgchg{};                // observations with a sign change
  farr<i32, 1, 5> nturn{};                 // observations with a turning point
  farr2<i32, 1, 12, 1, 5> nflper{};        // flagged observations per period
  farr2<i32, 1, ssnyr, 1, 5> nflyr{};      // flagged observations per year index
  farr2<i32, 1, ssnrow, 1, 5> isgchg{};    // 1: the span values change sign
  farr2<i32, 1, ssnrow, 1, 5> iflev{};     // level reached 0..4; -1 before the comparison date
  farr2<i32, 1, ssnrow, 1, 5> iturn{};     // 1: the span values have a turning point
};
extern ssvec_t ssvec;

// Counter r (1..6) of estimate v (1..5) in sspcmn.kcnt: 1 flagged (notset:
// not analysed), 2 compared, 3..6 flagged at levels 1..4.
i32& kcnt(i32 v, i32 r);

// The geometry of the spans from N observations (nspobs), period ny, ns
// and L given (0 not given), the filter code and the position of the
// span's first observation (posfob, dated from fctcmn.bgexyr) and the
// series' last period iperend: the number and length of the spans, or ns
// = 0 with the note lines of the refusal.  Pure: writes nothing.
struct ssgeo {
  i32 ns = 0;        // number of spans; 0 when the analysis is off
  i32 len = 0;       // span length
  i32 lentot = 0;    // observations covered by all spans
  i32 first = 0;     // offset of the first span's start from the span start
  i32 nnote = 0;     // lines of the refusal note
  ftext<80> note[3]{};
  farr<i32, 1, 3> nlen{};
};
ssgeo ssgeom(i32 n, i32 ny, i32 nsgiv, i32 lgiv, i32 code, i32 perfob, i32 iperend);

// Sets up the spans (sspcmn, lzero.ispn0, fctcmn.nyrpad) and the models
// of the spans; clears hiddn.issap when the analysis is off.  lnum, llen:
// number, length given; lotfx: outliers held fixed.  Returns false when
// the analysis cannot go on.
bool setssp(i32 lfilt, bool lmodel, bool& lnum, bool& llen, bool& lotfx);

// The header table S 0 and its keys.
void ssphdr(i32 icmpst, i32 ns, i32 len, bool yyd, bool yyi, bool lnum, bool llen);
// The F-tests of the spans and their keys.
void ssftst(i32 ns, bool lprt, bool lsav);
// The M7 of a span from its F statistics (capped terms; a zero Fs gives
// the cap).
double ssm7(double fs, double fm);

// The comparison of the spans and its tables.  sf, sa, td, ia: the span
// arrays of the seasonal factors, adjusted series, trading-day and
// implied factors; icmpst 6 for the indirect run.
void ssap(const ssarr& sf, const ssarr& sa, const ssarr& td, const ssarr& ia, i32 icmpst, i32 ns,
          i32 len, i32 dgnlvl, bool lyy, bool ldiff, bool lgraf);

// The changes of x over lag rows (differences with ldiff, else percent of
// the earlier value; -999.0 where either value is missing or the earlier
// is 0 in percent).
void xchng(const ssarr& x, ssarr& chg, i32 ns, i32 lentot, i32 lag, bool ldiff);
// Compares estimate v (kind 0 levels, 1/2 changes, 3 year-to-year) over
// every frame row; start: the row after which rows are compared.
void mflag(const ssarr& x, i32 v, i32 kind, i32 start, ssmpd& mpd, i32 ns, bool ldiff);

// The order statistics of the MPD list: hinge(x, n, ...) sorts a copy;
// for n = 0 every statistic is 0.
void sshinge(fvec<const double> x, i32 n, double& xmin, double& h1, double& med, double& h2,
             double& xmax);
// The bin of value x among nb bins of width w (cut point i = w*(i-1)):
// 1 below 0, nb at or above cut(nb-1).
i32 ssbin(double x, double w, i32 nb);

}  // namespace tvka
