#include "tables/table.h"

#include <cmath>
#include <cstring>

#include "filters/srsops.h"
#include "io/log.h"
#include "records/spec.h"
#include "tables/fmts.h"
#include "tables/layout.h"
#include "tables/rows.h"
#include "tables/titles.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

struct fcrow {
  i32 code;
  std::string_view text;
};

// The titles of the forecast blocks, by table code.
constexpr fcrow fcrows[] = {
    {10, "forecasts of (prior adjusted) original series"},
    {25, "regARIMA outlier component"},
    {28, "regARIMA temporary change outlier component"},
    {29, "regARIMA trading day component forecasts"},
    {30, "regARIMA holiday component forecasts"},
    {31, "regARIMA user-defined regression component forecasts"},
    {32, "regARIMA seasonal component forecasts"},
    {125, "final seasonal component forecasts"},
    {126, "final seasonal component forecasts"},
    {127, "final seasonal difference forecasts"},
    {128, "final seasonal component forecasts, adjusted for regARIMA seasonal component"},
    {129, "seasonal factors forecasts, before shrinkage applied"},
    {148, "Lunet Easter adjustment factor forecasts"},
    {149, "combined holiday component forecasts"},
    {150, "combined adjustment component forecasts"},
    {151, "combined adjustment component forecasts"},
    {152, "final adjustment difference forecasts"},
    {153, "combined calendar adjustment component forecasts"},
    {154, "final adjustment ratio forecasts"},
    {155, "total adjustment factor forecasts"},
    {186, "forecasted factors applied to get adjusted series with forced yearly totals"},
    {187, "prior trading day component forecasts"},
    {193, "final irregular component regression trading day component forecasts"},
    {195, "final irregular component regression trading day component forecasts"},
    {197, "final irregular component regression holiday component forecasts"},
    {199, "final irregular component regression calendar component forecasts"},
    {201, "final irregular component regression combined calendar component forecasts"},
    {256, "forecasts of (prior adjusted) original series"},
    {265, "final indirect seasonal component forecasts"},
    {266, "final indirect seasonal component forecasts"},
    {267, "indirect final seasonal difference forecasts"},
    {288, "final indirect adjustment ratio forecasts"},
    {289, "indirect total adjustment factor forecasts"},
    {311, "final indirect calendar component forecasts"},
    {312, "final indirect adjustment component forecasts"},
    {313, "final indirect adjustment component forecasts"},
    {316, "forecasted factors applied to get indirect adjusted series with forced yearly totals"},
};
static_assert(sizeof fcrows / sizeof fcrows[0] == 37);

// Whether table itbl of the adjustment passes holds factors or ratios,
// by its number (tables past 22 hold neither).
bool ipflag(i32 itbl) {
  switch (itbl) {
    case 3: return optxin.kiter != 1;  // A 3 holds data, not factors
    case 4: case 5: case 8: case 9: case 10: case 13: case 14: case 16: case 17: case 18:
    case 20: case 21: case 22:
      return true;
    default:
      return false;
  }
}

constexpr const char* tyrly[6] = {"AVABS", " AVGE", "TOTAL", " S.D.", " S.D.", "     "};

// The printed values of the table being printed.
srs840 wk;


// Calendar period of position p.
i32 perof(i32 p, i32 np) {
  const i32 r = p % np;
  return r == 0 ? np : r;
}

// Whether a blank line follows the row of year iyr in compact mode.
bool cmpbln(i32 iyr, i32 np) {
  return np == 4 ? ((iyr % 10) + 10) % 10 == 9 : ((iyr % 5) + 5) % 5 == 4;
}

}  // namespace

std::string_view fcsttl(i32 tblcode) {
  for (const fcrow& r : fcrows)
    if (r.code == tblcode) return r.text;
  return {};
}

void table(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype,
           fvec<const double> dvec, i32 tblcode) {
  // 1. suppression
  if (hiddn.lhiddn) return;
  const i32 part = optxin.kiter;
  if (!rote.lprt1p && (hiddn.ixreg == 2 || optxin.keaston == 1)) {
    const bool keep = itbl == 14 || itbl == 15 || itbl == 16 || itbl == 18 || itbl == 21 ||
                      itbl == 22 || (itbl == 1 && (part == 0 || part == 1)) ||
                      (itbl == 4 && part == 1);
    if (!keep) return;
  }
  const i32 np = optxin.nper;
  if (np < 1 || np > 12) interr("table printed for a series without a seasonal period");
  const i32 uo = units.unout;
  const i32 iwid = tfmt.iwid;

  // 2. begin marker
  ftext<80> key;
  i32 nkey = 0;
  if (rote.lacces) {
    getmrk(tblcode, false, key, nkey);
    if (missvl.missng && std::string_view(key.c, static_cast<std::size_t>(nkey)) == "series.a1") {
      std::memcpy(key.c + nkey, ".missing", 8);
      nkey += 8;
    }
    insacd(uo, key.c, true, nkey);
  }

  // 3. missing observations: no yearly column, and a value too wide for
  // any field in their place
  const double rpl = std::fmax(std::pow(10.0, iwid + 1), missvl.mvval);
  if (missvl.missng && ntype < 5 && ib >= 1) {
    for (i32 i = ib; i <= ie; ++i) {
      if (dpeq(x(i), missvl.mvval)) {
        ntype = 5;
        break;
      }
    }
  }

  // 4. forecasts shown
  i32 nshow = 0;
  if (ib != 0 && !fcsttl(tblcode).empty()) {
    i32 nf = foscmn.posffc - foscmn.poslob;
    if (nf < 0) nf = 0;
    if ((part == 2 && itbl == 1) || (part == 4 && (itbl == 10 || itbl == 16) && ivar == 2) ||
        (part == 4 && (itbl == 16 || itbl == 18) && ivar == 3)) {
      nshow = nf;
    } else if (part == 4 && itbl == 11 && ivar == 6 && !frccmn.lusefc) {
      nshow = 0;
    } else if (nf > 0) {
      nshow = nf;
    } else {
      const bool proj =
          (part == 0 && itbl == 1) ||
          (part == 1 && fctcmn.nfcst == 0 &&
           (itbl == 4 || itbl == 6 || itbl == 7 || itbl == 8 || itbl == 16)) ||
          (part == 3 && (itbl == 16 || itbl == 18 || itbl >= 21)) ||
          (part == 4 && (itbl == 8 || itbl == 10 || itbl == 16 || itbl == 18));
      if (proj) nshow = np;
    }
    // the projected year never reads past the arrays
    if (ie + nshow > nobsmx) nshow = nobsmx - ie > 0 ? nobsmx - ie : 0;
  }

  // 5. copy and transform; extremes over the good observations
  double vmin = 0.0, vmax = 0.0;
  bool lext = false;
  if (ib >= 1) {
    const bool lexp = optxin.kmode == mdlogadd && itbl != 17 &&
                      !((part == 2 || part == 3) && (itbl == 16 || itbl == 21 || itbl == 22));
    for (i32 i = ib; i <= ie + nshow; ++i) {
      const double v = x(i);
      if (missvl.missng && dpeq(v, missvl.mvval))
        wk(i) = rpl;  // never exponentiated: it must print as asterisks
      else if (lexp && !dpeq(v, -999.0) && !dpeq(v, 1.0e17))
        wk(i) = std::exp(v);
      else
        wk(i) = v;
    }
    if (ntype < 5) {
      for (i32 i = ib; i <= ie; ++i) {
        if (!goodob.lgood(i)) continue;
        if (!lext) {
          vmin = vmax = wk(i);
          lext = true;
        } else {
          if (wk(i) < vmin) vmin = wk(i);
          if (wk(i) > vmax) vmax = wk(i);
        }
      }
    }
  }

  // 6. percent flag, decimals, deviation mode
  const i32 ndec = optxin.ndec;
  i32 dec = ndec;
  bool pct = false;
  const bool ip = ipflag(itbl);
  if (optxin.kmode == mdadd) {
    pct = itbl == 17 || (part == 5 && itbl == 18);
    if (part == 5 && itbl == 18 && ndec == 0) dec = 3;
  } else {
    pct = ip;
    if ((part == 0 && itbl == 1) || (part == 1 && (itbl == 2 || itbl == 6 || itbl == 7)) ||
        (part == 4 && itbl == 11 && ivar == 6) || (part == 4 && itbl == 12 && ivar == 3) ||
        (part == 5 && (itbl == 6 || itbl == 7)))
      pct = true;
    if ((part == 1 && itbl == 18) || (part == 4 && (itbl == 10 || itbl == 16) && ivar == 2))
      pct = false;
    if (ndec == 0) {
      if ((part == 1 && itbl == 16) || (part == 3 && (itbl == 16 || itbl == 18)))
        dec = 2;
      else if (pct)
        dec = 1;
    }
  }
  i32 devmd = (ip ? 1 : 0) + (pct ? 1 : 0);
  if (part == 5 && (itbl == 5 || itbl == 7)) devmd = 1;
  if (optxin.kmode != mdadd) {
    if ((part == 1 && (itbl == 2 || itbl == 6 || itbl == 7)) || (part == 0 && itbl == 1))
      devmd = 2;
    if ((part == 1 && itbl == 10) || (part == 4 && itbl == 12 && ivar == 3)) devmd = 0;
  }
  ftext<110> f1, f2;
  i32 n1 = tfmt.nfmt1, n2 = tfmt.nfmt2;
  if (dec != ndec) {
    bldfmt(false, iwid, dec, f1, n1, f2, n2);
  } else {
    f1 = tfmt.fmt1;
    f2 = tfmt.fmt2;
  }

  // 7. first date
  idate date;
  date(2) = ib >= 1 ? perof(ib, np) : 1;
  if (ib > foscmn.pos1ob || (fctcmn.nbcst == 0 && (hiddn.ixreg == 2 || ib > np)))
    date(1) = optxin.iyrbeg + (ib - 1) / np;
  else
    date(1) = optxin.iyrbeg;
  const i32 nobs = ie - ib + 1;

  // 8. title
  ftext<150> title;
  i32 tlen = 0;
  getdes(tblcode, title, tlen, true, rote.lacces);

  // 9. a table without observations
  if (ib == 0 && ie == 0) {
    if (!(part == 4 && itbl == 9)) pgeject();
    blank();
    fline l;
    l.x(1).a(title.c, tlen);
    out(l.b, l.n);
    if (rote.lacces) insacd(uo, key.c, false, nkey);
    return;
  }

  const i32 iwd1 = tfmtd.iwd(1), iwd2 = tfmtd.iwd(2), iwd3 = tfmtd.iwd(3);

  // 10. E 4: a table of years with two columns
  if (part == 5 && itbl == 4) {
    tblhdr(itbl, ivar, hiddn.ixreg, nobs, date, 1, dvec, title, tlen);
    const i32 w = iwid > 12 ? iwid : 12;
    const i32 d = (ndec == 0 && optxin.kmode != mdadd) ? 2 : ndec;
    fline l;
    l.x(1).ch('-', 2 * iwd2 + 2 * w + 10 - 1);
    out(l.b, l.n);
    // the two labels right-aligned over their columns
    auto lab = [&](const char* first, const char* s1, const char* s2) {
      l.clear().a(first).t(7 + iwd1);
      l.x(iwd2).aw(w, s1, static_cast<i32>(std::strlen(s1)));
      l.x(iwd2).aw(w, s2, static_cast<i32>(std::strlen(s2)));
      out(l.b, l.n);
    };
    lab(" Year", "Unmodified", "Modified");
    lab("     ", "(D11)", "(E3)");
    l.clear().x(1).ch('-', 2 * iwd2 + 2 * w + 10 - 1);
    out(l.b, l.n);
    char fo[16];
    const i32 no = fldtxt(fo, 'f', w, d);
    const std::string_view tpl = fmttpl(tfmt.ifmt);
    ftext<110> fy;
    i32 ny = 0;
    cnvfmt(tpl, fy, std::string_view(fo, static_cast<std::size_t>(no)),
           std::string_view(fo, static_cast<std::size_t>(no)), static_cast<i32>(tpl.size()), ny);
    for (i32 k = 1; k <= ie; ++k) {
      const i32 iyr = date(1) + k - 1;
      const double y2 = dvec.size() >= k ? dvec(k) : -999.0;
      const litem it[3] = {litem::i(iyr), litem::f(x(k)), litem::f(y2)};
      lwrite(uo, fy.c, ny, it, 3);
      if (!rote.lcmpct || cmpbln(iyr, np)) blank();
    }
    if (rote.lacces) insacd(uo, key.c, false, nkey);
    return;
  }

  // 11. heading and column heading
  tblhdr(itbl, ivar, hiddn.ixreg, nobs, date, np, dvec, title, tlen);
  const i32 nhdr = colhdr.hdrfmt.used();
  prtcol(np + 1, 0, tfmt.npl, iwid, np, uo, ntype, tyrly[ntype < 0 || ntype > 5 ? 5 : ntype],
         iwd2, iwd3, colhdr.hdrfmt.c, nhdr, colhdr.colttl);

  // 12. year rows
  farr<double, 1, 13> row;
  const bool lyr = ntype != 5;
  const i32 ncell = lyr ? np + 1 : np;
  auto yearly = [&](i32 kind) -> double {
    switch (kind) {
      case 0: return totals(row, 1, np, 1, 2);
      case 1: return totals(row, 1, np, 1, 1);
      case 2: return totals(row, 1, np, 1, 0);
      default: return -999.0;
    }
  };
  const i32 y0 = (ib - 1) / np, y1 = (ie - 1) / np;
  for (i32 yi = y0; yi <= y1; ++yi) {
    const i32 p0 = yi * np + 1;
    for (i32 c = 1; c <= np; ++c) {
      const i32 p = p0 + c - 1;
      row(c) = (p >= ib && p <= ie) ? wk(p) : -999.0;
    }
    if (ntype >= 0 && ntype <= 2)
      row(np + 1) = yearly(ntype);
    else if (ntype == 3)
      row(np + 1) = sdev(row, 1, np, 1, devmd);
    else if (ntype == 4)
      row(np + 1) = dvec(yi + 1);
    const i32 lead = (yi == y0 && perof(ib, np) > 1) ? perof(ib, np) : 0;
    const i32 trail = (yi == y1 && perof(ie, np) < np) ? perof(ie, np) : 0;
    const i32 iyr = optxin.iyrbeg + yi;
    wrttbl(cview(row), iyr, "XXXXX", ncell, dec, uo, f1.c, iwid, tfmt.npl, iwd1, iwd2,
           iwd3, lead, trail, pct, lyr, n1);
    if (!rote.lcmpct || cmpbln(iyr, np) || yi == y1) blank();
  }

  // 13. sigma row, or average row and summary lines
  const bool sigtbl = ((part == 2 || part == 3) && itbl == 17) ||
                      (part == 2 && (itbl == 4 || itbl == 9));
  if (sigtbl) {
    if (cxtrm.kcsig > 0) {
      for (i32 c = 1; c <= np; ++c) row(c) = cxtrm.sigper(c);
      wrttbl(cview(row), 0, " S.D.", np, dec, uo, f2.c, iwid, tfmt.npl, iwd1, iwd2, iwd3,
             0, 0, pct, false, n2);
    }
  } else if (ntype < 5) {
    cellmask none = 0;
    const i32 pb = perof(ib, np);
    for (i32 c = 1; c <= np; ++c) {
      const i32 fp = ib + ((c - pb) % np + np) % np;
      if (fp > ie) {
        row(c) = -999.0;
        none |= 1u << (c - 1);
      } else if (ntype == 0) {
        row(c) = totals(wk, fp, ie, np, 2);
      } else if (ntype <= 2) {
        row(c) = totals(wk, fp, ie, np, 1);
      } else {
        row(c) = sdev(wk, fp, ie, np, devmd);
      }
    }
    const char* lab = ntype == 0 ? "AVABS" : (ntype <= 2 ? " AVGE" : " S.D.");
    wrttbl(cview(row), 0, lab, np, dec, uo, f2.c, iwid, tfmt.npl, iwd1, iwd2, iwd3, 0, 0,
           pct, false, n2, none);
    bool anyv = false;
    for (i32 i = ib; i <= ie && !anyv; ++i) anyv = !dpeq(wk(i), -999.0);
    if (anyv) {
      const double cnt = totals(wk, ib, ie, 1, 3);
      double tot = 0.0, mean = 0.0;
      if (ntype == 0) {
        mean = totals(wk, ib, ie, 1, 2);
        tot = cnt * mean;
      } else {
        tot = totals(wk, ib, ie, 1, 0);
        mean = cnt > 0.0 ? tot / cnt : -999.0;
      }
      double sd = sdev(wk, ib, ie, 1, devmd);
      double lo = vmin, hi = vmax;
      if (pct) {
        tot *= 100.0;
        mean *= 100.0;
        sd *= 100.0;
        lo *= 100.0;
        hi *= 100.0;
      }
      const litem it[5] = {litem::f(tot), litem::f(mean), litem::f(sd), litem::f(lo),
                           litem::f(hi)};
      lwrite(uo, tfmt.fmtsum.c, tfmt.fmtsum.used(), it, 5);
    }
  }

  // 14. forecast block
  if (nshow > 0) {
    ftext<80> fkey;
    i32 nfkey = 0;
    if (rote.lacces) {
      insacd(uo, key.c, false, nkey);
      std::memcpy(fkey.c, key.c, static_cast<std::size_t>(nkey));
      std::memcpy(fkey.c + nkey, ".fcst", 5);
      nfkey = nkey + 5;
      insacd(uo, fkey.c, true, nfkey);
    }
    ftext<150> ft;
    i32 ftl = 0;
    makttl(fcsttl(tblcode), tblcode, ft, ftl, true, true, rote.lacces);
    idate fdate;
    addate(date, np, nobs, fdate);
    prtshd(ft, ftl, fdate, np, nshow, false);
    if (!(part == 1 && itbl == 1)) fpline(itbl, hiddn.ixreg);
    prtcol(np + 1, 0, tfmt.npl, iwid, np, uo, ntype, tyrly[ntype < 0 || ntype > 5 ? 5 : ntype],
           iwd2, iwd3, colhdr.hdrfmt.c, nhdr, colhdr.colttl);
    const i32 fb = ie + 1, fe = ie + nshow;
    const i32 z0 = (fb - 1) / np, z1 = (fe - 1) / np;
    for (i32 yi = z0; yi <= z1; ++yi) {
      const i32 p0 = yi * np + 1;
      for (i32 c = 1; c <= np; ++c) {
        const i32 p = p0 + c - 1;
        row(c) = (p >= fb && p <= fe) ? wk(p) : -999.0;
      }
      if (ntype == 2)
        row(np + 1) = yearly(2);
      else if (ntype == 0)
        row(np + 1) = yearly(0);
      else if (ntype != 5)
        row(np + 1) = yearly(1);
      const i32 lead = (yi == z0 && perof(fb, np) > 1) ? perof(fb, np) : 0;
      const i32 trail = (yi == z1 && perof(fe, np) < np) ? perof(fe, np) : 0;
      const i32 iyr = optxin.iyrbeg + yi;
      wrttbl(cview(row), iyr, "XXXXX", ncell, dec, uo, f1.c, iwid, tfmt.npl, iwd1, iwd2,
             iwd3, lead, trail, pct, lyr, n1);
      if (!rote.lcmpct || cmpbln(iyr, np) || yi == z1) blank();
    }
    if (rote.lacces) insacd(uo, fkey.c, false, nfkey);
  } else if (rote.lacces) {
    insacd(uo, key.c, false, nkey);
  }
}

}  // namespace tvka
