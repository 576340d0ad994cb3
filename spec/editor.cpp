// The cross-checks of the whole specification: the records they derive,
// their message helpers and the sequence of the four stretches.
#include "spec/editor.h"

#include <initializer_list>

#include "util/errors.h"

namespace tvka {

void ederr(bool& ok, const char* l1, const char* l2, const char* l3, const char* l4) {
  errlin(l1, true);
  for (const char* l : {l2, l3, l4})
    if (l) errlin(l);
  ok = false;
}

void edwrn(const char* l1, const char* l2, const char* l3, const char* l4) {
  wrnlin(l1, true);
  for (const char* l : {l2, l3, l4})
    if (l) wrnlin(l);
}

void editor(ttlmat& tm, const edtarg& ea, bool& ladj, bool& lmodel, bool& inptok) {
  edctx c{tm, ea, ladj, lmodel, inptok};
  edsrs(c);
  edreg(c);
  edadj(c);
  edout(c);
}

}  // namespace tvka
