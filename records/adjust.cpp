#include "records/adjust.h"

#include "records/spec.h"

namespace tvka {

lntfac_t lntfac;
lntsrs_t lntsrs;
orisrs_t orisrs;
mq10_t mq10;
work_t work;
goodob_t goodob;
work2_t work2;
work3_t work3;
adxser_t adxser;
inpt2_t inpt2;
mq5a_t mq5a;
agreg_t agreg;
cmpsum_t cmpsum;
kcser_t kcser;

tests_t tests;

void lntclr() {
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
