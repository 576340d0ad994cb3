/*
 * Pulls estimated seasonal factors toward a neutral value or toward their neighbours, by an amount
 * that depends on their estimated noise. shrink measures the scatter of the SI ratios about the
 * factors, scales it by shkvf to the variance left after filtering, and passes that to glbshk or
 * locshk. Both work on copies, so factors already rewritten do not influence later ones. The span
 * limits come from foscmn, which must be set beforehand.
 */
#include "filters/shrink.h"

#include <cmath>

#include "filters/srsops.h"
#include "records/spec.h"

namespace tvka {

namespace {

// Lengths m of the 3 x m seasonal filters by keyword number 1 .. 5.
constexpr i32 llnt[5] = {1, 3, 5, 9, 15};

}  // namespace

double lkshnk(double a, double b, double v) {
  const double d = a - b;
  return std::exp(-(d * d) / (2.0 * v)) / std::sqrt(2.0 * 3.141592654 * v);
}

double shkvf(i32 filter, i32 period) {
  if (filter == 7) return 1.0 / 3.0;
  if (filter >= 1 && filter <= 5) {
    const i32 m = llnt[filter - 1];
    if (m == 1) return 10.0 / 9.0;
    const double dm = 3.0 * static_cast<double>(m);
    // Times 3m, the weights are 1, 2, then m - 2 threes, then 2, 1, so their squares sum to 10 +
    // 9(m - 2). For m = 5 this gives 37 / 225 = 0.164.
    return (10.0 + 9.0 * static_cast<double>(m - 2)) / (dm * dm);
  }
  // The stable filter has no length in the table: it is the mean of the
  // period's values, whose squared weights sum to 1 / n.
  double s = 0.0;
  i32 np = 0;
  for (i32 c = 1; c <= period; ++c) {
    i32 n = 0;
    for (i32 t = foscmn.pos1ob; t <= foscmn.posffc; ++t)
      if (calper(t, period) == c) ++n;
    if (n > 0) {
      s += 1.0 / static_cast<double>(n);
      ++np;
    }
  }
  return np > 0 ? s / static_cast<double>(np) : 0.0;
}

void shrink(const srs840& si, srs840& sf, i32 filter, i32 kind, i32 mode, i32 period) {
  if (period < 2) return;
  const i32 p0 = foscmn.posfob;
  const i32 p1 = foscmn.poslob;
  double s2 = 0.0;
  if (kind == 1) {
    for (i32 c = 1; c <= period; ++c) {
      double s = 0.0;
      i32 n = 0;
      // Starts at the first position of calendar period c in the span: if p0 falls in period 4 of
      // 12, c = 2 starts at p0 + 10.
      for (i32 t = p0 + (c - calper(p0, period) + period) % period; t <= p1; t += period) {
        const double d = si(t) - sf(t);
        s += d * d;
        ++n;
      }
      if (n > 1) s2 += s / static_cast<double>(n - 1);
    }
    s2 /= static_cast<double>(period);
  } else {
    double s = 0.0;
    for (i32 t = p0; t <= p1; ++t) {
      const double d = si(t) - sf(t);
      s += d * d;
    }
    const i32 n = p1 - p0 + 1;
    // One degree of freedom is lost per calendar period. With no more values than periods s2 stays
    // 0, and the shrinkage then changes nothing.
    if (n > period) s2 = s / static_cast<double>(n - period);
  }
  const double v = s2 * shkvf(filter, period);
  if (kind == 1)
    glbshk(sf, v, period, mode);
  else
    locshk(sf, v, period);
}

void glbshk(srs840& sf, double v, i32 period, i32 mode) {
  // The negated test also stops a NaN variance. Below four periods wmax would be zero or negative.
  if (!(v > 0.0) || period < 4) return;
  const double b = mode == mdadd ? 0.0 : 1.0;
  const i32 p1ob = foscmn.pos1ob;
  const i32 pfob = foscmn.posfob;
  const i32 plob = foscmn.poslob;
  const i32 pffc = foscmn.posffc;
  static srs840 wv;
  static farr<double, 1, nobsmx / 4> wy;  // weight of each year (quarterly years at most)
  const i32 ys = period * ((pfob - 1) / period) + 1;
  const i32 ye = period * ((plob - 1) / period) + period;
  // Each year's spread needs all its periods, so partial end years are completed from factors
  // outside the span or, where none are held, from the adjacent year.
  for (i32 p = ys; p < pfob; ++p) wv(p) = p >= p1ob ? sf(p) : sf(p + period);
  for (i32 p = pfob; p <= plob; ++p) wv(p) = sf(p);
  for (i32 p = plob + 1; p <= ye; ++p) wv(p) = p <= pffc ? sf(p) : sf(p - period);

  const double dp1 = static_cast<double>(period - 1);
  const double wmax = static_cast<double>(period - 3) / dp1;
  for (i32 u = ys; u <= ye; u += period) {
    double s = 0.0;
    for (i32 k = 0; k < period; ++k) {
      const double d = wv(u + k) - b;
      s += d * d;
    }
    // The spread less the noise estimates the true seasonal variance, cut off at 0. For monthly
    // data with spread 0.004 and v = 0.001, a is 0.003 and w is 9/11 * 0.25 = 0.205, so a factor
    // of 1.10 becomes about 1.08.
    double a = s / dp1 - v;
    if (a < 0.0) a = 0.0;
    wy((u - 1) / period + 1) = wmax * v / (a + v);
  }
  for (i32 t = pfob; t <= plob; ++t) {
    const double w = wy((t - 1) / period + 1);
    sf(t) = b + (1.0 - w) * (sf(t) - b);
  }
}

void locshk(srs840& sf, double v, i32 period) {
  if (!(v > 0.0) || period < 2) return;
  const i32 h = period / 2;
  const i32 pfob = foscmn.posfob;
  const i32 plob = foscmn.poslob;
  const i32 pffc = foscmn.posffc;
  static srs840 f;
  for (i32 p = 1; p <= pffc; ++p) f(p) = sf(p);
  // A neighbour before the span takes the factor one year later; one past
  // the last factor held (the forecasts' end) the factor one year earlier.
  auto at = [&](i32 q) {
    if (q < pfob) q += period;
    if (q > pffc) q -= period;
    return f(q);
  };

  farr2<double, 1, 12, 1, 12> m{};
  farr<i32, 1, 12> nr{};
  farr<double, 1, 12> row{};
  // Starting h positions in keeps the earliest neighbour, i - h, inside the span, so no row relies
  // on a factor borrowed from a year later.
  for (i32 i = pfob + h; i <= plob; ++i) {
    double s = 0.0;
    for (i32 j = 1; j <= period; ++j) {
      row(j) = lkshnk(f(i), at(i - h + j - 1), v);
      s += row(j);
    }
    const i32 c = calper(i, period);
    // Dividing by s makes each row sum to 1, so the averaged rows do too; the constant in lkshnk
    // cancels.
    for (i32 j = 1; j <= period; ++j) m(c, j) += row(j) / s;
    nr(c) += 1;
  }
  for (i32 c = 1; c <= period; ++c)
    if (nr(c) > 0)
      for (i32 j = 1; j <= period; ++j) m(c, j) /= static_cast<double>(nr(c));

  // Every year of a calendar period gets the same averaged weights. For period 12 they cover lags
  // -6 to 5, with the factor itself at column 7.
  for (i32 t = pfob; t <= plob; ++t) {
    const i32 c = calper(t, period);
    if (nr(c) == 0) continue;  // no row of this period: left as it is
    double s = 0.0;
    for (i32 k = -h; k <= h - 1; ++k) s += m(c, k + h + 1) * at(t + k);
    sf(t) = s;
  }
}

}  // namespace tvka
