/*
 * Builds an ARIMA model as a list of sparse lag polynomials kept in the shared records cmdl and
 * cmdldt. For each positive order mdlset has setopr fill a factor, iscrfn stretch its lags by the
 * span, mkoprt make its title, insopr splice it into the shared lists and maxlag recompute the
 * full order of its type. exset runs after that because it reads those orders. Differencing
 * factors come from repeated polyml products, which rest on insort and inbtwn. dsarma prints the
 * designation that mkmdsn stored.
 */
#include "regarima/oprs.h"

#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"

namespace tvka {

void insopr(i32 type, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32 ncoef, i32 span,
            const char* ttl, bool& fctok, bool& ok, i32 ttllen) {
  fctok = true;
  if (type < OPDIFF || type > OPMA) interr("ARIMA operator type outside 1..3");
  // The type list holds one pointer per type over the factors; growing it
  // by one factor is where a full model stops the run (" ERROR: No room to
  // add new element to vector.").
  i32 ntyp = 3;
  if (cmdl.nopr >= popr) {
    insptr(false, 1, type, 3, popr, cmdl.typopr, ntyp);
    interr("ARIMA operator type list out of step with the factor count");
  }
  const i32 ntot = cmdl.oprptr(cmdl.nopr) - 1;
  // Tested before any list is touched, so a refused factor leaves the type list and the
  // coefficients as they were.
  if (ncoef < 0 || ntot + ncoef > parima) {
    fctok = false;
    ok = ok && fctok;
    return;
  }
  insptr(false, 1, type, 3, popr, cmdl.typopr, ntyp);
  // The type list has already grown, so the end pointer of this type now lies just past the new
  // factor.
  const i32 f = cmdl.typopr(type) - 1;  // index of the new factor
  const i32 start = cmdl.oprptr(f - 1);  // its first coefficient
  // Coefficients of the later factors move up by ncoef.
  for (i32 q = ntot; q >= start; --q) {
    // Copying from the top down keeps a coefficient from being overwritten before it has moved.
    cmdl.oprlag(q + ncoef) = cmdl.oprlag(q);
    cmdldt.oprcof(q + ncoef) = cmdldt.oprcof(q);
    cmdl.oprfix(q + ncoef) = cmdl.oprfix(q);
  }
  // The later factors move up one place: pointers, then spans.
  for (i32 j = cmdl.nopr; j >= f; --j) cmdl.oprptr(j + 1) = cmdl.oprptr(j) + ncoef;
  // The pointer at f - 1 stays, since the new factor begins where the displaced one did. With
  // pointers 1, 2, 4, inserting one coefficient as factor 2 gives 1, 2, 3, 5.
  cmdl.oprptr(f) = start + ncoef;
  for (i32 j = cmdl.nopr; j >= f; --j) cmdl.oprspn(j + 1) = cmdl.oprspn(j);
  ++cmdl.nopr;
  cmdl.oprspn(f) = span;
  for (i32 k = 1; k <= ncoef; ++k) {
    cmdl.oprlag(start + k - 1) = lags(k);
    cmdldt.oprcof(start + k - 1) = coef(k);
    cmdl.oprfix(start + k - 1) = fixed(k);
  }
  insstr(ttl, ttllen, f, popr, cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl);
  ok = ok && fctok;
}

void mkoprt(i32 type, i32 span, i32 sp, ftext<60>& ttl, i32& len) {
  ttl.blank();
  i32 pos = 1;
  auto add = [&](const char* s) {
    for (const char* p = s; *p != '\0' && pos <= 60; ++p) ttl(pos++) = *p;
  };
  // Span 1 is tested first, so with a period of 1 a seasonal factor is also titled "Nonseasonal".
  if (span == 1) {
    add("Nonseasonal");
  } else if (span == sp) {
    add("Seasonal");
  } else {
    add("Period ");
    itoc(span, ttl, pos);
  }
  if (type == OPDIFF)
    add(" Difference");
  else if (type == OPAR)
    add(" AR");
  else if (type == OPMA)
    add(" MA");
  len = pos - 1;
}

void inbtwn(double v, i32 key, i32 pos, i32& n, fvec<double> vals, fvec<i32> keys) {
  for (i32 k = n; k > pos; --k) {
    vals(k + 1) = vals(k);
    keys(k + 1) = keys(k);
  }
  vals(pos + 1) = v;
  keys(pos + 1) = key;
  ++n;
}

// Searches from the highest lag down, which ends at once when terms arrive in ascending order. A
// merged term stays in the list even if its coefficient becomes 0, so n never shrinks.
void insort(double c, i32 lag, i32& n, fvec<double> cs, fvec<i32> ls) {
  for (i32 k = n; k >= 1; --k) {
    if (ls(k) < lag) {
      inbtwn(c, lag, k, n, cs, ls);
      return;
    }
    if (ls(k) == lag) {
      cs(k) += c;
      return;
    }
  }
  inbtwn(c, lag, 0, n, cs, ls);
}

void polyml(fvec<double> c1, fvec<i32> l1, i32 n1, fvec<double> c2, fvec<i32> l2, i32 n2,
            i32 /*cap*/, fvec<double> co, fvec<i32> lo, i32& no) {
  // The product is built here and copied out at the end, so the inputs stay intact while they are
  // read even when the output shares their arrays. The area is static, so calls must not overlap.
  static farr<double, 1, 200> wc;
  static farr<i32, 1, 200> wl;
  i32 nw = 0;
  for (i32 i = 1; i <= n1; ++i) insort(c1(i), l1(i), nw, wc.view(), wl.view());
  for (i32 j = 1; j <= n2; ++j) {
    const double cj = c2(j);
    const i32 lj = l2(j);
    insort(cj, lj, nw, wc.view(), wl.view());
    // The minus sign comes from the 1 - sum form. (1 - B) times (1 - B) merges 1 and 1 at lag 1
    // into 2 and adds -1 at lag 2, that is 1 - 2B + B^2.
    for (i32 i = 1; i <= n1; ++i) insort(-(cj * c1(i)), l1(i) + lj, nw, wc.view(), wl.view());
  }
  for (i32 k = 1; k <= nw; ++k) {
    co(k) = wc(k);
    lo(k) = wl(k);
  }
  no = nw;
}

void maxlag(fvec<i32> lags, fvec<i32> ptr, i32 first, i32 last, i32& res) {
  res = 0;
  for (i32 f = first; f <= last; ++f) {
    // Degrees add when factors are multiplied: AR factors with lags 1, 2 and 12 have the full
    // order 2 + 12 = 14.
    if (ptr(f) > ptr(f - 1)) res += lags(ptr(f) - 1);
  }
}

void iscrfn(i32 op, i32 scalar, fvec<i32> in, i32 n, i32 /*size*/, fvec<i32> out) {
  for (i32 k = 1; k <= n; ++k) {
    switch (op) {
      case 1: out(k) = in(k) + scalar; break;
      case 2: out(k) = in(k) - scalar; break;
      case 3: out(k) = in(k) * scalar; break;
      case 4:
        if (scalar == 0) interr("integer division by zero in a lag operation");
        out(k) = in(k) / scalar;
        break;
      default: return;
    }
  }
}

}  // namespace tvka

namespace tvka {

namespace {

constexpr const char* oprnam[4] = {"", "DIFF", "AR", "MA"};

}  // namespace

void setopr(i32 type, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32& nlag, i32 power,
            i32& ncoef, bool& fctok, bool& ok) {
  fctok = true;
  if (type < OPDIFF || type > OPMA) interr("ARIMA operator type outside 1..3");
  const i32 lim = (type == OPDIFF) ? pdflg : pordr;
  if (nlag > lim) {
    ftext<12> num;
    num.blank();
    i32 pos = 1;
    itoc(lim, num, pos);
    fline l;
    l.a("ERROR: Maximum number of ").a(oprnam[type]).a(" lags, ").a(num.data(), pos - 1);
    l.a(", exceeded.");
    errlin(l.b, true, l.n);
    fctok = false;
  } else if (ncoef + nlag > parima) {
    errlin("ERROR: Maximum number of ARIMA coefficients, 133, exceeded.  Reduce the model order.",
           true);
    fctok = false;
  }
  if (!fctok) {
    // A refused nlag can be larger than the caller's arrays, so the fill stops at their size.
    const i32 nset = nlag < 1 ? 0 : (nlag > coef.size() ? coef.size() : nlag);
    for (i32 k = 1; k <= nset; ++k) {
      if (type == OPDIFF) {
        fixed(k) = true;
      } else {
        coef(k) = dnotst;
        fixed(k) = false;
      }
    }
  } else if (type == OPDIFF) {
    farr<double, 1, 1> one{{1.0}};
    farr<i32, 1, 1> l1{{1}};
    i32 n = 0;
    // Starts from no terms, which stands for the polynomial 1, and multiplies by (1 - B) in place.
    // Power 3 ends with coefficients 3, -3, 1 at lags 1, 2, 3.
    for (i32 k = 1; k <= power; ++k)
      polyml(one.view(), l1.view(), 1, coef, lags, n, pdflg, coef, lags, n);
    nlag = n;
    for (i32 k = 1; k <= nlag; ++k) fixed(k) = true;
  } else {
    for (i32 k = 1; k <= nlag; ++k) {
      lags(k) = k;
      coef(k) = dnotst;
      fixed(k) = false;
    }
  }
  // A refused factor is counted too, so ncoef can run ahead of what the model holds.
  ncoef += nlag;
  ok = ok && fctok;
}

void mkmdsn(i32 p, i32 d, i32 q, i32 bp, i32 bd, i32 bq, ftext<pmdsn>& dsn, i32& len) {
  dsn.blank();
  i32 pos = 1;
  auto grp = [&](i32 a, i32 b, i32 c) {
    dsn(pos++) = '(';
    itoc(a, dsn, pos);
    dsn(pos++) = ' ';
    itoc(b, dsn, pos);
    dsn(pos++) = ' ';
    itoc(c, dsn, pos);
    dsn(pos++) = ')';
  };
  grp(p, d, q);
  if (bp > 0 || bd > 0 || bq > 0) grp(bp, bd, bq);
  len = pos - 1;
}

void mdlset(i32 p, i32 d, i32 q, i32 bp, i32 bd, i32 bq, bool& ok) {
  ok = true;
  i32 ncoef = 0;
  cmdl.nsdiff = bd;
  cmdl.ndiff = d;
  mkmdsn(p, d, q, bp, bd, bq, cmdl.mdldsn, cmdl.dsnlen);
  struct step {
    i32 type, order;
    bool seas;
  };
  // insopr appends within a type, so this order puts the nonseasonal factor of each type before
  // its seasonal one.
  const step steps[6] = {{OPAR, p, false},  {OPDIFF, d, false}, {OPMA, q, false},
                         {OPAR, bp, true},  {OPDIFF, bd, true}, {OPMA, bq, true}};
  for (const step& s : steps) {
    if (s.order > 0) {
      farr<double, 1, pdflg> coef{};
      farr<i32, 1, pdflg> lags{};
      farr<bool, 1, pdflg> fixed{};
      i32 nlag = s.order;
      bool fctok = true;
      setopr(s.type, coef.view(), lags.view(), fixed.view(), nlag, s.order, ncoef, fctok, ok);
      // AR and MA factors are inserted only while no step has failed, because ok never returns to
      // true once false.
      bool insert = ok;
      if (s.type == OPDIFF) {
        if (s.seas) {
          cmdl.lsdiff = cmdl.sp > 1;
          if (cmdl.lsdiff && cmdl.lsreg) {
            errlin("ERROR: Cannot have a seasonal difference with seasonal regression effects.",
                   true);
            ok = false;
          }
        }
        // Differencing is inserted even when ok is already false, unless it has more lags than the
        // local arrays can hold.
        insert = true;
        if (nlag > pdflg) {
          errlin("ERROR: Order of the differencing operator is too large.", true);
          ok = false;
          insert = false;
        }
      }
      if (insert) {
        const i32 span = s.seas ? cmdl.sp : 1;
        // Lags 1 and 2 with a period of 12 become 12 and 24; the coefficients do not change.
        iscrfn(3, span, lags.view(), nlag, pdflg, lags.view());
        ftext<60> ttl;
        i32 tlen = 0;
        mkoprt(s.type, span, cmdl.sp, ttl, tlen);
        bool fok = true;
        insopr(s.type, coef.view(), lags.view(), fixed.view(), nlag, span, ttl.data(), fok, ok,
               tlen);
        i32& ord = (s.type == OPDIFF) ? cmdl.dford : (s.type == OPAR ? cmdl.arord : cmdl.maord);
        // Covers all factors of the type, not just the new one. After (0 1 1)(0 1 1) with period
        // 12, dford and maord are both 1 + 12 = 13.
        maxlag(cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(s.type - 1),
               cmdl.typopr(s.type) - 1, ord);
      }
    }
    // setopr limits one factor before its lags are stretched, so the full order needs its own test
    // once the seasonal factor is in. AR order 1 with seasonal order 3 and period 12 gives 37,
    // above 36.
    if (s.seas && s.type == OPAR && cmdl.arord > pordr) {
      errlin("ERROR: Order of the AR operator is too large.", true);
      ok = false;
    }
    if (s.seas && s.type == OPDIFF && cmdl.dford > pdflg) {
      errlin("ERROR: Order of the full differencing operator is too large.", true);
      ok = false;
    }
    if (s.seas && s.type == OPMA && cmdl.maord > pordr) {
      errlin("ERROR: Order of the MA operator is too large.", true);
      ok = false;
    }
  }
  exset();
  if (ok) ++cmdl.nmodel;
}

void exset() {
  cmdl.lexar = cmdl.lexars && cmdl.arord > 0;
  cmdl.lexma = cmdl.lexmas && cmdl.maord > 0;
  // Tests the chosen setting, not lexar, so a pure MA model under exact AR still gets mnlen =
  // maord. For (1 1 0), nlost is 1 under exact AR and 2 under conditional AR.
  if (cmdl.lexars) {
    cmdl.nlost = cmdl.dford;
    cmdl.mnlen = cmdl.arord + cmdl.maord;
  } else {
    cmdl.nlost = cmdl.arord + cmdl.dford;
    cmdl.mnlen = cmdl.lexmas ? cmdl.maord : 0;
  }
}

void dsarma(bool linlin) {
  // nmodel rises only when mdlset succeeds, so a refused first model prints as "(0 0 0)" although
  // mdldsn is already filled.
  const char* dsn = cmdl.nmodel > 0 ? cmdl.mdldsn.data() : "(0 0 0)";
  const i32 dlen = cmdl.nmodel > 0 ? cmdl.dsnlen : 7;
  fline l;
  if (linlin) {
    l.a(" ").a(cmdl.mdlttl.data(), cmdl.ttllen).a(":  ").a(dsn, dlen);
    uput(units.unout, l);
    return;
  }
  uput(units.unout, "", 0);
  l.a(" ").a(cmdl.mdlttl.data(), cmdl.ttllen);
  uput(units.unout, l);
  l.clear().a("  ").a(dsn, dlen);
  uput(units.unout, l);
}

}  // namespace tvka
