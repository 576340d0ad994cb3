/*
 * Judges whether model residuals look normally distributed by computing three statistics and
 * testing each against bounds that depend on the sample size. The residuals are first reduced to
 * central sums in two passes, which are then scaled to averages and combined into scale-free
 * ratios. Each test picks a table by sample size, interpolates its bounds and hands the value with
 * its verdict to one shared writer for the report, the diagnostics and the log. The tests run in a
 * fixed order, skewness, Geary's a, kurtosis, and a sample size outside the range of either of the
 * last two ends the run before the closing conclusion.
 */
#include "mdlout/nrmtst.h"

#include <cmath>

#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The tables' values are single-precision numbers widened to double.
constexpr double sgl(float v) { return static_cast<double>(v); }

// A table of sizes and one or two rows of values.
template <int N>
struct nrmtab {
  // Sizes ascend in equal steps, because intrpp takes the step from the first two and applies it
  // to the whole table.
  farr<i32, 1, N> n;
  farr<double, 1, N> up;
  // Stays zero in the skewness tables, whose test uses the upper row with both signs.
  farr<double, 1, N> lo;
};

// Serves 25 to 49 residuals. The entry for 50 is needed as the right-hand neighbour for 46 to 49,
// and it repeats the first value of the next table, so the bound has no jump there.
constexpr nrmtab<6> sk1{{{25, 30, 35, 40, 45, 50}},
                        {{sgl(1.061f), sgl(0.986f), sgl(0.923f), sgl(0.870f), sgl(0.825f),
                          sgl(0.787f)}},
                        {}};
constexpr nrmtab<6> sk2{{{50, 60, 70, 80, 90, 100}},
                        {{sgl(0.787f), sgl(0.723f), sgl(0.673f), sgl(0.631f), sgl(0.596f),
                          sgl(0.567f)}},
                        {}};
constexpr nrmtab<5> sk3{{{100, 125, 150, 175, 200}},
                        {{sgl(0.567f), sgl(0.508f), sgl(0.464f), sgl(0.430f), sgl(0.403f)}},
                        {}};
constexpr nrmtab<7> sk4{{{200, 250, 300, 350, 400, 450, 500}},
                        {{sgl(0.403f), sgl(0.360f), sgl(0.329f), sgl(0.305f), sgl(0.285f),
                          sgl(0.269f), sgl(0.255f)}},
                        {}};
// Interpolation uses this table up to n = 40, where k = 6 and the second-degree term reads entry
// 8. That entry also serves n = 46 directly.
constexpr nrmtab<9> ga1{{{11, 16, 21, 26, 31, 36, 41, 46, 51}},
                        {{sgl(0.9359f), sgl(0.9137f), sgl(0.9001f), sgl(0.8901f), sgl(0.8827f),
                          sgl(0.8769f), sgl(0.8722f), sgl(0.8682f), sgl(0.8648f)}},
                        {{sgl(0.6675f), sgl(0.6829f), sgl(0.6950f), sgl(0.7040f), sgl(0.7110f),
                          sgl(0.7167f), sgl(0.7216f), sgl(0.7256f), sgl(0.7291f)}}};
constexpr nrmtab<7> ga2{{{41, 51, 61, 71, 81, 91, 101}},
                        {{sgl(0.8722f), sgl(0.8648f), sgl(0.8592f), sgl(0.8549f), sgl(0.8515f),
                          sgl(0.8484f), sgl(0.8460f)}},
                        {{sgl(0.7216f), sgl(0.7291f), sgl(0.7347f), sgl(0.7393f), sgl(0.7430f),
                          sgl(0.7460f), sgl(0.7487f)}}};
// The last size is reached only by an exact hit: n = 1001 gives k = 10, and intrpp returns that
// value without reading further.
constexpr nrmtab<10> ga3{{{101, 201, 301, 401, 501, 601, 701, 801, 901, 1001}},
                         {{sgl(0.8460f), sgl(0.8322f), sgl(0.8260f), sgl(0.8223f), sgl(0.8198f),
                           sgl(0.8179f), sgl(0.8164f), sgl(0.8152f), sgl(0.8142f),
                           sgl(0.8134f)}},
                         {{sgl(0.7487f), sgl(0.7629f), sgl(0.7693f), sgl(0.7731f), sgl(0.7757f),
                           sgl(0.7776f), sgl(0.7791f), sgl(0.7803f), sgl(0.7814f),
                           sgl(0.7822f)}}};
constexpr nrmtab<5> ku1{{{50, 75, 100, 125, 150}},
                        {{sgl(4.88f), sgl(4.59f), sgl(4.39f), sgl(4.24f), sgl(4.13f)}},
                        {{sgl(1.95f), sgl(2.08f), sgl(2.18f), sgl(2.24f), sgl(2.29f)}}};
constexpr nrmtab<19> ku2{
    {{100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950,
      1000}},
    {{sgl(4.39f), sgl(4.13f), sgl(3.98f), sgl(3.87f), sgl(3.79f), sgl(3.72f), sgl(3.67f),
      sgl(3.63f), sgl(3.60f), sgl(3.57f), sgl(3.54f), sgl(3.52f), sgl(3.50f), sgl(3.48f),
      sgl(3.46f), sgl(3.45f), sgl(3.43f), sgl(3.42f), sgl(3.41f)}},
    {{sgl(2.18f), sgl(2.29f), sgl(2.37f), sgl(2.42f), sgl(2.46f), sgl(2.50f), sgl(2.52f),
      sgl(2.55f), sgl(2.57f), sgl(2.58f), sgl(2.60f), sgl(2.61f), sgl(2.62f), sgl(2.64f),
      sgl(2.65f), sgl(2.66f), sgl(2.66f), sgl(2.67f), sgl(2.68f)}}};

template <int N>
double itp(const nrmtab<N>& t, bool upper, i32 n, i32 k, bool quad) {
  // The caller must choose k so that sizes(k) is the largest size not above n. Unless n equals
  // that size, entry k + 1, and k + 2 for quad, must lie within N.
  return intrpp(upper ? t.up.view() : t.lo.view(), t.n.view(), n, k, N, quad);
}

// A note to the main output (when printing) and the error file.
void note(bool lprt, const char* l1, const char* l2) {
  const i32 mo = lprt ? units.unout : 0;
  writln(l1, mo, units.unerr, true);
  writln(l2, mo, units.unerr, false);
}

// One tested statistic on its three destinations.
void stat(bool lprt, bool ldiag, bool llog, const char* name, double v, const char* verdict,
          const char* key, const char* mk, const char* lname, const char* lverdict) {
  // One buffer serves all three destinations, so it is cleared before each later use; otherwise
  // the diagnostics or log line would begin with the printed one.
  fline l;
  if (lprt) {
    l.x(4).a(name).t(26).a(":").f(10, 4, v).t(40).a(verdict);
    uput(units.unout, l);
  }
  if (ldiag) {
    l.clear().a(key).a(":").f(10, 4, v).a(" ").a(mk);
    dgnlin(l.b, l.n);
  }
  if (llog) {
    l.clear().a(lname).a(":").f(10, 4, v).a(" ").a(lverdict);
    uput(units.unlog, l);
  }
}

}  // namespace

double intrpp(fvec<const double> values, fvec<const i32> sizes, i32 n, i32 k, i32, bool quad) {
  // This must come before the interpolation, since at the last position there is no entry k + 1 to
  // read.
  if (sizes(k) == n) return values(k);
  const double h = sizes(2) - sizes(1);
  // The fraction of a step past sizes(k), from 0 up to but not including 1 when k is chosen as the
  // tests do. The double h keeps the division from truncating.
  const double t = (n - sizes(k)) / h;
  // For n = 27 in sk1, k = 1 and t = 2 / 5 = 0.4, giving 1.061 + 0.4 (0.986 - 1.061) = 1.031.
  double v = values(k) + t * (values(k + 1) - values(k));
  // For the upper row of ga1 at n = 13, t = 0.4 and the linear value is 0.92702. The second
  // difference 0.0086 times -0.12 lowers it to about 0.9260.
  if (quad) v += t * (t - 1.0) * 0.5 * (values(k + 2) - 2.0 * values(k + 1) + values(k));
  return v;
}

namespace {

// The moments of the residuals about their mean: the residuals that enter
// (not the missing-value code) and their sums of powers 2 to 4 and of
// absolute values.
struct nrmmom {
  i32 n = 0;
  // Plain sums when moments returns; nrmtst divides them by the count.
  double m2 = 0.0, m3 = 0.0, m4 = 0.0, mad = 0.0;
};

nrmmom moments(fvec<const double> res, i32 n) {
  nrmmom m;
  double mean = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    // The same skip must stand in both loops, or the deviations would include values that the mean
    // and the count leave out.
    if (dpeq(res(i), -999.0)) continue;
    mean += res(i);
    ++m.n;
  }
  // With no usable value the mean stays zero and the second loop adds nothing, so the caller sees
  // n = 0.
  if (m.n > 0) mean /= m.n;
  for (i32 i = 1; i <= n; ++i) {
    if (dpeq(res(i), -999.0)) continue;
    const double d = res(i) - mean;
    m.m2 += d * d;
    m.m3 += d * d * d;
    m.m4 += d * d * d * d;
    m.mad += std::fabs(d);
  }
  return m;
}

// The test of the skewness sb1 of n residuals: whether it is significant.
bool sktest(bool lprt, bool ldiag, bool llog, i32 n, double sb1) {
  // The false returned here means untested, not insignificant. The caller does not stop on it, so
  // 11 to 24 residuals still get Geary's test.
  if (n < 25) {
    note(lprt, "NOTE: The program cannot compute the significance of skewness statistic",
         "      on less than 25 observations.");
    return false;
  }
  double c;
  // Integer division finds the table position. For n = 137, sk3 gives k = 37 / 25 + 1 = 2 and t =
  // 12 / 25 = 0.48, so c = 0.508 - 0.48 * 0.044, about 0.487. From 500 on the bound comes from the
  // large-sample standard error sqrt(6 / n); at 500 it is about 0.2548, close to the 0.255 that
  // ends sk4.
  if (n < 50)
    c = itp(sk1, true, n, (n - 25) / 5 + 1, false);
  else if (n < 100)
    c = itp(sk2, true, n, (n - 50) / 10 + 1, false);
  else if (n < 200)
    c = itp(sk3, true, n, (n - 100) / 25 + 1, false);
  else if (n < 500)
    c = itp(sk4, true, n, (n - 200) / 50 + 1, false);
  else
    c = 2.326 * std::sqrt(6.0 / n);
  // Both comparisons are strict, so a value equal to the bound is not significant.
  const bool neg = sb1 < -c, pos = sb1 > c;
  stat(lprt, ldiag, llog, "Skewness coefficient", sb1,
       pos   ? "(significant positive skewness at one percent level)"
       : neg ? "(significant negative skewness at one percent level)"
             : " ",
       "skewness", pos ? "+" : neg ? "-" : " ", "    Skewness coefficient",
       pos   ? "   (significant positive skewness)"
       : neg ? "   (significant negative skewness)"
             : " ");
  return neg || pos;
}

// The test of Geary's a of n residuals: false when it cannot be made,
// else sig whether it is significant.
bool gatest(bool lprt, bool ldiag, bool llog, i32 n, double a, bool& sig) {
  if (n < 11) {
    note(lprt, "NOTE: The program cannot compute the significance of Geary's a statistic",
         "      on less than 11 observations.");
    return false;
  }
  double gu, gl;
  if (n < 41) {
    const i32 k = (n - 11) / 5 + 1;
    gu = itp(ga1, true, n, k, true);
    gl = itp(ga1, false, n, k, true);
  } else if (n <= 100) {
    // Size 46 is tabulated in ga1 but falls between 41 and 51 in ga2, so the tabulated points are
    // taken instead of interpolated ones.
    if (n == 46) {
      gu = ga1.up(8);
      gl = ga1.lo(8);
    } else {
      const i32 k = (n - 41) / 10 + 1;
      // The second-degree term is dropped from 81 on. At n = 91 to 100, k is 6 and the term would
      // need an eighth entry, which ga2 lacks.
      gu = itp(ga2, true, n, k, n < 81);
      gl = itp(ga2, false, n, k, n < 81);
    }
  } else if (n <= 1001) {
    const i32 k = (n - 101) / 100 + 1;
    gu = itp(ga3, true, n, k, n < 801);
    gl = itp(ga3, false, n, k, n < 801);
  } else {
    note(lprt, "NOTE: The program cannot compute the significance of Geary's a statistic",
         "      on more than 1001 observations.");
    return false;
  }
  // Two-sided: values below the lower or above the upper point count. The flag is written only
  // here, so it keeps the caller's value when the test is not made.
  sig = a < gl || a > gu;
  stat(lprt, ldiag, llog, "Geary's a", a, sig ? "(significant at one percent level)" : " ", "a",
       sig ? "*" : " ", "    Geary's a statistic", sig ? "   (significant)" : " ");
  return true;
}

// The test of the kurtosis b2 of n residuals: false when it cannot be
// made, else sig whether it is significant.
bool kutest(bool lprt, bool ldiag, bool llog, i32 n, double b2, bool& sig) {
  if (n < 50) {
    note(lprt, "NOTE: The program cannot perform hypothesis tests for kurtosis on",
         "      less than 50 observations.");
    return false;
  }
  double ku, kl;
  if (n < 100) {
    const i32 k = (n - 50) / 25 + 1;
    ku = itp(ku1, true, n, k, true);
    kl = itp(ku1, false, n, k, true);
  } else if (n <= 1000) {
    // As with 46 in Geary's test, 125 is an entry of ku1 but lies midway between two sizes of ku2.
    if (n == 125) {
      ku = ku1.up(4);
      kl = ku1.lo(4);
    } else {
      const i32 k = (n - 100) / 50 + 1;
      // Linear from 900 on, because at 950 to 999, where k = 18, a second-degree term would read
      // past the 19 entries.
      ku = itp(ku2, true, n, k, n < 900);
      kl = itp(ku2, false, n, k, n < 900);
    }
  } else {
    note(lprt, "NOTE: The program cannot perform hypothesis tests for kurtosis on more",
         "      than 1000 observations.");
    return false;
  }
  sig = b2 < kl || b2 > ku;
  stat(lprt, ldiag, llog, "Kurtosis", b2, sig ? "(significant at one percent level)" : " ",
       "kurtosis", sig ? "*" : " ", "    Kurtosis", sig ? "   (significant)" : " ");
  return true;
}

// The conclusion printed under the three tests.
void nrmcon(bool sigsk, bool siga, bool sigk) {
  const i32 u = units.unout;
  ublank(u);
  // Skewness takes precedence: when it is significant, the outcomes of the other two tests are not
  // considered.
  if (sigsk) {
    uput(u, "  Significant skewness has been detected in the model residuals;");
    uput(u, "  this makes the Geary's a and Kurtosis statistics unreliable indicators");
    uput(u, "  of the normality of the residuals.");
  } else if (!siga && !sigk) {
    uput(u, "  No indication of lack of normality.");
  } else {
    uput(u, "  A significant value of one of these statistics indicates that the");
    uput(u, "  standardized residuals do not follow a standard normal distribution.");
    uput(u, "  If the regARIMA model fits the data well, such lack of normality");
    uput(u, "  ordinarily causes no problems.");
    ublank(u);
    uput(u, "  However, a significant value can occur because certain data effects are");
    uput(u, "  not captured well by the model. Sometimes these effects can be captured");
    uput(u, "  by additional or different regressors (e.g. trading day, holiday or ");
    uput(u, "  outlier regressors).");
    ublank(u);
    uput(u, "  There are other important effects that can cause a significant value,");
    uput(u, "  such as random variation of the coefficients or time-varying conditional");
    uput(u, "  variances, which cannot be represented by regARIMA models. These other");
    uput(u, "  effects cause the t-tests, AIC's and forecast coverage intervals of");
    uput(u, "  Tavisk to have reduced reliability. Their presence is often");
    uput(u, "  indicated by significant (high) values of the Ljung-Box Q-statistics of");
    uput(u, "  the squared residuals.");
  }
}

}  // namespace

void nrmtst(fvec<const double> res, i32 n, bool lprt, bool ldiag, bool llog) {
  const i32 u = units.unout;
  nrmmom m = moments(res, n);
  // From here n counts only the residuals used, so 120 values with three coded as missing are
  // judged as a sample of 117.
  n = m.n;
  fline l;
  if (lprt) {
    ublank(u);
    l.a("    Number of residuals  :  ").i(5, n);
    uput(u, l);
    ublank(u);
  }
  // Stops before the divisions by n and by the second moment. The negated comparison also catches
  // a NaN sum, which m2 <= 0 would let through.
  if (n < 1 || !(m.m2 > 0.0)) {
    note(lprt, "NOTE: The normality statistics cannot be computed for residuals",
         "      without variation.");
    return;
  }
  m.m2 /= n;
  m.m3 /= n;
  m.m4 /= n;
  m.mad /= n;
  // Residuals -1, -1 and 2 have averages m2 = 2, m3 = 2, m4 = 6 and mad = 4 / 3, giving sb1 =
  // 0.707, a = 0.943 and b2 = 1.5. Multiplying all residuals by a positive constant leaves the
  // three unchanged.
  const double sb1 = m.m3 / (m.m2 * std::sqrt(m.m2));
  const double a = m.mad / std::sqrt(m.m2);
  const double b2 = m.m4 / (m.m2 * m.m2);
  const bool sigsk = sktest(lprt, ldiag, llog, n, sb1);
  bool siga = false, sigk = false;
  if (!gatest(lprt, ldiag, llog, n, a, siga)) return;
  if (!kutest(lprt, ldiag, llog, n, b2, sigk)) return;
  // Reached only with 50 to 1000 usable residuals, where all three tests have been made.
  if (lprt) nrmcon(sigsk, siga, sigk);
}

}  // namespace tvka
