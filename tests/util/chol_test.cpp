// Machine constants and the packed Cholesky routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "util/blas.h"
#include "util/chol.h"
#include "util/packed.h"

namespace tvka {
namespace {

TEST(Chol, MachineConstantsAreTheSevenDigitValues) {
  EXPECT_EQ(dpmpar(1), 2.220446e-16);
  EXPECT_NE(dpmpar(1), 0x1p-52);
  EXPECT_EQ(dpmpar(2), 2.225074e-308);
  EXPECT_EQ(dpmpar(3), 1.797693e+308);
}

TEST(Chol, EmptyAndOneByOne) {
  farr<double, 1, 3> a{{4.0}};
  farr<double, 1, 2> det{};
  i32 info = -1;
  dppfa(a.view(), 0, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(a(1), 4.0);
  dppdi(a.view(), 0, det, 11);
  EXPECT_EQ(det(1), 1.0);
  EXPECT_EQ(det(2), 0.0);
  dppfa(a.view(), 1, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(a(1), 2.0);
  dppdi(a.view(), 1, det, 11);
  EXPECT_EQ(det(1), 4.0);
  EXPECT_EQ(det(2), 0.0);
  EXPECT_EQ(a(1), 0.25);
}

// A 3 x 3 matrix worked by hand: A = R'R with R = [2 1 -1; 0 3 2; 0 0 1].
TEST(Chol, FactorSolveDeterminantInverse) {
  // A = [4 2 -2; 2 10 5; -2 5 6]
  farr<double, 1, 6> a{{4, 2, 10, -2, 5, 6}};
  i32 info = -1;
  dppfa(a.view(), 3, info);
  ASSERT_EQ(info, 0);
  const double r[6] = {2, 1, 3, -1, 2, 1};
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(a(k), r[k - 1], 1e-15) << k;
  // A x = b with x = (1, -1, 2): b = (-2, 2, 5)
  farr<double, 1, 3> b{{-2, 2, 5}};
  dppsl(a.view(), 3, b.view(), false);
  EXPECT_NEAR(b(1), 1.0, 1e-14);
  EXPECT_NEAR(b(2), -1.0, 1e-14);
  EXPECT_NEAR(b(3), 2.0, 1e-14);
  // forward only: y = R'^-1 b, y'y = b' A^-1 b
  farr<double, 1, 3> f{{-2, 2, 5}};
  dppsl(a.view(), 3, f.view(), true);
  EXPECT_NEAR(f(1) * f(1) + f(2) * f(2) + f(3) * f(3), -2 * 1 + 2 * -1 + 5 * 2, 1e-13);
  // det A = 36; inverse against A
  farr<double, 1, 2> det{};
  farr<double, 1, 6> ai = a;
  dppdi(ai.view(), 3, det, 11);
  EXPECT_NEAR(det(1), 3.6, 1e-14);
  EXPECT_EQ(det(2), 1.0);
  const double full[3][3] = {{4, 2, -2}, {2, 10, 5}, {-2, 5, 6}};
  auto inv = packed(ai.view(), 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) s += full[i - 1][k - 1] * inv.sym(k, j);
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14) << i << j;
    }
}

TEST(Chol, PivotsNotPositive) {
  struct pcase {
    double off, a22;  // [1 off; off a22]: pivot a22 - off^2
    double stored;    // the diagonal entry left
  } cases[] = {{1.0, 1.0, 0.0}, {0.0, -1e-17, 0.0}, {0.0, -1e-10, -1e-10}, {2.0, 3.0, 3.0}};
  for (const pcase& c : cases) {
    farr<double, 1, 3> a{{1.0, c.off, c.a22}};
    i32 info = 0;
    dppfa(a.view(), 2, info);
    EXPECT_EQ(info, 2) << c.a22;
    EXPECT_EQ(a(3), c.stored) << c.a22;
    EXPECT_EQ(a(2), c.off);  // column 2 reduced above the diagonal
  }
}

TEST(Chol, DeterminantIsNormalised) {
  // diag(5e-4, 5e-4): det 2.5e-7
  farr<double, 1, 3> a{{5e-4, 0.0, 5e-4}};
  i32 info = -1;
  dppfa(a.view(), 2, info);
  ASSERT_EQ(info, 0);
  farr<double, 1, 2> det{};
  dppdi(a.view(), 2, det, 10);
  EXPECT_NEAR(det(1), 2.5, 1e-12);
  EXPECT_EQ(det(2), -7.0);
  // the identity: the forward solve leaves b; diag(4, 9) turns (8, 18) into (2, 2)
  farr<double, 1, 3> id{{1.0, 0.0, 1.0}};
  farr<double, 1, 2> b{{3.0, -5.0}};
  dppsl(id.view(), 2, b.view(), true);
  EXPECT_EQ(b(1), 3.0);
  EXPECT_EQ(b(2), -5.0);
  farr<double, 1, 3> d{{4.0, 0.0, 9.0}};
  dppfa(d.view(), 2, info);
  farr<double, 1, 2> c{{8.0, 18.0}};
  dppsl(d.view(), 2, c.view(), false);
  EXPECT_EQ(c(1), 2.0);
  EXPECT_EQ(c(2), 2.0);
}

// The factorisation one column at a time with the BLAS dot product, as
// LINPACK writes it.
void dppfad(std::vector<double>& a, i32 n, i32& info) {
  const auto r = packed(fvec<double>(a.data(), 1, static_cast<int>(a.size())), n);
  for (i32 j = 1; j <= n; ++j) {
    info = j;
    double s = 0.0;
    for (i32 k = 1; k <= j - 1; ++k) {
      double t = r(k, j) - ddot(k - 1, r.col(k), 1, r.col(j), 1);
      t /= r(k, k);
      r(k, j) = t;
      s += t * t;
    }
    s = r(j, j) - s;
    if (!(s > 0.0)) {
      if (s >= -dpmpar(1)) r(j, j) = 0.0;
      return;
    }
    r(j, j) = std::sqrt(s);
  }
  info = 0;
}

// Every bit of the factor (two columns at a time) equals the one-column
// form's, for odd and even orders, up to the regression's largest and past
// it, and for matrices whose pivot fails at an odd or an even column: the
// columns after the failing one are left exactly as they were.
TEST(Chol, FactorKeepsEveryBitOfTheColumnForm) {
  for (const i32 n : {1, 2, 3, 4, 7, 13, 36, 82, 83}) {
    for (const i32 bad : {0, 1, 2, 5, 6}) {
      if (bad > n) continue;
      SCOPED_TRACE(testing::Message() << "n " << n << " failing column " << bad);
      // A = B'B + n I from a reproducible B, then column bad made singular
      std::vector<double> a(static_cast<std::size_t>(n) * (n + 1) / 2 + 1, -7.0);
      unsigned long long seed = 99 + n;
      std::vector<double> bm(static_cast<std::size_t>(n) * n);
      for (double& v : bm) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        v = static_cast<double>((seed >> 11) % 2000001) / 1e6 - 1.0;
      }
      for (i32 j = 1; j <= n; ++j)
        for (i32 i = 1; i <= j; ++i) {
          double s = i == j ? n : 0.0;
          for (i32 k = 0; k < n; ++k) s += bm[k * n + i - 1] * bm[k * n + j - 1];
          a[pkpos(i, j) - 1] = s;
        }
      if (bad >= 1) a[pkpos(bad, bad) - 1] = bad % 2 ? -1.0 : 1e-300;
      std::vector<double> want = a, got = a;
      i32 iw = -1, ig = -1;
      dppfad(want, n, iw);
      dppfa(fvec<double>(got.data(), 1, static_cast<int>(got.size())), n, ig);
      EXPECT_EQ(iw, ig);
      EXPECT_EQ(std::memcmp(want.data(), got.data(), want.size() * sizeof(double)), 0);
      if (bad >= 1) {
        EXPECT_EQ(ig, bad);
      }
    }
  }
}

}  // namespace
}  // namespace tvka
