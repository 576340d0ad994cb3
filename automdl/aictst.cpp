#include "automdl/aictst.h"

#include <cmath>
#include <cstring>

#include "automdl/amdutl.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/prlkhd.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgarma.h"
#include "regarima/trnfcn.h"
#include "regarima/usrfix.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// One test: the caller's request (the series of the fits, the residuals
// and counts of the last fit, the failure flag) and the test's printing,
// log and keys.  The test begins with it: while its table is not printed
// its fits run hidden.
struct aicx {
  explicit aicx(const aicreq& r);
  const aicreq& q;
  fvec<double> trnsrs, a;
  bool lprt = false;   // the test's table is printed
  bool llog = false;   // its log lines are written
  bool keys = false;   // its diagnostics keys
  bool hid0 = false;   // the hidden-printing switch on entry
  bool lmark = false;  // the log markup is open
};

aicx::aicx(const aicreq& r) : q(r), trnsrs(r.trnsrs), a(r.a) {
  hid0 = hiddn.lhiddn;
  lprt = q.atscd > 0 && ctbllg.prttab(q.atscd) && !hid0;
  llog = q.svlcd > 0 && csvllg.svltab(q.svlcd);
  keys = q.idgnlv > 0;
  if (!lprt) spnown::hide_output(true);
}

void logbeg(aicx& c) {
  if (c.llog && rote.lacces && !c.lmark) {
    insacd(units.unlog, "regression.ats.lkhd", true);
    c.lmark = true;
  }
}
void logend(aicx& c) {
  if (c.lmark) insend(units.unlog, "regression.ats.lkhd", 19);
  c.lmark = false;
}

// The automatic model procedures are in force.
bool lautmd() { return armamd.lautom || armamx.lautox; }

// Estimates the model (its iterations printed with litr); false when the
// estimation falls in the failure set (lauto: an automatic-mode failure is
// one too).
bool estim(aicx& c, bool litr, bool& lauto) {
  lauto = !rgarma(true, armain.mxiter, armain.mxnlit, litr, c.a, *c.q.na, *c.q.nefobs, lautmd());
  return !(fit_failed(cmdldt.ierr) || lauto);
}

// A failed fit of the automatic modelling that ends the run: the test's
// report of it, unless the engine has written its own error already (it
// then left no error code), and the stop.
[[noreturn]] void aicabt(aicx& c, char test) {
  spnown::hide_output(c.hid0);
  logend(c);
  if (cmdldt.ierr != 0) aicfrp(*c.q.nefobs, test);
  abend();
}

// The test ends without a verdict: its caller reports the estimation
// error (also a failed fit of the automatic modelling) and stops or goes
// on.
void aicstp(aicx& c) {
  spnown::hide_output(c.hid0);
  logend(c);
  *c.q.laicer = true;
}

// A fit of the comparison, of the model [X:y] holds, its iterations not
// printed; false when it fails and the test ends, or, for a failed fit of
// the automatic modelling in a test that names itself (abt: 'e' Easter,
// 'u' user; 0 none), the run.  lclr: any other error code is cleared.
bool cmpfit(aicx& c, char abt, bool lclr) {
  bool lauto = false;
  if (!estim(c, false, lauto)) {
    if (lauto && abt != 0) aicabt(c, abt);
    aicstp(c);
    return false;
  }
  if (lclr) cmdldt.ierr = 0;
  return true;
}

// A fit without a criterion loses its comparison: the note says so.
void nanote(const char* what) {
  fline l;
  l.a("NOTE: The AICC of the model ").a(what).a(" could not be computed;");
  wrnlin(l.b, true, l.n);
  wrnlin("      that model is not preferred by the AIC test.");
}

// The AICC of the fit just made: its likelihood statistics under the
// heading hdr (the formula table with the last fit of the test, lfml), the
// value to the log as " " text, from column col ": " value, and to the
// diagnostics file under key.  An AICC that could not be computed (the
// note says so) is neither logged nor keyed.
double aicval(const aicx& c, const char* hdr, bool lfml, const char* text, i32 col,
              const char* key) {
  print_fit_heading("regression.ats.hdr", hdr);
  prlkhd(armadp.ysrs.from(armain.frstsp), adjcmn.adjfac.from(adjcmn.padpos), adjcmn.padmod,
         armalm.fcntyp, armalm.lam, 0, c.q.atscd, lfml ? c.q.lkfcd : 0);
  const double v = lkhd.aicc;
  if (c.llog && lkavl(v)) {
    fline l;
    l.a(" ").a(text).t(col).a(": ").f(15, 4, v);
    uput(units.unlog, l);
  }
  if (c.keys) key_aicc(key, v);
  return v;
}

void verdict(const aicx& c, const char* tail) {
  if (!c.lprt) return;
  fline w;
  w.a("model ").a(tail);
  print_aic_verdict("regression.ats.lkf", aictst.aicdiff, w.c_str());
}

// Group g's title begins with t (case-blind).
bool grpis(i32 g, const char* t) {
  ftext<pgrpwk> gt;
  i32 n = 0;
  grptl(g, gt, n);
  const i32 m = static_cast<i32>(std::strlen(t));
  return n >= m && cmpstr(cmpkname, t, m, gt.c, m);
}

// Deletes the groups whose titles begin with t; true when one was found.
bool dlgrp(const char* t) {
  bool any = false;
  for (i32 g = cmdl.ngrp; g >= 1; --g) {
    if (!grpis(g, t)) continue;
    const i32 f = cmdl.grpcol(g - 1), n = cmdl.grpcol(g) - f;
    dlrgef(f, armaxy.nrxy, n);
    any = true;
  }
  return any;
}

bool hasgrp(const char* t) {
  for (i32 g = 1; g <= cmdl.ngrp; ++g)
    if (grpis(g, t)) return true;
  return false;
}

// The model holds a length-of-period or leap-year regressor of its own
// (length of month or quarter, leap year, or a change-of-regime form).
bool haslpr() {
  static const i32 codes[] = {5, 6, 7, 22, 23, 24, 33, 34, 35};
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    const i32 f = cmdl.grpcol(g - 1);
    if (f >= cmdl.grpcol(g)) continue;
    for (i32 t : codes)
      if (cmdl.coltyp(f) == t) return true;
  }
  return false;
}

// The free ARMA coefficients back to their values of the snapshot.
void armsnp() {
  for (i32 k = 1; k <= parima; ++k)
    if (!cmdl.oprfix(k)) cmdldt.oprcof(k) = ssprp.oprcof(k);
}
void rstmdl() {
  bool lm = true, la = false, l3 = false;
  restor(lm, la, l3);
}

// [X:y] for the next fit of the Easter or user test, the ARMA values the
// arima spec gave back to the snapshot's first.
void nxtfit(aicx& c) {
  if (cmdl.liniv) armsnp();
  amdrgv(c.trnsrs);
}

// The model the verdict of the Easter or user test keeps, estimated again
// (its iterations printed as the caller asks); a failed fit of the
// automatic modelling sets the failure flag.
void aicrft(aicx& c) {
  nxtfit(c);
  bool lauto = false;
  if (!estim(c, c.q.litr, lauto) && lauto) *c.q.laicer = true;
}

}  // namespace

void insend(i32 unit, const char* key, i32 nkey) {
  fline l;
  l.a(":e.").a(key, nkey);
  uput(unit, l);
  uput(unit, ":b.end.table");
  uput(unit, ":e.end.table");
}

bool fit_failed(i32 e) {
  return e == 2 || e == 3 || e == 5 || e == 9 || e == 10 || e == 14 || e < 0;
}

void fresh_arma_start() {
  if (cmdl.liniv) return;
  for (i32 k = 1; k <= parima; ++k)
    if (!cmdl.oprfix(k)) cmdldt.oprcof(k) = dnotst;
}

void print_fit_heading(const char* mkey, const char* hdr) {
  if (hiddn.lhiddn) return;
  const i32 u = units.unout;
  if (rote.lacces) insacd(u, mkey, true);
  uput(u, "", 0);
  uput(u, "", 0);
  uput(u, hdr);
  if (rote.lacces) insacd(u, mkey, false);
}

void key_aicc(const char* key, double v) {
  if (!lkavl(v)) return;
  fline l;
  l.e(29, 15, v);
  dgnkey(key, l.c_str());
}

void print_aic_verdict(const char* mkey, double margin, const char* what,
                       std::initializer_list<const char*> after) {
  const i32 u = units.unout;
  if (rote.lacces) insacd(u, mkey, true);
  uput(u, "", 0);
  uput(u, "", 0);
  fline l;
  l.a("   *****   AICC (with aicdiff=").f(5, 2, margin).a(") prefers ").a(what);
  uput(u, l);
  for (const char* t : after) uput(u, t);
  if (rote.lacces) insacd(u, mkey, false);
}

void addaic(i32 stkday, const idate& rgmdat, i32 rgmkind, i32 w, i32 sp, i32 variant, bool leas,
            i32 kind) {
  if (leas) {
    fline t;
    if (kind > 0)
      t.a("StatCanEaster[").i0(w - kind).a("]");
    else
      t.a("Easter[").i0(w).a("]");
    adrgef(dnotst, t.b, t.n, t.b, t.n, kind > 0 ? 29 : 10, false, false);
    return;
  }
  if (variant < 1 || variant > 5) return;
  static const char* const days[6] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const bool one = variant == 4 || variant == 5, stock = variant == 3;
  fline base;
  if (stock)
    base.a("Stock Trading Day[").i0(stkday).a("]");
  else
    base.a("Trading Day");
  const i32 c0 = stock ? 8 : one ? 41 : 4, cb = stock ? 25 : one ? 42 : 21,
            ca = stock ? 36 : one ? 43 : 32;
  const bool ldat = rgmdat(1) != notset;
  char dt[20];
  i32 nd = 0;
  if (ldat) wrtdat(rgmdat, sp, dt, 20, nd);
  // One set of columns: suffix "", " I" or " II", under the group title.
  auto add = [&](const fline& g, const char* sfx, i32 code) {
    const i32 ncol = one ? 1 : 6;
    for (i32 k = 0; k < ncol; ++k) {
      fline c;
      c.a(one ? "Weekday" : days[k]).a(sfx);
      adrgef(dnotst, c.b, c.n, g.b, g.n, code, false, false);
    }
  };
  if (rgmkind == 0) {
    fline g = base;
    if (ldat) g.a(" (after ").a(dt, nd).a(")");
    add(g, "", c0);
  }
  if (!ldat) return;
  fline g = base;
  if (rgmkind < 0) {
    g.a(" (starting ").a(dt, nd).a(")");
    add(g, " II", ca);
  } else if (rgmkind == 0) {
    g.a(" (change for before ").a(dt, nd).a(")");
    add(g, " I", cb);
  } else {
    g.a(" (before ").a(dt, nd).a(")");
    add(g, " I", cb);
  }
}

void aicfrp(i32 nefobs, char test) {
  if (armamd.lautom) {
    errlin("ERROR: A model estimation error has occurred during AIC testing within");
    errlin("       the automatic model identification procedure.  The error message");
    errlin("       appears below.");
  } else {
    errlin("ERROR: An model estimation error has occurred during the AIC testing of");
    errlin(test == 't'   ? "       trading day regressor(s).  The error message appears below."
           : test == 'e' ? "       an Easter regressor.  The error message appears below."
                         : "       user defined regressor(s).  The error message appears below.");
  }
  prterr(nefobs, false);
}

void easaic(const aicreq& q) {
  aicx c(q);
  logbeg(c);
  const i32 kind = cmdl.eastyp;
  const char* gname = kind > 0 ? "StatCanEaster[" : "Easter[";
  const char* lname = kind > 0 ? "sceaster" : "easter";
  double best = lkhdna;
  bool chosen = false;
  aictst.eswbst = 0;
  const i32 nw = aictst.neswin;
  for (i32 i = 1; i <= nw; ++i) {
    const i32 w = aictst.easwin(i);
    const bool had = dlgrp(gname);
    if (i > 1) addaic(0, idate::of(notset), 0, kind + w, cmdl.sp, 0, true, kind);
    if (i > 1 || had) amdrgv(c.trnsrs);
    if (cmdl.liniv) armsnp();
    if (!cmpfit(c, 'e', false)) return;
    if (i == 1) {
      best = aicval(c, " Likelihood statistics for model without Easter", i == nw,
                    "AICC(no easter)  ", 0, "aictest.e.aicc.noeaster");
      if (!lkavl(best)) nanote("without Easter");
      continue;
    }
    fline h, t, k;
    h.a(" Likelihood statistics for model with ").a(kind > 0 ? "StatCanEaster" : "Easter");
    h.a("[").i(2, w).a("]");
    t.a("AICC(").a(lname).a("[").i(2, w).a("]) ");
    k.a("aictest.e.aicc.").a(lname);
    if (w >= 0 && w < 10) k.a("0");
    k.i0(w);
    const double v = aicval(c, h.c_str(), i == nw, t.c_str(), 0, k.c_str());
    if (!lkavl(v)) {
      nanote(h.c_str() + 33);
      continue;
    }
    const bool take = chosen ? v < best : v + aictst.aicdiff < best;
    if (take) {
      chosen = true;
      aictst.eswbst = w;
      best = v;
    }
  }
  spnown::hide_output(c.hid0);
  if (chosen) {
    fline t;
    t.a("with ").a(kind > 0 ? "Statistics Canada Easter" : "Easter").a("[").i(2, aictst.eswbst);
    t.a("]   *****");
    verdict(c, t.c_str());
  } else {
    verdict(c, "without Easter   *****");
    // The holiday effect of the irregular regression follows the choice,
    // printed or not.
    lntadj.adjxhl = false;
  }
  const i32 wlast = nw >= 1 ? aictst.easwin(nw) : 0;
  if (nw >= 1 && aictst.eswbst != wlast) {
    dlgrp(gname);
    if (aictst.eswbst != 0)
      addaic(0, idate::of(notset), 0, kind + aictst.eswbst, cmdl.sp, 0, true, kind);
    aicrft(c);
  }
  logend(c);
}

void usraic(const aicreq& q) {
  aicx c(q);
  logbeg(c);
  // Fit A, with the user regressors.
  nxtfit(c);
  if (!cmpfit(c, 'u', true)) return;
  const double va = aicval(c, " Likelihood statistics for model with user-defined regressors",
                           false, "AICC(userreg)    ", 0, "aictest.u.aicc.user");
  // Keep the regressors, then fit B without them.
  static farr<double, 1, nusrdt> sx;
  static usrreg_t su;
  static farr<double, 1, nusrmx> sb;
  static farr<bool, 1, nusrmx> sf;
  const i32 nv = armain.nusrob * usrreg.nusr;
  for (i32 i = 1; i <= nv && i <= nusrdt; ++i) sx(i) = armadp.usrx.flat()(i);
  su = usrreg;
  i32 nu = 0;
  const i32 g = fndgrp("User-defined", 12);
  if (g > 0) {
    const i32 f = cmdl.grpcol(g - 1), n = cmdl.grpcol(g) - f;
    for (i32 j = 0; j < n && nu < nusrmx; ++j) {
      ++nu;
      sb(nu) = cmdldt.b(f + j);
      sf(nu) = cmdl.colfix(f + j);
    }
    dlrgef(f, armaxy.nrxy, n);
  }
  usrreg.nusr = 0;
  nxtfit(c);
  if (!cmpfit(c, 'u', true)) return;
  const double vb = aicval(c, " Likelihood statistics for model without user-defined regressors",
                           true, "AICC(no userreg) ", 0, "aictest.u.aicc.nouser");
  if (!lkavl(va)) nanote("with user-defined regressors");
  if (!lkavl(vb)) nanote("without user-defined regressors");
  const bool pref = vb > va + aictst.aicdiff;
  spnown::hide_output(c.hid0);
  verdict(c, pref ? "with user-defined regressor   *****" : "without user-defined regressor   *****");
  if (pref) {
    for (i32 i = 1; i <= nv && i <= nusrdt; ++i) armadp.usrx.flat()(i) = sx(i);
    usrreg = su;
    for (i32 j = 1; j <= usrreg.nusr && j <= nu; ++j) {
      char t[pcolwk];
      i32 n = 0;
      getstr(usrreg.usrtxt, usrreg.usrtpt, usrreg.nusr, j, t, pcolwk, n);
      adrgef(sb(j), t, n, "User-defined", 12, 18, sf(j), false);
    }
    aicrft(c);
  }
  logend(c);
}

namespace {

// The state the steps of the trading-day test share.
struct tdst {
  tdst(const aicreq& r, farr<double, 1, padmx>& f, farr<double, 1, padmx>& a0,
       farr<bool, 1, padmx>& g, farr<double, 1, nobsmx>& s0)
      : c(r), lpf(f), adj0(a0), rgm(g), ser0(s0) {}
  aicx c;
  i32 sp = 0, var = 0;
  ftext<25> lb;
  i32 nl = 0, col = 0;
  fline lwith;         // "AICC(<label>)"
  bool present = false;  // trading day is in the model
  bool ltrend = false;   // a trend adjustment: length of period rather than leap year
  bool ltrans = false;   // the leap-year part becomes a prior adjustment
  // the length-of-period factors, the regime flags, the prior factors and
  // the series on entry
  farr<double, 1, padmx>& lpf;
  farr<double, 1, padmx>& adj0;
  farr<bool, 1, padmx>& rgm;
  farr<double, 1, nobsmx>& ser0;
  i32 nadj = 0;
  bool tdlpy0 = false;
  i32 adjtp0 = 0, prsta0 = 0, regfx0 = 0;
  double va = 0.0, vb = 0.0;  // the AICCs of fits A and B
  bool pref = false;          // the other model is preferred
};

// The series from the span start divided by the factors f (none: the
// series as read), transformed again.
void tdrbld(tdst& s, bool lfac, bool lold) {
  const i32 n = fctcmn.nobsfc;
  for (i32 i = 1; i <= n; ++i) {
    double v = armadp.ysrs(armain.frstsp + i - 1);
    const i32 p = adjcmn.padpos + i - 1;
    if (p >= 1 && p <= padmx) {
      if (lfac) v /= s.lpf(p);
      if (lold) v /= s.adj0(p);
    }
    s.c.trnsrs(i) = v;
  }
  bool bad = cmdl.lmvaft || cmdl.lnpaft;
  for (i32 i = 1; i <= n && !bad; ++i)
    if (!(s.c.trnsrs(i) > 0.0)) bad = true;
  trnfcn(s.c.trnsrs, bad ? cmdldt.nspobs : n, armalm.fcntyp, armalm.lam, s.c.trnsrs);
}

// The series without trading day: divided by the user's prior factors.
void tdunpr(tdst& s) {
  const i32 n = fctcmn.nobsfc;
  for (i32 i = 1; i <= n; ++i) {
    double f = 1.0;
    const i32 p = adjcmn.padpos + i - 1;
    if (p >= 1 && p <= padmx) {
      if (priusr.ntmp > 0) f *= upradj.tmpfac(p);
      if (priusr.nprm > 0) f *= upradj.prmfac(p);
      adjcmn.adjfac(p) = f;
    }
    s.c.trnsrs(i) = armadp.ysrs(armain.frstsp + i - 1) / f;
  }
  for (i32 i = n + 1; i <= s.nadj; ++i) {
    const i32 p = adjcmn.padpos + i - 1;
    if (p < 1 || p > padmx) break;
    double f = 1.0;
    if (priusr.ntmp > 0) f *= upradj.tmpfac(p);
    if (priusr.nprm > 0) f *= upradj.prmfac(p);
    adjcmn.adjfac(p) = f;
  }
  trnfcn(s.c.trnsrs, n, armalm.fcntyp, armalm.lam, s.c.trnsrs);
}

// 1 to 3. The label and the log layout, whether trading day is in the
// model, and the length-of-period factors of the prior-factor span.
void tdprep(tdst& s) {
  mktdlb(s.lb, s.nl, s.var, aictst.stkday, aictst.tdaicdt, cpktd.rgmtyp, s.sp);
  s.col = (s.nl > 4 ? s.nl : 4) + 10;
  s.lwith.a("AICC(").a(s.lb.c, s.nl).a(")");
  s.present = hasgrp("Trading Day") || (s.var == 3 && hasgrp("Stock Trading Day"));
  s.nadj = adjcmn.nadj < padmx ? adjcmn.nadj : padmx;
  length_of_period_factors(s.lpf.view(), s.rgm.view(), s.nadj,
                           pradj.adjtyp == 2 || pradj.adjtyp == 3);
  s.adj0 = adjcmn.adjfac;
  for (i32 i = 1; i <= nobsmx && i <= s.c.trnsrs.hi; ++i) s.ser0(i) = s.c.trnsrs(i);
  s.tdlpy0 = cpktd.tdlpy;
  s.adjtp0 = pradj.adjtyp;
  s.prsta0 = pradj.prsta;
  s.regfx0 = cmdl.regfxs;
  // the leap-year part of flow trading day: a prior adjustment under the
  // log, a regressor otherwise
  s.ltrans = lpylog();
}

// 4 and 7. Fit A, of the model as it is, or fit B (fitb), of the other
// trading-day state, with its AICC; false when the test ends.  Fit A
// clears any other error code.
bool tdfit(tdst& s, bool fitb) {
  amdrgv(s.c.trnsrs);
  if (!cmpfit(s.c, 0, !fitb)) return false;
  const bool td = s.present != fitb;
  fline h;
  h.a(" Likelihood statistics for model ").a(td ? "with " : "without ").a(s.lb.c, s.nl);
  const double v =
      td ? aicval(s.c, h.c_str(), fitb, s.lwith.c_str(), s.col, "aictest.td.aicc.td")
         : aicval(s.c, h.c_str(), fitb, "AICC(no td)", s.col, "aictest.td.aicc.notd");
  if (fitb)
    s.vb = v;
  else
    s.va = v;
  return true;
}

// The model of the run again, its fixed regressors taken out of [X:y].
void tdrgen(tdst& s) {
  rstmdl();
  amdrgv(s.c.trnsrs);
  if (cmdl.regfxs > 1) {
    rmfix(s.c.trnsrs, 0, armaxy.nrxy, 1);
    amdrgv(s.c.trnsrs);
  }
}

// 6. The other trading-day state: trading day added (with its leap-year
// part) or taken out.
void tdothr(tdst& s) {
  if (!s.present) {
    // td and td1coef bring their leap-year part unless the model already
    // holds a length-of-period or leap-year regressor: that one stands for
    // it, as a regression spec can only write it (tdnolpyear or
    // td1nolpyear beside it), so that the model tested is one the spec
    // reader accepts and a saved model reads back.
    if (s.var == 1 || s.var == 4) cpktd.tdlpy = !haslpr();
    if (cpktd.tdlpy) {
      if (!s.ltrans) {
        const char* t =
            s.ltrend ? (s.sp == 12 ? "Length-of-Month" : "Length-of-Quarter") : "Leap Year";
        const i32 ty = s.ltrend ? (s.sp == 12 ? 5 : 6) : 7;
        const i32 n = static_cast<i32>(std::strlen(t));
        adrgef(dnotst, t, n, t, n, ty, false, false);
      } else {
        pradj.adjtyp = s.ltrend ? (s.sp == 12 ? 2 : 3) : 4;
      }
    }
    cmdl.regfxs = 0;
    addaic(aictst.stkday, aictst.tdaicdt, cpktd.rgmtyp, 0, s.sp, s.var, false, 0);
    if (s.adjtp0 < 2 && cpktd.tdlpy && s.ltrans) {
      const bool old = pradj.prsta != 0;
      tdrbld(s, true, old);
      for (i32 i = 1; i <= s.nadj; ++i) adjcmn.adjfac(i) = s.lpf(i) * (old ? s.adj0(i) : 1.0);
      pradj.prsta = 1;
    }
  } else {
    static const i32 tdcodes[] = {4,  5,  6,  7,  8,  9,  21, 22, 23, 24, 25,
                                  26, 32, 33, 34, 35, 36, 37, 41, 42, 43};
    for (i32 g = cmdl.ngrp; g >= 1; --g) {
      const i32 f = cmdl.grpcol(g - 1);
      bool hit = false;
      for (i32 t : tdcodes) hit = hit || cmdl.coltyp(f) == t;
      if (hit) dlrgef(f, armaxy.nrxy, cmdl.grpcol(g) - f);
    }
    if (cpktd.tdlpy) {
      cpktd.tdlpy = false;
      pradj.adjtyp = 1;
      // Under any transformation the series is rebuilt as adding trading
      // day built it, without the length-of-period factors.
      if (s.ltrans) tdunpr(s);
    }
  }
}

// 8. The verdict: whether the other model is preferred.
void tdverd(tdst& s) {
  const double vno = s.present ? s.vb : s.va, vtd = s.present ? s.va : s.vb;
  if (!lkavl(s.va)) nanote(s.present ? "with trading day" : "without trading day");
  if (!lkavl(s.vb)) nanote(s.present ? "without trading day" : "with trading day");
  s.pref = vno > vtd + aictst.aicdiff;
  spnown::hide_output(s.c.hid0);
  fline t;
  t.a(s.pref ? "with" : "without").a(" ").a(s.lb.c, s.nl).a("   *****");
  verdict(s.c, t.c_str());
}

// The model kept refitted as the run has it.
void tdrfit(tdst& s) {
  tdrgen(s);
  bool la = false;
  if (!estim(s.c, s.c.q.litr, la) && la) aicabt(s.c, 't');
}

// The model of the run kept: the prior factors as they were on entry, with
// lser also the prior-adjustment type and the series, and the model
// refitted.
void tdback(tdst& s, bool lser) {
  adjcmn.adjfac = s.adj0;
  if (lser) {
    pradj.adjtyp = s.adjtp0;
    for (i32 i = 1; i <= nobsmx && i <= s.c.trnsrs.hi; ++i) s.c.trnsrs(i) = s.ser0(i);
  }
  tdrfit(s);
}

// 9. The model the verdict keeps, with its prior factors; nchg 2 when the
// leap-year factors became a prior adjustment, 1 when trading day went.
void tdkeep(tdst& s, i32& nchg) {
  if (!s.present && s.pref) {
    copy_prior_factors(s.nadj);
    if (pradj.prsta < 1) pradj.prsta = 1;
    if (priusr.nprm == 0 || priusr.lprttl == 0) {
      priusr.prmttl = ftext<64>::of("LPY");
      priusr.lprttl = 3;
    }
    nchg = 2;
  } else if (!s.present) {
    cpktd.tdlpy = false;
    pradj.prsta = s.prsta0;
    cmdl.regfxs = s.regfx0;
    tdback(s, s.adjtp0 < 2);
  } else if (!s.pref) {
    if (s.tdlpy0) {
      if (priusr.ntmp == 0 && priusr.nprm == 0) pradj.prsta = 0;
      copy_prior_factors(s.nadj);
    }
    nchg = 1;
  } else {
    cpktd.tdlpy = s.tdlpy0;
    tdback(s, true);
  }
}

}  // namespace

void tdaic(const aicreq& q, i32& nchg, bool ltrend) {
  static farr<double, 1, padmx> lpf, adj0;
  static farr<bool, 1, padmx> rgm;
  static farr<double, 1, nobsmx> ser0;
  nchg = 0;
  tdst s(q, lpf, adj0, rgm, ser0);
  s.ltrend = ltrend;
  s.sp = cmdl.sp;
  s.var = aictst.itdaic;
  tdprep(s);
  logbeg(s.c);
  if (!tdfit(s, false)) return;
  // 5. The model of the run, again.
  tdrgen(s);
  fresh_arma_start();
  tdothr(s);
  if (!tdfit(s, true)) return;
  tdverd(s);
  tdkeep(s, nchg);
  // 10. The prior factors are in use.
  if (!pradj.lprior && pradj.prsta == 1) pradj.lprior = true;
  logend(s.c);
}

}  // namespace tvka
