// Row layouts: the texts that say how a printed row is laid out, and the
// writer that applies one to a list of items.
//
// A layout is a parenthesised, comma-separated list of edit items, read left
// to right (the format notation of the table templates):
//   nX        n blanks
//   Iw        an integer right-aligned in w columns
//   Fw.d      a real rounded to d decimals in w columns, the point always
//             printed; w asterisks when it does not fit (util/ffmt.h)
//   Aw        a text in w columns: right-aligned when shorter, its first w
//             characters when longer; A alone takes the text's own length
//   Tc        the next item starts at column c
//   'text'    the text itself ('' stands for one apostrophe)
//   /         the rest goes on a new record
//   :         writing stops here when no item is left
//   n(...)    the group repeated n times; (...) once
// An item made by litem::star() (a value not available) fills the field of
// the I or F edit item it meets with asterisks.
// Letters may be upper or lower case; blanks between items are ignored.
// Text after the parenthesis that closes the first one is ignored, so a
// layout with one closing parenthesis too many ends where it should.
//
// Writing stops at the first data item (I, F, A) or ":" met after the last
// item was used, and the record in hand is written.  When items remain at
// the end of the layout, a new record starts at the last group of the
// outermost level (or at the beginning when there is none), as Fortran
// format reversion does.  Blanks of nX and Tc are written only when
// something follows them on the record, so a record never ends in the
// blanks of a positioning item.
//
// A malformed layout, an item of the wrong kind for its edit item, or a
// record longer than 600 characters is an internal error.  Nothing is
// allocated.
#pragma once

#include "util/records.h"

namespace tvka {

// One item of a written row, made by one of the factories below, which set
// every field: an array of items is left uncleared until they fill it.
struct litem {
  char k;               // 'i' integer, 'f' real, 'a' text, '*' asterisks
  long long iv;
  double fv;
  const char* s;
  i32 n;                // length of the text
  static litem i(long long v) { return {'i', v, 0.0, nullptr, 0}; }
  static litem f(double v) { return {'f', 0, v, nullptr, 0}; }
  // A value not available: its I or F field is filled with asterisks.
  static litem star() { return {'*', 0, 0.0, nullptr, 0}; }
  static litem a(const char* s, i32 n) { return {'a', 0, 0.0, s, n < 0 ? 0 : n}; }
};

// Writes items(0 .. nitems-1) through the first flen characters of fmt to
// unit (records through util/fio.h; nothing is written to a unit <= 0).
void lwrite(i32 unit, const char* fmt, i32 flen, const litem* items, i32 nitems);

// The same, handing each finished record to sink (for callers that build
// lines rather than write them).
struct lsink {
  virtual void put(const char* s, i32 n) = 0;
};
void lwrite(lsink& sink, const char* fmt, i32 flen, const litem* items, i32 nitems);

// The items of a row of values: head, then the values v[0 .. nv-1], each
// of the first nmark of them followed by its mark, marklen characters at
// marks + j * marklen (none when marks is null).
struct lrow {
  static constexpr i32 maxitem = 64;
  litem head;
  const double* v;
  i32 nv;
  const char* marks = nullptr;
  i32 marklen = 0;
  i32 nmark = 0;
  i32 count() const { return 1 + nv + (marks ? nmark : 0); }
  litem at(i32 j) const;  // item j (from 0) of the row
};

// Writes the items of row (at most lrow::maxitem) as lwrite does, without
// making them first.
void lwrow(i32 unit, const char* fmt, i32 flen, const lrow& row);
void lwrow(lsink& sink, const char* fmt, i32 flen, const lrow& row);

// The same writing with the layout read afresh and walked edit item by edit
// item; lwrite writes a short row through a compiled form of its layout,
// which must write the very same records.
void lwalk(lsink& sink, const char* fmt, i32 flen, const litem* items, i32 nitems);

}  // namespace tvka
