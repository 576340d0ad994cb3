#include "stability/ssmdl.h"

#include "regarima/effects.h"
#include "regarima/model.h"
#include "run/snaps.h"
#include "spec/editor.h"
#include "spec/options.h"
#include "util/errors.h"

namespace tvka {

i32 ssgrp(i32 t) {
  if ((t >= 4 && t <= 9) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) || (t >= 41 && t <= 43))
    return 1;
  if (t == 10 || t == 11 || t == 12 || t == 29) return 2;
  if (t == 18 || t == 27 || t == 38) return 3;
  if (t == 13 || t == 14 || t == 15 || t == 16 || t == 17 || t == 39 || t == 40) return 4;
  return 0;
}

namespace {

// Whether date a lies after date b.
bool later(const idate& a, const idate& b) {
  return a(1) > b(1) || (a(1) == b(1) && a(2) > b(2));
}

// Whether every column of group g (1 trading day, 2 holiday) is fixed,
// and whether there is one.
bool allfix(i32 g, bool& any) {
  any = false;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    if (ssgrp(cmdl.coltyp(i)) != g) continue;
    any = true;
    if (!cmdl.colfix(i)) return false;
  }
  return any;
}

void addfx(i32 code) {
  for (i32 k = 1; k <= sspinp.nssfxx; ++k)
    if (sspinp.ssfxxr(k) == code) return;
  if (sspinp.nssfxx < 4) sspinp.ssfxxr(++sspinp.nssfxx) = code;
}

// Marks the columns of the groups chosen fixed and the fixed state.
void rvfixd(bool ftd, bool fhol, bool fotl, bool fusr) {
  bool all = cmdl.nreg > 0;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    const i32 g = ssgrp(cmdl.coltyp(i));
    if ((g == 1 && ftd) || (g == 2 && fhol) || (g == 3 && fusr) || (g == 4 && fotl))
      cmdl.colfix(i) = true;
    if (!cmdl.colfix(i)) all = false;
  }
  if (cmdl.regfxs == 0 || cmdl.regfxs == 1) cmdl.regfxs = 2;
  if (all && cmdl.regfxs == 2) cmdl.regfxs = 3;
  if (!cmdl.lfxreg) cmdl.lfxreg = usrreg.nusr > 0;
}

}  // namespace

void ssmdl(i32, i32, bool ftd, bool fhol, bool fotl, bool fusr, bool& ok) {
  ok = true;
  // 1. No automatic model selection in the spans.
  armamx.lautox = false;
  armamd.lautom = false;
  armamd.lidiff = false;
  // 2. The regressor groups held fixed.
  bool any = false;
  if (cmdl.nreg == 0) {
    sspinp.nssfxx = 0;
  } else if (sspinp.nssfx == 0) {
    const bool tdall = allfix(1, any);
    const bool holall = allfix(2, any);
    const bool full = cmdl.regfxs == 3;
    if (sspcmn.itdss == 1 && (full || (cmdl.regfxs == 2 && tdall))) {
      sspcmn.itdss = -1;
      if (sspinp.ssfix != 1) addfx(1);
    }
    if (sspcmn.iholss == 1 && (full || (cmdl.regfxs == 2 && holall))) {
      sspcmn.iholss = -1;
      if (sspinp.ssfix != 1) addfx(2);
    }
  } else {
    rvfixd(ftd, fhol, fotl, fusr);
    if (ftd && sspcmn.itdss == 1) sspcmn.itdss = -1;
    if (fhol && sspcmn.iholss == 1) sspcmn.iholss = -1;
  }
  // 3. No automatic outlier search unless outlier=yes.
  if (sspinp.ssotl < 2) {
    armalg.ltstao = false;
    armalg.ltstls = false;
    armalg.ltsttc = false;
  }
  // 5c. The automatically identified outliers: kept as user outliers, or
  // taken out of the model.
  bool changed = false;
  for (i32 i = cmdl.nreg; i >= 1; --i) {
    const i32 t = cmdl.coltyp(i);
    if (t != PRGTAA && t != PRGTAL && t != PRGTAT) continue;
    changed = true;
    if (sspinp.ssotl == 1)
      cmdl.coltyp(i) = t == PRGTAA ? PRGTAO : (t == PRGTAL ? PRGTLS : PRGTTC);
    else
      dlrgef(i, 0, 1);
  }
  if (changed) cmdl.natotl = 0;
  // 7. A model span narrower than the series holds the model fixed.
  if (sspinp.ssfix != 1 && armalg.lmodel &&
      (later(armain.begmdl, cmdldt.begspn) || later(armaxy.endspn, armain.endmdl))) {
    sspinp.ssfix = 1;
    writln("NOTE: Since a model span is used, model parameters will be held fixed.", scrwrn(),
           units.unerr, true);
  }
  // 8. fixmdl=yes: every coefficient at its estimate, fixed.
  if (sspinp.ssfix == 1) {
    for (i32 k = 1; k <= parima; ++k) cmdl.oprfix(k) = true;
    for (i32 i = 1; i <= cmdl.nreg; ++i) cmdl.colfix(i) = true;
    if (cmdl.regfxs <= 3) cmdl.regfxs = 3;
    cmdl.lfxreg = usrreg.nusr > 0;
  }
  // 9. Every span starts from the model so adapted.
  if (sspinp.ssfix == 1 || changed) {
    const auto cof = ssprp.oprcof;
    bool lm = true, la = false, l3 = false;
    ssprep(lm, la, l3);
    if (sspinp.ssfix != 1) ssprp.oprcof = cof;
  }
}

}  // namespace tvka
