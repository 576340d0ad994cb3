// The regARIMA stage driver and the lines it writes itself.
#include "arima/arima.h"

#include <cstring>
#include <initializer_list>

#include "automdl/aictst.h"
#include "automdl/amdfct.h"
#include "automdl/automd.h"
#include "automdl/automx.h"
#include "automdl/otlr.h"
#include "io/log.h"
#include "mdlout/acf.h"
#include "mdlout/hist.h"
#include "mdlout/idmdl.h"
#include "mdlout/matrix.h"
#include "mdlout/mdlutl.h"
#include "mdlout/nrmtst.h"
#include "mdlout/prtmdl.h"
#include "mdlout/prtnfn.h"
#include "mdlout/prtref.h"
#include "mdlout/prtsum.h"
#include "mdlout/savmdl.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/marks.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/stability.h"
#include "regarima/adjreg.h"
#include "regarima/effects.h"
#include "regarima/fcstxy.h"
#include "regarima/oprs.h"
#include "regarima/prlkhd.h"
#include "regarima/prterr.h"
#include "regarima/prtfct.h"
#include "regarima/regvar.h"
#include "regarima/rgarma.h"
#include "regarima/trnfcn.h"
#include "regarima/usrfix.h"
#include "spectra/spcdrv.h"
#include "tables/matrix.h"
#include "tables/save.h"
#include "tables/table.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/setcv.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// What the stage derives once on entry.
struct stgflg {
  bool lotl = false;    // an outlier search is requested
  bool lmain = false;   // the main pass (neither sliding spans nor history)
  bool keys = false;    // diagnostics keys are written
  bool ltrend = false;  // the adjustment type is trend
  bool lfcerr = true;   // the average forecast errors in mape are valid
  bool laicer = false;  // an AIC test's estimation failed
  double cvdflt = dnotst;  // the default critical value of the outlier span
};

bool lgd(i32 code) { return csvllg.svltab(code); }

// A diagnostics key with its value built in l.
void key(const stgflg& f, const char* k, fline& l) {
  if (f.keys) dgnkey(k, l.c_str());
}
void key(const stgflg& f, const char* k, const char* v) {
  if (f.keys) dgnkey(k, v);
}

// A heading of the stage in the markers of key "h3".
void h3(const char* s, i32 nblank) {
  if (rote.lacces) insacd(units.unout, "h3", true);
  for (i32 k = 0; k < nblank; ++k) blank();
  out(s);
  if (rote.lacces) insacd(units.unout, "h3", false);
}

// One end of a span as "modelspan: " and "outlierspan: " write it.
void spnend(fline& l, const idate& d) {
  const i32 sp = cmdl.sp;
  if (sp == 1) {
    l.i(4, d(1));
    return;
  }
  static const char* const sfx = "stndrdth";
  const i32 p = d(2);
  const i32 k = p >= 1 && p <= 3 ? p - 1 : 3;
  l.i(2, p).a(sfx + 2 * k, 2).a(" ");
  if (sp == 4 || sp == 12)
    l.a(mq3.cper.c, mq3.cper.used());
  else
    l.a("period");
  l.a(",").i(4, d(1));
}

void spnkey(const stgflg& f, const char* k, const idate& b, const idate& e) {
  fline l;
  spnend(l, b);
  l.a(" to ");
  spnend(l, e);
  key(f, k, l);
}

// The critical-value keys; lauto marks with "-" the values the automatic
// procedure changed from cvbak.
void critky(const stgflg& f, bool lauto) {
  if (!f.lotl) return;
  static const char* const nm[3] = {"aocrit", "lscrit", "tccrit"};
  const bool on[3] = {armalg.ltstao, armalg.ltstls, armalg.ltsttc};
  for (i32 k = 1; k <= 3; ++k) {
    if (!on[k - 1]) continue;
    const double v = armadp.otlcv(k);
    char mark = ' ';
    if (dpeq(v, f.cvdflt)) mark = '*';
    if (lauto && !dpeq(v, arimwk.cvbak(k))) mark = '-';
    fline l;
    l.f(6, 3, v).a(" ").ch(mark);
    key(f, nm[k - 1], l);
  }
}

// The model keys: the automatically chosen model (dflt: pickmdl's default
// model) or the given one, the iteration limit and the tolerance.
void mdlkey(const stgflg& f, bool lauto, bool dflt) {
  fline l;
  if (lauto) {
    l.a(autom.autmdl.c, autom.nautmd);
    key(f, dflt ? "automdl(default)" : "automdl", l);
    key(f, "arimamdl", l);
  } else {
    if (cmdl.nmodel == 0)
      l.a("(0 0 0)");
    else
      l.a(cmdl.mdldsn.c, cmdl.dsnlen);
    key(f, "arimamdl", l);
  }
  l.clear().i(6, armain.mxiter);
  key(f, "maxiter", l);
  l.clear().e(12, 6, cmdl.tol);
  key(f, "tol", l);
}

// The log line of the automatically chosen model (statistic code).
void mdllog(i32 code, bool dflt) {
  if (!lgd(code)) return;
  const i32 u = units.unlog;
  if (rote.lacces) insmrk(u, code, true, true);
  fline l;
  if (dflt)
    l.a("     Default model used : ").a(autom.autmdl.c, autom.nautmd).a(" (no model selected)");
  else
    l.a("     Automatic model chosen : ").a(autom.autmdl.c, autom.nautmd);
  uput(u, l);
  uput(u, "", 0);
  if (rote.lacces) insmrk(u, code, false, true);
}

// Whether the model has a group whose title begins with t.
bool hasgrp(const char* t) {
  if (cmdl.ngrp < 1) return false;
  return strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrp, t,
                static_cast<i32>(std::strlen(t))) > 0;
}

// The verdicts of the AIC tests: log lines (statistic 15, in the markers of
// key mkey or of the statistic) and keys.  Only when the tests choose.
void aicrep(const stgflg& f, bool lmdlok, bool ltd, bool leas, bool lusr, const char* mkey) {
  const bool llog = lgd(sk_regression_ats);
  if (!llog && !f.keys) return;
  const i32 u = units.unlog;
  if (llog && rote.lacces) {
    if (mkey != nullptr)
      insacd(u, mkey, true);
    else
      insmrk(u, sk_regression_ats, true, true);
  }
  auto one = [&](const char* lbl, const char* k, bool yes) {
    fline l;
    l.a("   ").a(lbl).a(" : ").a(!lmdlok ? "ARIMA model not selected" : yes ? "accepted" : "rejected");
    if (llog) uput(u, l);
    key(f, k, !lmdlok ? "nomodel" : yes ? "yes" : "no");
  };
  if (ltd) {
    if (hiddn.idgnlv > 0) {
      ftext<25> lb;
      i32 nl = 0;
      mktdlb(lb, nl, aictst.itdaic, aictst.stkday, aictst.tdaicdt, cpktd.rgmtyp, cmdl.sp);
      fline l;
      l.a(lb.c, nl);
      key(f, "aictest.td.reg", l);
    }
    one("AICtd", "aictest.td", hasgrp("Trading Day") || hasgrp("Stock Trading Day"));
  }
  if (leas) {
    const bool yes = hasgrp("Easter") || hasgrp("StatCanEaster");
    one("AICeaster", "aictest.e", yes);
    if (lmdlok) {
      fline l;
      l.i(6, yes ? aictst.eswbst : 0);
      key(f, "aictest.e.window", l);
    }
  }
  if (lusr) one("AICuser", "aictest.u", hasgrp("User-defined"));
  if (llog && rote.lacces) {
    if (mkey != nullptr)
      insacd(u, mkey, false);
    else
      insmrk(u, sk_regression_ats, false, true);
  }
}

// The estimation error report between "zero" markers outside hidden
// passes.
void esterp(i32 nefobs) {
  if (cmdldt.ierr == 0) return;
  const bool mk = rote.lacces && !hiddn.lhiddn;
  if (mk) insacd(units.unout, "zero", true);
  prterr(nefobs, false);
  if (mk) insacd(units.unout, "zero", false);
}

// The likelihood statistics of the estimated model.
void lkstat(i32 s, i32 p, i32 f) {
  prlkhd(armadp.ysrs.from(armain.frstsp), adjcmn.adjfac.from(adjcmn.padpos), adjcmn.padmod,
         armalm.fcntyp, armalm.lam, s, p, f);
}

// The forecast-error diagnostic and its report: table, log and keys.
void aapdgn(stgflg& f) {
  auto& k = arimwk;
  const bool want = prt(tc_estimate_afc) || lgd(sk_estimate_afc) || f.keys;
  if (cmdldt.var > 0.0) {
    if (!want) return;
    amdfct(k.trnsrs.view(), k.mape, fctcmn.nobsfc, fctcmn.nfcst, false, f.lfcerr, false);
  } else {
    f.lfcerr = false;
  }
  if (f.lfcerr && prt(tc_estimate_afc) && !hiddn.lhiddn) {
    if (rote.lacces) insmrk(units.unout, tc_estimate_afc, true, false);
    prafce(units.unout, k.mape, armalg.lotsmp, true);
    if (rote.lacces) insmrk(units.unout, tc_estimate_afc, false, false);
  }
  if (lgd(sk_estimate_afc)) {
    const i32 u = units.unlog;
    if (rote.lacces) insmrk(u, sk_estimate_afc, true, true);
    fline l;
    l.a(" Average Absolute Percentage Error : ");
    if (f.lfcerr) {
      l.a(armalg.lotsmp ? "out-of-sample forecasts" : "within-sample forecasts");
      uput(u, l);
      static const char* const lb[4] = {"    AAPE(Last year)   : ", "    AAPE(Last-1 year) : ",
                                        "    AAPE(Last-2 year) : ", "    AAPE(Last 3 years): "};
      for (i32 j = 1; j <= 4; ++j) {
        l.clear().a(lb[j - 1]).f(16, 2, k.mape(j));
        uput(u, l);
      }
    } else {
      l.a("none");
      uput(u, l);
    }
    if (rote.lacces) insmrk(u, sk_estimate_afc, false, true);
  }
  if (!f.keys) return;
  if (!f.lfcerr) {
    key(f, "aape.mode", "none");
    return;
  }
  key(f, "aape.mode", armalg.lotsmp ? "outofsample" : "withinsample");
  static const char* const nm[4] = {"aape.0", "aape.1", "aape.2", "aape.3"};
  static const i32 ix[4] = {4, 1, 2, 3};
  for (i32 j = 0; j < 4; ++j) {
    fline l;
    l.fk(12, 4, k.mape(ix[j]));
    key(f, nm[j], l);
  }
}

// The regressor-count keys.
void cntkey(const stgflg& f) {
  if (!f.keys) return;
  i32 nao = 0, nls = 0, ntc = 0, nrp = 0, nusr = 0, nauto = 0;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    const i32 t = cmdl.coltyp(j);
    if (t == PRGTAO || t == PRGTAA) ++nao;
    if (t == PRGTLS || t == PRGTAL) ++nls;
    if (t == PRGTTC || t == PRGTAT) ++ntc;
    if (t == PRGTRP) ++nrp;
    if (t == PRGTAA || t == PRGTAL || t == PRGTAT) ++nauto;
  }
  for (i32 u = 1; u <= usrreg.nusr && u <= nusrmx; ++u) {
    const i32 t = usrreg.usrtyp(u);
    if (t == PRGTAO || t == PRGTLS || t == PRGTTC || t == PRGTRP) ++nusr;
  }
  fline l;
  auto put = [&](const char* k, i32 v) {
    l.clear().i(2, v);
    key(f, k, l);
  };
  put("outlier.ao", nao);
  put("outlier.ls", nls);
  put("outlier.tc", ntc);
  put("outlier.rp", nrp);
  if (usrreg.nusr > 0) put("outlier.user", nusr);
  put("outlier.total", nao + nls + ntc + nrp + nusr);
  if (f.lotl) put("autoout", nauto);
}

// The warning of an estimation that needed more than 500 iterations.
void itrwrn() {
  static const char* const w[5] = {
      "", " WARNING: Convergence of the coefficient estimation procedure required",
      "          more than 500 iterations. This often indicates some inadequacy",
      "          in the model being estimated.", ""};
  const i32 scr = scrwrn();
  const bool mo = prt(tc_estimate_itr) || prt(tc_estimate_est);
  for (const char* s : w) {
    msgrec(scr, s);
    if (mo) out(s);
  }
  for (i32 k = 0; k < 5; ++k) errfil(w[k], -1, k == 0);
}

// The notes on the boundary of the region of the estimate, stationary for an
// AR factor and invertible for an MA one (see cbndry): the restart of a
// search that ended with a root on the unit circle, and an estimate that
// still has such a root; to the main output (out) and the error file.
void bndnot(bool out) {
  if (cbndry.irst == 0 && cbndry.ibnd == 0) return;
  auto title = [](i32 f, fline& l) {
    ftext<pmtl> t;
    i32 n = 0;
    getstr(cmdl.oprtxt, cmdl.oprtpt, cmdl.noprtl, f, t, n);
    l.a(t.data(), n);
  };
  // the region of an AR factor is the stationary one, of an MA factor the
  // invertible one
  auto region = [](i32 f) { return f < cmdl.typopr(2) ? "stationary" : "invertible"; };
  fline l[8];
  i32 n = 0;
  if (cbndry.irst > 0) {
    l[n++].a(" NOTE: The estimation of the ARMA parameters ended with a root of the");
    title(cbndry.irst, l[n].a("       "));
    l[n++].a(" polynomial on the unit circle.  It was restarted once");
    l[n++].a("       from that point with the roots of this polynomial moved into the");
    l[n].a("       ").a(region(cbndry.irst));
    l[n++].a(" region, and the fit of the larger likelihood is kept:");
    l[n++].a(cbndry.lkept ? "       the restarted one." : "       the first one.");
  }
  if (cbndry.ibnd > 0) {
    if (n > 0) ++n;
    l[n].a(" NOTE: The estimate lies on the boundary of the ").a(region(cbndry.ibnd));
    l[n++].a(" region: the");
    title(cbndry.ibnd, l[n].a("       "));
    l[n++].a(" polynomial has a root on the unit circle.");
  }
  if (out) {
    if (rote.lacces) insacd(units.unout, "zero", true);
    blank();
    for (i32 i = 0; i < n; ++i) msgrec(units.unout, l[i]);
    if (rote.lacces) insacd(units.unout, "zero", false);
  }
  errfil("", 0);
  for (i32 i = 0; i < n; ++i) errfil(l[i].b, l[i].n, false);
}

// The notes on fixed coefficients, to the main output and the error file.
void fixnot() {
  bool armfx = false;
  const i32 k0 = cmdl.oprptr(cmdl.typopr(1) - 1);
  const i32 k1 = cmdl.oprptr(cmdl.typopr(3) - 1) - 1;
  for (i32 k = k0; k <= k1; ++k)
    if (cmdl.oprfix(k)) armfx = true;
  bool regfx = false;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    if (cmdl.colfix(j)) regfx = true;
  if (!armfx && !regfx) return;
  static const char* const na[5] = {
      " NOTE: Fixed values have been assigned to some regression and ARIMA model",
      "       coefficients.  If these values are estimates calculated by Tavisk,",
      "       then the model comparison statistics (AIC, AICC, Hannan Quinn, and BIC)",
      "       and the P-values of the Q's of the sample autocorrelations of the",
      "       residuals below are invalid and should not be used."};
  static const char* const nr[4] = {
      " NOTE: Fixed values have been assigned to some regression coefficients.",
      "       If these values are estimates calculated by Tavisk, then the",
      "       model comparison statistics (AIC, AICC, Hannan Quinn and BIC)",
      "       below are invalid and should not be used."};
  const char* const* t = armfx ? na : nr;
  const i32 n = armfx ? 5 : 4;
  if (rote.lacces) insacd(units.unout, "zero", true);
  for (i32 i = 0; i < n; ++i) out(t[i]);
  if (rote.lacces) insacd(units.unout, "zero", false);
  for (i32 i = 0; i < n; ++i) errfil(t[i], -1, i == 0);
}

// The likelihood keys and log lines.
void lkrep(const stgflg& f) {
  if (f.keys && !dpeq(cmdldt.lnlkhd, dnotst)) {
    fline l;
    auto put = [&](const char* k, double v) {
      if (!lkavl(v)) return;
      l.clear().f(12, 4, v);
      key(f, k, l);
    };
    put("loglikelihood", cmdldt.lnlkhd);
    put("aic", lkhd.aic);
    put("aicc", lkhd.aicc);
    put("bic", lkhd.bic);
    put("hq", lkhd.hnquin);
  }
  struct item {
    i32 code;
    const char* lbl;
    double v;
  };
  const item it[4] = {{sk_estimate_aic, "   AIC  : ", lkhd.aic},
                      {sk_estimate_acc, "   AICC : ", lkhd.aicc},
                      {sk_estimate_bic, "   BIC  : ", lkhd.bic},
                      {sk_estimate_hq, "   Hannan-Quinn  : ", lkhd.hnquin}};
  bool any = false;
  for (const item& x : it)
    if (lgd(x.code) && lkavl(x.v)) any = true;
  if (!any) return;
  const i32 u = units.unlog;
  if (rote.lacces) insmrk(u, sk_estimate_aic, true, true);
  for (const item& x : it) {
    if (!lgd(x.code) || !lkavl(x.v)) continue;
    fline l;
    l.a(x.lbl).f(12, 4, x.v);
    uput(u, l);
  }
  if (rote.lacces) insmrk(u, sk_estimate_aic, false, true);
}

// A dated table of the stage: the subheading (title of tlen characters) and
// the n values of x from d labelled "Data" with dec decimals.
void datatb(const char* ttl, i32 tlen, const idate& d, fvec<const double> x, i32 n, i32 dec) {
  ftext<150> t;
  t.set(ttl, tlen);
  prtshd(t, tlen, d, cmdl.sp, n, true);
  prttbl(d, cmdl.sp, x, n, "Data", dec, 4);
}

// The model span widened back; trnsrs reloaded from the prior-adjusted
// series at position p, transformed, and [X:y] rebuilt with nb backcast
// rows.
void widen(i32 nend, i32 nbeg, i32 p, i32 nb, i32& frstry) {
  auto& k = arimwk;
  spnown::setspn(cmdl.sp, nend, nbeg, armain.begmdl, armain.endmdl);
  // the data after the span too, as the stage first loads them: the
  // forecast table compares the forecasts with them
  const i32 n = (cmdl.lmvaft || cmdl.lnpaft) ? cmdldt.nspobs : fctcmn.nobsfc;
  for (i32 i = 1; i <= n; ++i) k.trnsrs(i) = orisrs.oriprm(p + i - 1);
  trnfcn(k.trnsrs.view(), n, armalm.fcntyp, armalm.lam, k.trnsrs.view());
  regvar({k.trnsrs.view(), fctcmn.nobsfc, armain.nfcxcl, fctcmn.nfcst, nb, true, armalg.leastm},
         frstry);
}

// [X:y] rebuilt as the stage first builds it.
void rebld(i32& frstry) {
  regvar({arimwk.trnsrs.view(), fctcmn.nobsfc, armain.nfcxcl, fctcmn.nfcst, 0, true,
          armalg.leastm},
         frstry);
}

void snap() {
  bool t = true, no1 = false, no2 = false;
  ssprep(t, no1, no2);
}

// The AIC-test error message (what: the tested regressors).
void aicerr(const char* what) {
  errlin("ERROR: An model estimation error has occurred during the AIC testing of", true);
  fline l;
  l.a("       ").a(what).a(".  The error message appears below.");
  errlin(l.b, false, l.n);
}

// The state the steps of one run of the model share.
struct arrun {
  bool& lmdlok;
  bool& lfcok;
  bool& ladj;
  bool lgraf;
  i32 sp;
  stgflg f;
  i32 frstry = 1, nefobs = 0, na = 0;
  i32 nbeg = 0, nend = 0;
  i32 ncal = 0;
  // The stage's work record (arimwk) as the run's reset or the program
  // image left it, every series at zero: the first stage of the run.
  bool fresh = false;
  // The model record's work areas as the run's reset left them, at zero
  // (runtch.cmdlwk clear as the stage begins).
  bool mfresh = false;
};

// Work area s of the stage to zeros.  Where fresh says that it holds zeros
// already (the stage's series in the first stage of a run, the model
// record's work areas before anything marked them), it is left untouched,
// its pages unwritten (checked where the resets are checked, TVKA_RSTCHK).
template <class A>
void zero(bool fresh, A& s) {
  if (!fresh) {
    s.fill(0.0);
    return;
  }
#ifdef TVKA_RSTCHK
  static constexpr unsigned char none[sizeof s] = {};
  if (std::memcmp(&s, none, sizeof s) != 0)
    interr("a work area of the regARIMA stage written before the stage");
#endif
}
template <class A>
void zero(const arrun& r, A& s) {
  zero(r.fresh, s);
}

// The entry flags, the model span and the positions in the series.
void set_span_and_flags(arrun& r) {
  // 1. Entry.
  r.f.lotl = armalg.ltstao || armalg.ltstls || armalg.ltsttc;
  r.f.lmain = hiddn.issap < 2 && hiddn.irev < 4;
  r.f.keys = r.f.lmain && hiddn.idgnlv > 0;
  r.f.ltrend = optxin.kadtyp == 2;
  cmdl.natotl = 0;
  zero(r.mfresh, cmdldt.xpxchl);

  // 2. and 3. The model span and the positions.
  const spnown::mdlcut c = spnown::enter_model_span(r.sp, armalg.lmodel);
  r.nbeg = c.nbeg;
  r.nend = c.nend;
}

// The series, the default critical values, the span keys and the transformation.
void load_series(arrun& r) {
  auto& k = arimwk;
  // 4. The series.
  zero(r, k.trnsrs);
  for (i32 i = 1; i <= fctcmn.nobsfc; ++i)
    k.trnsrs(i) = orisrs.oriprm(foscmn.posfob + r.nbeg + i - 1);
  // 5. The default critical values.
  auto& cv = armadp.otlcv;
  if ((armalg.ltstao && dpeq(cv(1), dnotst)) || (armalg.ltstls && dpeq(cv(2), dnotst)) ||
      (armalg.ltsttc && dpeq(cv(3), dnotst))) {
    i32 n = 0;
    dfdate(armain.endotl, armain.bgotl, r.sp, n);
    ++n;
    r.f.cvdflt = armalg.lcvljg ? setcvl(n, armadp.cralfa) : setcv(n, armadp.cralfa);
    if (dpeq(r.f.cvdflt, dnotst)) abend();
    const bool on[3] = {armalg.ltstao, armalg.ltstls, armalg.ltsttc};
    for (i32 j = 1; j <= 3; ++j)
      if (on[j - 1] && dpeq(cv(j), dnotst)) cv(j) = r.f.cvdflt;
  }
  // 6. The span keys.
  if (r.f.keys) {
    idate e{};
    addate(cmdldt.begspn, r.sp, cmdldt.nspobs - 1, e);
    spnkey(r.f, "modelspan", cmdldt.begspn, e);
    if (r.f.lotl) spnkey(r.f, "outlierspan", armain.bgotl, armain.endotl);
  }
  // 7. The transformation.
  {
    const i32 n = (cmdl.lmvaft || cmdl.lnpaft) ? cmdldt.nspobs : fctcmn.nobsfc;
    if (precal.lcal && (armalm.fcntyp == 3 || !dpeq(armalm.lam, 1.0))) {
      // The series before the calendar factors of a first pass is refused
      // as the run without them would refuse it: taken out additively, they
      // could turn a zero into a value the transformation takes.
      for (i32 i = 1; i <= n; ++i) k.trnsrs(i) = precal.ser(foscmn.posfob + r.nbeg + i - 1);
      trnfcn(k.trnsrs.view(), n, armalm.fcntyp, armalm.lam, k.trnsrs.view());
      for (i32 i = 1; i <= n; ++i) k.trnsrs(i) = orisrs.oriprm(foscmn.posfob + r.nbeg + i - 1);
    }
    trnfcn(k.trnsrs.view(), n, armalm.fcntyp, armalm.lam, k.trnsrs.view());
    if (!hiddn.lhiddn) {
      if (prt(tc_transform_trn)) {
        if (rote.lacces) insmrk(units.unout, tc_transform_trn, true, false);
        const i32 dec = dpeq(armalm.lam, 1.0) ? optxin.ndec : (optxin.ndec > 3 ? optxin.ndec : 3);
        datatb("Transformed (prior-adjusted) data for regARIMA modeling", 55, cmdldt.begspn,
               k.trnsrs.view(), cmdldt.nspobs, dec);
        if (rote.lacces) insmrk(units.unout, tc_transform_trn, false, false);
      }
      if (sav(tc_transform_trn))
        savtbl(tc_transform_trn, cmdldt.begspn, 1, cmdldt.nspobs, r.sp, k.trnsrs.view(),
               rote.srsnam.c, rote.nsrsnm, false);
    }
  }
}

// The regressors and the identification output.
void build_regressors(arrun& r) {
  auto& k = arimwk;
  // 8. The regressors.  The fixed regressors leave the model with their
  // effect; [X:y] has no backcast rows here, so the series pairs with its
  // rows from the first.
  rebld(r.frstry);
  if (cmdl.regfxs >= 2) {
    rmfix(k.trnsrs.view(), 0, armaxy.nrxy, 1);
    rebld(r.frstry);
  }
  // 9. The identification output.
  if (armaid.nddiff > 0 || armaid.nsdiff > 0) {
    prprad(prittl.pttl, prittl.lpttl, priusr.ntmp, priusr.nprm, pradj.adjtyp, armalg.adjreg, 79);
    if (pradj.adjtyp > 0 || priusr.ntmp > 0 || priusr.nprm > 0) blank();
    if (!hiddn.lhiddn) {
      prtnfn(armalm.fcntyp, armalm.lam, 0);
      if (!rote.lcmpct) blank();
      h3(cmdl.nreg > 0 ? " MODEL IDENTIFICATION (Using regression residuals)"
                       : " MODEL IDENTIFICATION",
         1);
    }
    if (cmdl.ngrp > 0) desreg("Regression Model", cmdl.ngrp, lstwin(cmdl.grptxt),
                              cmdl.grptpt.view(), cmdl.ngrptl);
    if (fxreg.fxngtl > 0)
      desreg("Regression Model (fixed)", fxreg.fxngtl, lstwin(fxreg.fxgtxt), fxreg.fxcpt.view(),
             fxreg.fxngrp);
    farr<i32, 1, 6> ord{};
    for (i32 j = 1; j <= 3; ++j) {
      ord(j) = armaid.iddiff(j);
      ord(j + 3) = armaid.idsdif(j);
    }
    idmdl(ord, armaid.nddiff, armaid.nsdiff, armaid.idmlag, r.lgraf);
    armaid.nddiff = 0;
    armaid.nsdiff = 0;
  }
}

// automdl; false when it left the run without a model.
bool run_automdl(arrun& r) {
  auto& k = arimwk;
  // 11. automdl.
  key(r.f, "automodeltype", "automdl");
  if (hiddn.idgnlv > 0) dgntim("bautomd", cputim());
  if (r.f.lotl) k.cvbak = armadp.otlcv;
  amdreq rq;
  rq.trnsrs = k.trnsrs.view();
  rq.frstry = r.frstry;
  rq.nefobs = r.nefobs;
  rq.a = k.a.view();
  rq.na = r.na;
  rq.idgnlv = hiddn.idgnlv;
  rq.lotl = r.f.lotl;
  rq.svlcd = sk_automdl_adf;
  rq.ladj = r.ladj;
  rq.ltrend = r.f.ltrend;
  rq.lfcerr = r.f.lfcerr;
  rq.lnoprt = hiddn.lnoprt;
  automd(rq);
  r.nefobs = rq.nefobs;
  r.na = rq.na;
  r.f.lfcerr = rq.lfcerr;
  if (!armamd.lautom) return false;
  r.lmdlok = true;
  if (hiddn.idgnlv > 0) dgntim("eautomd", cputim());
  if (armamd.rejectfcst) {
    amdfct(k.trnsrs.view(), k.mape, fctcmn.nobsfc, fctcmn.nfcst, false, r.f.lfcerr, false);
    const bool rej = r.f.lfcerr && k.mape(4) > armamd.fcstlim;
    if (rej) {
      nofcst(k.trnsrs.view(), r.frstry, r.ladj);
      if (!hiddn.lhiddn) {
        if (rote.lacces) insacd(units.unout, "p", true);
        out("  Number of forecasts/backcasts set to zero because forecast error for the");
        fline l;
        l.a("   model identified, ").f(10, 3, k.mape(4)).a(", is greater than ");
        l.f(10, 3, armamd.fcstlim).a(".");
        out(l);
        if (rote.lacces) insacd(units.unout, "p", false);
      }
    }
    key(r.f, "rejectfcst", "yes");
    fline l;
    l.f(12, 4, armamd.fcstlim);
    key(r.f, "fcstlim", l);
    l.clear().f(12, 4, k.mape(4));
    key(r.f, "mape3yr", l);
    key(r.f, "fcstrejected", rej ? "yes" : "no ");
  }
  critky(r.f, true);
  if (r.f.lotl) {
    fline l;
    l.f(10, 6, armamd.reducecv);
    key(r.f, "reducecv", l);
  }
  mdlkey(r.f, true, false);
  mdllog(sk_automdl_amd, false);
  return true;
}

// pickmdl.
void run_pickmdl(arrun& r) {
  auto& k = arimwk;
  // 12. pickmdl.
  key(r.f, "automodeltype", "pickmdl");
  amxreq rq;
  rq.trnsrs = k.trnsrs.view();
  rq.frstry = r.frstry;
  rq.nefobs = r.nefobs;
  rq.a = k.a.view();
  rq.na = r.na;
  rq.lmdlok = r.lmdlok;
  rq.ladj = r.ladj;
  rq.lotl = r.f.lotl;
  rq.ltrend = r.f.ltrend;
  rq.lfcerr = r.f.lfcerr;
  rq.idgnlv = hiddn.idgnlv;
  automx(rq);
  r.nefobs = rq.nefobs;
  r.na = rq.na;
  r.lmdlok = rq.lmdlok;
  r.f.lfcerr = rq.lfcerr;
  const i32 status = rq.status;
  critky(r.f, false);
  mdlkey(r.f, true, status == 2);
  mdllog(sk_pickmdl_amd, status == 2);
}

// The reports after automatic modelling.
void report_auto_aic(arrun& r) {
  // 13. After automatic modelling.
  if (r.f.lmain)
    aicrep(r.f, r.lmdlok, aictst.itdaic > 0, aictst.laices, aictst.laicus, "regression.ats.automd");
  if (aictst.itdaic > 0) aictst.itdaic = 0;
  aictst.laices = false;
  aictst.laicus = false;
}

// No model was chosen: the adjustments of the model are off.
void no_model(arrun& r) {
  // 14. No model was chosen.
  for (i32* s : {&lntadj.adjtd, &lntadj.adjhol, &lntadj.adjao, &lntadj.adjls,
                 &lntadj.adjtc, &lntadj.adjusr, &lntadj.adjsea})
    if (*s == 1) *s = 0;
  if (!lxropt.axrhol && !lxropt.axrusr && !(optxin.keaston > 0)) lntadj.adjxhl = false;
  lntadj.finao = lntadj.finls = lntadj.fintc = lntadj.finusr = false;
  spnown::drop_forecast_positions();
  if (r.nbeg > 0 || r.nend > 0)
    spnown::setspn(r.sp, r.nend, r.nbeg, armain.begmdl, armain.endmdl);
  if (aictst.itdaic > 0) aictst.itdaic = 0;
  aictst.laices = aictst.laicus = false;
  if (hiddn.irev > 0) {
    revlog.lrvfct = revlog.lrvaic = false;
    if (!r.ladj ||
        !(revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr || revlog.lrvtc))
      spnown::refuse_history();
  }
  if (missvl.missng && r.ladj) {
    r.ladj = false;
    errlin("ERROR: Cannot perform seasonal adjustment if theautomatic model", true);
    errlin("       selection procedure cannot select an ARIMA model and missing");
    errlin("       value regressors are part of the model.");
  }
  if (!cmdldt.lconv) abend();
}

// A given model: its definition and the estimation heading.
void print_model_definition(arrun& r) {
  // 15. A given model.
  key(r.f, "automodeltype", "none");
  if (prt(tc_estimate_mdl) && !hiddn.lhiddn) {
    if (rote.lacces) insacd(units.unout, "h3", true);
    if (!rote.lcmpct) blank();
    blank();
    out(" MODEL DEFINITION");
    if (rote.lacces) insacd(units.unout, "h3", false);
    prprad(prittl.pttl, prittl.lpttl, priusr.ntmp, priusr.nprm, pradj.adjtyp, armalg.adjreg,
           79);
    if (pradj.adjtyp > 0) blank();
    prtnfn(armalm.fcntyp, armalm.lam, 0);
    if (rote.lacces) insmrk(units.unout, tc_estimate_mdl, true, false);
    if (cmdl.ngrp > 0)
      desreg("Regression Model", cmdl.ngrp, lstwin(cmdl.grptxt), cmdl.grptpt.view(),
             cmdl.ngrptl);
    if (fxreg.fxngtl > 0)
      desreg("Regression Model (fixed)", fxreg.fxngtl, lstwin(fxreg.fxgtxt),
             fxreg.fxcpt.view(), fxreg.fxngrp);
    dsarma(rote.lcmpct);
    prtmsp(armain.begmdl, armain.endmdl, r.sp, false);
    if (rote.lacces) insmrk(units.unout, tc_estimate_mdl, false, false);
  }
  mdlkey(r.f, false, false);
  // The heading of the estimation and its options, with their markers.
  if (!hiddn.lhiddn && istrue(ctbllg.prttab, tc_estimate_opt, tc_estimate_rsd)) {
    const bool opt = prt(tc_estimate_opt);
    if (rote.lacces) {
      if (opt)
        insmrk(units.unout, tc_estimate_opt, true, false);
      else
        insacd(units.unout, "h3", true);
    }
    blank();
    blank();
    out(" MODEL ESTIMATION/EVALUATION");
    if (opt) prtopt(armalg.lestim, armain.mxiter, armain.mxnlit);
    if (rote.lacces) {
      if (opt)
        insmrk(units.unout, tc_estimate_opt, false, false);
      else
        insacd(units.unout, "h3", false);
    }
  }
}

// A given model: the AIC tests, or one estimation.
void estimate_model(arrun& r) {
  auto& k = arimwk;
  // The AIC tests, each of which estimates the model, or else one
  // estimation.
  const bool litr = prt(tc_estimate_itr) || sav(tc_estimate_itr);
  const bool ltd = aictst.itdaic > 0, leas = aictst.laices,
             lusr = aictst.laicus && usrreg.nusr > 0;
  if (ltd || leas || lusr) {
    const aicreq q{.trnsrs = k.trnsrs.view(), .a = k.a.view(), .nefobs = &r.nefobs, .na = &r.na,
                   .laicer = &r.f.laicer, .litr = litr, .atscd = tc_regression_ats,
                   .lkfcd = tc_estimate_lkf, .svlcd = sk_regression_ats, .idgnlv = hiddn.idgnlv};
    if (ltd) {
      i32 nchg = 0;
      tdaic(q, nchg, r.f.ltrend);
      if (r.f.laicer) {
        aicerr("trading day regressor(s)");
        if (rote.lacces) insacd(units.unout, "zero", true);
        prterr(r.nefobs, false);
        if (rote.lacces) insacd(units.unout, "zero", false);
      }
      if (nchg > 0) snap();
      if (r.f.lmain) aicrep(r.f, true, true, false, false, nullptr);
    }
    if (!r.f.laicer && leas) {
      easaic(q);
      if (r.f.laicer) {
        aicerr("an Easter regressor");
        prterr(r.nefobs, false);
      }
      snap();
      if (r.f.lmain) aicrep(r.f, true, false, true, false, nullptr);
    }
    if (!r.f.laicer && lusr) {
      usraic(q);
      if (r.f.laicer) {
        aicerr("user defined regressor(s)");
        prterr(r.nefobs, false);
      }
      snap();
      if (r.f.lmain) aicrep(r.f, true, false, false, true, nullptr);
    }
    if (aictst.itdaic > 0) aictst.itdaic = 0;
    aictst.laices = aictst.laicus = false;
  } else {
    rgarma(armalg.lestim, armain.mxiter, armain.mxnlit, litr, k.a.view(), r.na, r.nefobs, false);
    esterp(r.nefobs);
    if (sav(tc_estimate_itr)) ctbllg.savtab(tc_estimate_itr) = false;
  }
}

// A given model: the outlier search.
void outlier_search(arrun& r) {
  auto& k = arimwk;
  // The automatic outlier search: its heading and, with the iterations
  // printed, the forecast error and the model before it; then the search,
  // and [X:y] rebuilt with what it found.
  if (r.f.lotl && !r.f.laicer) {
    if (prt(tc_outlier_hdr) && !hiddn.lhiddn)
      prothd(armain.bgotl, armain.endotl, armalg.ltstao, armalg.ltstls, armalg.ltsttc,
             armalg.laddon, armadp.otlcv);
    if (prt(tc_outlier_oit) && !hiddn.lhiddn) {
      if (prt(tc_estimate_afc) && cmdldt.var > 0.0) {
        amdfct(k.trnsrs.view(), k.mape, fctcmn.nobsfc, fctcmn.nfcst, false, r.f.lfcerr, false);
        if (r.f.lfcerr) {
          if (rote.lacces) insmrk(units.unout, tc_estimate_afc, true, false);
          prafce(units.unout, k.mape, armalg.lotsmp, true);
          if (rote.lacces) insmrk(units.unout, tc_estimate_afc, false, false);
        }
      }
      i32 lsr = 0;
      prtmdl({.lestim = armalg.lestim, .prtcod = tc_estimate_est, .lcovok = cmdl.lcovok,
              .rcmprt = tc_estimate_rcm, .chicod = tc_estimate_est, .varcod = tc_estimate_est,
              .itrcod = tc_estimate_itr},
             lsr);
      lkstat(0, 0, 0);
    }
    otlreq q = otlmdl();
    q.a = k.a.view();
    q.na = &r.na;
    q.nefobs = &r.nefobs;
    q.laicer = &r.f.laicer;
    q.trnsrs = k.trnsrs.view();
    q.lotsmp = armalg.lotsmp;
    q.lfcerr = &r.f.lfcerr;
    q.otscd = tc_outlier_ots;
    q.oitcd = tc_outlier_oit;
    q.ftscd = tc_outlier_fts;
    q.lgraf = r.lgraf;
    q.ldiag = r.f.keys;
    idotlr(q);
    if (!cmdldt.lconv) esterp(r.nefobs);
    rebld(r.frstry);
    snap();
    critky(r.f, false);
  }
}

// The diagnostics, the regressor counts and the model report.
void report_model(arrun& r) {
  auto& k = arimwk;
  // 16. The forecast-error diagnostic.
  aapdgn(r.f);
  // 17. The regressor counts.
  cntkey(r.f);
  // 18. The fixed regressors back in, not estimated again.
  if (cmdl.regfxs >= 2) {
    addfix(k.trnsrs.view(), 0, 0, 1);
    rebld(r.frstry);
  }
  // 19. The model report.
  prtmdl({armalg.lestim, tc_estimate_est, cmdl.lcovok, tc_estimate_est, r.lgraf, r.f.keys,
          tc_estimate_rcm, tc_estimate_rcm, tc_estimate_est, tc_estimate_est, tc_outlier_tls,
          tc_estimate_itr},
         armain.lsrun);
  if (cmdldt.lconv && armalg.lestim && r.f.lmain && cmdldt.niter > 500) itrwrn();
  if (armalg.lestim && prt(tc_estimate_est) && r.f.lmain) fixnot();
  if (armalg.lestim && r.f.lmain) bndnot(prt(tc_estimate_est) && !hiddn.lhiddn);
  if (cmdl.lcovok) {
    if (prt(tc_estimate_acm) && !hiddn.lhiddn) {
      if (rote.lacces) insmrk(units.unout, tc_estimate_acm, true, false);
      armacr();
      if (rote.lacces) insmrk(units.unout, tc_estimate_acm, false, false);
    }
    if (sav(tc_estimate_acm)) svamcm();
  }
  if (prt(tc_estimate_lks) || sav(tc_estimate_lks) || prt(tc_estimate_lkf) ||
      hiddn.irev == 4 || r.f.keys) {
    lkstat(tc_estimate_lks, tc_estimate_lks, tc_estimate_lkf);
    lkrep(r.f);
  }
  if (prt(tc_estimate_rts) || sav(tc_estimate_rts)) {
    const bool mk = rote.lacces && prt(tc_estimate_rts) && !hiddn.lhiddn;
    if (mk) insmrk(units.unout, tc_estimate_rts, true, false);
    prtrts(prt(tc_estimate_rts) && !hiddn.lhiddn, sav(tc_estimate_rts));
    if (mk) insmrk(units.unout, tc_estimate_rts, false, false);
  }
}

// The regression matrix.
void print_regression_matrix(arrun& r) {
  if (prt(tc_regression_rmx) && cmdl.nreg > 0 && !hiddn.lhiddn) {
    if (rote.lacces) insmrk(units.unout, tc_regression_rmx, true, false);
    ftext<150> t;
    t.set("Regression Matrix");
    prtshd(t, 17, armaxy.bgrxy, r.sp, armaxy.nrxy, true);
    prtmtx(armaxy.bgrxy, r.sp, cmdldt.xy.view(), armaxy.nrxy, cmdl.ncxy, lstwin(cmdl.coltxt),
           cmdl.coltpt.view(), cmdl.ncoltl);
    if (rote.lacces) insmrk(units.unout, tc_regression_rmx, false, false);
  }
  if (sav(tc_regression_rmx) && !hiddn.lhiddn)
    savmtx(tc_regression_rmx, armaxy.bgrxy, r.sp, cmdldt.xy.view(), armaxy.nrxy, cmdl.ncxy,
           lstwin(cmdl.coltxt), cmdl.coltpt.view(), cmdl.ncoltl);
  if (prt(tc_regression_tdw) && cmdl.lcovok && !hiddn.lhiddn) {
    if (rote.lacces) insmrk(units.unout, tc_regression_tdw, true, false);
    prtdwr();
    if (rote.lacces) insmrk(units.unout, tc_regression_tdw, false, false);
  }
}

// The saved model and the residuals.
void save_model_residuals(arrun& r) {
  auto& k = arimwk;
  // 21. The saved model and the residuals.
  if (sav(tc_estimate_mdl) && !hiddn.lhiddn) savmdl(armaxy.bgrxy, armaxy.nrxy, armalg.leastm);
  if ((prt(tc_estimate_rsd) || sav(tc_estimate_rsd)) && !hiddn.lhiddn && r.na > 0) {
    idate d{};
    addate(cmdldt.begspn, r.sp, cmdldt.nspobs - r.na, d);
    if (prt(tc_estimate_rsd)) {
      if (rote.lacces) insmrk(units.unout, tc_estimate_rsd, true, false);
      datatb("Model Residuals", 15, d, k.a.view(), r.na, optxin.ndec > 3 ? optxin.ndec : 3);
      if (rote.lacces) insmrk(units.unout, tc_estimate_rsd, false, false);
    }
    if (sav(tc_estimate_rsd))
      savtbl(tc_estimate_rsd, d, 1, r.na, r.sp, k.a.view(), rote.srsnam.c, rote.nsrsnm, false);
  }
}

// Diagnostic checking.
void check_diagnostics(arrun& r) {
  auto& k = arimwk;
  // 22. Diagnostic checking.
  if (armain.mxcklg > 0) {
    if (!hiddn.lhiddn && istrue(ctbllg.prttab, tc_check_acf, tc_check_nrm))
      h3(" DIAGNOSTIC CHECKING", 2);
    prtacf(tc_outlier_fts, r.nefobs, k.a.view(), r.na, armain.mxcklg, r.lgraf, r.f.keys, notset,
           notset);
    if (r.f.lmain) {
      if (r.f.keys || lgd(sk_check_lbq) || lgd(sk_check_bpq)) {
        const i32 l2 = 2 * r.sp < armain.mxcklg ? 2 * r.sp : armain.mxcklg;
        acfdgn(r.nefobs, k.a.view(), r.na, armain.mxcklg, l2, r.f.keys);
      }
      pracf2(r.nefobs, k.a.view(), r.na, armain.mxcklg, r.lgraf);
    }
    const i32 nres = r.nefobs < r.na ? r.nefobs : r.na;
    const fvec<const double> last = k.a.view().sub(r.na - nres + 1 > 0 ? r.na - nres + 1 : 1,
                                                   nres > 0 ? nres : 0);
    if (prt(tc_check_hst) && cmdldt.var > 0.0 && !hiddn.lhiddn) {
      if (rote.lacces) insmrk(units.unout, tc_check_hst, true, false);
      hist(last, cmdldt.begspn, r.sp, nres, armain.nobs - r.nefobs, tc_check_hst);
      if (rote.lacces) insmrk(units.unout, tc_check_hst, false, false);
    }
    if ((prt(tc_check_nrm) || sav(tc_check_nrm) || lgd(sk_check_nrm)) && cmdldt.var > 0.0 &&
        r.f.lmain) {
      const bool pn = prt(tc_check_nrm) && !hiddn.lhiddn;
      if (pn) {
        if (rote.lacces) insmrk(units.unout, tc_check_nrm, true, false);
        blank();
        out(" Normality Statistics for regARIMA Model Residuals:");
      }
      if (lgd(sk_check_nrm) && rote.lacces) insmrk(units.unlog, sk_check_nrm, true, true);
      nrmtst(last, nres, pn, sav(tc_check_nrm), lgd(sk_check_nrm));
      if (lgd(sk_check_nrm) && rote.lacces) insmrk(units.unlog, sk_check_nrm, false, true);
      if (pn && rote.lacces) insmrk(units.unout, tc_check_nrm, false, false);
    }
    if ((prt(tc_check_spr) || sav(tc_check_spr) || r.lgraf) && cmdldt.var > 0.0 &&
        (r.sp == 4 || r.sp == 12) && r.f.lmain) {
      idate d{};
      addate(cmdldt.begspn, r.sp, cmdldt.nspobs - r.na, d);
      spcrsd(k.a.view(), r.na, d, r.sp, armaxy.endspn, tc_check_spr, hiddn.idgnlv, r.lgraf);
    }
  }
}

// Back to the full span; forecasts and backcasts.
void forecast_backcast(arrun& r) {
  auto& k = arimwk;
  // 23. Back to the full span; forecasts and backcasts.
  if (r.nend > 0) widen(r.nend, 0, foscmn.posfob + r.nbeg, 0, r.frstry);
  if (fctcmn.nfcst > 0)
    prtfct({fctcmn.nobsfc, armalm.fcntyp, armalm.lam, armain.nfcxcl, fctcmn.nfcst, armadp.fctprb,
            k.fcstx.view(), k.untfct.view(), optxin.ndec, foscmn.poslob, r.lgraf, r.f.keys});
  if (fctcmn.nbcst > 0)
    mkback(k.trnsrs.view(), pradj.adjtyp, k.bcstx.view(), k.untbct.view(), foscmn.pos1ob,
           optxin.ndec, r.lgraf);
  if (r.nbeg > 0) widen(r.nend, r.nbeg, foscmn.posfob, fctcmn.nbcst, r.frstry);
}

// The extended series.
void extended_series(arrun& r) {
  auto& k = arimwk;
  // 24. The extended series.
  zero(r, k.orix);
  if (armalg.lmodel && ((fctcmn.nfcst > 0 && fctcmn.nfcstx > 0) || fctcmn.nbcst > 0)) {
    extend(k.trnsrs.view(), k.orix.view(), r.lfcok, armalm.lam, k.fcstx.view(), k.bcstx.view());
  } else {
    for (i32 i = 1; i <= fctcmn.nobsfc; ++i) k.orix(foscmn.posfob + i - 1) = k.trnsrs(i);
  }
}

// The effects and the preadjustment factors.
void regression_effects(arrun& r) {
  auto& k = arimwk;
  // 25. The effects and the preadjustment factors.
  for (auto* s : {&k.ftd, &k.fhol, &k.fao, &k.fls, &k.ftc, &k.fusr, &k.fsea, &k.fmv})
    zero(r, *s);
  if (armalg.lmodel) {
    const bool pref = prt(tc_estimate_ref) && !hiddn.lhiddn;
    const bool sref = sav(tc_estimate_ref) && !hiddn.lhiddn;
    if (pref) {
      if (rote.lacces) insmrk(units.unout, tc_estimate_ref, true, false);
      ftext<150> t;
      t.set("Regression Effects");
      prtshd(t, 18, armaxy.bgrxy, r.sp, armaxy.nrxy, true);
    }
    chkadj(r.ncal, optxin.keaston, armalm.lam);
    const auto& s = lntadj;
    const bool anysw = s.adjtd == 1 || s.adjhol == 1 || s.adjao == 1 || s.adjls == 1 ||
                       s.adjtc == 1 || s.adjsea == 1 || s.adjusr == 1;
    const bool anyfn = s.adjxhl || s.finao || s.finls || s.fintc || s.finusr;
    if (pref || sref || anysw || anyfn || missvl.missng)
      prtref(armaxy.bgrxy, armaxy.nrxy, pref, sref, stgeff(), numotl.nusrty);
    if (pref && rote.lacces) insmrk(units.unout, tc_estimate_ref, false, false);
    if (r.ladj && (anysw || s.finao || s.finls || s.fintc || s.finusr ||
                 (s.adjxhl && numotl.nhol > 0))) {
      const i32 m = optxin.kmode;
      if (m == 1 && !dpeq(armalm.lam, 1.0)) {
        errlin("ERROR: Additive seasonal adjustment will not be performed when", true);
        errlin("       preadjustment factors are derived from a REGARIMA model ");
        errlin("       for transformed data.");
        errrec("", 0);
        errlin("       Check the values for the power or function arguments of the ");
        errlin("       transform spec and mode of the lnt spec.");
        abend();
      }
      if ((m == 0 || m == 2) && !dpeq(armalm.lam, 0.0)) {
        errlin("ERROR: Multiplicative or log additive seasonal adjustment cannot be", true);
        errlin("       performed when preadjustment factors are derived from a regARIMA");
        errlin("       model for data which have not been log transformed.");
        errrec("", 0);
        errlin("       Check the values for the power or function arguments of the ");
        errlin("       transform spec and mode of the lnt spec.");
        abend();
      }
    }
  }
  i32 length = 0;
  adjreg(k.orix.view(), k.orixmv.view(), work.wrk.view(), stgeff(), armalm.fcntyp, armalm.lam,
         armaxy.nrxy, length);
}

// The trading-day factors by month type.
void month_type_factors(arrun& r) {
  // 26. The trading-day factors by month type.
  if (tdtyp.ktdtyp >= 2 && r.ladj && r.f.lmain && armalg.lmodel) {
    if (r.ncal == 0) {
      tdtyp.ktdtyp -= 2;
    } else if (hiddn.irev < 4) {
      i32 g = 0;
      if (cmdl.ngrp > 0) {
        g = strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrp, "Trading Day", 11);
        if (g == 0) g = strinx(true, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrp, "Stock Trading Day", 17);
      }
      getmtd(g, tdtyp.ktdtyp, tdtyp.mtype.view(), armaxy.bgrxy, armaxy.nrxy, armalm.fcntyp,
             armalm.lam);
    }
  }
}

// The missing values.
void fill_missing(arrun& r) {
  auto& k = arimwk;
  // 27. The missing values.
  if (missvl.missng && armalg.lmodel) {
    const bool add = optxin.kmode == 1;
    for (i32 i = foscmn.posfob; i <= foscmn.poslob; ++i) {
      const double v = k.orixmv(i);
      if (dpeq(inpt1.ori(i), v)) continue;
      inpt1.ori(i) = v;
      inpt1.orimv(i) = v;
      // the extended series too, which a composite adds up: the value that
      // stood in for the missing one is no observation
      inpt1.orixt(i) = v;
      double pp = v;
      if (priusr.nprm > 0) {
        const double fp = upradj.prmfac(priusr.prmapl + prioff() + i - foscmn.posfob);
        pp = add ? v - fp : v / fp;
      }
      orisrs.oripp(i) = pp;
      double pa = pp;
      if (priusr.ntmp > 0) {
        const double ft = upradj.tmpfac(priusr.tmpapl + prioff() + i - foscmn.posfob);
        pa = add ? pp - ft : pp / ft;
      }
      orisrs.oripa(i) = pa;
    }
    if (!hiddn.lhiddn) {
      if (prt(tc_series_mv)) {
        if (optxin.nper == 4 || optxin.nper == 12) {
          table(inpt1.ori, foscmn.posfob, foscmn.poslob, 0, 1, 1, fvec<const double>(),
                tc_series_mv);
        } else {
          if (rote.lacces) insacd(units.unout, "series.mv.prttbl", true);
          prttbl(cmdldt.begspn, optxin.nper, inpt1.ori.from(foscmn.posfob), cmdldt.nspobs, "Data",
                 optxin.ndec, 4);
          if (rote.lacces) insacd(units.unout, "series.mv.prttbl", false);
        }
      }
      if (sav(tc_series_mv)) punch(inpt1.ori, foscmn.posfob, foscmn.poslob, tc_series_mv, false, false);
      if (r.lgraf) punch(inpt1.ori, foscmn.posfob, foscmn.poslob, tc_series_mv, true, false);
    }
    for (i32 j = cmdl.nreg; j >= 1; --j)
      if (cmdl.coltyp(j) == PRGTMV) dlrgef(j, armaxy.nrxy, 1);
  }
}

// Closing: the extended series and the final regressor keys.
void close_stage(arrun& r) {
  auto& k = arimwk;
  // 28. Closing.
  snap();
  if (!r.f.lmain) inpt1.orixt = inpt1.orimv;
  if (fctcmn.nfcst > 0)
    for (i32 p = foscmn.poslob + 1; p <= foscmn.posffc; ++p)
      inpt1.orixt(p) = k.untfct(p - foscmn.poslob);
  if (fctcmn.nbcst > 0)
    for (i32 p = foscmn.pos1ob; p <= foscmn.posfob - 1; ++p)
      inpt1.orixt(p) = k.untbct(p - foscmn.pos1ob + 1);
  if (r.f.keys) {
    if (cmdl.nreg > 0) {
      svfnrg("finalreg", cmdl.ngrp, lstwin(cmdl.grptxt), cmdl.grptpt.view(), cmdl.ngrptl, 8);
    } else {
      key(r.f, "nfinalreg", "  1");
      key(r.f, "finalreg01", "none");
    }
  }
}

}  // namespace

void arima(bool& lmdlok, bool& lfcok, bool& ladj, bool lgraf) {
  arrun r{lmdlok, lfcok, ladj, lgraf, cmdl.sp, {}};
  r.fresh = runtch.arimwk == 0;
  runtch.arimwk = 1;
  // the model's regression and estimation work areas (every writer of them
  // the stage reaches)
  r.mfresh = runtch.cmdlwk == 0;
  runtch.cmdlwk = 1;
  set_span_and_flags(r);
  load_series(r);
  build_regressors(r);
  // Without a model, on to the regression matrix.
  if (armalg.lmodel) {
    const bool lauto = armamd.lautom || armamx.lautox;
    if (armamd.lautom) {
      if (!run_automdl(r)) return;
    } else if (armamx.lautox) {
      run_pickmdl(r);
    }
    if (lauto) {
      report_auto_aic(r);
      if (!lmdlok) {
        no_model(r);
        return;
      }
      snap();
    } else {
      print_model_definition(r);
      estimate_model(r);
      lmdlok = true;
      outlier_search(r);
    }
    report_model(r);
  }
  print_regression_matrix(r);
  if (armalg.lmodel) {
    save_model_residuals(r);
    if (!cmdldt.lconv) {
      // The model did not converge: the run stops here.  The estimation's
      // own report said so only when it was an error; a warning (improper
      // input parameters of the minimiser, no further improvement) or
      // nothing needs the reason said.
      if (!ercode(cmdldt.ierr)) {
        errlin("ERROR: Estimation of the regARIMA model failed to converge, so the run", true);
        errlin("       cannot go on.  Try a different model, or other options of the");
        errlin("       estimate spec.");
      }
      abend();
    }
    check_diagnostics(r);
    forecast_backcast(r);
  }
  extended_series(r);
  regression_effects(r);
  month_type_factors(r);
  fill_missing(r);
  close_stage(r);
}

}  // namespace tvka
