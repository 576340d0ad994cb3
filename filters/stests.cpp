#include "filters/stests.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "records/spec.h"
#include "records/stability.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/limits.h"
#include "util/output.h"
#include "util/prob.h"
#include "util/vecs.h"

namespace tvka {

namespace {

constexpr double pi = 3.14159265358979323846;

// ----------------------------------------------------------------- printing

// Whether a test with the given print flag writes to the main output.
inline bool prton(bool print) { return print && !hiddn.lhiddn; }

// Starts a line with the indentation of the tests (18 more in the wide
// layout).
fline& ind(fline& l) {
  l.clear();
  l.x(rote.lwide ? 20 : 2);
  return l;
}

void putln(const char* text) {
  fline l;
  ind(l).a(text);
  out(l);
}

// A blank line, left out in the compact layout.
void gap() {
  if (!rote.lcmpct) ublank(units.unout);
}

// The significance mark behind an F value (p in percent).
const char* fmark(double p) {
  if (p <= 0.1) return "**";
  if (p <= 1.0) return "* ";
  return "  ";
}

// A two-line note of a test that could not be made: to the main output
// (outside a hidden pass) and, after the error-file heading, to the error
// file, there with the warning prefix when one is given.
void zronte(const char* l1, const char* l2, bool warn) {
  if (!hiddn.lhiddn) {
    putln(l1);
    putln(l2);
  }
  fline l;
  l.clear().a(warn ? " WARNING: " : " ").a(l1);
  errfil(l.c_str(), l.len());
  l.clear().a(warn ? "          " : " ").a(l2);
  errfil(l.c_str(), l.len());
}

// A message of the residual-seasonality test: on one line in the wide
// layout, split after "at the" in the narrow one; F appended when given.
void resmsg(const char* text, bool withf, double f) {
  fline l;
  ind(l);
  const char* cut = std::strstr(text, "at the");
  if (!rote.lwide && cut != nullptr) {
    const int n1 = static_cast<int>(cut - text) + 6;
    l.a(text, n1);
    out(l);
    ind(l);
    const char* rest = text + n1;
    while (*rest == ' ') ++rest;
    l.a(rest);
  } else {
    l.a(text);
  }
  if (withf) l.f(8, 2, f);
  out(l);
}

// ---------------------------------------------------------------- analysis

// One-way analysis of variance by position class first + i (i = 0 ..
// period - 1) over y(first .. last).
struct anova1 {
  double tss = 0.0, bss = 0.0, rss = 0.0;  // total, between, residual SS
  double bms = 0.0, rms = 0.0;             // between and residual MS
  i32 n = 0;
  double f = 0.0, p = 100.0;               // F and its probability (percent)
};

// Computes the analysis; false when the residual mean square is zero (or
// there are no residual degrees of freedom), in which case no F exists.
bool owanov(const srs840& y, i32 first, i32 last, i32 period, anova1& a) {
  farr<double, 1, 12> gs{};
  farr<i32, 1, 12> gn{};
  double s = 0.0, q = 0.0;
  i32 n = 0;
  const auto yr = rawrng(y, first, last);
  for (i32 t = first; t <= last; ++t) {
    // an SI ratio with no value (of a trend of zero in a pseudo-additive
    // adjustment of a series with zeros) is left out
    const double v = yr(t);
    if (!std::isfinite(v)) continue;
    const i32 k = (t - first) % period + 1;
    gs(k) += v;
    gn(k) += 1;
    s += v;
    q += v * v;
    ++n;
  }
  a.n = n;
  if (n < 1) return false;
  const double c = optxin.kmode == mdmult ? 10000.0 : 1.0;
  const double dn = static_cast<double>(n);
  const double s2n = s * s / dn;
  double bsum = 0.0;
  for (i32 k = 1; k <= period; ++k)
    if (gn(k) > 0) bsum += gs(k) * gs(k) / static_cast<double>(gn(k));
  a.tss = c * (q - s2n);
  a.bss = c * (bsum - s2n);
  a.rss = a.tss - a.bss;
  a.bms = a.bss / static_cast<double>(period - 1);
  if (n - period < 1) return false;
  a.rms = a.rss / static_cast<double>(n - period);
  if (dpeq(a.rms, 0.0)) return false;
  a.f = a.bms / a.rms;
  a.p = 100.0 * fvalue(a.f, period - 1, n - period);
  return true;
}

void ftnote() {
  zronte("Cannot compute F-statistic since residual mean square error",
         "is equal to zero for this series.", false);
}

// The analysis-of-variance table and verdict of the stable-seasonality test.
void prtsta(const anova1& a, i32 period) {
  fline l;
  ublank(units.unout);
  putln("Test for the presence of seasonality assuming stability.");
  gap();
  ind(l).x(18).aw(14, "Sum of", 6).aw(10, "Dgrs.of", 7).aw(14, "Mean", 4);
  out(l);
  ind(l).x(18).aw(14, "Squares", 7).aw(10, "Freedom", 7).aw(14, "Square", 6).aw(12, "F-Value", 7);
  out(l);
  ind(l).a(period == 12 ? "Between months" : "Between quarters");
  l.t((rote.lwide ? 20 : 2) + 19);
  l.f(14, 4, a.bss).i(10, period - 1).f(14, 5, a.bms).f(12, 3, a.f).a(fmark(a.p));
  out(l);
  ind(l).a("Residual").t((rote.lwide ? 20 : 2) + 19);
  l.f(14, 4, a.rss).i(10, a.n - period).f(14, 5, a.rms);
  out(l);
  ind(l).a("Total").t((rote.lwide ? 20 : 2) + 19);
  l.f(14, 4, a.tss).i(10, a.n - 1);
  out(l);
  gap();
  if (a.p <= 0.1)
    putln("Seasonality present at the 0.1 per cent level.");
  else
    putln("No evidence of stable seasonality at the 0.1 per cent level.");
  if (optxin.kmode == mdmult && a.rms <= 0.01) {
    gap();
    putln("Due to the small residual mean square error all the analysis");
    putln("of variance tests for this series may be invalid.");
  }
}

// The residual-seasonality test (differences over a quarter of a year).
void ftresd(const srs840& x, i32 first, i32 last, i32 period, bool print) {
  const bool pr = prton(print);
  if (lntmsc.lconst) {
    if (pr) {
      ublank(units.unout);
      uput(units.unout, "  WARNING: Program cannot perform F-test on first differenced data.");
    }
    return;
  }
  static srs840 y;
  const i32 lag = period / 4;
  const i32 f0 = first + lag;
  for (i32 t = f0; t <= last; ++t) y(t) = x(t) - x(t - lag);
  if (pr) {
    ublank(units.unout);
    putln("Test for the presence of residual seasonality.");
    gap();
  }
  anova1 a;
  if (!owanov(y, f0, last, period, a)) {
    ftnote();
    return;
  }
  if (pr) {
    if (a.p <= 1.0)
      resmsg("Residual seasonality present in the entire series at the 1 per cent level.  F =",
             true, a.f);
    else
      resmsg(
          "No evidence of residual seasonality in the entire series at the 1 per cent level.  F =",
          true, a.f);
  }
  // The last three years, never before the first difference.
  i32 f3 = last - 3 * period + 1;
  if (f3 < f0) f3 = f0;
  anova1 b;
  if (!owanov(y, f3, last, period, b)) {
    ftnote();
    return;
  }
  if (pr) {
    if (b.p <= 1.0)
      resmsg("Residual seasonality present in the last 3 years at the 1 per cent level.  F =",
             true, b.f);
    else if (b.p < 5.0)
      resmsg("Residual seasonality present in the last 3 years at the 5 per cent level.", false,
             0.0);
    else
      resmsg("No evidence of residual seasonality in the last 3 years at the 5 per cent level.",
             false, 0.0);
    gap();
    // One line in both layouts: only the messages are split.
    putln("Note: sudden large changes in the level of the adjusted series will invalidate the "
          "results of this test for the last three year period.");
  }
}

// A line of the moving-seasonality table.
void msrow(const char* label, double ss, i32 df, double ms, bool withf, double f, double p) {
  fline l;
  ind(l).a(label).t((rote.lwide ? 20 : 2) + 19);
  l.f(14, 4, ss).i(10, df).f(14, 6, ms);
  if (withf) l.f(12, 3, f).a(fmark(p));
  out(l);
}

// The finite series of the F distribution function for integer degrees of
// freedom.
double fcdf(double f, i32 m, i32 n) {
  const double dm = static_cast<double>(m);
  const double dn = static_cast<double>(n);
  const double x = dn / (dn + dm * f);
  if (m % 2 == 0) {
    // Upper tail x^(n/2) (1 + n/2 (1-x) + n(n+2)/(2 4) (1-x)^2 + ...).
    double term = 1.0, sum = 1.0;
    for (i32 i = 1; i <= (m - 2) / 2; ++i) {
      term *= (dn + 2.0 * (i - 1)) / (2.0 * i) * (1.0 - x);
      sum += term;
    }
    return 1.0 - std::pow(x, dn / 2.0) * sum;
  }
  if (n % 2 == 0) {
    // Distribution function (1-x)^(m/2) (1 + m/2 x + m(m+2)/(2 4) x^2 + ...).
    double term = 1.0, sum = 1.0;
    for (i32 i = 1; i <= (n - 2) / 2; ++i) {
      term *= (dm + 2.0 * (i - 1)) / (2.0 * i) * x;
      sum += term;
    }
    return std::pow(1.0 - x, dm / 2.0) * sum;
  }
  // Both odd: through theta = arctan(sqrt(m f / n)).
  const double th = std::atan(std::sqrt(dm * f / dn));
  const double sn = std::sin(th);
  const double cs = std::cos(th);
  double a = th;
  if (n > 1) {
    double term = cs, sum = cs;
    for (i32 k = 2; k <= (n - 1) / 2; ++k) {
      term *= cs * cs * (2.0 * k - 2.0) / (2.0 * k - 1.0);
      sum += term;
    }
    a += sn * sum;
  }
  a *= 2.0 / pi;
  double b = 0.0;
  if (m > 1) {
    double kc = 2.0 / pi;
    for (i32 j = 1; j <= (n - 1) / 2; ++j) kc *= (2.0 * j) / (2.0 * j - 1.0);
    double term = 1.0, sum = 1.0;
    for (i32 i = 1; i <= (m - 3) / 2; ++i) {
      term *= sn * sn * (dn + 2.0 * i - 1.0) / (2.0 * i + 1.0);
      sum += term;
    }
    b = kc * sn * std::pow(cs, dn) * sum;
  }
  return a - b;
}

// Sorts x(first .. last) ascending by exchanges, pos(1 .. n) carrying the
// positions; equal values are never swapped, so ties keep the order the
// exchanges leave them in.
void xchsrt(srs840& x, i32 first, i32 last, farr<i32, 1, nobsmx>& pos) {
  const i32 n = last - first + 1;
  for (i32 k = 1; k <= n; ++k) pos(k) = first + k - 1;
  for (i32 i = first; i <= last; ++i) {
    for (i32 j = i + 1; j <= last; ++j) {
      if (x(i) > x(j)) {
        const double t = x(i);
        x(i) = x(j);
        x(j) = t;
        const i32 ip = pos(i - first + 1);
        pos(i - first + 1) = pos(j - first + 1);
        pos(j - first + 1) = ip;
      }
    }
  }
}

// The same sort by a comparison sort, when the values are numbers no two of
// which compare equal: their ascending order is then the only one, which
// the exchanges reach too.  False, with x and pos untouched, otherwise.
bool rnksrt(srs840& x, i32 first, i32 last, farr<i32, 1, nobsmx>& pos) {
  struct vp {
    double v;
    i32 p;
  };
  const i32 n = last - first + 1;
  const auto xr = rawrng(x, first, last);
  vp a[nobsmx];
  for (i32 k = 0; k < n; ++k) {
    const double v = xr(first + k);
    if (std::isnan(v)) return false;
    a[k] = vp{v, first + k};
  }
  std::sort(a, a + n, [](const vp& l, const vp& r) { return l.v < r.v; });
  for (i32 k = 1; k < n; ++k)
    if (a[k].v == a[k - 1].v) return false;
  const auto pr = rawrng(pos, 1, n);
  for (i32 k = 0; k < n; ++k) {
    xr(first + k) = a[k].v;
    pr(k + 1) = a[k].p;
  }
  return true;
}

}  // namespace

void tstint() { tests = tests_t{}; }

double fvalue(double& f, i32 df1, i32 df2) {
  if (f <= 0.0) {
    f = 0.0;
    return 1.0;
  }
  if (f > 90.0 || (f > 40.0 && df2 > 150)) return 0.0;
  if (df1 < 1 || df2 < 1) return 1.0;
  const double h = fcdf(f, df1, df2);
  if (h >= 1.0) return 0.0;
  if (h <= 0.0) {
    f = 0.0;
    return 1.0;
  }
  return 1.0 - h;
}

void ftest(const srs840& x, i32 first, i32 last, i32 period, i32 kind, bool print) {
  if (period < 2) return;
  if (kind == ftres) {
    ftresd(x, first, last, period, print);
    return;
  }
  anova1 a;
  if (!owanov(x, first, last, period, a)) {
    ftnote();
    return;
  }
  if (kind == ftb1) {
    tests.fb1 = a.f;
    tests.pb1 = a.p;
  } else {
    tests.fstab = a.f;
    tests.pstab = a.p;
    if (hiddn.issap == 2 && ssft.ispan >= 1 && ssft.ispan <= 4) ssft.fsspan(ssft.ispan) = a.f;
  }
  if (prton(print)) prtsta(a, period);
}

void kwtest(srs840& x, i32 first, i32 last, i32 period, bool print) {
  const i32 n = last - first + 1;
  if (n < 1 || period < 2) return;
  static farr<i32, 1, nobsmx> pos;
  if (!rnksrt(x, first, last, pos)) xchsrt(x, first, last, pos);
  farr<double, 1, 12> rs{};
  farr<i32, 1, 12> nc{};
  for (i32 r = 1; r <= n; ++r) {
    const i32 c = (pos(r) - 1) % period + 1;
    rs(c) += static_cast<double>(r);
    nc(c) += 1;
  }
  double sum = 0.0;
  for (i32 c = 1; c <= period; ++c)
    if (nc(c) > 0) sum += rs(c) * rs(c) / static_cast<double>(nc(c));
  const double dn = static_cast<double>(n);
  const double h = 12.0 / (dn * (dn + 1.0)) * sum - 3.0 * (dn + 1.0);
  tests.kwstat = h;
  tests.pkw = 100.0 * chisq(h, period - 1);

  if (!prton(print)) return;
  fline l;
  ublank(units.unout);
  putln("Nonparametric Test for the Presence of Seasonality Assuming Stability");
  gap();
  ind(l).a("Kruskal-Wallis statistic").x(3).a("Dgrs.freedom").x(3).a("Probability level");
  out(l);
  ind(l).f(24, 4, h).i(15, period - 1).f(19, 3, tests.pkw).a("%");
  out(l);
  gap();
  if (tests.pkw <= 1.0)
    putln("Seasonality present at the one percent level.");
  else
    putln("No evidence of seasonality at the one percent level.");
}

void mstest(const srs840& x, i32 first, i32 last, i32 period, bool print) {
  if (period < 2) return;
  const i32 ys = (first - 1) % period == 0 ? first : period * ((first - 1) / period) + 1 + period;
  const i32 ye = period * (last / period);
  const i32 ny = ye >= ys ? (ye - ys + 1) / period : 0;
  auto note = [] {
    zronte("Cannot compute moving F-statistic since residual mean square",
           "error is equal to zero for this series.", true);
  };
  // With fewer than two years there is no error term: the error mean square
  // is zero.
  if (ny < 2 || ny > nyrmx) {
    note();
    return;
  }
  const bool mult = optxin.kmode == mdmult;
  const double c = mult ? 10000.0 : 1.0;
  auto z = [&](i32 t) { return mult ? std::fabs(x(t) - 1.0) : std::fabs(x(t)); };

  double tot = 0.0;
  for (i32 t = ys; t <= ye; ++t) tot += z(t);
  const double dny = static_cast<double>(ny);
  const double dp = static_cast<double>(period);
  const double m = tot / (dny * dp);

  double bps = 0.0;  // between periods
  for (i32 k = 0; k < period; ++k) {
    double s = 0.0;
    for (i32 y = 0; y < ny; ++y) s += z(ys + k + y * period);
    const double d = s / dny - m;
    bps += d * d;
  }
  bps *= c * dny;
  double bys = 0.0;  // between years
  for (i32 y = 0; y < ny; ++y) {
    double s = 0.0;
    for (i32 k = 0; k < period; ++k) s += z(ys + k + y * period);
    const double d = s / dp - m;
    bys += d * d;
  }
  bys *= c * dp;
  double tss = 0.0;
  for (i32 t = ys; t <= ye; ++t) {
    const double d = z(t) - m;
    tss += d * d;
  }
  tss *= c;
  const double ess = tss - bps - bys;
  const i32 dfy = ny - 1;
  const i32 dfe = (period - 1) * (ny - 1);
  const double byms = bys / static_cast<double>(dfy);
  const double ems = ess / static_cast<double>(dfe);
  if (dpeq(ems, 0.0)) {
    note();
    return;
  }
  tests.fmove = byms / ems;
  tests.pmove = 100.0 * fvalue(tests.fmove, dfy, dfe);
  if (hiddn.issap == 2 && ssft.ispan >= 1 && ssft.ispan <= 4)
    ssft.fmspan(ssft.ispan) = tests.fmove;

  if (!prton(print)) return;
  fline l;
  ublank(units.unout);
  putln("Moving Seasonality Test");
  gap();
  ind(l).x(18).aw(14, "Sum of", 6).aw(10, "Dgrs.of", 7).aw(14, "Mean", 4);
  out(l);
  ind(l).x(18).aw(14, "Squares", 7).aw(10, "Freedom", 7).aw(14, "Square", 6).aw(12, "F-Value", 7);
  out(l);
  msrow("Between Years", bys, dfy, byms, true, tests.fmove, tests.pmove);
  msrow("Error", ess, dfe, ems, false, 0.0, 100.0);
  gap();
  if (tests.pmove <= 1.0) {
    ind(l).a("Moving seasonality present at the one percent level.").x(2).a(fmark(tests.pmove));
    out(l);
  } else if (tests.pmove < 5.0) {
    putln("Moving seasonality present at the five percent level.");
  } else {
    putln("No evidence of moving seasonality at the five percent level.");
  }
}

void combft(bool print) {
  const double fs = tests.fstab;
  const double fm = tests.fmove;
  tests.idseas = 1;
  tests.t1 = 9.0 * fs >= 7.0 ? 7.0 / fs : 9.0;
  if (fs > 0.0) {
    tests.t2 = 3.0 * fm / fs;
    if (tests.t2 > 9.0) tests.t2 = 9.0;
  } else {
    tests.t2 = 9.0;
  }
  const bool pr = prton(print);
  if (pr) {
    if (!rote.lcmpct) ublank(units.unout);
    putln("COMBINED TEST FOR THE PRESENCE OF IDENTIFIABLE SEASONALITY");
    gap();
  }
  i32 code;
  const char* verdict;
  if (tests.pstab >= 0.1 || (tests.pmove <= 5.0 && (tests.t1 + tests.t2) / 2.0 >= 1.0)) {
    verdict = "IDENTIFIABLE SEASONALITY NOT PRESENT";
    tests.idseas = 2;
    code = 2;
  } else if (tests.t1 < 1.0 && tests.pkw <= 0.1 && tests.t2 < 1.0) {
    verdict = "IDENTIFIABLE SEASONALITY PRESENT";
    code = 0;
  } else {
    verdict = "IDENTIFIABLE SEASONALITY PROBABLY NOT PRESENT";
    code = 1;
  }
  if (hiddn.issap == 2 && ssft.ispan >= 1 && ssft.ispan <= 4) ssft.idspan(ssft.ispan) = code;
  if (pr) putln(verdict);
}

}  // namespace tvka
