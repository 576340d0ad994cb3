/*
 * Turns the tokens of one argument into checked values for the spec handlers and reports bad input
 * by clearing the caller's ok flag, which no reader here sets back to true. Readers of a single
 * value parse into a local and copy it out on success, so a failed read leaves the handler's
 * setting as it was. Token-level work is left to the shared list readers, except in rdchl, which
 * walks the lexer itself to keep track of empty places. All of them work on the shared lexer
 * state, so the argument's value must be the current token when they are called.
 */
#include "spec/argrd.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "util/errors.h"

namespace tvka {

// constinit forces initialization at compile time, so other sources can use the dictionary during
// startup without depending on the order of initialization.
constinit const dict dyesno = yesnot;

void verr(const farr<i32, 1, 2>& vpos, const char* msg, bool& ok) {
  inpter(PERROR, vpos, msg);
  ok = false;
}

void nopos(const char* msg, bool& ok) {
  inpter(ERRNOP, 0, 0, msg);
  ok = false;
}

bool rdspn(gtflag_t& f, farr<i32, 1, 2>& d1, farr<i32, 1, 2>& d2, i32& n, bool& ok) {
  farr2<i32, 1, 2, 1, 2> dt{};
  dt.fill(notset);
  n = 0;
  bool lok = true;
  gtdtvc(f.lper, cmdl.sp, '(', false, 2, dt, n, lok, ok);
  if (!lok || n != 2) return false;
  // dt holds one date per column: the second subscript picks the date, the first its part.
  d1(1) = dt(1, 1);
  d1(2) = dt(2, 1);
  d2(1) = dt(1, 2);
  d2(2) = dt(2, 2);
  return true;
}

bool spnarg(gtflag_t& f, farr<i32, 1, 2>& d1, farr<i32, 1, 2>& d2, const farr<i32, 1, 2>& vpos,
            const char* msg, bool& ok, const char* more) {
  i32 n = 0;
  bool lok = true;
  // lok stands in for ok, so that a lone date (n is 1, no error) can be told from a failed read;
  // only the lone date gets msg.
  if (rdspn(f, d1, d2, n, lok)) return true;
  if (lok && n == 1) {
    verr(vpos, msg, ok);
    if (more != nullptr) errlin(more);
  }
  if (!lok) ok = false;
  return false;
}

bool rddat1(gtflag_t& f, farr<i32, 1, 2>& d, bool& ok) {
  farr<i32, 1, 2> x;
  x.fill(notset);
  bool got = false;
  getdat(f.lper, cmdl.sp, x, got, ok);
  if (got) d = x;
  return got;
}

void rdyn(bool& v, const char* msg, bool& ok) {
  const i32 k = rdchc(dyesno, msg, ok);
  if (k > 0) v = k == 1;
}

bool rdint1(i32& v, bool& ok) {
  farr<i32, 1, 1> x{};
  x(1) = notset;
  i32 n = 0;
  bool lok = true;
  getivc('(', true, 1, x.view(), n, lok, ok);
  if (lok && n >= 1 && x(1) != notset) {
    v = x(1);
    return true;
  }
  return false;
}

void rdirng(i32& v, const farr<i32, 1, 2>& vpos, i32 lo, i32 hi, const char* msg, bool& ok) {
  i32 x = 0;
  if (!rdint1(x, ok)) return;
  if (x < lo || x > hi)
    verr(vpos, msg, ok);
  else
    v = x;
}

void rdposd(double& v, const farr<i32, 1, 2>& vpos, const char* msg, bool& ok) {
  double x = 0.0;
  if (!rddbl1(x, ok)) return;
  if (x <= 0.0) {
    inpter(PERROR, vpos, msg);
    ok = false;
  } else {
    v = x;
  }
}

bool rddbl1(double& v, bool& ok) {
  farr<double, 1, 1> x{};
  x(1) = dnotst;
  i32 n = 0;
  bool lok = true;
  gtdpvc('(', true, 1, x.view(), n, lok, ok);
  if (lok && n >= 1) {
    v = x(1);
    return true;
  }
  return false;
}

i32 rdchc(const dict& d, const char* badmsg, bool& ok, bool* failed) {
  farr<i32, 1, 1> x{};
  i32 n = 0;
  bool lok = true;
  gtdcvc('(', true, 1, d, x.view(), n, badmsg, lok);
  if (!lok) ok = false;
  if (failed) *failed = !lok;
  if (lok && n >= 1) return x(1);
  return 0;
}

void rdchl(const dict& d, i32 maxn, fvec<i32> idx, i32& n, const char* badmsg, bool& lok,
           bool& ok) {
  n = 0;
  lok = true;
  auto put = [&](i32 v) {
    if (n >= maxn) {
      imsg m;
      m.a("List of names exceeds ").i(maxn).a(", the maximum number of elements.");
      inpter(PERROR, clex.curpos, m.b, m.n);
      lok = false;
      return false;
    }
    idx(++n) = v;
    return true;
  };
  auto look = [&]() {
    i32 k = dlook(d, clex.tokstr.data(), clex.toklen);
    if (k == 0) {
      inpter(PERROR, clex.curpos, badmsg);
      lok = false;
    }
    return k;
  };
  if (clex.toktyp == NAME || clex.toktyp == QUOTE) {
    put(look());
    lex();
  } else if (clex.toktyp != LPAREN) {
    imsg m;
    m.a("Expected a name or a quote or a list of names or quotes, not ").tok();
    inpter(PERROR, clex.curpos, m.b, m.n);
    lok = false;
    // A closing brace or the end of input stays unread, so the caller's argument loop still sees
    // it.
    if (clex.toktyp != RBRACE && clex.toktyp != EOI) lex();
  } else {
    lex();
    // In (a,,b) the first comma only closes the place of a, the second finds start still true and
    // stores 0, and b becomes place 3. In (a,) the comma before the parenthesis adds a 0 as place
    // 2, while () leaves n at 0.
    bool start = true;  // at the start of a place
    bool comma = false;  // the last token was a comma
    for (;;) {
      const i32 t = clex.toktyp;
      if (t == RPAREN) {
        if (comma) put(0);
        lex();
        break;
      }
      if (lststp()) {
        lstunc(RPAREN, lok);
        break;
      }
      if (t == COMMA) {
        if (start && !put(0)) {
          skplst(RPAREN, lok);
          break;
        }
        start = true;
        comma = true;
        lex();
        continue;
      }
      if (t == NAME || t == QUOTE) {
        // An unknown word is stored as 0 and the scan goes on, so later bad words are reported
        // too; only a full list ends it here.
        if (!put(look())) {
          skplst(RPAREN, lok);
          break;
        }
        start = false;
        comma = false;
        lex();
        continue;
      }
      imsg m;
      m.a("Expected a NAME or QUOTE not ").tok();
      inpter(PERROR, clex.curpos, m.b, m.n);
      lok = false;
      skplst(RPAREN, lok);
      break;
    }
  }
  if (!lok) ok = false;
}

void rdchs(const dict& d, i32 maxn, fvec<i32> idx, i32& n, const char* badmsg, bool& lok,
           bool& ok) {
  lok = true;
  gtdcvc('(', true, maxn, d, idx, n, badmsg, lok);
  if (!lok) ok = false;
}

}  // namespace tvka
