#include "regarima/oprs.h"

#include "util/convert.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/lists.h"

namespace tvka {

void insopr(i32 type, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32 ncoef, i32 span,
            const char* ttl, bool& fctok, bool& ok, i32 ttllen) {
  fctok = true;
  if (type < OPDIFF || type > OPMA) interr("insopr: operator type outside 1..3");
  // The type list holds one pointer per type over the factors; growing it
  // by one factor is where a full model stops the run (" ERROR: No room to
  // add new element to vector.").
  i32 ntyp = 3;
  if (cmdl.nopr >= popr) {
    insptr(false, 1, type, 3, popr, cmdl.typopr, ntyp);
    interr("insopr: operator type list out of step with the factor count");
  }
  const i32 ntot = cmdl.oprptr(cmdl.nopr) - 1;
  if (ncoef < 0 || ntot + ncoef > parima) {
    fctok = false;
    ok = ok && fctok;
    return;
  }
  insptr(false, 1, type, 3, popr, cmdl.typopr, ntyp);
  const i32 f = cmdl.typopr(type) - 1;  // index of the new factor
  const i32 start = cmdl.oprptr(f - 1);  // its first coefficient
  // Coefficients of the later factors move up by ncoef.
  for (i32 q = ntot; q >= start; --q) {
    cmdl.oprlag(q + ncoef) = cmdl.oprlag(q);
    cmdldt.oprcof(q + ncoef) = cmdldt.oprcof(q);
    cmdl.oprfix(q + ncoef) = cmdl.oprfix(q);
  }
  // The later factors move up one place: pointers, then spans.
  for (i32 j = cmdl.nopr; j >= f; --j) cmdl.oprptr(j + 1) = cmdl.oprptr(j) + ncoef;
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
  static farr<double, 1, 200> wc;
  static farr<i32, 1, 200> wl;
  i32 nw = 0;
  for (i32 i = 1; i <= n1; ++i) insort(c1(i), l1(i), nw, wc.view(), wl.view());
  for (i32 j = 1; j <= n2; ++j) {
    const double cj = c2(j);
    const i32 lj = l2(j);
    insort(cj, lj, nw, wc.view(), wl.view());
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
        if (scalar == 0) interr("iscrfn: division by zero");
        out(k) = in(k) / scalar;
        break;
      default: return;
    }
  }
}

}  // namespace tvka
