/*
 * Measures how strongly the irregular moves from year to year compared with the seasonal, picks
 * the seasonal filter from that ratio and runs it. sfmsr drives the work: while the filter code is
 * 6 it calls vsfa on shorter and shorter spans until the global ratio is decisive, then stores the
 * choice in optxin. vsfa in turn takes its length corrections from fis. Results pass through the
 * shared records optxin and optxdp, so the codes must be settled before vsfb filters the series.
 */
#include "filters/msr.h"

#include <cmath>

#include "filters/sfilt.h"
#include "records/adjust.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/limits.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

const double fistab[8] = {1.0, 1.02584, 1.01779, 1.01383, 1.0, 3.0, 1.55291, 1.30095};
const char* const sfnam[3] = {"3x3", "3x5", "3x9"};

}  // namespace

// From six changes on, both factors come from formulas; for two to five they come from fistab,
// whose first half serves the irregular and second half the seasonal. With a = 3 the result is
// fistab[1] = 1.02584 and cs is fistab[5] = 3.0.
double fis(double& cs, i32 a) {
  if (a >= 6) {
    double da = static_cast<double>(a);
    cs = 1.732051 * da / (1.732051 * (da - 6.0) + 8.485281);
    return 12.247449 * da / (12.247449 * (da - 6.0) + 73.239334);
  }
  if (a < 2) interr("moving seasonality ratio of fewer than two year-to-year changes");
  cs = fistab[a + 3 - 1];
  return fistab[a - 1 - 1];
}

void vsfa(sref si, i32 first, i32 last, i32 period) {
  optxdp.gmsr = 999.99;
  if (period < 1) return;
  // one value per year, and six extension values
  farr<double, 1, nyrmx + 6> ext{};
  farr<double, 1, nyrmx + 6> sm{};
  farr<double, 1, nyrmx> ir{};
  double gi = 0.0;
  double gs = 0.0;
  bool mult = optxin.kmode == 0;
  for (i32 i = first; i <= first + period - 1; ++i) {
    if (i > last) break;
    i32 c = (i - 1) % period + 1;
    i32 n = (last - i) / period + 1;
    fvec<double> e = ext.sub(1, n + 6);
    for (i32 k = 1; k <= n; ++k) e(k + 3) = si(i + (k - 1) * period);
    double m1 = (e(4) + e(5) + e(6)) / 3.0;
    double mn = (e(n + 1) + e(n + 2) + e(n + 3)) / 3.0;
    // Padding both ends with three copies of the end mean lets the 7-term average reach each year:
    // averag writes sm(4 .. n + 3), exactly n values. The end means themselves need n >= 3.
    for (i32 k = 1; k <= 3; ++k) {
      e(k) = m1;
      e(n + 3 + k) = mn;
    }
    averag(e, sm, 1, n + 6, 1, 7);
    // A(k) = sm(k + 3), S(k) = e(k + 3)
    for (i32 k = 1; k <= n; ++k) {
      double s = e(k + 3);
      double a = sm(k + 3);
      if (lntmsc.psuadd) {
        ir(k) = s + 1.0 - a;
      } else if (mult) {
        ir(k) = s / a;
      } else {
        ir(k) = s - a;
      }
    }
    i32 na = n - 1;
    double cs = 0.0;
    double ci = fis(cs, na);
    double sumi = 0.0;
    double sums = 0.0;
    for (i32 k = 2; k <= n; ++k) {
      if (mult) {
        sumi += std::fabs(ir(k) - ir(k - 1)) / ir(k - 1);
        sums += std::fabs(sm(k + 3) - sm(k + 2)) / sm(k + 2);
      } else {
        sumi += std::fabs(ir(k) - ir(k - 1));
        sums += std::fabs(sm(k + 3) - sm(k + 2));
      }
    }
    double di = mult ? 100.0 * ci * sumi : ci * sumi;
    double ds = mult ? 100.0 * cs * sums : cs * sums;
    gi += di;
    gs += ds;
    // msrtab holds three blocks of period entries: irregular, seasonal, ratio. The ratio stays
    // 999.99 when the seasonal does not change or the quotient would exceed 999.
    optxdp.msrtab(2 * period + c) = 999.99;
    if (!dpeq(ds, 0.0) && di <= 999.0 * ds) optxdp.msrtab(2 * period + c) = di / ds;
    optxdp.msrtab(c) = di / static_cast<double>(na);
    optxdp.msrtab(period + c) = ds / static_cast<double>(na);
  }
  if (!dpeq(gs, 0.0) && gi <= 999.0 * gs) optxdp.gmsr = gi / gs;
  if (optxin.kmode == 2)
    for (i32 k = 1; k <= 2 * period; ++k) optxdp.msrtab(k) *= 100.0;
}

void sfmsr(sref sf, sref si, i32 first, i32 spanlast, i32 last, bool print, bool diag) {
  i32 per = optxin.nper;
  if (optxin.ksfilt == 6 && optxin.kmsr != 6) {
    // msr asked only for some periods: those take the code kept in kmsr.
    optxin.ksfilt = optxin.kmsr;
    for (i32 k = 1; k <= 12; ++k)
      if (optxin.ksfper(k) == 6) optxin.ksfper(k) = optxin.kmsr;
  } else if (optxin.ksfilt == 6) {
    i32 uo = units.unout;
    bool pr = print && uo > 0;
    if (pr) {
      uput(uo, "1       Final Seasonal Filter Selection via GLOBAL MSR");
      uput(uo, "");
    }
    // Trial spans end with a complete calendar year: spanlast = 125 and per = 12 give e = 120.
    i32 e = spanlast - spanlast % per;
    i32 pass = 1;
    for (;;) {
      if (e - first + 1 < 5 * per) {
        optxin.ksfilt = 2;
        if (pr) uput(uo, "  ***  Not enough data to continue, 3x5 seasonal filter selected  ***");
        break;
      }
      vsfa(si, first, e, per);
      double g = optxdp.gmsr;
      i32 code = 0;
      // A ratio between 2.5 and 3.5 or between 5.5 and 6.5 leaves code at 0, so a year is dropped
      // and the ratio taken again. With first = 1 and per = 12, e = 60 is still tried, but e = 48
      // ends in the 3x5 fallback.
      if (g <= 2.5) {
        code = 1;
      } else if (g >= 6.5) {
        code = 3;
      } else if (g >= 3.5 && g <= 5.5) {
        code = 2;
        work2.l3x5 = true;
      }
      fline l;
      l.a(" Pass No. ").i(2, pass).a(":  Global MSR = ").f(6, 2, g);
      if (code > 0) {
        optxin.ksfilt = code;
        if (pr) {
          l.a(", ").a(sfnam[code - 1]).a(" seasonal filter selected.");
          uput(uo, l);
        }
        break;
      }
      e -= per;
      if (pr) uput(uo, l);
      ++pass;
    }
    // Has to come before vsfb, which would treat a remaining code 6 like the default code 0.
    for (i32 k = 1; k <= 12; ++k)
      if (optxin.ksfper(k) == 6) optxin.ksfper(k) = optxin.ksfilt;
    for (i32 k = 1; k <= per && k <= 12; ++k)
      if (optxin.ksfper(k) != 0 && optxin.ksfper(k) != 2) work2.l3x5 = false;
    if (diag) dgnkey("sfmsr", sfnam[optxin.ksfilt - 1]);
  }
  // The trials may have left the ratios of a shortened span in optxdp; this call replaces them
  // with those of the full span.
  vsfa(si, first, spanlast, per);
  vsfb(sf, si, first, last, per);
}

}  // namespace tvka
