// Outliers in the runs of a revision history and the outlier-history
// table 210 with its "rot" file.
#include "stability/rvotl.h"

#include <cstring>

#include "io/files.h"
#include "io/log.h"
#include "io/otlnam.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "stability/anlutl.h"
#include "stability/rev.h"
#include "stability/ssmdl.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {

// Column i's title and its outlier type and positions counted from st; a
// name that cannot be read ends the run.
void colotl(i32 i, const idate& st, ftext<pcolwk>& nm, i32& n, i32& type, i32& k1, i32& k2) {
  coltl(i, nm, n);
  bool ok = true;
  rdotlr(nm.c, st, cmdl.sp, type, k1, k2, ok, n);
  if (!ok) abend();
}

// The names of one action joined by "+".
struct acttxt {
  char c[pcoltx + ncolmx];
  i32 n = 0;
  void add(const char* s, i32 m) {
    if (n > 0 && n < static_cast<i32>(sizeof c)) c[n++] = '+';
    for (i32 k = 0; k < m && n < static_cast<i32>(sizeof c); ++k) c[n++] = s[k];
  }
};

// Whether the action lines of table itbl are written at all.
bool logon(i32 itbl) { return itbl != 0 && (ctbllg.prttab(itbl) || ctbllg.savtab(itbl)); }

// The heading of the table and its file, once per analysis.
void header(i32& iunit, i32 itbl, bool& lhdr) {
  if (!lhdr) return;
  rvrghd(iunit, units.unout, ctbllg.savtab(itbl), ctbllg.prttab(itbl), itbl);
  lhdr = false;
}

// The printed lines of one action: the date, the action from column 21
// and the names from column 36; with lsplit the names are broken after a
// "+" so that each line fits the page width.
void prtact(const char* dat, i32 nd, const char* act, const acttxt& a, bool lsplit) {
  static char line[36 + pcoltx + ncolmx];  // scratch of this call
  const i32 room = (rote.lwide ? 132 : 80) - 35;
  i32 p = 0;
  bool first = true;
  while (p < a.n || first) {
    std::memset(line, ' ', 35);
    if (first) {
      for (i32 k = 0; k < nd && 4 + k < 20; ++k) line[4 + k] = dat[k];
      for (i32 k = 0; act[k] != '\0' && 20 + k < 35; ++k) line[20 + k] = act[k];
    }
    i32 e = a.n;
    if (lsplit && a.n - p > room) {
      // the last "+" within the room ends the line; a single name longer
      // than the room has a line of its own
      i32 cut = -1;
      for (i32 k = p; k < p + room && k < a.n; ++k)
        if (a.c[k] == '+') cut = k;
      if (cut < 0)
        for (i32 k = p; k < a.n; ++k)
          if (a.c[k] == '+') {
            cut = k;
            break;
          }
      if (cut >= 0) e = cut + 1;
    }
    i32 n = 35;
    for (i32 k = p; k < e; ++k) line[n++] = a.c[k];
    uput(units.unout, line, n);
    p = e;
    first = false;
  }
}

// One action of span end t: printed (when lprt, and not empty unless
// lempty) and saved (when lsav; "none" when empty).
void logact(i32& iunit, i32 itbl, bool& lhdr, const idate& st, i32 t, const char* act,
            const acttxt& a, bool lsplit, bool lprtempty, bool lsavempty) {
  if (!logon(itbl)) return;
  const bool pr = ctbllg.prttab(itbl) && (a.n > 0 || lprtempty);
  const bool sv = ctbllg.savtab(itbl) && (a.n > 0 || lsavempty);
  if (!pr && !sv) return;
  header(iunit, itbl, lhdr);
  idate d{};
  addate(st, cmdl.sp, t - 1, d);
  ftext<10> dt = ftext<10>::blanks();
  i32 nd = 0;
  wrtdat(d, cmdl.sp, dt, nd);
  if (pr) prtact(dt.c, nd, act, a, lsplit);
  if (sv && iunit > 0) {
    static char line[40 + pcoltx + ncolmx];  // scratch of this call
    i32 n = 0;
    for (i32 k = 0; k < nd; ++k) line[n++] = dt.c[k];
    line[n++] = cchars.ctab;
    for (i32 k = 0; act[k] != '\0'; ++k) line[n++] = act[k];
    line[n++] = cchars.ctab;
    if (a.n > 0) {
      for (i32 k = 0; k < a.n; ++k) line[n++] = a.c[k];
    } else {
      for (const char* s = "none"; *s; ++s) line[n++] = *s;
    }
    uput(iunit, line, n);
  }
}

// Entry k of o leaves it; the later ones move down.
void otdel(otrev_t& o, i32 k) {
  for (i32 j = k; j < o.n; ++j) {
    o.len(j) = o.len(j + 1);
    o.b(j) = o.b(j + 1);
    o.fix(j) = o.fix(j + 1);
    for (i32 c = 1; c <= pcolwk; ++c) o.name((j - 1) * pcolwk + c) = o.name(j * pcolwk + c);
  }
  for (i32 c = 1; c <= pcolwk; ++c) o.name((o.n - 1) * pcolwk + c) = ' ';
  --o.n;
}

void otput(otrev_t& o, const char* nm, i32 n, double b, bool fix) {
  if (o.n >= ncolmx) return;
  const i32 k = ++o.n;
  if (n > pcolwk) n = pcolwk;
  for (i32 c = 1; c <= pcolwk; ++c) o.name((k - 1) * pcolwk + c) = c <= n ? nm[c - 1] : ' ';
  o.len(k) = n;
  o.b(k) = b;
  o.fix(k) = fix;
}

// The entry of o named nm, or 0.
i32 otfind(const otrev_t& o, const char* nm, i32 n) {
  for (i32 k = 1; k <= o.n; ++k)
    if (o.len(k) == n && std::strncmp(o.name.c + (k - 1) * pcolwk, nm, static_cast<std::size_t>(n)) == 0)
      return k;
  return 0;
}

// The regression part of the model into the snapshot, so that later span
// ends start with it.
void snpreg() {
  snptch.prpw = 1;
  ssprp.ncxy = cmdl.ncxy;
  ssprp.ncoltl = cmdl.ncoltl;
  ssprp.nreg = cmdl.nreg;
  ssprp.coltpt = cmdl.coltpt;
  ssprp.ngrp = cmdl.ngrp;
  ssprp.ngrptl = cmdl.ngrptl;
  ssprp.grpcol = cmdl.grpcol;
  ssprp.grptpt = cmdl.grptpt;
  ssprp.coltyp = cmdl.coltyp;
  ssprp.colfix = cmdl.colfix;
  ssprp.regfxs = cmdl.regfxs;
  ssprp.b = cmdldt.b;
  ssprp.coltxt = cmdl.coltxt;
  ssprp.grptxt = cmdl.grptxt;
}

// The working lists of rmatot.
struct atlist {
  i32 n = 0;
  farr<i32, 1, ncolmx> len{};
  farr<double, 1, ncolmx> b{};
  farr<i32, 1, ncolmx> typ{};
  farr<bool, 1, ncolmx> fix{};
  ftext<pcoltx> name = ftext<pcoltx>::blanks();
};

}  // namespace

void rmotrv(const idate& st, i32 t, i32 nrxy, otrev_t& o, bool keep, i32& iunit, i32 itbl,
            bool& lhdr) {
  static acttxt a;  // scratch of this call
  a.n = 0;
  for (i32 j = cmdl.nreg; j >= 1; --j) {
    if (!isotl(cmdl.coltyp(j))) continue;
    ftext<pcolwk> nm;
    i32 n = 0, type = 0, k1 = 0, k2 = 0;
    colotl(j, st, nm, n, type, k1, k2);
    const bool after = type == OTRP ? (k1 > t || k2 > t) : k1 > t;
    if (!after) continue;
    if (keep) otput(o, nm.c, n, cmdldt.b(j), cmdl.colfix(j));
    if (isaotl(cmdl.coltyp(j)) && cmdl.natotl > 0) --cmdl.natotl;
    dlrgef(j, nrxy, 1);
    a.add(nm.c, n);
  }
  if (a.n > 0) logact(iunit, itbl, lhdr, st, t, "deleted", a, true, false, false);
}

void chkorv(const idate& st, i32 m, otrev_t& o, i32& iunit, bool fxotl, i32 nrxy, i32 itbl,
            bool& lhdr, bool lsnap) {
  static acttxt a;  // scratch of this call
  a.n = 0;
  i32 nend = 0;
  bool lsend = false, added = false;
  for (i32 k = 1; k <= o.n;) {
    const char* nm = o.name.c + (k - 1) * pcolwk;
    const i32 n = o.len(k);
    i32 type = 0, k1 = 0, k2 = 0;
    bool ok = true;
    rdotlr(nm, st, cmdl.sp, type, k1, k2, ok, n);
    if (!ok) abend();
    const bool due = k1 <= m && (type != OTRP || k2 <= m);
    if (!due) {
      ++k;
      continue;
    }
    const bool fx = o.fix(k) || fxotl;
    adrgef(o.b(k), nm, n, nm, n, otypvc(type), fx, false);
    if (cmdl.regfxs == 3 && !fx) cmdl.regfxs = 2;
    added = true;
    if (type != OTRP && k1 == m) {
      // at the last point of the model span: decided below
      ++nend;
      if (type == OTLS) lsend = true;
      ++k;
      continue;
    }
    a.add(nm, n);
    otdel(o, k);
  }
  if (nend > 0) {
    for (i32 j = cmdl.nreg; j >= 1; --j) {
      const i32 ty = cmdl.coltyp(j);
      if (!(ty == PRGTAO || ty == PRGTLS || ty == PRGTAA || ty == PRGTAL || ty == PRGTTC ||
            ty == PRGTAT))
        continue;
      ftext<pcolwk> nm;
      i32 n = 0, type = 0, k1 = 0, k2 = 0;
      colotl(j, st, nm, n, type, k1, k2);
      if (k1 != m) continue;
      bool del = false;
      if (type == OTTC) del = (!lsend && nend >= 2) || nend >= 3;
      if (type == OTLS) del = nend >= 2;
      if (del) {
        dlrgef(j, nrxy, 1);
        continue;
      }
      const i32 k = otfind(o, nm.c, n);
      if (k > 0) {
        otdel(o, k);
        a.add(nm.c, n);
      }
    }
  }
  if (added && lsnap) snpreg();
  if (a.n > 0) logact(iunit, itbl, lhdr, st, m, "added", a, false, false, false);
}

void rmatot(i32 nrxy, i32 mode, i32 win, i32 t, const idate& st, i32& iunit, bool fxotl,
            i32 itbl, bool& lhdr) {
  static atlist kp;  // scratch of this call
  static acttxt ka, ra;
  kp.n = 0;
  ka.n = ra.n = 0;
  bool any = false;
  for (i32 j = cmdl.nreg; j >= 1; --j) {
    const i32 ty = cmdl.coltyp(j);
    if (!isaotl(ty)) continue;
    any = true;
    ftext<pcolwk> nm;
    i32 n = 0, type = 0, k1 = 0, k2 = 0;
    colotl(j, st, nm, n, type, k1, k2);
    if (mode <= 1 || k1 > t - win) {
      ra.add(nm.c, n);
    } else if (kp.n < ncolmx) {
      const i32 k = ++kp.n;
      for (i32 c = 1; c <= pcolwk; ++c) kp.name((k - 1) * pcolwk + c) = c <= n ? nm(c) : ' ';
      kp.len(k) = n;
      kp.b(k) = cmdldt.b(j);
      kp.typ(k) = ty == PRGTAT ? PRGTTC : ty - 3;
      kp.fix(k) = cmdl.colfix(j) || fxotl;
      ka.add(nm.c, n);
    }
    dlrgef(j, nrxy, 1);
  }
  if (!any) return;
  cmdl.natotl = 0;
  if (mode >= 2) {
    for (i32 k = 1; k <= kp.n; ++k) {
      const char* nm = kp.name.c + (k - 1) * pcolwk;
      adrgef(kp.b(k), nm, kp.len(k), nm, kp.len(k), kp.typ(k), kp.fix(k), false);
      if (cmdl.regfxs == 3 && !kp.fix(k)) cmdl.regfxs = 2;
    }
    snpreg();
  }
  logact(iunit, itbl, lhdr, st, t, "kept", ka, true, false, true);
  logact(iunit, itbl, lhdr, st, t, "deleted(auto)", ra, true, false, true);
}

void rvfixd(const rvgrps& gs, i32& regfxs, fvec<bool> fix, i32 ncol, fvec<const i32> typ,
            i32 nusty, fvec<const i32> usrtyp, i32 nusr, bool& lfxreg) {
  const bool ftd = gs.ftd, fhol = gs.fhol, fotl = gs.fotl, fusr = gs.fusr;
  bool all = ncol > 0;
  i32 ku = 0;         // user regressors so far
  bool ufix = false;  // a user-defined column is fixed
  for (i32 i = 1; i <= ncol && i <= ncolmx; ++i) {
    const i32 t = typ(i);
    const i32 g = ssgrp(t);
    bool f = (g == 1 && ftd) || (g == 2 && fhol) || (g == 3 && fusr) || (g == 4 && fotl) ||
             (t == PRGUHL && fhol);
    if (t == PRGTUD || t == PRGUHL || t == PRGUSE) ++ku;
    if (t == PRGTUD && nusty > 0 && ku >= 1 && ku <= nusr && ku <= nusrmx) {
      // a user regressor of a calendar type counts with that group
      const i32 u = usrtyp(ku);
      if ((u == 4 || u == 8) && ftd) f = true;
      if ((u == 10 || u == 11 || u == 12 || u == 27 || u == 29) && fhol) f = true;
    }
    if (f) fix(i) = true;
    if (!fix(i)) all = false;
    if (fix(i) && (t == PRGTUD || t == PRGUHL || t == PRGUSE)) ufix = true;
  }
  if (regfxs == 0 || regfxs == 1) regfxs = 2;
  if (all && regfxs == 2) regfxs = 3;
  if (!lfxreg) lfxreg = nusr > 0 && ufix;
}

}  // namespace tvka
