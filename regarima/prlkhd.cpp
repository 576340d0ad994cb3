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

// The shared state of one likelihood report.
struct lkst {
  bool lprt = false, lsav = false, lfml = false;  // print, save, formulas
  i32 prtcd = 0, fmlcd = 0;                       // the table codes printed
  i32 out = units.unout;
  bool acc = rote.lacces;
  i32 nobs = 0, nefobs = 0, np = 0;
  bool exact = false;
  bool pend62 = false, pend63 = false;  // an end marker is due
  i32 su = 0;                           // the saved table's unit (0 none)
  double tadj = 0.0;                    // the transformation adjustment
  bool estok = false;                   // an exact estimation that converged
  fline l;

  // Ends the printed table's markers when due.
  void end62() {
    if (pend62) insmrk(out, prtcd, false, false);
    pend62 = false;
  }
  // One integer and one real line of the saved table.
  void savi(const char* key, i32 v) {
    l.clear().a(key).a(" ").i(16, v);
    uput(su, l);
  }
  void savd(const char* key, double v) {
    l.clear().a(key).a(" ").e(29, 15, v);
    uput(su, l);
  }
  // Closes the saved table.
  void finish() {
    if (su > 0) fclose(su);
    su = 0;
  }
};

// The note of a fixed model with automatic outliers, which has no
// likelihood report: true when written.
bool fixnot() {
  if (cmdl.fixopt != 3 || cmdl.ngrp < 1) return false;
  static const char ttl[] = "Automatically Identified Outliers";
  if (strinx(false, cmdl.grptxt, cmdl.grptpt, 1, cmdl.ngrp, ttl, sizeof ttl - 1) <= 0) return false;
  static const char* const note[] = {
      "", " NOTE: Likelihood statistics are not printed out when the regARIMA model",
      "       is fixed and automatic outlier identification is performed.", ""};
  zeronote(units.unout, note, 4);
  allna();
  return true;
}

// The observations, the effective observations and the parameters
// estimated.
void lkcnt(lkst& s) {
  s.nobs = cmdldt.nspobs;
  s.nefobs = s.nobs - cmdl.nlost;
  s.np = cmdl.ncxy;
  for (i32 j = 1; j <= cmdl.nreg; ++j)
    if (cmdl.colfix(j)) --s.np;
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k)
    if (!cmdl.oprfix(k)) ++s.np;
  s.exact = lkexct();
}

// The head of the printed table and of the saved one (opened here).
void lkhead(lkst& s, i32 savcd) {
  fline& l = s.l;
  if (s.lprt) {
    if (s.acc) insmrk(s.out, s.prtcd, true, false);
    s.pend62 = s.acc;
    uput(s.out, "", 0);
    uput(s.out, " Likelihood Statistics");
    rule(s.out);
    l.clear().a(" Number of observations (nobs)").t(55).i(13, s.nobs);
    uput(s.out, l);
    l.clear().a(" Effective number of observations (nefobs)").t(55).i(13, s.nefobs);
    uput(s.out, l);
    l.clear().a(" Number of parameters estimated (np)").t(55).i(13, s.np);
    uput(s.out, l);
  }
  if (s.lsav) {
    bool ok = false;
    opnfil(true, false, savcd, s.su, ok);
    if (!ok) abend();
    uput(s.su, "", 0);
    s.savi("nobs", s.nobs);
    s.savi("nefobs", s.nefobs);
    s.savi("d", cmdl.nlost);
    s.savi("np", s.np);
    s.savd("lndetcov", cmdldt.lndetcov);
  }
}

// A model with no variance: the notes, and every statistic not available.
void novar(lkst& s) {
  errfil("", 0);
  errfil(" NOTE:  Can't calculate a log likelihood for a model with no variance");
  if (s.lprt) {
    s.end62();
    static const char* const note[] = {
        "", " NOTE:  Can't calculate a log likelihood for a model with no variance"};
    zeronote(s.out, note, 2);
  }
  if (s.lsav) s.savd("var", 0.0);
  allna();
}

// The transformation adjustment over the last nefobs observations.
double lktadj(fvec<const double> y, fvec<const double> fac, i32 padmod, i32 fcntyp, double lam) {
  const i32 nobs = cmdldt.nspobs;
  double tadj = 0.0;
  i32 k = 0;
  dfdate(cmdldt.begspn, fctcmn.bgexyr, cmdl.sp, k);
  const bool lxr = hiddn.ixreg > 0 && (lxropt.axrtd || lxropt.axrhol);
  if (padmod == 2) {
    // Differences as prior factors come only with the additive mode: the
    // calendar effects of the irregular regression are taken out of the
    // series the model sees, so they join the prior factors by addition.
    if (!(dpeq(lam, 1.0) && fcntyp != 3))
      for (i32 i = cmdl.nlost + 1; i <= nobs; ++i)
        tadj += trnjac(y(i), lxr ? fac(i) + lntfac.fcal(i + k) : fac(i), 2, fcntyp, lam);
  } else {
    for (i32 i = cmdl.nlost + 1; i <= nobs; ++i) {
      double c = fac(i);
      if (dpeq(y(i), 0.0) || dpeq(c, 0.0)) continue;
      if (optxin.keaston >= 1) c *= lntfac.fxhol(i + k);
      if (lxr) c = (optxin.kmode == 1) ? c + lntfac.fcal(i + k) : c * lntfac.fcal(i + k);
      tadj += trnjac(y(i), c, padmod, fcntyp, lam);
    }
  }
  return tadj;
}

// The log likelihood, adjusted for the transformation when it has to be.
void lkval(lkst& s) {
  fline& l = s.l;
  if (dpeq(s.tadj, 0.0)) {
    if (s.lprt) {
      l.clear().a(" Log likelihood (L)").t(30).f(38, 4, cmdldt.lnlkhd);
      uput(s.out, l);
    }
    if (s.lsav) s.savd("lnlkhd", cmdldt.lnlkhd);
    lkhd.adjlkh = cmdldt.lnlkhd;
  } else {
    if (s.lprt) {
      l.clear().a(" Log likelihood").t(30).f(38, 4, cmdldt.lnlkhd);
      uput(s.out, l);
      l.clear().a(" Transformation Adjustment").f(41, 4, s.tadj);
      uput(s.out, l);
      l.clear().a(" Adjusted Log likelihood (L)").f(39, 4, cmdldt.lnlkhd + s.tadj);
      uput(s.out, l);
    }
    if (s.lsav) {
      s.savd("trnadj", s.tadj);
      s.savd("lnlkhd", cmdldt.lnlkhd);
    }
    lkhd.adjlkh = cmdldt.lnlkhd + s.tadj;
  }
}

// The note under criteria that carry no penalty for the factors estimated
// outside the model.
void pennot(lkst& s) {
  const i32 out = s.out;
  rule(out);
  s.end62();
  if (s.acc) insacd(out, "zero", true);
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
  if (s.acc) insacd(out, "zero", false);
}

// AIC and its relatives of an exact estimation that converged, or the note
// of a conditional one: false when a history run stops the report here.
bool lkcrit(lkst& s) {
  fline& l = s.l;
  if (!s.exact) {
    if (hiddn.issap < 2 && hiddn.irev < 4) {
      errfil("", 0);
      errfil(" NOTE:  AIC and related statistics are printed only for exact");
      errfil("  maximum likelihood estimation.");
    }
    if (s.lprt) {
      s.end62();
      static const char* const note[] = {
          "", " NOTE:  AIC and related statistics are printed only for exact",
          "  maximum likelihood estimation."};
      zeronote(s.out, note, 3);
    }
    return hiddn.irev != 4;
  }
  if (!cmdldt.lconv) {
    if (hiddn.irev == 4) {
      s.end62();
      return false;
    }
    return true;
  }
  s.estok = true;
  const char mark = (lxropt.axrtd || lxropt.axrhol || lzero.lholdn) ? '*' : ' ';
  const double ll = lkhd.adjlkh;
  const double n = s.nefobs;
  const i32 np = s.np;
  auto crit = [&](const char* lab, double v, const char* key) {
    if (s.lprt) {
      l.clear().a(lab).t(30).f(38, 4, v).ch(mark);
      uput(s.out, l);
    }
    if (s.lsav) s.savd(key, v);
  };
  lkhd.aic = -2.0 * ll + 2.0 * np;
  crit(" AIC", lkhd.aic, "aic");
  if (np + 1 < s.nefobs) {
    lkhd.aicc = -2.0 * ll + 2.0 * np * (n / (n - np - 1.0));
    if (s.lprt) {
      l.clear().a(" AICC (F-corrected-AIC)").t(30).f(38, 4, lkhd.aicc).ch(mark);
      uput(s.out, l);
    }
    if (hiddn.irev == 4) {
      s.end62();
      return false;
    }
    if (s.lsav) s.savd("Aicc", lkhd.aicc);
  }
  // ln(ln(nefobs)) has no value at one observation or fewer
  if (s.nefobs > 1) {
    lkhd.hnquin = -2.0 * ll + 2.0 * np * std::log(std::log(n));
    crit(" Hannan Quinn ", lkhd.hnquin, "hnquin");
  }
  if (s.nefobs >= 1) {
    lkhd.bic = np * std::log(n) - 2.0 * ll;
    crit(" BIC ", lkhd.bic, "bic");
    lkhd.bic2 = (np * std::log(n) - 2.0 * cmdldt.lnlkhd) / n;
  }
  if (s.lprt && mark == '*') pennot(s);
  return true;
}

// The formulas of the statistics (table estimate.lkf).
void lkfml(lkst& s) {
  const i32 out = s.out;
  s.end62();
  if (s.acc) insmrk(out, s.fmlcd, true, false);
  s.pend63 = s.acc;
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
  if (s.estok) {
    if (!dpeq(s.tadj, 0.0)) {
      uput(out, " Transformation Adjustment = sum(ln(|(ci*(ci*yi)^(lam-1))|))");
      uput(out, " where the sum is over the last nefobs obervations");
    }
    uput(out, " AIC             = -2*L+2*np");
    uput(out, " AICC            = -2*L+2*np*[nefobs/(nefobs-np-1)]");
    uput(out, " Hannan Quinn    = -2*L+2*np*log[log(nefobs)]");
    uput(out, " BIC             = -2*L+  np*log(nefobs)");
  }
}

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
  if (fixnot()) return;
  lkst s;
  s.lprt = prtcd > 0 && ctbllg.prttab(prtcd) && !hiddn.lhiddn;
  s.lsav = savcd > 0 && ctbllg.savtab(savcd);
  s.lfml = fmlcd > 0 && ctbllg.prttab(fmlcd);
  s.prtcd = prtcd;
  s.fmlcd = fmlcd;
  lkcnt(s);
  lkhead(s, savcd);
  if (cmdldt.var <= 0.0) {
    novar(s);
  } else {
    if (s.lsav) s.savd("var", cmdldt.var);
    s.tadj = lktadj(y, fac, padmod, fcntyp, lam);
    lkval(s);
    // Criteria that this fit does not give are marked not available, never
    // left from an earlier fit.
    lkhd.aic = lkhd.aicc = lkhd.bic = lkhd.bic2 = lkhd.hnquin = lkhdna;
    if (!lkcrit(s)) return s.finish();
    if (s.lfml) lkfml(s);
  }
  if (s.lprt) {
    rule(s.out);
    s.end62();
  }
  if (s.pend63) insmrk(s.out, fmlcd, false, false);
  s.finish();
}

}  // namespace tvka
