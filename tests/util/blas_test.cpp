#include "util/blas.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "util/farr.h"
#include "util/packed.h"

// The routines of the builds that link their own (TVKA_REFBLAS), under
// names of their own, beside the system BLAS.
#define TVKA_REFBLAS_NAME(f) rb##f
#include "tools/refblas.cpp"

namespace tvka {
namespace {

TEST(Blas, OperationsOnWindowsWithIncrements) {
  farr<double, 1, 6> x = {{1, 2, 3, 4, 5, 6}};
  farr<double, 1, 3> y = {{1, 1, 1}};
  // x(2), x(4), x(6) against y
  EXPECT_EQ(ddot(3, x.from(2), 2, y.view(), 1), 12.0);
  EXPECT_EQ(ddot(0, x.view(), 1, y.view(), 1), 0.0);
  daxpy(3, 2.0, x.view(), 2, y.view(), 1);  // y += 2 x(1,3,5)
  EXPECT_EQ(y(1), 3.0);
  EXPECT_EQ(y(3), 11.0);
  dcopy(3, y.view(), 1, x.from(1), 2);
  EXPECT_EQ(x(5), 11.0);
  EXPECT_EQ(x(6), 6.0);
  dscal(2, -1.0, x.from(5), 1);
  EXPECT_EQ(x(5), -11.0);
  EXPECT_EQ(x(6), -6.0);
}

TEST(Blas, ReachPastTheWindowIsAnInternalError) {
  farr<double, 1, 6> x{};
  farr<double, 1, 3> y{};
  // the extent is checked before BLAS touches memory
  EXPECT_THROW(ddot(4, x.view(), 2, y.view(), 1), internal_error);
  EXPECT_THROW(daxpy(4, 1.0, x.view(), 1, y.view(), 1), internal_error);
  EXPECT_THROW(dcopy(2, x.from(6), 1, y.view(), 1), internal_error);
  EXPECT_THROW(dscal(1, 1.0, x.view(), 0), internal_error);
  EXPECT_NO_THROW(ddot(3, x.view(), 2, y.view(), 1));
}

// The routines linked in place of the system BLAS give its bits, element
// for element: dot products of every length modulo the reference's
// unrolling, with unit, other and negative increments, and the quick
// returns (daxpy with a of 0 leaves an infinity or a NaN of x out of y).
TEST(Blas, OwnRoutinesGiveTheSystemBlasBits) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> x(120), y(120);
  std::uint64_t r = 12345;
  for (auto* v : {&x, &y})
    for (double& e : *v) {
      r = r * 6364136223846793005ULL + 1442695040888963407ULL;
      e = static_cast<double>(static_cast<std::int64_t>(r >> 11) - (std::int64_t{1} << 52)) /
          static_cast<double>(std::int64_t{1} << 40);
    }
  x[7] = inf;
  x[8] = std::numeric_limits<double>::quiet_NaN();
  auto bits = [](const std::vector<double>& v) {
    std::vector<std::uint64_t> b;
    for (double e : v) b.push_back(std::bit_cast<std::uint64_t>(e));
    return b;
  };
  for (int n = 0; n <= 23; ++n)
    for (int inc : {1, 2, 3, -1, -2}) {
      const int one = 1;
      // the dot products of the finite elements from 10 on
      const double* x10 = x.data() + 10;
      const double* y10 = y.data() + 10;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(rbddot(&n, x10, &inc, y10, &one)),
                std::bit_cast<std::uint64_t>(ddot_(&n, x10, &inc, y10, &one)))
          << n << " " << inc;
      for (double a : {0.0, -1.75, 0.3}) {
        std::vector<double> p = y, q = y;
        rbdaxpy(&n, &a, x.data(), &inc, p.data(), &one);
        daxpy_(&n, &a, x.data(), &inc, q.data(), &one);
        EXPECT_EQ(bits(p), bits(q)) << "daxpy " << n << " " << inc << " " << a;
        p = x;
        q = x;
        const int incp = inc < 0 ? -inc : inc;
        rbdscal(&n, &a, p.data(), &incp);
        dscal_(&n, &a, q.data(), &incp);
        EXPECT_EQ(bits(p), bits(q)) << "dscal " << n << " " << inc << " " << a;
      }
      std::vector<double> p = y, q = y;
      rbdcopy(&n, x.data(), &inc, p.data(), &one);
      dcopy_(&n, x.data(), &inc, q.data(), &one);
      EXPECT_EQ(bits(p), bits(q)) << "dcopy " << n << " " << inc;
    }
}

TEST(Packed, IndexAndColumnsOfTheUpperTriangle) {
  static_assert(pkpos(1, 1) == 1 && pkpos(1, 2) == 2 && pkpos(2, 2) == 3 && pkpos(3, 3) == 6);
  static_assert(pklen(82) == 3403 && pklen(36) == 666);
  farr<double, 1, 6> s = {{11, 12, 22, 13, 23, 33}};
  auto a = packed(s.view(), 3);
  EXPECT_EQ(a(2, 3), 23.0);
  EXPECT_EQ(a.sym(3, 1), 13.0);
  auto c = a.col(3);
  EXPECT_EQ(c.size(), 3);
  EXPECT_EQ(c(1), 13.0);
  EXPECT_EQ(c(3), 33.0);
  // the lower triangle, an order past the storage, indices outside
  EXPECT_THROW(a(2, 1), internal_error);
  EXPECT_THROW(a(1, 4), internal_error);
  EXPECT_THROW(a(0, 2), internal_error);
  EXPECT_THROW(packed(s.view(), 4), internal_error);
}

}  // namespace
}  // namespace tvka
