#include "spec/lzero.h"

namespace tvka {

lzero_t lzero;

}  // namespace tvka
