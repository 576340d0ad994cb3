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
  ltok t[maxtok];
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

// The record being built: characters 1..len written, the next item at pos.
struct lrec {
  static constexpr i32 cap = 600;
  char b[cap];
  i32 len = 0;
  i32 pos = 0;  // 0-based column of the next item
  char* room(i32 w) {
    if (w < 0) w = 0;
    if (pos + w > cap) interr("printed record longer than its buffer");
    if (pos > len) std::memset(b + len, ' ', static_cast<std::size_t>(pos - len));
    char* q = b + pos;
    pos += w;
    if (pos > len) len = pos;
    return q;
  }
  void reset() { len = pos = 0; }
};

// The layouts parsed lately: a table writes many rows through the same
// few layouts, so each is parsed once.  Found by its text.
struct lcache {
  static constexpr i32 nent = 8;
  static constexpr i32 maxlen = 160;
  char text[nent][maxlen];
  i32 len[nent] = {};
  unsigned used[nent] = {};
  lprog prog[nent];
  unsigned clock = 0;
  const lprog& get(const char* f, i32 flen) {
    ++clock;
    i32 old = 0;
    for (i32 e = 0; e < nent; ++e) {
      if (len[e] == flen && std::memcmp(text[e], f, static_cast<std::size_t>(flen)) == 0) {
        used[e] = clock;
        return prog[e];
      }
      if (used[e] < used[old]) old = e;
    }
    len[old] = 0;  // not valid until parsed: a bad layout leaves no entry
    prog[old] = lprog{};
    parse(f, flen, prog[old]);
    std::memcpy(text[old], f, static_cast<std::size_t>(flen));
    len[old] = flen;
    used[old] = clock;
    return prog[old];
  }
};
lcache cache;
lprog uncached;

// Writes item x through the data item t (I, F or A), after the blanks
// folded into it.
void put1(lrec& r, const ltok& t, const litem& x) {
  r.pos += t.n;
  if (x.k == '*' && t.k != ka) {
    char* q = r.room(t.w);
    for (i32 j = 0; j < t.w; ++j) q[j] = '*';
  } else if (x.k != t.k) {
    interr("an item of the wrong kind for its row layout");
  } else if (t.k == ki) {
    fmti(r.room(t.w), t.w, x.iv);
  } else if (t.k == kf) {
    fmtf(r.room(t.w), t.w, t.d, x.fv);
  } else {
    const i32 w = t.w > 0 ? t.w : x.n;
    fmta(r.room(w), w, x.s, x.n);
  }
}

struct unitsink final : lsink {
  i32 unit;
  explicit unitsink(i32 u) : unit(u) {}
  void put(const char* s, i32 n) override { uput(unit, s, n); }
};

}  // namespace

void lwrite(lsink& sink, const char* fmt, i32 flen, const litem* items, i32 nitems) {
  const lprog* pp = nullptr;
  if (flen > 0 && flen <= lcache::maxlen) {
    pp = &cache.get(fmt, flen);
  } else {
    uncached = lprog{};
    parse(fmt, flen, uncached);
    pp = &uncached;
  }
  const lprog& p = *pp;
  lrec r;
  struct frame {
    i32 open;
    i32 left;
  } st[maxdep];
  i32 dep = 0;
  i32 it = 0;
  i32 usedsince = 0;  // items used since the last reversion
  i32 k = 0;
  const i32 outer_close = p.t[0].p;
  while (true) {
    const ltok& t = p.t[k];
    switch (t.k) {
      case kx:
        r.pos += t.n;
        break;
      case kt:
        r.pos = t.n - 1;
        break;
      case kl: {
        // a doubled apostrophe is written once
        char* q = nullptr;
        i32 n = 0;
        for (i32 j = 0; j < t.n; ++j) {
          if (fmt[t.p + j] == '\'' && j + 1 < t.n && fmt[t.p + j + 1] == '\'') ++j;
          ++n;
        }
        q = r.room(n);
        for (i32 j = 0; j < t.n; ++j) {
          *q++ = fmt[t.p + j];
          if (fmt[t.p + j] == '\'' && j + 1 < t.n && fmt[t.p + j + 1] == '\'') ++j;
        }
        break;
      }
      case ki:
      case kf:
      case ka:
        if (it >= nitems) goto done;
        put1(r, t, items[it]);
        ++it;
        ++usedsince;
        break;
      case ks:
        sink.put(r.b, r.len);
        r.reset();
        break;
      case kc:
        if (it >= nitems) goto done;
        break;
      case ko:
        if (k != 0 && isdata(p.t[k + 1].k) && p.t[k + 2].k == ke) {
          // a group of one data item (a row's values): its repeats in one
          // loop, as the group's closing would run them (at least once)
          const ltok& b = p.t[k + 1];
          for (i32 c = 0; c < (t.n > 1 ? t.n : 1); ++c) {
            if (it >= nitems) goto done;
            put1(r, b, items[it]);
            ++it;
            ++usedsince;
          }
          k += 2;  // past its closing
          break;
        }
        if (k != 0) {
          if (dep >= maxdep) interr("row layout nested too deeply");
          st[dep++] = {k, t.n};
        }
        break;
      case ke:
        if (k == outer_close) {
          if (it >= nitems || usedsince == 0) goto done;
          // format reversion: a new record, from the last outermost group
          sink.put(r.b, r.len);
          r.reset();
          usedsince = 0;
          dep = 0;
          k = p.rev;
          if (k == 0) {
            k = 1;
          }
          continue;
        }
        if (dep == 0) interr("row layout groups out of order");
        if (--st[dep - 1].left > 0) {
          k = st[dep - 1].open + 1;
          continue;
        }
        --dep;
        break;
    }
    ++k;
    if (k >= p.nt) break;
  }
done:
  sink.put(r.b, r.len);
}

void lwrite(i32 unit, const char* fmt, i32 flen, const litem* items, i32 nitems) {
  unitsink s(unit);
  lwrite(s, fmt, flen, items, nitems);
}

}  // namespace tvka
