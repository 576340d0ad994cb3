/*
 * Defines the shared records autoq, cfhacf and prtmst, one instance each.
 */
#include "mdlout/records.h"

namespace tvka {

autoq_t autoq;
cfhacf_t cfhacf;
prtmst_t prtmst;

}  // namespace tvka
