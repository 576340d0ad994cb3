// Normality tests: the three statistics against their formulas, the
// critical values of their tables at the sizes the tables name, the
// verdicts, notes, keys and log lines.
#include "mdlout/nrmtst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/mdlout/rptfix.h"

namespace tvka {
namespace {

using namespace rpttest;

// The tests build samples of known shape, work out the three statistics independently in textbook,
// and compare them with what nrmtst prints, writes as keys and logs. Sample sizes sit on both
// sides of the limits of each test, because a size outside them brings a note instead of a
// verdict. The interpolation between table sizes is checked by itself through intrpp.
struct moments {
  double sb1, a, b2;
};
// The mean needs its own pass before the deviations can be taken. All moments divide by n, not n -
// 1; the other divisor would shift the fourth decimal compared in the output. The sample must be
// non-empty and vary, since m2 is a divisor.
moments textbook(const dvec& x) {
  const double n = static_cast<double>(x.size());
  double m = 0.0;
  for (double v : x) m += v / n;
  double m2 = 0, m3 = 0, m4 = 0, mad = 0;
  for (double v : x) {
    const double d = v - m;
    m2 += d * d / n;
    m3 += d * d * d / n;
    m4 += d * d * d * d / n;
    mad += std::fabs(d) / n;
  }
  return {m3 / std::pow(m2, 1.5), mad / std::sqrt(m2), m4 / (m2 * m2)};
}

// Normal scores Phi^-1((i - 0.5) / n) by bisection on erfc: a sample with
// no sign of non-normality.
dvec normal(int n) {
  dvec x;
  for (int i = 1; i <= n; ++i) {
    const double p = (i - 0.5) / n;
    // The outermost scores for the largest sample used, 1002, are near 3.3, well inside this
    // bracket. Two hundred halvings go beyond what a double can resolve, so the loop needs no test
    // of convergence.
    double lo = -10, hi = 10;
    for (int k = 0; k < 200; ++k) {
      // The normal distribution function at mid is 0.5 erfc(-mid / sqrt(2)). Where it is below p
      // the score lies higher and the lower end moves up; otherwise the upper end comes down.
      const double mid = (lo + hi) / 2;
      (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
    }
    x.push_back((lo + hi) / 2);
  }
  return x;
}

class Nrm : public Report {
 protected:
  farr<double, 1, 1200> v{};
  // The three switches turn on the printed report, the keys and the log lines separately. Values
  // from an earlier, longer run stay in v behind the new ones, and the count passed on keeps them
  // out.
  void run(const dvec& x, bool lprt = true, bool ldiag = true, bool llog = true) {
    for (size_t i = 0; i < x.size(); ++i) v(static_cast<int>(i) + 1) = x[i];
    nrmtst(v.view(), static_cast<i32>(x.size()), lprt, ldiag, llog);
  }
  // The colon stands after 25 characters and the verdict starts after 39, with three blanks behind
  // the value. A name may have at most 21 characters, since the padding is an unsigned difference.
  // A line without a verdict still ends in one more blank, hence the " " that callers pass.
  static std::string line(const char* name, double val, const char* verdict) {
    std::string s = std::string("    ") + name;
    s += std::string(25 - s.size(), ' ') + ":" + fx(val, 10, 4);
    s += std::string(39 - s.size(), ' ') + verdict;
    return s;
  }
};

TEST_F(Nrm, StatisticsAgainstTheirFormulasAndNoIndication) {
  const dvec x = normal(100);
  run(x);
  const moments m = textbook(x);
  EXPECT_EQ(outl(), (lines{
                        "",
                        "    Number of residuals  :    100",
                        "",
                        line("Skewness coefficient", m.sb1, " "),
                        line("Geary's a", m.a, " "),
                        line("Kurtosis", m.b2, " "),
                        "",
                        "  No indication of lack of normality.",
                    }));
  EXPECT_TRUE(contains(dgn(), "skewness:" + fx(m.sb1, 10, 4) + "  \n"));
  EXPECT_TRUE(contains(dgn(), "a:" + fx(m.a, 10, 4) + "  \n"));
  EXPECT_TRUE(contains(dgn(), "kurtosis:" + fx(m.b2, 10, 4) + "  \n"));
  EXPECT_TRUE(contains(log(), "    Skewness coefficient:" + fx(m.sb1, 10, 4) + "  \n"));
  EXPECT_TRUE(contains(log(), "    Geary's a statistic:" + fx(m.a, 10, 4) + "  \n"));
}

TEST_F(Nrm, SignificantGearyAndKurtosis) {
  // evenly spread values: no skewness, a = 0.866, b2 = 1.8
  dvec x;
  // For a normal sample Geary's a is near 0.798 and the kurtosis near 3. Even spacing moves the
  // first up and the second down, while symmetry keeps the skewness at 0.
  for (int i = 0; i < 100; ++i) x.push_back(-1.0 + 2.0 * i / 99);
  run(x);
  const moments m = textbook(x);
  const lines l = outl();
  ASSERT_GE(l.size(), 24u);
  EXPECT_EQ(l[4], line("Geary's a", m.a, "(significant at one percent level)"));
  EXPECT_EQ(l[5], line("Kurtosis", m.b2, "(significant at one percent level)"));
  EXPECT_EQ(l[7], "  A significant value of one of these statistics indicates that the");
  EXPECT_EQ(l[11], "");
  EXPECT_EQ(l[16], "");
  EXPECT_EQ(l[23], "  the squared residuals.");
  // The exact count shows that the explanation ends here and that no line denying an indication
  // follows it.
  EXPECT_EQ(l.size(), 24u);
  EXPECT_TRUE(contains(dgn(), "a:" + fx(m.a, 10, 4) + " *\n"));
  EXPECT_TRUE(contains(log(), "    Kurtosis:" + fx(m.b2, 10, 4) + "    (significant)\n"));
}

TEST_F(Nrm, SignificantSkewness) {
  dvec x;
  // The values run from about 1.05 to 148.4, crowded at the low end, so the long tail is on the
  // right.
  for (int i = 1; i <= 100; ++i) x.push_back(std::exp(i / 20.0));
  run(x);
  const moments m = textbook(x);
  const lines l = outl();
  EXPECT_EQ(l[3],
            line("Skewness coefficient", m.sb1, "(significant positive skewness at one percent level)"));
  EXPECT_EQ(l[7], "  Significant skewness has been detected in the model residuals;");
  EXPECT_EQ(l[9], "  of the normality of the residuals.");
  EXPECT_TRUE(contains(dgn(), "skewness:" + fx(m.sb1, 10, 4) + " +\n"));
  EXPECT_TRUE(contains(log(), "   (significant positive skewness)\n"));
  // and negative
  dvec y;
  for (double t : x) y.push_back(-t);
  clearout();
  run(y, true, false, false);
  // Changing the sign of the sample turns round only the third moment, so the expected value is
  // the earlier one negated. In the keys a positive skewness is marked +, where the other two
  // statistics use *.
  EXPECT_EQ(outl()[3], line("Skewness coefficient", -m.sb1,
                            "(significant negative skewness at one percent level)"));
}

TEST_F(Nrm, TwentyResiduals) {
  const dvec x = normal(20);
  // Twenty is below the 25 needed for skewness and the 50 for kurtosis but above the 11 for
  // Geary's a. A note takes the place of each untested statistic's line, and no overall verdict is
  // given.
  run(x, true, false, false);
  const moments m = textbook(x);
  EXPECT_EQ(outl(), (lines{
                        "",
                        "    Number of residuals  :     20",
                        "",
                        "  ",
                        " NOTE: The program cannot compute the significance of skewness statistic",
                        "       on less than 25 observations.",
                        line("Geary's a", m.a, " "),
                        "  ",
                        " NOTE: The program cannot perform hypothesis tests for kurtosis on",
                        "       less than 50 observations.",
                    }));
  EXPECT_TRUE(contains(err(), " NOTE: The program cannot compute the significance of skewness"));
  // ten: Geary's a is not tested either
  clearout();
  run(normal(10), true, false, false);
  EXPECT_TRUE(contains(out(), " NOTE: The program cannot compute the significance of Geary's a "
                         "statistic\n       on less than 11 observations.\n"));
  EXPECT_FALSE(contains(out(), "Geary's a  "));
}

TEST_F(Nrm, CriticalValuesByInterpolation) {
  // the Geary bounds of 30 residuals: second-degree interpolation at the
  // fourth size (26, 31, 36)
  const farr<double, 1, 3> up{{0.8901f, 0.8827f, 0.8769f}};
  const farr<i32, 1, 3> sz{{26, 31, 36}};
  const double t = 4.0 / 5.0;
  // Size 30 lies t = (30 - 26) / 5 = 0.8 of the way from the first entry. The linear part gives
  // 0.8901 - 0.8 x 0.0074 = 0.88418, and the second difference of 0.0016 times -0.08 brings it to
  // about 0.88405.
  const double want = static_cast<double>(0.8901f) + t * (static_cast<double>(0.8827f) - 0.8901f) +
                      t * (t - 1) * 0.5 *
                          (static_cast<double>(0.8769f) - 2.0 * static_cast<double>(0.8827f) +
                           static_cast<double>(0.8901f));
  // the sizes step by 5 from the first two entries
  farr<i32, 1, 3> s2{{26, 31, 36}};
  EXPECT_DOUBLE_EQ(intrpp(up.view(), s2.view(), 30, 1, 3, true), want);
  // A size that stands in the table returns its own entry. The next case turns the second-degree
  // term off: (28 - 26) / 5 = 0.4 of the first step.
  EXPECT_DOUBLE_EQ(intrpp(up.view(), sz.view(), 31, 2, 3, true), static_cast<double>(0.8827f));
  EXPECT_DOUBLE_EQ(intrpp(up.view(), sz.view(), 28, 1, 3, false),
                   static_cast<double>(0.8901f) +
                       0.4 * (static_cast<double>(0.8827f) - static_cast<double>(0.8901f)));
}

// A symmetric sample of 125 values (1 zero, 60 each of +-1, 2 each of +-c)
// whose kurtosis is b2.
dvec kurt125(double b2) {
  auto f = [](double c) {
    const double c2 = c * c;
    // This is n times the sum of fourth powers over the square of the sum of squares, for a mean
    // of 0.
    return 125 * (120 + 4 * c2 * c2) / ((120 + 4 * c2) * (120 + 4 * c2));
  };
  // The kurtosis rises steadily for c above 1, from 1.008 at 1 to about 27 at 20, so bisection
  // finds the one c for a b2 between these.
  double lo = 1.0, hi = 20.0;
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (f(mid) < b2 ? lo : hi) = mid;
  }
  const double c = (lo + hi) / 2;
  dvec x{0.0};
  for (int k = 0; k < 60; ++k) {
    x.push_back(1.0);
    x.push_back(-1.0);
  }
  // Two on each side keep the mean and the skewness at 0, so the kurtosis can be set without
  // disturbing the skewness.
  x.insert(x.end(), {c, c, -c, -c});
  return x;
}

TEST_F(Nrm, KurtosisBoundsOf125TakenAsTheyStand) {
  // 4.24 itself, not the 4.246 the second table would interpolate
  run(kurt125(4.243), true, true, false);
  EXPECT_TRUE(contains(out(), "    Kurtosis" + std::string(13, ' ') + ":" + fx(4.243, 10, 4) +
                             "   (significant at one percent level)\n"))
      << out();
  clearout();
  run(kurt125(4.237), true, true, false);
  EXPECT_TRUE(contains(out(), "    Kurtosis" + std::string(13, ' ') + ":" + fx(4.237, 10, 4) + "    \n"))
      << out();
}

TEST_F(Nrm, LargeSamples) {
  // 600: the skewness bound 2.326 sqrt(6 / n) = 0.2326
  dvec x;
  for (int i = 0; i < 600; ++i) x.push_back(std::pow(-1.0, i) * (1 + (i % 7)));
  run(x, true, false, false);
  EXPECT_TRUE(contains(out(), "    Skewness coefficient :"));
  EXPECT_TRUE(contains(out(), "    Kurtosis            "));
  // 1001: Geary's a at the end of its table, the kurtosis not tested
  clearout();
  // The limits differ by one: kurtosis is tested up to 1000 and Geary's a up to 1001, so this size
  // separates them.
  run(normal(1001), true, false, false);
  const lines l = outl();
  EXPECT_TRUE(contains(out(), "    Geary's a           "));
  EXPECT_TRUE(contains(out(), " NOTE: The program cannot perform hypothesis tests for kurtosis on more\n"
                         "       than 1000 observations.\n"));
  // The overall verdict is withheld when one of the tests could not be made, even if the others
  // found nothing.
  EXPECT_FALSE(contains(out(), "No indication"));
  // 1002: Geary's a not tested
  clearout();
  run(normal(1002), true, false, false);
  EXPECT_TRUE(contains(out(), "on more than 1001 observations."));
}

TEST_F(Nrm, ResidualsWithoutVariation) {
  // 0.25 and its sums are exact in binary, so the mean is exact and the deviations are exactly 0.
  // A value such as 0.1 could leave a tiny variance from rounding.
  run(dvec(60, 0.25));
  EXPECT_EQ(outl(), (lines{"", "    Number of residuals  :     60", "", "  ",
                           " NOTE: The normality statistics cannot be computed for residuals",
                           "       without variation."}));
  EXPECT_FALSE(contains(dgn(), "skewness"));
}

TEST_F(Nrm, MissingValuesLeftOutOfTheMeanAndTheMoments) {
  dvec x = normal(60);
  const moments m = textbook(x);
  dvec y = x;
  // -999 marks a missing value. Counted as a residual it would make the number 61 and pull the
  // mean to about -16; the expected moments are therefore taken from x, before it goes in.
  y.insert(y.begin() + 10, -999.0);
  run(y, true, false, false);
  EXPECT_TRUE(contains(out(), "    Number of residuals  :     60\n"));
  EXPECT_TRUE(contains(out(), line("Geary's a", m.a, " ") + "\n"));
}

}  // namespace
}  // namespace tvka
