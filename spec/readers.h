// Argument and value readers of the spec language.
//
// A spec file is a sequence of specs: a spec name, "{", arguments, "}".  An
// argument is a name, "=" and a value: one token or a bracketed list.  These
// readers read that grammar from the lexer (io/lex.h).  Each one starts at
// the current token, leaves the lexer on the first token after what it read,
// and reports every problem through inpter (io/inpter.h) as an error at a
// position (kind PERROR unless noted), clears the ok flag it was given (a
// reader never sets ok true) and, where it can, skips the faulty value so
// that reading goes on and every error of the file is listed.
//
// Conventions
// - Not-set markers: an integer slot not given holds notset (-32767), a real
//   slot dnotst (-999.0), a date slot (-32767, -32767).
// - Lists: opened by the caller's bracket (always '(' for spec arguments) and
//   closed by its partner (clsgrp).  Commas are optional; a comma ends a
//   slot, so "(,x)", "(x,,y)" and "(x,)" hold an empty (NULL) slot; "()" is
//   an empty list.  With nonull true a NULL slot is an error, otherwise it
//   gets the not-set marker.
// - Position tables (argpos, specpos): one (line, column) pair per
//   dictionary entry, notset until the entry is first read; the readers use
//   them to refuse an argument or spec given twice.  Reset them with
//   rstpos() before each spec (arguments) or each file (specs).
// - Dictionaries (spec names, argument names, keyword choices) are looked up
//   whole and case-blind.
// - Choice values are returned as dictionary indexes (1-based, 0 when not
//   found); a handler stores index - 1 as the option code.
#pragma once

#include <string_view>

#include "io/lex.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// ---- dictionaries -----------------------------------------------------

// A read-only character-vector list: element i (1..n) is
// buf[ptr[i-1]-1 .. ptr[i]-2] (ptr[0] = 1), as in util/lists.h.
struct dict {
  const char* buf = nullptr;
  const i32* ptr = nullptr;
  i32 n = 0;
  i32 len(i32 i) const { return ptr[i] - ptr[i - 1]; }
  const char* at(i32 i) const { return buf + ptr[i - 1] - 1; }
};

// A dictionary built at compile time from blank-separated words:
//   static constexpr dictab<3, 16> yesno("no yes");   // elements "no", "yes"
// NW is the most words, B the most characters (both checked at compile time).
template <int NW, int B>
struct dictab {
  char buf[B > 0 ? B : 1] = {};
  i32 ptr[NW + 1] = {};
  i32 n = 0;
  const char* words = "";  // the words as given (the user reference lists them)
  constexpr explicit dictab(const char* w) : words(w) {
    ptr[0] = 1;
    i32 p = 0;
    i32 k = 0;
    while (words[k] != '\0') {
      while (words[k] == ' ') ++k;
      if (words[k] == '\0') break;
      while (words[k] != ' ' && words[k] != '\0') {
        if (p >= B) throw "dictab: buffer too small";
        buf[p++] = words[k++];
      }
      if (n >= NW) throw "dictab: too many words";
      ptr[++n] = p + 1;
    }
  }
  constexpr operator dict() const { return dict{buf, ptr, n}; }
  // Index (1..n) of the element equal to w (exact), 0 if none: for the
  // compile-time checks of a dictionary against the codes it stands for.
  constexpr i32 idx(std::string_view w) const {
    for (i32 i = 1; i <= n; ++i) {
      const i32 b = ptr[i - 1] - 1, e = ptr[i] - 1;
      if (static_cast<std::size_t>(e - b) != w.size()) continue;
      bool same = true;
      for (i32 k = b; k < e && same; ++k) same = buf[k] == w[static_cast<std::size_t>(k - b)];
      if (same) return i;
    }
    return 0;
  }
};

// A handler's dictionary and the enum of its indexes come from one list
// X(enumerator, word, ...), so that the two cannot drift apart:
//   #define LNTARGS(X) X(AMODE, mode, ...) X(ASIGLM, sigmalim, ...) ...
//   enum : i32 { TVKA_DICT_ENUM(LNTARGS) };     // AMODE = 1, ASIGLM = 2, ...
//   constexpr auto lntarg = TVKA_DICT(LNTARGS);  // the words "mode sigmalim ..."
// The fields after the word, when the list has them, are the entry's user
// documentation (spec/argdoc.h).
#define TVKA_DICT_ENUM_(e, w, ...) e,
#define TVKA_DICT_ENUM(L) L##_0 = 0, L(TVKA_DICT_ENUM_)
#define TVKA_DICT_WORD_(e, w, ...) #w " "
#define TVKA_DICT_ONE_(e, w, ...) +1
#define TVKA_DICT_N(L) (0 L(TVKA_DICT_ONE_))
#define TVKA_DICT(L) \
  ::tvka::dictab<TVKA_DICT_N(L), static_cast<int>(sizeof(L(TVKA_DICT_WORD_)))>(L(TVKA_DICT_WORD_))

// Index (1..d.n) of the element equal, case-blind, to s(1..len); 0 if none.
i32 dlook(const dict& d, const char* s, i32 len);

// ---- windows -----------------------------------------------------------

template <int N>
inline fvec<char> rdwin(ftext<N>& t) { return fvec<char>(t.c, 1, N); }
template <class T, int LO, int HI>
inline fvec<T> rdwin(farr<T, LO, HI>& a) { return a.view(); }
template <class T>
inline fvec<T> rdwin(fvec<T> v) { return v; }

// ---- position tables --------------------------------------------------

// A position table is a 2 x n array: (1, k) the line and (2, k) the column
// of entry k.  The readers take it as a flat window (entry k at 2k-1, 2k).
template <int N>
using postab = farr2<i32, 1, 2, 1, N>;

// Sets every entry to (notset, notset).
void rstpos(fvec<i32> pos);
template <int N>
inline void rstpos(postab<N>& pos) { rstpos(pos.flat()); }

// ---- spec and argument heads ------------------------------------------

// Reads a spec name and its "{".  Returns true with idx when a spec was
// started; false at the end of input.  A token that is not a NAME, a name
// not in d, a missing "{" or a spec given twice is reported, the spec is
// skipped up to its "}" and the next one is tried.
bool getfcn(const dict& d, i32& idx, fvec<i32> specpos, bool& ok);
template <int N>
inline bool getfcn(const dict& d, i32& idx, postab<N>& specpos, bool& ok) {
  return getfcn(d, idx, specpos.flat(), ok);
}

// Reads an argument name and its "=".  Returns true with idx when an
// argument was started (the caller then reads its value); false when the
// spec ends: at "}" (passed over) or the end of input, or after a token that
// cannot start an argument (reported, passed over).  A name not in d, a
// missing "=" or an argument given twice is reported, its value skipped and
// the next argument tried.
bool gtarg(const dict& d, i32& idx, fvec<i32> argpos, bool& ok);
template <int N>
inline bool gtarg(const dict& d, i32& idx, postab<N>& argpos, bool& ok) {
  return gtarg(d, idx, argpos.flat(), ok);
}

// Looks the current token up in d: idx (0 when absent); isname tells whether
// the token is a NAME (true also at the end of input).  Moves past the name
// only when it was found.
void gtdcnm(const dict& d, i32& idx, bool& isname);

// ---- single values ----------------------------------------------------

// Whether the current token is a name or a quoted text.
bool isnmq();

// One integer / one real at the current token, converted from the line text
// at the token's column; the lexer continues right after the digits used.
// False at the end of input or when no number stands there (value 0).  A
// number out of range (beyond 32 bits, or beyond a double) is reported as
// the input error Integer "<token>" is out of range. (Real number ... for a
// real): ok is cleared (clex.inpok when no ok is given), the token passed
// over, and the result is true with value 0, so that a list takes the slot
// as read.
bool getint(i32& value, bool* ok = nullptr);
bool getdbl(double& value, bool* ok = nullptr);

// One date.  havesp tells whether the periods per year sp are known: a year
// alone makes an unknown period annual (1), "1990.jan" monthly (12);
// "1990.3" is read as monthly without fixing the period.  The whole date
// text must be a date: "1990.marzipan" is refused.  gotdate tells whether a
// date was read; ok = ok AND gotdate.
void getdat(bool& havesp, i32& sp, idate& date, bool& gotdate, bool& ok);

// ---- lists -------------------------------------------------------------
// A single value is a list of one.  maxn is the capacity of the caller's
// vector, n the number of slots stored; ok is the reader's own result and
// ok2 the caller's flag, ok2 = ok2 AND ok at the end.

// Integers; NULL slots notset.
void getivc(char open, bool nonull, i32 maxn, fvec<i32> vec, i32& n, bool& ok, bool& ok2);
// Reals (INTEGER or REAL tokens); NULL slots dnotst.  "()" is accepted.
void gtdpvc(char open, bool nonull, i32 maxn, fvec<double> vec, i32& n, bool& ok, bool& ok2);
// Dates; date k is dates(2k-1) (year), dates(2k) (period); NULL slots
// (notset, notset).
void gtdtvc(bool& havesp, i32& sp, char open, bool nonull, i32 maxn, fvec<i32> dates, i32& n,
            bool& ok, bool& ok2);
template <int N>
inline void gtdtvc(bool& havesp, i32& sp, char open, bool nonull, i32 maxn,
                   farr2<i32, 1, 2, 1, N>& dates, i32& n, bool& ok, bool& ok2) {
  gtdtvc(havesp, sp, open, nonull, maxn, dates.flat(), n, ok, ok2);
}
// Names or quotes looked up in a dictionary of choices: idxs(k) the index,
// 0 for a value not in d (reported with the caller's badmsg at the value).
void gtdcvc(char open, bool nonull, i32 maxn, const dict& d, fvec<i32> idxs, i32& n,
            const char* badmsg, bool& ok);
// Names or quotes into a character-vector list (util/lists.h), emptied
// first; NULL slots hold "?".  A single value (maxn 1) longer than the
// buffer is an error.
void gtnmvc(char open, bool nonull, i32 maxn, fvec<char> buf, fvec<i32> ptr, i32& n, bool& ok,
            bool& ok2);
// As gtnmvc, for titles: a single value longer than the buffer is a warning
// and its first characters are kept.
void getttl(char open, bool nonull, i32 maxn, fvec<char> buf, fvec<i32> ptr, i32& n, bool& ok,
            bool& ok2);
template <class B, class P>
inline void gtnmvc(char open, bool nonull, i32 maxn, B& buf, P& ptr, i32& n, bool& ok,
                   bool& ok2) {
  gtnmvc(open, nonull, maxn, rdwin(buf), rdwin(ptr), n, ok, ok2);
}
template <class B, class P>
inline void getttl(char open, bool nonull, i32 maxn, B& buf, P& ptr, i32& n, bool& ok,
                   bool& ok2) {
  getttl(open, nonull, maxn, rdwin(buf), rdwin(ptr), n, ok, ok2);
}

// Coefficient values, each optionally followed by "f" (fixed) or "e"
// (estimated): a number or a "(" list.  n counts the slots read; an empty
// slot, or a value without a marker, leaves the caller's preset value or
// flag.  The capacity is the size of vals (and fixed).
void gtrgvl(i32& n, fvec<bool> fixed, fvec<double> vals, bool& ok);
// ARIMA initial values of one operator kind (1 diff, 2 ar, 3 ma), read as by
// gtrgvl, into the coefficients (cmdldt.oprcof) and fixed flags
// (cmdl.oprfix) of all the model's factors of that kind, in order.  The
// count must equal their number of coefficients.
void gtinvl(i32 kind, bool& ok);

// Regression variable list: a NAME or QUOTE, or a "(" list of them.  For
// each variable, with the lexer on its token, calls elem(ctx, ok), which
// must parse it (the predefined-regressor parser), report its own errors,
// clear ok on failure and leave the lexer on the token after the variable.
using rgvelm = void (*)(void* ctx, bool& ok);
void gtpdrg(rgvelm elem, void* ctx, bool& ok);

// The date part of a change-of-regime suffix: "/" date "/", "/" date "//",
// "//" date "/", "//" date "//" give regime 0, 1, -1, 2.  The lexer is on
// the "/" that opens the suffix.
void gtrgdt(bool& havesp, i32& sp, idate& date, i32& regime, bool& ok, bool& ok2);

// ---- the end of a list -------------------------------------------------
// No list passes over the "}" that ends its spec, nor over the end of
// input: a list whose closing bracket is missing ends there.  Every reader
// of a bracketed list (these readers, the print, save and savelog lists,
// the handlers' own lists, the model notation's lag lists) tests lststp()
// before each slot; when it is true the reader calls lstunc() and returns.
// So an unclosed list costs one input error and the spec ends normally at
// its "}".

// Whether the current token is one that no list passes over: "}" or the
// end of input.
inline bool lststp() { return clex.toktyp == RBRACE || clex.toktyp == EOI; }
// Reports the input error msg followed by the current token in double
// quotes, at pos.
void errtok(const farr<i32, 1, 2>& pos, const char* msg);
// Reports the list that ends without its closing bracket close at the
// current token: 'Expected ")" but found "}"' at a "}", "Unexpected EOF"
// at the end of input.  ok is cleared; the token is left where it is.
void lstunc(i32 close, bool& ok);

// ---- skipping ---------------------------------------------------------

// Passes over an argument's value (an optional "=", then one token or a
// bracketed list).  A token that cannot be a value is the input error
// "Expected NAME=VALUE or NAME=(LIST) not "<token>"": ok is cleared and the
// token passed over, except a "}" or the end of input, which is left for
// the spec to end on.
void skparg(bool& ok);
// Passes over tokens up to and including the next token of kind close; a
// "}" or the end of input ends the skip as it ends a list (lstunc).
void skplst(i32 close, bool& ok);
// Passes over tokens up to and including the next "}"; reports a missing
// brace at the end of input naming the spec.
void skpfcn(const char* name, i32 len);
// Passes over tokens up to a NAME, a QUOTE, "}", the end of input or, when
// star is true, a "*" (the model parser's resynchronisation).
void skparm(bool star);

// dst(1..dstcap) = src(1..slen) blank-padded, each character found in
// from(1..flen) replaced by the character at the same place of to(1..tlen).
// Unequal from/to lengths or dstcap < slen are input errors (reported at
// the current token) and nothing is mapped.
void map(const char* from, i32 flen, const char* to, i32 tlen, const char* src, i32 slen,
         char* dst, i32 dstcap);
void map(const char* from, i32 flen, const char* to, i32 tlen, const char* src, i32 slen,
         char* dst, i32 dstcap);

}  // namespace tvka
