// The print, save and savelog arguments and the flags they set.
//
// Every spec that produces tables owns a contiguous slice of the table
// codes (records/codes.h) and of the statistic keys.  Its handler passes the
// slice as (first code - 1, number of codes) to the reader of the argument;
// names are looked up among the slice's own long and short names only, so
// the same name ("header", "hdr") can belong to several specs.
//
//   print=brief            the brief tables of the spec, no others of it
//   print=(none +d11)      only D11
//   print=(-d8 all)        every table of the spec except D8
//   save=(d11 d12)         save D11 and D12
//   savelog=(m7 q)         log M7 and Q
//
// Errors are input errors at the current token (io/inpter.h); each clears
// ok and reading goes on.  The readers leave the lexer on the first token
// after the value.
#pragma once

#include "records/codes.h"
#include "records/spec.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The print level named by the first n characters of name (whole,
// case-blind): lvldef "default", lvlnon "none", lvlbrf "brief", lvlalt
// "alltables", lvlall "all"; 0 when it names no level.
i32 prtlvx(const char* name, i32 n);

// The starting values of the flags for a spec file: print flags of the
// default level (all false with -n, hiddn.lnoprt), save flags false or, in
// diagnostics mode (hiddn.idgnlv > 0), the diagnostics set, log switches
// false.
void prtpre();
// Whether the save flag of the code is preset in diagnostics mode.
bool sumtab(i32 code);

// print= : the current token is the first one after "=".  Level names set
// the level in force; "+name" or "name" prints the table, "-name" does not;
// when no error was found every table of the slice that was not named gets
// the level's flag.
void getprt(i32 first, i32 count, bool& ok);
// save= : a name or a list of names of savable tables; each sets its flag.
void getsav(i32 first, i32 count, bool& ok);
// savelog= : a name or a list of names of statistic keys of the slice.
void getsvl(i32 first, i32 count, bool& ok);

}  // namespace tvka
