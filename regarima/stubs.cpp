// Stand-ins of regarima/stubs.h.
#include "regarima/stubs.h"

namespace tvka {

void adrgef(double, const char*, i32, const char*, i32, i32, bool, bool) {}

void bakusr(i32, bool) {}

}  // namespace tvka
