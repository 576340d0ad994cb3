/*
 * The three AIC tests pass through one shared helper, which re-estimates the model in the global
 * records without choosing between alternatives, and clrotl strips the automatic outlier columns
 * from that model. The empty bodies leave their reference arguments as the caller set them.
 */
#include "automdl/stubs.h"

#include "regarima/effects.h"
#include "regarima/model.h"
#include "regarima/rgarma.h"
#include "spec/options.h"

namespace tvka {

namespace {

// The estimation an AIC test makes of the model it is given.
void aicest(fvec<double> a, i32& nefobs, i32& na, bool& laicer, bool litr) {
  bool laut = false;
  rgarma(armalg.lestim, armain.mxiter, armain.mxnlit, litr, a, na, nefobs, laut);
  // Only ever raised here: convergence leaves the caller's value, so a true passed in survives.
  if (!cmdldt.lconv) laicer = true;
}

}  // namespace

void idotlr(bool, bool, bool, bool, farr<double, 1, 3>&, double, const idate&, const idate&,
            fvec<double>, i32&, i32&, bool, i32, i32, bool&, fvec<double>, i32, i32, bool, bool&,
            i32, i32, i32, bool, bool) {}

void prothd(const idate&, const idate&, bool, bool, bool, bool, const farr<double, 1, 3>&) {}

void tdaic(fvec<double>, fvec<double> a, i32& nefobs, i32& na, i32, bool& laicer, bool litr, i32,
           i32, i32, i32, bool, i32& nchg, bool) {
  nchg = 0;
  aicest(a, nefobs, na, laicer, litr);
}

void easaic(fvec<double>, fvec<double> a, i32& nefobs, i32& na, i32, bool& laicer, bool litr,
            i32, i32, i32, i32, bool) {
  aicest(a, nefobs, na, laicer, litr);
}

void usraic(fvec<double>, fvec<double> a, i32& nefobs, i32& na, i32, bool& laicer, bool litr,
            i32, i32, i32, i32, bool) {
  aicest(a, nefobs, na, laicer, litr);
}

void amdfct(fvec<const double>, farr<double, 1, 4>&, i32, i32, bool, bool& lok, bool) {
  // mape stays unwritten, so its values mean nothing when lok is false.
  lok = false;
}

void prafce(i32, const farr<double, 1, 4>&, bool, bool) {}

void amidot(fvec<double>, i32&, i32&, fvec<double>, i32&, bool, bool&) {}

void clrotl() {
  // Runs downward because a deletion shifts later columns: with matches at 3 and 4, removing 4
  // first leaves 3 in place.
  for (i32 k = cmdl.nreg; k >= 1; --k)
    if (cmdl.coltyp(k) == PRGTAA || cmdl.coltyp(k) == PRGTAL || cmdl.coltyp(k) == PRGTAT)
      dlrgef(k, armaxy.nrxy, 1);
  cmdl.natotl = 0;
}

}  // namespace tvka
