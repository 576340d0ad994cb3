// The series spec: the series values (inline or from a data file), its
// dates, period, spans, name and title, missing-value codes, spectrum
// options, composite role and output options.
#pragma once

#include "records/spec.h"

namespace tvka {

// Reads one series spec (the lexer is past its "{") up to its "}" and
// checks and derives the dates and spans at its end.  f: the driver's
// flags (series-read, period-fixed, component are set here).
void getsrs(gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, bool& inptok);

}  // namespace tvka
