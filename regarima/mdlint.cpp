#include "regarima/model.h"

namespace tvka {

void mdlint() {
  cmdl.nopr = 0;
  cmdl.oprptr(0) = 1;
  cmdl.oprptr(1) = 1;
  cmdl.noprtl = 0;
  cmdl.oprtpt(0) = 1;
  cmdl.oprtpt(1) = 1;
  cmdl.oprtxt.blank();
  cmdl.nmodel = 0;
  cmdl.typopr.fill(1);
  cmdl.oprfix.fill(false);
  cmdl.oprlag.fill(0);
  cmdldt.oprcof.fill(0.0);
  cmdldt.armacv.fill(0.0);
  cmdldt.lndetcov = 0.0;
  cmdl.arord = 0;
  cmdl.dford = 0;
  cmdl.maord = 0;
  cmdl.nsdiff = 0;
  cmdl.lsdiff = false;
}

}  // namespace tvka
