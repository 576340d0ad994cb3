/*
 * Provides the small steps that the automatic modelling routines have in common: writing report
 * lines, rebuilding the regression matrix, preparing prior factors and estimating with an error
 * check. Most of them pass settings from the global records to lower-level routines and leave
 * their results there. Estimation uses the matrix in those records, so amdrgv has to run before
 * amdrga or amdchk when the series or the regressors change.
 */
#include "automdl/amdutl.h"

#include "io/log.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgarma.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

void amdkey(const char* key, bool begin) {
  if (rote.lacces) insacd(units.unout, key, begin);
}

void amdout(const char* text) { uput(units.unout, text); }
void amdout(fline& l) { uput(units.unout, l); }
void amdblk() { ublank(units.unout); }

void amdmdl(fline& l, i32 p, i32 d, i32 q, i32 bp, i32 bd, i32 bq) {
  l.a("  ");
  l.a(" (").i(2, p).a(",").i(2, d).a(",").i(2, q).a(")");
  l.a(" (").i(2, bp).a(",").i(2, bd).a(",").i(2, bq).a(")");
}

void amdrgv(fvec<const double> y, i32& frstry) {
  regvar({y, fctcmn.nobsfc, armain.nfcxcl, fctcmn.nfcst, 0, true, armalg.leastm}, frstry);
}
void amdrgv(fvec<const double> y) {
  i32 fp = 0;
  amdrgv(y, fp);
}

void length_of_period_factors(fvec<double> lpf, fvec<bool> rgm, i32 n, bool llom) {
  // The defaults cover the whole of both views, so entries beyond n are defined too.
  for (i32 i = lpf.lo; i <= lpf.hi; ++i) lpf(i) = 1.0;
  for (i32 i = rgm.lo; i <= rgm.hi; ++i) rgm(i) = true;
  if (n <= 0) return;
  if (cpktd.tdrgm && cpktd.rgmtyp % 2 != 0)
    gtrgpt(adjcmn.bgadj, cpktd.rgmdat, cpktd.rgmtyp, rgm, n);
  td7var(adjcmn.bgadj, cmdl.sp, n, 1, 1, llom, false, true, lpf, rgm);
}

void copy_prior_factors(i32 n) {
  for (i32 i = 1; i <= n; ++i) {
    // Factor 1 goes to position padoff itself: with padoff 13, factor 3 lands at 15. Positions
    // outside the array are skipped.
    const i32 p = adjcmn.padoff + i - 1;
    if (p >= 1 && p <= nobsmx) inpt1.prifac(p) = adjcmn.adjfac(i);
  }
}

bool amdrga(fvec<double> a, i32& na, i32& nefobs) {
  return rgarma(armalg.lestim, armain.mxiter, armain.mxnlit, false, a, na, nefobs, true);
}

void amdnce(const char* proc) {
  errrec("");
  errrec(" ERROR: Estimation failed to converge during the automatic model");
  fline l;
  l.a("        ").a(proc).a(" procedure.");
  errrec(l.b, l.n);
}

void amdncv(const char* mkey) {
  amdnce("identification");
  amdkey(mkey, true);
  amdblk();
  amdout(" ERROR: Estimation failed to converge during the automatic model");
  amdout("        identification procedure.");
  amdkey(mkey, false);
}

void amdchk(fvec<double> a, i32& na, i32& nefobs) {
  const bool ok = amdrga(a, na, nefobs);
  // Called before either test so that the estimation errors are printed even when the run then
  // ends.
  prterr(nefobs, true);
  if (!cmdldt.lconv) {
    amdncv("zero");
    abend();
  }
  if (!ok) abend();
}

void snapm() {
  bool t = true, f1 = false, f2 = false;
  ssprep(t, f1, f2);
}

bool anyaic() {
  // The user-regressor test counts only if there are user regressors; the other two need just
  // their switch.
  return aictst.itdaic > 0 || aictst.laices || (aictst.laicus && usrreg.nusr > 0);
}

}  // namespace tvka
