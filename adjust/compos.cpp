/*
 * Builds a composite series from separately adjusted components, then derives and checks its
 * indirect adjustment. agr2 sums each component's variants into numbered accumulators while
 * mq11.icmpst is 1 or 2. When the total itself has been adjusted, agr3 reads those sums back by
 * number, moves the state from 3 to 4 and rewrites the shared lntsrs, lntfac and adxser series
 * with the indirect results. A further agr2 call in state 4 then compares both adjustments through
 * aggmea and leaves state 0 or 5. The steps share file-level work series, so their order matters.
 */
#include "adjust/compos.h"

#include <cmath>
#include <cstring>

#include "adjust/force.h"
#include "adjust/passio.h"
#include "filters/hender.h"
#include "filters/msr.h"
#include "filters/srsops.h"
#include "filters/stests.h"
#include "io/log.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/span.h"
#include "records/spec.h"
#include "spec/editor.h"
#include "spec/prtargs.h"
#include "store/agr.h"
#include "store/ssrit.h"
#include "tables/charts.h"
#include "tables/save.h"
#include "tables/table.h"
#include "tables/tout.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

// State 4 is tested first because it alone selects the indirect code. Codes of 0 make prtagr and
// pragr2 return before anything is printed or saved.
i32 agrcod(i32 state, i32 cdir, i32 cind) {
  if (state == 4) return cind;
  if (state > 4) return 0;
  return cdir;
}

namespace {

// Only the saved range widens, and each end on its own: with lapfct alone set, first 13, last 120
// and xlast 132 give 13 to 132.
void xrange(i32 first, i32 last, i32 xfirst, i32 xlast, i32& s1, i32& s2) {
  s1 = ctbllg.lapbct ? xfirst : first;
  s2 = ctbllg.lapfct ? xlast : last;
}

}  // namespace

void prtagr(const srs840& x, const agrtab& a, bool lgraf) {
  const i32 code = agrcod(a.state, a.cdir, a.cind);
  if (code == 0) return;
  tprt(x, a.first, a.last, a.itbl, a.ivar, a.ntype, code, a.dvec);
  i32 s1 = 0, s2 = 0;
  xrange(a.first, a.last, a.xfirst, a.xlast, s1, s2);
  tsav(x, s1, s2, code, lgraf);
}

void pragr2(const srs840& x, const agrtab& a, bool lgraf) {
  const i32 code = agrcod(a.state, a.cdir, a.cind);
  const i32 codp = agrcod(a.state, a.cdirp, a.cindp);
  if (code == 0) return;
  // One level table serves both forms, so a print flag on the percent code alone still prints it,
  // under the level code.
  if (ctbllg.prttab(code) || ctbllg.prttab(codp))
    table(x, a.first, a.last, a.itbl, a.ivar, a.ntype, fvec<const double>(), code);
  i32 s1 = 0, s2 = 0;
  xrange(a.first, a.last, a.xfirst, a.xlast, s1, s2);
  tsav(x, s1, s2, code, lgraf);
  if (ctbllg.savtab(codp)) punch(x, s1, s2, codp, false, optxin.kmode != mdadd);
}

namespace {

// Work series of the composite routines: written before they are read in
// every call.
srs840 w1, w2, w3, w4, w5, lsf, aotc, xf, ssi, taf, sdif;
// Scratch handed to chktrn by ctrend and ag3trn; nothing here reads it back.
farr<char, 1, nobsmx> marks;

// y := x removed of the factors f where f applies (x and y may be the same).
void rem(srs840& y, srs840& x, srs840& f, i32 a, i32 b) { divsub(y, x, f, a, b); }

// A window as a series: the accumulator k copied into s over a .. b.
void fromac(srs840& s, i32 k, i32 a, i32 b) {
  // The view uses the same positions as s, so a .. b must lie inside both; positions of s outside
  // the window keep their old values.
  const auto c = agsrs(k);
  for (i32 t = a; t <= b; ++t) s(t) = c(t);
}

// Adds an adjusted component (states 1 and 2).
void addcmp(const idat& begspn) {
  const i32 np = optxin.nper;
  // The first component fixes the reference span, and the state moves to 2 so that later ones are
  // checked against it instead of replacing it.
  if (mq11.icmpst == 1) {
    mq11.icmpst = 2;
    mq11.cmpspn(1) = np;
    mq11.cmpspn(2) = begspn(2);
    mq11.cmpspn(3) = optxin.iperend;
    mq11.cmpspn(4) = lzero.iyr0;
    mq11.cmpspn(5) = optxin.iyrend;
  }
  // All five items must agree exactly. A component that starts one period later than the first, or
  // ends one period earlier, stops the aggregation.
  if (mq11.cmpspn(1) != np || mq11.cmpspn(2) != begspn(2) || mq11.cmpspn(3) != optxin.iperend ||
      mq11.cmpspn(4) != lzero.iyr0 || mq11.cmpspn(5) != optxin.iyrend) {
    // The name length is held within 0 to 64 before it is used to copy characters.
    const i32 n = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
    fline l;
    l.a(" ERROR : Series ").a(rote.srsnam.data(), n).a(" has non-overlapping time span.");
    errfil(l.b, l.n);
    errfil("         Aggregation not computed.");
    // State -1 matches no branch of agr2, so later components are ignored rather than added to an
    // incomplete sum.
    mq11.icmpst = -1;
    return;
  }
  // Read before ncmp is raised below, and passed to all nine agr calls so that they agree on
  // whether this is the first component.
  const bool lfirst = mq11.ncmp == 0;
  const idat bsp = begspn;
  // The window p1 .. pe is read from foscmn only after this call has set the positions for the
  // component.
  setapt(fctcmn.nbcst, fctcmn.nfcst, foscmn.posfob, foscmn.poslob, bsp, np);
  const i32 p1 = foscmn.pos1ob, pe = foscmn.posffc;
  // 2 to 6: the variants of the component.
  cpsrs(w1, orisrs.oripa, p1, pe);
  // w2 loses the effects marked as final removals and the prior factors. Its calendar effects stay
  // in, which lets w5 below differ from it by the calendar factor alone.
  cpsrs(w2, inpt1.orixt, p1, pe);
  if (lntadj.finao && numotl.nao > 0) rem(w2, w2, lntfac.fao, p1, pe);
  if (lntadj.finls && numotl.nls > 0) rem(w2, w2, lntfac.fls, p1, pe);
  if (lntadj.fintc && numotl.ntc > 0) rem(w2, w2, lntfac.ftc, p1, pe);
  if (lntadj.finusr) rem(w2, w2, lntfac.fusr, p1, pe);
  if (priusr.nprm >= 1 || pradj.adjtyp >= 2) rmpadj(w2, inpt1.prifac, p1, pe, optxin.kmode);
  cpsrs(w3, inpt1.orixt, p1, pe);
  // Level shifts already removed through finls are left out here. lcmp(2) records that
  // accumulators 1 and 4 differ for at least one component, and ag3e2 later recovers the combined
  // shift factor from that pair.
  if (lntadj.adjls == 1 && numotl.nls > 0 && !lntadj.finls) {
    rem(w3, w3, lntfac.fls, p1, pe);
    mq11.lcmp(2) = true;
  }
  if (priusr.ntmp >= 1 && pradj.tmptrd) {
    // Index of the factor for the first observation. With tmpapl 13 and prioff() 0, position
    // posfob takes factor 13 and the next one factor 14; indexes below 1 are skipped and the loop
    // ends past padmx.
    const i32 s0 = priusr.tmpapl + prioff();
    for (i32 t = foscmn.posfob; t <= pe && s0 + t - foscmn.posfob <= padmx; ++t) {
      if (s0 + t - foscmn.posfob < 1) continue;
      const double f = upradj.tmpfac(s0 + t - foscmn.posfob);
      w3(t) = optxin.kmode == mdadd ? w3(t) - f : w3(t) / f;
    }
    mq11.lcmp(2) = true;
  }
  cpsrs(w4, inpt1.orixt, p1, pe);
  // The same scheme for additive outliers and temporary changes: lcmp(1) tells agr3 that
  // accumulators 1 and 5 differ.
  if (lntadj.adjao == 1 && numotl.nao > 0 && !lntadj.finao) {
    rem(w4, w4, lntfac.fao, p1, pe);
    mq11.lcmp(1) = true;
  }
  if (lntadj.adjtc == 1 && numotl.ntc > 0 && !lntadj.fintc) {
    rem(w4, w4, lntfac.ftc, p1, pe);
    mq11.lcmp(1) = true;
  }
  cpsrs(w5, w2, p1, pe);
  // With kadtyp equal to atsumm the calendar factors are not taken out, so w5 stays equal to w2.
  if (optxin.kadtyp != atsumm) rem(w5, w5, lntfac.fcal, p1, pe);
  // A calendar factor that is constant over the window leaves lcmp(3) as it was; one position
  // unlike the first is enough to set it.
  for (i32 t = p1 + 1; t <= pe; ++t)
    if (!dpeq(lntfac.fcal(t), lntfac.fcal(p1))) mq11.lcmp(3) = true;
  // 5. Into the accumulators.
  const i32 first = foscmn.posfob - mq11.cmppos(2), last = pe, o = mq11.cmppos(3);
  const i32 tp = mq11.icmptp;
  double& w = mq11.cmpwt;
  // The accumulator numbers are a contract with agr3, which fetches each sum by number: 1 is the
  // extended original, 2 to 6 are w1 to w5, 7 the adjusted series, 8 the forced one and 9 the
  // modified original. Number 10 is not summed; ag3dir stores the direct trend there.
  agr(inpt1.orixt.view(), agsrs(1), tp, first, last, o, w, lfirst);
  agr(w1.view(), agsrs(2), tp, first, last, o, w, lfirst);
  agr(w2.view(), agsrs(3), tp, first, last, o, w, lfirst);
  agr(w3.view(), agsrs(4), tp, first, last, o, w, lfirst);
  agr(w4.view(), agsrs(5), tp, first, last, o, w, lfirst);
  agr(w5.view(), agsrs(6), tp, first, last, o, w, lfirst);
  agr(adxser.modori.view(), agsrs(9), tp, first, last, o, w, lfirst);
  agr(lntsrs.sadj.view(), agsrs(7), tp, first, last, o, w, lfirst);
  agr(adxser.frcsa.view(), agsrs(8), tp, first, last, o, w, lfirst);
  // 6. The summary entry.
  if (mq11.ncmp < mxentr) {
    // The entries count from 1, so ncmp is raised before it serves as the index. The sums above
    // are already made at this point and do not depend on room in the summary.
    ++mq11.ncmp;
    invtch.cmpsum = 1;
    cmpsum.cmpwt(mq11.ncmp) = w;
    cmpsum.cmptyp(mq11.ncmp) = tp;
    cmpsum.cmpspc(mq11.ncmp) = cstdc.infile;
  }
}

// The comparison of the direct and the indirect adjustment (state 4).
void compar(i32 issap, i32 irev, bool lsvpk, const idat& begspn) {
  // A sliding-span or history run keeps state 5 and its component count. An ordinary run clears
  // the count for the next composite, and keeps state 5 only when the peak summary still needs it.
  const bool lanl = issap > 0 || irev > 0;
  mq11.icmpst = (lanl || lsvpk) ? 5 : 0;
  if (!lanl) mq11.ncmp = 0;
  const i32 np = optxin.nper;
  const i32 pf = foscmn.posfob, pl = foscmn.poslob;
  const i32 mode = optxin.kmode == mdadd ? 1 : 0;
  // Accumulator 10 holds the trend of the direct adjusted series, the reference for its R2.
  fromac(w1, 10, foscmn.pos1ob, foscmn.posffc);
  double d[2][2][4];  // direct / indirect, full / last three years, R1 MS, RMS, R2 MS, RMS
  // Start of the last three years, never before the first observation. Monthly with pl 120 gives
  // 120 - 36 + 1 = 85, that is 36 values.
  const i32 l3 = pl - 3 * np + 1 > pf ? pl - 3 * np + 1 : pf;
  // ag3dir moved the direct adjusted series into inpt1.orixt, while lntsrs.sadj and lntsrs.trend
  // now hold the indirect results. Hence orixt is the direct side here.
  aggmea(inpt1.orixt, w1, d[0][0][0], d[0][0][1], d[0][0][2], d[0][0][3], pf, pl, mode);
  aggmea(inpt1.orixt, w1, d[0][1][0], d[0][1][1], d[0][1][2], d[0][1][3], l3, pl, mode);
  aggmea(lntsrs.sadj, lntsrs.trend, d[1][0][0], d[1][0][1], d[1][0][2], d[1][0][3], pf, pl,
         mode);
  aggmea(lntsrs.sadj, lntsrs.trend, d[1][1][0], d[1][1][1], d[1][1][2], d[1][1][3], l3, pl,
         mode);
  double pc[2][4];
  // The change is relative to the direct measure: direct 4.0 and indirect 3.0 give 25.0, positive
  // when the indirect series is smoother. A direct measure of 0 gives the missing code instead of
  // a division by zero.
  for (i32 s = 0; s < 2; ++s)
    for (i32 m = 0; m < 4; ++m)
      pc[s][m] = dpeq(d[0][s][m], 0.0) ? xmiss : (d[0][s][m] - d[1][s][m]) * 100.0 / d[0][s][m];
  const char* lab[4] = {" R1 (MSE percent change)  : ", " R1 (RMSE percent change) : ",
                        " R2 (MSE percent change)  : ", " R2 (RMSE percent change) : "};
  // 4. The log.
  if (csvllg.svltab(sk_composite_itt) && units.unlog > 0) {
    if (rote.lacces) insmrk(units.unlog, sk_composite_itt, true, true);
    fline l;
    l.t(36).a("Full Series   Last 3 Years");
    uput(units.unlog, l);
    for (i32 m = 0; m < 4; ++m) {
      l.clear().a(lab[m]).x(3).f(15, 3, pc[0][m]).f(15, 3, pc[1][m]);
      uput(units.unlog, l);
    }
    uput(units.unlog, " ");
    if (rote.lacces) insmrk(units.unlog, sk_composite_itt, false, true);
  }
  // 5. The printed table.
  if (ctbllg.prttab(tc_composite_itt) && !hiddn.lhiddn) {
    const i32 u = units.unout;
    if (rote.lacces) insmrk(u, tc_composite_itt, true, false);
    uput(u, rote.lacces ? " " : "1");
    fline l;
    // Draws n groups of four hyphens from column 9, so rule(28) is 112 characters wide.
    auto rule = [&](i32 n) {
      l.clear().t(9);
      for (i32 k = 0; k < n; ++k) l.a("----");
      uput(u, l);
    };
    rule(28);
    l.clear().t(39).a("MEASURES OF ROUGHNESS R1 AND R2 FOR SEASONALLY ADJUSTED SERIES");
    uput(u, l);
    l.clear().t(39);
    for (i32 k = 0; k < 16; ++k) l.a("----");
    uput(u, l);
    ublank(u);
    l.clear().t(39).a("DIRECT").t(65).a("INDIRECT").t(89).a("PERCENTAGE CHANGE");
    uput(u, l);
    l.clear().t(36).a("------------").t(63).a("------------").t(89).a("-----------------");
    uput(u, l);
    l.clear().t(35).a("  LAST THREE").t(59).a("  LAST THREE").t(83).a("  LAST THREE");
    uput(u, l);
    l.clear().t(23).a(" FULL SERIES").t(41).a("YEARS").t(47).a(" FULL SERIES").t(65).a(
        "YEARS").t(71).a(" FULL SERIES").t(89).a("YEARS");
    uput(u, l);
    const char* rows[4] = {" R1-MEAN SQUARE ERROR     ", " R1-ROOT MEAN SQUARE ERROR",
                           " R2-MEAN SQUARE ERROR     ", " R2-ROOT MEAN SQUARE ERROR"};
    for (i32 m = 0; m < 4; ++m) {
      ublank(u);
      l.clear().t(9).a(rows[m]);
      l.f(12, 3, d[0][0][m]).f(12, 3, d[0][1][m]).f(12, 3, d[1][0][m]).f(12, 3, d[1][1][m]);
      l.f(11, 3, pc[0][m]).a("%").f(11, 3, pc[1][m]).a("%");
      uput(u, l);
    }
    ublank(u);
    rule(28);
    l.clear().t(9).a("POSITIVE PERCENTAGE CHANGES INDICATE THAT THE INDIRECT SEASONALLY ADJUSTED");
    uput(u, l);
    l.clear().t(9).a("COMPOSITE IS SMOOTHER THAN THE DIRECT SEASONALLY ADJUSTED COMPOSITE.");
    uput(u, l);
    if (rote.lacces) insmrk(u, tc_composite_itt, false, false);
  }
  // 6. The diagnostics keys.
  if (ctbllg.savtab(tc_composite_itt)) {
    const char* keys[4] = {"r1mse", "r1rmse", "r2mse", "r2rmse"};
    for (i32 m = 0; m < 4; ++m) {
      fline v;
      if (m == 0 || m == 2) v.x(1);  // "r1mse: " lines up with "r1rmse:"
      v.x(2).fk(15, 3, pc[0][m]).fk(15, 3, pc[1][m]);
      dgnkey(keys[m], v.c_str());
    }
  }
  // 7. The run's own extent.
  spnown::composite_extension(mq11.cmpfsp(5), mq11.cmpfsp(6), pf - mq11.cmpfsp(6),
                              pl + mq11.cmpfsp(5), pl - pf + 1, begspn, np);
}

}  // namespace

// States other than 1, 2 and 4 fall through without effect, including -1 after a span mismatch and
// 5 after a comparison.
void agr2(i32 issap, i32 irev, bool lsvpk, const idat& begspn) {
  if (mq11.icmpst == 4) {
    compar(issap, irev, lsvpk, begspn);
    return;
  }
  if (mq11.icmpst == 1 || mq11.icmpst == 2) addcmp(begspn);
}

void aggmea(const srs840& x, const srs840& y, double& r1ms, double& r1rms, double& r2ms,
            double& r2rms, i32 first, i32 last, i32 mode) {
  // The results are cleared first because both early returns rely on it: a span of fewer than two
  // values gives four zeros, and a span without a usable reference keeps R1 but leaves R2 at zero.
  r1ms = r1rms = r2ms = r2rms = 0.0;
  if (last <= first) return;
  double s = 0.0;
  // There is one difference fewer than values, hence the divisor last - first. The values 2, 4, 8
  // give (4 + 16) / 2 = 10.
  for (i32 t = first + 1; t <= last; ++t) s += (x(t) - x(t - 1)) * (x(t) - x(t - 1));
  r1ms = s / (last - first);
  r1rms = std::sqrt(r1ms);
  double m = 0.0;
  i32 n = 0;
  for (i32 t = first; t <= last; ++t) {
    // A ratio needs a nonzero reference, so such positions are left out of the mean and of n. The
    // second loop must skip exactly the same ones.
    if (mode != 1 && dpeq(y(t), 0.0)) continue;
    m += mode != 1 ? x(t) / y(t) : x(t) - y(t);
    ++n;
  }
  if (n == 0) return;
  m /= n;
  s = 0.0;
  for (i32 t = first; t <= last; ++t) {
    if (mode != 1 && dpeq(y(t), 0.0)) continue;
    const double r = mode != 1 ? x(t) / y(t) : x(t) - y(t);
    s += (r - m) * (r - m);
  }
  // For example, ratios 0.9 and 1.1 have mean 1.0, so R2 is 0.01 and its root 0.1.
  r2ms = s / n;
  r2rms = std::sqrt(r2ms);
}

// ---- the indirect adjustment -------------------------------------------------

namespace {

// Marker lines around a test of the indirect adjustment.

const char* const tpnam[4] = {"add ", "sub ", "mult", "div "};

void header(const idat& begspn) {
  const i32 u = units.unout;
  const bool w = rote.lwide;
  if (rote.lacces) insmrk(u, tc_composite_hdr, true, false);
  uput(u, rote.lacces ? " " : "1");
  for (i32 k = 0; k < 3; ++k) ublank(u);
  fline l;
  l.x(w ? 61 : 35).a("Tavisk");
  uput(u, l);
  l.clear().x(w ? 42 : 16).a("Indirect Seasonal Adjustment of Composite Series");
  uput(u, l);
  l.clear().x(w ? 41 : 14).a("Tavisk seasonal adjustment software Release Version ").a(tvkver).a(
      " Build ").a(tvkbld);
  uput(u, l);
  for (i32 k = 0; k < 3; ++k) ublank(u);
  // The length is bounded to 0 .. 64, as in addcmp, before the name is copied.
  const i32 ns = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
  char dt[24], stamp[24];
  datetext(dt);
  cvdttm(dt, stamp);
  l.clear().a(" Series Title- ").a(rote.srstit.data(), 80);
  uput(u, l.b, l.used());
  l.clear().a(" Series No. ").a(rote.srsnam.data(), ns).x(2).a(stamp, 24);
  uput(u, l);
  // Writes a period number with two digits, so 3 becomes 03.
  auto mm = [&](i32 m) {
    if (m < 10) l.a("0");
    l.i0(m);
  };
  l.clear().a(" Period Covered- ");
  mm(begspn(2));
  l.a("/").i0(begspn(1)).a(" to ");
  mm(optxin.iperend);
  l.a("/").i0(optxin.iyrend).a(".");
  uput(u, l);
  ublank(u);
  l.clear().a(" There are").i(5, mq11.ncmp).a(" components in the composite.");
  uput(u, l);
  ublank(u);
  uput(u, "    Summary of component series:");
  ublank(u);
  uput(u, "    Composite     Composite");
  uput(u, "      Type         Weight        Spec file for series");
  uput(u, "    ---------     ---------     --------------------");
  for (i32 k = 1; k <= mq11.ncmp; ++k) {
    const i32 t = cmpsum.cmptyp(k);
    // A type code outside 0 .. 3 prints four blanks, which avoids reading beyond tpnam.
    l.clear().t(7).a(t >= 0 && t <= 3 ? tpnam[t] : "    ").t(19).f(7, 3, cmpsum.cmpwt(k)).t(33);
    l.a(cmpsum.cmpspc(k).data(), cmpsum.cmpspc(k).used());
    uput(u, l);
  }
  if (rote.lacces) insmrk(u, tc_composite_hdr, false, false);
}

// z := x removed of y (a ratio, or a difference in the additive mode) over
// a .. b; the missing code where either is missing or a ratio's divisor is
// 0, so that the indirect adjustment never divides by zero.
void sdiv(srs840& z, srs840& x, srs840& y, i32 a, i32 b) {
  const bool ladd = optxin.kmode == mdadd;
  // Each position is read in full before it is written, so z may be the same series as x or y;
  // ag3si and ag3frc divide in place this way.
  for (i32 t = a; t <= b; ++t) {
    if (dpeq(x(t), xmiss) || dpeq(y(t), xmiss) || (!ladd && dpeq(y(t), 0.0)))
      z(t) = xmiss;
    else
      z(t) = ladd ? x(t) - y(t) : x(t) / y(t);
  }
}

// The trend of sa over the run's positions with the composite's own
// Henderson filter (13 terms monthly, 5 quarterly) and its end weights.
void ctrend(srs840& tr, srs840& sa) {
  const i32 np = optxin.nper;
  // These overwrite the run's shared trend settings. ag3dir keeps the old values before its first
  // call, and agr3 puts them back at the end.
  optxin.ntrnd = np == 4 ? 5 : 13;
  optxdp.rtend = np == 4 ? 0.001 : 3.5;
  vtc(tr, sa);
  if (optxin.kmode == mdmult) {
    bool lfcst = false, lpos = true;
    chktrn(tr, optxin.kiter, 12, marks.view(), lfcst, lpos);
  }
}

}  // namespace

namespace {

// What the steps of the indirect adjustment share: the span, the
// positions of the accumulators, the mode and the trend settings put back
// at the end.
struct ag3 {
  // The seasonal period and the first and last observation, set by agr3 before any step runs.
  i32 np = 0, pf = 0, pl = 0;
  i32 p1 = 0, pe = 0;  // the positions of the accumulators, from step 4
  bool ldiag = false, lgraf = false;
  bool ladd = false;
  // Filled by ag3dir and written back to optxin and optxdp by agr3.
  i32 ntrnd0 = 0;
  double rtend0 = 0.0;
};

// The heading and its key, the direct adjusted series kept and its trend,
// the reference of R2.
void ag3dir(ag3& r, const idat& begspn) {
  const bool ldiag = r.ldiag;
  // 1. and 2. The heading and its key.
  if (ctbllg.prttab(tc_composite_hdr) && !hiddn.lhiddn) header(begspn);
  if (ctbllg.savtab(tc_composite_hdr)) {
    fline v;
    dgnkey("indirect", v.i(5, mq11.ncmp).c_str());
  }
  // 3. The direct adjusted series kept, its trend the reference of R2.
  {
    const i32 p1 = foscmn.pos1ob, pe = foscmn.posffc;
    // The direct adjusted series must be saved before the next line overwrites lntsrs.sadj. compar
    // later reads it from orixt, so the steps in between must leave orixt alone.
    cpsrs(inpt1.orixt, lntsrs.sadj, p1, pe);
    cpsrs(lntsrs.sadj, kcser.kcsr, p1, pe);
  }
  // From here on agrcod picks the indirect table codes. The driver also takes state 4 as the sign
  // that the indirect adjustment was made.
  mq11.icmpst = 4;
  r.ntrnd0 = optxin.ntrnd;
  r.rtend0 = optxdp.rtend;
  optxin.kiter = 4;
  ctrend(w1, inpt1.orixt);
  if (ldiag) {
    fline v;
    dgnkey("indtrendma", v.i(3, optxin.nhend).c_str());
  }
  {
    invtch.agreg = 1;
    auto a = agsrs(10);
    for (i32 t = foscmn.pos1ob; t <= foscmn.posffc; ++t) a(t) = w1(t);
  }
}

// 4. The positions of the accumulators, and the composite's adjusted
// series and modified original from them.
void ag3pos(ag3& r, const idat& begspn) {
  const i32 np = r.np, pf = r.pf, pl = r.pl;
  // The counts are kept before composite_extension sets up the composite's window, because compar
  // needs the run's own counts afterwards.
  mq11.cmpfsp(5) = fctcmn.nfcst;
  mq11.cmpfsp(6) = fctcmn.nbcst;
  spnown::composite_extension(mq11.cmppos(1), mq11.cmppos(2), mq11.cmppos(3), mq11.cmppos(6),
                              pl - pf + 1, begspn, np);
  // Read after the call, since the accumulators are to be copied over the window now in force.
  r.p1 = foscmn.pos1ob;
  r.pe = foscmn.posffc;
  const i32 p1 = r.p1, pe = r.pe;
  fromac(lntsrs.sadj, 7, p1, pe);
  fromac(adxser.modori, 9, p1, pe);
  // The later steps distinguish only additive from ratio arithmetic, so log-additive continues as
  // multiplicative. agr3 does not put the mode back.
  if (optxin.kmode == mdlogadd) optxin.kmode = mdmult;
  r.ladd = optxin.kmode == mdadd;
}

// The prior-adjusted composite, the extreme-value factors with E 2 and the
// outlier factors of the components.
void ag3e2(const ag3& r) {
  const i32 pf = r.pf, pl = r.pl, p1 = r.p1, pe = r.pe;
  const bool lgraf = r.lgraf;
  // 5. The prior-adjusted composite.
  fromac(w2, 2, p1, pe);
  tout(w2, pf, pl, 3, 1, 2, tc_composite_ia3, lgraf);
  // 6. The extreme-value factors and E 2.
  sdiv(xf, inpt1.ori, adxser.modori, pf, pl);
  {
    invtch.agreg = 1;
    // Accumulator 9 changes meaning here, from the modified original to the extreme-value factors.
    // ag3pos must therefore have copied it into modori beforehand.
    auto a = agsrs(9);
    for (i32 t = pf; t <= pl; ++t) a(t) = xf(t);
  }
  sdiv(adxser.modsa, lntsrs.sadj, xf, pf, pl);
  // sadj holds the modified series only for a while; ag3trn fetches the unmodified one again from
  // accumulator 7.
  cpsrs(lntsrs.sadj, adxser.modsa, pf, pl);
  // 7. The outlier factors of the components.
  setsrs(lsf, neutrl(), 1, nobsmx);
  // Neutral factors stand wherever no component had such outliers, so a later use of them changes
  // nothing.
  setsrs(aotc, neutrl(), 1, nobsmx);
  cpsrs(w3, lntsrs.sadj, p1, pe);
  if (mq11.lcmpok) {
    if (mq11.lcmp(2)) {
      fromac(w4, 1, p1, pe);
      fromac(w5, 4, p1, pe);
      // The series with shifts over the series without them gives the shift factor of the whole
      // composite: 220 against 200 gives 1.1. Dividing it out of w3 keeps the filter from smearing
      // the level shifts.
      sdiv(lsf, w4, w5, p1, pe);
      sdiv(w3, adxser.modsa, lsf, p1, pe);
    }
    if (mq11.lcmp(1)) {
      fromac(w4, 1, p1, pe);
      fromac(w5, 5, p1, pe);
      sdiv(aotc, w4, w5, p1, pe);
    }
  }
}

// The indirect trend, the irregular and E 3.
void ag3trn(const ag3& r) {
  const i32 pf = r.pf, pl = r.pl, p1 = r.p1, pe = r.pe;
  // 8. The indirect trend.
  ctrend(lntsrs.trend, w3);
  fromac(lntsrs.sadj, 7, pf, pl);
  if (mq11.lcmpok && mq11.lcmp(2)) addmul(lntsrs.trend, lntsrs.trend, lsf, p1, pe);
  if (mq11.lcmpok && mq11.lcmp(1)) tout(aotc, pf, pl, 8, 2, 1, tc_composite_iao, false);
  if (mq11.lcmpok && mq11.lcmp(2)) tout(lsf, pf, pl, 8, 3, 1, tc_composite_ils, false);
  // ctrend examined the trend before the shifts returned, so the combined trend is checked again.
  if (optxin.kmode == mdmult) {
    bool lfcst = false, lpos = true;
    chktrn(lntsrs.trend, optxin.kiter, 12, marks.view(), lfcst, lpos);
  }
  // 9. The irregular and E 3.
  sdiv(lntsrs.irr, lntsrs.sadj, lntsrs.trend, p1, pe);
  sdiv(mq5a.modirr, lntsrs.irr, xf, pf, pl);
}

// 10. Seasonal, total adjustment and calendar factors.
void ag3fac(const ag3& r) {
  const i32 p1 = r.p1, pe = r.pe;
  const bool ladd = r.ladd;
  // w4 is the composite without calendar effects and w5 the one with them. The factors below all
  // come from these two and the adjusted series.
  fromac(w4, 6, p1, pe);
  fromac(w5, 3, p1, pe);
  if (lntmsc.psuadd) {
    for (i32 t = p1; t <= pe; ++t) {
      const double tr = lntsrs.trend(t);
      // In the pseudo-additive form the seasonal and irregular add up around 1. With w5 110, trend
      // 100 and irregular 1.02, the factor is 1.1 + 1 - 1.02 = 1.08, and the seasonal difference
      // is 100 * 0.08 = 8.
      lntsrs.sfac(t) = dpeq(tr, 0.0) ? xmiss : w5(t) / tr + 1.0 - lntsrs.irr(t);
      sdif(t) = tr * (lntsrs.sfac(t) - 1.0);
    }
  } else {
    for (i32 t = p1; t <= pe; ++t) {
      const double s = lntsrs.sadj(t);
      lntsrs.sfac(t) = ladd ? w4(t) - s : (dpeq(s, 0.0) ? xmiss : w4(t) / s);
    }
  }
  for (i32 t = p1; t <= pe; ++t) {
    const double s = lntsrs.sadj(t);
    // With adjusted 100, w4 105 and w5 107.1, the seasonal factor is 1.05, the calendar factor
    // 1.02 and the total 1.071, their product. This replaces the run's own calendar factors in
    // lntfac.fcal.
    taf(t) = ladd ? w5(t) - s : (dpeq(s, 0.0) ? xmiss : w5(t) / s);
    lntfac.fcal(t) = ladd ? w5(t) - w4(t) : (dpeq(w4(t), 0.0) ? xmiss : w5(t) / w4(t));
  }
}

// The SI ratios, the seasonality tests and the replacement values.
void ag3si(const ag3& r) {
  const i32 np = r.np, pf = r.pf, pl = r.pl, p1 = r.p1, pe = r.pe;
  // 11. The SI ratios and the seasonality tests.
  sdiv(work3.wrk3, inpt1.ori, lntsrs.trend, pf, pl);
  tout(work3.wrk3, pf, pl, 8, 1, 1, tc_composite_id8, false);
  sdiv(lntsrs.si, work3.wrk3, xf, pf, pl);
  {
    const bool lprt = ctbllg.prttab(tc_composite_idf) && !hiddn.lhiddn;
    cpsrs(ssi, lntsrs.si, pf, pl);
    // The outliers are taken out of the copy only, so lntsrs.si keeps them for the tables and for
    // vsfa.
    if (mq11.lcmpok && mq11.lcmp(1)) sdiv(ssi, ssi, aotc, pf, pl);
    {
      keymrk m("composite.fstable", lprt);
      ftest(ssi, pf, pl, np, ftd8, lprt);
    }
    {
      // the rank test sorts its series: a copy, so that no table shows it
      // sorted
      cpsrs(w2, ssi, pf, pl);
      keymrk m("composite.kw", lprt);
      kwtest(w2, pf, pl, np, lprt);
    }
    {
      sdiv(w2, inpt1.ori, lntsrs.trend, pf, pl);
      keymrk m("composite.fmoving", lprt);
      mstest(w2, pf, pl, np, lprt);
    }
    {
      keymrk m("composite.combft", lprt);
      // combft receives no series, so keep it after the three tests.
      combft(lprt);
    }
    // The ratios of the complete years; a span too short to give every
    // period two year-to-year changes in them takes them all.
    cpsrs(w2, lntsrs.si, p1, pe);
    // The last position that is a multiple of the period. Monthly with pf 13 and pl 130 uses 13 ..
    // 120; with pl 40 only 24 values would remain, fewer than 36, so the range runs to 40.
    const i32 pc = pl - pl % np;
    vsfa(w2, pf, pc - pf + 1 >= 3 * np ? pc : pl, np);
  }
  // 12. The replacement values.
  for (i32 t = pf; t <= pl; ++t) {
    const double d = xf(t) - neutrl();
    const double d8 = work3.wrk3(t);
    // an extreme either way counts: the size of the modification
    if (dpeq(d, 0.0) || dpeq(d8, 0.0) || std::fabs(d / d8) < 0.0001)
      w2(t) = xmiss;
    else
      w2(t) = lntsrs.si(t);
  }
  tout(w2, pf, pl, 9, 1, 5, tc_composite_id9, false);
}

// 13. The seasonal factors and the adjusted series.
void ag3d11(const ag3& r) {
  const i32 np = r.np, pf = r.pf, pl = r.pl;
  const bool lgraf = r.lgraf, ladd = r.ladd;
  // As in pragr2, either print flag yields one table under the level code, while the percent form
  // is saved separately.
  if (ctbllg.prttab(tc_composite_isf) || ctbllg.prttab(tc_composite_ips))
    table(lntsrs.sfac, pf, pl, 10, 1, 1, fvec<const double>(), tc_composite_isf);
  tsav(lntsrs.sfac, pf, pl, tc_composite_isf, lgraf);
  if (ctbllg.savtab(tc_composite_ips)) punch(lntsrs.sfac, pf, pl, tc_composite_ips, false, !ladd);
  if (ctbllg.prttab(tc_composite_isp) && !hiddn.lhiddn)
    lntplt(lntsrs.sfac, lntsrs.sfac, pf, pl, tc_composite_isp, 0, !ladd, 1, 1);
  if (lntmsc.psuadd) tout(sdif, pf, pl, 10, 2, 1, tc_composite_isd, false);
  optxin.kiter = 4;
  tout(lntsrs.sadj, pf, pl, 11, 1, 2, tc_composite_isa, lgraf);
  if (ctbllg.prttab(tc_composite_iap) && !hiddn.lhiddn)
    lntplt(lntsrs.sadj, lntsrs.sadj, pf, pl, tc_composite_iap, 0, false, 1, 1);
  {
    const bool lprt = ctbllg.prttab(tc_composite_irf) && !hiddn.lhiddn;
    const bool on = rote.lacces && lprt;
    if (on) insmrk(units.unout, tc_composite_irf, true, false);
    ftest(lntsrs.sadj, pf, pl, np, ftres, lprt);
    if (on) insmrk(units.unout, tc_composite_irf, false, false);
  }
}

// The forcing and the rounding of the indirect adjusted series.
void ag3frc(const ag3& r) {
  const i32 np = r.np, pf = r.pf, pl = r.pl, p1 = r.p1, pe = r.pe;
  const bool ldiag = r.ldiag, lgraf = r.lgraf, ladd = r.ladd;
  // 14. Forcing.
  cpsrs(adxser.frcsa, lntsrs.sadj, p1, pe);
  if (frccmn.kfrc > 0) {
    if (frccmn.lindfr) {
      if (ldiag) dgnkey("indforce", "yes");
      // The target whose totals the forced series should meet: accumulator 6, accumulator 2,
      // accumulator 2 with the calendar factors removed, or the original for other values. Case 3
      // uses the indirect factors from ag3fac, which must have run before.
      switch (frccmn.kfrtgt) {
        case 1: fromac(w4, 6, p1, pe); break;
        case 2: fromac(w4, 2, p1, pe); break;
        case 3:
          fromac(w4, 2, p1, pe);
          sdiv(w4, w4, lntfac.fcal, p1, pe);
          break;
        default: fromac(w4, 1, p1, pe); break;
      }
      forcsa(w4, lntsrs.sadj, adxser.frcsa, w5, !hiddn.lhiddn);
    } else {
      if (ldiag) dgnkey("indforce", "no ");
      // Without indirect forcing the result is the sum of the components' own forced series, and
      // w5 is worked out afterwards as the adjusted series relative to it.
      fromac(adxser.frcsa, 8, p1, pe);
      for (i32 t = pf; t <= pl; ++t) {
        const double f = adxser.frcsa(t);
        w5(t) = ladd ? lntsrs.sadj(t) - f : (f > 0.0 ? lntsrs.sadj(t) / f : xmiss);
      }
    }
    // the heading of the forced series names the method, either one
    tout(adxser.frcsa, pf, pl, 11, 2, 2, tc_composite_iaa, lgraf);
    ftest(adxser.frcsa, pf, pl, np, ftres, ctbllg.prttab(tc_composite_iaa) && !hiddn.lhiddn);
    // With rounding on, this call is left to the rounded series below, so the two are not both
    // passed on.
    if (hiddn.issap == 2 && !frccmn.lrnd) ssrit(adxser.frcsa, pf, pl, 3);
    tout(w5, pf, pl, 11, 6, 1, tc_composite_iff, lgraf);
  }
  // 15. Rounding.
  if (frccmn.lrnd) {
    bool ok = true;
    rndsa(adxser.frcsa, adxser.rndsa, pf, pl, ok);
    if (ok) {
      tout(adxser.rndsa, pf, pl, 11, 3, 2, tc_composite_irn, lgraf);
      ftest(adxser.rndsa, pf, pl, np, ftres, ctbllg.prttab(tc_composite_irn) && !hiddn.lhiddn);
      if (hiddn.issap == 2) ssrit(adxser.rndsa, pf, pl, 3);
    } else {
      // Clearing the shared flag keeps later steps from treating rndsa as a finished series.
      frccmn.lrnd = false;
    }
  }
}

// 16. The trend, irregular and factor tables.
void ag3tab(const ag3& r) {
  const i32 pf = r.pf, pl = r.pl, p1 = r.p1, pe = r.pe;
  const bool lgraf = r.lgraf, ladd = r.ladd;
  tout(lntsrs.trend, pf, pl, 12, 1, 2, tc_composite_itn, lgraf);
  if (ctbllg.prttab(tc_composite_itp) && !hiddn.lhiddn)
    lntplt(lntsrs.trend, lntsrs.trend, pf, pl, tc_composite_itp, 0, false, 1, 1);
  if (ctbllg.prttab(tc_composite_iir) || ctbllg.prttab(tc_composite_ipi))
    table(lntsrs.irr, pf, pl, 13, 1, 3, fvec<const double>(), tc_composite_iir);
  tsav(lntsrs.irr, pf, pl, tc_composite_iir, lgraf);
  if (ctbllg.savtab(tc_composite_ipi)) punch(lntsrs.irr, pf, pl, tc_composite_ipi, false, !ladd);
  if (ctbllg.prttab(tc_composite_iip) && !hiddn.lhiddn)
    lntplt(lntsrs.irr, lntsrs.irr, pf, pl, tc_composite_iip, 0, !ladd, 29, 1);
  {
    // The same end rule as xrange: saved factors may reach into the backcasts and forecasts,
    // printed ones stay within the observations.
    i32 s1 = ctbllg.lapbct ? p1 : pf, s2 = ctbllg.lapfct ? pe : pl;
    if (ctbllg.prttab(tc_composite_iaf) || ctbllg.prttab(tc_composite_ipa))
      table(taf, pf, pl, 16, 1, 1, fvec<const double>(), tc_composite_iaf);
    tsav(taf, s1, s2, tc_composite_iaf, false);
    if (ctbllg.savtab(tc_composite_ipa)) punch(taf, s1, s2, tc_composite_ipa, false, !ladd);
    tprt(lntfac.fcal, pf, pl, 18, 1, 1, tc_composite_ica);
    tsav(lntfac.fcal, s1, s2, tc_composite_ica, false);
  }
}

}  // namespace

void agr3(bool lgraf, const idat& begspn) {
  ag3 r;
  r.np = optxin.nper;
  r.pf = foscmn.posfob;
  r.pl = foscmn.poslob;
  // Diagnostic keys are left out of the repeated adjustments of sliding spans and history runs.
  r.ldiag = hiddn.idgnlv > 0 && hiddn.issap < 2 && hiddn.irev < 4;
  r.lgraf = lgraf;
  // The order is fixed: each step reads series, accumulators or work arrays the earlier ones left.
  // ag3fac, for instance, needs the trend and irregular of ag3trn, and ag3si needs the xf and aotc
  // of ag3e2.
  ag3dir(r, begspn);
  ag3pos(r, begspn);
  ag3e2(r);
  ag3trn(r);
  ag3fac(r);
  ag3si(r);
  ag3d11(r);
  ag3frc(r);
  ag3tab(r);
  optxin.kiter = 5;
  cpsrs(lntsrs.trendls, lntsrs.trend, r.p1, r.pe);
  // The trend settings go back last, after ctrend has run for both the direct and the indirect
  // trend.
  optxin.ntrnd = r.ntrnd0;
  optxdp.rtend = r.rtend0;
}

}  // namespace tvka
