// The identification output: the differencing filter and the largest
// order, the regression on the differenced series, the four ACF and PACF
// reports of diff = (0, 1), sdiff = (0, 1) in their order, and the checks
// of the span against the orders.
#include "mdlout/idmdl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mdlout/acf.h"
#include "tests/mdlout/rptfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using namespace rpttest;

TEST(Idmdl, DifferencingFilter) {
  farr<double, 1, 10> x{{1, 4, 9, 16, 25}};
  i32 n = 0;
  difflt(5, 1, 2, 0, 12, x.view(), n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x(1), 2.0);
  EXPECT_EQ(x(2), 2.0);
  EXPECT_EQ(x(3), 2.0);
  // two columns, one seasonal difference at period 2
  farr<double, 1, 10> y{{1, 10, 2, 20, 4, 40, 8, 80}};
  difflt(4, 2, 0, 1, 2, y.view(), n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(y(1), 3.0);
  EXPECT_EQ(y(2), 30.0);
  EXPECT_EQ(y(3), 6.0);
  EXPECT_EQ(y(4), 60.0);
  // orders below 1 apply no pass
  difflt(4, 2, 0, -1, 2, y.view(), n);
  EXPECT_EQ(n, 4);
}

TEST(Idmdl, LargestOrder) {
  farr<i32, 1, 3> a{{0, -2, 2}};
  i32 k = -1, v = -1;
  maxidx(a.view(), 3, k, v);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(v, 2);
  k = -1;
  v = 7;
  maxidx(a.view(), 0, k, v);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(v, 7);
}

class Ident : public Report {
 protected:
  farr<i32, 1, 6> ord{};
  // The logged airline passengers in [X:y], with a constant when asked.
  void series(int n, bool lconst) {
    newmdl();
    if (lconst) group("Constant", PRGTCN, {"Constant"});
    dvec y = mdltest::logs(mdltest::airpass());
    y.resize(n);
    mdltest::loadxy(y, lconst ? std::vector<dvec>(n, dvec{1.0}) : std::vector<dvec>{});
    spnset(cmdldt.begspn, idate{{1949, 1}});
    // as the stage has them while it runs the identification
    armaid.nddiff = 2;
    armaid.nsdiff = 2;
  }
};

TEST_F(Ident, FourReportsInTheirOrderWithTheConstant) {
  series(144, true);
  ctbllg.prttab(38) = true;
  ctbllg.savtab(34) = true;
  ctbllg.prttab(34) = true;
  ord = farr<i32, 1, 6>{{0, 1, 0, 0, 1, 0}};
  idmdl(ord, 2, 2, 36, false);
  ASSERT_FALSE(fcnerr);
  // the regression on the series differenced at lags 1 and 12: with the
  // constant's column replaced by ones, the mean of the differenced series
  const dvec y = mdltest::logs(mdltest::airpass());
  double mean = 0.0;
  for (int t = 13; t < 144; ++t) mean += (y[t] - y[t - 1]) - (y[t - 12] - y[t - 13]);
  mean /= 131;
  const std::string o = out();
  EXPECT_TRUE(contains(o, " WARNING: For calculating the ACF's and PACF's requested from the identify\n"
                     "          spec, a sample mean adjustment has been used in place of the\n"
                     "          effect of the constant regressor specified in the regression spec.\n"))
      << o;
  EXPECT_TRUE(contains(err(), " WARNING: For calculating the ACF's and PACF's requested from the"));
  EXPECT_TRUE(contains(o, " Regression Model\n"));
  // the value form
  EXPECT_TRUE(contains(o, "   Variable" + std::string(24, ' ') + "Value\n")) << o;
  EXPECT_TRUE(contains(o, "   Constant" + std::string(15, ' ') + fx(mean, 14, 4) + "\n")) << o;
  EXPECT_FALSE(contains(o, "ARIMA Model"));
  // the adjusted series keeps its mean
  EXPECT_EQ(cmdldt.b(1), 0.0);
  double ss = 0.0;
  for (double v : y) ss += v * v;
  EXPECT_NEAR(cmdldt.var, ss / 144, 1e-12);
  // four reports: (0, 0), (0, 1), (1, 0), (1, 1)
  const lines l = outl();
  const std::string h = "  Sample Autocorrelations of the Regression Residuals with the Ljung-Box "
                        "diagnostic.";
  int at = 0;
  for (const char* d : {"  Differencing:  none", "  Differencing:  Seasonal Order=1",
                        "  Differencing:  Nonseasonal Order=1",
                        "  Differencing:  Nonseasonal Order=1, Seasonal Order=1"}) {
    at = find(l, h, at);
    ASSERT_GE(at, 0) << d;
    EXPECT_EQ(l[at + 1], d);
    ++at;
  }
  const lines s = split(saved("iac"));
  const char* hd[4][2] = {
      {"$diff= 0", "$sdiff= 0"}, {"$diff= 0", "$sdiff= 1"}, {"$diff= 1", "$sdiff= 0"},
      {"$diff= 1", "$sdiff= 1"}};
  int k = 0;
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(s[k], hd[b][0]);
    EXPECT_EQ(s[k + 1], hd[b][1]);
    k += 4 + 36;
  }
  EXPECT_EQ(static_cast<int>(s.size()), 4 * 40);
  // the last block: the ACF of the series differenced at lags 1 and 12
  dvec w;
  for (int t = 13; t < 144; ++t) w.push_back((y[t] - y[t - 1]) - (y[t - 12] - y[t - 13]));
  double m = 0.0, c0 = 0.0, c1 = 0.0;
  for (double v : w) m += v / 131;
  for (double v : w) c0 += (v - m) * (v - m);
  for (size_t t = 1; t < w.size(); ++t) c1 += (w[t] - m) * (w[t - 1] - m);
  const std::vector<std::string> f = split(s[3 * 40 + 4], '\t');
  EXPECT_NEAR(std::stod(f[1]), c1 / c0, 1e-13);
}

TEST_F(Ident, WithoutRegressors) {
  series(144, false);
  ctbllg.prttab(38) = true;
  ctbllg.prttab(36) = true;
  ord = farr<i32, 1, 6>{{1, 0, 0, 1, 0, 0}};
  idmdl(ord, 1, 1, 0, false);
  const std::string o = out();
  EXPECT_FALSE(contains(o, "Regression Model"));
  EXPECT_FALSE(contains(o, "WARNING"));
  EXPECT_TRUE(contains(o, "  Sample Partial Autocorrelations of the Series\n"
                     "  Differencing:  Nonseasonal Order=1, Seasonal Order=1\n"))
      << o;
}

TEST_F(Ident, SpanShortForTheLargestOrders) {
  // 40 monthly observations with a regressor: diff 1 and sdiff 3 leave 3
  series(40, true);
  ord = farr<i32, 1, 6>{{1, 0, 0, 3, 0, 0}};
  idmdl(ord, 1, 1, 0, false);
  EXPECT_FALSE(fcnerr);
  // sdiff 4 leaves none: the run stops
  ord(4) = 4;
  EXPECT_THROW(idmdl(ord, 1, 1, 0, false), run_abort);
  EXPECT_TRUE(contains(err(), "  \n ERROR: Not enough data to perform maximum order of differencing\n"
                         "        specified in the diff and sdiff arguments of the identify spec.\n"));
  // and so without regressors: no table is asked of no observation
  fcnerr = false;
  series(40, false);
  ord = farr<i32, 1, 6>{{0, 0, 0, 0, 4, 0}};
  EXPECT_THROW(idmdl(ord, 1, 2, 0, false), run_abort);
}

TEST_F(Ident, SingularRegressionEndsTheRun) {
  // two identical columns
  series(60, false);
  newmdl();
  group("User-defined", PRGTUD, {"x1", "x2"});
  dvec y = mdltest::logs(mdltest::airpass());
  y.resize(60);
  std::vector<dvec> xs;
  for (int t = 0; t < 60; ++t) xs.push_back({t * 1.0, t * 1.0});
  mdltest::loadxy(y, xs);
  ord = farr<i32, 1, 6>{{0, 0, 0, 0, 0, 0}};
  EXPECT_THROW(idmdl(ord, 1, 1, 0, false), run_abort);
  EXPECT_FALSE(cmdldt.lconv);
  EXPECT_EQ(cmdldt.ierr, 3);
  EXPECT_TRUE(contains(out(), " ERROR: Regression matrix singular because of x2.")) << out();
}

}  // namespace
}  // namespace tvka
