// The fixture of the irregular-regression tests: every record fresh, a
// monthly calendar from 1990.Jan at position 1 (day counts, long-run
// lengths and month classes), the span positions of an n-month series.
#pragma once

#include <gtest/gtest.h>

#include "records/adjust.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/calreg.h"
#include "util/records.h"
#include "xreg/lntreg.h"
#include "tests/util/spnset.h"

namespace tvka {

inline bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
inline int mdays(int y, int m) {
  static const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m - 1];
}
// The count of weekday w (0 Monday .. 6 Sunday) in month m of year y.
inline int wcount(int y, int m, int w) {
  int n = 0;
  for (int d = 1; d <= mdays(y, m); ++d)
    if ((wkday(y, m, d) + 6) % 7 == w) ++n;
  return n;
}

class XregFix : public ::testing::Test {
 protected:
  static constexpr int y0 = 1990;
  void SetUp() override {
    rstall();
    cmdl.sp = 12;
    optxin.nper = 12;
    spnset(fctcmn.bgexyr, idat{{y0, 1}});
    runtch.tdvec = 1;
    for (int t = 1; t <= nobsmx; ++t) {
      const int y = y0 + (t - 1) / 12, m = (t - 1) % 12 + 1;
      const int n = mdays(y, m);
      tdvec.ndays(t) = n;
      tdvec.ndaysm(t) = m == 2 ? 28.25 : n;
      tdvec.lpydev(t) = tdvec.ndays(t) - tdvec.ndaysm(t);
      const int cls = n == 30 ? 0 : (n == 31 ? 1 : (n == 28 ? 2 : 3));
      tdtyp.mtype(t) = (wkday(y, m, 1) + 6) % 7 + 1 + 7 * cls;
    }
    tdvec.avglen = 30.4375;
    span(144);
  }
  void span(int n) {
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, n);
    spnset(foscmn.posffc, n);
    spnset(cmdldt.begspn, idat{{y0, 1}});
    spnset(armaxy.endspn, idat{{y0 + (n - 1) / 12, (n - 1) % 12 + 1}});
    spnset(cmdldt.nspobs, n);
  }
};

}  // namespace tvka
