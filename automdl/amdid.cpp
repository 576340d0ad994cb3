/*
 * Runs the automatic ARMA order search and fits the model it settles on. amdid loosens the
 * tolerances, prepares the differenced series and the regression matrix, then sends candidates
 * through up to three passes; each goes by amdtry to amdid2 for the fit and, if that succeeds, by
 * bestmd into a table of five. amdcho then walks the table with amdpref, and the chosen orders are
 * set up and fitted again under the user's settings. The routines share the global model records,
 * which each candidate overwrites, so the table is what carries results from one fit to the next.
 */
#include "automdl/amdid.h"

#include <cmath>
#include <initializer_list>

#include "automdl/amdutl.h"
#include "automdl/hrest.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/prlkhd.h"
#include "spectra/spectrum.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

void amdtbl::clear() {
  p.fill(0);
  d.fill(0);
  q.fill(0);
  bp.fill(0);
  bd.fill(0);
  bq.fill(0);
  bic2.fill(dnotst);
}

// BIC2 alone marks an empty slot, because a fitted model may itself have zero orders. Near -999
// doubles lie much further apart than this tolerance, so the test amounts to equality.
bool amdtbl::empty(i32 k) const { return std::fabs(bic2(k) - dnotst) < 3.834e-20; }

// Kept slots are contiguous and ascending in BIC2. With -5.2, -5.0 and -4.8 kept and b = -5.0, the
// loop passes the first two, stops at slot 3, and -4.8 moves to slot 4. A b not below five kept
// values leaves the table unchanged.
void bestmd(const amdmod& m, double b, amdtbl& t) {
  i32 k = 1;
  while (k <= 5 && !t.empty(k) && !(t.bic2(k) > b)) ++k;
  if (k > 5) return;
  // Runs from the bottom up so that each slot is copied before it is overwritten.
  for (i32 j = 5; j > k; --j) {
    t.p(j) = t.p(j - 1);
    t.d(j) = t.d(j - 1);
    t.q(j) = t.q(j - 1);
    t.bp(j) = t.bp(j - 1);
    t.bd(j) = t.bd(j - 1);
    t.bq(j) = t.bq(j - 1);
    t.bic2(j) = t.bic2(j - 1);
  }
  t.p(k) = m.p;
  t.d(k) = m.d;
  t.q(k) = m.q;
  t.bp(k) = m.bp;
  t.bd(k) = m.bd;
  t.bq(k) = m.bq;
  t.bic2(k) = b;
}

// Compares only with the models still kept: one that was fitted but has dropped out of the five is
// not recognised and can be fitted again.
bool mdlmch(const amdmod& m, const amdtbl& t) {
  for (i32 k = 1; k <= 5 && !t.empty(k); ++k)
    if (t.p(k) == m.p && t.d(k) == m.d && t.q(k) == m.q && t.bp(k) == m.bp &&
        t.bd(k) == m.bd && t.bq(k) == m.bq)
      return true;
  return false;
}

namespace {

i32 iabs(i32 v) { return v < 0 ? -v : v; }

// The plain preference rules (a) to (d).
bool plain(i32 k, i32 rk, i32 rc, i32 sk, i32 sc, const amdmod& mk, const amdmod& mc, double x,
           double t2, double t3) {
  // The tests on x here are strict and x is never negative, so a tolerance that amdcho has reduced
  // to zero or less switches its rules off.
  if (k == 2 && rc == 0 && rk == 1 && sk == sc && x < t2) return true;       // (a)
  if (rk > 0 && rk < rc && sk == sc && x < t2) return true;                  // (b)
  if (sk > 0 && sk < sc && rk == rc && x < t2) return true;                  // (c)
  // Unlike (a) to (c), this rule compares p alone at equal q, and uses t3, which amdcho starts at
  // three times t2.
  return mk.p < mc.p && mk.q == mc.q && rk > 0 && sk == sc && x < t3;        // (d)
}

}  // namespace

bool amdpref(i32 k, const amdmod& mk, double bk, const amdmod& mc, double bc, double t1,
             double t2, double t3, bool lbal, bpath* path) {
  // Sums of AR and MA orders measure size; ak and ek measure imbalance, 0 when AR plus
  // differencing equals MA. The candidates share their differencing orders, so those of mk serve
  // both models.
  const i32 rk = mk.p + mk.q, rc = mc.p + mc.q;
  const i32 sk = mk.bp + mk.bq, sc = mc.bp + mc.bq;
  const i32 d = mk.d, bd = mk.bd;
  const i32 ak = iabs(mk.p + d - mk.q), ac = iabs(mc.p + d - mc.q);
  const i32 ek = iabs(mk.bp + bd - mk.bq), ec = iabs(mc.bp + bd - mc.bq);
  const double x = std::fabs(bk - bc);
  if (path) path->n = 0;
  if (!lbal) return plain(k, rk, rc, sk, sc, mk, mc, x, t2, t3);
  using S = bstate;
  // Example: (0 1 1)(0 1 1) against (1 1 0)(0 1 1) has ak = 0 and ac = 2 with equal sums, so b1
  // prefers it at once if the BIC2 values differ by at most t1.
  S s = S::b1;
  // Each rule either prefers, hands over to the plain rules, or names the
  // next rule; no rule is visited twice.
  for (i32 step = 1;; ++step) {
    // Guards against an endless walk if a transition is changed. It also fires before path->s,
    // which has 24 places, could overflow.
    if (step > 20) intfail("the balanced-model rules of the automatic model choice do not end");
    if (path) path->s(++path->n) = s;
    switch (s) {
      case S::b1:
        if (ak < ac) s = (rk == rc && sk == sc && x <= t1) ? S::prefer : S::b2;
        else s = S::b3;
        break;
      case S::b2:
        s = (rk <= rc && sk == sc && mk.p > 0 && mk.q > 0 && x <= t2) ? S::prefer : S::b4;
        break;
      case S::b3:
        s = (ek < ec && rk == rc && sk == sc && x <= t1) ? S::prefer : S::b5;
        break;
      case S::b4:
        // Reached only through b2, so ak < ac already holds here; what remains is whether the
        // regular part is fully balanced and differenced.
        if (ak != 0) s = S::b6;
        else if (d == 0) s = S::b10;
        else s = (rk == rc && sk == sc && x <= t1) ? S::prefer : S::b8;
        break;
      case S::b5:
        // Once ek is 0, ek >= ec can hold only if the current choice is seasonally balanced too,
        // so b7 is left for a real gain in seasonal balance with a seasonal difference present.
        if (ak != 0) s = S::b6;
        else if (ek != 0) s = S::b9;
        else if (ek >= ec) s = S::b11;
        else s = bd > 0 ? S::b7 : S::b11;
        break;
      case S::b6:
        if (ek != 0) s = S::b15;
        else if (ek >= ec || bd == 0) s = S::b14;
        else s = S::b7;
        break;
      case S::b7:
        // Gives a preference only for equal regular and seasonal sums within t1; otherwise the
        // exit depends on which sum differs and on whether the regular part is balanced.
        if (rk != rc) s = ak != 0 ? S::b14 : S::b11;
        else if (sk != sc) s = ak == 0 ? S::b11 : S::b13;
        else if (x <= t1) s = S::prefer;
        else s = ak != 0 ? S::b13 : S::b8;
        break;
      case S::b8:
        s = ek == 0 ? S::b11 : S::b9;
        break;
      case S::b9:
        s = rk > rc ? S::b12 : S::b15;
        break;
      case S::b10:
        if (ek != 0) s = S::b9;
        else if (ek >= ec) s = S::b11;
        else s = bd > 0 ? S::b7 : S::b11;
        break;
      case S::b11:
        // Looks at BIC2 closeness alone, since the states leading here have already compared the
        // balance.
        s = x < t2 ? S::prefer : S::b9;
        break;
      case S::b12:
        s = (ak == 0 && sk == sc && x < t2) ? S::prefer : S::b13;
        break;
      case S::b13:
        s = (sk > sc && ek == 0) ? S::b14b : S::b15;
        break;
      case S::b14:
        s = sk <= sc ? S::b15 : S::b14b;
        break;
      case S::b14b:
        s = (rk == rc && x < t2) ? S::prefer : S::b15;
        break;
      case S::b15:
        // Close to plain rule (c), but it demands full seasonal balance and accepts a difference
        // equal to t2. Failing it leads to the plain rules, which give the final answer.
        s = (sk > 0 && sk < sc && rk == rc && ek == 0 && x <= t2) ? S::prefer : S::rules;
        break;
      case S::rules:
        return plain(k, rk, rc, sk, sc, mk, mc, x, t2, t3);
      case S::prefer:
        return true;
    }
  }
}

void amdprt(i32 offset, bool ok, bool lbic) {
  const amdord o = cnvmdl();
  const bool seas = o.bp + o.bd + o.bq > 0;
  fline l;
  auto orders = [&](fline& ln) {
    ln.i(2, o.p).a(" ").i(2, o.d).a(" ").i(2, o.q).a(" ");
    if (seas) ln.a(") (").i(2, o.bp).a(" ").i(2, o.bd).a(" ").i(2, o.bq).a(" ");
  };
  if (!ok) {
    l.a("   Estimation errors cause model (");
    orders(l);
    l.a(") to be skipped");
    amdout(l);
    amdout("  -----");
    return;
  }
  l.a("   Model Estimated : (");
  orders(l);
  l.a(")");
  amdout(l);
  // Writes four estimates a line; five give a line of four and a line of one. Continuation lines
  // start after 27 blanks, the width of the labels, to keep the columns aligned. An order of 0
  // prints nothing.
  auto group = [&](const char* label, i32 first, i32 n) {
    if (n <= 0) return;
    fline g;
    g.a(label);
    for (i32 k = 1; k <= n; ++k) {
      if (k > 1 && (k - 1) % 4 == 0) {
        amdout(g);
        g.clear().x(27);
      }
      g.f(10, 4, cmdldt.oprcof(first + k - 1));
    }
    amdout(g);
  };
  // The coefficients lie in the order differencing, regular AR, seasonal AR, regular MA, seasonal
  // MA. With offset 2, p = 2, nar = 2 and q = 1, the AR starts at 3, the regular MA at 5 and the
  // seasonal MA at 6.
  group("              Regular AR : ", offset + 1, o.p);
  group("             Seasonal AR : ", offset + o.p + 1, o.bp);
  group("              Regular MA : ", offset + o.nar + 1, o.q);
  group("             Seasonal MA : ", offset + o.nar + o.q + 1, o.bq);
  if (lbic) {
    l.clear().a("                     BIC : ").f(10, 4, lkhd.bic);
    amdout(l);
    l.clear().a("                    BIC2 : ").f(10, 4, lkhd.bic2);
    amdout(l);
  }
  amdout("  -----");
}

namespace {

// The differenced (and mean-corrected) series of the search.
struct amdwk_t {
  // Filled by amddif before the first candidate and passed to amdest for each one that needs
  // starting values.
  farr<double, 1, nobsmx> xd{};
  i32 nd = 0;
};
amdwk_t amdwk;

// One candidate: set up, optional Hannan-Rissanen start, exact fit.
void amdid2(const amdmod& m, bool lmean, bool& ok, fvec<double> a, i32& na, i32& nefobs) {
  mdlint();
  bool sok = false;
  mdlset(m.p, m.d, m.q, m.bp, m.bd, m.bq, sok);
  if (!sok) {
    errrec("");
    errrec(" ERROR: Unable to set up ARIMA model for automatic model identification");
    errrec("        procedure for the reason(s) given above.");
    abend();
  }
  // Cleared for each candidate, since the tests below would otherwise take an error left by the
  // previous fit for one of this fit.
  cmdldt.ierr = 0;
  cmdl.lcovok = true;
  ok = true;
  const i32 off = cmdl.ndiff + cmdl.nsdiff;
  nefobs = cmdldt.nspobs - cmdl.nlost;
  if (armamd.hrinitial) {
    i32 ie = 0;
    amdest(amdwk.xd.view(), amdwk.nd, off, lmean, prt(tc_automdl_ach), ie);
    // The candidate is given up before the exact fit, and amdtry then leaves it out of the table;
    // the search itself goes on.
    if (cmdldt.ierr == PSNGXX || ie < 0) {
      amdkey("zero", true);
      outerr("", 0);
      outerr(" NOTE: Estimation error found during automatic model selection procedure");
      outerr("       while estimating inital values for ARIMA model coefficients.");
      outerr("       Try setting hrinitial=no.");
      amdkey("zero", false);
      ok = false;
      return;
    }
    // Other errors from the starting values are dropped, so that only the exact fit decides about
    // the candidate.
    cmdldt.ierr = 0;
    if (prt(tc_automdl_amd)) {
      tblmrk(tc_automdl_amd, true);
      amdprt(off, true, false);
      tblmrk(tc_automdl_amd, false);
    }
    bool lerr = true;
    // lerr comes back true when the starting values can be used, as its assignment to ok shows;
    // false skips the exact fit.
    setmdl(estwk.estprm.view(), lerr, rote.lacces);
    ok = lerr;
  }
  if (ok) {
    // Two kinds of failure are kept apart: a false return ends the run, while an estimation error
    // or missing convergence only rejects this candidate.
    if (!amdrga(a, na, nefobs)) abend();
    if (cmdldt.ierr == 0)
      prlkhd(armadp.ysrs.from(armain.frstsp), adjcmn.adjfac.from(adjcmn.padpos), adjcmn.padmod,
             armalm.fcntyp, armalm.lam, 0, 0, 0);
    ok = cmdldt.ierr == 0 && cmdldt.lconv;
  }
  if (prt(tc_automdl_amd)) {
    tblmrk(tc_automdl_amd, true);
    amdprt(off, ok, true);
    tblmrk(tc_automdl_amd, false);
  }
}

// The fatal message when no candidate of a pass could be estimated.
[[noreturn]] void nochce(const char* kind) {
  // Does not return, so the passes may read slot 1 after their count test without checking that it
  // is filled.
  fline l;
  l.a(" ERROR: Cannot make a choice of ").a(kind).a(" ARMA order due to");
  const char* l2 = "        model estimation errors within the automatic model";
  const char* l3 = "        selection procedure.";
  scrlin("");
  scrlin(l.c_str());
  scrlin(l2);
  scrlin(l3);
  amdkey("zero", true);
  outerr("", 0);
  outerr(l.b, l.n);
  outerr(l2);
  outerr(l3);
  amdkey("zero", false);
  abend();
}

amdmod slot(const amdtbl& t, i32 k) {
  return amdmod{t.p(k), t.d(k), t.q(k), t.bp(k), t.bd(k), t.bq(k)};
}

// The best-five report on one unit.
void best5(i32 u, const amdtbl& t) {
  ublank(u);
  ublank(u);
  uput(u, "  Best Five ARIMA Models");
  ublank(u);
  // Writes five lines however many models were kept. The figure labelled BIC is bic2, the value
  // the table is sorted by.
  for (i32 k = 1; k <= 5; ++k) {
    ftext<pmdsn> dsn;
    i32 len = 0;
    mkmdsn(t.p(k), t.d(k), t.q(k), t.bp(k), t.bd(k), t.bq(k), dsn, len);
    fline l;
    l.a("     Model # ").i(2, k).a(" : ").a(dsn.c, len).t(40).a("(BIC = ");
    l.f(10, 3, t.bic2(k)).a(")");
    uput(u, l);
  }
}

// The tolerances and exact-likelihood switches the search changes.
struct amdsv {
  bool lexars = false, lexmas = false;
  double tol0 = 0.0, nltol0 = 0.0;
  // Tells amdtlb whether the tolerances were changed and so need putting back.
  bool raised = false;
};

// Tolerances and the exact likelihood of the search.
amdsv amdtol() {
  amdsv sv;
  sv.lexars = cmdl.lexars;
  sv.lexmas = cmdl.lexmas;
  sv.tol0 = cmdl.tol;
  sv.nltol0 = cmdl.nltol;
  // Only a tolerance tighter than 0.001 is loosened: 0.00001 becomes 0.001 for the search, while
  // 0.01 stays as the user set it.
  sv.raised = cmdl.tol < 0.001;
  if (sv.raised) {
    cmdl.tol = 0.001;
    cmdl.nltol = 0.001;
    cmdl.nltoln = 0.1;
  }
  cmdl.lexars = true;
  cmdl.lexmas = true;
  // the candidates are quick fits, compared as their one search leaves them
  cmdl.lqkfit = true;
  return sv;
}

// The user's tolerances and switches back.
void amdtlb(const amdsv& sv) {
  cmdl.lexars = sv.lexars;
  cmdl.lexmas = sv.lexmas;
  // Not kept in amdsv: the switch is off after the search, whatever it was before.
  cmdl.lqkfit = false;
  if (sv.raised) {
    cmdl.tol = sv.tol0;
    cmdl.nltol = sv.nltol0;
    // nltoln is recomputed, not restored, at the same ratio of 100 that the search uses: a
    // tolerance of 0.00001 gives 0.001.
    cmdl.nltoln = 100.0 * sv.tol0;
  }
}

// The differenced series of the initial values.
void amddif(fvec<double> trnsrs, i32 d, i32 bd, bool lmean) {
  const i32 n = cmdldt.nspobs;
  // Works on a copy, because amdid still needs the undifferenced series for the regression matrix.
  for (i32 k = 1; k <= n; ++k) amdwk.xd(k) = trnsrs(k);
  amdwk.nd = n;
  if (armamd.maxdiff(1) + armamd.maxdiff(2) > 0) {
    mdlint();
    bool sok = false;
    // Sets up a model of differencing operators alone so that arflt can apply them. This replaces
    // the model in the global records, which each candidate sets up anew.
    mdlset(0, d, 0, 0, bd, 0, sok);
    if (sok)
      arflt(amdwk.nd, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(),
            cmdl.typopr(OPDIFF - 1), cmdl.typopr(OPDIFF) - 1, amdwk.xd.view());
  }
  if (lmean) {
    double mean = 0.0;
    smeadl(amdwk.xd, 1, amdwk.nd, amdwk.nd, mean);
  }
}

// The heading of the search's estimates.
void amdhd() {
  if (!prt(tc_automdl_amd)) return;
  amdkey("automdl.amd.hdr", true);
  amdblk();
  amdblk();
  amdout("  ARIMA Estimates and Likelihood Values for ARMA Order Identification");
  amdblk();
  amdkey("automdl.amd.hdr", false);
}

// The search over the candidates: its table and what each fit needs.
struct amdsrc {
  // These references point to amdid's local table and its caller's variables, so the struct must
  // not outlive that call.
  amdtbl& t;
  fvec<double> a;
  i32& na;
  i32& nefobs;
  bool lmean = false;
  i32 d = 0, bd = 0;
  i32 mo1 = 0, mo2 = 0;
  bool mixed = false;
};

// One candidate fitted; a fit that succeeds enters the table.
void amdtry(amdsrc& s, const amdmod& m, i32& cnt) {
  bool cok = false;
  amdid2(m, s.lmean, cok, s.a, s.na, s.nefobs);
  if (cok) {
    bestmd(m, lkhd.bic2, s.t);
    // Counts successful fits, including those whose BIC2 is too large to enter a full table.
    ++cnt;
  }
}

// Pass 1: the seasonal orders under (3 d 0).
void amdps1(amdsrc& s, i32& P, i32& Q) {
  i32 cnt = 0;
  for (i32 ip = 0; ip <= s.mo2; ++ip)
    for (i32 iq = 0; iq <= s.mo2; ++iq) {
      // Without mixed models, a maximum order of 1 leaves (0,0), (0,1) and (1,0); with them (1,1)
      // is tried as well.
      if (!s.mixed && ip > 0 && iq > 0) continue;
      amdtry(s, amdmod{3, s.d, 0, ip, s.bd, iq}, cnt);
    }
  if (cnt == 0) nochce("seasonal");
  P = s.t.bp(1);
  Q = s.t.bq(1);
  // With a maximum regular order below 3 the (3 d 0) models are not allowed as a result, so they
  // must leave the table. Otherwise they stay and compete with those of pass 2.
  if (s.mo1 < 3) s.t.clear();
}

// Pass 2: the regular orders under the seasonal orders P and Q.
void amdps2(amdsrc& s, i32 P, i32 Q) {
  i32 cnt = 0;
  for (i32 ip = 0; ip <= s.mo1; ++ip)
    for (i32 iq = 0; iq <= s.mo1; ++iq) {
      if (!s.mixed && ip > 0 && iq > 0) continue;
      const amdmod m{ip, s.d, iq, P, s.bd, Q};
      if (mdlmch(m, s.t)) continue;
      amdtry(s, m, cnt);
    }
  if (cnt == 0) nochce("nonseasonal");
}

// Pass 3: the seasonal orders again, under the best regular orders.
void amdps3(amdsrc& s, i32 p1, i32 q1) {
  const amdtbl& t = s.t;
  // Copied before the loop, because amdtry may put another model in slot 1 while the pass is
  // running.
  i32 rp = t.p(1), rq = t.q(1);
  // When the best model has no regular terms and pass 1 chose no seasonal ones, the regular orders
  // of the runner-up are used instead.
  if (rp == 0 && rq == 0 && p1 == 0 && q1 == 0) {
    rp = t.p(2);
    rq = t.q(2);
  }
  // With a maximum seasonal order of 1 and one seasonal difference, no seasonal AR is tried here,
  // leaving (0,0) and (0,1).
  const i32 pmax = (s.mo2 < 2 && s.bd == 1) ? 0 : s.mo2;
  // Not tested afterwards: this pass may add nothing, as the table already holds models from the
  // earlier passes.
  i32 cnt = 0;
  for (i32 ip = 0; ip <= pmax; ++ip)
    for (i32 iq = 0; iq <= s.mo2; ++iq) {
      if (!s.mixed && ip > 0 && iq > 0) continue;
      const amdmod m{rp, s.d, rq, ip, s.bd, iq};
      if (mdlmch(m, t)) continue;
      amdtry(s, m, cnt);
    }
}

// The choice among the table's models: the slot of the one chosen.
i32 amdcho(const amdtbl& t) {
  const double spread = std::fabs(t.bic2(1) - t.bic2(5));
  // The closer the five models lie, the smaller the tolerances. A spread of 0.02 gives sc = 0.25,
  // hence t1 = 0.0025, t2 = 0.000625 and t3 = 0.001875.
  const double sc = spread < 0.003 ? 0.0625 : (spread < 0.03 ? 0.25 : 1.0);
  double t1 = 0.01 * sc, t2 = 0.0025 * sc, t3 = 0.0075 * sc;
  i32 c = 1;
  for (i32 k = 2; k <= 5; ++k) {
    if (!amdpref(k, slot(t, k), t.bic2(k), slot(t, c), t.bic2(c), t1, t2, t3,
                 armamd.balanced))
      continue;
    amdkey("zero", true);
    fline l;
    l.a("  Model ").i(1, k).a(" preferred over Model ").i(1, c);
    amdout(l);
    amdblk();
    amdkey("zero", false);
    c = k;
    // Each switch uses up tolerance by its distance from slot 1, which limits drift down the
    // table. From t1 = 0.01, taking a model 0.001 away leaves 0.009, and then one 0.003 away
    // leaves 0.006.
    const double dx = std::fabs(t.bic2(1) - t.bic2(k));
    t1 -= dx;
    t2 -= dx;
    t3 -= dx;
  }
  // A choice without any ARMA term gives way to the next slot, with no preference rule applied;
  // slot 5 has no successor and stays.
  if (t.p(c) == 0 && t.q(c) == 0 && t.bp(c) == 0 && t.bq(c) == 0 && c < 5) ++c;
  return c;
}

// A final fit that does not converge ends the run.
void amdfcv() {
  fline l;
  // amdid calls this after amdtlb, so the tolerance shown is the user's and not the one of the
  // search.
  l.a("        when convergence tolerence reset to ").e(12, 6, cmdl.tol);
  scrlin("");
  scrlin(" ERROR: Estimation failed to converge for automatically identified model");
  amdkey("zero", true);
  outerr("", 0);
  outerr(" ERROR: Estimation failed to converge for automatically identified model");
  outerr(l.b, l.n);
  outerr("", 0);
  outerr("        Rerun program trying one of the following:");
  outerr("          (1) Allow more iterations (set a larger value of maxiter).");
  outerr("          (2) Try a different model or different modeling options.");
  outerr("", 0);
  outerr(" See Section 5 of the Tavisk Reference Manual for more discussion.");
  amdkey("zero", false);
  abend();
}

// The report: the best five models and the choice.
void amdrpt(const amdtbl& t) {
  if (prt(tc_automdl_b5m)) {
    tblmrk(tc_automdl_b5m, true);
    best5(units.unout, t);
    tblmrk(tc_automdl_b5m, false);
  }
  // The log copy has its own switch and is written even when the table is not printed.
  if (csvllg.svltab(sk_automdl_b5m)) {
    if (rote.lacces) insmrk(units.unlog, sk_automdl_b5m, true, true);
    best5(units.unlog, t);
    if (rote.lacces) insmrk(units.unlog, sk_automdl_b5m, false, true);
  }
  if (prt(tc_automdl_ach)) {
    tblmrk(tc_automdl_ach, true);
    amdblk();
    fline l;
    l.a("  Automatic model choice : ").a(autom.autmdl.c, autom.nautmd);
    amdout(l);
    tblmrk(tc_automdl_ach, false);
  }
}

}  // namespace

void amdid(const amdidq& req) {
  i32 &p = *req.p, &q = *req.q, &bp = *req.bp, &bq = *req.bq;
  const i32 d = req.d, bd = req.bd;
  const fvec<double> trnsrs = req.trnsrs, a = req.a;
  i32 &frstry = *req.frstry, &na = *req.na, &nefobs = *req.nefobs;
  const bool lmean = req.lmean;
  bool& ok = *req.ok;
  amdtbl t;
  t.clear();
  const amdsv sv = amdtol();
  amddif(trnsrs, d, bd, lmean);
  // Built once from the undifferenced series, before the first candidate is fitted.
  amdrgv(trnsrs, frstry);
  amdhd();
  amdsrc s{t, a, na, nefobs};
  s.lmean = lmean;
  s.d = d;
  s.bd = bd;
  s.mo1 = armamd.maxorder(1);
  s.mo2 = armamd.maxorder(2);
  s.mixed = armamd.mixed;
  // Without seasonality passes 1 and 3 are skipped, and pass 2 runs with P and Q at 0.
  const bool seas = cmdl.sp > 1;
  i32 P = 0, Q = 0;
  if (seas) amdps1(s, P, Q);
  amdps2(s, P, Q);
  if (seas) amdps3(s, P, Q);
  const i32 c = amdcho(t);
  p = t.p(c);
  q = t.q(c);
  bp = t.bp(c);
  bq = t.bq(c);
  // The final fit under the user's settings.
  amdtlb(sv);
  // The records still hold the last candidate tried, which need not be the chosen one, so the
  // model is set up and estimated again.
  mdlint();
  mdlset(p, d, q, bp, bd, bq, ok);
  if (!amdrga(a, na, nefobs)) abend();
  if (!cmdldt.lconv) amdfcv();
  // Must come before amdrpt, which prints the designation from autom.
  autom.autmdl = cmdl.mdldsn;
  autom.nautmd = cmdl.dsnlen;
  amdrpt(t);
}

}  // namespace tvka
