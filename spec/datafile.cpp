// gtfldt: opening the data file, choosing the reader, and the common work
// after reading (count, trimming of zeros, start date and period checks).
#include "spec/datafile.h"

#include <cstring>

#include "io/files.h"
#include "io/inpter.h"
#include "records/spec.h"
#include "spec/datafile_rd.h"
#include "util/errors.h"
#include "util/ffmt.h"

namespace tvka {

namespace {

// The layout names in the order of their codes, each with the user
// reference's line.
constexpr dfldoc lnames[15] = {
    {"1r", "fixed-column cards, one a year: the values, a 2-digit year, a 6-character label"},
    {"2r", "as 1r, two cards a year"},
    {"1l", "as 1r, the label and the year at the left of the card"},
    {"2l", "as 1l, two cards a year"},
    {"cansim", "database cards: an 8-character label, a 2-digit year, exponent fields"},
    {"datevalue", "one line per observation: year, period, value"},
    {"tvksave", "a table saved by this program (two heading lines, date and value)"},
    {"cs", "the same as cansim"},
    {"tramo", "a title line, a line of count, start year, start period, period, then the values"},
    {"cansim2", "as cansim, with a 4-digit year"},
    {"cs2", "the same as cansim2"},
    {"2l2", "as 2l, with an 8-character label and a 4-digit year"},
    {"freecomma", "free format with decimal commas"},
    {"datevaluecomma", "as datevalue, with decimal commas"},
    {"free", "numbers separated by blanks, tabs, commas or line ends (the default)"},
};

bool iscard(i32 code) {
  return (code >= dfl_1r && code <= dfl_cansim) || code == dfl_cs || code == dfl_cansim2 ||
         code == dfl_cs2 || code == dfl_2l2;
}

// The continuation line "        <text> <file>." of a message, written by
// errlin (which adds its own leading blank), after a blank line when
// blank is true.
void dfline(const dfctx& c, const char* text, bool blank) {
  fline l;
  l.a("        ").a(text).a(" ").fn(c.file, c.nfil).a(".");
  errlin(l.b, blank, l.n);
}

// Drops zeros at the ends of the values (card layouts and record formats).
void trim(dfctx& c, i32 code, i32 ktrim, i32& nobs, idate& start) {
  i32 sp = c.sp;
  if (nobs <= 0) return;
  // the end date of the data
  if (code == dfl_record) {
    i32 nob = (nobs + c.ncol - 1) / c.ncol;
    c.hasend = isdate(start, sp);
    if (c.hasend) addate(start, sp, nob - 1, c.fend);
  }
  i32 k = 0;
  if (ktrim == 0) {
    k = 2 * sp;
    if (sp == 4 && (code == dfl_cansim || code == dfl_cs || code == dfl_cansim2 || code == dfl_cs2))
      k = 4 * sp;
  } else if (c.hasend && isdate(c.spnend, sp)) {
    dfdate(c.fend, c.spnend, sp, k);
  }
  if (k >= 1) {
    i32 l = (k - 1) * c.ncol;
    if (l > nobs) l = 1;
    i32 lo = nobs - l;
    if (lo < 1) lo = 1;
    while (nobs >= lo && c.y(nobs) == 0.0) {
      c.y(nobs) = dnotst;
      --nobs;
    }
  }
  if (nobs <= 0) return;
  // leading zeros: without limit in mode 0; in mode 1 only those dated
  // before the span start
  idate& beg = code == dfl_record ? start : c.fbeg;
  bool hasbeg = code == dfl_record ? isdate(start, sp) : c.hasbeg;
  i32 lim = 0;
  if (ktrim == 0) {
    lim = nobs;
  } else if (hasbeg && isdate(c.spnbeg, sp)) {
    i32 kb = 0;
    dfdate(c.spnbeg, beg, sp, kb);
    lim = kb * c.ncol;
    if (lim > nobs) lim = nobs;
  }
  i32 nz = 0;
  while (nz < lim && c.y(nz + 1) == 0.0) ++nz;
  nz -= nz % c.ncol;
  if (nz <= 0) return;
  for (i32 i = 1; i <= nobs - nz; ++i) c.y(i) = c.y(i + nz);
  for (i32 i = nobs - nz + 1; i <= nobs; ++i) c.y(i) = dnotst;
  nobs -= nz;
  // the first value kept keeps its own date
  if (hasbeg) addate(beg, sp, nz / c.ncol, beg);
}

}  // namespace

i32 dflcod(const char* fmt, i32 nfmt) {
  while (nfmt > 0 && fmt[nfmt - 1] == ' ') --nfmt;
  for (i32 k = 0; k < 15; ++k) {
    i32 n = static_cast<i32>(std::strlen(lnames[k].name));
    if (n != nfmt) continue;
    bool same = true;
    for (i32 j = 0; j < n && same; ++j) {
      char a = fmt[j];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      same = a == lnames[k].name[j];
    }
    if (same) return k + 1;
  }
  return dfl_record;
}

namespace {

// Presets the values and opens the file; the reading context of the values,
// the name and the span.  False when the file does not open.
bool dfopen(const dfreq& r, dfctx& c) {
  i32 mxobs = r.mxobs;
  const char* file = r.file;
  i32 nfil = r.nfil;
  const char* fmt = r.fmt;
  i32 nfmt = r.nfmt;
  const fvec<double> y = r.y;
  const fvec<char> name = r.name;
  const i32 nname = r.nname;
  i32 ncol = r.ncol;
  if (mxobs > y.hi - y.lo + 1) mxobs = y.hi - y.lo + 1;
  if (mxobs < 0) mxobs = 0;
  if (ncol < 1) ncol = 1;
  fvec<double> yv(y.p, 1, mxobs);
  for (i32 i = 1; i <= mxobs; ++i) yv(i) = dnotst;
  while (nfil > 0 && file[nfil - 1] == ' ') --nfil;
  while (nfmt > 0 && fmt[nfmt - 1] == ' ') --nfmt;
  i32 unit = 0;
  bool opened = false;
  fopen(file, "data", "old", unit, opened, nfil);
  if (!opened) return false;
  c.unit = unit;
  c.file = file;
  c.nfil = nfil;
  c.fmt = fmt;
  c.nfmt = nfmt;
  c.y = yv;
  c.mxobs = mxobs;
  c.name = name;
  c.nname = nname < 0 ? 0 : (nname > name.size() ? name.size() : nname);
  c.ncol = ncol;
  c.ndec = r.ndec;
  c.spnbeg = r.spnbeg;
  c.spnend = r.spnend;
  c.fbeg(1) = c.fbeg(2) = 0;
  c.fend(1) = c.fend(2) = 0;
  return true;
}

// Notes the file just opened among the run's input series files, which no
// saved file of the run may overwrite (the output set-up checks them).
void noteif(const dfreq& r, const dfctx& c) {
  fident id;
  if (filetb.ninfl >= mxinfl || !ufid(c.unit, id)) return;
  const i32 k = ++filetb.ninfl;
  filetb.infspc(k).set(r.spec);
  filetb.infnam(k).set(c.file, c.nfil);
  filetb.infid(k) = id;
}

// Reads the values in the layout code; false on an error.
bool dfread(dfreq& r, dfctx& c, i32 code) {
  bool& lper = r.lper;
  i32& sp = r.sp;
  const bool lname = r.lname;
  const fvec<char> name = r.name;
  i32& nname = r.nname;
  const bool lttl = r.lttl;
  const fvec<char> ttl = r.ttl;
  i32& nttl = r.nttl;
  const bool lusrrg = r.lusrrg;
  bool ok = true;
  if (iscard(code)) {
    if (!lname) {
      inpter(ERRNOP, 0, 0, " ***Must have series name to use Lunet format***");
      ok = false;
    } else if (lusrrg) {
      inpter(ERRNOP, 0, 0, "Cannot use Lunet formats to read in user-defined regressors.");
      ok = false;
    } else if (sp != 12 && sp != 4) {
      inpter(ERRNOP, 0, 0, "Can only use Lunet formats to read monthly or quarterly data.");
      ok = false;
    } else {
      ok = gtlntd(c, code);
    }
  } else if (code == dfl_tramo) {
    if (lusrrg) {
      inpter(ERRNOP, 0, 0, "Cannot use the tramo format to read in user-defined regressors.");
      ok = false;
    } else {
      ok = gttrmo(c, lttl, ttl, nttl, lname, name, nname);
      if (ok) {
        if (!lper) {
          sp = c.fsp;
          lper = true;
          c.sp = sp;
        } else if (c.fsp != sp) {
          inpter(ERRNOP, 0, 0,
                 "Seasonal period given in series spec does not match seasonal period");
          dfline(c, "of series as defined in", true);
          ok = false;
        }
      }
    }
  } else if (code == dfl_datevalue || code == dfl_datevaluecomma) {
    ok = gtedit(c, code == dfl_datevaluecomma);
  } else if (code == dfl_tvksave) {
    ok = gttvks(c);
  } else if (code == dfl_freecomma) {
    ok = gtfrcm(c);
  } else if (code == dfl_free) {
    ok = gtfree(c);
  } else {
    ok = gtrfmt(c);
  }
  return ok;
}

// The count of the values read, the zeros at their ends and the file's
// start date against the spec's; an empty series is an error.
void dfends(dfreq& r, dfctx& c, i32 code) {
  const i32 mxobs = c.mxobs;
  const fvec<double> yv = c.y;
  i32& nobs = r.nobs;
  bool& lper = r.lper;
  bool& lstart = r.lstart;
  idate& start = r.start;
  bool& ok = r.ok;
  // 4. the count
  nobs = 0;
  for (i32 i = mxobs; i >= 1; --i) {
    if (yv(i) != dnotst) {
      nobs = i;
      break;
    }
  }
  // 5. zeros at the ends
  if (r.lfmt && (r.ktrim == 0 || r.ktrim == 1) && (iscard(code) || code == dfl_record))
    trim(c, code, r.ktrim, nobs, start);
  // 6. the start date of the file against the spec's
  if (((code >= dfl_1r && code <= dfl_2l2) || code == dfl_datevaluecomma) && c.hasbeg) {
    if (lstart) {
      if (start(1) != c.fbeg(1) || start(2) != c.fbeg(2)) {
        inpter(ERRNOP, 0, 0,
               "Starting date in series spec does not match starting date of series");
        dfline(c, "as defined in", false);
        ok = false;
      }
    } else {
      start(1) = c.fbeg(1);
      start(2) = c.fbeg(2);
      lstart = true;
      if (!lper) lper = true;
    }
  }
  // 7. nothing read
  if (ok && nobs == 0) {
    dfmsg(c, true, " ERROR: Input series is empty.");
    ok = false;
  }
}

}  // namespace

void gtfldt(dfreq& r, bool& inptok) {
  r.nobs = 0;
  r.ok = false;
  // 1. preset the values, open the file
  dfctx c;
  if (!dfopen(r, c)) {
    inptok = false;
    return;
  }
  noteif(r, c);
  r.ok = true;
  // 2. the layout; a start date without a period implies monthly data
  const i32 code = r.lfmt ? dflcod(c.fmt, c.nfmt) : dfl_free;
  if (!r.lper && r.lstart && code != dfl_tramo) {
    r.sp = 12;
    r.lper = true;
  }
  c.sp = r.sp;
  // 3. read
  r.ok = dfread(r, c, code);
  // 4. to 7. the count, the ends and the start date
  if (r.ok) dfends(r, c, code);
  if (!r.ok) {
    r.nobs = 0;
  }
  inptok = inptok && r.ok;
  fclose(c.unit);
}

void setadj(fvec<const double> x, i32 nx, i32 s, i32 p, const char* ttl, i32 nttl,
            const idate& bgin, bool lset, const adjdst& d) {
  fvec<double> fac = d.fac;
  i32& nfac = d.nfac;
  fvec<char> facttl = d.facttl;
  i32& nfcttl = d.nfcttl;
  idate& bgfac = d.bgfac;
  bool& flag = d.flag;
  i32 cap = fac.size();
  nfac = 0;
  if (s <= 0) {
    for (i32 i = 1; i <= nx && nfac < cap; ++i) fac(fac.lo + nfac++) = x(x.lo + i - 1);
  } else {
    if (p < 1) p = 1;
    for (i32 i = s; i <= nx && nfac < cap; i += p) fac(fac.lo + nfac++) = x(x.lo + i - 1);
  }
  i32 m = facttl.size();
  if (nttl < 0) nttl = 0;
  if (nttl > m) nttl = m;
  for (i32 j = 0; j < m; ++j) facttl(facttl.lo + j) = j < nttl ? ttl[j] : ' ';
  nfcttl = nttl;
  bgfac(1) = bgin(1);
  bgfac(2) = bgin(2);
  if (lset) flag = true;
}

std::span<const dfldoc> dfldocs() { return lnames; }

}  // namespace tvka
