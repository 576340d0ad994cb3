/*
 * Builds the heading lines one after another in a single reused line buffer, deriving the closing
 * date from the start and the count.
 */
#include "tables/prtshd.h"

#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

void prtshd(const char* ttl, const idate& start, i32 sp, i32 nobs, bool /*lpgsw*/, i32 tlen) {
  const i32 u = units.unout;
  uput(u, "", 0);
  fline l;
  if (tlen >= 1) {
    l.a(" ").a(ttl, tlen);
    uput(u, l.b, l.n);
  }
  idate last;
  // The start is itself an observation: 12 monthly ones from January end in December.
  addate(start, sp, nobs - 1, last);
  char d1[12], d2[12];
  i32 n1 = 0, n2 = 0;
  wrtdat(start, sp, d1, 12, n1);
  wrtdat(last, sp, d2, 12, n2);
  l.clear().a("  From ").a(d1, n1).a(" to ").a(d2, n2);
  uput(u, l.b, l.n);
  l.clear().a("  Observations     ").i(6, nobs);
  uput(u, l.b, l.n);
}

}  // namespace tvka
