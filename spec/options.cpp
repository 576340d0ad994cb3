/*
 * Defines the one shared instance of each option record and puts the records back to their
 * defaults between spec files. The records are plain global state: the spec handlers write into
 * them and later stages, such as the building of the prior factors, read them. The reset therefore
 * has to run before a spec file is read, or options of the previous one would still be in force.
 * Large data arrays are mostly left alone, and the counts that bound them go back to zero.
 */
#include "spec/options.h"

namespace tvka {

// The field initializers act on these instances only once, at program start, so a second spec file
// in the same run gets its defaults from gtdflt alone.
missvl_t missvl;
rho_t rho;
crho_t crho;
pradj_t pradj;
priusr_t priusr;
upradj_t upradj;
prittl_t prittl;
armalm_t armalm;
adjcmn_t adjcmn;
armain_t armain;
armalg_t armalg;
armadp_t armadp;
armaxy_t armaxy;
autom_t autom;
savcmn_t savcmn;
usrreg_t usrreg;
aictst_t aictst;
cpktd_t cpktd;
numotl_t numotl;
armaid_t armaid;
fctcmn_t fctcmn;
armamd_t armamd;
armamx_t armamx;
cxropt_t cxropt;
lxropt_t lxropt;
clntrg_t clntrg;
usrxrg_t usrxrg;
cxrum_t cxrum;
clntfc_t clntfc;
xclude_t xclude;
revcmn_t revcmn;
revlog_t revlog;
revtrg_t revtrg;
sspinp_t sspinp;
ssplog_t ssplog;
mq11_t mq11;
frccmn_t frccmn;
cmtdic_t cmtdic;
cmtdat_t cmtdat;

namespace {

// Marks both the year and the period, so that no half of an earlier date survives.
void unset(idat& d) {
  d(1) = notset;
  d(2) = notset;
}

// An empty character-vector list of capacity n: p(0) = 1.
template <int HI>
void emptyl(farr<i32, 0, HI>& p, i32& n) {
  p.fill(0);
  // Must follow the fill, which zeroes this element too; an empty list has n = 0 and p(n) = 1.
  p(0) = 1;
  n = 0;
}

}  // namespace

// Most records are reset field by field, so a field without an assignment here keeps its last
// value. A default changed in the header must be changed here as well: mxiter, for example, is
// 1500 in both places.
void gtdflt() {
  // series
  missvl.mvcode = -99999.0;
  missvl.mvval = 1.0e9;
  missvl.missng = false;
  rho.taper = 0.0;
  rho.spcsig = 6.0;
  unset(rho.spcbeg);
  rho.spctyp = 0;
  rho.nsfpk = 0;
  rho.ntdpk = 0;
  rho.spcsrs = 2;
  rho.mxarsp = notset;
  rho.pkwid = notset;
  rho.spcdif = notset;
  crho.sfpks.blank();
  crho.tdpks.blank();

  // transform
  pradj.adjtyp = 0;
  pradj.prmode.fill(notset);
  pradj.prtype.fill(notset);
  pradj.nprior = 0;
  pradj.tmptrd = false;
  // Zero counts are enough to drop the user factors; the values in upradj stay in memory until
  // they are overwritten.
  priusr.ntmp = 0;
  priusr.nprm = 0;
  priusr.ltmttl = 0;
  // With length 0, adjsrs writes its code, such as LOM, as the whole title instead of appending it
  // after a plus sign.
  priusr.lprttl = 0;
  priusr.tmpttl.blank();
  priusr.prmttl.blank();
  prittl.pttl.set("User-Defined");
  // The length of the title above, 12 characters; the two must change together.
  prittl.lpttl = 12;
  // Power 1 makes lpylog false, so the leap-year effect stays a regressor unless the power becomes
  // 0.
  armalm.lam = 1.0;
  armalm.fcntyp = notset;
  adjcmn.cnstnt = dnotst;

  // regARIMA run
  armain.nobs = 0;
  armain.mxiter = 1500;
  armain.mxnlit = 40;
  armain.mxcklg = 0;
  armain.nfcxcl = 0;
  armain.begsrs(1) = 1;
  armain.begsrs(2) = 1;
  armain.lsrun = 0;
  armalg.lestim = true;
  armalg.ltstao = false;
  armalg.ltstls = false;
  armalg.ltsttc = false;
  armalg.laddon = true;
  armalg.lmodel = false;
  armalg.adjreg = 0;
  armalg.lotsmp = false;
  armalg.leastm = true;
  armalg.lcvljg = false;
  armadp.otlcv.fill(dnotst);
  armadp.fctprb = 0.95;
  armadp.cralfa = 0.05;
  armadp.almost = 0.5;
  armaxy.endspn(1) = 0;
  armaxy.endspn(2) = 0;
  autom.nautmd = 0;
  autom.autmdl.set("?");
  savcmn.nsvprc = 15;
  savcmn.nsvwid = 22;

  // regression
  usrreg.nusr = 0;
  usrreg.usrtyp.fill(0);
  usrreg.usrtpt.fill(0);
  // Restores the empty-list form of the name pointers after the fill has zeroed it.
  usrreg.usrtpt(0) = 1;
  usrreg.usrtxt.blank();
  aictst.aicdiff = 0.0;
  aictst.aicdtr = -2.0;
  aictst.itdaic = 0;
  unset(aictst.tdaicdt);
  aictst.stkday = 31;
  aictst.laices = false;
  aictst.laicus = false;
  cpktd.rgmtyp = 0;
  cpktd.rgmdat.fill(0);
  cpktd.tdlpy = false;
  cpktd.tdrgm = false;
  cpktd.tdon = false;
  cpktd.lomon = false;
  cpktd.lpyon = false;
  numotl.nusrty = 0;

  // identify, forecast
  armaid.iddiff.fill(0);
  armaid.idsdif.fill(0);
  armaid.nddiff = 0;
  armaid.nsdiff = 0;
  armaid.idmlag = notset;
  fctcmn.nfcst = notset;
  fctcmn.nbcst = notset;

  // automdl, pickmdl
  armamd.ub1 = 1.0 / 0.96;
  armamd.ub2 = 0.88;
  armamd.urfinal = 1.05;
  armamd.cancel = 0.1;
  armamd.ljungboxlimit = 0.95;
  armamd.armalimit = 1.0;
  armamd.reducecv = 0.14286;
  armamd.percentrse = 1.0126582278481011;
  armamd.fcstlim = 15.0;
  armamd.maxorder.fill(0);
  armamd.maxdiff.fill(notset);
  armamd.firstar = 2;
  armamd.exactdiff = 2;
  armamd.lautom = false;
  armamd.lidiff = false;
  armamd.balanced = false;
  armamd.hrinitial = false;
  armamd.acceptdefault = false;
  armamd.noautooutlier = true;
  armamd.checkmu = true;
  armamd.mixed = true;
  armamd.rejectfcst = false;
  armamx.fcstlimit = 15.0;
  armamx.bcstlimit = 18.0;
  armamx.qlim = 5.0;
  armamx.overdiff = 0.9;
  armamx.lautox = false;
  armamx.pickfirst = true;
  armamx.idfirst = true;
  armamx.outofsample = false;
  armamx.mdlfile.blank();

  // lntregression
  cxropt.critxr = dnotst;
  cxropt.sigxrg = dnotst;
  cxropt.tdprwt.fill(dnotst);
  cxropt.aictd = 0;
  cxropt.aicwrk.fill(notset);
  cxropt.aicstk = 31;
  unset(cxropt.xspnb);
  unset(cxropt.xspne);
  cxropt.xspnmo = 0;
  cxropt.xspnfc = 0;
  unset(cxropt.xotlb);
  unset(cxropt.xotle);
  cxropt.xaptd = 1;
  cxropt.xaphol = 1;
  // Assigning a fresh record also restores the flags whose default is true, such as easmns, which
  // clearing everything to false would lose.
  lxropt = lxropt_t{};
  clntrg.xaicdf = 0.0;
  clntrg.xcralf = 0.05;
  clntrg.xalmst = 0.5;
  clntrg.xnreg = 0;
  usrxrg.nusrx = 0;
  usrxrg.usrxty.fill(0);
  usrxrg.usrxpt.fill(0);
  usrxrg.usrxpt(0) = 1;
  usrxrg.usrxnm.blank();
  cxrum.umgot = false;
  cxrum.umuse = false;
  clntfc.nfcxr = 0;
  clntfc.nbcxr = 0;
  clntfc.xaddon = true;
  xclude.nxcl = 0;
  xclude.lxcl.fill(false);

  // history, slidingspans
  revcmn.rfstep.fill(notset);
  revcmn.nfstep = 0;
  revcmn.mdlprd = 0;
  // History dates go back to (0, 0), while ssbeg below goes back to notset, so a test for one form
  // does not recognise the other.
  revcmn.rvbeg.fill(0);
  revcmn.rvtbl.fill(0);
  revcmn.rvotl = 0;
  revcmn.otlwin = notset;
  revcmn.rvfxrg.fill(notset);
  revcmn.nrvfx = 0;
  revcmn.lrvind = notset;
  revcmn.rvcbeg.fill(0);
  revcmn.rvaddf = 2;
  revlog = revlog_t{};
  revtrg.salag.fill(notset);
  revtrg.nsalag = 0;
  revtrg.trnlag.fill(notset);
  revtrg.ntrlag = 0;
  sspinp.nspan = 0;
  sspinp.lenss = 0;
  sspinp.ssotl = 1;
  sspinp.ssfix = 1;
  sspinp.ssfxrg.fill(notset);
  sspinp.nssfx = 0;
  unset(sspinp.ssbeg);
  sspinp.sstrns = true;
  ssplog = ssplog_t{};

  // composite, force, metadata (the composite state is carried over)
  mq11.cmpwt = 1.0;
  mq11.icmptp = notset;
  mq11.lcmpok = true;
  frccmn = frccmn_t{};
  cmtdic.mdtkey.blank();
  cmtdic.mdtval.blank();
  emptyl(cmtdat.kyptr, cmtdat.nkey);
  emptyl(cmtdat.vlptr, cmtdat.nval);
  cmtdat.lmdt = false;
}

}  // namespace tvka
