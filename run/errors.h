// The error channel: the fatal stop, message lines and error-file headings.
//
// A fatal condition is reported by its writer and then `abend()` is called.
// `abend` records the failure (diagnostics file, log), closes every pooled
// file, raises `fcnerr` and unwinds the run by throwing `run_abort`, which
// only the run's callers catch (docs/ARCHITECTURE.md).  Code that reaches
// `abend` therefore never continues; code that tests `fcnerr` after a call
// still sees it true.
#pragma once

#include "run/records.h"

namespace tvka {

// Thrown by abend() once the failure has been recorded.
struct run_abort {};

// Records a fatal stop and unwinds the run (throws run_abort).
[[noreturn]] void abend();
// abend()'s recording without the unwinding, for the catch points that turn
// an internal error into a failed run.
void abend_record();
// Closes every pooled unit and marks the pool closed by a fatal stop.
void fstop();
// Writes the first min(n, 131) characters of text after one blank to unit1
// and then unit2 (each when > 0), each first getting a line of two blanks
// when blank is true.  A text given as a C string may pass n < 0.
void writln(const char* text, i32 unit1, i32 unit2, bool blank, i32 n = -1);
// Writes the error file's section heading of the current sliding span or
// history run when one is due.
void errhdr();

// The screen unit to use for a warning or note: 0 under the quiet option.
inline i32 scrwrn() { return cstdlg.lquiet ? 0 : cstdio.unscr; }

// Writes a diagnostics key "key: value", and a CPU-timing key "key:" with
// the seconds in an e15.8 field; each only when the diagnostics level is
// above 0, the run's diagnostics file is open and no fatal stop has closed
// the pooled files.
void dgnkey(const char* key, const char* value);
void dgntim(const char* key, double t);

// Reports an internal error (an index out of bounds and the like) as a
// failed run: the message to the screen and the error file, then the
// recording of abend().  Does not throw.
void intfail(const char* text);
// When set, intfail calls it first with the text.  The fuzz targets
// (fuzz/) set it to turn every internal error into a crash.
extern void (*intfhk)(const char* text);

}  // namespace tvka
