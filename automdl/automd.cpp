#include "automdl/automd.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "automdl/aictst.h"
#include "automdl/amdchk.h"
#include "automdl/amdfct.h"
#include "automdl/amdid.h"
#include "automdl/amdutl.h"
#include "automdl/hrest.h"
#include "automdl/iddiff.h"
#include "automdl/otlr.h"
#include "io/log.h"
#include "mdlout/acf.h"
#include "mdlout/prtmdl.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/prterr.h"
#include "regarima/rgarma.h"
#include "regarima/usrfix.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

// The save area of bkdfmd: the reference model's regression part and ARIMA
// bookkeeping (written by bkdfmd(true) before bkdfmd(false) reads it).
struct bkdsav_t {
  i32 adjtyp = 0, ngrp = 0, ngrptl = 0, ncxy = 0, nreg = 0, ncoltl = 0;
  ftext<pcoltx> coltxt = ftext<pcoltx>::blanks();
  ftext<pgrptx> grptxt = ftext<pgrptx>::blanks();
  farr<i32, 0, ncolmx> coltpt{};
  farr<i32, 0, pgrp> grpcol{}, grptpt{};
  farr<i32, 1, ncolmx> coltyp{};
  farr<double, 1, parima> oprcof{};
  farr<double, 1, ncolmx> b{};
  farr<bool, 1, parima> oprfix{};
  i32 nrxy = 0, nusr = 0, regfxs = 0;
  farr<bool, 1, ncolmx> colfix{};
  bool tdlpy = false;
  lntadj_t lntadj{};
  bool tdon = false, ltstao = false, ltstls = false, ltsttc = false;
  bool lexma = false, lexar = false;
  i32 nlost = 0, mnlen = 0, dford = 0, arord = 0, maord = 0;
  double var = 0.0;
  farr<double, 1, pxpx> xpxchl{};
  farr<double, 1, pmapk> gpgmat{};
  acvarr armacv{};
  i32 acvn = 0;  // the columns of armacv that may differ from zero
  double lndetcov = 0.0;
};
bkdsav_t bkdsav;

// Six orders.
struct ord6 {
  i32 p = 0, d = 0, q = 0, bp = 0, bd = 0, bq = 0;
  bool operator==(const ord6& o) const {
    return p == o.p && d == o.d && q == o.q && bp == o.bp && bd == o.bd && bq == o.bq;
  }
};

// The state of one call of automd, shared with pass2 and tstmd1.
struct amdst {
  fvec<double> y;      // the transformed series
  i32* frstry;
  i32* nefobs;
  fvec<double> a;
  i32* na;
  bool ladj = false, ltrend = false;
  bool* lfcerr = nullptr;
  i32 idgnlv = 0;
  ord6 cur, ref;
  bool lmu = false, lmuref = false, lsame = false;
  i32 usrmu = 0;       // group index of the user's constant
  bool lotl = false, lspotl = false;
  i32 natref = 0;
  mdlres c, r;         // current and reference diagnostics
  double ratio = 1.0;
  i32 ipass = 0, icount = 0, verdict = 0, limsw = 0;
  farr<double, 1, parmrw> a0{};
  i32 na0 = 0;
  farr<double, 1, padmx> adj0{};
  farr<double, 1, nobsmx> trns0{};
  farr<double, 1, 3> cvl0 = farr<double, 1, 3>::of(dnotst);
  farr<double, 1, 3> cvlold = farr<double, 1, 3>::of(dnotst);
  farr<double, 1, 2> tair{};
  i32 eswref = 0;
  bool tdlref = false;
  i32 svlcd = 0;       // the log statistic of the differencing tests
  bool lnoprt = false; // the main output is off
  i32 nreg0 = 0;       // the regressors at the start of the pass
};

// The work arrays of automd (scratch).
struct amdwk2_t {
  amdst st{};
  farr<double, 1, parima> ta{};
};
amdwk2_t amdwk2;

bool haskind(i32 k) {
  return k == 1 ? armalg.ltstao : (k == 2 ? armalg.ltstls : armalg.ltsttc);
}

// A text shown by a table: a blank, then the text (the layout the report
// gives every text whose layout it does not spell out).
void say(const char* text) {
  fline l;
  l.a(" ").a(text);
  amdout(l);
}

void prtmod(const ord6& o) {
  fline l;
  amdmdl(l, o.p, o.d, o.q, o.bp, o.bd, o.bq);
  amdout(l);
}

void setdsn(const ord6& o) {
  mkmdsn(o.p, o.d, o.q, o.bp, o.bd, o.bq, autom.autmdl, autom.nautmd);
}

ord6 curord() {
  const amdord o = cnvmdl();
  return ord6{o.p, o.d, o.q, o.bp, o.bd, o.bq};
}

void setup(const ord6& o, bool& ok) {
  mdlint();
  mdlset(o.p, o.d, o.q, o.bp, o.bd, o.bq, ok);
}

void setup(const ord6& o) {
  bool ok = false;
  setup(o, ok);
}

bool hasmu() { return amdgrp("Constant", false) > 0; }

void rstrm() {
  bool t = true, f1 = false, f2 = false;
  restor(t, f1, f2);
}

// The requested AIC tests, in order, while none fails; true when one
// reported an estimation error (its three ERROR lines and prterr's report
// written).
bool aictests(amdst& s) {
  const bool ltd = aictst.itdaic > 0, leas = aictst.laices,
             lusr = aictst.laicus && usrreg.nusr > 0;
  bool laicer = false;
  const bool litr = false;
  const aicreq q{.trnsrs = s.y, .a = s.a, .nefobs = s.nefobs, .na = s.na, .laicer = &laicer,
                 .litr = litr, .atscd = tc_regression_ats, .lkfcd = tc_estimate_lkf,
                 .svlcd = sk_regression_ats, .idgnlv = s.idgnlv};
  if (ltd) {
    i32 nchg = 0;
    tdaic(q, nchg, s.ltrend);
  }
  if (!laicer && leas) easaic(q);
  if (!laicer && lusr) usraic(q);
  if (laicer) aicfrp(*s.nefobs, 't');
  return laicer;
}

void chk(amdst& s) { amdchk(s.a, *s.na, *s.nefobs); }

void outlsrch(amdst& s) {
  if (prt(tc_automdl_aoh) && !hiddn.lhiddn)
    prothd(armain.bgotl, armain.endotl, armalg.ltstao, armalg.ltstls, armalg.ltsttc,
           armalg.laddon, armadp.otlcv);
  if (prt(tc_automdl_aoi) && !hiddn.lhiddn) {
    i32 lsr = 0;
    prtmdl({.lestim = armalg.lestim, .prtcod = tc_estimate_est, .lcovok = cmdl.lcovok,
            .rcmprt = tc_estimate_rcm, .chicod = tc_estimate_est, .varcod = tc_estimate_est,
            .itrcod = tc_estimate_itr},
           lsr);
  }
  amidot(s.y, *s.frstry, *s.nefobs, s.a, *s.na, s.ltrend, *s.lfcerr);
}

void diag(amdst& s, mdlres& m) { m = mdlchk(s.a, *s.na, *s.nefobs); }

// The prior adjustment and the series of the reference model back, when
// its leap-year switch differs from the current one.
void refser(amdst& s) {
  if (s.tdlref == cpktd.tdlpy) return;
  for (i32 k = 1; k <= padmx; ++k) adjcmn.adjfac(k) = s.adj0(k);
  for (i32 k = 1; k <= cmdldt.nspobs; ++k) s.y(k) = s.trns0(k);
  copy_prior_factors(adjcmn.nadj < padmx ? adjcmn.nadj : padmx);
  if (lpylog()) {
    if (s.tdlref) {
      if (pradj.prsta == 0) pradj.prsta = 1;
      pradj.lprior = true;
    } else if (priusr.ntmp == 0 && priusr.nprm == 0) {
      pradj.prsta = 0;
      pradj.lprior = false;
    }
  }
}

// The regression part of the reference model back (bkdfmd).  The save area
// holds the model of the start of the pass, which after the first pass need
// not have the reference orders just set; its ARIMA bookkeeping then would
// not describe the operators (a forecast of a (0 1 1)(0 1 1) model with the
// differencing order of (0 0 1)(0 1 1) ran before its series), so the
// orders, starting values and fixed flags of the operators set stay.
void bkdref() {
  struct opset {
    i32 dford, arord, maord, nlost, mnlen;
    farr<double, 1, parima> cof;
    farr<bool, 1, parima> fix;
  };
  static opset o;
  o = {cmdl.dford, cmdl.arord, cmdl.maord, cmdl.nlost, cmdl.mnlen, cmdldt.oprcof, cmdl.oprfix};
  bkdfmd(false);
  if (cmdl.dford == o.dford && cmdl.arord == o.arord && cmdl.maord == o.maord) return;
  cmdl.dford = o.dford;
  cmdl.arord = o.arord;
  cmdl.maord = o.maord;
  cmdl.nlost = o.nlost;
  cmdl.mnlen = o.mnlen;
  cmdldt.oprcof = o.cof;
  cmdl.oprfix = o.fix;
}

// The estimation of pass2 and its fallback, with armamd.lautom as the
// failure switch.
bool fit2(amdst& s) {
  if (!rgarma(armalg.lestim, armain.mxiter, armain.mxnlit, false, s.a, *s.na, *s.nefobs,
              armamd.lautom))
    armamd.lautom = false;
  return armamd.lautom;
}

// Whether the reference model replaces the current one: its Ljung-Box
// confidence and its root mean square error are better by the margins.
bool p2repl(const amdst& s) {
  const mdlres& c = s.c;
  const mdlres& r = s.r;
  const double L = c.conf, R = c.rmse, L0 = r.conf, R0 = r.rmse;
  const double ps = armamd.percentrse;
  const amdord o = cnvmdl();
  const double c1 = o.narma > 0 ? cmdldt.oprcof(o.d + o.bd + 1) : 0.0;
  const ord6& k = s.cur;
  return (L < 0.95 && L0 < 0.75 && R > R0) || (s.ipass == 1 && L >= 0.95 && L0 < 0.95) ||
         (L < 0.95 && L0 < 0.75 && L > L0 && ps * R > R0) ||
         (L >= 0.95 && L0 < 0.95 && s.ratio * R > R0) ||
         (k.d == 0 && k.bd == 1 && k.p == 1 && k.bp == 0 && k.q <= 1 && k.bq == 1 &&
          c1 >= 0.82) ||
         (k.d == 1 && k.bd == 0 && k.p == 0 && k.bp == 1 && k.q == 1 && k.bq <= 1 &&
          c1 >= 0.65);
}

// The reference model back as the current one: set up, fitted, reported.
void p2back(amdst& s) {
  setup(s.ref);
  refser(s);
  bkdref();
  amdrgv(s.y, *s.frstry);
  fit2(s);
  prterr(*s.nefobs, true);
  if (prt(tc_automdl_ach)) {
    tblmrk(tc_automdl_ach, true);
    fline l;
    l.a("   Model changed to ");
    amdmdl(l, s.ref.p, s.ref.d, s.ref.q, s.ref.bp, s.ref.bd, s.ref.bq);
    if (s.lmuref != s.lmu) l.a(s.lmuref ? " with constant term" : " without constant term");
    amdout(l);
    tblmrk(tc_automdl_ach, false);
  }
  aictst.eswbst = s.eswref;
  s.lsame = true;
  s.c = s.r;
  s.cur = s.ref;
  s.lmu = s.lmuref;
  setdsn(s.cur);
  *s.na = s.na0;
  for (i32 j = 1; j <= s.na0; ++j) s.a(j) = s.a0(j);
}

// The Ljung-Box confidence of the current model over the acceptance limit
// of this pass; false when the model is accepted.
bool p2lbq(amdst& s) {
  const mdlres& c = s.c;
  armamd.ljungboxlimit += s.ipass == 1 ? 0.025 : 0.015;
  if (c.conf <= armamd.ljungboxlimit) return false;
  if (prt(tc_automdl_alb)) {
    tblmrk(tc_automdl_alb, true);
    amdblk();
    fline l;
    l.a("  Confidence coefficient for Ljung-Box Q at lag ").i(3, c.lag).a(" = ");
    l.f(10, 4, c.conf).a(",");
    amdout(l);
    l.clear().a("  which is greater than the acceptance limit, ").f(10, 4, armamd.ljungboxlimit);
    l.a(".");
    amdout(l);
    tblmrk(tc_automdl_alb, false);
  }
  return true;
}

// The critical values of the outlier search lowered, once, for the next pass.
void p2lcv(amdst& s) {
  if (!(s.ipass == 1 && !armamd.noautooutlier)) return;
  bool above = false;
  for (i32 k = 1; k <= 3; ++k)
    if (haskind(k) && armadp.otlcv(k) > 2.8) above = true;
  if (!above) return;
  if (prt(tc_automdl_alb)) {
    amdblk();
    amdout("  Automatic outlier identification will be redone.");
    amdblk();
  }
  static const char* nm[] = {"AO", "LS", "TC"};
  for (i32 k = 1; k <= 3; ++k) {
    if (!haskind(k)) continue;
    s.cvl0(k) = armadp.otlcv(k);
    double v = armadp.otlcv(k) - armamd.reducecv * armadp.otlcv(k);
    if (v < 2.8) v = 2.8;
    const bool chg = v != armadp.otlcv(k);
    armadp.otlcv(k) = v;
    if (chg && prt(tc_automdl_alb)) {
      fline l;
      l.a("    Critical Value for ").a(nm[k - 1]).a(" outlier id changed to:").a(" ");
      l.f(12, 3, v);
      amdout(l);
    }
  }
}

// The fallback model (3 d 1)(P D 1), its order p lowered until its fit
// converges; returns the verdict.
i32 p2fbk(amdst& s) {
  ord6 f = s.cur;
  f.p = 3;
  if (f.bd > 0) f.bp = 0;
  f.q = armamd.mixed ? 1 : 0;
  if (cmdl.sp > 1) f.bq = 1;
  setdsn(f);
  if (prt(tc_automdl_alb)) {
    tblmrk(tc_automdl_alb, true);
    amdblk();
    fline l;
    l.a("   Model changed to ").a(autom.autmdl.c, autom.nautmd);
    l.a(" due to unacceptable Ljung-Box Q statistics");
    amdout(l);
    amdout("  for previously identified models.");
    tblmrk(tc_automdl_alb, false);
  }
  bool lowered = false;
  for (;;) {
    setup(f);
    amdrgv(s.y, *s.frstry);
    fit2(s);
    if (cmdldt.lconv) {
      prterr(*s.nefobs, true);
      break;
    }
    if (f.p == 0) {
      amdncv("zero");
      abend();
    }
    --f.p;
    lowered = true;
  }
  if (lowered) {
    if (cmdl.natotl > 0) {
      clrotl();
      amdrgv(s.y, *s.frstry);
    }
    setdsn(f);
    if (prt(tc_automdl_alb)) {
      tblmrk(tc_automdl_alb, true);
      amdblk();
      fline l;
      l.a("   Model changed to ").a(autom.autmdl.c, autom.nautmd).a(" due to estimation errors.");
      amdout(l);
      tblmrk(tc_automdl_alb, false);
    }
  }
  s.cur = f;
  if (armamd.noautooutlier) {
    s.ipass = 3;
  } else {
    for (i32 k = 1; k <= 3; ++k)
      if (haskind(k)) armadp.otlcv(k) = s.cvl0(k);
  }
  return 2;
}

// pass2: the identified model against the reference model (an outlier
// search runs).  Returns the verdict: 0 accept, 1 from E1, 2 from E3, 3
// from E2.
i32 pass2(amdst& s) {
  const bool samemdl = s.cur == s.ref && s.lmu == s.lmuref;
  if (!(cmdl.natotl < s.natref || samemdl) && p2repl(s)) p2back(s);
  // The reference takes the current values.
  s.r.conf = s.c.conf;
  s.r.rmse = s.c.rmse;
  s.natref = cmdl.natotl;
  if (!p2lbq(s)) return 0;
  p2lcv(s);
  // The next pass, from the current model.
  ++s.icount;
  s.ref = s.cur;
  s.lmuref = s.lmu;
  ++s.ipass;
  if (!(s.ipass > 2 || armamd.noautooutlier)) {
    if (s.lsame) {
      s.lsame = false;
      return 2;
    }
    return (armamd.lidiff && armamd.lautom) ? 1 : 3;
  }
  return p2fbk(s);
}

// tstmd1: the identified model against the default model when no outlier
// search runs, after dropping one insignificant ARMA coefficient.
void tstmd1(amdst& s) {
  const ord6 o = curord();
  const bool dflt = o.d == 1 && o.q == 1 && o.p == 0 &&
                    (cmdl.sp == 1 || (o.bd == 1 && o.bq == 1 && o.bp == 0));
  if (dflt) return;
  if (!(std::fabs(s.tair(1)) >= 1.96 || (cmdl.sp > 1 && std::fabs(s.tair(2)) >= 1.96))) return;
  ord6 w = o;
  bool second = false;
  for (;;) {
    amdrga(s.a, *s.na, *s.nefobs);
    if (second) snapm();
    const amdord ao = cnvmdl();
    armats(amdwk2.ta.view());
    // the count of trailing insignificant coefficients of each polynomial
    const i32 n[4] = {ao.p, ao.bp, ao.q, ao.bq};
    const i32 base[4] = {0, ao.p, ao.nar, ao.nar + ao.q};
    i32 cnt[4] = {0, 0, 0, 0};
    bool adv = true;
    while (adv) {
      adv = false;
      for (i32 k = 0; k < 4; ++k) {
        if (cnt[k] < 0 || cnt[k] >= n[k]) continue;
        const i32 j = base[k] + n[k] - cnt[k];
        if (std::fabs(amdwk2.ta(j)) < 1.8) {
          ++cnt[k];
          adv = true;
        } else {
          cnt[k] = -cnt[k] - 1;  // stopped: keep the count, mark it done
        }
      }
    }
    i32 tot = 0, which = -1;
    for (i32 k = 0; k < 4; ++k) {
      const i32 v = cnt[k] < 0 ? -cnt[k] - 1 : cnt[k];
      tot += v;
      if (v > 0) which = k;
    }
    if (tot == 1 && ao.narma >= 1 && !second) {
      i32* ord[4] = {&w.p, &w.bp, &w.q, &w.bq};
      --*ord[which];
      bool ok = false;
      setup(w, ok);
      if (!ok) return;
      second = true;
      continue;
    }
    break;
  }
  if (second) {
    if (prt(tc_automdl_ach)) {
      tblmrk(tc_automdl_ach, true);
      say("  Due to insignifcant ARMA coefficients, model changed to");
      prtmod(w);
      tblmrk(tc_automdl_ach, false);
    }
    setdsn(w);
    s.cur = w;
  }
  diag(s, s.c);
  const double L = s.c.conf, R = s.c.rmse, L0 = s.r.conf, R0 = s.r.rmse;
  const amdord ao = cnvmdl();
  const double c2 = ao.narma >= 2 ? cmdldt.oprcof(ao.d + ao.bd + 2) : 0.0;
  const ord6& k = s.cur;
  const bool repl = (L < 0.95 && L0 < 0.75 && (R > R0 || (L > L0 && 1.025 * R > R0))) ||
                    (L >= 0.95 && L0 < 0.95 && R > R0) ||
                    (k.d == 0 && k.bd == 1 && k.p == 1 && k.bp == 0 && k.q <= 1 && k.bq == 1 &&
                     c2 >= 0.82) ||
                    (k.d == 1 && k.bd == 0 && k.p == 0 && k.bp == 1 && k.q == 1 && k.bq <= 1 &&
                     c2 >= 0.65);
  if (repl) {
    ord6 d{0, 1, 1, 0, cmdl.sp == 1 ? 0 : 1, cmdl.sp == 1 ? 0 : 1};
    s.cur = d;
    bool ok = false;
    setup(d, ok);
    if (!ok) return;
    refser(s);
    aictst.eswbst = s.eswref;
    bkdref();
    amdrgv(s.y, *s.frstry);
    if (prt(tc_automdl_ach)) {
      tblmrk(tc_automdl_ach, true);
      say("  Model changed to default model");
      prtmod(d);
      tblmrk(tc_automdl_ach, false);
    }
    setdsn(d);
    // The run's snapshot now holds the default model, so that the AIC
    // tests that follow put back this model and not the one it replaced
    // (a snapshot keeps the orders and coefficients, not the operators).
    snapm();
  }
  if (s.lmu || s.r.tmean <= 1.96) return;
  if (prt(tc_automdl_ach)) say("  Mean is signficant.");
  if (armamd.checkmu) {
    s.lmu = true;
    adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
    amdrgv(s.y, *s.frstry);
    amdrga(s.a, *s.na, *s.nefobs);
    prterr(*s.nefobs, true);
  } else {
    const char* const msg[] = {
        " WARNING: A significant mean term will not be added to the model since",
        "          the automdl argument checkmu was set to no in the input",
        "          specification file."};
    if (prt(tc_automdl_ach))
      for (const char* t : msg) amdout(t);
    for (const char* t : msg) errfil(t);
  }
  snapm();
}

const char* yn(bool v) { return v ? "yes" : "no"; }

void key2(const char* key, i32 a, i32 b) {
  fline l;
  l.i(5, a).i(5, b);
  dgnkey(key, l.c_str());
}

// The steps of the identification passes.
enum class go { e1, e2, e3, e4, e5, f, h };

// The heading and the option echo.
void amdhdr(const amdst& s) {
  const i32 sp = cmdl.sp;
  const i32 idgnlv = s.idgnlv;
  if (prt(tc_automdl_hdr)) {
    tblmrk(tc_automdl_hdr, true);
    if (rote.lpage && rote.npage > 0) uput(units.unout, &rote.cff, 1);
    const i32 w = rote.lwide ? 132 : 80;
    auto centre = [w](const char* t) {
      fline l;
      const i32 n = static_cast<i32>(std::strlen(t));
      l.x(n < w ? (w - n) / 2 : 0).a(t);
      amdout(l);
    };
    amdblk();
    centre("Automatic ARIMA Model Selection");
    amdblk();
    centre("Procedure based closely on the TRAMO method of Gomez and Maravall (2000)");
    centre("\"Automatic Modeling Methods for Univariate Series\",");
    centre("A Course in Time Series (Edited by D. Pena, G. C. Tiao, R. S. Tsay),");
    centre("New York : J. Wiley and Sons");
    amdblk();
    fline l;
    l.a("     Maximum order for regular ARMA parameters : ").i(3, armamd.maxorder(1));
    amdout(l);
    if (sp > 1) {
      l.clear().a("     Maximum order for seasonal ARMA parameters : ").i(3, armamd.maxorder(2));
      amdout(l);
    }
    if (armamd.lidiff) {
      l.clear().a("     Maximum order for regular differencing : ").i(3, armamd.maxdiff(1));
      amdout(l);
      if (sp > 1) {
        l.clear().a("     Maximum order for seasonal differencing : ").i(3, armamd.maxdiff(2));
        amdout(l);
      }
    } else {
      l.clear().a("     Regular differencing set to ").i(3, armamd.maxdiff(1));
      amdout(l);
      if (sp > 1) {
        l.clear().a("     Seasonal differencing set to ").i(3, armamd.maxdiff(2));
        amdout(l);
      }
    }
    if (armamd.acceptdefault)
      amdout("     Default model will be accepted if residuals pass Ljung-Box test");
    tblmrk(tc_automdl_hdr, false);
  }
  if (idgnlv > 0) {
    key2("maxorder", armamd.maxorder(1), armamd.maxorder(2));
    key2(armamd.lidiff ? "maxdiff" : "diff", armamd.maxdiff(1), sp < 2 ? 0 : armamd.maxdiff(2));
    dgnkey("acceptdefault", yn(armamd.acceptdefault));
    dgnkey("checkmu", yn(armamd.checkmu));
    dgnkey("balanced", yn(armamd.balanced));
    dgnkey("mixed", yn(armamd.mixed));
    dgnkey("exactdiff", armamd.exactdiff == 0 ? "no" : (armamd.exactdiff == 1 ? "yes" : "first"));
  }
  if (ctbllg.savtab(tc_outlier_oit) || ctbllg.savtab(tc_outlier_fts)) {
    writln("NOTE: Tables associated with the outlier spec cannot be saved during", scrwrn(),
           units.unerr, true);
    writln("      automatic model selection.", scrwrn(), units.unerr, false);
  }
}

// The outlier switch; true when a dummy AO search was set, which the
// caller undoes on every way out of the procedure.
bool amdotl(amdst& s) {
  s.cvlold.fill(dnotst);
  bool dummy = false;
  if (s.lotl) {
    for (i32 k = 1; k <= 3; ++k)
      if (haskind(k)) s.cvlold(k) = armadp.otlcv(k);
    armamd.noautooutlier = false;
  } else if (armamd.noautooutlier) {
    dummy = true;
    armadp.otlcv(1) = 1000001.0;
    armalg.ltstao = true;
    s.lotl = true;
    for (i32 c : {tc_automdl_aoh, tc_automdl_aoi, tc_automdl_aot}) {
      ctbllg.prttab(c) = false;
      ctbllg.savtab(c) = false;
    }
  }
  return dummy;
}

// The default model: set up, tested, searched for outliers and checked.
ord6 amddfl(amdst& s) {
  const i32 sp = cmdl.sp;
  i32& frstry = *s.frstry;
  i32& nefobs = *s.nefobs;
  const fvec<double> a = s.a;
  i32& na = *s.na;
  s.ratio = s.ladj ? armamd.percentrse : 1.0;
  s.usrmu = amdgrp("Constant", false);
  s.lmu = s.usrmu > 0;
  const ord6 dflt{0, 1, 1, 0, (cmdl.lsreg || sp == 1) ? 0 : 1, (cmdl.lsreg || sp == 1) ? 0 : 1};
  s.ref = dflt;
  s.cur = dflt;
  {
    bool ok = false;
    setup(dflt, ok);
  }
  amdrgv(s.y, frstry);
  snapm();
  if (anyaic() && aictests(s) && !cmdldt.lconv) abend();
  if (armamd.checkmu) {
    chkmu(s.y, frstry, a, na, nefobs, 0, prt(tc_automdl_adt));
    s.lmu = hasmu();
  }
  chk(s);
  if (s.lotl) {
    outlsrch(s);
    s.natref = cmdl.natotl;
    for (i32 k = 1; k <= 3; ++k)
      if (haskind(k)) s.cvl0(k) = armadp.otlcv(k);
    i32 nrm = 0;
    pass0(s.y, frstry, nrm, 0, prt(tc_automdl_adt));
    s.lmu = hasmu();
  }
  chk(s);
  diag(s, s.r);
  if (!s.lotl) {
    const i32 nt = armats(amdwk2.ta.view());
    for (i32 k = 1; k <= 2 && k <= nt; ++k) s.tair(k) = amdwk2.ta(k);
  }
  return dflt;
}

// The acceptance of the default model: the first step of the passes.
go amdacc(amdst& s, const ord6& dflt) {
  const fvec<double> a = s.a;
  i32& na = *s.na;
  go at = go::e1;
  if (armamd.acceptdefault && s.r.conf < armamd.ljungboxlimit) {
    setdsn(dflt);
    at = go::h;
  } else {
    s.ipass = 1;
    s.limsw = 1;
    s.lmuref = s.lmu;
    s.na0 = na;
    for (i32 k = 1; k <= na && k <= parmrw; ++k) s.a0(k) = a(k);
    s.adj0 = adjcmn.adjfac;
    for (i32 k = 1; k <= cmdldt.nspobs; ++k) s.trns0(k) = s.y(k);
    s.eswref = aictst.eswbst;
    s.tdlref = cpktd.tdlpy;
  }
  return at;
}

// The start of a pass: the differencing orders.
go amde1(amdst& s) {
  const i32 sp = cmdl.sp;
  i32& frstry = *s.frstry;
  i32& nefobs = *s.nefobs;
  const fvec<double> a = s.a;
  i32& na = *s.na;
  const i32 svlcd = s.svlcd;
  snapm();
  bkdfmd(true);
  if (s.ipass > 1 && cmdl.natotl == 0) {
    return go::e3;
  }
  s.nreg0 = cmdl.nreg;
  if (cmdl.nreg > 0 && cmdl.regfxs >= 2) {
    rmfix(s.y, 0, armaxy.nrxy, 1);
    amdrgv(s.y, frstry);
  }
  if (!armamd.lidiff) {
    s.cur.d = armamd.maxdiff(1);
    s.cur.bd = sp > 1 ? armamd.maxdiff(2) : 0;
    setup(ord6{0, s.cur.d, 0, 0, s.cur.bd, 0});
  } else {
    i32 d = armamd.maxdiff(1), bd = sp > 1 ? armamd.maxdiff(2) : 0;
    iddiff(d, bd, s.y, nefobs, frstry, a, na, s.usrmu, s.lmu, svlcd);
    s.cur.d = d;
    s.cur.bd = bd;
  }
  return go::e2;
}

// The ARMA orders, the regressors back and the AIC tests.
go amde2(amdst& s) {
  const i32 sp = cmdl.sp;
  i32& frstry = *s.frstry;
  i32& nefobs = *s.nefobs;
  const fvec<double> a = s.a;
  i32& na = *s.na;
  bool ok = false;
  const bool run = s.ipass == 1 || s.lspotl;
  if (s.ipass != 1 && s.lspotl && cmdl.nreg > 0 && cmdl.regfxs >= 2) {
    rmfix(s.y, 0, armaxy.nrxy, 1);
    amdrgv(s.y, frstry);
  }
  if (run) {
    amdid({.p = &s.cur.p, .d = s.cur.d, .q = &s.cur.q, .bp = &s.cur.bp, .bd = s.cur.bd,
           .bq = &s.cur.bq, .trnsrs = s.y, .frstry = &frstry, .a = a, .na = &na,
           .nefobs = &nefobs, .lmean = s.lmu, .ok = &ok});
    if (s.ipass == 1) {
      const bool same = sp == 1 ? (s.cur.p == s.ref.p && s.cur.d == s.ref.d &&
                                   s.cur.q == s.ref.q)
                                : s.cur == s.ref;
      s.lsame = same && s.lmu == s.lmuref;
    }
  }
  bool redo = false;
  bool toe4 = false;
  if (s.nreg0 > 0) {
    if (cmdl.regfxs >= 2) addfix(s.y, 0, 0, 1);
    if (!s.lmu) {
      const i32 g = amdgrp("Constant", false);
      if (g > 0) dlrgef(cmdl.grpcol(g - 1), armaxy.nrxy, 1);
    }
    if (cmdl.nreg > 0) redo = true;
    if (s.ipass == 1 && s.lsame) {
      rstrm();
      amdrgv(s.y, frstry);
      toe4 = true;
    } else {
      if (s.natref > 0 && s.verdict == 0) clrotl();
      amdrgv(s.y, frstry);
    }
  }
  if (!toe4) {
    if (s.usrmu == 0 && s.lmu && !hasmu()) {
      adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
      amdrgv(s.y, frstry);
      redo = true;
    }
    if (redo) chk(s);
    if (!(s.ipass == 1 && s.lsame)) {
      snapm();
      if (anyaic()) aictests(s);
    } else {
      toe4 = true;
    }
  }
  return toe4 ? go::e4 : go::e3;
}

// The outlier search, or the comparison with the default model.
go amde3(amdst& s) {
  i32& frstry = *s.frstry;
  i32& nefobs = *s.nefobs;
  const fvec<double> a = s.a;
  i32& na = *s.na;
  if (s.lotl) {
    outlsrch(s);
  } else if (s.lsame) {
    return go::e4;
  } else {
    tstmd1(s);
    if (!(!anyaic() && s.usrmu > 0)) {
      // The tests put back the run's snapshot for their second fit: it must
      // hold the model they test, not the one of the tests of the order
      // search, which may since have taken out or put in their regressors
      // (trading day taken out there, then added a second time here, halted
      // the run on a duplicate leap-year regressor).
      if (anyaic()) {
        snapm();
        aictests(s);
      }
      if (armamd.checkmu) {
        chkmu(s.y, frstry, a, na, nefobs, s.limsw, prt(tc_automdl_aft));
        s.lmu = hasmu();
      }
      chk(s);
    }
  }
  return go::e4;
}

// The diagnostics of the identified model.
go amde4(amdst& s) {
  const i32 idgnlv = s.idgnlv;
  diag(s, s.c);
  if (s.ipass == 1 && idgnlv > 0) {
    ftext<pmdsn> dsn;
    i32 len = 0;
    mkmdsn(s.cur.p, s.cur.d, s.cur.q, s.cur.bp, s.cur.bd, s.cur.bq, dsn, len);
    fline l;
    l.a(dsn.c, len);
    dgnkey("automdl.first", l.c_str());
  }
  return go::e5;
}

// The second pass, when the outlier search runs.
go amde5(amdst& s) {
  if (!s.lotl || s.ipass > 2) {
    return go::f;
  }
  s.verdict = pass2(s);
  return s.verdict == 1 ? go::e1 : s.verdict == 2 ? go::e3 : s.verdict == 3 ? go::e2 : go::f;
}

// The final checks: the outliers dropped, and the heading; true when the
// checks print.
bool amdfhd(amdst& s) {
  i32& frstry = *s.frstry;
  i32 nrm = 0;
  pass0(s.y, frstry, nrm, 1, prt(tc_automdl_aft));
  if (nrm > 0) {
    chk(s);
    if (s.ipass < 3) s.ipass = 3;
    s.lmu = hasmu();
  }
  const bool p51 = prt(tc_automdl_aft);
  if (p51) {
    amdkey("automdl.aft.hdr", true);
    amdblk();
    amdblk();
    amdout("  Final Checks for Identified Model");
    amdblk();
    amdkey("automdl.aft.hdr", false);
    tblmrk(tc_automdl_aft, true);
    amdblk();
    say(" Checking for Unit Roots.");
  }
  return p51;
}

// The unit roots of the final model; true when an order changed.
bool amdurt(amdst& s, bool p51) {
  s.cur = curord();
  i32 nur = 0, nus = 0;
  double rmr = 0.0, rms = 0.0;
  bool rok = true;
  chkrt1(nur, nus, rmr, rms, rok, armamd.urfinal);
  bool chg = false;
  if (nur > 0 && s.cur.d <= 2) {
    --s.cur.p;
    ++s.cur.d;
    chg = true;
    if (p51) {
      amdout("   Regular unit root found.");
      prtmod(s.cur);
    }
  }
  // A model with seasonal regressors cannot take a seasonal difference
  // (the model set-up refuses it); its seasonal unit root is left as it is.
  if (nus > 0 && s.cur.bd <= 1 && !cmdl.lsreg) {
    --s.cur.bp;
    ++s.cur.bd;
    chg = true;
    if (p51) {
      amdout("   Seasonal unit root found.");
      prtmod(s.cur);
    }
  }
  if (!chg && p51) amdout("   No unit roots found.");
  if (csvllg.svltab(sk_automdl_fur)) {
    fline l;
    l.a(" Unit roots in final model : ");
    l.a(nur > 0 && nus > 0 ? "nonseasonal seasonal"
                           : (nur > 0 ? "nonseasonal" : (nus > 0 ? "seasonal" : "none")));
    if (rote.lacces) insmrk(units.unlog, sk_automdl_fur, true, true);
    uput(units.unlog, l);
    if (rote.lacces) insmrk(units.unlog, sk_automdl_fur, false, true);
  }
  return chg;
}

// The model of s.cur set up and estimated again, with its checks.
void refit(amdst& s, bool withmu, bool p51) {
  i32& frstry = *s.frstry;
  i32& nefobs = *s.nefobs;
  const fvec<double> a = s.a;
  i32& na = *s.na;
  setup(s.cur);
  amdrgv(s.y, frstry);
  if (withmu && hasmu()) chkmu(s.y, frstry, a, na, nefobs, s.limsw, p51);
  if (cmdl.natotl > 0) {
    clrotl();
    amdrgv(s.y, frstry);
  }
  chk(s);
  if (s.lotl && !armamd.noautooutlier) outlsrch(s);
  diag(s, s.c);
  setdsn(s.cur);
}

// Nonseasonal overdifferencing.
void amdovd(amdst& s, bool p51) {
  const bool lnoprt = s.lnoprt;
  if (s.cur.d > 0 && s.cur.q > 0) {
    if (p51) {
      amdblk();
      say(" Checking for nonseasonal overdifferencing.");
    }
    const amdord o = cnvmdl();
    double sum = 0.0;
    for (i32 k = 1; k <= o.q; ++k) sum += cmdldt.oprcof(o.d + o.bd + o.nar + k);
    if (std::fabs(sum - 1.0) >= 0.001) {
      if (p51) amdout("   Nonseasonal MA not within 0.001 of 1.0 - model passes test.");
    } else {
      if (p51) say("  Reduce order of nonseasonal MA, nonseasonal differencing.");
      --s.cur.d;
      --s.cur.q;
      if (p51) prtmod(s.cur);
      if (!hasmu() && armamd.checkmu) {
        if (p51) say("  Add constant term.");
        adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
        s.lmu = true;
      } else if (!hasmu()) {
        const char* const msg[] = {
            "NOTE: Due to a reduction in the order of regulardifferencing, a constant term",
            "      should be added to the regARIMA model.",
            "      Either rerun the spec file with checkmu = yes in the automdl spec, or",
            "      add a constant regressor to the regARIMA model via the regression spec."};
        for (const char* t : msg) errfil(t);
        if (!lnoprt || p51)
          for (const char* t : msg) amdout(t);
      }
      refit(s, false, p51);
    }
  }
}

// The residual mean.
void amdcmu(amdst& s, bool p51) {
  i32& frstry = *s.frstry;
  if (!s.lmu && armamd.lidiff && s.c.tmean > 2.5) {
    if (p51) say("  T-statistic for residual mean > 2.5;");
    if (!armamd.checkmu) {
      if (p51) {
        say("  constant term not added to identified model");
        say("  since checkmu=no in input specification file.");
      }
    } else {
      if (p51) {
        amdblk();
        say(" Checking for Constant term.");
      }
      adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
      s.lmu = true;
      amdrgv(s.y, frstry);
      chk(s);
      if (p51) say("  constant term added to identified model.");
    }
  }
}

// Insignificant ARMA coefficients: the end of the passes, or (when the
// critical values are lowered) a new pass.
go amdins(amdst& s, bool p51) {
  go at = go::f;
  for (;;) {
    if (p51) {
      amdblk();
      say(" Checking for insignificant ARMA coefficients.");
    }
    i32 p = 0, q = 0, bp = 0, bq = 0;
    const ord6 before = curord();
    const i32 nd = tstmd2(cmdldt.nspobs, p, q, bp, bq);
    if (nd == 0) {
      at = go::h;
      break;
    }
    s.cur = ord6{p, before.d, q, bp, before.bd, bq};
    bool above = false;
    for (i32 k = 1; k <= 3; ++k)
      if (haskind(k) && armadp.otlcv(k) > 2.8) above = true;
    if (nd > 1 && s.lspotl && s.ipass < 3 && above) {
      // G. Lower the critical values and identify again.
      amdlcv(s.cvlold, p51);
      chk(s);
      ++s.ipass;
      if (p51) {
        amdblk();
        amdout("   More than one ARMA coefficient was found to be insignificant.");
      }
      if (prt(tc_automdl_ach)) tblmrk(tc_automdl_ach, true);
      if (cmdl.natotl == 0) {
        if (prt(tc_automdl_ach)) {
          say("  Since no outlier were found, model will be changed to");
          prtmod(s.cur);
          say("  and automatic outlier identification will be redone.");
        }
        setdsn(s.cur);
      } else if (prt(tc_automdl_ach)) {
        say("  Identification of model and/or differencing order will be redone.");
      }
      if (prt(tc_automdl_ach)) tblmrk(tc_automdl_ach, false);
      at = go::e1;
      break;
    }
    chk(s);
    if (prt(tc_automdl_ach)) {
      tblmrk(tc_automdl_ach, true);
      say("  Due to insignifcant ARMA coefficients, model changed to");
      prtmod(s.cur);
      tblmrk(tc_automdl_ach, false);
    }
    setdsn(s.cur);
  }
  return at;
}

// The final checks; the step the passes go on with.
go amdfin(amdst& s) {
  const bool p51 = amdfhd(s);
  if (amdurt(s, p51)) refit(s, true, p51);
  amdovd(s, p51);
  amdcmu(s, p51);
  const go at = amdins(s, p51);
  if (p51) tblmrk(tc_automdl_aft, false);
  return at;
}

// The end: the final model reported.
void amdend(const amdst& s) {
  const i32 idgnlv = s.idgnlv;
  if (autom.nautmd <= 0 || autom.autmdl.c[0] == '?') setdsn(curord());
  if (prt(tc_automdl_ach)) {
    tblmrk(tc_automdl_ach, true);
    amdblk();
    fline l;
    l.a("  Final automatic model choice : ").a(autom.autmdl.c, autom.nautmd);
    amdout(l);
    tblmrk(tc_automdl_ach, false);
  }
  if (csvllg.svltab(sk_automdl_mu)) {
    if (rote.lacces) insmrk(units.unlog, sk_automdl_mu, true, true);
    uput(units.unlog, " ");
    if (!armamd.checkmu) {
      uput(units.unlog, "automean: no testing performed");
    } else if (s.usrmu > 0) {
      uput(units.unlog, "automean: constant specified in model");
    } else {
      ublank(units.unlog);
      uput(units.unlog, s.lmu ? "automean: is significant." : "automean: not significant.");
    }
    if (rote.lacces) insmrk(units.unlog, sk_automdl_mu, false, true);
  }
  if (idgnlv > 0) {
    dgnkey("automean", !armamd.checkmu ? "nocheck"
                       : s.usrmu > 0  ? "userspecified"
                                      : yn(s.lmu));
    const ord6 f = curord();
    fline l;
    l.i(5, f.d);
    dgnkey("idnonseasonaldiff", l.c_str());
    l.clear().i(5, f.bd);
    dgnkey("idseasonaldiff", l.c_str());
  }
  if (prt(tc_automdl_ach)) {
    tblmrk(tc_automdl_ach, true);
    amdout("  End of automatic model selection procedure.");
    tblmrk(tc_automdl_ach, false);
  }
}

}  // namespace

void amdlcv(farr<double, 1, 3>& cvlold, bool lprt) {
  static const char* nm[] = {"AO", "LS", "TC"};
  for (i32 k = 1; k <= 3; ++k) {
    if (!haskind(k)) continue;
    cvlold(k) = armadp.otlcv(k);
    double v = armadp.otlcv(k) - armamd.reducecv * armadp.otlcv(k);
    if (v < 2.8) v = 2.8;
    const bool changed = v != armadp.otlcv(k);
    armadp.otlcv(k) = v;
    if (changed && lprt) {
      amdblk();
      fline l;
      l.a("Critical Value for ").a(nm[k - 1]).a(" outlier CHANGED TO:").a(" ");
      l.f(12, 3, v);
      amdout(l);
      amdblk();
    }
  }
}

mdlres mdlchk(fvec<const double> a, i32 na, i32 n) {
  mdlres m;
  const i32 sp = cmdl.sp;
  i32 lag = sp == 12 ? 24 : (sp == 1 ? 8 : 4 * sp);
  if (sp == 4 && n >= 18 && n <= 22) lag = 6;
  if (lag >= n) lag = n / 2;
  m.lag = lag;
  const i32 np = acfnp();
  static acfvec r, se;
  const fvec<const double> last = a.from(na - n + 1);
  i32 nl = lag;
  if (nl >= 1 && n > 1) {
    acf(last, n, r, se, nl, np, sp, false, true, false);
    m.q = autoq.acfq(lag);
    m.conf = 1.0 - autoq.acfpv(lag);
  }
  double s = 0.0, s2 = 0.0;
  for (i32 t = 1; t <= n; ++t) {
    s += last(t);
    s2 += last(t) * last(t);
  }
  const double mean = s / n;
  const double v = (s2 / n - mean * mean) / n;
  m.tmean = v > 0.0 ? mean / std::sqrt(v) : 0.0;
  m.rmse = std::sqrt(cmdldt.var > 0.0 ? cmdldt.var : 0.0);
  return m;
}

void bkdfmd(bool save) {
  auto& v = bkdsav;
  auto mv = [save](auto& keep, auto& live) {
    if (save) keep = live;
    else live = keep;
  };
  mv(v.adjtyp, pradj.adjtyp);
  mv(v.ngrp, cmdl.ngrp);
  mv(v.ngrptl, cmdl.ngrptl);
  mv(v.ncxy, cmdl.ncxy);
  mv(v.nreg, cmdl.nreg);
  mv(v.ncoltl, cmdl.ncoltl);
  mv(v.coltxt, cmdl.coltxt);
  mv(v.grptxt, cmdl.grptxt);
  mv(v.coltpt, cmdl.coltpt);
  mv(v.grpcol, cmdl.grpcol);
  mv(v.grptpt, cmdl.grptpt);
  mv(v.coltyp, cmdl.coltyp);
  mv(v.oprcof, cmdldt.oprcof);
  mv(v.b, cmdldt.b);
  mv(v.oprfix, cmdl.oprfix);
  if (save)
    v.nrxy = armaxy.nrxy;
  else
    spnown::xy_rows(armaxy.bgrxy, v.nrxy);
  mv(v.nusr, usrreg.nusr);
  mv(v.regfxs, cmdl.regfxs);
  mv(v.colfix, cmdl.colfix);
  mv(v.tdlpy, cpktd.tdlpy);
  mv(v.lntadj, lntadj);
  mv(v.tdon, cpktd.tdon);
  mv(v.ltstao, armalg.ltstao);
  mv(v.ltstls, armalg.ltstls);
  mv(v.ltsttc, armalg.ltsttc);
  mv(v.lexma, cmdl.lexma);
  mv(v.lexar, cmdl.lexar);
  mv(v.nlost, cmdl.nlost);
  mv(v.mnlen, cmdl.mnlen);
  mv(v.dford, cmdl.dford);
  mv(v.arord, cmdl.arord);
  mv(v.maord, cmdl.maord);
  mv(v.var, cmdldt.var);
  mv(v.xpxchl, cmdldt.xpxchl);
  mv(v.gpgmat, cmdldt.gpgmat);
  // the ARMA area by its marked columns: equal to a whole copy, and the
  // area's mark then covers what came back
  if (save)
    acvcpy(v.armacv, v.acvn, cmdldt.armacv, acvtch.ncol);
  else
    acvcpy(cmdldt.armacv, acvtch.ncol, v.armacv, v.acvn);
  mv(v.lndetcov, cmdldt.lndetcov);
}

void automd(amdreq& rq) {
  amdst& s = amdwk2.st;
  s = amdst{};
  i32 frstry = rq.frstry;
  s.y = rq.trnsrs;
  s.frstry = &frstry;
  s.nefobs = &rq.nefobs;
  s.a = rq.a;
  s.na = &rq.na;
  s.ladj = rq.ladj;
  s.ltrend = rq.ltrend;
  s.lfcerr = &rq.lfcerr;
  s.idgnlv = rq.idgnlv;
  s.lotl = rq.lotl;
  s.lspotl = rq.lotl;
  s.svlcd = rq.svlcd;
  s.lnoprt = rq.lnoprt;
  amdhdr(s);
  struct undo {
    bool on;
    ~undo() {
      if (!on) return;
      armadp.otlcv(1) = dnotst;
      armalg.ltstao = false;
    }
  } guard{amdotl(s)};
  const ord6 dflt = amddfl(s);
  go at = amdacc(s, dflt);
  // The identification passes.
  while (at != go::f && at != go::h) {
    switch (at) {
      case go::e1: at = amde1(s); break;
      case go::e2: at = amde2(s); break;
      case go::e3: at = amde3(s); break;
      case go::e4: at = amde4(s); break;
      case go::e5: at = amde5(s); break;
      default: break;
    }
    if (at != go::f) continue;
    at = amdfin(s);
  }
  amdend(s);
}

}  // namespace tvka
