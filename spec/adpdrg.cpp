// The predefined regressor names of the variables argument, their
// change-of-regime forms, and the outlier names.
#include "spec/adpdrg.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "spec/readers.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/lists.h"

namespace tvka {

namespace {

// The sixteen predefined regressor names: X(enumerator, word, form, meaning),
// the last two the user reference's (vardoc).
#define PRDNAMS(X)                                                                                 \
  X(NCONST, const, "const", "a constant: the mean of the differenced series")                      \
  X(NSEAS, seasonal, "seasonal", "fixed seasonal effects, one contrast for each period but one")    \
  X(NSINCS, sincos, "sincos[j ...]", "fixed seasonal effects as sine-cosine pairs of frequency j")  \
  X(NTD, td, "td", "trading day: six day-of-week contrasts, with length of month or leap year")     \
  X(NTDNLY, tdnolpyear, "tdnolpyear", "trading day: the six day-of-week contrasts alone")           \
  X(NLOM, lom, "lom", "length of month")                                                           \
  X(NLOQ, loq, "loq", "length of quarter")                                                         \
  X(NLPY, lpyear, "lpyear", "leap year")                                                           \
  X(NTDSTK, tdstock, "tdstock[d]", "trading day of a stock series, as of day d of the month")       \
  X(NLOMST, lomstock, "lomstock[d]", "length of month of a stock series, as of day d")              \
  X(NEAST, easter, "easter[w]", "Easter: the w days before Easter")                                \
  X(NSCEAS, sceaster, "sceaster[w]", "Easter: the w days up to Easter Sunday, March against April")    \
  X(NLABOR, labor, "labor[w]", "Labor Day: the w days before it")                                  \
  X(NTHANK, thank, "thank[w]", "Thanksgiving-Christmas: from w days before Thanksgiving (w < 0: after) to Christmas")        \
  X(NTD1C, td1coef, "td1coef", "trading day: one contrast of weekdays against weekends")           \
  X(NTD1NL, td1nolpyear, "td1nolpyear", "trading day: the one contrast without leap year")
enum : i32 { TVKA_DICT_ENUM(PRDNAMS) };
constexpr auto prdnam = TVKA_DICT(PRDNAMS);
static_assert(TVKA_DICT_N(PRDNAMS) == 16, "one code per predefined name");

// The "before" form of trading day (code 4 + 17).
constexpr i32 rgtdbf = PRGTTD + 17;

// Appends the integer v without blanks.
void apint(fline& l, i32 v) {
  char num[12];
  i32 p = 1;
  itoc(v, num, 12, p);
  l.a(num, p - 1);
}

// Adds one column of the name being read.  A column past the 80 the model
// can hold ends the run with the effect list's own message.
void add(const fline& ct, const fline& gt, i32 type) {
  adrgef(dnotst, ct.b, ct.n, gt.b, gt.n, type, false, true);
}
void add(const char* ct, const char* gt, i32 type) {
  fline c, g;
  c.a(ct);
  g.a(gt);
  add(c, g, type);
}

// Passes over the tokens that belong to a name whose reading ended early:
// a bracketed value and a change-of-regime suffix.  Stops at the end of the
// enclosing list or spec.
void skpbel() {
  auto stop = [] {
    const i32 t = clex.toktyp;
    return t == RPAREN || t == RBRACE || t == EOI;
  };
  if (clex.toktyp == LBRAKT) {
    while (!stop()) {
      const bool done = clex.toktyp == RBRAKT;
      lex();
      if (done) break;
    }
  }
  if (clex.toktyp != SLASH) return;
  lex();
  if (clex.toktyp == SLASH) lex();
  if (clex.toktyp == INTGR || clex.toktyp == DBL) {
    const bool pt = clex.tokstr(clex.toklen) == '.';
    lex();
    if (pt && clex.toktyp == NAME) lex();
  }
  for (i32 k = 0; k < 2 && clex.toktyp == SLASH; ++k) lex();
}

// The bracketed value after a name, "[" being the current token: at most
// maxn integers into v, their number in n; vpos the position of the "[".
// Returns 0 when no bracket follows (nothing read), 1 when the value was
// read, 2 when the reader failed (it has reported why).
i32 rdbrak(i32 maxn, fvec<i32> v, i32& n, idat& vpos, bool& ok) {
  vpos = clex.curpos;
  n = 0;
  if (clex.toktyp != LBRAKT) return 0;
  bool lok = true;
  getivc('[', true, maxn, v, n, lok, ok);
  if (!lok || n < 1) {
    n = 0;
    return 2;
  }
  return 1;
}

}  // namespace

// The change-of-regime forms of the predefined group base just named
// (adrgim): the current token is the "/" that opens the suffix.
void adrgim(rgmreq& r, bool& rgflag, bool& ok) {
  const idate& start = r.start;
  const i32 nobs = r.nobs;
  bool& haveper = r.lper;
  const char* const base = r.base;
  const i32 btype = r.btype, atype = r.atype;
  i32& kind = r.kind;
  const bool addnow = r.addnow, fullbf = r.fullbf;
  idate d;
  d.fill(notset);
  bool lok = true;
  kind = 0;
  gtrgdt(haveper, cmdl.sp, d, kind, lok, ok);
  if (!lok) return;
  i32 k = 0;
  dfdate(d, start, cmdl.sp, k);
  if (k < 1 || k > nobs - 1) {
    inpter(PERROR, clex.curpos, "Date given for change of regime not within the series.");
    ok = false;
    return;
  }
  char dt[16];
  i32 nd = 0;
  wrtdat(d, cmdl.sp, dt, 16, nd);
  i32 nb = 0;
  while (base[nb] != '\0') ++nb;
  const bool tdly = (btype == rgtdbf || btype == PRR1TD) && cpktd.tdlpy;
  auto gttl = [&](const char* how) {
    fline g;
    g.a(base, nb).a(how).a(dt, nd).a(")");
    return g;
  };
  auto lyttl = [&](const char* how) {
    fline g;
    g.a("Leap Year").a(how).a(dt, nd).a(")");
    return g;
  };
  if (tdly && kind == 0) {
    fline c;
    c.a("Leap Year");
    add(c, lyttl(" (after "), PRGTLY);
  }
  // The regime columns, from the last column of the base group to its
  // first.  The group is found anew each time, as new groups may be placed
  // before it.
  i32 g = fndgrp(base, nb);
  const i32 ncol = g > 0 ? cmdl.grpcol(g) - cmdl.grpcol(g - 1) : 0;
  for (i32 j = ncol - 1; j >= 0; --j) {
    g = fndgrp(base, nb);
    if (g == 0) break;
    ftext<pcolwk> t;
    i32 nt = 0;
    coltl(cmdl.grpcol(g - 1) + j, t, nt);
    // A column title holds 23 characters: a base title too long for its
    // suffix gives way, so that the two forms keep apart ("Stock
    // Length-of-Month" with " II").
    fline c1, c2;
    c1.a(t.c, nt > pcolwk - 2 ? pcolwk - 2 : nt).a(" I");
    c2.a(t.c, nt > pcolwk - 3 ? pcolwk - 3 : nt).a(" II");
    switch (kind) {
      case 0:
        add(c1, gttl(" (change for before "), btype);
        break;
      case 1:
        add(c1, gttl(fullbf ? " (change for before " : " (before "), btype);
        break;
      case -1:
        add(c2, gttl(fullbf ? " (change for after " : " (starting "), atype);
        break;
      default:
        add(c1, gttl(" (before "), btype);
        add(c2, gttl(" (starting "), atype);
        break;
    }
  }
  // The partial forms replace a full-span group added with this name.
  if (addnow && kind != 0) {
    g = fndgrp(base, nb);
    if (g > 0) {
      const i32 f0 = cmdl.grpcol(g - 1);
      dlrgef(f0, nobs, cmdl.grpcol(g) - f0);
    }
  }
  // The new title of the full-span group.
  i32 lt = 0;
  if (kind == 0) {
    g = fndgrp(base, nb);
    if (g > 0) lt = cmdl.coltyp(cmdl.grpcol(g - 1));
  } else if (fullbf) {
    lt = btype == PRR1TD ? PRG1TD : btype - 17;
  }
  if (lt != 0) {
    for (g = cmdl.ngrp; g >= 1; --g) {
      if (cmdl.coltyp(cmdl.grpcol(g - 1)) != lt) continue;
      ftext<pgrpwk> t;
      i32 nt = 0;
      grptl(g, t, nt);
      fline nw;
      nw.a(t.c, nt).a(kind == -1 ? " (before " : " (after ").a(dt, nd).a(")");
      const i32 nn = nw.n > pgrpwk ? pgrpwk : nw.n;
      delstr(g, cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl);
      insstr(nw.b, nn, g, pgrp, cmdl.grptxt, cmdl.grptpt, cmdl.ngrptl);
      break;
    }
  }
  if (tdly) {
    fline c1, c2;
    c1.a("Leap Year I");
    c2.a("Leap Year II");
    if (kind == 0) {
      add(c1, lyttl(" (change for before "), 24);
    } else if (kind == -1) {
      add(c2, lyttl(fullbf ? " (change for after " : " (starting "), 35);
    } else {
      add(c1, lyttl(" (before "), 24);
      if (kind == 2) add(c2, lyttl(" (starting "), 35);
    }
  }
  rgflag = true;
  if (btype == rgtdbf || btype == 25 || btype == PRR1TD) {
    cpktd.rgmdat(1) = d(1);
    cpktd.rgmdat(2) = d(2);
  }
}

namespace {

// An outlier name: two letters and a date (a ramp two dates).
void adotlr(const char* nm, i32 nl, const idat& npos, const idate& start, i32 n, bool haveser,
            bool irreg, bool& nameok) {
  auto err = [&](const char* msg) {
    inpter(PERROR, npos, msg);
    nameok = false;
  };
  // The prefix among the pairs of "aolsrpmvtc".
  static const char pairs[] = "aolsrpmvtc";
  i32 t2 = 0;
  if (nl >= 2) {
    char a = nm[0], b = nm[1];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    for (i32 k = 0; k < 5 && t2 == 0; ++k)
      if (a == pairs[2 * k] && b == pairs[2 * k + 1]) t2 = k + 1;
  }
  if (irreg && t2 != 1) t2 = 0;
  if (t2 == 0) {
    imsg m;
    m.a(irreg ? "Irregular Component Regression variable name \"" : "Regression variable name \"");
    m.a(nm, nl).a("\" not found");
    inpter(PERROR, npos, m.b, m.n);
    nameok = false;
    return;
  }
  if (!haveser) {
    err(t2 == 2 ? "No time series specified for level-shift"
                : (t2 == 3 ? "No time series specified for ramp variable"
                           : "No time series specified for outliers"));
    return;
  }
  i32 ty = 0, k1 = 0, k2 = 0;
  bool rok = true;
  rdotlr(nm, start, cmdl.sp, ty, k1, k2, rok, nl);
  if (!rok) {
    err("See the above AO, LS, TC, or RP error.");
    return;
  }
  if (ty == OTRP) {
    if (k2 > n) err("End of ramp not within series");
    if (k1 < 1) err("Begining of ramp not within series");
    if (k1 >= k2) err("Begining and end of ramp reversed");
  } else {
    // A level shift may stand anywhere but at the first observation, where
    // its regressor would be all zeros: at the last one too, where the
    // outlier search finds it and the regressors build it, so that a model
    // saved with one reads back.
    const i32 lo = ty == OTLS ? 2 : 1;
    if (k1 < lo || k1 > n) err("Not within series");
  }
  if (!nameok) return;
  static const char* const pfx[5] = {"AO", "LS", "TC", "Rp", "MV"};
  static const i32 typ[5] = {PRGTAO, PRGTLS, PRGTTC, PRGTRP, PRGTMV};
  fline t;
  t.a(pfx[ty - 1]).a(nm + 2, nl - 2);
  add(t, t, typ[ty - 1]);
}

// The seasonal dummies of the period: "Jan" .. "Nov", or "1st" .. up to
// the period less one.
void adseas() {
  const i32 p = cmdl.sp;
  for (i32 i = 1; i <= p - 1; ++i) {
    fline c;
    if (p == 12) {
      c.a(moabb + 3 * (i - 1), 3);
    } else {
      apint(c, i);
      const i32 d = i % 10, h = i % 100;
      c.a((h >= 11 && h <= 13) ? "th" : (d == 1 ? "st" : (d == 2 ? "nd" : (d == 3 ? "rd" : "th"))));
    }
    fline g;
    g.a("Seasonal");
    add(c, g, PRGTSE);
  }
}

// The six day-of-week columns of the trading-day group g.
void adtd(i32 type, const fline& g) {
  static const char* const wk[6] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (const char* d : wk) {
    fline c;
    c.a(d);
    add(c, g, type);
  }
}

// What the reading of one predefined name shares among its steps: the
// series and model it is checked against, the name, and its bracketed value.
struct prdrd {
  prdrd(const idate& st, i32 nn, bool& hp, rgseen& sn, bool& ok, i32 x, const idat& np)
      : start(st), n(nn), haveper(hp), seen(sn), nameok(ok), ix(x), npos(np), p(cmdl.sp) {}
  const idate& start;  // the series start
  const i32 n;         //   and its number of observations
  bool& haveper;       // the period is known (a date may fix it)
  rgseen& seen;        // what the list has given so far
  bool& nameok;        // the name is read without error
  const i32 ix;        // the name's code
  const idat npos;     // the name's position
  const i32 p;         // the period
  farr<i32, 1, 12> v{};  // the bracketed value (rdbrak)
  i32 nv = 0;
  idat vpos{};

  // An input error at the name.
  void err(const char* msg) {
    inpter(PERROR, npos, msg);
    nameok = false;
  }
  // An input error at position at.
  void errat(const idat& at, const char* msg) {
    inpter(PERROR, at, msg);
    nameok = false;
  }
  // The change-of-regime forms of the group base just named (adrgim).
  void rgim(const char* base, i32 btype, i32 atype, i32& kind, bool addnow, bool& rgflag,
            bool fullbf, bool& ok) {
    rgmreq r;
    r.start = start;
    r.nobs = n;
    r.lper = haveper;
    r.base = base;
    r.btype = btype;
    r.atype = atype;
    r.addnow = addnow;
    r.fullbf = fullbf;
    adrgim(r, rgflag, ok);
    haveper = r.lper;
    kind = r.kind;
  }
  // A holiday's last date after 2100.
  void late() {
    idate e{};
    addate(start, p, n - 1, e);
    if (e(1) > 2100) err("Cannot compute holiday effect after 2100");
  }
};

// The steps below each read one name or one part of it; a step that
// returns a bool returns whether the name was given up before its own
// tokens were read (they are then passed over).

// seasonal: the fixed seasonal dummies.
bool rdseas(prdrd& s) {
  const i32 p = s.p;
  const bool sfx = clex.toktyp == SLASH;
  const char* dif = cmdl.lidsdf ? "Already have a seasonal difference in the identify spec."
                                : "Already have seasonal effects or seasonal difference.";
  const bool hasdif = cmdl.lidsdf || cmdl.lsreg || cmdl.lsdiff;
  if (!s.haveper) {
    s.err("No seasonal period specified to determine seasonal effects.");
  } else if (p == 1) {
    s.err("Seasonal effects with nonseasonal data.");
  } else if (!sfx && hasdif) {
    s.err(dif);
  } else if (sfx && cmdl.lsrgm) {
    s.err("Already have change of regime seasonal effects.");
  } else {
    bool added = false;
    if (!cmdl.lsreg) {
      adseas();
      added = true;
    }
    i32 kind = 0;
    if (sfx) {
      bool sok = true;
      const bool fb = cmdl.lsreg;
      s.rgim("Seasonal", PRRTSE, PRATSE, kind, added, cmdl.lsrgm, fb, sok);
      if (!sok) s.nameok = false;
      if (sok && kind == 0 && (cmdl.lidsdf || cmdl.lsreg || cmdl.lsdiff))
        s.err(cmdl.lidsdf ? "Already have a seasonal difference in the identify spec."
                          : "Already have seasonal effects or seasonal difference.");
    }
    if (s.nameok && kind == 0) cmdl.lsreg = true;
    return false;
  }
  return true;
}

// The sine-cosine pairs of the frequencies read into s.v, while the
// frequencies are valid; added is set once a column is added.
void adsinc(prdrd& s, bool& added) {
  const i32 p = s.p;
  for (i32 k = 1; k <= s.nv; ++k) {
    const i32 f = s.v(k);
    fline g;
    g.a("Trigonometric Seasonal");
    fline c;
    c.a("cos(2pi*");
    apint(c, f);
    c.a("t/");
    apint(c, p);
    c.a(")");
    add(c, g, PRGTTS);
    if (2 * f < p) {
      c.b[0] = 's';
      c.b[1] = 'i';
      c.b[2] = 'n';
      add(c, g, PRGTTS);
    }
    added = true;
    if (2 * f > p || f < 1) {
      fline l;
      l.a("ERROR: Cannot have a sin-cos variable pair with, i=").i(4, f).a(".");
      errlin(l.b, false, l.n);
      errlin("");
      s.nameok = false;
      return;
    }
  }
}

// sincos[j ...]: the seasonal effects as sine-cosine pairs.
bool rdsinc(prdrd& s) {
  const i32 p = s.p;
  const i32 mx = p / 2 > 1 ? p / 2 : 1;
  const i32 rb = rdbrak(mx, s.v.view(), s.nv, s.vpos, s.nameok);
  if (rb != 1) {
    if (rb == 0) s.err("Must specify the sine-cosine term explicitly.");
    return true;
  }
  const bool sfx = clex.toktyp == SLASH;
  if (!s.haveper) {
    s.err("No seasonal period specified to determine seasonal effects.");
  } else if (p == 1) {
    s.err("Seasonal effects with nonseasonal data.");
  } else if (sfx && cmdl.lsrgm) {
    s.err("Already have change of regime seasonal effects.");
  } else if (!sfx && (cmdl.lidsdf || cmdl.lsreg || cmdl.lsdiff)) {
    s.err(cmdl.lidsdf ? "Already have a seasonal difference in the identify spec"
                      : "Already have seasonal effects or seasonal difference");
  } else {
    bool added = false;
    if (!cmdl.lsreg) adsinc(s, added);
    i32 kind = 0;
    if (s.nameok && sfx) {
      bool sok = true;
      const bool fb = cmdl.lsreg;
      s.rgim("Trigonometric Seasonal", 20, 31, kind, added, cmdl.lsrgm, fb, sok);
      if (!sok) s.nameok = false;
    }
    if (s.nameok && kind == 0) cmdl.lsreg = true;
    return !s.nameok && sfx && clex.toktyp == SLASH;
  }
  return true;
}

// Whether the series allows the flow calendar names (each failure is
// reported).
bool flowok(prdrd& s) {
  if (!s.haveper) {
    s.err("No seasonal period specified in series spec.");
    return false;
  }
  if (s.p != 12 && s.p != 4) {
    s.err(" Need monthly or quarterly data for trading day");
    return false;
  }
  if (s.start(1) < 1776) {
    s.err("No trading variables before 1776.  Try including the century in");
    errlin("        the start date");
    return false;
  }
  return true;
}

// The flow trading-day names (td, tdnolpyear, td1coef, td1nolpyear); sfx: a
// change-of-regime suffix follows, used set when it is read here.
void rdtdfl(prdrd& s, bool sfx, bool& used) {
  const i32 ix = s.ix;
  const bool one = ix == NTD1C || ix == NTD1NL;
  if (cmdl.srstyp == 2) {
    s.err("Cannot use flow trading day regressors for stock series.");
  } else if (cpktd.tdon && !sfx) {
    s.err("Already have trading day effects.");
  } else if (sfx && cpktd.tdrgm) {
    s.err("Already have change of regime trading day effects.");
  } else {
    bool added = false;
    if (!(sfx && cpktd.tdon)) {
      cpktd.tdlpy = ix == NTD || ix == NTD1C;
      fline g;
      g.a("Trading Day");
      if (one) {
        fline c;
        c.a("Weekday");
        add(c, g, PRG1TD);
      } else {
        adtd(PRGTTD, g);
      }
      added = true;
    }
    if (sfx) {
      i32 kind = 0;
      bool sok = true;
      const bool fb = cpktd.tdon;
      s.rgim("Trading Day", one ? PRR1TD : rgtdbf, one ? PRA1TD : 32, kind, added, cpktd.tdrgm,
             fb, sok);
      used = true;
      if (sok) {
        cpktd.rgmtyp = kind;
        if (kind == 0) cpktd.tdon = true;
      } else {
        s.nameok = false;
      }
    } else {
      cpktd.tdon = true;
    }
  }
}

// A length-of-period group titled t of the given type, with its
// change-of-regime forms (type codes bt, at) when sfx.
void adlen(prdrd& s, const char* t, i32 type, i32 bt, i32 at, bool sfx, bool& used) {
  bool added = false;
  if (!cpktd.lomon) {
    add(t, t, type);
    added = true;
  }
  i32 kind = 0;
  bool sok = true;
  if (sfx) {
    const bool fb = cpktd.lomon;
    s.rgim(t, bt, at, kind, added, cmdl.llprgm, fb, sok);
    used = true;
    if (!sok) s.nameok = false;
  }
  if (!sfx || (sok && kind == 0)) cpktd.lomon = true;
}

// lom, loq: the flow length of month or of quarter.
void rdlom(prdrd& s, bool sfx, bool& used) {
  const bool q = s.p != 12;
  if (s.seen.lpy) {
    s.err(q ? "Can't add a length of quarter variable when using the leap year"
            : "Can't add a length of month variable when using the leap year");
    errlin("        variable.");
  } else if (cmdl.srstyp == 2) {
    s.err(s.ix == NLOM ? "Cannot use flow length of month regressor for stock series."
                       : "Cannot use flow length of quarter regressor for stock series.");
  } else {
    const char* t = q ? "Length-of-Quarter" : "Length-of-Month";
    adlen(s, t, q ? PRGTLQ : PRGTLM, q ? 23 : 22, q ? 34 : 33, sfx, used);
  }
}

// lomstock: the stock length of month.
void rdlmst(prdrd& s, bool sfx, bool& used) {
  if (cmdl.srstyp == 1) {
    s.err("Cannot use stock length of month regressor for flow series.");
  } else if (s.seen.lpy) {
    s.err("Can't add a stock length of month variable when using the");
    errlin("        leap year variable.");
  } else if (s.p == 12) {
    adlen(s, "Stock Length-of-Month", PRGTSL, PRRTST, PRATST, sfx, used);
  } else {
    s.err("Need monthly data for stock trading day");
  }
}

// The leap-year column of lpyear, td and td1coef; the change-of-regime
// forms for lpyear.
void rdlpy(prdrd& s, bool sfx, bool& used) {
  if (s.seen.lom) {
    s.err(s.p == 12 ? "Can't add a leap year variable when using the length of month"
                    : "Can't add a leap year variable when using the length of quarter");
    errlin("        variable.");
  } else if (cmdl.srstyp == 2) {
    s.err("Cannot use flow leap year regressor for stock series.");
  } else {
    bool added = false;
    if (!cpktd.lpyon && !(cpktd.tdrgm && cpktd.tdlpy)) {
      add("Leap Year", "Leap Year", PRGTLY);
      added = true;
    }
    if (s.ix == NLPY) {
      i32 kind = 0;
      bool sok = true;
      if (sfx) {
        const bool fb = cpktd.lpyon;
        s.rgim("Leap Year", 24, 35, kind, added, cmdl.llprgm, fb, sok);
        used = true;
        if (!sok) s.nameok = false;
      }
      if (!sfx || (sok && kind == 0)) cpktd.lpyon = true;
    }
  }
}

// The flow calendar names: trading day, length of period, leap year, and
// the stock length of month.
bool rdflow(prdrd& s) {
  const i32 ix = s.ix;
  const bool sfx = clex.toktyp == SLASH;
  if (!flowok(s)) return true;
  const bool istd = ix == NTD || ix == NTDNLY || ix == NTD1C || ix == NTD1NL;
  bool used = false;  // the suffix was read by this name
  if (istd) rdtdfl(s, sfx, used);
  if ((ix == NLOM || ix == NLOQ || ix == NLPY) && cpktd.tdlpy) {
    s.err("Can't add a length of month, quarter, or leap year variable when using");
    errlin("        the td or td1coef option.");
    return true;
  }
  if (ix == NLOM || ix == NLOQ) {
    rdlom(s, sfx, used);
  } else if (ix == NLOMST) {
    rdlmst(s, sfx, used);
  }
  if (ix == NLPY || ((ix == NTD || ix == NTD1C) && !s.seen.td)) rdlpy(s, sfx, used);
  if (s.nameok) {
    if (istd) s.seen.td = true;
    if (ix == NLOM || ix == NLOQ || ix == NLOMST) s.seen.lom = true;
    if (ix == NLPY) s.seen.lpy = true;
  }
  return sfx && !used;
}

// tdstock[d]: the trading day of a stock series.
bool rdtdst(prdrd& s) {
  if (!s.haveper) {
    s.err("No seasonal period specified in series spec.");
  } else if (s.p != 12) {
    s.err("Need monthly data for stock trading day");
  } else if (s.start(1) < 1776) {
    s.err("No trading variables before 1776.  Try including the century in");
    errlin("        the start date.");
  } else if (cmdl.srstyp == 1) {
    s.err("Cannot use stock trading day regressors for flow series.");
  }
  const i32 rb = rdbrak(1, s.v.view(), s.nv, s.vpos, s.nameok);
  if (rb != 1) {
    if (rb == 0) s.errat(s.vpos, "Must specify the Stock TD sample day explicitly");
    return true;
  }
  const i32 d = s.v(1);
  if (d < 1 || d > 31) {
    s.errat(s.vpos, "Stock TD sample day must be (1:31)");
    return true;
  }
  fline g;
  g.a("Stock Trading Day[");
  apint(g, d);
  g.a("]");
  const bool sfx = clex.toktyp == SLASH;
  if (cpktd.tdon && !sfx) {
    s.err("Already have stock trading day effects.");
    return true;
  }
  if (sfx && cpktd.tdrgm) {
    s.err("Already have change of regime stock trading day effects.");
    return true;
  }
  bool added = false;
  if (!(sfx && cpktd.tdon)) {
    adtd(PRGTST, g);
    added = true;
  }
  if (sfx) {
    i32 kind = 0;
    bool sok = true;
    const bool fb = cpktd.tdon;
    g.c_str();
    s.rgim(g.b, 25, 36, kind, added, cpktd.tdrgm, fb, sok);
    if (sok) {
      cpktd.rgmtyp = kind;
      // As for the flow trading-day names: the full span is kept.
      if (kind == 0) cpktd.tdon = true;
    } else {
      s.nameok = false;
    }
  } else {
    cpktd.tdon = true;
  }
  s.seen.td = true;
  return false;
}

// easter[w], sceaster[w]: the Easter effects.
bool rdeast(prdrd& s) {
  const bool sc = s.ix == NSCEAS;
  cmdl.eastyp = sc ? 1 : 0;
  if (!s.haveper) {
    s.err("No seasonal period specified in series spec.");
  } else if (s.p != 12 && s.p != 4) {
    s.err(" Need monthly or quarterly data for an Easter effect");
  } else if (s.start(1) < 1901) {
    s.err("No Easter effect before 1901.  Try including the century in the");
    errlin("        start date.");
  } else if (cmdl.srstyp == 2) {
    s.err("Cannot use Easter regressor for stock series.");
  }
  s.late();
  const i32 rb = rdbrak(1, s.v.view(), s.nv, s.vpos, s.nameok);
  if (rb != 1) {
    if (rb == 0) s.errat(s.vpos, "Must specify the Easter window length explicitly");
    return true;
  }
  const i32 w = s.v(1);
  if (w < 1 || w > (sc ? 24 : 25)) {
    s.errat(s.vpos, sc ? "The Statistics Canada Easter window must be from 1 to 24."
                       : "The Easter window must be from 1 to 25.");
    return true;
  }
  fline c;
  c.a(sc ? "StatCanEaster[" : "Easter[");
  apint(c, w);
  c.a("]");
  fline g;
  g.a(sc ? "StatCanEaster" : "Easter");
  add(c, g, sc ? PRGTSC : PRGTEA);
  s.seen.hol = true;
  return false;
}

// labor[w], thank[w]: the Labor Day and Thanksgiving-Christmas effects.
bool rdhol(prdrd& s) {
  const bool lab = s.ix == NLABOR;
  const char* pre = lab ? "Labor" : "Thanksgiving";
  i32 npre = 0;
  while (pre[npre] != '\0') ++npre;
  const bool have = cmdl.ngrptl > 0 &&
                    strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrptl, pre, npre) > 0;
  if (!s.haveper) {
    s.err("No seasonal period specified in series spec.");
  } else if (s.p != 12) {
    s.err(lab ? "Need monthly data for a Labor Day effect"
              : "Need monthly data for a Thanksgiving-Christmas day effect");
  } else if (lab && s.start(1) < 1901) {
    s.err("No Labor Day effect before 1901.  Try including the century in");
    errlin("        the start date");
  } else if (!lab && s.start(1) < 1939) {
    s.err("Thanksgiving-Christmas day effect not defined before 1939.");
    if (s.start(1) < 100) errlin("        Try including the century in the start date.");
  } else if (cmdl.srstyp == 2) {
    s.err(lab ? "Cannot use Labor Day regressor for stock series."
              : "Cannot use Thanksgiving-Christmas regressor for stock series.");
  } else if (have) {
    if (lab) {
      s.err("A Labor Day regressor is already included in the regARIMA model.");
    } else {
      s.err("A Thanksgiving-Christmas regressor is already included ");
      errlin("        in the regARIMA model.");
    }
  }
  s.late();
  const i32 rb = rdbrak(1, s.v.view(), s.nv, s.vpos, s.nameok);
  if (rb != 1) {
    if (rb == 0)
      s.errat(s.vpos, lab ? "Must specify the Labor Day window length explicitly"
                          : "Must specify the Thanksgiving day window length explicitly");
    return true;
  }
  const i32 w = s.v(1);
  if (lab ? (w < 1 || w > 25) : (w < -8 || w > 17 || w == 0)) {
    s.errat(s.vpos, lab ? "The Labor Day window must be from 1 to 25."
                        : "The Thanksgiving day window must be from -8 to 17 (excluding 0)");
    return true;
  }
  fline c;
  c.a(pre).a("[");
  apint(c, w);
  c.a("]");
  add(c, c, lab ? PRGTLD : PRGTTH);
  s.seen.hol = true;
  return false;
}

// The code of the predefined name nm (nl characters), 0 for any other
// name; the irregular-regression list has fewer.
i32 prdix(const char* nm, i32 nl, bool irreg) {
  const i32 ix = dlook(prdnam, nm, nl);
  if (irreg && (ix == NCONST || ix == NSEAS || ix == NSINCS || ix == NTDNLY || ix == NLOM ||
                ix == NLOQ || ix == NLPY || ix == NLOMST || ix == NTD1NL))
    return 0;
  return ix;
}

}  // namespace

void adpdrg(const idate& start, i32 n, bool haveser, bool& haveper, bool irreg, rgseen& seen,
            bool& nameok, bool& listok) {
  nameok = true;
  ftext<lexmax> nm;
  const i32 nl = clex.toklen;
  nm.set(clex.tokstr.c, nl);
  const idat npos = clex.curpos;
  const i32 ix = prdix(nm.c, nl, irreg);
  if (ix == 0) {
    adotlr(nm.c, nl, npos, start, n, haveser, irreg, nameok);
    lex();
    listok = listok && nameok;
    return;
  }
  lex();
  prdrd s(start, n, haveper, seen, nameok, ix, npos);
  bool ended = false;  // the name was given up before its own tokens were read
  switch (ix) {
    case NCONST:
      add("Constant", "Constant", PRGTCN);
      break;
    case NSEAS:
      ended = rdseas(s);
      break;
    case NSINCS:
      ended = rdsinc(s);
      break;
    case NTD:
    case NTDNLY:
    case NTD1C:
    case NTD1NL:
    case NLOM:
    case NLOQ:
    case NLPY:
    case NLOMST:
      ended = rdflow(s);
      break;
    case NTDSTK:
      ended = rdtdst(s);
      break;
    case NEAST:
    case NSCEAS:
      ended = rdeast(s);
      break;
    case NLABOR:
    case NTHANK:
      ended = rdhol(s);
      break;
    default:
      break;
  }
  if (ended) skpbel();
  listok = listok && nameok;
}

std::span<const vardoc> prddoc() {
#define TVKA_VARDOC_(e, w, f, m) vardoc{#w, f, m},
  static constexpr vardoc docs[] = {
      PRDNAMS(TVKA_VARDOC_)
      // the outliers and the change of regime, read by rdotlr and adrgim
      vardoc{"ao", "aoDATE", "an additive outlier at DATE (ao1990.jan)"},
      vardoc{"ls", "lsDATE", "a level shift from DATE on"},
      vardoc{"tc", "tcDATE", "a temporary change from DATE on, decaying at tcrate"},
      vardoc{"rp", "rpDATE-DATE", "a ramp between the two dates (rp1990.jan-1990.jun)"},
      vardoc{"/DATE/", "name/DATE/", "change of regime: the effect before DATE added to the whole"},
      vardoc{"/DATE//", "name/DATE//", "change of regime: the effect before DATE only"},
      vardoc{"//DATE/", "name//DATE/", "change of regime: the effect from DATE on only"},
  };
#undef TVKA_VARDOC_
  return docs;
}

}  // namespace tvka
