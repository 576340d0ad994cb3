// The writers of whole lines that every printer shares: a built line to a
// unit, and lines of the main output file.
#pragma once

#include "util/ffmt.h"
#include "util/fio.h"
#include "util/records.h"

namespace tvka {

// A built line to unit u.
inline void uput(int u, const fline& l) { uput(u, l.b, l.n); }

// A built line, a text and an empty line of the main output file.
inline void out(const fline& l) { uput(units.unout, l.b, l.n); }
inline void out(const char* s, int n = -1) { uput(units.unout, s, n); }
inline void blank() { uput(units.unout, "", 0); }

}  // namespace tvka
