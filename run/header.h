// The run header at the top of the main output and the run's settings in
// the diagnostics file.
#pragma once

#include "run/records.h"
#include "spec/driver.h"

namespace tvka {

// The period and change words of the run, which table titles use.
struct mq3_t {
  ftext<15> cchg;    // "percent change" or "differences"
  ftext<11> cratio;  // "ratios" or "differences"
  ftext<7> cper;     // "month", "quarter", "period"; blank for period 1
  ftext<9> cfreq;    // "monthly", "quarterly", blank otherwise
  ftext<3> cmcd;     // "mcd", "qcd", blank otherwise
  mq3_t() {
    cchg.blank();
    cratio.blank();
    cper.blank();
    cfreq.blank();
    cmcd.blank();
  }
};
extern mq3_t mq3;

// Fixes the series title (rote.srstit), sets mq3, prints the run header
// into the main output when its print flag is on, writes the notes that
// always follow it, and, in diagnostics mode, writes the run's settings
// into the diagnostics file; the metadata keys of a metadata spec follow.
void tvkhdr(i32 nfcst, const ftext<79>& srsttl, i32 nsrttl, const ttllines& ttlvec, i32 ntvec,
            bool ladj, bool lmodel, bool lwide, const farr<i32, 1, 2>& begspn, i32 nprm,
            i32 ntmp, i32 qtype, i32 fcntyp, double lam, double fctprb, const char* stamp,
            double cnstnt, i32 srstyp);

// Sets the words of mq3 from the seasonal period optxin.nper and the mode:
// the differences words for additive and pseudo-additive adjustment and
// for an automatic transformation, the percent-change words otherwise.
void hdrwds();

// Writes the date and time keys of the 24-character stamp to unit u.
void svdttm(i32 u, const char* stamp);

// The words of the run for the header and the settings keys: the mode word
// and the run-type word (without trailing blanks).
const char* hdrmod();
const char* hdrrun(bool ladj);

}  // namespace tvka
