// Pass 2 of the Lunet method, first half: the "prioradj:" key, the
// length-of-period factors, the regression-factor tables and the combined
// calendar factors, table B 1, and the series of the iterations (iters.cpp).
#include "adjust/passes.h"
#include "adjust/passio.h"
#include "filters/srsops.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "store/ssrit.h"
#include "tables/charts.h"
#include "tables/table.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The combined outlier factors (A 8) and the length-of-period factors:
// written before they are read in every call (the A 8 factors, computed
// over the span and its forecasts, are cleared first: its saved table may
// reach past them, and must not show another series' factors there).
srs840 dtemp;
srs840 adjtmp;

// Writes the diagnostics key of the prior factors in force.
void prikey(bool ldiag) {
  if (hiddn.idgnlv < 1 || !ldiag) return;
  if (pradj.prsta >= 1 && hiddn.ixreg != 2) {
    ftext<17> s = ftext<17>::blanks();
    i32 n = 0;
    auto put = [&](const char* w) {
      for (const char* c = w; *c != '\0' && n < 17; ++c) s.c[n++] = *c;
    };
    if (pradj.adjtyp == 2) put(" lom");
    if (pradj.adjtyp == 3) put(" loq");
    if (pradj.adjtyp == 4) put(" lpyear");
    for (i32 j = 1; j <= pradj.nprior && j <= pradj.prtype.hi; ++j)
      put(pradj.prtype(j) == 1 ? " temp" : " perm");
    // "prioradj:" and the 17 characters as they stand, the first a blank
    char v[17];
    for (i32 k = 1; k < 17; ++k) v[k - 1] = s.c[k];
    v[16] = '\0';
    dgnkey("prioradj", v);
  } else {
    dgnkey("prioradj", "none");
  }
}

}  // namespace

void lntpt2(bool lmodel, bool ladj, bool lgraf, bool lgraf2) {
  const i32 p1 = foscmn.pos1ob, pf = foscmn.posfob, pl = foscmn.poslob, pe = foscmn.posffc;
  const i32 np = optxin.nper;
  // Values fixed at entry.
  const double base = neutrl();
  optxin.nspobs = pl - pf + 1;
  const i32 kcsig0 = cxtrm.kcsig, kcsig20 = cxtrm.kcsig2;
  const bool ltrans = dpeq(armalm.lam, 0.0) || dpeq(armalm.lam, 1.0);
  const bool ldiag = hiddn.issap < 2 && hiddn.irev < 4 && optxin.keaston != 1;
  const i32 last3 = lastps(fctcmn.nfcst >= np ? pe : pl + np);
  const i32 plast = fctcmn.nfcstx == 0 ? pl : pe - fctcmn.nfcstx;
  const i32 s1 = ctbllg.lapbct ? p1 : pf;
  const i32 s2 = ctbllg.lapfct ? last3 : plast;
  const bool ctot = mq11.icmpst == 3;
  // A factor table: printed over pf .. plast, saved over the save range.
  auto ftab = [&](const srs840& x, i32 itbl, i32 ivar, i32 code) {
    tprt(x, pf, plast, itbl, ivar, 1, code);
    tsav(x, s1, s2, code, lgraf);
  };

  // 1. The prior factors in force.
  prikey(ldiag);

  // 2. Length-of-period factors.
  if (hiddn.ixreg != 2 && pradj.adjtyp >= 2 && ltrans) {
    makadj(adjtmp, optxin.kmode);
    if (!lmodel || numotl.ntd < 1) {
      divsub(orisrs.oricd, orisrs.oricd, inpt1.prifac, p1, last3);
      addmul(orisrs.oricd, orisrs.oricd, adjtmp, p1, last3);
    } else {
      tdlom(orisrs.orig, orisrs.oricd, inpt1.prifac, lntfac.ftd, p1, last3, lntadj.adjtd, adjtmp);
    }
  }

  // 3. Sliding-spans bookkeeping.
  if (hiddn.issap == 2) {
    if (sspcmn.itdss == 1) {
      if (lntadj.adjtd == 1)
        ssrit(lntfac.ftd, pf, pl, 1);
      else
        sspcmn.itdss = lxropt.axrtd ? 1 : 0;
    }
    if (lntadj.adjhol != 1 && !lntadj.adjxhl && sspcmn.iholss == 1 && optxin.keaston == 0)
      sspcmn.iholss = 0;
  }

  // 4. and 5. The regression-factor tables.
  if (ltrans) {
    if (lntadj.adjtd == 1) {
      ftab(lntfac.ftd, 6, 1, tc_regression_td);
      addmul(lntfac.fcal, lntfac.fcal, lntfac.ftd, p1, last3);
    }
    if ((lntadj.adjhol == 1 || (lntadj.adjxhl && numotl.nhol >= 1)) && optxin.keaston != 1 &&
        lmodel && !lxropt.axrhol) {
      ftab(lntfac.fhol, 7, 1, tc_regression_hol);
      addmul(lntfac.fcal, lntfac.fcal, lntfac.fhol, p1, last3);
    }
    const bool rao = lntadj.adjao == 1 || lntadj.finao;
    const bool rls = lntadj.adjls == 1 || lntadj.finls;
    const bool rtc = lntadj.adjtc == 1 || lntadj.fintc;
    const i32 nrem = (rao ? 1 : 0) + (rls ? 1 : 0) + (rtc ? 1 : 0);
    if (nrem >= 1) {
      dtemp.fill(0.0);
      setsrs(dtemp, base, pf, pe);
      if (rao) addmul(dtemp, dtemp, lntfac.fao, pf, pe);
      if (rls) addmul(dtemp, dtemp, lntfac.fls, pf, pe);
      if (rtc) addmul(dtemp, dtemp, lntfac.ftc, pf, pe);
      const i32 one = nrem == 1 ? (rao ? tc_regression_ao : (rls ? tc_regression_ls : tc_regression_tc))
                                : 0;
      if (ctbllg.prttab(tc_regression_otl) || (one != 0 && ctbllg.prttab(one)))
        table(dtemp, pf, plast, 8, 1, 1, fvec<const double>(), tc_regression_otl);
      tsav(dtemp, s1, s2, tc_regression_otl, lgraf);
      if (rao) {
        if (nrem >= 2) tprt(lntfac.fao, pf, pl, 8, 2, 1, tc_regression_ao);
        tsav(lntfac.fao, pf, pl, tc_regression_ao, lgraf);
      }
      if (rls) {
        if (nrem >= 2) tprt(lntfac.fls, pf, pl, 8, 3, 1, tc_regression_ls);
        tsav(lntfac.fls, pf, pl, tc_regression_ls, lgraf);
      }
      if (rtc) {
        if (nrem >= 2) tprt(lntfac.ftc, pf, plast, 8, 4, 1, tc_regression_tc);
        tsav(lntfac.ftc, s1, s2, tc_regression_tc, lgraf);
      }
    }
    if (lntadj.adjusr == 1 || lntadj.finusr) ftab(lntfac.fusr, 9, 1, tc_regression_usr);
    if (lntadj.adjsea == 1) ftab(lntfac.fsea, 10, 1, tc_regression_a10);

    // 6. Combined holiday factors.
    if (!cxrum.umuse) {
      const bool lxh = hiddn.ixreg >= 3 && lxropt.axrhol && !cxrum.umgot;
      const i32 nsrc = (optxin.keaston == 2 ? 1 : 0) + (lxh ? 1 : 0) + (lntadj.adjhol == 1 ? 1 : 0);
      if (nsrc >= 1) {
        const i32 lh = fctcmn.nfcst == 0 ? lastps(pl + np) : pe;
        if (lxh) addmul(lntfac.fhol, lntfac.fhol, lntfac.fchl, p1, lh);
        if (optxin.keaston == 2) addmul(lntfac.fhol, lntfac.fhol, lntfac.fxhol, p1, lh);
        if (nsrc >= 2) tprt(lntfac.fhol, pf, plast, 16, 1, 1, tc_lnt_chl);
        tsav(lntfac.fhol, s1, s2, tc_lnt_chl, lgraf);
      }
    }

    // 7. The calendar-adjusted original.
    if (lntadj.adjtd == 1 || lntadj.adjhol == 1 || optxin.keaston == 2 ||
        (pradj.adjtyp >= 2 && hiddn.ixreg != 2) ||
        (hiddn.ixreg >= 3 && (lxropt.axrtd || lxropt.axrhol))) {
      const i32 c18 = ctot ? tc_composite_cac : tc_series_a18;
      tprt(orisrs.oricd, pf, pl, 18, 1, 2, c18);
      tsav(orisrs.oricd, s1, s2, c18, lgraf);
    }
    // The outlier-adjusted original the regARIMA stage left.
    const i32 c19 = ctot ? tc_composite_oac : tc_series_a19;
    if ((ctbllg.prttab(c19) || ctbllg.savtab(c19) || lgraf) &&
        (lntadj.adjao == 1 || lntadj.adjls == 1 || lntadj.adjtc == 1)) {
      tprt(work.wrk, pf, pl, 19, 1, 2, c19);
      tsav(work.wrk, pf, pl, c19, lgraf);
    }
  }

  // 8. Table B 1.
  optxin.kiter = 2;
  optxin.nsest = 1;
  if (hiddn.ixreg != 2 && optxin.keaston != 1) {
    const i32 cb1 = ctot ? tc_composite_b1 : tc_series_b1;
    const i32 cb1p = ctot ? tc_composite_b1p : tc_series_b1p;
    if (lmodel || pradj.prsta >= 1 || optxin.kpritd >= 1 || optxin.keaston == 2 ||
        hiddn.ixreg >= 3)
      tprt(orisrs.orig, p1, plast, 1, 1, 2, cb1);
    tsav(orisrs.orig, p1, plast, cb1, lgraf);
    if (ctbllg.prttab(cb1p)) lntplt(orisrs.orig, orisrs.orig, p1, pe, cb1p, 0, false, 6, 1);
  }

  // 9. The series of the iterations.
  if (!ladj) return;
  optxin.kmode = optxin.kmodus;
  if (optxin.kmode == mdlogadd) {
    logar(orisrs.orig, p1, pe);
    // A trend adjustment estimates no seasonal factors: the iterations
    // take out the neutral ones, which on the scale of the logarithms are
    // 0.0, not the ratio 1.0 of the reset.
    if (optxin.kadtyp == attrnd) setsrs(lntsrs.sfac, 0.0, p1, pe);
  }
  cpsrs(orisrs.oriprm, orisrs.orig, p1, pe);
  if (optxin.kpritd != 0 && fctcmn.nfcst != 0 && lntadj.adjtd != 1) {
    for (i32 t = pl + 1; t <= pl + np && t <= nobsmx; ++t) inpt1.ori(t) *= lntfac.fprior(t);
  }
  lntitr(lmodel, lgraf, lgraf2, kcsig0, kcsig20, ldiag);
}

}  // namespace tvka
