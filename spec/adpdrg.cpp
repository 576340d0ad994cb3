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
    const i32 lo = ty == OTLS ? 2 : 1;
    const i32 hi = ty == OTLS ? n - 1 : n;
    if (k1 < lo || k1 > hi) err("Not within series");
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

void adtd(i32 type, const fline& g) {
  static const char* const wk[6] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (const char* d : wk) {
    fline c;
    c.a(d);
    add(c, g, type);
  }
}

}  // namespace

void adpdrg(const idate& start, i32 n, bool haveser, bool& haveper, bool irreg, rgseen& seen,
            bool& nameok, bool& listok) {
  nameok = true;
  ftext<lexmax> nm;
  const i32 nl = clex.toklen;
  nm.set(clex.tokstr.c, nl);
  const idat npos = clex.curpos;
  auto err = [&](const char* msg) {
    inpter(PERROR, npos, msg);
    nameok = false;
  };
  auto errat = [&](const idat& p, const char* msg) {
    inpter(PERROR, p, msg);
    nameok = false;
  };

  i32 ix = dlook(prdnam, nm.c, nl);
  if (irreg && (ix == NCONST || ix == NSEAS || ix == NSINCS || ix == NTDNLY || ix == NLOM ||
                ix == NLOQ || ix == NLPY || ix == NLOMST || ix == NTD1NL))
    ix = 0;
  if (ix == 0) {
    adotlr(nm.c, nl, npos, start, n, haveser, irreg, nameok);
    lex();
    listok = listok && nameok;
    return;
  }
  lex();
  const i32 p = cmdl.sp;
  bool ended = false;  // the name was given up before its own tokens were read
  farr<i32, 1, 12> v{};
  i32 nv = 0;
  idat vpos{};
  // The change-of-regime forms of the group base just named (adrgim).
  auto rgim = [&](const char* base, i32 btype, i32 atype, i32& kind, bool addnow, bool& rgflag,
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
  };
  // A holiday's last date after 2100.
  auto late = [&]() {
    idate e{};
    addate(start, p, n - 1, e);
    if (e(1) > 2100) err("Cannot compute holiday effect after 2100");
  };

  switch (ix) {
    case NCONST:
      add("Constant", "Constant", PRGTCN);
      break;

    case NSEAS: {
      const bool sfx = clex.toktyp == SLASH;
      const char* dif = cmdl.lidsdf ? "Already have a seasonal difference in the identify spec."
                                    : "Already have seasonal effects or seasonal difference.";
      const bool hasdif = cmdl.lidsdf || cmdl.lsreg || cmdl.lsdiff;
      if (!haveper) {
        err("No seasonal period specified to determine seasonal effects.");
      } else if (p == 1) {
        err("Seasonal effects with nonseasonal data.");
      } else if (!sfx && hasdif) {
        err(dif);
      } else if (sfx && cmdl.lsrgm) {
        err("Already have change of regime seasonal effects.");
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
          rgim("Seasonal", PRRTSE, PRATSE, kind, added, cmdl.lsrgm, fb, sok);
          if (!sok) nameok = false;
          if (sok && kind == 0 && (cmdl.lidsdf || cmdl.lsreg || cmdl.lsdiff))
            err(cmdl.lidsdf ? "Already have a seasonal difference in the identify spec."
                            : "Already have seasonal effects or seasonal difference.");
        }
        if (nameok && kind == 0) cmdl.lsreg = true;
        break;
      }
      ended = true;
      break;
    }

    case NSINCS: {
      const i32 mx = p / 2 > 1 ? p / 2 : 1;
      const i32 rb = rdbrak(mx, v.view(), nv, vpos, nameok);
      if (rb != 1) {
        if (rb == 0) err("Must specify the sine-cosine term explicitly.");
        ended = true;
        break;
      }
      const bool sfx = clex.toktyp == SLASH;
      if (!haveper) {
        err("No seasonal period specified to determine seasonal effects.");
      } else if (p == 1) {
        err("Seasonal effects with nonseasonal data.");
      } else if (sfx && cmdl.lsrgm) {
        err("Already have change of regime seasonal effects.");
      } else if (!sfx && (cmdl.lidsdf || cmdl.lsreg || cmdl.lsdiff)) {
        err(cmdl.lidsdf ? "Already have a seasonal difference in the identify spec"
                        : "Already have seasonal effects or seasonal difference");
      } else {
        bool added = false;
        if (!cmdl.lsreg) {
          for (i32 k = 1; k <= nv; ++k) {
            const i32 f = v(k);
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
              nameok = false;
              break;
            }
          }
        }
        i32 kind = 0;
        if (nameok && sfx) {
          bool sok = true;
          const bool fb = cmdl.lsreg;
          rgim("Trigonometric Seasonal", 20, 31, kind, added, cmdl.lsrgm, fb,
                 sok);
          if (!sok) nameok = false;
        }
        if (nameok && kind == 0) cmdl.lsreg = true;
        if (!nameok && sfx && clex.toktyp == SLASH) ended = true;
        break;
      }
      ended = true;
      break;
    }

    case NTD:
    case NTDNLY:
    case NTD1C:
    case NTD1NL:
    case NLOM:
    case NLOQ:
    case NLPY:
    case NLOMST: {
      const bool sfx = clex.toktyp == SLASH;
      if (!haveper) {
        err("No seasonal period specified in series spec.");
        ended = true;
        break;
      }
      if (p != 12 && p != 4) {
        err(" Need monthly or quarterly data for trading day");
        ended = true;
        break;
      }
      if (start(1) < 1776) {
        err("No trading variables before 1776.  Try including the century in");
        errlin("        the start date");
        ended = true;
        break;
      }
      const bool istd = ix == NTD || ix == NTDNLY || ix == NTD1C || ix == NTD1NL;
      bool used = false;  // the suffix was read by this name
      if (istd) {
        const bool one = ix == NTD1C || ix == NTD1NL;
        if (cmdl.srstyp == 2) {
          err("Cannot use flow trading day regressors for stock series.");
        } else if (cpktd.tdon && !sfx) {
          err("Already have trading day effects.");
        } else if (sfx && cpktd.tdrgm) {
          err("Already have change of regime trading day effects.");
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
            rgim("Trading Day", one ? PRR1TD : rgtdbf, one ? PRA1TD : 32,
                   kind, added, cpktd.tdrgm, fb, sok);
            used = true;
            if (sok) {
              cpktd.rgmtyp = kind;
              if (kind == 0) cpktd.tdon = true;
            } else {
              nameok = false;
            }
          } else {
            cpktd.tdon = true;
          }
        }
      }
      if ((ix == NLOM || ix == NLOQ || ix == NLPY) && cpktd.tdlpy) {
        err("Can't add a length of month, quarter, or leap year variable when using");
        errlin("        the td or td1coef option.");
        ended = true;
        break;
      }
      if (ix == NLOM || ix == NLOQ) {
        const bool q = p != 12;
        if (seen.lpy) {
          err(q ? "Can't add a length of quarter variable when using the leap year"
                : "Can't add a length of month variable when using the leap year");
          errlin("        variable.");
        } else if (cmdl.srstyp == 2) {
          err(ix == NLOM ? "Cannot use flow length of month regressor for stock series."
                         : "Cannot use flow length of quarter regressor for stock series.");
        } else {
          const char* t = q ? "Length-of-Quarter" : "Length-of-Month";
          bool added = false;
          if (!cpktd.lomon) {
            add(t, t, q ? PRGTLQ : PRGTLM);
            added = true;
          }
          i32 kind = 0;
          bool sok = true;
          if (sfx) {
            const bool fb = cpktd.lomon;
            rgim(t, q ? 23 : 22, q ? 34 : 33, kind, added, cmdl.llprgm, fb,
                   sok);
            used = true;
            if (!sok) nameok = false;
          }
          if (!sfx || (sok && kind == 0)) cpktd.lomon = true;
        }
      } else if (ix == NLOMST) {
        if (cmdl.srstyp == 1) {
          err("Cannot use stock length of month regressor for flow series.");
        } else if (seen.lpy) {
          err("Can't add a stock length of month variable when using the");
          errlin("        leap year variable.");
        } else if (p == 12) {
          const char* t = "Stock Length-of-Month";
          bool added = false;
          if (!cpktd.lomon) {
            add(t, t, PRGTSL);
            added = true;
          }
          i32 kind = 0;
          bool sok = true;
          if (sfx) {
            const bool fb = cpktd.lomon;
            rgim(t, PRRTST, PRATST, kind, added, cmdl.llprgm, fb, sok);
            used = true;
            if (!sok) nameok = false;
          }
          if (!sfx || (sok && kind == 0)) cpktd.lomon = true;
        } else {
          err("Need monthly data for stock trading day");
        }
      }
      if (ix == NLPY || ((ix == NTD || ix == NTD1C) && !seen.td)) {
        if (seen.lom) {
          err(p == 12 ? "Can't add a leap year variable when using the length of month"
                      : "Can't add a leap year variable when using the length of quarter");
          errlin("        variable.");
        } else if (cmdl.srstyp == 2) {
          err("Cannot use flow leap year regressor for stock series.");
        } else {
          bool added = false;
          if (!cpktd.lpyon && !(cpktd.tdrgm && cpktd.tdlpy)) {
            add("Leap Year", "Leap Year", PRGTLY);
            added = true;
          }
          if (ix == NLPY) {
            i32 kind = 0;
            bool sok = true;
            if (sfx) {
              const bool fb = cpktd.lpyon;
              rgim("Leap Year", 24, 35, kind, added, cmdl.llprgm, fb, sok);
              used = true;
              if (!sok) nameok = false;
            }
            if (!sfx || (sok && kind == 0)) cpktd.lpyon = true;
          }
        }
      }
      if (nameok) {
        if (istd) seen.td = true;
        if (ix == NLOM || ix == NLOQ || ix == NLOMST) seen.lom = true;
        if (ix == NLPY) seen.lpy = true;
      }
      if (sfx && !used) ended = true;
      break;
    }

    case NTDSTK: {
      if (!haveper) {
        err("No seasonal period specified in series spec.");
      } else if (p != 12) {
        err("Need monthly data for stock trading day");
      } else if (start(1) < 1776) {
        err("No trading variables before 1776.  Try including the century in");
        errlin("        the start date.");
      } else if (cmdl.srstyp == 1) {
        err("Cannot use stock trading day regressors for flow series.");
      }
      const i32 rb = rdbrak(1, v.view(), nv, vpos, nameok);
      if (rb != 1) {
        if (rb == 0) errat(vpos, "Must specify the Stock TD sample day explicitly");
        ended = true;
        break;
      }
      const i32 d = v(1);
      if (d < 1 || d > 31) {
        errat(vpos, "Stock TD sample day must be (1:31)");
        ended = true;
        break;
      }
      fline g;
      g.a("Stock Trading Day[");
      apint(g, d);
      g.a("]");
      const bool sfx = clex.toktyp == SLASH;
      if (cpktd.tdon && !sfx) {
        err("Already have stock trading day effects.");
        ended = true;
        break;
      }
      if (sfx && cpktd.tdrgm) {
        err("Already have change of regime stock trading day effects.");
        ended = true;
        break;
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
        rgim(g.b, 25, 36, kind, added, cpktd.tdrgm, fb, sok);
        if (sok) {
          cpktd.rgmtyp = kind;
          // As for the flow trading-day names: the full span is kept.
          if (kind == 0) cpktd.tdon = true;
        } else {
          nameok = false;
        }
      } else {
        cpktd.tdon = true;
      }
      seen.td = true;
      break;
    }

    case NEAST:
    case NSCEAS: {
      const bool sc = ix == NSCEAS;
      cmdl.eastyp = sc ? 1 : 0;
      if (!haveper) {
        err("No seasonal period specified in series spec.");
      } else if (p != 12 && p != 4) {
        err(" Need monthly or quarterly data for an Easter effect");
      } else if (start(1) < 1901) {
        err("No Easter effect before 1901.  Try including the century in the");
        errlin("        start date.");
      } else if (cmdl.srstyp == 2) {
        err("Cannot use Easter regressor for stock series.");
      }
      late();
      const i32 rb = rdbrak(1, v.view(), nv, vpos, nameok);
      if (rb != 1) {
        if (rb == 0) errat(vpos, "Must specify the Easter window length explicitly");
        ended = true;
        break;
      }
      const i32 w = v(1);
      if (w < 1 || w > (sc ? 24 : 25)) {
        errat(vpos, sc ? "The Statistics Canada Easter window must be from 1 to 24."
                       : "The Easter window must be from 1 to 25.");
        ended = true;
        break;
      }
      fline c;
      c.a(sc ? "StatCanEaster[" : "Easter[");
      apint(c, w);
      c.a("]");
      fline g;
      g.a(sc ? "StatCanEaster" : "Easter");
      add(c, g, sc ? PRGTSC : PRGTEA);
      seen.hol = true;
      break;
    }

    case NLABOR:
    case NTHANK: {
      const bool lab = ix == NLABOR;
      const char* pre = lab ? "Labor" : "Thanksgiving";
      i32 npre = 0;
      while (pre[npre] != '\0') ++npre;
      const bool have = cmdl.ngrptl > 0 &&
                        strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrptl, pre, npre) > 0;
      if (!haveper) {
        err("No seasonal period specified in series spec.");
      } else if (p != 12) {
        err(lab ? "Need monthly data for a Labor Day effect"
                : "Need monthly data for a Thanksgiving-Christmas day effect");
      } else if (lab && start(1) < 1901) {
        err("No Labor Day effect before 1901.  Try including the century in");
        errlin("        the start date");
      } else if (!lab && start(1) < 1939) {
        err("Thanksgiving-Christmas day effect not defined before 1939.");
        if (start(1) < 100) errlin("        Try including the century in the start date.");
      } else if (cmdl.srstyp == 2) {
        err(lab ? "Cannot use Labor Day regressor for stock series."
                : "Cannot use Thanksgiving-Christmas regressor for stock series.");
      } else if (have) {
        if (lab) {
          err("A Labor Day regressor is already included in the regARIMA model.");
        } else {
          err("A Thanksgiving-Christmas regressor is already included ");
          errlin("        in the regARIMA model.");
        }
      }
      late();
      const i32 rb = rdbrak(1, v.view(), nv, vpos, nameok);
      if (rb != 1) {
        if (rb == 0)
          errat(vpos, lab ? "Must specify the Labor Day window length explicitly"
                          : "Must specify the Thanksgiving day window length explicitly");
        ended = true;
        break;
      }
      const i32 w = v(1);
      if (lab ? (w < 1 || w > 25) : (w < -8 || w > 17 || w == 0)) {
        errat(vpos, lab ? "The Labor Day window must be from 1 to 25."
                        : "The Thanksgiving day window must be from -8 to 17 (excluding 0)");
        ended = true;
        break;
      }
      fline c;
      c.a(pre).a("[");
      apint(c, w);
      c.a("]");
      add(c, c, lab ? PRGTLD : PRGTTH);
      seen.hol = true;
      break;
    }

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
