// Probability functions: chi-square upper tail, central normal
// probability, the normal distribution function and its inverse, and the
// machine parameters of IEEE double arithmetic they use.
#pragma once

#include "util/base.h"

namespace tvka {

// P(chi-square with df degrees of freedom > x); 1 for x <= 0, 0 for x >= 90.
double chisq(double x, i32 df);
// The same probability for every x: equal to chisq below 90, and from 90 on
// the terms of the same series summed in logarithms, so that a large
// statistic with many degrees of freedom keeps its tail (chisq's cut-off
// at 90 gives 0 where the tail of, say, 100 degrees of freedom is near
// 0.6).  df < 1 gives 0.  The portmanteau and regressor-group tests use it.
double chiprb(double x, i32 df);

// P(-|z| < Z < |z|) for a standard normal Z (ACM Algorithm 209); 0 for
// z = 0, 1 for |z| >= 6.  About 9 correct decimals.
double gauss(double z);

// cum = P(Z <= x), ccum = P(Z > x) (Cody's rational approximations, full
// double accuracy); values below the smallest normalised double are 0.
void cumnor(double x, double& cum, double& ccum);

// The x with P(Z <= x) = p, where q = 1 - p (Newton steps on cumnor from
// stvaln's start; the start when 100 steps do not converge).
double dinvnr(double p, double q);

// Starting value for dinvnr (Odeh and Evans, Algorithm AS 70).
double stvaln(double p);

// a(1) + a(2) x + ... + a(n) x^(n-1) by Horner's rule; a indexed from 1.
template <class A>
inline double devlpl(A&& a, i32 n, double x) {
  double t = a(n);
  for (i32 i = n - 1; i >= 1; --i) t = a(i) + t * x;
  return t;
}

// 1: machine epsilon 2^-52; 2: smallest normalised double 2^-1022;
// 3: largest double.
double spmpar(i32 i);

// Integer machine parameter i (1..10) of IEEE arithmetic: 1 integer base 2,
// 2 integer digits 31, 3 largest integer, 4 real base 2, 5 single digits 24,
// 6 smallest single exponent -125, 7 largest single exponent 128, 8 double
// digits 53, 9 smallest double exponent -1021, 10 largest double exponent
// 1024.
i32 ipmpar(i32 i);

}  // namespace tvka
