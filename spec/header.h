// The run header at the top of the main output and the run's settings in
// the diagnostics file.
#pragma once

#include "records/run.h"
#include "spec/driver.h"
#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// Fixes the series title (rote.srstit), sets mq3, prints the run header
// into the main output when its print flag is on, writes the notes that
// always follow it, and, in diagnostics mode, writes the run's settings
// into the diagnostics file; the metadata keys of a metadata spec follow.
// tm: the spec's title material; ladj, lmodel: an adjustment and a
// regARIMA model are requested; stamp: the run's 24-character stamp.  The
// other settings come from their records: the forecasts fctcmn.nfcst, the
// model span start cmdldt.begspn, the prior-factor counts priusr.nprm and
// priusr.ntmp, the portmanteau test cmdl.qtype, the transformation
// armalm.fcntyp and armalm.lam, the coverage armadp.fctprb, the constant
// adjcmn.cnstnt, the series type cmdl.srstyp and the page width rote.lwide.
void tvkhdr(const ttlmat& tm, bool ladj, bool lmodel, const char* stamp);

// Writes the date and time keys of the 24-character stamp to unit u.
void svdttm(i32 u, const char* stamp);

// The words of the run for the header and the settings keys: the mode word
// and the run-type word (without trailing blanks).
const char* hdrmod();
// The run-type word.
const char* hdrrun(bool ladj);

}  // namespace tvka
