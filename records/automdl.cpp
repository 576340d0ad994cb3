#include "records/automdl.h"

namespace tvka {

otlwk_t otlwk;
otlscr_t otlscr;
bstcmn_t bstcmn;
svolwk_t svolwk;

}  // namespace tvka
