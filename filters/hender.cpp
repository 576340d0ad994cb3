#include "filters/hender.h"

#include <cmath>
#include <limits>

#include "records/adjust.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/limits.h"
#include "util/vecs.h"

namespace tvka {

void hender(sref w, i32 length) {
  i32 p = (length - 1) / 2;
  double m = static_cast<double>(p + 2);
  double m2 = m * m;
  double den = 8.0 * m * (m2 - 1.0) * (4.0 * m2 - 1.0) * (4.0 * m2 - 9.0) * (4.0 * m2 - 25.0) / 315.0;
  for (i32 j = 0; j <= p; ++j) {
    double j2 = static_cast<double>(j) * static_cast<double>(j);
    w(j + 1) = ((m - 1.0) * (m - 1.0) - j2) * (m2 - j2) * ((m + 1.0) * (m + 1.0) - j2) *
               (3.0 * m2 - 16.0 - 11.0 * j2) / den;
  }
}

double apply(sref x, i32 t, sref w, i32 length) {
  const i32 p = length > 1 ? (length - 1) / 2 : 0;
  const auto xr = rawrng(x.v, t - p, t + p);
  const auto wr = rawrng(w.v, 1, p + 1);
  double s = wr(1) * xr(t);
  for (i32 j = 1; j <= p; ++j) s += wr(j + 1) * (xr(t - j) + xr(t + j));
  return s;
}

namespace {

// y(t) = apply(x, t, w, length) for t = t1 .. t2 (x and y apart): the
// values of a block of positions grow side by side, term by term, each in
// the order apply takes its terms, so each has the bits apply gives it.
void hndsym(sref y, sref x, i32 t1, i32 t2, sref w, i32 length) {
  if (t2 < t1) return;
  const i32 p = length > 1 ? (length - 1) / 2 : 0;
  const auto xr = rawrng(x.v, t1 - p, t2 + p);
  const auto yr = rawrng(y.v, t1, t2);
  const auto wr = rawrng(w.v, 1, p + 1);
  if (!disjnt(&xr(t1 - p), &xr(t2 + p), &yr(t1), &yr(t2))) interr("trend filter into its own input");
  double s[nobsmx];
  for (i32 tb = t1; tb <= t2; tb += nobsmx) {
    const i32 nb = t2 - tb + 1 < nobsmx ? t2 - tb + 1 : nobsmx;
    const double w0 = wr(1);
    const double* xc = &xr(tb);
    for (i32 j = 0; j < nb; ++j) s[j] = w0 * xc[j];
    for (i32 q = 1; q <= p; ++q) {
      const double wq = wr(q + 1);
      const double* xm = &xr(tb - q);
      const double* xp = &xr(tb + q);
      for (i32 j = 0; j < nb; ++j) s[j] += wq * (xm[j] + xp[j]);
    }
    for (i32 j = 0; j < nb; ++j) yr(tb + j) = s[j];
  }
}

}  // namespace

double hndprm(double ratio) {
  if (dpeq(ratio, 0.0)) return std::numeric_limits<double>::infinity();
  return 4.0 / (3.141592654 * (ratio * ratio));
}

void hndend(i32 nkeep, i32 length, sref w, sref a, double d) {
  i32 p = (length - 1) / 2;
  i32 e = nkeep;
  farr<double, 1, mxhend> c{};
  for (i32 k = 1; k <= length; ++k) {
    i32 lag = k - p - 1;
    c(k) = w((lag < 0 ? -lag : lag) + 1);
  }
  double g = static_cast<double>(e + 1) / 2.0;
  double s = 0.0;
  double t = 0.0;
  for (i32 k = e + 1; k <= length; ++k) {
    s += c(k);
    t += (static_cast<double>(k) - g) * c(k);
  }
  double de = static_cast<double>(e);
  if (std::isinf(d)) {
    // An I/C ratio of 0: the limit of the end filter as d grows without
    // bound, which reproduces a straight line exactly.
    double f = e > 1 ? 12.0 / (de * (de - 1.0) * (de + 1.0)) : 0.0;
    for (i32 k = 1; k <= e; ++k) a(k) = c(k) + s / de + (static_cast<double>(k) - g) * t * f;
    return;
  }
  double q = 1.0 + d * de * (de - 1.0) * (de + 1.0) / 12.0;
  for (i32 k = 1; k <= e; ++k) a(k) = c(k) + s / de + (static_cast<double>(k) - g) * d * t / q;
}

void ends(sref y, sref x, i32 first, i32 last, i32 length, double d) {
  i32 p = (length - 1) / 2;
  farr<double, 1, 51> w{};
  farr<double, 1, mxhend> a{};
  hender(w, length);
  for (i32 j = 1; j <= p; ++j) {
    i32 e = p + j;
    hndend(e, length, w, a, d);
    double s = 0.0;
    for (i32 k = 1; k <= e; ++k) s += a(e - k + 1) * x(first + k - 1);
    y(first + j - 1) = s;
    s = 0.0;
    for (i32 k = 1; k <= e; ++k) s += a(e - k + 1) * x(last - k + 1);
    y(last - j + 1) = s;
  }
}

void hndtrn(sref y, sref x, i32 first, i32 last, i32 length, double& ratio, bool doends,
            bool endsonly) {
  if (length < 1 || length > mxhend || last < first) interr("Henderson filter length or span out of range");
  // The filter reads x only inside the span.
  sref xs(x.v.sub(first, last - first + 1, first));
  if (!endsonly) {
    farr<double, 1, 51> w{};
    hender(w, length);
    hndsym(y, xs, first + length / 2, last - length / 2, w, length);
  }
  if (!doends) return;
  i32 len = length;
  double r = ratio;
  if (length == 7 && !lntmsc.tru7tm) {
    farr<double, 1, 51> w5{};
    hender(w5, 5);
    y(first + 2) = apply(xs, first + 2, w5, 5);
    y(last - 2) = apply(xs, last - 2, w5, 5);
    r = 0.001;
    ratio = 0.001;
    len = 5;
  }
  ends(y, xs, first, last, len, hndprm(r));
}

namespace {

// A Henderson filter longer than the series it is to run over: the
// cross-checks let a trendma through for the series with the backcasts
// and forecasts it was to have, which a pass can lack (a constant series
// gets no model; the first pass of the irregular regression comes before
// the model).  The run fails with the cross-checks' message.
void hndlen(i32 length, i32 first, i32 last) {
  if (length <= last - first + 1) return;
  errlin("ERROR: Not enough observations in the series to apply a Henderson filter", true);
  fline m;
  m.a("       of length ").i0(length).a(".");
  errlin(m.c_str());
  abend();
}

}  // namespace

void vtc(sref trend, sref sa) {
  i32 per = optxin.nper;
  i32 p1 = foscmn.pos1ob;
  i32 pf = foscmn.posffc;
  hndlen(optxin.ntrnd, p1, pf);
  optxin.nhend = per + 1;
  hndtrn(trend, sa, p1, pf, optxin.nhend, optxdp.rtend, false, false);
  i32 h = optxin.nhend / 2;
  sref irr(work.wrk);
  divsub(irr, sa, trend, p1 + h, pf - h);
  double si = 0.0;
  double sc = 0.0;
  bool mult = optxin.kmode == 0;
  for (i32 t = p1 + h; t <= foscmn.poslob - h - 1; ++t) {
    if (mult) {
      si += std::fabs(irr(t + 1) - irr(t)) / irr(t);
      sc += std::fabs(trend(t + 1) - trend(t)) / trend(t);
    } else {
      si += std::fabs(irr(t + 1) - irr(t));
      sc += std::fabs(trend(t + 1) - trend(t));
    }
  }
  double f = 999.0;
  if (dpeq(sc, 0.0)) {
    optxdp.rtic = 999.0;
  } else {
    optxdp.rtic = si / sc;
    f = optxdp.rtic * 12.0 / static_cast<double>(per);
  }
  if (optxin.ntrnd == 0) {
    bool monthly = per == 12;
    if (f < 1.0) {
      if (monthly) {
        optxin.nhend = 9;
        optxdp.rtend = 1.0;
      }
    } else if (optxin.kiter != 2 && f >= 3.5) {
      optxin.nhend = monthly ? 23 : 7;
      optxdp.rtend = 4.5;
    }
  } else if (optxin.ntrnd > 0) {
    optxin.nhend = optxin.ntrnd;
  }
  hndtrn(trend, sa, p1, pf, optxin.nhend, optxdp.rtend, true, optxin.nhend == per + 1);
}

void chktrn(sref trend, i32 iteration, i32 tableno, fvec<char> marks, bool& lfcst, bool& lpos) {
  i32 p1 = foscmn.pos1ob;
  i32 pf = foscmn.posffc;
  i32 fob = foscmn.posfob;
  i32 lob = foscmn.poslob;
  i32 cend = (lfcst && fctcmn.nfcst > 0) ? pf : lob;
  if (ispos(trend, p1, pf)) {
    lfcst = false;
    lpos = true;
    return;
  }
  lpos = ispos(trend, fob, cend);
  bool warned = false;
  for (i32 t = p1; t <= pf; ++t) {
    if (trend(t) > 0.0) {
      marks(t) = ' ';
      continue;
    }
    marks(t) = '*';
    if (!warned) {
      warned = true;
      if (!hiddn.lhiddn) {
        char letter = iteration == 2 ? 'B' : (iteration == 3 ? 'C' : 'D');
        fline l;
        l.a("          cycle estimates (").ch(letter).i(3, tableno).a(
            ").  Negative value(s) will be replaced");
        wrnrec("");
        wrnrec(" WARNING: At least one negative value was found in one of the trend");
        wrnrec(l.c_str());
        wrnrec("          either by the mean of its two closest neighbors that are greater");
        wrnrec("          than zero, or by the nearest value that  is greater than zero");
        wrnrec("          (if the value is on either end of the series).");
      }
    }
    // Nearest positive neighbours inside the span (values replaced earlier
    // count as positive).
    i32 lo = 0;
    for (i32 k = t - 1; k >= fob; --k)
      if (trend(k) > 0.0) {
        lo = k;
        break;
      }
    i32 hi = 0;
    for (i32 k = t + 1; k <= lob; ++k)
      if (trend(k) > 0.0) {
        hi = k;
        break;
      }
    if (lo == 0 && hi == 0) {
      // No positive value inside the span on either side: take the nearest
      // positive values of the whole extended series instead.
      for (i32 k = t - 1; k >= p1; --k)
        if (trend(k) > 0.0) {
          lo = k;
          break;
        }
      for (i32 k = t + 1; k <= pf; ++k)
        if (trend(k) > 0.0) {
          hi = k;
          break;
        }
    }
    if (lo > 0 && hi > 0) {
      trend(t) = (trend(lo) + trend(hi)) / 2.0;
    } else if (lo > 0) {
      trend(t) = trend(lo);
    } else if (hi > 0) {
      trend(t) = trend(hi);
    }
    // With no positive trend value anywhere the value is left as it is; the
    // warning above has been given.
  }
  if (!warned || hiddn.lhiddn) return;
  wrnrec("");
  if (lpos) {
    wrnrec("          These are often caused by poor forecasts and/or backcasts.");
    wrnrec("          Users should check the fit of any existing regARIMA model,");
    wrnrec("          using the diagnostics in the check spec.");
  } else if (fctcmn.nfcst > 0 || fctcmn.nbcst > 0) {
    wrnrec("          These are often caused by substantial outliers in the original");
    wrnrec("          series, or poor forecasts and/or backcasts.  Users should");
    wrnrec("          fit a regARIMA model to the series using outlier regression");
    wrnrec("          variables to correct for such effects, and check the fit of");
    wrnrec("          any existing regARIMA model, using the diagnostics in the");
    wrnrec("          check spec.");
  } else {
    wrnrec("          These are often caused by substantial outliers in the original");
    wrnrec("          series.  Users should fit a regARIMA model to the series");
    wrnrec("          using outlier regression variables to correct for such effects.");
  }
}

}  // namespace tvka
