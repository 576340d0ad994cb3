// Length-of-period and leap-year values of a run of consecutive periods.
#include "regarima/effects.h"
#include "util/convert.h"

namespace tvka {

void td7var(const idate& start, i32 sp, i32 n, i32 ncol, i32 col, bool llom, bool lstock,
            bool lratio, fvec<double> x, fvec<bool> mask) {
  if (n <= 0) return;
  const bool mon = sp == 12;
  const i32 s = mon ? 12 : 4;
  const double mean = mon ? 30.4375 : 91.3125;
  i32 y = start(1);
  i32 p = start(2);
  // Start value of the cumulated form, by the first period and the year
  // modulo 4 (no century rule).
  double v = 0.0;
  if (lstock && !lratio) {
    const i32 k = ((y % 4) + 4) % 4;
    static const double first[4] = {0.375, -0.375, -0.125, 0.125};
    static const double later[4] = {-0.375, -0.125, 0.125, 0.375};
    v = p == 1 ? first[k] : later[k];
  }
  for (i32 i = 1; i <= n; ++i) {
    double g;
    if (llom) {
      const double d = static_cast<double>(prdays(y, p, s));
      g = lratio ? d / mean : d - mean;
    } else {
      // February, or the first quarter.
      const bool lp = leapyr(y);
      if ((mon && p == 2) || (!mon && p == 1)) {
        if (lratio)
          g = mon ? (lp ? 29.0 : 28.0) / 28.25 : (lp ? 91.0 : 90.0) / 90.25;
        else
          g = lp ? 0.75 : -0.25;
      } else {
        g = lratio ? 1.0 : 0.0;
      }
    }
    if (lstock && !lratio) {
      v += g;
      g = v;
    }
    const bool on = mask(i);
    x(x.lo + (i - 1) * ncol + col - 1) = on ? g : (lratio ? 1.0 : 0.0);
    if (++p > s) {
      p = 1;
      ++y;
    }
  }
}

}  // namespace tvka
