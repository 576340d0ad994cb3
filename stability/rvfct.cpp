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

// What the rows of R 8 and R 8.A are drawn from: the series y on its own
// dates, the comparison scale (lam, fcntyp), the first and last forecast
// dates db and endall, and the nf leads shown.
struct fcsrc {
  const farr<double, 1, nobsmx>& y;
  const idate& db;
  const idate& endall;
  i32 nper;
  double lam;
  i32 fcntyp;
  i32 nf;
};

// How a table of the forecast history shows a lead: five blanks, then two
// numbers, a in e(wa, da) and b in e(wb, db) after gap blanks, or stars in
// their widths where the lead does not yet reach back to a span end.  The
// saved row holds a, and b after it when savb (0 for a lead not reached).
struct fclead {
  i32 wa, da, gap, wb, db;
  bool savb;
};

// The rows of R 8 (lsum) or R 8.A, table code tc, printed when the table
// is and saved through sf: one for each date of the history from its first
// lead on, up to the history's end or the last span end the history keeps.
// For each date, the forecasts on the comparison scale and their errors at
// the leads that reach back to a span end; at(k, t, tr, er, a, b) turns
// lead k's forecast tr and error er at span count t into the row's two
// numbers a and b.  Returns the span count of the row at the history's end,
// 0 when the rows stop before it.
template <class At>
i32 fcrows(bool lsum, i32 tc, const rvsav& sf, const fcsrc& in, const fclead& f, At at) {
  farr<double, 1, 4> a{}, b{};
  i32 tend = 0;
  const bool pr = ctbllg.prttab(tc);
  if (pr && rote.lacces) insmrk(units.unout, tc, true, false);
  for (i32 i = revcmn.rvstrt + revcmn.rfstep(1), r = 1; i <= revcmn.rvend && i <= nobsmx;
       ++i, ++r) {
    const i32 t = i - revcmn.rvstrt + 1;
    if (t > nrvmx) break;
    revcmn.nrv = t;
    i32 c = 0;
    for (i32 k = 1; k <= in.nf; ++k) {
      if (t - revcmn.rfstep(k) < 1) break;
      const double tr = trnfc(revdta.fcrev(k, t), in.lam, in.fcntyp);
      const double er = trnfc(in.y(i), in.lam, in.fcntyp) - tr;
      at(k, t, tr, er, a(k), b(k));
      c = k;
    }
    idate d{};
    addate(in.db, in.nper, r - 1, d);
    if (pr) {
      if (r == 1 || (!rote.lacces && r % 48 == 1))
        fchead(lsum, r == 1, in.db, in.endall, in.nper, in.nf);
      fline o;
      o.x(1);
      dat(o, d, in.nper);
      for (i32 k = 1; k <= in.nf; ++k) {
        if (k <= c)
          o.x(5).e(f.wa, f.da, a(k)).x(f.gap).e(f.wb, f.db, b(k));
        else
          o.x(5).ch('*', f.wa).x(f.gap).ch('*', f.wb);
      }
      out(o);
    }
    if (sf.u > 0 || sf.ug > 0) {
      rvrow s(d);
      for (i32 k = 1; k <= in.nf; ++k) {
        s.v(k <= c ? a(k) : 0.0);
        if (f.savb) s.v(k <= c ? b(k) : 0.0);
      }
      s.put(sf);
    }
    if (i == revcmn.rvend) tend = t;
  }
  if (pr && rote.lacces) insmrk(units.unout, tc, false, false);
  return tend;
}

}  // namespace

void prfcrv(const farr<double, 1, nobsmx>& y, const idate& endall, i32 nper, double lam,
            i32 fcntyp, i32 itbl, bool lgraf, i32 idgnlv) {
  const i32 nf = revcmn.nfstep < 4 ? revcmn.nfstep : 4;
  if (nf < 1) return;
  idate db{};
  addate(revcmn.rvbeg, nper, revcmn.rfstep(1), db);
  const fcsrc in{y, db, endall, nper, lam, fcntyp, nf};
  // R 8: the sums of the squared errors and their means.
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
    farr<double, 1, 4> ss{};
    const i32 tend = fcrows(true, itbl, sf, in, {14, 8, 2, 12, 6, false},
                           [&](i32 k, i32 t, double, double er, double& a, double& b) {
                             ss(k) += er * er;
                             a = ss(k);
                             b = ss(k) / (t - revcmn.rfstep(k));
                           });
    if (tend > 0 && idgnlv > 0) {
      dgnkey("transformfcst", revlog.lrvtfc ? "yes" : "no");
      fline k1, k2;
      k1.a("rvfcstlag: ");
      k2.a("meanssfe:");
      for (i32 k = 1; k <= nf; ++k) {
        k1.i(3, revcmn.rfstep(k));
        k2.x(2).e(17, 10, ss(k) / (tend - revcmn.rfstep(k)));
      }
      dgnlin(k1.c_str());
      dgnlin(k2.c_str());
    }
    sf.close();
  }
  // R 8.A: the forecasts and their errors.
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
    fcrows(false, ta, sf, in, {13, 7, 3, 13, 7, true},
           [](i32, i32, double tr, double er, double& a, double& b) {
             a = tr;
             b = er;
           });
    sf.close();
  }
}

}  // namespace tvka
