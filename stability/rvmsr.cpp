// Table R MSR: the seasonal filter the moving seasonality ratio chose at
// each span end of a revision history, and its saved file.
#include "io/files.h"
#include "records/spec.h"
#include "stability/rev.h"
#include "tables/fmts.h"
#include "tables/layout.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/records.h"

namespace tvka {

namespace {

// The names of the filters the ratio chooses, three characters each.
constexpr char filter[] = "3x33x53x9";

// The name of filter code c; "***" for a code the ratio never chooses.
const char* sfname(i32 c) { return (c >= 1 && c <= 3) ? filter + 3 * (c - 1) : "***"; }

}  // namespace

void prtmsr(const farr<i32, 1, nrvmx>& vmsr, const idate& rvbeg, i32 nper, i32 itbl,
            bool lacc) {
  const bool lprt = ctbllg.prttab(itbl), lsav = ctbllg.savtab(itbl);
  if ((!lprt && !lsav) || nper < 1) return;
  i32 nv = revcmn.rvend - revcmn.rvstrt;
  if (nv > nrvmx) nv = nrvmx;
  // The span ends after the last one that chose a filter ran the model
  // alone (the tables end before them): the table and its file end there.
  while (nv > 0 && vmsr(nv) == 0) --nv;
  if (nv < 1) return;
  if (lprt) {
    ftext<150> ttl = ftext<150>::blanks();
    i32 tl = 0;
    getdes(itbl, ttl, tl, true, lacc);
    prtshd(ttl, tl, rvbeg, nper, nv, rote.lpage);
    // The column heading between two dash lines.
    fline dash;
    dash.x(1).ch('-', tfmt.npl * (tfmt.iwid + 1) + 9);
    uput(units.unout, dash);
    {
      litem it[14];
      i32 k = 0;
      it[k++] = litem::a(" Year", 5);
      for (i32 q = 1; q <= nper && q <= 13; ++q) it[k++] = litem::a(colhdr.colttl(q).c, 22);
      lwrite(units.unout, colhdr.hdrfmt.c, colhdr.hdrfmt.used(), it, k);
    }
    uput(units.unout, dash);
    // The year-row layout with text fields for the filter names.
    char fo[16], fs[16];
    const i32 no = fldtxt(fo, 'a', tfmt.iwid, -1);
    const i32 ns = fldtxt(fs, 'a', tfmt.iwid + 2, -1);
    const std::string_view tpl = fmttpl(tfmt.ifmt);
    ftext<110> fmt = ftext<110>::blanks();
    i32 nf = 0;
    cnvfmt(tpl, fmt, std::string_view(fo, static_cast<std::size_t>(no)),
           std::string_view(fs, static_cast<std::size_t>(ns)), static_cast<i32>(tpl.size()), nf);
    // One row per calendar year, blank fields before the first span end.
    i32 p = rvbeg(2), y = rvbeg(1);
    for (i32 k = 1; k <= nv;) {
      litem it[14];
      i32 n = 0;
      it[n++] = litem::i(y);
      for (i32 q = 1; q < p && q <= 12; ++q) it[n++] = litem::a("", 0);
      for (i32 q = p; q <= nper && q <= 12 && k <= nv; ++q, ++k) it[n++] = litem::a(sfname(vmsr(k)), 3);
      lwrite(units.unout, fmt.c, nf, it, n);
      uput(units.unout, " ");
      p = 1;
      ++y;
    }
  }
  if (lsav) {
    i32 u = 0;
    bool ok = true;
    opnfil(true, false, itbl, u, ok);
    if (!ok) abend();
    const char tab = cchars.ctab;
    fline l;
    l.a("date").ch(tab).a("sf");
    uput(u, l);
    l.clear().a("----").ch(tab).a("---");
    uput(u, l);
    for (i32 k = 1; k <= nv; ++k) {
      idate d{};
      addate(rvbeg, nper, k - 1, d);
      uput(u, rvrow(d).txt(sfname(vmsr(k)), 3).l);
    }
    fclose(u);
  }
}

}  // namespace tvka
