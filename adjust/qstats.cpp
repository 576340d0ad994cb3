/*
 * Turns the series of a finished adjustment into the F 2 summary measures and the F 3 quality
 * statistics, then prints, saves and logs them. f2calc fills the blocks of f2tbl, f2scl, icspan
 * and the work arrays; f3cal scores M1 to M11 from them and weighs these into Q. The printing and
 * saving routines read the same records and do little more than scale by 100, so f2calc has to run
 * first, f3cal second and the output last. A result that cannot be formed is carried along as
 * -999.
 */
#include "adjust/qstats.h"

#include <cmath>
#include <cstring>

#include "adjust/passio.h"
#include "filters/srsops.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/run.h"
#include "records/spec.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

// kind chooses what is written: 0 all four statistics, 1 all but meansq, 2 avgabs and meansq, 3
// avgabs alone; the other views may be empty, as they are not touched. With x = 100, 110, 99 in
// percent, span 1 has the changes 10 and -10, so avgabs is 10, mean 0, meansq 100 and sd 10; span
// 2 has the single change -1.
void sumry(const srs840& x, fvec<double> avgabs, fvec<double> mean, fvec<double> meansq,
           fvec<double> sd, i32 kind, i32 first, i32 last) {
  const i32 np = optxin.nper;
  const bool lmult = optxin.kmode == mdmult;
  // The work arrays below have room for nprdmx spans, so a longer period would run past them.
  if (np > nprdmx) interr("change statistics of more spans than a year has periods");
  // The span-1 changes read every x and flag any span reads: checked once
  // (nothing when no span has a change).
  const i32 xe = np >= 1 && first < last ? last : first - 1;
  const auto xr = rawrng(x, first, xe);
  // The flags are viewed up to xe - 1: a change is dropped by the flag of the position it starts
  // from, and the last position starts none. The flag of its end position is not consulted.
  const auto gr = rawrng(goodob.lgood, first, xe - 1);
  // The span-k change from t.
  auto chg = [&](i32 t, i32 k) {
    // Percent changes are taken under mdmult alone, relative to the starting value. Any other mode
    // gives plain differences, in the units of x.
    return lmult ? 100.0 * (xr(t + k) - xr(t)) / xr(t) : xr(t + k) - xr(t);
  };
  // The sums of all spans grow side by side, position after position: each
  // span's sums take their terms in the order of the positions, so they
  // have the bits of sums taken span by span.
  double sa[nprdmx] = {}, sm[nprdmx] = {}, ss[nprdmx] = {}, m[nprdmx] = {};
  i32 n[nprdmx] = {};
  const bool lsd = kind == 0 || kind == 1;
  // The changes in the order the first pass takes them, kept for the
  // squared deviations of the second (the same values, not divided again).
  double cv[nobsmx * nprdmx];
  // nc is where the next position's changes begin in cv. It advances by nk, not np, because late
  // positions store fewer changes.
  i32 nc = 0;
  for (i32 t = first; t < xe; ++t) {
    if (!gr(t)) continue;
    // Near the end fewer spans fit: last = 100, t = 98 and np = 12 give 2, and spans 3 to 12 take
    // nothing from t.
    const i32 nk = last - t < np ? last - t : np;
    double* ct = cv + nc;
    for (i32 k = 0; k < nk; ++k) {
      const double c = chg(t, k + 1);
      ct[k] = c;
      sa[k] += std::fabs(c);
      sm[k] += c;
      ++n[k];
    }
    // When no second pass follows, nc stays 0 and the positions reuse the front of cv.
    if (lsd) nc += nk;
  }
  // A span without a usable change gets -999 instead of a division by zero.
  for (i32 k = 0; k < np; ++k) m[k] = n[k] > 0 ? sm[k] / n[k] : -999.0;
  if (lsd) {
    // This walk must skip the same positions and form the same nk as the first one, or ct would
    // set changes against the mean of another span.
    nc = 0;
    for (i32 t = first; t < xe; ++t) {
      if (!gr(t)) continue;
      const i32 nk = last - t < np ? last - t : np;
      const double* ct = cv + nc;
      for (i32 k = 0; k < nk; ++k) ss[k] += (ct[k] - m[k]) * (ct[k] - m[k]);
      nc += nk;
    }
  }
  for (i32 k = 1; k <= np; ++k) {
    const double aa = n[k - 1] > 0 ? sa[k - 1] / n[k - 1] : -999.0;
    avgabs(k) = aa;
    if (kind == 3) continue;
    // The missing code is passed on unsquared, since 998001 would pass for a valid value in later
    // tests.
    if (kind == 0 || kind == 2) meansq(k) = dpeq(aa, -999.0) ? -999.0 : aa * aa;
    if (lsd) {
      mean(k) = m[k - 1];
      // The divisor is the count n, not n - 1. A span with one change or none gets 0, even where
      // its mean is -999.
      sd(k) = ss[k - 1] > 0.0 ? std::sqrt(ss[k - 1] / n[k - 1]) : 0.0;
    }
  }
}

namespace {

// The missing code of the F 2 and F 3 values.
constexpr double na = -999.0;
bool isna(double v) { return dpeq(v, na); }

// The original and the trend with the linear trend removed (odt, cdt):
// written before they are read in every call.
srs840 odt, cdt;

// The squared mean absolute changes of E 1 by span.
farr<double, 1, 12> e1sq;

// Writes one line of the "diagnostics cannot be generated" note.
void nolin(const char* s) { wrnlin(s); }

}  // namespace

// Block b is the twelve slots from 12(b - 1) + 1, so block 3 covers slots 25 to 36. A quarterly
// run keeps this stride and uses the first four slots of a block. The view writes through to
// f2tbl, which is why callers can assign to its elements and take their addresses.
fvec<double> f2blk(i32 b) { return inpt2.f2tbl.sub(12 * (b - 1) + 1, 12); }

// Returns false once a needed variance is zero or missing. By then the change statistics, the
// shares of F 2.B and icspan are written, but f2scl(1) to f2scl(6) and the autocorrelations are
// not yet updated, so a caller must not use them after a false result.
bool f2calc() {
  const i32 pf = foscmn.posfob, pl = foscmn.poslob, np = optxin.nper;
  const i32 mode = optxin.kmode == mdadd ? 1 : 0;
  const fvec<double> none;
  // The caller has taken the regARIMA outlier and user effects the
  // adjustment applies out of the original (and out of the adjusted series,
  // E 1 and E 2 of a direct adjustment).
  const bool lotl = lntadj.adjao == 1 || lntadj.adjls == 1 || lntadj.adjtc == 1;
  const bool lusr = lntadj.adjusr == 1;
  srs840& oadj = inpt1.ori;

  // The change statistics, in the order of the table's blocks.
  if (adjcmn.nadj > 0) {
    sumry(inpt1.prifac, work2.f2wrk.sub(1, 12), none, work2.f2wrk2.sub(1, 12), none, 2, pf, pl);
  } else {
    // Zeros, not -999, stand for absent prior factors: a missing P would void every span of F 2.B,
    // while 0 leaves the other shares as they are.
    for (i32 k = 1; k <= 12; ++k) work2.f2wrk(k) = work2.f2wrk2(k) = 0.0;
  }
  sumry(lntfac.fcal, f2blk(1), none, f2blk(2), none, 2, pf, pl);
  // Kind 1 leaves meansq out, because the irregular's square in F 2.B comes from block 9, taken
  // from the modified irregular.
  sumry(lntsrs.irr, f2blk(7), f2blk(8), none, f2blk(10), 1, pf, pl);
  avedur(lntsrs.irr, pf, pl, inpt2.f2scl(8));
  // The squared changes of E 1 stay outside the table's blocks, in e1sq, until RATIO divides by
  // them.
  sumry(adxser.modori, f2blk(24), none, e1sq.view(), none, 2, pf, pl);
  sumry(mq5a.modirr, f2blk(11), none, f2blk(9), none, 2, pf, pl);
  sumry(lntsrs.sfac, f2blk(3), f2blk(4), f2blk(5), f2blk(6), 0, pf, pl);
  sumry(lntsrs.trend, f2blk(12), f2blk(13), f2blk(14), f2blk(15), 0, pf, pl);
  avedur(lntsrs.trend, pf, pl, inpt2.f2scl(9));
  sumry(oadj, f2blk(16), f2blk(17), f2blk(18), f2blk(19), 0, pf, pl);
  sumry(lntsrs.sadj, f2blk(26), f2blk(27), none, f2blk(28), 1, pf, pl);
  avedur(lntsrs.sadj, pf, pl, inpt2.f2scl(7));
  sumry(adxser.modsa, f2blk(25), none, none, none, 3, pf, pl);

  // F 2.B: each component's squared mean absolute change as a share of
  // their sum (I taken from E 3), and RATIO, that sum over E 1's squared
  // mean absolute change.
  for (i32 k = 1; k <= np; ++k) {
    // The order is I, C, S, P and TD&H. The pointers reach into f2tbl and f2wrk2, so the squares
    // are replaced by their shares in place; sumry has to refill them before this loop can run
    // again.
    double* v[5] = {&f2blk(9)(k), &f2blk(14)(k), &f2blk(5)(k), &work2.f2wrk2(k), &f2blk(2)(k)};
    double s = 0.0;
    bool lna = false;
    for (double* x : v) {
      if (isna(*x)) lna = true;
      s += *x;
    }
    // One missing square voids the whole span, as the sum would be wrong. Written as !(s > 0.0),
    // the test also catches a sum that is not a number.
    if (lna || !(s > 0.0)) {
      for (double* x : v) *x = na;
      f2blk(20)(k) = na;
      continue;
    }
    // Squares of 4, 1, 5, 0 and 0 sum to 10 and become 0.4, 0.1, 0.5, 0 and 0. With 8 for E 1,
    // RATIO is 10 / 8 = 1.25; s still holds the sum from before the division.
    for (double* x : v) *x /= s;
    f2blk(20)(k) = isna(e1sq(k)) || !(e1sq(k) > 0.0) ? na : s / e1sq(k);
  }
  // With np = 4 the slots 5 to 12 are set too, so that they cannot keep values of an earlier run.
  for (i32 k = np + 1; k <= 12; ++k) f2blk(20)(k) = na;

  // F 2.E: the mean absolute span-k change of the irregular over that of the
  // trend-cycle, span by span.
  for (i32 k = 1; k <= np; ++k) {
    // The test ac > 0.0 turns away both 0 and -999, so the code needs to be tested for ai alone. A
    // change of 1.2 over 0.8 gives 1.5: at that span the irregular still outweighs the
    // trend-cycle.
    const double ai = f2blk(7)(k), ac = f2blk(12)(k);
    inpt2.icspan(k) = (ac > 0.0 && !isna(ai)) ? ai / ac : na;
  }

  // F 2.F: the linear trend of the original (of its logarithms unless the
  // mode is additive) is removed from the original and the trend-cycle.
  {
    double st = 0.0, sy = 0.0, stt = 0.0, sty = 0.0;
    i32 n = 0;
    for (i32 t = pf; t <= pl; ++t) {
      const double o = oadj(t);
      // Positions that are missing, flagged or without a logarithm stay out of the least-squares
      // fit, but the fitted line is removed at every position below.
      if (isna(o) || !goodob.lgood(t) || (mode == 0 && !(o > 0.0))) continue;
      const double y = mode == 0 ? std::log(o) : o;
      st += t;
      sy += y;
      stt += static_cast<double>(t) * t;
      sty += t * y;
      ++n;
    }
    // den is 0 with a single point. The slope is then 0 and the line is flat at that point's
    // value; with no point at all it is flat at 0.
    const double den = n * stt - st * st;
    const double b = n >= 2 && den != 0.0 ? (n * sty - st * sy) / den : 0.0;
    const double a = n >= 1 ? (sy - b * st) / n : 0.0;
    for (i32 t = pf; t <= pl; ++t) {
      const double tr = a + b * t;
      if (mode == 0) {
        // Dividing by exp(tr) is the same as subtracting the line from the logarithm, and leaves a
        // ratio whose logarithm vars can take.
        const double e = std::exp(tr);
        odt(t) = oadj(t) / e;
        cdt(t) = lntsrs.trend(t) / e;
      } else {
        odt(t) = oadj(t) - tr;
        cdt(t) = lntsrs.trend(t) - tr;
      }
    }
  }
  // Variances (of logarithms unless the mode is additive) about the mean.
  const double vi = vars(lntsrs.irr, pf, pl, 0, mode);
  const double vc = vars(cdt, pf, pl, 0, mode);
  const double vs = vars(lntsrs.sfac, pf, pl, 0, mode);
  // Without prior factors prifac is not read, and the variance of 0 gives P a share of 0.
  const double vp = adjcmn.nadj > 0 ? vars(inpt1.prifac, pf, pl, 0, mode) : 0.0;
  const double vtd = vars(lntfac.fcal, pf, pl, 0, mode);
  const double vo = vars(oadj, pf, pl, 0, mode);
  const double vod = vars(odt, pf, pl, 0, mode);
  const double ve1 = vars(adxser.modori, pf, pl, 0, mode);
  // Zero is refused as well as missing or negative values; vod, for one, is the divisor of the
  // shares below.
  auto bad = [](double v) { return isna(v) || v < 0.0 || dpeq(v, 0.0); };
  const char* which = nullptr;
  const char* which2 = nullptr;
  // The chain stops at the first bad variance, so the note names one component even when several
  // fail. vs, vp and vtd are not tested here: constant seasonal, prior or calendar factors do not
  // stop the diagnostics.
  if (bad(vi)) {
    which = "      - the irregular component.";
  } else if (bad(vc)) {
    which = "      - the trend component.";
  } else if (bad(vo)) {
    if (lotl && lusr) {
      which = "      - the original series adjusted for regARIMA outlier and user-defined";
      which2 = "        regression effects.";
    } else if (lotl) {
      which = "      - the original series adjusted for regARIMA outlier effects.";
    } else if (lusr) {
      which = "      - the original series adjusted for user-defined regression";
      which2 = "        effects.";
    } else {
      which = "      - the original series.";
    }
  } else if (bad(vod)) {
    which = "      - the original series with the linear trend removed.";
  } else if (bad(ve1)) {
    which = "      - the original series adjusted for extreme values.";
  }
  if (which != nullptr) {
    wrnlin("NOTE: Seasonal adjustment diagnostics cannot be generated because ", true);
    nolin("      the series listed below have either a variance of zero or a ");
    nolin("      variance could not be computed:");
    nolin(which);
    if (which2 != nullptr) nolin(which2);
    return false;
  }
  // The shares of the variance of the stationary original, in percent.
  inpt2.f2scl(1) = 100.0 * vi / vod;
  inpt2.f2scl(2) = 100.0 * vc / vod;
  // For the seasonal, prior and calendar parts an unusable variance counts as 0, so that the total
  // can still be formed.
  inpt2.f2scl(3) = 100.0 * (bad(vs) ? 0.0 : vs) / vod;
  inpt2.f2scl(4) = 100.0 * (bad(vp) ? 0.0 : vp) / vod;
  inpt2.f2scl(5) = 100.0 * (bad(vtd) ? 0.0 : vtd) / vod;
  // The total need not be 100: the variances are taken separately, and what the components share
  // with each other is not in the sum.
  inpt2.f2scl(6) = inpt2.f2scl(1) + inpt2.f2scl(2) + inpt2.f2scl(3) + inpt2.f2scl(4) +
                   inpt2.f2scl(5);

  // F 2.G: the sample autocorrelations of the irregular about its mean.
  {
    const double m = totals(lntsrs.irr, pf, pl, 1, 1);
    const auto ir = rawrng(lntsrs.irr, pf, pl);
    double d = 0.0;
    for (i32 t = pf; t <= pl; ++t) d += (ir(t) - m) * (ir(t) - m);
    // The lags run two periods past a year, to 14 for monthly and 6 for quarterly series. They are
    // stored from slot 13 on, because slots 1 to 12 of f2wrk hold the mean changes of the prior
    // factors.
    for (i32 k = 1; k <= np + 2; ++k) {
      double s = 0.0;
      // The sum at lag k has k products fewer but is divided by the full sum of squares d, which
      // draws long lags towards 0.
      for (i32 t = pf; t + k <= pl; ++t) s += (ir(t) - m) * (ir(t + k) - m);
      work2.f2wrk(12 + k) = d > 0.0 ? s / d : na;
    }
  }
  return true;
}

// ---- the M and Q statistics -------------------------------------------------

namespace {

// The weights of M1 .. M11 in Q.
constexpr double mwt[12] = {0, 10, 11, 10, 8, 11, 10, 18, 7, 7, 4, 4};

}  // namespace

namespace {

// M1 to M7 into work2.mstat over n observations, p the period, m the
// months a period, ltrnd a trend adjustment.
void f3m17(i32 p, i32 n, i32 m, bool ltrnd) {
  // f2wrk2 and block 9 must hold the shares of F 2.B by now, not the squared changes sumry put
  // there. A statistic whose inputs are missing keeps the -999 that f3cal set.
  auto& ms = work2.mstat;
  // s is the span of three months: 3 in a monthly series, 1 in a quarterly one.
  const i32 s = p / 4;
  // M1: the irregular's share of the span-s changes, prior factors aside.
  {
    // 12 * 8 + s is slot s of block 9. Dividing by 1 - bp gives the irregular's share of what the
    // prior factors leave: bi = 0.05 with bp = 0.5 gives 0.1, the share that scores exactly 1.
    const double bi = inpt2.f2tbl(12 * 8 + s), bp = work2.f2wrk2(s);
    if (!isna(bi) && !isna(bp) && !dpeq(1.0 - bp, 0.0)) ms(1) = bi / (1.0 - bp) / 0.1;
  }
  // M2: the irregular's share of the stationary variance, prior aside.
  {
    // These shares are in percent, so an irregular share of 5 with no prior part scores 5 / 100 /
    // 0.1 = 0.5. The absolute value keeps the divisor positive when the prior share exceeds 100.
    const double fi = inpt2.f2scl(1), fp = inpt2.f2scl(4);
    if (!isna(fi) && !isna(fp) && !dpeq(std::fabs(100.0 - fp), 0.0))
      ms(2) = fi / std::fabs(100.0 - fp) / 0.1;
  }
  // M3: the final I/C ratio per month.
  if (!isna(optxdp.rtic)) ms(3) = (optxdp.rtic * m - 1.0) * 0.5;
  // M4: the runs of the irregular against those of a random series.
  {
    // (n - 1) / a estimates the number of runs, and a random series is expected to have (2n - 1) /
    // 3. With n = 121 and a = 1.5, three times the runs is 240 against 241, so M4 is 1 / (2.577 *
    // 13.81) = 0.03. v is positive from n = 2 on.
    const double a = inpt2.f2scl(8);
    const double v = 1.6 * n - 2.9;
    if (!isna(a) && a > 0.0 && v > 0.0)
      ms(4) = std::fabs(3.0 * (n - 1) / a + 1.0 - 2.0 * n) / (2.577 * std::sqrt(v));
  }
  // M5: the span at which the trend-cycle's change passes the irregular's.
  {
    // c is the span held in optxin. The point where the I/C ratio reaches 1 is found on a straight
    // line between the ratios at c - 1 and c.
    const i32 c = optxin.mcd;
    auto r = [](i32 k) { return inpt2.icspan(k); };
    double e = na;
    if (c == 1) {
      // There is no span 0, so for c = 1 the line through spans 1 and 2 is extended backwards:
      // ratios of 0.8 and 0.5 give 1 - 0.2 / 0.3 = 0.33.
      if (!isna(r(1)) && !isna(r(2))) {
        // no change of the ratio from span 1 to 2: dominance at span 1
        e = dpeq(r(1), r(2)) ? 1.0 : 1.0 + (r(1) - 1.0) / (r(1) - r(2));
        // The floor turns such a 0.33 into 0.5, which makes a monthly M5 exactly 0. The ceiling
        // keeps the crossing from lying beyond span 1.
        if (e < 0.5) e = 0.5;
        if (e > 1.0) e = 1.0;
      }
    } else if (c > 1 && c <= p) {
      if (!isna(r(c - 1)) && !isna(r(c))) {
        // d is the fall of the ratio over the last step. Ratios of 1.2 and 0.9 at c = 3 place the
        // crossing at 3 - 0.1 / 0.3 = 2.67, a monthly M5 of 0.43.
        const double d = r(c - 1) - r(c);
        // If the ratio does not fall even at the longest span, there is no crossing to find. For a
        // monthly series 15.5 gives (15.5 - 0.5) / 5 = 3, the cap applied in f3q.
        if ((d < 0.0 || dpeq(d, 0.0)) && c == p)
          e = 15.5 * m;
        else if (d < 0.0 || dpeq(d, 0.0))
          e = c;  // no fall of the ratio to interpolate on: the span itself
        else
          e = c + (r(c) - 1.0) / d;
      }
    }
    // m turns the crossing from periods into months before scaling, so a crossing at 5.5 months
    // scores 1.
    if (!isna(e)) ms(5) = (m * e - 0.5) / 5.0;
  }
  // M6: the moving seasonality ratio against the 3x5 filter's range.
  if (!ltrnd && !isna(optxdp.gmsr)) ms(6) = std::fabs(optxdp.gmsr - 4.0) / 2.5;
  // M7: the combined test's moving against stable seasonality.
  {
    // The two ratios are averaged before the root: an average of 0.25 scores 0.5. A negative
    // average leaves M7 missing, as it has no root.
    const double v = (tests.t1 + tests.t2) * 0.5;
    if (v >= 0.0) ms(7) = std::sqrt(v);
  }
}

// M8 to M11: the movement of the normalised seasonal factors sf over the
// positions p1..pl.
void f3m811(const srs840& sf, i32 p, i32 p1, i32 pl) {
  // f3cal calls this with at least six whole years, so each month or quarter has six positions or
  // more and the look-back of five years below fits.
  auto& ms = work2.mstat;
  const double c0 = optxin.kmode == mdadd ? 0.0 : 1.0;
  // the root mean square of S - c0 over the values present
  double sg = na;
  {
    // sg measures deviations from the neutral value, not from the mean of sf. Dividing by it takes
    // the size of the seasonal swing out of M8 to M11: factors twice as wide that move twice as
    // much score the same.
    double ss = 0.0;
    i32 ns = 0;
    for (i32 t = p1; t <= pl; ++t) {
      if (isna(sf(t))) continue;
      ss += (sf(t) - c0) * (sf(t) - c0);
      ++ns;
    }
    if (ns > 0) sg = std::sqrt(ss / ns);
  }
  // Factors that stay at the neutral value, or that are all missing, end here and avoid a division
  // by zero.
  if (isna(sg) || !(sg > 0.0)) {
    // constant factors do not move at all
    for (i32 i = 8; i <= 11; ++i) ms(i) = 0.0;
  } else {
    auto w = [&](i32 t) { return (sf(t) - c0) / sg; };
    auto ok = [&](i32 t) { return !isna(sf(t)); };
    double s8 = 0.0, s9 = 0.0, s10 = 0.0, s11 = 0.0;
    i32 n8 = 0, n9 = 0, n10 = 0, n11 = 0;
    for (i32 j = 0; j <= p - 1; ++j) {
      const i32 t0 = p1 + j;
      // nj counts the year-to-year changes of this month or quarter. Over 75 positions with p =
      // 12, j = 2 has (74 - 2) / 12 = 6 and j = 3 has 5, because the part year reaches the first
      // three months.
      const i32 nj = (pl - p1 - j) / p;
      if (nj < 1) continue;
      const i32 tl = t0 + nj * p;
      for (i32 k = 1; k <= nj; ++k) {
        const i32 a = t0 + k * p, b = t0 + (k - 1) * p;
        // A pair with a missing end is neither added nor counted, so M8 is the mean over the
        // changes present.
        if (!ok(a) || !ok(b)) continue;
        s8 += std::fabs(w(a) - w(b));
        ++n8;
      }
      if (ok(tl) && ok(t0)) {
        // The signed yearly changes add up to last minus first, so two values give their mean. A
        // factor that rises and comes back raises M8 but adds nothing here.
        s9 += std::fabs(w(tl) - w(t0)) / nj;
        ++n9;
      }
      if (tl - 5 * p >= p1) {
        // The three changes end at tl - 2p, leaving out the latest two years. If tl lies in year
        // 10, they are 5 to 6, 6 to 7 and 7 to 8.
        for (i32 i = 0; i <= 2; ++i) {
          const i32 a = tl - 4 * p + i * p, b = tl - 5 * p + i * p;
          if (!ok(a) || !ok(b)) continue;
          s10 += std::fabs(w(a) - w(b));
          ++n10;
        }
        // This is the net movement over the same three changes, hence the 3; it stands to M10 as
        // M9 stands to M8.
        if (ok(tl - 2 * p) && ok(tl - 5 * p)) {
          s11 += std::fabs(w(tl - 2 * p) - w(tl - 5 * p)) / 3.0;
          ++n11;
        }
      }
    }
    // The factor 10 places the limit of 1 at a mean movement of 0.1 in units of sg.
    ms(8) = n8 > 0 ? 10.0 * s8 / n8 : na;
    // the mean over the periods of the yearly linear movement
    ms(9) = n9 > 0 ? 10.0 * s9 / n9 : na;
    // Without a usable change M10 and M11 become 0 and count in Q, whereas M8 and M9 become
    // missing and drop out.
    ms(10) = n10 > 0 ? 10.0 * s10 / n10 : 0.0;
    ms(11) = n11 > 0 ? 10.0 * s11 / n11 : 0.0;
  }
}

// The statistics capped at 3 with the failures counted, Q, their weighted
// mean, and Q2, Q without M2.
void f3q(i32& nfail, bool ltrnd) {
  // nfail is added to, not set, so it has to come in as 0; f3cal sees to that.
  auto& ms = work2.mstat;
  // Cap and count.
  for (i32 i = 1; i <= work2.nmstat; ++i) {
    if (i == 6 && ltrnd) continue;
    if (isna(ms(i))) continue;
    double v = ms(i);
    if (v < 0.0) v = 0.0;
    if (v > 3.0) v = 3.0;
    ms(i) = v;
    // A value of exactly 1 counts as a failure. M6 is counted here even when l3x5 keeps it out of
    // Q.
    if (v >= 1.0) ++nfail;
  }
  // Q, the weighted mean; the reduced set lets M7, M7, M1 and M2 stand in
  // for M8 to M11.
  const bool lred = work2.nmstat == 7;
  // With all eleven statistics in, the weights sum to 100.
  double sw = 0.0, sq = 0.0;
  for (i32 i = 1; i <= 11; ++i) {
    if (i == 6 && (!work2.l3x5 || ltrnd)) continue;
    i32 j = i;
    // In the reduced set M7 carries the weights of M8 and M9 as well, 18 + 7 + 7 = 32, M1 adds
    // M10's 4 to its 10, and M2 adds M11's 4 to its 11.
    if (lred && i >= 8) j = i <= 9 ? 7 : (i == 10 ? 1 : 2);
    // A missing statistic gives up its weight too, so Q stays a mean over the statistics present
    // and is not pulled towards 0.
    if (isna(ms(j))) continue;
    sw += mwt[i];
    sq += mwt[i] * ms(j);
  }
  work2.q = sw > 0.0 ? sq / sw : na;
  // Q2: Q without M2 (and without its stand-in for M11).
  {
    // This is the whole weight of M2 in sq: 11, plus the 4 it carries for M11 in the reduced set.
    // It must follow any change to mwt.
    const double w2 = lred ? 15.0 : 11.0;
    // q * sw restores the weighted sum, from which M2's part is taken. Q = 0.9 with sw = 100 and
    // M2 = 2 gives (90 - 22) / 89 = 0.76. If M2 is missing it never entered Q, and both are equal.
    if (isna(work2.q))
      work2.qm2 = na;
    else if (isna(ms(2)))
      work2.qm2 = work2.q;
    else
      work2.qm2 = sw - w2 > 0.0 ? (work2.q * sw - w2 * ms(2)) / (sw - w2) : na;
  }
}

}  // namespace

// Relies on a completed f2calc, from which M1, M2, M4 and M5 take their inputs. The statistics are
// first unset, then computed, and capped and weighed last, since f3q takes nmstat to decide which
// ones count.
void f3cal(const srs840& sf, i32& nfail) {
  nfail = 0;
  const i32 p = optxin.nper;
  const i32 p1 = foscmn.pos1ob, pl = foscmn.poslob;
  // m is the number of months in a period. M3 multiplies the I/C ratio by it, so a quarterly ratio
  // of 1 scores (3 - 1) / 2 = 1, where a monthly series needs a ratio of 3 for the same score.
  i32 m = 12 / p;
  if (m < 1) m = 1;
  const bool ltrnd = optxin.kadtyp == attrnd;
  auto& ms = work2.mstat;
  // All eleven are unset even when seven are used, so that no value of an earlier call is left
  // behind.
  for (i32 i = 1; i <= 11; ++i) ms(i) = na;
  // The count starts at pos1ob, the first backcast, so backcasts lengthen the series for M4 and
  // for the number of years.
  const i32 n = pl - p1 + 1;
  f3m17(p, n, m, ltrnd);
  work2.nyrs = n / p;
  // 71 months are five whole years and give the reduced set of seven; 72 months give all eleven,
  // unless lstbl or a trend adjustment rules that out.
  work2.nmstat = (work2.lstbl || work2.nyrs < 6 || ltrnd) ? 7 : 11;
  if (work2.nmstat == 11) f3m811(sf, p, p1, pl);
  f3q(nfail, ltrnd);
  work2.nfail = nfail;
}

// ---- F 3 ---------------------------------------------------------------------

namespace {

// One line at column col (1-based) with an optional value "<tag><v>" at
// column vcol.
void f3line(i32 unit, i32 col, const char* text, i32 vcol, const char* tag, double v) {
  // x takes a number of blanks and t a column, hence col - 1 here but vcol as it stands below.
  // Without a tag v is ignored.
  fline l;
  l.x(col - 1).a(text);
  if (tag != nullptr) l.t(vcol).a(tag).f(5, 3, v);
  uput(unit, l);
}

void blanks(i32 unit, i32 n) {
  for (i32 k = 0; k < n; ++k) ublank(unit);
}

}  // namespace

// Prints mstat, nmstat, q, qm2 and nfail as f3cal left them. The texts of both widths are built on
// each call, and lwide decides which set is written.
void f3gen(i32 unit, i32 nper, i32 kadtyp, bool lwide, bool lcmpct) {
  const char* span1 = nper == 12 ? "three" : "one";
  const char* span2 = nper == 12 ? "months" : "quarter";
  char per[8];
  {
    // The word is copied by its length and ended by hand, so it may have at most seven characters.
    const i32 n = mq3.cper.used();
    std::memcpy(per, mq3.cper.data(), static_cast<std::size_t>(n));
    per[n] = '\0';
  }
  // The texts of the entries: narrow lines, then wide lines.
  fline t[12][3];
  // Row 0 stays empty so that row i belongs to the statistic numbered i. A line that is not filled
  // keeps length 0, from which the loop below tells how many lines an entry has.
  fline w[12][2];
  t[1][0].a("1. The relative contribution of the irregular over ").a(span1);
  t[1][1].a(span2).a(" span (from Table F 2.B).");
  w[1][0].a("1. The relative contribution of the irregular over ").a(span1).a(" ").a(span2).a(
      " span (from Table F 2.B).");
  t[2][0].a("2. The relative contribution of the irregular component");
  t[2][1].a("to the stationary portion of the variance (from Table ");
  t[2][2].a("F 2.F).");
  w[2][0].a("2. The relative contribution of the irregular component to the stationary portion of");
  w[2][1].a("the variance (from Table F 2.F).");
  t[3][0].a("3. The amount of ").a(per).a(" to ").a(per).a(" change in the irregular");
  t[3][1].a("component as compared to the amount of ").a(per).a(" to ").a(per);
  t[3][2].a("change in the trend-cycle (from Table F2.H).");
  w[3][0].a("3. The amount of ").a(per).a(" to ").a(per).a(
      " change in the irregular component as compared to the");
  w[3][1].a("amount of ").a(per).a(" to ").a(per).a(" change in the trend-cycle (from Table F2.H).");
  t[4][0].a("4. The amount of autocorrelation in the irregular as");
  t[4][1].a("described by the average duration of run (Table F 2.D).");
  w[4][0].a("4. The amount of autocorrelation in the irregular as described by the average duration");
  w[4][1].a("of run (Table F 2.D).");
  t[5][0].a("5. The number of ").a(per).a("s it takes the change in the trend-");
  t[5][1].a("cycle to surpass the amount of change in the irregular");
  t[5][2].a("(from Table F 2.E).");
  w[5][0].a("5. The number of ").a(per).a(
      "s it takes the change in the trend-cycle to surpass the amount");
  w[5][1].a(" of change in the irregular (from Table F 2.E).");
  t[6][0].a("6. The amount of year to year change in the irregular as");
  t[6][1].a("compared to the amount of year to year change in the");
  t[6][2].a("seasonal (from Table F 2.H).");
  w[6][0].a("6. The amount of year to year change in the irregular as compared to the amount of year");
  w[6][1].a("to year change in the seasonal (from Table F 2.H).");
  t[7][0].a("7. The amount of moving seasonality present relative to");
  t[7][1].a("the amount of stable seasonality (from Table F 2.I).");
  w[7][0].a("7. The amount of moving seasonality present relative to the amount of stable");
  w[7][1].a("seasonality (from Table F 2.I).");
  t[8][0].a("8. The size of the fluctuations in the seasonal component");
  t[8][1].a("throughout the whole series.");
  w[8][0].a("8. The size of the fluctuations in the seasonal component throughout the whole series.");
  t[9][0].a("9. The average linear movement in the seasonal component");
  t[9][1].a("throughout the whole series.");
  w[9][0].a("9. The average linear movement in the seasonal component throughout the whole series.");
  t[10][0].a("10. Same as 8, calculated for recent years only.");
  w[10][0].a("10. Same as 8, calculated for recent years only.");
  t[11][0].a("11. Same as 9, calculated for recent years only.");
  w[11][0].a("11. Same as 9, calculated for recent years only.");
  const char* tags[12] = {"",       "M1  = ", "M2  = ", "M3  = ", "M4  = ", "M5  = ",
                          "M6  = ", "M7  = ", "M8  = ", "M9  = ", "M10 = ", "M11 = "};
  // Blank lines after each entry (narrow and wide forms), another entry
  // following.
  constexpr i32 gapn[12] = {0, 2, 1, 1, 2, 1, 1, 2, 2, 2, 3, 1};
  constexpr i32 gapw[12] = {0, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 0};

  // 1. The opening line.
  if (lwide) {
    f3line(unit, 8,
           "All the measures below are in the range from 0 to 3 with an acceptance region from "
           "0 to 1.",
           0, nullptr, 0.0);
    if (!lcmpct) ublank(unit);
  } else if (lcmpct) {
    f3line(unit, 7, "The measures below are between 0 and 3; acceptance region from 0 to 1.", 0,
           nullptr, 0.0);
    ublank(unit);
  } else {
    f3line(unit, 8, "All the measures below are in the range from 0 to 3 with an ", 0, nullptr,
           0.0);
    f3line(unit, 8, "acceptance region from 0 to 1.", 0, nullptr, 0.0);
    ublank(unit);
  }
  // 2. The entries.
  const i32 last = work2.nmstat;
  for (i32 i = 1; i <= work2.nmstat; ++i) {
    if (i == 6 && kadtyp == attrnd) continue;
    // Two-digit entry numbers start one column earlier, which lines up the points after 9 and 10.
    const i32 c1 = i >= 10 ? 4 : 5;
    if (lwide) {
      const i32 nl = w[i][1].n > 0 ? 2 : 1;
      for (i32 k = 0; k < nl; ++k) {
        // The value stands on the last line of an entry, beside the end of its text.
        const bool lv = k == nl - 1;
        // The result is not used here; the next line hands the buffer b itself on as a C string.
        w[i][k].c_str();
        f3line(unit, k == 0 ? c1 : 9, w[i][k].b, 99, lv ? tags[i] : nullptr, work2.mstat(i));
      }
    } else {
      const i32 nl = t[i][2].n > 0 ? 3 : (t[i][1].n > 0 ? 2 : 1);
      for (i32 k = 0; k < nl; ++k) {
        const bool lv = k == nl - 1;
        t[i][k].c_str();
        f3line(unit, k == 0 ? c1 : 8, t[i][k].b, 68, lv ? tags[i] : nullptr, work2.mstat(i));
      }
    }
    // The narrow gaps assume that another entry follows, so the last one, M7 or M11, gets a single
    // blank line instead. The compact form has no gaps.
    if (!lcmpct) blanks(unit, lwide ? gapw[i] : (i == last ? 1 : gapn[i]));
  }
  // 3. to 5. The verdicts.
  const i32 lead = lcmpct ? 2 : (lwide ? 30 : 10);
  const double q = work2.q, q2 = work2.qm2;
  {
    // A value on a bound takes the worse verdict: 0.8 is conditionally accepted, 1.0 conditionally
    // rejected. The unrounded q decides, so 0.996 prints as 1.00 and still reads conditionally
    // accepted.
    fline l;
    l.x(lead);
    if (isna(q))
      l.a("*** Q is not available.");
    else if (q < 0.8)
      l.a("*** ACCEPTED *** at the level ").f(5, 2, q);
    else if (q < 1.0)
      l.a("*** CONDITIONALLY ACCEPTED *** at the level").f(5, 2, q);
    else if (q < 1.2)
      l.a("*** CONDITIONALLY REJECTED *** at the level").f(5, 2, q);
    else
      l.a("*** REJECTED *** at the level").f(5, 2, q);
    ublank(unit);
    uput(unit, l);
  }
  if (work2.nfail > 0) {
    if (!lcmpct) ublank(unit);
    fline l;
    l.x(lead).a("*** Check the ").i(2, work2.nfail).a(" above measures which failed.");
    uput(unit, l);
  }
  if (!lcmpct) ublank(unit);
  {
    // Q2 is judged by the same bounds but may get another verdict: Q = 1.05 with M2 = 3 and sw =
    // 100 gives (105 - 33) / 89 = 0.81, conditionally accepted where Q is conditionally rejected.
    fline l;
    l.x(lead);
    if (isna(q2)) {
      l.a("*** Q (without M2) is not available.");
    } else {
      l.a("*** Q (without M2) =").f(5, 2, q2);
      if (q2 < 0.8)
        l.a("  ACCEPTED.");
      else if (q2 < 1.0)
        l.a("  CONDITIONALLY ACCEPTED.");
      else if (q2 < 1.2)
        l.a("  CONDITIONALLY REJECTED.");
      else
        l.a("  REJECTED.");
    }
    uput(unit, l);
  }
  if (!lcmpct) blanks(unit, 2);
}

// ---- F 2 ---------------------------------------------------------------------

namespace {

// Helpers of the F 2 layout: a text line at column col.
void tline(i32 unit, i32 col, const char* s) {
  fline l;
  l.x(col - 1).a(s);
  uput(unit, l);
}

// The words of the layout.
struct f2words {
  char chg[16];  // the change phrase
  char pw[8];    // the period word
  char mcd[4];   // mcd or qcd
  char lt;       // A or B
};

// The strings of mq3 come with a length and are ended by hand. They have to fit f2words, which
// leaves 15, 7 and 3 characters before the terminator. A letter of 2 heads the original's column
// A1, any other value B1.
void words(f2words& w, i32 letter) {
  i32 n = mq3.cchg.used();
  std::memcpy(w.chg, mq3.cchg.data(), static_cast<std::size_t>(n));
  w.chg[n] = '\0';
  n = mq3.cper.used();
  std::memcpy(w.pw, mq3.cper.data(), static_cast<std::size_t>(n));
  w.pw[n] = '\0';
  n = mq3.cmcd.used();
  std::memcpy(w.mcd, mq3.cmcd.data(), static_cast<std::size_t>(n));
  w.mcd[n] = '\0';
  w.lt = letter == 2 ? 'A' : 'B';
}

// A value of F 2 times 100, or the missing code as it stands.
double x100(double v) { return isna(v) ? v : 100.0 * v; }

// A span row: the span in 2 digits after `lead` blanks, then values.
void spanrow(fline& l, i32 lead, i32 k) { l.clear().x(lead).i(2, k).x(2); }

// Column heads: each right-aligned in w characters.
void heads(fline& l, i32 w, const char* const* h, i32 n) {
  for (i32 i = 0; i < n; ++i) l.aw(w, h[i], static_cast<i32>(std::strlen(h[i])));
}

void f2a(i32 unit, const f2words& w, const char* per, const char* lbl, bool lwide) {
  const i32 np = optxin.nper;
  const i32 c0 = lwide ? 7 : 4;
  fline l;
  char o1[3] = {w.lt, '1', '\0'};
  const char* tn[8] = {o1, "D11", "D13", "D12", "D10", "A2", "D18", "F1"};
  const char* cn[8] = {"O", "CI", "I", "C", "S", "P", "TD&H", w.mcd};
  const char* tm[3] = {"E1", "E2", "E3"};
  const char* cm[3] = {"Mod.O", "Mod.CI", "Mod.I"};
  if (lwide) {
    l.clear().x(c0 - 1).a(lbl).a(".A: Average ").a(w.chg).a(
        " without regard to sign over the indicated span");
    uput(unit, l);
  } else {
    l.clear().x(c0 - 1).a(lbl).a(".A: Average ").a(w.chg).a(" without regard to sign over the");
    uput(unit, l);
    tline(unit, 11, "indicated span");
  }
  auto head = [&](bool lmain, bool lmod) {
    l.clear().x(c0 - 1).a("Span");
    uput(unit, l);
    l.clear().x(c0 - 1).a("in  ");
    if (lmain) heads(l, 8, tn, 8);
    if (lmod) {
      if (lmain) l.x(1);
      heads(l, 8, tm, 3);
    }
    uput(unit, l);
    l.clear().x(c0 - 2).a(per).a("s");
    if (lmain) heads(l, 8, cn, 8);
    if (lmod) {
      if (lmain) l.x(1);
      heads(l, 8, cm, 3);
    }
    uput(unit, l);
  };
  // These block numbers follow the order of the heads in tn and tm, so the lists must be changed
  // together. 0 is not a block but marks P, whose mean changes are in f2wrk. Block 21 is not
  // written by f2calc and has to be in place before printing.
  const i32 bm[8] = {16, 26, 7, 12, 3, 0, 1, 21};
  const i32 bd[3] = {24, 25, 11};
  auto row = [&](i32 k, bool lmain, bool lmod) {
    spanrow(l, c0, k);
    if (lmain) {
      for (i32 b : bm) l.f(8, 2, b == 0 ? work2.f2wrk(k) : f2blk(b)(k));
    }
    if (lmod) {
      if (lmain) l.x(1);
      for (i32 b : bd) l.f(8, 2, f2blk(b)(k));
    }
    uput(unit, l);
  };
  // All eleven columns fit a wide line, 11 + 64 + 1 + 24 = 100 characters. A narrow line is full
  // at 72 with the main eight, so the E columns follow as a second table over the same spans.
  if (lwide) {
    head(true, true);
    for (i32 k = 1; k <= np; ++k) row(k, true, true);
  } else {
    head(true, false);
    for (i32 k = 1; k <= np; ++k) row(k, true, false);
    ublank(unit);
    head(false, true);
    for (i32 k = 1; k <= np; ++k) row(k, false, true);
  }
}

void f2b(i32 unit, const f2words& w, const char* lbl, bool lwide) {
  const i32 np = optxin.nper;
  const i32 c0 = lwide ? 7 : 4;
  fline l;
  ublank(unit);
  l.x(c0 - 1).a(lbl).a(".B: Relative contributions to the variance of the");
  l.aw(15, w.chg, static_cast<i32>(std::strlen(w.chg)));
  uput(unit, l);
  l.clear().x(c0 + 6).a("in the components of the original series");
  uput(unit, l);
  const char* tn[6] = {"E3", "D12", "D10", "A2", "D18", "RATIO"};
  const char* cn[6] = {"I", "C", "S", "P", "TD&H", "TOTAL"};
  l.clear().x(c0 - 1).a("Span");
  uput(unit, l);
  l.clear().x(c0 - 1).a("in  ");
  heads(l, 8, tn, 6);
  uput(unit, l);
  l.clear().x(c0 - 1).a("    ");
  heads(l, 8, cn, 6);
  l.a("   (X100)");
  uput(unit, l);
  for (i32 k = 1; k <= np; ++k) {
    spanrow(l, c0, k);
    // The blocks hold fractions since F 2.B was computed, and x100 makes them percent while
    // leaving -999 recognisable.
    l.f(8, 2, x100(f2blk(9)(k))).f(8, 2, x100(f2blk(14)(k))).f(8, 2, x100(f2blk(5)(k)));
    // The total is fixed text, eight characters wide like the columns beside it, because available
    // shares sum to 1 by construction.
    l.f(8, 2, x100(work2.f2wrk2(k))).f(8, 2, x100(f2blk(2)(k))).a("  100.00");
    l.f(8, 2, x100(f2blk(20)(k)));
    uput(unit, l);
  }
}

void f2c(i32 unit, const f2words& w, const char* per, const char* lbl, bool lwide) {
  const i32 np = optxin.nper;
  const i32 c0 = lwide ? 7 : 4;
  fline l;
  ublank(unit);
  if (lwide) {
    l.x(c0 - 1).a(lbl).a(".C: Average ").a(w.chg).a(
        " with regard to sign and standard deviation over indicated span");
    uput(unit, l);
  } else {
    l.x(c0 - 1).a(lbl).a(".C: Average ").a(w.chg).a(" with regard to sign and standard");
    uput(unit, l);
    tline(unit, 11, "deviation over indicated span");
  }
  char o1[3] = {w.lt, '1', '\0'};
  const char* tn[6] = {o1, "D13", "D12", "D10", "D11", "F1"};
  const char* cn[6] = {"O", "I", "C", "S", "CI", w.mcd};
  // Each pair is the block of the mean and the block of the standard deviation, in the order of
  // the heads.
  const i32 pr[6][2] = {{17, 19}, {8, 10}, {13, 15}, {4, 6}, {27, 28}, {22, 23}};
  auto group = [&](i32 i1, i32 i2) {
    l.clear().x(c0 - 1).a("Span");
    // A head of 12 characters and 5 blanks spans the 9 + 8 characters of the two values printed
    // under it.
    for (i32 i = i1; i <= i2; ++i) l.aw(12, tn[i], static_cast<i32>(std::strlen(tn[i]))).x(5);
    uput(unit, l);
    l.clear().x(c0 - 1).a("in  ");
    for (i32 i = i1; i <= i2; ++i) l.aw(12, cn[i], static_cast<i32>(std::strlen(cn[i]))).x(5);
    uput(unit, l);
    l.clear().x(c0 - 2).a(per).a("s");
    for (i32 i = i1; i <= i2; ++i) l.a("     Avg.    S.D.");
    uput(unit, l);
    for (i32 k = 1; k <= np; ++k) {
      spanrow(l, c0, k);
      for (i32 i = i1; i <= i2; ++i) l.f(9, 2, f2blk(pr[i][0])(k)).f(8, 2, f2blk(pr[i][1])(k));
      uput(unit, l);
    }
  };
  if (lwide) {
    group(0, 5);
  } else {
    group(0, 2);
    ublank(unit);
    group(3, 5);
  }
}

void f2rest(i32 unit, const f2words& w, const char* lbl, bool lwide) {
  const i32 np = optxin.nper;
  const i32 c0 = lwide ? 7 : 4;
  fline l;
  // D: the average durations of run.
  ublank(unit);
  l.x(c0 - 1).a(lbl).a(".D: Average duration of run");
  l.t(37).aw(8, "CI", 2).aw(8, "I", 1).aw(8, "C", 1).aw(8, w.mcd, static_cast<i32>(std::strlen(w.mcd)));
  uput(unit, l);
  l.clear().t(37);
  // f2scl(7) to f2scl(9) are the durations f2calc obtained from avedur; f2scl(10), under the last
  // head, is not set there.
  for (i32 k = 7; k <= 10; ++k) l.f(8, 2, inpt2.f2scl(k));
  uput(unit, l);
  // The narrow monthly layout advances the page count here, though no page is started at this
  // point.
  if (np == 12 && !lwide) ++rote.npage;
  // E: the I/C ratio by span.
  blanks(unit, 2);
  if (lwide)
    l.clear().x(c0 - 1).a(lbl).a(".E: I/C Ratio for ").a(w.pw).a("S Span");
  else
    l.clear().x(c0 - 1).a(lbl).a(".E: I/C Ratio for ").a(w.pw).a("s span");
  uput(unit, l);
  {
    // Narrow monthly rows break after six spans, giving 1 to 6 and 7 to 12. Otherwise nb equals np
    // and the loop runs once.
    const i32 nb = lwide ? np : (np == 12 ? 6 : np);
    for (i32 k1 = 1; k1 <= np; k1 += nb) {
      const i32 k2 = k1 + nb - 1 <= np ? k1 + nb - 1 : np;
      l.clear().x(c0 - 1).a("SPAN  ");
      for (i32 k = k1; k <= k2; ++k) l.i(8, k);
      uput(unit, l);
      l.clear().x(c0 - 1).a("I/C    ");
      for (i32 k = k1; k <= k2; ++k) l.f(8, 2, inpt2.icspan(k));
      uput(unit, l);
    }
  }
  ublank(unit);
  l.clear().x(7).aw(7, w.pw, static_cast<i32>(std::strlen(w.pw))).a(
      "s for cyclical dominance:").i(8, optxin.mcd);
  uput(unit, l);
  // F: the variance shares.
  blanks(unit, 2);
  if (lwide) {
    l.clear().x(c0 - 1).a(lbl).a(
        ".F: Relative contribution of the components to the stationary portion of the variance "
        "in the original series");
    uput(unit, l);
  } else {
    l.clear().x(c0 - 1).a(lbl).a(
        ".F: Relative contribution of the components to the stationary");
    uput(unit, l);
    tline(unit, 11, "portion of the variance in the original series");
  }
  l.clear().t(15);
  l.aw(8, lwide ? "i" : "I", 1).aw(8, "C", 1).aw(8, "S", 1).aw(8, "P", 1).aw(8, "TD&H", 4).aw(
      8, "Total", 5);
  uput(unit, l);
  l.clear().t(15);
  for (i32 k = 1; k <= 6; ++k) l.f(8, 2, inpt2.f2scl(k));
  uput(unit, l);
  // G: the autocorrelations of the irregular.
  ublank(unit);
  l.clear().x(c0 - 1).a(lbl).a(".G: The autocorrelation of the irregulars for spans 1 to").i(
      3, np + 2);
  uput(unit, l);
  {
    const i32 nl = np + 2;
    // The 14 monthly lags make two narrow rows of seven; the six quarterly lags fit one row.
    const i32 nb = lwide ? nl : (np == 12 ? 7 : nl);
    for (i32 k1 = 1; k1 <= nl; k1 += nb) {
      const i32 k2 = k1 + nb - 1 <= nl ? k1 + nb - 1 : nl;
      l.clear().x(c0 - 1).a("SPAN  ");
      for (i32 k = k1; k <= k2; ++k) l.i(8, k);
      uput(unit, l);
      l.clear().x(c0 - 1).a("ACF    ");
      for (i32 k = k1; k <= k2; ++k) l.f(8, 2, work2.f2wrk(12 + k));
      uput(unit, l);
    }
  }
  // H: the final ratios.
  ublank(unit);
  l.clear().x(c0 - 1).a(lbl).a(".H: The final I/C Ratio from Table D12:").f(12, 2, optxdp.rtic);
  uput(unit, l);
  // gmsr is left out for a trend adjustment, just as f3m17 computes no M6 from it then.
  if (optxin.kadtyp != attrnd) {
    l.clear().x(9).a(" The final I/S Ratio from Table D10:").f(12, 2, optxdp.gmsr);
    uput(unit, l);
  }
  // I: the seasonality tests.
  ublank(unit);
  l.clear().x(c0 - 1).a(lbl).a(".I:");
  l.t(c0 + 51).a(lwide ? "Statistic Probability" : "Statistic   Prob.");
  uput(unit, l);
  if (!lwide) {
    l.clear().t(c0 + 63).a("level");
    uput(unit, l);
  }
  auto test = [&](const char* s, double v, double pv) {
    l.clear().x(c0 - 1).a(s).t(c0 + 50).f(11, 3, v).f(8, 2, pv).a("%");
    uput(unit, l);
  };
  test("F-test for stable seasonality from Table B 1.", tests.fb1, tests.pb1);
  test("F-test for stable seasonality from Table D 8.", tests.fstab, tests.pstab);
  if (lwide) {
    l.clear().x(c0 - 1).a("Kruskal-Wallis Chi Squared test for stable seasonality from Table D 8. :");
    l.f(11, 3, tests.kwstat).f(8, 2, tests.pkw).a("%");
    uput(unit, l);
  } else {
    // The full label would run past the column of the statistic, so its first half gets a line of
    // its own and the second half carries the values.
    tline(unit, c0, "Kruskal-Wallis Chi Squared test");
    test("for stable seasonality from Table D 8. :", tests.kwstat, tests.pkw);
  }
  test("F-test for moving seasonality from Table D 8.", tests.fmove, tests.pmove);
}

}  // namespace

// The parts come out in the order A to I. prtf2w makes the same calls with the wide flag, so a
// part added here has to be added there too.
void prtf2(i32 unit, const char* per, i32 letter, const char* lbl) {
  f2words w;
  words(w, letter);
  f2a(unit, w, per, lbl, false);
  f2b(unit, w, lbl, false);
  f2c(unit, w, per, lbl, false);
  f2rest(unit, w, lbl, false);
}

void prtf2w(i32 unit, const char* per, i32 letter, const char* lbl) {
  f2words w;
  words(w, letter);
  f2a(unit, w, per, lbl, true);
  f2b(unit, w, lbl, true);
  f2c(unit, w, per, lbl, true);
  f2rest(unit, w, lbl, true);
}

void fgen(i32 unit, i32 prsta, i32 cf2, i32 cf3) {
  // A hidden pass leaves before any page is started or marker written.
  if (hiddn.lhiddn) return;
  if (ctbllg.prttab(cf2)) {
    char per[8];
    // per must be exactly seven characters, because the heads are laid out by its width. The
    // quarterly word is right-aligned to that length, while the monthly one is written with its
    // blanks.
    if (optxin.nper == 4) {
      fline p;
      p.aw(7, mq3.cper.data(), mq3.cper.used());
      std::memcpy(per, p.b, 7);
    } else {
      std::memcpy(per, "  month", 7);
    }
    per[7] = '\0';
    // A prsta of 1 or more leads to the head A1 for the original, 0 to B1.
    const i32 letter = prsta >= 1 ? 2 : 1;
    if (rote.lpage) pgeject();
    // The end marker is written under the same condition and code, so a return between the two
    // would leave the table's marker open.
    if (rote.lacces) insmrk(unit, cf2, true, false);
    const char* lbl = rote.lacces ? " F2" : "F 2";
    blanks(unit, 2);
    fline l;
    l.x(1).a(lbl).a(". Summary Measures");
    uput(unit, l);
    if (rote.lwide)
      prtf2w(unit, per, letter, lbl);
    else
      prtf2(unit, per, letter, lbl);
    if (rote.lacces) insmrk(unit, cf2, false, false);
  }
  // F 3 has its own print flag and can appear without F 2, but f3gen still needs the results of
  // f3cal.
  if (ctbllg.prttab(cf3)) {
    if (rote.lpage) pgeject();
    if (rote.lacces) insmrk(unit, cf3, true, false);
    blanks(unit, 2);
    fline l;
    l.x(1).a(rote.lacces ? " F3" : "F 3").a(". Monitoring and Quality Assessment Statistics");
    uput(unit, l);
    f3gen(unit, optxin.nper, optxin.kadtyp, rote.lwide, rote.lcmpct);
    if (rote.lacces) insmrk(unit, cf3, false, false);
  }
}

// ---- keys and log ------------------------------------------------------------

namespace {

// A log line: name (30 characters), label, value in 11 characters with 3
// decimals.
void logf2(const char* name, const char* lab, double v) {
  // A unit of 0 or less means that no log is open, and the line is dropped.
  if (units.unlog <= 0) return;
  fline l;
  l.a(name).a(lab).f(11, 3, v);
  uput(units.unlog, l);
}

void logtxt(const char* name, const char* lab, const char* v) {
  if (units.unlog <= 0) return;
  fline l;
  l.a(name).a(lab).a(v);
  uput(units.unlog, l);
}

}  // namespace

// savf2 and savf3 govern the saved keys alone; the log lines follow their own flags in svltab and
// can be written with both false. A pfx of "if" marks the indirect adjustment and switches the log
// to its codes and label.
void svf2f3(bool savf2, bool savf3, const char* pfx) {
  const i32 np = optxin.nper;
  const bool lind = std::strcmp(pfx, "if") == 0;
  const bool ltrnd = optxin.kadtyp == attrnd;
  fline k, v;
  // The pointer returned leads into k and holds until k is used again, so it has to be passed on
  // at once.
  auto key = [&](const char* s) -> const char* { return k.clear().a(pfx).a(s).c_str(); };
  if (savf2) {
    for (i32 s = 1; s <= np; ++s) {
      // The columns and their order are those of F 2.A, with 0 again marking P, but eight decimals
      // in E format keep digits the printed table rounds away.
      const i32 b[11] = {16, 26, 7, 12, 3, 0, 1, 21, 24, 25, 11};
      v.clear();
      for (i32 i = 0; i < 11; ++i) {
        if (i > 0) v.x(1);
        v.e(15, 8, b[i] == 0 ? work2.f2wrk(s) : f2blk(b[i])(s));
      }
      k.clear().a(pfx).a("2.a").i(2, s);
      // A one-digit span leaves a blank in the first of its two places. It becomes a 0 so that the
      // key has no gap: span 3 with the prefix "if" gives if2.a03.
      if (s < 10) k.b[k.n - 2] = '0';
      dgnkey(k.c_str(), v.c_str());
    }
    for (i32 s = 1; s <= np; ++s) {
      v.clear();
      v.fk(8, 2, x100(f2blk(9)(s))).fk(8, 2, x100(f2blk(14)(s))).fk(8, 2, x100(f2blk(5)(s)));
      v.fk(8, 2, x100(work2.f2wrk2(s))).fk(8, 2, x100(f2blk(2)(s))).a("  100.00");
      v.fk(8, 2, x100(f2blk(20)(s)));
      k.clear().a(pfx).a("2.b").i(2, s);
      if (s < 10) k.b[k.n - 2] = '0';
      dgnkey(k.c_str(), v.c_str());
    }
    for (i32 s = 1; s <= np; ++s) {
      // Means and standard deviations alternate as in F 2.C: O, I, C, S, CI and the mcd column.
      const i32 b[12] = {17, 19, 8, 10, 13, 15, 4, 6, 27, 28, 22, 23};
      v.clear();
      for (i32 i = 0; i < 12; ++i) {
        if (i > 0) v.x(1);
        v.e(15, 8, f2blk(b[i])(s));
      }
      k.clear().a(pfx).a("2.c").i(2, s);
      if (s < 10) k.b[k.n - 2] = '0';
      dgnkey(k.c_str(), v.c_str());
    }
    v.clear();
    for (i32 i = 7; i <= 10; ++i) v.fk(8, 2, inpt2.f2scl(i));
    dgnkey(key("2.d"), v.c_str());
    v.clear();
    for (i32 i = 1; i <= np; ++i) v.fk(8, 2, inpt2.icspan(i));
    dgnkey(key("2.e"), v.c_str());
    dgnkey(key("2.mcd"), v.clear().i(8, optxin.mcd).c_str());
    v.clear();
    for (i32 i = 1; i <= 6; ++i) v.fk(8, 2, inpt2.f2scl(i));
    dgnkey(key("2.f"), v.c_str());
    v.clear();
    for (i32 i = 1; i <= np + 2; ++i) v.fk(8, 2, work2.f2wrk(12 + i));
    dgnkey(key("2.g"), v.c_str());
    dgnkey(key("2.ic"), v.clear().fk(12, 2, optxdp.rtic).c_str());
    dgnkey(key("2.is"), v.clear().fk(12, 2, optxdp.gmsr).c_str());
    dgnkey(key("2.fsb1"), v.clear().fk(11, 3, tests.fb1).f(8, 2, tests.pb1).c_str());
    dgnkey(key("2.fsd8"), v.clear().fk(11, 3, tests.fstab).f(8, 2, tests.pstab).c_str());
    dgnkey(key("2.kw"), v.clear().fk(11, 3, tests.kwstat).f(8, 2, tests.pkw).c_str());
    dgnkey(key("2.msf"), v.clear().fk(11, 3, tests.fmove).f(8, 2, tests.pmove).c_str());
    // An idseas of 2 is saved as no, any other value as yes; the blank keeps both answers three
    // characters long.
    dgnkey(key("2.idseasonal"), tests.idseas == 2 ? "no " : "yes");
  }
  // The log statistics of F 2.
  const auto& sw = csvllg.svltab;
  const char* lab = lind ? " (indirect adjustment): " : " : ";
  {
    // These index the log flags, with a separate range for the indirect adjustment. The B 1 test
    // has no indirect code: its 0 means none, and the tests for sfb1 > 0 below keep it from being
    // used as an index.
    const i32 smsr = lind ? 68 : 33, sicr = lind ? 69 : 34, sfb1 = lind ? 0 : 35;
    const i32 sfd8 = lind ? 70 : 36, smsf = lind ? 71 : 37, sids = lind ? 72 : 38;
    const bool lany = sw(smsr) || sw(sicr) || (sfb1 > 0 && sw(sfb1)) || sw(sfd8) || sw(smsf) ||
                      sw(sids);
    // The markers enclose the group when at least one of its flags is set and a log is open, so an
    // unrequested group leaves no empty pair.
    const bool mrk = rote.lacces && lany && units.unlog > 0;
    if (mrk) insmrk(units.unlog, smsr, true, true);
    if (sw(smsr) && !ltrnd) logf2("  Moving seasonality ratio    ", lab, optxdp.gmsr);
    if (sw(sicr)) logf2("  I/C Ratio                   ", lab, optxdp.rtic);
    if (sfb1 > 0 && sw(sfb1)) logf2("  Stable Seasonal F, B1 table ", lab, tests.fb1);
    if (sw(sfd8)) logf2("  Stable Seasonal F, D8 table ", lab, tests.fstab);
    if (sw(smsf)) logf2("  Moving Seasonal F, D8 table ", lab, tests.fmove);
    if (sw(sids)) logtxt("  Identifiable seasonality    ", lab, tests.idseas == 2 ? "no " : "yes");
    if (mrk) insmrk(units.unlog, smsr, false, true);
  }
  // The M statistics, Q and Q2.
  {
    // Thirteen codes in a row start at g: statistic i is at g + i - 1, Q at g + 11 and Q2 at g +
    // 12. For the direct adjustment M7 is thus 26 and Q 31.
    const i32 g = lind ? 55 : 20;
    bool lany = false;
    for (i32 i = 0; i < 13; ++i) lany = lany || sw(g + i);
    const bool mrk = rote.lacces && lany && units.unlog > 0;
    if (mrk) insmrk(units.unlog, g, true, true);
    // The loop ends at nmstat, so in the reduced set M8 to M11 get neither a key nor a log line.
    for (i32 i = 1; i <= work2.nmstat; ++i) {
      if (i == 6 && ltrnd) continue;
      if (savf3) {
        k.clear().a(pfx).a("3.m").i(2, i);
        if (i < 10) k.b[k.n - 2] = '0';
        dgnkey(k.c_str(), v.clear().f(5, 3, work2.mstat(i)).c_str());
      }
      if (sw(g + i - 1) && units.unlog > 0) {
        fline l;
        l.a("    M").i(2, i);
        if (i < 10) l.b[l.n - 2] = '0';
        l.a(lab).f(10, 3, work2.mstat(i));
        uput(units.unlog, l);
      }
    }
    if (savf3) {
      dgnkey(key("3.q"), v.clear().f(5, 2, work2.q).c_str());
      dgnkey(key("3.qm2"), v.clear().f(5, 2, work2.qm2).c_str());
      dgnkey(key("3.fail"), v.clear().i(2, work2.nfail).c_str());
    }
    if (sw(g + 11) && units.unlog > 0) {
      fline l;
      l.a("    Q  ").a(lab).f(10, 3, work2.q);
      uput(units.unlog, l);
    }
    if (sw(g + 12) && units.unlog > 0) {
      fline l;
      l.a("    Q2 ").a(lab).f(10, 3, work2.qm2);
      uput(units.unlog, l);
    }
    if (mrk) insmrk(units.unlog, g, false, true);
  }
}

// Saves the root mean square of x over first to last, leaving out missing values. Outside the
// additive mode the values are taken times 100, so 0.03 and 0.04 enter as 3 and 4 and give the
// root of 25 / 2, 3.54. If no value is present, -999 is saved.
void svchsd(const srs840& x, i32 first, i32 last, i32 state, i32 mode, const char* label) {
  double s = 0.0;
  i32 n = 0;
  for (i32 t = first; t <= last; ++t) {
    double v = x(t);
    if (isna(v)) continue;
    if (mode != mdadd) v *= 100.0;
    s += v * v;
    ++n;
  }
  const double r = n > 0 ? std::sqrt(s / n) : na;
  fline k, v;
  // State 4, the indirect adjustment of a composite, has its own key stem, so its result and the
  // direct one can stand side by side.
  k.a(state == 4 ? "chsd.i" : "chsd").a(label);
  dgnkey(k.c_str(), v.e(21, 14, r).c_str());
}

}  // namespace tvka
