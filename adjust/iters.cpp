// Pass 2 of the Lunet method, second half: the B, C and D iterations.
//
// Each iteration estimates a trend by the centred 2 x period average, forms
// SI ratios, estimates seasonal factors, adjusts, estimates the trend again
// with a Henderson filter, estimates the seasonal factors again, forms the
// irregular, finds the extreme values and modifies the series for the next
// iteration.  The D iteration stops after its trend and SI ratios: pass 3
// goes on from there.
#include <utility>

#include "adjust/passes.h"
#include "adjust/passio.h"
#include "adjust/xtrm.h"
#include "filters/hender.h"
#include "filters/msr.h"
#include "filters/sfilt.h"
#include "filters/srsops.h"
#include "filters/stests.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "store/loadxr.h"
#include "tables/special.h"
#include "tables/table.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "xreg/xreg.h"

namespace tvka {

namespace {

// The marks of the trend check: written by chktrn before they are read.
farr<char, 1, nobsmx> trnchr;

// The table of iteration k whose B table code is cb.
i32 itcode(i32 cb, i32 k) { return cb + (k - 2); }

// A pseudo-additive adjustment cannot go on at a zero seasonal factor, or
// at a zero centred trend (a run of zeros as long as the period), where its
// SI ratios would be 0 / 0.
[[noreturn]] void psuzro(const char* what) {
  const i32 us = hiddn.lhiddn ? 0 : cstdio.unscr;
  fline l;
  l.a("ERROR: ").a(what).a(" is equal to zero - cannot continue with");
  writln(l.b, us, units.unerr, true, l.n);
  writln("       pseudo-additive seasonal adjustment.", us, units.unerr, false);
  writln("", us, units.unerr, false, 0);
  abend();
}

// The spans and the options every step of an iteration reads.
struct itspan : pspan {
  bool lmodel = false, lgraf = false, lgraf2 = false;
  i32 kcsig0 = 0, kcsig20 = 0;
  bool ldiag = false;
  i32 h = 0;
  i32 a = 0, b = 0, c = 0, d = 0;
  bool exf = false;
  i32 r1 = 0, r2 = 0, bl = 0, bh = 0;
  bool ltrend = false, lsea = false, lpsu = false;
};

// The request of the extreme-value step over the SI ratios of first..last,
// its sigmas over lo..hi.
sireq itsi(const itspan& r, i32 first, i32 last, i32 lo, i32 hi) {
  sireq q;
  q.estimate = optxin.nsest;
  q.first = first;
  q.last = last;
  q.period = r.np;
  q.nfcst = fctcmn.nfcst;
  q.nbcst = fctcmn.nbcst;
  q.kcsig2saved = r.kcsig20;
  q.kcsigsaved = r.kcsig0;
  q.spanfirst = r.pf;
  q.spanlast = r.pl;
  q.adjtype = optxin.kadtyp;
  q.lo = lo;
  q.hi = hi;
  return q;
}

// The centred trend and SI ratios, the stable seasonality test, the first
// seasonal estimate and the preliminary adjustment of iteration k.
void itfirst(const itspan& r, i32 k) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const i32 a = r.a, b = r.b, c = r.c, d = r.d;
  const bool lpsu = r.lpsu, lsea = r.lsea;
  // 1. Centred 2 x period trend and the SI ratios.
  averag(orisrs.orig, lntsrs.trend, p1, pe, 2, np);
  if (lpsu)
    for (i32 t = a; t <= b; ++t)
      if (!(lntsrs.trend(t) > 0.0)) psuzro("Preliminary trend cycle");
  divsub(lntsrs.si, orisrs.orig, lntsrs.trend, a, b);
  // 2. Stable seasonality of the first SI ratios (B 1).
  if (optxin.nsest == 1 && k == 2 && hiddn.ixreg != 2 && optxin.keaston != 1) {
    const bool lprt = ctbllg.prttab(tc_lnt_b1f);
    const bool mrk = rote.lacces && !hiddn.lhiddn && lprt;
    if (mrk) insmrk(units.unout, tc_lnt_b1f, true, false);
    ftest(lntsrs.si, c, d, np, ftb1, lprt);
    if (mrk) insmrk(units.unout, tc_lnt_b1f, false, false);
  }
  // 3. Table ?2.
  {
    const i32 ie = fctcmn.nfcst != 0 ? pl : d;
    tout(lntsrs.trend, c, ie, 2, 1, 2, itcode(tc_lnt_b2, k), false);
  }
  // 4. First seasonal estimate.
  if (k == 2) {
    si(itsi(r, a, b, r.bl, r.bh));
  } else {
    if (lsea) vsfb(lntsrs.sfac, lntsrs.si, a, b, np);
    i32 ib = c, ie = pl;
    if (fctcmn.nfcst == 0) {
      ie = d;
    } else if (fctcmn.nbcst != 0) {
      ib = pf;
    }
    tout(lntsrs.si, ib, ie, 4, 1, 1, itcode(tc_lnt_b4, k), false);
  }
  // 5. The factors extended to the ends by the last year-to-year change.
  forcst(lntsrs.sfac, a, b, pe, np, 1, 1.0, 0.0);
  // 6. Preliminary adjustment.
  if (lpsu) {
    for (i32 t = p1; t <= pe; ++t) {
      if (t >= a && t <= b) {
        lntsrs.sadj(t) = orisrs.orig(t) - (lntsrs.sfac(t) - 1.0) * lntsrs.trend(t);
      } else {
        if (lntsrs.sfac(t) == 0.0) psuzro("Initial seasonal factor");
        lntsrs.sadj(t) = orisrs.orig(t) / lntsrs.sfac(t);
      }
    }
  } else {
    divsub(lntsrs.sadj, orisrs.orig, lntsrs.sfac, p1, pe);
  }
  // 7. Tables ?5 and ?6.
  if (lsea) tout(lntsrs.sfac, pf, pl, 5, 1, 1, itcode(tc_lnt_b5, k), false);
  tout(lntsrs.sadj, pf, pl, 6, 1, 2, itcode(tc_lnt_b6, k), false);
}

// The Henderson trend, checked for non-positive values in the
// multiplicative mode, table ?7 and the SI ratios of the trend.
void ithend(const itspan& r, i32 k) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe;
  optxin.nsest = 2;
  vtc(lntsrs.trend, lntsrs.sadj);
  {
    const i32 c7 = itcode(tc_lnt_b7, k);
    bool lpos = true;
    if (optxin.kmode == mdmult) {
      bool lfcst = false;
      chktrn(lntsrs.trend, k, 7, trnchr.view(), lfcst, lpos);
    }
    if (ctbllg.prttab(c7)) {
      if (!lpos)
        prttrn(lntsrs.trend, trnchr, pf, pl, 7, c7);
      else
        table(lntsrs.trend, pf, pl, 7, 1, 2, fvec<const double>(), c7);
    }
    tsav(lntsrs.trend, pf, pl, c7, false);
  }
  // 9. SI ratios of the Henderson trend.
  divsub(lntsrs.si, orisrs.orig, lntsrs.trend, p1, pe);
}

// The second seasonal estimate, the adjusted series and the irregular of
// iterations B and C, with their tables.
void itsecond(const itspan& r, i32 k) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const bool lsea = r.lsea, ltrend = r.ltrend, lpsu = r.lpsu;
  if (k == 3) {
    if (lsea) {
      vsfa(lntsrs.si, p1, pl, np);
      vsfb(lntsrs.sfac, lntsrs.si, p1, pe, np);
    }
    tout(lntsrs.si, pf, pl, 9, 1, 1, tc_lnt_c9, false);
  } else {
    si(itsi(r, p1, pe, r.r1, r.r2));
  }
  // 11. The adjusted series and the irregular of the iteration.
  if (ltrend)
    cpsrs(lntsrs.sadj, orisrs.oriprm, p1, pe);
  else if (lpsu)
    psuadj(lntsrs.sadj, orisrs.oriprm, lntsrs.sfac, lntsrs.trend, p1, pe);
  else
    divsub(lntsrs.sadj, orisrs.oriprm, lntsrs.sfac, p1, pe);
  divsub(lntsrs.irr, lntsrs.sadj, lntsrs.trend, p1, pe);
  // 12. Tables ?10, ?11, ?13.
  if (lsea) tout(lntsrs.sfac, pf, pl, 10, 1, 1, itcode(tc_lnt_b10, k), false);
  tout(lntsrs.sadj, pf, pl, 11, 1, 2, itcode(tc_lnt_b11, k), false);
  tout(lntsrs.irr, pf, pl, 13, 1, 3, itcode(tc_lnt_b13, k), false, std::as_const(cxtrm.sigyr).view());
}

// 13. The irregular-component regression: false when the iterations
// end here; skipcs when the calendar sigma test is skipped.
bool itxreg(const itspan& r, i32 k, bool& skipcs) {
  if (!(hiddn.ixreg == 1 || hiddn.ixreg == 2)) return true;
  const bool lwithin = hiddn.ixreg == 1;
  // within the iterations the irregular-regression model takes the
  // place of the regARIMA model while it is estimated
  if (lwithin) loadxr(false);
  i32 kpr = optxin.kpritd;
  lntmdl(lntsrs.irr, optxin.kmode, optxin.kmodus, lntmsc.psuadd, optxin.kiter, kpr,
         tdtyp.mtype, tdtyp.ktdtyp, r.lgraf2);
  optxin.kpritd = kpr;
  if (lwithin) {
    loadxr(true);
    if (r.lmodel) {
      bool lm = r.lmodel, ladj = false, lxr = false;
      restor(lm, ladj, lxr);
    }
  }
  if (hiddn.ixreg == 2 && optxin.keaston == 0 && k == 3) return false;
  if (cxropt.ixhol == 0 && cxropt.ixtd == 0 && cxropt.ixstk == 0) {
    if (k == 2) {
      spnown::xreg_suspend();
      if (hiddn.ixreg == -2) return false;
    } else {
      skipcs = true;
    }
  }
  return true;
}

// The calendar sigma, the extreme-value weights, the calendar sigmas'
// keys and the combined calendar factors of the irregular regression.
void itxtrm(const itspan& r, i32 k, bool skipcs) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np;
  const i32 r1 = r.r1, r2 = r.r2, kcsig20 = r.kcsig20, kcsig0 = r.kcsig0;
  const bool lgraf = r.lgraf, ldiag = r.ldiag;
  // 14. Calendar sigma by the Cochran test, iteration B.
  if (!skipcs && k == 2 && cxtrm.kcsig < 4) {
    i32 result = 0;
    vtest(lntsrs.irr, result, p1, pl);
    entsch(kcsig20, kcsig0, cxtrm.kcsig2, cxtrm.kcsig, result);
  }
  // 15. Extreme-value weights and table ?17.
  xtrm(lntsrs.irr, p1, pe, r1, r2);
  {
    const i32 c17 = itcode(tc_lnt_b17, k);
    if (hiddn.ixreg != 2 || k == 2) {
      if (cxtrm.kcsig == 0)
        tprt(cxtrm.xwt, pf, pl, 17, 1, 4, c17, std::as_const(cxtrm.sigyr).view());
      else
        tprt(cxtrm.xwt, pf, pl, 17, 1, 5, c17);
    }
    tsav(cxtrm.xwt, pf, pl, c17, k == 3 && lgraf);
  }
  // 16. The calendar sigmas of iteration C.
  if (k == 3 && hiddn.idgnlv >= 1 && ldiag && cxtrm.kcsig >= 1 && hiddn.ixreg != 2 &&
      optxin.keaston != 1) {
    for (i32 i = 1; i <= np && i <= cxtrm.sigper.hi; ++i) {
      fline key, v;
      key.a("calendarsigma.").i(2, i);
      if (key.b[key.n - 2] == ' ') key.b[key.n - 2] = '0';
      v.fk(10, 2, cxtrm.sigper(i));
      dgnkey(key.c_str(), v.c_str());
    }
  }
  // 17. The combined trading-day and calendar factors of the irregular
  // regression.
  if (lxropt.axrtd && optxin.kpritd == 4) {
    const bool app = ctbllg.lapfct || ctbllg.lapbct;
    const i32 last3 = fctcmn.nfcst >= np ? pe : (pl + np > nobsmx ? nobsmx : pl + np);
    const i32 plast = fctcmn.nfcstx == 0 ? pl : pe - fctcmn.nfcstx;
    const i32 s1 = app ? (ctbllg.lapbct ? p1 : pf) : pf;
    const i32 s2 = app ? (ctbllg.lapfct ? last3 : plast) : pl;
    const i32 c18 = itcode(tc_lntregression_b18, k);
    tprt(lntfac.ftd, pf, pl, 18, 1, 1, c18, std::as_const(cxropt.dlywt).view());
    tsav(lntfac.ftd, s1, s2, c18, k == 3 && lgraf);
    if (lxropt.axrhol) {
      const i32 ccc = itcode(tc_lntregression_bcc, k);
      tprt(lntfac.fcal, pf, pl, 22, 2, 1, ccc);
      tsav(lntfac.fcal, s1, s2, ccc, k == 3 && lgraf);
    }
  }
}

// The extreme values, the series of the next iteration modified for them,
// table ?20 and the next iteration's table 1.
void itnext(const itspan& r, i32 k) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe;
  const bool ltrend = r.ltrend, lpsu = r.lpsu, lgraf = r.lgraf;
  // 19. The extreme values.
  if (optxin.kmode == mdmult) {
    // A value of full weight is no extreme: exactly 1.  Through the
    // general form an irregular far below 1 would cancel to 0 / 0 or I / 0
    // there, and the next iteration's table 1 would be 0 or not a number.
    for (i32 t = p1; t <= pe; ++t) {
      const double i = lntsrs.irr(t), w = cxtrm.xwt(t);
      mq10.xtrmv(t) = w == 1.0 ? 1.0 : i / (1.0 + (i - 1.0) * w);
    }
  } else {
    for (i32 t = p1; t <= pe; ++t) mq10.xtrmv(t) = (1.0 - cxtrm.xwt(t)) * lntsrs.irr(t);
  }
  // 20. The series of the next iteration.
  const bool lxrcal = lxropt.axrtd || lxropt.axrhol;
  if (lxrcal && (hiddn.ixreg == 1 || hiddn.ixreg == 2)) {
    cpsrs(orisrs.orig, inpt1.ori, p1, pe);
    const i32 kmsave = optxin.kmode;
    if (optxin.kmode == mdlogadd) optxin.kmode = mdmult;
    if (lntadj.adjls == 1) divsub(orisrs.orig, orisrs.orig, lntfac.fls, p1, pe);
    if (lntadj.adjao == 1) divsub(orisrs.orig, orisrs.orig, lntfac.fao, p1, pe);
    if (lntadj.adjtc == 1) divsub(orisrs.orig, orisrs.orig, lntfac.ftc, p1, pe);
    if (lntadj.adjsea == 1) divsub(orisrs.orig, orisrs.orig, lntfac.fsea, p1, pe);
    if (lntadj.adjusr == 1) divsub(orisrs.orig, orisrs.orig, lntfac.fusr, p1, pe);
    if (pradj.prsta >= 1) divsub(orisrs.orig, orisrs.orig, inpt1.prifac, pf, pl);
    if (lntadj.adjtd == 1 || lxropt.axrtd || lntadj.adjhol == 1 || optxin.keaston >= 2 ||
        lxropt.axrhol || optxin.kpritd >= 1) {
      for (i32 t = p1; t <= pe; ++t) {
        if (lpsu && ltrend)
          orisrs.orig(t) = lntsrs.irr(t) / lntfac.fcal(t) * lntsrs.trend(t);
        else if (lpsu)
          orisrs.orig(t) =
              (lntsrs.irr(t) / lntfac.fcal(t) + lntsrs.sfac(t) - 1.0) * lntsrs.trend(t);
      }
      if (!lpsu) divsub(orisrs.orig, orisrs.orig, lntfac.fcal, p1, pe);
    }
    optxin.kmode = kmsave;
    if (optxin.kmodus == mdlogadd) {
      optxin.kmode = mdlogadd;
      logar(orisrs.orig, p1, pe);
    }
    tout(orisrs.orig, pf, pl, 19, 1, 2, itcode(tc_lnt_b19, k), false);
  } else {
    cpsrs(orisrs.orig, orisrs.oriprm, p1, pe);
  }
  // 21. The calendar-adjusted original of the C iteration.
  if (k == 3 && hiddn.ixreg == 1) divsub(orisrs.oricd, inpt1.ori, lntfac.fcal, pf, pl);
  // 22. Modified for extremes.  The irregular over its extreme value is
  // 1 + (I - 1) w; at an irregular of zero (a zero of a pseudo-additive
  // adjustment) that limit, not 0 / 0.
  auto imod = [](i32 t) {
    const double i = lntsrs.irr(t);
    return i == 0.0 ? 1.0 - cxtrm.xwt(t) : i / mq10.xtrmv(t);
  };
  if (lpsu && ltrend) {
    for (i32 t = p1; t <= pe; ++t) orisrs.orig(t) = imod(t) * lntsrs.trend(t);
  } else if (lpsu) {
    for (i32 t = p1; t <= pe; ++t)
      orisrs.orig(t) = (imod(t) + lntsrs.sfac(t) - 1.0) * lntsrs.trend(t);
  } else {
    divsub(orisrs.orig, orisrs.orig, mq10.xtrmv, p1, pe);
  }
  // 23. Table ?20.
  {
    const i32 c20 = itcode(tc_lnt_b20, k);
    tprt(mq10.xtrmv, pf, pl, 20, 1, 3, c20);
    tsav(mq10.xtrmv, pf, pl, c20, k == 3 && lgraf);
  }
  // 24. The next iteration, and its table 1.
  optxin.nsest = 1;
  optxin.kiter = k + 1;
  tout(orisrs.orig, pf, pl, 1, 1, 2, itcode(tc_lnt_c1, k), false);
}

}  // namespace

void lntitr(bool lmodel, bool lgraf, bool lgraf2, i32 kcsig0, i32 kcsig20, bool ldiag) {
  itspan r;
  static_cast<pspan&>(r) = passpn();
  r.lmodel = lmodel;
  r.lgraf = lgraf;
  r.lgraf2 = lgraf2;
  r.kcsig0 = kcsig0;
  r.kcsig20 = kcsig20;
  r.ldiag = ldiag;
  r.h = r.np / 2;
  r.a = r.p1 + r.h;
  r.b = r.pe - r.h;
  r.c = r.pf + r.h;
  r.d = r.pl - r.h;
  r.exf = lntmsc.exfcst;
  r.r1 = r.exf ? r.pf : r.p1;
  r.r2 = r.exf ? r.pl : r.pe;
  r.bl = r.exf ? r.c : r.a;
  r.bh = r.exf ? r.d : r.b;
  r.ltrend = optxin.kadtyp == attrnd;
  r.lsea = optxin.kadtyp < attrnd;
  r.lpsu = lntmsc.psuadd;

  optxin.nsest = 1;
  for (;;) {
    const i32 k = optxin.kiter;
    itfirst(r, k);
    ithend(r, k);
    // 10. Second seasonal estimate; the D iteration ends here.
    if (k == 4) break;
    itsecond(r, k);
    bool skipcs = false;
    if (!itxreg(r, k, skipcs)) break;
    itxtrm(r, k, skipcs);
    // 18. A first pass of the irregular regression ends after C.
    if (hiddn.ixreg == 2 && k == 3 && optxin.keaston != 1) break;
    itnext(r, k);
  }
}

}  // namespace tvka
