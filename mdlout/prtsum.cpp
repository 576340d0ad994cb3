/*
 * Writes short reports from the estimated model held in the shared model records: factor roots,
 * daily weights, estimation options, the model span and the final regression groups. The routines
 * are independent of one another and change no model values. Most write to the main output; the
 * roots can also go to a file of their own, and the group list goes only to the diagnostics keys.
 */
#include "mdlout/prtsum.h"

#include <cstring>

#include "io/files.h"
#include "mdlout/titles.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/roots.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

void prtrts(bool lprt, bool lsav) {
  // The factors of the AR and MA operators are numbered consecutively, from typopr(1) to typopr(3)
  // - 1.
  const i32 last = cmdl.typopr(3) - 1;
  if (last <= 0 || cmdl.typopr(1) > last) return;
  const i32 u = units.unout;
  const char tab = cchars.ctab;
  fline l;
  if (lprt) {
    ublank(u);
    l.a(" Roots of ").a(cmdl.mdlttl.c, cmdl.ttllen);
    uput(u, l);
    l.clear().a("  Root").t(25).a("Real").t(31).a("Imaginary").t(44).a("Modulus").t(53);
    l.a("Frequency");
    uput(u, l);
    l.clear().a("  ").ch('-', 59);
    uput(u, l);
  }
  i32 fu = 0;
  if (lsav) {
    bool ok = false;
    opnfil(true, false, tc_estimate_rts, fu, ok);
    if (!ok) abend();
    l.clear().a("Operator").ch(tab).a("Factor").ch(tab).a("Root").ch(tab).a("Real").ch(tab);
    l.a("Imaginary").ch(tab).a("Modulus").ch(tab).a("Frequency");
    uput(fu, l);
    l.clear().ch('-', 8).ch(tab).ch('-', 6).ch(tab).ch('-', 4).ch(tab).ch('-', 4).ch(tab);
    l.ch('-', 9).ch(tab).ch('-', 7).ch(tab).ch('-', 9);
    uput(fu, l);
  }
  ftext<pmtl> t;
  i32 nt = 0;
  rtpoly c;
  rtarr rr, ri, rm, rf;
  for (i32 f = cmdl.typopr(1); f <= last; ++f) {
    oprtit(f, t, nt);
    if (lprt) {
      l.clear().a("  ").a(t.c, nt);
      uput(u, l);
    }
    i32 m = 0;
    fctpol(f, c, m);
    bool allout = false;
    roots(c, m, allout, rr, ri, rm, rf);
    // Finds the last blank of the factor title, where the saved line divides it: the last word
    // goes under Operator and what precedes it under Factor. A title without a blank leaves b at
    // -1, so all of it becomes the operator and the factor stays empty.
    i32 b = nt - 1;
    while (b >= 0 && t.c[b] != ' ') --b;
    for (i32 k = 1; k <= m; ++k) {
      if (lprt) {
        l.clear().a("   Root").i(3, k).t(18).f(11, 4, rr(k)).f(11, 4, ri(k)).f(11, 4, rm(k));
        l.f(11, 4, rf(k));
        uput(u, l);
      }
      if (lsav) {
        l.clear().a(t.c + b + 1, nt - b - 1).ch(tab).a(t.c, b > 0 ? b : 0).ch(tab);
        // The root number is saved with two digits, 7 as 07 and 12 as 12.
        l.i(1, k / 10).i(1, k % 10);
        const double v[4] = {rr(k), ri(k), rm(k), rf(k)};
        for (double x : v) {
          char s[32];
          i32 pos = 1;
          dtoc(x, s, savcmn.nsvwid, pos);
          l.ch(tab).a(s, savcmn.nsvwid);
        }
        uput(fu, l);
      }
    }
  }
  if (lprt) {
    l.clear().a("  ").ch('-', 59);
    uput(u, l);
  }
  if (lsav) fclose(fu);
}

void prtdwr() {
  if (cmdl.nreg == 0) return;
  const bool lg = dpeq(armalm.lam, 0.0);
  // Neutral weight of a day: 1 when the effects are multiplicative under the log, 0 when they are
  // additive.
  const double base = lg ? 1.0 : 0.0;
  // the sets of the plain group (4) and of its change-of-regime forms
  // (21 before, 32 starting)
  constexpr i32 typs[3] = {PRGTTD, PRGTTD + 17, PRGTTD + 28};
  farr<bool, 1, 3> have{};
  farr2<double, 1, 7, 1, 3> wt{};
  farr<ftext<pgrpwk>, 1, 3> ttl{};
  farr<i32, 1, 3> nttl{};
  bool any = false;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    const i32 f = cmdl.grpcol(g - 1), l = cmdl.grpcol(g) - 1;
    if (f > l) continue;
    for (i32 s = 1; s <= 3; ++s) {
      // The type of the first column stands for the whole group.
      if (cmdl.coltyp(f) != typs[s - 1]) continue;
      double sum = 0.0;
      for (i32 k = 1; k <= 6; ++k) {
        // A day beyond the group's last column counts as coefficient 0 and so gets the neutral
        // weight.
        const double b = f + k - 1 <= l ? cmdldt.b(f + k - 1) : 0.0;
        wt(k, s) = base + b;
        sum += b;
      }
      // Sunday's coefficient is minus the sum of the other six, so the seven weights add up to 7
      // under the log and to 0 otherwise. If the six coefficients sum to 0.03 under the log,
      // Sunday gets 0.97.
      wt(7, s) = base - sum;
      grptit(g, ttl(s), nttl(s));
      have(s) = true;
      any = true;
    }
  }
  if (!any) return;
  const i32 u = units.unout;
  fline l;
  uput(u, "  ");
  uput(u, " Regression Trading Day Weights");
  uput(u, "     (Regression Trading Day Coefficients expressed as ");
  uput(u, "      Lunet Trading Day Weights)");
  ublank(u);
  l.a(" ").ch('-', 63);
  uput(u, l);
  uput(u, "            Mon     Tue     Wed     Thu     Fri     Sat    *Sun (derived)");
  uput(u, l);
  for (i32 s = 1; s <= 3; ++s) {
    if (!have(s)) continue;
    fline t;
    t.a(" ").a(ttl(s).c, nttl(s));
    uput(u, t);
    t.clear().x(8);
    for (i32 k = 1; k <= 7; ++k) t.f(8, lg ? 4 : 1, wt(k, s));
    uput(u, t);
  }
  uput(u, l);
}

void prtopt(bool lestim, i32 mxiter, i32 mxnlit) {
  const i32 u = units.unout;
  fline l;
  l.a("  ");
  if (!cmdl.lexmas)
    l.a("Conditional");
  else if (cmdl.lexars)
    l.a("Exact ARMA");
  else
    l.a("Exact MA, conditional AR");
  l.a(" likelihood ");
  if (lestim)
    l.a("estimation");
  else if (cmdl.regfxs > 0)
    l.a("evaluation");
  else if (cmdl.ncxy > 1)
    l.a("evaluation with GLS regression estimates");
  else
    l.a("evaluation");
  uput(u, l);
  // The limits and tolerances below matter only to an estimation, so an evaluation ends with its
  // heading.
  if (!lestim) return;
  auto maxit = [&]() {
    l.clear().a("  Max total ARMA iterations     ").t(39).i(8, mxiter);
    uput(u, l);
  };
  auto tol = [&](const char* lab, double v) {
    l.clear().a(lab).t(39).pe(8, 2, v, 'D');
    uput(u, l);
  };
  // More than one column in [X:y] means there are regressors beside y, and the estimation then
  // alternates between regression and ARMA steps, each with its own limit.
  if (cmdl.ncxy > 1) {
    maxit();
    if (mxnlit > 0) {
      l.clear().a("  Max ARMA iter's w/in an IGLS iteration   ").i(8, mxnlit);
      uput(u, l);
    }
    tol("  Convergence tolerance  ", cmdl.tol);
    // The ARMA tolerance is left out when it tells nothing new: with tol and nltol both 1e-5 and
    // nltoln 1e-3 there is no line, while a change to either of the latter two brings it out.
    if (!(dpeq(cmdl.nltol, cmdl.tol) && dpeq(cmdl.nltoln, 100.0 * cmdl.nltol)))
      tol("  ARMA convergence tolerance", cmdl.nltol);
  } else {
    if (mxnlit > 0) maxit();
    tol("  Convergence tolerance  ", cmdl.tol);
  }
}

void prtmsp(const idate& start, const idate& end, i32 sp, bool lxreg) {
  char b1[16], b2[16];
  i32 n1 = 0, n2 = 0;
  wrtdat(start, sp, b1, 16, n1);
  wrtdat(end, sp, b2, 16, n2);
  const char* ttl = lxreg ? " Irregular Component Regression Span" : " regARIMA Model Span";
  const i32 u = units.unout;
  fline l;
  // The compact layout puts title and dates on one line and drops the blank line before them.
  if (rote.lcmpct) {
    l.a(ttl).a(": ").a(b1, n1).a(" to ").a(b2, n2);
    uput(u, l);
    return;
  }
  ublank(u);
  uput(u, ttl);
  l.a("  From  ").a(b1, n1).a(" to ").a(b2, n2);
  uput(u, l);
}

void svfnrg(const char* key, i32 ngrp, fvec<const char> txt, fvec<const i32> ptr, i32,
            i32 keylen) {
  // The lines are formed twice: once to count them for the count key, then
  // to write them; so no store bounds how many there are.
  auto lines = [&](auto emit) {
    fline cur;
    const char* sep = "";
    for (i32 k = 1; k <= ngrp; ++k) {
      // Title k starts at ptr(k - 1) and ends just before ptr(k); equal pointers mean an empty
      // title, for which the text is not indexed.
      const i32 a = ptr(k - 1), n = ptr(k) - a;
      const char* t = n > 0 ? &txt(a) : "";
      if (n > 0) (void)txt(a + n - 1);
      const i32 ns = static_cast<i32>(std::strlen(sep));
      // The separator counts towards the limit. With 70 characters in the line, a title of 4 makes
      // 77 and still fits; one of 5 makes 78, so the line is closed with " + " and the title opens
      // the next one.
      if (cur.n + ns + n > 77) {
        cur.a(sep);
        emit(cur);
        cur.clear().a(t, n);
      } else {
        cur.a(sep).a(t, n);
      }
      sep = " + ";
    }
    // The last line is still pending after the loop. It is sent even for an empty list, so the
    // count is at least 1.
    emit(cur);
  };
  i32 nl = 0;
  // This first pass only counts, because the count key is written ahead of the lines. Both passes
  // share the same code, so the count agrees with the keys that follow.
  lines([&](const fline&) { ++nl; });
  fline k, v;
  k.a("n").a(key, keylen);
  v.i(3, nl);
  dgnkey(k.c_str(), v.c_str());
  i32 j = 0;
  lines([&](const fline& cur) {
    ++j;
    k.clear().a(key, keylen);
    // Numbers below 10 are padded to two digits, giving 01 to 99; from 100 on the suffix grows to
    // three.
    if (j < 10) k.a("0");
    k.i(j < 10 ? 1 : (j < 100 ? 2 : 3), j);
    fline c = cur;
    dgnkey(k.c_str(), c.c_str());
  });
}

}  // namespace tvka
