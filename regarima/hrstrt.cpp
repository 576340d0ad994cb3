#include "regarima/hrstrt.h"

#include <cmath>

#include "regarima/rgarma.h"
#include "regarima/roots.h"

namespace tvka {

namespace {

// The longest long autoregression, and the most columns of the regression
// (a (3 d 3)(1 D 1) model has 16).
constexpr i32 hrlmx = 50;
constexpr i32 hrcmx = 40;
constexpr i32 hrxpx = (hrcmx + 1) * (hrcmx + 2) / 2;
// A start with a root of this modulus or less is pulled inside by scaling
// the coefficient of z^i by hrshr^i, at most hrshn times.
constexpr double hrmod = 1.05;
constexpr double hrshr = 0.9;
constexpr i32 hrshn = 60;

// The lags of the regression columns of one kind (AR or MA).
struct hrcols {
  farr<i32, 1, hrcmx> lag{};
  i32 n = 0;
};

// The column of lag l, added when it is new; 0 when there is no room.
i32 hrcol(hrcols& c, i32 l) {
  for (i32 i = 1; i <= c.n; ++i)
    if (c.lag(i) == l) return i;
  if (c.n == hrcmx) return 0;
  c.lag(++c.n) = l;
  return c.n;
}

// The columns of factors f0..f1 (the AR or the MA ones): the lag of each
// coefficient, its column in col; with two factors also the sums of a lag
// of each, the cross terms of their product, whose estimates are not used.
// False for more than two factors or too many columns.
bool hrkind(i32 f0, i32 f1, hrcols& c, farr<i32, 1, parima>& col) {
  if (f1 - f0 + 1 > 2) return false;
  for (i32 f = f0; f <= f1; ++f)
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
      if ((col(k) = hrcol(c, cmdl.oprlag(k))) == 0) return false;
  if (f1 == f0 + 1)
    for (i32 k = cmdl.oprptr(f0 - 1); k <= cmdl.oprptr(f0) - 1; ++k)
      for (i32 j = cmdl.oprptr(f1 - 1); j <= cmdl.oprptr(f1) - 1; ++j)
        if (hrcol(c, cmdl.oprlag(k) + cmdl.oprlag(j)) == 0) return false;
  return true;
}

i32 maxlag(const hrcols& c) {
  i32 l = 0;
  for (i32 i = 1; i <= c.n; ++i) l = c.lag(i) > l ? c.lag(i) : l;
  return l;
}

// The coefficients a(1..L) of the autoregression of order L of w(1..n) by
// the Durbin-Levinson recursion on its autocovariances (about zero, the
// model having no mean); false when the series is zero or the recursion
// breaks down.
bool longar(fvec<const double> w, i32 n, i32 L, farr<double, 1, hrlmx>& a) {
  farr<double, 0, hrlmx> c{};
  for (i32 k = 0; k <= L; ++k) {
    double s = 0.0;
    for (i32 t = 1; t <= n - k; ++t) s += w(t) * w(t + k);
    c(k) = s / n;
  }
  if (!(c(0) > 0.0)) return false;
  farr<double, 1, hrlmx> b{};
  double v = c(0);
  for (i32 k = 1; k <= L; ++k) {
    double s = c(k);
    for (i32 j = 1; j <= k - 1; ++j) s -= a(j) * c(k - j);
    const double r = s / v;
    for (i32 j = 1; j <= k - 1; ++j) b(j) = a(j) - r * a(k - j);
    for (i32 j = 1; j <= k - 1; ++j) a(j) = b(j);
    a(k) = r;
    v *= 1.0 - r * r;
    if (!(v > 0.0)) return false;
  }
  return true;
}

}  // namespace

bool hrstrt(fvec<const double> w, i32 n) {
  const i32 a0 = cmdl.typopr(1), m0 = cmdl.typopr(2), m1 = cmdl.typopr(3);
  const i32 k0 = cmdl.oprptr(a0 - 1), k1 = cmdl.oprptr(m1 - 1) - 1;
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  for (i32 k = k0; k <= k1; ++k)
    if (cmdl.oprfix(k)) return false;
  hrcols ca, cm;
  farr<i32, 1, parima> col{};
  if (!hrkind(a0, m0 - 1, ca, col) || !hrkind(m0, m1 - 1, cm, col)) return false;
  const i32 nc = ca.n + cm.n;
  if (nc == 0 || nc > hrcmx) return false;

  // the innovations from the long autoregression, when there are MA terms
  farr<double, 1, nobsmx> e{};
  i32 L = 0;
  if (cm.n > 0) {
    L = static_cast<i32>(std::log(static_cast<double>(n)) * std::log(static_cast<double>(n)));
    L = L > 2 * cmdl.maord ? L : 2 * cmdl.maord;
    L = L > cmdl.arord ? L : cmdl.arord;
    L = L < hrlmx ? L : hrlmx;
    if (n <= L) L = n - n / 4;
    farr<double, 1, hrlmx> a{};
    if (L < 1 || !longar(w, n, L, a)) return false;
    for (i32 t = 1; t <= n; ++t) {
      double s = w(t);
      for (i32 k = 1; k <= L && k < t; ++k) s -= a(k) * w(t - k);
      e(t) = s;
    }
  }

  // the regression rows: from where the innovations have their whole past
  // when the series is long enough for it
  const i32 ml = maxlag(ca) > maxlag(cm) ? maxlag(ca) : maxlag(cm);
  i32 t0 = ml + L + 1;
  if (n - t0 + 1 < 2 * nc + 10) t0 = ml + 1;
  const i32 rows = n - t0 + 1;
  if (rows < nc + 5) return false;
  const i32 nx = nc + 1;
  if (static_cast<long>(rows) * nx > pnlwk) return false;
  const fvec<double> x = estwk.wrk.view();
  for (i32 r = 1; r <= rows; ++r) {
    const i32 t = t0 + r - 1;
    const i32 o = (r - 1) * nx;
    for (i32 i = 1; i <= ca.n; ++i) x(o + i) = w(t - ca.lag(i));
    for (i32 i = 1; i <= cm.n; ++i) x(o + ca.n + i) = t - cm.lag(i) >= 1 ? e(t - cm.lag(i)) : 0.0;
    x(o + nx) = w(t);
  }
  farr<double, 1, hrcmx + 1> b{};
  farr<double, 1, hrxpx> xpx{};
  i32 ising = 0;
  olsreg(x, rows, nx, nx, b.view(), xpx.view(), hrxpx, ising);
  if (ising > 0) return false;

  // the start: w(t) = sum of phi w(t - lag) + e(t) - sum of theta e(t - lag)
  for (i32 f = a0; f <= m1 - 1; ++f)
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
      cmdldt.oprcof(k) = f < m0 ? b(col(k)) : -b(ca.n + col(k));
  for (i32 f = a0; f <= m1 - 1; ++f) {
    const i32 span = cmdl.oprspn(f) > 0 ? cmdl.oprspn(f) : 1;
    for (i32 i = 0; i < hrshn && rtswin(f, hrmod); ++i)
      for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
        cmdldt.oprcof(k) *= std::pow(hrshr, cmdl.oprlag(k) / span);
  }
  i32 j = 0;
  for (i32 k = 1; k <= ncoef; ++k)
    if (!cmdl.oprfix(k)) estwk.estprm(++j) = cmdldt.oprcof(k);
  return true;
}

}  // namespace tvka
