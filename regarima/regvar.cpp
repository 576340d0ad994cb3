// The regression matrix [X:y]: rows, the series column and one generator
// per regressor type.
#include "regarima/regvar.h"

#include <cmath>
#include <cstring>

#include "io/otlnam.h"
#include "records/marks.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/calreg.h"
#include "regarima/effects.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/spncov.h"

namespace tvka {

namespace {

// The work of one call: the regime mask and a column of values.
farr<bool, 1, nobsmx> mask;
// Scratch for one step at a time: trncon builds the constant here, and rescal later overwrites it
// with its factors.
farr<double, 1, nobsmx> wcol;

// Position of the first occurrence of key (klen characters) in t(1..n),
// 0 when absent.
i32 fndkey(const char* t, i32 n, const char* key) {
  // The result is 1-based so that 0 can mean absent; a key longer than the text never enters the
  // loop and gives 0.
  const i32 k = static_cast<i32>(std::strlen(key));
  for (i32 i = 0; i + k <= n; ++i)
    if (std::memcmp(t + i, key, static_cast<std::size_t>(k)) == 0) return i + 1;
  return 0;
}

// The integer that follows the first "[" of t(1..n); 0 without one.
i32 brkint(const char* t, i32 n) {
  // i is 0-based and ctoi reads from a 1-based position, so the character after the bracket is i +
  // 2. In "Easter[8]" the bracket has i = 6 and reading starts at position 8.
  for (i32 i = 0; i < n; ++i) {
    if (t[i] != '[') continue;
    i32 pos = i + 2;
    return ctoi(t, n, pos);
  }
  return 0;
}

// The column-range error of the workers (lead: its first line) and the
// end of the run.
[[noreturn]] void colerr(const char* lead, i32 pad, i32 first, i32 last, i32 ncxy, bool dot,
                         i32 scr) {
  scrrec(scr, "", 0);
  scrrec(scr, lead);
  fline l;
  // The limit shown is ncxy - 1 because the last column of the matrix belongs to the series, not
  // to a regressor.
  l.x(pad).i(8, first).i(8, last).i(8, ncxy - 1);
  if (dot) l.a(".");
  scrrec(scr, l.b, l.n);
  abend();
}

// Base form of a change-of-regime code: "before" forms 19..26 and 42,
// "starting" forms 30..37 and 43; kind 1 before, -1 starting, 0 neither.
i32 basecd(i32 code, i32& kind) {
  // The two offsets bring both families to the same base codes: 19 - 17 and 30 - 28 are both 2.
  // The one-coefficient trading-day forms lie outside those ranges and are matched singly.
  kind = 0;
  if (code >= PRRTSE && code <= PRRTST) {
    kind = 1;
    return code - 17;
  }
  if (code >= PRATSE && code <= PRATST) {
    kind = -1;
    return code - 28;
  }
  if (code == PRR1TD) {
    kind = 1;
    return PRG1TD;
  }
  if (code == PRA1TD) {
    kind = -1;
    return PRG1TD;
  }
  return code;
}

// The regime mask of a change-of-regime group from the date in its title.
void rgmask(const char* t, i32 n, i32 kind, const idate& rowstart, i32 nrows) {
  // A title carries its date after one of two phrases, and the shorter one is tried first. at is
  // the 1-based start of the phrase, so at + skip is the first character of the date.
  const char* k1 = kind == 1 ? "(before " : "(starting ";
  const char* k2 = kind == 1 ? "(change for before " : "(change for after ";
  i32 at = fndkey(t, n, k1);
  i32 skip = static_cast<i32>(std::strlen(k1));
  if (at == 0) {
    at = fndkey(t, n, k2);
    skip = static_cast<i32>(std::strlen(k2));
  }
  idate d{};
  bool ok = false;
  if (at > 0) {
    i32 pos = at + skip;
    ctodat(t, n, cmdl.sp, pos, d, ok);
  }
  if (!ok) interr("a change-of-regime group title without its date");
  gtrgpt(rowstart, d, kind, mask.view(), nrows);
}

// The trend constant: ones integrated through every differencing factor.
void trncon(i32 nrows, i32 col) {
  for (i32 t = 1; t <= nrows; ++t) wcol(t) = 1.0;
  // Each factor is undone in place, row by row from the top, so wcol(s) already holds the
  // integrated value of the earlier row; rows before the first count as zero. One factor with lag
  // 1 and coefficient 1 turns 1, 1, 1, 1 into 1, 2, 3, 4, and a second one into 1, 3, 6, 10.
  for (i32 f = cmdl.typopr(0); f <= cmdl.typopr(1) - 1; ++f) {
    const i32 k0 = cmdl.oprptr(f - 1), k1 = cmdl.oprptr(f) - 1;
    for (i32 t = 1; t <= nrows; ++t) {
      double v = wcol(t);
      for (i32 k = k0; k <= k1; ++k) {
        const i32 s = t - cmdl.oprlag(k);
        if (s >= 1) v += cmdldt.oprcof(k) * wcol(s);
      }
      wcol(t) = v;
    }
  }
  const i32 nc = cmdl.ncxy;
  for (i32 t = 1; t <= nrows; ++t) cmdldt.xy((t - 1) * nc + col) = wcol(t);
}

// The user-defined columns first..last from their data.
void usrcol(fvec<const double> usrx, const idate& usrstart, i32 nusr, const idate& rowstart,
            i32 nrows, i32 first, i32 last) {
  const i32 sp = cmdl.sp;
  // The span is checked before the full set of rows, so that data too short for the span itself
  // are reported as such and not as a lack of forecast values.
  if (!chkcvr(usrstart, nusr, cmdldt.begspn, cmdldt.nspobs, sp)) {
    cvrerr("user-defined regression variables", usrstart, nusr, "span of data", cmdldt.begspn,
           cmdldt.nspobs, sp);
    abend();
  }
  if (!chkcvr(usrstart, nusr, rowstart, nrows, sp)) {
    cvrerr("user-defined regression variables", usrstart, nusr, "forecasts", rowstart, nrows,
           sp);
    abend();
  }
  i32 d = 0;
  // d is the number of user observations before row 1. With k = 2 and d = 3, the second column of
  // row 1 comes from usrx(3 * 2 + 2), its eighth value.
  dfdate(rowstart, usrstart, sp, d);
  const i32 k = last - first + 1, nc = cmdl.ncxy;
  for (i32 t = 1; t <= nrows; ++t)
    for (i32 i = 1; i <= k; ++i)
      cmdldt.xy((t - 1) * nc + first + i - 1) = usrx((d + t - 1) * k + i);
}

// Whether the first n characters of a and the text b agree, letter case
// aside, and b has n characters.
bool sameci(const char* a, i32 n, const char* b) {
  // The lengths are compared first, so a title that merely begins with b does not match and the
  // loop stays inside both texts.
  if (static_cast<i32>(std::strlen(b)) != n) return false;
  for (i32 i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The prior length-of-period rescaling of the regressors.
void rescal(const idate& rowstart, i32 nrows, i32 adjtyp, i32 adjreg) {
  // The mask may still hold the regime of the last group generated, so it is opened for all rows
  // before the factors are computed. td7var then treats wcol as a matrix of one column.
  for (i32 t = 1; t <= nrows; ++t) mask(t) = true;
  td7var(rowstart, cmdl.sp, nrows, 1, 1, adjtyp != 4, false, true, wcol.view(), mask.view());
  const i32 nc = cmdl.ncxy;
  // Every regressor by default; the series column nc stays out. With adjreg 2 the range starts
  // empty (1 to 0), so a model without a group titled "Trading Day" is left unscaled.
  i32 c0 = 1, c1 = nc - 1;
  if (adjreg == 2) {
    c0 = 1;
    c1 = 0;
    for (i32 g = 1; g <= cmdl.ngrp; ++g) {
      ftext<pgrpwk> t;
      i32 n = 0;
      grptl(g, t, n);
      if (sameci(t.c, n, "Trading Day")) {
        c0 = cmdl.grpcol(g - 1);
        c1 = cmdl.grpcol(g) - 1;
        break;
      }
    }
  }
  if (c1 < c0) return;
  for (i32 t = 1; t <= nrows; ++t)
    for (i32 j = c0; j <= c1; ++j) cmdldt.xy((t - 1) * nc + j) *= wcol(t);
}

}  // namespace

void addsef(const idate& rowstart, i32 nrows, i32 ncxy, i32 first, i32 last, fvec<double> xy,
            fvec<const bool> msk) {
  // last must stay below ncxy, since column ncxy holds the series and would be overwritten.
  if (first < 1 || last < first || last >= ncxy)
    colerr(" Column error, 1<=begcol<=endcol<=    nb", 26, first, last, ncxy, false,
           cstdio.unscr);
  const i32 s = cmdl.sp, m = last - first + 1;
  // the period of each column, when contrasts were left out
  farr<i32, 1, ncolmx> cper{};
  // A full set has s - 1 columns and is placed by position alone, so titles are read just for a
  // reduced set. A title that names no period found here leaves 0, which matches no row.
  if (m + 1 < s) {
    // Eleven months suffice: the twelfth is the reference period, which has no column of its own.
    static const char* const mon = "janfebmaraprmayjunjulaugsepoctnov";
    for (i32 j = first; j <= last; ++j) {
      ftext<pcolwk> t;
      i32 n = 0;
      coltl(j, t, n);
      i32 p = 0;
      if (s == 12) {
        for (i32 k = 0; k < 11 && n >= 3; ++k) {
          bool eq = true;
          for (i32 c = 0; c < 3 && eq; ++c) {
            char ch = t(c + 1);
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            eq = ch == mon[3 * k + c];
          }
          if (eq) {
            p = k + 1;
            break;
          }
        }
      } else {
        i32 pos = 1;
        p = ctoi(t, pos);
      }
      cper(j - first + 1) = p;
    }
  }
  i32 p = rowstart(2);
  for (i32 t = 1; t <= nrows; ++t) {
    const i32 r = (t - 1) * ncxy;
    for (i32 j = first; j <= last; ++j) xy(r + j) = 0.0;
    if (msk(t)) {
      // The last period gets -1 even in a reduced set, which makes each column sum to zero over a
      // full year. In a full monthly set a row of period 3 has its 1 in the third column.
      if (p == s) {
        for (i32 j = first; j <= last; ++j) xy(r + j) = -1.0;
      } else if (m == s - 1) {
        xy(r + first + p - 1) = 1.0;
      } else {
        for (i32 j = 1; j <= m; ++j)
          if (cper(j) == p) xy(r + first + j - 1) = 1.0;
      }
    }
    // The period advances on masked-out rows too; otherwise the calendar would slip after a regime
    // change.
    if (++p > s) p = 1;
  }
}

void adsncs(const idate& rowstart, i32 period, i32 nrows, i32 ncxy, i32 first, i32 last,
            fvec<double> xy, fvec<const bool> msk) {
  if (first < 1 || last < first || last >= ncxy)
    colerr(" Column error, 1<=begcol<=endcol<=    nb", 26, first, last, ncxy, false,
           cstdio.unscr);
  const i32 m = last - first + 1;
  farr<double, 1, ncolmx> frq{};
  farr<bool, 1, ncolmx> sine{};
  for (i32 j = 1; j <= m; ++j) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(first + j - 1, t, n);
    // The harmonic is read from the ninth character of the title. A shorter title gives harmonic
    // 0, that is a column of ones for a cosine and of zeros for a sine.
    sine(j) = n >= 3 && t(1) == 's' && t(2) == 'i' && t(3) == 'n';
    i32 pos = 9;
    const i32 h = n >= 9 ? ctoi(t, pos) : 0;
    frq(j) = h * 6.283185308 / period;
  }
  i32 p = rowstart(2);
  for (i32 t = 1; t <= nrows; ++t) {
    const i32 r = (t - 1) * ncxy;
    // The angle counts from the first period of the year, not from the first row, so a row's value
    // does not depend on where the matrix starts. Harmonic 2 with period 12 has frequency 1.0472;
    // in period 4 the angle is 3.1416 and the cosine -1.
    const double q = static_cast<double>(p - 1);
    for (i32 j = 1; j <= m; ++j)
      xy(r + first + j - 1) =
          msk(t) ? (sine(j) ? std::sin(frq(j) * q) : std::cos(frq(j) * q)) : 0.0;
    if (++p > period) p = 1;
  }
}

void addotl(const idate& rowstart, i32 nrows, i32 nb, i32 first, i32& last) {
  const i32 nc0 = cmdl.ncxy;
  const i32 scr = hiddn.lhiddn ? 0 : cstdio.unscr;
  if (first < 1 || last < first || last >= nc0)
    colerr(" ERROR: Column,  1<=begcol<=endcol<=    nb", 25, first, last, nc0, true, scr);
  const i32 ns = cmdldt.nspobs;
  // Notes on removed columns are silenced in quiet mode as well as in a hidden run, whereas the
  // range error above follows the hidden flag alone.
  const i32 snote = (cstdlg.lquiet || hiddn.lhiddn) ? 0 : cstdio.unscr;
  i32 j = first;
  while (j <= last) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(j, t, n);
    i32 kind = 0, p = 0, p1 = 0;
    bool ok = true;
    // p, and p1 for the end of a ramp, are row numbers counted from rowstart, so the span covers
    // rows nb + 1 to nb + ns in the tests below.
    rdotlr(t.c, rowstart, cmdl.sp, kind, p, p1, ok, n);
    if (!ok) abend();
    if (kind < OTAO || kind > OTMV) {
      fline l;
      l.a(" ERROR: ").a(t.c, n).a(" not an AO, LS, TC, or ramp outlier.");
      scrrec(cstdio.unscr, "", 0);
      scrrec(cstdio.unscr, l.b, l.n);
      abend();
    }
    bool valid = false;
    switch (kind) {
      case OTAO:
      case OTMV:
      case OTTC: valid = p > nb && p <= nb + ns; break;
      // A level shift at the first span row would be zero throughout the span and say nothing
      // about the data, so it starts one row later than the point outliers. With nb = 0 and ns =
      // 100 it may lie in rows 2 to 100, an additive outlier in 1 to 100.
      case OTLS: valid = p >= nb + 2 && p <= nb + ns; break;
      default:
        // The ramp must overlap the span and have at least one of its bends strictly inside it;
        // otherwise it is a plain straight line there. With nb = 0 and ns = 100 a ramp from 1 to
        // 100 is refused, while one from 1 to 99 is kept.
        valid = p < p1 && p < nb + ns && p1 > nb + 1 && (p > nb + 1 || p1 < nb + ns);
        break;
    }
    if (!valid) {
      fline l;
      l.a(" NOTE: Removing ").a(t.c, n).a(" from the regression because it ");
      const bool first1 = kind == OTLS && p == nb + 1;
      const bool last1 = kind == OTLS && p == nb + ns + 1;
      l.a(first1 || last1 ? "occurs at the" : "is not within");
      scrrec(snote, "", 0);
      scrrec(snote, l.b, l.n);
      scrrec(snote, first1  ? "       first data point of the span of the data."
                    : last1 ? "       last data point of the span of the data."
                            : "       the span of the data.");
      scrrec(snote, "", 0);
      // After the removal the next column stands at j, so j is not advanced and only last moves
      // down.
      dlrgef(j, nrows, 1);
      --last;
      continue;
    }
    // Read anew for each column, because a removal narrows the matrix and changes the distance
    // between rows.
    const i32 nc = cmdl.ncxy;
    auto at = [&](i32 r) -> double& { return cmdldt.xy((r - 1) * nc + j); };
    for (i32 r = 1; r <= nrows; ++r) at(r) = 0.0;
    switch (kind) {
      case OTAO:
      case OTMV: at(p) = 1.0; break;
      case OTLS:
        // The step is coded as -1 before the shift and 0 from it on: with p = 5 rows 1 to 4 hold
        // -1.
        for (i32 r = 1; r <= p - 1 && r <= nrows; ++r) at(r) = -1.0;
        break;
      case OTTC: {
        // The effect starts at 1 and shrinks by the factor tcrate in each later row; at a rate of
        // 0.7 the rows hold 1, 0.7, 0.49 and so on. Rows before p stay 0.
        double v = 1.0;
        for (i32 r = p; r <= nrows; ++r) {
          at(r) = v;
          v *= cmdl.tcrate;
        }
        break;
      }
      default: {
        // A ramp that starts before the first row has no rows there.
        const double lvl = -static_cast<double>(p1 - p);
        // Constant up to the start, rising by 1 per row, and 0 from the end on. With p = 3 and p1
        // = 6 rows 1 to 3 hold -3, row 4 holds -2, row 5 holds -1, and the rest 0.
        for (i32 r = 1; r <= p && r <= nrows; ++r) at(r) = lvl;
        const i32 r0 = p + 1 > 1 ? p + 1 : 1;
        for (i32 r = r0; r <= p1 - 1 && r <= nrows; ++r) at(r) = static_cast<double>(r - p1);
        break;
      }
    }
    ++j;
  }
}

void regvar(const xyreq& q, i32& firstpos) {
  runtch.cmdlwk = 1;  // [X:y]
  const fvec<const double> y = q.y;
  const i32 ny = q.ny, nx = q.nx, nf = q.nf, nb = q.nb;
  const bool lmean = q.lmean, lstored = q.lstored;
  const fvec<const double> usrx = armadp.usrx.flat();
  const idate& usrstart = armain.bgusrx;
  const i32 nusr = armain.nusrob, adjtyp = pradj.adjtyp, adjreg = armalg.adjreg;
  {
    idate first{};
    addate(cmdldt.begspn, cmdl.sp, -nb, first);
    // Excluded observations already have rows within the span, so forecasts add rows only beyond
    // them. A span of 120 with 12 backcasts, 24 leads and 6 excluded gives 12 + 120 + 18 = 150
    // rows.
    spnown::xy_rows(first, nb + cmdldt.nspobs + (nf - nx > 0 ? nf - nx : 0));
  }
  const i32 nrows = armaxy.nrxy;
  const idate& rowstart = armaxy.bgrxy;
  // The product is formed in 64 bits so that it cannot overflow before the comparison, and the
  // test comes before the first write into the matrix.
  if (static_cast<long long>(nrows) * cmdl.ncxy > pcxy) {
    fline l;
    l.a("Too many elements in [X:y]").i(4, nrows).a(" *").i(3, cmdl.ncxy).a(" >").i(6, pcxy);
    errlin(l.b, true, l.n);
    abend();
  }
  firstpos = cmdl.ncxy * nb + 1;
  {
    const i32 nc = cmdl.ncxy;
    // The matrix is stored row after row with the series last in each. With 4 columns and 12
    // backcast rows, y(1) goes to position 12 * 4 + 4 = 52.
    for (i32 i = 1; i <= ny; ++i) cmdldt.xy((nb + i - 1) * nc + nc) = y(i);
  }
  emnvec emean{};
  i32 g = 1;
  // The number of groups is tested afresh on each pass because the outlier generator can delete
  // columns, and with them whole groups.
  while (g <= cmdl.ngrp) {
    const i32 ngrp0 = cmdl.ngrp;
    // Reset for each group, since a change-of-regime group before it may have closed part of the
    // rows.
    for (i32 t = 1; t <= nrows; ++t) mask(t) = true;
    ftext<pgrpwk> gt;
    i32 ng = 0;
    grptl(g, gt, ng);
    const i32 first = cmdl.grpcol(g - 1);
    i32 last = cmdl.grpcol(g) - 1;
    i32 code = cmdl.coltyp(first);
    // A type outside the known codes is generated as the trend constant.
    if (code < 1 || code > PRA1TD) code = PRGTCN;
    i32 kind = 0;
    const i32 base = basecd(code, kind);
    // The mask has to be set before the generator runs, as the base form itself knows nothing of
    // the regime.
    if (kind != 0) rgmask(gt.c, ng, kind, rowstart, nrows);
    const i32 nc = cmdl.ncxy, sp = cmdl.sp;
    fvec<double> xy = cmdldt.xy.view();
    switch (base) {
      case PRGTSE: addsef(rowstart, nrows, nc, first, last, xy, mask.view()); break;
      case PRGTTS: adsncs(rowstart, sp, nrows, nc, first, last, xy, mask.view()); break;
      case PRGTTD: td6var(rowstart, sp, nrows, nc, first, last, 0, xy, mask.view(), false); break;
      case PRG1TD: td6var(rowstart, sp, nrows, nc, first, last, 0, xy, mask.view(), true); break;
      case PRGTST:
        // Here the bracketed number of the group title is passed on; the other trading-day forms
        // pass 0 in its place.
        td6var(rowstart, sp, nrows, nc, first, last, brkint(gt.c, ng), xy, mask.view(), false);
        break;
      case PRGTLM:
      case PRGTLQ:
        // The length-of-period forms share one generator and differ in its flags. The first is
        // false for the leap-year form, as rescal also passes it for adjtyp 4.
        td7var(rowstart, sp, nrows, nc, first, true, false, false, xy, mask.view());
        break;
      case PRGTLY:
        td7var(rowstart, sp, nrows, nc, first, false, false, false, xy, mask.view());
        break;
      case PRGTSL:
        td7var(rowstart, sp, nrows, nc, first, true, true, false, xy, mask.view());
        break;
      case PRGTEA:
      case PRGTSC:
        // The window stands in each column's title, so one group can mix windows. The means depend
        // on the window and are computed again before each column is filled.
        for (i32 j = first; j <= last; ++j) {
          ftext<pcolwk> ct;
          i32 nct = 0;
          coltl(j, ct, nct);
          const i32 w = brkint(ct.c, nct);
          estrmu(rowstart, nrows, sp, w, lstored, emean);
          adestr(rowstart, nrows, nc, sp, j, w, cmdl.eastyp, xy, lmean, emean);
        }
        break;
      case PRGTLD: adlabr(rowstart, nrows, nc, first, brkint(gt.c, ng), xy, lmean); break;
      case PRGTTH: adthnk(rowstart, nrows, nc, first, brkint(gt.c, ng), xy, lmean); break;
      case PRGTAO:
      case PRGTLS:
      case PRGTRP:
      case PRGTAA:
      case PRGTAL:
      case PRGTMV:
      case PRGTTC:
      case PRGTAT: addotl(rowstart, nrows, nb, first, last); break;
      case PRGTUD:
      case PRGUHL:
      case PRGUSE: usrcol(usrx, usrstart, nusr, rowstart, nrows, first, last); break;
      default: trncon(nrows, first); break;
    }
    // A group whose every column was removed has gone: the next group now
    // has index g.
    if (cmdl.ngrp < ngrp0) continue;
    // A group that lost just some of its columns keeps its index, so the loop moves on as usual.
    ++g;
  }
  // The rescaling multiplies finished columns in place, so it runs once, after all groups are
  // generated; any earlier, a generator would overwrite it.
  if (adjreg > 1 && adjtyp > 1) rescal(rowstart, nrows, adjtyp, adjreg);
}

}  // namespace tvka
