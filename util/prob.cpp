/*
 * Computes tail probabilities of the chi-square and normal distributions and inverts the normal
 * one. Below 90 chiprb hands over to chisq, which sums a finite series and, for odd degrees of
 * freedom, adds a normal tail from gauss; from 90 on it sums the terms through their logarithms.
 * dinvnr takes a start from stvaln and refines it by Newton steps on cumnor, whose cut-offs come
 * from spmpar and ipmpar. Nothing is kept between calls, the static tables being constant.
 */
#include "util/prob.h"

#include <cmath>

#include "util/farr.h"
#include "util/vecs.h"

namespace tvka {

i32 ipmpar(i32 i) {
  static const farr<i32, 1, 10> imach = {
      {2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024}};
  return imach(i);
}

double spmpar(i32 i) {
  const double b = ipmpar(4);
  const i32 m = ipmpar(8);
  if (i <= 1) return std::pow(b, 1 - m);
  if (i == 2) {
    const i32 emin = ipmpar(9);
    const double binv = 1.0 / b;
    // Starts at 2^-1019 and halves it three times, which gives 2^-1022.
    const double w = std::pow(b, emin + 2);
    return ((w * binv) * binv) * binv;
  }
  const i32 emax = ipmpar(10);
  const double bm1 = b - 1.0;
  double z = std::pow(b, m - 1);
  // w is 1 - 2^-53. Since 2^1024 is itself out of range, z stops at 2^1022 and w is multiplied in
  // before the two doublings, so the product stays finite.
  const double w = ((z - 1.0) * b + bm1) / (b * z);
  z = std::pow(b, emax - 2);
  return ((w * z) * b) * b;
}

double gauss(double z) {
  if (dpeq(z, 0.0)) return 0.0;
  double y = std::fabs(z) / 2.0;
  if (y >= 3.0) return 1.0;
  // Below |z| = 2 a polynomial in y squared is used, above it one in y - 2, which then runs from
  // -1 to 1. For z = 1, y = 0.5 and w = 0.25 give about 0.6827.
  if (y < 1.0) {
    const double w = y * y;
    return ((((((((0.000124818987 * w - 0.001075204047) * w + 0.005198775019) * w -
                 0.019198292004) * w + 0.059054035642) * w - 0.151968751364) * w +
              0.319152932694) * w - 0.531923007300) * w + 0.797884560593) * y * 2.0;
  }
  y -= 2.0;
  return (((((((((((((-0.000045255659 * y + 0.000152529290) * y - 0.000019538132) * y -
                     0.000676904986) * y + 0.001390604284) * y - 0.000794620820) * y -
                  0.002034254874) * y + 0.006549791214) * y - 0.010557625006) * y +
               0.011630447319) * y - 0.009279453341) * y + 0.005353579108) * y -
            0.002141268741) * y + 0.000535310849) * y + 0.999936657524;
}

double chisq(double x, i32 df) {
  if (x <= 0.0) return 1.0;
  if (x >= 90.0) return 0.0;
  const double h = x / 2.0;
  // For even df the tail is e^-h times the first df/2 terms of the series of e^h. With x = 2 and
  // df = 4, h is 1 and the terms 1 + 1 give 2/e, about 0.736.
  if (df % 2 == 0) {
    const i32 k = df / 2;
    double term = 1.0, sum = 0.0;
    for (i32 i = 0; i < k; ++i) {
      if (i > 0) term *= h / i;
      sum += term;
    }
    return std::exp(-h) * sum;
  }
  // For odd df, k series terms are added to the two-sided normal tail at sqrt(x). With df = 1, k
  // is 0 and the normal tail alone remains.
  const i32 k = (df - 1) / 2;
  double term = 1.0, s = 0.0;
  for (i32 i = 1; i <= k; ++i) {
    term *= x / (2 * i - 1);
    s += term;
  }
  const double rx = std::sqrt(x);
  return s * 0.797884560802864 * std::exp(-h) / rx + (1.0 - gauss(rx));
}

double chiprb(double x, i32 df) {
  if (df < 1) return 0.0;
  if (x < 90.0) return chisq(x, df);
  // Each term of the series times its exponential factor, as a logarithm:
  // nothing overflows or underflows before the terms are added.
  const double h = x / 2.0;
  double sum = 0.0;
  if (df % 2 == 0) {
    const i32 k = df / 2;
    double lt = -h;  // log of e^-h h^i / i!
    for (i32 i = 0; i < k; ++i) {
      // Adding log(h / i) turns term i - 1 into term i; term 0 is e^-h itself and needs no factor.
      if (i > 0) lt += std::log(h / i);
      sum += std::exp(lt);
    }
    return sum < 1.0 ? sum : 1.0;
  }
  const i32 k = (df - 1) / 2;
  // log of sqrt(2/pi) e^-h x^i / (sqrt(x) 1 x 3 x ... x (2i - 1))
  double lt = std::log(0.797884560802864) - h - 0.5 * std::log(x);
  for (i32 i = 1; i <= k; ++i) {
    lt += std::log(x / (2 * i - 1));
    sum += std::exp(lt);
  }
  // This is the two-sided normal tail at sqrt(x). 1 - gauss would give 0 here, because sqrt(x) is
  // above 9 and gauss returns 1 from 6 on.
  sum += std::erfc(std::sqrt(h));
  // Rounding in the summed exponentials can carry a probability near 1 slightly over it, hence the
  // cap.
  return sum < 1.0 ? sum : 1.0;
}

// Each of three ranges of |x| has its own rational approximation. In the numerator tables a, c and
// p the last entry is the leading coefficient and the one before it the constant term, so the
// Horner loops start from the last entry and add the constant after the loop.
void cumnor(double arg, double& cum, double& ccum) {
  static const double a[5] = {2.2352520354606839287e00, 1.6102823106855587881e02,
                              1.0676894854603709582e03, 1.8154981253343561249e04,
                              6.5682337918207449113e-2};
  static const double b[4] = {4.7202581904688241870e01, 9.7609855173777669322e02,
                              1.0260932208618978205e04, 4.5507789335026729956e04};
  static const double c[9] = {3.9894151208813466764e-1, 8.8831497943883759412e00,
                              9.3506656132177855979e01, 5.9727027639480026226e02,
                              2.4945375852903726711e03, 6.8481904505362823326e03,
                              1.1602651437647350124e04, 9.8427148383839780218e03,
                              1.0765576773720192317e-8};
  static const double d[8] = {2.2266688044328115691e01, 2.3538790178262499861e02,
                              1.5193775994075548050e03, 6.4855582982667607550e03,
                              1.8615571640885098091e04, 3.4900952721145977266e04,
                              3.8912003286093271411e04, 1.9685429676859990727e04};
  static const double p[6] = {2.1589853405795699e-1, 1.274011611602473639e-1,
                              2.2235277870649807e-2, 1.421619193227893466e-3,
                              2.9112874951168792e-5, 2.307344176494017303e-2};
  static const double q[5] = {1.28426009614491121e00, 4.68238212480865118e-1,
                              6.59881378689285515e-2, 3.78239633202758244e-3,
                              7.29751555083966205e-5};
  constexpr double sixten = 1.60;
  constexpr double sqrpi = 3.9894228040143267794e-1;
  constexpr double thrsh = 0.66291;
  constexpr double root32 = 5.656854248;
  const double eps = spmpar(1) * 0.5;
  const double tiny = spmpar(2);

  const double x = arg;
  const double y = std::fabs(x);
  // The tail factor r times the normal density at y (its exponent split in
  // two for accuracy), given to the tail on the side of x.
  auto tail = [&](double r) {
    const double xsq = std::trunc(y * sixten) / sixten;
    const double del = (y - xsq) * (y + xsq);
    r = std::exp(-xsq * xsq * 0.5) * std::exp(-del * 0.5) * r;
    // r is the smaller tail, so it is stored as computed and only the larger one is formed by
    // subtraction; the reverse would lose the digits of a tiny tail.
    if (x > 0.0) {
      ccum = r;
      cum = 1.0 - r;
    } else {
      cum = r;
      ccum = 1.0 - r;
    }
  };
  if (y <= thrsh) {
    double xsq = 0.0;
    // For |x| up to eps the square is left at 0, and the result reduces to 0.5 + x * a[3] / b[3],
    // the ratio being the normal density at 0.
    if (y > eps) xsq = x * x;
    double xnum = a[4] * xsq;
    double xden = xsq;
    for (int i = 0; i < 3; ++i) {
      xnum = (xnum + a[i]) * xsq;
      xden = (xden + b[i]) * xsq;
    }
    const double temp = x * (xnum + a[3]) / (xden + b[3]);
    cum = 0.5 + temp;
    ccum = 0.5 - temp;
  } else if (y <= root32) {
    double xnum = c[8] * y;
    double xden = y;
    for (int i = 0; i < 7; ++i) {
      xnum = (xnum + c[i]) * y;
      xden = (xden + d[i]) * y;
    }
    double r = (xnum + c[7]) / (xden + d[7]);
    tail(r);
  } else {
    const double xsq0 = 1.0 / (x * x);
    double xnum = p[5] * xsq0;
    double xden = xsq0;
    for (int i = 0; i < 4; ++i) {
      xnum = (xnum + p[i]) * xsq0;
      xden = (xden + q[i]) * xsq0;
    }
    double r = xsq0 * (xnum + p[4]) / (xden + q[4]);
    // The rational part corrects the leading 1/sqrt(2 pi); dividing by y leaves the tail without
    // its exponential, which tail() multiplies in.
    r = (sqrpi - r) / y;
    tail(r);
  }
  if (cum < tiny) cum = 0.0;
  if (ccum < tiny) ccum = 0.0;
}

double stvaln(double p) {
  static const farr<double, 1, 5> xnum = {
      {-0.322232431088e0, -1.000000000000e0, -0.342242088547e0, -0.204231210245e-1,
       -0.453642210148e-4}};
  static const farr<double, 1, 5> xden = {
      {0.993484626060e-1, 0.588581570495e0, 0.531103462366e0, 0.103537752850e0,
       0.38560700634e-2}};
  double sign, z;
  // Works on the smaller tail z and restores the side through sign. p must lie strictly between 0
  // and 1, as log(0) is infinite.
  if (p <= 0.5) {
    sign = -1.0;
    z = p;
  } else {
    sign = 1.0;
    z = 1.0 - p;
  }
  const double y = std::sqrt(-2.0 * std::log(z));
  const double v = y + devlpl(xnum, 5, y) / devlpl(xden, 5, y);
  return sign * v;
}

double dinvnr(double p, double q) {
  constexpr int maxit = 100;
  constexpr double eps = 1.0e-13;
  constexpr double r2pi = 0.3989422804014326;
  // The search runs in the lower tail, and the sign is flipped on return when q is the smaller. p
  // = 0.975 with q = 0.025 finds about -1.96 and returns 1.96.
  const double pp = p <= q ? p : q;
  const double strtx = stvaln(pp);
  double xcur = strtx;
  for (int i = 1; i <= maxit; ++i) {
    double cum = 0.0, ccum = 0.0;
    cumnor(xcur, cum, ccum);
    // Newton step: the error in probability divided by the normal density at xcur.
    const double dx = (cum - pp) / (r2pi * std::exp(-0.5 * xcur * xcur));
    xcur -= dx;
    // a zero step at x = 0 (p = 1/2) has converged as well
    if (dx == 0.0 || std::fabs(dx / xcur) < eps) return p <= q ? xcur : -xcur;
  }
  return p <= q ? strtx : -strtx;
}

}  // namespace tvka
