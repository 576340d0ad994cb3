// Value readers shared by the spec handlers: one integer, one real, one
// name or title, one date, a span, one choice or a list of choices, built
// on the readers of spec/readers.h, and the message lines of the handlers.
#pragma once

#include "records/spec.h"
#include "spec/readers.h"
#include "util/errors.h"
#include "util/records.h"

namespace tvka {

// Reads one integer (a single value or a list of one).  True when a value
// was read; errors are reported by the reader and clear ok.
bool rdint1(i32& v, bool& ok);
// Reads one real likewise.
bool rddbl1(double& v, bool& ok);
// Reads one integer from lo to hi into v; a value out of range is the input
// error msg at the value's position vpos (v unchanged).
void rdirng(i32& v, const farr<i32, 1, 2>& vpos, i32 lo, i32 hi, const char* msg, bool& ok);
// Reads one real that must be greater than zero into v; a value of zero or
// less is the input error msg at the value's position vpos (v unchanged).
void rdposd(double& v, const farr<i32, 1, 2>& vpos, const char* msg, bool& ok);
// Reads one name or quoted text into t (blank-filled) with its length len:
// as a title when title (getttl: a title longer than t is cut, with a
// warning), else as a name (gtnmvc: a longer value is an error).  True when
// one was read without error; t and len are unchanged otherwise.
template <int N>
bool rdstr1(bool title, ftext<N>& t, i32& len, bool& ok) {
  farr<i32, 0, 1> p{};
  i32 n = 0;
  bool lok = true;
  ftext<N> w;
  w.blank();
  if (title)
    getttl('(', true, 1, w, p, n, lok, ok);
  else
    gtnmvc('(', true, 1, w, p, n, lok, ok);
  if (!lok || n < 1) return false;
  t = w;
  len = p(1) - p(0);
  return true;
}
// Reads one name or quoted text (rdstr1 as a name).
template <int N>
bool rdtxt1(ftext<N>& t, i32& len, bool& ok) {
  return rdstr1(false, t, len, ok);
}
// Reads one title (rdstr1 as a title).
template <int N>
bool rdttl1(ftext<N>& t, i32& len, bool& ok) {
  return rdstr1(true, t, len, ok);
}
// Reads one date into d (unchanged when none was read); true when one was.
bool rddat1(gtflag_t& f, farr<i32, 1, 2>& d, bool& ok);
// Reads one choice of the dictionary d; returns its index (1-based), 0 when
// none was accepted (a value outside d is reported with badmsg).  failed,
// when given, tells whether the reader failed; an empty list "()" is read
// without failing and accepts nothing.
i32 rdchc(const dict& d, const char* badmsg, bool& ok, bool* failed = nullptr);
// Reads one choice of d, or a "(" list of at most maxn choices in which
// empty places are allowed: idx(k) the index of place k, 0 for an empty
// place.  A value outside d is reported with badmsg; lok tells whether the
// whole value was read without error (and is ANDed into ok).
void rdchl(const dict& d, i32 maxn, fvec<i32> idx, i32& n, const char* badmsg, bool& lok,
           bool& ok);
// Reads one choice of d or a "(" list of at most maxn choices without empty
// places: idx(1..n).  lok tells whether the whole value was read without
// error (and is ANDed into ok).
void rdchs(const dict& d, i32 maxn, fvec<i32> idx, i32& n, const char* badmsg, bool& lok,
           bool& ok);

// The input error msg at the value's position vpos; clears ok.
void verr(const farr<i32, 1, 2>& vpos, const char* msg, bool& ok);
// The input error msg without a position; clears ok.
void nopos(const char* msg, bool& ok);
// Whether both parts of the date d are given.
inline bool isset(const farr<i32, 1, 2>& d) { return d(1) != notset && d(2) != notset; }
// Reads a yes/no choice into v (unchanged when none was accepted; a value
// outside yes and no is reported with msg).
void rdyn(bool& v, const char* msg, bool& ok);

// Reads a span: a list of two dates with empty places into d1, d2 (not set
// when empty); true when the list held exactly two places.  n: the places
// read.
bool rdspn(gtflag_t& f, farr<i32, 1, 2>& d1, farr<i32, 1, 2>& d2, i32& n, bool& ok);
// Reads the span argument whose value starts at vpos into d1, d2 (as
// rdspn; true when both places were read).  One place alone is the input
// error msg, with the error line more after it when given.
bool spnarg(gtflag_t& f, farr<i32, 1, 2>& d1, farr<i32, 1, 2>& d2, const farr<i32, 1, 2>& vpos,
            const char* msg, bool& ok, const char* more = nullptr);

// The yes/no dictionary: index 1 yes, 2 no.
inline constexpr dictab<2, 8> yesnot("yes no");
extern const dict dyesno;

}  // namespace tvka
