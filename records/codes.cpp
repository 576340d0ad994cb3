// The catalogue of table codes and statistic keys.
//
// One row per table code, in code order: marker key, long name, extension
// as the file lists hold it (three characters; "xxx" = cannot be saved),
// graphics code, print-level flags, label and forecast-block label each with
// its accessible form, and the description.
#include "records/codes.h"

#include "util/convert.h"
#include "util/farr.h"

namespace tvka {

namespace {

// print-level flags, bit (level - 1)
constexpr unsigned char ld = 1u << (lvldef - 1);
// The bit for lvlnon. No row of the table below sets it, so tbllvl answers false for every table
// at that level, provided lvlnon has a value of its own among the levels.
constexpr unsigned char ln = 1u << (lvlnon - 1);
// Each flag is a single bit, so a row can combine them with '|'. A level of 3, for example, gives
// 1u << 2 = 4. The result goes into an unsigned char, which has room for levels 1 to 8 only.
constexpr unsigned char lb = 1u << (lvlbrf - 1);
// The levels are not nested, so each level at which a table is on must be named in its row.
// series.sp0 is on at ld, lb and la but not at lt, while transform.trn is on at lt and la only.
constexpr unsigned char lt = 1u << (lvlalt - 1);
// Set in every row of the table, so even a plot such as series.a1p, which has no other flag, is on
// at this level. Nothing derives it from the other bits, so a new row has to name it as well.
constexpr unsigned char la = 1u << (lvlall - 1);
// Stops the build if lvlnon - 1 is 8 or more, since the shifted bit would then fall outside the
// unsigned char and leave 0. It is also the only use of ln, which no row refers to.
static_assert(ln != 0);

// The fixed facts of one table. The texts are views of string literals, so they last for the whole
// run and the accessors can hand them out without copying. The rows fill the members by position,
// so the order here must match the order of the values in tbl; two texts in exchanged places would
// still compile.
struct tblrow {
  // Split at its first dot by keyspc and keysht: "lnt.d11" gives "lnt" and "d11". The second half
  // repeats between specs, as in transform.tac and lnt.tac, so only the whole key tells such rows
  // apart.
  std::string_view key;
  // The name that tblfnd accepts besides the short half of the key. It is not unique over the
  // table: "header" belongs to several specs and "acf" to both identify and check, so a search has
  // to be confined to the rows of one spec.
  std::string_view lng;
  // Exactly three characters, padded with blanks on the right, which allkeysok enforces. The value
  // "xxx" is a mark and not an extension; tblcsv, tblext and tblfnd each test for it, so a change
  // of the mark has to reach all three.
  std::string_view ext3;
  // Independent of the file extension: series.a1 pairs the extension "a1 " with the graphics code
  // "ori", and lnt.d11 pairs "d11" with "sa".
  std::string_view grf;
  // The union of the flags above. tbllvl reads it back by shifting right by level - 1, so the
  // flags and that shift must keep the same numbering.
  unsigned char lvl;
  // Put in front of a capitalized title when neither the forecast form nor the accessible form is
  // asked for. Labels are not unique: lnt.d10 and lnt.psf both carry "D 10", so a label cannot be
  // used to look up a table.
  std::string_view lbl;
  // Stored in full, because dropping the blanks from lbl does not always give it: "D 10" becomes
  // "D10", but "B 16H" becomes "B16.H" and "A 1C.G" becomes "A1.C.G".
  std::string_view lbla;
  // Taken in place of lbl when tblttd is called with lalt. There is no fall-back to lbl: if this
  // is empty, a title asked for with lalt carries no label at all.
  std::string_view fcl;
  // Taken when both lalt and lacc are set. It has to be filled or left empty together with fcl, or
  // the label would show in one form of the output and vanish from the other.
  std::string_view fcla;
  // The wording of the title, with two possible marks that tblttd replaces: '%' by a
  // period-to-period change phrase and '^' by a ratio phrase. The '%' is not a printf format: in
  // "%s for composite series" the 's' stays as plain text behind the inserted words.
  std::string_view des;
};

// The position is the code: row n sits at tbl[n - 1], and the numbers in front of the rows are
// comments only. Inserting or moving a row renumbers those behind it, so ntblcd, the tc_ constants
// and the numbers written out in tblttd have to follow. The rows of one spec must stay adjacent,
// because tblslc stops at the end of the first run it finds.
constexpr tblrow tbl[] = {
    /*   1 */ {"series.hdr", "header", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*   2 */ {"series.a1", "span", "a1 ", "ori", ld|lb|lt|la, "A 1", "A1", "", "",
              "time series data (for the span analyzed)"},
    /*   3 */ {"series.a1p", "seriesplot", "xxx", "", la, "A 1.G", "A1.G", "", "",
              "plot of the original series"},
    /*   4 */ {"series.spc", "specfile", "spc", "", ld|lb|lt|la, "", "", "", "",
              "input specification file"},
    /*   5 */ {"series.sp0", "specorig", "sp0", "spor", ld|lb|la, "", "", "", "",
              "spectrum of the original series"},
    /*   6 */ {"series.sav", "savefile", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*   7 */ {"series.mv", "seriesmvadj", "mv ", "mvadj", ld|lb|lt|la, "MV 1", "MV1", "", "",
              "original series with missing values replaced by regARIMA estimates"},
    /*   8 */ {"series.a18", "calendaradjorig", "a18", "cad", lt|la, "A 18", "A18", "", "",
              "original series adjusted for regARIMA calendar effects"},
    /*   9 */ {"series.a19", "outlieradjorig", "a19", "oad", lt|la, "A 19", "A19", "", "",
              "original series adjusted for regARIMA outliers"},
    /*  10 */ {"series.b1", "adjoriginal", "b1 ", "ador", ld|lb|lt|la, "B 1", "B1", "B 1.A", "B1.A",
              "original series (prior adjusted)"},
    /*  11 */ {"series.b1p", "adjorigplot", "xxx", "", la, "B 1.G", "B1.G", "", "",
              "plot of the original series (prior adjusted)"},
    /*  12 */ {"transform.a1c", "seriesconstant", "a1c", "oricnt", ld|lb|lt|la, "A 1.C", "A1.C", "", "",
              "original series with constant value added"},
    /*  13 */ {"transform.acp", "seriesconstantplot", "xxx", "", la, "A 1C.G", "A1.C.G", "", "",
              "plot of the original series with constant value added"},
    /*  14 */ {"transform.a2", "prior", "a2 ", "prior", ld|lb|lt|la, "A 2", "A2", "", "",
              "prior-adjustment factors"},
    /*  15 */ {"transform.a2p", "permprior", "a2p", "pprior", lt|la, "A 2.P", "A2.P", "", "",
              "permanent prior-adjustment factors"},
    /*  16 */ {"transform.a2t", "tempprior", "a2t", "tprior", lt|la, "A 2.T", "A2.T", "", "",
              "temporary prior-adjustment factors"},
    /*  17 */ {"transform.a3", "prioradjusted", "a3 ", "padj", lt|la, "A 3", "A3", "", "",
              "prior adjusted series"},
    /*  18 */ {"transform.a3p", "permprioradjusted", "a3p", "ppradj", lt|la, "A 3.P", "A3.P", "", "",
              "permanent prior adjusted series"},
    /*  19 */ {"transform.a4d", "prioradjustedptd", "a4d", "padjt", lt|la, "A 4.D", "A4.D", "", "",
              "prior adjusted series (including prior trading day adjustments)"},
    /*  20 */ {"transform.a4p", "permprioradjustedptd", "a4p", "ppradjt", lt|la, "A 4.P", "A4.P", "", "",
              "permanent prior adjusted series (including prior trading day adjustments)"},
    /*  21 */ {"transform.trn", "transformed", "trn", "", lt|la, "", "", "", "",
              "prior adjusted and transformed series"},
    /*  22 */ {"transform.tac", "aictransform", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  23 */ {"regression.rmx", "regressionmatrix", "rmx", "", lt|la, "", "", "", "",
              "regressors of the regARIMA model"},
    /*  24 */ {"regression.ats", "aictest", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  25 */ {"regression.otl", "outlier", "otl", "otl", ld|lb|lt|la, "A 8", "A8", "A 8.A", "A8.A",
              "regARIMA combined outlier component"},
    /*  26 */ {"regression.ao", "aoutlier", "ao ", "ao", ld|lb|lt|la, "A 8.AO", "A8.AO", "", "",
              "regARIMA AO outlier component"},
    /*  27 */ {"regression.ls", "levelshift", "ls ", "ls", ld|lb|lt|la, "A 8.LS", "A8.LS", "", "",
              "regARIMA level shift outlier component"},
    /*  28 */ {"regression.tc", "temporarychange", "tc ", "tc", ld|lb|lt|la, "A 8.TC", "A8.TC", "A 8.TC.A", "A8.TC.A",
              "regARIMA temporary change outlier component"},
    /*  29 */ {"regression.td", "tradingday", "td ", "rtd", ld|lb|lt|la, "A 6", "A6", "A 6.A", "A6.A",
              "regARIMA trading day component"},
    /*  30 */ {"regression.hol", "holiday", "hol", "rhol", ld|lb|lt|la, "A 7", "A7", "A 7.A", "A7.A",
              "regARIMA holiday component"},
    /*  31 */ {"regression.usr", "userdef", "usr", "usrdef", ld|lb|lt|la, "A 9", "A9", "A 9.A", "A9.A",
              "regARIMA user-defined regression component"},
    /*  32 */ {"regression.a10", "regseasonal", "a10", "rgseas", ld|lb|lt|la, "A 10", "A10", "A 10.A", "A10.A",
              "regARIMA seasonal regression component"},
    /*  33 */ {"regression.tdw", "dailyweights", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  34 */ {"identify.iac", "acf", "iac", "idacf", ld|lb|lt|la, "", "", "", "",
              "sample autocorrelations of the differenced series"},
    /*  35 */ {"identify.acp", "acfplot", "xxx", "", ld|la, "", "", "", "",
              ""},
    /*  36 */ {"identify.ipc", "pacf", "ipc", "idpacf", ld|lb|lt|la, "", "", "", "",
              "sample partial autocorrelations of the differenced series"},
    /*  37 */ {"identify.pcp", "pacfplot", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /*  38 */ {"identify.rgc", "regcoefficients", "xxx", "", la, "", "", "", "",
              ""},
    /*  39 */ {"automdl.hdr", "header", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  40 */ {"automdl.urt", "unitroottest", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  41 */ {"automdl.ach", "autochoice", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  42 */ {"automdl.urm", "unitroottestmdl", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  43 */ {"automdl.amd", "autochoicemdl", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  44 */ {"automdl.b5m", "bestfivemdl", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  45 */ {"automdl.aoh", "autooutlierhdr", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  46 */ {"automdl.aoi", "autooutlieritr", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  47 */ {"automdl.aot", "autooutliertests", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  48 */ {"automdl.afo", "autofinaloutliertests", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  49 */ {"automdl.adt", "autodefaulttests", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  50 */ {"automdl.alb", "autoljungboxtest", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  51 */ {"automdl.aft", "autofinaltests", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  52 */ {"pickmdl.hdr", "header", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  53 */ {"pickmdl.umd", "usermodels", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  54 */ {"pickmdl.pch", "pickmdlchoice", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  55 */ {"estimate.opt", "options", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /*  56 */ {"estimate.itr", "iterations", "itr", "", lt|la, "", "", "", "",
              "iterations of the regARIMA model estimation"},
    /*  57 */ {"estimate.ite", "iterationerrors", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  58 */ {"estimate.mdl", "model", "mdl", "", ld|lb|lt|la, "", "", "", "",
              "model specifications (regression and arima specs)"},
    /*  59 */ {"estimate.rcm", "regcmatrix", "rcm", "", lt|la, "", "", "", "",
              "correlation matrix of the regression parameter estimates"},
    /*  60 */ {"estimate.est", "estimates", "est", "mdlest", ld|lb|lt|la, "", "", "", "",
              "regression and ARMA parameter estimates"},
    /*  61 */ {"estimate.acm", "armacmatrix", "acm", "", lt|la, "", "", "", "",
              "correlation matrix of the ARMA parameter estimates"},
    /*  62 */ {"estimate.lks", "lkstats", "lks", "", ld|lb|lt|la, "", "", "", "",
              "likelihood statistics of the regARIMA model"},
    /*  63 */ {"estimate.lkf", "lformulas", "xxx", "", lt|la, "", "", "", "",
              ""},
    /*  64 */ {"estimate.rts", "roots", "rts", "", lt|la, "", "", "", "",
              "roots of the ARIMA operators"},
    /*  65 */ {"estimate.ref", "regressioneffects", "ref", "", lt|la, "", "", "", "",
              "regression effects of the regARIMA model"},
    /*  66 */ {"estimate.rsd", "residuals", "rsd", "", lt|la, "", "", "", "",
              "regARIMA model residuals"},
    /*  67 */ {"estimate.afc", "averagefcsterr", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /*  68 */ {"outlier.hdr", "header", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /*  69 */ {"outlier.oit", "iterations", "oit", "", lt|la, "", "", "", "",
              "iterations of the outlier detection"},
    /*  70 */ {"outlier.ots", "tests", "xxx", "", lt|la, "", "", "", "",
              "t-statistics of the outlier detection"},
    /*  71 */ {"outlier.tls", "temporaryls", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /*  72 */ {"outlier.fts", "finaltests", "fts", "fintst", lt|la, "", "", "", "",
              "final tests of the outlier detection"},
    /*  73 */ {"check.acf", "acf", "acf", "acf", ld|lt|la, "", "", "", "",
              "sample autocorrelations of the regARIMA model residuals"},
    /*  74 */ {"check.acp", "acfplot", "xxx", "", ld|la, "", "", "", "",
              ""},
    /*  75 */ {"check.pcf", "pacf", "pcf", "pacf", lt|la, "", "", "", "",
              "sample partial autocorrelations of the regARIMA model residuals"},
    /*  76 */ {"check.pcp", "pacfplot", "xxx", "", la, "", "", "", "",
              ""},
    /*  77 */ {"check.ac2", "acfsquared", "ac2", "acf2", ld|lt|la, "", "", "", "",
              "sample autocorrelations of the squared regARIMA model residuals"},
    /*  78 */ {"check.ap2", "acfsquaredplot", "xxx", "", ld|la, "", "", "", "",
              ""},
    /*  79 */ {"check.hst", "histogram", "xxx", "", ld|la, "", "", "", "",
              ""},
    /*  80 */ {"check.nrm", "normalitytest", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /*  81 */ {"check.spr", "specresidual", "spr", "spcrsd", ld|la, "", "", "", "",
              "spectrum of the regARIMA model residuals"},
    /*  82 */ {"forecast.ftr", "transformed", "ftr", "ftr", ld|lt|la, "", "", "", "",
              "forecasts and standard errors of the transformed data"},
    /*  83 */ {"forecast.fvr", "variances", "fvr", "", lt|la, "", "", "", "",
              "forecast error variances"},
    /*  84 */ {"forecast.fct", "forecasts", "fct", "fct", ld|lt|la, "", "", "", "",
              "forecasts and standard errors of the original series"},
    /*  85 */ {"forecast.btr", "transformedbcst", "btr", "btr", lt|la, "", "", "", "",
              "backcasts and standard errors of the transformed data"},
    /*  86 */ {"forecast.bct", "backcasts", "bct", "bct", lt|la, "", "", "", "",
              "backcasts and standard errors of the original series"},
    /*  87 */ {"lnt.c1", "adjoriginalc", "c1 ", "", lt|la, "C 1", "C1", "", "",
              "modified original data, C iteration"},
    /*  88 */ {"lnt.d1", "adjoriginald", "d1 ", "", lt|la, "D 1", "D1", "", "",
              "modified original data, D iteration"},
    /*  89 */ {"lnt.e1", "modoriginal", "e1 ", "mori", lt|la, "E 1", "E1", "", "",
              "original data modified for extremes"},
    /*  90 */ {"lnt.f1", "mcdmovavg", "f1 ", "", lt|la, "F 1", "F1", "", "",
              "MCD moving average"},
    /*  91 */ {"lnt.b2", "trendb2", "b2 ", "", lt|la, "B 2", "B2", "", "",
              "preliminary trend cycle, B iteration"},
    /*  92 */ {"lnt.c2", "trendc2", "c2 ", "", lt|la, "C 2", "C2", "", "",
              "preliminary trend cycle, C iteration"},
    /*  93 */ {"lnt.d2", "trendd2", "d2 ", "", lt|la, "D 2", "D2", "", "",
              "preliminary trend cycle, D iteration"},
    /*  94 */ {"lnt.e2", "modseasadj", "e2 ", "msa", lt|la, "E 2", "E2", "", "",
              "modified seasonally adjusted series"},
    /*  95 */ {"lnt.b3", "sib3", "b3 ", "", lt|la, "B 3", "B3", "", "",
              "unmodified SI ratios, B iteration"},
    /*  96 */ {"lnt.e3", "modirregular", "e3 ", "mirr", lt|la, "E 3", "E3", "", "",
              "modified irregular series"},
    /*  97 */ {"lnt.b4", "replacsib4", "xxx", "", lt|la, "B 4", "B4", "", "",
              "preliminary replacement values for SI ratios, B iteration"},
    /*  98 */ {"lnt.c4", "modsic4", "c4 ", "", lt|la, "C 4", "C4", "", "",
              "modified SI ratios, C iteration"},
    /*  99 */ {"lnt.d4", "modsid4", "d4 ", "", lt|la, "D 4", "D4", "", "",
              "modified SI ratios, D iteration"},
    /* 100 */ {"lnt.b5", "seasonalb5", "b5 ", "", lt|la, "B 5", "B5", "", "",
              "preliminary seasonal factors, B iteration"},
    /* 101 */ {"lnt.c5", "seasonalc5", "c5 ", "", lt|la, "C 5", "C5", "", "",
              "preliminary seasonal factors, C iteration"},
    /* 102 */ {"lnt.d5", "seasonald5", "d5 ", "", lt|la, "D 5", "D5", "", "",
              "preliminary seasonal factors, D iteration"},
    /* 103 */ {"lnt.e5", "origchanges", "e5 ", "", ld|lt|la, "E 5", "E5", "", "",
              "% in the original series"},
    /* 104 */ {"lnt.pe5", "origchangespct", "pe5", "", lt|la, "E 5", "E5", "", "",
              "% in the original series (saved as percentages if appropriate)"},
    /* 105 */ {"lnt.b6", "seasadjb6", "b6 ", "", lt|la, "B 6", "B6", "", "",
              "preliminary seasonally adjusted series, B iteration"},
    /* 106 */ {"lnt.c6", "seasadjc6", "c6 ", "", lt|la, "C 6", "C6", "", "",
              "preliminary seasonally adjusted series, C iteration"},
    /* 107 */ {"lnt.d6", "seasadjd6", "d6 ", "", lt|la, "D 6", "D6", "", "",
              "preliminary seasonally adjusted series, D iteration"},
    /* 108 */ {"lnt.e6", "sachanges", "e6 ", "", ld|lt|la, "E 6", "E6", "", "",
              "% in the final seasonally adjusted series"},
    /* 109 */ {"lnt.pe6", "sachangespct", "pe6", "", lt|la, "E 6", "E6", "", "",
              "% in the final seasonally adjusted series (saved as percentages if appropriate)"},
    /* 110 */ {"lnt.b7", "trendb7", "b7 ", "", lt|la, "B 7", "B7", "", "",
              "trend cycle, B iteration"},
    /* 111 */ {"lnt.c7", "trendc7", "c7 ", "", lt|la, "C 7", "C7", "", "",
              "trend cycle, C iteration"},
    /* 112 */ {"lnt.d7", "trendd7", "d7 ", "", lt|la, "D 7", "D7", "", "",
              "trend cycle, D iteration"},
    /* 113 */ {"lnt.e7", "trendchanges", "e7 ", "", ld|lt|la, "E 7", "E7", "", "",
              "% in the final trend cycle"},
    /* 114 */ {"lnt.pe7", "trendchangespct", "pe7", "", lt|la, "E 7", "E7", "", "",
              "% in the final trend cycle (saved as percentages if appropriate)"},
    /* 115 */ {"lnt.b8", "sib8", "b8 ", "", lt|la, "B 8", "B8", "", "",
              "unmodified SI ratios from the trend cycle, B iteration"},
    /* 116 */ {"lnt.d8", "unmodsi", "d8 ", "si", ld|lt|la, "D 8", "D8", "", "",
              "final unmodified SI ratios"},
    /* 117 */ {"lnt.d8b", "unmodsiox", "d8b", "siox", ld|lt|la, "D 8.B", "D8.B", "", "",
              "final unmodified SI ratios, with labels for outliers and extreme values"},
    /* 118 */ {"lnt.e8", "calendaradjchanges", "e8 ", "", ld|lt|la, "E 8", "E8", "", "",
              "% in the original series adjusted for calendar factors"},
    /* 119 */ {"lnt.pe8", "calendaradjchangespct", "pe8", "", lt|la, "E 8", "E8", "", "",
              "% in the original series adjusted for calendar factors (saved as percentages if appropriate)"},
    /* 120 */ {"lnt.b9", "replacsib9", "xxx", "", lt|la, "B 9", "B9", "", "",
              "replacement values for SI ratios, B iteration"},
    /* 121 */ {"lnt.c9", "replacsic9", "c9 ", "", lt|la, "C 9", "C9", "", "",
              "replacement values for SI ratios, C iteration"},
    /* 122 */ {"lnt.d9", "replacsi", "d9 ", "rsi", ld|lt|la, "D 9", "D9", "", "",
              "final replacement values for SI ratios"},
    /* 123 */ {"lnt.b10", "seasonalb10", "b10", "", lt|la, "B 10", "B10", "", "",
              "seasonal factors, B iteration"},
    /* 124 */ {"lnt.c10", "seasonalc10", "c10", "", lt|la, "C 10", "C10", "", "",
              "seasonal factors, C iteration"},
    /* 125 */ {"lnt.d10", "seasonal", "d10", "sf", ld|lb|lt|la, "D 10", "D10", "D 10.A", "D10.A",
              "final seasonal factors"},
    /* 126 */ {"lnt.psf", "seasonalpct", "psf", "", lt|la, "D 10", "D10", "D 10.A", "D10.A",
              "final seasonal factors (saved as percentages if appropriate)"},
    /* 127 */ {"lnt.fsd", "seasonaldiff", "fsd", "", ld|lb|lt|la, "D 10.D", "D10.D", "D 10.E", "D10.E",
              "final seasonal differences"},
    /* 128 */ {"lnt.ars", "seasonaladjregsea", "ars", "sfr", ld|lb|lt|la, "D 10.B", "D10.B", "D 10.C", "D10.C",
              "final seasonal factors combined with the regARIMA seasonal component"},
    /* 129 */ {"lnt.sns", "seasonalnoshrink", "sns", "sfshnk", ld|lb|lt|la, "D 10.S", "D10.S", "D 10.T", "D10.T",
              "final seasonal factors without shrinkage"},
    /* 130 */ {"lnt.b11", "seasadjb11", "b11", "", lt|la, "B 11", "B11", "", "",
              "seasonally adjusted data, B iteration"},
    /* 131 */ {"lnt.c11", "seasadjc11", "c11", "", lt|la, "C 11", "C11", "", "",
              "seasonally adjusted data, C iteration"},
    /* 132 */ {"lnt.d11", "seasadj", "d11", "sa", ld|lb|lt|la, "D 11", "D11", "", "",
              "final seasonally adjusted data"},
    /* 133 */ {"lnt.sac", "seasadjconst", "sac", "sac", ld|lb|lt|la, "D 11.C", "D11.C", "", "",
              "final seasonally adjusted data with constant value removed"},
    /* 134 */ {"lnt.e11", "robustsa", "e11", "", lt|la, "E 11", "E11", "", "",
              "robust final seasonally adjusted data"},
    /* 135 */ {"lnt.d12", "trend", "d12", "trn", ld|lt|la, "D 12", "D12", "", "",
              "final trend cycle"},
    /* 136 */ {"lnt.tal", "trendadjls", "tal", "", lt|la, "D 12", "D12", "", "",
              "final trend cycle adjusted for level shifts"},
    /* 137 */ {"lnt.bcf", "biasfactor", "bcf", "", lt|la, "D 12.B", "D12.B", "", "",
              "bias correction factors"},
    /* 138 */ {"lnt.tac", "trendconst", "tac", "", lt|la, "D 12.C", "D12.C", "", "",
              "final trend cycle with constant value removed"},
    /* 139 */ {"lnt.b13", "irregularb", "b13", "", lt|la, "B 13", "B13", "", "",
              "irregular component, B iteration"},
    /* 140 */ {"lnt.c13", "irregularc", "c13", "", lt|la, "C 13", "C13", "", "",
              "irregular component, C iteration"},
    /* 141 */ {"lnt.d13", "irregular", "d13", "irr", ld|lt|la, "D 13", "D13", "", "",
              "final irregular component"},
    /* 142 */ {"lnt.pir", "irregularpct", "pir", "", lt|la, "D 13", "D13", "", "",
              "final irregular component (saved as percentages if appropriate)"},
    /* 143 */ {"lnt.iao", "irregularadjao", "iao", "", lt|la, "D 13.B", "D13.B", "", "",
              "final irregular component adjusted for AO outliers"},
    /* 144 */ {"lnt.b17", "irrwtb", "b17", "", lt|la, "B 17", "B17", "", "",
              "preliminary weights for irregular component"},
    /* 145 */ {"lnt.c17", "irrwt", "c17", "irrwt", ld|lt|la, "C 17", "C17", "", "",
              "final weights for irregular component"},
    /* 146 */ {"lnt.b20", "extremeb", "b20", "", lt|la, "B 20", "B20", "", "",
              "extreme values, B iteration"},
    /* 147 */ {"lnt.c20", "extreme", "c20", "xtrm", lt|la, "C 20", "C20", "", "",
              "extreme values, C iteration"},
    /* 148 */ {"lnt.h1", "lnteaster", "h1 ", "xeastr", ld|lb|lt|la, "H 1", "H1", "H 1.A", "H1.A",
              "Lunet Easter adjustment factors"},
    /* 149 */ {"lnt.chl", "combholiday", "chl", "chol", ld|lb|lt|la, "A 16", "A16", "A 16.A", "A16.A",
              "combined holiday component"},
    /* 150 */ {"lnt.d16", "adjustfac", "d16", "caf", ld|lb|lt|la, "D 16", "D16", "D 16.A", "D16.A",
              "combined adjustment factors"},
    /* 151 */ {"lnt.paf", "adjustfacpct", "paf", "", lt|la, "D 16", "D16", "D 16.A", "D16.A",
              "combined adjustment factors (saved as percentages if appropriate)"},
    /* 152 */ {"lnt.fad", "adjustdiff", "fad", "", ld|lb|lt|la, "D 16.B", "D16.B", "D 16.C", "D16.C",
              "combined adjustment differences"},
    /* 153 */ {"lnt.d18", "calendar", "d18", "cal", ld|lb|lt|la, "D 18", "D18", "D 18.A", "D18.A",
              "combined calendar adjustment factors"},
    /* 154 */ {"lnt.e18", "adjustmentratio", "e18", "arat", ld|lt|la, "E 18", "E18", "E 18.A", "E18.A",
              "final adjustment ratios"},
    /* 155 */ {"lnt.tad", "totaladjustment", "tad", "tadj", ld|lt|la, "E 18.B", "E18.B", "E 18.C", "E18.C",
              "total adjustment factors"},
    /* 156 */ {"lnt.b19", "tdadjorigb", "b19", "", lt|la, "B 19", "B19", "", "",
              "original series adjusted for trading day, B iteration"},
    /* 157 */ {"lnt.c19", "tdadjorig", "c19", "", lt|la, "C 19", "C19", "", "",
              "original series adjusted for trading day, C iteration"},
    /* 158 */ {"lnt.b1f", "ftestb1", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 159 */ {"lnt.f2", "lntdiag", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 160 */ {"lnt.f3", "qstat", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 161 */ {"lnt.e4", "yrtotals", "e4 ", "", ld|lt|la, "E 4", "E4", "", "",
              "^ of annual totals"},
    /* 162 */ {"lnt.d8f", "ftestd8", "xxx", "", ld|lb|lt|la, "D 8.A", "D8.A", "", "",
              "F-tests for seasonality"},
    /* 163 */ {"lnt.d9a", "movseasrat", "xxx", "", ld|lt|la, "D 9.A", "D9.A", "", "",
              "moving seasonality ratio"},
    /* 164 */ {"lnt.rsf", "residualseasf", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 165 */ {"lnt.asf", "autosf", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 166 */ {"lnt.tdy", "tdaytype", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 167 */ {"lnt.sp1", "specsa", "sp1", "spsa", ld|lb|la, "", "", "", "",
              "spectrum of the seasonally adjusted series"},
    /* 168 */ {"lnt.sp2", "specirr", "sp2", "spirr", ld|lb|la, "", "", "", "",
              "spectrum of the modified irregular component"},
    /* 169 */ {"lnt.e0", "origwsaplot", "xxx", "", la, "E 0.G", "E0.G", "", "",
              "original series,@-seasonally adjusted series,coincidence of points"},
    /* 170 */ {"lnt.ra1", "ratioplotorig", "xxx", "", la, "G.3", "G.3", "", "",
              "^ of the original series modified for extremes"},
    /* 171 */ {"lnt.ra2", "ratioplotsa", "xxx", "", la, "G.4", "G.4", "", "",
              "^ of the S. A. series modified for extremes"},
    /* 172 */ {"lnt.sfp", "seasonalplot", "xxx", "", la, "D 10.G", "D10.G", "", "",
              "plot of the final seasonal factors"},
    /* 173 */ {"lnt.sap", "seasadjplot", "xxx", "", la, "D 11.G", "D11.G", "", "",
              "plot of the final seasonally adjusted data"},
    /* 174 */ {"lnt.trp", "trendplot", "xxx", "", la, "D 12.G", "D12.G", "", "",
              "plot of the final trend cycle"},
    /* 175 */ {"lnt.irp", "irregularplot", "xxx", "", la, "D 13.G", "D13.G", "", "",
              "plot of the final irregular component"},
    /* 176 */ {"lnt.saf", "seasadjfcst", "saf", "", lt|la, "D 11.F", "D11.F", "", "",
              "final seasonally adjusted data with forecasts"},
    /* 177 */ {"lnt.trf", "trendfcst", "trf", "", lt|la, "D 12.F", "D12.F", "", "",
              "final trend cycle with forecasts"},
    /* 178 */ {"force.saa", "seasadjtot", "saa", "sat", ld|lb|lt|la, "D 11.A", "D11.A", "", "",
              "final seasonally adjusted series with forced yearly totals"},
    /* 179 */ {"force.rnd", "saround", "rnd", "sar", ld|lb|lt|la, "D 11.R", "D11.R", "", "",
              "rounded final seasonally adjusted series"},
    /* 180 */ {"force.e6a", "revsachanges", "e6a", "", ld|lt|la, "E 6.A", "E6.A", "", "",
              "% in the final seasonally adjusted series with forced yearly totals"},
    /* 181 */ {"force.p6a", "revsachangespct", "p6a", "", lt|la, "E 6.A", "E6.A", "", "",
              "% in the final seasonally adjusted series with forced yearly totals (saved as percentages if appropriate)"},
    /* 182 */ {"force.e6r", "rndsachanges", "e6r", "", ld|lt|la, "E 6.R", "E6.R", "", "",
              "% in the rounded final seasonally adjusted series"},
    /* 183 */ {"force.p6r", "rndsachangespct", "p6r", "", lt|la, "E 6.R", "E6.R", "", "",
              "% in the rounded final seasonally adjusted series (saved as percentages if appropriate)"},
    /* 184 */ {"force.cr", "cratio", "cr ", "", ld|lt|la, "D 11.CR", "D11.CR", "", "",
              "ratios of the original series to the final seasonally adjusted series"},
    /* 185 */ {"force.rr", "rratio", "rr ", "", ld|lt|la, "D 11.RR", "D11.RR", "", "",
              "ratios of the original series to the seasonally adjusted series with forced yearly totals"},
    /* 186 */ {"force.ffc", "forcefactor", "ffc", "frfc", ld|lb|lt|la, "D 11.F", "D11.F", "D 11.FF", "D11.FF",
              "factors applied to force the yearly totals"},
    /* 187 */ {"lntregression.a4", "priortd", "a4 ", "ptd", ld|lb|lt|la, "A 4", "A4", "A 4.C", "A4.C",
              "prior trading day factors"},
    /* 188 */ {"lntregression.b14", "extremevalb", "b14", "", lt|la, "B 14", "B14", "", "",
              "extreme irregular values excluded from irregular component regression"},
    /* 189 */ {"lntregression.c14", "extremeval", "c14", "", ld|lt|la, "C 14", "C14", "", "",
              "extreme irregular values excluded from irregular component regression"},
    /* 190 */ {"lntregression.b15", "lntregb", "b15", "", lt|la, "B 15", "B15", "", "",
              "preliminary irregular component regression"},
    /* 191 */ {"lntregression.c15", "lntreg", "c15", "", ld|lt|la, "C 15", "C15", "", "",
              "final irregular component regression"},
    /* 192 */ {"lntregression.b16", "tradingdayb", "b16", "", lt|la, "B 16", "B16", "", "",
              "preliminary trading day factors from irregular component regression"},
    /* 193 */ {"lntregression.c16", "tradingday", "c16", "xtd", ld|lb|lt|la, "C 16", "C16", "C 16.A", "C16.A",
              "final trading day factors from irregular component regression"},
    /* 194 */ {"lntregression.b18", "combtradingdayb", "b18", "", lt|la, "B 18", "B18", "", "",
              "preliminary combined trading day factors from irregular component regression"},
    /* 195 */ {"lntregression.c18", "combtradingday", "c18", "ctd", ld|lb|lt|la, "C 18", "C18", "C 18.A", "C18.A",
              "final combined trading day factors from irregular component regression"},
    /* 196 */ {"lntregression.bxh", "holidayb", "bxh", "", lt|la, "B 16H", "B16.H", "", "",
              "preliminary holiday factors from irregular component regression"},
    /* 197 */ {"lntregression.xhl", "holiday", "xhl", "xhol", ld|lb|lt|la, "C 16H", "C16.H", "C 16H.A", "C16.H.A",
              "final holiday factors from irregular component regression"},
    /* 198 */ {"lntregression.bxc", "calendarb", "bxc", "", lt|la, "B 16C", "B16.C", "", "",
              "preliminary calendar factors from irregular component regression"},
    /* 199 */ {"lntregression.xca", "calendar", "xca", "xcal", ld|lb|lt|la, "C 16C", "C16.C", "C 16C.A", "C16.C.A",
              "final calendar factors from irregular component regression"},
    /* 200 */ {"lntregression.bcc", "combcalendarb", "bcc", "", lt|la, "B 18C", "B18.C", "", "",
              "preliminary combined calendar factors from irregular component regression"},
    /* 201 */ {"lntregression.xcc", "combcalendar", "xcc", "ccal", ld|lb|lt|la, "C 18C", "C18.C", "C 18C.A", "C18.C.A",
              "final combined calendar factors from irregular component regression"},
    /* 202 */ {"lntregression.xoh", "outlierhdr", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 203 */ {"lntregression.xoi", "outlieriter", "xoi", "", lt|la, "", "", "", "",
              "AO outlier detection results for irregular component regression, by iteration"},
    /* 204 */ {"lntregression.xot", "outliertests", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 205 */ {"lntregression.xft", "outlierfinaltests", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 206 */ {"lntregression.xrm", "xregressionmatrix", "xrm", "", lt|la, "", "", "", "",
              "regression matrix used in final irregular component regression"},
    /* 207 */ {"lntregression.xrc", "xregressioncmatrix", "xrc", "", lt|la, "", "", "", "",
              "covariance matrix of irregular component regression parameter estimates"},
    /* 208 */ {"lntregression.xat", "xaictest", "xxx", "", ld|lb|lt|la, "", "", "", "",
              "results of AIC tests used in final irregular component regression"},
    /* 209 */ {"history.hdr", "header", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 210 */ {"history.rot", "outlierhistory", "rot", "", ld|lb|lt|la, "R OTLR", "ROTLR", "", "",
              "revision history of the regARIMA outliers"},
    /* 211 */ {"history.sfh", "sfilterhistory", "sfh", "", lt|la, "R MSR", "RMSR", "", "",
              "revision history of the Moving Seasonality Ratio"},
    /* 212 */ {"history.sar", "sarevisions", "sar", "", ld|lt|la, "R 1", "R1", "", "",
              "percent revisions of the concurrent seasonal adjustments"},
    /* 213 */ {"history.sas", "sasummary", "xxx", "", ld|lb|lt|la, "R 1.S", "R1.S", "", "",
              "summary of the percent revisions of the concurrent seasonal adjustments"},
    /* 214 */ {"history.sae", "saestimates", "sae", "ahst", lt|la, "R 1.A", "R1.A", "", "",
              "concurrent and most recent estimates of the seasonal adjustments"},
    /* 215 */ {"history.chr", "chngrevisions", "chr", "", ld|lt|la, "R 2", "R2", "", "",
              "revisions of the % in the concurrent seasonal adjustments"},
    /* 216 */ {"history.chs", "chngsummary", "xxx", "", ld|lb|lt|la, "R 2.S", "R2.S", "", "",
              "summary of the revisions of the % in the concurrent seasonal adjustments"},
    /* 217 */ {"history.che", "chngestimates", "che", "csahst", lt|la, "R 2.A", "R2.A", "", "",
              "concurrent and most recent estimates of the % in the seasonal adjustments"},
    /* 218 */ {"history.iar", "indsarevisions", "iar", "", ld|lt|la, "R 3", "R3", "", "",
              "percent revisions of the concurrent indirect seasonal adjustments"},
    /* 219 */ {"history.ias", "indsasummary", "xxx", "", ld|lb|lt|la, "R 3.S", "R3.S", "", "",
              "summary of the percent revisions of the concurrent indirect seasonal adjustments"},
    /* 220 */ {"history.iae", "indsaestimates", "iae", "indahst", lt|la, "R 3.A", "R3.A", "", "",
              "concurrent and most recent estimates of the indirect seasonal adjustments"},
    /* 221 */ {"history.trr", "trendrevisions", "trr", "", ld|lt|la, "R 4", "R4", "", "",
              "percent revisions of the concurrent trend cycle values"},
    /* 222 */ {"history.trs", "trendsummary", "xxx", "", ld|lb|lt|la, "R 4.S", "R4.S", "", "",
              "summary of the percent revisions of the concurrent trend cycle values"},
    /* 223 */ {"history.tre", "trendestimates", "tre", "trnhst", lt|la, "R 4.A", "R4.A", "", "",
              "concurrent and most recent estimates of the trend cycle"},
    /* 224 */ {"history.tcr", "trendchngrevisions", "tcr", "", ld|lt|la, "R 5", "R5", "", "",
              "revisions of the % in the concurrent trend cycle values"},
    /* 225 */ {"history.tcs", "trendchngsummary", "xxx", "", ld|lb|lt|la, "R 5.S", "R5.S", "", "",
              "summary of the revisions of the % in the concurrent trend cycle values"},
    /* 226 */ {"history.tce", "trendchngestimates", "tce", "ctrhst", lt|la, "R 5.A", "R5.A", "", "",
              "concurrent and most recent estimates of the % in the trend cycle"},
    /* 227 */ {"history.sfr", "sfrevisions", "sfr", "", ld|lt|la, "R 6", "R6", "", "",
              "percent revisions of the concurrent seasonal factors"},
    /* 228 */ {"history.sfs", "sfsummary", "xxx", "", ld|lb|lt|la, "R 6.S", "R6.S", "", "",
              "summary of the percent revisions of the concurrent seasonal factors"},
    /* 229 */ {"history.sfe", "sfestimates", "sfe", "sfhst", lt|la, "R 6.A", "R6.A", "", "",
              "concurrent and most recent estimates of the seasonal factors"},
    /* 230 */ {"history.lkh", "lkhdhistory", "lkh", "aichst", ld|lb|lt|la, "R 7", "R7", "", "",
              "revision history of the likelihood statistics"},
    /* 231 */ {"history.fce", "fcsterrors", "fce", "fcthst", ld|lb|lt|la, "R 8", "R8", "", "",
              "revision history of the accumulated sums of squared forecast errors"},
    /* 232 */ {"history.fch", "fcsthistory", "fch", "cfchst", lt|la, "R 8.A", "R8.A", "", "",
              "revision history of the forecasts"},
    /* 233 */ {"slidingspans.hdr", "header", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 234 */ {"slidingspans.ssf", "ssftest", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 235 */ {"slidingspans.fmn", "factormeans", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 236 */ {"slidingspans.fmi", "indfactormeans", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 237 */ {"slidingspans.pct", "percent", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 238 */ {"slidingspans.pci", "indpercent", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 239 */ {"slidingspans.pcy", "yypercent", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 240 */ {"slidingspans.piy", "indyypercent", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 241 */ {"slidingspans.sum", "summary", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 242 */ {"slidingspans.smi", "indsummary", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 243 */ {"slidingspans.suy", "yysummary", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 244 */ {"slidingspans.siy", "indyysummary", "xxx", "", lt|la, "", "", "", "",
              ""},
    /* 245 */ {"slidingspans.sfs", "sfspans", "sfs", "sfss", lt|la, "", "", "", "",
              "seasonal factors of all sliding spans"},
    /* 246 */ {"slidingspans.sis", "indsfspans", "sis", "indsfss", lt|la, "", "", "", "",
              "indirect seasonal factors of all sliding spans"},
    /* 247 */ {"slidingspans.chs", "chngspans", "chs", "chss", lt|la, "", "", "", "",
              "period-to-period changes in the seasonally adjusted series of all sliding spans"},
    /* 248 */ {"slidingspans.cis", "indchngspans", "cis", "indchss", lt|la, "", "", "", "",
              "period-to-period changes in the indirect seasonally adjusted series of all sliding spans"},
    /* 249 */ {"slidingspans.ads", "saspans", "ads", "sass", lt|la, "", "", "", "",
              "seasonally adjusted series of all sliding spans"},
    /* 250 */ {"slidingspans.ais", "indsaspans", "ais", "indsass", lt|la, "", "", "", "",
              "indirect seasonally adjusted series of all sliding spans"},
    /* 251 */ {"slidingspans.ycs", "ychngspans", "ycs", "yyss", lt|la, "", "", "", "",
              "year-to-year changes in the seasonally adjusted series of all sliding spans"},
    /* 252 */ {"slidingspans.yis", "indychngspans", "yis", "indyyss", lt|la, "", "", "", "",
              "year-to-year changes in the indirect seasonally adjusted series of all sliding spans"},
    /* 253 */ {"slidingspans.tds", "tdspans", "tds", "tdss", lt|la, "", "", "", "",
              "trading day factors of all sliding spans"},
    /* 254 */ {"composite.cms", "compositesrs", "cms", "cmpori", ld|lb|lt|la, "A 1", "A1", "", "",
              "composite time series data (for the span analyzed)"},
    /* 255 */ {"composite.ia3", "prioradjcomposite", "ia3", "cmppadj", lt|la, "A 3", "A3", "", "",
              "prior adjusted composite series"},
    /* 256 */ {"composite.b1", "adjcompositesrs", "b1 ", "adjcori", ld|lb|lt|la, "B 1", "B1", "B 1.A", "B1.A",
              "composite series (prior adjusted)"},
    /* 257 */ {"composite.b1p", "adjcompositeplot", "xxx", "", la, "B 1.G", "B1.G", "", "",
              "plot of the composite series (prior adjusted)"},
    /* 258 */ {"composite.cac", "calendaradjcomposite", "cac", "cmpcad", lt|la, "A 18", "A18", "", "",
              "composite series adjusted for regARIMA calendar effects"},
    /* 259 */ {"composite.oac", "outlieradjcomposite", "oac", "cmpoad", lt|la, "A 19", "A19", "", "",
              "composite series adjusted for regARIMA outliers"},
    /* 260 */ {"composite.is0", "speccomposite", "is0", "cmpspor", ld|lb|la, "", "", "", "",
              "spectrum of the composite series"},
    /* 261 */ {"composite.hdr", "header", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 262 */ {"composite.itt", "indtest", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 263 */ {"composite.id8", "indunmodsi", "id8", "indsi", ld|lt|la, "D 8", "D8", "", "",
              "indirect unmodified SI ratios"},
    /* 264 */ {"composite.id9", "indreplacsi", "id9", "indrsi", ld|lt|la, "D 9", "D9", "", "",
              "indirect replacement values for SI ratios"},
    /* 265 */ {"composite.isf", "indseasonal", "isf", "indsf", ld|lb|lt|la, "D 10", "D10", "D 10.A", "D10.A",
              "indirect seasonal component"},
    /* 266 */ {"composite.ips", "indseasonalpct", "ips", "", lb|lt|la, "D 10", "D10", "D 10.A", "D10.A",
              "indirect seasonal component (saved as percentages if appropriate)"},
    /* 267 */ {"composite.isd", "indseasonaldiff", "isd", "", ld|lb|lt|la, "D 10.B", "D10.B", "D 10.C", "D10.C",
              "indirect seasonal differences"},
    /* 268 */ {"composite.isa", "indseasadj", "isa", "indsa", ld|lb|lt|la, "D 11", "D11", "", "",
              "indirect seasonally adjusted data"},
    /* 269 */ {"composite.itn", "indtrend", "itn", "indtrn", ld|lt|la, "D 12", "D12", "", "",
              "indirect trend cycle"},
    /* 270 */ {"composite.iir", "indirregular", "iir", "indirr", ld|lt|la, "D 13", "D13", "", "",
              "indirect irregular component"},
    /* 271 */ {"composite.ipi", "indirregularpct", "ipi", "", lt|la, "D 13", "D13", "", "",
              "indirect irregular component (saved as percentages if appropriate)"},
    /* 272 */ {"composite.ie1", "indmodoriginal", "ie1", "indmori", lt|la, "E 1", "E1", "", "",
              "composite series modified for extremes"},
    /* 273 */ {"composite.ie2", "indmodsadj", "ie2", "indmsa", lt|la, "E 2", "E2", "", "",
              "indirect modified seasonally adjusted series"},
    /* 274 */ {"composite.ie3", "indmodirr", "ie3", "indmirr", lt|la, "E 3", "E3", "", "",
              "indirect modified irregular series"},
    /* 275 */ {"composite.ie5", "origchanges", "ie5", "", ld|lt|la, "E 5", "E5", "", "",
              "%s for composite series"},
    /* 276 */ {"composite.ip5", "origchangespct", "ip5", "", lt|la, "E 5", "E5", "", "",
              "%s for composite series (saved as percentages if appropriate)"},
    /* 277 */ {"composite.ie6", "indsachanges", "ie6", "", ld|lt|la, "E 6", "E6", "", "",
              "%s in the indirect seasonally adjusted series"},
    /* 278 */ {"composite.ip6", "indsachangespct", "ip6", "", lt|la, "E 6", "E6", "", "",
              "%s in the indirect seasonally adjusted series (saved as percentages if appropriate)"},
    /* 279 */ {"composite.i6a", "indrevsachanges", "i6a", "", ld|lt|la, "E 6.A", "E6.A", "", "",
              "%s in the indirect seasonally adjusted series with forced yearly totals"},
    /* 280 */ {"composite.ipf", "indrevsachangespct", "ipf", "", lt|la, "E 6.A", "E6.A", "", "",
              "%s in the indirect seasonally adjusted series with forced yearly totals (saved as percentages if appropriate)"},
    /* 281 */ {"composite.i6r", "indrndsachanges", "i6r", "", ld|lt|la, "E 6.R", "E6.R", "", "",
              "%s in the rounded indirect seasonally adjusted series"},
    /* 282 */ {"composite.ipr", "indrndsachangespct", "ipr", "", lt|la, "E 6.R", "E6.R", "", "",
              "%s in the rounded indirect seasonally adjusted series (saved as percentages if appropriate)"},
    /* 283 */ {"composite.ie7", "indtrendchanges", "ie7", "", ld|lt|la, "E 7", "E7", "", "",
              "%s in the indirect trend cycle"},
    /* 284 */ {"composite.ip7", "indtrendchangespct", "ip7", "", lt|la, "E 7", "E7", "", "",
              "%s in the indirect trend cycle (saved as percentages if appropriate)"},
    /* 285 */ {"composite.ie8", "indcalendaradjchanges", "ie8", "", ld|lt|la, "E 8", "E8", "", "",
              "%s in the composite series adjusted for indirect calendar factors"},
    /* 286 */ {"composite.ip8", "indcalendaradjchangespct", "ip8", "", lt|la, "E 8", "E8", "", "",
              "%s in the composite series adjusted for indirect calendar factors (saved as percentages if appropriate)"},
    /* 287 */ {"composite.iee", "indrobustsa", "iee", "", lt|la, "E 11", "E11", "", "",
              "indirect robust seasonally adjusted data"},
    /* 288 */ {"composite.i18", "indadjustmentratio", "i18", "indarat", lt|la, "E 18", "E18", "E 18.A", "E18.A",
              "indirect final adjustment ratios"},
    /* 289 */ {"composite.ita", "indtotaladjustment", "ita", "indtadj", lt|la, "E 18.B", "E18.B", "E 18.C", "E18.C",
              "indirect total adjustment factors"},
    /* 290 */ {"composite.if1", "indmcdmovavg", "if1", "", lt|la, "F 1", "F1", "", "",
              "indirect MCD moving average"},
    /* 291 */ {"composite.if2", "indlntdiag", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 292 */ {"composite.if3", "indqstat", "xxx", "", ld|lb|lt|la, "", "", "", "",
              ""},
    /* 293 */ {"composite.ie4", "indyrtotals", "ie4", "", lt|la, "F 4", "F4", "", "",
              "annual totals of the composite and indirect seasonally adjusted series"},
    /* 294 */ {"composite.idf", "indftestd8", "xxx", "", ld|lt|la, "D 8.A", "D8.A", "", "",
              "indirect F-tests for seasonality"},
    /* 295 */ {"composite.ims", "indmovseasrat", "xxx", "", ld|lt|la, "D 9.A", "D9.A", "", "",
              "indirect moving seasonality ratio"},
    /* 296 */ {"composite.irf", "indresidualseasf", "xxx", "", ld|lt|la, "", "", "", "",
              ""},
    /* 297 */ {"composite.iaa", "indadjsatot", "iaa", "indsat", ld|lb|lt|la, "D 11.A", "D11.A", "", "",
              "indirect seasonally adjusted series with forced yearly totals"},
    /* 298 */ {"composite.irn", "indsadjround", "irn", "indsar", ld|lb|lt|la, "D 11.R", "D11.R", "", "",
              "rounded indirect seasonally adjusted series"},
    /* 299 */ {"composite.is1", "specindsa", "is1", "indspsa", ld|lb|la, "", "", "", "",
              "spectrum of the indirect seasonally adjusted series"},
    /* 300 */ {"composite.is2", "specindirr", "is2", "indspir", ld|lb|la, "", "", "", "",
              "spectrum of the indirect modified irregular component"},
    /* 301 */ {"composite.cmp", "compositeplot", "xxx", "", la, "A 1.G", "A1.G", "", "",
              "plot of the composite series"},
    /* 302 */ {"composite.ie0", "origwindsaplot", "xxx", "", la, "E 0.G", "E0.G", "", "",
              "original series,@-indirect seasonally adjusted series,coincidence of points"},
    /* 303 */ {"composite.ir1", "ratioplotorig", "xxx", "", la, "G.3", "G.3", "", "",
              "^ of the composite series modified for extremes"},
    /* 304 */ {"composite.ir2", "ratioplotindsa", "xxx", "", la, "G.4", "G.4", "", "",
              "^ of the S. A. series modified for extremes"},
    /* 305 */ {"composite.isp", "indseasonalplot", "xxx", "", la, "D 10.G", "D10.G", "", "",
              "plot of the indirect seasonal factors"},
    /* 306 */ {"composite.iap", "indseasadjplot", "xxx", "", la, "D 11.G", "D11.G", "", "",
              "plot of the indirect seasonally adjusted data"},
    /* 307 */ {"composite.itp", "indtrendplot", "xxx", "", la, "D 12.G", "D12.G", "", "",
              "plot of the indirect trend cycle"},
    /* 308 */ {"composite.iip", "indirregularplot", "xxx", "", la, "D 13.G", "D13.G", "", "",
              "plot of the indirect irregular component"},
    /* 309 */ {"composite.ils", "indlevelshift", "ils", "indls", ld|lt|la, "A 8.ILS", "A8.ILS", "", "",
              "indirect regARIMA level shift outlier component"},
    /* 310 */ {"composite.iao", "indaoutlier", "iao", "indao", ld|lt|la, "A 8.IAO", "A8.IAO", "", "",
              "indirect regARIMA AO outlier component"},
    /* 311 */ {"composite.ica", "indcalendar", "ica", "indcal", ld|lt|la, "D 18", "D18", "D 18.A", "D18.A",
              "indirect combined calendar adjustment factors"},
    /* 312 */ {"composite.iaf", "indadjustfac", "iaf", "indcaf", ld|lt|la, "D 16", "D16", "D 16.A", "D16.A",
              "indirect combined adjustment factors"},
    /* 313 */ {"composite.ipa", "indadjustfacpct", "ipa", "", lt|la, "D 16", "D16", "D 16.A", "D16.A",
              "indirect combined adjustment factors (saved as percentages if appropriate)"},
    /* 314 */ {"composite.cri", "indcratio", "cri", "", ld|lt|la, "D 11.CR", "D11.CR", "", "",
              "ratios of the composite series to the indirect seasonally adjusted series"},
    /* 315 */ {"composite.rri", "indrratio", "rri", "", ld|lt|la, "D 11.RR", "D11.RR", "", "",
              "ratios of the composite series to the indirect seasonally adjusted series with forced yearly totals"},
    /* 316 */ {"composite.iff", "indforcefactor", "iff", "indfrfc", ld|lb|lt|la, "D 11.F", "D11.F", "D 11.FF", "D11.FF",
              "factors applied to force the yearly totals of the indirect seasonal adjustment"},
};
// Ties the table to the limit that trow checks against. With a larger ntblcd, trow would let an
// index past the end through; with a smaller one the last rows could not be reached. The rows run
// to 316, so that is the value ntblcd must have.
static_assert(sizeof(tbl) / sizeof(tbl[0]) == ntblcd, "one row per table code");

// The names of one statistic. Its key has the same form as that of a table, so keyspc, keysht and
// keyok serve both, but statistics have a numbering of their own.
struct svlrow {
  // The same key can stand in tbl for something else: composite.isf is "indseasonal" there and
  // "indmovingseasf" here. A key therefore means little without knowing which of the two arrays it
  // belongs to.
  std::string_view key;
  // The second name that svlfnd accepts. "alldiagnostics" occurs under several specs, so the slice
  // that the caller passes decides which row is meant.
  std::string_view lng;
};

// Statistic code n sits at svl[n - 1]. The specs come in another order than in tbl (series follows
// slidingspans here but opens the table there), so an offset from tblslc means nothing in this
// array. The rows of each spec still stand together, as svlslc needs.
constexpr svlrow svl[] = {
    /*  1 */ {"transform.atr", "autotransform"},
    /*  2 */ {"automdl.amd", "automodel"},
    /*  3 */ {"automdl.adf", "autodiff"},
    /*  4 */ {"automdl.b5m", "bestfivemdl"},
    /*  5 */ {"automdl.mu", "mean"},
    /*  6 */ {"automdl.fur", "finalunitroot"},
    /*  7 */ {"automdl.all", "alldiagnostics"},
    /*  8 */ {"pickmdl.amd", "automodel"},
    /*  9 */ {"estimate.aic", "aic"},
    /* 10 */ {"estimate.acc", "aicc"},
    /* 11 */ {"estimate.bic", "bic"},
    /* 12 */ {"estimate.hq", "hannanquinn"},
    /* 13 */ {"estimate.afc", "averagefcsterr"},
    /* 14 */ {"estimate.all", "alldiagnostics"},
    /* 15 */ {"regression.ats", "aictest"},
    /* 16 */ {"check.nrm", "normalitytest"},
    /* 17 */ {"check.lbq", "ljungboxq"},
    /* 18 */ {"check.bpq", "boxpierceq"},
    /* 19 */ {"check.all", "alldiagnostics"},
    /* 20 */ {"lnt.m1", "m1"},
    /* 21 */ {"lnt.m2", "m2"},
    /* 22 */ {"lnt.m3", "m3"},
    /* 23 */ {"lnt.m4", "m4"},
    /* 24 */ {"lnt.m5", "m5"},
    /* 25 */ {"lnt.m6", "m6"},
    /* 26 */ {"lnt.m7", "m7"},
    /* 27 */ {"lnt.m8", "m8"},
    /* 28 */ {"lnt.m9", "m9"},
    /* 29 */ {"lnt.m10", "m10"},
    /* 30 */ {"lnt.m11", "m11"},
    /* 31 */ {"lnt.q", "q"},
    /* 32 */ {"lnt.q2", "q2"},
    /* 33 */ {"lnt.msr", "movingseasratio"},
    /* 34 */ {"lnt.icr", "icratio"},
    /* 35 */ {"lnt.fb1", "fstableb1"},
    /* 36 */ {"lnt.fd8", "fstabled8"},
    /* 37 */ {"lnt.msf", "movingseasf"},
    /* 38 */ {"lnt.ids", "idseasonal"},
    /* 39 */ {"lnt.all", "alldiagnostics"},
    /* 40 */ {"lntregression.ats", "aictest"},
    /* 41 */ {"history.asa", "aveabsrevsa"},
    /* 42 */ {"history.ach", "aveabsrevchng"},
    /* 43 */ {"history.iaa", "aveabsrevindsa"},
    /* 44 */ {"history.atr", "aveabsrevtrend"},
    /* 45 */ {"history.atc", "aveabsrevtrendchng"},
    /* 46 */ {"history.asf", "aveabsrevsf"},
    /* 47 */ {"history.asp", "aveabsrevsfproj"},
    /* 48 */ {"history.all", "alldiagnostics"},
    /* 49 */ {"slidingspans.pct", "percent"},
    /* 50 */ {"slidingspans.pcs", "percents"},
    /* 51 */ {"series.spk", "peaks"},
    /* 52 */ {"composite.spk", "peaks"},
    /* 53 */ {"composite.dpk", "dirpeaks"},
    /* 54 */ {"composite.ipk", "indpeaks"},
    /* 55 */ {"composite.im1", "indm1"},
    /* 56 */ {"composite.im2", "indm2"},
    /* 57 */ {"composite.im3", "indm3"},
    /* 58 */ {"composite.im4", "indm4"},
    /* 59 */ {"composite.im5", "indm5"},
    /* 60 */ {"composite.im6", "indm6"},
    /* 61 */ {"composite.im7", "indm7"},
    /* 62 */ {"composite.im8", "indm8"},
    /* 63 */ {"composite.im9", "indm9"},
    /* 64 */ {"composite.imt", "indm10"},
    /* 65 */ {"composite.ime", "indm11"},
    /* 66 */ {"composite.iq", "indq"},
    /* 67 */ {"composite.iq2", "indq2"},
    /* 68 */ {"composite.isr", "indmovingseasratio"},
    /* 69 */ {"composite.iir", "indicratio"},
    /* 70 */ {"composite.id8", "indfstabled8"},
    /* 71 */ {"composite.isf", "indmovingseasf"},
    /* 72 */ {"composite.iid", "indidseasonal"},
    /* 73 */ {"composite.itt", "indtest"},
    /* 74 */ {"composite.all", "alldiagnostics"},
};
// Keeps the limit used by srow equal to the length of the array, which is 74 rows. Adding a
// statistic means raising nsvlcd in the same change.
static_assert(sizeof(svl) / sizeof(svl[0]) == nsvlcd, "one row per statistic key");

// Tests the form spec.short. Being constexpr, it can run inside a static_assert over both arrays,
// so a malformed key stops the build and the helpers that split keys at run time need no check of
// their own.
constexpr bool keyok(std::string_view k) {
  // The first dot, which is also where keyspc and keysht cut, so the halves tested here are the
  // halves they return.
  auto p = k.find('.');
  // The npos test is needed although p > 0 follows: without a dot, npos is greater than 0 and npos
  // + 1 wraps to 0, so the other terms could pass. "lntregression.b14" has 13 + 1 + 3 = 17
  // characters and just fits. "series." has its dot at 6 and a size of 7, so 7 < 7 fails for want
  // of a short name.
  return p != std::string_view::npos && p > 0 && p + 1 < k.size() && k.size() <= 17;
}
// Runs over both arrays and gives up at the first entry that breaks the rules. The result is a
// plain yes or no, so after a failed build the offending row has to be found by looking at the
// rows last changed.
constexpr bool allkeysok() {
  // Only tables have an extension to test. Demanding three characters lets tblex3 promise a fixed
  // width and lets "xxx" be compared as a whole text, without trimming.
  for (const auto& r : tbl)
    if (!keyok(r.key) || r.ext3.size() != 3) return false;
  // Statistics have no extension, so the form of the key is all there is to test.
  for (const auto& r : svl)
    if (!keyok(r.key)) return false;
  return true;
}
// Stands behind both arrays because the compiler needs their contents to evaluate it. The rest of
// the code relies on what it proves: every key has a dot with text on both sides.
static_assert(allkeysok(), "every key is spec.short within 17 characters");

// The way from a table code to its row for the accessors below. It turns the code, which counts
// from 1, into an index that counts from 0, and returns a reference to static data, so nothing is
// copied and the reference does not expire.
const tblrow& trow(int code) {
  // Has to come before the index: code 0 would address tbl[-1], and ntblcd + 1 would address one
  // row past the end. The value and both limits are passed along to oob.
  if (code < 1 || code > ntblcd) oob(code, 1, ntblcd);
  return tbl[code - 1];
}
// The counterpart of trow for statistics, with its own limit. A table code handed in by mistake is
// noticed here only if it is above 74; a smaller one gives a row that has nothing to do with that
// table.
const svlrow& srow(int code) {
  if (code < 1 || code > nsvlcd) oob(code, 1, nsvlcd);
  return svl[code - 1];
}

// "series.a1" has its dot at 6, and the first six characters give "series". The view points into
// the key it was given, so it lives as long as that key does.
std::string_view keyspc(std::string_view k) { return k.substr(0, k.find('.')); }
// Starts one character behind the dot: for "series.a1" that is position 7, which gives "a1". A
// text without a dot would come back whole, since npos + 1 wraps to 0; keyok rules that out for
// the keys of the catalogue.
std::string_view keysht(std::string_view k) { return k.substr(k.find('.') + 1); }

// Compares two names without regard to case by lowering each pair of characters, so neither text
// is copied or changed. Blanks count: "d11 " is not the same as "d11".
bool sameci(std::string_view a, std::string_view b) {
  // Different lengths settle the matter, and equal lengths make one index valid for both texts in
  // the loop below. Two empty texts would count as equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

// Like the accessors behind it, this goes through trow, so a bad code is treated alike in all of
// them. The returned view points at a literal, and a caller may keep it.
std::string_view tblkey(int code) { return trow(code).key; }
// The half by which tblslc groups the rows. Code 132 gives "lnt".
std::string_view tblspc(int code) { return keyspc(trow(code).key); }
// Not enough to identify a table by itself: codes 228 and 245 both give "sfs", the first under
// history and the second under slidingspans.
std::string_view tblsht(int code) { return keysht(trow(code).key); }
// Gives the spelling of the catalogue, whatever mixture of cases tblfnd accepted when the table
// was looked up.
std::string_view tbllng(int code) { return trow(code).lng; }
// The raw field, with its padding and with "xxx" left in place: code 2 gives "a1 " with the blank
// at the end. tblext gives the same extension without padding.
std::string_view tblex3(int code) { return trow(code).ext3; }
// Tests the same mark as tblext, so for the rows above it is true exactly when tblext returns some
// text.
bool tblcsv(int code) { return trow(code).ext3 != "xxx"; }
// Returns the extension without its padding, or an empty view for a table that cannot be saved.
// Code 2 goes from "a1 " to "a1", while the "d11" of code 132 has no blank to lose and comes back
// as it is.
std::string_view tblext(int code) {
  const tblrow& r = trow(code);
  // Must come before the trimming. "xxx" holds no blanks, so it would pass through the loop
  // unchanged and be returned like a real extension.
  if (r.ext3 == "xxx") return {};
  // A view of its own, so that remove_suffix shortens this one and leaves the row alone. The loop
  // asks for an empty view before it calls back(), which is undefined when there is no character.
  std::string_view e = r.ext3;
  while (!e.empty() && e.back() == ' ') e.remove_suffix(1);
  return e;
}
// There is no mark like "xxx" for a missing graphics code: the field is simply empty then, and the
// caller has to test for that.
std::string_view tblgrf(int code) { return trow(code).grf; }
// Tells whether a table is on at one print level. It looks at that level's own bit and at no
// other, so being on at one level implies nothing about the next.
bool tbllvl(int code, int lvl) {
  const tblrow& r = trow(code);
  // A level of 0 would shift by a negative count, which is undefined, and one that is too high
  // would just read as false and hide the wrong argument. The row has been fetched before, so if
  // both arguments are out of range the code is dealt with first.
  if (lvl < 1 || lvl > nprtlv) oob(lvl, 1, nprtlv);
  // Brings the bit of the wanted level down to position 0 and masks off the others. At level 3 the
  // flags are shifted by 2, so a row value of binary 0100 gives 1 and one of 1011 gives 0. This
  // undoes the shift by which the flags were built.
  return (r.lvl >> (lvl - 1)) & 1u;
}
// Code 196 gives "B 16H", or "B16.H" with lacc. The result can be empty, and tblttd treats that as
// having no label to print.
std::string_view tbllbl(int code, bool lacc) { return lacc ? trow(code).lbla : trow(code).lbl; }
// Does not fall back to the main label: an empty forecast label comes back empty even if tbllbl
// has text for the same code.
std::string_view tblfcl(int code, bool lacc) { return lacc ? trow(code).fcla : trow(code).fcl; }
// The raw wording, with its marks still in it: code 108 gives "% in the final seasonally adjusted
// series". Text meant for a reader has to go through tblttl or tblttd first.
std::string_view tbldes(int code) { return trow(code).des; }

namespace {

// Cuts blanks at the end only; blanks inside or in front stay. As it works on a view, the caller's
// text is untouched, and a text of nothing but blanks ends up empty.
std::string_view rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Changes a to z and passes every other character through, so it does no harm to a digit, a blank
// or a letter that is already a capital. It does not depend on the locale.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A title being assembled, cut at its capacity.
struct ttlbuf {
  // Not cleared on creation: only b[0] to b[n - 1] hold text, and nothing behind them may be read.
  // The size appears again as the limit in a() and as the capacity of the ftext<150> title, so the
  // three have to change together.
  char b[150];
  // The number of characters in use and at the same time the place of the next write. It cannot
  // pass 150, because a() raises it only together with a character it has stored.
  int n = 0;
  // Appends a text and silently drops whatever does not fit. With n at 148, appending "month"
  // stores "mo" and leaves n at 150, and further calls then add nothing. No closing zero is
  // written, so b has to be handed on together with n.
  void a(std::string_view s) {
    for (char c : s)
      if (n < 150) b[n++] = c;
  }
};

}  // namespace

// The entry for a table with its own wording: it takes the description from the row, packs the
// three words into a prdwds and leaves the work to tblttd. The result is passed through, so false
// means here too that there is no title.
bool tblttl(int code, bool lcap, bool lalt, bool lacc, std::string_view cper,
            std::string_view cchg, std::string_view cratio, bool lforce, ftext<150>& title,
            int& tlen) {
  // The words go into prdwds by position, in the order period, change, ratio. Exchanging two of
  // them would still compile but would put the wrong word into the title.
  return tblttd(code, trow(code).des, lcap, lalt, lacc, prdwds{cper, cchg, cratio}, lforce, title,
                tlen);
}

// Works in two stages: the wording is built in t with its marks replaced, then the label and the
// wording are joined in out and copied to title. The caller supplies des, so the wording may
// differ from the catalogue, while the label and the special cases still follow code.
bool tblttd(int code, std::string_view des, bool lcap, bool lalt, bool lacc, const prdwds& w,
            bool lforce, ftext<150>& title, int& tlen) {
  const tblrow& r = trow(code);
  // Done ahead of every return, so a caller that overlooks a false result finds a blank title of
  // length 0 and not the title of the table before.
  title.blank();
  tlen = 0;
  // Looks at the text as passed and not at the row, so a caller can give its own wording to a
  // table whose description is empty.
  if (des.empty()) return false;
  // Padding at the end of the words would land in the middle of the phrase: an untrimmed "month "
  // would give "month -to-month ".
  const std::string_view cper = rtrim(w.cper);
  const std::string_view cchg = rtrim(w.cchg);
  const std::string_view cratio = rtrim(w.cratio);

  // Holds the wording without the label. Keeping the two apart lets t.b[0] below be the first
  // letter of the wording, which would be hard to locate behind a label.
  ttlbuf t;
  // Only the first mark of each kind is looked for, and '%' wins if a text has both. No row of the
  // catalogue has both, so this matters only for wording supplied by a caller.
  std::size_t p = des.find('%');
  std::size_t q = des.find('^');
  // The change phrase names the period twice. With cper "month" and cchg "percent change", the
  // text "% in the final trend cycle" becomes "month-to-month percent change in the final trend
  // cycle".
  if (p != std::string_view::npos) {
    // Text in front of the mark is kept, because the mark can stand in the middle, as in
    // history.chr: "revisions of the % in the concurrent seasonal adjustments".
    t.a(des.substr(0, p));
    t.a(cper);
    t.a("-to-");
    t.a(cper);
    t.a(" ");
    t.a(cchg);
    // Skips the mark alone, one character. In "%s in the indirect trend cycle" the 's' therefore
    // follows cchg directly and forms a plural: "percent change" and "s in the" join to "percent
    // changes in the".
    t.a(des.substr(p + 1));
  } else if (q != std::string_view::npos) {
    // These are lnt.ra1, lnt.ra2, composite.ir1 and composite.ir2, whose '^' is replaced by the
    // period as well as the ratio word. The numbers are row positions written out, so they must
    // move with the rows. The asserts near the end of the file tie the same four rows to their
    // keys and fail when the rows shift.
    if (code == 170 || code == 171 || code == 303 || code == 304) {
      // Remembers where the period word will begin, so that its first letter can be raised once it
      // is in the buffer. Nothing has been written to t yet, so s is 0.
      int s = t.n;
      t.a(cper);
      // This capital does not depend on lcap, so these four titles open with one either way. The
      // comparison covers an empty period word: nothing was written then, and b[s] would be an
      // uninitialized character.
      if (t.n > s) t.b[s] = upper(t.b[s]);
      t.a("-to-");
      t.a(cper);
      t.a(" ");
      // Shortens a long ratio word to its first four letters. "ratios" has 6 characters and stays
      // whole, while "differences" has 11 and becomes "diff"; 7 is the smallest length that is
      // cut.
      t.a(cratio.size() >= 7 ? cratio.substr(0, 4) : cratio);
    } else {
      // Among the catalogue's own texts only that of lnt.e4 comes here. With cratio "ratios", "^
      // of annual totals" becomes "ratios of annual totals", with no period named and the word
      // never shortened.
      t.a(des.substr(0, q));
      t.a(cratio);
    }
    // The shared end of both ratio forms. In the four special rows the mark is the very first
    // character, so nothing is lost there by not copying the text in front of it.
    t.a(des.substr(q + 1));
  } else {
    // Without a mark the text goes in as it stands. This includes the "@-" in the descriptions of
    // lnt.e0 and composite.ie0, which has no meaning here and reaches the title unchanged.
    t.a(des);
  }
  // Comes after the marks are replaced, so that a text opening with '%' gets the capital on its
  // period word, as in "Month-to-month". The length test avoids touching b[0] when nothing was
  // written.
  if (lcap && t.n > 0) t.b[0] = upper(t.b[0]);
  // force.rnd and composite.irn exist with and without forced totals, and lforce tells which is
  // meant. With it, code 179 reads "rounded final seasonally adjusted series with forced yearly
  // totals". The two numbers are row positions and have to follow the rows, like those above.
  if (lforce && (code == 179 || code == 298)) t.a(" with forced yearly totals");

  // A second buffer, so the label can go in front without moving the wording. It has the same
  // limit as t, so in a tight case the label takes its room from the end of the wording.
  ttlbuf out;
  // Picks one of the four labels of the row. For lnt.d10 that is "D 10" with neither switch, "D10"
  // with lacc, "D 10.A" with lalt and "D10.A" with both.
  std::string_view lbl = lacc ? (lalt ? r.fcla : r.lbla) : (lalt ? r.fcl : r.lbl);
  // lcap governs the label as well as the capital, so a title asked for without it is the bare
  // wording. An empty label is skipped together with its two blanks, which would otherwise indent
  // the title.
  if (lcap && !lbl.empty()) {
    out.a(lbl);
    out.a("  ");
  }
  // The longest titles come close to the limit. For composite.ipf the text has 109 characters;
  // with "month-to-month percent change" (29) in place of the mark it has 137, and "E 6.A" with
  // two blanks brings it to 144 of 150. Longer period or change words would lose the end of the
  // text.
  out.a(std::string_view(t.b, static_cast<std::size_t>(t.n)));
  // The length goes along because the characters of out.b behind out.n were never set.
  title.set(out.b, out.n);
  // Counts the label and its two blanks too, so it is the length of the whole title and not of the
  // wording. It is at most 150.
  tlen = out.n;
  return true;
}

// Finds the block of rows that belongs to one spec and describes it as an offset and a length. The
// pair is meant for tblfnd, which searches only inside it, so that names shared by several specs
// are resolved correctly.
bool tblslc(std::string_view spec, int& first, int& count) {
  // Set before the search, so that an unknown spec leaves an empty slice at 0, in which tblfnd
  // finds nothing.
  first = 0;
  count = 0;
  // The loop bounds keep c within the table, so the rows are read directly here without the check
  // in trow.
  for (int c = 1; c <= ntblcd; ++c) {
    // Compares the whole spec, and with regard to case: "lnt" does not pick up the rows of
    // lntregression, and "LNT" finds nothing. Names inside a slice are treated more loosely by
    // tblfnd.
    if (keyspc(tbl[c - 1].key) == spec) {
      // An offset and not a code, one less than the code of the first row. For "transform", rows
      // 12 to 22, first becomes 11 and count ends at 11.
      if (count == 0) first = c - 1;
      ++count;
    } else if (count > 0) {
      // The run is over. Since the rows of a spec are adjacent, the rest of the table need not be
      // looked at; a row of the same spec placed further down would not be counted.
      break;
    }
  }
  return count > 0;
}

// Looks up a table by name inside a slice from tblslc and returns its code, or 0 if there is none.
// A name that belongs to another spec is not found, even if it exists elsewhere in the table.
int tblfnd(std::string_view name, int first, int count, bool save) {
  // 0 can mean "not found" because codes count from 1. It must not be passed on to the accessors,
  // for which it is out of range.
  if (name.empty()) return 0;
  // Turns the offset back into codes: for lnt the slice 86 and 91 gives codes 87 to 177. A count
  // of 0 leaves the loop without a single pass.
  for (int c = first + 1; c <= first + count; ++c) {
    // Goes through trow because first and count come from the caller, and a pair that does not fit
    // the table should be noticed before the index is used.
    const tblrow& r = trow(c);
    // With save set, a table that has no file is passed over as if it were not there: "seriesplot"
    // gives 3 in a plain lookup but 0 when asked for saving.
    if (save && r.ext3 == "xxx") continue;
    // Either name will do, in any mixture of cases: within lnt both "SEASADJ" and "d11" give 132.
    // The first row that matches is taken.
    if (sameci(name, r.lng) || sameci(name, keysht(r.key))) return c;
  }
  return 0;
}

// These accessors mirror the ones for tables but go through srow, so they expect an sk_ code. The
// same number means different things on the two sides: 20 is lnt.m1 here and transform.a4p for
// tblkey.
std::string_view svlkey(int code) { return srow(code).key; }
std::string_view svlspc(int code) { return keyspc(srow(code).key); }
// The short half cannot be worked out from the long name: code 64 is composite.imt and gives
// "imt", while its long name is "indm10".
std::string_view svlsht(int code) { return keysht(srow(code).key); }
std::string_view svllng(int code) { return srow(code).lng; }

// The same scan as tblslc, over the statistics. For "lnt", rows 20 to 39, it gives the offset 19
// and the count 20, whereas the tables of lnt lie at 86 and 91. The result therefore belongs to
// svlfnd and must not be handed to tblfnd.
bool svlslc(std::string_view spec, int& first, int& count) {
  // An unknown spec leaves both at 0, whatever the caller had in them, and svlfnd then has no row
  // to look at.
  first = 0;
  count = 0;
  for (int c = 1; c <= nsvlcd; ++c) {
    // Full equality matters here: the lnt rows end at 39 and lntregression follows at once with
    // row 40. A test of the beginning alone would join the two into one slice.
    if (keyspc(svl[c - 1].key) == spec) {
      // Taken at the first hit only. Later hits just lengthen the slice, which is why count is
      // raised after this test and not before.
      if (count == 0) first = c - 1;
      ++count;
    } else if (count > 0) {
      // The first other spec behind a hit ends the slice, so the grouping of the rows in svl has
      // to be kept when statistics are added.
      break;
    }
  }
  return count > 0;
}

// Finds a statistic by either of its names and returns its code, or 0. Unlike tblfnd it has no
// save switch, since a statistic has no extension that could rule it out. Within lnt, "M10" gives
// 29.
int svlfnd(std::string_view name, int first, int count) {
  if (name.empty()) return 0;
  // The bounds are codes: the lnt slice of 19 and 20 runs from 20 to 39. srow checks each of them,
  // so a slice taken from the table side is noticed once it runs past the last statistic.
  for (int c = first + 1; c <= first + count; ++c) {
    const svlrow& r = srow(c);
    // In some rows both names are the same, such as "q2", and then the second test adds nothing.
    // It counts where they differ: "icr" and "icratio" both give 34.
    if (sameci(name, r.lng) || sameci(name, keysht(r.key))) return c;
  }
  return 0;
}

// ------------------------------------------------------- named codes

namespace {

// Tells whether a code still points at the row with the given key. It indexes tbl without trow: in
// a constant expression an index outside the array does not compile, so the asserts below cover
// the range of each code as well.
constexpr bool tblis(i32 code, std::string_view key) { return tbl[code - 1].key == key; }
// The same for statistics. The codes of the two arrays overlap, so each assert has to use the
// function that fits its constant: tblis for tc_ and svlis for sk_.
constexpr bool svlis(i32 code, std::string_view key) { return svl[code - 1].key == key; }

// From here on each named code is tied to its key. If a row is inserted without renumbering the
// constants, those behind it fail here while building and do not quietly name a neighbouring table
// at run time. The order of the asserts has no meaning; a new constant needs a line of its own, as
// nothing adds one.
static_assert(tblis(tc_lnt_b3, "lnt.b3"));
static_assert(tblis(tc_lnt_b4, "lnt.b4"));
static_assert(tblis(tc_lnt_b8, "lnt.b8"));
static_assert(tblis(tc_lnt_b9, "lnt.b9"));
// The lowest code, 1. An insertion at the very front would shift every other constant of this
// list.
static_assert(tblis(tc_series_hdr, "series.hdr"));
static_assert(tblis(tc_series_a1, "series.a1"));
static_assert(tblis(tc_automdl_hdr, "automdl.hdr"));
static_assert(tblis(tc_pickmdl_hdr, "pickmdl.hdr"));
static_assert(tblis(tc_lnt_b10, "lnt.b10"));
static_assert(tblis(tc_lnt_d10, "lnt.d10"));
static_assert(tblis(tc_lnt_d12, "lnt.d12"));
static_assert(tblis(tc_lnt_f2, "lnt.f2"));
// At code 296 of 316 this row lies close to the end, so a row inserted almost anywhere in the
// table makes this assert fail.
static_assert(tblis(tc_composite_irf, "composite.irf"));
static_assert(tblis(tc_series_b1, "series.b1"));
static_assert(tblis(tc_transform_a2, "transform.a2"));
static_assert(tblis(tc_transform_a2p, "transform.a2p"));
static_assert(tblis(tc_transform_a2t, "transform.a2t"));
static_assert(tblis(tc_lnt_e5, "lnt.e5"));
static_assert(tblis(tc_lnt_d8b, "lnt.d8b"));
static_assert(tblis(tc_lnt_d11, "lnt.d11"));
static_assert(tblis(tc_lnt_b13, "lnt.b13"));
static_assert(tblis(tc_lnt_d13, "lnt.d13"));
// The short name iao occurs twice, here as code 143 and under composite as code 310. The spec in
// the name of the constant keeps the two apart.
static_assert(tblis(tc_lnt_iao, "lnt.iao"));
static_assert(tblis(tc_lnt_e18, "lnt.e18"));
static_assert(tblis(tc_lnt_e4, "lnt.e4"));
static_assert(tblis(tc_lnt_d9a, "lnt.d9a"));
static_assert(tblis(tc_lnt_tdy, "lnt.tdy"));
static_assert(tblis(tc_lnt_e0, "lnt.e0"));
// Code 170, which tblttd also writes out as a number for its ratio titles. If this assert fails
// after a change of the rows, that number has to be corrected along with the constant.
static_assert(tblis(tc_lnt_ra1, "lnt.ra1"));
static_assert(tblis(tc_lnt_sap, "lnt.sap"));
// lntregression.b14 and c14 have the same description word for word, so if the two constants were
// exchanged the titles would differ in the label alone. The keys tell them apart here.
static_assert(tblis(tc_lntregression_b14, "lntregression.b14"));
static_assert(tblis(tc_lntregression_c14, "lntregression.c14"));
static_assert(tblis(tc_lntregression_b15, "lntregression.b15"));
static_assert(tblis(tc_lntregression_c15, "lntregression.c15"));
static_assert(tblis(tc_lntregression_b16, "lntregression.b16"));
static_assert(tblis(tc_lntregression_c16, "lntregression.c16"));
static_assert(tblis(tc_lntregression_c18, "lntregression.c18"));
static_assert(tblis(tc_lntregression_bxh, "lntregression.bxh"));
static_assert(tblis(tc_lntregression_xhl, "lntregression.xhl"));
static_assert(tblis(tc_lntregression_bxc, "lntregression.bxc"));
static_assert(tblis(tc_lntregression_xca, "lntregression.xca"));
static_assert(tblis(tc_lntregression_xcc, "lntregression.xcc"));
static_assert(tblis(tc_lntregression_xoh, "lntregression.xoh"));
static_assert(tblis(tc_lntregression_xoi, "lntregression.xoi"));
static_assert(tblis(tc_lntregression_xot, "lntregression.xot"));
static_assert(tblis(tc_lntregression_xft, "lntregression.xft"));
static_assert(tblis(tc_lntregression_xrm, "lntregression.xrm"));
static_assert(tblis(tc_lntregression_xrc, "lntregression.xrc"));
static_assert(tblis(tc_lntregression_xat, "lntregression.xat"));
static_assert(tblis(tc_lnt_h1, "lnt.h1"));
static_assert(tblis(tc_composite_ie0, "composite.ie0"));
static_assert(tblis(tc_composite_iao, "composite.iao"));
static_assert(tblis(tc_series_a1p, "series.a1p"));
static_assert(tblis(tc_series_a18, "series.a18"));
static_assert(tblis(tc_series_a19, "series.a19"));
static_assert(tblis(tc_series_b1p, "series.b1p"));
static_assert(tblis(tc_transform_a1c, "transform.a1c"));
static_assert(tblis(tc_transform_acp, "transform.acp"));
static_assert(tblis(tc_transform_a3, "transform.a3"));
static_assert(tblis(tc_transform_a3p, "transform.a3p"));
static_assert(tblis(tc_transform_a4d, "transform.a4d"));
static_assert(tblis(tc_transform_a4p, "transform.a4p"));
static_assert(tblis(tc_transform_tac, "transform.tac"));
static_assert(tblis(tc_regression_otl, "regression.otl"));
static_assert(tblis(tc_regression_ao, "regression.ao"));
static_assert(tblis(tc_regression_ls, "regression.ls"));
static_assert(tblis(tc_regression_tc, "regression.tc"));
static_assert(tblis(tc_regression_td, "regression.td"));
static_assert(tblis(tc_regression_hol, "regression.hol"));
static_assert(tblis(tc_regression_usr, "regression.usr"));
static_assert(tblis(tc_regression_a10, "regression.a10"));
static_assert(tblis(tc_lnt_c1, "lnt.c1"));
static_assert(tblis(tc_lnt_e1, "lnt.e1"));
static_assert(tblis(tc_lnt_f1, "lnt.f1"));
static_assert(tblis(tc_lnt_b2, "lnt.b2"));
static_assert(tblis(tc_lnt_e2, "lnt.e2"));
static_assert(tblis(tc_lnt_e3, "lnt.e3"));
static_assert(tblis(tc_lnt_c4, "lnt.c4"));
static_assert(tblis(tc_lnt_b5, "lnt.b5"));
static_assert(tblis(tc_lnt_b6, "lnt.b6"));
static_assert(tblis(tc_lnt_e6, "lnt.e6"));
static_assert(tblis(tc_lnt_b7, "lnt.b7"));
static_assert(tblis(tc_lnt_e7, "lnt.e7"));
static_assert(tblis(tc_lnt_d8, "lnt.d8"));
static_assert(tblis(tc_lnt_e8, "lnt.e8"));
static_assert(tblis(tc_lnt_c9, "lnt.c9"));
static_assert(tblis(tc_lnt_d9, "lnt.d9"));
// Code 126 stands right behind lnt.d10 and has the same labels; the description differs only by
// the remark on percentages. A constant that is off by one would therefore be hard to notice in
// the output.
static_assert(tblis(tc_lnt_psf, "lnt.psf"));
static_assert(tblis(tc_lnt_fsd, "lnt.fsd"));
static_assert(tblis(tc_lnt_ars, "lnt.ars"));
static_assert(tblis(tc_lnt_sns, "lnt.sns"));
static_assert(tblis(tc_lnt_b11, "lnt.b11"));
static_assert(tblis(tc_lnt_sac, "lnt.sac"));
static_assert(tblis(tc_lnt_e11, "lnt.e11"));
// Shares the label "D 12" with lnt.d12, the row just before it: 135 is the plain trend cycle and
// 136 the one adjusted for level shifts.
static_assert(tblis(tc_lnt_tal, "lnt.tal"));
static_assert(tblis(tc_lnt_bcf, "lnt.bcf"));
// Code 138, not to be confused with transform.tac, which is code 22 and has the same short name.
static_assert(tblis(tc_lnt_tac, "lnt.tac"));
static_assert(tblis(tc_lnt_pir, "lnt.pir"));
static_assert(tblis(tc_lnt_b17, "lnt.b17"));
static_assert(tblis(tc_lnt_b20, "lnt.b20"));
static_assert(tblis(tc_lnt_chl, "lnt.chl"));
static_assert(tblis(tc_lnt_d16, "lnt.d16"));
static_assert(tblis(tc_lnt_paf, "lnt.paf"));
static_assert(tblis(tc_lnt_fad, "lnt.fad"));
static_assert(tblis(tc_lnt_d18, "lnt.d18"));
static_assert(tblis(tc_lnt_tad, "lnt.tad"));
static_assert(tblis(tc_lnt_b19, "lnt.b19"));
static_assert(tblis(tc_lnt_b1f, "lnt.b1f"));
static_assert(tblis(tc_lnt_f3, "lnt.f3"));
static_assert(tblis(tc_lnt_d8f, "lnt.d8f"));
static_assert(tblis(tc_lnt_rsf, "lnt.rsf"));
static_assert(tblis(tc_lnt_asf, "lnt.asf"));
// Code 171, the second of the numbers written out in tblttd, and subject to the same rule as
// lnt.ra1.
static_assert(tblis(tc_lnt_ra2, "lnt.ra2"));
static_assert(tblis(tc_lnt_sfp, "lnt.sfp"));
static_assert(tblis(tc_lnt_trp, "lnt.trp"));
static_assert(tblis(tc_lnt_irp, "lnt.irp"));
static_assert(tblis(tc_lnt_saf, "lnt.saf"));
static_assert(tblis(tc_lnt_trf, "lnt.trf"));
static_assert(tblis(tc_force_saa, "force.saa"));
// Code 179, to which tblttd adds the words on forced totals by number. A shift of this row has to
// be carried over to that test too.
static_assert(tblis(tc_force_rnd, "force.rnd"));
static_assert(tblis(tc_force_e6a, "force.e6a"));
static_assert(tblis(tc_force_e6r, "force.e6r"));
// Code 186 has the label "D 11.F", and so has lnt.saf at code 176. In print only the wording tells
// the two tables apart.
static_assert(tblis(tc_force_ffc, "force.ffc"));
static_assert(tblis(tc_lntregression_a4, "lntregression.a4"));
static_assert(tblis(tc_lntregression_b18, "lntregression.b18"));
static_assert(tblis(tc_lntregression_bcc, "lntregression.bcc"));
// The composite rows reuse labels of the ordinary ones: "A 1" is both series.a1, code 2, and
// composite.cms, code 254.
static_assert(tblis(tc_composite_cms, "composite.cms"));
// Code 256 shares not only the label "B 1" with series.b1, code 10, but also the extension "b1 ",
// so neither of them identifies the spec.
static_assert(tblis(tc_composite_b1, "composite.b1"));
static_assert(tblis(tc_composite_b1p, "composite.b1p"));
static_assert(tblis(tc_composite_cac, "composite.cac"));
static_assert(tblis(tc_composite_oac, "composite.oac"));
static_assert(tblis(tc_composite_ie1, "composite.ie1"));
static_assert(tblis(tc_composite_ie2, "composite.ie2"));
static_assert(tblis(tc_composite_ie3, "composite.ie3"));
static_assert(tblis(tc_composite_ie5, "composite.ie5"));
static_assert(tblis(tc_composite_ie6, "composite.ie6"));
static_assert(tblis(tc_composite_i6a, "composite.i6a"));
static_assert(tblis(tc_composite_i6r, "composite.i6r"));
static_assert(tblis(tc_composite_ie7, "composite.ie7"));
static_assert(tblis(tc_composite_ie8, "composite.ie8"));
static_assert(tblis(tc_composite_iee, "composite.iee"));
static_assert(tblis(tc_composite_i18, "composite.i18"));
static_assert(tblis(tc_composite_ita, "composite.ita"));
static_assert(tblis(tc_composite_if1, "composite.if1"));
static_assert(tblis(tc_composite_if2, "composite.if2"));
static_assert(tblis(tc_composite_if3, "composite.if3"));
static_assert(tblis(tc_composite_ie4, "composite.ie4"));
static_assert(tblis(tc_composite_cmp, "composite.cmp"));
// Code 303. Together with composite.ir2 on the next line, code 304, it completes the four rows
// whose ratio titles tblttd selects by number.
static_assert(tblis(tc_composite_ir1, "composite.ir1"));
static_assert(tblis(tc_composite_ir2, "composite.ir2"));
// In this line and the eleven after it the table is the percentage form of the row directly in
// front of it, with the same label: lnt.e5 is 103 and lnt.pe5 is 104, composite.i6a is 279 and
// composite.ipf is 280. A new row must not be put between such a pair if that relation is to hold.
static_assert(tblis(tc_lnt_pe5, "lnt.pe5"));
static_assert(tblis(tc_lnt_pe6, "lnt.pe6"));
static_assert(tblis(tc_force_p6a, "force.p6a"));
static_assert(tblis(tc_force_p6r, "force.p6r"));
static_assert(tblis(tc_lnt_pe7, "lnt.pe7"));
static_assert(tblis(tc_lnt_pe8, "lnt.pe8"));
static_assert(tblis(tc_composite_ip5, "composite.ip5"));
static_assert(tblis(tc_composite_ip6, "composite.ip6"));
static_assert(tblis(tc_composite_ipf, "composite.ipf"));
static_assert(tblis(tc_composite_ipr, "composite.ipr"));
static_assert(tblis(tc_composite_ip7, "composite.ip7"));
static_assert(tblis(tc_composite_ip8, "composite.ip8"));
static_assert(tblis(tc_regression_rmx, "regression.rmx"));
static_assert(tblis(tc_estimate_itr, "estimate.itr"));
static_assert(tblis(tc_estimate_ite, "estimate.ite"));
static_assert(tblis(tc_estimate_lks, "estimate.lks"));
static_assert(tblis(tc_estimate_lkf, "estimate.lkf"));

static_assert(tblis(tc_series_spc, "series.spc"));
static_assert(tblis(tc_series_sp0, "series.sp0"));
static_assert(tblis(tc_series_sav, "series.sav"));
static_assert(tblis(tc_identify_ipc, "identify.ipc"));
// "acf" is both the short and the long name of this row, and also the long name of identify.iac.
// tblfnd gives the right one only because it searches a single spec.
static_assert(tblis(tc_check_acf, "check.acf"));
static_assert(tblis(tc_check_acp, "check.acp"));
static_assert(tblis(tc_check_pcf, "check.pcf"));
static_assert(tblis(tc_check_ac2, "check.ac2"));
static_assert(tblis(tc_check_ap2, "check.ap2"));
static_assert(tblis(tc_check_hst, "check.hst"));
static_assert(tblis(tc_check_nrm, "check.nrm"));
static_assert(tblis(tc_check_spr, "check.spr"));
static_assert(tblis(tc_lnt_sp1, "lnt.sp1"));
static_assert(tblis(tc_lnt_sp2, "lnt.sp2"));
static_assert(tblis(tc_composite_is0, "composite.is0"));
static_assert(tblis(tc_composite_iaa, "composite.iaa"));
static_assert(tblis(tc_history_rot, "history.rot"));
// Code 245. history.sfs has the same short name at code 228, and it is a summary that cannot be
// saved, while this table can.
static_assert(tblis(tc_slidingspans_sfs, "slidingspans.sfs"));
static_assert(tblis(tc_slidingspans_sis, "slidingspans.sis"));
static_assert(tblis(tc_slidingspans_ads, "slidingspans.ads"));
static_assert(tblis(tc_slidingspans_ais, "slidingspans.ais"));
static_assert(tblis(tc_slidingspans_tds, "slidingspans.tds"));
// Code 298, the composite partner of force.rnd in the test on forced totals in tblttd. That number
// has to follow this row.
static_assert(tblis(tc_composite_irn, "composite.irn"));
static_assert(tblis(tc_composite_is1, "composite.is1"));
static_assert(tblis(tc_composite_is2, "composite.is2"));
static_assert(tblis(tc_series_mv, "series.mv"));
static_assert(tblis(tc_transform_trn, "transform.trn"));
static_assert(tblis(tc_regression_ats, "regression.ats"));
static_assert(tblis(tc_regression_tdw, "regression.tdw"));
static_assert(tblis(tc_estimate_opt, "estimate.opt"));
static_assert(tblis(tc_estimate_mdl, "estimate.mdl"));
static_assert(tblis(tc_estimate_rcm, "estimate.rcm"));
static_assert(tblis(tc_estimate_est, "estimate.est"));
static_assert(tblis(tc_estimate_acm, "estimate.acm"));
static_assert(tblis(tc_estimate_rts, "estimate.rts"));
static_assert(tblis(tc_estimate_ref, "estimate.ref"));
static_assert(tblis(tc_estimate_rsd, "estimate.rsd"));
static_assert(tblis(tc_estimate_afc, "estimate.afc"));
static_assert(tblis(tc_outlier_hdr, "outlier.hdr"));
static_assert(tblis(tc_outlier_oit, "outlier.oit"));
static_assert(tblis(tc_outlier_ots, "outlier.ots"));
static_assert(tblis(tc_outlier_tls, "outlier.tls"));
static_assert(tblis(tc_outlier_fts, "outlier.fts"));
static_assert(tblis(tc_forecast_ftr, "forecast.ftr"));
static_assert(tblis(tc_forecast_fvr, "forecast.fvr"));
static_assert(tblis(tc_forecast_fct, "forecast.fct"));
static_assert(tblis(tc_forecast_btr, "forecast.btr"));
static_assert(tblis(tc_forecast_bct, "forecast.bct"));
// The first of the statistics. The same key can exist on both sides with different codes:
// automdl.amd is 2 here and 43 among the tables, so sk_automdl_amd and tc_automdl_amd cannot stand
// in for each other.
static_assert(svlis(sk_automdl_amd, "automdl.amd"));
static_assert(svlis(sk_automdl_adf, "automdl.adf"));
static_assert(svlis(sk_pickmdl_amd, "pickmdl.amd"));
static_assert(svlis(sk_estimate_aic, "estimate.aic"));
static_assert(svlis(sk_estimate_acc, "estimate.acc"));
static_assert(svlis(sk_estimate_bic, "estimate.bic"));
static_assert(svlis(sk_estimate_hq, "estimate.hq"));
static_assert(svlis(sk_estimate_afc, "estimate.afc"));
// Code 15 as a statistic, against 24 as a table. The long name is "aictest" in both arrays, so a
// name alone does not show which side is meant.
static_assert(svlis(sk_regression_ats, "regression.ats"));
// The statistic is lntregression.ats, code 40, while the table on the same subject has the key
// lntregression.xat, code 208. Their short names differ, unlike those of regression.
static_assert(svlis(sk_lntregression_ats, "lntregression.ats"));
static_assert(svlis(sk_check_nrm, "check.nrm"));
static_assert(svlis(sk_check_lbq, "check.lbq"));
static_assert(svlis(sk_check_bpq, "check.bpq"));
static_assert(svlis(sk_history_asa, "history.asa"));
static_assert(svlis(sk_history_asp, "history.asp"));
// Code 49 here and 237 as a table, again with the same long name, "percent", on both sides.
static_assert(svlis(sk_slidingspans_pct, "slidingspans.pct"));
static_assert(svlis(sk_series_spk, "series.spk"));
static_assert(svlis(sk_composite_spk, "composite.spk"));
static_assert(svlis(sk_composite_dpk, "composite.dpk"));
static_assert(svlis(sk_composite_ipk, "composite.ipk"));
// The key "all" closes the run of its spec: automdl.all is 7, the last of rows 2 to 7, and the
// others of this kind end their runs likewise. A statistic added in front of one of them moves its
// code.
static_assert(svlis(sk_automdl_all, "automdl.all"));
static_assert(svlis(sk_estimate_all, "estimate.all"));
static_assert(svlis(sk_check_all, "check.all"));
static_assert(svlis(sk_lnt_all, "lnt.all"));
static_assert(svlis(sk_history_all, "history.all"));

// The history's and the sliding spans' named tables.
static_assert(tblis(tc_history_hdr, "history.hdr"));
static_assert(tblis(tc_history_sfh, "history.sfh"));
static_assert(tblis(tc_history_sar, "history.sar"));
static_assert(tblis(tc_history_sas, "history.sas"));
static_assert(tblis(tc_history_sae, "history.sae"));
// The revisions, their summary and the estimates follow one another in the table: chr is 215, chs
// 216 and che 217. history.chs has no assert in this list, but a row inserted between chr and che
// still shows at che.
static_assert(tblis(tc_history_chr, "history.chr"));
static_assert(tblis(tc_history_che, "history.che"));
static_assert(tblis(tc_history_iar, "history.iar"));
static_assert(tblis(tc_history_iae, "history.iae"));
static_assert(tblis(tc_history_trr, "history.trr"));
static_assert(tblis(tc_history_tre, "history.tre"));
static_assert(tblis(tc_history_tcr, "history.tcr"));
static_assert(tblis(tc_history_tce, "history.tce"));
static_assert(tblis(tc_history_sfr, "history.sfr"));
static_assert(tblis(tc_history_sfe, "history.sfe"));
static_assert(tblis(tc_history_lkh, "history.lkh"));
static_assert(tblis(tc_history_fce, "history.fce"));
static_assert(tblis(tc_history_fch, "history.fch"));
static_assert(tblis(tc_slidingspans_pcy, "slidingspans.pcy"));
static_assert(tblis(tc_slidingspans_piy, "slidingspans.piy"));
static_assert(tblis(tc_slidingspans_suy, "slidingspans.suy"));
static_assert(tblis(tc_slidingspans_siy, "slidingspans.siy"));
static_assert(tblis(tc_slidingspans_ycs, "slidingspans.ycs"));
static_assert(tblis(tc_slidingspans_yis, "slidingspans.yis"));
static_assert(svlis(sk_history_asf, "history.asf"));
// The last statistic, code 74 and so equal to nsvlcd. Any row added to svl or taken out of it
// shows here unless this constant is changed as well.
static_assert(svlis(sk_composite_all, "composite.all"));

static_assert(tblis(tc_force_cr, "force.cr"));
static_assert(tblis(tc_force_rr, "force.rr"));
static_assert(tblis(tc_composite_ia3, "composite.ia3"));
static_assert(tblis(tc_composite_hdr, "composite.hdr"));
static_assert(tblis(tc_composite_itt, "composite.itt"));
static_assert(tblis(tc_composite_id8, "composite.id8"));
static_assert(tblis(tc_composite_id9, "composite.id9"));
static_assert(tblis(tc_composite_isf, "composite.isf"));
static_assert(tblis(tc_composite_ips, "composite.ips"));
static_assert(tblis(tc_composite_isd, "composite.isd"));
static_assert(tblis(tc_composite_isa, "composite.isa"));
static_assert(tblis(tc_composite_itn, "composite.itn"));
// Code 270, the indirect irregular component. As a statistic the same key is row 69 and means
// something else, "indicratio".
static_assert(tblis(tc_composite_iir, "composite.iir"));
static_assert(tblis(tc_composite_ipi, "composite.ipi"));
static_assert(tblis(tc_composite_idf, "composite.idf"));
static_assert(tblis(tc_composite_ims, "composite.ims"));
static_assert(tblis(tc_composite_isp, "composite.isp"));
static_assert(tblis(tc_composite_iap, "composite.iap"));
static_assert(tblis(tc_composite_itp, "composite.itp"));
static_assert(tblis(tc_composite_iip, "composite.iip"));
static_assert(tblis(tc_composite_ils, "composite.ils"));
static_assert(tblis(tc_composite_ica, "composite.ica"));
static_assert(tblis(tc_composite_iaf, "composite.iaf"));
static_assert(tblis(tc_composite_ipa, "composite.ipa"));
static_assert(tblis(tc_composite_cri, "composite.cri"));
static_assert(tblis(tc_composite_rri, "composite.rri"));
// The last row of the table: its code is 316 and so equal to ntblcd. Every insertion or removal of
// a row reaches it, which makes it the broadest of these checks.
static_assert(tblis(tc_composite_iff, "composite.iff"));
// A statistic again among the tables: code 73 here, while tc_composite_itt above is 262. Both have
// the long name "indtest".
static_assert(svlis(sk_composite_itt, "composite.itt"));
static_assert(tblis(tc_slidingspans_hdr, "slidingspans.hdr"));
static_assert(tblis(tc_slidingspans_ssf, "slidingspans.ssf"));
static_assert(tblis(tc_slidingspans_fmn, "slidingspans.fmn"));
static_assert(tblis(tc_slidingspans_pct, "slidingspans.pct"));
static_assert(tblis(tc_slidingspans_sum, "slidingspans.sum"));
// Code 247. history.chs has the same short name at code 216, where it is a summary and not the
// changes of the single spans.
static_assert(tblis(tc_slidingspans_chs, "slidingspans.chs"));
static_assert(tblis(tc_identify_iac, "identify.iac"));
static_assert(tblis(tc_identify_rgc, "identify.rgc"));
static_assert(tblis(tc_automdl_urt, "automdl.urt"));
static_assert(tblis(tc_automdl_ach, "automdl.ach"));
static_assert(tblis(tc_automdl_urm, "automdl.urm"));
static_assert(tblis(tc_automdl_amd, "automdl.amd"));
static_assert(tblis(tc_automdl_b5m, "automdl.b5m"));
// The rows from automdl.aoh to automdl.aft follow one another as codes 45 to 51, in the order of
// the asserts here.
static_assert(tblis(tc_automdl_aoh, "automdl.aoh"));
static_assert(tblis(tc_automdl_aoi, "automdl.aoi"));
static_assert(tblis(tc_automdl_aot, "automdl.aot"));
static_assert(tblis(tc_automdl_afo, "automdl.afo"));
static_assert(tblis(tc_automdl_adt, "automdl.adt"));
static_assert(tblis(tc_automdl_alb, "automdl.alb"));
static_assert(tblis(tc_automdl_aft, "automdl.aft"));
static_assert(tblis(tc_pickmdl_umd, "pickmdl.umd"));
static_assert(tblis(tc_pickmdl_pch, "pickmdl.pch"));
static_assert(svlis(sk_transform_atr, "transform.atr"));
// Present on both sides with the same key and the same long name, "bestfivemdl": code 4 here and
// code 44 as a table.
static_assert(svlis(sk_automdl_b5m, "automdl.b5m"));
static_assert(svlis(sk_automdl_mu, "automdl.mu"));
static_assert(svlis(sk_automdl_fur, "automdl.fur"));

// The diagnostics set by marker key, as it is specified.
constexpr std::string_view sumkey[nsumtb] = {
    "series.hdr",       "automdl.hdr",      "automdl.urt",      "automdl.ach",
    "check.nrm",        "lnt.f2",           "lnt.f3",           "lnt.rsf",
    "lnt.asf",          "history.hdr",      "slidingspans.hdr", "slidingspans.ssf",
    "slidingspans.fmn", "slidingspans.fmi", "slidingspans.pct", "slidingspans.pci",
    "slidingspans.pcy", "slidingspans.piy", "slidingspans.sum", "slidingspans.smi",
    "slidingspans.suy", "slidingspans.siy", "composite.hdr",    "composite.itt",
    "composite.if2",    "composite.if3",    "composite.irf"};
// Compares the codes in sumtbl with the keys above, position by position, so the order of the two
// lists has to agree and not just their contents. Keeping the set in both forms means that a
// shifted row or an exchanged code shows up as a mismatch.
constexpr bool sumok() {
  // k counts from 0 and picks the entry in both lists, while the value sumtbl[k] is a code that
  // counts from 1; tblis does the conversion. If nsumtb were larger than the 27 keys listed, the
  // remaining ones would be empty views, which equal no key of the table, and the result would be
  // false.
  for (i32 k = 0; k < nsumtb; ++k)
    if (!tblis(sumtbl[k], sumkey[k])) return false;
  return true;
}
// A change to the diagnostics set has to be made in sumtbl, in sumkey and, if the size changes, in
// nsumtb. More keys than nsumtb do not compile in the first place, and any other disagreement
// stops the build here.
static_assert(sumok(), "the diagnostics set matches its keys");

}  // namespace

}  // namespace tvka
