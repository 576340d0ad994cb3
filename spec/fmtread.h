// Fixed-column formatted reading with a format text such as "(12f6.2,i2,a6)".
//
// A format text is parsed (`fmtcmp`) into a small program of edit
// descriptors; a text it cannot parse is refused, so no format from a spec
// ever reaches anything but this parser.  Accepted, case-blind and with
// blanks ignored:
//   Fw.d Ew.d Ew.dEe ESw.d ENw.d Dw.d Gw.d   a real field of w columns; a
//                   field without a point has d implied decimals; blanks in
//                   a field are ignored and a blank field is 0; a comma
//                   ends a numeric field early, as Fortran reads it
//                   ("1.5,2.5" holds two F10.0 fields)
//   Iw Iw.m         an integer field (read into a real target: its value)
//   A Aw            a text field (A alone: as wide as the target)
//   nX  Tc  TLn  TRn   skips and tabs
//   /               the next record;  :  ends the statement when no item is left
//   r(...) r<desc>  repeat counts, nested groups
// When the format is used up and items remain, a new record is read and the
// format starts again at its last outermost group (with that group's repeat
// count), or at its beginning when it has none; a format whose part used
// again holds no field is refused.  A short record reads as if padded with
// blanks.
//
// Limits: at most fmxops descriptors, groups nested at most fmxdep deep,
// repeat counts 1..fmxrep, widths 1..fmxwid, columns up to fmxcol.
#pragma once

#include <cstdio>

#include "spec/listread.h"
#include "util/records.h"

namespace tvka {

constexpr i32 fmxops = 200;
constexpr i32 fmxdep = 8;
constexpr i32 fmxrep = 99999;
constexpr i32 fmxwid = 4096;
constexpr i32 fmxcol = 32768;

struct fmtop {
  char kind = 0;  // '(' ')' 'F' 'I' 'A' 'X' 'T' 'L' (TL) 'R' (TR) '/' ':'
  i32 rep = 1;    // repeat count
  i32 w = 0;      // width; count of X, TL, TR; column of T
  i32 d = 0;      // decimals of a real field
  i32 link = 0;   // matching parenthesis
};

struct fmtprg {
  fmtop op[fmxops + 2];
  i32 nop = 0;
  i32 revert = 1;  // where the format starts again when it is used up
};

// Parses the first n characters of s; false when the text is not a format
// this reader can use (p is then unusable).
bool fmtcmp(const char* s, i32 n, fmtprg& p);

class fmtrd : public reccnt {
 public:
  // Reads records from the file connected to unit, or from the n
  // characters of s (records separated by line feeds), with program p
  // (which must outlive the reading).
  void onunit(i32 unit, const fmtprg& p);
  void ontext(const char* s, i32 n, const fmtprg& p);

  // Begins a new statement: its first item comes from the next record.
  void start();

  // One item each.  lr_eof: the end of the input came before the item;
  // lr_err: the field does not hold a value of the target's kind, the
  // descriptor is of another kind, or a record was too long.
  lrstat real(double& x);
  lrstat integer(i32& k);
  // A text of cap characters (blank-padded); n gets cap.
  lrstat text(char* out, i32 cap, i32& n);

  // Whether the field of the last item read was all blanks (or lay past
  // the end of its record).
  bool blankfld() const { return blank_; }

 private:
  bool rdrec();
  lrstat need();
  lrstat advance(const fmtop*& o);
  // The field of w columns at the current column; a numeric field ends
  // early at a comma, which is passed over with it.
  void take(i32 w, bool numeric, const char*& f);
  void consumed();

  const fmtprg* p_ = nullptr;
  std::FILE* f_ = nullptr;
  const char* s_ = nullptr;
  i32 n_ = 0;
  i32 at_ = 0;
  bool have_ = false;     // the statement's current record has been read
  bool toolong_ = false;  // the current record did not fit the buffer
  bool rest_ = false;     // and the rest of it is still unread
  bool eof_ = false;
  bool blank_ = false;
  i32 pc_ = 0;
  i32 left_ = 0;  // repeats of the current data descriptor still to use
  i32 dep_ = 0;
  i32 stk_[fmxdep + 2] = {};
  long budget_ = 0;
  i32 col_ = 1;
  i32 len_ = 0;
  char rec_[fmxcol + 1];
};

// Reads a real from a w-column field as a Fw.d edit would (blanks ignored,
// a blank field 0, d implied decimals when no point is written).
bool fmfreal(const char* f, i32 w, i32 d, double& x);
// Reads an integer field (blanks ignored, a blank field 0).
bool fmfint(const char* f, i32 w, i32& k);
// Reads an integer field into a real: its value, which may lie beyond 32
// bits; a point or an exponent makes it no integer.
bool fmfird(const char* f, i32 w, double& x);

}  // namespace tvka
