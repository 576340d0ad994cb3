#include "tables/rows.h"

#include <cmath>
#include <cstring>

#include "tables/layout.h"
#include "util/convert.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

constexpr i32 maxcell = 13;

bool isyear(const char* label) {
  for (i32 j = 0; j < 5; ++j)
    if (label[j] != 'X') return false;
  return true;
}

// Whether x may lie halfway between two whole numbers: x - ceilng(x - 0.5)
// is worked exactly below 2^52, so it is 0.5 only where 2x is an odd whole
// number, and never from 2^52 on (nor for nan or inf).
bool halves(double x) {
  if (!(std::fabs(x) < 0x1p52)) return false;
  const double h = x * 2.0;
  const long long k = static_cast<long long>(h);
  return (k & 1) != 0 && static_cast<double>(k) == h;
}

}  // namespace

void wrttbl(const rowarg& a) {
  if (a.n < 0 || a.n > maxcell) oob(a.n, 0, maxcell);
  double v[maxcell];
  bool spec[maxcell];
  bool blnk[maxcell];
  bool any = false;
  const bool pct = a.pct, dec0 = a.ndec == 0;
  for (i32 j = 1; j <= a.n; ++j) {
    double x = a.vals(j);
    const bool sp = dpeq(x, -999.0) || x >= 1.0e17;
    spec[j - 1] = sp;
    blnk[j - 1] = false;
    if (!sp) {
      if (pct) x *= 100.0;
      if (dec0 && halves(x) && x - ceilng(x - 0.5) == 0.5) x += 0.01;
    } else {
      any = true;
      blnk[j - 1] = (a.lead >= 1 && j < a.lead) || (a.trail >= 1 && j > a.trail) ||
                    ((a.blank >> (j - 1)) & 1u) != 0;
    }
    v[j - 1] = x;
  }
  // the year must fit its four characters (a year that does, from -999 to
  // 9999, is written here only in a row built by hand)
  char yr[4];
  const bool lyear = isyear(a.label);
  if (lyear && (any || a.iyear < -999 || a.iyear > 9999)) {
    ftext<4> t;
    t.blank();
    i32 pos = 1;
    itoc(a.iyear, t, pos);
    const i32 len = pos - 1;
    std::memset(yr, ' ', 4);
    std::memcpy(yr + (4 - len), t.c, static_cast<std::size_t>(len));
  }
  const i32 nv = a.lyrcol ? a.n - 1 : a.n;  // values other than the yearly cell

  if (!any) {
    // the label or year, each value, and its mark after each but the yearly cell
    lrow r{lyear ? litem::i(a.iyear) : litem::a(a.label, 5), v, a.n};
    if (a.marks) {
      r.marks = a.marks;
      r.marklen = a.marklen;
      r.nmark = nv > 0 ? nv : 0;
    }
    lwrow(a.unit, a.fmt, a.fmtlen, r);
    return;
  }

  // a row with a special cell, built by hand
  fline l;
  if (lyear)
    l.x(2).a(yr, 4);
  else
    l.x(1).a(a.label, 5);
  l.x(a.iwd1);
  const i32 npl = a.npl > 0 ? a.npl : 1;
  const i32 w = a.marks ? a.iwid - 1 : a.iwid;
  const i32 lb = a.marks ? a.iwd2 - a.moff : a.iwd2;
  for (i32 j = 1; j <= nv; ++j) {
    if (j > 1 && (j - 1) % npl == 0) {
      uput(a.unit, l);
      l.clear().x(a.iwd1 + 6);
    }
    l.x(lb);
    if (spec[j - 1])
      l.ch(blnk[j - 1] ? ' ' : '*', w);
    else
      l.f(w, a.ndec, v[j - 1]);
    if (a.marks) l.a(a.marks + (j - 1) * a.marklen, a.marklen);
  }
  if (a.lyrcol && a.n >= 1) {
    l.x(a.iwd3);
    if (spec[a.n - 1])
      l.ch(blnk[a.n - 1] ? ' ' : '*', a.iwid + 2);
    else
      l.f(a.iwid + 2, a.ndec, v[a.n - 1]);
  }
  uput(a.unit, l);
}

void prtcol(const colarg& c, const farr<ftext<22>, 0, 13>& colttl) {
  const i32 ncol = c.ncol, ipage = c.ipage, npl = c.npl, iwid = c.iwid, nper = c.nper;
  const i32 unit = c.unit, ntype = c.ntype, iwd2 = c.iwd2, iwd3 = c.iwd3;
  const char* ylabel = c.ylabel;
  i32 m = 0;
  if (ntype == 5)
    m = npl * (iwid + iwd2) + 10;
  else if (iwd3 == 35)
    m = npl * (iwid + iwd2) + iwid + 15;
  else if (iwd3 == 56)
    m = npl * (iwid + iwd2) + iwid + 16;
  else
    m = npl * (iwid + iwd2) + iwid + iwd3 + 12;
  fline dash;
  dash.x(1).ch('-', m - 1);

  litem it[16];
  i32 k = 0;
  it[k++] = litem::a(colttl(0).c, 22);
  i32 from = 1, to = ncol - 1;
  if (ipage > 0) {
    from = npl * (ipage - 1) + 1;
    to = from + npl - 1;
    if (to > nper) to = nper;
  }
  if (to > 13) to = 13;
  for (i32 j = from; j <= to; ++j) it[k++] = litem::a(colttl(j).c, 22);
  ftext<22> ylab;
  if (ntype != 5) {
    ylab.blank();
    // the label in the five columns that end at column iwid
    for (i32 j = 0; j < 5; ++j) {
      const i32 col = iwid - 4 + j;
      if (col >= 1 && col <= 22) ylab(col) = ylabel[j];
    }
    it[k++] = litem::a(ylab.c, 22);
  }
  uput(unit, dash);
  lwrite(unit, c.hdrfmt, c.hdrlen, it, k);
  uput(unit, dash);
}

}  // namespace tvka
