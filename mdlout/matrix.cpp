/*
 * Prints correlation matrices and saves covariance matrices of the estimated regression and ARMA
 * coefficients. The regression routines read the packed inverse through pkel and use regidx to
 * pass over fixed columns; the ARMA routines share armwlk, which numbers the estimated
 * coefficients to match the rows of cmdldt.armacv. isfixd decides where a fixed marker belongs and
 * keeps its answers for levels 1 and 2 in prtmst, so calls for an outer level must precede those
 * for the levels inside it.
 */
#include "mdlout/matrix.h"

#include <cmath>

#include "io/files.h"
#include "mdlout/titles.h"
#include "records/codes.h"
#include "records/mdlout.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tables/matrix.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/packed.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Only the upper triangle is stored, so the indexes are swapped when i > j: (3, 2) and (2, 3) both
// read position 2 + 3 = 5.
double pkel(const xpxarr& a, i32 i, i32 j) { return i <= j ? a(pkpos(i, j)) : a(pkpos(j, i)); }

// The heading numbers of a correlation matrix: label, then the numbers
// from column col, ten to a line.
void numhdr(const char* label, i32 col, const farr<i32, 1, parima>& nums, i32 n) {
  fline l;
  l.a(label);
  for (i32 k = 1; k <= n; ++k) {
    // The line is written out just before number 11, 21 and so on, so that a full last line is not
    // followed by an empty one.
    if (k > 1 && (k - 1) % 10 == 0) {
      uput(units.unout, l);
      l.clear();
    }
    l.t(col).i(6, nums(k));
  }
  uput(units.unout, l);
}

}  // namespace

// The marker goes to the outermost fixed level: once level 1 or 2 is flagged in prtmst, the levels
// inside it get an empty marker. An empty range leaves all true.
void isfixd(i32 level, fvec<const bool> flags, i32 first, i32 last, ftext<7>& marker) {
  bool all = true;
  for (i32 k = first; k <= last; ++k)
    if (!flags(k)) all = false;
  bool show = all;
  if (level == 1) {
    prtmst.cpntfx = all;
  } else if (level == 2) {
    // An operator with a single coefficient is not flagged here, which leaves the marker to that
    // coefficient at level 3.
    prtmst.oprfix = all && first < last && !prtmst.cpntfx;
    show = prtmst.oprfix;
  } else if (level == 3) {
    show = all && !prtmst.cpntfx && !prtmst.oprfix;
  }
  marker.set(show ? "(fixed)" : "");
}

void cormtx(const xpxarr& xpxinv, const rgiarr& regidx) {
  static farr<i32, 1, parima> nums;
  const i32 u = units.unout;
  i32 n = 0;
  // nums holds the model's column numbers, not positions in xpxinv: with column 2 of 3 fixed and
  // left out, the headings are 1 and 3.
  if (cmdl.regfxs == 2) {
    for (i32 j = 1; j <= cmdl.nreg; ++j)
      if (regidx(j) != notset) nums(++n) = j;
  } else {
    for (i32 j = 1; j <= cmdl.nreg; ++j) nums(++n) = j;
  }
  ublank(u);
  uput(u, " Correlation matrix");
  numhdr("  Variable", 20, nums, n);
  fline l;
  l.a("  ").ch('-', (n < 10 ? n : 10) * 6 + 17);
  uput(u, l);
  ftext<pcolwk> t;
  i32 nt = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    const i32 p = regidx(j);
    if (p == notset) continue;
    coltit(j, t, nt);
    l.clear().a("  ").a(t.c, nt < 17 ? nt : 17);
    const double dp = std::sqrt(pkel(xpxinv, p, p));
    // Each row stops at its diagonal. i runs over positions in xpxinv, so these must rise with the
    // column numbers for the values to stand under their headings.
    for (i32 i = 1; i <= p; ++i) {
      if (i > 1 && (i - 1) % 10 == 0) {
        uput(u, l);
        l.clear();
      }
      // The variance would cancel in this ratio, so xpxinv serves unscaled: diagonal elements 4
      // and 9 with 3 between them give 3 / (2 * 3) = 0.50.
      l.t(20).f(6, 2, pkel(xpxinv, i, p) / (std::sqrt(pkel(xpxinv, i, i)) * dp));
    }
    uput(u, l);
  }
}

void svrgcm(i32 nobs, const xpxarr& xpxinv, const rgiarr& regidx, i32 code) {
  if (cmdl.nreg < 2) return;
  i32 k = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    if (regidx(j) != notset) ++k;
  if (nobs <= k) {
    // no degrees of freedom left for the small-sample factor
    wrnlin("NOTE: The covariance matrix of the regression estimates is not saved: the model has",
           true);
    wrnlin("      no more observations than estimated regression coefficients.");
    return;
  }
  const i32 f = opnsav(code);
  const char tab = cchars.ctab;
  static rowbuf r;
  r.n = 0;
  r.a("variable", 8);
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    if (regidx(j) == notset) continue;
    char t[16];
    i32 pos = 1;
    // pos ends one past the last digit, so pos - 1 is the length. The name keeps the model's
    // column number, as in var3, even when an earlier column is fixed.
    itoc(j, t, 16, pos);
    r.ch(tab);
    r.a("var", 3);
    r.a(t, pos - 1);
  }
  r.put(f);
  r.n = 0;
  r.a("--------", 8);
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    if (regidx(j) == notset) continue;
    r.ch(tab);
    r.ch('-', savcmn.nsvwid);
  }
  r.put(f);
  // Rescales the variance from the divisor nobs to nobs - k: 120 observations and 4 estimated
  // columns give the factor 120 / 116, about 1.034.
  const double c = nobs * cmdldt.var / (nobs - k);
  ftext<pcolwk> t;
  i32 nt = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    const i32 pj = regidx(j);
    if (pj == notset) continue;
    coltit(j, t, nt);
    r.n = 0;
    r.a(t.c, nt);
    for (i32 l = 1; l <= cmdl.nreg; ++l) {
      const i32 pl = regidx(l);
      if (pl == notset) continue;
      r.ch(tab);
      // pkel answers for either order of the positions, so the full square matrix is saved and not
      // just one triangle.
      r.num(c * pkel(xpxinv, pj, pl));
    }
    r.put(f);
  }
  fclose(f);
}

namespace {

// Walks the estimated ARMA coefficients in their order (AR factors, then MA,
// coefficient after coefficient, fixed ones skipped): fac(f, skipped) at each
// factor, coef(f, j, e) at each estimated coefficient j, e its number.
template <class F, class C>
void armwlk(F fac, C coef) {
  i32 e = 0;
  ftext<7> mk;
  // typopr and oprptr hold starting points, so a range ends one before the next entry. The AR and
  // MA factors are adjacent, which lets one loop cover both.
  for (i32 f = cmdl.typopr(OPAR - 1); f <= cmdl.typopr(OPMA) - 1; ++f) {
    const i32 b = cmdl.oprptr(f - 1), l = cmdl.oprptr(f) - 1;
    // Called for its effect on prtmst.oprfix; the text in mk is not used.
    isfixd(2, cmdl.oprfix.view(), b, l, mk);
    const bool skip = prtmst.oprfix;
    fac(f, skip);
    if (skip) continue;
    for (i32 j = b; j <= l; ++j) {
      if (cmdl.oprfix(j)) continue;
      // e rises only for estimated coefficients, which keeps it in step with armacv, where fixed
      // ones have no row.
      coef(f, j, ++e);
    }
  }
}

}  // namespace

void armacr() {
  const i32 np = cmdl.nestpm;
  // A single coefficient has no correlation with another to show.
  if (np < 2) return;
  static farr<i32, 1, parima> nums;
  for (i32 k = 1; k <= np; ++k) nums(k) = k;
  const i32 u = units.unout;
  const auto& cv = cmdldt.armacv;
  ublank(u);
  uput(u, " ARMA Parameter Correlation matrix");
  numhdr("  Parameter", 15, nums, np);
  fline l;
  l.a("  ").ch('-', (np < 10 ? np : 10) * 6 + 12);
  uput(u, l);
  ftext<pmtl> t;
  i32 nt = 0;
  armwlk(
      [&](i32 f, bool skip) {
        if (skip) return;
        oprtit(f, t, nt);
        l.clear().a("  ").a(t.c, nt);
        uput(u, l);
      },
      [&](i32, i32 j, i32 e) {
        l.clear().a("   Lag").i(3, cmdl.oprlag(j)).x(5);
        // Row e stops at its diagonal, so the lower triangle is printed with 1.00 closing each
        // row.
        for (i32 c = 1; c <= e; ++c) {
          if (c > 1 && (c - 1) % 10 == 0) {
            uput(u, l);
            l.clear();
          }
          l.t(15).f(6, 2, cv(e, c) / std::sqrt(cv(e, e) * cv(c, c)));
        }
        uput(u, l);
      });
}

void svamcm() {
  const i32 np = cmdl.nestpm;
  if (np < 2) return;
  const i32 f = opnsav(tc_estimate_acm);
  const char tab = cchars.ctab;
  static rowbuf r;
  r.n = 0;
  // A second label field for the lag, so that the "parm" columns stand over
  // their values.
  r.a("parameter", 9);
  r.ch(tab);
  r.a("lag", 3);
  char t[16];
  for (i32 e = 1; e <= np; ++e) {
    i32 pos = 1;
    itoc(e, t, 16, pos);
    r.ch(tab);
    r.a("parm", 4);
    r.a(t, pos - 1);
  }
  r.put(f);
  r.n = 0;
  r.a("---------", 9);
  r.ch(tab);
  r.a("---", 3);
  for (i32 e = 1; e <= np; ++e) {
    r.ch(tab);
    r.ch('-', savcmn.nsvwid);
  }
  r.put(f);
  ftext<pmtl> ttl;
  i32 nt = 0;
  // The title stays in ttl for the coefficient rows that follow, so that each saved row carries
  // its factor's title beside its lag.
  armwlk([&](i32 fc, bool) { oprtit(fc, ttl, nt); },
         [&](i32, i32 j, i32 e) {
           r.n = 0;
           r.a(ttl.c, nt);
           r.ch(tab);
           i32 pos = 1;
           itoc(cmdl.oprlag(j), t, 16, pos);
           r.a(t, pos - 1);
           // Unlike armacr, the row runs over all np columns, and armacv is multiplied by the
           // variance to give covariances.
           for (i32 c = 1; c <= np; ++c) {
             r.ch(tab);
             r.num(cmdldt.var * cmdldt.armacv(e, c));
           }
           r.put(f);
         });
  fclose(f);
}

}  // namespace tvka
