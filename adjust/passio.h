// Helpers the passes share: printing and saving a table by its flags, the
// neutral value of the working mode, and a few series loops that every
// pass repeats.  Internal to the adjustment.
#pragma once

#include "filters/srsops.h"
#include "records/adjust.h"
#include "util/farr.h"

namespace tvka {

// The neutral value of a factor in the working mode: 0 additive, 1
// otherwise.
double neutrl();

// The positions of the adjustment in the year-aligned arrays (the first
// backcast, the first and last observation, the last forecast) and its
// period.
struct pspan {
  i32 p1 = 0, pf = 0, pl = 0, pe = 0, np = 0;
};
// The positions and the period as foscmn and optxin hold them now.
pspan passpn();

// The position p, or the last of the series arrays when p lies past it.
inline i32 lastps(i32 p) { return p > nobsmx ? nobsmx : p; }

// y(t) = x(t) for t = first .. last.
void cpsrs(sref y, sref x, i32 first, i32 last);
// x(t) = v for t = first .. last.
void setsrs(sref x, double v, i32 first, i32 last);

// The pseudo-additive adjusted series: z(t) = x(t) - (sf(t) - 1) tr(t).
void psuadj(sref z, sref x, sref sf, sref tr, i32 first, i32 last);

// The B, C and D iterations of pass 2 (iters.cpp): kcsig0 and kcsig20 are
// the calendar-sigma switches as pass 2 found them, ldiag whether the
// diagnostics keys of the run are written (not in a sliding-spans, history
// or Lunet Easter pass).
void lntitr(bool lmodel, bool lgraf, bool lgraf2, i32 kcsig0, i32 kcsig20, bool ldiag);

// The final adjustment ratio of E 18 of an original o and its adjusted
// value a: o / a; where the adjusted value is not available, 1 when the
// original is not available either, else not available (-999); not
// available too where the original is missing or the adjusted value is 0
// (an additive adjustment may reach 0).
double fnlrat(double o, double a);

// A printed table wrapped in the markers of a text key (accessible output
// and a printed table outside a hidden pass only): the begin marker now,
// the end marker when it goes out of scope.
struct keymrk {
  const char* key;
  bool on;
  keymrk(const char* k, bool lprt);
  ~keymrk();
  keymrk(const keymrk&) = delete;
  keymrk& operator=(const keymrk&) = delete;
};

// Whether the period of the adjustment is one the passes handle.
inline bool seaper(i32 nper) { return nper == 12 || nper == 4; }

}  // namespace tvka
