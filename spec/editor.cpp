#include "spec/driver.h"
#include "spec/editor.h"

namespace tvka {

inpt1_t inpt1;

// The cross-checks are not built yet: nothing is derived or opened.
void editor(farr<double, 1, 5>&, ftext<79>&, i32&, ttllines&, i32&, bool, bool, bool&, bool&,
            bool, bool, ftext<256>&, const char*, bool, bool, bool&) {}

}  // namespace tvka
