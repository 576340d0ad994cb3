// The per-run driver and the set-up of the run's files.
#include <sys/stat.h>

#include <cstring>
#include <utility>

#include "adjust/driver.h"
#include "io/files.h"
#include "io/log.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/run.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "regarima/mdlint.h"
#include "regarima/rgarma.h"
#include "run/errors.h"
#include "run/tvka.h"
#include "spec/driver.h"
#include "stability/analyses.h"
#include "tables/save.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Whether the name of n characters ends in ext (4 characters, lower case)
// in any mix of letter cases.
bool endsin(const char* name, i32 n, const char* ext) {
  if (n <= 3) return false;
  for (int j = 0; j < 4; ++j)
    if (lower(name[n - 4 + j]) != ext[j]) return false;
  return true;
}

// A name of n characters with a 4-character extension, NUL-terminated.
struct xname {
  char c[namlen + 8];
  i32 n = 0;
  xname(const char* base, i32 nb, const char* ext) {
    if (nb > namlen) nb = namlen;
    std::memcpy(c, base, static_cast<std::size_t>(nb));
    std::memcpy(c + nb, ext, 4);
    n = nb + 4;
    c[n] = '\0';
  }
};

// Whether two names denote the same file: the same text, or, when both
// exist, the same file on disk.
bool samefl(const char* a, i32 na, const char* b, i32 nb) {
  if (na == nb && std::memcmp(a, b, static_cast<std::size_t>(na)) == 0) return true;
  char pa[300], pb[300];
  if (na >= 300 || nb >= 300) return false;
  std::memcpy(pa, a, static_cast<std::size_t>(na));
  pa[na] = '\0';
  std::memcpy(pb, b, static_cast<std::size_t>(nb));
  pb[nb] = '\0';
  struct stat sa, sb;
  if (stat(pa, &sa) != 0 || stat(pb, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void toolng(const char* what) {
  fline l;
  l.a(" ERROR: ").a(what).a(" is too long: a file name with its extension");
  scrlin(l.b, l.n);
  scrlin("        may hold at most 256 characters.");
}

}  // namespace

void genfor(bool& lfilok, bool lchkin, i32 ientry, i32 nmlong, bool ldata,
            const ftext<namlen>* datfil) {
  const units_t& ud = dflt(units);
  const rote_t& rd = dflt(rote);
  if (ientry == 1) {
    rote.cff = rd.cff;
    mq11.icmpst = dflt(mq11).icmpst;
    units.undgn = ud.undgn;
  }
  // A composite total whose run kept its state for the analyses (5, or 6
  // after the indirect sliding spans), or whose run ended before its
  // indirect adjustment (3, 4: refused, input errors, a fatal stop; notset:
  // refused for want of components), is finished: the next entry starts
  // afresh, and a component after it opens a new composite.
  if (mq11.icmpst >= 3 || mq11.icmpst == notset) mq11.icmpst = 0;
  units.unout = ud.unout;
  units.unerr = ud.unerr;
  units.unspc = ud.unspc;
  svinit();  // no table of an earlier entry counts as saved by this run
  // the series name and title of the previous entry never carry over
  rote.srsnam = rd.srsnam;
  rote.nsrsnm = rd.nsrsnm;
  rote.srstit = rd.srstit;
  rote.ntitle = rd.ntitle;
  cstdio.lenout = cstdc.outfil.used();
  i32 nin = cstdc.infile.used();
  i32 nout = cstdio.lenout;
  const char* in = cstdc.infile.data();
  const char* out = cstdc.outfil.data();

  lfilok = true;
  if (endsin(in, nin, ".spc")) {
    fline l;
    l.a(" ERROR: Enter input spec filename without \"").a(in + nin - 4, 4).a("\" file extension.");
    scrlin(l.b, l.n);
    lfilok = false;
  }
  if (endsin(out, nout, ".out")) {
    fline l;
    l.a(" ERROR: Enter output filename without \"").a(out + nout - 4, 4).a("\" file extension.");
    scrlin(l.b, l.n);
    lfilok = false;
  }
  if (nin == 0) {
    scrlin("  No filename specified for input specification file.");
    lfilok = false;
  } else if (nout == 0) {
    scrlin("  No output filename specified.");
    lfilok = false;
  }
  // A name that does not fit its field with the extension the run adds is
  // refused: the run never opens a file under a cut name.
  if (nmlong == nmspec || nin > namlen - 4) {
    toolng("Input spec file name");
    lfilok = false;
  }
  if (nmlong == nmout || nout > namlen - 4) {
    toolng("Output file name");
    lfilok = false;
  }
  if (nmlong == nmdata) {
    scrlin(" ERROR: Data file name is longer than 256 characters.");
    lfilok = false;
  }
  xname outnam(out, nout, ".out");
  xname errnam(out, nout, ".err");
  xname udgnam(out, nout, ".udg");
  // A data metafile entry must not write its output over the data file it
  // is about to read.
  if (lfilok && ldata && datfil) {
    i32 nd = datfil->used();
    const xname* hit = nullptr;
    if (nd > 0) {
      if (samefl(datfil->data(), nd, outnam.c, outnam.n)) hit = &outnam;
      else if (samefl(datfil->data(), nd, errnam.c, errnam.n)) hit = &errnam;
      else if (hiddn.idgnlv == 2 && samefl(datfil->data(), nd, udgnam.c, udgnam.n)) hit = &udgnam;
    }
    if (hit) {
      fline l;
      l.a(" ERROR: The output file ").fn(hit->c, hit->n).a(" of this run would replace its data file.");
      scrlin(l.b, l.n);
      scrlin("        Give this entry of the data metafile an output name of its own.");
      lfilok = false;
    }
  }
  if (!lfilok) {
    abend_record();
    return;
  }

  bool ok1 = false, ok2 = false, ok3 = false;
  bool lexout = fexist(outnam.c, outnam.n);
  fopen(outnam.c, "program output file", "UNKNOWN", units.unout, ok1, outnam.n);
  std::memcpy(cstdc.infile.data() + nin, ".spc", 4);
  i32 nspc = nin + 4;
  fopen(cstdc.infile.data(), "input spec file", "OLD", units.unspc, ok2, nspc);
  bool lexerr = fexist(errnam.c, errnam.n);
  fopen(errnam.c, "program error file", "UNKNOWN", units.unerr, ok3, errnam.n);
  filetb.lexout = lexout;
  filetb.lexerr = lexerr;
  if (!ok1 || !ok2 || !ok3) {
    fclose(-1);
    units.unout = units.unspc = units.unerr = 0;
    lfilok = false;
    return;
  }

  fline l;
  scrlin("", 0);
  l.a("  Reading input spec file from ").fn(cstdc.infile.data(), nspc);
  scrlin(l.b, l.n);
  l.clear().a("  Storing any program output into ").fn(outnam.c, outnam.n);
  scrlin(l.b, l.n);
  l.clear().a("  Storing any program error messages into ").fn(errnam.c, errnam.n);
  scrlin(l.b, l.n);
  scrlin("", 0);

  errfil("     Error messages generated from processing the Tavisk spec file");
  l.clear().x(5).fn(cstdc.infile.data(), nspc).a(":");
  errfil(l.b, l.n);
  errfil("", 0);
  errfil("", 0);

  if (!lchkin && rote.lpage) rote.npage = 1;
}

namespace {

// The composite refused when a component failed, then the cross-checks of
// the whole specification and the output set-up.  The composite run is
// refused when an earlier entry failed, whether some component reached the
// total (state 3) or none did (notset: its spec was read only); without a
// failure, a composite with no component in its total is refused with the
// last two lines alone.
void chkspc(const runarg& ra, ttlmat& tm, bool& ladj, bool& lmodel, bool& inptok) {
  const bool lfail = (mq11.icmpst == 3 || mq11.icmpst == notset) && ra.nfail >= 1;
  if (lfail) {
    errlin("ERROR: Error(s) were found while executing the spec file(s) of component ", true);
    errlin("       series used for this composite adjustment.  The direct and indirect");
    errlin("       seasonal adjustment of the total series will not be performed.");
  }
  if (lfail || mq11.icmpst == notset) {
    errlin("       Correct the error(s) for the component series and rerun the ", true);
    fline l;
    l.a("       metafile ").fn(ra.mtanam, ra.nmta).a(".");
    errlin(l.b, false, l.n);
    runfail();
  }
  edtarg ea;
  ea.lchkin = ra.lchkin;
  ea.lcomp = ra.lcomp;
  ea.ldata = ra.ldata;
  ea.lgraf = ra.lgraf;
  ea.lgmtex = ra.lgmtex;
  ea.stamp = ra.stamp;
  editor(tm, ea, ladj, lmodel, inptok);
}

// The sliding spans and the history of the run, with their keys and log
// notes; the run's closing time key.  False when an analysis the spec asked
// for was not carried out (refused without a fatal stop).
bool anlrun(const runarg& ra, bool lmodel, bool ladj) {
  if (hiddn.issap == 0 && hiddn.irev == 0) {
    dgnkey("history", "no");
    dgnkey("sspans", "no");
    dgnkey("historysa", "no");
    dgntim("etvkrun", cputim());
    return true;
  }
  bool ok = true;

  i32 n = sfmax(optxin.ksfilt, std::as_const(optxin.ksfper).view(), optxin.nper);
  bool lxreg = hiddn.ixreg > 0;
  if (hiddn.issap > 0 && hiddn.irev > 0) ss2rv(lmodel, ladj, lxreg);

  // A fatal stop inside an analysis has written its own keys and notes
  // (abend) and leaves the run from inside it; what follows each analysis
  // runs only when it returned.
  if (hiddn.issap == 1) {
    dgntim("bsspan", cputim());
    sspdrv(n, lmodel, ladj, ra.lcomp, ra.lgraf, mq11.icmpst, mq11.ncmp);
    if (hiddn.issap <= 0) ok = false;
    if (hiddn.issap <= 0 && cstdio.nopen > 0) {
      dgnkey("sspans", "failed");
      if (csvllg.svltab(sk_slidingspans_pct)) {
        if (rote.lacces) insacd(units.unlog, "zero", true);
        uput(units.unlog, "", 0);
        uput(units.unlog, " Sliding spans analysis failed : check error file.");
        if (rote.lacces) insacd(units.unlog, "zero", false);
      }
    }
    dgntim("esspan", cputim());
    if (hiddn.irev > 0) {
      rv2ss(lmodel, ladj, lxreg);
      restor(lmodel, ladj, lxreg);
    }
    spnown::end_sliding_spans();
  } else {
    dgnkey("sspans", "no");
  }

  if (hiddn.irev > 0) {
    dgntim("bhist", cputim());
    revdrv(n, lmodel, ladj, ra.lcomp, ra.lgraf, mq11.icmpst, mq11.ncmp);
    if (hiddn.irev == 0) ok = false;
    if (hiddn.irev == 0 && cstdio.nopen > 0) {
      dgnkey("history", "failed");
      if (hiddn.irvsa > 0) dgnkey("historysa", "failed");
      if (istrue(csvllg.svltab, sk_history_asa, sk_history_asp)) {
        if (rote.lacces) insacd(units.unlog, "zero", true);
        uput(units.unlog, "", 0);
        uput(units.unlog, " History analysis failed : check error file.");
        if (rote.lacces) insacd(units.unlog, "zero", false);
      }
    }
    dgntim("ehist", cputim());
    dgntim("etvkrun", cputim());
    return ok;
  }
  dgnkey("history", "no");
  dgntim("etvkrun", cputim());
  return ok;
}

}  // namespace

bool tvkrun(const runarg& ra, farr<i32, 1, mxentr>& unopnd, i32& nunop, bool& inptok,
            bool& lfilok) {
  double t0 = 0.0;
  if (hiddn.idgnlv > 0) t0 = cputim();
  fcnerr = false;
  cstdlg.ldgnop = false;
  // Every record of the run starts at its defaults, its kept fields aside
  // (records/registry.h); the stages below reset them again at their own
  // set-up.
  rstrun();
  i32 nin = cstdc.infile.used();

  genfor(lfilok, ra.lchkin, ra.ientry, ra.nmlong, ra.ldata, ra.datfil);
  if (!lfilok) {
    scrlin("  error in genfor - unable to open input/output files for TVK");
    if (nunop < mxentr) unopnd(++nunop) = ra.ientry;
    runfail();
  }

  // run name: the output base after its path, 16 characters, control
  // characters shown escaped (it names the series when the spec does not)
  ftext<16> runnam;
  {
    i32 nout = cstdc.outfil.used();
    i32 j = lstpth(cstdc.outfil.data(), nout);
    fline l;
    l.fn(cstdc.outfil.data() + j, nout - j);
    runnam.set(l.b, l.n);
  }

  mdlint();
  estint();
  // The run's title material, handed from the spec reader to the
  // cross-checks.
  ttlmat tm;
  bool ladj = false, lmodel = false;
  const ftext<namlen> nodata = ftext<namlen>::blanks();
  gtinpt(tm, ladj, lmodel, ra.ldata, ra.datfil ? *ra.datfil : nodata, inptok);

  if (rote.nsrsnm != 0) {
    if (rote.nsrsnm > 16) rote.nsrsnm = 16;
  } else {
    rote.srsnam.set(runnam.data(), 16);
    rote.nsrsnm = runnam.used();
  }

  if (inptok && clex.inpok) chkspc(ra, tm, ladj, lmodel, inptok);

  spnown::hide_output(false);

  if (!inptok || !clex.inpok) {
    fline l;
    l.a("  **Correct input and rerun ").fn(cstdc.infile.data(), nin).a(".spc**");
    scrlin(l.b, l.n);
    dgntim("etvkrun", cputim());
    runfail();
  }

  if (ra.lchkin) {
    fline l;
    l.a("  Input checking complete for ").fn(cstdc.infile.data(), nin).a(".spc");
    scrlin(l.b, l.n);
    dgntim("etvkrun", cputim());
    return true;
  }

  dgnkey("mdg", lmodel ? "yes" : "no");
  bool ltrue1 = true, ltrue2 = true;
  ssprep(lmodel, ltrue1, ltrue2);
  const bool autotr = armalm.fcntyp == 0 && dpeq(armalm.lam, dnotst);
  i32 itype = autotr ? -2 : (ladj ? optxin.kmodus : -1);
  qcontr(itype, optxin.nper);
  lntint();
  dgntim("btvkrun", t0);
  dgntim("blntari", cputim());
  lntari(lmodel, ladj, ra.lcomp, hiddn.idgnlv, ra.lgraf);
  dgntim("elntari", cputim());

  return anlrun(ra, lmodel, ladj);
}

}  // namespace tvka
