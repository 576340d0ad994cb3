#include "regarima/model.h"

namespace tvka {

void mdlint() {}

}  // namespace tvka
