// One block of a revision table: headings when the block opens the table
// or a new page, the block label, and the rows of a value matrix.
#include "io/files.h"
#include "io/log.h"
#include "records/spec.h"
#include "records/tables.h"
#include "stability/rev.h"
#include "tables/layout.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/records.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Lines a page of a revision table holds before a new one starts.
constexpr i32 rvpgln = 60;

// Labels of the hinge rows, five characters each.
constexpr char hvec[] = " Min  25%  Med  75%  Max ";

// The heading list and the title of a block that gives none.
const rvhlst nohdr{};
const ftext<150> nottl = ftext<150>::blanks();


// Entry k (1..n) of a heading list: its first character and length.
void entry(const rvhlst& h, i32 k, const char*& s, i32& n) {
  const i32 a = h.ptr(k - 1), b = h.ptr(k);
  n = b - a;
  if (n < 0 || a < 1 || b - 1 > 161) interr("heading list of a revision table out of order");
  s = h.buf.c + (a - 1);
}

// The blanks that right-align an entry of n characters in a field of w + 1.
i32 pad(i32 w, i32 n) { return w + 1 - n > 1 ? w + 1 - n : 1; }

void headings(const rvhlst& h1, const rvhlst& h2, i32 w) {
  const char* s = nullptr;
  i32 n = 0;
  fline l;
  l.a("  Date ");
  for (i32 k = 1; k <= h1.n; ++k) {
    entry(h1, k, s, n);
    l.x(pad(w, n)).a(s, n);
  }
  out(l);
  if (h2.n > 0) {
    l.clear().x(7);
    for (i32 k = 1; k <= h2.n; ++k) {
      entry(h2, k, s, n);
      l.x(pad(w, n)).a(s, n);
    }
    out(l);
  }
  // the rule: under the last heading line, one entry per entry of line 1
  const rvhlst& hr = h2.n > 0 ? h2 : h1;
  l.clear().a("  ---- ");
  for (i32 k = 1; k <= h1.n; ++k) {
    n = 0;
    if (k <= hr.n) entry(hr, k, s, n);
    l.x(pad(w, n)).ch('-', n);
  }
  out(l);
}

}  // namespace

void rvhset(rvhlst& h, const char* const* s, i32 n) {
  intlst(7, h.ptr, h.n);
  for (i32 k = 0; k < n; ++k) {
    i32 len = 0;
    while (s[k][len] != '\0') ++len;
    putstr(s[k], len, 7, h.buf, h.ptr, h.n);
  }
}

void prrvob(rvblk& b) {
  const rvhlst& h1 = b.h1 ? *b.h1 : nohdr;
  const rvhlst& h2 = b.h2 ? *b.h2 : nohdr;
  const ftext<150>& ttl = b.ttl ? *b.ttl : nottl;
  const fvec<const double> vals = b.vals;
  const i32 m = b.m, first = b.first, last = b.last, mode = b.mode, orig = b.orig, d = b.d;
  const i32 tlen = b.ttl ? b.tlen : 0;
  i32& nline = b.nline;
  i32 step = b.step;
  if (step < 1) step = 1;
  if (m < 0 || m > d || m > 12) interr("revision table block with too many columns");
  // 1. A new page when the block would pass the page; headings at the
  // top of the table and of every page.
  bool lhdr = nline == 0;
  if (rote.lpage && nline > 0) {
    nline += (last - first) / step + 2;
    if (nline > rvpgln) {
      pgeject();
      ublank(units.unout);
      fline l;
      l.x(1).a(ttl.c, tlen < 0 ? 0 : (tlen > 150 ? 150 : tlen));
      out(l);
      ublank(units.unout);
      lhdr = true;
    }
  }
  if (lhdr) {
    headings(h1, h2, b.w);
    nline = rote.lpage ? 8 : 6;
  }
  // 3. The block label.
  {
    fline l;
    l.a("  ").a(b.lbl, b.nlbl < 0 ? 0 : b.nlbl);
    out(l);
  }
  // 4. The rows: columns 0..m of rows first, first + step, .., last.
  const i32 iw = tfmt.iwid >= 5 ? (tfmt.iwid <= 22 ? tfmt.iwid : 22) : 5;
  for (i32 r = 0; first + r * step <= last; ++r) {
    const i32 row = first + r * step;
    litem it[14];
    i32 k = 0;
    switch (mode) {
      case 1:
        it[k++] = litem::a(colhdr.colttl(orig + r).c + (iw - 5), 5);
        break;
      case 2:
        it[k++] = litem::i(orig + r + 1);
        break;
      case 3:
        if (row < 1 || row > 5) interr("hinge row of a revision table out of range");
        it[k++] = litem::a(hvec + 5 * (row - 1), 5);
        break;
      default:
        it[k++] = litem::a("     ", 5);
        break;
    }
    for (i32 j = 0; j <= m; ++j) {
      const double v = vals(j + 1 + (d + 1) * (row - 1));
      it[k++] = (dpeq(v, -999.0) || v >= 1e17) ? litem::star() : litem::f(v);
    }
    lwrite(units.unout, b.rowfmt, b.nfmt, it, k);
  }
  // 5. A blank line after the block when it asks for one.
  if (b.lblank) uput(units.unout, "  ");
}

void rvsav::open(i32 tc, bool lsv, bool lgraf) {
  bool ok = true;
  u = ug = 0;
  if (lsv) {
    opnfil(true, false, tc, u, ok);
    if (!ok) abend();
  }
  if (lgraf) {
    opnfil(true, true, tc, ug, ok);
    if (!ok) abend();
  }
}

void rvsav::put(const char* b, i32 n) const {
  if (u > 0) uput(u, b, n);
  if (ug > 0) uput(ug, b, n);
}

void rvsav::close() {
  if (u > 0) fclose(u);
  if (ug > 0) fclose(ug);
  u = ug = 0;
}

rvrow& rvrow::v(double x) {
  char buf[40];
  i32 pos = 1;
  dtoc(x, buf, 40, pos);
  l.ch(cchars.ctab).a(buf, pos - 1);
  return *this;
}

}  // namespace tvka
