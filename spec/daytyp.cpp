#include "spec/daytyp.h"

namespace tvka {

clnttd_t clnttd;

}  // namespace tvka
