#include "adjust/passio.h"

#include "records/spec.h"
#include "tables/save.h"
#include "tables/table.h"
#include "tables/tout.h"
#include "util/vecs.h"

namespace tvka {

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
