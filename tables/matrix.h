// Dated matrices: printed and saved.
#pragma once

#include "io/files.h"
#include "records/spec.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/farr.h"
#include "util/fio.h"
#include "util/limits.h"

namespace tvka {

// Prints nrows dated rows from start (row r at x((r-1) stride + 1 ..)) with
// the first ncols titles of the list ttl/ttlptr as column headings.
void prtmtx(const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);

// Saves the same as the table of code (its file opened here).
void savmtx(i32 code, const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols);

// A saved row of a matrix: a tab and a value in the saved-number form per column, after
// a label of at most a few hundred characters.  Sized for every column the
// matrices can have (81 of [X:y]) at the widest saved number (22), so that
// no row is ever too long for it.
constexpr i32 rowcap = 512 + (ncolmx + 1) * (1 + 22);
// The heading of a saved dated matrix: the column titles after "Date".
constexpr i32 hdrcap = 16 + (ncolmx + 1) + pcoltx + 512;
struct rowbuf {
  char b[rowcap > hdrcap ? rowcap : hdrcap];
  i32 n = 0;
  void a(const char* s, i32 len) {
    if (n + len > static_cast<i32>(sizeof b)) interr("saved matrix row longer than its buffer");
    for (i32 k = 0; k < len; ++k) b[n++] = s[k];
  }
  void ch(char c, i32 cnt = 1) {
    for (i32 k = 0; k < cnt; ++k) a(&c, 1);
  }
  void num(double x) {
    char t[32];
    i32 pos = 1;
    dtoc(x, t, savcmn.nsvwid, pos);
    a(t, savcmn.nsvwid);
  }
  void put(i32 unit) { uput(unit, b, n); }
};

// The saved file of table code, opened; the run ends when it cannot be.
inline i32 opnsav(i32 code) {
  i32 u = 0;
  bool ok = false;
  opnfil(true, false, code, u, ok);
  if (!ok) abend();
  return u;
}

}  // namespace tvka
