// List-directed (free-format) reading of numbers and texts from a text
// record or from a file unit.
//
// Items are separated by blanks, tabs, line ends or a comma (with blanks
// around it).  Two commas in a row, or a comma first in the input, give an
// empty item, which leaves its target unchanged; "r*c" stands for r copies
// of c and "r*" for r empty items; a "/" ends the input of the statement, so
// every further item of it leaves its target unchanged.  Texts may be quoted
// with ' or " (a doubled quote stands for one); an unquoted text ends at a
// separator.  A line end inside a quoted text is not part of it.
//
// Each statement (`start`) begins with a fresh record, as a Fortran READ
// does: the rest of a record partly read by the previous statement is
// passed over.  A statement reads across as many records as its items need.
//
// Two things no text of numbers holds end the reading at once with lr_err,
// so that a file of NULs or of other bytes with no separator is not read to
// its end: a NUL byte (the next item after it is an error, also when it
// stands in a record being passed over), and, for a number's item, a token
// longer than any number's.
#pragma once

#include <cstdio>

#include "util/records.h"

namespace tvka {

// Outcome of reading one item.
enum lrstat : int {
  lr_ok = 0,     // a value was read into the target
  lr_null = 1,   // an empty item: target unchanged
  lr_slash = 2,  // the statement was ended by "/": target unchanged
  lr_eof = -1,   // end of the input before the item
  lr_err = -2    // the item is not a value of the target's kind
};

// The count of records a reader has begun, which both readers of series
// data keep.
class reccnt {
 public:
  // Number of records begun so far (1 for the first record read).
  i32 recno() const { return nrec_; }

 protected:
  i32 nrec_ = 0;
};

class lread : public reccnt {
 public:
  // Reads from the file connected to unit (from its current position).
  void onunit(i32 unit);
  // Reads from the n characters of text s (one record; its end is the end
  // of the input).  The text must live while it is read.
  void ontext(const char* s, i32 n);

  // Begins a new statement.
  void start();
  // Passes over one record (a statement with no items); false at the end
  // of the input.
  bool skiprec();

  lrstat real(double& x);
  lrstat integer(i32& k);
  // A text item: at most cap characters are kept in out (the rest of a
  // longer item is dropped), blank-padded to cap; n gets the kept length.
  // The target is left unchanged for an empty item.
  lrstat text(char* out, i32 cap, i32& n);

  // Passes over the empty items still left of a repeat "r*" in one step,
  // so that a huge repeat count costs no more time than its text.
  void skipnl() {
    if (repnul_) rep_ = 0;
  }

 private:
  static constexpr int tokcap = 512;

  int peek();
  int get();
  void skipws();
  // Reads the next item's token; returns lr_ok with the token in tok_
  // (quoted_ telling whether it was quoted), or lr_null/lr_slash/lr_eof/
  // lr_err.  Repeats are expanded here.
  lrstat next();
  lrstat scan();

  std::FILE* f_ = nullptr;
  const char* s_ = nullptr;
  i32 n_ = 0;
  i32 at_ = 0;
  int look_ = -2;  // a character looked at but not consumed (-2: none)
  bool inrec_ = false;
  bool first_ = true;
  bool sep_ = false;    // a value's separator is still to be consumed
  bool slash_ = false;  // the statement was ended by "/"
  i32 rep_ = 0;         // copies of the repeated item still to hand out
  bool repnul_ = false;
  char tok_[tokcap + 1];
  int ntok_ = 0;
  bool quoted_ = false;
  bool toolong_ = false;
  bool num_ = false;  // the item read is a number's
};

// Reads a real from the token text t(1..n) as a list-directed item would:
// sign, digits with an optional point, an optional exponent (E, D or Q with
// an optional sign, or a sign alone).  False when the text is not a finite
// real.
bool lrdreal(const char* t, int n, double& x);
// Reads an integer (optional sign and digits, within 32 bits).
bool lrdint(const char* t, int n, i32& k);

}  // namespace tvka
