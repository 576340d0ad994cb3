#include "spectra/spectrum.h"

#include <cmath>

namespace tvka {

namespace {

// Whether every power value has a value in decibels: above 0 and finite.
bool hasdb(const spc61& pw) {
  for (i32 l = 1; l <= nfrq; ++l) {
    const double q = std::fabs(pw(l));
    if (!(q > 0.0) || !std::isfinite(q)) return false;
  }
  return true;
}

void todb(const spc61& pw, spc61& spec) {
  for (i32 l = 1; l <= nfrq; ++l) spec(l) = 10.0 * std::log10(std::fabs(pw(l)));
}

}  // namespace

void mkfrq(i32 period, spc61& frq) {
  for (i32 j = 1; j <= 60; ++j) frq(j) = static_cast<double>(j - 1) / 120.0;
  frq(61) = 0.5;
  const double step = 1.0 / 120.0;
  // the trading-day frequency and its neighbours: centre points c1, c2
  const i32 c1 = period == 12 ? 43 : 6;
  const i32 c2 = period == 12 ? 53 : 12;
  const double f1 = period == 12 ? 0.3482 : 0.0446;
  const double f2 = period == 12 ? 0.432 : 0.0893;
  frq(c1 - 1) = f1 - step;
  frq(c1) = f1;
  frq(c1 + 1) = f1 + step;
  frq(c2 - 1) = f2 - step;
  frq(c2) = f2;
  frq(c2 + 1) = f2 + step;
}

i32 spgord(i32 n, i32 period, i32 mxar) {
  i32 p = mxar == notset ? period * 30 / 12 : mxar;
  if (p > n - 1) p = n - 1;
  return p;
}

i32 spgrh(const spcsrs& x, spc61& spec, const spc61& frq, double tapr, i32 first, i32 last,
          i32 period, i32 mxar, bool& ok) {
  const i32 n = last - first + 1;
  if (n < 1) {
    ok = false;
    return spcsht;
  }
  // the caller's series is never modified: the mean removal and the taper
  // work on a copy at the same positions
  spcsrs w;
  for (i32 t = first; t <= last; ++t) w(t) = x(t);
  const i32 nlag = (n - 1 < 60 ? n - 1 : 60) + 1;
  spcacf c;
  bool lvar = true;
  sautco(w, c, first, last, n, nlag, tapr, lvar);
  if (!lvar) {
    ok = false;
    return spcnst;
  }
  const i32 p = spgord(n, period, mxar);
  spcar a;
  i32 order = 0;
  double v = 0.0;
  sicp2(c, p + 1, first, last, a, order, v);
  spc61 pw;
  for (i32 l = 1; l <= nfrq; ++l) {
    const double f = frq(l);
    double g = 1.0, h = 0.0;
    for (i32 j = 1; j <= p; ++j) {
      const double arg = 2.0 * static_cast<double>(j) * (f * sppi);
      g += a(j) * std::cos(arg);
      h += a(j) * std::sin(arg);
    }
    pw(l) = v / (g * g + h * h);
  }
  if (!hasdb(pw)) {
    ok = false;
    return spczro;
  }
  todb(pw, spec);
  return spcok;
}

i32 spgrh2(const spcsrs& x, spc61& spec, const spc61& frq, i32 first, i32 last, bool& ok) {
  const i32 n = last - first + 1;
  if (n < 1) {
    ok = false;
    return spcsht;
  }
  const double rn = std::sqrt(static_cast<double>(n));
  spc61 pw;
  for (i32 l = 1; l <= nfrq; ++l) {
    const double f = frq(l);
    double cs = 0.0, sn = 0.0;
    for (i32 t = 0; t < n; ++t) {
      const double arg = static_cast<double>(t) * sp2pi * f;
      cs += x(first + t) * std::cos(arg);
      sn += x(first + t) * std::sin(arg);
    }
    const double a = cs / rn, b = sn / rn;
    pw(l) = a * a + b * b;
  }
  if (!hasdb(pw)) {
    ok = false;
    return spczro;
  }
  todb(pw, spec);
  return spcok;
}

void sicp2(const spcacf& c, i32 m, i32 /*first*/, i32 /*last*/, spcar& a, i32& order,
           double& var) {
  const i32 p = m - 1;
  double v = c(1);
  if (p < 1) {
    order = p;
    var = v;
    return;
  }
  spcar phi, psi;
  for (i32 j = 1; j <= p; ++j) phi(j) = psi(j) = 0.0;
  double g = c(2);
  for (i32 i = 0; i < p; ++i) {
    if (v / c(1) < spvflr) break;
    const double k = g / v;
    phi(i + 1) = k;
    v = v * (1.0 - k * k);
    for (i32 j = 1; j <= i; ++j) phi(j) = phi(j) - k * psi(j);
    for (i32 j = 1; j <= i + 1; ++j) psi(j) = phi(i + 2 - j);
    if (i + 1 < p) {
      double s = 0.0;
      for (i32 j = 1; j <= i + 1; ++j) s += psi(j) * c(j + 1);
      g = c(i + 3) - s;
    }
  }
  order = p;
  var = v;
  for (i32 j = 1; j <= p; ++j) a(j) = -phi(j);
}

}  // namespace tvka
