/*
 * Prints one table of years by periods on the main output, with an optional block of forecasts
 * after it. table collects its inputs in a tblrun and runs the steps in a fixed order: fcshow
 * settles how many values follow the table, cpywk copies and transforms the values into the shared
 * array wk, setdec and firstd choose layout and dates, and then the headings, yrrows, avgrow and
 * fcblk print. The row and summary steps read wk and not the caller's series, so cpywk has to come
 * before them. Title-only tables and E 4 leave this path early.
 */
#include "tables/table.h"

#include <cmath>
#include <cstring>

#include "filters/srsops.h"
#include "io/log.h"
#include "records/codes.h"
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
    {tc_series_b1, "forecasts of (prior adjusted) original series"},
    {tc_regression_otl, "regARIMA outlier component"},
    {tc_regression_tc, "regARIMA temporary change outlier component"},
    {tc_regression_td, "regARIMA trading day component forecasts"},
    {tc_regression_hol, "regARIMA holiday component forecasts"},
    {tc_regression_usr, "regARIMA user-defined regression component forecasts"},
    {tc_regression_a10, "regARIMA seasonal component forecasts"},
    {tc_lnt_d10, "final seasonal component forecasts"},
    {tc_lnt_psf, "final seasonal component forecasts"},
    {tc_lnt_fsd, "final seasonal difference forecasts"},
    {tc_lnt_ars, "final seasonal component forecasts, adjusted for regARIMA seasonal component"},
    {tc_lnt_sns, "seasonal factors forecasts, before shrinkage applied"},
    {tc_lnt_h1, "Lunet Easter adjustment factor forecasts"},
    {tc_lnt_chl, "combined holiday component forecasts"},
    {tc_lnt_d16, "combined adjustment component forecasts"},
    {tc_lnt_paf, "combined adjustment component forecasts"},
    {tc_lnt_fad, "final adjustment difference forecasts"},
    {tc_lnt_d18, "combined calendar adjustment component forecasts"},
    {tc_lnt_e18, "final adjustment ratio forecasts"},
    {tc_lnt_tad, "total adjustment factor forecasts"},
    {tc_force_ffc, "forecasted factors applied to get adjusted series with forced yearly totals"},
    {tc_lntregression_a4, "prior trading day component forecasts"},
    {tc_lntregression_c16, "final irregular component regression trading day component forecasts"},
    {tc_lntregression_c18, "final irregular component regression trading day component forecasts"},
    {tc_lntregression_xhl, "final irregular component regression holiday component forecasts"},
    {tc_lntregression_xca, "final irregular component regression calendar component forecasts"},
    {tc_lntregression_xcc, "final irregular component regression combined calendar component forecasts"},
    {tc_composite_b1, "forecasts of (prior adjusted) original series"},
    {tc_composite_isf, "final indirect seasonal component forecasts"},
    {tc_composite_ips, "final indirect seasonal component forecasts"},
    {tc_composite_isd, "indirect final seasonal difference forecasts"},
    {tc_composite_i18, "final indirect adjustment ratio forecasts"},
    {tc_composite_ita, "indirect total adjustment factor forecasts"},
    {tc_composite_ica, "final indirect calendar component forecasts"},
    {tc_composite_iaf, "final indirect adjustment component forecasts"},
    {tc_composite_ipa, "final indirect adjustment component forecasts"},
    {tc_composite_iff, "forecasted factors applied to get indirect adjusted series with forced yearly totals"},
};
// Adding or dropping a title means changing this count as well, or the build stops.
static_assert(sizeof fcrows / sizeof fcrows[0] == 37);

// Whether table itbl of the adjustment passes holds factors or ratios,
// by its number (tables past 22 hold neither).
bool ipflag(i32 itbl) {
  // setdec uses the answer twice, for the percent flag and for the centre of the standard
  // deviation.
  switch (itbl) {
    case 3: return optxin.kiter != 1;  // A 3 holds data, not factors
    case 4: case 5: case 8: case 9: case 10: case 13: case 14: case 16: case 17: case 18:
    case 20: case 21: case 22:
      return true;
    default:
      return false;
  }
}

// Indexed by ntype; the blank sixth entry serves ntype 5, and colhd also falls back on it for a
// value outside 0 to 5.
constexpr const char* tyrly[6] = {"AVABS", " AVGE", "TOTAL", " S.D.", " S.D.", "     "};

// The printed values of the table being printed.
srs840 wk;


// Whether a blank line follows the row of year iyr in compact mode.
bool cmpbln(i32 iyr, i32 np) {
  // Quarterly tables break after years ending in 9, others after years ending in 4 or 9: 1994 % 5
  // is 4. Adding the modulus and reducing again keeps the remainder from being negative.
  return np == 4 ? ((iyr % 10) + 10) % 10 == 9 : ((iyr % 5) + 5) % 5 == 4;
}

}  // namespace

std::string_view fcsttl(i32 tblcode) {
  // An unknown code gives an empty view, which fcshow takes to mean that the table has no forecast
  // block.
  for (const fcrow& r : fcrows)
    if (r.code == tblcode) return r.text;
  return {};
}

namespace {

// What the steps of one table share.
struct tblrun {
  tblrun(const srs840& x0, i32 ib0, i32 ie0, i32 itbl0, i32 ivar0, i32 ntype0,
         fvec<const double> dvec0, i32 tblcode0)
      : x(x0), ib(ib0), ie(ie0), itbl(itbl0), ivar(ivar0), ntype(ntype0), dvec(dvec0),
        tblcode(tblcode0) {}
  // Held by reference, so the caller's series must outlive the tblrun.
  const srs840& x;
  i32 ib, ie, itbl, ivar, ntype;
  fvec<const double> dvec;
  i32 tblcode;
  i32 part = 0, np = 0, uo = 0, iwid = 0;
  ftext<80> key;  // the accessible-output marker
  i32 nkey = 0;
  i32 nshow = 0;  // forecasts shown
  // Extremes over the good observations, set by cpywk. They stay 0 when no observation is good or
  // the table has no yearly column.
  double vmin = 0.0, vmax = 0.0;
  // devmd picks the point that deviations are measured from in sumlin: 0 the mean, 1 zero, 2 one.
  i32 ndec = 0, dec = 0, devmd = 0;
  bool pct = false;
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  idate date;
  i32 nobs = 0;
  ftext<150> title;
  i32 tlen = 0;
  i32 iwd1 = 0, iwd2 = 0, iwd3 = 0;
  farr<double, 1, 13> row;
  bool lyr = false;
  i32 ncell = 0;
};

// Whether the table is not printed at all.
bool suppressed(i32 itbl, i32 part) {
  // Tested first because lprt1p lifts only the first-pass limit below, not the silence of a hidden
  // pass.
  if (hiddn.lhiddn) return true;
  if (!rote.lprt1p && (hiddn.ixreg == 2 || optxin.keaston == 1)) {
    const bool keep = itbl == 14 || itbl == 15 || itbl == 16 || itbl == 18 || itbl == 21 ||
                      itbl == 22 || (itbl == 1 && (part == 0 || part == 1)) ||
                      (itbl == 4 && part == 1);
    if (!keep) return true;
  }
  return false;
}

// The begin marker of accessible output.
void begmrk(tblrun& t) {
  if (!rote.lacces) return;
  getmrk(t.tblcode, false, t.key, t.nkey);
  // The lengthened key stays in t, so the end marker written later from t.key matches this begin
  // marker.
  if (missvl.missng && std::string_view(t.key.c, static_cast<std::size_t>(t.nkey)) == "series.a1") {
    std::memcpy(t.key.c + t.nkey, ".missing", 8);
    t.nkey += 8;
  }
  insacd(t.uo, t.key.c, true, t.nkey);
}

// The forecasts shown after the table.
i32 fcshow(const tblrun& t) {
  const i32 part = t.part, itbl = t.itbl, ivar = t.ivar, np = t.np;
  i32 nshow = 0;
  if (t.ib != 0 && !fcsttl(t.tblcode).empty()) {
    i32 nf = foscmn.posffc - foscmn.poslob;
    if (nf < 0) nf = 0;
    // These tables show exactly nf values. With nf 0 they show nothing, where the last branch
    // would give some of them a projected year.
    if ((part == 2 && itbl == 1) || (part == 4 && (itbl == 10 || itbl == 16) && ivar == 2) ||
        (part == 4 && (itbl == 16 || itbl == 18) && ivar == 3)) {
      nshow = nf;
    } else if (part == 4 && itbl == 11 && ivar == 6 && !frccmn.lusefc) {
      nshow = 0;
    } else if (nf > 0) {
      nshow = nf;
    } else {
      // Reached only when there are no forecasts: these tables then show one more year, np values
      // of x past ie.
      const bool proj =
          (part == 0 && itbl == 1) ||
          (part == 1 && fctcmn.nfcst == 0 &&
           (itbl == 4 || itbl == 6 || itbl == 7 || itbl == 8 || itbl == 16)) ||
          (part == 3 && (itbl == 16 || itbl == 18 || itbl >= 21)) ||
          (part == 4 && (itbl == 8 || itbl == 10 || itbl == 16 || itbl == 18));
      if (proj) nshow = np;
    }
    // the projected year never reads past the arrays
    if (t.ie + nshow > nobsmx) nshow = nobsmx - t.ie > 0 ? nobsmx - t.ie : 0;
  }
  return nshow;
}

// Copies the values shown into wk, transformed; the extremes over the good
// observations.
void cpywk(tblrun& t, double rpl) {
  const i32 part = t.part, itbl = t.itbl;
  bool lext = false;
  if (t.ib < 1) return;
  // In log-additive mode the values are logarithms and exp brings them back to the scale of the
  // series; the tables excepted here are copied as they are.
  const bool lexp = optxin.kmode == mdlogadd && itbl != 17 &&
                    !((part == 2 || part == 3) && (itbl == 16 || itbl == 21 || itbl == 22));
  const i32 last = t.ie + t.nshow;
  const auto xr = rawrng(t.x, t.ib, last);
  const auto wr = rawrng(wk, t.ib, last);
  const bool miss = missvl.missng;
  const double mv = missvl.mvval;
  for (i32 i = t.ib; i <= last; ++i) {
    // The markers -999.0 and 1.0e17 are copied unchanged too: exp would turn the first into 0 and
    // overflow on the second, and later steps could not recognise them.
    const double v = xr(i);
    if (miss && dpeq(v, mv))
      wr(i) = rpl;  // never exponentiated: it must print as asterisks
    else if (lexp && !dpeq(v, -999.0) && !dpeq(v, 1.0e17))
      wr(i) = std::exp(v);
    else
      wr(i) = v;
  }
  if (t.ntype < 5) {
    // The range stops at ie, so forecasts have no part in the extremes.
    const auto gr = rawrng(goodob.lgood, t.ib, t.ie);
    double lo = 0.0, hi = 0.0;
    for (i32 i = t.ib; i <= t.ie; ++i) {
      if (!gr(i)) continue;
      const double v = wr(i);
      // The first good value starts both extremes. Starting from 0 would report a minimum of 0 for
      // a series that is positive throughout.
      if (!lext) {
        lo = hi = v;
        lext = true;
      } else {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
      }
    }
    if (lext) {
      t.vmin = lo;
      t.vmax = hi;
    }
  }
}

// The percent flag, the decimals, the deviation mode and the row layouts.
void setdec(tblrun& t) {
  const i32 part = t.part, itbl = t.itbl, ivar = t.ivar;
  const i32 ndec = optxin.ndec;
  t.ndec = ndec;
  i32 dec = ndec;
  bool pct = false;
  const bool ip = ipflag(itbl);
  // In additive mode few tables are percentages; in the other modes the factor tables are, with
  // exceptions added and removed below.
  if (optxin.kmode == mdadd) {
    pct = itbl == 17 || (part == 5 && itbl == 18);
    if (part == 5 && itbl == 18 && ndec == 0) dec = 3;
  } else {
    pct = ip;
    if ((part == 0 && itbl == 1) || (part == 1 && (itbl == 2 || itbl == 6 || itbl == 7)) ||
        (part == 4 && itbl == 11 && ivar == 6) || (part == 4 && itbl == 12 && ivar == 3) ||
        (part == 5 && (itbl == 6 || itbl == 7)))
      pct = true;
    // This has to follow the tests above, because it takes the percent flag back from tables that
    // ipflag marks as factors.
    if ((part == 1 && itbl == 18) || (part == 4 && (itbl == 10 || itbl == 16) && ivar == 2))
      pct = false;
    // Without decimals a factor of 1.013 would print as 101; one decimal for percent tables gives
    // 101.3. A decimal count the user has set is left alone.
    if (ndec == 0) {
      if ((part == 1 && itbl == 16) || (part == 3 && (itbl == 16 || itbl == 18)))
        dec = 2;
      else if (pct)
        dec = 1;
    }
  }
  // A factor table printed in percent gets 1 + 1 = 2, deviations from one. A factor table not in
  // percent gets 1, deviations from zero, and a table that is neither gets 0, deviations from its
  // mean. The tests below override this sum for particular tables.
  i32 devmd = (ip ? 1 : 0) + (pct ? 1 : 0);
  if (part == 5 && (itbl == 5 || itbl == 7)) devmd = 1;
  if (optxin.kmode != mdadd) {
    if ((part == 1 && (itbl == 2 || itbl == 6 || itbl == 7)) || (part == 0 && itbl == 1))
      devmd = 2;
    if ((part == 1 && itbl == 10) || (part == 4 && itbl == 12 && ivar == 3)) devmd = 0;
  }
  t.n1 = tfmt.nfmt1;
  t.n2 = tfmt.nfmt2;
  // Only a changed number of decimals needs a layout built for this table; otherwise the prepared
  // pair and its lengths serve.
  if (dec != ndec) {
    bldfmt(false, t.iwid, dec, t.f1, t.n1, t.f2, t.n2);
  } else {
    t.f1 = tfmt.fmt1;
    t.f2 = tfmt.fmt2;
  }
  t.dec = dec;
  t.pct = pct;
  t.devmd = devmd;
}

// The date of the first row.
void firstd(tblrun& t) {
  const i32 ib = t.ib, np = t.np;
  t.date(2) = ib >= 1 ? perpos(ib, np) : 1;
  // With np 12, ib 14 gives (14 - 1) / 12 = 1, the year after iyrbeg. The other branch keeps
  // iyrbeg whatever ib is.
  if (ib > foscmn.pos1ob || (fctcmn.nbcst == 0 && (hiddn.ixreg == 2 || ib > np)))
    t.date(1) = optxin.iyrbeg + (ib - 1) / np;
  else
    t.date(1) = optxin.iyrbeg;
  t.nobs = t.ie - ib + 1;
}

// A table without observations: its title alone.
void notbl(const tblrun& t) {
  if (!(t.part == 4 && t.itbl == 9)) pgeject();
  blank();
  fline l;
  l.x(1).a(t.title.c, t.tlen);
  out(l.b, l.n);
  // table returns straight after this step and never reaches fcblk, so the marker opened by begmrk
  // is closed here.
  if (rote.lacces) insacd(t.uo, t.key.c, false, t.nkey);
}

// E 4: a table of years with two columns.
void e4tbl(const tblrun& t) {
  const i32 iwid = t.iwid, ndec = t.ndec, iwd1 = t.iwd1, iwd2 = t.iwd2;
  tblhdr(t.itbl, t.ivar, hiddn.ixreg, t.nobs, t.date, 1, t.dvec, t.title, t.tlen);
  // At least 12 columns, so that the ten-letter label Unmodified fits over its values.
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
  // Here k counts years, not periods, and starts at 1 whatever ib is. A year beyond the end of
  // dvec gets -999.0 in the second column.
  for (i32 k = 1; k <= t.ie; ++k) {
    const i32 iyr = t.date(1) + k - 1;
    const double y2 = t.dvec.size() >= k ? t.dvec(k) : -999.0;
    const litem it[3] = {litem::i(iyr), litem::f(t.x(k)), litem::f(y2)};
    lwrite(t.uo, fy.c, ny, it, 3);
    if (!rote.lcmpct || cmpbln(iyr, t.np)) blank();
  }
  if (rote.lacces) insacd(t.uo, t.key.c, false, t.nkey);
}

// The column heading of the table and of its forecast block.
void colhd(const tblrun& t) {
  prtcol(fmtcol(t.np, t.iwid, t.uo, t.ntype, tyrly[t.ntype < 0 || t.ntype > 5 ? 5 : t.ntype]),
         colhdr.colttl);
}

// The geometry of the table's rows; the caller sets the cells, the label and
// the layout.
rowarg rowgeo(const tblrun& t) {
  rowarg r;
  // The cells are passed as a view of t.row: avgrow calls this before filling the row and still
  // prints the values set afterwards.
  r.vals = cview(t.row);
  r.ndec = t.dec;
  r.unit = t.uo;
  r.iwid = t.iwid;
  r.npl = tfmt.npl;
  r.iwd1 = t.iwd1;
  r.iwd2 = t.iwd2;
  r.iwd3 = t.iwd3;
  r.pct = t.pct;
  return r;
}

// The yearly cell of the row: an absolute average (0), an average (1) or a
// total (2) of its periods.
double yearly(tblrun& t, i32 kind) {
  // The last argument of totals runs opposite to kind: 2 for absolute averages, 1 for averages, 0
  // for sums.
  switch (kind) {
    case 0: return totals(t.row, 1, t.np, 1, 2);
    case 1: return totals(t.row, 1, t.np, 1, 1);
    case 2: return totals(t.row, 1, t.np, 1, 0);
    default: return -999.0;
  }
}

// The rows of the years of positions fb to fe, the forecast block's (fcst)
// or the table's own.
void yrrows(tblrun& t, i32 fb, i32 fe, bool fcst) {
  const i32 np = t.np, ntype = t.ntype;
  farr<double, 1, 13>& row = t.row;
  // Years count from 0 on the position grid. With np 12, fb 3 and fe 27 give y0 = 0 and y1 = 2, so
  // three rows.
  const i32 y0 = (fb - 1) / np, y1 = (fe - 1) / np;
  for (i32 yi = y0; yi <= y1; ++yi) {
    const i32 p0 = yi * np + 1;
    for (i32 c = 1; c <= np; ++c) {
      const i32 p = p0 + c - 1;
      // Positions outside the block become -999.0 even where wk holds a value, so a year split
      // between observations and forecasts shows each part only in its own block.
      row(c) = (p >= fb && p <= fe) ? wk(p) : -999.0;
    }
    // Forecast rows keep sums and absolute averages, but the deviation and dvec columns (ntype 3
    // and 4) become plain averages.
    if (fcst) {
      if (ntype == 2)
        row(np + 1) = yearly(t, 2);
      else if (ntype == 0)
        row(np + 1) = yearly(t, 0);
      else if (ntype != 5)
        row(np + 1) = yearly(t, 1);
    } else if (ntype >= 0 && ntype <= 2) {
      row(np + 1) = yearly(t, ntype);
    } else if (ntype == 3) {
      row(np + 1) = sdev(row, 1, np, 1, t.devmd);
    } else if (ntype == 4) {
      // dvec is read by year of the grid counted from 1, not by row of this table.
      row(np + 1) = t.dvec(yi + 1);
    }
    const i32 iyr = optxin.iyrbeg + yi;
    rowarg r = rowgeo(t);
    r.iyear = iyr;
    r.n = t.ncell;
    r.fmt = t.f1.c;
    r.fmtlen = t.n1;
    // lead and trail are set only for incomplete years: fb 3 gives lead 3, and fe 27 with np 12
    // gives trail 3 in the last row. A complete year leaves them 0.
    r.lead = (yi == y0 && perpos(fb, np) > 1) ? perpos(fb, np) : 0;
    r.trail = (yi == y1 && perpos(fe, np) < np) ? perpos(fe, np) : 0;
    r.lyrcol = t.lyr;
    wrttbl(r);
    if (!rote.lcmpct || cmpbln(iyr, np) || yi == y1) blank();
  }
}

// The summary lines under an average row: total, mean, deviation and
// extremes.
void sumlin(const tblrun& t) {
  const i32 ib = t.ib, ie = t.ie;
  // the count and both sums in one pass, the deviation in a second: the
  // figures of totals and sdev, bit for bit
  const srssum s = sums(wk, ib, ie, 1);
  // Without this exit the divisions by cnt below would be by zero.
  if (s.cnt == 0) return;
  const double cnt = static_cast<double>(s.cnt);
  double tot = 0.0, mean = 0.0;
  if (t.ntype == 0) {
    mean = s.abs / cnt;
    // Rebuilt from the mean instead of taken from s.abs, since rounding can make the two differ in
    // the last bit.
    tot = cnt * mean;
  } else {
    tot = s.sum;
    mean = tot / cnt;
  }
  // With devmd 2, factors of 0.98 and 1.02 each lie 0.02 from one, whatever their mean is.
  const double c = t.devmd <= 0 ? s.sum / cnt : (t.devmd == 1 ? 0.0 : 1.0);
  double sd = sdevat(wk, ib, ie, 1, c);
  double lo = t.vmin, hi = t.vmax;
  // Scaling comes last and works on local copies, so vmin and vmax in t stay unscaled.
  if (t.pct) {
    tot *= 100.0;
    mean *= 100.0;
    sd *= 100.0;
    lo *= 100.0;
    hi *= 100.0;
  }
  const litem it[5] = {litem::f(tot), litem::f(mean), litem::f(sd), litem::f(lo),
                       litem::f(hi)};
  lwrite(t.uo, tfmt.fmtsum.c, tfmt.fmtsum.used(), it, 5);
}

// The sigma row, or the average row and the summary lines.
void avgrow(tblrun& t) {
  const i32 part = t.part, itbl = t.itbl, np = t.np, ntype = t.ntype, ib = t.ib, ie = t.ie;
  farr<double, 1, 13>& row = t.row;
  rowarg r = rowgeo(t);
  r.n = np;
  r.fmt = t.f2.c;
  r.fmtlen = t.n2;
  const bool sigtbl = ((part == 2 || part == 3) && itbl == 17) ||
                      (part == 2 && (itbl == 4 || itbl == 9));
  if (sigtbl) {
    // When kcsig is not positive these tables end without any closing row; in neither case do the
    // summary lines follow.
    if (cxtrm.kcsig > 0) {
      for (i32 c = 1; c <= np; ++c) row(c) = cxtrm.sigper(c);
      r.label = " S.D.";
      wrttbl(r);
    }
  } else if (ntype < 5) {
    cellmask none = 0;
    const i32 pb = perpos(ib, np);
    for (i32 c = 1; c <= np; ++c) {
      // The first position at or after ib that falls in period c. With np 12 and ib 15, pb is 3,
      // so c = 3 gives 15 and c = 1 gives 15 + 10 = 25. Adding np before the second remainder
      // keeps the offset from going negative.
      const i32 fp = ib + ((c - pb) % np + np) % np;
      if (fp > ie) {
        row(c) = -999.0;
        // A short table may have no value for a period; its bit, counted from 0 for period 1,
        // tells wrttbl to leave that cell blank.
        none |= 1u << (c - 1);
      } else if (ntype == 0) {
        row(c) = totals(wk, fp, ie, np, 2);
      } else if (ntype <= 2) {
        // A table whose yearly column holds sums still gets averages in this row.
        row(c) = totals(wk, fp, ie, np, 1);
      } else {
        row(c) = sdev(wk, fp, ie, np, t.devmd);
      }
    }
    r.label = ntype == 0 ? "AVABS" : (ntype <= 2 ? " AVGE" : " S.D.");
    r.blank = none;
    wrttbl(r);
    sumlin(t);
  }
}

// The forecast block, with its own marker, title and heading; else the end
// marker of the table.
void fcblk(tblrun& t) {
  const i32 uo = t.uo;
  if (t.nshow > 0) {
    ftext<80> fkey;
    i32 nfkey = 0;
    if (rote.lacces) {
      // The table's marker closes before the forecast marker opens, so the two blocks follow each
      // other and are not nested.
      insacd(uo, t.key.c, false, t.nkey);
      std::memcpy(fkey.c, t.key.c, static_cast<std::size_t>(t.nkey));
      std::memcpy(fkey.c + t.nkey, ".fcst", 5);
      nfkey = t.nkey + 5;
      insacd(uo, fkey.c, true, nfkey);
    }
    ftext<150> ft;
    i32 ftl = 0;
    makttl(fcsttl(t.tblcode), t.tblcode, ft, ftl, true, true, rote.lacces);
    idate fdate;
    // nobs periods past the first row's date: 24 months from January 1990 lead to January 1992.
    addate(t.date, t.np, t.nobs, fdate);
    prtshd(ft, ftl, fdate, t.np, t.nshow, false);
    if (!(t.part == 1 && t.itbl == 1)) fpline(t.itbl, hiddn.ixreg);
    colhd(t);
    // These positions of wk were filled by cpywk, which copies up to ie + nshow.
    yrrows(t, t.ie + 1, t.ie + t.nshow, true);
    if (rote.lacces) insacd(uo, fkey.c, false, nfkey);
  } else if (rote.lacces) {
    insacd(uo, t.key.c, false, t.nkey);
  }
}

}  // namespace

void table(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype,
           fvec<const double> dvec, i32 tblcode) {
  const i32 part = optxin.kiter;
  if (suppressed(itbl, part)) return;
  tblrun t(x, ib, ie, itbl, ivar, ntype, dvec, tblcode);
  t.part = part;
  t.np = optxin.nper;
  // A row has 13 cells, 12 periods and the yearly one, so a longer period would run past its end.
  if (t.np < 1 || t.np > 12) interr("table printed for a series without a seasonal period");
  t.uo = units.unout;
  t.iwid = tfmt.iwid;
  begmrk(t);
  // missing observations: no yearly column, and a value too wide for any
  // field in their place
  const double rpl = std::fmax(std::pow(10.0, t.iwid + 1), missvl.mvval);
  // One missing value in the range switches to ntype 5, which drops the yearly column, the average
  // row and the summary lines. This has to precede cpywk, colhd and the cell count, which all read
  // t.ntype.
  if (missvl.missng && t.ntype < 5 && ib >= 1) {
    const auto xr = rawrng(x, ib, ie);
    const double mv = missvl.mvval;
    for (i32 i = ib; i <= ie; ++i) {
      if (dpeq(xr(i), mv)) {
        t.ntype = 5;
        break;
      }
    }
  }
  // Must run before cpywk, which uses nshow to decide how far past ie it copies.
  t.nshow = fcshow(t);
  cpywk(t, rpl);
  setdec(t);
  firstd(t);
  getdes(tblcode, t.title, t.tlen, true, rote.lacces);
  if (ib == 0 && ie == 0) {
    notbl(t);
    return;
  }
  t.iwd1 = tfmtd.iwd(1);
  t.iwd2 = tfmtd.iwd(2);
  t.iwd3 = tfmtd.iwd(3);
  if (part == 5 && itbl == 4) {
    e4tbl(t);
    return;
  }
  tblhdr(itbl, ivar, hiddn.ixreg, t.nobs, t.date, t.np, dvec, t.title, t.tlen);
  colhd(t);
  t.lyr = t.ntype != 5;
  // The extra cell is the yearly one; without it a row ends at period np.
  t.ncell = t.lyr ? t.np + 1 : t.np;
  yrrows(t, ib, ie, false);
  avgrow(t);
  fcblk(t);
}

}  // namespace tvka
