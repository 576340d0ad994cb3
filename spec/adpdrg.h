// The predefined regression variables of a variables list: the reader of
// one name (adpdrg) and of its change-of-regime forms (adrgim), and their
// user reference.  The regression effect list they fill is the engine's
// (regarima/effects.h).
#pragma once

#include <span>

#include "util/convert.h"
#include "util/records.h"

namespace tvka {

// What a variables list has given so far, kept by the caller across the
// list.
struct rgseen {
  bool td = false;   // a trading-day name was accepted
  bool hol = false;  // a holiday name
  bool lom = false;  // a length-of-period name
  bool lpy = false;  // a leap-year name
};

// Reads one predefined regression variable (the current token: a name with
// its bracketed value and change-of-regime suffix, or an outlier name),
// checks it against the series (start, n observations; haveser: a series is
// known; haveper: a period is known, and may become known through a date)
// and the model, and adds its columns.  irreg: the list belongs to the
// lntregression spec.  Every check is an input error that clears nameok;
// listok = listok AND nameok.  Leaves the lexer on the token after the
// variable.
void adpdrg(const idate& start, i32 n, bool haveser, bool& haveper, bool irreg, rgseen& seen,
            bool& nameok, bool& listok);
// The user reference of the names adpdrg reads: the predefined names in
// their dictionary's order, then the outlier names and the change-of-regime
// suffixes.
struct vardoc {
  const char* word;  // the name
  const char* form;  // as it is written ("easter[w]")
  const char* mean;  // a one-line meaning
};
std::span<const vardoc> prddoc();
// A request for the change-of-regime forms of the predefined group titled
// base, which the name being read has just named; the current token is the
// "/" that opens the suffix ("/D/" kind 0: the full span kept and a
// change-for-before set added; "/D//" 1: before the date; "//D/" -1: from
// the date on; "//D//" 2: both partial sets).
struct rgmreq {
  idate start{};          // the series start: the date must lie after the first
  i32 nobs = 0;           //   of its nobs observations and not after the last
  bool lper = false;      // in and out: the period is known (a date may fix it)
  const char* base = "";  // the title of the group
  i32 btype = 0;          // the type codes of the before forms
  i32 atype = 0;          //   and of the starting forms
  bool addnow = false;    // the full-span group was added by this name (the
                          //   partial forms then replace it)
  bool fullbf = false;    // a full-span group was present before this name
  i32 kind = 0;           // out: the kind read
};
// Adds the change-of-regime forms of r.  On success rgflag is set; a
// failure is an input error that clears ok.
void adrgim(rgmreq& r, bool& rgflag, bool& ok);

}  // namespace tvka
