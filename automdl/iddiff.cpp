#include "automdl/iddiff.h"

#include <cmath>
#include <initializer_list>

#include "automdl/amdchk.h"
#include "automdl/amdid.h"
#include "automdl/amdutl.h"
#include "automdl/hrest.h"
#include "io/log.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "regarima/effects.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/prterr.h"
#include "spectra/spectrum.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

struct iddwk_t {
  farr<double, 1, nobsmx> x{};        // the differenced series of one iteration
  farr<double, 1, ncolmx> tv{};       // t-values of the mean test
};
iddwk_t iddwk;

bool isna(double v) { return std::fabs(v - dnotst) < 3.834e-20; }

void urmhdr(i32 k, const char* kind) {
  amdkey("automdl.urm.hdr", true);
  amdblk();
  fline l;
  l.a("  ARIMA Estimates ").a(kind).a(" for Unit Root Identification : Model No. ").i(2, k);
  amdout(l);
  amdblk();
  amdkey("automdl.urm.hdr", false);
}

void urmest() {
  if (!prt(tc_automdl_urm)) return;
  tblmrk(tc_automdl_urm, true);
  amdprt(cmdl.ndiff + cmdl.nsdiff, true, false);
  tblmrk(tc_automdl_urm, false);
}

// The exact switch of exactdiff for one fit: conditional (0) or exact.
void exsw(bool exact) {
  cmdl.lexars = exact;
  if (exact) {
    cmdl.lexar = cmdl.arord > 0;
    cmdl.nlost = cmdl.dford;
    cmdl.mnlen = cmdl.arord + cmdl.maord;
  } else {
    cmdl.lexar = false;
    cmdl.nlost = cmdl.arord + cmdl.dford;
    cmdl.mnlen = 0;
  }
}

// Free coefficients of the factors of type t set to v.
void setfre(i32 t, double v) {
  for (i32 f = cmdl.typopr(t - 1); f <= cmdl.typopr(t) - 1; ++f)
    for (i32 k = cmdl.oprptr(f - 1); k <= cmdl.oprptr(f) - 1; ++k)
      if (!cmdl.oprfix(k)) cmdldt.oprcof(k) = v;
}

// Tolerances of the maximum-likelihood fits: raised to 0.001 while a fit
// runs when they are finer; the fits are quick fits of the identification
// (one search each) whatever the tolerances.
struct tolsav {
  bool raised = false;
  double tol = 0.0, nltol = 0.0;
  void raise() {
    cmdl.lqkfit = true;
    raised = cmdl.tol < 0.001;
    if (!raised) return;
    tol = cmdl.tol;
    nltol = cmdl.nltol;
    cmdl.tol = cmdl.nltol = 0.001;
    cmdl.nltoln = 0.1;
  }
  void put() {
    cmdl.lqkfit = false;
    if (!raised) return;
    cmdl.tol = tol;
    cmdl.nltol = nltol;
    cmdl.nltoln = 100.0 * tol;
    raised = false;
  }
};

// A maximum-likelihood fit that does not converge ends the run.
void ncvabt() {
  errrec("");
  errrec(" ERROR: Estimation failed to converge during the automatic model");
  errrec("        identification procedure.");
  amdkey("p", true);
  amdblk();
  amdout(" ERROR: Estimation failed to converge during the automatic model");
  amdout("        identification procedure.");
  amdkey("p", false);
  abend();
}

// The state of the unit-root identification shared by its steps.
struct iddst {
  fvec<double> trnsrs;
  i32& nefobs;
  i32& frstry;
  fvec<double> a;
  i32& na;
  i32 mxit0 = 0, sp = 0;
  bool noseas = false, lexars0 = false;
  i32 d = 0, bd = 0, nadd = 0;
  i32 d0 = 0, bd0 = 0;  // the orders before a reset to the limits
  bool fexact = false;
  double rhor = dnotst, rhos = dnotst;
  i32 nur = 0, nus = 0;
  i32 n = 0;
};

// The model of one iteration and its fit.
struct idditr {
  i32 k = 0;
  i32 p = 1, bp = 1, q = 1, bq = 1;
  bool seas = false;
  i32 off = 0;
  bool hrok = false;
  bool refit = false, rtok = true;
};

// The orders and the model of iteration k, set up for its fit.
void iddmdl(iddst& s, idditr& it) {
  const i32 k = it.k;
  if (prt(tc_automdl_urm)) urmhdr(k, "(H-R)");
  mdlint();
  i32 p = 1, bp = 1, q = 1, bq = 1;
  if (k == 1) {
    q = bq = 0;
    p = armamd.firstar;
    bp = s.noseas ? 0 : 1;
    if (!s.noseas) {
      if (s.sp == 2) p = 1;
      else if (s.sp == 3 && armamd.firstar >= 3) p = 2;
      else if (s.sp == 4 && armamd.firstar == 4) p = 3;
    }
  } else if (s.noseas) {
    bp = bq = 0;
  }
  bool ok = false;
  mdlset(p, s.d, q, bp, s.noseas ? 0 : s.bd, bq, ok);
  s.nefobs = s.n - cmdl.nlost;
  if (!ok) {
    errrec("");
    errrec(" ERROR: Unable to set up ARIMA model for unit root testing procedure");
    errrec("        for the reason(s) given above.");
    abend();
  }
  it.p = p;
  it.bp = bp;
  it.q = q;
  it.bq = bq;
  it.seas = bp > 0;
}

// The Hannan-Rissanen estimates of the differenced, mean-corrected series.
void iddhr(iddst& s, idditr& it) {
  const i32 n = s.n;
  for (i32 t = 1; t <= n; ++t) iddwk.x(t) = s.trnsrs(t);
  i32 nd = n;
  if (s.d + s.sp * s.bd > 0)
    arflt(nd, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(),
          cmdl.typopr(OPDIFF - 1), cmdl.typopr(OPDIFF) - 1, iddwk.x.view());
  double mean = 0.0;
  smeadl(iddwk.x, 1, nd, nd, mean);
  it.off = cmdl.ndiff + cmdl.nsdiff;
  i32 ie = 0;
  amdest(iddwk.x.view(), nd, it.off, true, prt(tc_automdl_urt), ie);
  it.hrok = ie == 0;
  if (it.hrok) urmest();
  if (cmdldt.ierr == PSNGXX) {
    errrec("", 0);
    errrec("  Estimation error found during unit root testing ");
    errrec("  procedure while fitting inital regARIMA model to the series.");
    abend();
  }
  cmdldt.ierr = 0;
}

// Whether to refit by maximum likelihood, and the coefficients it starts from.
void iddrfw(iddst& s, idditr& it) {
  it.refit = false;
  it.rtok = true;
  if (it.k == 1) {
    if (it.hrok) {
      chkrt1(s.nur, s.nus, s.rhor, s.rhos, it.rtok, armamd.ub1);
      if (!it.rtok) {
        const double ar1 = cmdldt.oprcof(it.off + 1);
        const double sar = it.seas ? cmdldt.oprcof(it.off + it.p + 1) : 0.0;
        if ((it.p == 1 && std::fabs(ar1) > 1.02) || it.p >= 2 ||
            (it.bp == 1 && std::fabs(sar) > 1.02)) {
          it.refit = true;
          setfre(OPAR, 0.1);
        }
      }
    } else {
      it.refit = true;
      setfre(OPAR, 0.1);
    }
  } else {
    if (it.k >= 3 && s.d == 0 && s.bd == 0) it.refit = true;  // from the H-R estimates
    if (!it.hrok) {
      it.refit = true;
      setfre(OPAR, 0.1);
      setfre(OPMA, 0.2);
    }
    if (s.fexact) {
      it.refit = true;
      setfre(OPAR, 0.1);
      setfre(OPMA, 0.1);
    }
  }
}

// The maximum-likelihood refit, exact or conditional.
void iddml(iddst& s, idditr& it) {
  const i32 k = it.k, n = s.n;
  const bool exact = armamd.exactdiff != 0;
  exsw(exact);
  if (armamd.exactdiff == 2) armain.mxiter = 200;
  if (prt(tc_automdl_urm)) urmhdr(k, exact ? "(exact mle)" : "(conditional)");
  tolsav ts;
  ts.raise();
  s.nefobs = n - cmdl.nlost;
  amdrgv(s.trnsrs, s.frstry);
  bool eok = amdrga(s.a, s.na, s.nefobs);
  if (armamd.exactdiff == 2 && !cmdldt.lconv) {
    armain.mxiter = s.mxit0;
    exsw(false);
    if (prt(tc_automdl_urm)) urmhdr(k, "(conditional)");
    s.nefobs = n - cmdl.nlost;
    amdrgv(s.trnsrs, s.frstry);
    eok = amdrga(s.a, s.na, s.nefobs);
  }
  prterr(s.nefobs, true);
  if (!cmdldt.lconv) ncvabt();
  if (!eok) abend();
  ts.put();
  armain.mxiter = s.mxit0;
  urmest();
  exsw(s.lexars0);
  if (k == 1) {
    it.rtok = true;
    chkrt1(s.nur, s.nus, s.rhor, s.rhos, it.rtok, armamd.ub1);
  }
}

// The coefficients of the second stage's model.
struct iddcof {
  double phi = 0.0, Phi = 0.0, th = 0.0, Th = 0.0;
  double cancel = 0.0;
};

// The second stage: the differences that the AR and MA estimates call for.
void idd2cf(iddst& s, const idditr& it, iddcof& c) {
  const i32 off = it.off;
  const bool seas = it.seas;
  c.phi = cmdldt.oprcof(off + 1);
  c.Phi = seas ? cmdldt.oprcof(off + 2) : 0.0;
  c.th = cmdldt.oprcof(off + (seas ? 3 : 2));
  c.Th = seas ? cmdldt.oprcof(off + 4) : 0.0;
  const double phi = c.phi, Phi = c.Phi, th = c.th, Th = c.Th;
  double limr = 1.005 - armamd.ub2;
  if (cmdldt.ierr == 0 && armamd.ub2 >= 0.869) limr = (limr - 0.869) + armamd.ub2;
  armamd.cancel -= 0.002;
  c.cancel = armamd.cancel;
  const double cancel = c.cancel;
  if (std::fabs(1.0 - phi) > limr) {
    if (std::fabs(phi) > 1.12) {
      s.nadd = 1;
      s.fexact = true;
    }
  } else if (phi > 1.02) {
    s.nadd = 1;
    s.fexact = true;
  } else if (std::fabs(phi - th) > cancel) {
    ++s.d;
    s.nadd = 1;
  }
  if (seas) {
    if (std::fabs(1.0 - Phi) > 0.19) {
      if (std::fabs(Phi) > 1.12) {
        s.nadd = 1;
        s.fexact = true;
      }
    } else if (Phi > 1.02) {
      s.nadd = 1;
      s.fexact = true;
    } else if (std::fabs(Phi - Th) > cancel && s.bd == 0) {
      s.bd = 1;
      if (s.fexact) s.fexact = false;
      else ++s.nadd;
    }
  }
}

// A difference by the larger of the two unit-root moduli.
void iddrlt(iddst& s) {
  if (s.fexact && s.nadd == 1) {
    s.fexact = false;
    s.nadd = 0;
  }
  ++s.nadd;
  if (s.rhor > s.rhos) ++s.d;
  else ++s.bd;
}

// The second stage without a difference yet: cancelling factors and roots
// near the unit circle.
void idd2nr(iddst& s, const idditr& it, const iddcof& c) {
  const bool seas = it.seas;
  const double phi = c.phi, Phi = c.Phi, cancel = c.cancel;
  const bool cancl =
      std::fabs(phi - c.th) <= cancel || (seas && std::fabs(Phi - c.Th) <= cancel);
  bool near = s.d == 0 && s.bd == 0;  // the near-unit fallback applies
  if (it.k == 2 && s.d == 0 && s.bd == 0) {
    near = false;
    if (cancl && (s.rhor >= 0.9 || s.rhos >= 0.9)) iddrlt(s);
    else if ((std::fabs(1.0 - phi) <= 0.15 || (seas && std::fabs(1.0 - Phi) <= 0.16)) &&
             (s.rhor >= 0.9 || s.rhos >= 0.88))
      iddrlt(s);
    else if ((std::fabs(1.0 - phi) <= 0.16 || (seas && std::fabs(1.0 - Phi) <= 0.17)) &&
             (s.rhor >= 0.91 || s.rhos >= 0.89))
      iddrlt(s);
    else near = true;
  }
  if (near) {
    if (std::fabs(1.0 - phi) <= 0.15 || (seas && std::fabs(1.0 - Phi) <= 0.25)) {
      if (!seas) {
        ++s.d;
      } else {
        s.rhor = phi;
        s.rhos = Phi;
        if (phi > Phi) ++s.d;
        else ++s.bd;
      }
    }
  }
}

// Both a regular and a seasonal difference added: keep one.  The moduli are
// compared only where they were found (not the -999 marker).
void idd2tw(iddst& s, const iddcof& c) {
  if (s.nadd != 2) return;
  --s.d;
  --s.bd;
  s.nadd = 0;
  if (cmdldt.ierr > 0) {
    if (std::fabs(c.phi) > std::fabs(c.Phi)) ++s.d;
    else ++s.bd;
    s.nadd = 1;
  } else if (s.rhor > s.rhos && !isna(s.rhor)) {
    ++s.d;
    s.nadd = 1;
  } else if (!isna(s.rhos)) {
    ++s.bd;
    s.nadd = 1;
  }
}

// The verdict of an iteration on the orders of differencing.
void iddvrd(iddst& s, const idditr& it) {
  if (it.k == 1) {
    s.d = s.nur;
    s.bd = s.nus;
    s.nadd = 0;
    return;
  }
  s.nadd = 0;
  s.fexact = false;
  iddcof c;
  idd2cf(s, it, c);
  idd2nr(s, it, c);
  idd2tw(s, c);
}

// A difference order reset to the limit of the diff argument.
void iddrst(const char* kind, i32 lim) {
  amdkey("p", true);
  amdblk();
  fline l;
  l.a("   ").a(kind).a(" difference order reset to ").i(1, lim);
  l.a(", the limit specified in the diff argument.");
  amdout(l);
  amdkey("p", false);
}

// The end of an iteration: the orders bounded; true when the search stops.
bool iddend(iddst& s, i32 k, i32 mxd, i32 mxsd) {
  if (s.d == 3) {
    s.d = 2;
    s.nadd = 0;
  }
  if (s.bd == 2) {
    s.bd = 1;
    s.nadd = 0;
  }
  s.d0 = s.d;
  s.bd0 = s.bd;
  if (s.d > mxd) {
    s.d = mxd;
    iddrst("Regular", mxd);
    return true;
  }
  if (s.bd > mxsd) {
    s.bd = mxsd;
    iddrst("Seasonal", mxsd);
    return true;
  }
  return s.nadd == 0 && k != 2;
}

// The orders found, to unit u.
void iddrsu(const iddst& s, i32 u) {
  ublank(u);
  uput(u, "   Results of Unit Root Test for identifying orders of differencing:");
  fline l;
  l.a("     Regular difference order : ").i(3, s.d);
  uput(u, l);
  if (s.sp > 1) {
    l.clear().a("     Seasonal difference order : ").i(3, s.bd);
    uput(u, l);
  }
}

// The orders found, to the output and the log.
void iddres(const iddst& s, i32 svlcd) {
  if (prt(tc_automdl_urt)) {
    tblmrk(tc_automdl_urt, true);
    iddrsu(s, units.unout);
    tblmrk(tc_automdl_urt, false);
  }
  if (csvllg.svltab(svlcd)) {
    if (rote.lacces) insmrk(units.unlog, svlcd, true, true);
    iddrsu(s, units.unlog);
    if (rote.lacces) insmrk(units.unlog, svlcd, false, true);
  }
}

// The mean test of an undifferenced series: its t-value from the sample.
bool iddmu0(const iddst& s) {
  const i32 n = s.n;
  double sm = 0.0, s2 = 0.0;
  i32 m = 0;
  for (i32 t = 1; t <= n; ++t) {
    if (isna(s.trnsrs(t))) continue;
    sm += s.trnsrs(t);
    s2 += s.trnsrs(t) * s.trnsrs(t);
    ++m;
  }
  const double mean = m > 0 ? sm / m : 0.0;
  const double rms = m > 0 ? std::sqrt(s2 / m) : 0.0;
  const double t = rms > 0.0 ? mean * std::sqrt(static_cast<double>(n)) / rms : 0.0;
  const double lim = n <= 80 ? 1.96 : (n <= 200 ? 2.0 : 2.55);
  return !(std::fabs(t) < lim);
}

// The mean test of a differenced series: the t-value of a constant in the
// model.  A constant kept by an earlier check of this run is tested where it
// stands and stays; one added for the test is taken out again.
bool iddmu1(iddst& s) {
  const i32 n = s.n;
  const bool had = amdgrp("Constant", false) > 0;
  if (!had) adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
  amdrgv(s.trnsrs, s.frstry);
  setfre(OPAR, 0.1);
  setfre(OPMA, 0.1);
  tolsav ts;
  ts.raise();
  s.nefobs = n - cmdl.nlost;
  const bool eok = amdrga(s.a, s.na, s.nefobs);
  prterr(s.nefobs, true);
  if (!cmdldt.lconv) ncvabt();
  if (!eok) abend();
  ts.put();
  const i32 g = amdgrp("Constant", false);
  const i32 col = cmdl.grpcol(g - 1);
  iddwk.tv(col) = 0.0;
  genrtt(iddwk.tv.view());
  const double t = iddwk.tv(col);
  const double lim = n <= 80 ? 1.96
                     : n <= 155 ? 1.98
                     : n <= 230 ? 2.1
                     : n <= 350 ? 2.3
                                : 2.5;
  const bool lmu = !(std::fabs(t) < lim);
  if (prt(tc_automdl_urt)) {
    amdkey("automdl.urt.mu", true);
    amdblk();
    amdout(lmu ? "     Mean is significant." : "     Mean is not significant.");
    amdkey("automdl.urt.mu", false);
  }
  if (!had) {
    dlrgef(col, armaxy.nrxy, 1);
    amdrgv(s.trnsrs, s.frstry);
  }
  return lmu;
}

}  // namespace

void iddiff(i32& mxd, i32& mxsd, fvec<double> trnsrs, i32& nefobs, i32& frstry, fvec<double> a,
            i32& na, i32 imu, bool& lmu, i32 svlcd) {
  iddst s{trnsrs, nefobs, frstry, a, na};
  s.mxit0 = armain.mxiter;
  s.sp = cmdl.sp;
  s.noseas = cmdl.lsreg || s.sp == 1;
  s.lexars0 = cmdl.lexars;
  s.n = cmdldt.nspobs;
  for (i32 k = 1; k <= 7;) {
    idditr it;
    it.k = k;
    iddmdl(s, it);
    iddhr(s, it);
    iddrfw(s, it);
    if (it.refit) iddml(s, it);
    iddvrd(s, it);
    ++k;
    if (iddend(s, k, mxd, mxsd)) break;
  }
  iddres(s, svlcd);
  if (imu == 0 && armamd.checkmu) {
    lmu = true;
    if (s.d0 + s.sp * s.bd0 == 0) lmu = iddmu0(s);
    else lmu = iddmu1(s);
  }
  mxd = s.d;
  mxsd = s.bd;
}

}  // namespace tvka
