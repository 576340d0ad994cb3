#include "automdl/stubs.h"

#include "regarima/model.h"
#include "regarima/rgarma.h"
#include "spec/options.h"

namespace tvka {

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

}  // namespace tvka
