// The trend table with marks, F 4 and the A 2 prior-factor tables.
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "filters/srsops.h"
#include "io/log.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "tables/fmts.h"
#include "tables/layout.h"
#include "tables/rows.h"
#include "tables/save.h"
#include "tables/special.h"
#include "tables/table.h"
#include "tables/titles.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

srs840 trwork;  // a copy of the trend, for the totals
srs840 prwork;  // the user prior factors of one kind

// F 4 constants by period kind: [0] quarterly, [1] monthly.
const char* const rowlab[2][4] = {
    {"92-day quarters", "91-day quarters", "Leap year Q1   ", "Non-Leap Q1    "},
    {"31-day months  ", "30-day months  ", "Leap year Feb. ", "Non-Leap Feb.  "}};
// Entry 0 is blank and doubles as the text for leap-year rows that show no formula.
const char* const formula[2][4] = {
    {"               ", "               ", "100*(91/90.25) ", "100*(90/90.25) "},
    {"               ", "               ", "100*(29/28.25) ", "100*(28/28.25) "}};
const double ndays[2][4] = {{92.0, 91.0, 91.0, 90.0}, {31.0, 30.0, 29.0, 28.0}};
// Mean length over a four-year cycle: (91 + 3 * 90) / 4 = 90.25 for the first quarter and (29 + 3
// * 28) / 4 = 28.25 for February.
const double nmean[2] = {90.25, 28.25};

// A date as text ("1990.Jan").
i32 dtxt(const idate& d, i32 np, char* buf) {
  i32 n = 0;
  wrtdat(d, np < 1 ? 1 : np, buf, 16, n);
  return n;
}

}  // namespace

// Prints one row per year with a mark beside each value, then the period averages and summary
// figures. A hidden run prints nothing.
void prttrn(const srs840& x, const farr<char, 1, nobsmx>& marks, i32 first, i32 last, i32 itbl,
            i32 tblcode) {
  if (hiddn.lhiddn) return;
  const i32 np = optxin.nper;
  if (np < 1 || np > 12) interr("trend table printed for a series without a seasonal period");
  if (first < 1 || last < first) return;
  const i32 uo = units.unout;
  // 1. extremes, every value counted
  double vmin = x(first), vmax = x(first);
  for (i32 t = first; t <= last; ++t) {
    trwork(t) = x(t);
    if (x(t) < vmin) vmin = x(t);
    if (x(t) > vmax) vmax = x(t);
  }
  // 2. layouts with marks
  const i32 iwid = tfmt.iwid, ndec = optxin.ndec;
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(true, iwid, ndec, f1, n1, f2, n2);
  // 3, 4. marker, title and heading
  if (rote.lacces) insmrk(uo, tblcode, true, false);
  ftext<150> title;
  i32 tlen = 0;
  getdes(tblcode, title, tlen, true, rote.lacces);
  idate d0;
  // Integer division counts the years before each position, and the difference is added to iyrbeg.
  // With np = 12, pos1ob = 13 and first = 30 it is 2 - 1 = 1, so the heading starts in iyrbeg + 1.
  d0(1) = foscmn.pos1ob < first
              ? optxin.iyrbeg + (first - 1) / np - (foscmn.pos1ob - 1) / np
              : optxin.iyrbeg;
  d0(2) = perpos(first, np);
  tblhdr(itbl, 0, hiddn.ixreg, last - first + 1, d0, np, fvec<const double>(), title, tlen);
  // 5. column heading
  const i32 iwd1 = tfmtd.iwd(1), iwd2 = tfmtd.iwd(2), iwd3 = tfmtd.iwd(3);
  prtcol(fmtcol(np, iwid, uo, 2, "TOTAL"), colhdr.colttl);
  // 6. year rows
  farr<double, 1, 13> row;
  char mk[12];
  rowarg r;  // the rows' geometry: each value followed by its mark
  r.vals = cview(row);
  r.marks = mk;
  r.marklen = 1;
  r.ndec = ndec;
  r.unit = uo;
  r.iwid = iwid;
  r.npl = tfmt.npl;
  r.iwd1 = iwd1;
  r.iwd2 = iwd2;
  r.iwd3 = iwd3;
  const i32 y0 = (first - 1) / np, y1 = (last - 1) / np;
  for (i32 yi = y0; yi <= y1; ++yi) {
    for (i32 c = 1; c <= np; ++c) {
      const i32 p = yi * np + c;
      const bool in = p >= first && p <= last;
      row(c) = in ? x(p) : -999.0;
      mk[c - 1] = in ? marks(p) : ' ';
    }
    row(np + 1) = totals(row, 1, np, 1, 0);
    r.iyear = d0(1) + (yi - y0);
    r.n = np + 1;
    r.fmt = f1.c;
    r.fmtlen = n1;
    // lead and trail are the columns of the first and last value of a partial year, or 0. A span
    // from 15 to 30 with np = 12 gives lead = 3 and trail = 6.
    r.lead = (yi == y0 && perpos(first, np) > 1) ? perpos(first, np) : 0;
    r.trail = (yi == y1 && perpos(last, np) < np) ? perpos(last, np) : 0;
    r.lyrcol = true;
    wrttbl(r);
    blank();
  }
  // 7. average row
  cellmask none = 0;
  const i32 pb = perpos(first, np);
  for (i32 c = 1; c <= np; ++c) {
    // First position from first onward that falls in column c; adding np keeps the remainder from
    // going negative. With first = 15, pb = 3 and c = 1, (-2 + 12) % 12 = 10 gives position 25.
    const i32 fp = first + ((c - pb) % np + np) % np;
    if (fp > last) {
      row(c) = -999.0;
      none |= 1u << (c - 1);
    } else {
      row(c) = totals(trwork, fp, last, np, 1);
    }
    mk[c - 1] = ' ';
  }
  // r still holds the settings of the last year row, so lead, trail, the yearly column and the
  // format must be reset. This row has no total, hence np cells.
  r.iyear = 0;
  r.label = "AVGE ";
  r.n = np;
  r.fmt = f2.c;
  r.fmtlen = n2;
  r.lead = 0;
  r.trail = 0;
  r.lyrcol = false;
  r.blank = none;
  wrttbl(r);
  // 8. summary lines
  const double sum = totals(trwork, first, last, 1, 0);
  const double mean = sum / static_cast<double>(last - first + 1);
  const double sd = sdev(trwork, first, last, 1, 0);
  const litem it[5] = {litem::f(sum), litem::f(mean), litem::f(sd), litem::f(vmin),
                       litem::f(vmax)};
  lwrite(uo, tfmt.fmtsum.c, tfmt.fmtsum.used(), it, 5);
  // 9. footnote
  blank();
  blank();
  if (rote.lwide) {
    if (rote.lacces) insacd(uo, "zero", true);
    out("         * - Trend cycle estimate that had a negative value replaced by Tavisk.");
    if (rote.lacces) insacd(uo, "zero", false);
  } else {
    out("   * - Trend cycle estimate that had a negative value replaced by");
    out("       Tavisk.");
  }
  if (rote.lacces) insmrk(uo, tblcode, false, false);
}

// Prints the day-of-week factors of one source: td1 in every case, and td2 under a second heading
// when tdrgm is set and either tdon is set or rgmtyp is 2.
void prttd(const farr<double, 1, 28>& td1, const farr<double, 1, 28>& td2, const tdsrc& src,
           const char* rowfmt, i32 nrowfmt, i32 nper, const char* cper) {
  const char* label = src.label;
  const i32 rgmtyp = src.rgmtyp, labellen = src.labellen;
  const idate& rgmdat = src.rgmdat;
  const bool tdrgm = src.tdrgm, tdon = src.tdon;
  const i32 e = nper == 4 ? 0 : 1;
  const i32 ncp = nblank(cper, static_cast<i32>(std::strlen(cper)));
  char dt[16];
  const i32 nd = tdrgm ? dtxt(rgmdat, nper, dt) : 0;
  fline l;
  auto heading = [&](const char* when) {
    blank();
    blank();
    l.clear().a("      Day of Week Component for ").a(label, labellen).a(" Trading Day Factors");
    if (when == nullptr)
      l.a(":");
    else
      l.a(" (").a(when).a(" ").a(dt, nd).a("):");
    out(l);
    blank();
    l.clear().x(39).a(cper, ncp).a("s starting on:");
    out(l);
    l.clear().x(21).a("Mon      Tue      Wed      Thu      Fri      Sat      Sun");
    out(l);
  };
  auto rows = [&](const farr<double, 1, 28>& td) {
    // 31-day months (92-day quarters), 30-day (91-day), leap-year February
    // (first quarter), and for quarters the non-leap first quarter
    static const i32 from[4] = {8, 1, 22, 15};
    const i32 nrow = nper == 4 ? 4 : 3;
    // Each row is a block of seven factors, Monday first; the 31-day row starts at 8, so its
    // Wednesday is td(10). A 28-day February has every weekday four times whatever its first day,
    // so months need no fourth row.
    for (i32 r = 0; r < nrow; ++r) {
      litem it[8];
      it[0] = litem::a(rowlab[e][r], 15);
      for (i32 k = 0; k < 7; ++k) it[k + 1] = litem::f(td(from[r] + k));
      lwrite(units.unout, rowfmt, nrowfmt, it, 8);
    }
  };
  // With a change date, td1 is headed "before" when tdon is set or rgmtyp is at least 1. With
  // neither, td1 is the only set printed and is headed "starting".
  if (!tdrgm)
    heading(nullptr);
  else
    heading((tdon || rgmtyp >= 1) ? "before" : "starting");
  rows(td1);
  if (tdrgm && (tdon || rgmtyp == 2)) {
    heading(rgmtyp == 1 ? "before" : "starting");
    rows(td2);
  }
}

// Prints F 4. ktdtyp picks the source of the day-of-week factors: 1 the irregular regression, 2
// the regARIMA model, 3 both, with the regARIMA block first. A leap-year block can follow when the
// mode is not additive.
void prtdtb(i32 ktdtyp, i32 tblcode) {
  if (hiddn.lhiddn) return;
  const i32 uo = units.unout;
  const i32 np = optxin.nper;
  const bool ladd = optxin.kmode == mdadd;
  // 1. marker and label
  if (rote.lacces) insmrk(uo, tblcode, true, false);
  const char* lab = rote.lacces ? " F4." : "F 4.";
  // 2. page header
  pgeject();
  // 3. title
  fline l;
  blank();
  if (ladd) {
    l.x(1).a(lab).a("  Additive Day of the Week Trading Day Component Factors");
    out(l);
  } else {
    l.x(1).a(lab).a("  Multiplicative Trading Day Component Factors:");
    out(l);
    out("       Day of Week and Leap Year Factors");
  }
  // 4. the factor sets as printed: a class without a factor prints as
  // asterisks; the records themselves keep their -999
  static farr<double, 1, 28> x1, x2, r1, r2;
  for (i32 k = 1; k <= 28; ++k) {
    auto sub = [](double v) { return dpeq(v, -999.0) ? 1.0e17 : v; };
    x1(k) = sub(clnttd.xtdfac(k, 1));
    x2(k) = sub(clnttd.xtdfac(k, 2));
    r1(k) = sub(cmdltd.mtdfac(k));
    r2(k) = sub(cmdltd.mtdfa2(k));
  }
  // 5. row layout
  char rowfmt[32];
  fline f;
  // The number of decimals must be a single digit: additive factors use ndec, with a negative
  // value taken as 0, and the others use 2, giving (1x,a,7(1x,f8.2)).
  f.a("(1x,a,7(1x,f8.").i(1, ladd ? (optxin.ndec < 0 ? 0 : optxin.ndec % 10) : 2).a("))");
  std::memcpy(rowfmt, f.b, static_cast<std::size_t>(f.n));
  const i32 nrowfmt = f.n;
  std::string_view cperv, cchg, crat;
  ttlwds(cperv, cchg, crat);
  char cper[8];
  // The view need not end in a null character, but prttd measures cper with strlen, so at most 7
  // characters are copied and a terminator is added.
  const i32 ncp = static_cast<i32>(cperv.size() > 7 ? 7 : cperv.size());
  std::memcpy(cper, cperv.data(), static_cast<std::size_t>(ncp));
  cper[ncp] = '\0';
  // 6. day-of-week blocks
  const auto& xp = cxpktd.xpktd;
  idate xdat;
  xdat(1) = xp(2);
  xdat(2) = xp(3);
  idate rdat;
  rdat(1) = cpktd.rgmdat(1);
  rdat(2) = cpktd.rgmdat(2);
  tdsrc xs;  // the irregular regression's factors
  xs.label = "Irregular Component Regression";
  xs.labellen = 30;
  xs.rgmtyp = xp(1);
  xs.rgmdat = xdat;
  xs.tdrgm = xp(5) != 0;
  xs.tdon = xp(6) != 0;
  tdsrc rs;  // the regARIMA model's
  rs.label = "regARIMA";
  rs.labellen = 8;
  rs.rgmtyp = cpktd.rgmtyp;
  rs.rgmdat = rdat;
  rs.tdrgm = cpktd.tdrgm;
  rs.tdon = cpktd.tdon;
  if (ktdtyp == 1) {
    prttd(x1, x2, xs, rowfmt, nrowfmt, np, cper);
  } else if (ktdtyp == 2 || ktdtyp == 3) {
    prttd(r1, r2, rs, rowfmt, nrowfmt, np, cper);
    if (ktdtyp == 3) prttd(x1, x2, xs, rowfmt, nrowfmt, np, cper);
  }
  // Additive runs have no leap-year block and leave here, so the end marker has to be written on
  // this path as well.
  if (ladd) {
    if (rote.lacces) insmrk(uo, tblcode, false, false);
    return;
  }
  // 7. leap-year block
  const auto& ly = cmdltd.mlyfac;
  // The block is left out only when the factors come from the regARIMA model alone, tdlpy is off,
  // adjtyp is neither 4 nor -4, and ly(2) holds no factor.
  const bool lleap = cpktd.tdlpy || ktdtyp != 2 || pradj.adjtyp == 4 || pradj.adjtyp == -4 ||
                     !dpeq(ly(2), -999.0);
  if (lleap) {
    const i32 e = np == 4 ? 0 : 1;
    constexpr const char* lyfmt = "(2X,A15,F7.2,2X,A15)";
    const i32 nly = static_cast<i32>(std::strlen(lyfmt));
    auto line = [&](i32 r, double v, bool lform) {
      const char* fm = lform ? formula[e][r] : formula[e][0];
      const litem it[3] = {litem::a(rowlab[e][r], 15), litem::f(v), litem::a(fm, 15)};
      lwrite(uo, lyfmt, nly, it, 3);
    };
    auto heading = [&]() {
      blank();
      blank();
      l.clear().a("      Nonseasonal component of length of ").a(cper, ncp);
      l.a(" effect (\"Leap Year\" factors):");
      out(l);
    };
    auto dated = [&](const char* when) {
      heading();
      char dt[16];
      const i32 nd = dtxt(rdat, np, dt);
      l.clear().a("      ").a(when).a(" ").a(dt, nd);
      out(l);
    };
    // With no stored factor the values follow from length alone: a leap-year February gives 100 *
    // 29 / 28.25 = 102.65 and a non-leap one 100 * 28 / 28.25 = 99.12.
    if (dpeq(ly(2), -999.0)) {
      heading();
      blank();
      line(0, 100.0, false);
      line(1, 100.0, false);
      line(2, 100.0 * ndays[e][2] / nmean[e], true);
      line(3, 100.0 * ndays[e][3] / nmean[e], true);
    } else {
      // Entries 1 and 2 are the leap and non-leap factors of the first set, 3 and 4 those of the
      // second; -999 in entry 4 means one undated set.
      if (dpeq(ly(4), -999.0)) {
        heading();
        blank();
      } else {
        dated((cpktd.tdon || cpktd.rgmtyp >= 1) ? "before" : "starting");
      }
      line(0, 100.0, false);
      line(1, 100.0, false);
      line(2, ly(1), false);
      line(3, ly(2), false);
      if (!dpeq(ly(4), -999.0)) {
        dated(cpktd.rgmtyp == 1 ? "before" : "starting");
        line(0, 100.0, false);
        line(1, 100.0, false);
        line(2, ly(3), false);
        line(3, ly(4), false);
      }
    }
  }
  // 8. end marker
  if (rote.lacces) insmrk(uo, tblcode, false, false);
}

// Prints and saves the combined prior factors, then each kind present on its own. It also updates
// oripa and oripp in orisrs whatever the print and save flags say, so a run without these tables
// still depends on the call.
void prtadj(const srs840& prifac, i32 first, i32 last, i32 n, bool lgraf) {
  constexpr i32 ca2 = tc_transform_a2, ca2p = tc_transform_a2p, ca2t = tc_transform_a2t;
  const i32 ivar = (priusr.ntmp > 0 && priusr.nprm > 0) ? 1 : (priusr.ntmp > 0 ? 2 : 3);
  auto saves = [&](const srs840& s, i32 code) {
    if (ctbllg.savtab(code)) punch(s, first, last, code, false, false);
    if (lgraf) punch(s, first, last, code, true, false);
  };
  if (ctbllg.prttab(ca2)) table(prifac, first, last, 2, ivar, 1, fvec<const double>(), ca2);
  saves(prifac, ca2);
  // n user factors of one kind from the span start in the prior-factor
  // arrays, placed at the first position of the span
  auto load = [&](const farr<double, 1, padmx>& fac, i32 apl) {
    // apl is where the factors of this kind start in their array, shifted by prioff(). With apl =
    // 5, a shift of 2 and first = 13, fac(7) goes to prwork(13) and fac(8) to prwork(14).
    const i32 s0 = apl + prioff();
    for (i32 k = 0; k < n; ++k) {
      if (first + k > nobsmx || s0 + k > padmx || s0 + k < 1) break;
      prwork(first + k) = fac(s0 + k);
    }
  };
  if (priusr.ntmp > 0) {
    load(upradj.tmpfac, priusr.tmpapl);
    divsub(orisrs.oripa, orisrs.oriprm, prwork, first, last);
    if (ctbllg.prttab(ca2t)) table(prwork, first, last, 2, 2, 1, fvec<const double>(), ca2t);
    saves(prwork, ca2t);
  }
  if (priusr.nprm > 0) {
    load(upradj.prmfac, priusr.prmapl);
    divsub(orisrs.oripp, orisrs.oriprm, prwork, first, last);
    // The source is oripa itself: with both kinds present it already has the temporary factors
    // taken out, and this step takes out the permanent ones too. The temporary block must
    // therefore run first.
    divsub(orisrs.oripa, orisrs.oripa, prwork, first, last);
    if (ctbllg.prttab(ca2p)) table(prwork, first, last, 2, 3, 1, fvec<const double>(), ca2p);
    saves(prwork, ca2p);
  }
}

}  // namespace tvka
