// Text, number and date conversions.
//
// Texts are fixed-length and blank-padded; a text argument is a pointer and
// its declared length (or an ftext<N>, whose length is N).  Positions are
// 1-based.  The writers put a value into a text at pos and move pos past
// it; the readers take a value from a text at pos and move pos past it, so a
// line is built or taken apart from left to right.
//
// Dates are (year, period) pairs, idate(1) the year and idate(2) the period,
// with the series' periods per year sp (12 monthly, 4 quarterly, 1 annual).
// A valid date has year >= 0 and, when sp > 1, 1 <= period <= sp; with sp = 1
// the period is not used and the arithmetic sets it to 0.  Monthly dates are
// written 1990.Jan, others 1990.3, annual ones 1990.
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

using idate = farr<i32, 1, 2>;

// The latest year a date may name where it is read (in a spec or a data
// file).  A series spans at most 70 years, so every date the program works
// out from one read keeps within five digits of year, and a date text of
// 10 characters ("10069.Dec") always has room for it; the date arithmetic
// stays far inside 32 bits.
constexpr i32 maxyr = 9999;

// Month abbreviations in order, three letters each.
extern const char moabb[37];  // "JanFebMarAprMayJunJulAugSepOctNovDec"

// c in lower case (ASCII letters only).
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// Whether c is a decimal digit.
inline bool isdig(char c) { return c >= '0' && c <= '9'; }

// Used length: position of the last character that is not a blank (only
// ' ' counts as blank; a tab is used); 0 for an all-blank text.
i32 nblank(const char* str, i32 len);
template <int N>
inline i32 nblank(const ftext<N>& t) { return nblank(t.c, N); }

// arr(1..n) = ch; nothing when n <= 0.
void setchr(char ch, i32 n, char* arr);
template <int N>
inline void setchr(char ch, i32 n, ftext<N>& t) {
  if (n > N) oob(n, 1, N);
  setchr(ch, n, t.c);
}

// Writes the integer k into buf(pos..) (declared length buflen) with no
// blanks and moves pos past it.  No room: " Error:  Can't write <k> in
// <buflen> spaces" to the screen and the error file, and the run stops.
void itoc(i32 k, char* buf, i32 buflen, i32& pos);
template <int N>
inline void itoc(i32 k, ftext<N>& buf, i32& pos) { itoc(k, buf.c, N, pos); }

// Writes the real x into buf(pos..) (declared length buflen) in the format
// (sp,ew.d) with width wid and precision prc: signed exponent notation,
// e.g. "+0.123456789012345E+03", the rest of buf blanked; pos moves on by
// wid.  Less room than that: " ERROR: Cannot write <x> in <room> spaces."
// and the run stops.  The saved-number conversion dtoc (records/spec.h)
// writes with the run's saved-number format.
void dtocw(double x, i32 wid, i32 prc, char* buf, i32 buflen, i32& pos);
// x in the format (sp,ew.d), the sign always shown: exactly w characters
// ("+0.123456789012345E+01" for 1.23456789012345 with w 22, d 15), w
// asterisks when it does not fit or x is not finite.
void sgnexp(char* out, i32 w, i32 d, double x);

// Reads an optionally signed integer from str(pos..) (declared length
// slen) and moves pos past its digits.  No digits, or a value outside the
// 32-bit range: returns 0 with pos back where it was (the caller reports
// the input error).
i32 ctoi(const char* str, i32 slen, i32& pos);
template <int N>
inline i32 ctoi(const ftext<N>& s, i32& pos) { return ctoi(s.c, N, pos); }

// Reads a real from str(pos..): sign, digits, an optional point with
// digits, and an optional exponent after one of "eEdD^" (read as by ctoi;
// "2^4" is 20000.0).  An exponent letter not followed by an integer is not
// part of the number.  No digits, or a value too large for a double:
// returns 0.0 with pos back where it was.
double ctod(const char* str, i32 slen, i32& pos);
template <int N>
inline double ctod(const ftext<N>& s, i32& pos) { return ctod(s.c, N, pos); }

// Reads a date "year", "year.period" or "year.mon" (a month's three-letter
// abbreviation or its full English name, case-blind, monthly data only:
// "1990.jan", "1990.January") from str(pos..).  ok is false, with pos back
// at the start, when the text holds no valid date for sp: no year digits, a
// year above maxyr, a period outside 1..sp, a month for other than monthly
// data, or a word after the point that is not a month as a whole
// ("1990.marzipan", "1990.janx").
void ctodat(const char* str, i32 slen, i32 sp, i32& pos, idate& date, bool& ok);
template <int N>
inline void ctodat(const ftext<N>& s, i32 sp, i32& pos, idate& date, bool& ok) {
  ctodat(s.c, N, sp, pos, date, ok);
}

// Writes date at the start of buf (declared length buflen): 1990.Jan
// (sp 12), 1990.3 (other sp > 1), 1990 (sp 1); len gets its length.
void wrtdat(const idate& date, i32 sp, char* buf, i32 buflen, i32& len);
template <int N>
inline void wrtdat(const idate& date, i32 sp, ftext<N>& buf, i32& len) {
  wrtdat(date, sp, buf.c, N, len);
}

// newdate = date moved by k periods (k may be negative); newdate may be
// the same array as date.
void addate(const idate& date, i32 sp, i32 k, idate& newdate);
// k = periods from date2 to date1 (date1 - date2), held within
// -2147483647..2147483647 when the true distance lies beyond.
void dfdate(const idate& date1, const idate& date2, i32 sp, i32& k);
// Whether date is valid for sp.
bool isdate(const idate& date, i32 sp);
// The calendar period (1 .. np) of position p of the series arrays.
inline i32 perpos(i32 p, i32 np) {
  const i32 r = p % np;
  return r == 0 ? np : r;
}

// Turns the platform's 24-character date text into the run's stamp
// (" Jan  5, 2024  14.03.09 ").
void cvdttm(const char dt[24], char stamp[24]);

// Days of a period: month m of year y (sp 12), or quarter m (other sp).
i32 prdays(i32 y, i32 m, i32 sp);

// Whether y is a leap year.
bool leapyr(i32 y);

}  // namespace tvka
