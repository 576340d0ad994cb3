// Series arithmetic helpers of the adjustment.
//
// A series argument is a year-aligned array of the adjustment records (an
// farr indexed from 1) or an fvec window onto one; `sref` takes either.  A
// range is given by its first and last position, both included.  The value
// -999.0 marks a missing value; the totals and standard deviations skip it.
#pragma once

#include "records/adjust.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// A reference to a real series: an farr or an fvec window.
struct sref {
  fvec<double> v;
  sref(fvec<double> w) : v(w) {}
  template <int LO, int HI>
  sref(farr<double, LO, HI>& a) : v(a.view()) {}
  double& operator()(int i) const { return v(i); }
};

// A reference to a series of logicals.
struct lref {
  fvec<bool> v;
  lref(fvec<bool> w) : v(w) {}
  template <int LO, int HI>
  lref(farr<bool, LO, HI>& a) : v(a.view()) {}
  bool& operator()(int i) const { return v(i); }
};

// The calendar period (1 .. period) of a year-aligned position p.
inline i32 calper(i32 p, i32 period) { return (p - 1) % period + 1; }

// z = x combined with y: a product in the multiplicative mode, a sum
// otherwise.
void addmul(sref z, sref x, sref y, i32 first, i32 last);
// z = x removed of y: a ratio in the multiplicative mode, a difference
// otherwise.
void divsub(sref z, sref x, sref y, i32 first, i32 last);
// Natural logarithm and exponential in place.
void logar(sref x, i32 first, i32 last);
void antilg(sref x, i32 first, i32 last);
// Over x(first), x(first+stride), ... <= last, missing values skipped:
// kind 0 the sum, 1 the mean, 2 the mean of absolute values, 3 the count.
// A mean of no value is -999.
double totals(sref x, i32 first, i32 last, i32 stride, i32 kind);
// Root mean square deviation (divisor n) from the mean (kind <= 0), from 0
// (kind 1) or from 1 (kind >= 2), missing values skipped; -999 when none.
double sdev(sref x, i32 first, i32 last, i32 stride, i32 kind);
// The sum, the sum of absolute values and the count of the values that
// totals reads, in one pass: the sums are added in the same order, so that
// sum / cnt is totals' mean to the last bit (and abs / cnt its mean of
// absolute values).
struct srssum {
  double sum = 0.0;
  double abs = 0.0;
  i32 cnt = 0;
};
srssum sums(sref x, i32 first, i32 last, i32 stride);
// sdev's root mean square deviation from the centre c, given (-999 when no
// value is read).
double sdevat(sref x, i32 first, i32 last, i32 stride, double c);
// Sum of squared deviations from 1 (kind 2), 0 (kind 1) or the mean.
double varian(sref x, i32 first, i32 last, i32 kind);
// Sum of squared deviations of ln x over the good positive values, from 0
// (kind 1) or from their mean (-999 when there is none).
double varlog(sref x, i32 first, i32 last, i32 kind);
// varian in the additive mode (mode 1), varlog otherwise.
double vars(sref x, i32 first, i32 last, i32 kind, i32 mode);
// Period-to-period changes of x into z: differences in the additive mode,
// relative changes at good positions (-999 elsewhere) otherwise.
void change(sref x, sref z, i32 first, i32 last);
// z = x / y at good positions, -999 elsewhere.
void divgud(sref z, sref x, sref y, i32 first, i32 last);
// Clears the good-observation flag where a value needed by the summary
// measures is not positive (or everywhere when skip is nonzero).
void chkzro(sref x, sref a, sref b, sref c, sref d, i32 first, i32 last, i32 skip);
// Whether every good value of first+1 .. last equals x(first).
bool issame(sref x, i32 first, i32 last);
// Whether any flag of first .. last is false.
bool isfals(lref flags, i32 first, i32 last);
// x(t) = v where flags(t) is set.
void setmv(sref x, lref flags, double v, i32 first, i32 last);
// Nearest whole number, halves upward.
double round(double x);
// Sorts x(1..n) ascending (kode > 0) or descending (kode <= 0); with
// |kode| = 2, y(1..n) is permuted along with x.
void ssort(sref x, sref y, i32 n, i32 kode);
// Average duration of run of the changes of x over first .. last.
void avedur(sref x, i32 first, i32 last, double& adr);
// Year-ahead seasonal factors: extends sf from last to lastf (and before
// first, backward, when first > 1) by weighted year-to-year changes.
void forcst(sref sf, i32 first, i32 last, i32 lastf, i32 period, i32 n, double b, double g);

// Prior factors.
//
// The combined user prior factors into p (1..840): the temporary factors,
// or without them the permanent ones, combined with the permanent ones when
// both exist, placed at the first position of the prior factors
// (adjcmn.padoff); exponentiated when they were combined as logs (mode not
// additive and adjcmn.padmod 0).  Without user factors p is the neutral
// value.
void makadj(sref p, i32 mode);
// Removes the permanent prior factors from x over first .. last (difference
// in mode 1, ratio otherwise): the permanent user factors when no
// length-of-period factors are in force, else the combined factors q less
// the temporary user factors.
void rmpadj(sref x, sref q, i32 first, i32 last, i32 mode);
// Moves the length-of-period prior factors f between the series x, y and
// the trading-day factors s over first .. last.  direction 1 (trading day
// removed): they go into s and out of y, with g in their place, and
// pradj.adjtyp changes sign; otherwise x and y are put back on the factors
// of adjcmn.  f is refreshed from adjcmn.adjfac either way.
void tdlom(sref x, sref y, sref f, sref s, i32 first, i32 last, i32 direction, sref g);

}  // namespace tvka
