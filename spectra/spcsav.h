// Saved spectra and the summary of the spectral peaks of a series.
#pragma once

#include "records/codes.h"
#include "spectra/spectrum.h"
#include "util/base.h"

namespace tvka {

// Writes the saved file of table code tbl (in the graphics directory with
// lgraf): "Pos", "Frequency" and the first nlabel characters of label
// (its length when nlabel < 0), tab-separated; a rule line "---", 23
// dashes, 23 dashes; then for j = 0..60 the integer j, frq(j+1) and
// spec(j+1) in the saved-number format (63 lines).  A file that cannot be
// opened stops the run.
void savspp(i32 tbl, const spc61& spec, const spc61& frq, const char* label, bool lgraf,
            i32 nlabel = -1);

// Closes the peak lists of the series (crho.sfpks, crho.tdpks: an empty
// list becomes "none", a list loses its trailing blank; rho.nsfpk and
// rho.ntdpk take the closed lengths) and writes them: to the log under the
// savelog switches of the peaks (an ordinary series, state below 3, its
// two lists; the indirect pass of a composite, state 4 or more, the
// direct and the indirect parts; nothing for a composite's direct run,
// state 3), and with dgnlvl above 0 as the keys peaks.seas and peaks.td
// (and for state above 3 their .dir and .ind parts).  ndsf and ndtd are
// the lengths of the lists after the direct pass without their trailing
// blank (0 when that pass listed nothing): the direct part of a list is
// its first ndsf (ndtd) characters, the indirect part the rest, which
// begins with the separating blank.
void savpk(i32 state, i32 dgnlvl, i32 ndsf, i32 ndtd);

// Appends the code to a peak list (its used length n), followed by one
// blank.  A code that does not fit the list is not appended.
void addpk(ftext<35>& list, i32& n, const char* code);

}  // namespace tvka
