#include "util/blas.h"

#include <gtest/gtest.h>

#include "util/farr.h"
#include "util/packed.h"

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
