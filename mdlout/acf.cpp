/*
 * Computes autocorrelations, partial autocorrelations and portmanteau tests of a series, then
 * prints, plots, saves and logs them. acf fills r and se for its caller but leaves Q, its degrees
 * of freedom, the P-values and the variance in the shared autoq, which the table, file and log
 * writers read; they must run before the next acf call. pacf then overwrites r and se in place, so
 * whatever needs the autocorrelations comes before it. After acf, a value of autoq.acfc0 at or
 * below zero tells the callers that there are no results to use.
 */
#include "mdlout/acf.h"

#include <cmath>
#include <initializer_list>

#include "io/files.h"
#include "io/log.h"
#include "mdlout/mdlutl.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/prob.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The lag count every routine keeps to: at most the result vectors' 210
// lags and n - 1, never below 0.
i32 lagcap(i32 nlag, i32 n) {
  // With n = 5 a request for 300 lags becomes 210 and then 4; with n = 0 the second cut gives -1,
  // which the last line raises to 0.
  if (nlag > pacflg) nlag = pacflg;
  if (nlag > n - 1) nlag = n - 1;
  return nlag < 0 ? 0 : nlag;
}

// Lags per block of a printed table.
i32 blklen(i32 s) { return s == 1 ? 10 : (s < 12 ? s : 12); }

// Opens or closes a paragraph marker in the main output; without accessible output it writes
// nothing.
void markp(bool begin) {
  if (rote.lacces) insacd(units.unout, "p", begin);
}

// One row of a printed table: the label, then the values of lags k0..k1
// in f6.d, or the integers in i6.
void tblrow(const char* label, i32 k0, i32 k1, const acfvec& v, i32 d) {
  fline l;
  l.a(label);
  for (i32 k = k0; k <= k1; ++k) l.f(6, d, v(k));
  uput(units.unout, l);
}
void tblrow(const char* label, i32 k0, i32 k1, const farr<i32, 1, pacflg>& v) {
  fline l;
  l.a(label);
  for (i32 k = k0; k <= k1; ++k) l.i(6, v(k));
  uput(units.unout, l);
}

// The label is six characters wide, like those given to tblrow, so each lag number stands over its
// values.
void lagrow(i32 k0, i32 k1) {
  fline l;
  l.a("  Lag ");
  for (i32 k = k0; k <= k1; ++k) l.i(6, k);
  uput(units.unout, l);
}

// Prints lags 1..nlag of a table in blocks of blklen(s) lags: each a blank
// line, the lag row, then rows(k0, k1) for the block's lags k0..k1.
template <class Rows>
void lagblk(i32 s, i32 nlag, Rows rows) {
  const i32 bl = blklen(s);
  for (i32 k0 = 1; k0 <= nlag; k0 += bl) {
    // The last block may be short: with s = 4 and nlag = 10 the blocks are 1..4, 5..8 and 9..10.
    const i32 k1 = k0 + bl - 1 < nlag ? k0 + bl - 1 : nlag;
    ublank(units.unout);
    lagrow(k0, k1);
    rows(k0, k1);
  }
}

// "NN": a lag or a count with at least two digits ("07", "12", "120").
void two(fline& l, i32 k) {
  if (k >= 0 && k < 10) {
    l.a("0").i(1, k);
    return;
  }
  // The width is one per digit, plus one for a minus sign: 120 is divided to 12 and then 1, so w
  // goes from 1 to 3.
  i32 w = k < 0 ? 2 : 1;
  for (i32 a = k < 0 ? -k : k; a >= 10; a /= 10) ++w;
  l.i(w, k);
}

// The saved-number form of a value, appended after a tab.
void tabnum(fline& l, double x) {
  l.ch(cchars.ctab);
  char b[32];
  i32 pos = 1;
  dtoc(x, b, savcmn.nsvwid, pos);
  // The length appended is the field width savcmn.nsvwid, not the position dtoc leaves in pos.
  // That width has to fit the 32 characters of b.
  l.a(b, savcmn.nsvwid);
}

}  // namespace

// oprptr(nopr) points one past the last operator coefficient, hence the - 1 in the loop bound. The
// count becomes np in acf, where it lowers the degrees of freedom of Q.
i32 acfnp() {
  i32 np = 0;
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k)
    if (!cmdl.oprfix(k)) ++np;
  return np;
}

void acf(fvec<const double> x, i32 n, acfvec& r, acfvec& se, i32& nlag, i32 np, i32 s, bool lbp,
         bool lmean, bool lprint) {
  const i32 nq = n;  // the observations that enter Q
  if (nlag < 1) {
    // Adding 0.99 before the cut to an integer rounds a quarter of n upwards: n = 101 gives 26.24
    // and so 26 lags, which stands when s = 12 because the other bound is 36.
    const float t = 0.25f * static_cast<float>(n) + 0.99f;
    const i32 nl = static_cast<i32>(t);
    nlag = nl < 3 * s ? nl : 3 * s;
  }
  nlag = lagcap(nlag, n);
  // Without lmean the mean stays 0 and the products below are taken about zero.
  double m = 0.0;
  if (lmean && n > 0) {
    for (i32 t = 1; t <= n; ++t) m += x(t);
    m /= n;
  }
  double s0 = 0.0;
  for (i32 t = 1; t <= n; ++t) s0 += (x(t) - m) * (x(t) - m);
  // This return leaves r, se, acfq and acfdf as they were, possibly from an earlier series.
  // Callers therefore test autoq.acfc0 before they read any of them.
  if (s0 <= 0.0) {
    autoq.acfc0 = s0;
    wrnlin("NOTE:  Can't calculate an ACF for a model with no variance", true);
    autoq.acfpv.fill(dnotst);
    return;
  }
  const double c0 = s0 / n;
  autoq.acfc0 = c0;
  for (i32 k = 1; k <= nlag; ++k) {
    double c = 0.0;
    for (i32 t = 1; t <= n - k; ++t) c += (x(t + k) - m) * (x(t) - m);
    // Dividing by n at each lag, not by the n - k products summed, keeps r(k) within -1 .. 1 apart
    // from rounding, the range corplt insists on.
    r(k) = (c / n) / c0;
  }
  // v is a running sum, so Q(k) extends Q(k - 1). With n = 100 and r(1) = 0.2, Box-Pierce gives
  // 100 * 0.04 = 4.00 and Ljung-Box 100 * 102 * 0.04 / 99 = 4.12. The cap of nlag at n - 1 keeps
  // the divisor nq - k at 1 or more, and the cast to double comes first so that the product of the
  // counts is not formed in integers.
  double v = 0.0;
  for (i32 k = 1; k <= nlag; ++k) {
    if (lbp) {
      v += r(k) * r(k);
      autoq.acfq(k) = nq * v;
    } else {
      v += r(k) * r(k) / (nq - k);
      autoq.acfq(k) = static_cast<double>(nq) * (nq + 2) * v;
    }
    const i32 df = k - np > 0 ? k - np : 0;
    autoq.acfdf(k) = df;
    // A lag without degrees of freedom has no test, and its 0.0 is a filler, not a significant
    // result. With np = 2 this holds for lags 1 and 2, and lag 3 is the first one tested.
    autoq.acfpv(k) = df >= 1 ? chiprb(autoq.acfq(k), df) : 0.0;
  }
  double sr = 0.0;
  for (i32 k = 1; k <= nlag; ++k) {
    // sr holds only the squares of the lags before k, so it is updated after se(k) is set. With n
    // = 100 and r(1) = 0.5, se(1) is 0.1 and se(2) is sqrt(1.5 / 100) = 0.122.
    se(k) = std::sqrt((1.0 + 2.0 * sr) / n);
    sr += r(k) * r(k);
  }
  if (!lprint) return;
  lagblk(s, nlag, [&](i32 k0, i32 k1) {
    tblrow("  ACF ", k0, k1, r, 2);
    tblrow("  SE  ", k0, k1, se, 2);
    tblrow("  Q   ", k0, k1, autoq.acfq, 2);
    tblrow("  DF  ", k0, k1, autoq.acfdf);
    tblrow("  P   ", k0, k1, autoq.acfpv, 3);
  });
}

// nlag is not capped here, so it must be the count acf stored back. Since r is replaced, a second
// call on the same r would treat partial autocorrelations as autocorrelations.
void pacf(i32 n, i32 s, acfvec& r, acfvec& se, i32 nlag, bool lprint) {
  // The coefficients phi_k1 .. phi_kk of order k (phi) and of order k + 1
  // (nxt), and the partial autocorrelations phi_kk found so far (pk); r
  // keeps the autocorrelations until the recursion is done.
  static acfvec phi, nxt, pk;
  const double se1 = n > 0 ? 1.0 / std::sqrt(static_cast<double>(n)) : 0.0;
  for (i32 k = 1; k <= nlag; ++k) se(k) = se1;
  if (nlag >= 1) {
    phi(1) = r(1);
    pk(1) = r(1);
  }
  // Each pass raises the order by one. With r(1) = 0.5 and r(2) = 0.4, num is 0.4 - 0.25 = 0.15
  // and den is 1 - 0.25 = 0.75, so the partial autocorrelation at lag 2 is 0.2 and phi(1) becomes
  // 0.5 - 0.2 * 0.5 = 0.4.
  for (i32 k = 1; k <= nlag - 1; ++k) {
    double num = r(k + 1), den = 1.0;
    for (i32 j = 1; j <= k; ++j) {
      num -= phi(j) * r(k + 1 - j);
      den -= phi(j) * r(j);
    }
    const double pkk = num / den;
    // The new coefficients go to nxt because each one needs the old phi from the opposite end;
    // updating phi in place would overwrite values still to be read.
    for (i32 j = 1; j <= k; ++j) nxt(j) = phi(j) - pkk * phi(k + 1 - j);
    nxt(k + 1) = pkk;
    for (i32 j = 1; j <= k + 1; ++j) phi(j) = nxt(j);
    pk(k + 1) = pkk;
  }
  for (i32 k = 1; k <= nlag; ++k) r(k) = pk(k);
  if (!lprint) return;
  lagblk(s, nlag, [&](i32 k0, i32 k1) {
    tblrow("  PACF", k0, k1, r, 2);
    tblrow("  SE  ", k0, k1, se, 2);
  });
}

void acfhdr(i32 unit, i32 d, i32 bd, i32 kind) {
  fline sub;
  if (d == notset) {
    sub.a(kind == 3 || kind == 5 ? "Squared Residuals" : "Residuals");
  } else if (cmdl.nreg > 0) {
    sub.a("Regression Residuals");
  } else {
    sub.a("Series");
    const bool lg = dpeq(armalm.lam, 0.0), lp = pradj.prsta > 0;
    if (lg || lp) {
      sub.a(" (");
      if (lg) sub.a("Transformed");
      if (lg && lp) sub.a(", ");
      if (lp) sub.a("Preadjusted");
      sub.a(")");
    }
  }
  fline l;
  if (kind == 1) {
    l.a("  Sample Partial Autocorrelations of the ").a(sub.b, sub.n);
  } else {
    l.a("  Sample Autocorrelations of the ").a(sub.b, sub.n);
    // The name follows the same switch that prtacf and pracf2 hand to acf as lbp, so the heading
    // agrees with the Q values printed below it.
    if (kind == 2 || kind == 3)
      l.a(" with the ").a(cmdl.qtype == 0 ? "Ljung-Box" : "Box-Pierce").a(" diagnostic.");
  }
  uput(unit, l);
  if (d == notset) return;
  l.clear().a("  Differencing:  ");
  if (d == 0 && bd == 0)
    l.a("none");
  else if (d == 0)
    l.a("Seasonal Order=").i(1, bd);
  else if (bd == 0)
    l.a("Nonseasonal Order=").i(1, d);
  else
    l.a("Nonseasonal Order=").i(1, d).a(", Seasonal Order=").i(1, bd);
  uput(unit, l);
}

void corplt(const acfvec& r, const acfvec& se, i32 nlag, i32 s) {
  const i32 u = units.unout;
  fline l;
  l.x(17).a("-1.0 -0.8 -0.6 -0.4 -0.2  0.0  0.2  0.4  0.6  0.8  1.0");
  uput(u, l);
  l.clear().x(17).a("  +");
  for (i32 k = 1; k <= 10; ++k) l.a("----+");
  uput(u, l);
  for (i32 k = 1; k <= nlag; ++k) {
    const double v = r(k);
    // The test is written as a negation so that a NaN, which fails both comparisons, also stops
    // the run.
    if (!(v >= -1.0 && v <= 1.0)) {
      errlin("ERROR: Sample ACF or PACF computations produced values greater than one in norm.",
             true);
      abend();
    }
    char p[52];
    for (i32 c = 1; c <= 51; ++c) p[c] = ' ';
    // The 51 columns are 0.04 apart, with -1 in column 1, 0 in column 26 and 1 in column 51. A
    // value of 0.2 gives 1.2 / 0.04 = 30 and so column 31.
    const i32 cr = static_cast<i32>((v + 1.0) / 0.04 + 0.5) + 1;
    const i32 up = static_cast<i32>(std::round((2.0 * se(k) + 1.0) / 0.04)) + 1;
    // The lower limit mirrors the upper one about column 26: se = 0.1 puts them in columns 31 and
    // 21. In a short series 2 se can exceed 1, and the checks below then leave out limits that
    // fall off the plot.
    const i32 lo = 52 - up;
    if (lo >= 1 && lo <= 51) p[lo] = '.';
    if (up >= 1 && up <= 51) p[up] = '.';
    // Dashes guide the eye along the seasonal lags, outside the limits only. Without s > 1 a
    // nonseasonal series would get them in each row, as k % 1 is 0.
    if (s > 1 && k % s == 0)
      for (i32 c = 2; c <= 49; c += 2)
        if (c < lo - 2 || c > up + 2) p[c] = '-';
    const i32 cs = cr < 26 ? cr : 26, ce = cr > 26 ? cr : 26;
    for (i32 c = cs; c <= ce; ++c) p[c] = 'X';
    // A bar that passes a limit on a seasonal row gets three blanks beyond its tip, to part it
    // from the dashes. The bounds 3 and 48 keep those blanks inside columns 1 to 51.
    if (k % s == 0) {
      if (cs > 3 && cs < lo)
        for (i32 c = cs - 3; c < cs; ++c) p[c] = ' ';
      if (ce > up && ce < 48)
        for (i32 c = ce + 1; c <= ce + 3; ++c) p[c] = ' ';
    }
    // The axis is drawn last because the bar includes column 26; a value near zero thus shows the
    // axis alone.
    p[26] = '|';
    l.clear().x(10).i(3, k).x(4).x(2).a(p + 1, 51).f(6, 3, v);
    uput(u, l);
  }
  uput(u, "  ", 2);
}

void savacf(i32 unit, i32 code, const acfvec& r, const acfvec& se, i32 nlag, i32 d, i32 bd) {
  const char tab = cchars.ctab;
  fline l;
  if (d != notset) {
    l.a("$diff=").i(2, d);
    uput(unit, l);
  }
  if (bd != notset) {
    l.clear().a("$sdiff=").i(2, bd);
    uput(unit, l);
  }
  // Only the ACF files carry Q, its degrees of freedom and P. These are not parameters but come
  // from autoq, which must still belong to the r being saved.
  const bool lacf = code != tc_identify_ipc && code != tc_check_pcf;
  l.clear().a("Lag").ch(tab);
  if (!lacf) {
    l.a("Sample_PACF").ch(tab).a("S.E._of_PACF");
  } else {
    l.a(code == tc_check_ac2 ? "Sample_ACF2" : "Sample_ACF").ch(tab);
    l.a(code == tc_check_ac2 ? "SE_of_ACF2" : "SE_of_ACF").ch(tab);
    l.a(cmdl.qtype == 0 ? "Ljung-Box_Q" : "Box-Pierce_Q").ch(tab).a("df_of_Q").ch(tab);
    l.a("P-value");
  }
  uput(unit, l);
  l.clear().a("---").ch(tab).ch('-', 23).ch(tab).ch('-', 23);
  if (lacf) l.ch(tab).ch('-', 23).ch(tab).a("---").ch(tab).ch('-', 23);
  uput(unit, l);
  for (i32 k = 1; k <= nlag; ++k) {
    l.clear();
    two(l, k);
    tabnum(l, r(k));
    tabnum(l, se(k));
    if (lacf) {
      tabnum(l, autoq.acfq(k));
      l.ch(tab);
      two(l, autoq.acfdf(k));
      tabnum(l, autoq.acfpv(k));
    }
    uput(unit, l);
  }
}

namespace {

// Saves table code (its graphics copy when lgraf) to unit: the residuals'
// tables (lresid) open their file here and close it after, the others
// write to the unit kept open for them.
void acfsav(i32& unit, bool lgraf, i32 code, bool lresid, const acfvec& r, const acfvec& se,
            i32 nlag, i32 d, i32 bd) {
  if (lresid) unit = opnsav(code, lgraf);
  savacf(unit, code, r, se, nlag, d, bd);
  if (lresid) {
    fclose(unit);
    // unit is the caller's variable, so the zero keeps the number of a closed file from staying in
    // it.
    unit = 0;
  }
}

// Opens the printed table code (when it is printed) with its head of
// kind (acfhdr).
void acfbeg(i32 code, i32 d, i32 bd, i32 kind) {
  // The marker opened here stays open for the rows. The caller closes it: acfend for an ACF table,
  // acfplt for a plot, prtacf itself for the PACF table.
  if (!prt(code)) return;
  tblmrk(code, true);
  acfhdr(units.unout, d, bd, kind);
}

// The printed plot table code (when it is printed): its head of kind, then
// the correlogram of r and se.
void acfplt(i32 code, i32 d, i32 bd, i32 kind, const acfvec& r, const acfvec& se, i32 nlag,
            i32 s) {
  if (!prt(code)) return;
  acfbeg(code, d, bd, kind);
  corplt(r, se, nlag, s);
  tblmrk(code, false);
}

// Closes the printed table ta of the autocorrelations acf has just
// computed and prints the note lines under it between blank lines.  False
// when the series has no variance: acf has written its note and no
// autocorrelations, and the table ends there.
bool acfend(i32 ta, std::initializer_list<const char*> note) {
  if (autoq.acfc0 <= 0.0) {
    if (prt(ta)) tblmrk(ta, false);
    return false;
  }
  if (prt(ta)) {
    const i32 u = units.unout;
    // The table marker is closed before the notes, which form a paragraph of their own in
    // accessible output.
    tblmrk(ta, false);
    markp(true);
    ublank(u);
    for (const char* l : note) uput(u, l);
    ublank(u);
    markp(false);
  }
  return true;
}

}  // namespace

void prtacf(i32 base, i32 n, fvec<const double> x, i32 last, i32& nlag, bool lgraf, bool ldiag,
            i32 d, i32 bd) {
  static acfvec r, se;
  // A family's four codes are consecutive: ACF table, ACF plot, PACF table, PACF plot.
  const i32 ta = base + 1, tap = base + 2, tp = base + 3, tpp = base + 4;
  const bool lresid = d == notset && bd == notset;
  if (cmdldt.var <= 0.0) {
    if (prt(ta) || sav(ta) || prt(tap) || prt(tp) || sav(tp) || prt(tpp) ||
        csvllg.svltab(sk_check_lbq))
      wrnlin("NOTE: Can't calculate an ACF for a model with no variance.", true);
    return;
  }
  if (!(prt(ta) || sav(ta) || prt(tap) || prt(tp) || sav(tp) || prt(tpp) || lgraf || ldiag))
    return;
  const i32 s = cmdl.sp;
  const i32 u = units.unout;
  acfbeg(ta, d, bd, 2);
  // Zero asks for the default, 24 lags when s = 12. A negative count is raised to 0 by lagcap, and
  // acf then puts its own default in its place. The final count goes back to the caller through
  // nlag.
  if (nlag == 0) nlag = s == 1 ? 10 : 2 * s;
  nlag = lagcap(nlag, n);
  // The view makes observation last - n + 1 element 1: with n = 100 and last = 120 the series
  // starts at observation 21.
  acf(x.from(last - n + 1), n, r, se, nlag, acfnp(), s, cmdl.qtype != 0, true, prt(ta));
  if (!acfend(ta, {"  The P-values approximate the probability of observing a Q-value at least",
                   "  this large when the model fitted is correct.  When DF is positive, small",
                   "  values of P, customarily those below 0.05, indicate model inadequacy."}))
    return;
  if (sav(ta)) acfsav(cfhacf.uacf, false, ta, lresid, r, se, nlag, d, bd);
  if (lgraf) acfsav(cfhacf.guacf, true, ta, lresid, r, se, nlag, d, bd);
  acfplt(tap, d, bd, 4, r, se, nlag, s);
  // The ACF files and plot are finished by now, so pacf may replace r and se. When ldiag was the
  // only reason to compute, the work ends here with autoq filled.
  if (!(prt(tp) || sav(tp) || prt(tpp) || lgraf)) return;
  acfbeg(tp, d, bd, 1);
  pacf(n, s, r, se, nlag, prt(tp));
  if (prt(tp)) tblmrk(tp, false);
  if (sav(tp)) acfsav(cfhacf.upacf, false, tp, lresid, r, se, nlag, d, bd);
  if (lgraf) acfsav(cfhacf.gupacf, true, tp, lresid, r, se, nlag, d, bd);
  if (prt(tpp) && prt(tp)) ublank(u);
  acfplt(tpp, d, bd, 1, r, se, nlag, s);
}

void pracf2(i32 n, fvec<const double> e, i32 last, i32& nlag, bool lgraf) {
  constexpr i32 ta = 77, tap = 78;
  static acfvec r, se;
  static farr<double, 1, parmrw> a;
  const bool shown = prt(ta) || sav(ta) || prt(tap);
  if (!(shown || lgraf)) return;
  if (cmdldt.var <= 0.0) {
    if (shown)
      wrnlin("NOTE: Can't calculate an ACF of the squared residuals for a model with no variance.",
             true);
    return;
  }
  const i32 s = cmdl.sp;
  const i32 u = units.unout;
  // The limit itself is refused: with s = 12 it takes at least 121 residuals.
  if (n <= 10 * s) {
    if (shown) {
      if (prt(ta) && rote.lacces) insacd(u, "zero", true);
      writln("NOTE: Tavisk will not compute the ACF of the squared residuals for", u,
             units.unerr, true);
      writln("      a set of residuals that is less than ten years long.", u, units.unerr,
             false);
      if (prt(ta) && rote.lacces) insacd(u, "zero", false);
    }
    return;
  }
  acfbeg(ta, notset, notset, 3);
  if (nlag == 0) nlag = s == 1 ? 10 : s;
  nlag = lagcap(nlag, n);
  const fvec<const double> x = e.from(last - n + 1);
  double m = 0.0;
  for (i32 t = 1; t <= n; ++t) m += x(t) * x(t);
  m /= n;
  // The squares are centred here and acf subtracts a mean again; that second mean is zero up to
  // rounding and does not alter the result. a is needed because x is a read-only view of the
  // caller's residuals.
  for (i32 t = 1; t <= n; ++t) a(t) = x(t) * x(t) - m;
  acf(a.view(), n, r, se, nlag, acfnp(), s, cmdl.qtype != 0, true, prt(ta));
  if (!acfend(ta, {"  The P-values approximate the probability of observing a Q-value at least",
                   "  this large when the model fitted is correct in a way that supports the",
                   "  standard interpretations of the test statistics, standard errors, and",
                   "  prediction intervals output by Tavisk. When DF is positive, small",
                   "  values of P, customarily those below 0.05, suggest that model-based",
                   "  inferences about statistical significance and uncertainty will be less",
                   "  dependable than usual."}))
    return;
  // The squared residuals' tables have files of their own.
  i32 f = 0;
  if (sav(ta)) acfsav(f, false, ta, true, r, se, nlag, notset, notset);
  if (lgraf) acfsav(f, true, ta, true, r, se, nlag, notset, notset);
  acfplt(tap, notset, notset, 5, r, se, nlag, s);
}

namespace {

// The log block of the significant portmanteau statistics (stat 17 or 18).
void qlog(i32 key, const char* name, i32 nl, i32 nsig) {
  const i32 u = units.unlog;
  if (rote.lacces) insmrk(u, key, true, true);
  fline l;
  if (nsig == 0) {
    l.a("     No significant ").a(name).a(" Qs");
    uput(u, l);
    ublank(u);
  } else {
    l.a("     Summary of Significant ").a(name).a(" Q:");
    uput(u, l);
    l.clear().a("     Lag").x(5).a("   Q   ").x(5).a(" DF").x(5).a("  PV");
    uput(u, l);
    l.clear().a("     ---").x(5).a("-------").x(5).a("---").x(5).a("-----");
    uput(u, l);
    for (i32 k = 1; k <= nl; ++k) {
      // This is the condition nsigq counts by, so the rows agree in number with nsig as long as nl
      // and autoq are unchanged between the two calls.
      if (!(autoq.acfdf(k) > 0 && autoq.acfpv(k) < 0.05)) continue;
      l.clear().x(5).i(3, k).x(5).f(7, 3, autoq.acfq(k)).x(5).i(3, autoq.acfdf(k)).x(5);
      l.f(5, 3, autoq.acfpv(k));
      uput(u, l);
    }
    ublank(u);
  }
  if (rote.lacces) insmrk(u, key, false, true);
}

// The test on the degrees of freedom is essential: acf stores a P-value of 0.0 where there are
// none, and with np = 2 lags 1 and 2 would otherwise count as significant.
i32 nsigq(i32 nl) {
  i32 c = 0;
  for (i32 k = 1; k <= nl; ++k)
    if (autoq.acfdf(k) > 0 && autoq.acfpv(k) < 0.05) ++c;
  return c;
}

// The keys "n<stem>q" and "<stem>q$NN" of the significant Qs.
void qkeys(const char* stem, i32 nl, i32 nsig) {
  fline k, v;
  // For the stem "lb" the count goes under "nlbq", even when it is zero, and lag 7 goes under
  // "lbq$07".
  k.a("n").a(stem).a("q");
  v.i(3, nsig);
  dgnkey(k.c_str(), v.c_str());
  for (i32 j = 1; j <= nl; ++j) {
    if (!(autoq.acfdf(j) > 0 && autoq.acfpv(j) < 0.05)) continue;
    k.clear().a(stem).a("q$");
    two(k, j);
    v.clear().fk(7, 3, autoq.acfq(j)).x(5).i(3, autoq.acfdf(j)).x(5).f(5, 3, autoq.acfpv(j));
    dgnkey(k.c_str(), v.c_str());
  }
}

// The keys "nsig<stem>" and "sig<stem>$NN" of the lags with |r/se| above
// the limit.
void sigkeys(const char* stem, const acfvec& r, const acfvec& se, i32 nl) {
  const double lim = cmdl.acflimit;
  i32 c = 0;
  for (i32 k = 1; k <= nl; ++k)
    if (std::fabs(r(k) / se(k)) > lim) ++c;
  fline k, v;
  k.a("nsig").a(stem);
  v.i(3, c);
  dgnkey(k.c_str(), v.c_str());
  for (i32 j = 1; j <= nl; ++j) {
    const double t = r(j) / se(j);
    // A ratio that is not a number is skipped here just as it is left out of the count above. With
    // r = 0.25, se = 0.1 and a limit of 2, t is 2.5 and the lag is listed.
    if (!(std::fabs(t) > lim)) continue;
    k.clear().a("sig").a(stem).a("$");
    two(k, j);
    v.clear().f(7, 4, r(j)).x(5).f(7, 4, se(j)).x(3).fk(7, 4, t);
    dgnkey(k.c_str(), v.c_str());
  }
}

}  // namespace

void acfdgn(i32 n, fvec<const double> e, i32 last, i32& nlag, i32 nl, bool ldiag) {
  static acfvec r, se;
  const i32 s = cmdl.sp;
  if (nlag == 0) {
    const i32 d = s == 1 ? 10 : 2 * s;
    // The default is also held to a quarter of the series: s = 12 and n = 60 give 15 lags, not 24.
    nlag = d < n / 4 ? d : n / 4;
  } else {
    nlag = nlag < n - 1 ? nlag : n - 1;
  }
  nlag = lagcap(nlag, n);
  const fvec<const double> x = e.from(last - n + 1);
  const i32 np = acfnp();
  acf(x, n, r, se, nlag, np, s, false, true, false);
  // the leading lags examined never pass the lags computed
  if (nl > nlag) nl = nlag;
  if (nl < 0) nl = 0;
  if (autoq.acfc0 <= 0.0) return;
  const bool llb = csvllg.svltab(sk_check_lbq), lbp = csvllg.svltab(sk_check_bpq);
  if (ldiag || llb) {
    // The Ljung-Box results have to be counted, logged and keyed before the second acf call, which
    // overwrites Q and the P-values in autoq.
    const i32 nlb = nsigq(nl);
    if (llb) qlog(sk_check_lbq, "Ljung-Box", nl, nlb);
    if (ldiag) qkeys("lb", nl, nlb);
  }
  if (!(ldiag || lbp)) return;
  // Only lbp differs from the first call, so r, se and the degrees of freedom come out the same
  // while Q and P become those of Box-Pierce.
  acf(x, n, r, se, nlag, np, s, true, true, false);
  const i32 nbp = nsigq(nl);
  if (lbp) qlog(sk_check_bpq, "Box-Pierce", nl, nbp);
  if (!ldiag) return;
  qkeys("bp", nl, nbp);
  fline v;
  v.f(7, 4, cmdl.acflimit);
  dgnkey("acflimit", v.c_str());
  // The ACF keys are written before pacf replaces r and se; the same arrays then serve the PACF
  // keys.
  sigkeys("acf", r, se, nl);
  pacf(n, s, r, se, nlag, false);
  sigkeys("pacf", r, se, nl);
}

}  // namespace tvka
