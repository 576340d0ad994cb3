// The comparison of the sliding spans and its tables: S 1 factor means,
// S 2 percentages flagged, S 3 breakdowns and histograms, S 7 span
// listings and the saved span files.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "io/files.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/spec.h"
#include "stability/anlutl.h"
#include "stability/sspan.h"
#include "stability/sstext.h"
#include "tables/save.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// What every table of one call of ssap shares.
struct ctx {
  // ind is 0 for the direct adjustment and 1 for the indirect one. It is also the offset added to
  // a direct table code to reach its indirect twin.
  i32 ny = 12, ns = 0, ind = 0, icmpst = 0;
  // perm says whether counts and percentages of flagged observations may be shown. sas1 sets it,
  // and btrit, sshist and sas2 read it.
  bool ldiff = false, perm = false;
  const char* sfx = ".";    // heading suffix
  const char* pword = "month";
  // Indexed by estimate number 1 to 5, so entry 0 stays unused; the same holds for key.
  const char* name[6] = {"", "", "", "", "", ""};
  // Two characters and a terminator, such as "a " for direct and "ai" for indirect. The second is
  // always filled, so headings can print a fixed two columns while klen trims the blank for the
  // saved keys.
  char key[6][3] = {{}, {}, {}, {}, {}, {}};
};

i32 nchr(const char* s) { return static_cast<i32>(std::strlen(s)); }
// The key letters without the trailing blank.
i32 klen(const char* k) { return k[1] == ' ' ? 1 : 2; }

// Period p and calendar year of frame row t.
i32 rper(i32 t, i32 ny) {
  // Rows count from 1 and row 1 is period 1 of year iyr1, so a multiple of ny is the last period
  // rather than 0: with ny = 12, row 12 gives 12 and row 13 gives 1.
  const i32 p = t % ny;
  return p == 0 ? ny : p;
}
// The row is made zero-based before dividing, so the last period stays in its own year: with ny =
// 12, row 12 is still iyr1 and row 13 is iyr1 + 1.
i32 ryear(i32 t, i32 ny) { return sspcmn.iyr1 + (t - 1) / ny; }

const char* const mname[12] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const qname[4] = {"First", "Second", "Third", "Fourth"};
const char* const qkey[4] = {"1st", "2nd", "3rd", "4th"};
// p must lie in 1 to ny. Any frequency other than 4 takes month names, so the table holds only for
// up to 12 periods.
const char* pname(i32 p, i32 ny) { return ny == 4 ? qname[p - 1] : mname[p - 1]; }
const char* pkey(i32 p, i32 ny) { return ny == 4 ? qkey[p - 1] : mname[p - 1]; }

// One observation of estimate v (Part of mflag).
void rplus(const ssarr& x, i32 t, i32 v, i32 kind, double& mpd, farr<i32, 1, ssnyr>& ycnt,
           farr<i32, 1, 12>& pcnt, i32 ns, bool ldiff) {
  // mflag has already cleared the counters of v and this row's flags. This routine adds to them,
  // leaves the row's maximum difference in mpd, and reports through ycnt and pcnt how many rows
  // mflag must divide the yearly and period sums by.
  const i32 ny = sspcmn.ny;
  const i32 p = rper(t, ny), j = (t - 1) / ny, y = sspcmn.iyr1 + j;
  ssvec.isgchg(t, v) = 0;
  i32 k1 = 0, k2 = 0;
  double lo = 0.0, hi = 0.0;
  // Finds the smallest and largest value over the spans that cover this row, and the first and
  // last such span, k1 and k2. The turning point and sign tests below look only between those two.
  for (i32 k = 1; k <= ns; ++k) {
    const double a = x(t, k);
    if (ismis(a)) continue;
    if (k1 == 0) {
      k1 = k;
      lo = hi = a;
    }
    lo = std::min(lo, a);
    hi = std::max(hi, a);
    k2 = k;
  }
  // No span has a value here, so the row enters no count or average and its flags stay as mflag
  // cleared them.
  if (k1 == 0) {
    mpd = miss;
    return;
  }
  // Changes (kind > 0) are already percentages, so they are compared by plain subtraction. The
  // other cases divide by the smallest value: 98 and 101 give 100 * 3 / 98 = 3.06. When the spans
  // straddle zero in a series with non-positive values, that divisor would mislead or vanish, so
  // the mean absolute value from saneg takes its place.
  if (ldiff || kind > 0)
    mpd = hi - lo;
  else if (addneg.lneg && hi > 0.0 && lo < 0.0)
    mpd = addneg.absmn > 0.0 ? 100.0 * (hi - lo) / addneg.absmn : 0.0;
  else if (lo > 0.0)
    mpd = 100.0 * (hi - lo) / lo;
  else if (!dpeq(hi, 0.0))
    mpd = 100.0 * (hi - lo) / std::fabs(hi);
  else if (lo < 0.0)
    mpd = 100.0 * (hi - lo) / std::fabs(lo);  // a largest value of 0: the smallest divides
  else
    mpd = 0.0;
  // Rows before ic keep their difference, so the span listing can show it, but the level -1 makes
  // them print as NT. Returning here keeps them out of every count, average, turning point and
  // sign test.
  if (t < sspcmn.ic) {
    ssvec.iflev(t, v) = -1;
    return;
  }
  // The year index is held within 1 to ssnyr so that the yearly arrays below cannot be overrun.
  const i32 jy = j < 1 ? 1 : (j > ssnyr ? ssnyr : j);
  // A February of a year that is not leap (Gregorian: 1900 is not) holds
  // no trading-day effect of its own to compare.
  const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  if (v == 2 && ny == 12 && p == 2 && !leap) {
    // The row leaves the number compared, which is the denominator pctrit uses for trading day.
    kcnt(2, 2) -= 1;
  } else {
    ycnt(jy) += 1;
    pcnt(p) += 1;
  }
  // The cuts must rise from 1 to 4, since lev counts the cuts passed. Column 3 counts everything
  // at or above the first cut, column 4 the second, and so on, which makes them cumulative until
  // mflag separates them. With cuts of 3, 4, 5 and 6, a value of 5.5 adds to columns 3, 4 and 5
  // and gets level 3.
  if (!ldiff && mpd >= sspcmn.cut(v, 1)) {
    kcnt(v, 3) += 1;
    i32 lev = 1;
    for (i32 l = 2; l <= 4; ++l)
      if (mpd >= sspcmn.cut(v, l)) {
        kcnt(v, l + 2) += 1;
        ++lev;
      }
    // Column 1 is the number flagged at any level, the numerator of the percentages in S 2.
    // Absolute differences never reach it, as the cuts are percentages.
    kcnt(v, 1) += 1;
    ssvec.iflev(t, v) = lev;
    ssvec.nflyr(jy, v) += 1;
    ssvec.nflper(p, v) += 1;
  }
  // These hold plain sums until mflag divides them by the counts.
  ssvec.avgper(p, v) += mpd;
  ssvec.avgyr(jy, v) += mpd;
  // Turning point.
  ssvec.iturn(t, v) = 0;
  // A reversal needs at least three spans, so the first and last with values must be two or more
  // apart.
  if (k2 - k1 >= 2) {
    i32 dir = 0;
    for (i32 k = k1 + 1; k <= k2; ++k) {
      // A missing span breaks both steps that touch it, but the direction found before the gap is
      // kept and compared with the next complete step.
      if (ismis(x(t, k)) || ismis(x(t, k - 1))) continue;
      const double d = x(t, k) - x(t, k - 1);
      // An unchanged value has no direction of its own and carries the last one on, so a plateau
      // does not count as a reversal.
      const i32 nd = d > 0.0 ? 1 : (d < 0.0 ? -1 : dir);
      if (dir != 0 && nd != dir) {
        double c = d;
        if (!ldiff && kind == 0) c = dpeq(x(t, k - 1), 0.0) ? 0.0 : 100.0 * d / x(t, k - 1);
        // Only a reversing step larger than 1 counts, in percent for levels and in the values' own
        // units otherwise. Spans of 100, 103 and 101.5 turn, as -1.5 is -1.46 percent of 103; a
        // last value of 102.5 gives -0.49 and does not. The break limits each observation to one
        // turning point.
        if (std::fabs(c) > 1.0) {
          ssvec.nturn(v) += 1;
          ssvec.iturn(t, v) = 1;
          break;
        }
      }
      dir = nd;
    }
  }
  // Sign change.
  if (v != 3) {
    const double ref = (ldiff || kind > 0) ? 0.0 : 100.0;
    i32 s0 = 0;
    for (i32 k = k1; k <= k2; ++k) {
      if (ismis(x(t, k))) continue;
      const i32 s = x(t, k) > ref ? 1 : (x(t, k) < ref ? -1 : 0);
      // A value exactly at the neutral point takes no side, so it neither sets the reference sign
      // nor conflicts with it.
      if (s == 0) continue;
      if (s0 == 0) {
        s0 = s;
      } else if (s != s0) {
        ssvec.isgchg(t, v) = 1;
        ssvec.nsgchg(v) += 1;
        break;
      }
    }
  }
}

}  // namespace

// Computes the change of each span over lag rows: 1 for period-to-period, ny for year-to-year.
// Both values must come from the same span, so the first lag rows of a span have no change and
// stay missing. Rows after the frame's last row are not written.
void xchng(const ssarr& x, ssarr& chg, i32 ns, i32 lentot, i32 lag, bool ldiff) {
  const i32 last = std::min(sspcmn.iper1 + lentot - 1, ssnrow);
  for (i32 k = 1; k <= ns; ++k)
    for (i32 t = 1; t <= last; ++t) {
      chg(t, k) = miss;
      if (t - lag < 1) continue;
      const double a = x(t, k), b = x(t - lag, k);
      if (ismis(a) || ismis(b)) continue;
      if (ldiff)
        chg(t, k) = a - b;
      else if (!dpeq(b, 0.0))
        chg(t, k) = 100.0 * (a - b) / std::fabs(b);
    }
}

// Compares estimate v row by row through rplus and then turns the collected sums and counts into
// averages and level bands. Only rows strictly between start and ibase are compared; the rest of
// column v of mpd is set to missing.
void mflag(const ssarr& x, i32 v, i32 kind, i32 start, ssmpd& mpd, i32 ns, bool ldiff) {
  runtch.ssvec = 1;
  const i32 ny = sspcmn.ny;
  // Setting column 1 to zero also replaces the notset mark from sanams, which is how the later
  // tables know this estimate was compared. Column 2 is deliberately not cleared: it must hold the
  // number of comparisons on entry, since rplus lowers it and pctrit divides by it.
  for (i32 r : {1, 3, 4, 5, 6}) kcnt(v, r) = 0;
  for (i32 p = 1; p <= 12; ++p) {
    ssvec.avgper(p, v) = 0.0;
    ssvec.nflper(p, v) = 0;
  }
  for (i32 j = 1; j <= ssnyr; ++j) {
    ssvec.avgyr(j, v) = 0.0;
    ssvec.nflyr(j, v) = 0;
  }
  ssvec.avpmax(v) = ssvec.avymax(v) = 0.0;
  ssvec.nsgchg(v) = ssvec.nturn(v) = 0;
  farr<i32, 1, ssnyr> ycnt{};
  farr<i32, 1, 12> pcnt{};
  const i32 last = std::min(sspcmn.iper1 + sspcmn.lentot - 1, ssnrow);
  for (i32 t = 1; t <= ssnrow; ++t) {
    ssvec.isgchg(t, v) = ssvec.iflev(t, v) = ssvec.iturn(t, v) = 0;
    mpd(t, v) = miss;
    if (t > last) continue;
    if (start < t && t < sspcmn.ibase) rplus(x, t, v, kind, mpd(t, v), ycnt, pcnt, ns, ldiff);
  }
  if (!ldiff) {
    // Turns cumulative counts into bands between neighbouring cuts. The order matters, as each
    // line needs the next column still cumulative: 9, 5, 2, 1 becomes 4, 3, 1, 1. The last column
    // stays open-ended.
    kcnt(v, 3) -= kcnt(v, 4);
    kcnt(v, 4) -= kcnt(v, 5);
    kcnt(v, 5) -= kcnt(v, 6);
  }
  // The upper bound is the year index of row ibase - 1, the last one compared. A year with no
  // counted row gets an average of 0. The largest average is kept so that avgf can choose one
  // field width for the whole column.
  for (i32 j = 1; j <= (sspcmn.ibase - 2) / ny && j <= ssnyr; ++j) {
    ssvec.avgyr(j, v) = ycnt(j) > 0 ? ssvec.avgyr(j, v) / ycnt(j) : 0.0;
    ssvec.avymax(v) = std::max(ssvec.avymax(v), ssvec.avgyr(j, v));
  }
  for (i32 p = 1; p <= ny; ++p) {
    ssvec.avgper(p, v) = pcnt(p) > 0 ? ssvec.avgper(p, v) / pcnt(p) : 0.0;
    ssvec.avpmax(v) = std::max(ssvec.avpmax(v), ssvec.avgper(p, v));
  }
}

// Gives the five-number summary without disturbing the caller's order, since it sorts a copy. An
// empty input yields all zeros, and no more than ssnrow values are used.
void sshinge(fvec<const double> x, i32 n, double& xmin, double& h1, double& med, double& h2,
             double& xmax) {
  xmin = h1 = med = h2 = xmax = 0.0;
  if (n < 1) return;
  double s[ssnrow];
  const i32 m = std::min(n, ssnrow);
  for (i32 i = 0; i < m; ++i) s[i] = x(i + 1);
  std::sort(s, s + m);
  auto mid = [&s](i32 a, i32 b) {  // median of s[a..b]
    // Both bounds are inclusive and zero-based. An even count averages the two middle values.
    const i32 c = b - a + 1;
    return c % 2 == 1 ? s[a + c / 2] : 0.5 * (s[a + c / 2 - 1] + s[a + c / 2]);
  };
  xmin = s[0];
  xmax = s[m - 1];
  med = mid(0, m - 1);
  // For five sorted values half is 3, so the hinges are the second and fourth values and the
  // median sits in both halves. For four values half is 2, and each hinge averages its own pair.
  const i32 half = (m + 1) / 2;  // the halves share the median of an odd count
  h1 = mid(0, half - 1);
  h2 = mid(m - half, m - 1);
}

i32 ssbin(double x, double w, i32 nb) {
  if (x < 0.0) return 1;
  for (i32 i = 2; i <= nb - 1; ++i)
    if (x < w * (i - 1)) return i;
  return nb;
}

namespace {

// ------------------------------------------------------------------ S 1

// Finishes column k of the means.
void compb(farr2<double, 1, 5, 1, 12>& mean, farr2<double, 1, 5, 1, 2>& ext,
           farr<double, 1, 5>& rng, i32 k, farr2<i32, 1, 5, 1, 12>& mark,
           const farr2<i32, 1, 4, 1, 12>& nvals, i32 ns, i32 ny) {
  // Column nc pools all spans. Each span's own call folds its extremes into the pooled ones, so
  // every span must be finished before the call for nc, whose range is read straight from those
  // pooled extremes.
  const i32 nc = ns + 1;
  rng(k) = ext(k, 2) - ext(k, 1);
  for (i32 p = 1; p <= ny; ++p) {
    i32 c = 0;
    // The counts are kept per span only, so the pooled count of a period is their sum.
    if (k == nc) {
      for (i32 s = 1; s <= ns; ++s) c += nvals(s, p);
    } else {
      c = nvals(k, p);
    }
    mean(k, p) = c > 0 ? mean(k, p) / c : 0.0;
  }
  if (k != nc) {
    ext(nc, 1) = std::min(ext(nc, 1), ext(k, 1));
    ext(nc, 2) = std::max(ext(nc, 2), ext(k, 2));
  }
  // Starting both at 100 means a minimum is marked only below 100 and a maximum only above it, so
  // a column may lack either. A better candidate clears the earlier mark: means of 98, 101 and 97
  // leave "max" on the second and move "min" from the first to the third. Ties keep the earlier
  // period.
  double lo = 100.0, hi = 100.0;
  i32 plo = 0, phi = 0;
  for (i32 p = 1; p <= ny; ++p) {
    mark(k, p) = 0;
    if (mean(k, p) < lo) {
      lo = mean(k, p);
      if (plo > 0) mark(k, plo) = 0;
      plo = p;
      mark(k, p) = -1;
    } else if (mean(k, p) > hi) {
      hi = mean(k, p);
      if (phi > 0) mark(k, phi) = 0;
      phi = p;
      mark(k, p) = 1;
    }
  }
}

const char* mk(i32 m) { return m < 0 ? "min" : (m > 0 ? "max" : "   "); }

// Collects period means and extremes of the factors in each span and over all of them, prints and
// saves them, and returns whether the pooled range is wide enough for the summary statistics.
bool ssrng(const ssarr& x, const ctx& c) {
  const i32 ns = c.ns, ny = c.ny, nc = ns + 1;
  farr2<double, 1, 5, 1, 12> mean{};
  // Extremes start at the neutral 100, so each range includes 100 even if all factors lie on one
  // side of it.
  farr2<double, 1, 5, 1, 2> ext = farr2<double, 1, 5, 1, 2>::of(100.0);
  farr<double, 1, 5> rng{};
  farr<double, 1, 12> pmpd{};
  farr2<i32, 1, 5, 1, 12> mark{};
  farr2<i32, 1, 4, 1, 12> nvals{};
  const i32 last = std::min(sspcmn.iper1 + sspcmn.lentot - 1, ssnrow);
  for (i32 k = 1; k <= ns; ++k) {
    for (i32 t = sspcmn.iper1; t <= last; ++t) {
      const double v = x(t, k);
      // Rows before ic are skipped here as well, so the means rest on the same rows that can be
      // counted later.
      if (ismis(v) || t < sspcmn.ic) continue;
      const i32 p = rper(t, ny);
      mean(k, p) += v;
      mean(nc, p) += v;
      nvals(k, p) += 1;
      ext(k, 1) = std::min(ext(k, 1), v);
      ext(k, 2) = std::max(ext(k, 2), v);
    }
    compb(mean, ext, rng, k, mark, nvals, ns, ny);
  }
  // This must follow the loop over the spans, which fills the pooled sums and extremes.
  compb(mean, ext, rng, nc, mark, nvals, ns, ny);
  for (i32 p = 1; p <= ny; ++p) {
    double lo = mean(1, p), hi = mean(1, p);
    for (i32 k = 2; k <= ns; ++k) {
      lo = std::min(lo, mean(k, p));
      hi = std::max(hi, mean(k, p));
    }
    // The spread of the span means relative to the smallest: means of 95 and 97 give 2.11 percent.
    // A smallest mean of 0, as from a span with no values in this period, gives 0 instead of a
    // division by zero.
    pmpd(p) = dpeq(lo, 0.0) ? 0.0 : 100.0 * (hi - lo) / lo;
  }
  const i32 tc = tc_slidingspans_fmn + c.ind;
  const bool add = optxin.kmode == mdadd;
  if (ctbllg.prttab(tc)) {
    blank();
    fline l;
    l.x(7);
    for (i32 k = 1; k <= ns; ++k) l.x(12);
    l.x(5).a(" Max %").x(2).a("  All ");
    out(l);
    l.clear().x(7);
    for (i32 k = 1; k <= ns; ++k) l.x(6).a("Span ").i(1, k);
    l.x(5).a(" Diff.").x(2).a(" Spans");
    out(l);
    blank();
    for (i32 p = 1; p <= ny; ++p) {
      const char* nm = pname(p, ny);
      // Names are padded to nine columns, the length of "September", so the figures line up.
      l.clear().x(1).a(nm).x(9 - nchr(nm)).x(1);
      for (i32 k = 1; k <= ns; ++k) l.f(8, 2, mean(k, p)).x(1).a(mk(mark(k, p)));
      l.f(7, 2, pmpd(p)).x(1).f(7, 2, mean(nc, p)).x(1).a(mk(mark(nc, p)));
      out(l);
      blank();
    }
    blank();
    l.clear().a("          Summary statistics for mean ").a(c.ind ? "indirect " : "")
        .a(add ? "implied adjustment factors" : "seasonal factors");
    out(l);
    blank();
    l.clear().x(21).a("Min").x(12).a("Max").x(11).a("Range");
    out(l);
    blank();
    for (i32 k = 1; k <= ns; ++k) {
      l.clear().x(4).a("Span ").i(1, k);
      l.x(5).f(10, 2, ext(k, 1)).x(5).f(10, 2, ext(k, 2)).x(5).f(10, 2, rng(k));
      out(l);
      blank();
    }
    l.clear().x(2).a("All spans").x(4).f(10, 2, ext(nc, 1)).x(5).f(10, 2, ext(nc, 2)).x(5)
        .f(10, 2, rng(nc));
    out(l);
    blank();
  }
  // The pooled range must reach 10 points, such as factors from 94 to 104. The result becomes
  // ctx::perm.
  const bool ok = rng(nc) >= 10.0;
  if (!ok) {
    blank();
    out("     WARNING: Range of seasonal factors is too low for summary sliding spans measures to be reliable.");
    out("              Summary sliding spans statistics not printed out");
    // With the summaries withheld, the span listings are switched on so the user still sees the
    // individual values. This changes the shared print switches that saspan reads later.
    for (i32 t : {tc_slidingspans_sfs, tc_slidingspans_ads, tc_slidingspans_chs, tc_slidingspans_ycs})
      ctbllg.prttab(t + c.ind) = true;
    if (c.ind == 0 && sspcmn.itdss == 1) ctbllg.prttab(tc_slidingspans_tds) = true;
  }
  if (ctbllg.savtab(tc)) {
    const char* pre = c.ind ? "issran" : "ssran";
    for (i32 p = 1; p <= ny; ++p) {
      fline k;
      k.a(pre).a(".p");
      if (p < 10) k.a("0");
      k.i0(p);
      fline v;
      v.a(pkey(p, ny), 3).x(3);
      for (i32 s = 1; s <= ns; ++s) v.f(10, 2, mean(s, p)).x(2);
      v.f(10, 2, pmpd(p)).x(2).f(10, 2, mean(nc, p));
      dgnkey(k.c_str(), v.c_str());
    }
    for (i32 s = 1; s <= nc; ++s) {
      fline k;
      k.a(pre);
      if (s <= ns)
        k.a(".s").i(1, s);
      else
        k.a(".all");
      fline v;
      v.f(10, 2, ext(s, 1)).x(2).f(10, 2, ext(s, 2)).x(2).f(10, 2, rng(s));
      dgnkey(k.c_str(), v.c_str() + 1);
    }
  }
  return ok;
}

// ------------------------------------------------------------------ S 2

void pctrit(const ctx& c) {
  const i32 ind = c.ind;
  const bool p1 = ctbllg.prttab(tc_slidingspans_pct + ind), s1 = ctbllg.savtab(tc_slidingspans_pct + ind);
  const bool p2 = ctbllg.prttab(tc_slidingspans_pcy + ind), s2 = ctbllg.savtab(tc_slidingspans_pcy + ind);
  const bool lg = csvllg.svltab(sk_slidingspans_pct);
  if (!(p1 || s1 || p2 || s2 || lg)) return;
  bool lhead = false;
  auto one = [&](i32 v, bool pr, bool sv, const char* kl) {
    // Flagged over compared, so 12 out of 96 prints as 12.5 percent; nothing compared gives 0.
    const i32 n1 = kcnt(v, 1), n2 = kcnt(v, 2);
    const double pct = n2 > 0 ? 100.0 * n1 / n2 : 0.0;
    if (pr) {
      blank();
      fline l;
      l.x(2).a(c.name[v]).t(50).i(3, n1).a(" out of ").i(3, n2).a(" (").f(5, 1, pct).a(" %)");
      out(l);
    }
    if (sv) {
      fline k;
      k.a("s2.").a(kl, klen(kl)).a(".per");
      fline l;
      l.i(3, n1).x(2).i(3, n2).x(2).f(7, 3, pct);
      dgnkey(k.c_str(), l.c_str());
    }
    if (lg) {
      // The log heading is written by the first estimate that reaches it, so no heading appears
      // when none does.
      if (!lhead) {
        uput(units.unlog, "", 0);
        fline h;
        h.a(" Percentage of ").a(c.pword).a("s flagged as unstable").a(c.sfx);
        uput(units.unlog, h);
        lhead = true;
      }
      fline l;
      l.x(2).a(c.name[v]).a(" : ").t(50).i(3, n1).a(" out of ").i(3, n2).a(" (").f(5, 1, pct)
          .a(" %)");
      uput(units.unlog, l);
    }
  };
  // Estimates still marked notset were not compared and have no percentage. The year-to-year
  // changes have their own switches, and without them they are left out of the log too.
  for (i32 v = 1; v <= 4; ++v)
    if (kcnt(v, 1) != notset) one(v, p1, s1, c.key[v]);
  if ((p2 || s2) && kcnt(5, 1) != notset) one(5, p2, s2, c.key[5]);
  if (!p1) return;
  const bool mult = optxin.kmode == mdmult;
  blank();
  blank();
  blank();
  out("          Recommended limits for percentages:");
  out("          -----------------------------------");
  blank();
  auto lim = [](const char* nm, const char* a, const char* b) {
    fline l;
    l.x(5).a(nm).t(55).a(a);
    out(l);
    l.clear().t(55).a(b);
    out(l);
    blank();
  };
  // In a non-multiplicative adjustment saflag does not compare the seasonal factors in percent, so
  // the limits are quoted for the adjusted series instead.
  if (mult && kcnt(1, 1) != notset) {
    lim(c.name[1], "15% is too high", "25% is much too high");
  } else if (!mult) {
    lim(c.name[3], "15% is too high", "25% is much too high");
  }
  lim(c.name[4], "35% is too high", "40% is much too high");
  blank();
  if (p2) {
    fline l;
    l.x(5).a(c.name[5]).t(55).a("10% is usually too high");
    out(l);
    blank();
    blank();
  }
  blank();
  fline l;
  l.x(5).a("Threshold values used for Maximum Percent Differences to flag ")
      .a(c.ny == 12 ? "months" : "quarters");
  out(l);
  out("      as unstable");
  blank();
  for (i32 v = 1; v <= 5; ++v) {
    if (kcnt(v, 1) == notset || (v == 5 && !p2)) continue;
    l.clear().x(5).a(c.name[v]).t(55).a("Threshold = ").f(5, 1, sspcmn.cut(v, 1)).a(" %");
    out(l);
  }
}

// ------------------------------------------------------------------ S 3

// The field of an average: F5.1 (F6.2 without counts), wider from 1000 on.
void avgf(fline& l, double v, double big, bool counts) {
  i32 w = counts ? 5 : 6;
  const i32 d = counts ? 1 : 2;
  // big is the largest average of the column, not the value printed, so all rows share one width.
  // With big = 1234.5 the field is F6.1 with counts and F7.2 without, just enough for 1234.5 and
  // 1234.50.
  if (big >= 1000.0) w = static_cast<i32>(std::log10(big)) + (counts ? 3 : 4);
  l.f(w, d, v);
}

void btrit(i32 nyrs, i32 v, i32 kind, i32 tc, const ctx& c) {
  const bool pr = ctbllg.prttab(tc), sv = ctbllg.savtab(tc);
  if (!(pr || sv)) return;
  const i32 ny = c.ny;
  const char* kl = c.key[v];
  // Numbers flagged are shown only if the summaries are permitted and the differences are
  // percentages; otherwise the table has averages alone.
  const bool counts = c.perm && !c.ldiff;
  const i32 nnm = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
  if (pr) {
    const char* lab = rote.lacces ? "  S3." : "S  3.";
    fline l;
    if (!counts) {
      const char* what = c.ldiff ? "Absolute" : "Percent";
      if (!rote.lwide) {
        l.a(" ").a(lab).a(kl, 2).a("  Breakdown of the Average Maximum ").a(what)
            .a(" Differences across spans for ");
        out(l);
        l.clear().x(10).a(c.name[v]).a(" of ").a(rote.srsnam.c, nnm).a(".");
        out(l);
      } else {
        l.a(" ").a(lab).a(kl, 2).a("  Breakdown of Average Maximum ").a(what)
            .a(" Differences across spans for ").a(c.name[v]);
        out(l);
        l.clear().x(10).a("of ").a(rote.srsnam.c, nnm).a(".");
        out(l);
      }
    } else if (!rote.lwide) {
      blank();
      l.a(" ").a(lab).a(kl, 2).a("  Breakdowns of unstable ").a(c.name[v]);
      out(l);
      l.clear().x(10).a("and Average Maximum Percent Differences across spans for ");
      out(l);
      l.clear().x(10).a(c.name[v]).a(" of ").a(rote.srsnam.c, nnm).a(".");
      out(l);
    } else {
      blank();
      l.a(" ").a(lab).a(kl, 2).a("  Breakdowns of unstable ").a(c.name[v])
          .a(" and Average Maximum Percent Differences");
      out(l);
      l.clear().x(10).a("across spans for ").a(c.name[v]).a(" of ").a(rote.srsnam.c, nnm).a(".");
      out(l);
    }
    blank();
    if (c.ind) {
      out("          Indirect seasonal adjustment");
      blank();
    }
  }
  // First year to list, as an offset from iyr1, the same index under which rplus collects the
  // yearly sums. It ends up at least 1 because those arrays start there.
  i32 j0 = sspcmn.icdat(1) - sspcmn.iyr1;
  if (j0 == 0 && (kind == 3 || ((kind == 1 || kind == 2) && sspcmn.iper1 == ny))) j0 += 1;
  if (j0 < 1) j0 = 1;
  if (pr) {
    for (i32 p = 1; p <= ny; ++p) {
      fline l;
      const char* s = pname(p, ny);
      l.x(10).a(s).x(9 - nchr(s)).a(" : ");
      if (counts) {
        l.i(3, ssvec.nflper(p, v)).x(5).a("(AMPD = ");
        avgf(l, ssvec.avgper(p, v), ssvec.avpmax(v), true);
        l.a(")");
      } else {
        avgf(l, ssvec.avgper(p, v), ssvec.avpmax(v), false);
      }
      out(l);
    }
    blank();
    blank();
    for (i32 j = j0; j <= nyrs && j <= ssnyr; ++j) {
      fline l;
      // Adding iyr1 to the index recovers the calendar year, matching the index taken in rplus.
      l.x(10).i(4, sspcmn.iyr1 + j).x(5).a(" : ");
      if (counts) {
        l.i(3, ssvec.nflyr(j, v)).x(5).a("(AMPD = ");
        avgf(l, ssvec.avgyr(j, v), ssvec.avymax(v), true);
        l.a(")");
      } else {
        avgf(l, ssvec.avgyr(j, v), ssvec.avymax(v), false);
      }
      out(l);
    }
  }
  if (sv) {
    for (i32 p = 1; p <= ny; ++p) {
      fline k;
      k.a("s3.").a(kl, klen(kl)).a(".brk.p");
      if (p < 10) k.a("0");
      k.i0(p);
      fline l;
      // When counts are not permitted a 0 is saved in their place, so the record keeps the same
      // fields.
      l.a(pkey(p, ny), 3).x(1).i(3, counts ? ssvec.nflper(p, v) : 0).x(2)
          .e(17, 10, ssvec.avgper(p, v));
      dgnkey(k.c_str(), l.c_str());
    }
    for (i32 j = j0; j <= nyrs && j <= ssnyr; ++j) {
      fline k;
      k.a("s3.").a(kl, klen(kl)).a(".brk.y");
      if (j < 10) k.a("0");
      k.i0(j);
      fline l;
      l.i(4, sspcmn.iyr1 + j).x(1).i(3, counts ? ssvec.nflyr(j, v) : 0).x(2)
          .e(17, 10, ssvec.avgyr(j, v));
      dgnkey(k.c_str(), l.c_str());
    }
  }
}

// The statistics of a distribution of MPDs: the hinges, the upper
// percentile of the estimate and the robust standard deviation.
struct hxstat {
  double xmin = 0, h1 = 0, med = 0, h2 = 0, xmax = 0;
  double up = 0.0;  // the upper percentile
  double s = 0.0;   // the robust standard deviation
};

// The statistics of the n MPDs x of estimate v.
hxstat hxstats(fvec<const double> x, i32 n, i32 v) {
  // The arrays below hold ssnrow values, so n must not exceed that. With n = 0 all statistics stay
  // 0.
  hxstat h;
  sshinge(x, n, h.xmin, h.h1, h.med, h.h2, h.xmax);
  double sorted[ssnrow];
  for (i32 i = 0; i < n; ++i) sorted[i] = x(i + 1);
  std::sort(sorted, sorted + n);
  // The share of values above the upper percentile: the 85th for estimates 1 to 3, the 60th for 4
  // and the 90th for 5. hxsumm prints these same figures as labels, so the two must change
  // together.
  const double f = v <= 3 ? 0.15 : (v == 4 ? 0.4 : 0.1);
  if (n > 0) {
    // The share is rounded to a whole number of values: with n = 40 and 0.15, 6 are cut off and
    // the 34th smallest is taken.
    i32 k = n - static_cast<i32>(f * n + 0.5);
    if (k < 1) k = 1;
    h.up = sorted[k - 1];
  }
  if (n > 0) {
    double a[ssnrow];
    // No centre is subtracted, so this is the median distance from 0 and not from the median. A
    // median of 1.349 gives 2.0. When at least half the values are 0 the result can be 0, a case
    // hxbin must handle.
    for (i32 i = 0; i < n; ++i) a[i] = std::fabs(x(i + 1));
    std::sort(a, a + n);
    const double m = n % 2 == 1 ? a[n / 2] : 0.5 * (a[n / 2 - 1] + a[n / 2]);
    h.s = m / 0.6745;
  }
  return h;
}

// The accessible-output marker of one part of the distribution of table tc.
void hxmark(i32 tc, const char* part, bool begin) {
  // Sections are opened and closed by paired calls with the same part name; in ordinary output
  // both do nothing.
  if (!rote.lacces) return;
  fline k;
  k.a(tblkey(tc).data(), static_cast<i32>(tblkey(tc).size())).a(part);
  insacd(units.unout, k.b, begin, k.n);
}

// The printed summary statistics of the distribution.
void hxsumm(const hxstat& h, i32 v, bool absf, i32 tc, const char* title) {
  const i32 pctl = v == 5 ? 90 : 85;
  hxmark(tc, ".hinge", true);
  blank();
  blank();
  fline l;
  l.a(" Summary Statistics for the ").a(title);
  out(l);
  blank();
  auto row = [](const char* nm, double val, bool abs1) {
    fline r;
    r.x(5).a(nm).t(27).a(": ");
    if (abs1)
      r.x(5).f(10, 1, val);
    else
      r.f(10, 2, val);
    out(r);
  };
  if (absf) {
    row("Minimum", h.xmin, true);
    row("25th Percentile", h.h1, true);
    row("Median", h.med, true);
    row("75th Percentile", h.h2, true);
    row("Maximum", h.xmax, true);
    blank();
    row("Standard Deviation", h.s, true);
    blank();
    blank();
  } else {
    row("Minimum", h.xmin, false);
    row("25th Percentile", h.h1, false);
    row("Median", h.med, false);
    auto pc = [](i32 q, double val) {
      fline r;
      r.x(3).a("->").i(2, q).a("th Percentile").t(27).a(": ").f(10, 2, val).a("<-");
      out(r);
    };
    // The 60th percentile belongs before the 75th and the 85th or 90th after it, so the rows stay
    // in rising order. The layout for absolute differences omits this percentile.
    if (v == 4) {
      pc(60, h.up);
      row("75th Percentile", h.h2, false);
    } else {
      row("75th Percentile", h.h2, false);
      pc(pctl, h.up);
    }
    row("Maximum", h.xmax, false);
    blank();
    fline r;
    r.x(5).a("Standard Deviation").t(27).a(": ").x(5).f(10, 2, h.s);
    out(r);
    blank();
    blank();
  }
  hxmark(tc, ".hinge", false);
}

// The bins of a distribution: a quarter of the robust standard deviation
// wide, the first and last holding the outliers.
struct hxbins {
  i32 nb = 12;      // the number of bins
  double w = 0.0;   // their width
  farr<i32, 1, 15> cnt{};
  i32 nout = 0;     // the values in the outer bins
};

// The bins of the n values x.
hxbins hxbin(fvec<const double> x, i32 n, bool absf, double s) {
  hxbins b;
  // The inner bins cover 0 up to 3.25 robust standard deviations for absolute differences (13
  // bins) and 2.5 for percentages (10 bins). Values beyond count as outliers.
  b.nb = absf ? 15 : 12;
  b.w = 0.25 * s;
  for (i32 i = 1; i <= n; ++i) {
    // Without a positive width there are no inner bins to speak of, so every value goes to an
    // outer bin by its sign. hxouts repeats this rule, and the two must agree or the listing would
    // not match nout.
    const i32 k = b.w > 0.0 ? ssbin(x(i), b.w, b.nb) : (x(i) < 0.0 ? 1 : b.nb);
    b.cnt(k) += 1;
    if (k == 1 || k == b.nb) ++b.nout;
  }
  return b;
}

// The label of a bin's middle: F7.1 in an additive adjustment, else F6.2.
void hxlab(fline& l, double m) {
  if (optxin.kmode == mdadd)
    l.x(3).f(7, 1, m);
  else
    l.x(4).f(6, 2, m);
}

// The heading of a histogram: its name and title, and the column heads.
void hxhead(const char* name, const char* title, bool absf) {
  blank();
  blank();
  fline l;
  l.a(name).a(title);
  out(l);
  blank();
  out(absf ? " Absolute" : " Percent");
  out(" Differences      Frequency");
}

// The histogram of the bins, one '#' for k observations.
void hxplot(const hxbins& b, bool absf, i32 tc, const char* title) {
  const i32 nb = b.nb;
  const double w = b.w;
  hxmark(tc, ".hist", true);
  // Bin i spans w * (i - 2) to w * (i - 1), so with w = 0.5 bin 2 is labelled 0.25.
  auto mid = [w](i32 i) { return 0.5 * (w * (i - 2) + w * (i - 1)); };
  i32 big = 0;
  for (i32 i = 1; i <= nb; ++i) big = std::max(big, b.cnt(i));
  // Rounds up so the longest bar fits in 69 columns: a largest count of 138 gives k = 2 and 69
  // signs, and 140 gives k = 3 and 46. Bars round down, so a bin with fewer than k values shows no
  // sign at all.
  const i32 k = big > 69 ? (big + 68) / 69 : 1;
  auto bar = [k](fline& l, i32 nc) { l.ch('#', k > 1 ? nc / k : nc); };
  hxhead(" Histogram of the ", title, absf);
  fline l;
  if (b.cnt(1) > 0) {
    blank();
    l.clear().a("   Outlier [");
    bar(l, b.cnt(1));
    out(l);
    out(" ");
  }
  // Bins are drawn in pairs, with a label on the first only. For 12 bins this covers 2 to 11; for
  // 15 it stops at 13, and bin 14 is drawn by the step after the loop.
  for (i32 i = 2; i <= nb - 2; i += 2) {
    l.clear();
    hxlab(l, mid(i));
    l.a(" +");
    bar(l, b.cnt(i));
    out(l);
    l.clear().x(10).a(" |");
    bar(l, b.cnt(i + 1));
    out(l);
  }
  if (nb == 15) {
    l.clear();
    hxlab(l, mid(nb - 1));
    l.a(" +");
    bar(l, b.cnt(nb - 1));
    out(l);
  }
  if (b.cnt(nb) > 0) {
    blank();
    l.clear().a("   Outlier [");
    bar(l, b.cnt(nb));
    out(l);
  }
  blank();
  l.clear().a("  One '#'=").i(2, k).a(" observation[s]");
  out(l);
  hxmark(tc, ".hist", false);
}

// The histogram as a table.
void hxtabl(const hxbins& b, bool absf, i32 tc, const char* title) {
  const i32 nb = b.nb;
  const double w = b.w;
  hxmark(tc, ".table", true);
  hxhead(" Tabular Histogram of the ", title, absf);
  fline l;
  if (b.cnt(1) > 0) {
    blank();
    l.clear().a("   Outlier ").t(21).i(3, b.cnt(1));
    out(l);
  }
  for (i32 i = 1; i <= nb - 2; ++i) {
    l.clear();
    // Here i counts inner bins from 1, so the count comes from bin i + 1 and the middle is the one
    // hxplot shows for it.
    hxlab(l, 0.5 * (w * (i - 1) + w * i));
    l.t(21).i(3, b.cnt(i + 1));
    out(l);
  }
  if (b.cnt(nb) > 0) {
    blank();
    l.clear().a("   Outlier ").t(21).i(3, b.cnt(nb));
    out(l);
  }
  hxmark(tc, ".table", false);
}

// The observations beyond the histogram, the first 50 listed.
void hxouts(fvec<const double> x, fvec<const i32> rows, i32 n, const hxbins& b, i32 tc,
            const char* title, const ctx& c) {
  const i32 nb = b.nb;
  const double w = b.w;
  hxmark(tc, ".outlier", true);
  blank();
  fline l;
  l.x(2).a(title).a(" considered to be outliers");
  out(l);
  l.clear().a("  Time   ").a(title);
  out(l);
  // The rule is as long as the heading above it: nine columns for the time and the rest for the
  // title.
  l.clear().ch('-', nchr(title) + 9);
  out(l);
  i32 listed = 0;
  for (i32 i = 1; i <= n && listed < 50; ++i) {
    const i32 k = w > 0.0 ? ssbin(x(i), w, nb) : (x(i) < 0.0 ? 1 : nb);
    if (k != 1 && k != nb) continue;
    ++listed;
    // rows maps the value back to its frame row, which gives the period and year; x itself has no
    // gaps and so no dates.
    l.clear().x(1).i(2, rper(rows(i), c.ny)).a(":").i(4, ryear(rows(i), c.ny)).f(8, 2, x(i));
    out(l);
  }
  // nout counts all outliers, so it reveals those the list left out.
  if (b.nout > 50) {
    blank();
    blank();
    l.clear().a("  Number of observations considered to be outliers = ").i(3, b.nout);
    out(l);
    out("  (only the first 50 were listed above)");
  }
  hxmark(tc, ".outlier", false);
}

// The distribution of the MPDs of estimate v.
void histx(fvec<const double> x, fvec<const i32> rows, i32 n, i32 v, bool absf, i32 tc,
           const char* title, const ctx& c) {
  const bool pr = ctbllg.prttab(tc), sv = ctbllg.savtab(tc);
  const hxstat h = hxstats(x, n, v);
  if (pr) hxsumm(h, v, absf, tc, title);
  const hxbins b = hxbin(x, n, absf, h.s);
  if (pr) {
    hxplot(b, absf, tc, title);
    hxtabl(b, absf, tc, title);
    if (b.nout > 0) hxouts(x, rows, n, b, tc, title, c);
  }
  if (sv) {
    const char* kl = c.key[v];
    fline k;
    k.a("s3.").a(kl, klen(kl)).a(".hinge");
    fline l;
    // The two orders keep the saved percentiles rising, as in the printed summary: the 60th comes
    // before the upper hinge, and the others after it.
    const double vals4[7] = {h.xmin, h.h1, h.med, h.up, h.h2, h.xmax, h.s};
    const double vals[7] = {h.xmin, h.h1, h.med, h.h2, h.up, h.xmax, h.s};
    for (i32 i = 0; i < 7; ++i) l.x(2).fk(8, 3, v == 4 ? vals4[i] : vals[i]);
    dgnkey(k.c_str(), l.c_str() + 1);
  }
}

// Gathers the non-missing differences of estimate v into a dense list for histx, and then reports
// how many fell between each pair of cuts.
void sshist(const ssmpd& mpd, i32 v, i32 tc, bool lspan, const ctx& c) {
  farr<double, 1, ssnrow> x{};
  farr<i32, 1, ssnrow> rows{};
  i32 n = 0;
  // The range matches the rows that rplus could count, from ic to the row before ibase; rows mflag
  // did not compare are missing and drop out below.
  for (i32 t = sspcmn.ic; t <= sspcmn.ibase - 1 && t <= ssnrow; ++t) {
    if (t < 1) continue;
    const double m = mpd(t, v);
    if (ismis(m)) continue;
    // A trading-day difference of 0 in period 2 is left out, so that Februaries without an effect
    // to compare do not pull the distribution towards 0.
    if (v == 2 && t % c.ny == 2 && dpeq(m, 0.0)) continue;
    x(++n) = m;
    rows(n) = t;
  }
  const bool absf = optxin.kmode == mdadd && c.ldiff;
  const char* title =
      absf ? "Maximum Absolute Differences across spans" : "Maximum Percent Differences across spans";
  histx(std::as_const(x).view(), std::as_const(rows).view(), n, v, absf, tc, title, c);
  const char* kl = c.key[v];
  if (!c.ldiff && ctbllg.prttab(tc) && c.perm) {
    fline mk;
    mk.a(tblkey(tc).data(), static_cast<i32>(tblkey(tc).size())).a(".tail");
    if (rote.lacces) insacd(units.unout, mk.b, true, mk.n);
    blank();
    fline l;
    l.a("  Breakdown of the maximum percentage differences of the");
    if (rote.lwide) {
      l.a(" ").a(c.name[v]);
      out(l);
      l.clear().a("  for flagged ").a(c.pword).a("s.");
      out(l);
    } else {
      out(l);
      l.clear().x(2).a(c.name[v]).a(" for flagged ").a(c.pword).a("s.");
      out(l);
    }
    blank();
    for (i32 lv = 1; lv <= 4; ++lv) {
      fline lab;
      // The level marks are shown only when the span listing is printed too, since its footnotes
      // are what they refer to.
      if (lspan)
        lab.x(2).i(1, lv).ch(sspcmn.ssmark(v)).a(" :");
      else
        lab.x(7);
      l.clear().x(2).a(lab.b, lab.n).a(" Greater than or equal to ").f(4, 1, sspcmn.cut(v, lv));
      // Columns 3 to 6 hold separate bands once mflag has run, so each line can print its count as
      // it stands. The fourth band has no upper limit.
      if (lv < 4)
        l.a("% but less than ").f(4, 1, sspcmn.cut(v, lv + 1)).a("% :").x(1).i(3, kcnt(v, 2 + lv));
      else
        l.a("%").t(62).a(":").x(1).i(3, kcnt(v, 6));
      out(l);
    }
    blank();
    if (rote.lacces) insacd(units.unout, mk.b, false, mk.n);
  }
  if (ctbllg.savtab(tc)) {
    for (i32 lv = 1; lv <= 4; ++lv) {
      fline k;
      k.a("s3.").a(kl, klen(kl)).a(".thist").i(1, lv);
      fline l;
      if (lv < 4)
        l.x(2).f(4, 1, sspcmn.cut(v, lv)).x(2).f(4, 1, sspcmn.cut(v, lv + 1)).x(2)
            .i(3, kcnt(v, 2 + lv));
      else
        l.x(2).f(4, 1, sspcmn.cut(v, 4)).x(8).i(3, kcnt(v, 6));
      dgnkey(k.c_str(), l.c_str() + 1);
    }
  }
}

// ------------------------------------------------------------------ S 7

void ssfnot(i32 v, i32 kind, farr<bool, 1, 7>& flag, ftext<10>* fn, i32 last) {
  // The same flag reads as an inconsistent effect for levels and as a sign change for estimates
  // that are themselves changes.
  const char* ie = kind == 0 ? "IE" : "SC";
  for (i32 t = sspcmn.iper1; t <= last; ++t) {
    const i32 lev = ssvec.iflev(t, v);
    const bool tp = ssvec.iturn(t, v) == 1, sc = ssvec.isgchg(t, v) == 1;
    fline l;
    // rplus returns before the turning point and sign tests for these rows, so NT never combines
    // with another code.
    if (lev == -1) {
      l.a("    NT    ");
      flag(7) = true;
    } else if (lev == 0) {
      if (tp && sc)
        l.a("  ").a(ie).a(", TP  ");
      else if (tp)
        l.a("    TP    ");
      else if (sc)
        l.a("    ").a(ie).a("    ");
      else
        l.x(10);
    } else {
      const char m = sspcmn.ssmark(v);
      if (tp && sc)
        l.a(ie).a(", TP, ").i(1, lev).ch(m);
      else if (tp)
        l.a("  TP, ").i(1, lev).ch(m).a("  ");
      else if (sc)
        l.a("  ").a(ie).a(", ").i(1, lev).ch(m).a("  ");
      else
        l.a("    ").i(1, lev).ch(m).a("    ");
      flag(lev) = true;
    }
    // flag collects what occurred anywhere: entries 1 to 4 are the levels, 5 a turning point, 6 a
    // sign conflict and 7 a row not compared. mlist prints an explanation only for those set.
    if (tp) flag(5) = true;
    if (sc) flag(6) = true;
    fn[t - 1].set(l.b, l.n < 10 ? l.n : 10);
  }
}

// Prints every row of the frame with its value in each span, the maximum difference and the
// footnote code, 48 rows to a page, followed by the key to the codes that occurred.
void mlist(const ssarr& x, i32 v, i32 kind, const ssmpd& mpd, i32 tc, const ctx& c,
           const farr<i32, 1, 8>& sy, const farr<i32, 1, 8>& spr) {
  const i32 ns = c.ns, ny = c.ny;
  const char* suffix =
      c.icmpst == 5 ? ": Direct seasonal adjustment." : (c.ind ? ": Indirect seasonal adjustment." : ".");
  const char* lab = rote.lacces ? "  S7." : "S  7.";
  const char* kl = c.key[v];
  const i32 nnm = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
  if (rote.lacces) insmrk(units.unout, tc, true, false);
  const i32 last = std::min(sspcmn.iper1 + sspcmn.lentot - 1, ssnrow);
  bool expo = false;
  if (v > 2 || c.ldiff)
    for (i32 t = sspcmn.iper1; t <= last; ++t)
      for (i32 k = 1; k <= ns; ++k)
        if (!ismis(x(t, k)) && (x(t, k) > 999999.99 || x(t, k) < -99999.99)) expo = true;
  // Static storage is reused between calls. ssfnot rewrites each row printed below, so nothing
  // from an earlier estimate shows.
  static ftext<10> fn[ssnrow];
  farr<bool, 1, 7> flag{};
  ssfnot(v, kind, flag, fn, last);
  // Rounds up to whole pages: 100 rows need (100 + 47) / 48 = 3.
  const i32 npg = (sspcmn.lentot + 47) / 48;
  for (i32 pg = 1; pg <= npg; ++pg) {
    const i32 r1 = sspcmn.iper1 + 48 * (pg - 1);
    const i32 r2 = std::min(sspcmn.iper1 + 48 * pg - 1, last);
    if (rote.lpage) pgeject();
    // Accessible output is one continuous table, so its heading is not repeated on later pages.
    if (!rote.lacces || pg == 1) {
      fline l;
      l.a(" ").a(lab).a(kl, 2).a("  Sliding spans analysis of ").a(c.name[v]).a(" for ")
          .a(rote.srsnam.c, nnm).a(suffix);
      out(l);
      out(" ");
      l.clear().x(11);
      for (i32 k = 1; k <= ns; ++k)
        l.x(1).i(2, spr(k)).a("/").i(4, sy(k)).x(1).a("-").x(1);
      l.x(4).a("MAXIMUM").x(3).x(8);
      out(l);
      l.clear().x(11);
      for (i32 k = 1; k <= ns; ++k)
        l.x(1).i(2, spr(k + 4)).a("/").i(4, sy(k + 4)).x(1).a(" ").x(1);
      l.x(4).a(kind == 0 && !c.ldiff ? " % DIFF" : "   DIFF").x(3).a("Footnote");
      out(l);
      out(" ");
    }
    for (i32 t = r1; t <= r2; ++t) {
      fline l;
      l.x(1).i(2, rper(t, ny)).a("-").i(4, ryear(t, ny)).x(2);
      i32 ncov = 0;
      for (i32 k = 1; k <= ns; ++k) {
        const double a = x(t, k);
        if (ismis(a)) {
          // Either form takes eleven columns in all, equal to the column heads, so a missing value
          // does not shift the rest of the row.
          if (expo)
            l.ch('*', 10).x(1);
          else
            l.ch('*', 9).x(2);
        } else {
          ++ncov;
          if (expo)
            l.e(10, 4, a).x(1);
          else
            l.f(9, 2, a).x(2);
        }
      }
      l.x(3);
      // rplus gives a difference of 0 when a single span covers the row. That is not a comparison,
      // so asterisks are printed unless two spans have values.
      if (ncov >= 2 && !ismis(mpd(t, v)))
        l.f(9, 2, mpd(t, v));
      else
        l.ch('*', 9);
      l.x(2).a(fn[t - 1].c, 10);
      out(l);
    }
  }
  if (rote.lacces) insmrk(units.unout, tc, false, false);
  bool any = false;
  for (i32 i = 1; i <= 7; ++i) any = any || flag(i);
  // Without any code in the table there is no key to print, nor a page for it.
  if (!any) return;
  fline mkey;
  mkey.a(tblkey(tc).data(), static_cast<i32>(tblkey(tc).size())).a(".key");
  if (rote.lacces) insacd(units.unout, mkey.b, true, mkey.n);
  if (rote.lpage) pgeject();
  {
    fline l;
    l.a("  Footnotes for Table S7.").a(kl, 2).a(":");
    out(l);
    l.clear().a("  Sliding spans analysis of ").a(c.name[v]).a(" for ").a(rote.srsnam.c, nnm)
        .a(suffix);
    out(l);
    blank();
  }
  if (flag(7)) {
    out("    NT - Observation not included in sliding spans comparisons.");
    blank();
  }
  if (flag(6)) {
    if (kind == 0) {
      out("    IE - The estimates of this effect are inconsistent for this observation;");
      out("         one span indicates that the effect causes an increase in the ");
      out("         observed value, another that it causes a decrease.");
    } else {
      out("    SC - A sign change can be found for this observation.");
    }
    blank();
  }
  if (flag(5)) {
    out("    TP - Span values for this observation have a turning point.");
    blank();
  }
  for (i32 lv = 1; lv <= 4; ++lv) {
    if (!flag(lv)) continue;
    fline l;
    l.a("    ").i(1, lv).ch(sspcmn.ssmark(v)).a(" - The maximum percentage difference is ")
        .a("greater than or equal to ").f(4, 1, sspcmn.cut(v, lv));
    if (lv < 4) {
      l.a("%");
      out(l);
      l.clear().a("         but less than ").f(4, 1, sspcmn.cut(v, lv + 1)).a("%.");
    } else {
      l.a("%.");
    }
    out(l);
    blank();
  }
  if (!rote.lacces) out(" ");
  if (rote.lacces) insacd(units.unout, mkey.b, false, mkey.n);
}

// Writes one estimate as a tab-separated file with a date, a column for each span and the maximum
// difference. lgraf picks the graphics version of the file.
void svspan(const ssarr& x, i32 v, const ssmpd& mpd, i32 tc, i32 ns, bool lgraf) {
  const i32 u = svopen(tc, lgraf);
  const char tab = cchars.ctab;
  fline l;
  l.a("date");
  for (i32 k = 1; k <= ns; ++k) l.ch(tab).a("Span").i0(k);
  l.ch(tab).a("Max_%_DIFF");
  uput(u, l);
  l.clear().a("------");
  // Starts at 0 to give one rule more than there are spans, for the column of maximum differences.
  for (i32 k = 0; k <= ns; ++k) l.ch(tab).ch('-', 23);
  uput(u, l);
  i32 wid = 0, prc = 0;
  svform(wid, prc);
  const i32 ny = sspcmn.ny;
  idate st{};
  st(1) = sspcmn.iyr1;
  st(2) = sspcmn.iper1;
  const i32 last = std::min(sspcmn.iper1 + sspcmn.lentot - 1, ssnrow);
  for (i32 t = sspcmn.iper1; t <= last; ++t) {
    idate d{};
    addate(st, ny, t - sspcmn.iper1, d);
    ftext<200> line;
    line.blank();
    i32 pos = 1;
    itoc(svdate(d, ny), line, pos);
    for (i32 k = 1; k <= ns; ++k) {
      line(pos++) = tab;
      // dtocw advances pos past what it wrote, so pos - 1 is the line length when the row is put
      // out. Missing values are written as the numeric missing code, not as blanks.
      dtocw(ismis(x(t, k)) ? miss : x(t, k), wid, prc, line.c, 200, pos);
    }
    line(pos++) = tab;
    dtocw(ismis(mpd(t, v)) ? miss : mpd(t, v), wid, prc, line.c, 200, pos);
    uput(u, line.c, pos - 1);
  }
  fclose(u);
}

// The span frame's geometry that the comparison's steps share.
struct sageo {
  i32 nyrs = 0;   // the calendar years of the breakdowns
  i32 start = 0;  // the row after which rows are compared
  i32 kind4 = 1;  // the kind of the changes (2 for quarters)
};

// The end of the last span, the base row and the columns of the frame.
sageo sagm(i32 len, const ctx& c) {
  const i32 ny = c.ny;
  // Counts periods from year 0 to find where the first span ends; saspan adds a year for each
  // later span. With ny = 12, a start in period 1 of 2000 and len = 96, s is 24096.
  const i32 s = len + sspcmn.iper1 - 1 + ny * sspcmn.iyr1;
  sspcmn.iyrl(2) = s % ny;
  sspcmn.iyrl(1) = s / ny;
  // A remainder of 0 means the last period of the year before: 24096 / 12 is 2008, so the end is
  // period 12 of 2007.
  if (s % ny == 0) {
    sspcmn.iyrl(2) = ny;
    sspcmn.iyrl(1) = s / ny - 1;
  }
  // The first row of the frame's last ny rows. Comparison stops before it, because spans start a
  // year apart and only the last one reaches those rows.
  sspcmn.ibase = sspcmn.lentot - ny + sspcmn.iper1;
  sspcmn.ncol = c.ns + 1;
  sageo g;
  // With four spans from 2000 whose first ends in 2007, this is 4 - 2 + 7 = 9, so the breakdown
  // runs to 2009 while the frame ends in 2010.
  g.nyrs = c.ns - 2 + sspcmn.iyrl(1) - sspcmn.iyr1;
  // The first ny rows belong to the first span alone, so comparison starts on the row after them:
  // with ny = 12 and iper1 = 1, start is 12 and row 13 is the first compared.
  g.start = ny - 1 + sspcmn.iper1;
  g.kind4 = ny == 4 ? 2 : 1;
  return g;
}

// The tables of an analysis of differences, and the warnings of the
// percent statistics it cannot give.
void sadiff(const ssapq& q, i32 ind) {
  // Absolute differences have no percentages or flags to summarize, so the span listings are
  // switched on instead.
  for (i32 t : {tc_slidingspans_sfs, tc_slidingspans_ads, tc_slidingspans_chs})
    ctbllg.prttab(t + ind) = true;
  if (q.lyy) ctbllg.prttab(tc_slidingspans_ycs + ind) = true;
  if (ind == 0 && sspcmn.itdss == 1) ctbllg.prttab(tc_slidingspans_tds) = true;
  if (q.dgnlvl == 2) {
    // The user's request is withdrawn in the shared switches, and the message says why.
    ctbllg.savtab(tc_slidingspans_pct + ind) = false;
    ctbllg.savtab(tc_slidingspans_pcy + ind) = false;
    writln(sstxt::dgnpct, scrwrn(), units.unerr, true);
    writln("      file when absolute differences of additive adjustments are analyzed.",
           scrwrn(), units.unerr, false);
  }
  if (csvllg.svltab(sk_slidingspans_pct)) {
    writln(sstxt::logpct, scrwrn(), units.unerr, true);
    writln("      differences of additive adjustments are analyzed.", scrwrn(), units.unerr,
           false);
  }
}

// The names and keys of the five estimates.
void sanams(ctx& c, bool lyy) {
  static const char* const kls[5] = {"a", "b", "c", "d", "e"};
  for (i32 v = 1; v <= 5; ++v) {
    // Marks every estimate as not compared. This has to happen before saflag, whose calls to mflag
    // lift the mark.
    kcnt(v, 1) = notset;
    c.key[v][0] = kls[v - 1][0];
    c.key[v][1] = c.ind ? 'i' : ' ';
    c.key[v][2] = '\0';
  }
  c.name[1] = "Seasonal Factors";
  c.name[2] = "Trading Day Factors";
  c.name[3] = "Final Seasonally Adjusted Series";
  c.name[4] =
      c.ny == 4 ? "Quarter-to-Quarter Changes in SA Series" : "Month-to-Month Changes in SA Series";
  c.name[5] = lyy ? "Year-to-Year Changes in SA Series" : "";
}

// An additive adjustment with a non-positive adjusted value, and the mean
// absolute adjusted value then.
void saneg(const ssarr& sa, i32 ns) {
  addneg.lneg = false;
  addneg.absmn = 0.0;
  const i32 last = std::min(sspcmn.iper1 + sspcmn.lentot - 1, ssnrow);
  // Both results are reset before this return, so values from an earlier analysis cannot reach
  // rplus.
  if (optxin.kmode != mdadd) return;
  double sum = 0.0;
  i32 cnt = 0;
  for (i32 k = 1; k <= ns; ++k)
    for (i32 t = sspcmn.iper1; t <= last; ++t) {
      const double v = sa(t, k);
      if (ismis(v) || t < sspcmn.ic) continue;
      sum += std::fabs(v);
      ++cnt;
      if (v <= 0.0) addneg.lneg = true;
    }
  // The mean runs over all spans together and gives rplus one common divisor for rows that
  // straddle zero.
  if (addneg.lneg && cnt > 0) addneg.absmn = sum / cnt;
}

// Table S 1 and the permission of the summary statistics.
void sas1(const ssarr& sf, const ssarr& ia, bool lyy, ctx& c) {
  // The starting value stands whenever no S 1 table is made: trend adjustments are permitted
  // without the range test, while a seasonal adjustment with non-positive values is not.
  c.perm = optxin.kadtyp == attrnd;
  if (addneg.lneg || c.ldiff || optxin.kadtyp != atsa) return;
  const i32 ind = c.ind;
  const i32 tc = tc_slidingspans_fmn + ind;
  const bool pr = ctbllg.prttab(tc);
  if (pr) {
    if (rote.lpage) pgeject();
    if (rote.lacces) insmrk(units.unout, tc, true, false);
    blank();
    blank();
    fline l;
    l.a(" ").a(rote.lacces ? "  S1." : "S  1.").x(2).a(c.ny == 4 ? "Quarterly" : "Monthly")
        .a(optxin.kmode != mdmult ? " means of Implied Adjustment Factors for "
                                  : " means of Seasonal Factors for ")
        .a(rote.srsnam.c, rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm)).a(c.sfx);
    out(l);
    l.clear().x(8).a("(movements within a ").a(c.pword).a(" should be small)");
    out(l);
  }
  // An additive adjustment has factors in the units of the series, so the implied factors, which
  // centre on 100, are tested instead.
  c.perm = ssrng(optxin.kmode == mdadd ? ia : sf, c);
  if (pr && rote.lacces) insmrk(units.unout, tc, false, false);
  // ssrng may have switched on the year-to-year listing along with the others; this turns it off
  // again when those changes were not asked for.
  if (!lyy) ctbllg.prttab(tc_slidingspans_ycs + ind) = false;
}

// The estimates compared across the spans: the factors and the adjusted
// series as the adjustment allows, and the changes.
void saflag(const ssarr& sf, const ssarr& sa, const ssarr& td, const ssarr& chg,
            const ssarr& ychg, bool lyy, const sageo& g, const ctx& c, ssmpd& mpd) {
  const i32 ns = c.ns, ind = c.ind, start = g.start;
  const bool ldiff = c.ldiff;
  // The adjusted series is worth its own comparison only if something besides the seasonal factors
  // shapes it, such as holiday or trading-day effects, rounding or forced totals.
  const bool lsa = sspcmn.iholss == 1 ||
                   (optxin.kadtyp == atsa && (frccmn.lrnd || frccmn.kfrc >= 1 || sspcmn.itdss == 1));
  if (optxin.kmode == mdmult || ldiff) {
    if (optxin.kadtyp == atsa) mflag(sf, 1, 0, start, mpd, ns, ldiff);
    if (ind == 0 && sspcmn.itdss == 1) mflag(td, 2, 0, start, mpd, ns, ldiff);
    if (lsa && (ind == 0 || optxin.kmode != mdmult)) mflag(sa, 3, 0, start, mpd, ns, ldiff);
  } else {
    // Additive factors have no meaningful percentage difference, so the comparison rests on the
    // adjusted series.
    mflag(sa, 3, 0, start, mpd, ns, ldiff);
  }
  // A change needs an earlier row of the same span, so it starts later than the levels. With start
  // = 12 and ny = 12, the second span begins at row 13, its first change is at row 14 and its
  // first yearly change at row 25.
  mflag(chg, 4, g.kind4, start + 1, mpd, ns, ldiff);
  if (lyy) mflag(ychg, 5, 3, start + c.ny, mpd, ns, ldiff);
}

// Table S 2, or the log's note that the summary statistics are not
// reliable.
void sas2(const ctx& c) {
  const i32 ind = c.ind;
  const bool lg = csvllg.svltab(sk_slidingspans_pct);
  if (c.ldiff) {
    // The diagnostics record that no percentages follow, so a reader of the file need not look for
    // them.
    if (ctbllg.savtab(tc_slidingspans_pct + ind) || ctbllg.savtab(tc_slidingspans_pcy + ind)) dgnkey("s2.pct", "no");
    return;
  }
  if (!c.perm) {
    if (lg) {
      if (rote.lacces) insacd(units.unlog, "zero", true);
      uput(units.unlog, "", 0);
      uput(units.unlog,
           "     Range of seasonal factors is too low for summary sliding spans measures to be "
           "reliable.");
      uput(units.unlog, "     Summary sliding spans statistics not computed.");
      if (rote.lacces) insacd(units.unlog, "zero", false);
    }
    if (ctbllg.savtab(tc_slidingspans_pct + ind) || ctbllg.savtab(tc_slidingspans_pcy + ind)) dgnkey("s2.pct", "no");
    return;
  }
  const bool pr = ctbllg.prttab(tc_slidingspans_pct + ind);
  if (pr) {
    if (rote.lpage) pgeject();
    if (rote.lacces) {
      insmrk(units.unout, tc_slidingspans_pct + ind, true, false);
      if (lg) insmrk(units.unlog, sk_slidingspans_pct, true, true);
    }
    blank();
    blank();
    fline l;
    l.a(" ").a(rote.lacces ? " S2. " : "S  2.").a("  Percentage of ").a(c.pword)
        .a("s flagged as unstable").a(c.sfx);
    out(l);
    blank();
  }
  if (ctbllg.savtab(tc_slidingspans_pct + ind) || ctbllg.savtab(tc_slidingspans_pcy + ind)) dgnkey("s2.pct", "yes");
  pctrit(c);
  if (pr && rote.lacces) {
    if (lg) insmrk(units.unlog, sk_slidingspans_pct, false, true);
    insmrk(units.unout, tc_slidingspans_pct + ind, false, false);
  }
}

// The span tables of the five estimates: S 4 to S 7 and the trading-day
// spans.
constexpr i32 spntc[5] = {tc_slidingspans_sfs, tc_slidingspans_tds, tc_slidingspans_ads,
                          tc_slidingspans_chs, tc_slidingspans_ycs};

// Tables S 3 of each estimate compared, with the distribution of its MPDs.
void sas3(const ssmpd& mpd, const sageo& g, const ctx& c) {
  const i32 ind = c.ind;
  for (i32 v = 1; v <= 5; ++v) {
    if (kcnt(v, 1) == notset) continue;
    const i32 tc = v <= 4 ? tc_slidingspans_sum + ind : tc_slidingspans_suy + ind;
    // Must agree with the kind given to mflag for the same estimate.
    const i32 kind = v <= 3 ? 0 : (v == 4 ? g.kind4 : 3);
    const bool pr = ctbllg.prttab(tc);
    if (pr) {
      if (rote.lpage) pgeject();
      if (rote.lacces) insmrk(units.unout, tc, true, false);
    }
    btrit(g.nyrs, v, kind, tc, c);
    if (pr && rote.lacces) insmrk(units.unout, tc, false, false);
    // Tells sshist whether the listing that explains the level marks will be printed.
    const i32 st = v == 2 ? tc_slidingspans_tds : spntc[v - 1] + ind;
    sshist(mpd, v, tc, ctbllg.prttab(st), c);
  }
}

// The span tables and their files, printed and saved.
void saspan(const ssarr& sf, const ssarr& sa, const ssarr& td, const ssarr& chg,
            const ssarr& ychg, const ssmpd& mpd, bool lgraf, const sageo& g, const ctx& c) {
  const i32 ns = c.ns, ind = c.ind;
  bool any = c.ldiff || lgraf;
  // Scans every code from the seasonal factor table to the trading-day table, so it relies on the
  // span tables being numbered between those two.
  for (i32 t = tc_slidingspans_sfs; t <= tc_slidingspans_tds; ++t) any = any || ctbllg.prttab(t) || ctbllg.savtab(t);
  if (!any) return;
  farr<i32, 1, 8> sy{}, spr{};
  for (i32 k = 1; k <= 4; ++k) {
    sy(k) = sspcmn.iyr1 + k - 1;
    spr(k) = sspcmn.iper1;
    // Each span starts and ends one year after the one before, in the same period.
    sy(k + 4) = sspcmn.iyrl(1) + k - 1;
    spr(k + 4) = sspcmn.iyrl(2);
  }
  // The repeat count of the row formats is the number of spans.
  sspcmn.ssfmt1(17) = static_cast<char>('0' + ns);
  sspcmn.ssfmt2(6) = static_cast<char>('0' + ns);
  sspcmn.ssfmt3(17) = static_cast<char>('0' + ns);
  for (i32 v = 1; v <= 5; ++v) {
    if (kcnt(v, 1) == notset) continue;
    const i32 tc = v == 2 ? tc_slidingspans_tds : spntc[v - 1] + ind;
    const ssarr& x = v == 1 ? sf : (v == 2 ? td : (v == 3 ? sa : (v == 4 ? chg : ychg)));
    const i32 kind = v <= 3 ? 0 : (v == 4 ? g.kind4 : 3);
    if (ctbllg.prttab(tc)) mlist(x, v, kind, mpd, tc, c, sy, spr);
    if (ctbllg.savtab(tc)) svspan(x, v, mpd, tc, ns, false);
    // The graphics file is written for each compared estimate whether or not its table is printed
    // or saved.
    if (lgraf) svspan(x, v, mpd, tc, ns, true);
  }
}

}  // namespace

void ssap(const ssarr& sf, const ssarr& sa, const ssarr& td, const ssarr& ia, const ssapq& q) {
  ctx c;
  const i32 ny = sspcmn.ny;
  c.ny = ny;
  c.ns = q.ns;
  c.icmpst = q.icmpst;
  c.ldiff = q.ldiff;
  c.ind = q.icmpst == 6 ? 1 : 0;
  c.pword = ny == 12 ? "month" : (ny == 4 ? "quarter" : "period");
  c.sfx = c.ind ? ": Indirect seasonal adjustment." : ".";
  // The order of the steps below matters. The geometry comes first, sanams must mark the estimates
  // before saflag compares them, and saneg must precede both sas1 and saflag, which read its
  // result. sas1 settles perm, and the tables S 2 and S 3 need it together with the counts from
  // saflag.
  const sageo g = sagm(q.len, c);
  if (q.ldiff) sadiff(q, c.ind);
  sanams(c, q.lyy);
  saneg(sa, q.ns);
  sas1(sf, ia, q.lyy, c);
  // the changes and the MPDs of the estimates
  static ssarr chg, ychg;
  static ssmpd mpd;
  xchng(sa, chg, q.ns, sspcmn.lentot, 1, q.ldiff);
  if (q.lyy) xchng(sa, ychg, q.ns, sspcmn.lentot, ny, q.ldiff);
  // Clears the differences of an earlier call, as mflag writes only the columns of the estimates
  // it is given.
  mpd.fill(miss);
  saflag(sf, sa, td, chg, ychg, q.lyy, g, c, mpd);
  sas2(c);
  sas3(mpd, g, c);
  saspan(sf, sa, td, chg, ychg, mpd, q.lgraf, g, c);
}

}  // namespace tvka
