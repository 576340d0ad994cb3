/*
 * Defines both mark records, constant-initialised to 0 before any dynamic initialiser runs.
 */
#include "records/marks.h"

namespace tvka {

constinit runtch_t runtch{};
constinit invtch_t invtch{};

}  // namespace tvka
