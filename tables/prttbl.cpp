// The compact table printer of the regARIMA side.
#include <cmath>
#include <cstring>

#include "tables/fmts.h"
#include "tables/table.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {


// The value as printed with dec decimals: a half raised at 0 decimals.
double shown(double v, i32 dec) {
  if (dec == 0 && v - ceilng(v - 0.5) == 0.5) v += 0.01;
  return v;
}

// The heading of period k ("Jan", "1st", or the number) into nm.
i32 pername(i32 k, i32 nper, char* nm) {
  static const char* const q[4] = {"1st", "2nd", "3rd", "4th"};
  if (nper == 12 && k >= 1 && k <= 12) {
    std::memcpy(nm, moabb + 3 * (k - 1), 3);
    return 3;
  }
  if (nper == 4 && k >= 1 && k <= 4) {
    std::memcpy(nm, q[k - 1], 3);
    return 3;
  }
  i32 n = 1;
  for (i32 v = k; v >= 10; v /= 10) ++n;
  fmti(nm, n, k);
  return n;
}

}  // namespace

void prttbl(const idate& begdate, i32 nper, fvec<const double> x, i32 n, const char* title,
            i32 ndec, i32 tlen) {
  const i32 lw = rote.lwide ? 132 : 80;
  fline l;
  if (tlen >= 2) {
    uput(units.unout, "", 0);
    l.x(1).a(title, tlen);
    out(l);
  }
  // width and decimals
  i32 iw = 0, idec = 0;
  numfmt(x, n, ndec, iw, idec);
  i32 dec = ndec, w = iw;
  if (ndec < idec) {
    dec = idec >= 9 ? 11 : idec + 2;
    w = iw + (dec - ndec);
  }
  if (ndec == 0) w += 1;  // the point
  if (w < 3) w = 3;
  if (w > 15) w = 15;

  // index column
  const i32 np = nper < 1 ? 1 : nper;
  const farr<i32, 1, 1> last{{n + begdate(1) - (np == 1 ? 1 : 0)}};
  i32 ix = 0;
  intfmt(last.view(), 1, ix);
  if (ix < 2) ix = 2;
  const char* ihd = ix < 4 ? "Yr" : "Year";
  const i32 nih = ix < 4 ? 2 : 4;

  if (np == 1) {
    // index-value pairs in column groups, filled column by column
    i32 g = static_cast<i32>(std::sqrt(static_cast<double>(n > 0 ? n : 0)));
    const i32 fit = (lw - 2) / (ix + w + 5);
    if (fit < g) g = fit;
    if (g > 5) g = 5;
    if (g < 1) g = 1;
    l.clear().x(2);
    for (i32 k = 1; k <= g; ++k) {
      if (k > 1) l.x(3);
      l.ch('-', ix + w + 2);
    }
    out(l);
    const i32 nv = w < 5 ? w : 5;
    l.clear();
    for (i32 k = 1; k <= g; ++k) l.aw(k == 1 ? ix + 2 : ix + 3, ihd, nih).aw(w + 2, "Value", nv);
    out(l);
    l.clear().x(2);
    for (i32 k = 1; k <= g; ++k) {
      if (k > 1) l.x(3);
      l.ch('-', ix + w + 2);
    }
    out(l);
    const i32 rows = (n + g - 1) / g;
    for (i32 r = 1; r <= rows; ++r) {
      l.clear();
      for (i32 k = 0; k < g; ++k) {
        const i32 e = r + k * rows;
        if (e > n) break;
        l.i(k == 0 ? ix + 2 : ix + 3, begdate(1) + e - 1).f(w + 2, dec, shown(x(e), dec));
      }
      out(l);
    }
    return;
  }

  // a series by year
  i32 vpl = np;
  const i32 room = lw - ix - 4;
  if (np == 12) {
    vpl = 12 * (w + 2) <= room ? 12 : (6 * (w + 2) <= room ? 6 : 4);
  } else if (np == 4 || np >= 6) {
    vpl = room / (w + 2);
    const i32 most = np == 4 ? 4 : 5;
    if (vpl > most) vpl = most;
    if (vpl < 1) vpl = 1;
  }
  fline dash;
  dash.x(2).ch('-', ix + vpl * (w + 2) + 1);
  out(dash);
  // period headings, wrapped like the rows; the index heading on the last
  // heading line
  const i32 nhl = (np + vpl - 1) / vpl;
  for (i32 h = 1; h <= nhl; ++h) {
    l.clear();
    if (h == nhl)
      l.aw(ix + 2, ihd, nih);
    else
      l.x(ix + 2);
    for (i32 j = 1; j <= vpl; ++j) {
      const i32 k = (h - 1) * vpl + j;
      if (k > np) break;
      char nm[12];
      const i32 nn = pername(k, np, nm);
      l.aw(j == 1 ? w + 3 : w + 2, nm, nn);
    }
    out(l);
  }
  out(dash);
  // rows: the first year from the first date's period, then whole years
  const i32 p1 = begdate(2) >= 1 && begdate(2) <= np ? begdate(2) : 1;
  i32 e = 1;
  i32 iyr = begdate(1);
  bool first = true;
  while (e <= n) {
    if (!first && !rote.lcmpct && np != 4) uput(units.unout, "", 0);
    l.clear().i(ix + 2, iyr);
    const i32 pstart = first ? p1 : 1;
    for (i32 p = 1; p <= np; ++p) {
      if (e > n) break;
      if (p > 1 && (p - 1) % vpl == 0) {
        out(l);
        l.clear().x(ix + 3);
      }
      const i32 fw = p == 1 ? w + 3 : w + 2;
      if (p < pstart) {
        l.x(fw);
      } else {
        l.f(fw, dec, shown(x(e), dec));
        ++e;
      }
    }
    out(l);
    first = false;
    ++iyr;
  }
  l.clear().x(2).ch('-', vpl * w + 2 * vpl + ix + 1);
  out(l);
}

}  // namespace tvka
