/*
 * Picks an ARIMA model from five built-in candidates or those of a model file, by average forecast
 * error, Ljung-Box probability and nonseasonal overdifferencing. The entry automx holds the
 * request in one amxst and runs fixed steps: keep the given regression and series, then read, fit
 * and test candidates in a loop, then choose, repeat tests where needed, report and check the
 * backcasts. The steps work on the global records cmdl and cmdldt, so the given regression is kept
 * in amxkp and the best model so far in bstcmn. A default model that misses the limits can still
 * serve to remove regression effects.
 */
#include "automdl/automx.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "automdl/aictst.h"
#include "automdl/amdfct.h"
#include "automdl/amdutl.h"
#include "automdl/otlr.h"
#include "io/files.h"
#include "io/lex.h"
#include "io/log.h"
#include "mdlout/acf.h"
#include "mdlout/prtnfn.h"
#include "mdlout/prtsum.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/fcstxy.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/prterr.h"
#include "regarima/trnfcn.h"
#include "spec/mdlnot.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"

namespace tvka {

namespace {

// What automx keeps of the model and series as it was given.
struct amxkp_t {
  // The series, its prior factors, the leap-year switch and pradj form one set: putser puts them
  // back together, since a series divided by one set of factors must not stand beside another.
  farr<double, 1, nobsmx> y{};
  farr<double, 1, padmx> adj{};
  bool tdlpy = false;
  pradj_t pradj{};
  i32 ngrp = 0, ngrptl = 0, ncxy = 0, nreg = 0, ncoltl = 0, regfxs = 0;
  ftext<pcoltx> coltxt = ftext<pcoltx>::blanks();
  ftext<pgrptx> grptxt = ftext<pgrptx>::blanks();
  farr<i32, 0, ncolmx> coltpt{};
  farr<i32, 0, pgrp> grpcol{}, grptpt{};
  farr<i32, 1, ncolmx> coltyp{};
  farr<double, 1, ncolmx> b{};
  farr<bool, 1, ncolmx> colfix{};
  // Work space for the acf call in test_candidate; these two are not part of what is kept and put
  // back.
  acfvec r{}, se{};
};
// There is one copy, refilled by prepare_candidates, so it holds the input of a single run at a
// time.
amxkp_t amxkp;

// The pointers index into the packed title texts, so counts, pointers and texts have to be copied
// as a whole. A field added here needs its counterpart in putreg.
void keepreg() {
  auto& k = amxkp;
  k.ngrp = cmdl.ngrp;
  k.ngrptl = cmdl.ngrptl;
  k.ncxy = cmdl.ncxy;
  k.nreg = cmdl.nreg;
  k.ncoltl = cmdl.ncoltl;
  k.regfxs = cmdl.regfxs;
  k.coltxt = cmdl.coltxt;
  k.grptxt = cmdl.grptxt;
  k.coltpt = cmdl.coltpt;
  k.grpcol = cmdl.grpcol;
  k.grptpt = cmdl.grptpt;
  k.coltyp = cmdl.coltyp;
  k.b = cmdldt.b;
  k.colfix = cmdl.colfix;
}

// Undoes what AIC tests or an outlier search did to the regression part. The ARIMA operators and
// the series are left alone; callers follow with putser for the series.
void putreg() {
  const auto& k = amxkp;
  cmdl.ngrp = k.ngrp;
  cmdl.ngrptl = k.ngrptl;
  cmdl.ncxy = k.ncxy;
  cmdl.nreg = k.nreg;
  cmdl.ncoltl = k.ncoltl;
  cmdl.regfxs = k.regfxs;
  cmdl.coltxt = k.coltxt;
  cmdl.grptxt = k.grptxt;
  cmdl.coltpt = k.coltpt;
  cmdl.grpcol = k.grpcol;
  cmdl.grptpt = k.grptpt;
  cmdl.coltyp = k.coltyp;
  cmdldt.b = k.b;
  cmdl.colfix = k.colfix;
}

// The kept series, prior factors and leap-year switch, when the current
// switch differs from the kept one.
void putser(fvec<double> y) {
  // The series and its factors change together with the switch, so equal switches mean there is
  // nothing to put back.
  if (cpktd.tdlpy == amxkp.tdlpy) return;
  for (i32 k = 1; k <= fctcmn.nobsfc && k <= nobsmx; ++k) y(k) = amxkp.y(k);
  adjcmn.adjfac = amxkp.adj;
  cpktd.tdlpy = amxkp.tdlpy;
  pradj = amxkp.pradj;
}

// The series to be modelled rebuilt from the series as read (from the
// model-span start) for the leap-year switch lpy: without it divided by the
// user's temporary and permanent prior factors, with it also by the
// leap-year factors (over the regime's positions when a partial change of
// regime holds them); then transformed again.
void lpyser(fvec<double> y, bool lpy) {
  static farr<double, 1, padmx> lpf;
  static farr<bool, 1, padmx> rgm;
  const i32 nadj = adjcmn.nadj < padmx ? adjcmn.nadj : padmx;
  length_of_period_factors(lpf.view(), rgm.view(), lpy ? nadj : 0, false);
  for (i32 p = 1; p <= nadj; ++p) {
    // The factors multiply: a leap-year factor 1.01, a temporary factor 1.10 and a permanent
    // factor 0.5 give 0.5555, and a value of 1111 is then divided to 2000.
    double f = lpf(p);
    if (priusr.ntmp > 0) f *= upradj.tmpfac(p);
    if (priusr.nprm > 0) f *= upradj.prmfac(p);
    adjcmn.adjfac(p) = f;
  }
  pradj.adjtyp = lpy ? 4 : 1;
  const i32 n = fctcmn.nobsfc < nobsmx ? fctcmn.nobsfc : nobsmx;
  for (i32 i = 1; i <= n; ++i) {
    // The factors and the series have different origins. With padpos 13 the first observation
    // takes factor 13 and the second factor 14; a position outside 1 to nadj takes 1.0, which
    // leaves the value undivided.
    const i32 p = adjcmn.padpos + i - 1;
    const double f = p >= 1 && p <= nadj ? adjcmn.adjfac(p) : 1.0;
    y(i) = armadp.ysrs(armain.frstsp + i - 1) / f;
  }
  // When either flag is set or some value is not positive, the transformation covers just the
  // nspobs observations of the span instead of all n. The negated comparison also catches a NaN.
  bool bad = cmdl.lmvaft || cmdl.lnpaft;
  for (i32 i = 1; i <= n && !bad; ++i)
    if (!(y(i) > 0.0)) bad = true;
  trnfcn(y, bad ? cmdldt.nspobs : n, armalm.fcntyp, armalm.lam, y);
}

// A name that starts with a question mark or a blank counts as no file, and the five built-in
// models are tried.
bool lfile() {
  const char c = armamx.mdlfile.c[0];
  return c != '?' && c != ' ';
}

i32 flen() { return armamx.mdlfile.used(); }

// nautmd is the length of the text in autmdl, so the two must be set together.
void none() {
  autom.autmdl = ftext<132>::of("none");
  autom.nautmd = 4;
}

// The messages of the procedure.
void msgN() {
  if (!prt(tc_pickmdl_pch)) return;
  tblmrk(tc_pickmdl_pch, true);
  amdblk();
  amdblk();
  amdout("               None of the models were chosen.");
  amdblk();
  tblmrk(tc_pickmdl_pch, false);
}

void msgK(const char* d, i32 n) {
  if (!prt(tc_pickmdl_pch)) return;
  tblmrk(tc_pickmdl_pch, true);
  amdblk();
  amdblk();
  fline l;
  l.a("               The model chosen is ").a(d, n);
  amdout(l);
  amdblk();
  tblmrk(tc_pickmdl_pch, false);
}

void msgW() {
  fline l3;
  l3.a("          ").fn(cstdc.outfil.c, cstdc.outfil.used()).a(".err ");
  for (i32 u : {scrwrn(), units.unout}) {
    // A unit number of zero or less is passed over, so the warning may go to one place or to
    // neither.
    if (u <= 0) continue;
    ublank(u);
    uput(u, " WARNING: Estimation errors occured during the automatic model ");
    uput(u, "          selection procedure.  For more details, check error file ");
    uput(u, l3);
  }
}

void msgA() {
  amdkey("zero", true);
  amdout("        Rerun program trying one of the following:");
  amdout("          (1) Allow more iterations (set a larger value of maxiter).");
  fline l;
  if (lfile())
    l.a("          (2) Remove model from automatic model file ").fn(armamx.mdlfile.c, flen()).a(".");
  else
    l.a("          (2) Use an automatic model file to specify other models.");
  amdout(l);
  amdout("        See Section 5 of the Tavisk Reference Manual for more");
  amdout(" discussion.");
  amdkey("zero", false);
}

// The AIC tests of one candidate; true when one failed, its lines written.
bool aicrun(fvec<double> y, fvec<double> a, i32& na, i32& nefobs, bool ltrend,
            i32 idgnlv) {
  // The tests share laicer through q, so the first one that fails keeps the later ones from
  // running, and what tells aicfrp which of them it was.
  bool laicer = false;
  char what = 0;
  const aicreq q{.trnsrs = y, .a = a, .nefobs = &nefobs, .na = &na, .laicer = &laicer,
                 .litr = false, .atscd = tc_regression_ats, .lkfcd = tc_estimate_lkf,
                 .svlcd = sk_regression_ats, .idgnlv = idgnlv};
  if (aictst.itdaic > 0) {
    i32 nchg = 0;
    tdaic(q, nchg, ltrend);
    if (laicer) what = 't';
  }
  if (!laicer && aictst.laices) {
    easaic(q);
    if (laicer) what = 'e';
  }
  if (!laicer && aictst.laicus && usrreg.nusr > 0) {
    usraic(q);
    if (laicer) what = 'u';
  }
  if (laicer) aicfrp(nefobs, what);
  return laicer;
}

// The estimation error codes that rule a candidate out.
bool fatcod(i32 e) {
  // Codes outside this list do not drop the candidate: with code 4 fit_candidate reports and
  // counts the error and goes on to the tests, with code 5 it goes to the next candidate.
  return e < 0 || e == 2 || e == 3 || e == 5 || e == 9 || e == 10 || e == 14 || e == 18 ||
         e == 19;
}

// Factor f has its title at oprtpt(f-1) to oprtpt(f)-1. The lengths must agree as well as the
// letters, so "Seasonal MA" (11 characters) does not match "Nonseasonal MA" (14).
bool ttleq(i32 f, const char* t) {
  const i32 b = cmdl.oprtpt(f - 1);
  const i32 n = cmdl.oprtpt(f) - b;
  const i32 m = static_cast<i32>(std::strlen(t));
  if (n != m) return false;
  for (i32 k = 0; k < n; ++k)
    if (cmdl.oprtxt(b + k) != t[k]) return false;
  return true;
}

// The coefficients of the factors of type t titled ttl on unit u.
void setpt(i32 u, i32 t, const char* ttl) {
  fline l;
  i32 cnt = 0;
  for (i32 f = cmdl.typopr(t - 1); f <= cmdl.typopr(t) - 1; ++f) {
    if (!ttleq(f, ttl)) continue;
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k) {
      // Five values fit on a line. With seven coefficients the first line has the title and five
      // values, and the sixth first writes that line out and starts another at column 40; the last
      // line is written after the loop. With no matching factor nothing is printed.
      if (cnt == 0) l.a("  ").a(ttl).a(" parameter estimates:").t(40);
      else if (cnt % 5 == 0) {
        uput(u, l);
        l.clear().t(40);
      }
      l.f(8, 3, cmdldt.oprcof(k));
      ++cnt;
    }
  }
  if (cnt > 0) uput(u, l);
}

// Adds the coefficients over all MA factors with this title, 0.0 when there is none. Coefficients
// 0.60 and 0.35 give 0.95, which test_candidate would take as overdifferencing at a limit of 0.90.
double masum(const char* ttl) {
  double s = 0.0;
  for (i32 f = cmdl.typopr(OPMA - 1); f <= cmdl.typopr(OPMA) - 1; ++f)
    if (ttleq(f, ttl))
      for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k) s += cmdldt.oprcof(k);
  return s;
}

// The state of one call of automx, shared by its steps.
struct amxst {
  fvec<double> trnsrs;
  i32 frstry = 0;
  // The reference members are bound to the fields of the request, so a change in any step reaches
  // the caller at once, even when automx returns early.
  i32& nefobs;
  fvec<double> a;
  i32& na;
  bool& lmdlok;
  // The steps set 1 once a default model is named, 2 when it is saved as the fallback, 3 when
  // another candidate is accepted after that, and 0 when the default has to be dropped.
  i32& status;
  bool ladj = false, lotl = false, ltrend = false;
  bool& lfcerr;
  i32 idgnlv = 0;
  double L = 0.0;        // the forecast-error limit, then the best error
  bool file = false;     // the models come from a file
  // k numbers the candidates read, including those that could not be set up; nerr counts
  // estimation errors; best is the number of the model held in bstcmn, 0 while there is none.
  i32 k = 0, nerr = 0, best = 0;
  bool btdlpy = false;   // the leap-year switch of the best model
  // anyok records that some candidate was estimated, accepted that one passed the tests; lest is
  // about the current candidate and is set afresh for each one.
  bool fileok = true, anyok = false, accepted = false, swarn = false, lest = true;
  farr<double, 1, 4> R{};
  bool stop = false;
  bool tests = false;    // the candidate takes the AIC tests and outlier search
};

// How the candidate loop goes on after a step.
enum class nx { on, next, stop, ret };


// The outlier search of a candidate, laicer its tolerant switch.  When the
// fit it starts from had not converged, a search that neither adds nor
// removes an outlier (a refit that fails says so) leaves it so with nothing
// said: under identify=first, which then stops, the screen and the error
// file say why.
void candidate_outliers(amxst& x, bool& laicer) {
  // Has to be read before the search, whose refits may set lconv anew.
  const bool cv0 = cmdldt.lconv;
  const i32 nreg = cmdl.nreg;
  otlreq q = otlmdl();
  q.a = x.a;
  q.na = &x.na;
  q.nefobs = &x.nefobs;
  q.laicer = &laicer;
  q.trnsrs = x.trnsrs;
  q.lotsmp = armamx.outofsample;
  q.lfcerr = &x.lfcerr;
  q.otscd = tc_outlier_ots;
  q.oitcd = tc_outlier_oit;
  q.ftscd = tc_outlier_fts;
  idotlr(q);
  if (!cv0 && !cmdldt.lconv && cmdl.nreg == nreg && armamx.idfirst) amdnce("selection");
}

// The models to try, and the series and regressors as given kept.
void prepare_candidates(amxst& x) {
  auto& kp = amxkp;
  if (ctbllg.savtab(tc_outlier_oit) || ctbllg.savtab(tc_outlier_fts)) {
    writln("NOTE: Tables associated with the outlier spec cannot be saved during", scrwrn(),
           units.unerr, true);
    wrnrec("      automatic model selection.");
  }
  x.L = armamx.fcstlimit;
  x.file = lfile();
  if (x.file) {
    bool ok = false;
    mdlinp(armamx.mdlfile.c, ok, flen());
    if (!ok) {
      fline l;
      l.a("ERROR: Must have user supplied models stored in ").fn(armamx.mdlfile.c, flen()).a(".");
      errlin(l.c_str());
      abend();
    }
  }
  // The copies must be taken before the first candidate, because the AIC tests and the outlier
  // search work directly on the series and regression records.
  for (i32 k = 1; k <= fctcmn.nobsfc && k <= nobsmx; ++k) kp.y(k) = x.trnsrs(k);
  kp.adj = adjcmn.adjfac;
  kp.tdlpy = cpktd.tdlpy;
  kp.pradj = pradj;
  keepreg();
}

// The heading.
void print_heading(const amxst& x) {
  if (prt(tc_pickmdl_hdr)) {
    tblmrk(tc_pickmdl_hdr, true);
    if (!rote.lcmpct) {
      amdout("     Autoregressive Integrated Moving Average (ARIMA) extrapolation program");
      amdout("       ARIMA extrapolation model (forecast)");
      amdblk();
    } else {
      amdblk();
      amdout(" Autoregressive Integrated Moving Average (ARIMA) extrapolation program");
      amdout(" ARIMA extrapolation model (forecast)");
      amdblk();
    }
    if (armamx.pickfirst) {
      if (!rote.lcmpct) {
        amdblk();
        amdout("     Model selected: First model that meets acceptance criteria.");
      } else {
        amdout(" Model selected:      First model that meets acceptance criteria.");
        amdblk();
      }
    } else if (!rote.lcmpct) {
      amdblk();
      amdout("     Model selected: Model with lowest average forecast error that meets");
      amdout("                     acceptance criteria.");
    } else {
      amdout(" Model selected:      Model with lowest average forecast error that");
      amdout(" meets acceptance criteria.");
    }
    // The diagnostics keys are written inside the heading's own switch, so with the heading turned
    // off they do not appear either.
    if (x.idgnlv > 0) {
      dgnkey("pickfirst", armamx.pickfirst ? "yes" : "no");
      dgnkey("idfirst", armamx.idfirst ? "yes" : "no");
      if (x.file) {
        dgnkey("mdlfile", "yes");
        fline l;
        l.fn(armamx.mdlfile.c, flen());
        dgnkey("mdlfilename", l.c_str());
      } else {
        dgnkey("mdlfile", "no");
      }
      auto fk = [](const char* key, double v) {
        fline l;
        l.fk(12, 6, v);
        dgnkey(key, l.c_str());
      };
      fk("fcstlimit", armamx.fcstlimit);
      if (fctcmn.nbcst > 0) fk("bcstlimit", armamx.bcstlimit);
      fk("qlim", armamx.qlim);
      fk("overdiff", armamx.overdiff);
    }
    amdblk();
    prtnfn(armalm.fcntyp, armalm.lam, 0);
    amdkey("zero", true);
    prtmsp(cmdldt.begspn, armaxy.endspn, cmdl.sp, false);
    amdkey("zero", false);
    tblmrk(tc_pickmdl_hdr, false);
  }
}

// A default model that failed: it is not used.
void drop_default(amxst& x) {
  // Acts only while the default is named but not yet saved. Once it is the fallback (status 2), a
  // later candidate that fails cannot take it away, and a second call for the same failure does
  // nothing.
  if (x.status != 1) return;
  x.status = 0;
  wrnrec("");
  wrnrec(" WARNING: Estimation error encountered for default model.");
  wrnrec("          Default model will not be used.");
}

// The next candidate read and set up.
nx next_candidate(amxst& x) {
  // 1. The end of the input.
  if (!x.file && x.k == 5) return nx::stop;
  // Skips whatever stands between two models up to the next opening parenthesis; reaching the end
  // of the input instead ends the candidate loop.
  if (x.file) {
    while (!istok(LPAREN) && !istok(EOI)) lex();
    if (istok(EOI)) return nx::stop;
  }
  // 2. The kept regression structure back for a candidate after the first.
  mdlint();
  // Regressors found for the previous candidate must not carry over to this one. Under
  // identify=first the first candidate's findings are meant to stay for the others, and
  // identify_first puts the given regression back later if needed.
  if (!armamx.idfirst && (x.lotl || aictst.itdaic > 0) && x.k > 0) {
    putreg();
    putser(x.trnsrs);
  }
  // 3. - 5. The next candidate read, from the file or the list.
  ++x.k;
  x.lest = true;
  // Under identify=first only candidate 1 takes the AIC tests and the outlier search; otherwise
  // all candidates do.
  x.tests = !armamx.idfirst || x.k == 1;
  bool ok = false;
  if (!x.file) {
    setamx(x.k, cmdl.lsreg, ok, x.fileok);
  } else {
    getmdl(ok, x.fileok, true);
  }
  exset();
  snapm();
  // Returns before the default mark is looked at, so a model that could not be set up does not
  // become the default. It still uses up its number k.
  if (!ok) return nx::next;
  // 6. The default model.
  if (!x.file) {
    if (x.k == 1) x.status = 1;
  } else if (istok('*')) {
    // An asterisk after a model marks it as the default. The first mark holds and a further one
    // only brings the note; the token is consumed in both cases so that reading can go on.
    if (x.status > 0) {
      fline l;
      l.a("       Check the model file ").fn(armamx.mdlfile.c, flen()).a(".");
      wrnrec("");
      wrnrec(" NOTE: Default model already specified.");
      wrnrec(l.c_str());
    } else {
      x.status = 1;
    }
    lex();
  }
  return nx::on;
}

// The candidate estimated, with its AIC tests and outlier search.
nx fit_candidate(amxst& x) {
  bool failed = false;
  // 7. - 9. The regression matrix, then the AIC tests (which estimate) or
  // the estimation, and the outlier search.
  amdrgv(x.trnsrs, x.frstry);
  bool aicfail = false;
  // The AIC tests estimate the model themselves, so amdrga is called only when they do not run.
  if (anyaic() && x.tests) {
    aicfail = aicrun(x.trnsrs, x.a, x.na, x.nefobs, x.ltrend, x.idgnlv);
    if (aicfail) {
      // Under identify=first the later candidates depend on what the first one finds, so its
      // failure ends the procedure; otherwise only this candidate is lost.
      if (armamx.idfirst) {
        msgN();
        none();
        x.lmdlok = false;
        return nx::ret;
      }
      x.lest = false;
    }
  } else {
    x.lest = amdrga(x.a, x.na, x.nefobs);
  }
  if (x.lest && x.lotl && x.tests && !aicfail) {
    candidate_outliers(x, aicfail);
    // Convergence decides here, not the tolerant switch: a search that ends without a converged
    // fit loses the candidate, or the whole procedure under identify=first.
    if (!cmdldt.lconv) {
      if (armamx.idfirst) {
        msgA();
        msgN();
        none();
        x.lmdlok = false;
        return nx::ret;
      }
      x.lest = false;
    }
    // The search may have changed the regressors, so the regression matrix is built again before
    // the forecasts are made from it.
    if (x.lest) amdrgv(x.trnsrs, x.frstry);
  }
  // 10. Estimation errors.
  if (cmdldt.ierr < 0 || cmdldt.ierr > 1) {
    // Codes 0 and 1 do not count as errors. Others are reported and counted, and fatcod then
    // decides whether the candidate is out.
    ++x.nerr;
    fline l;
    l.a(" Estimation errors associated with the model: ").a(cmdl.mdldsn.c, cmdl.dsnlen);
    errfil(l.b, l.n);
    if (x.lest) amdkey("zero", true);
    prterr(x.nefobs, true);
    if (x.lest) amdkey("zero", false);
    if (fatcod(cmdldt.ierr)) {
      failed = true;
      drop_default(x);
    }
  }
  // A default model that could not be estimated at all (too few
  // observations for it, a failed AIC test or outlier search) cannot be
  // the fallback either.
  if (!x.lest) drop_default(x);
  // Cleared so that the code of this fit is not taken for an error of a later one.
  cmdldt.ierr = 0;
  x.anyok = x.anyok || x.lest;
  if (!x.lest || failed) return nx::next;
  return nx::on;
}

// The tests, the report and the acceptance of the candidate.
void test_candidate(amxst& x) {
  auto& kp = amxkp;
  // 11. - 13. The tests.
  bool ldata = false;
  // Fills R with the forecast errors, of which R(4) is the average that is compared with the
  // limit; ldata tells whether there were enough data.
  amdfct(x.trnsrs, x.R, fctcmn.nobsfc, fctcmn.nfcst, false, ldata, true);
  x.lfcerr = ldata;
  double P = dnotst, Q = 0.0;
  i32 df = 0;
  const i32 lag = cmdl.sp == 4 ? 12 : 24;
  // With exactly lag effective observations, such as 24 at lag 24, there is no test: P stays
  // dnotst, and prtamd reports insufficient data.
  if (lag < x.nefobs) {
    i32 nl = lag;
    // The test uses the last nefobs residuals: with na 130 and nefobs 119 it starts at residual
    // 12.
    acf(x.a.from(x.na - x.nefobs + 1), x.nefobs, kp.r, kp.se, nl, acfnp(), cmdl.sp, false, true,
        false);
    if (nl >= lag && !(std::fabs(autoq.acfpv(lag) - dnotst) < 3.834e-20)) {
      // The probability is turned into a percentage here, because qlim is given in percent.
      P = 100.0 * autoq.acfpv(lag);
      Q = autoq.acfq(lag);
      df = autoq.acfdf(lag);
    }
  }
  bool lovr = false, lsovr = false;
  // Overdifferencing is looked for only where there is a differencing to remove. The nonseasonal
  // case rejects the candidate; the seasonal case gives only a warning.
  if (cmdl.ndiff > 0 && masum("Nonseasonal MA") >= armamx.overdiff) lovr = true;
  if (cmdl.nsdiff > 0 && masum("Seasonal MA") >= armamx.overdiff) {
    lsovr = true;
    x.swarn = true;
  }
  // 14. The report.
  if (prt(tc_pickmdl_umd)) {
    tblmrk(tc_pickmdl_umd, true);
    prtamd({.dsn = cmdl.mdldsn.c, .n = cmdl.dsnlen, .mape = x.R, .pv = P, .q = Q, .df = df,
            .k = x.k, .lfcst = true, .lovr = lovr, .lsovr = lsovr, .ldata = ldata, .lest = x.lest});
    tblmrk(tc_pickmdl_umd, false);
  }
  // 15. Acceptance.
  const bool pass = ldata && x.lest && x.R(4) <= x.L && P > armamx.qlim && !lovr;
  // The limit drops to the error of the accepted candidate. With a limit of 15, errors of 12, 13
  // and 12 accept the first, pass over the second and let the third replace the first, as a tie
  // goes to the later one. A probability equal to qlim does not pass.
  if (pass) {
    const bool first = !x.accepted;
    x.accepted = true;
    x.L = x.R(4);
    x.best = x.k;
    bstmdl(autom.nautmd, autom.autmdl, x.btdlpy);
    if (x.status == 2) x.status = 3;
    if (first && armamx.pickfirst) x.stop = true;
  } else if (!x.accepted && x.status == 1 && x.lest) {
    // The default missed the limits, but is saved as the fallback while nothing has been accepted.
    // A later accepted candidate overwrites it in bstcmn and moves the status to 3.
    x.status = 2;
    x.best = x.k;
    bstmdl(autom.nautmd, autom.autmdl, x.btdlpy);
  }
}

// The choice after the candidates; false when no model is chosen.
bool choose_model(amxst& x) {
  auto& kp = amxkp;
  // The loop stopped at the first accepted candidate, which is still the current model, so nothing
  // has to be loaded from bstcmn.
  if (x.stop) {
    if (x.swarn) {
      amdkey("zero", true);
      fline l;
      l.a("          tested above have a sum exceeding ").f(6, 3, armamx.overdiff).a(".");
      for (const char* t :
           {" WARNING: The seasonal MA coefficient(s) for at least one of the models", l.c_str(),
            "", "          Examine whether a differencing can be eliminated from the",
            "          regARIMA model in favor of a trend constant in the regression",
            "          spec, or whether a seasonal differencing should be replaced",
            "          by the use of fixed seasonal effects in the regression spec."})
        amdout(t);
      amdkey("zero", false);
    }
  } else {
    if (x.file) fclose(clex.inunit);
    if (x.k == 0) {
      fline l;
      l.a(" ERROR: No ARIMA models stored in ").fn(armamx.mdlfile.c, flen()).a(".");
      errrec("");
      errrec(l.c_str());
      errrec("        Check contents of file and try again.");
      abend();
    }
    if (!x.fileok) {
      fline l;
      l.a("          ").fn(armamx.mdlfile.c, flen()).a(".");
      wrnrec("");
      wrnrec(" WARNING: Unable to process at least one of the ARIMA models stored in ");
      wrnrec(l.c_str());
      wrnrec("          Check contents of this file and try again.");
    }
    // There is neither an accepted model nor a fallback. lmdlok was cleared at the start of
    // automx, so returning false is enough to report the failure.
    if (!x.accepted && x.status == 0) {
      if (x.nerr > 0) msgW();
      msgN();
      none();
      return false;
    }
    if (!x.anyok) {
      errlin("ERROR: None of the candidate models of pickmdl could be estimated, so no", true);
      errlin("       model can be chosen.");
      abend();
    }
    if (x.best == 0) {
      // Nothing was saved to fall back on.
      if (x.nerr > 0) msgW();
      msgN();
      none();
      return false;
    }
    // The records still hold the last candidate read. If that is also the best one its fit stands;
    // otherwise the saved model is loaded and estimated again.
    if (x.best != x.k) {
      bstget(autom.nautmd, autom.autmdl);
      // The best model's leap-year switch brings the series it was fitted to.
      if (x.btdlpy != cpktd.tdlpy) {
        // putser can bring back only the series as given. A best model fitted under the other
        // switch needs its series rebuilt from the values as read, which lpyser does.
        if (x.btdlpy == kp.tdlpy) {
          putser(x.trnsrs);
        } else {
          cpktd.tdlpy = x.btdlpy;
          lpyser(x.trnsrs, x.btdlpy);
        }
      }
      // Needed because bstget marks the free coefficients as not estimated. An error in this fit
      // is reported and counted, but the choice stands.
      amdrgv(x.trnsrs, x.frstry);
      amdrga(x.a, x.na, x.nefobs);
      if (cmdldt.ierr < 0 || cmdldt.ierr > 1) {
        ++x.nerr;
        prterr(x.nefobs, true);
        cmdldt.ierr = 0;
      }
    }
  }
  return true;
}

// identify=first: the chosen model with the tests of the first; false when
// no model is chosen.
bool identify_first(amxst& x) {
  // 5. identify=first: the chosen model with the tests of the first.
  if (armamx.idfirst && x.best != 1 && (x.lotl || aictst.itdaic > 0 || aictst.laices)) {
    // The regressors at this point were found with candidate 1. They are dropped, and the tests
    // are run again from the given regression for the model that was chosen.
    putreg();
    putser(x.trnsrs);
    exset();
    amdrgv(x.trnsrs, x.frstry);
    // As in fit_candidate, the model is estimated either by amdrga or within the AIC tests, and in
    // both cases before the outlier search.
    if (!anyaic()) {
      if (!amdrga(x.a, x.na, x.nefobs)) abend();
    } else {
      snapm();
      if (aicrun(x.trnsrs, x.a, x.na, x.nefobs, x.ltrend, x.idgnlv)) {
        msgN();
        none();
        x.lmdlok = false;
        return false;
      }
    }
    if (x.lotl) {
      bool laicer = false;
      candidate_outliers(x, laicer);
      if (!cmdldt.lconv) {
        msgA();
        msgN();
        none();
        x.lmdlok = false;
        return false;
      }
      amdrgv(x.trnsrs, x.frstry);
    }
  }
  return true;
}

// The default model, to remove regression effects only, or the chosen
// model reported; false when no model is chosen.
bool report_choice(amxst& x) {
  if (!x.accepted && x.status == 2) {
    // 6. The default model, to remove regression effects only.
    msgN();
    const bool effects =
        lntadj.adjtd == 1 || lntadj.adjhol == 1 || lntadj.adjsea == 1 || lntadj.adjusr == 1 ||
        (lntadj.adjao == 1 && numotl.nao > 0) ||
        (lntadj.adjls == 1 && (numotl.nls > 0 || numotl.nramp > 0)) ||
        (lntadj.adjtc == 1 && numotl.ntc > 0) || lntadj.finao || lntadj.finls || lntadj.fintc ||
        lntadj.finusr || lntadj.adjxhl;
    // The fallback is useful only if there is some regression effect to take out and a regressor
    // to estimate it with; without either, no model is chosen and lmdlok is cleared again.
    if (!effects || cmdl.nreg == 0) {
      none();
      x.lmdlok = false;
      if (x.nerr > 0) msgW();
      return false;
    }
    nofcst(x.trnsrs, x.frstry, x.ladj);
    if (prt(tc_pickmdl_pch)) {
      tblmrk(tc_pickmdl_pch, true);
      fline l;
      l.a("               A default model specified by the user, ").a(autom.autmdl.c, autom.nautmd);
      l.a(",");
      amdout(l);
      amdout("               will be used to generate regARIMA preadjustment factors");
      tblmrk(tc_pickmdl_pch, false);
    }
  } else {
    msgK(autom.autmdl.c, autom.nautmd);
  }
  return true;
}

// The backcast test, and the closing warning.
void backcast_test(amxst& x) {
  // 8. The backcast test.
  bool bok = true;
  // A fallback default does not take this test. bok starts as true so that a skipped test does not
  // raise the closing warning.
  if (fctcmn.nbcst > 0 && x.status != 2) {
    farr<double, 1, 4> B{};
    amdfct(x.trnsrs, B, fctcmn.nobsfc, fctcmn.nfcst, true, bok, true);
    if (prt(tc_pickmdl_hdr)) {
      tblmrk(tc_pickmdl_hdr, true);
      amdout("     Autoregressive Integrated Moving Average (ARIMA) extrapolation program");
      amdout("       ARIMA extrapolation model (backcast)");
      amdblk();
      tblmrk(tc_pickmdl_hdr, false);
    }
    if (prt(tc_pickmdl_umd)) {
      tblmrk(tc_pickmdl_umd, true);
      prtamd({.dsn = cmdl.mdldsn.c, .n = cmdl.dsnlen, .mape = B, .pv = dnotst, .k = x.best,
              .ldata = bok, .lest = true});
      tblmrk(tc_pickmdl_umd, false);
    }
    // An average error above the limit drops only the backcasts; the model remains chosen for
    // everything else.
    if (bok && B(4) > armamx.bcstlimit) {
      spnown::drop_backcasts();
      if (prt(tc_pickmdl_pch)) {
        tblmrk(tc_pickmdl_pch, true);
        amdblk();
        amdblk();
        amdout("               This model was not chosen for backcasting.");
        amdblk();
        tblmrk(tc_pickmdl_pch, false);
      }
    } else {
      msgK(cmdl.mdldsn.c, cmdl.dsnlen);
    }
  }
  if (x.nerr > 0 || !x.lest || !bok) msgW();
}

}  // namespace

// n must be 1 to 5. Each row holds the three nonseasonal orders, and the seasonal part is (0 1 1),
// or (0 0 0) when lsreg is true: n = 3 gives (2 1 0)(0 1 1), or (2 1 0) alone. A failure makes
// allok false, and later successes leave it so.
void setamx(i32 n, bool lsreg, bool& ok, bool& allok) {
  static const i32 ord[5][3] = {{0, 1, 1}, {0, 1, 2}, {2, 1, 0}, {0, 2, 2}, {2, 1, 2}};
  const i32* o = ord[n - 1];
  const i32 s = lsreg ? 0 : 1;
  mdlint();
  mdlset(o[0], o[1], o[2], 0, s, s, ok);
  allok = allok && ok;
  if (ok) return;
  ftext<pmdsn> dsn;
  i32 len = 0;
  mkmdsn(o[0], o[1], o[2], 0, s, s, dsn, len);
  fline l;
  l.a(" ERROR: Unable to set up ARIMA model ").a(dsn.c, len).a(" for pickmdl");
  errrec("");
  errrec(l.c_str());
  errrec("        automatic model selection procedure for the reason(s)");
  writln("given above.", cstdio.unscr, units.unerr, false);
}

// Holds one model, so each call overwrites the one before. The designation, its length and the
// leap-year switch go to the caller's variables instead of bstcmn, and every record saved here has
// to be put back in bstget.
void bstmdl(i32& len, ftext<132>& dsn, bool& tdlpy) {
  auto& b = bstcmn;
  b.bstarm = cmdldt.oprcof;
  b.bstb = cmdldt.b;
  b.bstia = cmdl.oprlag;
  b.typopr = cmdl.typopr;
  b.oprptr = cmdl.oprptr;
  b.oprspn = cmdl.oprspn;
  b.oprtpt = cmdl.oprtpt;
  b.nopr = cmdl.nopr;
  b.noprtl = cmdl.noprtl;
  b.nmodel = cmdl.nmodel;
  b.ndiff = cmdl.ndiff;
  b.nsdiff = cmdl.nsdiff;
  b.ngrp = cmdl.ngrp;
  b.ngrptl = cmdl.ngrptl;
  b.ncxy = cmdl.ncxy;
  b.nreg = cmdl.nreg;
  b.ncoltl = cmdl.ncoltl;
  b.coltpt = cmdl.coltpt;
  b.grpcol = cmdl.grpcol;
  b.grptpt = cmdl.grptpt;
  b.bstrgv = cmdl.coltyp;
  b.lsdiff = cmdl.lsdiff;
  b.bstfix = cmdl.oprfix;
  b.bstcol = cmdl.coltxt;
  b.bstgrp = cmdl.grptxt;
  b.bstopt = cmdl.oprtxt;
  dsn = cmdl.mdldsn;
  len = cmdl.dsnlen;
  tdlpy = cpktd.tdlpy;
}

// Brings back the structure of the saved model but not a finished fit: the caller has to build the
// regression matrix and estimate again. The leap-year switch and the series are also the caller's
// task, see choose_model.
void bstget(i32 len, const ftext<132>& dsn) {
  const auto& b = bstcmn;
  cmdldt.oprcof = b.bstarm;
  cmdldt.b = b.bstb;
  cmdl.oprlag = b.bstia;
  cmdl.typopr = b.typopr;
  cmdl.oprptr = b.oprptr;
  cmdl.oprspn = b.oprspn;
  cmdl.oprtpt = b.oprtpt;
  cmdl.nopr = b.nopr;
  cmdl.noprtl = b.noprtl;
  cmdl.nmodel = b.nmodel;
  cmdl.ndiff = b.ndiff;
  cmdl.nsdiff = b.nsdiff;
  cmdl.ngrp = b.ngrp;
  cmdl.ngrptl = b.ngrptl;
  cmdl.ncxy = b.ncxy;
  cmdl.nreg = b.nreg;
  cmdl.ncoltl = b.ncoltl;
  cmdl.coltpt = b.coltpt;
  cmdl.grpcol = b.grpcol;
  cmdl.grptpt = b.grptpt;
  cmdl.coltyp = b.bstrgv;
  cmdl.lsdiff = b.lsdiff;
  cmdl.oprfix = b.bstfix;
  cmdl.coltxt = b.bstcol;
  cmdl.grptxt = b.bstgrp;
  cmdl.oprtxt = b.bstopt;
  cmdl.mdldsn = dsn;
  cmdl.dsnlen = len;
  // The regression estimates and the coefficients that are not fixed are set to dnotst, so the
  // next fit does not start from the old values; fixed coefficients keep theirs.
  for (i32 k = 1; k <= cmdl.nreg; ++k) cmdldt.b(k) = dnotst;
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k)
    if (!cmdl.oprfix(k)) cmdldt.oprcof(k) = dnotst;
  // The highest lags of the differencing, AR and MA factors are not kept in bstcmn, so they are
  // worked out again from the operators just restored.
  maxlag(cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(OPDIFF - 1),
         cmdl.typopr(OPDIFF) - 1, cmdl.dford);
  maxlag(cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(OPAR - 1), cmdl.typopr(OPAR) - 1,
         cmdl.arord);
  maxlag(cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(OPMA - 1), cmdl.typopr(OPMA) - 1,
         cmdl.maord);
  exset();
}

// Serves both directions: with lfcst the forecast error, the Ljung-Box test and the coefficients
// are shown, without it only the backcast error is held against its limit. It just reports; the
// decision is made in test_candidate and backcast_test.
void prtamd(const amdcnd& c) {
  const char* dsn = c.dsn;
  const i32 n = c.n, df = c.df, k = c.k;
  const farr<double, 1, 4>& mape = c.mape;
  const double pv = c.pv, q = c.q;
  const bool lfcst = c.lfcst, lovr = c.lovr, lsovr = c.lsovr, ldata = c.ldata, lest = c.lest;
  const i32 u = units.unout;
  if (!rote.lcmpct) ublank(u);
  ublank(u);
  fline l;
  l.a(" Model ").i(3, k).a(": ").a(dsn, n);
  uput(u, l);
  if (cmdl.ngrp > 0)
    desreg("Regression Model", cmdl.ngrp, lstwin(cmdl.grptxt), cmdl.grptpt.view(), cmdl.ngrptl);
  if (fxreg.fxngtl > 0)
    desreg("Regression Model (fixed)", fxreg.fxngtl, lstwin(fxreg.fxgtxt), fxreg.fxcpt.view(),
           fxreg.fxngrp);
  // Without an estimation there are no errors or coefficients to show, so the report ends after
  // the model description.
  if (!lest) {
    uput(u, "  Estimation error in computing average backcast error for this model.");
    return;
  }
  if (ldata) prafce(u, mape, armamx.outofsample, lfcst);
  auto rejhdr = [&]() {
    if (!rote.lcmpct) ublank(u);
    ublank(u);
    fline h;
    h.a(" MODEL ").i(3, k).a(" REJECTED: ");
    uput(u, h);
  };
  const bool na = std::fabs(pv - dnotst) < 3.834e-20;
  if (!lfcst) {
    if (mape(4) > armamx.bcstlimit) {
      rejhdr();
      l.clear().a("   Average backcast error > ").f(6, 2, armamx.bcstlimit).a("%");
      uput(u, l);
    }
  } else {
    if (!na) {
      l.clear().a("  Chi Square Probability:   ");
      // With two decimals a value such as 0.003 would appear as 0.00, so small probabilities are
      // printed with an exponent.
      if (pv <= 0.005) l.e(15, 10, pv);
      else l.f(6, 2, pv);
      l.a(" %  (Q = ").f(12, 4, q).a(", ").i(4, df).a(" DF)");
      uput(u, l);
      ublank(u);
    }
    setpt(u, OPAR, "Nonseasonal AR");
    setpt(u, OPMA, "Nonseasonal MA");
    setpt(u, OPAR, "Seasonal AR");
    setpt(u, OPMA, "Seasonal MA");
    // the candidate is rejected on the same conditions as automx decides:
    // a probability at qlim rejects it there, and is reported here
    const bool lbfail = !na && pv <= armamx.qlim;
    // The error is held against the user's fcstlimit, not the lowered limit in amxst, so a
    // candidate that is merely worse than the best so far is not shown as rejected.
    if (!ldata || mape(4) > armamx.fcstlimit || lbfail || na || lovr) {
      rejhdr();
      if (!ldata) {
        uput(u, "  Insufficient data to compute the average forecast error for this model.");
      } else if (mape(4) > armamx.fcstlimit) {
        l.clear().a("  Average forecast error > ").f(6, 2, armamx.fcstlimit).a("%");
        uput(u, l);
      }
      if (lbfail) {
        l.clear().a("  Ljung-Box Q chi-square probability  < ");
        if (armamx.qlim <= 0.005) l.e(15, 10, armamx.qlim);
        else l.f(6, 2, armamx.qlim);
        l.a(" %");
        uput(u, l);
      }
      if (na)
        uput(u, "  Insufficient data to compute the Ljung-Box chi-square probability for this "
                "model.");
      if (lovr) uput(u, "  Evidence of nonseasonal overdifferencing.");
    }
  }
  if (lsovr) uput(u, "  WARNING: Evidence of seasonal overdifferencing (see message below).");
}

// The step functions return false when no model is chosen, and the rest is then skipped. Their
// order matters: identify_first refits the model that choose_model has loaded, and backcast_test
// uses that final fit.
void automx(amxreq& rq) {
  amxst x{.trnsrs = rq.trnsrs, .frstry = rq.frstry, .nefobs = rq.nefobs, .a = rq.a,
          .na = rq.na, .lmdlok = rq.lmdlok, .status = rq.status, .ladj = rq.ladj,
          .lotl = rq.lotl, .ltrend = rq.ltrend, .lfcerr = rq.lfcerr, .idgnlv = rq.idgnlv};
  rq.lmdlok = false;
  prepare_candidates(x);
  print_heading(x);
  // The candidates.
  x.btdlpy = cpktd.tdlpy;
  // A step answers on to go further with the same candidate, next to take another, stop to leave
  // the loop for the choice, and ret to end automx with lmdlok still false.
  while (!x.stop) {
    nx n = next_candidate(x);
    if (n == nx::on) n = fit_candidate(x);
    if (n == nx::stop) break;
    if (n == nx::ret) return;
    if (n == nx::next) continue;
    test_candidate(x);
  }
  if (!choose_model(x)) return;
  if (!identify_first(x)) return;
  // Set before the report because report_choice may clear it again when the fallback default has
  // no effect to remove.
  rq.lmdlok = true;
  if (!report_choice(x)) return;
  backcast_test(x);
}

}  // namespace tvka
