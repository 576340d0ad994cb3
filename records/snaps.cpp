/*
 * Moves model, adjustment and regression state between the live records and two levels of
 * snapshot, so that an analysis can re-run the series and go back. ssprep fills ssprp and restor
 * copies it back to the live records. ss2rv fills the second level (ssrv, ssrv2, ssrvtb), partly
 * from ssprp, so ssprep must have run before it. rv2ss returns that level partly to the live
 * records and partly to ssprp, from which a following restor completes the model and adjustment
 * items.
 */
#include "records/snaps.h"

#include "records/adjust.h"

#include "records/run.h"
#include "records/spec.h"
#include "records/xreg.h"

namespace tvka {

constinit ssprp_t ssprp{};
constinit ssrv_t ssrv{};
constinit ssrv2_t ssrv2{};
constinit ssrvtb_t ssrvtb{};
constinit snptch_t snptch{};

namespace {

// The copy of one snapshot item: to the snapshot (save) or from it.
template <class T>
void cp(bool save, T& live, T& snap) {
  // One call serves both directions, so an item listed in mdlitm cannot be saved and then
  // forgotten on the way back.
  if (save)
    snap = live;
  else
    live = snap;
}

// The model items of a snapshot s, pradj.adjtyp aside: from the live
// records (save) or back into them; mark is the snapshot's mark of its
// ARMA area (snptch).
void mdlitm(bool save, ssprp_t& s, i32& mark) {
  cp(save, cmdldt.oprcof, s.oprcof);
  cp(save, cmdldt.b, s.b);
  cp(save, cmdldt.xpxchl, s.xpxchl);
  cp(save, cmdldt.gpgmat, s.gpgmat);
  cp(save, cmdldt.var, s.var);
  // The ARMA area travels with its column mark; a plain cp would leave the destination's mark
  // stale, and a later reset goes by that mark.
  if (save)
    acvcpy(s.armacv, mark, cmdldt.armacv, acvtch.ncol);
  else
    acvcpy(cmdldt.armacv, acvtch.ncol, s.armacv, mark);
  cp(save, cmdldt.lndetcov, s.lndetcov);
  cp(save, lntadj.adjtd, s.adjcd(1));
  cp(save, lntadj.adjhol, s.adjcd(2));
  cp(save, lntadj.adjao, s.adjcd(3));
  cp(save, lntadj.adjls, s.adjcd(4));
  cp(save, lntadj.adjtc, s.adjcd(5));
  cp(save, lntadj.adjsea, s.adjcd(6));
  cp(save, lntadj.adjusr, s.adjcd(7));
  cp(save, cmdl.ncxy, s.ncxy);
  cp(save, cmdl.ncoltl, s.ncoltl);
  cp(save, cmdl.nreg, s.nreg);
  cp(save, usrreg.nusr, s.nusr);
  cp(save, cmdl.coltpt, s.coltpt);
  cp(save, cmdl.ngrp, s.ngrp);
  cp(save, cmdl.ngrptl, s.ngrptl);
  cp(save, cmdl.grpcol, s.grpcol);
  cp(save, cmdl.grptpt, s.grptpt);
  cp(save, cmdl.coltyp, s.coltyp);
  // the rows of [X:y] go with the model
  if (save)
    s.nrxy = armaxy.nrxy;
  else
    spnown::xy_rows(armaxy.bgrxy, s.nrxy);
  cp(save, cmdl.regfxs, s.regfxs);
  cp(save, cmdl.nlost, s.nlost);
  cp(save, cmdl.mnlen, s.mnlen);
  cp(save, cmdl.dford, s.dford);
  cp(save, cmdl.arord, s.arord);
  cp(save, cmdl.maord, s.maord);
  cp(save, cpktd.tdon, s.tdon);
  cp(save, cmdl.oprfix, s.oprfix);
  cp(save, lntadj.adjxhl, s.adjxhl);
  cp(save, lntadj.finao, s.finao);
  cp(save, lntadj.finls, s.finls);
  cp(save, lntadj.fintc, s.fintc);
  cp(save, lntadj.finusr, s.finusr);
  cp(save, cmdl.colfix, s.colfix);
  cp(save, cpktd.tdlpy, s.tdlpy);
  cp(save, cmdl.lexma, s.lexma);
  cp(save, cmdl.lexar, s.lexar);
  cp(save, cmdl.coltxt, s.coltxt);
  cp(save, cmdl.grptxt, s.grptxt);
}

}  // namespace

void ssprep(bool& lmodel, bool& ladj, bool& third) {
  // Set before anything is stored, because a reset goes by this mark and could otherwise leave old
  // values in ssprp.
  snptch.prpw = 1;
  ssprp_t& s = ssprp;
  // Prior factors built only from a length-of-period adjustment that is not
  // a user prior are not kept as such.
  s.prsta = (pradj.nprior == 0 && pradj.prsta > 0 && !pradj.lprior) ? 0 : pradj.prsta;
  if (ladj) {
    s.ksfper = optxin.ksfper;
    s.ntrnd = optxin.ntrnd;
    s.rtend = optxdp.rtend;
  }
  if (third) s.kpritd = optxin.kpritd;
  if (lmodel) {
    // With a live adjtyp of 0 and a stored 2, this branch makes the live one 2 and keeps the
    // stored one; the other branch would overwrite the 2 with 0.
    if (cpktd.tdlpy && armalm.fcntyp == 1 && pradj.adjtyp <= 0)
      pradj.adjtyp = s.adjtyp;
    else
      s.adjtyp = pradj.adjtyp;
    mdlitm(true, ssprp, snptch.nprp);
  }
}

void restor(bool& lmodel, bool& ladj, bool& third) {
  ssprp_t& s = ssprp;
  // Put back whatever the flags, so a prsta that ssprep stored as 0 becomes 0 in the live record
  // too.
  pradj.prsta = s.prsta;
  if (ladj) {
    optxin.ksfper = s.ksfper;
    optxin.ntrnd = s.ntrnd;
    optxdp.rtend = s.rtend;
  }
  // With the third flag the Lunet holiday mode kept for the first pass
  // goes back into force.
  if (third) {
    optxin.kpritd = s.kpritd;
    optxin.keaston = lzero.ihol1p;
  }
  if (lmodel) {
    pradj.adjtyp = s.adjtyp;
    mdlitm(false, ssprp, snptch.nprp);
  }
}

void ss2rv(bool& lmodel, bool& ladj, bool& lxreg) {
  snptch.rvw = 1;
  ssrv_t& r = ssrv;
  // Taken from ssprp, not from pradj, so the zero that ssprep may have substituted carries over.
  r.m.prsta = ssprp.prsta;
  r.icmpst = mq11.icmpst;
  if (ladj) {
    r.m.ksfper = ssprp.ksfper;
    r.m.ntrnd = ssprp.ntrnd;
    r.m.rtend = ssprp.rtend;
  }
  if (lxreg) {
    r.m.kpritd = ssprp.kpritd;
    r.xcnts = clntrg.xcnts;
    r.xnreg = clntrg.xnreg;
    r.xcolt = cmnttx.xcolt;
    r.xgrpt = cmnttx.xgrpt;
    r.xcolpt = clntrg.xcolpt;
    r.xgrpcl = clntrg.xgrpcl;
    r.xgrptp = clntrg.xgrptp;
    r.xcltyp = clntrg.xcltyp;
    r.xrgxy = clntrg.xrgxy;
    r.nusrx = usrxrg.nusrx;
    // Element 2 of the array xmisc, not the separate field clntrg.xmisc2.
    r.xmisc2 = clntrg.xmisc(2);
    r.xcolfx = clntrg.xcolfx;
    r.xbsav = clntrg.xbsav;
  }
  ssrv2_t& v = ssrv2;
  if (lmodel) {
    r.m.adjtyp = ssprp.adjtyp;
    // Unlike adjtyp above, these items are read from the live records, so they must still hold the
    // model to be kept.
    mdlitm(true, r.m, snptch.nrv);
    v.ltstao = armalg.ltstao;
    v.ltstls = armalg.ltstls;
    v.ltsttc = armalg.ltsttc;
  }
  // From here on everything is saved whatever the flags, and rv2ss likewise returns it without
  // testing lxreg or lmodel.
  v.nspobs = cmdldt.nspobs;
  v.ipr0 = lzero.ipr0;
  v.nyrpad = fctcmn.nyrpad;
  v.iyr0 = lzero.iyr0;
  v.iyrend = optxin.iyrend;
  v.iyrbeg = optxin.iyrbeg;
  v.begspn = cmdldt.begspn;
  v.endspn = armaxy.endspn;
  v.frstsp = armain.frstsp;
  v.begmdl = armain.begmdl;
  v.endmdl = armain.endmdl;
  v.ixreg = hiddn.ixreg;
  v.xspnb = cxropt.xspnb;
  v.xspne = cxropt.xspne;
  v.keaston = optxin.keaston;
  v.keastr = optxin.keastr;
  v.padpos = adjcmn.padpos;
  v.bgrxy = armaxy.bgrxy;
  v.easok = xyser.easok;
  ssrvtb.prttab = ctbllg.prttab;
}

void rv2ss(bool& lmodel, bool& ladj, bool& lxreg) {
  snptch.prpw = 1;
  const ssrv_t& r = ssrv;
  ssprp.prsta = r.m.prsta;
  mq11.icmpst = r.icmpst;
  if (ladj) {
    ssprp.ksfper = r.m.ksfper;
    ssprp.ntrnd = r.m.ntrnd;
    ssprp.rtend = r.m.rtend;
  }
  if (lxreg) {
    ssprp.kpritd = r.m.kpritd;
    clntrg.xcnts = r.xcnts;
    clntrg.xnreg = r.xnreg;
    cmnttx.xcolt = r.xcolt;
    cmnttx.xgrpt = r.xgrpt;
    clntrg.xcolpt = r.xcolpt;
    clntrg.xgrpcl = r.xgrpcl;
    clntrg.xgrptp = r.xgrptp;
    clntrg.xcltyp = r.xcltyp;
    clntrg.xrgxy = r.xrgxy;
    usrxrg.nusrx = r.nusrx;
    clntrg.xmisc(2) = r.xmisc2;
    clntrg.xcolfx = r.xcolfx;
    clntrg.xbsav = r.xbsav;
  }
  const ssrv2_t& v = ssrv2;
  if (lmodel) {
    // every model item into the snapshot, for the restor that follows;
    // the snapshot's other items stay
    const i32 prsta = ssprp.prsta, ntrnd = ssprp.ntrnd, kpritd = ssprp.kpritd;
    const farr<i32, 1, 12> ksfper = ssprp.ksfper;
    const double rtend = ssprp.rtend;
    ssprp = r.m;  // the ARMA area too: ssprp's is now ssrv's
    // The mark is only ever raised: with 3 columns marked in ssprp and 5 in ssrv it becomes 5,
    // while 5 against 3 stays 5. Too high a mark merely widens a reset; too low a one would miss
    // changed columns.
    if (acvcol(snptch.nrv) > acvcol(snptch.nprp)) snptch.nprp = snptch.nrv;
    ssprp.prsta = prsta;
    ssprp.ksfper = ksfper;
    ssprp.ntrnd = ntrnd;
    ssprp.rtend = rtend;
    ssprp.kpritd = kpritd;
    armalg.ltstao = v.ltstao;
    armalg.ltstls = v.ltstls;
    armalg.ltsttc = v.ltsttc;
  }
  lzero.ipr0 = v.ipr0;
  lzero.iprpad = 0;  // the run's own padding again
  lzero.iyr0 = v.iyr0;
  optxin.iyrend = v.iyrend;
  optxin.iyrbeg = v.iyrbeg;
  // The span and pass state has spnown as its only writer, so its part of v goes back through this
  // call instead of by assignment.
  spnown::back_after_sliding_spans(v, ladj);
  cxropt.xspnb = v.xspnb;
  cxropt.xspne = v.xspne;
  optxin.keaston = v.keaston;
  optxin.keastr = v.keastr;
  xyser.easok = v.easok;
  // ss2rv keeps no copy of the series; all three arrays are refilled from inpt1.orimv, which must
  // therefore be intact when this runs.
  inpt1.ori = inpt1.orimv;
  orisrs.orig = inpt1.orimv;
  orisrs.oriprm = inpt1.orimv;
  ctbllg.prttab = ssrvtb.prttab;
}

}  // namespace tvka
