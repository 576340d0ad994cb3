// First stretch of the cross-checks: spans and positions, the series values
// (missing values, zero and negative values, constant series), the limits
// on length and years, and the prior-adjustment settings, ending with the
// prior factors and the check that something is printed or saved.
#include <algorithm>
#include <cmath>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "spec/editor.h"
#include "spec/prior.h"
#include "store/agr.h"
#include "tables/fmts.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Whether date a lies after date b.
bool later(const idat& a, const idat& b) {
  return a(1) > b(1) || (a(1) == b(1) && a(2) > b(2));
}

// The unit words of a period: "month"/"months", "quarter"/"quarters",
// "period"/"periods".
const char* unit1(i32 sp) { return sp == 12 ? "month" : (sp == 4 ? "quarter" : "period"); }
const char* unitn(i32 sp) { return sp == 12 ? "months" : (sp == 4 ? "quarters" : "periods"); }

// Backcasts are dropped for a model span that starts late or a long series.
void bckcst() {
  if (fctcmn.nbcst <= 0) return;
  if (armalg.lmodel && later(armain.begmdl, cmdldt.begspn)) {
    edwrn("WARNING: The program will not generate backcasts for series with a",
          "         modelspan that starts after the start of the span.");
    spnown::backcast_leads(0);
    if (clntfc.nbcxr > 0) clntfc.nbcxr = 0;
  }
  if (cmdldt.nspobs > 15 * cmdl.sp && fctcmn.nbcst > 0) {
    edwrn("WARNING: The program will not generate backcasts for series longer than",
          "         15 years.");
    spnown::backcast_leads(0);
    if (clntfc.nbcxr > 0) clntfc.nbcxr = 0;
  }
}

// The extended series, the span's positions and the effective forecasts.
void spans(edctx& c) {
  const i32 sp = cmdl.sp;
  const i32 n = cmdldt.nspobs;
  optxin.nspobs = n;
  lzero.ipr0 = 1;
  spnown::extend_series(sp, c.ladj);
  // The composite run's own positions are aligned with the accumulators.
  if (mq11.icmpst == 3) agrxpt(cmdldt.begspn, cmdl.sp);
  optxin.iyrbeg = cmdldt.begspn(1);
  optxin.iyrend = armaxy.endspn(1);
  optxin.iperend = armaxy.endspn(2);
  i32 k = 0;
  dfdate(armain.begmdl, armain.begsrs, sp, k);
  c.m1 = 1 + k;
  dfdate(armain.endmdl, armain.begsrs, sp, k);
  c.m2 = 1 + k;
  lzero.iyr0 = optxin.iyrbeg;
  lzero.ispn0 = 1;
  sspcmn.itdss = 0;
  sspcmn.iholss = 0;
}

// The missing-value regressor of the observation at series position i.
void mvreg(i32 i) {
  idat d;
  addate(armain.begsrs, cmdl.sp, i - 1, d);
  ftext<24> t;
  t.blank();
  t(1) = 'M';
  t(2) = 'V';
  i32 n = 0;
  wrtdat(d, cmdl.sp, t.data() + 2, 22, n);
  adrgef(dnotst, t.data(), n + 2, "Missing Value", 13, PRGTMV, false, false);
}

// The span's values: missing values, extremes, zero and negative values.
void values(edctx& c, farr<bool, 1, 12>& allmis, farr<i32, 1, 12>& nmiss,
            farr<i32, 1, 12>& ndata, bool& allzro) {
  const i32 sp = cmdl.sp;
  const i32 first = armain.frstsp;
  i32 last = first + cmdldt.nspobs - 1;
  if (last > armain.nobs) last = armain.nobs;
  if (last > nobsmx) last = nobsmx;
  bool have = false;  // the extremes hold a value of the span
  bool frstnp = true;
  allzro = true;
  maxmin.dmax = 0.0;
  maxmin.dmin = 0.0;
  for (i32 i = first; i <= last; ++i) {
    i32 p = sp > 1 ? ((armain.begsrs(2) - 1 + i - 1) % sp + sp) % sp + 1 : 1;
    if (p > 12) p = 12;
    double& v = armadp.ysrs(i);
    if (dpeq(v, missvl.mvcode)) {
      missvl.missng = true;
      v = missvl.mvval;
      allzro = false;
      if (i < c.m1 || i > c.m2) {
        ederr(c.inptok, "ERROR: Missing value code found outside of model span, where missing value",
              "       cannot be replaced.");
        frstnp = false;
      } else {
        mvreg(i);
        nmiss(p) += 1;
      }
      continue;
    }
    if (i >= c.m1 && i <= c.m2) {
      allmis(p) = false;
      ndata(p) += 1;
    }
    if (!have) {
      maxmin.dmax = v;
      maxmin.dmin = v;
      have = true;
    }
    if (v > maxmin.dmax) maxmin.dmax = v;
    if (v < maxmin.dmin) maxmin.dmin = v;
    if (v != 0.0) allzro = false;
    if (v <= 0.0 && frstnp) {
      if (armalm.fcntyp == 0) {
        edwrn("WARNING: Automatic transformation selection cannot be done on a",
              "         series with zero or negative values.");
        optxin.kmode = mdadd;
        armalm.lam = 1.0;
        armalm.fcntyp = 4;
        frstnp = false;
      } else if (c.ladj && optxin.kmode != mdadd) {
        if (!lntmsc.psuadd) {
          ederr(c.inptok, "ERROR: Multiplicative or log-additive seasonal adjustment cannot be",
                "       done with a series with zero or negativevalues.");
          frstnp = false;
        } else if (v < 0.0) {
          ederr(c.inptok, "ERROR: Pseudo-additive seasonal adjustment cannot be done on a",
                "       series with negative values.");
          frstnp = false;
        }
      }
    }
  }
}

// Missing values by period: a period with no data, or more missing values
// than data in some periods.
void mvper(edctx& c, const farr<bool, 1, 12>& allmis, const farr<i32, 1, 12>& nmiss,
           const farr<i32, 1, 12>& ndata) {
  const i32 sp = cmdl.sp;
  const i32 np = sp < 1 ? 1 : (sp > 12 ? 12 : sp);
  if (istrue(allmis, 1, np)) {
    fline l;
    l.a("ERROR: All data values for at least one ").a(unit1(sp)).a(" are missing values.");
    ederr(c.inptok, l.c_str(), "       regARIMA model cannot be estimated.");
    optxin.kmode = mdadd;
    return;
  }
  i32 cnt = 0;
  for (i32 p = 1; p <= np; ++p)
    if (nmiss(p) > ndata(p)) ++cnt;
  if (cnt < 1) return;
  fline l1;
  l1.a(" WARNING: For ").i(2, cnt).a(" ").a(unitn(sp)).a(" the number of missing values for the ");
  l1.a(unit1(sp)).a(" is");
  const char* rest[] = {"          greater than the number of data values specified.", "",
                        "          The missing value replacement procedure used by Tavisk",
                        "          cannot be considered optimal for this situation, and the user",
                        "          should consider other methods of missing value replacement."};
  wrnrec(l1.b, l1.n);
  for (const char* r : rest) wrnrec(r);
}

// Values after the span that lie within the forecasts.
void fcsthz() {
  cmdl.lmvaft = false;
  cmdl.lnpaft = false;
  const i32 e = armain.frstsp + cmdldt.nspobs - 1;
  if (e >= armain.nobs || fctcmn.nfcst <= 0) return;
  i32 last = e + fctcmn.nfcst;
  if (last > armain.nobs) last = armain.nobs;
  if (last > nobsmx) last = nobsmx;
  const bool ltrn = armalm.fcntyp != 4 && !dpeq(armalm.lam, 1.0);
  for (i32 i = e + 1; i <= last; ++i) {
    const double v = armadp.ysrs(i);
    if (dpeq(v, missvl.mvcode)) cmdl.lmvaft = true;
    if (v <= 0.0 && ltrn) cmdl.lnpaft = true;
  }
  if (!(cmdl.lmvaft || cmdl.lnpaft) || armalm.fcntyp < 1) return;
  const bool notrn = armalm.fcntyp == 4 || dpeq(armalm.lam, 1.0);
  wrnlin("NOTE: At least one value that is either less than or equal to zero or", true);
  wrnlin("      equal to the missing value code was found after the span of data");
  wrnlin("      to be analyzed, but within the time frame ofthe forecasts");
  wrnlin("      generated by the regARIMA model.");
  wrnlin("      In this situation, the forecast output will not include a", true);
  if (notrn) {
    wrnlin("      comparison of the forecasts with the corresponding values of the");
    wrnlin("      original series.");
  } else {
    wrnlin("      comparison of the transformed forecasts with the corresponding");
    wrnlin("      values of the transformed original series.");
  }
}

// The program's limits on length and years, and the three complete years.
void limits(edctx& c) {
  if (foscmn.posffc > nobsmx) {
    fline l;
    l.a("ERROR: Length of forecast augmented series (").i0(foscmn.posffc).a(") exceeds program");
    ederr(c.inptok, l.c_str(),
          "       limit (840).  See Section 2.7 of the Tavisk Reference Manual.");
  }
  const i32 np = optxin.nper >= 1 ? optxin.nper : 1;
  c.nyrs = (foscmn.posffc + np - 1) / np;
  if (c.nyrs >= 71 && c.ladj) {
    fline l;
    l.a("ERROR: Number of years spanned by the forecast augmented series (").i0(c.nyrs).a(")");
    ederr(c.inptok, l.c_str(),
          "       exceeds program limit (70).  See Section 2.7 of the Tavisk",
          "       Reference Manual.");
  }
  if (cmdldt.nspobs < 3 * optxin.nper)
    ederr(c.inptok, "ERROR: Series to be modelled and/or seasonally adjusted must have at",
          "       least 3 complete years of data.");
}

// How the user's prior factors combine: 1 ratio or percent, 2 difference.
void prcomb(edctx& c) {
  if (pradj.nprior == 0) {
    adjcmn.padmod = optxin.kmode == mdadd ? 2 : 1;
    return;
  }
  const i32 n = pradj.nprior < 2 ? pradj.nprior : 2;
  for (i32 i = 1; i <= n; ++i) {
    i32& m = pradj.prmode(i);
    i32 comb = 0;
    if (optxin.kmode == mdadd) {
      if (m == notset) {
        m = 2;
        comb = 2;
      } else if (m < 2 && c.ladj) {
        ederr(c.inptok, "ERROR: Additive seasonal adjustment will not be performed when the",
              "       prior adjustment factors are expressed as percentages.");
      } else {
        comb = m == 2 ? 2 : 1;
      }
    } else {
      if (m == notset) m = 0;
      comb = m == 2 ? 2 : 1;
    }
    if (comb == 0) continue;  // not changed for this series
    if (i == 1) {
      adjcmn.padmod = comb;
    } else if (c.inptok && comb != adjcmn.padmod) {
      ederr(c.inptok, "ERROR: Cannot combine prior adjustment factors expressed as differences",
            "       with prior adjustment factors expressed as percentages.");
    }
  }
}

// Leap-year and length-of-period prior adjustment against the mode, the
// transformation and the irregular regression.
void lpprior(edctx& c) {
  const i32 t = pradj.adjtyp;
  if (t == 4) {
    if (!dpeq(armalm.lam, 0.0))
      ederr(c.inptok,
            "ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified",
            "       when a log transformation is specified in the transform spec.");
    else if (optxin.kmode == mdadd && c.ladj)
      ederr(c.inptok,
            "ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified",
            "       when a multiplicative seasonal adjustment isspecified in the lnt spec.");
  }
  if ((t == 2 || t == 3) && optxin.kmode == mdadd && c.ladj)
    ederr(c.inptok,
          t == 2 ? "ERROR: Length of month prior adjustment (adjust=lom) cannot be specified"
                 : "ERROR: Length of quarter prior adjustment (adjust=loq) cannot be specified",
          "       when an additive seasonal adjustment is specified in the lnt spec.");
  if (lxropt.axrtd) {
    if (t >= 2) {
      const char* l1 =
          t == 2   ? "ERROR: Length of month prior adjustment (adjust=lom) cannot be specified"
          : t == 3 ? "ERROR: Length of quarter prior adjustment (adjust=loq) cannot be specified"
                   : "ERROR: Leap year prior adjustment (adjust=lpyear) cannot be specified";
      ederr(c.inptok, l1, "       when td or td1coef is specified in the variables argument of the",
            "       lntregression spec.");
      pradj.adjtyp = 1;
    }
    cpktd.tdlpy = false;
  }
}

}  // namespace

void edsrs(edctx& c) {
  // Run-state resets.
  pradj.prsta = 0;
  optxin.nper = cmdl.sp;
  cxropt.aicecn = 0;
  aictst.neswin = 0;

  bckcst();
  spans(c);

  // The transformation constant.
  if (!dpeq(adjcmn.cnstnt, dnotst)) {
    const i32 n = armain.nobs < nobsmx ? armain.nobs : nobsmx;
    for (i32 i = 1; i <= n; ++i)
      if (!dpeq(armadp.ysrs(i), missvl.mvcode)) armadp.ysrs(i) += adjcmn.cnstnt;
  }

  farr<bool, 1, 12> allmis;
  allmis.fill(true);
  farr<i32, 1, 12> nmiss{}, ndata{};
  nmiss.fill(0);
  ndata.fill(0);
  bool allzro = true;
  values(c, allmis, nmiss, ndata, allzro);

  // Without an adjustment, no transformation means additive.
  if (!c.ladj && (armalm.fcntyp == 0 || armalm.fcntyp == 4 || dpeq(armalm.lam, 1.0)))
    optxin.kmode = mdadd;

  if (missvl.missng) mvper(c, allmis, nmiss, ndata);

  // Constant series.
  if (allzro && optxin.kadtyp != atsumm) {
    ederr(c.inptok, "ERROR: All data values read into Tavisk are equal to zero.");
    lntmsc.lconst = false;
  } else if (dpeq(maxmin.dmax, maxmin.dmin)) {
    edwrn("WARNING: All data values read into Tavisk are the same.");
    lntmsc.lconst = true;
    // No regARIMA model is estimated for a constant series, so nothing
    // would replace the stand-in of a missing value: it takes the series'
    // value.
    if (missvl.missng) {
      const i32 first = armain.frstsp;
      const i32 last = std::min({first + cmdldt.nspobs - 1, armain.nobs.val(), nobsmx});
      for (i32 i = first; i <= last; ++i)
        if (dpeq(armadp.ysrs(i), missvl.mvval)) armadp.ysrs(i) = maxmin.dmin;
    }
  } else {
    lntmsc.lconst = false;
  }

  fcsthz();

  // divpower.
  if (optxin.divpwr != notset) {
    const double f = std::pow(10.0, optxin.divpwr);
    for (i32 i = 1; i <= nobsmx; ++i) {
      double& v = armadp.ysrs(i);
      if (!dpeq(v, missvl.mvval) && !dpeq(v, dnotst)) v /= f;
    }
    maxmin.dmax /= f;
    maxmin.dmin /= f;
  }

  // tfmts sets its flag as its own result; the checks before it must not
  // be forgotten when the formats fit.
  bool fmtok = true;
  tfmts(cmdl.sp, optxin.ndec, maxmin.dmax, maxmin.dmin, optxin.kmode, rote.lwide, fmtok);
  if (!fmtok) c.inptok = false;

  // Missing values need a model, and the model estimates them: a model that
  // would not be estimated (a forecast spec of no forecasts and nothing else
  // that asks for the estimation) is estimated then, or the stand-in values
  // would stay in the series.
  if (missvl.missng) {
    if (!c.lmodel)
      ederr(c.inptok,
            "ERROR: Must specify a regARIMA model when the Missing Value procedure is used.");
    else if (hiddn.ixreg == 2)
      ederr(c.inptok, "ERROR: Cannot specify irregular component regression with a",
            "       regARIMA model when the Missing Value procedure is used.");
    else
      armalg.lmodel = true;
  }

  limits(c);

  // Automatic transformation.
  if (armalm.fcntyp == 0) {
    if (pradj.nprior >= 1 || (pradj.adjtyp >= 2 && !cpktd.tdlpy)) {
      ederr(c.inptok, "ERROR: Cannot specify prior adjustment factors when automatic",
            "       transformation selection is used.");
      pradj.nprior = 0;
      if (pradj.adjtyp >= 2) pradj.adjtyp = 1;
    }
    if (cmdl.regfxs >= 2)
      ederr(c.inptok, "ERROR: Cannot specify fixed regression coefficients when automatic",
            "       transformation selection is used.");
  }

  prcomb(c);
  lpprior(c);

  adjsrs(cmdldt.nspobs, cmdl.sp, cmdldt.begspn, armain.nfcxcl, fctcmn.nfcst, fctcmn.nbcst,
         c.inptok);
  adjcmn.padoff = foscmn.pos1ob;

  // A copy of the spec file is saved only in a data metafile run.
  if (!c.ea.ldata) ctbllg.savtab(tc_series_spc) = false;

  // An input check ignores -n (as the note on ignored options says), so
  // the print flags that -n cleared do not count against it.
  c.anysav = istrue(ctbllg.savtab, 1, ntblcd);
  if (!c.anysav && !istrue(ctbllg.prttab, 1, ntblcd) && !(c.ea.lchkin && hiddn.lnoprt))
    ederr(c.inptok, "ERROR: No tables were specified for printing or saving.");
}

}  // namespace tvka
