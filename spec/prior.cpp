#include "spec/prior.h"

#include <cstdio>
#include <cstring>

#include "records/span.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/spncov.h"

namespace tvka {

namespace {

// Marks of the dates a change-of-regime trading-day regressor covers: kind 1
// the dates before the regime date, any other kind the dates from it on.
void rgmmsk(const idat& start, const idat& rgmdat, i32 kind, i32 sp, fvec<bool> mark, i32 n) {
  for (i32 j = 1; j <= n; ++j) mark(j) = false;
  i32 k = 0;
  dfdate(rgmdat, start, sp, k);
  if (kind == 1) {
    for (i32 j = 1; j <= k && j <= n; ++j) mark(j) = true;
  } else {
    for (i32 j = (k + 1 > 1 ? k + 1 : 1); j <= n; ++j) mark(j) = true;
  }
}

// Length-of-period (llen) or leap-year ratio of one date.
double lpfac(const idat& d, i32 sp, bool llen) {
  i32 y = d(1), p = d(2);
  if (sp == 12) {
    if (llen) return static_cast<double>(prdays(y, p, 12)) / 30.4375;
    if (p != 2) return 1.0;
    return (leapyr(y) ? 29.0 : 28.0) / 28.25;
  }
  if (llen) return static_cast<double>(prdays(y, p, 4)) / 91.3125;
  if (p != 1) return 1.0;
  return (leapyr(y) ? 91.0 : 90.0) / 90.25;
}

void badfac(i32 mode, const char* kind) {
  if (mode == 0)
    errlin("ERROR: Prior adjustment factors expressed as percentages cannot have values");
  else
    errlin("ERROR: Prior adjustment factors expressed as ratios cannot have values");
  errlin("       less than or equal to zero.");
  char line[132];
  std::snprintf(line, sizeof line, "       Check the %s prior adjustment factors given in your spec file.",
                kind);
  errlin(line, true);
  abend();
}

}  // namespace

void addadj(const adjreq& r, idat& s, i32& n, i32& pos, fvec<double> u, bool& inptok) {
  const i32 nspobs = r.nspobs, sp = r.sp, nadj = r.nadj, mode = r.mode;
  const idat& begspn = r.begspn;
  const idat& bgadj = r.bgadj;
  fvec<double> adjfac = r.adjfac;
  const double v = r.v;
  const char* kind = r.kind;
  const i32 cap = u.hi;
  if (!chkcvr(s, n, begspn, nspobs, sp)) {
    char aname[32];
    std::snprintf(aname, sizeof aname, "%s adjustments", kind);
    cvrerr(aname, s, n, "span", begspn, nspobs, sp);
    inptok = false;
    return;
  }
  i32 o = 0;
  dfdate(bgadj, s, sp, o);
  if (o < 0) {
    // The user factors start after the first factor: move them up and put
    // the neutral value in front.  Values that would pass the store's end
    // are never combined (they lie beyond the factors) and are dropped.
    i32 sh = -o;
    for (i32 k = n; k >= 1; --k) {
      if (k + sh > cap) continue;
      u(k + sh) = (mode == 0) ? u(k) / 100.0 : u(k);
    }
    for (i32 k = 1; k <= sh && k <= cap; ++k) u(k) = v;
    n = (n + sh > cap) ? cap : n + sh;
    s(1) = bgadj(1);
    s(2) = bgadj(2);
    o = 0;
  } else if (mode == 0) {
    for (i32 k = 1; k <= n; ++k) u(k) = u(k) / 100.0;
  }
  for (i32 j = 1; j <= nadj; ++j) {
    i32 k = o + j;
    if (k > n) {
      // Extend the stored series with the neutral value, up to its end.
      if (k <= cap) u(k) = v;
      continue;
    }
    if (mode == 2) {
      adjfac(j) = adjfac(j) + u(k);
    } else {
      if (u(k) <= 0.0) badfac(mode, kind);
      adjfac(j) = adjfac(j) * u(k);
    }
  }
  pos = o + 1;
}

void adjsrs(i32 nspobs, i32 sp, const idat& begspn, i32 nfcxcl, i32 nfcst, i32 nbcst,
            bool& inptok) {
  const double v = (adjcmn.padmod == 2) ? 0.0 : 1.0;
  {
    idat b{};
    addate(begspn, sp, -nbcst, b);
    spnown::prior_factors_start(b);
  }
  i32 nf = nfcst - nfcxcl;
  if (nf < sp) nf = sp;
  i32 nadj = nspobs + nbcst + nf;
  // The factors reach one year past the span's forecasts; the store holds
  // that year beyond the series arrays and the count never passes it.
  if (nadj > padmx) nadj = padmx;
  if (nadj < 0) nadj = 0;
  adjcmn.nadj = nadj;
  fvec<double> fac = adjcmn.adjfac.view();

  const i32 at = pradj.adjtyp;
  if (at <= 1) {
    for (i32 j = 1; j <= nadj; ++j) fac(j) = v;
  } else {
    static farr<bool, 1, padmx> mark;
    if (cpktd.tdrgm && cpktd.tdlpy && (cpktd.rgmtyp % 2 != 0) && !cpktd.tdon) {
      rgmmsk(adjcmn.bgadj, cpktd.rgmdat, cpktd.rgmtyp, sp, mark.view(), nadj);
    } else {
      for (i32 j = 1; j <= nadj; ++j) mark(j) = true;
    }
    const bool llen = (at == 2 || at == 3);
    idat d;
    d(1) = adjcmn.bgadj(1);
    d(2) = adjcmn.bgadj(2);
    for (i32 j = 1; j <= nadj; ++j) {
      fac(j) = mark(j) ? lpfac(d, sp, llen) : 1.0;
      addate(d, sp, 1, d);
    }
    pradj.prsta = 1;
    const char* code = llen ? (sp == 4 ? "LOQ" : "LOM") : "LPY";
    if (priusr.nprm == 0 || priusr.lprttl == 0) {
      priusr.prmttl.set(code);
      priusr.lprttl = 3;
    } else if (priusr.lprttl <= 60) {
      i32 l = priusr.lprttl;
      priusr.prmttl(l + 1) = '+';
      for (i32 k = 0; k < 3; ++k) priusr.prmttl(l + 2 + k) = code[k];
      priusr.lprttl = l + 4;
    }
  }

  for (i32 i = 1; i <= pradj.nprior && i <= 2; ++i) {
    adjreq r;
    r.nspobs = nspobs;
    r.begspn = begspn;
    r.sp = sp;
    r.bgadj = adjcmn.bgadj;
    r.adjfac = fac;
    r.nadj = nadj;
    r.v = v;
    r.mode = pradj.prmode(i);
    if (pradj.prtype(i) == 1) {
      r.kind = "temporary";
      addadj(r, priusr.bgtmp, priusr.ntmp, priusr.tmpapl, upradj.tmpfac.view(), inptok);
    } else if (pradj.prtype(i) == 2) {
      r.kind = "permanent";
      addadj(r, priusr.bgprm, priusr.nprm, priusr.prmapl, upradj.prmfac.view(), inptok);
    } else {
      continue;
    }
    if (inptok && pradj.prsta == 0) pradj.prsta = 1;
    if (!inptok && pradj.prsta > 0) pradj.prsta = 0;
  }

  i32 off = 0;
  dfdate(begspn, adjcmn.bgadj, sp, off);
  spnown::prior_factors_position(off + 1);
  if (priusr.prmapl == 0 && pradj.adjtyp > 1) priusr.prmapl = 1;
}

}  // namespace tvka
