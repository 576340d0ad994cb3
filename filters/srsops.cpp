#include "filters/srsops.h"

#include <cmath>

#include "records/adjust.h"
#include "records/spec.h"
#include "util/limits.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The last position of first, first+stride, ... <= last (first - 1 when
// there is none): the range a strided loop reads.
i32 lastst(i32 first, i32 last, i32 stride) {
  return last < first ? first - 1 : first + (last - first) / stride * stride;
}

}  // namespace

void addmul(sref z, sref x, sref y, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first, last), yr = rawrng(y.v, first, last);
  const auto zr = rawrng(z.v, first, last);
  if (optxin.kmode == 0) {
    for (i32 t = first; t <= last; ++t) zr(t) = xr(t) * yr(t);
  } else {
    for (i32 t = first; t <= last; ++t) zr(t) = xr(t) + yr(t);
  }
}

void divsub(sref z, sref x, sref y, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first, last), yr = rawrng(y.v, first, last);
  const auto zr = rawrng(z.v, first, last);
  if (optxin.kmode == 0) {
    for (i32 t = first; t <= last; ++t) zr(t) = xr(t) / yr(t);
  } else {
    for (i32 t = first; t <= last; ++t) zr(t) = xr(t) - yr(t);
  }
}

void logar(sref x, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first, last);
  for (i32 t = first; t <= last; ++t) xr(t) = std::log(xr(t));
}

void antilg(sref x, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first, last);
  for (i32 t = first; t <= last; ++t) xr(t) = std::exp(xr(t));
}

double totals(sref x, i32 first, i32 last, i32 stride, i32 kind) {
  double sum = 0.0;
  i32 cnt = 0;
  if (stride < 1) stride = 1;
  const auto xr = rawrng(x.v, first, lastst(first, last, stride));
  for (i32 t = first; t <= last; t += stride) {
    double v = xr(t);
    if (dpeq(v, xmiss)) continue;
    sum += (kind == 2) ? std::fabs(v) : v;
    ++cnt;
  }
  if (kind == 3) return static_cast<double>(cnt);
  if (kind == 1 || kind == 2) return cnt == 0 ? xmiss : sum / static_cast<double>(cnt);
  return sum;
}

srssum sums(sref x, i32 first, i32 last, i32 stride) {
  if (stride < 1) stride = 1;
  const auto xr = rawrng(x.v, first, lastst(first, last, stride));
  srssum s;
  double sum = 0.0, abs = 0.0;
  i32 cnt = 0;
  for (i32 t = first; t <= last; t += stride) {
    const double v = xr(t);
    if (dpeq(v, xmiss)) continue;
    sum += v;
    abs += std::fabs(v);
    ++cnt;
  }
  s.sum = sum;
  s.abs = abs;
  s.cnt = cnt;
  return s;
}

double sdevat(sref x, i32 first, i32 last, i32 stride, double c) {
  if (stride < 1) stride = 1;
  const auto xr = rawrng(x.v, first, lastst(first, last, stride));
  double ss = 0.0;
  i32 n = 0;
  for (i32 t = first; t <= last; t += stride) {
    const double v = xr(t);
    if (dpeq(v, xmiss)) continue;
    ss += (v - c) * (v - c);
    ++n;
  }
  if (n == 0) return xmiss;
  return std::sqrt(ss / static_cast<double>(n));
}

double sdev(sref x, i32 first, i32 last, i32 stride, i32 kind) {
  double c = 0.0;
  if (kind <= 0) {
    c = totals(x, first, last, stride, 1);
  } else if (kind >= 2) {
    c = 1.0;
  }
  return sdevat(x, first, last, stride, c);
}

double varian(sref x, i32 first, i32 last, i32 kind) {
  double c = 0.0;
  if (kind == 2) {
    c = 1.0;
  } else if (kind != 1) {
    double s = 0.0;
    for (i32 t = first; t <= last; ++t) s += x(t);
    if (last >= first) c = s / static_cast<double>(last - first + 1);
  }
  double ss = 0.0;
  for (i32 t = first; t <= last; ++t) ss += (x(t) - c) * (x(t) - c);
  return ss;
}

double varlog(sref x, i32 first, i32 last, i32 kind) {
  const auto gr = rawrng(goodob.lgood, first, last);
  const auto xr = rawrng(x.v, first, last);
  // The logarithms of the used values, taken once for both sums.
  double lv[nobsmx];
  i32 n = 0;
  double s = 0.0;
  for (i32 t = first; t <= last; ++t) {
    if (gr(t) && xr(t) > 0.0) {
      lv[n] = std::log(xr(t));
      s += lv[n];
      ++n;
    }
  }
  double c = 0.0;
  if (kind != 1) {
    if (n == 0) return xmiss;
    c = s / static_cast<double>(n);
  }
  double ss = 0.0;
  for (i32 j = 0; j < n; ++j) {
    double d = lv[j] - c;
    ss += d * d;
  }
  return ss;
}

double vars(sref x, i32 first, i32 last, i32 kind, i32 mode) {
  return mode == 1 ? varian(x, first, last, kind) : varlog(x, first, last, kind);
}

void change(sref x, sref z, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first - 1, last < first ? first - 2 : last);
  const auto zr = rawrng(z.v, first, last);
  if (optxin.kmode == 1) {
    for (i32 t = first; t <= last; ++t) zr(t) = xr(t) - xr(t - 1);
  } else {
    // no change from a zero (a forced or rounded value set to zero): the
    // ratio is missing, not infinite
    const auto gr = rawrng(goodob.lgood, first, last);
    for (i32 t = first; t <= last; ++t)
      zr(t) = gr(t) && !dpeq(xr(t - 1), 0.0) ? (xr(t) - xr(t - 1)) / xr(t - 1) : xmiss;
  }
}

void divgud(sref z, sref x, sref y, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t) z(t) = goodob.lgood(t) ? x(t) / y(t) : xmiss;
}

void chkzro(sref x, sref a, sref b, sref c, sref d, i32 first, i32 last, i32 skip) {
  for (i32 t = first; t <= last; ++t) {
    if (!goodob.lgood(t)) continue;
    bool bad = x(t) <= 0.0 || a(t) <= 0.0 || d(t) <= 0.0 || skip != 0;
    if (frccmn.kfrc > 0 && b(t) <= 0.0) bad = true;
    if (frccmn.lrnd && c(t) <= 0.0) bad = true;
    if (bad) goodob.lgood(t) = false;
  }
}

bool issame(sref x, i32 first, i32 last) {
  if (first >= last) return true;
  double x0 = x(first);
  for (i32 t = first + 1; t <= last; ++t)
    if (goodob.lgood(t) && !dpeq(x(t), x0)) return false;
  return true;
}

bool isfals(lref flags, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t)
    if (!flags(t)) return true;
  return false;
}

void setmv(sref x, lref flags, double v, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t)
    if (flags(t)) x(t) = v;
}

double round(double x) {
  double c = ceilng(x);
  double xm = x - 0.5;
  // Adding 0.0 turns a negative zero (from -0.5 < x < 0) into zero, so a
  // rounded value never prints as "-0".
  if (ceilng(xm) == c || ceilng(xm) == xm) return c + 0.0;
  return c - 1.0 + 0.0;
}

namespace {

// Ascending quicksort of x(1..n) (y permuted along when withy): partition
// about the median of the first, last and a pseudo-randomly placed middle
// element; the shorter part is sorted first, the longer one stacked; short
// parts are finished by straight insertion.
void qsort1(sref x, sref y, i32 n, bool withy) {
  if (n <= 1) return;
  farr<i32, 1, 21> il{};
  farr<i32, 1, 21> iu{};
  double r = 0.375;
  i32 m = 1;
  i32 i = 1;
  i32 j = n;
  i32 k = 0;
  i32 l = 0;
  auto swp = [&](i32 a, i32 b) {
    double tx = x(a);
    x(a) = x(b);
    x(b) = tx;
    if (withy) {
      double ty = y(a);
      y(a) = y(b);
      y(b) = ty;
    }
  };
  // The states of the sort: 20 start of a segment, 30 partition, 60 pop,
  // 70 segment test, 80 insertion.
  int state = 20;
  for (;;) {
    switch (state) {
      case 20:
        if (i == j) {
          state = 60;
          break;
        }
        if (r <= 0.5898437) {
          r += 0.0390625;
        } else {
          r -= 0.21875;
        }
        state = 30;
        break;
      case 30: {
        k = i;
        i32 ij = i + static_cast<i32>(static_cast<double>(j - i) * r);
        if (x(i) > x(ij)) swp(i, ij);
        l = j;
        if (x(j) < x(ij)) {
          swp(j, ij);
          if (x(i) > x(ij)) swp(i, ij);
        }
        double t = x(ij);
        for (;;) {
          do {
            --l;
          } while (x(l) > t);
          do {
            ++k;
          } while (x(k) < t);
          if (k > l) break;
          swp(k, l);
        }
        if (m > 21) interr("sort partition stack exhausted");
        if (l - i > j - k) {
          il(m) = i;
          iu(m) = l;
          i = k;
        } else {
          il(m) = k;
          iu(m) = j;
          j = l;
        }
        ++m;
        state = 70;
        break;
      }
      case 60:
        --m;
        if (m == 0) return;
        i = il(m);
        j = iu(m);
        state = 70;
        break;
      case 70:
        if (j - i >= 1) {
          state = 30;
          break;
        }
        if (i == 1) {
          state = 20;
          break;
        }
        --i;
        state = 80;
        break;
      case 80:
        // Straight insertion over i+1 .. j; the element before i is a lower
        // bound of the segment, so the inner scan needs no end test.
        for (;;) {
          ++i;
          if (i == j) break;
          double t = x(i + 1);
          if (x(i) <= t) continue;
          double ty = withy ? y(i + 1) : 0.0;
          i32 kk = i;
          do {
            x(kk + 1) = x(kk);
            if (withy) y(kk + 1) = y(kk);
            --kk;
          } while (t < x(kk));
          x(kk + 1) = t;
          if (withy) y(kk + 1) = ty;
        }
        state = 60;
        break;
      default:
        return;
    }
  }
}

}  // namespace

void ssort(sref x, sref y, i32 n, i32 kode) {
  bool withy = kode == 2 || kode == -2;
  if (kode > 0) {
    qsort1(x, y, n, withy);
    return;
  }
  for (i32 k = 1; k <= n; ++k) x(k) = -x(k);
  qsort1(x, y, n, withy);
  for (i32 k = 1; k <= n; ++k) x(k) = -x(k);
}

void avedur(sref x, i32 first, i32 last, double& adr) {
  // A run is a maximal sequence of rises or of falls; a zero change goes on
  // with the current run, and zero changes before the first rise or fall
  // belong to the run that rise or fall opens.
  i32 runs = 0;
  int dir = 0;  // +1 rising, -1 falling, 0 no direction yet
  for (i32 t = first; t <= last - 1; ++t) {
    double d = x(t + 1) - x(t);
    int s = d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
    if (s == 0) continue;
    if (s != dir) {
      ++runs;
      dir = s;
    }
  }
  if (runs == 0) runs = 1;
  adr = static_cast<double>(last - first) / static_cast<double>(runs);
}

void forcst(sref sf, i32 first, i32 last, i32 lastf, i32 period, i32 n, double b, double g) {
  if (period < 1 || n < 1) return;
  if (g != 1.0) b = b * (g - 1.0) / (std::pow(g, n) - 1.0);
  farr<double, 1, nyrmx> w{};  // one weight per year
  if (n > nyrmx) n = nyrmx;
  for (i32 j = 1; j <= n; ++j) w(j) = b * std::pow(g, n - j);
  // The factors are extended no further than the series array reaches.
  if (lastf > sf.v.hi) lastf = sf.v.hi;
  for (i32 h = last + 1; h <= lastf; ++h) {
    double s = sf(h - period);
    for (i32 j = 1; j <= n; ++j) s += w(j) * (sf(h - j * period) - sf(h - (j + 1) * period));
    sf(h) = s;
  }
  for (i32 h = first - 1; h >= 1; --h) {
    double s = sf(h + period);
    for (i32 j = 1; j <= n; ++j) s += w(j) * (sf(h + j * period) - sf(h + (j + 1) * period));
    sf(h) = s;
  }
}

}  // namespace tvka
