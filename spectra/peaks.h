// Visually significant peaks of a spectrum at the seasonal and trading-day
// frequencies.
//
// A spectrum (spectra/spectrum.h) is inspected at a few grid points, the
// candidates of a group:
//   group 1  trading day, monthly     points 43, 53              t1, t2
//   group 2  trading day, quarterly   points 6, 12               t1, t2
//   group 3  seasonal, monthly        points 11, 21, 31, 41, 51  s1 .. s5
//   group 4  seasonal, quarterly      point 31                   s1
// The drivers pass the trading-day group as g = 1 for period 12 and 2
// otherwise, the seasonal group as g + 2.  A candidate is a peak when it
// lies above the spectrum's median and above its neighbours w points away
// by a margin measured in stars, a 52nd of the spectrum's range.  The
// dominant-frequency writer also knows point 61 (0.5 cycles): "s6"
// monthly, "s2" quarterly; it is never counted as a peak.
#pragma once

#include "spectra/spectrum.h"
#include "util/base.h"

namespace tvka {

// Summary values of one spectrum, from a copy of its values sorted
// ascending: the median (31st value), the largest and smallest values, one
// star (range / 52) and the peak margin (star * the significance criterion
// in stars).
struct spcsum {
  double median = 0.0;
  double smax = 0.0;
  double smin = 0.0;
  double star = 0.0;
  double limit = 0.0;
};
// The summary values of spec, its peak margin spcsig stars.
void spcstt(const spc61& spec, double spcsig, spcsum& s);

// Number of candidates c of group g with spec(c) > median,
// spec(c) - limit > spec(c - w) and, unless c is 61, spec(c) - limit >
// spec(c + w).
i32 ispeak(const spc61& spec, i32 g, double limit, double median, i32 w);

// Writes on unit (when above 0) one key per candidate of group g,
// "<label>.<cand>: " and the height in stars above the higher neighbour w
// points away ("f6.1" and " +" when the candidate lies above the median,
// "  " otherwise) or "nopeak" when it is not above its neighbours, then
// the verdict "<label>.s.dom: " or "<label>.t.dom: " with the candidate
// chosen, or "no".  The chosen candidate is the highest one above the
// median and its neighbours (ties keep the earlier); its grid point is
// returned, or notset.  A flat spectrum (no star) has no peaks.
i32 smpeak(const spc61& spec, i32 g, double star, double median, i32 w, i32 unit,
           const char* label);

// Writes on unit (when above 0) "<label>.dom: " and the label of the
// dominant candidate among itd (the result of smpeak on the trading-day
// group g) and isf (on the seasonal group g + 2): the higher of the two,
// a tie going to the seasonal one, named only when it is the largest value
// of the spectrum (smax); otherwise "no".
void mxpeak(const spc61& spec, i32 g, i32 itd, i32 isf, double smax, i32 unit, const char* label);

}  // namespace tvka
