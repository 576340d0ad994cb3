/*
 * Derives the title words from the seasonal period and the adjustment mode, so both must be set
 * before the call; period 4 gives quarter, quarterly and qcd.
 */
#include "run/header.h"

#include "spec/lntrec.h"
#include "spec/options.h"

namespace tvka {

mq3_t mq3;

void hdrwds() {
  const i32 np = optxin.nper;
  mq3.cper.set(np == 12 ? "month" : (np == 4 ? "quarter" : (np == 1 ? "" : "period")));
  mq3.cfreq.set(np == 12 ? "monthly" : (np == 4 ? "quarterly" : ""));
  mq3.cmcd.set(np == 12 ? "mcd" : (np == 4 ? "qcd" : ""));
  const bool ldiff = optxin.kmode == mdadd || lntmsc.psuadd || armalm.fcntyp == 0;
  mq3.cchg.set(ldiff ? "differences" : "percent change");
  mq3.cratio.set(ldiff ? "differences" : "ratios");
}

}  // namespace tvka
