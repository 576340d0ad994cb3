/*
 * Reads the arguments of the history and slidingspans specs and leaves the settings in shared
 * records for the analyses to use. Each reader loops on gtarg, which gives the code of the next
 * argument, and a switch passes the value to a reader fitting its kind; values with a range
 * checked here are stored only once they pass. History then fills in defaults and checks
 * composites, in that order, because the check looks at a default. One macro list per spec yields
 * the argument codes, the dictionary and the user reference, which keeps the three in step.
 */
#include "spec/anlspc.h"

#include "io/inpter.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "spec/argdoc.h"
#include "spec/argrd.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/errors.h"

namespace tvka {

namespace {

// The position of a word is the code stored for its group, so reordering the words would change
// the meaning of the codes in rvfxrg and ssfxrg.
constexpr dictab<4, 24> dfxrg("td holiday user outlier");

// The groups held fixed: up to 4 of td, holiday, user, outlier (codes 1..4).
void rdfxrg(farr<i32, 1, 4>& grp, i32& n, bool& ok) {
  // The list is read into a local copy, so that a failed or empty list leaves the caller's groups
  // and count as they were.
  farr<i32, 1, 4> ix{};
  i32 m = 0;
  bool lok = true;
  rdchs(dfxrg, 4, ix.view(), m, "Available options for fixreg are td, holiday, or user.", lok,
        ok);
  if (!lok || m < 1) return;
  grp = ix;
  n = m;
}

// Lags of the history: up to maxn integers, each from 1 to top.
bool rdlags(fvec<i32> out, i32 maxn, i32& n, const idat& vpos, i32 top, const char* low,
            const char* high, bool& ok) {
  // Five places are enough for the callers here: maxn is 5 for sadjlags and trendlags and 4 for
  // fstep. A larger maxn needs a larger array.
  farr<i32, 1, 5> v{};
  i32 m = 0;
  bool lok = true;
  getivc('(', true, maxn, v.view(), m, lok, ok);
  // An empty list counts as not given: the result is false, but no message is issued here.
  if (!lok || m < 1) return false;
  // The loop goes on after a bad entry, so each one gets its own message in a single run.
  bool good = true;
  for (i32 k = 1; k <= m; ++k) {
    if (v(k) < 1) {
      verr(vpos, low, ok);
      good = false;
    } else if (v(k) > top) {
      verr(vpos, high, ok);
      good = false;
    }
  }
  // The list is taken whole or not at all. With entries 1 0 3 the zero is reported, and out and n
  // keep their earlier contents, although 1 and 3 are in range.
  if (!good) return false;
  for (i32 k = 1; k <= m; ++k) out(k) = v(k);
  n = m;
  return true;
}

}  // namespace

// ---- history --------------------------------------------------------------------

namespace {
// The arguments of the history spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define HSTARGS(X) \
  X(HESTIM, estimates, akchcs, ch(destim), "sadj", "the estimates whose revisions are analysed") \
  X(HSALAG, sadjlags, akints, "at most 5 lags, each 1 or more", "", \
    "lags at which the revisions of the adjusted series are shown") \
  X(HTRLAG, trendlags, akints, "at most 5 lags, each 1 or more", "", \
    "lags at which the revisions of the trend are shown") \
  X(HFSTEP, fstep, akints, "at most 4 steps, 1 to 120", "1 and one year (at most maxlead)", \
    "the forecast leads whose errors are analysed") \
  X(HSTART, start, akdate, "a date within the span", "from the length of the seasonal filter", \
    "the end date of the first history run") \
  X(HENDTB, endtable, akdate, "a date within the span", "the span end", \
    "the last date shown in the history tables") \
  X(HFIXMD, fixmdl, akchc, ch(yesnot), "no", \
    "the regARIMA coefficients stay fixed in the history runs") \
  X(HTRANS, transparent, akchc, ch(yesnot), "yes", "hide the printout of the history runs") \
  X(HREFR, refresh, akchc, ch(yesnot), "no", \
    "each history run starts from the estimates of the full span") \
  X(HOUTL, outlier, akchcs, ch(dhotl), "keep", \
    "outliers in the history runs: kept, removed, or searched near the end") \
  X(HOTWIN, outlierwin, akint, "0 or above", "one year", \
    "the periods before each end in which outliers are searched") \
  X(HTARG, target, akchc, ch(dtarg), "final", \
    "revisions are measured from the concurrent or from the final estimate") \
  X(HPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(HSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(HSVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(HFIXRG, fixreg, akchcs, ch(dfxrg), "", \
    "regression groups whose coefficients stay fixed in the history runs") \
  X(HXOTL, lntoutlier, akchc, ch(yesnot), "yes", \
    "the irregular regression searches outliers in the history runs") \
  X(HXFIX, fixlntreg, akchc, ch(yesnot), "no", \
    "the irregular-regression coefficients stay fixed in the history runs") \
  X(HADDSA, additivesa, akchc, ch(daddsa), "percent", \
    "revisions of an additive adjustment as differences or percentages") \
  X(HTRFC, transformfcst, akchc, ch(yesnot), "no", \
    "the forecast errors are measured on the transformed series")
// The enumerators and the dictionary come from the same list, which is what lets the code set by
// gtarg be compared with them in hstrd. An argument added to the list also needs a case there,
// since the default case does nothing with its value.
enum : i32 { TVKA_DICT_ENUM(HSTARGS) };
constexpr auto hstarg = TVKA_DICT(HSTARGS);

// hstest switches on these positions: sadjchng is third, and case 3 sets lrvch. Moving a word
// means moving its case too.
constexpr dictab<7, 64> destim("sadj seasonal sadjchng aic fcst trend trendchng");
constexpr dictab<3, 24> dhotl("keep remove auto");
constexpr dictab<2, 24> dtarg("concurrent final");
constexpr dictab<2, 24> daddsa("difference percent");
// outlier: the codes keep 0, remove 1, auto 2 are the positions less one.
static_assert(dhotl.idx("keep") - 1 == 0 && dhotl.idx("remove") - 1 == 1 &&
                  dhotl.idx("auto") - 1 == 2,
              "the history outlier choices give their codes");
static_assert(destim.idx("sadj") == 1 && destim.idx("trendchng") == 7,
              "the estimates in the order of the switch below");

// A warning of three lines, the first after a blank line.
void hwarn(const char* l1, const char* l2, const char* l3) {
  wrnlin(l1, true);
  wrnlin(l2);
  wrnlin(l3);
}
}  // namespace

namespace {

// What the steps of the history spec share.
struct hstwrk {
  // Errors of this spec are gathered here and passed to the caller's flag only at the end of
  // gtrvst.
  bool ok = true;
  // Set only when the argument was read successfully; the first two switch on the matching
  // estimate in hstdft, the third is needed for the composite check in hstcmp.
  bool gotsa = false, gottr = false, gotst = false;  // sadjlags, trendlags, start
};

// The estimates argument: the estimates whose history is kept.
void hstest(bool& ok) {
  farr<i32, 1, 7> ix{};
  i32 n = 0;
  bool lok = true;
  rdchs(destim, 7, ix.view(), n,
        "Choices of estimates are sadj, seasonal, sadjchng, trend, trendchng,", lok, ok);
  if (!lok) {
    // The list of choices is too long for the single message line given to rdchs, so the rest of
    // the sentence is written here, after a failure only.
    errlin("        aic, and fcst.");
    return;
  }
  // Flags are only switched on, so the order of the words and a repeated word make no difference,
  // and estimates not named keep their state.
  for (i32 k = 1; k <= n; ++k) {
    switch (ix(k)) {
      case 1: revlog.lrvsa = true; break;
      case 2: revlog.lrvsf = true; break;
      case 3: revlog.lrvch = true; break;
      case 4: revlog.lrvaic = true; break;
      case 5: revlog.lrvfct = true; break;
      case 6: revlog.lrvtr = true; break;
      case 7: revlog.lrvtc = true; break;
      default: break;
    }
  }
}

// The outlier argument: keep, remove or auto.
void hstotl(const idat& vpos, bool& ok) {
  // Two places, as two choices can be combined: remove with auto, or keep with auto.
  farr<i32, 1, 2> ix{};
  i32 n = 0;
  bool lok = true;
  rdchs(dhotl, 2, ix.view(), n, "Available options for outlier are remove, keep or auto.",
        lok, ok);
  if (!lok) return;
  bool keep = false, rem = false;
  // The codes are added up to one number: keep alone gives 0, remove 1, auto 2, and remove with
  // auto 1 + 2 = 3. Keep with auto gives 0 + 2 = 2, the same as auto alone.
  i32 sum = 0;
  for (i32 k = 1; k <= n; ++k) {
    if (ix(k) == 1) keep = true;
    if (ix(k) == 2) rem = true;
    sum += ix(k) - 1;
  }
  // The sum cannot show this conflict, because keep adds 0 and the pair would look like remove
  // alone; hence the two separate flags.
  if (keep && rem) {
    verr(vpos, "Cannot specify both remove and keep for the outlier argument.", ok);
    return;
  }
  revcmn.rvotl = sum;
}

// Reads the arguments of the history spec, up to its "}".
void hstrd(gtflag_t& f, hstwrk& w) {
  // These are references into w, so what the loop sets through them is seen by the steps that
  // follow.
  bool& ok = w.ok;
  bool& gotsa = w.gotsa;
  bool& gottr = w.gottr;
  bool& gotst = w.gotst;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  // The range of tables that belongs to this spec, handed to getprt and getsav below; the next
  // call gets the same kind of range for the savelog list.
  tblslc("history", tfirst, tcount);
  svlslc("history", sfirst, scount);
  // The table is static and outlives the call, so it is reset before the loop; otherwise positions
  // from an earlier history spec would still be in it.
  static postab<TVKA_DICT_N(HSTARGS)> argpos;
  rstpos(argpos);
  const dict ad = hstarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    // Copied before the value is read, because reading moves the lexer on; the range messages
    // below then point to where the value began.
    const idat vpos = clex.curpos;
    switch (ia) {
      case HESTIM:
        hstest(ok);
        break;
      case HSALAG:
        // The flag is raised only for an accepted list, so a rejected one does not switch on the
        // adjusted-series estimate in hstdft.
        if (rdlags(revtrg.salag.view(), 5, revtrg.nsalag, vpos, nobsmx,
                   "Entries for sadjlags must be greater than zero.",
                   "Entries for sadjlags cannot be greater than 840.", ok))
          gotsa = true;
        break;
      case HTRLAG:
        if (rdlags(revtrg.trnlag.view(), 5, revtrg.ntrlag, vpos, nobsmx,
                   "Entries for trendlags must be greater than zero.",
                   "Entries for trendlags cannot be greater than 840.", ok))
          gottr = true;
        break;
      case HFSTEP:
        // The result is not used: unlike the lags, the forecast steps do not switch on an
        // estimate, so fstep without fcst leaves lrvfct as it was.
        rdlags(revcmn.rfstep.view(), 4, revcmn.nfstep, vpos, nfcmx,
               "Entries for fstep must be greater than zero.",
               "Entries for fstep cannot exceed the maximum value specified for maxlead.", ok);
        break;
      case HSTART:
        // A start date that could not be read counts as not given in hstcmp.
        if (rddat1(f, revcmn.rvbeg, ok)) gotst = true;
        break;
      case HENDTB:
        rddat1(f, revcmn.rvtbl, ok);
        break;
      case HFIXMD:
        rdyn(revlog.lrvfix, "Available options for fixmdl are no or yes.", ok);
        break;
      case HTRANS:
        rdyn(revlog.lrvtrn, "Available options for transparent are no or yes.", ok);
        break;
      case HREFR:
        rdyn(revlog.lrvrfr, "Available options for refresh are no or yes", ok);
        break;
      case HOUTL:
        hstotl(vpos, ok);
        break;
      case HOTWIN: {
        i32 v = 0;
        // This break leaves the switch, not the loop: reading goes on with the next argument and
        // otlwin keeps its value.
        if (!rdint1(v, ok)) break;
        if (v < 0)
          verr(vpos, "Value of outlierwin must be an integer greater than or equal to zero.", ok);
        else
          revcmn.otlwin = v;
        break;
      }
      case HTARG: {
        const i32 k = rdchc(dtarg, "Available options for target are concurrent or final", ok);
        // A position of 0 means that no choice was read, and the setting is then left alone.
        // Otherwise concurrent, the first word, gives true and final gives false.
        if (k > 0) revlog.lrvcnc = k == 1;
        break;
      }
      case HPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case HSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case HSVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case HFIXRG:
        rdfxrg(revcmn.rvfxrg, revcmn.nrvfx, ok);
        break;
      case HXOTL:
        rdyn(revlog.lrvxot, "Available options for lntoutlier are no or yes.", ok);
        break;
      case HXFIX:
        rdyn(revlog.lrvxfx, "Available options for fixlntreg are no or yes.", ok);
        break;
      case HADDSA: {
        const i32 k =
            rdchc(daddsa, "Available options for additivesa are difference or percent.", ok);
        // Stored as the position itself, 1 for difference and 2 for percent, while slidingspans
        // turns the same two words into a true or false flag.
        if (k > 0) revcmn.rvaddf = k;
        break;
      }
      case HTRFC:
        rdyn(revlog.lrvtfc, "Available options for transformfcst are no or yes.", ok);
        break;
      default:
        break;
    }
  }
}

// The run flags and the estimates by default.
void hstdft(const hstwrk& w) {
  const bool gotsa = w.gotsa, gottr = w.gottr;
  // The request is made even if an argument was in error; the failure reaches the caller through
  // inptok instead.
  spnown::request_history();
  // Asking for lags of a series implies asking for its revisions. This has to come before the
  // default below, so that trendlags alone gives the trend and does not add the adjusted series.
  if (gotsa) revlog.lrvsa = true;
  if (gottr) revlog.lrvtr = true;
  revlog_t& r = revlog;
  // With no estimate chosen by name or by lags, the history is that of the seasonally adjusted
  // series.
  if (!r.lrvsa && !r.lrvsf && !r.lrvch && !r.lrvtr && !r.lrvtc && !r.lrvaic && !r.lrvfct)
    r.lrvsa = true;
  // Tested after the default, so a spec without estimates also sets it. A request for only aic or
  // fcst does not, as neither is in this test.
  if (r.lrvsa || r.lrvsf || r.lrvch || r.lrvtr || r.lrvtc) hiddn.irvsa = 1;
  // notset marks a window that was not given, which keeps an explicit 0 apart from it. The default
  // is one year, for example 12 periods for a monthly series.
  if (revcmn.otlwin == notset) revcmn.otlwin = cmdl.sp;
}

// A component of a composite: does its adjusted series enter the indirect
// history?
void hstcmp(const hstwrk& w) {
  const bool gotst = w.gotst;
  const revlog_t& r = revlog;
  // The check applies only to a component of a composite. What it compares, lrvind and rvcbeg, is
  // carried over from one component to the next.
  if (mq11.icmpst > 0) {
    // The first component to arrive here decides: with a history of its adjusted series the
    // indirect one is tried, without it the value becomes 0 and no warning is given.
    if (revcmn.lrvind == notset) revcmn.lrvind = r.lrvsa ? 1 : 0;
    if (revcmn.lrvind == 1) {
      // Assumed true so that the three failing branches share the closing advice below; the two
      // branches that succeed clear it.
      bool warned = true;
      // Reached only if lrvind was already 1, since the step above would have set 0. Setting it to
      // 0 here also ends the check for later components, as nothing in this function raises it
      // again.
      if (!r.lrvsa) {
        revcmn.lrvind = 0;
        hwarn("WARNING: Need to specify revisons history for  seasonal adjustments in all ",
              "          components of a composite adjustment to get a revisions history of the",
              "          indirect seasonally adjusted series.");
      } else if (!gotst) {
        revcmn.lrvind = 0;
        hwarn("WARNING: Starting date of revisons history analysis must be specified for all",
              "         components of a composite adjustment to get a revisions history of the",
              "         indirect seasonally adjusted series.");
      } else if (revcmn.rvcbeg(1) == 0 && revcmn.rvcbeg(2) == 0) {
        revcmn.rvcbeg = revcmn.rvbeg;
        // Clearing the flag is what keeps the closing advice from being printed for a valid first
        // component.
        warned = false;
      } else if (revcmn.rvcbeg(1) != revcmn.rvbeg(1) || revcmn.rvcbeg(2) != revcmn.rvbeg(2)) {
        revcmn.lrvind = 0;
        hwarn("WARNING: Starting date of revisons history analysis must be the same for all",
              "         components of a composite adjustment to get a revisions history of the",
              "         indirect seasonally adjusted series.");
      } else {
        warned = false;
      }
      if (warned) {
        wrnlin("         Edit all input specification files to correct this and rerun the", true);
        wrnlin("         metafile.");
      }
    }
  }
}

}  // namespace

// Runs the three steps in a fixed order: the arguments first, then the defaults that depend on
// which were given, then the composite check, which needs lrvsa in its final state. inptok is only
// ever cleared, so an error found in an earlier spec is not lost.
void gtrvst(gtflag_t& f, bool& inptok) {
  hstwrk w;
  hstrd(f, w);
  hstdft(w);
  hstcmp(w);
  if (!w.ok) inptok = false;
}

// ---- slidingspans ------------------------------------------------------------------

namespace {
// The arguments of the slidingspans spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define SSPARGS(X) \
  X(SSTART, start, akdate, "a date within the span", "chosen by the analysis", \
    "the start of the first span") \
  X(SCUTSE, cutseas, akreal, "above 0", "3.0", \
    "the cut-off in percent for the seasonal factors and the adjusted series") \
  X(SCUTCH, cutchng, akreal, "above 0", "3.0", \
    "the cut-off in percent for the period-to-period and year-to-year changes") \
  X(SCUTTD, cuttd, akreal, "above 0", "2.0", "the cut-off in percent for the trading-day factors") \
  X(SOUTL, outlier, akchc, ch(dsotl), "keep", \
    "outliers in the spans: removed, kept fixed, or searched again (yes)") \
  X(SFIXMD, fixmdl, akchc, ch(dsfix), "yes", \
    "the regARIMA coefficients stay fixed in the spans (clear: estimated from no initial values)") \
  X(SPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(SSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(SLENGT, length, akint, "3 to 21 years of observations", "chosen from the seasonal filter", \
    "the length of each span") \
  X(STRANS, transparent, akchc, ch(yesnot), "yes", "hide the printout of the runs of the spans") \
  X(SSVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(SFIXRG, fixreg, akchcs, ch(dfxrg), "", \
    "regression groups whose coefficients stay fixed in the spans") \
  X(SADDSA, additivesa, akchc, ch(dsadd), "difference", \
    "differences of an additive adjustment as differences or percentages") \
  X(SNSPAN, numspans, akint, "2 to 4", "chosen by the analysis", "the number of spans") \
  X(SXOTL, lntoutlier, akchc, ch(yesnot), "yes", \
    "the irregular regression searches outliers in the spans") \
  X(SXFIX, fixlntreg, akchc, ch(yesnot), "yes", \
    "the irregular-regression coefficients stay fixed in the spans")
// Built from the slidingspans list in the same way as the history codes, with its own S names
// because both enumerations share this scope.
enum : i32 { TVKA_DICT_ENUM(SSPARGS) };
constexpr auto sspargs = TVKA_DICT(SSPARGS);

// The order differs from the history choices: here remove is stored as 0 and keep as 1, there keep
// is 0 and remove 1. The two dictionaries therefore cannot be merged.
constexpr dictab<3, 24> dsotl("remove keep yes");
// Stored less one: no is 0, yes 1 and clear 2. The third choice is why fixmdl is read with rdchc
// here and not with rdyn as in the history spec.
constexpr dictab<3, 16> dsfix("no yes clear");
constexpr dictab<2, 24> dsadd("difference percent");
static_assert(dsotl.idx("remove") - 1 == 0 && dsotl.idx("yes") - 1 == 2 &&
                  dsfix.idx("no") - 1 == 0 && dsfix.idx("clear") - 1 == 2,
              "outlier and fixmdl are stored as the position less one");
}  // namespace

// Reads the spec in one loop and requests the analysis only if no argument failed. Each failed
// argument clears the local ok but the loop goes on, so further errors are found in the same run.
void getssp(gtflag_t& f, farr<double, 1, 5>& sscut, bool& inptok) {
  bool ok = true;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("slidingspans", tfirst, tcount);
  svlslc("slidingspans", sfirst, scount);
  // Reads one cut-off and stores it in place a of sscut and, if b is above 0, in place b as well.
  // A value that is unreadable, zero or negative changes neither place.
  auto cut = [&](const idat& vpos, const char* msg, i32 a, i32 b) {
    double v = 0.0;
    if (!rddbl1(v, ok)) return;
    if (v <= 0.0) {
      verr(vpos, msg, ok);
      return;
    }
    sscut(a) = v;
    if (b > 0) sscut(b) = v;
  };
  static postab<TVKA_DICT_N(SSPARGS)> argpos;
  // Needed for the same reason as in hstrd: the static table still holds the positions of an
  // earlier slidingspans spec.
  rstpos(argpos);
  const dict ad = sspargs;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case SSTART:
        rddat1(f, sspinp.ssbeg, ok);
        break;
      case SCUTSE:
        // One argument fills two places, 1 for the seasonal factors and 3 for the adjusted series,
        // so cutseas=4 sets both to 4.0.
        cut(vpos, "Value of cutseas must be greater than zero.", 1, 3);
        break;
      case SCUTCH:
        cut(vpos, "Value of cutchng must be greater than zero.", 4, 5);
        break;
      case SCUTTD:
        // The 0 says that there is no second place: only the trading-day cut-off is set.
        cut(vpos, "Value of cuttd must be greater than zero.", 2, 0);
        break;
      case SOUTL: {
        const i32 k = rdchc(dsotl, "Available options for outlier are no, keep, or yes.", ok);
        // The test for a position above 0 matters here, because a failed read would otherwise be
        // stored as -1.
        if (k > 0) sspinp.ssotl = k - 1;
        break;
      }
      case SFIXMD: {
        const i32 k = rdchc(dsfix, "Available options for fixmdl are no, clear, or yes.", ok);
        if (k > 0) sspinp.ssfix = k - 1;
        break;
      }
      case SPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case SSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case SSVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case SLENGT: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        // The limits are in observations and follow the period held in cmdl.sp when this argument
        // is read: 36 to 252 for monthly data, 12 to 84 for quarterly data, both ends included.
        if (v < 3 * cmdl.sp)
          verr(vpos, "Length of sliding spans must be greater than or equal to 3 years.", ok);
        else if (v > 21 * cmdl.sp)
          verr(vpos, "Length of sliding spans must be less than or equal to 21 years.", ok);
        else
          sspinp.lenss = v;
        break;
      }
      case STRANS:
        rdyn(sspinp.sstrns, "Available options for transparent are no or yes.", ok);
        break;
      case SFIXRG:
        rdfxrg(sspinp.ssfxrg, sspinp.nssfx, ok);
        break;
      case SADDSA: {
        const i32 k =
            rdchc(dsadd, "Available options for additivesa are difference or percent.", ok);
        // True for difference, the first word, and false for percent.
        if (k > 0) ssplog.ssdiff = k == 1;
        break;
      }
      case SNSPAN: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        // The accepted values are 2, 3 and 4; anything else is reported and leaves nspan
        // unchanged.
        if (v < 2)
          verr(vpos, "Value of spans must be greater than one.", ok);
        else if (v > 4)
          verr(vpos, "Value of spans must be less than or equal to 4.", ok);
        else
          sspinp.nspan = v;
        break;
      }
      case SXOTL:
        rdyn(ssplog.ssxotl, "Available options for lntoutlier are no or yes.", ok);
        break;
      case SXFIX:
        rdyn(ssplog.ssxfix, "Available options for fixlntreg are no or yes.", ok);
        break;
      default:
        break;
    }
  }
  // Unlike the history spec, a spec with errors makes no request, so the settings that were
  // accepted before the error do not start the analysis by themselves.
  if (ok) spnown::request_sliding_spans();
  if (!ok) inptok = false;
}

namespace {
// The reference is made from the list that also gives the dictionary, so its text has to be
// changed in HSTARGS.
constexpr argdoc hstdocs[] = TVKA_ARGDOC(HSTARGS);
}  // namespace

// The span refers to a constant array that lasts for the whole run, so callers may keep it.
std::span<const argdoc> hstdoc() { return hstdocs; }

namespace {
constexpr argdoc sspdocs[] = TVKA_ARGDOC(SSPARGS);
}  // namespace

std::span<const argdoc> sspdoc() { return sspdocs; }

}  // namespace tvka
