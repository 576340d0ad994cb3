/*
 * Reduces a spectrum to its median, extremes and star, then tests a few fixed grid points against
 * them. spcstt has to run first, since its results are the thresholds of the other functions.
 * ispeak only counts, while smpeak writes heights and returns a grid point for each group, and
 * mxpeak weighs two such points against each other.
 */
#include "spectra/peaks.h"

#include <algorithm>
#include <cmath>

#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The candidates of the groups for counting and for the per-candidate
// keys: group g owns pkvec(pkptr(g) .. pkptr(g+1)-1).
constexpr farr<i32, 1, 5> pkptr{{1, 3, 5, 10, 11}};
constexpr farr<i32, 1, 10> pkvec{{43, 53, 6, 12, 11, 21, 31, 41, 51, 31}};
// Entry k of pkvec is named by labvec[k - 1], as farr counts from 1 here: k = 7 is point 31, s3.
constexpr const char* labvec[10] = {"t1", "t2", "t1", "t2", "s1", "s2", "s3", "s4", "s5", "s1"};

// The same groups extended by point 61, for the dominant frequency.
constexpr farr<i32, 1, 5> mxptr{{1, 3, 5, 11, 13}};
constexpr farr<i32, 1, 12> mxvec{{43, 53, 6, 12, 11, 21, 31, 41, 51, 61, 31, 61}};
constexpr const char* mxlab[12] = {"t1", "t2", "t1", "t2", "s1", "s2",
                                   "s3", "s4", "s5", "s6", "s1", "s2"};

void put(i32 unit, const fline& l) {
  if (unit > 0) uput(unit, l);
}

}  // namespace

void spcstt(const spc61& spec, double spcsig, spcsum& s) {
  // the 31st, largest and smallest values by selection: without a nan or
  // a -0 (equal to 0 in other bits), the values the sort leaves there
  double v[nfrq];
  bool odd = false;
  for (i32 l = 1; l <= nfrq; ++l) {
    v[l - 1] = spec(l);
    odd = odd || std::isnan(v[l - 1]) || (v[l - 1] == 0.0 && std::signbit(v[l - 1]));
  }
  if (!odd) {
    // Afterwards nothing before v[30] exceeds it and nothing after it is smaller, so each extreme
    // needs a search of one side only.
    std::nth_element(v, v + 30, v + nfrq);
    s.median = v[30];
    s.smin = *std::min_element(v, v + 30 + 1);
    s.smax = *std::max_element(v + 30, v + nfrq);
  } else {
    spc61 srt = spec;
    shlsrt(nfrq, srt);
    s.median = srt(31);
    s.smax = srt(nfrq);
    s.smin = srt(1);
  }
  s.star = (s.smax - s.smin) / 52.0;
  s.limit = s.star * spcsig;
}

i32 ispeak(const spc61& spec, i32 g, double limit, double median, i32 w) {
  i32 npk = 0;
  for (i32 k = pkptr(g); k < pkptr(g + 1); ++k) {
    const i32 c = pkvec(k);
    const double v = spec(c);
    // The negated tests also reject a nan, which compares false.
    if (!(v > median)) continue;
    // The margin must be exceeded, not just met: with limit 6, a value of 20 beside a neighbour of
    // 14 fails.
    if (!(v - limit > spec(c - w))) continue;
    if (c != nfrq && !(v - limit > spec(c + w))) continue;
    ++npk;
  }
  return npk;
}

i32 smpeak(const spc61& spec, i32 g, double star, double median, i32 w, i32 unit,
           const char* label) {
  double best = -999.0;
  i32 ibest = notset;
  const char* dom = "no";
  fline l;
  for (i32 k = pkptr(g); k < pkptr(g + 1); ++k) {
    const i32 c = pkvec(k);
    const char* cand = labvec[k - 1];
    const double nbr = c == nfrq ? spec(c - w) : (spec(c - w) > spec(c + w) ? spec(c - w)
                                                                             : spec(c + w));
    // a flat spectrum has no star to measure a height with: no peak
    const double height = star > 0.0 ? (spec(c) - nbr) / star : 0.0;
    // The significance limit plays no part here, so a candidate 2 stars high can be dominant
    // although ispeak, with a criterion of 6, does not count it.
    if (spec(c) > best && spec(c) > median && height > 0.0) {
      best = spec(c);
      ibest = c;
      dom = cand;
    }
    l.clear().a(label).a(".").a(cand).a(": ");
    if (height > 0.0)
      l.f(6, 1, height).a(" ").a(spec(c) > median ? "+" : " ");
    else
      l.a("nopeak");
    put(unit, l);
  }
  // The first letter of the group's first label gives t or s.
  const char x = labvec[pkptr(g) - 1][0];
  l.clear().a(label).a(".").ch(x).a(".dom: ").a(dom);
  put(unit, l);
  return ibest;
}

void mxpeak(const spc61& spec, i32 g, i32 itd, i32 isf, double smax, i32 unit, const char* label) {
  const char* code = "no";
  if (itd != notset || isf != notset) {
    i32 c = 0, gc = 0;
    if (itd == notset) {
      c = isf;
      gc = g + 2;
    } else if (isf == notset) {
      c = itd;
      gc = g;
    } else if (spec(isf) < spec(itd)) {
      c = itd;
      gc = g;
    } else {
      c = isf;
      gc = g + 2;
    }
    // A chosen peak that is lower than the spectrum's maximum elsewhere leaves the code at "no".
    if (dpeq(spec(c), smax)) {
      // The search stays within one group because points recur: 31 is s3 in group 3 but s1 in
      // group 4.
      for (i32 k = mxptr(gc); k < mxptr(gc + 1); ++k)
        if (mxvec(k) == c) code = mxlab[k - 1];
    }
  }
  fline l;
  l.a(label).a(".dom: ").a(code);
  put(unit, l);
}

}  // namespace tvka
