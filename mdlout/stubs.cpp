/*
 * Lets callers link against the report, diagnostic and test routines while the model records stay
 * untouched. The bodies are empty but for two: prtmtx writes one line to the main output, and
 * chitst sets its status.
 */
#include "mdlout/stubs.h"

#include "util/fio.h"
#include "util/records.h"

namespace tvka {

void prtmtx(const idate&, i32, fvec<const double>, i32, i32, fvec<const char>, fvec<const i32>,
            i32) {
  uput(units.unout, " NOTE: The regression matrix is not printed by this version of the program.");
}

void savmtx(i32, const idate&, i32, fvec<const double>, i32, i32, fvec<const char>,
            fvec<const i32>, i32) {}

// lsrun is a reference left as the caller set it, so it needs a value before the call; the same
// goes for nlag and lhdr below.
void prtmdl(bool, i32, bool, i32, bool, bool, i32, i32, i32, i32&, i32, i32, i32) {}
void armacr() {}
void svamcm() {}
void prtrts(bool, bool) {}
void prtdwr() {}
void prtopt(bool, i32, i32) {}
void prtmsp(const idate&, const idate&, i32, bool) {}
void svfnrg(const char*, i32, fvec<const char>, fvec<const i32>, i32, i32) {}
void savmdl(const idate&, i32, bool) {}
void idmdl(const farr<i32, 1, 6>&, i32, i32, i32, bool) {}
void prtacf(i32, i32, fvec<const double>, i32, i32&, bool, bool, i32, i32) {}
void acfdgn(i32, fvec<const double>, i32, i32&, i32, bool) {}
void pracf2(i32, fvec<const double>, i32, i32&, bool) {}
void hist(fvec<const double>, const idate&, i32, i32, i32, i32) {}
void nrmtst(fvec<const double>, i32, bool, bool, bool) {}
// Since chi and p are not written, a caller must not read them afterwards unless it set them
// first.
void chitst(const xpxarr&, i32, i32, double&, double&, const rgiarr&, bool, i32& status) {
  status = 1;
}
void prtchi(bool, bool&, i32, bool, i32, const char*, i32, i32, i32, double, double) {}
void cmpchi(const xpxarr&, const rgiarr&, bool, bool, bool&, i32, bool) {}
void cormtx(const xpxarr&, const rgiarr&) {}
void svrgcm(i32, const xpxarr&, const rgiarr&) {}

}  // namespace tvka
