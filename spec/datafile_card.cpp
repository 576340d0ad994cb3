// Reader of the card layouts (1r, 2r, 1l, 2l, 2l2, cansim, cansim2): fixed
// column records of a label, a year and a year's values.
#include <cstring>

#include "records/spec.h"
#include "spec/datafile_rd.h"
#include "spec/fmtread.h"
#include "util/ffmt.h"

namespace tvka {

namespace {

// The record format of a layout for period sp with d implied decimals, and
// whether its records hold the label and year before the values.
void cardfmt(i32 code, i32 sp, i32 d, fline& f, bool& lfirst) {
  auto fd = [&f](i32 rep, i32 w, i32 dd) {
    anum(f, rep);
    f.a("f");
    anum(f, w);
    f.a(".");
    anum(f, dd);
  };
  lfirst = true;
  f.clear();
  if (code == dfl_cansim || code == dfl_cs) {
    f.a("(a8,i2,10x,12e16.10,18x)");
    return;
  }
  if (code == dfl_cansim2 || code == dfl_cs2) {
    f.a("(a8,i4,12x,12e16.10,13x)");
    return;
  }
  if (sp == 12) {
    switch (code) {
      case dfl_1r:
        lfirst = false;
        f.a("(");
        fd(12, 6, d);
        f.a(",i2,a6)");
        break;
      case dfl_2r:
        lfirst = false;
        f.a("(");
        fd(6, 12, d);
        f.a("/");
        fd(6, 12, d);
        f.a(",i2,a6)");
        break;
      case dfl_1l:
        f.a("(a6,i2,");
        fd(12, 6, d);
        f.a(")");
        break;
      case dfl_2l:
        f.a("(a6,i2,");
        fd(6, 12, d);
        f.a("/8x,");
        fd(6, 12, d);
        f.a(")");
        break;
      default:  // 2l2
        f.a("(a8,i4,");
        fd(6, 11, d);
        f.a(",2x/12x,");
        fd(6, 11, d);
        f.a(",2x)");
        break;
    }
    return;
  }
  switch (code) {
    case dfl_1r:
      lfirst = false;
      f.a("(4(12x,f6.");
      anum(f, d);
      f.a("),i2,a6)");
      break;
    case dfl_2r:
      lfirst = false;
      f.a("(");
      fd(4, 12, d);
      f.a(",24x,i2,a6)");
      break;
    case dfl_1l:
      f.a("(a6,i2,4(12x,f6.");
      anum(f, d);
      f.a("))");
      break;
    case dfl_2l:
      f.a("(a6,i2,");
      fd(4, 12, d);
      f.a(")");
      break;
    default:  // 2l2
      f.a("(a8,i4,");
      fd(4, 11, d);
      f.a(",2x)");
      break;
  }
}

}  // namespace

bool gtlntd(dfctx& c, i32 code) {
  static fmtprg p;
  static fmtrd r;
  bool cansim = code == dfl_cansim || code == dfl_cs || code == dfl_cansim2 || code == dfl_cs2;
  bool yr4 = code == dfl_2l2 || code == dfl_cansim2 || code == dfl_cs2;
  i32 nlab = (code == dfl_2l2 || cansim) ? 8 : 6;
  i32 nv = cansim ? 12 : c.sp;
  i32 step = (cansim && c.sp == 4) ? 3 : 1;
  i32 d = c.ndec < 0 ? 0 : (c.ndec > 9 ? 9 : c.ndec);
  fline f;
  bool lfirst = true;
  cardfmt(code, c.sp, d, f, lfirst);
  auto rderr = [&c]() {
    dferr(c, " ERROR: Problem reading ", "        Check input file and format.");
    return false;
  };
  if (!fmtcmp(f.b, f.n, p)) return rderr();
  // the label to look for: the series name's first characters, blank-padded
  char want[8];
  for (i32 j = 0; j < 8; ++j) want[j] = j < c.nname ? c.name(c.name.lo + j) : ' ';
  r.onunit(c.unit, p);
  double v[12];
  char lab[8];
  i32 yr = 0;
  i32 n = 0;
  i32 lastyr = 0;
  bool found = false;
  for (;;) {
    r.start();
    lrstat s = lr_ok;
    i32 nl = 0;
    auto vals = [&]() {
      for (i32 k = 0; k < nv && s == lr_ok; ++k) s = r.real(v[k]);
    };
    i32 yline = 0;  // the line the year stands on
    auto head = [&]() {
      if (s == lr_ok) s = r.text(lab, nlab, nl);
      if (s == lr_ok) s = r.integer(yr);
      yline = r.recno();
    };
    if (lfirst) {
      head();
      vals();
    } else {
      vals();
      if (s == lr_ok) s = r.integer(yr);
      yline = r.recno();
      if (s == lr_ok) s = r.text(lab, nlab, nl);
    }
    if (s == lr_eof) break;  // the end of the file ends the series
    if (s != lr_ok) return rderr();
    if (!yr4) yr += (lntmsc.yr2000 && yr < 46) ? 2000 : 1900;
    bool match = std::memcmp(lab, want, static_cast<std::size_t>(nlab)) == 0;
    if (match && !yrok(c, yr, yline)) return false;
    if (!match) {
      if (found) break;  // the first other series after a run ends it
      continue;
    }
    if (found && yr != lastyr + step) {
      fline a;
      a.a(" ERROR: Expected to find year ").i(4, lastyr + step).a(" of series ");
      a.a(c.name.p, c.nname).a(" not ").i(4, yr).a(".");
      dfmsg(c, false, a.c_str(), "        Check input file and format.");
      return false;
    }
    if (n + nv > c.mxobs) {
      dferr(c, " ERROR: Problem reading ", "        Too many observations in file.");
      return false;
    }
    if (!found) {
      found = true;
      c.fbeg(1) = yr;
      c.fbeg(2) = 1;
      c.hasbeg = true;
    }
    for (i32 k = 0; k < nv; ++k) c.y(n + k + 1) = v[k];
    n += nv;
    lastyr = yr;
  }
  if (!found) {
    fline a, b;
    a.a(" ERROR: Cannot find series ").a(c.name.p, c.nname).a(" in file ").fn(c.file, c.nfil).a(".");
    dfmsg(c, true, a.c_str(), "        Check series name, input file, and format.");
    return false;
  }
  // the last period of the data: a quarterly cansim record holds three years
  c.fend(1) = lastyr + step - 1;
  c.fend(2) = c.sp;
  c.hasend = true;
  return true;
}

}  // namespace tvka
