/*
 * Gives the passes the neutral value and the positions that the records now hold, copies, fills
 * and adjusts series over inclusive ranges, and pairs the begin and end markers of a text key. A
 * range whose last lies before its first writes nothing.
 */
#include "adjust/passio.h"

#include "records/spec.h"
#include "tables/save.h"
#include "tables/table.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/vecs.h"

namespace tvka {

double neutrl() { return optxin.kmode == mdadd ? 0.0 : 1.0; }

pspan passpn() {
  pspan s;
  s.p1 = foscmn.pos1ob;
  s.pf = foscmn.posfob;
  s.pl = foscmn.poslob;
  s.pe = foscmn.posffc;
  s.np = optxin.nper;
  return s;
}

keymrk::keymrk(const char* k, bool lprt) : key(k), on(rote.lacces && lprt && !hiddn.lhiddn) {
  if (on) insacd(units.unout, key, true);
}

keymrk::~keymrk() {
  if (on) insacd(units.unout, key, false);
}

double fnlrat(double o, double a) {
  const bool om = dpeq(o, xmiss);
  // The adjusted value is tested first: o = 105 with a missing gives -999, both missing give 1.
  if (dpeq(a, xmiss)) return om ? 1.0 : xmiss;
  if (om || a == 0.0) return xmiss;
  return o / a;
}

void cpsrs(sref y, sref x, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first, last);
  const auto yr = rawrng(y.v, first, last);
  for (i32 t = first; t <= last; ++t) yr(t) = xr(t);
}

void setsrs(sref x, double v, i32 first, i32 last) {
  const auto xr = rawrng(x.v, first, last);
  for (i32 t = first; t <= last; ++t) xr(t) = v;
}

void psuadj(sref z, sref x, sref sf, sref tr, i32 first, i32 last) {
  for (i32 t = first; t <= last; ++t) z(t) = x(t) - (sf(t) - 1.0) * tr(t);
}

}  // namespace tvka
