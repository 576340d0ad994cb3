// The spectra of an adjusted series and of the regARIMA residuals: the
// drivers that choose the series and segment, estimate, save, test for
// visually significant seasonal and trading-day peaks, warn, report, chart,
// write the diagnostics keys and list the series with peaks for the peak
// summary (spectra/spcsav.h).
//
// Where they are called from:
//  - spcdrv: the per-series adjustment driver (lntari), after the last
//    pass, and again after the indirect adjustment of a composite
//    (composite state 4); savpk follows it when rho.lsvpk is set.
//  - spcrsd: the regARIMA stage, once the model is estimated, with the
//    model residuals and table code tc_check_spr.
#pragma once

#include "records/codes.h"
#include "spectra/spectrum.h"
#include "util/base.h"
#include "util/convert.h"
#include "util/farr.h"

namespace tvka {

// The spectra of an adjustment (kmode the working mode, icmpst the
// composite state, kpritd the prior trading-day state, nper the period,
// lsa the Lunet adjustment ran, kadtyp the adjustment type, lgraf graphics
// mode, lmodel a regARIMA model was estimated): the original series (the
// version rho.spcsrs names; not in the indirect pass, state 4 and above),
// and after a seasonal adjustment (type sa) the adjusted series E2 and the
// modified irregular E3, from rho.spcbeg to the end of the span.  Decides
// the differencing order once for the series (rho.spcdif, lntmsc.spcdif).
// A series that cannot be logged, a segment with no variation or too few
// observations, and a spectrum with no value in decibels are reported and
// that spectrum is skipped.  In a hidden pass nothing is printed or saved.
void spcdrv(i32 kmode, i32 icmpst, i32 kpritd, i32 nper, bool lsa, i32 kadtyp, bool lgraf,
            bool lmodel);

// The wording that names the version of the original series analysed
// (code rho.spcsrs 0..3), with its leading blank: the lower-case text into
// text (len characters); with cap the capitalised one instead, and ncap,
// the length of its name part where chart titles split it (0 without cap).
void mkspst(i32 code, ftext<40>& text, i32& len, i32& ncap, bool cap);

// The spectrum of the regARIMA residuals rsd(1..nres), the first dated
// rsdbeg, from rho.spcbeg (or the first residual when that is later) to
// the last: saved under table tbl, tested for peaks, with a warning, a
// report and a chart when the table is printed; keys with idgnlv above 0.
// Only periods 12 and 4 are analysed.
void spcrsd(fvec<const double> rsd, i32 nres, const idate& rsdbeg, i32 period,
            const idate& endspn, i32 tbl, i32 idgnlv, bool lgraf);

// Shared by the two drivers.
//
// Estimates the spectrum of x(first..last) with the estimator rho.spctyp
// names and the options of rho; returns whether it exists.  A spectrum
// that cannot be estimated, and an AR order cut to what the segment
// allows, are reported with a note naming the series (name, with its
// leading blank).
bool spcest(const spcsrs& x, spc61& spec, const spc61& frq, i32 first, i32 last, i32 period,
            const char* name);
// The unit the peak keys go to: the diagnostics file while it can be
// written, else 0.
i32 spcdgu();
// Writes the chart of spectrum s (kind 20 with the trading-day columns,
// 21 without) under the two title lines, on the vertical scale of s and
// s2 (pass s twice for its own), with the accessible-output markers of
// table tbl; the frequency axis steps 120/period points a cycle.
void spcplt(const spc61& s, const spc61& s2, const char* t1, i32 n1, const char* t2, i32 n2,
            i32 kind, i32 period, i32 tbl);

}  // namespace tvka
