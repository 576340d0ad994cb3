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
#include "records/marks.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/run.h"
#include "records/snaps.h"
#include "records/span.h"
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

void lntari(bool& lmodel, bool& ladj, bool lcomp, i32 dgnlvl, bool lgraf) {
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
    spnown::span_from_extension(fctcmn.nfcst);
    runtch.cmdlwk = 1;  // the test fits its models: the model's work areas
    trnaic(ladj, lmodel, tc_transform_tac, tc_estimate_lkf);
  }
  // 4. The first pass of the irregular regression.
  if (ladj) {
    lzero.lholdn = false;
    if (!(hiddn.issap >= 2 && hiddn.irev >= 4)) lzero.ihol1p = optxin.keaston;
    if (hiddn.ixreg == 2 || optxin.keaston == 1) xrgdrv(lmodel, ladj, units.unout, lgraf);
  }
  // 5. Pass 1.
  lntpt1(lmodel, lgraf, lgraf);
  // 6. The regARIMA stage.
  if (lmodel) {
    const bool ldgn = dgnlvl >= 1 && hiddn.issap < 2 && hiddn.irev < 4;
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
      spnown::drop_forecasts(ladj);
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
  if (hiddn.irev == 4 &&
      (!ladj || !(revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr)))
    return;
  // 8. - 10. The passes.
  if (dgnlvl >= 1 && ladj && hiddn.issap < 2 && hiddn.irev < 4) timkey("blnt");
  if (!(rote.lcmpct && !ladj)) lntpt2(lmodel, ladj, lgraf, lgraf);
  if (ladj) {
    lntpt3(lgraf);
    if (hiddn.issap == 2 || hiddn.irev == 4) return;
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
      const i32 kxreg = spnown::xreg_off(), kpritd = optxin.kpritd;
      optxin.kpritd = 0;
      agr3(lgraf, cmdldt.begspn);
      // the indirect pass runs only on an indirect adjustment that was made
      if (mq11.icmpst == 4) {
        lntpt4(lgraf);
        spcdrv(optxin.kmode, mq11.icmpst, optxin.kpritd, optxin.nper, ladj, optxin.kadtyp,
               lgraf, lmodel);
      }
      spnown::xreg_on(kxreg);
      optxin.kpritd = kpritd;
    }
    if (mq11.icmptp >= 0 || mq11.icmpst == 4) agr2(hiddn.issap, hiddn.irev, rho.lsvpk, cmdldt.begspn);
  }
  // 13. and 14. The peak summary.
  if (!rho.lsvpk) return;
  savpk(mq11.icmpst, dgnlvl, ndsf, ndtd);
  if (hiddn.issap == 0 && hiddn.irev == 0 && mq11.icmpst > 3) mq11.icmpst = 0;
}

void xrgdrv(bool lmodel, bool ladj, i32 unout, bool lgraf) {
  bool lm = lmodel, la = ladj, no = false;
  // 1. The snapshot.
  ssprep(lm, la, no);
  // 2. Estimation on, no ARIMA part; the regARIMA user regressors kept.
  reckeep<TVKA_FLD(armalg, lestim), TVKA_FLD(cmdl, nlost), TVKA_FLD(cmdl, mnlen),
          TVKA_FLD(usrreg, nusr)>
      mdlkp;
  static reckeep<TVKA_FLD(armadp, usrx), TVKA_FLD(usrreg, usrtyp), TVKA_FLD(usrreg, usrtpt),
                 TVKA_FLD(usrreg, usrtxt)>
      usrkp;  // scratch of this call
  mdlkp.keep();
  const bool lusr = usrreg.nusr > 0;
  if (lusr) usrkp.keep();
  armalg.lestim = true;
  cmdl.nlost = 0;
  cmdl.mnlen = 0;
  // 3. No regARIMA effects in this pass.
  for (i32* k : {&lntadj.adjtd, &lntadj.adjhol, &lntadj.adjao, &lntadj.adjls, &lntadj.adjtc,
                 &lntadj.adjusr, &lntadj.adjsea})
    if (*k == 1) *k = 0;
  // 4. The prior factors without a length-of-period part built into trading
  // day.
  const bool llpy = cpktd.tdlpy && pradj.adjtyp >= 2;
  static reckeep<TVKA_FLD(inpt1, prifac), TVKA_FLD(pradj, adjtyp)> prikp;  // scratch of this call
  if (llpy) {
    prikp.keep();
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
  const spnown::extcut ext = spnown::drop_extension();
  // 7. The adjustment span cut at the regression span end.  The model's
  // span counts are kept: the regression of the pass sets them over the cut
  // span, and the model stage after this pass must see the whole span.
  spnown::regcut reg{};
  if (lxr) {
    reg = spnown::cut_to_regression_span(cxropt.xspne, cmdl.sp);
    cxropt.xspnfc = reg.periods();
  }
  // 8. The passes.
  lntpt1(lmodel, lgraf, lgraf);
  lntpt2(lmodel, ladj, lgraf, lgraf);
  if (optxin.keaston == 1) lntpt3(lgraf);
  // 9. The extension back.
  spnown::restore_extension(ext);
  // 10. Table H 1.
  if (optxin.keaston == 1) {
    holday(lntsrs.irr, unout, lgraf, fctcmn.nfcst, cxropt.xspnfc);
    lzero.lholdn = true;
  }
  // 11. The span back.
  spnown::put_back_regression_span(reg, ext, cxropt.xspne, cmdl.sp);
  // 12. The model saved, the snapshot back.
  if (lxr) loadxr(true);
  restor(lm, la, no);
  // 13. What the pass changed for itself.
  cpktd.tdlpy = llpy;
  if (llpy) prikp.put();
  mdlkp.put();
  cmdldt.nfev = 0;
  if (lusr) usrkp.put();
  // 14. The first pass is done.
  spnown::xreg_first_pass_done();
}

}  // namespace tvka
