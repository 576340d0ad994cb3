// Table R 0, the summary of the history options in force, and the history
// keys of the diagnostics file.
#include "io/files.h"
#include "io/log.h"
#include "records/spec.h"
#include "stability/anlutl.h"
#include "stability/rev.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {


// Up to five 5-character integers a line after five blanks.
void ints(const i32* v, i32 n) {
  fline l;
  for (i32 i = 0; i < n; ++i) {
    // Every fifth value starts a new line, so the full line before it must go out first; at i = 0
    // there is nothing to write yet. With n = 7, five values go out when i reaches 5 and the other
    // two after the loop.
    if (i % 5 == 0) {
      if (i > 0) out(l);
      l.clear().x(5);
    }
    l.i(5, v[i]);
  }
  // Writes the last group, full or not; n = 0 prints nothing at all.
  if (n > 0) out(l);
}

// True when at least one estimate of the history is on; revhdr and svrvhd both return without
// output when it is false.
bool anyon() {
  return revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr || revlog.lrvtc ||
         revlog.lrvaic || revlog.lrvfct;
}

const char* perword(i32 nper) { return nper == 12 ? "month" : (nper == 4 ? "quarter" : "period"); }

// Appends a date in words to l: the year alone when nper is 1, else the ordinal of the period, its
// name and the year, such as "12th month,1999". The period must be at least 1, as it selects the
// suffix.
void spdat(fline& l, const idate& d, i32 nper) {
  if (nper == 1) {
    l.i(4, d(1));
    return;
  }
  static const char* const sfx[4] = {"st", "nd", "rd", "th"};
  const i32 p = d(2);
  // The last digit picks the suffix except for 11 to 13, which take "th": 21 gives 1 ("st"), while
  // 12 gives 4 ("th").
  const i32 s = (p % 10 >= 1 && p % 10 <= 3 && (p < 11 || p > 13)) ? p % 10 : 4;
  l.i(2, p).a(sfx[(p < 4 ? p : s) - 1]).a(" ").a(perword(nper)).a(",").i(4, d(1));
}

}  // namespace

void revhdr(bool lprt, bool l2lag, bool lany, bool lmdl, bool lmodel, i32 nper, const idate& endspn,
            i32 icmpst) {
  if (!lprt || !anyon()) return;
  blank();
  blank();
  fline l;
  l.a(rote.lacces ? " R0 " : " R 0").a("   Summary of options selected for revisions history analysis.");
  out(l);
  blank();
  out("  History analysis performed for the following:");
  out("  ---------------------------------------------");
  auto item = [](const char* s) {
    fline i;
    i.x(5).a("- ").a(s);
    out(i);
  };
  if (revlog.lrvsa) {
    // In composite state 5 the adjustment is named as direct, with the indirect one added only
    // when lrvind is positive.
    if (icmpst == 5)
      item(revcmn.lrvind > 0 ? "Direct and Indirect Seasonally Adjusted Series"
                             : "Direct Seasonally Adjusted Series");
    else
      item("Final Seasonally Adjusted Series");
  }
  if (revlog.lrvch) item("Changes in Final Seasonally Adjusted Series");
  if (revlog.lrvtr) item("Final Trend-Cycle Component");
  if (revlog.lrvtc) item("Changes in Final Trend Cycle Component");
  if (revlog.lrvaic) item("AIC");
  if (revlog.lrvfct) item("Forecast Errors");
  blank();
  // Explains a missing indirect history, so it needs the adjustment history on and lrvind exactly
  // 0; a negative lrvind prints neither this nor the indirect title above.
  if (icmpst == 5 && revlog.lrvsa && revcmn.lrvind == 0) {
    out("  History analysis was not performed on the Indirect Seasonally Adjusted Series ");
    out("  for one of the following reasons:");
    out("     - Identical starting dates not provided for the history analysis of all");
    out("       the components;");
    out("     - History analysis of seasonal adjustments not specified for all the");
    out("       components;");
    out("     - Starting date specified for total series doesn't match starting date for");
    out("       the component series;");
    out("     - Starting date not specified for total series.");
    blank();
    out("  Revise the input specification files for the components and total series");
    out("  accordingly and rerun the metafile to generate revisions history analysis for");
    out("  the indirect seasonally adjusted series.");
    blank();
  }
  // Shared by both lag lists below; each fills its first n cells again before printing just those,
  // so values left by the first list never show in the second.
  i32 v[5] = {};
  if (revtrg.nsalag > 0) {
    l.clear().a("  Lags from Concurrent Analyzed for ");
    // Without lrvsa the lags belong to the changes, with lrvsa alone to the series, and with lrvch
    // as well to both.
    l.a(!revlog.lrvsa ? "Changes in the Seasonally Adjusted Series:"
                      : (!revlog.lrvch ? "Seasonally Adjusted Series:"
                                       : "Seasonally Adjusted Series and Changes:"));
    out(l);
    // Capped at the five cells of v; salag counts from 1 and v from 0.
    const i32 n = revtrg.nsalag < 5 ? revtrg.nsalag : 5;
    for (i32 i = 0; i < n; ++i) v[i] = revtrg.salag(i + 1);
    ints(v, n);
    // The one-year and two-year lags get a line of their own after the list: 12 and 24 for monthly
    // data.
    if (l2lag) {
      const i32 w[2] = {nper, 2 * nper};
      ints(w, 2);
    }
  }
  if (revtrg.ntrlag > 0) {
    l.clear().a("  Lags from Concurrent Analyzed for ");
    l.a(!revlog.lrvtr ? "Changes in the Trend Cycle Component:"
                      : (!revlog.lrvtc ? "Trend-Cycle Component:" : "Trend-Cycle Component and Changes:"));
    out(l);
    const i32 n = revtrg.ntrlag < 5 ? revtrg.ntrlag : 5;
    for (i32 i = 0; i < n; ++i) v[i] = revtrg.trnlag(i + 1);
    ints(v, n);
  }
  // One blank line closes the two lists together, whether one or both were printed.
  if (revtrg.nsalag > 0 || revtrg.ntrlag > 0) blank();
  if (revlog.lrvfct && revcmn.nfstep > 0) {
    out("  Forecast Lags Analyzed for Forecast Error History Analysis:");
    i32 f[4] = {};
    // The same cap of four as in prfcrv, so the leads listed here are those its tables show.
    const i32 n = revcmn.nfstep < 4 ? revcmn.nfstep : 4;
    for (i32 i = 0; i < n; ++i) f[i] = revcmn.rfstep(i + 1);
    ints(f, n);
    blank();
  }
  l.clear().a("  Starting date for history analysis: ");
  dat(l, revcmn.rvbeg, nper);
  out(l);
  // Two ending dates are given only when both kinds of history are on and their ends differ in
  // year or period; otherwise the table end rvtbl is printed as the single ending date.
  if (lany && lmdl && (revcmn.rvtbl(1) != endspn(1) || revcmn.rvtbl(2) != endspn(2))) {
    l.clear().a("  Ending date for seasonal adjustment history analysis: ");
    dat(l, revcmn.rvtbl, nper);
    out(l);
    l.clear().a("  Ending date for regARIMA model history analysis: ");
    dat(l, endspn, nper);
    out(l);
  } else {
    l.clear().a("  Ending date for history analysis: ");
    dat(l, revcmn.rvtbl, nper);
    out(l);
  }
  blank();
  if (lany) {
    out(revlog.lrvcnc ? "  Seasonal Adjustment Revisions Computed Using Concurrent as Target."
                      : "  Seasonal Adjustment Revisions Computed Using Final as Target.");
    blank();
  }
  if (lmodel) {
    // Fixed coefficients end the model part here: starting values and held regressors are
    // described only when the model is estimated again.
    if (revlog.lrvfix) {
      out("  regARIMA coefficient estimates are fixed during the history analysis.");
    } else {
      out("  regARIMA coefficient estimates are estimated during the history analysis.");
      if (revlog.lrvrfr)
        out("  Starting values are reset to the values estimated for the full span of data.");
      if (revcmn.nrvfx > 0) {
        out("  The following regressors are held fixed during the history analysis:");
        static const char* const g[4] = {"Trading Day", "Holiday", "User-Defined", "Outlier"};
        fline f;
        f.x(5);
        for (i32 i = 1; i <= revcmn.nrvfx && i <= 4; ++i) {
          // Codes 1 to 4 select a name in g, and a code outside that range is passed over to keep
          // the index in bounds. Codes 1 and 4 print "Trading Day Outlier".
          const i32 c = revcmn.rvfxrg(i);
          if (c < 1 || c > 4) continue;
          if (i > 1) f.a(" ");
          f.a(g[c - 1]);
        }
        out(f);
      }
    }
  }
}

void svrvhd(const idate& endall, i32 nper, i32 irvsa) {
  if (!anyon()) return;
  dgnkey("history", "yes");
  // irvsa has three states: positive for done, 0 for not done and negative for failed.
  dgnkey("historysa", irvsa > 0 ? "yes" : (irvsa == 0 ? "no" : "failed"));
  fline l;
  if (revlog.lrvfct && revcmn.nfstep > 0) {
    l.clear().i(3, revcmn.nfstep);
    dgnkey("nfctlag", l.c_str());
  }
  // The count is also written when an adjustment estimate is on without lags, and is then 0; the
  // list key nsalags below appears only when there are lags to list.
  if (revtrg.nsalag > 0 || revlog.lrvsa || revlog.lrvch) {
    l.clear().i(3, revtrg.nsalag > 0 ? revtrg.nsalag : 0);
    dgnkey("nsalag", l.c_str());
  }
  if (revtrg.nsalag > 0) {
    l.clear();
    for (i32 i = 1; i <= revtrg.nsalag && i <= 5; ++i) l.i(3, revtrg.salag(i));
    dgnkey("nsalags", l.c_str());
  }
  // The same rule for the trend: with lrvtr on and no lags, ntrnlag is 0 and ntrnlags is left out.
  if (revtrg.ntrlag > 0 || revlog.lrvtr || revlog.lrvtc) {
    l.clear().i(3, revtrg.ntrlag > 0 ? revtrg.ntrlag : 0);
    dgnkey("ntrnlag", l.c_str());
  }
  if (revtrg.ntrlag > 0) {
    l.clear();
    for (i32 i = 1; i <= revtrg.ntrlag && i <= 5; ++i) l.i(3, revtrg.trnlag(i));
    dgnkey("ntrnlags", l.c_str());
  }
  // The span runs from the history's start to endall; a monthly one ends like "1st month,1990 to
  // 12th month,1999".
  l.clear();
  spdat(l, revcmn.rvbeg, nper);
  l.a(" to ");
  spdat(l, endall, nper);
  dgnkey("revspan", l.c_str());
  // The target concerns the adjustment and trend estimates only, so a history of just AIC or
  // forecasts writes no such key.
  if (revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr || revlog.lrvtc)
    dgnkey("historytarget", revlog.lrvcnc ? "concurrent" : "final");
}

void rvrghd(i32& iunit, i32 iout, bool lsav, bool lprt, i32 itbl) {
  if (lsav) {
    bool ok = true;
    opnfil(true, false, itbl, iunit, ok);
    // The check has to come before the heading lines, which need an open unit. The file stays open
    // on return for the caller's rows, and without lsav iunit is left as it was.
    if (!ok) abend();
    const char tab = cchars.ctab;
    fline l;
    l.a("date").ch(tab).a("action").ch(tab).a("regressors");
    uput(iunit, l);
    l.clear().a("----").ch(tab).a("------").ch(tab).a("----------");
    uput(iunit, l);
  }
  if (lprt) {
    // Opens the table's mark and leaves it open, since the rows are still to come; the matching
    // call with false belongs after them, as in fcrows.
    if (rote.lacces) insmrk(iout, itbl, true, false);
    if (rote.lpage) pgeject();
    ublank(iout);
    ublank(iout);
    uput(iout, " Actions on regARIMA outlier regressors from full data span");
    ublank(iout);
    uput(iout, "    Ending Date     Action         Outliers");
    uput(iout, "    -----------     ------         --------");
  }
}

}  // namespace tvka
