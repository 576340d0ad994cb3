/*
 * Gives the five adjustment records their storage, starting at their header defaults.
 */
#include "records/lntrec.h"

namespace tvka {

optxin_t optxin;
optxdp_t optxdp;
lntmsc_t lntmsc;
cxtrm_t cxtrm;
lntadj_t lntadj;

}  // namespace tvka
