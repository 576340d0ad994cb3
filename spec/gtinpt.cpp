#include "spec/driver.h"

namespace tvka {

// Not yet reading specs: the run goes on with nothing requested.
void gtinpt(farr<double, 1, 5>& sscut, ftext<79>& srsttl, i32& nsrttl, ttllines& ttlvec,
            i32& ntvec, bool& ladj, bool& lmodel, bool, const ftext<256>&, bool& lmdlfl,
            ftext<256>& mdlfil, bool& inptok) {
  sscut(1) = 3.0;
  sscut(2) = 2.0;
  sscut(3) = 3.0;
  sscut(4) = 3.0;
  sscut(5) = 3.0;
  srsttl.blank();
  nsrttl = 0;
  for (int i = 1; i <= 8; ++i) ttlvec(i).blank();
  ntvec = 0;
  ladj = false;
  lmodel = false;
  lmdlfl = false;
  mdlfil.blank();
  inptok = true;
}

}  // namespace tvka
