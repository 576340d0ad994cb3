#include "run/snaps.h"

#include "spec/lntrec.h"
#include "spec/options.h"

namespace tvka {

ssprp_t ssprp;

namespace {

// The copy of one snapshot item: to the snapshot (save) or from it.
template <class T>
void cp(bool save, T& live, T& snap) {
  if (save)
    snap = live;
  else
    live = snap;
}

// The model items of the snapshot, pradj.adjtyp aside.
void mdlitm(bool save) {
  ssprp_t& s = ssprp;
  cp(save, cmdldt.oprcof, s.oprcof);
  cp(save, cmdldt.b, s.b);
  cp(save, cmdldt.xpxchl, s.xpxchl);
  cp(save, cmdldt.gpgmat, s.gpgmat);
  cp(save, cmdldt.var, s.var);
  cp(save, cmdldt.armacv, s.armacv);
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
  cp(save, armaxy.nrxy, s.nrxy);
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
    if (cpktd.tdlpy && armalm.fcntyp == 1 && pradj.adjtyp <= 0)
      pradj.adjtyp = s.adjtyp;
    else
      s.adjtyp = pradj.adjtyp;
    mdlitm(true);
  }
}

void restor(bool& lmodel, bool& ladj, bool& third) {
  ssprp_t& s = ssprp;
  pradj.prsta = s.prsta;
  if (ladj) {
    optxin.ksfper = s.ksfper;
    optxin.ntrnd = s.ntrnd;
    optxdp.rtend = s.rtend;
  }
  // With the third flag the Lunet holiday mode of the first pass
  // (lzero.ihol1p) also goes back into optxin.keaston; the cross-checks
  // that keep it are not part of this version, so keaston stands.
  if (third) optxin.kpritd = s.kpritd;
  if (lmodel) {
    pradj.adjtyp = s.adjtyp;
    mdlitm(false);
  }
}

// The history's saves around the sliding spans are not needed while
// neither analysis re-runs any pass.
void ss2rv(bool&, bool&, bool&) {}
void rv2ss(bool&, bool&, bool&) {}

}  // namespace tvka
