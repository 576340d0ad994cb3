/*
 * Reads the arguments of the transform spec and loads the prior-adjustment factors. The argument
 * loop in getadj passes each value through rdaarg into global records or into the local adjst.
 * After the loop, adjtyp settles how many factor series there are and of which type, adjred reads
 * and stores them, and adjchk tests what was stored against the span. The factors wait for the end
 * of the loop because their reading depends on the start, type, name, format and precision
 * together. An error clears ok without stopping the loop, and a failed ok at the end clears the
 * caller's flag.
 */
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
#include "spec/srsarg.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/lists.h"
#include "util/spncov.h"

namespace tvka {

namespace {

// The code below works with the position of a word in its dictionary, counted from 1, so
// reordering or inserting words changes what the readers store.
constexpr dictab<4, 24> dadjst("none lom loq lpyear");
constexpr dictab<3, 16> dadjrg("none td all");
constexpr dictab<6, 48> dfunc("log sqrt logistic none inverse auto");
constexpr dictab<3, 24> dpmode("percent ratio diff");
constexpr dictab<4, 32> dptype("temporary permanent temp perm");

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
// The enumerators, the dictionary and the argument texts all come from the one list ADJARGS. That
// keeps the index gtarg finds in step with the cases of rdaarg; a new argument needs a row there
// and a case here.
enum : i32 { TVKA_DICT_ENUM(ADJARGS) };
constexpr auto adjarg = TVKA_DICT(ADJARGS);
constexpr argdoc adjdocs[] = TVKA_ARGDOC(ADJARGS);

constexpr i32 mxfac = 2 * nobsmx;  // inline or one-file values of two series

// Element i of a character-vector list as a pointer and length.
template <int N, int M>
void elem(ftext<N>& buf, farr<i32, 0, M>& p, i32 i, const char*& s, i32& l) {
  // Element i runs from position p(i-1) to p(i) - 1, counted from 1. With p = 1, 6, 9, element 2
  // starts 5 characters into the buffer and has length 3. The result points into buf and is not a
  // copy, so it must be used with its length and before buf changes.
  s = buf.data() + p(i - 1) - 1;
  l = p(i) - p(i - 1);
}

// What the transform spec keeps while its arguments are read.  The
// lists and the values are the driver's static buffers.
struct adjst {
  ftext<512>& files;
  ftext<512>& fmts;
  ftext<128>& names;
  farr<double, 1, mxfac>& vals;
  // Column k holds the date of factor series k: the year in row 1 and the period in row 2. getadj
  // fills it with notset first, which stdate tests for.
  farr2<i32, 1, 2, 1, 2> starts{};
  i32 nstart = 0;
  // Element boundaries for files, fmts and names, in the form elem expects; entry 0 must be 1
  // before elem is used.
  farr<i32, 0, 2> fpt{}, mpt{}, npt{};
  i32 nfile = 0, nfmt = 0, nname = 0, nmode = 0, ntype = 0, nprec = 0;
  farr<i32, 1, 2> prec{};
  i32 ktrim = 0;
  // Set only when a list was read without error and is not empty, so an empty data or file
  // argument counts as not given.
  bool ldatag = false, lfileg = false, lstartg = false;
  i32 nval = 0;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;  // the spec's tables and log keys
  bool ltmprd = false, lprmrd = false;                 // temporary, permanent factors stored
};

// Reads the predefined prior adjustment: lom, loq or lpyear need monthly or
// quarterly data with a known period and a start from 1776.
void rdadjs(const gtflag_t& f, const idat& vpos, bool& ok) {
  i32 k = rdchc(dadjst, "The predefined adjustments are lom, loq, or lpyear.", ok);
  if (k <= 0) return;
  // The word none is position 1 and needs no period or start date, so it skips these checks.
  if (k >= 2) {
    if (!f.lper) {
      verr(vpos, "No seasonal period specified in series spec.", ok);
      return;
    }
    if (cmdl.sp != 12 && cmdl.sp != 4) {
      verr(vpos, " Need monthly or quarterly data for adjustment", ok);
      return;
    }
    if (armain.begsrs(1) < 1776) {
      verr(vpos, "No adjustment before 1776.  Try including the century in the start date", ok);
      return;
    }
  }
  // lom and loq stand for the same request and follow the period: loq with monthly data is stored
  // as 2, lom with quarterly data as 3.
  if (k == 2 && cmdl.sp == 4) k = 3;
  else if (k == 3 && cmdl.sp == 12) k = 2;
  pradj.adjtyp = k;
}

// Reads the Box-Cox power.
void rdpowr(const idat& vpos, bool& ok) {
  double v = 0.0;
  if ((clex.toktyp == INTGR || clex.toktyp == DBL) && getdbl(v, &ok)) {
    armalm.lam = v;
    armalm.fcntyp = 5;
  } else {
    verr(vpos, "Enter a real number for the Box-Cox Transformation.", ok);
    // The rest of a bad value is skipped, except at a closing brace or the end of input, which are
    // left for the argument loop. skok keeps the result of the skip apart from ok, which already
    // records the error.
    if (clex.toktyp != RBRACE && clex.toktyp != EOI) {
      bool skok = true;
      skparg(skok);
    }
  }
}

// Reads the modes of the prior factors.
void rdamod(adjst& s, bool& ok) {
  farr<i32, 1, 2> ix{};
  i32 n = 0;
  bool lok = true;
  gtdcvc('(', true, 2, dpmode, ix.view(), n, "Choices are percent, ratio, and diff", lok);
  if (!lok) {
    ok = false;
    return;
  }
  // Stored from 0: percent is 0, ratio 1 and diff 2. nmode remembers how many were given, so that
  // adjchk can fill in the other.
  for (i32 i = 1; i <= n; ++i) pradj.prmode(i) = ix(i) - 1;
  s.nmode = n;
}

// Reads the types (temporary or permanent) of the prior factors.
void rdatyp(adjst& s, bool& ok) {
  farr<i32, 1, 2> ix{};
  i32 n = 0;
  bool lok = true;
  gtdcvc('(', true, 2, dptype, ix.view(), n, "Choices are temporary, temp, permanent and perm.",
         lok);
  if (!lok) {
    ok = false;
    return;
  }
  // temporary and temp are words 1 and 3 and are stored as 1; permanent and perm are stored as 2.
  // store and sttl choose by this value.
  for (i32 i = 1; i <= n; ++i) pradj.prtype(i) = (ix(i) == 1 || ix(i) == 3) ? 1 : 2;
  if (n > 0) {
    // The number of types fixes the number of factor series, which adjtyp and adjred then use.
    pradj.nprior = n;
    s.ntype = n;
  }
}

// Reads the implied decimals of the factor files, each 0 to 5.
void rdaprc(adjst& s, const idat& vpos, bool& ok) {
  farr<i32, 1, 2> v{};
  v.fill(notset);
  i32 n = 0;
  bool lok = true;
  getivc('(', true, 2, v.view(), n, lok, ok);
  if (!lok) {
    verr(vpos, "Invalid number of input decimals", ok);
    return;
  }
  // good covers this list alone, since ok may already be false from an earlier argument. One value
  // out of range rejects the whole list and leaves the decimals at 0.
  bool good = true;
  for (i32 i = 1; i <= n; ++i) {
    if (v(i) < 0 || v(i) > 5) {
      verr(vpos, "Number of input decimals must be between 0 and 5, inclusive", ok);
      good = false;
    }
  }
  if (good) {
    for (i32 i = 1; i <= n; ++i) s.prec(i) = v(i);
    s.nprec = n;
  }
}

// Reads the value of argument ia (vpos where it starts) into the prior
// adjustment records and s.
void rdaarg(adjst& s, gtflag_t& f, i32 ia, const idat& vpos, bool& ok) {
  switch (ia) {
    case ADATA: {
      // Whichever of data and file comes second reports the clash, so the order in the spec does
      // not matter. The list is still read, which moves the input past it.
      if (s.lfileg) verr(vpos, "Use either data or file, not both ", ok);
      i32 n = 0;
      bool lok = true;
      gtdpvc('(', true, mxfac, s.vals.view(), n, lok, ok);
      if (lok && n > 0) {
        s.nval = n;
        s.ldatag = true;
      }
      break;
    }
    case ASTART: {
      farr2<i32, 1, 2, 1, 2> d{};
      // The dates go into a local array first, so a list that fails leaves s.starts as it was.
      d.fill(notset);
      i32 n = 0;
      bool lok = true;
      gtdtvc(f.lper, cmdl.sp, '(', true, 2, d, n, lok, ok);
      if (lok && n > 0) {
        s.starts = d;
        s.nstart = n;
        s.lstartg = true;
      }
      break;
    }
    case ATITLE: rdttl1(prittl.pttl, prittl.lpttl, ok); break;
    case AFILE: {
      if (s.ldatag) verr(vpos, "Use either data or file, not both ", ok);
      i32 n = 0;
      bool lok = true;
      gtnmvc('(', true, 2, s.files, s.fpt, n, lok, ok);
      if (lok && n > 0) {
        s.nfile = n;
        s.lfileg = true;
      }
      break;
    }
    case AFORMAT: {
      i32 n = 0;
      bool lok = true;
      gtnmvc('(', true, 2, s.fmts, s.mpt, n, lok, ok);
      if (lok && n > 0) s.nfmt = n;
      break;
    }
    case AADJ: rdadjs(f, vpos, ok); break;
    case AADJRG: {
      i32 k = rdchc(dadjrg, "The predefined adjustments are none, td, or all", ok);
      if (k <= 0) break;
      if (!f.lper) {
        verr(vpos, "No seasonal period specified in series spec.", ok);
      } else if (cmdl.sp != 12 && cmdl.sp != 4) {
        verr(vpos, "Need monthly or quarterly data for adjustment", ok);
      } else {
        // Stored as the position in dadjrg: 1 for none, 2 for td and 3 for all.
        armalg.adjreg = k;
      }
      break;
    }
    case APOWER: rdpowr(vpos, ok); break;
    case AFUNC: {
      i32 k = rdchc(dfunc, "Choices are log, sqrt, inverse, logistic, auto, or none", ok);
      // Both tables follow the word order of dfunc: log, the first word, gives 1 and power 0.0,
      // and none, the fourth, gives 4 and power 1.0. dnotst stands where a word implies no power.
      // Since function and power both write lam and fcntyp, the later one in the spec wins.
      static const i32 code[6] = {1, 6, 3, 4, 6, 0};
      static const double lam[6] = {0.0, 0.5, dnotst, 1.0, -1.0, dnotst};
      if (k > 0) {
        armalm.fcntyp = code[k - 1];
        armalm.lam = lam[k - 1];
      }
      break;
    }
    case APRINT: getprt(s.tfirst, s.tcount, ok); break;
    case ASAVE: getsav(s.tfirst, s.tcount, ok); break;
    case ASVLOG: getsvl(s.sfirst, s.scount, ok); break;
    case AMODE: rdamod(s, ok); break;
    case ANAME: {
      i32 n = 0;
      bool lok = true;
      gtnmvc('(', true, 2, s.names, s.npt, n, lok, ok);
      if (lok && n > 0) s.nname = n;
      break;
    }
    case ATYPE: rdatyp(s, ok); break;
    case APREC: rdaprc(s, vpos, ok); break;
    case AAICDF: {
      double v = 0.0;
      if (rddbl1(v, ok)) aictst.aicdtr = v;
      break;
    }
    case ATRIM: rdtrim(s.ktrim, ok); break;
    case ATMPTR:
      rdyn(pradj.tmptrd, "Available options for temppriortrend are yes or no.", ok);
      break;
    case ACNST:
      rdposd(adjcmn.cnstnt, vpos, "Constant argument cannot be less than or equal to zero.", ok);
      break;
    default:
      break;
  }
}

// The types and the names of the factors read: a type for each of several,
// a name for each when one is named.
void adjtyp(const adjst& s, bool& ok) {
  // Types.
  if (s.ntype == 0 && (s.ldatag || s.lfileg)) {
    // Two files or two names without types are an error, as it would be unclear where each series
    // belongs. Otherwise the input is taken as one permanent series, so inline data meant as two
    // alternating series must have two types.
    if (s.nfile >= 2 || s.nname >= 2) {
      errlin("ERROR: If more than one prior adjustment factor is read in, a type must");
      errlin("       be specified for each.");
      ok = false;
    } else {
      pradj.prtype(1) = 2;
      pradj.nprior = 1;
    }
  }
  // Names.
  if (s.nname > 0 && s.nname < pradj.nprior) {
    errlin("ERROR: If a series name is specified, there should be a name for each ");
    errlin("       prior adjustment series specifed.");
    ok = false;
  }
}

// Title of factor series i: its name, or TempAdj / PermAdj.
void sttl(adjst& s, i32 i, const char*& t, i32& l) {
  // Names belong to series by position. The lengths given for the two fallback titles must match
  // their literals.
  if (i <= s.nname) {
    elem(s.names, s.npt, i, t, l);
  } else if (pradj.prtype(i) == 1) {
    t = "TempAdj";
    l = 7;
  } else {
    t = "PermAdj";
    l = 7;
  }
}

// Stores factor series i (nx values of x from s0 by step, starting at bg)
// as the temporary or permanent factors its type names.
void store(adjst& s, i32 i, fvec<const double> x, i32 nx, i32 s0, i32 step, const idat& bg) {
  const char* t = nullptr;
  i32 tl = 0;
  sttl(s, i, t, tl);
  // The type picks the target arrays, title and start date together. Two series of one type share
  // the same target. The last member passed, ltmprd or lprmrd, is what adjchk later reads to know
  // that factors were stored.
  if (pradj.prtype(i) == 1)
    setadj(x, nx, s0, step, t, tl, bg, true,
           {upradj.tmpfac.view(), priusr.ntmp, tview(priusr.tmpttl), priusr.ltmttl, priusr.bgtmp,
            s.ltmprd});
  else
    setadj(x, nx, s0, step, t, tl, bg, true,
           {upradj.prmfac.view(), priusr.nprm, tview(priusr.prmttl), priusr.lprttl, priusr.bgprm,
            s.lprmrd});
}

// The start of factor series i: its start date, the first one given, or
// the series start.
void stdate(const adjst& s, i32 i, idat& d) {
  // A single start date serves both series: with nstart 1, series 2 also takes column 1. With no
  // date at all both fall back to the start of the series itself.
  const i32 k = (i <= s.nstart) ? i : 1;
  if (s.lstartg && s.starts(1, k) != notset) {
    d(1) = s.starts(1, k);
    d(2) = s.starts(2, k);
  } else {
    d(1) = armain.begsrs(1);
    d(2) = armain.begsrs(2);
  }
}

// Reads factor file r of nread (np series in all; one file of two series
// holds them alternately) and stores its series.
void adjfl1(adjst& s, gtflag_t& f, i32 r, i32 nread, i32 np, bool& ok) {
  fvec<const double> cv(s.vals.data(), 1, mxfac);
  const i32 fi = r <= s.nfile ? r : 1;
  const char* fs = nullptr;
  i32 fl = 0;
  elem(s.files, s.fpt, fi, fs, fl);
  bool lfmt = s.nfmt > 0;
  const char* ms = "";
  i32 ml = 0;
  // One format given for two files applies to both.
  if (lfmt) elem(s.fmts, s.mpt, (r <= s.nfmt ? r : 1), ms, ml);
  if (lfmt && dflcod(ms, ml) == dfl_tvksave) f.lsvlay(r) = true;
  if (nread == 1 && np == 2 && lfmt && dflcod(ms, ml) == dfl_tvksave) f.lsvlay(2) = false;
  ftext<64> nm;
  nm.blank();
  i32 nnm = 0;
  bool lname = s.nname >= r;
  if (lname) {
    const char* t = nullptr;
    i32 l = 0;
    elem(s.names, s.npt, r, t, l);
    nm.set(t, l);
    // nm holds 64 characters, so the length passed on is cut to match.
    nnm = l > 64 ? 64 : l;
  }
  ftext<79> ttl;
  ttl.blank();
  i32 nttl = 0;
  idat bg;
  stdate(s, r, bg);
  // One file with two series needs room for both, hence twice nobsmx.
  const i32 mx = (nread == 1 && np == 2) ? mxfac : nobsmx;
  // The same buffer serves each file in turn, so it is cleared to keep values of the first from
  // showing up in the second. adjfl1 also has to store its series before the next call.
  for (i32 k = 1; k <= mx; ++k) s.vals(k) = dnotst;
  dfreq rq;
  rq.spec = "transform";
  rq.mxobs = mx;
  rq.file = fs;
  rq.nfil = fl;
  rq.lfmt = lfmt;
  rq.fmt = ms;
  rq.nfmt = ml;
  rq.ktrim = s.ktrim;
  rq.y = s.vals.view();
  rq.lper = f.lper;
  rq.sp = cmdl.sp;
  rq.lname = lname;
  rq.name = tview(nm);
  rq.nname = nnm;
  rq.ttl = tview(ttl);
  rq.nttl = nttl;
  // Unlike the format, a precision given once is not carried over: the second file then reads with
  // 0 decimals.
  rq.ndec = s.prec(r <= 2 ? r : 1);
  rq.lstart = s.lstartg;
  rq.start = bg;
  rq.spnbeg = cmdldt.begspn;
  rq.spnend = armaxy.endspn;
  gtfldt(rq, ok);
  // gtfldt may change the period and the start date, so they are taken back from the request. The
  // new start has to be in bg before store is called.
  f.lper = rq.lper;
  cmdl.sp = rq.sp;
  nnm = rq.nname;
  nttl = rq.nttl;
  bg = rq.start;
  const i32 nx = rq.nobs;
  if (!rq.ok) return;
  // Both calls get the whole array; the start 1 or 2 with step 2 picks the alternate values, so 1,
  // 3, 5 go to series 1 and 2, 4, 6 to series 2.
  if (nread == 1 && np == 2) {
    store(s, 1, cv, nx, 1, 2, bg);
    store(s, 2, cv, nx, 2, 2, bg);
  } else {
    store(s, r, cv, nx > nobsmx ? nobsmx : nx, 0, 1, bg);
  }
}

// The factor series, from their files or from the data values.
void adjred(adjst& s, gtflag_t& f, bool& ok) {
  // Dates, modes and precisions are kept for two series at most, so np is held to 2.
  const i32 np = pradj.nprior > 2 ? 2 : pradj.nprior;
  fvec<const double> cv(s.vals.data(), 1, mxfac);
  if (s.lfileg) {
    // One file with two types is read once and split; otherwise there is one reading for each
    // series.
    const i32 nread = (s.nfile == 1 && np == 2) ? 1 : np;
    for (i32 r = 1; r <= nread; ++r) adjfl1(s, f, r, nread, np, ok);
  } else {
    for (i32 i = 1; i <= np; ++i) {
      idat bg;
      stdate(s, i, bg);
      if (np == 1)
        store(s, i, cv, s.nval > nobsmx ? nobsmx : s.nval, 0, 1, bg);
      else
        store(s, i, cv, s.nval, i, 2, bg);
    }
  }
}

// The factors stored, checked against the start given and the span (sp
// the period); the modes of the factors not given one.
void adjchk(const adjst& s, i32 sp, bool& ok) {
  if (s.lstartg && !s.ltmprd && !s.lprmrd) {
    errlin("ERROR: Have a start date without user-defined adjustments.");
    ok = false;
  }
  // Factors that were stored must cover the whole span, since each observation in it needs one.
  // Types with nothing stored are not checked.
  if (s.ltmprd && !chkcvr(priusr.bgtmp, priusr.ntmp, cmdldt.begspn, cmdldt.nspobs, sp)) {
    cvrerr("temporary adjustments", priusr.bgtmp, priusr.ntmp, "span", cmdldt.begspn,
           cmdldt.nspobs, sp);
    ok = false;
  }
  if (s.lprmrd && !chkcvr(priusr.bgprm, priusr.nprm, cmdldt.begspn, cmdldt.nspobs, sp)) {
    cvrerr("permanent adjustments", priusr.bgprm, priusr.nprm, "span", cmdldt.begspn,
           cmdldt.nspobs, sp);
    ok = false;
  }
  // One mode given for two series applies to both. When none was given, the modes are left as they
  // were.
  if (s.nmode >= 1)
    for (i32 i = s.nmode + 1; i <= pradj.nprior && i <= 2; ++i) pradj.prmode(i) = pradj.prmode(1);
}

}  // namespace

void getadj(gtflag_t& f, bool& inptok) {
  bool ok = true;
  // The lists and factor values are static, so they outlive the call and must be blanked each
  // time. It also means getadj cannot run twice at once.
  static ftext<512> files, fmts;
  static ftext<128> names;
  static farr<double, 1, mxfac> vals;
  adjst s{files, fmts, names, vals};
  s.starts.fill(notset);
  files.blank();
  fmts.blank();
  names.blank();
  // elem takes the start of element 1 from entry 0, and positions count from 1.
  s.fpt(0) = s.mpt(0) = s.npt(0) = 1;
  s.prec.fill(0);
  f.lsvlay(1) = false;
  f.lsvlay(2) = false;

  // The arguments are still read after this error, so that mistakes in them are reported in the
  // same run.
  if (!f.srsrd) verr(clex.lstpos, "Specify series before user-defined adjustments", ok);

  // These ranges limit print, save and savelog to the entries of this spec, so they must be set
  // before the loop reads those arguments.
  tblslc("transform", s.tfirst, s.tcount);
  svlslc("transform", s.sfirst, s.scount);

  static postab<TVKA_DICT_N(ADJARGS)> argpos;
  rstpos(argpos);
  const dict ad = adjarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    // Copied before the value is read, because reading moves clex.curpos on and messages should
    // point at the start of the value.
    const idat vpos = clex.curpos;
    rdaarg(s, f, ia, vpos, ok);
  }

  adjtyp(s, ok);
  // Taken before adjred, which can replace cmdl.sp through a factor file; adjchk works with the
  // period as it was before.
  const i32 sp = cmdl.sp;
  // Factors are read only when all arguments were good, since a wrong type or count would send
  // them to the wrong place.
  if (ok && (s.ldatag || s.lfileg) && pradj.nprior >= 1) adjred(s, f, ok);
  adjchk(s, sp, ok);
  // inptok is only ever cleared here, so an error from an earlier spec is kept.
  if (!ok) inptok = false;
}

// The table has static storage, so the span stays valid for the whole run.
std::span<const argdoc> adjdoc() { return adjdocs; }

}  // namespace tvka
