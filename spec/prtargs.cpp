#include "spec/prtargs.h"

#include <string_view>

#include "io/inpter.h"
#include "io/lex.h"
#include "spec/readers.h"
#include "util/errors.h"
#include "util/lists.h"

namespace tvka {

namespace {

// Save flags preset in diagnostics mode: headers and reports whose keys the
// diagnostics file carries.

constexpr std::string_view lvlnam[nprtlv] = {"default", "none", "brief", "alltables", "all"};

std::string_view toktxt() {
  return std::string_view(clex.tokstr.c, static_cast<std::size_t>(clex.toklen));
}

// A token that can be a name of the argument's value.

// A token that closes the value, the list or the spec: an element that is
// not found is passed over unless it is one of these, so that an error
// never swallows the end of the list or of the spec.
bool isclos() {
  return clex.toktyp == RPAREN || clex.toktyp == COMMA || clex.toktyp == EOI ||
         clex.toktyp == RBRACE;
}

void report(const char* msg) { inpter(PERROR, clex.curpos, msg); }

// Reads one name of a save or savelog value: found, its flag is set;
// otherwise the two-line report and the name is passed over.
template <class Find, class Set>
void onenam(Find find, Set set, const char* undef, const char* help, bool& lok) {
  i32 c = isnmq() ? find(toktxt()) : 0;
  if (c > 0) {
    set(c);
    lex();
    return;
  }
  report(undef);
  errlin(help);
  lok = false;
  if (!isclos()) lex();
}

// A "(" list: elements until ")", optional commas, NULL slots reported.
// elem reads one element starting at the current token; it passes over at
// least one token, and never over a "}" or the end of input, where the
// list ends with its one error (lstunc: "Unexpected EOF" at the end of
// input).
template <class Elem>
void rdlist(Elem elem, bool& lok) {
  lex();  // past "("
  bool sep = true;    // a "(" or "," stands before the current token
  bool atopn = true;  // nothing yet since "("
  for (;;) {
    if (lststp()) {
      lstunc(RPAREN, lok);
      return;
    }
    if (clex.toktyp == RPAREN) {
      if (sep && !atopn) {
        report("Found a NULL value; check your commas.");
        lok = false;
      }
      lex();
      return;
    }
    if (clex.toktyp == COMMA) {
      if (sep) {
        report("Found a NULL value; check your commas.");
        lok = false;
      }
      sep = true;
      atopn = false;
      lex();
      continue;
    }
    elem();
    sep = false;
    atopn = false;
  }
}

template <class Find, class Set>
void getnms(Find find, Set set, const char* undef, const char* help, bool& ok) {
  if (clex.toktyp == EOI) {
    ok = false;
    return;
  }
  bool lok = true;
  auto one = [&]() { onenam(find, set, undef, help, lok); };
  if (clex.toktyp == LPAREN)
    rdlist(one, lok);
  else
    one();
  ok = ok && lok;
}

}  // namespace

i32 prtlvx(const char* name, i32 n) {
  if (n < 0) n = 0;
  for (i32 l = 1; l <= nprtlv; ++l) {
    const std::string_view v = lvlnam[l - 1];
    if (cmpstr(cmpkname, name, n, v.data(), static_cast<i32>(v.size()))) return l;
  }
  return 0;
}

bool sumtab(i32 code) {
  for (i32 c : sumtbl)
    if (c == code) return true;
  return false;
}

void prtpre() {
  for (i32 c = 1; c <= ntblcd; ++c) {
    ctbllg.prttab(c) = !hiddn.lnoprt && tbllvl(c, lvldef);
    ctbllg.savtab(c) = hiddn.idgnlv > 0 && sumtab(c);
  }
  csvllg.svltab.fill(false);
}

void getprt(i32 first, i32 count, bool& ok) {
  farr<bool, 1, ntblcd> named;
  named.fill(false);
  i32 lvl = hiddn.lnoprt ? lvlnon : lvldef;
  if (clex.toktyp == EOI) {
    ok = false;
    return;
  }
  bool lok = true;

  // One element: a level name, or a table name with an optional prefix.
  // In a list a bad prefix ends the element; in a single value the token
  // after it is read as the name.
  auto elem = [&](bool inlist) {
    if (isnmq()) {
      std::string_view t = toktxt();
      i32 l = prtlvx(t.data(), static_cast<i32>(t.size()));
      if (l > 0) {
        lvl = l;
        lex();
        return;
      }
    }
    bool val = true;
    if (clex.toktyp == PLUS) {
      lex();
    } else if (clex.toktyp == MINUS) {
      val = false;
      lex();
    } else if (!isnmq()) {
      report(inlist ? "Prefix must be \"+\", \"-\", or nothing"
                    : "Prefix must be \"+\", \"-\", or nothing.");
      lok = false;
      if (isclos()) return;
      lex();
      if (inlist) return;
    }
    i32 c = isnmq() ? tblfnd(toktxt(), first, count) : 0;
    if (c > 0) {
      ctbllg.prttab(c) = val;
      named(c) = true;
      lex();
      return;
    }
    // a prefix right before a "}" or the end of input in a list: the list
    // reports its end
    if (inlist && lststp()) return;
    report("Print or level argument is not defined.");
    errlin("        Check the available table names and levels for this spec.");
    lok = false;
    if (!isclos()) lex();
  };

  if (clex.toktyp == LPAREN)
    rdlist([&]() { elem(true); }, lok);
  else
    elem(false);

  if (lok) {
    for (i32 c = first + 1; c <= first + count; ++c)
      if (!named(c)) ctbllg.prttab(c) = tbllvl(c, lvl);
  }
  ok = ok && lok;
}

void getsav(i32 first, i32 count, bool& ok) {
  getnms([&](std::string_view nm) { return tblfnd(nm, first, count, true); },
         [](i32 c) { ctbllg.savtab(c) = true; }, "Save argument is not defined.",
         "        Check the available table names for this spec.", ok);
}

void getsvl(i32 first, i32 count, bool& ok) {
  getnms([&](std::string_view nm) { return svlfnd(nm, first, count); },
         [](i32 c) { csvllg.svltab(c) = true; }, "Savelog argument is not defined.",
         "        Check the available diagnostics for this spec.", ok);
}

}  // namespace tvka
