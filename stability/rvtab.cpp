// The revision tables of the adjusted series, its changes and the trend
// (R 1 to R 5): revisions, their averages and hinges, the estimates
// tables, their saved files, the log statistic and the keys.
#include <cmath>

#include "io/files.h"
#include "io/log.h"
#include "mdlout/hist.h"
#include "records/codes.h"
#include "records/spec.h"
#include "records/tables.h"
#include "stability/anlutl.h"
#include "stability/rev.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

struct rvkind {
  const char* loglbl;
  const char* filelbl;
  const char* suffix;
};
constexpr rvkind kinds[6] = {{"", "", ""},
                             {"Seasonal Adj.", "SA_revision", "_SA"},
                             {"Changes in Adj.", "CHNG_revision", "_CHNG"},
                             {"Ind. Seasonal Adj.", "Ind_SA_revision", "_Ind_SA"},
                             {"Trend", "TRND_revision", "_TRND"},
                             {"Changes in Trend", "CHNG_TRND_revision", "_CHNG_TRND"}};

const char* const mon[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const qtr[4] = {"1st", "2nd", "3rd", "4th"};

const char* pername(i32 nper, i32 p) { return nper == 4 ? qtr[(p - 1) % 4] : mon[(p - 1) % 12]; }

// The working arrays of one table.
struct rvtab_t {
  farr2<double, 0, 6, 1, nrvmx> rev{};
  farr2<double, 0, 6, 1, 12> aarpd{}, narpd{};
  farr2<double, 0, 6, 1, nrvyr> aaryr{}, naryr{};
  farr<double, 0, 6> aartot{}, nartot{};
  farr2<double, 0, 6, 1, 5> revhng{};
  farr<double, 1, nrvmx> tmp{};
  farr2<double, 0, 5, 1, nrvmx> est{};  // the rows of an estimates table
};
rvtab_t rw;

// Column headings of the revision tables, two lines.
struct hdrs {
  rvhlst h1, h2;
};

// Appends the heading num (when num >= 0, without leading zeros) followed by s.
void addhd(rvhlst& h, i32 num, const char* s) {
  fline l;
  if (num >= 0) l.i0(num);
  l.a(s);
  putstr(l.b, l.n, 7, h.buf, h.ptr, h.n);
}

void mkhdrs(hdrs& h, i32 nlag, const farr<i32, 1, 5>& lags, bool l2lag, i32 nper) {
  intlst(7, h.h1.ptr, h.h1.n);
  intlst(7, h.h2.ptr, h.h2.n);
  addhd(h.h1, -1, "Conc -");
  addhd(h.h2, -1, "Final ");
  for (i32 k = 1; k <= nlag && k <= 5; ++k) {
    if (!revlog.lrvcnc) {
      addhd(h.h1, lags(k), " later-");
      addhd(h.h2, -1, "Final ");
    } else {
      addhd(h.h1, -1, "Conc -");
      addhd(h.h2, lags(k), " later ");
    }
  }
  if (l2lag) {
    addhd(h.h1, nper, " later-");
    addhd(h.h2, 2 * nper, " later ");
  }
}

// The row layout of ncol + 1 revision columns after a period label
// (lyear false) or a four-digit year.
void revfmt(bool lyear, i32 ncol, fline& f) {
  f.clear().a(lyear ? "(2x,i4,1x," : "(1x,a5,1x,").i0(ncol + 1).a("(1x,f9.2))");
}

// The year blocks of rows 1..nrow of the matrix b.vals, the first from
// the period of rvbeg: one prrvob block per calendar year, on a page of
// its own table (b gives the matrix, its columns, headings, layout and
// title).
void yrblks(rvblk b, i32 nrow, const idate& rvbeg, i32 nper) {
  b.nline = 0;
  b.step = 1;
  b.mode = 1;
  b.lblank = false;
  i32 p = rvbeg(2), y = rvbeg(1);
  for (i32 t = 1; t <= nrow;) {
    i32 last = t + (nper - p);
    if (last < t) last = t;  // a start period past the year still moves on
    if (last > nrow) last = nrow;
    fline yl;
    yl.i0(y);
    b.first = t;
    b.last = last;
    b.lbl = yl.b;
    b.nlbl = yl.n;
    b.orig = p;
    prrvob(b);
    t = last + 1;
    p = 1;
    ++y;
  }
}

// The block request of a table with headings hd, row layout fmt, heading
// width w and title ttl (tl characters), over the matrix vals (0:d, 1:*),
// columns 0..m.
rvblk rvtblk(fvec<const double> vals, i32 d, i32 m, const hdrs& hd, const fline& fmt, i32 w,
             const ftext<150>& ttl, i32 tl) {
  rvblk b;
  b.vals = vals;
  b.d = d;
  b.m = m;
  b.h1 = &hd.h1;
  b.h2 = &hd.h2;
  b.rowfmt = fmt.b;
  b.nfmt = fmt.n;
  b.w = w;
  b.ttl = &ttl;
  b.tlen = tl;
  return b;
}

// Steps 3 to 7 of a revision table in rw.rev (columns 0..ncol, rows
// 1..nrow): the averages (lsum), the hinges, the table itbl and its summary
// itbl + 1; nyr gets the number of calendar years.
void rvcore(i32 itbl, const idate& rvbeg, i32 nper, i32 ncol, i32 nrow, const hdrs& hd,
            bool lsum, i32 idgnlv, i32& nyr) {
  // 3, 5. Average absolute revisions by period, year and overall.
  nyr = 1;
  rw.aarpd.fill(0.0);
  rw.narpd.fill(0.0);
  rw.aaryr.fill(0.0);
  rw.naryr.fill(0.0);
  rw.aartot.fill(0.0);
  rw.nartot.fill(0.0);
  {
    i32 p = rvbeg(2);
    for (i32 t = 1; t <= nrow; ++t) {
      for (i32 j = 0; j <= ncol; ++j) {
        const double v = rw.rev(j, t);
        if (ismis(v)) continue;
        rw.aarpd(j, p) += std::fabs(v);
        rw.narpd(j, p) += 1.0;
        rw.aaryr(j, nyr) += std::fabs(v);
        rw.naryr(j, nyr) += 1.0;
        rw.aartot(j) += std::fabs(v);
        rw.nartot(j) += 1.0;
      }
      if (t < nrow && ++p > nper) {
        p = 1;
        if (nyr < nrvyr) ++nyr;
      }
    }
  }
  auto avg = [](double s, double n) { return dpeq(n, 0.0) ? miss : s / n; };
  if (lsum)
    for (i32 j = 0; j <= ncol; ++j) {
      rw.aartot(j) = avg(rw.aartot(j), rw.nartot(j));
      for (i32 p = 1; p <= nper && p <= 12; ++p) rw.aarpd(j, p) = avg(rw.aarpd(j, p), rw.narpd(j, p));
      for (i32 y = 1; y <= nyr; ++y) rw.aaryr(j, y) = avg(rw.aaryr(j, y), rw.naryr(j, y));
    }
  // 7. Hinge values of the absolute revisions.
  rw.revhng.fill(miss);
  if (ctbllg.prttab(itbl + 1) || idgnlv > 0)
    for (i32 j = 0; j <= ncol; ++j) {
      i32 n = 0;
      for (i32 t = 1; t <= nrow; ++t)
        if (!ismis(rw.rev(j, t))) rw.tmp(++n) = std::fabs(rw.rev(j, t));
      if (n < 1) continue;
      farr<double, 1, 5> h{};
      double cut = 0.0;
      hinge(rw.tmp.view(), n, h, cut, 0);
      for (i32 q = 1; q <= 5; ++q) rw.revhng(j, q) = h(q);
    }
  // 4. R n: year blocks of the revisions.
  if (ctbllg.prttab(itbl)) {
    if (rote.lacces) insmrk(units.unout, itbl, true, false);
    ftext<150> ttl = ftext<150>::blanks();
    i32 tl = 0;
    getdes(itbl, ttl, tl, true, rote.lacces);
    prtshd(ttl, tl, rvbeg, nper, nrow, rote.lpage);
    fline f1;
    revfmt(false, ncol, f1);
    yrblks(rvtblk(rvmat(rw.rev), 6, ncol, hd, f1, 9, ttl, tl), nrow, rvbeg, nper);
    if (rote.lacces) insmrk(units.unout, itbl, false, false);
  }
  // 6. R n.S: the averages and hinges.
  if (ctbllg.prttab(itbl + 1)) {
    if (rote.lacces) insmrk(units.unout, itbl + 1, true, false);
    ftext<150> ttl = ftext<150>::blanks();
    i32 tl = 0;
    getdes(itbl + 1, ttl, tl, true, rote.lacces);
    prtshd(ttl, tl, rvbeg, nper, 0, rote.lpage);
    fline f1, f2;
    revfmt(false, ncol, f1);
    revfmt(true, ncol, f2);
    const char* const pl = nper == 12 ? "Months:" : "Quarters:";
    const i32 np = nper < 12 ? nper : 12;
    // the four blocks of the summary: by period, by year, the total and the
    // hinges, each with a blank line after it
    rvblk b = rvtblk(rvmat(rw.aarpd), 6, ncol, hd, f1, 9, ttl, tl);
    b.lblank = true;
    b.last = np;
    b.mode = 1;
    b.lbl = pl;
    b.nlbl = nper == 12 ? 7 : 9;
    b.orig = 1;
    prrvob(b);
    b.vals = rvmat(rw.aaryr);
    b.last = nyr;
    b.mode = 2;
    b.lbl = "Years:";
    b.nlbl = 6;
    b.rowfmt = f2.b;
    b.nfmt = f2.n;
    b.orig = rvbeg(1) - 1;
    prrvob(b);
    b.vals = rvmat(rw.aartot);
    b.last = 1;
    b.mode = 0;
    b.lbl = "Total:";
    b.nlbl = 6;
    b.rowfmt = f1.b;
    b.nfmt = f1.n;
    b.orig = 0;
    prrvob(b);
    b.vals = rvmat(rw.revhng);
    b.last = 5;
    b.mode = 3;
    b.lbl = "Hinge Values:";
    b.nlbl = 13;
    prrvob(b);
    if (rote.lacces) insmrk(units.unout, itbl + 1, false, false);
  }
}

// The keys of column j of rw: prefix r0<kind>.<q(j)>.
void rvkeys(i32 kind, i32 ncol, i32 nper, i32 nyr, const idate& rvbeg, const fline* qs) {
    for (i32 j = 0; j <= ncol; ++j) {
      const fline& q = qs[j];
      auto pre = [&](fline& l) { l.a("r0").i0(kind).a(".").a(q.b, q.n).a("."); };
      fline l;
      pre(l);
      l.a("aar.all: ").e(17, 10, rw.aartot(j));
      dgnlin(l.c_str());
      for (i32 p = 1; p <= nper && p <= 12; ++p) {
        if (ismis(rw.aarpd(j, p))) continue;
        l.clear();
        pre(l);
        l.a("aar.p").i0(p / 10).i0(p % 10).a(": ").a(pername(nper, p)).a(" ").e(17, 10, rw.aarpd(j, p));
        dgnlin(l.c_str());
      }
      for (i32 y = 1; y <= nyr; ++y) {
        if (ismis(rw.aaryr(j, y))) continue;
        l.clear();
        pre(l);
        l.a("aar.y").i0(y / 10).i0(y % 10).a(": ").i(4, rvbeg(1) - 1 + y).a(" ").e(17, 10, rw.aaryr(j, y));
        dgnlin(l.c_str());
      }
      static const char* const hk[5] = {"hinge.min", "hinge.25p", "hinge.med", "hinge.75p",
                                        "hinge.max"};
      for (i32 h = 1; h <= 5; ++h) {
        l.clear();
        pre(l);
        l.a(hk[h - 1]).a(": ").e(17, 10, rw.revhng(j, h));
        dgnlin(l.c_str());
      }
    }
}

}  // namespace

void rvrevs(const farr2<double, 0, 5, 1, nrvmx>& est, const farr<double, 1, nrvmx>& con,
            i32 nlag, const farr<i32, 1, 5>& lags, bool l2lag, i32 nper, bool lpct,
            farr2<double, 0, 6, 1, nrvmx>& rev) {
  rev.fill(miss);
  auto rv = [&](double a, double b) {
    if (ismis(a) || ismis(b)) return miss;
    const double d = a - b;
    if (!lpct) return d;
    return dpeq(b, 0.0) ? miss : 100.0 * d / b;
  };
  // One rule for every target: the estimate made L periods after span end
  // i exists when the run at i + L was made, that is i + L <= rvfin.
  i32 kp = 0, k2p = 0;
  for (i32 k = 1; k <= nlag && k <= 5; ++k) {
    if (lags(k) == nper) kp = k;
    if (lags(k) == 2 * nper) k2p = k;
  }
  for (i32 i = revcmn.rvstrt, t = 1; i < revcmn.rvtend && t <= nrvmx; ++i, ++t) {
    rev(0, t) = rv(est(0, t), con(t));
    for (i32 k = 1; k <= nlag && k <= 5; ++k) {
      if (i + lags(k) > revcmn.rvfin) continue;
      rev(k, t) = revlog.lrvcnc ? rv(est(k, t), con(t)) : rv(est(0, t), est(k, t));
    }
    if (l2lag && kp > 0 && k2p > 0 && nlag + 1 <= 6 && i + 2 * nper <= revcmn.rvfin)
      rev(nlag + 1, t) = rv(est(k2p, t), est(kp, t));
  }
}

void prtrev(const farr2<double, 0, 5, 1, nrvmx>& est, const farr<double, 1, nrvmx>& con,
            const idate& rvbeg, i32 kind, i32 itbl, i32 nlag, const farr<i32, 1, 5>& lags,
            i32 idgnlv, bool lgraf, bool l2lag) {
  const i32 nper = optxin.nper;
  if (kind < 1 || kind > 5 || nper < 1) return;
  if (nlag > 5) nlag = 5;
  if (nlag < 0) nlag = 0;
  const rvkind& kd = kinds[kind];
  const i32 ncol = nlag + (l2lag ? 1 : 0);
  const i32 nrow = revcmn.nrvtbl < nrvmx ? revcmn.nrvtbl : nrvmx;
  // 1. Percent or difference.
  bool lpct = true;
  if (kind == 2 || kind == 5) {
    lpct = false;
  } else if (optxin.kmode == 1) {
    if (revcmn.rvaddf == 1) {
      lpct = false;
    } else {
      for (i32 t = 1; t <= revcmn.rvtend - revcmn.rvstrt + 1 && t <= nrvmx; ++t)
        if (!(con(t) > 0.0)) lpct = false;
    }
  }
  lntmsc.revflg = lpct;
  if (idgnlv > 0 && (kind == 1 || kind == 3 || kind == 4)) {
    fline l;
    l.a("r").i0(kind / 10).i0(kind % 10).a(".aarmode: ").a(lpct ? "percent" : "difference");
    dgnlin(l.c_str());
  }
  // 2. The revisions.
  rvrevs(est, con, nlag, lags, l2lag, nper, lpct, rw.rev);
  // the savelog key of the estimate: history.asa for kind 1, and so on
  const i32 key = sk_history_asa - 1 + kind;
  const bool lsum = ctbllg.prttab(itbl + 1) || idgnlv > 0 || csvllg.svltab(key);
  hdrs hd;
  mkhdrs(hd, nlag, lags, l2lag, nper);
  i32 nyr = 1;
  rvcore(itbl, rvbeg, nper, ncol, nrow, hd, lsum, idgnlv, nyr);
  // 8. Log statistic.
  if (csvllg.svltab(key)) {
    fline l;
    l.a(" AveAbsRev of ").a(kd.loglbl).a(" : ").t(40).f(10, 3, rw.aartot(0));
    uput(units.unlog, l);
  }
  // 9. Diagnostics keys.
  if (idgnlv > 0) {
    fline qs[7];
    for (i32 j = 0; j <= ncol; ++j) {
      if (j == 0)
        qs[j].a("lag00");
      else if (l2lag && j == ncol)
        qs[j].a("d2y1y");
      else
        qs[j].a("lag").i0(lags(j) / 10).i0(lags(j) % 10);
    }
    rvkeys(kind, ncol, nper, nyr, rvbeg, qs);
  }
  // 10. R n.A: the estimates beside their revision, one table per lag.
  if (ctbllg.prttab(itbl + 2)) {
    const i32 w = tfmt.iwid >= 10 ? tfmt.iwid : 10;
    const i32 d = (kind == 2 || kind == 5) ? 2 : 1;
    fline fa;
    fa.a("(1x,a5,1x,2(1x,f").i(2, w).a(".").i0(d).a("),1x,f").i(2, w).a(".2)");
    ftext<150> ttl = ftext<150>::blanks();
    i32 tl = 0;
    getdes(itbl + 2, ttl, tl, true, rote.lacces);
    for (i32 j = 0; j <= nlag; ++j) {
      if (rote.lacces) insmrk(units.unout, itbl + 2, true, false);
      i32 last = nrow;
      if (j >= 1) {
        const i32 lim = revcmn.rvfin - lags(j) - revcmn.rvstrt + 1;
        if (lim < last) last = lim;
      }
      if (last < 0) last = 0;
      prtshd(ttl, tl, rvbeg, nper, last, rote.lpage);
      fline lg;
      if (j >= 1) lg.i0(lags(j)).a(" later");
      const char* a1 = (j >= 1 && !revlog.lrvcnc) ? "Final" : "Concurrent";
      const char* a2 = j == 0 ? "Final" : lg.c_str();
      const char* const hs[3] = {a1, a2, "Revision"};
      hdrs ha;
      rvhset(ha.h1, hs, 3);
      rvhset(ha.h2, hs, 0);
      for (i32 t = 1; t <= last; ++t) {
        rw.est(0, t) = (j >= 1 && !revlog.lrvcnc) ? est(0, t) : con(t);
        rw.est(1, t) = est(j, t);
        rw.est(2, t) = rw.rev(j, t);
      }
      yrblks(rvtblk(rvmat(rw.est), 5, 2, ha, fa, w, ttl, tl), last, rvbeg, nper);
      if (rote.lacces) insmrk(units.unout, itbl + 2, false, false);
    }
  }
  // 11. R n file.
  if (ctbllg.savtab(itbl)) {
    rvsav sf;
    sf.open(itbl, true, false);
    fline l;
    const char tab = cchars.ctab;
    fline sh;
    {
      fline f;
      f.a(kd.filelbl);
      sh.a(f.b, f.n - 5 > 0 ? f.n - 5 : 0);
    }
    l.a("date").ch(tab).a(kd.filelbl);
    for (i32 k = 1; k <= nlag; ++k) l.ch(tab).a(sh.b, sh.n).a("(").i0(lags(k)).a(")");
    if (l2lag) l.ch(tab).a(sh.b, sh.n).a("(1yr-2yr)");
    sf.put(l.b, l.n);
    l.clear().a("----");
    for (i32 j = 0; j <= ncol; ++j) l.ch(tab).ch('-', 23);
    sf.put(l.b, l.n);
    for (i32 t = 1; t <= nrow; ++t) {
      idate dt{};
      addate(rvbeg, nper, t - 1, dt);
      rvrow r(dt);
      for (i32 j = 0; j <= ncol; ++j) r.v(rw.rev(j, t));
      r.put(sf);
    }
    sf.close();
  }
  // 12. R n.A file.
  if (ctbllg.savtab(itbl + 2) || lgraf) {
    rvsav sf;
    sf.open(itbl + 2, ctbllg.savtab(itbl + 2), lgraf);
    const char tab = cchars.ctab;
    fline l;
    l.a("date").ch(tab).a("Conc").a(kd.suffix).ch(tab).a("Final").a(kd.suffix);
    for (i32 k = 1; k <= nlag; ++k)
      l.ch(tab).a("Conc(").i0(lags(k) / 10).i0(lags(k) % 10).a(")").a(kd.suffix);
    sf.put(l.b, l.n);
    l.clear().a("----");
    for (i32 j = 0; j <= nlag + 1; ++j) l.ch(tab).ch('-', 23);
    sf.put(l.b, l.n);
    for (i32 t = 1; t <= nrow; ++t) {
      idate dt{};
      addate(rvbeg, nper, t - 1, dt);
      rvrow r(dt);
      r.v(con(t)).v(est(0, t));
      for (i32 k = 1; k <= nlag; ++k) r.v(est(k, t));
      r.put(sf);
    }
    sf.close();
  }
}

void prtrv2(const farr<double, 1, nrvmx>& fin, const farr<double, 1, nrvmx>& con,
            const farr<double, 1, nrvmx>& prj, const idate& rvbeg, i32 itbl, i32 idgnlv,
            bool lgraf) {
  const i32 nper = optxin.nper;
  if (nper < 1) return;
  const i32 nrow = revcmn.nrvtbl < nrvmx ? revcmn.nrvtbl : nrvmx;
  // 1. Percent revisions unless the adjustment is additive.
  const bool lpct = optxin.kmode != 1;
  lntmsc.revflg = lpct;
  if (idgnlv > 0) dgnkey("r06.aarmode", lpct ? "percent" : "difference");
  // 2. Concurrent and projected factors against the final ones.
  rw.rev.fill(miss);
  auto rv = [&](double f, double b) {
    if (ismis(f) || ismis(b)) return miss;
    if (!lpct) return f - b;
    return dpeq(b, 0.0) ? miss : 100.0 * (f - b) / b;
  };
  for (i32 t = 1; t <= nrow; ++t) {
    rw.rev(0, t) = rv(fin(t), con(t));
    rw.rev(1, t) = rv(fin(t), prj(t));
  }
  // 3 to 5. The column headings and the table with its summary.
  hdrs hd;
  {
    const char* const h1[2] = {"Conc -", "Proj -"};
    const char* const h2[2] = {"Final ", "Final "};
    rvhset(hd.h1, h1, 2);
    rvhset(hd.h2, h2, 2);
  }
  const bool lsum = ctbllg.prttab(itbl + 1) || idgnlv > 0 || csvllg.svltab(sk_history_asf) ||
                    csvllg.svltab(sk_history_asp);
  i32 nyr = 1;
  rvcore(itbl, rvbeg, nper, 1, nrow, hd, lsum, idgnlv, nyr);
  // 6. The average absolute revisions in the log.
  for (i32 j = 0; j <= 1; ++j) {
    if (!csvllg.svltab(sk_history_asf + j)) continue;
    fline l;
    l.a(" AveAbsRev of ").a(j == 0 ? "Seasonal" : "Projected Seasonal").a(" : ").t(40).f(10, 3, rw.aartot(j));
    uput(units.unlog, l);
  }
  // 7. The diagnostics keys.
  if (idgnlv > 0) {
    fline qs[2];
    qs[0].a("lag00");
    qs[1].a("proj");
    rvkeys(6, 1, nper, nyr, rvbeg, qs);
  }
  // 8. R 6.A.
  if (ctbllg.prttab(itbl + 2)) {
    const i32 w = tfmt.iwid >= 10 ? tfmt.iwid : 10;
    if (rote.lacces) insmrk(units.unout, itbl + 2, true, false);
    ftext<150> ttl = ftext<150>::blanks();
    i32 tl = 0;
    getdes(itbl + 2, ttl, tl, true, rote.lacces);
    prtshd(ttl, tl, rvbeg, nper, nrow, rote.lpage);
    static const char* const hs[6] = {"Conc", "Final", "Revision", "Proj", "Final", "Revision"};
    hdrs ha;
    rvhset(ha.h1, hs, 6);
    rvhset(ha.h2, hs, 0);
    fline fa;
    fa.a("(1x,a5,1x,2(2(1x,f").i(2, w).a(".1),1x,f").i(2, w).a(".2))");
    for (i32 t = 1; t <= nrow; ++t) {
      rw.est(0, t) = con(t);
      rw.est(1, t) = fin(t);
      rw.est(2, t) = rw.rev(0, t);
      rw.est(3, t) = prj(t);
      rw.est(4, t) = fin(t);
      rw.est(5, t) = rw.rev(1, t);
    }
    yrblks(rvtblk(rvmat(rw.est), 5, 5, ha, fa, w, ttl, tl), nrow, rvbeg, nper);
    if (rote.lacces) insmrk(units.unout, itbl + 2, false, false);
  }
  const char tab = cchars.ctab;
  // 9. R 6 file.
  if (ctbllg.savtab(itbl)) {
    rvsav sf;
    sf.open(itbl, true, false);
    fline l;
    l.a("date").ch(tab).a("SF_revision").ch(tab).a("PROJ_SF_revision");
    sf.put(l.b, l.n);
    l.clear().a("----").ch(tab).ch('-', 23).ch(tab).ch('-', 23);
    sf.put(l.b, l.n);
    for (i32 t = 1; t <= nrow; ++t) {
      idate dt{};
      addate(rvbeg, nper, t - 1, dt);
      rvrow(dt).v(rw.rev(0, t)).v(rw.rev(1, t)).put(sf);
    }
    sf.close();
  }
  // 10. R 6.A file.
  if (ctbllg.savtab(itbl + 2) || lgraf) {
    rvsav sf;
    sf.open(itbl + 2, ctbllg.savtab(itbl + 2), lgraf);
    fline l;
    l.a("date").ch(tab).a("Conc_SF").ch(tab).a("Proj_SF").ch(tab).a("Final_SF");
    sf.put(l.b, l.n);
    l.clear().a("----").ch(tab).ch('-', 23).ch(tab).ch('-', 23).ch(tab).ch('-', 23);
    sf.put(l.b, l.n);
    for (i32 t = 1; t <= nrow; ++t) {
      idate dt{};
      addate(rvbeg, nper, t - 1, dt);
      rvrow(dt).v(con(t)).v(prj(t)).v(fin(t)).put(sf);
    }
    sf.close();
  }
}

}  // namespace tvka
