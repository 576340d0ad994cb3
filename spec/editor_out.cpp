// Last stretch of the cross-checks: the composite positions, the
// diagnostics file, the run header, the listing of the files the run will
// write, the copy and listing of the spec file and the listing of the model
// file.
#include <sys/stat.h>

#include <cstring>

#include "io/files.h"
#include "io/log.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "spec/editor.h"
#include "spec/header.h"
#include "spec/prtargs.h"
#include "store/agr.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

void setapt(i32 nbcst, i32 nfcst, i32 posfob, i32 poslob, const idat& begspn, i32 sp) {
  if (mq11.cmppos(1) == notset) {
    mq11.cmppos(1) = nfcst;
    mq11.cmppos(2) = nbcst;
    mq11.cmppos(4) = posfob;
    mq11.cmppos(5) = poslob;
    mq11.cmppos(3) = posfob - nbcst;
    mq11.cmppos(6) = poslob + nfcst;
    idat d;
    addate(begspn, sp, -nbcst, d);
    if (d(2) > 0) d(2) = 1;
    mq11.cmpfsp(3) = d(1);
    mq11.cmpfsp(4) = d(2);
    return;
  }
  if (fctcmn.nbcst < mq11.cmppos(2)) {
    mq11.cmppos(2) = fctcmn.nbcst;
    mq11.cmppos(3) = mq11.cmppos(4) - fctcmn.nbcst;
    mq11.cmpfsp(1) = fctcmn.bgext(1);
    mq11.cmpfsp(2) = fctcmn.bgext(2);
  }
  if (fctcmn.nfcst < mq11.cmppos(1)) {
    mq11.cmppos(1) = fctcmn.nfcst;
    mq11.cmppos(6) = mq11.cmppos(5) + fctcmn.nfcst;
  }
}

namespace {

// A component series being accumulated (with -v or -c) hands its span and
// its series to the composite.
void cmpadd() {
  if (mq11.icmpst != 2 || mq11.icmptp < 0) return;
  const bool lfirst = mq11.cmppos(1) == notset;
  // The component's span goes where a series without backcasts holds it,
  // at the span start's period: the positions of the checks count this
  // component's backcasts, which differ from component to component and
  // are never made in this mode, and the total is read back from the
  // first component's positions with the year of its span start.
  const i32 f0 = foscmn.posfob, l0 = foscmn.poslob;
  setapt(0, 0, cmdldt.begspn(2), cmdldt.begspn(2) + (l0 - f0), cmdldt.begspn, cmdl.sp);
  // a missing observation (its stand-in value since the checks of the span)
  // makes the total missing
  agr(inpt1.ori.view(), agsrs(1), mq11.icmptp, f0, l0, mq11.cmppos(4), mq11.cmpwt, lfirst,
      missvl.missng ? missvl.mvval : -999.0);
}

// The output base name.
const char* outb() { return cstdc.outfil.data(); }
i32 noutb() { return cstdio.lenout; }

// F1128: where the diagnostics or metadata file was stored.
void f1128(const char* kind) {
  fline l;
  l.a("  NOTE: The Tavisk ").a(kind).a(" file (.udg) has been stored");
  const char* l2 = "        in the directory specified by the graphics (-g) option.";
  for (i32 u : {scrwrn(), units.unlog}) {
    if (u <= 0) continue;
    uput(u, "", 0);
    uput(u, l);
    uput(u, l2);
  }
}

// The diagnostics file.  Returns false when the run goes on to its
// "no seasonal adjustment" end.
bool udgopn(edctx& c, bool& lexdg) {
  lexdg = false;
  char name[300];
  i32 n = 0;
  if (c.ea.lgraf) {
    n = cstdio.lengrf;
    std::memcpy(name, cstdc.grfpfx.data(), static_cast<std::size_t>(n));
  } else if (hiddn.idgnlv >= 1 || cmtdat.lmdt) {
    n = noutb();
    std::memcpy(name, outb(), static_cast<std::size_t>(n));
  } else {
    return c.inptok;
  }
  std::memcpy(name + n, ".udg", 4);
  n += 4;
  name[n] = '\0';
  lexdg = fexist(name, n);
  bool ok = false;
  const char* desc = (c.ea.lgraf || hiddn.idgnlv >= 1) ? "seasonal adjustment and modeling diagnostics"
                                                    : "user specified metadata";
  fopen(name, desc, "UNKNOWN", units.undgn, ok, n);
  c.inptok = c.inptok && ok;
  if (ok) cstdlg.ldgnop = true;
  if (!c.inptok) return false;
  if (c.ea.lgraf) {
    if (rote.lacces) insacd(units.unlog, "p", true);
    if (hiddn.idgnlv == 2)
      f1128("diagnostic");
    else if (cmtdat.lmdt)
      f1128("metadata");
    if (rote.lacces) insacd(units.unlog, "p", false);
  }
  return true;
}

// Whether the run can still write the saved file of table t.  A few files
// are written only when the run makes their table, which the settings
// already rule out for some runs: the span files of an estimate the
// sliding spans do not analyse, the outlier history without an outlier to
// act on, the filter history of a history whose runs do not choose their
// seasonal filter by the moving seasonality ratio (a filter given, or no
// adjustment estimate to revise), the irregular regression's calendar
// factors when they are not tabled.  The listing names what the run may
// write, not every request.
bool canwrt(const edctx& c, i32 t) {
  const bool spans = t >= tc_slidingspans_sfs && t <= tc_slidingspans_tds;
  if (spans && hiddn.issap < 1) return false;
  // Trading day in the spans: as the cross-checks found it, or added later
  // by an AIC test of either regression.
  const bool tdss = sspcmn.itdss == 1 || lxropt.axrtd || (c.lmodel && aictst.itdaic >= 1) ||
                    cxropt.aictd > 0;
  // A multiplicative adjustment (which stays so: an automatic
  // transformation starts additive), and an additive one analysed in
  // differences, analyse the adjusted series only for a reason: a calendar
  // or holiday effect, or forcing or rounding; the indirect one of a
  // multiplicative composite never.
  const bool mult = optxin.kmode == mdmult && armalm.fcntyp != 0;
  const bool lsarul = mult || (optxin.kmode == mdadd && ssplog.ssdiff);
  const bool sa = optxin.kadtyp == atsa;
  const bool lsa = lntadj.adjxhl || optxin.keaston >= 1 ||
                   (sa && (frccmn.lrnd || frccmn.kfrc >= 1 || tdss));
  switch (t) {
    case tc_slidingspans_sfs:
    case tc_slidingspans_sis:
      return sa;
    case tc_slidingspans_tds:
      return tdss;
    case tc_slidingspans_ads:
      return !lsarul || lsa;
    case tc_slidingspans_ais:
      return !lsarul || (optxin.kmode != mdmult && lsa);
    case tc_history_rot: {
      if (hiddn.irev < 1 || !c.lmodel || !armalg.lmodel) return false;
      if (armalg.ltstao || armalg.ltstls || armalg.ltsttc) return true;
      for (i32 k = 1; k <= cmdl.nreg && k <= ncolmx; ++k) {
        const i32 ty = cmdl.coltyp(k);
        if ((ty >= PRGTAO && ty <= PRGTAL) || ty == PRGTTC || ty == PRGTAT) return true;
      }
      return false;
    }
    case tc_history_sfh:
      // the runs of the span ends adjust only for an adjustment estimate
      return hiddn.irev >= 1 && c.ladj && optxin.kmsr == 6 && sa &&
             (revlog.lrvsa || revlog.lrvsf || revlog.lrvch || revlog.lrvtr || revlog.lrvtc);
    case tc_lntregression_bxc:
    case tc_lntregression_xca: {
      if (hiddn.ixreg == 0) return false;
      const bool td = lxropt.hastd || cxropt.aictd > 0;
      const bool hol = lxropt.hashol || lxropt.aicxe;
      // an AIC test that leaves no calendar regressor saves neutral factors
      const bool aic = cxropt.aictd > 0 || lxropt.aicxe || lxropt.aicxu;
      return (td && hol) || cxrum.umgot || (t == tc_lntregression_xca && aic);
    }
    default:
      return true;
  }
}

// A saved file of the run that is one of the run's input series files (the
// same file on disk, however named) is refused, before any file is
// written: the run would overwrite its own data.  The graphics copies
// count too: with -g any table that can be saved may be copied to the
// graphics folder (with or without a graphics code), whether asked to be
// saved or not.  The estimate spec's model file is not among the inputs
// checked, so a model read and saved under one name is updated in place.
void inpovr(edctx& c) {
  if (filetb.ninfl <= 0) return;
  farr<bool, 1, ntblcd> hit{};
  for (i32 g = 0; g <= (c.ea.lgraf ? 1 : 0); ++g) {
    for (i32 t = 1; t <= ntblcd; ++t) {
      if (!tblcsv(t) || hit(t)) continue;
      if (g == 0 && (!ctbllg.savtab(t) || sumtab(t) || !canwrt(c, t))) continue;
      char name[300];
      const i32 n = svfnam(t, g == 1, name);
      fident id;
      if (!nmfid(name, n, id)) continue;
      for (i32 k = 1; k <= filetb.ninfl; ++k) {
        if (!(id == filetb.infid(k))) continue;
        const std::string_view key = tblkey(t);
        fline l1, l2;
        l1.a("ERROR: The saved file ").fn(name, n).a(" of table ");
        l1.a(key.data(), static_cast<i32>(key.size())).a(" would overwrite");
        l2.a("       the input file ").fn(filetb.infnam(k).data(), filetb.infnam(k).used());
        l2.a(" of the ").a(filetb.infspc(k).data(), filetb.infspc(k).used()).a(" spec.");
        ederr(c.inptok, l1.c_str(), l2.c_str());
        hit(t) = true;
        break;
      }
    }
  }
}

// F780: one of the run's own files in the listing.
void f780(const char* ext, bool lexist, const char* desc) {
  fline l;
  l.x(2).fn(outb(), noutb()).a(ext).a(lexist ? "*" : " ").x(1).a(desc);
  uput(filetb.unlist, l);
}

void f816(i32 u) {
  uput(u, "", 0);
  uput(u, " FILE SAVE REQUESTS (* indicates file exists and will be overwritten)");
}

// The listing of the files the run will write.
void flist(edctx& c, bool lexdg) {
  filetb.unlist = 0;
  if (!(filetb.lexout || filetb.lexerr || c.anysav || hiddn.idgnlv >= 1)) return;
  const bool onout = ctbllg.prttab(tc_series_sav) && !hiddn.lnoprt;
  i32 unit = 0;
  bool ok = false;
  if (onout) {
    filetb.unlist = units.unout;
  } else {
    if (filetb.lexout || filetb.lexerr || (hiddn.idgnlv >= 1 && lexdg)) {
      filetb.unlist = units.unerr;
    } else {
      filetb.lexist = false;
      for (i32 t = 1; t <= ntblcd && filetb.unlist == 0; ++t) {
        if (!ctbllg.savtab(t) || sumtab(t) || !canwrt(c, t)) continue;
        opnfil(false, false, t, unit, ok);
        if (filetb.lexist) filetb.unlist = units.unerr;
      }
    }
    if (filetb.unlist == units.unerr && filetb.unlist > 0) {
      fline l;
      l.a("          can be found in ").fn(outb(), noutb()).a(".err");
      const char* w[4] = {"", " WARNING: Existing files will be overwritten by this run of Tavisk.",
                          "          A complete listing of all the files produced by this run ",
                          l.c_str()};
      const i32 u = cstdlg.lquiet ? units.unout : cstdio.unscr;
      const bool mark = cstdlg.lquiet && rote.lacces;
      if (mark) insacd(u, "zero", true);
      for (const char* s : w) msgrec(u, s);
      if (mark) insacd(u, "zero", false);
    }
  }
  if (filetb.unlist <= 0) {
    filetb.unlist = 0;
    return;
  }
  const bool mark = onout && rote.lacces;
  if (mark) insmrk(units.unout, tc_series_sav, true, false);
  if (c.anysav) {
    filetb.lfsrhd = true;
    for (i32 t = 1; t <= ntblcd; ++t)
      if (ctbllg.savtab(t) && !sumtab(t) && canwrt(c, t)) opnfil(false, false, t, unit, ok);
    // the listing always has its heading, even when every save request
    // is one of the diagnostics set
    if (filetb.lfsrhd) {
      f816(filetb.unlist);
      filetb.lfsrhd = false;
    }
  } else {
    f816(filetb.unlist);
  }
  f780(".out", filetb.lexout, "program output file");
  f780(".err", filetb.lexerr, "program error file");
  if (hiddn.idgnlv >= 1) f780(".udg", lexdg, "seasonal adjustment and model diagnostics file");
  if (c.ea.lgraf) f780(".gmt", c.ea.lgmtex, "graphics metafile");
  if (mark) insmrk(units.unout, tc_series_sav, false, false);
}

// F612: one listed line.
void f612(i32 n, const char* s, i32 len) {
  fline l;
  l.x(1).i(6, n).a(": ").a(s, len);
  uput(units.unout, l);
}

// F520 and F688: the heading of a listed file.
void flhead(const char* what, const char* name, i32 n) {
  fline l;
  l.a("     Contents of ").a(what).a(" file ").fn(name, n);
  uput(units.unout, "", 0);
  uput(units.unout, l);
  uput(units.unout, "", 0);
  uput(units.unout, " Line #");
  uput(units.unout, " ------");
}

void pgeject() {
  if (!rote.lpage) return;
  pghead(units.unout, rote.srstit.data(), rote.ntitle);
  rote.npage += 1;
}

// The lines of a file on unit u: listed (first 120 characters) and, when
// ucopy > 0, copied whole.
void lstfil(i32 u, bool lprt, i32 ucopy) {
  char buf[4097];
  i32 nl = 0;
  for (;;) {
    i32 n = uget(u, buf, 4096);
    if (n < 0) break;
    ++nl;
    if (n > 0 && buf[n - 1] == '\r') --n;
    i32 used = nblank(buf, n);
    if (used == 0) {
      if (ucopy > 0) uput(ucopy, " ", 1);
      if (lprt) f612(nl, " ", 1);
      continue;
    }
    if (ucopy > 0) uput(ucopy, buf, used);
    if (lprt) f612(nl, buf, nblank(buf, used < 120 ? used : 120));
  }
}

// Whether two names (NUL-terminated) denote one file: the same text, or
// the same file on disk.
bool samefl(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
  struct stat sa, sb;
  if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The copy and the listing of the spec file.
void spclst(edctx& c) {
  const bool lsav = ctbllg.savtab(tc_series_spc);
  const bool lprt = ctbllg.prttab(tc_series_spc);
  i32 ucopy = 0;
  if (lsav) {
    char name[300];
    i32 n = noutb();
    std::memcpy(name, outb(), static_cast<std::size_t>(n));
    std::memcpy(name + n, ".spc", 4);
    n += 4;
    name[n] = '\0';
    char spec[300];
    const i32 ns = cstdc.infile.used();
    std::memcpy(spec, cstdc.infile.data(), static_cast<std::size_t>(ns));
    spec[ns] = '\0';
    bool ok = false;
    if (samefl(name, spec)) {
      // the copy would replace the spec file being read
      fline l;
      l.a("ERROR: The copy of the spec file ").fn(name, n).a(" would replace the spec file");
      ederr(c.inptok, l.c_str(),
            "       itself.  Give this entry of the data metafile an output name of its own.");
    } else {
      fopen(name, "input specification file", "UNKNOWN", ucopy, ok, n);
      c.inptok = c.inptok && ok;
    }
    if (!ok) ucopy = 0;
  }
  if (!lsav && !lprt) return;
  urewind(units.unspc);
  if (lprt) {
    pgeject();
    if (rote.lacces) insmrk(units.unout, tc_series_spc, true, false);
    flhead("spc", cstdc.infile.data(), cstdc.infile.used());
  }
  lstfil(units.unspc, lprt, ucopy);
  fclose(units.unspc);
  units.unspc = 0;
  if (ucopy > 0) fclose(ucopy);
  if (lprt && rote.lacces) insmrk(units.unout, tc_series_spc, false, false);
}

// The listing of the model file.
void mdllst(edctx& c) {
  if (!c.tm.lmdlfl || !ctbllg.prttab(tc_series_spc) || units.unmdl <= 0) return;
  urewind(units.unmdl);
  pgeject();
  if (rote.lacces) insacd(units.unout, "series.mdl", true);
  flhead("model", c.tm.mdlfil.data(), c.tm.mdlfil.used());
  lstfil(units.unmdl, true, 0);
  fclose(units.unmdl);
  units.unmdl = 0;
  if (rote.lacces) insacd(units.unout, "series.mdl", false);
}

}  // namespace

void edout(edctx& c) {
  inpovr(c);
  if (c.ea.lchkin) {
    cmpadd();
    return;
  }
  pradj.lprior = pradj.prsta >= 1;
  if (fctcmn.nyrpad >= 1) optxin.iyrbeg = fctcmn.bgexyr(1);

  bool lexdg = false;
  if (!udgopn(c, lexdg)) {
    errlin("No seasonal adjustment this run", true);
    return;
  }

  tvkhdr(c.tm, c.ladj, c.lmodel, c.ea.stamp);

  flist(c, lexdg);
  spclst(c);
  mdllst(c);
  if (c.ea.lcomp) cmpadd();
}

}  // namespace tvka
