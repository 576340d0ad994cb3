// The report of the irregular-regression estimates (B 15, C 15), its saved
// file and keys, and the report of a singular regression matrix.
#include <initializer_list>
#include <utility>
#include <cmath>
#include <cstring>

#include "io/files.h"
#include "io/log.h"
#include "mdlout/chitst.h"
#include "mdlout/matrix.h"
#include "mdlout/prtsum.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "tables/save.h"
#include "tables/titles.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "xreg/lntreg.h"

namespace tvka {

namespace {

bool has(const char* s, i32 n, const char* w) {
  const i32 m = static_cast<i32>(std::strlen(w));
  for (i32 i = 0; i + m <= n; ++i)
    if (std::strncmp(s + i, w, static_cast<std::size_t>(m)) == 0) return true;
  return false;
}

double cov(i32 j, i32 k) {
  i32 a = xrinv.idx(j), b = xrinv.idx(k);
  if (a == 0 || b == 0) return 0.0;
  if (a > b) std::swap(a, b);
  return xrinv.inv(a + b * (b - 1) / 2) * cmdldt.var;
}

// The position map of the chi-square tests: notset for a fixed column.
void chimap(xpxarr& inv, rgiarr& map) {
  for (i32 k = 1; k <= pxpx; ++k) inv(k) = xrinv.inv(k);
  for (i32 j = 1; j <= ncolmx; ++j) map(j) = j <= cmdl.nreg && xrinv.idx(j) > 0 ? xrinv.idx(j) : notset;
}

// The chi-square tests of the groups of two or more columns and the
// combined tests, inside their markup.
void xrgchi(i32 prtcod, bool lprt, bool ldiag) {
  static xpxarr inv;
  static rgiarr map;
  chimap(inv, map);
  ftext<80> key;
  i32 nkey = 0;
  if (lprt && rote.lacces) {
    getmrk(prtcod, false, key, nkey);
    fline k;
    k.a(key.c, nkey).a(".ch2");
    insacd(units.unout, k.c_str(), true);
  }
  bool lhdr = true;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    const i32 c0 = cmdl.grpcol(g - 1), c1 = cmdl.grpcol(g) - 1;
    if (c1 <= c0) continue;
    double chi = 0.0, p = 0.0;
    i32 st = 0;
    chitst(inv, c0, c1, chi, p, map, false, st);
    ftext<pgrpwk> gt;
    i32 ng = 0;
    grptl(g, gt, ng);
    i32 df = 0;
    for (i32 j = c0; j <= c1; ++j)
      if (map(j) != notset) ++df;
    prtchi(lprt, lhdr, 66, ldiag, {df > 0 ? c0 : notset, gt.c, ng, st, df, chi, p});
  }
  cmpchi(inv, map, ldiag, lprt, lhdr, 66, true);
  if (lprt && rote.lacces) {
    fline k;
    k.a(key.c, nkey).a(".ch2");
    insacd(units.unout, k.c_str(), false);
  }
}

// The covariance file of code covcod (xrc) from the regression's own
// inverse cross products and variance, with lsav; the correlation matrix
// of the estimates with lprt.  nobs: the observations of the fit.
void xrgcor(i32 covcod, bool lsav, bool lprt, i32 nobs) {
  static xpxarr inv;
  static rgiarr map;
  chimap(inv, map);
  if (lsav) svrgcm(nobs, inv, map, covcod);
  if (lprt) cormtx(inv, map);
}

// What the parts of the report share: where it goes, the rule's width and
// the footnotes and derived coefficients the groups gather.
struct xrgrep {
  i32 prtcod = 0;
  bool ldiag = false, lprt = false, lsav = false, lvar = false;
  i32& unit;
  i32 wrule = 0, uo = 0;
  bool fn1 = false, fn2 = false;
  bool mk[4] = {false, false, false, false};  // &, &&, @, @@
  i32 nder = 0;
  // the derived coefficients, for their keys
  farr<double, 1, 8> dv{}, ds{};
  ftext<20> dn[8]{};
  i32 dnl[8] = {};
};

// The inverse of X'X over the estimated columns.
void xrginv(const xrgrep& r) {
  xrinv.nest = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    xrinv.idx(j) = cmdl.colfix(j) ? 0 : ++xrinv.nest;
  if (r.lvar && xrinv.nest > 0) {
    const i32 np = xrinv.nest * (xrinv.nest + 1) / 2;
    for (i32 k = 1; k <= np; ++k) xrinv.inv(k) = cmdldt.xpxchl(k);
    farr<double, 1, 2> det{};
    dppdi(xrinv.inv.view(), xrinv.nest, det, 1);
  }
}

// The heading of the printed report and of the saved file.
void xrghdr(const xrgrep& r) {
  const i32 uo = r.uo, unit = r.unit;
  fline l;
  if (uo > 0) {
    ublank(uo);
    l.clear().a(" Regression Model");
    uput(uo, l);
    l.clear().a(" ").ch('-', r.wrule);
    uput(uo, l);
    if (r.lvar) {
      l.clear().t(32).a("Parameter").t(49).a("Standard");
      uput(uo, l);
      l.clear().a("   Variable").t(33).a("Estimate").t(52).a("Error").t(63).a("t-value");
      uput(uo, l);
    } else {
      l.clear().t(32).a("Parameter");
      uput(uo, l);
      l.clear().a("   Variable").t(36).a("Value");
      uput(uo, l);
    }
    l.clear().a(" ").ch('-', r.wrule);
    uput(uo, l);
  }
  if (r.lsav && unit > 0) {
    const char tb = cchars.ctab;
    l.clear().a("$regression:");
    uput(unit, l);
    l.clear().a("$regression$estimates:");
    uput(unit, l);
    l.clear().a("group").ch(tb).a("variable").ch(tb).a("estimate").ch(tb).a("standard error");
    uput(unit, l);
    l.clear().a("-----").ch(tb).a("--------").ch(tb).a("-----------").ch(tb).a(
        "--------------");
    uput(unit, l);
  }
}

// The change-of-regime mark of group title gt, its footnote noted.
const char* xrgmrk(xrgrep& r, const ftext<pgrpwk>& gt, i32 ng, i32 ty) {
  if (!((ty >= 19 && ty <= 26) || (ty >= 38 && ty <= 41))) return "  ";
  if (has(gt.c, ng, "change for after")) {
    r.mk[3] = true;
    return "@@";
  }
  if (has(gt.c, ng, "change for before")) {
    r.mk[1] = true;
    return "&&";
  }
  if (has(gt.c, ng, "starting")) {
    r.mk[2] = true;
    return "@ ";
  }
  r.mk[0] = true;
  return "& ";
}

// The derived coefficient of a trading-day group of columns c0..c1 (type
// ty): its row, kept for its key.
void xrgder(xrgrep& r, const ftext<pgrpwk>& gt, i32 ng, i32 c0, i32 c1, i32 ty) {
  const bool lfull = (ty == 4 || ty == 21 || ty == 32) && c1 - c0 + 1 == 6;
  const bool lone = ty == 41 || ty == 42 || ty == 43;
  if (!lfull && !lone) return;
  double d = 0.0, v = 0.0;
  if (lfull) {
    for (i32 j = c0; j <= c1; ++j) d -= cmdldt.b(j);
    for (i32 j = c0; j <= c1; ++j)
      for (i32 k = c0; k <= c1; ++k) v += cov(j, k);
    r.fn1 = true;
  } else {
    d = -2.5 * cmdldt.b(c0);
    v = 6.25 * cov(c0, c0);
    r.fn2 = true;
  }
  const double se = r.lvar && v > 0.0 ? std::sqrt(v) : 0.0;
  const char* lab = lfull ? "Sun" : "Sat/Sun";
  fline nm;
  nm.a(lab);
  if (has(gt.c, ng, "(before") || has(gt.c, ng, "(change for before"))
    nm.a(" I");
  else if (has(gt.c, ng, "(starting") || has(gt.c, ng, "(change for after"))
    nm.a(" II");
  nm.a(" (derived)");
  if (r.uo > 0) {
    fline l;
    l.a("   ").a(lfull ? "* " : "**").a(nm.c_str()).t(27).f(14, 4, d);
    if (r.lvar) l.f(16, 5, se).f(13, 2, se > 0.0 ? d / se : 0.0);
    uput(r.uo, l);
  }
  const i32 nder = r.nder;
  if (nder < 8) {
    r.dv(nder + 1) = d;
    r.ds(nder + 1) = se;
    r.dn[nder].blank();
    for (i32 q = 0; q < nm.len() - 10 && q < 20; ++q) r.dn[nder].c[q] = nm.b[q];
    r.dnl[nder] = nm.len() - 10;
    ++r.nder;
  }
}

// The rows of group g: its title, each column's estimate in the report,
// the saved file and the keys, and the derived coefficient.
void xrggrp(xrgrep& r, i32 g) {
  const i32 uo = r.uo, unit = r.unit;
  fline l;
  ftext<pgrpwk> gt;
  i32 ng = 0;
  grptl(g, gt, ng);
  const i32 c0 = cmdl.grpcol(g - 1), c1 = cmdl.grpcol(g) - 1;
  ftext<pcolwk> ct;
  i32 nc = 0;
  coltl(c0, ct, nc);
  const bool ltitled = !(ng == nc && std::strncmp(gt.c, ct.c, static_cast<std::size_t>(ng)) == 0);
  const i32 ty = cmdl.coltyp(c0);
  const char* mark = xrgmrk(r, gt, ng, ty);
  if (ltitled && uo > 0) {
    l.clear().a(" ").a(mark).a(gt.c, ng);
    uput(uo, l);
  }
  const char* ind = ltitled ? "     " : "   ";
  for (i32 j = c0; j <= c1; ++j) {
    coltl(j, ct, nc);
    const double b = cmdldt.b(j);
    const bool fx = cmdl.colfix(j);
    const double se = r.lvar && !fx ? std::sqrt(cov(j, j)) : 0.0;
    if (uo > 0) {
      l.clear().a(ind).a(ct.c, nc).t(27).f(14, 4, b);
      if (fx)
        l.aw(16, "(fixed)", 7);
      else if (r.lvar)
        l.f(16, 5, se).f(13, 2, se > 0.0 ? b / se : 0.0);
      uput(uo, l);
    }
    if (r.lsav && unit > 0) {
      const char tb = cchars.ctab;
      l.clear().a(gt.c, ng).ch(tb).a(ct.c, nc).ch(tb).e(22, 15, b).ch(tb).e(22, 15, se).ch(tb);
      l.a(fx ? "(fixed)" : "       ");
      uput(unit, l);
    }
    if (r.ldiag) {
      fline k, v;
      k.a(gt.c, ng).a("$").a(ct.c, nc);
      v.e(22, 15, b).a(" ").e(22, 15, se).a(" ").e(22, 15, se > 0.0 ? b / se : 0.0).a(" ");
      v.a(fx ? "(fixed)" : "       ");
      dgnkey(k.c_str(), v.c_str());
    }
  }
  xrgder(r, gt, ng, c0, c1, ty);
}

// The closing rule and the footnotes of the derived coefficients and the
// change-of-regime marks.
void xrgfoot(const xrgrep& r) {
  const i32 uo = r.uo;
  if (uo <= 0) return;
  fline l;
  l.a(" ").ch('-', r.wrule);
  uput(uo, l);
  if (r.fn1) {
    out("  *For full trading-day effects, the derived parameter estimate");
    out("   is obtained indirectly as minus the sum of the directly estimated");
    out("   parameters that define the effect.");
  }
  if (r.fn2) {
    out(" **For the one coefficient trading-day effect, the derived");
    out("   parameter estimate is obtained indirectly as minus -2.5 times");
    out("   the directly estimated parameter that defines the effect.");
  }
  const char* lab = r.fn2 && !r.fn1 ? "one coefficient trading day" : "trading day";
  if (r.mk[0]) {
    l.clear().a("  &The I values estimate the ").a(lab).a(" coefficients");
    uput(uo, l);
    out("   for the span of data before the change date.");
  }
  if (r.mk[1]) {
    l.clear().a(" &&The I values estimate how much the early ").a(lab);
    uput(uo, l);
    out("   coefficients differ from those estimated for the span of data");
    out("   starting at the change date.");
  }
  if (r.mk[2]) {
    l.clear().a("  @The II values estimate the ").a(lab).a(" coefficients");
    uput(uo, l);
    out("   for the span of data starting at the change date.");
  }
  if (r.mk[3]) {
    l.clear().a(" @@The II values estimate how much the early ").a(lab);
    uput(uo, l);
    out("   coefficients differ from those estimated for the span of data");
    out("   before the change date.");
  }
}

// The variance in the report and the saved file, which it closes.
void xrgvar(const xrgrep& r) {
  const i32 uo = r.uo;
  fline l;
  if (uo > 0) {
    ftext<80> key;
    i32 nkey = 0;
    fline k;
    if (rote.lacces) {
      getmrk(r.prtcod, false, key, nkey);
      k.a(key.c, nkey).a(".var");
      insacd(uo, k.c_str(), true);
    }
    ublank(uo);
    l.clear().a(" Variance").e(33, 5, cmdldt.var);
    uput(uo, l);
    if (rote.lacces) insacd(uo, k.c_str(), false);
  }
  if (r.lsav && r.unit > 0) {
    l.clear().a("$variance:");
    uput(r.unit, l);
    l.clear().a("ols").ch(cchars.ctab).e(21, 14, cmdldt.var);
    uput(r.unit, l);
    tvka::fclose(r.unit);
    r.unit = 0;
  }
}

// The keys of the derived coefficients.
void xrgdky(const xrgrep& r) {
  fline v;
  v.i(3, r.nder);
  dgnkey("nxregderived", v.c_str());
  for (i32 k = 0; k < r.nder; ++k) {
    fline kk, vv;
    kk.a(r.dn[k].c, r.dnl[k]);
    vv.e(22, 15, r.dv(k + 1)).a(" ").e(22, 15, r.ds(k + 1)).a(" ")
        .e(22, 15, r.ds(k + 1) > 0.0 ? r.dv(k + 1) / r.ds(k + 1) : 0.0).a(" ").a("       ");
    dgnkey(kk.c_str(), vv.c_str());
  }
}

}  // namespace

void prtxrg(i32 prtcod, i32 savcod, i32 covcod, i32& unit, bool ldiag) {
  xrgrep r{prtcod, ldiag, false, false, false, unit};
  r.lprt = ctbllg.prttab(prtcod) && !hiddn.lhiddn;
  r.lsav = ctbllg.savtab(savcod) && !hiddn.lhiddn && hiddn.irev < 2 && hiddn.issap < 2;
  // The sliding-spans and history runs leave the file alone: the main
  // run's file holds the estimates of the main run only.
  if (r.lsav) unit = svopen(savcod, false);
  r.lvar = cmdldt.lconv && cmdldt.var > 2.0 * dpmpar(1);
  xrginv(r);
  r.wrule = r.lvar ? 66 : 37;
  r.uo = r.lprt ? units.unout : 0;
  if (ldiag) {
    fline l;
    l.i(3, cmdl.nreg);
    dgnkey("nxreg", l.c_str());
  }
  xrghdr(r);
  for (i32 g = 1; g <= cmdl.ngrp; ++g) xrggrp(r, g);
  xrgfoot(r);
  // the chi-square tests of the groups
  if (r.lvar) xrgchi(prtcod, r.lprt, ldiag);
  if (r.lvar && covcod > 0) {
    // the covariance file of the main run only, as the estimates file
    const bool lcsav =
        ctbllg.savtab(covcod) && !hiddn.lhiddn && hiddn.irev < 2 && hiddn.issap < 2;
    const bool lcprt = ctbllg.prttab(covcod) && cmdl.regfxs < 3 && !hiddn.lhiddn;
    if (lcsav || lcprt)
      xrgcor(covcod, lcsav, lcprt, cmdldt.nspobs - cmdl.nlost - xclude.nxcl);
  }
  xrgvar(r);
  if (ldiag) xrgdky(r);
}

void prterx() {
  fline name;
  if (cmdldt.isingl > 0 && cmdldt.isingl < cmdl.ncxy) {
    ftext<pcolwk> ct;
    i32 nc = 0;
    coltl(cmdldt.isingl, ct, nc);
    name.a(ct.c, nc);
  } else {
    name.a("data");
  }
  writln("Error(s) found while estimating the irregular regression model.", cstdio.unscr, 0,
         false);
  fline l;
  l.a("For more details, check the error file (").fn(cstdc.outfil.c, cstdio.lenout).a(".err).");
  writln(l.c_str(), cstdio.unscr, 0, false);
  if (rote.lacces) insacd(units.unout, "zero", true);
  l.clear().a("ERROR: Irregular regression matrix singular because of ").a(name.c_str()).a(".");
  writln(l.c_str(), units.unout, units.unerr, true);
  writln("       Check irregular regression model.", units.unout, units.unerr, false);
  ublank(units.unout);
  errfil("", 0);
  if (rote.lacces) insacd(units.unout, "zero", false);
  abend();
}

}  // namespace tvka
