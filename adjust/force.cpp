#include "adjust/force.h"

#include <cmath>

#include "filters/srsops.h"
#include "records/codes.h"
#include "records/spec.h"
#include "tables/tout.h"
#include "util/errors.h"
#include "util/limits.h"
#include "util/records.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The denton weights: row r holds the weights of five consecutive yearly
// discrepancies.  Rows 1 to 8 serve the first (and, mirrored, the last)
// two years of a quarterly series and rows 9 and 10 the two halves of an
// inner year; rows 11 to 34 and 35 to 40 the same for a monthly series.
// They are the exact solution of the first-difference problem over five
// years (minimise the sum of the squared changes of the corrections subject
// to the yearly totals), so that every year meets its total exactly.
constexpr double wt[40][5] = {
    {0.31010141957186238, -0.074547665688056763, 0.017908309455587391, -0.0042488959165277642, 0.00078683257713477118},  // 1
    {0.28606085174311741, -0.044728599412834059, 0.010744985673352435, -0.0025493375499166587, 0.00047209954628086274},  // 2
    {0.23797971608562754, 0.014909533137611352, -0.0035816618911174787, 0.00084977918330555286, -0.00015736651542695425},  // 3
    {0.1658580125993927, 0.10436673196327947, -0.025071633237822348, 0.0059484542831388706, -0.0011015656079886797},  // 4
    {0.069695741284412915, 0.22364299706417029, -0.053724928366762174, 0.012746687749583293, -0.0023604977314043134},  // 5
    {0.0033525362446558331, 0.28189630427885848, -0.043696275071633241, 0.010367306036327746, -0.0019198714882088417},  // 6
    {-0.033171602519878537, 0.27912665360734412, 0.0050143266475644703, -0.0011896908566277741, 0.00022031312159773593},  // 7
    {-0.039876675009190204, 0.21533404504962711, 0.092406876790830941, -0.021924302929283265, 0.0040600560980154198},  // 8
    {-0.016762681223279164, 0.090518478605707497, 0.2184813753581662, -0.051836530181638724, 0.0095993574410442092},  // 9
    {-0.00081201121960308383, 0.0043848605858566531, 0.2815186246418338, -0.043066809009925419, 0.0079753350018380402},  // 10
    {0.10539496265899218, -0.027900476063869622, 0.0073775909418234975, -0.001919436973710671, 0.00038069277009795553},  // 11
    {0.10446929989008341, -0.026729826718532433, 0.0070680416715371971, -0.0018389011566319017, 0.00036471964687706228},  // 12
    {0.10261797435226588, -0.024388528027858059, 0.0064489431309645963, -0.0016778295224743626, 0.00033277340043527583},  // 13
    {0.099840986045539593, -0.0208765799918465, 0.0055202953201056943, -0.0014362220712380545, 0.00028485403077259613},  // 14
    {0.096138334969904551, -0.016193982610497752, 0.0042820982389604918, -0.0011140788029229769, 0.00022096153788902316},  // 15
    {0.091510021125360733, -0.010340735883811817, 0.0027343518875289886, -0.00071139971752912979, 0.00014109592178455696},  // 16
    {0.085956044511908164, -0.003316839811788696, 0.00087705626581118499, -0.00022818481505651334, 4.5257182459197515e-05},  // 17
    {0.079476405129546818, 0.0048777056055716124, -0.0012897886261929192, 0.00033556590449487257, -6.6554680087055167e-05},  // 18
    {0.072071102978276722, 0.014242900368269107, -0.0037661827884833241, 0.00097985244112502781, -0.00019433966585420109},  // 19
    {0.063740138058097862, 0.02477874447630379, -0.0065521262210600298, 0.0017046747948339526, -0.00033809777484224021},  // 20
    {0.054483510369010238, 0.03648523792967566, -0.0096476189239230355, 0.0025100329656216466, -0.00049782900705117267},  // 21
    {0.04430121991101385, 0.049362380728384711, -0.013052660897072342, 0.0033959269534881101, -0.00067353336248099826},  // 22
    {0.033193266684108699, 0.063410172872430962, -0.016767252140507949, 0.0043623567584333434, -0.00086521084113171717},  // 23
    {0.023255962802540737, 0.07505210363194495, -0.0189211089512413, 0.0049227283527926132, -0.00097635250270366666},  // 24
    {0.014489308266309963, 0.084288173006926689, -0.019514231329272394, 0.0050770417365659194, -0.0010069583471968466},  // 25
    {0.0068933030754163745, 0.09111838099737618, -0.018546619274601231, 0.0048252969097532621, -0.00095702837461125734},  // 26
    {0.00046794722985997223, 0.095542727603293423, -0.016018272787227811, 0.0041674938723546421, -0.00082656258494689851},  // 27
    {-0.0047867592703592426, 0.097561212824678417, -0.011929191867152132, 0.003103632624370059, -0.00061556097820377039},  // 28
    {-0.0088708164252412711, 0.097173836661531163, -0.0062793765143741983, 0.0016337131657995123, -0.00032402355438187276},  // 29
    {-0.011784224234786112, 0.09438059911385166, 0.00093117327110599289, -0.00024226450335699751, 4.8049686518794233e-05},  // 30
    {-0.013526982698993766, 0.089181500181639894, 0.0097024574892884408, -0.0025243003830994707, 0.00050065874449823061},  // 31
    {-0.014099091817864234, 0.081576539864895894, 0.020034476140173146, -0.0052123944734279067, 0.0010338036195564366},  // 32
    {-0.013500551591397514, 0.071565718163619632, 0.031927229223760109, -0.008306546774342307, 0.0016474843116934118},  // 33
    {-0.011731362019593608, 0.059149035077811128, 0.045380716740049329, -0.01180675728584267, 0.0023417008209091566},  // 34
    {-0.0087915231024525142, 0.044326490607470369, 0.060394938689040799, -0.015713026007928996, 0.0031164531472036706},  // 35
    {-0.0061612334555977222, 0.031064680569831873, 0.072906790313200368, -0.018058560297313064, 0.0035816562032118839},  // 36
    {-0.0038404930790292302, 0.019363604964895628, 0.082916271612528014, -0.018843360153994876, 0.0037373099889337967},  // 37
    {-0.0018293019727470389, 0.0092232637926616436, 0.090423382587023746, -0.018067425577974434, 0.0035834145043694091},  // 38
    {-0.00012766013675114809, 0.00064365705312991448, 0.095428123236687576, -0.015730756569251731, 0.0031199697495187207},  // 39
    {0.0012644324289584421, -0.0063752152536995579, 0.097930493561519491, -0.011833353127826773, 0.0023469757243817315},  // 40
};

// The period (1 .. p) of position t of the year-aligned arrays.
i32 perof(i32 t, i32 p) { return (t - 1) % p + 1; }

// Work arrays of the forcing: the yearly totals, the system in the years,
// the weights of the regression method, and its work series; written
// before they are read in every call.
constexpr i32 nymx = nyrmx + 1;
farr<double, 1, nymx + 115> dy;  // the yearly discrepancies (at most 186)
farr<double, 1, nymx> tty, tsy, ay;
farr<double, 1, nymx * nymx> asys;
srs840 cw, vj, u, zc, ein;
farr<i32, 1, nobsmx> yrof;

}  // namespace

void qmap(const srs840& tgt, const srs840& sa, srs840& frc, i32 first, i32 last, i32 period,
          i32& ffirst, i32& flast, i32 start) {
  const i32 p = period;
  const i32 st = start >= 1 && start <= p ? start : 1;
  const i32 en = st == 1 ? p : st - 1;
  ffirst = first;
  while (ffirst <= last && perof(ffirst, p) != st) ++ffirst;
  flast = last;
  while (flast >= ffirst && perof(flast, p) != en) --flast;
  const i32 ny = flast >= ffirst ? (flast - ffirst + 1) / p : 0;
  if (ny < 5) {
    errlin("ERROR: The series must have at least five complete forcing years to force the", true);
    errlin("       yearly totals of the seasonally adjusted series.");
    abend();
  }
  for (i32 y = 1; y <= ny; ++y) {
    double d = 0.0;
    for (i32 t = ffirst + (y - 1) * p; t <= ffirst + y * p - 1; ++t) d += tgt(t) - sa(t);
    dy(y) = d;
  }
  const i32 r0 = p == 4 ? 0 : 10;     // the first row of the period's block (0-based)
  const i32 ri = p == 4 ? 8 : 34;     // the first inner-year row
  for (i32 t = ffirst; t <= flast; ++t) frc(t) = sa(t);
  // The first and the last two years.
  for (i32 j = 1; j <= 2 * p; ++j) {
    const double* w = wt[r0 + j - 1];
    double a = 0.0, b = 0.0;
    for (i32 k = 1; k <= 5; ++k) {
      a += w[k - 1] * dy(k);
      b += w[k - 1] * dy(ny - k + 1);
    }
    frc(ffirst + j - 1) = sa(ffirst + j - 1) + a;
    frc(flast - j + 1) = sa(flast - j + 1) + b;
  }
  // The inner years, from both ends of each year.
  for (i32 y = 3; y <= ny - 2; ++y) {
    const i32 b0 = ffirst + (y - 1) * p, e0 = b0 + p - 1;
    for (i32 i = 1; i <= p / 2; ++i) {
      const double* w = wt[ri + i - 1];
      double a = 0.0, b = 0.0;
      for (i32 k = 1; k <= 5; ++k) {
        a += w[k - 1] * dy(y - 3 + k);
        b += w[k - 1] * dy(y + 3 - k);
      }
      frc(b0 + i - 1) = sa(b0 + i - 1) + a;
      frc(e0 - i + 1) = sa(e0 - i + 1) + b;
    }
  }
}

void meancra(fvec<const double> tgt, fvec<const double> ser, fvec<double> out, i32 mode, i32 p,
             i32 ny) {
  for (i32 y = 1; y <= ny; ++y) {
    double v = 0.0;
    if (mode == 0)
      v = dpeq(ser(y), 0.0) ? 0.0 : tgt(y) / ser(y) - 1.0;
    else
      v = (tgt(y) - ser(y)) / p;
    for (i32 i = 1; i <= p; ++i) out((y - 1) * p + i) = v;
  }
}

void simul(i32 n, fvec<double> a, fvec<double> b, bool& ok, i32 lda) {
  ok = true;
  if (n > nymx) {
    errlin("ERROR: The system of the forcing of the yearly totals is larger than", true);
    errlin("       the program can solve.");
    abend();
  }
  auto at = [&](i32 i, i32 j) -> double& { return a(i + (j - 1) * lda); };
  for (i32 c = 1; c <= n; ++c) {
    i32 pv = c;
    for (i32 r = c + 1; r <= n; ++r)
      if (std::fabs(at(r, c)) > std::fabs(at(pv, c))) pv = r;
    if (!(std::fabs(at(pv, c)) > 0.0)) {
      ok = false;
      return;
    }
    if (pv != c) {
      for (i32 j = 1; j <= n; ++j) {
        const double s = at(c, j);
        at(c, j) = at(pv, j);
        at(pv, j) = s;
      }
      const double s = b(c);
      b(c) = b(pv);
      b(pv) = s;
    }
    for (i32 r = c + 1; r <= n; ++r) {
      const double f = at(r, c) / at(c, c);
      if (f == 0.0) continue;
      for (i32 j = c; j <= n; ++j) at(r, j) -= f * at(c, j);
      b(r) -= f * b(c);
    }
  }
  for (i32 r = n; r >= 1; --r) {
    double s = b(r);
    for (i32 j = r + 1; j <= n; ++j) s -= at(r, j) * b(j);
    b(r) = s / at(r, r);
  }
}

namespace {

// The band of the matrix of the first-difference form (its Cholesky factor
// after gfact): gb(d, t) the element (t, t - d).
farr2<double, 0, nprdmx - 1, 1, nobsmx> gb;
i32 nband = 0;

// z := V x over f .. l for the regression method's covariance V of the
// corrections: C Omega C with Omega(i, j) = rho^|i - j| (the identity for
// rho below 1e-10), or, above 0.99999, the inverse of the banded matrix
// that gfact factored.
void vmul(sref x, sref z, i32 f, i32 l, double rho) {
  if (rho < 1e-10) {
    for (i32 t = f; t <= l; ++t) z(t) = cw(t) * cw(t) * x(t);
    return;
  }
  if (rho <= 0.99999) {
    // Omega y by two recursions: forward sums of rho^(t-s) y(s), s <= t,
    // and backward sums over s > t.
    double acc = 0.0;
    for (i32 t = f; t <= l; ++t) {
      acc = acc * rho + cw(t) * x(t);
      u(t) = acc;
    }
    acc = 0.0;
    for (i32 t = l; t >= f; --t) {
      const double v = u(t) + rho * acc;
      acc = acc * rho + cw(t) * x(t);
      z(t) = cw(t) * v;
    }
    return;
  }
  const i32 b = nband;
  for (i32 t = f; t <= l; ++t) {
    double v = x(t);
    for (i32 k = t - b < f ? f : t - b; k <= t - 1; ++k) v -= gb(t - k, t) * u(k);
    u(t) = v / gb(0, t);
  }
  for (i32 t = l; t >= f; --t) {
    double v = u(t);
    for (i32 k = t + 1; k <= (t + b < l ? t + b : l); ++k) v -= gb(k - t, k) * z(k);
    z(t) = v / gb(0, t);
  }
}

// The first-difference form: the corrections minimise the sum of the
// squared changes of the corrections scaled by C (D the (n-1) x n
// first-difference matrix, W = C^-1 D'D C^-1) subject to the yearly
// constraints K.  W alone is singular (constant scaled corrections cost
// nothing), so its Cholesky factor is taken of W + K'K, which gives the
// same constrained solution; K'K couples only positions of one year, so
// the band is at most a year wide.  kw(t) the weight of position t in its
// year's constraint, yrof(t) its year (0 outside the forcing years).
template <class KW>
void gfact(i32 f, i32 l, i32 p, KW kw) {
  nband = p - 1 > 1 ? p - 1 : 1;
  const i32 b = nband;
  for (i32 t = f; t <= l; ++t) {
    for (i32 d = 0; d <= b; ++d) {
      const i32 c = t - d;
      double g = 0.0;
      if (c >= f) {
        if (d == 0) g = ((t > f ? 1.0 : 0.0) + (t < l ? 1.0 : 0.0)) / (cw(t) * cw(t));
        if (d == 1) g = -1.0 / (cw(t) * cw(c));
        if (yrof(t) > 0 && yrof(t) == yrof(c)) g += kw(t) * kw(c);
      }
      gb(d, t) = g;
    }
  }
  for (i32 j = f; j <= l; ++j) {
    for (i32 i = j; i <= (j + b < l ? j + b : l); ++i) {
      double v = gb(i - j, i);
      for (i32 k = i - b < f ? f : i - b; k <= j - 1; ++k) v -= gb(i - k, i) * gb(j - k, j);
      if (i == j) {
        if (!(v > 0.0)) {
          errlin("ERROR: The yearly totals of the seasonally adjusted series cannot be forced:",
                 true);
          errlin("       the system of the regression method is singular.");
          abend();
        }
        gb(0, j) = std::sqrt(v);
      } else {
        gb(i - j, i) = v / gb(0, j);
      }
    }
  }
}

}  // namespace

void qmap2(const srs840& tgt, const srs840& sa, srs840& frc, i32 first, i32 last, i32 period,
           i32 state) {
  const i32 p = period;
  const i32 st = frccmn.ifrcst >= 1 && frccmn.ifrcst <= p ? frccmn.ifrcst : 1;
  const i32 en = st == 1 ? p : st - 1;
  const bool lratio = frccmn.kfrmod == 0;
  const double lam = dpeq(frccmn.flamda, dnotst) ? 0.0 : frccmn.flamda;
  const double rh = dpeq(frccmn.frho, dnotst) ? 0.0 : frccmn.frho;
  for (i32 t = first; t <= last; ++t) frc(t) = sa(t);
  // The forcing years: complete years between first and last.
  i32 f0 = first;
  while (f0 <= last && perof(f0, p) != st) ++f0;
  i32 l0 = last;
  while (l0 >= f0 && perof(l0, p) != en) --l0;
  const i32 ny = l0 >= f0 ? (l0 - f0 + 1) / p : 0;
  if (ny < 1) return;
  for (i32 t = first; t <= last; ++t) yrof(t) = (t >= f0 && t <= l0) ? (t - f0) / p + 1 : 0;
  // C: (|s| / mean |s|)^lambda.
  {
    double m = 0.0;
    for (i32 t = first; t <= last; ++t) m += std::fabs(sa(t));
    m /= (last - first + 1);
    for (i32 t = first; t <= last; ++t)
      cw(t) = m > 0.0 ? std::pow(std::fabs(sa(t)) / m, lam) : 1.0;
  }
  for (i32 y = 1; y <= ny; ++y) {
    double a = 0.0, b = 0.0;
    for (i32 t = f0 + (y - 1) * p; t <= f0 + y * p - 1; ++t) {
      a += tgt(t);
      b += sa(t);
    }
    tty(y) = a;
    tsy(y) = b;
  }
  // The corrections: additive x = s + V J' a, or in the ratio mode
  // x = s (1 + z), z = V K' a, with K the year sums weighted by s over the
  // year's total (K z = the relative discrepancies of meancra).  The
  // right-hand side: the discrepancies by year.
  meancra(tty.view(), tsy.view(), zc.sub(1, ny * p), lratio ? 0 : 1, p, ny);
  auto kw = [&](i32 t) {
    if (!lratio) return 1.0;
    const double s = tsy(yrof(t));
    return dpeq(s, 0.0) ? 0.0 : sa(t) / s;
  };
  if (rh > 0.99999) gfact(first, last, p, kw);
  for (i32 j = 1; j <= ny; ++j) {
    // column j of V K': V applied to the (weighted) indicator of year j
    for (i32 t = first; t <= last; ++t) ein(t) = 0.0;
    for (i32 t = f0 + (j - 1) * p; t <= f0 + j * p - 1; ++t) ein(t) = kw(t);
    srs840& col = vj;
    vmul(ein, col, first, last, rh);
    for (i32 i = 1; i <= ny; ++i) {
      double s = 0.0;
      for (i32 t = f0 + (i - 1) * p; t <= f0 + i * p - 1; ++t) s += kw(t) * col(t);
      asys(i + (j - 1) * ny) = s;
    }
  }
  for (i32 y = 1; y <= ny; ++y) ay(y) = lratio ? zc((y - 1) * p + 1) : tty(y) - tsy(y);
  bool ok = true;
  simul(ny, asys.view(), ay.view(), ok, ny);
  if (!ok) {
    errlin("ERROR: The yearly totals of the seasonally adjusted series cannot be forced:", true);
    errlin("       the system of the regression method is singular.");
    abend();
  }
  // K' a, then V.
  for (i32 t = first; t <= last; ++t) vj(t) = yrof(t) > 0 ? kw(t) * ay(yrof(t)) : 0.0;
  vmul(vj, zc, first, last, rh);
  for (i32 t = first; t <= last; ++t) frc(t) = lratio ? sa(t) * (1.0 + zc(t)) : sa(t) + zc(t);
  // The ratio tables: the pro-rata ratio of the yearly totals and the
  // ratio of the forced to the adjusted series (differences in the
  // difference mode).
  const i32 ccr = state == 4 ? tc_composite_cri : tc_force_cr;
  const i32 crr = state == 4 ? tc_composite_rri : tc_force_rr;
  if (ctbllg.savtab(ccr) || ctbllg.savtab(crr)) {
    for (i32 t = first; t <= last; ++t) {
      const i32 y = yrof(t);
      if (y == 0) {
        vj(t) = lratio ? 1.0 : 0.0;
      } else {
        const double d = lratio ? tsy(y) : 0.0;
        vj(t) = lratio ? (dpeq(d, 0.0) ? 1.0 : tty(y) / d) : (tty(y) - tsy(y)) / p;
      }
      u(t) = lratio ? (dpeq(sa(t), 0.0) ? 1.0 : frc(t) / sa(t)) : frc(t) - sa(t);
    }
    tsav(vj, first, last, ccr, false);
    tsav(u, first, last, crr, false);
  }
}

void forcsa(const srs840& tgt, const srs840& sa, srs840& frc, srs840& fac, bool lnote) {
  const i32 p1 = foscmn.pos1ob, pf = foscmn.posfob, pl = foscmn.poslob, pe = foscmn.posffc;
  const i32 p = optxin.nper;
  const i32 last = frccmn.lusefc ? pe : pl;
  for (i32 t = p1; t <= pe; ++t) frc(t) = sa(t);
  i32 ff = pf, fl = last;
  if (frccmn.kfrc == 1) {
    qmap(tgt, sa, frc, pf, last, p, ff, fl, frccmn.ifrcst);
  } else {
    qmap2(tgt, sa, frc, pf, last, p, mq11.icmpst);
  }
  // Beyond the forced positions: the adjusted series shifted by the
  // correction at the nearest forced one.
  for (i32 t = p1; t < ff; ++t) frc(t) = sa(t) + (frc(ff) - sa(ff));
  for (i32 t = fl + 1; t <= pe; ++t) frc(t) = sa(t) + (frc(fl) - sa(fl));
  const bool ladd = optxin.kmode == mdadd;
  const i32 uo = units.unout, ue = units.unerr;
  if (!ladd) {
    const i32 st = frccmn.ifrcst >= 1 && frccmn.ifrcst <= p ? frccmn.ifrcst : 1;
    i32 f0 = pf;
    while (f0 <= fl && perof(f0, p) != st) ++f0;
    bool lneg = false, lpro = false;
    for (i32 t = pf; t <= pl; ++t) {
      if (frc(t) > 0.0) continue;
      lneg = true;
      frc(t) = 0.0;
      if (t >= f0 && t <= fl) lpro = true;
    }
    if (lneg && lpro) {
      // each complete year prorated to the target's total again
      for (i32 b = f0; b + p - 1 <= fl; b += p) {
        double sx = 0.0, stg = 0.0;
        for (i32 t = b; t <= b + p - 1; ++t) {
          sx += frc(t);
          stg += tgt(t);
        }
        if (sx > 0.0)
          for (i32 t = b; t <= b + p - 1; ++t) frc(t) *= stg / sx;
      }
    }
    if (lneg && lnote) {
      writln("NOTE: Values <= 0 were found in the forced seasonally adjusted series.", uo, ue,
             true);
      if (lpro) {
        writln("      These values were corrected by replacing the negative values with zero", uo,
               ue, false);
        writln("      and prorating the modified forced seasonallyadjusted series with ", uo, ue,
               false);
        writln("      the target series.", uo, ue, false);
      } else {
        writln("      These values were corrected by replacing the negative values with zero.",
               uo, ue, false);
      }
    }
  }
  bool lzro = false;
  for (i32 t = pf; t <= pl; ++t) {
    if (!ladd && !(frc(t) > 0.0)) {
      fac(t) = xmiss;
      lzro = true;
    } else {
      fac(t) = ladd ? sa(t) - frc(t) : sa(t) / frc(t);
    }
  }
  if (lzro && lnote) {
    writln("NOTE: Values <= 0 were found in the final forced seasonally adjusted series.", uo, ue,
           true);
    writln("      Forcing factors for these observations were set to -999.", uo, ue, false);
  }
}

void rndsa(const srs840& sa, srs840& rnd, i32 first, i32 last, bool& ok) {
  ok = true;
  const i32 p = optxin.nper;
  const double sc = std::pow(10.0, optxin.ndec);
  farr<double, 1, 12> r{}, e{}, h{}, ix{};
  // A value that is not a finite number (or that is not one once scaled)
  // has no rounding: the series is left unrounded, and no such value is
  // ever turned into a whole number.
  for (i32 t = first; t <= last; ++t) {
    if (!std::isfinite(sa(t) * sc)) {
      ok = false;
      wrnlin("NOTE: The seasonally adjusted series holds values that are not finite", true);
      wrnlin("      numbers; the series is not rounded.");
      return;
    }
  }
  i32 b = first;
  bool lwarn = false;
  while (b <= last) {
    i32 en = b;
    while (en < last && perof(en, p) != p) ++en;
    const i32 n = en - b + 1;
    double sx = 0.0, sr = 0.0;
    for (i32 i = 1; i <= n; ++i) {
      double x = sa(b + i - 1) * sc;
      // a whole-number high part split off, so that the rounding works on
      // the low digits only
      h(i) = x > 1000.0 ? 1000.0 * std::floor(x / 1000.0) : 0.0;
      x -= h(i);
      r(i) = round(x);
      e(i) = r(i) - x;
      ix(i) = i;
      sx += x;
      sr += r(i);
    }
    const double tt = round(sx);
    // the difference is tested before it is taken as a count
    const double dd = tt - sr;
    const i32 d = std::fabs(dd) <= static_cast<double>(n) ? static_cast<i32>(dd) : n + 1;
    if (d != 0) {
      ssort(e, ix, n, 2);
      if (d > n || -d > n) {
        lwarn = true;
      } else if (d > 0) {
        // short of the total: raise the values rounded down the most
        for (i32 k = 1; k <= d; ++k) r(static_cast<i32>(ix(k))) += 1.0;
      } else {
        // above the total: lower the values rounded up the most
        for (i32 k = 1; k <= -d; ++k) r(static_cast<i32>(ix(n - k + 1))) -= 1.0;
      }
    }
    for (i32 i = 1; i <= n; ++i) rnd(b + i - 1) = (r(i) + h(i)) / sc;
    b = en + 1;
  }
  if (lwarn) {
    ok = false;
    wrnlin("NOTE: The rounded seasonally adjusted series could not be made to add up to", true);
    wrnlin("      the rounded yearly totals; the series is not rounded.");
  }
}

}  // namespace tvka
