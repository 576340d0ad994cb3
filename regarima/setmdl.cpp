// setmdl: the free coefficients of the model and the root checks of its
// starting values.
#include <cmath>

#include "io/log.h"
#include "regarima/oprs.h"
#include "regarima/roots.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The lines of one message, each written after the first preceded by the
// factor's title where the line asks for it.
struct msgblk {
  fline l[3];
  i32 n = 0;
};

// Writes the block with an empty line before and after it to the screen,
// the main output or the error file (none when unit <= 0), through msgrec:
// the error file gets its section heading first, the main output its
// "zero" markers.
void putblk(i32 unit, const msgblk& m, bool lacces) {
  if (unit <= 0) return;
  const bool marks = lacces && unit == units.unout;
  if (marks) insacd(unit, "zero", true);
  msgrec(unit, "", 0);
  for (i32 k = 0; k < m.n; ++k) msgrec(unit, m.l[k], false);
  msgrec(unit, "", 0, false);
  if (marks) insacd(unit, "zero", false);
}

// The three-line message that the polynomial of factor ttl is what
// (noninvertible, nonstationary) with its initial parameters: head
// (" ERROR: ", " WARNING: ") and the title, then the lines l1 and l2.
msgblk badini(const char* head, const char* ttl, i32 tlen, const char* what, const char* l1,
              const char* l2) {
  msgblk b;
  b.l[0].a(head).a(ttl, tlen).a(" polynomial with initial parameters is ").a(what);
  b.l[1].a(l1);
  b.l[2].a(l2);
  b.n = 3;
  return b;
}

// The error that factor ttl's polynomial with initial parameters is
// noninvertible, with roots where ("inside the", "on the") the unit circle.
msgblk noninv(const char* ttl, i32 tlen, const char* where) {
  fline l1;
  l1.a("        with root(s) ").a(where).a(" unit circle. RESPECIFY model with");
  return badini(" ERROR: ", ttl, tlen, "noninvertible", l1.c_str(),
                "        different initial parameters.");
}

void rtstbl(const char* ttl, i32 tlen, i32 m, const rtarr& rr, const rtarr& ri, const rtarr& rm,
            const rtarr& rf, bool lacces) {
  if (units.unout <= 0) return;
  if (lacces) insacd(units.unout, "setmdl.rts", true);
  prtrts(units.unout, ttl, tlen, m, rr, ri, rm, rf, true);
  if (lacces) insacd(units.unout, "setmdl.rts", false);
}

}  // namespace

void setmdl(fvec<double> parm, bool& lerr, bool lacces) {
  const bool lrep = lerr;  // report a failure by returning instead of stopping
  bool failed = false;
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  farr<i32, 1, parima> pos{};
  cmdl.nestpm = 0;
  for (i32 k = 1; k <= ncoef; ++k) {
    if (cmdl.oprfix(k)) continue;
    ++cmdl.nestpm;
    parm(cmdl.nestpm) = cmdldt.oprcof(k);
    pos(k) = cmdl.nestpm;
  }
  const i32 scr = lrep ? 0 : cstdio.unscr;
  const i32 out = lrep ? 0 : units.unout;

  for (i32 f = cmdl.typopr(2); f <= cmdl.typopr(3) - 1; ++f) {
    i32 m = 0;
    bool allout = true;
    rtarr rr{}, ri{}, rm{}, rf{};
    fctrts(f, m, allout, rr, ri, rm, rf);
    ftext<pmtl> ttl;
    i32 tlen = 0;
    getstr(cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl, f, ttl, tlen);
    bool allfx = true;
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k) allfx = allfx && cmdl.oprfix(k);
    bool table = false;
    if (!allout) {
      const msgblk b = noninv(ttl.data(), tlen, "inside the");
      putblk(scr, b, false);
      putblk(units.unerr, b, false);
      failed = table = true;
    }
    bool oncirc = false, near = false;
    for (i32 i = 1; i <= m; ++i) {
      oncirc = oncirc || dpeq(rm(i), 1.0);
      near = near || rm(i) <= 1.06;
    }
    if (csetmd.lfrst) {
      if (oncirc && !allfx) {
        const msgblk b = noninv(ttl.data(), tlen, "on the");
        putblk(scr, b, false);
        putblk(units.unerr, b, false);
        putblk(out, b, lacces);
        failed = table = true;
      }
    } else if (near && !allfx) {
      // Shrink a factor close to the unit circle towards invertibility.
      for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k) {
        if (cmdl.oprfix(k)) continue;
        cmdldt.oprcof(k) *= std::pow(0.9, cmdl.oprlag(k));
        parm(pos(k)) = cmdldt.oprcof(k);
      }
    }
    if (table && !lrep) rtstbl(ttl.data(), tlen, m, rr, ri, rm, rf, lacces);
  }

  for (i32 f = cmdl.typopr(1); f <= cmdl.typopr(2) - 1; ++f) {
    i32 m = 0;
    bool allout = true;
    rtarr rr{}, ri{}, rm{}, rf{};
    fctrts(f, m, allout, rr, ri, rm, rf);
    bool oncirc = false;
    for (i32 i = 1; i <= m; ++i) oncirc = oncirc || dpeq(rm(i), 1.0);
    if (allout && !oncirc) continue;
    ftext<pmtl> ttl;
    i32 tlen = 0;
    getstr(cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl, f, ttl, tlen);
    msgblk b;
    if (!cmdl.lexar) {
      b = badini(" WARNING: ", ttl.data(), tlen, "nonstationary",
                 "          with root(s) on or inside the unit circle.  RESPECIFY the model",
                 "          with different initial parameters.");
      putblk(lrep ? 0 : scrwrn(), b, false);
    } else {
      b = badini(" ERROR: ", ttl.data(), tlen, "nonstationary",
                 "          with root(s) on or inside the unit circle.  RESPECIFY the",
                 "          model with different initial parameters.");
      putblk(scr, b, false);
      failed = true;
    }
    putblk(units.unerr, b, false);
    putblk(out, b, lacces);
    if (!lrep) rtstbl(ttl.data(), tlen, m, rr, ri, rm, rf, lacces);
  }

  csetmd.lfrst = false;
  if (!failed) return;
  if (!lrep) abend();
  lerr = false;
}

}  // namespace tvka
