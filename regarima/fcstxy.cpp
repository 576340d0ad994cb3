// Forecasts of [X:y] by the ARIMA recursion, and the services around them.
#include "regarima/fcstxy.h"

#include <cmath>

#include "records/regarima.h"
#include "records/run.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "regarima/oprs.h"
#include "regarima/regvar.h"
#include "regarima/rgarma.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"

namespace tvka {

namespace {

// The filter of the forecasts rewrites the exact-likelihood set-up of the
// model; it is kept aside and put back, so that forecasting leaves the
// model records as the estimation left them.
struct exsave {
  farr<double, 1, pmapk> gpg{};
  farr<double, 1, pmapk> arm{};
  double lndet = 0.0;
};
constinit exsave exkeep{};

// Multiplies the factors first..last of the model into (c, l, n), which
// starts as the polynomial 1 (n = 0).
void fulopr(i32 first, i32 last, fvec<double> c, fvec<i32> l, i32& n) {
  n = 0;
  for (i32 f = first; f <= last; ++f) {
    const i32 k0 = cmdl.oprptr(f - 1);
    const i32 nf = cmdl.oprptr(f) - k0;
    if (nf <= 0) continue;
    polyml(cmdldt.oprcof.from(k0), cmdl.oprlag.from(k0), nf, c, l, n, 0, c, l, n);
  }
}

}  // namespace

void fcstxy(i32 t, i32 h, fvec<double> fcst, fvec<double> se, fvec<double> rgv) {
  if (h <= 0) return;
  if (h > nfcmx) interr("more forecast leads than the forecast arrays hold");
  const i32 nc = cmdl.ncxy, nreg = cmdl.nreg;
  const i32 m = cmdl.arord + cmdl.dford;
  auto& w = fcstwk;
  if (t < m || t < 1 || t > nobsmx) {
    fline l;
    l.a("ERROR: Forecasts cannot be made from an origin with ").i0(t < 0 ? 0 : t);
    l.a(" observations before it:");
    errlin(l.b, true, l.n);
    l.clear().a("       the model needs at least ").i0(m).a(" (the orders of its AR and");
    errlin(l.b, false, l.n);
    errlin("       differencing operators).  Exclude fewer observations from forecasting.");
    abend();
  }
  // 1. The innovations at the end of the sample.
  for (i32 i = 1; i <= t * nc; ++i) w.flt(i) = cmdldt.xy(i);
  exkeep.gpg = cmdldt.gpgmat;
  exkeep.arm = cmdldt.armat;
  exkeep.lndet = cmdldt.lndetcov;
  i32 nflt = t, info = 0;
  armafl(t, nc, true, false, w.flt.view(), nflt, pnlwk, info);
  cmdldt.gpgmat = exkeep.gpg;
  cmdldt.armat = exkeep.arm;
  cmdldt.lndetcov = exkeep.lndet;
  if (info != 0) {
    errlin("ERROR: The forecasts cannot be computed: the ARMA filter of the estimated", true);
    errlin("       model cannot be set up over the observations before the forecast origin.");
    abend();
  }
  // 2. The full operators.
  i32 nphi = 0, ntht = 0;
  fulopr(cmdl.typopr(0), cmdl.typopr(2) - 1, w.phi.view(), w.phil.view(), nphi);
  fulopr(cmdl.typopr(2), cmdl.typopr(3) - 1, w.tht.view(), w.thtl.view(), ntht);
  // 3. The psi weights of theta(B) / phi(B).
  w.psi.fill(0.0);
  w.psi(1) = 1.0;
  for (i32 k = 1; k <= ntht; ++k) w.psi(1 + w.thtl(k)) = -w.tht(k);
  {
    const farr<i32, 0, 1> ptr{{1, nphi + 1}};
    const i32 nin = cmdl.maord + 1;
    const i32 nout = h > nin ? h : nin;
    ratpos(nin, w.phi.view(), w.phil.view(), ptr.view(), 1, 1, nout, w.psi.view());
  }
  // 4. The work matrix: records t-m+1 .. t+h, the series of the leads 0.
  for (i32 r = 1; r <= m + h; ++r)
    for (i32 j = 1; j <= nc; ++j) w.wm((r - 1) * nc + j) = cmdldt.xy((t - m + r - 1) * nc + j);
  for (i32 r = m + 1; r <= m + h; ++r) w.wm((r - 1) * nc + nc) = 0.0;
  // 5. The recursion, lead by lead, every column alike.
  for (i32 ld = 1; ld <= h; ++ld) {
    const i32 r = m + ld;
    for (i32 j = 1; j <= nc; ++j) {
      double s = 0.0;
      for (i32 k = 1; k <= nphi; ++k) s += w.phi(k) * w.wm((r - w.phil(k) - 1) * nc + j);
      for (i32 k = 1; k <= ntht; ++k) {
        const i32 ml = w.thtl(k);
        if (ml < ld || ml > nflt + ld - 1) continue;
        s -= w.tht(k) * w.flt((nflt - ml + ld - 1) * nc + j);
      }
      const i32 e = (r - 1) * nc + j;
      w.dm((ld - 1) * nc + j) = s - w.wm(e);
      w.wm(e) = s;
    }
  }
  // 6. The forecasts: the regression effect plus the forecast error of the
  // regression.
  resid(w.dm.view(), h, nc, nc, 1, nreg, -1, cmdldt.b.view(), fcst);
  // 7. and 8. The variances.
  i32 p = nreg;
  if (cmdl.regfxs >= 2) {
    p = 0;
    for (i32 j = 1; j <= nreg; ++j)
      if (!cmdl.colfix(j)) ++p;
  }
  double spsi = 0.0;
  for (i32 ld = 1; ld <= h; ++ld) {
    spsi += w.psi(ld) * w.psi(ld);
    double q = 0.0;
    if (p >= 1) {
      i32 k = 0;
      for (i32 j = 1; j <= nreg; ++j) {
        if (cmdl.regfxs >= 2 && cmdl.colfix(j)) continue;
        w.g(++k) = w.dm((ld - 1) * nc + j);
      }
      dppsl(cmdldt.xpxchl.view(), p, w.g.view(), true);
      q = yprmy(w.g.view(), p);
    }
    rgv(ld) = cmdldt.var * q;
    se(ld) = std::sqrt(cmdldt.var * (q + spsi));
  }
}

void nofcst(fvec<const double> trnsrs, i32& firstpos, bool ladj) {
  spnown::drop_forecasts(ladj);
  regvar({trnsrs, fctcmn.nobsfc, armain.nfcxcl, fctcmn.nfcst, 0, true, armalg.leastm}, firstpos);
}

void revrse(fvec<const double> src, i32 n, i32 m, fvec<double> dst) {
  if (n < 1 || m < 1) return;
  for (i32 k = 1; k <= (n + 1) / 2; ++k) {
    const i32 a = (k - 1) * m, b = (n - k) * m;
    for (i32 j = 1; j <= m; ++j) {
      const double u = src(a + j), v = src(b + j);
      dst(a + j) = v;
      dst(b + j) = u;
    }
  }
}

void subset(fvec<const double> x, i32 ld, i32 i1, i32 i2, i32 j, fvec<double> out) {
  for (i32 i = i1; i <= i2; ++i) out(i - i1 + 1) = x((i - 1) * ld + j);
}

}  // namespace tvka
