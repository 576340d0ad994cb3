#include "automdl/stubs.h"

#include "regarima/model.h"
#include "regarima/rgarma.h"
#include "spec/options.h"

namespace tvka {

namespace {

// The estimation an AIC test makes of the model it is given.
void aicest(fvec<double> a, i32& nefobs, i32& na, bool& laicer, bool litr) {
  bool laut = false;
  rgarma(armalg.lestim, armain.mxiter, armain.mxnlit, litr, a, na, nefobs, laut);
  if (!cmdldt.lconv) laicer = true;
}

}  // namespace

void automd(fvec<double>, i32, i32&, fvec<double>, i32&, i32, bool, i32, bool&, bool, bool&,
            bool, bool) {
  armamd.lautom = false;
}

void automx(fvec<double>, i32, i32&, fvec<double>, i32&, bool& lmdlok, i32& status, bool&, bool,
            bool, bool&, bool, i32) {
  lmdlok = false;
  status = 0;
  autom.autmdl = ftext<132>::of("none");
  autom.nautmd = 4;
}

void tdaic(fvec<double>, fvec<double> a, i32& nefobs, i32& na, i32, bool& laicer, bool litr, i32,
           i32, i32, i32, bool, i32& nchg, bool) {
  nchg = 0;
  aicest(a, nefobs, na, laicer, litr);
}

void easaic(fvec<double>, fvec<double> a, i32& nefobs, i32& na, i32, bool& laicer, bool litr,
            i32, i32, i32, i32, bool) {
  aicest(a, nefobs, na, laicer, litr);
}

void usraic(fvec<double>, fvec<double> a, i32& nefobs, i32& na, i32, bool& laicer, bool litr,
            i32, i32, i32, i32, bool) {
  aicest(a, nefobs, na, laicer, litr);
}

}  // namespace tvka
