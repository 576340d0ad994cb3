#include "xreg/records.h"

namespace tvka {

cxpktd_t cxpktd;

}  // namespace tvka
