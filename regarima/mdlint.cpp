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
  // The columns of the ARMA area past its mark are zero already (the
  // default), so only the marked ones are cleared: for every candidate of
  // the automatic modelling a few columns, not the area's 0.97 MB.
  const i32 nc = acvcol(acvtch.ncol);
  if (nc > 0)
    std::memset(&cmdldt.armacv(1, 1), 0, sizeof(double) * acvarr::n1 * static_cast<std::size_t>(nc));
  acvtch.ncol = 0;
  cmdldt.lndetcov = dd.lndetcov;
  cmdl.arord = d.arord;
  cmdl.dford = d.dford;
  cmdl.maord = d.maord;
  cmdl.nsdiff = d.nsdiff;
  cmdl.lsdiff = d.lsdiff;
}

}  // namespace tvka
