#include <cmath>
#include <cstdio>

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/oprs.h"
#include "spec/anlspc.h"
#include "spec/argdoc.h"
#include "spec/argrd.h"
#include "spec/autspc.h"
#include "spec/cfmspc.h"
#include "spec/driver.h"
#include "spec/getadj.h"
#include "spec/getlnt.h"
#include "spec/getreg.h"
#include "spec/getsrs.h"
#include "spec/gtxreg.h"
#include "spec/mdlspc.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "store/agr.h"
#include "store/loadxr.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/lists.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The spec table: the 18 specs in the order of their indexes.
#define SPECS(X)                                                                               \
  X(SSERIE, series, srsdoc, "the series: its values or data file, dates, spans and name")     \
  X(STRANS, transform, adjdoc, "the transformation and the prior-adjustment factors")          \
  X(SIDENT, identify, iddoc, "the ACF and PACF of differenced series, to identify a model")     \
  X(SREGRS, regression, regdoc, "the regression variables of the regARIMA model")             \
  X(SARIMA, arima, arimdoc, "the ARIMA model of the regression errors")                       \
  X(SAUTO, automdl, autdoc, "the automatic choice of the ARIMA model")                         \
  X(SESTIM, estimate, estdoc, "the estimation of the regARIMA model, or a saved model file")   \
  X(SOUTLR, outlier, otldoc, "the automatic detection of AO, LS and TC outliers")              \
  X(SCHECK, check, chkdoc, "the diagnostics of the model residuals")                           \
  X(SFCST, forecast, fctdoc, "forecasts and backcasts of the series")                          \
  X(SLNT, lnt, lntdoc, "the seasonal adjustment by the Lunet method")                          \
  X(SHIST, history, hstdoc, "the revision-history analysis")                                   \
  X(SSLIDE, slidingspans, sspdoc, "the sliding-spans stability analysis")                     \
  X(SCOMP, composite, cmpdoc, "the composite of the series of a metafile (its last entry)")    \
  X(SXREG, lntregression, xrgdoc, "the regression on the irregular component")                \
  X(SPICK, pickmdl, pckdoc, "the choice of the ARIMA model among candidate models")            \
  X(SFORCE, force, frcdoc, "forcing of the yearly totals and rounding of the adjusted series") \
  X(SMETA, metadata, mtddoc, "key and value pairs written into the diagnostics file")
enum : i32 { TVKA_DICT_ENUM(SPECS) };
constexpr auto specnm = TVKA_DICT(SPECS);

static_assert(TVKA_DICT_N(SPECS) == nspecs, "one entry per spec of the language");

// Input error of the driver at the lexer's reading position.
void drverr(const char* msg, bool& ok) {
  inpter(PERROR, clex.linnum, clex.nxtcol, msg);
  ok = false;
}

// The regARIMA model records as an empty model with period 12: every field
// of the model back to its default, except the fields the model's own
// stages set (the kept group of the records registry).
void mdldft() {
  rstrec(&cmdl);
  rstrec(&cmdldt);
  // The fixed set of regressors starts empty.
  rstrec(&fxreg);
}

// Copies the model span into the outlier span unless the outlier spec gave
// one.
void otlspn(const gtflag_t& f) {
  if (f.lotspn) return;
  spnown::outlier_span(armain.begmdl, armain.endmdl);
}

// The messages of a length-of-period prior adjustment that conflicts with
// the trading-day regressors' own length-of-period part.
void lpcnfl(bool notrn, bool trend, i32 p) {
  const char* word = p == 2 ? "Length-of-month" : (p == 3 ? "Length-of-quarter" : "Leap year");
  const char* key = p == 2 ? "lom" : (p == 3 ? "loq" : "lpyear");
  const bool q = cmdl.sp == 4;
  char l[200];
  errlin("");
  if (notrn && trend) {
    std::snprintf(l, sizeof l, "ERROR: %s prior adustment requested intransform spec", word);
    errlin(l);
    std::snprintf(l, sizeof l,
                  "       which conflicts with inclusion of %sregression variable from",
                  q ? "loq" : "lom");
    errlin(l);
    errlin("       variable=td in regression spec (with no transformation and");
    std::snprintf(l, sizeof l,
                  "       type=trend in lnt spec).  Take out adjust=%s in the transform spec or",
                  key);
    errlin(l);
    errlin("       change td in the variables argument of the regression spec.");
    errlin("");
  } else if (notrn) {
    std::snprintf(l, sizeof l, "ERROR: %s prior adustment requested in transform spec", word);
    errlin(l);
    errlin("       which conflicts with inclusion of lpyear regression variable from ");
    errlin("       variable=td in regression spec (with no transformation).  ");
    std::snprintf(l, sizeof l,
                  "       Take out adjust=%s in the transform spec or change td in the", key);
    errlin(l);
    errlin("       variables argument of the regression spec.");
    errlin("");
  } else if (trend) {
    std::snprintf(l, sizeof l, "ERROR: %s prior adustment requested in transform spec", word);
    errlin(l);
    std::snprintf(l, sizeof l,
                  "       which conflicts with inclusion of length-of-%s prior adjustment",
                  q ? "quarter" : "month");
    errlin(l);
    errlin("       implied from variable=td in regression spec (with log transformation");
    std::snprintf(l, sizeof l,
                  "       and type=trend in lnt spec).  Take out adjust=%s in the transform",
                  key);
    errlin(l);
    errlin("       spec or change td in the variables argument of the regression spec.");
  } else {
    std::snprintf(l, sizeof l, "ERROR: %s prior adustment requested in transform spec", word);
    errlin(l);
    errlin("       which conflicts with inclusion of leap year prior adjustment implied ");
    errlin("       from variable=td in regression spec (with log transformation).  ");
    std::snprintf(l, sizeof l,
                  "       Take out adjust=%s in the transform spec or change td in the", key);
    errlin(l);
    errlin("       variables argument of the regression spec.");
    errlin("");
  }
}

// The user regressors' coverage of the span with nb backcasts and nf
// forecasts: a file (or data list) with too few values is an input error
// naming it and the counts.
void usrcvr(const gtflag_t& f, const idate& start, i32 nobs, i32 nb, i32 nf, bool irreg,
            bool& inptok) {
  if (nb < 0) nb = 0;
  if (nf < 0) nf = 0;
  const i32 sp = cmdl.sp;
  idate first{};
  addate(cmdldt.begspn, sp, -nb, first);
  i32 d = 0;
  dfdate(first, start, sp, d);
  const i32 need = nb + cmdldt.nspobs + nf;
  if (d >= 0 && nobs >= d + need) return;
  auto num = [](fline& l, i32 v) {
    char t[12];
    i32 p = 1;
    itoc(v, t, 12, p);
    l.a(t, p - 1);
  };
  char t1[16], t2[16];
  i32 n1 = 0, n2 = 0;
  wrtdat(start, sp, t1, 16, n1);
  wrtdat(first, sp, t2, 16, n2);
  fline l;
  l.a("ERROR: The user-defined ").a(irreg ? "irregular component " : "");
  l.a("regression variables hold ");
  num(l, nobs);
  l.a(" observations from ").a(t1, n1).a(";");
  errlin(l.b, true, l.n);
  l.clear().a("       the span with its backcasts and forecasts needs ");
  num(l, need);
  l.a(" from ").a(t2, n2).a(".");
  errlin(l.b, false, l.n);
  const i32 nfl = irreg ? f.nxrgfl : f.nusrfl;
  l.clear().a("       The values are ");
  if (nfl > 0)
    l.a("read from ").fn(irreg ? f.xrgfil.data() : f.usrfil.data(), nfl).a(".");
  else
    l.a("given in the data argument.");
  errlin(l.b, false, l.n);
  inptok = false;
}

// The stages this version of the program does not carry out: the run says
// so once for each stage a spec asks for, in a note on the screen (unless
// quiet) and in the error file.  Every stage is carried out now: no note
// is left.
void stgnot(const gtflag_t& f) { (void)f; }

// The lntregression spec builds its model in the model records, which hold
// the regARIMA model read so far: that is saved, its regression part
// emptied, the spec read, the model built moved to the irregular-regression
// store and the regARIMA model brought back.  The fields of the regARIMA
// model that the snapshot does not keep but the spec's model building
// writes (the user data start, the calendar bookkeeping, the Easter
// variant, the fixed flags of the user group) are kept aside likewise.
void xrgspc(gtflag_t& f, bool& inptok) {
  bool t = true, no = false;
  ssprep(t, no, no);
  const idat bgusrx = armain.bgusrx;
  const cpktd_t pk = cpktd;
  const i32 eastyp = cmdl.eastyp;
  const bool usrfix = cmdl.usrfix, lfxreg = cmdl.lfxreg;
  if (cmdl.nreg > 0) {
    for (i32 g = cmdl.ngrp; g >= 1; --g) {
      const i32 f0 = cmdl.grpcol(g - 1);
      dlrgef(f0, armaxy.nrxy, cmdl.grpcol(g) - f0);
    }
    intlst(pgrp, cmdl.grptpt, cmdl.ngrptl);
    intlst(pgrp, cmdl.grpcol, cmdl.ngrp);
    cmdl.coltxt.blank();
    intlst(ncolmx, cmdl.coltpt, cmdl.ncoltl);
    if (cpktd.tdon) cpktd.tdon = false;
  }
  gtxreg(f, inptok);
  loadxr(true);
  restor(t, no, no);
  armain.bgusrx = bgusrx;
  cpktd = pk;
  cmdl.eastyp = eastyp;
  cmdl.usrfix = usrfix;
  cmdl.lfxreg = lfxreg;
  f.lxreg = true;
}

// The series check and the adjustment mode from the transformation;
// false when an error ends the rules.
bool tlmode(const gtflag_t& f, bool& inptok) {
  if (!f.srsrd) {
    errlin("ERROR: Series for analysis not specifed; a valid series or composite", true);
    errlin("       spec is required.");
    inptok = false;
    return false;
  }

  // Adjustment mode.
  if (optxin.kmode == notset) {
    const i32 fn = armalm.fcntyp;
    if (fn == 4 || fn == 0 || (fn == 5 && dpeq(armalm.lam, 1.0)))
      optxin.kmode = 1;  // additive
    else
      optxin.kmode = 0;  // multiplicative
    if (fn == notset) armalm.fcntyp = 4;
  } else {
    if (armalm.fcntyp == 0) {
      errlin("ERROR: Cannot set seasonal adjustment mode when automatic transformation", true);
      errlin("       selection is done.");
      inptok = false;
      return false;
    }
    if (armalm.fcntyp == notset) armalm.fcntyp = 4;
  }
  optxin.kmodus = optxin.kmode;
  return true;
}

// The saved model file, and the length-of-period prior adjustment against a
// trading-day group with its own length-of-period part.
void tlmdfl(gtflag_t& f, bool& lmodel, const ftext<namlen>& mdlfil, bool& inptok) {
  // Saved model file.  (With input errors the tail is not reached, so the
  // note below is never written.)
  if (f.lmdlfl) {
    if (inptok) {
      gtmdfl(mdlfil, f, lmodel, inptok);
    } else {
      inpter(ERRNOP, clex.linnum, clex.nxtcol,
             "Program will not read model file until input errors are corrected.");
      inptok = false;
    }
  }

  // Length-of-period prior adjustment against a trading-day group with its
  // own length-of-period part.
  if (cpktd.tdlpy) {
    const bool notrn = !lpylog();
    const bool trend = optxin.kadtyp == 2;
    const i32 p = pradj.adjtyp;
    if (p >= 2 && p <= 4) {
      lpcnfl(notrn, trend, p);
      inptok = false;
    } else if (notrn) {
      if (trend) replyf();
    } else {
      rmlnvr(pradj.adjtyp, optxin.kadtyp, cmdldt.nspobs);
    }
  }
}

// The exact likelihood and the fix choice.
void tlexct(const gtflag_t& f, bool lmodel) {
  exset();

  // Fix choice.
  if (!f.lmdlfl && cmdl.fixopt == 0 && lmodel) {
    i32 fx = 0;
    if (cmdl.regfxs == 3) fx = 2;
    if (cmdl.armfxs == 3) fx += 1;
    cmdl.fixopt = fx;
  }
}

// The forecast exclusion and the period of an adjustment; false when an
// error ends the rules.
bool tlperd(bool ladj, bool& inptok) {
  // Forecast exclusion.
  if (ladj && armain.nfcxcl > 0) {
    wrnlin("WARNING: No observations should be excluded from forecasting when a", true);
    wrnlin("         seasonal adjustment is done.");
    spnown::forecast_exclusion(0);
  }

  // Period.
  if (ladj && cmdl.sp != 4 && cmdl.sp != 12) {
    errlin("ERROR: Seasonal period must be 4 or 12 if a seasonal adjustment is done.", true);
    inptok = false;
    return false;
  }
  return true;
}

// The extents of the forecasts and of the irregular regression, and the
// user regressors' coverage of them.
void tlfcst(const gtflag_t& f, bool ladj, bool lmodel, bool& inptok) {
  if (!armalg.ltstao && !armalg.ltstls && !armalg.ltsttc) sspinp.ssotl = 0;

  // Forecast extent.
  if (fctcmn.nbcst == notset) spnown::backcast_leads(0);
  if (fctcmn.nfcst == notset) {
    if (lmodel && ladj) {
      spnown::forecast_leads(cmdl.sp);
      armalg.lmodel = true;
    } else if (lmodel && f.lfcst) {
      spnown::forecast_leads(cmdl.sp);
    } else {
      spnown::forecast_leads(0);
    }
  }

  // Irregular-regression extent.
  if (hiddn.ixreg > 0) {
    clntfc.nbcxr = fctcmn.nbcst;
    clntfc.nfcxr = fctcmn.nfcst > cmdl.sp ? fctcmn.nfcst : cmdl.sp;
  }

  // The user regressors must hold a value for every row the model will
  // generate: the span with its backcasts and forecasts.
  if (usrreg.nusr > 0 && armain.nusrob > 0)
    usrcvr(f, armain.bgusrx, armain.nusrob, fctcmn.nbcst, fctcmn.nfcst, false, inptok);
  if (hiddn.ixreg > 0 && usrxrg.nusrx > 0 && usrxrg.nusrxo > 0)
    usrcvr(f, clntrg.xbgusr, usrxrg.nusrxo, clntfc.nbcxr, clntfc.nfcxr, true, inptok);
}

// The saved-number format "(sp,eWW.PP)".
void tlsvfm() {
  if (savcmn.nsvprc < 15) savcmn.nsvwid = savcmn.nsvprc + 7;
  {
    char fmt[12];
    auto two = [](i32 v, char* o) {
      if (v < 0 || v > 99) {
        o[0] = o[1] = '*';
      } else {
        o[0] = static_cast<char>('0' + v / 10);
        o[1] = static_cast<char>('0' + v % 10);
      }
    };
    fmt[0] = '(';
    fmt[1] = 's';
    fmt[2] = 'p';
    fmt[3] = ',';
    fmt[4] = 'e';
    two(savcmn.nsvwid, fmt + 5);
    fmt[7] = '.';
    two(savcmn.nsvprc, fmt + 8);
    fmt[10] = ')';
    savcmn.svfmt.set(fmt, 11);
  }
}

// The prior modes of factors read in the saved-table layout, and the
// model's out-of-sample choices and tcrate.
void tlprmd(const gtflag_t& f, bool lmodel) {
  if (!(optxin.kmode == 1 && armalm.fcntyp != 1)) {
    for (i32 i = 1; i <= pradj.nprior && i <= 2; ++i)
      if (f.lsvlay(i) && pradj.prmode(i) == notset) pradj.prmode(i) = 1;
  }

  if (lmodel) {
    if (hiddn.ixreg == 1) spnown::xreg_mode(true);
    const bool egot = f.estoos != notset, pgot = f.pkoos != notset;
    if (egot && pgot) {
      armalg.lotsmp = f.estoos == 1;
      armamx.outofsample = f.pkoos == 1;
    } else if (egot || pgot) {
      const bool y = (egot ? f.estoos : f.pkoos) == 1;
      armalg.lotsmp = y;
      armamx.outofsample = y;
    } else {
      armalg.lotsmp = false;
      armamx.outofsample = false;
    }
    if (dpeq(cmdl.tcrate, dnotst)) cmdl.tcrate = std::pow(0.7, 12.0 / cmdl.sp);
  }
}

// Easter and the regression effects the adjustment takes out.
void tlregf(const gtflag_t& f, bool ladj) {
  // Easter.
  optxin.keaston = optxin.keastr;
  if (!f.lhol && !lxropt.axrhol && !lxropt.axrusr && optxin.keastr != 1) lntadj.adjxhl = false;

  // Regression effects.
  if (!f.lregrd) {
    lntadj.adjtd = 0;
    lntadj.adjhol = 0;
    lntadj.adjao = 0;
    lntadj.adjls = 0;
    lntadj.adjtc = 0;
    lntadj.adjsea = 0;
    lntadj.adjusr = 0;
  } else if (!armalg.lmodel && ladj) {
    const bool eff = lntadj.adjtd > 0 || lntadj.adjhol > 0 || lntadj.adjao > 0 ||
                     lntadj.adjls > 0 || lntadj.adjtc > 0 || lntadj.adjsea > 0 ||
                     lntadj.adjusr > 0;
    const bool fin = lntadj.finusr || lntadj.finao || lntadj.finls || lntadj.fintc;
    const bool xhl = !lxropt.axrhol && !lxropt.axrusr && lntadj.adjxhl;
    if (eff || fin || xhl || optxin.keastr == 1) armalg.lmodel = true;
  }
}

// The rules that need the whole file.
void gttail(gtflag_t& f, bool& ladj, bool& lmodel, const ftext<namlen>& mdlfil, bool& inptok) {
  // (a composite with no component in its total has no series to check:
  // its run is refused)
  if (!inptok || mq11.icmpst == notset) return;
  if (!tlmode(f, inptok)) return;
  tlmdfl(f, lmodel, mdlfil, inptok);
  tlexct(f, lmodel);
  if (!tlperd(ladj, inptok)) return;
  tlfcst(f, ladj, lmodel, inptok);
  tlsvfm();
  tlprmd(f, lmodel);
  tlregf(f, ladj);
}

}  // namespace

namespace {

// The print, save and savelog flags, every option at its default and the
// run's title material and flags cleared.
void gtstrt(ttlmat& tm, bool& ladj, bool& lmodel, bool& inptok) {
  farr<double, 1, 5>& sscut = tm.sscut;
  ftext<79>& srsttl = tm.srsttl;
  i32& nsrttl = tm.nsrttl;
  ttllines& ttlvec = tm.ttlvec;
  i32& ntvec = tm.ntvec;
  bool& lmdlfl = tm.lmdlfl;
  ftext<namlen>& mdlfil = tm.mdlfil;
  // Print, save and savelog flags.
  prtpre();

  // Defaults of every option, of the run state and of the model.
  gtdflt();
  spnown::passes_to_defaults();
  hiddn.irvsa = dflt(hiddn).irvsa;
  const rote_t& rd = dflt(rote);
  rote.srsnam = rd.srsnam;
  rote.nsrsnm = rd.nsrsnm;
  rote.lprt1p = rd.lprt1p;
  const ctbllg_t& cd = dflt(ctbllg);
  ctbllg.lapfct = cd.lapfct;
  ctbllg.lapbct = cd.lapbct;
  mdldft();

  sscut(1) = 3.0;
  sscut(2) = 2.0;
  sscut(3) = 3.0;
  sscut(4) = 3.0;
  sscut(5) = 3.0;
  srsttl.blank();
  nsrttl = 0;
  for (i32 i = 1; i <= 8; ++i) ttlvec(i).blank();
  ntvec = 0;
  ladj = false;
  lmodel = false;
  lmdlfl = false;
  mdlfil.blank();
  inptok = true;
}

// The composite spec: refused without components or when a component
// failed, else read and its total made the series.  True when the rest of
// the file is not to be read: no component reached the total, so nothing
// after the composite spec can be checked against a series.
bool gtcomp(gtflag_t& f, ttlmat& tm, bool& inptok) {
  ftext<79>& srsttl = tm.srsttl;
  i32& nsrttl = tm.nsrttl;
  // A refused composite spec is still read, so that its own errors
  // are listed with the others.
  if (mq11.icmpst == 0) {
    drverr("No component series were specified for composite adjustment.", inptok);
    getcmp(f, srsttl, nsrttl, true, inptok);
  } else if (mq11.icmpst == 1) {
    // Components were read, but none reached the total (each failed in its
    // run, or none was adjusted): there is no total to load.  The spec is
    // read for its own errors only, the specs after it not at all (they
    // would find no series), and the per-run driver refuses the composite
    // run, which has no fault of its own.
    mq11.icmpst = notset;
    getcmp(f, srsttl, nsrttl, true, inptok);
    return true;
  } else if (mq11.icmpst < 0) {
    inpter(PERROR, clex.lstpos,
           "Error(s) were found while executing the spec file(s) of component");
    errlin("         series used for this composite adjustment.  The direct and indirect");
    errlin("         seasonal adjustment of the total series will not be performed.");
    inptok = false;
    mq11.icmpst = notset;
    getcmp(f, srsttl, nsrttl, true, inptok);
  } else {
    getcmp(f, srsttl, nsrttl, false, inptok);
    if (f.lcomp) {
      f.srsrd = true;
      otlspn(f);
      // the span's end, as for a series spec: the cross-checks and
      // the spectra read it
      spnown::span_end_from_length(cmdl.sp);
    }
  }
  return false;
}

// What a spec of the file says of the regARIMA model, two facts: that the
// run has a model (given, the driver's lmodel, which it hands to the run)
// and that one is estimated (estimated, armalg.lmodel, which the stages
// read).  They differ: identify gives a model that is not estimated, and
// outlier asks for the estimation of a model without giving one.
void mdlsay(bool& lmodel, bool given, bool estimated) {
  if (given) lmodel = true;
  if (estimated) armalg.lmodel = true;
}

// Each spec of the file to its handler, with the driver's bookkeeping
// around it.
void gtspcs(gtflag_t& f, ttlmat& tm, bool& ladj, bool& lmodel, bool& inptok) {
  postab<nspecs> spclog;
  rstpos(spclog);
  const dict sd = specnm;
  i32 is = 0;
  while (getfcn(sd, is, spclog, inptok)) {
    switch (is) {
      case SSERIE:
        spnown::span_end(idat{{0, 0}});
        getsrs(f, tm.srsttl, tm.nsrttl, inptok);
        if (f.srsrd) {
          otlspn(f);
          spnown::span_end_from_length(cmdl.sp);
        }
        // A component series (f.lcomp) starts the composite accumulation.
        if (f.lcomp) {
          i32 n = armain.nobs;
          agr1(armadp.ysrs.view(), n);
          spnown::series_length(n);
        }
        break;
      case STRANS:
        getadj(f, inptok);
        break;
      case SIDENT:
        getid(inptok);
        mdlsay(lmodel, true, false);
        break;
      case SREGRS:
        if (f.lmdlfl)
          drverr("Cannot specify regression variables when a model file is given.", inptok);
        getreg(f, inptok);
        mdlsay(lmodel, true, false);
        f.lregrd = true;
        break;
      case SARIMA:
        if (armamd.lautom)
          drverr("Cannot specify arima and automdl spec in the same input file.", inptok);
        else if (armamx.lautox)
          drverr("Cannot specify arima and pickmdl spec in the same input file.", inptok);
        if (f.lmdlfl) {
          drverr("Cannot specify arima spec if model is read in from the file argument", inptok);
          errlin("        of the estimate spec.");
        }
        cmdl.armfxs = 1;
        gtarma(inptok);
        mdlsay(lmodel, true, false);
        f.larmrd = true;
        break;
      case SAUTO:
        if (f.larmrd)
          drverr("Cannot specify arima and automdl spec in the same input file.", inptok);
        else if (armamx.lautox)
          drverr("Cannot specify automdl and pickmdl spec in the same input file.", inptok);
        if (f.lmdlfl) {
          drverr("Cannot specify automdl spec if model is read in from the file argument",
                 inptok);
          errlin("        of the estimate spec.");
        }
        cmdl.armfxs = 1;
        gtauto(inptok);
        mdlsay(lmodel, true, armamd.lautom);
        break;
      case SESTIM:
        gtestm(f, tm.mdlfil, inptok);
        mdlsay(lmodel, true, true);
        break;
      case SOUTLR:
        if (!f.srsrd) drverr("Need to specify a series to identify outliers", inptok);
        gtotlr(f, inptok);
        f.lotsp = true;
        mdlsay(lmodel, false, true);
        break;
      case SCHECK:
        getchk(inptok);
        mdlsay(lmodel, true, true);
        break;
      case SFCST:
        gtfcst(inptok);
        mdlsay(lmodel, true, fctcmn.nfcst > 0 || fctcmn.nbcst > 0);
        f.lfcst = true;
        break;
      case SLNT:
        getlnt(f, tm.ttlvec, tm.ntvec, inptok);
        ladj = true;
        break;
      case SHIST:
        gtrvst(f, inptok);
        mdlsay(lmodel, false, revlog.lrvfct || revlog.lrvaic);
        if (!ladj &&
            (revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr || revlog.lrvtc))
          ladj = true;
        break;
      case SSLIDE:
        getssp(f, tm.sscut, inptok);
        ladj = true;
        if (!ssplog.ssdiff) ssplog.ssdifi = false;
        break;
      case SCOMP:
        if (gtcomp(f, tm, inptok)) return;
        break;
      case SXREG:
        xrgspc(f, inptok);
        ladj = true;
        break;
      case SPICK:
        if (f.larmrd)
          drverr("Cannot specify arima and pickmdl spec in the same input file.", inptok);
        else if (armamd.lautom)
          drverr("Cannot specify automdl and pickmdl spec in the same input file.", inptok);
        if (f.lmdlfl) {
          drverr("Cannot specify pickmdl spec if model is read in from the file argument",
                 inptok);
          errlin("        of the estimate spec.");
        }
        cmdl.armfxs = 1;
        gtautx(f, inptok);
        if (f.pkmode > 0) armamx.lautox = true;
        mdlsay(lmodel, true, f.pkmode > 0);
        break;
      case SFORCE:
        getfrc(f, inptok);
        break;
      case SMETA:
        gtmtdt(inptok);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void gtinpt(ttlmat& tm, bool& ladj, bool& lmodel, bool ldata, const ftext<namlen>& datfil,
            bool& inptok) {
  // Start the lexer (an empty file stops the run).
  intinp(units.unspc);
  gtstrt(tm, ladj, lmodel, inptok);
  rstrec(&gtflag);
  gtflag_t& f = gtflag;
  f.ldata = ldata;
  f.datfil = &datfil;
  gtspcs(f, tm, ladj, lmodel, inptok);
  gttail(f, ladj, lmodel, tm.mdlfil, inptok);
  tm.lmdlfl = f.lmdlfl;
  if (inptok) stgnot(f);
}

std::span<const spcdoc> spcdocs() {
#define TVKA_SPCDOC_(e, w, f, m) spcdoc{#w, m, f()},
  static const spcdoc docs[] = {SPECS(TVKA_SPCDOC_)};
#undef TVKA_SPCDOC_
  return docs;
}

void gtdflt() { rstown(owopt); }

}  // namespace tvka
