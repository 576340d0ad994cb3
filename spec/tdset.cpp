// Day-type tables of the calendar: the source of the trading-day factors
// and, for every position of the extended series, the type, length,
// long-run length and leap-year deviation of its period.
#include "records/regarima.h"
#include "spec/daytyp.h"
#include "util/convert.h"

namespace tvka {

namespace {

// Integer division and remainder rounded down (toward minus infinity).
i32 fdiv(i32 a, i32 b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
i32 fmod7(i32 a) { return ((a % 7) + 7) % 7; }

}  // namespace

i32 jan1wd(i32 y) {
  static const i32 f[4] = {0, 2, 3, 4};
  // Floored divisions and modulo: the sum is negative before 1764 and the
  // century count before 1601, where truncation would shift the weekday.
  const i32 c = fdiv(y - 1601, 100);
  const i32 t = 5 * fdiv(y, 4) + f[y - 4 * fdiv(y, 4)] - 2204 - c + fdiv(c, 4);
  const i32 w = fmod7(t);
  return w == 0 ? 7 : w;
}

void tdset(i32 sp, const fctcmn_t& fc, const foscmn_t& fo, i32 e, const tdopts& o) {
  const i32 ixtd = o.ixtd, itdind = o.itdind, ixreg = o.ixreg, adjtd = o.adjtd,
            adjusr = o.adjusr, kpritd = o.kpritd;
  const bool umuse = o.umuse;
  if (adjtd == 1 || (itdind < 0 && adjusr == 1))
    tdtyp.ktdtyp = (ixtd >= 1 && !umuse) ? 3 : 2;
  else
    tdtyp.ktdtyp = (ixtd < 1 || umuse) ? 0 : (itdind != 0 ? 3 : 1);

  clnttd.xtdfac.fill(dnotst);
  cmdltd.mtdfac.fill(dnotst);
  cmdltd.mtdfa2.fill(dnotst);
  cmdltd.mlyfac.fill(dnotst);
  tdvec.ndaysm.fill(0.0);
  tdvec.lpydev.fill(0.0);
  for (i32 k = 1; k <= 28; ++k) tdtyp.mtype(k) = 0;

  if (!(tdtyp.ktdtyp >= 1 || ixreg >= 1 || kpritd >= 1)) return;
  runtch.tdvec = 1;
  // Day types exist for months and quarters only.
  if (sp == 12 || sp == 4) {
    static const i32 moff[2][12] = {{0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5},
                                    {0, 3, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6}};
    static const i32 mlen[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static const i32 qoff[2][4] = {{0, 6, 6, 0}, {0, 0, 0, 1}};
    static const i32 qlen[2][4] = {{90, 91, 92, 92}, {91, 91, 92, 92}};
    idate d0;
    addate(fc.bgext, sp, -fo.pos1ob, d0);
    const i32 last = e < nobsmx ? e : nobsmx;
    idate d;
    for (i32 i = fo.pos1ob < 1 ? 1 : fo.pos1ob; i <= last; ++i) {
      addate(d0, sp, i, d);
      const i32 y = d(1), p = d(2);
      if (p < 1 || p > sp) continue;
      const i32 lp = leapyr(y) ? 1 : 0;
      i32 off = 0, len = 0, cls = 0;
      double lrun = 0.0;
      if (sp == 12) {
        off = moff[lp][p - 1];
        len = (p == 2 && lp) ? 29 : mlen[p - 1];
        cls = len == 30 ? 0 : (len == 31 ? 1 : (len == 28 ? 2 : 3));
        lrun = p == 2 ? 28.25 : len;
      } else {
        off = qoff[lp][p - 1];
        len = qlen[lp][p - 1];
        cls = len == 92 ? 1 : (len == 90 ? 2 : (p == 1 ? 3 : 0));
        lrun = p == 1 ? 90.25 : len;
      }
      i32 w = (jan1wd(y) % 7 + off) % 7;
      if (w == 0) w = 7;
      tdvec.ndays(i) = len;
      tdtyp.mtype(i) = w + 7 * cls;
      tdvec.ndaysm(i) = lrun;
      tdvec.lpydev(i) = len - lrun;
    }
  }
  tdvec.avglen = sp == 12 ? 30.4375 : 91.25;
}

}  // namespace tvka
