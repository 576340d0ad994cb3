// Dated matrices printed and saved.
#include "tables/matrix.h"

#include "io/files.h"
#include "records/codes.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Element i of a title list (a read-only window of text and pointers).
void lstel(fvec<const char> ttl, fvec<const i32> ptr, i32 i, const char*& s, i32& n) {
  // Title i runs from ptr(i - 1) up to but not including ptr(i), so pointers 5 and 9 give the four
  // characters 5 to 8.
  const i32 a = ptr(i - 1), b = ptr(i);
  n = b - a;
  if (n < 0) interr("title list pointers out of order");
  // An empty title never indexes ttl, since its start may lie just past the last character.
  s = n > 0 ? &ttl(a) : "";
  if (n > 0) (void)ttl(b - 1);
}

}  // namespace

void prtmtx(const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols) {
  const i32 u = units.unout;
  const i32 w = rote.lwide ? 122 : 70;
  i32 e = 11;
  const char* s = nullptr;
  i32 n = 0;
  for (i32 c = 1; c <= ncols; ++c) {
    lstel(ttl, ttlptr, c, s, n);
    if (n > e) e = n;
  }
  // Every column gets the longest title, at least 11, plus two blanks: short titles give f = 13,
  // so g is 5 columns a line, or 9 on wide output.
  const i32 f = e + 2, g = w / f;
  // dash width of each column position of a line
  static farr<i32, 1, ncolmx + 1> dw;
  // Columns m, m + g, m + 2g and so on are stacked in one position, so its dashes span the longest
  // of their titles.
  for (i32 m = 1; m <= g && m <= ncols; ++m) {
    dw(m) = 11;
    for (i32 c = m; c <= ncols; c += g) {
      lstel(ttl, ttlptr, c, s, n);
      if (n > dw(m)) dw(m) = n;
    }
  }
  fline l;
  l.a("      Date");
  for (i32 c = 1; c <= ncols; ++c) {
    // Ten blanks stand in for the date field, which keeps wrapped columns under the first line's.
    if (c > 1 && (c - 1) % g == 0) {
      uput(u, l);
      l.clear().x(10);
    }
    lstel(ttl, ttlptr, c, s, n);
    l.aw(f, s, n);
  }
  uput(u, l);
  l.clear().a("      ----");
  for (i32 m = 1; m <= g && m <= ncols; ++m) {
    l.x(f - dw(m)).ch('-', dw(m));
  }
  uput(u, l);
  idate d;
  for (i32 r = 1; r <= nrows; ++r) {
    addate(start, sp, r - 1, d);
    char dt[16];
    i32 nd = 0;
    wrtdat(d, sp, dt, 16, nd);
    l.clear().x(2).aw(8, dt, nd);
    for (i32 c = 1; c <= ncols; ++c) {
      if (c > 1 && (c - 1) % g == 0) {
        uput(u, l);
        l.clear().x(10);
      }
      // Rows lie stride apart in x, so a stride above ncols skips the unprinted columns.
      l.e(f, 4, x((r - 1) * stride + c));
    }
    uput(u, l);
  }
}

void savmtx(i32 code, const idate& start, i32 sp, fvec<const double> x, i32 nrows, i32 stride,
            fvec<const char> ttl, fvec<const i32> ttlptr, i32 ncols) {
  const i32 fu = opnsav(code);
  const char tab = cchars.ctab;
  // The buffer outlives the call, so r.n is reset before each line is built.
  static rowbuf r;
  const char* s = nullptr;
  i32 n = 0;
  r.n = 0;
  r.a("Date", 4);
  for (i32 c = 1; c <= ncols; ++c) {
    lstel(ttl, ttlptr, c, s, n);
    r.ch(tab);
    r.a(s, n);
  }
  r.put(fu);
  r.n = 0;
  r.a("----", 4);
  for (i32 c = 1; c <= ncols; ++c) {
    r.ch(tab);
    r.ch('-', savcmn.nsvwid);
  }
  r.put(fu);
  idate d;
  for (i32 row = 1; row <= nrows; ++row) {
    addate(start, sp, row - 1, d);
    char t[16];
    i32 pos = 1;
    // Yearly rows are labelled by year alone, others by year and period: 1990 and 3 give 199003.
    // itoc leaves pos one past the last digit.
    itoc(sp == 1 ? d(1) : d(1) * 100 + d(2), t, 16, pos);
    r.n = 0;
    r.a(t, pos - 1);
    for (i32 c = 1; c <= ncols; ++c) {
      r.ch(tab);
      r.num(x((row - 1) * stride + c));
    }
    r.put(fu);
  }
  fclose(fu);
}

}  // namespace tvka
