#include "mdlout/chitst.h"

#include <cstring>

#include "mdlout/titles.h"
#include "mdlout/mdlutl.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/packed.h"
#include "util/prob.h"

namespace tvka {

void chitst(const xpxarr& xpxinv, i32 first, i32 last, double& chi, double& p,
            const rgiarr& map, bool allmem, i32& status) {
  (void)allmem;  // the members' positions come from the map in both cases
  static farr<double, 1, ncolmx> r;
  static farr<i32, 1, ncolmx> pos;
  static farr<double, 1, ncolmx*(ncolmx + 1) / 2> s;
  i32 q = 0;
  for (i32 k = first; k <= last; ++k) {
    if (map(k) == notset) continue;
    ++q;
    r(q) = cmdldt.b(k);
    pos(q) = map(k);
  }
  for (i32 j = 1; j <= q; ++j)
    for (i32 i = 1; i <= j; ++i) {
      const i32 a = pos(i), b = pos(j);
      s(pkpos(i, j)) = xpxinv(a <= b ? pkpos(a, b) : pkpos(b, a));
    }
  i32 info = 0;
  dppfa(s.view(), q, info);
  status = info;
  if (info != 0) return;
  dppsl(s.view(), q, r.view(), true);
  chi = yprmy(r.view(), q) / cmdldt.var;
  p = chiprb(chi, q);
}

void prtchi(bool lprt, bool& lhdr, i32 width, bool ldiag, const chirow& row) {
  const i32 first = row.first, nttl = row.nttl, status = row.status, df = row.df;
  const char* ttl = row.ttl;
  const double chi = row.chi, p = row.p;
  const i32 u = units.unout;
  fline l;
  // the heading comes with the first row printed: a table not printed (a
  // hidden pass among them) has none
  if (lhdr && lprt) {
    if (!rote.lcmpct) ublank(u);
    ublank(u);
    uput(u, " Chi-squared Tests for Groups of Regressors");
    l.a(" ").ch('-', width);
    uput(u, l);
    l.clear().a(" Regression Effect").t(37).a("df").t(45).a("Chi-Square").t(61).a("P-Value");
    uput(u, l);
    l.clear().a(" ").ch('-', width);
    uput(u, l);
    lhdr = false;
  }
  if (ldiag && first != notset && status == 0) {
    fline k, v;
    k.a("chi$").a(ttl, nttl);
    v.i(4, df).a(" ").e(22, 15, chi).a(" ").e(22, 15, p);
    dgnkey(k.c_str(), v.c_str());
  }
  if (!lprt) return;
  l.clear().a(" ").a(ttl, nttl);
  // A title that reaches the column of the text after it has that text on
  // the next line, as the numbers of a long title.
  auto msg = [&](i32 col, const char* text) {
    if (l.n >= col) {
      uput(u, l);
      l.clear();
    }
    l.t(col).a(text);
  };
  if (status != 0) {
    msg(52, "Not tested");
  } else if (first == notset) {
    msg(41, "All coefficients fixed");
  } else {
    fline v;
    v.i(4, df).f(16, 2, chi).f(13, 2, p);
    if (nttl > 34) {
      uput(u, l);
      l.clear();
    }
    // A title of 34 characters reaches column 35, where the numbers begin:
    // the blank that leads the degrees of freedom gives way to it.
    if (l.n == 35 && v.b[0] == ' ')
      l.a(v.b + 1, v.n - 1);
    else
      l.t(35).a(v.b, v.n);
  }
  uput(u, l);
}

namespace {

// A combined set: its blocks and its column range.
struct chiset {
  i32 nblk = 0, first = 0, last = 0;
  void add(i32 f, i32 l) {
    if (nblk == 0) first = f;
    ++nblk;
    last = l;
  }
};

bool tdall(i32 t) { return in(t, 4, 9) || in(t, 21, 26) || in(t, 32, 37) || in(t, 41, 43); }
bool tdrg1(i32 t) { return in(t, 21, 26) || t == 42; }
bool tdrg2(i32 t) { return in(t, 32, 37) || t == 43; }
bool seas(i32 t) { return t == 2 || t == 3 || t == 19 || t == 20 || t == 30 || t == 31; }
bool uhol(i32 t) { return in(t, 10, 12) || t == 27 || t == 29; }

// Kinds of a user regressor by its user type: 1 trading day, 2 holiday,
// 3 seasonal, 4 any other.
i32 ukind(i32 t) {
  if (in(t, 4, 9)) return 1;
  if (uhol(t)) return 2;
  if (t == 38) return 3;
  return 4;
}

// The combined sets of one call, found over the groups of the model.
struct chigrp {
  chiset tdall, tdrg1, tdrg2, searg, utd, uhol, usea;
  ftext<pgrpwk> t1, t2;  // the titles of the two regimes' groups
  i32 n1 = 0, n2 = 0;
  bool lusr = false;     // user-defined regressors
  bool lothr = false;    //   among them some of no kind tested
  farr<i32, 1, ncolmx>& utyp;  // the user type of each user column, 0 elsewhere
  explicit chigrp(farr<i32, 1, ncolmx>& u) : utyp(u) {}
};

// The sets of the combined tests over the groups of the model; lxreg takes
// the user types of the irregular regression.
void chiscan(chigrp& c, bool lxreg) {
  i32 nusr = 0, kprev = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) c.utyp(j) = 0;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    const i32 f = cmdl.grpcol(g - 1), l = cmdl.grpcol(g) - 1;
    if (f > l) continue;
    const i32 t = cmdl.coltyp(f);
    if (t == PRGTUD) {
      c.lusr = true;
      for (i32 j = f; j <= l; ++j) {
        ++nusr;
        const i32 ut = lxreg ? usrxrg.usrxty(nusr) : usrreg.usrtyp(nusr);
        c.utyp(j) = ut;
        const i32 k = ukind(ut);
        chiset* s = k == 1 ? &c.utd : k == 2 ? &c.uhol : k == 3 ? &c.usea : nullptr;
        if (k == 1) {
          if (kprev == 1) {
            c.tdall.last = j;
          } else {
            c.tdall.add(j, j);
          }
        }
        if (s == nullptr) {
          c.lothr = true;
        } else if (kprev == k) {
          s->last = j;
        } else {
          s->add(j, j);
        }
        kprev = k;
      }
      continue;
    }
    kprev = 0;
    if (tdall(t)) c.tdall.add(f, l);
    if (tdrg1(t)) {
      c.tdrg1.add(f, l);
      grptit(g, c.t1, c.n1);
    }
    if (tdrg2(t)) {
      c.tdrg2.add(f, l);
      grptit(g, c.t2, c.n2);
    }
    if (seas(t)) c.searg.add(f, l);
  }
}

// Where the rows of the combined tests go.
struct chiout {
  const xpxarr& xpxinv;
  const rgiarr& regidx;
  bool ldiag, lprt;
  bool& lhdr;
  i32 width;
};

// One combined test over the range of s; member(j, t) says whether column
// j (of type t) belongs to it.
template <class M>
void chirun(const chiout& o, const chiset& s, const char* ttl, i32 nttl, bool allmem, M member) {
  static rgiarr rgi2;
  const rgiarr& regidx = o.regidx;
  for (i32 j = 1; j <= cmdl.nreg; ++j) rgi2(j) = notset;
  i32 df = 0, fp = notset;
  for (i32 j = s.first; j <= s.last; ++j) {
    if (!member(j, cmdl.coltyp(j))) continue;
    rgi2(j) = regidx(j);
    if (regidx(j) != notset) {
      ++df;
      if (fp == notset) fp = regidx(j);
    }
  }
  if (regidx(s.first) != notset && df > 0) fp = regidx(s.first);
  double chi = 0.0, p = 0.0;
  i32 st = 0;
  if (fp != notset) chitst(o.xpxinv, s.first, s.last, chi, p, rgi2, allmem, st);
  prtchi(o.lprt, o.lhdr, o.width, o.ldiag, {fp, ttl, nttl, st, df, chi, p});
}

// Whether a column of the range of s has a type among those test accepts.
template <class T>
bool anytyp(const chiset& s, T test) {
  for (i32 j = s.first; j <= s.last; ++j)
    if (test(cmdl.coltyp(j))) return true;
  return false;
}

// A regime test: "Trading Day  " + the part + the regime text of gt; tly
// the leap-year type of the regime, l1..l3 its length-of-period types.
void chirgm(const chiout& o, const chiset& s, i32 tly, i32 l1, i32 l2, i32 l3,
            const ftext<pgrpwk>& gt, i32 ngt, bool second) {
  const bool tdon = cpktd.tdon;
  const bool lq = cmdl.sp == 4;
  fline l;
  l.a("Trading Day ").a(" ");
  if (anytyp(s, [&](i32 t) { return t == tly; })) {
    l.a("+ Leap Year ");
  } else if (anytyp(s, [&](i32 t) {
               return t == l1 || t == l2 || t == l3 ||
                      (tdon && (t == 5 || t == 6 || t == 7 || t == 9));
             })) {
    l.a(lq ? "+ Length of Quarter " : "+ Length of Month ");
  }
  i32 p = 0;
  while (p < ngt && gt.c[p] != '(') ++p;
  if (p < ngt) l.a(gt.c + p, ngt - p);
  const i32 nl = l.n < 128 ? l.n : 128;
  if (second) {
    chirun(o, s, l.b, nl, false, [&](i32, i32 t) { return tdrg2(t); });
  } else {
    chirun(o, s, l.b, nl, false, [&](i32, i32 t) {
      return tdrg1(t) || t == 5 || t == 6 || t == 7 || t == 9 ||
             (tdon && (t == 4 || t == 8 || t == 41));
    });
  }
}

// The combined test of every trading-day regressor, user-defined ones of
// that kind among them.
void chitda(const chiout& o, const chigrp& c) {
  const bool lq = cmdl.sp == 4;
  // a user column inside the trading-day user range counts by its user type
  auto ty = [&](i32 j, i32 t) {
    return (t == PRGTUD && c.utd.nblk > 0 && j >= c.utd.first && j <= c.utd.last) ? c.utyp(j)
                                                                                  : t;
  };
  bool ly = false, lm = false;
  for (i32 j = c.tdall.first; j <= c.tdall.last; ++j) {
    const i32 t = ty(j, cmdl.coltyp(j));
    if (t == 7 || t == 24 || t == 35) ly = true;
    if (t == 5 || t == 6 || t == 9 || t == 22 || t == 23 || t == 26 || t == 33 || t == 34 ||
        t == 37)
      lm = true;
  }
  fline l;
  l.a("Combined Trading Day ");
  if (ly)
    l.a("and Leap Year ");
  else if (lm)
    l.a(lq ? "and Length of Quarter " : "and Length of Month ");
  l.a("Regressors");
  chirun(o, c.tdall, l.b, l.n, false, [&](i32 j, i32 t) { return tdall(ty(j, t)); });
}

// The combined tests of the user-defined regressors by kind.
void chiusr(const chiout& o, const chigrp& c) {
  const bool lq = cmdl.sp == 4;
  auto ucol = [&](i32 j, i32 t, i32 kind) { return t == PRGTUD && ukind(c.utyp(j)) == kind; };
  auto other = [&](const chiset& self) {
    return c.lothr || (&self != &c.utd && c.utd.nblk > 0) ||
           (&self != &c.usea && c.usea.nblk > 0) || (&self != &c.uhol && c.uhol.nblk > 0);
  };
  const chiset& gutd = c.utd;
  const chiset& gusea = c.usea;
  const chiset& guhol = c.uhol;
  if (gutd.nblk >= 1 && gutd.first != gutd.last && other(gutd)) {
    bool ly = false, lm = false;
    for (i32 j = gutd.first; j <= gutd.last; ++j) {
      if (!ucol(j, cmdl.coltyp(j), 1)) continue;
      const i32 t = c.utyp(j);
      if (t == 7) ly = true;
      if (t == 5 || t == 6 || t == 9) lm = true;
    }
    fline l;
    l.a("User-defined Trading Day ");
    if (ly)
      l.a("and Leap Year ");
    else if (lm)
      l.a(lq ? "and Length of Quarter " : "and Length of Month ");
    l.a("Regressors");
    chirun(o, gutd, l.b, l.n, gutd.nblk == 1, [&](i32 j, i32 t) { return ucol(j, t, 1); });
  }
  if (gusea.nblk >= 1 && gusea.first != gusea.last && other(gusea)) {
    const char* tt = "User-defined Seasonal Regressors";
    chirun(o, gusea, tt, static_cast<i32>(std::strlen(tt)), gusea.nblk == 1,
           [&](i32 j, i32 t) { return ucol(j, t, 3); });
  }
  if (guhol.nblk >= 1 && guhol.first != guhol.last && other(guhol)) {
    const char* tt = "User-defined Holiday Regressors";
    chirun(o, guhol, tt, static_cast<i32>(std::strlen(tt)), guhol.nblk == 1,
           [&](i32 j, i32 t) { return ucol(j, t, 2); });
  }
}

}  // namespace

void cmpchi(const xpxarr& xpxinv, const rgiarr& regidx, bool ldiag, bool lprt, bool& lhdr,
            i32 width, bool lxreg) {
  static farr<i32, 1, ncolmx> utyp;
  chigrp c(utyp);
  chiscan(c, lxreg);
  const chiout o{xpxinv, regidx, ldiag, lprt, lhdr, width};
  if (c.tdrg1.nblk >= 2) chirgm(o, c.tdrg1, 24, 22, 23, 26, c.t1, c.n1, false);
  if (c.tdrg2.nblk >= 2) chirgm(o, c.tdrg2, 35, 33, 34, 37, c.t2, c.n2, true);
  if (c.tdall.nblk >= 2) chitda(o, c);
  if (c.searg.nblk >= 2) {
    fline l;
    l.a("Combined ");
    const i32 t = cmdl.coltyp(c.searg.first);
    if (t == 20 || t == 31) l.a("Trigonometric ");
    l.a("Seasonal Regressors");
    chirun(o, c.searg, l.b, l.n, false, [&](i32, i32 ty) { return seas(ty); });
  }
  if (c.lusr) chiusr(o, c);
}

}  // namespace tvka
