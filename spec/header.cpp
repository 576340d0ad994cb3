// The run header and the settings keys of the diagnostics file.
#include "spec/header.h"

#include <cstring>

#include "io/log.h"
#include "mdlout/prtnfn.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/spec.h"
#include "tables/titles.h"
#include "util/convert.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Word tables.
const char* const modewd[5] = {"multiplicative", "additive", "logarithmic", "pseudo-add",
                               "auto-mode"};
// Indexed by optxin.kadtyp; hdrrun falls back to the first entry for other values.
const char* const runwd[3] = {"seasonal adjustment", "summary measures", "trend estimation"};
// Short names by filter code 0 to 7, used in the per-period table of hdrsfl and for the seasonalma
// key.
const char* const fabb[8] = {"def", "3x3", "3x5", "3x9", "3x15", "Stbl", "MSR", "3x1"};
// Runs parallel to fabb. Code 0 is empty because hdrsfl uses this table for codes 1 to 7 only.
const char* const fname[8] = {"", "3x3", "3x5", "3x9", "3x15", "Stable", "M.S.R.", "3x1"};
const char* const mabb[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// What must follow the short month name to complete it: Jan and uary, Sep and tember. May needs
// nothing.
const char* const mend[12] = {"uary", "ruary", "ch", "il", "", "e",
                              "y", "ust", "tember", "ober", "ember", "ember"};
const char* const qwd[4] = {"1st", "2nd", "3rd", "4th"};

// Compares the whole number and not its last digit, so the months 11 and 12 get th as they should.
const char* suffix(i32 n) { return n == 1 ? "st" : (n == 2 ? "nd" : (n == 3 ? "rd" : "th")); }

// The organisation line and the citation block of the header.
const char* const orglin = "Tavisk seasonal adjustment software";
const char* const citatn[3] = {
    "The method adjusts a series by iterated moving averages and may first",
    "model it as a regression with ARIMA errors, the model chosen",
    "automatically or given by the user."};

// The layout of one header.
struct hdlay {
  // The defaults suit the 80-column page; hdrprt replaces both values together for the wide one.
  i32 w = 80;    // page width
  i32 ind = 8;   // indent of an option line
};


void centre(const hdlay& h, const char* s, i32 n) {
  fline l;
  // The 35 characters of the organisation line get a margin of 22 on an 80-column page and 49 on a
  // 133-column one. Text wider than the page starts at the left edge.
  i32 m = (h.w - n) / 2;
  l.x(m > 0 ? m : 0).a(s, n);
  out(l);
}

// An option line and a continuation line.
void opt(const hdlay& h, const char* s) {
  fline l;
  l.x(h.ind).a(s);
  out(l);
}
// Copies by length, so the text needs no closing null.
void opt(const hdlay& h, const fline& s) {
  fline l;
  l.x(h.ind).a(s.b, s.n);
  out(l);
}
void cont(const hdlay& h, const char* s) {
  fline l;
  // One column further in than an option line, which puts the text under the first letter after
  // the dash.
  l.x(h.ind + 1).a(s);
  out(l);
}

// One end of the span: " 1st month,1990" for period 12 or 4 (the period
// word of mq3), the year for period 1, year.period otherwise; lkey: the
// settings-key form, in which other periods read as 12 and 4 do.
void prdend(fline& l, i32 y, i32 p, i32 sp, bool lkey) {
  // The year alone is enough for yearly data, also in the settings-key form.
  if (sp == 1) {
    l.i(4, y);
  } else if (sp == 12 || sp == 4 || lkey) {
    // The period takes two places, so March comes out with a leading blank.
    l.i(2, p).a(suffix(p)).a(" ").a(mq3.cper.data(), mq3.cper.used()).a(",").i0(y);
  } else {
    l.i0(y).a(".");
    // Pads to two digits, so period 3 of 1990 reads 1990.03 and not 1990.3, which could be taken
    // for period 30.
    if (p >= 0 && p < 10) l.a("0");
    l.i0(p);
  }
}

// A number in the fixed form without leading blanks.
void ftrim(fline& l, i32 d, double v) {
  char b[40];
  // The number is set right-aligned in 30 places and the leading blanks are then skipped, which
  // lets it stand inside a sentence.
  fmtf(b, 30, d, v);
  i32 k = 0;
  while (k < 30 && b[k] == ' ') ++k;
  l.a(b + k, 30 - k);
}

// The settings keys.
void key(const char* k, const char* v, i32 nv = -1) {
  // Without an open diagnostics file the keys are silently dropped, so callers need no test of
  // their own. A negative nv means that v ends with a null; otherwise nv is its length.
  if (!cstdlg.ldgnop || cstdio.nopen <= 0 || units.undgn <= 0) return;
  fline l;
  l.a(k).a(": ");
  if (nv < 0)
    l.a(v);
  else
    l.a(v, nv);
  uput(units.undgn, l);
}
void keyl(const char* k, const fline& v) { key(k, v.b, v.n); }
void keyi(const char* k, i32 v) {
  fline l;
  // Five places, right-aligned, so small numbers have extra blanks after the colon.
  l.i(5, v);
  keyl(k, l);
}
void keyf(const char* k, double v) {
  fline l;
  l.fk(12, 6, v);
  keyl(k, l);
}
void keye(const char* k, double v) {
  fline l;
  l.e(20, 10, v);
  keyl(k, l);
}

// True as soon as one of the six spectral tables is to be printed; hdradj picks its sentences on
// spectra by it.
bool spcplt() {
  for (i32 t : {tc_series_sp0, tc_lnt_sp1, tc_lnt_sp2, tc_composite_is0, tc_composite_is1, tc_composite_is2})
    if (ctbllg.prttab(t)) return true;
  return false;
}

// The subject of the irregular-regression sentences.
struct xrsubj {
  bool td = false, stk = false, hol = false;
};
xrsubj xrsub() {
  xrsubj s;
  // The test codes are those set by aictest: 1 and 3 are the flow kinds, 2 is the stock kind. A
  // regressor that is merely tested already counts.
  s.td = cxropt.ixtd >= 1 || cxropt.aictd == 1 || cxropt.aictd == 3;
  // Flow trading day wins, so at most one of td and stk is set.
  s.stk = !s.td && (cxropt.ixstk >= 1 || cxropt.aictd == 2);
  s.hol = cxropt.ixhol >= 1 || lxropt.aicxe;
  return s;
}

void hdrxrg(const hdlay& h, bool lwide) {
  const xrsubj s = xrsub();
  // Read from the top: either trading-day kind with holidays gives the joint phrase, even for
  // stock data. Plain trading day is also the answer when no flag is set.
  const char* subj = (s.td || s.stk) && s.hol ? "Trading day and holiday"
                     : s.stk                  ? "Stock trading day"
                     : s.hol && !s.td         ? "Holiday"
                                              : "Trading day";
  char dt[16];
  i32 nd = 0;
  wrtdat(cxropt.xspnb, cmdl.sp, dt, 16, nd);
  fline l;
  l.a("-").a(subj).a(" irregular regression computed starting ").a(dt, nd);
  // e1 starts with a blank so that it can be joined to the first sentence. Narrow pages put it on
  // its own line and drop that blank.
  fline e1, e2;  // the extension, and its second part on wide pages
  bool outl = false;
  // The outlier search takes precedence: a sigma limit is mentioned only when no search is made.
  if (lxropt.xrotl) {
    outl = true;
    e1.a(" with AO outliers identified using a");
    if (lxropt.xrcvdf)
      e2.a("default critical value.");
    else
    {
      e2.a("critical value of ");
      ftrim(e2, 2, cxropt.critxr);
      e2.a(".");
    }
  } else if (!dpeq(cxropt.sigxrg, dnotst)) {
    e1.a(" excluding irregular values outside ");
    ftrim(e1, 2, cxropt.sigxrg);
    e1.a("-sigma limits.");
  }
  // With neither outliers nor a sigma limit the first sentence stands alone.
  if (e1.n == 0) {
    opt(h, l);
  } else if (lwide) {
    // On a wide page e1 ends the first line, and only the critical value goes on a second one. The
    // sigma text has no second part.
    opt(h, l.a(e1.b, e1.n));
    if (outl) cont(h, e2.c_str());
  } else {
    opt(h, l);
    fline x;
    // Skips the leading blank of e1; the continuation indent takes its place.
    x.a(e1.b + 1, e1.n - 1);
    if (outl) x.a(" ").a(e2.b, e2.n);
    cont(h, x.c_str());
  }
  // who2 is the spelling used for factors applied in a first pass (state 2); in other cases who is
  // used. The closing words depend on the same state, but factors not applied are reported as such
  // first.
  auto est = [&](const char* who, const char* who2, bool applied) {
    fline m;
    m.a("-").a(hiddn.ixreg == 2 && applied ? who2 : who).a(" irregular regression estimates");
    if (!applied)
      m.a(" notapplied.");
    else if (hiddn.ixreg == 2)
      m.a(" applied as prior factors.");
    else
      m.a(" applied.");
    opt(h, m);
  };
  if (s.td) est("Trading day", "Trading day", lxropt.axrtd);
  // Stock trading day shares its applied flag with flow trading day.
  if (s.stk) est("Stock Trading day", "Stock trading day", lxropt.axrtd);
  if (s.hol) est("Holiday", "Holiday", lxropt.axrhol);
  if (cxropt.aictd >= 1 || lxropt.aicxe || lxropt.aicxu) {
    fline m;
    m.a("-Irregular regression AIC test performed for ");
    bool first = true;
    // Puts a comma before each name but the first, as in "trading day,Easter". The shared first
    // flag makes this work whichever tests are on.
    auto grp = [&](const char* g) {
      if (!first) m.a(",");
      m.a(g);
      first = false;
    };
    if (cxropt.aictd >= 1) grp(cxropt.aictd == 2 ? "stock trading day" : "trading day");
    if (lxropt.aicxe) grp("Easter");
    if (lxropt.aicxu) grp("user-defined");
    m.a(" regressors.");
    opt(h, m);
  }
}

void hdrsfl(const hdlay& h) {
  const i32 np = optxin.nper;
  const i32 g = optxin.ksfilt;
  // Compares the periods from the second on with ksfilt, which stands for the first period here
  // and in the table below.
  bool differ = false;
  for (i32 p = 2; p <= np && p <= 12; ++p)
    if (optxin.ksfper(p) != g) differ = true;
  if (differ && (np == 12 || np == 4)) {
    opt(h, "-The following moving averages were selected for the seasonal factor curves:");
    // Two lines are built side by side, periods above and filters below, with equal widths so that
    // the columns line up.
    fline a, b;
    a.x(h.ind + 1);
    b.x(h.ind + 1);
    for (i32 p = 1; p <= np; ++p) {
      if (p > 1) {
        a.x(2);
        b.x(2);
      }
      const char* w = np == 12 ? mabb[p - 1] : qwd[p - 1];
      a.aw(4, w, static_cast<i32>(std::strlen(w)));
      const i32 k = p == 1 ? g : optxin.ksfper(p);
      // A code outside 0 to 7 leaves its column empty but keeps the spacing.
      const char* f = k >= 0 && k <= 7 ? fabb[k] : "";
      b.aw(4, f, static_cast<i32>(std::strlen(f)));
    }
    out(a);
    out(b);
  } else if (g == sflntd) {
    // The two special choices are tested before the general range, as each describes a sequence of
    // filters and not a single one.
    opt(h, "-3x3 moving average used in section 1 of each iteration,");
    cont(h, "3x5 moving average in section 2 of each iteration.");
  } else if (g == sfmsrc) {
    opt(h, "-3x3 moving average used in section 1 of each iteration, ");
    cont(h, "3x5 moving average in section 2 of iterations B and C,");
    cont(h, "moving average for final seasonal factors chosen by Global MSR.");
  } else if (g >= 1 && g <= 7) {
    fline l;
    l.a("-a ").a(fname[g]).a(" moving average selected for the seasonal factor curves.");
    opt(h, l);
  }
}

void hdrfrc(const hdlay& h) {
  opt(h, "-Modify the D11. series to make the yearly totals of the seasonally");
  // These lines have a fixed indent of 14, whatever the page width.
  auto tl = [&](const char* s) {
    fline l;
    l.x(14).a(s);
    out(l);
  };
  // Target 0 and unknown codes fall to the original series, as the adjtottarget key does.
  switch (frccmn.kfrtgt) {
    case 1:
      tl("adjusted series agree with the calendar adjusted series.");
      break;
    case 2:
      tl("adjusted series agree with the permanent prior adjusted");
      tl("series.");
      break;
    case 3:
      tl("adjusted series agree with the calendar and permanent prior");
      tl("adjusted series.");
      break;
    default:
      tl("adjusted series agree with the original series.");
      break;
  }
  if (frccmn.kfrc == 1) {
    opt(h, "-Denton method used.");
  } else if (frccmn.kfrc == 2) {
    fline l;
    l.a("-Regression method used, with lambda = ");
    // Seven decimals are kept for lambda and rho, so 0.8 reads as 0.8000000.
    ftrim(l, 7, frccmn.flamda);
    l.a(", rho = ");
    ftrim(l, 7, frccmn.frho);
    l.a(".");
    opt(h, l);
  }
  const i32 f = frccmn.ifrcst;
  // A start in period 1 is the ordinary year and goes unmentioned. notset is excluded by name
  // because a comparison with 1 alone might let it through.
  if (f > 1 && f != notset) {
    fline l;
    if (optxin.nper == 12 && f <= 12) {
      // Joins the two month tables: a start of 10 gives Oct and ober.
      l.a("-First month of fiscal year set to be ").a(mabb[f - 1]).a(mend[f - 1]);
      opt(h, l);
    } else if (optxin.nper == 4 && f <= 4) {
      l.a("-First quarter of fiscal year set to be ").a(qwd[f - 1]).a(" Quarter");
      opt(h, l);
    }
  }
}

// The options of the adjustment in words.
void hdradj(const hdlay& h, bool lwide, i32 nprm) {
  if (optxin.kpritd == 1) opt(h, "-Prior trading day adjustment.");
  if (hiddn.ixreg > 0) hdrxrg(h, lwide);
  if (optxin.keaston == 1) {
    opt(h, "-Prior holiday adjustment factors estimated for:");
    if (optxin.keastr == 1) opt(h, "- Easter");
  }
  if (nprm > 0)
    opt(h, "-Permanent prior adjustment factors will be applied directly to the final "
           "seasonally adjusted series");
  // adjxhl alone is not enough: a holiday factor must also come from the regression model, the
  // irregular regression or the Easter adjustment of the method.
  if (lntadj.adjxhl &&
      (lntadj.adjhol == 1 || (hiddn.ixreg > 0 && lxropt.axrhol) || optxin.keaston == 1))
    opt(h, "-Holiday adjustment factors applied directly to the final seasonally adjusted "
           "series");
  if (hiddn.issap >= 1) opt(h, "-Sliding spans analysis performed");
  if (spcplt()) {
    // The taper is reported even in compact output, while the plain sentence is left out there.
    if (rho.taper > 0.0) {
      fline l;
      l.a("-Spectral plots generated with rho for Tukey-Hanning taper = ");
      ftrim(l, 3, rho.taper);
      opt(h, l);
    } else if (!rote.lcmpct) {
      opt(h, "-Spectral plots generated for selected series");
    }
  } else if (!rote.lcmpct) {
    opt(h, "-Spectral estimates of original series, table D11 and table E3 will be searched for ");
    cont(h, "signficant seasonal and trading day peaks");
  }
  // Mentioned only when the spectra start at another date than the model span.
  if ((rho.spcbeg(1) != cmdldt.begspn(1) || rho.spcbeg(2) != cmdldt.begspn(2)) &&
      !rote.lcmpct) {
    char dt[16];
    i32 nd = 0;
    wrtdat(rho.spcbeg, cmdl.sp, dt, 16, nd);
    fline l;
    l.a("-Spectral plots generated for series starting in ").a(dt, nd);
    opt(h, l);
  }
  // Code 0, the standard errors, is the usual case and prints no line; the lntotl key names it
  // stderr.
  switch (optxin.kxtrm) {
    case 1:
      opt(h, "-Lunet outlier detection procedure uses moving median absolute deviations");
      break;
    case 2:
      opt(h, "-Lunet outlier detection procedure uses moving median absolute deviations of the "
             "log data");
      break;
    case 3:
      opt(h, "-Lunet outlier detection procedure uses tau adjustment to moving median absolute "
             "deviations");
      break;
    case 4:
      opt(h, "-Lunet outlier detection procedure uses tau adjustment to moving median absolute "
             "deviations of the log data");
      break;
    default:
      break;
  }
  if (optxin.kshrnk == 1)
    opt(h, "-Lunet seasonal factors adjusted with global shrinkage factors.");
  else if (optxin.kshrnk == 2)
    opt(h, "-Lunet seasonal factors adjusted with local shrinkage factors.");
}

// The printed header, from the organisation line to the last option line.
void hdrprt(bool ladj, bool lmodel, bool lwide, const farr<i32, 1, 2>& begspn, i32 nprm,
            i32 ntmp, double cnstnt, const ttllines& ttlvec, i32 ntvec, const char* stamp) {
  hdlay h;
  // Width and indent change together; the option, continuation and centring helpers read both from
  // h.
  h.w = lwide ? 133 : 80;
  h.ind = lwide ? 13 : 8;
  const i32 np = optxin.nper;
  blank();
  centre(h, orglin, static_cast<i32>(std::strlen(orglin)));
  blank();
  {
    fline l;
    l.a("Tavisk");
    // The word for the frequency is used for monthly and quarterly data alone.
    if (np == 12 || np == 4) l.a(" ").a(mq3.cfreq.data(), mq3.cfreq.used());
    l.a(" ").a(hdrrun(ladj)).a(" Method,");
    centre(h, l.b, l.n);
    l.clear().a("Release Version ").a(tvkver).a(" Build ").a(tvkbld);
    centre(h, l.b, l.n);
  }
  if (!rote.lcmpct) {
    blank();
    blank();
    blank();
  }
  for (const char* s : citatn) centre(h, s, static_cast<i32>(std::strlen(s)));
  {
    fline l;
    l.a("     Series Title- ").a(rote.srstit.data(), rote.ntitle);
    out(l);
    if (rote.nsrsnm > 0) {
      // The name is cut at 64 characters.
      l.clear().a("     Series Name- ").a(rote.srsnam.data(), rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
      out(l);
    }
    // A blank stamp prints no line. The text starts at the second character, as the five blanks
    // before it already give the margin.
    if (nblank(stamp, 24) > 0) {
      l.clear().x(5).a(stamp + 1, 23);
      out(l);
    }
    // Keeps the count within 0 to 10, so a negative or too large number of title lines cannot lead
    // the loop outside that range.
    const i32 nt = ntvec < 0 ? 0 : (ntvec > 10 ? 10 : ntvec);
    for (i32 k = 1; k <= nt; ++k) {
      l.clear().x(24).a(ttlvec(k).data(), ttlvec(k).used());
      out(l);
    }
  }
  blank();
  {
    fline l;
    l.a("-Period covered- ");
    // The start comes from the caller and the end from optxin, so the two must describe the same
    // span.
    prdend(l, begspn(1), begspn(2), np, false);
    l.a(" to ");
    prdend(l, optxin.iyrend, optxin.iperend, np, false);
    opt(h, l);
  }
  if (ladj) {
    fline l;
    l.a("-Type of run - ").a(hdrmod()).a(" ").a(hdrrun(true));
    opt(h, l);
    if (!rote.lcmpct) blank();
    l.clear().a("-Sigma limits for graduating extreme values are ");
    ftrim(l, 1, optxdp.siglo);
    l.a(" and ");
    ftrim(l, 1, optxdp.sighi);
    l.a(" .");
    opt(h, l);
    // Trend estimation runs print no seasonal filter.
    if (optxin.kadtyp == atsa || optxin.kadtyp == atsumm) hdrsfl(h);
    if (optxin.ntrnd > 0) {
      l.clear().a("-Moving average for the variable trend cycle routine is a ").i(3, optxin.ntrnd);
      l.a("-term Henderson");
      opt(h, l);
    }
  }
  // prsta must be positive as well as one of the counts. The phrase in brackets then names the
  // kinds present, both kinds first.
  if (pradj.prsta > 0 && (nprm > 0 || ntmp > 0)) {
    fline l;
    l.a("-Prior ").a(np == 12 ? "monthly adjustment" : (np == 4 ? "quarterly adjustment" : "adjustment"));
    l.a(" ").a(nprm > 0 && ntmp > 0 ? "(temporary and permanent)" : (ntmp > 0 ? "(temporary)" : "(permanent)"));
    l.a(" factors.");
    opt(h, l);
  }
  // dnotst means that no constant was given, so a constant of 0 would still be printed.
  if (!dpeq(cnstnt, dnotst)) {
    ftext<40> t;
    t.blank();
    i32 pos = 1;
    // dtoc writes the shortest place needed into t and moves pos; the length is then taken from
    // the last nonblank character.
    dtoc(cnstnt, t, pos);
    fline l;
    l.a("-Constant value added to series (").a(t.data(), nblank(t)).a(")");
    opt(h, l);
  }
  // An adjustment run takes the first branch even if it also has a model, and then hdradj covers
  // the spectra.
  if (ladj) {
    hdradj(h, lwide, nprm);
  } else if (lmodel) {
    if (ctbllg.prttab(tc_series_sp0)) {
      if (rho.taper > 0.0) {
        fline l;
        l.a("-Spectral plot of the original series will be generated with rho for Tukey-Hanning "
            "taper = ");
        ftrim(l, 3, rho.taper);
        opt(h, l);
      } else {
        opt(h, "-Spectral plot of the original series generated");
      }
    } else if (!rote.lcmpct) {
      opt(h, "-Spectral estimates of original series will be searched for signficant trading day "
             "peaks");
    }
  }
  if (frccmn.kfrc > 0) hdrfrc(h);
  if (hiddn.lnoprt)
    opt(h, "-Printout suppressed.  Only user-specified tables and plots will be printed out.");
}

// The settings keys after the printed header.
void hdrkey(bool ladj, bool lmodel, const ftext<79>& srsttl, i32 nsrttl,
            const farr<i32, 1, 2>& begspn) {
  const i32 nfcst = fctcmn.nfcst;
  const i32 qtype = cmdl.qtype;
  const i32 fcntyp = armalm.fcntyp;
  const double lam = armalm.lam;
  const double fctprb = armadp.fctprb;
  const double cnstnt = adjcmn.cnstnt;
  const i32 srstyp = cmdl.srstyp;
  const i32 np = optxin.nper;
  // Prefers the title as given; without one the key shows the title tvkhdr has settled in rote.
  if (nsrttl > 0)
    key("srstit", srsttl.data(), nsrttl);
  else
    key("srstit", rote.srstit.data(), rote.ntitle);
  key("srsnam", rote.srsnam.data(), 64);
  keyi("freq", cmdl.sp);
  {
    fline l;
    // The true at the end asks for the settings-key form, so a period such as 6 is written with
    // the period word too. Yearly data still show the year alone.
    prdend(l, begspn(1), begspn(2), np, true);
    l.a(" to ");
    prdend(l, optxin.iyrend, optxin.iperend, np, true);
    keyl("span", l);
    l.clear();
    prdend(l, rho.spcbeg(1), rho.spcbeg(2), np, true);
    keyl("startspec", l);
  }
  if (srstyp == 1) key("datatype", "flow");
  if (srstyp == 2) key("datatype", "stock");
  // Written on every run, with 0 standing for no constant, so that a reader of the file need not
  // allow for a missing key.
  keye("constant", dpeq(cnstnt, dnotst) ? 0.0 : cnstnt);
  if (lmodel) {
    prtnfn(fcntyp, lam, 1);
    keyi("nfcst", nfcst);
    // The coverage probability has no meaning without forecasts.
    if (nfcst > 0) keyf("ciprob", fctprb);
    keye("mvval", missvl.mvval);
    key("iqtype", qtype == 0 ? "ljungbox" : "boxpierce");
  }
  if (!ladj) {
    key("samode", "none");
  } else {
    fline l;
    l.a(hdrmod()).a(" ").a(hdrrun(true));
    keyl("samode", l);
    l.clear().a(" ").fk(12, 6, optxdp.siglo).a(" ").fk(12, 6, optxdp.sighi);
    // directly after the colon
    if (cstdlg.ldgnop && cstdio.nopen > 0 && units.undgn > 0) {
      fline k;
      k.a("siglim:").a(l.b, l.n);
      uput(units.undgn, k);
    }
    key("adjtot", frccmn.kfrc > 0 ? "yes" : "no");
  }
  if (frccmn.kfrc > 0) {
    keyi("adjtotstart", frccmn.ifrcst);
    static const char* const tgt[4] = {"original", "caladj", "pprioradj", "both"};
    const i32 t = frccmn.kfrtgt;
    // The range test keeps an unknown code from indexing past the table.
    key("adjtottarget", t >= 0 && t <= 3 ? tgt[t] : "original");
    if (frccmn.kfrc == 1) key("adjtottype", "denton");
    if (frccmn.kfrc == 2) {
      key("adjtottype", "regression");
      keyf("adjtotlambda", frccmn.flamda);
      keyf("adjtotrho", frccmn.frho);
      key("adjtotmode", frccmn.kfrmod == 1 ? "diff" : "ratio");
      key("adjtotfct", frccmn.lusefc ? "yes" : "no");
    }
  }
  if (ladj) {
    // Tested before the loop, since notset is a mark and not a filter code.
    if (optxin.ksfilt == notset) {
      key("seasonalma", "None");
    } else {
      fline l;
      // For other periods the loop is skipped and the key is written with an empty value.
      if (np == 12 || np == 4)
        for (i32 p = 1; p <= np; ++p) {
          if (p > 1) l.x(2);
          const i32 k = p == 1 ? optxin.ksfilt : optxin.ksfper(p);
          const char* f = k >= 0 && k <= 7 ? fabb[k] : "";
          l.aw(4, f, static_cast<i32>(std::strlen(f)));
        }
      keyl("seasonalma", l);
    }
    if (optxin.ntrnd > 0)
      keyi("trendma", optxin.ntrnd);
    else
      key("trendma", "default");
  }
  if (optxin.kpritd == 1) key("priortd", "yes");
  if (ladj) key("lntregress", hiddn.ixreg > 0 ? "yes" : "no");
  if (hiddn.ixreg > 0) {
    // The same precedence as in hdrxrg: outliers first, then the sigma limit, then none.
    if (lxropt.xrotl) {
      key("lntregressextreme", "autoao");
      keyf("lntirrcrtval", cxropt.critxr);
    } else if (!dpeq(cxropt.sigxrg, dnotst)) {
      key("lntregressextreme", "sigma");
      keyf("lntirrsiglim", cxropt.sigxrg);
    } else {
      key("lntregressextreme", "none");
    }
  }
  // the method's own Easter adjustment runs in a first pass
  if (optxin.keaston == 1) key("lnteaster", "yes");
  if (ladj) {
    static const char* const otl[5] = {"stderr", "mad", "madlog", "taumad", "taumadlog"};
    const i32 k = optxin.kxtrm;
    // Codes outside the table are written as the first entry, the standard errors.
    key("lntotl", k >= 0 && k <= 4 ? otl[k] : "stderr");
    static const char* const shr[3] = {"none", "global", "local"};
    const i32 s = optxin.kshrnk;
    key("shrink", s >= 0 && s <= 2 ? shr[s] : "none");
  }
  if (optxin.divpwr != notset) keyi("divpower", optxin.divpwr);
  key("spectype", rho.spctyp == 1 ? "periodogram" : "AR-spectrum");
  static const char* const ssr[4] = {"original", "outlieradjoriginal", "adjoriginal",
                                     "modoriginal"};
  key("specseries", rho.spcsrs >= 0 && rho.spcsrs <= 3 ? ssr[rho.spcsrs] : "adjoriginal");
  // Shows the order in force: 30 when none was given.
  keyi("specmaxar", rho.mxarsp == notset ? 30 : rho.mxarsp);
  keyi("peakwd", rho.pkwid);
  // A negative code means that the series is no component of a composite, and both keys are left
  // out.
  if (mq11.icmptp >= 0) {
    static const char* const ctp[4] = {"add", "sub", "mult", "div"};
    key("comptype", mq11.icmptp <= 3 ? ctp[mq11.icmptp] : "add");
    keyf("compwt", mq11.cmpwt);
  }
}

// The metadata keys of a metadata spec.
void mdtkey() {
  if (!cmtdat.lmdt) return;
  // Takes the smaller count, so a key without a value, or the reverse, is not written.
  const i32 n = cmtdat.nkey < cmtdat.nval ? cmtdat.nkey : cmtdat.nval;
  for (i32 i = 1; i <= n && i <= 20; ++i) {
    // Entry i runs from pointer i - 1 to one before pointer i, counted from 1. Pointers of 1 and 6
    // give characters 1 to 5, read at offset 0 with length 5.
    const i32 k0 = cmtdat.kyptr(i - 1), k1 = cmtdat.kyptr(i);
    const i32 v0 = cmtdat.vlptr(i - 1), v1 = cmtdat.vlptr(i);
    // Passes over an entry whose bounds leave the 2000 characters of the text, and goes on with
    // the next.
    if (k0 < 1 || k1 - 1 > 2000 || v0 < 1 || v1 - 1 > 2000) continue;
    fline l;
    l.a("metadata.").a(cmtdic.mdtkey.data() + k0 - 1, k1 - k0);
    key(l.c_str(), cmtdic.mdtval.data() + v0 - 1, v1 - v0);
  }
}

}  // namespace

const char* hdrmod() {
  // The order of the tests sets the precedence: kmode 0 to 2 picks one of the first three words,
  // pseudo-add replaces it, and an automatic choice of transformation (fcntyp 0) replaces both.
  i32 m = optxin.kmode + 1;
  if (m < 1 || m > 3) m = 1;
  if (lntmsc.psuadd) m = 4;
  if (armalm.fcntyp == 0) m = 5;
  return modewd[m - 1];
}

const char* hdrrun(bool ladj) {
  // The callers add the rest of the phrase; hdrprt puts " Method," after it.
  if (!ladj) return "regARIMA model estim";
  const i32 t = optxin.kadtyp;
  return runwd[t >= 0 && t <= 2 ? t : 0];
}

void svdttm(i32 u, const char* stamp) {
  if (u <= 0) return;
  fline l;
  // The stamp must hold at least 24 characters: the first 15 follow the date label, and 10 from
  // offset 14 follow the time label. The character at offset 14 is in both.
  l.a("date:").a(stamp, 15);
  uput(u, l);
  l.clear().a("time:").a(stamp + 14, 10);
  uput(u, l);
}

void tvkhdr(const ttlmat& tm, bool ladj, bool lmodel, const char* stamp) {
  hdrwds();
  const ftext<79>& srsttl = tm.srsttl;
  const i32 nsrttl = tm.nsrttl;
  const ttllines& ttlvec = tm.ttlvec;
  const i32 ntvec = tm.ntvec;
  const bool lwide = rote.lwide;
  const farr<i32, 1, 2>& begspn = cmdldt.begspn;
  const i32 nprm = priusr.nprm, ntmp = priusr.ntmp;

  // The series title.
  if (nsrttl > 0 && srsttl.used() > 0) {
    // The title is chosen by what is present: the given title, then the first title line, then a
    // phrase with the series name, and last the bare program name.
    rote.srstit.set(srsttl.data(), nsrttl);
  } else if (ttlvec(1).used() > 0) {
    rote.srstit.set(ttlvec(1).data(), 80);
  } else if (rote.nsrsnm > 0) {
    fline l;
    l.a("Tavisk run of ").a(rote.srsnam.data(), rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
    rote.srstit.set(l.b, l.n);
  } else {
    rote.srstit.set("Tavisk");
  }
  // Taken from the stored text, so it fits whichever of the four titles was chosen.
  rote.ntitle = rote.srstit.used();

  const bool lsav = ctbllg.savtab(tc_series_hdr);
  // svdttm tests nothing but the unit number, so the other two conditions are tested here.
  if (lsav && cstdlg.ldgnop && cstdio.nopen > 0) {
    svdttm(units.undgn, stamp);
    key("version", tvkver);
    key("build", tvkbld);
  }

  const bool lprt = ctbllg.prttab(tc_series_hdr);
  if (lprt) {
    if (rote.lacces) {
      // Opens the marked section of the accessible output; the matching call at the end, with
      // false, closes it.
      insmrk(units.unout, tc_series_hdr, true, false);
    } else if (!rote.lcmpct) {
      blank();
      // A 1 in the first column is the Fortran carriage-control sign for a new page.
      out("1");
    }
    hdrprt(ladj, lmodel, lwide, begspn, nprm, ntmp, adjcmn.cnstnt, ttlvec, ntvec, stamp);
  }

  // The notes that always follow the header.
  if (hiddn.ixreg == 2 || optxin.keaston == 1) {
    blank();
    blank();
    out("   Tables labeled \"First pass\" are from an initial seasonal adjustment used to estimate ");
    out("   irregular regression and/or Lunet Easter effects.");
  }
  if (optxin.divpwr != notset) {
    fline l;
    l.a("   All values of original series divided by 10 ** ").i(2, optxin.divpwr).a(" in this run.");
    blank();
    blank();
    out(l);
  }

  if (lsav)
    hdrkey(ladj, lmodel, srsttl, nsrttl, begspn);
  // Runs whether or not the header is saved; key still drops the lines if no diagnostics file is
  // open.
  mdtkey();

  // Comes after the notes, so they lie inside the marked section.
  if (rote.lacces && lprt) insmrk(units.unout, tc_series_hdr, false, false);
}

}  // namespace tvka
