#include "spec/mdlnot.h"

#include "io/files.h"
#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "regarima/oprs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/fio.h"
#include "util/vecs.h"

namespace tvka {

namespace {

const char* const kindnm[4] = {"", "DIFF", "AR", "MA"};

i32 lagmax(i32 kind) { return kind == OPDIFF ? pdflg : pordr; }

// Working arrays of one group: coefficients, lags and fixed flags of its AR,
// differencing and MA orders.
struct grpwrk {
  farr<double, 1, pdflg> coef;
  farr<i32, 1, pdflg> lags;
  farr<bool, 1, pdflg> fixed;
  i32 nlag = 0;
  i32 order = 0;
  farr<i32, 1, 2> pos;
};

}  // namespace

void getopr(i32 kind, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32& nlag,
            i32& dorder, i32& ncoef, bool& ok) {
  const i32 limit = lagmax(kind);
  bool lok = true;
  nlag = 0;
  dorder = 0;
  if (clex.toktyp == EOI) {
    ok = false;
    return;
  }
  if (clex.toktyp == INTGR) {
    i32 n = 0;
    getint(n, &lok);
    if (n > limit) {
      imsg m;
      m.a("Maximum number of ").a(kindnm[kind]).a(" lags, ").i(limit).a(", exceeded.");
      inpter(PERROR, clex.lstpos, m.b, m.n);
      lok = false;
      dorder = n;  // the model parser also refuses the order of the operator
    } else if (n + ncoef > parima) {
      imsg m;
      m.a("Maximum number of ARIMA coefficients, ").i(parima);
      m.a(", exceeded.  Reduce the model order.");
      inpter(PERROR, clex.lstpos, m.b, m.n);
      lok = false;
    } else if (n < 0) {
      dorder = n;  // refused by the model parser
    } else {
      dorder = n;
      if (kind == OPDIFF) {
        // (1 - B)^n multiplied out, in the 1 - sum form.
        farr<double, 1, 1> c1{{1.0}};
        farr<i32, 1, 1> l1{{1}};
        for (i32 k = 1; k <= n; ++k) {
          polyml(c1.view(), l1.view(), 1, coef, lags, nlag, limit, coef, lags, nlag);
        }
        for (i32 k = 1; k <= nlag; ++k) fixed(k) = true;
      } else {
        for (i32 k = 1; k <= n; ++k) {
          lags(k) = k;
          coef(k) = dnotst;
          fixed(k) = false;
        }
        nlag = n;
      }
    }
  } else if (clex.toktyp == LBRAKT) {
    lex();
    bool filled = false;
    bool comma = false;  // the last token was a comma
    bool sorted = true;
    bool abandon = false;
    for (;;) {
      // a "}" or the end of input ends the lag list unclosed, and is left
      // for the model group around it to report (getmdl: no ")" follows)
      if (lststp()) {
        lok = false;
        break;
      }
      if (clex.toktyp == RBRAKT) {
        // A comma right before the closing bracket ends an empty slot.
        if (comma) {
          inpter(PERROR, clex.curpos, "Found a NULL lag; check your commas.");
          lok = false;
        }
        lex();
        break;
      }
      if (clex.toktyp == COMMA) {
        if (!filled) {
          inpter(PERROR, clex.curpos, "Found a NULL lag; check your commas.");
          lok = false;
        }
        filled = false;
        comma = true;
        lex();
        continue;
      }
      comma = false;
      if (clex.toktyp == INTGR) {
        const farr<i32, 1, 2> pos = clex.curpos;
        i32 v = 0;
        getint(v, &lok);
        if (v <= 0) {
          inpter(PERROR, pos, "Lags specified in model must be positive integers.");
          abandon = true;
          break;
        }
        if (nlag >= limit) {
          imsg m;
          m.a(kindnm[kind]).a(" vector exceeds ").i(limit).a(" lag[s].");
          inpter(PERROR, pos, m.b, m.n);
          abandon = true;
          break;
        }
        if (ncoef + nlag + 1 > parima) {
          // No lag is stored past the coefficient limit of the model.
          inpter(PERROR, pos, "No room to add more ARIMA coefficients. Reduce the model order.");
          abandon = true;
          break;
        }
        lags(++nlag) = v;
        if (nlag > 1 && v < lags(nlag - 1) && sorted) {
          inpter(PWARN, pos, "Lags must be specified from smallest to largest; lags will be sorted.");
          sorted = false;
        }
        filled = true;
        continue;
      }
      errtok(clex.curpos, "Expected an integer not ");
      abandon = true;
      break;
    }
    if (abandon) {
      lok = false;
      skplst(RBRAKT, lok);
    }
    if (!sorted) intsrt(nlag, lags);
    for (i32 k = 1; k <= nlag; ++k) {
      coef(k) = dnotst;
      fixed(k) = kind == OPDIFF;
    }
  } else {
    errtok(clex.curpos, "Expected an INTEGER or \"[\" not ");
    lok = false;
  }
  ncoef += nlag;
  ok = ok && lok;
}

namespace {

// The model designation: the line from the model's first column on.
void mdldsn() {
  ftext<134> line;
  i32 len = 0;
  i32 ln = clex.curpos(1);
  if (ln == clex.linnum) {
    line = clex.linbuf;
    len = clex.linlen;
  } else if (!rngbuf(4, ln, line, len)) {
    len = 0;
  }
  if (len > 0 && line(len) == cchars.cnewln) --len;
  const i32 c0 = clex.curpos(2);
  cmdl.mdldsn.blank();
  if (c0 >= 1 && c0 <= len) cmdl.mdldsn.set(line.c + c0 - 1, len - c0 + 1);
  cmdl.dsnlen = nblank(cmdl.mdldsn);
}

// The period after a group "(AR DIFF MA)": the one given, else 1 for the
// first group without one and the seasonal period for the second.
i32 mdlper(i32& nnoper, bool& ok) {
  i32 per = 1;
  if (clex.toktyp == INTGR) {
    const farr<i32, 1, 2> pos = clex.curpos;
    getint(per, &ok);
    if (per < 1) {
      inpter(PERROR, pos, "Period specified in (AR DIFF MA)period must be greater than zero.");
      ok = false;
    }
  } else if (nnoper == 0) {
    per = 1;
    ++nnoper;
  } else if (nnoper == 1 && cmdl.sp >= 2) {
    per = cmdl.sp;
    ++nnoper;
  } else {
    inpter(PERROR, clex.curpos, "Must explicitly specify the period in (AR DIFF MA)period");
    ok = false;
  }
  return per;
}

// Checks one operator of a group and inserts it into the model; false when
// an error ends the group (skip is set when the model is passed over).
bool mdlopr(grpwrk& g, i32 kind, i32 per, bool& ok, bool& skip) {
  if (g.order < 0) {
    if (kind == OPAR)
      inpter(PERROR, g.pos, "Order of the AR operator cannot be less than zero.");
    else if (kind == OPDIFF)
      inpter(PERROR, g.pos, "Order of the differencing operator cannot be less than zero.");
    else
      inpter(PERROR, clex.lstpos, "Order of the MA operator cannot be less than zero.");
    ok = false;
    return false;
  }
  if (g.nlag == 0) return true;
  if (kind == OPDIFF && g.nlag > pdflg) {
    inpter(PERROR, g.pos, "Order of the differencing operator is too large.");
    ok = false;
    return false;
  }
  if (kind == OPMA && g.nlag > pordr) {
    inpter(PERROR, g.pos, "Order of the MA operator is too large");
    ok = false;
    return false;
  }
  if (cmdl.nopr >= popr) {
    inpter(PERROR, g.pos, "Too many operators in specified ARIMA model");
    ok = false;
    skip = true;
    return false;
  }
  // A lag or a period beyond any allowed full order only has to keep
  // the scaled lags (and their sum over the factors) from overflowing;
  // the full-order check refuses the factor.
  constexpr i32 bigscl = 10000;
  for (i32 k = 1; k <= g.nlag; ++k)
    if (g.lags(k) > bigscl) g.lags(k) = bigscl;
  iscrfn(3, per < bigscl ? per : bigscl, g.lags.view(), g.nlag, pdflg, g.lags.view());
  ftext<60> ttl;
  i32 tlen = 0;
  mkoprt(kind, per, cmdl.sp, ttl, tlen);
  if (kind == OPDIFF) {
    const bool seas = cmdl.sp >= 2 && per == cmdl.sp;
    cmdl.lsdiff = seas;
    if (seas && cmdl.lsreg) {
      inpter(PERROR, g.pos, "Cannot have a seasonal difference with seasonal regression effects.");
      ok = false;
    }
    if (per == 1)
      cmdl.ndiff += g.order;
    else if (per == cmdl.sp)
      cmdl.nsdiff += g.order;
  }
  bool fctok = true;
  bool iok = true;
  insopr(kind, g.coef.view(), g.lags.view(), g.fixed.view(), g.nlag, per, ttl.c, fctok, iok,
         tlen);
  if (!iok) ok = false;
  i32 full = 0;
  maxlag(cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(kind - 1),
         cmdl.typopr(kind) - 1, full);
  if (kind == OPAR) {
    cmdl.arord = full;
    if (full > pordr) {
      inpter(PERROR, g.pos, "Order of the AR operator is too large.");
      ok = false;
    }
  } else if (kind == OPDIFF) {
    cmdl.dford = full;
    if (full > pdflg) {
      inpter(PERROR, g.pos, "Order of the full differencing operator is too large.");
      ok = false;
    }
  } else {
    cmdl.maord = full;
    if (full > pordr) {
      inpter(PERROR, clex.lstpos, "Order of the MA operator is too large.");
      ok = false;
    }
  }
  return true;
}

}  // namespace

void getmdl(bool& ok, bool& ok2, bool star) {
  ok = true;
  const i32 ln0 = clex.curpos(1), c00 = clex.curpos(2);
  // The model designation: the line from the model's first column on.
  mdldsn();
  cmdl.ndiff = 0;
  cmdl.nsdiff = 0;

  static grpwrk grp[4];  // indexed by kind; 0 unused
  static const i32 order[3] = {OPAR, OPDIFF, OPMA};
  i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  i32 nnoper = 0;  // groups read without a period
  bool skip = false;

  if (clex.toktyp != LPAREN) {
    inpter(PERROR, clex.curpos, "Expected \"(\" in  (AR DIFF MA)");
    ok = false;
    skip = true;
  }
  while (!skip) {
    lex();  // past "("
    for (i32 q = 0; q < 3; ++q) {
      grpwrk& g = grp[order[q]];
      g.pos = clex.curpos;
      getopr(order[q], g.coef.view(), g.lags.view(), g.fixed.view(), g.nlag, g.order, ncoef,
             ok);
      if (q < 2 && clex.toktyp == COMMA) lex();
    }
    if (clex.toktyp != RPAREN) {
      inpter(PERROR, clex.curpos, "Expected \")\" after (AR DIFF MA");
      ok = false;
      skip = true;
      break;
    }
    lex();

    const i32 per = mdlper(nnoper, ok);

    // A differencing order past the lags a factor can hold is also too
    // large an operator, whatever else failed in the group.
    if (grp[OPDIFF].order > pdflg) {
      inpter(PERROR, grp[OPDIFF].pos, "Order of the differencing operator is too large.");
      ok = false;
    }
    for (i32 q = 0; q < 3 && ok; ++q) {
      const i32 kind = order[q];
      if (!mdlopr(grp[kind], kind, per, ok, skip)) break;
    }
    if (skip) break;
    if (clex.toktyp != LPAREN) break;
  }
  if (skip) {
    skparm(star);
  } else if (ok) {
    ++cmdl.nmodel;
  }
  // The designation ends with the model: text after it on the same line
  // (the spec's closing brace, another argument) is not part of it.
  if (!skip && clex.curpos(1) == ln0 && clex.curpos(2) > c00) {
    const i32 end = clex.curpos(2) - c00;
    for (i32 c = end + 1; c <= cmdl.mdldsn.len; ++c) cmdl.mdldsn(c) = ' ';
    cmdl.dsnlen = nblank(cmdl.mdldsn);
  }
  ok2 = ok2 && ok;
}

void mdlinp(const char* file, bool& ok, i32 n) {
  ok = true;
  i32 unit = 0;
  fopen(file, "model file for automatic model selection", "OLD", unit, ok, n);
  if (!ok) return;
  clex.inunit = unit;
  urewind(unit);
  lexini(unit);
}

}  // namespace tvka
