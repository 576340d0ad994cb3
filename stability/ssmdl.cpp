#include "stability/ssmdl.h"

#include <cstring>
#include <initializer_list>

#include "io/otlnam.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/stability.h"
#include "regarima/effects.h"
#include "regarima/usrfix.h"
#include "stability/anlutl.h"
#include "store/loadxr.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

i32 ssgrp(i32 t) {
  if ((t >= 4 && t <= 9) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) || (t >= 41 && t <= 43))
    return 1;
  if (t == 10 || t == 11 || t == 12 || t == 29) return 2;
  if (t == 18 || t == 27 || t == 38) return 3;
  if (t == 13 || t == 14 || t == 15 || t == 16 || t == 17 || t == 39 || t == 40) return 4;
  return 0;
}

namespace {


// Whether every column of group g (1 trading day, 2 holiday) is fixed,
// and whether there is one.
bool allfix(i32 g, bool& any) {
  any = false;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    if (ssgrp(cmdl.coltyp(i)) != g) continue;
    any = true;
    if (!cmdl.colfix(i)) return false;
  }
  return any;
}

void addfx(i32 code) {
  for (i32 k = 1; k <= sspinp.nssfxx; ++k)
    if (sspinp.ssfxxr(k) == code) return;
  if (sspinp.nssfxx < 4) sspinp.ssfxxr(++sspinp.nssfxx) = code;
}

// Marks the columns of the groups chosen fixed and the fixed state.
void fixgrp(bool ftd, bool fhol, bool fotl, bool fusr) {
  bool all = cmdl.nreg > 0;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    const i32 g = ssgrp(cmdl.coltyp(i));
    if ((g == 1 && ftd) || (g == 2 && fhol) || (g == 3 && fusr) || (g == 4 && fotl))
      cmdl.colfix(i) = true;
    if (!cmdl.colfix(i)) all = false;
  }
  if (cmdl.regfxs == 0 || cmdl.regfxs == 1) cmdl.regfxs = 2;
  if (all && cmdl.regfxs == 2) cmdl.regfxs = 3;
  cmdl.lfxreg = true;
  if (!cmdl.lusrrg) cmdl.lusrrg = usrreg.nusr > 0;
}

// Column i's outlier type and positions counted from date st (1 = st).
void otpos(i32 i, const idate& st, i32& type, i32& k1, i32& k2) {
  ftext<pcolwk> t;
  i32 n = 0;
  coltl(i, t, n);
  bool ok = true;
  rdotlr(t.c, st, cmdl.sp, type, k1, k2, ok, n);
  if (!ok) abend();
}

// Remembers column i in r (fixed when fixed) and deletes it.
void remember(i32 i, otrev_t& r, bool fixed) {
  if (r.n < ncolmx) {
    const i32 k = ++r.n;
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(i, t, n);
    for (i32 c = 1; c <= n && c <= pcolwk; ++c) r.name((k - 1) * pcolwk + c) = t(c);
    r.len(k) = n < pcolwk ? n : pcolwk;
    r.b(k) = cmdldt.b(i);
    r.fix(k) = cmdl.colfix(i) || fixed;
  }
  dlrgef(i, 0, 1);
}

// Keeps, drops or removes-and-remembers (in r) the outlier of column i,
// dated from the first span's start st, against the stretch sa..ea common
// to all spans.
void rmotss(i32 i, const idate& st, i32 sa, i32 ea, otrev_t& r, bool fixed, bool& changed) {
  i32 type = 0, k1 = 0, k2 = 0;
  otpos(i, st, type, k1, k2);
  if (type == OTMV) return;
  if (k1 < 1) {
    dlrgef(i, 0, 1);
    changed = true;
    return;
  }
  const bool in = (type == OTAO || type == OTTC) ? (sa <= k1 && k1 <= ea) : (sa < k1 && k1 < ea);
  if (in) return;
  remember(i, r, fixed);
  changed = true;
}

// The automatically identified outlier of column i as the outlier given by
// the user of its type, with its coefficient and fixed flag; its column
// index afterwards (the column is placed by its group), 0 when it is gone.
i32 touser(i32 i) {
  const i32 t = cmdl.coltyp(i);
  ftext<pcolwk> ct;
  i32 n = 0;
  coltl(i, ct, n);
  const double b = cmdldt.b(i);
  const bool fx = cmdl.colfix(i);
  dlrgef(i, 0, 1);
  const i32 ut = t == PRGTAA ? PRGTAO : (t == PRGTAL ? PRGTLS : PRGTTC);
  adrgef(b, ct.c, n, ct.c, n, ut, fx, false);
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    ftext<pcolwk> c2;
    i32 m = 0;
    coltl(j, c2, m);
    if (m == n && std::strncmp(c2.c, ct.c, static_cast<std::size_t>(n)) == 0) return j;
  }
  return 0;
}

// The items of the regARIMA model that loading the irregular-regression
// store into the model records overwrites, kept while f works on the
// irregular-regression model; the store is saved again after f.
template <class F>
void inxr(F&& f) {
  struct keep {
    cmdl_t m;
    decltype(cmdldt.b) b;
    i32 adjtyp, nrxy, nusrty, nusrob;
    idate bgusrx, bgrxy;
    cpktd_t td;
    usrreg_t u;
  };
  static keep k;  // scratch of this call
  static decltype(armadp.usrx) ux;  // scratch of this call
  k.m = cmdl;
  k.b = cmdldt.b;
  k.adjtyp = pradj.adjtyp;
  k.nrxy = armaxy.nrxy;
  k.nusrty = numotl.nusrty;
  k.nusrob = armain.nusrob;
  k.bgusrx = armain.bgusrx;
  k.bgrxy = armaxy.bgrxy;
  k.td = cpktd;
  k.u = usrreg;
  const bool lusr = usrreg.nusr > 0;
  if (lusr) ux = armadp.usrx;
  loadxr(false);
  f();
  loadxr(true);
  cmdl = k.m;
  cmdldt.b = k.b;
  pradj.adjtyp = k.adjtyp;
  spnown::xy_rows(k.bgrxy, k.nrxy);
  numotl.nusrty = k.nusrty;
  armain.nusrob = k.nusrob;
  armain.bgusrx = k.bgusrx;
  cpktd = k.td;
  usrreg = k.u;
  if (lusr) armadp.usrx = ux;
}

// The titles of the change-of-regime groups of one note, with whether
// their columns were held fixed.
struct crlist {
  i32 n = 0;
  ftext<pgrpwk> t[pgrp]{};
  i32 len[pgrp]{};
};

void crnote(const crlist& l, const char* const* head, i32 nhead, bool fixed) {
  if (l.n == 0) return;
  outerr("", 0);
  for (i32 k = 0; k < nhead; ++k) {
    fline h;
    h.a(" ").a(head[k]);
    outerr(h.b, h.n, false);
  }
  for (i32 k = 0; k < l.n; ++k) {
    fline h;
    h.a("    ").a(l.t[k].c, l.len[k]);
    outerr(h.b, h.n, false);
  }
  if (fixed) outerr("     Change of regime regressor will be fixed.", -1, false);
}

// The change-of-regime regressors that a span cannot identify: not
// defined for a year of a span (first list), or beside the same effect
// over the whole series where the spans could make the matrix singular
// (second list).  st: the first span's start; sa, ea: the common stretch.
void ssregm(const idate& st, i32 sa, i32 ea) {
  const i32 sp = cmdl.sp;
  idate dsa{}, dea{};
  addate(st, sp, sa - 1, dsa);
  addate(st, sp, ea - 1, dea);
  const i32 c = ea - sa;
  const bool fix = sspinp.ssfix != 1;
  static crlist undef, sing;
  undef.n = sing.n = 0;
  for (i32 g = cmdl.ngrp; g >= 1; --g) {
    const i32 c0 = cmdl.grpcol(g - 1), c1 = cmdl.grpcol(g) - 1;
    if (c0 < 1 || c0 > cmdl.nreg) continue;
    const i32 t = cmdl.coltyp(c0);
    const bool before = t >= 19 && t <= 26, from = t >= 30 && t <= 37;
    if (!before && !from) continue;
    ftext<pgrpwk> gt;
    i32 n = 0;
    grptl(g, gt, n);
    i32 pos = before ? after(gt.c, n, "(before ") : after(gt.c, n, "(starting ");
    // the titles of the regression effects name the changes "for before"
    // and "for after"
    if (pos == 0) pos = after(gt.c, n, before ? "(change for before " : "(change for after ");
    if (pos == 0) continue;
    idate d{};
    bool ok = true;
    ctodat(gt.c, n, sp, pos, d, ok);
    if (!ok) continue;
    i32 dd = 0;
    if (before)
      dfdate(d, dsa, sp, dd);
    else
      dfdate(dea, d, sp, dd);
    crlist* l = nullptr;
    if (dd <= sp) {
      l = &undef;
    } else if ((before && dd >= c) || (from && dd >= c - sp)) {
      const bool same = ((t == 21 || t == 25 || t == 32 || t == 36) && cpktd.tdon) ||
                        ((t == 19 || t == 20 || t == 30 || t == 31) && cmdl.lsreg) ||
                        ((t == 22 || t == 23 || t == 26 || t == 33 || t == 34 || t == 37) &&
                         cpktd.lomon) ||
                        ((t == 24 || t == 35) && cpktd.lpyon);
      if (same) l = &sing;
    }
    if (l == nullptr) continue;
    if (l->n < pgrp) {
      l->t[l->n].set(gt.c, n);
      l->len[l->n] = n;
      ++l->n;
    }
    if (fix) {
      for (i32 i = c0; i <= c1 && i <= cmdl.nreg; ++i) cmdl.colfix(i) = true;
      if (cmdl.regfxs < 2) cmdl.regfxs = 2;
      cmdl.lfxreg = true;
    }
  }
  static const char* const h1[3] = {
      "NOTE: The following change of regime regression variables are not",
      "      defined for at least one year of one of the spans of the",
      "      sliding spans analysis:"};
  static const char* const h2[3] = {
      "NOTE: The following change of regime regression variables could cause",
      "      singularity problems in the regression matrix for at least one",
      "      of the spans of the sliding spans analysis:"};
  crnote(undef, h1, 3, fix);
  crnote(sing, h2, 3, fix);
}


}  // namespace

void ssdlot(bool aoonly) {
  const idate& st = cmdldt.begspn;
  const i32 len = cmdldt.nspobs;
  for (i32 i = cmdl.nreg; i >= 1; --i) {
    const i32 t = cmdl.coltyp(i);
    if (aoonly ? !(t == PRGTAO || t == PRGTAA) : !isotl(t)) continue;
    i32 type = 0, k1 = 0, k2 = 0;
    otpos(i, st, type, k1, k2);
    const bool out = type == OTRP ? !(k1 >= 1 && k2 <= len) : (k1 < 1 || k1 > len);
    if (out) dlrgef(i, 0, 1);
  }
}

void adotss(const otrev_t& r, bool fixed) {
  const idate& st = cmdldt.begspn;
  const i32 len = cmdldt.nspobs;
  i32 nlast = 0;
  bool firstls = false;
  for (i32 k = 1; k <= r.n; ++k) {
    const char* nm = r.name.c + (k - 1) * pcolwk;
    const i32 n = r.len(k);
    bool have = false;
    for (i32 i = 1; i <= cmdl.nreg && !have; ++i) {
      ftext<pcolwk> t;
      i32 m = 0;
      coltl(i, t, m);
      have = m == n && std::strncmp(t.c, nm, static_cast<std::size_t>(n)) == 0;
    }
    if (have) continue;
    i32 type = 0, k1 = 0, k2 = 0;
    bool ok = true;
    rdotlr(nm, st, cmdl.sp, type, k1, k2, ok, n);
    if (!ok) abend();
    const bool in = type == OTRP ? (k1 >= 1 && k2 <= len) : (k1 >= 1 && k1 <= len);
    if (!in) continue;
    const bool fx = r.fix(k) || fixed;
    adrgef(r.b(k), nm, n, nm, n, otypvc(type), fx, false);
    if (!fx && cmdl.regfxs == 3) cmdl.regfxs = 2;
    if (type != OTRP && k1 == len) {
      if (nlast == 0) firstls = type == OTLS;
      ++nlast;
    }
  }
  // Several put back at the last observation.
  if (nlast > 1) {
    for (i32 i = cmdl.nreg; i >= 1; --i) {
      const i32 t = cmdl.coltyp(i);
      if (!(t == PRGTAO || t == PRGTLS || t == PRGTAA || t == PRGTAL || t == PRGTTC || t == PRGTAT))
        continue;
      i32 type = 0, k1 = 0, k2 = 0;
      otpos(i, st, type, k1, k2);
      if (k1 != len) continue;
      if (type == OTLS || (type == OTTC && (!firstls || nlast == 3))) dlrgef(i, 0, 1);
    }
  }
}

void ssotsp(bool fotl) {
  ssdlot(false);
  adotss(otrev, sspinp.ssfix == 1 || fotl);
}

void ssotrm() {
  bool any = false;
  for (i32 k = 1; k <= otrev.n; ++k) {
    const char* nm = otrev.name.c + (k - 1) * pcolwk;
    const i32 n = otrev.len(k);
    for (i32 i = cmdl.nreg; i >= 1; --i) {
      ftext<pcolwk> t;
      i32 m = 0;
      coltl(i, t, m);
      if (m == n && std::strncmp(t.c, nm, static_cast<std::size_t>(n)) == 0) {
        dlrgef(i, 0, 1);
        any = true;
      }
    }
  }
  if (any) {
    bool lm = true, la = false, l3 = false;
    ssprep(lm, la, l3);
  }
}

void ssmdl(i32 iyr1, i32 iper1, bool ftd, bool fhol, bool fotl, bool fusr, bool& ok) {
  ok = true;
  // 1. No automatic model selection in the spans.
  armamx.lautox = false;
  armamd.lautom = false;
  armamd.lidiff = false;
  // 2. The regressor groups held fixed.
  bool any = false, lfx = false;
  if (cmdl.nreg == 0) {
    sspinp.nssfxx = 0;
  } else if (sspinp.nssfx == 0) {
    const bool tdall = allfix(1, any);
    const bool holall = allfix(2, any);
    const bool full = cmdl.regfxs == 3;
    if (sspcmn.itdss == 1 && (full || (cmdl.regfxs == 2 && tdall))) {
      sspcmn.itdss = -1;
      if (sspinp.ssfix != 1) addfx(1);
    }
    if (sspcmn.iholss == 1 && (full || (cmdl.regfxs == 2 && holall))) {
      sspcmn.iholss = -1;
      if (sspinp.ssfix != 1) addfx(2);
    }
  } else {
    fixgrp(ftd, fhol, fotl, fusr);
    lfx = true;
    if (ftd && sspcmn.itdss == 1) sspcmn.itdss = -1;
    if (fhol && sspcmn.iholss == 1) sspcmn.iholss = -1;
  }
  // 3. No automatic outlier search unless outlier=yes.
  if (sspinp.ssotl < 2) {
    armalg.ltstao = false;
    armalg.ltstls = false;
    armalg.ltsttc = false;
  }
  // 4. The stretch common to all spans, counted from the first span's
  // start (1).
  otrev.n = 0;
  idate st{};
  st(1) = iyr1;
  st(2) = iper1;
  const i32 sa = (sspinp.nspan - 1) * cmdl.sp + 1, ea = sspinp.lenss;
  const bool fixed = sspinp.ssfix == 1 || fotl;
  // 5a. The change-of-regime regressors.
  ssregm(st, sa, ea);
  // 5b, 5c. The outliers, from the last column to the first: those given by
  // the user against the common stretch; the automatically identified
  // ones kept as user outliers (outlier=keep) or taken out.
  bool changed = false;
  for (i32 i = cmdl.nreg; i >= 1; --i) {
    if (i > cmdl.nreg) continue;
    const i32 t = cmdl.coltyp(i);
    if (t == PRGTAO || t == PRGTLS || t == PRGTRP || t == PRGTTC) {
      rmotss(i, st, sa, ea, otrev, fixed, changed);
    } else if (t == PRGTAA || t == PRGTAL || t == PRGTAT) {
      changed = true;
      if (sspinp.ssotl == 1) {
        const i32 j = touser(i);
        if (j > 0) rmotss(j, st, sa, ea, otrev, fixed, changed);
      } else {
        dlrgef(i, 0, 1);
      }
    }
  }
  if (changed) cmdl.natotl = 0;
  // 7. A model span narrower than the series holds the model fixed.
  if (sspinp.ssfix != 1 && armalg.lmodel &&
      (later(armain.begmdl, cmdldt.begspn) || later(armaxy.endspn, armain.endmdl))) {
    sspinp.ssfix = 1;
    writln("NOTE: Since a model span is used, model parameters will be held fixed.", scrwrn(),
           units.unerr, true);
  }
  // 8. fixmdl=yes: every coefficient at its estimate, fixed.
  if (sspinp.ssfix == 1) {
    for (i32 k = 1; k <= parima; ++k) cmdl.oprfix(k) = true;
    for (i32 i = 1; i <= cmdl.nreg; ++i) cmdl.colfix(i) = true;
    if (cmdl.regfxs <= 3) cmdl.regfxs = 3;
    cmdl.lfxreg = cmdl.nreg > 0;
    cmdl.lusrrg = usrreg.nusr > 0;
    if (cmdl.lusrrg) bakusr(usrcur(), mdlcur(), 0, true);
  }
  // 9. Every span starts from the model so adapted (the groups of fixreg
  // held fixed too: the spans restore the snapshot).
  if (sspinp.ssfix == 1 || changed || lfx) {
    const auto cof = ssprp.oprcof;
    bool lm = true, la = false, l3 = false;
    ssprep(lm, la, l3);
    if (sspinp.ssfix != 1) ssprp.oprcof = cof;
  }
}

void ssxmdl(const idate& mdlbeg, i32 iyr1, i32 iper1, bool ftd, bool fhol, bool fotl, bool fusr) {
  // 1. A regression span narrower than the series holds the irregular
  // regression fixed.
  if ((cxropt.xspnb(1) != notset && later(cxropt.xspnb, mdlbeg)) ||
      (cxropt.xspne(1) != notset && later(armaxy.endspn, cxropt.xspne))) {
    ssplog.ssxfix = true;
    const i32 scr = scrwrn();
    writln("NOTE: Since a span is used in the lntregression spec, the irregular ", scr,
           units.unerr, true);
    writln("      regression coefficient estimates will be held fixed during the ", scr,
           units.unerr, false);
    writln("      sliding spans analysis.", scr, units.unerr, false);
  }
  // 2. No outlier of the irregular regression removed yet.
  otxrev.n = 0;
  inxr([&] {
    // 3. Without AO identification in the spans the AOs of the irregular
    // regression (the identified ones as given by the user) that lie
    // outside the stretch common to all spans are taken out and
    // remembered.
    if (!ssplog.ssxotl && lxropt.xrotl) {
      idate st{};
      st(1) = iyr1;
      st(2) = iper1;
      const i32 sa = (sspinp.nspan - 1) * cmdl.sp + 1, ea = sspinp.lenss;
      const bool fixed = fotl || ssplog.ssxfix;
      bool changed = false;
      for (i32 i = cmdl.nreg; i >= 1; --i) {
        if (i > cmdl.nreg) continue;
        const i32 t = cmdl.coltyp(i);
        if (t == PRGTAO) {
          rmotss(i, st, sa, ea, otxrev, fixed, changed);
        } else if (t == PRGTAA) {
          const i32 j = touser(i);
          if (j > 0) rmotss(j, st, sa, ea, otxrev, fixed, changed);
        }
      }
    }
    // 4. The groups of fixreg.
    if (cmdl.nreg > 0 && (ftd || fhol || fotl || fusr)) {
      fixgrp(ftd, fhol, fotl, fusr);
      // the groups stay in the list of those held fixed even when the
      // regARIMA model (without regressors) emptied it: the spans' fits
      // keep the stored coefficients of a model with such groups
      const bool g[4] = {ftd, fhol, fusr, fotl};
      for (i32 c = 1; c <= 4; ++c)
        if (g[c - 1]) addfx(c);
      if (ftd && sspcmn.itdss == 1) sspcmn.itdss = -1;
      if (fhol && sspcmn.iholss == 1) sspcmn.iholss = -1;
    }
    // 5. Trading day or holiday of the irregular regression whose every
    // coefficient is fixed.
    bool any = false;
    const bool tdall = allfix(1, any);
    const bool holall = allfix(2, any);
    const bool full = cmdl.regfxs == 3;
    if (lxropt.axrtd && sspcmn.itdss == 1 && !ftd && (full || (cmdl.regfxs == 2 && tdall))) {
      sspcmn.itdss = -1;
      addfx(1);
    }
    if (lxropt.axrhol && sspcmn.iholss == 1 && !fhol && (full || (cmdl.regfxs == 2 && holall))) {
      sspcmn.iholss = -1;
      addfx(2);
    }
  });
  // 6. fixlntreg: every coefficient of the irregular regression fixed.
  if (ssplog.ssxfix) {
    for (i32 j = 1; j <= ncolmx; ++j) clntrg.xcolfx(j) = true;
    if (clntrg.xmisc(2) < 3) clntrg.xmisc(2) = 3;
    clntrg.xmisc2 = clntrg.xnreg > 0;
    if (usrxrg.nusrx > 0) bakusr(usrirr(), mdlirr(), 1, true);
  }
  bool tdany = false, tdall = true;
  for (i32 j = 1; j <= clntrg.xnreg; ++j) {
    if (ssgrp(clntrg.xcltyp(j)) != 1) continue;
    tdany = true;
    if (!clntrg.xcolfx(j)) tdall = false;
  }
  if (clntrg.xmisc(2) == 3 || (tdany && tdall)) lxropt.reweit = false;
}

// The items of the store that the span runs may change, from src to dst.
template <class S, class D>
void xritm(S& sc, const cmnttx_t& st, const cxpktd_t& sk, D& dc, cmnttx_t& dt, cxpktd_t& dk) {
  dc.xbsav = sc.xbsav;
  dc.xcolpt = sc.xcolpt;
  dc.xgrpcl = sc.xgrpcl;
  dc.xgrptp = sc.xgrptp;
  dc.xnreg = sc.xnreg;
  dc.xcnts = sc.xcnts;
  dc.xcltyp = sc.xcltyp;
  dc.xbgusr = sc.xbgusr;
  dc.xrgxy = sc.xrgxy;
  dc.xmisc = sc.xmisc;
  dc.xcolfx = sc.xcolfx;
  dc.xmisc2 = sc.xmisc2;
  dt = st;
  dk = sk;
}

void ssxusr(bool& held, usrnam& names) {
  if (hiddn.ixreg <= 0 || usrxrg.nusrx < 1 || held) return;
  inxr([&] {
    // the irregular regression has no differencing to apply
    cmdl.typopr(1) = cmdl.typopr(0);
    chusrg(held, names);
  });
  if (held) bakusr(usrirr(), mdlirr(), 1, true);
}

void xrsave(xrcopy& x) { xritm(clntrg, cmnttx, cxpktd, x.c, x.t, x.k); }
void xrload(const xrcopy& x) { xritm(x.c, x.t, x.k, clntrg, cmnttx, cxpktd); }

void ssxspn(bool lmodel, bool fotl, const xrcopy& x) {
  if (hiddn.ixreg <= 0) return;
  xrload(x);
  spnown::xreg_mode(lmodel);
  cxropt.xspnb = cmdldt.begspn;
  cxropt.xspne = armaxy.endspn;
  inxr([&] {
    if (!ssplog.ssxotl) {
      if (otxrev.n > 0) {
        ssdlot(true);
        adotss(otxrev, fotl || ssplog.ssxfix);
      }
    } else {
      cxropt.xotlb = cmdldt.begspn;
      cxropt.xotle = armaxy.endspn;
      for (i32 i = cmdl.nreg; i >= 1; --i)
        if (cmdl.coltyp(i) == PRGTAA) dlrgef(i, 0, 1);
    }
  });
}

}  // namespace tvka
