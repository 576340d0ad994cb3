#include "adjust/driver.h"

#include "adjust/records.h"
#include "adjust/stests.h"
#include "spec/editor.h"
#include "spec/lntrec.h"

namespace tvka {

void lntint() {
  const double v = optxin.kmode == 1 ? 0.0 : 1.0;
  lntsrs.sfac.fill(v);
  lntsrs.si.fill(v);
  lntsrs.irr.fill(v);
  work.wrk.fill(v);
  lntfac.ftd.fill(v);
  lntfac.fhol.fill(v);
  lntfac.fao.fill(v);
  lntfac.fls.fill(v);
  lntfac.ftc.fill(v);
  lntfac.fsea.fill(v);
  lntfac.fusr.fill(v);
  lntfac.fcal.fill(v);
  lntfac.fchl.fill(v);
  lntfac.fxhol.fill(v);
  lntfac.fprior.fill(v);
  // trendls keeps the last run's values.
  lntsrs.trend.fill(0.0);
  lntsrs.sadj.fill(0.0);
  cxtrm.xwt.fill(0.0);
  mq10.xtrmv.fill(0.0);
  cxtrm.sigyr.fill(0.0);
  // no seasonality test result of an earlier series may stand for this one
  tstint();
  // the prior factors from the start of the extended series on
  if (adjcmn.nadj > 0) {
    const i32 p = adjcmn.padoff;
    for (i32 k = 1; k <= nobsmx + 1 - p && k <= padmx; ++k) inpt1.prifac(p + k - 1) = adjcmn.adjfac(k);
  }
}

// The adjustment passes are not sequenced yet: nothing is adjusted.
void lntari(bool, bool, bool, i32&, i32&, i32&, i32, bool) {}

}  // namespace tvka
