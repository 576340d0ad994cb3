/*
 * Reads the arguments of the automdl, pickmdl and outlier specs into the shared model and flag
 * records, and holds the argument tables that document them. Each reader loops over gtarg, which
 * yields the index of the next argument until the spec ends, and switches on it to parse, check
 * and store one value. A rejected value leaves its setting alone and clears a local flag, but the
 * loop goes on, so one run can report several errors. Defaults that depend on what was given are
 * settled after the loop, and last of all a failure is passed on to inptok.
 */
#include "spec/argdoc.h"
#include "spec/autspc.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "spec/argrd.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/spncov.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Reads one real and checks it: the value is stored in v when it lies in
// range (inrange), else the message of the failed test is reported.
template <class Test>
void rdreal(double& v, const idat& vpos, Test test, bool& ok) {
  // test returns null for a good value and the message text for a bad one, which keeps each limit
  // beside its wording at the call. x holds the raw value so that v changes only after the test
  // has passed.
  double x = 0.0;
  if (!rddbl1(x, ok)) return;
  const char* msg = test(x);
  if (msg != nullptr)
    verr(vpos, msg, ok);
  else
    v = x;
}

}  // namespace

// ---- automdl ----------------------------------------------------------------------

namespace {
// The arguments of the automdl spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define AUTARGS(X) \
  X(UMXDIF, maxdiff, akints, "regular 0 to 2, seasonal 0 to 1", "2 1", \
    "the largest differencing orders the identification may choose") \
  X(UUB1, ub1, akreal, "above 1", "1.041667", "the unit-root limit of the first differencing test") \
  X(UUB2, ub2, akreal, "above 0 and below 1", "0.88", \
    "the unit-root limit of the second differencing test") \
  X(UCANCL, cancel, akreal, "above 0", "0.1", "the limit below which AR and MA factors cancel") \
  X(UMXORD, maxorder, akints, "regular 0 to 4, seasonal 0 to 2; either may be empty", "2 1", \
    "the largest regular and seasonal ARMA orders") \
  X(UDIFF, diff, akints, "regular 0 to 2, seasonal 0 to 1", "", \
    "fixed differencing orders (maxdiff wins when both are given)") \
  X(UPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(USVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(UBALAN, balanced, akchc, ch(yesnot), "no", "prefer balanced models (AR and MA orders alike)") \
  X(UEXDIF, exactdiff, akchc, ch(dexdif), "first", \
    "exact likelihood in the differencing tests (first: in the first one)") \
  X(UHRINI, hrinitial, akchc, ch(yesnot), "no", \
    "Hannan-Rissanen initial values for the model search") \
  X(UARMAL, armalimit, akreal, "above 0", "1.0", \
    "the t-value the last ARMA coefficient and the mean must reach") \
  X(UPCRSE, percentrse, akreal, "above 0", "1.0127", \
    "the ratio of residual errors within which the default model is preferred") \
  X(URDCV, reducecv, akreal, "above 0 and below 1", "0.14286", \
    "the fraction by which outlier critical values are lowered on a retry") \
  X(ULJBL, ljungboxlimit, akreal, "above 0 and below 1", "0.95", \
    "the Ljung-Box confidence below which a model is accepted") \
  X(UACCDF, acceptdefault, akchc, ch(yesnot), "no", \
    "accept the default model when it passes the checks") \
  X(UNOAUT, noautooutlier, akchc, ch(dnoaut), "same", \
    "same: no outlier search while the model is chosen; tramo: search as well") \
  X(UURFIN, urfinal, akreal, "above 1", "1.05", "the unit-root limit of the final model") \
  X(UFSTAR, firstar, akint, "2, 3 or 4", "2", "the AR order of the first unit-root model") \
  X(UCHKMU, checkmu, akchc, ch(yesnot), "yes", "test whether the model needs a mean") \
  X(UMIXED, mixed, akchc, ch(yesnot), "yes", "allow models with both AR and MA terms of one kind") \
  X(URJFC, rejectfcst, akchc, ch(yesnot), "no", \
    "reject a model whose forecast error over the last years is too large") \
  X(UFCSTL, fcstlim, akreal, "0 to 100", "15.0", \
    "the forecast error limit in percent of rejectfcst")
// Enumerators and words come from the same list, so the index gtarg delivers for a word equals its
// enumerator and can be used as a case label in autargs. A new argument needs an entry in the list
// and a case there.
enum : i32 { TVKA_DICT_ENUM(AUTARGS) };
constexpr auto autarg = TVKA_DICT(AUTARGS);

// These dictionaries may follow the list that names them, because names in a macro are looked up
// where it is expanded, and the value column is needed first in autdocs.
constexpr dictab<3, 16> dexdif("no yes first");
constexpr dictab<2, 16> dnoaut("same tramo");
static_assert(dexdif.idx("no") - 1 == 0 && dexdif.idx("yes") - 1 == 1 && dexdif.idx("first") - 1 == 2,
              "exactdiff is stored as the position less one");
static_assert(dnoaut.idx("same") == 1, "noautooutlier: same is true");
}  // namespace

namespace {

// What the steps of the automdl spec share.
struct autwrk {
  // Starts true and is only ever cleared by the steps; gtauto looks at it once, after the last of
  // them.
  bool ok = true;
  bool gotmo = false;   // maxorder accepted
  bool gotmd = false;   // maxdiff accepted
  bool gotdf = false;   // diff accepted
};

// The note of a spec that gives both diff and maxdiff.
void difnot() {
  // Only a note: it leaves ok alone, so giving both arguments does not make the input fail.
  wrnlin("NOTE: Arguments diff and maxdiff are both specified;");
  wrnlin("      only maxdiff will be used.");
}

// The maxdiff (mx) or diff argument: two differencing orders.
void autdif(autwrk& w, bool mx, const idat& vpos) {
  bool& ok = w.ok;
  const bool& gotmd = w.gotmd;
  const bool& gotdf = w.gotdf;
  if (!mx && gotmd) {
    // a diff after an accepted maxdiff is not read
    difnot();
    // The value still has to be passed over, or the loop would meet it where it expects the next
    // argument name.
    skparg(ok);
    return;
  }
  // With diff first, its orders are already in armamd.maxdiff; reading goes on and an accepted
  // maxdiff overwrites them. Either order of the two arguments therefore ends with maxdiff in
  // force.
  if (mx && gotdf) difnot();
  farr<i32, 1, 2> v{};
  i32 n = 0;
  bool lok = true;
  getivc('(', true, 2, v.view(), n, lok, ok);
  if (!lok || n < 1) return;
  // A single value is refused instead of being taken as the regular order with a default seasonal
  // one. An empty list has n at 0 and has already returned without a message.
  if (n == 1) {
    verr(vpos, "Two values are needed.", ok);
    return;
  }
  // The tests below do not exclude each other, so (3 2) gets both the regular and the seasonal
  // message. Nothing is stored unless all of them pass.
  bool good = true;
  if (v(1) > 2) {
    verr(vpos, mx ? "Maximum order of regular differencing must be less than or equal to 2."
                  : "Order of regular differencing must be less than or equal to 2.", ok);
    good = false;
  }
  if (v(2) > 1) {
    verr(vpos, mx ? "Maximum order of seasonal differencing must be less than or equal to 1."
                  : "Order of seasonal differencing must be less than or equal to 1.", ok);
    good = false;
  }
  if (v(1) < 0 || v(2) < 0) {
    verr(vpos, mx ? "Maximum order of differencing specified must be greater than zero."
                  : "Order of differencing specified must be greater than zero.", ok);
    good = false;
  }
  if (!good) return;
  // Both arguments store their orders in the same two fields. What tells them apart later is
  // lidiff, which is set here for maxdiff only: true means the orders are upper limits for the
  // automatic choice, and diff leaves the flag as it finds it.
  armamd.maxdiff(1) = v(1);
  armamd.maxdiff(2) = v(2);
  if (mx) {
    armamd.lidiff = true;
    w.gotmd = true;
  } else {
    w.gotdf = true;
  }
}

// The maxorder argument: the largest regular and seasonal ARMA orders.
void autord(autwrk& w, const idat& vpos) {
  bool& ok = w.ok;
  farr<i32, 1, 2> v{};
  i32 n = 0;
  bool lok = true;
  // The false lets a place be empty, unlike the call in autdif; an empty place comes back as
  // notset.
  getivc('(', false, 2, v.view(), n, lok, ok);
  if (!lok || n < 1) return;
  if (n == 1) {
    verr(vpos, "Two values are needed (or use a comma as place holder).", ok);
    return;
  }
  // An empty place takes its default before the range tests, since notset must not be judged as an
  // order: (,2) becomes 2 and 2, and (3,) becomes 3 and 1.
  if (v(1) == notset) v(1) = 2;
  if (v(2) == notset) v(2) = 1;
  // As in autdif, each failed test gives its own message and the pair is stored only when both
  // orders are good, so one bad order also discards the other. Zero is allowed for either.
  bool good = true;
  if (v(1) < 0 || v(2) < 0) {
    verr(vpos, "AR and MA orders must be greater than or equal to zero.", ok);
    good = false;
  }
  if (v(1) > 4) {
    verr(vpos, "Regular orders must be less than or equal to 4.", ok);
    good = false;
  }
  if (v(2) > 2) {
    verr(vpos, "Seasonal orders must be less than or equal to 2.", ok);
    good = false;
  }
  if (!good) return;
  armamd.maxorder(1) = v(1);
  armamd.maxorder(2) = v(2);
  w.gotmo = true;
}

// Reads the arguments of the automdl spec, up to its "}".
void autargs(autwrk& w) {
  bool& ok = w.ok;
  // First index and count of this spec's entries among the print tables and the savelog
  // statistics. getprt and getsvl get them so that the names in the argument are matched within
  // this spec.
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("automdl", tfirst, tcount);
  svlslc("automdl", sfirst, scount);
  // The table is static and outlives the call, so it has to be reset before each spec is read;
  // otherwise positions from an earlier automdl spec would still be in it.
  static postab<TVKA_DICT_N(AUTARGS)> argpos;
  rstpos(argpos);
  const dict ad = autarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    // Copied before a reader moves the lexer on, so that a message about the value points at its
    // start and not at whatever follows it.
    const idat vpos = clex.curpos;
    switch (ia) {
      case UMXDIF:
      case UDIFF:
        autdif(w, ia == UMXDIF, vpos);
        break;
      case UUB1:
        rdreal(armamd.ub1, vpos, [](double x) -> const char* {
          return x <= 1.0 ? "Initial unit root limit must be greater than one." : nullptr;
        }, ok);
        break;
      case UUB2:
        // The return type is spelled out because the lambda returns both a text and nullptr, which
        // the compiler could not deduce to one type.
        rdreal(armamd.ub2, vpos, [](double x) -> const char* {
          if (x <= 0.0) return "Final unit root limit must be greater than zero.";
          if (x >= 1.0) return "Final unit root limit must be lessthan one.";
          return nullptr;
        }, ok);
        break;
      case UCANCL:
        rdposd(armamd.cancel, vpos, "Cancelation limit must be greater than zero.", ok);
        break;
      case UMXORD:
        autord(w, vpos);
        break;
      case UPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case USVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case UBALAN:
        rdyn(armamd.balanced, "Available options for balanced are yes or no.", ok);
        break;
      case UEXDIF: {
        const i32 k = rdchc(dexdif, "Available options for exactdiff are yes, first or no.", ok);
        // Stored as the word's position less one: no is 0, yes is 1 and first is 2. When nothing
        // was accepted k is 0, and without the test the setting would become -1.
        if (k > 0) armamd.exactdiff = k - 1;
        break;
      }
      case UHRINI:
        rdyn(armamd.hrinitial, "Available options for hrinitial are yes or no.", ok);
        break;
      case UARMAL:
        rdposd(armamd.armalimit, vpos, "Final limit for ARMA t-value must be greater than zero.",
               ok);
        break;
      case UPCRSE:
        rdposd(armamd.percentrse, vpos, "Percentrse must be greater than zero.", ok);
        break;
      case URDCV:
        rdreal(armamd.reducecv, vpos, [](double x) -> const char* {
          if (x <= 0.0) return "Percent reduction in critical value must be greater than zero.";
          if (x >= 1.0) return "Percent reduction in critical value cannot be greater than 1.";
          return nullptr;
        }, ok);
        break;
      case ULJBL:
        rdreal(armamd.ljungboxlimit, vpos, [](double x) -> const char* {
          if (x <= 0.0) return "Ljung-Box Q probability limit cannot be less than zero.";
          if (x >= 1.0) return "Ljung-Box Q probability limit must be less than one.";
          return nullptr;
        }, ok);
        break;
      case UACCDF:
        rdyn(armamd.acceptdefault, "Available options for acceptdefault are yes or no.", ok);
        break;
      case UNOAUT: {
        const i32 k = rdchc(dnoaut, "Available options for noautooutlier are same or tramo.", ok);
        // The setting is a flag although the argument is a choice of words: same gives true, tramo
        // gives false.
        if (k > 0) armamd.noautooutlier = k == 1;
        break;
      }
      case UURFIN:
        rdreal(armamd.urfinal, vpos, [](double x) -> const char* {
          return x <= 1.0 ? "Unit root limit for final model must be greater than one." : nullptr;
        }, ok);
        break;
      case UFSTAR: {
        i32 v = 0;
        // v stays local until the range test, and the break leaves the switch only, so the loop
        // continues with the next argument.
        if (!rdint1(v, ok)) break;
        if (v < 2 || v > 4)
          verr(vpos, "Value of firstar must be 2, 3 or 4.", ok);
        else
          armamd.firstar = v;
        break;
      }
      case UCHKMU:
        rdyn(armamd.checkmu, "Available options for checkmu are yes or no.", ok);
        break;
      case UMIXED:
        rdyn(armamd.mixed, "Available options for mixed are yes or no.", ok);
        break;
      case URJFC:
        rdyn(armamd.rejectfcst, "Available options for rejectfcst are yes or no.", ok);
        break;
      case UFCSTL:
        rdreal(armamd.fcstlim, vpos, [](double x) -> const char* {
          if (x < 0.0) return "Forecast error limit cannot be less than zero.";
          if (x > 100.0) return "Forecast error limit cannot be greater than 100.";
          return nullptr;
        }, ok);
        break;
      default:
        break;
    }
  }
}

// The defaults of the orders not given, and the differencing check.
void autdft(autwrk& w) {
  const bool gotmo = w.gotmo, gotmd = w.gotmd, gotdf = w.gotdf;
  armamd.lautom = true;
  // With neither argument accepted the differencing orders are to be chosen automatically. An
  // accepted maxdiff has set the flag already, and an accepted diff keeps it from being set here,
  // because its orders are fixed.
  if (!armamd.lidiff && !gotdf && !gotmd) armamd.lidiff = true;
  // Needed even after a rejected maxorder, since autord stores nothing in that case. These are the
  // same 2 and 1 that autord puts into empty places.
  if (!gotmo) {
    armamd.maxorder(1) = 2;
    armamd.maxorder(2) = 1;
  }
  if (!gotdf && !gotmd) {
    armamd.maxdiff(1) = 2;
    armamd.maxdiff(2) = 1;
  } else if (armamd.lidiff && (armamd.maxdiff(1) == 0 || armamd.maxdiff(2) == 0)) {
    // The zero test waits until here because autdif serves both arguments and zero is a valid
    // fixed order. With lidiff false, diff=(1 0) passes; maxdiff=(2 0) gets through autdif's range
    // tests but fails here, because a limit of zero leaves nothing to choose.
    errlin("ERROR: Maximum order for automatic difference selection procedure cannot");
    errlin("       be set to zero.");
    w.ok = false;
  }
}

// The tables 45 to 48 are not printed or saved for automdl.
void autnot() {
  // Runs after the arguments are read, so the flags end up false whatever set them before. The
  // loops go from the first code to the last and so need the codes of these tables to stay
  // consecutive in the catalogue.
  bool any = false;
  for (i32 c = tc_automdl_aoh; c <= tc_automdl_afo; ++c) any = any || ctbllg.prttab(c);
  if (any)
    for (i32 c = tc_automdl_aoh; c <= tc_automdl_afo; ++c) ctbllg.prttab(c) = false;
  any = false;
  for (i32 c = tc_automdl_aoh; c <= tc_automdl_afo; ++c) any = any || ctbllg.savtab(c);
  if (any)
    for (i32 c = tc_automdl_aoh; c <= tc_automdl_afo; ++c) ctbllg.savtab(c) = false;
}

}  // namespace

void gtauto(bool& inptok) {
  // The order matters: autdft decides by the got flags that autargs sets, and it may still clear
  // ok, so inptok comes last.
  autwrk w;
  autargs(w);
  autdft(w);
  autnot();
  if (!w.ok) inptok = false;
}

// ---- pickmdl ----------------------------------------------------------------------

namespace {
// The arguments of the pickmdl spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define PCKARGS(X) \
  X(PMODE, mode, akchc, ch(dpmode), "both", \
    "kept for old specs: the spec alone switches the choice on") \
  X(PFILE, file, akfile, "at most 127 characters", "the built-in candidate models", \
    "the file of candidate models, one a line (* after the default)") \
  X(PQLIM, qlim, akreal, "0 to 100", "5.0", \
    "the Ljung-Box probability in percent a model must exceed") \
  X(PFCSTL, fcstlim, akreal, "0 to 100", "15.0", "the forecast error limit in percent") \
  X(PBCSTL, bcstlim, akreal, "0 to 100", "18.0", "the backcast error limit in percent") \
  X(POVDIF, overdiff, akreal, "0 to 1", "0.9", \
    "the MA sum above which a model counts as overdifferenced") \
  X(PPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(PMETH, method, akchc, ch(dmeth), "first", "take the first model that passes, or the best one") \
  X(POOS, outofsample, akchc, ch(yesnot), "no", \
    "the forecast errors come from out-of-sample forecasts") \
  X(PIDENT, identify, akchc, ch(dident), "first", \
    "test outliers and regressors with the first candidate only, or with each") \
  X(PSVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log")
enum : i32 { TVKA_DICT_ENUM(PCKARGS) };
constexpr auto pckarg = TVKA_DICT(PCKARGS);

constexpr dictab<2, 16> dpmode("both fcst");
constexpr dictab<2, 16> dmeth("best first");
constexpr dictab<2, 16> dident("first all");
// The switch in gtautx compares positions, not words, so reordering one of these dictionaries
// would silently swap its choices. The assertions turn that into a compile error.
static_assert(dpmode.idx("both") == 1 && dmeth.idx("first") == 2 && dident.idx("first") == 1,
              "the pickmdl choices in the order tested below");

// A limit from 0 to top; what names it in the messages.
void rdlim(double& v, const idat& vpos, double top, const char* lo, const char* hi, bool& ok) {
  // Both ends are allowed: with top at 100, the values 0 and 100 are stored, while -1 gets the
  // message lo and 101 the message hi.
  double x = 0.0;
  if (!rddbl1(x, ok)) return;
  if (x < 0.0)
    verr(vpos, lo, ok);
  else if (x > top)
    verr(vpos, hi, ok);
  else
    v = x;
}
}  // namespace

void gtautx(gtflag_t& f, bool& inptok) {
  bool ok = true;
  bool gotfil = false;
  // Set before the loop, so a spec without a mode argument, or with a rejected one, leaves the
  // value 1.
  f.pkmode = 1;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("pickmdl", tfirst, tcount);
  svlslc("pickmdl", sfirst, scount);
  static postab<TVKA_DICT_N(PCKARGS)> argpos;
  rstpos(argpos);
  const dict ad = pckarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case PMODE: {
        const i32 k = rdchc(dpmode, "The automatic modelling options are fcst or both.", ok);
        // The stored codes run against the dictionary order: both is word 1 and stored as 2, fcst
        // is word 2 and stored as 1.
        if (k > 0) f.pkmode = k == 1 ? 2 : 1;
        break;
      }
      case PFILE: {
        i32 len = 0;
        // gotfil records only an accepted name. A name that is too long leaves mdlfile as it was
        // and counts as not given.
        if (rdtxt1(armamx.mdlfile, len, ok)) gotfil = true;
        break;
      }
      case PQLIM:
        rdlim(armamx.qlim, vpos, 100.0, "Ljung-Box Q limit cannot be less than zero.",
              "Ljung-Box Q limit cannot be greater than 100.", ok);
        break;
      case PFCSTL:
        rdlim(armamx.fcstlimit, vpos, 100.0, "Forecast error limit cannot be less than zero.",
              "Forecast error limit cannot be greater than 100.", ok);
        break;
      case PBCSTL:
        rdlim(armamx.bcstlimit, vpos, 100.0, "Backcast error limit cannot be less than zero.",
              "Backcast error limit cannot be greater than 100.", ok);
        break;
      case POVDIF:
        rdlim(armamx.overdiff, vpos, 1.0, "Overdifferencing limit cannot be less than zero.",
              "Overdifferencing limit cannot be greater than one.", ok);
        break;
      case PPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case PMETH: {
        const i32 k = rdchc(dmeth, "Choices are BEST or FIRST.", ok);
        if (k > 0) armamx.pickfirst = k == 2;
        break;
      }
      case POOS: {
        const i32 k = rdchc(dyesno, "Available options for outofsample are yes or no.", ok);
        // Stores the dictionary index itself, so pkoos is 1 for yes and 2 for no; it must not be
        // tested as a truth value, since both are nonzero.
        if (k > 0) f.pkoos = k;
        break;
      }
      case PIDENT: {
        const i32 k = rdchc(dident, "Choices are ALL or FIRST.", ok);
        if (k > 0) armamx.idfirst = k == 1;
        break;
      }
      case PSVLOG:
        getsvl(sfirst, scount, ok);
        break;
      default:
        break;
    }
  }
  // A question mark as the first character marks that no file name was accepted. It has to be
  // written after the loop, when it is known whether a name came.
  if (!gotfil) armamx.mdlfile(1) = '?';
  if (!ok) inptok = false;
}

// ---- outlier ----------------------------------------------------------------------

namespace {
// The arguments of the outlier spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define OTLARGS(X) \
  X(OTYPES, types, akchcs, ch(dotyp), "ao ls", "the outlier types searched") \
  X(OMETH, method, akchc, ch(dotmth), "addone", \
    "add the outliers found one at a time, or all at once") \
  X(OCRIT, critical, akreals, "one value, or AO, LS, TC values with empty places", "derived from the span length", \
    "the t-value an outlier must exceed") \
  X(OLSRUN, lsrun, akint, "0 to 7", "0", "the longest run of level shifts tested for cancelling") \
  X(OSPAN, span, akdates, "two dates within the model span, either may be empty", "the model span", \
    "the span searched for outliers") \
  X(OPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(OSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(OTCRT, tcrate, akreal, "above 0 and below 1", "0.7 (monthly), 0.343 (quarterly)", \
    "the decay rate of temporary-change outliers") \
  X(OCRALF, criticalalpha, akreal, "above 0, at most 0.10", "0.05", \
    "the significance level the default critical values are derived from") \
  X(ODFCRT, defaultcritical, akchc, ch(ddfcrt), "corrected", \
    "the rule that derives the default critical values") \
  X(OALMST, almost, akreal, "above 0", "0.5", \
    "how far below the critical value a t-value is reported as almost an outlier")
enum : i32 { TVKA_DICT_ENUM(OTLARGS) };
constexpr auto otlarg = TVKA_DICT(OTLARGS);

constexpr dictab<5, 24> dotyp("none ao ls tc all");
constexpr dictab<2, 16> dotmth("addone addall");
constexpr dictab<2, 24> ddfcrt("ljung corrected");
// otltyp switches on these positions as plain numbers, so the order of the words is fixed by its
// cases.
static_assert(dotyp.idx("none") == 1 && dotyp.idx("ao") == 2 && dotyp.idx("ls") == 3 &&
                  dotyp.idx("tc") == 4 && dotyp.idx("all") == 5,
              "the outlier types in the order of the switch below");

}  // namespace

namespace {

// The types argument: the outlier types searched.
void otltyp(bool& ok) {
  // Room for three words, enough to name each single type once; a longer list is an error of the
  // reader.
  farr<i32, 1, 3> ix{};
  i32 n = 0;
  bool lok = true;
  rdchs(dotyp, 3, ix.view(), n,
        "Choices of outlier types to identify are NONE, AO, LS, TC, and ALL", lok, ok);
  if (!lok || n < 1) return;
  bool ao = false, ls = false, tc = false;
  // The words are applied from left to right, and none wipes out what came before it: (ao none)
  // searches nothing, while (none ao) searches AO. Repeating a word changes nothing.
  for (i32 k = 1; k <= n; ++k) {
    switch (ix(k)) {
      case 1: ao = ls = tc = false; break;
      case 2: ao = true; break;
      case 3: ls = true; break;
      case 4: tc = true; break;
      case 5: ao = ls = tc = true; break;
      default: break;
    }
  }
  // All three flags are replaced together, so types=tc switches off the AO and LS that gtotlr had
  // switched on as defaults.
  armalg.ltstao = ao;
  armalg.ltstls = ls;
  armalg.ltsttc = tc;
}

// The critical argument: one value sets all three critical values; a list
// sets each place that holds one.
void otlcrt(farr<double, 1, 3>& crit, bool& ok) {
  // Must be looked at before gtdpvc consumes the value: afterwards a bare 3.5 and a list (3.5)
  // would look alike, yet the first sets all three types and the second only AO.
  const bool list = clex.toktyp == LPAREN;
  farr<double, 1, 3> v{};
  v.fill(dnotst);
  i32 n = 0;
  bool lok = true;
  gtdpvc('(', false, 3, v.view(), n, lok, ok);
  if (!lok || n < 1) return;
  if (!list) {
    crit.fill(v(1));
  } else {
    // A place still at dnotst was left empty and is passed over: (3.5,,4.0) sets places 1 and 3
    // and leaves place 2, the LS value, as it was.
    for (i32 k = 1; k <= n; ++k)
      if (!dpeq(v(k), dnotst)) crit(k) = v(k);
  }
}

// The span argument, then its checks against the series and the model span.
void otlspa(gtflag_t& f, const idat& vpos, bool& ok) {
  farr2<i32, 1, 2, 1, 2> dt{};
  // Filled with notset so that isset can tell an empty place from a date that was given.
  dt.fill(notset);
  i32 n = 0;
  bool lok = true;
  gtdtvc(f.lper, cmdl.sp, '(', false, 2, dt, n, lok, ok);
  if (lok && n == 1) {
    verr(vpos, "Need two dates for the span or use a comma as a place holder.", ok);
  } else if (lok && n == 2) {
    idat d1{}, d2{};
    d1(1) = dt(1, 1);
    d1(2) = dt(2, 1);
    d2(1) = dt(1, 2);
    d2(2) = dt(2, 2);
    // An empty place takes the matching end of the model span, so (1990.1,) runs from 1990.1 to
    // the model's last date. The model span is used as it stands at this moment and must therefore
    // have been settled before this argument is read.
    spnown::outlier_span(isset(d1) ? d1 : armain.begmdl.val(),
                         isset(d2) ? d2 : armain.endmdl.val());
    f.lotspn = true;
  }
  // The span checks, whether or not the span was read without error.
  // Without a series there is no span to check against (the driver
  // has reported that).
  if (!f.srsrd) return;
  const i32 sp = cmdl.sp;
  i32 no = 0;
  dfdate(armain.endotl, armain.bgotl, sp, no);
  // dfdate gives the distance between two dates, and the count of observations includes both ends.
  // In a monthly series 1990.1 to 1990.12 is a distance of 11 but 12 observations.
  ++no;
  i32 nm = 0;
  dfdate(armain.endmdl, armain.begmdl, sp, nm);
  ++nm;
  // A span that leaves the series is reported for that alone; the model span is tested only when
  // the series covers it. In each case inpter marks the place in the input and cvrerr then shows
  // the two spans compared.
  if (!chkcvr(armain.begsrs, armain.nobs, armain.bgotl, no, sp)) {
    inpter(PERROR, clex.lstpos, "Span not within the series");
    ok = false;
    cvrerr("Series", armain.begsrs, armain.nobs, "outlier test span", armain.bgotl, no, sp);
  } else if (!chkcvr(armain.begmdl, nm, armain.bgotl, no, sp)) {
    inpter(PERROR, clex.lstpos, "Span not within the model span");
    ok = false;
    cvrerr("Model span", armain.begmdl, nm, "outlier test span", armain.bgotl, no, sp);
  }
}

}  // namespace

void gtotlr(gtflag_t& f, bool& inptok) {
  bool ok = true;  // the outlier-spec flag: this spec's own input flag
  // The default types are set on each call, before the loop, so that they hold when types is
  // missing or rejected.
  armalg.ltstao = true;
  armalg.ltstls = true;
  armalg.ltsttc = false;
  // Collects the critical values apart from armadp.otlcv. Filled with dnotst, it shows after the
  // loop which types were given a value of their own.
  farr<double, 1, 3> crit{};
  crit.fill(dnotst);
  i32 tfirst = 0, tcount = 0;
  tblslc("outlier", tfirst, tcount);
  static postab<TVKA_DICT_N(OTLARGS)> argpos;
  rstpos(argpos);
  const dict ad = otlarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case OTYPES:
        otltyp(ok);
        break;
      case OMETH: {
        const i32 k = rdchc(dotmth, "Choices are ADDONE or ADDALL", ok);
        // Word 1 is addone, so the flag is true for adding one outlier at a time and false for
        // addall.
        if (k > 0) armalg.laddon = k == 1;
        break;
      }
      case OCRIT:
        otlcrt(crit, ok);
        break;
      case OLSRUN: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        if (v > 7)
          verr(vpos, "Lsrun must be less than or equal to seven.", ok);
        else if (v < 0)
          verr(vpos, "Lsrun must be greater than or equal to zero.", ok);
        else
          armain.lsrun = v;
        break;
      }
      case OSPAN:
        otlspa(f, vpos, ok);
        break;
      case OPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case OSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case OTCRT: {
        // There is a single tcrate for both specs, and ltcrt tells that it has been given already.
        // The refused value is skipped unread, so the loop can go on with the next argument.
        if (f.ltcrt) {
          verr(vpos, "Cannot specify tcrate in both the regression and outlier specs", ok);
          skparg(ok);
          break;
        }
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        if (v <= 0.0 || v >= 1.0) {
          verr(vpos, "Value of tcrate must be between 0 and 1.", ok);
        } else {
          // Rate and flag are set together and only for a value strictly between 0 and 1; after a
          // rejected value ltcrt stays false.
          cmdl.tcrate = v;
          f.ltcrt = true;
        }
        break;
      }
      case OCRALF:
        rdreal(armadp.cralfa, vpos, [](double x) -> const char* {
          // The lower end is excluded and the upper one included: 0.10 is accepted, 0 is not.
          return (x <= 0.0 || x > 0.10) ? "Value of criticalalpha must be between 0 and 0.10."
                                        : nullptr;
        }, ok);
        break;
      case ODFCRT: {
        const i32 k = rdchc(ddfcrt, "Choices are ljung or corrected", ok);
        if (k > 0) armalg.lcvljg = k == 1;
        break;
      }
      case OALMST:
        rdposd(armadp.almost, vpos, "Value of almost must be greater than 0.", ok);
        break;
      default:
        break;
    }
  }
  // Only places with a given value are copied. The others keep what otlcv already held, so a later
  // step can still tell them from values set by the user if it was unset before.
  for (i32 k = 1; k <= 3; ++k)
    if (!dpeq(crit(k), dnotst)) armadp.otlcv(k) = crit(k);
  if (!ok) inptok = false;
}

namespace {
// The tables are built here, below the dictionaries, because their value column refers to dexdif,
// dnoaut and the like, which must be declared by then.
constexpr argdoc autdocs[] = TVKA_ARGDOC(AUTARGS);
}  // namespace

// The span returned only points at the array; that is valid for the whole run, because the array
// has static storage. The same holds for pckdoc and otldoc.
std::span<const argdoc> autdoc() { return autdocs; }

namespace {
constexpr argdoc pckdocs[] = TVKA_ARGDOC(PCKARGS);
}  // namespace

std::span<const argdoc> pckdoc() { return pckdocs; }

namespace {
constexpr argdoc otldocs[] = TVKA_ARGDOC(OTLARGS);
}  // namespace

std::span<const argdoc> otldoc() { return otldocs; }

}  // namespace tvka
