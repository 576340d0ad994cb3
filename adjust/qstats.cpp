#include "adjust/qstats.h"

#include <cmath>

#include "adjust/stests.h"
#include "spec/lntrec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

void sumry(const srs840& x, fvec<double> avgabs, fvec<double> mean, fvec<double> meansq,
           fvec<double> sd, i32 kind, i32 first, i32 last) {
  const i32 np = optxin.nper;
  const bool lmult = optxin.kmode == mdmult;
  for (i32 k = 1; k <= np; ++k) {
    double sa = 0.0, sm = 0.0;
    i32 n = 0;
    for (i32 t = first; t + k <= last; ++t) {
      if (!goodob.lgood(t)) continue;
      const double c = lmult ? 100.0 * (x(t + k) - x(t)) / x(t) : x(t + k) - x(t);
      sa += std::fabs(c);
      sm += c;
      ++n;
    }
    const double aa = n > 0 ? sa / n : -999.0;
    if (kind == 3) {
      avgabs(k) = aa;
      continue;
    }
    avgabs(k) = aa;
    if (kind == 0 || kind == 2) meansq(k) = dpeq(aa, -999.0) ? -999.0 : aa * aa;
    if (kind == 0 || kind == 1) {
      const double m = n > 0 ? sm / n : -999.0;
      mean(k) = m;
      double ss = 0.0;
      for (i32 t = first; t + k <= last; ++t) {
        if (!goodob.lgood(t)) continue;
        const double c = lmult ? 100.0 * (x(t + k) - x(t)) / x(t) : x(t + k) - x(t);
        ss += (c - m) * (c - m);
      }
      sd(k) = ss > 0.0 ? std::sqrt(ss / n) : 0.0;
    }
  }
}

void f3cal(const srs840&, i32& nfail) { nfail = 0; }

void fgen(i32, i32, i32, i32) {}

void svf2f3(bool savf2, bool, const char* pfx) {
  if (!savf2) return;
  fline k;
  k.a(pfx).a("2.idseasonal");
  dgnkey(k.c_str(), tests.idseas == 2 ? "no " : "yes");
}

void svchsd(const srs840&, i32, i32, i32, i32, const char*) {}

}  // namespace tvka
