// Stand-in for the print formats of the table printer (see tables/fmts.h).
#include "tables/fmts.h"

namespace tvka {

void tfmts(i32, i32, double, double, i32, bool, bool&) {}

}  // namespace tvka
