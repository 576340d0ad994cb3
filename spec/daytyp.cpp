#include "spec/daytyp.h"

namespace tvka {

clnttd_t clnttd;
tdtyp_t tdtyp;
tdvec_t tdvec;

}  // namespace tvka
