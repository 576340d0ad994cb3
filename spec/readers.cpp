#include "spec/readers.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "util/convert.h"
#include "util/lists.h"

namespace tvka {

namespace {

// Passes over the current token after an error, except a "}" or the end of
// input: those end the spec and are left for the spec's reader.
void pastok() {
  if (clex.toktyp != RBRACE && clex.toktyp != EOI) lex();
}

bool isnum() { return clex.toktyp == INTGR || clex.toktyp == DBL; }

// "<what> vector exceeds <maxn>, the maximum number of elements."
void errful(const farr<i32, 1, 2>& pos, const char* what, i32 maxn) {
  imsg m;
  m.a(what).a(" exceeds ").i(maxn).a(", the maximum number of elements.");
  inpter(PERROR, pos, m.b, m.n);
}

// Whether the token text starts with digits (after an optional sign): a
// number token whose conversion failed was then out of range.
bool hasdig() {
  i32 k = 1;
  if (k <= clex.toklen && (clex.tokstr(k) == '+' || clex.tokstr(k) == '-')) ++k;
  return k <= clex.toklen && clex.tokstr(k) >= '0' && clex.tokstr(k) <= '9';
}

void rngerr(const char* what, bool* ok) {
  imsg m;
  m.a(what).a(" ").tok().a(" is out of range.");
  inpter(PERROR, clex.curpos, m.b, m.n);
  if (ok != nullptr)
    *ok = false;
  else
    clex.inpok = false;
  lex();
}

// Whether the date text t(1..n) starts with a year beyond maxyr.
bool bigyr(const char* t, i32 n) {
  static_assert(maxyr == 9999, "the message of a refused year names its bounds");
  i32 k = 0;
  if (k < n && (t[k] == '+' || t[k] == '-')) ++k;
  long long y = 0;
  for (; k < n && t[k] >= '0' && t[k] <= '9'; ++k) {
    y = y * 10 + (t[k] - '0');
    if (y > maxyr) return true;
  }
  return false;
}

// The slot state of a list being read: a comma ends a slot, so a comma with
// no element since the last separator, or a close right after a comma, is
// an empty (NULL) slot.
struct slots {
  bool filled = false;  // an element stands in the current slot
  bool comma = false;   // the last token was a comma
};

// What distinguishes one list reader from another.
struct lstdef {
  const char* full;     // "<full> exceeds <maxn>, the maximum number of elements."
  const char* fullcma;  // the same for a full list found at a comma
  const char* nullmsg;  // a NULL slot where NULL slots are refused
  const char* notelm;   // "<notelm>"<token>"" for a token that is no element
  bool atprev;          // reports stand at the previous token (the date readers)
  bool eoiok;           // the end of input may end the list without an error
};

// Reads the slots of a list whose opening bracket is the current token, up
// to and including the closing bracket close.  iselm() tells whether the
// current token is an element; elem(k) reads it into slot k and moves past
// it; nulslt(k) fills slot k for an empty slot where NULL slots are
// allowed.  n counts the slots.  A full list, or a token that is no
// element, abandons the list: ok is cleared and the rest is skipped to the
// closing bracket.  A "}" or the end of input ends the list where it stands
// (lstunc).  Returns 0 for an empty list "()", 1 for a list read to its
// closing bracket, 2 for a list abandoned or left unclosed.
template <class IsElm, class Elem, class Null>
i32 rdlist(i32 close, bool nonull, i32 maxn, i32& n, bool& ok, const lstdef& ld, IsElm iselm,
            Elem elem, Null nulslt) {
  auto where = [&]() -> const farr<i32, 1, 2>& { return ld.atprev ? clex.lstpos : clex.curpos; };
  auto abandon = [&]() {
    ok = false;
    skplst(close, ok);
  };
  lex();
  slots s;
  bool any = false;
  for (;;) {
    if (lststp()) {
      if (clex.toktyp == RBRACE || !ld.eoiok) lstunc(close, ok);
      return 2;
    }
    const bool atclose = clex.toktyp == close;
    if (clex.toktyp == COMMA || (atclose && s.comma)) {
      if (!s.filled) {
        if (nonull) {
          inpter(PERROR, where(), ld.nullmsg);
          ok = false;
        } else if (n < maxn) {
          nulslt(++n);
        } else {
          errful(where(), atclose ? ld.full : ld.fullcma, maxn);
          abandon();
          return 2;
        }
        any = true;
      }
      s.filled = false;
      s.comma = !atclose;
      if (!atclose) {
        lex();
        continue;
      }
    }
    if (atclose) {
      lex();
      return any ? 1 : 0;
    }
    if (!iselm()) {
      errtok(where(), ld.notelm);
      abandon();
      return 2;
    }
    if (n >= maxn) {
      errful(where(), ld.full, maxn);
      abandon();
      return 2;
    }
    elem(++n);
    any = true;
    s.filled = true;
    s.comma = false;
  }
}

constexpr const char* nulval = "Found a NULL value; check your commas.";

}  // namespace

bool isnmq() { return clex.toktyp == NAME || clex.toktyp == QUOTE; }

void errtok(const farr<i32, 1, 2>& pos, const char* msg) {
  imsg m;
  m.a(msg).tok();
  inpter(PERROR, pos, m.b, m.n);
}

i32 dlook(const dict& d, const char* s, i32 len) {
  for (i32 i = 1; i <= d.n; ++i) {
    if (cmpstr(cmpkname, s, len, d.at(i), d.len(i))) return i;
  }
  return 0;
}

void rstpos(fvec<i32> pos) {
  for (i32 k = pos.lo; k <= pos.hi; ++k) pos(k) = notset;
}

// ---- heads ----------------------------------------------------------------

void gtdcnm(const dict& d, i32& idx, bool& isname) {
  idx = 0;
  if (clex.toktyp == EOI) {
    isname = true;
    return;
  }
  isname = clex.toktyp == NAME;
  if (isname) idx = dlook(d, clex.tokstr.c, clex.toklen);
  if (idx > 0) lex();
}

bool getfcn(const dict& d, i32& idx, fvec<i32> specpos, bool& ok) {
  for (;;) {
    if (clex.toktyp == EOI) return false;
    farr<i32, 1, 2> pos = clex.curpos;
    ftext<133> nm;
    nm.set(clex.tokstr.c, clex.toklen);
    const i32 nlen = clex.toklen;
    i32 ix = 0;
    bool isname = false;
    gtdcnm(d, ix, isname);
    if (!isname) {
      errtok(pos, "Expected specification name but found ");
      ok = false;
      skpfcn(nm.c, nlen);
      continue;
    }
    if (ix == 0) {
      imsg m;
      m.a(nm.c, nlen).a(" is not a valid spec name.");
      inpter(PERROR, pos, m.b, m.n);
      ok = false;
      skpfcn(nm.c, nlen);
      continue;
    }
    if (clex.toktyp != LBRACE) {
      imsg m;
      m.a(" Expected \"{\" but found ").a(clex.tokstr.c, clex.toklen);
      inpter(PERROR, clex.curpos, m.b, m.n);
      ok = false;
      skpfcn(nm.c, nlen);
      continue;
    }
    if (specpos(2 * ix - 1) == notset) {
      specpos(2 * ix - 1) = pos(1);
      specpos(2 * ix) = pos(2);
      lex();
      idx = ix;
      return true;
    }
    imsg m;
    m.a(nm.c, nlen).a(" also found on line ").i(specpos(2 * ix - 1)).a(" position ");
    m.i(specpos(2 * ix)).a(" of the input file.");
    inpter(PERROR, pos, m.b, m.n);
    ok = false;
    skpfcn(nm.c, nlen);
  }
}

bool gtarg(const dict& d, i32& idx, fvec<i32> argpos, bool& ok) {
  for (;;) {
    if (clex.toktyp == EOI) return false;
    if (clex.toktyp == RBRACE) {
      lex();
      return false;
    }
    farr<i32, 1, 2> pos = clex.curpos;
    if (clex.toktyp != NAME) {
      errtok(pos, "Expected argument name or \"}\" but found ");
      ok = false;
      lex();
      return false;
    }
    ftext<133> nm;
    nm.set(clex.tokstr.c, clex.toklen);
    const i32 nlen = clex.toklen;
    const i32 ix = dlook(d, nm.c, nlen);
    if (ix == 0) {
      imsg m;
      m.a("Argument name \"").a(nm.c, nlen).a("\" not found");
      inpter(PERROR, pos, m.b, m.n);
      ok = false;
      lex();
      skparg(ok);
      continue;
    }
    // The input ends after the name, or after its "=": the argument has no
    // value, and the spec ends with it.
    auto novalu = [&]() {
      imsg m;
      m.a("No value for argument \"").a(nm.c, nlen).a("\"; the input ended.");
      inpter(PERROR, pos, m.b, m.n);
      ok = false;
      return false;
    };
    lex();
    if (clex.toktyp == EOI) return novalu();
    if (clex.toktyp != EQUALS) {
      errtok(clex.curpos, " Expected \"=\" but found ");
      ok = false;
      skparg(ok);
      continue;
    }
    if (argpos(2 * ix - 1) == notset) {
      argpos(2 * ix - 1) = pos(1);
      argpos(2 * ix) = pos(2);
      lex();
      if (clex.toktyp == EOI) return novalu();
      idx = ix;
      return true;
    }
    imsg m;
    m.a("Argument name \"").a(nm.c, nlen).a("\" also found on line ").i(argpos(2 * ix - 1));
    m.a(" position ").i(argpos(2 * ix)).a(" of the input file.");
    inpter(PERROR, pos, m.b, m.n);
    ok = false;
    lex();
    skparg(ok);
  }
}

// ---- skipping -------------------------------------------------------------

void lstunc(i32 close, bool& ok) {
  if (clex.toktyp == EOI) {
    inpter(PERROR, clex.curpos, "Unexpected EOF");
  } else {
    imsg m;
    const char c[2] = {static_cast<char>(close), '\0'};
    m.a("Expected \"").a(c).a("\" but found ").tok();
    inpter(PERROR, clex.curpos, m.b, m.n);
  }
  ok = false;
}

void skplst(i32 close, bool& ok) {
  while (!lststp()) {
    const bool done = clex.toktyp == close;
    lex();
    if (done) return;
  }
  lstunc(close, ok);
}

void skparg(bool& ok) {
  bool eq = false;
  if (clex.toktyp == EQUALS) {
    eq = true;
    lex();
  }
  switch (clex.toktyp) {
    case NAME:
    case QUOTE:
    case INTGR:
    case DBL:
      lex();
      return;
    case LPAREN:
      lex();
      skplst(RPAREN, ok);
      return;
    case LBRAKT:
      lex();
      skplst(RBRAKT, ok);
      return;
    case RBRACE:
    case EOI:
      // The value is missing and the spec ends here.  After a missing "="
      // the caller has already reported the argument.
      if (eq) {
        errtok(clex.curpos, "Expected NAME=VALUE or NAME=(LIST) not ");
        ok = false;
      }
      return;
    default:
      errtok(clex.curpos, "Expected NAME=VALUE or NAME=(LIST) not ");
      ok = false;
      lex();
  }
}

void skpfcn(const char* name, i32 len) {
  while (clex.toktyp != EOI) {
    const bool done = clex.toktyp == RBRACE;
    lex();
    if (done) return;
  }
  imsg m;
  m.a("No closing brace \"}\" on specification, \"").a(name, len).a("\"");
  inpter(PERROR, clex.curpos, m.b, m.n);
}

void skparm(bool star) {
  for (;;) {
    const i32 t = clex.toktyp;
    if (t == NAME || t == QUOTE || t == RBRACE || t == EOI || (star && t == STAR)) return;
    lex();
  }
}

// ---- numbers --------------------------------------------------------------

namespace {

// Reads one number of type T by conv (ctoi or ctod) from the current token:
// on the token's own line from the line buffer, so that the number may end
// inside the token, else from the token text.  A number token that does
// not convert (with a digit, when needdig) is reported out of range as a
// what.
template <class T, class Conv>
bool getnum(T& value, bool* ok, Conv conv, const char* what, bool needdig) {
  value = T{};
  if (clex.toktyp == EOI) return false;
  if (clex.curpos(1) == clex.linnum) {
    i32 pos = clex.curpos(2);
    const T v = conv(clex.linbuf, pos);
    if (pos != clex.curpos(2)) {
      value = v;
      lexat(pos);
      return true;
    }
  } else {
    i32 pos = 1;
    const T v = conv(clex.tokstr.c, clex.toklen, pos);
    if (pos > 1) {
      value = v;
      lex();
      return true;
    }
  }
  if (isnum() && (!needdig || hasdig())) {
    rngerr(what, ok);
    return true;
  }
  return false;
}

}  // namespace

bool getint(i32& value, bool* ok) {
  return getnum(value, ok, [](auto&&... a) { return ctoi(a...); }, "Integer", true);
}

bool getdbl(double& value, bool* ok) {
  return getnum(value, ok, [](auto&&... a) { return ctod(a...); }, "Real number", false);
}

// ---- dates ----------------------------------------------------------------

void getdat(bool& havesp, i32& sp, idate& date, bool& gotdate, bool& ok) {
  gotdate = true;
  const farr<i32, 1, 2> pos = clex.curpos;
  char text[2 * lexmax + 2];
  i32 tl = 0;
  auto app = [&](const char* s, i32 n) {
    for (i32 k = 0; k < n; ++k) text[tl++] = s[k];
  };
  i32 rdsp = sp;
  bool past = true;  // the lexer moves past the last token looked at
  const bool quote = clex.toktyp == QUOTE;
  if (clex.toktyp == INTGR) {
    if (!havesp) {
      havesp = true;
      sp = 1;
      rdsp = 1;
    } else if (sp != 1) {
      inpter(ERRNOP, pos, "Invalid date, seasonal period of data not annual.");
      gotdate = false;
    }
    if (gotdate) app(clex.tokstr.c, clex.toklen);
  } else if (clex.toktyp == DBL && clex.tokstr(clex.toklen) == '.') {
    if (!havesp) {
      havesp = true;
      sp = 12;
      rdsp = 12;
    } else if (sp != 12) {
      inpter(PERROR, pos, "Invalid date, seasonal period of data not monthly.");
      gotdate = false;
    }
    app(clex.tokstr.c, clex.toklen);
    lex();
    if (clex.toktyp == NAME) {
      // The month belongs to the date even when the date is refused.
      app(clex.tokstr.c, clex.toklen);
    } else {
      if (gotdate) inpter(PERROR, pos, "Invalid date, expected a monthly abbreviation");
      gotdate = false;
      // The token after the point goes with the refused date ("1990. 3"),
      // unless it separates or closes the list the date stands in; a "}"
      // and the end of input are never passed over (pastok).
      past = clex.toktyp != RPAREN && clex.toktyp != RBRAKT && clex.toktyp != COMMA;
    }
  } else if (clex.toktyp == DBL) {
    if (!havesp) {
      rdsp = 12;
    } else if (sp == 1) {
      inpter(PERROR, pos, "Invalid date, no period for nonseasonal data");
      gotdate = false;
    }
    if (gotdate) app(clex.tokstr.c, clex.toklen);
  }
  if (gotdate) {
    // The whole date text must be one date, so that "1990.marzipan" is
    // not read as March.
    bool dok = false;
    i32 p = 1;
    if (tl >= 1) {
      ctodat(text, tl, rdsp, p, date, dok);
      if (dok && p != tl + 1) dok = false;
    }
    if (!dok) {
      const char* msg = quote ? "Not a valid date - remove quotes." : "Not a valid date";
      if (bigyr(text, tl)) msg = "Not a valid date; the year must lie between 0 and 9999.";
      inpter(PERROR, pos, msg);
      gotdate = false;
    }
  }
  if (past) pastok();
  ok = ok && gotdate;
}

// ---- lists ----------------------------------------------------------------

namespace {

// What distinguishes the integer list reader from the real one.
template <class T>
struct numlst {
  lstdef ld;              // the list's messages; ld.full also for a single value
  const char* notnum;     // "<notnum>"<token>"" for a value that is neither
  bool (*iselm)();        // whether the current token is an element of a list
  bool (*single)(T&, bool*);  // reads a single value; false when there is none
  bool (*get)(T&, bool*);     // reads one element of a list
  T nullv;                // the value of a NULL slot
  bool nullerr;           // an empty list "()" is refused where NULL slots are
};

// Reads a number, a list of one, or a list of numbers in brackets opened by
// open into vec(1..n): the reading of getivc and gtdpvc, d giving what
// tells them apart.
template <class T>
void rdnums(const numlst<T>& d, char open, bool nonull, i32 maxn, fvec<T> vec, i32& n, bool& ok,
            bool& ok2) {
  n = 0;
  if (clex.toktyp == EOI) {
    ok = false;
    ok2 = ok2 && ok;
    return;
  }
  if (clex.toktyp != static_cast<unsigned char>(open)) {
    const farr<i32, 1, 2> pos = clex.curpos;
    T v{};
    if (d.single(v, &ok)) {
      if (maxn >= 1) {
        vec(1) = v;
        n = 1;
      } else {
        errful(pos, d.ld.full, maxn);
        ok = false;
      }
    } else {
      errtok(clex.curpos, d.notnum);
      ok = false;
      pastok();
    }
    ok2 = ok2 && ok;
    return;
  }
  const i32 res = rdlist(
      clsgrp(open), nonull, maxn, n, ok, d.ld, d.iselm,
      [&](i32 k) {
        T v{};
        d.get(v, &ok);
        vec(k) = v;
      },
      [&](i32 k) { vec(k) = d.nullv; });
  if (res == 0 && nonull && d.nullerr) {
    inpter(PERROR, clex.lstpos, "Found a NULL value; check for null list.");
    ok = false;
  }
  ok2 = ok2 && ok;
}

// A single integer is read from whatever token stands ("12.5" gives 12,
// the rest being the next token); a single real only from a number.
constexpr numlst<i32> ivcdef{
    {"Integer vector", "Integer vector", nulval, "Expected an integer not ", false, false},
    "Expected an integer or an integer list, not ",
    [] { return clex.toktyp == INTGR; },
    getint,
    getint,
    notset,
    true};
constexpr numlst<double> dvcdef{
    {"Real vector", "Real Vector", nulval, "Expected an real number not ", false, false},
    "Expected a real number or a list of real numbers, not ",
    isnum,
    [](double& v, bool* ok) { return isnum() && getdbl(v, ok); },
    getdbl,
    dnotst,
    false};

}  // namespace

void getivc(char open, bool nonull, i32 maxn, fvec<i32> vec, i32& n, bool& ok, bool& ok2) {
  rdnums(ivcdef, open, nonull, maxn, vec, n, ok, ok2);
}

void gtdpvc(char open, bool nonull, i32 maxn, fvec<double> vec, i32& n, bool& ok, bool& ok2) {
  rdnums(dvcdef, open, nonull, maxn, vec, n, ok, ok2);
}

void gtdtvc(bool& havesp, i32& sp, char open, bool nonull, i32 maxn, fvec<i32> dates, i32& n,
            bool& ok, bool& ok2) {
  n = 0;
  if (clex.toktyp == EOI) {
    ok = false;
    ok2 = ok2 && ok;
    return;
  }
  idate d{};
  if (clex.toktyp != static_cast<unsigned char>(open)) {
    bool got = false;
    getdat(havesp, sp, d, got, ok);
    if (got) {
      if (maxn >= 1) {
        dates(1) = d(1);
        dates(2) = d(2);
        n = 1;
      } else {
        errful(clex.lstpos, "Date vector", maxn);
        ok = false;
      }
    } else if (clex.toktyp != static_cast<unsigned char>(open)) {
      inpter(PERROR, clex.lstpos, "Expected a date or a list of dates");
      ok = false;
    }
    ok2 = ok2 && ok;
    return;
  }
  static constexpr lstdef ld{"Date vector", "Date vector", "Found a NULL date; check your commas.",
                             "Expected a date not ", true, false};
  rdlist(
      clsgrp(open), nonull, maxn, n, ok, ld, [] { return isnum() || clex.toktyp == QUOTE; },
      [&](i32 k) {
        bool got = false;
        getdat(havesp, sp, d, got, ok);
        dates(2 * k - 1) = got ? d(1) : notset;
        dates(2 * k) = got ? d(2) : notset;
      },
      [&](i32 k) {
        dates(2 * k - 1) = notset;
        dates(2 * k) = notset;
      });
  ok2 = ok2 && ok;
}

void gtdcvc(char open, bool nonull, i32 maxn, const dict& d, fvec<i32> idxs, i32& n,
            const char* badmsg, bool& ok) {
  n = 0;
  if (clex.toktyp == EOI) {
    ok = false;
    return;
  }
  // A value (or an empty slot, which is no name) looked up in d.
  auto value = [&](i32 slot) {
    const i32 ix = isnmq() ? dlook(d, clex.tokstr.c, clex.toklen) : 0;
    idxs(slot) = ix;
    if (ix == 0) {
      inpter(PERROR, clex.curpos, badmsg);
      ok = false;
    }
  };
  if (clex.toktyp != static_cast<unsigned char>(open)) {
    if (isnmq()) {
      if (maxn >= 1) {
        value(1);
        n = 1;
      } else {
        errful(clex.curpos, "List of names", maxn);
        ok = false;
      }
      lex();
    } else {
      errtok(clex.curpos, "Expected a name or a quote or a list of names or quotes, not ");
      ok = false;
      pastok();
    }
    return;
  }
  static constexpr lstdef ld{"List of names", "List of names", nulval,
                             "Expected a NAME or QUOTE not ", false, false};
  rdlist(
      clsgrp(open), nonull, maxn, n, ok, ld, isnmq,
      [&](i32 k) {
        value(k);
        lex();
      },
      value);
}

namespace {

// gtnmvc and getttl: istitle selects the title form of a single value that
// is longer than the buffer (a warning and truncation, not an error).
void rdnmvc(bool istitle, char open, bool nonull, i32 maxn, fvec<char> buf, fvec<i32> ptr,
            i32& n, bool& ok, bool& ok2) {
  intlst(maxn, ptr, n);
  if (clex.toktyp == EOI) {
    ok = false;
    ok2 = ok2 && ok;
    return;
  }
  const i32 bufcap = buf.hi;
  auto store = [&]() {
    if (clex.toklen == 0) {
      inpter(PERROR, clex.curpos, "Expected a NAME, QUOTE, or list of either, not an empty string.");
      ok = false;
      return;
    }
    putstr(clex.tokstr.c, clex.toklen, maxn, buf, ptr, n);
  };
  if (clex.toktyp != static_cast<unsigned char>(open)) {
    if (isnmq()) {
      if (maxn < 1) {
        errful(clex.curpos, "List of names", maxn);
        ok = false;
      } else if (maxn == 1 && clex.toklen > bufcap) {
        imsg m;
        if (istitle) {
          m.a("This title will be truncated at the first ").i(bufcap).a(" characters.");
          inpter(PWARN, clex.curpos, m.b, m.n);
          putstr(clex.tokstr.c, bufcap, maxn, buf, ptr, n);
        } else {
          m.a("Values for this argument cannot be longer than ").i(bufcap).a(" characters.");
          inpter(PERROR, clex.curpos, m.b, m.n);
          ok = false;
        }
      } else {
        store();
      }
      lex();
    } else {
      errtok(clex.curpos, "Expected a NAME or a QUOTE or a list of either, not ");
      ok = false;
      pastok();
    }
    ok2 = ok2 && ok;
    return;
  }
  static constexpr lstdef ld{"List of names", "List of names", nulval,
                             "Expected a NAME or QUOTE not ", false, false};
  i32 cnt = 0;  // slots read; n counts the elements stored
  rdlist(
      clsgrp(open), nonull, maxn, cnt, ok, ld, isnmq,
      [&](i32) {
        store();
        lex();
      },
      [&](i32) { putstr("?", 1, maxn, buf, ptr, n); });
  ok2 = ok2 && ok;
}

}  // namespace

void gtnmvc(char open, bool nonull, i32 maxn, fvec<char> buf, fvec<i32> ptr, i32& n, bool& ok,
            bool& ok2) {
  rdnmvc(false, open, nonull, maxn, buf, ptr, n, ok, ok2);
}

void getttl(char open, bool nonull, i32 maxn, fvec<char> buf, fvec<i32> ptr, i32& n, bool& ok,
            bool& ok2) {
  rdnmvc(true, open, nonull, maxn, buf, ptr, n, ok, ok2);
}

// ---- coefficient values -----------------------------------------------------

void gtrgvl(i32& n, fvec<bool> fixed, fvec<double> vals, bool& ok) {
  static constexpr dictab<2, 2> fe("f e");
  n = 0;
  if (clex.toktyp == EOI) {
    ok = false;
    return;
  }
  const i32 maxn = vals.size();
  // An optional "f" or "e" after value k.
  auto marker = [&](i32 k) {
    if (clex.toktyp != NAME) return;
    const i32 ix = dlook(fe, clex.tokstr.c, clex.toklen);
    if (ix == 0) return;
    fixed(fixed.lo + k - 1) = ix == 1;
    lex();
  };
  auto value = [&](i32 k) {
    double v = 0.0;
    getdbl(v, &ok);
    vals(vals.lo + k - 1) = v;
    marker(k);
  };
  if (clex.toktyp != LPAREN) {
    if (isnum() && maxn >= 1) {
      n = 1;
      value(1);
    } else {
      errtok(clex.curpos, "Expected a real number or a list of real numbers, not ");
      ok = false;
      pastok();
    }
    return;
  }
  static constexpr lstdef ld{"Real vector", "Real vector", nulval, "Expected an real number not ",
                             false, false};
  // An empty slot counts and keeps the preset value and flag.
  rdlist(RPAREN, false, maxn, n, ok, ld, isnum, value, [](i32) {});
}

void gtinvl(i32 kind, bool& ok) {
  static const char* const names[3] = {"diff", "ar", "ma"};
  if (kind < 1 || kind > 3) interr("initial values of an ARIMA operator kind outside 1..3");
  const farr<i32, 1, 2> pos = clex.curpos;
  const i32 f0 = cmdl.typopr(kind - 1);
  const i32 f1 = cmdl.typopr(kind) - 1;
  const i32 c0 = cmdl.oprptr(f0 - 1);
  const i32 ncoef = f1 >= f0 ? cmdl.oprptr(f1) - c0 : 0;
  farr<double, 1, parima> vals;
  farr<bool, 1, parima> fixed;
  vals.fill(0.0);
  fixed.fill(false);
  for (i32 k = 1; k <= ncoef; ++k) {
    vals(k) = cmdldt.oprcof(c0 + k - 1);
    fixed(k) = cmdl.oprfix(c0 + k - 1);
  }
  i32 n = 0;
  bool rok = true;
  gtrgvl(n, fixed.view(), vals.view(), rok);
  if (!rok) {
    ok = false;
    return;
  }
  if (n != ncoef) {
    imsg m;
    m.a("Number of initial values must equal sum of all the ").a(names[kind - 1]);
    m.a(" parameters in all the factors.");
    inpter(PERROR, pos, m.b, m.n);
    ok = false;
    return;
  }
  for (i32 k = 1; k <= ncoef; ++k) {
    cmdldt.oprcof(c0 + k - 1) = vals(k);
    cmdl.oprfix(c0 + k - 1) = fixed(k);
  }
}

// ---- regression variables -----------------------------------------------------

void gtpdrg(rgvelm elem, void* ctx, bool& ok) {
  if (clex.toktyp == EOI) {
    ok = false;
    return;
  }
  if (isnmq()) {
    elem(ctx, ok);
    return;
  }
  if (clex.toktyp != LPAREN) {
    errtok(clex.curpos, "Expected regression variable name or \"(\" but found ");
    ok = false;
    pastok();
    return;
  }
  static constexpr lstdef ld{"", "", nulval,
                             "Expected regression variable name or \")\" but found ", false, true};
  i32 cnt = 0;
  rdlist(RPAREN, true, 2147483647, cnt, ok, ld, isnmq, [&](i32) { elem(ctx, ok); }, [](i32) {});
}

void gtrgdt(bool& havesp, i32& sp, idate& date, i32& regime, bool& ok, bool& ok2) {
  regime = 0;
  if (clex.toktyp == EOI) {
    ok = false;
    ok2 = ok2 && ok;
    return;
  }
  lex();  // the "/" that opens the date part
  if (clex.toktyp == SLASH) {
    regime = -1;
    lex();
  }
  if (isnum()) {
    bool got = false;
    getdat(havesp, sp, date, got, ok);
  } else {
    errtok(clex.lstpos, "Expected a date not ");
    ok = false;
  }
  // The "/" that closes the date part, and a second one after it.
  if (clex.toktyp == SLASH) {
    lex();
    if (clex.toktyp == SLASH) {
      regime = 1 - regime;
      lex();
    }
  }
  ok2 = ok2 && ok;
}

void map(const char* from, i32 flen, const char* to, i32 tlen, const char* src, i32 slen,
         char* dst, i32 dstcap) {
  if (flen != tlen) {
    inpter(PERROR, clex.curpos, "Map cset's not the same length");
    return;
  }
  if (dstcap < slen) {
    inpter(PERROR, clex.curpos, "Map output string not long enough");
    return;
  }
  for (i32 q = 0; q < dstcap; ++q) dst[q] = q < slen ? src[q] : ' ';
  for (i32 q = 0; q < slen; ++q) {
    const i32 k = indx(from, flen, src[q]);
    if (k > 0) dst[q] = to[k - 1];
  }
}

}  // namespace tvka
