#include "regarima/model.h"

#include <cstring>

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

void acvcpy(acvarr& dst, i32& nd, const acvarr& src, i32 ns) {
  const i32 cs = acvcol(ns), cd = acvcol(nd);
  constexpr std::size_t colsz = sizeof(double) * acvarr::n1;
  if (cs > 0) std::memcpy(&dst(1, 1), &src(1, 1), colsz * static_cast<std::size_t>(cs));
  for (i32 j = cs + 1; j <= cd; ++j) {
    fvec<double> c = dst.col(j);
    for (i32 i = 1; i <= parmrw; ++i) c(i) = 0.0;
  }
  nd = cd > cs ? cd : cs;
}

}  // namespace tvka
