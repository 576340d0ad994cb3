/*
 * Estimates an Easter effect for March and April from the irregular, and turns prior daily weights
 * into prior trading day factors. For Easter, holday scales the irregular to percent in
 * xyser.easrat, holidy fills in the Easter dates and finds the first Marches, and easter fits a
 * curve over the Easter day and sets the factors. holday then brings them back to ratios and
 * prints or saves them. The steps share xyser, and easter alters easrat in place, so the ratios
 * must be refilled before each estimate. pritd stands apart and works through td6var and lntref.
 */
#include "xreg/xreg.h"

#include <initializer_list>
#include <utility>

#include <cmath>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/calreg.h"
#include "tables/save.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "xreg/lntreg.h"

namespace tvka {

namespace {

// The distribution of the Easter day E = 0..34 over the long run.
constexpr double easdst[35] = {
    0.01,   0.015,  0.005, 0.0175, 0.03,   0.0325, 0.025,  0.03,   0.03,  0.04,   0.0375, 0.035,
    0.025,  0.0275, 0.0425, 0.0425, 0.0275, 0.03,   0.0225, 0.04,   0.0425, 0.0325, 0.03,  0.035,
    0.03,   0.0425, 0.0375, 0.035,  0.03,   0.025,  0.035,  0.03,   0.01,   0.01,   0.01};

// The middle means of the Easter estimate.
struct easmn {
  // Levels of the March curve: me up to day 10, em at day 14, lm at day 21 and ml from day 25.
  double me = 0.0, em = 0.0, lm = 0.0, ml = 0.0;
};

// The March factor in percent for Easter day e, flat at both ends and linear between the levels.
// The pieces join: with me = 104 and em = 100, day 10 gives 104, day 12 gives 2 * 4 / 4 + 100 =
// 102 and day 14 gives 100.
double curve(const easmn& m, i32 e) {
  if (e <= 10) return m.me;
  if (e <= 14) return (14 - e) * (m.me - m.em) / 4.0 + m.em;
  if (e <= 21) return (21 - e) * (m.em - m.lm) / 7.0 + m.lm;
  if (e <= 24) return (25 - e) * (m.lm - m.ml) / 4.0 + m.ml;
  return m.ml;
}

// holidy stores the same date at all twelve positions of a year, so a March or an April position
// serves equally.
i32 eday(i32 p) { return static_cast<i32>(xyser.easdat(p)); }

// The window of Easter day e: 1 E <= 10, 2 E > 24, 3 11..17, 4 18..24.
i32 ewin(i32 e) {
  if (e <= 10) return 1;
  if (e > 24) return 2;
  return e <= 17 ? 3 : 4;
}

// The March and in-span April values of the years of window k from the
// first March fm.
i32 values(i32 fm, i32 k, farr<double, 1, 2 * nyrmx + 2>& v, farr<i32, 1, 2 * nyrmx + 2>& ev) {
  i32 n = 0;
  for (i32 p = fm; p <= foscmn.poslob && p <= nobsmx; p += 12) {
    const i32 e = eday(p);
    if (ewin(e) != k) continue;
    v(++n) = xyser.easrat(p);
    ev(n) = e;
    if (p + 1 <= foscmn.poslob) {
      v(++n) = xyser.easrat(p + 1);
      ev(n) = e;
    }
  }
  return n;
}

// The mean of the values within two standard deviations of their mean
// (strictly); the plain mean when none is, or when every value is equal.
double trmean(const farr<double, 1, 2 * nyrmx + 2>& v, i32 n) {
  // With no values the mean is 100, which means no effect.
  if (n < 1) return 100.0;
  double m = 0.0;
  for (i32 i = 1; i <= n; ++i) m += v(i);
  m /= n;
  double ss = 0.0;
  for (i32 i = 1; i <= n; ++i) ss += (v(i) - m) * (v(i) - m);
  // Four values of 100 and one of 110 have mean 102 and deviation 4; 110 lies exactly two
  // deviations away, is left out, and the result is 100.
  const double s = std::sqrt(ss / n);
  double t = 0.0;
  i32 k = 0;
  for (i32 i = 1; i <= n; ++i)
    if (std::fabs(v(i) - m) < 2.0 * s) {
      t += v(i);
      ++k;
    }
  return k > 0 ? t / k : m;
}

}  // namespace

// Counts the years of each Easter window by their March positions, from fm up to last.
void chkeas(i32 fm, i32 last) {
  for (i32 k = 1; k <= 4; ++k) xyser.neasyr(k) = 0;
  for (i32 p = fm; p <= last && p <= nobsmx; p += 12) ++xyser.neasyr(ewin(eday(p)));
}

// Sets the March and April factors in fac, in percent. fm is the first March used for the estimate
// and fmx the first whose factors are rescaled. On an early return keastr is 0 and fac is left as
// the caller set it.
void easter(srs840& fac, i32 fm, i32 fmx, i32 ia, i32 lastsp, i32& keastr, i32 extra) {
  // Without the Easter days of the years (easok off) no estimate can be
  // made; but the set-up of the sliding spans turns easok off once it has
  // checked the windows of every span, and the span runs estimate from the
  // Easter days of the main run without checking again.
  if (!xyser.easok && hiddn.issap != 2) {
    keastr = 0;
    return;
  }
  if (xyser.easok) {
    chkeas(fm, lastsp);
    // Each level of the curve needs years of its own window, so one empty window calls off the
    // whole estimate.
    for (i32 k = 1; k <= 4; ++k)
      if (xyser.neasyr(k) == 0) {
        keastr = 0;
        return;
      }
  }
  auto& r = xyser.easrat;
  // April mirrors March about 100: an April ratio of 98 counts as a March ratio of 102, so both
  // months can be averaged together.
  for (i32 p = fm; p + 1 <= lastsp && p + 1 <= nobsmx; p += 12) r(p + 1) = 200.0 - r(p + 1);
  if (ia == 3 && foscmn.posfob <= lastsp) r(foscmn.posfob) = 200.0 - r(foscmn.posfob);
  static farr<double, 1, 2 * nyrmx + 2> v;
  static farr<i32, 1, 2 * nyrmx + 2> ev;
  easmn m;
  // values overwrites v and ev, so each window must be averaged before the next is fetched.
  i32 n = values(fm, 1, v, ev);
  m.me = trmean(v, n);
  n = values(fm, 2, v, ev);
  m.ml = trmean(v, n);
  // The middle windows start from plain means; their outliers are judged further down, against the
  // curve instead of a single mean.
  auto plain = [&](i32 k) {
    const i32 c = values(fm, k, v, ev);
    double s = 0.0;
    for (i32 i = 1; i <= c; ++i) s += v(i);
    return c > 0 ? s / c : 100.0;
  };
  m.em = plain(3);
  m.lm = plain(4);
  const i32 lastx = lastsp + extra < nobsmx ? lastsp + extra : nobsmx;
  auto setf = [&](i32 p, double f) {
    if (p >= foscmn.pos1ob && p <= lastx) fac(p) = f;
  };
  for (i32 p = fm; p <= lastx; p += 12) {
    const i32 e = eday(p);
    setf(p, curve(m, e));
    // Years in the two middle windows get their April factor later, once em and lm are refined.
    if (e < 11 || e > 24) setf(p + 1, 200.0 - curve(m, e));
  }
  // the middle means refined against the curve
  for (i32 k = 3; k <= 4; ++k) {
    const i32 c = values(fm, k, v, ev);
    if (c < 1) continue;
    double ss = 0.0;
    for (i32 i = 1; i <= c; ++i) ss += (v(i) - curve(m, ev(i))) * (v(i) - curve(m, ev(i)));
    const double lim = 2.0 * std::sqrt(ss / c);
    double t = 0.0;
    i32 q = 0;
    for (i32 i = 1; i <= c; ++i)
      if (std::fabs(v(i) - curve(m, ev(i))) < lim) {
        t += v(i);
        ++q;
      }
    // The new em takes effect at once, so window 4 is trimmed against a curve that already
    // contains it.
    if (q > 0) (k == 3 ? m.em : m.lm) = t / q;
  }
  for (i32 p = fmx; p <= lastx; p += 12) {
    const i32 e = eday(p);
    if (e < 11 || e > 24) continue;
    setf(p, curve(m, e));
    setf(p + 1, 200.0 - curve(m, e));
  }
  // The long-run mean of the March curve, as the weights in easdst sum to 1; the April mean is
  // then 200 - g. With g = 102, March factors are multiplied by 100/102 and April factors by
  // 100/98, which makes each month average 100 over the long run.
  double g = 0.0;
  for (i32 e = 0; e <= 34; ++e) g += easdst[e] * curve(m, e);
  for (i32 p = fmx; p <= lastx; p += 12) {
    if (p >= foscmn.pos1ob) fac(p) *= 100.0 / g;
    if (p + 1 >= foscmn.pos1ob && p + 1 <= lastx) fac(p + 1) *= 100.0 / (200.0 - g);
  }
  // A span that begins in April has no March of that year in it, so the loops from fmx do not rely
  // on one and this April is set directly.
  if (ia == 3) fac(foscmn.posfob) = (200.0 - curve(m, eday(foscmn.posfob))) * 100.0 / (200.0 - g);
}

void holidy(srs840& fac, i32 lastsp, i32 extra, i32& keastr, i32& keaston) {
  const i32 y0 = fctcmn.bgexyr(1);
  if (xyser.easok) {
    // every year the arrays reach gets its Gregorian Easter date
    for (i32 p = 1; p <= nobsmx; ++p) xyser.easdat(p) = eastdt(y0 + (p - 1) / 12);
  }
  const i32 pf = foscmn.posfob, p1 = foscmn.pos1ob;
  const i32 mf = (pf - 1) % 12 + 1;
  // The first March at or after the span's start: position 15, a March, gives 15, while position
  // 16, an April, gives 27.
  const i32 fm = ((pf - 1) / 12) * 12 + 3 + (mf <= 3 ? 0 : 12);
  const i32 fmx = p1 == pf ? fm : ((p1 - 1) / 12) * 12 + 3;
  const i32 ia = mf == 4 ? 3 : 0;
  if (keastr <= 0)
    for (i32 k = 1; k <= 4; ++k) xyser.neasyr(k) = 0;
  else
    easter(fac, fm, fmx, ia, lastsp, keastr, extra);
  keaston = 2;
}

void holday(const srs840& irr, i32 unit, bool lgraf, i32 nfcst, i32 xspnfc) {
  // Without forecasts the factors still run a year past the span.
  const i32 extra = (nfcst == 0 ? 12 : nfcst) + xspnfc;
  i32 last = foscmn.poslob + extra;
  if (last > nobsmx) last = nobsmx;
  for (i32 t = foscmn.pos1ob; t <= foscmn.poslob; ++t) xyser.easrat(t) = 100.0 * irr(t);
  // Months that easter does not set stay at 100 and end as a factor of 1.
  for (i32 t = foscmn.pos1ob; t <= last; ++t) lntfac.fxhol(t) = 100.0;
  holidy(lntfac.fxhol, foscmn.poslob, extra, optxin.keastr, optxin.keaston);
  // only the factors that were set in percent
  for (i32 t = foscmn.pos1ob; t <= last; ++t) lntfac.fxhol(t) /= 100.0;
  if (hiddn.lhiddn) return;
  i32 e = foscmn.poslob + xspnfc;
  if (e > nobsmx) e = nobsmx;
  if (ctbllg.prttab(tc_lnt_h1)) {
    optxin.kiter = 0;
    bool none = false;
    const char* msg[4] = {"NO YEARS WITH EASTER BEFORE APRIL 1ST.",
                          "NO YEARS WITH EASTER AFTER APRIL 16TH.",
                          "NO YEARS WITH EASTER BETWEEN APRIL 2ND AND APRIL 8TH.",
                          "NO YEARS WITH EASTER BETWEEN APRIL 8TH AND APRIL 15TH."};
    for (i32 k = 1; k <= 4; ++k) {
      if (xyser.neasyr(k) != 0) continue;
      none = true;
      ublank(unit);
      fline l;
      l.x(10).a(msg[k - 1]);
      uput(unit, l.c_str());
    }
    if (none || optxin.keastr <= 0) {
      ublank(unit);
      fline l;
      l.x(10).a("NO EASTER ADJUSTMENT PERFORMED.");
      uput(unit, l.c_str());
    } else {
      tprt(lntfac.fxhol, foscmn.posfob, e, 1, 1, 1, tc_lnt_h1);
    }
  }
  if (ctbllg.savtab(tc_lnt_h1) || lgraf) {
    // The saved series stops where the printed one does unless lapfct asks for the full extension.
    const i32 s2 = ctbllg.lapfct ? last : e;
    if (ctbllg.savtab(tc_lnt_h1)) punch(lntfac.fxhol, foscmn.posfob, s2, tc_lnt_h1, false, false);
    if (lgraf) punch(lntfac.fxhol, foscmn.posfob, s2, tc_lnt_h1, true, false);
  }
}

// Fills fprior from pos1ob on with the trading day factors implied by given daily weights, by
// passing them to lntref as if they were regression coefficients.
void pritd(const farr<double, 1, 7>& tdprwt, farr<double, 1, nobsmx>& fprior, i32 n, i32 sp,
           const farr<i32, 1, 2>& bgexyr, i32 kmode, bool psuadd, i32 kpritd, i32 pos1ob) {
  // bgexyr dates position 1, so the first row's date lies pos1ob - 1 periods later.
  idate d = bgexyr;
  if (pos1ob >= 2) addate(bgexyr, sp, pos1ob - 1, d);
  if (n > nobsmx - pos1ob + 1) n = nobsmx - pos1ob + 1;
  if (n < 1) return;
  static farr<double, 1, nobsmx * 6> x;
  static farr<bool, 1, nobsmx> mask;
  for (i32 i = 1; i <= nobsmx; ++i) mask(i) = true;
  td6var(d, sp, n, 6, 1, 6, 0, x.view(), mask.view(), false);
  farr<double, 1, ncolmx> b{};
  xrtyp rtyp{};
  for (i32 j = 1; j <= 6; ++j) {
    // A weight of 1 means no effect and gives 0; 1.2 gives 0.2. The seventh weight is not read.
    b(j) = tdprwt(j) - 1.0;
    rtyp(j) = 4;
  }
  lntrfa a;
  a.first = pos1ob;
  a.kmode = kmode;
  a.psuadd = psuadd;
  a.ixtd = 1;
  a.nrows = n;
  a.stride = 6;
  a.nreg = 6;
  a.kpritd = kpritd;
  a.frccal = true;
  a.umgot = false;
  static srs840 c, t, h;
  lntref(c, t, h, a, rtyp, std::as_const(b).view(), std::as_const(x).view());
  // t is read from position 1, while fprior is filled from pos1ob.
  for (i32 k = n; k >= 1; --k) fprior(pos1ob + k - 1) = t(k);
}

}  // namespace tvka
