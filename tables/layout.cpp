#include "tables/layout.h"

#include <cstring>

#include "util/convert.h"
#include "util/farr.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {

// Edit items of a parsed layout.
enum : char {
  kx = 'x',   // n blanks
  ki = 'i',   // integer, width w
  kf = 'f',   // real, width w, d decimals
  ka = 'a',   // text, width w (0: its own length)
  kt = 't',   // to column n
  kl = '\'',  // literal text: p = its start in the layout, n = its length
  ks = '/',   // new record
  kc = ':',   // stop when no item is left
  ko = '(',   // group opening: n = repeat count, p = index of its ')'
  ke = ')'    // group closing: p = index of its '('
};

bool isdata(char k) { return k == ki || k == kf || k == ka; }

// A data item (I, F, A) keeps in n the blanks of an nX just before it,
// folded into it when parsed: skipping them first and then stopping for
// want of an item writes what the two items write.
struct ltok {
  char k;
  i32 n;
  i32 w;
  i32 d;
  i32 p;
};

constexpr i32 maxtok = 160;
constexpr i32 maxdep = 12;

struct lprog {
  ltok t[maxtok]{};
  i32 nt = 0;
  i32 nitem = 0;  // the edit items read, an nX folded into the next one counted too
  i32 rev = 0;    // where writing resumes when the layout is used up
};

[[noreturn]] void bad(const char* fmt, i32 flen) {
  char m[200];
  const char* head = "row layout not understood: ";
  std::size_t h = std::strlen(head);
  std::memcpy(m, head, h);
  std::size_t n = flen < 150 ? static_cast<std::size_t>(flen) : 150;
  std::memcpy(m + h, fmt, n);
  m[h + n] = '\0';
  interr(m);
}

i32 number(const char* f, i32 flen, i32& i) {
  i32 v = 0;
  bool any = false;
  while (i < flen && isdig(f[i])) {
    v = v * 10 + (f[i] - '0');
    if (v > 100000) bad(f, flen);
    ++i;
    any = true;
  }
  if (!any) bad(f, flen);
  return v;
}

void add(lprog& p, const char* f, i32 flen, ltok t) {
  if (p.nitem >= maxtok) bad(f, flen);  // the limit counts the items as written
  ++p.nitem;
  if (isdata(t.k) && p.nt > 0 && p.t[p.nt - 1].k == kx) {
    t.n = p.t[p.nt - 1].n;  // no index points at the nX: nothing refers to it
    p.t[p.nt - 1] = t;
    return;
  }
  p.t[p.nt++] = t;
}

void parse(const char* f, i32 flen, lprog& p) {
  i32 i = 0;
  while (i < flen && f[i] == ' ') ++i;
  if (i >= flen || f[i] != '(') bad(f, flen);
  i32 stack[maxdep];
  i32 dep = 0;
  i32 lastgrp = -1;  // last group opened directly inside the outermost one
  while (i < flen) {
    char c = lower(f[i]);
    if (c == ' ' || c == ',') {
      ++i;
      continue;
    }
    i32 cnt = 1;
    bool counted = false;
    if (isdig(c)) {
      cnt = number(f, flen, i);
      counted = true;
      if (i >= flen) bad(f, flen);
      c = lower(f[i]);
    }
    if (c == 'x') {
      add(p, f, flen, {kx, cnt, 0, 0, 0});
      ++i;
    } else if (c == '(') {
      if (dep >= maxdep) bad(f, flen);
      if (dep == 1) lastgrp = p.nt;
      stack[dep++] = p.nt;
      add(p, f, flen, {ko, cnt, 0, 0, 0});
      ++i;
    } else if (counted) {
      bad(f, flen);  // a count belongs to X or a group only
    } else if (c == ')') {
      if (dep == 0) bad(f, flen);
      const i32 open = stack[--dep];
      p.t[open].p = p.nt;
      add(p, f, flen, {ke, 0, 0, 0, open});
      ++i;
      if (dep == 0) break;  // the layout ends here
    } else if (c == 'i' || c == 'a' || c == 't') {
      ++i;
      i32 w = 0;
      if (i < flen && isdig(f[i])) w = number(f, flen, i);
      if (c == 'i') {
        if (w == 0) bad(f, flen);
        if (i < flen && f[i] == '.') {  // Iw.m: the minimum digits are not used here
          ++i;
          number(f, flen, i);
        }
        add(p, f, flen, {ki, 0, w, 0, 0});
      } else if (c == 'a') {
        add(p, f, flen, {ka, 0, w, 0, 0});
      } else {
        if (w == 0) bad(f, flen);
        add(p, f, flen, {kt, w, 0, 0, 0});
      }
    } else if (c == 'f') {
      ++i;
      const i32 w = number(f, flen, i);
      if (i >= flen || f[i] != '.') bad(f, flen);
      ++i;
      const i32 d = number(f, flen, i);
      if (w == 0) bad(f, flen);
      add(p, f, flen, {kf, 0, w, d, 0});
    } else if (c == '/') {
      add(p, f, flen, {ks, 0, 0, 0, 0});
      ++i;
    } else if (c == ':') {
      add(p, f, flen, {kc, 0, 0, 0, 0});
      ++i;
    } else if (c == '\'') {
      ++i;
      const i32 start = i;
      // find the closing apostrophe; a doubled one stands for itself
      while (i < flen) {
        if (f[i] == '\'') {
          if (i + 1 < flen && f[i + 1] == '\'') {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      if (i >= flen) bad(f, flen);
      add(p, f, flen, {kl, i - start, 0, 0, start});
      ++i;
    } else {
      bad(f, flen);
    }
  }
  if (dep != 0 || p.nt == 0) bad(f, flen);
  p.rev = lastgrp >= 0 ? lastgrp : 0;
}

constexpr i32 reccap = 600;  // the longest record
using recbuf = char[reccap + 16];  // room for a 16-blank store at the end

// Room for w characters at column pos of record b, whose first len
// characters are written: the blanks before them written, pos moved past.
inline char* recroom(char* b, i32& len, i32& pos, i32 w) {
  if (w < 0) w = 0;
  if (pos + w > reccap) interr("printed record longer than its buffer");
  if (pos > len) {
    // the blanks before the item; a short gap, as between values, in one store
    if (pos - len <= 16)
      std::memcpy(b + len, "                ", 16);
    else
      std::memset(b + len, ' ', static_cast<std::size_t>(pos - len));
  }
  char* q = b + pos;
  pos += w;
  if (pos > len) len = pos;
  return q;
}

// The record being built in b: characters 1..len written, the next item
// at pos.
struct lrec {
  char* b;
  explicit lrec(recbuf& c) : b(c) {}
  i32 len = 0;
  i32 pos = 0;  // 0-based column of the next item
  char* room(i32 w) { return recroom(b, len, pos, w); }
  void reset() { len = pos = 0; }
};

// Writes item x in the field of data item k (I, F or A) of width w and d
// decimals, at room(width).
template <class Room>
inline void putitem(Room room, char k, i32 w, i32 d, const litem& x) {
  if (x.k == '*' && k != ka) {
    char* q = room(w);
    for (i32 j = 0; j < w; ++j) q[j] = '*';
  } else if (x.k != k) {
    interr("an item of the wrong kind for its row layout");
  } else if (k == ki) {
    fmti(room(w), w, x.iv);
  } else if (k == kf) {
    fmtf(room(w), w, d, x.fv);
  } else {
    const i32 wa = w > 0 ? w : x.n;
    fmta(room(wa), wa, x.s, x.n);
  }
}

// Writes item x through the data item t, after the blanks folded into it.
void put1(lrec& r, const ltok& t, const litem& x) {
  r.pos += t.n;
  putitem([&r](i32 w) { return r.room(w); }, t.k, t.w, t.d, x);
}

// The characters of literal t of layout fmt, a doubled apostrophe once, to
// out (n of them); returns n.
template <class Out>
i32 littext(const char* fmt, const ltok& t, Out out) {
  i32 n = 0;
  for (i32 j = 0; j < t.n; ++j) {
    out(n++, fmt[t.p + j]);
    if (fmt[t.p + j] == '\'' && j + 1 < t.n && fmt[t.p + j + 1] == '\'') ++j;
  }
  return n;
}

// Walks layout p as writing runs through it, telling w what to do: skip(n)
// and tab(c) move the next column, lit(t) writes a literal, item(t) writes
// the next item through data item t (false: none is left, writing stops),
// more() whether an item is left at a ":" or at the end of the layout,
// rec() ends the record, bad(m) meets a fault of the layout.  Returns where
// writing stops; the record in hand is then still to be written.
template <class W>
void walk(const lprog& p, W& w) {
  i32 st[maxdep][2];  // the open groups: their '(' and the repeats left
  i32 dep = 0;
  i32 usedsince = 0;  // items used since the last reversion
  i32 k = 0;
  const i32 outer_close = p.t[0].p;
  while (true) {
    const ltok& t = p.t[k];
    switch (t.k) {
      case kx:
        w.skip(t.n);
        break;
      case kt:
        w.tab(t.n);
        break;
      case kl:
        w.lit(t);
        break;
      case ki:
      case kf:
      case ka:
        if (!w.item(t)) return;
        ++usedsince;
        break;
      case ks:
        w.rec();
        break;
      case kc:
        if (!w.more()) return;
        break;
      case ko:
        if (k != 0 && isdata(p.t[k + 1].k) && p.t[k + 2].k == ke) {
          // a group of one data item (a row's values): its repeats in one
          // loop, as the group's closing would run them (at least once)
          const ltok& b = p.t[k + 1];
          for (i32 c = 0; c < (t.n > 1 ? t.n : 1); ++c) {
            if (!w.item(b)) return;
            ++usedsince;
          }
          k += 2;  // past its closing
          break;
        }
        if (k != 0) {
          if (dep >= maxdep) {
            w.bad("row layout nested too deeply");
            return;
          }
          st[dep][0] = k;
          st[dep][1] = t.n;
          ++dep;
        }
        break;
      case ke:
        if (k == outer_close) {
          if (usedsince == 0 || !w.more()) return;
          // format reversion: a new record, from the last outermost group
          w.rec();
          usedsince = 0;
          dep = 0;
          k = p.rev;
          if (k == 0) k = 1;
          continue;
        }
        if (dep == 0) {
          w.bad("row layout groups out of order");
          return;
        }
        if (--st[dep - 1][1] > 0) {
          k = st[dep - 1][0] + 1;
          continue;
        }
        --dep;
        break;
    }
    ++k;
    if (k >= p.nt) return;
  }
}

// Writing that interprets the layout as it walks it.
struct direct {
  lsink& sink;
  const char* fmt;
  const litem* items;
  i32 nitems;
  lrec r;
  i32 it = 0;
  void skip(i32 n) { r.pos += n; }
  void tab(i32 c) { r.pos = c - 1; }
  void lit(const ltok& t) {
    const i32 n = littext(fmt, t, [](i32, char) {});
    char* q = r.room(n);
    littext(fmt, t, [q](i32 j, char c) { q[j] = c; });
  }
  bool item(const ltok& t) {
    if (it >= nitems) return false;
    put1(r, t, items[it++]);
    return true;
  }
  bool more() const { return it < nitems; }
  void rec() {
    sink.put(r.b, r.len);
    r.reset();
  }
  [[noreturn]] void bad(const char* m) { interr(m); }
};

// A layout compiled for writing: the walk of the layout with up to maxit
// items, unrolled into steps.  Each step first moves the column (to v when
// abs, else v further) and then writes: a data item ('i', 'f', 'a', after
// which writing stops when no item is left), a literal ('\'', txt(lo ..
// lo + ln - 1)), ends the record ('/'), stops when no item is left (':'),
// or both (')', the end of the layout when items remain).  Writing with n
// <= nmax items stops at the first step that finds none left, or after the
// last, exactly where the walk with n items stops.  The walk stops at
// maxit items, or earlier when the steps or their text fill the plan: then
// the plan holds for one item less than were used.  A layout that ends
// before maxit items holds for any number.  More items than nmax: the
// layout is walked.
struct lplan {
  struct step {
    char k;
    bool abs;
    i32 v;
    i32 w;
    i32 d;
    i32 lo;
    i32 ln;
  };
  static constexpr i32 maxit = 32;
  static constexpr i32 maxstep = 96;
  static constexpr i32 maxtxt = 256;
  static constexpr i32 anyn = 1 << 30;
  // The counts first, beside the text of the cache's entry: a plan that is
  // written or read touches its steps and texts from the front only.
  i32 ns = 0;
  i32 ntxt = 0;
  i32 nmax = 0;  // set by compile: -1, the layout is always walked
  step s[maxstep]{};
  char txt[maxtxt]{};
};

// Records the walk with maxit items as the steps of a plan.
struct recorder {
  lplan& pl;
  const char* fmt;
  i32 it = 0;
  bool abs = false;  // the move before the next step
  i32 v = 0;
  bool full = false;
  bool faulty = false;
  lplan::step* add(char k) {
    if (pl.ns >= lplan::maxstep) {
      full = true;
      return nullptr;
    }
    lplan::step& s = pl.s[pl.ns++];
    s = {k, abs, v, 0, 0, 0, 0};
    abs = false;
    v = 0;
    return &s;
  }
  void skip(i32 n) { v += n; }
  void tab(i32 c) {
    abs = true;
    v = c - 1;
  }
  void lit(const ltok& t) {
    if (full) return;
    lplan::step* s = add('\'');
    if (s == nullptr) return;
    s->lo = pl.ntxt;
    s->ln = littext(fmt, t, [this](i32 j, char c) {
      if (pl.ntxt + j < lplan::maxtxt) pl.txt[pl.ntxt + j] = c;
    });
    pl.ntxt += s->ln;
    if (pl.ntxt > lplan::maxtxt) full = true;
  }
  bool item(const ltok& t) {
    if (full || it >= lplan::maxit) return false;
    v += t.n;
    lplan::step* s = add(t.k);
    if (s == nullptr) return false;
    s->w = t.w;
    s->d = t.d;
    ++it;
    return true;
  }
  bool more() {
    if (full || it >= lplan::maxit) return false;
    return add(':') != nullptr;
  }
  void rec() {
    if (full) return;
    // a move before the end of a record is lost with it
    abs = false;
    v = 0;
    if (pl.ns > 0 && pl.s[pl.ns - 1].k == ':') {
      pl.s[pl.ns - 1].k = ')';  // the end of the layout: a stop, then a new record
    } else {
      add('/');
    }
  }
  void bad(const char*) { faulty = true; }
};

void compile(const lprog& p, const char* fmt, lplan& pl) {
  pl.ns = 0;
  pl.ntxt = 0;
  recorder rc{pl, fmt};
  walk(p, rc);
  if (rc.faulty)
    pl.nmax = -1;
  else if (rc.full)
    pl.nmax = rc.it - 1;
  else
    pl.nmax = rc.it < lplan::maxit ? lplan::anyn : lplan::maxit;
}

// Writes items through plan pl (nitems <= pl.nmax).
template <class Items>
void runplan(lsink& sink, const lplan& pl, const Items& items, i32 nitems) {
  recbuf b;
  i32 len = 0, pos = 0;  // as in lrec, kept here in registers
  const auto room = [&b, &len, &pos](i32 w) { return recroom(b, len, pos, w); };
  i32 it = 0;
  for (i32 j = 0; j < pl.ns; ++j) {
    const lplan::step& s = pl.s[j];
    if (s.abs)
      pos = s.v;
    else
      pos += s.v;
    switch (s.k) {
      case ki:
      case kf:
      case ka:
        if (it >= nitems) goto done;
        putitem(room, s.k, s.w, s.d, items.at(it++));
        break;
      case kl:
        std::memcpy(room(s.ln), pl.txt + s.lo, static_cast<std::size_t>(s.ln));
        break;
      case kc:
        if (it >= nitems) goto done;
        break;
      case ke:
        if (it >= nitems) goto done;
        sink.put(b, len);
        len = pos = 0;
        break;
      default:  // ks
        sink.put(b, len);
        len = pos = 0;
        break;
    }
  }
done:
  sink.put(b, len);
}

// Items given as an array.
struct itemarr {
  const litem* p;
  const litem& at(i32 j) const { return p[j]; }
};

// The layouts compiled lately: a table writes many rows through the same
// few layouts, so each is parsed and compiled once.  Found by its text.
//
// The cache is constant-initialised to zeros (an entry of length 0 holds no
// layout), so that it lies in pages of zeros that a process touches only
// where it uses them: the lengths and ages that every look-up reads lie
// together before the texts, and the plans after them, filled in order.
// A layout is parsed into the one scratch program (parsed) to be compiled;
// a row with more items than its plan takes (rare: none in a default run)
// parses its layout there again and walks it.
struct lcache {
  static constexpr i32 nent = 16;
  static constexpr i32 maxlen = 160;
  unsigned clock = 0;
  i32 last = 0;  // the entry found last: the rows of a table share their layout
  i32 len[nent]{};
  unsigned used[nent]{};
  char text[nent][maxlen]{};
  lplan plan[nent]{};
  bool is(i32 e, const char* f, i32 flen) const {
    return len[e] == flen && std::memcmp(text[e], f, static_cast<std::size_t>(flen)) == 0;
  }
  i32 get(const char* f, i32 flen);
};
constinit lcache cache{};
// The program of the layout in hand: parsed afresh for every use.  Only its
// first nt tokens are ever read, so that starting it anew sets its counts.
constinit lprog parsed{};

void reparse(const char* f, i32 flen) {
  parsed.nt = 0;
  parsed.nitem = 0;
  parsed.rev = 0;
  parse(f, flen, parsed);
}

i32 lcache::get(const char* f, i32 flen) {
  ++clock;
  if (is(last, f, flen)) {
    used[last] = clock;
    return last;
  }
  i32 old = 0;
  for (i32 e = 0; e < nent; ++e) {
    if (is(e, f, flen)) {
      used[e] = clock;
      last = e;
      return e;
    }
    if (used[e] < used[old]) old = e;
  }
  len[old] = 0;  // not valid until parsed: a bad layout leaves no entry
  reparse(f, flen);
  compile(parsed, f, plan[old]);
  std::memcpy(text[old], f, static_cast<std::size_t>(flen));
  len[old] = flen;
  used[old] = clock;
  last = old;
  return old;
}

struct unitsink final : lsink {
  i32 unit;
  explicit unitsink(i32 u) : unit(u) {}
  void put(const char* s, i32 n) override { uput(unit, s, n); }
};

void walkrun(lsink& sink, const lprog& p, const char* fmt, const litem* items, i32 nitems) {
  recbuf c;
  direct d{sink, fmt, items, nitems, lrec(c)};
  walk(p, d);
  sink.put(d.r.b, d.r.len);
}

}  // namespace

void lwrite(lsink& sink, const char* fmt, i32 flen, const litem* items, i32 nitems) {
  if (flen > 0 && flen <= lcache::maxlen) {
    const lplan& pl = cache.plan[cache.get(fmt, flen)];
    if (nitems <= pl.nmax) {
      runplan(sink, pl, itemarr{items}, nitems);
      return;
    }
  }
  lwalk(sink, fmt, flen, items, nitems);
}

void lwalk(lsink& sink, const char* fmt, i32 flen, const litem* items, i32 nitems) {
  reparse(fmt, flen);
  walkrun(sink, parsed, fmt, items, nitems);
}

void lwrite(i32 unit, const char* fmt, i32 flen, const litem* items, i32 nitems) {
  unitsink s(unit);
  lwrite(s, fmt, flen, items, nitems);
}

litem lrow::at(i32 j) const {
  if (j == 0) return head;
  --j;
  if (marks == nullptr || j >= 2 * nmark) return litem::f(v[marks ? j - nmark : j]);
  if (j % 2 == 0) return litem::f(v[j / 2]);
  return litem::a(marks + (j / 2) * marklen, marklen);
}

void lwrow(lsink& sink, const char* fmt, i32 flen, const lrow& row) {
  const i32 n = row.count();
  if (flen > 0 && flen <= lcache::maxlen) {
    const lplan& pl = cache.plan[cache.get(fmt, flen)];
    if (n <= pl.nmax) {
      runplan(sink, pl, row, n);
      return;
    }
  }
  litem it[lrow::maxitem];
  if (n > lrow::maxitem) oob(n, 0, lrow::maxitem);
  for (i32 j = 0; j < n; ++j) it[j] = row.at(j);
  lwrite(sink, fmt, flen, it, n);
}

void lwrow(i32 unit, const char* fmt, i32 flen, const lrow& row) {
  unitsink s(unit);
  lwrow(s, fmt, flen, row);
}

}  // namespace tvka
