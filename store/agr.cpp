// The composite accumulators.
#include "store/agr.h"

#include "records/adjust.h"
#include "records/span.h"
#include "records/spec.h"
#include "store/ssrit.h"
#include "util/convert.h"
#include "util/vecs.h"

namespace tvka {

// Folds component series one at a time into the running totals of a composite and hands the result
// back as a series. agr1 opens the totals at zero, agr combines each component by position, and
// agr1 in a positive state loads column 1. agrxpt moves the columns when the span starts later, so
// that a position still means the same date in both.
fvec<double> agsrs(i32 k) { return agreg.agsum.col(k); }

void agr(fvec<const double> x, fvec<double> a, i32 t, i32 first, i32 last, i32 o, double& w,
         bool lfirst, double mv) {
  invtch.agreg = 1;
  if (dpeq(w, 0.0)) w = 1.0;
  for (i32 i = 0; i <= last - first; ++i) {
    if (o + i > nobsmx) break;
    const double v = w * x(first + i);
    double& s = a(o + i);
    // The tests read the unweighted x, because a weight would turn the missing code into an
    // ordinary number.
    if (dpeq(x(first + i), xmiss) || dpeq(x(first + i), mv) || dpeq(s, xmiss)) {
      // a missing value stays missing in the total
      s = xmiss;
      continue;
    }
    switch (t) {
      case 0: s += v; break;
      case 1: s -= v; break;
      // The opened total is 0, so multiplying into it would leave 0 for good.
      case 2: s = lfirst ? v : s * v; break;
      default:
        if (lfirst)
          s = v;
        else
          s = dpeq(v, 0.0) ? xmiss : s / v;
        break;
    }
  }
}

void agr1(fvec<double> ysrs, i32& nobs) {
  if (mq11.icmpst == 0) {
    mq11.icmpst = 1;
    mq11.ncmp = 0;
    sspcmn.ncmpss = 0;
    sspcmn.icmpss = notset;
    sscmp0();
    revcmn.ncmprv = 0;
    mq11.cmppos(1) = notset;
    mq11.cmppos(2) = notset;
    invtch.agreg = 1;
    agreg.agsum.fill(0.0);
    for (i32 k = 1; k <= 3; ++k) mq11.lcmp(k) = false;
    return;
  }
  if (mq11.icmpst < 0) {
    mq11.icmpst = 0;
    mq11.ncmp = 0;
    return;
  }
  mq11.icmpst = 3;
  const auto& c = mq11.cmpspn;
  // Both ends count: c = 12, 3, 5, 2000, 2002 gives 2 * 12 + 5 - 3 + 1 = 27.
  nobs = (c(5) - c(4)) * c(1) + c(3) - c(2) + 1;
  if (nobs > 0 && mq11.cmppos(4) >= 1) {
    const auto a = agsrs(1);
    for (i32 i = 0; i < nobs && mq11.cmppos(4) + i <= nobsmx; ++i) {
      const double v = a(mq11.cmppos(4) + i);
      ysrs(1 + i) = dpeq(v, xmiss) ? missvl.mvcode : v;
    }
  }
}

void agrxpt(const idat& begspn, i32 sp) {
  auto& pp = mq11.cmppos;
  if (pp(4) < foscmn.posfob) {
    const i32 d = foscmn.posfob - pp(4);
    invtch.agreg = 1;
    for (i32 k = 1; k <= 10; ++k) {
      auto a = agsrs(k);
      // Runs downwards because source and target overlap: with d = 12, an upward pass would
      // overwrite row 13 before moving it to row 25.
      for (i32 t = pp(6); t >= 1; --t)
        if (t + d <= nobsmx) a(t + d) = a(t);
      for (i32 t = 1; t <= d && t <= nobsmx; ++t) a(t) = 0.0;
    }
    pp(4) = foscmn.posfob;
    pp(5) = foscmn.poslob;
    pp(3) = pp(4) - pp(2);
    pp(6) = pp(5) + pp(1);
    mq11.cmpfsp(3) = fctcmn.bgexyr(1);
    mq11.cmpfsp(4) = fctcmn.bgexyr(2);
  } else if (pp(4) > foscmn.posfob) {
    spnown::align_with_accumulators(pp(4), pp(5), idate{{mq11.cmpfsp(3), mq11.cmpfsp(4)}},
                                    begspn, sp);
  }
}

}  // namespace tvka
