// The hand-over of the regARIMA stage to the adjustment.
#include "regarima/adjreg.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "filters/srsops.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/fcstxy.h"
#include "regarima/trnfcn.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// A window of n values of an 840-value series from position p.
fvec<double> win(farr<double, 1, nobsmx>& a, i32 p) { return a.from(p); }

// The original-scale value of a transformed value: the inverse of the
// transformation, or -1 where a power form has none.
double orgval(double x, i32 fcntyp, double lam) {
  if (fcntyp == 3) return std::exp(x) / (std::exp(x) + 1.0);
  if (dpeq(lam, 1.0) || fcntyp == 4) return x;
  if (dpeq(lam, 0.0) || fcntyp == 1) return std::exp(x);
  // Solves x = lam^2 + (y^lam - 1) / lam for y: lam = 0.5 and x = 2.25 give b = 2 and y = 4.
  const double b = lam * (x - lam * lam) + 1.0;
  return b > 0.0 ? std::pow(b, 1.0 / lam) : -1.0;
}

// The first of v(1..n) that is not positive on the original scale: its
// original-scale value in bad; false when every value is positive.
bool nonpos(fvec<const double> v, i32 n, double lam, double& bad) {
  for (i32 i = 1; i <= n; ++i) {
    const double o = orgval(v(i), armalm.fcntyp, lam);
    // A power form without an inverse arrives as -1, so it is caught here and reaches extend as a
    // negative bad.
    if (o <= 0.0) {
      bad = o;
      return true;
    }
  }
  return false;
}

// The warning of a refused extension; what "Forecast" or "Backcast", whats
// "forecasts" or "backcasts".
void extwrn(bool psu, const char* what, const char* whats) {
  fline l;
  if (psu) {
    l.a("WARNING: ").a(what).a(" extension cannot be done for pseudo-additive seasonal");
    wrnlin(l.b, true, l.n);
    l.clear().a("         adjustment due to negative values found in ").a(whats).a(".");
    wrnlin(l.b, false, l.n);
  } else {
    l.a("WARNING: ").a(what).a(" extension cannot be done for multiplicative or log-");
    wrnlin(l.b, false, l.n);
    wrnlin("         additive seasonal adjustment due to negative or zero values ");
    l.clear().a("         found in ").a(whats).a(".");
    wrnlin(l.b, false, l.n);
  }
}

bool in(i32 t, std::initializer_list<i32> s) {
  for (i32 v : s)
    if (v == t) return true;
  return false;
}

}  // namespace

// The two cases in which adjreg makes factors and chkadj leaves the switches standing; fcntyp 3 is
// refused whatever lam holds.
bool lgornn(i32 fcntyp, double lam) {
  return fcntyp != 3 && (dpeq(lam, 0.0) || dpeq(lam, 1.0));
}

// Hands out views of arimwk's arrays, so adjreg's in-place conversion changes them. The order must
// match effsrs.
effsrs stgeff() {
  auto& k = arimwk;
  return {k.ftd.view(), k.fhol.view(), k.fao.view(), k.fls.view(),
          k.ftc.view(), k.fusr.view(), k.fsea.view(), k.fmv.view()};
}

// Takes the effects off in the transformed scale, where they add up, then converts. orix comes in
// transformed and leaves in the scale of the series, and when lgornn holds the effects in eff
// become factors in place, so a second call would convert twice.
void adjreg(fvec<double> orix, fvec<double> orixmv, fvec<double> wrk, const effsrs& eff,
            i32 fcntyp, double lam, i32 nrow, i32& length) {
  const fvec<double> ftd = eff.ftd, fao = eff.fao, fls = eff.fls, ftc = eff.ftc,
                     fsea = eff.fsea, fusr = eff.fusr, fmv = eff.fmv, fhol = eff.fhol;
  auto& a = adjwk;
  const i32 p1 = foscmn.pos1ob;
  a.orixa.fill(0.0);
  a.orixcl.fill(0.0);
  for (i32 i = orixmv.lo; i <= orixmv.hi; ++i) orixmv(i) = 0.0;
  for (i32 i = wrk.lo; i <= wrk.hi; ++i) wrk(i) = 0.0;
  // 2. The effects out, in the transformed scale.
  for (i32 i = 1; i <= nrow; ++i) {
    const i32 p = p1 + i - 1;
    // Subtraction must precede step 3: under the log, 120 with a trading-day factor of 1.2 is ln
    // 120 - ln 1.2 = ln 100, which the inverse turns into 100.
    const double x = orix(p);
    a.orixa(p) = x - ftd(i) - fls(i) - fhol(i) - fao(i) - ftc(i) - fmv(i) - fusr(i) - fsea(i);
    orixmv(p) = x - fmv(i);
    a.orixcl(p) = x - fmv(i) - ftd(i) - fhol(i);
    wrk(p) = x - fmv(i) - fls(i) - fao(i) - ftc(i);
  }
  // 3. Back to the scale of the series.
  invfcn(orix.from(p1), nrow, fcntyp, lam, orix.from(p1));
  invfcn(win(a.orixa, p1), nrow, fcntyp, lam, win(a.orixa, p1));
  invfcn(orixmv.from(p1), nrow, fcntyp, lam, orixmv.from(p1));
  invfcn(wrk.from(p1), nrow, fcntyp, lam, wrk.from(p1));
  invfcn(win(a.orixcl, p1), nrow, fcntyp, lam, win(a.orixcl, p1));
  // 4. The factors reach a year past the span without forecasts, within
  // the series arrays.
  length = foscmn.poslob == foscmn.posffc ? nrow + cmdl.sp : nrow;
  // Keeps the last position, p1 + length - 1, inside the arrays: with nobsmx 840 and p1 = 13, at
  // most 828 rows fit.
  if (length > nobsmx - p1 + 1) length = nobsmx - p1 + 1;
  if (length > ftd.hi) length = ftd.hi;
  const bool lfac = lgornn(fcntyp, lam);
  // 5. The effects as factors.
  if (lfac) {
    // fmv is left out and stays in the transformed scale. Using length, not nrow, makes the added
    // year hold factors too.
    for (fvec<double> f : {ftd, fhol, fls, ftc, fao, fsea, fusr})
      invfcn(f, length, fcntyp, lam, f);
  }
  // 6. The series less every effect.
  for (i32 i = 1; i <= nrow; ++i) orisrs.orig(p1 + i - 1) = a.orixa(p1 + i - 1);
  const bool prior = pradj.prsta > 0;
  // 7. The backcasts.
  if (fctcmn.nbcst > 0) {
    const i32 e = p1 + fctcmn.nbcst - 1;
    for (i32 p = p1; p <= e; ++p) inpt1.ori(p) = orix(p);
    if (prior) addmul(inpt1.ori, inpt1.ori, inpt1.prifac, p1, e);
  }
  // 8. The forecasts.
  if (fctcmn.nfcst > 0) {
    i32 e = foscmn.poslob + fctcmn.nfcst;
    if (e > nobsmx) e = nobsmx;
    for (i32 p = foscmn.poslob + 1; p <= e; ++p) inpt1.ori(p) = orix(p);
    if (prior) addmul(inpt1.ori, inpt1.ori, inpt1.prifac, foscmn.poslob + 1, foscmn.posffc);
  }
  // 9. The factor series.
  if (lfac) {
    auto put = [&](bool on, fvec<const double> f, farr<double, 1, nobsmx>& dst) {
      if (!on) return;
      for (i32 i = 1; i <= length; ++i) dst(p1 + i - 1) = f(i);
    };
    put(lntadj.adjtd == 1 && !lxropt.axrtd, ftd, lntfac.ftd);
    put(lntadj.adjhol == 1, fhol, lntfac.fhol);
    put(lntadj.adjao == 1, fao, lntfac.fao);
    put(lntadj.adjls == 1, fls, lntfac.fls);
    put(lntadj.adjtc == 1, ftc, lntfac.ftc);
    put(lntadj.adjsea == 1, fsea, lntfac.fsea);
    put(lntadj.adjusr == 1, fusr, lntfac.fusr);
  }
  // 10. The neutral value before the first value.
  if (fctcmn.nyrpad > fctcmn.nbcst) {
    // The value that changes nothing: 1 where factors multiply, 0 where effects add.
    const double nv = fcntyp == 1 ? 1.0 : 0.0;
    auto neu = [&](bool on, farr<double, 1, nobsmx>& dst) {
      if (!on) return;
      for (i32 p = 1; p <= p1 - 1; ++p) dst(p) = nv;
    };
    neu(lntadj.adjtd == 1 && !lxropt.axrtd, lntfac.ftd);
    neu(lntadj.adjhol == 1 && !lxropt.axrhol, lntfac.fhol);
    neu(lntadj.adjao == 1, lntfac.fao);
    neu(lntadj.adjls == 1, lntfac.fls);
    neu(lntadj.adjtc == 1, lntfac.ftc);
    neu(lntadj.adjsea == 1, lntfac.fsea);
    neu(lntadj.adjusr == 1, lntfac.fusr);
  }
  // 11. The prior factors back in.
  if (prior) {
    // orig, copied in step 6, stays free of prior factors; orixcl gets them before step 12, so
    // oricd includes them.
    addmul(orixmv, orixmv, inpt1.prifac, p1, foscmn.posffc);
    addmul(wrk, wrk, inpt1.prifac, p1, foscmn.posffc);
    addmul(a.orixcl, a.orixcl, inpt1.prifac, p1, foscmn.posffc);
  }
  // 12. The calendar-adjusted series.
  for (i32 i = 1; i <= nrow; ++i) orisrs.oricd(p1 + i - 1) = a.orixcl(p1 + i - 1);
}

// Sums regressors times coefficients row by row, then takes one factor per month type from the
// first row that has it. Table cells are written only while they hold dnotst, so old factors stay
// unless the caller has reset them. igrp <= 0 gives ktdtyp 0 and leaves the tables alone.
void getmtd(i32 igrp, i32& ktdtyp, fvec<const i32> mtype, const idate& bgrxy, i32 nrow,
            i32 fcntyp, double lam) {
  auto& a = adjwk;
  for (i32 i = 1; i <= nrow; ++i) a.ttd(i) = a.tlpyr(i) = 0.0;
  if (igrp <= 0) {
    ktdtyp = 0;
    return;
  }
  const i32 nc = cmdl.ncxy;
  auto addgrp = [&](i32 g, farr<double, 1, nobsmx>& dst, i32 most) {
    // Group g runs from grpcol(g - 1) to grpcol(g) - 1. With most = 6, columns 3 to 10 are cut to
    // 3 to 8.
    const i32 c0 = cmdl.grpcol(g - 1);
    i32 c1 = cmdl.grpcol(g) - 1;
    if (c1 - c0 + 1 > most) c1 = c0 + most - 1;
    for (i32 j = c0; j <= c1; ++j) {
      // xy is stored row after row: with nc = 5, column 2 of row 3 is element 12.
      const double b = cmdldt.b(j);
      for (i32 i = 1; i <= nrow; ++i) dst(i) += b * cmdldt.xy((i - 1) * nc + j);
    }
  };
  // 2. and 3. The trading-day effect, both regimes.
  addgrp(igrp, a.ttd, 6);
  const bool two = cpktd.tdrgm && (cpktd.tdon || cpktd.rgmtyp == 2);
  if (two) {
    // The first match after igrp is the second regime. It is added before the inverse, since
    // effects add up only in the transformed scale.
    for (i32 g = igrp + 1; g <= cmdl.ngrp; ++g) {
      if (in(cmdl.coltyp(cmdl.grpcol(g - 1)), {21, 25, 32, 36, 42, 43})) {
        addgrp(g, a.ttd, 6);
        break;
      }
    }
  }
  invfcn(a.ttd.view(), nrow, fcntyp, lam, a.ttd.view());
  const double s = optxin.kmode == 1 ? 1.0 : 100.0;
  // 6. The leap-year effect.
  bool lpy = false;
  if (!cpktd.tdlpy) {
    for (i32 g = 1; g <= cmdl.ngrp; ++g) {
      if (!in(cmdl.coltyp(cmdl.grpcol(g - 1)), {7, 24, 35})) continue;
      addgrp(g, a.tlpyr, 1);
      lpy = true;
    }
    if (lpy) invfcn(a.tlpyr.view(), nrow, fcntyp, lam, a.tlpyr.view());
  }
  // 7. and 8. The factors of each month type, by regime.
  i32 n = nrow;
  if (cpktd.tdrgm) dfdate(cpktd.rgmdat, bgrxy, cmdl.sp, n);
  // n is the number of rows before the regime date: at 36, rows 1 to 36 and 37 to nrow are the two
  // stretches. A date outside the span leaves one of them empty.
  if (n < 0) n = 0;
  if (n > nrow) n = nrow;
  auto fill = [&](i32 r0, i32 r1, farr<double, 1, 28>& fac, i32 l29, i32 l28) {
    for (i32 i = r0; i <= r1; ++i) {
      // mtype runs by padded position: with nyrpad = 12, row 1 reads mtype(13) without backcasts
      // and mtype(1) with 12 of them.
      const i32 q = fctcmn.nyrpad - fctcmn.nbcst + i;
      if (q < mtype.lo || q > mtype.hi) continue;
      const i32 k = mtype(q);
      if (k < 1 || k > 28) continue;
      if (dpeq(fac(k), dnotst)) fac(k) = a.ttd(i) * s;
      if (lpy && k >= 22 && dpeq(cmdltd.mlyfac(l29), dnotst)) cmdltd.mlyfac(l29) = a.tlpyr(i) * s;
      if (lpy && k >= 15 && k <= 21 && dpeq(cmdltd.mlyfac(l28), dnotst))
        cmdltd.mlyfac(l28) = a.tlpyr(i) * s;
    }
  };
  // mtdfac takes the rows before the regime date, or those from it on when rgmtyp is negative;
  // mtdfa2 gets the opposite stretch.
  if (!cpktd.tdrgm)
    fill(1, nrow, cmdltd.mtdfac, 1, 2);
  else if (cpktd.rgmtyp >= 0)
    fill(1, n, cmdltd.mtdfac, 1, 2);
  else
    fill(n + 1, nrow, cmdltd.mtdfac, 1, 2);
  if (two) {
    if (cpktd.rgmtyp >= 0)
      fill(n + 1, nrow, cmdltd.mtdfa2, 3, 4);
    else
      fill(1, n, cmdltd.mtdfa2, 3, 4);
  }
}

// Copies without converting; lam serves only the test. One bad value drops both extensions, as the
// return comes before either is copied, but the observed values are in place by then.
void extend(fvec<const double> y, fvec<double> xext, bool& lok, double lam,
            fvec<const double> fcst, fvec<const double> bcst) {
  lok = true;
  const bool mult = optxin.kmode != 1;
  double bad = 0.0;
  // lam = 0 needs no test, as an exponential is positive, nor does additive adjustment (kmode 1),
  // which takes negative values.
  if (fctcmn.nfcst > 0 && !dpeq(lam, 0.0) && mult && nonpos(fcst, fctcmn.nfcst, lam, bad)) {
    extwrn(bad < 0.0 && lntmsc.psuadd, "Forecast", "forecasts");
    lok = false;
  }
  if (fctcmn.nbcst > 0 && lok && !dpeq(lam, 0.0) && mult &&
      nonpos(bcst, fctcmn.nbcst, lam, bad)) {
    extwrn(bad < 0.0 && lntmsc.psuadd, "Backcast", "backcasts");
    lok = false;
  }
  for (i32 i = 1; i <= cmdldt.nspobs; ++i) xext(foscmn.posfob + i - 1) = y(i);
  if (!lok) return;
  for (i32 i = 1; i <= fctcmn.nfcst; ++i) {
    const i32 p = foscmn.poslob + i;
    if (p > xext.hi) break;
    xext(p) = fcst(i);
  }
  if (fctcmn.nbcst > 0) {
    spnown::xy_rows(fctcmn.bgext, armaxy.nrxy);
    // bcst runs backwards in time: of three backcasts, bcst(3) goes to pos1ob and bcst(1) to
    // pos1ob + 2.
    revrse(bcst, fctcmn.nbcst, 1, adjwk.bcst2.view());
    for (i32 i = 1; i <= fctcmn.nbcst; ++i) xext(foscmn.pos1ob + i - 1) = adjwk.bcst2(i);
  }
}

// Makes the adjustment switches fit the regressors in the model. A switch of -1 (never apply)
// survives every step, while 0 and 1 follow the column counts. The early return leaves ncal at 0
// and the counts in numotl as they were.
void chkadj(i32& ncal, i32 keaston, double lam) {
  ncal = 0;
  auto& s = lntadj;
  // 1. Noapply against final.
  if (s.adjhol == -1) s.adjxhl = false;
  if (s.adjusr == -1) s.finusr = false;
  if (s.adjao == -1) s.finao = false;
  if (s.adjls == -1) s.finls = false;
  if (s.adjtc == -1) s.fintc = false;
  const bool allno = s.adjtd == -1 && s.adjhol == -1 && s.adjao == -1 && s.adjls == -1 &&
                     s.adjtc == -1 && s.adjsea == -1 && s.adjusr == -1;
  if (allno && !(s.adjxhl || s.finao || s.finls || s.fintc || s.finusr)) return;
  // 2. The counts.
  auto& c = numotl;
  c.ntd = c.nlom = c.nlpy = c.nhol = c.nao = c.nls = c.nramp = c.ntc = 0;
  i32 nusr = 0, nusea = 0, u = 1;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    i32 t = cmdl.coltyp(j);
    // A user column is counted under its own type from usrtyp. u must advance on all three user
    // codes to stay in step: after one PRGUHL column, a PRGTUD column reads usrtyp(2).
    if (c.nusrty > 0) {
      if (t == PRGTUD) {
        t = u <= nusrmx ? usrreg.usrtyp(u) : t;
        ++u;
      } else if (t == PRGUHL || t == PRGUSE) {
        ++u;
      }
    }
    // Types 8, 25 and 36 count in ncal alone, so ncal may exceed ntd + nlom + nlpy.
    if (in(t, {4, 5, 6, 7, 8, 9, 21, 22, 23, 24, 25, 26, 32, 33, 34, 35, 36, 37, 41, 42, 43})) {
      ++ncal;
      if (in(t, {4, 21, 32, 41, 42, 43})) ++c.ntd;
      if (in(t, {5, 6, 9, 22, 23, 26, 33, 34, 37})) ++c.nlom;
      if (in(t, {7, 24, 35})) ++c.nlpy;
    } else if (in(t, {10, 11, 12, 27, 29})) {
      ++c.nhol;
    } else if (t == PRGTUD) {
      if (s.adjusr != -1) ++nusr;
    } else if (t == PRGUSE) {
      ++nusea;
    } else if (t == 13 || t == 16 || t == 28) {
      ++c.nao;
    } else if (t == 14 || t == 15 || t == 17) {
      ++c.nls;
      if (t == 15) ++c.nramp;
    } else if (t == 39 || t == 40) {
      ++c.ntc;
    }
  }
  // 3. The switches follow the model.
  const lntadj_t e = s;
  if (e.adjtd == 1 && ncal == 0) s.adjtd = 0;
  if (e.adjtd == 0 && ncal > 0) s.adjtd = 1;
  if (e.adjhol == 1 && c.nhol == 0) {
    s.adjhol = 0;
    // With axrhol, axrusr or a positive keaston set, the final holiday flag stands even without
    // holidays in the model.
    if (!lxropt.axrhol && !lxropt.axrusr && keaston <= 0) s.adjxhl = false;
  }
  if (e.adjhol == 0 && c.nhol > 0) s.adjhol = 1;
  if (e.adjsea == 1 && nusea == 0) s.adjsea = 0;
  if (e.adjsea == 0 && nusea > 0) s.adjsea = 1;
  if (nusr == 0) {
    if (e.adjusr == 1) s.adjusr = 0;
    s.finusr = false;
  } else if (e.adjusr == 0) {
    s.adjusr = 1;
  }
  // Without columns both the prior and the final removal go off; with columns 0 becomes 1 but -1
  // stays. fin is only cleared, never set.
  auto otl = [](i32 cnt, i32 was, i32& sw, bool& fin) {
    if (cnt == 0) {
      if (was == 1) sw = 0;
      fin = false;
    } else if (was == 0) {
      sw = 1;
    }
  };
  otl(c.nao, e.adjao, s.adjao, s.finao);
  otl(c.nls, e.adjls, s.adjls, s.finls);
  otl(c.ntc, e.adjtc, s.adjtc, s.fintc);
  // 4. Only the log and no transformation give factors.
  if (lgornn(armalm.fcntyp, lam)) return;
  const bool xhl = s.adjxhl && !lxropt.axrhol && !lxropt.axrusr && keaston <= 0;
  const bool any = s.adjtd == 1 || s.adjhol == 1 || s.adjao == 1 || s.adjls == 1 ||
                   s.adjtc == 1 || s.adjsea == 1 || s.adjusr == 1 || s.finao || s.finls ||
                   s.fintc || s.finusr || xhl;
  if (!any) return;
  errlin("WARNING: regARIMA preadjustment factors are only produced for either the log", true);
  errlin("         or no transformation.");
  // With lam = 0.5 and adjao = 1, adjao falls to 0 after the warning; a -1 stays.
  for (i32* k : {&s.adjtd, &s.adjhol, &s.adjao, &s.adjls, &s.adjtc, &s.adjsea, &s.adjusr})
    if (*k == 1) *k = 0;
  if (!lxropt.axrhol && !lxropt.axrusr && keaston <= 0) s.adjxhl = false;
  s.finao = s.finls = s.fintc = s.finusr = false;
}

// Builds the heading in t from column 3 on; n is the last column used, so n still at 2 means no
// part applied and nothing is printed.
void prprad(const ftext<79>& pttl, i32 lpttl, i32 ntmp, i32 nprm, i32 adjtyp, i32 adjreg,
            i32 tlen) {
  ftext<100> t;
  t.blank();
  i32 n = 2;
  auto add = [&](const char* s, i32 k) {
    for (i32 i = 0; i < k && n < 100; ++i) t(++n) = s[i];
  };
  const bool usr = ntmp > 0 || nprm > 0;
  if (usr) {
    i32 lp = lpttl;
    if (lp > tlen) lp = tlen;
    if (lp > 0)
      add(pttl.c, lp);
    else
      add("User-Defined", 12);
  }
  // A user title "Strike" with adjtyp 4 gives "Strike * Leap Year".
  if (adjtyp >= 2 && adjtyp <= 4) {
    if (usr) add(" * ", 3);
    static const char* const nm[3] = {"Length-of-Month", "Length-of-Quarter", "Leap Year"};
    const char* s = nm[adjtyp - 2];
    add(s, static_cast<i32>(std::strlen(s)));
  }
  if (n == 2) return;
  const i32 u = units.unout;
  if (rote.lacces) insacd(u, "zero", true);
  uput(u, " Combined Prior Adjustment Factors");
  uput(u, t.c, n);
  if (adjreg == 2) uput(u, "  Trading Day variables adjusted too");
  if (adjreg == 3) uput(u, "  All regression variables adjusted too");
  if (rote.lacces) insacd(u, "zero", false);
}

}  // namespace tvka
