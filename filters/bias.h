// Bias correction of a trend taken back from logarithms (log-additive
// adjustment): the exponentiated trend underestimates the level of the
// series, so it is multiplied by e^(s2/2), s2 the mean square of the log
// irregular, times a Henderson smooth of the seasonal factors.
#pragma once

#include "records/adjust.h"

namespace tvka {

// Over first .. last (foscmn.pos1ob .. foscmn.posffc): bias(t) = c H(t)
// with c = e^(s2/2) and H the 2 period - 1 term Henderson smooth of sf (end
// weights for the ratio 4.5); trend(t) is multiplied by bias(t).  Returns c.
double trbias(srs840& trend, srs840& sf, const srs840& irr, i32 first, i32 last, srs840& bias,
              i32 period);

}  // namespace tvka
