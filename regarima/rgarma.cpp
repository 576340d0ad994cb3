#include "regarima/rgarma.h"

#include <cmath>

#include "io/log.h"
#include "records/codes.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "regarima/hrstrt.h"
#include "regarima/lmdif.h"
#include "regarima/oprs.h"
#include "regarima/prtitr.h"
#include "regarima/roots.h"
#include "util/blas.h"
#include "util/chol.h"
#include "util/dflt.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/packed.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The first n lines, each through errrec.
void errrecs(const fline* l, i32 n) {
  for (i32 k = 0; k < n; ++k) errrec(l[k].b, l[k].n);
}

// Relative size below which the part of a regression column that the
// earlier columns do not explain counts as nothing: a pivot of the
// cross-product factorisation (the residual sum of squares of the column
// on the earlier ones) at most this fraction of the column's own sum of
// squares.  Rounding leaves a pivot of about the column count times the
// precision for a column that is an exact combination; genuine regressors
// stay far above it.
constexpr double olstol = 1.0e-11;

// Closes the saved iterations file when an estimation leaves early with it
// open, so that the next estimation starts the file afresh.
void itrcls() {
  if (!citr.lfrst) savitr(true, 0, 0, 0.0, estwk.estprm.view(), 0);
}

// Marks the first n columns of cmdldt.armacv as filled: the minimiser's
// Jacobian and the covariance of n parameters take no more.
void acvwid(i32 n) {
  const i32 c = acvcol(acvtch.ncol);
  acvtch.ncol = n > c ? (n < parima ? n : parima) : c;
}

}  // namespace

void estint() {
  csetmd = dflt(csetmd);
  citr.unitr = dflt(citr).unitr;
  citr.lfrst = dflt(citr).lfrst;
}

void strtvl() {
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  for (i32 k = 1; k <= ncoef; ++k)
    if (!cmdl.oprfix(k) && dpeq(cmdldt.oprcof(k), dnotst)) cmdldt.oprcof(k) = 0.1;
}

double maxvec(fvec<const double> x, i32 n) {
  double mx = 0.0;
  for (i32 i = 1; i <= n; ++i)
    if (std::fabs(x(i)) > mx) mx = std::fabs(x(i));
  return mx;
}

void resid(fvec<const double> x, i32 rows, i32 ncol, i32 rowlen, i32 first, i32 last, i32 sign,
           fvec<const double> b, fvec<double> res) {
  const bool empty = first == last + 1 || ncol == 0;
  if (!empty && !(1 <= first && first <= last && last <= ncol)) {
    fline l[3];
    l[1].a("  Column error, 1<=begcol<=endcol<=    nc");
    l[2].x(26).i(8, first).i(8, last).i(8, ncol);
    errrecs(l, 3);
    abend();
  }
  dcopy(rows, x.from(rowlen), rowlen, res, 1);
  if (empty) return;
  const double s = sign < 0 ? -1.0 : 1.0;
  for (i32 j = first; j <= last; ++j) daxpy(rows, s * b(j), x.from(j), rowlen, res, 1);
}

void olsreg(fvec<const double> x, i32 rows, i32 ncol, i32 rowlen, fvec<double> b,
            fvec<double> xpx, i32 lim, i32& ising) {
  if (ncol * (ncol + 1) / 2 > lim) {
    fline l[2];
    l[1].a(" Elements needed for [X:y]'[X:y] =").i(3, ncol).a(" *(").i(3, ncol).a("       +1)/2 >");
    l[1].i(5, lim);
    errrecs(l, 2);
    abend();
  }
  xprmx(x, rows, ncol - 1, rowlen, xpx);
  const auto r = packed(xpx, ncol);
  farr<double, 1, ncolmx + 1> dg{};
  for (i32 k = 1; k <= ncol - 1; ++k) dg(k) = r(k, k);
  i32 info = 0;
  dppfa(xpx, ncol, info);
  ising = 0;
  if (info > 0 && info < ncol) {
    ising = info;
    return;
  }
  // The factorisation's own test is s > 0, which a column identical to an
  // earlier one passes or fails by rounding; the relative test decides the
  // same way on every platform.
  for (i32 k = 1; k <= ncol - 1; ++k) {
    if (r(k, k) * r(k, k) <= olstol * dg(k)) {
      ising = k;
      return;
    }
  }
  for (i32 k = 1; k <= ncol - 1; ++k) b(k) = r(k, ncol);
  for (i32 k = ncol - 1; k >= 1; --k) {
    b(k) /= r(k, k);
    daxpy(k - 1, -b(k), r.col(k), 1, b, 1);
  }
}

bool stpitr(bool lprt, double dev, double tol, i32 igls, i32 niter, i32 maxit, bool& lconv,
            i32& ierr, bool lhid) {
  const double eps = dpmpar(1);
  bool goon = true;
  if (niter >= maxit) {
    ierr = PMXITR;
    lconv = false;
    goon = false;
  } else {
    lconv = true;
    if (!(igls == 0 || igls == 1 || dpeq(dev, 0.0))) {
      const double u = estwk.dvprev / dev - 1.0;
      if (eps > tol / 2.0) {
        ierr = PTOLMP;
        lconv = false;
        goon = false;
      } else {
        if (lprt && u < 0.0) {
          fline l[9];
          l[1].a(" WARNING:  Deviance value increased during likelihood maximization");
          l[2].a("           by ").pe(25, 15, dev - estwk.dvprev).a(" from ").pe(25, 14, estwk.dvprev);
          l[2].a(".");
          l[3].a("           This might indicate a convergence problem of the successive");
          l[4].a("           estimates.  Print the iterations and iterationerrors tables");
          l[5].a("           of the estimate spec to check for this. If there are convergence");
          l[6].a("           problems, try specifying initial values obtained from setting");
          l[7].a("           exact=none in estimate, or try a simpler model without parameter");
          l[8].a("           constraints (See Section 5 of the Reference Manual).");
          if (lhid) {
            for (const fline& x : l) errfil(x.b, x.n);
          } else {
            for (const fline& x : l) msgrec(scrwrn(), x);
            for (const fline& x : l) out(x);
          }
        }
        if (std::fabs(u) < tol) {
          goon = false;
        } else if (eps > dev) {
          ierr = PDEVMP;
          goon = false;
        }
      }
    }
  }
  estwk.dvprev = dev;
  return goon;
}

void covar(i32 n, fvec<double> r, i32 ldr, fvec<const i32> ipvt, double tol, i32& rank) {
  auto at = [&](i32 i, i32 j) -> double& { return r((j - 1) * ldr + i); };
  farr<double, 1, parima> wa{};
  const double tolr = (tol > 0.0 ? tol : dpmpar(1)) * std::fabs(at(1, 1));
  // the inverse of r in the full upper triangle of r
  i32 l = 0;
  for (i32 k = 1; k <= n; ++k) {
    if (std::fabs(at(k, k)) <= tolr) break;
    at(k, k) = 1.0 / at(k, k);
    for (i32 j = 1; j <= k - 1; ++j) {
      const double temp = at(k, k) * at(j, k);
      at(j, k) = 0.0;
      for (i32 i = 1; i <= j; ++i) at(i, k) -= temp * at(i, j);
    }
    l = k;
  }
  // the inverse of r'r in the full upper triangle of r
  for (i32 k = 1; k <= l; ++k) {
    for (i32 j = 1; j <= k - 1; ++j) {
      const double temp = at(j, k);
      for (i32 i = 1; i <= j; ++i) at(i, j) += temp * at(i, k);
    }
    const double temp = at(k, k);
    for (i32 i = 1; i <= k; ++i) at(i, k) *= temp;
  }
  // the lower triangle of the covariance, permuted back
  for (i32 j = 1; j <= n; ++j) {
    const i32 jj = ipvt(j);
    const bool sing = j > l;
    for (i32 i = 1; i <= j; ++i) {
      if (sing) at(i, j) = 0.0;
      const i32 ii = ipvt(i);
      if (ii > jj) at(ii, jj) = at(i, j);
      if (ii < jj) at(jj, ii) = at(i, j);
    }
    wa(jj) = at(j, j);
  }
  // symmetrise
  for (i32 j = 1; j <= n; ++j) {
    for (i32 i = 1; i <= j; ++i) at(i, j) = at(j, i);
    at(j, j) = wa(j);
  }
  rank = (l == n) ? 0 : (l >= 1 ? l : notset);
}

void fcnar(i32 m, i32 n, fvec<double> x, fvec<double> fv, bool laut, i32& /*iflag*/, bool lchk) {
  const char* cls = laut ? " " : ".";
  upespm(x);
  const i32 nsp = cmdldt.nspobs;
  dcopy(nsp, csrs.rsave.view(), 1, fv, 1);
  i32 nrout = 0;
  i32 info = 0;
  armafl(nsp, 1, true, lchk, fv, nrout, parmrw, info);
  if (info == 0) {
    if (nrout != m) interr("filtered residuals and the minimiser's count differ");
    if (cmdl.lexmas) scrmlt(std::exp(0.5 * cmdldt.lndetcov / csrs.rnobs), m, fv);
    return;
  }
  if (cmdl.lprtpm) {
    const i32 out = laut ? 0 : units.unout;
    auto put = [&](const fline& l) {
      uput(out, l);
      errfil(l.b, l.n);
    };
    fline l;
    if (info == PUNITR) {
      ftext<pmtl> ttl;
      i32 tlen = 0;
      getstr(cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl, cmdldt.ibadop, ttl, tlen);
      put(l.clear());
      put(l.clear().a(" WARNING: ").a(ttl.data(), tlen).a(" roots inside the unit circle").a(cls));
    } else if (info == PGPGNP) {
      put(l.clear());
      put(l.clear().a(" WARNING: Problem with MA parameter estimation.  Tavisk can't"));
      put(l.clear().a("          invert the G'G matrix. Try a simpler ARIMA model without"));
      put(l.clear().a("          parameter constraints. Please send us the data and spec file"));
      put(l.clear().a("          that produced this message (").a(supeml).a(")").a(cls));
    } else if (info == PACFER) {
      put(l.clear());
      put(l.clear().a(" WARNING: Problem calculating the theoretical ARMA ACF").a(cls));
    } else if (info == PARMNP) {
      put(l.clear());
      put(l.clear().a(" WARNING: Problem calculating var(w_p|z)").a(cls));
    }
    if (lchk) {
      if (laut) {
        l.clear().a("          for model ").a(cmdl.mdldsn.data(), cmdl.dsnlen).a(".  Will");
        errfil(l.b, l.n);
        errfil("          attempt to fix the problem, and continue.");
      } else {
        put(l.clear().a("          Will print out the parameters,"));
        put(l.clear().a("          attempt to fix the problem, and continue."));
        prtitr(fv, m, x, n, " ", notset, notset, 1);
      }
    } else {
      uput(out, "", 0);
      uput(out, "", 0);
      errfil("", 0);
      errfil("", 0);
    }
  }
  for (i32 i = 1; i <= m; ++i) fv(i) = csrs.rscale;
}

namespace {

// One search of an estimation: the regression steps alternating with the
// ARMA fits from the coefficients in the model, then the result codes, the
// variance and the likelihood.
struct srch {
  bool lestim = false;
  i32 maxit = 0;
  i32 allow = 0;        // iterations of each ARMA fit
  bool litr = false;
  fvec<double> res;     // the filtered residuals of the last regression step
  i32 m = 0;
  double rn = 0.0;
  double armtol = 0.0;  // the ARMA tolerance of the last fit
  i32 info = 1;         // the last termination code of the minimiser
  double sse = 0.0;
  i32 piece = 0;        // iterations of one minimisation without regressors (0 no limit)
  const lmnear* near = nullptr;  // the end of another search that ends this one (a trial)
  bool lgvup = false;   // set by the search: the automatic modelling's fit given up
};

// Runs the search.  False when the estimation is to return at once: the
// likelihood cannot be evaluated in a regression step, the regression is
// singular, or the residual function stopped the minimiser.  A trial
// search (the restart from the boundary) then leaves the reports alone:
// its caller puts the first fit back.  In automatic modelling (laut) a
// singular regression gives the fit up (s.lgvup).
bool search(srch& s, bool laut, bool trial) {
  auto& w = estwk;
  const i32 nsp = cmdldt.nspobs;
  const i32 ncxy = cmdl.ncxy;
  const i32 nreg = cmdl.nreg;
  const i32 nestpm = cmdl.nestpm;
  const double rn = s.rn;
  const i32 m = s.m;
  const fvec<double> res = s.res;
  s.armtol = (nreg >= 1 ? cmdl.nltoln : cmdl.tol) * 2.0 / rn;
  const double igltol = cmdl.tol * 2.0 / rn;
  s.info = 1;
  i32& info = s.info;
  w.nigls = 0;
  double sse = 0.0;
  bool lastreg = true;
  double lndreg = 0.0;  // the log determinant of the last regression step
  const fvec<double> wrk = w.wrk.view();
  for (;;) {
    // the regression step on the filtered [X:y]
    dcopy(nsp * ncxy, cmdldt.xy.view(), 1, wrk, 1);
    i32 nrow = 0, st = 0;
    armafl(nsp, ncxy, true, false, wrk, nrow, pnlwk, st);
    if (st > 0) {
      if (trial) return false;
      if (cmdl.typopr(3) > cmdl.typopr(1)) chkrt2(true, hiddn.lhiddn);
      cmdldt.ierr = st;
      cmdldt.var = 0.0;
      itrcls();
      return false;
    }
    if (nreg >= 1) {
      olsreg(wrk, nrow, ncxy, ncxy, cmdldt.b.view(), cmdldt.xpxchl.view(), pxpx, cmdldt.isingl);
      if (cmdldt.isingl > 0) {
        if (trial) return false;
        cmdldt.lconv = false;
        cmdldt.ierr = PSNGXX;
        if (laut) s.lgvup = true;
        itrcls();
        return false;
      }
      cmdldt.nfev += ncxy + 1;
    } else {
      cmdldt.xpxchl(1) = std::sqrt(yprmy(wrk, nrow));
    }
    resid(wrk, nrow, ncxy, ncxy, 1, nreg, -1, cmdldt.b.view(), res);
    sse = yprmy(res, nrow);
    const double dev = std::exp(cmdldt.lndetcov / rn) * sse;
    dcopy(nrow, res, 1, w.rreg.view(), 1);
    lndreg = cmdldt.lndetcov;
    lastreg = true;
    if (w.nigls == 0) csrs.rscale = maxvec(res, m) * std::exp(0.5 * cmdldt.lndetcov / rn);
    bool goon = stpitr(cmdl.lprtpm, dev, igltol, w.nigls, cmdldt.niter, s.maxit, cmdldt.lconv,
                       cmdldt.ierr, hiddn.lhiddn);
    if (w.nigls == 0)
      goon = goon && s.lestim;
    else
      goon = goon && nreg >= 1;
    goon = goon && nestpm >= 1;
    ++w.nigls;
    if (s.litr) {
      w.dvec(1) = dev;
      if (cmdldt.niter == 0)
        prtitr(w.dvec.view(), 1, w.estprm.view(), nestpm, "ARMA", cmdldt.niter, cmdldt.nfev, 4);
      if (nreg >= 1)
        prtitr(w.dvec.view(), 1, cmdldt.b.view(), nreg, "IGLS", w.nigls, cmdldt.nfev, 4);
    }
    if (!goon) break;
    if (w.nigls > 2 && nreg >= 1) s.armtol = cmdl.nltol * 2.0 / rn;
    resid(cmdldt.xy.view(), nsp, ncxy, ncxy, 1, nreg, -1, cmdldt.b.view(), csrs.rsave.view());
    // the ARMA fit
    const i32 nit0 = cmdldt.niter;
    acvwid(nestpm);
    // Without regressors this is the only ARMA fit, with the whole
    // allowance of iterations.  A minimiser that stops at its own limit of
    // evaluations with iterations left has been crawling: its scale factors
    // only ever grow, and once the derivatives near the boundary of the
    // region have made one of them large, the steps stay minute and most
    // trial points are refused.  A fresh minimisation goes on from the point
    // reached, the coefficients scaled afresh, until the allowance is spent;
    // it only climbs.  A search in pieces (s.piece) makes such a fresh
    // minimisation after every piece of iterations, before any crawl.
    const i32 lim = s.allow + cmdldt.niter;
    for (;;) {
      const i32 nit1 = cmdldt.niter;
      const i32 lpc = nreg >= 1 || s.piece == 0 || lim - nit1 <= s.piece ? lim : nit1 + s.piece;
      lmdif(fcnar, m, nestpm, w.estprm.view(), res, laut, s.armtol, 0.0, 0.0, lpc, cmdl.step,
            w.diag.view(), 1, 100.0, s.litr ? 1 : 0, info, cmdldt.niter, cmdldt.nfev,
            cmdldt.armacv.flat(), parmrw, w.ipvt.view(), w.qtf.view(), w.wa1.view(), w.wa2.view(),
            w.wa3.view(), w.wa4.view(), s.near);
      if (!(nreg == 0 && info == 5 && cmdldt.niter < lim && cmdldt.niter > nit1)) break;
    }
    lastreg = false;
    if (!(info >= 1 && info <= 8 && cmdldt.niter > nit0)) break;
  }
  // a trial search that came near the end of another one climbs its maximum
  if (info == 9) return false;
  // The residual vector and the log determinant end as those of the last
  // regression step, also when the loop ended after an ARMA fit that made
  // no iteration: its last evaluation was at a refused trial point, whose
  // determinant would otherwise enter the likelihood of the estimate.
  if (!lastreg) {
    dcopy(m, w.rreg.view(), 1, res, 1);
    cmdldt.lndetcov = lndreg;
  }

  if (s.lestim && nestpm >= 1) {
    bool& cv = cmdldt.lconv;
    if (nreg >= 1) {
      if (!(info >= 1 && info <= 8)) cv = false;
    } else {
      if (info >= 6 && info <= 8)
        cv = true;
      else if (!(info >= 1 && info <= 4))
        cv = false;
    }
    if (info < 0) {
      if (trial) return false;
      cmdldt.ierr = PSCNCV;
      cmdldt.lconv = false;
      cmdldt.var = 0.0;
      itrcls();
      return false;
    }
    if (cmdldt.ierr != PTOLMP && cmdldt.ierr != PDEVMP) {
      if (info == 0)
        cmdldt.ierr = PIMPIN;
      else if (info == 5)
        cmdldt.ierr = cmdldt.niter >= s.maxit ? PMXITR : PMXFEV;
      else if (cmdldt.niter >= s.maxit && !cv)
        cmdldt.ierr = PMXITR;
      else
        cmdldt.ierr = (info >= 1 && info <= 4) ? 0 : info;
    }
  }

  s.sse = sse;
  cmdldt.var = sse / rn;
  if (cmdldt.var < 4.440892e-16) cmdldt.var = 0.0;
  cmdldt.lnlkhd = dpeq(cmdldt.var, 0.0)
                      ? 0.0
                      : -0.5 * (rn * (std::log(6.283185308 * cmdldt.var) + 1.0) + cmdldt.lndetcov);
  return true;
}

// A root of this modulus or less lies on the unit circle: the roots table
// shows it as 1.0000.
constexpr double bndon = 1.00005;
// A root of this modulus or less lies near enough to the circle to count as
// on the boundary.  A search stopped by the root check of its trial points
// ends a little inside the region, as far from the circle as the last
// refused step was long: often within 1.00005, but also a few parts in 10^4
// away (the roots table shows 1.0001 to 1.0007), and such an end may lie
// far below the maximum too.
constexpr double bndmod = 1.001;
// The restart from the boundary scales the coefficient of z^i of such a
// factor by bndshr^i, which moves its roots outwards by the factor
// 1 / bndshr: those on the unit circle to a modulus of about 1.43.  A
// restart closer to the circle meets the same refused steps and ends near
// where the first search ended; from further inside the minimiser reaches
// the better points along the boundary from the interior.
constexpr double bndshr = 0.7;
// A further search (the restart of an end near the circle, a further
// start) is kept only when its likelihood is larger than that of the fit
// it would replace by more than this: a search that reaches the same
// maximum ends within about 1e-5 of it, and the fit (its numbers and its
// counts) then stands as it was.
constexpr double frsttl = 1.0e-3;
// A fit in hand that used up its iterations is replaced by a further one
// that converged and lies no more than this below it.  A search that
// crawls towards a maximum until its iterations run out may end a little
// above the point where one that converges to the same maximum stops (by
// 0.0024 on the cpi (3 0 0)(1 1 1) model); the converged fit, without the
// error of the iterations limit, is worth that much.
constexpr double frstcv = 1.0e-2;

// The first factor whose roots the search checks (the MA factors, and the
// AR factors under the exact AR likelihood; with lar false the MA factors
// only), not wholly fixed, with a root of modulus r or less; 0 when there
// is none.  The step-down test at the modulus r, so that an estimate in the
// interior costs a pass over the coefficients of each factor only.
i32 bndfct(double r, bool lar = true) {
  const i32 f0 = lar && cmdl.lexar ? cmdl.typopr(1) : cmdl.typopr(2);
  for (i32 f = f0; f <= cmdl.typopr(3) - 1; ++f)
    if (!fctfix(f) && rtswin(f, r)) return f;
  return 0;
}

// The modulus that marks the factors on the boundary: bndon when some
// factor has a root on the circle itself (those are the factors the
// restart moves and the notes name), else bndmod; 0 when no factor has a
// root within bndmod.  The quick fits of the automatic identification
// (cmdl.lqkfit) look at the circle itself only: they are compared with one
// another to choose the orders, each as its search left it.
double bndlim() {
  if (bndfct(bndon) > 0) return bndon;
  return !cmdl.lqkfit && bndfct(bndmod) > 0 ? bndmod : 0.0;
}

// A fit put aside while a further search runs.
struct fitsav {
  farr<double, 1, parima> oprcof{}, estprm{};
  farr<double, 1, ncolmx> b{};
  farr<double, 1, pxpx> xpxchl{};
  farr<double, 1, pmapk> gpgmat{}, armat{};
  farr<double, 1, pexwk> exwork{};
  farr<double, 1, parmrw> res{}, rreg{};
  farr<double, 1, nobsmx> rsave{};
  double lndetcov = 0.0, lnlkhd = 0.0, var = 0.0, rscale = 0.0, dvprev = 0.0;
  i32 ierr = 0, isingl = 0, ibadop = 0, nigls = 0;
  bool lconv = false;
  srch s;
};

// The first search while its restart from the boundary runs.
fitsav& rstkp() {
  static fitsav fsav;
  return fsav;
}

// The best fit so far while a further start runs.
fitsav& frstkp() {
  static fitsav fsav;
  return fsav;
}

// The fit put aside (save) or back, field by field; the residuals by
// value, since the search holds only a view of them.  The counts of
// iterations and evaluations are left to the caller.
void fitmv(fitsav& f, srch& s, bool save) {
  auto& w = estwk;
  auto mv = [save](auto& keep, auto& live) {
    if (save)
      keep = live;
    else
      live = keep;
  };
  mv(f.oprcof, cmdldt.oprcof);
  mv(f.estprm, w.estprm);
  mv(f.b, cmdldt.b);
  mv(f.xpxchl, cmdldt.xpxchl);
  mv(f.gpgmat, cmdldt.gpgmat);
  mv(f.armat, cmdldt.armat);
  mv(f.exwork, cmdldt.exwork);
  mv(f.s, s);
  for (i32 i = 1; i <= s.m; ++i) mv(f.res(i), s.res(i));
  mv(f.rreg, w.rreg);
  mv(f.rsave, csrs.rsave);
  mv(f.lndetcov, cmdldt.lndetcov);
  mv(f.lnlkhd, cmdldt.lnlkhd);
  mv(f.var, cmdldt.var);
  mv(f.rscale, csrs.rscale);
  mv(f.dvprev, w.dvprev);
  mv(f.ierr, cmdldt.ierr);
  mv(f.isingl, cmdldt.isingl);
  mv(f.ibadop, cmdldt.ibadop);
  mv(f.nigls, w.nigls);
  mv(f.lconv, cmdldt.lconv);
}

// A search that ends with a free factor whose root lies on or near the unit
// circle (see bndlim) has been stopped there by the root check of its trial
// points: the steps that would go on along the boundary leave the region
// (invertible for an MA factor, stationary for an AR one), are refused, and
// shrink the step bound until the reductions fall below the tolerance, at a
// point that need not be the best the region holds.  Such a search is
// restarted once from its end point with the roots of those factors moved
// off the circle, and the fit of the larger likelihood is kept (the counts
// of iterations and evaluations are those of both searches).  A search
// ending in the interior is left as it is.
//
// An end near the circle but not on it is restarted for its MA factors
// only, and the restart must gain more than frsttl.  An AR factor that
// nears the circle under the exact AR likelihood is a likelihood climbing
// towards a unit root, the data asking for one more difference: its
// supremum lies on the boundary, and a restart from inside climbs back to
// it, a search as long as the first again for a gain along the boundary
// at best.  Such an end has the note on the boundary alone.
void bndrst(srch& s, bool laut) {
  const double r = bndlim();
  if (r == 0.0) return;
  const i32 f0 = bndfct(r, r == bndon);
  if (f0 == 0) return;
  fitsav& fsav = rstkp();
  cbndry.irst = f0;
  cbndry.lnlk0 = cmdldt.lnlkhd;
  fitmv(fsav, s, true);
  const i32 fl = cmdl.typopr(3) - 1;
  for (i32 f = f0; f <= fl; ++f) {
    if (fctfix(f) || !rtswin(f, r)) continue;
    const i32 span = cmdl.oprspn(f) > 0 ? cmdl.oprspn(f) : 1;
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
      if (!cmdl.oprfix(k)) cmdldt.oprcof(k) *= std::pow(bndshr, cmdl.oprlag(k) / span);
  }
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  i32 j = 0;
  for (i32 k = 1; k <= ncoef; ++k)
    if (!cmdl.oprfix(k)) estwk.estprm(++j) = cmdldt.oprcof(k);
  bool kept = false;
  if (!chkrts(cmdl.lexar ? cmdl.typopr(1) : cmdl.typopr(2), fl)) {
    srch t = s;
    if (search(t, laut, true) && cmdldt.lconv) {
      cbndry.lnlk1 = cmdldt.lnlkhd;
      kept = cmdldt.lnlkhd > fsav.lnlkhd + (r == bndon ? 0.0 : frsttl);
    }
    if (kept) s = t;
  }
  cbndry.lkept = kept;
  if (!kept) fitmv(fsav, s, false);
}

// The further starts.  The likelihood of a model with both AR and MA
// coefficients often has more than one maximum: an AR root and an MA root
// that nearly cancel can sit in more than one place, and the search from
// 0.1 climbs the maximum nearest to it, which may lie far below the best.
// Two more searches start elsewhere: from the Hannan-Rissanen estimates of
// the first fit's regression residuals (see hrstrt), which lie in the basin
// of the maximum the data point to, and from every free coefficient at
// frstcf, the mirror of the usual start.
constexpr double frstcf = -0.1;
// Two more: the estimate of the conditional likelihood (the search from
// the usual start with every pre-sample value zero), which climbs the
// maximum the data point to without the exact likelihood's ridges towards
// the boundary; and every MA factor at 1 + frstma z (its first coefficient
// -frstma, the others 0, the AR coefficients at the usual start), near a
// root at -1: the exact likelihood of an MA polynomial often has a second
// maximum with a root close to -1, which a start near zero does not reach
// across the valley between.  A seasonal MA factor without a free AR
// factor of its span starts from the fit in hand instead: moved to
// 1 + frstma z^12 as well, that of the gas production (3 1 1)(0 1 1) model
// sent the search across the region to a point 300 below the fit, 100
// iterations along the boundary, before its restart climbed back to the
// fit's maximum: five times the first search's evaluations for nothing.
// A regular MA factor goes near -1 with or without an AR partner: left at
// the fit, that of a (0 1 2)(1 0 1) model of the gas production (square
// roots, 1973-78) ended 2.9 below the maximum the start near -1 reaches.
constexpr double frstma = 0.9;
// The kinds of further start: the four above, the start of the first
// search again, for a search without regressors that used up its
// iterations (see frstry), and the other maximum of the last estimation of
// the model, for a refit from its estimate (see caltmx).
enum class frst { hr, mirror, css, maneg, again, alt };
// Iterations of one minimisation of a further search without regressors
// (see search): the default models converge in well under this, and a
// fresh minimisation after each piece keeps the scale factors from
// crawling.  The ARMA fits of a model with regressors have their own
// allowance of 40 by default, with a regression step in between.
constexpr i32 frstpc = 50;
// A further search whose coefficients all come within this of those of the
// fit in hand is in the basin of the same maximum, and stops there: two
// maxima of one likelihood lie much further apart, and the coefficients of
// a search that reaches the same one come this near it some iterations
// before the end.
constexpr double frstnr = 0.1;
// The same for the search from the other maximum of a refit (see caltmx):
// the two chains of refits have climbed the same maximum once their ends
// come this near.  Closer than frstnr: a maximum on the boundary is
// reached at points along it that lie further apart and differ in their
// likelihood by up to 0.01.
constexpr double altnr = 1.0e-3;

// True when the estimation tries the further starts: at least frstnc free
// coefficients in the regular (span 1) AR and MA factors together, some of
// each kind, not a quick fit of the automatic identification (and, see
// rgarma, an estimation from the usual start: the searches of the outlier
// identification and of later refits start from an estimate already).
// The maxima that the search from 0.1 misses are those of such models: an
// AR and an MA polynomial of two or more regular coefficients between them
// hold a near-cancelling pair of roots in more than one place.  The
// airline model, pure AR or MA models and the small mixed ones make one
// search, so the default models run as fast as before.
constexpr i32 frstnc = 4;
bool frstok() {
  if (cmdl.lqkfit) return false;
  i32 nar = 0, nma = 0;
  for (i32 f = cmdl.typopr(1); f <= cmdl.typopr(3) - 1; ++f) {
    if (cmdl.oprspn(f) > 1) continue;
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k) {
      if (cmdl.oprfix(k)) continue;
      if (f < cmdl.typopr(2))
        ++nar;
      else
        ++nma;
    }
  }
  return nar >= 1 && nma >= 1 && nar + nma >= frstnc;
}

// The span of factor f, 1 for a regular factor.
i32 fctspn(i32 f) { return cmdl.oprspn(f) > 1 ? cmdl.oprspn(f) : 1; }

// True when some AR factor of span sp has free coefficients.
bool arspan(i32 sp) {
  for (i32 f = cmdl.typopr(1); f <= cmdl.typopr(2) - 1; ++f)
    if (!fctfix(f) && fctspn(f) == sp) return true;
  return false;
}

// True when the estimation tries the further start near an MA root at -1
// (frst::maneg) at least: some span with free coefficients in both an AR
// and an MA factor, where a near-cancelling pair of roots can sit, not a
// quick fit (and, see rgarma, from the usual start).
bool frstpr() {
  if (cmdl.lqkfit) return false;
  for (i32 g = cmdl.typopr(2); g <= cmdl.typopr(3) - 1; ++g)
    if (!fctfix(g) && arspan(fctspn(g))) return true;
  return false;
}

// The factors whose roots the exact search checks pulled inside the region
// where a root lies within hrmod of the circle, as the Hannan-Rissanen
// start is (the coefficient of z^i scaled by 0.9^i until none does).
void pullin() {
  const i32 f0 = cmdl.lexar ? cmdl.typopr(1) : cmdl.typopr(2);
  for (i32 f = f0; f <= cmdl.typopr(3) - 1; ++f) {
    if (fctfix(f)) continue;
    const i32 span = cmdl.oprspn(f) > 0 ? cmdl.oprspn(f) : 1;
    for (i32 i = 0; i < 60 && rtswin(f, 1.05); ++i)
      for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
        if (!cmdl.oprfix(k)) cmdldt.oprcof(k) *= std::pow(0.9, cmdl.oprlag(k) / span);
  }
}

// The estimate of the conditional likelihood from the usual start x0 (all
// coefficients), as the start of an exact search: the search s made with
// every pre-sample value zero, its end pulled inside the region.  False
// when that search fails or does not converge.
constexpr double csstol = 1.0e-3;
bool cssst(const srch& s, bool laut, const farr<double, 1, parima>& x0) {
  const bool xa = cmdl.lexars, xm = cmdl.lexmas;
  const double rn = csrs.rnobs;
  cmdl.lexars = cmdl.lexmas = false;
  exset();
  srch c = s;
  c.m = cmdldt.nspobs - cmdl.nlost;
  c.rn = static_cast<double>(c.m);
  c.litr = false;
  c.piece = frstpc;
  c.near = nullptr;
  csrs.rnobs = c.rn;
  cmdldt.lndetcov = 0.0;
  cmdldt.oprcof = x0;
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  i32 j = 0;
  for (i32 k = 1; k <= ncoef; ++k)
    if (!cmdl.oprfix(k)) estwk.estprm(++j) = cmdldt.oprcof(k);
  // a start only: searched to the tolerance of the quick fits
  const double tl = cmdl.tol, nl = cmdl.nltol, nn = cmdl.nltoln;
  cmdl.tol = cmdl.nltol = cmdl.nltoln = csstol;
  bool la = laut;
  const bool ok = c.m > cmdl.nestpm && search(c, la, true) && cmdldt.lconv;
  cmdl.tol = tl;
  cmdl.nltol = nl;
  cmdl.nltoln = nn;
  cmdl.lexars = xa;
  cmdl.lexmas = xm;
  exset();
  csrs.rnobs = rn;
  if (!ok) return false;
  pullin();
  j = 0;
  for (i32 k = 1; k <= ncoef; ++k)
    if (!cmdl.oprfix(k)) estwk.estprm(++j) = cmdldt.oprcof(k);
  return true;
}

// The start of kind k in the model's coefficients; false when there is none
// (no Hannan-Rissanen estimates for this model or series).  x0 holds the
// coefficients the first search started from (again: all of them) or the
// free coefficients of the other maximum (alt).  The Hannan-Rissanen
// estimates come from the regression residuals of the fit in cmdldt,
// differenced.
bool frstst(frst k, const farr<double, 1, parima>& x0, const srch& s, bool laut) {
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  if (k == frst::css) return cssst(s, laut, x0);
  if (k == frst::maneg) {
    // the model holds the fit in hand
    const farr<double, 1, parima> fit = cmdldt.oprcof;
    cmdldt.oprcof = x0;
    for (i32 f = cmdl.typopr(2); f <= cmdl.typopr(3) - 1; ++f) {
      if (fctspn(f) > 1 && !arspan(fctspn(f))) {
        for (i32 i = cmdl.oprptr(f - 1); i <= cmdl.oprptr(f) - 1; ++i) cmdldt.oprcof(i) = fit(i);
        continue;
      }
      bool first = true;
      for (i32 i = cmdl.oprptr(f - 1); i <= cmdl.oprptr(f) - 1; ++i) {
        if (cmdl.oprfix(i)) continue;
        cmdldt.oprcof(i) = first ? -frstma : 0.0;
        first = false;
      }
    }
    i32 j = 0;
    for (i32 i = 1; i <= ncoef; ++i)
      if (!cmdl.oprfix(i)) estwk.estprm(++j) = cmdldt.oprcof(i);
    return true;
  }
  if (k == frst::alt) {
    for (i32 j = 1; j <= cmdl.nestpm; ++j) estwk.estprm(j) = x0(j);
    upespm(estwk.estprm.view());
    // shrunk towards invertibility as setmdl shrinks the start of a refit:
    // each free MA factor with a root of modulus 1.06 or less
    for (i32 f = cmdl.typopr(2); f <= cmdl.typopr(3) - 1; ++f) {
      if (fctfix(f) || !rtswin(f, 1.06)) continue;
      for (i32 i = cmdl.oprptr(f - 1); i <= cmdl.oprptr(f) - 1; ++i)
        if (!cmdl.oprfix(i)) cmdldt.oprcof(i) *= std::pow(0.9, cmdl.oprlag(i));
    }
    i32 j = 0;
    for (i32 i = 1; i <= ncoef; ++i)
      if (!cmdl.oprfix(i)) estwk.estprm(++j) = cmdldt.oprcof(i);
    return true;
  }
  if (k == frst::again) {
    cmdldt.oprcof = x0;
    i32 j = 0;
    for (i32 i = 1; i <= ncoef; ++i)
      if (!cmdl.oprfix(i)) estwk.estprm(++j) = cmdldt.oprcof(i);
    return true;
  }
  if (k == frst::mirror) {
    i32 j = 0;
    for (i32 i = 1; i <= ncoef; ++i) {
      if (cmdl.oprfix(i)) continue;
      cmdldt.oprcof(i) = frstcf;
      estwk.estprm(++j) = frstcf;
    }
    return true;
  }
  farr<double, 1, nobsmx> w{};
  const i32 nsp = cmdldt.nspobs;
  resid(cmdldt.xy.view(), nsp, cmdl.ncxy, cmdl.ncxy, 1, cmdl.nreg, -1, cmdldt.b.view(), w.view());
  i32 n = nsp;
  if (cmdl.typopr(1) > cmdl.typopr(0))
    arflt(n, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(0),
          cmdl.typopr(1) - 1, w.view());
  return hrstrt(w.view(), n);
}

// The outcome of a further search: whether its fit replaced the one in
// hand; lend when it ended on a maximum of its own (converged, not near
// the fit in hand), its free coefficients in end (the replaced fit's when
// it was kept and that one had converged, else its own).
struct frsout {
  bool kept = false;
  bool lend = false;
  farr<double, 1, parima> end{};
};

// The allowances of iterations (maxiter each) by which a further search
// that used them up above the converged fit in hand is continued (see
// frstry).  The first search's limit stands, with its error; a further
// search that climbs a higher maximum slowly (the lung deaths (1 0 3)(1 0 1)
// model under the conditional likelihood needs some 2850 iterations from
// the mirror start) is not thrown away for want of iterations.
constexpr i32 frstxt = 2;

// A search from the further start of kind k (x0 as frstst takes it), in
// pieces, continued when it used up its iterations above the converged fit
// in hand (frstxt), with its own restart from the boundary; its fit
// replaces the one
// in hand when it converged and its likelihood is larger by more than
// frsttl, or when the fit in hand did not converge and this one is lower
// by no more than frstcv.  It prints nothing: no iteration lines, no
// warnings of the iteration errors.  The counts of iterations and
// evaluations are those of the search whose fit is kept (and its
// restart), so that a fit that stands prints what it printed before; the
// boundary record too is that of the fit kept.
frsout frstry(srch& s, bool laut, frst k, const farr<double, 1, parima>& x0) {
  frsout o;
  fitsav& keep = frstkp();
  fitmv(keep, s, true);
  const i32 nit = cmdldt.niter, nfv = cmdldt.nfev;
  const cbndry_t bnd = cbndry;
  bool ok = frstst(k, x0, s, laut);
  if (ok) {
    cmdldt.niter = 0;
    cmdldt.nfev = 0;
    cbndry = dflt(cbndry);
    srch t = s;
    t.litr = false;
    t.piece = frstpc;
    // a search that comes near the fit in hand climbs the same maximum (a
    // fit in hand that did not converge is no maximum)
    const lmnear nr{keep.estprm.view(), k == frst::alt ? altnr : frstnr};
    if (k != frst::again && keep.lconv) t.near = &nr;
    const bool lprt = cmdl.lprtpm;
    cmdl.lprtpm = false;
    ok = search(t, laut, true);
    // A further search that used up the iterations while already above the
    // converged fit in hand is crawling towards a higher maximum: it goes on
    // from the point reached, frstxt more allowances at most, until it
    // converges.
    for (i32 c = 1; c <= frstxt && ok && keep.lconv && !cmdldt.lconv && cmdldt.ierr == PMXITR &&
                    cmdldt.lnlkhd > keep.lnlkhd + frsttl;
         ++c) {
      t.maxit += s.maxit;
      ok = search(t, laut, true);
    }
    ok = ok && cmdldt.lconv;
    if (ok) bndrst(t, laut);
    cmdl.lprtpm = lprt;
    ok = ok && cmdldt.lconv;
    o.lend = ok;
    ok = ok && (cmdldt.lnlkhd > keep.lnlkhd + frsttl ||
                (!keep.lconv && cmdldt.lnlkhd >= keep.lnlkhd - frstcv));
    if (ok) s = t;
  }
  o.kept = ok;
  if (ok) {
    o.lend = keep.lconv;
    o.end = keep.estprm;
    return o;
  }
  if (o.lend) o.end = estwk.estprm;
  fitmv(keep, s, false);
  cmdldt.niter = nit;
  cmdldt.nfev = nfv;
  cbndry = bnd;
  return o;
}

// True when the coefficients of the model (before setmdl shrinks them)
// are the estimate of the last estimation, of the same free coefficients,
// and that one left another maximum: a refit of the same model, which then
// climbs from both.
bool altchn() {
  const caltmx_t& a = caltmx;
  if (!a.lset) return false;
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  i32 j = 0;
  for (i32 k = 1; k <= ncoef; ++k) {
    if (cmdl.oprfix(k)) continue;
    if (++j > a.nest || a.lag(j) != cmdl.oprlag(k) || !dpeq(a.est(j), cmdldt.oprcof(k)))
      return false;
  }
  return j == a.nest;
}

// The other maximum of this estimation (its free coefficients x).
void altset(const farr<double, 1, parima>& x) {
  caltmx.lset = true;
  caltmx.alt = x;
}

}  // namespace

bool rgarma(bool lestim, i32 maxit, i32 maxnlit, bool litr, fvec<double> res, i32& m, i32& nefobs,
            bool laut) {
  auto& w = estwk;
  cbndry = dflt(cbndry);
  // a refit from the estimate of the last estimation, which left another
  // maximum: that one's chain goes on too
  const bool lchn = lestim && altchn();
  const farr<double, 1, parima> xalt = caltmx.alt;
  caltmx = dflt(caltmx);
  if (litr) {
    lgiter.lfrstp = true;
    lgiter.lfrsts = false;
  }
  const i32 nsp = cmdldt.nspobs;
  const i32 ncxy = cmdl.ncxy;
  const i32 nreg = cmdl.nreg;
  if (static_cast<long long>(nsp) * ncxy > pcxy) {
    fline l[2];
    l[1].a(" ERROR: Work array too small,").i(4, nsp).a("*").i(4, ncxy).a(">").i(6, pcxy).a(".");
    errrecs(l, 2);
    if (laut) return false;
    abend();
  }
  if (nsp > nobsmx || nsp < 0 || ncxy != nreg + 1) interr("model span or regression matrix out of shape");
  csrs.rscale = 1.0e6;
  cmdldt.ierr = 0;

  // an estimation from the usual start: no free coefficient given
  bool lfrst = true;
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1 && lfrst; ++k)
    lfrst = cmdl.oprfix(k) || dpeq(cmdldt.oprcof(k), dnotst);
  strtvl();
  bool lerr = laut;
  setmdl(w.estprm.view(), lerr, rote.lacces);
  if (laut && !lerr) return false;
  // the coefficients the search starts from, for a search made again
  const farr<double, 1, parima> x0 = cmdldt.oprcof;
  const i32 nestpm = cmdl.nestpm;

  nefobs = nsp - cmdl.nlost;
  // A fit needs one observation at least, whatever the model's own minimum.
  const i32 mnlen = cmdl.mnlen > 1 ? cmdl.mnlen : 1;
  if (nefobs < mnlen) {
    fline l[5];
    l[1].a(" ERROR: Number of observations after differencing and/or conditional AR");
    l[2].a("        estimation is").i(4, nefobs).a(", which is less than the minimum series length");
    l[3].a("        required for the model estimated,").i(4, mnlen).a(".");
    errrecs(l, 5);
    if (laut) {
      const i32 out = units.unout;
      fline h[3];
      h[1].a("        Check automatic modeling options (reduce maxorder for automdl, or");
      h[2].a("        check models used with pickmdl) and try again.");
      if (rote.lacces) insacd(out, "zero", true);
      for (const fline& x : h) uput(out, x);
      if (rote.lacces) insacd(out, "zero", false);
      for (const fline& x : h) errfil(x.b, x.n);
      return false;
    }
    abend();
  }
  const double rn = static_cast<double>(nefobs);
  csrs.rnobs = rn;
  if (cmdl.typopr(1) > cmdl.typopr(0)) {
    i32 cnt = nsp;
    dcopy(nsp, cmdldt.xy.from(ncxy), ncxy, w.wrk.view(), 1);
    arflt(cnt, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(0),
          cmdl.typopr(1) - 1, w.wrk.view());
    bool zero = true;
    for (i32 i = 1; i <= cnt && zero; ++i) zero = dpeq(w.wrk(i), 0.0);
    if (zero) {
      cmdldt.ierr = PDIFAN;
      return !laut;
    }
  }

  // tolerances and iteration allowances
  srch s;
  s.lestim = lestim;
  s.maxit = maxit;
  s.litr = litr;
  s.rn = rn;
  s.allow = nreg >= 1 ? maxnlit : maxit;
  m = (cmdl.lexar || cmdl.lexma) ? nefobs + cmdl.maord : nefobs;
  s.m = m;
  {
    // room of the residual vector for every row the exact filtering needs
    const i32 p = cmdl.arord, q = cmdl.maord;
    const i32 need = nsp - cmdl.dford + (p > q ? p : q);
    if (res.lo != 1 || res.size() < need || m > parmrw) interr("residual vector of the estimation too short");
  }
  s.res = res;
  if (nestpm >= 1) {
    const i32 bigk = nsp > m ? nsp : m;
    const long long need = static_cast<long long>(bigk + 5) * nestpm + bigk;
    if (need > pnlfr) {
      cmdldt.nlwork = static_cast<i32>(need);
      fline l[2];
      l[1].a(" ERROR: Non linear work array too small").i(6, need).a(">").i(6, pnlfr).a(".");
      errrecs(l, 2);
      if (laut) return false;
      abend();
    }
    cmdldt.nlwork = bigk;
  }

  cmdldt.niter = 0;
  cmdldt.nfev = 0;
  // The search from the start, then the further searches, each of which
  // replaces the fit in hand only when it does better: the restart of an
  // end on the boundary, the search made again of one that used up its
  // iterations, the further starts.
  if (!search(s, laut, false)) return !s.lgvup;
  if (lestim && nestpm >= 1) {
    if (cmdldt.lconv) bndrst(s, laut);
    // A search without regressors that used up its iterations without
    // converging is made again from its start, in pieces.
    if (!cmdldt.lconv && nreg == 0 && (cmdldt.ierr == PMXITR || cmdldt.ierr == PMXFEV))
      frstry(s, laut, frst::again, x0);
    if (lfrst && frstok()) {
      // the first search's maximum, when a further start finds a higher one
      const farr<double, 1, parima> x1 = w.estprm;
      const bool cv1 = cmdldt.lconv;
      bool kept = frstry(s, laut, frst::hr, x0).kept;
      kept = frstry(s, laut, frst::mirror, x0).kept || kept;
      // the two starts of the rarer maxima, for a fit that converged (the
      // conditional one for an exact likelihood only: for the conditional
      // likelihood it is the first search again)
      if (cmdldt.lconv && (cmdl.lexar || cmdl.lexma))
        kept = frstry(s, laut, frst::css, x0).kept || kept;
      if (cmdldt.lconv) kept = frstry(s, laut, frst::maneg, x0).kept || kept;
      if (kept && cv1) altset(x1);
    } else if (lfrst && cmdldt.lconv && frstpr()) {
      const farr<double, 1, parima> x1 = w.estprm;
      const bool cv1 = cmdldt.lconv;
      if (frstry(s, laut, frst::maneg, x0).kept && cv1) altset(x1);
    } else if (lchn && nestpm >= 1) {
      // A refit climbs from the other maximum too; the one whose fit is not
      // kept goes on as the other maximum of this estimation, unless its
      // search came near the fit kept (the two chains then climb the same
      // maximum).
      const frsout o = frstry(s, laut, frst::alt, xalt);
      if (o.lend) altset(o.end);
    }
    const double r = cmdldt.lconv ? bndlim() : 0.0;
    cbndry.ibnd = r == 0.0 ? 0 : bndfct(r);
  }

  if (lestim && nestpm >= 1 && cmdldt.lconv) {
    resid(cmdldt.xy.view(), nsp, ncxy, ncxy, 1, nreg, -1, cmdldt.b.view(), csrs.rsave.view());
    i32 iflag = 1;
    fcnar(m, nestpm, w.estprm.view(), w.rscr.view(), laut, iflag, false);
    // The Jacobian's evaluations leave the log determinant and its factors
    // at the last perturbed point; those of the estimate are put back, so
    // that the determinant reported with the likelihood is the estimate's.
    static farr<double, 1, pmapk> gpg{}, arm{};
    gpg = cmdldt.gpgmat;
    arm = cmdldt.armat;
    const double lndet = cmdldt.lndetcov;
    iflag = 2;
    acvwid(nestpm);
    fdjac2(fcnar, m, nestpm, w.estprm.view(), w.rscr.view(), laut, cmdldt.armacv.flat(), parmrw,
           iflag, 0.0, w.wa4.view(), false);
    upespm(w.estprm.view());
    cmdldt.gpgmat = gpg;
    cmdldt.armat = arm;
    cmdldt.lndetcov = lndet;
    if (iflag < 0) {
      cmdl.lcovok = false;
    } else {
      qrfac(m, nestpm, cmdldt.armacv.flat(), parmrw, true, w.ipvt.view(), nestpm, w.wa1.view(),
            w.wa2.view(), w.wa3.view());
      for (i32 j = 1; j <= nestpm; ++j) cmdldt.armacv(j, j) = w.wa1(j);
      i32 rank = 0;
      covar(nestpm, cmdldt.armacv.flat(), parmrw, w.ipvt.view(), s.armtol, rank);
      cmdl.lcovok = rank == 0;
      if (!cmdl.lcovok) cmdldt.ierr = PCOVSG;
    }
  }

  // the estimate reported, from which a refit continues the chains
  if (caltmx.lset && cmdldt.lconv) {
    caltmx.nest = nestpm;
    const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
    i32 j = 0;
    for (i32 k = 1; k <= ncoef; ++k)
      if (!cmdl.oprfix(k)) caltmx.lag(++j) = cmdl.oprlag(k);
    caltmx.est = w.estprm;
  } else {
    caltmx.lset = false;
  }

  if (ctbllg.savtab(tc_estimate_itr)) {
    w.dvec(1) = 0.0;
    savitr(true, w.nigls, cmdldt.niter, 0.0, w.estprm.view(), nestpm);
  }
  return true;
}

}  // namespace tvka
