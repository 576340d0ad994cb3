#include "spec/daytyp.h"

namespace tvka {

}  // namespace tvka
