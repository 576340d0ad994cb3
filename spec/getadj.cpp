#include "spec/argdoc.h"
#include "spec/getadj.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "spec/argrd.h"
#include "spec/datafile.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/lists.h"
#include "util/spncov.h"

namespace tvka {

namespace {

constexpr dictab<4, 24> dadjst("none lom loq lpyear");
constexpr dictab<3, 16> dadjrg("none td all");
constexpr dictab<6, 48> dfunc("log sqrt logistic none inverse auto");
constexpr dictab<3, 24> dpmode("percent ratio diff");
constexpr dictab<4, 32> dptype("temporary permanent temp perm");
constexpr dictab<3, 16> dtrim("yes span no");

// The arguments of the transform spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define ADJARGS(X) \
  X(ADATA, data, akreals, "at most 1680 values", "", \
    "the prior-adjustment factors (two series: alternate values)") \
  X(ASTART, start, akdates, "one date per factor series", "the series start", \
    "the date of the first factor") \
  X(ATITLE, title, aktext, "at most 79 characters", "User-Defined", \
    "the title of the prior-adjustment factors") \
  X(AFILE, file, akfile, "one or two file names", "", \
    "the file(s) that hold the prior-adjustment factors") \
  X(AFORMAT, format, akfmt, "one per file: a data file layout or a record format", "free", \
    "the layout of each factor file") \
  X(AADJ, adjust, akchc, ch(dadjst, "(lom and loq follow the period)"), "", \
    "prior adjustment for length of month, quarter or leap year") \
  X(AADJRG, adjustreg, akchc, ch(dadjrg), "", \
    "regression effects removed as prior factors (td: trading day; all)") \
  X(APOWER, power, akreal, "", "1.0", "the Box-Cox power of the transformation (0 = log)") \
  X(AFUNC, function, akchc, ch(dfunc), "none", "the transformation (auto: log or none by AICC)") \
  X(APRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(ASAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(AMODE, mode, akchcs, ch(dpmode, "(one per factor series)"), "percent (diff when additive, ratio for tvksave)", \
    "how the factors are given: percentages, ratios or differences") \
  X(ANAME, name, aktexts, "one name per factor series", "", \
    "the series names of the factors in their files") \
  X(ATYPE, type, akchcs, ch(dptype, "(one per factor series)"), "permanent", \
    "temporary factors are put back into the final adjusted series") \
  X(APREC, precision, akints, "0 to 5, one per factor file", "0", \
    "the implied decimals of a fixed-column factor file") \
  X(ASVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(AAICDF, aicdiff, akreal, "", "-2.0", "the AICC margin of the automatic log-or-none choice") \
  X(ATRIM, trimzero, akchc, ch(dtrim), "yes", \
    "drop zeros at the ends of a fixed-column factor file") \
  X(ATMPTR, temppriortrend, akchc, ch(yesnot), "no", \
    "remove the temporary prior factors from the trend too") \
  X(ACNST, constant, akreal, "above 0", "", \
    "a constant added to the series before it is transformed")
enum : i32 { TVKA_DICT_ENUM(ADJARGS) };
constexpr auto adjarg = TVKA_DICT(ADJARGS);
constexpr argdoc adjdocs[] = TVKA_ARGDOC(ADJARGS);

constexpr i32 mxfac = 2 * nobsmx;  // inline or one-file values of two series

// Element i of a character-vector list as a pointer and length.
template <int N, int M>
void elem(ftext<N>& buf, farr<i32, 0, M>& p, i32 i, const char*& s, i32& l) {
  s = buf.data() + p(i - 1) - 1;
  l = p(i) - p(i - 1);
}

}  // namespace

void getadj(gtflag_t& f, bool& inptok) {
  bool ok = true;
  farr2<i32, 1, 2, 1, 2> starts{};
  starts.fill(notset);
  i32 nstart = 0;
  static ftext<512> files, fmts;
  static ftext<128> names;
  files.blank();
  fmts.blank();
  names.blank();
  farr<i32, 0, 2> fpt{}, mpt{}, npt{};
  fpt(0) = mpt(0) = npt(0) = 1;
  i32 nfile = 0, nfmt = 0, nname = 0, nmode = 0, ntype = 0, nprec = 0;
  farr<i32, 1, 2> prec{};
  prec.fill(0);
  i32 ktrim = 0;
  bool ldatag = false, lfileg = false, lstartg = false;
  static farr<double, 1, mxfac> vals;
  i32 nval = 0;
  f.lsvlay(1) = false;
  f.lsvlay(2) = false;

  if (!f.srsrd) {
    inpter(PERROR, clex.lstpos, "Specify series before user-defined adjustments");
    ok = false;
  }

  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("transform", tfirst, tcount);
  svlslc("transform", sfirst, scount);

  static postab<TVKA_DICT_N(ADJARGS)> argpos;
  rstpos(argpos);
  const dict ad = adjarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case ADATA: {
        if (lfileg) {
          inpter(PERROR, vpos, "Use either data or file, not both ");
          ok = false;
        }
        i32 n = 0;
        bool lok = true;
        gtdpvc('(', true, mxfac, vals.view(), n, lok, ok);
        if (lok && n > 0) {
          nval = n;
          ldatag = true;
        }
        break;
      }
      case ASTART: {
        farr2<i32, 1, 2, 1, 2> d{};
        d.fill(notset);
        i32 n = 0;
        bool lok = true;
        gtdtvc(f.lper, cmdl.sp, '(', true, 2, d, n, lok, ok);
        if (lok && n > 0) {
          starts = d;
          nstart = n;
          lstartg = true;
        }
        break;
      }
      case ATITLE: {
        farr<i32, 0, 1> p{};
        i32 n = 0;
        bool lok = true;
        ftext<79> t;
        t.blank();
        getttl('(', true, 1, t, p, n, lok, ok);
        if (lok && n >= 1) {
          prittl.pttl = t;
          prittl.lpttl = p(1) - p(0);
        }
        break;
      }
      case AFILE: {
        if (ldatag) {
          inpter(PERROR, vpos, "Use either data or file, not both ");
          ok = false;
        }
        i32 n = 0;
        bool lok = true;
        gtnmvc('(', true, 2, files, fpt, n, lok, ok);
        if (lok && n > 0) {
          nfile = n;
          lfileg = true;
        }
        break;
      }
      case AFORMAT: {
        i32 n = 0;
        bool lok = true;
        gtnmvc('(', true, 2, fmts, mpt, n, lok, ok);
        if (lok && n > 0) nfmt = n;
        break;
      }
      case AADJ: {
        i32 k = rdchc(dadjst, "The predefined adjustments are lom, loq, or lpyear.", ok);
        if (k <= 0) break;
        if (k >= 2) {
          if (!f.lper) {
            inpter(PERROR, vpos, "No seasonal period specified in series spec.");
            ok = false;
            break;
          }
          if (cmdl.sp != 12 && cmdl.sp != 4) {
            inpter(PERROR, vpos, " Need monthly or quarterly data for adjustment");
            ok = false;
            break;
          }
          if (armain.begsrs(1) < 1776) {
            inpter(PERROR, vpos,
                   "No adjustment before 1776.  Try including the century in the start date");
            ok = false;
            break;
          }
        }
        if (k == 2 && cmdl.sp == 4) k = 3;
        else if (k == 3 && cmdl.sp == 12) k = 2;
        pradj.adjtyp = k;
        break;
      }
      case AADJRG: {
        i32 k = rdchc(dadjrg, "The predefined adjustments are none, td, or all", ok);
        if (k <= 0) break;
        if (!f.lper) {
          inpter(PERROR, vpos, "No seasonal period specified in series spec.");
          ok = false;
        } else if (cmdl.sp != 12 && cmdl.sp != 4) {
          inpter(PERROR, vpos, "Need monthly or quarterly data for adjustment");
          ok = false;
        } else {
          armalg.adjreg = k;
        }
        break;
      }
      case APOWER: {
        double v = 0.0;
        if ((clex.toktyp == INTGR || clex.toktyp == DBL) && getdbl(v, &ok)) {
          armalm.lam = v;
          armalm.fcntyp = 5;
        } else {
          inpter(PERROR, vpos, "Enter a real number for the Box-Cox Transformation.");
          ok = false;
          if (clex.toktyp != RBRACE && clex.toktyp != EOI) {
            bool skok = true;
            skparg(skok);
          }
        }
        break;
      }
      case AFUNC: {
        i32 k = rdchc(dfunc, "Choices are log, sqrt, inverse, logistic, auto, or none", ok);
        static const i32 code[6] = {1, 6, 3, 4, 6, 0};
        static const double lam[6] = {0.0, 0.5, dnotst, 1.0, -1.0, dnotst};
        if (k > 0) {
          armalm.fcntyp = code[k - 1];
          armalm.lam = lam[k - 1];
        }
        break;
      }
      case APRINT:
        getprt(tfirst, tcount, ok);
        break;
      case ASAVE:
        getsav(tfirst, tcount, ok);
        break;
      case ASVLOG:
        getsvl(sfirst, scount, ok);
        break;
      case AMODE: {
        farr<i32, 1, 2> ix{};
        i32 n = 0;
        bool lok = true;
        gtdcvc('(', true, 2, dpmode, ix.view(), n, "Choices are percent, ratio, and diff", lok);
        if (!lok) {
          ok = false;
          break;
        }
        for (i32 i = 1; i <= n; ++i) pradj.prmode(i) = ix(i) - 1;
        nmode = n;
        break;
      }
      case ANAME: {
        i32 n = 0;
        bool lok = true;
        gtnmvc('(', true, 2, names, npt, n, lok, ok);
        if (lok && n > 0) nname = n;
        break;
      }
      case ATYPE: {
        farr<i32, 1, 2> ix{};
        i32 n = 0;
        bool lok = true;
        gtdcvc('(', true, 2, dptype, ix.view(), n,
               "Choices are temporary, temp, permanent and perm.", lok);
        if (!lok) {
          ok = false;
          break;
        }
        for (i32 i = 1; i <= n; ++i) pradj.prtype(i) = (ix(i) == 1 || ix(i) == 3) ? 1 : 2;
        if (n > 0) {
          pradj.nprior = n;
          ntype = n;
        }
        break;
      }
      case APREC: {
        farr<i32, 1, 2> v{};
        v.fill(notset);
        i32 n = 0;
        bool lok = true;
        getivc('(', true, 2, v.view(), n, lok, ok);
        if (!lok) {
          inpter(PERROR, vpos, "Invalid number of input decimals");
          ok = false;
          break;
        }
        bool good = true;
        for (i32 i = 1; i <= n; ++i) {
          if (v(i) < 0 || v(i) > 5) {
            inpter(PERROR, vpos, "Number of input decimals must be between 0 and 5, inclusive");
            ok = false;
            good = false;
          }
        }
        if (good) {
          for (i32 i = 1; i <= n; ++i) prec(i) = v(i);
          nprec = n;
        }
        break;
      }
      case AAICDF: {
        double v = 0.0;
        if (rddbl1(v, ok)) aictst.aicdtr = v;
        break;
      }
      case ATRIM: {
        i32 k = rdchc(dtrim, "Available options for trimzero are yes, span or no.", ok);
        if (k > 0) ktrim = k - 1;
        break;
      }
      case ATMPTR: {
        i32 k = rdchc(dyesno, "Available options for temppriortrend are yes or no.", ok);
        if (k > 0) pradj.tmptrd = k == 1;
        break;
      }
      case ACNST: {
        rdposd(adjcmn.cnstnt, vpos, "Constant argument cannot be less than or equal to zero.", ok);
        break;
      }
      default:
        break;
    }
  }
  (void)nprec;

  // Types.
  if (ntype == 0 && (ldatag || lfileg)) {
    if (nfile >= 2 || nname >= 2) {
      errlin("ERROR: If more than one prior adjustment factor is read in, a type must");
      errlin("       be specified for each.");
      ok = false;
    } else {
      pradj.prtype(1) = 2;
      pradj.nprior = 1;
    }
  }
  // Names.
  if (nname > 0 && nname < pradj.nprior) {
    errlin("ERROR: If a series name is specified, there should be a name for each ");
    errlin("       prior adjustment series specifed.");
    ok = false;
  }

  bool ltmprd = false, lprmrd = false;
  const i32 sp = cmdl.sp;
  if (ok && (ldatag || lfileg) && pradj.nprior >= 1) {
    const i32 np = pradj.nprior > 2 ? 2 : pradj.nprior;
    // Title of series i: its name, or TempAdj / PermAdj.
    auto sttl = [&](i32 i, const char*& s, i32& l) {
      if (i <= nname) {
        elem(names, npt, i, s, l);
      } else if (pradj.prtype(i) == 1) {
        s = "TempAdj";
        l = 7;
      } else {
        s = "PermAdj";
        l = 7;
      }
    };
    auto store = [&](i32 i, fvec<const double> x, i32 nx, i32 s0, i32 step, const idat& bg) {
      const char* t = nullptr;
      i32 tl = 0;
      sttl(i, t, tl);
      if (pradj.prtype(i) == 1)
        setadj(x, nx, s0, step, t, tl, bg, true,
               {upradj.tmpfac.view(), priusr.ntmp, tview(priusr.tmpttl), priusr.ltmttl,
                priusr.bgtmp, ltmprd});
      else
        setadj(x, nx, s0, step, t, tl, bg, true,
               {upradj.prmfac.view(), priusr.nprm, tview(priusr.prmttl), priusr.lprttl,
                priusr.bgprm, lprmrd});
    };
    auto stdate = [&](i32 i, idat& d) {
      const i32 k = (i <= nstart) ? i : 1;
      if (lstartg && starts(1, k) != notset) {
        d(1) = starts(1, k);
        d(2) = starts(2, k);
      } else {
        d(1) = armain.begsrs(1);
        d(2) = armain.begsrs(2);
      }
    };
    fvec<const double> cv(vals.data(), 1, mxfac);
    if (lfileg) {
      const i32 nread = (nfile == 1 && np == 2) ? 1 : np;
      for (i32 r = 1; r <= nread; ++r) {
        const i32 fi = r <= nfile ? r : 1;
        const char* fs = nullptr;
        i32 fl = 0;
        elem(files, fpt, fi, fs, fl);
        bool lfmt = nfmt > 0;
        const char* ms = "";
        i32 ml = 0;
        if (lfmt) elem(fmts, mpt, (r <= nfmt ? r : 1), ms, ml);
        if (lfmt && dflcod(ms, ml) == dfl_tvksave) f.lsvlay(r) = true;
        if (nread == 1 && np == 2 && lfmt && dflcod(ms, ml) == dfl_tvksave) f.lsvlay(2) = false;
        ftext<64> nm;
        nm.blank();
        i32 nnm = 0;
        bool lname = nname >= r;
        if (lname) {
          const char* s = nullptr;
          i32 l = 0;
          elem(names, npt, r, s, l);
          nm.set(s, l);
          nnm = l > 64 ? 64 : l;
        }
        ftext<79> ttl;
        ttl.blank();
        i32 nttl = 0;
        idat bg;
        stdate(r, bg);
        const i32 mx = (nread == 1 && np == 2) ? mxfac : nobsmx;
        for (i32 k = 1; k <= mx; ++k) vals(k) = dnotst;
        dfreq rq;
        rq.mxobs = mx;
        rq.file = fs;
        rq.nfil = fl;
        rq.lfmt = lfmt;
        rq.fmt = ms;
        rq.nfmt = ml;
        rq.ktrim = ktrim;
        rq.y = vals.view();
        rq.lper = f.lper;
        rq.sp = cmdl.sp;
        rq.lname = lname;
        rq.name = tview(nm);
        rq.nname = nnm;
        rq.ttl = tview(ttl);
        rq.nttl = nttl;
        rq.ndec = prec(r <= 2 ? r : 1);
        rq.lstart = lstartg;
        rq.start = bg;
        rq.spnbeg = cmdldt.begspn;
        rq.spnend = armaxy.endspn;
        gtfldt(rq, ok);
        f.lper = rq.lper;
        cmdl.sp = rq.sp;
        nnm = rq.nname;
        nttl = rq.nttl;
        bg = rq.start;
        const i32 nx = rq.nobs;
        if (!rq.ok) continue;
        if (nread == 1 && np == 2) {
          store(1, cv, nx, 1, 2, bg);
          store(2, cv, nx, 2, 2, bg);
        } else {
          store(r, cv, nx > nobsmx ? nobsmx : nx, 0, 1, bg);
        }
      }
    } else {
      for (i32 i = 1; i <= np; ++i) {
        idat bg;
        stdate(i, bg);
        if (np == 1)
          store(i, cv, nval > nobsmx ? nobsmx : nval, 0, 1, bg);
        else
          store(i, cv, nval, i, 2, bg);
      }
    }
  }

  if (lstartg && !ltmprd && !lprmrd) {
    errlin("ERROR: Have a start date without user-defined adjustments.");
    ok = false;
  }
  if (ltmprd && !chkcvr(priusr.bgtmp, priusr.ntmp, cmdldt.begspn, cmdldt.nspobs, sp)) {
    cvrerr("temporary adjustments", priusr.bgtmp, priusr.ntmp, "span", cmdldt.begspn,
           cmdldt.nspobs, sp);
    ok = false;
  }
  if (lprmrd && !chkcvr(priusr.bgprm, priusr.nprm, cmdldt.begspn, cmdldt.nspobs, sp)) {
    cvrerr("permanent adjustments", priusr.bgprm, priusr.nprm, "span", cmdldt.begspn,
           cmdldt.nspobs, sp);
    ok = false;
  }
  if (nmode >= 1)
    for (i32 i = nmode + 1; i <= pradj.nprior && i <= 2; ++i) pradj.prmode(i) = pradj.prmode(1);

  if (!ok) inptok = false;
}

std::span<const argdoc> adjdoc() { return adjdocs; }

}  // namespace tvka
