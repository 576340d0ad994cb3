/*
 * Simplifies the regARIMA model held in the shared records by testing it against its own
 * estimates. Roots and t-values are worked out from the current fit, and terms that fail a limit
 * are dropped by changing the model's orders or deleting regression groups. The t-value tests
 * other than the constant test read an existing fit, so the model must have been estimated
 * beforehand; the constant test runs its own. None of them estimates again after a removal, so the
 * estimates then still belong to the larger model.
 */
#include "automdl/amdchk.h"

#include <cmath>
#include <cstring>

#include "automdl/amdutl.h"
#include "automdl/hrest.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/prterr.h"
#include "regarima/roots.h"
#include "regarima/usrfix.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/packed.h"

namespace tvka {

namespace {

// Whether a column type is one of the trading-day kinds.
bool tdtype(i32 t) {
  return (t >= PRGTTD && t <= PRGTSL) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) ||
         (t >= PRG1TD && t <= PRA1TD);
}

// Group g (from 1) owns columns grpcol(g-1) to grpcol(g)-1, so adjacent groups share a boundary
// entry and deleting columns makes saved positions stale.
i32 gfirst(i32 g) { return cmdl.grpcol(g - 1); }
i32 glast(i32 g) { return cmdl.grpcol(g) - 1; }

// Scratch space shared by the tests below; each refills the array it needs, so nothing here should
// be relied on across calls.
struct amdck_t {
  farr<double, 1, ncolmx> tv{};   // t-values of the regression columns
  farr<double, 1, parima> ta{};   // t-values of the ARMA coefficients
  farr<double, 1, pxpx> inv{};    // packed inverse of X'X
};
amdck_t amdck;

}  // namespace

// ok is only ever cleared here, so the caller must set it to true first.
void chkrt1(i32& nur, i32& nus, double& rmr, double& rms, bool& ok, double ulim) {
  nur = nus = 0;
  rmr = rms = dnotst;
  for (i32 f = cmdl.typopr(OPAR - 1); f <= cmdl.typopr(OPAR) - 1; ++f) {
    rtpoly c{};
    i32 m = 0;
    fctpol(f, c, m);
    // roots() replaces m by the number of roots found, so the degree is kept for the comparison.
    const i32 deg = m;
    bool allout = false;
    rtarr rr{}, ri{}, rm{}, rf{};
    roots(c, m, allout, rr, ri, rm, rf);
    if (m < deg) ok = false;
    const bool seas = cmdl.oprspn(f) != 1;
    for (i32 k = 1; k <= m; ++k) {
      // the imaginary part by its absolute value, so that both members of a
      // complex pair are judged alike
      const double im = std::fabs(ri(k));
      if (rm(k) <= ulim && im <= 0.05 && rr(k) > 0.0) {
        if (seas) ++nus;
        else ++nur;
      } else if (im <= 0.02 && rr(k) > 0.0) {
        // With the tighter 0.02 limit, a root gets here only because its modulus exceeds ulim. A
        // root of modulus 1.25 gives 1/1.25 = 0.8, and the largest such value is the one nearest
        // the unit circle.
        double& r = seas ? rms : rmr;
        if (1.0 / rm(k) > r) r = 1.0 / rm(k);
      }
    }
  }
}

urtcnt chkurt() {
  urtcnt u;
  for (i32 t = OPAR; t <= OPMA; ++t)
    for (i32 f = cmdl.typopr(t - 1); f <= cmdl.typopr(t) - 1; ++f) {
      rtpoly c{};
      i32 m = 0;
      fctpol(f, c, m);
      bool allout = false;
      rtarr rr{}, ri{}, rm{}, rf{};
      roots(c, m, allout, rr, ri, rm, rf);
      const bool seas = cmdl.oprspn(f) != 1;
      // Unlike chkrt1, the count below looks at the modulus alone, so negative and complex roots
      // count too, each member of a complex pair separately.
      i32& n = t == OPAR ? (seas ? u.sar : u.ar) : (seas ? u.sma : u.ma);
      for (i32 k = 1; k <= m; ++k)
        if (rm(k) <= 1.0526315789473684) ++n;
    }
  return u;
}

i32 amdgrp(const char* title, bool lead) {
  if (cmdl.ngrptl < 1) return 0;
  const i32 n = static_cast<i32>(std::strlen(title));
  const i32 g = fndgrp(title, n);
  // A whole-title match wins over a prefix match, whichever group comes first. With lead, "Easter"
  // finds a title such as "Easter[8]".
  if (g > 0 || !lead) return g;
  for (i32 k = 1; k <= cmdl.ngrp; ++k) {
    ftext<pgrpwk> t;
    i32 len = 0;
    grptl(k, t, len);
    if (len < n) continue;
    bool same = true;
    for (i32 j = 0; j < n && same; ++j) {
      char a = t.c[j], b = title[j];
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
      same = a == b;
    }
    if (same) return k;
  }
  return 0;
}

i32 tstmd2(i32 nspobs, i32& p, i32& q, i32& bp, i32& bq) {
  const double clim = nspobs <= 150 ? 0.15 : 0.1;
  const double tlim = armamd.armalimit;
  const amdord o = cnvmdl();
  const urtcnt u = chkurt();
  armats(amdck.ta.view());
  // oprcof holds the differencing coefficients ahead of the ARMA ones, while the t-values start at
  // the first AR coefficient. With d = D = 1, nar = 2 and q = 1, the MA term has t index 3 and
  // coefficient index 5.
  const i32 off = o.d + o.bd;
  // the four polynomials: order, root count, t index and coefficient of
  // the highest lag
  struct poly {
    i32 n, roots, tix, cix;
  } pl[4] = {{o.p, u.ar, o.p, off + o.p},
             {o.bp, u.sar, o.p + o.bp, off + o.p + o.bp},
             {o.q, u.ma, o.nar + o.q, off + o.nar + o.q},
             {o.bq, u.sma, o.nar + o.q + o.bq, off + o.nar + o.q + o.bq}};
  bool mark[4] = {false, false, false, false};
  double runmin = 999.0;
  for (i32 k = 0; k < 4; ++k) {
    if (pl[k].n <= 0 || pl[k].roots > 0) continue;
    const double at = std::fabs(amdck.ta(pl[k].tix));
    // Both the t-value and the coefficient must be small. Written as a negation, the test also
    // leaves a NaN unmarked.
    if (!(at < tlim && std::fabs(cmdldt.oprcof(pl[k].cix)) < clim)) continue;
    // A new smallest |t| clears the earlier marks, while a later, larger one that qualifies is
    // added: 0.8 then 0.5 leaves one mark, 0.5 then 0.8 leaves two.
    if (at < runmin)
      for (i32 j = 0; j < k; ++j) mark[j] = false;
    mark[k] = true;
    if (at < runmin) runmin = at;
  }
  // A sole ARMA coefficient is kept, and a root near the unit circle in any polynomial blocks the
  // reduction. The order arguments are left untouched on this return.
  if (o.narma == 1 || u.ar + u.sar + u.ma + u.sma > 0) return 0;
  i32 cnt = 0;
  i32* ord[4] = {&p, &bp, &q, &bq};
  p = o.p;
  bp = o.bp;
  q = o.q;
  bq = o.bq;
  for (i32 k = 0; k < 4; ++k)
    if (mark[k]) {
      ++cnt;
      --*ord[k];
    }
  if (cnt > 0) {
    mdlint();
    bool ok = false;
    mdlset(p, o.d, q, bp, o.bd, bq, ok);
  }
  return cnt;
}

// The derived coefficient is minus the sum of the group's coefficients, and its variance is var
// times the sum of the group's block of the inverse. With a sum of 0.3, var 0.25 and a block sum
// of 0.04, t = -0.3 / (0.5 * 0.2) = -3. A degenerate variance gives 0, which callers read as
// insignificant.
double tstdrv(i32 g) {
  const double var = cmdldt.var;
  i32 nfree = 0;
  for (i32 k = 1; k <= cmdl.nreg; ++k)
    if (!cmdl.colfix(k)) ++nfree;
  if (var <= 2.0 * dpmpar(1) || nfree == 0) return 0.0;
  const i32 np = nfree * (nfree + 1) / 2;
  // dppdi inverts in place, so it works on a copy and the stored factor survives.
  for (i32 k = 1; k <= np; ++k) amdck.inv(k) = cmdldt.xpxchl(k);
  farr<double, 1, 2> det{};
  dppdi(amdck.inv.view(), nfree, det, 1);
  const auto v = packed(amdck.inv.view(), nfree);
  // position of each column among the estimated ones
  farr<i32, 1, ncolmx> idx{};
  i32 j = 0;
  for (i32 k = 1; k <= cmdl.nreg; ++k) idx(k) = cmdl.colfix(k) ? notset : ++j;
  double num = 0.0, vs = 0.0;
  for (i32 a = gfirst(g); a <= glast(g); ++a) {
    // A fixed column still counts in the sum but adds no variance, having no place in the inverse.
    num -= cmdldt.b(a);
    if (idx(a) == notset) continue;
    for (i32 b = gfirst(g); b <= glast(g); ++b) {
      if (idx(b) == notset) continue;
      // Packed storage holds the upper triangle only, so the smaller index must be the row.
      const i32 r = idx(a) < idx(b) ? idx(a) : idx(b), c = idx(a) < idx(b) ? idx(b) : idx(a);
      vs += v(r, c);
    }
  }
  const double dn = std::sqrt(var) * std::sqrt(vs > 0.0 ? vs : 0.0);
  return dn > 0.0 ? num / dn : 0.0;
}

void chkmu(fvec<double> trnsrs, i32& frstry, fvec<double> a, i32& na, i32& nefobs, i32 lim,
           bool lprt) {
  const bool had = amdgrp("Constant", false) > 0;
  if (!had) adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
  amdrgv(trnsrs, frstry);
  const bool eok = amdrga(a, na, nefobs);
  if (!eok) {
    errlin("ERROR: A model estimation error has occurred during testing for a constant");
    errlin("       term within the automatic model identification procedure.  The");
    errlin("       error message appears below.");
    prterr(nefobs, true);
    abend();
  }
  bool keep = false;
  if (!cmdldt.lconv) {
    const char* const msg[] = {
        "", " NOTE: Cannot perform test for constant term:",
        "       Model estimation does not converge when constant term added.", "",
        "       Constant term will not be included in regARIMA model", ""};
    if (lprt)
      for (const char* t : msg) amdout(t);
    for (const char* t : msg) errfil(t);
  } else {
    genrtt(amdck.tv.view());
    const i32 g = amdgrp("Constant", false);
    const double t = std::fabs(amdck.tv(gfirst(g)));
    keep = t >= (lim != 0 ? 1.6 : 1.96);
  }
  // When the constant stays, the regressors and the fit already match the model; otherwise the
  // group is deleted and the regressors rebuilt, but a, na and nefobs still come from the fit with
  // the constant.
  if (keep) return;
  const i32 g = amdgrp("Constant", false);
  if (g > 0) dlrgef(gfirst(g), armaxy.nrxy, 1);
  amdrgv(trnsrs, frstry);
  if (lprt && had) amdout("  Constant term removed from model");
}

void pass0(fvec<double> trnsrs, i32& frstry, i32& nrm, i32 stage, bool lprt) {
  i32 gtd = amdgrp("Trading Day", false);
  if (gtd == 0 && aictst.itdaic == 3) gtd = amdgrp("Stock Trading Day", true);
  i32 geas = amdgrp("Easter", true);
  if (geas == 0) geas = amdgrp("StatCanEaster", true);
  const i32 gmu = amdgrp("Constant", false);
  if (gtd == 0 && geas == 0 && gmu == 0) return;
  genrtt(amdck.tv.view());
  // The decisions are all taken before the first deletion, because the t-values are indexed by
  // column and deleting a group shifts the later columns.
  bool rmtd = false, rmeas = false, rmmu = false;
  if (gtd > 0 && aictst.itdaic > 0) {
    i32 cnt = 0;
    for (i32 g = 1; g <= cmdl.ngrp; ++g) {
      if (!tdtype(cmdl.coltyp(gfirst(g)))) continue;
      for (i32 c = gfirst(g); c <= glast(g); ++c)
        if (std::fabs(amdck.tv(c)) >= 1.96) ++cnt;
    }
    // Trading day goes only as a whole: one column at |t| >= 1.96 in any of its groups, or a
    // significant derived coefficient, keeps them all.
    rmtd = cnt == 0 && std::fabs(tstdrv(gtd)) < 1.96;
  }
  if (geas > 0 && aictst.laices) rmeas = std::fabs(amdck.tv(gfirst(geas))) < 1.96;
  if (gmu > 0 && armamd.checkmu)
    rmmu = std::fabs(amdck.tv(gfirst(gmu))) < (stage == 1 ? armamd.armalimit : 1.96);
  auto say = [&](const char* what) {
    if (!lprt) return;
    fline l;
    l.a("     Deleted ").a(what).a(" regressor(s) due to insignificant t-value.");
    amdout(l);
  };
  if (rmtd) {
    // Going backwards keeps the numbers of the groups still to be visited valid after a deletion.
    for (i32 g = cmdl.ngrp; g >= 1; --g)
      if (tdtype(cmdl.coltyp(gfirst(g))))
        dlrgef(gfirst(g), armaxy.nrxy, glast(g) - gfirst(g) + 1);
    ++nrm;
    say("trading day");
    if (cpktd.tdlpy) {
      cpktd.tdlpy = false;
      if (lpylog()) rmlpyr(trnsrs, cmdldt.nspobs);
    }
  }
  if (rmeas) {
    // The group is looked up again because removing trading day may have renumbered it.
    i32 g = amdgrp("Easter", true);
    if (g == 0) g = amdgrp("StatCanEaster", true);
    if (g > 0) dlrgef(gfirst(g), armaxy.nrxy, 1);
    ++nrm;
    say("Easter");
    aictst.eswbst = 0;
  }
  if (rmmu) {
    const i32 g = amdgrp("Constant", false);
    if (g > 0) dlrgef(gfirst(g), armaxy.nrxy, 1);
    ++nrm;
    say("constant");
  }
  // nrm is added to and never zeroed here, so the caller must start it at 0 for it to count this
  // call's removals alone.
  if (nrm > 0) amdrgv(trnsrs, frstry);
}

}  // namespace tvka
