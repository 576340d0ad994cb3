// The spec-file lexer.
//
// The spec file, the saved model file and the pickmdl model file are all
// read through this one lexer.  It reads the open unit record by record into
// a ring of the last three lines (so that an error report can echo the line
// of an earlier token), delivers characters one at a time with a one-
// character push-back that may step back over a line end, and groups them
// into tokens: names, quoted texts, integers, reals and single punctuation
// characters, skipping blanks, tabs, line ends and "#" comments.
//
// All of the lexer's state is the process-wide record `clex` and the line
// ring `lexrng`.  A reader looks at the current token in
// `clex` (kind `clex.toktyp`, text `clex.tokstr(1..clex.toklen)`, start
// `clex.curpos`), calls `lex()` to move on, and passes `clex.curpos` or
// `clex.lstpos` to `inpter` (io/inpter.h) for an error at a token.
//
// Only one file is lexed at a time; starting on another unit discards the
// ring and the position.  Once the input has ended every further `lex()`
// gives the end-of-input token again.
//
// Fatal conditions (a record of more than 132 used characters, an empty spec
// file, an impossible push-back, an illegal ring-buffer request) write their
// message and call abend(), which throws run_abort.
#pragma once

#include "records/spec.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Token kinds, the values of clex.toktyp.  The punctuation tokens carry the
// character code of their character.
enum lextok : i32 {
  EOI = 26,      // end of input; the token text is cchars.ceof, length 1
  NAME = 31,     // letter, then letters, digits and - _ @ $ % . (not ending in ".")
  QUOTE = 34,    // quoted text; tokstr holds it without the quotes
  INTGR = 48,    // integer: optional sign and digits, no point, no exponent
  DBL = 101,     // real: digits with a point and/or an exponent
  COMMA = 12,    // ","
  BADCHR = 21,   // any other character that makes no token
  COMMNT = 35,   // comment (inside lex only; never the current token)
  LPAREN = 40,   // "("
  RPAREN = 41,   // ")"
  LBRAKT = 91,   // "["
  RBRAKT = 93,   // "]"
  LBRACE = 123,  // "{"
  RBRACE = 125,  // "}"
  EQUALS = 61,   // "="
  PLUS = 43,     // "+"
  MINUS = 45,    // "-"
  PERIOD = 46,   // "."
  SLASH = 47,    // "/"
  STAR = 42      // "*"
};

// Starts lexing the open unit (spec file or saved model file) and reads the
// first token.  An empty input (nothing but blanks and comments) reports
// "Cannot process empty input specifications file." and stops the run.
void intinp(i32 unit);
// The same start without the empty-input check (the pickmdl model file: an
// empty one simply yields the end-of-input token).
void lexini(i32 unit);

// Reads the next token into clex.
void lex();

// Character level (used by lex; exposed for the readers that re-position
// the lexer and for tests).
void getchr(char& ch);     // next character; cchars.ceof at end of input
void putbak(char ch);      // gives back the last character delivered
i32 whitsp();              // skips blanks, tabs, line ends; 26 at end of input, else 0

// Token recognisers: each reads its kind of token into str/len and returns
// true, or gives back what it read and returns false.
bool qcmmnt(ftext<133>& str, i32& len);
bool qquote(ftext<133>& str, i32& len);
bool qname(ftext<133>& str, i32& len);
bool qdoble(ftext<133>& str, i32& len, bool& isint);  // number; isint: no point, no exponent
bool qintgr(ftext<133>& str, i32& len);  // a digit run appended at str(len+1..)
bool qtoken(ftext<133>& str, i32& len, i32& typ);

// The line ring.  op 1 start, 2 deliver the next line, 3 step back one
// line, 4 fetch the held line number `line`.  Returns true when a line was
// delivered (text(1..len), line number in `line` for ops 2 and 3).  Any other
// op is " System error:  illegal buffer request," and stops the run.
bool rngbuf(i32 op, i32& line, ftext<134>& text, i32& len);

// Closing bracket of an opening one: ( ) [ ] { } and / /; -1 otherwise.
i32 clsgrp(char ch);

// Re-positions the lexer to column col of the current line and reads the
// next token from there (the number readers continue right after the
// digits they used).
void lexat(i32 col);

// Convenience: whether the current token is of kind typ.
inline bool istok(i32 typ) { return clex.toktyp == typ; }

}  // namespace tvka
