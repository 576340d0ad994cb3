#include "spec/editor.h"

#include "spec/driver.h"

namespace tvka {

lzero_t lzero;
filetb_t filetb;

// The cross-checks are not built yet: nothing is derived or opened.
void editor(ttlmat&, const edtarg&, bool&, bool&, bool&) {}

}  // namespace tvka
