#include "adjust/passio.h"

#include "records/spec.h"
#include "tables/save.h"
#include "tables/table.h"
#include "tables/tout.h"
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
  tsav(x, ib, ie, code, lgraf);
}

double neutrl() { return optxin.kmode == mdadd ? 0.0 : 1.0; }

double fnlrat(double o, double a) {
  const bool om = dpeq(o, xmiss);
  if (dpeq(a, xmiss)) return om ? 1.0 : xmiss;
  if (om || a == 0.0) return xmiss;
  return o / a;
}

void cpsrs(sref y, sref x, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t) y(t) = x(t);
}

void setsrs(sref x, double v, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t) x(t) = v;
}

void psuadj(sref z, sref x, sref sf, sref tr, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t) z(t) = x(t) - (sf(t) - 1.0) * tr(t);
}

}  // namespace tvka
