#include "util/vecs.h"

#include <cmath>

namespace tvka {

bool dpeq(double a, double b) { return std::fabs(a - b) < 3.834e-20; }

double ceilng(double x) {
  const double t = std::trunc(x);
  return x > t ? t + 1.0 : t;
}

}  // namespace tvka
