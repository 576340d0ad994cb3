/*
 * Reads the options of one seasonal adjustment spec and stores them in shared option records.
 * getlnt loops over the arguments that gtarg recognises and sends them to the cases of its switch:
 * plain values are read and checked in place, while lists and options with several effects go
 * through the rd helpers. The dictionaries turn spelled choices into stored codes, so the order of
 * their words is part of the contract. A refused value clears a local flag without leaving the
 * loop, and the caller's flag is cleared from it at the end. An option that is absent from the
 * spec keeps the value it had.
 */
#include "spec/argdoc.h"
#include "spec/getlnt.h"

#include <cstdio>

#include "io/inpter.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "spec/argrd.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/errors.h"

namespace tvka {

namespace {

// The arguments of the lnt spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define LNTARGS(X) \
  X(AMODE, mode, akchc, ch(dmode), "mult (add when the function is none, auto or power 1)", \
    "the adjustment mode: multiplicative, additive, log-additive, pseudo-additive") \
  X(ASIGLM, sigmalim, akreals, "two values above 0, lower first; either may be empty", "1.5 2.5", \
    "the sigma limits of the extreme-value weights") \
  X(ASFMA, seasonalma, akchcs, ch(dsfilt, "(one for all periods, or one per period)"), "msr (chosen by the moving seasonality ratio)", \
    "the seasonal moving averages") \
  X(ATRMA, trendma, akint, "a positive odd number", "chosen by the program", \
    "the length of the Henderson trend filter") \
  X(ATITLE, title, aktexts, "at most 10 titles of 80 characters", "", "the titles of the printout") \
  X(AXTRM, extremeadj, akchc, ch(dxtrm), "std", "the method of extreme-value weighting") \
  X(ATYPE, type, akchc, ch(dadtyp), "sa", \
    "the kind of run: a seasonal adjustment, a summary, or a trend only") \
  X(AAPFC, appendfcst, akchc, ch(yesnot), "no", \
    "append the forecasts to the printed and saved tables") \
  X(ATRIC, trendic, akreal, "above 0", "from the trend length", \
    "the I/C ratio of the end weights of the trend filter") \
  X(ACSIG, calendarsigma, akchc, ch(dcsig), "none", \
    "standard deviations of the irregular by calendar month (select: sigmavec)") \
  X(ASIGVC, sigmavec, akchcs, ch(dpernm), "", \
    "the periods whose irregular has its own standard deviation") \
  X(AEAST, lnteaster, akchc, ch(yesnot), "no", \
    "estimate the Easter effect from the irregular component") \
  X(ATAPER, taper, akreal, "0 to 1", "0.0", \
    "the taper of the split cosine bell applied before the spectrum") \
  X(AKPHOL, keepholiday, akchc, ch(yesnot), "no", \
    "keep the holiday effects in the seasonally adjusted series") \
  X(AFINAL, final, akchcs, ch(dfinal), "", \
    "effects also removed from the final seasonally adjusted series") \
  X(ASFSHT, sfshort, akchc, ch(yesnot), "no", \
    "a series shorter than 5 years keeps the given seasonal filter") \
  X(APRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(ASAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(ASVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(APRT1P, print1stpass, akchc, ch(yesnot), "no", \
    "print the tables of the first pass (irregular regression, Easter)") \
  X(ASPAX, spectrumaxis, akchc, ch(dspax), "different", "the spectral plots share one axis") \
  X(AEXFC, excludefcst, akchc, ch(yesnot), "no", \
    "the iterations leave out the forecasts and backcasts") \
  X(ATRU7, true7term, akchc, ch(yesnot), "no", \
    "a 7-term trend keeps 7 terms near the ends (no: 5 terms there)") \
  X(ASHRNK, shrink, akchc, ch(dshrnk), "none", "shrinkage of the seasonal factors") \
  X(ACENSE, centerseasonal, akchc, ch(yesnot), "no", "centre the final seasonal factors") \
  X(AAPBC, appendbcst, akchc, ch(yesnot), "no", \
    "append the backcasts to the printed and saved tables")
// The enumerators and the dictionary come from the same list, so the index that gtarg returns can
// be used directly as a case label in getlnt. An argument added to LNTARGS also needs a case
// there, or the default branch drops it without a message.
enum : i32 { TVKA_DICT_ENUM(LNTARGS) };
constexpr auto lntarg = TVKA_DICT(LNTARGS);

// The fourth word has no mode code of its own. rdmode turns it into the multiplicative code plus a
// flag, which is why the check below covers the first three words.
constexpr dictab<4, 32> dmode("mult add logadd pseudoadd");
constexpr dictab<8, 64> dsfilt("lntdefault s3x3 s3x5 s3x9 s3x15 stable msr s3x1");
constexpr dictab<5, 32> dxtrm("std wmad wmadlog tau taulog");
constexpr dictab<3, 24> dadtyp("sa summary trend");
constexpr dictab<4, 32> dcsig("none signif all select");
// Positions carry meaning here: 1 to 12 are the short month names, 13 to 24 the full names, 25 to
// 28 the quarters. "may" stands in both month blocks, at 5 and 17, so that the distance of 12
// between a short and a full name holds for all months.
constexpr dictab<28, 160> dpernm(
    "jan feb mar apr may jun jul aug sep oct nov dec january february march april may june "
    "july august september october november december q1 q2 q3 q4");
// rdfinl tests these positions as plain numbers, so a change of order here must be made there too.
// Note that user comes before tc.
constexpr dictab<4, 16> dfinal("ao ls user tc");
constexpr dictab<3, 24> dspax("same different diff");
constexpr dictab<3, 24> dshrnk("none global local");

// A choice is stored as its index minus one: each dictionary lists its codes
// in the order of their enum.
static_assert(dmode.idx("mult") - 1 == mdmult && dmode.idx("add") - 1 == mdadd &&
              dmode.idx("logadd") - 1 == mdlogadd);
// rdsfma also writes the code of stable as the plain number 5. If this order changes, that line
// must change with it.
static_assert(dsfilt.idx("lntdefault") - 1 == sflntd && dsfilt.idx("s3x3") - 1 == sf3x3 &&
              dsfilt.idx("s3x5") - 1 == sf3x5 && dsfilt.idx("s3x9") - 1 == sf3x9 &&
              dsfilt.idx("s3x15") - 1 == sf3x15 && dsfilt.idx("stable") - 1 == sfstab &&
              dsfilt.idx("msr") - 1 == sfmsrc && dsfilt.idx("s3x1") - 1 == sf3x1);
static_assert(dxtrm.idx("std") - 1 == xmstd && dxtrm.idx("wmad") - 1 == xmwmad &&
              dxtrm.idx("wmadlog") - 1 == xmwmlg && dxtrm.idx("tau") - 1 == xmtau &&
              dxtrm.idx("taulog") - 1 == xmtalg);
static_assert(dadtyp.idx("sa") - 1 == atsa && dadtyp.idx("summary") - 1 == atsumm &&
              dadtyp.idx("trend") - 1 == attrnd);

// Reads the adjustment mode.
void rdmode(bool& ok) {
    bool bad = false;
    // Three outcomes have to be told apart: k above 0 is a valid choice, bad means that a word was
    // read but is not in the dictionary, and neither means that there is nothing to store. The
    // second line of the message belongs to the bad case alone.
    i32 k = rdchc(dmode, "Improper seasonal adjustment mode: valid choices for mode are", ok,
                  &bad);
    if (k == 4) {
      // Pseudo-additive runs as a multiplicative mode with psuadd set, so code that tests kmode
      // alone can't tell the two apart.
      optxin.kmode = 0;  // multiplicative
      lntmsc.psuadd = true;
    } else if (k > 0) {
      optxin.kmode = k - 1;
    } else if (bad) {
      errlin("       mult, add, logadd or pseudoadd.");
    }
}

// Reads the two sigma limits of the extreme values (empty places keep 1.5 and 2.5).
void rdsigl(const idat& vpos, bool& ok) {
    farr<double, 1, 2> v{};
    // The marker shows afterwards which places were left empty. Zero could not serve, because a
    // typed 0 has to reach the range check and be refused.
    v.fill(dnotst);
    i32 n = 0;
    bool lok = true;
    gtdpvc('(', false, 2, v.view(), n, lok, ok);
    if (!lok) return;
    // A single value is ambiguous, since it could be the lower or the upper limit, so it is
    // refused. An empty list gives n = 0 and passes through with the stored limits unchanged.
    if (n == 1) {
      inpter(PERROR, vpos, "Two sigma limits needed (or use a comma as place holder).");
      ok = false;
    } else if (n == 2) {
      // The defaults are filled in before the checks, so a typed limit is compared with the
      // default of the other place. For example, (,3.0) gives 1.5 and 3.0, but (2.6,) gives 2.6
      // and 2.5 and is refused. Equal limits are accepted.
      double lo = v(1) == dnotst ? 1.5 : v(1);
      double hi = v(2) == dnotst ? 2.5 : v(2);
      if (lo <= 0.0 || hi <= 0.0) {
        inpter(PERROR, vpos, "Sigma limits must be greater than zero.");
        ok = false;
      } else if (lo > hi) {
        inpter(PERROR, vpos, "Lower sigma limit must be less than upper sigma limit.");
        ok = false;
      } else {
        optxdp.siglo = lo;
        optxdp.sighi = hi;
      }
    }
}

// Reads the seasonal filters: one for all periods or one for each (sp the period).
void rdsfma(const gtflag_t& f, i32 sp, const idat& vpos, bool& ok) {
    farr<i32, 1, 12> ix{};
    i32 n = 0;
    bool lok = true;
    rdchl(dsfilt, 12, ix.view(), n, "Improper value(s) entered for seasonalma.", lok, ok);
    if (!lok) {
      ok = false;
      errlin("       Valid choices of seasonal filter are s3x1, s3x3, s3x5, s3x9,");
      errlin("        s3x15, stable, msr, or lntdefault.");
      return;
    }
    // A list made up of empty places alone changes nothing, so it returns before the period is
    // needed.
    bool any = false;
    for (i32 i = 1; i <= n; ++i) any = any || ix(i) > 0;
    if (!any) return;
    // The number of filters can be judged only against a known period, so the series spec must
    // have fixed it before this argument is read.
    if (!f.lper) {
      inpter(PERROR, vpos, "No seasonal period specified in series spec.");
      ok = false;
    } else if (n == 1) {
      // ksfilt holds the general choice and ksfper the choice per period. Both are written, so
      // that they agree when one filter serves all periods. The bound of 12 is the size of the
      // list and guards longer periods.
      optxin.ksfilt = ix(1) - 1;
      for (i32 i = 1; i <= sp && i <= 12; ++i) optxin.ksfper(i) = ix(1) - 1;
    } else if (n == sp) {
      // An empty first place means stable, and a later empty place repeats the first place's
      // filter, not its left neighbour. With period 4, (,s3x5,,s3x9) gives the indexes 0, 3, 0, 4
      // and the stored codes 5, 2, 5, 3.
      const i32 c1 = ix(1) > 0 ? ix(1) - 1 : 5;  // stable
      optxin.ksfilt = c1;
      optxin.ksfper(1) = c1;
      for (i32 i = 2; i <= n; ++i) optxin.ksfper(i) = ix(i) > 0 ? ix(i) - 1 : c1;
    } else {
      char l[100];
      std::snprintf(l, sizeof l,
                    "Specify either 1 or %d seasonal filters (or use a comma as a",
                    static_cast<int>(sp));
      inpter(PERROR, vpos, l);
      errlin("       place holder).");
      ok = false;
    }
}

// Reads up to 10 title lines of the adjustment.
void rdlttl(ttllines& ttlvec, i32& ntvec, bool& ok) {
    // The buffer is static and keeps its text between calls, so it is blanked before use and again
    // on the way out.
    static ftext<1000> buf;
    buf.blank();
    farr<i32, 0, 10> p{};
    i32 n = 0;
    bool lok = true;
    getttl('(', true, 10, buf, p, n, lok, ok);
    if (lok && n >= 1) {
      for (i32 i = 1; i <= n && i <= 10; ++i) {
        // p holds 1-based starts: title i runs from p(i-1) to just before p(i). With p(0) = 1 and
        // p(1) = 6, the first title has 5 characters and starts at byte 0 of the buffer. A title
        // longer than 80 characters is cut without a message.
        i32 l = p(i) - p(i - 1);
        if (l > 80) l = 80;
        if (l < 0) l = 0;
        ttlvec(i).set(buf.data() + p(i - 1) - 1, l);
      }
      ntvec = n > 10 ? 10 : n;
    }
    buf.blank();
}

// Reads the months or quarters whose irregulars get their own sigma (sp the period).
void rdsigv(const gtflag_t& f, i32 sp, const idat& vpos, bool& ok) {
    farr<i32, 1, 12> ix{};
    i32 n = 0;
    bool lok = true;
    // Unlike the list readers that take ok as well, this call reports through lok alone, so the
    // failure has to be passed on to ok by hand.
    gtdcvc('(', true, 12, dpernm, ix.view(), n, "Improper value(s) entered for sigmavec.",
           lok);
    if (!lok) {
      ok = false;
      errlin("       Valid choices for sigmavec are the name(s) of a month or");
      errlin("       quarter.");
      return;
    }
    if (n < 1) return;
    if (!f.lper) {
      inpter(PERROR, vpos, "No seasonal period specified in series spec.");
      ok = false;
      return;
    }
    for (i32 i = 1; i <= n; ++i) {
      const i32 k = ix(i);
      if (k >= 1 && k <= 24) {
        // Folds a full name onto its short form: march is word 15, and 15 - 12 = 3, the same
        // period as mar.
        const i32 m = k <= 12 ? k : k - 12;
        // A month name is refused for quarterly data, and below a quarter name for monthly data.
        // The loop goes on after such an error, so every wrong entry gets its message.
        if (sp == 4) {
          inpter(PERROR, vpos, "Entry for sigmavec not valid for quarterly data.");
          ok = false;
        } else if (k <= 12 || sp == 12) {
          cxtrm.sigvec(m) = true;
        }
      } else if (k >= 25 && k <= 28) {
        if (sp == 12) {
          inpter(PERROR, vpos, "Entry for sigmavec not valid for monthly data.");
          ok = false;
        } else if (sp == 4) {
          // Quarters are numbered from 1 again: q3 is word 27, and 27 - 24 = 3. The flags are set
          // and not cleared here, so the order of the names and repeated names make no difference.
          cxtrm.sigvec(k - 24) = true;
        }
      }
    }
}

// Reads the regression effects removed from the final adjusted series.
void rdfinl(bool& ok) {
    farr<i32, 1, 4> ix{};
    i32 n = 0;
    bool lok = true;
    gtdcvc('(', true, 4, dfinal, ix.view(), n,
           "Choices for final argument are ao, ls, tc, or user.", lok);
    if (!lok) {
      ok = false;
      return;
    }
    // Each word turns on one switch and leaves the others alone, so an effect that is not listed
    // keeps its earlier setting.
    for (i32 i = 1; i <= n; ++i) {
      if (ix(i) == 1) lntadj.finao = true;
      if (ix(i) == 2) lntadj.finls = true;
      if (ix(i) == 3) lntadj.finusr = true;
      if (ix(i) == 4) lntadj.fintc = true;
    }
}

}  // namespace

void getlnt(gtflag_t& f, ttllines& ttlvec, i32& ntvec, bool& inptok) {
  bool ok = true;
  const i32 sp = cmdl.sp;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("lnt", tfirst, tcount);
  svlslc("lnt", sfirst, scount);

  // The table is static, so it still holds the positions of an earlier lnt spec until rstpos
  // clears it. The reset must come before the first call of gtarg.
  static postab<TVKA_DICT_N(LNTARGS)> argpos;
  rstpos(argpos);
  const dict ad = lntarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    // Copied before the value is read, because the readers move on through the input and a later
    // message has to point at the start of the value.
    const idat vpos = clex.curpos;
    switch (ia) {
      case AMODE:
        rdmode(ok);
        break;
      case ASIGLM:
        rdsigl(vpos, ok);
        break;
      case ASFMA:
        rdsfma(f, sp, vpos, ok);
        break;
      case ATRMA: {
        i32 v = 0;
        if (rdint1(v, ok)) {
          // Both tests are needed: -3 is odd, so the remainder alone would let it through.
          if (v < 1 || v % 2 == 0) {
            inpter(PERROR, vpos,
                   "Length of Henderson trend filter must be a positive odd integer.");
            ok = false;
          } else {
            optxin.ntrnd = v;
          }
        }
        break;
      }
      case ATITLE:
        rdlttl(ttlvec, ntvec, ok);
        break;
      case AXTRM: {
        bool bad = false;
        i32 k = rdchc(dxtrm, "Improper Lunet outlier option: valid choices for extremeadj are",
                      ok, &bad);
        if (k > 0)
          optxin.kxtrm = k - 1;
        else if (bad)
          errlin("       std, wmad, wmadlog, tau, taulog.");
        break;
      }
      case ATYPE: {
        i32 k = rdchc(dadtyp, "The available adjustment types are sa, summary, or trend.", ok);
        if (k > 0) optxin.kadtyp = k - 1;
        break;
      }
      case AAPFC:
        rdyn(ctbllg.lapfct, "Available options for appending forecasts are yes or no.", ok);
        break;
      case AAPBC:
        rdyn(ctbllg.lapbct, "Available options for appending backcasts are yes or no.", ok);
        break;
      case ATRIC: {
        rdposd(optxdp.rtend, vpos, "Specified I/C ratio must be greater than zero.", ok);
        break;
      }
      case ACSIG: {
        i32 k = rdchc(dcsig,
                      "Available options for calendarsigma are none, signif, all or select.", ok);
        // Stored as the 1-based position without subtracting one, unlike the other choices: none
        // is 1 and select is 4.
        if (k > 0) cxtrm.kcsig = k;
        break;
      }
      case ASIGVC:
        rdsigv(f, sp, vpos, ok);
        break;
      case AEAST: {
        i32 k = rdchc(dyesno, "Available options for lnteaster are yes or no.", ok);
        if (k > 0) optxin.keastr = k == 1 ? 1 : 0;
        break;
      }
      case ATAPER: {
        double v = 0.0;
        if (rddbl1(v, ok)) {
          // Both ends of the range are allowed, so 0 and 1 are valid values.
          if (v < 0.0 || v > 1.0) {
            inpter(PERROR, vpos, "Value of taper must be between zero and 1.");
            ok = false;
          } else {
            rho.taper = v;
          }
        }
        break;
      }
      case AKPHOL: {
        i32 k = rdchc(dyesno, "Available options for keepholiday are yes or no.", ok);
        // The stored flag has the opposite sense of the argument: keepholiday=no sets adjxhl to
        // true, and yes sets it to false.
        if (k > 0) lntadj.adjxhl = k == 2;
        break;
      }
      case AFINAL:
        rdfinl(ok);
        break;
      case ASFSHT:
        rdyn(lntmsc.sfshort, "Available options for sfshort are yes or no.", ok);
        break;
      case APRINT:
        getprt(tfirst, tcount, ok);
        break;
      case ASAVE:
        getsav(tfirst, tcount, ok);
        break;
      case ASVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case APRT1P:
        rdyn(rote.lprt1p, "Available options for print1stpass are yes or no.", ok);
        break;
      case ASPAX: {
        i32 k = rdchc(dspax, "Available options for spectrumaxis are same, diff or difference.",
                      ok);
        // The words different and diff both lead to false, so they are synonyms.
        if (k > 0) lntmsc.spcsam = k == 1;
        break;
      }
      case AEXFC:
        rdyn(lntmsc.exfcst, "Available options for excludefcst are yes or no.", ok);
        break;
      case ATRU7:
        rdyn(lntmsc.tru7tm, "Available options for true7term are yes or no.", ok);
        break;
      case ASHRNK: {
        i32 k = rdchc(dshrnk, "Entry for shrink argument must be none, global or local.", ok);
        if (k > 0) optxin.kshrnk = k - 1;
        break;
      }
      case ACENSE:
        rdyn(lntmsc.censea, "Available options for centerseasonal are yes or no.", ok);
        break;
      default:
        break;
    }
  }
  // The caller's flag is lowered but not raised, so an error found in an earlier spec is not lost
  // when this one reads well. Values stored before an error stay in the records.
  if (!ok) inptok = false;
}

namespace {
constexpr argdoc lntdocs[] = TVKA_ARGDOC(LNTARGS);
}  // namespace

std::span<const argdoc> lntdoc() { return lntdocs; }

}  // namespace tvka
