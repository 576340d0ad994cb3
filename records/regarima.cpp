#include "records/regarima.h"

namespace tvka {

cmdl_t cmdl;
cmdldt_t cmdldt;
acvtch_t acvtch;
cmdltd_t cmdltd;
csrs_t csrs;
lgiter_t lgiter;

fxreg_t fxreg;
usrbak_t usrbak;
csetmd_t csetmd;
estwk_t estwk;
cbndry_t cbndry;
citr_t citr;
lkhd_t lkhd;
global_t global;
armawk_t armawk;
fcstwk_t fcstwk;
fcttab_t fcttab;
adjwk_t adjwk;
arimwk_t arimwk;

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
