// The per-series adjustment driver and the reset of its work arrays.
#pragma once

#include "util/records.h"

namespace tvka {

// Resets the adjustment's series and work records before a run.
void lntint();
// Adjusts the series of the run: the transformation test, a first pass of
// the irregular regression, pass 1, the regARIMA stage, passes 2 to 4, the
// spectra, the composite steps and the peak summary, and writes the timing
// keys "barima:", "earima:", "blnt:" and "elnt:".  lmodel is cleared when
// the run goes on without a model, ladj when the regARIMA stage refuses
// the adjustment (no model chosen for a series with missing values), so
// that the analyses that follow know it.  A period other than 12 or 4 ends the
// run after the regARIMA stage; without a model it is refused.
// The analyses' runs go through it too: the pass state (hiddn.issap,
// hiddn.irev, hiddn.ixreg) says which run this is.  dgnlvl: the diagnostics
// level of the run's keys (0 for the runs of a history).
void lntari(bool& lmodel, bool& ladj, bool lcomp, i32 dgnlvl, bool lgraf);

// The first pass: passes 1 and 2 (and pass 3 when H 1 is asked,
// optxin.keaston 1) on the series without regARIMA effects and without
// forecasts, cut at the irregular-regression span end; keeps the
// irregular-regression factors (lntfac), the H 1 factors, the daily weights,
// the apply flags, the saved model and cxropt.xspnfc, restores the rest,
// and leaves hiddn.ixreg at 3.  lmodel, ladj: the snapshot's flags; unout
// the unit H 1 prints on; lgraf the graphics copies.
void xrgdrv(bool lmodel, bool ladj, i32 unout, bool lgraf);

}  // namespace tvka
