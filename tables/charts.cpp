/*
 * Draws character charts in one shared grid and prints them line by line. grzlst loads the data
 * and finds the scale limits; chrt then turns the chart code into a kind and a sub-kind, sets the
 * column count, and calls setup for the frame, one of month, aver or yrly for the points, and
 * outchr for the printing. Each step reads what earlier ones left in chrtin, chrtdp and chrtcr, so
 * the order is fixed: value, for instance, needs the range computed in setup. lntplt wraps this
 * sequence for one table, adding page, markers and titles.
 */
#include "tables/charts.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "io/log.h"
#include "records/codes.h"
#include "records/spec.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

constexpr i32 ltop = 1, lmax = 2, lmin = 54, lbot = 55;
constexpr i32 maxpts = 108;  // points between the two side borders

bool missing(double v) { return dpeq(v, -999.0); }

// Period of point k (1-based) of the loaded data.
i32 pper(i32 k) { return (chrtin.ifper - 1 + k - 1) % chrtin.nper + 1; }
// Year of point k.
i32 pyear(i32 k) { return chrtin.iyrf + (chrtin.ifper - 1 + k - 1) / chrtin.nper; }

// The symbol of a point of period p.
char symbol(i32 p) {
  if (chrtin.nper == 12 && p >= 1 && p <= 12) return chrtcr.cmon(p);
  if (chrtin.nper == 4 && p >= 1 && p <= 4) return chrtcr.cqtr(p);
  return chrtcr.cstar;
}

// Both indices are 1-based, with the line first.
char& cell(i32 line, i32 col) { return chrtcr.chrgrd(line)(col); }

// A vertical bar of c on the lines from l1 to l2 (either order), both
// included.
void bar(i32 col, i32 l1, i32 l2, char c) {
  if (l1 > l2) std::swap(l1, l2);
  for (i32 ln = l1; ln <= l2; ++ln) cell(ln, col) = c;
}

// The years used by a per-period chart (at most 31, and as many as fit).
i32 pyears() {
  // With 108 points, monthly data get at most 9 years and quarterly data 27; the result is at
  // least 1, so it can be used as a block width.
  i32 ny = chrtin.nyrs;
  if (ny > 31) ny = 31;
  const i32 fit = maxpts / (chrtin.nper > 0 ? chrtin.nper : 1);
  if (ny > fit) ny = fit;
  return ny < 1 ? 1 : ny;
}


// Bars about the reference value ref over the columns c0+1 .. c0+n of the
// values vals(1 .. n) with symbol sym; the reference line marked "*".
void bars(double ref, i32 c0, const farr<double, 1, nobsmx>& vals, i32 n, const char* syms) {
  // The reference must lie on the scale, since value moves anything outside it to the nearest edge
  // line.
  const i32 lr = value(ref);
  for (i32 j = 1; j <= n; ++j) {
    const i32 col = c0 + j;
    if (col < 2 || col > chrtin.ncol - 1) continue;
    // The reference mark is set before the missing test, so the line runs on through gaps. The
    // bars stop one line short of it and leave it visible.
    cell(lr, col) = chrtcr.cstar;
    if (missing(vals(j))) continue;
    const i32 lv = value(vals(j));
    if (lv < lr)
      bar(col, lv, lr - 1, syms[j - 1]);
    else if (lv > lr)
      bar(col, lr + 1, lv, syms[j - 1]);
  }
}

// Scratch shared by month and aver: each fills entries 1 to n just before calling bars, and
// nothing is kept from one call to the next.
farr<double, 1, nobsmx> bvals;  // the values of the bars being drawn
char bsyms[nobsmx];

}  // namespace

void grzlst(i32 ib, i32 ie, i32 iyr0, const srs840& x1, const srs840& x2, i32 maxobs,
            i32 nper, bool lpct) {
  const i32 np = nper < 1 ? 1 : nper;
  i32 start = ib;
  // Keeps the latest observations: with ib = 1, ie = 120 and maxobs = 108 the start moves to 13.
  if (maxobs > 0 && ie - ib + 1 > maxobs) start = ie - maxobs + 1;
  if (start < 1) start = 1;
  i32 n = ie - start + 1;
  if (n < 0) n = 0;
  if (n > nobsmx) n = nobsmx;
  // These limits are reversed on purpose: if no value is present, ymin stays above ymax and chrt
  // draws nothing.
  chrtdp.ymin = 999999999.0;
  chrtdp.ymax = -999999999.0;
  const double s = lpct ? 100.0 : 1.0;
  for (i32 k = 1; k <= n; ++k) {
    const double a = x1(start + k - 1), b = x2(start + k - 1);
    // The missing code is copied unscaled, otherwise lpct would turn -999 into an ordinary number.
    chrtdp.ser(k, 1) = missing(a) ? a : a * s;
    chrtdp.ser(k, 2) = missing(b) ? b : b * s;
    // Both series widen the scale, whatever nser is later given to chrt, so x2 must hold usable or
    // missing values even for a one-series chart.
    for (i32 j = 1; j <= 2; ++j) {
      const double v = chrtdp.ser(k, j);
      if (missing(v)) continue;
      if (v < chrtdp.ymin) chrtdp.ymin = v;
      if (v > chrtdp.ymax) chrtdp.ymax = v;
    }
  }
  chrtin.npts = n;
  chrtin.nper = np;
  chrtin.ifper = perpos(start, np);
  chrtin.ilper = perpos(ie < 1 ? 1 : ie, np);
  chrtin.iyrf = iyr0 + (start - 1) / np;
  chrtin.iyrl = iyr0 + ((ie < 1 ? 1 : ie) - 1) / np;
  chrtin.nyrs = chrtin.iyrl - chrtin.iyrf + 1;
}

i32 value(double v) {
  const double r = chrtdp.range > 0.0 ? chrtdp.range : 1.0;
  double q = (v - chrtdp.ymin) * 52.0 / r;
  if (!(q > 0.0)) q = 0.0;  // also a value below the scale
  if (q > 52.0) q = 52.0;
  return lmin - static_cast<i32>(q);
}

// Both end lines are left out, so the symbols of the two points are not overwritten; equal or
// adjacent lines draw nothing.
void dot(i32 col, i32 l1, i32 l2) {
  if (l1 > l2) std::swap(l1, l2);
  for (i32 ln = l1 + 1; ln < l2; ++ln) cell(ln, col) = chrtcr.cdot;
}

// Clears the grid and draws all that lies behind the data, so it must run before the points are
// plotted.
void setup(i32 kind, i32 sub) {
  const i32 nc = chrtin.ncol;
  for (i32 ln = 1; ln <= 55; ++ln) chrtcr.chrgrd(ln).blank();
  for (i32 c = 1; c <= nc; ++c) {
    cell(ltop, c) = chrtcr.chbrd;
    cell(lbot, c) = chrtcr.chbrd;
  }
  for (i32 ln = ltop; ln <= lbot; ++ln) {
    cell(ln, 1) = chrtcr.cvbrd;
    cell(ln, nc) = chrtcr.cvbrd;
  }
  chrtdp.range = chrtdp.ymax - chrtdp.ymin;
  for (i32 j = 1; j <= 14; ++j)
    chrtdp.axval(j) = chrtdp.ymin + static_cast<double>(4 * (j - 1)) * chrtdp.range / 52.0;
  if (kind == 0) {
    // spectrum: the seasonal and trading-day frequency columns
    const i32 cp = chrtin.nper > 0 ? chrtin.nper : 1;
    for (i32 c = 2 + cp; c <= nc - 1; c += cp)
      for (i32 ln = lmax; ln <= lmin; ++ln) cell(ln, c) = 'S';
    // Drawn after the S columns, so a T column wins where both fall on the same one.
    if (sub == 0) {
      const i32 t1 = cp == 10 ? 44 : 7, t2 = cp == 10 ? 54 : 13;
      for (i32 c : {t1, t2})
        if (c >= 2 && c <= nc - 1)
          for (i32 ln = lmax; ln <= lmin; ++ln) cell(ln, c) = 'T';
    }
    return;
  }
  if (kind == 7 || sub == 15) return;
  for (i32 g = 1; g <= 4; ++g)
    for (i32 c = 2; c <= nc - 1; ++c) cell(chrtin.igrid(g), c) = chrtcr.cdot;
  const i32 np = chrtin.nper;
  if (np > 1) {
    // Point k sits in column k + 1, after the side border; a dotted vertical marks the first
    // period of each year.
    for (i32 k = 1; k <= chrtin.npts && k + 1 <= nc - 1; ++k)
      if (pper(k) == 1)
        for (i32 ln = lmax; ln <= lmin; ++ln) cell(ln, k + 1) = chrtcr.cdot;
  }
}

void yrly(i32 kind, i32 sub, i32 nser) {
  const i32 n = chrtin.npts < chrtin.ncol - 2 ? chrtin.npts : chrtin.ncol - 2;
  for (i32 k = 1; k <= n; ++k) {
    const i32 col = k + 1;
    const char sym = symbol(pper(k));
    const double v1 = chrtdp.ser(k, 1), v2 = chrtdp.ser(k, 2);
    const bool m1 = missing(v1), m2 = nser < 2 || missing(v2);
    const i32 l1 = m1 ? 0 : value(v1), l2 = m2 ? 0 : value(v2);
    if (sub == 15 && !m1 && !m2) dot(col, l1, l2);
    if (!m1) {
      if (kind == 0) {
        // the column checked once (l1 lies within the lines): its cells from
        // l1 down to the scale's foot
        cell(l1, col);
        const char star = chrtcr.cstar;
        for (i32 ln = l1 + 1; ln <= lmin; ++ln) {
          // Direct 0-based access to the same place as cell(ln, col). Frequency columns keep their
          // S or T through the fill, and the point's own symbol gives way to them too.
          char& c = chrtcr.chrgrd.v[ln - 1].c[col - 1];
          if (c != 'S' && c != 'T') c = star;
        }
        if (cell(l1, col) != 'S' && cell(l1, col) != 'T') cell(l1, col) = sym;
      } else if (kind == 6) {
        bar(col, l1, lmin, sym);
      } else {
        cell(l1, col) = sym;
      }
      chrtin.lastln = l1;
    }
    // Written last, so where both series fall on the same line the second one's symbol is seen.
    if (!m2) cell(l2, col) = chrtcr.csec;
  }
}

void grzmth() {
  chrtdp.grd.fill(-999.0);
  const i32 ny = pyears();
  // Drops the oldest years when not all fit: with 12 years and 9 shown, y0 is 3 and the fourth
  // year becomes row 1.
  const i32 y0 = chrtin.nyrs - ny;  // years before the ones shown
  for (i32 k = 1; k <= chrtin.npts; ++k) {
    const i32 y = pyear(k) - chrtin.iyrf + 1 - y0;
    const i32 p = pper(k);
    if (y < 1 || y > ny || p > 12) continue;
    chrtdp.grd(y, p) = chrtdp.ser(k, 1);
  }
}

// Packs the values present to the front and returns their count. An index in vals therefore no
// longer tells the year, and entries beyond the count may be left from an earlier call.
i32 grzmyr(i32 per, farr<double, 1, 31>& vals) {
  i32 n = 0;
  const i32 ny = pyears();
  for (i32 y = 1; y <= ny; ++y) {
    const double v = chrtdp.grd(y, per);
    if (!missing(v)) vals(++n) = v;
  }
  return n;
}

void month() {
  grzmth();
  const i32 ny = pyears();
  const i32 np = chrtin.nper > 12 ? 12 : chrtin.nper;
  farr<double, 1, 31> v;
  for (i32 p = 1; p <= np; ++p) {
    const i32 n = grzmyr(p, v);
    if (n == 0) continue;
    double sum = 0.0;
    for (i32 j = 1; j <= n; ++j) {
      sum += v(j);
      bvals(j) = v(j);
      bsyms[j - 1] = symbol(p);
    }
    // Each period has a block of ny columns: with 9 years, period 2 fills columns 11 to 19. The
    // reference is the block's own mean, so it lies within the scale.
    bars(sum / static_cast<double>(n), 1 + (p - 1) * ny, bvals, n, bsyms);
  }
}

bool aver(i32 sub) {
  const i32 n = chrtin.npts < chrtin.ncol - 2 ? chrtin.npts : chrtin.ncol - 2;
  double ref = 0.0;
  if (sub == 19) {
    ref = 0.0;
  } else if (sub == 29) {
    ref = 100.0;
  } else {
    double sum = 0.0;
    i32 m = 0;
    for (i32 k = 1; k <= n; ++k) {
      if (missing(chrtdp.ser(k, 1))) continue;
      sum += chrtdp.ser(k, 1);
      ++m;
    }
    ref = m > 0 ? sum / m : 0.0;
  }
  // Outside the scale the reference would be moved to an edge line and the bars would mislead;
  // false makes chrt leave without printing.
  if (ref < chrtdp.ymin || ref > chrtdp.ymax) {
    writln("NOTE: Cannot generate plot since expected value of average not in plotting range.",
           units.unerr, scrwrn(), true);
    return false;
  }
  for (i32 k = 1; k <= n; ++k) {
    bvals(k) = chrtdp.ser(k, 1);
    bsyms[k - 1] = symbol(pper(k));
  }
  bars(ref, 1, bvals, n, bsyms);
  return true;
}

void outchr(const farr<ftext<150>, 1, 2>& title, const farr<i32, 1, 2>& tlens, i32 ccode,
            i32 kind, i32 sub) {
  const i32 nc = chrtin.ncol;
  fline l;
  for (i32 t = 1; t <= 2; ++t) {
    const i32 n = tlens(t) > 150 ? 150 : tlens(t);
    if (n <= 0) continue;
    l.clear().x(1).a(title(t).c, n);
    out(l);
  }
  l.clear().a(chrtcr.cplus.c, 10).a(chrtcr.chrgrd(ltop).c, nc);
  out(l);
  // axis labels: fixed point, or exponent form for very small or large data
  const bool c17 = ccode == 17;
  const double lo = c17 ? 1.0e-4 : 1.0e-6, hi = c17 ? 1.0e4 : 1.0e6;
  const i32 d = c17 ? 4 : 2;
  double amin = std::fabs(chrtdp.ymin), amax = std::fabs(chrtdp.ymax);
  if (amin > amax) std::swap(amin, amax);
  // A zero limit is passed over in favour of the other one, so limits of 0 and 250 keep the fixed
  // form instead of counting 0 as a very small value.
  const double small = amin == 0.0 ? amax : amin;
  const bool lexp = small < lo || amax > hi;
  for (i32 ln = lmax; ln <= lmin; ++ln) {
    l.clear();
    if ((ln - lmax) % 4 == 0) {
      const double v = chrtdp.axval((lmin - ln) / 4 + 1);
      if (lexp)
        l.e(10, 4, v);
      else
        l.f(10, d, v);
      l.a(chrtcr.chrgrd(ln).c, nc);
      if (lexp)
        l.e(10, 4, v);
      else
        l.f(10, d, v);
    } else {
      l.x(10).a(chrtcr.chrgrd(ln).c, nc);
    }
    out(l);
  }
  l.clear().x(10).a(chrtcr.chrgrd(lbot).c, nc);
  out(l);
  // labels under the frame
  l.clear();
  if (kind == 7) {
    const i32 ny = pyears();
    l.x(19).i(4, chrtin.iyrl - ny + 1).a("  TO  ").i(4, chrtin.iyrl);
    out(l);
  } else if (kind == 0) {
    l.x(10).a(sub == 1 ? "S=SEASONAL FREQUENCIES"
                       : "S=SEASONAL FREQUENCIES, T=TRADING DAY FREQUENCIES");
    out(l);
  } else {
    const i32 maxlab = nc >= 62 ? 9 : 5;
    const i32 n = chrtin.npts < nc - 2 ? chrtin.npts : nc - 2;
    i32 cand = 0;
    for (i32 k = 1; k <= n; ++k)
      if (chrtin.nper <= 1 || pper(k) == 1) ++cand;
    // Rounded up so that the labels kept do not exceed maxlab: 20 candidate years with maxlab 9
    // give step 3 and 7 labels.
    const i32 step = cand > maxlab ? (cand + maxlab - 1) / maxlab : 1;
    char buf[140];
    std::memset(buf, ' ', sizeof buf);
    i32 used = 0, nlab = 0, seen = 0, lastend = 0;
    for (i32 k = 1; k <= n; ++k) {
      if (!(chrtin.nper <= 1 || pper(k) == 1)) continue;
      if (seen++ % step != 0) continue;
      const i32 at = 10 + k + 1;  // printed column of the point
      // Leaves at least one blank between labels and keeps the four digits inside buf.
      if (at <= lastend + 1 || at + 3 > 139 || nlab >= 9) continue;
      fmti(buf + at - 1, 4, pyear(k));
      lastend = at + 3;
      used = at + 3;
      chrtin.iyrlab(++nlab) = pyear(k);
    }
    // A short span may hold no first period; the year then goes under point 1, in printed column
    // 12.
    if (nlab == 0 && n >= 1) {
      fmti(buf + 11, 4, pyear(1));
      used = 15;
    }
    l.a(buf, used);
    out(l);
  }
}

void chrt(const farr<ftext<150>, 1, 2>& title, const farr<i32, 1, 2>& tlens, i32 ccode,
          i32 nser, i32 nper) {
  i32 kind = ccode, sub = 0;
  if (ccode == 15) {
    kind = 5;
    sub = 15;
  } else if (ccode == 17) {
    kind = 7;
  } else if (ccode == 20 || ccode == 21) {
    kind = 0;
    sub = ccode - 20;
  } else if (ccode == 29) {
    kind = 9;
    sub = optxin.kmode == mdadd ? 19 : 29;
  }
  // Written as a negation so that a limit that is not a number also stops the chart, along with
  // empty and constant data.
  if (!(chrtdp.ymin < chrtdp.ymax)) return;
  // Must be set before the width is worked out, since pyears reads it. Twelve periods of 9 years
  // give 108 columns and two borders.
  if (nper >= 1) chrtin.nper = nper;
  const i32 np = chrtin.nper > 0 ? chrtin.nper : 1;
  if (kind == 7)
    chrtin.ncol = (np > 12 ? 12 : np) * pyears() + 2;
  else
    chrtin.ncol = (chrtin.npts < maxpts ? chrtin.npts : maxpts) + 2;
  setup(kind, sub);
  if (kind == 7) {
    month();
  } else if (kind == 9) {
    if (!aver(sub)) return;
  } else {
    yrly(kind, sub, nser);
  }
  outchr(title, tlens, ccode, kind, sub);
}

void lntplt(const srs840& x1, const srs840& x2, i32 ib, i32 ie, i32 tblcode, i32 /*ivar*/,
            bool lpct, i32 ccode, i32 nser) {
  if (hiddn.lhiddn) return;
  const i32 np = optxin.nper;
  if (np < 1 || np > 12) interr("chart drawn for a series without a seasonal period");
  const i32 uo = units.unout;
  pgeject();
  if (rote.lacces) insmrk(uo, tblcode, true, false);
  farr<ftext<150>, 1, 2> title;
  farr<i32, 1, 2> tlens{};
  title(2).blank();
  getdes(tblcode, title(1), tlens(1), true, rote.lacces);
  // the two-series charts name their second series and the coincidences
  // on a line of their own
  const std::string_view t(title(1).c, static_cast<std::size_t>(tlens(1)));
  const std::size_t cm = t.find(',');
  if ((tblcode == tc_lnt_e0 || tblcode == tc_composite_ie0) && cm != std::string_view::npos) {
    fline l;
    l.x(2);
    for (std::size_t k = cm + 1; k < t.size(); ++k) {
      l.ch(t[k]);
      if (t[k] == ',') l.ch(' ');
    }
    title(2).set(l.b, l.n);
    tlens(2) = l.n;
    // Blanks the comma and what follows in the first title, now that the text after the comma has
    // been copied to the second.
    for (std::size_t k = cm; k < t.size(); ++k) title(1)(static_cast<i32>(k) + 1) = ' ';
    tlens(1) = static_cast<i32>(cm);
  }
  if (tblcode == tc_lnt_sap) {
    const bool lao = lntadj.finao, lls = lntadj.finls, ltc = lntadj.fintc;
    // With none of these effects tlens(2) stays 0 and outchr prints no second title line.
    if (d11td() || d11hol() || lao || lls || ltc || lntadj.finusr) {
      fline l;
      i32 nit = 0;
      auto item = [&](const char* s) {
        if (nit++ > 0) l.a(",");
        l.a(s);
      };
      l.a("        (also adjusted for");
      if (d11td()) item(" trading day");
      if (d11hol()) item(" holiday");
      if (lao && ltc && lls)
        item(" AO, TC & LS outlier");
      else if (ltc && lls)
        item(" TC & LS outlier");
      else if (lao && ltc)
        item(" TC & AO outlier");
      else if (lao && lls)
        item(" AO & LS outlier");
      else if (lls)
        item(" LS outlier");
      else if (ltc)
        item(" TC outlier");
      else if (lao)
        item(" AO outlier");
      if (lntadj.finusr) item(" user-defined effects");
      l.a(")");
      title(2).set(l.b, l.n);
      tlens(2) = l.n;
    }
  }
  grzlst(ib, ie, optxin.iyrbeg, x1, x2, 9 * np, np, lpct);
  chrt(title, tlens, ccode, nser, np);
  if (rote.lacces) insmrk(uo, tblcode, false, false);
}

}  // namespace tvka
