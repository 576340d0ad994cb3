// Small helpers the sliding spans and the history share: dates, outlier
// types and the titles of the regression groups.
#pragma once

#include <cstring>

#include "io/otlnam.h"
#include "records/regarima.h"
#include "util/base.h"
#include "util/convert.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

// The value of a missing cell in the tables of the spans and the history.
inline constexpr double miss = -999.0;
// Whether v is the missing value.
inline bool ismis(double v) { return dpeq(v, miss); }

// Whether date a lies after date b.
inline bool later(const idate& a, const idate& b) {
  return a(1) > b(1) || (a(1) == b(1) && a(2) > b(2));
}

// Appends date d in the printed form of the period nper ("1957.Jan").
inline void dat(fline& l, const idate& d, i32 nper) {
  ftext<10> b = ftext<10>::blanks();
  i32 n = 0;
  wrtdat(d, nper, b, n);
  l.a(b.c, n);
}

// The position after key in the first n characters of t (1-based), 0 when
// key does not occur.
inline i32 after(const char* t, i32 n, const char* key) {
  const i32 k = static_cast<i32>(std::strlen(key));
  for (i32 i = 0; i + k <= n; ++i)
    if (std::strncmp(t + i, key, static_cast<std::size_t>(k)) == 0) return i + k + 1;
  return 0;
}

// Whether regression type t is an outlier, given or automatic.
inline bool isotl(i32 t) {
  return t == PRGTAO || t == PRGTLS || t == PRGTRP || t == PRGTAA || t == PRGTAL || t == PRGTTC ||
         t == PRGTAT;
}

// The user form of an outlier type of a name.
inline i32 otypvc(i32 type) {
  return type == OTAO ? PRGTAO : (type == OTLS ? PRGTLS : (type == OTTC ? PRGTTC : PRGTRP));
}

// The arguments of the drivers of the sliding spans and of the history
// (the longest seasonal filter, the stages of the run, the composite).
struct anlarg {
  i32 lfilt = 0;
  bool lmodel = false, ladj = false, lcomp = false, lgraf = false;
  i32 icmpst = 0, ncmp = 0;
};

}  // namespace tvka
