/*
 * Defines the one shared instance of each record declared in records.h.
 */
#include "xreg/records.h"

namespace tvka {

cmnttx_t cmnttx;
cxpktd_t cxpktd;
xyser_t xyser;

}  // namespace tvka
