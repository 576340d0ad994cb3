// Table codes and statistic keys: the fixed catalogue every subsystem reads.
//
// A table code (`tblcode`, 1..316) names one printable or savable table.
// Each code belongs to one spec (the codes of a spec are contiguous) and has
// a marker key ("series.a1": the spec's name, a point and the short name),
// a long name ("span"), an extension for its saved file ("a1"; none when the
// table cannot be saved), a graphics code ("ori"; none for most tables), the
// print levels that select it, a label ("A 1"), a forecast-block label
// ("B 1.A", for 37 codes), and a description (the text of its title).
//
// A statistic key (`svlcode`, 1..74) names one diagnostic statistic that
// `savelog` can send to the log; it has a long and a short name and a marker
// key ("slidingspans.pct").
//
// Every text is returned as a string_view into static storage (never
// allocated, never NUL-terminated by contract: use .size()).  An empty view
// means "none".  A code out of range is an internal error (internal_error).
#pragma once

#include <string_view>

#include "util/farr.h"
#include "util/limits.h"

namespace tvka {

// The number of table codes (ntblcd) and of statistic keys (nsvlcd) are
// limits of the program: util/limits.h.

// Print levels of the `print` argument (`prtlvl`).
enum : int { lvldef = 1, lvlnon = 2, lvlbrf = 3, lvlalt = 4, lvlall = 5 };
constexpr int nprtlv = 5;

// ---------------------------------------------------------------- tables

// Marker key "spec.short" (at most 17 characters).
std::string_view tblkey(int code);
// The spec the table belongs to ("series", "lnt", ...).
std::string_view tblspc(int code);
// The short name (the part of the key after the point): "a1".
std::string_view tblsht(int code);
// The long name accepted by print and save: "span".
std::string_view tbllng(int code);
// Extension of the saved file without trailing blank ("a1", "d10"); empty
// when the table cannot be saved.
std::string_view tblext(int code);
// The three-character extension as the file lists hold it: a two-letter
// extension followed by a blank ("a1 "), "xxx" for a table that cannot be
// saved.
std::string_view tblex3(int code);
// Whether the table can be saved (it has an extension).
bool tblcsv(int code);
// Graphics code for the graphics metafile ("ori"); empty when none.
std::string_view tblgrf(int code);
// Whether print level `lvl` (lvldef..lvlall) selects the table.
bool tbllvl(int code, int lvl);
// Label in front of the title ("D 10", "A 1C.G"); empty when none.
// With `lacc` the accessible form: blanks removed and a letter directly
// after the number set off by a point ("D10", "A1.C.G", "B16.H").
std::string_view tbllbl(int code, bool lacc = false);
// Label of the table's forecast block ("D 10.A"; accessible "D10.A"); empty
// for codes without one.
std::string_view tblfcl(int code, bool lacc = false);
// Description (the text of the title, lower case, with the placeholders "%"
// for the change phrase and "^" for the ratio word); empty for headers and
// reports that their own writers print.
std::string_view tbldes(int code);

// Builds the title of a table code into title (used length tlen):
//  - "%" (first occurrence) becomes "<cper>-to-<cper> <cchg>"
//    ("month-to-month percent change");
//  - otherwise "^" becomes the ratio word cratio; for the ratio charts 170,
//    171, 303, 304 the text before it is dropped and it becomes
//    "<Cper>-to-<cper> " and the ratio word cut to 4 characters when it has
//    7 or more ("Month-to-month diff of ...");
//  - with lcap the first letter is made upper case and the label put in
//    front, two blanks after it ("D 10  Final seasonal factors"); lalt takes
//    the forecast-block label, lacc the accessible forms;
//  - codes 179 and 298 get " with forced yearly totals" when lforce.
// cper, cchg and cratio are taken without trailing blanks.  The title is
// cut at 150 characters.  Returns false, with an empty title, for a code
// whose description is empty (it has no title).
bool tblttl(int code, bool lcap, bool lalt, bool lacc, std::string_view cper,
            std::string_view cchg, std::string_view cratio, bool lforce, ftext<150>& title,
            int& tlen);

// The period words a title puts in: the period, its change and its ratio.
struct prdwds {
  std::string_view cper, cchg, cratio;
};

// The same for a description given by the caller (the forecast-block
// titles of the table printer), with the labels of code.
bool tblttd(int code, std::string_view des, bool lcap, bool lalt, bool lacc, const prdwds& w,
            bool lforce, ftext<150>& title, int& tlen);

// The contiguous slice of codes of a spec, found by the spec's name (exact,
// lower case): first = first code - 1, count = number of codes.  Returns
// false (first = count = 0) for a spec with no tables.
bool tblslc(std::string_view spec, int& first, int& count);

// The code of the table of the slice first+1 .. first+count whose long or
// short name equals `name` (case-blind); 0 when none.  With `save`, only
// tables that can be saved are found.
int tblfnd(std::string_view name, int first, int count, bool save = false);

// ------------------------------------------------------- statistic keys

// Marker key "spec.short" of the statistic (also heads its log line).
std::string_view svlkey(int code);
std::string_view svlspc(int code);
std::string_view svlsht(int code);
std::string_view svllng(int code);
// Slice of the statistic keys of a spec, as tblslc.
bool svlslc(std::string_view spec, int& first, int& count);
// The key of the slice whose long or short name equals `name`
// (case-blind); 0 when none.
int svlfnd(std::string_view name, int first, int count);

// ------------------------------------------------------- named codes
//
// Every table code and statistic key that code uses by number is named
// here after its marker key, and checked against that key's row of the
// catalogue at compile time (records/codes.cpp).  To name another one, add
// it here and its check there.

// Tables of the extreme-value step of the B and C iterations.
constexpr i32 tc_lnt_b3 = 95;   // lnt.b3
constexpr i32 tc_lnt_b4 = 97;   // lnt.b4
constexpr i32 tc_lnt_b8 = 115;  // lnt.b8
constexpr i32 tc_lnt_b9 = 120;  // lnt.b9
// The first table of the catalogue, and the first one that can be saved.
constexpr i32 tc_series_hdr = 1;  // series.hdr
constexpr i32 tc_series_a1 = 2;   // series.a1
// Tables the tests of the print and save arguments name.
constexpr i32 tc_automdl_hdr = 39;     // automdl.hdr
constexpr i32 tc_pickmdl_hdr = 52;     // pickmdl.hdr
constexpr i32 tc_lnt_b10 = 123;        // lnt.b10
constexpr i32 tc_lnt_d10 = 125;        // lnt.d10
constexpr i32 tc_lnt_d12 = 135;        // lnt.d12
constexpr i32 tc_lnt_f2 = 159;         // lnt.f2
constexpr i32 tc_composite_irf = 296;  // composite.irf

// Tables the table printer and its tests name.
constexpr i32 tc_series_b1 = 10;        // series.b1
constexpr i32 tc_transform_a2 = 14;     // transform.a2
constexpr i32 tc_transform_a2p = 15;    // transform.a2p
constexpr i32 tc_transform_a2t = 16;    // transform.a2t
constexpr i32 tc_lnt_e5 = 103;          // lnt.e5
constexpr i32 tc_lnt_d8b = 117;         // lnt.d8b
constexpr i32 tc_lnt_d11 = 132;         // lnt.d11
constexpr i32 tc_lnt_b13 = 139;         // lnt.b13
constexpr i32 tc_lnt_d13 = 141;         // lnt.d13
constexpr i32 tc_lnt_iao = 143;         // lnt.iao
constexpr i32 tc_lnt_e18 = 154;         // lnt.e18
constexpr i32 tc_lnt_e4 = 161;          // lnt.e4
constexpr i32 tc_lnt_d9a = 163;         // lnt.d9a
constexpr i32 tc_lnt_tdy = 166;         // lnt.tdy
constexpr i32 tc_lnt_e0 = 169;          // lnt.e0
constexpr i32 tc_lnt_ra1 = 170;         // lnt.ra1
constexpr i32 tc_lnt_sap = 173;         // lnt.sap
constexpr i32 tc_lntregression_b14 = 188;  // lntregression.b14
constexpr i32 tc_composite_ie0 = 302;   // composite.ie0
constexpr i32 tc_composite_iao = 310;   // composite.iao

// Tables of the adjustment passes, their charts and their indirect codes;
// the tables of the iterations B, C and D are their B table code plus
// optxin.kiter - 2.
constexpr i32 tc_series_a1p = 3;        // series.a1p
constexpr i32 tc_series_a18 = 8;        // series.a18
constexpr i32 tc_series_a19 = 9;        // series.a19
constexpr i32 tc_series_b1p = 11;       // series.b1p
constexpr i32 tc_transform_a1c = 12;    // transform.a1c
constexpr i32 tc_transform_acp = 13;    // transform.acp
constexpr i32 tc_transform_a3 = 17;     // transform.a3
constexpr i32 tc_transform_a3p = 18;    // transform.a3p
constexpr i32 tc_transform_a4d = 19;    // transform.a4d
constexpr i32 tc_transform_a4p = 20;    // transform.a4p
constexpr i32 tc_transform_tac = 22;   // transform.tac
constexpr i32 tc_regression_otl = 25;   // regression.otl
constexpr i32 tc_regression_ao = 26;    // regression.ao
constexpr i32 tc_regression_ls = 27;    // regression.ls
constexpr i32 tc_regression_tc = 28;    // regression.tc
constexpr i32 tc_regression_td = 29;    // regression.td
constexpr i32 tc_regression_hol = 30;   // regression.hol
constexpr i32 tc_regression_usr = 31;   // regression.usr
constexpr i32 tc_regression_a10 = 32;   // regression.a10
constexpr i32 tc_lnt_c1 = 87;           // lnt.c1
constexpr i32 tc_lnt_e1 = 89;           // lnt.e1
constexpr i32 tc_lnt_f1 = 90;           // lnt.f1
constexpr i32 tc_lnt_b2 = 91;           // lnt.b2
constexpr i32 tc_lnt_e2 = 94;           // lnt.e2
constexpr i32 tc_lnt_e3 = 96;           // lnt.e3
constexpr i32 tc_lnt_c4 = 98;           // lnt.c4
constexpr i32 tc_lnt_b5 = 100;          // lnt.b5
constexpr i32 tc_lnt_b6 = 105;          // lnt.b6
constexpr i32 tc_lnt_e6 = 108;          // lnt.e6
constexpr i32 tc_lnt_b7 = 110;          // lnt.b7
constexpr i32 tc_lnt_e7 = 113;          // lnt.e7
constexpr i32 tc_lnt_d8 = 116;          // lnt.d8
constexpr i32 tc_lnt_e8 = 118;          // lnt.e8
constexpr i32 tc_lnt_c9 = 121;          // lnt.c9
constexpr i32 tc_lnt_d9 = 122;          // lnt.d9
constexpr i32 tc_lnt_psf = 126;         // lnt.psf
constexpr i32 tc_lnt_fsd = 127;         // lnt.fsd
constexpr i32 tc_lnt_ars = 128;         // lnt.ars
constexpr i32 tc_lnt_sns = 129;         // lnt.sns
constexpr i32 tc_lnt_b11 = 130;         // lnt.b11
constexpr i32 tc_lnt_sac = 133;         // lnt.sac
constexpr i32 tc_lnt_e11 = 134;         // lnt.e11
constexpr i32 tc_lnt_tal = 136;         // lnt.tal
constexpr i32 tc_lnt_bcf = 137;         // lnt.bcf
constexpr i32 tc_lnt_tac = 138;         // lnt.tac
constexpr i32 tc_lnt_pir = 142;         // lnt.pir
constexpr i32 tc_lnt_b17 = 144;         // lnt.b17
constexpr i32 tc_lnt_b20 = 146;         // lnt.b20
constexpr i32 tc_lnt_chl = 149;         // lnt.chl
constexpr i32 tc_lnt_d16 = 150;         // lnt.d16
constexpr i32 tc_lnt_paf = 151;         // lnt.paf
constexpr i32 tc_lnt_fad = 152;         // lnt.fad
constexpr i32 tc_lnt_d18 = 153;         // lnt.d18
constexpr i32 tc_lnt_tad = 155;         // lnt.tad
constexpr i32 tc_lnt_b19 = 156;         // lnt.b19
constexpr i32 tc_lnt_b1f = 158;         // lnt.b1f
constexpr i32 tc_lnt_f3 = 160;          // lnt.f3
constexpr i32 tc_lnt_d8f = 162;         // lnt.d8f
constexpr i32 tc_lnt_rsf = 164;         // lnt.rsf
constexpr i32 tc_lnt_asf = 165;         // lnt.asf
constexpr i32 tc_lnt_ra2 = 171;         // lnt.ra2
constexpr i32 tc_lnt_sfp = 172;         // lnt.sfp
constexpr i32 tc_lnt_trp = 174;         // lnt.trp
constexpr i32 tc_lnt_irp = 175;         // lnt.irp
constexpr i32 tc_lnt_saf = 176;         // lnt.saf
constexpr i32 tc_lnt_trf = 177;         // lnt.trf
constexpr i32 tc_force_saa = 178;       // force.saa
constexpr i32 tc_force_rnd = 179;       // force.rnd
constexpr i32 tc_force_e6a = 180;       // force.e6a
constexpr i32 tc_force_e6r = 182;       // force.e6r
constexpr i32 tc_force_ffc = 186;       // force.ffc
constexpr i32 tc_lntregression_a4 = 187;// lntregression.a4
constexpr i32 tc_lntregression_b18 = 194;// lntregression.b18
constexpr i32 tc_lntregression_bcc = 200;// lntregression.bcc
// The tables of the irregular-component regression and the Lunet Easter
// table; in each B/C pair the C code is the B code plus 1.
constexpr i32 tc_lnt_h1 = 148;                 // lnt.h1
constexpr i32 tc_lntregression_c14 = 189;      // lntregression.c14
constexpr i32 tc_lntregression_b15 = 190;      // lntregression.b15
constexpr i32 tc_lntregression_c15 = 191;      // lntregression.c15
constexpr i32 tc_lntregression_b16 = 192;      // lntregression.b16
constexpr i32 tc_lntregression_c16 = 193;      // lntregression.c16
constexpr i32 tc_lntregression_c18 = 195;      // lntregression.c18
constexpr i32 tc_lntregression_bxh = 196;      // lntregression.bxh
constexpr i32 tc_lntregression_xhl = 197;      // lntregression.xhl
constexpr i32 tc_lntregression_bxc = 198;      // lntregression.bxc
constexpr i32 tc_lntregression_xca = 199;      // lntregression.xca
constexpr i32 tc_lntregression_xcc = 201;      // lntregression.xcc
constexpr i32 tc_lntregression_xoh = 202;      // lntregression.xoh
constexpr i32 tc_lntregression_xoi = 203;      // lntregression.xoi
constexpr i32 tc_lntregression_xot = 204;      // lntregression.xot
constexpr i32 tc_lntregression_xft = 205;      // lntregression.xft
constexpr i32 tc_lntregression_xrm = 206;      // lntregression.xrm
constexpr i32 tc_lntregression_xrc = 207;      // lntregression.xrc
constexpr i32 tc_lntregression_xat = 208;      // lntregression.xat
// The saved files of the analyses.
constexpr i32 tc_history_rot = 210;             // history.rot
constexpr i32 tc_slidingspans_sfs = 245;        // slidingspans.sfs
constexpr i32 tc_slidingspans_sis = 246;        // slidingspans.sis
constexpr i32 tc_slidingspans_ads = 249;        // slidingspans.ads
constexpr i32 tc_slidingspans_ais = 250;        // slidingspans.ais
constexpr i32 tc_slidingspans_tds = 253;        // slidingspans.tds
constexpr i32 tc_composite_cms = 254;   // composite.cms
constexpr i32 tc_composite_b1 = 256;    // composite.b1
constexpr i32 tc_composite_b1p = 257;   // composite.b1p
constexpr i32 tc_composite_cac = 258;   // composite.cac
constexpr i32 tc_composite_oac = 259;   // composite.oac
constexpr i32 tc_composite_ie1 = 272;   // composite.ie1
constexpr i32 tc_composite_ie2 = 273;   // composite.ie2
constexpr i32 tc_composite_ie3 = 274;   // composite.ie3
constexpr i32 tc_composite_ie5 = 275;   // composite.ie5
constexpr i32 tc_composite_ie6 = 277;   // composite.ie6
constexpr i32 tc_composite_i6a = 279;   // composite.i6a
constexpr i32 tc_composite_i6r = 281;   // composite.i6r
constexpr i32 tc_composite_ie7 = 283;   // composite.ie7
constexpr i32 tc_composite_ie8 = 285;   // composite.ie8
constexpr i32 tc_composite_iee = 287;   // composite.iee
constexpr i32 tc_composite_i18 = 288;   // composite.i18
constexpr i32 tc_composite_ita = 289;   // composite.ita
constexpr i32 tc_composite_if1 = 290;   // composite.if1
constexpr i32 tc_composite_if2 = 291;   // composite.if2
constexpr i32 tc_composite_if3 = 292;   // composite.if3
constexpr i32 tc_composite_ie4 = 293;   // composite.ie4
constexpr i32 tc_composite_cmp = 301;   // composite.cmp
constexpr i32 tc_composite_ir1 = 303;   // composite.ir1
constexpr i32 tc_composite_ir2 = 304;   // composite.ir2
// The percent forms of the change tables.
constexpr i32 tc_lnt_pe5 = 104;         // lnt.pe5
constexpr i32 tc_lnt_pe6 = 109;         // lnt.pe6
constexpr i32 tc_force_p6a = 181;       // force.p6a
constexpr i32 tc_force_p6r = 183;       // force.p6r
constexpr i32 tc_lnt_pe7 = 114;         // lnt.pe7
constexpr i32 tc_lnt_pe8 = 119;         // lnt.pe8
constexpr i32 tc_composite_ip5 = 276;   // composite.ip5
constexpr i32 tc_composite_ip6 = 278;   // composite.ip6
constexpr i32 tc_composite_ipf = 280;   // composite.ipf
constexpr i32 tc_composite_ipr = 282;   // composite.ipr
constexpr i32 tc_composite_ip7 = 284;   // composite.ip7
constexpr i32 tc_composite_ip8 = 286;   // composite.ip8
// Tables of the estimation.
constexpr i32 tc_regression_rmx = 23;  // regression.rmx
constexpr i32 tc_estimate_itr = 56;  // estimate.itr
constexpr i32 tc_estimate_ite = 57;  // estimate.ite
constexpr i32 tc_estimate_lks = 62;  // estimate.lks
constexpr i32 tc_estimate_lkf = 63;  // estimate.lkf

// Tables the cross-checks, the run header and the listings read or set.
constexpr i32 tc_series_spc = 4;        // series.spc
constexpr i32 tc_series_sp0 = 5;        // series.sp0
constexpr i32 tc_series_sav = 6;        // series.sav
constexpr i32 tc_identify_ipc = 36;     // identify.ipc
constexpr i32 tc_check_acf = 73;        // check.acf
constexpr i32 tc_check_acp = 74;        // check.acp
constexpr i32 tc_check_pcf = 75;        // check.pcf
constexpr i32 tc_check_ac2 = 77;        // check.ac2
constexpr i32 tc_check_ap2 = 78;        // check.ap2
constexpr i32 tc_check_hst = 79;        // check.hst
constexpr i32 tc_check_nrm = 80;        // check.nrm
constexpr i32 tc_check_spr = 81;        // check.spr
constexpr i32 tc_lnt_sp1 = 167;         // lnt.sp1
constexpr i32 tc_lnt_sp2 = 168;         // lnt.sp2
constexpr i32 tc_composite_is0 = 260;   // composite.is0
constexpr i32 tc_composite_iaa = 297;   // composite.iaa
constexpr i32 tc_composite_irn = 298;   // composite.irn
constexpr i32 tc_composite_is1 = 299;   // composite.is1
constexpr i32 tc_composite_is2 = 300;   // composite.is2

// The tables of forcing and of the composite adjustment.
constexpr i32 tc_force_cr = 184;        // force.cr
constexpr i32 tc_force_rr = 185;        // force.rr
constexpr i32 tc_composite_ia3 = 255;    // composite.ia3
constexpr i32 tc_composite_hdr = 261;    // composite.hdr
constexpr i32 tc_composite_itt = 262;    // composite.itt
constexpr i32 tc_composite_id8 = 263;    // composite.id8
constexpr i32 tc_composite_id9 = 264;    // composite.id9
constexpr i32 tc_composite_isf = 265;    // composite.isf
constexpr i32 tc_composite_ips = 266;    // composite.ips
constexpr i32 tc_composite_isd = 267;    // composite.isd
constexpr i32 tc_composite_isa = 268;    // composite.isa
constexpr i32 tc_composite_itn = 269;    // composite.itn
constexpr i32 tc_composite_iir = 270;    // composite.iir
constexpr i32 tc_composite_ipi = 271;    // composite.ipi
constexpr i32 tc_composite_idf = 294;    // composite.idf
constexpr i32 tc_composite_ims = 295;    // composite.ims
constexpr i32 tc_composite_isp = 305;    // composite.isp
constexpr i32 tc_composite_iap = 306;    // composite.iap
constexpr i32 tc_composite_itp = 307;    // composite.itp
constexpr i32 tc_composite_iip = 308;    // composite.iip
constexpr i32 tc_composite_ils = 309;    // composite.ils
constexpr i32 tc_composite_ica = 311;    // composite.ica
constexpr i32 tc_composite_iaf = 312;    // composite.iaf
constexpr i32 tc_composite_ipa = 313;    // composite.ipa
constexpr i32 tc_composite_cri = 314;    // composite.cri
constexpr i32 tc_composite_rri = 315;    // composite.rri
constexpr i32 tc_composite_iff = 316;    // composite.iff
// The savelog switch of the composite comparison.
constexpr i32 sk_composite_itt = 73;  // composite.itt
// Tables and statistics of the regARIMA stage.
constexpr i32 tc_series_mv = 7;          // series.mv
constexpr i32 tc_transform_trn = 21;     // transform.trn
constexpr i32 tc_regression_ats = 24;    // regression.ats
constexpr i32 tc_regression_tdw = 33;    // regression.tdw
constexpr i32 tc_estimate_opt = 55;      // estimate.opt
constexpr i32 tc_estimate_mdl = 58;      // estimate.mdl
constexpr i32 tc_estimate_rcm = 59;      // estimate.rcm
constexpr i32 tc_estimate_est = 60;      // estimate.est
constexpr i32 tc_estimate_acm = 61;      // estimate.acm
constexpr i32 tc_estimate_rts = 64;      // estimate.rts
constexpr i32 tc_estimate_ref = 65;      // estimate.ref
constexpr i32 tc_estimate_rsd = 66;      // estimate.rsd
constexpr i32 tc_estimate_afc = 67;      // estimate.afc
constexpr i32 tc_outlier_hdr = 68;       // outlier.hdr
constexpr i32 tc_outlier_oit = 69;       // outlier.oit
constexpr i32 tc_outlier_ots = 70;       // outlier.ots
constexpr i32 tc_outlier_tls = 71;       // outlier.tls
constexpr i32 tc_outlier_fts = 72;       // outlier.fts, the base of the check codes
constexpr i32 tc_forecast_ftr = 82;      // forecast.ftr
constexpr i32 tc_forecast_fvr = 83;      // forecast.fvr
constexpr i32 tc_forecast_fct = 84;      // forecast.fct
constexpr i32 tc_forecast_btr = 85;      // forecast.btr
constexpr i32 tc_forecast_bct = 86;      // forecast.bct
constexpr i32 sk_automdl_amd = 2;        // automdl.amd
constexpr i32 sk_automdl_adf = 3;        // automdl.adf
constexpr i32 sk_pickmdl_amd = 8;        // pickmdl.amd
constexpr i32 sk_estimate_aic = 9;       // estimate.aic
constexpr i32 sk_estimate_acc = 10;      // estimate.acc
constexpr i32 sk_estimate_bic = 11;      // estimate.bic
constexpr i32 sk_estimate_hq = 12;       // estimate.hq
constexpr i32 sk_estimate_afc = 13;      // estimate.afc
constexpr i32 sk_regression_ats = 15;    // regression.ats
constexpr i32 sk_check_nrm = 16;         // check.nrm
constexpr i32 sk_check_lbq = 17;         // check.lbq
constexpr i32 sk_check_bpq = 18;         // check.bpq
constexpr i32 sk_lntregression_ats = 40;  // lntregression.ats

// The diagnostics set (SUMTAB): the tables whose save flag is preset when
// the diagnostics level is above 0.
constexpr i32 nsumtb = 27;
constexpr i32 sumtbl[nsumtb] = {1,   39,  40,  41,  80,  159, 160, 164, 165,
                                209, 233, 234, 235, 236, 237, 238, 239, 240,
                                241, 242, 243, 244, 261, 262, 291, 292, 296};

// Statistic keys of the analyses' failure notes in the log.
constexpr i32 sk_history_asa = 41;       // history.asa, the first of the history keys
constexpr i32 sk_history_asp = 47;       // history.asp, the last of them
constexpr i32 sk_slidingspans_pct = 49;  // slidingspans.pct
// The savelog switches of the peak summary.
constexpr i32 sk_series_spk = 51;     // series.spk
constexpr i32 sk_composite_spk = 52;  // composite.spk
constexpr i32 sk_composite_dpk = 53;  // composite.dpk
constexpr i32 sk_composite_ipk = 54;  // composite.ipk
// The savelog switches that turn on the other switches of their spec.
constexpr i32 sk_automdl_all = 7;     // automdl.all
constexpr i32 sk_estimate_all = 14;   // estimate.all
constexpr i32 sk_check_all = 19;      // check.all
constexpr i32 sk_lnt_all = 39;        // lnt.all
constexpr i32 sk_history_all = 48;    // history.all
constexpr i32 sk_composite_all = 74;  // composite.all

// The history's tables: the header, the filter history, the revisions,
// summary and estimates of each estimate (R 1 to R 6), the likelihood and
// forecast histories.
constexpr i32 tc_history_hdr = 209;     // history.hdr
constexpr i32 tc_history_sfh = 211;     // history.sfh
constexpr i32 tc_history_sar = 212;     // history.sar
constexpr i32 tc_history_sas = 213;     // history.sas
constexpr i32 tc_history_sae = 214;     // history.sae
constexpr i32 tc_history_chr = 215;     // history.chr
constexpr i32 tc_history_che = 217;     // history.che
constexpr i32 tc_history_iar = 218;     // history.iar
constexpr i32 tc_history_iae = 220;     // history.iae
constexpr i32 tc_history_trr = 221;     // history.trr
constexpr i32 tc_history_tre = 223;     // history.tre
constexpr i32 tc_history_tcr = 224;     // history.tcr
constexpr i32 tc_history_tce = 226;     // history.tce
constexpr i32 tc_history_sfr = 227;     // history.sfr
constexpr i32 tc_history_sfe = 229;     // history.sfe
constexpr i32 tc_history_lkh = 230;     // history.lkh
constexpr i32 tc_history_fce = 231;     // history.fce
constexpr i32 tc_history_fch = 232;     // history.fch
// The sliding spans' tables of the year-to-year changes.
constexpr i32 tc_slidingspans_pcy = 239;  // slidingspans.pcy
constexpr i32 tc_slidingspans_piy = 240;  // slidingspans.piy
constexpr i32 tc_slidingspans_suy = 243;  // slidingspans.suy
constexpr i32 tc_slidingspans_siy = 244;  // slidingspans.siy
constexpr i32 tc_slidingspans_ycs = 251;  // slidingspans.ycs
constexpr i32 tc_slidingspans_yis = 252;  // slidingspans.yis
// The savelog switch of the seasonal factors' revisions.
constexpr i32 sk_history_asf = 46;      // history.asf
// The sliding spans' header, F-tests and tables; a table of the direct
// adjustment is followed by its indirect form (its code plus 1).
constexpr i32 tc_slidingspans_hdr = 233;  // slidingspans.hdr
constexpr i32 tc_slidingspans_ssf = 234;  // slidingspans.ssf
constexpr i32 tc_slidingspans_fmn = 235;  // slidingspans.fmn
constexpr i32 tc_slidingspans_pct = 237;  // slidingspans.pct
constexpr i32 tc_slidingspans_sum = 241;  // slidingspans.sum
constexpr i32 tc_slidingspans_chs = 247;  // slidingspans.chs
// The tables of the identification.
constexpr i32 tc_identify_iac = 34;  // identify.iac
constexpr i32 tc_identify_rgc = 38;  // identify.rgc
// The tables of the automatic modelling (automdl, pickmdl).
constexpr i32 tc_automdl_urt = 40;  // automdl.urt
constexpr i32 tc_automdl_ach = 41;  // automdl.ach
constexpr i32 tc_automdl_urm = 42;  // automdl.urm
constexpr i32 tc_automdl_amd = 43;  // automdl.amd
constexpr i32 tc_automdl_b5m = 44;  // automdl.b5m
constexpr i32 tc_automdl_aoh = 45;  // automdl.aoh, the first table of the outlier search
constexpr i32 tc_automdl_aoi = 46;  // automdl.aoi
constexpr i32 tc_automdl_aot = 47;  // automdl.aot
constexpr i32 tc_automdl_afo = 48;  // automdl.afo, the last table of the outlier search
constexpr i32 tc_automdl_adt = 49;  // automdl.adt
constexpr i32 tc_automdl_alb = 50;  // automdl.alb
constexpr i32 tc_automdl_aft = 51;  // automdl.aft
constexpr i32 tc_pickmdl_umd = 53;  // pickmdl.umd
constexpr i32 tc_pickmdl_pch = 54;  // pickmdl.pch
// Statistic keys of the automatic modelling.
constexpr i32 sk_transform_atr = 1;  // transform.atr
constexpr i32 sk_automdl_b5m = 4;    // automdl.b5m
constexpr i32 sk_automdl_mu = 5;     // automdl.mu
constexpr i32 sk_automdl_fur = 6;    // automdl.fur
}  // namespace tvka
