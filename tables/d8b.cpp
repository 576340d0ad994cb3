// Tables D 8.B and D 9.A.
#include <cmath>
#include <cstring>

#include "io/files.h"
#include "io/log.h"
#include "io/otlnam.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tables/fmts.h"
#include "tables/layout.h"
#include "tables/rows.h"
#include "tables/save.h"
#include "tables/special.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The date of position p of the series arrays.
void posdat(i32 p, i32 np, idate& d) {
  // Position 1 falls in the year iyrbeg: with np = 12, position 14 gives (14 - 1) / 12 = 1, the
  // year after.
  d(1) = optxin.iyrbeg + (p - 1) / np;
  d(2) = perpos(p, np);
}

// The labels of the observations being shown.
struct d8bwork {
  // Adds 1 for an extreme value and 2 for each model outlier on the observation, so an odd count
  // shows that an extreme value is involved.
  farr<i32, 1, nobsmx> cnt;
  // Character 1 is the mark chosen from the count, character 2 a '-' near a level shift.
  farr<ftext<2>, 1, nobsmx> lab;
};
// Filled by d8blab and then read by the printed rows, the saved files and the diagnostics; just
// the entries of the latest first to last are current.
d8bwork d8w;

}  // namespace

// Number of observations on each side of a level shift of size b that get a '-'. Outside additive
// mode b is turned into a percent change, which picks the table row, and nhend picks the column.
// For b = 0.02 and nhend = 13, s is about 1.98, the first limit not below it is 2.0, and row 6,
// column 2 gives 2. The sign matters slightly: b = -0.02 gives about 2.02 and the next row.
i32 numaff(double b, i32 kmode, i32 nhend) {
  if (kmode == mdadd) return 1;
  static const double lim[11] = {1.1, 1.2, 1.3, 1.5, 1.8, 1.9, 2.0, 2.6, 2.9, 3.6, 5.5};
  static const i32 tab[12][5] = {
      {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 1, 1, 0},
      {2, 1, 1, 1, 0}, {2, 2, 1, 1, 0}, {2, 2, 1, 1, 1}, {3, 2, 1, 1, 1},
      {3, 2, 2, 1, 1}, {4, 2, 2, 1, 1}, {4, 3, 2, 1, 1}, {5, 3, 2, 1, 1},
  };
  const i32 cls = nhend >= 23 ? 1 : (nhend >= 13 ? 2 : (nhend >= 9 ? 3 : (nhend >= 7 ? 4 : 5)));
  const double s = std::fabs(100.0 * (1.0 / std::exp(b) - 1.0));
  // The last row stands for changes above the largest limit, for which the search finds nothing.
  i32 row = 11;
  for (i32 k = 0; k < 11; ++k) {
    if (s <= lim[k]) {
      row = k;
      break;
    }
  }
  return tab[row][cls - 1];
}

void savd8b(const d8bfil& f, const srs840& si, const farr<ftext<2>, 1, nobsmx>& labels,
            bool lgraf) {
  const i32 tblcode = f.tblcode, first = f.first, last = f.last, nper = f.nper;
  const i32 nlen = f.nlen, kmode = f.kmode;
  const idate& start = f.start;
  const char* name = f.name;
  const i32 u = svopen(tblcode, lgraf);
  const std::string_view ext3 = tblex3(tblcode);
  const char tab = cchars.ctab;
  fline l;
  l.a("date").ch(tab).a(name, nlen < 0 ? 0 : nlen).a(".").a(ext3.data(), 3);
  l.ch(tab).a("Ext&Otl_Label").ch(tab).a("LS_Label");
  uput(u, l);
  l.clear().a("------").ch(tab).ch('-', 23).ch(tab).a("-").ch(tab).a("-");
  uput(u, l);
  i32 wid = 0, prc = 0;
  svform(wid, prc);
  const i32 sp = nper < 1 ? 1 : nper;
  for (i32 i = first; i <= last; ++i) {
    // The start date belongs to position 1, not to first, hence the offset i - 1.
    idate d;
    addate(start, sp, i - 1, d);
    ftext<40> line;
    line.blank();
    // pos is the next free 1-based column; itoc and dtocw move it on, so pos - 1 is the line
    // length at the end.
    i32 pos = 1;
    itoc(svdate(d, sp), line, pos);
    line(pos++) = tab;
    // Log-additive values are kept as logarithms and written as factors; the missing code is left
    // alone, since its exponential would look like a real value near zero.
    const double v = (kmode == mdlogadd && !dpeq(si(i), -999.0)) ? std::exp(si(i)) : si(i);
    dtocw(v, wid, prc, line.c, 35, pos);
    line(pos++) = tab;
    line(pos++) = labels(i)(1);
    line(pos++) = tab;
    line(pos++) = labels(i)(2);
    uput(u, line.c, pos - 1);
  }
  fclose(u);
}

namespace {

// The kinds of labels D 8.B shows, for its key to symbols.
struct d8bflg {
  bool fstar = false, fhash = false, fat = false, famp = false;
  // Tested just for being above 0 when the key is printed; it also counts positions that fall
  // outside the span.
  i32 nls = 0;  // the values labelled around level shifts
};

// The labels of first .. last: the extreme values (weight w not 1), the
// outliers of the model removed from the series, and the first character by
// their count.
void d8blab(const srs840& w, i32 first, i32 last, i32 np, d8bflg& f) {
  // extreme values
  for (i32 t = first; t <= last; ++t) {
    d8w.cnt(t) = 0;
    d8w.lab(t).blank();
    // A weight that is merely reduced counts as extreme too, not just a weight of zero.
    if (!dpeq(w(t), 1.0)) {
      d8w.cnt(t) = 1;
      f.fstar = true;
    }
  }
  // outliers of the model that are removed from the series
  const bool lls = lntadj.adjls == 1 && (numotl.nls >= 1 || numotl.nramp >= 1);
  const bool lao = lntadj.adjao == 1 && numotl.nao >= 1;
  const bool ltc = lntadj.adjtc == 1 && numotl.ntc >= 1;
  if (lls || lao || ltc) {
    // Outlier dates are turned into positions relative to this start, so k1 = 1 means the
    // observation first; d and e below convert back to array positions.
    idate start;
    posdat(first, np, start);
    for (i32 k = 1; k <= cmdl.nreg; ++k) {
      const i32 ty = cmdl.coltyp(k);
      // A regressor counts only if its own kind of outlier is being adjusted for, as the test
      // above passes when just one of the three kinds is.
      const bool use = ((ty == PRGTAO || ty == PRGTAA) && lntadj.adjao == 1) ||
                       ((ty == PRGTTC || ty == PRGTAT) && lntadj.adjtc == 1) ||
                       ((ty == PRGTLS || ty == PRGTRP || ty == PRGTAL) && lntadj.adjls == 1);
      if (!use) continue;
      char name[96];
      i32 nn = 0;
      getstr(cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl, k, name, 96, nn);
      i32 otype = 0, k1 = 0, k2 = 0;
      bool ok = true;
      rdotlr(name, start, np, otype, k1, k2, ok, nn);
      if (!ok) abend();
      const i32 d = first + k1 - 1;
      // every mark stays inside the span
      if (d >= first && d <= last) d8w.cnt(d) += 2;
      if (otype == OTRP) {
        // The ramp's start was counted just above, so the loop begins one later to avoid adding 2
        // twice. With first = 13, k1 = 3 and k2 = 6, positions 15 to 18 get 2 each. A ramp that
        // began before the span is marked from first.
        const i32 e = first + k2 - 1;
        for (i32 t = (d + 1 > first ? d + 1 : first); t <= e && t <= last; ++t) d8w.cnt(t) += 2;
      } else if (otype == OTLS) {
        const i32 n = numaff(cmdldt.b(k), optxin.kmode, optxin.nhend);
        for (i32 j = 1; j <= n; ++j) {
          // The shift itself gets no '-' from its own entry, just its neighbours on both sides,
          // each tested against the span separately.
          if (d + j >= first && d + j <= last) d8w.lab(d + j)(2) = '-';
          if (d - j >= first && d - j <= last) d8w.lab(d - j)(2) = '-';
        }
        f.nls += n;
      }
    }
  }
  // the first character by the count
  for (i32 t = first; t <= last; ++t) {
    // Counts 1, 2, 3, 4 and 5 give '*', '#', '@', '&' and '@': the even ones from 4 up come from
    // several outliers without an extreme value.
    const i32 c = d8w.cnt(t);
    char m = ' ';
    if (c == 1) {
      m = '*';
    } else if (c == 2) {
      m = '#';
      f.fhash = true;
    } else if (c >= 3 && c % 2 == 1) {
      m = '@';
      f.fat = true;
    } else if (c >= 4) {
      m = '&';
      f.famp = true;
    }
    d8w.lab(t)(1) = m;
  }
}

// The printed table: heading, column heading and the year rows with the
// labels after the values.
void d8brows(const srs840& si, i32 first, i32 last, i32 np, i32 tblcode) {
  const i32 uo = units.unout;
  if (rote.lacces) insmrk(uo, tblcode, true, false);
  ftext<150> title;
  i32 tlen = 0;
  getdes(tblcode, title, tlen, true, rote.lacces);
  idate d0;
  posdat(first, np, d0);
  tblhdr(8, 2, hiddn.ixreg, last - first + 1, d0, np, fvec<const double>(), title, tlen);
  const i32 iwid = tfmt.iwid;
  const i32 iwd1 = tfmtd.iwd(1), iwd2 = tfmtd.iwd(2), iwd3 = tfmtd.iwd(3);
  prtcol(fmtcol(np, iwid, uo, 5, "     "), colhdr.colttl);
  const bool ladd = optxin.kmode == mdadd;
  // Outside additive mode at least one decimal is shown, even if ndec is 0.
  const i32 dec = ladd ? optxin.ndec : (optxin.ndec > 1 ? optxin.ndec : 1);
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  // a two-character label takes the column of the blank and one more
  bldfmt(true, iwid - 1, dec, f1, n1, f2, n2);
  farr<double, 1, 13> row;
  char marks[2 * 12];
  rowarg r;
  // The row argument refers to row and marks, which the loop refills for each year; both must stay
  // alive until the last wrttbl call.
  r.vals = cview(row);
  r.marks = marks;
  r.marklen = 2;
  r.moff = 1;
  r.n = np;
  r.ndec = dec;
  r.unit = uo;
  r.fmt = f1.c;
  r.fmtlen = n1;
  r.iwid = iwid;
  r.npl = tfmt.npl;
  r.iwd1 = iwd1;
  r.iwd2 = iwd2;
  r.iwd3 = iwd3;
  r.pct = !ladd;
  // Year indices counted from 0: with first = 15, last = 40 and np = 12 the rows run from 1 to 3.
  const i32 y0 = (first - 1) / np, y1 = (last - 1) / np;
  for (i32 yi = y0; yi <= y1; ++yi) {
    for (i32 c = 1; c <= np; ++c) {
      const i32 p = yi * np + c;
      char* m = marks + 2 * (c - 1);
      if (p >= first && p <= last) {
        const double v = si(p);
        row(c) = (optxin.kmode == mdlogadd && !dpeq(v, -999.0)) ? std::exp(v) : v;
        m[0] = d8w.lab(p)(1);
        m[1] = d8w.lab(p)(2);
      } else {
        // Periods of the first and last year outside the span get the missing code and blank
        // marks, so nothing from the previous year's row remains.
        row(c) = -999.0;
        m[0] = m[1] = ' ';
      }
    }
    r.iyear = optxin.iyrbeg + yi;
    // Nonzero only for an incomplete first or last year, where they give the period at which the
    // data begin or end.
    r.lead = (yi == y0 && perpos(first, np) > 1) ? perpos(first, np) : 0;
    r.trail = (yi == y1 && perpos(last, np) < np) ? perpos(last, np) : 0;
    wrttbl(r);
    const i32 nrow = yi - y0 + 1;
    // In compact output the blank line comes after every fifth row, every tenth for quarterly
    // data, and after the last.
    if (!rote.lcmpct || nrow % (np == 4 ? 10 : 5) == 0 || yi == y1) blank();
  }
}

// The key to the symbols shown, between its accessible-output markers.
void d8bkey(const d8bflg& f, i32 tblcode) {
  const i32 uo = units.unout;
  if (rote.lacces) {
    // Closes the table's own marker before the key opens one, named after the table's marker with
    // .key added.
    insmrk(uo, tblcode, false, false);
    ftext<80> key;
    i32 nk = 0;
    getmrk(tblcode, false, key, nk);
    std::memcpy(key.c + nk, ".key", 4);
    nk += 4;
    insacd(uo, key.c, true, nk);
  }
  if (!(f.fstar || f.fhash || f.fat || f.famp)) {
    blank();
    out("  No extreme values or regARIMA outliers.");
  } else {
    if (!rote.lcmpct) blank();
    out("  Key to symbols:");
    if (f.fstar) out("    *  : extreme value as determined by Lunet extreme value procedure");
    if (f.fhash) out("    #  : regARIMA outlier (either AO, LS, TC, or Ramp)");
    if (f.fat) out("    @  : extreme value and at least one type of regARIMA outlier");
    if (f.famp) out("    &  : more than one type of regARIMA outlier");
    if (lntadj.adjls == 1 && f.nls > 0)
      out("    -  : values around a level shift most likely to be influenced by it");
  }
  if (!rote.lcmpct) blank();
  if (rote.lacces) {
    ftext<80> key;
    i32 nk = 0;
    getmrk(tblcode, false, key, nk);
    std::memcpy(key.c + nk, ".key", 4);
    insacd(uo, key.c, false, nk + 4);
  }
}

// A diagnostics key, its continuation key ("d8b.NNc") after the first.
void d8bput(const char* key, bool cont, const char* val) {
  if (!cont) {
    dgnkey(key, val);
    return;
  }
  char kc[16];
  // Relies on the key being exactly six characters long, which the two-digit period number in
  // d8bdgn ensures.
  std::memcpy(kc, key, 6);
  kc[6] = 'c';
  kc[7] = '\0';
  dgnkey(kc, val);
}

// The diagnostics keys: the labelled observations of each calendar period.
void d8bdgn(const srs840& w, i32 first, i32 last, i32 np) {
  for (i32 c = 1; c <= np; ++c) {
    char key[12];
    fline k;
    k.a("d8b.").i(2, c);
    if (k.b[4] == ' ') k.b[4] = '0';
    std::memcpy(key, k.b, static_cast<std::size_t>(k.n));
    key[k.n] = '\0';
    fline v;
    bool any = false, cont = false;
    // First position in the span with period c; adding np before the second remainder keeps the
    // offset from going negative. If first has period 10, c = 3 and np = 12, the offset is 5.
    const i32 fp = first + ((c - perpos(first, np)) % np + np) % np;
    for (i32 t = fp; t <= last; t += np) {
      const char m = d8w.lab(t)(1), s = d8w.lab(t)(2);
      if (m == ' ' && s == ' ') continue;
      fline e;
      e.i(4, optxin.iyrbeg + (t - 1) / np);
      const bool zero = w(t) == 0.0;
      // A plain extreme value with zero weight is written as z in place of the '*'; the other
      // marks stay and get z after them.
      if (m == '*' && zero) {
        e.a("z");
      } else if (m != ' ') {
        e.ch(m);
        if (zero) e.a("z");
      }
      if (s == '-') e.a("-");
      e.a(" ");
      i32 q = 0;
      while (q < e.n && e.b[q] == ' ') ++q;
      // A full value is written out before the next entry is added, so no entry is split between
      // two keys.
      if (v.n + (e.n - q) > 255) {
        v.b[v.n] = '\0';
        d8bput(key, cont, v.c_str());
        cont = true;
        v.clear();
      }
      v.a(e.b + q, e.n - q);
      any = true;
    }
    if (!any)
      dgnkey(key, "none");
    else if (v.n > 0)
      d8bput(key, cont, v.c_str());
  }
}

}  // namespace

void prtd8b(const srs840& si, const srs840& w, i32 first, i32 last, i32 tblcode, bool lprt,
            bool lsav, bool lgrf) {
  if (hiddn.lhiddn) return;
  const i32 np = optxin.nper;
  if (np < 1 || np > 12) interr("D 8.B printed for a series without a seasonal period");
  if (first < 1 || last > nobsmx || first > last) return;
  d8bflg f;
  // Done whatever output is asked for, because the print, the files and the diagnostics each take
  // their labels from here.
  d8blab(w, first, last, np, f);
  if (lprt) {
    d8brows(si, first, last, np, tblcode);
    d8bkey(f, tblcode);
  }
  if (lsav || lgrf) {
    d8bfil sf;
    sf.tblcode = tblcode;
    // The date of array position 1, from which savd8b counts, rather than the date of first.
    sf.start = fctcmn.bgexyr;
    sf.first = first;
    sf.last = last;
    sf.nper = np;
    sf.name = rote.srsnam.c;
    sf.nlen = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
    sf.kmode = optxin.kmode;
    if (lsav) savd8b(sf, si, d8w.lab, false);
    if (lgrf) savd8b(sf, si, d8w.lab, true);
  }
  if (hiddn.idgnlv > 0) d8bdgn(w, first, last, np);
}

void prtd9a(bool lprt) {
  if (hiddn.lhiddn) return;
  const i32 np = optxin.nper;
  if (np < 1 || np > 12) interr("D 9.A printed for a series without a seasonal period");
  if (hiddn.idgnlv > 0) {
    for (i32 i = 1; i <= np; ++i) {
      fline k;
      k.a("d9a.").i(2, i);
      if (k.b[4] == ' ') k.b[4] = '0';
      fline v;
      // msrtab holds three runs of np values one after another: with np = 12, period 3 takes
      // entries 3, 15 and 27. The keys are written even when the table is not printed.
      v.e(17, 10, optxdp.msrtab(i)).a(" ").e(17, 10, optxdp.msrtab(np + i)).a(" ");
      v.e(17, 10, optxdp.msrtab(2 * np + i));
      dgnkey(k.c_str(), v.c_str());
    }
  }
  if (!lprt) return;
  const i32 uo = units.unout;
  constexpr i32 code = tc_lnt_d9a;
  if (rote.lacces) insmrk(uo, code, true, false);
  ftext<150> title;
  i32 tlen = 0;
  getdes(code, title, tlen, true, rote.lacces);
  idate d0;
  d0(1) = optxin.iyrbeg;
  d0(2) = 1;
  prtshd(title, tlen, d0, np, 0, false);
  const i32 iwid = tfmt.iwid, npl = tfmt.npl > 0 ? tfmt.npl : 1;
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(false, iwid, 3, f1, n1, f2, n2);
  farr<double, 1, 13> row;
  // Rounded up so that a last, shorter block is printed: 12 periods at 5 per line make blocks 1 to
  // 5, 6 to 10 and 11 to 12.
  const i32 nblk = (np + npl - 1) / npl;
  for (i32 g = 1; g <= nblk; ++g) {
    const i32 from = (g - 1) * npl + 1;
    const i32 to = from + npl - 1 > np ? np : from + npl - 1;
    colarg ch = fmtcol(np, iwid, uo, 5, "     ");
    ch.ipage = g;
    ch.npl = npl;
    prtcol(ch, colhdr.colttl);
    static const char* const labs[3] = {"  I  ", "  S  ", "RATIO"};
    for (i32 r = 0; r < 3; ++r) {
      // Each block is packed from column 1 of row; r * np selects the run that belongs to the
      // label.
      for (i32 i = from; i <= to; ++i) row(i - from + 1) = optxdp.msrtab(r * np + i);
      rowarg a;
      a.vals = cview(row);
      a.label = labs[r];
      a.n = to - from + 1;
      a.ndec = 3;
      a.unit = uo;
      a.fmt = f2.c;
      a.fmtlen = n2;
      a.iwid = iwid;
      a.npl = npl;
      a.iwd1 = tfmtd.iwd(1);
      a.iwd2 = tfmtd.iwd(2);
      a.iwd3 = tfmtd.iwd(3);
      wrttbl(a);
    }
    blank();
  }
  if (rote.lacces) insmrk(uo, code, false, false);
}

}  // namespace tvka
