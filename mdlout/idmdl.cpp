/*
 * Removes the estimated regression effects from the series, if the model has regressors, and
 * tabulates the autocorrelations of the result for each pair of differencing orders. idmdl finds
 * the largest orders with maxidx, differences a copy of [X:y] by them with difflt, estimates the
 * coefficients there and applies them to the undifferenced data. The adjusted series is then
 * differenced afresh for each pair and handed to prtacf. Coefficients, variance and save-file
 * units live in the shared records cmdldt and cfhacf, which idmdl changes.
 */
#include "mdlout/idmdl.h"

#include "io/files.h"
#include "mdlout/acf.h"
#include "mdlout/chitst.h"
#include "mdlout/mdlutl.h"
#include "mdlout/prtmdl.h"
#include "mdlout/titles.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/prterr.h"
#include "regarima/rgarma.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/lists.h"

namespace tvka {

namespace {

// The code before the identify spec's ACF table, the base of its family.
constexpr i32 idbase = tc_identify_iac - 1;

}  // namespace

void difflt(i32 nrows, i32 ncols, i32 d, i32 bd, i32 period, fvec<double> x, i32& nout) {
  i32 rows = nrows;
  for (i32 p = 1; p <= d; ++p) {
    // k must ascend, because x(k + ncols) has to hold its value from before this pass when x(k) is
    // replaced. With one column, 1, 4, 9, 16 becomes 3, 5, 7, and the fourth place keeps a stale
    // value beyond the rows left.
    for (i32 k = 1; k <= ncols * (rows - 1); ++k) x(k) = x(k + ncols) - x(k);
    --rows;
  }
  for (i32 p = 1; p <= bd; ++p) {
    for (i32 k = 1; k <= ncols * (rows - period); ++k) x(k) = x(k + ncols * period) - x(k);
    rows -= period;
  }
  nout = rows;
}

void maxidx(fvec<const i32> values, i32 n, i32& index, i32& value) {
  index = 0;
  for (i32 k = 1; k <= n; ++k) {
    const i32 a = values(k) < 0 ? -values(k) : values(k);
    // The strict comparison keeps the first of equal values, and index == 0 accepts the first
    // value whatever the caller left in value.
    if (index == 0 || a > value) {
      index = k;
      value = a;
    }
  }
}

void idmdl(const farr<i32, 1, 6>& orders, i32 ndiff, i32 nsdiff, i32 maxlag, bool lgraf) {
  static farr<double, 1, pcxy> w;
  static farr<double, 1, parmrw> a;
  const i32 nobs = cmdldt.nspobs, ncxy = cmdl.ncxy, sp = cmdl.sp;
  // maxidx leaves its value alone for an empty list, so these zeros stand for no differencing when
  // a count is 0.
  i32 id = 0, dmax = 0, bdmax = 0;
  maxidx(orders.view(), ndiff, id, dmax);
  maxidx(orders.view().from(4), nsdiff, id, bdmax);
  // Too few observations for the largest orders: checked whether or not
  // the model has regressors, so that no table is asked of fewer than one
  // observation.
  if (nobs - dmax - sp * bdmax < 1) {
    errlin("ERROR: Not enough data to perform maximum order of differencing", true);
    errlin("       specified in the diff and sdiff arguments of the identify spec.");
    abend();
  }
  const i32 u = units.unout;
  i32 icon = 0;
  double bmean = 0.0;
  if (cmdl.nreg > 0) {
    // The copy spares cmdldt.xy, whose undifferenced rows resid needs further on.
    for (i32 k = 1; k <= nobs * ncxy; ++k) w(k) = cmdldt.xy(k);
    i32 m = 0;
    difflt(nobs, ncxy, dmax, bdmax, sp, w.view(), m);
    for (i32 g = 1; g <= cmdl.ngrp && icon == 0; ++g) {
      ftext<pgrpwk> gt;
      i32 ngt = 0;
      grptit(g, gt, ngt);
      if (cmpstr(cmpkname, gt.c, ngt, "Constant", 8)) icon = cmdl.grpcol(g - 1);
    }
    if (icon > 0) {
      // the screen, the main output (in markers "p") and the error file
      auto warn = [&](i32 unit, bool lmark) {
        if (unit <= 0) return;
        if (lmark && rote.lacces) insacd(unit, "p", true);
        writln("WARNING: For calculating the ACF's and PACF's requested from the identify", unit,
               0, true);
        writln("         spec, a sample mean adjustment has been used in place of the", unit, 0,
               false);
        writln("         effect of the constant regressor specified in the regression spec.",
               unit, 0, false);
        msgrec(unit, "", 0, false);
        if (lmark && rote.lacces) insacd(unit, "p", false);
      };
      warn(scrwrn(), false);
      warn(u, true);
      warn(units.unerr, false);
      // With ones in the constant's column of the differenced rows, its coefficient is estimated
      // as a mean level of the differenced series.
      for (i32 r = 1; r <= m; ++r) w((r - 1) * ncxy + icon) = 1.0;
    }
    olsreg(w.view(), m, ncxy, ncxy, cmdldt.b.view(), cmdldt.xpxchl.view(), pxpx, cmdldt.isingl);
    if (cmdldt.isingl > 0) {
      cmdldt.lconv = false;
      cmdldt.ierr = PSNGID;
      prterr(m, false);
    }
    // The series is adjusted without the constant's effect, so that it
    // keeps its mean; the table shows the mean the regression estimated.
    if (icon > 0) {
      bmean = cmdldt.b(icon);
      cmdldt.b(icon) = 0.0;
    }
    resid(cmdldt.xy.view(), nobs, ncxy, ncxy, 1, cmdl.nreg, -1, cmdldt.b.view(), a.view());
  } else {
    // Without regressors the series is taken as it stands, the last of the ncxy values in each
    // row.
    for (i32 t = 1; t <= nobs; ++t) a(t) = cmdldt.xy(t * ncxy);
  }
  double ss = 0.0;
  for (i32 t = 1; t <= nobs; ++t) ss += a(t) * a(t);
  // This is the mean square about 0: no mean is subtracted, and the divisor is nobs.
  cmdldt.var = ss / nobs;
  if (cmdl.nreg > 0 && ctbllg.prttab(tc_identify_rgc)) {
    const i32 keep = cmdl.typopr(3);
    // typopr(3) is 1 only while prtmdl runs and is then restored. The constant's coefficient
    // likewise holds its estimate only for the table and goes back to 0.
    cmdl.typopr(3) = 1;
    i32 scr = 0;
    if (icon > 0) cmdldt.b(icon) = bmean;
    prtmdl({.prtcod = tc_identify_rgc}, scr);
    if (icon > 0) cmdldt.b(icon) = 0.0;
    cmdl.typopr(3) = keep;
  }
  const bool siac = ctbllg.savtab(tc_identify_iac), sipc = ctbllg.savtab(tc_identify_ipc);
  // The files are opened once, ahead of the loops, so that one opening serves all the pairs of
  // orders; the units return to 0 after closing.
  if (siac) cfhacf.uacf = opnsav(tc_identify_iac, false);
  if (sipc) cfhacf.upacf = opnsav(tc_identify_ipc, false);
  if (lgraf) {
    cfhacf.guacf = opnsav(tc_identify_iac, true);
    cfhacf.gupacf = opnsav(tc_identify_ipc, true);
  }
  for (i32 i = 1; i <= ndiff; ++i) {
    for (i32 j = 1; j <= nsdiff; ++j) {
      const i32 d = orders(i), bd = orders(3 + j);
      // difflt overwrites w, so each pair has to start again from the adjusted series in a.
      for (i32 t = 1; t <= nobs; ++t) w(t) = a(t);
      i32 n = 0;
      difflt(nobs, 1, d, bd, sp, w.view(), n);
      // every pair of orders starts from the lags asked for
      i32 nlag = maxlag;
      prtacf(idbase, n, w.view(), n, nlag, lgraf, false, d, bd);
    }
  }
  if (siac) {
    fclose(cfhacf.uacf);
    cfhacf.uacf = 0;
  }
  if (sipc) {
    fclose(cfhacf.upacf);
    cfhacf.upacf = 0;
  }
  if (lgraf) {
    fclose(cfhacf.guacf);
    fclose(cfhacf.gupacf);
    cfhacf.guacf = 0;
    cfhacf.gupacf = 0;
  }
}

}  // namespace tvka
