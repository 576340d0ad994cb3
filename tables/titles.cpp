/*
 * Composes and prints the text above tables: titles, subheadings, page headers, the date span and
 * lines on the filter or method used. tblhdr drives a heading: it settles who starts the page, has
 * mkshdr pick a subheading from the adjustment flags and the part number in optxin.kiter, prints
 * title, subheading and span through prshd2, and adds the detail lines. The main title is made
 * beforehand by getdes or makttl and passed in. Titles draw their period and change words from
 * mq3, so hdrwds has to fill it before they are built.
 */
#include "tables/titles.h"

#include <cstring>

#include "io/log.h"
#include "records/codes.h"
#include "records/run.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// A heading text being assembled; items of a list are separated by "," once
// an item stands before them.
struct hbuf {
  static constexpr i32 cap = 150;
  char b[cap];
  i32 n = 0;
  // mkshdr reads this count to tell a list with content from one that has only its opening words.
  i32 nitem = 0;
  // Text past cap is dropped without notice, so n stays within the 150 characters of the title
  // mkshdr copies it into.
  hbuf& a(std::string_view s) {
    for (char c : s)
      if (n < cap) b[n++] = c;
    return *this;
  }
  // An item: `first` when it is the first one, else "," and `after`.
  hbuf& item(std::string_view first, std::string_view after) {
    // After the opening "(", the items ("AO", " AO") and ("LS", " LS") give "(AO, LS": the first
    // form carries no blank, the later ones bring their own after the comma.
    if (nitem > 0) {
      a(",");
      a(after);
    } else {
      a(first);
    }
    ++nitem;
    return *this;
  }
  // Serves lists whose opening words lack a closing blank, such as "(includes", where the first
  // item needs its leading blank too.
  hbuf& item(std::string_view s) { return item(s, s); }
};

[[noreturn]] void nottl(i32 tblcode) {
  const i32 us = cstdio.unscr, ue = units.unerr;
  fline l;
  l.a("ERROR: Tavisk could not generate a table title (internal code #");
  fline c;
  // The code is written right-aligned in four columns and the blanks before it are skipped, so
  // that 17 reads "#17" in the message.
  c.i(4, tblcode);
  i32 q = 0;
  while (q < c.n && c.b[q] == ' ') ++q;
  l.a(c.b + q, c.n - q).a(").");
  writln(l.b, us, ue, true, l.n);
  writln("       Please send the input spec file that generated this error message,", us, ue,
         false);
  l.clear().a("       along with any data files used, to ").a(supeml).a(".");
  writln(l.b, us, ue, false, l.n);
  abend();
}

// The words of the period: "month", "quarter", "period" (blank for period 1).
std::string_view cper() {
  // The view points into mq3 and holds good only until hdrwds sets the word again.
  return std::string_view(mq3.cper.data(), static_cast<std::size_t>(mq3.cper.used()));
}

// Whether prior factors exist (A 3 and B 1 subheadings).
bool lprior() { return pradj.adjtyp >= 2 || pradj.nprior >= 1; }

// The irregular regression's factors are applied.
bool lxreg() { return hiddn.ixreg > 0 && (lxropt.axrtd || lxropt.axrhol); }

}  // namespace

// The three views refer to mq3 itself, so use them before the next hdrwds call.
void ttlwds(std::string_view& cper, std::string_view& cchg, std::string_view& cratio) {
  cper = std::string_view(mq3.cper.data(), static_cast<std::size_t>(mq3.cper.used()));
  cchg = std::string_view(mq3.cchg.data(), static_cast<std::size_t>(mq3.cchg.used()));
  cratio = std::string_view(mq3.cratio.data(), static_cast<std::size_t>(mq3.cratio.used()));
}

// Trading-day and holiday flags of the D 11 subheading, shared with the
// D 11.G chart.
bool d11td() { return lntadj.adjtd == 1 || (hiddn.ixreg > 0 && lxropt.axrhol); }
// adjxhl gates the whole result: when it is not set, none of the three holiday sources counts.
bool d11hol() {
  return lntadj.adjxhl &&
         (optxin.keaston == 2 || lntadj.adjhol == 1 || (hiddn.ixreg > 0 && lxropt.axrhol));
}

void makttl(std::string_view des, i32 tblcode, ftext<150>& title, i32& tlen, bool lcap,
            bool lalt, bool lacc) {
  std::string_view p, c, r;
  ttlwds(p, c, r);
  int n = 0;
  // A failure ends the run in nottl, which does not return, so callers need no test of their own.
  if (!tblttd(tblcode, des, lcap, lalt, lacc, prdwds{p, c, r}, frccmn.kfrc >= 1, title, n))
    nottl(tblcode);
  tlen = n;
}

void getdes(i32 tblcode, ftext<150>& title, i32& tlen, bool lcap, bool lacc) {
  // The alternative form is switched off here; the forecast block calls makttl directly to switch
  // it on.
  makttl(tbldes(tblcode), tblcode, title, tlen, lcap, false, lacc);
}

namespace {

// The length-of-period word of prior adjustment type t.
std::string_view lomword(i32 t) {
  // Each word ends in a blank so that the caller can append directly: type 2 gives "Length of
  // month adjustments." Other types give nothing.
  if (t == 2) return "Length of month ";
  if (t == 3) return "Length of quarter ";
  if (t == 4) return "Leap year ";
  return "";
}

// The trading-day item of D 11 and of its combined factors.
void tditem(hbuf& b) {
  // "combined" appears only when prior and estimated trading day are both in force; with neither,
  // no item is added and the list may stay empty.
  if (d11td())
    b.item(optxin.kpritd > 0 ? " combined trading day" : " trading day");
  else if (optxin.kpritd > 0)
    b.item(" prior trading day");
}

// The subheadings of the A tables.
void shdra(hbuf& h, bool& fixed, bool& list, i32 itbl, i32 ivar) {
  // A branch sets fixed for a complete sentence or list for a text that needs at least one item.
  // If neither is set, mkshdr discards whatever h holds.
  const i32 adjtyp = pradj.adjtyp;
  if (itbl == 2 && adjtyp > 1) {
    h.a("     ").a(lomword(adjtyp));
    if (cpktd.tdlpy) h.a("(from trading day regression) ");
    if (pradj.nprior > 0) h.a(" and prior ");
    h.a("adjustments.");
    fixed = true;
  } else if (itbl == 6 && adjtyp < 0) {
    // Here the sign of the type is turned before the lookup, so -3 finds the words of type 3,
    // "Length of quarter ".
    h.a("     ").a(lomword(-adjtyp)).a("prior adjustments included from Table A2.");
    fixed = true;
  } else if (itbl == 3 && ivar == 1) {
    list = true;
    h.a("     (");
    if (lprior()) h.item("Prior");
    // The capital is for a list that starts here; after "Prior" the result reads "Prior, irregular
    // regression".
    if (lxreg()) h.item("Irregular regression", " irregular regression");
    if (optxin.keaston == 2) h.item(" Lunet Easter");
    h.a(" adjustments applied to A1)");
  } else if (itbl == 3 && ivar == 2) {
    h.a("       (Permanent prior adjustments applied to A1)");
    fixed = true;
  } else if (itbl == 18) {
    h.a("      (regARIMA ");
    if (lntadj.adjtd == 1 && lntadj.adjhol == 1)
      h.a("trading day and holiday");
    else if (lntadj.adjtd == 1)
      h.a("trading day");
    else
      h.a("holiday");
    h.a(" factors applied to A1)");
    fixed = true;
  } else if (itbl == 16) {
    list = true;
    h.a("      (includes");
    if (optxin.keaston == 2) h.item(" Lunet Easter");
    if (lntadj.adjhol > 0) h.item(" regARIMA");
    if (hiddn.ixreg > 2 && lxropt.axrhol) h.item(" irregular regression");
    h.a(" holiday)");
  } else if (itbl == 5) {
    list = true;
    h.a("     (includes");
    const bool q = optxin.nper != 12;
    // The order decides: a regressor in the model is named before any preadjustment, and only the
    // first match is used. Every item brings its own closing bracket, so exactly one may be added;
    // with no match the subheading is dropped.
    if (numotl.nlpy >= 1)
      h.item(" leap year regressor)");
    else if (numotl.nlom >= 1)
      h.item(q ? " length of quarter regressor)" : " length of month regressor)");
    else if (cpktd.tdlpy)
      h.item(" leap year preadjustment)");
    else if (adjtyp == 2)
      h.item(" length of month preadjustment)");
    else if (adjtyp == 3)
      h.item(" length of quarter preadjustment)");
    else if (adjtyp == 4)
      h.item(" leap year preadjustment)");
  } else if (itbl == 8 && ivar == 1) {
    // An outlier type counts when either its adjustment flag or its final flag is set.
    const bool lao = lntadj.adjao == 1 || lntadj.finao;
    const bool lls = lntadj.adjls == 1 || lntadj.finls;
    const bool ltc = lntadj.adjtc == 1 || lntadj.fintc;
    if (lao || lls || ltc) {
      list = true;
      h.a("     (");
      if (lao) h.item("AO", " AO");
      if (lls) {
        // The comparison treats nls as including the ramps. With nls 3 and nramp 3 only "ramp" is
        // named; with nls 4 both are.
        if (numotl.nls > numotl.nramp) h.item("LS", " LS");
        if (numotl.nramp > 0) h.item("ramp", " ramp");
      }
      if (ltc) h.item("TC", " TC");
      h.a(" outliers included)");
    }
  }
}

// The subheadings of the B and C tables (part 2 or 3).
void shdrbc(hbuf& h, bool& fixed, bool& list, i32 part, i32 itbl, i32 ivar) {
  if (part == 2 && itbl == 1) {
    const bool lreg = lntadj.adjtd == 1 || lntadj.adjhol == 1 || lntadj.adjao == 1 ||
                      lntadj.adjls == 1 || lntadj.adjtc == 1 || lntadj.adjusr == 1 ||
                      lntadj.adjsea == 1;
    list = true;
    h.a("     (adjusted for");
    if (lprior()) h.item(" prior");
    if (lreg) h.item(" regARIMA");
    if (lxreg()) h.item(" irregular regression");
    if (optxin.keaston == 2) h.item(" Lunet Easter");
    if (optxin.kpritd > 0) h.item(" prior trading day");
    h.a(" factors)");
  } else if (itbl == 15 && (optxin.keaston == 1 || hiddn.ixreg == 2)) {
    h.a("  First pass - Estimating ");
    if (optxin.keaston == 1 && hiddn.ixreg == 2)
      h.a("irregular regression and Lunet Easter effects");
    else if (hiddn.ixreg == 2)
      h.a("irregular regression effects");
    else
      h.a("Lunet Easter effects");
    fixed = true;
  } else if (itbl == 22) {
    h.a(ivar == 1 ? "      (trading day and holiday)"
                  : "      (prior and irregular regression trading dayand holiday)");
    fixed = true;
  }
}

// The subheadings of the D tables.
void shdrd(hbuf& h, bool& list, i32 itbl, i32 ivar) {
  if (itbl == 11) {
    const bool ltd = d11td(), lhol = d11hol();
    // The subheading depends on the adjustment type as well as on the effects present; for other
    // values of kadtyp none is made.
    if ((optxin.kadtyp == atsa || optxin.kadtyp == attrnd) &&
        (ltd || lhol || lntadj.finao || lntadj.finls || lntadj.fintc || lntadj.finusr)) {
      list = true;
      h.a(ivar <= 1 ? "      (also adjusted for" : "        (also adjusted for");
      tditem(h);
      if (lhol) h.item(" holiday");
      if (lntadj.finao || lntadj.finls || lntadj.fintc) {
        // Remembers the count so that the code can tell whether a kind was named. If so, "outlier"
        // closes the list, as in " LS, AO outlier"; if not, for example with finls set but nls and
        // nramp both 0, it becomes an item itself.
        const i32 before = h.nitem;
        if (lntadj.finls && numotl.nls > numotl.nramp) h.item(" LS");
        if (lntadj.finls && numotl.nramp > 0) h.item(" ramp");
        if (lntadj.fintc) h.item(" TC");
        if (lntadj.finao) h.item(" AO");
        if (h.nitem > before)
          h.a(" outlier");
        else
          h.item(" outlier");
      }
      if (lntadj.finusr) h.item(" user-defined effects");
      h.a(")");
    }
  } else if (itbl == 16 || itbl == 18) {
    const bool ltd = d11td(), lhol = d11hol();
    if (ltd || lhol) {
      list = true;
      // The comma after "seasonal" is part of the fixed text because the first item adds none:
      // "(includes seasonal, trading day, holiday factors)".
      h.a(itbl == 16 ? "      (includes seasonal," : "      (includes");
      tditem(h);
      if (lhol) h.item(" holiday");
      h.a(" factors)");
    }
  } else if (itbl == 12) {
    // Once finls is set the level shifts are no longer listed here.
    if (lntadj.adjls == 1 && !lntadj.finls) {
      list = true;
      h.a("      (");
      if (numotl.nls > numotl.nramp) h.item("LS", " LS");
      if (numotl.nramp > 0) h.item(" ramp");
      h.a(" outliers included)");
    }
  }
}

// The subheadings of the E tables: whether a fixed text was chosen.
bool shdre(hbuf& h, i32 itbl, i32 ivar) {
  // The variant matters only for table 6, and then only with kfrc at 1 or more. Returning false
  // leaves h empty, and no subheading prints.
  if (itbl == 1)
    h.a("       (A1 adjusted by C20 whenever C17 = 0)");
  else if (itbl == 2)
    h.a("     (D11 with D12 trend substituted whenever C17 = 0)");
  else if (itbl == 3)
    h.a(optxin.kmode == mdadd ? "     (D13 with 0.0 substituted whenever C17 = 0)"
                              : "     (D13 with 1.0 substituted whenever C17 = 0)");
  else if (itbl == 11)
    h.a("      (E2 with D12+(A1-E1) value substituted whenever C17 = 0)");
  else if (itbl == 6 && ivar >= 2 && frccmn.kfrc >= 1)
    h.a("       with forced yearly totals");
  else
    return false;
  return true;
}

}  // namespace

void mkshdr(ftext<150>& ttl2, i32& len2, i32 itbl, i32 ivar, bool& lhas) {
  const i32 part = optxin.kiter;
  hbuf h;
  bool fixed = false;  // a fixed text was chosen (no item list)
  bool list = false;   // the subheading is an item list: it needs an item
  if (part == 1)
    shdra(h, fixed, list, itbl, ivar);
  else if (part == 2 || part == 3)
    shdrbc(h, fixed, list, part, itbl, ivar);
  else if (part == 4)
    shdrd(h, list, itbl, ivar);
  else if (part == 5)
    fixed = shdre(h, itbl, ivar);
  // An item list without items, such as a bare "(includes" and its closing words, is discarded
  // here. ttl2 is then blank and len2 0, so no half-finished text reaches the caller.
  lhas = fixed || (list && h.nitem > 0);
  ttl2.blank();
  len2 = 0;
  if (lhas) {
    ttl2.set(h.b, h.n);
    len2 = h.n;
  }
}

void pgeject() {
  // Without page headers the page count does not move either.
  if (!rote.lpage) return;
  i32 nt = rote.ntitle < 0 ? 0 : (rote.ntitle > 80 ? 80 : rote.ntitle);
  pghead(units.unout, rote.srstit.data(), nt);
  rote.npage += 1;
}

void prshd2(const ftext<150>& title, i32 tlen, const ftext<150>& ttl2, i32 len2,
            const idate& begdate, i32 nper, i32 nobs, bool lpghdr) {
  if (lpghdr) pgeject();
  const i32 sp = nper < 1 ? 1 : nper;
  idate enddt;
  // The span includes its first period, hence nobs - 1: 24 months from January 1990 end in
  // December 1991. With no observations the result is not printed.
  addate(begdate, sp, nobs - 1, enddt);
  char d1[16], d2[16];
  i32 n1 = 0, n2 = 0;
  wrtdat(begdate, sp, d1, 16, n1);
  wrtdat(enddt, sp, d2, 16, n2);
  fline l;
  // The subheading sits inside this test, so an empty title suppresses it as well.
  if (tlen > 0) {
    out("", 0);
    l.x(1).a(title.c, tlen > 150 ? 150 : tlen);
    out(l.b, l.n);
    if (len2 > 0) {
      l.clear().x(1).a(ttl2.c, len2 > 150 ? 150 : len2);
      out(l.b, l.n);
    }
  }
  if (nobs >= 1) {
    // The padding shrinks as the dates grow, so the second date ends in column 28: two dates of 8
    // characters leave 17 - 16 = 1 blank.
    l.clear().a("  From ").x(17 - n1 - n2).a(d1, n1).a(" to ").a(d2, n2);
    out(l.b, l.n);
    l.clear().a("  Observations     ").i(6, nobs);
    out(l.b, l.n);
  }
}

void prtshd(const ftext<150>& title, i32 tlen, const idate& begdate, i32 nper, i32 nobs,
            bool lpghdr) {
  ftext<150> none;
  none.blank();
  prshd2(title, tlen, none, 0, begdate, nper, nobs, lpghdr);
}

void fpline(i32 itbl, i32 ixreg) {
  // Part 0 table 1 counts as an Easter pass whatever keaston is. When neither this nor ixreg 2
  // holds, nothing is printed.
  const bool hol = optxin.keaston == 1 || (optxin.kiter == 0 && itbl == 1);
  if (ixreg == 2) {
    out(hol ? "  First pass - Estimating irregular regression and Lunet Easter effects"
            : "  First pass - Estimating irregular regression effects");
  } else if (hol) {
    out("  First pass - Estimating Lunet Easter effects");
  }
}

void tblhdr(i32 itbl, i32 ivar, i32 ixreg, i32 nobs, const idate& begdate, i32 nper,
            fvec<const double> dvec, const ftext<150>& title, i32 tlen) {
  const i32 part = optxin.kiter;
  bool lpghdr = true;
  // the prior-factor tables of one kind head their page with the factors'
  // own title
  if (part == 1 && itbl == 2 && ivar >= 2 && rote.lpage) {
    if (!rote.lcmpct && (ivar == 2 || ivar == 3)) {
      const ftext<64>& t = ivar == 2 ? priusr.tmpttl : priusr.prmttl;
      i32 nt = rote.ntitle < 0 ? 0 : (rote.ntitle > 80 ? 80 : rote.ntitle);
      pghead(units.unout, rote.srstit.data(), nt, t.c, t.used());
    }
    // The page is counted here because lpghdr, once false, keeps prshd2 from calling pgeject;
    // doing both would count it twice.
    rote.npage += 1;
    lpghdr = false;
  }
  ftext<150> ttl2;
  i32 len2 = 0;
  bool lhas = false;
  mkshdr(ttl2, len2, itbl, ivar, lhas);
  prshd2(title, tlen, ttl2, lhas ? len2 : 0, begdate, nper, nobs, lpghdr);
  // This table gets no first-pass line and no details; fcblk makes the same exception for its
  // forecasts.
  if (part == 1 && itbl == 1) return;
  fpline(itbl, ixreg);

  fline l;
  const bool bcd = part >= 2 && part <= 4;
  if ((part == 1 && itbl == 4) || (part == 3 && (itbl == 16 || itbl == 18))) {
    // Weights print only when all seven are supplied and the first is not the -999.0 marker.
    if (dvec.size() >= 7 && !dpeq(dvec(1), -999.0)) {
      const char* days = "   Mon     Tue     Wed    Thur     Fri     Sat     Sun";
      // pad is two less than the length of the label, so that the first 8-column number ends under
      // "Mon". For the prior weights the label has 21 characters and "Mon" ends at 21 + 6 = 27, as
      // does 19 + 8.
      i32 pad = 0;
      if (part == 1) {
        l.a("  Prior daily weights").a(days);
        pad = 19;
      } else if (itbl == 16) {
        l.a("  Daily weights").a(days);
        pad = 13;
      } else {
        l.a("  Combined daily weights").a(days);
        pad = 22;
      }
      out(l.b, l.n);
      l.clear().x(pad);
      for (i32 k = 1; k <= 7; ++k) l.f(8, 3, dvec(k));
      out(l.b, l.n);
    }
  } else if (bcd && itbl == 2) {
    l.a("  Trend filter   Centered ").i(3, nper).a("-term moving average");
    out(l.b, l.n);
  } else if (bcd && (itbl == 7 || itbl == 12)) {
    l.a("  Trend filter   ").i(3, optxin.nhend).a("-term Henderson moving average");
    out(l.b, l.n);
    l.clear().a("  I/C ratio      ").f(6, 2, optxdp.rtic);
    out(l.b, l.n);
  } else if ((bcd && itbl == 5) || ((part == 2 || part == 3) && itbl == 10) ||
             (part == 4 && itbl == 10 && ivar == 1)) {
    bool diff = false;
    // Periods from the second on are compared with the general choice ksfilt. A period still at
    // notset does not count as different, and one real difference is enough to replace the
    // filter's name by the general wording.
    for (i32 p = 2; p <= optxin.nper && p <= 12; ++p) {
      const i32 k = optxin.ksfper(p);
      if (k != notset && k != optxin.ksfilt) diff = true;
    }
    if (diff) {
      const std::string_view p = cper();
      l.a("  Seasonal filter    Different moving averages used for each ");
      l.a(p.data(), static_cast<i32>(p.size()));
    } else {
      static const char* const avgs[7] = {"Default ", "3 x 3   ", "3 x 5   ", "3 x 9   ",
                                          "3 x 15  ", "Stable  ", "3 x 1   "};
      const i32 k = optxin.ksfcur;
      // Codes count from 1 and the array from 0, so code 3 selects entry 2, "3 x 5". The test
      // precedes the lookup because any other code would index outside the seven names.
      if (k < 1 || k > 7) oob(k, 1, 7);
      l.a("  Seasonal filter    ").a(avgs[k - 1], 8).a(" moving average");
    }
    out(l.b, l.n);
    // Shrinkage is reported for part 4 only, and values of kshrnk other than 1 and 2 print
    // nothing.
    if (part == 4 && optxin.kshrnk == 1) out("  Global shrinkage technique applied to seasonal.");
    if (part == 4 && optxin.kshrnk == 2) out("  Local shrinkage technique applied to seasonal.");
  } else if (part == 2 && itbl == 1) {
    if (fctcmn.nbcst >= 1) {
      l.a("  Includes ").i(2, fctcmn.nbcst).a(" backcasts.");
      out(l.b, l.n);
    }
  } else if ((part == 2 || part == 3) && itbl == 14) {
    l.a("  Irregular component regression sigma limit   ").f(5, 2, cxropt.sigxrg);
    out(l.b, l.n);
  } else if ((part == 2 || part == 3) && itbl == 17) {
    l.a("  Lower sigma limit   ").f(5, 2, optxdp.siglo);
    out(l.b, l.n);
    l.clear().a("  Upper sigma limit   ").f(5, 2, optxdp.sighi);
    out(l.b, l.n);
  } else if (part == 5 && itbl >= 1 && itbl <= 3) {
    // The combined case is tested first; otherwise the AO line alone would print when both kinds
    // were removed.
    if (lntadj.adjao == 1 && lntadj.adjtc == 1)
      out("  AO & TC outliers removed");
    else if (lntadj.adjao == 1)
      out("  AO outliers removed");
    else if (lntadj.adjtc == 1)
      out("  TC outliers removed");
  } else if (part == 4 && itbl == 11 && ivar == 2) {
    // Other values of kfrc add no line here.
    if (frccmn.kfrc == 1) {
      out("  Denton method used.");
    } else if (frccmn.kfrc == 2) {
      l.a("  Regression method used, with lambda = ").f(9, 7, frccmn.flamda);
      l.a(", rho = ").f(9, 7, frccmn.frho).a(".");
      out(l.b, l.n);
    }
  } else if (part == 7) {
    out(lntmsc.revflg ? "  Type of revision: Percent" : "  Type of revision: Difference");
    if (itbl == 1 || itbl == 9) {
      const bool lfrc = frccmn.kfrc >= 1;
      const bool ind = itbl == 9;
      // "seasonally" is split between head and tail so that the rounded and indirect forms can
      // share an ending: "  Rounded s" plus "easonally adjusted series". If the series is neither
      // rounded nor forced, head stays null and no line prints.
      const char* tail = nullptr;
      const char* head = nullptr;
      if (frccmn.lrnd && !lfrc) {
        head = ind ? "  Rounded indirect s" : "  Rounded s";
        tail = "easonally adjusted series used in this analysis.";
      } else if (frccmn.lrnd && lfrc) {
        head = ind ? "  Rounded indirect s" : "  Rounded s";
        tail = "easonally adjusted series with revised yearly totals used in this analysis.";
      } else if (lfrc) {
        head = ind ? "  Indirect s" : "  s";
        tail = "easonally adjusted series with revised yearly totals used in this analysis.";
      }
      if (head != nullptr) {
        l.a(head).a(tail);
        out(l.b, l.n);
      }
    }
  } else if (part == 6 && itbl == 1) {
    // Capped at 6, and an even length gets a second average of 2 terms: an mcd of 9 prints "6 x
    // 2", one of 5 prints "5 x 1".
    const i32 m = optxin.mcd > 6 ? 6 : optxin.mcd;
    l.a("  MCD filter         ").i(1, m).a(" x ").i(1, m % 2 != 0 ? 1 : 2).a(" moving average");
    out(l.b, l.n);
  }
}

void hdrwds() {
  const i32 np = optxin.nper;
  // Monthly and quarterly series get words of their own. Other periods share "period", have no
  // frequency or MCD word, and a yearly series has no period word either.
  mq3.cper.set(np == 12 ? "month" : (np == 4 ? "quarter" : (np == 1 ? "" : "period")));
  mq3.cfreq.set(np == 12 ? "monthly" : (np == 4 ? "quarterly" : ""));
  mq3.cmcd.set(np == 12 ? "mcd" : (np == 4 ? "qcd" : ""));
  // One flag chooses both words, so changes and ratios are described alike: a quarterly series in
  // additive mode reads "differences" in both places.
  const bool ldiff = optxin.kmode == mdadd || lntmsc.psuadd || armalm.fcntyp == 0;
  mq3.cchg.set(ldiff ? "differences" : "percent change");
  mq3.cratio.set(ldiff ? "differences" : "ratios");
}

}  // namespace tvka
