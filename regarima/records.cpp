#include "regarima/model.h"

namespace tvka {

cmdl_t::cmdl_t() {
  coltxt.blank();
  grptxt.blank();
  mdlttl.set("ARIMA Model");
  mdldsn.set("(0,0,0)");
  oprtxt.blank();
}

cmdl_t cmdl;
cmdldt_t cmdldt;
cmdltd_t cmdltd;
csrs_t csrs;
lgiter_t lgiter;

}  // namespace tvka
