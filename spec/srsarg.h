// The arguments of the series spec that the composite spec takes too (the
// spectrum's and the series type) and the transform spec (trimzero): their
// choices and their readers.
#pragma once

#include "spec/readers.h"

namespace tvka {

// diffspectrum: yes, first differences, no.
inline constexpr dictab<3, 16> dspdif("yes first no");
// spectrumtype: the autoregressive spectrum or the periodogram.
inline constexpr dictab<2, 24> dsptyp("arspec periodogram");
// spectrumseries: four names, then their table names in the same order.
inline constexpr dictab<8, 80> dspsrs(
    "original outlieradjoriginal adjoriginal modoriginal a1 a19 b1 e1");
static_assert(dspsrs.idx("a1") == 5 && dspsrs.idx("e1") == 8,
              "spectrumseries: four names, then their table names in the same order");
// type: a flow or a stock series.
inline constexpr dictab<2, 16> dstype("flow stock");
static_assert(dstype.idx("stock") == 2, "type: the series type codes 1 and 2");
// trimzero: yes, outside the span only, no.
inline constexpr dictab<3, 16> dtrim("yes span no");

// Reads diffspectrum: whether and how the spectrum's series is differenced.
void rdsdif(bool& ok);
// Reads spectrumseries: the series whose spectrum is shown.
void rdspsr(bool& ok);
// Reads spectrumtype: the spectrum estimator.
void rdsptp(bool& ok);
// Reads type: whether the series is a flow or a stock (cmdl.srstyp).
void rdstyp(bool& ok);
// Reads trimzero into ktrim (0 yes, 1 span, 2 no; unchanged when no choice
// was accepted).
void rdtrim(i32& ktrim, bool& ok);

}  // namespace tvka
