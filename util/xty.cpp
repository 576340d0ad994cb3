#include "util/xty.h"

#include "util/packed.h"

// The SSE2 path of the blocks, where the target has SSE2 and the build does
// not ask for the portable fallbacks (TVKA_PORTABLE): a product and a sum
// of two elements at once are the two products and sums of the scalar
// loops, so both paths give the same bits.
#if defined(__SSE2__) && !defined(TVKA_PORTABLE)
#define TVKA_XTY_SSE2
#include <emmintrin.h>
#endif
// Where the processor has AVX2 (asked at run time), a block of eight
// columns four at a time: the same products and sums again (no fused
// multiply-add: the functions ask for AVX2 alone).
#if defined(TVKA_XTY_SSE2) && defined(__x86_64__) && defined(__GNUC__)
#define TVKA_XTY_AVX2
#include <immintrin.h>
#endif

namespace tvka {

namespace {

// The sums of JB columns of a by KB columns of b (first elements a[0] and
// b[0]) over rows rows, into acc[k * JB + j]: each from 0, row by row.
template <int JB, int KB>
void blkscl(const double* a, long lda, const double* b, long ldb, i32 rows, double* acc) {
  double s[KB][JB] = {};
  for (i32 t = 0; t < rows; ++t, a += lda, b += ldb)
    for (int k = 0; k < KB; ++k)
      for (int j = 0; j < JB; ++j) s[k][j] += a[j] * b[k];
  for (int k = 0; k < KB; ++k)
    for (int j = 0; j < JB; ++j) acc[k * JB + j] = s[k][j];
}

#ifdef TVKA_XTY_SSE2
// blkscl of four columns of a, two at a time.
template <int KB>
void blk4(const double* a, long lda, const double* b, long ldb, i32 rows, double* acc) {
  __m128d s0[KB], s1[KB];
  for (int k = 0; k < KB; ++k) s0[k] = s1[k] = _mm_setzero_pd();
  for (i32 t = 0; t < rows; ++t, a += lda, b += ldb) {
    const __m128d a0 = _mm_loadu_pd(a), a1 = _mm_loadu_pd(a + 2);
    for (int k = 0; k < KB; ++k) {
      const __m128d bv = _mm_set1_pd(b[k]);
      s0[k] = _mm_add_pd(s0[k], _mm_mul_pd(a0, bv));
      s1[k] = _mm_add_pd(s1[k], _mm_mul_pd(a1, bv));
    }
  }
  for (int k = 0; k < KB; ++k) {
    _mm_storeu_pd(acc + k * 4, s0[k]);
    _mm_storeu_pd(acc + k * 4 + 2, s1[k]);
  }
}

// blkscl of two columns of a.
template <int KB>
void blk2(const double* a, long lda, const double* b, long ldb, i32 rows, double* acc) {
  __m128d s0[KB];
  for (int k = 0; k < KB; ++k) s0[k] = _mm_setzero_pd();
  for (i32 t = 0; t < rows; ++t, a += lda, b += ldb) {
    const __m128d a0 = _mm_loadu_pd(a);
    for (int k = 0; k < KB; ++k) s0[k] = _mm_add_pd(s0[k], _mm_mul_pd(a0, _mm_set1_pd(b[k])));
  }
  for (int k = 0; k < KB; ++k) _mm_storeu_pd(acc + k * 2, s0[k]);
}
#endif

#ifdef TVKA_XTY_AVX2
// blkscl of eight columns of a, four at a time.
template <int KB>
__attribute__((target("avx2"))) void blk8(const double* a, long lda, const double* b, long ldb,
                                          i32 rows, double* acc) {
  __m256d s0[KB], s1[KB];
  for (int k = 0; k < KB; ++k) s0[k] = s1[k] = _mm256_setzero_pd();
  for (i32 t = 0; t < rows; ++t, a += lda, b += ldb) {
    const __m256d a0 = _mm256_loadu_pd(a), a1 = _mm256_loadu_pd(a + 4);
    for (int k = 0; k < KB; ++k) {
      const __m256d bv = _mm256_broadcast_sd(b + k);
      s0[k] = _mm256_add_pd(s0[k], _mm256_mul_pd(a0, bv));
      s1[k] = _mm256_add_pd(s1[k], _mm256_mul_pd(a1, bv));
    }
  }
  for (int k = 0; k < KB; ++k) {
    _mm256_storeu_pd(acc + k * 8, s0[k]);
    _mm256_storeu_pd(acc + k * 8 + 4, s1[k]);
  }
}

// blkscl of four columns of a, four at a time.
template <int KB>
__attribute__((target("avx2"))) void blk4w(const double* a, long lda, const double* b, long ldb,
                                           i32 rows, double* acc) {
  __m256d s0[KB];
  for (int k = 0; k < KB; ++k) s0[k] = _mm256_setzero_pd();
  for (i32 t = 0; t < rows; ++t, a += lda, b += ldb) {
    const __m256d a0 = _mm256_loadu_pd(a);
    for (int k = 0; k < KB; ++k)
      s0[k] = _mm256_add_pd(s0[k], _mm256_mul_pd(a0, _mm256_broadcast_sd(b + k)));
  }
  for (int k = 0; k < KB; ++k) _mm256_storeu_pd(acc + k * 4, s0[k]);
}

#endif

// One block: JB (1, 2, 4 or 8) columns of a by KB (1 to 4) of b.
template <int JB, int KB>
void blk(const double* a, long lda, const double* b, long ldb, i32 rows, double* acc) {
#ifdef TVKA_XTY_AVX2
  if constexpr (JB == 8) {
    blk8<KB>(a, lda, b, ldb, rows, acc);
    return;
  } else if constexpr (JB == 4) {
    if (cpuavx()) {
      blk4w<KB>(a, lda, b, ldb, rows, acc);
      return;
    }
  }
#endif
#ifdef TVKA_XTY_SSE2
  if constexpr (JB == 4) {
    blk4<KB>(a, lda, b, ldb, rows, acc);
    return;
  } else if constexpr (JB == 2) {
    blk2<KB>(a, lda, b, ldb, rows, acc);
    return;
  }
#endif
  blkscl<JB, KB>(a, lda, b, ldb, rows, acc);
}

template <int JB>
void blkk(i32 kb, const double* a, long lda, const double* b, long ldb, i32 rows, double* acc) {
  switch (kb) {
    case 4: blk<JB, 4>(a, lda, b, ldb, rows, acc); break;
    case 3: blk<JB, 3>(a, lda, b, ldb, rows, acc); break;
    case 2: blk<JB, 2>(a, lda, b, ldb, rows, acc); break;
    default: blk<JB, 1>(a, lda, b, ldb, rows, acc); break;
  }
}

// Every block of the columns 0..na-1 of a by 0..nb-1 of b that lower
// (first column of a, last column of b) asks for, each sum handed to put
// (column of a, column of b, sum; from 0).
template <class Need, class Put>
void blocks(const double* a, long lda, i32 na, const double* b, long ldb, i32 nb, i32 rows,
            Need need, Put put) {
  double acc[32];
  i32 wide = 4;
#ifdef TVKA_XTY_AVX2
  if (cpuavx()) wide = 8;
#endif
  for (i32 k0 = 0; k0 < nb; k0 += 4) {
    const i32 kb = nb - k0 < 4 ? nb - k0 : 4;
    for (i32 j0 = 0; j0 < na;) {
      const i32 left = na - j0;
      const i32 jb = left >= wide ? wide : (left >= 4 ? 4 : (left >= 2 ? 2 : 1));
      if (need(j0, k0 + kb - 1)) {
        if (jb == 8)
          blkk<8>(kb, a + j0, lda, b + k0, ldb, rows, acc);
        else if (jb == 4)
          blkk<4>(kb, a + j0, lda, b + k0, ldb, rows, acc);
        else if (jb == 2)
          blkk<2>(kb, a + j0, lda, b + k0, ldb, rows, acc);
        else
          blkk<1>(kb, a + j0, lda, b + k0, ldb, rows, acc);
        for (i32 k = 0; k < kb; ++k)
          for (i32 j = 0; j < jb; ++j) put(j0 + j, k0 + k, acc[k * jb + j]);
      }
      j0 += jb;
    }
  }
}

}  // namespace

namespace {
bool avxoff = false;  // the four-at-a-time kernels turned off (setavx)
}  // namespace

bool cpuavx() {
#ifdef TVKA_XTY_AVX2
  static const bool h = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return h && !avxoff;
#else
  return false;
#endif
}

void setavx(bool on) { avxoff = !on; }

void xtymat(fvec<const double> a, i32 lda, i32 na, fvec<const double> b, i32 ldb, i32 nb,
            i32 rows, fvec<double> out, i32 ldo) {
  if (na < 1 || nb < 1) return;
  if (rows < 0 || lda < na || ldb < nb || ldo < nb) interr("cross products of a matrix out of shape");
  double* o = out.elems(static_cast<long long>(na - 1) * ldo + nb);
  if (rows == 0) {
    for (i32 j = 0; j < na; ++j)
      for (i32 k = 0; k < nb; ++k) o[static_cast<long>(j) * ldo + k] = 0.0;
    return;
  }
  const double* a1 = a.elems(static_cast<long long>(rows - 1) * lda + na);
  const double* b1 = b.elems(static_cast<long long>(rows - 1) * ldb + nb);
  blocks(
      a1, lda, na, b1, ldb, nb, rows, [](i32, i32) { return true; },
      [&](i32 j, i32 k, double v) { o[static_cast<long>(j) * ldo + k] = v; });
}

void xtxpck(fvec<const double> a, i32 lda, i32 n, i32 rows, fvec<double> out) {
  if (n < 1) return;
  if (rows < 0 || lda < n) interr("cross products of a matrix out of shape");
  double* o = out.elems(pklen(n));
  if (rows == 0) {
    for (i32 e = 0; e < pklen(n); ++e) o[e] = 0.0;
    return;
  }
  const double* a1 = a.elems(static_cast<long long>(rows - 1) * lda + n);
  blocks(
      a1, lda, n, a1, lda, n, rows, [](i32 j0, i32 klast) { return j0 <= klast; },
      [&](i32 i, i32 j, double v) {
        if (i <= j) o[pkpos(i + 1, j + 1) - 1] = v;
      });
}

}  // namespace tvka
