/*
 * Holds the adjustment's shared series records, constant-initialized so that they are ready before
 * any dynamic initializer runs, and resets part of them to the neutral value of the working mode.
 */
#include "records/adjust.h"

#include "records/spec.h"

namespace tvka {

constinit lntfac_t lntfac{};
constinit lntsrs_t lntsrs{};
constinit orisrs_t orisrs{};
constinit precal_t precal{};
constinit mq10_t mq10{};
constinit work_t work{};
constinit goodob_t goodob{};
constinit work2_t work2{};
constinit work3_t work3{};
constinit adxser_t adxser{};
constinit inpt2_t inpt2{};
constinit mq5a_t mq5a{};
constinit agreg_t agreg{};
constinit cmpsum_t cmpsum{};
constinit kcser_t kcser{};

// Starts from its member defaults, not all zeros: probabilities at 100.0, idseas at 1.
constinit tests_t tests{};

void lntclr() {
  // The mode is read at the call, so kmode must be set before it.
  const double v = optxin.kmode == mdadd ? 0.0 : 1.0;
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
}

}  // namespace tvka
