/*
 * Moves the irregular regression's model between the live model records and its store, with one
 * list of fields serving both directions. Saving copies the fields out and returns early.
 * Restoring overwrites the live records, then installs the user regressors and empties the ARIMA
 * part, so a live model still needed must be kept elsewhere first.
 */
#include "store/loadxr.h"

#include "records/marks.h"
#include "records/span.h"
#include "records/spec.h"

namespace tvka {

namespace {

template <class T>
void cp(bool save, T& live, T& store) {
  if (save)
    store = live;
  else
    live = store;
}

// The store keeps flags as integers: true goes in as 1, and a nonzero entry comes back as true.
void cpb(bool save, bool& live, i32& store) {
  if (save)
    store = live ? 1 : 0;
  else
    live = store != 0;
}

}  // namespace

void loadxr(bool save) {
  clntrg_t& s = clntrg;
  cp(save, cmdl.ngrp, s.xcnts(3));
  cp(save, cmdl.ngrptl, s.xcnts(4));
  cp(save, cmdl.ncxy, s.xcnts(2));
  cp(save, cmdl.nreg, s.xnreg);
  cp(save, pradj.adjtyp, s.xmisc(1));
  cp(save, cmdl.ncoltl, s.xcnts(1));
  cp(save, cmdl.coltxt, cmnttx.xcolt);
  cp(save, cmdl.grptxt, cmnttx.xgrpt);
  cp(save, cmdl.coltpt, s.xcolpt);
  cp(save, cmdl.grpcol, s.xgrpcl);
  cp(save, cmdl.grptpt, s.xgrptp);
  cp(save, cmdl.coltyp, s.xcltyp);
  cp(save, cmdldt.b, s.xbsav);
  cp(save, armain.bgusrx, s.xbgusr);
  // the rows of [X:y] go with the model
  if (save) {
    s.xrgxy(1) = armaxy.nrxy;
    s.xrgxy(2) = armaxy.bgrxy(1);
    s.xrgxy(3) = armaxy.bgrxy(2);
  } else {
    // The stored order is row count first, then the two parts of the start date; xy_rows takes the
    // date first.
    spnown::xy_rows(idate{{s.xrgxy(2), s.xrgxy(3)}}, s.xrgxy(1));
  }
  cp(save, cmdl.regfxs, s.xmisc(2));
  cp(save, cmdl.colfix, s.xcolfx);
  cp(save, cmdl.lfxreg, s.xmisc2);
  cp(save, cmdl.eastyp, s.xmisc(3));
  cp(save, cpktd.rgmtyp, cxpktd.xpktd(1));
  cp(save, cpktd.rgmdat(1), cxpktd.xpktd(2));
  cp(save, cpktd.rgmdat(2), cxpktd.xpktd(3));
  cpb(save, cpktd.tdlpy, cxpktd.xpktd(4));
  cpb(save, cpktd.tdrgm, cxpktd.xpktd(5));
  cpb(save, cpktd.tdon, cxpktd.xpktd(6));
  // Everything below changes live records, so a save must stop here.
  if (save) return;
  // The irregular regression's user regressors become the current ones.
  numotl.nusrty = s.xnusty;
  usrreg.usrtyp = usrxrg.usrxty;
  usrreg.usrtpt = usrxrg.usrxpt;
  usrreg.usrtxt = usrxrg.usrxnm;
  usrreg.nusr = usrxrg.nusrx;
  armain.nusrob = usrxrg.nusrxo;
  runtch.usrx = 1;
  fvec<double> ux = armadp.usrx.flat();
  for (i32 k = 1; k <= nusrdt; ++k) ux(k) = s.xusrdt(k);
  // A pure regression: no ARIMA part.
  cmdl.lexma = false;
  cmdl.lexar = false;
  cmdl.nlost = 0;
  cmdl.mnlen = 0;
  cmdl.dford = 0;
  cmdl.arord = 0;
  cmdl.maord = 0;
}

}  // namespace tvka
