// Character-vector lists and the typed lists that share their pointers.
//
// A list is three parts that live in the caller's record: a character buffer
// buf(1..bufcap), a pointer array ptr(0..nmax) and a count n.  Element i
// (1..n) is buf(ptr(i-1) .. ptr(i)-1), possibly empty; ptr(0) = 1 and the
// characters in use are buf(1 .. ptr(n)-1).  A typed list (reals, integers,
// logicals) indexed by the same pointer array holds element i in the entries
// list(ptr(i-1) .. ptr(i)-1); the model keeps its regression columns so.
//
// The routines work on bounds-checked windows: buf as fvec<char> indexed
// 1..bufcap, ptr as fvec<i32> indexed 0..nmax.  Each routine also has a
// forwarding overload that takes the record's own arrays directly
// (ftext<N> or farr<char,1,N> for buf, farr<i32,0,M> for ptr), so a caller
// writes  putstr("abc", 3, nmax, cmdl.grpttl, cmdl.grpptr, cmdl.ngrp).
// bufcap is the declared length of buf (its window's hi); the declared nmax
// is the caller's argument, as it may be smaller than the pointer array.
//
// Every failure is fatal for the run: the routine writes its message to the
// screen and the error file and calls abend() (which throws run_abort).
// The character map `map`, which reports its refusals as input errors at
// the lexer's token, is with the readers (spec/readers.h).  All
// checks come before the first change, so a refused call leaves the list as
// it was (insptr has set ptr(0) = 1).
#pragma once

#include "util/base.h"
#include "util/farr.h"

namespace tvka {

// Token kinds that cmpstr distinguishes (the spec-file lexer's NAME and QUOTE).
constexpr i32 cmpkname = 31;   // names: case-blind, equal lengths
constexpr i32 cmpkquote = 34;  // quoted texts: exact, shorter one blank-padded

// Windows onto a record's arrays, used by the forwarding overloads.
template <int N>
inline fvec<char> lstwin(ftext<N>& t) { return fvec<char>(t.c, 1, N); }
template <class T, int LO, int HI>
inline fvec<T> lstwin(farr<T, LO, HI>& a) { return a.view(); }
template <class T>
inline fvec<T> lstwin(fvec<T> v) { return v; }

// Empties the list: n = 0, ptr(0) = 1, ptr(1) = 1.  nmax is not used.
void intlst(i32 nmax, fvec<i32> ptr, i32& n);

// Opens room of len units for element i in the pointer array; moves no data.
// insert true: a new element i of length len, later elements move up one
// index (n grows by one).  insert false: element i grows by len.
// Checks, in this order: count (n + k > nmax), buffer room
// (ptr(n) + len - 1 > bufcap), position (i < 1 or i > n + k).
void insptr(bool insert, i32 len, i32 i, i32 nmax, i32 bufcap, fvec<i32> ptr, i32& n);

// Appends the slen characters of str as element n+1.
void putstr(const char* str, i32 slen, i32 nmax, fvec<char> buf, fvec<i32> ptr, i32& n);
// Inserts the slen characters of str as element i; elements i..n move up.
void insstr(const char* str, i32 slen, i32 i, i32 nmax, fvec<char> buf, fvec<i32> ptr, i32& n);
// Deletes element i; later elements move down.  "Index out of range vector"
// when i is not in 1..n.
void delstr(i32 i, fvec<char> buf, fvec<i32> ptr, i32& n);
// Copies element i into str (declared length strcap), blank-filling the
// rest, and returns its length in len.  An empty element leaves str as it
// is.  "Index out of range vector" for a bad i, "Not able to get character
// string" when the element is longer than strcap.
void getstr(fvec<char> buf, fvec<i32> ptr, i32 n, i32 i, char* str, i32 strcap, i32& len);
// Length of element i; " ERROR: No position<i> in <n> long character
// vector." when i is not in 1..n.
void eltlen(i32 i, fvec<i32> ptr, i32 n, i32& len);
// Index of the first element among first..last that matches the tlen
// characters of target case-blind (whole element; with abbrev true also a
// leading abbreviation of it), or 0.  first > last gives 0.  The count is
// not consulted: the caller keeps first..last inside 1..n.
i32 strinx(bool abbrev, fvec<char> buf, fvec<i32> ptr, i32 first, i32 last, const char* target,
           i32 tlen);

// Texts a (alen characters) and b (blen) equal in the sense of kind:
// cmpkname: same length and equal after folding A-Z to a-z; any other kind:
// equal with the shorter one blank-padded, case mattering.
bool cmpstr(i32 kind, const char* a, i32 alen, const char* b, i32 blen);
// Position (1-based) of the first ch in set(1..setlen), or 0.
i32 indx(const char* set, i32 setlen, char ch);

// Typed insertion after insptr(true, len, i, ...) has opened element i: the
// entries of the old elements i.. move up by len places and the len values
// vals(1..len) become list(ptr(i-1) .. ptr(i)-1).  n is the count after
// insptr.  The list window is indexed from 1.
void insdbl(fvec<const double> vals, i32 i, fvec<i32> ptr, i32 n, fvec<double> list);
void insint(fvec<const i32> vals, i32 i, fvec<i32> ptr, i32 n, fvec<i32> list);
void inslg(fvec<const bool> vals, i32 i, fvec<i32> ptr, i32 n, fvec<bool> list);

// ---- forwarding overloads taking a record's arrays ----------------------

template <class P>
inline void intlst(i32 nmax, P& ptr, i32& n) { intlst(nmax, lstwin(ptr), n); }
template <class P>
inline void insptr(bool insert, i32 len, i32 i, i32 nmax, i32 bufcap, P& ptr, i32& n) {
  insptr(insert, len, i, nmax, bufcap, lstwin(ptr), n);
}
template <class B, class P>
inline void putstr(const char* str, i32 slen, i32 nmax, B& buf, P& ptr, i32& n) {
  putstr(str, slen, nmax, lstwin(buf), lstwin(ptr), n);
}
template <class B, class P>
inline void insstr(const char* str, i32 slen, i32 i, i32 nmax, B& buf, P& ptr, i32& n) {
  insstr(str, slen, i, nmax, lstwin(buf), lstwin(ptr), n);
}
template <class B, class P>
inline void delstr(i32 i, B& buf, P& ptr, i32& n) { delstr(i, lstwin(buf), lstwin(ptr), n); }
template <class B, class P>
inline void getstr(B& buf, P& ptr, i32 n, i32 i, char* str, i32 strcap, i32& len) {
  getstr(lstwin(buf), lstwin(ptr), n, i, str, strcap, len);
}
template <class B, class P, int N>
inline void getstr(B& buf, P& ptr, i32 n, i32 i, ftext<N>& str, i32& len) {
  getstr(lstwin(buf), lstwin(ptr), n, i, str.c, N, len);
}
template <class P>
inline void eltlen(i32 i, P& ptr, i32 n, i32& len) { eltlen(i, lstwin(ptr), n, len); }
template <class B, class P>
inline i32 strinx(bool abbrev, B& buf, P& ptr, i32 first, i32 last, const char* target,
                  i32 tlen) {
  return strinx(abbrev, lstwin(buf), lstwin(ptr), first, last, target, tlen);
}

// Typed insertion of one value (a block of length 1) or of a record's array.
template <class P, class L>
inline void insdbl(const double& v, i32 i, P& ptr, i32 n, L& list) {
  insdbl(fvec<const double>(&v, 1, 1), i, lstwin(ptr), n, lstwin(list));
}
template <class P, class L>
inline void insint(const i32& v, i32 i, P& ptr, i32 n, L& list) {
  insint(fvec<const i32>(&v, 1, 1), i, lstwin(ptr), n, lstwin(list));
}
template <class P, class L>
inline void inslg(const bool& v, i32 i, P& ptr, i32 n, L& list) {
  inslg(fvec<const bool>(&v, 1, 1), i, lstwin(ptr), n, lstwin(list));
}
template <class P, class L>
inline void insdbl(fvec<const double> vals, i32 i, P& ptr, i32 n, L& list) {
  insdbl(vals, i, lstwin(ptr), n, lstwin(list));
}
template <class P, class L>
inline void insint(fvec<const i32> vals, i32 i, P& ptr, i32 n, L& list) {
  insint(vals, i, lstwin(ptr), n, lstwin(list));
}
template <class P, class L>
inline void inslg(fvec<const bool> vals, i32 i, P& ptr, i32 n, L& list) {
  inslg(vals, i, lstwin(ptr), n, lstwin(list));
}

}  // namespace tvka
