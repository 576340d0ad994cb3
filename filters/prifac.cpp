#include <cmath>

#include "filters/srsops.h"
#include "records/spec.h"
#include "util/limits.h"

namespace tvka {

namespace {

// The combined prior factor of adjcmn for series position t (0 before the
// first factor or past the store: not used by the callers' spans).
double adjat(i32 t) {
  i32 j = t - adjcmn.padoff + 1;
  if (j < 1 || j > padmx) interr("prior factor position out of range");
  return adjcmn.adjfac(j);
}

// Removes (mode 1: difference, else ratio) v from a.
double rmv(double a, double v, i32 mode) { return mode == 1 ? a - v : a / v; }

}  // namespace

void makadj(sref p, i32 mode) {
  const double v = adjcmn.padmod == 2 ? 0.0 : 1.0;
  for (i32 t = 1; t <= nobsmx; ++t) p(t) = v;
  if (priusr.ntmp == 0 && priusr.nprm == 0) return;
  const bool tmp = priusr.ntmp > 0;
  const auto& src = tmp ? upradj.tmpfac : upradj.prmfac;
  const i32 s0 = tmp ? priusr.tmpapl : priusr.prmapl;
  const i32 p0 = adjcmn.padoff;
  i32 n = adjcmn.nadj;
  // the stores reach padmx values, the series nobsmx
  if (n > nobsmx - p0 + 1) n = nobsmx - p0 + 1;
  if (n > padmx - s0 + 1) n = padmx - s0 + 1;
  if (tmp && priusr.nprm > 0 && n > padmx - priusr.prmapl + 1) n = padmx - priusr.prmapl + 1;
  if (n < 1) return;
  for (i32 k = 1; k <= n; ++k) p(p0 + k - 1) = src(s0 + k - 1);
  if (tmp && priusr.nprm > 0) {
    fvec<double> prm = upradj.prmfac.from(priusr.prmapl);
    fvec<double> pp = p.v.from(p0);
    addmul(pp, pp, prm, 1, n);
  }
  if (mode != 1 && adjcmn.padmod == 0)
    for (i32 k = 1; k <= n; ++k) p(p0 + k - 1) = std::exp(p(p0 + k - 1));
}

void rmpadj(sref x, sref q, i32 first, i32 last, i32 mode) {
  if (pradj.adjtyp < 2) {
    // without permanent user factors there is nothing to remove
    if (priusr.nprm < 1) return;
    const i32 s0 = priusr.prmapl + prioff();
    for (i32 t = first; t <= last; ++t) x(t) = rmv(x(t), upradj.prmfac(s0 + t - first), mode);
    return;
  }
  const bool tmp = priusr.ntmp > 0;
  const i32 s0 = tmp ? priusr.tmpapl + prioff() : 0;
  for (i32 t = first; t <= last; ++t) {
    double f = q(t);
    if (tmp) f = rmv(f, upradj.tmpfac(s0 + t - first), mode);
    x(t) = rmv(x(t), f, mode);
  }
}

void tdlom(sref x, sref y, sref f, sref s, i32 first, i32 last, i32 direction, sref g) {
  if (direction == 1) {
    addmul(s, s, f, first, last);
    divsub(s, s, g, first, last);
    divsub(y, y, f, first, last);
    addmul(y, y, g, first, last);
    for (i32 t = first; t <= last; ++t) f(t) = adjat(t);
    pradj.adjtyp = -pradj.adjtyp;
    return;
  }
  addmul(x, x, f, first, last);
  addmul(y, y, f, first, last);
  for (i32 t = first; t <= last; ++t) f(t) = adjat(t);
  divsub(x, x, f, first, last);
  divsub(y, y, f, first, last);
  pradj.adjtyp = 0;
}

}  // namespace tvka
