// The blocked cross products against the dot product taken row by row from
// 0 (the order of the reference BLAS), bit for bit: every block shape and
// remainder of the columns of both matrices, row counts of every
// remainder, row lengths past the columns used, and the packed triangle of
// a matrix with itself; each with the four-at-a-time kernels (where the
// processor has them) and with the two-at-a-time ones.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "util/packed.h"
#include "util/xty.h"

namespace tvka {
namespace {

using dv = std::vector<double>;

// Values of every magnitude and sign, some zero, some negative zero, some
// tiny, so that a sum taken in another order would show in the bits.
dv values(int n, int seed) {
  dv x(static_cast<std::size_t>(n));
  std::uint64_t s = 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(seed + 1);
  for (int i = 0; i < n; ++i) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    const double u = static_cast<double>(s >> 11) / 9007199254740992.0;
    const int kind = static_cast<int>((s >> 5) % 16);
    double v = (u - 0.5) * std::pow(10.0, static_cast<double>(kind % 7) - 3.0);
    if (kind == 13) v = 0.0;
    if (kind == 14) v = -0.0;
    if (kind == 15) v = u * 1.0e-300;
    x[static_cast<std::size_t>(i)] = v;
  }
  return x;
}

// Sum over t of a(t, j) b(t, k), t in order from a sum of 0.
double seq(const dv& a, int lda, int j, const dv& b, int ldb, int k, int rows) {
  double s = 0.0;
  for (int t = 0; t < rows; ++t)
    s += a[static_cast<std::size_t>(t * lda + j)] * b[static_cast<std::size_t>(t * ldb + k)];
  return s;
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Runs f with the four-at-a-time kernels allowed and with them off.
template <class F>
void bothways(F f) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "four at a time where the processor has it" : "two at a time");
    setavx(on);
    f();
  }
  setavx(true);
}

TEST(CrossProducts, BlocksEqualTheRowByRowSums) {
  bothways([] {
    for (const int na : {1, 2, 3, 4, 5, 7, 8, 9, 12, 17, 81})
      for (const int nb : {1, 2, 3, 4, 5, 6, 9, 24})
        for (const int rows : {1, 2, 3, 5, 8, 417}) {
          const int lda = na + (na % 3), ldb = nb + (nb % 2);
          const dv a = values(rows * lda, na * 7 + rows), b = values(rows * ldb, nb * 11 + rows);
          const int ldo = nb + 1;
          dv out(static_cast<std::size_t>(na * ldo), -7.0);
          xtymat(fvec<const double>(a.data(), 1, static_cast<int>(a.size())), lda, na,
                 fvec<const double>(b.data(), 1, static_cast<int>(b.size())), ldb, nb, rows,
                 fvec<double>(out.data(), 1, static_cast<int>(out.size())), ldo);
          for (int j = 0; j < na; ++j) {
            for (int k = 0; k < nb; ++k)
              ASSERT_EQ(bits(seq(a, lda, j, b, ldb, k, rows)),
                        bits(out[static_cast<std::size_t>(j * ldo + k)]))
                  << "na " << na << " nb " << nb << " rows " << rows << " (" << j << "," << k
                  << ")";
            EXPECT_EQ(out[static_cast<std::size_t>(j * ldo + nb)], -7.0) << "past the columns";
          }
        }
  });
}

TEST(CrossProducts, PackedTriangleEqualsTheRowByRowSums) {
  bothways([] {
    for (const int n : {1, 2, 3, 4, 5, 8, 9, 13, 14, 15, 36, 61, 81})
      for (const int rows : {1, 4, 7, 415}) {
        const int lda = n + 2;
        const dv a = values(rows * lda, n * 13 + rows);
        dv out(static_cast<std::size_t>(pklen(n) + 1), -7.0);
        xtxpck(fvec<const double>(a.data(), 1, static_cast<int>(a.size())), lda, n, rows,
               fvec<double>(out.data(), 1, static_cast<int>(out.size())));
        for (int j = 0; j < n; ++j)
          for (int i = 0; i <= j; ++i)
            ASSERT_EQ(bits(seq(a, lda, i, a, lda, j, rows)),
                      bits(out[static_cast<std::size_t>(pkpos(i + 1, j + 1) - 1)]))
                << "n " << n << " rows " << rows << " (" << i << "," << j << ")";
        EXPECT_EQ(out.back(), -7.0) << "nothing past the packed triangle";
      }
  });
}

TEST(CrossProducts, NoRowsGiveZerosAndWindowsAreChecked) {
  dv a(8, 1.0), out(8, -7.0);
  xtymat(fvec<const double>(a.data(), 1, 8), 2, 2, fvec<const double>(a.data(), 1, 8), 2, 2, 0,
         fvec<double>(out.data(), 1, 8), 2);
  for (int e = 0; e < 4; ++e) EXPECT_EQ(bits(out[static_cast<std::size_t>(e)]), bits(0.0));
  // a window too short for the rows is refused before anything is read
  EXPECT_ANY_THROW(xtymat(fvec<const double>(a.data(), 1, 8), 2, 2,
                          fvec<const double>(a.data(), 1, 8), 2, 2, 5,
                          fvec<double>(out.data(), 1, 8), 2));
  EXPECT_ANY_THROW(xtxpck(fvec<const double>(a.data(), 1, 8), 4, 4, 2,
                          fvec<double>(out.data(), 1, 8)));
}

}  // namespace
}  // namespace tvka
