/*
 * Writes series to text files of dates and values, one file for a table code and output kind.
 * punch scales a range into the shared buffer svwork and passes it to savtbl, which opens a unit
 * through svopen, writes two heading lines and a line per observation, and closes the unit. svopen
 * marks each code in savlst, with separate lists for ordinary and graphics files, so svinit has to
 * clear the marks between runs or old ones would raise false warnings.
 */
#include "tables/save.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "io/files.h"
#include "records/codes.h"
#include "records/spec.h"
#include "util/dflt.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

srs840 svwork;  // the values being saved

// The name a saved file of tblcode gets, for the warning below.
i32 svname(i32 tblcode, bool lgraph, char* buf, i32 cap) {
  const std::string_view ext = tblext(tblcode);
  i32 n = 0;
  const char* base = lgraph ? cstdc.grfpfx.c : cstdc.outfil.c;
  const i32 nb = lgraph ? cstdio.lengrf : cstdio.lenout;
  for (i32 k = 0; k < nb && n < cap; ++k) buf[n++] = base[k];
  if (n < cap) buf[n++] = '.';
  for (char c : ext)
    if (n < cap) buf[n++] = c;
  return n;
}

}  // namespace

void svinit() { savlst = dflt(savlst); }

// Period 3 of 1990 gives 1990 * 100 + 3 = 199003; an nper below 1 is treated as yearly.
i32 svdate(const idate& d, i32 nper) { return nper <= 1 ? d(1) : d(1) * 100 + d(2); }

void svform(i32& wid, i32& prc) {
  prc = savcmn.nsvprc;
  wid = savcmn.nsvwid;
  // The width changes with the cap: sign, zero, point, 15 digits and a four-character exponent
  // fill exactly 22 columns.
  if (prc > 15) {
    prc = 15;
    wid = 22;
  }
}

i32 svopen(i32 tblcode, bool lgraph) {
  farr<bool, 1, ntblcd>& done = lgraph ? savlst.lsavgr : savlst.lsaved;
  const std::string_view ext = tblext(tblcode);
  for (i32 c = 1; c <= ntblcd; ++c) {
    // Saving the same code twice raises no warning; only a different code that shares the
    // extension does.
    if (c == tblcode || !done(c) || tblext(c) != ext) continue;
    char nm[300];
    const i32 nn = svname(tblcode, lgraph, nm, 300);
    const std::string_view k1 = tblkey(c), k2 = tblkey(tblcode);
    fline l;
    l.a("WARNING: The saved file ").fn(nm, nn).a(" of table ");
    l.a(k2.data(), static_cast<i32>(k2.size())).a(" replaces the one");
    writln(l.b, units.unerr, scrwrn(), true, l.n);
    l.clear().a("         of table ").a(k1.data(), static_cast<i32>(k1.size()));
    l.a(" saved earlier in this run.");
    writln(l.b, units.unerr, scrwrn(), false, l.n);
    break;
  }
  done(tblcode) = true;
  i32 unit = 0;
  bool ok = false;
  opnfil(true, lgraph, tblcode, unit, ok);
  if (!ok) abend();
  return unit;
}

void savtbl(i32 tblcode, const idate& begyr, i32 ib, i32 ie, i32 nper, fvec<const double> y,
            const char* name, i32 nlen, bool lgraph) {
  const i32 u = svopen(tblcode, lgraph);
  const std::string_view ext3 = tblex3(tblcode);
  const char tab = cchars.ctab;
  fline l;
  l.a("date").ch(tab).a(name, nlen < 0 ? 0 : nlen).a(".").a(ext3.data(), 3);
  uput(u, l);
  l.clear().a("------").ch(tab).ch('-', 23);
  uput(u, l);
  i32 wid = 0, prc = 0;
  svform(wid, prc);
  const i32 sp = nper < 1 ? 1 : nper;
  idate d;
  addate(begyr, sp, ib - 1, d);
  for (i32 i = ib; i <= ie; ++i) {
    if (i > ib) {  // a period on: what addate gives for one period more
      // With sp 12, period 12 of 1990 fails this test, so the date becomes period 1 of 1991.
      if (sp > 1 && d(2) < sp) {
        ++d(2);
      } else {
        ++d(1);
        if (sp > 1) d(2) = 1;
      }
    }
    ftext<30> line;
    line.blank();
    i32 pos = 1;
    itoc(svdate(d, sp), line, pos);
    line(pos) = tab;
    ++pos;
    dtocw(y(i), wid, prc, line.c, 30, pos);
    // pos stands one past the last character written, hence the length pos - 1.
    uput(u, line.c, pos - 1);
  }
  fclose(u);
}

void punch(const srs840& x, i32 ib, i32 ie, i32 tblcode, bool lgraph, bool lpct) {
  if (hiddn.lhiddn) return;
  // Scaling goes into svwork so that the caller's series stays as it was.
  for (i32 i = ib; i <= ie; ++i) svwork(i) = lpct ? x(i) * 100.0 : x(i);
  const i32 n = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
  savtbl(tblcode, fctcmn.bgexyr, ib, ie, optxin.nper, std::as_const(svwork).view(),
         rote.srsnam.c, n, lgraph);
}

}  // namespace tvka
