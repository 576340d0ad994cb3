// The sliding-spans driver, the set-up of each span run, the header table
// S 0 and the F-tests of the spans.
#include <cmath>

#include "adjust/driver.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/usrfix.h"
#include "stability/analyses.h"
#include "stability/anlutl.h"
#include "stability/ssmdl.h"
#include "stability/sspan.h"
#include "stability/sstext.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"
#include "xreg/xreg.h"

namespace tvka {

namespace {

// The Lunet Easter check of the spans, once before the first span runs
// (p1 the first span's first position, ns spans of len observations): the
// years of each Easter window from the first March of the first span to
// the end of each span; a span with an empty window switches the Lunet
// Easter adjustment off for every span, with the messages that say why.
void sseast(i32 p1, i32 ns, i32 len) {
  static const char* const win[4] = {
      "No years with Easter before April 1st in span ",
      "No years with Easter after April 16th in span ",
      "No years with Easter between April 2nd and April 8th in span ",
      "No years with Easter between April 8th and April 15th in span "};
  const i32 ny = sspcmn.ny;
  const i32 mf = (p1 - 1) % 12 + 1;
  const i32 fm = ((p1 - 1) / 12) * 12 + 3 + (mf <= 3 ? 0 : 12);
  bool first = true;
  for (i32 j = 1; j <= ns; ++j) {
    chkeas(fm, p1 + (j - 1) * ny + len - 1);
    for (i32 w = 1; w <= 4; ++w) {
      if (xyser.neasyr(w) != 0) continue;
      if (first) {
        first = false;
        errrec("", 0);
        errrec("     Easter adjustment cannot be performed during the sliding spans analysis.",
               "     Easter adjustment cannot be performed during the sliding spans analysis"
               " due to:");
        optxin.keastr = 0;
      }
      fline l;
      l.x(5).a(win[w - 1]).i(1, j).a(".");
      errfil("", 0);
      errfil(l.b, l.n, false);
    }
  }
  if (optxin.keastr == 0) {
    errrec("", 0);
    errrec("     Either choose a longer span for the sliding spans analysis or");
    errrec("     preadjust the series using Easter effects estimated from a");
    errrec("     regARIMA model.");
  }
}

// Prepares the run of span k of ns: its positions, dates, forecasts and
// model span, the irregular regression of the span, the records restored
// from the snapshot, the Lunet Easter adjustment of the spans and the
// outliers of the span.  kmsr0: optxin.kmsr as the main run left it.
void sslnta(i32 k, i32 ns, bool lmodel, bool ladj, i32 len, bool lotfx, const xrcopy& xrc,
            i32 kmsr0) {
  const i32 ny = sspcmn.ny;
  // 1. to 3. The span's positions, forecasts and dates; the model span is
  // the span.
  ssft.ispan = k;
  if (k > 1) cmdl.regfxs = 0;
  lzero.ipr0 = (k - 1) * ny - 1 + lzero.ispn0 + sspcmn.iper1 - fctcmn.nyrpad;
  spnown::enter_sliding_span(len, ny, sspcmn.iper1, ladj);
  optxin.iyrend = armaxy.endspn(1);
  lzero.iyr0 = cmdldt.begspn(1);
  // 4. The irregular regression over the span.
  ssxspn(lmodel, lotfx, xrc);
  // 5. A filter code kept in kmsr (5) goes back to the moving seasonality
  // ratio, the code kept for it.  The adjustment options mark msr with 6,
  // so this is only for a code left there by an earlier set-up.
  if (kmsr0 == 5) {
    optxin.kmsr = optxin.ksfilt;
    optxin.ksfilt = 6;
  }
  // 6. The model and options from the snapshot, the series over the span.
  bool lm = lmodel, la = ladj, l3 = hiddn.ixreg > 0;
  restor(lm, la, l3);
  missvl.missng = false;
  for (i32 t = foscmn.posfob; t <= foscmn.poslob && t <= nobsmx; ++t) {
    if (t < 1) continue;
    orisrs.orig(t) = inpt1.orimv(t);
    inpt1.ori(t) = inpt1.orimv(t);
  }
  // 7. Can the Lunet Easter adjustment be estimated in every span?  Each
  // span estimates its own (the first pass runs again).
  if (xyser.easok) {
    xyser.easok = false;
    if (optxin.keastr == 1) sseast(foscmn.posfob - (k - 1) * ny, ns, len);
  }
  if (optxin.keaston == 2) optxin.keaston = optxin.keastr;
  // 8. The outliers of the span.
  if (lmodel) ssotsp(lotfx);
}

// "  <what> of spans : " i5, 3x, and "(set by user)" or as many blanks.
void spnlin(const char* what, i32 v, bool given) {
  fline l;
  l.a("  ").a(what).a(" of spans : ").i(5, v).x(3);
  if (given)
    l.a("(set by user)");
  else
    l.x(13);
  out(l);
}

void twolin(const char* a, const char* b, i32 va, i32 vb) {
  fline l;
  l.a(a).i(5, va);
  out(l);
  l.clear().a(b).i(5, vb);
  out(l);
}

// The note of composite consistency code c (-6 .. -1), with the number of
// components ncmp and the number that ran spans nss; the lines go to the
// main output and the error file.
void cmpnot(i32 c, i32 ncmp, i32 nss) {
  static const char* const tail[] = {
      "",
      "       Sliding spans analysis of the indirect seasonal adjustments will not"};
  static const char* const lenlst[] = {
      "       be produced.  Use the length argument of the slidingspans spec ",
      "       to ensure the same span length is used for sliding spans analysis ",
      "       of the direct seasonal adjustment and the component adjustments."};
  fline ls[12];
  i32 n = 0;
  auto add = [&](const char* t) { ls[n++].a(t); };
  add("");
  switch (c) {
    case -6:
      add(" NOTE: A different number of sliding spans was specified for the");
      add("       sliding spans analysis of the direct seasonal adjustment of the");
      add("       composite than was used for the component seasonal adjustments.");
      for (const char* t : tail) add(t);
      for (const char* t : lenlst) add(t);
      break;
    case -5:
      add(" NOTE: A different span length was specified for the sliding spans analysis");
      add("       of the direct seasonal adjustment of the composite than was used for");
      add("       the component seasonal adjustments.");
      for (const char* t : tail) add(t);
      for (const char* t : lenlst) add(t);
      break;
    case -4:
    case -3:
      ls[n++].a(" NOTE: Composite seasonal adjustment performed with ").i(3, ncmp).a(" components, ");
      add("       but the indirect seasonal adjustment for the sliding spans");
      if (c == -4)
        ls[n++].a("       was updated for only ").i(3, nss).a(" components.");
      else
        add("       was updated for none of the components.");
      for (const char* t : tail) add(t);
      if (c == -4) {
        add("       be produced.  Check for errors in the sliding spans analysis of the");
        add("       components, and ensure that a slidingspans spec is present in the");
      } else {
        add("       be produced.  Ensure that a slidingspans spec is present in the");
      }
      add("       spec files of all the components.");
      break;
    case -2:
      add(" NOTE: The number of sliding spans used for the sliding spans analysis ");
      add("       has changed for one of the components in the composite seasonal adjustment.");
      for (const char* t : tail) add(t);
      add("       be produced.  Check the numspan argument of the slidingspans spec ");
      add("       to ensure the same number of sliding spans is specified for each ");
      add("       of the component spec files.");
      break;
    case -1:
      add(" NOTE: Different span lengths were used for the sliding spans analysis ");
      add("       of the component seasonal adjustments.");
      for (const char* t : tail) add(t);
      add("       be produced.  Use the length argument of the slidingspans spec ");
      add("       to ensure an appropriate span length is specified for each ");
      add("       of the component spec files.");
      break;
    default: return;
  }
  if (rote.lacces) insacd(units.unout, "zero", true);
  for (i32 k = 0; k < n; ++k) out(ls[k]);
  if (rote.lacces) insacd(units.unout, "zero", false);
  for (i32 k = 0; k < n; ++k) errfil(ls[k].b, ls[k].n, k == 0);
}

// The span arrays of four groups of the span results, in the order the
// comparison takes them: seasonal factors, adjusted series, trading-day
// factors, implied adjustment factors.
void ssgrp(ssarr& sf, ssarr& sa, ssarr& td, ssarr& ia, i32 gsf, i32 gsa, i32 gtd, i32 gia) {
  for (i32 r = 1; r <= ssnrow; ++r)
    for (i32 s = 1; s <= 4; ++s) {
      sf(r, s) = sser.x(r, 4 * (gsf - 1) + s);
      sa(r, s) = sser.x(r, 4 * (gsa - 1) + s);
      td(r, s) = sser.x(r, 4 * (gtd - 1) + s);
      ia(r, s) = sser.x(r, 4 * (gia - 1) + s);
    }
}

}  // namespace

double ssm7(double fs, double fm) {
  double t1 = 9.0, t2 = 9.0;
  if (fs > 0.0) {
    t1 = 7.0 / fs;
    t2 = 3.0 * fm / fs;
    if (t1 > 9.0) t1 = 9.0;
    if (t2 > 9.0) t2 = 9.0;
  }
  return std::sqrt((t1 + t2) / 2.0);
}

void ssphdr(i32 icmpst, i32 ns, i32 len, bool yyd, bool yyi, bool lnum, bool llen) {
  const i32 ny = sspcmn.ny;
  if (ctbllg.savtab(tc_slidingspans_hdr)) {
    dgnkey("sspans", "yes");
    fline l;
    l.i(5, ns).i(5, len).i(5, sspcmn.iper1).i(5, sspcmn.iyr1);
    dgnkey("ssa", l.c_str());
    l.clear();
    for (i32 v = 1; v <= 5; ++v) l.f(7, 2, sspcmn.cut(v, 1));
    dgnkey("sscut", l.c_str());
    dgnkey("sstd", sspcmn.itdss == 1 ? "yes" : "no");
    dgnkey("ssdiff", ssplog.ssdiff ? "yes" : "no");
  }
  if (!ctbllg.prttab(tc_slidingspans_hdr)) return;
  if (rote.lacces) insmrk(units.unout, tc_slidingspans_hdr, true, false);
  blank();
  blank();
  out(icmpst == 5 ? "  Sliding spans analysis: Direct seasonal adjustment"
                  : "  Sliding spans analysis ");
  blank();
  blank();
  out("  S 0.   Summary of options selected for this run");
  blank();
  blank();
  spnlin("Number", ns, lnum);
  spnlin("Length", len, llen);
  const bool mon = ny == 12;
  twolin(mon ? "  Month of first observation in first span : "
             : "  Quarter of first observation in first span : ",
         mon ? "  Year  of first observation in first span : "
             : "  Year    of first observation in first span : ",
         sspcmn.iper1, sspcmn.iyr1);
  if (sspcmn.ic > sspcmn.iper1 + ny)
    twolin(mon ? "  Month of first observation used in sliding spans comparison : "
               : "  Quarter of first observation used in sliding spans comparison : ",
           mon ? "  Year  of first observation used in sliding spans comparison : "
               : "  Year    of first observation used in sliding spans comparison : ",
           sspcmn.icdat(2), sspcmn.icdat(1));
  {
    fline l;
    l.a("  Name of series being adjusted : ").a(rote.srsnam.c, 8);
    out(l);
  }
  if (sspcmn.itdss == 1) out("  Trading day factors analyzed");
  if ((sspcmn.itdss == 1 || sspcmn.iholss == 1 || optxin.kmode == mdadd) && frccmn.kfrc > 0)
    out("  Seasonally adjusted series with revised yearly totals used in this analysis.");
  if (yyd || yyi) {
    fline l;
    l.a("  Year-to-year changes analyzed");
    if (yyd && yyi)
      l.a(" for direct and indirect seasonal adjustments.");
    else if (yyd)
      l.a(icmpst >= 5 ? " for direct seasonal adjustments only." : ".");
    else
      l.a(" for indirect seasonal adjustments only.");
    out(l);
  }
  if (sspinp.ssfix == 1) {
    out("  regARIMA model coefficients held fixed during sliding spans analysis.");
  } else if (sspinp.nssfxx > 0) {
    out("  Regressors held fixed during sliding spans analysis:");
    static const char* const nm[4] = {"Trading Day", "Holiday", "User-defined regressors",
                                      "Outliers"};
    for (i32 k = 1; k <= sspinp.nssfxx && k <= 4; ++k) {
      const i32 c = sspinp.ssfxxr(k);
      if (c < 1 || c > 4) continue;
      fline l;
      l.a("    -  ").a(nm[c - 1]);
      out(l);
    }
  }
  if (ns < 4) {
    blank();
    fline l;
    l.a(" WARNING: ").a(lnum ? "By choice of the user" : "Due to the series length")
        .a(", fewer than four spans have been used");
    out(l);
    out("          to compile the measures generated below.");
    blank();
    out("          In this situation, the threshold values used to determine");
    out("          adjustability (15%, 25%, 40%) which appear with the summary");
    out("          tables should be lowered.");
  }
  const i32 td = sspcmn.itdss, hol = sspcmn.iholss;
  if (td == -1 && hol != 1) {
    static const char* const t[] = {
        " NOTE: Since the trading day coefficients are fixed in the sliding spans",
        "       analysis, the trading day statistics of the sliding spans analysis",
        "       are not printed.",
        "",
        "       In addition, the spans statistics for the seasonally adjusted",
        "       series have the same values as the corresponding statistics",
        "       for the seasonal factors.  In this case, the statistics for the",
        "       seasonally adjusted series are not printed.",
        ""};
    outerr("", 0);
    for (const char* s : t) outerr(s, -1, false);
  } else if (hol == -1 && td != 1) {
    static const char* const t[] = {
        " NOTE: Since the holiday coefficients are fixed in the sliding spans analysis,",
        "       the spans statistics for the seasonally adjusted series have",
        "       the same values as the corresponding statistics for the seasonal",
        "       factors.  In this case, the statistics for the seasonally adjusted",
        "       series are not printed.",
        ""};
    outerr("", 0);
    for (const char* s : t) outerr(s, -1, false);
  }
  if (td == -2 || hol == -2) {
    blank();
    fline l;
    l.a(" ERROR: Length of sliding span is too short for ")
        .a(td == -2 && hol == -2 ? "trading day and holiday" : (td == -2 ? "trading day" : "holiday"))
        .a(" estimation.");
    out(l);
    out("        At least five years of data are needed.");
  }
  if (rote.lacces) insmrk(units.unout, tc_slidingspans_hdr, false, false);
}

void ssftst(i32 ns, bool lprt, bool lsav) {
  static const char* const idc[3] = {"yes", "???", " no"};
  auto code = [](i32 k) {
    const i32 c = ssft.idspan(k);
    return idc[c < 0 || c > 2 ? 2 : c];
  };
  if (lprt) {
    blank();
    blank();
    out("     Summary of tests for stable and moving seasonality from table D8 for each span");
    blank();
    fline l;
    l.x(28);
    for (i32 k = 1; k <= ns; ++k) l.x(7).a("Span ").i(1, k);
    out(l);
    auto row = [ns](const char* name, i32 gap, const farr<double, 1, 4>* f, bool m7) {
      fline r;
      r.x(5).a(name).x(gap);
      for (i32 k = 1; k <= ns; ++k) {
        const double v = m7 ? ssm7(ssft.fsspan(k), ssft.fmspan(k)) : (*f)(k);
        r.x(2).f(8, 2, v).x(3);
      }
      uput(units.unout, r);
    };
    row("Stable seasonality  ", 6, &ssft.fsspan, false);
    blank();
    row("Moving seasonality  ", 6, &ssft.fmspan, false);
    blank();
    row("m7", 24, nullptr, true);
    blank();
    l.clear().x(5).a("Identifiable seasonality?");
    for (i32 k = 1; k <= ns; ++k) l.x(8).a(code(k)).x(2);
    out(l);
    blank();
    blank();
    out("          yes = Identifiable seasonality probably present");
    out("          ??? = Identifiable seasonality probably not present");
    out("           no = Identifiable seasonality not present");
    blank();
    blank();
  }
  if (lsav) {
    auto key = [ns](const char* k, const farr<double, 1, 4>* f, bool m7) {
      fline l;
      for (i32 s = 1; s <= ns; ++s)
        l.x(3).fk(8, 2, m7 ? ssm7(ssft.fsspan(s), ssft.fmspan(s)) : (*f)(s));
      dgnkey(k, l.c_str() + 1);
    };
    key("ssfstab", &ssft.fsspan, false);
    key("ssfmov", &ssft.fmspan, false);
    key("ssm7", nullptr, true);
    fline l;
    for (i32 s = 1; s <= ns; ++s) l.x(8).a(code(s));
    dgnkey("ssident", l.c_str() + 1);
  }
}

namespace {

// The working state of the sliding spans' driver: its arguments, the
// options the user gave, the spans and the scratch areas of the runs.
struct ssdrvs : anlarg {
  bool lnum = false, llen = false, lotfx = false;
  bool diffon = false, difion = false;  // the differences were on before the runs
  i32 ns = 0, len = 0;                  // the spans and their length
  usrnam* held = nullptr;               // the user regressors held fixed in some span
  farr<bool, 1, ncolmx>* bfx = nullptr; // the fixed flags a span starts from
  xrcopy* xrc = nullptr;                // the irregular-regression model of the set-up
};

// The spans (a composite takes its components' unless it sets its own)
// and the model of the spans; false when the analysis is not made.
bool sdsetu(ssdrvs& w) {
  // The components' spans are kept for the composite unless the
  // components are not aggregated in this invocation.
  const bool lbook = !w.lcomp;
  // What the user gave, for the header: spans taken over from the
  // components are not the user's.
  const bool lnum0 = sspinp.nspan > 0, llen0 = sspinp.lenss > 0;
  if (w.icmpst == 5 && lbook && sspinp.nspan <= 0 && sspinp.lenss <= 0 && sspcmn.nscmp > 0 &&
      sspcmn.lencmp > 0) {
    sspinp.nspan = sspcmn.nscmp;
    sspinp.lenss = sspcmn.lencmp;
  }
  if (!setssp(w.lfilt, w.lmodel, w.lnum, w.llen, w.lotfx) || hiddn.issap == 0) {
    spnown::refuse_sliding_spans();
    return false;
  }
  w.lnum = lnum0;
  w.llen = llen0;
  w.diffon = ssplog.ssdiff;
  w.difion = ssplog.ssdifi;
  w.ns = sspinp.nspan;
  w.len = sspinp.lenss;
  return true;
}

// The span runs print and save only the analysis' own tables; a
// composite checks that the spans of its components are its own.
void sdquie(const ssdrvs& w) {
  for (i32 c = 1; c <= ntblcd; ++c) {
    if (c >= tc_history_hdr && c <= tc_slidingspans_tds) continue;
    if (sspinp.sstrns) {
      ctbllg.prttab(c) = false;
      ctbllg.savtab(c) = false;
    } else if (c != 60 && c != 190 && c != 191) {
      ctbllg.savtab(c) = false;
    }
  }
  if (sspinp.sstrns) spnown::hide_output(true);
  for (i32 k = 1; k <= 40 && k <= nsvlcd; ++k) csvllg.svltab(k) = false;
  if (w.icmpst != 5) return;
  i32& c = sspcmn.icmpss;
  if (w.lcomp)
    c = 0;
  else if (c == notset)
    c = -3;
  else if (c > 0) {
    if (sspcmn.ncmpss < w.ncmp)
      c = -4;
    else if (w.len != sspcmn.lencmp)
      c = -5;
    else if (w.ns != sspcmn.nscmp)
      c = -6;
  }
}

// The run of span k: its set-up, the user regressors that are zero over
// it held fixed (in the irregular regression, whose store every span
// starts from again, and in the regARIMA model), the run, and the flags of
// the main run back for the next span.
void sdspan(ssdrvs& w, i32 k, bool& lcopy, i32 kmsr0) {
  lntint();
  sslnta(k, w.ns, w.lmodel, w.ladj, w.len, w.lotfx, *w.xrc, kmsr0);
  bool lheldx = false;
  ssxusr(lheldx, *w.held);
  bool lheld = false;
  const i32 regfx0 = cmdl.regfxs;
  const bool lusr0 = cmdl.lusrrg;
  if (w.lmodel && usrreg.nusr > 0) {
    *w.bfx = cmdl.colfix;
    chusrg(lheld, *w.held);
    if (lheld) {
      // The stage takes fixed user regressors out of the model while it
      // estimates, and puts them back from the backup only when the
      // model says some are fixed.
      cmdl.lusrrg = true;
      bakusr(usrcur(), mdlcur(), 0, !lcopy);
      lcopy = true;
      bool lm1 = true, la1 = false, l31 = false;
      ssprep(lm1, la1, l31);
    }
  }
  if (hiddn.ixreg == 3) spnown::xreg_mode(true);
  if (sspinp.ssfix == 2) {
    for (i32 j = 1; j <= parima; ++j)
      if (!cmdl.oprfix(j)) cmdldt.oprcof(j) = dnotst;
    if (cmdl.regfxs == 0)
      for (i32 j = 1; j <= ncolmx; ++j) cmdldt.b(j) = dnotst;
    if (clntrg.xnreg > 0 && clntrg.xmisc(2) == 0)
      for (i32 j = 1; j <= ncolmx; ++j) clntrg.xbsav(j) = dnotst;
  }
  bool lm = w.lmodel;
  bool la = w.ladj;
  lntari(lm, la, w.lcomp, hiddn.idgnlv, w.lgraf);
  // The stage has reported the iteration limit of a span's estimation.
  if (cmdldt.ierr == PMXITR) abend();
  cmdldt.ierr = 0;
  if (w.lmodel) ssotrm();
  if (lheld) {
    bool lm1 = true, la1 = false, l31 = false;
    restor(lm1, la1, l31);
    cmdl.colfix = *w.bfx;
    cmdl.regfxs = regfx0;
    cmdl.lusrrg = lusr0;
    bakusr(usrcur(), mdlcur(), 0, false);
    ssprep(lm1, la1, l31);
  }
}

// The span runs.  The components' indirect sums (groups 1 to 3) carry
// over from the components' runs; a composite fills groups 1 and 2.
void sdruns(ssdrvs& w) {
  hiddn.lsthdr = notset;
  for (i32 r = 1; r <= ssnrow; ++r)
    for (i32 c = w.icmpst == 5 ? 1 : 13; c <= 28; ++c)
      if (c <= 8 || c > 12) sser.x(r, c) = -999.0;
  spnown::enter_sliding_spans();
  *w.held = usrnam{};
  // Every span starts from the irregular-regression model as the set-up
  // left it, as it starts from the model snapshot.
  if (hiddn.ixreg > 0) xrsave(*w.xrc);
  bool lcopy = false;  // the user regressors' values are in the backup
  const i32 kmsr0 = optxin.kmsr;
  for (i32 k = 1; k <= w.ns; ++k) sdspan(w, k, lcopy, kmsr0);
}

// The NOTEs of a span with a non-positive adjusted value and of the user
// regressors held fixed in some span.
void sdnote(const ssdrvs& w) {
  if (!w.diffon && ssplog.ssdiff) {
    static const char* const t[] = {sstxt::nonpos1, "      less than or equal to zero.",
                                    "      The sliding spans analysis will be calculated from the maximum ",
                                    sstxt::nonpos4, "      the implied adjustment factors."};
    errhdr();
    for (const char* s : t) {
      fline l;
      l.a(" ").a(s);
      outerr(l.b, l.n, false);
    }
  }
  usrnam& held = *w.held;
  if (held.n > 0) {
    errhdr();
    fline l;
    outerr(l.b, l.n, false);
    l.a(" NOTE: The user defined regressors listed below were held fixed");
    outerr(l.b, l.n, false);
    l.clear().a("       for at least one span during the sliding spans analysis:");
    outerr(l.b, l.n, false);
    for (i32 k = 1; k <= held.n; ++k) {
      char nm[nusrch];
      i32 nl = 0;
      getstr(held.txt, held.ptr, held.n, k, nm, nusrch, nl);
      l.clear().x(4).a(nm, nl);
      outerr(l.b, l.n, false);
    }
  }
}

// The header S 0 and the F-tests.
void sdhead(const ssdrvs& w) {
  const bool trnd = optxin.kadtyp == attrnd && sspcmn.itdss != 1 && sspcmn.iholss != 1;
  if (optxin.kadtyp == atsumm || trnd) return;
  bool yyd = false, yyi = false;
  yyd = ctbllg.prttab(tc_slidingspans_pcy) || ctbllg.prttab(tc_slidingspans_suy);
  if (w.icmpst == 5) yyi = ctbllg.prttab(tc_slidingspans_piy) || ctbllg.prttab(tc_slidingspans_siy);
  if ((ctbllg.prttab(tc_slidingspans_hdr) || ctbllg.prttab(tc_slidingspans_ssf)) && rote.lpage) pgeject();
  if (ctbllg.prttab(tc_slidingspans_hdr) || ctbllg.savtab(tc_slidingspans_hdr))
    ssphdr(w.icmpst, w.ns, w.len, yyd, yyi, w.lnum, w.llen);
  if (ctbllg.prttab(tc_slidingspans_ssf) || ctbllg.savtab(tc_slidingspans_ssf)) {
    if (rote.lacces && ctbllg.prttab(tc_slidingspans_ssf)) insmrk(units.unout, tc_slidingspans_ssf, true, false);
    ssftst(w.ns, ctbllg.prttab(tc_slidingspans_ssf), ctbllg.savtab(tc_slidingspans_ssf));
    if (rote.lacces && ctbllg.prttab(tc_slidingspans_ssf)) insmrk(units.unout, tc_slidingspans_ssf, false, false);
  }
}

// Whether a table of the year-to-year changes (percents, summary, spans)
// prints or is saved.
bool anyyy(i32 pct, i32 sum, i32 spn) {
  return ctbllg.prttab(pct) || ctbllg.savtab(pct) || ctbllg.prttab(sum) || ctbllg.savtab(sum) ||
         ctbllg.prttab(spn) || ctbllg.savtab(spn);
}

// The options of a comparison of the spans of the composite state icmpst.
ssapq ssopts(const ssdrvs& w, i32 icmpst, bool lyy, bool ldiff) {
  ssapq q;
  q.icmpst = icmpst;
  q.ns = w.ns;
  q.len = w.len;
  q.dgnlvl = hiddn.idgnlv;
  q.lyy = lyy;
  q.ldiff = ldiff;
  q.lgraf = w.lgraf;
  return q;
}

// The indirect analysis of a composite whose components ran the same
// spans, over the span arrays sf, sa, td, ia.
void sdindr(const ssdrvs& w, ssarr& sf, ssarr& sa, ssarr& td, ssarr& ia) {
  if (sspcmn.icmpss < 1) {
    dgnkey("indsspans", "no");
    cmpnot(sspcmn.icmpss, w.ncmp, sspcmn.ncmpss);
    return;
  }
  mq11.icmpst = 6;
  if (rote.lpage) pgeject();
  if (rote.lacces) insacd(units.unout, "h3", true);
  blank();
  blank();
  out("  Sliding spans analysis: Indirect seasonal adjustment");
  blank();
  if (rote.lacces) insacd(units.unout, "h3", false);
  dgnkey("indsspans", "yes");
  if (!w.difion && ssplog.ssdifi) {
    static const char* const t[] = {
        " NOTE: The indirect seasonal adjustment for at least one of the spans",
        "       was less than or equal to zero.",
        "       The sliding spans analysis will be calculated from the maximum",
        "       differences of the indirect seasonally adjusted series rather",
        "       than the implied adjustment factors."};
    errhdr();
    for (const char* l : t) outerr(l, -1, false);
  }
  const bool lyi = anyyy(tc_slidingspans_piy, tc_slidingspans_siy, tc_slidingspans_yis) || w.lgraf;
  ssgrp(sf, sa, td, ia, 1, 3, 7, 2);
  ssap(sf, sa, td, ia, ssopts(w, 6, lyi, ssplog.ssdifi));
  // the run goes on as the composite it is
  mq11.icmpst = w.icmpst;
}

// The direct analysis, and the indirect one of a composite.
void sdanal(const ssdrvs& w) {
  const bool lyy = anyyy(tc_slidingspans_pcy, tc_slidingspans_suy, tc_slidingspans_ycs) || w.lgraf;
  static ssarr sf, sa, td, ia;  // scratch of this call
  ssgrp(sf, sa, td, ia, 4, 5, 7, 6);
  ssap(sf, sa, td, ia, ssopts(w, w.icmpst, lyy, ssplog.ssdiff));
  if (w.icmpst == 5) sdindr(w, sf, sa, td, ia);
}

}  // namespace

void sspdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp) {
  static usrnam held;                // scratch of this call
  static farr<bool, 1, ncolmx> bfx;  // scratch of this call
  static xrcopy xrc;                 // scratch of this call
  ssdrvs w;
  static_cast<anlarg&>(w) = {lfilt, lmodel, ladj, lcomp, lgraf, icmpst, ncmp};
  w.held = &held;
  w.bfx = &bfx;
  w.xrc = &xrc;
  if (!sdsetu(w)) return;
  sdquie(w);
  sdruns(w);
  spnown::leave_sliding_spans();
  if (hiddn.lsthdr != notset) errhdr();
  sdnote(w);
  sdhead(w);
  sdanal(w);
  spnown::hide_output(false);
}

}  // namespace tvka
