/*
 * Reads the arguments of one series spec in whatever order they come, then settles at the end what
 * depends on several of them at once. getsrs loops over the arguments and rdsarg stores their
 * values in the shared records or in a srsst that lives for one call. After the loop the order is
 * fixed: srsdts settles the period, srsfil reads the data file with it, srsspn derives the span
 * and model span from the series length, and spcstr places the spectrum start within that span.
 * Errors collect in a local flag, so reading goes on after a message.
 */
#include "spec/getsrs.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "records/span.h"
#include "records/spec.h"
#include "spec/argdoc.h"
#include "spec/argrd.h"
#include "spec/datafile.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "spec/srsarg.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/spncov.h"

namespace tvka {

namespace {

// The order of the words is the coding: rdsarg stores the position of the choice less 2, so none
// becomes -1, add 0, sub 1, mult 2 and div 3.
constexpr dictab<5, 24> dcmptp("none add sub mult div");

// The arguments of the series spec: X(enumerator, word, kind, values,
// default, meaning), spec/argdoc.h.
#define SRSARGS(X)                                                                                \
  X(ADATA, data, akreals, "at most 840 values", "",                                              \
    "the values of the series in time order (or file)")                                           \
  X(ASTART, start, akdate, "", "year 1, period 1", "the date of the first value")                \
  X(APERIOD, period, akint, "1 to 12 (4 or 12 for an adjustment)", "12",                          \
    "the number of observations per year")                                                         \
  X(ASPAN, span, akdates, "two dates within the series, either may be empty", "the whole series", \
    "the span of the series that is modelled and adjusted")                                        \
  X(ATITLE, title, aktext, "at most 79 characters", "", "the title of the series")               \
  X(AFILE, file, akfile, "", "", "the data file that holds the series (or data)")                \
  X(AFORMAT, format, akfmt, "a data file layout or a record format", "free",                     \
    "the layout of the data file")                                                                \
  X(APRINT, print, akprt, "", "default", "the tables of this spec to print")                     \
  X(ASAVE, save, aksav, "", "", "the tables of this spec to save")                               \
  X(ANAME, name, aktext, "at most 64 characters", "the output name",                              \
    "the name of the series (the first 16 characters head the pages)")                             \
  X(APREC, precision, akint, "0 to 5", "0",                                                       \
    "the implied decimals of the values of a fixed-column data file")                              \
  X(ADEC, decimals, akint, "0 to 5", "0", "the decimals of the printed tables")                  \
  X(ASPCST, spectrumstart, akdate, "a date within the span", "the last 96 values of the span",       \
    "the first date of the data used for the spectra")                                             \
  X(AMSPAN, modelspan, akdates, "two dates within the span, either may be empty; year 0 = last", \
    "the span", "the span of the series used to estimate the regARIMA model")                     \
  X(ADIFSP, diffspectrum, akchc, ch(dspdif), "yes",                                               \
    "difference the series before its spectrum (first: first differences)")                       \
  X(ACMPTP, comptype, akchc, ch(dcmptp), "none",                                                  \
    "how the series enters a composite (add, subtract, multiply, divide)")                         \
  X(ACMPWT, compwt, akreal, "above 0", "1.0", "the weight of the series in its composite")       \
  X(ASPTYP, spectrumtype, akchc, ch(dsptyp), "arspec",                                            \
    "the spectrum estimator: autoregressive or periodogram")                                       \
  X(AMVCOD, missingcode, akreal, "", "-99999", "the value that marks a missing observation")     \
  X(AMVVAL, missingval, akreal, "", "1000000000",                                                 \
    "the value that stands in for a missing observation until the model estimates it")           \
  X(ASVPRC, saveprecision, akint, "", "15", "the significant digits of saved numbers")           \
  X(AYR2K, yr2000, akchc, ch(yesnot), "yes",                                                      \
    "two-digit years of a data file may fall in the 2000s (no: always 19xx)")                  \
  X(ASVLOG, savelog, aksvl, "", "", "the statistics of this spec to write into the log")         \
  X(ATRIM, trimzero, akchc, ch(dtrim), "yes",                                                     \
    "drop zeros at the ends of a fixed-column data file (span: outside the span)")                \
  X(ADIVPW, divpower, akint, "-9 to 9", "",                                                       \
    "the printed tables show the values divided by 10 to this power")                              \
  X(ASPSRS, spectrumseries, akchc, ch(dspsrs, "(a1, a19, b1, e1: the same four by their table names)"), "adjoriginal",     \
    "the series whose spectrum is shown: as read, outlier-adjusted, prior-adjusted, modified")   \
  X(AMXSAR, maxspecar, akint, "1 to 30", "30", "the largest order of the autoregressive spectrum")\
  X(ASPSIG, spectrumsig, akreal, "above 0", "6.0",                                                \
    "how far in stars a peak must exceed its neighbours to be visually significant")             \
  X(APKWID, peakwidth, akint, "1 to 5", "1 (3 for quarterly data)",                              \
    "the distance in frequencies to the neighbours a peak is compared with")                     \
  X(AAPFC, appendfcst, akchc, ch(yesnot), "no", "append the forecasts to the printed and saved series")  \
  X(AAPBC, appendbcst, akchc, ch(yesnot), "no", "append the backcasts to the printed and saved series")  \
  X(ATYPE, type, akchc, ch(dstype), "", "whether the series is a flow or a stock")
// The enumerators, the dictionary and the documentation all expand from the one list, so their
// orders agree. A new entry in SRSARGS also needs a case in rdsarg, whose default reads nothing.
enum : i32 { TVKA_DICT_ENUM(SRSARGS) };
constexpr auto srsarg = TVKA_DICT(SRSARGS);
constexpr argdoc srsdocs[] = TVKA_ARGDOC(SRSARGS);

void cpdat(const idat& from, idat& to) {
  to(1) = from(1);
  to(2) = from(2);
}

// The range check of saveprecision uses nsvpmx while its message spells out 15, so changing the
// constant stops the build until the text is changed with it.
static_assert(nsvpmx == 15, "the saveprecision message names the bound");

// What the series spec keeps while its arguments are read.
struct srsst {
  // These hold notset until a date is read, and an end left empty in the spec stays so; isset then
  // decides between the given date and a default.
  idat spn1, spn2, mspn1, mspn2;
  ftext<namlen> file, fmt;
  i32 nfil = 0, nfmt = 0;
  bool lttl = false, lname = false, lfmt = false, lstart = false, lfile = false;
  bool ldatag = false, lmspn = false;
  i32 ndec = 0, ktrim = 0;
  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;  // the spec's tables and log keys
};

// Reads the data values, which neither a data metafile nor a file may give
// too.
void rdsdat(srsst& s, gtflag_t& f, const idat& vpos, bool& ok) {
  // Neither message ends the function: the list is still read below, so that the lexer gets past
  // it and the next argument can be found.
  if (f.ldata) {
    verr(vpos, "Cannot use data argument when a data metafile is used.", ok);
  } else if (s.lfile) {
    verr(vpos, "Use either data or file, not both", ok);
  }
  i32 n = 0;
  // lok tells whether this list alone was read well, whereas ok may already be false from an
  // earlier argument.
  bool lok = true;
  gtdpvc('(', true, nobsmx, armadp.ysrs.view(), n, lok, ok);
  if (lok && n > 0) {
    spnown::series_length(n);
    s.ldatag = true;
    f.srsrd = true;
  } else {
    // With a length of 0, getsrs treats the series as absent even if f.srsrd is set, unless a file
    // supplies it later.
    spnown::series_length(0);
  }
}

// Reads the seasonal period: 1 to 12, and the period already assumed when
// one is.
void rdperd(gtflag_t& f, const idat& vpos, bool& ok) {
  i32 v = 0;
  // A real is read as every integer argument reads one: its integer
  // part, the rest being the next token ("12.5" gives 12 and ".5").
  if ((clex.toktyp != INTGR && clex.toktyp != DBL) || !getint(v, &ok)) {
    // The bad value is skipped so that the loop in getsrs resumes at the next argument. A closing
    // brace or the end of the input is left in place, because it is what ends the spec. The skip
    // has its own flag, as the error is already reported here.
    verr(vpos, "Invalid seasonal period", ok);
    if (clex.toktyp != RBRACE && clex.toktyp != EOI) {
      bool skok = true;
      skparg(skok);
    }
  } else if (v > 12) {
    inpter(PERROR, vpos, "Seasonal period too large.");
    errlin("        See Section 2.7 of the Reference Manual on program limits");
    ok = false;
  } else if (v < 1) {
    // A period must count at least one observation per year.
    verr(vpos, "Invalid seasonal period", ok);
  } else if (f.lper && v != cmdl.sp) {
    // A period equal to the one already settled is accepted: with 12 settled, 12 passes and 4 ends
    // here.
    verr(vpos, "Assumed seasonal period of 12", ok);
  } else {
    // The value and its flag are set together, because srsdts may replace or cap the period while
    // f.lper is false.
    cmdl.sp = v;
    f.lper = true;
  }
}

// Reads the data file's name, which neither data nor a data metafile may
// give too.
void rdsfil(srsst& s, const gtflag_t& f, const idat& vpos, bool& ok) {
  // This catches data given before file; the opposite order is caught in rdsdat, so both checks
  // are needed.
  if (s.ldatag) {
    verr(vpos, "Use either data or file, not both", ok);
  } else if (f.ldata) {
    verr(vpos, "Cannot use file argument when a data metafile is used.", ok);
  }
  ftext<namlen> t;
  i32 len = 0;
  // The name is read before the metafile test so that its text is consumed in either case. With a
  // metafile the name that getsrs put into s.file is kept.
  if (rdtxt1(t, len, ok) && !f.ldata) {
    s.file = t;
    s.nfil = len;
    s.lfile = true;
  }
}

// Reads the value of argument ia (vpos where it starts) into the series
// records and s.
void rdsarg(srsst& s, gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, i32 ia, const idat& vpos,
            bool& ok) {
  switch (ia) {
    case ADATA: rdsdat(s, f, vpos, ok); break;
    case ASTART: {
      idat d = armain.begsrs;
      // The flag is set only after a good read, since srsdts takes a start without a period to
      // mean monthly data.
      if (rddat1(f, d, ok)) s.lstart = true;
      spnown::series_start(d);
      break;
    }
    case APERIOD: rdperd(f, vpos, ok); break;
    case ASPAN:
      spnarg(f, s.spn1, s.spn2, vpos, "Need two dates for the span or use a comma as place holder.",
             ok);
      break;
    case ATITLE:
      if (rdttl1(srsttl, nsrttl, ok)) s.lttl = true;
      break;
    case AFILE: rdsfil(s, f, vpos, ok); break;
    case AFORMAT:
      if (rdtxt1(s.fmt, s.nfmt, ok)) s.lfmt = true;
      break;
    case APRINT: getprt(s.tfirst, s.tcount, ok); break;
    case ASAVE: getsav(s.tfirst, s.tcount, ok); break;
    case ASVLOG: getsvl(s.sfirst, s.scount, ok); break;
    case ANAME:
      if (rdtxt1(rote.srsnam, rote.nsrsnm, ok)) s.lname = true;
      break;
    case APREC:
      rdirng(s.ndec, vpos, 0, 5, "Number of input decimals must be between 0 and 5, inclusive",
             ok);
      break;
    case ADEC:
      rdirng(optxin.ndec, vpos, 0, 5,
             "Number of output decimals must be between 0 and 5, inclusive", ok);
      break;
    case ASPCST: rddat1(f, rho.spcbeg, ok); break;
    case AMSPAN:
      // The flag makes srsspn check the model span against the span, which it leaves out when the
      // argument was not read.
      if (spnarg(f, s.mspn1, s.mspn2, vpos,
                 "Need two dates for the model span or use a comma as place holder.", ok))
        s.lmspn = true;
      break;
    case ADIFSP: rdsdif(ok); break;
    case ACMPTP: {
      i32 k = rdchc(dcmptp, "Available composite types are none, add, sub, mult, div.", ok);
      if (k > 0) {
        // Choice 1 (none) gives -1 and fails the test below, so it leaves f.lcomp as it was; add
        // gives 0 and passes when icmpst is 0.
        mq11.icmptp = k - 2;
        if (mq11.icmptp >= 0 && mq11.icmpst == 0) f.lcomp = true;
      }
      break;
    }
    case ACMPWT:
      rdposd(mq11.cmpwt, vpos, "Value of composite weight must be greater than zero.", ok);
      break;
    case ASPTYP: rdsptp(ok); break;
    case AMVCOD: {
      // The value goes through a local so that a failed read leaves the code in force unchanged;
      // missingval below does the same.
      double v = 0.0;
      if (rddbl1(v, ok)) missvl.mvcode = v;
      break;
    }
    case AMVVAL: {
      double v = 0.0;
      if (rddbl1(v, ok)) missvl.mvval = v;
      break;
    }
    case ASVPRC:
      // A saved number of more than 15 digits does not fit its field.
      rdirng(savcmn.nsvprc, vpos, 0, nsvpmx,
             "Value of saveprecision must be between 0 and 15, inclusive.", ok);
      break;
    case AYR2K: rdyn(lntmsc.yr2000, "Available options for yr2000 are yes or no.", ok); break;
    case ATRIM: rdtrim(s.ktrim, ok); break;
    case ADIVPW:
      rdirng(optxin.divpwr, vpos, -9, 9,
             "Value entered for divpower must bebetween -9 and 9, inclusive.", ok);
      break;
    case ASPSRS: rdspsr(ok); break;
    case AMXSAR:
      rdirng(rho.mxarsp, vpos, 1, 30,
             "Max order for AR spectrum must be between 1 and 30, inclusive", ok);
      break;
    case APKWID:
      rdirng(rho.pkwid, vpos, 1, 5, "Spectral peak width must be between 1 and 5, inclusive", ok);
      break;
    case ASPSIG:
      rdposd(rho.spcsig, vpos, "Visual signifcance criteria must be greater than zero.", ok);
      break;
    case AAPFC:
      rdyn(ctbllg.lapfct, "Available options for appending forecasts are yes or no.", ok);
      break;
    case AAPBC:
      rdyn(ctbllg.lapbct, "Available options for appending backcasts are yes or no.", ok);
      break;
    case ATYPE: rdstyp(ok); break;
    default:
      break;
  }
}

// The period settled at the "}", and the start and span dates checked
// against it.
void srsdts(const srsst& s, gtflag_t& f, bool& ok) {
  // This can be decided only after the last argument, because period may follow start in the spec.
  if (!f.lper && s.lstart) {
    cmdl.sp = 12;
    f.lper = true;
  }
  // Without a period or a start, a value above 12 is brought down to 12 and a smaller one stands,
  // for instance 4.
  if (!f.lper && cmdl.sp > 12) cmdl.sp = 12;
  const i32 sp = cmdl.sp;

  // The date is tested even when start was not given, so the one standing in the record must also
  // fit the period.
  if (!isdate(armain.begsrs, sp)) {
    nopos("Start date not valid", ok);
    f.lper = false;
  }
  if (isset(s.spn1)) {
    // The span start is stored here, before the series is read; srsspn fills it in only when it
    // was not given.
    spnown::span_start(s.spn1);
    if (!isdate(s.spn1, sp)) nopos("Span starting date not valid", ok);
  }
  if (isset(s.spn2) && !isdate(s.spn2, sp)) nopos("Span ending date not valid", ok);
  // Trimming outside the span needs both of its ends, so a span with one end left empty is refused
  // with this choice.
  if ((!isset(s.spn1) || !isset(s.spn2)) && s.ktrim == 1)
    nopos("Must specify starting and ending span when trimzero=span.", ok);
}

// Reads the series from its data file, with the period, the start, the
// name and the title.
void srsfil(srsst& s, gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, bool& ok) {
  // The request works both ways: it takes in what the spec gave and brings back what the file
  // settled. The values, name and title are views of the records themselves, so after the call
  // only their lengths, the period and the start need copying back.
  dfreq rq;
  rq.mxobs = nobsmx;
  rq.file = s.file.data();
  rq.nfil = s.nfil;
  rq.lfmt = s.lfmt;
  rq.fmt = s.fmt.data();
  rq.nfmt = s.nfmt;
  rq.ktrim = s.ktrim;
  rq.y = armadp.ysrs.view();
  rq.lper = f.lper;
  rq.sp = cmdl.sp;
  rq.lname = s.lname;
  rq.name = tview(rote.srsnam);
  rq.nname = rote.nsrsnm;
  rq.lttl = s.lttl;
  rq.ttl = tview(srsttl);
  rq.nttl = nsrttl;
  rq.ndec = s.ndec;
  rq.lstart = s.lstart;
  rq.start = armain.begsrs;
  rq.spnbeg = s.spn1;
  rq.spnend = s.spn2;
  gtfldt(rq, ok);
  f.lper = rq.lper;
  cmdl.sp = rq.sp;
  rote.nsrsnm = rq.nname;
  nsrttl = rq.nttl;
  s.lstart = rq.lstart;
  spnown::series_start(rq.start);
  // A failed or empty read leaves f.srsrd as it was, so a series is not announced without values.
  if (rq.ok && rq.nobs > 0) {
    spnown::series_length(rq.nobs);
    f.srsrd = true;
  }
}

// The span and the model span of a series read, checked against the series
// (send: the end of the span).
void srsspn(const srsst& s, i32 p, idat& send, bool& ok) {
  if (!isset(s.spn1)) spnown::span_start(armain.begsrs);
  if (isset(s.spn2)) {
    cpdat(s.spn2, send);
  } else {
    // The offset is one less than the count because the first observation is itself in the series:
    // 120 monthly values from January 1990 end 119 months later, in December 1999.
    addate(armain.begsrs, p, armain.nobs - 1, send);
  }
  i32 d = 0;
  dfdate(send, cmdldt.begspn, p, d);
  // The difference of the two dates leaves out one end, hence the 1 added: 119 months apart means
  // 120 observations. The span start must be stored before this, as the difference is taken from
  // it.
  spnown::span_length(d + 1);
  if (!chkcvr(armain.begsrs, armain.nobs, cmdldt.begspn, cmdldt.nspobs, p)) {
    nopos("Span not within the series", ok);
    cvrerr("series", armain.begsrs, armain.nobs, "span", cmdldt.begspn, cmdldt.nspobs, p);
  }
  // Model span.
  if (isset(s.mspn1)) {
    spnown::model_span_start(s.mspn1);
    if (!isdate(s.mspn1, p)) nopos("Model span starting date not valid", ok);
  } else {
    spnown::model_span_start(cmdldt.begspn);
  }
  if (!isset(s.mspn2)) {
    spnown::model_span_end(send);
  } else if (s.mspn2(1) == 0) {
    // Year 0 asks for the latest such period that does not pass the end of the span. With a span
    // ending in month 10 of 1999, period 12 gives month 12 of 1998, and period 6 gives month 6 of
    // 1999.
    const i32 per = s.mspn2(2);
    spnown::model_span_end(idat{{per > send(2) ? send(1) - 1 : send(1), per}});
    // The period is also kept apart from the date, which by itself no longer shows that year 0 was
    // given.
    revcmn.mdlprd = per;
  } else {
    spnown::model_span_end(s.mspn2);
    if (!isdate(s.mspn2, p)) nopos("Model span ending date not valid", ok);
  }
  if (s.lmspn) {
    i32 nm = 0;
    dfdate(armain.endmdl, armain.begmdl, p, nm);
    // As with the span, the difference becomes a count of observations, which is what chkcvr
    // takes.
    ++nm;
    if (!chkcvr(cmdldt.begspn, cmdldt.nspobs, armain.begmdl, nm, p)) {
      nopos("Model span not within the span of available data.", ok);
      cvrerr("span", cmdldt.begspn, cmdldt.nspobs, "model span", armain.begmdl, nm, p);
    }
  }
}

// The start of the spectral plots: the last 96 observations of the span by
// default, else checked against the span (send its end).
void spcstr(i32 p, const idat& send, bool& ok) {
  if (!isset(rho.spcbeg)) {
    // Going back 95 periods from the end gives 96 observations, the end included.
    addate(send, p, -95, rho.spcbeg);
    i32 k = 0;
    dfdate(rho.spcbeg, cmdldt.begspn, p, k);
    // A shorter span is used whole: with 60 observations the start would fall 36 periods before
    // the span, so k is -36 and the span start is taken.
    if (k < 0) cpdat(cmdldt.begspn, rho.spcbeg);
  } else if (!isdate(rho.spcbeg, p)) {
    nopos("Spectrum starting date not valid", ok);
  } else {
    // k counts from the span start and ke from its end. A start on the last observation has ke 0
    // and is refused; one period earlier, ke is -1 and two observations remain.
    i32 k = 0;
    dfdate(rho.spcbeg, cmdldt.begspn, p, k);
    i32 ke = 0;
    dfdate(rho.spcbeg, send, p, ke);
    if (k < 0)
      nopos("Starting date of spectral plots is before start of series.", ok);
    else if (ke >= 0)
      nopos("Starting date of spectral plots is after end of series.", ok);
  }
}

}  // namespace

void getsrs(gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, bool& inptok) {
  bool ok = true;  // this spec's own flag
  srsst s;
  // The dates must be marked as not given before the loop, since the later steps choose their
  // defaults by this mark.
  s.spn1.fill(notset);
  s.spn2.fill(notset);
  s.mspn1.fill(notset);
  s.mspn2.fill(notset);
  s.file.blank();
  s.fmt.blank();
  rho.spcbeg.fill(notset);
  // A metafile's file name is put in place as if file had been given, so the same path through
  // srsfil reads it. An empty name leaves lfile false.
  if (f.ldata && f.datfil) {
    s.file = *f.datfil;
    s.nfil = nblank(s.file);
    s.lfile = s.nfil > 0;
  }

  // The positions of this spec's tables and log keys must be found before the loop, because print,
  // save and savelog pass them to their readers.
  tblslc("series", s.tfirst, s.tcount);
  svlslc("series", s.sfirst, s.scount);

  // The table is static and keeps its contents between calls, so it is reset before the arguments
  // of this spec are read.
  static postab<TVKA_DICT_N(SRSARGS)> argpos;
  rstpos(argpos);
  const dict ad = srsarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    // The position is taken before the value is read, as the lexer moves on and messages should
    // point to where the value starts.
    const idat vpos = clex.curpos;
    rdsarg(s, f, srsttl, nsrttl, ia, vpos, ok);
  }

  // End of the spec.
  srsdts(s, f, ok);
  // The file is read only if nothing has failed so far, srsdts included, since the request carries
  // the period and the start settled there. Inline data takes precedence over a file.
  if (ok && s.lfile && !s.ldatag) srsfil(s, f, srsttl, nsrttl, ok);

  // Taken after the file is read, because srsfil may change the period.
  const i32 p = cmdl.sp;
  if (f.srsrd && armain.nobs > 0) {
    idat send;
    srsspn(s, p, send, ok);
    // Spectrum start.
    spcstr(p, send, ok);
  } else {
    // The plain message appears only when no other error was found. After an earlier error, a
    // named file gets a message saying why it was not read, and otherwise nothing is added.
    if (ok)
      nopos("No time series specified", ok);
    else if (s.lfile)
      nopos("Time series could not be read due to previously found errors", ok);
  }

  // The default waits for the settled period, as it depends on it: 3 for quarterly data, 1 for the
  // others. A width given in the spec is kept.
  if (rho.pkwid == notset) rho.pkwid = (cmdl.sp == 4) ? 3 : 1;
  // The default is the same code that the choice none gives in rdsarg.
  if (mq11.icmptp == notset) mq11.icmptp = -1;
  if (cmdl.srstyp == notset) cmdl.srstyp = 0;
  // The caller's flag is only ever lowered here, so an error found before this spec is not lost.
  if (!ok) inptok = false;
}

// The span refers to a constant table with static storage, so it stays valid for as long as the
// program runs.
std::span<const argdoc> srsdoc() { return srsdocs; }

}  // namespace tvka
