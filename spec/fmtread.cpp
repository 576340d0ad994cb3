/*
 * Turns a format text into a flat list of descriptors, then walks that list to cut typed values
 * out of fixed-column records. fmtcmp must succeed first; onunit or ontext then ties the program
 * to a source, and real, integer and text each fetch one item. Each of these runs advance to reach
 * the next data descriptor, take to copy its columns, and consumed to count down its repeats. The
 * place in the program, the groups and the record is kept in the fmtrd object, so items come
 * strictly in the order of the calls.
 */
#include "spec/fmtread.h"

#include <cstring>

#include "util/convert.h"
#include "util/fio.h"

namespace tvka {

namespace {

// Step limit of one statement: a format whose skips are repeated past any
// sensible use is refused rather than run for minutes.
constexpr long fmxstp = 20000000;


// Reads an unsigned number at t[k..m); false when there is none or it is
// above lim.
bool number(const char* t, i32 m, i32& k, i32 lim, i32& v) {
  if (k >= m || !isdig(t[k])) return false;
  long long x = 0;
  while (k < m && isdig(t[k])) {
    x = x * 10 + (t[k] - '0');
    // The limit is tested after each digit, so x cannot overflow however many digits are written.
    // On success k stands just past the number.
    if (x > lim) return false;
    ++k;
  }
  v = static_cast<i32>(x);
  return true;
}

// Copies the w characters of field f into t without their blanks; returns
// how many were kept.
i32 nobnk(const char* f, i32 w, char* t) {
  // t needs room for w characters and gets no terminating null, so callers go by the count
  // returned. Inner blanks go too: "1 2 3" becomes "123".
  i32 n = 0;
  for (i32 j = 0; j < w; ++j) {
    if (f[j] == ' ') continue;
    t[n++] = f[j];
  }
  return n;
}

}  // namespace

bool fmtcmp(const char* s, i32 n, fmtprg& p) {
  constexpr i32 tcap = 2048;
  char t[tcap];
  i32 m = 0;
  // Blanks go before any parsing and so separate nothing: "F6.2 2I3" is read as F6.22 and I3. The
  // limit tcap counts only the characters kept.
  for (i32 k = 0; k < n; ++k) {
    char c = s[k];
    if (c == ' ' || c == '\t') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (m >= tcap) return false;
    t[m++] = c;
  }
  p.nop = 0;
  p.revert = 1;
  // Holds the index of each '(' still open, so that its ')' can link the pair both ways.
  i32 stack[fmxdep + 2];
  i32 dep = 0;
  i32 ndata = 0;
  i32 k = 0;
  auto emit = [&p](char kind, i32 rep, i32 w, i32 d) -> bool {
    if (p.nop >= fmxops + 2) return false;
    fmtop& o = p.op[p.nop++];
    o.kind = kind;
    o.rep = rep;
    o.w = w;
    o.d = d;
    o.link = 0;
    return true;
  };
  if (m == 0 || t[0] != '(') return false;
  if (!emit('(', 1, 0, 0)) return false;
  // The outermost '(' has index 0, so its ')' gets link 0; advance knows the end of the format by
  // that value.
  stack[dep++] = 0;
  k = 1;
  while (dep > 0) {
    if (k >= m) return false;
    char c = t[k];
    // Commas are passed over, so "(F6.2I2)" parses as well. One between a repeat count and its
    // descriptor is refused, because it then matches no branch below.
    if (c == ',') {
      ++k;
      continue;
    }
    if (c == ')') {
      i32 open = stack[--dep];
      if (!emit(')', 1, 0, 0)) return false;
      p.op[p.nop - 1].link = open;
      p.op[open].link = p.nop - 1;
      ++k;
      continue;
    }
    i32 rep = 1;
    bool hasrep = false;
    if (isdig(c)) {
      if (!number(t, m, k, fmxrep, rep) || rep < 1) return false;
      hasrep = true;
      if (k >= m) return false;
      c = t[k];
    }
    if (c == '(') {
      // dep counts the outermost pair as well, so fmxdep groups may be nested inside it. The two
      // spare places in stack here and in stk_ cover this.
      if (dep > fmxdep) return false;
      if (!emit('(', rep, 0, 0)) return false;
      stack[dep++] = p.nop - 1;
      ++k;
    } else if (c == '/') {
      if (!emit('/', rep, 0, 0)) return false;
      ++k;
    } else if (c == ':') {
      if (hasrep || !emit(':', 1, 0, 0)) return false;
      ++k;
    } else if (c == 'X') {
      // The count is stored as a width, so 500X costs advance one step and not 500.
      if (!emit('X', 1, rep, 0)) return false;
      ++k;
    } else if (c == 'T') {
      if (hasrep) return false;
      ++k;
      char kind = 'T';
      if (k < m && (t[k] == 'L' || t[k] == 'R')) {
        kind = t[k] == 'L' ? 'L' : 'R';
        ++k;
      }
      i32 v = 0;
      if (!number(t, m, k, fmxcol, v)) return false;
      if (kind == 'T' && v < 1) return false;
      if (!emit(kind, 1, v, 0)) return false;
    } else if (c == 'F' || c == 'D' || c == 'G' || c == 'E') {
      // Every real form is stored as 'F', since fmfreal takes the exponent from the field and not
      // from the descriptor. The exponent width after E or G is checked for 1 to 99 and dropped.
      bool expo = c == 'E' || c == 'G';
      ++k;
      if (c == 'E' && k < m && (t[k] == 'S' || t[k] == 'N')) ++k;
      i32 w = 0, d = 0;
      if (!number(t, m, k, fmxwid, w) || w < 1) return false;
      if (k >= m || t[k] != '.') return false;
      ++k;
      if (!number(t, m, k, fmxwid, d)) return false;
      if (expo && k < m && t[k] == 'E') {
        ++k;
        i32 e = 0;
        if (!number(t, m, k, 99, e) || e < 1) return false;
      }
      if (!emit('F', rep, w, d)) return false;
      ++ndata;
    } else if (c == 'I') {
      ++k;
      i32 w = 0;
      if (!number(t, m, k, fmxwid, w) || w < 1) return false;
      // The m of Iw.m matters only for output, so it is checked and not stored.
      if (k < m && t[k] == '.') {
        ++k;
        i32 mm = 0;
        if (!number(t, m, k, fmxwid, mm)) return false;
      }
      if (!emit('I', rep, w, 0)) return false;
      ++ndata;
    } else if (c == 'A') {
      ++k;
      // A bare A keeps w at 0, which text takes as the width of its target; a written A0 is
      // refused.
      i32 w = 0;
      if (k < m && isdig(t[k])) {
        if (!number(t, m, k, fmxwid, w) || w < 1) return false;
      }
      if (!emit('A', rep, w, 0)) return false;
      ++ndata;
    } else {
      return false;
    }
  }
  if (k != m || ndata == 0) return false;
  // the last group opened at the outermost level
  i32 depth = 0;
  // A later group overwrites an earlier one. In "(I2,2(F5.1),A3)" the inner '(' is op[2], so
  // revert becomes 2 and each new round reads F5.1 twice and then A3. Without an inner group
  // revert stays 1, just inside the outermost parenthesis.
  for (i32 j = 0; j < p.nop; ++j) {
    if (p.op[j].kind == '(') {
      if (depth == 1) p.revert = j;
      ++depth;
    } else if (p.op[j].kind == ')') {
      --depth;
    }
  }
  // the part used again must read something, or it would pass over the
  // rest of the file without a value
  bool data = false;
  // "(F8.0,(5X))" is refused here: it has a field, but revert points at the group (5X), and
  // nothing from there on reads a value.
  for (i32 j = p.revert; j < p.nop && !data; ++j) {
    char kd = p.op[j].kind;
    data = kd == 'F' || kd == 'I' || kd == 'A';
  }
  return data;
}

bool fmfreal(const char* f, i32 w, i32 d, double& x) {
  // The field is rewritten in b as plain digits with one decimal exponent for lrdreal. With d = 2,
  // "1234" becomes 1234e-2, or 12.34, and "1234E1" becomes 1234e-1, while "12.5" has a point and
  // ignores d. w must not exceed fmxwid, which sizes t; the extra room in b is for the exponent.
  char b[fmxwid + 40];
  i32 m = 0;
  i32 k = 0;
  char t[fmxwid + 1];
  const i32 n = nobnk(f, w, t);
  if (n == 0) {
    x = 0.0;
    return true;
  }
  if (t[k] == '+' || t[k] == '-') b[m++] = t[k++];
  i32 ndig = 0;
  bool point = false;
  while (k < n && isdig(t[k])) {
    b[m++] = t[k++];
    ++ndig;
  }
  if (k < n && t[k] == '.') {
    point = true;
    b[m++] = t[k++];
    while (k < n && isdig(t[k])) {
      b[m++] = t[k++];
      ++ndig;
    }
  }
  if (ndig == 0) return false;
  long e = 0;
  if (k < n) {
    char c = t[k];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') {
      ++k;
    } else if (c != '+' && c != '-') {
      return false;
    }
    // The test above leaves a sign unread, so an exponent without a letter works: "1.5+3" is
    // 1.5e3.
    bool neg = false;
    if (k < n && (t[k] == '+' || t[k] == '-')) neg = t[k++] == '-';
    if (k >= n) return false;
    while (k < n) {
      if (!isdig(t[k])) return false;
      e = e * 10 + (t[k++] - '0');
      if (e > 100000) return false;
    }
    if (neg) e = -e;
  }
  if (!point) e -= d;
  if (e != 0) {
    b[m++] = 'e';
    char eb[16];
    i32 ne = 0;
    long a = e < 0 ? -e : e;
    if (e < 0) b[m++] = '-';
    // The digits come out lowest first, so they are collected in eb and copied back in reverse.
    do {
      eb[ne++] = static_cast<char>('0' + a % 10);
      a /= 10;
    } while (a > 0);
    while (ne > 0) b[m++] = eb[--ne];
  }
  return lrdreal(b, m, x);
}

bool fmfird(const char* f, i32 w, double& x) {
  i32 k = 0;
  while (k < w && f[k] == ' ') ++k;
  if (k < w && (f[k] == '+' || f[k] == '-')) ++k;
  // Only digits and blanks may follow the sign, which keeps a point or an exponent from reaching
  // fmfreal, where both would be accepted.
  for (; k < w; ++k)
    if (f[k] != ' ' && !isdig(f[k])) return false;
  return fmfreal(f, w, 0, x);
}

bool fmfint(const char* f, i32 w, i32& k) {
  char t[fmxwid + 1];
  const i32 n = nobnk(f, w, t);
  if (n == 0) {
    k = 0;
    return true;
  }
  return lrdint(t, n, k);
}

void fmtrd::onunit(i32 unit, const fmtprg& p) {
  rest_ = false;
  p_ = &p;
  // rdrec reads from s_ whenever f_ is null, so a null from ufile acts as an empty text and the
  // first item gives lr_eof.
  f_ = ufile(unit);
  s_ = nullptr;
  n_ = at_ = 0;
  eof_ = false;
  nrec_ = 0;
  start();
}

void fmtrd::ontext(const char* s, i32 n, const fmtprg& p) {
  rest_ = false;
  p_ = &p;
  f_ = nullptr;
  s_ = s;
  n_ = n < 0 ? 0 : n;
  at_ = 0;
  eof_ = false;
  nrec_ = 0;
  start();
}

void fmtrd::start() {
  // The source, eof_, nrec_ and rest_ are left alone: the next statement goes on where the last
  // one stopped, and the unread rest of an overlong record is still skipped.
  have_ = false;
  toolong_ = false;
  pc_ = 0;
  left_ = 0;
  dep_ = 0;
  budget_ = 0;
  col_ = 1;
  len_ = 0;
}

bool fmtrd::rdrec() {
  if (eof_) return false;
  auto next = [this]() -> int {
    if (f_) return getc_unlocked(f_);
    // The cast keeps a byte such as 0xFF from being taken for EOF.
    return at_ < n_ ? static_cast<unsigned char>(s_[at_++]) : EOF;
  };
  // the rest of the record before, too long for the buffer: passed over
  // only now that another record is wanted
  if (rest_) {
    rest_ = false;
    int c;
    do {
      c = next();
    } while (c != EOF && c != '\n');
    if (c == EOF) {
      eof_ = true;
      return false;
    }
  }
  i32 n = 0;
  bool any = false;
  bool full = false;
  for (;;) {
    const int c = next();
    // A last record without a line feed still counts, as any is then true; the call after it fails
    // on eof_.
    if (c == EOF) {
      eof_ = true;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (n < fmxcol) {
      rec_[n++] = static_cast<char>(c);
    } else {
      // no field of the record can be read: its rest is left unread, so
      // that a file of one endless line is not read to its end for an
      // error found at its start
      full = true;
      rest_ = true;
      break;
    }
  }
  if (!any) return false;
  if (!full && n > 0 && rec_[n - 1] == '\r') --n;
  len_ = n;
  toolong_ = full;
  col_ = 1;
  ++nrec_;
  return true;
}

lrstat fmtrd::need() {
  if (!have_) {
    if (!rdrec()) return lr_eof;
    have_ = true;
  }
  return lr_ok;
}

lrstat fmtrd::advance(const fmtop*& o) {
  if (!p_ || p_->nop < 2) return lr_err;
  // the statement's first record is read before any descriptor acts
  lrstat s0 = need();
  if (s0 != lr_ok) return s0;
  for (;;) {
    // Counts steps since start(), across all items of the statement, so a format of deeply
    // repeated skips ends in lr_err.
    if (++budget_ > fmxstp) return lr_err;
    const fmtop& x = p_->op[pc_];
    switch (x.kind) {
      case '(':
        if (dep_ >= fmxdep + 2) return lr_err;
        stk_[dep_++] = x.rep;
        ++pc_;
        break;
      case ')':
        if (x.link == 0) {
          // the format is used up with items left: a new record, and the
          // format again from its last outermost group
          lrstat s = need();
          if (s != lr_ok) return s;
          if (!rdrec()) return lr_eof;
          // Entering at revert with dep_ 1 leaves only the outermost count on stk_; a group at
          // revert pushes its own repeat count again.
          pc_ = p_->revert;
          dep_ = 1;
          left_ = 0;
        } else if (dep_ > 0 && --stk_[dep_ - 1] > 0) {
          pc_ = x.link + 1;
        } else {
          if (dep_ > 0) --dep_;
          ++pc_;
        }
        break;
      case 'F':
      case 'I':
      case 'A': {
        // Zero means the descriptor is reached for the first time. pc_ stays on it until consumed
        // has used up the repeats.
        if (left_ == 0) left_ = x.rep;
        o = &x;
        return need();
      }
      case 'X':
        col_ += x.w;
        ++pc_;
        break;
      case 'T':
        col_ = x.w;
        ++pc_;
        break;
      case 'L':
        col_ = col_ - x.w < 1 ? 1 : col_ - x.w;
        ++pc_;
        break;
      case 'R':
        col_ += x.w;
        ++pc_;
        break;
      case '/': {
        lrstat s = need();
        if (s != lr_ok) return s;
        for (i32 r = 0; r < x.rep; ++r)
          if (!rdrec()) return lr_eof;
        ++pc_;
        break;
      }
      default:  // ':'
        ++pc_;
        break;
    }
    // Column fmxcol + 1 lies past any record, so fields there read as blanks, and repeated skips
    // cannot overflow col_.
    if (col_ > fmxcol + 1) col_ = fmxcol + 1;
  }
}

void fmtrd::take(i32 w, bool numeric, const char*& f) {
  // One buffer serves all readers, so a field is valid only until the next take, and two threads
  // must not read at once.
  static char fld[fmxwid + 1];
  blank_ = true;
  i32 used = w;
  for (i32 j = 0; j < w; ++j) {
    i32 c = col_ + j;
    char ch = c <= len_ ? rec_[c - 1] : ' ';
    if (numeric && ch == ',') {
      // the comma ends the field early: the rest of it reads as blanks
      // and the next field begins after the comma
      for (i32 r = j; r < w; ++r) fld[r] = ' ';
      // With "1.5,2.5" and F10.0 the comma is at j = 3, so used is 4 and the next field starts in
      // column 5.
      used = j + 1;
      break;
    }
    fld[j] = ch;
    if (ch != ' ') blank_ = false;
  }
  col_ += used;
  if (col_ > fmxcol + 1) col_ = fmxcol + 1;
  f = fld;
}

void fmtrd::consumed() {
  if (--left_ <= 0) {
    left_ = 0;
    ++pc_;
  }
}

lrstat fmtrd::real(double& x) {
  const fmtop* o = nullptr;
  lrstat s = advance(o);
  if (s != lr_ok) return s;
  if (toolong_ || (o->kind != 'F' && o->kind != 'I')) return lr_err;
  const char* f;
  take(o->w, true, f);
  double v;
  // An integer field goes through fmfird, because fmfint would limit the value to 32 bits.
  if (o->kind == 'I' ? !fmfird(f, o->w, v) : !fmfreal(f, o->w, o->d, v)) return lr_err;
  x = v;
  consumed();
  return lr_ok;
}

lrstat fmtrd::integer(i32& k) {
  const fmtop* o = nullptr;
  lrstat s = advance(o);
  if (s != lr_ok) return s;
  if (toolong_ || o->kind != 'I') return lr_err;
  const char* f;
  take(o->w, true, f);
  i32 v;
  if (!fmfint(f, o->w, v)) return lr_err;
  k = v;
  consumed();
  return lr_ok;
}

lrstat fmtrd::text(char* out, i32 cap, i32& n) {
  const fmtop* o = nullptr;
  lrstat s = advance(o);
  if (s != lr_ok) return s;
  if (toolong_ || o->kind != 'A') return lr_err;
  i32 w = o->w > 0 ? o->w : cap;
  if (w > fmxwid) return lr_err;
  const char* f;
  take(w, false, f);
  // A field wider than the target gives its rightmost characters: "ABCDEF" into 4 gives "CDEF". A
  // narrower one is set left and padded with blanks.
  if (w >= cap) {
    if (cap > 0) std::memcpy(out, f + (w - cap), static_cast<std::size_t>(cap));
  } else {
    std::memcpy(out, f, static_cast<std::size_t>(w));
    std::memset(out + w, ' ', static_cast<std::size_t>(cap - w));
  }
  n = cap;
  consumed();
  return lr_ok;
}

}  // namespace tvka
