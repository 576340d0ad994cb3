#include "stability/analyses.h"

#include "util/errors.h"

namespace tvka {

ssft_t ssft;

}  // namespace tvka
