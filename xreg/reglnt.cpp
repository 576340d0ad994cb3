// The dependent series, the exclusion of extremes and the least-squares fit
// of the irregular regression, and its AICC.
#include <initializer_list>
#include <utility>
#include <cmath>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/rgarma.h"
#include "tables/tout.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "xreg/lntreg.h"

namespace tvka {

// Rewrites y in place; y(1) belongs to position first. A given user mean overrides the mode
// branches. With ixtd > 0 the values turn into days: in the last multiplicative branch, 1.02 with
// ndaysm 30 and ndays 31 gives 30.6 - 31 = -0.4.
void xrgtrn(fvec<double> y, i32 first, i32 last, bool psuadd, i32 kmode, i32 ixtd, bool umgot,
            fvec<const double> umean, i32 umoff, i32 kpritd) {
  if (last < first) return;
  const bool ltd = ixtd > 0;
  for (i32 k = 1; k <= last - first + 1; ++k) {
    const i32 t = first + k - 1;
    const double ii = y(k);
    double v = ii;
    if (umgot)
      v = ii - umean(k + umoff);
    else if (psuadd)
      v = ltd ? (ii - 1.0) * tdvec.avglen - tdvec.lpydev(t) : ii - 1.0;
    else if (kmode == mdmult && kpritd == 3)
      v = ltd ? (ii - 1.0) * tdvec.ndaysm(t) : ii - 1.0;
    else if (kmode == mdmult)
      v = ltd ? ii * tdvec.ndaysm(t) - tdvec.ndays(t) : ii - 1.0;
    else if (kmode == mdlogadd)
      v = ltd ? (ii + 1.0) * tdvec.ndaysm(t) - tdvec.ndays(t) : ii;
    y(k) = v;
  }
}

// Tests the span twice against sigma times a root mean square, taken about class means when kiter
// is 2 and about cntr otherwise. A value excluded in pass 1 no longer widens the limit of pass 2,
// which can then catch smaller extremes.
void tdxtrm(const srs840& irr, const srs840& cntr, const farr<i32, 1, nobsmx>& mtype,
            double sigma, i32 kiter, i32 kmode, i32 code, i32 first, i32 last) {
  xclude.nxcl = 0;
  for (i32 k = 1; k <= nobsmx; ++k) xclude.lxcl(k) = false;
  farr<i32, 1, nobsmx> cls{};
  for (i32 t = 1; t <= foscmn.poslob && t <= nobsmx; ++t) cls(t) = mtype(t);
  srs840 tbl = srs840::of(dnotst);
  const double lpmean = kmode == mdadd ? 0.0 : 1.0;
  farr<double, 1, 28> mean{};
  for (i32 pass = 1; pass <= 2; ++pass) {
    double n = 0.0, ss = 0.0;
    if (kiter == 2) {
      farr<double, 1, 28> sum{}, cnt{};
      for (i32 t = first; t <= last; ++t) {
        const i32 k = cls(t);
        if (k >= 1 && k <= 14) {
          sum(k) += irr(t);
          cnt(k) += 1.0;
          n += 1.0;
        } else if (k >= 15 && k <= 21) {
          // One value feeds all seven sums, so classes 15 to 21 share one mean, yet n rises once.
          for (i32 j = 15; j <= 21; ++j) {
            sum(j) += irr(t);
            cnt(j) += 1.0;
          }
          n += 1.0;
        }
      }
      for (i32 k = 1; k <= 21; ++k) mean(k) = cnt(k) > 0.0 ? sum(k) / cnt(k) : sum(k);
      for (i32 k = 22; k <= 28; ++k) mean(k) = lpmean;
      for (i32 t = first; t <= last; ++t) {
        const i32 k = cls(t);
        // Classes 22 to 28 have a fixed mean and stay out of n and ss here, though the limit still
        // applies to them.
        if (k >= 1 && k < 22) ss += (irr(t) - mean(k)) * (irr(t) - mean(k));
      }
    } else {
      for (i32 t = first; t <= last; ++t) {
        const i32 k = cls(t);
        if (k >= 1 && k <= 28) {
          n += 1.0;
          ss += (irr(t) - cntr(t)) * (irr(t) - cntr(t));
        }
      }
    }
    // no observation left to measure: nothing more is excluded
    if (n <= 0.0) break;
    const double lim = sigma * std::sqrt(ss / n);
    for (i32 t = first; t <= last; ++t) {
      const i32 k = cls(t);
      if (k < 1 || k > 28) continue;
      const double c = kiter == 2 ? mean(k) : cntr(t);
      if (std::fabs(irr(t) - c) > lim) {
        tbl(t) = irr(t);
        // Flags count from the start of the span, because dlrgrw reads them by row: first 13 and t
        // 15 set flag 3.
        xclude.lxcl(t - first + 1) = true;
        ++xclude.nxcl;
        // Class 3 becomes 31, outside 1 to 28, so pass 2 neither measures nor excludes it again.
        cls(t) = k + 28;
      }
    }
  }
  tprt(tbl, first, last, 14, 1, 5, code);
  tsav(tbl, first, last, code, false);
}

// Closes the gaps in place. A kept row moves only towards the front, so no unread row is
// overwritten: with ncol 3 and row 2 flagged, elements 7 to 9 go to 4 to 6. Rows past the returned
// count hold stale values.
i32 dlrgrw(fvec<double> x, i32 ncol, i32 nrows, fvec<const bool> flags) {
  i32 kept = 0;
  for (i32 i = 1; i <= nrows; ++i) {
    if (flags(i)) continue;
    ++kept;
    if (kept != i)
      for (i32 j = 1; j <= ncol; ++j) x((kept - 1) * ncol + j) = x((i - 1) * ncol + j);
  }
  return kept;
}

void reglnt(xrres& res) {
  const i32 nc = cmdl.ncxy;
  const i32 wk = nc * cmdldt.nspobs;
  if (wk > xrwkmx) {
    fline l;
    l.a("ERROR: Work array too small,").i(4, cmdldt.nspobs).a("*").i(4, nc).a(">").i(6, xrwkmx)
        .a(".");
    errlin(l.c_str(), true);
    abend();
  }
  cmdldt.nfev = 0;
  cmdldt.ierr = 0;
  double n = cmdldt.nspobs - cmdl.nlost;
  // the fit's own copy of [X:y], so that the model's matrix keeps every row
  static farr<double, 1, pcxy> xyw;
  fvec<double> w = xyw.view();
  for (i32 k = 1; k <= wk; ++k) w(k) = cmdldt.xy(k);
  i32 rows = cmdldt.nspobs;
  if (xclude.nxcl > 0) {
    rows = dlrgrw(w, nc, rows, xclude.lxcl.view());
    n -= xclude.nxcl;
  }
  if (cmdl.nreg < 1) {
    double yy = 0.0;
    for (i32 i = 1; i <= rows; ++i) yy += w(i * nc) * w(i * nc);
    cmdldt.xpxchl(1) = std::sqrt(yy);
  } else {
    i32 ising = 0;
    olsreg(w, rows, nc, nc, cmdldt.b.view(), cmdldt.xpxchl.view(), pxpx, ising);
    cmdldt.isingl = ising;
    // A singular fit returns before res, var and lnlkhd are set, so check ierr or lconv before
    // using them.
    if (ising > 0) {
      cmdldt.ierr = 2;
      cmdldt.lconv = false;
      return;
    }
    cmdldt.nfev += 1 + nc;
  }
  cmdldt.lconv = true;
  resid(w, rows, nc, nc, 1, cmdl.nreg, -1, cmdldt.b.view(), res.view());
  double ss = 0.0;
  for (i32 i = 1; i <= rows; ++i) ss += res(i) * res(i);
  cmdldt.var = n > 0.0 ? ss / n : 0.0;
  // A variance at rounding level counts as zero, which skips the logarithm below and leaves xrlkhd
  // without an AICC.
  if (cmdldt.var < 2.0 * dpmpar(1)) cmdldt.var = 0.0;
  cmdldt.lnlkhd =
      cmdldt.var > 0.0 ? -0.5 * n * (std::log(6.283185308 * cmdldt.var) + 1.0) : 0.0;
}

void xrlkhd(double& aicc, i32 nxcl) {
  i32 nfix = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    if (cmdl.colfix(j)) ++nfix;
  // With p 3, n 100 and lnlkhd -50 the penalty is 300 / 96 = 3.125 and aicc is 106.25; p + 1 < n
  // keeps that divisor positive.
  const double p = cmdl.ncxy - nfix;
  const double n = cmdldt.nspobs - nxcl;
  // a failed fit (singular, not converged) has no AICC and never wins
  if (cmdldt.var > 0.0 && cmdldt.lconv && cmdldt.ierr == 0 && p + 1.0 < n)
    aicc = -2.0 * (cmdldt.lnlkhd - p * n / (n - (p + 1.0)));
  else
    aicc = dnotst;
}

}  // namespace tvka
