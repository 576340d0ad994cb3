/*
 * Single definitions of the records that the regARIMA code shares.
 */
#include "regarima/model.h"

namespace tvka {

cmdl_t cmdl;
cmdldt_t cmdldt;
acvtch_t acvtch;
cmdltd_t cmdltd;
csrs_t csrs;
lgiter_t lgiter;

}  // namespace tvka
