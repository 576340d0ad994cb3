// The daily weights of the irregular-regression trading day and the
// reweighting of negative weights.
#include <initializer_list>
#include <utility>
#include "io/log.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/lists.h"
#include "util/vecs.h"
#include "xreg/lntreg.h"

namespace tvka {

namespace {

// The marker of the reweighting note under the key of table code, begin
// or end, with accessible output.
void negmrk(i32 code, bool begin) {
  if (!rote.lacces) return;
  ftext<80> key;
  i32 nk = 0;
  getmrk(code, false, key, nk);
  fline k;
  k.a(key.c, nk).a(".negtd");
  insacd(units.unout, k.c_str(), begin);
}

// Writes the seven current daily weights on one line under the given key; xrdlwt calls it before
// and again after reweighting, with different keys.
void wtkey(const char* key) {
  fline v;
  for (i32 d = 1; d <= 7; ++d) {
    if (d > 1) v.x(1);
    v.fk(15, 7, cxropt.dlywt(d));
  }
  dgnkey(key, v.c_str());
}

}  // namespace

// Turns the trading day coefficients into seven daily weights in cxropt.dlywt, Monday first. When
// reweighting is on and a free weight is negative, it also changes the coefficients in cmdldt.b to
// match the new weights. The print switches affect only the note at the end, not these changes.
void xrdlwt(i32 kmode, i32 kiter, bool ldiag) {
  auto& w = cxropt.dlywt;
  const bool ladd = kmode == mdadd;
  const i32 g = fndgrp("Trading Day", 11);
  if (g == 0) {
    // The first weight alone marks that there are no daily weights; the stock trading day check
    // below does not fill any.
    w(1) = dnotst;
    if (kmode != mdmult || cmdl.ngrptl < 1) return;
    const i32 gs = strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrptl, "Stock Trading Day", 17);
    if (gs == 0) return;
    for (i32 j = cmdl.grpcol(gs - 1); j < cmdl.grpcol(gs); ++j) {
      const double b = cmdldt.b(j);
      // The factor for a coefficient b is 1 + b, so b at or below -1 gives a factor that is not
      // positive. dpeq also catches a b within rounding of -1.
      if (b < -1.0 || dpeq(b, -1.0)) {
        if (rote.lacces) insacd(units.unout, "zero", true);
        erroln("ERROR: At least one of the stock trading day regression coefficient", true);
        erroln("       estimates from the irregular regression model produce");
        erroln("       nonpositive trading day factors for multiplicative seasonal");
        erroln("       adjustments.");
        erroln("       Use the regression spec to estimate the stock trading day effect.",
              true);
        if (rote.lacces) insacd(units.unout, "zero", false);
        abend();
      }
    }
    return;
  }
  // grpcol holds the first column of each group, so the entry after a group's own, less 1, is its
  // last column.
  const i32 f = cmdl.grpcol(g - 1), l = cmdl.grpcol(g) - 1;
  const i32 nc = l - f + 1;
  for (i32 d = 1; d <= 7; ++d) w(d) = dnotst;
  // A day without effect weighs 0 in additive mode and 1 otherwise.
  const double one = ladd ? 0.0 : 1.0;
  if (nc == 1) {
    const double b = cmdldt.b(f);
    for (i32 d = 1; d <= 5; ++d) w(d) = one + b;
    // The weekend takes -2.5 times the weekday coefficient so that the week's effects cancel: b =
    // 0.02 gives five weights of 1.02 and two of 0.95, which sum to 7.
    w(6) = w(7) = one - 2.5 * b;
  } else {
    double s = 0.0;
    for (i32 d = 1; d <= nc && d <= 6; ++d) {
      w(d) = one + cmdldt.b(f + d - 1);
      s += cmdldt.b(f + d - 1);
    }
    // Sunday has no column; its effect is minus the sum of the others.
    w(7) = one - s;
  }
  if (kiter == 3 && ldiag) wtkey("lnttdwt");
  if (!lxropt.reweit) return;
  // Reweighting.  A six-column group: each day's weight with its own
  // column's fixed flag, Sunday free.  A one-column group: all seven days
  // scanned, each with the one column's flag, and the free weights rescaled
  // so that the week sums to 7; the weekday and weekend weights stay
  // consistent with one coefficient.
  bool need = false;
  double fsum = 0.0, xsum = 0.0;
  farr<bool, 1, 7> fixd{};
  for (i32 d = 1; d <= 7; ++d) {
    if (nc == 1)
      fixd(d) = clntrg.xcolfx(f) || cmdl.colfix(f);
    else
      fixd(d) = d <= 6 && (clntrg.xcolfx(f + d - 1) || cmdl.colfix(f + d - 1));
    if (nc != 1 && d > 6) fixd(d) = false;
  }
  // Negative free weights become 0 and the remaining free ones are totalled in fsum. For example,
  // with nothing fixed, weights of -0.2, 1.4 and five of 1.16 leave fsum = 7.2, and the scale
  // below is 7 / 7.2.
  for (i32 d = 1; d <= 7; ++d) {
    if (w(d) < 0.0) {
      if (!fixd(d)) {
        w(d) = 0.0;
        need = true;
      }
    } else if (fixd(d)) {
      xsum += w(d);
    } else {
      fsum += w(d);
    }
  }
  if (!need) return;
  // The scale below divides by fsum, so at least one free weight must be above zero.
  if (fsum <= 0.0) {
    if (rote.lacces) insacd(units.unout, "zero", true);
    erroln("ERROR: Cannot generate factor necessary to reweight trading day", true);
    erroln("       daily weights - none of the unfixed daily weights are greater");
    erroln("      than zero.");
    if (rote.lacces) insacd(units.unout, "zero", false);
    abend();
  }
  const double r = (7.0 - xsum) / fsum;
  for (i32 d = 1; d <= 7; ++d)
    if (!fixd(d) && w(d) > 0.0) w(d) *= r;
  if (nc == 1) {
    // With b = 0.5 the weights are 1.5 and -0.25; the weekend goes to 0, the weekdays are scaled
    // by 7 / 7.5 to 1.4, and b becomes 0.4. The weekend rule still holds, as 1 - 2.5 * 0.4 = 0.
    cmdldt.b(f) = w(1) - 1.0;
  } else {
    // Fixed columns keep their coefficient exactly.
    for (i32 d = 1; d <= nc && d <= 6; ++d)
      if (!fixd(d)) cmdldt.b(f + d - 1) = w(d) - 1.0;
  }
  if (kiter == 3 && ldiag) wtkey("lnttdwt2");
  // Iteration 2 selects the table code tc_lntregression_b15 itself and iteration 3 the code after
  // it.
  const i32 code = kiter + (tc_lntregression_b15 - 2);
  if (!ctbllg.prttab(code) || hiddn.lhiddn) return;
  const char* L = kiter == 2 ? "B" : "C";
  const char* W = kiter == 2 ? "preliminary" : "final";
  auto two = [](const char* s, bool blank = false) {
    writln(s, units.unout, units.unerr, blank);
  };
  negmrk(code, true);
  fline m;
  two("NOTE: At least one of the parameter estimates above yields a negative", true);
  m.a("      daily weight for the ").a(L).a(" 16 table.  The reweighting done to avoid");
  two(m.c_str());
  m.clear().a("      negative daily weights in Table ").a(L).a(" 16 produced the following");
  two(m.c_str());
  m.clear().a("      parameter estimates, which were used to obtain the ").a(W);
  two(m.c_str());
  m.clear().a("      trading day factors of ").a(L).a(" 16:");
  two(m.c_str());
  if (nc == 1) {
    two("       Weekday     Weekend(**)");
    m.clear().x(2).x(3).f(8, 4, cmdldt.b(f)).x(3).f(8, 4, w(7) - 1.0);
  } else {
    two("        Mon      Tue      Wed     Thur      Fri      Sat     Sun(*)");
    m.clear().x(2);
    for (i32 d = 1; d <= 6; ++d) m.f(9, 4, d <= nc ? cmdldt.b(f + d - 1) : 0.0);
    // Sunday's estimate is derived from its weight, as it has no coefficient of its own.
    m.f(9, 4, w(7) - 1.0);
  }
  two(m.c_str());
  negmrk(code, false);
}

}  // namespace tvka
