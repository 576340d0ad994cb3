// The run header's words, which table titles and file descriptions use.
//
// The run header itself (`tvkhdr`, called by the cross-checks) is not part
// of this version; `hdrwds` is its first step, which sets the words.
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

struct mq3_t {
  ftext<15> cchg = ftext<15>::blanks();   // change phrase: "percent change" or "differences"
  ftext<11> cratio = ftext<11>::blanks(); // "ratios" or "differences"
  ftext<7> cper = ftext<7>::blanks();     // "month", "quarter", "period"; blank for period 1
  ftext<9> cfreq = ftext<9>::blanks();    // "monthly", "quarterly", blank otherwise
  ftext<3> cmcd = ftext<3>::blanks();     // "mcd", "qcd", blank otherwise
};
extern mq3_t mq3;

// Sets the words of mq3 from the seasonal period optxin.nper and the mode:
// the differences words for additive and pseudo-additive adjustment and
// for an automatic transformation, the percent-change words otherwise.
void hdrwds();

}  // namespace tvka
