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
#include "records/regarima.h"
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
  for (const char* s : {l1, l2, l3}) writln(s + 1, units.unerr, scrwrn(), false);
  if (units.unerr > 0) ublank(units.unerr);
  if (scrwrn() > 0) ublank(cstdio.unscr);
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

void lntmdl(srs840& irr, i32& kmode, i32 kmodus, bool psuadd, i32 kiter, i32& kpritd,
            const farr<i32, 1, nobsmx>& mtype, i32& ktdtyp, bool lgraf) {
  auto& wk = xrgwrk;
  const bool lmult = kmode == mdmult && !psuadd;
  const bool ldiag = hiddn.idgnlv > 0 && hiddn.issap < 2 && hiddn.irev < 4;
  const i32 kpr0 = kpritd;
  const i32 sp = cmdl.sp;
  // 1. The cross products and the table span.
  for (i32 k = 1; k <= pxpx; ++k) cmdldt.xpxchl(k) = 0.0;
  const i32 tb1 = ctbllg.lapbct ? foscmn.pos1ob : foscmn.posfob;
  // 2. No transformation and no ARMA coefficients while the regression runs.
  const double lam0 = armalm.lam;
  const i32 fcn0 = armalm.fcntyp;
  if (armalm.fcntyp != 4) {
    armalm.fcntyp = 4;
    armalm.lam = 1.0;
  }
  const i32 nest0 = cmdl.nestpm;
  if (cmdl.nestpm > 0) cmdl.nestpm = 0;
  // 3. The regression span.
  i32 nbeg = 0, nend = 0;
  if (cxropt.xspnb(1) != notset) {
    dfdate(cxropt.xspnb, cmdldt.begspn, sp, nbeg);
    if (nbeg > 0) cmdldt.begspn = cxropt.xspnb;
  }
  if (cxropt.xspne(1) != notset) {
    dfdate(armaxy.endspn, cxropt.xspne, sp, nend);
    if (nend > 0) armaxy.endspn = cxropt.xspne;
  }
  // A regression span reaching outside the model span (a span run's shorter
  // model span) leaves the model span as it is: the rows start at its first
  // observation, never before it.
  if (nbeg < 0) nbeg = 0;
  if (nend < 0) nend = 0;
  const i32 nfc0 = fctcmn.nfcst, nbc0 = fctcmn.nbcst;
  // 4. The extension of the C iteration.
  const fctcmn_t fc0 = fctcmn;
  const foscmn_t fo0 = foscmn;
  const bool lext = kiter == 3 && (clntfc.nfcxr > 0 || clntfc.nbcxr > 0);
  if (lext) {
    foscmn.pos1ob = foscmn.posfob - clntfc.nbcxr;
    foscmn.posffc = foscmn.poslob + clntfc.nfcxr;
    fctcmn.nspfc = clntfc.nfcxr + cmdldt.nspobs;
    fctcmn.nextnd = clntfc.nfcxr + clntfc.nbcxr + cmdldt.nspobs;
    fctcmn.nfcst = clntfc.nfcxr;
    fctcmn.nbcst = clntfc.nbcxr;
  }
  const i32 tb2 = ctbllg.lapfct ? foscmn.posffc : foscmn.poslob;
  // 5. The AIC candidates the model lacks.
  if (kiter == 2) {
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
    } else if (kmode == mdadd && fndgrp("Trading Day", 11) > 0 && cmdl.ncoltl >= 0 &&
               strinx(false, cmdl.coltxt, cmdl.coltpt, 1, cmdl.ncoltl, "Leap Year", 9) == 0) {
      // only when the model does not hold one already: a second would be a
      // duplicate title
      adrgef(dnotst, "Leap Year", 9, "Leap Year", 9, 7, false, false);
    }
  }
  // 6. The observations of the regression span.
  {
    i32 k = 0;
    dfdate(armaxy.endspn, cmdldt.begspn, sp, k);
    cmdldt.nspobs = k + 1;
  }
  if (nbeg > 0 || nend > 0 || hiddn.issap == 2) {
    i32 k = 0;
    dfdate(cmdldt.begspn, armain.begsrs, sp, k);
    armain.frstsp = k + 1;
    const i32 f = fctcmn.nfcst - armain.nfcxcl;
    const i32 a = armain.nobs - armain.frstsp + 1, b = (f > 0 ? f : 0) + cmdldt.nspobs;
    fctcmn.nobsfc = a < b ? a : b;
  }
  // 7. The dependent series.
  const i32 first = nbeg + foscmn.posfob;
  const i32 last = first - 1 + cmdldt.nspobs;
  for (i32 k = 1; k <= fctcmn.nobsfc && first + k - 1 <= nobsmx && k <= nobsmx; ++k)
    wk.ydep(k) = irr(first + k - 1);
  i32 umoff = 0;
  if (cxrum.umgot) dfdate(cmdldt.begspn, cxrum.umbeg, sp, umoff);
  auto trn = [&]() {
    if (kmode == mdmult || kmode == mdlogadd || cxrum.umgot)
      xrgtrn(wk.ydep.view(), first, last, psuadd, kmode, cxropt.ixtd, cxrum.umgot,
             std::as_const(cxrum.umean).view(), umoff, kpritd);
  };
  trn();
  // 8. Extremes.
  xclude.nxcl = 0;
  if (cxropt.sigxrg > 0.0) {
    if (kmode == mdlogadd) {
      antilg(irr, foscmn.posfob, foscmn.poslob);
      kmode = mdmult;
    }
    tdxtrm(irr, lntfac.fcal, mtype, cxropt.sigxrg, kiter, kmode, kiter + (tc_lntregression_b14 - 2), first, last);
    if (kmodus == mdlogadd) {
      kmode = mdlogadd;
      logar(irr, foscmn.posfob, foscmn.poslob);
    }
    dropxo();
  }
  // 9. The heading of B 15 / C 15.
  const i32 c15 = kiter + (tc_lntregression_b15 - 2);
  const bool lp15 = ctbllg.prttab(c15) && !hiddn.lhiddn;
  if (lp15) {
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
    prtmsp(cmdldt.begspn, armaxy.endspn, sp, true);
    ublank(u);
    uput(u, " Extreme Value Adjustment Method");
    if (cxropt.sigxrg > 0.0) {
      l.clear().a("  Exclude irregular values outside ").f(5, 2, cxropt.sigxrg).a(" sigma limit");
      uput(u, l.c_str());
    }
    if (lxropt.xrotl) uput(u, "  Automatic AO outlier identification");
    if (rote.lacces) insmrk(u, c15, false, false);
  }
  // 10. The estimation, or the AIC tests of iteration B.
  const bool lnaic = cxropt.aictd < 1 && !lxropt.aicxe && (!lxropt.aicxu || usrreg.nusr < 1);
  auto lmean = [&]() {
    return cmdl.eastyp == 0 &&
           !(lmult && cxropt.ixhol > 0 && cxropt.ixtd > 0 && lxropt.hlnonl);
  };
  xrres& res = wk.res;
  if (kiter == 3 || lnaic) {
    xrxy(std::as_const(wk.ydep).view(), 0, lmean());
    if (cmdl.regfxs > 1) {
      rmfix(wk.ydep.view(), 0, armaxy.nrxy, 1);
      xrxy(std::as_const(wk.ydep).view(), 0, lmean());
    }
    reglnt(res);
    if (cmdldt.ierr == 2) prterx();
    rgtdhl(res, nbeg, kmode, psuadd, irr);
  } else {
    lntaic(first, last, kmode, psuadd, wk.ydep.view(), res, nbeg, irr, kpritd, lmult, tc_lntregression_xat, sk_lntregression_ats,
           ldiag);
    const bool llog = csvllg.svltab(sk_lntregression_ats);
    if (llog || ldiag) {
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
    cxropt.aictd = 0;
    lxropt.aicxe = false;
    lxropt.aicxu = false;
    loadxr(true);
    if (cxropt.ixhol < 1 && cxropt.ixtd < 1 && cxropt.ixstk < 1) {
      aicnote(ctbllg.prttab(tc_lntregression_xat) && !hiddn.lhiddn);
      if (ktdtyp == 1 || ktdtyp == 3) --ktdtyp;
      const double nt = kmode == mdadd ? 0.0 : 1.0;
      for (i32 code : {tc_lntregression_c16, tc_lntregression_xhl, tc_lntregression_xca, tc_lntregression_c18, tc_lntregression_xcc}) {
        if (!ctbllg.savtab(code)) continue;
        const bool lpri = (code == tc_lntregression_c18 || code == tc_lntregression_xcc) && kpritd >= 1;
        srs840& z = wk.xcal;
        for (i32 t = 1; t <= nobsmx; ++t) z(t) = lpri ? lntfac.fprior(t) : nt;
        tsav(z, tb1, tb2, code, false);
      }
      cmdl.nestpm = nest0;
      armalm.lam = lam0;
      armalm.fcntyp = fcn0;
      fctcmn = fc0;
      foscmn = fo0;
      if (nbeg > 0 || nend > 0)
        setspn(sp, nend, nbeg, cxropt.xspnb, cxropt.xspne);
      lxropt.axrtd = lxropt.axrhol = lxropt.axrusr = false;
      if (ldiag) finkey();
      return;
    }
  }
  // 11. The AO search of the irregular regression.
  if (lxropt.xrotl && (hiddn.irev < 4 || (hiddn.irev == 4 && revlog.lrvxot)) &&
      (hiddn.issap < 2 || (hiddn.issap == 2 && ssplog.ssxotl))) {
    farr<double, 1, 3> cv{{cxropt.critxr, cxropt.critxr, cxropt.critxr}};
    bool lao = true, lls = false, ltc = false;
    if (ctbllg.prttab(tc_lntregression_xoh) && lp15)
      prothd(cxropt.xotlb, cxropt.xotle, lao, lls, ltc, clntfc.xaddon, cv);
    // the residuals of the fit are those of the rows kept
    i32 na = cmdldt.nspobs - xclude.nxcl;
    i32 nef = na;
    bool ltol = false, lfc = false;
    otlxrh xh;
    xh.res = &res;
    xh.nbeg = nbeg;
    xh.kmode = kmode;
    xh.psuadd = psuadd;
    xh.irr = &irr;
    xrhset(xh);
    idotlr(lao, lls, ltc, clntfc.xaddon, cv, clntrg.xalmst, cxropt.xotlb, cxropt.xotle,
           res.view(), na, nef, false, armain.mxiter, armain.mxnlit, ltol, wk.ydep.view(),
           fctcmn.nobsfc, fctcmn.nfcst, false, lfc, tc_lntregression_xot, tc_lntregression_xoi,
           tc_lntregression_xft, false, ldiag, true, &xh, tc_lntregression_xoh);
    if (kiter == 3 && ctbllg.savtab(tc_lntregression_xoi))
      svolit(true, 0, "", "", 0, 0.0, 0.0, 0.0, true, true);
  }
  // 12. [X:y] over the extended span.
  if (fctcmn.nfcst > 0 || fctcmn.nbcst > 0) {
    xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst, lmean());
    if (cmdl.regfxs > 1) {
      addfix(wk.ydep.view(), fctcmn.nbcst, 0, 1);
      xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst, lmean());
    }
  } else if (cmdl.regfxs > 1) {
    addfix(wk.ydep.view(), 0, 0, 1);
    xrxy(std::as_const(wk.ydep).view(), 0, lmean());
  }
  // 13. The estimates.
  if (kiter == 3)
    prtxrg(tc_lntregression_c15, tc_lntregression_c15, tc_lntregression_xrc, wk.unsav(2), ldiag);
  else
    prtxrg(tc_lntregression_b15, tc_lntregression_b15, 0, wk.unsav(1), false);
  // 14. The nonlinear holiday model's matrix from the irregular again.
  if (xrnonl(kmode, psuadd)) {
    for (i32 k = 1; k <= cmdldt.nspobs && foscmn.posfob + k - 1 <= nobsmx; ++k)
      wk.ydep(k) = irr(foscmn.posfob + k - 1);
    trn();
    xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst > 0 ? fctcmn.nbcst : 0, lmean());
  }
  // 15. The regression matrix of iteration C.
  if (kiter == 3 && !hiddn.lhiddn) {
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
      savmtx(tc_lntregression_xrm, armaxy.bgrxy, sp, std::as_const(cmdldt.xy).view(), armaxy.nrxy, cmdl.ncxy,
             lstwin(cmdl.coltxt), std::as_const(cmdl.coltpt).view(), cmdl.ncoltl);
  }
  // 16. The factor span.
  i32 fse = foscmn.poslob;
  if (kiter == 3 && cxropt.xspnfc > 0) {
    fse = foscmn.poslob + cxropt.xspnfc;
    nend = cxropt.xspnfc;
  }
  if (nbeg > 0 || nend > 0) {
    idate b0 = cmdldt.begspn, e0 = armaxy.endspn;
    setspn(sp, nend, nbeg, b0, e0);
    xrxy(std::as_const(wk.ydep).view(), fctcmn.nbcst > 0 ? fctcmn.nbcst : 0, lmean());
  }
  // The holiday factor K of every row of the factor span, backcasts and
  // forecasts included (the refit computed it for the span only, and the
  // factors divide by it), each row at its own date.
  if (xrnonl(kmode, psuadd)) {
    const i32 nb = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
    idate d0{};
    addate(cmdldt.begspn, sp, -nb, d0);
    kfcn(d0, armaxy.nrxy, foscmn.posfob - nb, lxropt.easmns);
  }
  // 17. The regressor types.
  xrtyp rtyp{};
  xrtypes(rtyp);
  // 18. The daily weights.
  if (lxropt.hastd && !cxrum.umgot) xrdlwt(kmode, kiter, ldiag);
  // 19. The factors.
  lntrfa fa;
  fa.first = foscmn.pos1ob;
  fa.kmode = kmode;
  fa.psuadd = psuadd;
  fa.ixtd = cxropt.ixtd;
  fa.ixstk = cxropt.ixstk;
  fa.ixhol = cxropt.ixhol;
  fa.axrusr = lxropt.axrusr;
  fa.umoff = umoff;
  fa.nrows = armaxy.nrxy;
  fa.stride = cmdl.ncxy;
  fa.nreg = cmdl.nreg;
  fa.eastyp = cmdl.eastyp;
  fa.kpritd = kpritd;
  fa.frccal = lxropt.frccal;
  fa.hlnonl = lxropt.hlnonl;
  fa.umgot = cxrum.umgot;
  lntref(wk.xcal, wk.xtd, wk.xhol, fa, rtyp, std::as_const(cmdldt.b).view(),
         std::as_const(cmdldt.xy).view());
  i32 n = foscmn.posffc - foscmn.pos1ob + 1 + (kiter == 3 ? cxropt.xspnfc : 0);
  if (n > armaxy.nrxy) n = armaxy.nrxy;
  auto cpy = [&](srs840& to, const srs840& from) {
    for (i32 i = 1; i <= n && foscmn.pos1ob + i - 1 <= nobsmx; ++i)
      to(foscmn.pos1ob + i - 1) = from(i);
  };
  cpy(lntfac.fcal, wk.xcal);
  if (lxropt.hastd) cpy(lntfac.ftd, wk.xtd);
  if (lxropt.hashol) cpy(lntfac.fchl, wk.xhol);
  // 20. The factor tables.
  {
    const bool lapp = ctbllg.lapfct || ctbllg.lapbct;
    const i32 s1 = lapp ? tb1 : foscmn.posfob;
    const i32 s2 = lapp ? tb2 : fse;
    const bool lg = kiter == 3 && lgraf;
    if (lxropt.hastd && !cxrum.umgot)
      tout(lntfac.ftd, s1, s2, 16, 1, 1, kiter + (tc_lntregression_b16 - 2), lg, std::as_const(cxropt.dlywt).view());
    if (lxropt.hashol && !cxrum.umgot) tout(lntfac.fchl, s1, s2, 16, 2, 1, kiter + (tc_lntregression_bxh - 2), lg);
    if ((lxropt.hastd && lxropt.hashol) || cxrum.umgot)
      tout(lntfac.fcal, s1, s2, 16, 3, 1, kiter + (tc_lntregression_bxc - 2), lg);
  }
  // 21. The calendar factors out of the irregular.
  if (lxropt.axrtd || lxropt.axrhol) {
    if (kmode == mdlogadd) {
      antilg(irr, foscmn.posfob, foscmn.poslob);
      kmode = mdmult;
    }
    divsub(irr, irr, lntfac.fcal, foscmn.posfob, foscmn.poslob);
    if (kmodus == mdlogadd) {
      kmode = mdlogadd;
      logar(irr, foscmn.posfob, foscmn.poslob);
    }
  }
  // 22. The prior daily weights combined with the estimated ones.
  if (kpr0 == 3) {
    auto& w = cxropt.dlywt;
    for (i32 d = 1; d <= 7; ++d)
      if (w(d) != dnotst) w(d) = w(d) - 1.0 + cxropt.tdprwt(d);
    if (kiter == 3 && ldiag) {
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
      lntref(wk.xcal, wk.xtd, wk.xhol, fa, rtyp, std::as_const(b2).view(),
             std::as_const(cmdldt.xy).view());
      cpy(lntfac.fcal, wk.xcal);
      cpy(lntfac.ftd, wk.xtd);
    } else {
      for (i32 t = foscmn.pos1ob; t <= foscmn.posffc; ++t) {
        if (kmode == mdadd) {
          lntfac.fcal(t) += lntfac.fprior(t);
          lntfac.ftd(t) += lntfac.fprior(t);
        } else {
          lntfac.fcal(t) *= lntfac.fprior(t);
          lntfac.ftd(t) *= lntfac.fprior(t);
        }
      }
    }
    kpritd = kiter == 3 ? 4 : 3;
  } else if (kiter == 3 && kpr0 == 0 && hiddn.ixreg == 2 && lxropt.axrtd) {
    kpritd = 2;
  }
  // 23. The mode, transformation and ARMA count back.
  if (kmodus == mdlogadd) kmode = mdlogadd;
  armalm.lam = lam0;
  armalm.fcntyp = fcn0;
  cmdl.nestpm = nest0;
  if (kiter != 3) {
    (void)nfc0;
    (void)nbc0;
    return;
  }
  // 24. Iteration C.
  if (lext) {
    fctcmn = fc0;
    foscmn = fo0;
  }
  if (ktdtyp > 0) {
    if (!lxropt.axrtd) {
      if (ktdtyp == 1 || ktdtyp == 3) --ktdtyp;
    } else if (hiddn.irev < 4) {
      idate d;
      posdat(foscmn.pos1ob, d);
      getxtd(mtype, lntfac.ftd, d, foscmn.pos1ob, foscmn.pos1ob + n - 1, kmode, ktdtyp);
    }
  }
  if (hiddn.issap == 1 && sspinp.nssfx > 0 && hiddn.irev < 4 && revcmn.nrvfx > 0)
    clntrg.xbsav = cmdldt.b;
  if (revlog.lrvrfr && hiddn.irev == 4) loadxr(true);
  if (hiddn.issap == 2 && sspcmn.itdss == 1) ssrit(lntfac.ftd, foscmn.posfob, fse, 1);
  if (ldiag) {
    if (clntrg.xnreg < 1)
      finkey();
    else
      svfnrg("finalxreg", cmdl.ngrp, lstwin(cmdl.grptxt),
             std::as_const(cmdl.grptpt).view(), cmdl.ngrptl, 9);
  }
}

}  // namespace tvka
