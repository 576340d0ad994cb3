/*
 * Defines the irregular-regression records once; constant initialization makes them independent of
 * start-up order.
 */
#include "records/xreg.h"

namespace tvka {

constinit cmnttx_t cmnttx{};
constinit cxpktd_t cxpktd{};
constinit xyser_t xyser{};
constinit xrgwrk_t xrgwrk{};
constinit kvcmn_t kvcmn{};
constinit xrinv_t xrinv{};

}  // namespace tvka
