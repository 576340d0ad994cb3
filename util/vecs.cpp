/*
 * Rounds up by truncation: 2.3 gives 3, -2.3 gives -2.
 */
#include "util/vecs.h"

#include <cmath>

namespace tvka {

double ceilng(double x) {
  const double t = std::trunc(x);
  return x > t ? t + 1.0 : t;
}

}  // namespace tvka
