#include "run/errors.h"

#include "spec/options.h"
#include "spec/prtargs.h"
#include "stability/analyses.h"
#include "tables/codes.h"

namespace tvka {

void runfail() {
  fcnerr = true;
  throw run_abort{};
}

void errbnd() {
  errsrc_t s;
  s.sspsvl = &csvllg.svltab(sk_slidingspans_pct);
  s.hstsvl = &csvllg.svltab(sk_history_asa);
  s.nhstsv = sk_history_asp - sk_history_asa + 1;
  s.ispan = &ssft.ispan;
  s.nrv = &revcmn.nrv;
  errsrc(s);
}

}  // namespace tvka
