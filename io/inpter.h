// Input error reports.
//
// Every error or warning found while a spec file, a saved model file or a
// pickmdl model file is read goes through `inpter`.  For a report at a
// position it echoes the input line from the lexer's ring (io/lex.h) with
// a caret under the column, then writes the message, wrapped once at the
// page width (121 with rote.lwide, else 70), to the screen (cstdio.unscr,
// whatever the quiet option says) and then to the error file (units.unerr).
//
//   (an empty line)
//    Line   12:    x1 modus=mult
//                     ^
//    ERROR:  <message>
//
// A line that has left the ring (only the current line and the two before it
// are held) is not echoed; the message is followed by
//   "        Problem was discovered on line   12, column    6."
//
// inpter decides nothing: it keeps no count and changes no state.  The
// caller clears its own input-is-good flag for an error (kinds 1 and 3) and
// goes on reading, so that every input error of a file is listed.
#pragma once

#include "util/farr.h"
#include "util/ffmt.h"
#include "util/records.h"

namespace tvka {

// Kinds of report.  The word is "ERROR" for odd kinds, "WARNING" for even.
enum inpknd : i32 {
  PERROR = 1,  // error at a position (line echoed, caret)
  PWARN = 2,   // warning at a position
  ERRNOP = 3,  // error, no position
  WRNNOP = 4   // warning, no position
};

// Writes one report.  pos = (line, column), usually clex.curpos (the start
// of the current token), clex.lstpos (the previous token) or a copy of
// either taken earlier.  msg holds n characters (a C string when n < 0).
void inpter(i32 kind, const farr<i32, 1, 2>& pos, const char* msg, i32 n = -1);
// The same with the position as two numbers.
void inpter(i32 kind, i32 line, i32 col, const char* msg, i32 n = -1);

// A message being built without allocation, e.g.
//   imsg m; m.a("Expected an integer not ").tok();
//   inpter(PERROR, clex.curpos, m.b, m.n);
// gives: Expected an integer not "<current token text>".  Text past the
// capacity is dropped.  It keeps its text in the buffer of a built line.
struct imsg : private fline {
  static constexpr i32 cap = 400;
  static_assert(cap <= fline::cap, "the message fits the line's buffer");
  using fline::b;
  using fline::n;
  using fline::c_str;
  imsg& a(const char* s, i32 len = -1);  // append text (a C string when len < 0)
  imsg& i(i32 v);                        // append an integer, no blanks
  imsg& tok();                           // append the current token text in double quotes
};

}  // namespace tvka
