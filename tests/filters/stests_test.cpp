// Seasonality tests against their textbook formulas, computed here
// independently of the program's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filters/stests.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "records/stability.h"
#include "tests/util/tmpbase.h"
#include "util/fio.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

// ------------------------------------------------------- textbook references

// Continued fraction of the incomplete beta function (modified Lentz).
double betacf(double a, double b, double x) {
  // Stands in for a denominator that comes out as good as zero, so that 1.0 / d and aa / c below
  // stay finite and the next step can recover.
  const double tiny = 1e-300;
  const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
  double c = 1.0, d = 1.0 - qab * x / qap;
  if (std::fabs(d) < tiny) d = tiny;
  d = 1.0 / d;
  double h = d;
  // Each pass applies two coefficients of the fraction, the even one and then the odd one. c and d
  // carry the ratios of successive numerators and denominators, and h is the running product of d
  // * c.
  for (int m = 1; m <= 500; ++m) {
    const int m2 = 2 * m;
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    // The doubles next to 1.0 lie about 1.1e-16 below and 2.2e-16 above it, so this holds only
    // when the last factor is exactly 1.0. Otherwise the loop runs its 500 passes and h is
    // returned as it stands.
    if (std::fabs(del - 1.0) < 1e-16) break;
  }
  return h;
}

// Regularised incomplete beta I_x(a, b).
double betai(double a, double b, double x) {
  // The two ends are answered first because the logarithms below would be infinite there.
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  const double bt = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                             a * std::log(x) + b * std::log(1.0 - x));
  // The fraction converges quickly only below this bound; above it the symmetry I_x(a, b) = 1 -
  // I_(1-x)(b, a) is used. For F(2, 10) at 4.10, ftail passes a = 5, b = 1, x = 10 / 18.2 = 0.549;
  // the bound is 6 / 8 = 0.75, so the direct form applies and gives 0.549^5, about 0.050.
  if (x < (a + 1.0) / (a + b + 2.0)) return bt * betacf(a, b, x) / a;
  return 1.0 - bt * betacf(b, a, 1.0 - x) / b;
}

// P(chi-square(df) > x) through the series of the lower incomplete gamma.
double chitail(double x, int df) {
  const double a = df / 2.0, z = x / 2.0;
  // The terms are z^n / (a (a + 1) ... (a + n)), each made from the one before. The loop ends once
  // a term is too small to change the sum in double precision.
  double term = 1.0 / a, sum = term;
  for (int n = 1; n < 1000; ++n) {
    term *= z / (a + n);
    sum += term;
    if (term < sum * 1e-17) break;
  }
  // The series gives the lower part, so the tail comes from a subtraction. Its error is therefore
  // absolute, not relative, which is enough for the tolerance of 1e-6 used with it.
  return 1.0 - sum * std::exp(-z + a * std::log(z) - std::lgamma(a));
}

// P(F(d1, d2) > f).
double ftail(double f, int d1, int d2) { return betai(d2 / 2.0, d1 / 2.0, d2 / (d2 + d1 * f)); }

// One-way analysis of variance by groups of position (t - first) mod p.
double anovaf(const std::vector<double>& y, int p) {
  // Needs more values than groups and at least one value in every group; otherwise a group mean or
  // the residual mean square divides by zero.
  const int n = static_cast<int>(y.size());
  std::vector<double> gs(p, 0.0);
  std::vector<int> gn(p, 0);
  double grand = 0.0;
  for (int i = 0; i < n; ++i) {
    // Groups are counted from the first element, not from the calendar. F does not depend on how
    // the groups are labelled, so a range that starts in mid-year gives the same result.
    gs[i % p] += y[i];
    gn[i % p]++;
    grand += y[i];
  }
  grand /= n;
  double ssb = 0.0, ssw = 0.0;
  for (int k = 0; k < p; ++k) {
    const double mk = gs[k] / gn[k];
    ssb += gn[k] * (mk - grand) * (mk - grand);
  }
  for (int i = 0; i < n; ++i) {
    const double mk = gs[i % p] / gn[i % p];
    ssw += (y[i] - mk) * (y[i] - mk);
  }
  // The degrees of freedom are p - 1 and n - p: 60 monthly values give 11 and 48, the pair the
  // callers hand to ftail.
  return (ssb / (p - 1)) / (ssw / (n - p));
}

// A reproducible noise in -0.5 .. 0.5.
struct Lcg {
  unsigned long long s = 12345;
  double next() {
    // Unsigned arithmetic wraps around on overflow, which is the modulus this generator relies on;
    // a signed type would make it undefined.
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits, as many as a double holds exactly, are divided by 2^53. The result is at
    // least -0.5 and always below 0.5.
    return static_cast<double>((s >> 11) & ((1ULL << 53) - 1)) / 9007199254740992.0 - 0.5;
  }
};

// ------------------------------------------------------------------ fixture

class StestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The records are reset first, so the settings that follow are not wiped. Tests that need
    // quarterly data, a multiplicative mode or the wide layout change them in their own body.
    rstall();
    optxin.nper = 12;
    optxin.kmode = mdadd;
    tstint();
    // one pair of files per test: ctest runs the tests side by side
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    out = ::tvka::testing::tmpbase() + "stests_" + name + "_out.txt";
    err = ::tvka::testing::tmpbase() + "stests_" + name + "_err.txt";
    // A fatal assertion in SetUp keeps the test body from running, so no test works with units
    // that did not open.
    ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
    ASSERT_TRUE(uopen(42, err.c_str(), -1, 'w'));
    units.unout = 41;
    units.unerr = 42;
    x.fill(0.0);
  }
  void TearDown() override {
    uclose(41);
    uclose(42);
    units.unout = 0;
    units.unerr = 0;
    std::remove(out.c_str());
    std::remove(err.c_str());
  }
  static std::string slurp(const std::string& path) {
    // The units are still open for writing while the file is read through a second stream, so
    // buffered text has to be flushed first or the tests would miss it.
    uflush();
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string outtext() { return slurp(out); }
  std::string errtext() { return slurp(err); }

  // Seasonal pattern plus noise over positions first .. last.
  void seasonal(int first, int last, double amp, double noise, unsigned long long seed = 7) {
    // A new generator on each call means that the same seed gives the same noise. Only first ..
    // last are written; the other positions of x keep what they had. Position 1 is always the
    // start of the sine, whatever first is, and the noise reaches half of its factor to either
    // side.
    Lcg g;
    g.s = seed;
    for (int t = first; t <= last; ++t)
      x(t) = amp * std::sin(2.0 * 3.141592653589793 * ((t - 1) % optxin.nper) / optxin.nper) +
             noise * g.next();
  }

  srs840 x;
  std::string out, err;
};

// ------------------------------------------------------------------ fvalue

TEST_F(StestsTest, FProbabilityAgainstIncompleteBeta) {
  struct Case {
    double f;
    int d1, d2;
  } cases[] = {
      {1.0, 1, 1},   {2.5, 3, 3},   {0.7, 5, 7},   {3.1, 11, 25},  {1.9, 11, 132},
      {4.0, 2, 10},  {1.3, 4, 9},   {2.2, 3, 12},  {0.4, 12, 6},   {6.5, 1, 40},
      {1.05, 3, 33}, {2.8, 11, 36}, {5.0, 7, 2},   {0.95, 2, 2},   {3.7, 9, 1},
      {1.5, 11, 828}, {2.0, 3, 831}, {1.2, 11, 829}, {30.0, 3, 277},
  };
  for (const Case& c : cases) {
    // fvalue takes a variable that it may rewrite, as the negative case below shows, so it gets a
    // copy. The table value stays available for the reference and for the check that an ordinary
    // argument comes back unchanged.
    double f = c.f;
    EXPECT_NEAR(fvalue(f, c.d1, c.d2), ftail(c.f, c.d1, c.d2), 1e-11)
        << "F(" << c.d1 << "," << c.d2 << ") at " << c.f;
    EXPECT_EQ(f, c.f);
  }
  // 4.10 is the 5 per cent point of F(2, 10)
  double f = 4.10;
  // The tolerance is wide because 4.10 is a percentage point rounded to two decimals.
  EXPECT_NEAR(fvalue(f, 2, 10), 0.05, 5e-4);
  // limits
  f = -1.0;
  // A negative statistic counts as zero: the probability is 1 and the caller's variable is set to
  // 0.
  EXPECT_EQ(fvalue(f, 3, 10), 1.0);
  EXPECT_EQ(f, 0.0);
  f = 95.0;
  // The true tail here is about 1e-7, far above rounding error, so an exact zero shows that fvalue
  // cuts off large statistics instead of computing them.
  EXPECT_EQ(fvalue(f, 3, 10), 0.0);
  f = 45.0;
  EXPECT_EQ(fvalue(f, 3, 200), 0.0);
}

// ------------------------------------------------------------------- ftest

TEST_F(StestsTest, StableFTestAgainstOneWayAnova) {
  for (int mode : {mdadd, mdmult}) {
    optxin.kmode = mode;
    seasonal(13, 72, 0.3, 1.0);
    // Turns the series into factors near 1, between about 0.96 and 1.04. Shifting and scaling
    // leave F unchanged, and seasonal repeats its noise, so both modes should arrive at the same
    // statistic apart from rounding.
    if (mode == mdmult)
      for (int t = 13; t <= 72; ++t) x(t) = 1.0 + 0.05 * x(t);
    std::vector<double> y;
    for (int t = 13; t <= 72; ++t) y.push_back(x(t));
    const double want = anovaf(y, 12);
    ftest(x, 13, 72, 12, ftd8, false);
    EXPECT_NEAR(tests.fstab, want, 1e-9 * want) << "mode " << mode;
    // The program keeps probabilities in per cent, hence the factor 100 on the reference.
    EXPECT_NEAR(tests.pstab, 100.0 * ftail(want, 11, 48), 1e-8) << "mode " << mode;
    // The table code selects the fields that receive the result: ftb1 fills fb1 and pb1, ftd8
    // fills fstab and pstab. The same data must give equal numbers in both.
    ftest(x, 13, 72, 12, ftb1, false);
    EXPECT_NEAR(tests.fb1, want, 1e-9 * want);
    EXPECT_NEAR(tests.pb1, tests.pstab, 1e-12);
  }
}

TEST_F(StestsTest, StableFTestPrintsTableAndVerdict) {
  seasonal(1, 48, 2.0, 0.5);
  ftest(x, 1, 48, 12, ftd8, true);
  const std::string o = outtext();
  EXPECT_NE(o.find("  Test for the presence of seasonality assuming stability."),
            std::string::npos);
  EXPECT_NE(o.find("  Between months"), std::string::npos);
  EXPECT_NE(o.find("  Residual"), std::string::npos);
  EXPECT_NE(o.find("  Total"), std::string::npos);
  EXPECT_NE(o.find("**"), std::string::npos);
  EXPECT_NE(o.find("  Seasonality present at the 0.1 per cent level."), std::string::npos);
  EXPECT_LT(tests.pstab, 0.1);

  // no seasonality, quarterly, wide layout: 18 more blanks and quarters
  uclose(41);
  // Opening for writing again empties the file, so the later searches cannot match text left by
  // the first call.
  ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
  optxin.nper = 4;
  rote.lwide = true;
  Lcg g;
  // The generator starts from its fixed default seed, so the verdict expected below is the same on
  // each run.
  for (int t = 1; t <= 40; ++t) x(t) = g.next();
  ftest(x, 1, 40, 4, ftd8, true);
  const std::string o2 = outtext();
  // The narrow table indents this label by 2 blanks; with 18 more that makes 20.
  EXPECT_NE(o2.find(std::string(20, ' ') + "Between quarters"), std::string::npos);
  EXPECT_NE(o2.find("No evidence of stable seasonality at the 0.1 per cent level."),
            std::string::npos);

  // a hidden pass prints nothing but still computes
  uclose(41);
  ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
  spnset(hiddn.lhiddn, true);
  // An F statistic cannot be negative, so a value of 0 or more afterwards proves that the hidden
  // call stored its result.
  tests.fstab = -1.0;
  ftest(x, 1, 40, 4, ftd8, true);
  EXPECT_EQ(outtext(), "");
  EXPECT_GE(tests.fstab, 0.0);
}

TEST_F(StestsTest, ZeroResidualMeanSquareEndsTheTestWithANote) {
  // exactly periodic integers: the residual sum of squares is exactly zero
  for (int t = 1; t <= 36; ++t) x(t) = static_cast<double>((t - 1) % 12 + 1);
  // Marker values that this series could not produce; finding them unchanged shows that the test
  // ended before it stored anything.
  tests.fstab = 5.5;
  tests.pstab = 0.01;
  ftest(x, 1, 36, 12, ftd8, true);
  EXPECT_EQ(tests.fstab, 5.5);  // the test's fields are left as they were
  EXPECT_EQ(tests.pstab, 0.01);
  const std::string o = outtext();
  EXPECT_NE(o.find("Cannot compute F-statistic since residual mean square error"),
            std::string::npos);
  EXPECT_NE(o.find("is equal to zero for this series."), std::string::npos);
  EXPECT_EQ(o.find("Between months"), std::string::npos);
  EXPECT_NE(errtext().find("Cannot compute F-statistic"), std::string::npos);

  // one value per period: no residual degrees of freedom, no division
  ftest(x, 1, 12, 12, ftb1, false);
  // With 12 values in 12 groups n - p is 0. The fields still hold what tstint put there in SetUp:
  // statistic 0, probability 100.
  EXPECT_EQ(tests.fb1, 0.0);
  EXPECT_EQ(tests.pb1, 100.0);
}

TEST_F(StestsTest, ResetClearsAnEarlierSeriesResults) {
  tests.fstab = 50.0;
  tests.pstab = 0.0;
  tests.fmove = 3.0;
  tests.pmove = 0.5;
  tests.kwstat = 80.0;
  tests.pkw = 0.0;
  tests.fb1 = 12.0;
  tests.pb1 = 0.0;
  tests.t1 = 0.2;
  tests.t2 = 0.3;
  tests.idseas = 2;
  // The neutral state is a statistic of 0 with a probability of 100 per cent, so a test that could
  // not be made reads as no evidence of seasonality. idseas goes back to 1.
  tstint();
  EXPECT_EQ(tests.fstab, 0.0);
  EXPECT_EQ(tests.fmove, 0.0);
  EXPECT_EQ(tests.fb1, 0.0);
  EXPECT_EQ(tests.kwstat, 0.0);
  EXPECT_EQ(tests.pstab, 100.0);
  EXPECT_EQ(tests.pmove, 100.0);
  EXPECT_EQ(tests.pb1, 100.0);
  EXPECT_EQ(tests.pkw, 100.0);
  EXPECT_EQ(tests.t1, 0.0);
  EXPECT_EQ(tests.t2, 0.0);
  EXPECT_EQ(tests.idseas, 1);
  // a second series whose tests cannot be made keeps the reset values
  for (int t = 1; t <= 36; ++t) x(t) = 2.0;
  // A constant series leaves no residual in either test, so both return without touching their
  // fields.
  ftest(x, 1, 36, 12, ftd8, false);
  mstest(x, 1, 36, 12, false);
  EXPECT_EQ(tests.fstab, 0.0);
  EXPECT_EQ(tests.pstab, 100.0);
  EXPECT_EQ(tests.fmove, 0.0);
  EXPECT_EQ(tests.pmove, 100.0);
}

TEST_F(StestsTest, ResidualSeasonalityOnQuarterDifferences) {
  // the adjusted series: a trend with noise; the test uses 3-month changes
  Lcg g;
  // The 3-month change of the trend is a constant 1.5, so only differences of the noise are left
  // to be tested.
  for (int t = 1; t <= 72; ++t) x(t) = 100.0 + 0.5 * t + g.next();
  ftest(x, 1, 72, 12, ftres, true);
  std::vector<double> y, y3;
  // Position 4 is the first with a value three months earlier. That leaves 69 differences, and 69
  // - 12 gives the 57 degrees of freedom used below.
  for (int t = 4; t <= 72; ++t) y.push_back(x(t) - x(t - 3));
  for (int t = 37; t <= 72; ++t) y3.push_back(x(t) - x(t - 3));
  const double fw = anovaf(y, 12);
  const std::string o = outtext();
  EXPECT_NE(o.find("  Test for the presence of residual seasonality."), std::string::npos);
  // narrow layout: split after "at the"
  const bool present = 100.0 * ftail(fw, 11, 57) <= 1.0;
  // The expected wording follows the reference probability at the 1 per cent limit, so the check
  // does not assume which way the noise falls.
  EXPECT_NE(o.find(present ? "  Residual seasonality present in the entire series at the\n"
                           : "  No evidence of residual seasonality in the entire series at the\n"),
            std::string::npos)
      << o;
  char buf[64];
  std::snprintf(buf, sizeof buf, "  1 per cent level.  F =%8.2f\n", fw);
  EXPECT_NE(o.find(buf), std::string::npos) << o;
  // the note is not a message: one line in the narrow layout too
  EXPECT_NE(o.find("\n  Note: sudden large changes in the level of the adjusted series will "
                   "invalidate the results of this test for the last three year period.\n"),
            std::string::npos)
      << o;
  EXPECT_GT(anovaf(y3, 12), 0.0);

  // a constant series: only the warning
  uclose(41);
  ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
  // x still holds the trend with noise, so it is this flag and not the data that makes ftest stop
  // at the warning.
  lntmsc.lconst = true;
  ftest(x, 1, 72, 12, ftres, true);
  EXPECT_EQ(outtext(),
            "\n  WARNING: Program cannot perform F-test on first differenced data.\n");
}

TEST_F(StestsTest, ResidualTestOnThreeYearsStaysInsideTheDifferences) {
  Lcg g;
  // Three years give only 33 differences. A last three-year period would need 36 and would reach
  // back before position 4, so the second test has to use the same range as the first.
  for (int t = 1; t <= 36; ++t) x(t) = 50.0 + g.next();
  rote.lwide = true;
  ftest(x, 1, 36, 12, ftres, true);
  std::vector<double> y;
  for (int t = 4; t <= 36; ++t) y.push_back(x(t) - x(t - 3));
  const double f = anovaf(y, 12);
  const std::string o = outtext();
  // both tests cover the same differences 4 .. 36
  char buf[64];
  std::snprintf(buf, sizeof buf, "F =%8.2f", f);
  const size_t a = o.find(buf);
  ASSERT_NE(a, std::string::npos) << o;
  // 33 differences less 12 groups leave 21 degrees of freedom. The same F is looked for a second
  // time only when the first test finds seasonality.
  if (100.0 * ftail(f, 11, 21) <= 1.0) {
    EXPECT_NE(o.find(buf, a + 1), std::string::npos);
  }
  EXPECT_NE(o.find("in the entire series at the 1 per cent level.  F ="), std::string::npos);
}

// ------------------------------------------------------------------ kwtest

TEST_F(StestsTest, KruskalWallisAgainstRankFormula) {
  seasonal(1, 60, 0.4, 1.0, 99);
  const int n = 60;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = i + 1;
  // Copied before the call, because kwtest sorts x in place. Element 0 of the data is position 1,
  // hence the a - 1 in the comparison.
  std::vector<double> v(x.data(), x.data() + n);
  std::sort(idx.begin(), idx.end(), [&](int a, int b) { return v[a - 1] < v[b - 1]; });
  std::vector<double> rsum(12, 0.0);
  std::vector<int> cnt(12, 0);
  for (int r = 0; r < n; ++r) {
    rsum[(idx[r] - 1) % 12] += r + 1;
    cnt[(idx[r] - 1) % 12]++;
  }
  double s = 0.0;
  for (int c = 0; c < 12; ++c) s += rsum[c] * rsum[c] / cnt[c];
  // The Kruskal-Wallis statistic without a correction for ties; the continuous noise makes ties
  // practically impossible here.
  const double h = 12.0 / (n * (n + 1.0)) * s - 3.0 * (n + 1);

  kwtest(x, 1, 60, 12, true);
  EXPECT_NEAR(tests.kwstat, h, 1e-9);
  EXPECT_NEAR(tests.pkw, 100.0 * chitail(h, 11), 1e-6);
  // sorted in place
  for (int t = 2; t <= 60; ++t) EXPECT_LE(x(t - 1), x(t));

  // a range that starts in March of the second year: the periods are those
  // of the calendar, carried with the values through the sort
  seasonal(1, 90, 0.4, 1.0, 5);
  // Position 15 has (15 - 1) % 12 = 2, the third period. The range ends at 84, so January and
  // February have 5 values each and the other months 6, which also exercises unequal counts.
  const int f0 = 15, n2 = 70;
  std::vector<int> id2(n2);
  for (int i = 0; i < n2; ++i) id2[i] = f0 + i;
  std::vector<double> v2(x.data(), x.data() + 90);
  std::sort(id2.begin(), id2.end(), [&](int a, int b) { return v2[a - 1] < v2[b - 1]; });
  std::vector<double> rs2(12, 0.0);
  std::vector<int> cn2(12, 0);
  for (int r = 0; r < n2; ++r) {
    rs2[(id2[r] - 1) % 12] += r + 1;
    cn2[(id2[r] - 1) % 12]++;
  }
  double s2 = 0.0;
  for (int c = 0; c < 12; ++c) s2 += rs2[c] * rs2[c] / cn2[c];
  // Nothing is printed by this call, so the text examined below comes from the first one and is
  // compared with its statistic h.
  kwtest(x, f0, f0 + n2 - 1, 12, false);
  EXPECT_NEAR(tests.kwstat, 12.0 / (n2 * (n2 + 1.0)) * s2 - 3.0 * (n2 + 1), 1e-9);
  EXPECT_EQ(x(f0 - 1), v2[f0 - 2]);  // outside the range: not moved
  EXPECT_EQ(x(f0 + n2), v2[f0 + n2 - 1]);
  const std::string o = outtext();
  EXPECT_NE(o.find("  Nonparametric Test for the Presence of Seasonality Assuming Stability"),
            std::string::npos);
  EXPECT_NE(o.find("Kruskal-Wallis statistic"), std::string::npos);
  EXPECT_NE(o.find("Dgrs.freedom"), std::string::npos);
  EXPECT_NE(o.find("Probability level"), std::string::npos);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", h);
  EXPECT_NE(o.find(buf), std::string::npos);
  EXPECT_NE(o.find("%"), std::string::npos);
}

TEST_F(StestsTest, KruskalWallisTiesRankByPosition) {
  for (int t = 1; t <= 36; ++t) x(t) = 1.0;
  kwtest(x, 1, 36, 12, false);
  // ranks 1..36 in position order: R(c) = c + (c + 12) + (c + 24)
  double s = 0.0;
  // The first period has ranks 1, 13 and 25, sum 39 = 3 * 1 + 36; the twelfth has 72. The
  // statistic is about 3.87 and not 0, although all values are equal, because ties do not share a
  // mean rank.
  for (int c = 1; c <= 12; ++c) s += (3.0 * c + 36.0) * (3.0 * c + 36.0) / 3.0;
  const double h = 12.0 / (36.0 * 37.0) * s - 3.0 * 37.0;
  EXPECT_NEAR(tests.kwstat, h, 1e-10);
}

// The ranks of an exchange sort (equal values never swapped) and the
// statistic from them, term by term as the test forms it.
double kwexch(std::vector<double> v, int first, int period) {
  const int n = static_cast<int>(v.size());
  std::vector<int> pos(n);
  for (int k = 0; k < n; ++k) pos[k] = first + k;
  // The order of these loops decides how ties end up. With 2, 2, 1 the first 2 changes places with
  // the 1, giving positions 3, 2, 1: the two equal values are now in reverse order, where a stable
  // sort would have kept them.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (v[i] > v[j]) {
        std::swap(v[i], v[j]);
        std::swap(pos[i], pos[j]);
      }
  std::vector<double> rs(period, 0.0);
  std::vector<int> nc(period, 0);
  for (int r = 1; r <= n; ++r) {
    rs[(pos[r - 1] - 1) % period] += r;
    nc[(pos[r - 1] - 1) % period] += 1;
  }
  double sum = 0.0;
  // Periods without a value are passed over; the case with only two values fills just two of the
  // twelve, and the others would give 0 / 0.
  for (int c = 0; c < period; ++c)
    if (nc[c] > 0) sum += rs[c] * rs[c] / nc[c];
  const double dn = n;
  return 12.0 / (dn * (dn + 1.0)) * sum - 3.0 * (dn + 1.0);
}

// Ties rank in the order the exchanges leave them, which no other sort need
// keep: distinct values, ties of every size, a signed zero, a NaN and
// infinities give the exchange sort's statistic to the last bit.
TEST_F(StestsTest, KruskalWallisRanksAsTheExchangeSort) {
  // One generator state runs through all the cases, so adding or moving a case changes the values
  // drawn by those after it.
  unsigned long long s = 12345;
  auto rnd = [&s] {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  };
  struct C {
    const char* what;
    int first, n;
    int levels;  // values drawn from this many levels (0: continuous)
    double special;
    int at;  // where special goes (0: nowhere)
  } cs[] = {
      {"distinct", 1, 144, 0, 0.0, 0},
      {"distinct, from March", 3, 70, 0, 0.0, 0},
      {"two levels", 1, 60, 2, 0.0, 0},
      {"five levels", 5, 96, 5, 0.0, 0},
      {"one pair", 1, 48, 0, 0.5, 7},
      {"signed zero", 1, 36, 0, -0.0, 4},
      {"a NaN", 1, 36, 0, std::nan(""), 9},
      {"infinity", 1, 36, 0, HUGE_VAL, 3},
      {"two values", 1, 2, 0, 0.0, 0},
  };
  for (const auto& c : cs) {
    x.fill(0.0);
    std::vector<double> v(c.n);
    for (int k = 0; k < c.n; ++k)
      v[k] = c.levels > 0 ? static_cast<double>(static_cast<int>(rnd() * c.levels)) : rnd();
    // The special value replaces one element, and unless it is a NaN the last element becomes its
    // partner. In "one pair" 0.5 stands at places 7 and 48; in "signed zero" -0.0 stands at place
    // 4 and +0.0 at place 36.
    if (c.at > 0) {
      v[c.at - 1] = c.special;
      // the pair's other half, a zero of the other sign, a second infinity
      if (!std::isnan(c.special)) v[c.n - 1] = c.special == 0.0 ? 0.0 : c.special;
    }
    for (int k = 0; k < c.n; ++k) x(c.first + k) = v[k];
    const double want = kwexch(v, c.first, 12);
    kwtest(x, c.first, c.first + c.n - 1, 12, false);
    // A NaN compares unequal even to itself, so it needs its own check. Numbers are compared for
    // exact equality, which is why kwexch forms its terms in the same order as the program.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(tests.kwstat)) << c.what;
    } else {
      EXPECT_EQ(tests.kwstat, want) << c.what;
    }
    // sorted in place as the exchanges sort
    std::vector<double> sv = v;
    // The same exchanges as in kwexch, here for the values alone. A library sort would not do: a
    // NaN breaks the ordering it requires, and it could leave the two zeros the other way round.
    for (int i = 0; i < c.n; ++i)
      for (int j = i + 1; j < c.n; ++j)
        if (sv[i] > sv[j]) std::swap(sv[i], sv[j]);
    for (int k = 0; k < c.n; ++k) {
      // The sign bit is compared as well, because -0.0 == 0.0 is true and would hide a swap of the
      // two zeros.
      const double got = x(c.first + k);
      if (std::isnan(sv[k]))
        EXPECT_TRUE(std::isnan(got)) << c.what << " " << k;
      else
        EXPECT_TRUE(got == sv[k] && std::signbit(got) == std::signbit(sv[k])) << c.what << " " << k;
    }
  }
}

// ------------------------------------------------------------------ mstest

// Two-way analysis of variance, years by periods, on z.
double twowayf(const std::vector<double>& z, int p, int ny) {
  // z holds whole years one after another, p values each, so z[y * p + k] is period k of year y
  // and the size must be p * ny.
  double grand = 0.0;
  for (double v : z) grand += v;
  grand /= static_cast<double>(z.size());
  double ssy = 0.0, ssp = 0.0, sst = 0.0;
  for (int y = 0; y < ny; ++y) {
    double m = 0.0;
    for (int k = 0; k < p; ++k) m += z[y * p + k];
    m /= p;
    ssy += p * (m - grand) * (m - grand);
  }
  for (int k = 0; k < p; ++k) {
    double m = 0.0;
    for (int y = 0; y < ny; ++y) m += z[y * p + k];
    m /= ny;
    ssp += ny * (m - grand) * (m - grand);
  }
  for (double v : z) sst += (v - grand) * (v - grand);
  // The error is what remains after years and periods, with (p - 1) * (ny - 1) degrees of freedom:
  // 33 for four years of months, 22 for three. A single year leaves none.
  const double sse = sst - ssy - ssp;
  return (ssy / (ny - 1)) / (sse / ((p - 1) * (ny - 1)));
}

TEST_F(StestsTest, MovingSeasonalityOnCompleteYearsOnly) {
  optxin.kmode = mdmult;
  Lcg g;
  // 4 years and 2 months from March of year 1: only years 2 .. 5 complete
  for (int t = 3; t <= 62; ++t) x(t) = 1.0 + 0.1 * std::sin(t * 0.5) + 0.02 * g.next() + 0.001 * t;
  std::vector<double> z;
  // Positions 3 .. 12 and 61 .. 62 belong to incomplete years and are left out, which leaves four
  // years of twelve. In the multiplicative mode the test works on the distance of a factor from 1.
  for (int t = 13; t <= 60; ++t) z.push_back(std::fabs(x(t) - 1.0));
  const double want = twowayf(z, 12, 4);
  mstest(x, 3, 62, 12, true);
  EXPECT_NEAR(tests.fmove, want, 1e-9 * want);
  EXPECT_NEAR(tests.pmove, 100.0 * ftail(want, 3, 33), 1e-8);
  const std::string o = outtext();
  EXPECT_NE(o.find("  Moving Seasonality Test"), std::string::npos);
  EXPECT_NE(o.find("  Between Years"), std::string::npos);
  EXPECT_NE(o.find("  Error"), std::string::npos);
  EXPECT_NE(o.find(" 3 "), std::string::npos);
  EXPECT_NE(o.find(" 33 "), std::string::npos);
}

TEST_F(StestsTest, MovingSeasonalityThreeYearsHasTwoAndTwentyTwoDf) {
  Lcg g;
  // The integer division raises the level by 0.3 a year. In the additive mode the test takes the
  // absolute values themselves, without subtracting 1.
  for (int t = 1; t <= 36; ++t) x(t) = 0.3 * ((t - 1) / 12) + g.next();
  std::vector<double> z;
  for (int t = 1; t <= 36; ++t) z.push_back(std::fabs(x(t)));
  const double want = twowayf(z, 12, 3);
  // With issap at 2 the result is also stored for the current span, so fmspan(2) has to repeat
  // fmove.
  ssft.ispan = 2;
  spnset(hiddn.issap, 2);
  mstest(x, 1, 36, 12, false);
  EXPECT_NEAR(tests.fmove, want, 1e-9 * want);
  EXPECT_NEAR(tests.pmove, 100.0 * ftail(want, 2, 22), 1e-8);
  EXPECT_EQ(ssft.fmspan(2), tests.fmove);
}

TEST_F(StestsTest, MovingSeasonalityZeroErrorEndsWithWarning) {
  for (int t = 1; t <= 48; ++t) x(t) = 1.0;
  tests.fmove = 4.0;
  mstest(x, 1, 48, 12, true);
  EXPECT_EQ(tests.fmove, 4.0);
  EXPECT_NE(outtext().find("Cannot compute moving F-statistic since residual mean square"),
            std::string::npos);
  const std::string e = errtext();
  EXPECT_NE(e.find(" WARNING: Cannot compute moving F-statistic since residual mean square"),
            std::string::npos);
  EXPECT_NE(e.find("error is equal to zero for this series."), std::string::npos);
  // a single complete year: no error term, the same note, no division
  for (int t = 1; t <= 18; ++t) x(t) = 1.0 + 0.01 * t;
  EXPECT_NO_THROW(mstest(x, 1, 18, 12, false));
  // 18 months hold one complete year, so the years have 0 degrees of freedom; fmove keeps the
  // marker set at the start.
  EXPECT_EQ(tests.fmove, 4.0);
}

// ------------------------------------------------------------------ combft

TEST_F(StestsTest, CombinedTestVerdicts) {
  // The expected t1 is 7 / fs and t2 is 3 * fm / fs, each limited to 9: with fs = 4 and fm = 20
  // they are 1.75 and 15, cut to 9. A zero fs gives 9 for both. The fourth case differs from the
  // first only in pkw, 0.5 instead of 0.05, and that alone changes the verdict.
  struct Case {
    double fs, fm, pstab, pmove, pkw;
    double t1, t2;
    i32 idseas;
    const char* verdict;
  } cases[] = {
      {10.0, 2.0, 0.01, 3.0, 0.05, 0.7, 0.6, 1, "IDENTIFIABLE SEASONALITY PRESENT"},
      {0.7, 0.1, 0.01, 50.0, 0.05, 9.0, 3.0 * 0.1 / 0.7, 1,
       "IDENTIFIABLE SEASONALITY PROBABLY NOT PRESENT"},
      {1.0, 0.1, 0.2, 50.0, 0.05, 7.0, 0.3, 2, "IDENTIFIABLE SEASONALITY NOT PRESENT"},
      {10.0, 2.0, 0.01, 3.0, 0.5, 0.7, 0.6, 1, "IDENTIFIABLE SEASONALITY PROBABLY NOT PRESENT"},
      {4.0, 20.0, 0.01, 3.0, 0.05, 1.75, 9.0, 2, "IDENTIFIABLE SEASONALITY NOT PRESENT"},
      {0.0, 1.0, 0.01, 50.0, 0.05, 9.0, 9.0, 1, "IDENTIFIABLE SEASONALITY PROBABLY NOT PRESENT"},
  };
  int span = 1;
  spnset(hiddn.issap, 2);
  for (const Case& c : cases) {
    uclose(41);
    ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
    // The span number stops at 4, so the fifth and sixth cases overwrite the entry of the fourth;
    // each is checked before the next one runs.
    ssft.ispan = span > 4 ? 4 : span;
    tests.fstab = c.fs;
    tests.fmove = c.fm;
    tests.pstab = c.pstab;
    tests.pmove = c.pmove;
    tests.pkw = c.pkw;
    combft(true);
    EXPECT_NEAR(tests.t1, c.t1, 1e-12) << c.fs;
    EXPECT_NEAR(tests.t2, c.t2, 1e-12) << c.fs;
    EXPECT_EQ(tests.idseas, c.idseas) << c.fs;
    const std::string o = outtext();
    EXPECT_NE(o.find("COMBINED TEST FOR THE PRESENCE OF IDENTIFIABLE SEASONALITY"),
              std::string::npos);
    EXPECT_NE(o.find(std::string("  ") + c.verdict + "\n"), std::string::npos) << o;
    const std::string v = c.verdict;
    // PROBABLY is looked for first, since that verdict contains NOT as well. The stored code
    // separates three outcomes, while idseas is 2 only for NOT PRESENT and 1 for the other two.
    const i32 code = v.find("PROBABLY") != std::string::npos ? 1
                     : v.find("NOT") != std::string::npos    ? 2
                                                             : 0;
    EXPECT_EQ(ssft.idspan(ssft.ispan), code);
    ++span;
  }
}

}  // namespace
}  // namespace tvka
