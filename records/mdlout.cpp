#include "records/mdlout.h"

namespace tvka {

autoq_t autoq;
cfhacf_t cfhacf;
prtmst_t prtmst;

}  // namespace tvka
