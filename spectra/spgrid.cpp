// The frequency grid of the spectra, apart from the estimators: the
// generator of their trigonometry tables (tools/sptgen.cpp) builds the grids
// from this file alone.
#include "spectra/spectrum.h"

namespace tvka {

void mkfrq(i32 period, spc61& frq) {
  for (i32 j = 1; j <= 60; ++j) frq(j) = static_cast<double>(j - 1) / 120.0;
  frq(61) = 0.5;
  const double step = 1.0 / 120.0;
  // the trading-day frequency and its neighbours: centre points c1, c2
  const i32 c1 = period == 12 ? 43 : 6;
  const i32 c2 = period == 12 ? 53 : 12;
  const double f1 = period == 12 ? 0.3482 : 0.0446;
  const double f2 = period == 12 ? 0.432 : 0.0893;
  frq(c1 - 1) = f1 - step;
  frq(c1) = f1;
  frq(c1 + 1) = f1 + step;
  frq(c2 - 1) = f2 - step;
  frq(c2) = f2;
  frq(c2 + 1) = f2 + step;
}

}  // namespace tvka
