#include "mdlout/prtmdl.h"

#include <cmath>
#include <cstring>

#include "io/files.h"
#include "io/log.h"
#include "mdlout/chitst.h"
#include "mdlout/matrix.h"
#include "mdlout/templs.h"
#include "mdlout/titles.h"
#include "records/codes.h"
#include "records/mdlout.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "util/chol.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/packed.h"
#include "util/vecs.h"

namespace tvka {

namespace {

bool prsw(i32 c) {
  if (c == prtotl || c == varotl) return true;
  return c >= 1 && c <= ntblcd && ctbllg.prttab(c);
}
bool svsw(i32 c) { return c >= 1 && c <= ntblcd && ctbllg.savtab(c); }

// x in E+(w.d): the sign always written.
void epl(fline& l, i32 w, i32 d, double x) {
  char b[64];
  sgnexp(b, w, d, x);
  l.a(b, w);
}
// An integer in I2.2: two digits with a leading zero, "**" when it does not
// fit.
void i22(fline& l, i32 v) {
  if (v < 0 || v > 99) {
    l.a("**");
  } else {
    l.i(1, v / 10).i(1, v % 10);
  }
}
// An integer in at least w places, in full when it needs more.
void ifull(fline& l, i32 w, i32 v) {
  i32 n = v < 0 ? 2 : 1;
  for (i32 a = v < 0 ? -v : v; a >= 10; a /= 10) ++n;
  l.i(n > w ? n : w, v);
}
// Places the n characters of s at column col: after blanks up to it, or,
// when the line already reaches past col - 1, after the line with as many
// of the leading blanks of s dropped as the line overlaps.
void atcol(fline& l, i32 col, const char* s, i32 n) {
  if (l.n <= col - 1) {
    l.t(col).a(s, n);
    return;
  }
  const i32 over = l.n - (col - 1);
  i32 k = 0;
  while (k < over && k < n && s[k] == ' ') ++k;
  l.a(s + k, n - k);
}
bool has(const char* t, i32 n, const char* w) {
  const i32 m = static_cast<i32>(std::strlen(w));
  for (i32 i = 0; i + m <= n; ++i)
    if (std::memcmp(t + i, w, static_cast<std::size_t>(m)) == 0) return true;
  return false;
}
bool begins(const char* t, i32 n, const char* w) {
  const i32 m = static_cast<i32>(std::strlen(w));
  return n >= m && std::memcmp(t, w, static_cast<std::size_t>(m)) == 0;
}

// The state of one call.
struct rpt {
  bool prt = false;      // printing: the print switch of prtcod
  bool usable = false;   // converged with a variance above twice the precision
  bool tform = false;    // the t-value form of the regression table
  bool lchip = false;    // the chi-square tests printed
  bool lchid = false;    // their diagnostics keys
  bool lest = false;     // the estimates file is written
  bool ldiag = false;
  bool lestim = false;
  i32 width = 39;
  i32 fu = 0;            // the estimates file's unit
  i32 gu = 0;            // its graphics copy's unit
  i32 nb = 0;            // estimated regression coefficients
  double sd = 0.0;
  ftext<80> tkey;        // the table key and the keys built from it
  i32 ntkey = 0;
  bool lotlr = false;    // the outlier search's variant (prtcod 999)
  farr<i32, 1, 4> msg{};  // the regime notes' kinds by marker
  bool lsum = false, lone = false;  // derived notes due
  bool lrgm = false;     // a change-of-regime group was seen
};

void mark(const rpt& r, const char* sfx, bool begin) {
  if (!rote.lacces) return;
  fline k;
  k.a(r.tkey.c, r.ntkey).a(sfx);
  insacd(units.unout, k.b, begin, k.n);
}

// A line of the estimates file and of its graphics copy.
void fput(const rpt& r, const fline& l) {
  if (r.lest) uput(r.fu, l);
  if (r.gu > 0) uput(r.gu, l);
}
void fput(const rpt& r, const char* s) {
  fline l;
  l.a(s);
  fput(r, l);
}

constexpr const char* kinds[9] = {"seasonal",   "trigonometric seasonal", "trading day",
                                  "length-of-month", "length-of-quarter", "leap year",
                                  "stock trading day", "stock length-of-month", "regression"};

bool rgmtyp(i32 t) {
  return (t >= 19 && t <= 26) || (t >= 30 && t <= 37) || t == 42 || t == 43;
}

// Derived list of the diagnostics keys: at most four names with their values.
struct drvlst {
  ftext<336> ttl;
  farr<i32, 0, 4> ptr{};
  i32 n = 0;
  farr<double, 1, 4> b{}, se{}, tv{};
  farr<ftext<7>, 1, 4> fix{};
};

// The derived coefficient of group g (columns f..l, title gt): none unless
// the title names a trading-day or seasonal group.
void derived(rpt& r, const xpxarr& xpxinv, const rgiarr& regidx, i32 f, i32 l,
             const ftext<pgrpwk>& gt, i32 ngt, i32 indent, drvlst& dl) {
  fline lab;
  const bool one = l == f;
  bool tdone = false;
  auto suffix = [&](bool full) {
    if (has(gt.c, ngt, "(change for before") || (has(gt.c, ngt, "(before") && !full))
      lab.a(" I");
    else if (has(gt.c, ngt, "(starting") || has(gt.c, ngt, "(change for after"))
      lab.a(" II");
  };
  if ((begins(gt.c, ngt, "Trading Day") && !one) || begins(gt.c, ngt, "Stock Trading Day")) {
    lab.a("Sun");
    suffix(cpktd.tdon);
  } else if (begins(gt.c, ngt, "Trading Day")) {
    lab.a("Sat/Sun");
    suffix(cpktd.tdon);
    tdone = true;
  } else if (begins(gt.c, ngt, "Seasonal")) {
    const i32 sp = cmdl.sp;
    if (sp == 12) {
      lab.a("Dec");
      suffix(cmdl.lsreg);
    } else {
      ifull(lab, 1, sp);
      const i32 m = sp % 100, d = sp % 10;
      lab.a((m >= 11 && m <= 13) ? "th" : d == 1 ? "st" : d == 2 ? "nd" : d == 3 ? "rd" : "th");
      if (has(gt.c, ngt, "(before") || has(gt.c, ngt, "(change for before"))
        lab.a(" I");
      else if (has(gt.c, ngt, "(starting") || has(gt.c, ngt, "(change for after"))
        lab.a(" II");
    }
  } else {
    return;
  }
  double d = 0.0;
  const char* starz;
  if (tdone) {
    d = -2.5 * cmdldt.b(f);
    r.lone = true;
    starz = "**";
  } else {
    for (i32 k = f; k <= l; ++k) d -= cmdldt.b(k);
    r.lsum = true;
    starz = " *";
  }
  ftext<7> cfix = ftext<7>::blanks();
  double se = 0.0, tv = 0.0;
  bool lfix = false;
  if (cmdldt.var > 0.0) {
    double v = 0.0;
    bool allfx = true;
    for (i32 i = f; i <= l; ++i) {
      if (regidx(i) == notset) continue;
      allfx = false;
      for (i32 j = f; j <= l; ++j) {
        if (regidx(j) == notset) continue;
        const i32 a = regidx(i), b = regidx(j);
        v += xpxinv(a <= b ? pkpos(a, b) : pkpos(b, a));
      }
    }
    if (allfx) {
      lfix = true;
      cfix.set("(fixed)");
    } else {
      se = (tdone ? 2.5 : 1.0) * r.sd * std::sqrt(v);
      tv = se > 0.0 ? d / se : 0.0;
    }
  }
  if (r.prt) {
    fline row, num;
    row.x(indent - 2).a(starz).a(lab.b, lab.n).a(" (derived)");
    num.f(14, 4, d);
    if (lfix)
      num.a("         (fixed)");
    else if (cmdldt.var > 0.0)
      num.f(16, 5, se).f(13, 2, tv);
    else
      num.f(16, 5, 0.0);
    atcol(row, 27, num.b, num.n);
    uput(units.unout, row);
  }
  if (r.ldiag) {
    fline nm;
    nm.a(gt.c, ngt).a("$").a(lab.b, lab.n);
    putstr(nm.b, nm.n, 4, dl.ttl, dl.ptr, dl.n);
    dl.b(dl.n) = d;
    dl.se(dl.n) = se;
    dl.tv(dl.n) = tv;
    dl.fix(dl.n) = cfix;
  }
}

void notes(rpt& r) {
  const i32 u = units.unout;
  const bool ldrv = r.tform && (r.lsum || r.lone);
  const bool lmk = r.lrgm || ldrv;
  if (lmk) mark(r, ".key", true);
  if (r.lrgm) {
    bool first = true;
    for (i32 m = 1; m <= 4; ++m) {
      const i32 k = r.msg(m);
      if (k <= 0) continue;
      if (!first) ublank(u);
      first = false;
      const char* kn = kinds[k - 1];
      fline l;
      switch (m) {
        case 1:
          l.a("  &The I values estimate the ").a(kn).a(" coefficients");
          uput(u, l);
          uput(u, "   for the span of data before the change date.");
          break;
        case 2:
          l.a(" &&The I values estimate how much the early ").a(kn);
          uput(u, l);
          uput(u, "   coefficients differ from those estimated for the span of data");
          uput(u, "   starting at the change date.");
          break;
        case 3:
          l.a("  @The II values estimate the ").a(kn).a(" coefficients");
          uput(u, l);
          uput(u, "   for the span of data starting at the change date.");
          break;
        default:
          l.a(" @@The II values estimate how much the early ").a(kn);
          uput(u, l);
          uput(u, "   coefficients differ from those estimated for the span of data");
          uput(u, "   before the change date.");
          break;
      }
    }
    if (ldrv) ublank(u);
  }
  bool n3 = false;
  if (r.lsum && r.tform) {
    uput(u, "  *For full trading-day and stable seasonal effects, the derived");
    uput(u, "   parameter estimate is obtained indirectly as minus the sum");
    uput(u, "   of the directly estimated parameters that define the effect.");
    n3 = true;
  }
  if (r.lone && r.tform) {
    if (n3) ublank(u);
    uput(u, " **For the one coefficient trading-day effect, the derived");
    uput(u, "   parameter estimate is obtained indirectly as minus -2.5 times");
    uput(u, "   the directly estimated parameter that defines the effect.");
  }
  if (lmk) mark(r, ".key", false);
}

// How far the report's inverse (prtmdl's xpxinv) may hold other than
// zeros: rginv, its one writer, writes it only below this; past it the
// inverse holds the zeros it started the process with or was cleared to.
i32 xpxhi = 0;

// The inverse of the regression block of X'X and the residual standard
// deviation it is scaled by.
void rginv(rpt& r, xpxarr& xpxinv) {
  if (r.nb >= 1 && cmdldt.var > 2.0 * dpmpar(1)) {
    r.sd = std::sqrt(cmdldt.var);
    const i32 nc = (r.nb + 1) * (r.nb + 2) / 2;
    if (nc > xpxhi) xpxhi = nc < pxpx ? nc : pxpx;
    for (i32 k = 1; k <= nc; ++k) xpxinv(k) = cmdldt.xpxchl(k);
    farr<double, 1, 2> det{};
    dppdi(xpxinv.view(), r.nb, det, 1);
  } else {
    r.sd = 0.0;
  }
}

// The heading of the regression table and of the estimates file's
// regression block.
void rghead(const rpt& r) {
  const i32 u = units.unout;
  fline l;
  if (r.prt) {
    mark(r, "", true);
    ublank(u);
    uput(u, " Regression Model");
    l.clear().a(" ").ch('-', r.width);
    uput(u, l);
    if (r.tform && r.nb >= 1) {
      l.clear().t(32).a("Parameter").t(49).a("Standard");
      uput(u, l);
      l.clear().a("   Variable").t(33).a("Estimate").t(52).a("Error").t(63).a("t-value");
      uput(u, l);
    } else {
      l.clear().t(32).a("Parameter");
      uput(u, l);
      l.clear().a("   Variable").t(36).a("Value");
      uput(u, l);
    }
    l.clear().a(" ").ch('-', r.width);
    uput(u, l);
  }
  const char tab = cchars.ctab;
  fput(r, "$regression:");
  fput(r, "$regression$estimates:");
  l.clear().a("group").ch(tab).a("variable").ch(tab).a("estimate").ch(tab).a("standard error");
  l.ch(tab).a("fixed");
  fput(r, l);
  l.clear().a("-----").ch(tab).a("--------").ch(tab).a("-----------").ch(tab);
  l.a("--------------").ch(tab).a("-----");
  fput(r, l);
}

// Where the rows of the regression table stand between groups.
struct rgrows {
  ftext<pgrpwk> gt;      // the title of the group
  i32 ngt = 0;
  ftext<pcolwk> ct;      // the title of the column
  i32 nct = 0;
  i32 nfix = 0;          // fixed coefficients so far
  bool firstrow = true;  // no group printed yet
  bool prvhol = false;   // the group printed last was a holiday's
  bool prvuot = false;   //   or a user's outliers
};

// The printed header line of group g (first column f, type t), with the
// markers of a change of regime: the indent of its columns.
i32 rggrph(rpt& r, rgrows& w, i32 t, bool lhol, bool luot) {
  const i32 u = units.unout;
  if (!w.firstrow && !((lhol && w.prvhol) || (luot && w.prvuot))) ublank(u);
  i32 indent = 3;
  char mk[5] = {' ', ' ', ' ', ' ', ' '};
  if (rgmtyp(t)) {
    i32 m = 1;
    if (has(w.gt.c, w.ngt, "change for after")) {
      mk[1] = mk[2] = '@';
      m = 4;
    } else if (has(w.gt.c, w.ngt, "change for before")) {
      mk[1] = mk[2] = '&';
      m = 2;
    } else if (has(w.gt.c, w.ngt, "starting")) {
      mk[2] = '@';
      m = 3;
    } else {
      mk[2] = '&';
    }
    const i32 kind = t >= 42 ? 3 : (t <= 26 ? t - 18 : t - 29);
    r.msg(m) = r.msg(m) == 0 ? kind : (r.msg(m) == kind ? kind : 9);
    r.lrgm = true;
  }
  if (!cmpstr(cmpkquote, w.gt.c, w.ngt, w.ct.c, w.nct)) {
    fline l;
    l.a(mk, 3).a(w.gt.c, w.ngt);
    uput(u, l);
    indent = 5;
  }
  w.firstrow = false;
  w.prvhol = lhol;
  w.prvuot = luot;
  return indent;
}

// The estimates file's row of column k and its diagnostics key.
void rgcolf(const rpt& r, const rgrows& w, i32 k, double est, double se, double tv,
            const ftext<7>& cfix) {
  const char tab = cchars.ctab;
  const double sef = r.tform ? se : 0.0, tvf = r.tform ? tv : 0.0;
  fline l;
  l.a(w.gt.c, w.ngt).ch(tab).a(w.ct.c, w.nct).ch(tab);
  epl(l, 22, 15, est);
  l.ch(tab);
  epl(l, 22, 15, sef);
  l.ch(tab).a(cfix.c, 7);
  fput(r, l);
  if (!r.ldiag) return;
  ftext<60> lab;
  i32 nlab = 0;
  reglbl(w.gt.c, w.ngt, lab, nlab, cmdl.coltyp(k));
  fline key, v;
  key.a(lab.c, nlab).a("$").a(w.ct.c, w.nct);
  epl(v, 22, 15, est);
  v.a(" ");
  epl(v, 22, 15, sef);
  v.a(" ");
  epl(v, 22, 15, tvf);
  v.a(" ").a(cfix.c, 7);
  dgnkey(key.c_str(), v.c_str());
}

// The rows of group g: its header, one row per column (printed, in the
// estimates file and as a key) and its derived coefficients.
void rggrp(rpt& r, rgrows& w, i32 g, xpxarr& xpxinv, rgiarr& regidx, drvlst& dl) {
  const i32 u = units.unout;
  const i32 f = cmdl.grpcol(g - 1), last = cmdl.grpcol(g) - 1;
  if (f > last) return;
  const i32 t = cmdl.coltyp(f);
  grptit(g, w.gt, w.ngt);
  const bool lhol = t == 11 || t == 12 || (f == last && (t == 10 || t == 29));
  const bool luot = t == 13 || t == 14 || t == 15 || t == 39;
  i32 indent = 3;
  for (i32 k = f; k <= last; ++k) {
    double se = 0.0;
    ftext<7> cfix = ftext<7>::blanks();
    if (cmdl.colfix(k)) {
      regidx(k) = notset;
      ++w.nfix;
      cfix.set("(fixed)");
    } else {
      const i32 p = k - w.nfix;
      regidx(k) = p;
      se = std::sqrt(xpxinv(p * (p + 1) / 2)) * r.sd;
    }
    const double est = cmdldt.b(k);
    const double tv = se > 0.0 ? est / se : 0.0;
    coltit(k, w.ct, w.nct);
    if (r.prt) {
      if (k == f) indent = rggrph(r, w, t, lhol, luot);
      fline l;
      l.x(indent).a(w.ct.c, w.nct);
      fline num;
      num.f(14, 4, est);
      if (cmdl.colfix(k))
        num.a("         (fixed)");
      else if (r.tform)
        num.f(16, 5, se).f(13, 2, tv);
      atcol(l, 27, num.b, num.n);
      uput(u, l);
    }
    rgcolf(r, w, k, est, se, tv, cfix);
  }
  if ((r.prt && r.tform) || r.ldiag) derived(r, xpxinv, regidx, f, last, w.gt, w.ngt, indent, dl);
}

// The diagnostics keys of the derived coefficients.
void drvkey(drvlst& dl) {
  fline v;
  v.i(3, dl.n);
  dgnkey("nregderived", v.c_str());
  ftext<336> nm;
  i32 nn = 0;
  for (i32 k = 1; k <= dl.n; ++k) {
    nm.blank();
    getstr(dl.ttl, dl.ptr, dl.n, k, nm, nn);
    v.clear();
    epl(v, 22, 15, dl.b(k));
    v.a(" ");
    epl(v, 22, 15, dl.se(k));
    v.a(" ");
    epl(v, 22, 15, dl.tv(k));
    v.a(" ").a(dl.fix(k).c, 7);
    fline key;
    key.a(nm.c, nn);
    dgnkey(key.c_str(), v.c_str());
  }
}

// The chi-square tests of the regressor groups and of their combinations.
void rgchi(const rpt& r, const xpxarr& xpxinv, const rgiarr& regidx, i32 chicod) {
  const i32 u = units.unout;
  bool lhdr = r.lchip;
  ftext<80> ck;
  i32 nck = 0;
  if (chicod >= 1) getmrk(chicod, false, ck, nck);
  fline ckey;
  ckey.a(ck.c, nck).a(".ch2");
  if (rote.lacces && r.lchip) insacd(u, ckey.b, true, ckey.n);
  ftext<pgrpwk> gt;
  i32 ngt = 0;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    const i32 f = cmdl.grpcol(g - 1), last = cmdl.grpcol(g) - 1;
    if (last - f + 1 <= 1) continue;
    const i32 t = cmdl.coltyp(f);
    if (t == 16 || t == 17 || t == 40) continue;
    i32 df = last - f + 1, fp = regidx(f);
    if (cmdl.regfxs == 2) {
      df = 0;
      fp = notset;
      for (i32 k = f; k <= last; ++k)
        if (regidx(k) != notset) {
          ++df;
          fp = regidx(k);
        }
    }
    double chi = 0.0, p = 0.0;
    i32 st = 0;
    if (fp != notset) chitst(xpxinv, f, last, chi, p, regidx, true, st);
    grptit(g, gt, ngt);
    prtchi(r.lchip, lhdr, r.width, r.lchid, {fp, gt.c, ngt, st, df, chi, p});
  }
  cmpchi(xpxinv, regidx, r.lchid, r.lchip, lhdr, r.width, false);
  if (r.lchip && !lhdr) {
    fline l;
    l.a(" ").ch('-', r.width);
    uput(u, l);
    if (rote.lacces) insacd(u, ckey.b, false, ckey.n);
  }
}

// The regression part: the table, the estimates file's regression block,
// the column and derived keys, the notes, the tests and the matrices.
void regpart(rpt& r, xpxarr& xpxinv, rgiarr& regidx, i32 chicod, i32& lsrun, i32 rcmprt,
             i32 rcmsav, i32 tlscod, i32 nefobs) {
  const i32 u = units.unout;
  static drvlst dl;
  if (r.ldiag) intlst(4, dl.ptr, dl.n);
  rginv(r, xpxinv);
  rghead(r);
  rgrows w;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) rggrp(r, w, g, xpxinv, regidx, dl);
  if (r.ldiag && dl.n >= 1) drvkey(dl);
  if (r.prt) {
    fline l;
    l.a(" ").ch('-', r.width);
    uput(u, l);
    mark(r, "", false);
    notes(r);
  }
  if ((r.lchip || r.lchid) && cmdl.regfxs < 3) rgchi(r, xpxinv, regidx, chicod);
  // The matrices and the test of cancelling level shifts.
  if (!(r.tform && cmdl.regfxs < 3)) return;
  if (svsw(rcmsav)) svrgcm(nefobs, xpxinv, regidx);
  if (prsw(rcmprt)) {
    if (rote.lacces) insmrk(u, rcmprt, true, false);
    cormtx(xpxinv, regidx);
    if (rote.lacces) insmrk(u, rcmprt, false, false);
  }
  if (lsrun > 1 && (prsw(tlscod) || r.ldiag)) {
    const bool lt = prsw(tlscod);
    if (rote.lacces && lt) insmrk(u, tlscod, true, false);
    templs(armain.lsrun, r.sd, xpxinv.view(), lt, r.ldiag);
    if (rote.lacces && lt) insmrk(u, tlscod, false, false);
  }
}

// The words of a factor title: the operator (after its last blank) and the
// factor (before it).
void oprwds(const ftext<pmtl>& t, i32 n, i32& nf, i32& op) {
  i32 b = n - 1;
  while (b >= 0 && t.c[b] != ' ') --b;
  nf = b < 0 ? 0 : b;
  op = b + 1;
}

// The layout of the ARIMA part, shared by its steps.
struct arst {
  bool hasfac = false;  // the model has ARMA factors
  bool seform = false;  // the standard-error form of the table
  i32 width = 37;       // the width of its rules
  bool lhead = false;   // the table is printed
  bool allfx = false;   // every coefficient fixed
};

// The differencing and model-size keys.
void ardgn() {
  fline v;
  v.i(3, cmdl.ndiff);
  dgnkey("nonseasonaldiff", v.c_str());
  v.clear().i(3, cmdl.nsdiff);
  dgnkey("seasonaldiff", v.c_str());
  v.clear().i(3, cmdl.oprptr(cmdl.typopr(OPMA) - 1) - cmdl.oprptr(cmdl.typopr(OPAR - 1) - 1));
  dgnkey("nmodel", v.c_str());
}

// The marker of the ARIMA table: "<table key>.arma", or
// "estimate.est.arma.otlr" for the outlier search's variant.
void amark(const rpt& r, bool begin) {
  if (!rote.lacces) return;
  if (r.lotlr)
    insacd(units.unout, "estimate.est.arma.otlr", begin);
  else
    mark(r, ".arma", begin);
}

// The printed heading of the ARIMA table: the model, its differences and
// the column heads.
void arhead(const rpt& r, const arst& a) {
  const i32 u = units.unout;
  fline l;
  amark(r, true);
  if (cmdl.nreg > 0) ublank(u);
  if (!rote.lcmpct) ublank(u);
  l.a(" ").a(cmdl.mdlttl.c, cmdl.ttllen).a(":  ").a(cmdl.mdldsn.c, cmdl.dsnlen);
  uput(u, l);
  if (!cmdl.ldifvl) {
    if (cmdl.ndiff > 0) {
      l.clear().a("   Nonseasonal differences:").t(28).i(2, cmdl.ndiff);
      uput(u, l);
    }
    if (cmdl.nsdiff > 0) {
      l.clear().a("   Seasonal differences:").t(28).i(2, cmdl.nsdiff);
      uput(u, l);
    }
  }
  if (a.seform) {
    l.clear().t(47).a("Standard");
    uput(u, l);
    l.clear().a(" Parameter").t(31).a("Estimate").t(49).a("Errors");
    uput(u, l);
  } else if (r.lestim && a.allfx) {
    ublank(u);
    l.clear().a(" Parameter").t(26).a("Value (fixed)");
    uput(u, l);
  } else {
    ublank(u);
    l.clear().a(" Parameter").t(34).a("Value");
    uput(u, l);
  }
  l.clear().a(" ").ch('-', a.width);
  uput(u, l);
}

// The heading of the estimates file's ARIMA block.
void arfhdr(const rpt& r, const arst& a) {
  const char tab = cchars.ctab;
  fput(r, "$arima:");
  fput(r, "$arima$estimates:");
  fline l;
  l.a("operator").ch(tab).a("factor").ch(tab).a("period").ch(tab).a("lag").ch(tab);
  l.a("estimate").ch(tab);
  if (a.seform) l.a("standard error").ch(tab);
  l.a("fixed");
  fput(r, l);
  l.clear().a("--------").ch(tab).a("------").ch(tab).a("------").ch(tab).a("---").ch(tab);
  l.a("--------").ch(tab);
  if (a.seform) l.a("--------------").ch(tab);
  l.a("-----");
  fput(r, l);
}

// Factor f of the model: its title line, then per lag the printed row,
// the estimates file's row and the key; k counts the free coefficients.
void arfac(const rpt& r, const arst& a, i32 f, bool firstf, i32& k) {
  const i32 u = units.unout;
  const char tab = cchars.ctab;
  const bool seform = a.seform;
  fline l, v;
  ftext<7> mk;
  ftext<pmtl> ft;
  i32 nft = 0;
  const i32 b = cmdl.oprptr(f - 1), e = cmdl.oprptr(f) - 1;
  isfixd(2, cmdl.oprfix.view(), b, e, mk);
  oprtit(f, ft, nft);
  i32 nf = 0, op = 0;
  oprwds(ft, nft, nf, op);
  if (r.prt) {
    if (!firstf) ublank(u);
    l.clear().a(" ").a(ft.c, nft);
    if (seform)
      l.t(45).a(mk.c, 7);
    else
      l.a(" ").a(mk.c, 7);
    uput(u, l);
  }
  for (i32 j = b; j <= e; ++j) {
    ftext<7> cm;
    isfixd(3, cmdl.oprfix.view(), j, j, cm);
    double se = 0.0;
    const bool fx = cmdl.oprfix(j);
    if (!fx) {
      ++k;
      if (seform) se = std::sqrt(cmdldt.var * cmdldt.armacv(k, k));
    }
    const double est = cmdldt.oprcof(j);
    if (r.prt) {
      l.clear().a("   Lag").i(3, cmdl.oprlag(j));
      if (seform && !fx)
        l.f(29, 4, est).f(16, 5, se);
      else if (seform)
        l.f(29, 4, est).x(9).a(cm.c, 7);
      else
        l.a(" ").a(cm.c, 7).t(19).f(20, 4, est);
      uput(u, l);
    }
    l.clear().a(ft.c + op, nft - op).ch(tab).a(ft.c, nf).ch(tab);
    i22(l, cmdl.oprspn(f));
    l.ch(tab);
    i22(l, cmdl.oprlag(j));
    l.ch(tab);
    epl(l, 21, 14, est);
    l.ch(tab);
    if (seform) {
      epl(l, 21, 14, se);
      l.ch(tab);
    }
    l.a(cm.c, 7);
    fput(r, l);
    if (r.ldiag) {
      fline key;
      key.a(ft.c + op, nft - op).a("$").a(ft.c, nf).a("$");
      i22(key, cmdl.oprspn(f));
      key.a("$");
      i22(key, cmdl.oprlag(j));
      v.clear();
      epl(v, 21, 14, est);
      v.a(" ");
      epl(v, 21, 14, se);
      v.a(" ");
      epl(v, 21, 14, se > 0.0 ? est / se : 0.0);
      v.a(" ").a(cm.c, 7);
      dgnkey(key.c_str(), v.c_str());
    }
  }
}

// The innovation variance: printed, in the estimates file (which it then
// closes or ends with the span of a pass of the analyses) and as keys.
void arvar(rpt& r, const arst& a, i32 varcod, i32 nefobs) {
  const i32 u = units.unout;
  const char tab = cchars.ctab;
  fline l, v;
  const bool lvprt = r.prt && prsw(varcod);
  const char* vkey = varotl == varcod ? "estimate.est.var.otlr" : "estimate.est.var";
  double sevar = 0.0;
  if ((lvprt || r.lest || r.gu > 0 || (r.ldiag && cmdldt.lconv)) && nefobs > 0)
    sevar = cmdldt.var * std::sqrt(2.0 / nefobs);
  if (lvprt) {
    if (rote.lacces) insacd(u, vkey, true);
    if (a.hasfac) ublank(u);
    l.clear().a(" Variance ").e(33, 5, cmdldt.var);
    uput(u, l);
    l.clear().a(" SE of Var").e(33, 5, sevar);
    uput(u, l);
    if (a.hasfac) {
      l.clear().a(" ").ch('-', a.width);
      uput(u, l);
    }
    if (rote.lacces) insacd(u, vkey, false);
  }
  fput(r, "$variance:");
  fput(r, "");
  l.clear().a("mle").ch(tab);
  epl(l, 21, 14, cmdldt.var);
  fput(r, l);
  l.clear().a("se").ch(tab);
  epl(l, 21, 14, sevar);
  fput(r, l);
  if (r.gu > 0) {
    fclose(r.gu);
    r.gu = 0;
  }
  if (r.lest) {
    if (hiddn.irev == 0 && hiddn.issap == 0) {
      if (r.fu > 0) fclose(r.fu);
      prtmst.fh1 = 0;
    } else {
      char b1[16], b2[16];
      i32 n1 = 0, n2 = 0;
      wrtdat(armain.begmdl, cmdl.sp, b1, 16, n1);
      wrtdat(armain.endmdl, cmdl.sp, b2, 16, n2);
      l.clear().a("$modelspan: ").a(b1, n1).a(" to ").a(b2, n2);
      uput(r.fu, l);
      if ((hiddn.irev > 0 && !revlog.lrvtrn) || (hiddn.issap > 0 && !sspinp.sstrns))
        uput(r.fu, " -----");
    }
  }
  if (r.ldiag) {
    v.clear().e(21, 14, cmdldt.lconv ? cmdldt.var : 0.0);
    dgnkey("variance$mle", v.c_str());
    v.clear().e(21, 14, cmdldt.lconv ? sevar : 0.0);
    dgnkey("variance$se", v.c_str());
  }
}

// The ARIMA part and the variance.
void arpart(rpt& r, i32 varcod, bool lcovok, i32 nefobs) {
  if (r.ldiag) ardgn();
  arst a;
  a.hasfac = cmdl.typopr(3) - 1 > 0;
  ftext<7> mk;
  isfixd(1, cmdl.oprfix.view(), cmdl.oprptr(cmdl.typopr(0) - 1),
         cmdl.oprptr(cmdl.typopr(3) - 1) - 1, mk);
  a.allfx = prtmst.cpntfx;
  a.seform = lcovok && cmdldt.lconv && cmdldt.var > 2.0 * dpmpar(1) && !(r.lestim && a.allfx);
  a.width = a.seform ? 53 : 37;
  a.lhead = r.prt && (prsw(varcod) || a.hasfac);
  if (a.lhead) arhead(r, a);
  if (a.hasfac) {
    arfhdr(r, a);
    const i32 t0 = cmdl.ldifvl ? OPDIFF : OPAR;
    i32 k = 0;
    for (i32 f = cmdl.typopr(t0 - 1); f <= cmdl.typopr(OPMA) - 1; ++f)
      arfac(r, a, f, f == cmdl.typopr(t0 - 1), k);
  }
  if (a.lhead) amark(r, false);
  arvar(r, a, varcod, nefobs);
}

}  // namespace

void reglbl(const char* title, i32 ntitle, ftext<60>& label, i32& nlabel, i32 typ) {
  label.blank();
  if (typ == PRGTAA || typ == PRGTAL || typ == PRGTAT) {
    label.set("AutoOutlier");
    nlabel = 11;
  } else if (typ == PRGTAO || typ == PRGTLS || typ == PRGTRP || typ == PRGTTC) {
    label.set("Outlier");
    nlabel = 7;
  } else {
    nlabel = ntitle < 60 ? ntitle : 60;
    label.set(title, nlabel);
  }
}

void prtmdl(const mdlreq& q, i32& lsrun) {
  const bool lestim = q.lestim, lcovok = q.lcovok, lgraf = q.lgraf, ldiag = q.ldiag;
  const i32 prtcod = q.prtcod, savcod = q.savcod, rcmprt = q.rcmprt, rcmsav = q.rcmsav,
            chicod = q.chicod, varcod = q.varcod, tlscod = q.tlscod, itrcod = q.itrcod;
  static xpxarr xpxinv;
  static rgiarr regidx;
  rpt r;
  r.prt = prsw(prtcod);
  r.ldiag = ldiag;
  r.lestim = lestim;
  r.usable = cmdldt.lconv && cmdldt.var > 2.0 * dpmpar(1);
  r.width = r.usable ? 68 : 39;
  r.lchip = prsw(chicod);
  r.lchid = ldiag;
  if (!r.usable) {
    r.lchip = false;
    r.lchid = false;
    lsrun = 0;
  }
  r.tform = r.usable && armaid.nddiff <= 0 && armaid.nsdiff <= 0;
  r.nb = cmdl.nreg;
  if (cmdl.regfxs >= 2)
    for (i32 k = 1; k <= cmdl.nreg; ++k)
      if (cmdl.colfix(k)) --r.nb;
  r.lotlr = prtcod == prtotl;
  if (r.lotlr) {
    r.tkey.set("estimate.est.otlr");
    r.ntkey = 17;
  } else {
    getmrk(prtcod, false, r.tkey, r.ntkey);
  }
  const i32 u = units.unout;

  // The estimates file: opened by the main pass; the passes of the analyses
  // append to the unit it keeps.
  r.lest = svsw(savcod);
  bool ok = false;
  if (r.lest && hiddn.irev <= 1 && hiddn.issap <= 1) {
    opnfil(true, false, tc_estimate_est, prtmst.fh1, ok);
    if (!ok) abend();
  }
  r.fu = prtmst.fh1;
  if (lgraf) {
    opnfil(true, true, tc_estimate_est, r.gu, ok);
    if (!ok) abend();
  }
  // the inverse to zeros, as far as the last report may have written it
  for (i32 k = 1; k <= xpxhi; ++k) xpxinv(k) = 0.0;
  xpxhi = 0;
  const i32 nefobs = cmdldt.nspobs - cmdl.nlost;

  fline v;
  if (ldiag && !hiddn.lhiddn) {
    v.e(21, 14, cmdl.step);
    dgnkey("steplength", v.c_str());
    dgnkey("converged", cmdldt.lconv ? "yes" : "no");
  }
  if (!hiddn.lhiddn && cmdldt.lconv && lestim && cmdl.nestpm >= 1) {
    const bool litr = prsw(itrcod);
    if (litr || r.prt) {
      if (rote.lacces) insacd(u, "zero", true);
      if (litr) ublank(u);
      fline l;
      l.a(" Estimation converged in").i(5, cmdldt.niter).a(" ARMA iterations,");
      l.i(5, cmdldt.nfev).a(" function evaluations.");
      uput(u, l);
      if (rote.lacces) insacd(u, "zero", false);
    }
    if (cmdldt.niter > 200) {
      const i32 mo = hiddn.lnoprt ? 0 : u;
      writln("NOTE: Maximization of the AR(I)MA model likelihood has required more", mo,
             units.unerr, false);
      writln("      than 200 iterations.  This could indicate that the model is", mo,
             units.unerr, false);
      writln("      inadequate for the data.", mo, units.unerr, false);
    }
    if (ldiag) {
      v.clear();
      ifull(v, 3, cmdldt.niter);
      dgnkey("niter", v.c_str());
      v.clear();
      ifull(v, 3, cmdldt.nfev);
      dgnkey("nfev", v.c_str());
    }
  }
  if (ldiag) {
    v.clear().i(3, cmdl.nreg);
    dgnkey("nreg", v.c_str());
  }
  if (cmdl.ngrp >= 1)
    regpart(r, xpxinv, regidx, chicod, lsrun, rcmprt, rcmsav, tlscod, nefobs);
  arpart(r, varcod, lcovok, nefobs);
}

}  // namespace tvka
