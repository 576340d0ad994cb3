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

// Starts line l of lead i (dated from d1) with its date in dw + 3 columns.
void leadln(fline& l, const idate& d1, i32 i, i32 dw) {
  idate d{};
  addate(d1, cmdl.sp, i - 1, d);
  l.clear();
  datcol(l, d, dw + 3);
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

// A table of confidence intervals: its code, the coverage, the subtitle,
// the word that heads the values, the leads and the columns.
struct cireq {
  i32 tc = 0;               // the table code
  double p = 0.0;           // the coverage probability
  ftext<100> t2{};          // the subtitle
  i32 n2 = 0;               //   and its length (none when 0)
  const char* word = "";    // the heading of the values' column
  idate d1{};               // the date of lead 1
  i32 h = 0;                // the leads
  i32 dw = 0;               // the date width
  i32 wl = 0, dl = 0;       // the width and decimals of the fields
  fvec<const double> mid;   // the values
  fvec<const double> lo;    //   their lower
  fvec<const double> up;    //   and upper limits
};

// Prints the table of confidence intervals: its title, the subtitle and
// per lead i = 1..h the lower limit, the value and the upper limit.
void prtci(const cireq& c) {
  if (rote.lacces) insmrk(units.unout, c.tc, true, false);
  fline l;
  l.a("Confidence intervals with coverage probability (").f(7, 5, c.p).a(")");
  ttlln(l.b, l.n);
  if (c.n2 > 0) {
    l.clear().x(2).a(c.t2.c, c.n2);
    out(l);
  }
  const i32 dw = c.dw, wl = c.wl, dl = c.dl;
  const i32 n = dw + 3 * wl + 7;
  fcrule(units.unout, n);
  l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wl - 2)).a("Lower");
  l.x(nonneg(wl - 6)).a(c.word).x(nonneg(wl - 3)).a("Upper");
  out(l);
  fcrule(units.unout, n);
  for (i32 i = 1; i <= c.h; ++i) {
    leadln(l, c.d1, i, dw);
    l.f(wl + 3, dl, c.lo(i)).f(wl + 2, dl, c.mid(i)).f(wl + 2, dl, c.up(i));
    out(l);
  }
  fcrule(units.unout, n);
  if (rote.lacces) insmrk(units.unout, c.tc, false, false);
}

// The subtitle of a table of confidence intervals from what the values
// went through, with the warning of prior factors that do not cover the
// period (what: "forecast" or "backcast").
void cisub(cireq& c, const char* what, bool trn, bool prus, bool prcv, bool othr) {
  c.t2.blank();
  c.n2 = 0;
  if (trn) fcjoin(c.t2, c.n2, "On the Original Scale");
  if (!prus) {
    if (othr) fcjoin(c.t2, c.n2, "Before Prior Adjustments");
  } else if (!prcv) {
    fcjoin(c.t2, c.n2, "After Prior Adjustments");
    fcprwn(what);
  } else {
    fcjoin(c.t2, c.n2, "Before Prior Adjustments");
  }
}

// The width of a date column: that of the date d, at least 4.
i32 datwid(const idate& d) {
  char b[16];
  i32 dw = 0;
  wrtdat(d, cmdl.sp, b, 16, dw);
  return dw < 4 ? 4 : dw;
}

// The header of the forecasts or the backcasts (word " FORECASTING" or
// " BACKCASTING"), marked by key: the origin and the number of leads.
void fchead(const char* key, const char* word, const idate& orig, i32 h) {
  if (rote.lacces) insacd(units.unout, key, true);
  uput(units.unout, "", 0);
  uput(units.unout, "", 0);
  uput(units.unout, word);
  fline l;
  l.a("  Origin");
  datcol(l, orig, 10);
  out(l);
  l.clear().a("  Number").i(10, h);
  out(l);
  if (rote.lacces) insacd(units.unout, key, false);
}

// The title of the table of forecasts or backcasts (word "Forecast" or
// "Backcast") and their standard errors, by the scale of the values.
void setitl(const char* word, bool trn, bool prcv, bool othr) {
  fline t;
  t.a(word).a("s and Standard Errors");
  if (trn && (prcv || othr))
    t.a(" of the Prior Adjusted and Transformed Data");
  else if (trn)
    t.a(" of the Transformed Data");
  else if (prcv)
    t.a(" of the Prior Adjusted Data");
  ttlln(t.b, t.n);
}

// A table of values and their standard errors, one lead a line.
struct sereq {
  const char* word = "";    // the heading of the values' column
  idate d1{};               // the date of lead 1
  i32 h = 0;                // the leads
  i32 dw = 0;               // the date width
  i32 wd = 0, dec = 0;      // the width and decimals of the values
  fvec<const double> val;   // the values
  fvec<const double> se;    // their standard errors
  bool rev = false;         //   in reverse time order
};

// Prints the rules, the heading and the lines of a table of values and
// standard errors.
void setab(const sereq& r) {
  const i32 dw = r.dw, wd = r.wd, dec = r.dec;
  const i32 n = dw + 2 * wd + 6;
  fcrule(units.unout, n);
  fline l;
  l.x(2).x(nonneg(dw + 2 * wd - 1)).a("Standard");
  out(l);
  l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wd - 5)).a(r.word);
  l.x(nonneg(wd - 2)).a("Error");
  out(l);
  fcrule(units.unout, n);
  for (i32 i = 1; i <= r.h; ++i) {
    leadln(l, r.d1, i, dw);
    l.f(wd + 3, dec, r.val(i)).f(wd + 3, dec + 1, r.se(r.rev ? r.h + 1 - i : i));
    out(l);
  }
  fcrule(units.unout, n);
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
  fline l;
  wrnrec("", 0);
  wrnrec(" WARNING:  User-defined prior adjustment factor not provided");
  l.a("           for the ").a(what).a(" period.");
  wrnrec(l.b, l.n);
  wrnrec("", 0);
}

namespace {

// The state the steps of the forecast tables share.
struct fcst {
  const fctreq& q;
  i32 h = 0;                 // the leads
  i32 t0 = 0;                // the record of [X:y] forecast from
  idate orig{}, d1{}, dlast{};  // the origin, the first and the last lead
  bool p82 = false, p83 = false, p84 = false;  // tables printed
  bool s82 = false, s83 = false, s84 = false;  // and saved
  bool lg = false;           // graphics copies
  bool trn = false, prus = false, prcv = false, othr = false;
  i32 nact = 0;              // data of the forecast period
  i32 wd = 0, dec = 0, dw = 0;  // the column layout of tables 82 and 83
};

// The dates, the switches of the tables and what the original-scale
// tables depend on.
void fcset(fcst& s) {
  const i32 sp = cmdl.sp;
  s.h = s.q.nfcst;
  s.t0 = cmdldt.nspobs - s.q.nfcxcl;
  idate e{};
  addate(cmdldt.begspn, sp, cmdldt.nspobs - 1, e);
  addate(e, sp, -s.q.nfcxcl, s.orig);
  addate(e, sp, 1 - s.q.nfcxcl, s.d1);
  addate(e, sp, s.h - s.q.nfcxcl, s.dlast);
  const bool hid = hiddn.lhiddn;
  const auto& pt = ctbllg.prttab;
  const auto& st = ctbllg.savtab;
  s.p82 = !hid && pt(tc_forecast_ftr);
  s.p83 = !hid && pt(tc_forecast_fvr);
  s.p84 = !hid && pt(tc_forecast_fct);
  s.s82 = !hid && st(tc_forecast_ftr);
  s.s83 = !hid && st(tc_forecast_fvr);
  s.s84 = !hid && st(tc_forecast_fct);
  s.lg = s.q.lgraf && !hid;
  s.trn = fctrnd(s.q.fcntyp, s.q.lam);
  s.prus = fcprus();
  s.prcv = fcprcv(s.d1, s.h);
  s.othr = fcothr();
}

// The forecasts, the data of the forecast period and the column layout.
void fcvals(fcst& s) {
  auto& w = fcttab;
  const i32 h = s.h, t0 = s.t0, nc = cmdl.ncxy;
  fcstxy(t0, h, w.f.view(), w.se.view(), w.rv.view());
  for (i32 i = 1; i <= h; ++i) s.q.fcstx(i) = w.f(i);
  if (!cmdl.lmvaft && !cmdl.lnpaft) {
    s.nact = s.q.nobsfc - t0 < h ? s.q.nobsfc - t0 : h;
    if (s.nact < 1) s.nact = 0;
  }
  if (s.nact >= 1) subset(cmdldt.xy.view(), nc, t0 + 1, t0 + s.nact, nc, w.d.view());
  fccols(w.f.view(), h, w.d.view(), s.nact, s.q.ndec, s.wd, s.dec);
  s.dw = datwid(s.dlast);
}

// Table 82 with the data of the forecast period: the forecast errors and
// their t-values beside the forecasts.
void fcact(const fcst& s) {
  const auto& w = fcttab;
  const i32 wd = s.wd, dw = s.dw, dec = s.dec;
  const i32 n = dw + 4 * wd + 19;
  fcrule(units.unout, n);
  fline l;
  l.x(2).x(nonneg(dw + 3 * wd)).a("Forecast").x(nonneg(wd - 5)).a("Standard");
  out(l);
  l.clear().x(2).x(nonneg(dw - 3)).a("Date").x(nonneg(wd - 1)).a("Data");
  l.x(nonneg(wd - 6)).a("Forecast").x(nonneg(wd - 4)).a("Error").x(nonneg(wd - 2));
  l.a("Error").x(2).a("t-value");
  out(l);
  fcrule(units.unout, n);
  for (i32 i = 1; i <= s.h; ++i) {
    leadln(l, s.d1, i, dw);
    if (i <= s.nact) {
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

// The diagnostics keys of the forecast errors over the data of the
// forecast period.
void fcdgn(const fcst& s) {
  const auto& w = fcttab;
  const i32 sp = cmdl.sp;
  fline l;
  l.i(3, s.nact);
  dgnkey("nforctval", l.c_str());
  for (i32 i = 1; i <= s.nact; ++i) {
    idate d{};
    addate(s.d1, sp, i - 1, d);
    fline k;
    k.a("forctval");
    if (i < 10) k.a("0");
    k.i0(i);
    char b[16];
    i32 nb = 0;
    wrtdat(d, sp, b, 16, nb);
    const double fe = w.d(i) - w.f(i);
    const double tv = w.se(i) > 0.0 ? fe / w.se(i) : dnotst;
    l.clear().a(b, nb).x(2).fk(12, 6, tv);
    dgnkey(k.c_str(), l.c_str());
  }
}

// Table 82: the forecasts and their standard errors, printed, saved,
// copied and the keys of their errors.
void fc82(const fcst& s) {
  const auto& w = fcttab;
  if (!(s.p82 || s.s82 || (s.lg && s.trn) || s.q.ldgn)) return;
  if (s.p82) {
    if (rote.lacces) insmrk(units.unout, tc_forecast_ftr, true, false);
    setitl("Forecast", s.trn, s.prcv, s.othr);
    if (s.nact == 0)
      setab({"Forecast", s.d1, s.h, s.dw, s.wd, s.dec, w.f.view(), w.se.view(), false});
    else
      fcact(s);
    if (rote.lacces) insmrk(units.unout, tc_forecast_ftr, false, false);
  }
  static const char* const n82[3] = {"date", "forecast", "standarderror"};
  svtab(tc_forecast_ftr, s.s82, s.lg && s.trn, n82, 3, s.d1, s.h, [&](i32 i, double* v) {
    v[0] = w.f(i);
    v[1] = w.se(i);
  });
  if (s.q.ldgn) fcdgn(s);
}

// Table 83: the stochastic and regression parts of the forecast error
// variances.
void fc83(const fcst& s) {
  const auto& w = fcttab;
  if (!((s.p83 || s.s83) && cmdl.ncxy > 1)) return;
  const i32 dw = s.dw, dec = s.dec;
  const i32 wv = s.wd > 12 ? s.wd : 12;
  if (s.p83) {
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
    for (i32 i = 1; i <= s.h; ++i) {
      const double tot = w.se(i) * w.se(i);
      const double pct = tot > 0.0 ? 100.0 * w.rv(i) / tot : 0.0;
      leadln(l, s.d1, i, dw);
      l.e(wv + 3, dec, w.rv(i)).e(wv + 2, dec, tot - w.rv(i)).e(wv + 2, dec, tot);
      l.f(wv + 2, 2, pct);
      out(l);
    }
    fcrule(units.unout, n);
    if (rote.lacces) insmrk(units.unout, tc_forecast_fvr, false, false);
  }
  if (s.s83) {
    static const char* const n83[3] = {"date", "regressionvariance", "stochasticvariance"};
    svtab(tc_forecast_fvr, true, false, n83, 3, s.d1, s.h, [&](i32 i, double* v) {
      v[0] = w.rv(i);
      v[1] = w.se(i) * w.se(i) - w.rv(i);
    });
  }
}

// The forecasts on the original scale, into the stage's series.
void fcorig(const fcst& s) {
  auto& w = fcttab;
  const i32 h = s.h;
  for (i32 i = 1; i <= h; ++i) w.o(i) = w.f(i);
  invfcn(w.o.view(), h, s.q.fcntyp, s.q.lam, w.o.view());
  if (s.prus) {
    if (s.prcv) {
      fccomb(w.o.view(), h, adjcmn.adjfac.view(), adjcmn.padpos + s.t0);
      fcothc(w.o.view(), h, s.q.poslob + 1);
    }
  } else {
    fcothc(w.o.view(), h, s.q.poslob + 1);
  }
  for (i32 i = 1; i <= h; ++i) s.q.untfct(i) = w.o(i);
}

// Table 84: the original-scale forecasts with their confidence limits.
void fc84(const fcst& s) {
  auto& w = fcttab;
  if (!(s.p84 || s.s84 || s.lg)) return;
  const i32 h = s.h, p1 = s.q.poslob + 1;
  const double p = s.q.fctprb;
  const double z = dinvnr((1.0 + p) / 2.0, 1.0 - (1.0 + p) / 2.0);
  for (i32 i = 1; i <= h; ++i) {
    w.lo(i) = w.f(i) - z * w.se(i);
    w.up(i) = w.f(i) + z * w.se(i);
  }
  if (s.trn) {
    invfcn(w.lo.view(), h, s.q.fcntyp, s.q.lam, w.lo.view());
    invfcn(w.up.view(), h, s.q.fcntyp, s.q.lam, w.up.view());
  }
  cireq c{tc_forecast_fct, p, {}, 0, "Forecast", s.d1, h, s.dw, 0, 0, w.o.view(), w.lo.view(),
          w.up.view()};
  cisub(c, "forecast", s.trn, s.prus, s.prcv, s.othr);
  if (!s.prus) {
    if (s.othr) {
      fcothc(w.lo.view(), h, p1);
      fcothc(w.up.view(), h, p1);
    }
  } else if (s.prcv) {
    for (fvec<double> v : {w.lo.view(), w.up.view()}) {
      fccomb(v, h, adjcmn.adjfac.view(), adjcmn.padpos + s.t0);
      fcothc(v, h, p1);
    }
  }
  fccols(w.lo.view(), h, w.up.view(), h, s.q.ndec, c.wl, c.dl);
  if (s.p84) prtci(c);
  static const char* const n84[4] = {"date", "forecast", "lowerci", "upperci"};
  svtab(tc_forecast_fct, s.s84, s.lg, n84, 4, s.d1, h, [&](i32 i, double* v) {
    v[0] = w.o(i);
    v[1] = w.lo(i);
    v[2] = w.up(i);
  });
}

// The original-scale forecasts a history run keeps at its chosen leads.
void fcrev(const fcst& s) {
  if (!(hiddn.irev == 4 && revlog.lrvfct && revcmn.nrv > 0)) return;
  runtch.revdta = 1;
  for (i32 k = 1; k <= revcmn.nfstep && k <= 4; ++k) {
    const i32 ld = revcmn.rfstep(k);
    const i32 r = revcmn.nrv + ld;
    if (ld < 1 || ld > s.h || r > revcmn.rvend - revcmn.rvstrt + 1 || r > 820) continue;
    revdta.fcrev(k, r) = fcttab.o(ld);
  }
}

}  // namespace

void prtfct(const fctreq& q) {
  if (q.nfcst <= 0) return;
  fcst s{q};
  fcset(s);
  if (s.p82 || s.p83 || s.p84) fchead("forecast.fcst.hdr", " FORECASTING", s.orig, s.h);
  fcvals(s);
  fc82(s);
  fc83(s);
  fcorig(s);
  fc84(s);
  fcrev(s);
}

void mkback(fvec<const double> trnsrs, i32 adjtyp, fvec<double> bcstx, fvec<double> untbct,
            i32 pos1ob, i32 ndec, bool lgraf) {
  (void)adjtyp;
  const i32 h = fctcmn.nbcst;
  if (h <= 0) return;
  auto& w = fcttab;
  const i32 nc = cmdl.ncxy, ns = cmdldt.nspobs;
  // 1. [X:y] with the backcast rows.
  i32 fpos = 0;
  regvar({trnsrs, ns, armain.nfcxcl, fctcmn.nfcst, h, true, armalg.leastm}, fpos);
  // 2. to 4. The backcasts as the forecasts of the reversed records.
  const i32 nv = armaxy.nrxy * nc;
  for (i32 i = 1; i <= nv; ++i) w.xyc(i) = cmdldt.xy(i);
  revrse(w.xyc.view(), h + ns, nc, cmdldt.xy.view());
  fcstxy(ns, h, bcstx, w.se.view(), w.rv.view());
  for (i32 i = 1; i <= nv; ++i) cmdldt.xy(i) = w.xyc(i);
  // 5. In time order, on the modelled scale.
  for (i32 i = 1; i <= h; ++i) untbct(h + 1 - i) = bcstx(i);
  // 6. The date width.
  const i32 dw = datwid(fctcmn.bgext);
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
  if (p85 || p86) fchead("forecast.bcst.hdr", " BACKCASTING", fctcmn.bgext, h);
  // 8. and 9. Table 85.
  i32 wd = 0, dec = 0;
  fccols(untbct, h, untbct, 0, ndec, wd, dec);
  if (p85 || s85 || (lg && trn)) {
    if (p85) {
      if (rote.lacces) insmrk(units.unout, tc_forecast_btr, true, false);
      setitl("Backcast", trn, prcv, othr);
      setab({"Backcast", fctcmn.bgext, h, dw, wd, dec, untbct, w.se.view(), true});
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
  cireq c{tc_forecast_bct, armadp.fctprb, {}, 0, "Backcast", fctcmn.bgext, h, dw, 0, 0, untbct,
          w.lo.view(), w.up.view()};
  cisub(c, "backcast", trn, prus, prcv, othr);
  fccols(w.lo.view(), h, w.up.view(), h, ndec, c.wl, c.dl);
  if (p86) prtci(c);
  static const char* const n86[4] = {"date", "backcast", "lowerci", "upperci"};
  svtab(tc_forecast_bct, s86, lg, n86, 4, fctcmn.bgext, h, [&](i32 i, double* v) {
    v[0] = untbct(i);
    v[1] = w.lo(i);
    v[2] = w.up(i);
  });
}

}  // namespace tvka
