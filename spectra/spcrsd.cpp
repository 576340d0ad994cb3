/*
 * Runs the residual spectrum from segment choice to chart in one pass. The residuals from the
 * chosen start are copied to a work series, spcest turns them into a spectrum, and the saved
 * tables are written before anything is tested. The peak counts from ispeak then drive the
 * warning, the report and the codes added to the shared peak lists, while the diagnostics keys use
 * a separate test, smpeak. Printing and saving are off in a hidden pass, but the keys and the peak
 * lists are not tied to that switch.
 */
#include "io/log.h"
#include "records/spec.h"
#include "spectra/peaks.h"
#include "spectra/spcdrv.h"
#include "spectra/spcsav.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

void spcrsd(fvec<const double> rsd, i32 nres, const idate& rsdbeg, i32 period,
            const idate& endspn, i32 tbl, i32 idgnlv, bool lgraf) {
  if (period != 12 && period != 4) {
    errlin("ERROR: Spectral plots currently can only be generated for monthly or", true);
    errlin("       quarterly time series.", false);
    return;
  }
  // Peak group for the period: g selects the trading-day group and g + 2 the seasonal one, so
  // monthly data use 1 and 3, quarterly data 2 and 4.
  const i32 g = period == 12 ? 1 : 2;
  spc61 frq;
  mkfrq(period, frq);

  // from the spectrum start, or from the first residual when that is later
  i32 k = 0;
  // k is the offset of the spectrum start from the first residual. With k = 24 the segment begins
  // at residual 25; a negative k keeps start at 1 and dates the titles from the first residual
  // instead.
  dfdate(rho.spcbeg, rsdbeg, period, k);
  i32 start = 1;
  char cbeg[12], cend[12];
  i32 nbeg = 0, nend = 0;
  if (k < 0) {
    wrtdat(rsdbeg, period, cbeg, 12, nbeg);
  } else {
    start = k + 1;
    wrtdat(rho.spcbeg, period, cbeg, 12, nbeg);
  }
  wrtdat(endspn, period, cend, 12, nend);
  // True from 61 values on: with nres = 120, start = 60 gives 60 > 59, but start = 61 leaves 60
  // values and fails. Without it trading-day peaks are not tested, their key value is notset and
  // the chart is drawn without those columns.
  const bool enough = nres - start > 59;

  // the segment start..nres, moved to the front of the work series: the
  // estimators depend only on the values in their order
  spcsrs w;
  // A start beyond the last residual makes n less than 1; the loop then copies nothing, and spgrh
  // and spgrh2 both refuse such a segment.
  const i32 n = nres - start + 1;
  for (i32 t = 1; t <= n; ++t) w(t) = rsd(start + t - 1);
  spc61 s;
  const bool ok = spcest(w, s, frq, 1, n, period, " regARIMA model residuals");
  const bool lprt = ctbllg.prttab(tbl) && !hiddn.lhiddn;
  if (ok && ctbllg.savtab(tbl) && !hiddn.lhiddn) {
    savspp(tbl, s, frq, "Spectrum_Rsd", false);
    if (lgraf) savspp(tbl, s, frq, "Spectrum_Rsd", true);
  }
  // Must precede the peak tests, since s holds no usable spectrum when the estimate failed; spcest
  // has already reported why.
  if (!ok) return;

  spcsum m;
  spcstt(s, rho.spcsig, m);
  const i32 ntd = enough ? ispeak(s, g, m.limit, m.median, 1) : 0;
  const i32 nsf = ispeak(s, g + 2, m.limit, m.median, rho.pkwid);
  if (idgnlv > 0) {
    const i32 u = spcdgu();
    const i32 itd = enough ? smpeak(s, g, m.star, m.median, rho.pkwid, u, "spcrsd") : notset;
    const i32 isf = smpeak(s, g + 2, m.star, m.median, rho.pkwid, u, "spcrsd");
    mxpeak(s, g, itd, isf, m.smax, u, "spcrsd");
  }

  const i32 uo = units.unout;
  if (lprt && (ntd > 0 || nsf > 0)) {
    const char* word = "trading day and seasonal";
    if (ntd > 0 && nsf > 0) {
      wrnlin("WARNING: Visually significant seasonal and trading day peaks have ", true);
      wrnlin("         been found in the estimated spectrum of the regARIMA residuals.", false);
    } else if (ntd > 0) {
      word = "trading day";
      wrnlin("WARNING: At least one visually significant trading day peak has been", true);
      wrnlin("         found in the estimated spectrum of the regARIMA residuals.", false);
    } else {
      word = "seasonal";
      wrnlin("WARNING: At least one visually significant seasonal peak has been found", true);
      wrnlin("         in the estimated spectrum of the regARIMA residuals.", false);
    }
    const bool both = ntd > 0 && nsf > 0;
    if (rote.lacces) insacd(uo, "peak.warning.residuals", true);
    uput(uo, "", 0);
    uput(uo, "", 0);
    fline l;
    l.x(2).a(both ? "V" : "At least one v").a("isually significant residual ").a(word);
    l.a(" peaks ").a(both ? "have" : "has").a(" been");
    uput(uo, l);
    l.clear().a("  found in the spectral plot of the following series starting in ");
    l.a(cbeg, nbeg).a(":");
    uput(uo, l);
    uput(uo, "", 0);
    l.clear().x(10).a("regARIMA model residuals (");
    if (both)
      l.i(1, nsf).a(" Seasonal and ").i(1, ntd).a(" Trading Day peak(s))");
    else if (nsf > 0)
      l.i(1, nsf).a(" Seasonal peak(s))");
    else
      l.i(1, ntd).a(" Trading Day peak(s))");
    uput(uo, l);
    uput(uo, "", 0);
    if (rote.lacces) insacd(uo, "peak.warning.residuals", false);
  }

  // Independent of lprt, so a series whose table is not printed still reaches the peak summary.
  // The codes must be added before savpk closes the lists.
  if (rho.lsvpk) {
    if (ntd > 0) addpk(crho.tdpks, rho.ntdpk, "rsd");
    if (nsf > 0) addpk(crho.sfpks, rho.nsfpk, "rsd");
  }

  if (lprt) {
    if (ntd > 0) {
      uput(uo, "", 0);
      uput(uo, "", 0);
    }
    fline t1, t2;
    t1.a("G Rs ").a(rho.spctyp == 0 ? "10*LOG(SPECTRUM)" : "10*LOG(PERIODOGRAM)");
    t1.a(" of the regARIMA model residuals.");
    t2.a("     Spectrum estimated from ").a(cbeg, nbeg).a(" to ").a(cend, nend).a(".");
    spcplt(s, s, t1.b, t1.n, t2.b, t2.n, enough ? 20 : 21, period, tbl);
  }
}

}  // namespace tvka
