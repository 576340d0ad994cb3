#include "automdl/amdfct.h"

#include <cmath>

#include "records/regarima.h"
#include "records/registry.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "regarima/fcstxy.h"
#include "regarima/regvar.h"
#include "regarima/rgarma.h"
#include "regarima/trnfcn.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

// The model as it stood on entry, for the refits of the out-of-sample mode
// (scratch: written at the start of each such call).
struct amdsav {
  cmdl_t mdl;
  cmdldt_t dt;  // but its span, which the diagnostic's span keeps
  csrs_t rs;
  lkhd_t lk;
};

void note() {
  const char* t = " NOTE: Insufficient data to compute average forecast error diagnostic.";
  if (rote.lacces) insacd(units.unout, "zero", true);
  uput(units.unout, "", 0);
  uput(units.unout, t);
  if (rote.lacces) insacd(units.unout, "zero", false);
  errfil("");
  errfil(t);
}

// The effect of the fixed regressors at row r (0 without them).
double fxe(i32 r) { return fxreg.fxncol > 0 && r >= 1 && r <= nobsmx ? fxreg.fxeff(r) : 0.0; }

// A refit on the shortened span: false when it did not succeed in the
// model choice (the errors are then not computed).
bool refit(bool lpick, bool* lrefit, bool& lok) {
  static farr<double, 1, parmrw> res;
  i32 nres = 0, nef = 0;
  if (!rgarma(armalg.lestim, armain.mxiter, armain.mxnlit, false, res.view(), nres, nef, lpick)) {
    if (lrefit) *lrefit = false;
    lok = false;
    return false;
  }
  return true;
}

}  // namespace

void amdfct(fvec<const double> trnsrs, farr<double, 1, 4>& mape, i32, i32, bool lbcst, bool& lok,
            bool lpick, bool* lrefit) {
  const i32 s = cmdl.sp, n = cmdldt.nspobs, s3 = 3 * s;
  const i32 m = n - s3;
  if (lrefit) *lrefit = true;
  // 1. The length: the forecasts need the model's differencing and AR
  // orders before the first origin.  The backcasts make no note, but a span
  // too short for them gives no errors either, so that nothing is read
  // outside the span.
  if (m < cmdl.dford + cmdl.arord || m < 0) {
    if (!lbcst && !lpick) note();
    lok = false;
    return;
  }
  lok = true;
  const bool loos = lpick ? armamx.outofsample : armalg.lotsmp;
  // 2. The errors cleared, no forecast excluded during the test (the count
  // is put back at the end), the series copied and the model kept aside.
  mape.fill(0.0);
  const spnown::fcerr span = spnown::enter_forecast_errors();
  static farr<double, 1, nobsmx> y;
  static farr<double, 1, nfcmx> act, fct, se, rgv, dif;
  y.fill(0.0);
  const i32 ny = fctcmn.nobsfc > n ? fctcmn.nobsfc : n;
  for (i32 i = 1; i <= ny && i <= trnsrs.hi; ++i) y(i) = trnsrs(i);
  const i32 nc = cmdl.ncxy;
  // constant-initialized (in the program's data, untouched until used): a
  // copy built at the first call would write the defaults of every record
  // (1.8 MB) in each process that fits a model
  static constinit amdsav sv;
  if (loos) {
    sv.mdl = cmdl;
    reccpy(sv.dt, cmdldt);
    sv.rs = csrs;
    sv.lk = lkhd;
    // 4. The outliers of the held-out years leave the series and the model.
    for (i32 j = cmdl.nreg; j >= 1; --j) {
      const i32 ty = cmdl.coltyp(j);
      if (ty != 13 && ty != 14 && ty != 15 && ty != 16 && ty != 17 && ty != 39 && ty != 40)
        continue;
      ftext<pcolwk> t;
      i32 nt = 0;
      coltl(j, t, nt);
      i32 kind = 0, k1 = 0, k2 = 0;
      bool ok = true;
      rdotlr(t.c, cmdldt.begspn, s, kind, k1, k2, ok, nt);
      if (!ok) abend();
      const i32 at = kind == OTRP ? k2 : k1;
      if (lbcst ? k1 > s3 : at <= m) continue;
      const double b = cmdldt.b(j);
      for (i32 r = 1; r <= ny && r <= armaxy.nrxy; ++r) y(r) -= b * cmdldt.xy((r - 1) * cmdl.ncxy + j);
      dlrgef(j, armaxy.nrxy, 1);
    }
  } else if (lbcst) {
    // 3. The backcast problem as a forecast problem.
    revrse(cmdldt.xy.view(), n, nc, cmdldt.xy.view());
  }
  // 5, 6. The actual values of the three years and the scale.
  const i32 a0 = lbcst ? 0 : m;  // actual value k is row a0 + k (time order)
  for (i32 k = 1; k <= s3; ++k) act(k) = y(a0 + k) + fxe(a0 + k);
  invfcn(act.view(), s3, armalm.fcntyp, armalm.lam, act.view());
  bool lrel = true;
  double sum = 1.0;
  for (i32 k = 1; k <= s3; ++k) {
    if (!(act(k) > 0.0)) lrel = false;
    sum += std::fabs(act(k));
  }
  const double scale = lrel ? 1.0 : sum / s3;
  // 7. The mean absolute percentage error of each of the last three years.
  for (i32 i = 1; i <= 3; ++i) {
    i32 t0 = 0, h = s;
    if (!loos) {
      t0 = n - i * s;
      if (armaxy.nrxy - t0 < h) h = armaxy.nrxy - t0;
    } else if (!lbcst) {
      spnown::forecast_origin(span, i * s, false);
      i32 fp = 0;
      regvar({y.view(), cmdldt.nspobs + s, 0, s, 0, true, armalg.leastm}, fp);
      if (!refit(lpick, lrefit, lok)) break;
      t0 = cmdldt.nspobs;
    } else {
      // The span starts i years later; the model fitted there backcasts
      // the year before it as the forecasts of the reversed problem.
      spnown::forecast_origin(span, i * s, true);
      i32 fp = 0;
      regvar({y.from(i * s + 1), cmdldt.nspobs, 0, 0, 0, true, armalg.leastm}, fp);
      if (!refit(lpick, lrefit, lok)) break;
      regvar({y.from(i * s + 1), cmdldt.nspobs, 0, 0, s, true, armalg.leastm}, fp);
      const i32 ncx = cmdl.ncxy;
      for (i32 r = 1; r <= s; ++r) cmdldt.xy((r - 1) * ncx + ncx) = y((i - 1) * s + r);
      revrse(cmdldt.xy.view(), armaxy.nrxy, ncx, cmdldt.xy.view());
      t0 = cmdldt.nspobs;
    }
    if (h < 1) continue;
    fcstxy(t0, h, fct.view(), se.view(), rgv.view());
    const i32 ncx = cmdl.ncxy;
    for (i32 k = 1; k <= h; ++k) {
      const i32 row = t0 + k;
      // the row's place in time order (the backcast rows are reversed)
      i32 tr = lbcst ? n + 1 - row : row;
      if (lbcst && loos) tr = (i - 1) * s + (armaxy.nrxy + 1 - row);
      const double f = fxe(tr);
      dif(k) = cmdldt.xy((row - 1) * ncx + ncx) + f;
      fct(k) += f;
    }
    invfcn(dif.view(), h, armalm.fcntyp, armalm.lam, dif.view());
    invfcn(fct.view(), h, armalm.fcntyp, armalm.lam, fct.view());
    double sa = 0.0;
    for (i32 k = 1; k <= h; ++k) {
      double d = dif(k) - fct(k);
      if (lrel) d /= dif(k);
      sa += std::fabs(d);
    }
    mape(i) = 100.0 * sa / (h * scale);
  }
  if (lok) mape(4) = (mape(1) + mape(2) + mape(3)) / 3.0;
  // 9. The model of the whole span back (out of sample), or the regression
  // matrix back in time order (backcasts).
  if (loos) {
    cmdl = sv.mdl;
    reccpy(cmdldt, sv.dt);
    csrs = sv.rs;
    lkhd = sv.lk;
  } else if (lbcst) {
    revrse(cmdldt.xy.view(), n, nc, cmdldt.xy.view());
  }
  spnown::leave_forecast_errors(span, loos);
}

void prafce(i32 unit, const farr<double, 1, 4>& mape, bool lotsmp, bool lfcst) {
  const char* what = lfcst ? "forecasts" : "backcasts";
  if (!rote.lcmpct) uput(unit, "", 0);
  fline l;
  l.a(" Average absolute percentage error in ").a(lotsmp ? "out-of-sample" : "within-sample");
  l.a(" ").a(what).a(":");
  uput(unit, l);
  const char* lead = rote.lcmpct ? "   " : "  ";
  l.clear().a(lead).a("Last year: ").f(6, 2, mape(1)).a("      Last-1 year: ").f(6, 2, mape(2));
  l.a("     Last-2 year: ").f(6, 2, mape(3));
  uput(unit, l);
  l.clear().a(lead).a("Last three years:  ").f(6, 2, mape(4));
  uput(unit, l);
  uput(unit, "", 0);
}

}  // namespace tvka
