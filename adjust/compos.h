// The composite adjustment: the accumulation of the adjusted components
// into the composite accumulators (agr2; the accumulators and their other
// routines are in store/agr.h), the indirect
// adjustment of the composite total from them (agr3), the comparison of
// the direct and indirect adjustments (agr2, aggmea), and the printers of
// the E and F tables under their direct or indirect table code (prtagr,
// pragr2).
#pragma once

#include "records/adjust.h"
#include "records/spec.h"
#include "util/farr.h"

namespace tvka {

// The table code of a table of pass 4 in composite state `state`: the
// indirect code in state 4, none (0) above 4, the direct code otherwise.
i32 agrcod(i32 state, i32 cdir, i32 cind);

// A table of pass 4 under its direct or indirect code: printed over
// first .. last and saved over first .. last extended to xfirst with
// appended backcasts and to xlast with appended forecasts; itbl, ivar and
// ntype its layout, state the composite state, cdir and cind its direct and
// indirect codes (cdirp and cindp those of its percent form), dvec the
// printer's yearly values.
struct agrtab {
  i32 first = 0, last = 0, xfirst = 0, xlast = 0;
  i32 itbl = 0, ivar = 1, ntype = 1;
  i32 state = 0, cdir = 0, cind = 0, cdirp = 0, cindp = 0;
  fvec<const double> dvec{};
};

// Prints x under the code agrcod gives when its print flag is set, and
// saves it when its save flag is set; with lgraf also the copy for the
// graphics directory.
void prtagr(const srs840& x, const agrtab& a, bool lgraf);
// The same for a level table and its percent form (cdirp, cindp): printed
// under the level code when either print flag is set; the percent code is
// saved with the values times 100 unless the mode is additive; the
// graphics copy is of the level table.
void pragr2(const srs840& x, const agrtab& a, bool lgraf);

// Adds an adjusted component into the accumulators, or (state 4) compares
// the composite's direct and indirect adjustments.
void agr2(i32 issap, i32 irev, bool lsvpk, const idat& begspn);
// The indirect adjustment of the composite total (state 3 to 4).
void agr3(bool lgraf, const idat& begspn);
// The roughness measures of x against the reference y over first .. last:
// R1, the mean square (and its root) of the period-to-period differences of
// x; R2, the mean square (and its root) of the deviations of x / y (x - y
// in the additive mode 1) from their mean.
void aggmea(const srs840& x, const srs840& y, double& r1ms, double& r1rms, double& r2ms,
            double& r2rms, i32 first, i32 last, i32 mode);

}  // namespace tvka
