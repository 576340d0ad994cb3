#include "adjust/driver.h"

#include <initializer_list>

#include "adjust/compos.h"
#include "adjust/passes.h"
#include "adjust/passio.h"
#include "arima/arima.h"
#include "automdl/trnaic.h"
#include "filters/stests.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/snaps.h"
#include "records/spec.h"
#include "records/stability.h"
#include "records/xreg.h"
#include "spectra/spcdrv.h"
#include "spectra/spcsav.h"
#include "store/loadxr.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/fio.h"
#include "xreg/xreg.h"

namespace tvka {

void lntint() {
  lntclr();
  // no seasonality test result of an earlier series may stand for this one
  tstint();
  // The prior factors from position padoff on: factor k goes to position
  // padoff + k - 1, within the series arrays and the store of factors.
  if (adjcmn.nadj > 0) {
    const i32 p = adjcmn.padoff;
    for (i32 q = p < 1 ? 1 : p; q <= nobsmx; ++q) {
      const i32 k = q - p + 1;
      if (k > padmx) break;
      inpt1.prifac(q) = adjcmn.adjfac(k);
    }
  }
}

namespace {

// A timing key of the adjustment: the key and the CPU seconds.
void timkey(const char* key) { dgntim(key, cputim()); }

// Periods from date b to date e, plus 1: the index of date e in factors
// that start at b.
i32 aplfrm(const idat& b, const idat& e) {
  i32 k = 0;
  dfdate(e, b, cmdl.sp, k);
  return k + 1;
}

}  // namespace

void lntari(bool& lmodel, bool& ladj, bool lcomp, i32& issap, i32& irev, i32& ixreg, i32 dgnlvl,
            bool lgraf) {
  const bool lmodl0 = lmodel;
  // 1. The peak summary switch.
  {
    const auto& s = csvllg.svltab;
    rho.lsvpk = (mq11.icmpst < 3 && s(sk_series_spk)) ||
                (mq11.icmpst == 3 && (s(sk_composite_spk) || s(sk_composite_dpk) ||
                                      s(sk_composite_ipk))) ||
                dgnlvl > 0;
  }
  i32 ndsf = 0, ndtd = 0;
  // 2. The model flags of the regARIMA stage.
  bool lfixed = lmodel && !armamd.lautom && !armamx.lautox;
  bool lext = true;
  // 3. The transformation test.
  if (armalm.fcntyp == 0) {
    cmdldt.nspobs = fctcmn.nspfc - fctcmn.nfcst;
    trnaic(ladj, lmodel, tc_transform_tac, tc_estimate_lkf);
  }
  // 4. The first pass of the irregular regression.
  if (ladj) {
    lzero.lholdn = false;
    if (!(issap >= 2 && irev >= 4)) lzero.ihol1p = optxin.keaston;
    if (ixreg == 2 || optxin.keaston == 1) xrgdrv(lmodel, ladj, lzero.ihol1p, units.unout, lgraf);
  }
  // 5. Pass 1.
  lntpt1(lmodel, lgraf, lgraf);
  // 6. The regARIMA stage.
  if (lmodel) {
    const bool ldgn = dgnlvl >= 1 && issap < 2 && irev < 4;
    if (lntmsc.lconst) {
      errlin("The program will not estimate a regARIMA model for a constant series.");
      for (i32* k : {&lntadj.adjtd, &lntadj.adjhol, &lntadj.adjao, &lntadj.adjls, &lntadj.adjtc,
                     &lntadj.adjusr, &lntadj.adjsea})
        if (*k == 1) *k = 0;
      if (!lxropt.axrhol && !lxropt.axrusr && optxin.keaston <= 0) lntadj.adjxhl = false;
      lntadj.finao = lntadj.finls = lntadj.fintc = lntadj.finusr = false;
    } else {
      if (ldgn) timkey("barima");
      arima(lfixed, lext, ladj, lgraf);
      if (ldgn) timkey("earima");
    }
    if (lntmsc.lconst || !lfixed || !lext) {
      const i32 lead = fctcmn.nfcst;
      fctcmn.nfcst = 0;
      fctcmn.nbcst = 0;
      if (fctcmn.nfcstx > 0) fctcmn.nfcstx = 0;
      setxpt(lead, ladj, armain.nfcxcl);
      // A position's user prior factor is read at the factors' offset of
      // the series start (prmapl, tmpapl) plus the span's own offset from
      // that start (prioff(), above 0 in a sliding span), so the
      // offsets count from the series start, not from the span's.
      idate b0{};
      addate(cmdldt.begspn, cmdl.sp, -prioff(), b0);
      if (priusr.nprm >= 1) priusr.prmapl = aplfrm(priusr.bgprm, b0);
      if (priusr.ntmp >= 1) priusr.tmpapl = aplfrm(priusr.bgtmp, b0);
      if (!lfixed) lmodel = false;
    }
  }
  // Only monthly and quarterly series go through the passes.  With a model
  // the run ends here without a message; without one there would be
  // nothing left to do, and the run is refused.
  if (!seaper(optxin.nper)) {
    if (lmodl0) return;
    errlin("ERROR: Only monthly and quarterly series can be adjusted; a series with", true);
    errlin("       another seasonal period can only be modelled (a regARIMA model).");
    abend();
  }
  // 7. A history run that needs no adjustment.
  if (irev == 4 && (!ladj || !(revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr)))
    return;
  // 8. - 10. The passes.
  if (dgnlvl >= 1 && ladj && issap < 2 && irev < 4) timkey("blnt");
  if (!(rote.lcmpct && !ladj)) lntpt2(lmodel, ladj, lgraf, lgraf);
  if (ladj) {
    lntpt3(lgraf);
    if (issap == 2 || irev == 4) return;
    lntpt4(lgraf);
    if (dgnlvl >= 1) timkey("elnt");
  }
  // 11. The spectra.
  if (!lntmsc.lconst) {
    spcdrv(optxin.kmode, mq11.icmpst, optxin.kpritd, optxin.nper, ladj, optxin.kadtyp, lgraf,
           lmodel);
    if (rho.nsfpk >= 1) ndsf = rho.nsfpk - 1;
    if (rho.ntdpk >= 1) ndtd = rho.ntdpk - 1;
  }
  // 12. The composite.
  if (!lcomp && mq11.icmpst > 0 && ladj) {
    if (mq11.icmpst == 3) {
      const i32 kxreg = ixreg, kpritd = optxin.kpritd;
      ixreg = 0;
      optxin.kpritd = 0;
      agr3(lgraf, cmdldt.begspn);
      // the indirect pass runs only on an indirect adjustment that was made
      if (mq11.icmpst == 4) {
        lntpt4(lgraf);
        spcdrv(optxin.kmode, mq11.icmpst, optxin.kpritd, optxin.nper, ladj, optxin.kadtyp,
               lgraf, lmodel);
      }
      ixreg = kxreg;
      optxin.kpritd = kpritd;
    }
    if (mq11.icmptp >= 0 || mq11.icmpst == 4) agr2(issap, irev, rho.lsvpk, cmdldt.begspn);
  }
  // 13. and 14. The peak summary.
  if (!rho.lsvpk) return;
  savpk(mq11.icmpst, dgnlvl, ndsf, ndtd);
  if (issap == 0 && irev == 0 && mq11.icmpst > 3) mq11.icmpst = 0;
}

void xrgdrv(bool lmodel, bool ladj, i32 ihol1p, i32 unout, bool lgraf) {
  (void)ihol1p;
  auto& s = xrgdsv;
  bool lm = lmodel, la = ladj, no = false;
  // 1. The snapshot.
  ssprep(lm, la, no);
  // 2. Estimation on, no ARIMA part; the regARIMA user regressors kept.
  const bool lest0 = armalg.lestim;
  const i32 nlost0 = cmdl.nlost, mnlen0 = cmdl.mnlen;
  armalg.lestim = true;
  cmdl.nlost = 0;
  cmdl.mnlen = 0;
  s.nusr = usrreg.nusr;
  if (usrreg.nusr > 0) {
    s.usrx = armadp.usrx;
    s.usrtyp = usrreg.usrtyp;
    s.usrtpt = usrreg.usrtpt;
    s.usrtxt = usrreg.usrtxt;
  }
  // 3. No regARIMA effects in this pass.
  for (i32* k : {&lntadj.adjtd, &lntadj.adjhol, &lntadj.adjao, &lntadj.adjls, &lntadj.adjtc,
                 &lntadj.adjusr, &lntadj.adjsea})
    if (*k == 1) *k = 0;
  // 4. The prior factors without a length-of-period part built into trading
  // day.
  const bool llpy = cpktd.tdlpy && pradj.adjtyp >= 2;
  const i32 adjtyp0 = pradj.adjtyp;
  if (llpy) {
    s.prifac = inpt1.prifac;
    cpktd.tdlpy = false;
    pradj.adjtyp = 0;
    const bool ladd = optxin.kmode == mdadd;
    const double one = ladd ? 0.0 : 1.0;
    if (pradj.nprior == 0) {
      for (i32 t = 1; t <= nobsmx; ++t) inpt1.prifac(t) = one;
      pradj.prsta = 0;
    } else {
      for (i32 t = foscmn.posfob; t <= foscmn.poslob; ++t) {
        double f = one;
        auto mix = [&](const auto& src, i32 apl) {
          const i32 k = apl + prioff() + t - foscmn.posfob;
          if (k < 1 || k > padmx) return;
          f = ladd ? f + src(k) : f * src(k);
        };
        if (priusr.ntmp > 0) mix(upradj.tmpfac, priusr.tmpapl);
        if (priusr.nprm > 0) mix(upradj.prmfac, priusr.prmapl);
        inpt1.prifac(t) = f;
      }
    }
  }
  // 5. The irregular-regression model.
  const bool lxr = hiddn.ixreg > 0;
  if (lxr) loadxr(false);
  // 6. No forecast or backcast extension.
  const fctcmn_t fc0 = fctcmn;
  const foscmn_t fo0 = foscmn;
  const bool lcut = fctcmn.nfcst > 0 || fctcmn.nbcst > 0;
  if (lcut) {
    fctcmn.nfcst = fctcmn.nbcst = fctcmn.nfcstx = 0;
    foscmn.pos1ob = foscmn.posfob;
    foscmn.posffc = foscmn.poslob;
    fctcmn.nspfc = fctcmn.nextnd = cmdldt.nspobs;
  }
  // 7. The adjustment span cut at the regression span end.  The model's
  // span counts are kept: the regression of the pass sets them over the cut
  // span, and the model stage after this pass must see the whole span.
  struct spnkp {
    i32 nspobs, frstsp, nobsfc, nsrsfc, padpos;
    idate bgadj;
  };
  const spnkp sk{cmdldt.nspobs, armain.frstsp, fctcmn.nobsfc, armain.nsrsfc, adjcmn.padpos,
                 adjcmn.bgadj};
  if (lxr) {
    cxropt.xspnfc = 0;
    if (cxropt.xspne(1) != notset) dfdate(armaxy.endspn, cxropt.xspne, cmdl.sp, cxropt.xspnfc);
    if (cxropt.xspnfc > 0) {
      foscmn.poslob -= cxropt.xspnfc;
      foscmn.posffc = foscmn.poslob;
      armaxy.endspn = cxropt.xspne;
    } else {
      cxropt.xspnfc = 0;
    }
  }
  // 8. The passes.
  lntpt1(lmodel, lgraf, lgraf);
  lntpt2(lmodel, ladj, lgraf, lgraf);
  if (optxin.keaston == 1) lntpt3(lgraf);
  // 9. The extension back.
  if (lcut) {
    fctcmn.nfcst = fc0.nfcst;
    fctcmn.nbcst = fc0.nbcst;
    fctcmn.nfcstx = fctcmn.nfcst;
    fctcmn.nspfc = fc0.nspfc;
    fctcmn.nextnd = fc0.nextnd;
    foscmn.pos1ob = fo0.pos1ob;
    foscmn.posffc = fo0.posffc;
  }
  // 10. Table H 1.
  if (optxin.keaston == 1) {
    holday(lntsrs.irr, unout, lgraf, fctcmn.nfcst, cxropt.xspnfc);
    lzero.lholdn = true;
  }
  // 11. The span back.
  if (lxr && cxropt.xspnfc > 0) {
    addate(cxropt.xspne, cmdl.sp, cxropt.xspnfc, armaxy.endspn);
    foscmn.poslob += cxropt.xspnfc;
    foscmn.posffc = lcut ? fo0.posffc : foscmn.poslob;
    cmdldt.nspobs = sk.nspobs;
    armain.frstsp = sk.frstsp;
    fctcmn.nobsfc = sk.nobsfc;
    armain.nsrsfc = sk.nsrsfc;
    adjcmn.padpos = sk.padpos;
    adjcmn.bgadj = sk.bgadj;
  }
  // 12. The model saved, the snapshot back.
  if (lxr) loadxr(true);
  restor(lm, la, no);
  // 13. What the pass changed for itself.
  if (llpy) {
    cpktd.tdlpy = true;
    pradj.adjtyp = adjtyp0;
    inpt1.prifac = s.prifac;
  } else {
    cpktd.tdlpy = false;
  }
  armalg.lestim = lest0;
  cmdl.nlost = nlost0;
  cmdl.mnlen = mnlen0;
  cmdldt.nfev = 0;
  if (s.nusr > 0) {
    armadp.usrx = s.usrx;
    usrreg.usrtyp = s.usrtyp;
    usrreg.usrtpt = s.usrtpt;
    usrreg.usrtxt = s.usrtxt;
  }
  usrreg.nusr = s.nusr;
  // 14. The first pass is done.
  if (hiddn.ixreg > 0) hiddn.ixreg = 3;
}

}  // namespace tvka
