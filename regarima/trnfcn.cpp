/*
 * Carries a series to the scale it is modelled on and back, one value at a time, and does
 * element-by-element arithmetic on two series. Both transforms report a value they cannot handle
 * and go on, putting off abend so that one run can show several bad values. Each result depends on
 * the element of its own index, which is why the output may overwrite an input.
 */
#include "regarima/trnfcn.h"

#include <cmath>
#include <initializer_list>

#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

void trnfcn(fvec<const double> y, i32 n, i32 fcntyp, double lam, fvec<double> out) {
  i32 nerr = 0;
  for (i32 i = 1; i <= n; ++i) {
    const double v = y(i);
    const char* what = nullptr;   // text of the error case
    const char* whate = nullptr;  // its error-file wording when it differs
    bool logit = false;
    // Code 3 is tested first, so lam plays no part in the logit. Past it lam alone decides, while
    // invfcn also goes by codes 4 and 1; the two undo each other only if code 4 comes with lam 1
    // and code 1 with lam 0.
    if (fcntyp == 3) {
      if (v > 0.0 && v < 1.0)
        out(i) = std::log(v / (1.0 - v));
      else
        logit = true;
    } else if (dpeq(lam, 1.0)) {
      out(i) = v;
    } else if (dpeq(lam, 0.0)) {
      if (v > 0.0)
        out(i) = std::log(v);
      else if (v < 0.0)
        what = "log of a negative number";
      else {
        what = "log of zero";
        whate = "log of a zero";
      }
    } else {
      if (v > 0.0)
        out(i) = lam * lam + (std::pow(v, lam) - 1.0) / lam;
      else
        what = "BoxCox transform";
    }
    if (!logit && what == nullptr) continue;
    ++nerr;
    fline l;
    if (logit) {
      l.a(" ERROR: Cannot ").a("take the logit of").a(" a proportion not in the range ");
      l.a("(0,1), y(").i(5, i).a(")=").pe(16, 8, v, 'D').a(".");
      errrec("", 0);
      errrec(l.b, l.n);
      errrec("", 0);
    } else {
      l.a(" ERROR: Do not take ").a(what).a(", y(").i(5, i).a(")=").pe(16, 8, v, 'D').a(".");
      if (whate == nullptr) {
        errrec(l.b, l.n);
      } else {
        fline le;
        le.a(" ERROR: Do not take ").a(whate).a(", y(").i(5, i).a(")=").pe(16, 8, v, 'D').a(".");
        errrec(l.c_str(), le.c_str());
      }
    }
    if (nerr > 10) {
      fline a, b;
      a.a(" ERROR: Maximum number of errors printed.  More errors ").a("may exist, but");
      b.a("        will not be specified.  The above values ").a("cannot be processed.");
      errrec(a.b, a.n);
      errrec(b.b, b.n);
      abend();
    }
  }
  if (nerr > 0) abend();
}

void invfcn(fvec<const double> x, i32 n, i32 fcntyp, double lam, fvec<double> out) {
  i32 nerr = 0;
  for (i32 i = 1; i <= n; ++i) {
    const double v = x(i);
    if (fcntyp == 3) {
      out(i) = std::exp(v) / (std::exp(v) + 1.0);
    } else if (dpeq(lam, 1.0) || fcntyp == 4) {
      out(i) = v;
    } else if (dpeq(lam, 0.0) || fcntyp == 1) {
      out(i) = std::exp(v);
    } else {
      // Solves the power form for y^lam: lam 0.5 and v 2.25 give b = 0.5 * 2 + 1 = 2, and 2^(1 /
      // 0.5) returns the 4 that trnfcn started from.
      const double b = lam * (v - lam * lam) + 1.0;
      if (b > 0.0) {
        out(i) = std::pow(b, 1.0 / lam);
      } else {
        fline l;
        l.a(" ERROR: Cox-Box routine-y(").i(5, i).a(")=").f(16, 8, v).a("and 1/lam=");
        l.f(5, 2, 1.0 / lam).a(".");
        errrec(l.b, l.n);
        ++nerr;
      }
    }
  }
  if (nerr > 0) abend();
}

void eltfcn(i32 op, fvec<const double> a, fvec<const double> b, i32 n, fvec<double> c) {
  for (i32 i = 1; i <= n; ++i) {
    switch (op) {
      case 1: c(i) = a(i) + b(i); break;
      case 2: c(i) = a(i) - b(i); break;
      case 3: c(i) = a(i) * b(i); break;
      case 4: c(i) = a(i) / b(i); break;
      default: return;
    }
  }
}

}  // namespace tvka
