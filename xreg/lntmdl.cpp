// The irregular regression of one B or C iteration.
#include <initializer_list>
#include <utility>
#include <cstring>

#include "automdl/aictst.h"
#include "automdl/otlr.h"
#include "automdl/svolit.h"
#include "filters/srsops.h"
#include "io/log.h"
#include "io/otlnam.h"
#include "mdlout/chitst.h"
#include "mdlout/prtsum.h"
#include "records/codes.h"
#include "records/marks.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/tables.h"
#include "regarima/adjreg.h"
#include "regarima/effects.h"
#include "regarima/usrfix.h"
#include "store/loadxr.h"
#include "store/ssrit.h"
#include "tables/matrix.h"
#include "tables/titles.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "xreg/lntreg.h"
#include "xreg/xreg.h"

namespace tvka {

namespace {

// The AIC NOTE of a test that removed every calendar regressor.
void aicnote(bool lprt) {
  const char* l1 = " NOTE: Because of the AIC test result, Tavisk has removed any trading day,";
  const char* l2 = "       stock trading day, or holiday regressors from the irregular component";
  const char* l3 = "       regression model.  No further model estimation will be attempted.";
  if (lprt) {
    for (const char* s : {l1, l2, l3}) uput(units.unout, s);
    ublank(units.unout);
  }
  // the error file and the screen: the lines without their first blank,
  // which the writer puts back
  for (const char* s : {l1, l2, l3}) wrnlin(s + 1);
  wrnrec("", 0);
}

// Removes the automatically identified AO of the model (from the search of
// an earlier iteration) whose observation the extremes just excluded: that
// observation is no row of the fit, so the outlier would be a column of
// zeros, and the exclusion already takes it out.
void dropxo() {
  if (xclude.nxcl < 1) return;
  for (i32 i = cmdl.nreg; i >= 1; --i) {
    if (cmdl.coltyp(i) != PRGTAA) continue;
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(i, t, n);
    i32 ty = 0, k1 = 0, k2 = 0;
    bool ok = true;
    rdotlr(t.c, cmdldt.begspn, cmdl.sp, ty, k1, k2, ok, n);
    if (!ok) abend();
    if (k1 < 1 || k1 > cmdldt.nspobs || !xclude.lxcl(k1)) continue;
    dlrgef(i, armaxy.nrxy, 1);
    if (cmdl.natotl > 0) --cmdl.natotl;
  }
}

void finkey() {
  dgnkey("nfinalxreg", "  1");
  dgnkey("finalxreg01", "none");
}

// The date of position p of the year-aligned series arrays.
void posdat(i32 p, idate& d) { addate(fctcmn.bgexyr, cmdl.sp, p - 1, d); }

// The AIC test's report line in the log and the diagnostics file.
void aicrep(bool llog, bool ldiag, bool acc, const char* log1, const char* log2,
            const char* key, const char* val) {
  if (llog) uput(units.unlog, acc ? log1 : log2);
  if (ldiag) dgnkey(key, val);
}

// The irregular regression's steps inside its outlier search.
void xrrfit(const otlxrh& h) {
  reglnt(*h.res);
  if (cmdldt.ierr == 2) prterx();
  rgtdhl(*h.res, h.nbeg, h.kmode, h.psuadd, *h.irr);
}

void xrrept(i32 code) {
  i32 u = 0;
  prtxrg(code, code, 0, u, false);
}

}  // namespace

void xrhset(otlxrh& h) {
  h.refit = xrrfit;
  h.report = xrrept;
  h.drop = dlrgrw;
}

namespace {

// What the steps of one regression share: the caller's arguments, the
// settings put back at the end and the spans the steps work over.
struct lmrun {
  srs840& irr;
  i32& kmode;
  i32 kmodus;
  bool psuadd;
  i32 kiter;
  i32& kpritd;
  const farr<i32, 1, nobsmx>& mtype;
  i32& ktdtyp;
  bool lgraf;
  bool lmult = false, ldiag = false;
  i32 kpr0 = 0, sp = 0;
  i32 tb1 = 0, tb2 = 0;
  double lam0 = 0.0;
  i32 fcn0 = 0, nest0 = 0;
  i32 nbeg = 0, nend = 0;
  spnown::xrgext ext{};  // the extension as the iteration found it
  i32 first = 0, last = 0, umoff = 0;
  bool lp15 = false;
  i32 fse = 0, n = 0;
  lntrfa fa{};
  xrtyp rtyp{};
};

// The dependent series transformed, in the modes that need it.
void lmtrn(lmrun& r) {
  auto& wk = xrgwkw();
  if (r.kmode == mdmult || r.kmode == mdlogadd || cxrum.umgot)
    xrgtrn(wk.ydep.view(), r.first, r.last, r.psuadd, r.kmode, cxropt.ixtd, cxrum.umgot,
           std::as_const(cxrum.umean).view(), r.umoff, r.kpritd);
}

// The holiday regressors enter [X:y] less their means.
bool lmmean(const lmrun& r) {
  return cmdl.eastyp == 0 &&
         !(r.lmult && cxropt.ixhol > 0 && cxropt.ixtd > 0 && lxropt.hlnonl);
}

// The first n factors of a work series into the year-aligned series.
void lmcpy(const lmrun& r, srs840& to, const srs840& from) {
  for (i32 i = 1; i <= r.n && foscmn.pos1ob + i - 1 <= nobsmx; ++i)
    to(foscmn.pos1ob + i - 1) = from(i);
}

// The cross products cleared, the table span, the transformation and ARMA
// coefficients set aside, the regression span and the C iteration's
// extension.
void lmspan(lmrun& r) {
  const i32 sp = r.sp;
  // 1. The cross products and the table span.
  for (i32 k = 1; k <= pxpx; ++k) cmdldt.xpxchl(k) = 0.0;
  r.tb1 = ctbllg.lapbct ? foscmn.pos1ob : foscmn.posfob;
  // 2. No transformation and no ARMA coefficients while the regression runs.
  r.lam0 = armalm.lam;
  r.fcn0 = armalm.fcntyp;
  if (armalm.fcntyp != 4) {
    armalm.fcntyp = 4;
    armalm.lam = 1.0;
  }
  r.nest0 = cmdl.nestpm;
  if (cmdl.nestpm > 0) cmdl.nestpm = 0;
  // 3. The regression span.  A regression span reaching outside the model
  // span (a span run's shorter model span) leaves the model span as it is:
  // the rows start at its first observation, never before it.
  {
    const spnown::mdlcut c = spnown::enter_regression_span(sp, cxropt.xspnb, cxropt.xspne);
    r.nbeg = c.nbeg;
    r.nend = c.nend;
  }
  // 4. The extension of the C iteration.
  spnown::widen_for_regression(r.ext, r.kiter == 3, clntfc.nfcxr, clntfc.nbcxr);
  r.tb2 = ctbllg.lapfct ? foscmn.posffc : foscmn.poslob;
}

// 5. The AIC candidates the model lacks (iteration B).
void lmcand(lmrun& r) {
  const i32 sp = r.sp;
  if (r.kiter != 2) return;
  if (cxropt.ixeast == 0 && lxropt.aicxe) {
    addaic(0, cxropt.aicwrk, cxpktd.xpktd(1), cmdl.eastyp + cxropt.aiceas(2), sp, 0, true,
           cmdl.eastyp);
    const bool was0 = cxropt.ixhol == 0;
    cxropt.ixeast = eastgrp();
    if (was0) cxropt.ixhol = cxropt.ixeast;
    if (cxropt.xaphol > 0) lxropt.axrhol = true;
  }
  if (cxropt.ixtd == 0 && cxropt.ixstk == 0 && cxropt.aictd > 0) {
    const i32 var = cxropt.aictd == 3 ? 4 : (cxropt.aictd == 2 ? 3 : 1);
    addaic(cxropt.aicstk, cxropt.aicwrk, cxpktd.xpktd(1), 0, sp, var, false, 0);
    if (cxropt.aictd == 2)
      cxropt.ixstk = grpby("Stock Trading Day");
    else
      cxropt.ixtd = fndgrp("Trading Day", 11);
    if (cxropt.xaptd > 0) lxropt.axrtd = true;
  }
  if (hiddn.issap == 2 || hiddn.irev == 4) {
    const bool lnofx = sspinp.nssfxx < 1 && revcmn.nrvfx < 1 && !ssplog.ssxfix && !revlog.lrvxfx;
    for (i32 j = 1; j <= ncolmx; ++j) cmdldt.b(j) = lnofx ? dnotst : clntrg.xbsav(j);
  } else if (r.kmode == mdadd && fndgrp("Trading Day", 11) > 0 && cmdl.ncoltl >= 0 &&
             strinx(false, cmdl.coltxt, cmdl.coltpt, 1, cmdl.ncoltl, "Leap Year", 9) == 0) {
    // only when the model does not hold one already: a second would be a
    // duplicate title
    adrgef(dnotst, "Leap Year", 9, "Leap Year", 9, 7, false, false);
  }
}

// The observations of the regression span, the dependent series and the
// exclusion of its extremes.
void lmdep(lmrun& r) {
  auto& wk = xrgwkw();
  const i32 sp = r.sp;
  // 6. The observations of the regression span.
  spnown::regression_span_positions(sp, r.nbeg > 0 || r.nend > 0);
  // 7. The dependent series.
  r.first = r.nbeg + foscmn.posfob;
  r.last = r.first - 1 + cmdldt.nspobs;
  for (i32 k = 1; k <= fctcmn.nobsfc && r.first + k - 1 <= nobsmx && k <= nobsmx; ++k)
    wk.ydep(k) = r.irr(r.first + k - 1);
  if (cxrum.umgot) dfdate(cmdldt.begspn, cxrum.umbeg, sp, r.umoff);
  lmtrn(r);
  // 8. Extremes.
  xclude.nxcl = 0;
  if (cxropt.sigxrg > 0.0) {
    if (r.kmode == mdlogadd) {
      antilg(r.irr, foscmn.posfob, foscmn.poslob);
      r.kmode = mdmult;
    }
    tdxtrm(r.irr, lntfac.fcal, r.mtype, cxropt.sigxrg, r.kiter, r.kmode,
           r.kiter + (tc_lntregression_b14 - 2), r.first, r.last);
    if (r.kmodus == mdlogadd) {
      r.kmode = mdlogadd;
      logar(r.irr, foscmn.posfob, foscmn.poslob);
    }
    dropxo();
  }
}

// 9. The heading of B 15 / C 15.
void lmhead(lmrun& r) {
  const i32 c15 = r.kiter + (tc_lntregression_b15 - 2);
  r.lp15 = ctbllg.prttab(c15) && !hiddn.lhiddn;
  if (!r.lp15) return;
  const i32 u = units.unout;
  if (rote.lacces) insmrk(u, c15, true, false);
  if (rote.lpage) pgeject();
  ftext<150> ttl;
  i32 nt = 0;
  getdes(c15, ttl, nt, true, rote.lacces);
  ublank(u);
  fline l;
  l.a(" ").a(ttl.c, nt);
  uput(u, l.c_str());
  if (cmdl.ngrp > 0)
    desreg("Irregular Regression Model", cmdl.ngrp, lstwin(cmdl.grptxt), cmdl.grptpt.view(),
           cmdl.ngrptl);
  prtmsp(cmdldt.begspn, armaxy.endspn, r.sp, true);
  ublank(u);
  uput(u, " Extreme Value Adjustment Method");
  if (cxropt.sigxrg > 0.0) {
    l.clear().a("  Exclude irregular values outside ").f(5, 2, cxropt.sigxrg).a(" sigma limit");
    uput(u, l.c_str());
  }
  if (lxropt.xrotl) uput(u, "  Automatic AO outlier identification");
  if (rote.lacces) insmrk(u, c15, false, false);
}

// The results of the AIC tests in the log and the diagnostics file.
void lmaicr(bool ldiag) {
  const bool llog = csvllg.svltab(sk_lntregression_ats);
  if (!llog && !ldiag) return;
  if (llog && rote.lacces) insmrk(units.unlog, sk_lntregression_ats, true, true);
  if (cxropt.aictd > 0) {
    const bool a = fndgrp("Trading Day", 11) > 0 || grpby("Stock Trading Day") > 0;
    aicrep(llog, ldiag, a, "   AICtdX : accepted", "   AICtdX : rejected", "aictest.xtd",
           a ? "yes" : "no");
  }
  if (lxropt.aicxe) {
    const bool a = eastgrp() > 0;
    aicrep(llog, ldiag, a, "   AICeasterX : accepted", "   AICeasterX : rejected",
           "aictest.xe", a ? "yes" : "no");
    if (ldiag) {
      fline v;
      v.i0(a ? aictst.eswbst : 0);
      dgnkey("aictest.xe.window", v.c_str());
    }
  }
  if (lxropt.aicxu) {
    const bool a = fndgrp("User-defined", 12) > 0;
    aicrep(llog, ldiag, a, "   AICuserX : accepted", "   AICuserX : rejected", "aictest.xu",
           a ? "yes" : "no");
  }
  if (llog && rote.lacces) insmrk(units.unlog, sk_lntregression_ats, false, true);
}

// The AIC tests removed every calendar regressor: the note, the neutral
// factor tables, the settings and spans back, and no further estimation.
void lmnone(lmrun& r) {
  auto& wk = xrgwkw();
  aicnote(ctbllg.prttab(tc_lntregression_xat) && !hiddn.lhiddn);
  if (r.ktdtyp == 1 || r.ktdtyp == 3) --r.ktdtyp;
  const double nt = r.kmode == mdadd ? 0.0 : 1.0;
  for (i32 code : {tc_lntregression_c16, tc_lntregression_xhl, tc_lntregression_xca,
                   tc_lntregression_c18, tc_lntregression_xcc}) {
    if (!ctbllg.savtab(code)) continue;
    const bool lpri =
        (code == tc_lntregression_c18 || code == tc_lntregression_xcc) && r.kpritd >= 1;
    srs840& z = wk.xcal;
    for (i32 t = 1; t <= nobsmx; ++t) z(t) = lpri ? lntfac.fprior(t) : nt;
    tsav(z, r.tb1, r.tb2, code, false);
  }
  cmdl.nestpm = r.nest0;
  armalm.lam = r.lam0;
  armalm.fcntyp = r.fcn0;
  spnown::leave_regression_span(r.ext, r.sp, r.nend, r.nbeg, cxropt.xspnb, cxropt.xspne);
  lxropt.axrtd = lxropt.axrhol = lxropt.axrusr = false;
  if (r.ldiag) finkey();
}

// 10. The estimation, or the AIC tests of iteration B; false when the
// tests left no calendar regressor and the regression is over.
bool lmfit(lmrun& r) {
  auto& wk = xrgwkw();
  const bool lnaic = cxropt.aictd < 1 && !lxropt.aicxe && (!lxropt.aicxu || usrreg.nusr < 1);
  xrres& res = wk.res;
  if (r.kiter == 3 || lnaic) {
    xrxy(std::as_const(wk.ydep).view(), 0, lmmean(r));
    if (cmdl.regfxs > 1) {
      rmfix(wk.ydep.view(), 0, armaxy.nrxy, 1);
      xrxy(std::as_const(wk.ydep).view(), 0, lmmean(r));
    }
    reglnt(res);
    if (cmdldt.ierr == 2) prterx();
    rgtdhl(res, r.nbeg, r.kmode, r.psuadd, r.irr);
    return true;
  }
  lntreq q;
  q.first = r.first;
  q.last = r.last;
  q.kmode = r.kmode;
  q.psuadd = r.psuadd;
  q.nbeg = r.nbeg;
  q.kpritd = r.kpritd;
  q.lmult = r.lmult;
  q.prtcod = tc_lntregression_xat;
  q.svlkey = sk_lntregression_ats;
  q.ldiag = r.ldiag;
  lntaic(q, wk.ydep.view(), res, r.irr);
  lmaicr(r.ldiag);
  cxropt.aictd = 0;
  lxropt.aicxe = false;
  lxropt.aicxu = false;
  loadxr(true);
  if (cxropt.ixhol < 1 && cxropt.ixtd < 1 && cxropt.ixstk < 1) {
    lmnone(r);
    return false;
  }
  return true;
}

// 11. The AO search of the irregular regression.
void lmotlr(lmrun& r) {
  auto& wk = xrgwkw();
  if (!(lxropt.xrotl && (hiddn.irev < 4 || (hiddn.irev == 4 && revlog.lrvxot)) &&
        (hiddn.issap < 2 || (hiddn.issap == 2 && ssplog.ssxotl))))
    return;
  xrres& res = wk.res;
  farr<double, 1, 3> cv{{cxropt.critxr, cxropt.critxr, cxropt.critxr}};
  bool lao = true, lls = false, ltc = false;
  if (ctbllg.prttab(tc_lntregression_xoh) && r.lp15)
    prothd(cxropt.xotlb, cxropt.xotle, lao, lls, ltc, clntfc.xaddon, cv);
  // the residuals of the fit are those of the rows kept
  i32 na = cmdldt.nspobs - xclude.nxcl;
  i32 nef = na;
  bool ltol = false, lfc = false;
  otlxrh xh;
  xh.res = &res;
  xh.nbeg = r.nbeg;
  xh.kmode = r.kmode;
  xh.psuadd = r.psuadd;
  xh.irr = &r.irr;
  xrhset(xh);
  otlreq q;
  q.ltstao = lao;
  q.ltstls = lls;
  q.ltsttc = ltc;
  q.laddon = clntfc.xaddon;
  q.otlcv = &cv;
  q.almost = clntrg.xalmst;
  q.bgotl = cxropt.xotlb;
  q.endotl = cxropt.xotle;
  q.a = res.view();
  q.na = &na;
  q.nefobs = &nef;
  q.mxiter = armain.mxiter;
  q.mxnlit = armain.mxnlit;
  q.laicer = &ltol;
  q.trnsrs = wk.ydep.view();
  q.lfcerr = &lfc;
  q.otscd = tc_lntregression_xot;
  q.oitcd = tc_lntregression_xoi;
  q.ftscd = tc_lntregression_xft;
  q.ldiag = r.ldiag;
  q.lxrg = true;
  q.xrh = &xh;
  q.xrgcd = tc_lntregression_xoh;
  idotlr(q);
  if (r.kiter == 3 && ctbllg.savtab(tc_lntregression_xoi))
    svolit(true, 0, "", "", 0, 0.0, 0.0, 0.0, true, true);
}

// [X:y] over the extended span, the estimates, the nonlinear holiday
// model's matrix and the regression matrix of iteration C.
void lmest(lmrun& r) {
  auto& wk = xrgwkw();
  const i32 sp = r.sp;
  // 12. [X:y] over the extended span.
  if (fctcmn.nfcst > 0 || fctcmn.nbcst > 0) {
    xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst, lmmean(r));
    if (cmdl.regfxs > 1) {
      addfix(wk.ydep.view(), fctcmn.nbcst, 0, 1);
      xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst, lmmean(r));
    }
  } else if (cmdl.regfxs > 1) {
    addfix(wk.ydep.view(), 0, 0, 1);
    xrxy(std::as_const(wk.ydep).view(), 0, lmmean(r));
  }
  // 13. The estimates.
  if (r.kiter == 3)
    prtxrg(tc_lntregression_c15, tc_lntregression_c15, tc_lntregression_xrc, wk.unsav(2),
           r.ldiag);
  else
    prtxrg(tc_lntregression_b15, tc_lntregression_b15, 0, wk.unsav(1), false);
  // 14. The nonlinear holiday model's matrix from the irregular again.
  if (xrnonl(r.kmode, r.psuadd)) {
    for (i32 k = 1; k <= cmdldt.nspobs && foscmn.posfob + k - 1 <= nobsmx; ++k)
      wk.ydep(k) = r.irr(foscmn.posfob + k - 1);
    lmtrn(r);
    xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst > 0 ? fctcmn.nbcst : 0, lmmean(r));
  }
  // 15. The regression matrix of iteration C.
  if (r.kiter == 3 && !hiddn.lhiddn) {
    if (ctbllg.prttab(tc_lntregression_xrm)) {
      ftext<150> t = ftext<150>::blanks();
      const char* h = "Irregular Component Regression Matrix";
      std::memcpy(t.c, h, std::strlen(h));
      prtshd(t, static_cast<i32>(std::strlen(h)), armaxy.bgrxy, sp, 0, rote.lpage);
      prtmtx(armaxy.bgrxy, sp, std::as_const(cmdldt.xy).view(), armaxy.nrxy, cmdl.ncxy,
             lstwin(cmdl.coltxt), std::as_const(cmdl.coltpt).view(),
             cmdl.ncoltl);
    }
    if (ctbllg.savtab(tc_lntregression_xrm))
      savmtx(tc_lntregression_xrm, armaxy.bgrxy, sp, std::as_const(cmdldt.xy).view(),
             armaxy.nrxy, cmdl.ncxy, lstwin(cmdl.coltxt), std::as_const(cmdl.coltpt).view(),
             cmdl.ncoltl);
  }
}

// 16. The factor span, with the holiday factor K of its rows.
void lmfspn(lmrun& r) {
  auto& wk = xrgwkw();
  r.fse = foscmn.poslob;
  if (r.kiter == 3 && cxropt.xspnfc > 0) {
    r.fse = foscmn.poslob + cxropt.xspnfc;
    r.nend = cxropt.xspnfc;
  }
  if (r.nbeg > 0 || r.nend > 0) {
    const idate b0 = cmdldt.begspn, e0 = armaxy.endspn;
    spnown::setspn(r.sp, r.nend, r.nbeg, b0, e0);
    xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst > 0 ? fctcmn.nbcst : 0, lmmean(r));
  }
  // The holiday factor K of every row of the factor span, backcasts and
  // forecasts included (the refit computed it for the span only, and the
  // factors divide by it), each row at its own date.
  if (xrnonl(r.kmode, r.psuadd)) {
    const i32 nb = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
    idate d0{};
    addate(cmdldt.begspn, r.sp, -nb, d0);
    kfcn(d0, armaxy.nrxy, foscmn.posfob - nb, lxropt.easmns);
  }
}

// The regressor types, the daily weights, the factors and their tables.
void lmfact(lmrun& r) {
  auto& wk = xrgwkw();
  // 17. The regressor types.
  xrtypes(r.rtyp);
  // 18. The daily weights.
  if (lxropt.hastd && !cxrum.umgot) xrdlwt(r.kmode, r.kiter, r.ldiag);
  // 19. The factors.
  lntrfa& fa = r.fa;
  fa.first = foscmn.pos1ob;
  fa.kmode = r.kmode;
  fa.psuadd = r.psuadd;
  fa.ixtd = cxropt.ixtd;
  fa.ixstk = cxropt.ixstk;
  fa.ixhol = cxropt.ixhol;
  fa.axrusr = lxropt.axrusr;
  fa.umoff = r.umoff;
  fa.nrows = armaxy.nrxy;
  fa.stride = cmdl.ncxy;
  fa.nreg = cmdl.nreg;
  fa.eastyp = cmdl.eastyp;
  fa.kpritd = r.kpritd;
  fa.frccal = lxropt.frccal;
  fa.hlnonl = lxropt.hlnonl;
  fa.umgot = cxrum.umgot;
  lntref(wk.xcal, wk.xtd, wk.xhol, fa, r.rtyp, std::as_const(cmdldt.b).view(),
         std::as_const(cmdldt.xy).view());
  r.n = foscmn.posffc - foscmn.pos1ob + 1 + (r.kiter == 3 ? cxropt.xspnfc : 0);
  if (r.n > armaxy.nrxy) r.n = armaxy.nrxy;
  lmcpy(r, lntfac.fcal, wk.xcal);
  if (lxropt.hastd) lmcpy(r, lntfac.ftd, wk.xtd);
  if (lxropt.hashol) lmcpy(r, lntfac.fchl, wk.xhol);
  // 20. The factor tables.
  const bool lapp = ctbllg.lapfct || ctbllg.lapbct;
  const i32 s1 = lapp ? r.tb1 : foscmn.posfob;
  const i32 s2 = lapp ? r.tb2 : r.fse;
  const bool lg = r.kiter == 3 && r.lgraf;
  if (lxropt.hastd && !cxrum.umgot)
    tout(lntfac.ftd, s1, s2, 16, 1, 1, r.kiter + (tc_lntregression_b16 - 2), lg,
         std::as_const(cxropt.dlywt).view());
  if (lxropt.hashol && !cxrum.umgot)
    tout(lntfac.fchl, s1, s2, 16, 2, 1, r.kiter + (tc_lntregression_bxh - 2), lg);
  if ((lxropt.hastd && lxropt.hashol) || cxrum.umgot)
    tout(lntfac.fcal, s1, s2, 16, 3, 1, r.kiter + (tc_lntregression_bxc - 2), lg);
}

// 21. The calendar factors out of the irregular.
void lmcalo(lmrun& r) {
  if (!(lxropt.axrtd || lxropt.axrhol)) return;
  if (r.kmode == mdlogadd) {
    antilg(r.irr, foscmn.posfob, foscmn.poslob);
    r.kmode = mdmult;
  }
  divsub(r.irr, r.irr, lntfac.fcal, foscmn.posfob, foscmn.poslob);
  if (r.kmodus == mdlogadd) {
    r.kmode = mdlogadd;
    logar(r.irr, foscmn.posfob, foscmn.poslob);
  }
}

// 22. The prior daily weights combined with the estimated ones.
void lmprwt(lmrun& r) {
  auto& wk = xrgwkw();
  if (r.kpr0 == 3) {
    auto& w = cxropt.dlywt;
    for (i32 d = 1; d <= 7; ++d)
      if (w(d) != dnotst) w(d) = w(d) - 1.0 + cxropt.tdprwt(d);
    if (r.kiter == 3 && r.ldiag) {
      fline v;
      for (i32 d = 1; d <= 7; ++d) {
        if (d > 1) v.x(1);
        v.f(15, 7, w(d));
      }
      dgnkey("lntcombtdwt", v.c_str());
    }
    const i32 g = fndgrp("Trading Day", 11);
    if (!lxropt.frccal) {
      farr<double, 1, ncolmx> b2 = cmdldt.b;
      if (g > 0) {
        const i32 f = cmdl.grpcol(g - 1), l = cmdl.grpcol(g) - 1;
        for (i32 j = f; j <= l; ++j) b2(j) = w(j - f + 1) - 1.0;
      }
      lntref(wk.xcal, wk.xtd, wk.xhol, r.fa, r.rtyp, std::as_const(b2).view(),
             std::as_const(cmdldt.xy).view());
      lmcpy(r, lntfac.fcal, wk.xcal);
      lmcpy(r, lntfac.ftd, wk.xtd);
    } else {
      for (i32 t = foscmn.pos1ob; t <= foscmn.posffc; ++t) {
        if (r.kmode == mdadd) {
          lntfac.fcal(t) += lntfac.fprior(t);
          lntfac.ftd(t) += lntfac.fprior(t);
        } else {
          lntfac.fcal(t) *= lntfac.fprior(t);
          lntfac.ftd(t) *= lntfac.fprior(t);
        }
      }
    }
    r.kpritd = r.kiter == 3 ? 4 : 3;
  } else if (r.kiter == 3 && r.kpr0 == 0 && hiddn.ixreg == 2 && lxropt.axrtd) {
    r.kpritd = 2;
  }
}

// 23. The mode, transformation and ARMA count back.
void lmback(lmrun& r) {
  if (r.kmodus == mdlogadd) r.kmode = mdlogadd;
  armalm.lam = r.lam0;
  armalm.fcntyp = r.fcn0;
  cmdl.nestpm = r.nest0;
}

// 24. Iteration C: the spans back, the trading-day factors by month class,
// the coefficients kept for the analyses and the final regressors' keys.
void lmiterc(lmrun& r) {
  spnown::leave_regression_extension(r.ext);
  if (r.ktdtyp > 0) {
    if (!lxropt.axrtd) {
      if (r.ktdtyp == 1 || r.ktdtyp == 3) --r.ktdtyp;
    } else if (hiddn.irev < 4) {
      idate d;
      posdat(foscmn.pos1ob, d);
      getxtd(r.mtype, lntfac.ftd, d, foscmn.pos1ob, foscmn.pos1ob + r.n - 1, r.kmode,
             r.ktdtyp);
    }
  }
  if (hiddn.issap == 1 && sspinp.nssfx > 0 && hiddn.irev < 4 && revcmn.nrvfx > 0)
    clntrg.xbsav = cmdldt.b;
  if (revlog.lrvrfr && hiddn.irev == 4) loadxr(true);
  if (hiddn.issap == 2 && sspcmn.itdss == 1) ssrit(lntfac.ftd, foscmn.posfob, r.fse, 1);
  if (r.ldiag) {
    if (clntrg.xnreg < 1)
      finkey();
    else
      svfnrg("finalxreg", cmdl.ngrp, lstwin(cmdl.grptxt),
             std::as_const(cmdl.grptpt).view(), cmdl.ngrptl, 9);
  }
}

}  // namespace

void lntmdl(srs840& irr, i32& kmode, i32 kmodus, bool psuadd, i32 kiter, i32& kpritd,
            const farr<i32, 1, nobsmx>& mtype, i32& ktdtyp, bool lgraf) {
  // the model's regression and estimation work areas, which the irregular
  // regression's fits use (every writer of them the stage reaches)
  runtch.cmdlwk = 1;
  lmrun r{irr, kmode, kmodus, psuadd, kiter, kpritd, mtype, ktdtyp, lgraf};
  r.lmult = kmode == mdmult && !psuadd;
  r.ldiag = hiddn.idgnlv > 0 && hiddn.issap < 2 && hiddn.irev < 4;
  r.kpr0 = kpritd;
  r.sp = cmdl.sp;
  lmspan(r);
  lmcand(r);
  lmdep(r);
  lmhead(r);
  if (!lmfit(r)) return;
  lmotlr(r);
  lmest(r);
  lmfspn(r);
  lmfact(r);
  lmcalo(r);
  lmprwt(r);
  lmback(r);
  if (kiter != 3) return;
  lmiterc(r);
}

}  // namespace tvka
