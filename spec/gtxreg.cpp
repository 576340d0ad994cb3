#include "spec/argdoc.h"
#include "spec/gtxreg.h"

#include "io/inpter.h"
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
enum : i32 { TVKA_DICT_ENUM(XRGARGS) };
// The user-regressor arguments are read by usrget, in its order.
static_assert(XDATA - XUSER == UDATA - UUSER && XSTART - XUSER == USTART - UUSER &&
                  XFILE - XUSER == UFILE - UUSER && XFMT - XUSER == UFMT - UUSER &&
                  XB - XUSER == UB - UUSER,
              "user-regressor arguments out of order");
constexpr auto xrgarg = TVKA_DICT(XRGARGS);

constexpr dictab<9, 64> dutype("td tdstock easter labor thanks ao holiday sceaster user");
constexpr i32 utcode[9] = {PRGTTD, PRGTST, PRGTEA, PRGTLD, PRGTTH, PRGTAO, PRGUHL, PRGTSC, PRGTUD};
constexpr i32 utof(const char* w) { return utcode[dutype.idx(w) - 1]; }
static_assert(utof("td") == PRGTTD && utof("tdstock") == PRGTST && utof("ao") == PRGTAO &&
                  utof("holiday") == PRGUHL && utof("sceaster") == PRGTSC && utof("user") == PRGTUD,
              "each usertype word gives its effect type");
constexpr dictab<5, 40> daict("td tdstock td1coef easter user");
constexpr dictab<2, 16> dnoapp("td holiday");
constexpr dictab<2, 16> dotmth("addone addall");
constexpr dictab<3, 16> dtrim("yes span no");
constexpr dictab<2, 16> dcentr("mean seasonal");
constexpr dictab<2, 24> ddfcrt("ljung corrected");
// aictest: the trading-day kinds are cxropt.aictd 1 to 3, then easter, user.
static_assert(daict.idx("td1coef") == 3 && daict.idx("easter") == 4 && daict.idx("user") == 5,
              "the aictest choices in the order of their codes");

struct varctx {
  gtflag_t* f;
  rgseen seen;
};

void varelm(void* p, bool& ok) {
  varctx& c = *static_cast<varctx*>(p);
  bool nameok = true;
  adpdrg(armain.begsrs, armain.nobs, c.f->srsrd, c.f->lper, true, c.seen, nameok, ok);
}

void verr(const idat& vpos, const char* msg, bool& ok) {
  inpter(PERROR, vpos, msg);
  ok = false;
}

void nopos(const char* msg, bool& ok) {
  inpter(ERRNOP, 0, 0, msg);
  ok = false;
}

bool isset(const idat& d) { return d(1) != notset && d(2) != notset; }

void rdyn(bool& v, const char* msg, bool& ok) {
  const i32 k = rdchc(dyesno, msg, ok);
  if (k > 0) v = k == 1;
}

// Reads a span of two dates with empty places: d1, d2 (not set when empty);
// true when two places were read.  n: the places read.
bool rdspn(gtflag_t& f, idat& d1, idat& d2, i32& n, bool& ok) {
  farr2<i32, 1, 2, 1, 2> dt{};
  dt.fill(notset);
  n = 0;
  bool lok = true;
  gtdtvc(f.lper, cmdl.sp, '(', false, 2, dt, n, lok, ok);
  if (!lok || n != 2) return false;
  d1(1) = dt(1, 1);
  d1(2) = dt(2, 1);
  d2(1) = dt(1, 2);
  d2(2) = dt(2, 2);
  return true;
}

}  // namespace

void gtxreg(gtflag_t& f, bool& inptok) {
  bool ok = true;
  usrarg ua;
  ua.file.blank();
  ua.fmt.blank();
  farr<double, 1, ncolmx> bv{};
  farr<bool, 1, ncolmx> bfx{};
  bv.fill(dnotst);
  bfx.fill(false);
  usrbvl ub{bv.view(), bfx.view()};
  i32& nb = ub.nb;
  bool& haveb = ub.haveb;
  i32 ntyp = 0;
  farr<i32, 1, nusrmx> typ{};
  bool prior = false;
  bool gotpri = false;  // tdprior read
  bool tdaic = false;
  // The user mean.
  bool umfil = false, umfmt = false, umnam = false, umstr = false;
  ftext<256> umfile, umform;
  ftext<64> umname;
  umfile.blank();
  umform.blank();
  umname.blank();
  i32 numfil = 0, numfmt = 0, numnam = 0, umprec = 0, umtrim = 0, nmean = 0;
  // The spans given.
  idat sp1{}, sp2{}, os1{}, os2{};
  sp1.fill(notset);
  sp2.fill(notset);
  os1.fill(notset);
  os2.fill(notset);
  bool lspan = false, lospan = false;

  varctx vc;
  vc.f = &f;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("lntregression", tfirst, tcount);
  svlslc("lntregression", sfirst, scount);
  static postab<TVKA_DICT_N(XRGARGS)> argpos;
  rstpos(argpos);
  const dict ad = xrgarg;
  i32 ia = 0;
  usrtgt ut{&usrxrg.nusrx,  tview(usrxrg.usrxnm), usrxrg.usrxpt.view(), clntrg.xusrdt.view(),
            &usrxrg.nusrxo, &armain.bgusrx,       true};
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case XVARS: {
        gtpdrg(varelm, &vc, ok);
        if (vc.seen.td) lxropt.hastd = true;
        if (vc.seen.hol) lxropt.hashol = true;
        if (cpktd.tdlpy && pradj.adjtyp != 0 && pradj.adjtyp != 1) {
          i32 code = 0;
          rmlnvr(code, 0, armain.nobs);
        }
        break;
      }
      case XUSER:
      case XDATA:
      case XSTART:
      case XFILE:
      case XFMT:
      case XB:
        usrget(static_cast<usrkey>(ia - XUSER + UUSER), ua, ut, f, vpos, ub, ok);
        break;
      case XPRINT:
        getprt(tfirst, tcount, ok);
        break;
      case XSAVE:
        getsav(tfirst, tcount, ok);
        break;
      case XSVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case XUTYPE: {
        farr<i32, 1, nusrmx> ix{};
        i32 n = 0;
        bool lok = true;
        rdchl(dutype, nusrmx, ix.view(), n,
              "Improper entry for usertype.  See Section 7 of Reference Manual.", lok, ok);
        if (!lok || n < 1) break;
        ntyp = n;
        for (i32 k = 1; k <= n; ++k) {
          const i32 c = ix(k) == 0 ? PRGTUD : utcode[ix(k) - 1];
          typ(k) = c;
          if (c == PRGTTD || c == PRGTST) lxropt.hastd = true;
          if (c == PRGTEA || c == PRGTLD || c == PRGTTH || c == PRGUHL || c == PRGTSC)
            lxropt.hashol = true;
        }
        break;
      }
      case XSIGMA:
        rdposd(cxropt.sigxrg, vpos, "Trading day sigma limit must be greater than zero.", ok);
        break;
      case XCRIT: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
        if (v < 0.0) {
          verr(vpos, "Critical value for outlier detection must be greater than zero.", ok);
        } else {
          cxropt.critxr = v > 0.0 ? v : dnotst;
          lxropt.xrotl = true;
        }
        break;
      }
      case XUMDAT: {
        if (umfil) {
          verr(vpos, "Getting mean from a file.", ok);
          skparg(ok);
          break;
        }
        bool lok = true;
        i32 n = 0;
        gtdpvc('(', true, nobsmx, cxrum.umean.view(), n, lok, ok);
        if (lok && n > 0) {
          cxrum.umgot = true;
          nmean = n;
        }
        break;
      }
      case XUMSTR: {
        idate d;
        d.fill(notset);
        bool got = false;
        getdat(f.lper, cmdl.sp, d, got, ok);
        if (got) {
          cxrum.umbeg(1) = d(1);
          cxrum.umbeg(2) = d(2);
          umstr = true;
        }
        break;
      }
      case XUMFIL:
        if (cxrum.umgot) {
          verr(vpos, "Already have user effect mean.", ok);
          skparg(ok);
          break;
        }
        if (rdtxt1(umfile, numfil, ok)) umfil = true;
        break;
      case XUMFMT:
        if (rdtxt1(umform, numfmt, ok)) umfmt = true;
        break;
      case XUMNAM:
        if (rdtxt1(umname, numnam, ok)) umnam = true;
        break;
      case XOTMTH: {
        const i32 k = rdchc(dotmth, "Choices are ADDONE or ADDALL", ok);
        if (k > 0) clntfc.xaddon = k == 1;
        break;
      }
      case XAICT: {
        farr<i32, 1, 3> ix{};
        i32 n = 0;
        bool lok = true;
        rdchs(daict, 3, ix.view(), n, "Choices for aictest are td, tdstock, easter and user.", lok,
              ok);
        if (!lok) break;
        i32 itd = 0;
        bool two = false, eas = false, usr = false;
        for (i32 k = 1; k <= n; ++k) {
          if (ix(k) >= 1 && ix(k) <= 3) {
            if (itd != 0) two = true;
            itd = ix(k);
          } else if (ix(k) == 4) {
            eas = true;
          } else if (ix(k) == 5) {
            usr = true;
          }
        }
        if (two) {
          verr(vpos, "Can only specify one type of trading day in aictest.", ok);
          break;
        }
        if (itd != 0) {
          cxropt.aictd = itd;
          lxropt.hastd = true;
          tdaic = true;
        }
        if (eas) {
          lxropt.aicxe = true;
          lxropt.hashol = true;
        }
        if (usr) lxropt.aicxu = true;
        break;
      }
      case XTDPRI: {
        farr<double, 1, 7> v{};
        i32 n = 0;
        bool lok = true;
        gtdpvc('(', true, 7, v.view(), n, lok, ok);
        if (!lok) break;
        if (n != 7) {
          verr(vpos, "Must have seven prior trading day weights.", ok);
          break;
        }
        cxropt.tdprwt = v;
        gotpri = true;
        break;
      }
      case XNOAPP: {
        farr<i32, 1, 2> ix{};
        i32 n = 0;
        bool lok = true;
        rdchs(dnoapp, 2, ix.view(), n, "Choices are TD or HOLIDAY.", lok, ok);
        if (!lok) break;
        for (i32 k = 1; k <= n; ++k) {
          if (ix(k) == 1) cxropt.xaptd = 0;
          if (ix(k) == 2) cxropt.xaphol = 0;
        }
        break;
      }
      case XHLNL:
        rdyn(lxropt.hlnonl, "Choices for holidaynonlin are yes or no.", ok);
        break;
      case XEASTM:
        rdyn(lxropt.easmns, "Choices for eastermeans are yes or no.", ok);
        break;
      case XFRCAL:
        rdyn(lxropt.frccal, "Choices for forcecal are yes or no.", ok);
        break;
      case XSPAN: {
        i32 n = 0;
        bool lok = true;
        if (rdspn(f, sp1, sp2, n, lok)) {
          lspan = true;
        } else if (lok && n == 1) {
          verr(vpos, "Need two dates for the irregular component regression span or", ok);
          errlin("       use a comma as a place holder.");
        }
        if (!lok) ok = false;
        break;
      }
      case XOTSPN: {
        i32 n = 0;
        bool lok = true;
        if (rdspn(f, os1, os2, n, lok)) {
          lospan = true;
        } else if (lok && n == 1) {
          verr(vpos, "Need two dates for the span or use a comma as a place holder.", ok);
        }
        if (!lok) ok = false;
        break;
      }
      case XUMPRC: {
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        if (v < 0 || v > 5)
          verr(vpos, "Number of input decimals must be between 0 and 5, inclusive", ok);
        else
          umprec = v;
        break;
      }
      case XAICDF: {
        double v = 0.0;
        if (rddbl1(v, ok)) clntrg.xaicdf = v;
        break;
      }
      case XUMTRM: {
        const i32 k = rdchc(dtrim, "Choices for umtrimzero are yes, span or no.", ok);
        if (k > 0) umtrim = k - 1;
        break;
      }
      case XCENTR: {
        const i32 k = rdchc(dcentr, "Choices for centeruser are mean and seasonal.", ok);
        if (k > 0) ua.centr = k;
        break;
      }
      case XREWT:
        rdyn(lxropt.reweit, "Choices for reweight are yes or no.", ok);
        break;
      case XCRALF: {
        double v = 0.0;
        if (!rddbl1(v, ok)) break;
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
        if (k > 0) prior = k == 1;
        break;
      }
      case XALMST:
        rdposd(clntrg.xalmst, vpos, "Value of almost must be greater than 0.", ok);
        break;
      default:
        break;
    }
  }

  const i32 sp = cmdl.sp;
  // 1. Initial coefficients.
  const i32 npre = cmdl.nreg;
  if (haveb) {
    if (nb == npre + usrxrg.nusrx) {
      for (i32 j = 1; j <= npre; ++j) {
        cmdldt.b(j) = bv(j);
        cmdl.colfix(j) = bfx(j);
      }
    } else {
      errlin("ERROR: Number of initial values is not the same as the number of regression");
      errlin("       variables.");
      ok = false;
    }
  }
  // 2. The user regressor file.
  usrred(ua, ut, f, ok);
  if (ua.lfile) {
    f.xrgfil = ua.file;
    f.nxrgfl = ua.nfil;
  }

  // 3. The regression span.
  idat send{};
  addate(cmdldt.begspn, sp, cmdldt.nspobs - 1, send);
  if (isset(sp1)) {
    cxropt.xspnb = sp1;
  } else {
    cxropt.xspnb = cmdldt.begspn;
  }
  if (isset(sp2) && sp2(1) != 0) {
    cxropt.xspne = sp2;
  } else {
    cxropt.xspne = send;
    if (isset(sp2) && sp2(1) == 0) {
      cxropt.xspne(2) = sp2(2);
      if (sp2(2) > armain.endmdl(2)) cxropt.xspne(1) = send(1) - 1;
      cxropt.xspnmo = sp2(2);
    }
  }
  i32 nx = 0;
  dfdate(cxropt.xspne, cxropt.xspnb, sp, nx);
  ++nx;
  // The spans are checked against the series once it is read (without one
  // the driver refuses the file at its end).
  if (f.srsrd && lspan && !chkcvr(cmdldt.begspn, cmdldt.nspobs, cxropt.xspnb, nx, sp)) {
    nopos("Irregular component regression spannot within the span of available data.", ok);
    cvrerr("span", cmdldt.begspn, cmdldt.nspobs, "irregular component regression span",
           cxropt.xspnb, nx, sp);
  }
  // 4. The outlier span.
  cxropt.xotlb = isset(os1) ? os1 : cmdldt.begspn;
  if (isset(os2)) {
    cxropt.xotle = os2;
  } else {
    addate(armain.begsrs, sp, armain.nobs - 1, cxropt.xotle);
  }
  if (f.srsrd && lospan) {
    i32 no = 0;
    dfdate(cxropt.xotle, cxropt.xotlb, sp, no);
    ++no;
    if (!chkcvr(armain.begsrs, armain.nobs, cxropt.xotlb, no, sp)) {
      nopos("Span not within the series", ok);
      cvrerr("Series", armain.begsrs, armain.nobs, "outlier test span", cxropt.xotlb, no, sp);
    } else if (!chkcvr(cxropt.xspnb, nx, cxropt.xotlb, no, sp)) {
      nopos("Span not within the model span", ok);
      cvrerr("Model span", cxropt.xspnb, nx, "outlier test span", cxropt.xotlb, no, sp);
    }
  }
  // 5. The user regressors.
  const bool okb = haveb && nb == npre + usrxrg.nusrx;
  usradd(ua, ut, f, bv.from(npre + 1), bfx.from(npre + 1), okb, ok);
  if (ntyp > 0) {
    clntrg.xnusty = ntyp;
    for (i32 k = 1; k <= ntyp; ++k) usrxrg.usrxty(k) = typ(k);
  }
  for (i32 k = ntyp + 1; k <= usrxrg.nusrx && k <= nusrmx; ++k) usrxrg.usrxty(k) = PRGTUD;

  // 6. The user mean.
  if (ok && (cxrum.umgot || umfil)) {
    if (usrxrg.nusrx == 0) {
      writln("ERROR: User-defined mean can only be specified if", cstdio.unscr, units.unerr,
             true);
      errlin("       user defined regressors are also present.");
      writln("", cstdio.unscr, units.unerr, false);
      ok = false;
    } else {
      if (umfil && !cxrum.umgot) {
        dfreq rq;
        rq.mxobs = nobsmx;
        rq.file = umfile.data();
        rq.nfil = numfil;
        rq.lfmt = umfmt;
        rq.fmt = umform.data();
        rq.nfmt = numfmt;
        rq.ktrim = umtrim;
        rq.y = cxrum.umean.view();
        rq.lper = f.lper;
        rq.sp = cmdl.sp;
        rq.lname = umnam;
        rq.name = tview(umname);
        rq.nname = numnam;
        rq.ndec = umprec;
        rq.lstart = umstr;
        rq.start = cxrum.umbeg;
        rq.spnbeg = cmdldt.begspn;
        rq.spnend = send;
        gtfldt(rq, ok);
        f.lper = rq.lper;
        cmdl.sp = rq.sp;
        umstr = rq.lstart;
        cxrum.umbeg = rq.start;
        const bool rdok = rq.ok;
        const i32 n = rq.nobs;
        if (rdok && n > 0) {
          cxrum.umgot = true;
          nmean = n;
        }
      }
      if (cxrum.umgot) {
        if (!umstr) cxrum.umbeg = armain.begsrs;
        if (f.srsrd && !chkcvr(cxrum.umbeg, nmean, cmdldt.begspn, cmdldt.nspobs, sp)) {
          cvrerr("user-defined mean effects", cxrum.umbeg, nmean, "span of the data",
                 cmdldt.begspn, cmdldt.nspobs, sp);
          ok = false;
        }
      }
    }
  }

  // 7. Types, fixed state, outlier order.
  if (cmdl.nreg > 0) {
    if (ntyp > 0) {
      if (fndgrp("User-Defined", 12) == 0) {
        errlin("ERROR: Cannot specify group types for user-defined irregular component");
        errlin("       regression variables if user-defined irregular component");
        errlin("       regression variables are not defined in the  lntregression spec.");
        ok = false;
      } else if (ntyp == 1 && usrxrg.nusrx >= 2) {
        for (i32 k = 2; k <= usrxrg.nusrx; ++k) usrxrg.usrxty(k) = usrxrg.usrxty(1);
      }
    }
    regfix();
    if (usrxrg.nusrx > 0 && cmdl.regfxs >= 2) {
      bool all = cmdl.regfxs == 3;
      if (!all) {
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

  // 8. The rest needs a sound spec.
  if (!ok) {
    inptok = false;
    return;
  }
  // 9. The irregular-regression state.
  if (cmdl.nreg > 0 || lxropt.aicxe || tdaic) {
    hiddn.ixreg = prior ? 2 : 1;
  } else if (hiddn.ixreg > 0 && prior) {
    hiddn.ixreg = 2;
  }
  // 10. Which factors are applied.
  if (lxropt.hastd) {
    if (cxropt.xaptd == 1) lxropt.axrtd = true;
  } else {
    cxropt.xaptd = 0;
  }
  if (lxropt.hashol) {
    if (cxropt.xaphol == 1) lxropt.axrhol = true;
  } else {
    cxropt.xaphol = 0;
  }
  // 11.
  if (!lxropt.axrtd && !lxropt.axrhol && !gotpri) {
    errlin("ERROR: Must adjust for either trading day or holiday in the lntregression spec.");
    ok = false;
  }
  // 12.
  cxrum.umuse = lxropt.hastd && lxropt.hashol && cxrum.umgot;
  if (cxrum.umuse && (cxropt.xaptd == 0 || cxropt.xaphol == 0)) {
    errlin("ERROR: Cannot specify noapply when user-defined mean is also present.");
    ok = false;
  }
  if (!ok) inptok = false;
}

namespace {
constexpr argdoc xrgdocs[] = TVKA_ARGDOC(XRGARGS);
}  // namespace

std::span<const argdoc> xrgdoc() { return xrgdocs; }

}  // namespace tvka
