#include "records/run.h"

#include "records/spec.h"

namespace tvka {

constinit mq3_t mq3{};
constinit cmdlin_t cmdlin{};
constinit entlst_t entlst{};

void setxpt(i32 nlfc, bool ladj, i32 nfcxcl) {
  i32 L = fctcmn.nspfc - nlfc;
  i32 y = fctcmn.nyrpad + lzero.ipr0;
  foscmn.pos1ob = y - fctcmn.nbcst;
  foscmn.posfob = y;
  foscmn.poslob = y + L - 1;
  foscmn.posffc = y + fctcmn.nfcst + L - 1;
  if (!ladj && nfcxcl > 0) {
    foscmn.posffc -= nfcxcl;
    if (foscmn.posffc < foscmn.poslob) foscmn.posffc = foscmn.poslob;
  }
}

}  // namespace tvka
