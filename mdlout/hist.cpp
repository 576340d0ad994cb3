/*
 * Draws the residual histogram in steps that share one hst record, and supplies the order
 * statistics medabs and hinge to other callers. hist sorts a copy of the residuals for the
 * extremes and the median, takes the scale from medabs, and then counts, draws, lists and
 * summarizes in that order. hcount must come before hbars, htab and hxtr, since it fills the class
 * counts, the list of extremes and the observations per mark. The work arrays of hist and medabs
 * are static, so neither is reentrant.
 */
#include "mdlout/hist.h"

#include <cmath>

#include "io/log.h"
#include "records/regarima.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Residuals the histogram and the median take (the rows of the residual
// vector), and extreme residuals listed.
constexpr i32 nhstmx = parmrw;
constexpr i32 nxtrmx = 210;

void toomny(i32 n) {
  fline l;
  l.a("Work array too small").i(6, nhstmx).a(" <").i(6, n);
  errlin(l.b, true, l.n);
  abend();
}

// The median of the n values that follow position k0 in an ascending array; n must be at least 1.
// With k0 = 3 and n = 7 it reads s(7), the middle of positions 4 to 10.
double median(const farr<double, 1, nhstmx>& s, i32 n, i32 k0 = 0) {
  return n % 2 == 1 ? s(k0 + n / 2 + 1) : (s(k0 + n / 2) + s(k0 + n / 2 + 1)) / 2.0;
}

void bar(fline& l, i32 len) { l.ch('#', len); }

}  // namespace

double medabs(fvec<const double> x, i32 n, i32 nskip) {
  // The check comes before the copy because a holds only nhstmx values.
  if (n > nhstmx) toomny(n);
  if (nskip < 0) nskip = 0;
  if (n - nskip < 1) return 0.0;
  static farr<double, 1, nhstmx> a;
  for (i32 i = 1; i <= n; ++i) a(i) = std::fabs(x(i));
  // Sorting all n absolute values puts the nskip smallest in front, so that skipping them is only
  // an offset for median.
  shlsrt(n, a);
  return median(a, n - nskip, nskip);
}

// The caller's array is left sorted, and n must be at least 1. cut is written only for a mode
// above 0.
void hinge(fvec<double> x, i32 n, farr<double, 1, 5>& sum, double& cut, i32 mode) {
  shlsrt(n, x);
  sum(1) = x(1);
  sum(5) = x(n);
  // m is the size of each half, the middle value counting in both when n is odd, and the hinges
  // are the medians of the halves. For n = 10, m = 5 gives x(3) and x(8); for n = 8, m = 4 gives
  // the averages of x(2), x(3) and of x(6), x(7).
  const i32 m = (n + 1) / 2;
  sum(3) = n % 2 == 1 ? x(m) : (x(n / 2) + x(n / 2 + 1)) / 2.0;
  if (m % 2 == 1) {
    const i32 h = (m + 1) / 2;
    sum(2) = x(h);
    sum(4) = x(n + 1 - h);
  } else {
    const i32 j = m / 2;
    sum(2) = (x(j) + x(j + 1)) / 2.0;
    sum(4) = (x(n - j + 1) + x(n - j)) / 2.0;
  }
  if (mode > 0) {
    // Adding 0.5 before the truncation rounds r to the nearest whole number: n = 25 in mode 1
    // gives r = 3.75, rounded to 4, and cut = x(21).
    const double r = n * (mode <= 3 ? 0.15 : mode == 4 ? 0.4 : 0.1);
    cut = x(n - static_cast<i32>(r + 0.5));
  }
}

namespace {

// What the steps of one histogram share.
struct hst {
  ftext<80> key;               // the table's marker key
  i32 nkey = 0;
  double vmin = 0.0, vmax = 0.0, med = 0.0, s = 0.0;  // the summary
  farr<i32, 1, 15> cnt{};      // the residuals by class
  i32 nx = 0;                  // the extreme residuals
  i32 k = 0;                   // observations a '#' stands for
};

// A marker of the table's key with the suffix sfx.
void hmk(const hst& h, const char* sfx, bool begin) {
  if (!rote.lacces) return;
  fline k;
  k.a(h.key.c, h.nkey).a(sfx);
  insacd(units.unout, k.b, begin, k.n);
}

// The summary statistics of the residuals.
void hsum(const hst& h) {
  const i32 u = units.unout;
  hmk(h, ".hinge", true);
  ublank(u);
  uput(u, " Summary Statistics for the Unstandardized Residuals");
  ublank(u);
  const char* nm[4] = {"  Minimum", "  Maximum", "  Median", "  Robust Std Dev"};
  const double v[4] = {h.vmin, h.vmax, h.med, h.s};
  fline l;
  for (i32 k = 0; k < 4; ++k) {
    l.clear().a(nm[k]).t(21).f(15, 3, v[k]);
    uput(u, l);
  }
  hmk(h, ".hinge", false);
}

// The standardized residuals counted by class, the extreme ones kept in
// xv (their values) and xi (their indexes).
void hcount(fvec<const double> res, i32 n, hst& h, farr<double, 1, nxtrmx>& xv,
            farr<i32, 1, nxtrmx>& xi) {
  for (i32 i = 1; i <= n; ++i) {
    const double v = (res(i) - h.med) / h.s;
    i32 b = 0;
    if (v < -3.25) {
      b = 1;
    } else if (v >= 3.25) {
      b = 15;
    } else {
      // Classes 2 to 14 are half a unit wide, closed below and open above, and the search stops at
      // the first upper bound beyond v. v = 0 passes the bound -0.25 of class 7 and stops at class
      // 8, whose bound is 0.25.
      for (b = 2; b < 14 && !(v < -3.25 + 0.5 * (b - 1)); ++b) {
      }
    }
    ++h.cnt(b);
    if (b == 1 || b == 15) {
      // nx goes on counting when the lists are full, so that hxtr can report the total although
      // only the first nxtrmx are stored.
      ++h.nx;
      if (h.nx <= nxtrmx) {
        xv(h.nx) = v;
        xi(h.nx) = i;
      }
    }
  }
  i32 big = 0;
  for (i32 b = 1; b <= 15; ++b)
    if (h.cnt(b) > big) big = h.cnt(b);
  // Keeps the longest bar within 69 marks: a largest class of 150 gives 150 / 69 = 2.17, hence 3
  // observations a mark and a bar of 50.
  h.k = static_cast<i32>(ceilng(big / 69.0));
}

// The histogram of bars.
void hbars(const hst& h) {
  const i32 u = units.unout;
  const auto& cnt = h.cnt;
  auto len = [&](i32 c) { return h.k <= 1 ? c : c / h.k; };
  fline l;
  uput(u, " Histogram of the Standardized and Mean-Centered Residuals");
  ublank(u);
  uput(u, "  Standard");
  uput(u, "  Deviations     Frequency");
  if (len(cnt(1)) > 0) {
    ublank(u);
    l.clear().a("  Outlier [");
    bar(l, len(cnt(1)));
    uput(u, l);
  }
  // Even classes are centred on whole deviations, from -3 at j = 2, and the odd class after each
  // is centred half a unit higher. Class 14 is drawn after the loop because its successor, 15, is
  // the upper outlier class.
  for (i32 j = 2; j <= 12; j += 2) {
    l.clear().i(9, (j - 8) / 2).a(" +");
    bar(l, len(cnt(j)));
    uput(u, l);
    l.clear().x(9).a(" |");
    bar(l, len(cnt(j + 1)));
    uput(u, l);
  }
  l.clear().i(9, 3).a(" +");
  bar(l, len(cnt(14)));
  uput(u, l);
  if (len(cnt(15)) > 0) {
    ublank(u);
    l.clear().a("  Outlier [");
    bar(l, len(cnt(15)));
    uput(u, l);
  }
  ublank(u);
  l.clear().a("  One '#'=").i(2, h.k).a(" observation[s]");
  uput(u, l);
}

// The histogram as a table of counts (accessible output).
void htab(const hst& h) {
  const i32 u = units.unout;
  const auto& cnt = h.cnt;
  fline l;
  // Ends the section the caller opened before the table's own section begins, so that the two do
  // not nest.
  hmk(h, "", false);
  hmk(h, ".table", true);
  uput(u, " Tabular Histogram of the Standardized and Mean-Centered Residuals");
  ublank(u);
  uput(u, "  Standard");
  uput(u, "  Deviations     Frequency");
  if (cnt(1) > 0) {
    ublank(u);
    l.clear().a("  Outlier ").t(21).i(3, cnt(1));
    uput(u, l);
  }
  for (i32 j = 2; j <= 12; j += 2) {
    const i32 lab = (j - 8) / 2;
    l.clear().i(9, lab).t(21).i(3, cnt(j));
    uput(u, l);
    l.clear().f(9, 1, lab + 0.5).t(21).i(3, cnt(j + 1));
    uput(u, l);
  }
  l.clear().i(9, 3).t(21).i(3, cnt(14));
  uput(u, l);
  if (cnt(15) > 0) {
    l.clear().a("  Outlier ").t(21).i(3, cnt(15));
    uput(u, l);
  }
  hmk(h, ".table", false);
}

// The residuals with |t| > 3.25, dated from start (n residuals).
void hxtr(const hst& h, const farr<double, 1, nxtrmx>& xv, const farr<i32, 1, nxtrmx>& xi,
          const idate& start, i32 sp, i32 n) {
  const i32 u = units.unout;
  const i32 nx = h.nx;
  fline l;
  hmk(h, ".outlier", true);
  ublank(u);
  uput(u, "  Residuals with |t|>3.25");
  if (nx > nxtrmx) {
    ublank(u);
    l.clear().a("  Only the first ").i(3, nxtrmx).a(" of the ").i(3, nx);
    l.a(" extreme residuals are shown.");
    uput(u, l);
    ublank(u);
  }
  ublank(u);
  uput(u, "  Obs       t-value");
  uput(u, "  -----------------");
  // residual i belongs to observation nspobs - n + i of the span
  const i32 shift = cmdldt.nspobs > n ? cmdldt.nspobs - n : 0;
  idate d;
  for (i32 j = 1; j <= nx && j <= nxtrmx; ++j) {
    // Observation 1 lies at start itself, hence the -1. With nspobs = 120 and n = 107, shift is 13
    // and residual 1 is dated 13 periods after start, at observation 14.
    addate(start, sp, shift + xi(j) - 1, d);
    char dt[16];
    i32 nd = 0;
    wrtdat(d, sp, dt, 16, nd);
    l.clear().x(2).a(dt, nd).t(12).f(8, 2, xv(j));
    uput(u, l);
  }
  hmk(h, ".outlier", false);
}

}  // namespace

void hist(fvec<const double> res, const idate& start, i32 sp, i32 n, i32, i32 code) {
  if (n > nhstmx) toomny(n);
  if (n < 1) return;
  static farr<double, 1, nhstmx> srt;
  static farr<double, 1, nxtrmx> xv;
  static farr<i32, 1, nxtrmx> xi;
  const i32 u = units.unout;
  // res itself keeps its time order, which hcount needs for the indexes that hxtr turns into
  // dates.
  for (i32 i = 1; i <= n; ++i) srt(i) = res(i);
  shlsrt(n, srt);
  hst h;
  h.vmin = srt(1);
  h.vmax = srt(n);
  h.med = median(srt, n);
  h.s = 1.49 * medabs(res, n);
  getmrk(code, false, h.key, h.nkey);
  // The negated comparison also sends a NaN scale here, ahead of the division in hcount.
  if (!(h.s > 0.0)) {
    // half or more of the residuals are 0: there is no scale to
    // standardize by
    ublank(u);
    uput(u, " NOTE: The residual histogram is not shown: the robust standard deviation of the");
    uput(u, "       residuals is 0.");
    // htab is not reached on this path, so the caller's section is closed here.
    hmk(h, "", false);
    hsum(h);
    return;
  }
  hcount(res, n, h, xv, xi);
  hbars(h);
  if (rote.lacces) htab(h);
  if (h.nx > 0) hxtr(h, xv, xi, start, sp, n);
  hsum(h);
}

}  // namespace tvka
