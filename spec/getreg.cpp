/*
 * Builds the regression part of the model from one spec: predefined variables, user-supplied
 * columns, starting or fixed coefficients, and flags for the later adjustment. getreg reads all
 * arguments first, since they may come in any order, and then works in a fixed sequence:
 * coefficients of the predefined columns, the regressor file, the user columns, their types, the
 * fixed state, the outlier order. The sequence matters because later steps use column counts and
 * flags left by earlier ones. The usr helpers write through a target record, so another spec can
 * use them with its own storage. The other model routines edit the shared column tables in cmdl.
 */
#include "spec/argdoc.h"
#include "spec/getreg.h"

#include "io/inpter.h"
#include "records/marks.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "spec/adpdrg.h"
#include "spec/argrd.h"
#include "spec/datafile.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/lists.h"
#include "util/spncov.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// The arguments of the regression spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define REGARGS(X) \
  X(AVARS, variables, akvars, "predefined variables (see Regression variables)", "", \
    "the predefined regression variables of the model") \
  X(AUSER, user, aktexts, "at most 52 names", "", "the names of the user-defined regressors") \
  X(ADATA, data, akreals, "one row per observation, one value per regressor", "", \
    "the values of the user-defined regressors (or file)") \
  X(ASTART, start, akdate, "", "the series start", \
    "the date of the first value of the user-defined regressors") \
  X(AFILE, file, akfile, "", "", "the file that holds the user-defined regressors (or data)") \
  X(AFMT, format, akfmt, "a data file layout or a record format", "free", \
    "the layout of the regressor file") \
  X(AB, b, akcoef, "one value per regression variable, in model order", "", \
    "initial (or, with f, fixed) regression coefficients") \
  X(APRINT, print, akprt, "", "default", "the tables of this spec to print") \
  X(ASAVE, save, aksav, "", "", "the tables of this spec to save") \
  X(AAICT, aictest, akchcs, ch(daict, "(one trading-day kind)"), "", \
    "regressors kept or dropped by an AICC test") \
  X(AEASTM, eastermeans, akchc, ch(yesnot), "yes", \
    "subtract the long-run means from the Easter regressors") \
  X(ANOAPP, noapply, akchcs, ch(dnoapp), "", \
    "effects estimated but not removed from the series before the adjustment") \
  X(AUTYPE, usertype, akchcs, ch(dutype, "(one per user regressor, or one for all)"), "user", \
    "the kind of effect of each user-defined regressor") \
  X(ATCRT, tcrate, akreal, "above 0 and below 1", "0.7 (monthly), 0.343 (quarterly)", \
    "the decay rate of temporary-change outliers") \
  X(AAICDF, aicdiff, akreal, "", "0.0", "the AICC margin a tested regressor must win by") \
  X(ASVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log") \
  X(ACENTR, centeruser, akchc, ch(dcentr), "", \
    "subtract the overall or the per-period means from the user regressors")
enum : i32 { TVKA_DICT_ENUM(REGARGS) };
// The user-regressor arguments are read by usrget, in its order.
static_assert(ADATA - AUSER == UDATA - UUSER && ASTART - AUSER == USTART - UUSER &&
                  AFILE - AUSER == UFILE - UUSER && AFMT - AUSER == UFMT - UUSER &&
                  AB - AUSER == UB - UUSER,
              "user-regressor arguments out of order");
constexpr auto regarg = TVKA_DICT(REGARGS);

constexpr dictab<7, 64> daict("td tdnolpyear tdstock td1coef td1nolpyear easter user");
constexpr dictab<7, 48> dnoapp("td ao ls holiday userseasonal user tc");
// The position is stored as it is in the centr field: 1 makes usradd subtract the overall means, 2
// the means per period.
constexpr dictab<2, 16> dcentr("mean seasonal");
// Runs parallel to utcode below: word k has its effect type at utcode[k - 1]. A new word needs its
// code at the same place, and the checks cover just some of the pairs.
constexpr dictab<18, 128> dutype(
    "constant seasonal td lom loq lpyear tdstock lomstock easter labor thanks ao ls rp holiday "
    "sceaster user tc");
// The effect type of each usertype word, in the dictionary's order.
constexpr i32 utcode[18] = {PRGTCN, PRGUSE, PRGTTD, PRGTLM, PRGTLQ, PRGTLY, PRGTST, PRGTSL, PRGTEA,
                            PRGTLD, PRGTTH, PRGTAO, PRGTLS, PRGTRP, PRGUHL, PRGTSC, PRGTUD, PRGTTC};
static_assert(utof(dutype, utcode, "constant") == PRGTCN &&
              utof(dutype, utcode, "seasonal") == PRGUSE && utof(dutype, utcode, "td") == PRGTTD &&
              utof(dutype, utcode, "lomstock") == PRGTSL &&
              utof(dutype, utcode, "thanks") == PRGTTH && utof(dutype, utcode, "rp") == PRGTRP &&
              utof(dutype, utcode, "holiday") == PRGUHL &&
              utof(dutype, utcode, "sceaster") == PRGTSC &&
              utof(dutype, utcode, "user") == PRGTUD && utof(dutype, utcode, "tc") == PRGTTC,
              "each usertype word gives its effect type");
// aictest: the trading-day kinds are aictst.itdaic 1 to 5, then easter, user.
static_assert(daict.idx("td") == 1 && daict.idx("td1nolpyear") == 5 && daict.idx("easter") == 6 &&
                  daict.idx("user") == 7,
              "the aictest choices in the order of their codes");
static_assert(dnoapp.idx("td") == 1 && dnoapp.idx("holiday") == 4 && dnoapp.idx("tc") == 7,
              "the noapply choices in the order of the switch below");

// "Need to specify both" names and values, after an empty line.
void needbo(bool irreg) {
  if (irreg) {
    errlin("ERROR: Need to specify both user-defined irregular component", true);
    errlin("       regression variables and X-matrix.");
  } else {
    errlin("ERROR: Need to specify both user-defined regression variables (with user", true);
    errlin("       argument) and X matrix (with file or data argument).");
  }
}

bool usrgrp(i32 g) {
  // The first column of the group answers for the whole group. Group g covers the columns from
  // grpcol(g-1) up to, but not including, grpcol(g).
  const i32 t = cmdl.coltyp(cmdl.grpcol(g - 1));
  return t == PRGTUD || t == PRGUHL || t == PRGUSE;
}

// Reads the noapply list: the effects estimated but not removed.
void rdnoap(bool& ok) {
  farr<i32, 1, 7> ix{};
  i32 n = 0;
  bool lok = true;
  rdchs(dnoapp, 7, ix.view(), n,
        "Choices for the noapply argument are td, ao, ls, holiday, or user.", lok, ok);
  if (!lok) return;
  // The value -1 is kept apart from 0 and 1 on purpose: at its end getreg turns a 1 into 0 when
  // the effect is absent from the model, and a -1 passes through that step unchanged.
  for (i32 k = 1; k <= n; ++k) {
    switch (ix(k)) {
      case 1: lntadj.adjtd = -1; break;
      case 2: lntadj.adjao = -1; break;
      case 3: lntadj.adjls = -1; break;
      case 4: lntadj.adjhol = -1; break;
      case 5: lntadj.adjsea = -1; break;
      case 6: lntadj.adjusr = -1; break;
      case 7: lntadj.adjtc = -1; break;
      default: break;
    }
  }
}

// Reads tcrate, which the outlier spec may not give too.
void rdtcrt(gtflag_t& f, const idat& vpos, bool& ok) {
  // The flag is shared with the outlier spec, so whichever spec gives the rate first wins and the
  // second is refused. skparg then steps over the unread value, so that the argument loop goes on
  // at the next argument.
  if (f.ltcrt) {
    verr(vpos, "Cannot specify tcrate in both the regression and outlier specs", ok);
    skparg(ok);
    return;
  }
  double v = 0.0;
  if (rddbl1(v, ok)) {
    // Both ends are excluded, and the flag is raised for an accepted value alone.
    if (v <= 0.0 || v >= 1.0) {
      verr(vpos, "Value of tcrate must be between 0 and 1.", ok);
    } else {
      cmdl.tcrate = v;
      f.ltcrt = true;
    }
  }
}

}  // namespace

// ---- the regression part of the model -----------------------------------------

void regfix() {
  // The state becomes 0 when no column has a value, 1 when there are values but none is fixed, 2
  // when some columns are fixed, and 3 when all are. With two columns, one fixed at 1.2 and one
  // starting at 0.5, the result is 2. Without any columns it stays 0.
  i32 st = 0;
  bool all = true;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    // A column without a value counts as not fixed, whatever its flag says, and so rules out state
    // 3.
    if (dpeq(cmdldt.b(j), dnotst)) {
      all = false;
      continue;
    }
    if (st < 1) st = 1;
    if (cmdl.colfix(j))
      st = 2;
    else
      all = false;
  }
  if (all && st > 0) st = 3;
  cmdl.regfxs = st;
  cmdl.lfxreg = st >= 2;
}

void otsort() {
  auto isotl = [](i32 t) {
    return t == PRGTAO || t == PRGTLS || t == PRGTRP || t == PRGTMV || t == PRGTTC;
  };
  // The first outlier column stays where it is, and with no outliers there is nothing to do. The
  // later ones are removed and added again, so that adrgef finds their places anew.
  i32 first = 0;
  for (i32 j = 1; j <= cmdl.nreg && first == 0; ++j)
    if (isotl(cmdl.coltyp(j))) first = j;
  if (first == 0) return;
  // The later outlier columns, taken out from the last to the first.
  static farr<ftext<pcolwk>, 1, ncolmx> ttl;
  farr<i32, 1, ncolmx> nttl{}, typ{};
  farr<double, 1, ncolmx> b{};
  farr<bool, 1, ncolmx> fx{};
  i32 n = 0;
  // Going downwards keeps the positions still to be visited valid after a deletion. The saved list
  // is therefore in reverse: outliers at columns 3, 5 and 7 leave 3 in place and save 7, then 5.
  for (i32 j = cmdl.nreg; j > first; --j) {
    if (!isotl(cmdl.coltyp(j))) continue;
    ++n;
    // Everything that adrgef needs must be copied before dlrgef removes the column.
    coltl(j, ttl(n), nttl(n));
    typ(n) = cmdl.coltyp(j);
    b(n) = cmdldt.b(j);
    fx(n) = cmdl.colfix(j);
    dlrgef(j, armaxy.nrxy, 1);
  }
  // Reading the saved list backwards restores the original order: in the example, 5 goes in before
  // 7. The column title also serves as the group title.
  for (i32 k = n; k >= 1; --k)
    adrgef(b(k), ttl(k).c, nttl(k), ttl(k).c, nttl(k), typ(k), fx(k), false);
}

void rmlnvr(i32& adjtyp, i32 selector, i32 nrows) {
  // A type that is already set is kept. Otherwise selector 2 gives 3 for quarterly data and 2 for
  // other periods, and any other selector gives 4.
  if (adjtyp == 0) {
    if (selector == 2)
      adjtyp = cmdl.sp == 4 ? 3 : 2;
    else
      adjtyp = 4;
  }
  // The search starts again after each deletion, because the columns behind the deleted one move
  // and their old positions no longer hold.
  for (;;) {
    i32 hit = 0;
    ftext<pcolwk> t;
    i32 nt = 0;
    for (i32 j = 1; j <= cmdl.nreg && hit == 0; ++j) {
      coltl(j, t, nt);
      const bool lop = nt >= 10 && cmpstr(cmpkquote, t.c, 10, "Length-of-", 10);
      // The title has to match in full, so the change-of-regime forms such as "Leap Year I" stay
      // in the model. The length-of-period titles are matched by their first 10 characters, which
      // takes in their longer forms too.
      const bool lpy = cmpstr(cmpkquote, t.c, nt, "Leap Year", 9) && nt == 9;
      if (lop || lpy) hit = j;
    }
    if (hit == 0) return;
    dlrgef(hit, nrows, 1);
  }
}

void replyf() {
  const bool q = cmdl.sp == 4;
  const char* word = q ? "Length-of-Quarter" : "Length-of-Month";
  for (;;) {
    // The next leap-year column: group by group, in a group from its last
    // column to its first.
    i32 hit = 0;
    // The search order fixes the order in which the new columns are added, so it should not be
    // changed casually.
    for (i32 g = 1; g <= cmdl.ngrp && hit == 0; ++g)
      for (i32 j = cmdl.grpcol(g) - 1; j >= cmdl.grpcol(g - 1) && hit == 0; --j) {
        const i32 t = cmdl.coltyp(j);
        if (t == PRGTLY || t == 24 || t == 35) hit = j;
      }
    if (hit == 0) return;
    // The group number is looked up again from the column, because the search loop has already
    // stepped its own counter past the match.
    i32 g = 0;
    for (i32 k = 1; k <= cmdl.ngrp; ++k)
      if (hit >= cmdl.grpcol(k - 1) && hit < cmdl.grpcol(k)) g = k;
    ftext<pgrpwk> gt;
    i32 ngt = 0;
    grptl(g, gt, ngt);
    // Type, coefficient and fixed flag are saved before the deletion, so the replacement column
    // starts from the same values as the one it replaces.
    const i32 t = cmdl.coltyp(hit);
    const double b = cmdldt.b(hit);
    const bool fx = cmdl.colfix(hit);
    dlrgef(hit, cmdldt.nspobs, 1);
    fline c, gn;
    c.a(word);
    if (t == 24) c.a(" I");
    if (t == 35) c.a(" II");
    if (t == PRGTLY) {
      gn.a(word);
    } else {
      gn.a(word);
      // Skips the 9 characters of "Leap Year" in the old group title and carries the rest over, so
      // that the new group keeps its regime description.
      if (ngt >= 10) gn.a(gt.c + 9, ngt - 9);
    }
    // The length-of-period types lie just below their leap-year type: 24 becomes 22 for monthly
    // and 23 for quarterly data, and 35 becomes 33 or 34. The arithmetic depends on that spacing
    // of the codes.
    const i32 nt = t - 2 + (q ? 1 : 0);
    adrgef(b, c.b, c.n, gn.b, gn.n, nt, fx, false);
  }
}

// ---- user-defined regressors ------------------------------------------------

void usrred(usrarg& a, const usrtgt& t, gtflag_t& f, bool& ok) {
  // A file is read when one was named, no inline values exist and nothing has failed so far. This
  // has to wait until all arguments are in, since names, layout and start date may follow the file
  // name.
  if (!ok || !a.lfile || a.ldata) return;
  if (*t.nusr == 0) {
    // The values have no names to go with: the same message as for names
    // without values, and the input is refused.
    needbo(t.irreg);
    ok = false;
    return;
  }
  // The request takes in what is known of the period and the start date. Both are copied back
  // after the read, because the reader may change them.
  dfreq rq;
  rq.spec = t.irreg ? "lntregression" : "regression";
  rq.mxobs = t.data.size();
  rq.file = a.file.data();
  rq.nfil = a.nfil;
  rq.lfmt = a.lfmt;
  rq.fmt = a.fmt.data();
  rq.nfmt = a.nfmt;
  rq.ktrim = 2;
  rq.y = t.data;
  rq.lper = f.lper;
  rq.sp = cmdl.sp;
  rq.lstart = a.lstart;
  rq.start = *t.start;
  rq.ncol = *t.nusr;
  rq.lusrrg = true;
  gtfldt(rq, ok);
  f.lper = rq.lper;
  cmdl.sp = rq.sp;
  a.lstart = rq.lstart;
  *t.start = rq.start;
  const bool rdok = rq.ok;
  // Taken as the number of single values, not rows: usradd divides it by the number of names. When
  // nothing could be read, ldata stays false, and usradd treats the matrix as absent.
  const i32 n = rq.nobs;
  if (rdok && n > 0) {
    a.ldata = true;
    a.nval = n;
  }
}

void usradd(const usrarg& a, const usrtgt& t, const gtflag_t& f, fvec<double> b, fvec<bool> fx,
            bool haveb, bool& ok) {
  // With neither names nor values there are no user regressors, which is no error. Having just one
  // of the two is refused below.
  if (!ok || (*t.nusr == 0 && !a.ldata)) return;
  const i32 nu = *t.nusr;
  if (nu == 0 || !a.ldata) {
    needbo(t.irreg);
    ok = false;
    return;
  }
  // The values must fill whole rows. With 3 names, 360 values make 120 rows, while 100 values
  // leave a remainder of 1 and are refused.
  if (a.nval % nu != 0) {
    fline l;
    l.a("ERROR: Number of user-defined X elements=").i(4, a.nval);
    errlin(l.b, true, l.n);
    l.clear().a("       not equal to a multiple of the number of columns=").i(3, nu).a(".");
    errlin(l.c_str());
    errlin("");
    ok = false;
    return;
  }
  if (!a.lstart) {
    (*t.start)(1) = armain.begsrs(1);
    (*t.start)(2) = armain.begsrs(2);
  }
  *t.nobs = a.nval / nu;
  const i32 sp = cmdl.sp;
  // The span is known once the series is read; a regression spec read
  // before its series is checked at the end of the file.
  if (f.srsrd && !chkcvr(*t.start, *t.nobs, cmdldt.begspn, cmdldt.nspobs, sp)) {
    cvrerr("user-defined regression variables", *t.start, *t.nobs, "span of the data",
           cmdldt.begspn, cmdldt.nspobs, sp);
    ok = false;
    return;
  }
  // The names lie end to end in one text, and ptr(k-1) tells where name k starts. A name longer
  // than a column title is cut to pcolwk characters.
  for (i32 k = 1; k <= nu; ++k) {
    char nm[pcolwk + 1];
    i32 len = 0;
    eltlen(k, t.ptr, nu, len);
    const i32 s = t.ptr(k - 1);
    const i32 m = len > pcolwk ? pcolwk : len;
    for (i32 q = 0; q < m; ++q) nm[q] = t.names(s + q);
    // Without a usable coefficient list the column gets the "not set" marker and is not fixed,
    // which regfix later reads as a column without a starting value.
    const double bk = haveb && k <= b.size() ? b(b.lo + k - 1) : dnotst;
    const bool fk = haveb && k <= fx.size() ? fx(fx.lo + k - 1) : false;
    adrgef(bk, nm, m, "User-defined", 12, PRGTUD, fk, false);
  }
  // Centring.
  const i32 no = *t.nobs;
  // The matrix is stored row by row. With 3 regressors, the first value of row 2 lies at offset (2
  // - 1) * 3 + 0 = 3.
  auto at = [&](i32 i, i32 k) -> double& { return t.data(t.data.lo + (i - 1) * nu + k - 1); };
  // Centring changes the stored values in place and uses all rows supplied, including those
  // outside the span of the data.
  if (a.centr == 1) {
    for (i32 k = 1; k <= nu; ++k) {
      double s = 0.0;
      for (i32 i = 1; i <= no; ++i) s += at(i, k);
      const double mean = s / no;
      for (i32 i = 1; i <= no; ++i) at(i, k) -= mean;
    }
  } else if (a.centr == 2) {
    // Observations i, i + p, i + 2p, ... fall in one calendar period.
    const i32 p = sp > 1 ? sp : 1;
    for (i32 k = 1; k <= nu; ++k) {
      // With period 4 and 10 rows, the first pass averages rows 1, 5 and 9, and the third rows 3
      // and 7, so the counts differ and must be taken per period.
      for (i32 c = 0; c < p; ++c) {
        double s = 0.0;
        i32 cnt = 0;
        for (i32 i = 1 + c; i <= no; i += p) {
          s += at(i, k);
          ++cnt;
        }
        // With fewer rows than periods some periods have no row at all, and this avoids a division
        // by zero.
        if (cnt == 0) continue;
        const double mean = s / cnt;
        for (i32 i = 1 + c; i <= no; i += p) at(i, k) -= mean;
      }
    }
  }
}

void usrget(usrkey key, usrarg& a, const usrtgt& t, gtflag_t& f, const idat& vpos, usrbvl& b,
            bool& ok) {
  // Values and file exclude each other: whichever comes second is refused and its text skipped.
  // Names, dates and layout are just stored here, and the checks between them wait for usrred and
  // usradd.
  switch (key) {
    case UUSER: {
      bool lok = true;
      i32 n = 0;
      gtnmvc('(', true, nusrmx, t.names, t.ptr, n, lok, ok);
      if (lok && n > 0) {
        *t.nusr = n;
        a.lname = true;
      } else {
        intlst(nusrmx, t.ptr, *t.nusr);
      }
      break;
    }
    case UDATA: {
      if (a.lfile) {
        inpter(PERROR, vpos, "Getting data from a file");
        ok = false;
        skparg(ok);
        break;
      }
      bool lok = true;
      i32 n = 0;
      gtdpvc('(', true, nusrdt, t.data, n, lok, ok);
      if (lok && n > 0) {
        a.ldata = true;
        a.nval = n;
      }
      break;
    }
    case USTART:
      if (rddat1(f, *t.start, ok)) a.lstart = true;
      break;
    case UFILE:
      if (a.ldata) {
        inpter(PERROR, vpos, "Already have user regression");
        ok = false;
        skparg(ok);
        break;
      }
      if (rdtxt1(a.file, a.nfil, ok)) a.lfile = true;
      break;
    case UFMT:
      if (rdtxt1(a.fmt, a.nfmt, ok)) a.lfmt = true;
      break;
    case UB: {
      bool lok = true;
      i32 n = 0;
      // Values and fixed flags are read together, so entry k of both lists belongs to the same
      // coefficient. They stay in this buffer until the columns are known.
      gtrgvl(n, b.bfx, b.bv, lok);
      if (!lok) ok = false;
      if (lok && n > 0) {
        b.nb = n;
        b.haveb = true;
      }
      break;
    }
  }
}

// ---- what the regression and lntregression specs read alike -------------------

usrspc::usrspc() : ub{bv.view(), bfx.view()} {
  // ub is made of views of this object's own bv and bfx, so what usrget writes through it is what
  // regcof and usradd read later. The "not set" fill makes an untouched entry count as no value.
  ua.file.blank();
  ua.fmt.blank();
  bv.fill(dnotst);
  bfx.fill(false);
}

void varelm(void* ctx, bool& ok) {
  // gtpdrg passes the context back as an untyped pointer, so the caller must hand over a varctx.
  // What is seen builds up over all elements of the list, and getreg uses it at the end.
  varctx& c = *static_cast<varctx*>(ctx);
  bool nameok = true;
  adpdrg(armain.begsrs, armain.nobs, c.f->srsrd, c.f->lper, c.irreg, c.seen, nameok, ok);
}

i32 rdutyp(const dict& d, const i32* codes, usrspc& s, bool& ok) {
  farr<i32, 1, nusrmx> ix{};
  i32 n = 0;
  bool lok = true;
  rdchl(d, nusrmx, ix.view(), n, "Improper entry for usertype.  See Section 7 of Reference Manual.",
        lok, ok);
  if (!lok || n < 1) return 0;
  s.ntyp = n;
  // An empty place counts as an ordinary user effect. With the regression spec's tables,
  // (td,,holiday) has the indexes 3, 0, 15 and gives PRGTTD, PRGTUD and PRGUHL. Both tables must
  // come from the same spec, as codes is indexed by positions in d.
  for (i32 k = 1; k <= n; ++k) s.typ(k) = ix(k) == 0 ? PRGTUD : codes[ix(k) - 1];
  return n;
}

bool rdaict(const dict& d, i32 ntd, const char* badmsg, const char* more, const idat& vpos,
            aicsel& a, bool& ok) {
  farr<i32, 1, 3> ix{};
  i32 n = 0;
  bool lok = true;
  rdchs(d, 3, ix.view(), n, badmsg, lok, ok);
  if (!lok) {
    if (more != nullptr) errlin(more);
    return false;
  }
  bool two = false;
  for (i32 k = 1; k <= n; ++k) {
    // The caller's dictionary must list its ntd trading-day kinds first, then easter, then user.
    // With ntd = 5 these last two are 6 and 7.
    if (ix(k) >= 1 && ix(k) <= ntd) {
      if (a.itd != 0) two = true;
      a.itd = ix(k);
    } else if (ix(k) == ntd + 1) {
      a.eas = true;
    } else if (ix(k) == ntd + 2) {
      a.usr = true;
    }
  }
  // Two trading-day kinds make the request ambiguous. The selection may be partly filled by then,
  // so the caller must not use it after a false result.
  if (two) {
    verr(vpos, "Can only specify one type of trading day in aictest.", ok);
    return false;
  }
  return true;
}

void setcof(const usrspc& s, i32 npre, i32 nusr, bool& ok) {
  // The list has to cover the user columns too, though they don't exist yet. With 3 predefined and
  // 2 user columns it needs 5 values: 1 to 3 are stored here, and getreg hands 4 and 5 to usradd.
  if (s.ub.nb == npre + nusr) {
    for (i32 j = 1; j <= npre; ++j) {
      cmdldt.b(j) = s.bv(j);
      cmdl.colfix(j) = s.bfx(j);
    }
  } else {
    errlin("ERROR: Number of initial values is not the same as the number of regression");
    errlin("       variables.");
    ok = false;
  }
}

void puttyp(const usrspc& s, i32 nusr, i32& nusty, fvec<i32> ty) {
  if (s.ntyp > 0) {
    nusty = s.ntyp;
    for (i32 k = 1; k <= s.ntyp; ++k) ty(k) = s.typ(k);
  }
  // Regressors beyond the given types first become plain user effects. grptyp may still overwrite
  // them when a single type was given for all.
  for (i32 k = s.ntyp + 1; k <= nusr && k <= nusrmx; ++k) ty(k) = PRGTUD;
}

void grptyp(const usrspc& s, i32 nusr, fvec<i32> ty, const char* const (&msg)[3], bool& ok) {
  if (s.ntyp <= 0) return;
  if (fndgrp("User-Defined", 12) == 0) {
    for (const char* l : msg) errlin(l);
    ok = false;
  } else if (s.ntyp == 1 && nusr >= 2) {
    // A single given type is spread over all user regressors. With two or more given types the
    // list stands as puttyp left it.
    for (i32 k = 2; k <= nusr; ++k) ty(k) = ty(1);
  }
}

// ---- the spec -----------------------------------------------------------------

namespace {

// What the regression spec keeps while its arguments are read.
struct regst {
  usrspc u;
  bool tdaic = false;  // aictest names a trading-day kind
  bool tdutyp = false, lomtyp = false, lpytyp = false;  // from usertype
  varctx vc;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;  // the spec's tables and log keys
};

// Reads the value of argument ia (vpos where it starts) into the model and s.
void rdrarg(regst& s, const usrtgt& ut, gtflag_t& f, i32 ia, const idat& vpos, bool& ok) {
  switch (ia) {
    case AVARS:
      gtpdrg(varelm, &s.vc, ok);
      break;
    case AUSER:
    case ADATA:
    case ASTART:
    case AFILE:
    case AFMT:
    case AB:
      // Moves the argument number onto the key numbering of usrget. This works because the two
      // lists have the same order, which the check beside the enum enforces.
      usrget(static_cast<usrkey>(ia - AUSER + UUSER), s.u.ua, ut, f, vpos, s.u.ub, ok);
      break;
    case APRINT:
      getprt(s.tfirst, s.tcount, ok);
      break;
    case ASAVE:
      getsav(s.tfirst, s.tcount, ok);
      break;
    case ASVLOG:
      getsvl(s.sfirst, s.scount, ok);
      break;
    case AAICT: {
      aicsel a;
      if (!rdaict(daict, 5, "Choices for aictest are td, tdnolpyear, tdstock, td1coef, td1nolpyear",
                  "        user, and easter.", vpos, a, ok))
        break;
      // The global test flags are set after the whole list was accepted, so a refused list leaves
      // them as they were.
      if (a.itd != 0) {
        aictst.itdaic = a.itd;
        s.tdaic = true;
      }
      if (a.eas) aictst.laices = true;
      if (a.usr) aictst.laicus = true;
      break;
    }
    case AEASTM: {
      const i32 k = rdchc(dyesno, "Choices for eastermeans are yes and no.", ok);
      if (k > 0) armalg.leastm = k == 1;
      break;
    }
    case ANOAPP:
      rdnoap(ok);
      break;
    case AUTYPE: {
      const i32 n = rdutyp(dutype, utcode, s.u, ok);
      // Notes which kinds of effect the user regressors stand for. getreg needs this to keep the
      // trading-day and holiday adjustment on when the effect comes from user columns and no
      // predefined variable.
      for (i32 k = 1; k <= n; ++k) {
        const i32 c = s.u.typ(k);
        if (c == PRGTTD || c == PRGTST) s.tdutyp = true;
        if (c == PRGTLM || c == PRGTLQ) s.lomtyp = true;
        if (c == PRGTLY) s.lpytyp = true;
        if (c == PRGTEA || c == PRGTLD || c == PRGTTH || c == PRGUHL || c == PRGTSC) f.lhol = true;
      }
      break;
    }
    case ATCRT:
      rdtcrt(f, vpos, ok);
      break;
    case AAICDF: {
      double v = 0.0;
      if (rddbl1(v, ok)) aictst.aicdiff = v;
      break;
    }
    case ACENTR: {
      const i32 k = rdchc(dcentr, "Choices for centeruser are mean and seasonal.", ok);
      if (k > 0) s.u.ua.centr = k;
      break;
    }
    default:
      break;
  }
}

// Reads the initial coefficients, with a placeholder for each leap-year
// coefficient that the log turns into a prior adjustment.
void regcof(usrspc& u, i32 npre, bool& ok) {
  // A reference, so the placeholders counted here are also seen by setcof and by the length check
  // in getreg.
  i32& nb = u.ub.nb;
  // The leap-year coefficient of a trading-day group that the log turns
  // into a prior adjustment is not in a list written for that model: a
  // placeholder keeps the columns in step.  Under the automatic choice
  // the list may have been written for either model (a saved model
  // holds the choice's), so the placeholders go in only when the list
  // is short of exactly the leap-year columns: the full-span one, or
  // with its change-of-regime forms too ("Leap Year I", "Leap Year II")
  // when a trend run had them all taken out before the test chose the
  // log.
  auto isly = [](i32 j, bool lrgm) {
    ftext<pcolwk> t;
    i32 nt = 0;
    coltl(j, t, nt);
    if (nt < 9 || !cmpstr(cmpkquote, t.c, 9, "Leap Year", 9)) return false;
    // The narrow form accepts the full-span column alone. The wide form also accepts a title that
    // goes on after a space, as "Leap Year I" does.
    return nt == 9 || (lrgm && t.c[9] == ' ');
  };
  bool lins = cpktd.tdlpy && lpylog(), lrgm = false;
  if (cpktd.tdlpy && armalm.fcntyp == 0) {
    i32 n1 = 0, n2 = 0;
    for (i32 j = 1; j <= cmdl.nreg; ++j) {
      if (isly(j, false)) ++n1;
      if (isly(j, true)) ++n2;
    }
    // Suppose there are 8 predefined columns, among them one full-span and two regime leap-year
    // columns, so n1 = 1 and n2 = 3. A list of 7 values is short by 1 and gets one placeholder; a
    // list of 5 is short by 3 and gets three. Any other shortfall adds none, and setcof reports
    // the mismatch.
    const i32 shrt = npre + usrreg.nusr - nb;
    lins = shrt > 0 && (shrt == n1 || shrt == n2);
    lrgm = shrt != n1;
  }
  if (lins) {
    for (i32 j = 1; j <= cmdl.nreg; ++j) {
      if (!isly(j, lrgm)) continue;
      if (nb >= ncolmx) {
        nb = ncolmx + 1;  // no room: the count cannot match
        break;
      }
      // Moves the tail up from its end, so that no value is overwritten before it is copied. With
      // 3 values and j = 2, entry 3 goes to 4 and 2 to 3, and entry 2 takes the placeholder. As j
      // rises, the entries before it are already in step with their columns.
      for (i32 k = nb; k >= j; --k) {
        u.bv(k + 1) = u.bv(k);
        u.bfx(k + 1) = u.bfx(k);
      }
      u.bv(j) = 1.0;
      u.bfx(j) = false;
      ++nb;
    }
  }
  setcof(u, npre, usrreg.nusr, ok);
}

// Steps 4 to 6: the user types, the fixed state (cmdl.usrfix: every column
// of the user groups fixed) and the outlier order.
void regfxu(const usrspc& u, bool& ok) {
  static constexpr const char* notyp[3] = {
      "ERROR: Cannot specify group types for user-defined regression",
      "       variables if user-defined regression variables are not",
      "       defined in the regression spec."};
  grptyp(u, usrreg.nusr, usrreg.usrtyp.view(), notyp, ok);
  regfix();
  // usrfix is set when there are user regressors and something is fixed. It has to follow regfix,
  // which works out regfxs.
  if (usrreg.nusr > 0 && cmdl.regfxs >= 2) {
    bool all = cmdl.regfxs == 3;
    if (!all) {
      all = true;
      bool any = false;
      for (i32 g = 1; g <= cmdl.ngrp; ++g) {
        if (!usrgrp(g)) continue;
        any = true;
        for (i32 j = cmdl.grpcol(g - 1); j < cmdl.grpcol(g); ++j)
          if (!cmdl.colfix(j)) all = false;
      }
      // Without a user group the loop finds no column that isn't fixed, so any keeps an empty
      // search from counting as "all fixed".
      all = all && any;
    }
    cmdl.usrfix = all;
  }
  // Sorting carries each coefficient and its flag along, so the fixed state worked out above still
  // holds afterwards.
  otsort();
}

}  // namespace

void getreg(gtflag_t& f, bool& inptok) {
  bool ok = true;
  regst s;
  s.vc.f = &f;
  s.vc.irreg = false;
  tblslc("regression", s.tfirst, s.tcount);
  svlslc("regression", s.sfirst, s.scount);

  static postab<TVKA_DICT_N(REGARGS)> argpos;
  // The table outlives the call, so positions left by an earlier regression spec are cleared
  // first.
  rstpos(argpos);
  const dict ad = regarg;
  i32 ia = 0;
  runtch.usrx = 1;  // the reader of the user regressors writes them
  // Points the shared user-regressor helpers at the storage of the regression model. The last
  // member is the irregular flag, which selects the wording of messages and the spec name for the
  // file reader.
  usrtgt ut{&usrreg.nusr,  tview(usrreg.usrtxt), usrreg.usrtpt.view(), armadp.usrx.flat(),
            &armain.nusrob, &armain.bgusrx,       false};
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    rdrarg(s, ut, f, ia, vpos, ok);
  }
  if (s.vc.seen.hol) f.lhol = true;

  // 1. Initial coefficients.
  const i32 npre = cmdl.nreg;
  // The predefined coefficients go in while the model holds no user columns yet. npre, counted
  // just before, therefore also marks where the user part of the list begins.
  if (s.u.ub.haveb) regcof(s.u, npre, ok);

  // 2. and 3. The user regressors.
  usrred(s.u.ua, ut, f, ok);
  // Remembered whenever a file was named, whether or not reading it succeeded.
  if (s.u.ua.lfile) {
    f.usrfil = s.u.ua.file;
    f.nusrfl = s.u.ua.nfil;
  }
  // A list of the wrong length was already reported by setcof. Here it makes usradd ignore the
  // coefficients, so that none lands on the wrong column.
  const bool okb = s.u.ub.haveb && s.u.ub.nb == npre + usrreg.nusr;
  usradd(s.u.ua, ut, f, s.u.bv.from(npre + 1), s.u.bfx.from(npre + 1), okb, ok);
  // Types of the user regressors: as given; one type given for several
  // regressors applies to all; the others are user (18).
  puttyp(s.u, usrreg.nusr, numotl.nusrty, usrreg.usrtyp.view());

  // 4. to 6. User types, fixed state, outlier order.
  if (cmdl.nreg > 0) regfxu(s.u, ok);

  // 7. and 8. Effects that are not in the model.
  if (aictst.laices) f.lhol = true;
  // A trading-day effect can come from a predefined variable, from the type of a user regressor or
  // from a requested test. One of these is enough to keep the adjustment.
  const bool tdin = s.vc.seen.td || s.vc.seen.lom || s.vc.seen.lpy || s.tdutyp || s.lomtyp ||
                    s.lpytyp || s.tdaic;
  // Just the value 1 is changed to 0, so a -1 from noapply keeps its meaning.
  if (lntadj.adjtd == 1 && !tdin) lntadj.adjtd = 0;
  if (lntadj.adjhol == 1 && !f.lhol) lntadj.adjhol = 0;
  // Written on failure alone, so that errors from earlier specs stay recorded.
  if (!ok) inptok = false;
}

namespace {
constexpr argdoc regdocs[] = TVKA_ARGDOC(REGARGS);
}  // namespace

std::span<const argdoc> regdoc() { return regdocs; }

}  // namespace tvka
