#include "adjust/xtrm.h"

#include <cmath>

#include "filters/msr.h"
#include "filters/sfilt.h"
#include "filters/srsops.h"
#include "records/codes.h"
#include "records/spec.h"
#include "tables/save.h"
#include "tables/table.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Cochran critical values by degrees of freedom 1 .. 40, 12 periods.
constexpr double ctab12[40] = {
    0.541, 0.3934, 0.3264, 0.288, 0.2624, 0.2439, 0.2299, 0.2187, 0.2098, 0.202,
    0.198, 0.194,  0.186,  0.182, 0.178,  0.174,  0.17,   0.166,  0.162,  0.158,
    0.15,  0.15,   0.15,   0.15,  0.15,   0.15,   0.15,   0.15,   0.15,   0.15,
    0.15,  0.15,   0.15,   0.15,  0.15,   0.1403, 0.14,   0.14,   0.14,   0.14};

// The same for 4 periods.
constexpr double ctab4[40] = {
    0.9065, 0.7679, 0.6841, 0.6287, 0.5895, 0.5598, 0.5365, 0.5175, 0.5017, 0.4884,
    0.48,   0.471,  0.463,  0.454,  0.445,  0.4366, 0.433,  0.43,   0.427,  0.424,
    0.421,  0.417,  0.414,  0.411,  0.408,  0.404,  0.401,  0.398,  0.395,  0.391,
    0.388,  0.385,  0.382,  0.379,  0.375,  0.372,  0.369,  0.366,  0.362,  0.359};

// The neutral value of the irregular in the working mode.
inline double xcentr() { return optxin.kmode == mdmult ? 1.0 : 0.0; }

// Stores a yearly scale, ignoring entries past the years the table holds.
inline void putsig(i32 k, double s) {
  if (k >= 1 && k <= cxtrm.sigyr.hi) cxtrm.sigyr(k) = s;
}

// Scales and weights of one pass under moving five-year windows.
void xtrmmw(const srs840& irr, i32 first, i32 last, i32 lo, i32 hi, i32 pass, i32 ipr0) {
  const i32 np = optxin.nper;
  const double centre = xcentr();
  const double upper = optxdp.sighi;
  const double lower = optxdp.siglo;
  const i32 method = optxin.kxtrm;

  const i32 b = np * ((lo - 1) / np) + 1;             // start of the year holding lo
  const i32 f1 = (lo - 1) % np == 0 ? lo : b + np;    // first year start at or after lo
  const i32 f = f1 - 1;
  const i32 e = np * (hi / np) - 5 * np + 1;          // start of the last five full years
  const i32 yh = np * ((hi - 1) / np) + 1;            // start of the year holding hi
  const i32 g = e >= f1 ? yh - 4 * np : b;            // start of the last window

  i32 k = (ipr0 - 1) / np + 3;
  i32 klast = k;
  double sfirst = 0.0;
  double slast = 0.0;
  for (i32 u = b; u <= g; u += np, ++k) {
    i32 rf, rt, bf, bt;
    if (g <= b) {
      rf = lo; rt = hi; bf = first; bt = last;
    } else if (u == b) {
      rf = lo; rt = f + 5 * np; bf = first; bt = b + 3 * np - 1;
    } else if (u == g) {
      rf = e; rt = hi; bf = g + 2 * np; bt = last;
    } else {
      rf = u; rt = u + 5 * np - 1; bf = u + 2 * np; bt = u + 3 * np - 1;
    }
    const double s = sdxtrm(irr, centre, rf, rt, 1, method, pass, np, true);
    putsig(k, s);
    if (u == b) sfirst = s;
    slast = s;
    klast = k;
    if (!dpeq(s, 0.0)) {
      const auto ir = rawrng(irr, bf, bt);
      const auto wr = rawrng(cxtrm.xwt, bf, bt);
      for (i32 t = bf; t <= bt; ++t) wr(t) = wtxtrm(ir(t), centre, s, upper, lower, pass, wr(t));
    }
  }
  if (pass == 2) {
    for (i32 j = 1; j <= 3; ++j) putsig(j, sfirst);
    for (i32 j = 1; j <= 3; ++j) putsig(klast + j, slast);
  }
}

// Scales and weights of one pass with one scale per calendar period.
void xtrmcp(const srs840& irr, i32 first, i32 last, i32 lo, i32 hi, i32 pass) {
  const i32 np = optxin.nper;
  const double centre = xcentr();
  for (i32 c = 1; c <= np; ++c) {
    const i32 p0 = lo + (c - calper(lo, np) + np) % np;  // first of c at or after lo
    const i32 p1 = hi - (calper(hi, np) - c + np) % np;  // last of c at or before hi
    const double s = sdxtrm(irr, centre, p0, p1, np, optxin.kxtrm, pass, np, true);
    cxtrm.sigper(c) = s;
    if (dpeq(s, 0.0)) continue;
    for (i32 t = first + (c - calper(first, np) + np) % np; t <= last; t += np)
      cxtrm.xwt(t) =
          wtxtrm(irr(t), centre, s, optxdp.sighi, optxdp.siglo, pass, cxtrm.xwt(t));
  }
  if (pass == 2) cxtrm.sigyr.fill(dnotst);
}

// Scales and weights of one pass with two groups of periods.
void xtrmgr(const srs840& irr, i32 first, i32 last, i32 lo, i32 hi, i32 pass) {
  const i32 np = optxin.nper;
  const double centre = xcentr();
  const double s1 = sdxtrm(irr, centre, lo, hi, 1, optxin.kxtrm, pass, np, true);
  const double s2 = sdxtrm(irr, centre, lo, hi, 1, optxin.kxtrm, pass, np, false);
  for (i32 c = 1; c <= np; ++c) cxtrm.sigper(c) = cxtrm.sigvec(c) ? s1 : s2;
  for (i32 t = first; t <= last; ++t) {
    const double s = cxtrm.sigper(calper(t, np));
    if (s > 0.0)
      cxtrm.xwt(t) =
          wtxtrm(irr(t), centre, s, optxdp.sighi, optxdp.siglo, pass, cxtrm.xwt(t));
  }
}

// Prints and saves one table of the extreme-value step: the SI ratios
// (B3, B8) with a mean column, the replacement values (B4, B9) with the
// yearly scales under moving windows and without a yearly column otherwise.
void sitbl(srs840& x, i32 ib, i32 ie, i32 itbl, i32 code, bool repl) {
  const bool sigyr = repl && cxtrm.kcsig == 0;
  const i32 ntype = repl ? (sigyr ? 4 : 5) : 1;
  if (ctbllg.prttab(code)) {
    const auto& ys = cxtrm.sigyr;
    table(x, ib, ie, itbl, 1, ntype, sigyr ? ys.view() : fvec<const double>(), code);
  }
  if (ctbllg.savtab(code)) punch(x, ib, ie, code, false, false);
}

}  // namespace

double rho2(double z) {
  if (std::fabs(z) <= 2.798) {
    const double z2 = z * z;
    return 0.9249 * z2 + 0.0812 * z2 * z2 - 0.0119 * z2 * z2 * z2;
  }
  return 6.502;
}

double sdxtrm(const srs840& x, double centre, i32 from, i32 to, i32 step, i32 method, i32 pass,
              i32 period, bool group) {
  static srs840 d;  // the deviations of the used observations
  const bool bygrp = cxtrm.kcsig == 4 && istrue(cxtrm.sigvec, 1, cxtrm.sigvec.hi);
  const bool logs = method == xmwmlg || method == xmtalg;
  i32 n = 0;
  double sum = 0.0;
  // The observations and weights of the positions read, checked once.
  if (step < 1) interr("extreme-value scale over a step below 1");
  const i32 gl = from <= to ? from + (to - from) / step * step : from - 1;
  const auto xr = rawrng(x, from, gl);
  const auto wr = rawrng(cxtrm.xwt, from, pass == 2 ? gl : from - 1);
  for (i32 g = from; g <= to; g += step) {
    if (pass == 2 && dpeq(wr(g), 0.0)) continue;
    if (bygrp && cxtrm.sigvec(calper(g, period)) != group) continue;
    ++n;
    if (method == xmstd) {
      const double dv = xr(g) - centre;
      sum += dv * dv;
    } else {
      d(n) = logs ? std::fabs(std::log(xr(g))) : std::fabs(xr(g) - centre);
    }
  }
  if (n == 0) return 0.0;
  const double dn = static_cast<double>(n);
  if (method == xmstd) return std::sqrt(sum / dn);

  shlsrt(n, d);
  const double m = n % 2 == 1 ? d((n + 1) / 2) : (d(n / 2) + d(n / 2 + 1)) / 2.0;
  double s = m / 0.6745;
  if (logs) {
    const double es = std::exp(s * s);
    s = std::sqrt(es * (es - 1.0));
  }
  if ((method == xmtau || method == xmtalg) && s > 0.0) {
    double r = 0.0;
    for (i32 k = 1; k <= n; ++k) r += rho2(d(k) / s);
    s = std::sqrt(s * s * r / dn);
  }
  // The log methods of an irregular that is zero (the additive irregular
  // of a constant series) give an infinite scale, and one not a number:
  // no scale could be computed, so it is 0, as with no observation, and
  // gives no weights.
  return std::isfinite(s) ? s : 0.0;
}

double wtxtrm(double x, double centre, double sigma, double upper, double lower, i32 pass,
              double w) {
  const double z = std::fabs(x - centre) / sigma;
  if (z <= upper) {
    if (z > lower && pass == 2) return (upper - z) / (upper - lower);
    return w;
  }
  if (pass == 1) return 0.0;
  return w > 0.0 ? -1.0 : w;
}

void xtrm(const srs840& irr, i32 first, i32 last, i32 lo, i32 hi) {
  const i32 np = optxin.nper;
  {
    const auto wr = rawrng(cxtrm.xwt, 1, last);
    for (i32 t = 1; t <= last; ++t) wr(t) = 1.0;
  }
  for (i32 c = 1; c <= np; ++c) cxtrm.sigper(c) = 0.0;
  // First period of the span in the prior-factor arrays: 1 outside
  // sliding spans.
  const i32 ipr0 = lzero.ipr0;
  for (i32 pass = 1; pass <= 2; ++pass) {
    if (cxtrm.kcsig <= 0)
      xtrmmw(irr, first, last, lo, hi, pass, ipr0);
    else if (cxtrm.kcsig <= 3)
      xtrmcp(irr, first, last, lo, hi, pass);
    else
      xtrmgr(irr, first, last, lo, hi, pass);
  }
  const auto wr = rawrng(cxtrm.xwt, first, last);
  for (i32 t = first; t <= last; ++t)
    if (wr(t) <= -1.0) wr(t) = 0.0;
}

void replac(srs840& si, srs840& repl, const srs840& w, i32 first, i32 last, i32 period) {
  const i32 np = period;
  if (np < 1) return;
  if (np != 1)
    for (i32 t = 1; t <= last; ++t) repl(t) = 1e17;
  for (i32 i = 1; i <= np; ++i) {
    const i32 s0 = first + i - 1;
    if (s0 > last) break;
    const i32 s1 = s0 + ((last - s0) / np) * np;
    // The period's mean before any of its values is replaced.  (It is also
    // taken with period 1, where it is the fallback of a short series.)
    const double pm = totals(si, s0, s1, np, 1);
    for (i32 j = s0; j <= s1; j += np) {
      const double wj = w(j);
      if (dpeq(wj, 1.0)) continue;
      double sum = wj * si(j);
      i32 nf = 0;
      auto take = [&](i32 p) {
        if (dpeq(w(p), 1.0)) {
          sum += si(p);
          ++nf;
        }
      };
      if (j < s0 + 2 * np) {
        for (i32 p = s0; p <= s1 && nf < 4; p += np) take(p);
      } else if (j > s1 - 2 * np) {
        for (i32 p = s1; p >= s0 && nf < 4; p -= np) take(p);
      } else {
        i32 pf = j + np;
        for (; pf <= s1 && nf < 2; pf += np) take(pf);
        for (i32 pb = j - np; pb >= s0 && nf < 4; pb -= np) take(pb);
        for (; pf <= s1 && nf < 4; pf += np) take(pf);
      }
      const double r = nf == 4 ? sum / (wj + 4.0) : pm;
      si(j) = r;
      if (np != 1) repl(j) = r;
    }
  }
}

double cochrn(i32 df, i32 period) {
  if (df < 1) return 0.0;
  if (df > 40) df = 40;
  return period == 12 ? ctab12[df - 1] : ctab4[df - 1];
}

void vtest(const srs840& irr, i32& result, i32 from, i32 to) {
  const i32 np = optxin.nper;
  // Squares about the neutral value of the irregular of the working mode
  // (the log-additive irregular is centred at 0, like the additive one).
  const double centre = xcentr();
  double vmax = 0.0;
  double vsum = 0.0;
  i32 df = 100;
  for (i32 i = 1; i <= np; ++i) {
    double s = 0.0;
    i32 k = 0;
    for (i32 t = from + i - 1; t <= to; t += np) {
      const double dv = irr(t) - centre;
      s += dv * dv;
      ++k;
    }
    const double v = k > 0 ? s / static_cast<double>(k) : 0.0;
    if (v > vmax) vmax = v;
    vsum += v;
    if (k - 1 < df) df = k - 1;
  }
  const double q = dpeq(vsum, 0.0) ? 0.0 : vmax / vsum;
  if (df > 40) df = 40;
  // Fewer than two values in some period: no test can be made.
  if (df < 1) {
    result = 0;
    return;
  }
  result = q >= cochrn(df, np) ? 1 : 0;
}

void entsch(i32 kcsig2saved, i32 kcsigsaved, i32& kcsig2, i32& kcsig, i32 result) {
  switch (kcsig2saved + kcsigsaved) {
    case 1:
      kcsig = 0;
      kcsig2 = 1;
      break;
    case 2:
      kcsig = result;
      kcsig2 = result;
      break;
    case 3:
      kcsig = 2;
      kcsig2 = 1;
      break;
    case 4:
      kcsig = 0;
      kcsig2 = 0;
      break;
    default:
      kcsig = 2;
      kcsig2 = result;
      break;
  }
}

void si(const sireq& q) {
  const i32 estimate = q.estimate, first = q.first, last = q.last, period = q.period;
  const i32 spanfirst = q.spanfirst, spanlast = q.spanlast, lo = q.lo, hi = q.hi;
  const bool trend = q.adjtype == attrnd;
  // 1. Preliminary seasonal factors (the second estimate first refreshes the
  // moving seasonality ratios of the SI ratios).
  if (!trend) {
    if (estimate == 2) vsfa(lntsrs.si, first, last, period);
    vsfb(lntsrs.sfac, lntsrs.si, first, last, period);
  }
  // 2. The SI ratios, B3 or B8.
  i32 ib = spanfirst, ie = spanlast;
  if (estimate == 1) {
    const i32 h = period / 2;
    if (q.nfcst <= 0) {
      ib = spanfirst + h;
      ie = spanlast - h;
    } else if (!(spanlast - spanfirst + 1 <= 15 * period && q.nbcst > 0)) {
      ib = spanfirst + h;
    }
  }
  const i32 cdsi = estimate == 1 ? tc_lnt_b3 : tc_lnt_b8;
  const i32 cdrp = estimate == 1 ? tc_lnt_b4 : tc_lnt_b9;
  sitbl(lntsrs.si, ib, ie, estimate == 1 ? 3 : 8, cdsi, false);
  // 3. The irregular.
  if (trend) {
    for (i32 t = first; t <= last; ++t) lntsrs.irr(t) = lntsrs.si(t);
  } else if (lntmsc.psuadd) {
    for (i32 t = first; t <= last; ++t) lntsrs.irr(t) = lntsrs.si(t) + 1.0 - lntsrs.sfac(t);
  } else {
    divsub(lntsrs.irr, lntsrs.si, lntsrs.sfac, first, last);
  }
  // 4. Calendar sigma decided by the Cochran test.
  if (estimate == 1 && cxtrm.kcsig < 4) {
    i32 result = 0;
    vtest(lntsrs.irr, result, lo, hi);
    entsch(q.kcsig2saved, q.kcsigsaved, cxtrm.kcsig2, cxtrm.kcsig, result);
  }
  // 5. Weights and replacement of the weighted SI ratios.
  xtrm(lntsrs.irr, first, last, lo, hi);
  replac(lntsrs.si, work.wrk, cxtrm.xwt, first, last, period);
  // 6. The replacement values, B4 or B9, with the yearly scales under
  // moving windows.
  sitbl(work.wrk, ib, ie, estimate == 1 ? 4 : 9, cdrp, true);
  // 7. Seasonal factors of the modified SI ratios.
  if (!trend) vsfb(lntsrs.sfac, lntsrs.si, first, last, period);
}

}  // namespace tvka
