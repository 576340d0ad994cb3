/*
 * Defines the three report records, their defaults set before dynamic initialisation.
 */
#include "records/mdlout.h"

namespace tvka {

constinit autoq_t autoq{};
constinit cfhacf_t cfhacf{};
constinit prtmst_t prtmst{};

}  // namespace tvka
