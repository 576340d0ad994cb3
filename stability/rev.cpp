// The revision-history analysis: options and span ends, the driver of the
// span-end runs, the store of the estimates and the likelihood table R 7.
#include "stability/rev.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "adjust/driver.h"
#include "io/files.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/marks.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/effects.h"
#include "regarima/prlkhd.h"
#include "regarima/prterr.h"
#include "regarima/usrfix.h"
#include "stability/analyses.h"
#include "stability/anlutl.h"
#include "stability/rvotl.h"
#include "store/getrev.h"
#include "store/loadxr.h"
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

// The position of a date in the year-aligned arrays.
i32 posof(const idate& d, const idate& begspn, i32 nper, i32 posfob) {
  i32 k = 0;
  dfdate(d, begspn, nper, k);
  return k + posfob;
}

// A two-digit year gets the century of the two-digit years of the series
// data: 1900 + year, or with yr2000 2000 + year below 46.
void fixyr(idat& d) {
  if (d(1) > 0 && d(1) < 100) d(1) += (lntmsc.yr2000 && d(1) < 46) ? 2000 : 1900;
}


// The working data of one analysis.
struct rvwork_t {
  farr<double, 1, nrvmx> revaic{}, rvlkhd{};  // -999 where a fit gave none
  farr<i32, 1, nrvmx> vmsr{};  // the filter the ratio chose, 0 where none
  bool lexact = false;  // some span end was fitted by exact likelihood
};
rvwork_t rvw;

void offtab(i32 a, i32 b) {
  for (i32 c = a; c <= b; ++c) {
    ctbllg.prttab(c) = false;
    ctbllg.savtab(c) = false;
  }
}

bool anytab(i32 a, i32 b) {
  for (i32 c = a; c <= b; ++c)
    if (ctbllg.prttab(c) || ctbllg.savtab(c)) return true;
  return false;
}

bool anyest() {
  return revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvaic || revlog.lrvfct ||
         revlog.lrvtr || revlog.lrvtc;
}

void nomore(i32& irev, i32& irvsa, const char* l1) {
  wrnlin(l1);
  wrnlin("         of error(s) indicated above.");
  irev = 0;
  if (irvsa > 0) irvsa = -1;
  if (revcmn.lrvind > 0) revcmn.lrvind = 0;
}

void sortup(farr<i32, 1, 5>& v, i32 n) {
  for (i32 i = 2; i <= n && i <= 5; ++i)
    for (i32 j = i; j > 1 && v(j - 1) > v(j); --j) {
      const i32 t = v(j);
      v(j) = v(j - 1);
      v(j - 1) = t;
    }
}

void sortup4(farr<i32, 1, 4>& v, i32 n) {
  for (i32 i = 2; i <= n && i <= 4; ++i)
    for (i32 j = i; j > 1 && v(j - 1) > v(j); --j) {
      const i32 t = v(j);
      v(j) = v(j - 1);
      v(j - 1) = t;
    }
}

// Drops the lags not below s (sorted ascending), with the NOTE; counts the
// lags equal to the period and twice the period.
void droplg(farr<i32, 1, 5>& lag, i32& n, i32 s, i32 nper, bool given, const char* what,
            bool& l1y, bool& l2y) {
  sortup(lag, n);
  l1y = l2y = false;
  for (i32 i = n < 5 ? n : 5; i >= 1; --i) {
    if (lag(i) < s) {
      if (lag(i) == nper) l1y = true;
      if (lag(i) == 2 * nper) l2y = true;
      continue;
    }
    fline l;
    errfil("");
    l.a(" NOTE: Not enough data to perform a history analysis for ").a(what);
    errfil(l.c_str());
    l.clear().a("       at lag ").i(2, lag(i));
    if (given) {
      l.a(" starting in ");
      dat(l, revcmn.rvbeg, nper);
      l.a(".");
      errfil(l.c_str());
      errfil("");
    } else {
      l.a(" from default starting date.");
      errfil(l.c_str());
    }
    errfil("       See Section 7 of the Tavisk Reference Manual.");
    lag(i) = 0;
    --n;
  }
}

}  // namespace

void rvclr(bool lkeepi) {
  runtch.revdta = 1;
  revdta.sfcon.fill(miss);
  revdta.sfprj.fill(miss);
  revdta.sffin.fill(miss);
  revdta.sacon.fill(miss);
  revdta.sarev.fill(miss);
  revdta.chcon.fill(miss);
  revdta.chrev.fill(miss);
  revdta.fcrev.fill(miss);
  revdta.trcon.fill(miss);
  revdta.trrev.fill(miss);
  revdta.tccon.fill(miss);
  revdta.tcrev.fill(miss);
  if (!lkeepi) {
    revdta.iscon.fill(miss);
    revdta.isrev.fill(miss);
  }
}

void setrvp(const idate& begspn, i32 nper, i32 posfob, i32 poslob, bool lmodel) {
  revcmn.rvstrt = posof(revcmn.rvbeg, begspn, nper, posfob);
  revcmn.rvend = poslob;
  const i32 pt = posof(revcmn.rvtbl, begspn, nper, posfob);
  revcmn.rvtend = pt >= poslob ? poslob : pt + 1;
  revcmn.nrvtbl = revcmn.rvtend - revcmn.rvstrt;
  i32 mx = 0;
  for (i32 i = 1; i <= revtrg.nsalag && i <= 5; ++i)
    if (revtrg.salag(i) > mx) mx = revtrg.salag(i);
  for (i32 i = 1; i <= revtrg.ntrlag && i <= 5; ++i)
    if (revtrg.trnlag(i) > mx) mx = revtrg.trnlag(i);
  revcmn.rvfin = revcmn.rvtend + mx;
  if (revcmn.rvfin > revcmn.rvend) revcmn.rvfin = revcmn.rvend;
  revcmn.rvfrst = revcmn.rvstrt;
  revcmn.rvbg1 = revcmn.rvbeg;
  revcmn.rvfst2 = revcmn.rvstrt;
  if (revlog.lrvsf) {
    revcmn.rvbg1(1) = revcmn.rvbeg(1) - 1;
    revcmn.rvbg1(2) = nper;
    revcmn.rvfrst = posof(revcmn.rvbg1, begspn, nper, posfob);
    revcmn.rvfst2 = revcmn.rvfrst;
  }
  const i32 p = revcmn.mdlprd;
  if (lmodel && p > 0) {
    if (p < revcmn.rvbg1(2)) {
      revcmn.rvfrst -= revcmn.rvbg1(2) - p;
      revcmn.rvbg1(2) = p;
    } else if (p > revcmn.rvbg1(2)) {
      revcmn.rvfrst -= revcmn.rvbg1(2) + nper - p;
      revcmn.rvbg1(1) -= 1;
      revcmn.rvbg1(2) = p;
    }
  }
}

namespace {

// The working state of the history's checks: the request, the results it
// returns by reference, whether the start was given, the last date of the
// series and the span of the history in periods.
struct rvchks {
  rvchkq& q;
  i32& irev;
  i32& irvsa;
  bool given = false;
  idate last{};
  i32 s = 0;
};

// The estimates of the adjustment switched off when no adjustment is made.
void rcnadj() {
  struct {
    bool* f;
    const char* t;
  } const e[] = {
      {&revlog.lrvsa, "ERROR: Cannot calculate revision statistics for seasonally adjusted data"},
      {&revlog.lrvsf, "ERROR: Cannot calculate revision statistics for seasonal factors"},
      {&revlog.lrvch,
       "ERROR: Cannot calculate revision statistics for changes in the adjusted data"},
      {&revlog.lrvtr, "ERROR: Cannot calculate revision statistics for trend component"},
      {&revlog.lrvtc, "ERROR: Cannot calculate revision statistics for changes in the trend"}};
  for (const auto& x : e) {
    if (!*x.f) continue;
    errlin(x.t);
    errlin("       if seasonal adjustment is not specified via lnt spec.");
    *x.f = false;
    if (x.f == &revlog.lrvsa) revcmn.lrvind = 0;
  }
}

// The model estimates switched off without a regARIMA model, and the
// projected factors without a usable number of forecasts.
void rcnmdl(const rvchkq& q) {
  if (!q.lmodel) {
    ctbllg.prttab(tc_history_rot) = false;
    if (revlog.lrvaic) {
      errlin("ERROR: Cannot calculate revision statistics for likelihood statistics");
      errlin("       if regARIMA modelling is not specified.");
      revlog.lrvaic = false;
    }
    if (revlog.lrvfct) {
      errlin("ERROR: Cannot calculate revision statistics for forecasts if no forecasts");
      errlin("       are specified.");
      revlog.lrvfct = false;
    }
  } else if (revlog.lrvsf && fctcmn.nfcst >= 1 && fctcmn.nfcst < q.nper) {
    wrnlin("WARNING: Cannot calculate revision statistics for projected seasonal");
    wrnlin("         factors unless either zero forecasts or atleast one year of");
    wrnlin("         forecasts are specified.");
    revlog.lrvsf = false;
  }
}

// The tables of the estimates that are off, and the first table of each
// estimate that is on but none of whose tables was asked for.
void rctabs(const rvchkq& q) {
  if (!revlog.lrvsa) {
    offtab(tc_history_sar, tc_history_sae);
    offtab(tc_history_iar, tc_history_iae);
  }
  if (!revlog.lrvch) offtab(tc_history_chr, tc_history_che);
  if (!revlog.lrvtr) offtab(tc_history_trr, tc_history_tre);
  if (!revlog.lrvtc) offtab(tc_history_tcr, tc_history_tce);
  if (!revlog.lrvsf) offtab(tc_history_sfr, tc_history_sfe);
  if (!revlog.lrvaic) offtab(tc_history_lkh, tc_history_lkh);
  if (!revlog.lrvfct) {
    offtab(tc_history_fce, tc_history_fce);
    ctbllg.prttab(tc_history_fch) = false;
  }
  if (!q.lnoprt) {
    if (revlog.lrvsa && !anytab(tc_history_sar, tc_history_sae))
      ctbllg.prttab(tc_history_sar) = true;
    if (revlog.lrvsa && q.icmpst > 4 && !anytab(tc_history_iar, tc_history_iae))
      ctbllg.prttab(tc_history_iar) = true;
    if (revlog.lrvch && !anytab(tc_history_chr, tc_history_che))
      ctbllg.prttab(tc_history_chr) = true;
    if (revlog.lrvtr && !anytab(tc_history_trr, tc_history_tre))
      ctbllg.prttab(tc_history_trr) = true;
    if (revlog.lrvtc && !anytab(tc_history_tcr, tc_history_tce))
      ctbllg.prttab(tc_history_tcr) = true;
    if (revlog.lrvsf && !anytab(tc_history_sfr, tc_history_sfe))
      ctbllg.prttab(tc_history_sfr) = true;
    if (revlog.lrvaic && !anytab(tc_history_lkh, tc_history_lkh))
      ctbllg.prttab(tc_history_lkh) = true;
    if (revlog.lrvfct && !anytab(tc_history_fce, tc_history_fce) && !ctbllg.prttab(tc_history_fch))
      ctbllg.prttab(tc_history_fce) = true;
  }
}

// The forecast leads: the defaults, or the given ones checked against the
// number of forecasts and sorted.
void rcflds(const rvchkq& q, i32& nfcxcl) {
  if (!revlog.lrvfct) return;
  const i32 nf = fctcmn.nfcst > 0 ? fctcmn.nfcst : 0;
  if (nf == 0) {
    errlin("ERROR: Cannot calculate revision statistics for forecasts if no forecasts");
    errlin("       are specified via the forecast spec.");
    revlog.lrvfct = false;
    revcmn.nfstep = 0;
  } else if (revcmn.nfstep <= 0) {
    revcmn.rfstep(1) = 1;
    revcmn.nfstep = 1;
    if (nf >= 2) {
      revcmn.rfstep(2) = nf >= q.nper ? q.nper : nf;
      revcmn.nfstep = 2;
    }
  } else {
    bool bad = false;
    for (i32 i = 1; i <= revcmn.nfstep && i <= 4; ++i)
      if (revcmn.rfstep(i) > nf) bad = true;
    if (bad) {
      wrnlin("WARNING: Cannot utilize forecast lead for history that is greater than");
      wrnlin("         the number of forecasts (maxlead).");
      wrnlin("         History analysis for forecasts will notbe done for this run.");
      revlog.lrvfct = false;
    } else {
      sortup4(revcmn.rfstep, revcmn.nfstep);
    }
  }
  nfcxcl = 0;
}

// The estimates the adjustment type cannot give: the indirect history of
// a composite whose components were not all collected, and the adjusted
// series, factors and trends of a summary-measures or trend run.
void rcadtp(const rvchkq& q) {
  if (optxin.kadtyp == 0) {
    if (q.icmpst > 4 && q.ncmp != revcmn.ncmprv && revcmn.lrvind > 0) {
      fline l;
      wrnlin("");
      l.a(" NOTE: Composite seasonal adjustment performed with ").i(3, q.ncmp).a(" component(s), ");
      wrnlin(l.c_str());
      wrnlin("       but the indirect concurrent seasonal ");
      wrnlin("       adjustments collected for");
      l.clear().a("       the revisions history analysis were updated for only ").i(3, revcmn.ncmprv)
          .a(" component(s).");
      wrnlin(l.c_str());
      wrnlin("");
      wrnlin("       Revisions histories of the indirect seasonal adjustments will not");
      wrnlin("       be produced.  Check for errors in the revisions histories of the");
      wrnlin("       components, and ensure that a history spec is present in the");
      wrnlin("       spec files of all the components.");
      revcmn.lrvind = 0;
    }
  } else if (optxin.kadtyp == 1 || optxin.kadtyp == 2) {
    const bool t1 = optxin.kadtyp == 1;
    const char* run = t1 ? "       if a summary measures run is specified in the lnt spec."
                         : "       if a trend estimation run is specified in the lnt spec.";
    const bool nocal = !(lxropt.axrtd || lxropt.axrhol || lntadj.adjtd == 1 || lntadj.adjhol == 1 ||
                         optxin.keaston >= 1);
    if (revlog.lrvsa && (t1 || nocal)) {
      if (q.icmpst == 0 || q.icmpst > 4) {
        errlin("ERROR: Cannot calculate revision statistics for seasonally adjusted data");
        errlin(run);
        revlog.lrvsa = false;
      } else {
        ctbllg.prttab(tc_history_sar) = ctbllg.prttab(tc_history_sas) =
            ctbllg.prttab(tc_history_sae) = false;
        ctbllg.savtab(tc_history_sar) = false;
      }
    }
    if (revlog.lrvsf) {
      errlin("ERROR: Cannot calculate revision statistics for seasonal factors");
      errlin(run);
      revlog.lrvsf = false;
    }
    if (revlog.lrvch && (t1 || nocal)) {
      errlin("ERROR: Cannot calculate revision statistics for changes in the adjusted data");
      errlin(run);
      revlog.lrvch = false;
    }
    if (t1 && revlog.lrvtr) {
      errlin("ERROR: Cannot calculate revision statistics for trend component");
      errlin(run);
      revlog.lrvtr = false;
    }
    if (t1 && revlog.lrvtc) {
      errlin("ERROR: Cannot calculate revision statistics for changes in the trend");
      errlin(run);
      revlog.lrvtc = false;
    }
  }
}

// The default start: the length of the longest seasonal filter, or the
// start the model statistics need when that is later.
void rcstrt(const rvchkq& q) {
  static constexpr i32 strtyr[] = {6, 5, 6, 8, 12, 18, 6};  // filter code -1 .. 5
  const i32 nper = q.nper;
  const i32 c = q.lfilt < -1 ? -1 : (q.lfilt > 5 ? 5 : q.lfilt);
  const i32 m = nper * strtyr[c + 1];
  i32 k = m;
  if (q.lmdl) {
    const i32 n = nper == 12 ? 96 : (nper == 4 ? 40 : 8 * nper);
    const char* x = revlog.lrvfct ? "forecast" : "AIC";
    k = n;
    if (q.lany) {
      fline l;
      if (n < m) {
        k = m;
        errfil(" NOTE: The default starting date determined by the length of the maximum");
        errfil("       seasonal filter from the seasonal adjustment was used since it is");
        l.a("       later than the default starting date for the ").a(x).a(" history analysis.");
        errfil(l.c_str());
      } else if (n > m) {
        l.a(" NOTE: The default starting date of the ").a(x).a(" history analysis has been");
        errfil(l.c_str());
        errfil("       used since it is later than the default starting date determined by");
        errfil("       the length of the maximum seasonal filter from the seasonal adjustment.");
      }
    }
  }
  addate(q.begspn, nper, k, revcmn.rvbeg);
}

// The table end: the end of the series unless an earlier end was given
// for an adjustment estimate.
void rctend(rvchks& w) {
  addate(w.q.begspn, w.q.nper, w.q.nspobs - 1, w.last);
  if (revcmn.rvtbl(1) <= 0) {
    revcmn.rvtbl = w.last;
  } else if (!w.q.lany) {
    wrnlin("WARNING: Ending date of revisions valid only for estimates derived from");
    wrnlin("         seasonal adjustment (seasonally adjusted data, seasonal factors");
    wrnlin("         trends, etc.).");
    wrnlin("         Ending date of history analysis reset to end of series.");
    revcmn.rvtbl = w.last;
  } else if (later(revcmn.rvtbl, w.last)) {
    revcmn.rvtbl = w.last;
  }
}

// The message of a given start moved later (w: the WARNING form), with
// the reason in l2 and l3; the indirect history is then dropped.
void rcadvn(i32 nper, const char* l2, const char* l3, bool w) {
  fline l;
  l.a(w ? "WARNING: The start of the history analysis has been changed to "
        : "NOTE: The start of the history analysis has been advanced to ");
  dat(l, revcmn.rvbeg, nper);
  wrnlin(l.c_str());
  wrnlin(l2);
  wrnlin(l3);
  if (revcmn.lrvind > 0) {
    const char* in = w ? "         " : "      ";
    l.clear().a(in).a("Due to this change, the program will not generate a history analysis");
    wrnlin(l.c_str());
    l.clear().a(in).a("of the indirect seasonal adjustments.");
    wrnlin(l.c_str());
    l.clear().a(in).a("Change the starting date for all history analysis to be ");
    dat(l, revcmn.rvbeg, nper);
    wrnlin(l.c_str());
    l.clear().a(in).a("or later.");
    wrnlin(l.c_str());
    revcmn.lrvind = 0;
  }
}

// The model span against the start: 60 observations (or the model's own
// minimum) before the start, else the start moved, the span reset or the
// parameters held fixed; the yearly re-estimation against fixed and
// refreshed parameters.
void rcmspn(rvchks& w) {
  const i32 nper = w.q.nper;
  const idate& begspn = w.q.begspn;
  i32 n = 0;
  dfdate(revcmn.rvbeg, armain.begmdl, nper, n);
  n += 1;
  if (n < 60 && !revlog.lrvfix) {
    idate d{};
    addate(armain.begmdl, nper, 60, d);
    if (!later(w.last, d)) {
      const bool moved = later(begspn, armain.begmdl);
      if (moved) spnown::model_span_start(begspn);
      revlog.lrvfix = true;
      wrnlin("NOTE: Since the number of observations modeledis less than 60,");
      if (!moved) {
        wrnlin("      regARIMA model parameters will be held fixed during the ");
        wrnlin("      history analysis.");
      } else {
        wrnlin("      regARIMA model span will be reset and regARIMA model parameters");
        wrnlin("      will be held fixed during the history analysis.");
      }
    } else {
      revcmn.rvbeg = d;
      if (w.given)
        rcadvn(nper, "      to allow 60 observations between the start of the model span",
               "      and the start of the history analysis.", false);
      w.given = false;
    }
  } else if (n < 60) {
    const i32 k = cmdl.nlost + 1 + cmdl.mnlen;
    if (n - cmdl.nlost < cmdl.mnlen) {
      idate d{};
      addate(armain.begmdl, nper, k, d);
      if (!later(w.last, d)) {
        spnown::model_span_start(begspn);
        i32 m = 0;
        dfdate(revcmn.rvbeg, armain.begmdl, nper, m);
        if (m + 1 < k) {
          fline l;
          l.a("ERROR: There must be at least ").i0(k).a(" observations between the start of");
          errlin(l.c_str());
          errlin("       the model span and the start of the history analysis when a");
          l.clear().a("       ").a(cmdl.mdldsn.c, cmdl.dsnlen).a(" ARIMA model is present.");
          errlin(l.c_str());
          revcmn.lrvind = 0;
          abend();
        }
        wrnlin("NOTE: regARIMA model span will be reset during the history analysis.");
      } else {
        revcmn.rvbeg = d;
        if (w.given) {
          fline l;
          l.a("      to allow ").i0(k).a(" observations between the start of the model span");
          rcadvn(nper, l.c_str(), "      and the start of the history analysis.", false);
        }
        w.given = false;
      }
    }
  }
  if (revcmn.mdlprd > 0) {
    if (revlog.lrvfix) {
      revcmn.mdlprd = 0;
      wrnlin("NOTE: regARIMA model parameters will not be re-estimated once a year");
      wrnlin("      during the history analysis.");
    } else if (revlog.lrvrfr) {
      revlog.lrvrfr = false;
      wrnlin("NOTE: In order to allow parameter estimation to occur only once a year,");
      wrnlin("      the refresh option is ignored.");
    }
  }
}

// Five years of data before the start of an adjustment history: the start
// moved, or the adjustment estimates dropped (an error without model
// statistics).
void rcfive(rvchks& w) {
  const i32 nper = w.q.nper;
  i32 n = 0;
  dfdate(revcmn.rvbeg, w.q.begspn, nper, n);
  n += 1;
  if (n > 5 * nper) return;
  idate d{};
  addate(w.q.begspn, nper, 5 * nper, d);
  if (!later(w.last, d)) {
    // The model statistics alone would go on without the adjustment
    // estimates, but a run with an irregular regression still adjusts its
    // span in the regression's first pass, which needs three complete
    // years: a shorter first span end is refused as the estimates are.
    if (!w.q.lmdl || (w.q.ixreg >= 1 && n < 3 * nper)) {
      errlin("ERROR: There must be at least 5years between the start of");
      errlin("       the data span and the start of the history analysis when seasonal");
      errlin("       adjustment is performed.");
      revcmn.lrvind = 0;
      abend();
    }
    revlog.lrvsa = revlog.lrvch = revlog.lrvtr = revlog.lrvtc = revlog.lrvsf = false;
    revcmn.lrvind = 0;
    w.q.lany = false;
    wrnlin("NOTE: There must be at least 5years between the start of");
    wrnlin("      the data span and the start of the history analysis when seasonal");
    wrnlin("      adjustment is performed.");
    wrnlin("      History analysis of seasonal adjustments, trends, and their related changes");
    wrnlin("      are not performed.");
  } else if (later(d, revcmn.rvbeg)) {
    revcmn.rvbeg = d;
    if (w.given)
      rcadvn(nper, "      to allow 5 years between the start of the data span and the start",
             "      of the history analysis.", false);
  }
}

// The span of the irregular regression against the start: 60 observations
// before it, else the start moved or the span reset with the coefficients
// held fixed.
void rcxspn(rvchks& w) {
  const i32 nper = w.q.nper;
  i32 n = 0;
  dfdate(revcmn.rvbeg, cxropt.xspnb, nper, n);
  if (n + 1 < 60) {
    idate d{};
    addate(cxropt.xspnb, nper, 60, d);
    if (!later(w.last, d)) {
      cxropt.xspnb = w.q.begspn;
      if (!revlog.lrvxfx) {
        revlog.lrvxfx = true;
        wrnlin("NOTE: Span for irregular regression will be reset and the irregular regression");
        wrnlin("      coefficients will be held fixed during the history analysis.");
      } else {
        wrnlin("NOTE: Span for irregular regression will be reset.");
      }
    } else {
      revcmn.rvbeg = d;
      if (w.given)
        rcadvn(nper, "         to allow 60 observations between the start of the ",
               "         irregular regression and the start of the history analysis.", true);
    }
  }
  if (cxropt.xspnmo > 0 && revlog.lrvxfx) {
    cxropt.xspnmo = 0;
    wrnlin("NOTE: Irregular component regression parameters will not be re-estimated");
    wrnlin("      once a year during the revisions history analysis.");
  }
}

// The analysis dropped: the history ends before it starts.
void rcnone(rvchks& w) {
  const i32 nper = w.q.nper;
  if (!w.given) {
    wrnlin("NOTE: Not enough data to perform history analysis using default starting");
    wrnlin("      date; use start argument in history spec to override default.");
  } else {
    fline l;
    l.a("NOTE: Not enough data to perform history analysis starting in ");
    dat(l, revcmn.rvbeg, nper);
    l.a(".");
    wrnlin(l.c_str());
  }
  wrnlin("      See Section 7 of the Tavisk Reference Manual.");
  w.irev = 0;
  if (w.irvsa > 0) w.irvsa = -1;
  revcmn.lrvind = 0;
}

// The span of the history in periods (w.s); false, with the analysis
// dropped, when it is negative or longer than the store holds.
bool rcspan(rvchks& w) {
  const i32 nper = w.q.nper;
  w.s = 0;
  dfdate(revcmn.rvtbl, revcmn.rvbeg, nper, w.s);
  const i32 s = w.s;
  if (s < 0) {
    rcnone(w);
    return false;
  }
  // The store holds nrvmx span numbers and nrvyr calendar years of table
  // rows: a longer history is refused before anything is run.
  i32 nyr = (revcmn.rvbeg(2) - 1 + s + 1 + nper - 1) / nper;
  if (s + 1 + nper > nrvmx || nyr > nrvyr) {
    fline l;
    errlin("ERROR: The revision history analysis is longer than the history tables can hold.");
    l.a("       At most ").i0(nrvyr).a(" years (").i0(nrvmx - nper)
        .a(" span ends) can be analysed; choose a later start date.");
    errlin(l.c_str());
    w.irev = 0;
    if (w.irvsa > 0) w.irvsa = -1;
    revcmn.lrvind = 0;
    return false;
  }
  return true;
}

// The forecast leads longer than the span dropped, with their NOTE; false,
// with the analysis dropped, when none is left.
bool rcfspn(rvchks& w) {
  if (!revlog.lrvfct) return true;
  for (i32 i = revcmn.nfstep < 4 ? revcmn.nfstep : 4; i >= 1; --i) {
    if (revcmn.rfstep(i) <= w.s) continue;
    fline l;
    wrnlin("");
    l.a(" NOTE: Not enough data to perform forecast history analysis for lag ")
        .i(2, revcmn.rfstep(i));
    wrnlin(l.c_str());
    if (!w.given) {
      wrnlin("       from default starting date.");
      wrnlin("");
    } else {
      l.clear().a("       starting in ");
      dat(l, revcmn.rvbeg, w.q.nper);
      l.a(".");
      wrnlin(l.c_str());
    }
    wrnlin("       See Section 7 of the Tavisk Reference Manual.");
    for (i32 j = i; j < revcmn.nfstep && j < 4; ++j) revcmn.rfstep(j) = revcmn.rfstep(j + 1);
    revcmn.rfstep(revcmn.nfstep) = 0;
    --revcmn.nfstep;
  }
  if (revcmn.nfstep <= 0) {
    w.irev = 0;
    return false;
  }
  return true;
}

// The span ends, the lags longer than the span dropped, and the span ends
// again for the lags kept.
void rclags(rvchks& w) {
  rvchkq& q = w.q;
  setrvp(q.begspn, q.nper, q.posfob, q.poslob, q.lmodel);
  if (revtrg.nsalag > 0) {
    bool a = false, b = false;
    droplg(revtrg.salag, revtrg.nsalag, w.s, q.nper, w.given, "seasonal adjustments", a, b);
    q.l2lag = a && b;
  }
  if (revtrg.ntrlag > 0) {
    bool a = false, b = false;
    droplg(revtrg.trnlag, revtrg.ntrlag, w.s, q.nper, w.given, "trends", a, b);
  }
  // The largest lags may have gone: the last run needed follows the lags kept.
  setrvp(q.begspn, q.nper, q.posfob, q.poslob, q.lmodel);
}

}  // namespace

void revchk(rvchkq& q, i32& irev, i32& irvsa, i32& nfcxcl) {
  rvchks w{q, irev, irvsa};
  q.l2lag = false;
  fixyr(revcmn.rvbeg);
  fixyr(revcmn.rvtbl);
  w.given = revcmn.rvbeg(1) > 0;
  if (!q.ladj) rcnadj();
  rcnmdl(q);
  rctabs(q);
  rcflds(q, nfcxcl);
  rcadtp(q);
  if (!anyest()) {
    nomore(irev, irvsa, "WARNING: History analysis will not be performed forthis run because");
    return;
  }
  q.lany = revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr || revlog.lrvtc;
  q.lmdl = revlog.lrvfct || revlog.lrvaic;
  if (!w.given) rcstrt(q);
  rctend(w);
  if (q.lmodel) rcmspn(w);
  if (q.ladj) rcfive(w);
  if (q.ixreg >= 1 && cxropt.xspnb(1) > 0) rcxspn(w);
  if (!rcspan(w)) return;
  if (!rcfspn(w)) return;
  rclags(w);
}

namespace {

// Table R 7: the likelihood statistics of the span ends.  A fit by the
// conditional likelihood has no AICC: without any exact fit the printed
// table holds the log likelihoods alone and says so, as the likelihood
// statistics of the main run do.  The saved file keeps its two columns in
// every case, so that a script reads the files of many series alike: a
// span end whose fit gave no statistic holds the missing mark there.
void prlkh(const idate& endall, i32 nper, bool lgraf) {
  constexpr i32 tc = tc_history_lkh;
  const bool laic = rvw.lexact;
  const bool sv = ctbllg.savtab(tc);
  rvsav sf;
  sf.open(tc, sv, sv && lgraf);
  const char tab = cchars.ctab;
  if (sv) {
    fline l;
    l.a("date").ch(tab).a("Log_Likelihood").ch(tab).a("AICC");
    sf.put(l.b, l.n);
    l.clear().a("------").ch(tab).ch('-', 23).ch(tab).ch('-', 23);
    sf.put(l.b, l.n);
  }
  const bool pr = ctbllg.prttab(tc);
  if (pr && rote.lacces) insmrk(units.unout, tc, true, false);
  auto val = [](fline& l, double v) {
    if (dpeq(v, miss))
      l.ch('*', 15);
    else
      l.f(15, 3, v);
  };
  for (i32 t = revcmn.rvstrt, r = 1; t <= revcmn.rvend; ++t, ++r) {
    if (r > nrvmx) break;
    idate d{};
    addate(revcmn.rvbeg, nper, r - 1, d);
    if (pr) {
      if (r == 1 || (!rote.lacces && r % 48 == 1)) {
        if (rote.lpage) pgeject();
        fline l;
        l.a(rote.lacces ? " R7.  " : " R 7.  ")
            .a("Likelihood statistics from estimating regARIMA model over spans with");
        uput(units.unout, l);
        l.clear().a("       ending dates ");
        dat(l, revcmn.rvbeg, nper);
        l.a(" to ");
        dat(l, endall, nper);
        uput(units.unout, l);
        ublank(units.unout);
        ublank(units.unout);
        if (laic) {
          uput(units.unout, "   Span End         Log Likelihood               AICC");
          uput(units.unout, "   --------         --------------               ----");
        } else {
          uput(units.unout, "   Span End         Log Likelihood");
          uput(units.unout, "   --------         --------------");
        }
      }
      fline l;
      l.x(3);
      const i32 n0 = l.n;
      dat(l, d, nper);
      l.x(8 - (l.n - n0) > 0 ? 8 - (l.n - n0) : 0);
      l.x(5).x(3);
      val(l, rvw.rvlkhd(r));
      if (laic) {
        l.x(3);
        val(l, rvw.revaic(r));
      }
      uput(units.unout, l);
    }
    if (sv) {
      rvrow row(d);
      row.v(rvw.rvlkhd(r)).v(rvw.revaic(r));
      row.put(sf);
    }
  }
  if (pr && rote.lacces) insmrk(units.unout, tc, false, false);
  if (pr && !laic) {
    if (rote.lacces) insacd(units.unout, "zero", true);
    ublank(units.unout);
    uput(units.unout, " NOTE:  AIC and related statistics are printed only for exact");
    uput(units.unout, "  maximum likelihood estimation.");
    if (rote.lacces) insacd(units.unout, "zero", false);
  }
  sf.close();
}


// A line of a NOTE to the main output and the error file, after the
// marker that began the NOTE (notmrk).
void note(const char* s) {
  fline l;
  l.a(" ").a(s);
  outerr(l.b, l.n, false);
}

// The begin or end marker of a NOTE in the main output; a NOTE begins the
// error file's section of the history when it is due.
void notmrk(bool begin) {
  if (begin) errhdr();
  if (rote.lacces) insacd(units.unout, "p", begin);
}

// Change-of-regime regressors that start less than a year before the first
// span end cannot be estimated there: their groups are held fixed at the
// estimates of the whole series, with the NOTE.
void rvregm(i32 nper) {
  bool any = false;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    const i32 c0 = cmdl.grpcol(g - 1), c1 = cmdl.grpcol(g) - 1;
    if (c0 < 1 || c0 > cmdl.nreg) continue;
    const i32 t = cmdl.coltyp(c0);
    if (t < 30 || t > 37) continue;
    ftext<pgrpwk> gt;
    i32 n = 0;
    grptl(g, gt, n);
    i32 pos = after(gt.c, n, "(starting ");
    // the titles of the regression effects name the change "for after"
    if (pos == 0) pos = after(gt.c, n, "(change for after ");
    if (pos == 0) continue;
    idate d{};
    bool ok = true;
    ctodat(gt.c, n, nper, pos, d, ok);
    if (!ok) continue;
    i32 dd = 0;
    dfdate(revcmn.rvbg1, d, nper, dd);
    if (dd > nper) continue;
    if (!any) {
      notmrk(true);
      note("NOTE: The following change of regime regression variables are not");
      note("      defined for at least one year before the startup period of the");
      note("      history analysis:");
      any = true;
    }
    fline l;
    l.a("    ").a(gt.c, n);
    outerr(l.b, l.n, false);
    for (i32 i = c0; i <= c1 && i <= cmdl.nreg; ++i) cmdl.colfix(i) = true;
  }
  if (any) {
    note("      The regressors listed above will be fixed to their estimated");
    note("      values from the original series.");
    notmrk(false);
    cmdl.regfxs = 2;
    cmdl.lfxreg = true;
  }
}

// The regARIMA model's user regressors while the irregular-regression
// model occupies the model records: loadxr replaces them, and the model
// snapshot does not hold them.
struct usrkeep_t {
  usrreg_t u{};
  farr2<double, 1, nobsmx, 1, nusrmx> x{};
  i32 nusrty = 0, nusrob = 0;
  idat bgusrx{};
  i32 n = 0;  // values kept
};
usrkeep_t usk;

// The values in use of the user regressors: observation after observation.
i32 usrlen() {
  long long n = static_cast<long long>(armain.nusrob) * usrreg.nusr;
  if (n < 0) n = 0;
  return n > nusrdt ? nusrdt : static_cast<i32>(n);
}

void usrsav() {
  usk.u = usrreg;
  usk.n = usrlen();
  const fvec<double> f = armadp.usrx.flat(), g = usk.x.flat();
  for (i32 k = 1; k <= usk.n; ++k) g(k) = f(k);
  usk.nusrty = numotl.nusrty;
  usk.nusrob = armain.nusrob;
  usk.bgusrx = armain.bgusrx;
}

void usrput() {
  runtch.usrx = 1;
  usrreg = usk.u;
  const fvec<double> f = armadp.usrx.flat(), g = usk.x.flat();
  for (i32 k = 1; k <= usk.n; ++k) f(k) = g(k);
  numotl.nusrty = usk.nusrty;
  armain.nusrob = usk.nusrob;
  armain.bgusrx = usk.bgusrx;
}

// The irregular-regression model into the model records (lin) or back
// into its store with the regARIMA model restored (lmodel).
void xrin() {
  usrsav();
  loadxr(false);
}
void xrout(bool lmodel) {
  loadxr(true);
  if (lmodel) {
    bool lm = true, la = false, l3 = false;
    restor(lm, la, l3);
  }
  usrput();
}

// The user columns' fixed flags in column order (types 18, 27, 38).
struct ufix_t {
  i32 n = 0;
  farr<bool, 1, ncolmx> f{};
};
void ufsave(ufix_t& s) {
  s.n = 0;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    const i32 t = cmdl.coltyp(i);
    if (t == PRGTUD || t == PRGUHL || t == PRGUSE) s.f(++s.n) = cmdl.colfix(i);
  }
}
void ufput(const ufix_t& s) {
  i32 k = 0;
  for (i32 i = 1; i <= cmdl.nreg; ++i) {
    const i32 t = cmdl.coltyp(i);
    if ((t == PRGTUD || t == PRGUHL || t == PRGUSE) && k < s.n) cmdl.colfix(i) = s.f(++k);
  }
}

// The date of position 1 of the year-aligned arrays.
idate pos1dt(i32 nper) {
  idate d{};
  addate(cmdldt.begspn, nper, 1 - foscmn.posfob, d);
  return d;
}

// The latest date not after e whose period is p.
idate lastp(const idate& e, i32 p) {
  idate m = e;
  if (e(2) < p) m(1) -= 1;
  m(2) = p;
  return m;
}


// The Lunet Easter check of the first span, ending at position t: the
// years from the first March of the span by Easter window.  An empty
// window switches the Lunet Easter adjustment off for every run.
void easchk(i32 t) {
  i32 fm = foscmn.pos1ob;
  while (fm % 12 != 3) ++fm;
  chkeas(fm, t);
  bool empty = false;
  for (i32 k = 1; k <= 4; ++k)
    if (xyser.neasyr(k) == 0) empty = true;
  if (!empty) return;
  const i32 us = scrwrn(), ue = units.unerr;
  errfil("", 0);
  writln("ERROR: Lunet Easter adjustment cannot be estimated for the history", us, ue, false);
  writln("       analysis specified in this run because there are.", us, 0, false);
  writln("       analysis specified in this run because there are:", 0, ue, false);
  errfil("", 0);
  optxin.keastr = 0;
  static const char* const win[4] = {
      "        No years of data with Easter before April 1st.",
      "        No years of data with Easter after April 16th.",
      "        No years of data with Easter between April 2nd and April 8th.",
      "        No years of data with Easter between April 8th and April 15th."};
  for (i32 k = 1; k <= 4; ++k)
    if (xyser.neasyr(k) == 0) writln(win[k - 1], 0, ue, false);
  msgrec(us, "", 0);
  errfil("", 0);
  writln("        Either choose a later starting date for the history analysis", us, ue, false);
  writln("        or preadjust the series using Easter effects estimated from a", us, ue, false);
  writln("        regARIMA model.", us, ue, false);
}

// The working state of the history's driver: its arguments, the filters
// the spec gave, the checks' facts, the fixed groups, the model ends kept
// for the runs and the outlier-history table.
struct rvdrvs : anlarg {
  i32 nper = 12;
  farr<i32, 1, 12> ksfgiv{};  // the seasonal filters of the periods as given
  i32 ntrgiv = 0;             // the trend filter as given
  double rtgiv = 0.0;         // the end weights' I/C ratio as given
  rvchkq q{};                 // the checks' request and facts
  bool ftd = false, fhol = false, fusr = false, fotl = false;  // groups held fixed
  idate st{};                 // the date of position 1
  idate mdl2{};               // the end of the model span of the main run
  bool lnewm = true;          // the model is estimated anew at this span end
  bool lhdr = true;           // the outlier-history table has no heading yet
  i32 urot = 0;               // its saved file
  idate mdl2x{};              // the end of the irregular regression's span
  bool lfchg = false;         // the seasonal filter changed between span ends
  bool lvmsr = false;         // some span end chose its filter by the ratio
  bool leasck = false;        // the Lunet Easter check has been made
  bool lad = false;           // this span end adjusts
  i32 nfc = 0, nbc = 0;       // the forecasts and backcasts in use
  i32 nfc0 = 0, nbc0 = 0, nfx0 = 0;  // the forecast settings of the main run
  usrnam* held = nullptr;     // the user regressors held fixed in some run
  ufix_t* bfx2 = nullptr;     // the user columns' fixed flags before the hold
  ufix_t* bfx2x = nullptr;    //   of the model and of the irregular regression
};
constexpr i32 otbl = tc_history_rot;

// The options against the run, and the trend filter the spec gave against
// the shortest run that adjusts (the first span end stored, with its
// forecasts and backcasts); false when the history is not made.
bool rdchk(rvdrvs& w) {
  w.q.ixreg = hiddn.ixreg;
  w.q.nper = w.nper;
  w.q.posfob = foscmn.posfob;
  w.q.poslob = foscmn.poslob;
  w.q.lfilt = w.lfilt;
  w.q.nspobs = cmdldt.nspobs;
  w.q.begspn = cmdldt.begspn;
  w.q.ladj = w.ladj;
  w.q.lmodel = w.lmodel;
  w.q.lnoprt = hiddn.lnoprt;
  w.q.icmpst = w.icmpst;
  w.q.ncmp = w.ncmp;
  {
    // the checks clear the request (irev 0) and the forecast exclusion
    i32 irev = hiddn.irev, nfcxcl = armain.nfcxcl;
    revchk(w.q, irev, hiddn.irvsa, nfcxcl);
    if (irev == 0) spnown::refuse_history();
    spnown::forecast_exclusion(nfcxcl);
  }
  if (hiddn.irev == 0) return false;
  if (w.ladj) {
    const i32 nf = fctcmn.nfcst > 0 ? fctcmn.nfcst : 0;
    const i32 nb = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
    const i32 t1 = revcmn.rvfst2 < revcmn.rvstrt ? revcmn.rvfst2 : revcmn.rvstrt;
    if (hndlng(w.ntrgiv, t1 - foscmn.posfob + 1 + nf + nb)) {
      i32 irev = hiddn.irev;
      nomore(irev, hiddn.irvsa,
             "WARNING: History analysis will not be performed for this run because");
      spnown::refuse_history();
      return false;
    }
  }
  return true;
}

// Table R 0, then the store and the working data emptied of an earlier
// analysis; every span end estimates the model of the main run.
void rdhead(const rvdrvs& w) {
  if (ctbllg.prttab(tc_history_hdr)) {
    if (rote.lpage) pgeject();
    if (rote.lacces) insmrk(units.unout, tc_history_hdr, true, false);
    revhdr(true, w.q.l2lag, w.q.lany, w.q.lmdl, w.lmodel, w.nper, armaxy.endspn, w.icmpst);
    if (rote.lacces) insmrk(units.unout, tc_history_hdr, false, false);
  }
  rvclr(w.icmpst > 4);
  rvw.revaic.fill(miss);
  rvw.rvlkhd.fill(miss);
  rvw.vmsr.fill(0);
  rvw.lexact = false;
  armamx.lautox = false;
  armamd.lautom = false;
  armamd.lidiff = false;
}

// The regressor groups held fixed, in the model and in the irregular
// regression.
void rdfixd(rvdrvs& w) {
  if (revcmn.nrvfx > 0 &&
      ((w.lmodel && cmdl.nreg > 0 && cmdl.regfxs <= 2) || clntrg.xnreg >= 1)) {
    for (i32 k = 1; k <= revcmn.nrvfx && k <= 4; ++k) {
      const i32 c = revcmn.rvfxrg(k);
      if (c == 1) w.ftd = true;
      if (c == 2) w.fhol = true;
      if (c == 3) w.fusr = true;
      if (c == 4) w.fotl = true;
    }
  }
  if (!(w.ftd || w.fhol || w.fusr || w.fotl)) return;
  // without a model the model records may hold the irregular regression
  if (w.lmodel && cmdl.nreg > 0) {
    const bool lu0 = cmdl.lusrrg;
    rvfixd(rvgrps{w.ftd, w.fhol, w.fotl, w.fusr}, cmdl.regfxs, cmdl.colfix.view(), cmdl.nreg,
           std::as_const(cmdl.coltyp).view(), numotl.nusrty, std::as_const(usrreg.usrtyp).view(),
           usrreg.nusr, cmdl.lusrrg);
    cmdl.lfxreg = true;
    // fixed user regressors come back from their backup
    if (cmdl.lusrrg && !lu0) bakusr(usrcur(), mdlcur(), 0, true);
  }
  if (clntrg.xnreg >= 1) {
    const bool lu0 = clntrg.xmisc2;
    rvfixd(rvgrps{w.ftd, w.fhol, w.fotl, w.fusr}, clntrg.xmisc(2), clntrg.xcolfx.view(),
           clntrg.xnreg, std::as_const(clntrg.xcltyp).view(), clntrg.xnusty,
           std::as_const(usrxrg.usrxty).view(), usrxrg.nusrx, clntrg.xmisc2);
    if (clntrg.xmisc2 && !lu0 && usrxrg.nusrx > 0) bakusr(usrirr(), mdlirr(), 1, true);
  }
}

// The adjusted series of a trend run cannot be revised with calendar
// factors held fixed; false when no estimate is left.
bool rdtrnd(const rvdrvs& w) {
  const bool ltdrm = lntadj.adjtd == 1 || lxropt.axrtd;
  const bool lholrm = lntadj.adjhol == 1 || lxropt.axrhol || optxin.keaston >= 1;
  if (!((revlog.lrvsa || revlog.lrvch) && optxin.kadtyp == 2 &&
        ((w.ftd && ltdrm) || (w.fhol && lholrm) ||
         (revlog.lrvfix && (lntadj.adjtd == 1 || lntadj.adjhol == 1)))))
    return true;
  if (revlog.lrvsa) {
    if (w.icmpst == 0 || w.icmpst > 4) {
      errlin("ERROR: Cannot calculate revision statistics for seasonally adjusted data");
      errlin("       if a trend estimation run is specified inthe lnt spec and");
      errlin("       trading day and/or holiday factors are held fixed.");
      revlog.lrvsa = false;
    } else {
      ctbllg.prttab(tc_history_sar) = ctbllg.prttab(tc_history_sas) =
          ctbllg.prttab(tc_history_sae) = false;
      ctbllg.savtab(tc_history_sar) = false;
    }
  }
  if (revlog.lrvch) {
    errlin("ERROR: Cannot calculate revision statistics for changs in the adjusted data");
    errlin("       if a trend estimation run is specified inthe lnt spec and");
    errlin("       trading day and/or holiday factors are held fixed.");
    revlog.lrvch = false;
  }
  if (!anyest()) {
    wrnlin("WARNING: History analysis will not be performed for this run because");
    wrnlin("         of error(s) indicated above.");
    spnown::refuse_history();
    return false;
  }
  return true;
}

// The model of the runs: change-of-regime groups held fixed, all
// parameters fixed when asked, the outlier search of the runs, and the
// outliers that the first span end cannot hold taken out.
void rdmodl(rvdrvs& w) {
  if (!w.lmodel) return;
  rvregm(w.nper);
  if (revlog.lrvfix) {
    for (i32 k = 1; k <= parima; ++k) cmdl.oprfix(k) = true;
    for (i32 i = 1; i <= ncolmx; ++i) cmdl.colfix(i) = true;
    cmdl.regfxs = 3;
    cmdl.lfxreg = cmdl.nreg > 0;
    if (!cmdl.lusrrg && usrreg.nusr > 0) {
      cmdl.lusrrg = true;
      bakusr(usrcur(), mdlcur(), 0, true);
    }
  }
  if (revcmn.rvotl == 0 || revcmn.rvotl == 1) {
    armalg.ltstls = armalg.ltstao = armalg.ltsttc = false;
  } else if (!armalg.ltstls && !armalg.ltstao && !armalg.ltsttc) {
    armalg.ltstao = armalg.ltstls = true;
  }
  if (revcmn.rvotl != 0)
    rmatot(0, revcmn.rvotl, revcmn.otlwin, revcmn.rvfrst, w.st, w.urot, w.fotl, otbl, w.lhdr);
  otrev.n = 0;
  rmotrv(w.st, revcmn.rvfrst, 0, otrev, revcmn.rvotl == 0 || revcmn.rvotl == 2, w.urot, otbl,
         w.lhdr);
  if (otrev.n > 0) {
    bool lm = true, la = false, l3 = false;
    ssprep(lm, la, l3);
  }
}

// The irregular-regression model of the runs: its coefficients held fixed
// when asked, no reweighting with fixed trading-day columns, and the
// outliers the first span end cannot hold taken out.
void rdxmdl(rvdrvs& w) {
  otxrev.n = 0;
  if (hiddn.ixreg < 1) return;
  if (revlog.lrvxfx) {
    for (i32 i = 1; i <= ncolmx; ++i) clntrg.xcolfx(i) = true;
    if (clntrg.xmisc(2) < 3) clntrg.xmisc(2) = 3;
    if (usrxrg.nusrx > 0 && !clntrg.xmisc2) {
      clntrg.xmisc2 = true;
      bakusr(usrirr(), mdlirr(), 1, true);
    }
  }
  if (lxropt.reweit && clntrg.xcnts(4) > 0) {
    const i32 g = strinx(false, cmnttx.xgrpt, clntrg.xgrptp, 1, clntrg.xcnts(4), "Trading Day", 11);
    if (g > 0)
      for (i32 j = clntrg.xgrpcl(g - 1); j < clntrg.xgrpcl(g) && j <= ncolmx; ++j)
        if (j >= 1 && clntrg.xcolfx(j)) lxropt.reweit = false;
  }
  if (w.lmodel) {
    // the snapshot holds the model as set up above, which the swap
    // below restores
    bool lm = true, la = false, l3 = false;
    ssprep(lm, la, l3);
  }
  xrin();
  bool lh = true;
  i32 u0 = 0;
  if (revlog.lrvxot) rmatot(0, 1, 0, revcmn.rvfrst, w.st, u0, w.fotl, 0, lh);
  rmotrv(w.st, revcmn.rvfrst, 0, otxrev, !revlog.lrvxot, u0, 0, lh);
  xrout(w.lmodel);
}

// Quiet passes (no tables but the history's, no saved statistics but its
// keys), the filters the spec gave back, and the snapshot every span end
// starts from.
void rdquie(rvdrvs& w) {
  for (i32 c = 1; c <= ntblcd; ++c) {
    if (c >= tc_history_hdr && c <= tc_history_fch) continue;
    if (revlog.lrvtrn) {
      ctbllg.prttab(c) = false;
      ctbllg.savtab(c) = false;
    } else if (c != 60 && c != 190 && c != 191) {
      ctbllg.savtab(c) = false;
    }
  }
  if (revlog.lrvtrn) spnown::hide_output(true);
  for (i32 k = 1; k <= nsvlcd; ++k)
    if (k < 41 || k > 47) csvllg.svltab(k) = false;
  if (w.ladj) {
    optxin.ksfper = w.ksfgiv;
    optxin.ntrnd = w.ntrgiv;
    optxdp.rtend = w.rtgiv;
  }
  bool lm = w.lmodel, la = w.ladj, l3 = hiddn.ixreg > 0;
  ssprep(lm, la, l3);
  spnown::enter_history();
  *w.held = usrnam{};
  hiddn.lsthdr = notset;
}

// Whether span end t is run, with w.lad set to whether it adjusts: the
// first stored end and the ones after it, the ends before it that the
// projected factors need, and the last end for the final estimates.
bool rdwant(rvdrvs& w, i32 t) {
  if (t > revcmn.rvfin) {
    w.lad = t == revcmn.rvend && w.ladj;
  } else if (t < revcmn.rvstrt) {
    if (t == revcmn.rvfrst && revcmn.rvfrst < revcmn.rvfst2)
      w.lad = false;
    else if (t == revcmn.rvfst2)
      w.lad = w.ladj;
    else
      return false;
  } else if (t == revcmn.rvstrt) {
    w.lad = w.ladj;
  }
  return !(t >= revcmn.rvstrt && !w.lad && !w.q.lmdl);
}

// The positions and the series of a run ending at t, and its end date.
idate rdposn(const rvdrvs& w, i32 t) {
  const i32 nper = w.nper;
  lntint();
  spnown::enter_history_run(t, w.nfc0, w.nbc0, w.nfx0, w.nfc, w.nbc, nper);
  optxin.nspobs = cmdldt.nspobs;
  optxin.iyrend = optxin.iyrbeg + t / nper - (t % nper == 0 ? 1 : 0);
  // the series as read
  for (i32 p = foscmn.posfob; p <= t && p <= nobsmx; ++p) {
    if (p < 1) continue;
    orisrs.orig(p) = inpt1.orimv(p);
    inpt1.ori(p) = inpt1.orimv(p);
  }
  const idate e = armaxy.endspn;
  i32 n = 0;
  hiddn.crvend = ftext<10>::blanks();
  wrtdat(e, nper, hiddn.crvend, n);
  hiddn.nrvend = n;
  return e;
}

// The spans and options of the run ending at e (position t): the model
// span end, the irregular regression's span end, the outlier window, the
// snapshot restored, and the filter and Easter choices made anew.
void rdspns(rvdrvs& w, i32 t, const idate& e) {
  if (w.lmodel) {
    if (revcmn.mdlprd <= 0) {
      spnown::model_span_end(later(e, w.mdl2) ? w.mdl2 : e);
    } else {
      spnown::model_span_end(lastp(e, revcmn.mdlprd));
      w.lnewm = e(2) == revcmn.mdlprd;
    }
  }
  if (cxropt.xspnmo == 0) {
    cxropt.xspne = e;
    if (clntrg.xnreg >= 1 && later(e, w.mdl2x)) cxropt.xspne = w.mdl2x;
  } else {
    cxropt.xspne = lastp(e, cxropt.xspnmo);
  }
  // the outlier search of the last outlierwin periods
  if (w.lmodel && (revcmn.rvotl == 2 || revcmn.rvotl == 3) && revcmn.otlwin > 0) {
    idate b{};
    addate(e, w.nper, -revcmn.otlwin, b);
    spnown::outlier_span(b, e);
  }
  revcmn.nrv = t - revcmn.rvstrt + 1;
  {
    bool lm = w.lmodel, la = w.lad, l3 = hiddn.ixreg > 0;
    restor(lm, la, l3);
  }
  if (optxin.kmsr == 6) optxin.ksfilt = 6;
  if (hiddn.ixreg == 3)
    spnown::xreg_mode(w.lmodel || cxropt.xspnmo > 0 || optxin.keaston > 0);
  // The Lunet Easter adjustment needs years of every Easter window in the
  // first span.
  if (xyser.easok && !w.leasck) {
    w.leasck = true;
    if (optxin.keastr == 1) easchk(t);
  }
  if (optxin.keaston == 2) optxin.keaston = optxin.keastr;
}

// Outliers that the model span and the irregular regression's span now
// reach come back at span end t (date e).
void rdotlb(rvdrvs& w, i32 t, const idate& e) {
  const i32 nper = w.nper;
  if (w.lmodel && w.lnewm && t > revcmn.rvstrt && otrev.n > 0) {
    i32 dm = 0;
    dfdate(e, armain.endmdl, nper, dm);
    chkorv(w.st, t - dm, otrev, w.urot, w.fotl, 0, otbl, w.lhdr, true);
  }
  if (hiddn.ixreg < 1) return;
  const bool lre = t > revcmn.rvstrt && otxrev.n > 0;
  // remove mode has nothing to do without automatic outliers
  bool lauto = false;
  for (i32 i = 1; i <= clntrg.xnreg && i <= ncolmx; ++i) {
    const i32 ty = clntrg.xcltyp(i);
    if (ty == PRGTAA || ty == PRGTAL || ty == PRGTAT) lauto = true;
  }
  if ((lre && !revlog.lrvxot) || (revlog.lrvxot && lauto)) {
    xrin();
    bool lh = true;
    i32 u0 = 0;
    if (lre && !revlog.lrvxot) {
      i32 dx = 0;
      dfdate(e, cxropt.xspne, nper, dx);
      chkorv(w.st, t - dx, otxrev, u0, w.fotl, 0, 0, lh, false);
    } else {
      rmatot(0, 1, 0, t, w.st, u0, w.fotl, 0, lh);
    }
    xrout(w.lmodel);
  }
}

// The user regressors held fixed in one run, and the settings to put back
// after it.
struct rvheld {
  bool lheld = false;  // some of the model's
  i32 regfx0 = 0;
  bool lusr0 = false;
  bool lxheld = false;  // some of the irregular regression's
  i32 xfx0 = 0;
  bool xlu0 = false;
};

// User regressors that are zero over this span are held fixed in it: the
// model's over the model span, the irregular regression's over its span
// (a pure regression, no differencing).
rvheld rdhold(rvdrvs& w) {
  rvheld h;
  h.regfx0 = cmdl.regfxs;
  h.lusr0 = cmdl.lusrrg;
  if (w.lmodel && usrreg.nusr > 0) {
    ufsave(*w.bfx2);
    chusrg(h.lheld, *w.held);
    if (h.lheld) {
      // the stage takes fixed user regressors out of the model while it
      // estimates, and puts them back from the backup only when the
      // model says some are fixed
      cmdl.lusrrg = true;
      bakusr(usrcur(), mdlcur(), 0, true);
      bool lm = true, la = false, l3 = false;
      ssprep(lm, la, l3);
    }
  }
  h.xfx0 = clntrg.xmisc(2);
  h.xlu0 = clntrg.xmisc2;
  if (hiddn.ixreg >= 1 && usrxrg.nusrx > 0) {
    xrin();
    ufsave(*w.bfx2x);
    const auto typ0 = cmdl.typopr;
    cmdl.typopr(1) = cmdl.typopr(0);
    idate xb = cxropt.xspnb;
    if (xb(1) == notset || later(cmdldt.begspn, xb)) xb = cmdldt.begspn;
    i32 nx = 0;
    dfdate(cxropt.xspne, xb, w.nper, nx);
    chusrg(h.lxheld, *w.held, xb, nx + 1);
    cmdl.typopr = typ0;
    if (h.lxheld) cmdl.lfxreg = true;
    xrout(w.lmodel);
    if (h.lxheld) bakusr(usrirr(), mdlirr(), 1, true);
  }
  return h;
}

// The run of span end t, its estimation errors, the statistics it leaves
// in the working data, and its automatic outliers kept for later runs or
// taken out.
void rdrun(rvdrvs& w, i32 t) {
  bool lm = w.lmodel;
  bool la = w.lad;
  lntari(lm, la, w.lcomp, 0, false);
  if (w.lmodel && (cmdldt.ierr < 0 || cmdldt.ierr > 1)) {
    prterr(cmdldt.nspobs - cmdl.nlost, false);
    if (cmdldt.ierr == PMXITR) abend();
    cmdldt.ierr = 0;
  }
  const i32 k = revcmn.nrv;
  if (k >= 1 && k <= nrvmx) {
    rvw.revaic(k) = lkavl(lkhd.aicc) ? lkhd.aicc : miss;
    rvw.rvlkhd(k) = lkavl(lkhd.adjlkh) ? lkhd.adjlkh : miss;
    if (w.lmodel && lkexct()) rvw.lexact = true;
    // With msr requested every run chose its seasonal filter anew (its
    // filter code was set back to msr before it); a run that does not
    // adjust chose none, and keeps no filter.
    if (optxin.kmsr == 6 && optxin.ksfilt >= 1 && optxin.ksfilt <= 3) {
      rvw.vmsr(k) = optxin.ksfilt;
      w.lvmsr = true;
      if (rvw.vmsr(1) != 0 && rvw.vmsr(k) != rvw.vmsr(1)) w.lfchg = true;
    }
  }
  if (w.lmodel && (revcmn.rvotl == 2 || revcmn.rvotl == 3))
    rmatot(0, revcmn.rvotl, revcmn.otlwin, t, w.st, w.urot, w.fotl, otbl, w.lhdr);
}

// The next span end starts from the flags of the main run again.
void rdback(const rvdrvs& w, const rvheld& h) {
  if (w.lmodel) {
    if (h.lheld) {
      bool lm2 = true, la2 = false, l32 = false;
      restor(lm2, la2, l32);
      ufput(*w.bfx2);
      cmdl.regfxs = h.regfx0;
      cmdl.lusrrg = h.lusr0;
      if (cmdl.lusrrg) bakusr(usrcur(), mdlcur(), 0, false);
      ssprep(lm2, la2, l32);
    }
    if (revlog.lrvrfr) {
      bool lm2 = true, la2 = false, l32 = false;
      restor(lm2, la2, l32);
    }
  }
  if (h.lxheld) {
    i32 kx = 0;
    for (i32 i = 1; i <= clntrg.xnreg && i <= ncolmx; ++i) {
      const i32 ty = clntrg.xcltyp(i);
      if ((ty == PRGTUD || ty == PRGUHL || ty == PRGUSE) && kx < w.bfx2x->n)
        clntrg.xcolfx(i) = w.bfx2x->f(++kx);
    }
    clntrg.xmisc(2) = h.xfx0;
    clntrg.xmisc2 = h.xlu0;
    if (clntrg.xmisc2) bakusr(usrirr(), mdlirr(), 1, false);
  }
}

// The runs of the span ends, one after the other.
void rdruns(rvdrvs& w) {
  w.lad = w.ladj;
  w.nfc = fctcmn.nfcst > 0 ? fctcmn.nfcst : 0;
  w.nbc = fctcmn.nbcst > 0 ? fctcmn.nbcst : 0;
  // A run whose forecasts cannot extend the series (a forecast at or
  // below zero in a multiplicative adjustment) switches its forecasts and
  // backcasts off; the next run forecasts as the main run did again.
  w.nfc0 = fctcmn.nfcst;
  w.nbc0 = fctcmn.nbcst;
  w.nfx0 = fctcmn.nfcstx;
  for (i32 t = revcmn.rvfrst; t <= revcmn.rvend; ++t) {
    if (!rdwant(w, t)) continue;
    const idate e = rdposn(w, t);
    rdspns(w, t, e);
    rdotlb(w, t, e);
    missvl.missng = false;
    const rvheld h = rdhold(w);
    rdrun(w, t);
    rdback(w, h);
  }
}

// The end of the outlier-history table, and the NOTE of the user
// regressors held fixed in some run.
void rdotlt(rvdrvs& w) {
  if (ctbllg.prttab(otbl)) {
    if (w.lhdr) {
      if (rote.lacces) insmrk(units.unout, otbl, true, false);
      ublank(units.unout);
      uput(units.unout, "   No outliers kept or deleted during this history analysis.");
    }
    if (rote.lacces) insmrk(units.unout, otbl, false, false);
  }
  if (w.urot > 0) fclose(w.urot);
  usrnam& held = *w.held;
  if (held.n > 0) {
    notmrk(true);
    note("NOTE: The user defined regressors listed below were held fixed");
    note("      for at least one span during the history analysis:");
    for (i32 i = 1; i <= held.n; ++i) {
      ftext<pcolwk> nm;
      i32 n = 0;
      getstr(held.txt, held.ptr, held.n, i, nm, n);
      fline l;
      l.a("    ").a(nm.c, n);
      outerr(l.b, l.n, false);
    }
    notmrk(false);
  }
}

// The NOTE of a seasonal filter that changed between span ends, and
// table R MSR.
void rdmsr(const rvdrvs& w) {
  if (w.lfchg) {
    // The table goes with the NOTE into the main output; under -n (only
    // the tables asked for) neither is printed unasked.
    if (!hiddn.lnoprt) {
      ctbllg.prttab(tc_history_sfh) = true;
      if (rote.lacces) insacd(units.unout, "p", true);
      ublank(units.unout);
      uput(units.unout, "NOTE: The seasonal filter used to generate the seasonal component has");
      uput(units.unout, "       changed during the revision period.  This could increase the size");
      uput(units.unout, "       of revisions.");
      if (rote.lacces) insacd(units.unout, "p", false);
    }
    // no heading check: the history's section of the error file is closed,
    // and a check now would write a blank line of its own
    errfil("", -1, false);
    errfil("NOTE: The seasonal filter used to generate the seasonal component has", -1, false);
    errfil("       changed during the revision period.  This could increase the size", -1, false);
    errfil("       of revisions.", -1, false);
  }
  if (optxin.kmsr == 6 && w.lvmsr) {
    const bool lmrk = rote.lacces && ctbllg.prttab(tc_history_sfh);
    if (lmrk) insmrk(units.unout, tc_history_sfh, true, false);
    prtmsr(rvw.vmsr, revcmn.rvbeg, w.nper, tc_history_sfh, rote.lacces);
    if (lmrk) insmrk(units.unout, tc_history_sfh, false, false);
  }
}

// The revision tables R 1 to R 6 with the log's history statistics, then
// R 7 and R 8 of the model statistics; endall is the last table date.
void rdtabs(const rvdrvs& w, idate endall) {
  const i32 nper = w.nper;
  const bool lgraf = w.lgraf, l2lag = w.q.l2lag;
  const bool llog = istrue(csvllg.svltab, sk_history_asa, sk_history_asp);
  if (llog && rote.lacces) insmrk(units.unlog, sk_history_asa, true, true);
  if (revlog.lrvsa)
    prtrev(revdta.sarev, revdta.sacon, revcmn.rvbeg, 1, tc_history_sar, revtrg.nsalag, revtrg.salag,
           hiddn.idgnlv, lgraf, l2lag);
  if (revlog.lrvch)
    prtrev(revdta.chrev, revdta.chcon, revcmn.rvbeg, 2, tc_history_chr, revtrg.nsalag, revtrg.salag,
           hiddn.idgnlv, lgraf, l2lag);
  if (w.icmpst > 4 && revlog.lrvsa) {
    if (revcmn.ncmprv == w.ncmp && revcmn.lrvind > 0) {
      dgnkey("historyindsa", "yes");
      prtrev(revdta.isrev, revdta.iscon, revcmn.rvbeg, 3, tc_history_iar, revtrg.nsalag,
             revtrg.salag, hiddn.idgnlv, lgraf, l2lag);
    } else {
      dgnkey("historyindsa", "no");
    }
  }
  if (revlog.lrvtr)
    prtrev(revdta.trrev, revdta.trcon, revcmn.rvbeg, 4, tc_history_trr, revtrg.ntrlag,
           revtrg.trnlag, hiddn.idgnlv, lgraf, false);
  if (revlog.lrvtc)
    prtrev(revdta.tcrev, revdta.tccon, revcmn.rvbeg, 5, tc_history_tcr, revtrg.ntrlag,
           revtrg.trnlag, hiddn.idgnlv, lgraf, false);
  if (revlog.lrvsf)
    prtrv2(revdta.sffin, revdta.sfcon, revdta.sfprj, revcmn.rvbeg, tc_history_sfr, hiddn.idgnlv,
           lgraf);
  if (llog && rote.lacces) insmrk(units.unlog, sk_history_asa, false, true);
  if (revlog.lrvaic || revlog.lrvfct) addate(endall, nper, 1, endall);
  if (revlog.lrvaic) prlkh(endall, nper, lgraf);
  if (revlog.lrvfct)
    prfcrv(inpt1.orimv, endall, nper, armalm.lam, armalm.fcntyp, tc_history_fce, lgraf,
           hiddn.idgnlv);
}

}  // namespace

void revdrv(i32 lfilt, bool lmodel, bool ladj, bool lcomp, bool lgraf, i32 icmpst, i32 ncmp) {
  static usrnam held;         // the user regressors held fixed in some run
  static ufix_t bfx2, bfx2x;  // the user columns' fixed flags before a hold
  rvdrvs w;
  static_cast<anlarg&>(w) = {lfilt, lmodel, ladj, lcomp, lgraf, icmpst, ncmp};
  w.nper = optxin.nper;
  w.held = &held;
  w.bfx2 = &bfx2;
  w.bfx2x = &bfx2x;
  // The seasonal filters of the periods, the trend filter and the end
  // weights' I/C ratio as the spec gave them, kept in the snapshot taken
  // before the main run: the main run wrote its choices over them (the
  // msr's filter, the end weights of its last trend), and every run of the
  // history chooses anew, as a run on the series up to its span end would.
  w.ksfgiv = ssprp.ksfper;
  w.ntrgiv = ssprp.ntrnd;
  w.rtgiv = ssprp.rtend;
  if (!rdchk(w)) return;
  rdhead(w);
  rdfixd(w);
  if (!rdtrnd(w)) return;
  w.st = pos1dt(w.nper);
  w.mdl2 = armain.endmdl;
  rdmodl(w);
  w.mdl2x = cxropt.xspne;
  rdxmdl(w);
  rdquie(w);
  rdruns(w);
  spnown::leave_history();
  if (hiddn.lsthdr != notset) errhdr();
  rdotlt(w);
  idate endall{};
  addate(revcmn.rvbeg, w.nper, revcmn.nrvtbl - 1, endall);
  if (hiddn.idgnlv > 0) svrvhd(endall, w.nper, hiddn.irvsa);
  rdmsr(w);
  spnown::hide_output(false);
  optxin.kiter = 7;
  rdtabs(w, endall);
}

}  // namespace tvka
