// The candidates' t-statistics of the outlier search against the form they
// replace, bit for bit: ttest as it was written first (the cross products
// of each candidate with the columns of [X:y] taken one after the other,
// the forward substitution of each candidate alone) against ttest and
// against ttcols, which takes the candidates of several dates side by side
// as the search does; over regression widths of every block remainder, the
// flags of every set of types, and candidates the regression matrix cannot
// test (x'Mx not positive).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "automdl/otlr.h"
#include "util/chol.h"
#include "util/packed.h"
#include "util/xty.h"

namespace tvka {
namespace {

using dv = std::vector<double>;

// ttest as first written.
void ttestd(const dv& x, i32 nrows, i32 ncxy, const dv& r, const dv& cnd,
            const farr<i32, 1, 3>& flags, farr<i32, 1, 3>& ord, farr<double, 1, 3>& stat,
            farr<i32, 1, 3>& sing) {
  i32 nc = 0;
  for (i32 k = 1; k <= 3; ++k)
    if (flags(k) == 1) ++nc;
  auto rr = [&](i32 i, i32 j) { return r[static_cast<std::size_t>(pkpos(i, j) - 1)]; };
  dv xjx(static_cast<std::size_t>(ncxy + 1)), z(static_cast<std::size_t>(ncxy + 1));
  i32 c = 0;
  for (i32 k = 1; k <= 3; ++k) {
    stat(k) = 0.0;
    sing(k) = 0;
    ord(k) = -32767;
    if (flags(k) != 1) continue;
    ++c;
    double xx = 0.0;
    for (i32 j = 1; j <= ncxy; ++j) xjx[static_cast<std::size_t>(j)] = 0.0;
    for (i32 t = 1; t <= nrows; ++t) {
      const double v = cnd[static_cast<std::size_t>((t - 1) * nc + c - 1)];
      xx += v * v;
      const i32 b = (t - 1) * ncxy;
      for (i32 j = 1; j <= ncxy; ++j)
        xjx[static_cast<std::size_t>(j)] += x[static_cast<std::size_t>(b + j - 1)] * v;
    }
    double xmx = xx, ymx = xjx[static_cast<std::size_t>(ncxy)];
    for (i32 j = 1; j <= ncxy - 1; ++j) {
      double s = xjx[static_cast<std::size_t>(j)];
      for (i32 i = 1; i < j; ++i) s -= rr(i, j) * z[static_cast<std::size_t>(i)];
      z[static_cast<std::size_t>(j)] = s / rr(j, j);
      xmx -= z[static_cast<std::size_t>(j)] * z[static_cast<std::size_t>(j)];
      ymx -= z[static_cast<std::size_t>(j)] * rr(j, ncxy);
    }
    if (xmx > 0.0)
      stat(k) = ymx / std::sqrt(xmx);
    else
      sing(k) = -1;
  }
  i32 m = 0;
  for (i32 k = 1; k <= 3; ++k) {
    if (flags(k) != 1) continue;
    i32 p = m + 1;
    while (p > 1 && std::fabs(stat(ord(p - 1))) < std::fabs(stat(k))) {
      ord(p) = ord(p - 1);
      --p;
    }
    ord(p) = k;
    ++m;
  }
}

dv values(int n, int seed) {
  dv x(static_cast<std::size_t>(n));
  std::uint64_t s = 0x2545f4914f6cdd1dULL * static_cast<std::uint64_t>(seed + 3);
  for (int i = 0; i < n; ++i) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    x[static_cast<std::size_t>(i)] = static_cast<double>(s >> 11) / 9007199254740992.0 - 0.5;
  }
  return x;
}

// A filtered [X:y] of rows x ncxy and the packed Cholesky factor of its
// cross products, as the search has them.
struct regm {
  dv x, r;
  regm(i32 rows, i32 ncxy, int seed) : x(values(rows * ncxy, seed)) {
    r.assign(static_cast<std::size_t>(pklen(ncxy)), 0.0);
    for (i32 j = 1; j <= ncxy; ++j)
      for (i32 i = 1; i <= j; ++i) {
        double s = 0.0;
        for (i32 t = 0; t < rows; ++t)
          s += x[static_cast<std::size_t>(t * ncxy + i - 1)] * x[static_cast<std::size_t>(t * ncxy + j - 1)];
        r[static_cast<std::size_t>(pkpos(i, j) - 1)] = s;
      }
    i32 info = 0;
    dppfa(fvec<double>(r.data(), 1, static_cast<int>(r.size())), ncxy, info);
  }
};

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(OutlierStatistics, TtestEqualsItsFirstFormBitForBit) {
  for (const bool avx : {true, false}) {
    setavx(avx);
    for (const i32 ncxy : {2, 3, 5, 8, 9, 13, 30, 81}) {
      const i32 rows = 60 + ncxy;
      const regm m(rows, ncxy, ncxy);
      for (i32 set = 1; set <= 7; ++set) {
        SCOPED_TRACE(testing::Message() << "ncxy " << ncxy << " types " << set << " avx " << avx);
        farr<i32, 1, 3> fl{};
        i32 nc = 0;
        for (i32 k = 1; k <= 3; ++k) nc += fl(k) = (set >> (k - 1)) & 1;
        dv cnd = values(rows * nc, 100 + set);
        // the first candidate a column of X: nothing left to test
        if (ncxy >= 2)
          for (i32 t = 0; t < rows; ++t)
            cnd[static_cast<std::size_t>(t * nc)] = m.x[static_cast<std::size_t>(t * ncxy)];
        farr<i32, 1, 3> o1{}, s1{}, o2{}, s2{};
        farr<double, 1, 3> st1{}, st2{};
        ttestd(m.x, rows, ncxy, m.r, cnd, fl, o1, st1, s1);
        ttest(fvec<const double>(m.x.data(), 1, static_cast<int>(m.x.size())), rows, ncxy,
              fvec<const double>(m.r.data(), 1, static_cast<int>(m.r.size())),
              fvec<const double>(cnd.data(), 1, static_cast<int>(cnd.size())), fl, o2, st2, s2);
        for (i32 k = 1; k <= 3; ++k) {
          EXPECT_EQ(bits(st1(k)), bits(st2(k))) << k;
          EXPECT_EQ(s1(k), s2(k)) << k;
          EXPECT_EQ(o1(k), o2(k)) << k;
        }
      }
    }
  }
  setavx(true);
}

// The candidates of several dates side by side give each column the
// statistic it has alone.
TEST(OutlierStatistics, ColumnsSideBySideEqualEachAlone) {
  for (const i32 ncxy : {4, 17, 61}) {
    const i32 rows = 417;
    const regm m(rows, ncxy, 7 * ncxy);
    for (const i32 nb : {1, 2, 5, 16, ttcmax}) {
      SCOPED_TRACE(testing::Message() << "ncxy " << ncxy << " columns " << nb);
      const dv cnd = values(rows * nb, nb);
      farr<double, 1, ttcmax> st{};
      farr<i32, 1, ttcmax> sg{};
      ttcols(fvec<const double>(m.x.data(), 1, static_cast<int>(m.x.size())), rows, ncxy,
             fvec<const double>(m.r.data(), 1, static_cast<int>(m.r.size())),
             fvec<const double>(cnd.data(), 1, static_cast<int>(cnd.size())), nb, st.view(),
             sg.view());
      for (i32 k = 0; k < nb; ++k) {
        dv one(static_cast<std::size_t>(rows));
        for (i32 t = 0; t < rows; ++t)
          one[static_cast<std::size_t>(t)] = cnd[static_cast<std::size_t>(t * nb + k)];
        farr<i32, 1, 3> fl{}, o{}, s{};
        farr<double, 1, 3> st1{};
        fl(1) = 1;
        ttestd(m.x, rows, ncxy, m.r, one, fl, o, st1, s);
        EXPECT_EQ(bits(st1(1)), bits(st(k + 1))) << k;
        EXPECT_EQ(s(1), sg(k + 1)) << k;
      }
    }
  }
}

}  // namespace
}  // namespace tvka
