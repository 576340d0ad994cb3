// Pass 1 of the Lunet method: missing-value marks, the series of orisrs,
// the transform constant, the prior factors and tables A 1 to A 4P.
#include <cstring>

#include <utility>

#include "adjust/passes.h"
#include "adjust/passio.h"
#include "filters/srsops.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "store/ssrit.h"
#include "tables/charts.h"
#include "tables/save.h"
#include "tables/special.h"
#include "tables/table.h"
#include "tables/titles.h"
#include "tables/tout.h"
#include "util/vecs.h"
#include "xreg/xreg.h"

namespace tvka {

namespace {

// The observations equal to the missing-value code, and the prior
// trading-day factors the series is divided by: written before they are
// read in every call.
farr<bool, 1, nobsmx> mvind;
srs840 stdf;

// Prints a table of pass 1 or 2 over the span: through the table printer
// for a monthly or quarterly series, otherwise in the compact layout of the
// regARIMA side under title, between markers of the table's key followed
// by ".prttbl" with accessible output.
void sptab(const srs840& x, i32 itbl, i32 ivar, i32 ntype, i32 code, const char* title) {
  const i32 pf = foscmn.posfob, pl = foscmn.poslob;
  if (seaper(optxin.nper)) {
    table(x, pf, pl, itbl, ivar, ntype, fvec<const double>(), code);
    return;
  }
  if (hiddn.lhiddn) return;
  ftext<80> key;
  i32 nkey = 0;
  if (rote.lacces) {
    getmrk(code, false, key, nkey);
    std::memcpy(key.c + nkey, ".prttbl", 7);
    nkey += 7;
    insacd(units.unout, key.c, true, nkey);
  }
  ftext<150> ttl;
  ttl.set(title);
  const i32 tlen = ttl.used();
  const i32 nobs = pl - pf + 1;
  prtshd(ttl, tlen, cmdldt.begspn, cmdl.sp, nobs, true);
  prttbl(cmdldt.begspn, cmdl.sp, x.from(pf), nobs, "Data", optxin.ndec, 4);
  if (rote.lacces) insacd(units.unout, key.c, false, nkey);
}

// Puts the missing-value code back at the marked positions of x.
void rstmv(srs840& x, i32 last) {
  if (missvl.missng) setmv(x, mvind, missvl.mvval, foscmn.posfob, last);
}

}  // namespace

void lntpt1(bool lmodel, bool lgraf, bool lgraf2) {
  const bool ctot = mq11.icmpst == 3;
  const i32 ca1 = ctot ? tc_composite_cms : tc_series_a1;
  const i32 ca1p = ctot ? tc_composite_cmp : tc_series_a1p;
  const i32 p1 = foscmn.pos1ob, pf = foscmn.posfob, pl = foscmn.poslob, pe = foscmn.posffc;
  const bool lsea = seaper(optxin.nper);
  // 1. The A tables; pass 1 works on ratios whatever the log-additive mode.
  if (optxin.kmode == mdlogadd) optxin.kmode = mdmult;
  optxin.kiter = 1;
  // 2. Missing values.
  mvind.fill(false);
  if (missvl.missng) {
    for (i32 i = pf; i <= pl; ++i) mvind(i) = dpeq(inpt1.ori(i), missvl.mvval);
  }
  // 3. The series of orisrs.
  spnown::span_from_extension(fctcmn.nfcstx);
  for (i32 k = 0; k < cmdldt.nspobs && pf + k <= nobsmx; ++k) orisrs.orig(pf + k) = inpt1.ori(pf + k);
  for (i32 i = 1; i <= lastps(pl); ++i) {
    orisrs.oripa(i) = inpt1.ori(i);
    orisrs.oripp(i) = inpt1.ori(i);
    orisrs.oricd(i) = inpt1.ori(i);
  }
  for (i32 k = 0; k < armain.nsrsfc && pf + k <= nobsmx; ++k)
    orisrs.oriprm(pf + k) = inpt1.orimv(pf + k);
  // 4. The last position of span and forecasts.
  const i32 last1 = lastps(pf <= 1 ? fctcmn.nspfc : fctcmn.nspfc + pf - 1);
  // 5. The transform constant out of the series.
  const bool lcnst = !dpeq(adjcmn.cnstnt, dnotst);
  if (lcnst) {
    for (i32 i = pf; i <= pe; ++i)
      if (!mvind(i)) inpt1.ori(i) -= adjcmn.cnstnt;
  }
  // 6. What a first pass has already shown.
  const bool lprint = !(optxin.keaston == 2 || hiddn.ixreg == 3);
  // 7. A 1.
  if (ctbllg.prttab(ca1) && lprint) sptab(inpt1.ori, 1, 1, 2, ca1, "Data for regARIMA modeling");
  if (lgraf) punch(inpt1.ori, pf, pl, ca1, true, false);
  if (lprint && ctbllg.savtab(ca1)) punch(inpt1.ori, pf, pl, ca1, false, false);
  if (ctbllg.prttab(ca1p) && lsea && lprint)
    lntplt(inpt1.ori, inpt1.ori, pf, pl, ca1p, 0, false, 6, 1);
  // 8. The constant back in, A 1C.
  if (lcnst) {
    for (i32 i = pf; i <= pe; ++i)
      if (!mvind(i)) inpt1.ori(i) += adjcmn.cnstnt;
    if (ctbllg.prttab(tc_transform_a1c))
      sptab(inpt1.ori, 1, 1, 2, tc_transform_a1c, "Original Series with Constant Added");
    if (lprint && ctbllg.savtab(tc_transform_a1c))
      punch(inpt1.ori, pf, pl, tc_transform_a1c, false, false);
    if (lgraf) punch(inpt1.ori, pf, pl, tc_transform_a1c, true, false);
    if (ctbllg.prttab(tc_transform_acp) && lsea && lprint)
      lntplt(inpt1.ori, inpt1.ori, pf, pl, tc_transform_acp, 0, false, 6, 1);
  }
  // 9. Prior-adjustment factors.
  const bool lprior = pradj.prsta >= 1;
  if (lprior) {
    prtadj(inpt1.prifac, pf, pl, cmdldt.nspobs, lgraf);
    divsub(orisrs.oriprm, orisrs.oriprm, inpt1.prifac, pf, last1);
    if (missvl.missng) {
      setmv(orisrs.oriprm, mvind, missvl.mvval, pf, pl);
      setmv(orisrs.oripa, mvind, missvl.mvval, pf, pl);
      setmv(orisrs.oripp, mvind, missvl.mvval, pf, pl);
    }
  }
  // 10. The factor series reach one year past a span without forecasts.
  const i32 last2 = lastps(pe == pl ? pl + optxin.nper : pe);
  // 11. Preliminary calendar factors of a first pass.
  const bool lxrapp = lxropt.axrtd || lxropt.axrhol;
  precal.lcal = (lxrapp && hiddn.ixreg == 3) || optxin.keaston > 1;
  if (precal.lcal) {
    precal.ser = orisrs.oriprm;
    if (optxin.keaston > 1) addmul(lntfac.fcal, lntfac.fcal, lntfac.fxhol, p1, last2);
    divsub(orisrs.oriprm, orisrs.oriprm, lntfac.fcal, pf, pl);
    rstmv(orisrs.oriprm, pl);
  }
  // 12. A 3 and A 3P before the prior trading-day factors.
  const bool lperm = lprior && priusr.nprm >= 1;
  if (optxin.kpritd != 0 || (lxropt.axrtd && hiddn.ixreg >= 2)) {
    if (ctbllg.prttab(tc_transform_a3) && (lprior || optxin.keaston == 2))
      sptab(orisrs.oriprm, 3, 1, 2, tc_transform_a3,
            "Prior Adjusted Series (Before Prior Calendar Adjustments)");
    if (lprior) tsav(orisrs.oriprm, pf, pl, tc_transform_a3, lgraf);
    if (lperm) {
      if (ctbllg.prttab(tc_transform_a3p))
        sptab(orisrs.oripp, 3, 2, 2, tc_transform_a3p,
              "Prior Adjusted Series (Permanent Prior Factors)");
      tsav(orisrs.oripp, pf, pl, tc_transform_a3p, lgraf);
    }
  }
  // 13. Prior trading-day factors.
  if (optxin.kpritd == 1 && ((lxrapp && hiddn.ixreg == 3) || optxin.keaston < 2)) {
    const i32 n = fctcmn.nextnd + (fctcmn.nfcst == 0 ? cmdl.sp : 0);
    pritd(cxropt.tdprwt, lntfac.fprior, n, cmdl.sp, fctcmn.bgexyr, optxin.kmode, lntmsc.psuadd,
          optxin.kpritd, p1);
    if (lxropt.axrtd) optxin.kpritd += 2;
    tprt(lntfac.fprior, pf, pl, 4, 1, 1, tc_lntregression_a4, std::as_const(cxropt.tdprwt).view());
    const i32 s1 = ctbllg.lapbct ? p1 : pf;
    i32 s2 = pl;
    if (ctbllg.lapfct) s2 = fctcmn.nfcst >= 1 ? pe : lastps(pl + cmdl.sp);
    if (ctbllg.savtab(tc_lntregression_a4)) punch(lntfac.fprior, s1, s2, tc_lntregression_a4, false, false);
    if (lgraf2) punch(lntfac.fprior, s1, s2, tc_lntregression_a4, true, false);
    if (hiddn.issap == 2 && hiddn.ixreg != 2) ssrit(lntfac.fprior, pf, pl, 1);
    for (i32 k = 0; k < fctcmn.nextnd && pf + k <= nobsmx; ++k) stdf(pf + k) = lntfac.fprior(pf + k);
    divsub(orisrs.oriprm, orisrs.oriprm, stdf, pf, last1);
    if (optxin.kpritd == 1) addmul(lntfac.fcal, lntfac.fcal, lntfac.fprior, p1, last2);
    rstmv(orisrs.oriprm, last1);
  }
  // 14. The prior-adjusted series the model sees.
  if (lmodel && (hiddn.ixreg == 0 || hiddn.ixreg == 3) && optxin.keaston != 1) {
    const i32 c3 = optxin.kpritd < 1 ? tc_transform_a3 : tc_transform_a4d;
    if (ctbllg.prttab(c3) && lprior) sptab(orisrs.oriprm, 3, 1, 2, c3, "Prior Adjusted Series");
    tsav(orisrs.oriprm, pf, pl, c3, lgraf);
    if (lperm) {
      const i32 c3p = optxin.kpritd < 1 ? tc_transform_a3p : tc_transform_a4p;
      if (ctbllg.prttab(c3p))
        sptab(orisrs.oripp, 3, 2, 2, c3p, "Prior Adjusted Series (Permanent Prior Factors)");
      tsav(orisrs.oripp, pf, pl, c3p, lgraf);
    }
  }
  // 15. The series pass 2 adjusts.
  cpsrs(orisrs.orig, orisrs.oriprm, pf, pl);
}

}  // namespace tvka
