// The estimates the adjustment stores for the revision history.
#include "store/getrev.h"

#include "records/adjust.h"
#include "records/spec.h"
#include "records/stability.h"
#include "util/errors.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Files the estimates of one run under the revision index nrv, so that early and later estimates
// of the same observation can be compared. getrev picks the slots for the kind of series (0
// factors, 1 adjusted series, 2 trend), and putrev fills each with a level, a change and a
// composite share. Each run stores its newest estimate and the lagged ones; the last run also
// stores the final values for every index.
constexpr double miss = -999.0;

}  // namespace

// Writes through the references in s, so callers pass dummies for the parts a series lacks. A
// position outside 1 .. nobsmx leaves the slots untouched.
void putrev(const farr<double, 1, nobsmx>& x, rvslot s, i32 t, bool llvl, bool& lchg, i32 kmode,
            i32 kind, i32& iform, i32 lind) {
  double &lvl = s.lvl, &chg = s.chg, &ind = s.ind;
  if (t < 1 || t > nobsmx) return;
  if (llvl) {
    const double v = x(t);
    if (kind == 0) {
      lvl = kmode == 1 ? v : 100.0 * v;
    } else {
      lvl = v;
      if (kind == 1 && mq11.icmpst == 2 && mq11.icmptp >= 0 && lind > 0) {
        const double w = mq11.cmpwt * v;
        // The missing code marks a total not yet begun; adding 1.5 * 20 to it gives 30, not -969.
        if (dpeq(ind, miss)) ind = 0.0;
        switch (mq11.icmptp) {
          case 0: ind += w; break;
          case 1: ind -= w; break;
          case 2: ind *= w; break;
          default: ind = dpeq(w, 0.0) ? miss : ind / w; break;
        }
      }
    }
  }
  if (lchg && t >= 2) {
    const double p = x(t - 1), d = x(t) - p;
    if (kmode == 1 && iform == 1) {
      chg = d;
    } else if (kmode == 1 && iform == 2) {
      if (p <= 0.0) {
        // lchg refers to the caller's flag, so percent changes stay off for later calls too, while
        // the negative iform tells getrev to warn.
        lchg = false;
        iform = -1;
        chg = d;
      } else {
        chg = 100.0 * d / p;
      }
    } else {
      // A zero previous value has no percent change.
      chg = dpeq(p, 0.0) ? miss : 100.0 * d / p;
    }
  }
}

void getrev(const farr<double, 1, nobsmx>& x, i32 t, i32 kmode, i32 kind, i32 nper, i32 icmptp,
            i32 icmpst) {
  runtch.revdta = 1;
  const i32 k = revcmn.nrv;
  // A working copy: putrev may set it to -1 without altering the stored option.
  i32 c = revcmn.rvaddf;
  double dum = 0.0, dum2 = 0.0, dum3 = 0.0;
  bool lno = false;
  const bool lcomp = icmpst == 2 && icmptp >= 0;
  const i32 lind = lcomp ? revcmn.lrvind : 0;
  bool warned = false;
  auto warn = [&]() {
    if (warned) return;
    warned = true;
    errlin("WARNING: Revisions history analysis of the percent changes of the");
    if (kind == 1) {
      errlin("         seasonally adjusted series has ceased due to negative values");
      errlin("         in the seasonally adjusted series.");
    } else {
      errlin("         trend has ceased due to negative values in the trend.");
    }
  };
  if (kind == 0) {
    if (k >= 1 && k <= nrvmx) putrev(x, {revdta.sfcon(k), dum, dum2}, t, true, lno, kmode, 0, c, 0);
    // At a year's end the next nper factors are kept as projections: with nper = 12 and t = 120,
    // positions 121 .. 132 go to k + 1 .. k + 12.
    if (nper > 0 && t % nper == 0)
      for (i32 j = 1; j <= nper; ++j)
        if (k + j >= 1 && k + j <= nrvmx && t + j <= nobsmx)
          putrev(x, {revdta.sfprj(k + j), dum, dum2}, t + j, true, lno, kmode, 0, c, 0);
  } else if (k >= 1 && k <= nrvmx) {
    const bool s = kind == 1;
    bool& lchg = s ? revlog.lrvch : revlog.lrvtc;
    const bool llvl = s ? revlog.lrvsa : revlog.lrvtr;
    auto& cn = s ? revdta.sacon : revdta.trcon;
    auto& cc = s ? revdta.chcon : revdta.tccon;
    auto& rv = s ? revdta.sarev : revdta.trrev;
    auto& rc = s ? revdta.chrev : revdta.tcrev;
    const auto& lag = s ? revtrg.salag : revtrg.trnlag;
    const i32 nl = s ? revtrg.nsalag : revtrg.ntrlag;
    putrev(x, {cn(k), cc(k), s ? revdta.iscon(k) : dum3}, t, llvl, lchg, kmode, kind, c,
           s ? lind : 0);
    for (i32 i = 1; i <= nl && i <= 5; ++i) {
      const i32 L = lag(i);
      // Slot k - L must be at least 1. For k = 10 and L = 3, position t - 3 updates slot 7, whose
      // first estimate came three indices earlier.
      if (L < 1 || L >= k) continue;
      putrev(x, {rv(i, k - L), rc(i, k - L), s ? revdta.isrev(i, k - L) : dum3}, t - L, llvl, lchg,
             kmode, kind, c, s ? lind : 0);
    }
    if (c < 0) warn();
  }
  // Final estimates, from the run at the last span end.
  if (k >= 1 && k > revcmn.rvend - revcmn.rvstrt && c >= 0) {
    if (kind == 1 && lcomp) ++revcmn.ncmprv;
    for (i32 i = 1; i <= k && i <= nrvmx; ++i) {
      // Index k falls on t and earlier ones count back: t = 120 and k = 24 put index 1 at 97.
      const i32 p = t - k + i;
      if (kind == 0) {
        putrev(x, {revdta.sffin(i), dum, dum2}, p, true, lno, kmode, 0, c, 0);
      } else if (kind == 1) {
        putrev(x, {revdta.sarev(0, i), revdta.chrev(0, i), revdta.isrev(0, i)}, p, revlog.lrvsa,
               revlog.lrvch, kmode, 1, c, lind);
      } else {
        putrev(x, {revdta.trrev(0, i), revdta.tcrev(0, i), dum3}, p, revlog.lrvtr, revlog.lrvtc,
               kmode, 2, c, 0);
      }
      if (c < 0 && kind != 0) warn();
    }
  }
}

}  // namespace tvka
