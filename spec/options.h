// Option records of the spec language: every record the spec handlers fill
// or the spec-file driver defaults, apart from the adjustment's own records
// (spec/lntrec.h), the print and save flags (spec/prtargs.h) and the
// regARIMA model (regarima/model.h).
//
// Each record is one struct type with one global instance under its own
// name.  Dates are (year, period) pairs.  The initializer of each field is
// its default; `gtdflt` copies them at the start of every
// spec file, except the fields without a default, which keep what the last
// run left until the spec that fills them is read.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"
#include "util/vecs.h"

namespace tvka {

using idat = farr<i32, 1, 2>;

// The array bounds of these records (nobsmx, padmx, nusrmx, nusrdt,
// nusrch, ncolmx) are the program's limits: util/limits.h.

// ---------------------------------------------------------------- series

struct missvl_t {
  double mvcode = -99999.0;  // missingcode
  double mvval = 1.0e9;      // missingval
  bool missng = false;       // the span holds missing values (cross-checks)
};
extern missvl_t missvl;

struct rho_t {
  double taper = 0.0;   // lnt taper
  double spcsig = 6.0;  // spectrumsig
  idat spcbeg = idat::of(notset);  // spectrumstart
  i32 spctyp = 0;       // spectrumtype: 0 arspec, 1 periodogram
  i32 nsfpk = 0;
  i32 ntdpk = 0;
  i32 spcsrs = 2;        // spectrumseries
  i32 mxarsp = notset;   // maxspecar
  i32 pkwid = notset;    // peakwidth
  i32 spcdif = notset;   // diffspectrum: 1 first, 0 no, not set for yes
  bool lsvpk = false;
};
extern rho_t rho;

struct crho_t {
  ftext<35> sfpks = ftext<35>::blanks();  // codes of the series with a seasonal peak
  ftext<35> tdpks = ftext<35>::blanks();  // codes of the series with a trading-day peak
};
extern crho_t crho;

// ---------------------------------------------------------------- transform

struct pradj_t {
  i32 adjtyp = 0;         // adjust: 0 not given, 1 none, 2 lom, 3 loq, 4 lpyear
  farr<i32, 1, 2> prmode = farr<i32, 1, 2>::of(notset);  // mode per user series:
                                                         // 0 percent, 1 ratio, 2 diff
  farr<i32, 1, 2> prtype = farr<i32, 1, 2>::of(notset);  // type per user series:
                                                         // 1 temporary, 2 permanent
  i32 nprior = 0;
  i32 prsta = 0;          // prior factors built: 1, none: 0
  bool lprior = false;
  bool tmptrd = false;    // temppriortrend
};
extern pradj_t pradj;

struct priusr_t {
  i32 ntmp = 0;
  i32 nprm = 0;
  i32 tmpapl = 0;
  i32 prmapl = 0;
  idat bgtmp{};
  idat bgprm{};
  i32 ltmttl = 0;
  i32 lprttl = 0;
  ftext<64> tmpttl = ftext<64>::blanks();
  ftext<64> prmttl = ftext<64>::blanks();
};
extern priusr_t priusr;

// The user factors as read; one year more than a series so that extending
// them with the neutral value past the forecasts stays inside.
struct upradj_t {
  farr<double, 1, padmx> tmpfac{};
  farr<double, 1, padmx> prmfac{};
};
extern upradj_t upradj;

struct prittl_t {
  ftext<79> pttl = ftext<79>::of("User-Defined");  // title of the user factors
  i32 lpttl = 12;
};
extern prittl_t prittl;

struct armalm_t {
  double lam = 1.0;      // Box-Cox power
  i32 fcntyp = notset;   // trncod: 0 auto, 1 log, 3 logistic, 4 none, 5 power, 6 sqrt/inverse
};
extern armalm_t armalm;

// Whether the leap-year part of a trading-day group (td, td1coef) is taken
// out of the model as a leap-year prior adjustment: only under the log
// transformation (power 0), the one under which such a prior adjustment is
// allowed.  Under any other transformation, as without one, it stays a
// regressor.  The automatic choice decides it when it has chosen.
inline bool lpylog() { return dpeq(armalm.lam, 0.0); }

// The combined prior factors (built after the cross-checks).
struct adjcmn_t {
  farr<double, 1, padmx> adjfac{};
  double cnstnt = dnotst;  // transform constant
  i32 padpos = 0;
  i32 nadj = 0;
  idat bgadj{};
  i32 padoff = 0;
  i32 padmod = 0;  // 1 ratio or percent, 2 difference, 0 differences made ratios
};
extern adjcmn_t adjcmn;

// ---------------------------------------------------------------- regARIMA run

struct armain_t {
  i32 nobs = 0;
  i32 nusrob = 0;
  idat bgusrx{};
  i32 mxiter = 1500;
  i32 mxnlit = 40;
  i32 mxcklg = 0;
  idat bgotl{};
  idat endotl{};
  i32 nfcxcl = 0;
  idat begsrs{{1, 1}};  // series start
  i32 frstsp = 0;
  idat begmdl{};
  idat endmdl{};
  i32 nsrsfc = 0;
  i32 lsrun = 0;
};
extern armain_t armain;

struct armalg_t {
  bool lestim = true;
  bool ltstao = false;
  bool ltstls = false;
  bool ltsttc = false;
  bool laddon = true;
  bool lmodel = false;
  i32 adjreg = 0;  // adjustreg: 1 none, 2 td, 3 all
  bool lotsmp = false;
  bool leastm = true;
  bool lcvljg = false;
};
extern armalg_t armalg;

struct armadp_t {
  farr<double, 1, nobsmx> ysrs{};
  farr2<double, 1, nobsmx, 1, nusrmx> usrx{};
  farr<double, 1, 3> otlcv = farr<double, 1, 3>::of(dnotst);  // AO, LS, TC critical values
  double fctprb = 0.95;
  double cralfa = 0.05;
  double almost = 0.5;
};
extern armadp_t armadp;

struct armaxy_t {
  idat endspn{};
  idat bgrxy{};
  i32 nrxy = 0;
};
extern armaxy_t armaxy;

struct autom_t {
  i32 nautmd = 0;
  ftext<132> autmdl = ftext<132>::of("?");
};
extern autom_t autom;

struct savcmn_t {
  i32 nsvprc = 15;
  i32 nsvwid = 22;
  ftext<11> svfmt = ftext<11>::blanks();  // written by the driver's tail
};
extern savcmn_t savcmn;

// ---------------------------------------------------------------- regression

struct usrreg_t {
  i32 nusr = 0;
  farr<i32, 1, nusrmx> usrtyp{};
  farr<i32, 0, nusrmx> usrtpt{{1, 1}};  // the names: an empty list
  ftext<nusrch> usrtxt = ftext<nusrch>::blanks();
};
extern usrreg_t usrreg;

struct aictst_t {
  double aicdiff = 0.0;
  double aicdtr = -2.0;
  i32 itdaic = 0;
  idat tdaicdt = idat::of(notset);
  i32 stkday = 31;
  farr<i32, 1, 4> easwin{};
  i32 neswin = 0;
  i32 eswbst = 0;
  bool laices = false;
  bool laicus = false;
};
extern aictst_t aictst;

struct cpktd_t {
  i32 rgmtyp = 0;
  idat rgmdat{};
  bool tdlpy = false;
  bool tdrgm = false;
  bool tdon = false;
  bool lomon = false;
  bool lpyon = false;
};
extern cpktd_t cpktd;

struct numotl_t {
  i32 nusrty = 0;
  i32 nao = 0, nls = 0, ntc = 0, nramp = 0, nhol = 0, nlom = 0, nlpy = 0, ntd = 0;
};
extern numotl_t numotl;

// ---------------------------------------------------------------- identify, forecast

struct armaid_t {
  farr<i32, 1, 3> iddiff{};
  farr<i32, 1, 3> idsdif{};
  i32 nddiff = 0;
  i32 nsdiff = 0;
  i32 idmlag = notset;
};
extern armaid_t armaid;

struct fctcmn_t {
  i32 nfcst = notset;  // maxlead
  i32 nbcst = notset;  // maxback
  idat bgext{};
  idat bgexyr{};  // first period of the year in which the extended series
                  // starts: the date of position 1 of the series arrays
  i32 nyrpad = 0;
  i32 nobsfc = 0;
  i32 nspfc = 0;
  i32 nextnd = 0;
  i32 nfcstx = 0;
};
extern fctcmn_t fctcmn;

// ---------------------------------------------------------------- automdl, pickmdl

struct armamd_t {
  double ub1 = 1.0 / 0.96;
  double ub2 = 0.88;
  double urfinal = 1.05;
  double cancel = 0.1;
  double ljungboxlimit = 0.95;
  double armalimit = 1.0;
  double reducecv = 0.14286;
  double percentrse = 1.0126582278481011;
  double fcstlim = 15.0;
  farr<i32, 1, 2> maxorder{};
  farr<i32, 1, 2> maxdiff = farr<i32, 1, 2>::of(notset);
  i32 firstar = 2;
  i32 exactdiff = 2;
  bool lautom = false;
  bool lidiff = false;
  bool balanced = false;
  bool hrinitial = false;
  bool acceptdefault = false;
  bool noautooutlier = true;
  bool checkmu = true;
  bool mixed = true;
  bool rejectfcst = false;
};
extern armamd_t armamd;

struct armamx_t {
  double fcstlimit = 15.0;
  double bcstlimit = 18.0;
  double qlim = 5.0;
  double overdiff = 0.9;
  bool lautox = false;
  bool pickfirst = true;
  bool idfirst = true;
  bool outofsample = false;
  ftext<127> mdlfile = ftext<127>::blanks();
};
extern armamx_t armamx;

// ---------------------------------------------------------------- lntregression

struct cxropt_t {
  double critxr = dnotst;
  double sigxrg = dnotst;
  farr<double, 1, 7> tdprwt = farr<double, 1, 7>::of(dnotst);
  farr<double, 1, 7> dlywt{};
  i32 ixeast = 0, ixhol = 0, ixtd = 0, ixstk = 0;
  i32 aictd = 0;
  farr<i32, 1, 2> aicwrk = farr<i32, 1, 2>::of(notset);
  i32 aicstk = 31;
  idat xspnb = idat::of(notset);
  idat xspne = idat::of(notset);
  i32 xspnmo = 0;
  i32 xspnfc = 0;
  idat xotlb = idat::of(notset);
  idat xotle = idat::of(notset);
  i32 aicewn = 0;
  farr<i32, 1, 3> aiceas{};
  i32 aicecn = 0;
  i32 xaptd = 1;
  i32 xaphol = 1;
};
extern cxropt_t cxropt;

struct lxropt_t {
  bool axrtd = false, axrhol = false, axrusr = false, xrotl = false, aicxe = false,
       aicxu = false, hlnonl = false, frccal = false, hashol = false, hastd = false;
  bool easmns = true;
  bool reweit = false, dfljng = false;
  bool xrcvdf = false;  // the AO critical value was derived by the cross-checks
                        // (no critical value given)
};
extern lxropt_t lxropt;

struct clntrg_t {
  farr<double, 1, ncolmx> xbsav{};
  double xaicdf = 0.0;
  farr<double, 1, nusrdt> xusrdt{};
  double xcralf = 0.05;
  double xalmst = 0.5;
  farr<i32, 0, ncolmx> xcolpt{};
  farr<i32, 0, ncolmx> xgrpcl{};
  farr<i32, 0, ncolmx> xgrptp{};
  i32 xnreg = 0;
  farr<i32, 1, 4> xcnts{};
  farr<i32, 1, ncolmx> xcltyp{};
  idat xbgusr{};
  farr<i32, 1, 3> xrgxy{};
  i32 xnusty = 0;
  farr<i32, 1, 3> xmisc{};
  farr<bool, 1, ncolmx> xcolfx{};
  bool xmisc2 = false;
};
extern clntrg_t clntrg;

struct usrxrg_t {
  i32 nusrx = 0;
  i32 nusrxo = 0;
  farr<i32, 1, nusrmx> usrxty{};
  farr<i32, 0, nusrmx> usrxpt{{1, 1}};  // the names: an empty list
  ftext<nusrch> usrxnm = ftext<nusrch>::blanks();
};
extern usrxrg_t usrxrg;

struct cxrum_t {
  farr<double, 1, nobsmx> umean{};
  idat umbeg{};
  bool umgot = false;
  bool umuse = false;
};
extern cxrum_t cxrum;

struct clntfc_t {
  i32 nfcxr = 0;
  i32 nbcxr = 0;
  bool xaddon = true;
};
extern clntfc_t clntfc;

struct xclude_t {
  i32 nxcl = 0;
  farr<bool, 1, nobsmx> lxcl{};
};
extern xclude_t xclude;

// ---------------------------------------------------------------- history, slidingspans

struct revcmn_t {
  i32 rvstrt = 0, rvend = 0, rvfin = 0, rvtend = 0;
  i32 nrv = 0;
  farr<i32, 1, 4> rfstep = farr<i32, 1, 4>::of(notset);
  i32 nfstep = 0;
  i32 mdlprd = 0;
  idat rvbeg{};
  idat rvtbl{};
  idat rvbg1{};
  i32 rvfrst = 0, rvfst2 = 0;
  i32 rvotl = 0;
  i32 otlwin = notset;
  i32 nrvtbl = 0;
  farr<i32, 1, 4> rvfxrg = farr<i32, 1, 4>::of(notset);
  i32 nrvfx = 0;
  i32 ncmprv = 0;
  i32 lrvind = notset;
  idat rvcbeg{};
  i32 rvaddf = 2;
};
extern revcmn_t revcmn;

struct revlog_t {
  bool lrvsa = false, lrvsf = false, lrvch = false, lrvtr = false, lrvtc = false,
       lrvaic = false, lrvfct = false, lrvrfr = false, lrvfix = false, lrvxfx = false;
  bool lrvtrn = true;
  bool lrvcnc = false;
  bool lrvxot = true;
  bool lrvtfc = false;
};
extern revlog_t revlog;

struct revtrg_t {
  farr<i32, 1, 5> salag = farr<i32, 1, 5>::of(notset);
  i32 nsalag = 0;
  farr<i32, 1, 5> trnlag = farr<i32, 1, 5>::of(notset);
  i32 ntrlag = 0;
};
extern revtrg_t revtrg;

struct sspinp_t {
  i32 nspan = 0;
  i32 lenss = 0;
  i32 ssotl = 1;
  i32 ssfix = 1;
  farr<i32, 1, 4> ssfxrg = farr<i32, 1, 4>::of(notset);
  i32 nssfx = 0;
  farr<i32, 1, 4> ssfxxr{};
  i32 nssfxx = 0;
  idat ssbeg = idat::of(notset);
  bool sstrns = true;
};
extern sspinp_t sspinp;

struct ssplog_t {
  bool ssdiff = true;
  bool ssdifi = true;
  bool ssxotl = true;
  bool ssxfix = true;
};
extern ssplog_t ssplog;

// ---------------------------------------------------------------- composite, force, metadata

struct mq11_t {
  double cmpwt = 1.0;
  i32 icmpst = 0;          // cmpstate; carried between the runs of a metafile
  i32 icmptp = notset;     // comptype: -1 none, 0 add, 1 sub, 2 mult, 3 div
  farr<i32, 1, 5> cmpspn{};
  i32 ncmp = 0;
  farr<i32, 1, 6> cmppos{};
  farr<i32, 1, 6> cmpfsp{};
  farr<bool, 1, 3> lcmp{};
  bool lcmpok = true;
};
extern mq11_t mq11;

struct frccmn_t {
  double flamda = dnotst;
  double frho = dnotst;
  i32 kfrc = notset;
  i32 ifrcst = notset;
  i32 kfrtgt = notset;
  i32 kfrmod = notset;
  bool lrnd = false;
  bool lindfr = true;
  bool lusefc = true;
};
extern frccmn_t frccmn;

struct cmtdic_t {
  ftext<2000> mdtkey = ftext<2000>::blanks();
  ftext<2000> mdtval = ftext<2000>::blanks();
};
extern cmtdic_t cmtdic;

struct cmtdat_t {
  farr<i32, 0, 20> kyptr{{1, 1}};  // the keys: an empty list
  i32 nkey = 0;
  farr<i32, 0, 20> vlptr{{1, 1}};  // the values: an empty list
  i32 nval = 0;
  bool lmdt = false;
};
extern cmtdat_t cmtdat;

// Writes the real x into buf(pos..) in the saved-number format of the run
// (signed exponent notation of savcmn.nsvwid characters with savcmn.nsvprc
// digits, e.g. "+0.123456789012345E+03"), blanks the rest of buf, and moves
// pos on by savcmn.nsvwid.  Less room than that: " ERROR: Cannot write <x>
// in <room> spaces." and the run stops (dtocw, util/convert.h).
inline void dtoc(double x, char* buf, i32 buflen, i32& pos) {
  dtocw(x, savcmn.nsvwid, savcmn.nsvprc, buf, buflen, pos);
}
template <int N>
inline void dtoc(double x, ftext<N>& buf, i32& pos) { dtoc(x, buf.c, N, pos); }

// The spec driver's default stage: every option record (these, and the
// adjustment's options of spec/lntrec.h) back to the defaults written at
// its fields, except the fields carried over from the previous run, which
// are named as one group in the records registry (TVKA_KEPT,
// run/registry.h): the composite state mq11.icmpst and the fields without a
// default of their own.
void gtdflt();

}  // namespace tvka
