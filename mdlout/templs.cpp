#include "mdlout/templs.h"

#include <cmath>

#include "records/regarima.h"
#include "regarima/effects.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/packed.h"

namespace tvka {

void templs(i32 lsrun, double sd, fvec<const double> xpxinv, bool lprt, bool ldiag) {
  // 1. The level shifts in date order.
  farr<i32, 1, ncolmx> lstp{}, lspvt{};
  i32 m = 0, lmax = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(j, t, n);
    if (n < 2 || (t.c[0] != 'l' && t.c[0] != 'L') || (t.c[1] != 's' && t.c[1] != 'S')) continue;
    if (cmdl.colfix(j)) continue;
    i32 ty = 0, k1 = 0, k2 = 0;
    bool ok = true;
    rdotlr(t.c, cmdldt.begspn, cmdl.sp, ty, k1, k2, ok, n);
    if (!ok || ty != OTLS) continue;
    i32 p = m + 1;
    while (p > 1 && lstp(p - 1) > k1) {
      lstp(p) = lstp(p - 1);
      lspvt(p) = lspvt(p - 1);
      --p;
    }
    lstp(p) = k1;
    lspvt(p) = j;
    ++m;
    if (n > lmax) lmax = n;
  }
  // 2, 3. The longest run of shifts tested, and the counts of the runs in
  // the diagnostics file.
  const i32 kmax = m < lsrun ? m : lsrun;
  if (ldiag) {
    fline v;
    v.i(5, lsrun);
    dgnkey("lsrun", v.c_str());
    i32 nsets = 0;
    if (m >= 2)
      for (i32 k = 2; k <= kmax; ++k) nsets += m - k + 1;
    v.clear().i(5, nsets);
    dgnkey("nlsrun", v.c_str());
  }
  if (m < 2) return;
  // 4. The heading of the table, sized to the longest set of dates.
  const i32 u = units.unout;
  const i32 w = lmax * kmax - 1 > 18 ? lmax * kmax - 1 : 18;
  if (lprt) {
    uput(u, "", 0);
    uput(u, " Tests for Cancellation of Level Shifts");
    fline l;
    l.a("  Dates of LS Sets").t(w + 2).a("Span").a(" ").a("t-value");
    uput(u, l);
    l.clear().a("  ").ch('-', w + 11);
    uput(u, l);
  }
  // 5, 6. The t-value of the sum of each run of shifts, printed.
  // The inverse covers the estimated columns only: column j is its
  // position j less the fixed columns before it.
  farr<i32, 1, ncolmx> pos{};
  i32 nest = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    if (!cmdl.colfix(j)) pos(j) = ++nest;
  const auto inv = packed(xpxinv, nest);
  i32 iset = 0;
  for (i32 k = 2; k <= kmax; ++k) {
    if (lprt && k >= 3) uput(u, "", 0);
    for (i32 j = 1; j <= m - k + 1; ++j) {
      fline lab;
      double sum = 0.0, v = 0.0;
      for (i32 a = j; a <= j + k - 1; ++a) {
        ftext<pcolwk> t;
        i32 n = 0;
        coltl(lspvt(a), t, n);
        if (a > j) lab.a("+");
        lab.a(t.c + 2, n - 2);
        sum += cmdldt.b(lspvt(a));
        for (i32 b = j; b <= j + k - 1; ++b) {
          const i32 r = pos(lspvt(a)), c = pos(lspvt(b));
          v += r <= c ? inv(r, c) : inv(c, r);
        }
      }
      const double tv = sum / (std::sqrt(v) * sd);
      const i32 span = lstp(j + k - 1) - lstp(j);
      ++iset;
      if (lprt) {
        fline l;
        l.a("  ").a(lab.b, lab.n).t(w + 1).i(5, span).f(8, 2, tv);
        uput(u, l);
      }
      if (ldiag) {
        fline key;
        key.a("lsspan");
        if (iset < 10) key.a("0");
        key.i0(iset);
        fline val;
        val.a(lab.b, lab.n).ch('\t').i(3, span).ch('\t').e(21, 14, tv);
        dgnkey(key.c_str(), val.c_str());
      }
    }
  }
}

}  // namespace tvka
