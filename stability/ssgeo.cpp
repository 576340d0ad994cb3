// The geometry of the sliding spans, their set-up and the results hook.
#include <cstring>

#include "records/adjust.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "stability/analyses.h"
#include "stability/ssmdl.h"
#include "stability/sspan.h"
#include "stability/sstext.h"
#include "store/agr.h"
#include "store/ssrit.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

i32& kcnt(i32 v, i32 r) { return sspcmn.kcnt(v + 5 * (r - 1)); }

i32 sfmax(i32 ksfilt, fvec<const i32> ksfper, i32 nper) {
  i32 m = ksfilt;
  if (ksfilt == sfstab || ksfilt == sfmsrc)
    m = 0;
  else if (ksfilt == sf3x1)
    m = -1;
  bool stable = nper >= 1;
  for (i32 p = 1; p <= nper && p <= 12; ++p) {
    const i32 c = ksfper(p);
    if (c != sfstab) stable = false;
    if (c == sflntd) {
      if (m <= 0) m = 2;
    } else if (c >= sf3x3 && c <= sf3x15 && c > m) {
      m = c;
    }
  }
  return stable ? 5 : m;
}

namespace {

// A note line "text" + number + tail, the number without blanks.
void numnot(ftext<80>& t, i32& n, const char* text, i32 v, const char* tail, i32 v2 = notset,
            const char* tail2 = "") {
  fline l;
  l.a(text).i0(v).a(tail);
  if (v2 != notset) l.i0(v2).a(tail2);
  t.set(l.b, l.n);
  n = l.n;
}

void note(ssgeo& g, const char* s) {
  const i32 k = ++g.nnote;
  g.note[k - 1].set(s, static_cast<i32>(std::strlen(s)));
  g.nlen(k) = static_cast<i32>(std::strlen(s));
}

void off(ssgeo& g) {
  g.ns = 0;
  g.len = 0;
  g.lentot = 0;
  g.first = 0;
}

}  // namespace

ssgeo ssgeom(i32 n, i32 ny, i32 nsgiv, i32 lgiv, i32 code, i32 perfob, i32 iperend) {
  ssgeo g;
  i32 ns = nsgiv, len = lgiv;
  static const i32 nl[6] = {6, 6, 7, 8, 11, 17};
  const char* const noten = "NOTE: Not enough data to perform sliding spans analysis.";
  bool ok = true;
  if (ny < 1) {
    off(g);
    return g;
  }
  if (!(nsgiv > 0 && lgiv > 0)) {
    if (code == 5) {
      if (ns == 0) {
        if (len == 0) {
          ns = 4;
        } else {
          const i32 k = (n - len) / ny + 1;
          if (k >= 4) {
            ns = 4;
          } else if (k >= 2) {
            ns = k;
          } else {
            note(g, noten);
            g.nnote = 2;
            numnot(g.note[1], g.nlen(2), "      Must be able to form at least two spans of length ",
                   len, ".");
            ok = false;
          }
        }
      }
      if (ok && len == 0) {
        len = n - (ns - 1) * ny;
        const i32 cap = (iperend < ny ? 16 : 17) * ny;
        if (len > cap) len = cap;
        if (len < 3 * ny) {
          if (nsgiv <= 0) {
            ns = (n - 3 * ny) / ny + 1;
            if (ns < 2) {
              note(g, noten);
              note(g, "      Must have at least 3 years of data in each span to perform");
              note(g, "      sliding spans analysis for stable seasonal filters.");
              ok = false;
            }
          } else {
            g.nnote = 1;
            numnot(g.note[0], g.nlen(1), "NOTE: Not enough data to produce ", ns,
                   " spans with at least 3 years of data.");
            ok = false;
          }
          if (ok) len = n - (ns - 1) * ny;
        }
      }
    } else {
      i32 c = code + 2;
      if (c < 1) c = 1;
      if (c > 6) c = 6;
      if (len == 0) len = nl[c - 1] * ny;
      const i32 k = (n - len) / ny + 1;
      if (nsgiv <= 0) {
        if (k >= 4) {
          ns = 4;
        } else if (k >= 2) {
          ns = k;
        } else {
          note(g, noten);
          if (lgiv > 0) {
            g.nnote = 2;
            numnot(g.note[1], g.nlen(2), "      Must be able to form at least two spans of length ",
                   len, ".");
          } else {
            note(g, "      Must be able to form at least two sliding spans.");
          }
          ok = false;
        }
      } else if (ns > k) {
        g.nnote = 1;
        numnot(g.note[0], g.nlen(1), "NOTE: Not enough data to produce ", ns,
               " sliding spans of length ", len, ".");
        ok = false;
      }
    }
  } else if ((ns - 1) * ny + len > n) {
    g.nnote = 1;
    numnot(g.note[0], g.nlen(1), "NOTE: Not enough data to produce ", ns,
           " sliding spans of length ", len, ".");
    ok = false;
  }
  if (!ok) {
    off(g);
    return g;
  }
  g.ns = ns;
  g.len = len;
  g.lentot = len + (ns - 1) * ny;
  g.first = g.lentot == n ? 0 : n - len - (ns - 1) * ny;
  // Without a given length the shorter filters start the first span at
  // period 1 of its year (or the series start later in that year); the
  // spans grow so that each still ends where it did.
  if (lgiv <= 0 && code < 4) {
    const i32 p = ((perfob - 1 + g.first) % ny + ny) % ny + 1;
    i32 d = p - 1;
    if (d > g.first) d = g.first;
    g.first -= d;
    g.len += d;
    g.lentot += d;
  }
  return g;
}

namespace {

// The trading-day and holiday status of the spans, and differences only
// in the additive mode.
void sscals() {
  sspcmn.itdss = (lxropt.axrtd || lntadj.adjtd > 0) ? 1 : 0;
  sspcmn.iholss = (lxropt.axrhol || lntadj.adjhol > 0) ? 1 : 0;
  const bool fixmdl = sspinp.ssfix == 1;
  if (fixmdl && lntadj.adjtd == 1) sspcmn.itdss = -1;
  if (fixmdl && lntadj.adjhol == 1) sspcmn.iholss = -1;
  if (sspcmn.iholss == 1 && (lntadj.adjhol != 1 || !fixmdl) && !lntadj.adjxhl) sspcmn.iholss = 0;
  if (optxin.kmode != mdadd) {
    ssplog.ssdiff = false;
    if (mq11.icmpst >= 5) ssplog.ssdifi = false;
  }
}

// No analysis of a summary-type run, with its warning: false when the
// analysis is off (a component of a composite goes on).
bool ssnsum() {
  if (optxin.kadtyp != atsumm) return true;
  const i32 scr = scrwrn();
  writln("WARNING: No seasonal adjustment has been done because type=summary", scr, units.unerr,
         true);
  writln("         occurs in the lnt spec.  Therefore no sliding spans analysis", scr,
         units.unerr, false);
  writln("         has been done.", scr, units.unerr, false);
  if (mq11.icmpst == 2) {
    writln(sstxt::sumcmp, scr, units.unerr, false);
    writln("         into the composite seasonal adjustment for each of the sliding", scr,
           units.unerr, false);
    writln("         spans.", scr, units.unerr, false);
    return true;
  }
  // Nothing was adjusted, so there is nothing to compare: the analysis
  // is off and the run goes on.
  spnown::refuse_sliding_spans();
  sspinp.nspan = 0;
  sspinp.lenss = 0;
  return false;
}

// The number and length of the spans and their placement in the frame
// (into g); false, with the analysis off, when there are none or they do
// not fit.
bool ssplac(i32 lfilt, ssgeo& g) {
  const i32 n = optxin.nspobs, ny = optxin.nper;
  if (ny < 1) {
    spnown::refuse_sliding_spans();
    return false;
  }
  const i32 perfob = (foscmn.posfob - 1) % ny + 1;
  g = ssgeom(n, ny, sspinp.nspan, sspinp.lenss, lfilt, perfob, optxin.iperend);
  if (g.ns == 0) {
    for (i32 k = 1; k <= g.nnote; ++k)
      writln(g.note[k - 1].c, scrwrn(), units.unerr, k == 1, g.nlen(k));
    spnown::refuse_sliding_spans();
    sspinp.nspan = 0;
    sspinp.lenss = 0;
    return false;
  }
  // A span, with its forecasts and backcasts, must hold the trend filter
  // the spec gave (kept in the snapshot, from which every span starts).
  {
    const i32 nb = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
    const i32 nf = foscmn.posffc > foscmn.poslob ? foscmn.posffc - foscmn.poslob : 0;
    if (hndlng(ssprp.ntrnd, g.len + nf + nb)) {
      errlin("       Sliding spans analysis will not be performed.");
      spnown::refuse_sliding_spans();
      sspinp.nspan = 0;
      sspinp.lenss = 0;
      return false;
    }
  }
  sspinp.nspan = g.ns;
  sspinp.lenss = g.len;
  sspcmn.lentot = g.lentot;
  const i32 s1 = foscmn.posfob + g.first;
  sspcmn.iper1 = (s1 - 1) % ny + 1;
  sspcmn.iyr1 = fctcmn.bgexyr(1) + (s1 - 1) / ny;
  // The rows of the frame up to the end of the year of the last span.
  if ((sspcmn.iper1 + sspcmn.lentot - 1 + ny - 1) / ny * ny > ssnrow) {
    writln("ERROR: Length of sliding spans must be less than or equal to 21 years.", cstdio.unscr,
           units.unerr, true);
    spnown::refuse_sliding_spans();
    return false;
  }
  return true;
}

// The first comparison date (a year after the start of the first span,
// st, or later when given), the counts of the comparisons and the
// backcast padding.
void sscdat(const idate& st) {
  const i32 ny = optxin.nper;
  idate cd{};
  addate(st, ny, ny, cd);
  sspcmn.ic = ny + sspcmn.iper1;
  if (sspinp.ssbeg(1) != notset) {
    i32 d = 0;
    dfdate(sspinp.ssbeg, st, ny, d);
    if (d < ny) {
      const i32 scr = scrwrn();
      writln("WARNING: Date of the first sliding spans comparison is set too early.", scr,
             units.unerr, true);
      writln("         This date will be reset so that it is one year after the", scr,
             units.unerr, false);
      writln("         starting date of the first span.", scr, units.unerr, false);
    } else {
      cd = sspinp.ssbeg;
      sspcmn.ic = (cd(1) - sspcmn.iyr1) * ny + cd(2);
    }
  }
  sspcmn.icdat = cd;
  idate endss{};
  addate(st, ny, sspcmn.lentot - ny, endss);
  i32 m = 0;
  dfdate(endss, cd, ny, m);
  for (i32 v = 1; v <= 3; ++v) kcnt(v, 2) = m;
  kcnt(4, 2) = m - 1;
  kcnt(5, 2) = m - ny;
  const i32 nb = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
  idate b{};
  addate(st, ny, -nb, b);
  // the spans' own year padding; the user's prior factors keep their
  // place from the run's span start
  const i32 pad = b(2) == 1 ? nb : b(2) - 1 + nb;
  lzero.iprpad += pad - fctcmn.nyrpad;
  spnown::frame_year_padding(pad);
}

// The regressor groups held fixed and the models of the spans; false when
// the model of the spans cannot be set up.
bool ssfxmd(bool lmodel, bool& lotfx) {
  bool ftd = false, fhol = false, fusr = false;
  for (i32 k = 1; k <= sspinp.nssfx && k <= 4; ++k) {
    const i32 c = sspinp.ssfxrg(k);
    if (c == 1) ftd = true;
    if (c == 2) fhol = true;
    if (c == 3) fusr = true;
    if (c == 4) lotfx = true;
  }
  sspinp.ssfxxr = sspinp.ssfxrg;
  sspinp.nssfxx = sspinp.nssfx;
  if (lmodel) {
    bool ok = true;
    ssmdl(sspcmn.iyr1, sspcmn.iper1, ftd, fhol, lotfx, fusr, ok);
    if (!ok) return false;
  }
  if (clntrg.xnreg > 0) {
    ssxmdl(cmdldt.begspn, sspcmn.iyr1, sspcmn.iper1, ftd, fhol, lotfx, fusr);
    if (lmodel) {
      bool lm = true, la = false, l3 = false;
      restor(lm, la, l3);
    }
  }
  return true;
}

}  // namespace

bool setssp(i32 lfilt, bool lmodel, bool& lnum, bool& llen, bool& lotfx) {
  const i32 ny = optxin.nper;
  lnum = sspinp.nspan > 0;
  llen = sspinp.lenss > 0;
  lotfx = false;
  sscals();
  if (!ssnsum()) return false;
  ssgeo g;
  if (!ssplac(lfilt, g)) return false;
  idate st{};
  st(1) = sspcmn.iyr1;
  st(2) = sspcmn.iper1;
  sscdat(st);
  // spans too short for calendar effects
  if (g.len < 5 * ny) {
    if (sspcmn.itdss == 1) sspcmn.itdss = -2;
    if (sspcmn.iholss == 1) sspcmn.iholss = -2;
  }
  sspcmn.ny = ny;
  lzero.ispn0 = (1 - g.ns) * ny + 2 + foscmn.poslob - sspcmn.iper1 - g.len;
  return ssfxmd(lmodel, lotfx);
}

}  // namespace tvka
