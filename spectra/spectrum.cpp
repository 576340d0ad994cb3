#include "spectra/spectrum.h"

#include <cmath>
#include <cstring>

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

bool samebits(const spc61& a, const spc61& b) {
  return std::memcmp(a.data(), b.data(), sizeof(double) * nfrq) == 0;
}

// One term of the sums at every point k: c[k] += a cr[k], s[k] += a sr[k].
void addterm(double a, const double* cr, const double* sr, double* c, double* s) {
  for (i32 k = 0; k < nfrq; ++k) {
    c[k] += a * cr[k];
    s[k] += a * sr[k];
  }
}

// Two doubles multiplied and added lane by lane: plain IEEE operations.
using dpair = double __attribute__((vector_size(16)));

// The AR sums of the 2 nv points k0 .. k0 + 2 nv - 1 kept in registers over
// all lags: each point adds a(j) cos, a(j) sin in the order of j from 1
// (and 0), as the point alone does.
template <i32 nv>
void arblk(const sptrg& tb, const spcar& a, i32 p, i32 k0, double* g, double* h) {
  dpair gs[nv], hs[nv];
  for (i32 q = 0; q < nv; ++q) {
    gs[q] = dpair{1.0, 1.0};
    hs[q] = dpair{0.0, 0.0};
  }
  for (i32 j = 1; j <= p; ++j) {
    const double aj = a(j);
    const double* cr = tb.arcos(j) + k0;
    const double* sr = tb.arsin(j) + k0;
    for (i32 q = 0; q < nv; ++q) {
      dpair c, s;
      std::memcpy(&c, cr + 2 * q, sizeof c);
      std::memcpy(&s, sr + 2 * q, sizeof s);
      gs[q] += aj * c;
      hs[q] += aj * s;
    }
  }
  std::memcpy(g + k0, gs, sizeof gs);
  std::memcpy(h + k0, hs, sizeof hs);
}

// The AR spectrum's sums g = 1 + sum a(j) cos and h = sum a(j) sin over
// lags 1..p at every point.  With the table the lag loop is outside, but
// each point still adds its terms in the order of j, so the sums have the
// same bits.
void arsums(const sptrg* tb, const spc61& frq, const spcar& a, i32 p, spc61& g, spc61& h) {
  if (tb == nullptr) {
    for (i32 l = 1; l <= nfrq; ++l) {
      double gl = 1.0, hl = 0.0;
      for (i32 j = 1; j <= p; ++j) {
        const double arg = ararg(frq(l), j);
        gl += a(j) * std::cos(arg);
        hl += a(j) * std::sin(arg);
      }
      g(l) = gl;
      h(l) = hl;
    }
    return;
  }
  // eight points at a time in registers (arblk), then two, then the last
  double gk[nfrq], hk[nfrq];
  i32 k0 = 0;
  for (; k0 + 8 <= nfrq; k0 += 8) arblk<4>(*tb, a, p, k0, gk, hk);
  for (; k0 + 2 <= nfrq; k0 += 2) arblk<1>(*tb, a, p, k0, gk, hk);
  for (; k0 < nfrq; ++k0) {
    gk[k0] = 1.0;
    hk[k0] = 0.0;
    for (i32 j = 1; j <= p; ++j) {
      gk[k0] += a(j) * tb->arcos(j)[k0];
      hk[k0] += a(j) * tb->arsin(j)[k0];
    }
  }
  for (i32 l = 1; l <= nfrq; ++l) {
    g(l) = gk[l - 1];
    h(l) = hk[l - 1];
  }
}

// The periodogram's sums cs, sn of x(first+t) cos and sin, t = 0..n-1, at
// every point.  With the table the time loop is outside, but each point
// still adds its terms in the order of t, so the sums have the same bits.
void pgsums(const sptrg* tb, const spc61& frq, const spcsrs& x, i32 first, i32 n, spc61& cs,
            spc61& sn) {
  if (tb == nullptr) {
    for (i32 l = 1; l <= nfrq; ++l) {
      double c = 0.0, s = 0.0;
      for (i32 t = 0; t < n; ++t) {
        const double arg = pgarg(frq(l), t);
        c += x(first + t) * std::cos(arg);
        s += x(first + t) * std::sin(arg);
      }
      cs(l) = c;
      sn(l) = s;
    }
    return;
  }
  double c[nfrq] = {}, s[nfrq] = {};
  for (i32 t = 0; t < n; ++t) addterm(x(first + t), tb->pgcos(t), tb->pgsin(t), c, s);
  for (i32 l = 1; l <= nfrq; ++l) {
    cs(l) = c[l - 1];
    sn(l) = s[l - 1];
  }
}

}  // namespace

const sptrg* sptab(const spc61& frq, i32 p, i32 n) {
  if (p > sptrg::nlag || n > nobsmx) return nullptr;
  for (const sptrg& t : sptrgs)
    if (samebits(t.grid(), frq)) return &t;
  return nullptr;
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
  const sptrg* tb = sptab(frq, p, 0);
  spc61 g, h, pw;
  arsums(tb, frq, a, p, g, h);
  for (i32 l = 1; l <= nfrq; ++l) pw(l) = v / (g(l) * g(l) + h(l) * h(l));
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
  spc61 cs, sn, pw;
  pgsums(sptab(frq, 0, n), frq, x, first, n, cs, sn);
  for (i32 l = 1; l <= nfrq; ++l) {
    const double a = cs(l) / rn, b = sn(l) / rn;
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
