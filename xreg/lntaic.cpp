// The AICC tests of the irregular regression: trading day, Easter and the
// user regressors, each fitted with and without its candidate.
#include <utility>
#include <cmath>
#include <cstring>

#include "automdl/aictst.h"
#include "io/log.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/effects.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "xreg/lntreg.h"

namespace tvka {

namespace {

// Deletes group g with its columns from the model and [X:y].
void dlgrp(i32 g) {
  if (g < 1 || g > cmdl.ngrp) return;
  const i32 f = cmdl.grpcol(g - 1);
  dlrgef(f, armaxy.nrxy, cmdl.grpcol(g) - f);
}

// A user regressor taken out of the model for its test.
struct ucol {
  double b;
  bool fx;
  ftext<pcolwk> t;
  i32 n;
};

// The state of one test run.
struct aicrun {
  i32 first, last, kmode, nbeg, kpritd;
  bool psuadd, lmult, ldiag, lprt, llog;
  fvec<double> y;
  xrres* res;
  const srs840* irr;
  i32 prtcod = 0;
  double diff = 0.0;
  double lsum = 0.0, ssum = 0.0;
  // the user regressors set aside, their count and the settings they had
  ucol* usr = nullptr;
  i32 nu = 0, nusr0 = 0;
  bool umgot0 = false;
  double best = 0.0;
  bool lastfit = false;  // the model last fitted is the current one
  bool refit = false;
};

// One fit: the dependent series from the irregular, [X:y], the fit, the
// nonlinear refit (lrgt) and the corrected AICC.
double fit(aicrun& r, bool lrgt) {
  for (i32 k = 1; k <= fctcmn.nobsfc && r.first + k - 1 <= nobsmx && k <= nobsmx; ++k)
    r.y(k) = (*r.irr)(r.first + k - 1);
  i32 umoff = 0;
  if (cxrum.umgot) dfdate(cmdldt.begspn, cxrum.umbeg, cmdl.sp, umoff);
  if (r.kmode == mdmult || r.kmode == mdlogadd || cxrum.umgot)
    xrgtrn(r.y, r.first, r.last, r.psuadd, r.kmode, cxropt.ixtd, cxrum.umgot,
           std::as_const(cxrum.umean).view(), umoff, r.kpritd);
  const bool lmean = cmdl.eastyp == 0 &&
                     !(r.lmult && cxropt.ixhol > 0 && cxropt.ixtd > 0 && lxropt.hlnonl);
  xrxy(r.y, 0, lmean);
  reglnt(*r.res);
  if (cmdldt.ierr == 2) prterx();
  if (lrgt) rgtdhl(*r.res, r.nbeg, r.kmode, r.psuadd, *r.irr);
  double a = 0.0;
  xrlkhd(a, xclude.nxcl);
  if (a == dnotst) return a;
  const bool lla = r.kmode == mdlogadd;
  if (cxropt.ixtd > 0 && (r.lmult || lla))
    a = a - 2.0 * r.lsum + (lla ? 2.0 * r.ssum : 0.0);
  else if (cxropt.ixhol > 0 && lla)
    a += 2.0 * r.ssum;
  return a;
}

void out(aicrun& r, const char* txt, double v) {
  if (!r.lprt) return;
  fline l;
  l.a(" ").a(txt).t(50).f(20, 4, v);
  uput(units.unout, l.c_str());
}

void verdict(aicrun& r, const char* what, bool force = false) {
  if (!r.lprt && !force) return;
  fline l;
  l.a("   *****   AICC (with aicdiff=").f(5, 2, clntrg.xaicdf).a(") prefers model ").a(what)
      .a("   *****");
  uput(units.unout, l.c_str());
}

void logl(aicrun& r, const char* txt, i32 col, double v) {
  if (!r.llog) return;
  fline l;
  l.a(txt);
  if (col > 0) l.t(col).a(":");
  l.x(1).f(15, 4, v);
  uput(units.unlog, l.c_str());
}

void dkey(aicrun& r, const char* key, double v) {
  if (!r.ldiag) return;
  fline l;
  l.e(29, 15, v);
  dgnkey(key, l.c_str());
}

void blank2(aicrun& r) {
  if (!r.lprt) return;
  ublank(units.unout);
  ublank(units.unout);
}

// The candidates out of the model, last column first: the trading-day and
// Easter columns, and the user columns, kept aside for their test.
void aicout(aicrun& r) {
  ucol* usr = r.usr;
  i32& nu = r.nu;
  for (i32 j = cmdl.nreg; j >= 1; --j) {
    const i32 ty = cmdl.coltyp(j);
    bool del = false;
    if (cxropt.aictd > 0 && ((ty >= 4 && ty <= 9) || (ty >= 21 && ty <= 26) ||
                             (ty >= 32 && ty <= 37) || (ty >= 41 && ty <= 43)))
      del = true;
    if (lxropt.aicxe && (ty == 10 || ty == 29)) del = true;
    if (lxropt.aicxe && (ty == 11 || ty == 12)) cxropt.ixhol = j;
    if (lxropt.aicxu && ty == 18) {
      if (nu < nusrmx) {
        for (i32 q = nu; q > 0; --q) usr[q] = usr[q - 1];
        usr[0].b = cmdldt.b(j);
        usr[0].fx = cmdl.colfix(j);
        coltl(j, usr[0].t, usr[0].n);
        ++nu;
      }
      del = true;
    }
    if (del) {
      if (cxropt.ixhol > j) --cxropt.ixhol;
      dlrgef(j, armaxy.nrxy, 1);
    }
  }
}

// The label of the trading-day candidate, with its change-of-regime date.
void tdlab(fline& lab) {
  if (cxropt.aictd == 1)
    lab.a("td");
  else if (cxropt.aictd == 3)
    lab.a("td1coef");
  else
    lab.a("tdstock[").i0(cxropt.aicstk).a("]");
  if (cxropt.aicwrk(1) != notset) {
    char dt[16];
    i32 nd = 0;
    wrtdat(cxropt.aicwrk, cmdl.sp, dt, 16, nd);
    const i32 kd = cxpktd.xpktd(1);
    const char* a = kd == 0 ? "/" : (kd == 1 ? "/" : "//");
    const char* b = kd == 0 ? "/" : (kd == 1 ? "//" : (kd == 2 ? "//" : "/"));
    lab.a(a).a(dt, nd).a(b);
  }
}

// The test of trading day: the fits without and with it, their report
// and the model the AICC prefers.
void aictd(aicrun& r) {
  const i32 prtcod = r.prtcod;
  fline lab;
  tdlab(lab);
  const double a0 = fit(r, false);
  const i32 var = cxropt.aictd == 3 ? 4 : (cxropt.aictd == 2 ? 3 : 1);
  addaic(cxropt.aicstk, cxropt.aicwrk, cxpktd.xpktd(1), 0, cmdl.sp, var, false, 0);
  cxropt.ixtd = fndgrp("Trading Day", 11);
  if (cxropt.ixtd == 0 && cxropt.aictd == 2) cxropt.ixstk = grpby("Stock Trading Day");
  if (r.kmode == mdadd && cxropt.aictd == 1 &&
      strinx(false, cmdl.coltxt, cmdl.coltpt, 1, cmdl.ncoltl, "Leap Year", 9) == 0)
    adrgef(dnotst, "Leap Year", 9, "Leap Year", 9, 7, false, false);
  const double a1 = fit(r, true);
  if (r.lprt && rote.lacces) insmrk(units.unout, prtcod, true, false);
  blank2(r);
  fline t0, t1;
  t0.a("AICC for model without ").a(lab.c_str());
  t1.a("AICC for model with ").a(lab.c_str());
  out(r, t0.c_str(), a0);
  out(r, t1.c_str(), a1);
  if (r.llog && rote.lacces) insacd(units.unlog, "lntregression.ats.lkhd", true);
  const i32 col = (lab.len() > 4 ? lab.len() : 4) + 10;
  logl(r, " AICC(no td)", col, a0);
  fline ll;
  ll.a(" AICC(").a(lab.c_str()).a(")");
  logl(r, ll.c_str(), col, a1);
  if (r.llog && rote.lacces) insacd(units.unlog, "lntregression.ats.lkhd", false);
  dkey(r, "aictest.xtd.aicc.notd", a0);
  dkey(r, "aictest.xtd.aicc.td", a1);
  if (r.ldiag) dgnkey("aictest.xtd.reg", lab.c_str());
  fline w;
  if (!xraicw(a1, a0, r.diff)) {
    w.a("without ").a(lab.c_str());
    verdict(r, w.c_str());
    lxropt.axrtd = lxropt.hastd = false;
    cxropt.ixtd = cxropt.ixstk = 0;
    for (i32 j = cmdl.nreg; j >= 1; --j) {
      const i32 ty = cmdl.coltyp(j);
      if ((ty >= 4 && ty <= 9) || (ty >= 21 && ty <= 26) || (ty >= 32 && ty <= 37) ||
          (ty >= 41 && ty <= 43)) {
        if (cxropt.ixhol > j) --cxropt.ixhol;
        dlrgef(j, armaxy.nrxy, 1);
      }
    }
    r.best = a0;
    r.lastfit = false;
  } else {
    w.a("with ").a(lab.c_str());
    verdict(r, w.c_str());
    if (cxropt.xaptd > 0) lxropt.axrtd = true;
    lxropt.hastd = true;
    r.best = a1;
    r.lastfit = true;
  }
  if (r.lprt && rote.lacces) {
    ublank(units.unout);
    insmrk(units.unout, prtcod, false, false);
  }
}

// The test of Easter: the fit without it and with each window, their
// report, and the model with the window the AICC prefers.
void aiceas(aicrun& r) {
  const i32 prtcod = r.prtcod;
  const double diff = r.diff;
  const i32 nk = cxropt.aicecn < 4 ? cxropt.aicecn : 4;
  i32 wl[4] = {cxropt.aicewn, cxropt.aiceas(1), cxropt.aiceas(2), cxropt.aiceas(3)};
  const bool lsc = cmdl.eastyp > 0;
  double bst = 0.0;
  i32 wb = 0;
  if (r.lprt && rote.lacces) insmrk(units.unout, prtcod, true, false);
  if (r.llog && rote.lacces) insacd(units.unlog, "lntregression.ats.lkhd", true);
  for (i32 k = 1; k <= nk; ++k) {
    double a = 0.0;
    if (k == 1) {
      a = r.lastfit && cxropt.aictd > 0 ? r.best : fit(r, true);
      bst = a;
      wb = 0;
      blank2(r);
      out(r, "AICC for model without Easter", a);
      logl(r, " AICC(no easter)  : ", 0, a);
      dkey(r, "aictest.xe.aicc.noeaster", a);
      continue;
    }
    if (k >= 3) dlgrp(eastgrp());
    addaic(0, cxropt.aicwrk, 0, cmdl.eastyp + wl[k - 1], cmdl.sp, 0, true, cmdl.eastyp);
    cxropt.ixeast = eastgrp();
    if (cxropt.ixhol == 0) cxropt.ixhol = cxropt.ixeast;
    a = fit(r, true);
    const bool lwin = wb == 0 ? xraicw(a, bst, diff) : (a != dnotst && (bst == dnotst || a < bst));
    if (lwin) {
      bst = a;
      wb = wl[k - 1];
    }
    fline t;
    t.a("AICC for model with ").a(lsc ? "StatCanEaster" : "Easter").a("[").i(2, wl[k - 1])
        .a("]");
    out(r, t.c_str(), a);
    fline lg;
    lg.a(" AICC(").a(lsc ? "sceaster" : "easter").a("[").i0(wl[k - 1]).a("]) : ");
    logl(r, lg.c_str(), 0, a);
    fline key;
    key.a("aictest.xe.aicc.").a(lsc ? "sceaster" : "easter");
    if (wl[k - 1] < 10) key.a("0");
    key.i0(wl[k - 1]);
    dkey(r, key.c_str(), a);
  }
  if (r.llog && rote.lacces) insacd(units.unlog, "lntregression.ats.lkhd", false);
  aictst.eswbst = wb;
  fline w;
  if (wb == 0) {
    verdict(r, "without Easter");
    lxropt.axrhol = lxropt.hashol = false;
  } else {
    w.a("with ").a(lsc ? "Statistics Canada Easter" : "Easter").a("[").i0(wb).a("]");
    verdict(r, w.c_str());
    if (cxropt.xaphol > 0) lxropt.axrhol = true;
    lxropt.hashol = true;
  }
  if (r.lprt && rote.lacces) {
    ublank(units.unout);
    insmrk(units.unout, prtcod, false, false);
  }
  if (nk >= 2 && wb != wl[nk - 1]) {
    dlgrp(eastgrp());
    if (wb == 0) {
      cxropt.ixeast = 0;
      cxropt.ixhol = fndgrp("Thanksgiving", 12);
      if (cxropt.ixhol == 0) cxropt.ixhol = grpby("Labor");
    } else {
      addaic(0, cxropt.aicwrk, 0, cmdl.eastyp + wb, cmdl.sp, 0, true, cmdl.eastyp);
      cxropt.ixeast = eastgrp();
      if (cxropt.ixhol == 0) cxropt.ixhol = cxropt.ixeast;
    }
    r.refit = true;
  } else {
    r.refit = false;
  }
  r.best = bst;
}

// The test of the user regressors: the fits without and with them, their
// report, and the user regressors dropped when the AICC prefers that.
void aicusr(aicrun& r) {
  const double an = r.refit ? fit(r, true) : r.best;
  r.refit = false;
  blank2(r);
  out(r, "AICC for model without user-defined regressors", an);
  logl(r, " AICC(no_userreg)    : ", 0, an);
  dkey(r, "aictest.xu.aicc.nouser", an);
  usrreg.nusr = r.nusr0;
  cxrum.umgot = r.umgot0;
  // A fixed column and a free one both come back with the coefficient they
  // had: the fixed value is kept, a free one is estimated again by the fit.
  for (i32 q = 0; q < r.nu; ++q)
    adrgef(r.usr[q].b, r.usr[q].t.c, r.usr[q].n, "User-defined", 12, 18, r.usr[q].fx, false);
  const double au = fit(r, true);
  out(r, "AICC for model with user-defined regressor(s)", au);
  logl(r, " AICC(userreg)    : ", 0, au);
  dkey(r, "aictest.xu.aicc.user", au);
  if (!xraicw(au, an, r.diff)) {
    verdict(r, "without user-defined regressor(s)", true);
    cxrum.umgot = false;
    dlgrp(fndgrp("User-defined", 12));
    usrreg.nusr = 0;
    usrxrg.nusrx = 0;
    usrxrg.nusrxo = 0;
    r.refit = true;
  } else {
    verdict(r, "with user-defined regressor(s)");
  }
}

}  // namespace

bool xraicw(double with, double without, double diff) {
  if (with == dnotst) return false;
  if (without == dnotst) return true;
  return without > with + diff;
}

void lntaic(const lntreq& q, fvec<double> y, xrres& res, const srs840& irr) {
  aicrun r{q.first, q.last, q.kmode, q.nbeg, q.kpritd, q.psuadd, q.lmult, q.ldiag,
           ctbllg.prttab(q.prtcod) && !hiddn.lhiddn, csvllg.svltab(q.svlkey) && !hiddn.lhiddn,
           y, &res, &irr};
  r.prtcod = q.prtcod;
  r.diff = clntrg.xaicdf;
  aictst.eswbst = -1;
  // 1. Set-up.
  if (cxropt.aictd > 0) cxropt.ixtd = cxropt.ixstk = 0;
  if (lxropt.aicxe) cxropt.ixhol = cxropt.ixeast = 0;
  if (lxropt.aicxu && usrreg.nusr < 1) lxropt.aicxu = false;
  if (lxropt.aicxu) {
    r.nusr0 = usrreg.nusr;
    r.umgot0 = cxrum.umgot;
    usrreg.nusr = 0;
    cxrum.umgot = false;
  }
  // 2. The log-Jacobian terms over the kept observations.
  for (i32 t = q.first; t <= q.last; ++t) {
    const i32 k = t - q.first + 1;
    if (xclude.nxcl > 0 && xclude.lxcl(k)) continue;
    if (q.lmult || q.kmode == mdlogadd) r.lsum += std::log(tdvec.ndaysm(t));
    if (q.kmode == mdlogadd) r.ssum += irr(t);
  }
  // 3. The candidates out of the model, then their tests.
  static ucol usr[nusrmx];
  r.usr = usr;
  aicout(r);
  if (cxropt.aictd > 0) aictd(r);
  if (lxropt.aicxe) aiceas(r);
  if (lxropt.aicxu) aicusr(r);
  if (r.refit) fit(r, true);
}

}  // namespace tvka
