#include "regarima/roots.h"

#include <cmath>

#include "regarima/iszero.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Machine constants of the root finder.
constexpr double rpbase = 10.0;
constexpr double rpeta = 5.0e-15;
constexpr double rpinfn = 1.797e30;
constexpr double rpsmal = 1.0e-38;
constexpr double rplo = 2.0e-24;  // smalno / eta

using poly37 = farr<double, 1, prtdeg + 1>;

// Divides p(1..nn) by the quadratic 1, u, v: quotient q, remainder a, b.
void quadsd(i32 nn, double u, double v, poly37& p, poly37& q, double& a, double& b) {
  b = p(1);
  q(1) = b;
  a = p(2) - u * b;
  q(2) = a;
  for (i32 i = 3; i <= nn; ++i) {
    const double c = p(i) - u * a - v * b;
    q(i) = c;
    b = a;
    a = c;
  }
}

// Zeros of a z^2 + b1 z + c: the smaller (sr, si) and the larger (lr, li).
void quad(double a, double b1, double c, double& sr, double& si, double& lr, double& li) {
  if (iszero(a)) {
    sr = 0.0;
    if (!iszero(b1)) sr = -c / b1;
    lr = 0.0;
    si = 0.0;
    li = 0.0;
    return;
  }
  if (iszero(c)) {
    sr = 0.0;
    lr = -b1 / a;
    si = 0.0;
    li = 0.0;
    return;
  }
  // discriminant, avoiding overflow
  const double b = b1 / 2.0;
  double d, e;
  if (std::fabs(b) >= std::fabs(c)) {
    e = 1.0 - (a / b) * (c / b);
    d = std::sqrt(std::fabs(e)) * std::fabs(b);
  } else {
    e = a;
    if (c < 0.0) e = -a;
    e = b * (b / std::fabs(c)) - e;
    d = std::sqrt(std::fabs(e)) * std::sqrt(std::fabs(c));
  }
  if (e >= 0.0) {
    // real zeros
    if (b >= 0.0) d = -d;
    lr = (-b + d) / a;
    sr = 0.0;
    if (!iszero(lr)) sr = (c / lr) / a;
    si = 0.0;
    li = 0.0;
    return;
  }
  // complex conjugate zeros
  sr = -b / a;
  lr = sr;
  si = std::fabs(d / a);
  li = -si;
}

// Scalar quantities for the next K polynomial and the new quadratic;
// type 3: the quadratic is almost a factor of K.
void calcsc(i32& type) {
  global_t& g = global;
  quadsd(g.n, g.u, g.v, g.k, g.qk, g.c, g.d);
  if (std::fabs(g.c) <= std::fabs(g.k(g.n)) * 100.0 * g.eta &&
      std::fabs(g.d) <= std::fabs(g.k(g.n - 1)) * 100.0 * g.eta) {
    type = 3;
    return;
  }
  if (std::fabs(g.d) >= std::fabs(g.c)) {
    type = 2;
    g.e = g.a / g.d;
    g.f = g.c / g.d;
    g.g = g.u * g.b;
    g.h = g.v * g.b;
    g.a3 = (g.a + g.g) * g.e + g.h * (g.b / g.d);
    g.a1 = g.b * g.f - g.a;
    g.a7 = (g.f + g.u) * g.a + g.h;
    return;
  }
  type = 1;
  g.e = g.a / g.c;
  g.f = g.d / g.c;
  g.g = g.u * g.e;
  g.h = g.v * g.b;
  g.a3 = g.a * g.e + (g.h / g.c + g.g) * g.b;
  g.a1 = g.b - g.a * (g.d / g.c);
  g.a7 = g.a + g.g * g.d + g.h * g.f;
}

// The next K polynomial from the scalars of calcsc.
void nextk(i32 type) {
  global_t& g = global;
  if (type == 3) {
    g.k(1) = 0.0;
    g.k(2) = 0.0;
    for (i32 i = 3; i <= g.n; ++i) g.k(i) = g.qk(i - 2);
    return;
  }
  const double temp = (type == 1) ? g.b : g.a;
  if (std::fabs(g.a1) > std::fabs(temp) * g.eta * 10.0) {
    // scaled form of the recurrence
    g.a7 = g.a7 / g.a1;
    g.a3 = g.a3 / g.a1;
    g.k(1) = g.qp(1);
    g.k(2) = g.qp(2) - g.a7 * g.qp(1);
    for (i32 i = 3; i <= g.n; ++i) g.k(i) = g.a3 * g.qk(i - 2) - g.a7 * g.qp(i - 1) + g.qp(i);
    return;
  }
  // a1 nearly zero: special form
  g.k(1) = 0.0;
  g.k(2) = -g.a7 * g.qp(1);
  for (i32 i = 3; i <= g.n; ++i) g.k(i) = g.a3 * g.qk(i - 2) - g.a7 * g.qp(i - 1);
}

// New estimates (uu, vv) of the quadratic coefficients.
void newest(i32 type, double& uu, double& vv) {
  global_t& g = global;
  if (type != 3) {
    double a4, a5;
    if (type == 2) {
      a4 = (g.a + g.g) * g.f + g.h;
      a5 = (g.f + g.u) * g.c + g.v * g.d;
    } else {
      a4 = g.a + g.u * g.b + g.h * g.f;
      a5 = g.c + (g.u + g.v * g.f) * g.d;
    }
    const double b1 = -g.k(g.n) / g.p(g.nn);
    const double b2 = -(g.k(g.n - 1) + b1 * g.p(g.n)) / g.p(g.nn);
    const double c1 = g.v * b2 * g.a1;
    const double c2 = b1 * g.a7;
    const double c3 = b1 * b1 * g.a3;
    const double c4 = c1 - c2 - c3;
    const double temp = a5 + b1 * a4 - c4;
    if (!iszero(temp)) {
      uu = g.u - (g.u * (c3 + c2) + g.v * (b1 * g.a1 + b2 * g.a7)) / temp;
      vv = g.v * (1.0 + c4 / temp);
      return;
    }
  }
  uu = 0.0;
  vv = 0.0;
}

// Variable-shift iteration for a quadratic factor from (uu, vv); nz zeros
// found (0 or 2).
void quadit(double uu, double vv, i32& nz) {
  global_t& g = global;
  nz = 0;
  bool tried = false;
  g.u = uu;
  g.v = vv;
  i32 j = 0;
  double omp = 0.0, relstp = 0.0;
  i32 type = 0;
  for (;;) {
    quad(1.0, g.u, g.v, g.szr, g.szi, g.lzr, g.lzi);
    // real zeros not close to equal modulus: the iteration cannot converge
    if (std::fabs(std::fabs(g.szr) - std::fabs(g.lzr)) > 0.01 * std::fabs(g.lzr)) return;
    quadsd(g.nn, g.u, g.v, g.p, g.qp, g.a, g.b);
    const double mp = std::fabs(g.a - g.szr * g.b) + std::fabs(g.szi * g.b);
    // a rigorous bound on the rounding error in evaluating p
    const double zm = std::sqrt(std::fabs(g.v));
    double ee = 2.0 * std::fabs(g.qp(1));
    const double t = -g.szr * g.b;
    for (i32 i = 2; i <= g.n; ++i) ee = ee * zm + std::fabs(g.qp(i));
    ee = ee * zm + std::fabs(g.a + t);
    ee = (5.0 * g.mre + 4.0 * g.are) * ee -
         (5.0 * g.mre + 2.0 * g.are) * (std::fabs(g.a + t) + std::fabs(g.b) * zm) +
         2.0 * g.are * std::fabs(t);
    if (mp <= 20.0 * ee) {
      nz = 2;
      return;
    }
    ++j;
    if (j > 20) return;
    if (j >= 2 && !(relstp > 0.01 || mp < omp || tried)) {
      // a cluster stalls the convergence: five fixed-shift steps close to it
      if (relstp < g.eta) relstp = g.eta;
      relstp = std::sqrt(relstp);
      g.u = g.u - g.u * relstp;
      g.v = g.v + g.v * relstp;
      quadsd(g.nn, g.u, g.v, g.p, g.qp, g.a, g.b);
      for (i32 i = 1; i <= 5; ++i) {
        calcsc(type);
        nextk(type);
      }
      tried = true;
      j = 0;
    }
    omp = mp;
    calcsc(type);
    nextk(type);
    calcsc(type);
    double ui = 0.0, vi = 0.0;
    newest(type, ui, vi);
    if (iszero(vi)) return;
    relstp = std::fabs((vi - g.v) / vi);
    g.u = ui;
    g.v = vi;
  }
}

// Variable-shift iteration for a real zero from sss; nz zeros found (0 or
// 1); iflag 1 signals a pair of zeros near the real axis (sss then holds
// the last iterate).
void realit(double& sss, i32& nz, i32& iflag) {
  global_t& g = global;
  nz = 0;
  double s = sss;
  iflag = 0;
  i32 j = 0;
  double omp = 0.0, t = 0.0;
  for (;;) {
    double pv = g.p(1);
    g.qp(1) = pv;
    for (i32 i = 2; i <= g.nn; ++i) {
      pv = pv * s + g.p(i);
      g.qp(i) = pv;
    }
    const double mp = std::fabs(pv);
    // a rigorous bound on the error in evaluating p
    const double ms = std::fabs(s);
    double ee = (g.mre / (g.are + g.mre)) * std::fabs(g.qp(1));
    for (i32 i = 2; i <= g.nn; ++i) ee = ee * ms + std::fabs(g.qp(i));
    if (mp <= 20.0 * ((g.are + g.mre) * ee - g.mre * mp)) {
      nz = 1;
      g.szr = s;
      g.szi = 0.0;
      return;
    }
    ++j;
    if (j > 10) return;
    if (j >= 2 && !(std::fabs(t) > 0.001 * std::fabs(s - t) || mp <= omp)) {
      // a cluster of zeros near the real axis: try a quadratic iteration
      iflag = 1;
      sss = s;
      return;
    }
    omp = mp;
    double kv = g.k(1);
    g.qk(1) = kv;
    for (i32 i = 2; i <= g.n; ++i) {
      kv = kv * s + g.k(i);
      g.qk(i) = kv;
    }
    if (std::fabs(kv) > std::fabs(g.k(g.n)) * 10.0 * g.eta) {
      t = -pv / kv;
      g.k(1) = g.qp(1);
      for (i32 i = 2; i <= g.n; ++i) g.k(i) = t * g.qk(i - 1) + g.qp(i);
    } else {
      g.k(1) = 0.0;
      for (i32 i = 2; i <= g.n; ++i) g.k(i) = g.qk(i - 1);
    }
    kv = g.k(1);
    for (i32 i = 2; i <= g.n; ++i) kv = kv * s + g.k(i);
    t = 0.0;
    if (std::fabs(kv) > std::fabs(g.k(g.n)) * 10.0 * g.eta) t = -pv / kv;
    s = s + t;
  }
}

// Up to l2 fixed-shift steps, testing the linear and quadratic
// convergence; starts a variable-shift iteration and returns the number of
// zeros found.
void fxshfr(i32 l2, i32& nz) {
  global_t& g = global;
  nz = 0;
  double betav = 0.25, betas = 0.25;
  double oss = g.sr, ovv = g.v, otv = 0.0, ots = 0.0;
  i32 type = 0;
  quadsd(g.nn, g.u, g.v, g.p, g.qp, g.a, g.b);
  calcsc(type);
  for (i32 j = 1; j <= l2; ++j) {
    nextk(type);
    calcsc(type);
    double ui = 0.0, vi = 0.0;
    newest(type, ui, vi);
    const double vv = vi;
    double ss = 0.0;
    if (!iszero(g.k(g.n))) ss = -g.p(g.nn) / g.k(g.n);
    double tv = 1.0, ts = 1.0;
    if (j != 1 && type != 3) {
      if (!iszero(vv)) tv = std::fabs((vv - ovv) / vv);
      if (!iszero(ss)) ts = std::fabs((ss - oss) / ss);
      const double tvv = (tv < otv) ? tv * otv : 1.0;
      const double tss = (ts < ots) ? ts * ots : 1.0;
      const bool vpass = tvv < betav;
      const bool spass = tss < betas;
      if (spass || vpass) {
        // one sequence passed: keep the state before iterating
        const double svu = g.u, svv = g.v;
        for (i32 i = 1; i <= g.n; ++i) g.svk(i) = g.k(i);
        double s = ss;
        bool vtry = false, stry = false;
        // 0 quadratic iteration, 1 linear iteration, 2 restore and go on
        i32 next = (spass && (!vpass || tss < tvv)) ? 1 : 0;
        for (;;) {
          if (next == 0) {
            quadit(ui, vi, nz);
            if (nz > 0) return;
            vtry = true;
            betav *= 0.25;
            if (stry || !spass) {
              next = 2;
              continue;
            }
            for (i32 i = 1; i <= g.n; ++i) g.k(i) = g.svk(i);
            next = 1;
            continue;
          }
          if (next == 1) {
            i32 iflag = 0;
            realit(s, nz, iflag);
            if (nz > 0) return;
            stry = true;
            betas *= 0.25;
            if (iflag != 0) {
              // an almost double real zero: try the quadratic iteration
              ui = -(s + s);
              vi = s * s;
              next = 0;
              continue;
            }
            next = 2;
            continue;
          }
          // restore the state
          g.u = svu;
          g.v = svv;
          for (i32 i = 1; i <= g.n; ++i) g.k(i) = g.svk(i);
          if (vpass && !vtry) {
            next = 0;
            continue;
          }
          break;
        }
        // recompute qp and the scalars to go on with the second stage
        quadsd(g.nn, g.u, g.v, g.p, g.qp, g.a, g.b);
        calcsc(type);
      }
    }
    ovv = vv;
    oss = ss;
    otv = tv;
    ots = ts;
  }
}

// Scales the coefficients by a power of the base when they are very large
// or very small.
void rpscal() {
  global_t& g = global;
  // largest and smallest moduli of the coefficients
  double mx = 0.0, mn = rpinfn;
  for (i32 i = 1; i <= g.nn; ++i) {
    const double x = std::fabs(g.p(i));
    if (x > mx) mx = x;
    if (!iszero(x) && x < mn) mn = x;
  }
  double sc = rplo / mn;
  bool scale = false;
  if (sc > 1.0) {
    scale = !(rpinfn / sc < mx);
  } else if (mx >= 10.0) {
    if (iszero(sc)) sc = rpsmal;
    scale = true;
  }
  if (scale) {
    const i32 l = static_cast<i32>(std::log(sc) / std::log(rpbase) + 0.5);
    const double factor = std::pow(rpbase, l);
    if (factor != 1.0)
      for (i32 i = 1; i <= g.nn; ++i) g.p(i) = factor * g.p(i);
  }
}

// A lower bound of the moduli of the zeros (Cauchy), by Newton iteration.
double rpbnd() {
  global_t& g = global;
  farr<double, 1, prtdeg + 1> pt{};
  for (i32 i = 1; i <= g.nn; ++i) pt(i) = std::fabs(g.p(i));
  pt(g.nn) = -pt(g.nn);
  double x = std::exp((std::log(-pt(g.nn)) - std::log(pt(1))) / g.n);
  if (!iszero(pt(g.n))) {
    const double xm = -pt(g.nn) / pt(g.n);
    if (xm < x) x = xm;
  }
  for (;;) {
    const double xm = x * 0.1;
    double ff = pt(1);
    for (i32 i = 2; i <= g.nn; ++i) ff = ff * xm + pt(i);
    if (ff <= 0.0) break;
    x = xm;
  }
  double dx = x;
  while (std::fabs(dx / x) > 0.005) {
    double ff = pt(1);
    double df = ff;
    for (i32 i = 2; i <= g.n; ++i) {
      ff = ff * x + pt(i);
      df = df * x + ff;
    }
    ff = ff * x + pt(g.nn);
    dx = ff / df;
    x = x - dx;
  }
  return x;
}

// The derivative as the first K polynomial, and five steps with no shift.
void rpnosh() {
  global_t& g = global;
  const i32 nm1 = g.n - 1;
  for (i32 i = 2; i <= g.n; ++i) g.k(i) = static_cast<double>(g.nn - i) * g.p(i) / g.n;
  g.k(1) = g.p(1);
  const double aa = g.p(g.nn);
  const double bb = g.p(g.n);
  bool zerok = iszero(g.k(g.n));
  for (i32 jj = 1; jj <= 5; ++jj) {
    const double cc = g.k(g.n);
    if (!zerok) {
      const double t = -aa / cc;
      for (i32 i = 1; i <= nm1; ++i) {
        const i32 j = g.nn - i;
        g.k(j) = t * g.k(j - 1) + g.p(j);
      }
      g.k(1) = g.p(1);
      zerok = std::fabs(g.k(g.n)) <= std::fabs(bb) * g.eta * 10.0;
    } else {
      for (i32 i = 1; i <= nm1; ++i) {
        const i32 j = g.nn - i;
        g.k(j) = g.k(j - 1);
      }
      g.k(1) = 0.0;
      zerok = iszero(g.k(g.n));
    }
  }
}

// Up to 20 shifts, each a quadratic for a point of modulus bnd rotated by
// 94 degrees from the last (xx, yy the point's direction, carried from one
// zero to the next): the zero or pair found stored after the deflation,
// false when none is found.
bool rpshft(double bnd, double& xx, double& yy, i32 degree, rtarr& zeror, rtarr& zeroi) {
  global_t& g = global;
  const double cosr = -0.069756474;
  const double sinr = 0.99756405;
  poly37 temp{};
  for (i32 i = 1; i <= g.n; ++i) temp(i) = g.k(i);
  for (i32 cnt = 1; cnt <= 20; ++cnt) {
    const double xxx = cosr * xx - sinr * yy;
    yy = sinr * xx + cosr * yy;
    xx = xxx;
    g.sr = bnd * xx;
    g.si = bnd * yy;
    g.u = -2.0 * g.sr;
    g.v = bnd;
    i32 nz = 0;
    fxshfr(20 * cnt, nz);
    if (nz > 0) {
      // deflate and store the zero or zeros
      const i32 j = degree - g.n + 1;
      zeror(j) = g.szr;
      zeroi(j) = g.szi;
      g.nn -= nz;
      g.n = g.nn - 1;
      for (i32 i = 1; i <= g.nn; ++i) g.p(i) = g.qp(i);
      if (nz != 1) {
        zeror(j + 1) = g.lzr;
        zeroi(j + 1) = g.lzi;
      }
      return true;
    }
    for (i32 i = 1; i <= g.n; ++i) g.k(i) = temp(i);
  }
  return false;
}

}  // namespace

void rpoly(const farr<double, 1, prtdeg + 1>& op, i32& degree, rtarr& zeror, rtarr& zeroi,
           bool& fail) {
  global_t& g = global;
  g.eta = rpeta;
  g.are = rpeta;
  g.mre = rpeta;
  // shift rotation: 94 degrees each time, starting at 49 degrees
  double xx = 0.70710678;
  double yy = -xx;
  fail = false;
  if (degree < 0 || degree > prtdeg) interr("polynomial degree outside 0..36");
  g.n = degree;
  g.nn = g.n + 1;
  if (iszero(op(1))) {
    fail = true;
    degree = 0;
    return;
  }
  // zeros at the origin
  while (g.n >= 1 && iszero(op(g.nn))) {
    const i32 j = degree - g.n + 1;
    zeror(j) = 0.0;
    zeroi(j) = 0.0;
    --g.nn;
    --g.n;
  }
  for (i32 i = 1; i <= g.nn; ++i) g.p(i) = op(i);
  for (;;) {
    // one zero or a pair at a time
    if (g.n < 1) return;
    if (g.n == 1) {
      zeror(degree) = -g.p(2) / g.p(1);
      zeroi(degree) = 0.0;
      return;
    }
    if (g.n == 2) {
      quad(g.p(1), g.p(2), g.p(3), zeror(degree - 1), zeroi(degree - 1), zeror(degree),
           zeroi(degree));
      return;
    }
    rpscal();
    const double bnd = rpbnd();
    rpnosh();
    if (!rpshft(bnd, xx, yy, degree, zeror, zeroi)) {
      fail = true;
      degree -= g.n;
      return;
    }
  }
}

void roots(const rtpoly& c, i32& m, bool& allout, rtarr& rr, rtarr& ri, rtarr& rm, rtarr& rf) {
  if (m < 0 || m > prtdeg) interr("polynomial degree outside 0..36");
  farr<double, 1, prtdeg + 1> op{};
  for (i32 i = 0; i <= m; ++i) op(i + 1) = c(m - i);
  i32 lead = 1;
  while (dpeq(op(lead), 0.0)) {
    if (m <= 1) {
      allout = true;
      m = 0;
      return;
    }
    ++lead;
    --m;
  }
  if (lead > 1)
    for (i32 i = 1; i <= m + 1; ++i) op(i) = op(i + lead - 1);
  bool fail = false;
  rpoly(op, m, rr, ri, fail);
  if (fail) {
    const char* w = " WARNING: Not all zeros of the AR or MA polynomial werefound.";
    msgrec(scrwrn(), w);
    out(w);
  }
  // Decided on the roots found, also when the search failed, so that no
  // caller reads a flag that was never set.
  allout = true;
  for (i32 i = 1; i <= m; ++i) {
    rm(i) = std::sqrt(rr(i) * rr(i) + ri(i) * ri(i));
    rf(i) = std::atan2(ri(i), rr(i)) / 6.28318730707959;
    if (rm(i) < 1.0) allout = false;
    if (!dpeq(ri(i), 0.0) && i < m) {
      rm(i + 1) = rm(i);
      rf(i + 1) = -rf(i);
      ++i;
    }
  }
}

void fctpol(i32 f, rtpoly& c, i32& m) {
  const i32 k0 = cmdl.oprptr(f - 1);
  const i32 k1 = cmdl.oprptr(f) - 1;
  const i32 span = cmdl.oprspn(f) > 0 ? cmdl.oprspn(f) : 1;
  m = (k1 >= k0) ? cmdl.oprlag(k1) / span : 0;
  if (m > prtdeg) interr("factor polynomial of degree above 36");
  c.fill(0.0);
  c(0) = -1.0;
  for (i32 k = k0; k <= k1; ++k) c(cmdl.oprlag(k) / span) = cmdldt.oprcof(k);
}

void fctrts(i32 f, i32& m, bool& allout, rtarr& rr, rtarr& ri, rtarr& rm, rtarr& rf) {
  rtpoly c;
  fctpol(f, c, m);
  roots(c, m, allout, rr, ri, rm, rf);
}

namespace {

// The step-down recursion on a factor held as 1 - sum a(i) z^i, i = 1..m:
// true when it fails, that is when some root lies on or inside the unit
// circle.  a is overwritten.
bool stepdn(farr<double, 1, prtdeg>& a, i32 m) {
  for (i32 j = m; j >= 1; --j) {
    const double t = a(j);
    const double u = 1.0 - t * t;
    if (u <= 0.0) return true;
    if (j == 1) break;
    for (i32 i = 1; i <= j / 2; ++i) {
      const i32 i2 = j - i;
      const double ai = a(i);
      const double aj = a(i2);
      a(i) = (ai + t * aj) / u;
      if (i2 != i) a(i2) = (aj + t * ai) / u;
    }
  }
  return false;
}

// The coefficients of factor f as a(1..m) in z = B^span, each times r^i
// when r is not 1 (the roots divided by r); false for a factor without
// coefficients.
bool fctcof(i32 f, double r, farr<double, 1, prtdeg>& a, i32& m) {
  const i32 k0 = cmdl.oprptr(f - 1);
  const i32 k1 = cmdl.oprptr(f) - 1;
  if (k1 < k0) return false;
  const i32 span = cmdl.oprspn(f) > 0 ? cmdl.oprspn(f) : 1;
  m = cmdl.oprlag(k1) / span;
  if (m > prtdeg) interr("factor polynomial of degree above 36");
  for (i32 i = 1; i <= m; ++i) a(i) = 0.0;
  for (i32 k = k0; k <= k1; ++k) {
    const i32 i = cmdl.oprlag(k) / span;
    a(i) = r == 1.0 ? cmdldt.oprcof(k) : cmdldt.oprcof(k) * std::pow(r, i);
  }
  return true;
}

}  // namespace

bool fctfix(i32 f) {
  for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
    if (!cmdl.oprfix(k)) return false;
  return true;
}

bool chkrts(i32 first, i32 last) {
  bool bad = false;
  farr<double, 1, prtdeg> a{};
  for (i32 f = first; f <= last; ++f) {
    i32 m = 0;
    if (!fctcof(f, 1.0, a, m)) continue;
    if (fctfix(f)) continue;
    if (stepdn(a, m)) {
      bad = true;
      cmdldt.ibadop = f;
    }
  }
  return bad;
}

bool rtswin(i32 f, double r) {
  farr<double, 1, prtdeg> a{};
  i32 m = 0;
  if (!fctcof(f, r, a, m)) return false;
  return stepdn(a, m);
}

void prtrts(i32 unit, const char* ttl, i32 tlen, i32 m, const rtarr& rr, const rtarr& ri,
            const rtarr& rm, const rtarr& rf, bool lclose) {
  fline l;
  l.a(" ").a(ttl, tlen).a(" Roots");
  uput(unit, l);
  l.clear().a("  Root").t(25).a("Real").t(31).a("Imaginary").t(44).a("Modulus").t(53).a("Frequency");
  uput(unit, l);
  l.clear().a("  ").ch('-', 59);
  uput(unit, l);
  for (i32 i = 1; i <= m; ++i) {
    fline r;
    r.a("   Root").i(3, i).t(18).f(11, 4, rr(i)).f(11, 4, ri(i)).f(11, 4, rm(i)).f(11, 4, rf(i));
    uput(unit, r);
  }
  if (lclose) uput(unit, l);
}

void chkrt2(bool lmsg, bool lerrf) {
  const i32 first = cmdl.lexars ? cmdl.typopr(1) : cmdl.typopr(2);
  const i32 last = cmdl.typopr(3) - 1;
  for (i32 f = first; f <= last; ++f) {
    i32 m = 0;
    bool allout = false;
    rtarr rr{}, ri{}, rm{}, rf{};
    fctrts(f, m, allout, rr, ri, rm, rf);
    if (allout || !cmdl.lprtpm) continue;
    ftext<pmtl> ttl;
    i32 tlen = 0;
    getstr(cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl, f, ttl, tlen);
    if (lmsg) {
      fline l;
      l.a(ttl.data(), tlen).a(" roots inside the unit circle.  Will attempt to invert them.");
      errlin(l.b, true, l.n);
    }
    prtrts(lerrf ? units.unerr : units.unout, ttl.data(), tlen, m, rr, ri, rm, rf, false);
  }
}

}  // namespace tvka
