// Spectrum estimators: the autoregressive spectrum and the periodogram of a
// segment of a series, in decibels on the fixed grid of 61 frequencies, and
// the preparation of the data analysed (base-10 logarithm, differencing).
//
// Segments are positions first .. last (inclusive) of a series array
// indexed from 1.  A spectrum is 61 values, 10 log10 of the power, one per
// grid point.  The vector helpers take any array indexed from 1 with
// operator()(int), as util/vecs.h does (an farr, an fvec window).
//
// The estimators only compute: the drivers (spectra/spcdrv.h) choose the
// series, the segment and the options, and report what an estimator could
// not do.  Nothing is allocated per call: the work arrays live on the
// stack, and the fixed trigonometry (sptab) is a table built with the program.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "util/base.h"
#include "util/farr.h"
#include "util/limits.h"

namespace tvka {

// Points of the frequency grid, and so of a spectrum.
constexpr i32 nfrq = 61;
using spc61 = farr<double, 1, nfrq>;
// A series the estimators analyse: one year-aligned series array.
using spcsrs = farr<double, 1, nobsmx>;
// Autocovariances the AR spectrum uses at most (lags 0 .. 60).
constexpr i32 nspacf = 61;
using spcacf = farr<double, 1, nspacf>;
// AR coefficients the Levinson-Durbin recursion holds.
constexpr i32 nspar = 100;
using spcar = farr<double, 1, nspar>;

// The truncated constants of the estimators (not full double precision).
constexpr double sppi = 3.141592654;
constexpr double sp2pi = 6.283185308;
// The recursion stops when the prediction error variance falls below this
// fraction of the lag-0 autocovariance.
constexpr double spvflr = 1.0e-5;

// What an estimator could not do.  The spectrum it was to fill is left
// unchanged whenever the result is not spcok.
enum spcsta : i32 {
  spcok = 0,   // the spectrum was estimated
  spcnst = 1,  // the segment is constant: its lag-0 autocovariance is 0
  spczro = 2,  // the power is zero or infinite at a grid point, so it has
               // no value in decibels
  spcsht = 3   // the segment holds no observation (last < first)
};

// The frequency grid in cycles per observation: (j-1)/120 at points 1..60
// and 0.5 at point 61, with the trading-day frequency and its two
// neighbours (1/120 either side) written over points 42..44 (0.3482) and
// 52..54 (0.432) for period 12, and over points 5..7 (0.0446) and 11..13
// (0.0893) for any other period.
void mkfrq(i32 period, spc61& frq);

// AR spectrum of x(first..last): mean removed, tapered when tapr > 0,
// Yule-Walker AR model fitted by Levinson-Durbin with the order of spgord,
// power v/|1 + sum a(j) e^{-i 2 pi f j}|^2, spec = 10 log10 |power|.  x is
// not modified.  ok (set by the caller beforehand) is cleared when the
// result is not spcok; spec is then unchanged.
i32 spgrh(const spcsrs& x, spc61& spec, const spc61& frq, double tapr, i32 first, i32 last,
          i32 period, i32 mxar, bool& ok);
// The AR order spgrh fits to a segment of n observations: mxar, or
// period*30/12 when mxar is notset, capped at n - 1.
i32 spgord(i32 n, i32 period, i32 mxar);

// Periodogram of x(first..last): 10 log10((cs/sqrt n)^2 + (sn/sqrt n)^2)
// with cs, sn the sums of x(first+t) cos and sin (t 2 pi f), t = 0..n-1;
// no mean removal, no taper.  ok and spec as for spgrh.
i32 spgrh2(const spcsrs& x, spc61& spec, const spc61& frq, i32 first, i32 last, bool& ok);

// The arguments of the AR spectrum (lag j) and of the periodogram (time t)
// at frequency f: one expression each, for the tables (tools/sptgen.cpp)
// and the direct calls of the estimators.
inline double ararg(double f, i32 j) { return 2.0 * static_cast<double>(j) * (f * sppi); }
inline double pgarg(double f, i32 t) { return static_cast<double>(t) * sp2pi * f; }

// The fixed trigonometry of the estimators on one grid of mkfrq, so that
// no spectrum evaluates a cosine or sine: arcos and arsin of the AR
// spectrum's argument ararg at lag j and grid point l, pgcos and pgsin of
// the periodogram's pgarg at time t.  The two tables (sptrgs, the grids of
// period 12 and of any other period) are constants of the program, written
// at build time by tools/sptgen.cpp with the same expressions and the same
// libm calls as the estimators', so every value has the same bits; a
// process reads only the pages of what it uses.
struct sptrg {
  // AR lags the table holds (all of them).
  static constexpr i32 nlag = nspacf - 1;
  const spc61& grid() const { return frq; }
  double arcos(i32 l, i32 j) const { return arc[j - 1][l - 1]; }
  double arsin(i32 l, i32 j) const { return ars[j - 1][l - 1]; }
  // Lag j's cosines (sines) at points 1..61, from index 0.
  const double* arcos(i32 j) const { return arc[j - 1]; }
  const double* arsin(i32 j) const { return ars[j - 1]; }
  // Row t (0 .. nobsmx-1) of the periodogram's cosines (sines) at points
  // 1..61, from index 0.
  const double* pgcos(i32 t) const { return pgc[t]; }
  const double* pgsin(i32 t) const { return pgs[t]; }

  spc61 frq;
  double arc[nlag][nfrq];
  double ars[nlag][nfrq];
  double pgc[nobsmx][nfrq];
  double pgs[nobsmx][nfrq];
};
// The tables of mkfrq(12) and mkfrq(4), in that order.
extern const sptrg sptrgs[2];

// The table of frq's grid, when frq is bit for bit a grid of mkfrq and p
// and n are within the table's bounds (p <= sptrg::nlag, n <= nobsmx);
// nullptr otherwise (the estimators then call cos and sin).
const sptrg* sptab(const spc61& frq, i32 p, i32 n);

// Levinson-Durbin recursion on the autocovariances c(1..m) (lags 0..m-1):
// AR coefficients a(1..m-1) in the convention 1 + sum a(j) B^j, order
// m - 1 always (the coefficients past an order at which the prediction
// error variance fell below 1e-5 of c(1) stay 0), innovation variance var
// of the last order fitted.  first and last name the segment the
// autocovariances come from; the recursion does not use them.  m is at
// most 61 (the autocovariances held).
void sicp2(const spcacf& c, i32 m, i32 first, i32 last, spcar& a, i32& order, double& var);

// Sum of x(first..last); 0 when last < first.
template <class X>
inline double sumf(X&& x, i32 first, i32 last) {
  double s = 0.0;
  for (i32 t = first; t <= last; ++t) s += x(t);
  return s;
}

// mean = sum x(first..last) / n (n given by the caller, above 0),
// subtracted from x(first..last) in place.
template <class X>
inline void smeadl(X&& x, i32 first, i32 last, i32 n, double& mean) {
  mean = sumf(x, first, last) / static_cast<double>(n);
  for (i32 t = first; t <= last; ++t) x(t) = x(t) - mean;
}

// Multiplies x(first..last) by a split cosine bell with taper fraction
// frac (0 < frac <= 1): the k-th value (k = 0..N-1, e = (k+0.5)/N) by
// (1 - cos(2 pi e/frac))/2 when e < frac/2, by (1 - cos(2 pi (1-e)/frac))/2
// when e > 1 - frac/2, else by 1.
template <class X>
inline void taper(X&& x, i32 first, i32 last, double frac) {
  const i32 nn = last - first + 1;
  for (i32 k = 0; k < nn; ++k) {
    const double e = (static_cast<double>(k) + 0.5) / static_cast<double>(nn);
    double w = 1.0;
    if (e < frac / 2.0)
      w = (1.0 - std::cos(sp2pi * e / frac)) / 2.0;
    else if (e > 1.0 - frac / 2.0)
      w = (1.0 - std::cos(sp2pi * (1.0 - e) / frac)) / 2.0;
    x(first + k) = w * x(first + k);
  }
}

// The sums s[q] = sum_{t=first..last-k-q} x(t+k+q) y(t) of the nb lags
// k..k+nb-1, side by side, so that the CPU overlaps their additions (and
// pairs them); each sum still adds its terms from t = first on, one by
// one, as a lag alone would (the shorter lags' last terms come after the
// common range), so every value has the same bits.
template <i32 nb, class X, class Y>
inline void lagblk(X&& x, Y&& y, i32 first, i32 last, i32 k, double* s) {
  double a[nb];  // local, so that the sums stay in registers
  for (i32 q = 0; q < nb; ++q) a[q] = 0.0;
  i32 t = first;
  for (; t <= last - k - (nb - 1); ++t) {
    const double yt = y(t);
    // x(t+k) .. x(t+k+nb-1) of one array: both ends checked
    const double* xp = &x(t + k);
    static_cast<void>(x(t + k + nb - 1));
    for (i32 q = 0; q < nb; ++q) a[q] += xp[q] * yt;
  }
  for (i32 q = 0; q < nb - 1; ++q)
    for (i32 u = t; u <= last - k - q; ++u) a[q] += x(u + k + q) * y(u);
  for (i32 q = 0; q < nb; ++q) s[q] = a[q];
}

// c(k+1) = (1/n) sum_{t=first..last-k} x(t+k) y(t) for k = 0..nlag-1 (n
// above 0); 0 for a lag whose range is empty.  Eight lags at a time, then
// four, then one by one (see lagblk: the same bits as one lag at a time).
template <class X, class Y, class C>
inline void crosco(X&& x, Y&& y, i32 first, i32 last, i32 n, C&& c, i32 nlag) {
  const double rn = static_cast<double>(n);
  double s[8];
  i32 k = 0;
  for (; k + 7 < nlag; k += 8) {
    lagblk<8>(x, y, first, last, k, s);
    for (i32 q = 0; q < 8; ++q) c(k + q + 1) = s[q] / rn;
  }
  for (; k + 3 < nlag; k += 4) {
    lagblk<4>(x, y, first, last, k, s);
    for (i32 q = 0; q < 4; ++q) c(k + q + 1) = s[q] / rn;
  }
  for (; k < nlag; ++k) {
    double s1 = 0.0;
    for (i32 t = first; t <= last - k; ++t) s1 += x(t + k) * y(t);
    c(k + 1) = s1 / rn;
  }
}

// Removes the mean of x(first..last) (divisor n), tapers it when tapr > 0,
// and returns in c(1..nlag) the autocovariances of lags 0..nlag-1 with
// divisor n; clears ok when the lag-0 value is exactly 0.
template <class X, class C>
inline void sautco(X&& x, C&& c, i32 first, i32 last, i32 n, i32 nlag, double tapr, bool& ok) {
  double mean = 0.0;
  smeadl(x, first, last, n, mean);
  if (tapr > 0.0) taper(x, first, last, tapr);
  crosco(x, x, first, last, n, c, nlag);
  if (c(1) == 0.0) ok = false;
}

// dst(first..last) = log10(src) when lg, else src (src may be dst); then
// nd differencing passes, pass j replacing dst(k) by dst(k) - dst(k-1) for
// k = last down to first + j; newfirst = first + nd (first when nd <= 0).
// With lg every src(first..last) must be positive (the drivers test it).
template <class S, class D>
inline void gendff(S&& src, i32 first, i32 last, D&& dst, i32& newfirst, bool lg, i32 nd) {
  for (i32 t = first; t <= last; ++t) dst(t) = lg ? std::log10(src(t)) : src(t);
  for (i32 j = 1; j <= nd; ++j)
    for (i32 k = last; k >= first + j; --k) dst(k) = dst(k) - dst(k - 1);
  newfirst = nd > 0 ? first + nd : first;
}

}  // namespace tvka
