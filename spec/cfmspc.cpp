/*
 * Reads three specs, each with one loop that takes an argument from gtarg, switches on its index
 * and stores the value in the shared records. Defaults that depend on several arguments, and
 * checks between them, wait until the loop has ended, because the arguments may come in any order.
 * Errors clear flags instead of ending the loop, so one run can report several of them; the flags
 * reach the caller through inptok. For the composite, the steps after the loop run in a fixed
 * order: dates from the accumulated span, then the spectrum start, then loading the total. One
 * macro list per spec supplies the enumerators, the argument dictionary and the documentation
 * table.
 */
#include "spec/argdoc.h"
#include "spec/cfmspc.h"


#include <cmath>

#include "io/inpter.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "spec/argrd.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "spec/srsarg.h"
#include "store/agr.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/lists.h"
#include "util/spncov.h"
#include "util/vecs.h"

namespace tvka {

// ---- composite ----------------------------------------------------------------

namespace {
// The arguments of the composite spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define CMPARGS(X) \
  X(CNAME, name, aktext, "at most 64 characters", "the output name", \
    "the name of the composite series") \
  X(CTITLE, title, aktext, "at most 79 characters", "", "the title of the composite series") \
  X(CPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(CSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(CSPCST, spectrumstart, akdate, "a date within the span", "the last 96 values of the span", \
    "the first date of the data used for the spectra") \
  X(CDEC, decimals, akint, "0 to 5", "0", "the decimals of the printed tables") \
  X(CMSPAN, modelspan, akdates, "two dates within the span, either may be empty; year 0 = last", "the span", \
    "the span of the composite used to estimate the regARIMA model") \
  X(CDIFSP, diffspectrum, akchc, ch(dspdif), "yes", \
    "difference the series before its spectrum (first: first differences)") \
  X(CSPTYP, spectrumtype, akchc, ch(dsptyp), "arspec", \
    "the spectrum estimator: autoregressive or periodogram") \
  X(CSVPRC, saveprecision, akint, "", "15", "the significant digits of saved numbers") \
  X(CSVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(CYR2K, yr2000, akchc, ch(yesnot), "yes", \
    "two-digit years of a data file may fall in the 2000s (no: always 19xx)") \
  X(CSPSRS, spectrumseries, akchc, ch(dspsrs, "(a1, a19, b1, e1: the same four by their table names)"), "adjoriginal", \
    "the series whose spectrum is shown: as read, outlier-adjusted, prior-adjusted, modified") \
  X(CMXSAR, maxspecar, akint, "1 to 30", "30", "the largest order of the autoregressive spectrum") \
  X(CSPSIG, spectrumsig, akreal, "above 0", "6.0", \
    "how far in stars a peak must exceed its neighbours to be visually significant") \
  X(CPKWID, peakwidth, akint, "1 to 5", "1 (3 for quarterly data)", \
    "the distance in frequencies to the neighbours a peak is compared with") \
  X(CINDOT, indoutlier, akchc, ch(yesnot), "yes", \
    "the indirect adjustment takes out the outlier effects of the components") \
  X(CAPFC, appendfcst, akchc, ch(yesnot), "no", \
    "append the forecasts to the printed and saved series") \
  X(CAPBC, appendbcst, akchc, ch(yesnot), "no", \
    "append the backcasts to the printed and saved series") \
  X(CTYPE, type, akchc, ch(dstype), "", "whether the composite is a flow or a stock")
// The enumerators and the dictionary come from the same list, so the index gtarg gives for a word
// is the enumerator its case tests. Adding or moving a row keeps both in step, but a new row still
// needs its own case in cmpargs.
enum : i32 { TVKA_DICT_ENUM(CMPARGS) };
constexpr auto cmparg = TVKA_DICT(CMPARGS);
}  // namespace

namespace {

// What the steps of the composite spec share.  Two flags: the component
// flag cok decides whether the total is loaded; the other errors (iok) only
// refuse the spec file.
struct cmpwrk {
  gtflag_t& f;
  // Errors that go to this flag keep the total from being loaded, for example a wrong number of
  // decimals or a spectrum start outside the series.
  bool cok = true;
  // Errors that go only to this flag leave the loading alone, for example a model span outside the
  // data; getcmp still refuses the input at its end.
  bool iok = true;
  idat ms1{}, ms2{};     // the model span as given
  // Set only when the date was read without error, so after a bad date cmpsbg falls back on the
  // default start.
  bool gotspc = false;   // spectrumstart was given
};

// Reads the arguments of the composite spec, up to its "}".
void cmpargs(cmpwrk& w, ftext<79>& srsttl, i32& nsrttl) {
  bool& cok = w.cok;
  bool& iok = w.iok;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  // The two pairs select the tables and the log statistics that belong to this spec; getprt and
  // getsav take the first pair, getsvl the second.
  tblslc("composite", tfirst, tcount);
  svlslc("composite", sfirst, scount);
  // The table is static and keeps its contents between calls, so it must be reset before the first
  // gtarg of each spec.
  static postab<TVKA_DICT_N(CMPARGS)> argpos;
  rstpos(argpos);
  const dict ad = cmparg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, iok)) {
    // The position is saved before the value is read, so that a range error found afterwards can
    // still point at the argument's value.
    const idat vpos = clex.curpos;
    switch (ia) {
      case CNAME:
        rdtxt1(rote.srsnam, rote.nsrsnm, cok);
        break;
      case CTITLE:
        rdttl1(srsttl, nsrttl, cok);
        break;
      case CPRINT:
        getprt(tfirst, tcount, cok);
        break;
      case CSAVE:
        getsav(tfirst, tcount, cok);
        break;
      case CSVLOG:
        getsvl(sfirst, scount, cok);
        break;
      case CSPCST:
        if (rddat1(w.f, rho.spcbeg, cok)) w.gotspc = true;
        break;
      case CDEC:
        rdirng(optxin.ndec, vpos, 0, 5,
               "Number of output decimals must be between 0 and 5, inclusive.", cok);
        break;
      case CMSPAN:
        // The dates are only kept in w here. The span they must lie in is not set until cmptot
        // runs, which is also where an open end is filled in.
        spnarg(w.f, w.ms1, w.ms2, vpos,
               "Need two dates for the model span or use a comma as place holder.", iok);
        break;
      case CDIFSP:
        rdsdif(iok);
        break;
      case CSPTYP:
        rdsptp(iok);
        break;
      case CSVPRC:
        // A saved number of more than 15 digits does not fit its field.
        rdirng(savcmn.nsvprc, vpos, 0, nsvpmx,
               "Value of saveprecision must be between 0 and 15, inclusive.", iok);
        break;
      case CYR2K:
        rdyn(lntmsc.yr2000, "Available options for yr2000 are yes or no.", iok);
        break;
      case CSPSRS:
        rdspsr(iok);
        break;
      case CMXSAR:
        rdirng(rho.mxarsp, vpos, 1, 30,
               "Max order for AR spectrum must be between 1 and 30, inclusive", cok);
        break;
      case CSPSIG: {
        double v = 0.0;
        // Leaving here after a failed read matters: v may still be 0.0, and the test below would
        // then add a second message for the same value.
        if (!rddbl1(v, iok)) break;
        if (v <= 0.0)
          verr(vpos, "Visual signifcance criteria must be greater than zero.", cok);
        else
          rho.spcsig = v;
        break;
      }
      case CPKWID:
        rdirng(rho.pkwid, vpos, 1, 5, "Spectral peak width must be between 1 and 5, inclusive",
               cok);
        break;
      case CINDOT:
        rdyn(mq11.lcmpok, "Available options for indoutlier are yes or no.", iok);
        break;
      case CAPFC:
        rdyn(ctbllg.lapfct, "Available options for appending forecasts are yes or no.", iok);
        break;
      case CAPBC:
        rdyn(ctbllg.lapbct, "Available options for appending backcasts are yes or no.", iok);
        break;
      case CTYPE:
        rdstyp(iok);
        break;
      default:
        break;
    }
  }
}

// The total's span from the accumulated span, the model span within it;
// returns the end of the span.
idat cmptot(cmpwrk& w) {
  bool& iok = w.iok;
  const idat& ms1 = w.ms1;
  const idat& ms2 = w.ms2;
  // The total's dates come from the accumulated span.
  w.f.lper = true;
  // The accumulated span holds the period in 1, the start as year 4 and period 2, and the end as
  // year 5 and period 3. A period that is not positive leaves the one already in cmdl.sp.
  const i32 p = mq11.cmpspn(1) > 0 ? mq11.cmpspn(1) : cmdl.sp;
  cmdl.sp = p;
  // The series start comes first because the span start and the count below are both taken from
  // armain.begsrs.
  spnown::series_start(idat{{mq11.cmpspn(4), mq11.cmpspn(2)}});
  spnown::span_start(armain.begsrs);
  idat send{};
  send(1) = mq11.cmpspn(5);
  send(2) = mq11.cmpspn(3);
  i32 n = 0;
  // dfdate gives the distance between the dates, and the increment counts both ends: from period 1
  // of 2000 to period 12 of 2001 the monthly distance is 23, so n becomes 24.
  dfdate(send, armain.begsrs, p, n);
  ++n;
  spnown::span_length(n);
  spnown::series_length(n);
  // Each end of the model span that was not given falls back on the same end of the whole span,
  // which is why the span is set first.
  spnown::model_span_start(isset(ms1) ? ms1 : cmdldt.begspn.val());
  if (isset(ms2) && ms2(1) != 0) {
    spnown::model_span_end(ms2);
  } else {
    idat e = send;
    // Year 0 asks for the last occurrence of the given period. With the span ending in period 6 of
    // 2003, period 3 gives 2003, but period 9 has not been reached in that year and gives 2002.
    if (isset(ms2) && ms2(1) == 0) {
      e(2) = ms2(2);
      if (ms2(2) > send(2)) e(1) = send(1) - 1;
    }
    spnown::model_span_end(e);
  }
  i32 nm = 0;
  dfdate(armain.endmdl, armain.begmdl, p, nm);
  ++nm;
  // The length nm counts both ends, as n does above. A model span that is not covered clears only
  // iok, so the total can still be loaded.
  if (!chkcvr(cmdldt.begspn, cmdldt.nspobs, armain.begmdl, nm, p)) {
    nopos("Model span is not within the span of available data.", iok);
    cvrerr("span", cmdldt.begspn, cmdldt.nspobs, "model span", armain.begmdl, nm, p);
  }
  return send;
}

// The spectrum start: the given one checked against the span, else the last
// 96 months of a monthly series or its start.
void cmpsbg(cmpwrk& w, const idat& send, i32 p) {
  bool& cok = w.cok;
  if (!w.gotspc) {
    if (p == 12) {
      // Only monthly data gets a shortened default; with any other period the spectra use the
      // series from its start.
      addate(send, p, -96, rho.spcbeg);
      i32 k = 0;
      dfdate(rho.spcbeg, armain.begsrs, p, k);
      // A negative distance means the series is too short to go back that far, so the start moves
      // up to the first value.
      if (k < 0) rho.spcbeg = armain.begsrs;
    } else {
      rho.spcbeg = armain.begsrs;
    }
  } else {
    // Here k is the distance from the series start to the given date, so a negative value means an
    // earlier date. The second call measures from the end of the series instead.
    i32 k = 0;
    dfdate(rho.spcbeg, armain.begsrs, p, k);
    if (k < 0) nopos("Starting date of spectral plots is before start of series.", cok);
    dfdate(rho.spcbeg, send, p, k);
    if (k >= 0) nopos("Starting date of spectral plots is after end of series.", cok);
  }
}

}  // namespace

void getcmp(gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, bool refused, bool& inptok) {
  cmpwrk w{f};
  // Both dates are marked as not given before the reading. The zeros they are created with would
  // not do, since year 0 in the end date has a meaning of its own.
  w.ms1.fill(notset);
  w.ms2.fill(notset);
  cmpargs(w, srsttl, nsrttl);
  // The values read so far have already gone into their records, but the dates, the series and
  // f.lcomp are left as they were.
  if (refused) {
    // Read only so that its own errors are listed with the others.
    inptok = inptok && w.iok && w.cok;
    return;
  }
  const idat send = cmptot(w);
  // The period is taken only after cmptot, which may have replaced it by that of the accumulated
  // span.
  const i32 p = cmdl.sp;
  cmpsbg(w, send, p);
  // The default depends on the period, so it cannot be filled in before the reading: 3 for
  // quarterly data, otherwise 1.
  if (rho.pkwid == notset) rho.pkwid = p == 4 ? 3 : 1;
  if (cmdl.srstyp == notset) cmdl.srstyp = 0;
  // The accumulated total becomes the series.
  if (w.cok) {
    i32 n = armain.nobs;
    agr1(armadp.ysrs.view(), n);
    spnown::series_length(n);
  }
  // The two results can differ: with cok true and iok false the total is loaded and f.lcomp is
  // true, yet the input is refused.
  f.lcomp = w.cok;
  inptok = inptok && w.iok && w.cok;
}

// ---- force --------------------------------------------------------------------

namespace {
// The arguments of the force spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define FRCARGS(X) \
  X(FTYPE, type, akchc, ch(dftype), "none; denton with start or target; regress with lambda, rho or mode", \
    "the method of forcing the yearly totals") \
  X(FROUND, round, akchc, ch(yesnot), "no", \
    "round the seasonally adjusted series (keeping the yearly totals)") \
  X(FTARG, target, akchc, ch(dftarg), "original", "the series whose yearly totals are matched") \
  X(FSTART, start, akchc, ch(dfstrt), "january (q1)", \
    "the first period of the year whose totals are forced") \
  X(FLAMDA, lambda, akreal, "-3 to 3", "0", "the power of the regression forcing weights") \
  X(FRHO, rho, akreal, "above 0, at most 1", "0.9 (monthly), 0.729 (quarterly)", \
    "the AR coefficient of the regression forcing") \
  X(FMODE, mode, akchc, ch(dfmode), "chosen from the adjustment mode", \
    "the forcing as ratios or differences") \
  X(FPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(FSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(FINDFR, indforce, akchc, ch(yesnot), "yes", "force the indirect adjustment of a composite too") \
  X(FUSEFC, usefcst, akchc, ch(yesnot), "yes", "the last forcing year may reach into the forecasts")
enum : i32 { TVKA_DICT_ENUM(FRCARGS) };
constexpr auto frcarg = TVKA_DICT(FRCARGS);

// The codes stored in frccmn.kfrc are positions less one: 0 for none, 1 for denton, 2 for regress.
// The tests after the loop in getfrc use these numbers, so the order of the words must not change.
constexpr dictab<3, 24> dftype("none denton regress");
constexpr dictab<4, 40> dftarg("original calendaradj permprioradj both");
// Positions 1 to 12 are the short month names, 13 to 24 the long ones and 25 to 28 the quarters.
// The word may stands in both month groups, at 5 and 17, and either position leads to month 5.
constexpr dictab<28, 168> dfstrt(
    "jan feb mar apr may jun jul aug sep oct nov dec january february march april may june "
    "july august september october november december q1 q2 q3 q4");
constexpr dictab<2, 16> dfmode("ratio diff");
static_assert(dftype.idx("none") - 1 == 0 && dftype.idx("regress") - 1 == 2 &&
                  dftarg.idx("both") - 1 == 3 && dfmode.idx("diff") - 1 == 1,
              "type, target and mode are stored as the position less one");
// These positions hold up the arithmetic on start in getfrc, which subtracts 12 from a long month
// name and 24 from a quarter.
static_assert(dfstrt.idx("dec") == 12 && dfstrt.idx("december") == 24 && dfstrt.idx("q1") == 25 &&
                  dfstrt.idx("q4") == 28,
              "months, long months, then quarters");
}  // namespace

void getfrc(const gtflag_t& f, bool& inptok) {
  bool ok = true;
  // Tells a type that was read from one still to be derived. A refused word leaves it false, so
  // the type is then derived although the spec is already in error.
  bool gottyp = false;
  i32 tfirst = 0, tcount = 0;
  tblslc("force", tfirst, tcount);
  static postab<TVKA_DICT_N(FRCARGS)> argpos;
  rstpos(argpos);
  const dict ad = frcarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case FTYPE: {
        // rdchc gives the position of the word from 1, or 0 when no choice was read; the stored
        // value changes only for a position above 0.
        const i32 k = rdchc(dftype, "Entry for type argument must be none, denton or regress.", ok);
        if (k > 0) {
          frccmn.kfrc = k - 1;
          gottyp = true;
        }
        break;
      }
      case FROUND: {
        const i32 k = rdchc(dyesno, "Available options for round are yes or no.", ok);
        if (k > 0) frccmn.lrnd = k == 1;
        break;
      }
      case FTARG: {
        // Separates a word that is not in the list from other failures, so that the second line of
        // the message is written only after its first.
        bool bad = false;
        const i32 k = rdchc(dftarg,
                            "Entry for forcetarget argument must be original, calendaradj,", ok,
                            &bad);
        if (k > 0)
          frccmn.kfrtgt = k - 1;
        else if (bad)
          errlin("        permprioradj, or both.");
        break;
      }
      case FSTART: {
        const i32 k =
            rdchc(dfstrt, "Choices for start are the name of a month or quarter.", ok);
        if (k == 0) break;
        const bool qtr = k >= 25;
        // The period must be fixed before this argument is read, because it decides whether a
        // month or a quarter is allowed.
        if (!f.lper) {
          verr(vpos, "No seasonal period specified in series spec.", ok);
        } else if (!qtr && cmdl.sp != 12) {
          verr(vpos, "This entry for start only valid for monthly data.", ok);
        } else if (qtr && cmdl.sp != 4) {
          verr(vpos, "This entry for start only valid for quarterly data.", ok);
        } else {
          // All three groups are brought to a period within the year: september at 21 becomes 9,
          // sep at 9 stays 9, and q3 at 27 becomes 3.
          frccmn.ifrcst = qtr ? k - 24 : (k > 12 ? k - 12 : k);
        }
        break;
      }
      case FLAMDA: {
        double v = 0.0;
        // Without this exit a failed read could store the 0.0 in v as if it had been given.
        if (!rddbl1(v, ok)) break;
        if (v < -3.0 || v > 3.0)
          verr(vpos, "Value of lambda must be between -3 and 3.", ok);
        else
          frccmn.flamda = v;
        break;
      }
      case FRHO: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        // Zero is excluded by dpeq rather than by the comparisons, while 1.0 itself is accepted.
        if (v < 0.0 || v > 1.0 || dpeq(v, 0.0))
          verr(vpos, "Value of rho must be greater than 0 and less than or equal to 1.", ok);
        else
          frccmn.frho = v;
        break;
      }
      case FMODE: {
        const i32 k = rdchc(dfmode, "Available options for model are ratio or diff.", ok);
        if (k > 0) frccmn.kfrmod = k - 1;
        break;
      }
      case FPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case FSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case FINDFR: {
        const i32 k = rdchc(dyesno, "Available options for indforce are yes or no.", ok);
        if (k > 0) frccmn.lindfr = k == 1;
        break;
      }
      case FUSEFC: {
        const i32 k = rdchc(dyesno, "Available options for usefcst are yes or no.", ok);
        if (k > 0) frccmn.lusefc = k == 1;
        break;
      }
      default:
        break;
    }
  }
  // The forcing type, when not given, follows from what was.
  const bool nolam = dpeq(frccmn.flamda, dnotst), norho = dpeq(frccmn.frho, dnotst);
  const bool nomode = frccmn.kfrmod == notset;
  bool none = false;
  // Any of lambda, rho or mode leads to regress. A start or target without them leads to denton,
  // so a spec with only target = both gets type 1. A spec with none of the five, for example only
  // round = yes, forces nothing.
  if (!gottyp) {
    if (nolam && norho && nomode) {
      if (frccmn.ifrcst == notset && frccmn.kfrtgt == notset)
        none = true;
      else
        frccmn.kfrc = 1;
    } else {
      frccmn.kfrc = 2;
    }
  }
  // Without forcing, a target or start that was given is overwritten too: type = none with start =
  // mar ends with a start of 0.
  if (none || frccmn.kfrc == 0) {
    frccmn.kfrc = 0;
    frccmn.kfrtgt = 0;
    frccmn.ifrcst = 0;
  } else {
    // The unset values become the original series as target and the first period of the year as
    // start.
    if (frccmn.kfrtgt == notset) frccmn.kfrtgt = 0;
    if (frccmn.ifrcst == notset) frccmn.ifrcst = 1;
    // Lambda and rho get defaults only for regress; with denton they keep the mark for not given.
    if (frccmn.kfrc == 2) {
      if (dpeq(frccmn.flamda, dnotst)) frccmn.flamda = 0.0;
      // The monthly coefficient is carried over to the length of the period: quarterly data has 12
      // / 4 = 3 months in each, so rho is 0.9 to the power 3, or 0.729. The divisor is applied to
      // 12.0 to keep fractions.
      if (dpeq(frccmn.frho, dnotst))
        frccmn.frho = cmdl.sp == 12 ? 0.9 : std::pow(0.9, 12.0 / cmdl.sp);
    }
  }
  if (!ok) inptok = false;
}

// ---- metadata -----------------------------------------------------------------

namespace {
// The arguments of the metadata spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define MTDARGS(X) \
  X(MKEYS, keys, aktexts, "at most 20 names, 2000 characters in all", "key1, key2, ...", \
    "the keys of the metadata pairs written into the diagnostics file") \
  X(MVALS, values, aktexts, "one per key, 2000 characters in all", "", \
    "the values of the metadata pairs")
enum : i32 { TVKA_DICT_ENUM(MTDARGS) };
constexpr auto mdtarg = TVKA_DICT(MTDARGS);
// The limit is written out as a number in the message of genkey, so a change of nmdtch must change
// that text as well.
static_assert(nmdtch == 2000, "the message names the size of the key list");
}  // namespace

void gtmtdt(bool& inptok) {
  bool hok = true;  // the handler's flag: the reader's flag of the last argument
  static postab<2> argpos;
  rstpos(argpos);
  const dict ad = mdtarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, inptok)) {
    hok = true;
    // Keys and values are stored alike: the texts run together in one character list, and a
    // pointer list marks where each begins. The counts are compared only after the loop, so either
    // argument may come first.
    if (ia == MKEYS)
      getttl('(', true, nmdtmx, cmtdic.mdtkey, cmtdat.kyptr, cmtdat.nkey, hok, inptok);
    else
      getttl('(', true, nmdtmx, cmtdic.mdtval, cmtdat.vlptr, cmtdat.nval, hok, inptok);
  }
  // The pairs count as valid from here on, and the checks below can only take that back.
  if (hok) cmtdat.lmdt = true;
  // Blanks and colons in the keys; only the first such key is reported.
  for (i32 i = 1; i <= cmtdat.nkey && hok; ++i) {
    // Key i runs from kyptr(i - 1) to one before kyptr(i). With the keys ab and cde the pointers
    // are 1, 3 and 6, so the second key fills positions 3 to 5.
    const i32 s = cmtdat.kyptr(i - 1), e = cmtdat.kyptr(i) - 1;
    bool blank = false, colon = false;
    for (i32 q = s; q <= e; ++q) {
      if (cmtdic.mdtkey(q) == ' ') blank = true;
      if (cmtdic.mdtkey(q) == ':') colon = true;
    }
    // A key with both a blank and a colon gets only the message about spaces.
    if (blank)
      inpter(ERRNOP, 0, 0, "Keys specified in metadata spec cannot contain spaces.");
    else if (colon)
      inpter(ERRNOP, 0, 0, "Keys specified in metadata spec cannot contain colons.");
    if (blank || colon) {
      cmtdat.lmdt = false;
      hok = false;
    }
  }
  // Keys and values are counted against each other; values without a key
  // get the key "key" followed by their number.
  const i32 k = cmtdat.nkey, v = cmtdat.nval;
  // Makes the keys numbered from to v, each carrying the position of its value, and stops at the
  // first that does not fit. It relies on putstr to append the key and raise nkey, as the next
  // pass measures the used space from nkey.
  auto genkey = [&](i32 from) {
    for (i32 i = from; i <= v; ++i) {
      char t[16] = {'k', 'e', 'y'};
      // p is the next free position counted from 1, so it starts behind the three letters. For i =
      // 12 the two digits move it to 6 and len is 5, the length of key12.
      i32 p = 4;
      itoc(i, t, 16, p);
      const i32 len = p - 1;
      // The pointer after the last key, less one, is the number of characters used. With 1998
      // used, key7 would need 2002 and is refused.
      if (cmtdat.kyptr(cmtdat.nkey) - 1 + len > nmdtch) {
        inpter(ERRNOP, 0, 0,
               "The keys made for the metadata values without a key do not fit in the "
               "2000 characters of the key list.");
        cmtdat.lmdt = false;
        hok = false;
        return;
      }
      putstr(t, len, nmdtmx, cmtdic.mdtkey, cmtdat.kyptr, cmtdat.nkey);
    }
  };
  imsg m;
  // Values without any keys are a normal case and get no warning, unlike a key list that is merely
  // too short.
  if (k == 0 && v >= 1) {
    genkey(1);
  } else if (k > v) {
    // A key without a value cannot be completed, so this is an error, whereas a missing key can be
    // made up.
    m.a("Fewer values (").i(v).a(") than keys (").i(k).a(") specified in metadata spec.");
    inpter(ERRNOP, 0, 0, m.b, m.n);
    cmtdat.lmdt = false;
    hok = false;
  } else if (k == 0 && v == 0) {
    // An empty spec is no error: there is nothing to write, but hok stays true and the input is
    // not refused.
    cmtdat.lmdt = false;
  } else if (k < v) {
    m.a("Fewer keys (").i(k).a(") than values (").i(v).a(") specified in metadata spec.");
    inpter(WRNNOP, 0, 0, m.b, m.n);
    // The numbering goes on from the keys given: with 2 keys and 4 values the new ones are key3
    // and key4.
    genkey(k + 1);
  }
  // Every key once.
  if (hok && cmtdat.lmdt) {
    for (i32 i = 1; i <= cmtdat.nkey; ++i)
      for (i32 j = i + 1; j <= cmtdat.nkey; ++j) {
        const i32 si = cmtdat.kyptr(i - 1), li = cmtdat.kyptr(i) - si;
        const i32 sj = cmtdat.kyptr(j - 1), lj = cmtdat.kyptr(j) - sj;
        // Keys of different length cannot be equal, and the comparison below depends on equal
        // lengths to stay within both keys.
        if (li != lj) continue;
        bool same = true;
        for (i32 q = 0; q < li && same; ++q) same = cmtdic.mdtkey(si + q) == cmtdic.mdtkey(sj + q);
        if (!same) continue;
        // The loops go on after a match, so each equal pair is reported: three equal keys give
        // three messages.
        inpter(ERRNOP, 0, 0, "Key values must be unique.");
        cmtdat.lmdt = false;
        hok = false;
      }
  }
  // Only a failure is passed on, so an error found earlier in the input is never cleared here.
  if (!hok) inptok = false;
}

namespace {
// Built from the list that also makes the dictionary, so the documented arguments are those the
// reader knows.
constexpr argdoc cmpdocs[] = TVKA_ARGDOC(CMPARGS);
}  // namespace

// The view stays valid for the whole run, because the table behind it is a constant at namespace
// scope.
std::span<const argdoc> cmpdoc() { return cmpdocs; }

namespace {
constexpr argdoc frcdocs[] = TVKA_ARGDOC(FRCARGS);
}  // namespace

std::span<const argdoc> frcdoc() { return frcdocs; }

namespace {
constexpr argdoc mtddocs[] = TVKA_ARGDOC(MTDARGS);
}  // namespace

std::span<const argdoc> mtddoc() { return mtddocs; }

}  // namespace tvka
