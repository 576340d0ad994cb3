// Second stretch of the cross-checks: the aictest argument against the
// series and the model, the regime date and stock day of the trading-day
// groups, the Easter candidates of the Easter test, the prior trading-day
// weights, the irregular-component regression and the Lunet Easter
// adjustment.
#include <initializer_list>

#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/effects.h"
#include "regarima/usrfix.h"
#include "spec/editor.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/setcv.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The names of the trading-day variants of aictest, 1..5.
const char* const varnam[6] = {"", "td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear"};
const char* vname(i32 v) { return v >= 1 && v <= 5 ? varnam[v] : ""; }

// One regression model as the checks read it: group titles and their
// columns, column titles and types.
struct glist {
  fvec<char> gtxt;  // group titles
  fvec<i32> gptr;
  i32* ngtl;        // number of group titles
  fvec<i32> gcol;   // first column of each group, 0..ngrp
  i32 ngrp;
  fvec<char> ctxt;  // column titles
  fvec<i32> cptr;
  i32 ncoltl;
  fvec<i32> ctyp;   // regtyp of each column
  fvec<bool> cfix;  // fixed flag of each column
  fvec<double> b;   // coefficient of each column
};

glist mdlist() {
  return {lstwin(cmdl.grptxt), cmdl.grptpt.view(), &cmdl.ngrptl, cmdl.grpcol.view(),
          cmdl.ngrp, lstwin(cmdl.coltxt), cmdl.coltpt.view(), cmdl.ncoltl,
          cmdl.coltyp.view(), cmdl.colfix.view(), cmdldt.b.view()};
}

glist xrlist() {
  return {lstwin(cmnttx.xgrpt), clntrg.xgrptp.view(), &clntrg.xcnts(4), clntrg.xgrpcl.view(),
          clntrg.xcnts(3), lstwin(cmnttx.xcolt), clntrg.xcolpt.view(), clntrg.xcnts(1),
          clntrg.xcltyp.view(), clntrg.xcolfx.view(), clntrg.xbsav.view()};
}

i32 ngroups(const glist& g) {
  i32 n = g.ngrp < *g.ngtl ? g.ngrp : *g.ngtl;
  return n < 0 ? 0 : (n > pgrp ? pgrp : n);
}

// The group whose title is name (whole, case-blind) or, with lbegin, whose
// title begins with name; 0 when none.
i32 fndgrp(const glist& g, const char* name, bool lbegin) {
  i32 n = 0;
  while (name[n]) ++n;
  return strinx(lbegin, g.gtxt, g.gptr, 1, ngroups(g), name, n);
}

// The Easter group: the first whose title begins with "Easter", else with
// "StatCanEaster".
i32 eastgp(const glist& g) {
  i32 k = fndgrp(g, "Easter", true);
  return k > 0 ? k : fndgrp(g, "StatCanEaster", true);
}

void grpttl(const glist& g, i32 k, ftext<pgrptx>& t, i32& n) {
  t.blank();
  n = 0;
  getstr(g.gtxt, g.gptr, *g.ngtl, k, t.data(), pgrptx, n);
}

void colttl(const glist& g, i32 k, ftext<pcoltx>& t, i32& n) {
  t.blank();
  n = 0;
  getstr(g.ctxt, g.cptr, g.ncoltl, k, t.data(), pcoltx, n);
}

i32 frstcl(const glist& g, i32 k) { return g.gcol(k - 1); }
i32 lastcl(const glist& g, i32 k) { return g.gcol(k) - 1; }

// The integer after the first "[" of the text; dflt when there is none.
i32 intbrk(const char* s, i32 n, i32 dflt) {
  for (i32 k = 0; k < n; ++k) {
    if (s[k] != '[') continue;
    i32 pos = k + 2;
    const i32 p0 = pos;
    const i32 v = ctoi(s, n, pos);
    return pos == p0 ? dflt : v;
  }
  return dflt;
}

// Position (1-based) just after the first occurrence of key in s, or 0.
i32 after(const char* s, i32 n, const char* key) {
  i32 m = 0;
  while (key[m]) ++m;
  for (i32 k = 0; k + m <= n; ++k) {
    bool eq = true;
    for (i32 j = 0; j < m && eq; ++j) eq = s[k + j] == key[j];
    if (eq) return k + m + 1;
  }
  return 0;
}

// The regime-change date of a group title: after "(before " or "(change for
// before " for a group before the change (lbefor), after "(starting " or
// "(change for after " otherwise.
bool rgmdat(const char* s, i32 n, bool lbefor, idat& d) {
  i32 pos = lbefor ? after(s, n, "(before ") : after(s, n, "(starting ");
  if (pos == 0) pos = lbefor ? after(s, n, "(change for before ") : after(s, n, "(change for after ");
  if (pos == 0) return false;
  bool ok = false;
  ctodat(s, n, cmdl.sp, pos, d, ok);
  return ok;
}

// Replaces the title of group k by text.
void setttl(glist& g, i32 k, const char* text, i32 n) {
  delstr(k, g.gtxt, g.gptr, *g.ngtl);
  insstr(text, n, k, pgrp, g.gtxt, g.gptr, *g.ngtl);
}

// Reads the windows of the Easter group k from its column titles into
// win(first ..), at most nwin of them; a single-column group takes its
// column's title.  Returns the number of columns.
i32 eswins(glist& g, i32 k, fvec<i32> win, i32 first) {
  const i32 c1 = frstcl(g, k), c2 = lastcl(g, k);
  ftext<pcoltx> t;
  i32 n = 0;
  for (i32 c = c1; c <= c2; ++c) {
    colttl(g, c, t, n);
    const i32 at = first + (c - c1);
    if (at <= win.hi) win(at) = intbrk(t.data(), n, 0);
  }
  if (c2 == c1) {
    colttl(g, c1, t, n);
    setttl(g, k, t.data(), n);
  }
  return c2 - c1 + 1;
}

// Lines of a message built from a format: to the screen and then the error
// file, written as they stand; errl2, when given, stands for line 2 in the
// error file.
void fmtlns(const char* const* l, i32 n, const char* errl2 = nullptr) {
  for (i32 k = 0; k < n; ++k) {
    if (k == 1 && errl2)
      errrec(l[k], errl2);
    else
      errrec(l[k]);
  }
}

// F0: the AIC test of <what> is not possible on a series of <type>.
void f0(bool& ok, const char* what, const char* type, const char* whaterr = nullptr) {
  fline a, b, e;
  a.a(" ERROR: Cannot perform an AICtest for ").a(what);
  b.a("        regressors on a ").a(type).a(" time series.");
  if (whaterr) e.a(" ERROR: Cannot perform an AICtest for ").a(whaterr);
  const char* l[3] = {"", a.c_str(), b.c_str()};
  fmtlns(l, 3, whaterr ? e.c_str() : nullptr);
  ok = false;
}

// F232 and F116: a length-of-period prior adjustment against the variant
// of an aictest.
void f232(bool& ok, i32 adjtyp, const char* variant, const char* spec) {
  const char* word = adjtyp == 2 ? "Length-of-month" : (adjtyp == 3 ? "Length-of-quarter" : "Leap year");
  const char* key = adjtyp == 2 ? "lom" : (adjtyp == 3 ? "loq" : "lpyear");
  fline a, b;
  a.a(" ERROR: ").a(word).a(" prior adjustment (adjust=").a(key).a(") cannot be specified");
  b.a("        when ").a(variant).a(" is given in the aictest argument of the ").a(spec);
  const char* l[5] = {"", a.c_str(), b.c_str(), "        spec.", ""};
  fmtlns(l, 5);
  ok = false;
}

// F420 and F328: the trading-day regressor of the model against the
// variant of the aictest.
void f420(bool& ok, const char* inmodel, const char* intest) {
  fline a, b;
  a.a(" ERROR: A ").a(inmodel).a(" regressor was specified in the variables argument of the");
  b.a("        regression spec but ").a(intest).a(" is given in the aictest argument.");
  const char* l[3] = {"", a.c_str(), b.c_str()};
  fmtlns(l, 3);
  errlin("       The type of trading day regressor must agree.");
  ok = false;
}

// The checks of generated trading-day variables: the period and the year
// 1776.  lstock: the stock variant, which needs monthly data.
void tdgen(bool& ok, bool lstock) {
  if (lstock && cmdl.sp != 12) {
    ederr(ok, "ERROR: Need monthly data to perform aictest for stock trading day.");
  } else if (!lstock && cmdl.sp != 12 && cmdl.sp != 4) {
    ederr(ok, "ERROR: Need monthly or quarterly data to perform aictest for trading day.");
  } else if (armain.begsrs(1) < 1776) {
    ederr(ok, "ERROR: Cannot generate trading variables for aictest before 1776.",
           "       Either specify a starting date, or include the century in the",
           "       start or modelspan arguments of the series spec.");
  }
}

// The checks of generated Easter variables: the period, the year 1901, and
// the year 2100 at the end of the span with its forecasts.
void esgen(bool& ok) {
  if (cmdl.sp != 12 && cmdl.sp != 4) {
    ederr(ok, "ERROR: Need monthly or quarterly data to perform aictest for Easter.");
    return;
  }
  if (armain.begsrs(1) < 1901) {
    ederr(ok, "ERROR: Cannot generate Easter variables for aictest before 1901.",
           "       Either specify a starting date, or include the century in the",
           "       start or modelspan arguments of the series spec.");
    return;
  }
  // counted from the span start: a late span start cannot hide a year past
  // 2100
  idat e;
  addate(cmdldt.begspn, cmdl.sp, fctcmn.nspfc - 1, e);
  if (e(1) > 2100) ederr(ok, "ERROR: Cannot generate Easter variables for aictest after 2100.");
}

// A regime date that cannot be read from a group title.
void baddat(bool& ok, const char* spec) {
  fline l;
  l.a("       group titles of the ").a(spec).a(" spec.");
  ederr(ok, "ERROR: The change of regime date cannot be read from the trading day", l.c_str());
}

bool istd(i32 t) { return t == 4 || t == 21 || t == 32 || t == 41 || t == 42 || t == 43; }
bool isstk(i32 t) { return t == 8 || t == 25 || t == 36; }

// Steps 1 to 3: the trading-day AIC test against the series and the model.
void tdaic(edctx& c, glist& g) {
  bool& ok = c.inptok;
  const i32 itd = fndgrp(g, "Trading Day", false);
  i32 iusr = 0;
  if (itd == 0) {
    const i32 n = usrreg.nusr < nusrmx ? usrreg.nusr : nusrmx;
    for (i32 k = 1; k <= n && iusr == 0; ++k) {
      const i32 t = usrreg.usrtyp(k);
      if (t == 4 || t == 5 || t == 8 || t == 9) iusr = k;
    }
  }
  c.itdind = itd > 0 ? itd : -iusr;
  if (iusr > 0) {
    if (aictst.itdaic >= 1) {
      aictst.itdaic = 0;
      aictst.laicus = true;
    }
  } else if (itd == 0 && aictst.itdaic >= 1) {
    tdgen(ok, aictst.itdaic == 3);
  }

  // Flow and stock series.  These refuse the run: the test cannot be made.
  if (cmdl.srstyp == 1 && aictst.itdaic == 3) f0(ok, "stock trading day", "flow");
  if (cmdl.srstyp == 2 && aictst.itdaic == 2) f0(ok, "flow trading day", "stock");
  if (cmdl.srstyp == 2 && (aictst.itdaic == 4 || aictst.itdaic == 5))
    f0(ok, "flow 1-coefficient trading day", "stock", "flow 1-coefficient  trading day");

  if (aictst.itdaic < 1 || ngroups(g) < 1) return;
  const bool ltrn = armalm.fcntyp != 0 && armalm.fcntyp != 4 && !dpeq(armalm.lam, 1.0);
  bool mismat = false;
  ftext<pgrptx> t;
  i32 nt = 0;
  for (i32 k = 1; k <= ngroups(g); ++k) {
    const i32 c1 = frstcl(g, k), c2 = lastcl(g, k);
    if (c1 < 1 || c1 > ncolmx) continue;
    const i32 ty = g.ctyp(c1);
    if (isstk(ty)) {
      if (!mismat) {
        if (aictst.itdaic == 1) aictst.itdaic = 3;
        if (aictst.itdaic != 3) {
          f420(ok, "tdstock", vname(aictst.itdaic));
          mismat = true;
        } else {
          grpttl(g, k, t, nt);
          aictst.stkday = intbrk(t.data(), nt, aictst.stkday);
        }
      }
    } else if (istd(ty)) {
      if (!mismat) {
        i32 mv = cpktd.tdlpy ? 1 : 2;
        if (c2 == c1) mv = mv == 1 ? 4 : 5;
        if (aictst.itdaic == 1 && mv >= 2) aictst.itdaic = mv;
        if (aictst.itdaic != mv) {
          f420(ok, vname(mv), vname(aictst.itdaic));
          mismat = true;
        }
      }
    } else if (ltrn && !cpktd.tdlpy && (ty == 5 || ty == 6 || ty == 7) &&
               (aictst.itdaic == 1 || aictst.itdaic == 4)) {
      // (with td or td1coef such a group is their own leap-year or
      // length-of-period part, kept as a regressor under a transformation
      // other than the log: the user gave none)
      ederr(ok, "ERROR: Can't specify a length of month, quarter,or leap year variable when",
            aictst.itdaic == 1 ? "       using the td option of aictest."
                               : "       using the td1coef option of aictest.");
    }
    if (ok && (ty == 21 || ty == 25 || ty == 32 || ty == 36)) {
      grpttl(g, k, t, nt);
      if (!rgmdat(t.data(), nt, ty == 21 || ty == 25, aictst.tdaicdt)) baddat(ok, "regression");
    }
  }
  if (!cmdl.lexars && !cmdl.lexmas)
    ederr(ok, "ERROR: The aictest argument can only be specified when the model is",
          "       estimated using maximum likelihood estimation.");
}

// Backs up the user regressors where the estimation needs it and sets the
// Easter candidates of the regARIMA model's AIC test.
void eascnd(edctx& c, glist& g) {
  bool& ok = c.inptok;
  const farr<i32, 1, 4> dflt{{0, 1, 8, 15}};
  if (c.lmodel && cmdl.nreg > 0) {
    // User regressors with a fixed coefficient leave the model around each
    // estimation and come back whole from backup slot 0, so the slot is
    // filled whenever one of them is fixed, not only when all are.
    cmdl.lusrrg = false;
    if (usrreg.nusr > 0) {
      const i32 ug = tvka::fndgrp("User-defined", 12);
      if (ug > 0)
        for (i32 j = cmdl.grpcol(ug - 1); j < cmdl.grpcol(ug); ++j)
          if (cmdl.colfix(j)) cmdl.lusrrg = true;
    }
    if (cmdl.usrfix || cmdl.lusrrg || (usrreg.nusr > 0 && armamd.lautom))
      bakusr(usrcur(), mdlcur(), 0, true);
    const i32 ke = eastgp(g);
    farr<i32, 1, 4> win{};
    i32 ncol = 0;
    if (ke > 0) ncol = eswins(g, ke, win.view(), 2);
    if (aictst.laices) {
      aictst.easwin(1) = 0;
      if (ke == 0) {
        aictst.easwin = dflt;
        aictst.neswin = 4;
        lntadj.adjxhl = true;
      } else {
        aictst.neswin = ncol + 1 < 4 ? ncol + 1 : 4;
        for (i32 k = 2; k <= aictst.neswin; ++k) aictst.easwin(k) = win(k);
      }
    }
  } else if (aictst.laices) {
    aictst.easwin = dflt;
    aictst.neswin = 4;
    lntadj.adjxhl = true;
  }
  if (aictst.laices && aictst.neswin == 4) esgen(ok);
}

// Checks the prior trading-day weights and sets whether they give prior
// factors.
void prtdwt(edctx& c) {
  bool& ok = c.inptok;
  cxropt.ixeast = cxropt.ixhol = cxropt.ixtd = cxropt.ixstk = 0;
  optxin.kpritd = 0;
  if (!c.ladj) return;
  cxtrm.kcsig2 = 0;
  auto& w = cxropt.tdprwt;
  if (dpeq(w(1), dnotst)) {
    w.fill(0.0);
  } else {
    for (i32 k = 1; k <= 7; ++k) {
      if (w(k) < 0.0 && optxin.kmode == mdmult)
        ederr(ok, "ERROR: Prior Trading Day weights cannot be less than zero for a",
              "       multiplicative seasonal adjustment.");
      else if (!dpeq(w(k), 0.0))
        optxin.kpritd = 1;
    }
  }
  if (optxin.kpritd == 1) {
    const bool lmode = (optxin.kmode == mdmult && !lntmsc.psuadd) || optxin.kmode == mdlogadd;
    if (!lmode) {
      if (armalm.fcntyp == 0)
        ederr(ok, "ERROR: Prior Trading Day weights cannot be specified when automatic",
              "       transformation selection is performed.");
      else
        ederr(ok, "ERROR: Prior Trading Day weights can only be specified for a",
              "       multiplicative or log-additive seasonal adjustment.");
    } else {
      if (lxropt.reweit)
        for (i32 k = 1; k <= 7; ++k)
          if (w(k) < 0.0) w(k) = 0.0;
      double s = 0.0;
      for (i32 k = 1; k <= 7; ++k) s += w(k);
      // weights scaled to sum to 7 need a positive sum
      if (!(s > 0.0))
        ederr(ok, "ERROR: Prior Trading Day weights must sum to a value greater than zero.");
      else
        for (i32 k = 1; k <= 7; ++k) w(k) *= 7.0 / s;
    }
  }
  if (optxin.kpritd == 0 && optxin.kmode == mdmult) w.fill(1.0);
}

// The Easter group of the irregular regression and the windows of its
// Easter aictest.
void xreast(glist& x, bool& ok) {
  cxropt.ixeast = eastgp(x);
  farr<i32, 1, 4> win{};
  i32 ncol = 0;
  if (cxropt.ixeast > 0) ncol = eswins(x, cxropt.ixeast, win.view(), 1);
  if (lxropt.aicxe) {
    cxropt.aicewn = 0;
    if (cxropt.ixeast == 0) {
      cxropt.aiceas = farr<i32, 1, 3>{{1, 8, 15}};
      cxropt.aicecn = 4;
      lntadj.adjxhl = true;
    } else {
      cxropt.aicecn = ncol + 1 < 4 ? ncol + 1 : 4;
      for (i32 k = 1; k <= cxropt.aicecn - 1; ++k) cxropt.aiceas(k) = win(k);
    }
    if (cxropt.aicecn == 4) esgen(ok);
  }
}

// The fixed trading-day coefficients against reweighting and against a
// nonpositive stock trading-day factor.
void xrfixd(glist& x, i32 gtd, i32 gstk, bool& ok) {
  const bool lfixed = clntrg.xmisc(2) >= 2;
  if (gtd > 0 && lxropt.reweit && lfixed) {
    bool neg = false, all = true;
    for (i32 k = frstcl(x, gtd); k <= lastcl(x, gtd); ++k) {
      if (x.cfix(k) && x.b(k) < -1.0) neg = true;
      if (!x.cfix(k)) all = false;
    }
    if (neg) {
      ederr(ok, "ERROR: Cannot specify fixed coefficients for the trading day regressors",
            "       that imply daily weights less than zero when specifying",
            "       reweight=yes in the lntregression spec.");
    } else if (all) {
      edwrn("NOTE: Cannot reweight trading day coefficients if all trading day",
            "      regressors are fixed; reweighting of dailyweights will not",
            "      be performed.");
      lxropt.reweit = false;
    }
  }
  if (gstk > 0 && lfixed && optxin.kmode == mdmult) {
    for (i32 k = frstcl(x, gstk); k <= lastcl(x, gstk); ++k)
      if (x.cfix(k) && x.b(k) <= -1.0)
        ederr(ok, "ERROR: Cannot specify fixed coefficients for stock trading day",
              "       regressors in the lntregression spec thatproduce a nonpositive",
              "       trading day factor.  Use the regression spec to estimate the",
              "       stock trading day effect.");
  }
}

// The user-defined regressors that stand for the trading-day, stock and
// holiday groups.
void xrusrt(glist& x) {
  i32 ku = 0;
  const i32 ncl = clntrg.xnreg < ncolmx ? clntrg.xnreg : ncolmx;
  for (i32 k = 1; k <= ncl; ++k) {
    if (x.ctyp(k) != PRGTUD) continue;
    if (++ku > nusrmx) break;
    const i32 ut = usrxrg.usrxty(ku);
    if (ut == 4) {
      if (cxropt.ixtd == 0) cxropt.ixtd = k;
      if (cxropt.aictd >= 1) {
        cxropt.aictd = 0;
        lxropt.aicxu = true;
      }
    } else if (ut == 8) {
      if (cxropt.ixstk == 0) cxropt.ixstk = k;
    } else if (ut == 10 || ut == 11 || ut == 12 || ut == 27 || ut == 29) {
      if (cxropt.ixhol < 1 && !lxropt.axrusr) {
        cxropt.ixhol = k;
        if (ut == 27) lxropt.axrusr = true;
      }
    }
  }
}

// The sigma limit, or the automatic AO outliers and their critical value.
void xrsigm(glist& x, i32 gtd, bool& ok) {
  const bool tdonly = (cxropt.ixtd >= 1 || (gtd == 0 && cxropt.aictd >= 1)) &&
                      cxropt.ixhol == 0 && !lxropt.aicxe && fndgrp(x, "AO", true) == 0;
  if (dpeq(cxropt.sigxrg, dnotst)) {
    if (tdonly)
      cxropt.sigxrg = 2.5;
    else if (dpeq(cxropt.critxr, dnotst))
      lxropt.xrotl = true;
  } else if (!tdonly) {
    ederr(ok, "ERROR: The sigma argument of the lntregression spec can only be",
          "       specified when flow trading day variables are the only",
          "       regressors in the irregular regression.");
  }
  if (lxropt.xrotl && dpeq(cxropt.critxr, dnotst)) {
    i32 k = 0;
    dfdate(cxropt.xotle, cxropt.xotlb, cmdl.sp, k);
    const i32 n = 1 + k;
    cxropt.critxr = lxropt.dfljng ? setcvl(n, clntrg.xcralf) : setcv(n, clntrg.xcralf);
    lxropt.xrcvdf = true;
    if (dpeq(cxropt.critxr, dnotst)) ok = false;  // the routine wrote why
  }
}

// The trading-day aictest of the irregular regression against the groups
// given.
void xraict(glist& x, i32 gtd, i32 gstk, bool& ok) {
  if (gstk > 0) {
    if (cxropt.aictd == 1) {
      cxropt.aictd = 2;
    } else if (cxropt.aictd == 3) {
      ederr(ok, "ERROR: stocktd specified in variables argument of lntregression",
            "       but td1coef is given in the aictest argument.  These arguments must",
            "       agree.");
    }
  }
  if (gtd > 0) {
    const bool single = lastcl(x, gtd) == frstcl(x, gtd);
    if (cxropt.aictd == 2)
      ederr(ok, "ERROR: td or td1coef specified in variables argument of lntregression",
            "       but tdstock is given in the aictest argument.  These arguments",
            "       must agree.");
    else if (cxropt.aictd == 1 && single)
      cxropt.aictd = 3;
    else if (cxropt.aictd == 3 && !single)
      ederr(ok, "ERROR: td specified in variables argument of lntregression but",
            "       td1coef is given in the aictest argument.  These arguments",
            "       must agree when aictest=td1coef.");
  }
  if (ok) {
    ftext<pgrptx> t;
    i32 nt = 0;
    if (gstk > 0) {
      grpttl(x, gstk, t, nt);
      cxropt.aicstk = intbrk(t.data(), nt, cxropt.aicstk);
    }
    if (cxpktd.xpktd(5) != 0 && ngroups(x) >= 1) {
      const i32 kl = ngroups(x);
      const i32 c1 = frstcl(x, kl);
      const i32 ty = c1 >= 1 && c1 <= ncolmx ? x.ctyp(c1) : 0;
      grpttl(x, kl, t, nt);
      idat d;
      const bool lbef = !(ty == 32 || ty == 36 || ty == 43);
      if (!rgmdat(t.data(), nt, lbef, d) && !rgmdat(t.data(), nt, !lbef, d)) {
        baddat(ok, "lntregression");
      } else {
        cxropt.aicwrk(1) = d(1);
        cxropt.aicwrk(2) = d(2);
      }
    }
    if (gtd == 0 && gstk == 0) tdgen(ok, cxropt.aictd == 2);
  }
  if (pradj.adjtyp >= 2) {
    const char* kw = cxropt.aictd == 2 ? "tdstock" : (cxropt.aictd == 3 ? "td1coef" : "td");
    f232(ok, pradj.adjtyp, kw, "lntregression");
  }
}

void xrchk(edctx& c, glist& x) {
  bool& ok = c.inptok;
  if (clntrg.xmisc2) bakusr(usrirr(), mdlirr(), 1, true);
  xreast(x, ok);
  cxropt.ixhol = cxropt.ixeast;
  if (cxropt.ixhol == 0) cxropt.ixhol = fndgrp(x, "Thanksgiving", true);
  if (cxropt.ixhol == 0) cxropt.ixhol = fndgrp(x, "Labor", true);
  const i32 gtd = fndgrp(x, "Trading Day", true);
  const i32 gstk = gtd == 0 ? fndgrp(x, "Stock Trading Day", true) : 0;
  cxropt.ixtd = gtd;
  cxropt.ixstk = gstk;
  if (cxropt.ixstk > 0 && cxropt.ixhol > 0)
    ederr(ok, "ERROR: Stock trading day and holiday irregular component regression",
          "       variables cannot be specified in the same run.");
  xrfixd(x, gtd, gstk, ok);
  if (clntrg.xnusty >= 1) xrusrt(x);
  if (cxropt.ixtd == 0 && cxropt.ixstk == 0) lxropt.axrtd = false;
  if (cxropt.ixhol == 0) lxropt.axrhol = false;

  xrsigm(x, gtd, ok);

  // The trading-day aictest of the irregular regression.
  if (cxropt.aictd >= 1) xraict(x, gtd, gstk, ok);
}

// Steps 9 and 10: overlapping calendar effects and the Lunet Easter
// adjustment.
void calchk(edctx& c, glist& g, glist& x) {
  bool& ok = c.inptok;
  if (lntadj.adjtd == 1 && (lxropt.axrtd || optxin.kpritd == 1))
    ederr(ok, "ERROR: Irregular component regression and regARIMA model-based trading",
          "       day adjustment cannot be specified in the same run.");
  const bool mdlhol = eastgp(g) > 0 || fndgrp(g, "Labor", true) > 0 ||
                      fndgrp(g, "Thanksgiving", true) > 0;
  if (lntadj.adjhol == 1 && lxropt.axrhol && mdlhol)
    ederr(ok, "ERROR: Irregular component regression and regARIMA model-based holiday",
          "       adjustment cannot be specified in the samerun.");

  if (optxin.keaston == 0) {
    xyser.easok = false;
    return;
  }
  if (cxrum.umgot) {
    xyser.easok = false;
    optxin.keaston = 0;
    edwrn("NOTE: An Lunet holiday adjustment cannot be performed when a user-defined",
          "      mean is specified for the irregular regression.");
    return;
  }
  xyser.easok = true;
  optxin.keaston = 1;
  // The Easter factors are estimated in a first pass, before the model
  // estimates the missing values: on their stand-in values (1e9 by
  // default), as the first pass of the irregular regression would be.
  if (missvl.missng && c.lmodel)
    ederr(ok, "ERROR: An Lunet holiday adjustment cannot be performed with a regARIMA",
          "       model when the Missing Value procedure is used.");
  if (cmdl.sp == 4)
    ederr(ok, "ERROR: Cannot calculate Lunet holiday adjustment for a quarterly series.");
  if (armalm.fcntyp == 0)
    ederr(ok, "ERROR: An Lunet holiday adjustment cannot be performed when the",
          "       automatic transformation selection optionis chosen.");
  else if (optxin.kmode != mdmult)
    ederr(ok, "ERROR: An Lunet holiday adjustment cannot be performed unless the",
          "       multiplicative seasonal adjustment optionis chosen.");
  if (lntadj.adjhol == 1 && eastgp(g) > 0)
    ederr(ok, "ERROR: Lunet and regARIMA model-based Easter adjustment cannot be",
          "       specified in the same run.");
  if (hiddn.ixreg >= 1 && eastgp(x) > 0 && lxropt.axrhol)
    ederr(ok, "ERROR: Lunet and irregular component regression-based Easter adjustment",
          "       cannot be specified in the same run.");
  if (cmdldt.begspn(1) < 1901)
    ederr(ok, "ERROR: No Lunet holiday effect before 1901.",
          "       Try including the century in the start date");
}

}  // namespace

void edreg(edctx& c) {
  glist g = mdlist();
  glist x = xrlist();
  tdaic(c, g);

  // Length-of-period prior adjustment and the trading-day test.
  const i32 v = aictst.itdaic;
  if ((v == 1 || v == 3 || v == 4) && (pradj.adjtyp == 2 || pradj.adjtyp == 3))
    f232(c.inptok, pradj.adjtyp, vname(v), "regression");
  if (v == 3 && pradj.adjtyp == 4) f232(c.inptok, 4, "tdstock", "regression");

  // The Easter test of a stock series.
  if (aictst.laices && cmdl.srstyp == 2) {
    f0(c.inptok, "Easter", "stock");
    aictst.laices = false;
  }

  eascnd(c, g);
  prtdwt(c);
  if (hiddn.ixreg >= 1) xrchk(c, x);
  calchk(c, g, x);

  // The first pass of the irregular regression.
  if (hiddn.ixreg == 1) {
    i32 k = 0;
    dfdate(armaxy.endspn, cxropt.xspne, cmdl.sp, k);
    cxropt.xspnfc = k;
    if (xyser.easok || cxropt.xspnmo >= 1 || cxropt.xspnfc >= 1) spnown::xreg_mode(true);
  }

  if (cxrum.umuse && !lntadj.adjxhl)
    ederr(c.inptok, "ERROR: Must remove both trading day and holiday from final seasonally",
          "       adjusted series when user-defined mean is present.");
}

}  // namespace tvka
