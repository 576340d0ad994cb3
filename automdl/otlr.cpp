#include "automdl/otlr.h"

#include <cmath>
#include <cstring>

#include "automdl/amdfct.h"
#include "automdl/svolit.h"
#include "io/files.h"
#include "io/log.h"
#include "mdlout/hist.h"
#include "mdlout/prtmdl.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "regarima/effects.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgarma.h"
#include "tables/table.h"
#include "tables/titles.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/packed.h"
#include "util/vecs.h"
#include "util/xty.h"

namespace tvka {

namespace {

constexpr const char* otlgrp = "Automatically Identified Outliers";
constexpr i32 otlgrl = 33;
constexpr i32 nmfld = 23;   // field of an outlier name

const char* const tyltr[6] = {"", "AO", "LS", "TC", "Rp", "MV"};
const i32 autyp[4] = {0, 16, 17, 40};

bool prton(i32 code) { return code > 0 && ctbllg.prttab(code); }
bool savon(i32 code) { return code > 0 && ctbllg.savtab(code); }

void outl(const fline& l) { uput(units.unout, l.b, l.used()); }

// The name of the set of types AO 1 + LS 2 + TC 4 in the two wordings.
const char* setand(i32 s) {
  static const char* const w[8] = {"",          "AO only",   "LS only",   "AO and LS",
                                   "TC only",   "AO and TC", "LS and TC", "AO, LS and TC"};
  return s >= 1 && s <= 7 ? w[s] : "";
}
const char* setor(i32 s) {
  static const char* const w[8] = {"", "AO", "LS", "AO or LS", "TC", "AO or TC", "LS or TC",
                                   "AO, LS or TC"};
  return s >= 1 && s <= 7 ? w[s] : "";
}

// A message for the screen (unless printing is hidden), the main output
// (unless hidden, in "zero" markers) and the error file.
void errall(const char* const* lines, i32 n, bool toout) {
  if (!hiddn.lhiddn) {
    scrlin("", 0);
    for (i32 i = 0; i < n; ++i) scrlin(lines[i]);
    if (toout) {
      if (rote.lacces) insacd(units.unout, "zero", true);
      for (i32 i = 0; i < n; ++i) out(lines[i]);
      if (rote.lacces) insacd(units.unout, "zero", false);
    }
  }
  errfil("", 0);
  for (i32 i = 0; i < n; ++i) errfil(lines[i]);
}

void roterr() {
  static const char* const m[2] = {" ERROR: ARMA parameter roots maybe inside of the unit circle.",
                                   "        Use conditional estimates as starting values."};
  errall(m, 2, false);
  abend();
}

// The check message of a zero residual error (regARIMA or lntregression).
const char* chkmsg(bool lxrg) {
  return lxrg ? "        Check the lntregression options specified in the input specification"
              : "        Check the regARIMA model specified in the input specification";
}

// Parses a column or fixed-regressor title; a title that is not an outlier
// name ends the run.
void rdname(const char* t, i32 n, i32& type, i32& k1, i32& k2) {
  bool ok = true;
  rdotlr(t, cmdldt.begspn, cmdl.sp, type, k1, k2, ok, n);
  if (!ok) abend();
}

// Clears the types an existing regressor of regtyp typ, titled t, blocks.
void blkotl(i32 typ, const char* t, i32 n, bool lxrg, bool ltol, i32 ncand) {
  auto& tp = otlwkw().tstpt;
  auto clr = [&](i32 k, i32 d) {
    if (d >= 1 && d <= ncand) tp(k, d) = 0;
  };
  if (typ == 13 || typ == 14 || typ == 39 || typ == 28) {
    i32 ty = 0, k1 = 0, k2 = 0;
    rdname(t, n, ty, k1, k2);
    if (ty == OTAO) clr(1, k1);
    if (ty == OTMV) {
      clr(1, k1);
      clr(2, k1);
      clr(3, k1);
    }
    if (ty == OTLS) clr(2, k1);
    if (ty == OTTC) clr(3, k1);
  } else if (typ == 16 && lxrg) {
    i32 ty = 0, k1 = 0, k2 = 0;
    rdname(t, n, ty, k1, k2);
    clr(1, k1);
  } else if ((typ == 16 || typ == 17 || typ == 40) && ltol && !lxrg) {
    i32 ty = 0, k1 = 0, k2 = 0;
    rdname(t, n, ty, k1, k2);
    if (ty >= OTAO && ty <= OTTC) clr(ty, k1);
  }
}

// Columns (first and count) of the group of automatic outliers; 0 when
// absent.
i32 otlcols(i32& first) {
  first = 0;
  const i32 g = fndgrp(otlgrp, otlgrl);
  if (g < 1) return 0;
  first = cmdl.grpcol(g - 1);
  return cmdl.grpcol(g) - cmdl.grpcol(g - 1);
}

// The state of one call.
struct octx {
  bool ltst[3] = {false, false, false};  // types tested
  i32 ntst = 0;
  i32 tset = 0;
  bool laddon = true;
  bool lxrg = false;
  bool lots = false, loit = false, lfts = false, lxrt = false;  // tables printed
  bool soit = false, sfts = false;                              // saved
  ftext<80> oitkey{};
  i32 noitky = 0;
  i32 n = 0, d0 = 1, d1 = 0;
  i32 npass = 0, nadd = 0, ndel = 0;
  bool lalm = false;       // the almost scan is running
  bool hdrdon = false;     // the heading of the pass is printed
  bool almhdr = false;     // the almost heading is printed
  double s = 0.0, rmse = 0.0;
  farr<double, 1, 3> critt{};
  farr<double, 1, 3> lowcv{};
  farr<double, 1, 3> oldcvl{};
  bool cvsav = false;
  bool ldiag = false;
  i32 regfx0 = 0;
  // arguments handed to each re-estimation
  bool lestim = true;
  i32 mxiter = 0, mxnlit = 0;
  fvec<double> a;
  i32* na = nullptr;
  i32* nefobs = nullptr;
  bool* laicer = nullptr;
  fvec<double> trnsrs;
  bool lotsmp = false;
  bool* lfcerr = nullptr;
  i32 xrgcd = 0;
  const otlxrh* xrh = nullptr;
  i32 otscd = 0;
  farr<double, 1, 3>* cv = nullptr;
};

// The name of type k at model-span date t.
void otname(i32 k, i32 t, char* nm, i32& nl) { wrtotl(k, t, 0, cmdldt.begspn, cmdl.sp, nm, nl, nmfld); }

void dashes(const octx& c) {
  fline l;
  l.a(" ").ch('-', 21 + 16 * c.ntst);
  outl(l);
}

void colhdr(const octx& c) {
  static const char* const h[3] = {"t(AO)", "t(LS)", "t(TC)"};
  dashes(c);
  fline l;
  l.a("  Outlier              ");
  bool first = true;
  for (i32 k = 0; k < 3; ++k) {
    if (!c.ltst[k]) continue;
    if (!first) l.a(" ");
    l.aw(15, h[k], 5);
    first = false;
  }
  outl(l);
  dashes(c);
}

// The heading of a forward pass (with the column headings when cols).
void passhd(octx& c, bool cols) {
  c.hdrdon = true;
  if (hiddn.lhiddn) return;
  blank();
  blank();
  fline l;
  l.a(" Forward addition pass").i(3, c.npass);
  outl(l);
  l.clear().a(" ").ch('-', 26);
  outl(l);
  l.clear().a("  Robust root mse ").pe(10, 2, c.s);
  outl(l);
  l.clear().a("  Normal root mse ").pe(10, 2, c.rmse);
  outl(l);
  if (cols) colhdr(c);
}

void almhd(octx& c) {
  c.almhdr = true;
  if (hiddn.lhiddn || hiddn.lnoprt) return;
  if (rote.lacces) {
    fline k;
    k.a(c.oitkey.c, c.noitky).a(".almost");
    insacd(units.unout, k.b, true, k.n);
  }
  blank();
  blank();
  out(" The following time series values might later be identified as outliers");
  out(" when data are added or revised.  They were not identified as outliers");
  out(" in this run either because their test t-statistics were slightly below");
  out(" the critical value or because they were eliminated during the backward");
  out(" deletion step of the identification procedure, when a non-robust ");
  out(" t-statistic is used.");
  colhdr(c);
}

// One outlier line: the name and the values v of the tested types, the
// mark on type mk (0 none).
void otline(const octx& c, const char* nm, i32 nl, const double* v, i32 mk) {
  if (hiddn.lhiddn) return;
  if (c.lalm && hiddn.lnoprt) return;
  fline l;
  l.a(" ").a(nm, nl);
  l.t(24);
  for (i32 k = 0; k < 3; ++k) {
    if (!c.ltst[k]) continue;
    l.a(" ").f(14, 2, v[k]).ch(mk == k + 1 ? '*' : ' ');
  }
  outl(l);
}

// An almost entry for the diagnostics file: the name, ":" and the values
// of the three types.
void almadd(const char* nm, i32 nl, const double* v) {
  auto& w = otlwkw();
  ++w.nalmal;
  if (w.nalmst >= nalmmx) return;
  fline l;
  l.a(nm, nl).a(":");
  for (i32 k = 0; k < 3; ++k) l.a(" ").e(22, 15, v[k]);
  ++w.nalmst;
  w.calmst(w.nalmst) = ftext<80>::blanks();
  const i32 m = l.n < 80 ? l.n : 80;
  std::memcpy(w.calmst(w.nalmst).c, l.b, static_cast<std::size_t>(m));
}

// The filtered copy of [X:y] over the model span; the number of rows.
i32 filtxy(const octx& c) {
  const i32 ncxy = cmdl.ncxy;
  const i32 nv = c.n * ncxy;
  auto& f = otlscr.fxy;
  for (i32 i = 1; i <= nv; ++i) f(i) = cmdldt.xy(i);
  // the irregular regression's fit leaves out the excluded extremes
  if (c.lxrg) return xclude.nxcl > 0 ? c.xrh->drop(f.view(), ncxy, c.n, xclude.lxcl.view()) : c.n;
  i32 nr = 0, info = 0;
  armafl(c.n, ncxy, true, false, f.view(), nr, 73872, info);
  if (info > 0) roterr();
  return nr;
}

// The per-pass t-value tables (final: the final tables) of the tested
// types.
void tvtabs(const octx& c, bool final, i32 code) {
  if (hiddn.lhiddn) return;
  static const char* const tt[3] = {"AO Outlier t-values", "LS Outlier t-values",
                                    "TC Outlier t-values"};
  const bool ao = c.ltst[0];
  for (i32 k = 1; k <= 3; ++k) {
    if (!c.ltst[k - 1]) continue;
    i32 first = c.d0, last = c.d1;
    if (k == 2) {
      if (!ao && c.d0 == 1) first = 2;
      if (ao && c.d0 < 3) first = 3;
      if (ao && c.d1 == c.n) last = c.d1 - 1;
    }
    if (k == 3 && ao && c.d1 == c.n) last = c.d1 - 1;
    const i32 nv = last - first + 1;
    if (nv < 1) continue;
    idate bd{};
    addate(cmdldt.begspn, cmdl.sp, first - 1, bd);
    ftext<150> t = ftext<150>::blanks();
    fline l;
    if (final) l.a("Final ");
    l.a(tt[k - 1]);
    std::memcpy(t.c, l.b, static_cast<std::size_t>(l.n));
    if (rote.lacces) insmrk(units.unout, code, true, false);
    prtshd(t, l.n, bd, cmdl.sp, nv, false);
    prttbl(bd, cmdl.sp, otlwk.ttst.col(k).from(first), nv, "t-values", 2, 8);
    if (rote.lacces) insmrk(units.unout, code, false, false);
    mkotky(first, last, k, otlwk.ttst, code, rote.lacces);
  }
}

// Re-estimation after adding or removing outliers; false when the search
// must stop (the tolerant flag cleared, or no convergence).
bool reest(octx& c, bool lafc) {
  if (c.lxrg) {
    // the irregular regression's own least squares, then its holiday
    // effects on the trading-day-adjusted irregular
    const otlxrh& h = *c.xrh;
    h.refit(h);
    if (c.loit && !hiddn.lhiddn) h.report(c.xrgcd);
    return true;
  }
  const bool ok = rgarma(c.lestim, c.mxiter, c.mxnlit, false, c.a, *c.na, *c.nefobs, *c.laicer);
  if (*c.laicer && (!ok || !cmdldt.lconv)) {
    if (cmdldt.ierr == 2 || cmdldt.ierr == 19 || !cmdldt.lconv) prterr(*c.nefobs, true);
    *c.laicer = false;
    return false;
  }
  if (!cmdldt.lconv) {
    static const char* const m[2] = {
        " ERROR: regARIMA model estimation in outlier identification procedure did",
        "        not converge."};
    errall(m, 2, true);
    return false;
  }
  if (!c.loit) {
    if (cmdldt.ierr != 0) prterr(*c.nefobs, false);
    return true;
  }
  if (hiddn.lhiddn) return true;
  if (lafc && ctbllg.prttab(tc_estimate_afc) && cmdldt.var > 0.0) {
    farr<double, 1, 4> r{};
    amdfct(c.trnsrs, r, fctcmn.nobsfc, fctcmn.nfcst, false, *c.lfcerr, false);
    if (*c.lfcerr) {
      if (rote.lacces) insmrk(units.unout, tc_estimate_afc, true, false);
      prafce(units.unout, r, c.lotsmp, true);
      if (rote.lacces) insmrk(units.unout, tc_estimate_afc, false, false);
    }
  }
  i32 lsr = 0;
  prtmdl({.lestim = c.lestim, .prtcod = prtotl, .lcovok = cmdl.lcovok}, lsr);
  return true;
}

// Adds the outlier of type k at date t with statistic st.
void addone(octx& c, i32 k, i32 t, double st) {
  char nm[nmfld + 1];
  i32 nl = 0;
  otname(k, t, nm, nl);
  adrgef(st < 0.0 ? -st * st : st * st, nm, nl, otlgrp, otlgrl, autyp[k], false, false);
  if (cmdl.regfxs == 3) cmdl.regfxs = 2;
  ++c.nadd;
  otlwkw().tstpt(k, t) = 0;
  const double rt = st / c.s;
  if (c.soit) svolit(false, c.npass, "+", nm, nl, rt, c.s, c.rmse, true, c.lxrg);
  if (c.ldiag) svolit(false, c.npass, "+", nm, nl, rt, c.s, c.rmse, false, c.lxrg);
}

// The robust and the normal root mean square errors of the residuals
// a(1..na) and the critical values scaled by the robust one.
void fwscl(octx& c, fvec<const double> a, i32 na, i32 nr) {
  const i32 np = *c.nefobs;
  const i32 off = (!c.lxrg && (cmdl.lexar || cmdl.lexma)) ? cmdl.maord : 0;
  i32 nmed = np;
  if (off + nmed > na) nmed = na - off;
  // A free AO column of the irregular regression, a plain least-squares
  // fit, takes its observation out of the fit: its residual is zero by
  // construction, not a measure of the scatter.  Counted in the median, each
  // AO added would lower the scale and raise every t-value, and at a low
  // critical value the search would feed itself until the model is full.
  // Those residuals, the smallest, are left out of the median.
  i32 nheld = 0;
  if (c.lxrg)
    for (i32 i = 1; i <= cmdl.nreg; ++i)
      if ((cmdl.coltyp(i) == 13 || cmdl.coltyp(i) == 16) && !cmdl.colfix(i)) ++nheld;
  c.s = medabs(a.from(off + 1), nmed, nheld) / 0.6745;
  {
    double ss = 0.0;
    for (i32 i = 1; i <= nr && i <= na; ++i) ss += a(i) * a(i);
    c.rmse = np > 0 ? std::sqrt(ss / np) : 0.0;
  }
  if (dpeq(c.s, 0.0)) {
    const char* m[4] = {" ERROR: Cannot perform automatic outlier identification if the robust",
                        "        mean square error of the residuals is zero.", chkmsg(c.lxrg),
                        "        file."};
    errall(m, 4, true);
    abend();
  }
  for (i32 k = 1; k <= 3; ++k) c.critt(k) = (*c.cv)(k) * c.s;
}

// The best candidate of a pass (the one added when outliers are added one
// at a time).
struct fwbest {
  i32 bk = 0, bt = 0;
  double bst = 0.0;
};

// ttest's results by type from the statistics of the flagged types'
// columns (in type order): the types by decreasing |stat|, equal values in
// type order.
void ttbytp(const farr<i32, 1, 3>& flags, const double* cst, const i32* csg,
            farr<i32, 1, 3>& ord, farr<double, 1, 3>& stat, farr<i32, 1, 3>& sing) {
  i32 c = 0;
  for (i32 k = 1; k <= 3; ++k) {
    stat(k) = 0.0;
    sing(k) = 0;
    ord(k) = notset;
    if (flags(k) != 1) continue;
    stat(k) = cst[c];
    sing(k) = csg[c];
    ++c;
  }
  i32 m = 0;
  for (i32 k = 1; k <= 3; ++k) {
    if (flags(k) != 1) continue;
    i32 p = m + 1;
    while (p > 1 && std::fabs(stat(ord(p - 1))) < std::fabs(stat(k))) {
      ord(p) = ord(p - 1);
      --p;
    }
    ord(p) = k;
    ++m;
  }
}

// Dates whose candidates are filtered and tested together: the block of
// their columns side by side (up to three a date) within ttcols' limit.
constexpr i32 fwblkn = ttcmax / 3;

// The candidates' statistics of a block of dates of a pass, by date: the
// types flagged, their statistics, order and singular flags.  Testing one
// date changes the test flags of that date only, and nothing that the
// statistics of another date of the pass read (the filtered [X:y] and its
// factor stay those of the pass's start), so the block is taken at once.
struct fwblk {
  i32 t0 = 0;
  farr<i32, 1, 3> fl[fwblkn]{}, ord[fwblkn]{}, sing[fwblkn]{};
  farr<double, 1, 3> st[fwblkn]{};
};

// The statistics of the dates t0..t1 (at most fwblkn) with a type to test:
// their candidates built side by side and filtered together (each column
// filtered as it is alone), then tested.
void fwstat(octx& c, i32 t0, i32 t1, i32 nr, i32 ncxy, fwblk& bk) {
  auto& w = otlwkw();
  static farr<double, 1, parmrw * ttcmax> cb;
  auto& one = otlscr.cnd;
  i32 nb = 0;
  i32 nc[fwblkn] = {};
  bk.t0 = t0;
  for (i32 t = t0; t <= t1; ++t) {
    auto& fl = bk.fl[t - t0];
    for (i32 k = 1; k <= 3; ++k) {
      fl(k) = w.tstpt(k, t) == 1 ? 1 : 0;
      nc[t - t0] += fl(k);
    }
    nb += nc[t - t0];
  }
  if (nb == 0) return;
  i32 col = 0;
  for (i32 t = t0; t <= t1; ++t) {
    const i32 m = nc[t - t0];
    if (m == 0) continue;
    i32 ncand = 0;
    makotl(t, c.n, bk.fl[t - t0], one.view(), ncand, cmdl.tcrate);
    for (i32 r = 1; r <= c.n; ++r)
      for (i32 q = 1; q <= m; ++q) cb((r - 1) * nb + col + q) = one((r - 1) * m + q);
    col += m;
  }
  auto cv = cb.view();
  if (c.lxrg && xclude.nxcl > 0) {
    (void)c.xrh->drop(cv, nb, c.n, xclude.lxcl.view());
  } else if (!c.lxrg) {
    i32 nrc = c.n, info = 0;
    armafl(c.n, nb, false, false, cv, nrc, static_cast<i32>(cb.view().size()), info);
    if (info > 0) roterr();
  }
  farr<double, 1, ttcmax> cst{};
  farr<i32, 1, ttcmax> csg{};
  ttcols(otlscr.fxy.view(), nr, ncxy, cmdldt.xpxchl.view(), cv, nb, cst.view(), csg.view());
  col = 0;
  for (i32 t = t0; t <= t1; ++t) {
    const i32 i = t - t0;
    ttbytp(bk.fl[i], cst.view().p + col, csg.view().p + col, bk.ord[i], bk.st[i], bk.sing[i]);
    col += nc[i];
  }
}

// The candidates at date t that the regression matrix cannot test: noted
// and taken out of the search.
void fwsing(octx& c, i32 t, const farr<i32, 1, 3>& sing) {
  auto& w = otlwkw();
  for (i32 k = 1; k <= 3; ++k) {
    if (sing(k) != -1 || w.tstpt(k, t) != 1) continue;
    if (!c.hdrdon) passhd(c, c.loit);
    char nm[nmfld + 1];
    i32 nl = 0;
    otname(k, t, nm, nl);
    fline l;
    l.a(" NOTE: Unable to test ").a(nm, nl).a(" due to regression matrix singularity.");
    const char* m2 =
        "       The effect of this outlier is already accounted for by other regressors ";
    const char* m3 = "       (usually user-specified or previously identified outliers).";
    if (!hiddn.lhiddn) {
      uput(units.unout, l);
      out(m2);
      out(m3);
    }
    errfil(l.b, l.n);
    errfil(m2);
    errfil(m3);
    w.ttst(t, k) = 0.0;
    w.tstpt(k, t) = 0;
  }
}

// The first candidate at date t over its critical value, in the order of
// its statistics: added, kept as the best of the pass, or (in the almost
// scan) only listed.
void fwpick(octx& c, i32 t, const farr<i32, 1, 3>& ord, const farr<double, 1, 3>& st,
            fwbest& b) {
  auto& w = otlwkw();
  for (i32 j = 1; j <= 3; ++j) {
    const i32 k = ord(j);
    if (k < 1 || k > 3) break;
    if (w.tstpt(k, t) != 1 || !(std::fabs(st(k)) > c.critt(k))) continue;
    if (c.lalm) {
      // nothing is added in the almost scan
    } else if (!c.laddon) {
      addone(c, k, t, st(k));
    } else if (std::fabs(st(k)) > std::fabs(b.bst)) {
      b.bk = k;
      b.bt = t;
      b.bst = st(k);
    }
    if (c.loit || c.lalm) {
      if (c.lalm && !c.almhdr) almhd(c);
      if (!c.lalm && !c.hdrdon) passhd(c, true);
      char nm[nmfld + 1];
      i32 nl = 0;
      otname(k, t, nm, nl);
      double v[3];
      for (i32 q = 1; q <= 3; ++q) v[q - 1] = c.ltst[q - 1] ? w.ttst(t, q) : 0.0;
      otline(c, nm, nl, v, c.lalm ? 0 : k);
    }
    if (c.lalm && c.ldiag) {
      char nm[nmfld + 1];
      i32 nl = 0;
      otname(k, t, nm, nl);
      double v[3];
      for (i32 q = 1; q <= 3; ++q)
        v[q - 1] = (c.ltst[q - 1] && w.tstpt(q, t) == 1) ? w.ttst(t, q) : 0.0;
      almadd(nm, nl, v);
    }
    break;
  }
}

// The outliers at date t removed by backward deletion, in the almost scan.
void fwdel(octx& c, i32 t) {
  auto& w = otlwkw();
  for (i32 k = 1; k <= 3; ++k) {
    if (w.tstpt(k, t) != -1) continue;
    if (!c.almhdr) almhd(c);
    char nm[nmfld + 1];
    i32 nl = 0;
    otname(k, t, nm, nl);
    double v[3];
    for (i32 q = 1; q <= 3; ++q) v[q - 1] = c.ltst[q - 1] ? w.ttst(t, q) : 0.0;
    otline(c, nm, nl, v, 0);
    if (c.ldiag) almadd(nm, nl, v);
  }
}

// The candidates of date t tested (their statistics in the block bk).
void fwdate(octx& c, i32 t, i32 nr, i32 ncxy, const fwblk& bk, fwbest& b) {
  auto& w = otlwkw();
  bool any = false, anyrm = false;
  for (i32 k = 1; k <= 3; ++k) {
    if (w.tstpt(k, t) == 1) any = true;
    if (w.tstpt(k, t) == -1) anyrm = true;
  }
  if (!any && !(c.lalm && c.ndel > 0 && anyrm)) return;
  if (any) {
    // (a block taken before this date changed its flags is taken again)
    fwblk one;
    bool same = true;
    for (i32 k = 1; k <= 3; ++k) same = same && bk.fl[t - bk.t0](k) == (w.tstpt(k, t) == 1 ? 1 : 0);
    if (!same) fwstat(c, t, t, nr, ncxy, one);
    const fwblk& use = same ? bk : one;
    const farr<i32, 1, 3>& ord = use.ord[t - use.t0];
    const farr<i32, 1, 3>& sing = use.sing[t - use.t0];
    const farr<double, 1, 3>& st = use.st[t - use.t0];
    fwsing(c, t, sing);
    for (i32 k = 1; k <= 3; ++k)
      if (w.tstpt(k, t) == 1) w.ttst(t, k) = st(k) / c.s;
    fwpick(c, t, ord, st, b);
  }
  if (c.lalm && c.ndel > 0) fwdel(c, t);
}

// The best candidate of the pass added.
void fwadd(octx& c, const fwbest& b) {
  if (!c.hdrdon && c.loit) passhd(c, true);
  char nm[nmfld + 1];
  i32 nl = 0;
  otname(b.bk, b.bt, nm, nl);
  if (c.loit && !hiddn.lhiddn) {
    blank();
    out(" Add");
    fline l;
    l.a(" +").a(nm, nl).t(25);
    for (i32 q = 1; q <= 3; ++q) {
      if (q > 1) l.a(" ");
      if (q == b.bk)
        l.f(15, 2, b.bst / c.s);
      else
        l.x(15);
    }
    outl(l);
  }
  addone(c, b.bk, b.bt, b.bst);
}

// One forward pass (or, with c.lalm, the almost scan, which adds nothing)
// over the residuals a(1..na) of the model as it stands.
void fwpass(octx& c, fvec<const double> a, i32 na) {
  auto& w = otlwkw();
  ++c.npass;
  c.hdrdon = false;
  if ((c.lots || c.lfts) && !c.lalm)
    for (i32 t = c.d0; t <= c.d1; ++t)
      for (i32 k = 1; k <= 3; ++k)
        if (c.ltst[k - 1]) w.ttst(t, k) = 0.0;
  const i32 nr = filtxy(c);
  const i32 ncxy = cmdl.ncxy;
  fwscl(c, a, na, nr);
  fwbest b;
  fwblk bk;
  for (i32 t0 = c.d0; t0 <= c.d1; t0 += fwblkn) {
    const i32 t1 = t0 + fwblkn - 1 < c.d1 ? t0 + fwblkn - 1 : c.d1;
    fwstat(c, t0, t1, nr, ncxy, bk);
    for (i32 t = t0; t <= t1; ++t) fwdate(c, t, nr, ncxy, bk, b);
  }
  if (c.lalm) return;
  if (c.laddon && std::fabs(b.bst) > 0.0) fwadd(c, b);
  if (!c.hdrdon && (c.lots || c.loit)) passhd(c, true);
  if (c.lots) tvtabs(c, false, c.otscd);
}

}  // namespace

void wrtotl(i32 type, i32 pos, i32 pend, const idate& start, i32 sp, char* name, i32& nlen,
            i32 flen) {
  std::memset(name, ' ', static_cast<std::size_t>(flen));
  nlen = 0;
  if (type < OTAO || type > OTMV) {
    fline l;
    l.a(" ERROR: Invalid outlier type,").i(5, type).a(", ").a(name, 0).a(".");
    errrec("", 0);
    errrec(l.b, l.n);
    abend();
  }
  char buf[40];
  idate d{};
  addate(start, sp, pos - 1, d);
  i32 n = 0;
  wrtdat(d, sp, buf, 40, n);
  i32 m = 2 + n;
  if (type == OTRP) {
    idate e{};
    addate(start, sp, pend - 1, e);
    buf[n] = '-';
    i32 n2 = 0;
    wrtdat(e, sp, buf + n + 1, 40 - n - 1, n2);
    m = 2 + n + 1 + n2;
  }
  if (m > flen) m = flen;
  std::memcpy(name, tyltr[type], 2);
  if (m > 2) std::memcpy(name + 2, buf, static_cast<std::size_t>(m - 2));
  nlen = m;
}

void prothd(const idate& bgotl, const idate& endotl, bool& ltstao, bool& ltstls, bool& ltsttc,
            bool laddon, const farr<double, 1, 3>& otlcv) {
  const i32 sp = cmdl.sp;
  idate st = bgotl;
  i32 dd = 0;
  dfdate(bgotl, cmdldt.begspn, sp, dd);
  if (dd < 0) st = cmdldt.begspn;
  i32 nobs = 0;
  dfdate(endotl, st, sp, nobs);
  if (ltstao) ++nobs;
  i32 off = 0;
  dfdate(st, cmdldt.begspn, sp, off);
  if (nobs > cmdldt.nspobs - off) nobs = cmdldt.nspobs - off;
  ftext<150> t = ftext<150>::blanks();
  std::memcpy(t.c, "OUTLIER DETECTION", 17);
  prtshd(t, 17, st, sp, nobs, true);
  if (nobs < 2) ltstls = false;
  if (nobs < 1) ltstao = ltsttc = false;
  const i32 set = (ltstao ? 1 : 0) + (ltstls ? 2 : 0) + (ltsttc ? 4 : 0);
  fline l;
  l.a("  Types           ").a(setand(set));
  outl(l);
  l.clear().a("  Method            ").a(laddon ? "add one" : "add all");
  outl(l);
  const bool on[3] = {ltstao, ltstls, ltsttc};
  for (i32 k = 1; k <= 3; ++k) {
    if (!on[k - 1]) continue;
    l.clear().a("  Critical |t| for ").a(tyltr[k]).a(" outliers   ").f(12, 2, otlcv(k));
    outl(l);
  }
}

void mkotky(i32 first, i32 last, i32 type, const farr2<double, 1, nobsmx, 1, 3>& ttst,
            i32 tblcode, bool lacces) {
  if (cmdl.nreg <= 0 || type < 1 || type > 3) return;
  static const i32 ucd[4] = {0, 13, 14, 39};
  farr<i32, 1, nalmmx> zrodat{};
  i32 nz = 0;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    const i32 ty = cmdl.coltyp(i);
    if (ty != ucd[type] && ty != autyp[type]) continue;
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(i, t, n);
    i32 kt = 0, k1 = 0, k2 = 0;
    rdname(t.c, n, kt, k1, k2);
    if (k1 < first || k1 > last || k1 < 1 || k1 > nobsmx) continue;
    if (!dpeq(ttst(k1, type), 0.0)) continue;
    if (nz < nalmmx) zrodat(++nz) = k1;
  }
  if (cmdl.regfxs > 1) {
    for (i32 i = 1; i <= fxreg.fxncol; ++i) {
      const i32 ty = fxreg.fxtyp(i);
      if (ty != ucd[type] && ty != autyp[type]) continue;
      char t[pcolwk];
      i32 n = 0;
      getstr(fxreg.fxctxt, fxreg.fxgrp, fxreg.fxncol, i, t, pcolwk, n);
      i32 kt = 0, k1 = 0, k2 = 0;
      rdname(t, n, kt, k1, k2);
      if (k1 < first || k1 > last) continue;
      if (nz < nalmmx) zrodat(++nz) = k1;
    }
  }
  if (nz == 0) return;
  const i32 u = units.unout;
  if (lacces) {
    ftext<80> k;
    i32 nk = 0;
    getmrk(tblcode, false, k, nk);
    fline m;
    m.a(k.c, nk).a(".key");
    insacd(u, m.b, true, m.n);
  }
  uput(u, "", 0);
  fline l;
  l.a("     ").a(tyltr[type]).a(" Outlier t-values have been set to zero for the following observations:");
  uput(u, l);
  for (i32 i = 1; i <= nz; i += 7) {
    l.clear().x(7);
    for (i32 j = i; j <= nz && j < i + 7; ++j) {
      idate d{};
      addate(cmdldt.begspn, cmdl.sp, zrodat(j) - 1, d);
      char b[16];
      i32 n = 0;
      wrtdat(d, cmdl.sp, b, 16, n);
      l.a(b, n).x(10 - n);
    }
    uput(u, l.b, l.used());
  }
  if (lacces) {
    ftext<80> k;
    i32 nk = 0;
    getmrk(tblcode, false, k, nk);
    fline m;
    m.a(k.c, nk).a(".key");
    insacd(u, m.b, false, m.n);
  }
}

void makotl(i32 t0, i32 n, const farr<i32, 1, 3>& flags, fvec<double> x, i32& ncol, double rate) {
  ncol = 0;
  for (i32 k = 1; k <= 3; ++k)
    if (flags(k) == 1) ++ncol;
  i32 c = 0;
  for (i32 k = 1; k <= 3; ++k) {
    if (flags(k) != 1) continue;
    ++c;
    double prev = 0.0;
    for (i32 t = 1; t <= n; ++t) {
      double v = 0.0;
      if (k == 1) {
        v = t == t0 ? 1.0 : 0.0;
      } else if (k == 2) {
        v = t < t0 ? -1.0 : 0.0;
      } else {
        v = t < t0 ? 0.0 : (t == t0 ? 1.0 : prev * rate);
        prev = v;
      }
      x((t - 1) * ncol + c) = v;
    }
  }
}

void ttcols(fvec<const double> x, i32 nrows, i32 ncxy, fvec<const double> r,
            fvec<const double> cnd, i32 nb, fvec<double> stat, fvec<i32> sing) {
  if (nb < 1 || nb > ttcmax || ncxy < 1 || ncxy > ncolmx + 1 || nrows < 0)
    interr("candidate statistics out of shape");
  const auto rr = packed(r, ncxy);
  // xjx((j - 1) nb + k): X_j'x of column k; z likewise
  static farr<double, 1, (ncolmx + 1) * ttcmax> xjx, z;
  xtymat(x, ncxy, ncxy, cnd, nb, nb, nrows, xjx.view(), nb);
  double xx[ttcmax] = {}, xmx[ttcmax], ymx[ttcmax], s[ttcmax];
  if (nrows >= 1) {
    const double* v = cnd.p + (1 - cnd.lo);
    if (cnd.lo > 1 || static_cast<long long>(nrows) * nb > cnd.hi) oob(nrows * nb, cnd.lo, cnd.hi);
    for (i32 t = 0; t < nrows; ++t, v += nb)
      for (i32 k = 0; k < nb; ++k) xx[k] += v[k] * v[k];
  }
  const double* xj = xjx.view().p;
  double* z1 = z.view().p;
  for (i32 k = 0; k < nb; ++k) {
    xmx[k] = xx[k];
    ymx[k] = xj[(ncxy - 1) * nb + k];
  }
  // the forward substitutions of the columns side by side, each in the
  // order of its own
  for (i32 j = 1; j <= ncxy - 1; ++j) {
    const double* rj = rr.col(j).p;
    for (i32 k = 0; k < nb; ++k) s[k] = xj[(j - 1) * nb + k];
    for (i32 i = 1; i < j; ++i) {
      const double rij = rj[i - 1];
      const double* zi = z1 + (i - 1) * nb;
      for (i32 k = 0; k < nb; ++k) s[k] -= rij * zi[k];
    }
    const double d = rj[j - 1], ryj = rr(j, ncxy);
    double* zj = z1 + (j - 1) * nb;
    for (i32 k = 0; k < nb; ++k) {
      zj[k] = s[k] / d;
      xmx[k] -= zj[k] * zj[k];
      ymx[k] -= zj[k] * ryj;
    }
  }
  for (i32 k = 1; k <= nb; ++k) {
    stat(k) = 0.0;
    sing(k) = 0;
    if (xmx[k - 1] > 0.0)
      stat(k) = ymx[k - 1] / std::sqrt(xmx[k - 1]);
    else
      sing(k) = -1;
  }
}

void ttest(fvec<const double> x, i32 nrows, i32 ncxy, fvec<const double> r,
           fvec<const double> cnd, const farr<i32, 1, 3>& flags, farr<i32, 1, 3>& ord,
           farr<double, 1, 3>& stat, farr<i32, 1, 3>& sing) {
  i32 nc = 0;
  for (i32 k = 1; k <= 3; ++k)
    if (flags(k) == 1) ++nc;
  farr<double, 1, 3> cst{};
  farr<i32, 1, 3> csg{};
  if (nc > 0) ttcols(x, nrows, ncxy, r, cnd, nc, cst.view(), csg.view());
  ttbytp(flags, cst.view().p, csg.view().p, ord, stat, sing);
}

void deltst(i32 nefobs, i32 first, i32 last, farr<double, 1, 3>& tmin, farr<i32, 1, 3>& icol,
            farr<i32, 1, 3>& ord, bool laicer, bool lxrg, bool lacces) {
  const i32 ncxy = cmdl.ncxy, nreg = ncxy - 1;
  const auto rr = packed(cmdldt.xpxchl.view(), ncxy);
  const double rnn = rr(ncxy, ncxy);
  if (dpeq(rnn, 0.0)) {
    const char* m[4] = {" ERROR: Cannot compute outlier t-statistic for outlier backward deletion - ",
                        "        the residual root mean square error is zero.", chkmsg(lxrg),
                        "        file."};
    (void)lacces;
    errall(m, laicer ? 2 : 4, true);
    abend();
  }
  const double sigma = rnn / std::sqrt(static_cast<double>(nefobs));
  static farr<double, 1, pxpx> inv;
  const i32 np = pklen(nreg);
  for (i32 i = 1; i <= np; ++i) inv(i) = cmdldt.xpxchl(i);
  farr<double, 1, 2> det{};
  dppdi(inv.view(), nreg, det, 1);
  const auto iv = packed(inv.view(), nreg);
  for (i32 k = 1; k <= 3; ++k) {
    tmin(k) = 0.0;
    icol(k) = notset;
    ord(k) = notset;
  }
  for (i32 i = first; i <= last; ++i) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(i, t, n);
    i32 ty = 0, k1 = 0, k2 = 0;
    rdname(t.c, n, ty, k1, k2);
    if (ty < OTAO || ty > OTTC) continue;
    const double tv = cmdldt.b(i) / std::sqrt(iv(i, i)) / sigma;
    if (icol(ty) == notset || std::fabs(tv) <= std::fabs(tmin(ty))) {
      tmin(ty) = tv;
      icol(ty) = i;
    }
  }
  i32 m = 0;
  for (i32 k = 1; k <= 3; ++k) {
    if (icol(k) == notset) continue;
    i32 p = m + 1;
    while (p > 1 && std::fabs(tmin(ord(p - 1))) > std::fabs(tmin(k))) {
      ord(p) = ord(p - 1);
      --p;
    }
    ord(p) = k;
    ++m;
  }
}

void clrotl() {
  for (i32 i = cmdl.nreg; i >= 1; --i) {
    const i32 ty = cmdl.coltyp(i);
    if (ty == 16 || ty == 17 || ty == 40) dlrgef(i, armaxy.nrxy, 1);
  }
  cmdl.natotl = 0;
}

namespace {

// The backward deletion; false when a re-estimation stopped the search.
bool bkdel(octx& c) {
  auto& w = otlwkw();
  if (c.loit && !hiddn.lhiddn) out(" No more outliers identified");
  for (;;) {
    i32 g1 = 0;
    const i32 nc = otlcols(g1);
    if (nc < 1) break;
    ++c.npass;
    farr<double, 1, 3> tmin{};
    farr<i32, 1, 3> icol{}, ord{};
    deltst(*c.nefobs, g1, g1 + nc - 1, tmin, icol, ord, *c.laicer, c.lxrg, rote.lacces);
    i32 kk = 0;
    for (i32 j = 1; j <= 3; ++j) {
      const i32 k = ord(j);
      if (k < 1 || k > 3) break;
      if (std::fabs(tmin(k)) < (*c.cv)(k)) {
        kk = k;
        break;
      }
    }
    if (kk == 0) break;
    const i32 col = icol(kk);
    const double tv = tmin(kk);
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(col, t, n);
    if (c.loit && !hiddn.lhiddn) {
      blank();
      blank();
      fline l;
      l.a(" Backward deletion pass").i(3, c.npass);
      outl(l);
      l.clear().a(" ").ch('-', 66);
      outl(l);
      l.clear().t(30).a("Parameter").t(47).a("Standard");
      outl(l);
      l.clear().a(" Variable").t(31).a("Estimate").t(50).a("Error").t(61).a("t-value");
      outl(l);
      l.clear().a(" ").ch('-', 66);
      outl(l);
      l.clear().a(" -").a(t.c, n).t(23).f(16, 4, cmdldt.b(col)).f(16, 5, cmdldt.b(col) / tv);
      l.f(13, 2, tv);
      outl(l);
    }
    i32 ty = 0, k1 = 0, k2 = 0;
    rdname(t.c, n, ty, k1, k2);
    if (k1 >= 1 && k1 <= nobsmx) {
      w.ttst(k1, kk) = tv;
      w.tstpt(kk, k1) = -1;
    }
    ++c.ndel;
    const i32 np = *c.nefobs;
    const double den = static_cast<double>(np - cmdl.ncxy + 1);
    const double rm = den > 0.0 ? std::sqrt(np * cmdldt.var / den) : 0.0;
    if (c.soit) svolit(false, c.npass, "-", t.c, n, tv, 0.0, rm, true, c.lxrg);
    if (c.ldiag) svolit(false, c.npass, "-", t.c, n, tv, 0.0, rm, false, c.lxrg);
    dlrgef(col, armaxy.nrxy, 1);
    if (!reest(c, false)) return false;
  }
  cmdl.natotl -= c.ndel;
  if (cmdl.natotl < 0) cmdl.natotl = 0;
  return true;
}

// The end of a call (after the almost scan or when it is skipped).
void otlend(octx& c, bool lgraf, i32 ftscd, double almost) {
  auto& w = otlwkw();
  i32 g1 = 0;
  const bool none = otlcols(g1) < 1;
  bool any = c.loit || c.lots || c.lfts;
  if (c.lxrg) any = any || c.lxrt;
  const bool want = c.lxrg ? any : (!hiddn.lnoprt || any);
  if (none && !hiddn.lhiddn && !*c.laicer && want) {
    if (rote.lacces) insacd(units.unout, "zero", true);
    blank();
    fline l;
    l.a("  No ").a(setor(c.tset)).a(" outliers identified");
    outl(l);
    blank();
    double big = -1.0;
    i32 bk = 0, bt = 0;
    for (i32 t = c.d0; t <= c.d1; ++t)
      for (i32 k = 1; k <= 3; ++k) {
        if (!c.ltst[k - 1] || w.tstpt(k, t) == 0) continue;
        if (std::fabs(w.ttst(t, k)) > big) {
          big = std::fabs(w.ttst(t, k));
          bk = k;
          bt = t;
        }
      }
    if (bk > 0) {
      char nm[nmfld + 1];
      i32 nl = 0;
      otname(bk, bt, nm, nl);
      l.clear().a("   Largest outlier t-value : ").f(10, 5, big).a("  (").a(nm, nl).a(")");
      outl(l);
    }
    if (rote.lacces) insacd(units.unout, "zero", false);
  }
  if (none && c.regfx0 == 3 && cmdl.regfxs < 3) cmdl.regfxs = 3;
  if (c.lxrg) return;
  if (c.lfts) tvtabs(c, true, ftscd);
  // The saved final t-statistics.
  const bool sfts = savon(ftscd);
  if (sfts || lgraf) {
    i32 us[2] = {0, 0};
    for (i32 g = 0; g < 2; ++g) {
      if ((g == 0 && !sfts) || (g == 1 && !lgraf)) continue;
      bool ok = false;
      opnfil(true, g == 1, ftscd, us[g], ok);
      if (!ok) abend();
    }
    static const char* const h[3] = {"t(AO)", "t(LS)", "t(TC)"};
    const char tab = cchars.ctab;
    fline l1, l2;
    l1.a("date");
    l2.a("----");
    for (i32 k = 1; k <= 3; ++k) {
      if (!c.ltst[k - 1]) continue;
      l1.ch(tab).a(h[k - 1]);
      l2.ch(tab).ch('-', 23);
    }
    for (i32 u : us)
      if (u > 0) {
        uput(u, l1);
        uput(u, l2);
      }
    for (i32 t = c.d0; t <= c.d1; ++t) {
      idate d{};
      addate(cmdldt.begspn, cmdl.sp, t - 1, d);
      fline l;
      l.i0(static_cast<long long>(d(1)) * 100 + d(2)).ch(tab);
      for (i32 k = 1; k <= 3; ++k) {
        if (!c.ltst[k - 1]) continue;
        ftext<64> b = ftext<64>::blanks();
        i32 pos = 1;
        dtoc(w.tstpt(k, t) != 0 ? w.ttst(t, k) : 0.0, b, pos);
        l.a(b.c, pos - 1);
        if (k < 3) l.ch(tab);
      }
      for (i32 u : us)
        if (u > 0) uput(u, l);
    }
    for (i32 u : us)
      if (u > 0) fclose(u);
  }
  if (c.soit) svolit(true, 0, "", "", 0, 0.0, 0.0, 0.0, true, false);
  if (c.ldiag) {
    fline v;
    v.i(5, c.nadd);
    dgnkey("addoutlier", v.c_str());
    v.clear().i(5, c.ndel);
    dgnkey("deloutlier", v.c_str());
    v.clear().f(15, 7, almost);
    dgnkey("almost", v.c_str());
    v.clear().i0(w.nalmst);
    dgnkey("nalmostout", v.c_str());
    for (i32 i = 1; i <= w.nalmst; ++i) {
      const ftext<80>& e = w.calmst(i);
      const i32 n = e.used();
      i32 colon = 0;
      while (colon < n && e.c[colon] != ':') ++colon;
      fline k;
      k.a("almostoutlier$").a(e.c, colon);
      fline r;
      if (colon + 2 < n) r.a(e.c + colon + 2, n - colon - 2);
      dgnkey(k.c_str(), r.c_str());
    }
  }
}

}  // namespace

otlreq otlmdl() {
  otlreq q;
  q.ltstao = armalg.ltstao;
  q.ltstls = armalg.ltstls;
  q.ltsttc = armalg.ltsttc;
  q.laddon = armalg.laddon;
  q.otlcv = &armadp.otlcv;
  q.almost = armadp.almost;
  q.bgotl = armain.bgotl;
  q.endotl = armain.endotl;
  q.lestim = armalg.lestim;
  q.mxiter = armain.mxiter;
  q.mxnlit = armain.mxnlit;
  return q;
}

namespace {

// The state of the call from its request: the tables printed and the types
// tested; false when no type is tested.
bool otlbeg(const otlreq& q, octx& c) {
  if (q.otlcv == nullptr || q.na == nullptr || q.nefobs == nullptr || q.laicer == nullptr ||
      q.lfcerr == nullptr)
    interr("outlier search without its result fields");
  const bool ltstao = q.ltstao, ltstls = q.ltstls, ltsttc = q.ltsttc;
  const otlxrh* xrh = q.xrh;
  if (q.lxrg && (xrh == nullptr || xrh->res == nullptr || xrh->irr == nullptr ||
                 xrh->refit == nullptr || xrh->report == nullptr || xrh->drop == nullptr))
    interr("outlier search of the irregular regression without its refit");
  c.ltst[0] = ltstao;
  c.ltst[1] = ltstls;
  c.ltst[2] = ltsttc;
  c.laddon = q.laddon;
  c.lxrg = q.lxrg;
  c.lestim = q.lestim;
  c.mxiter = q.mxiter;
  c.mxnlit = q.mxnlit;
  c.a = q.a;
  c.na = q.na;
  c.nefobs = q.nefobs;
  c.laicer = q.laicer;
  c.trnsrs = q.trnsrs;
  c.lotsmp = q.lotsmp;
  c.lfcerr = q.lfcerr;
  c.xrgcd = q.xrgcd;
  c.xrh = xrh;
  c.otscd = q.otscd;
  c.cv = q.otlcv;
  c.ldiag = q.ldiag;
  // 1. The tables.
  const bool hid = hiddn.lhiddn;
  c.lots = prton(q.otscd) && !hid;
  c.loit = prton(q.oitcd) && !hid;
  c.lfts = prton(q.ftscd) && !hid;
  c.lxrt = prton(q.xrgcd) && !hid;
  c.soit = savon(q.oitcd);
  if (q.oitcd > 0) getmrk(q.oitcd, false, c.oitkey, c.noitky);
  // 2. The types.
  c.ntst = (ltstao ? 1 : 0) + (ltstls ? 1 : 0) + (ltsttc ? 1 : 0);
  c.tset = (ltstao ? 1 : 0) + (ltstls ? 2 : 0) + (ltsttc ? 4 : 0);
  return c.ntst != 0;
}

// The dates tested: the outlier span, less the span ends where a type
// cannot be told from another.
void otldts(octx& c, const otlreq& q) {
  auto& w = otlwkw();
  const bool ltstao = q.ltstao, ltstls = q.ltstls, ltsttc = q.ltsttc;
  const i32 sp = cmdl.sp;
  c.n = cmdldt.nspobs;
  for (i32 t = 1; t <= c.n; ++t)
    for (i32 k = 1; k <= 3; ++k) w.tstpt(k, t) = 0;
  i32 k0 = 0, k1 = 0;
  dfdate(q.bgotl, cmdldt.begspn, sp, k0);
  dfdate(q.endotl, cmdldt.begspn, sp, k1);
  c.d0 = k0 + 1 < 1 ? 1 : k0 + 1;
  c.d1 = k1 + 1 > c.n ? c.n : k1 + 1;
  for (i32 t = c.d0; t <= c.d1; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (c.ltst[k - 1]) w.tstpt(k, t) = 1;
  // The span ends.
  if (ltstls && c.n >= 1) {
    w.tstpt(2, 1) = 0;
    if (ltstao) {
      if (c.n >= 2) w.tstpt(2, 2) = 0;
      w.tstpt(2, c.n) = 0;
    }
  }
  if (ltsttc && ltstao && c.n >= 1) w.tstpt(3, c.n) = 0;
}

// The outliers already in the model, and the rows the irregular regression
// excludes, taken out of the dates tested.
void otlhav(octx& c) {
  auto& w = otlwkw();
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    ftext<pcolwk> t;
    i32 n = 0;
    const i32 ty = cmdl.coltyp(i);
    if (ty != 13 && ty != 14 && ty != 39 && ty != 28 && ty != 16 && ty != 17 && ty != 40)
      continue;
    coltl(i, t, n);
    blkotl(ty, t.c, n, c.lxrg, *c.laicer, c.n);
  }
  if (cmdl.regfxs > 1) {
    for (i32 i = 1; i <= fxreg.fxncol; ++i) {
      const i32 ty = fxreg.fxtyp(i);
      if (ty != 13 && ty != 14 && ty != 39 && ty != 28 && ty != 16 && ty != 17 && ty != 40)
        continue;
      char t[pcolwk];
      i32 n = 0;
      getstr(fxreg.fxctxt, fxreg.fxgrp, fxreg.fxncol, i, t, pcolwk, n);
      i32 kt = 0, q1 = 0, q2 = 0;
      rdname(t, n, kt, q1, q2);
      auto clr = [&](i32 k) {
        if (q1 >= 1 && q1 <= c.n) w.tstpt(k, q1) = 0;
      };
      if (kt == OTAO || kt == OTMV) clr(1);
      if (kt == OTMV || kt == OTLS) clr(2);
      if (kt == OTMV || kt == OTTC) clr(3);
    }
  }
  // An observation the irregular regression excludes as extreme is no row of
  // its fit: an outlier there would be a column of zeros.
  if (c.lxrg && xclude.nxcl > 0)
    for (i32 t = 1; t <= c.n; ++t)
      if (xclude.lxcl(t))
        for (i32 k = 1; k <= 3; ++k) w.tstpt(k, t) = 0;
}

// How the forward passes ended.
enum class fwend { stop, none, some };

// The forward passes, each followed by a re-estimation while it adds
// outliers to the `before` found before the first.
fwend otlfwd(octx& c, i32& g1, i32 before) {
  for (;;) {
    fwpass(c, c.a, *c.na);
    const i32 nc = otlcols(g1);
    if (nc < 1) {
      cmdl.natotl = 0;
      return fwend::none;
    }
    cmdl.natotl = nc;
    if (nc <= before) return fwend::some;
    i32 ncold = cmdl.ncxy - (nc - before);
    coladd(g1 + before, g1 + nc - 1, armaxy.nrxy, pcxy, cmdldt.xy.view(), ncold);
    i32 last = g1 + nc - 1;
    addotl(armaxy.bgrxy, armaxy.nrxy, 0, g1, last);
    if (!reest(c, true)) return fwend::stop;
    before = otlcols(g1);
    cmdl.natotl = before;
  }
}

// After outliers were found: the backward deletion, and whether the almost
// scan runs; false when the search must stop.
bool otlbck(octx& c, i32& g1, bool hid, bool& scan) {
  if (!bkdel(c)) return false;
  if (otlcols(g1) < 1) cmdl.natotl = 0;
  const farr<double, 1, 3>& otlcv = *c.cv;
  bool allhi = true, low = false;
  for (i32 k = 1; k <= 3; ++k) {
    if (!(c.lowcv(k) > otlcv(k))) allhi = false;
    if (c.ltst[k - 1] && c.lowcv(k) < 2.8) low = true;
  }
  scan = !(allhi || *c.laicer || hid || c.lxrg || (hiddn.lnoprt && !c.lots && !c.loit) || low);
  return true;
}

// The almost scan: one pass at the lowered critical values that adds
// nothing and lists the candidates above them.
void otlalm(octx& c) {
  auto& w = otlwkw();
  farr<double, 1, 3>& otlcv = *c.cv;
  c.oldcvl = otlcv;
  c.cvsav = true;
  otlcv = c.lowcv;
  w.nalmst = 0;
  c.lalm = true;
  fwpass(c, c.a, *c.na);
  if (c.almhdr && !hiddn.lhiddn && !hiddn.lnoprt) {
    dashes(c);
    blank();
    blank();
    if (rote.lacces) {
      fline k;
      k.a(c.oitkey.c, c.noitky).a(".almost");
      insacd(units.unout, k.b, false, k.n);
    }
  }
  otlcv = c.oldcvl;
  c.lalm = false;
}

}  // namespace

void idotlr(const otlreq& q) {
  auto& w = otlwkw();
  octx c;
  const bool hid = hiddn.lhiddn;
  if (!otlbeg(q, c)) return;
  // The outliers before the first pass.
  i32 g1 = 0;
  const i32 before = otlcols(g1);
  // The lowered critical values.
  for (i32 k = 1; k <= 3; ++k) c.lowcv(k) = c.ltst[k - 1] ? (*q.otlcv)(k) - q.almost : dnotst;
  otldts(c, q);
  otlhav(c);
  c.regfx0 = cmdl.regfxs;
  w.nalmst = 0;
  w.nalmal = 0;
  const bool mk = rote.lacces && c.loit;
  if (mk) insmrk(units.unout, q.oitcd, true, false);
  const fwend e = otlfwd(c, g1, before);
  bool scan = false;
  if (e == fwend::stop) {
    if (mk) insmrk(units.unout, q.oitcd, false, false);
    return;
  }
  if (e == fwend::none) {
    scan = !*c.laicer && !hid && !c.lxrg;
  } else if (!otlbck(c, g1, hid, scan)) {
    if (mk) insmrk(units.unout, q.oitcd, false, false);
    return;
  }
  if (mk) insmrk(units.unout, q.oitcd, false, false);
  if (scan) otlalm(c);
  otlend(c, q.lgraf, q.ftscd, q.almost);
}

void amidot(fvec<double> trnsrs, i32& frstry, i32& nefobs, fvec<double> a, i32& na, bool,
            bool& lfcerr) {
  bool ltol = true;
  otlreq q = otlmdl();
  q.a = a;
  q.na = &na;
  q.nefobs = &nefobs;
  q.laicer = &ltol;
  q.trnsrs = trnsrs;
  q.lotsmp = armalg.lotsmp;
  q.lfcerr = &lfcerr;
  q.otscd = tc_automdl_aot;
  q.oitcd = tc_automdl_aoi;
  q.ftscd = tc_automdl_afo;
  q.ldiag = hiddn.idgnlv > 0 && hiddn.issap < 2 && hiddn.irev < 4;
  idotlr(q);
  if (!cmdldt.lconv) {
    if (ctbllg.prttab(tc_automdl_aoi)) {
      out("        Rerun program trying one of the following:");
      out("          (1) Allow more iterations (set a larger value of maxiter).");
      out("          (2) Lower one of the values of maxorder.        See Section 5 of the "
           "Tavisk Reference Manual for more");
      out(" discussion.");
    }
    if (ctbllg.prttab(tc_automdl_ach)) {
      blank();
      out("   No models have been selected due to errors in model estimation.");
    }
    autom.autmdl = ftext<132>::of("none");
    autom.nautmd = 4;
    abend();
  }
  if (!ltol) {
    writln("ERROR: A model estimation error has occurred during outlier identification",
           cstdio.unscr, units.unout, true);
    writln("       within the automatic model identification procedure; for more details,",
           cstdio.unscr, units.unout, false);
    fline l;
    l.a("       check the error file (").fn(cstdc.outfil.c, cstdc.outfil.used()).a(").");
    writln(l.b, cstdio.unscr, units.unout, false, l.n);
    abend();
  }
  regvar({trnsrs, fctcmn.nobsfc, armain.nfcxcl, fctcmn.nfcst, 0, true, armalg.leastm}, frstry);
}

}  // namespace tvka
