#include "filters/sfilt.h"

#include <cstring>

#include "records/adjust.h"
#include "records/spec.h"
#include "util/limits.h"
#include "util/vecs.h"

namespace tvka {

const double sfw9[40] = {
    0.246, 0.221, 0.197, 0.173, 0.112, 0.051,                               //
    0.208, 0.192, 0.176, 0.160, 0.144, 0.092, 0.028,                        //
    0.173, 0.163, 0.154, 0.143, 0.133, 0.123, 0.079, 0.032,                 //
    0.141, 0.137, 0.132, 0.128, 0.123, 0.117, 0.113, 0.075, 0.034,          //
    0.084, 0.120, 0.118, 0.117, 0.116, 0.114, 0.113, 0.111, 0.073, 0.034};

const double sfw15[100] = {
    0.16, 0.16, 0.16, 0.16, 0.16, 0.06667, 0.06667, 0.04444, 0.02222,  //
    0.14667, 0.14667, 0.14667, 0.14667, 0.14667, 0.06667, 0.06667, 0.06667, 0.04444,
    0.0222,  //
    0.13333, 0.13333, 0.13333, 0.13333, 0.13333, 0.06667, 0.06667, 0.06667, 0.06667,
    0.04444, 0.02223,  //
    0.12, 0.12, 0.12, 0.12, 0.12, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667, 0.04444,
    0.02221,  //
    0.10667, 0.10667, 0.10667, 0.10667, 0.10667, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.06667, 0.04444, 0.02219,  //
    0.09333, 0.09333, 0.09333, 0.09333, 0.09333, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.06667, 0.06667, 0.04444, 0.02222,  //
    0.08, 0.08, 0.08, 0.08, 0.08, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.06667, 0.04444, 0.0222,  //
    0.04889, 0.07111, 0.07111, 0.07111, 0.07111, 0.06667, 0.06667, 0.06667, 0.06667,
    0.06667, 0.06667, 0.06667, 0.06667, 0.06667, 0.04444, 0.0222};

namespace {

// Two doubles added lane by lane: each lane is a plain IEEE addition.
using dpair = double __attribute__((vector_size(16)));

// The averages y[0 .. 2 nv - 1] of x0[q + k + l], k < m1, l < m2, side by
// side in nv pairs: each takes its terms in the order k, l, as the
// average of one position alone does, so it has the same bits.
template <i32 nv>
void avblk(const double* x0, i32 m1, i32 m2, double f, double* y) {
  dpair s[nv];
  for (i32 q = 0; q < nv; ++q) s[q] = dpair{0.0, 0.0};
  for (i32 k = 0; k < m1; ++k)
    for (i32 l = 0; l < m2; ++l) {
      const double* xs = x0 + k + l;
      for (i32 q = 0; q < nv; ++q) {
        dpair v;
        std::memcpy(&v, xs + 2 * q, sizeof v);
        s[q] += v;
      }
    }
  for (i32 q = 0; q < nv; ++q) {
    const dpair r = f * s[q];
    std::memcpy(y + 2 * q, &r, sizeof r);
  }
}

}  // namespace

void averag(sref x, sref y, i32 first, i32 last, i32 m1, i32 m2) {
  if (m1 < 1 || m2 < 1) return;
  i32 b = (m1 + m2) / 2;
  double f = 1.0 / static_cast<double>(m1 * m2);
  const i32 t1 = first + b - 1, t2 = last - b + 1;
  if (t2 < t1) return;
  // The averages read x(t1 - b + 1) .. x(t2 - b + m1 + m2 - 1).
  const i32 x1 = t1 - b + 1, x2 = t2 - b + m1 + m2 - 1;
  const auto xr = rawrng(x.v, x1, x2);
  const auto yr = rawrng(y.v, t1, t2);
  if (!disjnt(&xr(x1), &xr(x2), &yr(t1), &yr(t2))) interr("moving average into its own input");
  // Sixteen averages at a time, then four, their sums side by side (avblk);
  // the last few summed alone.
  i32 t = t1;
  for (; t + 15 <= t2; t += 16) avblk<8>(&xr(t - b + 1), m1, m2, f, &yr(t));
  for (; t + 3 <= t2; t += 4) avblk<2>(&xr(t - b + 1), m1, m2, f, &yr(t));
  for (; t <= t2; ++t) {
    const i32 t0 = t - b + 1;
    double s = 0.0;
    for (i32 k = 0; k < m1; ++k)
      for (i32 l = 0; l < m2; ++l) s += xr(t0 + k + l);
    yr(t) = f * s;
  }
}

void endsf(sref x, sref y, i32 n, const double* w, i32 r) {
  i32 off = 0;  // offset of row j in the table
  for (i32 j = 1; j <= r && j <= n - j + 1; ++j) {
    i32 e = n - j + 1;
    i32 c = j + r;
    const double* wr = w + off;
    off += c;
    if (n < c) {
      double m = totals(x, 1, n, 1, 1);
      y(j) = m;
      y(e) = m;
      continue;
    }
    double wsum = 0.0;
    for (i32 k = 1; k <= c; ++k) wsum += wr[k - 1];
    double s = 0.0;
    for (i32 k = 1; k <= c; ++k) s += wr[k - 1] * x(k);
    y(j) = s / wsum;
    if (e != j) {
      s = 0.0;
      for (i32 k = 1; k <= c; ++k) s += wr[k - 1] * x(n - k + 1);
      y(e) = s / wsum;
    }
  }
}

void sfper(sref s, sref a, i32 n, i32 kw) {
  switch (kw) {
    case 2:  // 3 x 3
      averag(s, a, 1, n, 3, 3);
      a(1) = (11.0 * s(1) + 11.0 * s(2) + 5.0 * s(3)) / 27.0;
      a(n) = (11.0 * s(n) + 11.0 * s(n - 1) + 5.0 * s(n - 2)) / 27.0;
      if (n == 3) {
        a(2) = (s(1) + s(2) + s(3)) / 3.0;
      } else {
        a(2) = (0.7 * s(1) + s(2) + 0.7 * s(3) + 0.3 * s(4)) / 2.7;
        a(n - 1) = (0.7 * s(n) + s(n - 1) + 0.7 * s(n - 2) + 0.3 * s(n - 3)) / 2.7;
      }
      return;
    case 3:  // 3 x 5
      averag(s, a, 1, n, 3, 5);
      a(1) = (17.0 * (s(1) + s(2) + s(3)) + 9.0 * s(4)) / 60.0;
      a(n) = (17.0 * (s(n) + s(n - 1) + s(n - 2)) + 9.0 * s(n - 3)) / 60.0;
      if (n == 4) {
        double m = (s(1) + s(2) + s(3) + s(4)) / 4.0;
        a(2) = m;
        a(3) = m;
        return;
      }
      a(2) = (15.0 * (s(1) + s(2) + s(3)) + 11.0 * s(4) + 4.0 * s(5)) / 60.0;
      a(n - 1) = (15.0 * (s(n) + s(n - 1) + s(n - 2)) + 11.0 * s(n - 3) + 4.0 * s(n - 4)) / 60.0;
      if (n == 5) {
        a(3) = (s(1) + s(2) + s(3) + s(4) + s(5)) / 5.0;
      } else {
        a(3) = (9.0 * s(1) + 13.0 * (s(2) + s(3) + s(4)) + 8.0 * s(5) + 4.0 * s(6)) / 60.0;
        a(n - 2) =
            (9.0 * s(n) + 13.0 * (s(n - 1) + s(n - 2) + s(n - 3)) + 8.0 * s(n - 4) + 4.0 * s(n - 5)) /
            60.0;
      }
      return;
    case 4:  // 3 x 9
      averag(s, a, 1, n, 3, 9);
      endsf(s, a, n, sfw9, 5);
      return;
    case 5:  // 3 x 15, stable below 20 years
      if (n >= 20) {
        averag(s, a, 1, n, 3, 15);
        endsf(s, a, n, sfw15, 8);
        return;
      }
      break;
    case 7:  // 3 x 1
      averag(s, a, 1, n, 1, 3);
      a(1) = 0.61 * s(1) + 0.39 * s(2);
      a(n) = 0.61 * s(n) + 0.39 * s(n - 1);
      return;
    default:
      break;
  }
  // stable
  double m = totals(s, 1, n, 1, 1);
  for (i32 k = 1; k <= n; ++k) a(k) = m;
}

void vsfb(sref sf, sref si, i32 first, i32 last, i32 period) {
  if (period >= 1) {
    bool enough = last - first + 1 >= 5 * period || lntmsc.sfshort;
    optxin.ksfcur = enough ? optxin.ksfilt + 1 : 6;
    farr<double, 1, nyrmx> svec{};  // one value per year
    farr<double, 1, nyrmx> avec{};
    for (i32 i = 0; i <= period - 1; ++i) {
      if (first + i > last) break;
      i32 n = (last - (first + i)) / period + 1;
      i32 c = (first + i) % period;
      if (c == 0) c = period;
      i32 kw = enough ? optxin.ksfper(c) + 1 : 6;
      if (kw == 1 || kw == 7) {
        kw = optxin.nsest == 1 ? 2 : 3;
      } else if (kw == 8) {
        kw = 7;
      }
      optxin.ksfcur = kw;
      fvec<double> s = svec.sub(1, n);
      fvec<double> a = avec.sub(1, n);
      for (i32 k = 1; k <= n; ++k) s(k) = si(first + i + (k - 1) * period);
      if (lntmsc.sfshort && n == 3 && kw == 3) {
        kw = 6;
        optxin.ksfcur = 6;
      }
      // A period with fewer values than its filter reads takes the stable
      // filter too: with sfshort, the centred-average span of a series of
      // three years holds only two values of each period.
      if ((kw == 2 && n < 3) || (kw == 3 && n < 4) || (kw == 7 && n < 2)) {
        kw = 6;
        optxin.ksfcur = 6;
      }
      sfper(s, a, n, kw);
      for (i32 k = 1; k <= n; ++k) sf(first + i + (k - 1) * period) = a(k);
    }
  }
  vsfc(sf, first, last, period, optxin.ksfper);
}

void vsfc(sref sf, i32 first, i32 last, i32 period, const farr<i32, 1, 12>& codes) {
  // Without a seasonal period there is nothing to centre.
  if (period < 1) return;
  sref w(work.wrk);
  averag(sf, w, first, last, 2, period);
  i32 h = period / 2;
  for (i32 k = 1; k <= h; ++k) {
    i32 q = first + h - k;
    i32 c = (q - 1) % period + 1;
    w(q) = codes(c) == 5 ? w(q + period) : w(first + h);
  }
  for (i32 k = 1; k <= h; ++k) {
    i32 q = last - h + k;
    i32 c = (q - 1) % period + 1;
    w(q) = codes(c) == 5 ? w(q - period) : w(last - h);
  }
  divsub(sf, sf, w, first, last);
}

}  // namespace tvka
