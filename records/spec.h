// Option records of the spec language: every record the spec handlers fill
// or the spec-file driver defaults, the print and save flags, the reader's
// working records, and at the end the options of the Lunet adjustment.  The
// regARIMA model is in records/regarima.h.
//
// Each record is one struct type with one global instance under its own
// name.  Dates are (year, period) pairs.  The initializer of each field is
// its default; `gtdflt` copies them at the start of every spec file, except
// the fields without a default, which keep what the last run left until the
// spec that fills them is read.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/fio.h"
#include "records/marks.h"
#include "records/span.h"
#include "util/limits.h"
#include "util/records.h"
#include "util/vecs.h"

namespace tvka {

using idat = farr<i32, 1, 2>;

// The array bounds of these records (nobsmx, padmx, nusrmx, nusrdt,
// nusrch, ncolmx) are the program's limits: util/limits.h.

// ---------------------------------------------------------------- series

// The missing-value code of the series and its replacement (series spec).
struct missvl_t {
  double mvcode = -99999.0;  // missingcode
  double mvval = 1.0e9;      // missingval
  bool missng = false;       // the span holds missing values (cross-checks)
};
extern missvl_t missvl;

// Spectrum options of the series spec and the peak-summary switch.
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

// Codes of the series whose spectra showed a seasonal or trading-day peak.
struct crho_t {
  ftext<35> sfpks = ftext<35>::blanks();  // codes of the series with a seasonal peak
  ftext<35> tdpks = ftext<35>::blanks();  // codes of the series with a trading-day peak
};
extern crho_t crho;

// ---------------------------------------------------------------- transform

// Prior adjustment of the transform spec.
// The length-of-period adjustment and the modes and types of the user prior
// factors.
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

// The user prior factors: counts, starts, where they apply, titles.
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

// The user prior factors as read.
// One year more than a series, so that extending them with the neutral
// value past the forecasts stays inside.
struct upradj_t {
  farr<double, 1, padmx> tmpfac{};
  farr<double, 1, padmx> prmfac{};
};
extern upradj_t upradj;

// Title of the user prior factors (transform spec).
struct prittl_t {
  ftext<79> pttl = ftext<79>::of("User-Defined");  // title of the user factors
  i32 lpttl = 12;
};
extern prittl_t prittl;

// Transformation of the series for the model: function and Box-Cox power.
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
  spnfld<i32> padpos{0};
  i32 nadj = 0;
  spnfld<idat> bgadj{};
  i32 padoff = 0;
  i32 padmod = 0;  // 1 ratio or percent, 2 difference, 0 differences made ratios
};
extern adjcmn_t adjcmn;

// ---------------------------------------------------------------- regARIMA run

// Spans, limits and counts of the regARIMA run.
// The series and model spans, the user regressors, the outlier span, the
// iteration limits.
struct armain_t {
  spnfld<i32> nobs{0};
  i32 nusrob = 0;
  idat bgusrx{};
  i32 mxiter = 1500;
  i32 mxnlit = 40;
  i32 mxcklg = 0;
  spnfld<idat> bgotl{};
  spnfld<idat> endotl{};
  spnfld<i32> nfcxcl{0};
  spnfld<idat> begsrs{idat{{1, 1}}};  // series start
  spnfld<i32> frstsp{0};
  spnfld<idat> begmdl{};
  spnfld<idat> endmdl{};
  spnfld<i32> nsrsfc{0};
  i32 lsrun = 0;
};
extern armain_t armain;

// Switches of the regARIMA run.
// Estimation, the outlier types searched, adjustreg, the likelihood
// choices.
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

// Data of the regARIMA run.
// The series, the user regressors, the outlier critical values and the
// probabilities.
struct armadp_t {
  farr<double, 1, nobsmx> ysrs{};
  farr2<double, 1, nobsmx, 1, nusrmx> usrx{};
  farr<double, 1, 3> otlcv = farr<double, 1, 3>::of(dnotst);  // AO, LS, TC critical values
  double fctprb = 0.95;
  double cralfa = 0.05;
  double almost = 0.5;
};
extern armadp_t armadp;

// Rows of [X:y]: their first date and count, and the end of the span.
struct armaxy_t {
  spnfld<idat> endspn{};
  spnfld<idat> bgrxy{};
  spnfld<i32> nrxy{0};
};
extern armaxy_t armaxy;

// The text of the model the automatic modelling chose.
struct autom_t {
  i32 nautmd = 0;
  ftext<132> autmdl = ftext<132>::of("?");
};
extern autom_t autom;

// Precision and width of saved numbers (savedigits) and their format.
struct savcmn_t {
  i32 nsvprc = 15;
  i32 nsvwid = 22;
  ftext<11> svfmt = ftext<11>::blanks();  // written by the driver's tail
};
extern savcmn_t savcmn;

// ---------------------------------------------------------------- regression

// The user-defined regressors of the regression spec: count, types, names.
struct usrreg_t {
  i32 nusr = 0;
  farr<i32, 1, nusrmx> usrtyp{};
  farr<i32, 0, nusrmx> usrtpt{{1, 1}};  // the names: an empty list
  ftext<nusrch> usrtxt = ftext<nusrch>::blanks();
};
extern usrreg_t usrreg;

// AIC tests of the regression spec: trading day, Easter, user regressors.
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

// Trading-day settings of the regARIMA model.
// Change of regime, leap year, length of period.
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

// Counts of the model's regressors by type.
// Outliers, ramps, holidays, length of period, leap year, trading day, user.
struct numotl_t {
  i32 nusrty = 0;
  i32 nao = 0, nls = 0, ntc = 0, nramp = 0, nhol = 0, nlom = 0, nlpy = 0, ntd = 0;
};
extern numotl_t numotl;

// ---------------------------------------------------------------- identify, forecast

// The identify spec: differencing orders and the most lags.
struct armaid_t {
  farr<i32, 1, 3> iddiff{};
  farr<i32, 1, 3> idsdif{};
  i32 nddiff = 0;
  i32 nsdiff = 0;
  i32 idmlag = notset;
};
extern armaid_t armaid;

// ---------------------------------------------------------------- automdl, pickmdl

// Options of the automdl spec.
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

// Options of the pickmdl spec.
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

// Options of the lntregression spec.
// Critical values, prior weights, regressor choices, spans and AIC tests.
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

// Switches of the lntregression spec.
struct lxropt_t {
  bool axrtd = false, axrhol = false, axrusr = false, xrotl = false, aicxe = false,
       aicxu = false, hlnonl = false, frccal = false, hashol = false, hastd = false;
  bool easmns = true;
  bool reweit = false, dfljng = false;
  bool xrcvdf = false;  // the AO critical value was derived by the cross-checks
                        // (no critical value given)
};
extern lxropt_t lxropt;

// The stored irregular-regression model.
// Coefficients, column and group pointers, column types, fixed flags and
// user-regressor data.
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

// User-defined regressors of the irregular regression: counts, types, names.
struct usrxrg_t {
  i32 nusrx = 0;
  i32 nusrxo = 0;
  farr<i32, 1, nusrmx> usrxty{};
  farr<i32, 0, nusrmx> usrxpt{{1, 1}};  // the names: an empty list
  ftext<nusrch> usrxnm = ftext<nusrch>::blanks();
};
extern usrxrg_t usrxrg;

// The user mean of the irregular regression and its start.
struct cxrum_t {
  farr<double, 1, nobsmx> umean{};
  idat umbeg{};
  bool umgot = false;
  bool umuse = false;
};
extern cxrum_t cxrum;

// Forecast and backcast lengths of the irregular regression; outlier method.
// The lengths its user regressors must cover; xaddon: addone (else addall).
struct clntfc_t {
  i32 nfcxr = 0;
  i32 nbcxr = 0;
  bool xaddon = true;
};
extern clntfc_t clntfc;

// Observations left out of the irregular regression.
struct xclude_t {
  i32 nxcl = 0;
  farr<bool, 1, nobsmx> lxcl{};
};
extern xclude_t xclude;

// ---------------------------------------------------------------- history, slidingspans

// The history spec and the span ends of its runs.
// Start, end, forecast steps, table dates, fixed groups.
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

// History estimates asked for and the history switches.
struct revlog_t {
  bool lrvsa = false, lrvsf = false, lrvch = false, lrvtr = false, lrvtc = false,
       lrvaic = false, lrvfct = false, lrvrfr = false, lrvfix = false, lrvxfx = false;
  bool lrvtrn = true;
  bool lrvcnc = false;
  bool lrvxot = true;
  bool lrvtfc = false;
};
extern revlog_t revlog;

// History lags of the adjusted series and of the trend.
struct revtrg_t {
  farr<i32, 1, 5> salag = farr<i32, 1, 5>::of(notset);
  i32 nsalag = 0;
  farr<i32, 1, 5> trnlag = farr<i32, 1, 5>::of(notset);
  i32 ntrlag = 0;
};
extern revtrg_t revtrg;

// Options of the slidingspans spec.
// Spans, length, outliers, fixed groups, start.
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

// Switches of the slidingspans spec.
struct ssplog_t {
  bool ssdiff = true;
  bool ssdifi = true;
  bool ssxotl = true;
  bool ssxfix = true;
};
extern ssplog_t ssplog;

// ---------------------------------------------------------------- composite, force, metadata

// The composite: component weight and type, composite state, spans.
// The composite state is carried over from run to run of a metafile; the
// spans and positions are the composite's.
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

// Options of the force spec: the method, its parameters, target and rounding.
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

// Metadata texts: the keys and the values.
struct cmtdic_t {
  ftext<2000> mdtkey = ftext<2000>::blanks();
  ftext<2000> mdtval = ftext<2000>::blanks();
};
extern cmtdic_t cmtdic;

// Metadata lists: pointers and counts of keys and values.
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

// Print and save flags, one per table code.
struct ctbllg_t {
  farr<bool, 1, ntblcd> prttab{};  // print flag of each table
  farr<bool, 1, ntblcd> savtab{};  // save flag of each table
  bool lapfct = false;          // appendfcst=yes: forecasts appended to series tables
  bool lapbct = false;          // appendbcst=yes: backcasts appended likewise
};
extern ctbllg_t ctbllg;

// Log switches, one per statistic key.
struct csvllg_t {
  farr<bool, 1, nsvlcd> svltab{};  // the statistic is written to the log
};
extern csvllg_t csvllg;

// Positions of the analysed span.
struct lzero_t {
  i32 ispn0 = 1;        // index of the span's first observation in the
                        // full-series arrays: 1, or the offset of a
                        // sliding span
  i32 iyr0 = 0;         // first year of the analysed span
  i32 ipr0 = 1;         // index of the span start in the prior-factor
                        // arrays: 1, or that of a sliding span
  i32 iprpad = 0;       // a sliding span's year padding (fctcmn.nyrpad)
                        // less the run's: 0, or where the spans start in
                        // another period of the year than the run
  i32 ihol1p = 0;       // the Lunet holiday mode kept for the first pass
                        // of the irregular regression
  bool lholdn = false;  // the Lunet Easter adjustment has been made
};
extern lzero_t lzero;

// The offset of the analysed span's start from the run's span start in the
// user's prior factors: 0, or that of a sliding span.  lzero.ipr0 counts a
// span's start from the year padding of the span, which differs from the
// run's when the spans start in another period of the year.
inline i32 prioff() { return lzero.ipr0 - 1 + lzero.iprpad; }

// Extremes of the span, from which the print formats are chosen.
// Missing values excluded, after the divpower scaling.
struct maxmin_t {
  double dmax = 0.0;
  double dmin = 0.0;
};
extern maxmin_t maxmin;

// The input series of the adjustment by position.
// Positions in the year-aligned arrays (foscmn).
struct inpt1_t {
  farr<double, 1, nobsmx> ori{};     // the series under adjustment (A1)
  farr<double, 1, nobsmx> orimv{};   // the original with missing-value estimates
  farr<double, 1, nobsmx> orixt{};   // the original extended by forecasts and backcasts
  farr<double, 1, nobsmx> prifac{};  // combined prior-adjustment factors (A2)
};
extern inpt1_t inpt1;

// The sliding spans' thresholds, span geometry and counters.
// The thresholds are those the cross-checks complete from the slidingspans
// spec; the span geometry and counters are the analysis's.
struct sspcmn_t {
  // cut(v, l): v 1 seasonal factors, 2 trading-day factors, 3 adjusted
  // series, 4 period-to-period changes, 5 year-to-year changes; l the flag
  // level 1..4.
  farr2<double, 1, 5, 1, 4> cut{{3, 2, 3, 3, 3, 4, 3, 4, 5, 4, 5, 4, 5, 7, 5, 6, 5, 6, 10, 6}};
  i32 iyr1 = 0;
  i32 iper1 = 0;
  i32 ny = 0;
  farr<i32, 1, 2> iyrl{};
  i32 ncol = 0;
  i32 lentot = 0;
  i32 ibase = 0;
  i32 ic = 0;
  farr<i32, 1, 2> icdat{};
  farr<i32, 1, 30> kcnt{};
  i32 icmpss = 0;
  i32 nscmp = 0;
  i32 lencmp = 0;
  i32 ncmpss = 0;
  i32 itdss = 0;   // trading day in the spans: 1 estimated, -1 fixed, -2 too short, 0 none
  i32 iholss = 0;  // holiday in the spans, coded as itdss
  ftext<5> ssmark = ftext<5>::of("%+#$@");  // marks of the flag levels, and a fifth
  // row, heading and exponent-row formats, a blank where the number of
  // spans is written before use
  ftext<42> ssfmt1 = ftext<42>::of("(1x,i2,a1,i4,2x, (f9.2,2x),3x,f9.2,2x,a10)");
  ftext<41> ssfmt2 = ftext<41>::of("(11x, (1x,i2,a1,i4,1x,a1,1x),4x,a7,3x,a8)");
  ftext<43> ssfmt3 = ftext<43>::of("(1x,i2,a1,i4,2x, (e10.4,1x),3x,f9.2,2x,a10)");
};
extern sspcmn_t sspcmn;

// The series files a run can read: its series, two of prior factors, the
// user regressors of the regression and of the lntregression spec, and the
// user mean of the lntregression spec.
constexpr i32 mxinfl = 6;

// The listing of the run's files and save requests.
struct filetb_t {
  i32 unlist = 0;       // unit receiving the listing; 0 no listing
  bool lexist = false;  // the file last examined by opnfil exists
  bool lexout = false;  // <out>.out existed before the run opened it
  bool lexerr = false;  // <out>.err existed before the run opened it
  bool lfsrhd = false;  // the heading of the listing is still to be written
  // The series files the run has read, which no saved file of the run may
  // overwrite: the first ninfl of them, each with the spec that named it,
  // its name as given and the identity of the file opened.
  i32 ninfl = 0;
  farr<ftext<16>, 1, mxinfl> infspc = farr<ftext<16>, 1, mxinfl>::of(ftext<16>::blanks());
  farr<ftext<namlen>, 1, mxinfl> infnam =
      farr<ftext<namlen>, 1, mxinfl>::of(ftext<namlen>::blanks());
  farr<fident, 1, mxinfl> infid{};
};
extern filetb_t filetb;

// Trading-day factors of the irregular regression by month class and regime.
// Month class 1 .. 28, as cmdltd; regime 1 before, 2 after a change of
// regime; -999.0 where a factor was not estimated.  Cleared by the day-type
// set-up of each run, filled by the irregular regression.
struct clnttd_t {
  farr2<double, 1, 28, 1, 2> xtdfac = farr2<double, 1, 28, 1, 2>::of(dnotst);
};
extern clnttd_t clnttd;

// Day types of the periods: the trading-day source and each period's type.
// The type of a period, by position: the weekday of its first day, 1 Monday
// .. 7 Sunday, plus 7 times its length class.
struct tdtyp_t {
  i32 ktdtyp = 0;  // 0 none, 1 irregular regression, 2 regARIMA model, 3 both
  farr<i32, 1, nobsmx> mtype{};
};
extern tdtyp_t tdtyp;

// Lengths of the periods by position.
struct tdvec_t {
  farr<double, 1, nobsmx> ndays{};   // days in the period
  farr<double, 1, nobsmx> ndaysm{};  // long-run length (28.25 for February,
                                     // 90.25 for the first quarter)
  farr<double, 1, nobsmx> lpydev{};  // ndays - ndaysm
  double avglen = 0.0;               // mean period length
};
extern tdvec_t tdvec;

// The spec-file driver's own flags for the file being read.
// Handed to the spec handlers that read or set them.  Reset at the start of
// every file.
struct gtflag_t {
  bool srsrd = false;   // a series was read (series) or the composite total loaded
  bool lper = false;    // the seasonal period was given or implied by a date
  bool lcomp = false;   // series: start the composite accumulation;
                        // composite: the total was loaded
  bool lotspn = false;  // the outlier spec gave span
  bool ltcrt = false;   // tcrate was given
  bool lregrd = false;  // a regression spec (or the model file) gave regressors
  bool larmrd = false;  // an arima spec (or the model file) gave the model
  bool lhol = false;    // a holiday regressor or holiday AIC test is in the model
  bool lfcst = false;   // a forecast spec was read
  i32 pkmode = 0;       // pickmdl mode: 2 both, 1 fcst, 0 no pickmdl spec
  i32 estoos = notset;  // estimate outofsample choice (1 yes)
  i32 pkoos = notset;   // pickmdl outofsample choice (1 yes)
  farr<bool, 1, 2> lsvlay{};  // user prior series read in the tvksave layout
  // In: the run's data metafile entry.
  bool ldata = false;
  const ftext<namlen>* datfil = nullptr;
  // The estimate spec named a model file.
  bool lmdlfl = false;
  // Specs whose stage this version does not carry out: an outlier spec, an
  // lntregression spec.
  bool lotsp = false;
  bool lxreg = false;
  // The files the regression and lntregression specs read their user
  // regressors from (length 0: none; the values were given inline).
  i32 nusrfl = 0;
  ftext<256> usrfil;
  i32 nxrgfl = 0;
  ftext<256> xrgfil;
};
extern gtflag_t gtflag;

// lexrec, the most used characters of one input record, is a limit of the
// program (util/limits.h).
constexpr i32 lexmax = lexrec + 1;  // capacity of a token text (and a ring line)

// The lexer state.  Between calls it always describes the current token.
struct clex_t {
  i32 linnum = 0;  // number of the line in linbuf (1 = first; 0 before any)
  i32 nxtcol = 1;  // column of the next character to deliver from linbuf
  i32 linlen = 0;  // length of the buffered line including its line end
  i32 rbline = 0;  // line number handed back by the ring on the last read
  i32 inunit = 0;  // unit being lexed
  farr<i32, 1, 2> lstpos{{0, 1}};  // (line, column) of the previous token
  farr<i32, 1, 2> curpos{{0, 1}};  // (line, column) where the current token
                                   // starts; for a QUOTE the opening quote
  i32 toklen = 0;  // length of the current token text
  i32 toktyp = 0;  // kind of the current token (lextok)
  bool inpok = true;  // false once a lexical error was reported in this file
  ftext<134> linbuf = ftext<134>::blanks();  // current line with cchars.cnewln appended
  ftext<133> tokstr = ftext<133>::blanks();  // current token text (quotes removed for a QUOTE)
};
extern clex_t clex;

// The lexer's ring of the last three lines, for the echo of input errors.
// A report can echo the line of a token the lexer has already read past.
// Started afresh (rngbuf op 1) for every file lexed.
struct lexrng_t {
  char txt[3][lexmax + 1] = {};  // line text with its line end
  i32 len[3] = {0, 0, 0};        // length including the line end; 0 = empty slot
  i32 num[3] = {0, 0, 0};        // line number held in each slot
  i32 nline = 0;                 // number of the line last delivered
  i32 oldest = 2;                // slot of the oldest line held
  i32 newest = 2;                // slot of the newest line read
  i32 cur = 2;                   // slot of the line now delivered
  i32 nheld = 0;                 // lines held, 0..3
  bool peof = false;             // past the end of the file
};
extern lexrng_t lexrng;

// ---------------------------------------------------------------- Lunet adjustment

// Option records of the Lunet adjustment: integer options and run state
// (optxin), real options and results (optxdp), logical switches (lntmsc),
// extreme-value state (cxtrm) and the removal codes of the regression
// effects (lntadj).
//
// The initialiser of each field is its default; the spec-file driver's
// default stage copies them at the start of every spec file (gtdflt).
// Fields marked "run time" are written by the adjustment while it runs,
// "cross-checks" by the checks of the whole specification.

// Working adjustment modes (optxin.kmode).
enum adjmode : i32 { mdmult = 0, mdadd = 1, mdlogadd = 2 };

// Seasonal filter codes (optxin.ksfilt, optxin.ksfper, optxin.ksfcur).
enum sfilt : i32 {
  sflntd = 0,    // lntdefault
  sf3x3 = 1,
  sf3x5 = 2,
  sf3x9 = 3,
  sf3x15 = 4,
  sfstab = 5,    // stable
  sfmsrc = 6,    // msr
  sf3x1 = 7
};

// Extreme-value methods (optxin.kxtrm).
enum xtrmeth : i32 { xmstd = 0, xmwmad = 1, xmwmlg = 2, xmtau = 3, xmtalg = 4 };

// Adjustment types (optxin.kadtyp).
enum adjtype : i32 { atsa = 0, atsumm = 1, attrnd = 2 };

// Integer options and run state of the Lunet adjustment.
// Mode, filters, trend, span, iteration.
struct optxin_t {
  i32 divpwr = notset;    // series divpower, -9 to 9
  i32 ndec = 0;           // series or composite decimals, 0 to 5
  i32 kmode = notset;     // working mode (adjmode); pass 3 sets 0 after the
                          // log-additive back-transform
  i32 kmodus = notset;    // mode chosen for the run (end of the spec file;
                          // rewritten by the transformation test)
  i32 kxtrm = 0;          // extreme-value method (xtrmeth)
  i32 ksfilt = notset;    // seasonal filter for all periods (sfilt); the
                          // cross-checks choose msr when not set
  i32 ksfcur = 0;         // filter applied to the period being filtered (run time)
  farr<i32, 1, 12> ksfper{};  // seasonal filter per period (sfilt)
  i32 kmsr = 0;           // 6 when msr was asked for all periods, else 0
  i32 ntrnd = 0;          // Henderson trend length (trendma); 0 automatic
  i32 nhend = 0;          // Henderson length in use (run time)
  i32 iyrbeg = 0;         // first year of the adjustment span (cross-checks)
  i32 iperend = 0;        // last period of the adjustment span (cross-checks)
  i32 iyrend = 0;         // last year of the adjustment span (cross-checks)
  i32 kadtyp = 0;         // adjustment type (adjtype)
  i32 nper = 0;           // seasonal period of the adjustment, 12 or 4
  i32 kshrnk = 0;         // seasonal-factor shrinkage: 0 none, 1 global, 2 local
  i32 kiter = 0;          // iteration: 2 B tables, 3 C tables, 4 D tables;
                          // table part letter 0 H .. 7 R (run time)
  i32 kpritd = 0;         // 1 when prior trading-day weights are given
  i32 nsest = 0;          // seasonal estimate within an iteration: 1, 2 (run time)
  i32 mcd = 0;            // months or quarters for cyclical dominance (run time)
  i32 nspobs = 0;         // observations in the span (cross-checks)
  i32 keastr = 0;         // lnteaster: 1 yes, 0 no
  i32 keaston = 0;        // copy of keastr in force for the run (cross-checks)
};
extern optxin_t optxin;

// Real options and run values of the Lunet adjustment.
// I/C ratios, moving seasonality ratio, sigma limits.
struct optxdp_t {
  double rtic = 0.0;       // irregular-to-trend-cycle change ratio of the
                           // trend filter (run time)
  double rtend = 0.0;      // trendic: I/C ratio of the Henderson end weights;
                           // 0 until the cross-checks derive it
  farr<double, 1, 36> msrtab{};  // per period: mean abs. change of irregular,
                                 // of seasonal, and their ratio, three blocks
                                 // of period length (run time)
  double gmsr = 0.0;       // global moving seasonality ratio (run time)
  double siglo = 1.5;      // sigmalim lower limit
  double sighi = 2.5;      // sigmalim upper limit
};
extern optxdp_t optxdp;

// Switches of the Lunet adjustment.
struct lntmsc_t {
  bool sfshort = false;  // sfshort
  bool spcdif = true;    // series or composite diffspectrum
  bool psuadd = false;   // pseudo-additive mode
  bool lconst = false;   // the series is constant (cross-checks)
  bool revflg = false;   // history print state (run time)
  bool yr2000 = true;    // series yr2000
  bool spcsam = false;   // spectrumaxis same
  bool exfcst = false;   // excludefcst
  bool tru7tm = false;   // true7term
  bool censea = false;   // centerseasonal
};
extern lntmsc_t lntmsc;

// Extreme-value weights and the calendar-sigma options.
struct cxtrm_t {
  farr<double, 1, nobsmx> xwt{};   // extreme-value weight per observation (run time)
  farr<double, 1, nsigyr> sigyr{}; // irregular std. deviations of the five-year
                                 // spans (run time)
  farr<double, 1, 12> sigper{};  // std. deviations by period group (run time)
  i32 kcsig = 1;                 // calendarsigma: 1 none, 2 signif, 3 all, 4 select
  i32 kcsig2 = 0;                // second sigma switch (run time, cross-checks)
  farr<bool, 1, 12> sigvec{};    // periods in the separate sigma group
};
extern cxtrm_t cxtrm;

// Removal codes of the regression effects.
// 1 removed from the series, -1 estimated but not removed, 0 not in the
// model.
struct lntadj_t {
  i32 adjtd = 1;     // trading day
  i32 adjhol = 1;    // holiday
  i32 adjao = 1;     // additive outliers
  i32 adjls = 1;     // level shifts
  i32 adjtc = 1;     // temporary changes
  i32 adjsea = 1;    // user-defined seasonal regressors
  i32 adjusr = 1;    // other user-defined regressors
  bool adjxhl = true;   // irregular-regression holiday effect removed
                        // (keepholiday no)
  bool finao = false;   // AO effects also out of the final adjusted series
  bool finls = false;   // LS effects also out of the final adjusted series
  bool fintc = false;   // TC effects also out of the final adjusted series
  bool finusr = false;  // user effects also out of the final adjusted series
};
extern lntadj_t lntadj;

}  // namespace tvka
