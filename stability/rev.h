// The revision-history analysis: its options and span ends, the store of
// the concurrent, lagged and final estimates, and the revision tables.
#pragma once

#include "records/stability.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/ffmt.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Sets every cell of revdta to -999.  The indirect accumulators of a
// composite total are kept when lkeepi (they were filled by its components).
void rvclr(bool lkeepi);

// What the history's checks read of the run just made, and the three
// facts they return.
struct rvchkq {
  i32 ixreg = 0;   // the irregular regression is on (>= 1)
  i32 nper = 12;   // the period
  i32 posfob = 0;  // the positions of the first and last observations
  i32 poslob = 0;  //   in the year-aligned arrays
  i32 lfilt = 0;   // the code of the longest seasonal filter (-1 .. 5)
  i32 nspobs = 0;  // the observations of the series span
  idate begspn{};  //   and its start
  bool ladj = false;    // a seasonal adjustment is made
  bool lmodel = false;  // a regARIMA model is fitted
  bool lnoprt = false;  // no printed output
  i32 icmpst = 0;       // the composite state of the series
  i32 ncmp = 0;         // the components of a composite
  bool l2lag = false;   // out: the sadjlags hold the period and twice the period
  bool lany = false;    // out: an adjustment estimate is on
  bool lmdl = false;    // out: aic or fcst history is on
};

// Checks the history options against the run just made, switches off the
// estimates it cannot support (with their messages), fills the default
// start, table end and forecast leads (nfcxcl is cleared with them), and
// computes the span ends (setrvp).  irev becomes 0 when nothing is left
// to do.
void revchk(rvchkq& q, i32& irev, i32& irvsa, i32& nfcxcl);

// The span-end positions of the history from the start and table-end
// dates: revcmn.rvstrt, rvend, rvtend, nrvtbl, rvfin, rvbg1, rvfrst, rvfst2.
void setrvp(const idate& begspn, i32 nper, i32 posfob, i32 poslob, bool lmodel);

// Revision tables R 1 to R 5 (kind 1..5) with their summaries and
// estimates tables, saved files, log statistic and keys.
void prtrev(const farr2<double, 0, 5, 1, nrvmx>& est, const farr<double, 1, nrvmx>& con,
            const idate& rvbeg, i32 kind, i32 itbl, i32 nlag, const farr<i32, 1, 5>& lags,
            i32 idgnlv, bool lgraf, bool l2lag);

// Revision tables R 6 of the seasonal factors (table itbl): the final
// against the concurrent and against the projected factors.
void prtrv2(const farr<double, 1, nrvmx>& fin, const farr<double, 1, nrvmx>& con,
            const farr<double, 1, nrvmx>& prj, const idate& rvbeg, i32 itbl, i32 idgnlv,
            bool lgraf);

// The revisions of prtrev's step 2, for a test or a table: column 0 the
// concurrent against the final estimate, columns 1..nlag the lags, and
// with l2lag the two-year column; rows 1..nrvtbl, -999 where not available.
// lpct: percent of the base (a zero base gives -999), else differences.
void rvrevs(const farr2<double, 0, 5, 1, nrvmx>& est, const farr<double, 1, nrvmx>& con,
            i32 nlag, const farr<i32, 1, 5>& lags, bool l2lag, i32 nper, bool lpct,
            farr2<double, 0, 6, 1, nrvmx>& rev);

// A heading list of the revision tables (util/lists.h): entry k is
// buf(ptr(k-1) .. ptr(k)-1), k = 1..n.
struct rvhlst {
  ftext<161> buf = ftext<161>::blanks();
  farr<i32, 0, 7> ptr{};
  i32 n = 0;
};
// Fills h with the n texts s[0..n-1] (at most 7).
void rvhset(rvhlst& h, const char* const* s, i32 n);

// A value matrix (0:d, 1:*) as prrvob reads it: value (j, r) is element
// j + 1 + (d + 1)(r - 1) of the window.
template <int D, int N>
inline fvec<const double> rvmat(const farr2<double, 0, D, 1, N>& a) {
  return fvec<const double>(a.v, 1, (D + 1) * N);
}
template <int D>
inline fvec<const double> rvmat(const farr<double, 0, D>& a) {
  return fvec<const double>(a.v, 1, D + 1);
}

// One block of a revision table on the main output and the table it
// belongs to, filled by the caller.  The rows first, first + step, .., last
// of vals (a (0:d, 1:*) matrix, see rvmat), columns 0..m, are each written
// through the row layout rowfmt (nfmt characters) after their label: mode
// 1 the period title colhdr.colttl(orig + r) (its five characters ending
// at column tfmt.iwid), mode 2 the number orig + r + 1 (an integer item),
// mode 3 the hinge label of the row (" Min " .. " Max "), mode 0 five
// blanks; -999 and values of 1e17 or more print as asterisks.  Before the
// rows the label line "  " + lbl.  nline counts the lines of the table's
// page: 0 before its first block prints the headings (h1 and, when
// h2->n > 0, h2 under it, each entry right-aligned in a field of w + 1,
// then the rule); with page ejects on, a block that takes the count past
// 60 starts a new page with the page header, the title ttl and the
// headings.  lblank: a line of two blanks after the rows.
struct rvblk {
  fvec<const double> vals;  // the value matrix
  i32 d = 0;                //   and its last column
  i32 m = 0;                // the last column printed
  i32 first = 1;            // the rows printed
  i32 last = 0;
  i32 step = 1;
  i32 mode = 0;             // the row labels
  const char* lbl = "";     // the block label
  i32 nlbl = 0;             //   and its length
  i32 orig = 0;             // the origin of the row labels
  bool lblank = false;      // a line of two blanks after the rows
  const rvhlst* h1 = nullptr;  // the heading lines (none when null)
  const rvhlst* h2 = nullptr;
  const char* rowfmt = "";  // the row layout
  i32 nfmt = 0;             //   and its length
  i32 w = 9;                // the width of a heading field less one
  const ftext<150>* ttl = nullptr;  // the title of a new page (none when null)
  i32 tlen = 0;                     //   and its length
  i32 nline = 0;            // in and out: the lines of the table's page
};
// Prints the block b (see rvblk).
void prrvob(rvblk& b);

// The saved file of a history table tc (when lsv) and its graphics copy
// (when lgraf), written line by line into both; a failed open stops the
// run.
struct rvsav {
  i32 u = 0, ug = 0;
  void open(i32 tc, bool lsv, bool lgraf);
  void put(const char* b, i32 n) const;
  void close();
};
// One dated row of a history table's saved file: the date as year * 100 +
// period, then each field after a tab (a value in the saved-number form);
// put writes it to the files of sf.
struct rvrow {
  fline l;
  explicit rvrow(const idate& d) { l.i0(d(1) * 100 + d(2)); }
  // Appends a tab and x.
  rvrow& v(double x);
  // Appends a tab and the n characters of s.
  rvrow& txt(const char* s, i32 n) {
    l.ch(cchars.ctab).a(s, n);
    return *this;
  }
  void put(const rvsav& sf) const { sf.put(l.b, l.n); }
};

// Table R MSR (table code itbl, 211) and its file: the seasonal filter
// chosen at each span end, vmsr(k) for span numbers 1..rvend - rvstrt
// (codes 1 to 3: 3x3, 3x5, 3x9; 0 where the run chose none), as a
// year-by-period grid of filter names, up to the last span end that chose
// one.  Nothing when neither the print nor the save flag of itbl is set,
// or when no span end chose a filter.
void prtmsr(const farr<i32, 1, nrvmx>& vmsr, const idate& rvbeg, i32 nper, i32 itbl,
            bool lacc);

// Forecast history tables R 8 (table itbl) and R 8.A (itbl + 1): the sums
// of squared errors of the forecasts in revdta.fcrev against the observed
// series y, at the leads revcmn.rfstep, with their files and keys.
void prfcrv(const farr<double, 1, nobsmx>& y, const idate& endall, i32 nper, double lam,
            i32 fcntyp, i32 itbl, bool lgraf, i32 idgnlv);

// Table R 0: the estimates, lags, leads, dates, target and model options
// of the history as the checks left them (only with lprt and an estimate).
void revhdr(bool lprt, bool l2lag, bool lany, bool lmdl, bool lmodel, i32 nper, const idate& endspn,
            i32 icmpst);
// The heading of the outlier-history table itbl: its saved file opened
// (lsav) into iunit with its two heading lines, and its printed heading
// (lprt) on iout.  A failed open ends the run.
void rvrghd(i32& iunit, i32 iout, bool lsav, bool lprt, i32 itbl);
// The history keys of the diagnostics file; endall the last table date.
void svrvhd(const idate& endall, i32 nper, i32 irvsa);

}  // namespace tvka
