/*
 * Turns a variant number or an Easter window into titled regression columns and appends them to
 * the model through adrgef. Easter returns after its one column; trading day first settles a base
 * title and three type codes, then the regime date and kind decide which groups form() writes.
 */
#include "automdl/addaic.h"

#include "regarima/effects.h"
#include "util/ffmt.h"

namespace tvka {

namespace {

const char* const wkd[6] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// One form of the group: columns with the suffix sfx, codes base.
void form(const fline& grp, bool lone, const char* sfx, i32 code) {
  fline g = grp;
  if (lone) {
    fline c;
    c.a("Weekday").a(sfx);
    adrgef(dnotst, c.b, c.len(), g.b, g.len(), code, false, false);
    return;
  }
  for (const char* d : wkd) {
    fline c;
    c.a(d).a(sfx);
    adrgef(dnotst, c.b, c.len(), g.b, g.len(), code, false, false);
  }
}

}  // namespace

void addaic(i32 stkday, const idate& rgmdat, i32 rgmkind, i32 iwin, i32 sp, i32 variant,
            bool leastr, i32 eastkd) {
  if (leastr) {
    fline t;
    // The window arrives with the kind already added, so it is taken off here: iwin 9 with eastkd
    // 1 gives StatCanEaster[8].
    t.a(eastkd > 0 ? "StatCanEaster[" : "Easter[").i0(iwin - eastkd).a("]");
    adrgef(dnotst, t.b, t.len(), t.b, t.len(), eastkd > 0 ? 29 : 10, false, false);
    return;
  }
  if (variant < 1 || variant > 5) return;
  const bool lone = variant == 4 || variant == 5;
  const bool lstk = variant == 3;
  fline base;
  if (lstk)
    base.a("Stock Trading Day[").i0(stkday).a("]");
  else
    base.a("Trading Day");
  const i32 c0 = lstk ? 8 : (lone ? 41 : 4);
  const i32 cb = lstk ? 25 : (lone ? 42 : 21);
  const i32 cf = lstk ? 36 : (lone ? 43 : 32);
  const bool ldate = rgmdat(1) != notset;
  char dt[16];
  i32 nd = 0;
  if (ldate) wrtdat(rgmdat, sp, dt, 16, nd);
  // Kind 0 with a date adds two groups, this one and the change group below: variant 1 gets code
  // 4, then 21.
  if (rgmkind == 0) {
    fline g = base;
    if (ldate) g.a(" (after ").a(dt, nd).a(")");
    form(g, lone, "", c0);
  }
  // A nonzero kind without a date leaves here with nothing added.
  if (!ldate) return;
  fline g = base;
  if (rgmkind < 0) {
    g.a(" (starting ").a(dt, nd).a(")");
    form(g, lone, " II", cf);
  } else if (rgmkind == 0) {
    g.a(" (change for before ").a(dt, nd).a(")");
    form(g, lone, " I", cb);
  } else {
    g.a(" (before ").a(dt, nd).a(")");
    form(g, lone, " I", cb);
  }
}

}  // namespace tvka
