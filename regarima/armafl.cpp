#include "regarima/armafl.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The SSE2 paths of rataxs and ratlgb, where the target has SSE2 and the
// build does not ask for the portable fallbacks (TVKA_PORTABLE): the
// scalar loops, the path of a target without SSE2, give the same bits.
#if defined(__SSE2__) && !defined(TVKA_PORTABLE)
#define TVKA_ARMAFL_SSE2
#include <emmintrin.h>
#endif
// And four at a time where the processor has AVX2 (cpuavx): the same
// products, sums and masks again.
#if defined(TVKA_ARMAFL_SSE2) && defined(__x86_64__) && defined(__GNUC__)
#define TVKA_ARMAFL_AVX2
#include <immintrin.h>
#endif

#include "regarima/roots.h"
#include "util/blas.h"
#include "util/chol.h"
#include "util/packed.h"
#include "util/xty.h"

namespace tvka {

namespace {

// The model's operator arrays as the filters take them.
fvec<const double> mcof() { return cmdldt.oprcof.view(); }
fvec<const i32> mlag() { return cmdl.oprlag.view(); }
fvec<const i32> mptr() { return cmdl.oprptr.view(); }

// Factor ranges of the three operator types.
i32 ftyp0(i32 type) { return cmdl.typopr(type - 1); }
i32 ftyp1(i32 type) { return cmdl.typopr(type) - 1; }

// Products smaller than this are left out of the recursions of ratpos, so
// that a long power series of a factor near the unit circle never
// underflows into denormal arithmetic.
constexpr double rattny = 1.0e-150;

// The sum of x[i incx] y[i incy] over i < n, the products added one by one
// to a sum from 0 in the order of i: the order of the reference BLAS dot
// product, so the same bits as ddot.
double sdot(i32 n, const double* x, i32 incx, const double* y, i32 incy) {
  double s = 0.0;
  for (i32 i = 0; i < n; ++i) s += x[static_cast<long>(i) * incx] * y[static_cast<long>(i) * incy];
  return s;
}

}  // namespace

namespace {

// One factor's pass of arflt on plain pointers (x1[j - 1] is x(j)), with
// d[k] = lag(k) lmul between 1 and bigl: x(j) = x(j + bigl) - sum c(k)
// x(j + bigl - d(k)), j = 1..n.  Element j reads only elements from j on,
// which no earlier element writes, so a chunk of elements takes the terms
// coefficient by coefficient into a buffer before it is stored, each
// element subtracting its terms in the order of the coefficients.
void arfast(const double* c, const i32* lg, i32 nk, i32 lmul, i32 bigl, i32 n, double* x1) {
  constexpr i32 chunk = 256;
  double v[chunk];
  for (i32 j0 = 0; j0 < n; j0 += chunk) {
    const i32 len = n - j0 < chunk ? n - j0 : chunk;
    double* x = x1 + j0;
    for (i32 j = 0; j < len; ++j) v[j] = x[j + bigl];
    for (i32 k = 0; k < nk; ++k) {
      const double ck = c[k];
      const double* src = x + (bigl - lg[k] * lmul);
      for (i32 j = 0; j < len; ++j) v[j] -= ck * src[j];
    }
    for (i32 j = 0; j < len; ++j) x[j] = v[j];
  }
}

// y(1..n) = x(1..n) for windows that do not overlap, after a check that
// both hold the elements: the copy of dcopy with unit strides, without the
// call.
void vcopy(i32 n, fvec<const double> x, fvec<double> y) {
  if (n < 1) return;
  std::memcpy(y.elems(n), x.elems(n), sizeof(double) * static_cast<std::size_t>(n));
}

// Moves x(1..n) to x(1 + by .. n + by), after a check that they lie in
// the window.
void shift(fvec<double> x, i32 n, i32 by) {
  if (n < 1) return;
  double* x1 = x.elems(static_cast<long long>(n) + by);
  std::memmove(x1 + by, x1, sizeof(double) * static_cast<std::size_t>(n));
}

}  // namespace

void arflt(i32& nelt, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr,
           i32 first, i32 last, fvec<double> x, i32 lmul) {
  for (i32 f = first; f <= last; ++f) {
    const i32 k0 = ptr(f - 1);
    const i32 k1 = ptr(f) - 1;
    if (k1 < k0) continue;
    const i32 bigl = lags(k1) * lmul;
    const i32 n0 = nelt;
    nelt -= bigl;
    if (nelt < 0) nelt = 0;
    bool fast = nelt >= 1 && lmul >= 1 && x.lo <= 1 && n0 <= x.hi && k0 >= coef.lo &&
                k1 <= coef.hi && k0 >= lags.lo && k1 <= lags.hi;
    for (i32 k = k0; fast && k <= k1; ++k) {
      const i32 d = lags.p[k - lags.lo];
      fast = d >= 1 && d * lmul <= bigl;
    }
    if (fast) {
      arfast(coef.p + (k0 - coef.lo), lags.p + (k0 - lags.lo), k1 - k0 + 1, lmul, bigl, nelt,
             x.p + (1 - x.lo));
      continue;
    }
    for (i32 j = 1; j <= nelt; ++j) {
      double v = x(j + bigl);
      for (i32 k = k0; k <= k1; ++k) v -= coef(k) * x(j + bigl - lags(k) * lmul);
      x(j) = v;
    }
  }
}

void mltpos(i32 nin, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr,
            i32 first, i32 last, i32 nout, fvec<double> w, i32 lmul) {
  bool firstf = true;
  auto& nw = armawk.mltw;
  for (i32 f = first; f <= last; ++f) {
    const i32 k0 = ptr(f - 1);
    const i32 k1 = ptr(f) - 1;
    if (k1 < k0) continue;
    for (i32 j = 1; j <= nout; ++j) {
      double v = firstf ? (j <= nin ? w(j) : 0.0) : w(j);
      for (i32 k = k0; k <= k1; ++k) {
        const i32 jl = j - lags(k) * lmul;
        if (jl >= 1 && (!firstf || jl <= nin)) v -= coef(k) * w(jl);
      }
      nw(j) = v;
    }
    for (i32 j = 1; j <= nout; ++j) w(j) = nw(j);
    firstf = false;
  }
  if (firstf)
    for (i32 j = nin + 1; j <= nout; ++j) w(j) = 0.0;
}

namespace {

// Whether the windows hold every element that one factor's pass reads or
// writes: coefficients and lags k0 .. k1, every lag positive, and w from 1
// to n.  The passes below then run on plain pointers, with the same
// arithmetic in the same order; otherwise on the checked windows.
bool fitsw(fvec<const double> coef, fvec<const i32> lags, i32 k0, i32 k1, fvec<double> w, i32 n,
           i32 lmul) {
  if (k0 < coef.lo || k1 > coef.hi || k0 < lags.lo || k1 > lags.hi) return false;
  if (w.lo > 1 || n > w.hi || lmul < 1) return false;
  for (i32 k = k0; k <= k1; ++k)
    if (lags.p[k - lags.lo] < 1) return false;
  return true;
}

}  // namespace

namespace {

// The smallest lag of one factor's coefficients c .. c + nk - 1, times lmul.
i32 mindst(const i32* lg, i32 nk, i32 lmul) {
  i32 d = lg[0];
  for (i32 k = 1; k < nk; ++k) d = lg[k] < d ? lg[k] : d;
  return d * lmul;
}

// dst[j] += c src[j] where |src[j]| > rattny, j = 0, 1, .. n - 1 in turn;
// src may be dst - d for a d of 2 or more (every element read is final
// before it is read, two at a time too).  Each element gets the same
// product and sum as in the one-by-one recursion, a mask selecting the sum
// or the old value, so the loop runs two elements at a time.  The mask is
// |src[j]| > rattny as a vector compare (false for a NaN, as the scalar
// test is); without SSE2 it is the test on the bits: with a = |src[j]|'s
// bits, a > rattny's bits and a <= infinity's bits (not a NaN), each by the
// sign of a difference.
#ifdef TVKA_ARMAFL_AVX2
// rataxs four elements at a time while four fit, src at least four
// elements before dst (or after it); the elements done.
__attribute__((target("avx2"))) i32 rataxw(i32 n, double c, const double* src, double* dst) {
  const __m256d cv = _mm256_set1_pd(c);
  const __m256d tv = _mm256_set1_pd(rattny);
  const __m256d mgv = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  i32 j = 0;
  for (; j + 4 <= n; j += 4) {
    const __m256d wv = _mm256_loadu_pd(src + j);
    const __m256d dv = _mm256_loadu_pd(dst + j);
    const __m256d m = _mm256_cmp_pd(_mm256_and_pd(wv, mgv), tv, _CMP_GT_OQ);
    const __m256d sv = _mm256_add_pd(dv, _mm256_mul_pd(cv, wv));
    _mm256_storeu_pd(dst + j, _mm256_blendv_pd(dv, sv, m));
  }
  return j;
}

// ratlgb four elements at a time while four fit, d at least 4; the
// elements left (j from n - 1 down: the next j).
__attribute__((target("avx2"))) i32 ratlgw(i32 n, double c, i32 d, double* w) {
  const __m256d cv = _mm256_set1_pd(c);
  i32 j = n - 1;
  for (; j >= 3; j -= 4) {
    const __m256d sv = _mm256_loadu_pd(w + (j - 3 + d));
    _mm256_storeu_pd(w + (j - 3), _mm256_add_pd(_mm256_loadu_pd(w + (j - 3)), _mm256_mul_pd(cv, sv)));
  }
  return j;
}
#endif

void rataxs(i32 n, double c, const double* src, double* dst) {
  i32 j = 0;
#ifdef TVKA_ARMAFL_AVX2
  {
    const auto gap = reinterpret_cast<std::uintptr_t>(dst) - reinterpret_cast<std::uintptr_t>(src);
    const bool after = reinterpret_cast<std::uintptr_t>(src) >= reinterpret_cast<std::uintptr_t>(dst);
    if (cpuavx() && (after || gap >= 4 * sizeof(double))) j = rataxw(n, c, src, dst);
  }
#endif
#ifdef TVKA_ARMAFL_SSE2
  const __m128d cv = _mm_set1_pd(c);
  const __m128d tv = _mm_set1_pd(rattny);
  const __m128d mgv = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  for (; j + 2 <= n; j += 2) {
    const __m128d wv = _mm_loadu_pd(src + j);
    const __m128d dv = _mm_loadu_pd(dst + j);
    const __m128d m = _mm_cmpgt_pd(_mm_and_pd(wv, mgv), tv);
    const __m128d sv = _mm_add_pd(dv, _mm_mul_pd(cv, wv));
    _mm_storeu_pd(dst + j, _mm_or_pd(_mm_and_pd(m, sv), _mm_andnot_pd(m, dv)));
  }
#endif
  using u64 = std::uint64_t;
  constexpr u64 tb = std::bit_cast<u64>(rattny);
  constexpr u64 ib = std::bit_cast<u64>(std::numeric_limits<double>::infinity());
  constexpr u64 mag = ~(u64{1} << 63);
  for (; j < n; ++j) {
    const double wv = src[j];
    const u64 a = std::bit_cast<u64>(wv) & mag;
    const u64 m = 0 - (((tb - a) & ~(ib - a)) >> 63);
    const u64 v = std::bit_cast<u64>(dst[j]);
    const u64 s = std::bit_cast<u64>(dst[j] + c * wv);
    dst[j] = std::bit_cast<double>((s & m) | (v & ~m));
  }
}

// dst[j] += c src[j], j < n; the two ranges do not overlap.
void rataxp(i32 n, double c, const double* __restrict src, double* __restrict dst) {
  for (i32 j = 0; j < n; ++j) dst[j] += c * src[j];
}

// w[j] += c w[j + d] for j = n - 1 down to 0, d at least 2, so that each
// element read is final, two at a time too.
void ratlgb(i32 n, double c, i32 d, double* w) {
  i32 j = n - 1;
#ifdef TVKA_ARMAFL_AVX2
  if (cpuavx() && d >= 4) j = ratlgw(n, c, d, w);
#endif
#ifdef TVKA_ARMAFL_SSE2
  const __m128d cv = _mm_set1_pd(c);
  for (; j >= 1; j -= 2) {
    const __m128d sv = _mm_loadu_pd(w + (j - 1 + d));
    _mm_storeu_pd(w + (j - 1), _mm_add_pd(_mm_loadu_pd(w + (j - 1)), _mm_mul_pd(cv, sv)));
  }
#endif
  for (; j >= 0; --j) w[j] += c * w[j + d];
}

// v plus element i's terms of one factor in the order of its coefficients,
// each product left out when the coefficient or w(i - lag) is tiny.
inline double ratsum(double v, const double* c, const i32* lg, i32 nk, i32 lmul, i32 i,
                     const double* w1) {
  for (i32 k = 0; k < nk; ++k) {
    const i32 il = i - lg[k] * lmul;
    if (il < 1) continue;
    const double ck = c[k];
    const double wv = w1[il - 1];
    if (std::fabs(ck) > rattny && std::fabs(wv) > rattny) v += ck * wv;
  }
  return v;
}

// One factor's pass of ratpos on plain pointers (w1[i - 1] is w(i)), i from
// start to nout.  Each w(i) reads only w(i - d), d at least the factor's
// smallest lag dmin, so the elements of a block of dmin are independent of
// one another: a block takes the terms coefficient by coefficient, each
// element summing its terms in the order of the coefficients as the
// element-by-element recursion does.  A tiny coefficient adds nothing to
// any element and is skipped once.  One lag of 1 keeps the last element in
// a register.
void ratfwd(const double* c, const i32* lg, i32 nk, i32 lmul, i32 nin, i32 start, i32 nout,
            double* w1) {
  const i32 dmin = mindst(lg, nk, lmul);
  if (nk == 1 && dmin == 1) {
    const double ck = c[0];
    const bool cok = std::fabs(ck) > rattny;
    double prev = start >= 2 ? w1[start - 2] : 0.0;
    for (i32 i = start; i <= nout; ++i) {
      double v = (i <= nin) ? w1[i - 1] : 0.0;
      if (i >= 2 && cok && std::fabs(prev) > rattny) v += ck * prev;
      w1[i - 1] = v;
      prev = v;
    }
    return;
  }
  if (dmin == 1) {
    for (i32 i = start; i <= nout; ++i)
      w1[i - 1] = ratsum((i <= nin) ? w1[i - 1] : 0.0, c, lg, nk, lmul, i, w1);
    return;
  }
  if (nk == 1) {
    // one coefficient: one sweep, each element reading one dmin before it
    for (i32 i = (start > nin + 1 ? start : nin + 1); i <= nout; ++i) w1[i - 1] = 0.0;
    const i32 lo = start > dmin + 1 ? start : dmin + 1;
    if (std::fabs(c[0]) > rattny && lo <= nout)
      rataxs(nout - lo + 1, c[0], w1 + (lo - 1 - dmin), w1 + (lo - 1));
    return;
  }
  for (i32 b = start; b <= nout; b += dmin) {
    const i32 e = b + dmin - 1 < nout ? b + dmin - 1 : nout;
    for (i32 i = (b > nin + 1 ? b : nin + 1); i <= e; ++i) w1[i - 1] = 0.0;
    for (i32 k = 0; k < nk; ++k) {
      if (!(std::fabs(c[k]) > rattny)) continue;
      const i32 dk = lg[k] * lmul;
      const i32 lo = b > dk + 1 ? b : dk + 1;
      if (lo <= e) rataxs(e - lo + 1, c[k], w1 + (lo - 1 - dk), w1 + (lo - 1));
    }
  }
}

// One factor's pass of ratneg on plain pointers, i from top down to 1, in
// blocks of the smallest lag as ratfwd does.
void ratbwd(const double* c, const i32* lg, i32 nk, i32 lmul, i32 n, i32 top, double* w1) {
  const i32 dmin = mindst(lg, nk, lmul);
  if (nk == 1 && dmin == 1) {
    const double ck = c[0];
    double next = top + 1 <= n ? w1[top] : 0.0;
    for (i32 i = top; i >= 1; --i) {
      double v = w1[i - 1];
      if (i + 1 <= n) v += ck * next;
      w1[i - 1] = v;
      next = v;
    }
    return;
  }
  if (dmin == 1) {
    for (i32 i = top; i >= 1; --i) {
      double v = w1[i - 1];
      for (i32 k = 0; k < nk; ++k) {
        const i32 il = i + lg[k] * lmul;
        if (il <= n) v += c[k] * w1[il - 1];
      }
      w1[i - 1] = v;
    }
    return;
  }
  if (nk == 1) {
    // one coefficient: one sweep down, each element reading one dmin after it
    ratlgb(top, c[0], dmin, w1);
    return;
  }
  for (i32 e = top; e >= 1; e -= dmin) {
    const i32 b = e - dmin + 1 > 1 ? e - dmin + 1 : 1;
    for (i32 k = 0; k < nk; ++k) {
      const i32 dk = lg[k] * lmul;
      const i32 hi = e < n - dk ? e : n - dk;
      if (b <= hi) rataxp(hi - b + 1, c[k], w1 + (b - 1 + dk), w1 + (b - 1));
    }
  }
}

// A pass of one coefficient c1 at lag 1 (lmul 1) fused with the next
// factor's pass (coefficients c, lags lg, from start2), in one sweep over
// w1[0 .. nout - 1] with nin input values.  The first pass's value u(i)
// needs only u(i - 1), kept in a register, and w(i) as it came in; the
// second's needs u(i) and its own values before i, already stored.  Each
// element takes the same terms in the same order as in the two passes one
// after the other, but the second pass's work runs in the shadow of the
// first one's chain of one product and one sum per element.
void ratfus(double c1, const double* c, const i32* lg, i32 nk, i32 lmul, i32 nin, i32 start2,
            i32 nout, double* w1) {
  const bool cok = std::fabs(c1) > rattny;
  double prev = 0.0;
  if (nk == 1) {
    // one coefficient after the lag of 1 (a seasonal factor; start2 is 1);
    // a tiny one adds nothing
    const double c2 = c[0];
    const bool c2ok = std::fabs(c2) > rattny;
    const i32 d2 = lg[0] * lmul;
    for (i32 i = 1; i <= nout; ++i) {
      double u = (i <= nin) ? w1[i - 1] : 0.0;
      if (i >= 2 && cok && std::fabs(prev) > rattny) u += c1 * prev;
      prev = u;
      const i32 il = i - d2;
      if (il >= 1 && c2ok) {
        const double wv = w1[il - 1];
        if (std::fabs(wv) > rattny) u += c2 * wv;
      }
      w1[i - 1] = u;
    }
    return;
  }
  for (i32 i = 1; i <= nout; ++i) {
    double u = (i <= nin) ? w1[i - 1] : 0.0;
    if (i >= 2 && cok && std::fabs(prev) > rattny) u += c1 * prev;
    prev = u;
    w1[i - 1] = i >= start2 ? ratsum(u, c, lg, nk, lmul, i, w1) : u;
  }
}

// ratneg's form of ratfus, i from n - 1 down to 1; the second factor's
// terms from top2 down.
void ratfub(double c1, const double* c, const i32* lg, i32 nk, i32 lmul, i32 n, i32 top2,
            double* w1) {
  double next = w1[n - 1];
  for (i32 i = n - 1; i >= 1; --i) {
    double u = w1[i - 1] + c1 * next;
    next = u;
    double v = u;
    if (i <= top2) {
      for (i32 k = 0; k < nk; ++k) {
        const i32 il = i + lg[k] * lmul;
        if (il <= n) v += c[k] * w1[il - 1];
      }
    }
    w1[i - 1] = v;
  }
}

// The next factor after f with coefficients, or last + 1.
i32 nxtfac(fvec<const i32> ptr, i32 f, i32 last) {
  for (i32 g = f + 1; g <= last; ++g)
    if (ptr(g) - 1 >= ptr(g - 1)) return g;
  return last + 1;
}

}  // namespace

void ratpos(i32 nin, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr,
            i32 first, i32 last, i32 nout, fvec<double> w, i32 lmul) {
  bool applied = false;
  for (i32 f = first; f <= last; ++f) {
    const i32 k0 = ptr(f - 1);
    const i32 k1 = ptr(f) - 1;
    if (k1 < k0) continue;
    const i32 start = (k1 == k0) ? 1 : lags(k0) * lmul + 1;
    for (i32 i = nin + 1; i <= start - 1 && i <= nout; ++i) w(i) = 0.0;
    const i32 g = nxtfac(ptr, f, last);
    if (k1 == k0 && lmul == 1 && g <= last && nout >= 1 &&
        fitsw(coef, lags, k0, k1, w, nout, lmul) && lags.p[k0 - lags.lo] == 1 &&
        fitsw(coef, lags, ptr(g - 1), ptr(g) - 1, w, nout, lmul)) {
      // a lag-1 factor and the next one in one sweep (ratfus)
      const i32 g0 = ptr(g - 1), g1 = ptr(g) - 1;
      const i32 start2 = (g1 == g0) ? 1 : lags(g0) * lmul + 1;
      ratfus(coef.p[k0 - coef.lo], coef.p + (g0 - coef.lo), lags.p + (g0 - lags.lo), g1 - g0 + 1,
             lmul, nin, start2, nout, w.p + (1 - w.lo));
      f = g;
    } else if (fitsw(coef, lags, k0, k1, w, nout, lmul)) {
      ratfwd(coef.p + (k0 - coef.lo), lags.p + (k0 - lags.lo), k1 - k0 + 1, lmul, nin, start,
             nout, w.p + (1 - w.lo));
    } else {
      for (i32 i = start; i <= nout; ++i) {
        double v = (i <= nin) ? w(i) : 0.0;
        for (i32 k = k0; k <= k1; ++k) {
          const i32 il = i - lags(k) * lmul;
          if (il < 1) continue;
          const double c = coef(k);
          const double wv = w(il);
          if (std::fabs(c) > rattny && std::fabs(wv) > rattny) v += c * wv;
        }
        w(i) = v;
      }
    }
    nin = nout;
    applied = true;
  }
  if (!applied)
    for (i32 i = nin + 1; i <= nout; ++i) w(i) = 0.0;
}

void ratneg(i32 n, fvec<const double> coef, fvec<const i32> lags, fvec<const i32> ptr, i32 first,
            i32 last, fvec<double> w, i32 lmul) {
  for (i32 f = first; f <= last; ++f) {
    const i32 k0 = ptr(f - 1);
    const i32 k1 = ptr(f) - 1;
    if (k1 < k0) continue;
    const i32 top = n - lags(k0) * lmul;
    const i32 g = nxtfac(ptr, f, last);
    if (k1 == k0 && lmul == 1 && g <= last && top >= 1 && fitsw(coef, lags, k0, k1, w, n, lmul) &&
        lags.p[k0 - lags.lo] == 1 && fitsw(coef, lags, ptr(g - 1), ptr(g) - 1, w, n, lmul)) {
      // a lag-1 factor and the next one in one sweep (ratfub)
      const i32 g0 = ptr(g - 1), g1 = ptr(g) - 1;
      ratfub(coef.p[k0 - coef.lo], coef.p + (g0 - coef.lo), lags.p + (g0 - lags.lo), g1 - g0 + 1,
             lmul, n, n - lags(g0) * lmul, w.p + (1 - w.lo));
      f = g;
      continue;
    }
    if (top >= 1 && fitsw(coef, lags, k0, k1, w, n, lmul)) {
      ratbwd(coef.p + (k0 - coef.lo), lags.p + (k0 - lags.lo), k1 - k0 + 1, lmul, n, top,
             w.p + (1 - w.lo));
      continue;
    }
    for (i32 i = top; i >= 1; --i) {
      double v = w(i);
      for (i32 k = k0; k <= k1; ++k) {
        const i32 il = i + lags(k) * lmul;
        if (il <= n) v += coef(k) * w(il);
      }
      w(i) = v;
    }
  }
}

void uconv(const farr<double, 0, pordr>& c, i32 q, farr<double, 0, pordr>& s) {
  for (i32 k = 0; k <= q; ++k) {
    double t = 0.0;
    for (i32 j = 0; j <= q - k; ++j) t += c(j) * c(j + k);
    s(k) = t;
  }
}

void euclid(const farr<double, 0, pordr>& a, farr<double, 1, pordr>& w1,
            farr<double, 1, pordr>& w2, i32 m, i32 p, i32 q, farr<double, 0, pordr>& gam,
            i32& status) {
  status = 0;
  // The step-down works on a copy, so that the polynomial itself stays for
  // the expansion that follows.
  for (i32 i = 1; i <= p; ++i) w1(i) = a(i);
  for (i32 i = m; i >= 1; --i) {
    i32 red = p;
    if (i <= p) {
      const double e = w1(i);
      // |e| = 1 has no finite 1 / (1 - e^2): the process is not stationary.
      if (std::fabs(e) >= 1.0) {
        status = 1;
        return;
      }
      const double f = 1.0 / (1.0 - e * e);
      w2(i) = f;
      for (i32 k = 1; k <= i / 2; ++k) {
        const double g = w1(k);
        const double h = w1(i - k);
        w1(k) = (g - e * h) * f;
        w1(i - k) = (h - g * e) * f;
      }
      red = i - 1;
    }
    if (q < i) {
      gam(i) = 0.0;
    } else {
      for (i32 k = 1; k <= red; ++k) gam(i - k) -= gam(i) * w1(k);
    }
  }
  gam(0) = 0.5 * gam(0);
  for (i32 i = 1; i <= p; ++i) {
    const double f = w2(i);
    const double e = w1(i);
    for (i32 j = 0; j <= i / 2; ++j) {
      const double v = gam(j);
      const double u = gam(i - j);
      gam(j) = (v - e * u) * f;
      gam(i - j) = (u - v * e) * f;
    }
  }
}

void xpand(const farr<double, 0, pordr>& a, i32 p, i32 m, i32 kmax, farr<double, 0, pordr>& gam) {
  farr<double, 0, pordr> h = gam;
  for (i32 k = 0; k <= kmax; ++k) {
    double v = (k <= m) ? h(k) : 0.0;
    const i32 jm = k < p ? k : p;
    for (i32 j = 1; j <= jm; ++j) v -= a(j) * gam(k - j);
    gam(k) = v;
  }
}

namespace {

// dsolve on the rows of nc columns: the same dot products and updates, the
// columns of a row side by side.  Row k's element of column j still sums
// r(i, k) x(i, j) from 0 in the order of i, and each element takes its
// updates in the order of k.
void dsolvr(const fpack<const double>& rr, i32 m, i32 nc, bool lback, double* x1) {
  double acc[ncolmx + 1];
  for (i32 k = 1; k <= m; ++k) {
    const double d = rr(k, k);
    const double* rk = rr.col(k).p;
    double* xk = x1 + static_cast<long>(k - 1) * nc;
    for (i32 j = 0; j < nc; ++j) acc[j] = 0.0;
    for (i32 i = 0; i < k - 1; ++i) {
      const double ri = rk[i];
      const double* xi = x1 + static_cast<long>(i) * nc;
      for (i32 j = 0; j < nc; ++j) acc[j] += ri * xi[j];
    }
    for (i32 j = 0; j < nc; ++j) xk[j] = (xk[j] - acc[j]) / d;
  }
  if (!lback) return;
  for (i32 k = m; k >= 1; --k) {
    const double d = rr(k, k);
    const double* rk = rr.col(k).p;
    double* xk = x1 + static_cast<long>(k - 1) * nc;
    for (i32 j = 0; j < nc; ++j) xk[j] /= d;
    for (i32 i = 0; i < k - 1; ++i) {
      const double ri = rk[i];
      double* xi = x1 + static_cast<long>(i) * nc;
      for (i32 j = 0; j < nc; ++j) xi[j] += (-xk[j]) * ri;
    }
  }
}

}  // namespace

// The dot products and the updates as ddot and daxpy take them (sdot; an
// update is one product and one sum per element in any order).
void dsolve(fvec<const double> r, i32 m, i32 nc, bool lback, fvec<double> x) {
  const auto rr = packed(r, m);
  if (m < 1 || nc < 1) return;
  double* x1 = x.elems(static_cast<long long>(m) * nc);
  if (nc >= 2 && nc <= ncolmx + 1) {
    dsolvr(rr, m, nc, lback, x1);
    return;
  }
  for (i32 k = 1; k <= m; ++k) {
    const double d = rr(k, k);
    const double* rk = rr.col(k).p;
    for (i32 j = 1; j <= nc; ++j) {
      double& xe = x1[(k - 1) * nc + j - 1];
      xe = (xe - sdot(k - 1, rk, 1, x1 + (j - 1), nc)) / d;
    }
  }
  if (!lback) return;
  for (i32 k = m; k >= 1; --k) {
    const double d = rr(k, k);
    const double* rk = rr.col(k).p;
    for (i32 j = 1; j <= nc; ++j) {
      double& xe = x1[(k - 1) * nc + j - 1];
      xe /= d;
      const double a = -xe;
      for (i32 i = 0; i < k - 1; ++i) x1[i * nc + j - 1] += a * rk[i];
    }
  }
}

double logdet(fvec<const double> r, i32 m) {
  if (m < 1) return 0.0;
  const auto rr = packed(r, m);
  double s = 0.0;
  for (i32 k = 1; k <= m; ++k) s += std::log(rr(k, k));
  return 2.0 * s;
}

namespace {

// The cross products of column c of the rows x rows matrix x1 (row width
// width, x1[(r - 1) width + k - 1] its element (r, k)) with its columns
// 1..n, into acc[0..n-1].  Each is the sum of the row products taken row
// by row from a sum of 0, as the reference BLAS dot product takes them; the
// n sums run side by side.
void xcross(const double* x1, i32 rows, i32 width, i32 c, i32 n, double* acc) {
  for (i32 i = 0; i < n; ++i) acc[i] = 0.0;
  for (i32 r = 0; r < rows; ++r) {
    const double* row = x1 + static_cast<long>(r) * width;
    const double xc = row[c - 1];
    for (i32 i = 0; i < n; ++i) acc[i] += row[i] * xc;
  }
}

// All the cross products of the P columns of the rows x P matrix x1 in
// one pass over the rows, into acc in packed order: the P (P + 1) / 2 sums
// side by side, each from 0 row by row as xcross takes it.
template <i32 P>
void xcrossp(const double* x1, i32 rows, double* acc) {
  constexpr i32 np = P * (P + 1) / 2;
  double a[np] = {};
  for (i32 r = 0; r < rows; ++r) {
    const double* row = x1 + static_cast<long>(r) * P;
    i32 e = 0;
    for (i32 j = 0; j < P; ++j)
      for (i32 i = 0; i <= j; ++i) a[e++] += row[i] * row[j];
  }
  for (i32 e = 0; e < np; ++e) acc[e] = a[e];
}

}  // namespace

void xprmx(fvec<const double> x, i32 rows, i32 ncol, i32 width, fvec<double> out) {
  const i32 ord = ncol < width ? ncol + 1 : ncol;
  const auto o = packed(out, ord);
  constexpr i32 nacc = ncolmx + 2;
  if (rows >= 1 && ncol >= 1 && ncol <= width && ord <= nacc) {
    const long long last = static_cast<long long>(rows) * width;
    if (x.lo > 1) oob(1, x.lo, x.hi);
    if (last > x.hi) oob(last, x.lo, x.hi);
    const double* x1 = x.p + (1 - x.lo);
    double acc[nacc];
    if (ncol == width && ncol <= 4) {
      // the exact AR part's p columns: one pass
      if (ncol == 1) xcrossp<1>(x1, rows, acc);
      if (ncol == 2) xcrossp<2>(x1, rows, acc);
      if (ncol == 3) xcrossp<3>(x1, rows, acc);
      if (ncol == 4) xcrossp<4>(x1, rows, acc);
      for (i32 e = 1; e <= pklen(ncol); ++e) out(e) = acc[e - 1];
      return;
    }
    if (ncol + 1 >= width) {
      // every column, or every one but y last: the cross products of the
      // columns 1..ord, blocks of columns side by side
      xtxpck(x, width, ord, rows, out);
      return;
    }
    for (i32 j = 1; j <= ncol; ++j) {
      xcross(x1, rows, width, j, j, acc);
      for (i32 i = 1; i <= j; ++i) o(i, j) = acc[i - 1];
    }
    if (ncol < width) {
      xcross(x1, rows, width, width, ncol, acc);
      for (i32 i = 1; i <= ncol; ++i) o(i, ord) = acc[i - 1];
      o(ord, ord) = sdot(rows, x1 + (width - 1), width, x1 + (width - 1), width);
    }
    return;
  }
  for (i32 j = 1; j <= ncol; ++j)
    for (i32 i = 1; i <= j; ++i) o(i, j) = ddot(rows, x.from(i), width, x.from(j), width);
  if (ncol < width) {
    for (i32 i = 1; i <= ncol; ++i)
      o(i, ord) = ddot(rows, x.from(i), width, x.from(width), width);
    o(ord, ord) = ddot(rows, x.from(width), width, x.from(width), width);
  }
}

double yprmy(fvec<const double> x, i32 n) { return n < 1 ? 0.0 : sdot(n, x.elems(n), 1, x.elems(n), 1); }

void scrmlt(double a, i32 n, fvec<double> x) { dscal(n, a, x, 1); }

void intgpg(i32 n, i32& status) {
  status = 0;
  if (!cmdl.lexma) {
    cmdldt.lndetcov = 0.0;
    return;
  }
  if (n < 1 || n > parmrw) interr("rows of the MA transformation outside 1..912");
  const i32 q = cmdl.maord;
  auto& pi = armawk.pi;
  auto& s = armawk.pis;
  pi(1) = 1.0;
  ratpos(1, mcof(), mlag(), mptr(), ftyp0(OPMA), ftyp1(OPMA), n, pi.view());
  vcopy(n, pi.view(), s.view());
  ratneg(n, mcof(), mlag(), mptr(), ftyp0(OPMA), ftyp1(OPMA), s.view());
  const auto om = packed(cmdldt.gpgmat.view(), q);
  om(1, 1) = s(1);
  for (i32 col = 2; col <= q; ++col) {
    om(1, col) = s(col);
    for (i32 r = 2; r <= col; ++r) om(r, col) = om(r - 1, col - 1) - pi(n - r + 2) * pi(n - col + 2);
  }
  dppfa(cmdldt.gpgmat.view(), q, status);
  if (status == 0) cmdldt.lndetcov = logdet(cmdldt.gpgmat.view(), q);
}

void exctma(i32 nc, fvec<double> x, i32& count, i32 /*cap*/) {
  if (cmdl.nopr == 0) return;
  const i32 f0 = ftyp0(OPMA), f1 = ftyp1(OPMA);
  if (cmdl.lexma) {
    const i32 q = cmdl.maord;
    const i32 k = q * nc;
    auto& w = armawk.exma;
    shift(x, count, k);
    for (i32 i = 1; i <= k; ++i) w(i) = 0.0;
    vcopy(count, x.from(k + 1), w.from(k + 1));
    count += k;
    ratpos(count, mcof(), mlag(), mptr(), f0, f1, count, w.view(), nc);
    ratneg(count, mcof(), mlag(), mptr(), f0, f1, w.view(), nc);
    dsolve(cmdldt.gpgmat.view(), q, nc, true, w.view());
    for (i32 i = 1; i <= k; ++i) x(i) = -w(i);
  }
  ratpos(count, mcof(), mlag(), mptr(), f0, f1, count, x, nc);
}

void armafl(i32 nr, i32 nc, bool lnew, bool lchk, fvec<double> x, i32& nrout, i32 /*cap*/,
            i32& info) {
  info = 0;
  if (cmdl.nopr == 0) {
    nrout = nr;
    return;
  }
  const i32 p = cmdl.arord, d = cmdl.dford, q = cmdl.maord;
  const bool lexar = cmdl.lexar, lexma = cmdl.lexma;
  const i32 nw = nr - d;
  const i32 nu = nw - p;
  if (nc < 1 || nu < 0) interr("ARMA filter of fewer rows than the model's orders");
  // Room for every stage of the transformation: the differenced rows
  // moved down by p (exact AR), the q pre-sample rows (exact MA).
  {
    i32 rows = nr;
    if (lexar && nw + p > rows) rows = nw + p;
    const i32 last = (lexar ? p : 0) + nu + (lexma ? q : 0);
    if (last > rows) rows = last;
    if (x.lo != 1 || x.size() < rows * nc) interr("ARMA filter matrix window smaller than its rows");
  }
  const bool bad = chkrts(lexar ? cmdl.typopr(1) : cmdl.typopr(2), cmdl.typopr(3) - 1);
  if (lchk && bad) {
    info = PUNITR;
    return;
  }
  auto& ew = cmdldt.exwork;
  if (lnew && (lexma || lexar)) {
    i32 st = 0;
    intgpg(nu + q, st);
    if (st > 0) {
      info = PGPGNP;
      return;
    }
    if (lexar) {
      auto& c = armawk.cma;
      auto& psi = armawk.psi;
      auto& gam = armawk.gam;
      auto& a = armawk.arp;
      c.fill(0.0);
      c(0) = 1.0;
      mltpos(1, mcof(), mlag(), mptr(), ftyp0(OPMA), ftyp1(OPMA), q + 1, c.from(0));
      psi = c;
      ratpos(q + 1, mcof(), mlag(), mptr(), ftyp0(OPAR), ftyp1(OPAR), q + 1, psi.from(0));
      const i32 m = p > q ? p : q;
      gam.fill(0.0);
      uconv(c, q, gam);
      a.fill(0.0);
      a(0) = 1.0;
      mltpos(1, mcof(), mlag(), mptr(), ftyp0(OPAR), ftyp1(OPAR), p + 1, a.from(0));
      euclid(a, armawk.ew1, armawk.ew2, m, p, q, gam, st);
      if (st > 0) {
        info = PACFER;
        return;
      }
      xpand(a, p, m, p, gam);
      gam(0) = 2.0 * gam(0);
      const auto am = packed(cmdldt.armat.view(), p);
      if (lexma) {
        // Cross-covariances of the first p values with the AR-filtered
        // ones, row t holding E(1..p, t), then transformed like the data.
        // (p + t - r <= q holds for no r <= p once t > q: those rows are 0)
        if (nu * p >= 1)
          std::memset(ew.view().elems(nu * p), 0, sizeof(double) * static_cast<std::size_t>(nu * p));
        for (i32 t = 1; t <= nu && t <= q; ++t) {
          for (i32 r = 1; r <= p; ++r) {
            const i32 l = p + t - r;
            if (l < 1 || l > q) continue;
            double s = 0.0;
            for (i32 j = l; j <= q; ++j) s += c(j) * psi(j - l);
            ew((t - 1) * p + r) = s;
          }
        }
        i32 ecnt = nu * p;
        exctma(p, ew.view(), ecnt, pexwk);
        xprmx(ew.view(), nu + q, p, p, cmdldt.armat.view());
        for (i32 j = 1; j <= p; ++j)
          for (i32 i = 1; i <= j; ++i) am(i, j) = gam(j - i) - am(i, j);
      } else {
        for (i32 j = 1; j <= p; ++j)
          for (i32 i = 1; i <= j; ++i) am(i, j) = gam(j - i);
      }
      dppfa(cmdldt.armat.view(), p, st);
      if (st > 0) {
        info = PARMNP;
        return;
      }
      cmdldt.lndetcov += logdet(cmdldt.armat.view(), p);
    }
  }

  // Filtering, every lag in elements.
  i32 cnt = nr * nc;
  arflt(cnt, mcof(), mlag(), mptr(), ftyp0(OPDIFF), ftyp1(OPDIFF), x, nc);
  const i32 off = lexar ? p * nc : 0;
  if (lexar) shift(x, cnt, off);
  fvec<double> dat = x.from(off + 1);
  arflt(cnt, mcof(), mlag(), mptr(), ftyp0(OPAR), ftyp1(OPAR), dat, nc);
  exctma(nc, dat, cnt, 0);
  if (lexar && lexma) {
    const i32 nn = nu + q;
    const double* e1 = ew.view().elems(static_cast<long long>(nn) * p);
    const double* d1 = x.elems(static_cast<long long>(nn) * nc + off) + off;
    // the p dot products of each column, each as sdot takes it: the cross
    // products of the p columns of ew with a chunk of columns at a time
    // (the rows 1..p they go into lie before the rows read)
    if (p > pordr) interr("AR order above the largest the filter holds");
    constexpr i32 chunk = 32;
    double acc[pordr * chunk];
    for (i32 j0 = 0; j0 < nc; j0 += chunk) {
      const i32 m = nc - j0 < chunk ? nc - j0 : chunk;
      xtymat(fvec<const double>(e1, 1, nn * p), p, p,
             fvec<const double>(d1 + j0, 1, (nn - 1) * nc + m), nc, m, nn,
             fvec<double>(acc, 1, pordr * chunk), m);
      for (i32 i = 1; i <= p; ++i)
        for (i32 j = 1; j <= m; ++j) x((i - 1) * nc + j0 + j) -= acc[(i - 1) * m + j - 1];
    }
  }
  if (lexar) dsolve(cmdldt.armat.view(), p, nc, false, x);
  nrout = (lexar ? p : 0) + nu + (lexma ? q : 0);
}

}  // namespace tvka
