// The forecast history tables R 8 and R 8.A: the forecasts made from each
// span end against the observed series, at the leads of the history.
#include <cmath>

#include "io/files.h"
#include "io/log.h"
#include "records/spec.h"
#include "stability/anlutl.h"
#include "stability/rev.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The comparison scale of the forecasts.
double trnfc(double x, double lam, i32 fcntyp) {
  if (!revlog.lrvtfc || dpeq(lam, 1.0)) return x;
  if (dpeq(lam, 0.0)) return std::log(x);
  if (fcntyp == 3) return std::log(x / (1.0 - x));
  return (std::pow(x, lam) - 1.0) / lam + lam * lam;
}


void lead2(fline& l, i32 v) { l.i0(v / 10).i0(v % 10); }

// The page head of R 8 (lsum) or R 8.A.
void fchead(bool lsum, bool first, const idate& db, const idate& de, i32 nper, i32 nf) {
  if (rote.lpage) pgeject();
  const char* lab = rote.lacces ? " R8" : "R 8";
  fline l;
  ublank(units.unout);
  if (lsum) {
    l.a(" ").a(lab).a(".  Evolving Sum of Squared Forecast Errors and evolving Mean Square Error");
    out(l);
    uput(units.unout, "       of forecasts of the original data adjusted for any AO, LS, TC outliers");
    uput(units.unout, "       or ramps at specified leads from the end of each data span.");
  } else {
    l.a(" ").a(lab).a(".A  Forecasts of the outlier adjusted data (Table B1) at specified leads");
    out(l);
    uput(units.unout, "        from the end of each data span and associated forecast errors.");
  }
  // R 8 gives the model and the dates on its first page only, R 8.A on
  // every page.
  if (first || !lsum) {
    ublank(units.unout);
    l.clear().a("       The regARIMA model ").a(revlog.lrvfix ? "is not" : "is")
        .a(" reestimated for each span.");
    out(l);
    ublank(units.unout);
    l.clear().a("       Forecast dates vary from ");
    dat(l, db, nper);
    l.a(" to ");
    dat(l, de, nper);
    l.a(".");
    out(l);
    ublank(units.unout);
    ublank(units.unout);
  }
  fline a, b, c;
  a.x(1).a("Date of ");
  b.x(1).a("Forecast");
  c.x(1).a("--------");
  for (i32 k = 1; k <= nf; ++k) {
    if (lsum) {
      a.x(18).a("Lead ").i(2, revcmn.rfstep(k)).x(8);
      b.x(7).a("SS Fct. Err.     Mean S.E.");
      c.x(7).a("------------     ---------");
    } else {
      a.x(2).x(9).a("Lead ").i(2, revcmn.rfstep(k)).x(9).a("Lead ").i(2, revcmn.rfstep(k));
      b.x(2).a(revlog.lrvtfc ? " Trns(Fcst)     Fcst. Error" : "   Forecast     Fcst. Error");
      c.x(2).a("-----------     -----------");
    }
  }
  out(a);
  out(b);
  out(c);
}

}  // namespace

void prfcrv(const farr<double, 1, nobsmx>& y, const idate& endall, i32 nper, double lam,
            i32 fcntyp, i32 itbl, bool lgraf, i32 idgnlv) {
  const i32 nf = revcmn.nfstep < 4 ? revcmn.nfstep : 4;
  if (nf < 1) return;
  const i32 l1 = revcmn.rfstep(1);
  idate db{};
  addate(revcmn.rvbeg, nper, l1, db);
  farr<double, 1, 4> er{}, tr{}, ss{};
  // R 8.
  {
    rvsav sf;
    const bool lsv = ctbllg.savtab(itbl);
    sf.open(itbl, lsv, lgraf);
    fline l;
    l.a("date");
    for (i32 k = 1; k <= nf; ++k) {
      l.ch(cchars.ctab).a("SumSqFcstError(");
      lead2(l, revcmn.rfstep(k));
      l.a(")");
    }
    sf.put(l.b, l.n);
    l.clear().a("------");
    for (i32 k = 1; k <= nf; ++k) l.ch(cchars.ctab).ch('-', 22);
    sf.put(l.b, l.n);
    const bool pr = ctbllg.prttab(itbl);
    if (pr && rote.lacces) insmrk(units.unout, itbl, true, false);
    for (i32 i = revcmn.rvstrt + l1, r = 1; i <= revcmn.rvend && i <= nobsmx; ++i, ++r) {
      const i32 t = i - revcmn.rvstrt + 1;
      if (t > nrvmx) break;
      revcmn.nrv = t;
      i32 c = 0;
      for (i32 k = 1; k <= nf; ++k) {
        if (t - revcmn.rfstep(k) < 1) break;
        er(k) = trnfc(y(i), lam, fcntyp) - trnfc(revdta.fcrev(k, t), lam, fcntyp);
        ss(k) += er(k) * er(k);
        c = k;
      }
      idate d{};
      addate(db, nper, r - 1, d);
      if (pr) {
        if (r == 1 || (!rote.lacces && r % 48 == 1)) fchead(true, r == 1, db, endall, nper, nf);
        fline o;
        o.x(1);
        dat(o, d, nper);
        for (i32 k = 1; k <= nf; ++k) {
          if (k <= c)
            o.x(5).e(14, 8, ss(k)).x(2).e(12, 6, ss(k) / (t - revcmn.rfstep(k)));
          else
            o.x(5).ch('*', 14).x(2).ch('*', 12);
        }
        out(o);
      }
      if (sf.u > 0 || sf.ug > 0) {
        rvrow s(d);
        for (i32 k = 1; k <= nf; ++k) s.v(k <= c ? ss(k) : 0.0);
        s.put(sf);
      }
      if (i == revcmn.rvend && idgnlv > 0) {
        dgnkey("transformfcst", revlog.lrvtfc ? "yes" : "no");
        fline k1, k2;
        k1.a("rvfcstlag: ");
        k2.a("meanssfe:");
        for (i32 k = 1; k <= nf; ++k) {
          k1.i(3, revcmn.rfstep(k));
          k2.x(2).e(17, 10, ss(k) / (t - revcmn.rfstep(k)));
        }
        dgnlin(k1.c_str());
        dgnlin(k2.c_str());
      }
    }
    if (pr && rote.lacces) insmrk(units.unout, itbl, false, false);
    sf.close();
  }
  // R 8.A.
  const i32 ta = itbl + 1;
  if (ctbllg.savtab(ta) || ctbllg.prttab(ta) || lgraf) {
    rvsav sf;
    sf.open(ta, ctbllg.savtab(ta), lgraf);
    fline l;
    l.a("date");
    for (i32 k = 1; k <= nf; ++k) {
      l.ch(cchars.ctab).a(revlog.lrvtfc ? "Trans(Forecast(" : "Forecast(");
      lead2(l, revcmn.rfstep(k));
      l.a(revlog.lrvtfc ? "))" : ") ").ch(cchars.ctab).a("FcstError(");
      lead2(l, revcmn.rfstep(k));
      l.a(")");
    }
    sf.put(l.b, l.n);
    l.clear().a("------");
    for (i32 k = 1; k <= nf; ++k) l.ch(cchars.ctab).ch('-', 22).ch(cchars.ctab).ch('-', 22);
    sf.put(l.b, l.n);
    const bool pr = ctbllg.prttab(ta);
    if (pr && rote.lacces) insmrk(units.unout, ta, true, false);
    for (i32 i = revcmn.rvstrt + l1, r = 1; i <= revcmn.rvend && i <= nobsmx; ++i, ++r) {
      const i32 t = i - revcmn.rvstrt + 1;
      if (t > nrvmx) break;
      revcmn.nrv = t;
      i32 c = 0;
      for (i32 k = 1; k <= nf; ++k) {
        if (t - revcmn.rfstep(k) < 1) break;
        tr(k) = trnfc(revdta.fcrev(k, t), lam, fcntyp);
        er(k) = trnfc(y(i), lam, fcntyp) - tr(k);
        c = k;
      }
      idate d{};
      addate(db, nper, r - 1, d);
      if (pr) {
        if (r == 1 || (!rote.lacces && r % 48 == 1)) fchead(false, r == 1, db, endall, nper, nf);
        fline o;
        o.x(1);
        dat(o, d, nper);
        for (i32 k = 1; k <= nf; ++k) {
          if (k <= c)
            o.x(2).x(3).e(13, 7, tr(k)).x(3).e(13, 7, er(k));
          else
            o.x(2).x(3).ch('*', 13).x(3).ch('*', 13);
        }
        out(o);
      }
      if (sf.u > 0 || sf.ug > 0) {
        rvrow s(d);
        for (i32 k = 1; k <= nf; ++k) s.v(k <= c ? tr(k) : 0.0).v(k <= c ? er(k) : 0.0);
        s.put(sf);
      }
    }
    if (pr && rote.lacces) insmrk(units.unout, ta, false, false);
    sf.close();
  }
}

}  // namespace tvka
