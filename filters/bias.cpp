#include "filters/bias.h"

#include <cmath>

#include "filters/hender.h"

namespace tvka {

double trbias(srs840& trend, srs840& sf, const srs840& irr, i32 first, i32 last, srs840& bias,
              i32 period) {
  if (last < first) return 1.0;
  double s2 = 0.0;
  for (i32 t = first; t <= last; ++t) s2 += irr(t) * irr(t);
  s2 /= static_cast<double>(last - first + 1);
  const double c = std::exp(s2 / 2.0);

  static srs840 h;  // the smoothed seasonal factors
  double ratio = 4.5;  // the 7-term filter may set its own end ratio here
  hndtrn(h, sf, first, last, 2 * period - 1, ratio, true, false);
  for (i32 t = first; t <= last; ++t) {
    bias(t) = c * h(t);
    trend(t) = trend(t) * bias(t);
  }
  return c;
}

}  // namespace tvka
