// The cross-checks of the whole specification: the records they derive,
// their message helpers and the sequence of the four stretches.
#include "spec/editor.h"

#include <initializer_list>

#include "run/errors.h"

namespace tvka {

lzero_t lzero;
maxmin_t maxmin;
inpt1_t inpt1;
sspcmn_t sspcmn;
filetb_t filetb;

namespace {

void lines(i32 u1, i32 u2, const char* l1, const char* l2, const char* l3, const char* l4) {
  writln(l1, u1, u2, true);
  for (const char* l : {l2, l3, l4})
    if (l) writln(l, u1, u2, false);
}

}  // namespace

void ederr(bool& ok, const char* l1, const char* l2, const char* l3, const char* l4) {
  lines(cstdio.unscr, units.unerr, l1, l2, l3, l4);
  ok = false;
}

void ederr2(bool& ok, const char* l1, const char* l2, const char* l3) {
  lines(units.unerr, cstdio.unscr, l1, l2, l3, nullptr);
  ok = false;
}

void edwrn(const char* l1, const char* l2, const char* l3, const char* l4) {
  lines(scrwrn(), units.unerr, l1, l2, l3, l4);
}

void editor(farr<double, 1, 5>& sscut, ftext<79>& srsttl, i32& nsrttl, ttllines& ttlvec,
            i32& ntvec, bool lchkin, bool lcomp, bool& ladj, bool& lmodel, bool ldata,
            bool lmdlfl, ftext<256>& mdlfil, const char* stamp, bool lgraf, bool lgmtex,
            bool& inptok) {
  edctx c{sscut, srsttl, nsrttl, ttlvec, ntvec, lchkin, lcomp, ladj, lmodel, ldata,
          lmdlfl, mdlfil, stamp, lgraf, lgmtex, inptok};
  edsrs(c);
  edreg(c);
  edadj(c);
  edout(c);
}

}  // namespace tvka
