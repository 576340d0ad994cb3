// The outlier search in its irregular-regression mode, on a regression of
// a constant: the robust t-values of both forward passes against the
// least-squares residuals worked in the test, the refit by the
// regression's own least squares, and an observation excluded as extreme
// that is neither a row of the tests nor a date tested.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "automdl/otlr.h"
#include "regarima/effects.h"
#include "tests/xreg/xrfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using OutlierSearch = XregFix;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

TEST_F(OutlierSearch, IrregularRegressionModeAgainstLeastSquares) {
  const int n = 48, t0 = 20, tx = 33;
  span(n);
  spnset(armaxy.bgrxy, cmdldt.begspn);
  spnset(armaxy.nrxy, n);
  adrgef(0.0, "Constant", 8, "Constant", 8, PRGTCN, false, false);
  ASSERT_EQ(cmdl.ncxy, 2);
  std::vector<double> y(n);
  for (int t = 1; t <= n; ++t) y[t - 1] = 0.3 * std::sin(1.7 * t) + 0.2 * std::cos(0.37 * t * t);
  y[t0 - 1] += 4.0;   // the outlier to find
  y[tx - 1] += 40.0;  // larger still, but excluded as an extreme
  for (int t = 1; t <= n; ++t) {
    cmdldt.xy(2 * t - 1) = 1.0;
    cmdldt.xy(2 * t) = y[t - 1];
  }
  xclude.nxcl = 1;
  xclude.lxcl(tx) = true;
  xrres res{};
  reglnt(res);
  ASSERT_EQ(cmdldt.ierr, 0);

  // By hand: the fit of a constant is the mean of the kept rows; a
  // candidate AO at t has x'Mx = 1 - 1/n' and y'Mx the residual at t; the
  // robust scale is the median absolute residual / 0.6745 over the n' kept
  // rows.  After the outlier at t0 joins, the constant is the mean of the
  // other n' - 1 rows, the residual at t0 is 0 and x'Mx = 1 - 1/(n' - 1);
  // the scale is then the median over those other rows, the residual the
  // outlier holds at zero left out.
  std::vector<int> kept;
  for (int t = 1; t <= n; ++t)
    if (t != tx) kept.push_back(t);
  const double np = static_cast<double>(kept.size());
  auto mean = [&](int skip) {
    double s = 0, c = 0;
    for (int t : kept)
      if (t != skip) s += y[t - 1], c += 1;
    return s / c;
  };
  const double m1 = mean(0), m2 = mean(t0);
  std::vector<double> a1, a2;
  for (int t : kept) {
    a1.push_back(std::fabs(y[t - 1] - m1));
    if (t != t0) a2.push_back(std::fabs(y[t - 1] - m2));
  }
  const double s1 = median(a1) / 0.6745, s2 = median(a2) / 0.6745;

  farr<double, 1, 3> cv{{3.0, 3.0, 3.0}};
  i32 na = n - 1, nef = n - 1;
  bool ltol = false, lfc = false;
  srs840 irr{}, ser{};
  otlxrh xh;
  xh.res = &res;
  xh.kmode = mdadd;
  xh.irr = &irr;
  xrhset(xh);
  idate e0{};
  addate(cmdldt.begspn, cmdl.sp, n - 1, e0);
  otlreq q;
  q.ltstao = q.laddon = true;
  q.otlcv = &cv;
  q.almost = 0.5;
  q.bgotl = cmdldt.begspn;
  q.endotl = e0;
  q.a = res.view();
  q.na = &na;
  q.nefobs = &nef;
  q.laicer = &ltol;
  q.trnsrs = ser.view();
  q.lfcerr = &lfc;
  q.lxrg = true;
  q.xrh = &xh;
  idotlr(q);

  // One outlier, at t0; none at the excluded observation, which was not
  // tested (an outlier there would have been a column of zeros in the fit).
  ASSERT_EQ(cmdl.natotl, 1);
  ASSERT_EQ(cmdl.nreg, 2);
  ftext<pcolwk> ct;
  i32 nc = 0;
  coltl(2, ct, nc);
  EXPECT_EQ(std::string(ct.c, nc), "AO1991.Aug");
  EXPECT_EQ(cmdl.coltyp(2), PRGTAA);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(otlwk.tstpt(k, tx), 0);
  EXPECT_EQ(otlwk.ttst(tx, 1), 0.0);
  // The outlier's robust t is that of the pass that added it.
  const double want0 = (y[t0 - 1] - m1) / std::sqrt(1.0 - 1.0 / np) / s1;
  EXPECT_NEAR(otlwk.ttst(t0, 1), want0, 1e-10 * want0);
  // The other dates hold the second pass, with the outlier in the model.
  for (int t : {3, 14, 29, 48}) {
    const double want = (y[t - 1] - m2) / std::sqrt(1.0 - 1.0 / (np - 1.0)) / s2;
    EXPECT_NEAR(otlwk.ttst(t, 1), want, 1e-10) << t;
  }
  // The model is the regression's own least squares with the outlier: the
  // constant is the mean of the other rows and the outlier takes the rest.
  EXPECT_NEAR(cmdldt.b(1), m2, 1e-12);
  EXPECT_NEAR(cmdldt.b(2), y[t0 - 1] - m2, 1e-12);
  EXPECT_NEAR(res(t0), 0.0, 1e-12);
  // The critical values are the caller's again.
  EXPECT_EQ(cv(1), 3.0);
}

}  // namespace
}  // namespace tvka
