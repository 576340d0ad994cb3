// The forecast tables of the regARIMA stage and what they share with the
// backcast tables.
#include "regarima/prtfct.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "io/files.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "records/stability.h"
#include "regarima/fcstxy.h"
#include "regarima/regvar.h"
#include "regarima/trnfcn.h"
#include "tables/fmts.h"
#include "tables/save.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/prob.h"
#include "util/spncov.h"
#include "util/vecs.h"

namespace tvka {

namespace {

i32 nonneg(i32 k) { return k > 0 ? k : 0; }


// A title line: an empty line and the title after two blanks.
void ttlln(const char* t, i32 n) {
  uput(units.unout, "", 0);
  fline l;
  l.x(2).a(t, n);
  out(l);
}

// The date of lead i as right-justified text of w columns.
void datcol(fline& l, const idate& d, i32 w) {
  char b[16];
  i32 n = 0;
  wrtdat(d, cmdl.sp, b, 16, n);
  l.aw(w, b, n);
}

// A saved line: the date as year x 100 + period, then the values.
void svline(i32 u, const idate& d, const double* v, i32 nv) {
  i32 wid = 0, prc = 0;
  svform(wid, prc);
  ftext<120> line;
  line.blank();
  i32 pos = 1;
  itoc(svdate(d, cmdl.sp), line, pos);
  for (i32 k = 0; k < nv; ++k) {
    line(pos) = cchars.ctab;
    ++pos;
    dtocw(v[k], wid, prc, line.c, 120, pos);
  }
  uput(u, line.c, pos - 1);
}

// The heading and rule lines of a saved table: the names, then "------"
// and one run of dashes per number column.
void svhead(i32 u, const char* const* names, i32 nn) {
  i32 wid = 0, prc = 0;
  svform(wid, prc);
  fline l;
  for (i32 k = 0; k < nn; ++k) {
    if (k > 0) l.ch(cchars.ctab);
    l.a(names[k]);
  }
  uput(u, l);
  l.clear().a("------");
  for (i32 k = 1; k < nn; ++k) l.ch(cchars.ctab).ch('-', wid);
  uput(u, l);
}

// Prints the table of confidence intervals tc of coverage p: its title,
// the subtitle t2 (n2 characters, none when 0), and per lead i = 1..h,
// dated from d1, the lower limit, the value (its column headed word) and
// the upper limit, in fields of width wl with dl decimals.
void prtci(i32 tc, double p, const ftext<100>& t2, i32 n2, const char* word, const idate& d1, i32 h,
           i32 dw, i32 wl, i32 dl, fvec<const double> mid, fvec<const double> lo,
           fvec<const double> up) {
  if (rote.lacces) insmrk(units.unout, tc, true, false);
  fline l;
  l.a("Confidence intervals with coverage probability (").f(7, 5, p).a(")");
  ttlln(l.b, l.n);
  if (n2 > 0) {
    l.clear().x(2).a(t2.c, n2);
    out(l);
  }
  const i32 n = dw + 3 * wl + 7;
  fcrule(units.unout, n);
  l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wl - 2)).a("Lower");
  l.x(nonneg(wl - 6)).a(word).x(nonneg(wl - 3)).a("Upper");
  out(l);
  fcrule(units.unout, n);
  for (i32 i = 1; i <= h; ++i) {
    idate d{};
    addate(d1, cmdl.sp, i - 1, d);
    l.clear();
    datcol(l, d, dw + 3);
    l.f(wl + 3, dl, lo(i)).f(wl + 2, dl, mid(i)).f(wl + 2, dl, up(i));
    out(l);
  }
  fcrule(units.unout, n);
  if (rote.lacces) insmrk(units.unout, tc, false, false);
}

// Saves table tc (file when sv, graphics copy when gr): the heading of the
// names, then one line per lead i = 1..h dated from d1, whose nn - 1
// values val(i, v) fills.
template <class F>
void svtab(i32 tc, bool sv, bool gr, const char* const* names, i32 nn, const idate& d1, i32 h,
           F val) {
  for (i32 g = 0; g < 2; ++g) {
    if (g == 0 ? !sv : !gr) continue;
    const i32 u = svopen(tc, g == 1);
    svhead(u, names, nn);
    for (i32 i = 1; i <= h; ++i) {
      idate d{};
      addate(d1, cmdl.sp, i - 1, d);
      double v[3] = {};
      val(i, v);
      svline(u, d, v, nn - 1);
    }
    fclose(u);
  }
}

}  // namespace

void fccols(fvec<const double> a, i32 na, fvec<const double> b, i32 nb, i32 ndec, i32& w,
            i32& dec) {
  i32 w0 = 0, z = 0;
  numfmt(a, na, ndec, w0, z);
  if (nb >= 1) {
    i32 w1 = 0, z1 = 0;
    numfmt(b, nb, ndec, w1, z1);
    if (w1 > w0) w0 = w1;
    if (z1 > z) z = z1;
  }
  dec = ndec;
  w = w0;
  if (ndec < z + 2) {
    dec = z + 2 < 11 ? z + 2 : 11;
    w = w0 - ndec + dec;
  }
  if (dec == 0) ++w;
  if (w < 8) w = 8;
  if (w > 20) w = 21;
}

void fcrule(i32 unit, i32 n) {
  fline l;
  const i32 first = n < 77 ? n : 77;
  l.x(3).ch('-', first);
  uput(unit, l);
  for (i32 left = n - first; left > 0; left -= 77) {
    l.clear().ch('-', left < 77 ? left : 77);
    uput(unit, l);
  }
}

bool fctrnd(i32 fcntyp, double lam) { return !dpeq(lam, 1.0) || fcntyp != 4; }

bool fcprus() { return priusr.ntmp > 0 || priusr.nprm > 0 || pradj.adjtyp > 1; }

bool fcprcv(const idate& d, i32 h) {
  const i32 sp = cmdl.sp;
  return (priusr.ntmp > 0 && chkcvr(priusr.bgtmp, priusr.ntmp, d, h, sp)) ||
         (priusr.nprm > 0 && chkcvr(priusr.bgprm, priusr.nprm, d, h, sp)) ||
         (pradj.adjtyp > 0 && chkcvr(adjcmn.bgadj, adjcmn.nadj, d, h, sp));
}

bool fcothr() {
  return (hiddn.ixreg == 3 && lxropt.axrtd) || lxropt.axrhol || optxin.keaston == 2 ||
         optxin.kpritd == 1;
}

void fccomb(fvec<double> v, i32 h, fvec<const double> a, i32 first) {
  const bool add = adjcmn.padmod >= 2;
  for (i32 i = 1; i <= h; ++i) {
    const double f = a(first + i - 1);
    v(i) = add ? v(i) + f : v(i) * f;
  }
}

void fcothc(fvec<double> v, i32 h, i32 p0) {
  if (optxin.keaston == 2) fccomb(v, h, lntfac.fxhol.view(), p0);
  if (lxropt.axrhol && hiddn.ixreg == 3) fccomb(v, h, lntfac.fchl.view(), p0);
  if (optxin.kpritd == 1 || (lxropt.axrtd && hiddn.ixreg == 3))
    fccomb(v, h, lntfac.fprior.view(), p0);
}

void fcjoin(ftext<100>& t, i32& n, const char* s) {
  const i32 k = static_cast<i32>(std::strlen(s));
  if (n > 0 && n < 100) t(++n) = ' ';
  for (i32 i = 0; i < k && n < 100; ++i) t(++n) = s[i];
}

void fcprwn(const char* what) {
  const i32 scr = scrwrn();
  fline l;
  auto both = [&](const char* s, i32 len) {
    if (scr > 0) uput(scr, s, len);
    if (units.unerr > 0) {
      errhdr();
      uput(units.unerr, s, len);
    }
  };
  both("", 0);
  both(" WARNING:  User-defined prior adjustment factor not provided", -1);
  l.a("           for the ").a(what).a(" period.");
  both(l.b, l.n);
  both("", 0);
}

void prtfct(i32 nobsfc, i32 nrxy, i32 fcntyp, double lam, i32 nfcxcl, i32 nfcst, double fctprb,
            fvec<double> fcstx, fvec<double> untfct, i32 ndec, i32 poslob, bool lgraf, bool ldgn,
            i32 keaston, i32 kpritd) {
  (void)nrxy;
  (void)keaston;
  (void)kpritd;
  const i32 h = nfcst;
  if (h <= 0) return;
  auto& w = fcttab;
  const i32 sp = cmdl.sp, nc = cmdl.ncxy;
  const i32 t0 = cmdldt.nspobs - nfcxcl;
  idate e{}, orig{}, d1{}, dlast{};
  addate(cmdldt.begspn, sp, cmdldt.nspobs - 1, e);
  addate(e, sp, -nfcxcl, orig);
  addate(e, sp, 1 - nfcxcl, d1);
  addate(e, sp, h - nfcxcl, dlast);
  const bool hid = hiddn.lhiddn;
  const auto& pt = ctbllg.prttab;
  const auto& st = ctbllg.savtab;
  const bool p82 = !hid && pt(tc_forecast_ftr), p83 = !hid && pt(tc_forecast_fvr),
             p84 = !hid && pt(tc_forecast_fct);
  const bool s82 = !hid && st(tc_forecast_ftr), s83 = !hid && st(tc_forecast_fvr),
             s84 = !hid && st(tc_forecast_fct);
  const bool lg = lgraf && !hid;
  const bool trn = fctrnd(fcntyp, lam);
  const bool prus = fcprus();
  const bool prcv = fcprcv(d1, h);
  const bool othr = fcothr();
  // 1. The header.
  if (p82 || p83 || p84) {
    if (rote.lacces) insacd(units.unout, "forecast.fcst.hdr", true);
    uput(units.unout, "", 0);
    uput(units.unout, "", 0);
    uput(units.unout, " FORECASTING");
    fline l;
    l.a("  Origin");
    datcol(l, orig, 10);
    out(l);
    l.clear().a("  Number").i(10, h);
    out(l);
    if (rote.lacces) insacd(units.unout, "forecast.fcst.hdr", false);
  }
  // 2. The forecasts.
  fcstxy(t0, h, w.f.view(), w.se.view(), w.rv.view());
  for (i32 i = 1; i <= h; ++i) fcstx(i) = w.f(i);
  // 3. The data of the forecast period.
  i32 nact = 0;
  if (!cmdl.lmvaft && !cmdl.lnpaft) {
    nact = nobsfc - t0 < h ? nobsfc - t0 : h;
    if (nact < 1) nact = 0;
  }
  if (nact >= 1) subset(cmdldt.xy.view(), nc, t0 + 1, t0 + nact, nc, w.d.view());
  // 4. The column layout of tables 82 and 83.
  i32 wd = 0, dec = 0;
  fccols(w.f.view(), h, w.d.view(), nact, ndec, wd, dec);
  i32 dw = 0;
  {
    char b[16];
    wrtdat(dlast, sp, b, 16, dw);
    if (dw < 4) dw = 4;
  }
  // 5. Table 82.
  if (p82 || s82 || (lg && trn) || ldgn) {
    if (p82) {
      if (rote.lacces) insmrk(units.unout, tc_forecast_ftr, true, false);
      const char* t = trn && (prcv || othr)
                          ? "Forecasts and Standard Errors of the Prior Adjusted and Transformed Data"
                      : trn  ? "Forecasts and Standard Errors of the Transformed Data"
                      : prcv ? "Forecasts and Standard Errors of the Prior Adjusted Data"
                             : "Forecasts and Standard Errors";
      ttlln(t, static_cast<i32>(std::strlen(t)));
      fline l;
      if (nact == 0) {
        const i32 n = dw + 2 * wd + 6;
        fcrule(units.unout, n);
        l.x(2).x(nonneg(dw + 2 * wd - 1)).a("Standard");
        out(l);
        l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wd - 5)).a("Forecast");
        l.x(nonneg(wd - 2)).a("Error");
        out(l);
        fcrule(units.unout, n);
        for (i32 i = 1; i <= h; ++i) {
          idate d{};
          addate(d1, sp, i - 1, d);
          l.clear();
          datcol(l, d, dw + 3);
          l.f(wd + 3, dec, w.f(i)).f(wd + 3, dec + 1, w.se(i));
          out(l);
        }
        fcrule(units.unout, n);
      } else {
        const i32 n = dw + 4 * wd + 19;
        fcrule(units.unout, n);
        l.x(2).x(nonneg(dw + 3 * wd)).a("Forecast").x(nonneg(wd - 5)).a("Standard");
        out(l);
        l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wd - 1)).a("Data");
        l.x(nonneg(wd - 6)).a("Forecast").x(nonneg(wd - 4)).a("Error").x(nonneg(wd - 2));
        l.a("Error").x(2).a("t-value");
        out(l);
        fcrule(units.unout, n);
        for (i32 i = 1; i <= h; ++i) {
          idate d{};
          addate(d1, sp, i - 1, d);
          l.clear();
          datcol(l, d, dw + 3);
          if (i <= nact) {
            const double fe = w.d(i) - w.f(i);
            const double tv = w.se(i) > 0.0 ? fe / w.se(i) : dnotst;
            l.f(wd + 3, dec, w.d(i)).f(wd + 2, dec, w.f(i)).f(wd + 2, dec, fe);
            l.f(wd + 3, dec + 1, w.se(i)).f(9, 2, tv);
          } else {
            l.f(2 * wd + 5, dec, w.f(i)).f(2 * wd + 5, dec + 1, w.se(i));
          }
          out(l);
        }
        fcrule(units.unout, n);
      }
      if (rote.lacces) insmrk(units.unout, tc_forecast_ftr, false, false);
    }
    static const char* const n82[3] = {"date", "forecast", "standarderror"};
    svtab(tc_forecast_ftr, s82, lg && trn, n82, 3, d1, h, [&](i32 i, double* v) {
      v[0] = w.f(i);
      v[1] = w.se(i);
    });
    if (ldgn) {
      fline l;
      l.i(3, nact);
      dgnkey("nforctval", l.c_str());
      for (i32 i = 1; i <= nact; ++i) {
        idate d{};
        addate(d1, sp, i - 1, d);
        fline k;
        k.a("forctval");
        if (i < 10) k.a("0");
        k.i0(i);
        char b[16];
        i32 nb = 0;
        wrtdat(d, sp, b, 16, nb);
        const double fe = w.d(i) - w.f(i);
        const double tv = w.se(i) > 0.0 ? fe / w.se(i) : dnotst;
        l.clear().a(b, nb).x(2).f(12, 6, tv);
        dgnkey(k.c_str(), l.c_str());
      }
    }
  }
  // 6. Table 83.
  if ((p83 || s83) && nc > 1) {
    const i32 wv = wd > 12 ? wd : 12;
    if (p83) {
      if (rote.lacces) insmrk(units.unout, tc_forecast_fvr, true, false);
      const char* t = "Stochastic and regression contributions to the forecast error variances";
      ttlln(t, static_cast<i32>(std::strlen(t)));
      const i32 n = dw + 4 * wv + 9;
      fcrule(units.unout, n);
      fline l;
      l.x(2).x(nonneg(dw + wv - 6)).a("Regression").x(nonneg(wv - 8)).a("Stochastic");
      l.x(nonneg(wv - 3)).a("Total").x(nonneg(wv - 8)).a("Regression");
      out(l);
      l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wv - 5)).a("Variance");
      l.x(nonneg(wv - 6)).a("Variance").x(nonneg(wv - 6)).a("Variance").x(nonneg(wv - 8));
      l.a("Percentage");
      out(l);
      fcrule(units.unout, n);
      for (i32 i = 1; i <= h; ++i) {
        idate d{};
        addate(d1, sp, i - 1, d);
        const double tot = w.se(i) * w.se(i);
        const double pct = tot > 0.0 ? 100.0 * w.rv(i) / tot : 0.0;
        l.clear();
        datcol(l, d, dw + 3);
        l.e(wv + 3, dec, w.rv(i)).e(wv + 2, dec, tot - w.rv(i)).e(wv + 2, dec, tot);
        l.f(wv + 2, 2, pct);
        out(l);
      }
      fcrule(units.unout, n);
      if (rote.lacces) insmrk(units.unout, tc_forecast_fvr, false, false);
    }
    if (s83) {
      static const char* const n83[3] = {"date", "regressionvariance", "stochasticvariance"};
      svtab(tc_forecast_fvr, true, false, n83, 3, d1, h, [&](i32 i, double* v) {
        v[0] = w.rv(i);
        v[1] = w.se(i) * w.se(i) - w.rv(i);
      });
    }
  }
  // 7. The original-scale forecasts.
  for (i32 i = 1; i <= h; ++i) w.o(i) = w.f(i);
  invfcn(w.o.view(), h, fcntyp, lam, w.o.view());
  if (prus) {
    if (prcv) {
      fccomb(w.o.view(), h, adjcmn.adjfac.view(), adjcmn.padpos + t0);
      fcothc(w.o.view(), h, poslob + 1);
    }
  } else {
    fcothc(w.o.view(), h, poslob + 1);
  }
  for (i32 i = 1; i <= h; ++i) untfct(i) = w.o(i);
  // 8. Table 84.
  if (p84 || s84 || lg) {
    const double p = fctprb;
    const double z = dinvnr((1.0 + p) / 2.0, 1.0 - (1.0 + p) / 2.0);
    for (i32 i = 1; i <= h; ++i) {
      w.lo(i) = w.f(i) - z * w.se(i);
      w.up(i) = w.f(i) + z * w.se(i);
    }
    ftext<100> t2;
    t2.blank();
    i32 n2 = 0;
    if (trn) {
      fcjoin(t2, n2, "On the Original Scale");
      invfcn(w.lo.view(), h, fcntyp, lam, w.lo.view());
      invfcn(w.up.view(), h, fcntyp, lam, w.up.view());
    }
    if (!prus) {
      if (othr) {
        fcjoin(t2, n2, "Before Prior Adjustments");
        fcothc(w.lo.view(), h, poslob + 1);
        fcothc(w.up.view(), h, poslob + 1);
      }
    } else if (!prcv) {
      fcjoin(t2, n2, "After Prior Adjustments");
      fcprwn("forecast");
    } else {
      fcjoin(t2, n2, "Before Prior Adjustments");
      for (fvec<double> v : {w.lo.view(), w.up.view()}) {
        fccomb(v, h, adjcmn.adjfac.view(), adjcmn.padpos + t0);
        fcothc(v, h, poslob + 1);
      }
    }
    i32 wl = 0, dl = 0;
    fccols(w.lo.view(), h, w.up.view(), h, ndec, wl, dl);
    if (p84) {
      prtci(tc_forecast_fct, p, t2, n2, "Forecast", d1, h, dw, wl, dl, w.o.view(), w.lo.view(),
            w.up.view());
    }
    static const char* const n84[4] = {"date", "forecast", "lowerci", "upperci"};
    svtab(tc_forecast_fct, s84, lg, n84, 4, d1, h, [&](i32 i, double* v) {
      v[0] = w.o(i);
      v[1] = w.lo(i);
      v[2] = w.up(i);
    });
  }
  // 9. The history's store.
  if (hiddn.irev == 4 && revlog.lrvfct && revcmn.nrv > 0) {
    for (i32 k = 1; k <= revcmn.nfstep && k <= 4; ++k) {
      const i32 ld = revcmn.rfstep(k);
      const i32 r = revcmn.nrv + ld;
      if (ld < 1 || ld > h || r > revcmn.rvend - revcmn.rvstrt + 1 || r > 820) continue;
      revdta.fcrev(k, r) = w.o(ld);
    }
  }
}

void mkback(fvec<const double> trnsrs, i32 adjtyp, fvec<double> bcstx, fvec<double> untbct,
            i32 pos1ob, i32 ndec, bool lgraf) {
  (void)adjtyp;
  const i32 h = fctcmn.nbcst;
  if (h <= 0) return;
  auto& w = fcttab;
  const i32 sp = cmdl.sp, nc = cmdl.ncxy, ns = cmdldt.nspobs;
  // 1. [X:y] with the backcast rows.
  i32 fpos = 0;
  regvar(trnsrs, ns, armain.nfcxcl, fctcmn.nfcst, h, armadp.usrx.flat(), armain.bgusrx,
         armain.nusrob, pradj.adjtyp, armalg.adjreg, armaxy.nrxy, armaxy.bgrxy, fpos, true,
         armalg.leastm);
  // 2. to 4. The backcasts as the forecasts of the reversed records.
  const i32 nv = armaxy.nrxy * nc;
  for (i32 i = 1; i <= nv; ++i) w.xyc(i) = cmdldt.xy(i);
  revrse(w.xyc.view(), h + ns, nc, cmdldt.xy.view());
  fcstxy(ns, h, bcstx, w.se.view(), w.rv.view());
  for (i32 i = 1; i <= nv; ++i) cmdldt.xy(i) = w.xyc(i);
  // 5. In time order, on the modelled scale.
  for (i32 i = 1; i <= h; ++i) untbct(h + 1 - i) = bcstx(i);
  // 6. The date width.
  i32 dw = 0;
  {
    char b[16];
    wrtdat(fctcmn.bgext, sp, b, 16, dw);
    if (dw < 4) dw = 4;
  }
  const bool hid = hiddn.lhiddn;
  const auto& pt = ctbllg.prttab;
  const auto& st = ctbllg.savtab;
  const bool p85 = !hid && pt(tc_forecast_btr), p86 = !hid && pt(tc_forecast_bct);
  const bool s85 = !hid && st(tc_forecast_btr), s86 = !hid && st(tc_forecast_bct);
  const bool lg = lgraf && !hid;
  const bool trn = fctrnd(armalm.fcntyp, armalm.lam);
  const bool prus = fcprus();
  const bool prcv = fcprcv(fctcmn.bgext, h);
  const bool othr = fcothr();
  // 7. The header.
  if (p85 || p86) {
    if (rote.lacces) insacd(units.unout, "forecast.bcst.hdr", true);
    uput(units.unout, "", 0);
    uput(units.unout, "", 0);
    uput(units.unout, " BACKCASTING");
    fline l;
    l.a("  Origin");
    datcol(l, fctcmn.bgext, 10);
    out(l);
    l.clear().a("  Number").i(10, h);
    out(l);
    if (rote.lacces) insacd(units.unout, "forecast.bcst.hdr", false);
  }
  // 8. and 9. Table 85.
  i32 wd = 0, dec = 0;
  fccols(untbct, h, untbct, 0, ndec, wd, dec);
  if (p85 || s85 || (lg && trn)) {
    if (p85) {
      if (rote.lacces) insmrk(units.unout, tc_forecast_btr, true, false);
      const char* t = trn && (prcv || othr)
                          ? "Backcasts and Standard Errors of the Prior Adjusted and Transformed Data"
                      : trn  ? "Backcasts and Standard Errors of the Transformed Data"
                      : prcv ? "Backcasts and Standard Errors of the Prior Adjusted Data"
                             : "Backcasts and Standard Errors";
      ttlln(t, static_cast<i32>(std::strlen(t)));
      const i32 n = dw + 2 * wd + 6;
      fcrule(units.unout, n);
      fline l;
      l.x(2).x(nonneg(dw + 2 * wd - 1)).a("Standard");
      out(l);
      l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wd - 5)).a("Backcast");
      l.x(nonneg(wd - 2)).a("Error");
      out(l);
      fcrule(units.unout, n);
      for (i32 i = 1; i <= h; ++i) {
        idate d{};
        addate(fctcmn.bgext, sp, i - 1, d);
        l.clear();
        datcol(l, d, dw + 3);
        l.f(wd + 3, dec, untbct(i)).f(wd + 3, dec + 1, w.se(h + 1 - i));
        out(l);
      }
      fcrule(units.unout, n);
      if (rote.lacces) insmrk(units.unout, tc_forecast_btr, false, false);
    }
    static const char* const n85[3] = {"date", "backcast", "standarderror"};
    svtab(tc_forecast_btr, s85, lg && trn, n85, 3, fctcmn.bgext, h, [&](i32 i, double* v) {
      v[0] = untbct(i);
      v[1] = w.se(h + 1 - i);
    });
  }
  // 10. The limits on the modelled scale.
  const bool t86 = p86 || s86 || lg;
  if (t86) {
    const double p = armadp.fctprb;
    const double z = dinvnr((1.0 + p) / 2.0, 1.0 - (1.0 + p) / 2.0);
    for (i32 i = 1; i <= h; ++i) {
      const double s = z * w.se(h + 1 - i);
      w.lo(i) = untbct(i) - s;
      w.up(i) = untbct(i) + s;
    }
  }
  // 11. The original scale.
  if (trn) {
    invfcn(untbct, h, armalm.fcntyp, armalm.lam, untbct);
    if (t86) {
      invfcn(w.lo.view(), h, armalm.fcntyp, armalm.lam, w.lo.view());
      invfcn(w.up.view(), h, armalm.fcntyp, armalm.lam, w.up.view());
    }
  }
  if (prcv) {
    fccomb(untbct, h, adjcmn.adjfac.view(), adjcmn.padpos - h);
    if (t86) {
      fccomb(w.lo.view(), h, adjcmn.adjfac.view(), adjcmn.padpos - h);
      fccomb(w.up.view(), h, adjcmn.adjfac.view(), adjcmn.padpos - h);
    }
  }
  fcothc(untbct, h, pos1ob);
  if (t86) {
    fcothc(w.lo.view(), h, pos1ob);
    fcothc(w.up.view(), h, pos1ob);
  }
  // 12. Table 86.
  if (!t86) return;
  ftext<100> t2;
  t2.blank();
  i32 n2 = 0;
  if (trn) fcjoin(t2, n2, "On the Original Scale");
  if (!prus) {
    if (othr) fcjoin(t2, n2, "Before Prior Adjustments");
  } else if (!prcv) {
    fcjoin(t2, n2, "After Prior Adjustments");
    fcprwn("backcast");
  } else {
    fcjoin(t2, n2, "Before Prior Adjustments");
  }
  i32 wl = 0, dl = 0;
  fccols(w.lo.view(), h, w.up.view(), h, ndec, wl, dl);
  if (p86) {
    prtci(tc_forecast_bct, armadp.fctprb, t2, n2, "Backcast", fctcmn.bgext, h, dw, wl, dl, untbct,
          w.lo.view(), w.up.view());
  }
  static const char* const n86[4] = {"date", "backcast", "lowerci", "upperci"};
  svtab(tc_forecast_bct, s86, lg, n86, 4, fctcmn.bgext, h, [&](i32 i, double* v) {
    v[0] = untbct(i);
    v[1] = w.lo(i);
    v[2] = w.up(i);
  });
}

}  // namespace tvka
