// The kernels of the ARMA filter against their element-by-element forms,
// bit for bit: the power-series recursions of ratpos and ratneg (blocks of
// the smallest lag, one sweep of a single coefficient, a lag of 1 swept
// with the next factor, the masked tiny-product test), the AR filter arflt (in
// chunks), and the cross products of xprmx (sums side by side) against the
// linked BLAS dot product.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "regarima/armafl.h"
#include "util/blas.h"

namespace tvka {
namespace {

using dv = std::vector<double>;
using iv = std::vector<i32>;

constexpr double tny = 1.0e-150;  // the products ratpos leaves out

// The factors as the filters take them: coefficients and lags from 1, the
// pointer list from 0.
struct factors {
  dv c;
  iv l;
  iv ptr;  // ptr[f] - 1 is the last coefficient of factor f
  fvec<const double> cv() const { return {c.data(), 1, static_cast<int>(c.size())}; }
  fvec<const i32> lv() const { return {l.data(), 1, static_cast<int>(l.size())}; }
  fvec<const i32> pv() const { return {ptr.data(), 0, static_cast<int>(ptr.size()) - 1}; }
  i32 nf() const { return static_cast<i32>(ptr.size()) - 1; }
};

// ratpos one element at a time (w[i] is w(i); w[0] unused).
void ratposd(i32 nin, const factors& m, i32 nout, dv& w, i32 lmul) {
  bool applied = false;
  for (i32 f = 1; f <= m.nf(); ++f) {
    const i32 k0 = m.ptr[f - 1], k1 = m.ptr[f] - 1;
    if (k1 < k0) continue;
    const i32 start = (k1 == k0) ? 1 : m.l[k0 - 1] * lmul + 1;
    for (i32 i = nin + 1; i <= start - 1 && i <= nout; ++i) w[i] = 0.0;
    for (i32 i = start; i <= nout; ++i) {
      double v = (i <= nin) ? w[i] : 0.0;
      for (i32 k = k0; k <= k1; ++k) {
        const i32 il = i - m.l[k - 1] * lmul;
        if (il < 1) continue;
        const double c = m.c[k - 1], wv = w[il];
        if (std::fabs(c) > tny && std::fabs(wv) > tny) v += c * wv;
      }
      w[i] = v;
    }
    nin = nout;
    applied = true;
  }
  if (!applied)
    for (i32 i = nin + 1; i <= nout; ++i) w[i] = 0.0;
}

// ratneg one element at a time.
void ratnegd(i32 n, const factors& m, dv& w, i32 lmul) {
  for (i32 f = 1; f <= m.nf(); ++f) {
    const i32 k0 = m.ptr[f - 1], k1 = m.ptr[f] - 1;
    if (k1 < k0) continue;
    for (i32 i = n - m.l[k0 - 1] * lmul; i >= 1; --i) {
      double v = w[i];
      for (i32 k = k0; k <= k1; ++k) {
        const i32 il = i + m.l[k - 1] * lmul;
        if (il <= n) v += m.c[k - 1] * w[il];
      }
      w[i] = v;
    }
  }
}

// arflt one element at a time.
void arfltd(i32& nelt, const factors& m, dv& x, i32 lmul) {
  for (i32 f = 1; f <= m.nf(); ++f) {
    const i32 k0 = m.ptr[f - 1], k1 = m.ptr[f] - 1;
    if (k1 < k0) continue;
    const i32 bigl = m.l[k1 - 1] * lmul;
    nelt = nelt - bigl < 0 ? 0 : nelt - bigl;
    for (i32 j = 1; j <= nelt; ++j) {
      double v = x[j + bigl];
      for (i32 k = k0; k <= k1; ++k) v -= m.c[k - 1] * x[j + bigl - m.l[k - 1] * lmul];
      x[j] = v;
    }
  }
}

bool samebits(const dv& a, const dv& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// A reproducible series in (-1, 1).
dv series(int n, unsigned long long seed) {
  dv y(n);
  for (double& v : y) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    v = static_cast<double>((seed >> 11) & ((1ULL << 53) - 1)) / 4503599627370496.0 - 1.0;
  }
  return y;
}

// The series with the values where the tiny-product test decides: zeros of
// both signs, values at and around the threshold, a denormal, infinities
// and a NaN.
dv edgy(int n, unsigned long long seed) {
  dv y = series(n, seed);
  const double sp[] = {0.0,     -0.0, tny,  -tny, std::nextafter(tny, 1.0), std::nextafter(tny, 0.0),
                       1e-300, 4.9e-324, 1e-150 * 1.5};
  int k = 0;
  for (int i = 3; i < n; i += 7) y[i] = sp[k++ % 9];
  if (n > 40) {
    y[31] = std::numeric_limits<double>::infinity();
    y[37] = std::numeric_limits<double>::quiet_NaN();
  }
  return y;
}

struct kcase {
  const char* name;
  factors m;
};

// Factor shapes of the models: one lag of 1, seasonal lags, several
// coefficients with a smallest lag of 1 or more, unsorted lags, a tiny
// coefficient, an empty factor.
const kcase kcases[] = {
    {"lag1", {{0.6}, {1}, {1, 2}}},
    {"lag1neg", {{-0.95}, {1}, {1, 2}}},
    {"seasonal", {{0.4}, {12}, {1, 2}}},
    {"airline", {{0.4, 0.6}, {1, 12}, {1, 2, 3}}},
    {"ma2", {{0.5, -0.3}, {1, 2}, {1, 3}}},
    {"ma3sar2", {{0.5, -0.3, 0.2, 0.3, 0.1}, {1, 2, 3, 12, 24}, {1, 4, 6}}},
    {"lags2and3", {{0.7, -0.2}, {2, 3}, {1, 3}}},
    {"unsorted", {{0.3, 0.5}, {3, 2}, {1, 3}}},
    {"tinycoef", {{1e-151, 0.8}, {1, 4}, {1, 2, 3}}},
    {"tinycoefblock", {{0.8, 1e-200}, {4, 5}, {1, 3}}},
    {"emptyfactor", {{0.5}, {1}, {1, 1, 2}}},
    {"none", {{}, {}, {1, 1}}},
    // a lag of 1 swept with the factor after it
    {"lag1sma2", {{0.5, 0.3, -0.1}, {1, 12, 24}, {1, 2, 4}}},
    {"lag1emptysma", {{-0.7, 0.4}, {1, 12}, {1, 2, 2, 3}}},
    {"lag1lag1sma", {{0.6, -0.4, 0.5}, {1, 1, 12}, {1, 2, 3, 4}}},
    {"lag1ma2", {{0.9, 0.5, -0.3}, {1, 1, 2}, {1, 2, 4}}},
    {"smalag1", {{0.5, 0.6}, {12, 1}, {1, 2, 3}}},
    {"lag1unsorted", {{0.4, 0.3, 0.5}, {1, 3, 2}, {1, 2, 4}}},
};

class Kernels : public ::testing::TestWithParam<kcase> {};

// ratpos and ratneg of y(1..n) (y[0] unused) give the recursions' bits.
void samerec(const factors& m, int n, i32 nin, i32 lmul, const dv& y) {
  dv a = y, b = y;
  ratposd(nin, m, n, a, lmul);
  ratpos(nin, m.cv(), m.lv(), m.pv(), 1, m.nf(), n, fvec<double>(b.data() + 1, 1, n), lmul);
  EXPECT_TRUE(samebits(a, b)) << "ratpos";
  dv c = y, d = y;
  ratnegd(n, m, c, lmul);
  ratneg(n, m.cv(), m.lv(), m.pv(), 1, m.nf(), fvec<double>(d.data() + 1, 1, n), lmul);
  EXPECT_TRUE(samebits(c, d)) << "ratneg";
}

// Every output bit of ratpos and ratneg equals the recursion's, over the
// lag multipliers of one to four columns, all inputs given or only a
// start, ordinary and edge values.
TEST_P(Kernels, RecursionsKeepEveryBit) {
  const factors& m = GetParam().m;
  constexpr int n = 90;
  for (i32 lmul = 1; lmul <= 4; ++lmul) {
    for (const i32 nin : {1, 5, 60, n}) {
      for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(testing::Message() << "lmul " << lmul << " nin " << nin << " kind " << kind);
        samerec(m, n, nin, lmul, kind == 0 ? series(n + 1, 7 + nin) : edgy(n + 1, 11 + nin));
      }
    }
  }
}

// The same over short series, where a sweep has one element or none.
TEST_P(Kernels, ShortSeriesKeepEveryBit) {
  const factors& m = GetParam().m;
  for (const int n : {1, 2, 3, 13, 25}) {
    for (i32 lmul = 1; lmul <= 2; ++lmul) {
      for (const i32 nin : {1, n}) {
        SCOPED_TRACE(testing::Message() << "n " << n << " lmul " << lmul << " nin " << nin);
        samerec(m, n, nin, lmul, series(n + 1, 17 + n));
      }
    }
  }
}

// arflt too, over series longer than its chunks of elements.
TEST_P(Kernels, ArFilterKeepsEveryBit) {
  const factors& m = GetParam().m;
  // arflt takes a factor's last lag as its largest
  for (i32 f = 1; f <= m.nf(); ++f)
    for (i32 k = m.ptr[f - 1]; k < m.ptr[f] - 1; ++k)
      if (m.l[k - 1] > m.l[m.ptr[f] - 2]) return;
  for (const int n : {1, 13, 90, 700}) {
    for (i32 lmul = 1; lmul <= 3; ++lmul) {
      SCOPED_TRACE(testing::Message() << "n " << n << " lmul " << lmul);
      const dv y = edgy(n + 1, 5 + n);
      dv a = y, b = y;
      i32 na = n, nb = n;
      arfltd(na, m, a, lmul);
      arflt(nb, m.cv(), m.lv(), m.pv(), 1, m.nf(), fvec<double>(b.data() + 1, 1, n), lmul);
      EXPECT_EQ(na, nb);
      EXPECT_TRUE(samebits(a, b));
    }
  }
}

// The same on a window from 0 (the likelihood's psi(0..) onto an array
// from 0), whose element 1 is not the first.
TEST_P(Kernels, WindowFromZeroGivesTheSameBits) {
  const factors& m = GetParam().m;
  constexpr int n = 40;
  const dv y = edgy(n + 1, 3);
  dv a = y, b = y;
  ratposd(3, m, n, a, 1);
  ratpos(3, m.cv(), m.lv(), m.pv(), 1, m.nf(), n, fvec<double>(b.data(), 0, n), 1);
  EXPECT_TRUE(samebits(a, b));
  ratnegd(n, m, a, 2);
  ratneg(n, m.cv(), m.lv(), m.pv(), 1, m.nf(), fvec<double>(b.data(), 0, n), 2);
  EXPECT_TRUE(samebits(a, b));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Kernels, ::testing::ValuesIn(kcases),
                         [](const auto& i) { return std::string(i.param.name); });

// A sum of the products of x and y taken from 0 in the order of the
// elements.
double seqdot(int n, const double* x, int incx, const double* y, int incy) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i * incx] * y[i * incy];
  return s;
}

// The linked BLAS takes its dot products in the order of the elements,
// with unit and with other increments, for every length modulo its
// unrolling: the order the cross products below rely on.
TEST(Kernels, BlasDotProductTakesTheElementsInOrder) {
  const dv x = series(200, 5), y = series(200, 6);
  for (int n = 0; n <= 23; ++n)
    for (int inc = 1; inc <= 3; ++inc) {
      const double want = seqdot(n, x.data(), inc, y.data(), inc);
      const double got = ddot(n, fvec<const double>(x.data(), 1, 200), inc,
                              fvec<const double>(y.data(), 1, 200), inc);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(got))
          << n << " " << inc;
    }
}

// The packed cross products equal the BLAS dot products of the columns,
// bit for bit, with and without the appended last column, for row counts
// of every remainder modulo 4 and 5 and widths up to the regression's (13
// and 36 the seasonal AR orders of the exact AR part, four rows at a time).
TEST(Kernels, CrossProductsEqualTheBlasDotProducts) {
  for (const i32 width : {1, 2, 3, 5, 9, 13, 36, 37, 81}) {
    for (const i32 rows : {1, 2, 3, 4, 5, 7, 8, 13, 144}) {
      const dv x = series(rows * width, 17 + rows + width);
      const fvec<const double> xv(x.data(), 1, rows * width);
      for (const i32 ncol : {width, width - 1}) {
        if (ncol < 1) continue;
        const i32 ord = ncol < width ? ncol + 1 : ncol;
        dv out(ord * (ord + 1) / 2 + 1, -7.0);
        xprmx(xv, rows, ncol, width, fvec<double>(out.data(), 1, static_cast<int>(out.size())));
        auto col = [&](i32 j) { return j <= ncol ? j : width; };
        for (i32 j = 1; j <= ord; ++j)
          for (i32 i = 1; i <= j; ++i) {
            const double want = ddot(rows, xv.from(col(i)), width, xv.from(col(j)), width);
            const double got = out[(j - 1) * j / 2 + i - 1];
            EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(got))
                << "width " << width << " rows " << rows << " ncol " << ncol << " (" << i << ","
                << j << ")";
          }
        EXPECT_EQ(out.back(), -7.0) << "nothing past the packed triangle";
      }
    }
  }
}

// The substitutions of dsolve equal those written with the BLAS dot
// product and update, bit for bit, over orders and column counts (one, the
// columns of a row side by side up to the regression's 81, and past it),
// forward only and both ways.
TEST(Kernels, SubstitutionsEqualTheBlasForms) {
  for (const i32 m : {1, 2, 3, 6, 13, 36}) {
    for (const i32 nc : {1, 2, 5, 13, 81, 82}) {
      for (const bool lback : {false, true}) {
        SCOPED_TRACE(testing::Message() << "m " << m << " nc " << nc << " back " << lback);
        dv r = series(m * (m + 1) / 2, 40 + m);
        for (i32 k = 1; k <= m; ++k) r[k * (k + 1) / 2 - 1] = 1.5 + 0.1 * k;  // the diagonal
        const fvec<const double> rv(r.data(), 1, static_cast<int>(r.size()));
        const dv x0 = series(m * nc, 50 + nc);
        dv a = x0, b = x0;
        const fvec<double> av(a.data(), 1, m * nc);
        for (i32 k = 1; k <= m; ++k)
          for (i32 j = 1; j <= nc; ++j) {
            double& e = a[(k - 1) * nc + j - 1];
            e = (e - ddot(k - 1, rv.from(k * (k - 1) / 2 + 1), 1, av.from(j), nc)) / rv(k * (k + 1) / 2);
          }
        if (lback)
          for (i32 k = m; k >= 1; --k)
            for (i32 j = 1; j <= nc; ++j) {
              double& e = a[(k - 1) * nc + j - 1];
              e /= rv(k * (k + 1) / 2);
              daxpy(k - 1, -e, rv.from(k * (k - 1) / 2 + 1), 1, av.from(j), nc);
            }
        dsolve(rv, m, nc, lback, fvec<double>(b.data(), 1, m * nc));
        EXPECT_TRUE(samebits(a, b));
      }
    }
  }
}

// The sum of squares equals the BLAS dot product of the vector with itself.
TEST(Kernels, SumOfSquaresEqualsTheBlasDotProduct) {
  const dv x = series(300, 9);
  const fvec<const double> xv(x.data(), 1, 300);
  for (const i32 n : {0, 1, 4, 5, 6, 144, 300}) {
    const double want = ddot(n, xv, 1, xv, 1);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(yprmy(xv, n))) << n;
  }
}

}  // namespace
}  // namespace tvka
