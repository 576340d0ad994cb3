/*
 * Turns the records of a file into characters and the characters into tokens. rngbuf keeps the
 * last three lines in lexrng, getchr and putbak walk the current one in clex.linbuf, and
 * clex.nxtcol is the column of the next character. lex tries the recognisers in a fixed order; one
 * that finds no match must give back what it read, so that the next starts at the same place.
 * lexini, directly or through intinp, has to run first, since it resets both the ring and the
 * position.
 */
#include "io/lex.h"

#include "io/inpter.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {



// Record buffer: a record is read whole so that its used length can be
// measured even when it is far longer than the limit.  Scratch: filled by
// uget before each use.
constexpr int recbuf = 8192;
char rec[recbuf + 1];

void deliver(i32 slot, i32& line, ftext<134>& text, i32& len) {
  len = lexrng.len[slot];
  line = lexrng.num[slot];
  text.set(lexrng.txt[slot], len);
}

void eofline(ftext<134>& text, i32& len) {
  // The end of input is passed on as a line of one character, so getchr needs no separate path for
  // it. Once that character is used, the next call asks rngbuf again and gets the same line.
  text.blank();
  text(1) = cchars.ceof;
  len = 1;
}

// Reads the next record of the file into the next ring slot.
bool readrec(i32& line, ftext<134>& text, i32& len) {
  bool toolong = false;
  int n = uget(clex.inunit, rec, recbuf, &toolong);
  if (n < 0) {
    // No ring slot is taken for the end, so the last real line stays current and can still be
    // stepped back to or echoed.
    lexrng.peof = true;
    eofline(text, len);
    return false;
  }
  // A line end of CR LF leaves a CR at the end of the record; it is no part
  // of the record's used length.
  if (n > 0 && rec[n - 1] == '\r') --n;
  i32 used = nblank(rec, n);
  // The length is measured without trailing blanks, so blanks past the limit do no harm unless the
  // record also overflows the read buffer.
  if (toolong || used > lexrec) {
    fline l;
    l.a(" ERROR: Input record longer than limit :").i(12, lexrec + 1);
    scrlin(l.c_str(), l.len());
    abend();
  }
  i32 slot = (lexrng.newest + 1) % 3;
  char* t = lexrng.txt[slot];
  i32 k = 0;
  for (i32 q = 0; q < used; ++q) {
    unsigned char c = static_cast<unsigned char>(rec[q]);
    // Other characters are dropped, and columns count only what is kept: a control character
    // between "a" and "b" leaves "b" in column 2.
    if ((c >= 32 && c <= 126) || c == static_cast<unsigned char>(cchars.ctab)) t[k++] = rec[q];
  }
  t[k++] = cchars.cnewln;
  lexrng.newest = slot;
  // In a full ring the slot just filled was the oldest line's, so the oldest mark moves on: with
  // newest 2 and oldest 0, slot 0 is overwritten and oldest becomes 1.
  if (lexrng.nheld == 3) {
    lexrng.oldest = (lexrng.oldest + 1) % 3;
  } else {
    if (lexrng.nheld == 0) lexrng.oldest = slot;
    ++lexrng.nheld;
  }
  lexrng.cur = slot;
  ++lexrng.nline;
  lexrng.len[slot] = k;
  lexrng.num[slot] = lexrng.nline;
  deliver(slot, line, text, len);
  return true;
}

bool isletr(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool rngbuf(i32 op, i32& line, ftext<134>& text, i32& len) {
  switch (op) {
    case 1:
      clex.inpok = true;
      lexrng.nline = 0;
      for (i32 s = 0; s < 3; ++s) {
        lexrng.len[s] = 0;
        lexrng.num[s] = 0;
      }
      // Starting at 2 sends the first record to slot (2 + 1) % 3 = 0.
      lexrng.oldest = lexrng.newest = lexrng.cur = 2;
      lexrng.nheld = 0;
      lexrng.peof = false;
      return true;
    case 2:
      if (lexrng.peof) {
        eofline(text, len);
        return false;
      }
      // After a step back, the lines ahead in the ring are delivered again before anything more is
      // read from the file.
      if (lexrng.cur != lexrng.newest) {
        lexrng.cur = (lexrng.cur + 1) % 3;
        ++lexrng.nline;
        deliver(lexrng.cur, line, text, len);
        return true;
      }
      return readrec(line, text, len);
    case 3:
      if (lexrng.peof && lexrng.nheld > 0) {
        // After the end of input the last real line is delivered again.
        lexrng.peof = false;
        // The end moved neither lexrng.cur nor the line count, so both still belong to this line.
        // With peof cleared, the next forward request asks the file for its end again.
        deliver(lexrng.cur, line, text, len);
        return true;
      }
      if (lexrng.nheld == 0 || lexrng.cur == lexrng.oldest) {
        len = 0;
        return false;
      }
      // Adding 2 modulo 3 steps back one slot, for example from 0 to 2.
      lexrng.cur = (lexrng.cur + 2) % 3;
      --lexrng.nline;
      deliver(lexrng.cur, line, text, len);
      return true;
    case 4: {
      if (lexrng.nheld == 0) {
        len = 0;
        return false;
      }
      // Held: the current line and the ones before it back to the oldest.
      i32 s = lexrng.cur;
      for (;;) {
        if (lexrng.len[s] > 0 && lexrng.num[s] == line) {
          deliver(s, line, text, len);
          return true;
        }
        if (s == lexrng.oldest) break;
        s = (s + 2) % 3;
      }
      len = 0;
      return false;
    }
    default: {
      fline l;
      l.a(" System error:  illegal buffer request,").i(12, op);
      scrlin(l.c_str(), l.len());
      abend();
    }
  }
}

void getchr(char& ch) {
  // lexini leaves linlen at 0 and nxtcol at 1, so the first call fetches the first line too.
  if (clex.nxtcol > clex.linlen) {
    i32 line = clex.linnum;
    bool got = rngbuf(2, line, clex.linbuf, clex.linlen);
    clex.nxtcol = 1;
    // At the end of input the number stays that of the last real line, which is the one error
    // reports then name.
    if (got) clex.linnum = line;
    clex.rbline = line;
  }
  ch = clex.linbuf(clex.nxtcol);
  ++clex.nxtcol;
}

void putbak(char ch) {
  // In column 1 the character to give back is the line end of the previous line, so that line is
  // fetched and nxtcol is set just past its last character.
  if (clex.nxtcol <= 1) {
    i32 line = clex.linnum;
    i32 len = 0;
    if (!rngbuf(3, line, clex.linbuf, len)) {
      inpter(PERROR, clex.linnum, clex.nxtcol, "Can't push input buffer back anymore");
      return;
    }
    clex.linnum = line;
    clex.linlen = len;
    clex.nxtcol = len + 1;
  }
  // The caller must pass the very character it is giving back; a mismatch means that its idea of
  // the position is wrong, and the run stops.
  if (clex.linbuf(clex.nxtcol - 1) != ch) {
    char m[31];
    m[0] = '"';
    m[1] = ch;
    const char* rest = "\" is not the last character ";
    for (int k = 0; k < 28; ++k) m[2 + k] = rest[k];
    inpter(PERROR, clex.linnum, clex.nxtcol, m, 30);
    abend();
  }
  --clex.nxtcol;
}

i32 whitsp() {
  for (;;) {
    char c;
    getchr(c);
    if (c == ' ' || c == cchars.ctab || c == cchars.cnewln) continue;
    // The end marker need not be given back, because the next getchr delivers it again.
    if (c == cchars.ceof) return EOI;
    putbak(c);
    return 0;
  }
}

bool qcmmnt(ftext<133>& str, i32& len) {
  char c;
  getchr(c);
  if (c != '#') {
    putbak(c);
    return false;
  }
  len = 0;
  i32 line = clex.linnum;
  i32 col = clex.nxtcol;
  for (;;) {
    getchr(c);
    if (c == cchars.cnewln) break;
    // The end marker goes back so that whitsp meets it next, while a line end is simply used up
    // with the comment.
    if (c == cchars.ceof) {
      putbak(c);
      break;
    }
    if (len >= lexmax) {
      imsg m;
      m.a("COMMENT must be shorter than ").i(lexmax + 1).a(" characters.");
      inpter(PERROR, line, col, m.b, m.n);
      putbak(c);
      break;
    }
    str(++len) = c;
  }
  return true;
}

bool qquote(ftext<133>& str, i32& len) {
  char q;
  getchr(q);
  if (q != '"' && q != '\'') {
    putbak(q);
    return false;
  }
  len = 0;
  i32 line = clex.linnum;
  i32 col = clex.nxtcol - 1;  // the opening quote
  for (;;) {
    char c;
    getchr(c);
    if (c == q) {
      if (len == 0) {
        inpter(PERROR, clex.linnum, clex.nxtcol - 1,
               "Quotes must contain at least one character.");
        clex.inpok = false;
      }
      break;
    }
    // A line end is used up in place of the closing quote, so the start column that lex works out
    // still holds.
    if (c == cchars.cnewln || c == cchars.ceof) {
      if (c == cchars.ceof) putbak(c);
      inpter(PERROR, line, col,
             "Quote can't wrap to next line--end-of-line assumed to be end qu ote");
      clex.inpok = false;
      break;
    }
    if (len >= lexmax) {
      imsg m;
      m.a("QUOTE must be shorter than ").i(lexmax + 1).a(" characters.");
      inpter(PERROR, line, col + 1, m.b, m.n);
      clex.inpok = false;
      putbak(c);
      break;
    }
    str(++len) = c;
  }
  return true;
}

bool qname(ftext<133>& str, i32& len) {
  char c;
  getchr(c);
  if (!isletr(c)) {
    putbak(c);
    return false;
  }
  i32 line = clex.linnum;
  i32 col = clex.nxtcol - 1;
  len = 0;
  str(++len) = c;
  for (;;) {
    getchr(c);
    bool namec = isletr(c) || isdig(c) || c == '-' || c == '_' || c == '@' || c == '$' ||
                 c == '%' || c == '.';
    if (!namec) {
      putbak(c);
      break;
    }
    if (len >= lexmax) {
      imsg m;
      m.a("NAME must be shorter than ").i(lexmax + 1).a(" characters.");
      inpter(PERROR, line, col, m.b, m.n);
      clex.inpok = false;
      putbak(c);
      break;
    }
    str(++len) = c;
  }
  // A name may contain points but not end in one: "mult." gives the name "mult" and leaves the
  // point for the next token. The first character is a letter, so one character always remains.
  while (len > 1 && str(len) == '.') {
    putbak('.');
    --len;
  }
  return true;
}

// len is not reset here: qdoble calls this for each digit run of a number and collects the whole
// text in str. The result tells whether this call added a digit.
bool qintgr(ftext<133>& str, i32& len) {
  bool any = false;
  for (;;) {
    char c;
    getchr(c);
    if (!isdig(c) || len >= lexmax) {
      putbak(c);
      return any;
    }
    str(++len) = c;
    any = true;
  }
}

bool qdoble(ftext<133>& str, i32& len, bool& isint) {
  len = 0;
  char c;
  getchr(c);
  char sign = 0;
  if (c == '+' || c == '-') {
    sign = c;
    str(++len) = c;
  } else {
    putbak(c);
  }
  bool ndig = qintgr(str, len);
  bool point = false;
  bool fdig = false;
  getchr(c);
  if (c == '.') {
    str(++len) = c;
    fdig = qintgr(str, len);
    // A point with no digit on either side is no number and goes back, to become a PERIOD token.
    if (!ndig && !fdig) {
      putbak('.');
      --len;
    } else {
      point = true;
    }
  } else {
    putbak(c);
  }
  if (!ndig && !fdig) {
    if (sign != 0) {
      // A sign without digits goes back too, and qtoken then makes it PLUS or MINUS.
      putbak(sign);
      --len;
    }
    return false;
  }
  bool expo = false;
  getchr(c);
  if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '^') {
    str(++len) = c;
    char es;
    getchr(es);
    bool hassgn = es == '+' || es == '-';
    if (hassgn)
      str(++len) = es;
    else
      putbak(es);
    // An exponent letter counts only when digits follow. In "3days" the "d" is given back, which
    // leaves the integer 3 and then the name "days". Characters go back in the reverse of the
    // order read, as putbak checks each one.
    if (qintgr(str, len)) {
      expo = true;
    } else {
      if (hassgn) {
        putbak(es);
        --len;
      }
      putbak(c);
      --len;
    }
  } else {
    putbak(c);
  }
  isint = !point && !expo;
  return true;
}

bool qtoken(ftext<133>& str, i32& len, i32& typ) {
  char c;
  getchr(c);
  if (c == cchars.cnewln || c == cchars.ceof) {
    putbak(c);
    return false;
  }
  switch (c) {
    case '(': case ')': case '+': case '-': case '.': case '/':
    case '=': case '[': case ']': case '{': case '}': case '*':
      typ = static_cast<unsigned char>(c);
      break;
    case ',':
      typ = COMMA;
      break;
    default:
      // The unknown character is still used up, so the next lex() moves past it.
      typ = BADCHR;
  }
  str(1) = c;
  len = 1;
  return true;
}

void lex() {
  i32 len = 0;
  i32 typ = BADCHR;
  for (;;) {
    if (whitsp() == EOI) {
      typ = EOI;
      clex.tokstr(1) = cchars.ceof;
      len = 1;
      break;
    }
    if (qcmmnt(clex.tokstr, len)) continue;
    if (qquote(clex.tokstr, len)) {
      typ = QUOTE;
      break;
    }
    if (qname(clex.tokstr, len)) {
      typ = NAME;
      break;
    }
    // Numbers are tried before single characters so that "-3" or ".5" becomes one token.
    bool isint = false;
    if (qdoble(clex.tokstr, len, isint)) {
      typ = isint ? INTGR : DBL;
      break;
    }
    if (qtoken(clex.tokstr, len, typ)) break;
  }
  clex.toktyp = typ;
  clex.toklen = len;
  // The old start must be saved before curpos is overwritten below.
  clex.lstpos(1) = clex.curpos(1);
  clex.lstpos(2) = clex.curpos(2);
  clex.curpos(1) = clex.linnum;
  // The start is counted back from the next column, with 2 more for the quotes: "ab" quoted from
  // column 5 ends with nxtcol 9, and 9 - 2 - 2 = 5.
  clex.curpos(2) = clex.nxtcol - len - (typ == QUOTE ? 2 : 0);
}

void lexini(i32 unit) {
  clex.inunit = unit;
  i32 line = 0;
  i32 len = 0;
  rngbuf(1, line, clex.linbuf, len);
  clex.linbuf.blank();
  clex.tokstr.blank();
  clex.linnum = 0;
  clex.nxtcol = 1;
  clex.linlen = 0;
  clex.rbline = 0;
  clex.curpos(1) = 0;
  clex.curpos(2) = 1;
  clex.lstpos(1) = 0;
  clex.lstpos(2) = 1;
  clex.toklen = 0;
  clex.toktyp = 0;
  lex();
}

void intinp(i32 unit) {
  lexini(unit);
  if (clex.toktyp == EOI) {
    inpter(PERROR, clex.linnum, clex.nxtcol, "Cannot process empty input specifications file.");
    abend();
  }
}

void lexat(i32 col) {
  // Column linlen + 1 is allowed and makes the next read fetch a new line. A column outside the
  // range is ignored, and reading goes on from where it stood.
  if (col >= 1 && col <= clex.linlen + 1) clex.nxtcol = col;
  lex();
}

i32 clsgrp(char ch) {
  switch (ch) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    case '/': return '/';
    default: return -1;
  }
}

}  // namespace tvka
