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

#include "records/stability.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// One span array of the frame: x(row, span).
using ssarr = farr2<double, 1, ssnrow, 1, 4>;
// The maximum percent differences of the frame rows per estimate.
using ssmpd = farr2<double, 1, ssnrow, 1, 5>;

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
// The spans' geometry as described above.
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
// implied factors; q the options of the comparison.
struct ssapq {
  i32 icmpst = 0;      // the composite state (6 for the indirect run)
  i32 ns = 0;          // the number of spans
  i32 len = 0;         //   and their length
  i32 dgnlvl = 0;      // the diagnostics level
  bool lyy = false;    // the year-to-year changes are compared
  bool ldiff = false;  // differences instead of percents
  bool lgraf = false;  // graphics files
};
// Compares the spans of sf, sa, td and ia with the options q.
void ssap(const ssarr& sf, const ssarr& sa, const ssarr& td, const ssarr& ia, const ssapq& q);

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
