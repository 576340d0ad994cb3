/*
 * Defines the regARIMA records as constant-initialised globals and copies ARMA areas by their
 * marked columns.
 */
#include "records/regarima.h"

namespace tvka {

constinit cmdl_t cmdl{};
constinit cmdldt_t cmdldt{};
constinit acvtch_t acvtch{};
constinit cmdltd_t cmdltd{};
constinit csrs_t csrs{};
constinit lgiter_t lgiter{};

constinit fxreg_t fxreg{};
constinit usrbak_t usrbak{};
constinit csetmd_t csetmd{};
constinit estwk_t estwk{};
constinit cbndry_t cbndry{};
constinit caltmx_t caltmx{};
constinit citr_t citr{};
constinit lkhd_t lkhd{};
constinit global_t global{};
constinit armawk_t armawk{};
constinit fcstwk_t fcstwk{};
constinit fcttab_t fcttab{};
constinit adjwk_t adjwk{};
constinit arimwk_t arimwk{};

void acvcpy(acvarr& dst, i32& nd, const acvarr& src, i32 ns) {
  // A mark outside 0..parima becomes parima, which bounds the copy.
  const i32 cs = acvcol(ns), cd = acvcol(nd);
  constexpr std::size_t colsz = sizeof(double) * acvarr::n1;
  if (cs > 0) std::memcpy(&dst(1, 1), &src(1, 1), colsz * static_cast<std::size_t>(cs));
  // Clears stale columns of dst: with ns 2 and nd 5, columns 3 to 5 become zero.
  for (i32 j = cs + 1; j <= cd; ++j) {
    fvec<double> c = dst.col(j);
    for (i32 i = 1; i <= parmrw; ++i) c(i) = 0.0;
  }
  // Never narrows the mark: 5 stays 5 in that case.
  nd = cd > cs ? cd : cs;
}

}  // namespace tvka
