// The regression effect list: adding and deleting columns, the title
// helpers, the trading-day names and the regime mask; and the parsing of
// outlier names and of the regime of a group title.
#include "regarima/effects.h"

#include <cstring>

#include "io/inpter.h"
#include "records/marks.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"

namespace tvka {

namespace {

[[noreturn]] void dupttl(const char* t, i32 n, const char* tail) {
  fline l;
  l.a("ERROR: ").a(t, n).a(tail);
  errlin(l.b, true, l.n);
  abend();
}

bool isuotl(i32 t) {
  return t == PRGTAO || t == PRGTLS || t == PRGTRP || t == PRGTMV || t == PRGTTC;
}
bool isregm(i32 t) {
  return (t >= PRGTSE && t <= PRGTSL) || (t >= PRRTSE && t <= PRRTST) ||
         (t >= PRATSE && t <= PRATST) || (t >= PRG1TD && t <= PRA1TD);
}
bool isseas(i32 t) { return t == PRGTSE || t == PRRTSE || t == PRATSE; }
bool istdct(i32 t) { return t == 4 || t == 8 || t == 21 || t == 25 || t == 32 || t == 36; }

// The seasonal family code of a regime kind (-1, 0, 1): 30, 2, 19.
i32 dspzro(i32 kind) { return kind < 0 ? PRATSE : (kind > 0 ? PRRTSE : PRGTSE); }

// Position (1-based) of the text s(1..m) in t(1..n), 0 when absent.
i32 fndtxt(const char* t, i32 n, const char* s, i32 m) {
  for (i32 i = 0; i + m <= n; ++i) {
    i32 k = 0;
    while (k < m && t[i + k] == s[k]) ++k;
    if (k == m) return i + 1;
  }
  return 0;
}

// Index (1..) of the first three letters of t among the aligned triples of
// the lower-case list, case-blind; 0 when absent.
i32 triple(const char* list, i32 nlist, const char* t, i32 n) {
  if (n < 3) return 0;
  for (i32 k = 0; k + 3 <= nlist; k += 3) {
    bool eq = true;
    for (i32 q = 0; q < 3 && eq; ++q) {
      char c = t[q];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      eq = c == list[k + q];
    }
    if (eq) return k / 3 + 1;
  }
  return 0;
}

// Date position and outlier type of an outlier title; a title that cannot
// be parsed ends the run after the reader's message.
void otlkey(const char* t, i32 n, i32& k1, i32& ty) {
  bool ok = true;
  i32 k2 = 0;
  rdotlr(t, armain.begsrs, cmdl.sp, ty, k1, k2, ok, n);
  if (!ok) abend();
}

// The ordering key of a column title within its group (seasonal month or
// ordinal, weekday, or date and type of an automatic outlier); key2 breaks
// ties.
void colkey(i32 type, const char* t, i32 n, i32& key, i32& key2) {
  key = 0;
  key2 = 0;
  if (isseas(type)) {
    if (cmdl.sp == 12) {
      key = triple("janfebmaraprmayjunjulaugsepoctnov", 33, t, n);
    } else {
      i32 p = 1;
      key = ctoi(t, n, p);
    }
  } else if (istdct(type)) {
    key = triple("montuewedthufrisat", 18, t, n);
  } else {
    otlkey(t, n, key, key2);
  }
}

// The position of a new group of the given type and titles.
i32 grppos(i32 type, const char* ct, i32 nct, const char* gt, i32 ngt, bool nosort) {
  const i32 ng = cmdl.ngrp;
  if (ng == 0) return 1;
  ftext<pcolwk> t1;
  ftext<pgrpwk> g1;
  i32 n1 = 0;
  if (isuotl(type) && !nosort) {
    i32 k1 = 0, ty = 0;
    otlkey(ct, nct, k1, ty);
    bool met = false;
    for (i32 g = 1; g <= ng; ++g) {
      const i32 fc = cmdl.grpcol(g - 1);
      if (isuotl(cmdl.coltyp(fc))) {
        coltl(fc, t1, n1);
        i32 k = 0, t = 0;
        otlkey(t1.c, n1, k, t);
        if (k == k1 && t == ty) dupttl(ct, nct, " already exists.");
        if (k1 < k || (k1 == k && ty < t)) return g;
        met = true;
      } else if (met) {
        return g;
      }
    }
    return ng + 1;
  }
  if (isregm(type)) {
    const i32 kind = ttlkind(gt, ngt);
    const i32 fam = type - dspzro(kind);
    bool met = false;
    for (i32 g = 1; g <= ng; ++g) {
      const i32 tg = cmdl.coltyp(cmdl.grpcol(g - 1));
      grptl(g, g1, n1);
      const i32 f = ttlkind(g1.c, n1);
      if (isregm(tg) && tg - dspzro(f) == fam) {
        if (f == kind) dupttl(gt, ngt, " is already in the regression.");
        if (kind == 0 || (kind == 1 && f == -1)) return g;
        met = true;
      } else if (met) {
        return g;
      }
    }
  }
  return ng + 1;
}

// Moves the column arrays of columns from..to by d places (d = 1 opens
// place from, d < 0 closes the gap before from).
void shcols(i32 from, i32 to, i32 d) {
  if (d > 0) {
    for (i32 j = to; j >= from; --j) {
      cmdldt.b(j + d) = cmdldt.b(j);
      cmdl.coltyp(j + d) = cmdl.coltyp(j);
      cmdl.colfix(j + d) = cmdl.colfix(j);
    }
  } else {
    for (i32 j = from; j <= to; ++j) {
      cmdldt.b(j + d) = cmdldt.b(j);
      cmdl.coltyp(j + d) = cmdl.coltyp(j);
      cmdl.colfix(j + d) = cmdl.colfix(j);
    }
  }
}

}  // namespace

i32 ttlkind(const char* t, i32 n) {
  if (fndtxt(t, n, "(starting ", 10) > 0) return -1;
  if (fndtxt(t, n, "(before ", 8) > 0) return 1;
  return 0;
}

i32 fndgrp(const char* t, i32 n) {
  if (cmdl.ngrptl < 1) return 0;
  return strinx(false, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrptl, t, n);
}

i32 grpby(const char* t) {
  if (cmdl.ngrptl < 1) return 0;
  return strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrptl, t,
                static_cast<i32>(std::strlen(t)));
}

i32 eastgrp() {
  const i32 g = grpby("Easter");
  return g > 0 ? g : grpby("StatCanEaster");
}

void coltl(i32 i, ftext<pcolwk>& t, i32& n) {
  t.blank();
  getstr(cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl, i, t, n);
}

void grptl(i32 g, ftext<pgrpwk>& t, i32& n) {
  t.blank();
  getstr(cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl, g, t, n);
}

void adrgef(double b, const char* ct0, i32 nct0, const char* gt0, i32 ngt0, i32 type, bool fixed,
            bool nosort) {
  // The working texts.
  const i32 nct = nct0 < 0 ? 0 : (nct0 > pcolwk ? pcolwk : nct0);
  const i32 ngt = ngt0 < 0 ? 0 : (ngt0 > pgrpwk ? pgrpwk : ngt0);
  ftext<pcolwk> ct;
  ftext<pgrpwk> gt;
  ct.set(ct0, nct);
  gt.set(gt0, ngt);

  i32 g = fndgrp(gt.c, ngt);
  const bool newg = g == 0;
  if (newg) g = grppos(type, ct.c, nct, gt.c, ngt, nosort);
  // A full model refuses the column before its group takes a title: with a
  // group per column the title list is full too, and the limit is the
  // message that tells the user what to change.
  if (cmdl.nreg >= ncolmx) {
    fline l;
    l.a("ERROR: Adding ").a(ct.c, nct).a(" exceeds the number of regression effects allowed");
    errlin(l.b, true, l.n);
    char num[12];
    i32 p = 1;
    itoc(ncolmx, num, 12, p);
    l.clear().a("       in the model (").a(num, p - 1).a(").");
    errlin(l.b, false, l.n);
    errlin("");
    errlin("       Check the regression model, change the automatic outlier options,");
    errlin("       (e.g. method to ADDONE, raise the critical value, or change types");
    errlin("       to identify AOs only), or change the program limits (see Section 2.7");
    errlin("       of the Tavisk Reference Manual).");
    abend();
  }
  if (newg) insstr(gt.c, ngt, g, pgrp, cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl);
  insptr(newg, 1, g, pgrp, ncolmx, cmdl.grpcol, cmdl.ngrp);
  if (cmdl.ncoltl > 0 && strinx(false, cmdl.coltxt, cmdl.coltpt, 1, cmdl.ncoltl, ct.c, nct) > 0)
    dupttl(ct.c, nct, " is already in the regression.");

  // The column's place in its group, which now counts it as its last.
  const i32 c0 = cmdl.grpcol(g - 1);
  i32 c = cmdl.grpcol(g) - 1;
  if (isseas(type) || istdct(type) || isaotl(type)) {
    i32 key = 0, key2 = 0;
    colkey(type, ct.c, nct, key, key2);
    ftext<pcolwk> t;
    i32 nt = 0;
    for (i32 j = c0; j < cmdl.grpcol(g) - 1; ++j) {
      coltl(j, t, nt);
      i32 k = 0, k2 = 0;
      colkey(type, t.c, nt, k, k2);
      if (k == key && k2 == key2) dupttl(ct.c, nct, " already exists.");
      if (k > key || (k == key && k2 > key2)) {
        c = j;
        break;
      }
    }
  }
  insstr(ct.c, nct, c, ncolmx, cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl);
  shcols(c, cmdl.nreg, 1);
  cmdldt.b(c) = b;
  cmdl.coltyp(c) = type;
  cmdl.colfix(c) = fixed;
  cmdl.nreg = cmdl.ncoltl;
  cmdl.ncxy = cmdl.nreg + 1;
}

void dlrgef(i32 first, i32 nrows, i32 count) {
  const i32 last = first + count - 1;
  if (first < 1 || last > cmdl.nreg || count < 0) {
    fline l;
    l.a("ERROR: Deleted columns,").i(3, first).a(":").i(2, last).a(", not within");
    l.i(3, cmdl.nreg).a(" column regression matrix.");
    errlin(l.b, true, l.n);
    abend();
  }
  if (count == 0) return;
  for (i32 j = last; j >= first; --j) delstr(j, cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl);
  shcols(last + 1, cmdl.nreg, -count);
  const i32 oldc = cmdl.ncxy;
  cmdl.ncxy -= count;
  cmdl.nreg = cmdl.ncxy - 1;
  // [X:y] with the shorter rows; new positions never pass the old ones.
  const i32 newc = cmdl.ncxy;
  i32 rows = nrows;
  if (rows > 0 && static_cast<long long>(rows) * oldc > pcxy) rows = pcxy / oldc;
  if (rows > 0) runtch.cmdlwk = 1;
  for (i32 r = 0; r < rows; ++r) {
    i32 to = r * newc;
    for (i32 j = 1; j <= oldc; ++j) {
      if (j >= first && j <= last) continue;
      cmdldt.xy(++to) = cmdldt.xy(r * oldc + j);
    }
  }
  // The groups lose the deleted columns; an empty group goes with its
  // title.
  i32 ng = 0;  // groups kept so far
  i32 next = 1;  // first column of the next kept group
  const i32 oldng = cmdl.ngrp;
  farr<i32, 0, pgrp> oldptr = cmdl.grpcol;
  for (i32 g = 1; g <= oldng; ++g) {
    const i32 a = oldptr(g - 1), z = oldptr(g) - 1;
    i32 lo = a > first ? a : first;
    i32 hi = z < last ? z : last;
    const i32 ov = hi >= lo ? hi - lo + 1 : 0;
    const i32 left = (z - a + 1) - ov;
    if (left > 0) {
      ++ng;
      next += left;
      cmdl.grpcol(ng) = next;
    } else {
      delstr(ng + 1, cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl);
    }
  }
  cmdl.grpcol(0) = 1;
  cmdl.ngrp = ng;
}

void coladd(i32 first, i32 last, i32 nrows, i32 capacity, fvec<double> matrix, i32& ncols) {
  const i32 n = last - first + 1;
  const i32 c = ncols;
  if (static_cast<long long>(nrows) * (c + n) > capacity) {
    fline l;
    l.a("ERROR: nrxy*(noldc+naddc)=").i(4, nrows).a("*(").i(4, c).a("+").i(4, n).a(")>");
    l.i(6, capacity).a(".");
    errlin(l.b, true, l.n);
    abend();
  }
  if (first < 1 || first > c + 1) {
    errlin("ERROR: Invalid column information:  Beginning column of the insertion", true);
    errlin("       must be between 1<=begcol<=ncxy+1");
    fline l;
    l.a("                       1<=").i(4, first).a("<=").i(4, c).a(".");
    errlin(l.b, false, l.n);
    abend();
  }
  if (n <= 0) return;
  const i32 nc = c + n;
  for (i32 r = nrows - 1; r >= 0; --r) {
    for (i32 j = c; j >= 1; --j) {
      const i32 to = j >= first ? j + n : j;
      matrix(matrix.lo + r * nc + to - 1) = matrix(matrix.lo + r * c + j - 1);
    }
  }
  ncols = nc;
}

void desreg(const char* label, i32 ngroups, fvec<char> text, fvec<i32> ptr, i32 count) {
  const i32 un = units.unout;
  i32 nl = 0;
  while (label[nl] != '\0') ++nl;
  fline l;
  if (!rote.lcmpct) {
    ublank(un);
    l.a(" ").a(label, nl);
    uput(un, l);
    l.clear().a(" ");
  } else {
    l.a(" ").a(label, nl);
    const i32 c = nl + 1 > 21 ? nl + 1 : 21;
    l.t(c + 1);
  }
  const i32 ng = ngroups < count ? ngroups : count;
  char t[pgrpwk];
  for (i32 g = 1; g <= ng; ++g) {
    i32 nt = 0;
    getstr(text, ptr, count, g, t, pgrpwk, nt);
    const char* sep = g == 1 ? " " : " + ";
    const i32 ns = g == 1 ? 1 : 3;
    if (l.n + ns + nt < 78) {
      l.a(sep, ns).a(t, nt);
    } else {
      l.a(sep, ns);
      uput(un, l);
      l.clear().a("  ").a(t, nt);
    }
  }
  uput(un, l);
}

void mktdlb(ftext<25>& name, i32& len, i32 variant, i32 stkday, const idate& rgmdat,
            i32 rgmkind, i32 sp) {
  fline l;
  switch (variant) {
    case 1: l.a("td"); break;
    case 2: l.a("tdnolpyear"); break;
    case 4: l.a("td1coef"); break;
    case 5: l.a("td1nolpyear"); break;
    default: {
      char num[12];
      i32 p = 1;
      itoc(stkday, num, 12, p);
      l.a("tdstock[").a(num, p - 1).a("]");
    }
  }
  if (rgmdat(1) != notset) {
    char d[16];
    i32 nd = 0;
    wrtdat(rgmdat, sp, d, 16, nd);
    // kind 0 "/D/", 1 "/D//", 2 "//D//", any other "//D/"
    const bool pre1 = rgmkind == 0 || rgmkind == 1;
    const bool post2 = rgmkind == 1 || rgmkind == 2;
    const char* pre = pre1 ? "/" : "//";
    const char* post = post2 ? "//" : "/";
    l.a(pre).a(d, nd).a(post);
  }
  len = l.n > 25 ? 25 : l.n;
  name.set(l.b, len);
}

void gtrgpt(const idate& start, const idate& rgmdat, i32 rgmkind, fvec<bool> mask, i32 n) {
  for (i32 i = mask.lo; i <= mask.hi; ++i) mask(i) = false;
  i32 k = 0;
  dfdate(rgmdat, start, cmdl.sp, k);
  const i32 top = n < mask.hi ? n : mask.hi;
  if (rgmkind == 1) {
    for (i32 i = 1; i <= k && i <= top; ++i) mask(i) = true;
  } else {
    for (i32 i = k + 1 > 1 ? k + 1 : 1; i <= top; ++i) mask(i) = true;
  }
}

// ---- outlier and regime names -------------------------------------------------

void rdregm(const char* t, i32 n, const idate& start, i32 sp, i32& kind, i32& k, bool& ok) {
  kind = 0;
  k = 0;
  ok = true;
  i32 at = fndtxt(t, n, "(starting ", 10);
  i32 skip = 10;
  if (at > 0) {
    kind = -1;
  } else {
    at = fndtxt(t, n, "(before ", 8);
    skip = 8;
    if (at == 0) return;
    kind = 1;
  }
  const i32 d0 = at + skip;  // first character of the date
  const i32 dl = (n - 1) - d0 + 1;
  idate d{};
  i32 p = 1;
  bool dok = false;
  if (dl >= 1) ctodat(t + d0 - 1, dl, sp, p, d, dok);
  if (!dok) {
    ok = false;
    return;
  }
  dfdate(d, start, sp, k);
  ++k;
}

}  // namespace tvka
