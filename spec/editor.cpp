#include "spec/editor.h"

#include "run/header.h"
#include "spec/driver.h"

namespace tvka {

lzero_t lzero;
filetb_t filetb;
inpt1_t inpt1;

// The cross-checks are not built yet: nothing is derived or opened.  Of
// the run header they call, the first step is: the period and change words
// (mq3) that table titles and saved-file descriptions use.
void editor(ttlmat&, const edtarg&, bool&, bool&, bool&) { hdrwds(); }

}  // namespace tvka
