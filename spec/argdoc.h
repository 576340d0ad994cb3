// The user documentation of the spec language, kept beside the
// dictionaries it documents.
//
// Each handler's argument list is one X-macro whose entries carry, after
// the enumerator and the word, the argument's kind, its accepted values,
// its default and a one-line meaning:
//   #define LNTARGS(X)
//     X(AMODE, mode, akchc, ch(dmode), "derived", "adjustment mode: ...")
// The enum and the dictionary of the handler come from the same list
// (spec/readers.h), so an argument the handler reads is an argument the
// reference lists.  The reference generator (tools/tvkref.cpp) writes
// docs/reference.md from these tables, the table-code catalogue
// (records/codes.h) and the diagnostics-key catalogue (run/dgncat.h).
#pragma once

#include <span>
#include <string_view>

#include "spec/readers.h"

namespace tvka {

// The kind of an argument's value.
enum argknd : unsigned char {
  akint,    // one integer
  akreal,   // one real number
  akints,   // a list of integers
  akreals,  // a list of real numbers
  akchc,    // one choice of a list of words
  akchcs,   // a list of choices
  akdate,   // one date (1990.jan, 1990.1)
  akdates,  // a list of dates (a span: two dates, either may be empty)
  akfile,   // a file name
  aktext,   // a title or a name (a word or a quoted text)
  aktexts,  // a list of titles or names
  akfmt,    // the layout of a data file
  akmodel,  // an ARIMA model in the model notation
  akvars,   // a list of predefined regression variables
  akcoef,   // a list of coefficients, each optionally fixed (f) or estimated (e)
  akprt,    // print: levels and table names of the spec
  aksav,    // save: table names of the spec
  aksvl,    // savelog: statistic names of the spec
};

// The name of a kind as the reference shows it ("integer", "file name").
std::string_view aknam(argknd k);

// The accepted values: the words of a choice dictionary, a text, or both.
struct argval {
  const char* words = nullptr;  // blank-separated choice words, or null
  const char* text = "";        // a range or a description ("1 to 30")
  constexpr argval() = default;
  constexpr argval(const char* t) : text(t) {}  // NOLINT: a text converts
  constexpr argval(const char* w, const char* t) : words(w), text(t) {}
};
// The words of a choice dictionary, with an optional text after them.
template <int NW, int B>
constexpr argval ch(const dictab<NW, B>& d, const char* text = "") {
  return argval(d.words, text);
}

// One argument of a spec.
struct argdoc {
  const char* word;   // the argument name
  argknd kind;
  argval vals;
  const char* dflt;   // the default ("" for none)
  const char* mean;   // a one-line meaning
};
#define TVKA_ARGDOC_(e, w, k, v, d, m) ::tvka::argdoc{#w, ::tvka::k, v, d, m},
#define TVKA_ARGDOC(L) {L(TVKA_ARGDOC_)}

// One spec of the language: its name, what it asks for, its arguments.
struct spcdoc {
  std::string_view name;
  std::string_view mean;
  std::span<const argdoc> args;
};

// Every spec, in the order of the spec dictionary of the spec-file driver.
std::span<const spcdoc> spcdocs();

// The argument tables of the handlers (each in its handler's source).
std::span<const argdoc> srsdoc();  // series
std::span<const argdoc> adjdoc();  // transform
std::span<const argdoc> regdoc();  // regression
std::span<const argdoc> arimdoc(); // arima
std::span<const argdoc> iddoc();   // identify
std::span<const argdoc> estdoc();  // estimate
std::span<const argdoc> chkdoc();  // check
std::span<const argdoc> fctdoc();  // forecast
std::span<const argdoc> autdoc();  // automdl
std::span<const argdoc> pckdoc();  // pickmdl
std::span<const argdoc> otldoc();  // outlier
std::span<const argdoc> lntdoc();  // lnt
std::span<const argdoc> xrgdoc();  // lntregression
std::span<const argdoc> hstdoc();  // history
std::span<const argdoc> sspdoc();  // slidingspans
std::span<const argdoc> cmpdoc();  // composite
std::span<const argdoc> frcdoc();  // force
std::span<const argdoc> mtddoc();  // metadata

}  // namespace tvka
