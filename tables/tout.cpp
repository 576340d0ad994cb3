// A series table printed, saved or both by its flags.
#include "tables/tout.h"

#include "records/spec.h"
#include "tables/save.h"
#include "tables/table.h"
#include "util/vecs.h"

namespace tvka {

void tprt(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype, i32 code,
          fvec<const double> dvec) {
  if (ctbllg.prttab(code)) table(x, ib, ie, itbl, ivar, ntype, dvec, code);
}

void tsav(const srs840& x, i32 ib, i32 ie, i32 code, bool lgraf, bool lpct) {
  if (ctbllg.savtab(code)) punch(x, ib, ie, code, false, lpct);
  if (lgraf) punch(x, ib, ie, code, true, lpct);
}

void tout(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype, i32 code, bool lgraf,
          fvec<const double> dvec) {
  tprt(x, ib, ie, itbl, ivar, ntype, code, dvec);
  // lpct is left at its default of false, so the saved values are not multiplied by 100. A caller
  // that wants that, or different ranges for print and save, has to call tprt and tsav itself.
  tsav(x, ib, ie, code, lgraf);
}

}  // namespace tvka
