// This file defines the limits of what the program can process.
//
// Every limit is named once, here, with its reason; the array bounds of the
// records are these names, and the sizes derived from them are checked
// below at compile time.  A limit that an input can exceed is enforced by
// the routine that fills the array, with the message of that input.
#pragma once

#include "util/base.h"

namespace tvka {

// ---------------------------------------------------------------- series

// Observations of the forecast- and backcast-extended series, and so the
// length of every year-aligned series array (position 1 is period 1 of the
// year of the first backcast).
constexpr i32 nobsmx = 840;
// Years such an array spans at most: 840 monthly positions.  The
// cross-checks refuse a series whose extended years reach 71.
constexpr i32 nyrmx = 70;
// Periods per year of the most frequent series.
constexpr i32 nprdmx = 12;
// Prior factors reach one year past the span and its forecasts: their work
// arrays hold one more year than the series arrays.
constexpr i32 padmx = nobsmx + nprdmx;
// Yearly scales of the extreme-value step (cxtrm.sigyr): one place per
// year of the series arrays and one more.
constexpr i32 nsigyr = nyrmx + 1;

// ---------------------------------------------------------------- regression

// Regression columns of the model; [X:y] has one column more, the series.
constexpr i32 ncolmx = 80;
// Regression groups (one title each); at most one per column.
constexpr i32 pgrp = ncolmx;
// User-defined regressors, and the characters of their names (23 each).
constexpr i32 nusrmx = 52;
constexpr i32 nusrch = 1196;
// The user regressors' values: one series array per regressor.
constexpr i32 nusrdt = nobsmx * nusrmx;
// Elements of [X:y]: 840 rows of 81 columns, observation-major.
constexpr i32 pcxy = 68040;
// Column titles (23 characters each) and group titles (60 each).
constexpr i32 pcoltx = 1840;
constexpr i32 pgrptx = 4800;
// One column title and one group title as the effect list handles them.
constexpr i32 pcolwk = 23;
constexpr i32 pgrpwk = 60;
// Forecasts and backcasts of the model (maxlead, maxback, fstep).
constexpr i32 nfcmx = 120;
// Lags of the autocorrelation tables (identify and check maxlag).
constexpr i32 nacfmx = 210;

// ---------------------------------------------------------------- ARIMA model

// Operator factors, differencing, AR and MA together.
constexpr i32 popr = 9;
// Operator coefficients of all factors together.
constexpr i32 parima = 133;
// Lags of an AR or MA factor set from an order; full AR and MA order.
constexpr i32 pordr = 36;
// Lags of a differencing factor; full differencing order.
constexpr i32 pdflg = 144;
// Model and factor titles, and the model designation.
constexpr i32 pmtl = 60;
constexpr i32 pmdsn = 132;
// Factor-title store: nine titles of 60.
constexpr i32 poprtx = 540;
// Rows of the ARMA Jacobian and covariance area (its leading dimension).
constexpr i32 parmrw = 912;
// Packed MA or AR matrix of the exact likelihood (36 x 37 / 2).
constexpr i32 pmapk = 666;
// Packed [X:y]'[X:y] and its Cholesky factor (82 x 83 / 2).
constexpr i32 pxpx = 3403;
// Exact-AR work area (876 x 36).
constexpr i32 pexwk = 31536;
// Exact-MA work matrix and the product work of the exact likelihood, and the
// estimation engine's nonlinear work, (K + 5) nestpm + K at most (912 x 81).
constexpr i32 pnlwk = 73872;
constexpr i32 pnlfr = pnlwk;
// Degree of a factor polynomial the root finder takes (z = B^span): the full
// AR or MA order.
constexpr i32 prtdeg = pordr;
// Lags of the sample autocorrelations and portmanteau statistics.
constexpr i32 pacflg = 210;

// ---------------------------------------------------------------- run control

// Entries of one metafile; later lines are ignored with a warning.
constexpr i32 mxentr = 1000;
// Characters of a file or output name (input, output, metafile, data file,
// graphics directory).
constexpr i32 namlen = 256;
// Units of the file pool (10 .. 19).
constexpr i32 npool = 10;
// Characters of one message line after its leading blank.
constexpr i32 msgmax = 131;

// ---------------------------------------------------------------- spec language

// Specs of the language, in the order of the spec table.
constexpr i32 nspecs = 18;
// Used characters of one input record of a spec or model file.
constexpr i32 lexrec = 132;

// Metadata pairs: keys (and values) per list, and the characters of a list.
constexpr i32 nmdtmx = 20;
constexpr i32 nmdtch = 2000;
// Digits of a saved number that its field of 22 characters can hold.
constexpr i32 nsvpmx = 15;

// ---------------------------------------------------------------- tables

// Table codes (print and save flags, keys, names, titles).
constexpr i32 ntblcd = 316;
// Statistic keys of the savelog argument.
constexpr i32 nsvlcd = 74;

// ---------------------------------------------------------------- derived sizes

static_assert(nyrmx * nprdmx == nobsmx, "the series arrays hold 70 monthly years");
static_assert(nusrch == nusrmx * 23, "23 characters per user regressor name");
static_assert(pcxy == nobsmx * (ncolmx + 1), "[X:y] is 840 rows of 81 columns");
static_assert(pcoltx == ncolmx * pcolwk, "23 characters per column title");
static_assert(pgrpwk == pmtl, "a group title is as long as a model title");
static_assert(pgrptx == pgrp * pmtl, "60 characters per group title");
static_assert(poprtx == popr * pmtl, "one title of 60 per factor");
static_assert(pmapk == pordr * (pordr + 1) / 2, "packed 36 x 36 triangle");
static_assert(pxpx == (ncolmx + 2) * (ncolmx + 3) / 2, "packed 82 x 82 triangle");
static_assert(pexwk == (nobsmx + pordr) * pordr, "876 rows of 36");
static_assert(parmrw == nobsmx + 2 * pordr, "840 rows and twice the largest order");
static_assert(pnlwk == parmrw * (ncolmx + 1), "912 rows of 81 columns");

}  // namespace tvka
