#include "records/xreg.h"

namespace tvka {

cmnttx_t cmnttx;
cxpktd_t cxpktd;
xyser_t xyser;
xrgwrk_t xrgwrk;
kvcmn_t kvcmn;
xrinv_t xrinv;
xrgdsv_t xrgdsv;

}  // namespace tvka
