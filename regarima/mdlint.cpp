#include "regarima/mdlint.h"

#include <cstring>

#include "records/regarima.h"
#include "util/dflt.h"

namespace tvka {

void mdlint() {
  const cmdl_t& d = dflt(cmdl);
  const cmdldt_t& dd = dflt(cmdldt);
  cmdl.nopr = d.nopr;
  cmdl.oprptr = d.oprptr;
  cmdl.noprtl = d.noprtl;
  cmdl.oprtpt = d.oprtpt;
  cmdl.oprtxt = d.oprtxt;
  cmdl.nmodel = d.nmodel;
  cmdl.typopr = d.typopr;
  cmdl.oprfix = d.oprfix;
  cmdl.oprlag = d.oprlag;
  cmdldt.oprcof = dd.oprcof;
  // every element starts at the same default; a fill does not read the
  // default instance's 0.97 MB
  cmdldt.armacv.fill(dd.armacv(1, 1));
  acvtch.ncol = 0;
  cmdldt.lndetcov = dd.lndetcov;
  cmdl.arord = d.arord;
  cmdl.dford = d.dford;
  cmdl.maord = d.maord;
  cmdl.nsdiff = d.nsdiff;
  cmdl.lsdiff = d.lsdiff;
}

}  // namespace tvka
