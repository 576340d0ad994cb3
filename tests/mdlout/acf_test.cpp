// Sample autocorrelations, partial autocorrelations and the portmanteau
// tests against their textbook formulas, worked here on short synthetic
// residual vectors; the printed tables, plots, saved files, log blocks and
// keys of the residual checks.
#include "mdlout/acf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/log.h"
#include "tests/mdlout/rptfix.h"

namespace tvka {
namespace {

using namespace rpttest;

// A reproducible series with some autocorrelation: an AR(1) of coefficient
// 0.5 driven by uniform noise.
dvec series(int n, unsigned long long seed = 7) {
  // The unsigned multiplication wraps, which keeps the sequence reproducible. Twenty bits of the
  // seed divided by 2^20 and shifted by 0.5 give u in [-0.5, 0.5). The added 0.1 moves the mean
  // away from zero, so a mean left in the sums would show.
  dvec x(n);
  double prev = 0.0;
  for (int t = 0; t < n; ++t) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double u = static_cast<double>((seed >> 11) & 0xFFFFF) / 1048576.0 - 0.5;
    prev = 0.5 * prev + u;
    x[t] = prev + 0.1;
  }
  return x;
}

// The textbook quantities, worked independently of the code under test.
struct acfref {
  // Entry k - 1 of each vector belongs to lag k, while the vectors of the code under test count
  // from 1.
  dvec r, se, lb, bp;
};
acfref textbook(const dvec& x, int nlag) {
  const int n = static_cast<int>(x.size());
  double m = 0.0;
  for (double v : x) m += v;
  m /= n;
  double c0 = 0.0;
  for (double v : x) c0 += (v - m) * (v - m);
  c0 /= n;
  acfref a;
  double sr = 0.0, lb = 0.0, bp = 0.0;
  for (int k = 1; k <= nlag; ++k) {
    double c = 0.0;
    for (int t = 0; t + k < n; ++t) c += (x[t + k] - m) * (x[t] - m);
    // The lagged sum has n - k terms but is divided by n, as c0 is. This keeps the autocorrelation
    // matrix positive definite, which pacfyw needs for its elimination.
    const double r = c / n / c0;
    // The standard error goes in before sr takes up this lag, so lag k rests on lags 1 to k - 1
    // and lag 1 gets sqrt(1/n).
    a.se.push_back(std::sqrt((1.0 + 2.0 * sr) / n));
    sr += r * r;
    a.r.push_back(r);
    // Both sums run on over the lags, so entry k is the test of lags 1 to k together. Ljung-Box
    // weights each square by 1/(n - k), Box-Pierce weights them equally.
    lb += r * r / (n - k);
    bp += r * r;
    a.lb.push_back(n * (n + 2.0) * lb);
    a.bp.push_back(n * bp);
  }
  return a;
}

// P(chi-square with df degrees of freedom > q): the regularized upper
// incomplete gamma Q(df/2, q/2), by its series below a + 1 and its
// continued fraction above (Numerical Recipes' gammq).
double chiup(double q, int df) {
  const double a = df / 2.0, x = q / 2.0;
  if (x <= 0.0) return 1.0;
  const double lg = a * std::log(x) - x - std::lgamma(a);
  if (x < a + 1.0) {
    // Each term is the previous one times x / (a + n). The series gives the lower tail, hence the
    // complement on return.
    double ap = a, sum = 1.0 / a, del = sum;
    for (int n = 1; n < 1000; ++n) {
      ap += 1.0;
      del *= x / ap;
      sum += del;
      if (std::fabs(del) < std::fabs(sum) * 1e-16) break;
    }
    return 1.0 - sum * std::exp(lg);
  }
  // The fraction is evaluated by Lentz's method: c starts at a huge value in place of infinity,
  // and h gathers the ratios until one is 1 to rounding. The floors of 1e-300 keep a vanishing c
  // or d from causing a division by zero.
  double b = x + 1.0 - a, c = 1e300, d = 1.0 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < 1e-300) d = 1e-300;
    c = b + an / c;
    if (std::fabs(c) < 1e-300) c = 1e-300;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1.0) < 1e-16) break;
  }
  return std::exp(lg) * h;
}

// The partial autocorrelation of lag k: the last coefficient of the
// Yule-Walker system of order k, solved by Gaussian elimination.
double pacfyw(const dvec& r, int k) {
  // Each row carries its right-hand side in the extra column k. The matrix element for i and j is
  // the autocorrelation of lag |i - j|, stored at index |i - j| - 1; the diagonal is lag 0 and
  // therefore 1.
  std::vector<dvec> a(k, dvec(k + 1));
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) a[i][j] = i == j ? 1.0 : r[std::abs(i - j) - 1];
    a[i][k] = r[i];
  }
  // No rows are exchanged: the pivots stay positive because the matrix is positive definite for
  // autocorrelations of a series with variance.
  for (int i = 0; i < k; ++i)
    for (int q = i + 1; q < k; ++q) {
      const double f = a[q][i] / a[i][i];
      for (int j = i; j <= k; ++j) a[q][j] -= f * a[i][j];
    }
  dvec s(k);
  for (int i = k - 1; i >= 0; --i) {
    double v = a[i][k];
    for (int j = i + 1; j < k; ++j) v -= a[i][j] * s[j];
    s[i] = v / a[i][i];
  }
  return s[k - 1];
}

// x into a residual vector of the report's size.
farr<double, 1, parmrw> vec(const dvec& x) {
  // The result counts from 1 and is zero past the end of x, which must not hold more than parmrw
  // values.
  farr<double, 1, parmrw> v{};
  for (size_t t = 0; t < x.size(); ++t) v(static_cast<int>(t) + 1) = x[t];
  return v;
}

class Acf : public Report {
 protected:
  acfvec r{}, se{};
  // n values, one fixed and two free MA coefficients (np = 2) unless said
  void model(int nfree = 2) {
    newmdl();
    mdltest::arima(0, 0, nfree, 0, 0, 0, 12);
    // A nonzero variance gets prtacf and pracf2 past their notes on a model without variance; the
    // test of those notes sets it to 0 after calling this.
    cmdldt.var = 1.0;
  }
};

TEST_F(Acf, AgainstTheTextbookFormulas) {
  const dvec x = series(30);
  const auto v = vec(x);
  const acfref ref = textbook(x, 8);
  // false selects Ljung-Box and true Box-Pierce. The order matters: the global autoq keeps the
  // last call's results, so the check after the loop sees Box-Pierce.
  for (bool lbp : {false, true}) {
    i32 nlag = 8;
    acf(v.view(), 30, r, se, nlag, 2, 12, lbp, true, false);
    ASSERT_EQ(nlag, 8);
    double c0 = 0.0, mean = 0.0;
    for (double t : x) mean += t / 30;
    for (double t : x) c0 += (t - mean) * (t - mean) / 30;
    EXPECT_NEAR(autoq.acfc0, c0, 1e-15);
    for (int k = 1; k <= 8; ++k) {
      EXPECT_NEAR(r(k), ref.r[k - 1], 1e-13) << k;
      EXPECT_NEAR(se(k), ref.se[k - 1], 1e-14) << k;
      const double q = lbp ? ref.bp[k - 1] : ref.lb[k - 1];
      // The tolerance is scaled by q because the statistic grows with the lags.
      EXPECT_NEAR(autoq.acfq(k), q, 1e-11 * q) << k;
      // the degrees of freedom leave out the two estimated coefficients
      EXPECT_EQ(autoq.acfdf(k), k > 2 ? k - 2 : 0) << k;
      // Without degrees of freedom the p-value is stored as 0 and not worked out, so chiup is
      // called from lag 3 on, with k - 2 = 1 degree of freedom there.
      if (k <= 2)
        EXPECT_EQ(autoq.acfpv(k), 0.0);
      else
        EXPECT_NEAR(autoq.acfpv(k), chiup(q, k - 2), 1e-9) << k;
    }
  }
  // Ljung-Box at lag 1 is n (n + 2) r(1)^2 / (n - 1), Box-Pierce n r(1)^2.
  EXPECT_NEAR(autoq.acfq(1), 30 * r(1) * r(1), 1e-12);
}

TEST_F(Acf, PartialAutocorrelationsAgainstYuleWalker) {
  const dvec x = series(60, 11);
  const auto v = vec(x);
  i32 nlag = 10;
  acf(v.view(), 60, r, se, nlag, 0, 12, false, true, false);
  dvec rv;
  // pacf reads the autocorrelations from r and overwrites them with the partial ones, so they are
  // copied first for the Yule-Walker check. It replaces se as well, with 1/sqrt(n) at each lag.
  for (int k = 1; k <= 10; ++k) rv.push_back(r(k));
  pacf(60, 12, r, se, nlag, false);
  // At lag 1 there is nothing in between to remove, so the partial autocorrelation equals the
  // plain one.
  EXPECT_NEAR(r(1), rv[0], 1e-15);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(r(k), pacfyw(rv, k), 1e-12) << k;
    EXPECT_DOUBLE_EQ(se(k), 1.0 / std::sqrt(60.0));
  }
}

TEST_F(Acf, LagCounts) {
  const auto v = vec(series(200));
  struct cs {
    i32 n, s, nlag, want;
  } cases[] = {
      {100, 12, 0, 25},     // int(0.25 n + 0.99), below 3 s
      {200, 12, 0, 36},     // 3 s
      {100, 12, 500, 99},   // never past n - 1
      {40, 4, 0, 10},       // quarterly: int(10.99)
      {3, 12, 0, 1},        // int(1.74), n - 1 = 2
      {1, 12, 0, 0},        // a single value has no lag
  };
  for (const cs& c : cases) {
    // nlag goes in as the request and comes back as the number used. Zero asks for the default, so
    // each case needs a fresh copy.
    i32 nlag = c.nlag;
    acf(v.view(), c.n, r, se, nlag, 0, c.s, false, true, false);
    EXPECT_EQ(nlag, c.want) << c.n << " " << c.nlag;
  }
  // never past the 210 lags of the result vectors
  const auto w = vec(series(800));
  // The request of 400 is below n - 1 = 799, so the size of the result vectors is the limit that
  // applies.
  i32 nlag = 400;
  acf(w.view(), 800, r, se, nlag, 0, 12, false, true, false);
  EXPECT_EQ(nlag, 210);
}

TEST_F(Acf, SeriesWithoutVariance) {
  farr<double, 1, parmrw> v{};
  for (int t = 1; t <= 50; ++t) v(t) = 3.5;
  // These values differ from what is expected afterwards or mark what must stay: acfpv has to be
  // overwritten with -999 over its whole length, while r(1) must keep its 0.25.
  autoq.acfpv.fill(0.5);
  r(1) = 0.25;
  i32 nlag = 5;
  acf(v.view(), 50, r, se, nlag, 0, 12, false, true, true);
  EXPECT_EQ(autoq.acfc0, 0.0);
  for (int k = 1; k <= pacflg; ++k) ASSERT_EQ(autoq.acfpv(k), -999.0);
  EXPECT_EQ(r(1), 0.25);  // left as it was
  EXPECT_EQ(out(), "");   // no table
  EXPECT_EQ(err(), "  \n NOTE:  Can't calculate an ACF for a model with no variance\n");
}

TEST_F(Acf, PrintedTableInBlocksOfThePeriod) {
  const dvec x = series(40, 3);
  const auto v = vec(x);
  i32 nlag = 6;
  acf(v.view(), 40, r, se, nlag, 1, 4, false, true, true);
  const acfref ref = textbook(x, 6);
  auto row = [&](const char* lab, int k0, int k1, auto val) {
    std::string s = lab;
    for (int k = k0; k <= k1; ++k) s += val(k);
    return s;
  };
  auto num = [](double y, int d) { return fx(y, 6, d); };
  auto in6 = [](int k) { return fx(k, 6, 0); };
  lines want;
  // Six lags at period 4 print as a full block of lags 1 to 4 and a short one of 5 and 6. Each
  // block opens with an empty line and repeats the row labels.
  for (auto [k0, k1] : {std::pair{1, 4}, std::pair{5, 6}}) {
    want.push_back("");
    want.push_back(row("  Lag ", k0, k1, [&](int k) { return in6(k); }));
    want.push_back(row("  ACF ", k0, k1, [&](int k) { return num(ref.r[k - 1], 2); }));
    want.push_back(row("  SE  ", k0, k1, [&](int k) { return num(ref.se[k - 1], 2); }));
    want.push_back(row("  Q   ", k0, k1, [&](int k) { return num(ref.lb[k - 1], 2); }));
    // One estimated coefficient is passed in, so the degrees of freedom are k - 1, and lag 1
    // prints a P of 0.
    want.push_back(row("  DF  ", k0, k1, [&](int k) { return in6(k - 1); }));
    want.push_back(row("  P   ", k0, k1, [&](int k) {
      return num(k == 1 ? 0.0 : chiup(ref.lb[k - 1], k - 1), 3);
    }));
  }
  EXPECT_EQ(outl(), want);
}

TEST_F(Acf, ResidualCheckTableWithItsHeadingAndExplanation) {
  model(2);
  ctbllg.prttab(73) = true;
  const dvec x = series(144, 5);
  const auto v = vec(x);
  i32 nlag = 0;
  prtacf(72, 144, v.view(), 144, nlag, false, false, notset, notset);
  EXPECT_EQ(nlag, 24);  // 2 s
  const lines l = outl();
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(l[0], "  Sample Autocorrelations of the Residuals with the Ljung-Box diagnostic.");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], "  Lag      1     2     3     4     5     6     7     8     9    10    11    12");
  EXPECT_EQ(l[9], "  Lag     13    14    15    16    17    18    19    20    21    22    23    24");
  EXPECT_EQ(l[13].substr(0, 6), "  DF  ");
  EXPECT_EQ(l[6].substr(0, 18), "  DF       0     0");  // two estimated coefficients
  EXPECT_EQ(l[7].substr(0, 18), "  P    0.000 0.000");
  EXPECT_EQ(l[15], "");
  EXPECT_EQ(l[16],
            "  The P-values approximate the probability of observing a Q-value at least");
  EXPECT_EQ(l[18], "  values of P, customarily those below 0.05, indicate model inadequacy.");
  // Box-Pierce names itself in the heading
  cmdl.qtype = 1;
  // nlag still holds the 24 of the first call; zero asks for the default again.
  nlag = 0;
  prtacf(72, 144, v.view(), 144, nlag, false, false, notset, notset);
  EXPECT_TRUE(contains(out(), "  Sample Autocorrelations of the Residuals with the Box-Pierce diagnostic."));
}

TEST_F(Acf, HeadingsOfTheIdentificationTables) {
  newmdl();
  struct cs {
    i32 nreg;
    double lam;
    i32 prsta, d, bd, kind;
    const char* want;
    const char* diff;
  } cases[] = {
      {0, 1.0, 0, 0, 0, 2, "  Sample Autocorrelations of the Series with the Ljung-Box diagnostic.",
       "  Differencing:  none"},
      {0, 0.0, 0, 1, 0, 1, "  Sample Partial Autocorrelations of the Series (Transformed)",
       "  Differencing:  Nonseasonal Order=1"},
      {0, 0.0, 1, 0, 1, 4, "  Sample Autocorrelations of the Series (Transformed, Preadjusted)",
       "  Differencing:  Seasonal Order=1"},
      {0, 0.5, 1, 1, 1, 4, "  Sample Autocorrelations of the Series (Preadjusted)",
       "  Differencing:  Nonseasonal Order=1, Seasonal Order=1"},
      {2, 0.0, 1, 2, 1, 1, "  Sample Partial Autocorrelations of the Regression Residuals",
       "  Differencing:  Nonseasonal Order=2, Seasonal Order=1"},
  };
  for (const cs& c : cases) {
    cmdl.nreg = c.nreg;
    armalm.lam = c.lam;
    pradj.prsta = c.prsta;
    acfhdr(units.unout, c.d, c.bd, c.kind);
  }
  // With both orders notset no differencing line is written, so each of these calls adds a single
  // line. Kind 3 names the diagnostic, kind 5 does not.
  acfhdr(units.unout, notset, notset, 3);
  acfhdr(units.unout, notset, notset, 5);
  lines want;
  for (const cs& c : cases) {
    want.push_back(c.want);
    want.push_back(c.diff);
  }
  want.push_back("  Sample Autocorrelations of the Squared Residuals with the Ljung-Box diagnostic.");
  want.push_back("  Sample Autocorrelations of the Squared Residuals");
  EXPECT_EQ(outl(), want);
}

TEST_F(Acf, PlotPositions) {
  acfvec rv{}, sv{};
  rv(1) = 0.0;
  rv(2) = -1.0;
  rv(3) = 0.4;
  rv(4) = 1.0;  // exactly 1 is drawn at the edge
  // The limits are drawn at two standard errors, here 0.2 on either side of zero.
  for (int k = 1; k <= 4; ++k) sv(k) = 0.1;
  corplt(rv, sv, 4, 4);
  const lines l = outl();
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], std::string(17, ' ') + "-1.0 -0.8 -0.6 -0.4 -0.2  0.0  0.2  0.4  0.6  0.8  1.0");
  EXPECT_EQ(l[1], std::string(17, ' ') + "  +----+----+----+----+----+----+----+----+----+----+");
  // limits at round((0.2 + 1)/0.04) + 1 = 31 and 52 - 31 = 21
  auto plot = [](int lag, std::string p, double v) {
    return std::string(10, ' ') + fx(lag, 3, 0) + std::string(6, ' ') + p + fx(v, 6, 3);
  };
  std::string p1(51, ' ');
  // The 51 plot columns cover -1 to 1 in steps of 0.04, with zero at column 26. String indices are
  // one less than columns, so 20 and 30 are the limits at columns 21 and 31, and 25 is the axis.
  p1[20] = '.';
  p1[30] = '.';
  p1[25] = '|';
  EXPECT_EQ(l[2], plot(1, p1, 0.0));
  std::string p2(51, ' ');
  // The bar of -1 fills columns 1 to 25 and covers the lower limit; the upper one at column 31
  // stays visible.
  for (int c = 1; c <= 25; ++c) p2[c - 1] = 'X';
  p2[20] = 'X';
  p2[30] = '.';
  p2[25] = '|';
  EXPECT_EQ(l[3], plot(2, p2, -1.0));
  std::string p3(51, ' ');
  // The bar ends at column 36, past the upper limit at 31, so that dot disappears under it.
  for (int c = 26; c <= 36; ++c) p3[c - 1] = 'X';  // int(1.4 / 0.04 + 0.5) + 1 = 36
  p3[20] = '.';
  p3[25] = '|';
  EXPECT_EQ(l[4], plot(3, p3, 0.4));
  // lag 4 is seasonal: the dashes beyond the limits, the bar to the edge,
  // three blanks before its start (blanked, as 3 < 26 < 21 fails: none)
  std::string p4(51, ' ');
  // The dashes stand on even columns, 2 to 18 and 34 to 48. The bar is laid over them afterwards,
  // so just those on the left remain.
  for (int c = 2; c <= 49; c += 2)
    if (c < 21 - 2 || c > 31 + 2) p4[c - 1] = '-';
  p4[20] = '.';
  for (int c = 26; c <= 51; ++c) p4[c - 1] = 'X';
  p4[25] = '|';
  EXPECT_EQ(l[5], plot(4, p4, 1.0));
  EXPECT_EQ(l[6], "  ");
}

TEST_F(Acf, PlotOfAValueAboveOneStopsTheRun) {
  acfvec rv{}, sv{};
  // The value is barely past 1, where PlotPositions still draws exactly 1. corplt reports the
  // error, sets the global fcnerr and throws.
  rv(1) = 1.0000001;
  sv(1) = 0.1;
  EXPECT_THROW(corplt(rv, sv, 1, 12), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_TRUE(contains(err(), " ERROR: Sample ACF or PACF computations produced values greater than one"
                         " in norm.\n"));
}

TEST_F(Acf, SavedTables) {
  model(1);
  const dvec x = series(50, 9);
  const auto v = vec(x);
  i32 nlag = 3;
  acf(v.view(), 50, r, se, nlag, 1, 12, false, true, false);
  ASSERT_TRUE(uopen(47, (dir + "/t.acf").c_str(), -1, 'w'));
  savacf(47, 73, r, se, 3, notset, notset);
  cmdl.qtype = 1;
  savacf(47, 34, r, se, 3, 1, 0);
  savacf(47, 36, r, se, 3, 0, 1);
  uclose(47);
  const lines l = split(slurp(dir + "/t.acf"));
  const std::string d23(23, '-');
  EXPECT_EQ(l[0], "Lag\tSample_ACF\tSE_of_ACF\tLjung-Box_Q\tdf_of_Q\tP-value");
  EXPECT_EQ(l[1], "---\t" + d23 + "\t" + d23 + "\t" + d23 + "\t---\t" + d23);
  char b[32];
  i32 pos = 1;
  dtoc(r(1), b, 22, pos);
  // The 26 characters are the two-digit lag, a tab, the 22 characters of the number and another
  // tab.
  EXPECT_EQ(l[2].substr(0, 26), "01\t" + std::string(b, 22) + "\t");
  EXPECT_EQ(split(l[2], '\t').size(), 6u);
  // One estimated coefficient leaves 0 degrees of freedom at lag 1 and 1 at lag 2.
  EXPECT_EQ(split(l[2], '\t')[4], "00");
  EXPECT_EQ(split(l[3], '\t')[4], "01");
  EXPECT_EQ(l[5], "$diff= 1");
  EXPECT_EQ(l[6], "$sdiff= 0");
  EXPECT_EQ(l[7], "Lag\tSample_ACF\tSE_of_ACF\tBox-Pierce_Q\tdf_of_Q\tP-value");
  EXPECT_EQ(l[12], "$diff= 0");
  EXPECT_EQ(l[13], "$sdiff= 1");
  EXPECT_EQ(l[14], "Lag\tSample_PACF\tS.E._of_PACF");
  EXPECT_EQ(l[15], "---\t" + d23 + "\t" + d23);
  EXPECT_EQ(split(l[16], '\t').size(), 3u);
}

TEST_F(Acf, SquaredResidualsOnlyBeyondTenYears) {
  model(0);
  ctbllg.prttab(77) = true;
  ctbllg.savtab(77) = true;
  const dvec x = series(121, 21);
  const auto v = vec(x);
  i32 nlag = 0;
  // Ten years of monthly data are 120 values, which are still refused, with the note in the output
  // and the error file; 121 go through.
  pracf2(120, v.view(), 120, nlag, false);
  EXPECT_FALSE(exists("ac2"));
  EXPECT_TRUE(contains(out(), " NOTE: Tavisk will not compute the ACF of the squared residuals for\n"
                         "       a set of residuals that is less than ten years long.\n"));
  EXPECT_TRUE(contains(err(), " NOTE: Tavisk will not compute the ACF of the squared residuals for\n"));
  nlag = 0;
  pracf2(121, v.view(), 121, nlag, false);
  EXPECT_EQ(nlag, 12);
  // the ACF of the squared residuals less their mean
  dvec sq;
  // textbook takes the mean off the squares itself, so they are passed as they are.
  for (double t : x) sq.push_back(t * t);
  const acfref ref = textbook(sq, 12);
  const lines s = split(saved("ac2"));
  ASSERT_EQ(s.size(), 14u);
  EXPECT_EQ(s[0], "Lag\tSample_ACF2\tSE_of_ACF2\tLjung-Box_Q\tdf_of_Q\tP-value");
  for (int k = 1; k <= 12; ++k) {
    const std::vector<std::string> f = split(s[k + 1], '\t');
    ASSERT_EQ(f.size(), 6u);
    EXPECT_NEAR(std::stod(f[1]), ref.r[k - 1], 1e-13) << k;
    EXPECT_NEAR(std::stod(f[3]), ref.lb[k - 1], 1e-10 * ref.lb[k - 1]) << k;
  }
  EXPECT_TRUE(contains(out(), "  Sample Autocorrelations of the Squared Residuals with the Ljung-Box"
                         " diagnostic.\n"));
  EXPECT_TRUE(contains(out(), "  dependable than usual.\n"));
  // annual data: ten lags
  cmdl.sp = 1;
  nlag = 0;
  pracf2(121, v.view(), 121, nlag, false);
  EXPECT_EQ(nlag, 10);
}

TEST_F(Acf, NoVarianceNotesOfTheChecks) {
  model(0);
  // Only the model's variance is zero; the residuals themselves vary. The notes therefore come
  // from the check of cmdldt.var, and nothing is printed although both tables are switched on.
  cmdldt.var = 0.0;
  ctbllg.prttab(73) = true;
  ctbllg.prttab(77) = true;
  const auto v = vec(series(150));
  i32 nlag = 0;
  prtacf(72, 150, v.view(), 150, nlag, false, true, notset, notset);
  pracf2(150, v.view(), 150, nlag, false);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(),
            "  \n NOTE: Can't calculate an ACF for a model with no variance.\n"
            "  \n NOTE: Can't calculate an ACF of the squared residuals for a model with no"
            " variance.\n");
}

TEST_F(Acf, SignificanceSummariesInTheLogAndTheKeys) {
  model(1);
  csvllg.svltab(17) = true;
  csvllg.svltab(18) = true;
  // a strongly autocorrelated series: every lag significant
  dvec x(60);
  for (int t = 0; t < 60; ++t) x[t] = std::sin(t * 0.3) + 0.01 * (t % 3);
  const auto v = vec(x);
  i32 nlag = 0;
  acfdgn(60, v.view(), 60, nlag, 4, true);
  EXPECT_EQ(nlag, 15);  // min(2 s, n div 4)
  const acfref ref = textbook(x, 4);
  // Four Q lags are asked for and lags 2 to 4 count as significant. The expected p-values use k -
  // 1 degrees of freedom because the model has one free coefficient.
  EXPECT_EQ(key("nlbq"), "  3");  // lag 1 has no degrees of freedom
  EXPECT_EQ(key("lbq$02"), fx(ref.lb[1], 7, 3) + "     " + "  1" + "     " +
                               fx(chiup(ref.lb[1], 1), 5, 3));
  EXPECT_EQ(key("lbq$01"), "");
  EXPECT_EQ(key("nbpq"), "  3");
  EXPECT_EQ(key("bpq$04"), fx(ref.bp[3], 7, 3) + "     " + "  3" + "     " +
                               fx(chiup(ref.bp[3], 3), 5, 3));
  EXPECT_EQ(key("acflimit"), " 1.6000");
  // The third number of the key is the autocorrelation over its standard error, the ratio that is
  // held against acflimit.
  const double t1 = ref.r[0] / ref.se[0];
  EXPECT_EQ(key("sigacf$01"),
            fx(ref.r[0], 7, 4) + "     " + fx(ref.se[0], 7, 4) + "   " + fx(t1, 7, 4));
  EXPECT_FALSE(key("nsigacf").empty());
  EXPECT_FALSE(key("nsigpacf").empty());
  EXPECT_TRUE(contains(dgn(), "sigpacf$01: "));
  const std::string lg = log();
  EXPECT_TRUE(contains(lg, "     Summary of Significant Ljung-Box Q:\n"
                      "     Lag        Q         DF       PV\n"
                      "     ---     -------     ---     -----\n"
                      "       2     " +
                          fx(ref.lb[1], 7, 3) + "       1     " + fx(chiup(ref.lb[1], 1), 5, 3) +
                          "\n"))
      << lg;
  EXPECT_TRUE(contains(lg, "     Summary of Significant Box-Pierce Q:\n"));
  // autoq ends with the Box-Pierce results
  EXPECT_NEAR(autoq.acfq(1), ref.bp[0], 1e-12);
}

TEST_F(Acf, NoSignificantQsAndTheCountsAtTheLimit) {
  model(0);
  csvllg.svltab(17) = true;
  const dvec x = series(100, 1234);
  const auto v = vec(x);
  i32 nlag = 0;
  // a limit just above |r/se| of lag 1, then just below it
  const acfref ref = textbook(x, 1);
  // A relative margin of 1e-9 puts the limit on either side of the ratio, wide enough for rounding
  // differences between textbook and the code under test.
  cmdl.acflimit = std::fabs(ref.r[0] / ref.se[0]) * (1 + 1e-9);
  acfdgn(100, v.view(), 100, nlag, 1, true);
  EXPECT_EQ(key("nsigacf"), "  0");
  cmdl.acflimit = std::fabs(ref.r[0] / ref.se[0]) * (1 - 1e-9);
  nlag = 0;
  acfdgn(100, v.view(), 100, nlag, 1, true);
  EXPECT_TRUE(contains(dgn(), "nsigacf:   1\n"));
  // Whether lag 1 is significant depends on the generated series, so the expected text follows
  // from the reference p-value with one degree of freedom and the 0.05 level.
  const bool sig = chiup(ref.lb[0], 1) < 0.05;
  EXPECT_EQ(contains(log(), "     No significant Ljung-Box Qs\n"), !sig);
}

TEST_F(Acf, NumberOfFreeCoefficients) {
  newmdl();
  mdltest::arima(1, 1, 1, 0, 1, 1);
  // The differencing orders do not count: one AR, one MA and one seasonal MA coefficient make 3.
  // Holding a coefficient fixed takes it out of the count.
  EXPECT_EQ(acfnp(), 3);
  mdltest::setfac(5, {0.5}, true);  // the seasonal MA held fixed
  EXPECT_EQ(acfnp(), 2);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

using namespace rpttest;

// Residuals whose squares are all equal: the squared-residual ACF has no
// variance; its note, and no table or file of values it did not compute.
TEST_F(Report, SquaredResidualsWithoutVariance) {
  newmdl();
  cmdldt.var = 1.0;
  ctbllg.prttab(77) = true;
  ctbllg.savtab(77) = true;
  farr<double, 1, parmrw> v{};
  // The values alternate between 0.5 and -0.5, so each square is 0.25 and nothing is left after
  // the mean is removed. The model variance of 1 passes the first check, and the note comes from
  // the ACF computation itself.
  for (int t = 1; t <= 150; ++t) v(t) = t % 2 ? 0.5 : -0.5;
  i32 nlag = 0;
  pracf2(150, v.view(), 150, nlag, false);
  EXPECT_FALSE(exists("ac2"));
  EXPECT_TRUE(contains(err(), "NOTE:  Can't calculate an ACF for a model with no variance"));
  EXPECT_FALSE(contains(out(), "  Lag "));
}

// In graphics mode the ACF and PACF files are written to the graphics
// directory whether or not they are saved.
TEST_F(Report, GraphicsCopiesOfTheResidualChecks) {
  newmdl();
  cmdldt.var = 1.0;
  farr<double, 1, parmrw> v{};
  for (int t = 1; t <= 100; ++t) v(t) = std::sin(t * 0.7) + 0.1 * (t % 5);
  i32 nlag = 0;
  prtacf(72, 100, v.view(), 100, nlag, true, false, notset, notset);
  EXPECT_FALSE(exists("acf"));
  EXPECT_FALSE(exists("pcf"));
  const lines a = split(graf("acf")), p = split(graf("pcf"));
  // A heading, a rule and the default 24 lags make 26 lines in each of the two files.
  ASSERT_EQ(a.size(), 26u);
  EXPECT_EQ(a[0], "Lag\tSample_ACF\tSE_of_ACF\tLjung-Box_Q\tdf_of_Q\tP-value");
  ASSERT_EQ(p.size(), 26u);
  EXPECT_EQ(p[0], "Lag\tSample_PACF\tS.E._of_PACF");
}

}  // namespace
}  // namespace tvka
