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
  if (!amdpf(tc_amd_urm)) return;
  amdmrk(tc_amd_urm, true);
  amdprt(cmdl.ndiff + cmdl.nsdiff, true, false);
  amdmrk(tc_amd_urm, false);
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
// runs when they are finer.
struct tolsav {
  bool raised = false;
  double tol = 0.0, nltol = 0.0;
  void raise() {
    raised = cmdl.tol < 0.001;
    if (!raised) return;
    tol = cmdl.tol;
    nltol = cmdl.nltol;
    cmdl.tol = cmdl.nltol = 0.001;
    cmdl.nltoln = 0.1;
  }
  void put() {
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

}  // namespace

void iddiff(i32& mxd, i32& mxsd, fvec<double> trnsrs, i32& nefobs, i32& frstry, fvec<double> a,
            i32& na, i32 imu, bool& lmu, i32 svlcd) {
  const i32 mxit0 = armain.mxiter;
  const i32 sp = cmdl.sp;
  const bool noseas = cmdl.lsreg || sp == 1;
  const bool lexars0 = cmdl.lexars;
  i32 d = 0, bd = 0, nadd = 0;
  i32 d0 = 0, bd0 = 0;  // the orders before a reset to the limits
  bool fexact = false;
  double rhor = dnotst, rhos = dnotst;
  i32 nur = 0, nus = 0;
  const i32 n = cmdldt.nspobs;
  for (i32 k = 1; k <= 7;) {
    // 1. - 2. The model of this iteration.
    if (amdpf(tc_amd_urm)) urmhdr(k, "(H-R)");
    mdlint();
    i32 p = 1, bp = 1, q = 1, bq = 1;
    if (k == 1) {
      q = bq = 0;
      p = armamd.firstar;
      bp = noseas ? 0 : 1;
      if (!noseas) {
        if (sp == 2) p = 1;
        else if (sp == 3 && armamd.firstar >= 3) p = 2;
        else if (sp == 4 && armamd.firstar == 4) p = 3;
      }
    } else if (noseas) {
      bp = bq = 0;
    }
    bool ok = false;
    mdlset(p, d, q, bp, noseas ? 0 : bd, bq, ok);
    nefobs = n - cmdl.nlost;
    if (!ok) {
      errrec("");
      errrec(" ERROR: Unable to set up ARIMA model for unit root testing procedure");
      errrec("        for the reason(s) given above.");
      abend();
    }
    const bool seas = bp > 0;
    // 3. The differenced, mean-corrected series.
    for (i32 t = 1; t <= n; ++t) iddwk.x(t) = trnsrs(t);
    i32 nd = n;
    if (d + sp * bd > 0)
      arflt(nd, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(),
            cmdl.typopr(OPDIFF - 1), cmdl.typopr(OPDIFF) - 1, iddwk.x.view());
    double mean = 0.0;
    smeadl(iddwk.x, 1, nd, nd, mean);
    // 4. - 5. Hannan-Rissanen.
    const i32 off = cmdl.ndiff + cmdl.nsdiff;
    i32 ie = 0;
    amdest(iddwk.x.view(), nd, off, true, amdpf(tc_amd_urt), ie);
    const bool hrok = ie == 0;
    if (hrok) urmest();
    if (cmdldt.ierr == PSNGXX) {
      for (i32 u : {cstdio.unscr, units.unerr}) {
        ublank(u);
        uput(u, "  Estimation error found during unit root testing ");
        uput(u, "  procedure while fitting inital regARIMA model to the series.");
      }
      abend();
    }
    cmdldt.ierr = 0;
    // 6. Whether to refit by maximum likelihood, and from where.
    bool refit = false;
    bool rtok = true;
    if (k == 1) {
      if (hrok) {
        chkrt1(nur, nus, rhor, rhos, rtok, armamd.ub1);
        if (!rtok) {
          const double ar1 = cmdldt.oprcof(off + 1);
          const double sar = seas ? cmdldt.oprcof(off + p + 1) : 0.0;
          if ((p == 1 && std::fabs(ar1) > 1.02) || p >= 2 || (bp == 1 && std::fabs(sar) > 1.02)) {
            refit = true;
            setfre(OPAR, 0.1);
          }
        }
      } else {
        refit = true;
        setfre(OPAR, 0.1);
      }
    } else {
      if (k >= 3 && d == 0 && bd == 0) refit = true;  // from the H-R estimates
      if (!hrok) {
        refit = true;
        setfre(OPAR, 0.1);
        setfre(OPMA, 0.2);
      }
      if (fexact) {
        refit = true;
        setfre(OPAR, 0.1);
        setfre(OPMA, 0.1);
      }
    }
    // 7. The maximum-likelihood refit.
    if (refit) {
      const bool exact = armamd.exactdiff != 0;
      exsw(exact);
      if (armamd.exactdiff == 2) armain.mxiter = 200;
      if (amdpf(tc_amd_urm)) urmhdr(k, exact ? "(exact mle)" : "(conditional)");
      tolsav ts;
      ts.raise();
      nefobs = n - cmdl.nlost;
      amdrgv(trnsrs, frstry);
      bool eok = amdrga(a, na, nefobs);
      if (armamd.exactdiff == 2 && !cmdldt.lconv) {
        armain.mxiter = mxit0;
        exsw(false);
        if (amdpf(tc_amd_urm)) urmhdr(k, "(conditional)");
        nefobs = n - cmdl.nlost;
        amdrgv(trnsrs, frstry);
        eok = amdrga(a, na, nefobs);
      }
      prterr(nefobs, true);
      if (!cmdldt.lconv) ncvabt();
      if (!eok) abend();
      ts.put();
      armain.mxiter = mxit0;
      urmest();
      exsw(lexars0);
      if (k == 1) {
        rtok = true;
        chkrt1(nur, nus, rhor, rhos, rtok, armamd.ub1);
      }
    }
    if (k == 1) {
      // 8. The first stage's verdict.
      d = nur;
      bd = nus;
      nadd = 0;
    } else {
      // 9. The second stage's verdict.
      nadd = 0;
      fexact = false;
      const double phi = cmdldt.oprcof(off + 1);
      const double Phi = seas ? cmdldt.oprcof(off + 2) : 0.0;
      const double th = cmdldt.oprcof(off + (seas ? 3 : 2));
      const double Th = seas ? cmdldt.oprcof(off + 4) : 0.0;
      double limr = 1.005 - armamd.ub2;
      if (cmdldt.ierr == 0 && armamd.ub2 >= 0.869) limr = (limr - 0.869) + armamd.ub2;
      armamd.cancel -= 0.002;
      const double cancel = armamd.cancel;
      if (std::fabs(1.0 - phi) > limr) {
        if (std::fabs(phi) > 1.12) {
          nadd = 1;
          fexact = true;
        }
      } else if (phi > 1.02) {
        nadd = 1;
        fexact = true;
      } else if (std::fabs(phi - th) > cancel) {
        ++d;
        nadd = 1;
      }
      if (seas) {
        if (std::fabs(1.0 - Phi) > 0.19) {
          if (std::fabs(Phi) > 1.12) {
            nadd = 1;
            fexact = true;
          }
        } else if (Phi > 1.02) {
          nadd = 1;
          fexact = true;
        } else if (std::fabs(Phi - Th) > cancel && bd == 0) {
          bd = 1;
          if (fexact) fexact = false;
          else ++nadd;
        }
      }
      const bool cancl = std::fabs(phi - th) <= cancel || (seas && std::fabs(Phi - Th) <= cancel);
      auto ruleT = [&]() {
        if (fexact && nadd == 1) {
          fexact = false;
          nadd = 0;
        }
        ++nadd;
        if (rhor > rhos) ++d;
        else ++bd;
      };
      bool near = d == 0 && bd == 0;  // the near-unit fallback applies
      if (k == 2 && d == 0 && bd == 0) {
        near = false;
        if (cancl && (rhor >= 0.9 || rhos >= 0.9)) ruleT();
        else if ((std::fabs(1.0 - phi) <= 0.15 || (seas && std::fabs(1.0 - Phi) <= 0.16)) &&
                 (rhor >= 0.9 || rhos >= 0.88))
          ruleT();
        else if ((std::fabs(1.0 - phi) <= 0.16 || (seas && std::fabs(1.0 - Phi) <= 0.17)) &&
                 (rhor >= 0.91 || rhos >= 0.89))
          ruleT();
        else near = true;
      }
      if (near) {
        if (std::fabs(1.0 - phi) <= 0.15 || (seas && std::fabs(1.0 - Phi) <= 0.25)) {
          if (!seas) {
            ++d;
          } else {
            rhor = phi;
            rhos = Phi;
            if (phi > Phi) ++d;
            else ++bd;
          }
        }
      }
      if (nadd == 2) {
        // both a regular and a seasonal difference: keep one.  The moduli
        // are compared only where they were found (not the -999 marker).
        --d;
        --bd;
        nadd = 0;
        if (cmdldt.ierr > 0) {
          if (std::fabs(phi) > std::fabs(Phi)) ++d;
          else ++bd;
          nadd = 1;
        } else if (rhor > rhos && !isna(rhor)) {
          ++d;
          nadd = 1;
        } else if (!isna(rhos)) {
          ++bd;
          nadd = 1;
        }
      }
    }
    // 10. End of the iteration.
    ++k;
    if (d == 3) {
      d = 2;
      nadd = 0;
    }
    if (bd == 2) {
      bd = 1;
      nadd = 0;
    }
    d0 = d;
    bd0 = bd;
    auto reset = [&](const char* kind, i32 lim) {
      amdkey("p", true);
      amdblk();
      fline l;
      l.a("   ").a(kind).a(" difference order reset to ").i(1, lim);
      l.a(", the limit specified in the diff argument.");
      amdout(l);
      amdkey("p", false);
    };
    if (d > mxd) {
      d = mxd;
      reset("Regular", mxd);
      break;
    }
    if (bd > mxsd) {
      bd = mxsd;
      reset("Seasonal", mxsd);
      break;
    }
    if (nadd == 0 && k != 2) break;
  }
  // The result.
  auto result = [&](i32 u) {
    ublank(u);
    uput(u, "   Results of Unit Root Test for identifying orders of differencing:");
    fline l;
    l.a("     Regular difference order : ").i(3, d);
    uput(u, l);
    if (sp > 1) {
      l.clear().a("     Seasonal difference order : ").i(3, bd);
      uput(u, l);
    }
  };
  if (amdpf(tc_amd_urt)) {
    amdmrk(tc_amd_urt, true);
    result(units.unout);
    amdmrk(tc_amd_urt, false);
  }
  if (csvllg.svltab(svlcd)) {
    if (rote.lacces) insmrk(units.unlog, svlcd, true, true);
    result(units.unlog);
    if (rote.lacces) insmrk(units.unlog, svlcd, false, true);
  }
  // The mean test.
  if (imu == 0 && armamd.checkmu) {
    lmu = true;
    if (d0 + sp * bd0 == 0) {
      double s = 0.0, s2 = 0.0;
      i32 m = 0;
      for (i32 t = 1; t <= n; ++t) {
        if (isna(trnsrs(t))) continue;
        s += trnsrs(t);
        s2 += trnsrs(t) * trnsrs(t);
        ++m;
      }
      const double mean = m > 0 ? s / m : 0.0;
      const double rms = m > 0 ? std::sqrt(s2 / m) : 0.0;
      const double t = rms > 0.0 ? mean * std::sqrt(static_cast<double>(n)) / rms : 0.0;
      const double lim = n <= 80 ? 1.96 : (n <= 200 ? 2.0 : 2.55);
      lmu = !(std::fabs(t) < lim);
    } else {
      // A constant kept by an earlier check of this run is tested where it
      // stands and stays; one added for the test is taken out again.
      const bool had = amdgrp("Constant", false) > 0;
      if (!had) adrgef(dnotst, "Constant", 8, "Constant", 8, PRGTCN, false, false);
      amdrgv(trnsrs, frstry);
      setfre(OPAR, 0.1);
      setfre(OPMA, 0.1);
      tolsav ts;
      ts.raise();
      nefobs = n - cmdl.nlost;
      const bool eok = amdrga(a, na, nefobs);
      prterr(nefobs, true);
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
      lmu = !(std::fabs(t) < lim);
      if (amdpf(tc_amd_urt)) {
        amdkey("automdl.urt.mu", true);
        amdblk();
        amdout(lmu ? "     Mean is significant." : "     Mean is not significant.");
        amdkey("automdl.urt.mu", false);
      }
      if (!had) {
        dlrgef(col, armaxy.nrxy, 1);
        amdrgv(trnsrs, frstry);
      }
    }
  }
  mxd = d;
  mxsd = bd;
}

}  // namespace tvka
