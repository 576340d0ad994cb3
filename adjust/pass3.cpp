// Pass 3 of the Lunet method: the final seasonal filter, D 8 and its tests,
// D 9, the final seasonal factors D 10, the adjusted series D 11, the trend
// D 12, the irregular D 13, D 16, D 18 and the series of pass 4.
#include "adjust/force.h"
#include "adjust/passes.h"
#include "adjust/passio.h"
#include "adjust/xtrm.h"
#include "filters/bias.h"
#include "filters/hender.h"
#include "filters/msr.h"
#include "filters/sfilt.h"
#include "filters/shrink.h"
#include "filters/srsops.h"
#include "filters/stests.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "store/getrev.h"
#include "store/ssrit.h"
#include "tables/charts.h"
#include "tables/save.h"
#include "tables/special.h"
#include "tables/table.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The series of the pass, each written before it is read in every call:
// the prior factors as they were at entry (sp2), the seasonal factors
// before user seasonal factors or shrinkage (stslnt), the seasonal
// differences of a pseudo-additive adjustment (stsb), the adjusted series
// and the trend with the constant removed (stcipc, stc2pc), the irregular
// with the outliers put back (sti2), the combined adjustment factors D 16
// (ststd), the forcing target (stbase), the forcing factors (frcfac), a
// work series (temp2), the bias factors (biasfc) and the marks of the trend
// check (trnchr).
srs840 sp2, stslnt, stsb, stcipc, stc2pc, sti2, ststd, stbase, frcfac, temp2, biasfc;
farr<char, 1, nobsmx> trnchr;

// A table of pass 3 wrapped in the markers of a table code (accessible
// output and a printed table only).
struct codmrk {
  i32 code;
  bool on;
  codmrk(i32 c, bool lprt) : code(c), on(rote.lacces && lprt && !hiddn.lhiddn) {
    if (on) insmrk(units.unout, code, true, false);
  }
  ~codmrk() {
    if (on) insmrk(units.unout, code, false, false);
  }
};

// The final filter choice by the moving seasonality ratio.
void fchoice() {
  const bool lprt = ctbllg.prttab(tc_lnt_asf);
  const bool diag = (hiddn.idgnlv == 0 || hiddn.irev == 4) ? ctbllg.savtab(tc_lnt_asf) : true;
  codmrk m(tc_lnt_asf, lprt);
  sfmsr(lntsrs.sfac, lntsrs.si, foscmn.pos1ob, foscmn.poslob, foscmn.posffc, lprt, diag);
}

// D 8: the SI ratios times the extreme values of the C iteration.
void mkd8() {
  addmul(work3.wrk3, lntsrs.si, mq10.xtrmv, foscmn.pos1ob, foscmn.posffc);
}

// The seasonality tests on D 8.  The stable F-test takes the span; the
// Kruskal-Wallis and moving-seasonality tests take D 8 from the first
// backcast on.  The Kruskal-Wallis test sorts its input: D 8 is rebuilt
// before anything reads it again.
void d8test(bool lprt) {
  const i32 p1 = foscmn.pos1ob, pf = foscmn.posfob, pl = foscmn.poslob, np = optxin.nper;
  {
    keymrk m("lnt.fstable", lprt);
    ftest(work3.wrk3, pf, pl, np, ftd8, lprt);
  }
  {
    keymrk m("lnt.kw", lprt);
    kwtest(work3.wrk3, p1, pl, np, lprt);
  }
  mkd8();
  {
    keymrk m("lnt.fmoving", lprt);
    mstest(work3.wrk3, p1, pl, np, lprt);
  }
  {
    keymrk m("lnt.combft", lprt);
    combft(lprt);
  }
}

// The ends of the history run: whether any of the estimates after the
// seasonal factors, after the adjusted series, is asked for.
bool rvpast10() { return revlog.lrvsa || revlog.lrvch || revlog.lrvtr || revlog.lrvtc; }
bool rvpast11() { return revlog.lrvtr || revlog.lrvtc; }

// A log-additive adjustment takes its series back from logarithms once the
// final seasonal factors are formed: the factors (to nlast), the SI ratios,
// D 8 and the series, with the extreme values as ratios again.  The working
// mode is multiplicative until the factors are done.
void unlog(i32 p1, i32 pe, i32 nlast) {
  optxin.kmode = mdmult;
  antilg(lntsrs.sfac, p1, nlast);
  antilg(lntsrs.si, p1, pe);
  antilg(work3.wrk3, p1, pe);
  antilg(orisrs.orig, p1, pe);
  divsub(mq10.xtrmv, work3.wrk3, lntsrs.si, p1, pe);
}

// The final trend has the level shifts or the temporary prior factors put
// back.
bool p3tls() {
  return (lntadj.adjls == 1 && !lntadj.finls) || (priusr.ntmp >= 1 && pradj.tmptrd);
}

// The final trend, with them where they are put back.
const srs840& p3trf() { return p3tls() ? lntsrs.trendls : lntsrs.trend; }

// What the steps of the pass share: the positions, the values fixed at
// entry, the save ranges and what the steps find for the later ones.
struct pt3 : pspan {
  double base = 0.0;
  bool ldiag = false, lcnst = false, lsea = false, lpsu = false, lhist = false;
  i32 q1 = 0, q2 = 0;  // the save range of the tables that are not seasonal factors
  i32 nlast = 0, f1 = 0, f2 = 0;  // the factors' end, the save range of the seasonal tables
  bool lpct = false, lgraf = false;
  bool lpos = true;  // the final trend holds no non-positive value
  bool lcal = false;  // the series are adjusted for calendar effects
};

// The filter choice, D 8 and its seasonality tests, the extreme SI ratios
// replaced under calendar sigma, D 8.B, D 9 and D 9.A.
void p3d8(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const double base = r.base;
  const bool ldiag = r.ldiag, lsea = r.lsea, lgraf = r.lgraf;
  // 1. Filter choice, first chance.
  if (lsea && cxtrm.kcsig < 2) fchoice();
  // 2. D 8.
  mkd8();
  tout(work3.wrk3, pf, pl, 8, 1, 1, tc_lnt_d8, lgraf);
  // 3. The seasonality tests on D 8.
  if (hiddn.lhiddn || optxin.keaston == 1) {
    if (hiddn.issap == 2) d8test(false);
  } else {
    const bool lprt = ctbllg.prttab(tc_lnt_d8f);
    if (lprt) table(work3.wrk3, 0, 0, 8, 2, 0, fvec<const double>(), tc_lnt_d8f);
    d8test(lprt);
  }
  // 4. Extreme SI ratios replaced under calendar sigma, then the filter
  // choice, second chance.
  if (cxtrm.kcsig >= 2) {
    cpsrs(lntsrs.si, work3.wrk3, p1, pl);
    replac(lntsrs.si, work.wrk, cxtrm.xwt, p1, pl, np);
    if (lsea) fchoice();
  }
  // 5. D 8.B.
  {
    const bool lprt = ctbllg.prttab(tc_lnt_d8b), lsav = ctbllg.savtab(tc_lnt_d8b);
    if (lprt || lsav || (hiddn.idgnlv >= 1 && ldiag))
      prtd8b(work3.wrk3, cxtrm.xwt, pf, pl, tc_lnt_d8b, lprt, lsav, lgraf);
  }
  // 6. D 9: the replaced SI ratios.
  for (i32 t = p1; t <= pe; ++t) {
    work.wrk(t) = dpeq(mq10.xtrmv(t), base) ? xmiss : lntsrs.si(t);
    lntsrs.trendls(t) = base;
  }
  tout(work.wrk, pf, pl, 9, 1, 5, tc_lnt_d9, lgraf);
  // 7. D 9.A.
  if (optxin.keaston != 1 && lsea) {
    // prtd9a prints the table under its own heading
    const bool lprt = ctbllg.prttab(tc_lnt_d9a);
    if (hiddn.idgnlv >= 1 || lprt) {
      keymrk m("lnt.d9a.table", lprt);
      prtd9a(lprt);
    }
  }
}

// The factors projected one year ahead, and the save range of the
// seasonal tables.
void p3span(pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const bool lsea = r.lsea;
  // 8. The factors projected one year ahead, and the save range of the
  // seasonal tables.
  r.nlast = lastps(pe + np);
  const i32 nlast = r.nlast;
  if (lsea) forcst(lntsrs.sfac, p1, pe, nlast, np, 1, 0.5, 1.0);
  r.f1 = ctbllg.lapbct ? p1 : pf;
  r.f2 = pl;
  if (ctbllg.lapfct) r.f2 = fctcmn.nfcst >= 1 ? pe : lastps(pl + np);
  r.lpct = optxin.kmodus != mdadd;
}

// D 10 of an adjustment without seasonal factors: the neutral factors,
// with the user seasonal factors, saved.
void p3d10n(const pt3& r) {
  const i32 p1 = r.p1, pe = r.pe, np = r.np, nlast = r.nlast, f1 = r.f1, f2 = r.f2;
  const double base = r.base;
  const bool lpct = r.lpct, lgraf = r.lgraf;
  bool lkept = false;  // stslnt holds the factors before the user ones
  const bool lusea = lntadj.adjsea == 1;
  cpsrs(lntsrs.sadj, orisrs.orig, p1, pe);
  setsrs(lntsrs.sfac, base, p1, nlast);
  // the neutral factors of a log-additive trend adjustment are ratios of
  // 1.0 too, and its series leave the logarithms here as in the other
  // types (the trend below is still that of the logged series)
  if (optxin.kmode == mdlogadd) unlog(p1, pe, nlast);
  if (lusea || ctbllg.savtab(tc_lnt_ars)) {
    cpsrs(stslnt, lntsrs.sfac, p1, nlast);
    lkept = true;
    addmul(lntsrs.sfac, lntsrs.sfac, lntfac.fsea, p1, nlast);
    if (lntmsc.censea) vsfc(lntsrs.sfac, p1, nlast, np, optxin.ksfper);
  }
  if (ctbllg.savtab(tc_lnt_d10)) punch(lntsrs.sfac, f1, f2, tc_lnt_d10, false, false);
  if (ctbllg.savtab(tc_lnt_psf)) punch(lntsrs.sfac, f1, f2, tc_lnt_psf, false, lpct);
  if (lgraf) punch(lntsrs.sfac, f1, f2, tc_lnt_d10, true, false);
  if (lkept && ctbllg.savtab(tc_lnt_ars)) punch(stslnt, f1, f2, tc_lnt_ars, false, false);
  optxin.kmode = optxin.kmodus;
}

// The final seasonal factors D 10, with the user or shrunk factors and
// their tables; false when a history run ends here.
bool p3d10(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const i32 nlast = r.nlast, f1 = r.f1, f2 = r.f2;
  const bool lpsu = r.lpsu, lhist = r.lhist, lpct = r.lpct, lgraf = r.lgraf;
  bool lkept = false;  // stslnt holds the factors before the user or shrunk ones
  const bool lusea = lntadj.adjsea == 1;
  if (lpsu)
    psuadj(lntsrs.sadj, orisrs.orig, lntsrs.sfac, lntsrs.trend, p1, pe);
  else
    divsub(lntsrs.sadj, orisrs.orig, lntsrs.sfac, p1, pe);
  if (optxin.kmode == mdlogadd) unlog(p1, pe, nlast);
  if (lusea && !lpsu) {
    cpsrs(stslnt, lntsrs.sfac, p1, nlast);
    lkept = true;
    addmul(lntsrs.sfac, lntsrs.sfac, lntfac.fsea, p1, nlast);
    if (lntmsc.censea) vsfc(lntsrs.sfac, p1, nlast, np, optxin.ksfper);
  }
  if (optxin.kshrnk >= 1) {
    if (!lkept) cpsrs(stslnt, lntsrs.sfac, p1, nlast);
    shrink(lntsrs.si, lntsrs.sfac, optxin.ksfcur, optxin.kshrnk, optxin.kmode, np);
  }
  if (ctbllg.prttab(tc_lnt_d10) || ctbllg.prttab(tc_lnt_psf))
    table(lntsrs.sfac, pf, pl, 10, 1, 1, fvec<const double>(), tc_lnt_d10);
  if (ctbllg.savtab(tc_lnt_d10)) punch(lntsrs.sfac, f1, f2, tc_lnt_d10, false, false);
  if (ctbllg.savtab(tc_lnt_psf)) punch(lntsrs.sfac, f1, f2, tc_lnt_psf, false, lpct);
  if (lgraf) punch(lntsrs.sfac, f1, f2, tc_lnt_d10, true, false);
  if (ctbllg.prttab(tc_lnt_sfp) && optxin.keaston != 1)
    lntplt(lntsrs.sfac, lntsrs.sfac, pf, lastps(pl + np), tc_lnt_sfp, 0, lpct, 1, 1);
  if (hiddn.issap == 2) ssrit(lntsrs.sfac, pf, pl, 2);
  if (lhist && revlog.lrvsf) {
    getrev(lntsrs.sfac, pl, optxin.kmode, 0, np, mq11.icmptp, mq11.icmpst);
    if (!rvpast10()) return false;
  }
  if (lusea && !lpsu) {
    tout(stslnt, pf, pl, 10, 1, 1, tc_lnt_ars, false);
  } else if (lpsu) {
    for (i32 t = p1; t <= nlast; ++t) stsb(t) = (lntsrs.sfac(t) - 1.0) * lntsrs.trend(t);
    tprt(stsb, pf, pl, 10, 2, 1, tc_lnt_fsd);
    if (ctbllg.savtab(tc_lnt_fsd)) punch(stsb, f1, f2, tc_lnt_fsd, false, false);
  }
  if (optxin.kshrnk >= 1 && (ctbllg.prttab(tc_lnt_sns) || ctbllg.savtab(tc_lnt_sns))) {
    optxin.kshrnk = 2 - optxin.kshrnk;
    tprt(stslnt, pf, pl, 10, 1, 1, tc_lnt_sns);
    optxin.kshrnk += 2;
    if (ctbllg.savtab(tc_lnt_sns)) punch(stslnt, f1, f2, tc_lnt_sns, false, false);
  }
  optxin.kmode = optxin.kmodus;
  return true;
}

// 10. The final trend, D 12, checked for non-positive values.
void p3d12(pt3& r) {
  const i32 p1 = r.p1, pe = r.pe, np = r.np;
  const bool ldiag = r.ldiag;
  // The summary type filters the series itself; a log-additive adjustment
  // takes the trend of the logged series, as of its adjusted series in the
  // other types, and brings it back from the logarithms below.
  if (optxin.kadtyp == atsumm) {
    cpsrs(lntsrs.sadj, orisrs.orig, p1, pe);
    if (optxin.kmode == mdlogadd) logar(lntsrs.sadj, p1, pe);
  }
  vtc(lntsrs.trend, lntsrs.sadj);
  if (optxin.ntrnd == 0 && hiddn.idgnlv >= 1 && ldiag) {
    fline v;
    v.i(3, optxin.nhend);
    dgnkey("finaltrendma", v.c_str());
  }
  if (optxin.kmode == mdlogadd) {
    antilg(lntsrs.trend, p1, pe);
    trbias(lntsrs.trend, lntsrs.sfac, lntsrs.irr, p1, pe, biasfc, np);
    optxin.kmode = mdmult;
  }
  r.lpos = true;
  if (optxin.kmode == mdmult) {
    bool lfcst = false;
    chktrn(lntsrs.trend, optxin.kiter, 12, trnchr.view(), lfcst, r.lpos);
  }
}

// The final adjusted series D 11 and the irregular D 13, with the combined
// adjustment factors D 16 and the calendar, prior and outlier effects.
void p3d11(pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pe = r.pe, nlast = r.nlast;
  const bool lpsu = r.lpsu;
  // 11. The final adjusted series, D 11, and the irregular, D 13.
  if (optxin.kadtyp == attrnd)
    cpsrs(lntsrs.sadj, inpt1.ori, p1, pe);
  else if (lpsu)
    psuadj(lntsrs.sadj, inpt1.ori, lntsrs.sfac, lntsrs.trend, p1, pe);
  else
    divsub(lntsrs.sadj, inpt1.ori, lntsrs.sfac, p1, pe);
  cpsrs(ststd, lntsrs.sfac, p1, nlast);
  const bool holest = optxin.keaston == 2 || (hiddn.ixreg >= 1 && lxropt.axrhol) ||
                      lntadj.adjhol == 1;
  if (!lntadj.adjxhl && holest) {
    if (!cxrum.umgot) {
      divsub(lntfac.fcal, lntfac.fcal, lntfac.fhol, p1, nlast);
    } else {
      setsrs(lntfac.fcal, neutrl(), p1, nlast);
      if (lntadj.adjtd == 1)
        addmul(lntfac.fcal, lntfac.fcal, lntfac.ftd, p1, nlast);
      else if (optxin.kpritd >= 1)
        addmul(lntfac.fcal, lntfac.fcal, lntfac.fprior, p1, nlast);
    }
  }
  r.lcal = lntadj.adjtd == 1 || (hiddn.ixreg >= 1 && lxropt.axrtd) ||
                  (hiddn.ixreg >= 1 && lxropt.axrhol && lntadj.adjxhl) ||
                  lntadj.adjhol == 1 || optxin.kpritd >= 1;
  if (r.lcal) {
    if (optxin.kadtyp == atsa || optxin.kadtyp == attrnd)
      divsub(lntsrs.sadj, lntsrs.sadj, lntfac.fcal, p1, pe);
    addmul(ststd, ststd, lntfac.fcal, p1, nlast);
  }
  if (priusr.nprm >= 1 || pradj.adjtyp >= 2) {
    rmpadj(lntsrs.sadj, inpt1.prifac, pf, pe, optxin.kmode);
    // the length-of-period factors are combined adjustment factors too
    if (pradj.adjtyp >= 2) {
      makadj(temp2, optxin.kmode);
      for (i32 t = pf; t <= pe; ++t) {
        const double lom = optxin.kmode == mdadd ? inpt1.prifac(t) - temp2(t)
                                                 : inpt1.prifac(t) / temp2(t);
        ststd(t) = optxin.kmode == mdadd ? ststd(t) + lom : ststd(t) * lom;
      }
    }
  }
  divsub(lntsrs.irr, lntsrs.sadj, lntsrs.trend, p1, pe);
  if (lntadj.finao && numotl.nao > 0) divsub(lntsrs.sadj, lntsrs.sadj, lntfac.fao, p1, pe);
  if (lntadj.finls && numotl.nls > 0) divsub(lntsrs.sadj, lntsrs.sadj, lntfac.fls, p1, pe);
  if (lntadj.fintc && numotl.ntc > 0) divsub(lntsrs.sadj, lntsrs.sadj, lntfac.ftc, p1, pe);
  if (lntadj.finusr) divsub(lntsrs.sadj, lntsrs.sadj, lntfac.fusr, p1, pe);
  if (lntadj.adjls == 1 && numotl.nls > 0) divsub(lntsrs.irr, lntsrs.irr, lntfac.fls, p1, pe);
  if (lntadj.adjao == 1 && numotl.nao > 0) divsub(lntsrs.irr, lntsrs.irr, lntfac.fao, p1, pe);
  if (lntadj.adjtc == 1 && numotl.ntc > 0) divsub(lntsrs.irr, lntsrs.irr, lntfac.ftc, p1, pe);
  if (lntadj.adjusr == 1) divsub(lntsrs.irr, lntsrs.irr, lntfac.fusr, p1, pe);
  if (priusr.ntmp >= 1) {
    const i32 s0 = priusr.tmpapl + prioff();
    for (i32 t = pf; t <= pe && s0 + t - pf <= padmx; ++t) {
      if (s0 + t - pf < 1) continue;
      const double f = upradj.tmpfac(s0 + t - pf);
      lntsrs.sadj(t) = optxin.kmode == mdadd ? lntsrs.sadj(t) - f : lntsrs.sadj(t) / f;
    }
  }
}

// Table D 11, its residual seasonality test and the series without the
// constant.
void p3d11t(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const bool ldiag = r.ldiag, lcnst = r.lcnst, lgraf = r.lgraf;
  // 12. Table D 11, the residual seasonality test, the series without the
  // constant.
  tout(lntsrs.sadj, pf, pl, 11, 1, 2, tc_lnt_d11, lgraf);
  // the copy the indirect adjustment of a composite puts back
  cpsrs(kcser.kcsr, lntsrs.sadj, p1, pe);
  {
    const bool lprt = ctbllg.prttab(tc_lnt_rsf);
    codmrk m(tc_lnt_rsf, lprt);
    ftest(lntsrs.sadj, pf, pl, np, ftres, lprt);
  }
  if (lcnst) {
    bool lneg = false;
    for (i32 t = p1; t <= pe; ++t) {
      double v = lntsrs.sadj(t);
      if (!dpeq(v, xmiss)) {
        v -= adjcmn.cnstnt;
        if (optxin.kmode != mdadd && v <= 0.0) {
          lneg = true;
          if (frccmn.kfrc > 0) v = 0.0;
        }
      }
      stcipc(t) = v;
    }
    tout(stcipc, pf, pl, 11, 3, 2, tc_lnt_sac, lgraf);
    if (lneg && ldiag) {
      const i32 uo = units.unout, ue = units.unerr;
      writln("NOTE: Negative values were created in the seasonally adjusted series when ", uo, ue,
             true);
      writln("      removing the temporary constant.", uo, ue, false);
      if (frccmn.kfrc > 0) {
        writln("      Negative values in the seasonally adjusted series were replaced by ", uo,
               ue, false);
        writln("      zero before forcing annual totals.", uo, ue, false);
      }
    }
  }
}

// The ends of the sliding spans and of the history runs: false when the
// run ends here.
bool p3ends(const pt3& r) {
  const i32 pf = r.pf, pl = r.pl, np = r.np;
  const bool lhist = r.lhist;
  // 13. The ends of the sliding spans and of the history runs.
  const bool lfrc = frccmn.kfrc > 0;
  if (hiddn.issap == 2 && !lfrc && !frccmn.lrnd) {
    ssrit(lntsrs.sadj, pf, pl, 3);
    return false;
  }
  if (lhist && (revlog.lrvsa || revlog.lrvch) && !lfrc) {
    getrev(lntsrs.sadj, pl, optxin.kmode, 1, np, mq11.icmptp, mq11.icmpst);
    if (!rvpast11()) return false;
  }
  return true;
}

// The adjusted series with forecasts and its chart, the forcing of the
// yearly totals and the rounding.
void p3frc(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const bool ldiag = r.ldiag, lhist = r.lhist, lgraf = r.lgraf;
  // 14. The adjusted series with forecasts, and its chart.
  if (fctcmn.nfcst >= 1) tout(lntsrs.sadj, pl + 1, pe, 11, 1, 2, tc_lnt_saf, false);
  if (ctbllg.prttab(tc_lnt_sap)) lntplt(lntsrs.sadj, lntsrs.sadj, pf, pl, tc_lnt_sap, 0, false, 1, 1);
  // 15. Forcing of the yearly totals.
  cpsrs(adxser.frcsa, lntsrs.sadj, p1, pe);
  if (frccmn.kfrc > 0) {
    switch (frccmn.kfrtgt) {
      case 1: cpsrs(stbase, orisrs.oricd, p1, pe); break;
      case 2: cpsrs(stbase, orisrs.oripp, p1, pe); break;
      case 3: divsub(stbase, orisrs.oripp, lntfac.fcal, p1, pe); break;
      default: cpsrs(stbase, inpt1.ori, p1, pe); break;
    }
    forcsa(stbase, lntsrs.sadj, adxser.frcsa, frcfac, ldiag);
    // the heading of the forced series names the method, either one
    tout(adxser.frcsa, pf, pl, 11, 2, 2, tc_force_saa, lgraf);
    ftest(adxser.frcsa, pf, pl, np, ftres, ctbllg.prttab(tc_force_saa));
    tout(frcfac, pf, pl, 11, 6, 1, tc_force_ffc, lgraf);
    // a sliding span compares the forced series unless it is rounded next
    if (hiddn.issap == 2 && !frccmn.lrnd) ssrit(adxser.frcsa, pf, pl, 3);
  }
  // 16. Rounding.
  if (frccmn.lrnd) {
    bool ok = true;
    rndsa(adxser.frcsa, adxser.rndsa, pf, pl, ok);
    if (ok) {
      tout(adxser.rndsa, pf, pl, 11, 3, 2, tc_force_rnd, lgraf);
      ftest(adxser.rndsa, pf, pl, np, ftres, ctbllg.prttab(tc_force_rnd));
      if (hiddn.issap == 2) ssrit(adxser.rndsa, pf, pl, 3);
      if (lhist) getrev(adxser.rndsa, pl, optxin.kmode, 1, np, mq11.icmptp, mq11.icmpst);
    } else {
      // a rounding that could not keep the totals is switched off, so that
      // no table shows it
      frccmn.lrnd = false;
    }
  }
}

// The final trend D 12 and its tables, with level shifts or temporary prior
// factors put back; false when a history run ends here.
bool p3d12t(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np, q1 = r.q1, q2 = r.q2;
  const bool lcnst = r.lcnst, lhist = r.lhist, lgraf = r.lgraf, lpos = r.lpos;
  // 17. The final trend, with level shifts or temporary prior factors put
  // back.
  const bool ltls = p3tls();
  const srs840& trfin = p3trf();
  if (ltls) {
    cpsrs(lntsrs.trendls, lntsrs.trend, p1, pe);
    if (lntadj.adjls == 1 && !lntadj.finls) addmul(lntsrs.trendls, lntsrs.trendls, lntfac.fls, p1, pe);
    if (priusr.ntmp >= 1 && pradj.tmptrd) {
      const i32 s0 = priusr.tmpapl + prioff();
      for (i32 t = pf; t <= pe && s0 + t - pf <= padmx; ++t) {
        if (s0 + t - pf < 1) continue;
        const double f = upradj.tmpfac(s0 + t - pf);
        lntsrs.trendls(t) = optxin.kmode == mdadd ? lntsrs.trendls(t) + f : lntsrs.trendls(t) * f;
      }
    }
  }
  if (ctbllg.prttab(tc_lnt_d12)) {
    if (!lpos)
      prttrn(trfin, trnchr, pf, pl, 12, tc_lnt_d12);
    else
      table(trfin, pf, pl, 12, 1, 2, fvec<const double>(), tc_lnt_d12);
  }
  tsav(trfin, q1, q2, tc_lnt_d12, lgraf);
  if (fctcmn.nfcst >= 1) tout(trfin, pl + 1, pe, 12, 1, 2, tc_lnt_trf, false);
  if (ctbllg.prttab(tc_lnt_trp)) lntplt(trfin, trfin, pf, pl, tc_lnt_trp, 0, false, 1, 1);
  if (ltls) tout(lntsrs.trend, pf, pl, 12, 1, 2, tc_lnt_tal, false);
  if (lcnst) {
    for (i32 t = p1; t <= pe; ++t) {
      const double v = trfin(t);
      stc2pc(t) = dpeq(v, xmiss) ? v : v - adjcmn.cnstnt;
    }
    tout(stc2pc, pf, pl, 12, 2, 2, tc_lnt_tac, false);
  }
  if (lhist) {
    const bool lls = lntadj.adjls == 1 && !lntadj.finls;
    getrev(lls ? lntsrs.trendls : lntsrs.trend, pl, optxin.kmode, 2, np, mq11.icmptp,
           mq11.icmpst);
    return false;
  }
  return true;
}

// The bias factors of a log-additive adjustment and the irregular D 13;
// false when an Easter run ends here.
bool p3d13(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, q1 = r.q1, q2 = r.q2;
  const bool lgraf = r.lgraf;
  // 18. The bias factors of a log-additive adjustment.
  if (optxin.kmodus == mdlogadd) tout(biasfc, pf, pl, 12, 3, 1, tc_lnt_bcf, false);
  // 19. The irregular, D 13.
  const bool laotc = lntadj.adjao == 1 || lntadj.adjtc == 1;
  const bool ipct = optxin.kmode != mdadd;
  const srs840& irfin = laotc ? sti2 : lntsrs.irr;
  if (laotc) {
    cpsrs(sti2, lntsrs.irr, p1, pe);
    if (lntadj.adjao == 1) addmul(sti2, sti2, lntfac.fao, p1, pe);
    if (lntadj.adjtc == 1) addmul(sti2, sti2, lntfac.ftc, p1, pe);
  }
  tprt(irfin, pf, pl, 13, 1, 3, tc_lnt_d13);
  tsav(irfin, q1, q2, tc_lnt_d13, lgraf);
  if (ctbllg.savtab(tc_lnt_pir)) punch(irfin, q1, q2, tc_lnt_pir, false, ipct);
  if (ctbllg.prttab(tc_lnt_irp)) lntplt(irfin, irfin, pf, pl, tc_lnt_irp, 0, ipct, 29, 1);
  if (laotc) tout(lntsrs.irr, pf, pl, 13, 2, 3, tc_lnt_iao, false);
  if (optxin.keaston == 1) return false;
  return true;
}

// D 16 and D 18.
void p3d16(const pt3& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, f1 = r.f1, f2 = r.f2;
  const bool lpsu = r.lpsu, lgraf = r.lgraf, lcal = r.lcal;
  // 20. D 16 and D 18.
  const bool ipct = optxin.kmode != mdadd;
  tprt(ststd, pf, pl, 16, 1, 1, tc_lnt_d16);
  tsav(ststd, f1, f2, tc_lnt_d16, lgraf);
  if (ctbllg.savtab(tc_lnt_paf)) punch(ststd, f1, f2, tc_lnt_paf, false, ipct);
  if (lpsu) {
    for (i32 t = p1; t <= pe; ++t) stsb(t) = inpt1.ori(t) - lntsrs.sadj(t);
    tprt(stsb, pf, pl, 10, 2, 1, tc_lnt_fad);
    tsav(stsb, pf, pl, tc_lnt_fad, lgraf);
  }
  if (lcal) {
    tprt(lntfac.fcal, pf, pl, 18, 1, 1, tc_lnt_d18);
    tsav(lntfac.fcal, f1, f2, tc_lnt_d18, lgraf);
  }
}

// The series modified for extremes, for pass 4, and the prior factors as
// they were at entry.
void p3mod(const pt3& r) {
  const srs840& trfin = p3trf();
  const i32 p1 = r.p1, pe = r.pe;
  const bool lcnst = r.lcnst;
  // 21. The series modified for extremes, for pass 4.
  optxin.kiter = 5;
  const double cn = lcnst ? adjcmn.cnstnt : 0.0;
  const double neu = neutrl();
  const bool lprior = pradj.prsta >= 1 && adjcmn.nadj >= 1;
  for (i32 p = p1; p <= pe; ++p) {
    if (cxtrm.xwt(p) > 0.0) {
      adxser.modori(p) = inpt1.ori(p) + cn;
      adxser.modsa(p) = lntsrs.sadj(p) + cn;
      mq5a.modirr(p) = lntsrs.irr(p);
    } else {
      mq5a.modirr(p) = neu;
      adxser.modsa(p) = trfin(p) + cn;
      const double o = inpt1.ori(p) + cn;
      adxser.modori(p) = optxin.kmode == mdadd ? o - lntsrs.irr(p) : o / lntsrs.irr(p);
      if (lprior)
        adxser.modsa(p) = optxin.kmode == mdadd ? adxser.modsa(p) + inpt1.prifac(p)
                                                : adxser.modsa(p) * inpt1.prifac(p);
      if (lntadj.finls)
        adxser.modsa(p) = optxin.kmode == mdadd ? adxser.modsa(p) - lntfac.fls(p)
                                                : adxser.modsa(p) / lntfac.fls(p);
    }
  }
  if (lntadj.adjao == 1) {
    divsub(adxser.modori, adxser.modori, lntfac.fao, p1, pe);
    if (!lntadj.finao) divsub(adxser.modsa, adxser.modsa, lntfac.fao, p1, pe);
  }
  if (lntadj.adjtc == 1) {
    divsub(adxser.modori, adxser.modori, lntfac.ftc, p1, pe);
    if (!lntadj.fintc) divsub(adxser.modsa, adxser.modsa, lntfac.ftc, p1, pe);
  }
  if (lcnst) {
    for (i32 p = p1; p <= pe; ++p) {
      adxser.modori(p) -= cn;
      adxser.modsa(p) -= cn;
    }
  }
  // 22. The prior factors as they were at entry.
  if (lntadj.adjls == 1 || lntadj.adjusr == 1 || lntadj.adjao == 1 || lntadj.adjtc == 1) {
    cpsrs(inpt1.prifac, sp2, 1, nobsmx);
    if (pradj.prsta < 1) pradj.prsta = 1;
  }
}

}  // namespace

void lntpt3(bool lgraf) {
  pt3 r;
  static_cast<pspan&>(r) = passpn();
  r.lgraf = lgraf;
  // Values fixed at entry.
  spnown::forecast_leads(r.pe - r.pl);
  r.base = (optxin.kmode == mdmult) ? 1.0 : 0.0;
  r.ldiag = hiddn.issap < 2 && hiddn.irev < 4 && optxin.keaston != 1;
  r.lcnst = !dpeq(adjcmn.cnstnt, dnotst);
  r.lsea = optxin.kadtyp < attrnd;
  r.lpsu = lntmsc.psuadd;
  r.lhist = hiddn.irev == 4;
  cpsrs(sp2, inpt1.prifac, 1, nobsmx);
  r.q1 = ctbllg.lapbct ? r.p1 : r.pf;
  r.q2 = ctbllg.lapfct ? r.pe : r.pl;
  p3d8(r);
  p3span(r);
  // 9. The final seasonal factors, D 10.
  if (!r.lsea)
    p3d10n(r);
  else if (!p3d10(r))
    return;
  p3d12(r);
  p3d11(r);
  p3d11t(r);
  if (!p3ends(r)) return;
  p3frc(r);
  if (!p3d12t(r)) return;
  if (!p3d13(r)) return;
  p3d16(r);
  p3mod(r);
}

}  // namespace tvka
