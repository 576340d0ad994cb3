/*
 * Reads the arguments of the arima, identify, estimate, check and forecast specs, and a saved
 * model file, into the shared model and option records. Each spec reader sets what defaults it
 * can, lets gtarg name the next argument until none is left, and stores the checked value. Errors
 * gather in a local ok that clears inptok only at the end, so one call can report several bad
 * arguments. The seasonal period must be known before identify, check and forecast are read, since
 * their defaults come from it. gtestm only notes a model file's name and fix choice; gtmdfl then
 * reads that file through gtarma and getreg and applies the choice.
 */
#include "spec/argdoc.h"
#include "spec/mdlspc.h"

#include "io/files.h"
#include "io/inpter.h"
#include "io/lex.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "spec/argrd.h"
#include "spec/getreg.h"
#include "spec/mdlnot.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The bounds stand as plain digits in the error messages and in the argument texts of the forecast
// spec. Changing one of the constants stops the build here until those texts are changed too.
static_assert(nfcmx == 120 && nacfmx == 210 && nobsmx == 840,
              "the messages below name the bounds");

// Reads a maxlag: one integer from 1 to the tables' 210 lags.
bool rdmlag(i32& v, const idat& vpos, bool& ok) {
  // v is written only for a value from 1 to 210, and true is returned only then. A caller can
  // therefore keep its default lag after a refused value just by testing the result.
  i32 x = 0;
  if (!rdint1(x, ok)) return false;
  if (x < 1) {
    verr(vpos, "Value of maxlag must be greater than 0.", ok);
    return false;
  }
  if (x > nacfmx) {
    verr(vpos, "Value of maxlag cannot be greater than 210.", ok);
    return false;
  }
  v = x;
  return true;
}

}  // namespace

// ---- arima ------------------------------------------------------------------

namespace {
// The arguments of the arima spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define ARIMARGS(X) \
  X(RTITLE, title, aktext, "at most 60 characters", "ARIMA Model", "the title of the model") \
  X(RMODEL, model, akmodel, "(p d q)(P D Q)s, factors multiplied out, lags in brackets", "", \
    "the ARIMA model of the regression errors") \
  X(RDIFF, diff, akcoef, "one value per differencing coefficient", "", \
    "initial (or, with f, fixed) differencing coefficients") \
  X(RAR, ar, akcoef, "one value per AR coefficient, in model order", "", \
    "initial (or, with f, fixed) AR coefficients") \
  X(RMA, ma, akcoef, "one value per MA coefficient, in model order", "", \
    "initial (or, with f, fixed) MA coefficients")
// The enumerators and the word table come from the same list, so the index gtarg returns matches
// the case labels. A new argument needs a row in the list and a case in the reader. Rows can't be
// moved freely where code computes with the index, as gtarma does.
enum : i32 { TVKA_DICT_ENUM(ARIMARGS) };
constexpr auto arimarg = TVKA_DICT(ARIMARGS);

}  // namespace

// Sums up the values and fixed marks of the model's coefficients in cmdl.armfxs: 0 when no
// coefficient has a value, 1 when some have one but none of those is fixed, 2 when at least one of
// those is fixed, 3 when every coefficient has a value and is fixed. For example, 0.5 free beside
// an unset one gives 1, 0.5 fixed beside 0.3 free gives 2, and both fixed give 3. A model without
// coefficients gives 0.
void mdlfix() {
  i32 st = 0;
  bool all = true;
  const i32 nc = cmdl.oprptr(cmdl.nopr) - 1;
  for (i32 k = 1; k <= nc; ++k) {
    // A coefficient without a value rules out state 3 whatever its fixed mark says. Its mark is
    // not looked at, so it cannot raise the state to 2 either.
    if (dpeq(cmdldt.oprcof(k), dnotst)) {
      all = false;
      continue;
    }
    if (st < 1) st = 1;
    if (cmdl.oprfix(k))
      st = 2;
    else
      all = false;
  }
  // The test on st keeps an empty model at 0: all is still true when the loop has not run.
  if (all && st > 0) st = 3;
  cmdl.armfxs = st;
}

// Reads the arguments of an arima spec, from the main input or from a saved model file by way of
// gtmdfl. The state in cmdl.armfxs is worked out once after the loop, when the model and its
// coefficient values are both in place.
void gtarma(bool& inptok) {
  bool ok = true;
  // The table is static and outlives the call, so it must be reset before the loop. Otherwise a
  // second arima spec in the same run would start with the positions left by the first.
  static postab<TVKA_DICT_N(ARIMARGS)> argpos;
  rstpos(argpos);
  const dict ad = arimarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    switch (ia) {
      case RTITLE:
        rdttl1(cmdl.mdlttl, cmdl.ttllen, ok);
        break;
      case RMODEL: {
        bool lok = true;
        // getmdl folds its own result into ok, so lok needs no test here. In the coefficient case
        // below the result has to be carried over by hand.
        getmdl(lok, ok, false);
        break;
      }
      case RDIFF:
      case RAR:
      case RMA: {
        bool lok = true;
        // Subtracting 2 turns the argument index into the factor kind: diff (3) becomes 1, ar (4)
        // becomes 2 and ma (5) becomes 3. This holds only while these three rows follow title and
        // model in this order.
        gtinvl(ia - 2, lok);
        if (!lok) {
          ok = false;
        } else {
          // The flags are set only after a good read. Values for any of the three parts set liniv;
          // ldifvl additionally records that differencing coefficients were given.
          if (ia == RDIFF) cmdl.ldifvl = true;
          cmdl.liniv = true;
        }
        break;
      }
      default:
        break;
    }
  }
  mdlfix();
  if (!ok) inptok = false;
}

// ---- identify -----------------------------------------------------------------

namespace {
// The arguments of the identify spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define IDARGS(X) \
  X(IDIFF, diff, akints, "at most 3 orders", "0", \
    "the regular differencing orders whose ACF and PACF are shown") \
  X(ISDIFF, sdiff, akints, "at most 3 orders", "0", \
    "the seasonal differencing orders whose ACF and PACF are shown") \
  X(IMXLAG, maxlag, akint, "", "3 years of lags (10 for annual data)", \
    "the largest lag of the ACF and PACF") \
  X(IPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(ISAVE, save, aksav, "", "", "the tables of this spec to save")
enum : i32 { TVKA_DICT_ENUM(IDARGS) };
constexpr auto idarg = TVKA_DICT(IDARGS);

}  // namespace

// Reads the identify spec. Both order lists start as the single order 0, so an absent or empty
// argument still leaves one differencing to show. The combined size of the operator can be tested
// only after the loop, because diff and sdiff may come in either order.
void getid(bool& inptok) {
  bool ok = true;
  armaid.nddiff = 1;
  armaid.nsdiff = 1;
  armaid.iddiff(1) = 0;
  armaid.idsdif(1) = 0;
  i32 tfirst = 0, tcount = 0;
  tblslc("identify", tfirst, tcount);
  static postab<TVKA_DICT_N(IDARGS)> argpos;
  rstpos(argpos);
  const dict ad = idarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    // Copied before the value is read, because reading moves the lexer on. A later range error
    // then points at the start of the value and not behind it.
    const idat vpos = clex.curpos;
    switch (ia) {
      case IDIFF:
      case ISDIFF: {
        farr<i32, 1, 3> v{};
        i32 n = 0;
        bool lok = true;
        getivc('(', true, 3, v.view(), n, lok, ok);
        // The break leaves the switch, not the argument loop. A failed or empty list keeps the
        // orders already stored, and reading goes on with the next argument.
        if (!lok || n < 1) break;
        i32 mx = 0;
        bool neg = false;
        for (i32 k = 1; k <= n; ++k) {
          if (v(k) < 0) neg = true;
          if (v(k) > mx) mx = v(k);
        }
        if (neg) {
          verr(vpos, "Orders of differencing must be greater than or equal to zero.", ok);
          break;
        }
        if (ia == IDIFF) {
          for (i32 k = 1; k <= n; ++k) armaid.iddiff(k) = v(k);
          armaid.nddiff = n;
          break;
        }
        for (i32 k = 1; k <= n; ++k) armaid.idsdif(k) = v(k);
        armaid.nsdiff = n;
        // Only a seasonal order above 0 needs a period and a model free of fixed seasonal effects.
        // With sdiff = (0) neither is asked for and lidsdf is left as it was.
        if (mx > 0) {
          if (cmdl.sp < 2)
            verr(vpos, "Must specify a seasonal period, PERIOD>1, to use SDIFF.", ok);
          else if (cmdl.lsreg)
            verr(vpos,
                 "Need to remove fixed seasonal effects in order to identify seasonal orders "
                 "of differencing",
                 ok);
          else
            cmdl.lidsdf = true;
        }
        break;
      }
      case IMXLAG: {
        i32 v = 0;
        if (rdmlag(v, vpos, ok)) armaid.idmlag = v;
        break;
      }
      case IPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case ISAVE:
        getsav(tfirst, tcount, ok);
        break;
      default:
        break;
    }
  }
  // Filled in only when no lag was stored, which is why it follows the loop. Period 12 gives 36
  // lags, period 4 gives 12, and period 1 gives 10.
  if (armaid.idmlag == notset) armaid.idmlag = cmdl.sp == 1 ? 10 : 3 * cmdl.sp;
  // The largest orders must give a differencing operator the model can
  // hold.
  i32 d = 0, ds = 0;
  for (i32 k = 1; k <= armaid.nddiff; ++k)
    if (armaid.iddiff(k) > d) d = armaid.iddiff(k);
  for (i32 k = 1; k <= armaid.nsdiff; ++k)
    if (armaid.idsdif(k) > ds) ds = armaid.idsdif(k);
  // A seasonal order counts once for each observation of the period: with period 12, a regular
  // order of 2 and a seasonal order of 1 give 2 + 1 * 12 = 14. The product is formed in long long
  // because the orders have no upper check when read and could overflow an i32.
  const long long ord = d + static_cast<long long>(ds) * (cmdl.sp > 1 ? cmdl.sp : 1);
  if (ord > pdflg) {
    imsg m;
    m.a("The orders of differencing of the identify spec give a differencing operator of ");
    // The number shown is cut at 999999 so that the cast back to i32 cannot change it. The test
    // above has already used the full value.
    m.a("order ").i(static_cast<i32>(ord > 999999 ? 999999 : ord)).a("; at most ").i(pdflg);
    m.a(" is allowed.");
    inpter(ERRNOP, 0, 0, m.b, m.n);
    ok = false;
  }
  if (!ok) inptok = false;
}

// ---- estimate -----------------------------------------------------------------

namespace {
// The arguments of the estimate spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define ESTARGS(X) \
  X(EMXIT, maxiter, akint, "", "1500", "the most iterations of the estimation") \
  X(EMXNL, maxnliter, akint, "", "40", "the most iterations of the nonlinear ARMA step") \
  X(ETOL, tol, akreal, "above the machine precision", "1e-5", \
    "the convergence tolerance of the estimation") \
  X(ENLTOL, nltol, akreal, "above the machine precision", "1e-5 (tol when only tol is given)", \
    "the convergence tolerance of the nonlinear ARMA step") \
  X(EPARMS, parms, akchc, ch(dparms), "estimated", \
    "estimate the coefficients, or evaluate the model at the given values") \
  X(EEXACT, exact, akchc, ch(dexact), "arma", \
    "exact likelihood for the AR and MA parts, the MA part, or conditional") \
  X(EOOS, outofsample, akchc, ch(yesnot), "no", \
    "the forecast-error diagnostic uses out-of-sample forecasts") \
  X(EPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(ESAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(ESVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(EFILE, file, akfile, "", "", "a saved model file to read the regression and ARIMA model from") \
  X(EFIX, fix, akchc, ch(dfix), "none", "which coefficients of a saved model file are held fixed") \
  X(ESTEP, step, akreal, "0 or above", "0 (chosen by the estimation)", \
    "the step of the numerical derivatives")
enum : i32 { TVKA_DICT_ENUM(ESTARGS) };
constexpr auto estarg = TVKA_DICT(ESTARGS);

// The argument list above names these tables before they are declared. That works because a macro
// body is expanded only where it is used, and the text column that needs them is first used in
// estdocs further down, so the tables must stay ahead of that array.
constexpr dictab<2, 24> dparms("fixed estimated");
constexpr dictab<3, 16> dexact("arma ma none");
constexpr dictab<5, 32> dfix("nochange none arma reg all");
// The fix choice is cmdl.fixopt + 2; exact and parms by their positions.
static_assert(dfix.idx("nochange") - 2 == -1 && dfix.idx("none") - 2 == 0 &&
                  dfix.idx("arma") - 2 == 1 && dfix.idx("reg") - 2 == 2 && dfix.idx("all") - 2 == 3,
              "the fix choices give cmdl.fixopt");
static_assert(dexact.idx("arma") == 1 && dexact.idx("ma") == 2 && dparms.idx("estimated") == 2,
              "the exact and parms choices in the order tested below");

// The "Make larger than" line of a tolerance below the machine precision.
void mklarg(double x) {
  fline l;
  l.a("        Make larger than").e(10, 3, x);
  errlin(l.c_str());
}
}  // namespace

// Reads the estimate spec. Values go straight into the records as they are read, but the link
// between the two tolerances is settled after the loop, so the order of tol and nltol in the input
// does not matter. A model file is only noted in mdlfil and f.lmdlfl here; it is not opened.
void gtestm(gtflag_t& f, ftext<256>& mdlfil, bool& inptok) {
  bool ok = true;
  // The machine precision the estimation itself works with.
  const double dpeps = dpmpar(1);
  bool gottol = false, gotnl = false;
  // The span length the tolerance is measured against: known once the
  // series is read.
  const i32 nspan = f.srsrd && cmdldt.nspobs > 0 ? cmdldt.nspobs : 1;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("estimate", tfirst, tcount);
  svlslc("estimate", sfirst, scount);
  static postab<TVKA_DICT_N(ESTARGS)> argpos;
  rstpos(argpos);
  const dict ad = estarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case EMXIT: {
        i32 v = 0;
        if (rdint1(v, ok)) armain.mxiter = v;
        break;
      }
      case EMXNL: {
        i32 v = 0;
        if (rdint1(v, ok)) armain.mxnlit = v;
        break;
      }
      case ETOL: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        // The tolerance is judged per observation. With 144 observations and a machine precision
        // of about 2.2e-16 the smallest accepted tol is about 3.2e-14, the product printed as the
        // bound. A refused value leaves gottol false, so it cannot pass into nltol below.
        if (v / nspan < dpeps) {
          verr(vpos, "Overall tolerance is smaller than machine precision", ok);
          mklarg(nspan * dpeps);
        } else {
          cmdl.tol = v;
          gottol = true;
        }
        break;
      }
      case ENLTOL: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        if (v < 100.0 * dpeps) {
          verr(vpos, "Nonlinear tolerance is smaller than machine precision", ok);
          mklarg(nspan * dpeps);
        } else {
          cmdl.nltol = v;
          gotnl = true;
        }
        break;
      }
      case EPARMS: {
        const i32 k = rdchc(dparms, "Choices are fixed or estimated", ok);
        if (k == 1 && cmdl.armfxs < 1)
          verr(vpos, "Must specify all ARMA parameters to evaluate", ok);
        else if (k > 0)
          armalg.lestim = k == 2;
        break;
      }
      case EEXACT: {
        const i32 k = rdchc(dexact, "Choices are ARMA, MA, or NONE (conditional)", ok);
        // The choices step down from full to conditional: arma (1) sets both flags, ma (2) clears
        // lexars and keeps lexmas, and none (3) clears both. An unrecognized choice leaves both as
        // they were.
        if (k > 0) {
          cmdl.lexars = k == 1;
          cmdl.lexmas = k <= 2;
        }
        break;
      }
      case EOOS: {
        const i32 k = rdchc(dyesno, "Available options for outofsample are yes or no.", ok);
        // The flag takes the position of the choice in dyesno, not a truth value, so its meaning
        // depends on the order of the words there.
        if (k > 0) f.estoos = k;
        break;
      }
      case EPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case ESAVE:
        getsav(tfirst, tcount, ok);
        break;
      case ESVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case EFILE: {
        ftext<256> t;
        t.blank();
        i32 len = 0;
        if (!rdtxt1(t, len, ok)) break;
        // A model comes either from the specs or from a file, not from both. The flags tell
        // whether an arima or regression model has been read up to this point; gtmdfl sets the
        // same flags when it reads the file.
        if (f.larmrd || f.lregrd) {
          verr(vpos, "Cannot specify a model file when a regARIMA model is specified in", ok);
          errlin("the arima and/or regression specs.");
        } else {
          mdlfil = t;
          f.lmdlfl = true;
        }
        break;
      }
      case EFIX: {
        const i32 k =
            rdchc(dfix, "Acceptable entries are nochange, none, arma, reg or all.", ok);
        // Gives -1 for nochange, 0 for none, 1 for arma, 2 for reg and 3 for all. gtmdfl compares
        // against these numbers, and the assertion above ties them to the word order.
        if (k > 0) cmdl.fixopt = k - 2;
        break;
      }
      case ESTEP: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        cmdl.step = v;
        if (v < 0.0) verr(vpos, "Step size of numerical derivatives cannot be less than zero.", ok);
        break;
      }
      default:
        break;
    }
  }
  // Taken after the loop because the print argument may have changed the table's switch.
  cmdl.lprtpm = ctbllg.prttab(tc_estimate_ite);
  // A given nltol serves for both nonlinear tolerances. With tol alone, nltol follows it and
  // nltoln is 100 times larger: tol = 1e-6 gives 1e-6 and 1e-4. When neither was accepted, both
  // keep the values they had before the call.
  if (gotnl) {
    cmdl.nltoln = cmdl.nltol;
  } else if (gottol) {
    cmdl.nltol = cmdl.tol;
    cmdl.nltoln = 100.0 * cmdl.tol;
  }
  if (!ok) inptok = false;
}

// ---- check --------------------------------------------------------------------

namespace {
// The arguments of the check spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define CHKARGS(X) \
  X(CMXLAG, maxlag, akint, "1 or above", "2 years of lags (10 for annual data)", \
    "the largest lag of the residual ACF and PACF") \
  X(CPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(CSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(CSVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(CACFL, acflimit, akreal, "above 0", "1.6", \
    "the t-value above which an autocorrelation is flagged") \
  X(CQTYPE, qtype, akchc, ch(dqtype), "ljungbox", "the portmanteau test: Ljung-Box or Box-Pierce")
enum : i32 { TVKA_DICT_ENUM(CHKARGS) };
constexpr auto chkarg = TVKA_DICT(CHKARGS);

constexpr dictab<4, 32> dqtype("ljungbox lb boxpierce bp");
static_assert(dqtype.idx("lb") == 2 && dqtype.idx("boxpierce") == 3,
              "the Ljung-Box names first, then the Box-Pierce names");
}  // namespace

// Reads the check spec. The two table switches and the lag default are set before the loop, so
// arguments in the spec act on top of them.
void getchk(bool& inptok) {
  bool ok = true;
  if (!hiddn.lnoprt) {
    ctbllg.prttab(tc_check_hst) = true;
    ctbllg.prttab(tc_check_nrm) = true;
  }
  // Set afresh on each call, so no unset mark is needed as for the identify lag. Period 12 gives
  // 24 lags, and a maxlag that rdmlag refuses leaves this default in place.
  armain.mxcklg = cmdl.sp == 1 ? 10 : 2 * cmdl.sp;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("check", tfirst, tcount);
  svlslc("check", sfirst, scount);
  static postab<TVKA_DICT_N(CHKARGS)> argpos;
  rstpos(argpos);
  const dict ad = chkarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case CMXLAG: {
        i32 v = 0;
        if (rdmlag(v, vpos, ok)) armain.mxcklg = v;
        break;
      }
      case CPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case CSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case CSVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case CACFL:
        rdposd(cmdl.acflimit, vpos, "Value of acflimit must be greater than 0.", ok);
        break;
      case CQTYPE: {
        // The message is in two parts, and the second lists the choices. bad lets that line follow
        // only when rdchc has reported an improper entry, not after another kind of failure.
        bool bad = false;
        const i32 k =
            rdchc(dqtype, "Improper entry for qtype: valid choices are ", ok, &bad);
        // Each test has two names next to each other in dqtype: positions 1 and 2 give 0 for
        // Ljung-Box, 3 and 4 give 1 for Box-Pierce.
        if (k > 0)
          cmdl.qtype = k <= 2 ? 0 : 1;
        else if (bad)
          errlin("       ljungbox, lb, boxpierce or bp.");
        break;
      }
      default:
        break;
    }
  }
  if (!ok) inptok = false;
}

// ---- forecast -----------------------------------------------------------------

namespace {
// The arguments of the forecast spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define FCTARGS(X) \
  X(FEXCL, exclude, akint, "0 to 840", "0", \
    "observations at the end of the span left out before forecasting") \
  X(FMXLD, maxlead, akint, "0 to 120", "one year with an adjustment or a forecast spec, else 0", \
    "the number of forecasts") \
  X(FPROB, probability, akreal, "above 0 and below 1", "0.95", \
    "the coverage probability of the forecast intervals") \
  X(FPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(FSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(FMXBK, maxback, akint, "0 to 120", "0", "the number of backcasts")
enum : i32 { TVKA_DICT_ENUM(FCTARGS) };
constexpr auto fctarg = TVKA_DICT(FCTARGS);

}  // namespace

// Reads the forecast spec. The numbers of leads and backcasts and the exclusion go through the
// spnown functions instead of being assigned here; only the coverage probability is stored
// directly.
void gtfcst(bool& inptok) {
  bool ok = true;
  // The spec by itself asks for one period of forecasts, for example 12 for monthly data. It must
  // come before the loop so that a maxlead argument, 0 included, replaces it.
  spnown::forecast_leads(cmdl.sp);
  i32 tfirst = 0, tcount = 0;
  tblslc("forecast", tfirst, tcount);
  static postab<TVKA_DICT_N(FCTARGS)> argpos;
  rstpos(argpos);
  const dict ad = fctarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case FEXCL: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        if (v < 0 || v > nobsmx)
          verr(vpos, "Value of exclude must be between 0 and 840, inclusive.", ok);
        else
          spnown::forecast_exclusion(v);
        break;
      }
      case FMXLD: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        if (v > nfcmx)
          verr(vpos, "Too many forecasts specified", ok);
        else if (v < 0)
          verr(vpos, "Number of forecasts cannot be less than zero.", ok);
        else
          spnown::forecast_leads(v);
        break;
      }
      case FPROB: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        if (v <= 0.0 || v >= 1.0)
          verr(vpos, "Coverage probability must be strictly between 0 and 1.", ok);
        else
          armadp.fctprb = v;
        break;
      }
      case FPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case FSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case FMXBK: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        // stored before the check: a refused value stands, but the run
        // does not go on
        spnown::backcast_leads(v);
        if (v > nfcmx)
          verr(vpos, "Too many backcasts specified", ok);
        else if (v < 0)
          verr(vpos, "Number of backcasts cannot be less than zero.", ok);
        break;
      }
      default:
        break;
    }
  }
  if (!ok) inptok = false;
}

// ---- the saved model file -------------------------------------------------------

namespace {
// gtmdfl tests the position of the word, 1 for regression and 2 for arima, so the order matters.
constexpr dictab<2, 16> mdlnam("regression arima");
}  // namespace

// Reads the regression and arima specs of a saved model file with the same readers as the main
// input, then sets the fixed marks as cmdl.fixopt asks. It relies on gtestm having stored the file
// name and the fix choice. A file that cannot be opened ends the run; errors inside it come back
// through inptok.
void gtmdfl(const ftext<256>& mdlfil, gtflag_t& f, bool& lmodel, bool& inptok) {
  bool opened = false;
  fopen(mdlfil.data(), "saved model file", "OLD", units.unmdl, opened, nblank(mdlfil));
  if (!opened) abend();
  intinp(units.unmdl);
  static postab<2> spcpos;
  rstpos(spcpos);
  const dict sd = mdlnam;
  i32 is = 0;
  while (getfcn(sd, is, spcpos, inptok)) {
    if (is == 2) {
      // Only a starting value: gtarma ends with mdlfix, which sets the state from the coefficients
      // actually read.
      cmdl.armfxs = 1;
      gtarma(inptok);
      lmodel = true;
      f.larmrd = true;
    } else {
      cmdl.regfxs = 0;
      getreg(f, inptok);
      lmodel = true;
      f.lregrd = true;
    }
  }
  fclose(units.unmdl);
  // Clears the unit number after closing, so that the record does not keep the number of a closed
  // file.
  units.unmdl = 0;
  // Coefficients are set to be estimated whatever the parms argument said. What stays fixed is
  // then decided by the marks alone, and with nochange (-1) those are left as the file gave them.
  armalg.lestim = true;
  const i32 fx = cmdl.fixopt;
  if (fx == -1) return;
  if (cmdl.nreg > 0) {
    // reg (2) and all (3) fix every regression coefficient; none (0) and arma (1) free every one,
    // even those the file had marked fixed.
    const bool fixall = fx == 2 || fx == 3;
    cmdl.regfxs = fixall ? 3 : 1;
    for (i32 j = 1; j <= cmdl.nreg; ++j) cmdl.colfix(j) = fixall;
    // usrfix is only ever switched on here, and only when there are user regressors and all
    // coefficients are fixed. Freeing the regression does not clear it.
    if (!cmdl.usrfix && usrreg.nusr > 0 && cmdl.regfxs == 3) cmdl.usrfix = true;
  } else {
    cmdl.regfxs = 0;
  }
  const bool fixarma = fx == 1 || fx == 3;
  // The loops go from kind to factor to coefficient, each index array giving the first entry of
  // the next group as the end of this one. A kind without factors has equal bounds and is passed
  // over. Starting at OPAR leaves the marks of the differencing coefficients alone.
  for (i32 t = OPAR; t <= OPMA; ++t)
    for (i32 fc = cmdl.typopr(t - 1); fc < cmdl.typopr(t); ++fc)
      for (i32 k = cmdl.oprptr(fc - 1); k < cmdl.oprptr(fc); ++k) cmdl.oprfix(k) = fixarma;
  // Replaces the state left by mdlfix, which described the marks before they were changed.
  cmdl.armfxs = fixarma ? 3 : 1;
}

namespace {
constexpr argdoc arimdocs[] = TVKA_ARGDOC(ARIMARGS);
}  // namespace

// The span refers to a constant array with static lifetime, so a caller may keep it. The texts
// come from the same list as the parser's words, which keeps the two in step. The same holds for
// the four functions below.
std::span<const argdoc> arimdoc() { return arimdocs; }

namespace {
constexpr argdoc iddocs[] = TVKA_ARGDOC(IDARGS);
}  // namespace

std::span<const argdoc> iddoc() { return iddocs; }

namespace {
constexpr argdoc estdocs[] = TVKA_ARGDOC(ESTARGS);
}  // namespace

std::span<const argdoc> estdoc() { return estdocs; }

namespace {
constexpr argdoc chkdocs[] = TVKA_ARGDOC(CHKARGS);
}  // namespace

std::span<const argdoc> chkdoc() { return chkdocs; }

namespace {
constexpr argdoc fctdocs[] = TVKA_ARGDOC(FCTARGS);
}  // namespace

std::span<const argdoc> fctdoc() { return fctdocs; }

}  // namespace tvka
