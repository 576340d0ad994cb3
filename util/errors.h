// The error channel and the message writers.
//
// The rule.  A routine that meets a fatal condition writes its message
// (through the writers below) and calls `abend()`.  `abend` records the
// failure (the analyses' failure notes, "errorstop: yes" in an open
// diagnostics file), closes every pooled file (`fstop`), raises `fcnerr`
// and unwinds the run by throwing `run_abort`.  Only run control (run/)
// catches it, at the per-entry and start-up catch points, so a call that can
// fail only through `abend` is never followed by a test of `fcnerr`: the
// code after it runs only when the call succeeded.  `fcnerr` itself is the
// run's record of the failure, read by the entry loop and by tests.
//
// Input errors are not fatal: they are reported through `inpter`
// (io/inpter.h), clear the reader's input-OK flag, and reading goes on.
// An index out of bounds throws `internal_error` (util/farr.h), caught at
// the same points and reported by `intfail`.
//
// Message lines (the conventions of every writer): an error line goes to
// the screen unit and then to the error file; a warning or note line to the
// error file and to the screen unless the quiet option is on (`scrwrn`).
// Before anything is written to the error file, `errhdr` writes the
// section heading of a sliding span or history run when one is due.  The
// writers here are the only ones that write such lines; nothing else
// writes a message to the screen or the error file by hand (a table that
// follows a message into the error file comes after the message's heading,
// and the list of saved files goes there under -n before any heading is
// due).
//
// This module is part of the bottom layer (util/): it includes nothing from
// the folders above.  The three fields it reads of records above it (the
// savelog switches, the span and the history run now computed) reach it
// through `errsrc`, which run control binds at start-up.
#pragma once

#include "util/base.h"
#include "util/records.h"

namespace tvka {

// Thrown by abend() once the failure has been recorded.
struct run_abort {};

// The support contact that messages asking for the spec and data files
// quote (the estimation warnings, the internal error of a missing table
// title).
constexpr const char* supeml = "tvka-support@example.org";

// Records a fatal stop and unwinds the run (throws run_abort).
[[noreturn]] void abend();
// abend()'s recording without the unwinding: for the catch points that turn
// an internal error into a failed run, and for the run's file set-up, which
// refuses an entry before it has opened anything.
void abend_record();
// Closes every pooled unit and marks the pool closed by a fatal stop (pool
// count 0).
void fstop();

// Writes the first min(n, 131) characters of text after one blank to unit1
// and then unit2 (each when > 0), each first getting a line of two blanks
// when blank is true.  A text given as a C string may pass n < 0.  When
// either unit is the error file, errhdr comes first.
void writln(const char* text, i32 unit1, i32 unit2, bool blank, i32 n = -1);
// Writes the error file's section heading of the current sliding span or
// history run when one is due.
void errhdr();

// The screen unit to use for a warning or note: 0 under the quiet option.
inline i32 scrwrn() { return cstdlg.lquiet ? 0 : cstdio.unscr; }

// An error line through writln: the screen, then the error file; blank
// puts a line of two blanks first.
void errlin(const char* text, bool blank = false, i32 n = -1);
// A warning or note line through writln: the error file, then the screen
// unless quiet.
void wrnlin(const char* text, bool blank = false, i32 n = -1);
// A record as built (no blank added, not cut: an edit-descriptor line or
// an empty record with n = 0): the screen, then, after errhdr, the error
// file when it is open.
void errrec(const char* s, i32 n = -1);
// The same with another text in the error file than on the screen.
void errrec(const char* s, const char* serr);
// A record as built for a warning or note: the screen unless quiet, then,
// after errhdr, the error file when it is open.
void wrnrec(const char* s, i32 n = -1);
// An error line to the main output file too: the output file, then errlin.
void erroln(const char* text, bool blank = false);
// A line to the screen alone (n characters, a C string when n < 0): run
// control's messages about the command line, the metafiles and the files of
// an entry.
void scrlin(const char* s, i32 n = -1);

// A record as built (n characters, a C string when n < 0) to the error file
// alone when it is open; errhdr comes first unless hdr is false (as below).
void errfil(const char* s, i32 n = -1, bool hdr = true);

// A record as built to the main output and then the error file when it is
// open; errhdr comes first unless hdr is false (a later line of a block
// whose heading was written before it).
void outerr(const char* s, i32 n = -1, bool hdr = true);
// A record as built to the screen unit scr (none when 0), then, after
// errhdr, the error file when it is open: for the messages whose screen
// copy hangs on more than the quiet option.
void scrrec(i32 scr, const char* s, i32 n = -1);
// A record as built to the unit u that the caller chose (none when u <= 0:
// the screen or nothing, the main output or, under -n, the error file);
// when u is the error file, errhdr comes first unless hdr is false (a later
// line of a block whose heading was written before it).
void msgrec(i32 u, const char* s, i32 n = -1, bool hdr = true);

// Writes one marker line ":b.<key>" (begin true) or ":e.<key>" with the
// first n characters of key (its length when n < 0).  The callers test
// rote.lacces themselves.
void insacd(i32 unit, const char* key, bool begin, i32 n = -1);

// Writes a diagnostics key "key: value", and a CPU-timing key "key:" with
// the seconds in an e15.8 field; each only when the diagnostics level is
// above 0, the run's diagnostics file is open and no fatal stop has closed
// the pooled files.
void dgnkey(const char* key, const char* value);
// A diagnostics record as built (n characters, a C string when n < 0), under
// the same conditions: for the keys whose value follows the colon without a
// blank.
void dgnlin(const char* line, i32 n = -1);
void dgntim(const char* key, double t);

// Reports an internal error (an index out of bounds and the like) as a
// failed run: the message to the screen and the error file, then the
// recording of abend().  Does not throw.
void intfail(const char* text);
// When set, intfail calls it first with the text.  The fuzz targets
// (fuzz/) set it to turn every internal error into a crash.
extern void (*intfhk)(const char* text);

// Where the channel finds the fields of records above it that the fatal
// stop and the section headings read: the savelog switch that selects the
// sliding-spans failure note, the run of switches that select the history
// failure note (csvllg.svltab), the number of the sliding span now computed
// (ssft.ispan) and of the history run in progress (revcmn.nrv).  Not a
// record: it holds addresses fixed for the whole process.  Until it is
// bound every switch reads off and both numbers 0.
struct errsrc_t {
  const bool* sspsvl = nullptr;  // the sliding-spans note's switch
  const bool* hstsvl = nullptr;  // the first of the history note's switches
  i32 nhstsv = 0;                // and their number
  const i32* ispan = nullptr;
  const i32* nrv = nullptr;
};
void errsrc(const errsrc_t& src);

}  // namespace tvka
