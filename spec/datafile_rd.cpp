// Readers of the free-format layouts (free, freecomma, datevalue,
// datevaluecomma, tvksave, tramo) and of a record format given in the spec.
#include <cstring>

#include "records/spec.h"
#include "spec/datafile_rd.h"
#include "spec/fmtread.h"
#include "spec/listread.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {

constexpr const char* toomny = "        Too many observations in file.";
constexpr const char* chkfmt = "        Check your input file and format.";

// Reads one line of the file into buf (at most cap characters, a carriage
// return before the line feed dropped).  Returns its length, -1 at the end
// of the file, or -2 when the line is longer than cap, whose rest is left
// unread: the readers stop at such a line.
i32 rdline(i32 unit, char* buf, i32 cap) {
  bool lng = false;
  i32 n = uget(unit, buf, cap + 1, &lng, false);
  if (n < 0) return -1;
  if (!lng && n > 0 && buf[n - 1] == '\r') --n;
  if (lng || n > cap) return -2;
  return n;
}

// A line longer than the reader takes.
void longln(const dfctx& c, i32 line, i32 cap) {
  fline l;
  l.a("        Line ");
  anum(l, line);
  l.a(" of the file is longer than ");
  anum(l, cap);
  l.a(" characters.");
  fline h;
  h.a(" ERROR: Problem reading ").fn(c.file, c.nfil).a(".");
  dfmsg(c, true, h.c_str(), l.c_str());
}

// Turns every comma into a decimal point; returns how many there were.
i32 cvcmma(char* s, i32 n) {
  i32 k = 0;
  for (i32 i = 0; i < n; ++i) {
    if (s[i] == ',') {
      s[i] = '.';
      ++k;
    }
  }
  return k;
}

bool blank(const char* s, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != ' ' && s[i] != '\t') return false;
  return true;
}

// The message of a date that does not follow the one before it.
void expect(const dfctx& c, const idate& e, i32 yr, i32 per) {
  fline a;
  a.a(" ERROR: Expected to find observation ").i(4, e(1)).a(":").i(2, e(2));
  a.a(" of series ").a(c.name.p, c.nname);
  fline b;
  b.a("        not ").i(4, yr).a(":").i(2, per).a(".  Check input file and format.");
  dfmsg(c, false, a.c_str(), b.c_str());
}

}  // namespace

bool yrok(const dfctx& c, i32 yr, i32 line) {
  if (yr >= 0 && yr <= maxyr) return true;
  static_assert(maxyr == 9999, "the message names the bounds of a year");
  fline l;
  l.a("        Year ");
  anum(l, yr);
  l.a(" on line ");
  anum(l, line);
  l.a(" is out of range (0 to 9999).");
  dferr(c, " ERROR: Problem reading ", l.c_str());
  return false;
}

namespace {

// Date checks common to the date-and-value and saved-table layouts: the
// first date gives the start, each further one must be the next period.
// False (after the message) when the date is out of order or not valid.
// The year of line lno is range-checked first (yrok).
bool nxtdat(dfctx& c, idate& prev, i32 yr, i32 per, i32 lno, bool& bad) {
  bad = false;
  if (!yrok(c, yr, lno)) return false;
  if (c.sp <= 1) per = 0;  // one observation a year: the period is not used
  if (!c.hasbeg) {
    idate d;
    d(1) = yr;
    d(2) = per;
    if (!isdate(d, c.sp)) {
      bad = true;
      return false;
    }
    c.fbeg = d;
    c.hasbeg = true;
    prev = d;
    return true;
  }
  idate e;
  addate(prev, c.sp, 1, e);
  if (e(1) != yr || e(2) != per) {
    expect(c, e, yr, per);
    return false;
  }
  prev = e;
  return true;
}

}  // namespace

void dfmsg(const dfctx&, bool frame, const char* l1, const char* l2, const char* l3) {
  if (frame) errrec("", 0);
  for (const char* l : {l1, l2, l3})
    if (l) errrec(l);
  if (frame) errrec("", 0);
}

void dferr(const dfctx& c, const char* head, const char* line2, bool frame) {
  fline h;
  h.a(head).fn(c.file, c.nfil).a(".");
  dfmsg(c, frame, h.c_str(), line2);
}

void anum(fline& l, i32 v) {
  char b[16];
  i32 n = 0;
  long long a = v < 0 ? -static_cast<long long>(v) : v;
  do {
    b[n++] = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a > 0);
  if (v < 0) l.a("-");
  while (n > 0) l.ch(b[--n]);
}

i32 yr4dv(i32 yr) {
  if (yr < 100) yr += lntmsc.yr2000 ? 2000 : 1900;
  return yr;
}

// ---------------------------------------------------------------- free
bool gtfree(dfctx& c) {
  lread r;
  r.onunit(c.unit);
  r.start();
  auto rderr = [&c]() {
    dferr(c, " ERROR: Problem reading, ",
          "        Check that file has only correctly formatted real numbers.");
    return false;
  };
  for (i32 i = 1; i <= c.mxobs; ++i) {
    lrstat s = r.real(c.y(i));
    if (s == lr_ok || s == lr_null) continue;
    if (s == lr_err) return rderr();
    return true;  // "/" or the end of the file
  }
  // the capacity is full: nothing but empty items may follow, and a
  // repeat of them is passed over at once
  for (;;) {
    double v;
    lrstat s = r.real(v);
    if (s == lr_null) {
      r.skipnl();
      continue;
    }
    if (s == lr_ok) {
      dferr(c, " ERROR: Problem reading ", toomny);
      return false;
    }
    if (s == lr_err) return rderr();
    return true;
  }
}

// ----------------------------------------------------------- freecomma
bool gtfrcm(dfctx& c) {
  constexpr i32 cap = 133;
  char line[cap + 2];
  i32 n = 0;
  i32 lno = 0;
  auto rderr = [&c]() {
    dferr(c, " ERROR:  Problem reading ", "         Check your input file and format.");
    return false;
  };
  for (;;) {
    i32 len = rdline(c.unit, line, cap);
    if (len == -1) break;
    ++lno;
    if (len == -2) {
      longln(c, lno, cap);
      return false;
    }
    i32 nc = cvcmma(line, len);
    if (nc == 0) {
      fline h, a, b;
      h.a(" ERROR: Problem reading ").fn(c.file, c.nfil).a(".");
      a.a("        No observations found in line ").i(3, lno).a(".");
      b.a("        Only use format=\"freecomma\" when there are commas in data file.");
      dfmsg(c, true, h.c_str(), a.c_str(), b.c_str());
      return false;
    }
    if (n + nc > c.mxobs) {
      dferr(c, " ERROR: Problem reading ", toomny);
      return rderr();
    }
    lread r;
    r.ontext(line, len);
    r.start();
    for (i32 k = 1; k <= nc; ++k) {
      lrstat s = r.real(c.y(n + k));
      if (s == lr_ok || s == lr_null) continue;
      if (s == lr_slash) break;
      return rderr();
    }
    n += nc;
  }
  return true;
}

// ------------------------------------------- datevalue, datevaluecomma
bool gtedit(dfctx& c, bool comma) {
  constexpr i32 cap = 1000;
  char line[cap + 2];
  lread r;
  if (!comma) r.onunit(c.unit);
  i32 n = 0;
  i32 lno = 0;
  idate prev{};
  i32 yr = 0, per = 0;
  auto rderr = [&c]() {
    dferr(c, " ERROR:  Problem reading ", "         Check your input file and format.");
    return false;
  };
  for (;;) {
    if (comma) {
      i32 len = rdline(c.unit, line, cap);
      if (len == -1) break;
      ++lno;
      if (len == -2) {
        longln(c, lno, cap);
        return false;
      }
      if (blank(line, len)) continue;
      cvcmma(line, len);
      r.ontext(line, len);
    }
    r.start();
    lrstat s = r.integer(yr);
    if (s == lr_eof || s == lr_slash) break;
    if (s == lr_err) return rderr();
    s = r.integer(per);
    if (s == lr_eof && !comma) break;
    if (s == lr_err || s == lr_eof) return rderr();
    yr = yr4dv(yr);
    bool bad = false;
    if (!nxtdat(c, prev, yr, per, comma ? lno : r.recno(), bad)) {
      if (bad) return rderr();
      return false;
    }
    if (n + c.ncol > c.mxobs) {
      dferr(c, " ERROR: Problem reading ", toomny);
      return rderr();
    }
    for (i32 k = 1; k <= c.ncol; ++k) {
      s = r.real(c.y(n + k));
      if (s == lr_ok || s == lr_null || s == lr_slash) continue;
      if (s == lr_eof && !comma) break;
      return rderr();
    }
    n += c.ncol;
    if (s == lr_eof) break;
  }
  return true;
}

// ------------------------------------------------------------- tvksave
bool gttvks(dfctx& c) {
  lread r;
  r.onunit(c.unit);
  if (!r.skiprec() || !r.skiprec()) return true;  // no observations: empty
  i32 n = 0;
  idate prev{};
  i32 d = 0;
  // this layout's messages stand without framing empty lines
  auto rderr = [&c]() {
    dferr(c, " ERROR: Problem reading , ", chkfmt, false);
    return false;
  };
  for (;;) {
    r.start();
    lrstat s = r.integer(d);
    if (s == lr_eof || s == lr_slash) break;
    if (s == lr_err) return rderr();
    i32 yr = d, per = 0;
    if (c.sp > 1) {
      yr = d / 100;
      per = d % 100;
    }
    bool bad = false;
    if (d < 0 || !nxtdat(c, prev, yr, per, r.recno(), bad)) {
      if (bad || d < 0) return rderr();
      return false;
    }
    if (n + c.ncol > c.mxobs) {
      dferr(c, " ERROR: Problem reading , ", toomny, false);
      return rderr();
    }
    for (i32 k = 1; k <= c.ncol; ++k) {
      s = r.real(c.y(n + k));
      if (s == lr_ok || s == lr_null || s == lr_slash) continue;
      if (s == lr_eof) break;
      return rderr();
    }
    n += c.ncol;
    if (s == lr_eof) break;
  }
  return true;
}

// --------------------------------------------------------------- tramo
bool gttrmo(dfctx& c, bool lttl, fvec<char> ttl, i32& nttl, bool lname, fvec<char> name,
            i32& nname) {
  lread r;
  r.onunit(c.unit);
  auto eoferr = [&c]() {
    dferr(c, " ERROR: End of file encountered while reading ", chkfmt);
    return false;
  };
  auto rderr = [&c](const char* why) {
    dferr(c, " ERROR: Problem reading ", why);
    return false;
  };
  auto fail = [&](lrstat s) { return s == lr_eof ? eoferr() : rderr(chkfmt); };
  // 1. the title
  char t[80];
  std::memset(t, ' ', sizeof t);
  i32 nt = 0;
  r.start();
  lrstat s = r.text(t, 80, nt);
  if (s == lr_eof || s == lr_err) return fail(s);
  i32 used = 80;
  while (used > 0 && t[used - 1] == ' ') --used;
  if (!lttl) {
    i32 m = ttl.size();
    i32 k = used < m ? used : m;
    for (i32 j = 0; j < m; ++j) ttl(ttl.lo + j) = j < k ? t[j] : ' ';
    nttl = k;
  }
  if (!lname) {
    i32 b = 0;
    for (i32 j = 0; j < 80; ++j) {
      if (t[j] == ' ') {
        b = j + 1;
        break;
      }
    }
    if (b >= 2) {
      i32 k = b - 1;
      if (k > 16) k = 16;
      i32 m = name.size();
      if (k > m) k = m;
      for (i32 j = 0; j < m; ++j) name(name.lo + j) = j < k ? t[j] : ' ';
      nname = k;
      c.nname = k;
    }
  }
  // 2. count, start year, start period, period
  i32 v[4] = {notset, notset, notset, notset};
  r.start();
  for (i32 k = 0; k < 4; ++k) {
    s = r.integer(v[k]);
    if (s == lr_eof || s == lr_err) return fail(s);
    if (s == lr_slash) break;
  }
  for (i32 k = 0; k < 4; ++k)
    if (v[k] == notset) return rderr(chkfmt);
  i32 nob = v[0];
  i32 yr = yr4dv(v[1]);
  i32 per = v[2];
  i32 frq = v[3];
  if (frq < 1) return rderr("        Seasonal period in file must be 1 or more.");
  if (frq > 12) return rderr("        Seasonal period in file must be 12 or less.");
  if (per < 1 || per > frq)
    return rderr("        Starting period in file must lie between 1 and the seasonal period.");
  if (nob < 0) return rderr(chkfmt);
  if (!yrok(c, yr, r.recno())) return false;
  // 3. capacity (a message without framing empty lines)
  if (nob > c.mxobs) {
    dferr(c, " ERROR: Problem reading , ", toomny, false);
    return false;
  }
  c.fsp = frq;
  c.sp = frq;
  c.fbeg(1) = yr;
  c.fbeg(2) = frq == 1 ? 0 : per;
  c.hasbeg = true;
  // 4. the values
  r.start();
  for (i32 i = 1; i <= nob; ++i) {
    s = r.real(c.y(i));
    if (s == lr_ok || s == lr_null) continue;
    if (s == lr_slash) break;
    return fail(s);
  }
  return true;
}

// ------------------------------------------------------- record format
bool gtrfmt(dfctx& c) {
  static fmtprg p;
  static fmtrd r;
  auto fmterr = [&c]() {
    fline a;
    a.a(" ERROR: Problem reading ").fn(c.file, c.nfil).a(" using format=").a(c.fmt, c.nfmt).a(";");
    dfmsg(c, true, a.c_str(), "        the program expects a Fortran format.", chkfmt);
    return false;
  };
  if (!fmtcmp(c.fmt, c.nfmt, p)) return fmterr();
  r.onunit(c.unit, p);
  r.start();
  for (i32 i = 1; i <= c.mxobs; ++i) {
    lrstat s = r.real(c.y(i));
    if (s == lr_ok) continue;
    if (s == lr_eof) return true;
    return fmterr();
  }
  // the capacity is full: only the blank padding of the last record may
  // follow
  for (;;) {
    double v;
    lrstat s = r.real(v);
    if (s == lr_eof) return true;
    if (s == lr_ok && r.blankfld()) continue;
    if (s == lr_ok) {
      dferr(c, " ERROR: Problem reading ", toomny);
      return false;
    }
    return fmterr();
  }
}

}  // namespace tvka
