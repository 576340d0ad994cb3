#include "spectra/spcdrv.h"

#include <cstring>

#include "io/log.h"
#include "records/adjust.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "spectra/peaks.h"
#include "spectra/spcsav.h"
#include "tables/charts.h"
#include "tables/titles.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// One spectrum of the driver and what its peak tests found.
struct spcone {
  spc61 s;
  bool ok = false;  // the spectrum exists
  i32 nsf = 0;      // seasonal peaks
  i32 ntd = 0;      // trading-day peaks
  bool prt = false;  // its chart prints
  i32 tbl = 0;      // its table code
};

// Title prefixes by title code: differencing, and the logarithm taken.
constexpr const char* spcpfx[5] = {"", "differenced", "undifferenced", "differenced, transformed",
                                   "undifferenced, transformed"};

// The peak tests of one spectrum: the seasonal group g + 2 with the peak
// width, the trading-day group g (width 1) only with enough values; the
// keys under label with the diagnostics on.
void spcpks(spcone& o, i32 g, bool enough, const char* label) {
  spcsum m;
  spcstt(o.s, rho.spcsig, m);
  o.nsf = ispeak(o.s, g + 2, m.limit, m.median, rho.pkwid);
  o.ntd = enough ? ispeak(o.s, g, m.limit, m.median, 1) : 0;
  if (hiddn.idgnlv > 0) {
    const i32 u = spcdgu();
    const i32 itd = enough ? smpeak(o.s, g, m.star, m.median, rho.pkwid, u, label) : notset;
    const i32 isf = smpeak(o.s, g + 2, m.star, m.median, rho.pkwid, u, label);
    mxpeak(o.s, g, itd, isf, m.smax, u, label);
  }
}

// Saves a spectrum under its table (and once more in graphics mode).
void spcsv(const spcone& o, const spc61& frq, const char* label, bool lgraf) {
  if (!o.ok || hiddn.lhiddn || !ctbllg.savtab(o.tbl)) return;
  savspp(o.tbl, o.s, frq, label, false);
  if (lgraf) savspp(o.tbl, o.s, frq, label, true);
}

// The report line of one spectrum with peaks.
void pkline(i32 unit, const char* pfx, const char* name, i32 nsf, i32 ntd) {
  fline l;
  l.x(10).a(pfx).a(name);
  if (nsf > 0 && ntd > 0)
    l.a(" (").i(1, nsf).a(" Seasonal and ").i(1, ntd).a(" Trading Day peaks)");
  else if (nsf > 0)
    l.a(" (").i(1, nsf).a(" Seasonal peak(s))");
  else
    l.a(" (").i(1, ntd).a(" Trading Day peak(s))");
  msgrec(unit, l);
  msgrec(unit, "");
}

// Appends the integer without blanks.
void aint(fline& l, i32 k) {
  char b[12];
  i32 pos = 1;
  itoc(k, b, 12, pos);
  l.a(b, pos - 1);
}

}  // namespace

i32 spcdgu() {
  return hiddn.idgnlv > 0 && cstdlg.ldgnop && cstdio.nopen > 0 ? units.undgn : 0;
}

bool spcest(const spcsrs& x, spc61& spec, const spc61& frq, i32 first, i32 last, i32 period,
            const char* name) {
  bool ok = true;
  const i32 n = last - first + 1;
  i32 sta = spcok;
  if (rho.spctyp == 0) {
    const i32 want = rho.mxarsp == notset ? period * 30 / 12 : rho.mxarsp;
    sta = spgrh(x, spec, frq, rho.taper, first, last, period, rho.mxarsp, ok);
    if (sta == spcok && want > n - 1) {
      fline l;
      l.a("NOTE: The AR spectrum of the").a(name).a(" was fitted with order ");
      aint(l, n - 1);
      l.a(",");
      fline l2;
      l2.a("      the most that its ");
      aint(l2, n);
      l2.a(" observations allow (the order asked for is ");
      aint(l2, want);
      l2.a(").");
      wrnlin(l.b, true, l.n);
      wrnlin(l2.b, false, l2.n);
    }
  } else {
    sta = spgrh2(x, spec, frq, first, last, ok);
  }
  if (sta == spcok) return true;
  fline l;
  l.a("NOTE: No spectrum of the").a(name).a(" was estimated:");
  const char* why = sta == spcnst   ? "      the data analysed have no variation."
                    : sta == spczro ? "      its power is zero or infinite at one or more frequencies."
                                    : "      no observation is left to analyse.";
  wrnlin(l.b, true, l.n);
  wrnlin(why, false);
  return false;
}

void spcplt(const spc61& s, const spc61& s2, const char* t1, i32 n1, const char* t2, i32 n2,
            i32 kind, i32 period, i32 tbl) {
  const i32 step = 120 / period;
  srs840 x1, x2;
  for (i32 l = 1; l <= nfrq; ++l) {
    x1(l) = s(l);
    x2(l) = s2(l);
  }
  farr<ftext<150>, 1, 2> title;
  farr<i32, 1, 2> tlens;
  title(1).set(t1, n1);
  title(2).set(t2, n2);
  tlens(1) = n1 > 150 ? 150 : n1;
  tlens(2) = n2 > 150 ? 150 : n2;
  if (rote.lacces) insmrk(units.unout, tbl, true, false);
  grzlst(1, nfrq, 0, x1, x2, 0, step, false);
  chrt(title, tlens, kind, 1, step);
  if (rote.lacces) insmrk(units.unout, tbl, false, false);
}

void mkspst(i32 code, ftext<40>& text, i32& len, i32& ncap, bool cap) {
  const char* lo = " original series (Table A1)";
  const char* up = " Original Series (Table A1)";
  i32 n = 16;
  if (code == 1) {
    if (lntadj.adjls == 1 || lntadj.adjao == 1 || lntadj.adjtc == 1) {
      lo = " outlier adjusted series (Table A19)";
      up = " Outlier Adjusted Series (Table A19)";
      n = 24;
    } else {
      lo = " original series (Table A1 or A19)";
      up = " Original Series (Table A1 or A19)";
    }
  } else if (code == 2) {
    const bool adj = lntadj.adjls == 1 || lntadj.adjao == 1 || lntadj.adjtc == 1 ||
                     lntadj.adjtd == 1 || lntadj.adjhol == 1 || lntadj.adjsea == 1 ||
                     lntadj.adjusr == 1 || pradj.nprior > 0 || optxin.kpritd != 0 ||
                     (hiddn.ixreg >= 2 && lxropt.axrtd);
    if (adj) {
      lo = " prior adjusted series (Table B1)";
      up = " Prior Adjusted Series (Table B1)";
      n = 22;
    } else {
      lo = " original series (Table A1 or B1)";
      up = " Original Series (Table A1 or B1)";
    }
  } else if (code == 3) {
    lo = " modified original series (Table E1)";
    up = " Modified Original Series (Table E1)";
    n = 25;
  }
  const char* t = cap ? up : lo;
  len = static_cast<i32>(std::strlen(t));
  text.set(t, len);
  ncap = cap ? n : 0;
}

namespace {

// The working state of the spectra of an adjustment: the arguments, the
// frequencies, the segment, the three spectra, their names, and where
// the peak report goes.
struct spcdst {
  i32 kmode = 0, icmpst = 0, kpritd = 0, nper = 12;
  bool lsa = false;
  i32 kadtyp = 0;
  bool lgraf = false, lmodel = false;
  i32 iscr = 0;     // the screen unit of warnings
  spc61 frq;        // the frequencies
  i32 g = 1;        // the peak group of the period
  i32 itc = 2;      // the title code (spcpfx)
  i32 nd = 0;       // the differencing order
  i32 start = 0;    // the segment
  i32 last = 0;
  bool enough = false;  // enough values for the trading-day peaks
  bool ind = false;     // an indirect adjustment
  bool ladd = false;    // an additive adjustment
  bool nosa = false;    // no seasonal adjustment made
  spcone ori, sa, irr;
  ftext<40> lotxt, uptxt;  // the name of the original's spectrum
  i32 nlo = 0, nup = 0, ncap = 0;
  char lonam[41] = {};
  bool anyprt = false;  // some chart prints
  char cbeg[12] = {}, cend[12] = {};  // the dates of the segment
  i32 nbeg = 0, nend = 0;
  i32 urep = 0;         // the unit of the peak report
  bool marks = false;   // it gets the markers of accessible output
  bool lrep = false;    // the report was written
};

// The differencing order, decided once for the series, with its keys.
void sddiff(spcdst& d, bool lmodel) {
  if (lntmsc.spcdif) {
    if (rho.spcdif == notset) {
      const i32 n = cmdl.ndiff + cmdl.nsdiff - 1;
      rho.spcdif = lmodel ? (n > 1 ? n : 1) : 1;
    }
    if (rho.spcdif == 0) lntmsc.spcdif = false;
  }
  d.itc = lntmsc.spcdif ? 1 : 2;
  d.nd = lntmsc.spcdif ? rho.spcdif : 0;
  if (hiddn.idgnlv > 0) {
    if (!lntmsc.spcdif) {
      dgnkey("diffspec", "no");
    } else {
      dgnkey("diffspec", "yes");
      fline l;
      l.i(4, rho.spcdif);
      dgnkey("diffspecorder", l.c_str());
    }
  }
}

// The segment from the spectrum start to the end of the span, the tables
// of the three spectra and the name of the original's.
void sdsegm(spcdst& d) {
  i32 k = 0;
  dfdate(rho.spcbeg, fctcmn.bgexyr, d.nper, k);
  d.start = k + 1;
  d.last = foscmn.poslob;
  d.enough = d.last - (d.start + d.nd) > 59;
  d.ind = d.icmpst >= 4;
  d.ladd = d.kmode == mdadd;
  d.nosa = !d.lsa || d.kadtyp != atsa;
  d.ori.tbl = d.icmpst == 3 ? tc_composite_is0 : tc_series_sp0;
  d.sa.tbl = d.ind ? tc_composite_is1 : tc_lnt_sp1;
  d.irr.tbl = d.ind ? tc_composite_is2 : tc_lnt_sp2;
  i32 n0 = 0;
  mkspst(rho.spcsrs, d.lotxt, d.nlo, n0, false);
  mkspst(rho.spcsrs, d.uptxt, d.nup, d.ncap, true);
  std::memcpy(d.lonam, d.lotxt.c, static_cast<std::size_t>(d.nlo));
  d.lonam[d.nlo] = '\0';
}

// The spectrum of the original series in the form the spec chose (as
// read, outlier-adjusted, extreme-adjusted or modified), saved.
void sdorig(spcdst& d) {
  const i32 start = d.start, last = d.last;
  const bool ladd = d.ladd;
  spcsrs w;
  if (rho.spcsrs <= 1) {
    w = inpt1.ori;
    if (rho.spcsrs == 1) {
      const struct {
        i32 flag;
        const srs840& f;
      } rmv[3] = {
          {lntadj.adjls, lntfac.fls}, {lntadj.adjao, lntfac.fao}, {lntadj.adjtc, lntfac.ftc}};
      for (const auto& r : rmv)
        if (r.flag == 1)
          for (i32 t = start; t <= last; ++t) w(t) = ladd ? w(t) - r.f(t) : w(t) / r.f(t);
    }
  } else {
    w = orisrs.orig;
    if (rho.spcsrs == 2 && d.lsa) {
      if (!lntmsc.psuadd) {
        for (i32 t = foscmn.pos1ob; t <= foscmn.posffc; ++t)
          w(t) = ladd ? w(t) + mq10.xtrmv(t) : w(t) * mq10.xtrmv(t);
      } else {
        for (i32 t = foscmn.posfob; t <= foscmn.poslob; ++t)
          w(t) = d.kadtyp == attrnd ? lntsrs.trend(t) * lntsrs.irr(t)
                                    : lntsrs.trend(t) * (lntsrs.sfac(t) - 1.0 + lntsrs.irr(t));
      }
    }
  }
  // the log of the series is taken after a Lunet adjustment unless it is
  // additive, and otherwise when the model's transformation is the log;
  // any series logged must be positive, as must any series of a
  // multiplicative adjustment
  const bool llog = d.lsa ? !ladd : dpeq(armalm.lam, 0.0);
  if ((d.kmode == mdmult || llog) && !ispos(w, start, last)) {
    errlin("ERROR: Spectral plot for the logged original series cannot be done for", true);
    errlin("       a series with values less than or equal to zero.");
    return;
  }
  if (llog) d.itc += 2;
  i32 nf = start;
  gendff(w, start, last, w, nf, llog, d.nd);
  d.ori.ok = spcest(w, d.ori.s, d.frq, nf, last, d.nper, d.lonam);
  static const char* const lori[4] = {"Spectrum_Ori", "Spectrum_OtlAdjOri", "Spectrum_AdjOri",
                                      "Spectrum_ModOri"};
  static const char* const lcmp[4] = {"Spectrum_Comp", "Spectrum_OtlAdjComp",
                                      "Spectrum_AdjComp", "Spectrum_ModComp"};
  const i32 ks = rho.spcsrs >= 0 && rho.spcsrs <= 3 ? rho.spcsrs : 2;
  spcsv(d.ori, d.frq, d.icmpst == 3 ? lcmp[ks] : lori[ks], d.lgraf);
}

// The spectra of the adjusted series (Table E2) and of the modified
// irregular (Table E3), saved.
void sdsadj(spcdst& d) {
  const i32 start = d.start, last = d.last;
  const bool ladd = d.ladd, ind = d.ind;
  spcsrs w = adxser.modsa;
  if ((d.kmode == mdmult || !ladd) && !ispos(w, start, last)) {
    errlin("ERROR: Spectral plot for the logged seasonally adjusted series cannot", true);
    errlin("       be done for a seasonal adjustment with values less than or equal");
    errlin("       to zero.");
  } else {
    if (lntadj.adjls == 1)
      for (i32 t = start; t <= last; ++t) w(t) = ladd ? w(t) - lntfac.fls(t) : w(t) / lntfac.fls(t);
    i32 nf = start;
    gendff(w, start, last, w, nf, !ladd, d.nd);
    d.sa.ok = spcest(w, d.sa.s, d.frq, nf, last, d.nper,
                     ind ? " indirect seasonally adjusted series (Table E2)"
                         : " seasonally adjusted series (Table E2)");
    spcsv(d.sa, d.frq, ind ? "Spectrum_IndSA" : "Spectrum_SA", d.lgraf);
  }
  for (i32 t = start; t <= last; ++t) w(t) = ladd ? mq5a.modirr(t) : mq5a.modirr(t) - 1.0;
  d.irr.ok = spcest(w, d.irr.s, d.frq, start, last, d.nper,
                    ind ? " indirect modified irregular component (Table E3)"
                        : " modified irregular component (Table E3)");
  spcsv(d.irr, d.frq, ind ? "Spectrum_IndIrr" : "Spectrum_Irr", d.lgraf);
}

// The peak tests (adjusted, irregular, original) and the charts that
// print: by switch, or when peaks were found and -n is off.
void sdpeak(spcdst& d) {
  const i32 g = d.g;
  const bool ind = d.ind;
  if (d.sa.ok) spcpks(d.sa, g, d.enough, ind ? "spcindsa" : "spcsa");
  if (d.irr.ok) spcpks(d.irr, g, d.enough, ind ? "spcindirr" : "spcirr");
  if (d.ori.ok) {
    spcpks(d.ori, g, d.enough, d.icmpst == 3 ? "spccomp" : "spcori");
    // trading day already removed: its peaks in the original do not count
    if (lxropt.axrtd || lntadj.adjtd == 1 || d.kpritd > 0) d.ori.ntd = 0;
  }
  const bool noprt = hiddn.lnoprt;
  spcone &ori = d.ori, &sa = d.sa, &irr = d.irr;
  const i32 icmpst = d.icmpst;
  if (!hiddn.lhiddn) {
    sa.prt = sa.ok && ((icmpst <= 4 && ctbllg.prttab(sa.tbl)) || (sa.nsf + sa.ntd > 0 && !noprt));
    irr.prt =
        irr.ok && ((icmpst <= 4 && ctbllg.prttab(irr.tbl)) || (irr.nsf + irr.ntd > 0 && !noprt));
    ori.prt = ori.ok && (ctbllg.prttab(ori.tbl) ||
                         (((d.nosa && ori.nsf > 0) || ori.ntd > 0) && !noprt));
  }
  d.anyprt = ori.prt || sa.prt || irr.prt;
}

// The warning of visually significant peaks, and the report of the
// spectra that have them: in the main output, or in the error file when
// -n leaves nothing of it in the main output.
void sdwarn(spcdst& d) {
  const spcone &ori = d.ori, &sa = d.sa, &irr = d.irr;
  const bool nosa = d.nosa;
  const char* pfx = spcpfx[d.itc];
  wrtdat(rho.spcbeg, d.nper, d.cbeg, 12, d.nbeg);
  wrtdat(armaxy.endspn, d.nper, d.cend, 12, d.nend);
  const bool ltd = ori.ntd > 0 || sa.ntd > 0 || irr.ntd > 0;
  const bool lsf = sa.nsf > 0 || irr.nsf > 0 || (nosa && ori.nsf > 0);
  const char* word = "trading day and seasonal";
  if (ltd && lsf) {
    wrnlin("WARNING: Visually significant seasonal and trading day peaks have ", true);
    wrnlin("         been found in one or more of the estimated spectra.", false);
  } else if (ltd) {
    word = "trading day";
    wrnlin("WARNING: At least one visually significant trading day peak has been", true);
    wrnlin("         found in one or more of the estimated spectra.", false);
  } else if (lsf) {
    word = "seasonal";
    wrnlin("WARNING: At least one visually significant seasonal peak has been", true);
    wrnlin("         found in one or more of the estimated spectra.", false);
  }
  const bool toerr = !d.anyprt && hiddn.lnoprt;
  const i32 urep = hiddn.lhiddn ? 0 : (toerr ? units.unerr : units.unout);
  d.urep = urep;
  d.marks = rote.lacces && urep > 0 && urep == units.unout;
  if (!((ltd || lsf) && urep > 0)) return;
  d.lrep = true;
  if (toerr) {
    if (d.iscr > 0) {
      msgrec(d.iscr, "", 0);
      msgrec(d.iscr, "          Rerun the input file without the output suppression option");
      msgrec(d.iscr, "          (-n flag) for more details.");
    }
  } else if (rote.lpage) {
    pgeject();
  }
  if (d.marks) insacd(urep, "peak.warning", true);
  const i32 nspk = (sa.nsf + sa.ntd > 0 ? 1 : 0) + (irr.nsf + irr.ntd > 0 ? 1 : 0) +
                   (ori.ntd > 0 || (nosa && ori.nsf > 0) ? 1 : 0);
  msgrec(urep, "");
  msgrec(urep, "");
  fline l;
  l.a("  Visually significant residual ").a(word).a(" peaks have been");
  msgrec(urep, l);
  l.clear().a("  found in the spectral ").a(nspk == 1 ? "plot" : "plots");
  l.a(" of the following series starting in ").a(d.cbeg, d.nbeg).a(":");
  msgrec(urep, l);
  msgrec(urep, "");
  const i32 osf = nosa ? ori.nsf : 0;
  if (osf + ori.ntd > 0) pkline(urep, pfx, d.lonam, osf, ori.ntd);
  if (sa.nsf + sa.ntd > 0)
    pkline(urep, pfx, " seasonally adjusted series (Table E2)", sa.nsf, sa.ntd);
  if (irr.nsf + irr.ntd > 0)
    pkline(urep, "", "Modified irregular component (Table E3)", irr.nsf, irr.ntd);
  if (d.marks) insacd(urep, "peak.warning", false);
}

// The warning of an adjustment whose original has no visually significant
// seasonal peak.
void sdnone(const spcdst& d) {
  if (!(d.lsa && d.kadtyp == atsa && d.ori.ok && d.ori.nsf == 0)) return;
  const i32 urep = d.urep, iscr = d.iscr;
  const char* key = d.lrep ? "peak.warning.none" : "peak.warning.none.header";
  if (d.marks) insacd(urep, key, true);
  fline l;
  l.a("          because the spectrum of the").a(d.lonam);
  const char* w1 = " WARNING: Series should not be a candidate for seasonal adjustment";
  const char* w3 = "          has no visually significant seasonal peaks.";
  if (iscr > 0) {
    msgrec(iscr, "", 0);
    msgrec(iscr, "", 0);
    msgrec(iscr, w1);
    msgrec(iscr, l);
    msgrec(iscr, w3);
  }
  if (urep > 0) {
    msgrec(urep, "");
    msgrec(urep, "");
    msgrec(urep, w1);
    msgrec(urep, l);
    msgrec(urep, w3);
    msgrec(urep, "");
    msgrec(urep, "          If this is a component series of an indirectly adjusted");
    msgrec(urep, "          composite series, consider using type = trend or type = summary");
    msgrec(urep, "          in the lnt spec.");
  }
  if (d.marks) insacd(urep, key, false);
}

// The peaks kept for the summary's peak lists.
void sdkeep(const spcdst& d) {
  if (!rho.lsvpk) return;
  const bool ind = d.ind;
  if (d.ori.ntd > 0) addpk(crho.tdpks, rho.ntdpk, "ori");
  if (d.nosa && d.ori.nsf > 0) addpk(crho.sfpks, rho.nsfpk, "ori");
  if (d.sa.ntd > 0) addpk(crho.tdpks, rho.ntdpk, ind ? "indsa" : "sa");
  if (d.sa.nsf > 0) addpk(crho.sfpks, rho.nsfpk, ind ? "indsa" : "sa");
  if (d.irr.ntd > 0) addpk(crho.tdpks, rho.ntdpk, ind ? "indirr" : "irr");
  if (d.irr.nsf > 0) addpk(crho.sfpks, rho.nsfpk, ind ? "indirr" : "irr");
}

// The charts that print: the original, the adjusted series and the
// modified irregular.
void sdchrt(const spcdst& d) {
  const spcone &ori = d.ori, &sa = d.sa, &irr = d.irr;
  const bool ind = d.ind;
  const i32 nper = d.nper;
  const char* pfx = spcpfx[d.itc];
  const i32 kind = d.enough ? 20 : 21;
  const char* axis = rho.spctyp == 0 ? "10*LOG(SPECTRUM)" : "10*LOG(PERIODOGRAM)";
  const char* code = rote.lacces ? " G" : "G ";
  fline span;
  span.a("Spectrum estimated from ").a(d.cbeg, d.nbeg).a(" to ").a(d.cend, d.nend).a(".");
  fline t1, t2;
  if (ori.prt) {
    if (rote.lpage) pgeject();
    t1.clear().a(code).a("0  ").a(axis).a(" of the ").a(pfx);
    t2.clear();
    if (rote.lwide) {
      t1.a(" ").a(d.uptxt.c, d.nup);
      t2.a("     ").a(span.b, span.n);
    } else {
      t1.a(d.uptxt.c, d.ncap);
      t2.a(d.uptxt.c + d.ncap, d.nup - d.ncap).a(".  ").a(span.b, span.n);
    }
    spcplt(ori.s, lntmsc.spcsam && sa.prt ? sa.s : ori.s, t1.b, t1.n, t2.b, t2.n, kind, nper,
           ori.tbl);
  }
  if (sa.prt) {
    if (rote.lpage) pgeject();
    t1.clear().a(code).a("1  ").a(axis).a(" of the ").a(pfx);
    t1.a(ind ? " Indirect Seasonally Adjusted" : " Seasonally Adjusted");
    t2.clear();
    if (rote.lwide)
      t1.a(" Data (Table E2).");
    else
      t2.a("     Data (Table E2).  ");
    if (rote.lwide) t2.a("     ");
    t2.a(span.b, span.n);
    spcplt(sa.s, lntmsc.spcsam && ori.prt ? ori.s : sa.s, t1.b, t1.n, t2.b, t2.n, kind, nper,
           sa.tbl);
  }
  if (irr.prt) {
    if (rote.lpage) pgeject();
    t1.clear().a(code).a("2  ").a(axis);
    t1.a(ind ? " of the Indirect Modified Irregular (Table E3)." : " of the Modified Irregular (Table E3).");
    t2.clear().a("     ").a(span.b, span.n);
    spcplt(irr.s, irr.s, t1.b, t1.n, t2.b, t2.n, kind, nper, irr.tbl);
  }
}

}  // namespace

void spcdrv(i32 kmode, i32 icmpst, i32 kpritd, i32 nper, bool lsa, i32 kadtyp, bool lgraf,
            bool lmodel) {
  spcdst d;
  d.kmode = kmode;
  d.icmpst = icmpst;
  d.kpritd = kpritd;
  d.nper = nper;
  d.lsa = lsa;
  d.kadtyp = kadtyp;
  d.lgraf = lgraf;
  d.lmodel = lmodel;
  d.iscr = scrwrn();
  mkfrq(nper, d.frq);
  d.g = nper == 12 ? 1 : 2;
  sddiff(d, lmodel);
  sdsegm(d);
  if (icmpst <= 3) sdorig(d);
  if (lsa && kadtyp == atsa) sdsadj(d);
  if (!d.ori.ok && !d.sa.ok && !d.irr.ok) return;
  sdpeak(d);
  sdwarn(d);
  sdnone(d);
  sdkeep(d);
  if (d.anyprt) sdchrt(d);
}

}  // namespace tvka
