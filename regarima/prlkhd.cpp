#include "regarima/prlkhd.h"

#include <cmath>

#include "io/files.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/spec.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

void rule(i32 u) {
  fline l;
  l.a(" ").ch('-', 66);
  uput(u, l);
}

void zeronote(i32 u, const char* const* lines, i32 n) {
  if (rote.lacces) insacd(u, "zero", true);
  for (i32 k = 0; k < n; ++k) uput(u, lines[k]);
  if (rote.lacces) insacd(u, "zero", false);
}

void allna() { lkhd = lkhd_t{}; }

}  // namespace

double trnjac(double y, double c, i32 padmod, i32 fcntyp, double lam) {
  if (padmod == 2) {
    const double z = y - c;
    if (fcntyp == 3) return -std::log(z * (1.0 - z));
    return std::log(std::pow(std::fabs(z), lam - 1.0));
  }
  // The logit is tested first, as the transformation itself tests it.
  if (fcntyp == 3) return -std::log(y * (c - y) / c);
  if (fcntyp == 4 || dpeq(lam, 1.0)) return -std::log(c);
  return std::log(std::pow(std::fabs(y / c), lam - 1.0) / c);
}

bool lkexct() {
  const bool arfac = cmdl.typopr(2) > cmdl.typopr(1);
  const bool mafac = cmdl.typopr(3) > cmdl.typopr(2);
  return (!arfac || cmdl.lexar) && (!mafac || cmdl.lexma);
}

void prlkhd(fvec<const double> y, fvec<const double> fac, i32 padmod, i32 fcntyp, double lam,
            i32 savcd, i32 prtcd, i32 fmlcd) {
  const bool lprt = prtcd > 0 && ctbllg.prttab(prtcd) && !hiddn.lhiddn;
  const bool lsav = savcd > 0 && ctbllg.savtab(savcd);
  const bool lfml = fmlcd > 0 && ctbllg.prttab(fmlcd);
  const i32 out = units.unout;
  const bool acc = rote.lacces;

  if (cmdl.fixopt == 3 && cmdl.ngrp >= 1) {
    static const char ttl[] = "Automatically Identified Outliers";
    if (strinx(false, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrp, ttl, sizeof ttl - 1) > 0) {
      static const char* const note[] = {
          "", " NOTE: Likelihood statistics are not printed out when the regARIMA model",
          "       is fixed and automatic outlier identification is performed.", ""};
      zeronote(out, note, 4);
      allna();
      return;
    }
  }

  const i32 nobs = cmdldt.nspobs;
  const i32 nefobs = nobs - cmdl.nlost;
  i32 np = cmdl.ncxy;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    if (cmdl.colfix(j)) --np;
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k)
    if (!cmdl.oprfix(k)) ++np;
  const bool exact = lkexct();

  bool pend62 = false, pend63 = false;
  auto end62 = [&]() {
    if (pend62) insmrk(out, prtcd, false, false);
    pend62 = false;
  };
  fline l;
  if (lprt) {
    if (acc) insmrk(out, prtcd, true, false);
    pend62 = acc;
    uput(out, "", 0);
    uput(out, " Likelihood Statistics");
    rule(out);
    l.clear().a(" Number of observations (nobs)").t(55).i(13, nobs);
    uput(out, l);
    l.clear().a(" Effective number of observations (nefobs)").t(55).i(13, nefobs);
    uput(out, l);
    l.clear().a(" Number of parameters estimated (np)").t(55).i(13, np);
    uput(out, l);
  }
  i32 su = 0;
  auto savi = [&](const char* key, i32 v) {
    l.clear().a(key).a(" ").i(16, v);
    uput(su, l);
  };
  auto savd = [&](const char* key, double v) {
    l.clear().a(key).a(" ").e(29, 15, v);
    uput(su, l);
  };
  if (lsav) {
    bool ok = false;
    opnfil(true, false, savcd, su, ok);
    if (!ok) abend();
    uput(su, "", 0);
    savi("nobs", nobs);
    savi("nefobs", nefobs);
    savi("d", cmdl.nlost);
    savi("np", np);
    savd("lndetcov", cmdldt.lndetcov);
  }
  auto finish = [&]() {
    if (su > 0) fclose(su);
    su = 0;
  };

  double tadj = 0.0;
  bool estok = false;  // an exact estimation that converged
  if (cmdldt.var <= 0.0) {
    if (units.unerr > 0) {
      errhdr();
      uput(units.unerr, "", 0);
      uput(units.unerr, " NOTE:  Can't calculate a log likelihood for a model with no variance");
    }
    if (lprt) {
      end62();
      static const char* const note[] = {
          "", " NOTE:  Can't calculate a log likelihood for a model with no variance"};
      zeronote(out, note, 2);
    }
    if (lsav) savd("var", 0.0);
    allna();
  } else {
    if (lsav) savd("var", cmdldt.var);
    // the transformation adjustment over the last nefobs observations
    if (padmod == 2) {
      if (!(dpeq(lam, 1.0) && fcntyp != 3))
        for (i32 i = cmdl.nlost + 1; i <= nobs; ++i) tadj += trnjac(y(i), fac(i), 2, fcntyp, lam);
    } else {
      i32 k = 0;
      dfdate(cmdldt.begspn, fctcmn.bgexyr, cmdl.sp, k);
      const bool lxr = hiddn.ixreg > 0 && (lxropt.axrtd || lxropt.axrhol);
      for (i32 i = cmdl.nlost + 1; i <= nobs; ++i) {
        double c = fac(i);
        if (dpeq(y(i), 0.0) || dpeq(c, 0.0)) continue;
        if (optxin.keaston >= 1) c *= lntfac.fxhol(i + k);
        if (lxr) c = (optxin.kmode == 1) ? c + lntfac.fcal(i + k) : c * lntfac.fcal(i + k);
        tadj += trnjac(y(i), c, padmod, fcntyp, lam);
      }
    }
    if (dpeq(tadj, 0.0)) {
      if (lprt) {
        l.clear().a(" Log likelihood (L)").t(30).f(38, 4, cmdldt.lnlkhd);
        uput(out, l);
      }
      if (lsav) savd("lnlkhd", cmdldt.lnlkhd);
      lkhd.adjlkh = cmdldt.lnlkhd;
    } else {
      if (lprt) {
        l.clear().a(" Log likelihood").t(30).f(38, 4, cmdldt.lnlkhd);
        uput(out, l);
        l.clear().a(" Transformation Adjustment").f(41, 4, tadj);
        uput(out, l);
        l.clear().a(" Adjusted Log likelihood (L)").f(39, 4, cmdldt.lnlkhd + tadj);
        uput(out, l);
      }
      if (lsav) {
        savd("trnadj", tadj);
        savd("lnlkhd", cmdldt.lnlkhd);
      }
      lkhd.adjlkh = cmdldt.lnlkhd + tadj;
    }
    // Criteria that this fit does not give are marked not available, never
    // left from an earlier fit.
    lkhd.aic = lkhd.aicc = lkhd.bic = lkhd.bic2 = lkhd.hnquin = lkhdna;
    if (!exact) {
      if (hiddn.issap < 2 && hiddn.irev < 4 && units.unerr > 0) {
        uput(units.unerr, "", 0);
        uput(units.unerr, " NOTE:  AIC and related statistics are printed only for exact");
        uput(units.unerr, "  maximum likelihood estimation.");
      }
      if (lprt) {
        end62();
        static const char* const note[] = {
            "", " NOTE:  AIC and related statistics are printed only for exact",
            "  maximum likelihood estimation."};
        zeronote(out, note, 3);
      }
      if (hiddn.irev == 4) return finish();
    } else if (!cmdldt.lconv) {
      if (hiddn.irev == 4) {
        end62();
        return finish();
      }
    } else {
      estok = true;
      const char mark = (lxropt.axrtd || lxropt.axrhol || lzero.lholdn) ? '*' : ' ';
      const double ll = lkhd.adjlkh;
      const double n = nefobs;
      auto crit = [&](const char* lab, double v, const char* key) {
        if (lprt) {
          l.clear().a(lab).t(30).f(38, 4, v).ch(mark);
          uput(out, l);
        }
        if (lsav) savd(key, v);
      };
      lkhd.aic = -2.0 * ll + 2.0 * np;
      crit(" AIC", lkhd.aic, "aic");
      if (np + 1 < nefobs) {
        lkhd.aicc = -2.0 * ll + 2.0 * np * (n / (n - np - 1.0));
        if (lprt) {
          l.clear().a(" AICC (F-corrected-AIC)").t(30).f(38, 4, lkhd.aicc).ch(mark);
          uput(out, l);
        }
        if (hiddn.irev == 4) {
          end62();
          return finish();
        }
        if (lsav) savd("Aicc", lkhd.aicc);
      }
      // ln(ln(nefobs)) has no value at one observation or fewer
      if (nefobs > 1) {
        lkhd.hnquin = -2.0 * ll + 2.0 * np * std::log(std::log(n));
        crit(" Hannan Quinn ", lkhd.hnquin, "hnquin");
      }
      if (nefobs >= 1) {
        lkhd.bic = np * std::log(n) - 2.0 * ll;
        crit(" BIC ", lkhd.bic, "bic");
        lkhd.bic2 = (np * std::log(n) - 2.0 * cmdldt.lnlkhd) / n;
      }
      if (lprt && mark == '*') {
        rule(out);
        end62();
        if (acc) insacd(out, "zero", true);
        uput(out, " * NOTE: These statistics do not contain a penalty for parameters");
        if (lzero.lholdn && lxropt.axrtd) {
          uput(out, "         estimated by the lntregression and lnt specs to produce the");
          uput(out, "         prior adjustment factors because these estimates are not");
          uput(out, "         maximum likelihood estimates.  Therefore they cannot be");
          uput(out, "         compared to the statistics from models in which regression");
          uput(out, "         variables in a regARIMA model are used to estimate thesame");
          uput(out, "         effects.");
        } else if (lzero.lholdn) {
          uput(out, "         estimated by Lunet to produce the prior adjustment factors,");
          uput(out, "         because the Lunet estimates are not maximum likelihood");
          uput(out, "         estimates.  Therefore they cannot be compared to the");
          uput(out, "         statistics from models in which regression variables in a");
          uput(out, "         regARIMA model are used to estimate the same effects.");
        } else {
          uput(out, "         estimated by lntregression to produce the prior adjustment");
          uput(out, "         factors because the lntregression estimates are not maximum");
          uput(out, "         likelihood estimates.  Therefore they cannot be  compared to ");
          uput(out, "         the statistics from models in which regression variables in");
          uput(out, "         a regARIMA model are used to estimate the same effects.");
        }
        if (acc) insacd(out, "zero", false);
      }
    }
    if (lfml) {
      end62();
      if (acc) insmrk(out, fmlcd, true, false);
      pend63 = acc;
      rule(out);
      uput(out, " nobs   = number of observations");
      uput(out, cmdl.lexars ? " nefobs = nobs  - total order of differencing operators"
                            : " nefobs = nobs  - total order of AR and differencing operators");
      uput(out, " np     = number of estimated regression and ARIMA model");
      uput(out, "            parameters including the variance");
      uput(out, " V      = Covariance matrix of z's");
      uput(out, " z      = Vector of data - regression values");
      uput(out, " c      = Vector of prior adjustment factors");
      uput(out, " Log likelihood =");
      uput(out, "          -[nefobs*log(2*pi)+log|V|+z'(V-inverse)z]/2");
      if (estok) {
        if (!dpeq(tadj, 0.0)) {
          uput(out, " Transformation Adjustment = sum(ln(|(ci*(ci*yi)^(lam-1))|))");
          uput(out, " where the sum is over the last nefobs obervations");
        }
        uput(out, " AIC             = -2*L+2*np");
        uput(out, " AICC            = -2*L+2*np*[nefobs/(nefobs-np-1)]");
        uput(out, " Hannan Quinn    = -2*L+2*np*log[log(nefobs)]");
        uput(out, " BIC             = -2*L+  np*log(nefobs)");
      }
    }
  }
  if (lprt) {
    rule(out);
    end62();
  }
  if (pend63) insmrk(out, fmlcd, false, false);
  finish();
}

}  // namespace tvka
