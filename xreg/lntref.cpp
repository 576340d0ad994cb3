// The factors of the irregular regression from its coefficients, the
// trading-day factors by month class, and the nonlinear holiday refit.
#include <initializer_list>
#include <utility>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "records/regarima.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/calreg.h"
#include "regarima/effects.h"
#include "regarima/regvar.h"
#include "util/convert.h"
#include "util/lists.h"
#include "xreg/lntreg.h"

namespace tvka {

namespace {

// Turns the coefficients of the irregular regression into factors, and refits the model when the
// holiday effects enter nonlinearly. rgtdhl asks xrnonl whether the refit applies, takes K from
// the current coefficients through kfcn, fits again, and takes K anew for the residuals. lntref
// sums coefficient times column by regressor type and scales the sums by mode, reading the same K
// from kvcmn, so K has to belong to the coefficients passed in. The model, the matrix and K all
// travel through shared records, which makes the order of the calls matter.
bool in(i32 v, std::initializer_list<i32> l) {
  for (i32 x : l)
    if (x == v) return true;
  return false;
}

// The August share of the window of w days before Labor Day, row 26 - w.
constexpr double labaug[25] = {0.88,   0.875,  0.8696, 0.8636, 0.8571, 0.85,   0.8421,
                               0.8333, 0.8235, 0.8125, 0.8,    0.7857, 0.7692, 0.75,
                               0.7273, 0.7,    0.6667, 0.625,  0.5714, 0.5,    0.4286,
                               0.3571, 0.2857, 0.2143, 0.1429};
// The November share of the Thanksgiving window: row 18 - w (w > 0),
// 17 - w (w < 0).
constexpr double thknov[25] = {0.4884, 0.4773, 0.4656, 0.4534, 0.4406, 0.4273, 0.4132,
                               0.3985, 0.383,  0.3667, 0.3494, 0.3313, 0.312,  0.2917,
                               0.27,   0.2471, 0.2226, 0.1684, 0.1384, 0.1062, 0.0776,
                               0.053,  0.0326, 0.0167, 0.0057};

// The window of a holiday column from its title, the number after "[".
i32 window(i32 j) {
  ftext<pcolwk> t;
  i32 n = 0;
  coltl(j, t, n);
  i32 p = 0;
  while (p < n && t.c[p] != '[') ++p;
  // A title without a bracket gives window 0, for which labshr and thkshr both return 0.
  if (p >= n) return 0;
  ++p;
  bool neg = false;
  if (p < n && t.c[p] == '-') {
    neg = true;
    ++p;
  }
  i32 w = 0;
  while (p < n && t.c[p] >= '0' && t.c[p] <= '9') w = w * 10 + (t.c[p++] - '0');
  return neg ? -w : w;
}

}  // namespace

double labshr(i32 w, i32 m) {
  if (w < 1 || w > 25) return 0.0;
  // A window of 8 days reads row 18, so August gets 0.625 and September the remaining 0.375.
  const double aug = labaug[26 - w - 1];
  return m == 8 ? aug : (m == 9 ? 1.0 - aug : 0.0);
}

double thkshr(i32 w, i32 m) {
  // r stays 0 for w = 0 and for windows outside -8..17, which yields a zero share. The two signs
  // fill adjoining rows: w = 1 is row 17, w = -1 is row 18 with 0.1684 for November and 0.8316 for
  // December.
  i32 r = 0;
  if (w >= 1 && w <= 17)
    r = 18 - w;
  else if (w <= -1 && w >= -8)
    r = 17 - w;
  if (r < 1) return 0.0;
  const double nov = thknov[r - 1];
  return m == 11 ? nov : (m == 12 ? 1.0 - nov : 0.0);
}

void kfcn(const idate& start, i32 nrows, i32 first, bool easmns) {
  // Rows that no holiday column touches keep K = 1, so K can be used as a factor or divisor in any
  // row.
  for (i32 i = 1; i <= nrows && i <= nobsmx; ++i) kvcmn.kvfac(i) = 1.0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    const i32 ty = cmdl.coltyp(j);
    if (ty != 10 && ty != 11 && ty != 12) continue;
    const i32 w = window(j);
    emnvec em{};
    if (ty == 10) estrmu(start, nrows, cmdl.sp, w, easmns, em);
    const double b = cmdldt.b(j);
    for (i32 i = 1; i <= nrows && i <= nobsmx; ++i) {
      idate d;
      addate(start, cmdl.sp, i - 1, d);
      const i32 t = first + i - 1;
      if (t < 1 || t > nobsmx) continue;
      // The coefficient is in days of the period (the dependent series
      // is): over the long-run length of the period it is the share of
      // the period's value, and K a factor near 1.
      const double ratio = 1.0 / tdvec.ndaysm(t);
      const i32 m = d(2);
      double s = 0.0;
      bool hit = false;
      if (ty == 10) {
        // For series that are not monthly, d(2) is taken as a quarter, so Easter falls in periods
        // 1 and 2; Labor Day and Thanksgiving act on monthly data only.
        hit = cmdl.sp == 12 ? (m >= 2 && m <= 4) : (m <= 2);
        if (hit) s = em(m);
      } else if (ty == 11) {
        hit = cmdl.sp == 12 && (m == 8 || m == 9);
        if (hit) s = labshr(w, m);
      } else {
        hit = cmdl.sp == 12 && (m == 11 || m == 12);
        if (hit) s = thkshr(w, m);
      }
      // only the periods of its own holiday: every column keeps its K
      if (hit) kvcmn.kvfac(i) = 1.0 + b * s * ratio;
    }
  }
}

void xrtypes(xrtyp& rtyp) {
  i32 u = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    rtyp(j) = cmdl.coltyp(j);
    // u advances only on user columns (type 18), so the k-th of them takes the k-th user type.
    // Once the list runs out, a column stays 18.
    if (rtyp(j) == 18 && u < usrreg.nusr && u < nusrmx) rtyp(j) = usrreg.usrtyp(++u);
  }
}

void xrxy(fvec<const double> y, i32 nb, bool lmean) {
  i32 fp = 0;
  regvar({y, fctcmn.nobsfc, armain.nfcxcl, fctcmn.nfcst, nb, lmean, lxropt.easmns}, fp);
}

bool xrnonl(i32 kmode, bool psuadd) {
  // lntref picks its division by K with matching tests on axrusr, eastyp and hlnonl; a change here
  // has to be carried over there.
  return lxropt.hlnonl && !psuadd && kmode == mdmult && cmdl.eastyp == 0 && !lxropt.axrusr &&
         cxropt.ixhol > 0 && cxropt.ixtd > 0;
}

void rgtdhl(xrres& res, i32 nbeg, i32 kmode, bool psuadd, const srs840& irr) {
  if (!xrnonl(kmode, psuadd)) return;
  const i32 t0 = foscmn.posfob + nbeg;
  const i32 n = cmdldt.nspobs;
  kfcn(cmdldt.begspn, n, t0, lxropt.easmns);
  auto& y = xrgwkw().ydep;
  for (i32 i = 1; i <= n; ++i) {
    const i32 t = t0 + i - 1;
    // With K 1.02, long-run length 30, irregular 1.01 and 30 actual days, the dependent value is
    // 30.906 - 30 = 0.906.
    y(i) = kvcmn.kvfac(i) * tdvec.ndaysm(t) * irr(t) - tdvec.ndays(t);
  }
  xrxy(std::as_const(y).view(), 0, false);
  xrtyp rtyp{};
  xrtypes(rtyp);
  const i32 nc = cmdl.ncxy;
  // The loop stops at nreg, so the dependent value at the end of each row is not divided by K.
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    if (!in(rtyp(j), {4, 7, 10, 11, 12, 21, 24, 27, 29, 32, 35, 41, 42, 43})) continue;
    for (i32 i = 1; i <= n; ++i) cmdldt.xy((i - 1) * nc + j) /= kvcmn.kvfac(i);
  }
  reglnt(res);
  // prterx does not return, so the steps below never see the coefficients of a singular fit.
  if (cmdldt.ierr == 2) prterx();
  kfcn(cmdldt.begspn, n, t0, lxropt.easmns);
  // residuals of the refitted model, with the regressors as built
  xrxy(std::as_const(y).view(), 0, false);
  for (i32 i = 1; i <= n && i <= parmrw; ++i) {
    const i32 t = t0 + i - 1;
    double fit = 0.0;
    for (i32 j = 1; j <= cmdl.nreg; ++j) fit += cmdldt.b(j) * cmdldt.xy((i - 1) * nc + j);
    // reglnt leaves residuals of the kept rows only; this loop overwrites them row by row,
    // excluded rows included.
    res(i) = tdvec.ndaysm(t) * irr(t) - (tdvec.ndays(t) + fit) / kvcmn.kvfac(i);
  }
}

void lntref(srs840& c, srs840& t, srs840& h, const lntrfa& a, const xrtyp& rtyp,
            fvec<const double> b, fvec<const double> xy) {
  for (i32 i = 1; i <= nobsmx; ++i) c(i) = t(i) = h(i) = 0.0;
  const i32 nr = a.nrows < nobsmx ? a.nrows : nobsmx;
  for (i32 j = 1; j <= a.nreg; ++j) {
    const bool ltdj = in(rtyp(j), {4, 7, 8, 21, 24, 25, 32, 35, 36, 41, 42, 43});
    const bool lholj = in(rtyp(j), {10, 11, 12, 27, 29});
    // Columns of other types enter none of the three factors.
    if (!ltdj && !lholj) continue;
    srs840& s = ltdj ? t : h;
    for (i32 i = 1; i <= nr; ++i) s(i) += b(j) * xy((i - 1) * a.stride + j);
  }
  const bool ltd = a.ixtd > 0, lstk = a.ixstk > 0, lhol = a.ixhol > 0;
  // Rows whose position falls off either end borrow the period lengths of the nearest valid
  // position.
  auto pos = [&](i32 i) {
    const i32 p = a.first + i - 1;
    return p < 1 ? 1 : (p > nobsmx ? nobsmx : p);
  };
  if (!a.umgot && a.kmode != mdadd) {
    for (i32 i = 1; i <= nr; ++i) {
      const i32 p = pos(i);
      const double nbar = tdvec.ndaysm(p), nd = tdvec.ndays(p);
      if (ltd) {
        // The trading-day sum is in days; dividing by a period length makes it a relative effect.
        const double d = a.psuadd ? tdvec.avglen : nbar;
        c(i) += t(i) / d;
        t(i) /= d;
      }
      if (lhol) {
        // Without trading-day columns the holiday sum is taken as already relative and is not
        // divided by the length.
        if (a.psuadd || !ltd) {
          c(i) += h(i);
        } else {
          c(i) += h(i) / nbar;
          h(i) /= nbar;
        }
      }
      // A period of 29 days with long-run length 28.25 gives lr of about 1.0265.
      const double lr = nd / nbar;
      if (a.psuadd) {
        if (ltd || lstk) t(i) += 1.0;
        h(i) += 1.0;
        c(i) += 1.0;
      } else if (a.kmode == mdmult) {
        if (!ltd) {
          if (lstk) t(i) += 1.0;
          h(i) += 1.0;
          c(i) += 1.0;
        } else {
          // With kpritd 3 the factors centre on 1 and leave out the length of the period;
          // otherwise they centre on lr.
          const double w = a.kpritd == 3 ? c(i) + 1.0 : c(i) + lr;
          t(i) += a.kpritd == 3 ? 1.0 : lr;
          if (!lhol) {
            h(i) += 1.0;
            c(i) = w;
          } else if (a.axrusr || a.eastyp > 0 || !a.hlnonl) {
            h(i) += 1.0;
            // frccal makes c the exact product of its parts: t = 1.02 and h = 1.01 give 1.0302,
            // where the sum gives 1.03.
            c(i) = a.frccal ? t(i) * h(i) : w;
          } else {
            // K is stored by row, not by position, so kfcn must last have run with the same first
            // row.
            const double k = i <= nobsmx ? kvcmn.kvfac(i) : 1.0;
            h(i) = (h(i) + 1.0) / k;
            c(i) = a.frccal ? w : w / k;
          }
        }
      } else {  // log-additive
        if (!ltd) {
          const double e = std::exp(c(i));
          if (lstk) t(i) = e;
          h(i) = e;
          c(i) = e;
        } else if (a.frccal) {
          t(i) = (t(i) + 1.0) * lr;
          h(i) += 1.0;
          c(i) = lhol ? t(i) * h(i) : t(i);
        } else {
          t(i) = std::exp(tdvec.lpydev(p) / nbar + c(i));
          h(i) += 1.0;
          c(i) = t(i);
        }
      }
    }
    return;
  }
  // Reached in additive mode or when a user mean was read; the effects are simply added.
  for (i32 i = 1; i <= nr; ++i) c(i) = t(i) + h(i);
  if (!a.umgot) return;
  for (i32 i = 1; i <= nr; ++i) {
    const i32 k = a.umoff + i;
    // A row outside the stored user means counts as mean 0.
    const double um = k >= 1 && k <= nobsmx ? cxrum.umean(k) : 0.0;
    if (a.kmode == mdlogadd) {
      if (cxrum.umuse) {
        c(i) = std::exp(c(i) + um);
      } else {
        c(i) = std::exp(c(i) + um);
        if (!ltd)
          h(i) = c(i);
        else
          t(i) = c(i);
      }
    } else {
      c(i) += um;
      // Without umuse the combined value, mean included, also replaces the trading-day factor, or
      // the holiday factor if there is no trading day.
      if (!cxrum.umuse) {
        if (!ltd)
          h(i) = c(i);
        else
          t(i) = c(i);
      }
    }
  }
}

void mulref(i32 n, srs840& out, const srs840& in, i32 first, const srs840& len, double divisor,
            bool replace) {
  for (i32 i = 1; i <= n && i <= nobsmx; ++i) {
    // Unlike pos in lntref, p is not clamped; without a positive divisor the caller must keep
    // first + n - 1 within len.
    const i32 p = first + i - 1;
    const double q = divisor > 0.0 ? in(i) / divisor : in(i) / len(p);
    out(i) = replace ? q : out(i) + q;
  }
}

void getxtd(const farr<i32, 1, nobsmx>& mtype, const srs840& t, const idate& start, i32 first,
            i32 last, i32 kmode, i32& ktdtyp) {
  i32 g = fndgrp("Trading Day", 11);
  if (g == 0 && cmdl.ngrptl > 0)
    g = strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrptl, "Stock Trading Day", 17);
  if (g == 0) {
    ktdtyp = 0;
    return;
  }
  const bool lmul = kmode != mdadd;
  const double s = lmul ? 100.0 : 1.0;
  i32 m = last;
  if (cpktd.tdrgm) {
    i32 k = 0;
    dfdate(cpktd.rgmdat, start, cmdl.sp, k);
    // m is the last position before the change of regime: with first 13 and a change 24 periods
    // after start, m is 36.
    m = first + k - 1;
  }
  auto put = [&](i32 col, i32 b, i32 e) {
    for (i32 p = b; p <= e; ++p) {
      if (p < 1 || p > nobsmx) continue;
      const i32 k = mtype(p);
      if (k < 1 || k > 28) continue;
      // The first position of each month class sets its factor, so entries must hold dnotst
      // beforehand to be filled.
      if (clnttd.xtdfac(k, col) != dnotst) continue;
      // Takes the period's length out of the factor: 1.0365 in a 29-day period of long-run length
      // 28.25 becomes about 100.97.
      const double cl = lmul ? tdvec.ndaysm(p) / tdvec.ndays(p) : 1.0;
      clnttd.xtdfac(k, col) = t(p) * s * cl;
    }
  };
  i32 b1 = first, e1 = last;
  if (cpktd.tdrgm) {
    // A negative rgmtyp fills column 1 from the periods after the change; otherwise it comes from
    // those up to m.
    if (cpktd.rgmtyp < 0)
      b1 = m + 1;
    else
      e1 = m;
  }
  put(1, b1, e1);
  if (cpktd.tdrgm && (cpktd.tdon || cpktd.rgmtyp == 2)) {
    // Column 2 covers the later regime when rgmtyp is positive, and the whole span otherwise.
    if (cpktd.rgmtyp > 0)
      put(2, m + 1, last);
    else
      put(2, first, last);
  }
}

}  // namespace tvka
