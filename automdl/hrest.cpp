/*
 * Fits ARMA starting values by plain least squares instead of iterative likelihood, and turns
 * finished fits into t-statistics. amdest reads the orders off the model, has hrest regress the
 * series, and writes the negated result into the shared coefficient array; for a mixed model it
 * then filters the series with those new AR values and runs hrest again for the MA part alone.
 * Both passes work in one static scratch record, so calls must not overlap. The t-statistic
 * routines read the variance and covariance left by an earlier fit.
 */
#include "automdl/hrest.h"

#include <cmath>
#include <cstring>

#include "mdlout/acf.h"
#include "records/regarima.h"
#include "regarima/armafl.h"
#include "regarima/rgarma.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/packed.h"

namespace tvka {

namespace {

// Columns of the Hannan-Rissanen regressions: (4 + 2 x 5) AR and as many MA
// columns at the largest orders the automatic modelling sets up, and the
// series.
constexpr i32 hrcol = 40;
constexpr i32 hrlag = 210;  // long AR order (at most 50 in use)

// Scratch of hrest and amdest: written before it is read in every call.
struct hrwk_t {
  farr<double, 1, hrlag> a{}, aprev{};               // long-AR coefficients
  farr<double, 1, nobsmx> ahat{}, e{}, u{}, w{}, y{};  // innovations, residuals, copy
  farr<double, 1, nobsmx * hrcol> mat{};             // regression rows
  farr<double, 1, hrcol> b{}, b2{};                  // solutions
  farr<double, 1, pxpx> xpx{};                       // packed normal equations
  farr<i32, 1, hrcol> lag{};                         // lag of each column
  farr<bool, 1, hrcol> isar{};                       // AR (true) or MA column
  acfvec r{}, se{};
  farr<double, 1, parima> est{};                     // the work vector
};
// amdest hands r, y and est of this record to hrest as arguments while hrest fills the other
// arrays, so hrest must not use those three as scratch.
hrwk_t hrwk;

// The title must match in full, length and case included, so "Seasonal AR" is not found inside
// "Nonseasonal AR".
bool ttleq(i32 f, const char* t) {
  const i32 b = cmdl.oprtpt(f - 1);
  const i32 n = cmdl.oprtpt(f) - b;
  if (n != static_cast<i32>(std::strlen(t))) return false;
  for (i32 k = 0; k < n; ++k)
    if (cmdl.oprtxt(b + k) != t[k]) return false;
  return true;
}

// The square of the natural logarithm, cut to an integer, not a base-2 logarithm: n = 120 gives
// 4.787 squared = 22.9, hence 22.
i32 ilog2(i32 n) { return static_cast<i32>(std::log(static_cast<double>(n)) *
                                           std::log(static_cast<double>(n))); }

// Adds the solution z of a regression to the work vector, block by block:
// the regular values from the first columns of a block, the seasonal ones
// from the columns of lag j s.
void takeb(fvec<const double> z, fvec<double> est, i32 p, i32 bp, i32 q, i32 bq, i32 nar,
           bool add) {
  // Each seasonal block holds p + 1 columns, its pure seasonal lag first. With p = 2 and bp = 1
  // there are 5 AR columns and the seasonal value is column 3; the cross-lag columns are dropped.
  const i32 nac = p + bp * (p + 1);
  auto put = [&](i32 k, double v) { est(k) = add ? est(k) + v : v; };
  for (i32 k = 1; k <= p; ++k) put(k, z(k));
  for (i32 j = 1; j <= bp; ++j) put(p + j, z(j * (p + 1)));
  for (i32 k = 1; k <= q; ++k) put(nar + k, z(nac + k));
  for (i32 j = 1; j <= bq; ++j) put(nar + q + j, z(nac + j * (q + 1)));
}

}  // namespace

amdord cnvmdl() {
  amdord o;
  o.d = cmdl.ndiff;
  o.bd = cmdl.nsdiff;
  for (i32 t = OPAR; t <= OPMA; ++t) {
    for (i32 f = cmdl.typopr(t - 1); f <= cmdl.typopr(t) - 1; ++f) {
      // The order is the number of coefficients, not the highest lag, so a factor with skipped
      // lags counts as a lower order.
      const i32 nc = cmdl.oprptr(f) - cmdl.oprptr(f - 1);
      if (ttleq(f, "Nonseasonal AR")) o.p = nc;
      else if (ttleq(f, "Seasonal AR")) o.bp = nc;
      else if (ttleq(f, "Nonseasonal MA")) o.q = nc;
      else if (ttleq(f, "Seasonal MA")) o.bq = nc;
    }
  }
  const i32 s = cmdl.sp;
  o.dford = o.d + s * o.bd;
  o.arord = o.p + s * o.bp;
  o.maord = o.q + s * o.bq;
  o.nar = o.p + o.bp;
  o.nma = o.q + o.bq;
  o.narma = o.nar + o.nma;
  return o;
}

void acfar(i32& L, fvec<double> r, fvec<const double> x, i32 n, i32 nar, i32 nma) {
  const i32 lg = L;
  const i32 lo = nar + nma + 1 > lg ? nar + nma + 1 : lg;
  L = ilog2(n);
  if (lo > L) L = lo;
  if (L >= n) L = n - n / 4 < lo ? n - n / 4 : lo;
  double c0 = 0.0;
  for (i32 t = 1; t <= n; ++t) c0 += x(t) * x(t);
  c0 /= n;
  autoq.acfc0 = c0;
  for (i32 k = 1; k <= L; ++k) {
    double c = 0.0;
    for (i32 t = 1; t <= n - k; ++t) c += x(t) * x(t + k);
    // Dividing by n rather than n - k keeps the sequence positive semidefinite, which the
    // Durbin-Levinson recursion relies on. A series of zeros gives zero correlations instead of a
    // division by zero.
    r(k) = c0 > 0.0 ? c / (n * c0) : 0.0;
  }
}

void hrest(const hrreq& rq, fvec<double> est, i32& rows, i32& ierr) {
  const i32 L = rq.L, p = rq.p, bp = rq.bp, q = rq.q, bq = rq.bq, nmaf = rq.nmaf, nar = rq.nar,
            s = rq.s, n = rq.n;
  const fvec<const double> x = rq.x, r = rq.r;
  const bool lprt = rq.lprt;
  auto& w = hrwk;
  ierr = 0;
  i32 nc = 0;
  auto addc = [&](i32 lg, bool ar) {
    ++nc;
    w.lag(nc) = lg;
    w.isar(nc) = ar;
  };
  for (i32 k = 1; k <= p; ++k) addc(k, true);
  for (i32 j = 1; j <= bp; ++j)
    for (i32 k = 0; k <= p; ++k) addc(j * s + k, true);
  for (i32 k = 1; k <= q; ++k) addc(k, false);
  for (i32 j = 1; j <= bq; ++j)
    for (i32 k = 0; k <= q; ++k) addc(j * s + k, false);
  const i32 ncol = nc + 1;
  const bool hasma = nmaf > 0;
  // 1. The long autoregression (Durbin-Levinson) and the innovations.
  if (hasma) {
    for (i32 k = 1; k <= L; ++k) w.a(k) = 0.0;
    // The innovation variance relative to that of the series, hence 1 at the start. With r = 0.5,
    // 0.4 the first step gives a(1) = 0.5 and v = 0.75; the second gives 0.15 / 0.75 = 0.2, so
    // a(1) = 0.4, a(2) = 0.2.
    double v = 1.0;
    for (i32 k = 1; k <= L; ++k) {
      double num = r(k);
      for (i32 j = 1; j <= k - 1; ++j) num -= w.a(j) * r(k - j);
      // Once nothing is left to predict, the higher coefficients keep the zeros set above.
      if (!(v > 0.0)) break;
      const double phk = num / v;
      // The update reads the old coefficients in mirrored order, so it needs a copy that is not
      // being overwritten.
      for (i32 j = 1; j <= k - 1; ++j) w.aprev(j) = w.a(j);
      for (i32 j = 1; j <= k - 1; ++j) w.a(j) = w.aprev(j) - phk * w.aprev(k - j);
      w.a(k) = phk;
      v *= 1.0 - phk * phk;
    }
    for (i32 t = 1; t <= n; ++t) {
      double z = x(t);
      // Early observations use only the lags that exist; the first innovation is x(1) itself.
      const i32 kk = L < t - 1 ? L : t - 1;
      for (i32 k = 1; k <= kk; ++k) z -= w.a(k) * x(t - k);
      w.ahat(t) = z;
    }
  }
  // 2. - 4. The regression on lagged values and lagged innovations.
  const i32 m = p + bp * s > q + bq * s ? p + bp * s : q + bq * s;
  // Rows start after the largest lag, so no regressor reaches before the series: with q = bq = 1,
  // s = 12 and n = 107, m is 13 and 94 rows remain.
  rows = n - m;
  for (i32 t = m + 1; t <= n; ++t) {
    const i32 o = (t - m - 1) * ncol;
    // AR columns are negated and MA columns are not, so both kinds of solution come out as the
    // negative of the model's coefficient.
    for (i32 c = 1; c <= nc; ++c)
      w.mat(o + c) = w.isar(c) ? -x(t - w.lag(c)) : w.ahat(t - w.lag(c));
    w.mat(o + ncol) = x(t);
  }
  i32 ising = 0;
  olsreg(w.mat.view(), rows, ncol, ncol, w.b.view(), w.xpx.view(), pxpx, ising);
  if (ising != 0 || rows < 1) {
    ierr = 2;
    return;
  }
  takeb(w.b.view(), est, p, bp, q, bq, nar, false);
  if (!hasma) return;
  // 5. The correction step.
  for (i32 t = 1; t <= n; ++t) {
    // Residuals of the fitted model, computed recursively with values before the start taken as
    // zero.
    double ev = x(t), uv = 0.0, wv = 0.0;
    for (i32 c = 1; c <= nc; ++c) {
      const i32 tl = t - w.lag(c);
      if (tl < 1) continue;
      if (w.isar(c)) ev += w.b(c) * x(tl);
      else ev -= w.b(c) * w.e(tl);
    }
    // A recursion with an explosive MA part grows without bound; stopping here keeps the later
    // sums finite.
    if (std::fabs(ev) > 1.0e10) {
      if (lprt) {
        ublank(units.unout);
        uput(units.unout, " Some initial estimates cannot be obtained for HR estimation");
        ublank(units.unout);
        uput(units.unout, "                    Default values used");
        ublank(units.unout);
      }
      ierr = -1;
      return;
    }
    w.e(t) = ev;
    // u is the residual series passed through the inverse AR polynomial, w through the inverse MA
    // one. Their lags are, up to sign, the derivatives of the residual by each coefficient, so
    // regressing e on them gives one Gauss-Newton step.
    uv = ev;
    wv = ev;
    for (i32 c = 1; c <= nc; ++c) {
      const i32 tl = t - w.lag(c);
      if (tl < 1) continue;
      if (w.isar(c)) uv -= w.b(c) * w.u(tl);
      else wv -= w.b(c) * w.w(tl);
    }
    w.u(t) = uv;
    w.w(t) = wv;
  }
  for (i32 t = 1; t <= n; ++t) {
    const i32 o = (t - 1) * ncol;
    for (i32 c = 1; c <= nc; ++c) {
      const i32 tl = t - w.lag(c);
      w.mat(o + c) = tl < 1 ? 0.0 : (w.isar(c) ? -w.u(tl) : w.w(tl));
    }
    w.mat(o + ncol) = w.e(t);
  }
  olsreg(w.mat.view(), n, ncol, ncol, w.b2.view(), w.xpx.view(), pxpx, ising);
  if (ising != 0) {
    ierr = 2;
    return;
  }
  // The second solution is a change to the first, so it is added.
  takeb(w.b2.view(), est, p, bp, q, bq, nar, true);
}

void amdest(fvec<const double> x, i32 n, i32 offset, bool lmean, bool lprt, i32& ierr) {
  auto& w = hrwk;
  ierr = 0;
  const amdord o = cnvmdl();
  if (o.narma == 0) return;
  for (i32 k = 1; k <= o.narma; ++k) w.est(k) = 0.0;
  i32 L = ilog2(n);
  if (2 * o.maord > L) L = 2 * o.maord;
  if (o.arord > L) L = o.arord;
  if (n <= L) L = n - n / 4;
  // The cap comes last and overrides the minimums set by the model orders.
  if (L > 50) L = 50;
  acf(x, n, w.r, w.se, L, 0, cmdl.sp, false, lmean, false);
  i32 rows = 0;
  hrest({.L = L, .x = x, .r = w.r.view(), .p = o.p, .bp = o.bp, .q = o.q, .bq = o.bq,
         .nmaf = o.maord, .nar = o.nar, .s = cmdl.sp, .n = n, .lprt = lprt},
        w.est.view(), rows, ierr);
  if (ierr < 0) {
    cmdldt.ierr = -ierr;
    return;
  }
  if (ierr != 0) return;
  // This must precede the filtering below, which reads the AR coefficients from oprcof.
  for (i32 k = 1; k <= o.narma; ++k) cmdldt.oprcof(offset + k) = -w.est(k);
  // 5. A mixed model takes its MA part from the AR-filtered series.
  if (o.arord > 0 && o.maord > 0) {
    // The filter works in place and shortens m, so the caller's series is copied first.
    for (i32 t = 1; t <= n; ++t) w.y(t) = x(t);
    i32 m = n;
    arflt(m, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(OPAR - 1),
          cmdl.typopr(OPAR) - 1, w.y.view());
    i32 L2 = ilog2(m);
    if (2 * o.maord > L2) L2 = 2 * o.maord;
    if (m <= L2) L2 = L2 < m - m / 4 ? L2 : m - m / 4;
    acfar(L2, w.r.view(), w.y.view(), m, 0, o.maord);
    farr<double, 1, parima> e2{};
    // The AR orders and nar stay at their default 0, so the MA values start at e2(1).
    hrest({.L = L2, .x = w.y.view(), .r = w.r.view(), .q = o.q, .bq = o.bq, .nmaf = o.maord,
           .s = cmdl.sp, .n = m, .lprt = lprt},
          e2.view(), rows, ierr);
    if (ierr < 0) {
      cmdldt.ierr = -ierr;
      return;
    }
    // On failure here the AR and MA values of the first pass stay in oprcof.
    if (ierr != 0) return;
    for (i32 k = 1; k <= o.nma; ++k) cmdldt.oprcof(offset + o.nar + k) = -e2(k);
  }
}

i32 armats(fvec<double> t) {
  if (cmdldt.ierr == PCOVSG) {
    errlin("ERROR: The covariance matrix of the ARMA parametersis singular;");
    errlin("       cannot compute t-statistics for the ARMA parameters.");
    abend();
  }
  i32 j = 0;
  for (i32 ty = OPAR; ty <= OPMA; ++ty)
    for (i32 f = cmdl.typopr(ty - 1); f <= cmdl.typopr(ty) - 1; ++f)
      for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k) {
        // The covariance has rows for free coefficients only, so j must not advance on a fixed
        // one.
        if (cmdl.oprfix(k)) continue;
        ++j;
        const double v = cmdldt.var * cmdldt.armacv(j, j);
        t(j) = v > 0.0 ? cmdldt.oprcof(k) / std::sqrt(v) : 0.0;
      }
  return j;
}

void genrtt(fvec<double> t) {
  i32 nfree = cmdl.nreg;
  if (cmdl.regfxs > 1)
    for (i32 k = 1; k <= cmdl.nreg; ++k)
      if (cmdl.colfix(k)) --nfree;
  // The negated test also catches a variance that is not a number. t is left untouched, so the
  // caller has to preset it.
  if (nfree <= 0 || !(cmdldt.var > 2.0 * dpmpar(1))) return;
  const double se = std::sqrt(cmdldt.var);
  static farr<double, 1, pxpx> inv{};
  const i32 np = nfree * (nfree + 1) / 2;
  // dppdi overwrites the factor with the inverse, so it gets a copy and the stored factor stays
  // usable.
  for (i32 k = 1; k <= np; ++k) inv(k) = cmdldt.xpxchl(k);
  farr<double, 1, 2> det{};
  dppdi(inv.view(), nfree, det, 1);
  const auto pk = packed(inv.view(), nfree);
  i32 j = 0;
  for (i32 k = 1; k <= cmdl.nreg; ++k) {
    if (cmdl.regfxs > 1 && cmdl.colfix(k)) {
      t(k) = 0.0;
      continue;
    }
    // j counts free columns, k all columns: if column 2 of 3 is fixed, column 3 uses pk(2, 2).
    ++j;
    const double dn = se * std::sqrt(pk(j, j) > 0.0 ? pk(j, j) : 0.0);
    t(k) = dn > 0.0 ? cmdldt.b(k) / dn : 0.0;
  }
}

}  // namespace tvka
