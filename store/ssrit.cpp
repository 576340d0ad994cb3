// The span results the adjustment stores for the sliding spans.
#include "store/ssrit.h"

#include "records/adjust.h"
#include "records/spec.h"
#include "records/stability.h"
#include "store/agr.h"
#include "util/vecs.h"

namespace tvka {

void sscmp0() {
  for (i32 r = 1; r <= ssnrow; ++r)
    for (i32 c = 1; c <= 12; ++c) sser.x(r, c) = 0.0;
}

void ssrit(const farr<double, 1, nobsmx>& x, i32 first, i32 last, i32 kind) {
  const i32 s = ssft.ispan;
  if (s < 1 || s > 4 || kind < 1 || kind > 3) return;
  const bool add = optxin.kmode == mdadd;
  const i32 ny = sspcmn.ny > 0 ? sspcmn.ny : 12;
  const i32 st = mq11.icmpst;
  // 1. The spans of a component: counted once, on the adjusted series of
  // its first span, and checked against those of the first component.
  const bool lcmp = st == 2 && mq11.icmptp >= 0;
  if (lcmp && kind == 3 && s == 1) {
    ++sspcmn.ncmpss;
    if (sspcmn.icmpss == notset) {
      sspcmn.nscmp = sspinp.nspan;
      sspcmn.lencmp = sspinp.lenss;
      sspcmn.icmpss = 1;
    } else if (sspcmn.icmpss > 0) {
      if (sspinp.lenss != sspcmn.lencmp)
        sspcmn.icmpss = -1;
      else if (sspinp.nspan != sspcmn.nscmp)
        sspcmn.icmpss = -2;
    }
  }
  const bool lsum = kind == 3 && sspcmn.icmpss > 0 && (lcmp || st >= 3);
  auto col = [s](i32 g) { return 4 * (g - 1) + s; };
  i32 gs[5] = {0, 0, 0, 0, 0};
  i32 ng = 0;
  if (kind == 1) gs[ng++] = 7;
  if (kind == 2) gs[ng++] = 4;
  if (kind == 3) {
    gs[ng++] = 5;
    if (add) gs[ng++] = 6;
    if (lcmp) {
      gs[ng++] = 3;
      gs[ng++] = 1;
      gs[ng++] = 2;
    }
  }
  const i32 r1 = first - lzero.ispn0 + 1, r2 = last - lzero.ispn0 + 1;
  i32 rend = sspcmn.iper1 + sspcmn.lentot - 1;
  rend = ((rend + ny - 1) / ny) * ny;
  if (rend > ssnrow) rend = ssnrow;
  for (i32 k = 0; k < ng; ++k)
    for (i32 r = 1; r <= rend; ++r)
      if (r < r1 || r > r2) sser.x(r, col(gs[k])) = -999.0;
  // The first component that ran spans starts the sums from its own
  // values, so that a multiplying or dividing component does not combine
  // with the empty sum.
  const bool lfirst = sspcmn.ncmpss == 1;
  const fvec<double> agg = agsrs(3);
  for (i32 t = first; t <= last; ++t) {
    const i32 r = t - lzero.ispn0 + 1;
    if (r < 1 || r > ssnrow || t < 1 || t > nobsmx) continue;
    const double v = x(t);
    if (kind == 1) {
      sser.x(r, col(7)) = add ? v : v * 100.0;
    } else if (kind == 2) {
      sser.x(r, col(4)) = add ? v : v * 100.0;
    } else {
      sser.x(r, col(5)) = v;
      if (add && optxin.kadtyp == atsa && !ssplog.ssdiff) {
        if (v <= 0.0)
          ssplog.ssdiff = true;
        else
          sser.x(r, col(6)) = inpt1.ori(t) / v * 100.0;
      }
    }
    if (!lsum) continue;
    double& g3 = sser.x(r, col(3));
    if (lcmp) {
      // 4. The component's adjusted series into the indirect sum.
      const double w = dpeq(mq11.cmpwt, 0.0) ? 1.0 : mq11.cmpwt;
      const double vw = v * w;
      if (!lfirst && dpeq(g3, -999.0)) continue;
      switch (mq11.icmptp) {
        case 0: g3 = lfirst ? vw : g3 + vw; break;
        case 1: g3 = lfirst ? -vw : g3 - vw; break;
        case 2: g3 = lfirst ? vw : g3 * vw; break;
        default:
          if (lfirst)
            g3 = vw;
          else
            g3 = dpeq(vw, 0.0) ? -999.0 : g3 / vw;
          break;
      }
    } else {
      // 4. The composite's own run: the indirect factors from the
      // aggregated original and the indirect sum.
      const double a = agg(t);
      if (dpeq(g3, -999.0)) continue;
      if (add) {
        sser.x(r, col(1)) = a - g3;
        if (!ssplog.ssdifi) {
          if (g3 <= 0.0)
            ssplog.ssdifi = true;
          else
            sser.x(r, col(2)) = a / g3 * 100.0;
        }
      } else if (!dpeq(g3, 0.0)) {
        sser.x(r, col(1)) = a / g3 * 100.0;
      }
    }
  }
}

}  // namespace tvka
