#include "mdlout/savmdl.h"

#include <cstring>

#include "io/files.h"
#include "mdlout/chitst.h"
#include "mdlout/mdlutl.h"
#include "mdlout/titles.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {


// A coefficient: ten significant digits right-justified in 24 characters
// (0.25 is "0.2500000000E+00" after eight blanks), the layout other
// programs read.
void coef(fline& l, double x) { l.e(24, 10, x); }

// A user datum: 17 significant digits in 24 characters
// ("-0.12345678901234567E+00"), enough to give back the regressor written.
void datum(fline& l, double x) { l.e(24, 17, x); }

i32 find(const char* t, i32 n, const char* w) {
  const i32 m = static_cast<i32>(std::strlen(w));
  for (i32 i = 0; i + m <= n; ++i)
    if (std::memcmp(t + i, w, static_cast<std::size_t>(m)) == 0) return i;
  return -1;
}

// The date of a change of regime in the group title: the text after the
// first of the two lead-ins found, up to the next ")".
void rgmdat(const ftext<pgrpwk>& t, i32 n, const char* w1, const char* w2, fline& d) {
  i32 at = find(t.c, n, w1);
  i32 len = static_cast<i32>(std::strlen(w1));
  if (at < 0) {
    at = find(t.c, n, w2);
    len = static_cast<i32>(std::strlen(w2));
  }
  d.clear();
  if (at < 0) return;
  for (i32 k = at + len; k < n && t.c[k] != ')'; ++k) d.ch(t.c[k]);
}

const char* usrkey(i32 t) {
  switch (t) {
    case 1: return "constant";
    case 4: return "td";
    case 5: return "lom";
    case 6: return "loq";
    case 7: return "lpyear";
    case 8: return "tdstock";
    case 9: return "lomstock";
    case 10: return "easter";
    case 11: return "labor";
    case 12: return "thanks";
    case 13: return "ao";
    case 14: return "ls";
    case 15: return "rp";
    case 27: return "holiday";
    case 29: return "sceaster";
    case 38: return "seasonal";
    case 39: return "tc";
    default: return "user";
  }
}


// The used length of the model notation at the start of the designation:
// its parenthesized groups, each with the period that may follow it.  The
// designation is the rest of the spec's line from the model on, which may
// carry the spec's other arguments and its closing brace; the file keeps
// only the model, so that its own arima spec stays whole.
i32 dsnuse(const char* t, i32 n) {
  i32 end = 0, depth = 0;
  for (i32 i = 0; i < n; ++i) {
    const char c = t[i];
    if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      --depth;
      if (depth == 0 && c == ')') {
        end = i + 1;
        while (i + 1 < n && t[i + 1] >= '0' && t[i + 1] <= '9') end = ++i + 1;
      }
    } else if (depth == 0 && c != ' ') {
      break;
    }
  }
  return end > 0 ? end : n;
}

// The keyword of group g (type t, columns f..last; tail the text of its
// title that the keyword carries) into kw, or its lines written at once
// (the Easter and automatically identified outlier columns, one a line);
// a user-defined group sets lusr and has none.
void grpkw(i32 u, i32 t, i32 f, i32 last, const char* tail, i32 ntail, fline& kw, bool& lusr) {
  ftext<pcolwk> ct;
  i32 nct = 0;
  fline l;
  const bool lone = f == last;
  if (t == 1) {
    kw.a("const");
  } else if (t == 2 || t == 19 || t == 30) {
    kw.a("seasonal");
  } else if (t == 3 || t == 20 || t == 31) {
    kw.a("sincos[");
    for (i32 k = f; k <= last; k += 2) {
      coltit(k, ct, nct);
      const i32 e = find(ct.c, nct, "t/");
      if (k > f) kw.a(",");
      if (e > 8) kw.a(ct.c + 8, e - 8);
    }
    kw.a("]");
  } else if (t == 4 || t == 21 || t == 32 || in(t, 41, 43)) {
    if (cpktd.tdlpy)
      kw.a(lone ? "td1coef" : "td");
    else
      kw.a(lone ? "td1nolpyear" : "tdnolpyear");
  } else if (t == 5 || t == 22 || t == 33) {
    if (!cpktd.tdlpy) kw.a("lom");
  } else if (t == 6 || t == 23 || t == 34) {
    if (!cpktd.tdlpy) kw.a("loq");
  } else if (t == 7 || t == 24 || t == 35) {
    if (!cpktd.tdlpy) kw.a("lpyear");
  } else if (t == 8 || t == 25 || t == 36) {
    kw.a("tdstock").a(tail, ntail);
  } else if (t == 9 || t == 26 || t == 37) {
    kw.a("lomstock");
  } else if (t == PRGTEA || t == PRGTSC) {
    for (i32 k = f; k <= last; ++k) {
      coltit(k, ct, nct);
      const i32 b = find(ct.c, nct, "[");
      l.clear().a("   ").a(t == PRGTEA ? "easter" : "sceaster");
      if (b >= 0) l.a(ct.c + b, nct - b);
      uput(u, l);
    }
  } else if (t == PRGTLD) {
    kw.a("labor").a(tail, ntail);
  } else if (t == PRGTTH) {
    kw.a("thank").a(tail, ntail);
  } else if (t == PRGTAO) {
    kw.a("ao").a(tail, ntail);
  } else if (t == PRGTLS) {
    kw.a("ls").a(tail, ntail);
  } else if (t == PRGTRP) {
    kw.a("rp").a(tail, ntail);
  } else if (t == PRGTTC) {
    kw.a("tc").a(tail, ntail);
  } else if (t == PRGTAA || t == PRGTAL || t == PRGTAT) {
    for (i32 k = f; k <= last; ++k) {
      coltit(k, ct, nct);
      const bool ao = nct >= 2 && std::memcmp(ct.c, "AO", 2) == 0;
      const bool tc = nct >= 2 && std::memcmp(ct.c, "TC", 2) == 0;
      l.clear().a("   ").a(ao ? "ao" : tc ? "tc" : "ls");
      if (nct > 2) l.a(ct.c + 2, nct - 2);
      uput(u, l);
    }
  } else if (usrcol(t)) {
    lusr = true;
  }
}

// The length-of-period and leap-year types, with their change-of-regime
// forms.
bool lpcol(i32 t) { return in(t, 5, 7) || in(t, 22, 24) || in(t, 33, 35); }

// The flow trading-day types: the full span, and the change-of-regime forms.
bool tdfull(i32 t) { return t == PRGTTD || t == PRG1TD; }
bool tdrgim(i32 t) { return t == 21 || t == 32 || t == PRR1TD || t == PRA1TD; }

// How the reader of the file builds each group of the model, and so where
// each group has its line and its coefficients.  Under td or td1coef
// (cpktd.tdlpy) the length-of-period and leap-year groups get no line: the
// trading-day line builds the leap-year column of its span with it, and
// its change-of-regime forms with those of the trading day: the full-span
// one right after the full-span trading-day group, the regime ones (I
// before II) after the last change-of-regime trading-day group.  The model
// may hold them elsewhere (a leap year given before td, the length of
// month that the trend type puts in its place at the end, a leap year the
// AIC test added before the trading day), so their coefficients go where
// the reader gives them a column.  One that no trading-day group of its
// span brings (lpyear before td/1990.jan//) keeps its place, and the
// reader refuses the file for the count of its values.  A change of regime
// in two groups is one name: the full span with its "(change for before"
// form ("td/1990.Jan/"), the "(before" form with its "(starting" form at
// the same date ("td//1990.Jan//"); the second group's coefficients follow
// the first's.
enum grpway : i32 { gwline = 0, gwfull = 1, gwrgim = 2, gwkeep = 3, gwhalf = 4 };

struct mdlplan {
  farr<i32, 1, pgrp> way;   // grpway of each group
  farr<i32, 1, pgrp> half;  // the group merged into this one's name, or 0
  i32 ftd = 0;              // the first flow trading-day group
  i32 afull = 0;            // the full-span trading-day group that brings its leap year
  i32 argim = 0;            // the last change-of-regime trading-day group
};

i32 grptyp(i32 g) { return cmdl.coltyp(cmdl.grpcol(g - 1)); }

bool grphas(i32 g, const char* w, ftext<pgrpwk>& t, i32& n) {
  grptit(g, t, n);
  return find(t.c, n, w) >= 0;
}

void mkplan(mdlplan& p) {
  const i32 ng = cmdl.ngrp;
  p.ftd = p.afull = p.argim = 0;
  for (i32 g = 1; g <= ng; ++g) {
    p.way(g) = gwline;
    p.half(g) = 0;
    const i32 t = grptyp(g);
    if (cmdl.grpcol(g - 1) > cmdl.grpcol(g) - 1 || !(tdfull(t) || tdrgim(t))) continue;
    if (p.ftd == 0) p.ftd = g;
    if (tdfull(t) && p.afull == 0) p.afull = g;
    if (tdrgim(t)) p.argim = g;
  }
  // the leap-year groups a trading-day line builds, and the others
  if (cpktd.tdlpy && p.ftd > 0)
    for (i32 g = 1; g <= ng; ++g) {
      const i32 t = grptyp(g);
      if (!lpcol(t)) continue;
      if (in(t, 5, 7))
        p.way(g) = p.afull > 0 ? gwfull : gwkeep;
      else
        p.way(g) = p.argim > 0 ? gwrgim : gwkeep;
    }
  // the merged halves, of groups that have their line
  for (i32 g = 1; g <= ng; ++g) {
    const i32 w = p.way(g);
    if (w != gwline || cmdl.grpcol(g - 1) > cmdl.grpcol(g) - 1) continue;
    const i32 t = grptyp(g);
    ftext<pgrpwk> gt, ht;
    i32 ngt = 0, nht = 0;
    fline d, dh;
    i32 ht0 = 0;
    const char* hw = nullptr;
    if (in(t, 2, 9) || t == PRG1TD) {
      ht0 = t == PRG1TD ? PRR1TD : t + 17;
      hw = "(change for before ";
    } else if ((in(t, 19, 26) || t == PRR1TD) && grphas(g, "(before ", gt, ngt)) {
      ht0 = t == PRR1TD ? PRA1TD : t + 11;
      hw = "(starting ";
      rgmdat(gt, ngt, "(before ", "(before ", d);
    }
    for (i32 h = g + 1; h <= ng && hw != nullptr && p.half(g) == 0; ++h) {
      if (p.way(h) != w || grptyp(h) != ht0 || !grphas(h, hw, ht, nht)) continue;
      if (ht0 == PRA1TD || in(ht0, 30, 37)) {
        rgmdat(ht, nht, hw, hw, dh);
        if (dh.n != d.n || std::memcmp(dh.b, d.b, static_cast<std::size_t>(d.n)) != 0) continue;
      }
      p.half(g) = h;
      p.way(h) = gwhalf;
    }
  }
}

// The line of group g in the variables list, with its change-of-regime
// dates.
void svgrp(i32 u, i32 g, const mdlplan& p, bool& lusr) {
  ftext<pgrpwk> gt;
  i32 ngt = 0;
  fline l, kw, d, dh;
  const i32 f = cmdl.grpcol(g - 1), last = cmdl.grpcol(g) - 1;
  if (f > last) return;
  const i32 t = cmdl.coltyp(f);
  grptit(g, gt, ngt);
  // the tail: from the first "[" (after the two letters of an outlier
  // title), without the change-of-regime text
  i32 pt = ngt;
  const i32 br = find(gt.c, ngt, "[");
  if (br >= 0) pt = br;
  if (ngt >= 2 && (std::memcmp(gt.c, "AO", 2) == 0 || std::memcmp(gt.c, "LS", 2) == 0 ||
                   std::memcmp(gt.c, "Rp", 2) == 0 || std::memcmp(gt.c, "TC", 2) == 0))
    pt = 2;
  i32 tend = ngt;
  const i32 rg = find(gt.c, ngt, " (");
  if (rg >= pt) tend = rg;
  const char* tail = gt.c + pt;
  const i32 ntail = tend > pt ? tend - pt : 0;
  grpkw(u, t, f, last, tail, ntail, kw, lusr);
  if (kw.n == 0) return;
  const i32 h = p.half(g);
  if (in(t, 19, 26) || t == PRR1TD) {
    // with its starting form at the same date: both partial sets
    rgmdat(gt, ngt, "(before ", "(change for before ", d);
    kw.a(h > 0 ? "//" : "/").a(d.b, d.n).a("//");
  } else if (in(t, 30, 37) || t == PRA1TD) {
    rgmdat(gt, ngt, "(starting ", "(change for after ", d);
    kw.a("//").a(d.b, d.n).a("/");
  } else if (h > 0) {
    ftext<pgrpwk> ht;
    i32 nht = 0;
    grptit(h, ht, nht);
    rgmdat(ht, nht, "(change for before ", "(change for before ", dh);
    kw.a("/").a(dh.b, dh.n).a("/");
  }
  l.clear().a("   ").a(kw.b, kw.n);
  uput(u, l);
}

// Every user-defined column, in column order, with its data from bgrxy
// over nrxy rows and the user types.
void svusr(i32 u, const idate& bgrxy, i32 nrxy) {
  ftext<pcolwk> ct;
  i32 nct = 0;
  fline l;
  uput(u, "  user=(");
  for (i32 k = 1; k <= cmdl.nreg; ++k) {
    if (!usrcol(cmdl.coltyp(k))) continue;
    coltit(k, ct, nct);
    l.clear().a("   ").a(ct.c, nct);
    uput(u, l);
  }
  uput(u, "     )");
  char dt[16];
  i32 nd = 0;
  wrtdat(bgrxy, cmdl.sp, dt, 16, nd);
  l.clear().a("     start=").a(dt, nd);
  uput(u, l);
  uput(u, "     data=(");
  for (i32 r = 1; r <= nrxy; ++r) {
    l.clear().x(4);
    i32 on = 0;
    for (i32 k = 1; k <= cmdl.nreg; ++k) {
      if (!usrcol(cmdl.coltyp(k))) continue;
      if (on == 5) {
        uput(u, l);
        l.clear().x(4);
        on = 0;
      }
      datum(l, cmdldt.xy((r - 1) * cmdl.ncxy + k));
      ++on;
    }
    uput(u, l);
  }
  uput(u, "     )");
  if (numotl.nusrty >= 1) {
    uput(u, "     usertype=(");
    for (i32 k = 1; k <= numotl.nusrty; ++k) {
      l.clear().x(8).a(usrkey(usrreg.usrtyp(k)));
      uput(u, l);
    }
    uput(u, "     )");
  }
}

// The effects not removed from the series (noapply).
void svnoap(i32 u) {
  const i32 sw[7] = {lntadj.adjtd, lntadj.adjao,  lntadj.adjls, lntadj.adjtc,
                     lntadj.adjhol, lntadj.adjsea, lntadj.adjusr};
  const char* wd[7] = {"td", "ao", "ls", "tc", "holiday", "userseasonal", "user"};
  bool lnoap = false;
  for (i32 k = 0; k < 7; ++k)
    if (sw[k] == -1) lnoap = true;
  if (!lnoap) return;
  fline l;
  uput(u, "     noapply=(");
  for (i32 k = 0; k < 7; ++k) {
    if (sw[k] != -1) continue;
    l.clear().x(8).a(wd[k]);
    uput(u, l);
  }
  uput(u, "     )");
}

// The coefficients of group g, but of its user-defined and missing-value
// columns: the missing-value regressors are not in the spec the reader
// sees, so they get no value.
void svgcof(i32 u, i32 g) {
  fline l;
  for (i32 k = cmdl.grpcol(g - 1); k < cmdl.grpcol(g); ++k) {
    const i32 t = cmdl.coltyp(k);
    if (t == PRGTMV || usrcol(t)) continue;
    l.clear().x(4);
    coef(l, cmdldt.b(k));
    if (cmdl.colfix(k)) l.a("f");
    uput(u, l);
  }
}

// Group g's coefficients with those the reader builds after it: its merged
// half, and the leap-year groups its trading-day line brings.
void svgthn(i32 u, const mdlplan& p, i32 g) {
  svgcof(u, g);
  if (g == p.afull)
    for (i32 x = 1; x <= cmdl.ngrp; ++x)
      if (p.way(x) == gwfull) svgcof(u, x);
  if (g == p.argim)
    for (i32 pass = 1; pass <= 2; ++pass)
      for (i32 x = 1; x <= cmdl.ngrp; ++x)
        if (p.way(x) == gwrgim && in(grptyp(x), 22, 24) == (pass == 1)) svgcof(u, x);
  if (p.half(g) > 0) svgthn(u, p, p.half(g));
}

// The coefficients in the order the reader builds the columns (see
// mdlplan), then the user-defined ones in column order.
void svcoef(i32 u, const mdlplan& p) {
  fline l;
  uput(u, "     b=(");
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    if (p.way(g) == gwline || p.way(g) == gwkeep) svgthn(u, p, g);
  }
  for (i32 k = 1; k <= cmdl.nreg; ++k) {
    if (!usrcol(cmdl.coltyp(k))) continue;
    l.clear().x(4);
    coef(l, cmdldt.b(k));
    if (cmdl.colfix(k)) l.a("f");
    uput(u, l);
  }
  uput(u, "     )");
}

// The regression spec of the model file.
void svreg(i32 u, const idate& bgrxy, i32 nrxy, bool leastm) {
  static mdlplan p;
  mkplan(p);
  uput(u, " regression{");
  uput(u, "  variables=(");
  bool lusr = false;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    if (p.way(g) == gwline) svgrp(u, g, p, lusr);
  }
  uput(u, "     )");
  if (lusr) svusr(u, bgrxy, nrxy);
  svnoap(u);
  svcoef(u, p);
  if (!leastm) uput(u, "     eastermeans=no");
  if (!dpeq(cmdl.tcrate, 0.7)) {
    fline l;
    l.a("  tcrate=").f(14, 6, cmdl.tcrate);
    uput(u, l);
  }
  uput(u, " }");
}

// The arima spec of the model file: the model and its coefficients.
void svarma(i32 u) {
  fline l;
  ublank(u);
  uput(u, " arima{model=");
  l.a("  ").a(cmdl.mdldsn.c, dsnuse(cmdl.mdldsn.c, cmdl.dsnlen));
  uput(u, l);
  for (i32 t = OPAR; t <= OPMA; ++t) {
    const i32 f0 = cmdl.typopr(t - 1), f1 = cmdl.typopr(t) - 1;
    if (f1 < f0) continue;
    uput(u, t == OPAR ? "   ar  =(" : "   ma  =(");
    for (i32 f = f0; f <= f1; ++f)
      for (i32 j = cmdl.oprptr(f - 1); j <= cmdl.oprptr(f) - 1; ++j) {
        l.clear().x(4);
        coef(l, cmdldt.oprcof(j));
        if (cmdl.oprfix(j)) l.a("f");
        uput(u, l);
      }
    uput(u, "   )");
  }
  uput(u, " }");
}

}  // namespace

void savmdl(const idate& bgrxy, i32 nrxy, bool leastm) {
  i32 u = 0;
  bool ok = false;
  opnfil(true, false, tc_estimate_mdl, u, ok);
  if (!ok) abend();
  if (cmdl.nreg >= 1) svreg(u, bgrxy, nrxy, leastm);
  svarma(u);
  fclose(u);
}

}  // namespace tvka
