// Pass 4 of the Lunet method: the E tables, F 1 and the order of F 2 and
// F 3.  For the indirect adjustment of a composite (composite state 4)
// every table takes its indirect code.
#include <utility>

#include "adjust/compos.h"
#include "adjust/passes.h"
#include "adjust/passio.h"
#include "adjust/qstats.h"
#include "filters/sfilt.h"
#include "filters/srsops.h"
#include "filters/stests.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/spec.h"
#include "store/agr.h"
#include "tables/charts.h"
#include "tables/special.h"
#include "tables/table.h"
#include "util/errors.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The yearly ratios of E 4 (rd1, rd2), the robust adjusted series and the
// final ratios (stcirb), the ratios of the charts (xrat) and the
// good-observation flags kept aside while the robust series are formed
// (gudbak), the series of E 8 (e8ser): written before they are read in
// every call (stcirb cleared first, as the saved E 11 reaches past the span
// it is formed over).
srs840 rd1, rd2, stcirb, xrat, e8ser;
farr<bool, 1, nobsmx> gudbak;

// The original, the adjusted series, E 1 and E 2 as they were before the
// outlier and user effects were taken out of them for the summary
// measures: written before they are read in every call.
srs840 orisv, sadjsv, e1sv, e2sv;

// x removed of the factors f over first .. last: a difference in the
// additive mode, otherwise a ratio at the good observations only (a value
// the zero check excluded stays as it is, so no missing code enters the
// changes that end there).
void rmeff(srs840& x, srs840& f, i32 first, i32 last) {
  if (optxin.kmode != mdmult) {
    divsub(x, x, f, first, last);
    return;
  }
  for (i32 t = first; t <= last; ++t)
    if (goodob.lgood(t)) x(t) /= f(t);
}

// Takes the regARIMA outlier and user effects the adjustment applies (code
// 1) out of the original, and for a direct adjustment out of the adjusted
// series, E 1 and E 2, keeping copies: each series loses only the effects
// it still holds (pass 3 took AO and TC out of E 1 and E 2, and the effects
// removed from the final series out of the adjusted series and E 2).  The
// indirect series of a composite carry the components' own treatment, not
// the effects of the total's direct model, and are left as they are.
// Returns whether anything was taken out.
bool rmotl(bool lind, i32 pf, i32 pl) {
  const bool lao = lntadj.adjao == 1, lls = lntadj.adjls == 1, ltc = lntadj.adjtc == 1;
  const bool lusr = lntadj.adjusr == 1;
  if (!lao && !lls && !ltc && !lusr) return false;
  cpsrs(orisv, inpt1.ori, pf, pl);
  if (lao) rmeff(inpt1.ori, lntfac.fao, pf, pl);
  if (lls) rmeff(inpt1.ori, lntfac.fls, pf, pl);
  if (ltc) rmeff(inpt1.ori, lntfac.ftc, pf, pl);
  if (lusr) rmeff(inpt1.ori, lntfac.fusr, pf, pl);
  if (lind) return true;
  cpsrs(sadjsv, lntsrs.sadj, pf, pl);
  cpsrs(e1sv, adxser.modori, pf, pl);
  cpsrs(e2sv, adxser.modsa, pf, pl);
  if (lao && !(lntadj.finao && numotl.nao > 0)) rmeff(lntsrs.sadj, lntfac.fao, pf, pl);
  if (lls && !(lntadj.finls && numotl.nls > 0)) rmeff(lntsrs.sadj, lntfac.fls, pf, pl);
  if (ltc && !(lntadj.fintc && numotl.ntc > 0)) rmeff(lntsrs.sadj, lntfac.ftc, pf, pl);
  if (lusr && !lntadj.finusr) rmeff(lntsrs.sadj, lntfac.fusr, pf, pl);
  if (lls) rmeff(adxser.modori, lntfac.fls, pf, pl);
  if (lusr) rmeff(adxser.modori, lntfac.fusr, pf, pl);
  if (lls && !lntadj.finls) rmeff(adxser.modsa, lntfac.fls, pf, pl);
  if (lusr && !lntadj.finusr) rmeff(adxser.modsa, lntfac.fusr, pf, pl);
  return true;
}

// Puts back what rmotl took out, from its copies (so every value comes back
// exactly).
void putotl(bool lind, i32 pf, i32 pl) {
  cpsrs(inpt1.ori, orisv, pf, pl);
  if (lind) return;
  cpsrs(lntsrs.sadj, sadjsv, pf, pl);
  cpsrs(adxser.modori, e1sv, pf, pl);
  cpsrs(adxser.modsa, e2sv, pf, pl);
}

// What the steps of the pass share: the positions, the composite state and
// the mode.
struct pt4 : pspan {
  i32 st = 0;
  bool lind = false, ladd = false, lcnst = false, lgraf = false;
};

// The percent change of x, its tables under its direct or indirect codes
// (level cd, ci; percent cdp, cip) and its keys (lab).
void p4chg(const pt4& r, srs840& x, i32 itbl, i32 cd, i32 cdp, i32 ci, i32 cip,
           const char* lab) {
  const i32 pf = r.pf, pl = r.pl, st = r.st;
  change(x, work.wrk, pf + 1, pl);
  agrtab a;
  a.first = a.xfirst = pf + 1;
  a.last = a.xlast = pl;
  a.itbl = itbl;
  a.state = st;
  a.cdir = cd;
  a.cdirp = cdp;
  a.cind = ci;
  a.cindp = cip;
  pragr2(work.wrk, a, r.lgraf);
  if (hiddn.idgnlv > 0) svchsd(work.wrk, pf + 1, pl, st, optxin.kmode, lab);
}

// The original against the adjusted series, E 1, E 2 with the residual
// seasonality test, E 3.
void p4e123(const pt4& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np, st = r.st;
  const bool lind = r.lind, lgraf = r.lgraf;
  // 1. The original against the adjusted series.
  {
    const i32 c0 = agrcod(st, tc_lnt_e0, tc_composite_ie0);
    if (c0 != 0 && ctbllg.prttab(c0))
      lntplt(inpt1.orimv, lntsrs.sadj, pf, pl, c0, 0, false, 15, 2);
  }
  // 2. E 1, E 2 with the residual seasonality test, E 3.
  prtagr(adxser.modori,
         {.first = pf, .last = pl, .xfirst = p1, .xlast = pe, .itbl = 1, .ivar = 1,
          .ntype = 2, .state = st, .cdir = tc_lnt_e1, .cind = tc_composite_ie1},
         lgraf);
  prtagr(adxser.modsa,
         {.first = pf, .last = pl, .xfirst = p1, .xlast = pe, .itbl = 2, .ivar = 1,
          .ntype = 2, .state = st, .cdir = tc_lnt_e2, .cind = tc_composite_ie2},
         lgraf);
  {
    const i32 c2 = agrcod(st, tc_lnt_e2, tc_composite_ie2);
    const bool lprt = c2 != 0 && ctbllg.prttab(c2);
    const bool mrk = rote.lacces && lprt && !hiddn.lhiddn;
    const char* key = lind ? "composite.ie2.ftest" : "lnt.e2.ftest";
    if (mrk) insacd(units.unout, key, true);
    ftest(adxser.modsa, pf, pl, np, ftres, lprt);
    if (mrk) insacd(units.unout, key, false);
  }
  prtagr(mq5a.modirr,
         {.first = pf, .last = pl, .xfirst = p1, .xlast = pe, .itbl = 3, .ivar = 1,
          .ntype = 3, .state = st, .cdir = tc_lnt_e3, .cind = tc_composite_ie3},
         lgraf);
}

// E 4: the ratios of the yearly totals of the complete years.
void p4e4(const pt4& r) {
  const i32 pf = r.pf, pl = r.pl, np = r.np, st = r.st;
  const bool ladd = r.ladd;
  // 3. E 4: the ratios of the yearly totals of the complete years.
  {
    const i32 c4 = agrcod(st, tc_lnt_e4, tc_composite_ie4);
    if (optxin.kadtyp == atsa && c4 != 0 && ctbllg.prttab(c4)) {
      // the complete calendar years of the span: years start at positions
      // 1, 1 + np, ...
      const i32 y1 = (pf - 1 + np - 1) / np + 1;  // first year whose start is in the span
      const i32 y2 = pl / np;                     // last year whose end is in the span
      i32 n = 0;
      for (i32 y = y1; y <= y2; ++y) {
        const i32 b = (y - 1) * np + 1, e = y * np;
        const double so = totals(inpt1.ori, b, e, 1, 0), ss = totals(lntsrs.sadj, b, e, 1, 0);
        const double mo = totals(adxser.modori, b, e, 1, 0), ms = totals(adxser.modsa, b, e, 1, 0);
        ++n;
        rd1(n) = ladd ? so - ss : so / ss * 100.0;
        rd2(n) = ladd ? mo - ms : mo / ms * 100.0;
      }
      if (n >= 1) {
        // the printer dates row 1 by the year of position 1 (optxin.iyrbeg):
        // the first complete year may come after it
        const i32 iyr = optxin.iyrbeg;
        optxin.iyrbeg = iyr + (y1 - 1);
        table(rd1, 1, n, 4, 1, 2, std::as_const(rd2).view(), c4);
        optxin.iyrbeg = iyr;
      }
    }
  }
}

// The percent changes E 5 to E 8.
void p4e58(const pt4& r) {
  const i32 pf = r.pf, pl = r.pl;
  const bool lind = r.lind, ladd = r.ladd, lcnst = r.lcnst;
  // 4. The percent changes.
  if (!ladd && (lntmsc.psuadd || lcnst))
    chkzro(inpt1.ori, lntsrs.sadj, adxser.frcsa, adxser.rndsa, orisrs.oricd, pf, pl,
           optxin.kadtyp);
  p4chg(r, inpt1.ori, 5, tc_lnt_e5, tc_lnt_pe5, tc_composite_ie5, tc_composite_ip5, "e5");
  if (optxin.kadtyp == atsa) {
    p4chg(r, lntsrs.sadj, 6, tc_lnt_e6, tc_lnt_pe6, tc_composite_ie6, tc_composite_ip6, "e6");
    if (frccmn.kfrc > 0)
      p4chg(r, adxser.frcsa, 6, tc_force_e6a, tc_force_p6a, tc_composite_i6a, tc_composite_ipf,
            "e6a");
    if (frccmn.lrnd)
      p4chg(r, adxser.rndsa, 6, tc_force_e6r, tc_force_p6r, tc_composite_i6r, tc_composite_ipr,
            "e6r");
  }
  {
    const bool lls = (lntadj.adjls == 1 && !lntadj.finls) ||
                     (!lind && priusr.ntmp >= 1 && pradj.tmptrd) || (lind && mq11.lcmp(2));
    p4chg(r, lls ? lntsrs.trendls : lntsrs.trend, 7, tc_lnt_e7, tc_lnt_pe7, tc_composite_ie7,
        tc_composite_ip7, "e7");
  }
  if (lind) {
    // the composite total without the calendar factors of the indirect
    // adjustment
    invtch.agreg = 1;
    auto a1 = agsrs(1), a6 = agsrs(6);
    for (i32 t = pf; t <= pl; ++t) {
      e8ser(t) = ladd ? a1(t) - lntfac.fcal(t)
                      : (dpeq(lntfac.fcal(t), 0.0) ? xmiss : a1(t) / lntfac.fcal(t));
      a6(t) = e8ser(t);
    }
  } else {
    cpsrs(e8ser, orisrs.oricd, pf, pl);
  }
  p4chg(r, e8ser, 8, tc_lnt_e8, tc_lnt_pe8, tc_composite_ie8, tc_composite_ip8, "e8");
}

// The robust adjusted series E 11 and the final adjustment ratios E 18.
void p4e18(const pt4& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, st = r.st;
  const bool lind = r.lind, ladd = r.ladd, lcnst = r.lcnst, lgraf = r.lgraf;
  // 5. The robust adjusted series and the final adjustment ratios.
  const bool lgbak = !ladd && lcnst;
  if (lgbak) {
    gudbak = goodob.lgood;
    goodob.lgood.fill(true);
  }
  stcirb.fill(0.0);
  for (i32 t = pf; t <= pl; ++t) stcirb(t) = inpt1.ori(t) - adxser.modori(t) + adxser.modsa(t);
  prtagr(stcirb,
         {.first = pf, .last = pl, .xfirst = p1, .xlast = pe, .itbl = 11, .ivar = 1,
          .ntype = 2, .state = st, .cdir = tc_lnt_e11, .cind = tc_composite_iee},
         lgraf);
  bool lnoval = false;  // some ratio could not be formed, or the original misses values
  // the original: in the indirect pass the composite total, which reaches
  // over the accumulators' forecasts
  const fvec<double> otot = agsrs(1);
  auto orig = [&](i32 t) { return lind ? otot(t) : inpt1.ori(t); };
  for (i32 t = pf; t <= pe; ++t) {
    const double o = orig(t), a = lntsrs.sadj(t);
    if (dpeq(o, xmiss)) lnoval = true;
    stcirb(t) = fnlrat(o, a);
    if (dpeq(stcirb(t), xmiss)) lnoval = true;
  }
  prtagr(stcirb,
         {.first = pf, .last = pl, .xfirst = pf, .xlast = pe, .itbl = 18, .ivar = 1,
          .ntype = 1, .state = st, .cdir = tc_lnt_e18, .cind = tc_composite_i18},
         lgraf);
  {
    const i32 ct = agrcod(st, tc_lnt_tad, tc_composite_ita);
    if (ct != 0 && (lnoval || ctbllg.savtab(ct))) {
      for (i32 t = pf; t <= pe; ++t) {
        const double o = orig(t), a = lntsrs.sadj(t);
        if (dpeq(o, xmiss) || dpeq(a, xmiss) || (!ladd && a == 0.0))
          stcirb(t) = xmiss;
        else
          stcirb(t) = ladd ? o - a : o / a;
      }
      prtagr(stcirb,
             {.first = pf, .last = pl, .xfirst = pf, .xlast = pe, .itbl = 18, .ivar = 2,
              .ntype = 1, .state = st, .cdir = tc_lnt_tad, .cind = tc_composite_ita},
             lgraf);
    }
  }
  if (lgbak) goodob.lgood = gudbak;
}

// F 1: the moving average of the adjusted series over the months
// (quarters) for cyclical dominance.
void p4f1(const pt4& r) {
  const i32 p1 = r.p1, pf = r.pf, pl = r.pl, pe = r.pe, np = r.np, st = r.st;
  const bool lgraf = r.lgraf;
  // 7. F 1: the moving average of the adjusted series over the months
  // (quarters) for cyclical dominance.
  optxin.kiter = 6;
  optxin.mcd = np;
  for (i32 k = 1; k <= np; ++k) {
    if (!dpeq(inpt2.icspan(k), xmiss) && inpt2.icspan(k) < 1.0) {
      optxin.mcd = k;
      break;
    }
  }
  {
    const i32 m = optxin.mcd < 6 ? optxin.mcd : 6;
    const i32 m2 = m % 2 == 1 ? 1 : 2;
    setsrs(mq5a.mcdma, xmiss, p1, pe);
    averag(lntsrs.sadj, mq5a.mcdma, p1, pe, m, m2);
    const i32 b = (m + m2) / 2;
    const i32 ib = pf > p1 + b - 1 ? pf : p1 + b - 1;
    const i32 ie = pl < pe - b + 1 ? pl : pe - b + 1;
    prtagr(mq5a.mcdma,
           {.first = ib, .last = ie, .xfirst = p1 + b - 1, .xlast = pe - b + 1, .itbl = 1,
            .ivar = 1, .ntype = 2, .state = st, .cdir = tc_lnt_f1, .cind = tc_composite_if1},
           lgraf);
    sumry(mq5a.mcdma, f2blk(21), f2blk(22), fvec<double>(), f2blk(23), 1, ib, ie);
    avedur(mq5a.mcdma, ib, ie, inpt2.f2scl(10));
  }
}

// F 2 and F 3, unless a series without variance stopped them (lf2).
void p4f3(const pt4& r, bool lf2) {
  const i32 st = r.st;
  const bool lind = r.lind;
  // 8. F 2 and F 3, unless a series without variance stopped them.
  if (lf2) {
    i32 nfail = 0;
    f3cal(lntsrs.sfac, nfail);
    const i32 cf2 = agrcod(st, tc_lnt_f2, tc_composite_if2);
    const i32 cf3 = agrcod(st, tc_lnt_f3, tc_composite_if3);
    if (cf2 != 0 && (ctbllg.prttab(cf2) || ctbllg.prttab(cf3)))
      fgen(units.unout, pradj.prsta, cf2, cf3);
    if (cf2 != 0) svf2f3(ctbllg.savtab(cf2), ctbllg.savtab(cf3), lind ? "if" : "f");
  }
}

// Charts of the period-to-period ratios (differences) of E 1 and E 2.
void p4chrt(const pt4& r) {
  const i32 pf = r.pf, pl = r.pl, st = r.st;
  const bool ladd = r.ladd;
  // 10. Charts of the period-to-period ratios (differences) of E 1 and
  // E 2.
  for (i32 j = 1; j <= 2; ++j) {
    const i32 cr = j == 1 ? agrcod(st, tc_lnt_ra1, tc_composite_ir1)
                          : agrcod(st, tc_lnt_ra2, tc_composite_ir2);
    if (cr == 0 || !ctbllg.prttab(cr)) continue;
    srs840& x = j == 1 ? adxser.modori : adxser.modsa;
    for (i32 t = pf + 1; t <= pl; ++t) xrat(t) = ladd ? x(t) - x(t - 1) : x(t) / x(t - 1);
    lntplt(xrat, xrat, pf + 1, pl, cr, 0, !ladd, 29, 1);
  }
}

}  // namespace

void lntpt4(bool lgraf) {
  pt4 r;
  static_cast<pspan&>(r) = passpn();
  r.st = mq11.icmpst;
  r.lind = r.st == 4;
  r.ladd = optxin.kmode == mdadd;
  r.lcnst = !dpeq(adjcmn.cnstnt, dnotst);
  r.lgraf = lgraf;
  p4e123(r);
  p4e4(r);
  p4e58(r);
  p4e18(r);
  // 6. The F 2 summary measures (with the I/C ratios by span that F 1
  // needs), of the series without the regARIMA outlier and user effects.
  const bool lrem = rmotl(r.lind, r.pf, r.pl);
  const bool lf2 = f2calc();
  if (lrem) putotl(r.lind, r.pf, r.pl);
  p4f1(r);
  p4f3(r, lf2);
  // 9. The trading-day factors by type of month.
  if (!r.lind && tdtyp.ktdtyp > 0 && ctbllg.prttab(tc_lnt_tdy)) prtdtb(tdtyp.ktdtyp, tc_lnt_tdy);
  p4chrt(r);
}

}  // namespace tvka
