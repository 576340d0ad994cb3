/*
 * Reads the arguments of one lntregression spec, in whatever order they come, and at its closing
 * brace turns them into the settings of the irregular regression. One macro list yields the
 * enumerators, the word dictionary and the argument help. gtxreg loops over the arguments and
 * rdxarg passes each to its reader, which stores the value in the shared option records or in an
 * xrgst that lives for one call. What depends on several arguments waits for the brace: spans,
 * user regressors, user mean, effect types and, last, which factors are applied. Errors clear a
 * running ok flag, and the last steps run only while it holds.
 */
#include "spec/argdoc.h"
#include "spec/gtxreg.h"

#include "io/inpter.h"
#include "records/marks.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "spec/adpdrg.h"
#include "spec/argrd.h"
#include "spec/datafile.h"
#include "spec/getreg.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/lists.h"
#include "util/spncov.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The arguments of the lntregression spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define XRGARGS(X) \
  X(XVARS, variables, akvars, "predefined variables (see Regression variables)", "", \
    "the predefined regressors of the irregular regression") \
  X(XUSER, user, aktexts, "at most 52 names", "", "the names of the user-defined regressors") \
  X(XDATA, data, akreals, "one row per observation, one value per regressor", "", \
    "the values of the user-defined regressors (or file)") \
  X(XSTART, start, akdate, "", "the series start", \
    "the date of the first value of the user-defined regressors") \
  X(XFILE, file, akfile, "", "", "the file that holds the user-defined regressors (or data)") \
  X(XFMT, format, akfmt, "a data file layout or a record format", "free", \
    "the layout of the regressor file") \
  X(XB, b, akcoef, "one value per regressor, in model order", "", \
    "initial (or, with f, fixed) coefficients") \
  X(XPRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(XSAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(XUTYPE, usertype, akchcs, ch(dutype, "(one per user regressor, or one for all)"), "user", \
    "the kind of effect of each user-defined regressor") \
  X(XSIGMA, sigma, akreal, "above 0", "2.5 with trading day alone", \
    "the sigma limit for extreme irregulars (flow trading day only)") \
  X(XCRIT, critical, akreal, "0 or above (0: the default)", "derived from the span length", \
    "the t-value of the AO outliers of the irregular regression") \
  X(XUMDAT, umdata, akreals, "at most 840 values", "", \
    "the mean of the user-defined effects (or umfile)") \
  X(XUMSTR, umstart, akdate, "", "the series start", \
    "the date of the first value of the user-defined mean") \
  X(XUMFIL, umfile, akfile, "", "", "the file that holds the user-defined mean (or umdata)") \
  X(XUMFMT, umformat, akfmt, "a data file layout or a record format", "free", \
    "the layout of the mean file") \
  X(XUMNAM, umname, aktext, "at most 64 characters", "", "the series name of the mean in its file") \
  X(XOTMTH, outliermethod, akchc, ch(dotmth), "addone", \
    "add the AO outliers found one at a time, or all at once") \
  X(XAICT, aictest, akchcs, ch(daict, "(one trading-day kind)"), "", \
    "regressors kept or dropped by an AICC test") \
  X(XTDPRI, tdprior, akreals, "exactly 7 values, Monday first", "", \
    "prior trading-day weights of the days of the week") \
  X(XNOAPP, noapply, akchcs, ch(dnoapp), "", "factors estimated but not removed from the series") \
  X(XHLNL, holidaynonlin, akchc, ch(yesnot), "no", \
    "refit the holiday effects by nonlinear least squares") \
  X(XEASTM, eastermeans, akchc, ch(yesnot), "yes", \
    "subtract the long-run means from the Easter regressors") \
  X(XFRCAL, forcecal, akchc, ch(yesnot), "no", \
    "the combined calendar factors are the product of the trading-day and holiday factors") \
  X(XSPAN, span, akdates, "two dates within the span, either may be empty; year 0 = last", "the span", \
    "the span of the irregular regression") \
  X(XOTSPN, outlierspan, akdates, "two dates within the span, either may be empty", "the span", \
    "the span searched for AO outliers") \
  X(XUMPRC, umprecision, akint, "0 to 5", "0", "the implied decimals of a fixed-column mean file") \
  X(XAICDF, aicdiff, akreal, "", "0.0", "the AICC margin a tested regressor must win by") \
  X(XSVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(XUMTRM, umtrimzero, akchc, ch(dtrim), "yes", \
    "drop zeros at the ends of a fixed-column mean file") \
  X(XCENTR, centeruser, akchc, ch(dcentr), "", \
    "subtract the overall or the per-period means from the user regressors") \
  X(XREWT, reweight, akchc, ch(yesnot), "no", "negative daily trading-day weights are set to 0 and the others rescaled") \
  X(XCRALF, criticalalpha, akreal, "above 0, at most 0.10", "0.05", \
    "the significance level the default critical value is derived from") \
  X(XDFCRT, defaultcritical, akchc, ch(ddfcrt), "corrected", \
    "the rule that derives the default critical value") \
  X(XPRIOR, prior, akchc, ch(yesnot), "no", \
    "estimate the regression in a first pass and remove it before the adjustment") \
  X(XALMST, almost, akreal, "above 0", "0.5", \
    "how far below the critical value a t-value is reported as almost an outlier")
// The enumerators, the dictionary and the help texts all expand from XRGARGS, so an argument is
// added or moved there and then needs its case in rdxarg.
enum : i32 { TVKA_DICT_ENUM(XRGARGS) };
// The user-regressor arguments are read by usrget, in its order.
static_assert(XDATA - XUSER == UDATA - UUSER && XSTART - XUSER == USTART - UUSER &&
                  XFILE - XUSER == UFILE - UUSER && XFMT - XUSER == UFMT - UUSER &&
                  XB - XUSER == UB - UUSER,
              "user-regressor arguments out of order");
constexpr auto xrgarg = TVKA_DICT(XRGARGS);

// The order matters: utcode below is matched to these words by position.
constexpr dictab<9, 64> dutype("td tdstock easter labor thanks ao holiday sceaster user");
// Runs parallel to dutype: the third word, easter, gives the third code, PRGTEA. The assert below
// covers td, tdstock, ao, holiday, sceaster and user; easter, labor and thanks rest on the order
// kept here.
constexpr i32 utcode[9] = {PRGTTD, PRGTST, PRGTEA, PRGTLD, PRGTTH, PRGTAO, PRGUHL, PRGTSC, PRGTUD};
static_assert(utof(dutype, utcode, "td") == PRGTTD && utof(dutype, utcode, "tdstock") == PRGTST &&
              utof(dutype, utcode, "ao") == PRGTAO && utof(dutype, utcode, "holiday") == PRGUHL &&
              utof(dutype, utcode, "sceaster") == PRGTSC &&
              utof(dutype, utcode, "user") == PRGTUD,
              "each usertype word gives its effect type");
constexpr dictab<5, 40> daict("td tdstock td1coef easter user");
// rdxnap tests the positions: 1 is td, 2 is holiday.
constexpr dictab<2, 16> dnoapp("td holiday");
constexpr dictab<2, 16> dotmth("addone addall");
// Stored as position less one, so yes gives 0, span 1 and no 2.
constexpr dictab<3, 16> dtrim("yes span no");
// The position itself is stored as the centring code: 1 for the overall mean, 2 for the per-period
// means.
constexpr dictab<2, 16> dcentr("mean seasonal");
constexpr dictab<2, 24> ddfcrt("ljung corrected");
// aictest: the trading-day kinds are cxropt.aictd 1 to 3, then easter, user.
static_assert(daict.idx("td1coef") == 3 && daict.idx("easter") == 4 && daict.idx("user") == 5,
              "the aictest choices in the order of their codes");

// What the lntregression spec keeps while its arguments are read.
struct xrgst {
  usrspc u;
  // Handed to spnown::xreg_mode in xrgset, once the whole spec is known.
  bool prior = false;
  bool gotpri = false;  // tdprior read
  // Set when aictest names a trading-day kind. It makes xrgset set the regression state even if
  // the model has no columns yet.
  bool tdaic = false;
  // The user mean.
  bool umfil = false, umfmt = false, umnam = false, umstr = false;
  // Blanked in gtxreg before reading; numfil and numfmt hold the lengths read.
  ftext<256> umfile, umform;
  ftext<64> umname;
  // nmean counts the values of the user mean, whether they came from umdata or from umfile; the
  // coverage check in xumean needs it.
  i32 numfil = 0, numfmt = 0, numnam = 0, umprec = 0, umtrim = 0, nmean = 0;
  // The spans given.
  idat sp1{}, sp2{}, os1{}, os2{};
  // True only when the argument was given. The coverage checks look at these flags, so a defaulted
  // span is not checked.
  bool lspan = false, lospan = false;
  // Passed to gtpdrg along with varelm; its seen flags then tell whether trading-day or holiday
  // regressors were named.
  varctx vc;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;  // the spec's tables and log keys
  i32 sp = 0;                                         // the period at the "}"
  i32 npre = 0;                                       // predefined columns at the "}"
  idat send{};                                        // the end of the model span
  i32 nx = 0;                                         // observations of the regression span
};

// Reads the usertype list and marks the trading-day and holiday kinds.
void rdxutp(xrgst& s, bool& ok) {
  // The words are turned into codes by rdutyp and kept in s.u; the loop only derives the two flags
  // that xrgset uses to decide which factors can be applied.
  const i32 n = rdutyp(dutype, utcode, s.u, ok);
  for (i32 k = 1; k <= n; ++k) {
    const i32 c = s.u.typ(k);
    // A type of ao or user sets neither flag, so such regressors alone do not count as trading day
    // or holiday.
    if (c == PRGTTD || c == PRGTST) lxropt.hastd = true;
    if (c == PRGTEA || c == PRGTLD || c == PRGTTH || c == PRGUHL || c == PRGTSC)
      lxropt.hashol = true;
  }
}

// Reads the umdata values of the user mean, which a umfile may not give too.
void rdumdt(xrgst& s, const idat& vpos, bool& ok) {
  // umdata and umfile exclude each other whichever comes first: this test catches umdata after
  // umfile, and the XUMFIL case of rdxarg catches the other order.
  if (s.umfil) {
    verr(vpos, "Getting mean from a file.", ok);
    skparg(ok);
    return;
  }
  // lok tells whether this one list was read, while ok carries the state of the whole spec.
  bool lok = true;
  i32 n = 0;
  gtdpvc('(', true, nobsmx, cxrum.umean.view(), n, lok, ok);
  // An empty list leaves umgot false, so the mean still counts as not given.
  if (lok && n > 0) {
    cxrum.umgot = true;
    s.nmean = n;
  }
}

// Reads the start of the user mean.
void rdumst(xrgst& s, gtflag_t& f, bool& ok) {
  // Without a start read here, xumean lets the mean begin at the start of the series.
  if (rddat1(f, cxrum.umbeg, ok)) s.umstr = true;
}

// Reads the aictest list into the options.
void rdxaic(xrgst& s, const idat& vpos, bool& ok) {
  aicsel a;
  if (!rdaict(daict, 3, "Choices for aictest are td, tdstock, easter and user.", nullptr, vpos,
              a, ok))
    return;
  // Zero means no trading-day kind was listed. Otherwise the code is the position in daict, for
  // example 2 for tdstock, and the header printing relies on the same codes.
  if (a.itd != 0) {
    cxropt.aictd = a.itd;
    lxropt.hastd = true;
    s.tdaic = true;
  }
  // A tested Easter regressor counts as a holiday effect from here on, even if the test may drop
  // it later.
  if (a.eas) {
    lxropt.aicxe = true;
    lxropt.hashol = true;
  }
  // Testing the user regressors sets no factor flag, as their kind comes from usertype.
  if (a.usr) lxropt.aicxu = true;
}

// Reads the seven prior trading-day weights.
void rdtdpr(xrgst& s, const idat& vpos, bool& ok) {
  // The weights are read into a local array so that cxropt.tdprwt changes only when exactly seven
  // were given.
  farr<double, 1, 7> v{};
  i32 n = 0;
  bool lok = true;
  gtdpvc('(', true, 7, v.view(), n, lok, ok);
  if (!lok) return;
  if (n != 7) {
    verr(vpos, "Must have seven prior trading day weights.", ok);
    return;
  }
  cxropt.tdprwt = v;
  // Prior weights alone satisfy the check in xrgset that something is adjusted for.
  s.gotpri = true;
}

// Reads the noapply list.
void rdxnap(bool& ok) {
  farr<i32, 1, 2> ix{};
  i32 n = 0;
  bool lok = true;
  rdchs(dnoapp, 2, ix.view(), n, "Choices are TD or HOLIDAY.", lok, ok);
  if (!lok) return;
  // Clearing these marks keeps xrgset from turning on the matching factor. With noapply=(td) a
  // holiday factor can still be applied.
  for (i32 k = 1; k <= n; ++k) {
    if (ix(k) == 1) cxropt.xaptd = 0;
    if (ix(k) == 2) cxropt.xaphol = 0;
  }
}

// Reads the critical value of the AO outliers (0: the default one).
void rdxcrt(const idat& vpos, bool& ok) {
  double v = 0.0;
  if (!rddbl1(v, ok)) return;
  if (v < 0.0) {
    verr(vpos, "Critical value for outlier detection must be greater than zero.", ok);
  } else {
    // Giving the argument at all turns on the outlier search. A value of 3.5 is stored as it
    // stands, while 0 is stored as dnotst, the mark for a critical value still to be derived.
    cxropt.critxr = v > 0.0 ? v : dnotst;
    lxropt.xrotl = true;
  }
}

// Reads the value of argument ia (vpos where it starts) into the options and s.
void rdxarg(xrgst& s, const usrtgt& ut, gtflag_t& f, i32 ia, const idat& vpos, bool& ok) {
  switch (ia) {
    case XVARS:
      // varelm is called back for the elements of the list with s.vc as its context, so the flags
      // below are read after the list is done.
      gtpdrg(varelm, &s.vc, ok);
      if (s.vc.seen.td) lxropt.hastd = true;
      if (s.vc.seen.hol) lxropt.hashol = true;
      if (cpktd.tdlpy && pradj.adjtyp != 0 && pradj.adjtyp != 1) {
        i32 code = 0;
        rmlnvr(code, 0, armain.nobs);
      }
      break;
    case XUSER:
    case XDATA:
    case XSTART:
    case XFILE:
    case XFMT:
    case XB:
      // Shifts the argument number into the numbering of usrget: XUSER becomes UUSER and XDATA
      // becomes UDATA. The static_assert at the top holds the two orders together.
      usrget(static_cast<usrkey>(ia - XUSER + UUSER), s.u.ua, ut, f, vpos, s.u.ub, ok);
      break;
    case XPRINT: getprt(s.tfirst, s.tcount, ok); break;
    case XSAVE: getsav(s.tfirst, s.tcount, ok); break;
    case XSVLOG: getsvl(s.sfirst, s.scount, ok); break;
    case XUTYPE: rdxutp(s, ok); break;
    case XSIGMA:
      rdposd(cxropt.sigxrg, vpos, "Trading day sigma limit must be greater than zero.", ok);
      break;
    case XCRIT: rdxcrt(vpos, ok); break;
    case XUMDAT: rdumdt(s, vpos, ok); break;
    case XUMSTR: rdumst(s, f, ok); break;
    case XUMFIL:
      // The mirror of the test in rdumdt: values already read from umdata rule out a file.
      if (cxrum.umgot) {
        verr(vpos, "Already have user effect mean.", ok);
        skparg(ok);
        break;
      }
      if (rdtxt1(s.umfile, s.numfil, ok)) s.umfil = true;
      break;
    case XUMFMT:
      if (rdtxt1(s.umform, s.numfmt, ok)) s.umfmt = true;
      break;
    case XUMNAM:
      if (rdtxt1(s.umname, s.numnam, ok)) s.umnam = true;
      break;
    case XOTMTH: {
      const i32 k = rdchc(dotmth, "Choices are ADDONE or ADDALL", ok);
      // A choice of 0 means no valid word was read, and the option then keeps its value. The other
      // word choices below follow the same rule.
      if (k > 0) clntfc.xaddon = k == 1;
      break;
    }
    case XAICT: rdxaic(s, vpos, ok); break;
    case XTDPRI: rdtdpr(s, vpos, ok); break;
    case XNOAPP: rdxnap(ok); break;
    case XHLNL: rdyn(lxropt.hlnonl, "Choices for holidaynonlin are yes or no.", ok); break;
    case XEASTM: rdyn(lxropt.easmns, "Choices for eastermeans are yes or no.", ok); break;
    case XFRCAL: rdyn(lxropt.frccal, "Choices for forcecal are yes or no.", ok); break;
    case XSPAN:
      // A date left empty stays notset in s, and xrgspn fills it from the model span.
      if (spnarg(f, s.sp1, s.sp2, vpos,
                 "Need two dates for the irregular component regression span or", ok,
                 "       use a comma as a place holder."))
        s.lspan = true;
      break;
    case XOTSPN:
      if (spnarg(f, s.os1, s.os2, vpos,
                 "Need two dates for the span or use a comma as a place holder.", ok))
        s.lospan = true;
      break;
    case XUMPRC: {
      i32 v = 0;
      if (!rdint1(v, ok)) break;
      // Both ends are allowed. The value is kept only when it is in range, so a refused one leaves
      // 0 in place.
      if (v < 0 || v > 5)
        verr(vpos, "Number of input decimals must be between 0 and 5, inclusive", ok);
      else
        s.umprec = v;
      break;
    }
    case XAICDF: {
      double v = 0.0;
      // No range check follows, so a negative margin is accepted.
      if (rddbl1(v, ok)) clntrg.xaicdf = v;
      break;
    }
    case XUMTRM: {
      const i32 k = rdchc(dtrim, "Choices for umtrimzero are yes, span or no.", ok);
      // Turns the position into the code passed on as ktrim: 1, 2, 3 become 0, 1, 2.
      if (k > 0) s.umtrim = k - 1;
      break;
    }
    case XCENTR: {
      const i32 k = rdchc(dcentr, "Choices for centeruser are mean and seasonal.", ok);
      if (k > 0) s.u.ua.centr = k;
      break;
    }
    case XREWT: rdyn(lxropt.reweit, "Choices for reweight are yes or no.", ok); break;
    case XCRALF: {
      double v = 0.0;
      if (!rddbl1(v, ok)) break;
      // Zero is refused and 0.10 itself is accepted.
      if (v <= 0.0 || v > 0.10)
        verr(vpos, "Value of criticalalpha must be between 0 and 0.10.", ok);
      else
        clntrg.xcralf = v;
      break;
    }
    case XDFCRT: {
      const i32 k = rdchc(ddfcrt, "Choices are ljung or corrected.", ok);
      if (k > 0) lxropt.dfljng = k == 1;
      break;
    }
    case XPRIOR: {
      const i32 k = rdchc(dyesno, "Choices for prior are yes or no.", ok);
      if (k > 0) s.prior = k == 1;
      break;
    }
    case XALMST:
      rdposd(clntrg.xalmst, vpos, "Value of almost must be greater than 0.", ok);
      break;
    default:
      break;
  }
}

// Sets the regression span and checks it against the model span.
void xrgspn(xrgst& s, const gtflag_t& f, bool& ok) {
  const i32 sp = s.sp;
  // The last date lies nspobs - 1 periods after the first. With monthly data from January 1990 and
  // 120 observations, 119 steps lead to December 1999.
  addate(cmdldt.begspn, sp, cmdldt.nspobs - 1, s.send);
  if (isset(s.sp1)) {
    cxropt.xspnb = s.sp1;
  } else {
    cxropt.xspnb = cmdldt.begspn;
  }
  // A year of 0 does not name a date but asks for the last such period in the span, so it is
  // handled below with the default end.
  if (isset(s.sp2) && s.sp2(1) != 0) {
    cxropt.xspne = s.sp2;
  } else {
    cxropt.xspne = s.send;
    if (isset(s.sp2) && s.sp2(1) == 0) {
      cxropt.xspne(2) = s.sp2(2);
      // Steps back a year when the wanted period has not been reached in the last one. If the
      // model span ends in June 2001, an end of 0.9 becomes September 2000, and 0.3 becomes March
      // 2001.
      if (s.sp2(2) > armain.endmdl(2)) cxropt.xspne(1) = s.send(1) - 1;
      // Remembers the period asked for, in the year 0 form alone.
      cxropt.xspnmo = s.sp2(2);
    }
  }
  i32& nx = s.nx;
  nx = 0;
  // dfdate gives the distance between the dates, and the increment below makes it a count with
  // both ends in: January 1990 to December 1999 is 119 apart, hence 120 observations. xotspn uses
  // this count too, so xrgspn must run first.
  dfdate(cxropt.xspne, cxropt.xspnb, sp, nx);
  ++nx;
  // The spans are checked against the series once it is read (without one
  // the driver refuses the file at its end).
  if (f.srsrd && s.lspan && !chkcvr(cmdldt.begspn, cmdldt.nspobs, cxropt.xspnb, nx, sp)) {
    nopos("Irregular component regression spannot within the span of available data.", ok);
    cvrerr("span", cmdldt.begspn, cmdldt.nspobs, "irregular component regression span",
           cxropt.xspnb, nx, sp);
  }
}

// Sets the outlier span and checks it against the series and the
// regression span.
void xotspn(const xrgst& s, const gtflag_t& f, bool& ok) {
  const i32 sp = s.sp;
  // The defaults differ: the start comes from the model span, but the end from the last
  // observation of the whole series.
  cxropt.xotlb = isset(s.os1) ? s.os1 : cmdldt.begspn;
  if (isset(s.os2)) {
    cxropt.xotle = s.os2;
  } else {
    addate(armain.begsrs, sp, armain.nobs - 1, cxropt.xotle);
  }
  if (f.srsrd && s.lospan) {
    i32 no = 0;
    // As with the regression span, the distance plus one is the number of observations.
    dfdate(cxropt.xotle, cxropt.xotlb, sp, no);
    ++no;
    if (!chkcvr(armain.begsrs, armain.nobs, cxropt.xotlb, no, sp)) {
      nopos("Span not within the series", ok);
      cvrerr("Series", armain.begsrs, armain.nobs, "outlier test span", cxropt.xotlb, no, sp);
    } else if (!chkcvr(cxropt.xspnb, s.nx, cxropt.xotlb, no, sp)) {
      nopos("Span not within the model span", ok);
      cvrerr("Model span", cxropt.xspnb, s.nx, "outlier test span", cxropt.xotlb, no, sp);
    }
  }
}

// Reads the user mean from its file, with the period and the start.
void rdumfl(xrgst& s, gtflag_t& f, bool& ok) {
  // The reader works on this request alone. File name, layout, trimming and decimals go in, and
  // the values land directly in cxrum.umean through the view.
  dfreq rq;
  rq.spec = "lntregression";
  rq.mxobs = nobsmx;
  rq.file = s.umfile.data();
  rq.nfil = s.numfil;
  rq.lfmt = s.umfmt;
  rq.fmt = s.umform.data();
  rq.nfmt = s.numfmt;
  rq.ktrim = s.umtrim;
  rq.y = cxrum.umean.view();
  // The period and the start are both input and output: what is already known goes in, and the
  // reader may leave other values there.
  rq.lper = f.lper;
  rq.sp = cmdl.sp;
  rq.lname = s.umnam;
  rq.name = tview(s.umname);
  rq.nname = s.numnam;
  rq.ndec = s.umprec;
  rq.lstart = s.umstr;
  rq.start = cxrum.umbeg;
  rq.spnbeg = cmdldt.begspn;
  rq.spnend = s.send;
  gtfldt(rq, ok);
  // Takes back what the request may have changed, whether or not the reading succeeded.
  f.lper = rq.lper;
  cmdl.sp = rq.sp;
  s.umstr = rq.lstart;
  cxrum.umbeg = rq.start;
  const bool rdok = rq.ok;
  const i32 n = rq.nobs;
  // umgot stays false after a failed or empty read, which keeps xumean from checking a mean that
  // is not there.
  if (rdok && n > 0) {
    cxrum.umgot = true;
    s.nmean = n;
  }
}

// Reads the user mean, which needs user regressors and must cover the
// model span.
void xumean(xrgst& s, gtflag_t& f, bool& ok) {
  if (usrxrg.nusrx == 0) {
    errlin("ERROR: User-defined mean can only be specified if", true);
    errlin("       user defined regressors are also present.");
    errlin("");
    ok = false;
    return;
  }
  // Values from umdata are already in place, so the file is read only when they are not.
  if (s.umfil && !cxrum.umgot) rdumfl(s, f, ok);
  if (cxrum.umgot) {
    // Must come before the coverage check, which needs a start date.
    if (!s.umstr) cxrum.umbeg = armain.begsrs;
    // The mean must cover every period of the model span. Starting with the span, it needs at
    // least nspobs values; starting a year before a monthly span, 12 more.
    if (f.srsrd && !chkcvr(cxrum.umbeg, s.nmean, cmdldt.begspn, cmdldt.nspobs, s.sp)) {
      cvrerr("user-defined mean effects", cxrum.umbeg, s.nmean, "span of the data",
             cmdldt.begspn, cmdldt.nspobs, s.sp);
      // cvrerr is not given the flag, so it is cleared here.
      ok = false;
    }
  }
}

// Sets the user types, the fixed state (cmdl.usrfix: every column of the
// user-defined group fixed) and the outlier order.
void xrgfxu(const usrspc& u, bool& ok) {
  static constexpr const char* notyp[3] = {
      "ERROR: Cannot specify group types for user-defined irregular component",
      "       regression variables if user-defined irregular component",
      "       regression variables are not defined in the  lntregression spec."};
  // notyp holds the message lines passed along for types given without user regressors.
  grptyp(u, usrxrg.nusrx, usrxrg.usrxty.view(), notyp, ok);
  regfix();
  // At a fixed state of 3 the columns need not be looked at; at 2 the user-defined group is
  // checked column by column. Below that, or without user regressors, usrfix is left alone.
  if (usrxrg.nusrx > 0 && cmdl.regfxs >= 2) {
    bool all = cmdl.regfxs == 3;
    if (!all) {
      // 12 is the length of the group title. If no such group is found, the user regressors do not
      // count as fixed.
      const i32 g = fndgrp("User-Defined", 12);
      all = g > 0;
      if (g > 0)
        for (i32 j = cmdl.grpcol(g - 1); j < cmdl.grpcol(g); ++j)
          if (!cmdl.colfix(j)) all = false;
    }
    cmdl.usrfix = all;
  }
  otsort();
}

// Steps 9 to 12: the irregular-regression state, the factors applied, and
// the checks of what is applied.
void xrgset(const xrgst& s, bool& ok) {
  // 9. The irregular-regression state.
  if (cmdl.nreg > 0 || lxropt.aicxe || s.tdaic) {
    // A regression exists if it has columns, or if an AICC test may bring in Easter or trading-day
    // regressors.
    spnown::xreg_mode(s.prior);
  } else if (hiddn.ixreg > 0 && s.prior) {
    // No columns and no such test, but a state set earlier: only prior=yes changes it.
    spnown::xreg_mode(true);
  }
  // 10. Which factors are applied.
  if (lxropt.hastd) {
    // The factor is applied when the spec has trading-day regressors and noapply did not clear the
    // mark. Without such regressors the mark itself is cleared.
    if (cxropt.xaptd == 1) lxropt.axrtd = true;
  } else {
    cxropt.xaptd = 0;
  }
  if (lxropt.hashol) {
    if (cxropt.xaphol == 1) lxropt.axrhol = true;
  } else {
    cxropt.xaphol = 0;
  }
  // 11. Something must be applied.
  if (!lxropt.axrtd && !lxropt.axrhol && !s.gotpri) {
    errlin("ERROR: Must adjust for either trading day or holiday in the lntregression spec.");
    ok = false;
  }
  // 12. A user mean needs both factors applied.
  cxrum.umuse = lxropt.hastd && lxropt.hashol && cxrum.umgot;
  if (cxrum.umuse && (cxropt.xaptd == 0 || cxropt.xaphol == 0)) {
    errlin("ERROR: Cannot specify noapply when user-defined mean is also present.");
    ok = false;
  }
}

}  // namespace

void gtxreg(gtflag_t& f, bool& inptok) {
  bool ok = true;
  xrgst s;
  s.umfile.blank();
  s.umform.blank();
  s.umname.blank();
  // Dates are marked notset so that isset can later tell an omitted date from one that was given.
  s.sp1.fill(notset);
  s.sp2.fill(notset);
  s.os1.fill(notset);
  s.os2.fill(notset);
  s.vc.f = &f;
  s.vc.irreg = true;
  tblslc("lntregression", s.tfirst, s.tcount);
  svlslc("lntregression", s.sfirst, s.scount);
  // Static, so it outlives the call; rstpos must clear it or positions from an earlier spec would
  // remain.
  static postab<TVKA_DICT_N(XRGARGS)> argpos;
  rstpos(argpos);
  const dict ad = xrgarg;
  i32 ia = 0;
  runtch.xusrdt = 1;  // the reader of the user regressors writes them
  // Directs the shared user-regressor readers to the irregular-regression store instead of that of
  // the regression spec.
  usrtgt ut{&usrxrg.nusrx,  tview(usrxrg.usrxnm), usrxrg.usrxpt.view(), clntrg.xusrdt.view(),
            &usrxrg.nusrxo, &armain.bgusrx,       true};
  while (gtarg(ad, ia, argpos, ok)) {
    // Copied before the value is read, so that errors point at the start of the argument.
    const idat vpos = clex.curpos;
    rdxarg(s, ut, f, ia, vpos, ok);
  }

  s.sp = cmdl.sp;
  // 1. Initial coefficients.
  s.npre = cmdl.nreg;
  const i32 npre = s.npre;
  // npre still counts the predefined columns alone here, as usradd appends the user columns
  // further down.
  if (s.u.ub.haveb) setcof(s.u, npre, usrxrg.nusrx, ok);
  // 2. The user regressor file.
  usrred(s.u.ua, ut, f, ok);
  // The file name is handed back in f for use after this spec has been read.
  if (s.u.ua.lfile) {
    f.xrgfil = s.u.ua.file;
    f.nxrgfl = s.u.ua.nfil;
  }
  // 3. The regression span.
  xrgspn(s, f, ok);
  // 4. The outlier span.
  xotspn(s, f, ok);
  // 5. The user regressors.
  const bool okb = s.u.ub.haveb && s.u.ub.nb == npre + usrxrg.nusrx;
  usradd(s.u.ua, ut, f, s.u.bv.from(npre + 1), s.u.bfx.from(npre + 1), okb, ok);
  // Stores the types in the irregular store before xrgfxu reads them there.
  puttyp(s.u, usrxrg.nusrx, clntrg.xnusty, usrxrg.usrxty.view());
  // 6. The user mean.
  if (ok && (cxrum.umgot || s.umfil)) xumean(s, f, ok);
  // 7. Types, fixed state, outlier order.
  if (cmdl.nreg > 0) xrgfxu(s.u, ok);
  // 8. The rest needs a sound spec.
  if (!ok) {
    // inptok is only ever lowered here, so a failure found in an earlier spec is kept.
    inptok = false;
    return;
  }
  // 9. to 12. The irregular-regression state and the factors applied.
  xrgset(s, ok);
  if (!ok) inptok = false;
}

namespace {
constexpr argdoc xrgdocs[] = TVKA_ARGDOC(XRGARGS);
}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const argdoc> xrgdoc() { return xrgdocs; }

}  // namespace tvka
