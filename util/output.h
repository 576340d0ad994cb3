// The writers of whole lines that every printer shares: a built line to a
// unit, and lines of the main output file.
#pragma once

#include "util/errors.h"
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

// A built line as a message record to a unit the caller chose (msgrec,
// util/errors.h: the error file gets its section heading first).
inline void msgrec(i32 u, const fline& l, bool hdr = true) { msgrec(u, l.b, l.n, hdr); }

}  // namespace tvka
