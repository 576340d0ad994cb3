#include "adjust/compos.h"

#include "adjust/passio.h"
#include "spec/lntrec.h"
#include "spec/prtargs.h"
#include "tables/save.h"
#include "tables/table.h"
#include "util/errors.h"

namespace tvka {

i32 agrcod(i32 state, i32 cdir, i32 cind) {
  if (state == 4) return cind;
  if (state > 4) return 0;
  return cdir;
}

namespace {

void xrange(i32 first, i32 last, i32 xfirst, i32 xlast, i32& s1, i32& s2) {
  s1 = ctbllg.lapbct ? xfirst : first;
  s2 = ctbllg.lapfct ? xlast : last;
}

}  // namespace

void prtagr(const srs840& x, i32 first, i32 last, i32 xfirst, i32 xlast, i32 itbl, i32 ivar,
            i32 ntype, fvec<const double> dvec, i32 state, i32 cdir, i32 cind, bool lgraf) {
  const i32 code = agrcod(state, cdir, cind);
  if (code == 0) return;
  tprt(x, first, last, itbl, ivar, ntype, code, dvec);
  i32 s1 = 0, s2 = 0;
  xrange(first, last, xfirst, xlast, s1, s2);
  tsav(x, s1, s2, code, lgraf);
}

void pragr2(const srs840& x, i32 first, i32 last, i32 xfirst, i32 xlast, i32 itbl, i32 ivar,
            i32 ntype, i32 state, i32 cdir, i32 cdirp, i32 cind, i32 cindp, bool lgraf) {
  const i32 code = agrcod(state, cdir, cind);
  const i32 codp = agrcod(state, cdirp, cindp);
  if (code == 0) return;
  if (ctbllg.prttab(code) || ctbllg.prttab(codp))
    table(x, first, last, itbl, ivar, ntype, fvec<const double>(), code);
  i32 s1 = 0, s2 = 0;
  xrange(first, last, xfirst, xlast, s1, s2);
  tsav(x, s1, s2, code, lgraf);
  if (ctbllg.savtab(codp)) punch(x, s1, s2, codp, false, optxin.kmode != mdadd);
}

void agr3(bool, const idat&) {
  wrnlin("NOTE: The indirect seasonal adjustment of a composite series is not part of", true);
  wrnlin("      this version of the program; only the direct adjustment was made.");
}

void agr2(i32, i32, bool, const idat&) {}

}  // namespace tvka
