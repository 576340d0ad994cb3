// Third stretch of the cross-checks: the adjustment options (prior factors,
// forcing, seasonal and trend filters, the I/C ratio), the savelog groups,
// the sliding-spans thresholds, the day-type tables, the span of a
// composite's components, the regARIMA effects removed from the series,
// the settings of the regARIMA estimation, the copy of the series into the
// adjustment's input records and the checks of the pseudo-additive mode.
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "spec/daytyp.h"
#include "spec/editor.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Checks the prior factors of a mode that is not additive: log-additive
// ones come back from their logarithms, a negative one is refused and a
// zero one becomes 1.
void prsign(edctx& c) {
  if (!c.inptok || optxin.kmode == mdadd) return;
  const i32 n = adjcmn.nadj < padmx ? adjcmn.nadj : padmx;
  if (adjcmn.padmod == 2) {
    for (i32 k = 1; k <= n; ++k) adjcmn.adjfac(k) = std::exp(adjcmn.adjfac(k));
    adjcmn.padmod = 0;
    return;
  }
  for (i32 k = 1; k <= n; ++k) {
    double& f = adjcmn.adjfac(k);
    if (f < 0.0)
      ederr(c.inptok, "ERROR: Negative prior adjustment factors cannotbe used for a",
            "       multiplicative or log-additive seasonal adjustment.");
    else if (f == 0.0)
      f = 1.0;
  }
}

// Sets up the forcing of yearly totals: the rounding and forcing tables
// off when not asked for, at least five complete years, and the forcing
// mode from the adjustment's mode when the spec gives none.
void force(edctx& c) {
  if (!frccmn.lrnd) {
    ctbllg.prttab(tc_force_rnd) = false;
    ctbllg.prttab(tc_composite_irn) = false;
  }
  if (frccmn.kfrc < 1) {
    ctbllg.prttab(tc_force_saa) = false;
    ctbllg.prttab(tc_composite_iaa) = false;
    if (frccmn.kfrc == notset) frccmn.kfrc = 0;
    return;
  }
  i32 k = optxin.iyrend - optxin.iyrbeg;
  if (foscmn.pos1ob == 1) k += 1;
  if (optxin.iperend != optxin.nper) k -= 1;
  if (k < 5)
    ederr(c.inptok, "ERROR: The series must have at least five complete years to force the",
          "       yearly totals of the seasonally adjusted series.");
  if (frccmn.kfrmod == notset) frccmn.kfrmod = optxin.kmode == mdadd ? 1 : 0;
}

// Chooses the seasonal filters: none for a trend adjustment, the moving
// seasonality ratio by default, and the filters a short series cannot take
// replaced, with their warnings.
void sfilts(edctx& c) {
  if (optxin.kadtyp == attrnd) {
    work2.l3x5 = false;
    work2.lstbl = false;
    if (optxin.ksfilt != notset)
      ederr(c.inptok, "ERROR: Cannot specify a seasonal filter when type=trend.");
    return;
  }
  const i32 np = optxin.nper < 1 ? 1 : (optxin.nper > 12 ? 12 : optxin.nper);
  if (optxin.ksfilt == notset) {
    optxin.ksfilt = sfmsrc;
    for (i32 p = 1; p <= np; ++p) optxin.ksfper(p) = sfmsrc;
  }
  bool found = false;
  if (optxin.ksfilt < sfmsrc) {
    for (i32 p = 1; p <= np && !found; ++p)
      if (optxin.ksfper(p) == sfmsrc) {
        optxin.ksfilt = sfmsrc;
        found = true;
      }
  }
  if (!found && optxin.ksfilt == sfstab) {
    work2.l3x5 = false;
    work2.lstbl = true;
  } else {
    work2.lstbl = false;
    work2.l3x5 = optxin.ksfilt == sflntd || optxin.ksfilt == sf3x5;
  }
  const bool lshort = c.nyrs < 20;
  bool gwarn = false;
  if (optxin.ksfilt == sf3x15 && lshort) {
    edwrn("WARNING: The program will not use a 3x15 seasonalfilter for",
          "         series shorter than 20 years.");
    optxin.ksfilt = sfstab;
    work2.lstbl = true;
    gwarn = true;
  }
  bool pwarn = false;
  for (i32 p = 1; p <= np; ++p) {
    i32& k = optxin.ksfper(p);
    if (k == sfstab) work2.lstbl = true;
    if (k == sf3x15 && lshort) {
      k = sfstab;
      work2.lstbl = true;
      if (!gwarn && !pwarn)
        edwrn("WARNING: The program will not use a 3x15 seasonal filter for series",
              "         series shorter than 20 years.");
      pwarn = true;
    }
    if (work2.l3x5 && k != sflntd && k != sf3x5) work2.l3x5 = false;
  }
  optxin.kmsr = optxin.ksfilt == sfmsrc ? 6 : 0;
}

// Steps 4 and 5: the trend filter and the I/C ratio of its end weights.
void trend(edctx& c) {
  const i32 l = optxin.ntrnd;
  if (l >= 102) ederr(c.inptok, "ERROR: Length of Henderson filter cannot exceed 101.");
  if (l == 1) ederr(c.inptok, "ERROR: Length of Henderson filter must exceed 1.");
  if (l > fctcmn.nextnd) {
    fline m;
    m.a("       of length ").i0(l).a(".");
    ederr(c.inptok, "ERROR: Not enough observations in the series to apply a Henderson filter",
          m.c_str());
  }
  if (dpeq(optxdp.rtend, 0.0)) {
    const bool q = optxin.nper == 4;
    double r = 0.0;
    if (l <= 0)
      r = q ? 0.001 : 3.5;
    else if (l <= 5)
      r = q ? 0.001 : 1.0;
    else if (l == 6)
      r = 1.0;
    else if (l <= 9)
      r = q ? 4.5 : 1.0;
    else if (l <= 13)
      r = q ? 4.5 : 3.5;
    else
      r = 4.5;
    optxdp.rtend = r;
  } else if (l == 0) {
    ederr(c.inptok, "ERROR: I/C ratio cannot be specified when the automatic trend",
          "       filter option is used.");
  }
}

// Turns on, for each savelog switch ending in ".all", the other switches
// of its spec (the keys of the spec's slice); the switch itself stays on.
void svlall(edctx& c) {
  auto& s = csvllg.svltab;
  auto on = [&](i32 all, std::string_view spec) {
    i32 first = 0, count = 0;
    if (!s(all) || !svlslc(spec, first, count)) return;
    for (i32 k = first + 1; k <= first + count; ++k) s(k) = true;
  };
  if (c.lmodel) {
    on(sk_automdl_all, "automdl");
    on(sk_estimate_all, "estimate");
    on(sk_check_all, "check");
  }
  if (c.ladj) {
    on(sk_lnt_all, "lnt");
    on(sk_composite_all, "composite");
  }
  on(sk_history_all, "history");
}

// Sets the sliding spans' thresholds and their trading-day and holiday
// comparisons, or turns the analysis off for a span shorter than 3 years.
void slspan(edctx& c) {
  if (hiddn.issap < 1) return;
  const bool nofix = sspinp.ssfix != 1;
  if ((lxropt.axrtd && !cxrum.umuse) || (lntadj.adjtd == 1 && nofix)) sspcmn.itdss = 1;
  if (optxin.keaston >= 1 || ((lntadj.adjhol == 1 || lntadj.adjxhl) && nofix)) sspcmn.iholss = 1;
  if (sspinp.lenss < 1 || sspinp.lenss >= 3 * optxin.nper) {
    const double add[4][5] = {{0, 0, 0, 0, 0}, {1, 1, 1, 2, 1}, {2, 2, 2, 4, 2}, {3, 3, 3, 7, 3}};
    for (i32 l = 1; l <= 4; ++l)
      for (i32 v = 1; v <= 5; ++v) sspcmn.cut(v, l) = c.tm.sscut(v) + add[l - 1][v - 1];
  } else {
    edwrn("WARNING: Length of sliding span must be at least 3 years.",
          "         Sliding spans analysis will not be performed.");
    spnown::refuse_sliding_spans();
  }
}

// Sets up the day-type tables up to the last position the trading-day
// factors reach.
void dtypes(edctx& c) {
  i32 b = 0;
  if (foscmn.posffc == foscmn.poslob)
    b = cmdl.sp;
  else if (fctcmn.nfcst >= clntfc.nfcxr)
    b = fctcmn.nfcst < cmdl.sp ? cmdl.sp - fctcmn.nfcst : 0;
  else
    b = clntfc.nfcxr - fctcmn.nfcst;
  tdopts o;
  o.ixtd = cxropt.ixtd;
  o.itdind = c.itdind;
  o.ixreg = hiddn.ixreg;
  o.adjtd = lntadj.adjtd;
  o.adjusr = lntadj.adjusr;
  o.kpritd = optxin.kpritd;
  o.umuse = cxrum.umuse;
  tdset(cmdl.sp, fctcmn, foscmn, foscmn.posffc + b, o);
}

// Keeps the span of a composite's first component and refuses a component
// whose span differs from it.
void cmpspn(edctx& c) {
  if (mq11.icmpst == 1 && (c.ea.lchkin || c.ea.lcomp)) {
    mq11.icmpst = 2;
    mq11.cmpspn(1) = cmdl.sp;
    mq11.cmpspn(2) = cmdldt.begspn(2);
    mq11.cmpspn(3) = armaxy.endspn(2);
    mq11.cmpspn(4) = cmdldt.begspn(1);
    mq11.cmpspn(5) = armaxy.endspn(1);
  }
  if (mq11.icmpst == 2 && mq11.icmptp >= 0 &&
      (mq11.cmpspn(2) != cmdldt.begspn(2) || mq11.cmpspn(3) != optxin.iperend ||
       mq11.cmpspn(4) != optxin.iyrbeg || mq11.cmpspn(5) != optxin.iyrend)) {
    i32 n = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
    fline l;
    l.a("ERROR: Component series ").a(rote.srsnam.data(), n).a(" to be aggregated has a different");
    ederr(c.inptok, l.c_str(), "       time span.  Aggregation will not be computed.");
    mq11.icmpst = -1;
  }
}

bool anyrem() {
  return lntadj.adjtd == 1 || lntadj.adjhol == 1 || lntadj.adjao == 1 || lntadj.adjls == 1 ||
         lntadj.adjtc == 1 || lntadj.adjsea == 1 || lntadj.adjusr == 1 || lntadj.adjxhl ||
         lntadj.finao || lntadj.finls || lntadj.fintc || lntadj.finusr;
}

// The holiday effect of the irregular regression or the Easter adjustment
// keeps lntadj.adjxhl.
bool keepxh() {
  return lxropt.axrhol || lxropt.axrusr || optxin.keaston >= 1 || aictst.laices || lxropt.aicxe;
}

bool in(i32 t, std::initializer_list<i32> set) {
  for (i32 s : set)
    if (t == s) return true;
  return false;
}

// Drops the regARIMA effects to be removed from the series that the model
// does not hold (all of them when no model gives them), and counts the
// outliers and calendar regressors of each kind.
void effcts(edctx& c) {
  if (!anyrem()) return;
  const bool lest = c.lmodel && armalg.lmodel;
  if (!lest && c.lmodel && cmdl.nreg >= 1) return;
  if (!lest) {
    for (i32* k : {&lntadj.adjtd, &lntadj.adjhol, &lntadj.adjao, &lntadj.adjls, &lntadj.adjtc,
                   &lntadj.adjsea, &lntadj.adjusr})
      if (*k == 1) *k = 0;
    lntadj.finao = lntadj.finls = lntadj.fintc = lntadj.finusr = false;
    if (!keepxh()) lntadj.adjxhl = false;
    return;
  }
  i32 ntdl = 0, nusr = 0, nusea = 0;
  numotl.ntd = numotl.nlom = numotl.nlpy = numotl.nhol = 0;
  numotl.nao = numotl.nls = numotl.nramp = numotl.ntc = 0;
  const i32 ncl = cmdl.nreg < ncolmx ? cmdl.nreg : ncolmx;
  i32 ku = 0;
  for (i32 k = 1; k <= ncl; ++k) {
    i32 t = cmdl.coltyp(k);
    if (numotl.nusrty >= 1 && (t == PRGTUD || t == PRGUHL || t == PRGUSE)) {
      ++ku;
      if (t == PRGTUD && ku <= nusrmx) t = usrreg.usrtyp(ku);
    }
    if (in(t, {4, 5, 6, 7, 8, 9, 21, 22, 23, 24, 25, 26, 32, 33, 34, 35, 36, 37, 41, 42, 43}))
      ++ntdl;
    if (in(t, {4, 21, 32, 41, 42, 43})) ++numotl.ntd;
    if (in(t, {5, 6, 9, 22, 23, 26, 33, 34, 37})) ++numotl.nlom;
    if (in(t, {7, 24, 35})) ++numotl.nlpy;
    if (in(t, {10, 11, 12, 27, 29})) ++numotl.nhol;
    if (t == PRGTUD) ++nusr;
    if (t == PRGUSE) ++nusea;
    if (t == PRGTAO || t == PRGTMV) ++numotl.nao;
    if (t == PRGTLS || t == PRGTRP) ++numotl.nls;
    if (t == PRGTRP) ++numotl.nramp;
    if (t == PRGTTC) ++numotl.ntc;
  }
  if (lntadj.adjtd == 1 && ntdl == 0) lntadj.adjtd = 0;
  if (lntadj.adjhol == 1 && numotl.nhol == 0) {
    lntadj.adjhol = 0;
    if (!keepxh()) lntadj.adjxhl = false;
  }
  if (lntadj.adjsea == 1 && nusea == 0) lntadj.adjsea = 0;
  if (lntadj.adjusr == 1 && nusr == 0) {
    lntadj.adjusr = 0;
    lntadj.finusr = false;
  }
  if (lntadj.adjao == 1 && numotl.nao == 0 && !armalg.ltstao) {
    lntadj.adjao = 0;
    lntadj.finao = false;
  }
  if (lntadj.adjls == 1 && numotl.nls == 0 && !armalg.ltstls) {
    lntadj.adjls = 0;
    lntadj.finls = false;
  }
  if (lntadj.adjtc == 1 && numotl.ntc == 0 && !armalg.ltsttc) {
    lntadj.adjtc = 0;
    lntadj.fintc = false;
  }
}

// Fits the settings of the regARIMA estimation to the options: outliers
// searched for are removed, no iterations file under the automatic
// choices, exact likelihood where they need it, the lags of the checks
// under the diagnostics, no forecast-error check without an adjustment.
void estset(edctx& c) {
  if (!c.lmodel) return;
  if (lntadj.adjao == 0 && armalg.ltstao) lntadj.adjao = 1;
  if (lntadj.adjls == 0 && armalg.ltstls) lntadj.adjls = 1;
  if (lntadj.adjtc == 0 && armalg.ltsttc) lntadj.adjtc = 1;
  const bool aic = aictst.itdaic >= 1 || aictst.laices || aictst.laicus;
  const bool autotr = armalm.fcntyp == 0;
  if ((armamd.lautom || armamx.lautox || aic || autotr) && ctbllg.savtab(tc_estimate_itr)) {
    ctbllg.savtab(tc_estimate_itr) = false;
    edwrn("WARNING: Cannot save iteration iformation for regARIMA model estimation",
          "         when automatic modeling, AIC tests, or automatic transformation",
          "         selection is used.");
  }
  if ((aic || armamd.lautom || autotr) && !(cmdl.lexars && cmdl.lexmas))
    ederr(c.inptok, "ERROR: Exact maximum likelihood estimation must beselected when",
          "       AIC tests, automdl, or automatic transformation selection is used.",
          "       ");
  if (hiddn.idgnlv >= 1 && armain.mxcklg == 0) {
    armain.mxcklg = 2 * cmdl.sp;
    for (i32 t : {tc_check_acf, tc_check_acp, tc_check_ac2, tc_check_ap2, tc_check_hst, tc_check_nrm,
                  tc_check_spr})
      ctbllg.prttab(t) = false;
  }
  if (!c.ladj && armamd.rejectfcst) {
    armamd.rejectfcst = false;
    edwrn("NOTE: Since Lunet seasonal adjustment is not done, the forecast error will not",
          "      be checked after the ARIMA model is identified.");
  }
}

// Copies the series into the adjustment's input records and marks the
// good observations.  Every position stays inside the series arrays.
void inputs() {
  spnown::recount_from_span_start();
  const i32 p0 = foscmn.posfob;
  const i32 s0 = armain.frstsp;
  for (i32 k = 0; k < armain.nsrsfc; ++k) {
    const i32 p = p0 + k, s = s0 + k;
    if (p < 1 || p > nobsmx || s < 1 || s > nobsmx) break;
    const double v = armadp.ysrs(s);
    if (k < cmdldt.nspobs) inpt1.ori(p) = v;
    inpt1.orixt(p) = v;
    inpt1.orimv(p) = v;
  }
  for (i32 p = p0 < 1 ? 1 : p0; p <= foscmn.poslob && p <= nobsmx; ++p)
    goodob.lgood(p) = !(lntmsc.psuadd && inpt1.ori(p) <= 0.0);
}

// Refuses the options a pseudo-additive adjustment cannot take.  Its
// errors are shown on the screen whatever the quiet option says.
void psuadd(edctx& c) {
  if (!lntmsc.psuadd) return;
  if (anyrem()) {
    ederr(c.inptok, "ERROR: Pseudo-additive seasonal adjustment cannot be performed when",
          "       preadjustment factors are derived from a REGARIMA model.");
  } else if (lxropt.axrtd || lxropt.axrhol) {
    ederr(c.inptok, "ERROR: Pseudo-additive seasonal adjustment and irregular component",
          "       calendar adjustment cannot be specified in the same run.");
  } else if (pradj.adjtyp >= 2 || priusr.nprm > 0 || priusr.ntmp > 0) {
    ederr(c.inptok, "ERROR: Cannot use prior adjustment factors in a pseudo-additive seasonal",
          "       adjustment.");
  } else if (fctcmn.nfcst == 0) {
    edwrn("WARNING: Pseudo-additive seasonal adjustment will not produce forecasts",
          "         of the final seasonal difference unless regARIMA forecasts are",
          "         used to extend the series.");
    wrnlin("         The regARIMA model used to extend the series cannot include", true);
    wrnlin("         regressors that result in preadjustment factors (such as outlier,");
    wrnlin("         trading day or holiday regressors) when pseudo-additive seasonal");
    wrnlin("         adjustment is used.  If your model has such regressors, use the");
    wrnlin("         noapply argument of the regression spec.");
  }
}

}  // namespace

void edadj(edctx& c) {
  prsign(c);
  force(c);
  sfilts(c);
  trend(c);
  svlall(c);
  slspan(c);
  dtypes(c);
  cmpspn(c);
  effcts(c);
  estset(c);
  // The spectrum of the original series without an adjustment.
  if (!c.ladj && rho.spcsrs == 3) {
    rho.spcsrs = 2;
    edwrn("NOTE: Since Lunet seasonal adjustment is not done, the E1 table is not available.",
          "      The B1 table will be used for the spectrum ofthe original series.");
  }
  inputs();
  psuadd(c);
}

}  // namespace tvka
