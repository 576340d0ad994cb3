/*
 * Lays out input error reports, one line at a time, in a single static buffer. The put helpers
 * append to the buffer and emit writes it out and empties it, so every line must end in an emit
 * before the next begins. imsg builds message text in its own buffer, so a message can be put
 * together before inpter starts.
 */
#include "io/inpter.h"

#include "io/lex.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {

// Longest report line: an echo of at most 131 characters, or a message part.
constexpr i32 linmax = 1200;
char out[linmax + 1];
i32 nout = 0;

void put(char c) {
  if (nout < linmax) out[nout++] = c;
}
void put(const char* s, i32 n) {
  for (i32 k = 0; k < n; ++k) put(s[k]);
}
void blanks(i32 n) {
  for (i32 k = 0; k < n; ++k) put(' ');
}
void puti(i32 w, i32 v) {
  char b[16];
  fmti(b, w, v);
  put(b, w);
}
// Writes the line built so far to the screen, then to the error file.
void emit() {
  errrec(out, nout);
  nout = 0;
}

}  // namespace

void inpter(i32 kind, i32 line, i32 col, const char* msg, i32 n) {
  if (n < 0) {
    n = 0;
    while (msg[n] != '\0') ++n;
  }
  const i32 width = rote.lwide ? 121 : 70;
  const bool iserr = (kind % 2) != 0;
  const char* word = iserr ? "ERROR" : "WARNING";
  const i32 wl = iserr ? 5 : 7;
  const bool atpos = kind == PERROR || kind == PWARN;

  bool echoed = false;
  nout = 0;
  if (atpos) {
    // The line is fetched into local copies, so the lexer's own line and position stay as they
    // are.
    ftext<134> text;
    i32 ln = line;
    i32 len = 0;
    if (rngbuf(4, ln, text, len) && len > 0) {
      if (text(len) == cchars.cnewln) --len;
      emit();  // the empty line
      put(" Line", 5);
      puti(5, line);
      put(":  ", 3);
      if (len <= width) {
        put(text.c, len);
        emit();
        // The prefix takes 5 + 5 + 3 = 13 characters, so column 6 needs 18 blanks before the
        // caret.
        blanks(12 + col);
      } else {
        emit();
        put(' ');
        put(text.c, len < width + 10 ? len : width + 10);
        emit();
        // Here the echo has just one blank in front, so col blanks put the caret under column col.
        blanks(col);
      }
      put('^');
      emit();
      echoed = true;
    }
  }
  if (!echoed) emit();

  put(' ');
  put(word, wl);
  put(":  ", 3);
  if (n <= width) {
    put(msg, n);
    emit();
  } else {
    // Split once, after the last blank at or before the width.
    i32 cut = width;
    // The blank stays on the first line, so the second starts with a word. With no blank found,
    // the cut falls at the width itself.
    for (i32 k = width; k >= 1; --k) {
      if (msg[k - 1] == ' ') {
        cut = k;
        break;
      }
    }
    put(msg, cut);
    emit();
    blanks(1 + wl + 3);
    put(msg + cut, n - cut);
    emit();
  }

  if (atpos && !echoed) {
    blanks(wl + 3);
    put(" Problem was discovered on line", 31);
    puti(5, line);
    put(", column ", 9);
    puti(4, col);
    put('.');
    emit();
  }
}

void inpter(i32 kind, const farr<i32, 1, 2>& pos, const char* msg, i32 n) {
  inpter(kind, pos(1), pos(2), msg, n);
}

imsg& imsg::a(const char* s, i32 len) {
  if (len < 0) {
    len = 0;
    while (s[len] != '\0') ++len;
  }
  for (i32 k = 0; k < len && n < cap; ++k) b[n++] = s[k];
  return *this;
}

imsg& imsg::i(i32 v) {
  char t[16];
  i32 k = 0;
  // The wider type lets the smallest i32 be negated without overflow.
  long long x = v;
  bool neg = x < 0;
  if (neg) x = -x;
  do {
    t[k++] = static_cast<char>('0' + x % 10);
    x /= 10;
  } while (x > 0);
  if (neg && n < cap) b[n++] = '-';
  while (k > 0 && n < cap) b[n++] = t[--k];
  return *this;
}

imsg& imsg::tok() {
  a("\"");
  a(clex.tokstr.c, clex.toklen);
  return a("\"");
}

}  // namespace tvka
