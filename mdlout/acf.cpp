// The sample autocorrelations and their portmanteau statistics, as far as
// the automatic modelling reads them, before the residual diagnostics of
// the model report land: acfnp and acf compute; acf prints nothing (the
// tables are the report's), and pacf, the headings, plots and saved files
// are not built here.
#include "mdlout/acf.h"

#include <cmath>

#include "regarima/model.h"
#include "util/errors.h"
#include "util/prob.h"

namespace tvka {

autoq_t autoq;
cfhacf_t cfhacf;
prtmst_t prtmst;

i32 acfnp() {
  i32 np = 0;
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k)
    if (!cmdl.oprfix(k)) ++np;
  return np;
}

void acf(fvec<const double> x, i32 n, i32 nq, acfvec& r, acfvec& se, i32& nlag, i32 np, i32 s,
         bool lbp, bool lmean, bool) {
  if (nlag < 1) {
    const float t = 0.25f * static_cast<float>(n) + 0.99f;
    const i32 nl = static_cast<i32>(t);
    nlag = nl < 3 * s ? nl : 3 * s;
  }
  if (nlag > pacflg) nlag = pacflg;
  if (nlag > n - 1) nlag = n - 1;
  if (nlag < 0) nlag = 0;
  double m = 0.0;
  if (lmean && n > 0) {
    for (i32 t = 1; t <= n; ++t) m += x(t);
    m /= n;
  }
  double s0 = 0.0;
  for (i32 t = 1; t <= n; ++t) s0 += (x(t) - m) * (x(t) - m);
  if (s0 <= 0.0) {
    autoq.acfc0 = s0;
    wrnlin("NOTE:  Can't calculate an ACF for a model with no variance", true);
    autoq.acfpv.fill(dnotst);
    return;
  }
  const double c0 = s0 / n;
  autoq.acfc0 = c0;
  for (i32 k = 1; k <= nlag; ++k) {
    double c = 0.0;
    for (i32 t = 1; t <= n - k; ++t) c += (x(t + k) - m) * (x(t) - m);
    r(k) = (c / n) / c0;
  }
  double v = 0.0;
  for (i32 k = 1; k <= nlag; ++k) {
    if (lbp) {
      v += r(k) * r(k);
      autoq.acfq(k) = nq * v;
    } else {
      v += r(k) * r(k) / (nq - k);
      autoq.acfq(k) = static_cast<double>(nq) * (nq + 2) * v;
    }
    const i32 df = k - np > 0 ? k - np : 0;
    autoq.acfdf(k) = df;
    autoq.acfpv(k) = df >= 1 ? chisq(autoq.acfq(k), df) : 0.0;
  }
  double sr = 0.0;
  for (i32 k = 1; k <= nlag; ++k) {
    se(k) = std::sqrt((1.0 + 2.0 * sr) / n);
    sr += r(k) * r(k);
  }
}

}  // namespace tvka
