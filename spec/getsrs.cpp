#include "spec/getsrs.h"

#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "spec/argdoc.h"
#include "spec/argrd.h"
#include "spec/datafile.h"
#include "spec/prtargs.h"
#include "spec/readers.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/spncov.h"

namespace tvka {

namespace {

constexpr dictab<3, 16> dspdif("yes first no");
constexpr dictab<5, 24> dcmptp("none add sub mult div");
constexpr dictab<2, 24> dsptyp("arspec periodogram");
constexpr dictab<3, 16> dtrim("yes span no");
constexpr dictab<8, 80> dspsrs(
    "original outlieradjoriginal adjoriginal modoriginal a1 a19 b1 e1");
constexpr dictab<2, 16> dstype("flow stock");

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
enum : i32 { TVKA_DICT_ENUM(SRSARGS) };
constexpr auto srsarg = TVKA_DICT(SRSARGS);
constexpr argdoc srsdocs[] = TVKA_ARGDOC(SRSARGS);

bool isset(const idat& d) { return d(1) != notset && d(2) != notset; }

void cpdat(const idat& from, idat& to) {
  to(1) = from(1);
  to(2) = from(2);
}

// Reads a list of two dates with empty places into d1, d2 (not set when
// empty); false when the list did not hold exactly two places.
bool rdspan(gtflag_t& f, idat& d1, idat& d2, i32& n, bool& ok) {
  farr2<i32, 1, 2, 1, 2> dt{};
  dt.fill(notset);
  n = 0;
  bool lok = true;
  gtdtvc(f.lper, cmdl.sp, '(', false, 2, dt, n, lok, ok);
  if (!lok) return false;
  if (n != 2) return false;
  d1(1) = dt(1, 1);
  d1(2) = dt(2, 1);
  d2(1) = dt(1, 2);
  d2(2) = dt(2, 2);
  return true;
}

void nopos(const char* msg, bool& ok) {
  inpter(ERRNOP, 0, 0, msg);
  ok = false;
}

}  // namespace

void getsrs(gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, bool& inptok) {
  bool ok = true;  // this spec's own flag
  idat spn1, spn2, mspn1, mspn2;
  spn1.fill(notset);
  spn2.fill(notset);
  mspn1.fill(notset);
  mspn2.fill(notset);
  ftext<namlen> file, fmt;
  file.blank();
  fmt.blank();
  i32 nfil = 0, nfmt = 0;
  bool lttl = false, lname = false, lfmt = false, lstart = false, lfile = false;
  bool ldatag = false, lmspn = false;
  i32 ndec = 0, ktrim = 0;
  rho.spcbeg.fill(notset);
  if (f.ldata && f.datfil) {
    file = *f.datfil;
    nfil = nblank(file);
    lfile = nfil > 0;
  }

  i32 tfirst = 0, tcount = 0, sfirst = 0, scount = 0;
  tblslc("series", tfirst, tcount);
  svlslc("series", sfirst, scount);

  static postab<TVKA_DICT_N(SRSARGS)> argpos;
  rstpos(argpos);
  const dict ad = srsarg;
  i32 ia = 0;
  while (gtarg(ad, ia, argpos, ok)) {
    const idat vpos = clex.curpos;
    switch (ia) {
      case ADATA: {
        if (f.ldata) {
          inpter(PERROR, vpos, "Cannot use data argument when a data metafile is used.");
          ok = false;
        } else if (lfile) {
          inpter(PERROR, vpos, "Use either data or file, not both");
          ok = false;
        }
        i32 n = 0;
        bool lok = true;
        gtdpvc('(', true, nobsmx, armadp.ysrs.view(), n, lok, ok);
        if (lok && n > 0) {
          armain.nobs = n;
          ldatag = true;
          f.srsrd = true;
        } else {
          armain.nobs = 0;
        }
        break;
      }
      case ASTART: {
        idat d;
        d.fill(notset);
        bool got = false;
        getdat(f.lper, cmdl.sp, d, got, ok);
        if (got) {
          cpdat(d, armain.begsrs);
          lstart = true;
        }
        break;
      }
      case APERIOD: {
        i32 v = 0;
        // A real is read as every integer argument reads one: its integer
        // part, the rest being the next token ("12.5" gives 12 and ".5").
        if ((clex.toktyp != INTGR && clex.toktyp != DBL) || !getint(v, &ok)) {
          inpter(PERROR, vpos, "Invalid seasonal period");
          ok = false;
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
          inpter(PERROR, vpos, "Invalid seasonal period");
          ok = false;
        } else if (f.lper && v != cmdl.sp) {
          inpter(PERROR, vpos, "Assumed seasonal period of 12");
          ok = false;
        } else {
          cmdl.sp = v;
          f.lper = true;
        }
        break;
      }
      case ASPAN: {
        idat d1, d2;
        i32 n = 0;
        bool lok = true;
        if (rdspan(f, d1, d2, n, lok)) {
          cpdat(d1, spn1);
          cpdat(d2, spn2);
        } else if (lok && n == 1) {
          inpter(PERROR, vpos, "Need two dates for the span or use a comma as place holder.");
          ok = false;
        }
        if (!lok) ok = false;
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
          srsttl = t;
          nsrttl = p(1) - p(0);
          lttl = true;
        }
        break;
      }
      case AFILE: {
        if (ldatag) {
          inpter(PERROR, vpos, "Use either data or file, not both");
          ok = false;
        } else if (f.ldata) {
          inpter(PERROR, vpos, "Cannot use file argument when a data metafile is used.");
          ok = false;
        }
        ftext<namlen> t;
        i32 len = 0;
        if (rdtxt1(t, len, ok) && !f.ldata) {
          file = t;
          nfil = len;
          lfile = true;
        }
        break;
      }
      case AFORMAT: {
        if (rdtxt1(fmt, nfmt, ok)) lfmt = true;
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
      case ANAME: {
        if (rdtxt1(rote.srsnam, rote.nsrsnm, ok)) lname = true;
        break;
      }
      case APREC:
      case ADEC: {
        i32 v = 0;
        if (rdint1(v, ok)) {
          if (v < 0 || v > 5) {
            inpter(PERROR, vpos,
                   ia == APREC ? "Number of input decimals must be between 0 and 5, inclusive"
                               : "Number of output decimals must be between 0 and 5, inclusive");
            ok = false;
          } else if (ia == APREC) {
            ndec = v;
          } else {
            optxin.ndec = v;
          }
        }
        break;
      }
      case ASPCST: {
        idat d;
        d.fill(notset);
        bool got = false;
        getdat(f.lper, cmdl.sp, d, got, ok);
        if (got) cpdat(d, rho.spcbeg);
        break;
      }
      case AMSPAN: {
        idat d1, d2;
        i32 n = 0;
        bool lok = true;
        if (rdspan(f, d1, d2, n, lok)) {
          cpdat(d1, mspn1);
          cpdat(d2, mspn2);
          lmspn = true;
        } else if (lok && n == 1) {
          inpter(PERROR, vpos,
                 "Need two dates for the model span or use a comma as place holder.");
          ok = false;
        }
        if (!lok) ok = false;
        break;
      }
      case ADIFSP: {
        i32 k = rdchc(dspdif, "Available options for difference are yes or no.", ok);
        if (k == 1) {
          lntmsc.spcdif = true;
        } else if (k == 2) {
          lntmsc.spcdif = true;
          rho.spcdif = 1;
        } else if (k == 3) {
          lntmsc.spcdif = false;
          rho.spcdif = 0;
        }
        break;
      }
      case ACMPTP: {
        i32 k = rdchc(dcmptp, "Available composite types are none, add, sub, mult, div.", ok);
        if (k > 0) {
          mq11.icmptp = k - 2;
          if (mq11.icmptp >= 0 && mq11.icmpst == 0) f.lcomp = true;
        }
        break;
      }
      case ACMPWT: {
        rdposd(mq11.cmpwt, vpos, "Value of composite weight must be greater than zero.", ok);
        break;
      }
      case ASPTYP: {
        i32 k =
            rdchc(dsptyp, "Available options for spectrumtype are periodogram or arspec.", ok);
        if (k > 0) rho.spctyp = k - 1;
        break;
      }
      case AMVCOD: {
        double v = 0.0;
        if (rddbl1(v, ok)) missvl.mvcode = v;
        break;
      }
      case AMVVAL: {
        double v = 0.0;
        if (rddbl1(v, ok)) missvl.mvval = v;
        break;
      }
      case ASVPRC: {
        // A saved number of more than 15 digits does not fit its field.
        i32 v = 0;
        if (!rdint1(v, ok)) break;
        static_assert(nsvpmx == 15, "the message names the bound");
        if (v < 0 || v > nsvpmx) {
          inpter(PERROR, vpos, "Value of saveprecision must be between 0 and 15, inclusive.");
          ok = false;
        } else {
          savcmn.nsvprc = v;
        }
        break;
      }
      case AYR2K: {
        i32 k = rdchc(dyesno, "Available options for yr2000 are yes or no.", ok);
        if (k > 0) lntmsc.yr2000 = k == 1;
        break;
      }
      case ATRIM: {
        i32 k = rdchc(dtrim, "Available options for trimzero are yes, span or no.", ok);
        if (k > 0) ktrim = k - 1;
        break;
      }
      case ADIVPW: {
        i32 v = 0;
        if (rdint1(v, ok)) {
          if (v < -9 || v > 9) {
            inpter(PERROR, vpos,
                   "Value entered for divpower must bebetween -9 and 9, inclusive.");
            ok = false;
          } else {
            optxin.divpwr = v;
          }
        }
        break;
      }
      case ASPSRS: {
        bool bad = false;
        i32 k =
            rdchc(dspsrs, "Improper entry found for the spectrumseries argument.", ok, &bad);
        if (k > 0) {
          rho.spcsrs = (k - 1) % 4;
        } else if (bad) {
          errlin("        Valid entries for spectrumseries are a1, a19, b1, e1, original,");
          errlin("        outlieradjoriginal, adjoriginal, or modoriginal.");
        }
        break;
      }
      case AMXSAR:
      case APKWID: {
        i32 v = 0;
        if (rdint1(v, ok)) {
          const i32 hi = ia == AMXSAR ? 30 : 5;
          if (v < 1 || v > hi) {
            inpter(PERROR, vpos,
                   ia == AMXSAR ? "Max order for AR spectrum must be between 1 and 30, inclusive"
                                : "Spectral peak width must be between 1 and 5, inclusive");
            ok = false;
          } else if (ia == AMXSAR) {
            rho.mxarsp = v;
          } else {
            rho.pkwid = v;
          }
        }
        break;
      }
      case ASPSIG: {
        rdposd(rho.spcsig, vpos, "Visual signifcance criteria must be greater than zero.", ok);
        break;
      }
      case AAPFC: {
        i32 k = rdchc(dyesno, "Available options for appending forecasts are yes or no.", ok);
        if (k > 0) ctbllg.lapfct = k == 1;
        break;
      }
      case AAPBC: {
        i32 k = rdchc(dyesno, "Available options for appending backcasts are yes or no.", ok);
        if (k > 0) ctbllg.lapbct = k == 1;
        break;
      }
      case ATYPE: {
        i32 k = rdchc(dstype, "Available options for type are flow or stock.", ok);
        if (k > 0) cmdl.srstyp = k;
        break;
      }
      default:
        break;
    }
  }

  // End of the spec.
  if (!f.lper && lstart) {
    cmdl.sp = 12;
    f.lper = true;
  }
  if (!f.lper && cmdl.sp > 12) cmdl.sp = 12;
  const i32 sp = cmdl.sp;

  if (!isdate(armain.begsrs, sp)) {
    nopos("Start date not valid", ok);
    f.lper = false;
  }
  if (isset(spn1)) {
    cpdat(spn1, cmdldt.begspn);
    if (!isdate(spn1, sp)) nopos("Span starting date not valid", ok);
  }
  if (isset(spn2) && !isdate(spn2, sp)) nopos("Span ending date not valid", ok);
  if ((!isset(spn1) || !isset(spn2)) && ktrim == 1)
    nopos("Must specify starting and ending span when trimzero=span.", ok);

  if (ok && lfile && !ldatag) {
    dfreq rq;
    rq.mxobs = nobsmx;
    rq.file = file.data();
    rq.nfil = nfil;
    rq.lfmt = lfmt;
    rq.fmt = fmt.data();
    rq.nfmt = nfmt;
    rq.ktrim = ktrim;
    rq.y = armadp.ysrs.view();
    rq.lper = f.lper;
    rq.sp = cmdl.sp;
    rq.lname = lname;
    rq.name = tview(rote.srsnam);
    rq.nname = rote.nsrsnm;
    rq.lttl = lttl;
    rq.ttl = tview(srsttl);
    rq.nttl = nsrttl;
    rq.ndec = ndec;
    rq.lstart = lstart;
    rq.start = armain.begsrs;
    rq.spnbeg = spn1;
    rq.spnend = spn2;
    gtfldt(rq, ok);
    f.lper = rq.lper;
    cmdl.sp = rq.sp;
    rote.nsrsnm = rq.nname;
    nsrttl = rq.nttl;
    lstart = rq.lstart;
    armain.begsrs = rq.start;
    if (rq.ok && rq.nobs > 0) {
      armain.nobs = rq.nobs;
      f.srsrd = true;
    }
  }

  const i32 p = cmdl.sp;
  if (f.srsrd && armain.nobs > 0) {
    idat send;
    if (!isset(spn1)) cpdat(armain.begsrs, cmdldt.begspn);
    if (isset(spn2)) {
      cpdat(spn2, send);
    } else {
      addate(armain.begsrs, p, armain.nobs - 1, send);
    }
    i32 d = 0;
    dfdate(send, cmdldt.begspn, p, d);
    cmdldt.nspobs = d + 1;
    if (!chkcvr(armain.begsrs, armain.nobs, cmdldt.begspn, cmdldt.nspobs, p)) {
      nopos("Span not within the series", ok);
      cvrerr("series", armain.begsrs, armain.nobs, "span", cmdldt.begspn, cmdldt.nspobs, p);
    }
    // Model span.
    if (isset(mspn1)) {
      cpdat(mspn1, armain.begmdl);
      if (!isdate(mspn1, p)) nopos("Model span starting date not valid", ok);
    } else {
      cpdat(cmdldt.begspn, armain.begmdl);
    }
    if (!isset(mspn2)) {
      cpdat(send, armain.endmdl);
    } else if (mspn2(1) == 0) {
      const i32 per = mspn2(2);
      armain.endmdl(1) = per > send(2) ? send(1) - 1 : send(1);
      armain.endmdl(2) = per;
      revcmn.mdlprd = per;
    } else {
      cpdat(mspn2, armain.endmdl);
      if (!isdate(mspn2, p)) nopos("Model span ending date not valid", ok);
    }
    if (lmspn) {
      i32 nm = 0;
      dfdate(armain.endmdl, armain.begmdl, p, nm);
      ++nm;
      if (!chkcvr(cmdldt.begspn, cmdldt.nspobs, armain.begmdl, nm, p)) {
        nopos("Model span not within the span of available data.", ok);
        cvrerr("span", cmdldt.begspn, cmdldt.nspobs, "model span", armain.begmdl, nm, p);
      }
    }
    // Spectrum start.
    if (!isset(rho.spcbeg)) {
      addate(send, p, -95, rho.spcbeg);
      i32 k = 0;
      dfdate(rho.spcbeg, cmdldt.begspn, p, k);
      if (k < 0) cpdat(cmdldt.begspn, rho.spcbeg);
    } else if (!isdate(rho.spcbeg, p)) {
      nopos("Spectrum starting date not valid", ok);
    } else {
      i32 k = 0;
      dfdate(rho.spcbeg, cmdldt.begspn, p, k);
      i32 ke = 0;
      dfdate(rho.spcbeg, send, p, ke);
      if (k < 0)
        nopos("Starting date of spectral plots is before start of series.", ok);
      else if (ke >= 0)
        nopos("Starting date of spectral plots is after end of series.", ok);
    }
  } else {
    if (ok)
      nopos("No time series specified", ok);
    else if (lfile)
      nopos("Time series could not be read due to previously found errors", ok);
  }

  if (rho.pkwid == notset) rho.pkwid = (cmdl.sp == 4) ? 3 : 1;
  if (mq11.icmptp == notset) mq11.icmptp = -1;
  if (cmdl.srstyp == notset) cmdl.srstyp = 0;
  if (!ok) inptok = false;
}

std::span<const argdoc> srsdoc() { return srsdocs; }

}  // namespace tvka
