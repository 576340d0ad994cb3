#include "adjust/driver.h"

namespace tvka {

void lntint() {}

// The adjustment passes are not sequenced yet: nothing is adjusted.
void lntari(bool, bool, bool, i32&, i32&, i32&, i32, bool) {}

}  // namespace tvka
