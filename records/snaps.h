// Snapshots of the model and option records between the passes of a run.
#pragma once

#include "records/regarima.h"
#include "util/records.h"

namespace tvka {

// The snapshot of the model and some adjustment options (ssprep, restor).
// The regression part and the ARMA estimates of the model with the fields
// that go with them, and some adjustment options.
struct ssprp_t {
  farr<double, 1, parima> oprcof{};
  farr<double, 1, ncolmx> b{};
  farr<double, 1, pxpx> xpxchl{};
  farr<double, 1, pmapk> gpgmat{};
  double rtend = 0.0;
  double var = 0.0;
  farr2<double, 1, parmrw, 1, parima> armacv{};
  double lndetcov = 0.0;
  farr<i32, 1, 7> adjcd{};  // lntadj: td, hol, ao, ls, tc, sea, usr
  i32 ncxy = 1, ncoltl = 0, nreg = 0;
  i32 kpritd = 0;
  i32 nusr = 0;
  i32 ntrnd = 0;
  i32 prsta = 0;
  farr<i32, 1, 12> ksfper{};
  farr<i32, 0, ncolmx> coltpt{};
  i32 ngrp = 0, ngrptl = 0;
  farr<i32, 0, pgrp> grpcol{};
  farr<i32, 0, pgrp> grptpt{};
  farr<i32, 1, ncolmx> coltyp{};
  i32 nrxy = 0;
  i32 adjtyp = 0;
  i32 regfxs = 0;
  i32 nlost = 0, mnlen = 0, dford = 0, arord = 0, maord = 0;
  bool tdon = false;
  farr<bool, 1, parima> oprfix{};
  bool adjxhl = false, finao = false, finls = false, fintc = false, finusr = false;
  farr<bool, 1, ncolmx> colfix{};
  bool tdlpy = false, lexma = false, lexar = false;
  ftext<pcoltx> coltxt = ftext<pcoltx>::blanks();
  ftext<pgrptx> grptxt = ftext<pgrptx>::blanks();
};
extern ssprp_t ssprp;

// What the history starts from, kept through the sliding spans.
// Saved before them (ss2rv) and put back after them (rv2ss): the model part
// of a snapshot with the composite state, the irregular-regression model,
// the span positions and the print flags.
struct ssrv_t {
  ssprp_t m{};                          // the live model, and ssprp's other items
  farr<double, 1, ncolmx> xbsav{};      // clntrg.xbsav
  i32 icmpst = 0;                       // mq11.icmpst
  // the irregular-regression model
  farr<i32, 1, 4> xcnts{};              // clntrg.xcnts
  i32 xnreg = 0;                        // clntrg.xnreg
  farr<i32, 0, ncolmx> xcolpt{};        // clntrg.xcolpt
  farr<i32, 0, ncolmx> xgrpcl{};        // clntrg.xgrpcl
  farr<i32, 0, ncolmx> xgrptp{};        // clntrg.xgrptp
  farr<i32, 1, ncolmx> xcltyp{};        // clntrg.xcltyp
  farr<i32, 1, 3> xrgxy{};              // clntrg.xrgxy
  i32 nusrx = 0;                        // usrxrg.nusrx
  i32 xmisc2 = 0;                       // clntrg.xmisc(2)
  farr<bool, 1, ncolmx> xcolfx{};       // clntrg.xcolfx
  ftext<pcoltx> xcolt = ftext<pcoltx>::blanks();  // cmnttx.xcolt
  ftext<pgrptx> xgrpt = ftext<pgrptx>::blanks();  // cmnttx.xgrpt
};
extern ssrv_t ssrv;

// The span positions and switches of ss2rv.
struct ssrv2_t {
  i32 nspobs = 0;                // cmdldt.nspobs
  i32 ipr0 = 0;                  // lzero.ipr0
  i32 nyrpad = 0;                // fctcmn.nyrpad
  i32 iyr0 = 0;                  // lzero.iyr0
  i32 iyrend = 0;                // optxin.iyrend
  i32 iyrbeg = 0;                // optxin.iyrbeg
  farr<i32, 1, 2> begspn{};      // cmdldt.begspn
  farr<i32, 1, 2> endspn{};      // armaxy.endspn
  i32 frstsp = 0;                // armain.frstsp
  farr<i32, 1, 2> begmdl{};      // armain.begmdl
  farr<i32, 1, 2> endmdl{};      // armain.endmdl
  i32 ixreg = 0;                 // hiddn.ixreg
  farr<i32, 1, 2> xspnb{};       // cxropt.xspnb
  farr<i32, 1, 2> xspne{};       // cxropt.xspne
  i32 keaston = 0;               // optxin.keaston
  i32 keastr = 0;                // optxin.keastr
  i32 padpos = 0;                // adjcmn.padpos
  farr<i32, 1, 2> bgrxy{};       // armaxy.bgrxy
  bool easok = false;            // xyser.easok
  bool ltstao = false, ltstls = false, ltsttc = false;  // armalg
};
extern ssrv2_t ssrv2;

// The print flags of the main run (ctbllg.prttab), kept by ss2rv.
struct ssrvtb_t {
  farr<bool, 1, ntblcd> prttab{};
};
extern ssrvtb_t ssrvtb;

// The used extent of the snapshots ssprp and ssrv.
// How much of ssprp.armacv and ssrv.m.armacv (0.97 MB each) may differ from
// their defaults (zeros): their first nprp and nrv columns (a value outside
// 0..parima stands for every column).  The copies that write an area (ssprep
// and ss2rv with the model flag, rv2ss) move only the columns that the
// model's own mark (acvtch) names, and widen these marks (they never narrow
// them).  The rest of each record (35 KB) has a 0/1 mark, prpw and rvw, set
// by every writer of it (ssprep, rv2ss and the regression part of the
// history's outliers for ssprp, ss2rv for ssrv).  The reset of each run
// resets only what is marked, and this record with it, so that a run
// without sliding spans or history pays nothing for the snapshots, and no
// run starts from the snapshots of the entry before it.
struct snptch_t {
  i32 nprp = 0;  // ssprp.armacv
  i32 nrv = 0;   // ssrv.m.armacv
  i32 prpw = 0;  // ssprp outside its armacv
  i32 rvw = 0;   // ssrv outside its m.armacv
};
extern snptch_t snptch;

// Takes the snapshot of the model (lmodel), the seasonal filter options
// (ladj) and the prior trading-day weights (third).
void ssprep(bool& lmodel, bool& ladj, bool& third);
// Copies the snapshot back into the live records.
void restor(bool& lmodel, bool& ladj, bool& third);
// Saves, before the sliding spans, the state the history analysis starts
// from; lxreg: the irregular-regression model too.
void ss2rv(bool& lmodel, bool& ladj, bool& lxreg);
// Puts that state back after the sliding spans.
void rv2ss(bool& lmodel, bool& ladj, bool& lxreg);

}  // namespace tvka
